#include "store/ui/frmthailandmap.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/chartstate.h"
#include "shell/chartswap.h"
#include "shell/menutable.h"
#include "shell/chartsession.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/ui/thaimappicture.h"

namespace storeui {

namespace {

constexpr int kWindowWidth = 350;     // 5250 twips
constexpr int kFrame2Height = 24;     // the pictures start under the toolbar
constexpr int kFrame1Width = 80;      // the position frame at its least
constexpr int kCtrlX = 24;
constexpr int kEnter = 13;
// The buttons' short faces; the tooltips are the pictures' names.
const char16_t* const kButtonFaces[7] = {u"", u"ไทย", u"เหนือ", u"ใต้", u"ตอ.", u"กทม.", u"LL"};

QFrame* MakeFrame(QWidget* parent, const char* name, const QColor& colour) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    return f;
}

QLabel* RightLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

frmThaiLandMap::frmThaiLandMap(const shellui::ToolContext& context)
    : shellui::ToolWindow(context) {
    setWindowTitle(QStringLiteral(" แผนที่ประเทศไทย"));
    build();
}

int frmThaiLandMap::ring() const { return context().session.view().PlaceTargetRing; }

QComboBox* frmThaiLandMap::numberBox(const QString& name, int first, int last) {
    auto* box = new QComboBox(Frame4);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(30);   // a drop-down of 30 rows
    for (int v = first; v <= last; ++v) box->addItem(QString::number(v));
    // The box holds the focus for its edit box (its focus proxy) and hands it the
    // keys: the key filter and the focus-out handling watch both.
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    box->setMinimumWidth(44);
    return box;
}

void frmThaiLandMap::build() {
    // Frame2: the toolbar and the name box over the pictures.
    Frame2 = MakeFrame(this, "Frame2", QColor(212, 208, 200));
    Frame2->setGeometry(0, 0, kWindowWidth, kFrame2Height);
    auto* top = new QHBoxLayout(Frame2);
    top->setContentsMargins(1, 1, 1, 1);
    top->setSpacing(2);
    ToolbarAtlas = new QToolBar(Frame2);
    ToolbarAtlas->setObjectName(QStringLiteral("ToolbarAtlas"));
    ToolbarAtlas->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int b = 1; b <= 6; ++b) {
        const QString name = shellui::Indexed("ToolbarAtlas", b);
        QAction* a = ToolbarAtlas->addAction(QString::fromUtf16(kButtonFaces[b]));
        a->setObjectName(name);
        a->setToolTip(b <= store::kThaiMapPictureCount
                          ? QString::fromUtf8(store::kThaiMapPictures[size_t(b - 1)].button)
                          : QStringLiteral("ป้อนค่า Lat-Long เอง"));
        if (QWidget* w = ToolbarAtlas->widgetForAction(a)) w->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, b] { ToolbarAtlas_ButtonClick(b); });
        ToolbarAtlasButtons[size_t(b)] = a;
    }
    ToolbarAtlas->setIconSize(QSize(16, 16));
    top->addWidget(ToolbarAtlas);
    txtThaiMap = new QLineEdit(Frame2);
    txtThaiMap->setObjectName(QStringLiteral("txtThaiMap"));
    txtThaiMap->installEventFilter(this);
    top->addWidget(txtThaiMap, 1);

    // The five pictures, one shown; Frame1 over them.
    pictures_ = new QWidget(this);
    pictures_->setGeometry(0, kFrame2Height, kWindowWidth, 636);
    for (int i = 0; i < store::kThaiMapPictureCount; ++i) {
        auto* pic = new MapPicture(i, pictures_);
        pic->move(0, 0);
        pic->setVisible(i == 0);
        connect(pic, &MapPicture::pointerMoved, this, [this, i](double x, double y) { PicThaiMap_MouseMove(i, x, y); });
        connect(pic, &MapPicture::released, this,
                [this, i](Qt::MouseButton, double x, double y) { PicThaiMap_MouseUp(i, x, y); });
        PicThaiMap[size_t(i)] = pic;
    }
    Frame1 = MakeFrame(pictures_, "Frame1", Qt::white);
    Frame1->setFrameShape(QFrame::Box);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->setContentsMargins(3, 1, 3, 1);
    f1->setSpacing(0);
    lblXY = RightLabel(Frame1, "lblXY");
    lblLatLong = RightLabel(Frame1, "lblLatLong");
    f1->addWidget(lblXY);
    f1->addWidget(lblLatLong);
    // The frame ends at the picture's right edge on the country pictures: the face
    // is made small enough to keep the widest text ("100E37, 15N49") whole.
    Frame1->setFixedSize(kFrame1Width, 30);
    QFont small = Frame1->font();
    for (int px = 10; px > 6; --px) {
        small.setPixelSize(px);
        if (QFontMetrics(small).horizontalAdvance(QStringLiteral("100E37, 15N49")) <= kFrame1Width - 8) break;
    }
    Frame1->setFont(small);

    // Frame4: the coordinates typed by hand.
    Frame4 = MakeFrame(this, "Frame4", QColor(230, 230, 230));
    Frame4->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(Frame4);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    cboLong = numberBox(QStringLiteral("cboLong"), 0, 180);
    cboEW = new QComboBox(Frame4);
    cboEW->setObjectName(QStringLiteral("cboEW"));
    cboEW->addItems({QStringLiteral("E"), QStringLiteral("W")});
    cboLongN = numberBox(QStringLiteral("cboLongN"), 0, 59);
    cboLongS = numberBox(QStringLiteral("cboLongS"), 0, 59);
    cboLat = numberBox(QStringLiteral("cboLat"), 0, 80);
    cboNS = new QComboBox(Frame4);
    cboNS->setObjectName(QStringLiteral("cboNS"));
    cboNS->addItems({QStringLiteral("N"), QStringLiteral("S")});
    cboLatN = numberBox(QStringLiteral("cboLatN"), 0, 59);
    cboLatS = numberBox(QStringLiteral("cboLatS"), 0, 59);
    cboTimeZone = numberBox(QStringLiteral("cboTimeZone"), -11, 12);
    cboDST = new QComboBox(Frame4);
    cboDST->setObjectName(QStringLiteral("cboDST"));
    cboDST->addItems({QStringLiteral("0"), QStringLiteral("1")});
    cmdLatLong = new QPushButton(QStringLiteral("OK"), Frame4);
    cmdLatLong->setObjectName(QStringLiteral("cmdLatLong"));
    connect(cmdLatLong, &QPushButton::clicked, this, [this] { cmdLatLong_Click(); });
    grid->addWidget(new QLabel(QStringLiteral("Long"), Frame4), 0, 0);
    grid->addWidget(cboLong, 0, 1);
    grid->addWidget(cboEW, 0, 2);
    grid->addWidget(cboLongN, 0, 3);
    grid->addWidget(cboLongS, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Lat"), Frame4), 1, 0);
    grid->addWidget(cboLat, 1, 1);
    grid->addWidget(cboNS, 1, 2);
    grid->addWidget(cboLatN, 1, 3);
    grid->addWidget(cboLatS, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("TZ"), Frame4), 2, 0);
    grid->addWidget(cboTimeZone, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("DST"), Frame4), 2, 2);
    grid->addWidget(cboDST, 2, 3);
    grid->addWidget(cmdLatLong, 2, 4);
    Frame4->adjustSize();
    Frame4->move(2, kFrame2Height + 40);
    Frame4->hide();

    // Frame3: the window's opacity.
    Frame3 = MakeFrame(this, "Frame3", Qt::white);
    auto* f3 = new QHBoxLayout(Frame3);
    f3->setContentsMargins(2, 1, 2, 1);
    Slider1 = new QSlider(Qt::Horizontal, Frame3);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(20, 100);
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Click(); });
    f3->addWidget(Slider1);
    Frame3->setFixedSize(120, 22);

    showBoxes(store::CoordinateBoxes{});
    ToolbarAtlas_ButtonClick(1);
}

// ---------------------------------------------------------------- lifecycle

void frmThaiLandMap::Load() {
    shellui::PlaceBesideMain(this, context());
    const int r = ring();
    store::CoordinateBoxes boxes;
    if (r == 0 || r == 1) boxes = store::BoxesFromPlaceFields(context().session.state().ChartPlaceFields[size_t(r)]);
    showBoxes(boxes);
    ToolbarAtlas_ButtonClick(1);
    Slider1->setValue(90);
    shellui::SetFormOpacity(this, 90);
}

void frmThaiLandMap::Shown() {
    const QString caption = shell::PlaceWindowCaption(shell::windows::frmThaiLandMap, ring());
    if (!caption.isEmpty()) setWindowTitle(caption);
}

// ---------------------------------------------------------------- the toolbar

void frmThaiLandMap::ToolbarAtlas_ButtonClick(int button) {
    if (button == 6) {
        if (Frame4->isVisibleTo(this)) {
            Frame4->hide();
            txtThaiMap->clear();
        } else {
            Frame4->show();
            Frame4->raise();
            shellui::SetKeyboardLayout(1);
            const int r = ring();
            if (r == 0 || r == 1) txtThaiMap->setText(context().session.state().ChartPlaceFields[size_t(r)][engine::LocationName]);
        }
        return;
    }
    if (button < 1 || button > store::kThaiMapPictureCount) return;
    const int index = button - 1;
    const store::ThaiMapPicture& p = store::kThaiMapPictures[size_t(index)];
    shownPicture_ = index;
    for (int i = 0; i < store::kThaiMapPictureCount; ++i) PicThaiMap[size_t(i)]->setVisible(i == index);
    Frame4->hide();
    pictures_->resize(kWindowWidth, PicThaiMap[size_t(index)]->height());
    frame1Right_ = p.frame1X + kFrame1Width;
    Frame1->move(p.frame1X, p.frame1Y);
    fitFrame1();
    Frame1->raise();
    setFixedSize(kWindowWidth, shellui::TwipsToPixels(p.windowHeight));
    Frame3->move(1, p.frame3Y);
    Frame3->raise();
}

void frmThaiLandMap::fitFrame1() {
    const QMargins m = Frame1->layout()->contentsMargins();
    const int text = std::max(lblXY->sizeHint().width(), lblLatLong->sizeHint().width());
    const int width = std::max(kFrame1Width, text + m.left() + m.right() + 2 * Frame1->frameWidth());
    Frame1->setFixedWidth(width);
    if (frame1Right_ > 0) Frame1->move(std::max(0, frame1Right_ - width), Frame1->y());
}

// ---------------------------------------------------------------- the pictures

void frmThaiLandMap::PicThaiMap_MouseMove(int index, double xTwips, double yTwips) {
    const auto place = store::MapPlaceAt(index, xTwips, yTwips);
    if (!place) return;
    MapPointerPlace = *place;
    lblXY->setText(store::MapPositionText(MapPointerPlace));
    fitFrame1();
}

void frmThaiLandMap::PicThaiMap_MouseUp(int index, double xTwips, double yTwips) {
    // The place under the button: a click without a move before it reads there too.
    PicThaiMap_MouseMove(index, xTwips, yTwips);
    if (!PicThaiMap.at(index)) return;
    lblLatLong->setText(store::MapPositionText(MapPointerPlace));
    const store::MapPick pick = store::ApplyMapPlace(MapPointerPlace, txtThaiMap->text());
    takePlace(pick.fields, pick.lblPlace);
    lblLatLong->setText(pick.lblLatLong);
    lblLatLong->setToolTip(pick.lblLatLong);
    fitFrame1();
    txtThaiMap->setFocus();
    txtThaiMap->clear();
}

void frmThaiLandMap::takePlace(const store::PlaceFieldTexts& fields, const QString& placeLabel) {
    const int r = ring();
    if (r != 0 && r != 1) return;
    context().entry.TakeRingPlace(r, fields, placeLabel);
}

// ---------------------------------------------------------------- the coordinate boxes

store::CoordinateBoxes frmThaiLandMap::readBoxes() const {
    store::CoordinateBoxes b;
    b.Long = cboLong->currentText();
    b.EW = cboEW->currentText();
    b.LongN = cboLongN->currentText();
    b.LongS = cboLongS->currentText();
    b.Lat = cboLat->currentText();
    b.NS = cboNS->currentText();
    b.LatN = cboLatN->currentText();
    b.LatS = cboLatS->currentText();
    b.TimeZone = cboTimeZone->currentText();
    b.DST = cboDST->currentText();
    return b;
}

void frmThaiLandMap::showBoxes(const store::CoordinateBoxes& b) {
    cboLong->setCurrentText(b.Long);
    cboEW->setCurrentText(b.EW);
    cboLongN->setCurrentText(b.LongN);
    cboLongS->setCurrentText(b.LongS);
    cboLat->setCurrentText(b.Lat);
    cboNS->setCurrentText(b.NS);
    cboLatN->setCurrentText(b.LatN);
    cboLatS->setCurrentText(b.LatS);
    cboTimeZone->setCurrentText(b.TimeZone);
    cboDST->setCurrentText(b.DST);
}

void frmThaiLandMap::cmdLatLong_Click() {
    const store::LatLongResult result = store::LatLongPlace(readBoxes(), txtThaiMap->text());
    if (!result.pick) {
        shellui::VelmarMessage(this, QMessageBox::Warning, result.message);
        return;
    }
    takePlace(result.pick->fields, result.pick->lblPlace);
    lblLatLong->setText(result.pick->lblLatLong);
    fitFrame1();
    lblLatLong->setToolTip(result.pick->lblLatLong);
}

void frmThaiLandMap::cboLatLong_LostFocus(bool latitude) {
    QComboBox* deg = latitude ? cboLat : cboLong;
    const auto parts = store::SplitDegreeBox(deg->currentText());
    if (!parts) return;
    deg->setCurrentText(QString::number(parts->deg));
    (latitude ? cboLatN : cboLongN)->setCurrentText(QString::number(parts->min));
    (latitude ? cboLatS : cboLongS)->setCurrentText(QString::number(parts->sec));
}

void frmThaiLandMap::cboTimeZone_LostFocus() {
    const QString name = store::NameBoxAfterZone(cboTimeZone->currentText(), txtThaiMap->text());
    if (name != txtThaiMap->text()) txtThaiMap->setText(name);
}

void frmThaiLandMap::Slider1_Click() { shellui::SetFormOpacity(this, Slider1->value()); }

// ---------------------------------------------------------------- the name box

bool frmThaiLandMap::txtThaiMap_KeyPress(int code) {
    if (code == kCtrlX) {
        txtThaiMap->clear();
        return false;
    }
    if (code != kEnter) return true;
    const store::QuickEntry entry = store::ReadQuickEntry(txtThaiMap->text(), lblLatLong->text());
    switch (entry.form) {
    case store::QuickEntryForm::Nothing:
        break;
    case store::QuickEntryForm::Coordinates: {
        store::CoordinateBoxes boxes = readBoxes();
        store::FillBoxes(boxes, entry);
        showBoxes(boxes);
        txtThaiMap->clear();
        break;
    }
    case store::QuickEntryForm::PlaceName: {
        // The name goes to the place the ring holds by hand (the one this window
        // gave it); a ring on a listed place keeps it.
        const int r = ring();
        if ((r != 0 && r != 1) || context().session.view().cboPlace[size_t(r)] != shell::kOtherPlacePosition) break;
        store::PlaceFieldTexts fields = context().session.state().ChartPlaceFields[size_t(r)];
        fields[engine::LocationName] = entry.locationName;
        takePlace(fields, entry.lblPlace);
        break;
    }
    }
    return false;
}

bool frmThaiLandMap::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txtThaiMap) {
        if (type == QEvent::FocusIn) {
            // After the click that gave the focus, which would place the caret.
            QTimer::singleShot(0, txtThaiMap, [box = txtThaiMap] { box->selectAll(); });
        } else if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int code = 0;
            if (key->key() == Qt::Key_X && key->modifiers().testFlag(Qt::ControlModifier))
                code = kCtrlX;
            else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                code = kEnter;
            if (code != 0) return !txtThaiMap_KeyPress(code);
        }
        return shellui::ToolWindow::eventFilter(watched, event);
    }
    for (QComboBox* box : {cboLat, cboLong, cboLatN, cboLongN, cboLatS, cboLongS, cboTimeZone}) {
        if (watched != box && watched != box->lineEdit()) continue;
        const bool degreeBox = box == cboLat || box == cboLong;
        if (type == QEvent::FocusOut) {
            if (degreeBox) cboLatLong_LostFocus(box == cboLat);
            if (box == cboTimeZone) cboTimeZone_LostFocus();
        } else if (type == QEvent::KeyPress && box != cboTimeZone) {
            const auto* key = static_cast<QKeyEvent*>(event);
            QChar ch;
            if (!shellui::OldKeyChar(*key, ch)) return false;
            const store::BoxKey k = store::FilterCoordinateKey(degreeBox, ch.unicode());
            if (k.action == store::BoxKey::NextControl) {
                focusNextChild();
                return true;
            }
            if (k.action == store::BoxKey::Discard) return true;
            if (k.code != ch.unicode()) {
                box->lineEdit()->insert(QString(QChar(k.code)));
                return true;
            }
        }
        return false;
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterThaiLandMapWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmThaiLandMap), 1, shellui::OnMinimise::Close,
                       [](const shellui::ToolContext& context) { return new frmThaiLandMap(context); }});
}

}  // namespace storeui
