#pragma once
// The year lists of the transit-tools window: the moments of one year (of one
// month for the lunar ingresses) at which the transit Moon returns to its natal
// place, the Moon meets the Sun or the natal Ascendant, or the Sun or the Moon
// enters a sign; and the list's text report.
//
// Every list finds the grid moments that stepping the days, hours, minutes and
// seconds would find, asking the ephemeris only around the crossings: the Moon's
// lists in a tropical chart step over kept answers and bounds on the motion
// (timing/keptsky.h), the others run searches on the engine's moment-search core
// (predict, bracket, bisect).
// Every loop is bounded; a search that finds nothing adds no row (the list counts
// it instead), so a list never shows a moment it did not find. Meetings are taken
// on the circle, so those just before 0 degrees Aries are found like any other.
//
// Positions are whole arc-seconds (1296000 a circle); moments are day serials
// (day 0 = 30 December 1899) with a local clock time at the transit place, or at
// the natal place while the transit chart has none. Nothing here writes a chart.
#include "engine/chartstate.h"
#include "engine/datesearch.h"
#include "engine/momentsearch.h"
#include "listings/document.h"
#include "timing/keptsky.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace timing {

// The moment types of the transit-tools window: the index of the type button
// (optType). 0 and 2..5 are computed by the main window; the mansions elsewhere.
enum ListType : int {
    SolarReturnType = 0,
    LunarReturnList = 1,
    WinterSolsticeType = 2,
    SpringEquinoxType = 3,
    SummerSolsticeType = 4,
    AutumnEquinoxType = 5,
    NewMoonList = 6,
    FullMoonList = 7,
    SynodicReturnList = 8,
    LunarIngressList = 9,
    MoonOnAscendantList = 10,
    SolarIngressList = 11,
    LunarMansionList = 12,
};
constexpr int kListTypeCount = 13;

// The caption of type button t (0..12); "" outside.
QString ListTypeCaption(int type);

// One row of a list: the cells the list shows and hands back, and the moment.
struct ListRow {
    QString Text;             // the shown text (sub-item 1)
    engine::SearchMoment At;  // the moment: its day serial is sub-item 2
    QString Time;             // the time text handed to the time box (sub-item 3)
    QString SortKey;          // Moon on the Ascendant: the day serial as seven digits (sub-item 4)
    engine::Angle Sun = -1;   // new and full moons: the Sun at the moment (sub-item 5); -1 none
    engine::Angle Moon = -1;  // new and full moons: the Moon value compared (sub-item 6); -1 none
    bool Marked = false;      // new and full moons: an eclipse; Moon on the Ascendant: a conjunction
    int Sign = -1;            // ingresses: the sign entered, 0 Aries .. 11 Pisces
};

enum class ListStatus {
    Listed,     // the searches ran (rows may be missing: see Missing)
    NotAYear,   // the year text is no whole year of the Buddhist era: nothing scanned
    NoMonth,    // lunar ingresses without a month: nothing scanned
    NotAList,   // a type the window hands to the main window, or the mansions
    Stopped,    // the progress callback stopped the scan; the rows found so far
};

struct ListResult {
    ListStatus Status = ListStatus::Listed;
    std::vector<ListRow> Rows;
    int Missing = 0;   // searches that found no moment and added no row
    QString Message;   // what the window says for NotAYear and NoMonth
};

// What the window asks.
struct ListRequest {
    int Type = NewMoonList;
    QString YearText;           // txtYear: a year of the Buddhist era
    int Month = 0;              // cboMonth's list index: 1..12 a month, 0 "--เลือกเดือน--"
    bool MoonMinusSun = false;  // the synodic variant "MOt-SOt" (OptSOtMOt(1)), else "SOt-MOt"
    int32_t TransitSerial = 0;  // DTPicker(1): the lunar returns start on its day of the month
    int AdjustSeason = 1;       // DefaultAdjustSeason: 1 puts the Aries ingress at 21 arc-seconds
};

// Called after each search with the searches done and all there are; returning
// false stops the scan (the rows found so far are kept, status Stopped).
using ListProgress = std::function<bool(int done, int total)>;

// The Christian-era year of a Buddhist-era year text (blanks around allowed);
// nullopt for anything but a whole number giving a year 1..9999.
std::optional<int> ChristianYearOf(const QString& yearText);

// The list of the request on a copy of the charts (the natal positions of ring 0,
// the places, the zodiac). Reads nothing else and writes no chart. A caller that
// lists year after year may keep a memory between the calls: the ephemeris answers
// one list asked serve the next (the same rows either way).
ListResult RunYearList(engine::ChartState chart, const ListRequest& request, const ListProgress& progress = {},
                       YearListMemory* memory = nullptr);

// --- the lists (year: Christian era) ------------------------------------------------

// Twelve lunar returns, one search from the day after `dayOfMonth` of each month
// (a day past the month's end runs on into the next).
ListResult ListLunarReturns(engine::ChartState& chart, const engine::MomentPlace& place, int year, int dayOfMonth,
                            const ListProgress& progress = {});

// The natal values the meetings are taken against.
struct NatalPoints {
    engine::Angle Sun = 0, Moon = 0, Ascendant = 0;
};

// The meetings of the transit Moon: `source` gives the positions; the new and
// full moons search the ephemeris of `chart` at `place` (the lunation search of
// the chart moments) and ask `source` only for the Moon value of their rows.
ListResult ListNewMoons(engine::ChartState& chart, engine::PositionSource& source, const engine::MomentPlace& place,
                        int year, const ListProgress& progress = {});
ListResult ListFullMoons(engine::ChartState& chart, engine::PositionSource& source, const engine::MomentPlace& place,
                         int year, const ListProgress& progress = {});
// SUt - MOt = SUr - MOr ("SOt-MOt") and MOt - SOt = SUr - MOr ("MOt-SOt").
ListResult ListSynodicReturnsSunMoon(engine::PositionSource& source, const NatalPoints& natal, int year,
                                     const ListProgress& progress = {});
ListResult ListSynodicReturnsMoonSun(engine::PositionSource& source, const NatalPoints& natal, int year,
                                     const ListProgress& progress = {});
// The conjunctions ("o ") and oppositions ("x ") of the transit Moon with the
// natal Ascendant, in date order.
ListResult ListMoonOnAscendant(engine::PositionSource& source, const NatalPoints& natal, int year,
                               const ListProgress& progress = {});

// The Sun's twelve ingresses from Capricorn of the previous December to
// Sagittarius. adjustSeason 1: the Aries ingress is the first second at 21
// arc-seconds of Aries and every other the first whole minute in its sign;
// adjustSeason 0: each the first second in its sign.
ListResult ListSolarIngress(engine::PositionSource& source, int year, int adjustSeason,
                            const ListProgress& progress = {});
// Every sign the Moon enters within the 31 days from the 1st of month (1..12), at
// the first whole minute in the sign.
ListResult ListLunarIngress(engine::PositionSource& source, int year, int month, const ListProgress& progress = {});

// The text report of a list (the toolbar button): the type's caption (and the
// synodic variant) and one line a row. Empty for the types 0, 2..5 and 12.
listings::Document ReturnTextReport(int type, bool moonMinusSun, const std::vector<ListRow>& rows);

// What a double-click on a row hands to the main window: the transit date (the
// row's day, less 26 for the lunar returns and the new and full moons, whose
// moment the main window's own search finds again from there) and the time box
// text. Not found for a type the window does not list.
engine::FoundMoment PickedMoment(int type, const ListRow& row);

// A lunation placed on the main wheel by the list's send button: moon-phase glyph
// `Glyph` (0..12, the row's index) at the Sun's longitude, with the Moon value,
// the day serial, the time text and the tip ("N" or "F" and the row's text).
struct SentLunation {
    int Glyph = 0;
    engine::Angle Sun = 0, Moon = 0;
    int32_t Serial = 0;
    QString Time, Tip;
};
// The lunations of a new- or full-moon list (the first 13 rows that carry a Sun);
// none for any other type.
std::vector<SentLunation> SentLunations(int type, const std::vector<ListRow>& rows);

// The year box's Up and Down keys: by 1 with no modifier, 5 with Shift, 10 with
// Ctrl, 0 with any other combination; down subtracts.
int YearKeyStep(bool up, bool shift, bool ctrl, bool alt);
// The year text stepped by `step`; a result of 0 or less becomes 1. A text that is
// no whole number stays as it is.
QString SteppedYearText(const QString& yearText, int step);

// The texts of a moment in the rows: "dd-mm-yyyy" (Buddhist era) and "hh:mm:ss".
QString ListDateText(int32_t serial);
QString ListClockText(const engine::SearchMoment& m, bool withSeconds = true);

}  // namespace timing
