#include "wheel/ui/charttablesview.h"

#include "engine/nametables.h"
#include "shell/ui/fonts.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wheel {

ChartTablesView::ChartTablesView(const ChartTables& tables, QWidget* parent) : QWidget(parent), tables_(tables) {
    setObjectName(QStringLiteral("ChartTablesView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int g = 0; g < 2; ++g) {
        flxStar[size_t(g)] = new QTableWidget(22, 7, this);
        flxStar[size_t(g)]->setObjectName(QStringLiteral("flxStar(%1)").arg(g));
        setFlex(g);
        layout->addWidget(flxStar[size_t(g)]);
    }
    lvwDeclination = new QTreeWidget(this);
    lvwDeclination->setObjectName(QStringLiteral("lvwDeclination"));
    lvwDeclination->setColumnCount(7);
    lvwDeclination->setHeaderLabels({QString(), QString(), QString(), QStringLiteral("Radix"), QStringLiteral("Transit"),
                                     QStringLiteral("S"), QStringLiteral("R")});
    lvwDeclination->hide();
    layout->addWidget(lvwDeclination);
}

// 7 columns and 22 rows; column 0 the factor names (Thai names for grid 0, glyph
// letters for grid 1); value columns right-aligned. Columns and rows take the size
// of their contents (Thai names and D:MM values), so nothing is cut off.
void ChartTablesView::setFlex(int index) {
    QTableWidget* grid = flxStar[size_t(index)];
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The two grids share the window's height: rows beyond it scroll.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const auto& names = engine::Names();
    QFont glyphs(shell::kGlyphFontFamily);
    for (int r = 1; r < 22; ++r) {
        auto* item = new QTableWidgetItem(names.FactorNames[size_t(index)][size_t(r)]);
        if (index == 1) item->setFont(glyphs);
        grid->setItem(r, 0, item);
    }
    fitToContents(index);
}

void ChartTablesView::fitToContents(int index) {
    QTableWidget* grid = flxStar[size_t(index)];
    grid->resizeColumnsToContents();
    const int rowHeight = grid->fontMetrics().height();
    for (int r = 0; r < 22; ++r) grid->setRowHeight(r, rowHeight);
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c) {
        // An empty value column keeps room for a D:MM value.
        if (grid->columnWidth(c) < 24) grid->setColumnWidth(c, 24);
        width += grid->columnWidth(c);
    }
    grid->setFixedWidth(width);
    grid->setMaximumHeight(2 * grid->frameWidth() + 22 * rowHeight);
}

void ChartTablesView::Refresh() {
    QFont glyphs(shell::kGlyphFontFamily);
    for (int g = 0; g < 2; ++g) {
        QTableWidget* grid = flxStar[size_t(g)];
        for (int r = 0; r < 22; ++r)
            for (int c = 1; c < 7; ++c) {
                const QString& text = tables_.flxStar[size_t(g)][size_t(r)][size_t(c)];
                QTableWidgetItem* item = grid->item(r, c);
                if (!item) {
                    if (text.isEmpty()) continue;
                    item = new QTableWidgetItem;
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    if (g == 1) item->setFont(glyphs);
                    grid->setItem(r, c, item);
                }
                if (item->text() != text) item->setText(text);
            }
    }
    for (int g = 0; g < 2; ++g) fitToContents(g);
    lvwDeclination->clear();
    for (const DeclinationRow& row : tables_.lvwDeclination) {
        auto* item = new QTreeWidgetItem(lvwDeclination);
        for (int c = 1; c < 7; ++c) item->setText(c, row.sub[size_t(c)]);
    }
}

}  // namespace wheel
