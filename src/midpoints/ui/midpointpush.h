#pragma once
// The main window's point push into the formula listing window (MidpointPush):
// while frmMidpoint is open, the point the main window selects (an explained or
// clicked formula result point, a chart factor, the manual point, a user point) is
// written into the listing's point: imgStar, txtStar, txtSumpus, lblAngle, lbl45 and
// lbl2230; a composed midpoint of two factors or a picture first resets that point.
// The listing's filter is not run again; while the window is closed nothing happens.
#include "engine/chartstate.h"

#include <QString>

namespace shellui {
class divAdudozu;
}

namespace midpointsui {

// What a push of glyph `index` of wheel glyph set `set` writes into the open
// listing: the glyph as the wheel draws it, `star` into txtStar (a factor index
// text, or empty), the longitude. `keepStar` leaves txtStar as it was.
void PushPointToListing(shellui::divAdudozu& main, int set, int index, const QString& star, bool keepStar,
                        engine::Angle position);

// The composition root's attach step: fills the push of the result points, of the
// chart factors (a factor's meaning, the composer's single factor) and the
// composer's reset of the listing's point (FormulaResultPoints::MidpointPush and
// MidpointReset), and the push of the formula row, the manual and the user points
// (FormulaBar::MidpointPush). Runs after the wheel's step.
void AttachMidpointPush(shellui::divAdudozu& main);

}  // namespace midpointsui
