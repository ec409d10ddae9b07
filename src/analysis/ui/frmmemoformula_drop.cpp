// The drops of the temporary formula table, read from the drag's payload alone: the
// main formula list's handle Frame2 (its checked rows and column widths) onto the
// data list and the table, the options window's set label lblFormula (its nine
// formulas) onto the table.
#include "analysis/analysisdrops.h"
#include "analysis/ui/controldropfilter.h"
#include "analysis/ui/frmmemoformula.h"

#include "engine/nametables.h"
#include "shell/ui/windowhelpers.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>

namespace analysisui {

namespace {
constexpr int kDataMeaning = 4;   // sub-item 4 "ความหมาย"
constexpr int kDataRingR = 10;    // sub-items 10..12 "R", "V", "T"
constexpr int kDataColumns = 18;
}  // namespace

void frmMemoFormula::acceptListDrops() {
    // The ring columns take the main list's widths as they are: narrower than a
    // header's usual minimum, and the last shown one not stretched.
    lvwData->header()->setMinimumSectionSize(1);
    lvwData->header()->setStretchLastSection(false);
    new ControlDropFilter(lvwData->viewport(), [this](const shellui::ControlRef& s) { lvwData_DragDrop(s); });
    new ControlDropFilter(lvwFormula->viewport(), [this](const shellui::ControlRef& s) { lvwFormula_DragDrop(s); });
}

void frmMemoFormula::lvwData_DragDrop(const shell::ControlPayload& source) {
    const std::optional<search::FormulaListDrag> drag = search::FormulaListDragOf(source);
    if (!drag) return;
    const analysis::DataListDrop drop = analysis::DataListDropOf(*drag);
    lvwData->setSortingEnabled(false);
    lvwData->clear();
    lvwData->setColumnWidth(kDataMeaning, shellui::TwipsToPixels(drop.widths.meaning));
    for (int i = 0; i < 3; ++i) {
        const int twips = drop.widths.rings[size_t(i)];
        lvwData->setColumnHidden(kDataRingR + i, twips <= 0);
        if (twips > 0) lvwData->setColumnWidth(kDataRingR + i, shellui::TwipsToPixels(twips));
    }
    for (const std::vector<QString>& cells : drop.rows) {
        auto* item = new QTreeWidgetItem(lvwData);
        for (int c = 1; c < kDataColumns && c < int(cells.size()); ++c) item->setText(c, cells[size_t(c)]);
        for (int c = kDataRingR; c < kDataColumns; ++c) item->setTextAlignment(c, Qt::AlignCenter);
    }
    setCount(int(drop.rows.size()));
}

void frmMemoFormula::lvwFormula_DragDrop(const shell::ControlPayload& source) {
    analysis::MemoEditResult result;
    if (const std::optional<QStringList> formulas = analysis::OptionSetFormulasOf(source)) {
        readTable();
        result = table_.DropOptionFormulas(*formulas);
    } else if (const std::optional<search::FormulaListDrag> drag = search::FormulaListDragOf(source)) {
        const QString letter = Toolbar2Buttons[1]->isChecked()   ? QStringLiteral("r")
                               : Toolbar2Buttons[2]->isChecked() ? QStringLiteral("v")
                                                                 : QStringLiteral("t");
        readTable();
        result = table_.DropMainListRows(analysis::MainListRowsOf(*drag), letter, engine::Names());
    } else {
        return;
    }
    showMessages(result.messages);
    showTable();
}

}  // namespace analysisui
