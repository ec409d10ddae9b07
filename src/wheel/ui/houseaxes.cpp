#include "wheel/ui/houseaxes.h"
#include "shell/ui/controlarray.h"

#include "engine/nametables.h"
#include "platform/encoding.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/mainmenus.h"
#include "wheel/housesystem.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/pictureplace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
using shellui::Indexed;

// Line1(6) over the picture. The picture draws the line itself while the wheel
// state shows it (ChartPicture::paintEvent), so that a repaint of the wheel does not
// paint a full-size layer over it again; this control only names the line and shows
// whether it is on. It has no area and takes no mouse events.
class RingLine : public QWidget {
public:
    explicit RingLine(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
};
}  // namespace

HouseAxisControls::HouseAxisControls(shellui::divAdudozu& main, ChartPicture& picture)
    : QObject(&main), main_(main), picture_(picture) {
    setObjectName(QStringLiteral("HouseAxisControls"));
    build();
    layOut();
    ShowFaceState();
    connect(&picture_, &ChartPicture::TablesChanged, this, [this] { ShowFaceState(); });
    // The directions of this window's session place the progressed points on its
    // wheel and hand the directed Vertex to its formula points.
    connect(&main.session(), &shell::ChartSession::ringFollowUps, this, [this](const engine::RingChanges& changes) {
        PlaceProgressedPoints(picture_.context(), changes);
        ChartRedraw& redraw = picture_.redraw();
        if (changes.directedVertex && redraw.services.SetUserPointPosition)
            redraw.services.SetUserPointPosition(20, *changes.directedVertex);
    });
    // A new method or arc shows the directed reflected points again through the
    // click handling of CheckMirror, ticked as it is.
    connect(&main.panel(), &shellui::ChartEntryPanel::directedMirrorsWanted, this, [this] {
        picture_.redraw().CheckMirror_Click(main_.view().CheckMirror);
        picture_.update();
    });
}


void HouseAxisControls::build() {
    QWidget* host = &picture_;
    Line1_6 = new RingLine(host);
    Line1_6->setObjectName(QStringLiteral("Line1(6)"));

    lblHouseSystem = new QLabel(QStringLiteral("Equal(MC)"), host);
    lblHouseSystem->setObjectName(QStringLiteral("lblHouseSystem"));
    lblHouseSystem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHouseSystem->installEventFilter(this);

    cboHouseSystem = new QComboBox(host);
    cboHouseSystem->setObjectName(QStringLiteral("cboHouseSystem"));
    // The names keep their trailing blanks ("Whole sign "), as the captions do.
    for (const QString& name : engine::Names().HouseSystemNames) cboHouseSystem->addItem(name);
    cboHouseSystem->setCurrentIndex(0);
    cboHouseSystem->setMaxVisibleItems(19);
    cboHouseSystem->hide();
    cboHouseSystem->installEventFilter(this);
    connect(cboHouseSystem, &QComboBox::activated, this, [this](int index) { cboHouseSystem_Click(index); });

    WheelState& w = picture_.wheelState();
    const int captions[4] = {178, 0, 184, 187};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(captions[i] ? platform::GlyphChar(captions[i]) : QString(), host);
        l->setObjectName(Indexed("lblAxis", i));
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        lblAxis[size_t(i)] = l;
        // The window shows its cardinal labels until a dial face hides them.
        w.lblAxis[size_t(i)].visible = true;
    }
    // The progressed points show the glyph of what they progress: the daily solar
    // arc the Sun's, then the Ascendant, the Moon and the MC.
    const int progressed[4][2] = {{3, 3}, {4, 2}, {5, 4}, {6, 1}};
    for (const auto& g : progressed)
        if (Item* item = GlyphItem(w, SetUraT, g[0])) item->caption = engine::Names().FactorNames[1][size_t(g[1])];
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(host);
        l->setObjectName(Indexed("lblAngleO", i));
        lblAngleO[size_t(i)] = l;
    }
    picture_.installEventFilter(this);
}

// The controls keep to the free parts of the picture's square (pictureplace.h); their
// type grows with the wheel, as the glyphs do.
void HouseAxisControls::layOut() {
    const int side = std::min(picture_.width(), picture_.height());
    const double k = side / kPictureUnits;
    Line1_6->setGeometry(0, 0, 0, 0);
    QFont glyphFont(shell::kGlyphFontFamily);
    glyphFont.setPixelSize(std::max(8, int(std::lround(14 * k))));
    for (int i = 0; i < 4; ++i) {
        lblAxis[size_t(i)]->setFont(glyphFont);
        lblAxis[size_t(i)]->setGeometry(AxisLabelRect(i, side));
    }
    // The readouts' type grows with the wheel up to a size that still reads as a note.
    QFont small = picture_.font();
    small.setPixelSize(std::clamp(int(std::lround(11 * k)), 8, 15));
    for (int i = 0; i < 2; ++i) {
        lblAngleO[size_t(i)]->setFont(small);
        lblAngleO[size_t(i)]->setGeometry(AngleReadoutRect(i, side));
    }
    lblHouseSystem->setFont(small);
    lblHouseSystem->setGeometry(HouseSystemLabelRect(side));
    // The list opens at its own size, wide enough for the longest system name.
    cboHouseSystem->setGeometry(HouseSystemComboRect(side, cboHouseSystem->sizeHint()));
}

void HouseAxisControls::ShowFaceState() {
    const WheelState& w = picture_.wheelState();
    for (int i = 0; i < 2; ++i)
        if (lblAngleO[size_t(i)]->text() != w.lblAngleO[size_t(i)]) lblAngleO[size_t(i)]->setText(w.lblAngleO[size_t(i)]);
    for (int i = 0; i < 4; ++i) lblAxis[size_t(i)]->setVisible(w.lblAxis[size_t(i)].visible);
    Line1_6->setVisible(w.Line1_6);
}

void HouseAxisControls::lblHouseSystem_Click() {
    cboHouseSystem->show();
    cboHouseSystem->raise();
    cboHouseSystem->setFocus();
}

void HouseAxisControls::lblHouseSystem_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) lblHouseSystem->hide();
}

void HouseAxisControls::cboHouseSystem_Click(int listIndex) {
    const QString caption = HouseSystem_Click(picture_.redraw(), listIndex);
    if (!caption.isEmpty()) lblHouseSystem->setText(caption);
    cboHouseSystem->hide();
    if (const shellui::MenuCommandSpec* fill = shellui::MenuCommands().Find(shell::commands::kFillHouseList))
        fill->run(main_);
    ShowFaceState();
    picture_.update();
}

void HouseAxisControls::cboHouseSystem_KeyPress(int keyAscii) {
    if (keyAscii == 27) cboHouseSystem->hide();
}

void HouseAxisControls::cboHouseSystem_LostFocus() { cboHouseSystem->hide(); }

void HouseAxisControls::lblAxis_Click(int i) {
    AxisLabel_Click(picture_.redraw(), i);
    ShowFaceState();
    // The Aries and Libra labels lay the radix houses of the world, from 0 Aries or
    // from 0 Libra (the vertex's frame), with their texts.
    if (i == 0 || i == 2)
        if (auto* focus = main_.part<wheel::FocusControls>()) focus->ShowHouseText(0, i == 0 ? 0 : 22);
    picture_.update();
}

void HouseAxisControls::lblAxis_MouseDown(int i, Qt::MouseButton button) {
    if (i < 0 || i > 3 || button != Qt::RightButton) return;
    // The focus back on the radix Aries and this window's house axis clicked.
    struct Owners : FormulaResetOwners {
        HouseAxisControls* axes = nullptr;
        FocusControls* focus = nullptr;
        int world = -1;
        void RefocusRadixAries() override {
            if (focus) focus->FactorDblClick(SetR, 0);
        }
        void ClickHouseWorldAxis() override {
            if (world >= 0 && world <= 3) axes->lblAxis_Click(world);
        }
    } owners;
    owners.axes = this;
    owners.focus = main_.part<wheel::FocusControls>();
    owners.world = main_.state().HouseWorld;
    ResetFormulaPoints(picture_.context(), &owners);
    picture_.update();
}

bool HouseAxisControls::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &picture_) {
        if (type == QEvent::Resize) layOut();
        // A face drawn by any caller shows in the readouts after the paint.
        if (type == QEvent::Paint) QMetaObject::invokeMethod(this, [this] { ShowFaceState(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    if (watched == lblHouseSystem) {
        if (type == QEvent::MouseButtonPress) {
            lblHouseSystem_MouseDown(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            lblHouseSystem_Click();
            return true;
        }
    }
    if (watched == cboHouseSystem) {
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cboHouseSystem_KeyPress(27);
            return true;
        }
        // Opening the list takes the focus to the popup, and a click into the box
        // passes the focus through the window on its way; neither is a loss of
        // focus. The box goes only when, the event handled, the focus is elsewhere
        // and its list is closed.
        if (type == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this] {
                if (!cboHouseSystem->isVisible() || cboHouseSystem->hasFocus() || cboHouseSystem->view()->isVisible())
                    return;
                cboHouseSystem_LostFocus();
            }, Qt::QueuedConnection);
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != lblAxis[size_t(i)]) continue;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            lblAxis_MouseDown(i, mouse->button());
            return true;
        }
        if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) &&
            mouse->button() == Qt::LeftButton) {
            lblAxis_Click(i);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AttachHouseAxes(shellui::divAdudozu& main, ChartPicture& picture) {
    if (main.findPart<wheel::HouseAxisControls>()) return;
    main.addPart(new HouseAxisControls(main, picture));
}

}  // namespace wheel
