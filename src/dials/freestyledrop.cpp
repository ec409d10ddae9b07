// What reaches a free-style point from outside its box: a drop on its glyph, a named
// formula set, and the formula box that turns the pointer.
#include "dials/pointer.h"
#include "dials/points.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/boxgestures.h"
#include "formula/formulastate.h"
#include "shell/windownames.h"
#include "store/formulamanual.h"

namespace dials {

namespace {

namespace win = shell::windows;

constexpr int kGroup = 9;

struct Drop {
    HarmonicDialState& s;
    const DialSource& src;
    DialActions& act;
    int i;                               // the glyph dropped on
    const shell::ControlPayload& from;   // the sender
    int base() const { return i >= kGroup ? kGroup : 0; }
    bool fromThisDial() const {
        return from.window == win::frmDialHarmonic && from.instance == s.InstanceDigit.toInt();
    }
    // D: the target point's value.
    QString degrees() const { return engine::FormatDegMin(s.FreestyleValues[size_t(i)]); }
    void enter(int box, const QString& text) const {
        s.txtFreeStyle[size_t(box)] = text;
        FreestyleEnter(s, src, act, box);
    }
    // A left-button drag builds the midpoint of the point and the other, any other
    // button the other reflected about the point.
    QString combine(const QString& other) const {
        const QString d = degrees();
        return s.DragButton == 1 ? QStringLiteral("[%1]/[%2]").arg(d, other)
                                 : QStringLiteral("[%1]+[%1]-[%2]").arg(d, other);
    }
};

QString CodeOf(int factor) {
    if (factor < 0 || factor >= kDialFactors) return {};
    return engine::FactorCode(engine::Names(), factor);
}

// --- the sources, in the order they are tested

bool OptionSetName(const Drop& d) {
    return d.from.Is(win::frmOption, "lblFormula") && d.from.kind == shell::DragKind::FormulaSet;
}
void LoadOptionSet(const Drop& d) { LoadManualFormulaByName(d.s, d.src, d.from.text, d.base()); }

bool MainFormulaSet(const Drop& d) {
    return d.from.Is(win::divAdudozu, "lvwFormulaCat") && d.from.kind == shell::DragKind::FormulaSet;
}

// The manual markers are this dial's own.
bool ManualMarker(const Drop& d) {
    return d.from.control == QLatin1String("imgStarManual") && d.fromThisDial() && d.from.index >= 0 &&
           d.from.index <= 2;
}
void EnterManualText(const Drop& d) { d.enter(d.i, d.s.ManualMarkerTexts[size_t(d.from.index)]); }

bool AtlasPlace(const Drop& d) {
    return d.from.Is(win::frmAtlas, "lblPlace") && d.from.kind == shell::DragKind::PlaceText;
}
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
const GlyphRing* GlyphRingOf(const Drop& d) {
    for (const GlyphRing& g : kGlyphRings)
        if (d.from.control == QLatin1String(g.control)) return &g;
    return nullptr;
}
bool FactorGlyph(const Drop& d) { return GlyphRingOf(d) != nullptr && !CodeOf(d.from.index).isEmpty(); }
void EnterGlyphCombination(const Drop& d) {
    const GlyphRing& g = *GlyphRingOf(d);
    d.enter(g.box, d.combine(CodeOf(d.from.index) + QLatin1String(g.letter)));
}

bool IsFreestyleGlyph(const Drop& d) { return d.from.control == QLatin1String("imgStarFreestyle"); }
// Another window's free-style point: its text is taken over.
bool ForeignFreestyle(const Drop& d) {
    if (!IsFreestyleGlyph(d) || d.from.kind != shell::DragKind::FormulaText) return false;
    return d.from.window == win::divAdudozu || d.from.window == win::frmDoubleDial ||
           (d.from.window == win::frmDialHarmonic && !d.fromThisDial());
}
// A point of this dial dropped on another: their combination into box 17. The
// dragged point's value is its text's, or its own value when the text cannot be
// evaluated here (a bracket or place text).
bool OwnFreestyle(const Drop& d) { return IsFreestyleGlyph(d) && d.fromThisDial(); }
void EnterPointCombination(const Drop& d) {
    const int j = d.from.index;
    if (j == d.i || j < 0 || j >= kFreestyleSlots) return;
    Angle e = EvalPointTextQuiet(d.s, d.src, d.from.text);
    if (e == formula::kNoValue) e = d.s.FreestyleValues[size_t(j)];
    d.enter(17, d.combine(engine::FormatDegMin(e)));
}

// A picture marker A/B or A+B-C, its members from the payload.
struct MarkerRing {
    const char* control;
    const char* letter;
};
constexpr MarkerRing kMarkerRings[] = {{"imgStarUraT", "t"}, {"imgStarUra", "r"}, {"imgStarUraV", "v"}};
const MarkerRing* MarkerRingOf(const Drop& d) {
    for (const MarkerRing& m : kMarkerRings)
        if (d.from.control == QLatin1String(m.control)) return &m;
    return nullptr;
}
bool PictureMarker(const Drop& d) { return MarkerRingOf(d) != nullptr && d.from.kind == shell::DragKind::Factors; }
void EnterMarkerFormula(const Drop& d) {
    const int k = d.from.index;
    if (k != 0 && k != 1) return;
    const int members = k == 0 ? 2 : 3;
    if (d.from.cells.size() < members) return;
    QStringList codes;
    for (int m = 0; m < members; ++m) {
        bool ok = false;
        const QString code = CodeOf(d.from.cells[m].toInt(&ok));
        if (!ok || code.isEmpty()) return;
        codes << code + QLatin1String(MarkerRingOf(d)->letter);
    }
    d.enter(d.i, k == 0 ? codes[0] + u'/' + codes[1] : codes[0] + u'+' + codes[1] + u'-' + codes[2]);
}

struct DropRow {
    bool (*fits)(const Drop&);
    void (*run)(const Drop&);
    bool ownColour;   // the target glyph gets its own colour back first
};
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
    for (int k = 0; k < store::kFormulaSetSize; ++k) {
        const int i = base + k;
        const QString& formula = set->F[size_t(k)];
        s.txtFreeStyle[size_t(i)] = formula;   // an empty slot ("XXX") empties the box only
        if (formula.isEmpty()) continue;
        DialLabel& glyph = s.imgStarFreestyle[size_t(i)];
        glyph.colour = s.FreestyleColours[base != 0 ? 2 : 0];
        glyph.visible = true;
        LoadFreestyleMarker(s, src, i);
    }
    return true;
}

void FreestyleDrop(HarmonicDialState& s, const DialSource& src, DialActions& act, int i,
                   const shell::ControlPayload& source) {
    if (i < 0 || i >= kFreestyleSlots) return;
    const Drop drop{s, src, act, i, source};
    for (const DropRow& row : kDropRows) {
        if (!row.fits(drop)) continue;
        if (row.ownColour) s.imgStarFreestyle[size_t(i)].colour = s.FreestyleColours[i < kGroup ? 0 : 2];
        row.run(drop);
        return;
    }
}

QString CycleFormulaOperators(const QString& text) { return formula::OperatorCycle(text).text; }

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
