#pragma once
// The transit hit of the main window: a transit glyph right-dragged onto a radix
// glyph, or F9 (mnuHide(2) "FindTransitHit") for the pair found last, moves the
// transit chart to the next moment the transit factor reaches the natal point on the
// 22.5-degree dial.
//
// The search runs on a copy of the charts (timing::FindTransitHitOnChart) and is
// applied through the panel's ChartEntry: the transit date and time written, the
// transit date's change handling (slider, ring 1 with the hit list held, then the
// directed ring, the long date), then the transit picture display of the transit
// factor, its glyph double-clicked (focused), the three directed-to-radix picture
// glyphs imgStarUraVR(0..2) hidden and the pair kept in ChartView::LastTransitHitPair.
// ComposerState is 9 while the search and the redraws run and 1 on every way out. A
// search that finds nothing leaves the transit chart as it was and says why.
#include "timing/transithit.h"

namespace shellui {
class divAdudozu;
class MenuCommandRegistry;
}  // namespace shellui

namespace timingui {

// One transit hit of transit factor `transit` on natal factor `natal` (FactorIndex)
// from the main window's transit moment. Returns what the search found.
timing::HitStatus FindTransitHit(shellui::divAdudozu& main, int natal, int transit);

// F9: the pair kept by the last hit, searched again from the transit moment (the
// following contact). Nothing before a first hit.
void FindNextTransitHit(shellui::divAdudozu& main);

// The composition root's attach step (after the wheel's): the composer's right drag
// of a transit glyph onto a radix glyph (ComposerState 10) runs FindTransitHit, and
// the F9 command is registered.
void AttachTransitHits(shellui::divAdudozu& main);

// The "FindTransitHit" command of mnuHide(2) (F9), available once a pair is kept.
void RegisterTransitHitCommand(shellui::MenuCommandRegistry& commands);

}  // namespace timingui
