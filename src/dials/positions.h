#pragma once
// The dial's own copy of the charts and what its mode makes of them: the folding
// into the dial span, the arc dials, the Thai dial's sidereal shift, the capture of
// the chart keys and header texts, the ring and option boxes of the panel, the arc
// box, and the house cusps and ayanamsa computed on the captured charts.
#include "dials/dialstate.h"

#include <optional>

namespace dials {

// Once when a dial opens: the glyph captions of the four rings, the user points and
// the sign glyphs, the extra points' names and the ring names. The mode is set
// afterwards by ChangeMode.
void InitHarmonicTable(HarmonicDialState& s);

// What a mode change asks of the window.
struct ModeChange {
    bool accepted = false;          // false: an arc dial refused (no positive arc); nothing changed
    int turnRing = -1;              // the glyph whose double-click turns the pointer
    int turnFactor = -1;            // after the redraw (house and Thai dials), else -1
};
// The click of cboHarmonic with a new mode; arcText is txtArc's text. A refused arc
// dial leaves s.mode on the mode drawn (the window puts the combo back). An accepted
// change is followed by RefreshDial and, when turnRing >= 0, by the pointer turn.
ModeChange ChangeMode(HarmonicDialState& s, int mode, const QString& arcText);

// Step 6 of the redraw: DialCharts, RingFolded, RingAngles, HarmonicFactor, and
// unless the chart is locked the extra points, the captured chart keys and texts and
// the header labels.
void PrepareRingPositions(HarmonicDialState& s, const DialSource& src);

// Mouse-up on CheckCircle(index) after the box changed: RingMask, and the last ring
// never unticked (R or T ticked back). The caller then runs ComputeDialGeometry.
void RingCheckMouseUp(HarmonicDialState& s, int index);

// The option boxes of the panel (each then redraws, or not, as its comment says).
void CheckActiveStarClick(HarmonicDialState& s);   // LastFactor; then RefreshDial
void ChkMcAsSuClick(HarmonicDialState& s);         // MC, AS, Moon hidden or shown; then RefreshDial
void CheckAscendantClick(HarmonicDialState& s);    // WorldHouses; no redraw

// A degree or arc typed into txtOngsa or txtArc: "D:MM" or whole degrees, reduced
// into 0..1295999 (a negative value counts back from 360). nullopt for a text that is
// no number.
std::optional<Angle> ParseDialDegreeText(const QString& text);
// A key typed into those boxes: the character to insert (space, "." and "/" become
// ":"), or nullopt when the key is dropped. Backspace and Enter are the caller's.
std::optional<QChar> FilterDialDegreeKey(QChar typed);

// Enter (or a double-click) in txtArc.
enum class ArcEntry { PutBackInitial, Dropped, Redraw };
// PutBackInitial: the text was empty; *text becomes FormatDegMin(InitialArc).
// Dropped: no number, or 0; nothing changes. Redraw: ArcDialArc set; the caller
// pins the arc dial, runs RefreshDial and unpins it.
ArcEntry ArcBoxEnter(HarmonicDialState& s, QString* text);

// The Lahiri ayanamsa at chart 0's or chart 1's captured moment and place, 0..1295999.
Angle LahiriAyanamsa(HarmonicDialState& s, int chart);
// The cusps of chart 0 or 1 in the house system letter ("X", "P", "K") into
// DialHouseCusps and DialCuspAngles.
void CalcHouseCusps(HarmonicDialState& s, int chart, QChar systemLetter);

}  // namespace dials
