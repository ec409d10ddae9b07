#include "wheel/ui/pointmouse.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/wheelroles.h"
#include "wheel/plot.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/wheelattach.h"

#include <QEvent>
#include <QLabel>
#include <QToolTip>

namespace wheel {

namespace {

const char* const kLabelNames[4] = {"lblShowStarUraR", "lblShowStarUraT", "lblShowStarUraV", "lblShowStarUraVR"};

bool LabelShown(const engine::ChartView& v, int row, int i) {
    switch (row) {
    case 0: return v.lblShowStarUraR[size_t(i)];
    case 1: return v.lblShowStarUraT[size_t(i)];
    case 2: return v.lblShowStarUraV[size_t(i)];
    default: return i < 2 && v.lblShowStarUraVR[size_t(i)];
    }
}

}  // namespace

FormulaPointMouse::FormulaPointMouse(shellui::divAdudozu& main, ChartPicture& picture, GlyphComposer& composer,
                                     MainWheelLink& link)
    : QObject(&main), picture_(picture), composer_(composer), link_(link) {
    setObjectName(QStringLiteral("FormulaPointMouse"));
    MainWheelLink* l = &link_;
    actions_.FormulaBoxChanged = [l] {
        if (l->FormulaViewChanged) l->FormulaViewChanged();
    };
    // Until the result points attach (they explain every set), the link explains the
    // transit result points.
    actions_.Explain = [l](int set, int glyph) {
        if (set == SetUraT) l->ExplainTransitFormulaPoint(glyph);
    };
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < (row == 3 ? 2 : 3); ++i) {
            auto* label = new QLabel(&picture);
            label->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kLabelNames[row])).arg(i));
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The factors' symbols come from the symbol font, the letters and signs
            // from the label's own, so the label is measured for what it draws.
            label->setFont(shell::TextWithSymbolsFont(label->font()));
            label->hide();
            labels_[size_t(row)][size_t(i)] = label;
        }
    picture.installEventFilter(this);

    connect(&picture, &ChartPicture::controlPressed, this, [this](const ControlMouse& m) {
        if (IsPointMouseSet(m.set)) MouseDown(m);
    });
    connect(&picture, &ChartPicture::controlMoved, this, [this](const ControlMouse& m) {
        if (IsPointMouseSet(m.set)) MouseMove(m);
    });
    // The composer leaves the drops onto the result points to this mouse.
    connect(&composer, &GlyphComposer::otherDropped, this, [this](const ControlMouse& t, const ControlRef& s) {
        if (t.set >= 0 && IsFormulaResultSet(t.set)) DragDrop(t, s);
    });
}

QLabel* FormulaPointMouse::NameLabel(int row, int index) const {
    if (row < 0 || row > 3 || index < 0 || index > (row == 3 ? 1 : 2)) return nullptr;
    return labels_[size_t(row)][size_t(index)];
}

void FormulaPointMouse::MouseDown(const ControlMouse& m) {
    WheelContext c = picture_.context();
    const int button = ButtonMask(m.button), shift = ComposerShift(m.modifiers);
    if (!IsFormulaResultSet(m.set)) {
        // The reflected twins and the directed labels: the right button hides them.
        if (button == kButtonRight && GlyphItem(c.w, m.set, m.index)) SetGlyphShown(c.view, c.w, m.set, m.index, false);
        picture_.update();
        return;
    }
    const PointPressOutcome out =
        PressFormulaPoint(composer_.context(), composer_.actions(), actions_, state_, m.set, m.index, button, shift);
    if (out.hide) SetGlyphShown(c.view, c.w, m.set, m.index, false);
    if (out.circleColour >= 0)
        if (const Item* glyph = GlyphItem(c.w, m.set, m.index)) CircleImage(c, *glyph, out.circleColour);
    if (out.aspectLines) composer_.ShowPressAspects(m.set, m.index);
    if (out.startDrag) {
        QToolTip::hideText();
        ControlRef ref = picture_.RefOf(m);
        // A picture marker takes its factors along, for the dials to rebuild it.
        const QStringList factors = MarkerDragFactors(composer_.press(), m.set, m.index);
        if (!factors.isEmpty()) {
            ref.kind = shell::DragKind::Factors;
            ref.cells = factors;
        }
        picture_.BeginDrag(ref);
    }
    syncNameLabels();
    picture_.update();
}

void FormulaPointMouse::MouseMove(const ControlMouse& m) {
    if (HoverFormulaPoint(composer_.context(), composer_.actions(), state_, m.set, m.index)) picture_.update();
}

void FormulaPointMouse::DragDrop(const ControlMouse& target, const ControlRef& source) {
    DropOnFormulaPoint(composer_.context(), composer_.actions(), actions_, target.set, target.index,
                       source);
    picture_.update();
}

void FormulaPointMouse::syncNameLabels() {
    WheelContext c = picture_.context();
    const engine::ChartView& view = c.view;
    static const int kSetOfRow[4] = {SetUra, SetUraT, SetUraV, SetUraVR};
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < (row == 3 ? 2 : 3); ++i) {
            QLabel* label = labels_[size_t(row)][size_t(i)];
            Item& item = state_.NameLabels[size_t(row)][size_t(i)];
            // A label stays with its glyph: a recomposed or recomputed point moves
            // and renames it, and a hidden point takes its label with it.
            const Item* glyph = GlyphItem(c.w, kSetOfRow[row], i);
            const bool glyphShown = glyph && GlyphShown(view, c.w, kSetOfRow[row], i);
            if (item.visible && glyphShown) {
                item.caption = glyph->toolTip.section(u' ', 0, 0);
                item.left = glyph->left;
                item.top = glyph->top + 11;
            }
            const bool shown = LabelShown(view, row, i) && item.visible && glyphShown;
            if (shown) {
                if (label->text() != item.caption) {
                    label->setText(item.caption);
                    label->adjustSize();
                }
                // Left a quarter of the label's width before the glyph's left.
                const QPointF at = picture_.FromPicture({item.left, item.top});
                const QPoint p(int(at.x() - label->width() / 4.0), int(at.y()));
                if (label->pos() != p) label->move(p);
            }
            if (label->isVisible() != shown) label->setVisible(shown);
        }
}

bool FormulaPointMouse::eventFilter(QObject* watched, QEvent* event) {
    // The chart computation hides the labels with the points (the view's flags);
    // the widgets follow at the next paint, and move with the picture's size.
    if (watched == &picture_ && (event->type() == QEvent::Paint || event->type() == QEvent::Resize)) syncNameLabels();
    return QObject::eventFilter(watched, event);
}

FormulaPointMouse* AttachFormulaPointMouse(shellui::divAdudozu& main, ChartPicture& picture, GlyphComposer& composer,
                                           MainWheelLink& link) {
    if (FormulaPointMouse* existing = main.findPart<wheel::FormulaPointMouse>()) return existing;
    auto* part = new FormulaPointMouse(main, picture, composer, link);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace wheel
