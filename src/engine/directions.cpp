/*
 * Fills rings 2 and 3 from the radix ring by the chosen method and updates the progressed points
 * and glyph flags on the way. The three routines share one path: an age, the progressed clock it
 * gives, one MomentAtBirthPlace, then Header, RunMethod and, except for the composites,
 * Completion. The order matters, because RunMethod reads the ProgressedMC that Header sets, and
 * Completion reads the arc left in ChartPositions[2][0]. What the window has to show travels back
 * in RingChanges. The other functions give solar arcs for a date or an age, and serve the
 * direction menu, the arc box and the headings.
 */
#include "engine/directions.h"

#include "engine/angles.h"
#include "engine/chartring.h"
#include "engine/ephemeris.h"
#include "engine/meridian.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// A progressed or lunar-arc moment at the birth's place, counted from the birth
// picker date or the typed birth date, converted when first needed and then kept:
// every body, ring and house call the directions take at it asks the library once.
class MomentAtBirthPlace {
public:
    // The state and the birth are held by reference and must outlive this object; the clock is
    // copied, so a temporary will do for it.
    MomentAtBirthPlace(ChartState& state, const BirthMoment& birth, const ProgressedClock& c)
        : state_(state), birth_(birth), clock_(c) {}
    EphemerisMoment& at() {
        if (!moment_) {
            const BirthMoment& b = birth_;
            const ProgressedClock& c = clock_;
            // A typed birth adds the progressed days to the day of the month and leaves the carry
            // past the month's end to the date conversion; a picker birth adds them to the day
            // serial.
            const double jd = b.Typed ? JulianDayFromDate(state_, b.Year, b.Month, b.Day + c.days, c.hour, c.minute,
                                                          c.second, b.Zone)
                                      : JulianDayFromSerial(b.Serial + c.days, c.hour, c.minute, c.second, b.Zone);
            moment_.emplace(jd, b.Latitude, b.Longitude);
        }
        return *moment_;
    }
    bool typed() const { return birth_.Typed; }

private:
    ChartState& state_;
    const BirthMoment& birth_;
    ProgressedClock clock_;
    std::optional<EphemerisMoment> moment_;
};

Angle BodyAt(ChartState& state, MomentAtBirthPlace& moment, int body) {
    return CalcBodyLongitudeAt(state, body, moment.at());
}

Angle BodyAt(ChartState& state, const BirthMoment& birth, int body, const ProgressedClock& c) {
    MomentAtBirthPlace moment(state, birth, c);
    return BodyAt(state, moment, body);
}

void RingAt(ChartState& state, MomentAtBirthPlace& moment, int ring) {
    CalcChartPositionsAt(state, ring, moment.at(), moment.typed());
}

int RadixSecondOfDay(const ChartState& s) { return s.ChartHour[0] * 3600 + s.ChartMinute[0] * 60 + s.ChartSecond[0]; }
int TransitSecondOfDay(const ChartState& s) { return s.ChartHour[1] * 3600 + s.ChartMinute[1] * 60 + s.ChartSecond[1]; }

// The lunar arc's own moment: a day for each period of life.
ProgressedClock LunarClock(const ChartState& state, double periods) {
    ProgressedClock c;
    // Rounding down rather than toward zero keeps the remainder positive before birth: -0.25
    // periods give day -1 and 0.75 of a day, 64800 seconds. The remainder and the birth time are
    // each under a day, so one carry below is enough.
    c.days = int(FloorValue(periods));
    double s = (periods - c.days) * 86400.0 + RadixSecondOfDay(state);
    if (s >= 86400) {
        c.days += 1;
        s -= 86400;
    }
    const int whole = RoundHalfEven(s);
    c.hour = whole / 3600;
    c.minute = (whole / 60) % 60;
    c.second = whole % 60;
    return c;
}

Angle ReduceInto(Angle a) {
    // The remainder of a negative number is negative in C++, so a circle is added back: -3600
    // becomes 1292400.
    a %= kFullCircle;
    return a < 0 ? a + kFullCircle : a;
}

// Arc from a natal position to the same factor later on: the later one counted
// past the natal one once round the circle.
Angle ArcFrom(Angle natal, Angle later) {
    // A later position that has passed the start of the circle is counted on from it: natal
    // 1295000 and later 500 give 1296500 - 1295000 = 1500.
    if (later < natal) later += kFullCircle;
    return std::abs(later - natal);
}

void ForwardFill(ChartState& state, Angle arc) {
    auto& r = state.ChartPositions[0];
    auto& v = state.ChartPositions[2];
    auto& v2 = state.ChartPositions[3];
    // Factors start at 1 because slot 0 of a directed ring holds its arc, not a position. Ring 2
    // goes forward and ring 3 back by the same arc. A backward result of exactly 0 is written as
    // 1296000, while the forward remainder can be 0.
    for (int k = 1; k < kFactorCount; ++k) {
        v[k] = (r[k] + arc) % kFullCircle;
        v2[k] = r[k] - arc;
        if (v2[k] < 1) v2[k] += kFullCircle;
    }
    v[0] = arc;
    v2[0] = kFullCircle - arc;
}

// The values of the method's caption and the directed column headings.
DirectedCaptionValues CaptionOf(const ChartState& state, bool beforeBirth, Angle arc, double ageYears) {
    DirectedCaptionValues c;
    c.method = state.DirectionMode;
    c.lunarArcType = state.LunarArcType;
    c.beforeBirth = beforeBirth;
    c.arc = arc;
    c.ageYears = ageYears;
    return c;
}

// The arc methods that carry every radix factor forward: both factor-0 arcs are
// set whatever the arc; an arc under one second leaves the directed factors, the
// headings and the caption as they were. True when the ring was filled.
bool ApplyForwardArc(ChartState& state, Angle arc, RingChanges& changes) {
    state.ChartPositions[2][0] = arc;
    state.ChartPositions[3][0] = kFullCircle - arc;
    if (arc < 1) return false;
    ForwardFill(state, arc);
    changes.directedCaption = CaptionOf(state, false, arc, 0);
    return true;
}

// The dial folding and the midpoint column of factor k of a directed ring.
void DialAndMidpoints(ChartState& state, int ring, int k) {
    // Factor k is paired with every factor of the ring, so the whole ring must be filled before
    // the first call; a call made while filling would mix new positions with those of the previous
    // chart.
    FoldDialCell(state, ring, k);
    const auto& pos = state.ChartPositions[ring];
    // Copies: the directed rings keep their positions as filled (ring 3's arc may
    // read 1296000), only the table sees them reduced.
    const Angle at = pos[k];
    for (int i = 0; i < kFactorCount; ++i) state.MidpointTable[ring][i][k] = RoundedMidpointOf(at, pos[i]);
}

Angle AscendantAt(ChartState& state, ChartView& view, Angle mc, int ring) {
    // The call gets a local variable, so nothing it does to its argument can reach the caller's
    // stored MC.
    Angle m = mc;
    return AscendantForMC(state, view, m, ring);
}

enum class Routine { Normal, BeforeBirth, Typed };

struct Ages {
    double years = 0;      // age in tropical years (negative before birth)
    double days = 0;       // age in days
};

// Days and years of life between the two pickers' moments.
Ages PickerAges(const ChartState& state, const ChartView& view) {
    Ages age;
    // The clock difference may be negative and then shortens the day count: ten days apart, with
    // birth at 18:00 and transit at 06:00, gives 10 - 0.5 = 9.5 days.
    age.days = double(view.DTPicker[1] - view.DTPicker[0]) +
               (TransitSecondOfDay(state) - RadixSecondOfDay(state)) / 86400.0;
    age.years = age.days / kTropicalYearDays;
    return age;
}

// Days and years of life between the typed dates' moments (Julian days).
Ages TypedAges(ChartState& state) {
    const double jd0 = JulianDayFromDate(state, state.ChartYear[0], state.ChartMonth[0], state.ChartDay[0],
                                         state.ChartHour[0], state.ChartMinute[0], state.ChartSecond[0],
                                         state.ChartTimeZone[0]);
    const double jd1 = JulianDayFromDate(state, state.ChartYear[1], state.ChartMonth[1], state.ChartDay[1],
                                         state.ChartHour[1], state.ChartMinute[1], state.ChartSecond[1],
                                         state.ChartTimeZone[1]);
    Ages age;
    age.days = jd1 - jd0;
    age.years = age.days / kTropicalYearDays;
    return age;
}

void MakeTyped(const ChartState& state, BirthMoment& birth) {
    // Only the date source changes: the clock time, place, zone and natal Sun set by
    // RadixBirthMoment stay, and Serial stays too but is no longer used for the progressed moment.
    birth.Typed = true;
    birth.Year = state.ChartYear[0];
    birth.Month = state.ChartMonth[0];
    birth.Day = state.ChartDay[0];
}

void Header(ChartState& state, ChartView& view, Routine routine, const BirthMoment& base,
            const ProgressedClock& progressed, MomentAtBirthPlace& atProgressed, bool placePoints,
            RingChanges& changes) {
    view.DirectionsCleared = false;
    view.imgStarUraVR.fill(false);
    // The normal routine turns on only the directed glyphs whose radix glyph shows, and leaves one
    // that is already on as it is; the other two routines turn all of them on. The loop for
    // factors 14 and up must follow, since it takes back what this one may have switched on.
    for (int k = 0; k < kFactorCount; ++k)
        if (routine != Routine::Normal || view.imgStarR[k]) view.imgStarV[k] = true;
    if (!view.chkTransNeptune)
        for (int k = 14; k < kFactorCount; ++k) view.imgStarV[k] = false;

    view.ProgressedMoment.Days = progressed.days;
    view.ProgressedMoment.Hour = progressed.hour;
    view.ProgressedMoment.Minute = progressed.minute;
    view.ProgressedMoment.Second = progressed.second;
    ProgressedTipValues tips;
    tips.meridianProgress = state.DefaultMeridianProgress != 0;
    const auto& r = state.ChartPositions[0];
    const auto& t = state.ChartPositions[1];

    if (state.DefaultMeridianProgress != 0) {
        // With this setting the MC is the one calculated for the progressed moment itself;
        // otherwise it is built below from Sun arcs added to the natal MC.
        state.ProgressedMC = BodyAt(state, atProgressed, MC);
        state.ProgressedAS = AscendantAt(state, view, state.ProgressedMC, 1);
        tips.mc = state.ProgressedMC;
        tips.as = state.ProgressedAS;
    } else {
        const Angle arc = ArcFrom(base.NatalSun, BodyAt(state, atProgressed, SU));
        // Ring 2 serves as working space here, and RunMethod later writes the method's own values
        // over it. For an arc above 0 the result is natal MC plus solar arc plus transit Sun less
        // natal Sun: 100000 + 36000 - 50000 = 86000. The added circle keeps a negative Sun
        // difference from leaving a negative remainder.
        state.ChartPositions[2][0] = arc;
        if (arc > 0) state.ChartPositions[2][1] = r[MC] + arc;
        state.ProgressedMC = (t[SU] - r[SU] + state.ChartPositions[2][1] + kFullCircle) % kFullCircle;
        state.DefaultCheckASPjorn = 1;
        state.ProgressedAS = AscendantAt(state, view, state.ProgressedMC, 1);
        tips.mc = state.ProgressedMC;
        tips.as = state.ProgressedAS;   // the tip shows it before it is reduced
        state.ProgressedAS = ReduceInto(state.ProgressedAS);
    }
    // The before-birth and typed routines leave ring 6 as it stands.
    if (routine == Routine::Normal) RingAt(state, atProgressed, 6);

    state.ProgressedMoon = BodyAt(state, atProgressed, MO);
    tips.moon = state.ProgressedMoon;
    state.SolarDayArc = ReduceInto(t[SU] - r[SU]);
    tips.solarDay = state.SolarDayArc;
    changes.progressedTips = tips;

    // The state and the tips are updated in any case; only the list of points to place depends on
    // the caller, which asks for it when the transit date, or in typed mode the progressed day,
    // lies after birth.
    if (placePoints)
        changes.progressedPoints = {{3, state.SolarDayArc, 3},
                                    {0, state.ProgressedMC, 6},
                                    {0, state.ProgressedAS, 4},
                                    {4, state.ProgressedMoon, 5}};
}

// Runs one method; false for the composites, whose computation ends there.
bool RunMethod(ChartState& state, ChartView& view, Routine routine, const BirthMoment& base, const Ages& age,
               const ProgressedClock& progressed, MomentAtBirthPlace& atProgressed, RingChanges& changes) {
    // Evaluated only by the methods that need it, and through the shared progressed moment, so the
    // date is not converted again after Header.
    const auto solarArc = [&] { return ArcFrom(base.NatalSun, BodyAt(state, atProgressed, SU)); };
    auto& r = state.ChartPositions[0];
    auto& t = state.ChartPositions[1];
    auto& v = state.ChartPositions[2];
    auto& v2 = state.ChartPositions[3];
    const int mode = state.DirectionMode;

    // Before birth only the progression has a converse form. The MC arc and the
    // composites need no order of the dates and are computed as after birth, so
    // the ring never shows the stale directions of another chart.
    switch (mode) {
    case SolarArcV1: {
        if (routine == Routine::BeforeBirth) return true;
        ApplyForwardArc(state, solarArc(), changes);
        return true;
    }
    case SolarArcV2: {
        if (routine == Routine::BeforeBirth) return true;
        const Angle arc = solarArc();
        // Here the rings swap roles compared with ForwardFill: ring 2 runs backward and ring 3
        // forward. For an arc of 0 only the two arc slots are written.
        v[0] = arc;
        v2[0] = arc;
        if (arc >= 1) {
            for (int k = 1; k < kFactorCount; ++k) {
                v[k] = r[k] - arc;
                if (v[k] < 1) v[k] += kFullCircle;
                v2[k] = (r[k] + arc) % kFullCircle;
            }
            changes.directedCaption = CaptionOf(state, false, arc, 0);
            // Set after the caption has taken the plain arc. Completion adds this slot to the
            // house cusps, so the complement moves them backward with ring 2: for an arc of 108000
            // the slot is 1188000, and a cusp at 36000 lands on 1224000, which is 36000 - 108000
            // once round the circle.
            v[0] = kFullCircle - arc;
        }
        return true;
    }
    case LunarArc: {
        if (routine == Routine::BeforeBirth) return true;
        // One period counts as one day after birth, whether it is a year or a synodic month: about
        // 59.06 days of life make two month periods, so the Moon is taken two days after birth.
        const double periods = state.LunarArcType != 0 ? age.days / kSynodicMonthDays : age.years;
        // A period of a year gives the lunar arc the progressed moment itself.
        const ProgressedClock lunar = LunarClock(state, periods);
        MomentAtBirthPlace atLunar(state, base, lunar);
        // The clocks come from two routines that round at different steps, so the fields
        // themselves are compared; only a full match may reuse the moment already converted.
        const bool same = lunar.days == progressed.days && lunar.hour == progressed.hour &&
                          lunar.minute == progressed.minute && lunar.second == progressed.second;
        const Angle arc = ArcFrom(r[MO], BodyAt(state, same ? atProgressed : atLunar, MO));
        ApplyForwardArc(state, arc, changes);
        return true;
    }
    case Progression: {
        // Header may have left the solar arc in this slot. A progression has no common arc, and
        // Completion would otherwise shift the house cusps by it.
        v[0] = 0;
        RingAt(state, atProgressed, 2);
        view.ProgressedMoment.DateSerial = view.DTPicker[0] + progressed.days;
        view.ProgressedMoment.TimeText = QString::number(progressed.hour) + QLatin1Char(':') +
                                         QString::number(progressed.minute) + QLatin1Char(':') +
                                         QString::number(progressed.second);
        // Must follow the filling of ring 2, because it replaces two factors there: the MC becomes
        // the natal MC plus the solar arc, and the Ascendant is worked out from that new MC. The
        // other factors keep their progressed places.
        if (state.DefaultCheckMPperYear == 1) {
            const Angle sunArc = solarArc();
            v[MC] = ((sunArc + kFullCircle) % kFullCircle + r[MC]) % kFullCircle;
            v[AS] = AscendantAt(state, view, v[MC], 0);
        }
        changes.directedCaption = CaptionOf(state, routine == Routine::BeforeBirth, 0, age.years);
        return true;
    }
    case MeridianArc: {
        // Depends on Header having just set ProgressedMC for this same moment; called without it,
        // the arc would belong to an earlier chart.
        ApplyForwardArc(state, ArcFrom(r[MC], state.ProgressedMC), changes);
        return true;
    }
    case CompositSummary:
    case CompositDifference:
    case CompositMidpoint: {
        // Unlike the arc methods this starts at slot 0 and combines it like the rest. A sum of
        // 1000000 and 500000 wraps to 204000; a difference of 100000 less 200000 gets a circle
        // added and gives 1196000.
        for (int k = 0; k < kFactorCount; ++k) {
            if (mode == CompositSummary) {
                v[k] = (r[k] + t[k]) % kFullCircle;
            } else if (mode == CompositDifference) {
                v[k] = (r[k] - t[k] + kFullCircle) % kFullCircle;
            } else {
                Angle a = r[k], b = t[k];
                v[k] = RoundedMidpoint(a, b);
            }
        }
        // A second loop, because the midpoints need the finished ring. Returning false then skips
        // Completion, so ring 3, the mirror positions and the directed houses are not touched for
        // a composite.
        for (int k = 0; k < kFactorCount; ++k) DialAndMidpoints(state, 2, k);
        changes.directedCaption = CaptionOf(state, false, 0, 0);
        return false;
    }
    case SolarDay:
    case LunarHour:
    case McMinute: {
        const int body = mode == SolarDay ? SU : mode == LunarHour ? MO : MC;
        // The arc is the transit place less the natal place of one factor, taken once round: natal
        // 1290000 and transit 6000 give 12000. No least arc applies here, so at 0 ring 2 repeats
        // the radix and the arc slot of ring 3 reads 1296000.
        const Angle arc = (t[body] - r[body] + kFullCircle) % kFullCircle;
        ForwardFill(state, arc);
        changes.directedCaption = CaptionOf(state, false, arc, 0);
        return true;
    }
    default:
        return true;   // methods 4 and 5 are never chosen: ring 2 stays as it was
    }
}

void Completion(ChartState& state, ChartView& view, RingChanges& changes) {
    const bool progression = state.DirectionMode == Progression;
    const bool mirror = view.CheckMirror || view.CheckBirthMirror[1];
    for (int k = 0; k < kFactorCount; ++k) {
        if (mirror) {
            // The factors of a progression each move by their own amount, so their mirror places
            // are formed from ring 2 itself. The arc methods start from the radix mirror
            // positions, which must be up to date by now.
            if (progression) {
                const Angle a = state.AxisType * kQuadrant;
                state.MirrorPositions[2][k] = PicturePoint(a, a, state.ChartPositions[2][k]);
            } else {
                state.MirrorPositions[2][k] = ReflectPoint(state, state.MirrorPositions[0][k], 2);
                state.MirrorPositions[3][k] = ReflectPoint(state, state.MirrorPositions[0][k], 3);
            }
            FoldMirrorDialCell(state, 2, k);
            FoldMirrorDialCell(state, 3, k);
        }
        DialAndMidpoints(state, 2, k);
        DialAndMidpoints(state, 3, k);
    }
    const Angle arc = state.ChartPositions[2][0];
    // No arc carries these points in a progression, so the Vertex reported below is then whatever
    // LocalAxes[2][5] already holds.
    if (!progression) {
        state.LocalAxes[2][5] = ReduceInto(state.LocalAxes[0][5] + arc);
        state.AyanamsaPoints[2] = ReduceInto(state.AyanamsaPoints[0] + arc);
        state.AyanamsaPointsOwed[2] = state.AyanamsaPointsOwed[0];
    }
    changes.directedVertex = state.LocalAxes[2][5];
    const Angle margin = state.AspectOrbs[22];
    for (int i = 1; i <= 12; ++i) {
        // The directed houses are the radix houses moved by the arc in slot 0, so a progression,
        // whose slot was set to 0, keeps the radix cusps when that slot is unchanged.
        state.HouseCusps[2][i] = ReduceInto(state.HouseCusps[0][i] + arc);
        // A house starts the margin before its cusp, and the start may fall behind the beginning
        // of the circle: with a margin of 3600, a cusp at 1800 starts at 1294200.
        state.HouseStarts[2][i] = ReduceInto(state.HouseCusps[2][i] - margin + kFullCircle);
    }
    // Entry 13 repeats house 1, so the end of house 12 can be read as entry i + 1; it must be
    // copied after the loop has set entry 1.
    state.HouseCusps[2][13] = state.HouseCusps[2][1];
    state.HouseStarts[2][13] = state.HouseStarts[2][1];
    for (int j = 0; j < 3; ++j)
        if (view.imgStarUraV[j]) changes.composedPoints.emplace_back(2, j);
}

}  // namespace

BirthMoment RadixBirthMoment(const ChartState& state, const ChartView& view) {
    return RadixBirthMoment(state, view.DTPicker[0]);
}

BirthMoment RadixBirthMoment(const ChartState& state, int32_t birthSerial) {
    BirthMoment b;
    b.Serial = birthSerial;
    b.Hour = state.ChartHour[0];
    b.Minute = state.ChartMinute[0];
    b.Second = state.ChartSecond[0];
    b.Latitude = state.ChartPlaceLatitude[0];
    b.Longitude = state.ChartPlaceLongitude[0];
    b.Zone = state.ChartTimeZone[0];
    // Copied, not calculated: ring 0 must already hold the chart of this birth, or every solar arc
    // taken from the result is off.
    b.NatalSun = state.ChartPositions[0][SU];
    return b;
}

BirthMoment DirectedBirthMoment(const ChartState& state, const ChartView& view) {
    BirthMoment b = RadixBirthMoment(state, view);
    if (view.TypedDateMode) MakeTyped(state, b);
    return b;
}

ProgressedClock ProgressedClockOf(const BirthMoment& birth, double ageYears) {
    ProgressedClock c;
    c.days = int(FloorValue(ageYears));
    // Seconds are rounded before the birth time is added. Age 30.75 with birth at 12:00 gives
    // 64800 + 43200 = 108000, so day 30 becomes 31 at 06:00:00. Age -0.25 gives day -1 and the
    // same sum, which carries to day 0 at 06:00:00, six hours before birth.
    int s = RoundHalfEven((ageYears - c.days) * 86400.0) + birth.Hour * 3600 + birth.Minute * 60 + birth.Second;
    if (s > 86399) {
        c.days += 1;
        s -= 86400;
    }
    c.hour = s / 3600;
    c.minute = (s / 60) % 60;
    c.second = s % 60;
    return c;
}

Angle SolarArcOfMoment(ChartState& state, const BirthMoment& birth, const ProgressedClock& moment) {
    return ArcFrom(birth.NatalSun, BodyAt(state, birth, SU, moment));
}

SolarArc SolarArcAtAge(ChartState& state, const BirthMoment& birth, double ageYears) {
    SolarArc out;
    out.moment = ProgressedClockOf(birth, ageYears);
    out.arc = SolarArcOfMoment(state, birth, out.moment);
    return out;
}

ProgressedClock ProgressedClockAt(const BirthMoment& birth, int32_t dateSerial) {
    // Only whole days enter the age, so each further date moves the progressed clock by about
    // 236.56 seconds, just under four minutes.
    return ProgressedClockOf(birth, double(dateSerial - birth.Serial) / kTropicalYearDays);
}

SolarArc SolarArcAt(ChartState& state, const BirthMoment& birth, int32_t dateSerial) {
    SolarArc out;
    out.moment = ProgressedClockAt(birth, dateSerial);
    out.arc = SolarArcOfMoment(state, birth, out.moment);
    return out;
}

SolarArc SolarArcAt(ChartState& state, const ChartView& view) {
    const BirthMoment birth = DirectedBirthMoment(state, view);
    // The age and the birth moment must follow the same date mode; mixing them would count a typed
    // age from the picker's birth date.
    const Ages age = view.TypedDateMode ? TypedAges(state) : PickerAges(state, view);
    return SolarArcAtAge(state, birth, age.years);
}

QString AgeText(double age) { return QString::number(age, 'f', 2); }

QString DirectedSignHeading(Angle arc, bool roundMinutes) {
    const Angle minutes = roundMinutes ? RoundHalfEven(arc / 60.0) % 60 : (arc / 60) % 60;
    const QString mm = TwoDigits(minutes);
    // There are 1800 minutes in a sign, so the remainder gives the degree within the sign. An arc
    // of 200000 is 3333 whole minutes: 1533 remain after one sign, which is 25 degrees, and the
    // glyph code is 179.
    return QString::number((arc / 60) % 1800 / 60) + QLatin1Char(' ') +
           platform::GlyphChar(178 + arc / kSign) + QLatin1Char(' ') + mm;
}

void ClearDirections(ChartState& state, ChartView& view) {
    view.DirectionsCleared = true;
    view.imgStarV.fill(false);
    state.ChartPositions[2][0] = 0;
    view.imgStarUraV.fill(false);
    view.imgStarUraVR.fill(false);
}

namespace {
RingChanges DirectedRing() {
    RingChanges changes;
    changes.ring = 2;
    return changes;
}

// The directions cleared: the directed column and the caption are emptied too.
RingChanges ClearedRing(ChartState& state, ChartView& view) {
    ClearDirections(state, view);
    RingChanges changes = DirectedRing();
    changes.directedCleared = true;
    return changes;
}

}  // namespace

RingChanges CalcDirection(ChartState& state, ChartView& view) {
    // The typed dates are the source of the charts in typed-date mode; the
    // pickers' moment would overwrite them with another chart.
    if (view.TypedDateMode) return CalcDirectionAlt(state, view);
    const int32_t b = view.DTPicker[0], t = view.DTPicker[1];
    // Methods above 8 pass whatever the order of the dates. For the others, a transit date not
    // after the birth date goes to the before-birth routine when the method is 3 or higher and the
    // date or time text differs; methods 0 to 2, and equal moments, clear the directions.
    if (!(b < t || state.DirectionMode > 8)) {
        if ((t != b || view.txtTime[1] != view.txtTime[0]) && state.DirectionMode >= 3)
            return CalcDirectionBeforeBirth(state, view);
        return ClearedRing(state, view);
    }
    RingChanges changes = DirectedRing();
    const Ages age = PickerAges(state, view);
    const BirthMoment base = RadixBirthMoment(state, view);
    const ProgressedClock progressed = ProgressedClockOf(base, age.years);
    MomentAtBirthPlace atProgressed(state, base, progressed);
    Header(state, view, Routine::Normal, base, progressed, atProgressed, b < t, changes);
    if (RunMethod(state, view, Routine::Normal, base, age, progressed, atProgressed, changes))
        Completion(state, view, changes);
    return changes;
}

RingChanges CalcDirectionBeforeBirth(ChartState& state, ChartView& view) {
    RingChanges changes = DirectedRing();
    const Ages age = PickerAges(state, view);
    const BirthMoment base = RadixBirthMoment(state, view);
    const ProgressedClock progressed = ProgressedClockOf(base, age.years);
    MomentAtBirthPlace atProgressed(state, base, progressed);
    // The last flag is false, so the progressed points are calculated but not returned for
    // placing.
    Header(state, view, Routine::BeforeBirth, base, progressed, atProgressed, false, changes);
    if (RunMethod(state, view, Routine::BeforeBirth, base, age, progressed, atProgressed, changes))
        Completion(state, view, changes);
    return changes;
}

RingChanges CalcDirectionAlt(ChartState& state, ChartView& view) {
    // Equal date texts clear the directions whatever the clock times say. Any other pair runs the
    // typed routine, with a negative age when the transit comes first.
    if (view.txtDate[3] == view.txtDate[2]) {
        return ClearedRing(state, view);
    }
    RingChanges changes = DirectedRing();
    const Ages age = TypedAges(state);
    BirthMoment base = RadixBirthMoment(state, view);
    MakeTyped(state, base);
    const ProgressedClock progressed = ProgressedClockOf(base, age.years);
    MomentAtBirthPlace atProgressed(state, base, progressed);
    Header(state, view, Routine::Typed, base, progressed, atProgressed, progressed.days > 0, changes);
    if (RunMethod(state, view, Routine::Typed, base, age, progressed, atProgressed, changes))
        Completion(state, view, changes);
    return changes;
}

DirectionChoice SelectDirection(ChartState& state, ChartView& view, int index) {
    struct Item { int mode; int lunarType; };
    // The position in the table is the menu index, and DirectionMenuItem holds the same pairs the
    // other way round, so a change here needs one there. A mode of -1 marks a separator; a
    // lunarType of -1 leaves LunarArcType as it was.
    static const Item kItems[15] = {
        {SolarArcV1, -1}, {SolarArcV2, -1}, {LunarArc, 0}, {LunarArc, 1}, {MeridianArc, -1},
        {-1, -1}, {Progression, -1}, {-1, -1}, {CompositMidpoint, -1}, {CompositSummary, -1},
        {CompositDifference, -1}, {-1, -1}, {SolarDay, -1}, {LunarHour, -1}, {McMinute, -1},
    };
    // Checked before anything is written, so a separator or an index outside the menu keeps the
    // current method and its tick.
    if (index < 0 || index >= 15 || kItems[index].mode < 0) return {};
    const Item& item = kItems[index];
    view.mnuDirection.fill(false);
    view.mnuDirection[index] = true;
    state.DirectionMode = item.mode;
    if (item.lunarType >= 0) state.LunarArcType = item.lunarType;
    if (index == 6) view.imgStarVM.fill(false);

    DirectionChoice choice;
    choice.selected = true;
    choice.redraws = {{1, true}, {2, false}};
    return choice;
}

bool DirectedMirrorsWanted(const ChartView& view) {
    // Element 22 alone is tested on each side and answers for the whole set of reflected glyphs.
    return view.CheckTransit && view.CheckMirror && view.imgStarTM[22] && !view.imgStarVM[22];
}

int DirectionMenuItem(int directionMode, int lunarArcType) {
    switch (directionMode) {
    case SolarArcV1: return 0;
    case SolarArcV2: return 1;
    case LunarArc: return lunarArcType == 0 ? 2 : 3;
    case MeridianArc: return 4;
    case Progression: return 6;
    case CompositMidpoint: return 8;
    case CompositSummary: return 9;
    case CompositDifference: return 10;
    case SolarDay: return 12;
    case LunarHour: return 13;
    case McMinute: return 14;
    default: return -1;
    }
}

Angle ArcBetweenPoints(Angle from, Angle to, Angle currentArc, bool& found) {
    // The inner remainder can be negative, and the full circle, 16 times 81000, lifts it above 0
    // without changing the result. From 100000 to 90000 gives -10000, then 1286000, then 71000.
    Angle arc = ((to - from) % 81000 + kFullCircle) % 81000;
    for (int round = 0; round < 21; ++round) {
        // The 60-second margin passes over an arc already in force: at a current arc of 71000 the
        // example moves on to 152000. The last of the 21 tries is at least 1620000, so a current
        // arc within the circle is always exceeded.
        if (arc - 60 >= currentArc) {
            found = true;
            return arc;
        }
        arc += 81000;
    }
    // The value returned here is one step past the last one tried and was not tested itself, so
    // callers have to look at found.
    found = false;
    return arc;
}

QString SetArcBetweenPoints(ChartState& state, ChartView& view, Angle from, Angle to) {
    bool found = false;
    const Angle arc = ArcBetweenPoints(from, to, state.ChartPositions[2][0], found);
    // ComposerState changes only when an arc was found, but the text box is written in both cases.
    if (found) view.ComposerState = 9;
    view.txtSolarArc = FormatDegMinSec(arc);
    return view.txtSolarArc;
}

}  // namespace engine
