#pragma once
// The relocation lists of the atlas window: for every place of the atlas list,
// where the chart's MC or Ascendant (or its midpoint with a factor) falls at that
// place at the chart moment, or where the place's local meridian or local
// ascendant lies; the places at which that point stands in aspect with the main
// window's focus point are listed in lvwAscendant.
//
// The panel lives inside frmAtlas and takes its places in list order from there;
// the lists are computed by store/relocation.h. A chosen row becomes the chart's
// place like an atlas row; a row of an MC or AS midpoint list also hands the
// midpoint back to the main window (AtlasPick).
#include "shell/handback.h"
#include "shell/ui/toolcontext.h"
#include "shell/windownames.h"
#include "store/relocation.h"

#include <QFrame>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shellui {

class frmAtlas;

// What the relocation lists ask of the main window's point hit list, which implements
// it and adds it to the window's parts. A window without one gives the point 0 and
// mode 0, as the empty hit-list boxes read before any point was listed.
class RelocationFocusSource {
public:
    virtual ~RelocationFocusSource() = default;
    virtual RelocationFocus CurrentRelocationFocus() const = 0;
};

// The midpoint a relocation row hands back: the list's two factors and the ring
// whose place the atlas serves (0 or 1).
struct AtlasPick {
    static constexpr int kEntry = 4;
    static constexpr QLatin1StringView kSender = shell::windows::frmAtlas;
    int FactorA = -1;               // txtLocation(11)
    int FactorB = -1;               // txtLocation(12)
    int PlaceTargetRing = 0;
};
// Its plan: the manual point at the ring's A/B midpoint, with the midpoint's tip;
// nothing for a bad factor or ring.
shell::Plan PlanAtlasPick(const AtlasPick& pick, const shell::PlanContext& ctx);
// Registers that plan (once; again does nothing).
void RegisterAtlasHandBack(shell::HandBackKindTable& kinds);

// Columns of lvwAscendant (0-based; the sub-item numbers count from 1).
enum RelocationColumn : int {
    relEmpty = 0, relID, relCity, relCountry, relState, relLongitude, relLatitude, relZone,
    relTxLong, relTxEW, relTxLongN, relTxLat, relTxNS, relTxLatN, relSortLong, relSortLat, relSortZone,
    relPoint, relPointKey, relOrb, relOrbKey, kRelocationColumnCount
};

class RelocationPanel : public QFrame {
    Q_OBJECT
public:
    explicit RelocationPanel(frmAtlas& atlas, QWidget* parent);

    // --- state
    bool AtlasRelocation = false;   // CheckReLocation on
    int RelocationHarmonic = 0;     // OptionHarmo chosen, 0..4
    int RelocationListKind = 0;     // the last cmdASMC pressed (0: none)
    bool RelocationListLocal = false;
    int ListFirst = 0;              // txtLocation(11): MC/AS kind, or the first local axis
    int ListSecond = -1;            // txtLocation(12): the factor (-1 none), or the second axis

    // --- controls
    QCheckBox* CheckReLocation = nullptr;
    std::array<QPushButton*, 6> cmdASMC{};      // 1..5
    QComboBox* cboStar = nullptr;
    std::array<QRadioButton*, 5> OptionHarmo{};
    std::array<QLabel*, 5> Label8{};
    QCheckBox* CheckMirror = nullptr;
    QTreeWidget* lvwAscendant = nullptr;
    QPushButton* cmdHide = nullptr;

    // --- handlers
    void CheckReLocation_Click();
    void cmdASMC_Click(int index);
    void OptionHarmo_Click(int option);
    void CheckMirror_Click();
    void lvwAscendant_ColumnClick(int column);
    void lvwAscendant_ItemClick(QTreeWidgetItem* item);
    void HideList();

    void ListPlaceAngleHits(int kind, int factor, int option);
    void ListLocalAxisHits(int first, int second, int option);

private:
    store::RelocationRequest request(int option) const;
    void show(const store::RelocationList& list);
    void remakeLast();

    frmAtlas& atlas_;
    QList<store::AtlasRow> listedRows_;   // the atlas rows the list was made from
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace shellui
