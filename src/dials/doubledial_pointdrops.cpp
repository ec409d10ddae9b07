// What reaches a double dial's free-style point from outside its box: a drop on its
// glyph (a table of sources in the order they are tested) and a named formula set.
#include "dials/doubledial_points.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulastate.h"
#include "shell/windownames.h"
#include "store/formulamanual.h"

namespace dials::doubledial {

namespace {

namespace win = shell::windows;

constexpr int kGroup = 9;
constexpr int kGlyphBox = 16;   // a chart glyph's combination
constexpr int kPointBox = 17;   // two points of this dial combined

struct Drop {
    DoubleDialRecord& d;
    const PointEval& eval;
    int i;                               // the glyph dropped on
    const shell::ControlPayload& from;   // the sender
    int button;                          // the button the drag started with
    PointDropOutcome& out;

    int base() const { return i >= kGroup ? kGroup : 0; }
    bool fromThisDial() const { return from.window == win::frmDoubleDial && from.instance == d.InstanceDigit.toInt(); }
    QString degrees() const { return engine::FormatDegMin(d.FreestyleValues[size_t(i)]); }
    void enter(int box, const QString& text) const {
        d.txtFreeStyle[size_t(box)] = text;
        out.pick = FreestyleEnter(d, eval, box);
    }
    // A left-button drag builds the midpoint of the point and the other, any other
    // button the other reflected about the point.
    QString combine(const QString& other) const {
        const QString v = degrees();
        return button == 1 ? QStringLiteral("[%1]/[%2]").arg(v, other) : QStringLiteral("[%1]+[%1]-[%2]").arg(v, other);
    }
};

QString CodeOf(int factor) {
    if (factor < 0 || factor >= kFactors) return {};
    return engine::FactorCode(engine::Names(), factor);
}
QString LetterOf(int chart) { return engine::RingLetter(engine::Names(), chart); }
int Outer(const DoubleDialRecord& d) { return d.OuterChart == 1 ? 1 : 0; }

// --- the sources, in the order they are tested

bool OptionSetName(const Drop& x) {
    return x.from.Is(win::frmOption, "lblFormula") && x.from.kind == shell::DragKind::FormulaSet;
}
bool MainFormulaSet(const Drop& x) {
    return x.from.Is(win::divAdudozu, "lvwFormulaCat") && x.from.kind == shell::DragKind::FormulaSet;
}
void LoadNamedSet(const Drop& x) { LoadManualFormulaByName(x.d, x.eval, x.from.text, x.base()); }

bool AtlasPlace(const Drop& x) { return x.from.Is(win::frmAtlas, "lblPlace") && x.from.kind == shell::DragKind::PlaceText; }
void EnterPayloadText(const Drop& x) { x.enter(x.i, x.from.text); }

// A manual marker of this dial gives its degree (not its text).
bool ManualMarker(const Drop& x) {
    return x.from.control == QLatin1String("imgStarManual") && x.fromThisDial() && x.from.index >= 0 &&
           x.from.index < kManualMarkers;
}
void EnterManualDegree(const Drop& x) {
    x.enter(x.i, engine::FormatDegMin(x.d.ManualMarkerPositions[size_t(x.from.index)]));
}

// The arc glyph sets the manual arc to the point.
bool ArcGlyph(const Drop& x) { return x.from.control == QLatin1String("imgStarV4") && x.from.index == 0; }
void SetArcText(const Drop& x) { x.out.solarArcText = x.degrees(); }

// A glyph of the outer chart's ring: the combination goes to box 16.
bool OuterGlyph(const Drop& x) { return x.from.control == QLatin1String("imgStarT") && !CodeOf(x.from.index).isEmpty(); }
void EnterGlyphCombination(const Drop& x) {
    x.enter(kGlyphBox, x.combine(CodeOf(x.from.index) + LetterOf(Outer(x.d))));
}

bool UserPoint(const Drop& x) {
    return x.from.control == QLatin1String("imgStarO") && x.from.index >= 0 && x.from.index < kUserPoints;
}
void EnterUserFormula(const Drop& x) { x.enter(x.i, x.d.UserPointFormulas[size_t(x.from.index)]); }

bool IsFreestyleGlyph(const Drop& x) { return x.from.control == QLatin1String("imgStarFreestyle"); }
// Another window's free-style point: its text is taken over.
bool ForeignFreestyle(const Drop& x) {
    if (!IsFreestyleGlyph(x) || x.from.kind != shell::DragKind::FormulaText) return false;
    return x.from.window == win::divAdudozu || x.from.window == win::frmDialHarmonic ||
           (x.from.window == win::frmDoubleDial && !x.fromThisDial());
}
// A point of this dial dropped on another: their combination into box 17, the
// dragged point's value from its text.
bool OwnFreestyle(const Drop& x) { return IsFreestyleGlyph(x) && x.fromThisDial(); }
void EnterPointCombination(const Drop& x) {
    const int j = x.from.index;
    if (j == x.i || j < 0 || j >= kFreestylePoints) return;
    Angle e = x.eval.formula ? x.eval.formula(x.from.text) : formula::kNoValue;
    // Decided: a dragged text this evaluator cannot read (a bracket or a place)
    // combines with the point's own value rather than with -999.
    if (e == formula::kNoValue) e = x.d.FreestyleValues[size_t(j)];
    x.enter(kPointBox, x.combine(engine::FormatDegMin(e)));
}

// A picture marker A/B (index 0) or A+B-C (index 1), its members from the payload;
// the next Enter places the point on the marker's ring.
struct MarkerRing {
    const char* control;
    int pendingRing;
    int chart;   // the members' ring letter: 0 the outer chart, 1 the other, 2 "v"
};
constexpr MarkerRing kMarkerRings[] = {{"imgStarUraT", 1, 0}, {"imgStarUra", 0, 1}, {"imgStarUraV", 2, 2}};
const MarkerRing* MarkerRingOf(const Drop& x) {
    for (const MarkerRing& m : kMarkerRings)
        if (x.from.control == QLatin1String(m.control)) return &m;
    return nullptr;
}
bool PictureMarker(const Drop& x) { return MarkerRingOf(x) != nullptr; }
void EnterMarkerFormula(const Drop& x) {
    const MarkerRing& m = *MarkerRingOf(x);
    x.d.PendingFreestyleRing = m.pendingRing;
    x.d.PendingFreestyleRingSet = true;
    const int k = x.from.index;
    if (k != 0 && k != 1) return;   // the pending ring stays set
    const QString s = m.chart == 2 ? QStringLiteral("v") : LetterOf(m.chart == 0 ? Outer(x.d) : 1 - Outer(x.d));
    const int members = k == 0 ? 2 : 3;
    if (x.from.cells.size() < members) return;
    QStringList terms;
    for (int n = 0; n < members; ++n) {
        bool ok = false;
        const QString code = CodeOf(x.from.cells[n].toInt(&ok));
        if (!ok || code.isEmpty()) return;
        terms << code + s;
    }
    x.enter(x.i, k == 0 ? terms[0] + u'/' + terms[1] : terms[0] + u'+' + terms[1] + u'-' + terms[2]);
}

struct DropRow {
    bool (*fits)(const Drop&);
    void (*run)(const Drop&);
    bool ownColour;   // the target glyph gets its own colour back first
};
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
    const Drop drop{d, eval, i, source, dragButton, out};
    for (const DropRow& row : kDropRows) {
        if (!row.fits(drop)) continue;
        if (row.ownColour)
            d.imgStarFreestyle[size_t(i)].colour = wheel::FromColourNumber(i < kGroup ? kFreestyleRed : kFreestyleBlue);
        row.run(drop);
        break;
    }
    return out;
}

void LoadFormulaSet(DoubleDialRecord& d, const PointEval& eval, const std::array<QString, 9>& formulas, int base) {
    if (base != 0 && base != kGroup) return;
    for (int k = 0; k < kGroup; ++k) {
        const int i = base + k;
        d.txtFreeStyle[size_t(i)] = formulas[size_t(k)];   // an empty slot ("XXX") empties the box only
        if (formulas[size_t(k)].isEmpty()) continue;
        DialLabel& glyph = d.imgStarFreestyle[size_t(i)];
        glyph.colour = wheel::FromColourNumber(base != 0 ? kFreestyleBlue : kFreestyleRed);
        glyph.visible = true;
        LoadFreestyleMarker(d, eval, i);
    }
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
