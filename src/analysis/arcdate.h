#pragma once
// The dates of the daily solar-arc table (frmDailyArc): the solar arc of the
// window's date, and the day on which the solar arc reaches each row's arc.
//
// Both work on a chart state the caller owns (the session's, or a copy taken
// under the session's lock for the worker) and write no chart table; they ask the
// ephemeris only.
#include "analysis/arcrow.h"
#include "engine/chartstate.h"
#include "engine/directions.h"
#include "engine/momentsearch.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace analysis {

// The birth the table counts from: the birth date (a day serial, the main
// window's natal picker), ring 0's clock time, place and zone, and the natal Sun
// ChartPositions(0, SU).
engine::BirthMoment DailyArcBirth(const engine::ChartState& state, int32_t birthSerial);

// The place the window's solar arc is taken at: the transit place and zone, or the
// natal ones while the transit has no place (latitude and longitude both 0). A
// transit place on the equator or on the prime meridian is a place.
engine::MomentPlace DailyArcPlace(const engine::ChartState& state);

// The solar arc on a date (a day serial, counted from the birth date in whole days
// as the age in years, the birth clock time added to its fraction), in arc-seconds
// 0..1295999: the progressed Sun at DailyArcPlace less the natal Sun, plus 1296000
// when it stands behind. The transit place entries are left as they are.
engine::Angle CalcArcForDate(engine::ChartState& state, int32_t birthSerial, int32_t dateSerial);

// The date of one arc row: the day serial (date-list cell 8), the common-era day,
// month and year (cells 9..11) and "dd/mm/<Buddhist-era year>" (cell 4). A row
// whose arc gives no date has Found false, zeros and an empty text.
struct ArcRowDate {
    bool Found = false;
    int32_t Serial = 0;
    int Day = 0, Month = 0, Year = 0;
    QString Text;
    bool operator==(const ArcRowDate&) const = default;
};

// The date of a day serial as an arc row shows it; not found outside the years
// 100..9999 that a date can be split into.
ArcRowDate ArcRowDateOf(int32_t serial);

// Told after each stretch of rows is dated: rows dated so far and all rows. Returning
// false stops the dating (the window's cancel).
using ArcDateProgress = std::function<bool(int done, int total)>;

// The dates of the arc rows, in their order (the window passes them rising, as the
// arc list is sorted): birth date + SolarArcToDays of the row's D:MM:SS arc, arcs
// in arc-seconds 0..1295999. A row whose arc gives no date (not reached, outside
// 0..1295999, a date outside the calendar) shows none; it never takes the previous
// row's date. When progress stops the dating, the rows not dated are left out.
std::vector<ArcRowDate> ArcRowsToDates(engine::ChartState& state, const engine::BirthMoment& birth,
                                       std::span<const engine::Angle> arcs, const ArcDateProgress& progress = {});

// The colour of a date row's "Formula" cell by the personal points (factors 0..5)
// among its factors A, B and C (date-list cell 14; 23 for a two-factor row).
enum class ArcFormulaColour { Unchanged, Red, Blue, Magenta };
ArcFormulaColour ArcRowFormulaColour(int a, int b, int c);

// Red is colour 249 (249, 0, 0).
constexpr int kArcFormulaRed = 249;

// The same for an arc row: C is its third factor (P1 for codes 18 and 20), 23 for
// the two-factor codes.
ArcFormulaColour ArcRowFormulaColour(const ArcHit& hit);

// One row of the date list lvwFilter: the arc row, its date, the "Formula" cell's
// colour, and the list's cells 1..17 (cell 0 empty): key, glyph text, arc D:MM, the
// date, seven-digit arc, D:MM:SS, arc value, day serial, day, month, year, A, B, C
// (or 23, or P1), code, P2 or P, plain text with class label. A row without a date
// leaves cells 4 and 8..11 empty.
struct ArcDateRow {
    ArcHit hit;
    ArcRowDate date;
    ArcFormulaColour colour = ArcFormulaColour::Unchanged;
    std::array<QString, 18> cells{};

    // A double-click hands the row's date back only when it has one.
    bool CanHandBack() const { return date.Found; }
};
ArcDateRow ArcDateRowOf(const ArcHit& hit, const ArcRowDate& date);

// The date list of the arc rows, in their order (the window sorts the arc list
// rising first): each row dated by its shown arc v' (cell 6), as ArcRowsToDates
// over arcs does; stopping as it does.
std::vector<ArcDateRow> ArcRowsToDates(engine::ChartState& state, const engine::BirthMoment& birth,
                                       std::span<const ArcHit> rows, const ArcDateProgress& progress = {});

}  // namespace analysis
