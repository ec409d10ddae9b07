// What reaches a double dial's free-style point from outside its box: a drop on its
// glyph (a table of sources in the order they are tested) and a named formula set.
#include "dials/doubledial_points.h"
#include "dials/pointlayer.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulastate.h"
#include "shell/windownames.h"
#include "store/formulamanual.h"

namespace dials::doubledial {

namespace {

namespace win = shell::windows;

using pointlayer::kGroup;
constexpr int kGlyphBox = 16;   // a chart glyph's combination
constexpr int kPointBox = 17;   // two points of this dial combined

struct Drop : pointlayer::FreestyleDropAt<DoubleDialRecord> {
    const PointEval& eval;
    PointDropOutcome& out;
    void enter(int box, const QString& text) const {
        rec.txtFreeStyle[size_t(box)] = text;
        out.pick = FreestyleEnter(rec, eval, box);
    }
};

QString LetterOf(int chart) { return engine::RingLetter(engine::Names(), chart); }
int Outer(const DoubleDialRecord& d) { return d.OuterChart == 1 ? 1 : 0; }

// --- the sources, in the order they are tested

bool OptionSetName(const Drop& x) { return x.isFormulaSetName(); }
bool MainFormulaSet(const Drop& x) { return x.isMainFormulaSet(); }
void LoadNamedSet(const Drop& x) { LoadManualFormulaByName(x.rec, x.eval, x.from.text, x.base()); }

bool AtlasPlace(const Drop& x) { return x.isAtlasPlace(); }
void EnterPayloadText(const Drop& x) { x.enter(x.i, x.from.text); }

// A manual marker of this dial gives its degree (not its text).
bool ManualMarker(const Drop& x) { return x.isManualMarker(); }
void EnterManualDegree(const Drop& x) {
    x.enter(x.i, engine::FormatDegMin(x.rec.ManualMarkerPositions[size_t(x.from.index)]));
}

// The arc glyph sets the manual arc to the point.
bool ArcGlyph(const Drop& x) { return x.from.control == QLatin1String("imgStarV4") && x.from.index == 0; }
void SetArcText(const Drop& x) { x.out.solarArcText = x.degrees(); }

// A glyph of the outer chart's ring: the combination goes to box 16.
bool OuterGlyph(const Drop& x) {
    return x.from.control == QLatin1String("imgStarT") && !pointlayer::FactorCodeOf(x.from.index).isEmpty();
}
void EnterGlyphCombination(const Drop& x) {
    x.enter(kGlyphBox, x.combine(pointlayer::FactorCodeOf(x.from.index) + LetterOf(Outer(x.rec))));
}

bool UserPoint(const Drop& x) {
    return x.from.control == QLatin1String("imgStarO") && x.from.index >= 0 && x.from.index < kUserPoints;
}
void EnterUserFormula(const Drop& x) { x.enter(x.i, x.rec.UserPointFormulas[size_t(x.from.index)]); }

// Another window's free-style point: its text is taken over.
bool ForeignFreestyle(const Drop& x) { return x.isForeignFreestyle(); }
// A point of this dial dropped on another: their combination into box 17, the
// dragged point's value from its text.
bool OwnFreestyle(const Drop& x) { return x.isOwnFreestyle(); }
void EnterPointCombination(const Drop& x) {
    // Decided: a dragged text this evaluator cannot read (a bracket or a place)
    // combines with the point's own value rather than with -999.
    const std::optional<QString> text = x.pointCombination(
        [&](const QString& t) { return x.eval.formula ? x.eval.formula(t) : formula::kNoValue; });
    if (text) x.enter(kPointBox, *text);
}

// A picture marker A/B (index 0) or A+B-C (index 1), its members from the payload;
// the next Enter places the point on the marker's ring.
struct MarkerRing {
    const char* control;
    int pendingRing;
    int chart;   // the members' ring letter: 0 the outer chart, 1 the other, 2 "v"
};
constexpr MarkerRing kMarkerRings[] = {{"imgStarUraT", 1, 0}, {"imgStarUra", 0, 1}, {"imgStarUraV", 2, 2}};
const MarkerRing* MarkerRingOf(const Drop& x) { return pointlayer::RowOfControl(kMarkerRings, x.from); }
bool PictureMarker(const Drop& x) { return MarkerRingOf(x) != nullptr; }
void EnterMarkerFormula(const Drop& x) {
    const MarkerRing& m = *MarkerRingOf(x);
    // The pending ring stays set even when the payload builds no formula.
    x.rec.PendingFreestyleRing = m.pendingRing;
    x.rec.PendingFreestyleRingSet = true;
    const QString letter =
        m.chart == 2 ? QStringLiteral("v") : LetterOf(m.chart == 0 ? Outer(x.rec) : 1 - Outer(x.rec));
    const std::optional<QString> text = x.markerFormula(letter);
    if (text) x.enter(x.i, *text);
}

using DropRow = pointlayer::DropRow<Drop>;
constexpr DropRow kDropRows[] = {
    {OptionSetName, LoadNamedSet, false},
    {MainFormulaSet, LoadNamedSet, false},
    {AtlasPlace, EnterPayloadText, true},
    {ManualMarker, EnterManualDegree, true},
    {ArcGlyph, SetArcText, true},
    {OuterGlyph, EnterGlyphCombination, true},
    {UserPoint, EnterUserFormula, true},
    {ForeignFreestyle, EnterPayloadText, true},
    {OwnFreestyle, EnterPointCombination, true},
    {PictureMarker, EnterMarkerFormula, true},
};

}  // namespace

PointDropOutcome DropOnFreestyle(DoubleDialRecord& d, const PointEval& eval, int i,
                                 const shell::ControlPayload& source, int dragButton) {
    PointDropOutcome out;
    if (i < 0 || i >= kFreestylePoints) return out;
    const Drop drop{{d, i, source, win::frmDoubleDial, dragButton}, eval, out};
    const DropRow* row = pointlayer::FirstFittingRow(kDropRows, drop);
    if (!row) return out;
    if (row->ownColour)
        d.imgStarFreestyle[size_t(i)].colour = wheel::FromColourNumber(i < kGroup ? kFreestyleRed : kFreestyleBlue);
    row->run(drop);
    return out;
}

void LoadFormulaSet(DoubleDialRecord& d, const PointEval& eval, const std::array<QString, 9>& formulas, int base) {
    if (base != 0 && base != kGroup) return;
    pointlayer::LoadFormulaTexts(d, formulas, base, wheel::FromColourNumber(base != 0 ? kFreestyleBlue : kFreestyleRed),
                                 [&](int i) { LoadFreestyleMarker(d, eval, i); });
}

bool LoadManualFormulaByName(DoubleDialRecord& d, const PointEval& eval, const QString& name, int base) {
    if (base != 0 && base != kGroup) return false;
    const std::optional<store::FormulaSetRecord> set = store::ReadFormulaSetByName(name);
    if (!set) return false;
    std::array<QString, 9> formulas{};
    for (int k = 0; k < kGroup && k < store::kFormulaSetSize; ++k) formulas[size_t(k)] = set->F[size_t(k)];
    LoadFormulaSet(d, eval, formulas, base);
    return true;
}

}  // namespace dials::doubledial
