// What reaches a free-style point from outside its box: a drop on its glyph, a named
// formula set, and the formula box that turns the pointer.
#include "dials/pointer.h"
#include "dials/pointlayer.h"
#include "dials/points.h"
#include "engine/texts.h"
#include "formula/boxgestures.h"
#include "formula/formulastate.h"
#include "shell/windownames.h"
#include "store/formulamanual.h"

namespace dials {

namespace {

namespace win = shell::windows;

using pointlayer::kGroup;

struct Drop : pointlayer::FreestyleDropAt<HarmonicDialState> {
    const DialSource& src;
    DialActions& act;
    void enter(int box, const QString& text) const {
        rec.txtFreeStyle[size_t(box)] = text;
        FreestyleEnter(rec, src, act, box);
    }
};

// --- the sources, in the order they are tested

bool OptionSetName(const Drop& d) { return d.isFormulaSetName(); }
void LoadOptionSet(const Drop& d) { LoadManualFormulaByName(d.rec, d.src, d.from.text, d.base()); }

bool MainFormulaSet(const Drop& d) { return d.isMainFormulaSet(); }

// The manual markers are this dial's own.
bool ManualMarker(const Drop& d) { return d.isManualMarker(); }
void EnterManualText(const Drop& d) { d.enter(d.i, d.rec.ManualMarkerTexts[size_t(d.from.index)]); }

bool AtlasPlace(const Drop& d) { return d.isAtlasPlace(); }
void EnterPayloadText(const Drop& d) { d.enter(d.i, d.from.text); }

bool UserPoint(const Drop& d) {
    return d.from.control == QLatin1String("imgStarO") && d.from.index >= 0 && d.from.index <= 8 &&
           d.src.formulas != nullptr;
}
void EnterUserFormula(const Drop& d) { d.enter(d.i, d.src.formulas->UserPointFormulas[size_t(d.from.index)]); }

// A factor glyph: the combination goes to the ring's fixed box, not to the target.
struct GlyphRing {
    const char* control;
    const char* letter;
    int box;
};
constexpr GlyphRing kGlyphRings[] = {{"imgStarT", "t", 16}, {"imgStarV", "v", 15}, {"imgStarR", "r", 14}};
const GlyphRing* GlyphRingOf(const Drop& d) { return pointlayer::RowOfControl(kGlyphRings, d.from); }
bool FactorGlyph(const Drop& d) {
    return GlyphRingOf(d) != nullptr && !pointlayer::FactorCodeOf(d.from.index).isEmpty();
}
void EnterGlyphCombination(const Drop& d) {
    const GlyphRing& g = *GlyphRingOf(d);
    d.enter(g.box, d.combine(pointlayer::FactorCodeOf(d.from.index) + QLatin1String(g.letter)));
}

// Another window's free-style point: its text is taken over.
bool ForeignFreestyle(const Drop& d) { return d.isForeignFreestyle(); }
// A point of this dial dropped on another: their combination into box 17. The
// dragged point's value is its text's, or its own value when the text cannot be
// evaluated here (a bracket or place text).
bool OwnFreestyle(const Drop& d) { return d.isOwnFreestyle(); }
void EnterPointCombination(const Drop& d) {
    const std::optional<QString> text =
        d.pointCombination([&](const QString& t) { return EvalPointTextQuiet(d.rec, d.src, t); });
    if (text) d.enter(17, *text);
}

// A picture marker A/B or A+B-C, its members from the payload.
struct MarkerRing {
    const char* control;
    const char* letter;
};
constexpr MarkerRing kMarkerRings[] = {{"imgStarUraT", "t"}, {"imgStarUra", "r"}, {"imgStarUraV", "v"}};
const MarkerRing* MarkerRingOf(const Drop& d) { return pointlayer::RowOfControl(kMarkerRings, d.from); }
bool PictureMarker(const Drop& d) { return MarkerRingOf(d) != nullptr && d.from.kind == shell::DragKind::Factors; }
void EnterMarkerFormula(const Drop& d) {
    const std::optional<QString> text = d.markerFormula(QLatin1String(MarkerRingOf(d)->letter));
    if (text) d.enter(d.i, *text);
}

using DropRow = pointlayer::DropRow<Drop>;
constexpr DropRow kDropRows[] = {
    {OptionSetName, LoadOptionSet, false},
    {MainFormulaSet, LoadOptionSet, true},
    {ManualMarker, EnterManualText, true},
    {AtlasPlace, EnterPayloadText, true},
    {UserPoint, EnterUserFormula, true},
    {FactorGlyph, EnterGlyphCombination, true},
    {ForeignFreestyle, EnterPayloadText, true},
    {OwnFreestyle, EnterPointCombination, true},
    {PictureMarker, EnterMarkerFormula, true},
};

}  // namespace

bool LoadManualFormulaByName(HarmonicDialState& s, const DialSource& src, const QString& name, int base) {
    if (base != 0 && base != kGroup) return false;
    const std::optional<store::FormulaSetRecord> set = store::ReadFormulaSetByName(name);
    if (!set) return false;
    static_assert(store::kFormulaSetSize == kGroup, "a formula set fills one half of the free-style points");
    pointlayer::LoadFormulaTexts(s, set->F, base, s.FreestyleColours[base != 0 ? 2 : 0],
                                 [&](int i) { LoadFreestyleMarker(s, src, i); });
    return true;
}

void FreestyleDrop(HarmonicDialState& s, const DialSource& src, DialActions& act, int i,
                   const shell::ControlPayload& source) {
    if (i < 0 || i >= kFreestyleSlots) return;
    const Drop drop{{s, i, source, win::frmDialHarmonic, s.DragButton}, src, act};
    const DropRow* row = pointlayer::FirstFittingRow(kDropRows, drop);
    if (!row) return;
    if (row->ownColour) s.imgStarFreestyle[size_t(i)].colour = s.FreestyleColours[i < kGroup ? 0 : 2];
    row->run(drop);
}

void EvalFormulaToPointer(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    // A term that cannot be read is reported and moves nothing.
    const std::optional<Angle> value = EvalPointTextLoud(s, src, s.txtFormula);
    if (!value) return;
    s.txtOngsa = engine::FormatDegMin(*value);
    OngsaEnter(s, src, act);
}

void FormulaBoxDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    // The main window's formula box cycles its operators by the same rules.
    const formula::BoxCycle next = formula::OperatorCycle(s.txtFormula);
    if (!next.evaluate) return;
    s.txtFormula = next.text;
    EvalFormulaToPointer(s, src, act);
}

}  // namespace dials
