#include "wheel/ui/glyphevents.h"
#include "wheel/ui/chartpicture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <utility>

namespace wheel {

namespace {

constexpr double kPictureUnits = 500;

// "lblAxis(2)" -> ("lblAxis", 2); an empty name for any other objectName.
std::pair<QString, int> ArrayMember(const QString& objectName) {
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\((\\d{1,3})\\)$"));
    const QRegularExpressionMatch m = pattern.match(objectName);
    if (!m.hasMatch()) return {QString(), -1};
    return {m.captured(1), m.captured(2).toInt()};
}

bool Contains(const Item& item, QPointF p) {
    return p.x() >= item.left && p.x() < item.left + item.width && p.y() >= item.top && p.y() < item.top + item.height;
}


}  // namespace

bool OnBarePicture(const ControlMouse& m) { return m.set < 0 && m.control == QLatin1String("picStar"); }

int ShiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int ButtonMask(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

QPointF ChartPicture::ToPicture(QPointF widgetPoint) const {
    const double side = std::max(1, pictureRect().width());
    return widgetPoint * (kPictureUnits / side);
}

QPointF ChartPicture::FromPicture(QPointF picturePoint) const {
    const double side = std::max(1, pictureRect().width());
    return picturePoint * (side / kPictureUnits);
}

std::optional<ControlMouse> ChartPicture::ControlAt(QPointF p) const {
    ControlMouse hit;
    hit.pos = p;
    // The sets are drawn in order, each by index: the last one drawn lies on top.
    for (int set = kGlyphSetCount - 1; set >= 0; --set) {
        for (int i = GlyphSetSize(set) - 1; i >= 0; --i) {
            if (i == 22 && set != SetO) continue;   // the ring's on-flag, never drawn
            if (!GlyphShown(view_, wheel_, set, i)) continue;
            const Item* item = GlyphItem(wheel_, set, i);
            if (!item || !Contains(*item, p)) continue;
            hit.set = set;
            hit.index = i;
            hit.control = GlyphSetName(set);
            return hit;
        }
    }
    for (int i = int(wheel_.imgZodiac.size()) - 1; i >= 0; --i) {
        const Item& z = wheel_.imgZodiac[size_t(i)];
        if (!z.visible || !Contains(z, p)) continue;
        hit.index = i;
        hit.control = QStringLiteral("imgZodiac");
        return hit;
    }
    // Controls of the window standing over the picture (the cardinal labels, the
    // layer buttons): its own child widgets and those beside it in its host, named
    // as array members.
    for (QWidget* host : {static_cast<QWidget*>(const_cast<ChartPicture*>(this)), parentWidget()}) {
        if (!host) continue;
        const QPoint inHost = mapTo(host, FromPicture(p).toPoint());
        const QObjectList children = host->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto* w = qobject_cast<QWidget*>(*it);
            if (!w || w == this || !w->isVisible() || !w->geometry().contains(inHost)) continue;
            const auto [name, index] = ArrayMember(w->objectName());
            if (name.isEmpty()) continue;
            hit.control = name;
            hit.index = index;
            return hit;
        }
    }
    return std::nullopt;
}

ControlRef ChartPicture::RefOf(const ControlMouse& control) const {
    return {window()->objectName(), control.control, control.index};
}

void ChartPicture::BeginDrag(const ControlRef& source) {
    drag_ = source;
    // The pointer says a control is being carried until the release.
    setCursor(Qt::DragMoveCursor);
}

ControlMouse ChartPicture::mouseOn(const ControlMouse& control, const QMouseEvent* event) const {
    ControlMouse m = control;
    m.button = event->button();
    m.buttons = event->buttons();
    m.modifiers = event->modifiers();
    m.pos = ToPicture(event->position());
    return m;
}

void ChartPicture::mousePressEvent(QMouseEvent* event) {
    if (std::exchange(drag_, std::nullopt)) unsetCursor();
    const QPointF p = ToPicture(event->position());
    std::optional<ControlMouse> hit = ControlAt(p);
    if (!hit) {
        // The bare picture answers as a control of its own name.
        hit = ControlMouse{};
        hit->control = QStringLiteral("picStar");
    }
    pressed_ = mouseOn(*hit, event);
    const ControlMouse down = *pressed_;
    emit controlPressed(down);
    event->accept();
}

void ChartPicture::mouseMoveEvent(QMouseEvent* event) {
    // A drag in progress reports only where it is carried, until its drop.
    if (drag_) {
        if (!dragTarget_) return;
        const QPointF p = ToPicture(event->position());
        ControlMouse target;
        if (const std::optional<ControlMouse> hit = ControlAt(p)) target = *hit;
        else target.control = QStringLiteral("picStar");
        target = mouseOn(target, event);
        if (dragTarget_->DragOver(target, *drag_)) {
            // Dropped where it is: the release that follows is no click.
            drag_.reset();
            pressed_.reset();
            unsetCursor();
        }
        return;
    }
    const std::optional<ControlMouse> hit = ControlAt(ToPicture(event->position()));
    if (hit) emit controlMoved(mouseOn(*hit, event));
    // The bare picture has its own moves; while a press on it is held (a turn of
    // the wheel) every move is the picture's, over a glyph as well.
    const bool pictureHeld = pressed_ && pressed_->set < 0 && pressed_->control == QLatin1String("picStar");
    if (!hit || pictureHeld) {
        ControlMouse bare;
        bare.control = QStringLiteral("picStar");
        emit controlMoved(mouseOn(bare, event));
    }
}

void ChartPicture::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<ControlMouse> down = std::exchange(pressed_, std::nullopt);
    if (drag_) {
        const ControlRef source = *drag_;
        drag_.reset();
        unsetCursor();
        finishDrag(source, event->globalPosition(), event);
        return;
    }
    if (!down) return;
    const ControlMouse up = mouseOn(*down, event);
    emit controlReleased(up);
    const std::optional<ControlMouse> now = ControlAt(up.pos);
    const bool same = now ? (now->set == down->set && now->index == down->index && now->control == down->control)
                          : down->control == QLatin1String("picStar");
    if (same) emit controlClicked(up);
}

void ChartPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is the double-click alone, with no second
    // MouseDown; its release is a plain MouseUp.
    if (std::exchange(drag_, std::nullopt)) unsetCursor();
    const std::optional<ControlMouse> hit = ControlAt(ToPicture(event->position()));
    if (!hit) return;
    pressed_ = mouseOn(*hit, event);
    const ControlMouse twice = *pressed_;
    emit controlDoubleClicked(twice);
}

void ChartPicture::finishDrag(const ControlRef& source, QPointF global, const QMouseEvent* event) {
    QWidget* under = shellui::WidgetUnderPoint(global);
    if (!under) return;
    const bool overPicture = under == this || isAncestorOf(under) ||
                             (under->parentWidget() == parentWidget() && !ArrayMember(under->objectName()).first.isEmpty());
    if (overPicture) {
        const QPointF p = ToPicture(mapFromGlobal(global));
        std::optional<ControlMouse> hit = ControlAt(p);
        if (!hit) {
            hit = ControlMouse{};
            hit->control = QStringLiteral("picStar");
            hit->pos = p;
        }
        ControlMouse target = *hit;
        target.button = event->button();
        target.buttons = event->buttons();
        target.modifiers = event->modifiers();
        emit controlDropped(target, source);
        return;
    }
    // Another widget of the program takes the payload in its own drop handling, as a
    // drop of a real drag would reach it: the first widget up from the one under the
    // mouse that accepts drops, and only when it accepts the entering drag.
    shellui::DeliverControlDrop(under, source, global, event->buttons(), event->modifiers());
}

void ChartPicture::dragEnterEvent(QDragEnterEvent* event) {
    if (ReadControlDrag(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void ChartPicture::dragMoveEvent(QDragMoveEvent* event) {
    if (ReadControlDrag(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void ChartPicture::dropEvent(QDropEvent* event) {
    // A payload from another widget or window: dropped onto the control under it. The
    // handler sees the source's window, so it can refuse another window's glyph.
    const std::optional<ControlRef> source = ReadControlDrag(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPointF p = ToPicture(event->position());
    std::optional<ControlMouse> hit = ControlAt(p);
    if (!hit) {
        hit = ControlMouse{};
        hit->control = QStringLiteral("picStar");
        hit->pos = p;
    }
    hit->buttons = event->buttons();
    hit->modifiers = event->modifiers();
    emit controlDropped(*hit, *source);
}

bool ChartPicture::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const std::optional<ControlMouse> hit = ControlAt(ToPicture(help->pos()));
        const Item* item = hit && hit->set >= 0 ? GlyphItem(wheel_, hit->set, hit->index) : nullptr;
        if (item && !item->toolTip.isEmpty()) QToolTip::showText(help->globalPos(), item->toolTip, this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

}  // namespace wheel
