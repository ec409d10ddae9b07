#pragma once
// The two reports of the Analysis menu, as the steps MainMenus leaves to the parts
// that own them:
// - the points report ("อ่านข้อมูลสมการกำหนดเองไปหน้าแสดงข้อมูล"): for every shown special
//   point and then every shown user point, its double-click (the point's hits) and
//   the hits' formula chain, appended to the report pane;
// - the temporary formula table's report ("อ่านข้อมูลจากตารางสมการชั่วคราว"): the table
//   window read, each checked formula's hits written into the report pane.
//
// The table window `frmMemoFormula` is read through its controls by name, so any
// window registered under that name serves: `lvwFormula` (an item view whose model
// has the row's check state in column 0, the formula in column 1 and the mark in
// column 4), `txtFormula` (a QLineEdit holding the filter code) and `CheckLM` (a
// QCheckBox letting the local meridian and ascendant rows pass). While no such window
// is open the menu item stays disabled.
#include "listings/hitformulas.h"

#include <QObject>
#include <QString>

class QAbstractItemModel;

namespace shellui {
class divAdudozu;
}

namespace listingsui {

// Fills both reports' steps now, or once the menus exist (the window's start-up hook).
void AttachAnalysisReports(shellui::divAdudozu& main);

// The counters of the run in progress (or of the last run) of the window's formula
// table report: a part of the window, made when the reports attach.
class MemoFormulaRun : public QObject {
    Q_OBJECT
public:
    explicit MemoFormulaRun(QObject* parent) : QObject(parent) {}
    listings::MemoFormulaCounts counts;
};

}  // namespace listingsui
