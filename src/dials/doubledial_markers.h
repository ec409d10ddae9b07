#pragma once
// The double dial's picture markers: the harmonic dial's marker families (markers.h:
// the rows of a composition, the recomputation, the member rules) on four rings of the
// ring table, with what the double dial adds as data in kDoubleMarkerFamilies. The
// outer chart's markers have a copy mirrored about the pointer, computed from ring 2
// with the same members (MirrorMarkerPositions), and a copy on the 360 ring. What
// belongs to other parts of the window (the point record and its hand-back, the glyph
// presses waiting for their drop, the glyph highlights, the free-style and manual
// points, the redraw with its event pump) is asked of MarkerSteps.
#include "dials/doubledial.h"
#include "dials/markers.h"

#include <optional>

namespace dials::doubledial {

// Family codes (RebuildMarkers' ring argument, box 0 of a ring-3 selection).
constexpr int kInnerMarkers = 0;   // imgStarUra on ring 9, the inner chart
constexpr int kOuterMarkers = 1;   // imgStarUraT on ring 1, with imgStarUraMi (ring 2) and imgStarUraM (ring 13)
constexpr int kArcMarkers = 2;     // imgStarUraV on ring 5, chart 0 plus the arc
constexpr int kRing3Markers = 3;   // imgStarUraV2 on ring 3
constexpr int kMarkerFamilyCount = 4;

// What sets the families apart beyond the harmonic member rules.
struct DoubleMarkerFamily {
    const char* array;       // the marker labels' control array
    int ring;                // the ring of RingPositions the family reads
    int set;                 // PlaceMarker's set
    int glyphPick;           // PickRing of a press on one of the family's glyphs (-1 none)
    int markerPick;          // PickRing of a press on one of the family's markers
    MarkerMember member;     // record, glyph on itself, redraw, hand-back as on the harmonic dial
};
extern const DoubleMarkerFamily kDoubleMarkerFamilies[kMarkerFamilyCount];

// The glyph press whose pair a composition takes over: DragActiveT1 (inner chart),
// DragActiveT (outer chart), DragActiveV (mirrored glyphs), DragActiveV1 (ring 5).
enum class PendingPress { InnerT1, OuterT, MirroredV, ArcV1 };

// What the markers ask of the rest of the window.
class MarkerSteps {
public:
    virtual ~MarkerSteps() = default;
    // The window's RefreshDial with pending events let run before and after it.
    virtual void RefreshDial() = 0;
    // txtStar(box), 0..4, of the point record.
    virtual void SetPointBox(int box, const QString& text) = 0;
    // SendPointToMain (it acts only while both captured charts are the main window's).
    virtual void SendPointToMain() = 0;
    // The main window's current arc, ChartPositions(2, 0).
    virtual Angle MainArc() const = 0;
    // When the press's flag is raised (-1): the pair it recorded in PickedFactors, and
    // the flag lowered to 0; else nothing.
    virtual std::optional<std::array<int, 2>> TakePendingPair(PendingPress press) = 0;
    // ClearGlyphHighlights, and one glyph of a ring given a border (and bold type).
    virtual void ClearGlyphHighlights() = 0;
    virtual void MarkGlyph(int ring, int factor, bool bold) = 0;
    // FreestyleValues(j) = value, PlaceFreestyleMarker(j, value, ringCode), the glyph
    // red (249) for j 0..8 and blue for 9..17.
    virtual void PinFreestyle(int j, Angle value, int ringCode) = 0;
    // ManualMarkerPositions(slot) and ManualMarkerTexts(slot), imgStarManual(slot)
    // shown and its double-click handling run.
    virtual void ShowManualMarker(int slot, Angle value, const QString& text) = 0;
};

// The family's letter in captions and formula labels: the inner chart's "r " or
// "t ", the outer chart's, "v ", "v2 ".
QString MarkerLetter(const DoubleDialRecord& d, int family);
// Box 0 of the point record for the family: the inner or outer chart's number, 2, 3.
int MarkerBox(const DoubleDialRecord& d, int family);
// The family's ring is drawn under the options: its markers stand only then.
bool MarkerRingShown(const DoubleDialRecord& d, int family);

// A drop on glyph X of the family's ring (the pending first member taken over, the
// outer chart computed twice and idle while TempPointerActive), placed and selected
// by PickRing. A bad family or X composes nothing.
void ComposePicturePoint(DoubleDialRecord& d, MarkerSteps& steps, int family, int X);
// Marker k of the family recomputed from A, B, C; the outer chart also into
// MirrorMarkerPositions from ring 2.
void CalcMarker(DoubleDialRecord& d, int family, int k, int A, int B, int C);
// RefreshDial's step 16: the markers of rings switched off hidden, every visible
// marker recomputed from its members, then every visible marker label placed.
void RefreshMarkers(DoubleDialRecord& d);
// The pointer to marker k, the caption, the glyph highlights, the redraw, the point
// record and the hand-back as the family's rules say. Nothing while MarkersBusy.
void SelectMarker(DoubleDialRecord& d, MarkerSteps& steps, int family, int k);
// Markers 0 (k 0) or 0 and 1 (k 1) of the family composed from A, B, C without
// selecting; nothing when B < 0.
void RebuildMarkers(DoubleDialRecord& d, MarkerSteps& steps, int k, int A, int B, int C, int family);
// Shows and moves one label to a longitude: sets 0..3 the families' markers, 11 the
// mirrored and 13 the 360-ring copies (index 0..2), 4 and 5 imgStarPro(1..8), whose
// visibility stays as it is. Set 13 stands unfolded; a marker of a ring switched off
// is hidden instead. Any other set or index does nothing.
void PlaceMarker(DoubleDialRecord& d, int set, Angle longitude, int index);

// The marker labels' events; button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl,
// 4 Alt summed. The arrays: the four families' and imgStarUraM (a 360 copy acting for
// its outer marker) and imgStarUraMi. MarkerMouseDown returns true when a drag starts.
void MarkerDblClick(DoubleDialRecord& d, MarkerSteps& steps, const QString& array, int k);
bool MarkerMouseDown(DoubleDialRecord& d, const QString& array, int k, int button, int shift);
QString MarkerToolTip(const DoubleDialRecord& d, const QString& array, int k);
// Key 1: the last picture marker (the point record txtStar(0..4) read as whole numbers
// chart, A, B, C, kind) built again on the outer chart, the inner chart and ring 5
// where their glyph 0 is shown and the pick is not theirs; the five numbers written
// back. Nothing while a box holds no whole number (a degree or formula pick).
void RebuildOnOtherRings(DoubleDialRecord& d, MarkerSteps& steps, const std::array<QString, 5>& record);
// lblStarURA(i): the right button hides it.
void FormulaLabelMouseDown(DoubleDialRecord& d, int i, int button);
// lblHarmonic's click: every marker label hidden, their members kept.
void HideAllMarkers(DoubleDialRecord& d);

// A drop of glyph `index` of array `source` on marker k of `target` (imgStarUra,
// imgStarUraV, imgStarUraT) with DragButton `button`: a free-style point pinned, a
// manual point built from the marker and the glyph, the manual arc turned, or the
// picture A+B-X composed. Returns false when no row of the drop table matches.
bool MarkerDragDrop(DoubleDialRecord& d, MarkerSteps& steps, const QString& target, int k, const QString& source,
                    int index, int button);

}  // namespace dials::doubledial
