#pragma once
// The important-day finder (frmImportantDay): the days of a Buddhist-era year on
// which the transit Sun at its culmination, or the day's solar arc, completes one
// of seven Sun pictures with the natal chart, in the 45-degree or the 22.5-degree
// module.
//
// Every value is whole arc-seconds (1296000 a circle). A day is a day serial (day 0 =
// 30 December 1899); its culmination is the local clock time at which the Midheaven
// reaches the Sun at the transit place (the natal place while ring 1 has none). The
// scan works on its own chart copy and writes nothing back.
#include "engine/chartstate.h"
#include "engine/directions.h"
#include "engine/meridian.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace timing {

using engine::Angle;

// The progress of a long scan: done of total steps. Returning false stops it.
using ScanProgress = std::function<bool(int done, int total)>;

// The day's culmination time at the transit place (or the natal one while the
// transit place is unset): engine::LocalApparentNoon, which gives 11:0:1 for a
// noon before 11:00.
engine::MeridianNoon DayMeridianSunTime(engine::ChartState& state, int32_t day);

// The solar arc of a day and the progressed Midheaven beside it.
struct DaySolarArc {
    Angle arc = 0;           // A: the progressed Sun less the natal Sun, 0..1295999
    Angle progressedMC = 0;  // P, 0..1295999
    engine::ProgressedClock moment;  // the progressed moment, days after the birth date
};
// The arc is taken at the progressed moment of the age (day - birth) / 365.242199074
// years whose clock starts at the day's culmination time (not the birth time): the
// finder has always counted it so. The progressed Sun is asked at the natal place.
// P is the progressed Midheaven itself under DefaultMeridianProgress, else natal MC
// + A + the transit chart's Sun (ring 1) - the natal Sun.
DaySolarArc CalcDaySolarArc(engine::ChartState& state, int32_t birthSerial, int32_t day,
                            const engine::MeridianNoon& culmination);

// What the window hands the scan.
struct ImportantDayRequest {
    QString yearText;         // txtYear: the Buddhist-era year
    bool module2230 = false;  // Check2230: the 22.5-degree module, else 45 degrees
    int32_t birthSerial = 0;  // DTPicker(0)
};

// One met picture of one day.
struct ImportantDayRow {
    int dayIndex = 0;     // j, 0..366 within the scan
    int formula = 0;      // i, 0..6
    int32_t day = 0;      // day serial
    int hour = 0, minute = 0, second = 0;  // the day's culmination time
    Angle left = 0, right = 0;             // the two sides of the picture
    int aspect = 0;       // AspectGlyphs45 index of the class
    QString formulaText;  // left text, aspect glyph, right text (symbol-font glyphs)

    // The eleven columns of lvwFormula: "", FormulaID, Formula, Date, Time, d, m, y,
    // ymd, time, i.
    QStringList cells() const;
    QString clockText() const;  // hh:mm:ss, the text the pick puts into txtTime(1)
};

enum class ScanStatus {
    Done,     // every day scanned
    NoYear,   // the year box holds no year: nothing was scanned
    Stopped,  // the progress callback stopped the scan; rows holds the days before
    // A year the ephemeris does not cover (the Sun cannot be computed on its first
    // or its last day): nothing was scanned, since every value would be an old one.
    Uncovered,
};

struct ImportantDayScan {
    ScanStatus status = ScanStatus::NoYear;
    std::vector<ImportantDayRow> rows;  // in day order, within a day in formula order
    int32_t firstDay = 0;               // 1 January of the year
};

// What the window says for an Uncovered scan of the Buddhist-era year.
QString ImportantDayUncoveredMessage(int beYear);

// The Buddhist-era year of the year box; nullopt for a text that is no year.
std::optional<int> ImportantDayYear(const QString& yearText);

// The 367 days from 1 January of the year (to 1 January of the next year after a
// leap year, else to 2 January). progress hears each day done (j + 1 of 367). A
// year the ephemeris does not cover is Uncovered, found before any computation (so
// the ephemeris reports no failure: the window says it, once).
ImportantDayScan ScanImportantDays(engine::ChartState state, const ImportantDayRequest& request,
                                   const ScanProgress& progress = {});

// The seven Sun pictures, as data: a side is one value or the midpoint of two.
enum class DayTerm { None, Aries, NatalSun, NatalMC, TransitSun, Arc, NegativeArc, DirectedSun, ProgressedMC };
struct DayFormula {
    std::array<DayTerm, 2> left, right;  // second term None: the value itself
    Angle orb;
};
extern const std::array<DayFormula, 7> kDayFormulas;

// The values of one day the pictures are made of.
struct DayValues {
    Angle natalSun = 0, natalMC = 0, transitSun = 0, arc = 0, progressedMC = 0;
};
// The two sides of formula i (Midpoint rounded to the whole arc-second).
std::pair<Angle, Angle> DayFormulaSides(int i, const DayValues& v);
// Whether the sides meet in the module (81000 or 162000) within the formula's orb,
// and the AspectGlyphs45 index of their class.
bool DayFormulaMet(Angle left, Angle right, Angle module, Angle orb);
int DayAspectIndex(Angle left, Angle right, Angle module);
// "AR/SU" glyph texts of the two sides.
QString DayFormulaText(int i, int aspect);

// The year box's defaults and rules (the window's handlers apply them).
// At load: the transit year, or the next one when it is the birth year.
int DefaultImportantYear(int transitBeYear, int birthBeYear);
// cmdOK scans only a year after the birth year; Enter in the box scans any year.
bool ImportantYearAccepted(const QString& yearText, int birthBeYear);
// Leaving the box: an empty year or one not after the birth year becomes the year after birth.
QString ImportantYearOnLeave(const QString& yearText, int birthBeYear);

}  // namespace timing
