#include "shell/ui/textfit.h"

#include "shell/ui/toolbarrows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

namespace shellui {

namespace {

// Room kept between two captions that the fit brings side by side.
constexpr int kGap = 4;
// Design rectangles that share more than this part of the smaller one stand over each
// other on purpose (a box shown over a label, two lists in one place).
constexpr double kOverlayShare = 0.3;
// A control whose right edge is this close to the rightmost one ran to the form's edge.
constexpr int kEdgeSlack = 8;

int Area(const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

bool Overlaid(const QRect& a, const QRect& b) {
    const int shared = Area(a.intersected(b));
    const int smaller = std::min(Area(a), Area(b));
    return smaller > 0 && shared > kOverlayShare * smaller;
}

// Two controls on one row: their heights share more than a sliver.
bool SameRow(const QRect& a, const QRect& b) {
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared > 2 && shared * 4 > std::min(a.height(), b.height());
}

// Two controls of one column: the same left edge, one right under the other.
bool SameColumn(const QRect& a, const QRect& b) {
    if (std::abs(a.left() - b.left()) > 1) return false;
    const int gap = std::max(a.top(), b.top()) - std::min(a.bottom(), b.bottom());
    return gap <= 8;
}

struct Control {
    QWidget* widget;
    QRect design;   // where the window put it
    QRect now;      // where the fit puts it
};

struct Group {
    std::vector<size_t> members;
    int shift = 0;  // moved right by
};

int Find(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

// A frame or panel of controls at fixed places (not a control made of parts).
bool IsPlainContainer(const QWidget* w) {
    if (w->layout()) return false;
    for (const char* compound : {"QAbstractScrollArea", "QToolBar", "QAbstractSpinBox", "QComboBox", "QTabWidget",
                                 "QTabBar", "QSplitter", "QAbstractButton", "QLineEdit", "QProgressBar", "QStackedWidget"})
        if (w->inherits(compound)) return false;
    const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [](const QWidget* c) { return c->testAttribute(Qt::WA_Resized); });
}

// The least height that shows one line of `text` centred up and down with all of its
// glyphs' ink: the line is centred on the height, so what it needs is the ink's
// distance from the line's middle, twice.
int InkHeight(const QFontMetrics& fm, const QString& text) {
    QString shown = text;
    shown.remove(u'&');
    const QRect ink = fm.tightBoundingRect(shown);
    if (ink.isEmpty()) return 0;
    // The line's middle below its top, and the ink's top and bottom below the line's top.
    const int line = fm.height();
    const int top = fm.ascent() + ink.top();
    const int bottom = fm.ascent() + ink.bottom();
    const int reach = std::max(line - 2 * top, 2 * bottom - line + 3);
    return std::max(reach, 1);
}

// The property that holds a control's reserved text.
constexpr const char* kReservedText = "velmarReservedText";

QString ReservedText(const QWidget* control) { return control->property(kReservedText).toString(); }

// A label's width for one line of `text` at its font, with its margins and frame.
int LabelTextWidth(const QLabel* label, const QString& text) {
    return label->fontMetrics().size(0, text).width() + 2 * (label->margin() + label->frameWidth()) +
           std::max(0, label->indent());
}

}  // namespace

void ReserveText(QWidget* control, const QString& widest) {
    if (control) control->setProperty(kReservedText, widest);
}

QSize CaptionNeed(const QWidget* control) {
    if (!control) return {};
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        const QString reserved = ReservedText(label);
        if (label->text().isEmpty() && !reserved.isEmpty() && !label->wordWrap())
            return QSize(LabelTextWidth(label, reserved), InkHeight(label->fontMetrics(), reserved) + 2 * label->frameWidth());
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) return {};
        const QSize hint = label->sizeHint();
        // A line centred up and down needs only its glyphs' ink inside; any other
        // alignment its whole line.
        if (!(label->alignment() & Qt::AlignVCenter) || label->text().contains(u'\n') ||
            Qt::mightBeRichText(label->text()))
            return hint;
        const int frame = hint.height() - label->fontMetrics().height();
        const int width = reserved.isEmpty() ? hint.width() : std::max(hint.width(), LabelTextWidth(label, reserved));
        return QSize(width, InkHeight(label->fontMetrics(), label->text()) + frame);
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control) ||
        qobject_cast<const QPushButton*>(control)) {
        const auto* button = static_cast<const QAbstractButton*>(control);
        if (button->text().isEmpty()) return {};
        // The text in the room the style gives a caption at the button's present size,
        // plus what the style keeps around that room.
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        const QStyle::SubElement element = qobject_cast<const QCheckBox*>(control)      ? QStyle::SE_CheckBoxContents
                                           : qobject_cast<const QRadioButton*>(control) ? QStyle::SE_RadioButtonContents
                                                                                        : QStyle::SE_PushButtonContents;
        const QRect room = button->style()->subElementRect(element, &opt, button);
        int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        if (!button->icon().isNull()) text += button->iconSize().width() + 4;
        const int around = button->width() - room.width();
        const int aroundHeight = button->height() - room.height();
        return QSize(text + around, InkHeight(button->fontMetrics(), button->text()) + aroundHeight);
    }
    if (auto* box = qobject_cast<const QLineEdit*>(control)) {
        const QString reserved = ReservedText(box);
        if (box->text().isEmpty() && reserved.isEmpty()) return {};
        return QSize(std::max(TextBoxWidth(box, box->displayText()), TextBoxWidth(box, reserved)), 0);
    }
    // A toolbar needs the room of its buttons in one row (the toolbar rule holds it
    // there); a frame with a layout its least size.
    if (auto* bar = qobject_cast<const QToolBar*>(control))
        return bar->orientation() == Qt::Horizontal ? QSize(ToolbarRowNeed(bar), 0) : QSize(0, ToolbarRowNeed(bar));
    if (control->layout()) return control->minimumSizeHint();
    return {};
}

int TextBoxWidth(const QLineEdit* box, const QString& text) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins margins = box->textMargins();
    constexpr int kSideMargin = 2;   // the box's own room either side of its text
    const QFontMetrics fm = box->fontMetrics();
    const int advance = std::max(fm.horizontalAdvance(text), fm.size(0, text).width());
    return advance + 2 * kSideMargin + 1 + 2 * opt.lineWidth + margins.left() + margins.right();
}

void FollowText(QLineEdit* box) {
    if (!box) return;
    const int least = box->minimumWidth();
    const auto follow = [box, least] { box->setMinimumWidth(std::max(least, TextBoxWidth(box, box->displayText()))); };
    follow();
    QObject::connect(box, &QLineEdit::textChanged, box, follow);
}

namespace {

// Controls placed over each other, and the controls of one column, move as one.
std::vector<Group> GroupControls(const std::vector<Control>& controls) {
    std::vector<int> parent(controls.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QRect& a = controls[i].design;
            const QRect& b = controls[j].design;
            if (Overlaid(a, b) || SameColumn(a, b)) parent[size_t(Find(parent, int(i)))] = Find(parent, int(j));
        }
    std::vector<Group> groups;
    std::vector<int> groupOf(controls.size(), -1);
    for (size_t i = 0; i < controls.size(); ++i) {
        const int root = Find(parent, int(i));
        if (groupOf[size_t(root)] < 0) {
            groupOf[size_t(root)] = int(groups.size());
            groups.push_back({});
        }
        groups[size_t(groupOf[size_t(root)])].members.push_back(i);
    }
    return groups;
}

// Left to right: a group moves clear of every group left of it on its row, member
// by member, keeping the gap the two had in the design (at most kGap).
void ShiftGroups(std::vector<Control>& controls, std::vector<Group>& groups) {
    const auto leftmost = [&](const Group& g) {
        int left = INT_MAX;
        for (size_t m : g.members) left = std::min(left, controls[m].design.left());
        return left;
    };
    std::vector<size_t> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return leftmost(groups[a]) < leftmost(groups[b]); });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        Group& b = groups[order[oi]];
        for (size_t oj = 0; oj < oi; ++oj) {
            const Group& a = groups[order[oj]];
            for (size_t ma : a.members)
                for (size_t mb : b.members) {
                    const Control& ca = controls[ma];
                    const Control& cb = controls[mb];
                    if (cb.design.left() < ca.design.right() - 1 || !SameRow(ca.design, cb.design)) continue;
                    const int gap = std::clamp(cb.design.left() - ca.design.right() - 1, 0, kGap);
                    const int need = ca.now.right() + a.shift + 1 + gap - (cb.now.left() + b.shift);
                    if (need > 0) b.shift += need;
                }
        }
    }
    for (const Group& g : groups)
        for (size_t m : g.members) controls[m].now.translate(g.shift, 0);
}

}  // namespace

QSize FitCaptionsToText(QWidget* form) {
    if (!form || form->layout()) return {};
    const QSize designSize = form->size();

    std::vector<Control> controls;
    for (QObject* child : form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Controls never placed (hidden helpers at the default place) take no part.
        if (!w || w->isWindow() || w->geometry().isEmpty() || !w->testAttribute(Qt::WA_Resized)) continue;
        const QRect design = w->geometry();
        // A frame of controls is fitted inside first.
        if (IsPlainContainer(w)) FitCaptionsToText(w);
        controls.push_back({w, design, w->geometry()});
    }
    if (controls.empty()) return {};

    // Each caption as wide and as high as its text.
    for (Control& c : controls) {
        const QSize need = CaptionNeed(c.widget);
        if (need.width() > c.now.width()) c.now.setWidth(need.width());
        if (need.height() > c.now.height()) {
            const int centre = c.now.center().y();
            c.now.setHeight(need.height());
            c.now.moveTop(std::max(0, centre - need.height() / 2));
        }
    }

    std::vector<Group> groups = GroupControls(controls);
    ShiftGroups(controls, groups);

    // The form holds what moved; what ran to its right edge follows it.
    int designRight = 0, designBottom = 0, right = 0, bottom = 0, captionBottom = 0, designTop = INT_MAX;
    for (const Control& c : controls) {
        if (c.widget->isHidden()) continue;
        designRight = std::max(designRight, c.design.right());
        designBottom = std::max(designBottom, c.design.bottom());
        designTop = std::min(designTop, c.design.top());
        right = std::max(right, c.now.right());
        bottom = std::max(bottom, c.now.bottom());
        if (CaptionNeed(c.widget).isValid()) captionBottom = std::max(captionBottom, c.now.bottom());
    }
    const int marginRight = std::max(2, designSize.width() - 1 - designRight);
    const int marginBottom = std::max(2, designSize.height() - 1 - designBottom);
    const QSize fitted(std::max(designSize.width(), right + 1 + marginRight),
                       std::max(designSize.height(), bottom + 1 + marginBottom));
    const int dx = fitted.width() - designSize.width();
    if (dx > 0)
        for (Group& g : groups) {
            if (g.shift > 0) continue;
            const bool atEdge = std::any_of(g.members.begin(), g.members.end(), [&](size_t m) {
                return controls[m].design.right() >= designRight - kEdgeSlack;
            });
            if (!atEdge) continue;
            // A wide control (a list) stretches; a column standing at the edge moves.
            for (size_t m : g.members) {
                Control& c = controls[m];
                if (c.design.left() >= designSize.width() / 3) c.now.translate(dx, 0);
                else if (c.design.right() >= designRight - kEdgeSlack) c.now.setWidth(c.now.width() + dx);
            }
        }
    for (const Control& c : controls)
        if (c.now != c.widget->geometry()) c.widget->setGeometry(c.now);

    // A fixed width or height stays fixed; otherwise the captions are whole at the least
    // size (the lists below them may shrink).
    if (form->minimumWidth() == form->maximumWidth()) form->setFixedWidth(fitted.width());
    else form->setMinimumWidth(std::max(form->minimumWidth(), fitted.width()));
    if (form->minimumHeight() == form->maximumHeight()) form->setFixedHeight(fitted.height());
    else form->setMinimumHeight(std::max(form->minimumHeight(), captionBottom + 1 + std::max(2, designTop)));
    form->resize(form->size().expandedTo(fitted));
    return fitted - designSize;
}

namespace {
QHeaderView* ColumnHeader(QAbstractItemView* list) {
    if (auto* tree = qobject_cast<QTreeView*>(list)) return tree->header();
    if (auto* table = qobject_cast<QTableView*>(list)) return table->horizontalHeader();
    return nullptr;
}

// The widths a held list's columns were given, kept when the hold was put on the list,
// and whether its columns follow their texts.
constexpr const char* kHeldWidths = "velmarHeldColumnWidths";
constexpr const char* kHeldFollowsText = "velmarHeldColumnsFollowText";

// The last shown column of a header that stretches its last column over the rest of
// the list, else -1.
int StretchedColumn(const QHeaderView* header) {
    if (!header->stretchLastSection()) return -1;
    for (int v = header->count() - 1; v >= 0; --v)
        if (const int c = header->logicalIndex(v); c >= 0 && !header->isSectionHidden(c)) return c;
    return -1;
}

// The width a column counts for in the list's least width. A column stretched over
// the rest of the list is as wide as the list itself: counted as it stands, the least
// width would be the list's width and its scroll bar's room again, and each scroll bar
// that comes or goes (rows cleared, rows added) would widen the window and move its
// keys. It counts the width it was given (and its caption's room, and its texts' when
// the columns follow them) instead.
int CountedWidth(const QAbstractItemView* list, const QHeaderView* header, int c, int stretched) {
    if (c != stretched) return header->sectionSize(c);
    const QVariantList held = header->property(kHeldWidths).toList();
    if (c >= held.size()) return header->sectionSize(c);
    int need = std::max(held[c].toInt(), header->isHidden() ? 0 : header->sectionSizeHint(c));
    if (header->property(kHeldFollowsText).toBool()) need = std::max(need, list->sizeHintForColumn(c));
    return need;
}

// The width of the list's shown columns as they stand, with its frame and the room of
// its vertical scroll bar.
int ShownColumnsWidth(QAbstractItemView* list, QHeaderView* header) {
    int total = 0;
    const int stretched = StretchedColumn(header);
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) total += CountedWidth(list, header, c, stretched);
    if (auto* table = qobject_cast<QTableView*>(list); table && !table->verticalHeader()->isHidden())
        total += table->verticalHeader()->width();
    const int frame = 2 * list->frameWidth();
    const int bar = list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    return total + frame + bar;
}
}  // namespace

int FitListColumns(QAbstractItemView* list) {
    QHeaderView* header = ColumnHeader(list);
    if (!header || !list->model()) return 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const int need = std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), list->sizeHintForColumn(c));
        if (need > header->sectionSize(c)) header->resizeSection(c, need);
    }
    return ShownColumnsWidth(list, header);
}

namespace {
// Fits a list's columns again when it shows: the style polishes the header's font
// then, and its captions may need more than they did before.
class FitOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) FitListColumns(static_cast<QAbstractItemView*>(watched));
        return false;
    }
};
}  // namespace

void FollowListColumns(QAbstractItemView* list) {
    if (!list || !list->model()) return;
    FitListColumns(list);
    list->installEventFilter(new FitOnShow(list));
    QAbstractItemModel* model = list->model();
    const auto fit = [list] { FitListColumns(list); };
    QObject::connect(model, &QAbstractItemModel::modelReset, list, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, list, fit);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, list, fit);
}

int LeastHeightForList(const std::function<int(int height, bool expanded)>& listHeight, int leastList) {
    // Far above any least height the rule is not held: the fixed part shows.
    constexpr int kTall = 1000000;
    int least = 0;
    for (bool expanded : {false, true}) least = std::max(least, leastList + kTall - listHeight(kTall, expanded));
    return least;
}

void HoldListColumnsInSight(QAbstractItemView* list, bool fitToText) {
    QHeaderView* header = ColumnHeader(list);
    if (!header || !list->model()) return;
    if (fitToText) FollowListColumns(list);
    QVariantList widths;
    for (int c = 0; c < header->count(); ++c) widths << header->sectionSize(c);
    header->setProperty(kHeldWidths, widths);
    header->setProperty(kHeldFollowsText, fitToText);
    // The header is asked for anew: a list being destroyed (its model reset on the
    // way) is no tree or table any more, and is left alone.
    const auto hold = [list] {
        if (QHeaderView* shown = ColumnHeader(list)) list->setMinimumWidth(ShownColumnsWidth(list, shown));
    };
    hold();
    // A fit, a user's drag and a column shown or hidden all resize a section; a
    // stretched last column that follows its texts asks anew when they change.
    QObject::connect(header, &QHeaderView::sectionResized, list, hold);
    if (fitToText) {
        QAbstractItemModel* model = list->model();
        QObject::connect(model, &QAbstractItemModel::modelReset, list, hold);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, list, hold);
        QObject::connect(model, &QAbstractItemModel::dataChanged, list, hold);
    }
    QObject::connect(header, &QHeaderView::sectionCountChanged, list, hold);
}

namespace {

// Paints its label's text cut with "…" where the label's room ends; a text that fits
// is left to the label's own painting.
class ElidedLabelPaint : public QObject {
public:
    explicit ElidedLabelPaint(QLabel* label) : QObject(label), label_(label) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_ || event->type() != QEvent::Paint) return false;
        const QString text = label_->text();
        const int margin = label_->margin();
        const QRect room = label_->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QFontMetrics metrics = label_->fontMetrics();
        const bool cut = metrics.horizontalAdvance(text) > room.width();
        // The tip carries a cut text whole; a tip it set for a longer text goes.
        if (cut && label_->toolTip() != text) {
            label_->setToolTip(text);
            tip_ = text;
        } else if (!cut && !tip_.isEmpty() && label_->toolTip() == tip_) {
            label_->setToolTip(QString());
            tip_.clear();
        }
        if (!cut) return false;
        QPainter painter(label_);
        const int align = int(QStyle::visualAlignment(label_->layoutDirection(), label_->alignment())) |
                          int(Qt::TextSingleLine);
        label_->style()->drawItemText(&painter, room, align, label_->palette(), label_->isEnabled(),
                                      metrics.elidedText(text, Qt::ElideRight, room.width()),
                                      label_->foregroundRole());
        return true;
    }

private:
    QLabel* label_;
    QString tip_;
};

}  // namespace

void ElideWhenCut(QLabel* label) {
    if (!label || label->findChild<ElidedLabelPaint*>(QString(), Qt::FindDirectChildrenOnly)) return;
    label->installEventFilter(new ElidedLabelPaint(label));
    // Its least width is the mark's: a layout may give it less than its text.
    const int margin = label->margin();
    const QMargins frame = label->contentsMargins();
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * margin + frame.left() +
                           frame.right());
}

}  // namespace shellui
