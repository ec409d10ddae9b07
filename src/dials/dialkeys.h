#pragma once
// The key map of the harmonic dial and its two toolbars. Every key stores its code
// in ReplayKey; a toolbar command button runs its key with no shift state, so it
// behaves exactly as the key. A key whose step cannot run ends quietly.
#include "dials/dialactions.h"
#include "dials/dialstate.h"

namespace dials {

// The keys of the map: digit keys of the main keyboard and the keypad, F10, F12 and
// the arrows, and what each does (a table, not a chain).
enum class DialKey { Lock, RebuildOthers, Vertex, LocalAxes, RingAspects, Circles, Lines90, Lines45, Capture,
                     Redraw, Arrow, None };
DialKey DialKeyOf(int keyCode);

// picStar KeyDown: key codes as the Windows virtual keys (48..57 digits, 96..105
// keypad, 121 F10, 123 F12, 37..40 arrows).
void DialKeyDown(HarmonicDialState& s, const DialSource& src, DialActions& act, int keyCode, int shift);

// Key 4's drawing on the 360-degree dial (the ring pair from RingMask).
void RingAspectKey(HarmonicDialState& s, const DialSource& src);
// The ring pair key 4 draws: DrawRingAspects(ringA, LastFactor, ringB), then the
// true positions of markRing on circle markCircle when markRing >= 0; ringA < 0
// draws nothing.
struct RingAspectPair {
    int ringA = -1, ringB = -1, markRing = -1, markCircle = -1;
};
RingAspectPair RingAspectPairOf(const HarmonicDialState& s);

// The end of a new layout: a last key 4 to 7 is run again (key 4 keeping its
// aspect mode), else the dial redraws.
void ReplayAfterLayout(HarmonicDialState& s, const DialSource& src, DialActions& act);

// Toolbar9 buttons 1..12 (the state of a toggle already set by the click into
// `pressed`), Toolbar1 buttons 1..2. The record holds the toggles' states
// (ChartLocked, UserPointsShown, VertexShown, LocalAxesShown, FreestyleShown,
// StayOnTop): keys 0, 2 and 3 press or release their buttons there, and the window
// shows them. Toolbar1 returns true for button 1: the window then lays itself out
// compactly (LayoutDialCompact, then the free-style markers and ReplayAfterLayout).
void Toolbar9_ButtonClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int button, bool pressed);
bool Toolbar1_ButtonClick(HarmonicDialState& s, DialActions& act, int button, bool pressed);
bool Toolbar9IsToggle(int button);
QString Toolbar9ToolTip(int button);
QString Toolbar1ToolTip(int button);

// The caption's lock suffix set or removed (button 1, key 0).
void SetChartLock(HarmonicDialState& s, bool locked);

// Button 10: shown, every free-style glyph visible (the parked ones at the parking
// spot); hidden, every parked glyph hidden and emptied. Glyphs on the dial stay.
void ShowFreestyleGlyphs(HarmonicDialState& s, bool shown);

// chkAspect(index) clicked: its tick in s.chkAspect toggled (the window shows it),
// the group switched, the mode set, then key 4.
void chkAspect_Click(HarmonicDialState& s, const DialSource& src, DialActions& act, int index);

}  // namespace dials
