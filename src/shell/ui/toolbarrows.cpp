#include "shell/ui/toolbarrows.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>

namespace shellui {

namespace {

// A toolbar docked in a main window's toolbar area is the main window's to arrange.
bool Docked(const QToolBar* bar) { return qobject_cast<const QMainWindow*>(bar->parentWidget()) != nullptr; }

void Hold(QToolBar* bar) {
    if (Docked(bar)) return;
    const int need = ToolbarRowNeed(bar);
    if (bar->orientation() == Qt::Horizontal) {
        if (bar->maximumWidth() < need) bar->setMaximumWidth(need);
        if (bar->minimumWidth() != need) bar->setMinimumWidth(need);
    } else {
        if (bar->maximumHeight() < need) bar->setMaximumHeight(need);
        if (bar->minimumHeight() != need) bar->setMinimumHeight(need);
    }
}

// The layout among `layout`'s that holds `w` as an item of its own.
QLayout* LayoutHolding(QLayout* layout, const QWidget* w) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return layout;
        if (QLayout* inner = LayoutHolding(item->layout(), w)) return inner;
    }
    return nullptr;
}

// A row of a layout with a toolbar in it.
bool RowWithToolbar(const QLayout* layout) {
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft))
        return false;
    for (int i = 0; i < box->count(); ++i)
        if (qobject_cast<const QToolBar*>(box->itemAt(i)->widget())) return true;
    return false;
}

// A label in a row of keys (a count, a status text beside a toolbar) asks its row for
// no more than the room of the text it first shows: a longer text the program gives it
// later takes what room the row has to spare and never widens the window, which
// would then move back onto the screen and take its keys from under the pointer. A
// label given a least width of its own keeps it.
void HoldLabelInToolbarRow(QLabel* label) {
    if (label->minimumWidth() > 0 || label->wordWrap()) return;
    QWidget* parent = label->parentWidget();
    if (!parent || !RowWithToolbar(LayoutHolding(parent->layout(), label))) return;
    label->setMinimumWidth(std::max(1, label->minimumSizeHint().width()));
}

// The application's one watcher: a toolbar's layout asks to be redone after each change
// of its buttons (added, removed, shown, hidden, a caption changed), and the toolbar is
// held to its new need then; a toolbar about to be shown for the first time too. A
// label beside a toolbar is held the first time it shows.
class ToolbarWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::LayoutRequest || type == QEvent::Polish || type == QEvent::Show)
            if (auto* bar = qobject_cast<QToolBar*>(watched)) Hold(bar);
        if (type == QEvent::Show)
            if (auto* label = qobject_cast<QLabel*>(watched)) HoldLabelInToolbarRow(label);
        return false;
    }
};

// The window under a hand-laid panel: the panel across its top, as high as its rows
// need at the window's width; the window as wide as the panel's widest control and as
// high as the panel is at that width.
class PanelWatcher : public QObject {
public:
    explicit PanelWatcher(QWidget* panel) : QObject(panel), panel_(panel) {
        panel->installEventFilter(this);
        if (QWidget* window = panel->parentWidget()) window->installEventFilter(this);
    }
    void Hold() {
        QWidget* window = panel_->parentWidget();
        if (!window || !panel_->layout()) return;
        const QPoint at(std::max(0, panel_->x()), std::max(0, panel_->y()));
        const int least = panel_->minimumSizeHint().width();
        const QSize need(least + at.x(), panel_->heightForWidth(least) + at.y());
        if (need != window->minimumSize()) window->setMinimumSize(need);
        const int wide = std::max(least, window->width() - at.x());
        const QRect place(at, QSize(wide, panel_->heightForWidth(wide)));
        if (place != panel_->geometry()) panel_->setGeometry(place);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == panel_ ? (type == QEvent::LayoutRequest || type == QEvent::Polish || type == QEvent::Show)
                              : type == QEvent::Resize)
            Hold();
        return false;
    }

private:
    QWidget* panel_;
};

// The width a row gives a control: what it asks for, within its own least and most.
int AskedWidth(const QLayoutItem* item) {
    return std::clamp(item->sizeHint().width(), item->minimumSize().width(),
                      std::max(item->minimumSize().width(), item->maximumSize().width()));
}

// The width an item takes on a line of `room`: what it asks, but never more than the
// line unless its least width is (a long place name is cut to the line, not run past it).
int LineWidth(const QLayoutItem* item, int room) {
    return std::min(AskedWidth(item), std::max(room, item->minimumSize().width()));
}

}  // namespace

PanelRow::PanelRow(QWidget* parent, int spacing) : ItemListLayout(parent, spacing) {}

void PanelRow::addPair(QWidget* caption, QWidget* control) {
    auto* pair = new QHBoxLayout;
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(4);
    // The caption stays beside its control when the pair takes more room.
    caption->setSizePolicy(QSizePolicy::Fixed, caption->sizePolicy().verticalPolicy());
    pair->addWidget(caption);
    pair->addWidget(control);
    addChildLayout(pair);
    addItem(pair);
}

Qt::Orientations PanelRow::expandingDirections() const {
    Qt::Orientations grows;
    for (const QLayoutItem* item : items_) grows |= item->expandingDirections() & Qt::Horizontal;
    return grows;
}

bool PanelRow::hasHeightForWidth() const { return true; }

int PanelRow::heightForWidth(int width) const { return lay(QRect(0, 0, width, 0), false); }

QSize PanelRow::minimumSize() const {
    int wide = 0;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) wide = std::max(wide, AskedWidth(item));
    const QMargins m = contentsMargins();
    wide += m.left() + m.right();
    return {wide, heightForWidth(wide)};
}

QSize PanelRow::sizeHint() const {
    int wide = 0, high = 0, shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        wide += AskedWidth(item);
        high = std::max(high, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return {wide + std::max(0, shown - 1) * spacing() + m.left() + m.right(), high + m.top() + m.bottom()};
}

void PanelRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    lay(rect, true);
}

int PanelRow::lay(const QRect& rect, bool place) const {
    const QRect room = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) shown.push_back(item);
    int y = room.top();
    size_t first = 0;
    while (first < shown.size()) {
        // The line: as many controls as its width holds, one at least.
        size_t end = first;
        int used = 0, high = 0;
        while (end < shown.size()) {
            const int w = LineWidth(shown[end], room.width());
            if (end > first && used + gap + w > room.width()) break;
            used += (end > first ? gap : 0) + w;
            high = std::max(high, shown[end]->sizeHint().height());
            ++end;
        }
        if (place) {
            int left = room.width() - used;   // what the line has left
            int x = room.left();
            for (size_t i = first; i < end; ++i) {
                QLayoutItem* item = shown[i];
                int w = LineWidth(item, room.width());
                if (left > 0 && (item->expandingDirections() & Qt::Horizontal) &&
                    item->maximumSize().width() > w) {
                    const int more = std::min(left, item->maximumSize().width() - w);
                    w += more;
                    left -= more;
                }
                const int h = std::min(high, std::max(item->minimumSize().height(), item->sizeHint().height()));
                item->setGeometry(QRect(x, y + (high - h) / 2, w, h));
                x += w + gap;
            }
        }
        y += high + gap;
        first = end;
    }
    if (!shown.empty()) y -= gap;
    return y - room.top() + contentsMargins().top() + contentsMargins().bottom();
}

void KeepPanelWhole(QWidget* panel) {
    if (!panel) return;
    (new PanelWatcher(panel))->Hold();
}

int ToolbarRowNeed(const QToolBar* bar) {
    const QSize hint = bar->sizeHint();
    return bar->orientation() == Qt::Horizontal ? hint.width() : hint.height();
}

void KeepToolbarButtonsInSight() {
    static ToolbarWatcher* watcher = nullptr;
    if (watcher || !qApp) return;
    watcher = new ToolbarWatcher(qApp);
    qApp->installEventFilter(watcher);
}

}  // namespace shellui
