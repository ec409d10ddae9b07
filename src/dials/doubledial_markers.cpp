/*
 * Carries a drop, press or double-click on the double dial's picture markers through to member
 * rows, longitudes, placed labels and the point record. A drop reaches ComposePicturePoint, which
 * takes over a waiting glyph pair, has the row composed, places the labels and lets PickRing
 * decide which marker is selected. SelectMarker then moves the pointer, redraws and writes the
 * record through MarkerSteps. The state passed between these steps lives in DoubleDialRecord, so
 * PickKind and PickRing must be right before a composition starts. MarkersBusy keeps a rebuild
 * from selecting, and a marker's longitude has to be computed before PlaceMarker is given it.
 */
#include "dials/doubledial_markers.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "wheel/canvas.h"

namespace dials::doubledial {

// The family codes index this table and d.markers alike, so the row order must stay that of
// kInnerMarkers to kRing3Markers. The array names are what ArrayOf matches events against.
const DoubleMarkerFamily kDoubleMarkerFamilies[kMarkerFamilyCount] = {
    // array           ring set glyph marker  member: array letter writesRecord keepsB alwaysRedraws handsBack
    {"imgStarUra", 9, 0, 0, 4, {"imgStarUra", "", true, false, false, true}},
    {"imgStarUraT", 1, 1, 1, 5, {"imgStarUraT", "", true, true, true, true}},
    {"imgStarUraV", 5, 2, 2, 6, {"imgStarUraV", "v ", true, true, true, true}},
    {"imgStarUraV2", 3, 3, -1, 7, {"imgStarUraV2", "v2 ", false, false, true, false}},
};

namespace {

constexpr int kMirrorSet = 11;
constexpr int kRing360Set = 13;
constexpr int kMirrorRing = 2;
// Stands in for a family code inside PlaceMarker, so that the 360 copy's visibility is asked of
// Ring360Shown; MarkerRingShown would answer false for 13.
constexpr int kRing360 = 13;

// These checks guard plain array indexing: a family, kind or factor that passes may be used as an
// index without a further test.
bool ValidFamily(int f) { return f >= 0 && f < kMarkerFamilyCount; }
bool ValidKind(int k) { return k >= 0 && k < 3; }
bool ValidFactor(int f) { return f >= 0 && f < kFactors; }

int Round(double x) { return engine::RoundHalfEven(x); }
QString Num(int v) { return QString::number(v); }
QString Code(int f) { return engine::FactorCode(engine::Names(), f); }

// The % operator keeps the sign of its left operand, so a negative angle needs one more circle: -1
// leaves -1 and becomes kCircle - 1, while -kCircle leaves 0 and stays 0.
Angle Reduced(int64_t a) {
    const int64_t r = a % kCircle;
    return Angle(r < 0 ? r + kCircle : r);
}

const MarkerRow& RingOf(const DoubleDialRecord& d, int family) {
    return d.RingPositions[size_t(kDoubleMarkerFamilies[family].ring)];
}

bool Ring360Shown(const DoubleDialRecord& d) { return d.CheckCircle[14]; }

// The family a marker array belongs to, with the copy it names: imgStarUraM and
// imgStarUraMi act for the outer chart.
enum class Copy { None, Mirrored, Ring360 };
// A family of -1 means the array is no marker array; callers test for it before they index with
// it.
struct ArrayRef {
    int family = -1;
    Copy copy = Copy::None;
};
// Names are compared whole, so imgStarUraM cannot be taken for imgStarUra. The two copies resolve
// to the outer family, because they have no member rows of their own.
ArrayRef ArrayOf(const QString& array) {
    if (array == QLatin1String("imgStarUraM")) return {kOuterMarkers, Copy::Ring360};
    if (array == QLatin1String("imgStarUraMi")) return {kOuterMarkers, Copy::Mirrored};
    for (int f = 0; f < kMarkerFamilyCount; ++f)
        if (array == QLatin1String(kDoubleMarkerFamilies[f].array)) return {f, Copy::None};
    return {};
}

// The outer marker k's mirrored copy follows the marker's Visible flag whenever a
// composition shows or hides it.
void FollowOuterVisibility(DoubleDialRecord& d) {
    const auto& outer = d.markers[kOuterMarkers].imgStarUra;
    for (int k = 0; k < 3; ++k) d.imgStarUraMi[size_t(k)].visible = outer[size_t(k)].visible;
}

// Marker k of the outer chart placed with its mirrored copy and, when asked, the 360 one.
void PlaceOuter(DoubleDialRecord& d, int k, bool with360) {
    // The marker and its 360 copy share the longitude computed from ring 1, while the mirrored
    // copy has its own from ring 2. Both must be up to date before this is called.
    const Angle value = d.markers[kOuterMarkers].MarkerPositions[size_t(k)][2];
    PlaceMarker(d, 1, value, k);
    PlaceMarker(d, kMirrorSet, d.MirrorMarkerPositions[size_t(k)][2], k);
    if (with360 && Ring360Shown(d)) PlaceMarker(d, kRing360Set, value, k);
}

// PickRing tells where the drag began: a glyph of the family selects the midpoint marker 0, a
// marker of the family selects the picture marker 1, and another value selects nothing. During
// RebuildMarkers the call still arrives here, but SelectMarker turns it away.
void SelectByPick(DoubleDialRecord& d, MarkerSteps& steps, int family, int k) {
    const DoubleMarkerFamily& fam = kDoubleMarkerFamilies[family];
    if (k == 2) {
        // The inner chart's Ctrl drop, as the harmonic dial decided: marker 2 selected.
        if (d.PickRing == fam.glyphPick || d.PickRing == fam.markerPick) SelectMarker(d, steps, family, 2);
    } else if (d.PickRing == fam.glyphPick) {
        SelectMarker(d, steps, family, 0);
    } else if (d.PickRing == fam.markerPick) {
        SelectMarker(d, steps, family, 1);
    }
}

// The glyph labels of a family's ring that take a selection's highlight.
void Highlight(DoubleDialRecord& d, MarkerSteps& steps, int family, int k) {
    const RingMarkers& m = d.markers[size_t(family)];
    const auto& F = m.MarkerFactors[size_t(k)];
    switch (family) {
    case kInnerMarkers:
    case kArcMarkers: {
        // Selecting marker 2 leaves the highlights of the previous selection standing.
        if (k == 2) return;
        const int ring = family == kInnerMarkers ? 9 : 5;
        steps.ClearGlyphHighlights();
        // A midpoint has two members to mark, a picture three.
        for (int i = 0; i < (k == 0 ? 2 : 3); ++i) steps.MarkGlyph(ring, F[size_t(i)], true);
        return;
    }
    case kOuterMarkers:
        if (k == 0) {
            // A marker composed of one factor with itself has no pair to show, so the earlier
            // highlights are kept.
            if (F[0] == F[1]) return;
            steps.ClearGlyphHighlights();
            // The same factors stand on ring 1 and, mirrored, on ring 2, so both glyphs are
            // marked. The midpoint's are bold and the picture's are not.
            for (int ring : {1, 2})
                for (int i = 0; i < 2; ++i) steps.MarkGlyph(ring, F[size_t(i)], true);
        } else if (k == 1) {
            steps.ClearGlyphHighlights();
            for (int ring : {1, 2})
                for (int i = 0; i < 3; ++i) steps.MarkGlyph(ring, F[size_t(i)], false);
        }
        return;
    default: return;
    }
}

}  // namespace

// The letter follows the chart, not the position: chart 1 is "t " and chart 0 is "r ", whichever
// of them stands outside. It must agree with MarkerBox.
QString MarkerLetter(const DoubleDialRecord& d, int family) {
    switch (family) {
    case kInnerMarkers: return d.OuterChart == 1 ? QStringLiteral("r ") : QStringLiteral("t ");
    case kOuterMarkers: return d.OuterChart == 1 ? QStringLiteral("t ") : QStringLiteral("r ");
    case kArcMarkers: return QStringLiteral("v ");
    case kRing3Markers: return QStringLiteral("v2 ");
    default: return {};
    }
}

int MarkerBox(const DoubleDialRecord& d, int family) {
    switch (family) {
    // Gives the chart that is not outside: OuterChart 0 yields 1, and OuterChart 1 yields 2 % 2 =
    // 0.
    case kInnerMarkers: return (d.OuterChart + 1) % 2;
    case kOuterMarkers: return d.OuterChart;
    default: return family;
    }
}

bool MarkerRingShown(const DoubleDialRecord& d, int family) {
    const auto& cc = d.CheckCircle;
    switch (family) {
    case kInnerMarkers: return cc[5];
    case kOuterMarkers: return true;
    // Boxes 8 and 10 each take the ring 5 markers away even while box 2 is ticked.
    case kArcMarkers: return cc[2] && !cc[8] && !cc[10];
    case kRing3Markers: return cc[3];
    default: return false;
    }
}

void ComposePicturePoint(DoubleDialRecord& d, MarkerSteps& steps, int family, int X) {
    if (!ValidFamily(family) || !ValidFactor(X)) return;
    RingMarkers& m = d.markers[size_t(family)];
    const DoubleMarkerFamily& fam = kDoubleMarkerFamilies[family];
    const bool outer = family == kOuterMarkers;

    // 1. Box 0 first, whatever follows.
    if (fam.member.writesRecord) steps.SetPointBox(0, Num(MarkerBox(d, family)));

    // 2. The glyph press still waiting gives the first members.
    if (family == kInnerMarkers || family == kArcMarkers) {
        // The pair is taken before PickKind is checked, so the waiting press is used up even when
        // its members cannot be stored.
        const auto pair =
            steps.TakePendingPair(family == kInnerMarkers ? PendingPress::InnerT1 : PendingPress::ArcV1);
        if (pair && ValidKind(m.PickKind)) {
            m.MarkerFactors[size_t(m.PickKind)][0] = (*pair)[0];
            m.MarkerFactors[size_t(m.PickKind)][1] = (*pair)[1];
        }
    } else if (outer) {
        // A glyph drag on the outer chart always composes a midpoint.
        for (PendingPress p : {PendingPress::MirroredV, PendingPress::OuterT}) {
            // Both presses are asked, so neither stays waiting for a later drop. Should both hold
            // a pair, the one from OuterT is stored last and stands. This happens before the
            // TempPointerActive return, so the members change even when nothing is composed.
            const auto pair = steps.TakePendingPair(p);
            if (!pair) continue;
            m.PickKind = 0;
            m.MarkerFactors[0][0] = (*pair)[0];
            m.MarkerFactors[0][1] = (*pair)[1];
        }
        // 3. The double-clicked glyph holds the pointer: nothing more.
        if (d.TempPointerActive) return;
    }

    // Works from PickKind and the members just stored, with X as the glyph dropped on. The kind
    // that comes back, not PickKind, steers everything below.
    const MarkerComposition c = ComposeMarkerRows(m, RingOf(d, family), X);
    if (!c.composed) return;
    const int k = c.kind;
    const auto& r = c.members;
    if (fam.member.writesRecord) {
        // A midpoint dropped on its own first glyph has no second member to record. With the table
        // as it stands this concerns the inner chart: factor 3 dropped on 3 writes 3 to box 1 and
        // -1 to box 2, and RebuildMarkers refuses such a record because B is negative.
        const bool onItself = k == 0 && r[0] == X && !fam.member.glyphOnItselfKeepsB;
        steps.SetPointBox(1, Num(r[0]));
        steps.SetPointBox(2, Num(onItself ? -1 : r[1]));
        steps.SetPointBox(3, Num(r[2]));
    }

    // Column 2 of a position row is the longitude a label is placed at. Columns 0 and 1 are
    // compared below as positions, not as factors, so two different factors at one longitude also
    // count as coinciding.
    const auto& P = m.MarkerPositions;
    if (!outer) {
        if (P[size_t(k)][0] != P[size_t(k)][1]) {
            PlaceMarker(d, fam.set, P[size_t(k)][2], k);
            SelectByPick(d, steps, family, k);
        } else if (k == 1) {
            // A picture over a coinciding pair hides the midpoint marker and is placed without
            // being selected. Coinciding pairs of the other kinds place nothing.
            m.imgStarUra[0].visible = false;
            PlaceMarker(d, fam.set, P[1][2], 1);
        }
        return;
    }

    // 4. The outer chart once more from ring 2, with the same members.
    const MarkerRow& mirrored = d.RingPositions[kMirrorRing];
    const auto& F = m.MarkerFactors;
    // A picture also renews marker 2, whose members are the picture's.
    for (int kind = k; kind <= (k == 1 ? 2 : k); ++kind)
        d.MirrorMarkerPositions[size_t(kind)][2] =
            MarkerValues(mirrored, kind, F[size_t(kind)][0], F[size_t(kind)][1], F[size_t(kind)][2])[2];
    // Has to come before the placement: it passes on what the composition hid, and PlaceOuter then
    // shows the copy of the marker it places.
    FollowOuterVisibility(d);

    // 5. Placement.
    if (P[size_t(k)][0] == P[size_t(k)][1]) {
        // With coinciding members only a picture is worth placing, as on the other rings; here the
        // mirrored midpoint has to go together with the outer one.
        if (k != 1) return;
        m.imgStarUra[0].visible = d.imgStarUraMi[0].visible = false;
        PlaceOuter(d, 1, true);
        return;
    }
    // The 360 copy is held back because both ways on from here place it themselves, the second one
    // after the selection and its redraw.
    PlaceOuter(d, k, false);
    // Pick 7 on the outer chart places without selecting; MarkerDragDrop sets it and makes the
    // selection itself afterwards.
    if (d.PickRing == 7) {
        if (Ring360Shown(d)) PlaceMarker(d, kRing360Set, P[size_t(k)][2], k);
        return;
    }
    SelectByPick(d, steps, family, k);
    if (Ring360Shown(d)) PlaceMarker(d, kRing360Set, P[size_t(k)][2], k);
}

void CalcMarker(DoubleDialRecord& d, int family, int k, int A, int B, int C) {
    if (!ValidFamily(family)) return;
    // A refused row ends here, so the mirrored value is not renewed from members that were not
    // accepted.
    if (!CalcMarkerRow(d.markers[size_t(family)], RingOf(d, family), k, A, B, C)) return;
    if (family == kOuterMarkers)
        d.MirrorMarkerPositions[size_t(k)][2] = MarkerValues(d.RingPositions[kMirrorRing], k, A, B, C)[2];
}

void RefreshMarkers(DoubleDialRecord& d) {
    // Markers of a ring the options switched off stay hidden until composed again.
    for (int f = 0; f < kMarkerFamilyCount; ++f)
        if (!MarkerRingShown(d, f))
            for (DialLabel& l : d.markers[size_t(f)].imgStarUra) l.visible = false;
    if (!Ring360Shown(d))
        for (DialLabel& l : d.imgStarUraM) l.visible = false;

    // All rows are recomputed before the first label is placed. Hidden markers are skipped and
    // keep the longitudes they last had.
    for (int k = 0; k < 3; ++k)
        for (int f = 0; f < kMarkerFamilyCount; ++f) {
            const RingMarkers& m = d.markers[size_t(f)];
            if (!m.imgStarUra[size_t(k)].visible) continue;
            const auto& F = m.MarkerFactors[size_t(k)];
            CalcMarker(d, f, k, F[0], F[1], F[2]);
        }
    for (int k = 0; k < 3; ++k) {
        const auto& outerP = d.markers[kOuterMarkers].MarkerPositions[size_t(k)];
        for (int f = 0; f < kMarkerFamilyCount; ++f) {
            const RingMarkers& m = d.markers[size_t(f)];
            if (m.imgStarUra[size_t(k)].visible)
                PlaceMarker(d, kDoubleMarkerFamilies[f].set, m.MarkerPositions[size_t(k)][2], k);
        }
        // The copies go by their own Visible flags, because a right press on an outer marker hides
        // it and leaves its mirrored copy standing.
        if (d.imgStarUraMi[size_t(k)].visible) PlaceMarker(d, kMirrorSet, d.MirrorMarkerPositions[size_t(k)][2], k);
        if (d.imgStarUraM[size_t(k)].visible) PlaceMarker(d, kRing360Set, outerP[2], k);
    }
}

void SelectMarker(DoubleDialRecord& d, MarkerSteps& steps, int family, int k) {
    // MarkersBusy is what lets RebuildMarkers run whole compositions without moving the pointer or
    // redrawing.
    if (d.MarkersBusy || !ValidFamily(family) || !ValidKind(k)) return;
    const RingMarkers& m = d.markers[size_t(family)];
    const DoubleMarkerFamily& fam = kDoubleMarkerFamilies[family];
    if (family == kOuterMarkers) d.ReplayKey = 0;
    d.PointerSeconds = m.MarkerPositions[size_t(k)][2];
    // Longitudes are whole arc seconds; dividing by a double keeps the fraction, so 45000 gives
    // 12.5 degrees.
    d.PointerDegrees = d.PointerSeconds / 3600.0;
    d.lblLastAngleText = MarkerLetter(d, family) + MarkerFormula(m, k, false) + QLatin1Char(' ') +
                         engine::FormatDegMin(d.PointerSeconds);
    Highlight(d, steps, family, k);

    if (family == kOuterMarkers) d.MarkerDoubleClick = true;   // left raised: see MarkerDblClick
    // Only the inner chart's family lacks alwaysRedraws, so for it the redraw depends on
    // MarkerDoubleClick being raised beforehand, as MarkerDblClick does.
    if (fam.member.alwaysRedraws || d.MarkerDoubleClick) steps.RefreshDial();

    // The members are read after the redraw, which may let pending events run, so the boxes get
    // the members as they stand then.
    const auto& F = m.MarkerFactors[size_t(k)];
    steps.SetPointBox(0, Num(MarkerBox(d, family)));
    steps.SetPointBox(1, Num(F[0]));
    steps.SetPointBox(2, Num(F[1]));
    steps.SetPointBox(3, Num(F[2]));
    // The kind goes into box 4 here and not in ComposePicturePoint, which fills boxes 0 to 3; a
    // composition without a selection leaves this box as it was.
    steps.SetPointBox(4, Num(k));

    if (!fam.member.handsBack) return;
    // Ring 5 hands back only while the dial's arc is the main window's.
    if (family == kArcMarkers && d.DialCharts[2][0] != steps.MainArc()) return;
    steps.SendPointToMain();
}

void RebuildMarkers(DoubleDialRecord& d, MarkerSteps& steps, int k, int A, int B, int C, int family) {
    // A negative B is the mark of a record without a second member, from which no pair can be
    // rebuilt.
    if (B < 0 || !ValidFamily(family)) return;
    RingMarkers& m = d.markers[size_t(family)];
    // Must be raised before the first composition and lowered on the way out; left raised, it
    // would block every later selection.
    d.MarkersBusy = true;
    if (k == 0 || k == 1) {
        m.PickKind = 0;
        // Imitates a glyph press on A followed by a drop on B: the row starts as A/A and the
        // composition puts B in second place. For a picture the finished pair is copied to row 1
        // and C is dropped on it. With A 0, B 4, C 6 this gives 0/4 first and then 0 + 4 - 6.
        m.MarkerFactors[0][0] = m.MarkerFactors[0][1] = A;
        d.PickRing = kDoubleMarkerFamilies[family].glyphPick;
        ComposePicturePoint(d, steps, family, B);
        if (k == 1) {
            m.PickKind = 1;
            m.MarkerFactors[1][0] = m.MarkerFactors[0][0];
            m.MarkerFactors[1][1] = m.MarkerFactors[0][1];
            ComposePicturePoint(d, steps, family, C);
        }
    }
    d.MarkersBusy = false;
}

void RebuildOnOtherRings(DoubleDialRecord& d, MarkerSteps& steps, const std::array<QString, 5>& record) {
    std::array<int, 5> v{};
    // All five boxes are read before anything is rebuilt, so one unreadable box leaves the markers
    // untouched.
    for (size_t i = 0; i < v.size(); ++i) {
        bool ok = false;
        v[i] = record[i].trimmed().toInt(&ok);
        if (!ok) return;
    }
    const auto [chart, a, b, c, kind] = v;
    // The record names charts by number (0 natal, 1 transit, 2 ring 5); the families
    // stand on the outer or the inner chart as OuterChart has them.
    const int inner = (d.OuterChart + 1) % 2;
    struct Target {
        int box, family, ring;   // the pick that is this family's, the family, its glyph ring
    };
    // The target whose box equals the recorded chart already has the marker and is skipped. With
    // OuterChart 1 and chart 1 the outer family is left alone, and the inner chart (box 0) and
    // ring 5 (box 2) are rebuilt.
    const Target targets[] = {{d.OuterChart, kOuterMarkers, 1}, {inner, kInnerMarkers, 9}, {2, kArcMarkers, 5}};
    for (const Target& t : targets)
        if (chart != t.box && d.glyphs[size_t(t.ring)][0].visible) RebuildMarkers(d, steps, kind, a, b, c, t.family);
    // The compositions above wrote their own chart and members into the boxes, so the record that
    // was read has to be put back last.
    for (size_t i = 0; i < v.size(); ++i) steps.SetPointBox(int(i), Num(v[i]));
}

void PlaceMarker(DoubleDialRecord& d, int set, Angle longitude, int index) {
    const auto& slot = d.layout.DialRingRadius;
    const auto& fonts = d.layout.fonts;
    DialLabel* label = nullptr;
    int family = -1;
    double points = 0;
    int r = 0;
    // The index is checked before a label is addressed; a bad one leaves label null and the
    // function returns without touching anything.
    if (index >= 0 && index < 3) {
        const size_t i = size_t(index);
        switch (set) {
        case 0: label = &d.markers[0].imgStarUra[i]; family = 0; points = fonts.imgStarUra; r = slot[7]; break;
        case 1:
            label = &d.markers[1].imgStarUra[i];
            family = 1;
            points = fonts.imgStarUraT;
            // The outer marker and its mirrored copy sit on opposite sides of one ring radius.
            // With slot[1] at 200 and both fonts at 20 points, the marker gets radius 210 and the
            // copy 200 - 14 = 186.
            r = Round(slot[1] + 0.5 * points);
            break;
        case 2: label = &d.markers[2].imgStarUra[i]; family = 2; points = fonts.imgStarUraV; r = slot[5]; break;
        case 3: label = &d.markers[3].imgStarUra[i]; family = 3; points = fonts.imgStarUraV2; r = slot[6]; break;
        case kMirrorSet:
            label = &d.imgStarUraMi[i];
            family = kOuterMarkers;
            points = fonts.imgStarUraMi;
            r = Round(slot[1] - 0.7 * points);
            break;
        case kRing360Set: label = &d.imgStarUraM[i]; family = kRing360; points = fonts.imgStarUraM; r = slot[9]; break;
        default: break;
        }
    }
    // These labels count from 1, unlike the markers; 1 to 4 take the near font size and 5 to 8 the
    // far one.
    const bool extra = (set == 4 || set == 5) && index >= 1 && index <= 8;
    if (extra) {
        label = &d.imgStarPro[size_t(index)];
        points = index <= 4 ? fonts.imgStarProNear : fonts.imgStarProFar;
        r = set == 4 ? Round(slot[1] + points / 2) : slot[7];
        label->text = d.ProPointLabels[size_t(index)];
        label->face = DialLabel::Face::Text;
        label->colour = wheel::colour::Black;
    }
    if (!label) return;
    if (!extra) {
        // Markers 0, 1 and 2 show the glyphs of codes 140, 141 and 142, so the glyph names the
        // kind and not the family.
        label->text = QString(platform::GlyphChar(140 + index));
        label->face = DialLabel::Face::Glyph;
        // A marker of a ring the options switched off stays hidden.
        label->visible = family == kRing360 ? Ring360Shown(d) : MarkerRingShown(d, family);
    }
    label->points = points;

    double theta;
    if (set == kRing360Set) {
        // The 360 ring shows the full circle, so the longitude is brought into one turn and not
        // folded by HarmonicFactor.
        theta = double(Reduced(longitude)) / 3600.0;
    } else {
        // Without a usable dial span no angle can be worked out, so the label keeps its former
        // place.
        if (wheel::DialSpanOf(d.HarmonicFactor) <= 0) return;
        theta = wheel::DialAngleDeg(longitude, d.HarmonicFactor);
    }
    const wheel::Pt p = wheel::WheelPoint(theta, r, d.fit.DialSide / 2.0);
    label->anchor = DialLabel::Anchor::Centre;
    label->x = Round(p.x);
    label->y = Round(p.y);
}

void MarkerDblClick(DoubleDialRecord& d, MarkerSteps& steps, const QString& array, int k) {
    const ArrayRef a = ArrayOf(array);
    // The mirrored copy does not answer a double-click, while the 360 copy goes on as its outer
    // marker.
    if (a.family < 0 || a.copy == Copy::Mirrored) return;
    if (a.family == kInnerMarkers) {
        // Raised around the call so that SelectMarker redraws for the inner chart, and lowered at
        // once so that a later selection by a drop does not.
        d.MarkerDoubleClick = true;
        SelectMarker(d, steps, a.family, k);
        d.MarkerDoubleClick = false;
        return;
    }
    if (a.family == kOuterMarkers) {
        SelectMarker(d, steps, a.family, k);
        // The end of a marker double-click lowers the flag the outer selection raised.
        d.MarkerDoubleClick = false;
        return;
    }
    SelectMarker(d, steps, a.family, k);
}

bool MarkerMouseDown(DoubleDialRecord& d, const QString& array, int k, int button, int shift) {
    const ArrayRef a = ArrayOf(array);
    if (a.family < 0 || !ValidKind(k)) return false;
    RingMarkers& m = d.markers[size_t(a.family)];
    const DoubleMarkerFamily& fam = kDoubleMarkerFamilies[a.family];
    if (a.copy == Copy::Mirrored) {
        // Hides the mirrored copy alone. No drag can start from it, so the other buttons do
        // nothing.
        if (button == 2) d.imgStarUraMi[size_t(k)].visible = false;
        return false;
    }
    if (a.copy == Copy::Ring360) {
        if (button == 1) {
            // As a left press on the outer marker: the 360 copy is dragged.
            PressMarkerRows(m, k);
            d.PickRing = fam.markerPick;
            return true;
        }
        if (button == 2 && shift != 1) d.imgStarUraM[size_t(k)].visible = false;
        return false;
    }
    // The shift value is a sum and is compared exactly: Shift with Ctrl is 3 and counts as a plain
    // press here.
    if (button == 1 && shift == 1) {
        // Each family owns three labels in a row: marker 1 of ring 5 uses label 3 * 2 + 1 = 7.
        // FormulaLabelMouseDown takes the same index.
        ShowFormulaLabel(d.lblStarURA[size_t(3 * a.family + k)], m.imgStarUra[size_t(k)],
                         MarkerLetter(d, a.family) + MarkerFormula(m, k, true));
        return false;
    }
    if (button == 1) {
        // The rows are prepared for the coming drop, and PickRing records that the drag began on a
        // marker, which later makes SelectByPick choose marker 1.
        PressMarkerRows(m, k);
        d.PickRing = fam.markerPick;
        return true;
    }
    if (button == 2 && shift == 1) {
        // Brings marker 2 back at its stored longitude, whichever marker was pressed; nothing is
        // recomputed.
        if (a.family == kOuterMarkers)
            PlaceOuter(d, 2, true);
        else
            PlaceMarker(d, fam.set, m.MarkerPositions[2][2], 2);
    } else if (button == 2) {
        m.imgStarUra[size_t(k)].visible = false;
        if (a.family == kOuterMarkers) d.imgStarUraM[size_t(k)].visible = false;   // the mirrored copy stays
    }
    return false;
}

QString MarkerToolTip(const DoubleDialRecord& d, const QString& array, int k) {
    const ArrayRef a = ArrayOf(array);
    if (a.family < 0 || a.copy == Copy::Mirrored || !ValidKind(k)) return {};
    const RingMarkers& m = d.markers[size_t(a.family)];
    // Only the outer chart's markers and their 360 copies carry the chart letter in the tip.
    const QString letter = a.family == kOuterMarkers ? MarkerLetter(d, a.family) : QString();
    return letter + MarkerFormula(m, k, true) + QLatin1Char(' ') +
           engine::FormatPosTripleThai(m.MarkerPositions[size_t(k)][2]);
}

void FormulaLabelMouseDown(DoubleDialRecord& d, int i, int button) {
    if (i < 0 || i >= int(d.lblStarURA.size()) || button != 2) return;
    d.lblStarURA[size_t(i)].visible = false;
}

void HideAllMarkers(DoubleDialRecord& d) {
    // The two copy arrays are kept outside d.markers, so they need loops of their own.
    for (RingMarkers& m : d.markers)
        for (DialLabel& l : m.imgStarUra) l.visible = false;
    for (DialLabel& l : d.imgStarUraMi) l.visible = false;
    for (DialLabel& l : d.imgStarUraM) l.visible = false;
}

// ---- Drops on markers -------------------------------------------------------------

namespace {

enum class DropAction {
    PinFreestyle,    // the free-style point to the marker
    AMinusBMinusX,   // (A - B - X) mod 360
    APlusBPlusX,     // (A + B + X) mod 360
    PictureMidCX,    // A + B - (C/X)
    PictureMMX,      // M + M - X
    MidpointMX,      // M/X
    ManualArc,       // the arc glyph's factor lands on the marker
    PictureOfPair,   // marker 0's A + B - X composed
};

constexpr int kAnyButton = 0, kRight = 2, kNotRight = -2;

struct MarkerDropRow {
    const char* target;
    const char* source;
    // 7 stands for all three markers, 6 for markers 1 and 2, 2 for marker 1 and 1 for marker 0.
    int markers;     // bit k: marker k takes the drop
    int button;      // kAnyButton, kRight, kNotRight
    DropAction action;
    // For a free-style pin this is the ring code handed to PinFreestyle; PictureOfPair does not
    // read it.
    int slot;        // manual marker slot; the ring row of a manual-arc glyph
};

// No two rows accept the same drop, so their order has no effect now. FindDrop returns the first
// match, so an added row that overlaps another would make the order count.
constexpr MarkerDropRow kMarkerDrops[] = {
    {"imgStarUra", "imgStarFreestyle", 7, kAnyButton, DropAction::PinFreestyle, 0},
    {"imgStarUraV", "imgStarFreestyle", 7, kAnyButton, DropAction::PinFreestyle, 2},
    {"imgStarUraT", "imgStarFreestyle", 7, kAnyButton, DropAction::PinFreestyle, 1},
    {"imgStarUraT", "imgStarV2", 1, kRight, DropAction::AMinusBMinusX, 1},
    {"imgStarUraT", "imgStarV2", 1, kNotRight, DropAction::APlusBPlusX, 2},
    {"imgStarUraT", "imgStarV2", 2, kAnyButton, DropAction::PictureMidCX, 2},
    {"imgStarUraT", "imgStarV", 2, kRight, DropAction::PictureMMX, 1},
    {"imgStarUraT", "imgStarV", 2, kNotRight, DropAction::MidpointMX, 1},
    {"imgStarUraT", "imgStarT", 6, kRight, DropAction::PictureMMX, 2},
    {"imgStarUraT", "imgStarT", 6, kNotRight, DropAction::MidpointMX, 1},
    {"imgStarUraT", "imgStarV3", 7, kAnyButton, DropAction::ManualArc, 0},
    {"imgStarUraT", "imgStarV4", 7, kAnyButton, DropAction::ManualArc, 1},
    {"imgStarUraT", "imgStarT", 1, kAnyButton, DropAction::PictureOfPair, 0},
    {"imgStarUraT", "imgStarV", 1, kAnyButton, DropAction::PictureOfPair, 0},
};

bool ButtonMatches(int rule, int button) {
    // kNotRight takes the left and the middle button alike.
    return rule == kAnyButton || (rule == kRight ? button == 2 : button != 2);
}

const MarkerDropRow* FindDrop(const QString& target, int k, const QString& source, int button) {
    for (const MarkerDropRow& row : kMarkerDrops)
        if (target == QLatin1String(row.target) && source == QLatin1String(row.source) && (row.markers >> k & 1) &&
            ButtonMatches(row.button, button))
            return &row;
    return nullptr;
}

// A manual point from marker k of the outer chart and glyph X, all on ring 1.
void BuildManualPoint(DoubleDialRecord& d, MarkerSteps& steps, const MarkerDropRow& row, int k, int X) {
    const RingMarkers& m = d.markers[kOuterMarkers];
    const auto& F = m.MarkerFactors[size_t(k)];
    const MarkerRow& L = d.RingPositions[1];
    // Longitudes are widened to 64 bits before they are added or subtracted, so the sums of three
    // cannot overflow.
    const auto at = [&L](int f) { return int64_t(L[size_t(f)]); };
    const int64_t M = m.MarkerPositions[size_t(k)][2];
    // The caption counts markers from 1: marker 1 appears as (2).
    const QString n = Num(k + 1);
    Angle value = 0;
    QString text;
    switch (row.action) {
    case DropAction::AMinusBMinusX:
        // In degrees, 10 - 200 - 300 is -490, and two circles more make it 230.
        value = Reduced(at(F[0]) - at(F[1]) - at(X) + 2 * kCircle);
        text = Code(F[0]) + '-' + Code(F[1]) + '-' + Code(X);
        break;
    case DropAction::APlusBPlusX:
        value = Reduced(at(F[0]) + at(F[1]) + at(X));
        text = Code(F[0]) + '+' + Code(F[1]) + '+' + Code(X);
        break;
    case DropAction::PictureMidCX:
        value = MarkerPicture(Angle(at(F[0])), Angle(at(F[1])), MarkerMidpoint(Angle(at(F[2])), Angle(at(X))));
        text = Code(F[0]) + '+' + Code(F[1]) + '-' + Code(F[2]) + '/' + Code(X);
        break;
    case DropAction::PictureMMX:
        // Passing the marker as both members reflects X about it: M at 50 degrees and X at 30 give
        // 70.
        value = MarkerPicture(Angle(M), Angle(M), Angle(at(X)));
        text = "(" + n + ")+(" + n + ")-" + Code(X);
        break;
    case DropAction::MidpointMX:
        value = MarkerMidpoint(Angle(M), Angle(at(X)));
        text = "(" + n + ")/" + Code(X);
        break;
    // The remaining actions are carried out in MarkerDragDrop and do not build a manual point.
    default: return;
    }
    steps.ShowManualMarker(row.slot, value, text);
}

}  // namespace

bool MarkerDragDrop(DoubleDialRecord& d, MarkerSteps& steps, const QString& target, int k, const QString& source,
                    int index, int button) {
    const ArrayRef a = ArrayOf(target);
    // Drops are taken by the markers themselves, not by their copies, and ring 3 takes none.
    if (a.family < 0 || a.copy != Copy::None || a.family == kRing3Markers || !ValidKind(k)) return false;
    const MarkerDropRow* row = FindDrop(target, k, source, button);
    if (!row) return false;
    const Angle M = d.markers[size_t(a.family)].MarkerPositions[size_t(k)][2];
    switch (row->action) {
    case DropAction::PinFreestyle:
        if (index < 0 || index >= 18) return false;
        steps.PinFreestyle(index, M, row->slot);
        return true;
    case DropAction::ManualArc:
        if (!ValidFactor(index)) return false;
        // The arc is what must be added to the glyph's longitude to reach the marker. With the
        // marker at 40 degrees and the glyph at 350, the difference -310 becomes 50, and 350 + 50
        // is 40 again.
        d.ManualArc = Reduced(int64_t(M) - d.RingPositions[size_t(row->slot)][size_t(index)]);
        steps.RefreshDial();
        return true;
    case DropAction::PictureOfPair: {
        if (!ValidFactor(index)) return false;
        RingMarkers& m = d.markers[kOuterMarkers];
        // Marker 0's pair becomes the first two members of the picture, and the dropped glyph will
        // be the third.
        m.PickKind = 1;
        m.MarkerFactors[1][0] = m.MarkerFactors[0][0];
        m.MarkerFactors[1][1] = m.MarkerFactors[0][1];
        // The glyph presses waiting for a drop are done with.
        steps.TakePendingPair(PendingPress::MirroredV);
        // Both presses must be used up before the composition: a pair still waiting would set
        // PickKind back to 0 there and compose a midpoint in place of the picture.
        steps.TakePendingPair(PendingPress::OuterT);
        if (button == 2) {
            // 5 is the outer family's marker pick, so the composition itself selects marker 1.
            d.PickRing = 5;
            ComposePicturePoint(d, steps, kOuterMarkers, index);
        } else {
            d.PickRing = 7;
            ComposePicturePoint(d, steps, kOuterMarkers, index);
            // Pick 7 left the picture unselected, so marker 2 is shown with its copies first and
            // marker 1 is then selected as by a double-click, which also lowers MarkerDoubleClick
            // again.
            PlaceOuter(d, 2, true);
            MarkerDblClick(d, steps, QStringLiteral("imgStarUraT"), 1);
        }
        return true;
    }
    default:
        if (!ValidFactor(index)) return false;
        BuildManualPoint(d, steps, *row, k, index);
        return true;
    }
}

}  // namespace dials::doubledial
