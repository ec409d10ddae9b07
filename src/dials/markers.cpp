/*
 * Composes points from glyphs dropped on a chart ring, keeps their member rows and longitudes, and
 * turns the pointer to them. A press leaves PickKind, PickRing and the first members behind; the
 * drop then runs ComposePicturePoint, which lets ComposeMarkerRows rewrite the rows, places the
 * label and may select it. The functions that take RingMarkers and a MarkerRow work on one ring
 * alone, the others on the whole dial state. Rebuilding and replaying fill in what a press would
 * have left and then run the same drop path, so the rows must be set before the drop.
 */
#include "dials/markers.h"

#include "dials/dialhandback.h"
#include "dials/dialmodes.h"
#include "dials/extrapoints.h"
#include "dials/refresh.h"
#include "dials/sectors.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"

namespace dials {

// Indexed by ring, so the row order must match DialCharts and the dial's markers.
const MarkerMember kMarkerMembers[kDialRings] = {
    // array           letter  writesRecord keepsB alwaysRedraws handsBack
    {"imgStarUra", "r ", true, false, false, true},
    {"imgStarUraT", "t ", true, true, false, true},
    {"imgStarUraV", "v ", true, true, false, true},
    {"imgStarUraV2", "v2 ", false, false, true, false},
};

namespace {

bool ValidRing(int ring) { return ring >= 0 && ring < kDialRings; }
bool ValidKind(int k) { return k >= 0 && k < 3; }
bool ValidFactor(int f) { return f >= 0 && f < kDialFactors; }

// The remainder of a negative number is zero or negative in C++, hence the extra circle: -1
// becomes kCircle - 1. The result lies from 0 up to, but not including, kCircle.
Angle Reduced(Angle a) {
    int64_t r = int64_t(a) % kCircle;
    return Angle(r < 0 ? r + kCircle : r);
}

// Every kind but 0 and 1 falls to the last formula, so MarkerValues checks k before calling. For
// kind 0 c is ignored and passed as 0.
Angle MarkerValue(int k, Angle a, Angle b, Angle c) {
    switch (k) {
    case 0: return MarkerMidpoint(a, b);
    case 1: return MarkerPicture(a, b, c);
    default: return MarkerMidpointOfMidpoint(a, b, c);
    }
}

QString Code(int f) { return engine::FactorCode(engine::Names(), f); }

QString Num(int v) { return QString::number(v); }

void WriteComposedRecord(HarmonicDialState& s, int a, const QString& b, int c) {
    s.txtStar[1] = Num(a);
    s.txtStar[2] = b;
    s.txtStar[3] = Num(c);
}

// A glyph label's height in pixels at its font size, the em of the font at 96 dots
// an inch: the formula label stands under the marker by it.
double GlyphHeight(double points) { return points * 96.0 / 72.0; }

}  // namespace

Angle MarkerMidpoint(Angle a, Angle b) {
    Angle x = Reduced(a), y = Reduced(b);
    return Reduced(engine::RoundHalfEven(engine::Midpoint(x, y)));
}

Angle MarkerPicture(Angle a, Angle b, Angle c) { return engine::PicturePoint(Reduced(a), Reduced(b), Reduced(c)); }

// The inner midpoint is already rounded and reduced before it is paired with c, so C is not
// interchangeable with A or B.
Angle MarkerMidpointOfMidpoint(Angle a, Angle b, Angle c) { return MarkerMidpoint(MarkerMidpoint(a, b), c); }

QString MarkerFormula(const RingMarkers& m, int k, bool fromRow1) {
    if (!ValidKind(k)) return {};
    // fromRow1 makes a difference only for k 2: k 0 reads row 0 and k 1 reads row 1 either way.
    const auto& row = m.MarkerFactors[size_t(k == 0 ? 0 : fromRow1 ? 1 : k)];
    switch (k) {
    case 0: return Code(row[0]) + QLatin1Char('/') + Code(row[1]);
    case 1: return Code(row[0]) + QLatin1Char('+') + Code(row[1]) + QLatin1Char('-') + Code(row[2]);
    default: {
        // Member C of marker 2 is row 2's: it equals row 1's after every picture, and
        // after a Ctrl drop it is the glyph the marker was built with.
        const int c = m.MarkerFactors[2][2];
        return Code(row[0]) + QLatin1Char('/') + Code(row[1]) + QStringLiteral("//") + Code(c);
    }
    }
}

// Bad input is turned away before anything is written, so composed == false means that m is
// unchanged. Visibility flags are set here, but placing is left to the caller, which takes the
// marker's value from the third element of its positions.
MarkerComposition ComposeMarkerRows(RingMarkers& m, const MarkerRow& L, int X) {
    MarkerComposition out;
    const int k = m.PickKind;
    if (!ValidFactor(X) || !ValidKind(k)) return out;   // Alt or Shift with Ctrl: nothing is composed
    auto& F = m.MarkerFactors;
    auto& P = m.MarkerPositions;
    // Members written by a press or a replay from elsewhere may be out of range.
    if (!ValidFactor(F[0][0]) && k == 0) return out;
    // Kinds 1 and 2 both start from row 1's pair. The checks also keep the lookups in L inside the
    // table.
    if (k != 0 && (!ValidFactor(F[1][0]) || !ValidFactor(F[1][1]))) return out;
    const auto at = [&L](int f) { return L[size_t(f)]; };

    out.composed = true;
    out.kind = k;
    if (k == 0) {
        m.imgStarUra[1].visible = m.imgStarUra[2].visible = false;
        F[0][1] = X;
        P[0][0] = at(F[0][0]);
        P[0][1] = at(X);
        P[0][2] = MarkerMidpoint(P[0][0], P[0][1]);
        // A glyph dropped on itself gives no midpoint to show, yet the row and positions are still
        // written.
        m.imgStarUra[0].visible = F[0][0] != X;
        out.members = {F[0][0], X, -1};
    } else if (k == 1) {
        // Dropping on one of the pair's own members doubles that member and subtracts the other.
        // With A at 10 and B at 25 degrees, a drop on B gives 25 + 25 - 10 = 40, and a drop on A
        // gives 10 + 10 - 25 = -5, that is 355.
        const int a0 = F[1][0], b0 = F[1][1];
        std::array<int, 3> row = X == b0 ? std::array<int, 3>{b0, b0, a0}
                                 : X == a0 ? std::array<int, 3>{a0, a0, b0}
                                           : std::array<int, 3>{a0, b0, X};
        F[1] = row;
        P[1] = {at(row[0]), at(row[1]), 0};
        P[1][2] = MarkerPicture(P[1][0], P[1][1], at(row[2]));
        m.imgStarUra[0].visible = m.imgStarUra[1].visible = true;
        // Marker 2 is worked out from the same three members but stays hidden. A Shift-right press
        // in MarkerMouseDown shows it later from this stored value, without computing it again.
        F[2] = row;
        P[2] = {P[1][0], P[1][1], MarkerMidpointOfMidpoint(P[1][0], P[1][1], at(row[2]))};
        m.imgStarUra[2].visible = false;
        out.members = row;
    } else {
        // A Ctrl drop: marker 2 of the ring's picture members A and B with the
        // dropped glyph, kept in row 2 so that a redraw recomputes the same point.
        const std::array<int, 3> row{F[1][0], F[1][1], X};
        F[2] = row;
        P[2] = {at(row[0]), at(row[1]), 0};
        P[2][2] = MarkerMidpointOfMidpoint(P[2][0], P[2][1], at(X));
        out.members = row;
    }
    return out;
}

bool CalcMarkerRow(RingMarkers& m, const MarkerRow& L, int k, int A, int B, int C) {
    // Checked here as well as in MarkerValues, because that answers bad members with zeros, and
    // storing them would move the marker to longitude 0. C is not checked for kind 0, where it may
    // be -1 or a leftover.
    if (!ValidKind(k) || !ValidFactor(A) || !ValidFactor(B)) return false;
    if (k != 0 && !ValidFactor(C)) return false;
    m.MarkerPositions[size_t(k)] = MarkerValues(L, k, A, B, C);
    return true;
}

std::array<Angle, 3> MarkerValues(const MarkerRow& L, int k, int A, int B, int C) {
    if (!ValidKind(k) || !ValidFactor(A) || !ValidFactor(B) || (k != 0 && !ValidFactor(C))) return {};
    const Angle a = L[size_t(A)], b = L[size_t(B)];
    return {a, b, MarkerValue(k, a, b, k == 0 ? 0 : L[size_t(C)])};
}

// After a press on marker 0 with members 0 and 1, a drop on 5 leaves row 1 as 0, 1, 5. A press on
// marker 2 also returns true, but leaves the rows and PickKind as they were.
bool PressMarkerRows(RingMarkers& m, int k) {
    if (!ValidKind(k)) return false;
    if (k == 0) {
        m.PickKind = 1;
        m.MarkerFactors[1][0] = m.MarkerFactors[0][0];
        m.MarkerFactors[1][1] = m.MarkerFactors[0][1];
    } else if (k == 1) {
        m.PickKind = 1;
    }
    return true;
}

void ShowFormulaLabel(DialLabel& label, const DialLabel& marker, const QString& text) {
    // Centred below the marker, pulled inside the picture.
    label.text = text;
    label.face = DialLabel::Face::Text;
    label.anchor = DialLabel::Anchor::TopCentre;
    label.x = marker.x;
    // For a 12-point marker GlyphHeight gives 16 pixels, so the formula starts 6.4 pixels below
    // marker.y.
    label.y = marker.y + 0.4 * GlyphHeight(marker.points);
    label.keepInside = true;
    label.visible = true;
}

void ComposePicturePoint(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int X) {
    if (!ValidRing(ring)) return;
    RingMarkers& m = s.markers[size_t(ring)];
    const MarkerMember& member = kMarkerMembers[ring];
    const MarkerComposition c = ComposeMarkerRows(m, s.DialCharts[size_t(ring)], X);
    if (!c.composed) return;
    const int k = c.kind;
    const auto& P = m.MarkerPositions;
    if (member.writesRecord) {
        s.txtStar[0] = Num(ring);
        const auto& r = c.members;
        // Where the ring writes a record, factor 7 dropped on itself gives 7, -1, -1 on ring 0 but
        // 7, 7, -1 on rings 1 and 2.
        if (k == 0)
            WriteComposedRecord(s, r[0], r[0] == X && !member.glyphOnItselfKeepsB ? Num(-1) : Num(X), -1);
        else
            WriteComposedRecord(s, r[0], Num(r[1]), r[2]);
    }

    // Longitudes are compared, not factor numbers, so two different factors at the same place
    // count as coinciding too. A midpoint of such a pair is neither placed nor selected.
    if (P[size_t(k)][0] != P[size_t(k)][1]) {
        PlaceMarker(s, ring, P[size_t(k)][2], k);
        // PickRing is the ring itself after a glyph press and 4 + ring after a marker press, so 2
        // and 6 both mean ring 2. A drag begun on a glyph selects marker 0 even if it composed a
        // picture; one begun on a marker selects marker 1. Kind 2 selects its own marker in both
        // cases.
        if (k == 2) {
            if (s.PickRing == ring || s.PickRing == 4 + ring) SelectMarker(s, src, act, ring, 2);
        } else if (s.PickRing == ring) {
            SelectMarker(s, src, act, ring, 0);
        } else if (s.PickRing == 4 + ring) {
            SelectMarker(s, src, act, ring, 1);
        }
    } else if (k == 1) {
        // With A and B at one longitude there is no midpoint to show, so the picture stands alone
        // and the pointer does not turn to it.
        m.imgStarUra[0].visible = false;
        PlaceMarker(s, ring, P[1][2], 1);
    }
}

void CalcMarker(HarmonicDialState& s, int ring, int k, int A, int B, int C) {
    if (!ValidRing(ring)) return;
    CalcMarkerRow(s.markers[size_t(ring)], s.DialCharts[size_t(ring)], k, A, B, C);
}

void RecalcVisibleMarkers(HarmonicDialState& s) {
    // The header's visibility rule: the markers of a ring whose box is clear go.
    for (int ring = 0; ring < kDialRings; ++ring)
        if (!s.CheckCircle[size_t(CheckIndexOfRing(ring))])
            for (DialLabel& l : s.markers[size_t(ring)].imgStarUra) l.visible = false;
    // Two passes: every visible marker gets its new value before the first label is placed.
    for (int k = 0; k < 3; ++k)
        for (int ring = 0; ring < kDialRings; ++ring) {
            const RingMarkers& m = s.markers[size_t(ring)];
            if (!m.imgStarUra[size_t(k)].visible) continue;
            const auto& F = m.MarkerFactors[size_t(k)];
            CalcMarker(s, ring, k, F[0], F[1], F[2]);
        }
    for (int k = 0; k < 3; ++k)
        for (int ring = 0; ring < kDialRings; ++ring) {
            const RingMarkers& m = s.markers[size_t(ring)];
            if (m.imgStarUra[size_t(k)].visible) PlaceMarker(s, ring, m.MarkerPositions[size_t(k)][2], k);
        }
    // The formula labels stay where they were put; only the scheme's colour follows.
    for (DialLabel& l : s.lblStarURA) l.colour = s.MarkerCaptionColour;
}

void SelectMarker(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int k) {
    if (s.MarkersBusy || !ValidRing(ring) || !ValidKind(k)) return;
    const RingMarkers& m = s.markers[size_t(ring)];
    const MarkerMember& member = kMarkerMembers[ring];
    const Angle position = m.MarkerPositions[size_t(k)][2];
    // PointerSeconds keeps the true longitude and PointerDegrees its place on the dial. Both are
    // set before the redraw so that it finds the new pointer.
    s.PointerSeconds = position;
    s.PointerDegrees = DialDisplayPosition(s, position, s.WorldHouses) / 3600.0;
    s.lblLastAngle.text = QLatin1String(member.letter) + MarkerFormula(m, k, false) + QLatin1Char(' ') +
                          engine::FormatDegMin(s.PointerSeconds);
    // On the first three rings a selection made by a drop does not redraw; MarkerDblClick raises
    // the flag to ask for it.
    if (member.alwaysRedraws || s.MarkerDoubleClick) {
        RefreshDial(s, src);
        RenumberHouseLabels(s, 2);
    }
    // The second directed ring's markers stay on the dial: no record, no hand-back.
    const auto& F = m.MarkerFactors[size_t(k)];
    if (member.writesRecord) SetPointRecord(s, Num(ring), Num(F[0]), Num(F[1]), Num(F[2]), Num(k));
    if (member.handsBack) SendPointToMain(s, src, act);
}

namespace {

// The drops that finish a marker once its first member is pressed on the ring: B
// onto it (the midpoint), then for a picture the midpoint's pair as the second kind
// and C onto that.
void DropMarkerMembers(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int B, bool picture,
                       int C) {
    RingMarkers& m = s.markers[size_t(ring)];
    s.PickRing = ring;
    ComposePicturePoint(s, src, act, ring, B);
    if (!picture) return;
    // Must follow the first drop, which has just put B into row 0. Copied earlier, the pair coming
    // from RebuildMarkers would be A and A.
    m.PickKind = 1;
    m.MarkerFactors[1][0] = m.MarkerFactors[0][0];
    m.MarkerFactors[1][1] = m.MarkerFactors[0][1];
    ComposePicturePoint(s, src, act, ring, C);
}

}  // namespace

void RebuildMarkers(HarmonicDialState& s, const DialSource& src, DialActions& act, int k, int A, int B, int C,
                    int ring) {
    if (B < 0 || !ValidRing(ring)) return;
    RingMarkers& m = s.markers[size_t(ring)];
    // SelectMarker returns at once while this is set, so the rows and labels are renewed but the
    // pointer stays and nothing is handed back.
    s.MarkersBusy = true;
    if (k == 0 || k == 1) {
        m.PickKind = 0;
        m.MarkerFactors[0][0] = m.MarkerFactors[0][1] = A;
        DropMarkerMembers(s, src, act, ring, B, k == 1, C);
    }
    s.MarkersBusy = false;
}

void MarkerDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int k) {
    if (!ValidRing(ring)) return;
    if (kMarkerMembers[ring].alwaysRedraws) {
        SelectMarker(s, src, act, ring, k);
        return;
    }
    s.MarkerDoubleClick = true;
    SelectMarker(s, src, act, ring, k);
    s.MarkerDoubleClick = false;
}

bool MarkerMouseDown(HarmonicDialState& s, int ring, int k, int button, int shift) {
    if (!ValidRing(ring) || !ValidKind(k)) return false;
    RingMarkers& m = s.markers[size_t(ring)];
    // shift is compared for equality, so Shift together with Ctrl counts as a plain left press
    // below.
    if (button == 1 && shift == 1) {
        // Three labels to a ring: marker 1 of ring 2 uses label 7.
        DialLabel& l = s.lblStarURA[size_t(3 * ring + k)];
        ShowFormulaLabel(l, m.imgStarUra[size_t(k)],
                         QLatin1String(kMarkerMembers[ring].letter) + MarkerFormula(m, k, true));
        l.colour = s.MarkerCaptionColour;
        return false;
    }
    if (button == 1) {
        PressMarkerRows(m, k);
        s.PickRing = 4 + ring;
        return true;
    }
    if (button == 2 && shift == 1) {
        // Shows marker 2 whichever of the ring's markers was pressed.
        PlaceMarker(s, ring, m.MarkerPositions[2][2], 2);
    } else if (button == 2) {
        m.imgStarUra[size_t(k)].visible = false;
    }
    return false;
}

QString MarkerToolTip(const HarmonicDialState& s, int ring, int k) {
    if (!ValidRing(ring) || !ValidKind(k)) return {};
    const RingMarkers& m = s.markers[size_t(ring)];
    return MarkerFormula(m, k, true) + QLatin1Char(' ') + engine::FormatPosTripleThai(m.MarkerPositions[size_t(k)][2]);
}

void FormulaLabelMouseDown(HarmonicDialState& s, int i, int button) {
    if (i < 0 || i >= int(s.lblStarURA.size()) || button != 2) return;
    s.lblStarURA[size_t(i)].visible = false;
}

// Only the visibility changes; the rows and positions remain, so a later drop can still build on
// them.
void HideAllMarkers(HarmonicDialState& s) {
    for (RingMarkers& m : s.markers)
        for (DialLabel& l : m.imgStarUra) l.visible = false;
}

void ReplayMainMarker(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int marker, int A,
                      int B, int C) {
    if (ring < 0 || ring > 2 || marker < 0 || marker > 1 || !ValidFactor(A) || !ValidFactor(B)) return;
    if (marker == 1 && !ValidFactor(C)) return;
    RingMarkers& m = s.markers[size_t(ring)];
    // Stands in for a left press on glyph A. MarkersBusy is not raised here, unlike in
    // RebuildMarkers, so each drop may also select and hand back the point.
    s.DragButton = 1;
    s.DragShift = 0;
    s.PickIndex = A;
    m.PickKind = 0;
    m.MarkerFactors[0][0] = A;
    m.MarkerFactors[0][1] = B;
    DropMarkerMembers(s, src, act, ring, B, marker == 1, C);
}

}  // namespace dials
