// The formula list's drag handle Frame2: a press carries the list's checked rows and
// its column widths to another window (the temporary formula table takes them).
#include "search/formulalistdrag.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/controldrag.h"

#include <QDrag>
#include <QFrame>
#include <QMimeData>

namespace searchui {

shell::ControlPayload FormulaSearchPage::Frame2DragPayload() const {
    shell::ControlPayload ref = shellui::SourceRef(this, QStringLiteral("Frame2"));
    std::array<int, search::kFormulaColumns> widths{};
    for (int c = 1; c <= search::kFormulaColumns; ++c) widths[size_t(c - 1)] = ColumnWidth(c);
    search::SetFormulaListDrag(ref, widths, model->rows());
    return ref;
}

void FormulaSearchPage::Frame2_MouseDown() {
    auto* drag = new QDrag(Frame2);
    drag->setMimeData(shellui::MakeControlDrag(Frame2DragPayload()));
    drag->exec(Qt::CopyAction);
}

}  // namespace searchui
