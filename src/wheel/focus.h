#pragma once
// The focused glyph of the main wheel as plain data and rules: how a focus turns
// the wheel, the houses laid out from a focused factor, the texts a focus writes
// into the result box, which handler a re-focus runs, and where the selection mark
// stands. The window side (wheel/ui/focus.h) runs these on its controls.
//
// The houses laid out from a focused factor are kept in FocusState::FactorHouseStarts,
// a table of their own: the house cusps and starts of ChartState (read by the
// distribution panel and HouseOfPlanet) always hold the house system's houses.
#include "engine/chartstate.h"
#include "formula/hittexts.h"
#include "wheel/glyphplace.h"
#include "wheel/wheelstate.h"

#include <QString>
#include <array>
#include <functional>

namespace engine {
struct NameTables;
}

namespace wheel {

using engine::Angle;

struct FocusState {
    // The factor whose houses were laid out last (0 the houses from Aries, 22 those
    // from Libra); the drops that name "the house of X" read it.
    int HouseFrameFactor = 0;
    // Houses 1..12 of the focused factor by ring 0..2 (index 0 unused, 13 = 1).
    std::array<std::array<Angle, 14>, 3> FactorHouseStarts{};
    std::array<bool, 3> FactorHousesLaid{};
    // Next free aspect line of the glyph aspects (0..17).
    int AspectLineCursor = 0;
};

// --- the rotation rule of a focus ---------------------------------------------

// What a focus on glyph `index` of a factor set (SetR, SetT, SetV, SetV2, SetRM,
// SetTM, SetVM) does to the wheel: the face angle in degrees, the frame kind to
// record (keepFrame: leave FocusFrameKind as it is), and for the radix and transit
// Aries point the cardinal label to click afterwards (axisLabel 0..3, else -1).
struct FocusTurn {
    double angle = 0;
    int frameKind = 0;
    bool keepFrame = false;
    int axisLabel = -1;
};
// pos is the focused point's position in degrees (0..360).
FocusTurn FocusTurnFor(const engine::ChartState& chart, const WheelState& w, int set, int index, double pos);
// The position (arc-seconds) a factor set's glyph stands for: ChartPositions of the
// set's ring, MirrorPositions for the reflected sets; 0 for anything else.
Angle FactorSetPosition(const engine::ChartState& chart, int set, int index);
// The chart ring of a factor set (R 0, T 1, V 2, V2 3, RM 0, TM 1, VM 2), -1 otherwise.
int FactorSetRing(int set);

// --- houses of a focused factor -----------------------------------------------

// Where house 1 of a focused factor starts (arc-seconds): factor 0 at 0 degrees
// Aries's house 12 start (1188000), 22 at 540000; otherwise the position moved so
// that the factor stands on the cusp of house 1, 4 or 10 by its kind.
Angle FactorHouseStart(const engine::ChartState& chart, int ring, int factor);
// Lays the houses of `factor` of ring 0..2 into focus.FactorHouseStarts; the
// chart's own houses are left as they are. Other rings or factors change nothing.
void LayFactorHouses(FocusState& focus, const engine::ChartState& chart, int ring, int factor);
// The house starts the factor texts count in for ring 0..2: the factor houses laid
// for that ring, else the chart's own (no houses at all for another ring).
const std::array<Angle, 14>& CountedHouseStarts(const FocusState& focus, const engine::ChartState& chart, int ring);
// The house (1..12) of the table's ring in which factor of `ring` stands, counted
// as HouseOfPlanet counts it (12 for an index outside the tables). Falls back to the
// chart's house starts when no factor houses were laid for that ring.
int FactorHouseOf(const FocusState& focus, const engine::ChartState& chart, int factor, int ring, int houseRing);

// --- texts --------------------------------------------------------------------

// The reference lookups the texts read (codes as store/lookups.h); tests pass their
// own, the window passes the store's.
struct MeaningLookups {
    std::function<QString(int mode, int c1, int c2, int c3)> FormulaMeaning;
    std::function<QString(Angle longitude)> SabianSymbol;
    std::function<QString(int c1, int c2, int c3)> FormulaTriple;
    std::function<QString(int c1, int c2)> FormulaPair;
    // The special formula of the pairs {a, b} and {c, d} (database codes).
    std::function<QString(int a, int b, int c, int d)> SpecialMeaning;
};
MeaningLookups StoreLookups();

// The result box text of a focused factor (ShowPlanetMeaning): name, meaning,
// general meaning and, for factors above 0, the Sabian symbol of the position.
QString PlanetMeaningText(const MeaningLookups& look, int factor, Angle position);
// The result box text of a reflected factor's click.
QString ReflectedMeaningText(const MeaningLookups& look, int factor);
// "<factor> in <house> of <frame factor>" with its meaning: the text of a factor
// glyph dropped on the result box or the house text. frame 22 reads the Libra
// houses, 0 the Aries houses. Empty for a factor or house outside the tables.
QString FactorInHouseText(const MeaningLookups& look, int factor, int house, int frameFactor);
// "<factor> สถิตย์ <sign>" with the pair meaning, for a drop on the sign label.
QString FactorInSignText(const MeaningLookups& look, int factor, Angle position);
// The three formula-star texts (stars 3, 4, 5) of a focused factor of ring 0..2;
// empty for factor 0 of rings 0 and 1 and for anything outside the tables.
std::array<QString, 3> FocusFormulaStars(int ring, int factor);

// --- the memo text of a user point or the manual point -----------------------

struct PointMemoInputs {
    QString formula;          // the point's formula F
    bool bracketPoint = false;   // a user point whose text is a bracket formula ("[...]")
    bool transitOff = false;  // CheckTransit unchecked
    bool sameMoment = false;  // radix and transit at one moment
    int use2230 = 0;          // chkOrb2230
};
// The formulas that hit the point: with the transit ring off or at one moment the
// radix form of F with its personal hits; otherwise (solar-arc directions only) the
// radix, transit and directed forms, the pairs of them in hard aspect ("F0 = F1")
// and each form's personal hits. eval and evalBracket give a formula's value, or
// formula::kNoValue when it cannot be read (that form is then left out). Empty
// when F's first term has no ring letter r, t or v.
QString PointMemoText(const engine::ChartState& chart, const formula::HitOptions& options, const PointMemoInputs& in,
                      const std::function<Angle(const QString&)>& eval,
                      const std::function<Angle(const QString&)>& evalBracket);

// --- re-focus -----------------------------------------------------------------

// What ActivateGlyph runs for a glyph set code: the set's double-click, for code 9
// the click and then the double-click, for a code outside 0..19 the click of the
// cardinal label of HouseWorld.
enum class Refocus { DblClick, ClickThenDblClick, AxisLabel };
Refocus RefocusFor(int code);
// Whether the selection mark is drawn around glyph `index` of set `code` (codes 0,
// 1, 2, 7, 8, 9; a shown glyph; not the Aries point of the radix and transit rings),
// and its centre in picture units.
bool SelectionMark(const engine::ChartView& view, const WheelState& w, int index, int code, Pt* centre);
// Draws the selection mark onto the picture (two circles) when SelectionMark says so.
void DrawSelectionMark(WheelContext c, int index, int code);

// The aspect line that the next glyph aspect takes: 0..17 in turn. Lines 18 (the
// arc line of a relation row), 19 (the hit annotation) and 20 (the ring link) are
// reserved and never handed out.
int TakeAspectLine(FocusState& focus);

}  // namespace wheel
