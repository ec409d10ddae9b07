/*
 * Turns mouse events on the dial's glyphs into changes of the dial record plus a GlyphEffects
 * value saying what is left to do. The kGlyphArrays table decides which rings answer a
 * double-click, press, move or drop. A press stores drag flags and picked factors and fills a
 * payload; the drop finds its action from that payload in kDropRows. RunGlyphEffects afterwards
 * carries the effects out through GlyphSteps in a fixed order. Quick looks at mirrored glyphs are
 * the exception: they redraw at once and leave the kept pointer alone.
 */
#include "dials/doubledial_glyphs.h"

#include "dials/doubledial_refresh.h"
#include "engine/angles.h"
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/windownames.h"

namespace dials::doubledial {

//                                array          ring  dbl    down   move   drop
const std::array<GlyphArray, 11> kGlyphArrays = {{
    {"imgStarR", 0, true, true, true, true},
    {"imgStarT", 1, true, true, true, true},
    {"imgStarV", 2, true, true, true, true},
    {"imgStarV2", 3, true, true, true, true},
    {"imgStarVM", 4, true, false, true, false},
    {"imgStarV1", 5, true, true, true, true},
    {"imgStarT1", 9, true, true, true, true},
    {"imgStarTM", 10, true, false, true, true},
    {"imgStarV3", 11, false, true, false, false},
    {"imgStarV4", 12, true, true, true, true},
    {"imgStar360", 13, true, true, true, true},
}};

namespace {

constexpr int kButtonRight = 2;
constexpr int kShiftKey = 1;
constexpr int kCircleSeconds = 1296000;

// The rings whose glyphs ClearGlyphHighlights clears.
constexpr int kHighlightRings[] = {0, 1, 2, 9, 5, 3, 4, 10};

// The values are the row numbers of RingPositions, GlyphBorder and GlyphBold, so they cannot be
// renumbered on their own. The gap 6 to 8 has no glyph array.
enum Ring : int {
    RingR = 0, RingT = 1, RingV = 2, RingV2 = 3, RingVM = 4, RingV1 = 5,
    RingT1 = 9, RingTM = 10, RingV3 = 11, RingV4 = 12, Ring360 = 13,
};

bool ValidFactorIndex(int i) { return engine::ValidFactor(i); }

// The event is a pointer to one of the table's bool columns, so one lookup serves the four kinds
// of event. A ring without an array answers none of them.
bool Answers(int ring, bool GlyphArray::*event) {
    const GlyphArray* a = GlyphArrayOfRing(ring);
    return a && a->*event;
}

// Takes the first character of the trimmed text: "2" gives 2, "12" gives 1, and an empty or
// non-numeric text gives 0. GlyphMouseDown and FromThisDial both go through here, so a payload's
// number and the later check agree.
int InstanceOf(const DoubleDialRecord& d) {
    bool ok = false;
    const int n = d.InstanceDigit.trimmed().left(1).toInt(&ok);
    return ok ? n : 0;
}

// The window name alone would also match another double dial; the instance number keeps a glyph
// dragged from one dial from acting on the other.
bool FromThisDial(const DoubleDialRecord& d, const shell::ControlPayload& p) {
    return p.window == shell::windows::frmDoubleDial && p.instance == InstanceOf(d);
}

QString Code(int factor) { return engine::FactorCode(engine::Names(), factor); }
// The mask keeps the index at 0 or 1 whatever chart number comes in.
QString Suffix(int chart) { return engine::Names().RingSuffixes[size_t(chart & 1)]; }
int OtherChart(const DoubleDialRecord& d) { return (d.OuterChart + 1) % 2; }

// Does no range check of its own: the handlers test the factor index with ValidFactorIndex before
// they come here.
Angle Position(const DoubleDialRecord& d, int ring, int i) { return d.RingPositions[size_t(ring)][size_t(i)]; }

// A position within the dial span (truncating remainder, as the ring table's).
Angle InSpan(const DoubleDialRecord& d, Angle position) {
    const Angle span = DialSpanSeconds(d);
    // With a span of 162000 seconds, 360000 becomes 36000, while -36000 stays -36000. A span of
    // zero or less hands the position back unchanged, which also avoids a division by zero.
    return span > 0 ? position % span : position;
}

// The pointer onto a true longitude (no house turn on this dial).
void TurnPointer(DoubleDialRecord& d, Angle seconds) {
    // Both fields hold the same angle, in arc-seconds and in degrees. Captions read the first and
    // the manual ring's box 4 text the second, so they have to change together.
    d.PointerSeconds = seconds;
    d.PointerDegrees = seconds / 3600.0;
}

void Highlight(DoubleDialRecord& d, int ring, int i) {
    d.GlyphBorder[size_t(ring)][size_t(i)] = true;
    d.GlyphBold[size_t(ring)][size_t(i)] = true;
}

// The directed rings hand back only while the dial's arc is still the main chart's.
bool ArcMatchesMain(const DoubleDialRecord& d, const engine::ChartState& chart) {
    return d.DialCharts[2][0] == chart.ChartPositions[2][0];
}

// The quick look of a mirrored glyph: face and pointer at its position, nothing kept.
void QuickLook(DoubleDialRecord& d, Angle position, bool temporaryPointer, GlyphEffects& e) {
    // PointerSeconds and PointerDegrees stay untouched, which is what lets a later redraw return
    // to the kept pointer.
    d.TempPointerDegrees = position / 3600.0;
    d.LiveDialAngle = d.TempPointerDegrees;
    // Raised just for the redraw below and lowered right after it, so that later drawing does not
    // take the temporary pointer for the current one.
    d.TempPointerActive = temporaryPointer;
    RedrawDialFast(d);
    d.TempPointerActive = false;
    e.fastRedrawn = true;
}

// The ring code a double-click writes into box 0: what the glyph shows, so that the
// main window replays the same chart's point.
int RingCode(const DoubleDialRecord& d, int ring) {
    switch (ring) {
    // The offset of 10 tells ring 0 from ring 1 in the record: outer chart 0 gives 10 here and 0
    // for ring 1, outer chart 1 gives 11 and 1.
    case RingR: return d.OuterChart + 10;
    case RingT: case Ring360: return d.OuterChart;
    case RingV2: return 3;
    case RingVM: return d.CheckCircle[4] ? 3 : 9;   // chart 0 less the arc, as ring 3 under option 7
    case RingV1: return 2;
    case RingT1: return OtherChart(d);
    case RingTM:
        // Unmirrored, ring 10 shows the other chart's reflected points: the main
        // window's reflected transit (8) or natal (10) glyphs.
        if (d.CheckCircle[6]) return OtherChart(d) == 1 ? 8 : 10;
        return 8;
    default: return -1;
    }
}

// The common double-click: pointer, caption, highlight, redraw, record, hand-back.
GlyphEffects CommonDblClick(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i) {
    // GlyphDblClick deals with rings 2 and 12 itself and turns ring 13 into ring 1, so the switch
    // below needs no case for them. The pointer is turned first because the caption's degree text
    // is taken from it.
    GlyphEffects e;
    TurnPointer(d, Position(d, ring, i));
    const QString dm = engine::FormatDegMin(d.PointerSeconds);
    const QString code = Code(i);
    QString caption;
    // Cleared for rings 3, 4 and 5, whose points are handed back just when ArcMatchesMain agrees.
    // The record and the refresh are asked for in either case.
    bool sendAlways = true;
    int highlightRing = ring, highlightIndex = i;
    switch (ring) {
    case RingR: caption = QLatin1Char('-') + code; break;
    case RingT:
        caption = code;
        // The glyph the latest press recorded, when there is one.
        highlightIndex = d.PickedFactors[0] == std::array<int, 2>{0, 0} ? -1 : d.PickedFactors[0][0];
        d.DragActiveT = false;
        break;
    case RingT1:
        caption = Suffix(OtherChart(d)) + QLatin1Char(' ') + code;
        d.DragActiveT1 = false;
        break;
    case RingV1: caption = QStringLiteral("v ") + code; sendAlways = false; break;
    case RingV2: case RingVM: caption = QStringLiteral("v2 ") + code; sendAlways = false; break;
    case RingTM: caption = QStringLiteral("t -") + code; break;
    default: return e;
    }
    d.lblLastAngleText = caption + QLatin1Char(' ') + dm;
    if (ring != RingR) d.ReplayKey = 0;
    // Has to come before Highlight, which would otherwise have its own marks wiped again.
    ClearGlyphHighlights(d);
    if (ValidFactorIndex(highlightIndex)) Highlight(d, highlightRing, highlightIndex);
    e.refresh = true;
    e.record = std::array<int, 4>{RingCode(d, ring), i, -1, -1};
    e.send = sendAlways || ArcMatchesMain(d, chart);
    return e;
}

GlyphEffects ManualRingDblClick(DoubleDialRecord& d, int i) {
    GlyphEffects e;
    // Folded into the dial span here, whereas CommonDblClick keeps the position as stored. The
    // manual point, the caption and box 4 below all derive from this folded value.
    TurnPointer(d, InSpan(d, Position(d, RingV4, i)));
    d.lblLastAngleText = engine::FormatDegMin(d.PointerSeconds);
    d.ReplayKey = 0;
    e.manual = GlyphEffects::ManualPoint{d.PointerSeconds, Code(i) + QStringLiteral("v(Manual)")};
    e.refresh = true;
    e.record = std::array<int, 4>{5, engine::kManualFactor, -1, 0};
    // Dividing by 3600 and multiplying back may miss the whole second by a tiny fraction; rounding
    // restores it before it is formatted.
    e.recordBox4 = engine::FormatDegMin(engine::RoundHalfEven(d.PointerDegrees * 3600));
    e.send = true;
    return e;
}

// ---- Drops -----------------------------------------------------------------------

// What a drop does, by (target, source) row.
enum class GlyphDrop {
    // An explicit row with this action ends the search, which keeps a source away from the
    // target's catch-all row further down. Leaving the row out would compose a picture instead.
    Nothing,
    FormulaSourceFirst,   // "[" s "]/[-" i "]"
    FormulaTargetFirst,   // "[" i "]/[-" s "]"
    FormulaMidpoint,      // "(" s "/" i ")"
    FormulaPicture,       // A + B + i, A and B of the outer A+B-C marker
    ArcFromRing0,         // ManualArc = target position - ring 0 of s
    ArcFromRing1,         // ManualArc = target position - ring 1 of s
    TDblClick,            // the imgStarT double-click on i
    ComposeOuter,
    ComposeOuterClearV,   // and DragActiveV = 0
    ComposeInner,
    ComposeRing5,
    ClearV,               // DragActiveV = 0
    ClearT1,              // DragActiveT1 = 0
    ClearV1,              // DragActiveV1 = 0
    PinFreestyle,         // FreestyleValues(k) = the target's position, placed on its ring
};

// Which sources a row takes.
enum class SourceIs { Any, SameIndex, OtherIndex, PickedHere };

struct DropRow {
    int target;            // ring of the target array
    const char* source;    // control name; nullptr: any glyph or marker of this dial
    // Looked at for named sources alone: a row whose source is nullptr takes any glyph or marker,
    // whatever stands here.
    SourceIs match;
    GlyphDrop action;
};

// In order: the first row that takes the source decides. A target without a row for
// a source does nothing.
constexpr DropRow kDropRows[] = {
    {RingR, "imgStarT", SourceIs::Any, GlyphDrop::FormulaSourceFirst},
    {RingR, "imgStarUraT", SourceIs::Any, GlyphDrop::FormulaPicture},
    {RingR, "imgStarV2", SourceIs::Any, GlyphDrop::FormulaMidpoint},

    {RingT, "imgStarR", SourceIs::Any, GlyphDrop::FormulaTargetFirst},
    {RingT, "imgStarV2", SourceIs::Any, GlyphDrop::FormulaTargetFirst},
    {RingT, "imgStarV3", SourceIs::Any, GlyphDrop::ArcFromRing0},
    {RingT, "imgStarV4", SourceIs::Any, GlyphDrop::ArcFromRing1},
    {RingT, "imgStarV", SourceIs::SameIndex, GlyphDrop::TDblClick},
    {RingT, "imgStarT", SourceIs::SameIndex, GlyphDrop::Nothing},
    // Its arc would be undone by the next redraw, which takes the mirror offset from the pointer.
    {RingT, "imgStarV1", SourceIs::Any, GlyphDrop::Nothing},
    {RingT, nullptr, SourceIs::Any, GlyphDrop::ComposeOuter},

    {RingV, "imgStarV3", SourceIs::Any, GlyphDrop::ArcFromRing0},
    {RingV, "imgStarV4", SourceIs::Any, GlyphDrop::ArcFromRing1},
    {RingV, "imgStarT", SourceIs::SameIndex, GlyphDrop::TDblClick},
    {RingV, "imgStarV", SourceIs::PickedHere, GlyphDrop::ClearV},
    {RingV, nullptr, SourceIs::Any, GlyphDrop::ComposeOuterClearV},

    {RingV2, "imgStarT", SourceIs::Any, GlyphDrop::FormulaSourceFirst},
    {RingV2, "imgStarUraT", SourceIs::Any, GlyphDrop::FormulaPicture},

    {RingT1, "imgStarFreestyle", SourceIs::Any, GlyphDrop::PinFreestyle},
    {RingT1, "imgStarT1", SourceIs::SameIndex, GlyphDrop::ClearT1},
    {RingT1, nullptr, SourceIs::Any, GlyphDrop::ComposeInner},

    {RingV1, "imgStarFreestyle", SourceIs::Any, GlyphDrop::PinFreestyle},
    {RingV1, "imgStarV1", SourceIs::SameIndex, GlyphDrop::ClearV1},
    {RingV1, nullptr, SourceIs::Any, GlyphDrop::ComposeRing5},

    {RingV4, "imgStarFreestyle", SourceIs::Any, GlyphDrop::PinFreestyle},

    {Ring360, "imgStarUraM", SourceIs::Any, GlyphDrop::ComposeOuter},
    {Ring360, "imgStar360", SourceIs::OtherIndex, GlyphDrop::ComposeOuter},
    {Ring360, "imgStarT", SourceIs::OtherIndex, GlyphDrop::ComposeOuter},
};

// The marker arrays of the dial: their drags compose like a glyph's.
constexpr const char* kMarkerArrays[] = {"imgStarUra", "imgStarUraT", "imgStarUraMi", "imgStarUraM",
                                         "imgStarUraV", "imgStarUraV2", "imgStarManual"};

// Decides what the catch-all rows accept. imgStarFreestyle and imgStarPro are in neither list, so
// dropping them composes nothing; a new marker array has to be added to kMarkerArrays before its
// drags compose.
bool IsGlyphOrMarker(const QString& control) {
    if (GlyphArrayOf(control)) return true;
    for (const char* m : kMarkerArrays)
        if (control == QLatin1String(m)) return true;
    return false;
}

bool RowTakes(const DoubleDialRecord& d, const DropRow& row, int i, const shell::ControlPayload& s) {
    if (!row.source) return IsGlyphOrMarker(s.control);
    if (s.control != QLatin1String(row.source)) return false;
    switch (row.match) {
    case SourceIs::Any: return true;
    case SourceIs::SameIndex: return s.index == i;
    case SourceIs::OtherIndex: return s.index != i;
    // Compares with the factor the latest press stored in row 0, not with the payload's index. A
    // press on ring 2 writes {i, i} there, so a glyph let go over itself matches.
    case SourceIs::PickedHere: return d.PickedFactors[0][0] == i;
    }
    return false;
}

// The source index names a factor (the marker and free-style sources need none).
bool SourceIndexNeeded(GlyphDrop a) {
    switch (a) {
    case GlyphDrop::FormulaSourceFirst: case GlyphDrop::FormulaTargetFirst: case GlyphDrop::FormulaMidpoint:
    case GlyphDrop::ArcFromRing0: case GlyphDrop::ArcFromRing1:
        return true;
    default: return false;
    }
}

}  // namespace

const GlyphArray* GlyphArrayOf(const QString& array) {
    for (const GlyphArray& a : kGlyphArrays)
        if (array == QLatin1String(a.array)) return &a;
    return nullptr;
}

// Rings 6 to 8 and unknown numbers give nullptr, which Answers reads as no event. The pointer aims
// into the constant table, so callers do not own it.
const GlyphArray* GlyphArrayOfRing(int ring) {
    for (const GlyphArray& a : kGlyphArrays)
        if (a.ring == ring) return &a;
    return nullptr;
}

// The order matters. The manual point and the free-style value are placed before the refresh so
// that the redraw can take them in, and the record is written before the point is sent to the main
// window. Each effect that is not set is skipped, so an empty GlyphEffects does nothing.
void RunGlyphEffects(DoubleDialRecord& d, const GlyphEffects& e, GlyphSteps& steps) {
    if (e.manual) steps.PlaceManualPoint(*e.manual);
    if (e.freestyle) steps.PinFreestyle(*e.freestyle);
    if (e.formula) steps.EnterFormula(*e.formula);
    if (e.compose) {
        // The composition takes the pending pair of a mirrored press before the flag drops.
        steps.ComposePicturePoint(e.compose->family, e.compose->index);
        if (e.compose->lowerDragActiveV) d.DragActiveV = false;
    }
    // A full refresh makes showing the fast redraw needless, so at most one of the two runs.
    if (e.refresh) steps.RefreshDial();
    else if (e.fastRedrawn) steps.ShowFastRedraw();
    if (e.record) steps.SetPointRecord(*e.record, e.recordBox4);
    if (e.send) steps.SendPointToMain();
}

void ClearGlyphHighlights(DoubleDialRecord& d) {
    // Rings 11 to 13 are missing from the list because CommonDblClick sets no highlight on them; a
    // double-click on ring 13 marks ring 1.
    for (int ring : kHighlightRings) {
        d.GlyphBorder[size_t(ring)] = {};
        d.GlyphBold[size_t(ring)] = {};
    }
}

GlyphEffects GlyphDblClick(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i) {
    // An empty result doubles as the answer for an event that does not apply, so callers can pass
    // it on to RunGlyphEffects unchecked.
    if (!ValidFactorIndex(i) || !Answers(ring, &GlyphArray::dblClick)) return {};
    switch (ring) {
    case RingV: {
        GlyphEffects e;
        // Shows the mirrored place with the temporary pointer and returns without a record or a
        // hand-back, so the main window does not learn of it.
        QuickLook(d, Position(d, RingV, i), true, e);
        return e;
    }
    // Rings 3, 4 and 10 react to a double-click just while their own option (7, 4 and 6) is on.
    // The test stands before CommonDblClick because that moves the pointer straight away.
    case RingV2: if (!d.CheckCircle[7]) return {}; break;
    case RingVM: if (!d.CheckCircle[4]) return {}; break;
    case RingTM: if (!d.CheckCircle[6]) return {}; break;
    case RingV4: return ManualRingDblClick(d, i);
    case Ring360: ring = RingT; break;   // the outer chart's glyph of the same factor
    default: break;
    }
    return CommonDblClick(d, chart, ring, i);
}

// Returns true when a drag may start, with the payload filled in. On rings 1, 9 and 13 the Shift
// state chooses the row of PickedFactors: Shift state 1 on factor 5 stores {5, 5} in row 1. Rings
// 2 and 5 use row 0 whatever the Shift state. Rings 0, 3, 11 and 12 pick nothing.
bool GlyphMouseDown(DoubleDialRecord& d, int ring, int i, int button, int shift, shell::ControlPayload& drag) {
    if (!ValidFactorIndex(i) || !Answers(ring, &GlyphArray::mouseDown)) return false;
    const bool kind = shift >= 0 && shift <= 2;   // other Shift states pick no picture kind
    const auto pick = [&](int row) {
        if (row >= 0 && row <= 2) d.PickedFactors[size_t(row)] = {i, i};
    };
    switch (ring) {
    case RingT: case Ring360:
        d.DragActiveT = true;
        d.DragButton = button;
        d.DragShift = shift;
        d.markers[1].PickKind = shift;
        if (kind) pick(shift);
        d.PickRing = 1;
        break;
    case RingV:
        d.DragActiveV = true;
        d.DragButton = button;
        d.DragShift = shift;
        d.markers[2].PickKind = 0;
        pick(0);
        // The same value as for ring 1, although the kind goes to markers[2]. Ring 5 shares
        // markers[2] but sets PickRing to 2, so the two fields have to be read separately.
        d.PickRing = 1;
        break;
    case RingT1:
        d.DragActiveT1 = true;
        d.markers[0].PickKind = shift;
        if (kind) pick(shift);
        d.PickRing = 0;
        break;
    case RingV1:
        d.DragActiveV1 = true;
        d.markers[2].PickKind = 0;
        pick(0);
        d.PickRing = 2;
        break;
    case RingV2: d.DragButton = button; break;
    default: break;   // imgStarR, imgStarV3, imgStarV4: the drag alone
    }
    // Reset first, so that no field of an earlier drag survives in the caller's payload. Window
    // and instance are what FromThisDial compares at the drop.
    drag = shell::ControlPayload{};
    drag.window = shell::windows::frmDoubleDial;
    drag.instance = InstanceOf(d);
    // The pointer cannot be null: Answers has already found an array for this ring.
    drag.control = QString::fromLatin1(GlyphArrayOfRing(ring)->array);
    drag.index = i;
    drag.kind = shell::DragKind::Control;
    return true;
}

// Yields the tooltip text, or an empty string when there is none to show. With the dial button
// held over rings 2, 4 or 10 it does a quick look instead, and the text stays empty.
QString GlyphMouseMove(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i, bool& dialButtonHeld,
                       GlyphEffects* effects) {
    if (!ValidFactorIndex(i) || !Answers(ring, &GlyphArray::mouseMove)) return {};
    if (dialButtonHeld && (ring == RingV || ring == RingTM || ring == RingVM)) {
        GlyphEffects e;
        // Ring 2 goes through its double-click and so gets the temporary pointer; rings 4 and 10
        // redraw without it.
        if (ring == RingV) e = GlyphDblClick(d, chart, RingV, i);
        else QuickLook(d, Position(d, ring, i), false, e);
        // Lowered after one quick look, otherwise each further mouse move over the glyph would
        // redraw the dial again.
        dialButtonHeld = false;
        // The redraw has already happened by now, so a caller passing null merely goes without the
        // fastRedrawn notice.
        if (effects) *effects = e;
        return {};
    }
    const QString name = engine::Names().FactorNames[0][size_t(i)];
    const auto pos = [&](int r) { return engine::FormatPosTripleThai(Position(d, r, i)); };
    switch (ring) {
    case RingR: return name + QStringLiteral("(สะท้อน)") + pos(RingR);
    case RingT: return name + QLatin1Char(' ') + pos(RingT);
    case Ring360: return name + QLatin1Char(' ') + pos(RingT);
    case RingV: return name + QStringLiteral("(สะท้อน)") + pos(RingV);
    case RingV1: return QStringLiteral("v ") + name + QLatin1Char(' ') + pos(RingV1);
    case RingT1:
        // The prefix names the chart that is not outside: ring 9 shows the other chart, so outer
        // chart 1 gives "r " and outer chart 0 gives "t ".
        return (d.OuterChart == 1 ? QStringLiteral("r ") : QStringLiteral("t ")) + name + QLatin1Char(' ') + pos(RingT1);
    case RingVM: return d.CheckCircle[4] ? QStringLiteral("v2 ") + name + QLatin1Char(' ') + pos(RingVM) : QString();
    case RingV4: return name + QLatin1Char(' ') + engine::FormatDegMinSec(InSpan(d, Position(d, RingV4, i)));
    default: return {};   // imgStarV2, imgStarTM
    }
}

// Nearly all of the outcome comes back as effects; the manual arc and the DragActive flags are
// written to the record directly. A drop from another dial, or on a ring that takes no drops,
// returns empty effects.
GlyphEffects GlyphDragDrop(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i,
                           const shell::ControlPayload& source, std::array<int, 2> outerPictureAB) {
    GlyphEffects e;
    if (!ValidFactorIndex(i) || !Answers(ring, &GlyphArray::dragDrop) || !FromThisDial(d, source)) return e;
    const bool freestyle = source.control == QLatin1String("imgStarFreestyle");
    // Slots 0 to 8 take red and later ones blue. This runs before the row search, so on ring 1,
    // where no row accepts a free-style glyph, the effects still carry the colour, with value and
    // ring selector left at their defaults.
    if (freestyle) {
        const int k = source.index;
        if (k < 0 || k >= kFreestyleSlots) return e;
        // Every free-style glyph dropped on a glyph takes its group's pinned colour.
        if (ring != RingR && ring != RingV2 && ring != Ring360)
            e.freestyle = GlyphEffects::Freestyle{k, k <= 8 ? wheel::colour::Red : wheel::colour::Blue, {}, 0};
    }
    const DropRow* row = nullptr;
    // The order of the table settles overlaps. For imgStarT on ring 1, the same factor stops at
    // the Nothing row, while another factor fails that row's SameIndex test and goes on to the
    // catch-all ComposeOuter.
    for (const DropRow& r : kDropRows) {
        if (r.target == ring && RowTakes(d, r, i, source)) {
            row = &r;
            break;
        }
    }
    // Hands back e rather than a blank result, because the free-style colour may already be in it.
    if (!row) return e;
    const int s = source.index;
    // s comes from the payload and is used below as an index for codes and positions, so it is
    // checked here for the actions that need it.
    if (SourceIndexNeeded(row->action) && !ValidFactorIndex(s)) return e;
    const QString sfx = Suffix(d.OuterChart);
    // The second code carries the minus. Source-first drops pass (s, i) and target-first drops (i,
    // s), so whichever way the drag went, the minus lands on the ring 0 or ring 3 glyph and not on
    // the ring 1 glyph.
    const auto bracket = [&](int a, int b) {
        return QLatin1Char('[') + Code(a) + sfx + QStringLiteral("]/[-") + Code(b) + sfx + QLatin1Char(']');
    };
    switch (row->action) {
    case GlyphDrop::Nothing: break;
    case GlyphDrop::FormulaSourceFirst: e.formula = bracket(s, i); break;
    case GlyphDrop::FormulaTargetFirst: e.formula = bracket(i, s); break;
    case GlyphDrop::FormulaMidpoint:
        e.formula = QLatin1Char('(') + Code(s) + sfx + QLatin1Char('/') + Code(i) + sfx + QLatin1Char(')');
        break;
    case GlyphDrop::FormulaPicture: {
        const int A = outerPictureAB[0], B = outerPictureAB[1];
        // Without a valid A and B in the outer picture there is nothing to add i to, and the drop
        // ends with no formula.
        if (!ValidFactorIndex(A) || !ValidFactorIndex(B)) break;
        e.formula = Code(A) + sfx + QLatin1Char('+') + Code(B) + sfx + QLatin1Char('+') + Code(i) + sfx;
        break;
    }
    // A target at 360000 and a source at 1260000 give an arc of -900000, kept negative rather than
    // turned into 396000. Refreshing afterwards is needed because the arc alone moves nothing on
    // the picture.
    case GlyphDrop::ArcFromRing0:
    case GlyphDrop::ArcFromRing1:
        // Unwrapped: the dragged glyph's factor on the manual-arc ring lands on the target.
        d.ManualArc = Position(d, ring, i) - Position(d, row->action == GlyphDrop::ArcFromRing0 ? 0 : 1, s);
        e.refresh = true;
        break;
    // Replaces e by the double-click's own effects, so dropping a glyph on its counterpart between
    // rings 1 and 2 turns the pointer, records and sends like a double-click on ring 1.
    case GlyphDrop::TDblClick: return GlyphDblClick(d, chart, RingT, i);
    case GlyphDrop::ComposeOuter: e.compose = GlyphEffects::Compose{ComposeOuter, i}; break;
    // The flag is passed on instead of being cleared here, since the composition in
    // RunGlyphEffects still has to see DragActiveV raised.
    case GlyphDrop::ComposeOuterClearV: e.compose = GlyphEffects::Compose{ComposeOuter, i, true}; break;
    case GlyphDrop::ComposeInner: e.compose = GlyphEffects::Compose{ComposeInner, i}; break;
    case GlyphDrop::ComposeRing5: e.compose = GlyphEffects::Compose{ComposeRing5, i}; break;
    case GlyphDrop::ClearV: d.DragActiveV = false; break;
    case GlyphDrop::ClearT1: d.DragActiveT1 = false; break;
    case GlyphDrop::ClearV1: d.DragActiveV1 = false; break;
    case GlyphDrop::PinFreestyle:
        // Guards the optional before it is written to. It is filled above for free-style sources
        // on rings 9, 5 and 12, the three targets that have this action.
        if (!e.freestyle) break;
        if (ring == RingT1) {
            e.freestyle->value = Position(d, RingT1, i);
            e.freestyle->ringSelector = 1;
        } else if (ring == RingV1) {
            e.freestyle->value = Position(d, RingV1, i);
            e.freestyle->ringSelector = 2;
        } else {
            // Ring 12 is folded into the dial span, as in its double-click and tooltip; rings 9
            // and 5 pin the position as stored. Rings 5 and 12 share selector 2.
            e.freestyle->value = InSpan(d, Position(d, RingV4, i));
            e.freestyle->ringSelector = 2;
        }
        break;
    }
    return e;
}

void GlyphDragOver(DoubleDialRecord& d, int ring, int i, const shell::ControlPayload& source) {
    if (ring != RingT || !ValidFactorIndex(i) || !FromThisDial(d, source)) return;
    if (source.control != QLatin1String("imgStarV4") || !ValidFactorIndex(source.index)) return;
    // The same difference as the ArcFromRing1 drop, so the arc is already set while the glyph
    // hovers. No refresh is requested from here; that comes with the drop.
    d.ManualArc = Position(d, RingT, i) - Position(d, RingT, source.index);
}

GlyphEffects ProPointDblClick(DoubleDialRecord& d, int i) {
    GlyphEffects e;
    // Entries 1 to 8 are in use; index 0 and anything outside is turned away before the arrays are
    // read.
    if (i < 1 || i > 8) return e;
    TurnPointer(d, d.ProPointPositions[size_t(i)]);
    d.lblLastAngleText = d.ProPointLabels[size_t(i)] + QLatin1Char(' ') + engine::FormatDegMin(d.PointerSeconds);
    e.refresh = true;
    // Ring code 4 marks this kind of point, and box 4 repeats its number as text.
    e.record = std::array<int, 4>{4, i, -1, -1};
    e.recordBox4 = QString::number(i);
    e.send = true;
    return e;
}

bool ProPointMouseDown(DoubleDialRecord& d, int i, int button, int shift, shell::ControlPayload& drag) {
    if (i < 1 || i > 8) return false;
    // Both values have to match exactly: a right press with Shift state 0 or 3 goes on to start a
    // drag. Returning false after hiding the point keeps a drag from starting on a glyph that is
    // gone.
    if (button == kButtonRight && shift == kShiftKey) {
        d.imgStarPro[size_t(i)].visible = false;
        return false;
    }
    d.DragButton = button;
    d.DragShift = shift;
    drag = shell::ControlPayload{};
    drag.window = shell::windows::frmDoubleDial;
    drag.instance = InstanceOf(d);
    drag.control = QStringLiteral("imgStarPro");
    drag.index = i;
    drag.kind = shell::DragKind::Control;
    return true;
}

QString ProPointToolTip(const DoubleDialRecord& d, int i) {
    if (i < 1 || i > 8) return {};
    return d.ProPointLabels[size_t(i)] + QLatin1Char(' ') + engine::FormatPosTripleThai(d.ProPointPositions[size_t(i)]);
}

}  // namespace dials::doubledial
