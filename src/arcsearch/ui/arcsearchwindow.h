#pragma once
// The solar-arc search window: one class for every row of the profile table
// (arcwindowprofile.h), named and captioned by its profile. It composes the period
// controls of its top strip (ArcPeriodControls), the relation list lvwFormula, the
// hit list with its meaning box and caption (ArcHitList) and the search on a worker
// (ArcSearchRun), and carries the window's own commands: Toolbar1 (refresh, filter,
// send the chosen date, listing), the modulus buttons OptFormula, the relation list's
// clicks and the export toolbar Toolbar3.
//
// Opening (the registry): Load places the window beside the main window at its
// height, chooses the modulus by the option SolarAngle, sets the period (LoadPeriod),
// builds the arc table, the columns and the relation list, and ends with the
// relations on view. While open it follows the main chart only so far as to enable
// its refresh button; closing it cancels a running search.
#include "arcsearch/arctable.h"
#include "arcsearch/ui/arcwindowprofile.h"
#include "shell/handback.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTableView;
class QToolBar;

namespace arcsearch {
struct PeriodEffects;
struct SearchResult;
}
namespace shellui {
class HandBackStepTable;
class ToolWindowRegistry;
}

namespace arcsearchui {

class ArcHitList;
class ArcPeriodControls;
class ArcSearchRun;

using RelationModel = shellui::RowTableModel<arcsearch::RelationRow>;

// The heights of group A's lists and the top of the result box (twips) for an outer
// height H: lvwFormula H - 1780 + HeightAdjust, lvwFilter that less ResultBoxSpace,
// the box 1305 below the hit list's top edge counted from its height before the
// minimum; a list lower than 3150 is held at 3150. A height below zero is not
// applied: the list keeps `previous`'s.
struct ArcListHeights {
    int formula = 0;
    int filter = 0;
    int resultTop = 0;
};
inline constexpr int kResultBoxSpace = 1575;
inline constexpr int kResultBoxHeight = 1545;
ArcListHeights LayoutArcLists(int heightTwips, int heightAdjust, int resultBoxSpace, ArcListHeights previous);

// The picture lists' placement (twips; the screen's size in pixels): where the main
// window goes and the list's left edge. Narrower than 1024 pixels: main window at
// (10, 0), the list at the screen's right edge. Wider: main window at (500, 500), or
// (500, 10) with a height of 600 pixels or less; exactly 1024: (10, 0); the list
// beside the main window. A right edge beyond the screen comes back onto it.
struct PictureListPlacement {
    int mainLeft = 0, mainTop = 0;
    int left = 0;
    friend bool operator==(const PictureListPlacement&, const PictureListPlacement&) = default;
};
PictureListPlacement PlacePictureList(int screenWidthPx, int screenHeightPx, int mainWidth, int width);

class ArcSearchWindow : public shellui::ToolWindow {
    Q_OBJECT
public:
    // The window of `profile` beside the main window `main`, which it reads and hands back to.
    ArcSearchWindow(const shellui::ToolContext& context, const ArcWindowProfile& profile);
    ~ArcSearchWindow() override;

    void Load() override;

    const ArcWindowProfile& profile() const { return profile_; }
    RelationModel* formulaModel() const { return formulaModel_; }
    ArcHitList* hitList() const { return hits_; }
    ArcPeriodControls* periodControls() const { return period_; }
    // The arc table of the last build (Load or a search).
    const arcsearch::ArcTableState& arcTable() const { return table_; }
    // The ArcTurns the relation list was built for.
    int listArcTurns() const { return listArcTurns_; }
    // Layout values taken at Load (twips).
    int designWidth() const { return designWidth_; }
    int heightAdjust() const { return heightAdjust_; }
    // A search was started and has not ended (nor been stopped) yet.
    bool searching() const;
    // The rebuild button (Toolbar1 button 1): a hit handed back from the window's own
    // list leaves the list as it is until the next chart change.
    void DisableRebuild();
    bool rebuildEnabled() const;

    // --- handlers, as the controls run them
    void Toolbar1_ButtonClick(int button);
    void OptFormula_Click(int index);
    void lvwFormula_ItemClick(int row);
    void lvwFormula_DblClick();
    void lvwFormula_ColumnClick(int column);   // 1-based
    void LayoutLists();

protected:
    void QueryUnload() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls(const shellui::ToolContext& context);
    void connectControls();
    void placeBesideMain();
    void placePictureList();
    // The relation rows for an ArcTurns, over what the window shows now.
    using RowMaker = std::function<std::vector<arcsearch::RelationRow>(int arcTurns)>;
    RowMaker rowMaker() const;
    std::vector<arcsearch::TickedPicture> tickedPictures() const;
    int listQuarters() const;
    void BuildArcFormulaList(int arcTurns);
    void Refresh();
    void FilterPressed();
    void FilterReleased();
    void SearchHitDates();
    void searchEnded(const arcsearch::SearchResult& result);
    void stopSearch();
    void applyEffects(const arcsearch::PeriodEffects& effects);
    void showHitsView(bool shown);
    void sortRelations();
    arcsearch::ArcModulus modulus() const;
    QDate birthDate() const;

    const ArcWindowProfile& profile_;

    ArcPeriodControls* period_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 5> Toolbar1Buttons{};   // buttons 1..4
    QToolBar* Toolbar3 = nullptr;
    QAction* Toolbar3Button = nullptr;
    std::array<QRadioButton*, 3> OptFormula{};
    QTableView* lvwFormula = nullptr;
    RelationModel* formulaModel_ = nullptr;
    ArcHitList* hits_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    arcsearch::ArcTableState table_;
    int listArcTurns_ = 0;
    arcsearch::RelationSort relationSort_;
    // The relation row clicked last: what its double click hands back.
    shell::ArcRowPick arcRow_;
    bool rowClicked_ = false;
    // Group A's layout values.
    int designWidth_ = 0;
    int heightAdjust_ = 0;
    int resultBoxSpace_ = kResultBoxSpace;
    QPointer<ArcSearchRun> run_;
    bool busyPointer_ = false;
};

// Registers every window of the profile table (one instance each, closed by a
// minimise of the main window, a new window on each opening) and the hand-back of
// their hits.
void RegisterArcSearchWindows(shellui::ToolWindowRegistry& registry);

// The search windows' step of the hand-back (arcsearch/stepnames.h), registered by
// the composition root:
//   DisableRebuildButton  text window: its Toolbar1 button 1 disabled
void RegisterArcWindowSteps(shellui::HandBackStepTable& steps);

}  // namespace arcsearchui
