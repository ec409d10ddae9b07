#pragma once
// The picture markers of the harmonic dial: on each chart ring marker 0 the midpoint
// A/B, marker 1 the picture A+B-C and marker 2 the midpoint of a midpoint A/B//C,
// composed by dropping a glyph or a marker on a glyph of the same ring. The four
// rings differ only by the member table (kMarkerMembers): which boxes of the point
// record a composition writes, whether a selection always redraws, whether it is
// handed back. Values come from the true ring longitudes (DialCharts), never from
// the folded dial positions.
#include "dials/dialactions.h"
#include "dials/dialstate.h"

namespace dials {

// What sets the rings of the family apart.
struct MarkerMember {
    const char* array;          // imgStarUra, imgStarUraT, imgStarUraV, imgStarUraV2
    const char* letter;         // ring letter of captions and formula labels: "r ", "t ", "v ", "v2 "
    bool writesRecord;          // the composition writes the point record (box 0 the ring)
    bool glyphOnItselfKeepsB;   // box 2 after a drop of A on A: A (else -1)
    bool alwaysRedraws;         // a selection redraws even without a double-click
    bool handsBack;             // a selection is handed to the main window
};
extern const MarkerMember kMarkerMembers[kDialRings];

// A/B (the near or far midpoint by the 90-degree quadrants, rounded half to even),
// A+B-C and A/B//C of three longitudes.
Angle MarkerMidpoint(Angle a, Angle b);
Angle MarkerPicture(Angle a, Angle b, Angle c);
Angle MarkerMidpointOfMidpoint(Angle a, Angle b, Angle c);

// The formula of marker k of a ring from its members as codes (the Vertex Vx):
// "SU/MO", "SU+MO-JU", "SU/MO//JU"; k 0 reads row 0, k 1 and 2 row 1 when fromRow1
// (the formula label and the tool tip), else row k; member C of marker 2 is always
// row 2's (a Ctrl drop builds marker 2 with its own C). Empty for another k.
QString MarkerFormula(const RingMarkers& m, int k, bool fromRow1);

// One ring's true longitudes by FactorIndex, the table a marker family reads.
using MarkerRow = std::array<Angle, kDialFactors>;

// What a composition did to a family's rows: the kind composed and its members
// (a midpoint A, X, -1), or nothing composed.
struct MarkerComposition {
    bool composed = false;
    int kind = 0;
    std::array<int, 3> members{-1, -1, -1};
};

// The rows of a drop on glyph X, shared by every marker family of both dials: the
// family's kind (PickKind) picks the rows written, the markers shown and hidden; no
// placing, selecting or point record. L is the family's ring.
MarkerComposition ComposeMarkerRows(RingMarkers& m, const MarkerRow& L, int X);
// Marker k's A and B longitudes and value from members A, B, C on ring L; zeros
// for a kind outside 0..2 or a member that is no factor.
std::array<Angle, 3> MarkerValues(const MarkerRow& L, int k, int A, int B, int C);
// Marker k of the family recomputed from members A, B, C on ring L; false (and
// nothing changed) for a bad kind or member.
bool CalcMarkerRow(RingMarkers& m, const MarkerRow& L, int k, int A, int B, int C);
// A left press without Shift on marker k: 0 takes its pair as the picture's first
// members, 1 keeps its members; both make the next drop compose a picture. False for
// a bad kind.
bool PressMarkerRows(RingMarkers& m, int k);

// A formula label shown with its text under a marker label (a Shift-left press).
void ShowFormulaLabel(DialLabel& label, const DialLabel& marker, const QString& text);

// A drop on glyph X of the ring composes the ring's current kind (PickKind):
// 0 the midpoint of row 0's A with X, 1 the picture of row 1's A and B with X,
// 2 (a Ctrl press) marker 2 of row 1's A and B with X, kept in row 2. A kind
// outside 0..2 or a factor outside 0..22 composes nothing. Selects per PickRing.
void ComposePicturePoint(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int X);
// Marker k of the ring recomputed from members A, B, C (the redraw's step 10).
void CalcMarker(HarmonicDialState& s, int ring, int k, int A, int B, int C);
// The redraw's steps 10 and 11: the markers of rings whose box is clear hidden,
// every visible marker recomputed, then placed; the formula labels take the
// scheme's colour where they stand.
void RecalcVisibleMarkers(HarmonicDialState& s);
// The pointer turned to marker k, the caption, the point record, the redraw and the
// hand-back as the ring's member says. Nothing while MarkersBusy.
void SelectMarker(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int k);
// Markers 0 (k 0) or 0 and 1 (k 1) of the ring composed from A, B, C without
// selecting; nothing when B < 0.
void RebuildMarkers(HarmonicDialState& s, const DialSource& src, DialActions& act, int k, int A, int B, int C,
                    int ring);
// The marker labels' events (button 1 left, 2 right, 4 middle; shift the sum of 1
// Shift, 2 Ctrl, 4 Alt). MarkerMouseDown returns true when the marker starts a drag.
void MarkerDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int k);
bool MarkerMouseDown(HarmonicDialState& s, int ring, int k, int button, int shift);
QString MarkerToolTip(const HarmonicDialState& s, int ring, int k);
// lblStarURA(i): the right button hides it.
void FormulaLabelMouseDown(HarmonicDialState& s, int i, int button);
// lblHarmonic's click: all twelve markers hidden.
void HideAllMarkers(HarmonicDialState& s);

// A picture marker of the main window (ring 0..2, its marker 0 or 1 and its factors
// A, B, C) replayed on the dial's ring: the midpoint, and for marker 1 the picture.
// Marker 2 and other rings do nothing.
void ReplayMainMarker(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int marker, int A,
                      int B, int C);

}  // namespace dials
