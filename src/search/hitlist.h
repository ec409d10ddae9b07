#pragma once
// The point hit list: everything of the shown chart rings that falls on one degree
// in the hard-aspect dial (factors and midpoints of each ring, radix/directed
// midpoints, reflected points and midpoints, zodiacal aspects, and the user,
// special and derived points), as typed rows of the list revAzideve.
//
// Angles are whole arc-seconds (1296000 = 360 degrees). The computation reads the
// chart tables, the formula tables and a snapshot of the window's boxes and glyphs
// (HitOptions); it never touches a widget. The window shows what it returns.
#include "engine/chartstate.h"
#include "engine/sortkey.h"
#include "formula/formulastate.h"

#include <QString>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace search {

using engine::Angle;

// Colours in the toolkit's blue-green-red numbers.
constexpr int32_t kColourDefault = -1;
constexpr int32_t kColourRed = 249;
constexpr int32_t kColourBlue = 16711680;
constexpr int32_t kColourMagenta = 16711935;

// The 24 columns of a row (sub-item numbers; 0 is the check-box column).
enum HitColumn : int {
    ColItem = 0, ColGlyph = 1, ColNotation = 2, ColPosition = 3, ColOrb = 4, ColSort1 = 5,
    ColI = 6, ColJ = 7, ColK = 8, ColSort2 = 9, ColCheck = 10, ColSort3 = 11, ColFortune = 12,
    ColSort4 = 13, ColAspect = 14, ColLibda = 15, ColSort5 = 16, ColStarType = 17,
    ColStarSort = 18, ColStarSort2 = 19, ColText1 = 20, ColText2 = 21, ColHarmo = 22,
    ColAngle2230 = 23
};
constexpr int kHitColumns = 24;

struct HitRow {
    std::array<QString, kHitColumns> cells{};
    int32_t notationColour = kColourDefault;   // sub-item 2
    int32_t orbColour = kColourDefault;        // sub-item 4
    bool orbBold = false;
    bool checked = false;                      // the row's check box (the user's)
    bool operator==(const HitRow&) const = default;
};

// One column of the list: header text, width in twips (0: a hidden sort or data
// column), alignment (0 left, 1 right, 2 centre) and how the list sorts by it (every
// column as text without case: the sort columns hold zero-padded digit keys).
struct HitColumnSpec {
    QString header;
    int widthTwips = 0;
    int align = 0;
    engine::SortKind sortKind = engine::SortKind::TextNoCase;
};
const std::array<HitColumnSpec, kHitColumns>& HitListColumns();

// The window's boxes, buttons and glyphs the hit list reads, copied before a request.
struct HitOptions {
    // --- boxes beside the list
    bool chkOrb2230 = false;          // 22.5-degree module
    bool CheckOrb60 = false;          // orbs above 3630 become 3690
    bool CheckAspectSoft = false;     // zodiacal aspects
    bool CheckAspectAngle = false;    // the angle instead of the position
    bool Check2Direction = false;     // second directed ring
    std::array<bool, 4> CheckCondition{};
    // --- wheel boxes
    bool CheckMirror = false;
    std::array<bool, 2> CheckBirthMirror{};
    bool checkBirthPoint = false;
    bool chkTransNeptune = false;
    bool CheckTransit = true;
    // Toolbar2 buttons 1 radix, 2 directed, 3 transit (index 0 unused).
    std::array<bool, 4> Toolbar2{false, true, false, false};
    bool SpecialPointLayerOn = false;
    bool ChartUpdateGuard = false;    // a chart update is under way: requests are dropped
    // --- settings
    int OrbMidPoint = 1;
    int DefaultChkV1V2 = 1;
    int DefaultChkAngle15 = 0;
    // --- glyphs shown (index = factor or slot)
    std::array<bool, 23> imgStarR{}, imgStarT{}, imgStarV{};
    std::array<bool, 23> imgStarRM{}, imgStarTM{}, imgStarVM{};
    bool imgStarV2_0 = false;         // the second-directed label imgStarV2(0)
    std::array<bool, 21> imgStarO{};
    bool imgStarManual = false;
    std::array<bool, 9> lblStarSpacial{};
    std::array<bool, 7> imgStarUraT{};
    // --- date pickers (day serials) of the natal and transit charts
    std::array<int32_t, 2> DTPicker{};
    // --- texts the labels read
    QString txtFormula;
    QString lblManualToolTip;
    QString ManualPointLabel;
    std::array<QString, 2> lblUraMToolTip{}, lblUraTMToolTip{}, lblUraVMToolTip{};
    std::array<QString, 9> FreestyleTexts{};
    std::array<QString, 13> SentMomentTips{};
};

// The stored request and the header boxes, kept between requests.
struct HitListState {
    // Slots 0 mode, 1..3 factors A, B, C, 5 ring of the point (4 unused).
    std::array<int16_t, 6> HitListRequest{};
    Angle HitListPoint = 0;
    std::array<int16_t, 3> SelectedFactors{};
    int PictureListSortKey = 9;
    bool RelationListShown = false;
    int HitRingCombination = 0;
    // zavIzidado(0..13).
    std::array<QString, 14> zavIzidado{};
    // Written by the own-ring midpoint builder after its scan: Toolbar14 button 2.
    bool Toolbar14Button2 = false;
};

struct HitListResult {
    bool ran = false;          // false: dropped during a chart update (nothing changed)
    bool listed = false;       // false: the ring buttons ended the request (list emptied)
    std::vector<HitRow> rows;  // sorted by PictureListSortKey
};

// ShowPointHits: stores the request, writes the header boxes and lists the rows.
HitListResult ShowPointHits(engine::ChartState& chart, const formula::FormulaState& points,
                            const HitOptions& options, HitListState& state, const formula::HitRequest& request);

// Rows in the text order of one sub-item (ascending, stable); an index outside the
// columns leaves the order.
void SortHitRows(std::vector<HitRow>& rows, int sortKey);
// The sort sub-item a header box chooses, or -1 for a box that chooses none.
int HeaderBoxSortKey(int box);

// ---------------------------------------------------------------- builders
// The state one request shares between its builders.
struct HitBuildContext {
    engine::ChartState& chart;
    const formula::FormulaState& points;
    const HitOptions& options;
    const HitListState& header;          // zavIzidado(0) and (10), the stored request
    std::vector<HitRow>& rows;
    // The pairs listed so far in this request (PairKey): a pair in either order with
    // the same class orb is listed once.
    std::unordered_set<uint64_t> ListedPairKeys;
    int HitRowNumber = 0;
    bool Toolbar14Button2 = false;
};

// The factors and midpoints of listedRing at the point; may lower lastFactor to 5.
void ListMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, Angle point, int pointRing,
                          int listedRing, int& lastFactor);
// Directed factor i with radix factor j (Av/Br) at the point.
void ListRadixDirectedMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, Angle point, int ringX,
                                       int ringY, int lastFactor);
void ListZodiacalAspectsAtPoint(HitBuildContext& ctx, Angle point, int listedRing, int lastFactor);
void ListReflectedZodiacalAspectsAtPoint(HitBuildContext& ctx, Angle point, int listedRing, int lastFactor);
void ListFifteenDegreeAspectsAtPoint(HitBuildContext& ctx, Angle point, int listedRing, int lastFactor);
void ListReflectedPointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point, int pointRing,
                                int listedRing, int lastFactor);
void ListReflectedMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point, int pointRing,
                                   int listedRing, int lastFactor);
void ListReflectedDirectMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point,
                                         int pointRing, int listedRing, int lastFactor);
void ListDirectReflectedMidpointsAtPoint(HitBuildContext& ctx, int mode, int a, int b, Angle point,
                                         int pointRing, int listedRing, int lastFactor);
void ListUserPointsAtPoint(HitBuildContext& ctx, Angle point, int starType, bool showUserFormulas);
void ListLocalAxisMidpointsAtPoint(HitBuildContext& ctx, Angle point, int starType);
void ListProgressedPointsAtPoint(HitBuildContext& ctx, Angle point, int starType);
void ListSpecialSetPointsAtPoint(HitBuildContext& ctx, Angle point, int starType);

// ---------------------------------------------------------------- shared rules
// The key of factor i of ring r1 with factor j of ring r2 at a class orb.
uint64_t PairKey(int i, int r1, Angle orb, int j, int r2);
// The aspect class 0..9 of two longitudes in module m (162000 or 81000).
int HitAspectClass(Angle x, Angle point, Angle module);
// The signed aspect angle in degrees, in (-180, 180], in steps of 22.5.
double SignedAspectAngle(Angle x, Angle point);
// Format(|a|, "000.0") & "1" for a negative angle, & "0" otherwise.
QString AngleKey(double angle);
// The label of a ring by DirectionMode: forPoint true for the point's label, false
// for the own-ring midpoint builder, which also labels ring 2 under the methods
// 10..12. "" where the ring has no label (and then nothing of it is listed).
QString HitRingLabel(const engine::ChartState& chart, int ring, bool forPoint);

// Texts of the program's numeric patterns.
QString FormatDigits(int64_t value, int digits);      // "000000#" with digits 7
QString FormatThreeTwo(const QString& number);         // Format(text, "000.00")

}  // namespace search
