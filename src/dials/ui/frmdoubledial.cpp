#include "dials/ui/frmdoubledial.h"

#include "dials/doubledial_aspects.h"
#include "dials/doubledial_refresh.h"
#include "dials/positions.h"
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/dialinput.h"
#include "dials/ui/dialwindowframe.h"
#include "engine/chartview.h"
#include "shell/chartsession.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/glyphevents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace dialsui {

namespace dd = dials::doubledial;

namespace {
constexpr int kCaptureSource = 3;     // the capture window's source: the double dial

// The captions of CheckCircle(0..15); 5, 6 and 15 have none.
constexpr const char16_t* kOptionCaptions[dd::kOptionCount] = {
    u"แผ่นดวง", u"สีพื้น", u"โค้ง", u"จาน", u"v2", u"", u"", u"v2",
    u"จาน 3", u"จุดดำแดง", u"โค้ง", u"สะท้อน", u"สะท้อน", u"ขาว", u"360", u"",
};

}  // namespace

frmDoubleDial::frmDoubleDial(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain),
      maximise_(*this, {[this](const QRect& from) { FitToScreenHeight(DialFrameAt(from)); },
                        [this](const QRect& back) { restoreTo(back); }}),
      sizeGot_(
          *this,
          [this] {
              dd::KeepFittedSize(d_.fit, dialFrame());
              maximise_.LaidOutGot();
          },
          [this] { maximise_.Refused(); }) {
    // Its "Top" button changes how it stands while it is on the screen.
    LetStandingChange();
    // The design caption until the first redraw captions the dial.
    setWindowTitle(QStringLiteral("จานคำนวณ 2 ชั้น"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &frmDoubleDial::RefreshDial);
    makePicture();
    lblMenu = new QLabel(QStringLiteral("เมนู"), this);
    lblMenu->setObjectName(QStringLiteral("lblMenu"));
    lblMenu->setMouseTracking(true);
    lblMenu->setAutoFillBackground(true);
    lblMenu->adjustSize();
    lblMenu->installEventFilter(this);
    buildReadouts();
    buildPanel();
    buildToolbar();
    // The menu panel across the dial, in as many lines as the dial's width asks.
    shellui::KeepPanelWhole(Frame1);
    fastTimer_.setSingleShot(true);
    fastTimer_.setInterval(16);   // the fast redraw of a drag: one per frame
    connect(&fastTimer_, &QTimer::timeout, this, &frmDoubleDial::runFastRedraw);
}

frmDoubleDial::~frmDoubleDial() = default;

void frmDoubleDial::buildPanel() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(Frame1);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    // The size and the outer chart; the sixteen options in two rows; the boxes and
    // the buttons. A row the dial is too narrow for goes on in a second line.
    std::array<shellui::PanelRow*, 4> row{};
    for (shellui::PanelRow*& r : row) {
        r = new shellui::PanelRow;
        rows->addLayout(r);
    }

    cboHarmonic = new QComboBox(Frame1);
    cboHarmonic->setObjectName(QStringLiteral("cboHarmonic"));
    connect(cboHarmonic, &QComboBox::activated, this, &frmDoubleDial::cboHarmonic_Click);
    row[0]->addWidget(cboHarmonic);
    static const char16_t* const starTypes[2] = {u"ดวงกำเนิด", u"ดวงจร"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(starTypes[i]), Frame1);
        option->setObjectName(QStringLiteral("OptStarType(%1)").arg(i));
        connect(option, &QRadioButton::clicked, this, [this, i] { OptStarType_Click(i); });
        OptStarType[size_t(i)] = option;
        row[0]->addWidget(option);
    }
    auto option = [this](shellui::PanelRow* r, const char* name, const QString& text, void (frmDoubleDial::*handler)()) {
        auto* box = new QCheckBox(text, Frame1);
        box->setObjectName(QString::fromLatin1(name));
        connect(box, &QCheckBox::clicked, this, handler);
        r->addWidget(box);
        return box;
    };
    CheckActiveStar = option(row[0], "CheckActiveStar", QStringLiteral("ดาวทิพย์"), &frmDoubleDial::CheckActiveStar_Click);
    CheckColor = option(row[0], "CheckColor", QStringLiteral("พื้นดำ/ขาว"), &frmDoubleDial::CheckColor_Click);

    for (int i = 0; i < dd::kOptionCount; ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(kOptionCaptions[i]), Frame1);
        box->setObjectName(QStringLiteral("CheckCircle(%1)").arg(i));
        connect(box, &QCheckBox::clicked, this, [this, i] { CheckCircle_Click(i); });
        CheckCircle[size_t(i)] = box;
        row[i < 8 ? 1 : 2]->addWidget(box);
    }

    CheckHouseRadix = option(row[3], "CheckHouseRadix", QStringLiteral("เรือนกน./จร"), &frmDoubleDial::CheckHouseRadix_Click);
    CheckAscendant = option(row[3], "CheckAscendant", QStringLiteral("เรือนแบบสากล"), &frmDoubleDial::CheckAscendant_Click);
    auto degreeBox = [this](shellui::PanelRow* r, const char* name, const QString& label) {
        auto* box = new QLineEdit(Frame1);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaximumWidth(70);
        box->installEventFilter(this);
        r->addPair(new QLabel(label, Frame1), box);
        return box;
    };
    txtArc = degreeBox(row[3], "txtArc", QStringLiteral("ค่าโค้ง"));
    txtOngsa = degreeBox(row[3], "txtOngsa", QStringLiteral("หมุนจาน"));
    auto button = [this, &row](const char* name, const QString& text) {
        auto* b = new QPushButton(text, Frame1);
        b->setObjectName(QString::fromLatin1(name));
        row[3]->addWidget(b);
        return b;
    };
    cmdRefresh = button("cmdRefresh", QStringLiteral("Refresh"));
    cmdRefreshTemp = button("cmdRefreshTemp", QStringLiteral("วาดใหม่"));
    cmdReset = button("cmdReset", QStringLiteral("Reset"));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDoubleDial::RefreshDial);
    connect(cmdRefreshTemp, &QPushButton::clicked, this, &frmDoubleDial::RefreshDial);
    connect(cmdReset, &QPushButton::clicked, this, &frmDoubleDial::cmdReset_Click);
    // Passing over cmdRefresh ends a text entry: the panel hides again over the dial.
    cmdRefresh->setMouseTracking(true);
    cmdRefresh->installEventFilter(this);
}

void frmDoubleDial::buildReadouts() {
    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setMouseTracking(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
        l->installEventFilter(this);
        return l;
    };
    lblSolarArc = label(QStringLiteral("lblSolarArc"));
    lblSolarArc->setText(QStringLiteral("Solar Arc"));
    lblSolarArcTemp = label(QStringLiteral("lblSolarArcTemp"));
    lblAge = label(QStringLiteral("lblAge"));
    lblHarmonic = label(QStringLiteral("lblHarmonic"));
    lblCheckCircle = label(QStringLiteral("lblCheckCircle"));
    lblLastAngle = label(QStringLiteral("lblLastAngle"));
    for (int i = 0; i < 2; ++i) {
        lblShow[size_t(i)] = label(QStringLiteral("lblShow(%1)").arg(i));
        lblShowData[size_t(i)] = label(QStringLiteral("lblShowData(%1)").arg(i));
    }
    lblSolarArc->hide();
    lblSolarArcTemp->hide();
    lblAge->hide();
    auto pictureBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedWidth(80);
        box->installEventFilter(this);
        box->hide();
        return box;
    };
    txtOngSa2 = pictureBox("txtOngSa2");
    txtSolarArc = pictureBox("txtSolarArc");
}

void frmDoubleDial::makePicture() {
    if (!picStar) {
        picStar = new DoubleDialPicture(d_, this);
        connect(picStar, &DoubleDialPicture::mouseMovedOver, this, &frmDoubleDial::DialMouseMove);
        connect(picStar, &wheel::PictureView::controlClicked, this, [this](const wheel::ControlMouse& m) {
            if (wheel::OnBarePicture(m)) PictureClick();
        });
        picStar->setFocusPolicy(Qt::StrongFocus);
        picStar->installEventFilter(this);
        connectPicture();
        picStar->show();
        picStar->lower();
    }
    // The picture's units are the dial's side: at the dial's own size a unit is a pixel.
    const int side = d_.fit.DialSide > 0 ? d_.fit.DialSide : 748;
    picStar->setUnits(side);
    picStar->setGeometry(0, 0, side, side);
}

// ---------------------------------------------------------------- opening

void frmDoubleDial::Load() {
    d_.InstanceDigit = QString::number(Instance());
    // As high as the main window and square, 5100 twips right of its left edge.
    const dials::MainFrame m = mainFrame();
    if (m.height > 0) {
        dials::DialFrame f = dialFrame();
        f.height = f.width = m.height;
        f.left = m.left + 5100;
        f.top = m.top;
        applyFrame(f);
    }
    // The defaults, the tables and sizes, the colours, the options the points read.
    dd::OpenDoubleDial(d_);
    takeOptions();
    {
        const QSignalBlocker block(cboHarmonic);
        cboHarmonic->clear();
        for (const QString& item : d_.cboHarmonicItems) cboHarmonic->addItem(item);
    }
    showState();
    // The picture's click fits the window, then the fit once more on the size it
    // left; drawn, and fitted again with the rings the first redraw drew.
    d_.fit.LastWindowSize = {0, 0};
    PictureClick();
    const dials::DialFrame now = dialFrame();
    d_.fit.LastWindowSize = {now.width, now.height};
    FitDialWindow();
    d_.DialReady = true;
    RefreshDial();
    FitDialWindow();
    // The panel waits behind the menu label: the dial shows whole at opening.
    Frame1->hide();

    // The dial follows the main window's chart and options; a locked dial keeps its
    // charts and is not redrawn for them.
    shell::ChartSession& session = context().session;
    auto follow = [this] {
        if (!d_.Locked) RequestRefresh();
    };
    connect(&session, &shell::ChartSession::ringRecomputed, this, follow);
    connect(&session, &shell::ChartSession::optionsChanged, this, [this, follow] {
        takeOptions();
        follow();
    });
}

void frmDoubleDial::QueryUnload() {
    refreshTimer_.stop();
    context().session.disconnect(this);
}

const engine::ChartState& frmDoubleDial::chart() const {
    return context().session.state();
}

const engine::ChartView& frmDoubleDial::view() const {
    return context().session.view();
}

// ---------------------------------------------------------------- redraw

void frmDoubleDial::RefreshDial() {
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshTimer_.stop();   // a request waiting is answered by this redraw
    fastPending_ = false;   // and a drag's fast redraw waiting is drawn over
    refreshing_ = true;
    do {
        refreshAgain_ = false;
        d_.InstanceDigit = QString::number(Instance());
        if (d_.DialReady) ++refreshes_;
        // The main window's module boxes as they are now (the ring aspects read them).
        const dials::DialSource src = source();
        d_.chkOrb2230 = src.chkOrb2230;
        d_.CheckOrb60 = src.CheckOrb60;
        dd::RefreshDial(d_, chart(), view(), &src);
    } while (refreshAgain_);
    refreshing_ = false;
    showState();
}

void frmDoubleDial::RequestRefresh() {
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void frmDoubleDial::ComputeRingLayout() { dd::LayoutDialRings(d_); }

void frmDoubleDial::SetDialColours() { dd::SetDialColours(d_); }

void frmDoubleDial::PressMainToolbar2(int button) {
    // The button's value only, as the wheel switches the hit list's ring buttons:
    // the hit list takes them up at its next listing.
    if (button < 1 || button > 3) return;
    context().readout.PressToolbar2(button);
}

void frmDoubleDial::showState() {
    {
        const QSignalBlocker block(cboHarmonic);
        if (d_.cboHarmonic >= 0 && d_.cboHarmonic < cboHarmonic->count()) cboHarmonic->setCurrentIndex(d_.cboHarmonic);
    }
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(OptStarType[size_t(i)]);
        OptStarType[size_t(i)]->setChecked(d_.OptStarType[size_t(i)]);
    }
    for (int i = 0; i < dd::kOptionCount; ++i) {
        const QSignalBlocker block(CheckCircle[size_t(i)]);
        CheckCircle[size_t(i)]->setChecked(d_.CheckCircle[size_t(i)]);
    }
    const std::pair<QCheckBox*, bool> options[] = {
        {CheckActiveStar, d_.CheckActiveStar},
        {CheckColor, d_.CheckColor},
        {CheckHouseRadix, d_.CheckHouseRadix},
        {CheckAscendant, d_.CheckAscendant},
    };
    for (const auto& [box, value] : options) {
        const QSignalBlocker block(box);
        box->setChecked(value);
    }
    if (!d_.Caption.isEmpty()) setWindowTitle(d_.Caption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToColor(d_.colours.Background));
    setPalette(pal);

    // The readouts.
    lblHarmonic->setText(d_.lblHarmonicText);
    if (!d_.lblSolarArcText.isEmpty()) lblSolarArc->setText(d_.lblSolarArcText);
    lblSolarArc->setVisible(d_.lblSolarArcVisible);
    lblAge->setText(d_.lblAgeText);
    lblAge->setVisible(d_.lblAgeVisible);
    lblCheckCircle->setText(d_.lblCheckCircleText);
    lblLastAngle->setText(d_.lblLastAngleText);
    // The dial position under a dragged arc glyph.
    lblSolarArcTemp->setText(d_.lblSolarArcTempText);
    lblSolarArcTemp->setVisible(d_.lblSolarArcTempVisible);
    for (int i = 0; i < 2; ++i) {
        lblShow[size_t(i)]->setText(d_.lblShow[size_t(i)]);
        lblShowData[size_t(i)]->setText(d_.lblShowData[size_t(i)]);
        lblShow[size_t(i)]->setVisible(d_.lblShowVisible[size_t(i)]);
        lblShowData[size_t(i)]->setVisible(d_.lblShowVisible[size_t(i)]);
    }
    placeOverlays();
    showPoints();
    if (picStar) picStar->update();
}

// ---------------------------------------------------------------- the fit

dials::DialFrame frmDoubleDial::dialFrame() const { return DialFrameOf(*this); }

dials::MainFrame frmDoubleDial::mainFrame() const { return MainFrameOf(context().anchor); }

dials::DialScreen frmDoubleDial::dialScreen() const {
    return DialScreenOf(*this, context().anchor);
}

void frmDoubleDial::applyFrame(const dials::DialFrame& f) { ApplyDialFrame(*this, f); }

void frmDoubleDial::FitDialWindow() {
    dials::DialFrame f = dialFrame();
    dials::MainFrame m = mainFrame();
    // Placement beside the main window is best effort: the window itself is placed
    // and sized; the main window is left where it is.
    const dials::LayoutEffects effects = dd::FitDialWindow(d_.fit, f, m, dialScreen());
    if (effects.dialNormalState && isMinimized()) showNormal();
    finishFit(f);
}

void frmDoubleDial::FitToScreenHeight(const dials::DialFrame& from) {
    dials::DialFrame f = from;
    const dials::DialScreen screen = dialScreen();
    f.height = screen.height;
    dials::MainFrame m = mainFrame();
    const dials::LayoutEffects effects = dd::FitDialWindowFromHeight(d_.fit, f, m, screen);
    if (effects.dialNormalState && isMinimized()) showNormal();
    finishFit(f);
}

void frmDoubleDial::finishFit(const dials::DialFrame& f) {
    {
        const QScopedValueRollback<bool> sizing(fitting_, true);
        applyFrame(f);
        // A window that came out narrower than the picture still shows all of it.
        if (width() < d_.fit.DialSide || height() < d_.fit.DialSide)
            shellui::PlaceWindow(
                this, QRect(pos(), QSize(std::max(width(), d_.fit.DialSide), std::max(height(), d_.fit.DialSide))));
        // The placement keeps the frame on the screen and the main window's title-bar
        // buttons in reach, and may have cut the client the fit asked for: the window
        // stays square,
        KeepDialSquare(*this);
    }
    // and a picture the client cannot hold takes the client the window got. (The
    // standard size's picture is smaller than its window by design.)
    if (d_.fit.DialSide + 2 > height() || d_.fit.DialSide > width())
        dd::FitPictureToWindow(d_.fit, ClientFrameOf(*this));
    // What the window got is the size fitted, once it has it: no refit waits for a
    // click then. Till then a refit waits, and runs on no click (the window manager's
    // answer is looked for: DialSizeGot).
    d_.fit.RefitPending = true;
    sizeGot_.Expect();
    drawFitted();
}

void frmDoubleDial::drawFitted() {
    makePicture();
    ComputeRingLayout();
    RefreshDial();
    // The lines a key drew are drawn again on the new size.
    if (d_.ReplayKey >= 52 && d_.ReplayKey <= 55) picStar_KeyDown(d_.ReplayKey, 0);
    // The free-style points on the new size: the standing ones scaled and placed
    // again, the others parked and cleared; their editors close.
    dd::RelayoutFreestyleMarkers(d_);
    for (QLineEdit* box : txtFreeStyle)
        if (box) box->hide();
    showState();
}

void frmDoubleDial::PictureClick() {
    // A maximise is fitted on its own road, once the window manager has answered; a
    // fit waits for the size it asked for.
    if (maximise_.Active() || sizeGot_.Waiting()) return;
    const dials::DialFrame f = dialFrame();
    if (f.width == d_.fit.LastWindowSize[0] && f.height == d_.fit.LastWindowSize[1]) return;
    FitDialWindow();
    FitDialWindow();
}

void frmDoubleDial::restoreTo(const QRect& back) {
    {
        // Fitted by the click's refit below.
        const QScopedValueRollback<bool> sizing(fitting_, true);
        shellui::PlaceWindow(this, back);
    }
    PictureClick();
}

void frmDoubleDial::changeEvent(QEvent* event) {
    shellui::ToolWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) maximise_.StateChanged();
}

void frmDoubleDial::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    resizeSeen_ = true;
    const dials::DialFrame f = dialFrame();
    if (f.width != d_.fit.LastWindowSize[0] || f.height != d_.fit.LastWindowSize[1]) d_.fit.RefitPending = true;
    maximise_.Resized(event->spontaneous());
    if (maximise_.Active()) return;
    KeepDialOnScreen(*this, f, dialScreen());
    // A size the program gave the window (a spontaneous resize comes from the window
    // system: the user's drag) takes the picture as high as its client at once, and the
    // refit the resize handler noted still waits for the next click or move, which
    // squares the window; the fit lays out the sizes it gives itself. The markers
    // stand on the picture as it is.
    if (!event->spontaneous() && !fitting_ && picStar && d_.fit.DialSide > 0) {
        const double scale = d_.fit.FitScale;
        d_.fit.FitScale = 1;
        if (dd::FitPictureToWindow(d_.fit, ClientFrameOf(*this))) {
            drawFitted();
            return;
        }
        d_.fit.FitScale = scale;
    }
    placeOverlays();
}

namespace {

// The widest line of a label's text.
int WidestLine(const QString& text, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The two charts' labels of one row (headings, or data labels) in the top corners share
// the picture's width `room`: each shows its text whole when both fit side by side;
// otherwise a label that needs no more than half keeps its text and the other gets the
// rest, or each gets half, and a line longer than its share is cut with "…" (the whole
// text in the label's tip). The labels never meet.
void ShareRow(const std::array<QLabel*, 2>& labels, const std::array<QString, 2>& texts, int room) {
    std::array<int, 2> extra{}, need{};
    for (size_t i = 0; i < 2; ++i) {
        QLabel* l = labels[i];
        const QMargins m = l->contentsMargins();
        // A few pixels over the text's advance: the label's own size hint measures the
        // glyphs' ink, which may reach past it.
        extra[i] = 2 * l->margin() + m.left() + m.right() + 4;
        need[i] = l->isVisibleTo(l->parentWidget()) ? WidestLine(texts[i], l->fontMetrics()) + extra[i] : 0;
    }
    std::array<int, 2> share = need;
    if (need[0] + need[1] > room) {
        const int half = room / 2;
        if (need[0] <= half)
            share = {need[0], room - need[0]};
        else if (need[1] <= half)
            share = {room - need[1], need[1]};
        else
            share = {half, room - half};
    }
    for (size_t i = 0; i < 2; ++i) {
        QLabel* l = labels[i];
        QString shown = texts[i];
        if (need[i] > share[i]) {
            const int width = std::max(0, share[i] - extra[i]);
            QStringList lines = texts[i].split(u'\n');
            for (QString& line : lines)
                if (l->fontMetrics().horizontalAdvance(line) > width)
                    line = l->fontMetrics().elidedText(line, Qt::ElideRight, width);
            shown = lines.join(u'\n');
        }
        if (l->text() != shown) l->setText(shown);
        const QString tip = shown == texts[i] ? QString() : texts[i];
        if (l->toolTip() != tip) l->setToolTip(tip);
    }
}

}  // namespace

void frmDoubleDial::placeOverlays() {
    const int side = d_.fit.DialSide > 0 ? d_.fit.DialSide : (picStar ? picStar->width() : width());
    // Left 2 and right 3 pixels inside the picture, and a gap between the two.
    constexpr int kHeadingGap = 8;
    ShareRow(lblShow, d_.lblShow, side - 5 - kHeadingGap);
    ShareRow(lblShowData, d_.lblShowData, side - 5 - kHeadingGap);
    const int b = side + (picStar ? picStar->y() : 0);   // the picture's bottom edge
    auto at = [](QWidget* w, int left, int top) {
        if (auto* l = qobject_cast<QLabel*>(w)) l->adjustSize();
        w->move(left, top);
    };
    auto right = [side](QWidget* w, int top) {
        if (auto* l = qobject_cast<QLabel*>(w)) l->adjustSize();
        w->move(side - 3 - w->width(), top);
    };
    // The chart headings in the top corners: the outer (radix) pair at the left, the
    // transit pair right-aligned.
    at(lblShow[0], 2, 2);
    at(lblShowData[0], 2, 2 + lblShow[0]->sizeHint().height());
    right(lblShow[1], 2);
    right(lblShowData[1], 2 + lblShow[1]->sizeHint().height());
    // Along the bottom edge in rows as high as the readouts' text: the arc, the last
    // angle and the dial's caption on the bottom row, the age and the circle's angle
    // on the row above, the dragged arc above that; the boxes that edit a readout
    // stand on its row.
    for (QLabel* l : {lblSolarArc, lblAge, lblCheckCircle, lblSolarArcTemp, lblLastAngle, lblHarmonic}) l->adjustSize();
    const int row = lblLastAngle->height();
    at(lblSolarArc, 2, b - row);
    at(txtSolarArc, 50, b - txtSolarArc->height());
    at(lblAge, 2, b - 2 * row);
    right(lblCheckCircle, b - 2 * row);
    right(lblSolarArcTemp, b - 3 * row);
    right(lblLastAngle, b - row);
    right(txtOngSa2, b - txtOngSa2->height());
    lblHarmonic->move((side - lblHarmonic->width()) / 2, b - row);
    // The menu label above the age, where no ring reaches.
    if (lblMenu) lblMenu->move(2, b - 2 * row - 4 - lblMenu->height());
    for (QWidget* w : std::initializer_list<QWidget*>{lblSolarArc, lblSolarArcTemp, lblAge, lblHarmonic, lblCheckCircle,
                                                      lblLastAngle, lblShow[0], lblShow[1], lblShowData[0],
                                                      lblShowData[1], txtOngSa2, txtSolarArc, lblMenu, Frame1})
        if (w) w->raise();
}

void frmDoubleDial::mouseMoveEvent(QMouseEvent* event) {
    shellui::ToolWindow::mouseMoveEvent(event);
    if (resizeSeen_) {
        PictureClick();
        resizeSeen_ = false;
    }
}

void frmDoubleDial::mousePressEvent(QMouseEvent* event) {
    shellui::ToolWindow::mousePressEvent(event);
    if (d_.fit.RefitPending) PictureClick();
}

// ---------------------------------------------------------------- the panel

void frmDoubleDial::cboHarmonic_Click(int index) {
    dd::SelectDialSize(d_, index, *this);
    showState();
}

void frmDoubleDial::OptStarType_Click(int index) {
    // Only a change of the outer chart clicks: the option already selected stays quiet.
    if (index < 0 || index > 1 || d_.OptStarType[size_t(index)]) return;
    dd::OptStarTypeClick(d_, index, view(), *this);
    showState();
}

void frmDoubleDial::CheckCircle_Click(int index) {
    if (index < 0 || index >= dd::kOptionCount) return;
    d_.CheckCircle[size_t(index)] = CheckCircle[size_t(index)]->isChecked();
    dd::CheckCircleClick(d_, index, view(), *this);
    // The boxes show what the option's steps unticked or refused.
    showState();
}

void frmDoubleDial::CheckActiveStar_Click() {
    d_.CheckActiveStar = CheckActiveStar->isChecked();
    dd::CheckActiveStarClick(d_, *this);
    showState();
}

void frmDoubleDial::CheckColor_Click() {
    d_.CheckColor = CheckColor->isChecked();
    SetDialColours();
    RefreshDial();
}

// Kept only: nothing of the dial reads them.
void frmDoubleDial::CheckAscendant_Click() { d_.CheckAscendant = CheckAscendant->isChecked(); }
void frmDoubleDial::CheckHouseRadix_Click() { d_.CheckHouseRadix = CheckHouseRadix->isChecked(); }

void frmDoubleDial::cmdReset_Click() { applyEffects(dd::ResetClick(d_)); }

void frmDoubleDial::ShowPanel() {
    Frame1->show();
    Frame1->raise();
    cmdRefreshTemp->setFocus(Qt::OtherFocusReason);
}

void frmDoubleDial::DialMouseMove() {
    if (resizeSeen_) {
        // The first move after a resize only fits the window.
        PictureClick();
        resizeSeen_ = false;
        return;
    }
    if (!d_.TextEntryActive) Frame1->hide();
}

// ---------------------------------------------------------------- keys, boxes, labels

void frmDoubleDial::applyEffects(const dd::EntryEffects& e) {
    using Box = dd::EntryEffects::Box;
    auto box = [&e](QLineEdit* w, Box what) {
        if (what == Box::Hide) w->hide();
        if (what != Box::Show) return;
        w->setText(e.boxText);
        w->show();
        w->raise();
        w->setFocus(Qt::OtherFocusReason);
    };
    box(txtOngSa2, e.txtOngSa2);
    box(txtSolarArc, e.txtSolarArc);
    if (e.layout) ComputeRingLayout();
    if (e.refresh) RefreshDial();
    // Key 1: the last marker pick built again on the other rings shown.
    if (e.rebuildMarkers) dd::RebuildOnOtherRings(d_, *this, d_.txtStar);
    // Key 6: the hit list's picture lines over the fresh redraw.
    if (e.pictureLines) {
        const dials::DialSource src = source();
        dd::DrawPictureLines(d_, view(), src.hitRows ? src.hitRows() : std::vector<wheel::DialHitRow>{});
    }
    showState();
    if (e.capture) CaptureDial();
}

void frmDoubleDial::picStar_KeyDown(int keyCode, int shift) { applyEffects(dd::DialKeyDown(d_, keyCode, shift)); }

void frmDoubleDial::CaptureDial() {
    // The picture with what stands on it (not the panel), handed to a new capture window.
    Frame1->hide();
    const QPixmap picture = grab(picStar->geometry());
    shellui::ToolWindow* w = shellui::ToolWindows().ShowNew(shell::windows::frmCapture);
    if (auto* receiver = dynamic_cast<shellui::CaptureReceiver*>(w)) receiver->SetCapturedPicture(picture, kCaptureSource);
}

// The pointer turned to the typed degree: manual marker 0 there, the redraw and the
// hand-back (the formula's text while the formula box typed it here, else the degree;
// the box inside the picture always hands the degree back).
void frmDoubleDial::txtOngsa_Enter() {
    const dd::EntryEffects e = dd::OngsaEnter(d_, txtOngsa->text());
    const std::optional<dd::PointRecord> record =
        e.ignored ? std::nullopt : std::optional(dd::DegreeBoxPoint(d_, false));
    applyEffects(e);
    if (!record) return;
    d_.txtStar = *record;
    SendPointToMain();
}

void frmDoubleDial::txtOngSa2_Enter() {
    const dd::EntryEffects e = dd::OngsaEnter(d_, txtOngSa2->text());
    const std::optional<dd::PointRecord> record =
        e.ignored ? std::nullopt : std::optional(dd::DegreeBoxPoint(d_, true));
    applyEffects(e);
    if (!record) return;
    d_.txtStar = *record;
    SendPointToMain();
}

void frmDoubleDial::txtArc_Enter() { applyEffects(dd::ArcEnter(txtArc->text())); }

void frmDoubleDial::txtSolarArc_Enter() { applyEffects(dd::SolarArcEnter(d_, txtSolarArc->text())); }

bool frmDoubleDial::degreeBoxKey(QLineEdit* box, QKeyEvent* key, void (frmDoubleDial::*enter)()) {
    // The box inside the picture takes every key unchanged while it is empty.
    if (box == txtOngSa2 && box->text().isEmpty()) return false;
    switch (DegreeBoxKey(box, key)) {
    case DegreeKey::Enter: (this->*enter)(); return true;
    case DegreeKey::Taken: return true;
    case DegreeKey::Pass: return false;
    }
    return false;
}

bool frmDoubleDial::readoutEvent(QLabel* label, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (label == lblAge && mouse->button() == Qt::LeftButton) {
            dd::AgeLabelPress(d_);
            showState();
            return true;
        }
        for (int i = 0; i < 2; ++i) {
            if (label != lblShow[size_t(i)] && label != lblShowData[size_t(i)]) continue;
            dd::ShowLabelPress(d_, label == lblShowData[size_t(i)], i, wheel::ButtonMask(mouse->button()));
            showState();
            return true;
        }
        return false;
    }
    if (t == QEvent::MouseButtonRelease) {
        // A click: the press and release on the label.
        if (!label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) return false;
        if (label == lblSolarArc) {
            applyEffects(dd::SolarArcLabelClick(d_, chart()));
            return true;
        }
        if (label == lblHarmonic) {
            // The mode caption hides every marker, their members kept.
            dd::HideAllMarkers(d_);
            showState();
            return true;
        }
        if (label == lblLastAngle) d_.ShapeCircleShown[0] = false;
        if (label == lblCheckCircle) d_.ShapeCircleShown[1] = false;
        if (label == lblLastAngle || label == lblCheckCircle) {
            picStar->update();
            return true;
        }
        return false;
    }
    if (t == QEvent::MouseButtonDblClick) {
        if (label == lblSolarArc) {
            applyEffects(dd::SolarArcLabelDblClick(d_, txtSolarArc->isVisible()));
            return true;
        }
        if (label == lblLastAngle) {
            applyEffects(dd::LastAngleDblClick(d_, txtOngSa2->isVisible()));
            return true;
        }
        if (label == lblCheckCircle) {
            dd::CheckCircleLabelDblClick(d_);
            picStar->update();
            return true;
        }
    }
    return false;
}

bool frmDoubleDial::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (auto* label = qobject_cast<QLabel*>(watched); label && labelDropEvent(label, event)) return true;
    if (watched == Toolbar9) {
        if (t == QEvent::Enter || t == QEvent::MouseMove) d_.TextEntryActive = false;
        return false;
    }
    if (watched == txtFormula) {
        switch (t) {
        case QEvent::FocusIn: d_.TextEntryActive = true; return false;
        case QEvent::MouseButtonDblClick: txtFormula_DblClick(); return true;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
            txtFormula_Enter();
            return true;
        }
        default: return false;
        }
    }
    for (int i = 0; i < dd::kFreestylePoints; ++i)
        if (watched == txtFreeStyle[size_t(i)])
            return FreestyleEditorEvent(txtFreeStyle[size_t(i)], event, [this, i] { txtFreeStyle_Enter(i); });
    if (watched == lblMenu) {
        if (t == QEvent::Enter || t == QEvent::MouseMove || t == QEvent::MouseButtonPress) ShowPanel();
        return false;
    }
    if (watched == cmdRefresh) {
        if (t == QEvent::Enter || t == QEvent::MouseMove) d_.TextEntryActive = false;
        return false;
    }
    if (watched == picStar)
        return DialPictureKeyEvent(event, true, [this](int code, int shift) { picStar_KeyDown(code, shift); });
    if (watched == txtArc || watched == txtOngsa || watched == txtOngSa2 || watched == txtSolarArc) {
        auto* box = static_cast<QLineEdit*>(watched);
        switch (t) {
        case QEvent::FocusIn:
            shellui::SetKeyboardLayout(1);
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            if (box == txtOngsa) d_.TextEntryActive = true;
            return false;
        case QEvent::FocusOut:
            // The boxes inside the picture close when they lose the focus.
            if (box == txtOngSa2 || box == txtSolarArc) box->hide();
            return false;
        case QEvent::MouseButtonDblClick:
            if (box != txtArc) return false;
            txtArc_Enter();
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (box == txtArc) return degreeBoxKey(box, key, &frmDoubleDial::txtArc_Enter);
            if (box == txtOngsa) return degreeBoxKey(box, key, &frmDoubleDial::txtOngsa_Enter);
            if (box == txtOngSa2) return degreeBoxKey(box, key, &frmDoubleDial::txtOngSa2_Enter);
            return degreeBoxKey(box, key, &frmDoubleDial::txtSolarArc_Enter);
        }
        default:
            return false;
        }
    }
    if (auto* label = qobject_cast<QLabel*>(watched); label && label != lblMenu) return readoutEvent(label, event);
    return shellui::ToolWindow::eventFilter(watched, event);
}

}  // namespace dialsui
