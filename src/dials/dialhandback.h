#pragma once
// The point record of a dial and its hand-back to the main window. Every pick (a
// glyph, a picture marker, an extra point, a degree, a user point) writes the five
// boxes txtStar(0..4) and then SendPointToMain hands them to the main window as a
// DialPick (the request block of entry 11); the main window replays the pick on
// its own chart and gives the focus back to the dial instance that sent it.
//
// Record forms (box 0 the kind, or the ring of a glyph or marker):
//   glyph         ring 0..3, factor, -1, -1, (left as it was)
//   marker        ring 0..2, A, B, C, kind 0..2
//   extra point   4, point 1..8, -1, -1, point
//   degree        5, 23, -1, 0 or the marker/glyph index, D:MM
//   user point    7, index, -1, -1, index
#include "dials/dialstate.h"
#include "shell/handback.h"

#include <optional>

namespace dials {

class DialActions;
using shell::DialPick;

// The record's request block: boxes 0..3 as whole numbers and box 4 as text;
// nullopt while box 0..3 do not hold whole numbers (no pick yet).
std::optional<DialPick> PickOfRecord(const HarmonicDialState& s);

// The dial's instance number (the caption's first character), 0 before it has one.
int InstanceNumber(const HarmonicDialState& s);

// The same over any dial's point record and caption digit: both dials hand back
// through these.
int InstanceNumber(const QString& instanceDigit);
std::optional<DialPick> PickOfRecord(const std::array<QString, 5>& txtStar, const QString& instanceDigit);
// A captured chart as the chart buttons send it (the date value a day serial).
DialPick::Chart CapturedChart(int32_t dateValue, const QString& time, int placeIndex,
                              const std::array<QString, engine::kPlaceFieldCount>& place);

// Writes the record (five texts).
void SetPointRecord(HarmonicDialState& s, const QString& b0, const QString& b1, const QString& b2, const QString& b3,
                    const QString& b4);

// Hands the record to the main window when the dial still shows the main window's
// charts (ChartsMatchMain) and holds a pick: the stay-on-top state again, then the
// pick with this dial's instance number. Otherwise nothing.
void SendPointToMain(HarmonicDialState& s, const DialSource& src, DialActions& act);

// Toolbar9 button 12: when the dial's charts are no longer the main window's, one
// pick that carries the dial's two charts (dates, times, places), the name and the
// record: the main window writes the charts into its data-entry panel, recomputes
// transit then natal, then replays the record. Nothing when the charts match.
void ChartBackToMain(HarmonicDialState& s, const DialSource& src, DialActions& act);

// Entry 11's plan: what the main window does with a dial's request.
shell::Plan PlanDial(const DialPick& p);
// Registers entry 11 for both dial windows with the hand-back table.
void RegisterDialHandBack(shell::HandBackKindTable& table);

}  // namespace dials
