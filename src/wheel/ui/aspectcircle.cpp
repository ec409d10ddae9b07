/*
 * Keeps a small panel of ten angle boxes in step with the picture's WheelState and turns clicks on
 * the picture into changes of that state. WheelState holds the truth: a box click is written there
 * first, then the redraw service and a repaint follow, while ShowPanelState copies the other way,
 * from state to boxes. Clicks on the bare picture are tested against the aspect signs, and date
 * edits redraw the last pressed glyph's lines. The attach function needs the ChartPicture part to
 * exist already.
 */
#include "wheel/ui/aspectcircle.h"

#include "shell/ui/divadudozu.h"
#include "wheel/aspectlines.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace wheel {

namespace {
const char16_t* const kCaptions[10] = {u"180", u"90", u"45", u"22.5", u"120", u"60", u"150", u"30", u"72", u"144"};
}

AspectCircleControls::AspectCircleControls(shellui::divAdudozu& main, ChartPicture& picture)
    : QObject(&main), main_(main), picture_(picture) {
    setObjectName(QStringLiteral("AspectCircleControls"));
    QWidget* host = main.picStar ? main.picStar : &picture;
    PicTemp3 = new QFrame(host);
    PicTemp3->setObjectName(QStringLiteral("PicTemp(3)"));
    PicTemp3->setFrameShape(QFrame::StyledPanel);
    PicTemp3->setAutoFillBackground(true);
    auto* grid = new QGridLayout(PicTemp3);
    grid->setContentsMargins(3, 2, 3, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    // Two columns: the hard angles, then the soft ones and the quintiles.
    for (int i = 0; i < 10; ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(kCaptions[i]), PicTemp3);
        box->setObjectName(QStringLiteral("chkAspect(%1)").arg(i));
        chkAspect[size_t(i)] = box;
        // Five rows by two columns, filled downwards: box 6 ("150") goes to row 1, column 1.
        grid->addWidget(box, i % 5, i / 5);
        // QCheckBox::clicked is not emitted by setChecked, so code that sets a box must call
        // chkAspect_Click itself for the change to reach the wheel.
        connect(box, &QCheckBox::clicked, this, [this, i] { chkAspect_Click(i); });
    }
    PicTemp3->adjustSize();
    PicTemp3->hide();
    picture.installEventFilter(this);

    // The layer buttons switch the circle on and off and reset the boxes.
    if (LayerControls* layers = main.part<wheel::LayerControls>())
        for (QToolButton* b : layers->imgCircle)
            if (b) connect(b, &QToolButton::clicked, this, [this] { ShowPanelState(); });

    // A click on the bare picture over an aspect sign hides its line (the dial leaves
    // such a click to the sign).
    connect(&picture, &ChartPicture::controlClicked, this, [this](const ControlMouse& m) {
        if (!OnBarePicture(m)) return;
        const int i = AspectSignAt(m.pos.x(), m.pos.y());
        if (i >= 0) lblAspectSign_Click(i);
    });
    connect(&main.panel(), &shellui::ChartEntryPanel::dateTimeEdited, this, [this] { FollowDateChange(); });
    ShowPanelState();
}

void AspectCircleControls::chkAspect_Click(int index) {
    if (index < 0 || index > 9) return;
    WheelState& w = picture_.wheelState();
    // The click has already flipped the box by now, so with the panel hidden the stored value is
    // put back.
    if (!w.PicTemp3Visible) {
        const QSignalBlocker block(chkAspect[size_t(index)]);
        chkAspect[size_t(index)]->setChecked(w.chkAspect[size_t(index)]);
        return;
    }
    w.chkAspect[size_t(index)] = chkAspect[size_t(index)]->isChecked();
    // An unset service is skipped; the choice still stands in the wheel state.
    if (picture_.redraw().services.AspectCircleLayer) picture_.redraw().services.AspectCircleLayer(index);
    picture_.update();
}

void AspectCircleControls::lblAspectSign_Click(int i) {
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    wheel::lblAspectSign_Click(picture_.wheelState(), i);
    picture_.update();
}

int AspectCircleControls::AspectSignAt(double x, double y) const {
    return wheel::AspectSignAt(picture_.wheelState(), x, y);
}

void AspectCircleControls::FollowDateChange() {
    const WheelState& w = picture_.wheelState();
    if (!w.DateChangeFollow[2]) return;
    GlyphComposer* composer = main_.part<wheel::GlyphComposer>();
    // GlyphAspectCode is stored one higher than the value passed on, so 0 means there is nothing
    // to redraw and 5 is passed as 4.
    if (!composer || composer->press().GlyphAspectCode <= 0) return;
    RedrawGlyphAspects(picture_.context(), composer->press().GlyphAspectCode - 1);
    picture_.update();
}

void AspectCircleControls::ShowPanelState() {
    const WheelState& w = picture_.wheelState();
    for (int i = 0; i < 10; ++i) {
        const QSignalBlocker block(chkAspect[size_t(i)]);
        chkAspect[size_t(i)]->setChecked(w.chkAspect[size_t(i)]);
    }
    // Placed before it is shown, so that the panel does not appear at a stale position first.
    place();
    PicTemp3->setVisible(w.PicTemp3Visible);
    if (w.PicTemp3Visible) PicTemp3->raise();
}

// In the picture's top left corner, which the wheel's rim leaves free, inside the
// ring and dial toolbars that stand along its top and left edges.
void AspectCircleControls::place() {
    QPoint at(2, 2);
    // isHidden, unlike a test of isVisible, still counts a toolbar whose window is not shown yet.
    // QRect::bottom is the last row inside: a bar 28 high at y 0 ends at 27, so the panel starts
    // at 30, two rows clear.
    if (const auto* top = picture_.findChild<QWidget*>(QStringLiteral("Toolbar8")); top && !top->isHidden())
        at.setY(top->geometry().bottom() + 3);
    if (const auto* left = picture_.findChild<QWidget*>(QStringLiteral("Toolbar9")); left && !left->isHidden())
        at.setX(left->geometry().right() + 3);
    PicTemp3->move(picture_.geometry().topLeft() + at);
}

bool AspectCircleControls::eventFilter(QObject* watched, QEvent* event) {
    // The toolbars take their places on the same resize: the panel follows them after.
    if (watched == &picture_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        QTimer::singleShot(0, this, [this] { place(); });
    // The event is only observed: the base class returns false, so the picture still handles its
    // own resize or move.
    return QObject::eventFilter(watched, event);
}

AspectCircleControls* AttachAspectCircleControls(shellui::divAdudozu& main) {
    // A repeated call returns the part already made, so signals and the event filter are not
    // connected twice.
    if (AspectCircleControls* existing = main.findPart<wheel::AspectCircleControls>()) return existing;
    ChartPicture* picture = main.part<wheel::ChartPicture>();
    if (!picture) return nullptr;
    auto* part = new AspectCircleControls(main, *picture);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace wheel
