/*
 * Makes list rows tall enough for Thai and list columns wide enough for their contents, and sets
 * up the compact glyph table. Row height comes from a delegate that measures a sample Thai line,
 * while the two column functions compare header and cell widths with the present width and only
 * ever widen. They read the model's columns, so a list needs its model before they have any
 * effect.
 */
#include "shell/ui/listfitting.h"

#include "shell/ui/windowhelpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace shellui {

namespace {
// A row's own height, raised to that of a Thai line in the row's font and style.
class ThaiRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem thai = option;
        // This fills the option from the index, its text included, so the sample text has to be
        // set after it.
        initStyleOption(&thai, index);
        // Consonants that reach below the line under vowels and tone marks stacked above it.
        thai.text = QStringLiteral("ฐปู่ญิ้ฎุ");
        // A cell without text lacks this flag, and the style would then leave the sample out of
        // its measure.
        thai.features |= QStyleOptionViewItem::HasDisplay;
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QSize line = style->sizeFromContents(QStyle::CT_ItemViewItem, &thai, QSize(), widget);
        size.setHeight(std::max(size.height(), line.height()));
        return size;
    }
};
}  // namespace

void FitUniformRowsToThai(QTreeView* list) {
    if (!list) return;
    list->setUniformRowHeights(true);
    // A view does not own its delegate; with the list as parent it is deleted with the list.
    list->setItemDelegate(new ThaiRowDelegate(list));
}

void FitColumnsToText(QTreeView* list) {
    if (!list || !list->model()) return;
    QHeaderView* header = list->header();
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        // QTreeView makes this method protected, the base class has it public; the call is
        // virtual, so the tree's own version still runs.
        const int cells = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c);
        const int need = std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), cells);
        // A column of 80 px with a header of 60 and cells of 95 becomes 95; with cells of 70 it
        // stays at 80.
        if (need > list->columnWidth(c)) list->setColumnWidth(c, need);
    }
}

void FitColumnsToRows(QTreeView* list, const std::vector<std::pair<int, int>>& runs, bool measureHeader) {
    if (!list || !list->model()) return;
    const QAbstractItemModel* model = list->model();
    QHeaderView* header = list->header();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        // As QTreeView::sizeHintForColumn measures a shown row: the delegate's width
        // in the list's item option; hidden rows are not measured.
        int cells = 0;
        for (const auto& [first, last] : runs)
            for (int r = std::max(0, first); r <= last && r < model->rowCount(); ++r)
                if (!list->isRowHidden(r, QModelIndex()))
                    cells = std::max(cells, list->sizeHintForIndex(model->index(r, c)).width());
        const int need = std::max(header->isHidden() || !measureHeader ? 0 : header->sectionSizeHint(c), cells);
        if (need > list->columnWidth(c)) list->setColumnWidth(c, need);
    }
}

void SetUpGlyphList(QTableView* list) {
    list->setFont(GlyphFont(9));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    list->verticalHeader()->hide();
    // Lowered so that the style's own minimum cannot keep the rows above the 16 px set next.
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(16);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setMinimumSectionSize(1);
    list->horizontalHeader()->setStretchLastSection(false);
}

}  // namespace shellui
