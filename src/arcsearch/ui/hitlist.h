#pragma once
// The hit list of a solar-arc search window: lvwFilter (the hits through the shared
// row model), the meaning box txtResult under it and the caption label lblArBrBv above
// the lists, with the list's handlers: a row click makes the hit the chosen one, shows
// its caption and meaning and marks it on the main wheel (the profile's marks); a
// double click posts the chosen hit's date and the Sun's culmination time to the main
// window (ArcWindowPick of the profile's kind) and gives it the focus; a button
// release clears the wheel's marks as the profile says; a header click sorts.
// The picture lists' row click also writes the hit's A, B, C, P and picture kind into
// the window's relation values (ArcRowFactors 0..4), from which their date pick reads
// the picture to show.
//
// The window's buttons call: Toolbar1 button 4 ListHitsToPane (the shown rows as the
// profile's report into the main window's report pane), Toolbar3 ExportHits (the save
// dialog, then the rows as the export file).
//
// The three widgets are children of the window, which places them (LayoutLists) and
// shows or hides lvwFilter and txtResult together.
#include "arcsearch/hitreport.h"
#include "arcsearch/hittexts.h"
#include "arcsearch/ui/arcwindowprofile.h"
#include "shell/handback.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolcontext.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace arcsearchui {

using HitModel = shellui::RowTableModel<arcsearch::HitRow>;

class ArcHitList : public QObject {
    Q_OBJECT
public:
    ArcHitList(const ArcWindowProfile& profile, const shellui::ToolContext& context, QWidget* window);
    ~ArcHitList() override;

    QTableView* lvwFilter() const;
    QPlainTextEdit* txtResult() const;
    QLabel* lblArBrBv() const;
    HitModel* model() const;

    // Test seam: the meaning lookups (the reference database's by default).
    void setLookups(arcsearch::HitLookups lookups);
    // Test seam: the listing's meaning lookups (the reference database's by default).
    void setReportLookups(arcsearch::HitReportLookups lookups);
    // The window's relation values (the relation list's click writes them, the picture
    // lists' hit click writes entries 0..4 of ArcRowFactors); the list keeps its own
    // until the window gives it these.
    void setArcRow(shell::ArcRowPick* arcRow);
    const shell::ArcRowPick& ArcRow() const;

    // A search starts: the list is emptied (the chosen hit stays).
    void ClearHits();
    // A search ended: its rows, in rising order of arc; sortAfterSearch (a finished
    // walk) remembers column 4 ascending by arc.
    void ShowHits(std::vector<arcsearch::HitRow> hits, bool sortAfterSearch);

    // The chosen hit (txtDateSerial(0..2), txtStar(0..2)).
    const arcsearch::ChosenHit& Chosen() const;
    // Toolbar1 button 1: the chosen date and the caption emptied (factors and the
    // meaning box stay).
    void ClearChosenDate();
    // Toolbar1 button 3: the chosen date alone to the main window (its time box keeps
    // its text), then the main window takes the focus; nothing without a chosen date.
    void SendChosenDate();

    // Toolbar1 button 4: the rows in the order shown, as the profile's listing, replace
    // the main window's report pane (plain text); when a meaning cannot be read the
    // pane keeps its text and the window says so. Nothing without a report rule.
    void ListHitsToPane();
    // Toolbar3: the save dialog, then the rows in the order shown as the export file
    // with the main window's chart line; the dialog says how it went and offers to
    // open the file. Nothing without a report rule.
    void ExportHits();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's handlers, as its events call them.
    // A click on row `row` (0-based): the chosen hit, its marks, caption and meaning.
    void ItemClick(int row);
    // The chosen hit's date and culmination time to the main window, or nothing.
    void DblClick();
    // A button released over the list: the profile's marks leave the main wheel.
    void MouseUp();
    // A click on header `column` (1-based): the key and order of ClickHitColumn.
    void ColumnClick(int column);

    void ShowMarks(const arcsearch::HitMarks& marks);
    void Post(const shell::TransitMoment& moment);

    const ArcWindowProfile profile_;
    const shellui::ToolContext context_;
    QTableView* list_ = nullptr;
    HitModel* model_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    QLabel* caption_ = nullptr;
    arcsearch::ChosenHit chosen_;
    arcsearch::HitSort sort_;
    arcsearch::HitLookups lookups_;
    bool lookupsSet_ = false;
    arcsearch::HitReportLookups reportLookups_;
    bool reportLookupsSet_ = false;
    shell::ArcRowPick ownArcRow_;
    shell::ArcRowPick* arcRow_ = &ownArcRow_;
};

}  // namespace arcsearchui
