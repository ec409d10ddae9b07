/*
 * Turns a moment and a place into the house cusps of a chart ring, and into meridian and Ascendant
 * points, either for that moment or for a fixed reference moment. Both date forms are packed into
 * one Moment, and the house code then picks the routine that fills HouseCusps. Each such routine
 * writes cusps 1 to 12, repeats cusp 1 as entry 13 and only then calls WriteStarts, which derives
 * HouseStarts from them. The library answers in the tropical zodiac; in sidereal mode
 * state.Ayanamsa is set first and subtracted from the result. Star houses read ChartPositions
 * instead, so the ring's positions must be computed before them.
 */
#include "engine/houses.h"

#include "engine/angles.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"

#include <swephexp.h>

#include <QStringList>

namespace engine {

namespace {

constexpr Angle kMinuteMargin = 60;      // the one-minute start margin of some systems
constexpr Angle kClassicalShift = 18000; // Classical: Alcabitus cusps moved back 5 degrees
// Only rings 0, 1 and 2 get local axes here; CalcChartLocalAxes leaves any other ring as it was.
constexpr int kLocalAxisRings = 3;

// The house-start orb: entry 22 of the aspect orbs.
Angle HouseStartOrb(const ChartState& state) { return state.AspectOrbs[22]; }

bool HasRing(int ring) { return ValidRing(ring); }

// Both arrays start at zero, so whatever a house call does not fill reads as zero. Values are
// tropical degrees, converted to arc-seconds by the callers.
struct HouseResult {
    double cusps[13] = {0};  // 1..12
    double ascmc[10] = {0};
};

HouseResult Houses(EphemerisMoment& at, int letter) {
    HouseResult r;
    at.Houses(letter, r.cusps, r.ascmc);
    return r;
}

// For the fixed reference moments, which no ring's EphemerisMoment stands for. It goes straight to
// the library, so it has to count the computation itself.
HouseResult HousesTropical(double jd, double latitude, double longitude) {
    HouseResult r;
    NoteEphemerisCall();
    ephe::Houses(jd, latitude, longitude, 'P', r.cusps, r.ascmc);
    return r;
}

// The remainder keeps the sign of v, so a caller whose value may be negative adds a full circle
// first.
Angle ReduceCircle(int64_t v) { return static_cast<Angle>(v % kFullCircle); }

// Needs all 13 cusps in place, entry 13 included. The full circle is added before reducing because
// a cusp just after 0 starts in the last degrees of the circle: cusp 30 with a margin of 60 gives
// 1295970.
void WriteStarts(ChartState& state, int ring, Angle margin) {
    auto& cusps = state.HouseCusps[ring];
    auto& starts = state.HouseStarts[ring];
    for (int i = 1; i <= 13; ++i) starts[i] = ReduceCircle(int64_t(cusps[i]) - margin + kFullCircle);
}

// Codes whose house starts lie one minute before the cusp.
bool UsesMinuteMargin(const QString& code) {
    return code == QLatin1String("CS") || code == QLatin1String("V") || code == QLatin1String("M") ||
           code == QLatin1String("TH") || code == QLatin1String("VD");
}

// The moment of a request, either a date serial or a typed date; the sampled
// systems step it forward and ask the one-body function.
struct Moment {
    // Chooses between year, month, day and serial; the other form stays at its default and is not
    // read.
    bool typed = false;
    int32_t serial = 0;
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    double latitude = 0, longitude = 0, zone = 0;
    EphemerisMoment* at = nullptr;  // the moment already converted by the ring, if any

    // Without a converted moment, the typed form also sets state.GregorianFlag through
    // JulianDayFromDate; with one, the flag is left alone.
    double JulianDay(ChartState& state) const {
        if (at) return at->JulianDay();
        return typed ? JulianDayFromDate(state, year, month, day, hour, minute, second, zone)
                     : JulianDayFromSerial(serial, hour, minute, second, zone);
    }
    // All three ways give the longitude already in the chart's zodiac, so callers do not subtract
    // the ayanamsa again.
    Angle Body(ChartState& state, int factor) const {
        if (at) return CalcBodyLongitudeAt(state, factor, *at);
        return typed ? CalcBodyLongitudeYMD(state, factor, year, month, day, hour, minute, second,
                                            latitude, longitude, zone)
                     : CalcBodyLongitude(state, factor, serial, hour, minute, second, latitude,
                                         longitude, zone);
    }
    // The library's answers at this moment: the ring's, or a moment of its own.
    template <typename F>
    auto WithAnswers(ChartState& state, F&& f) const {
        // The ring's moment may already hold the ayanamsa or the house call and then answers
        // without the library. A moment made here ends with this call, so f must return its result
        // by value and keep no reference to it.
        if (at) return f(*at);
        EphemerisMoment own(JulianDay(state), latitude, longitude);
        return f(own);
    }
    // The same moment k steps of two hours less 19 seconds later; the hour wraps
    // into the next day, the second simply goes down (it may be negative).
    Moment MeridianStep(int k) const {
        Moment m = *this;
        // A later step is another moment. If it kept the ring's converted one, Body would return
        // the same MC for every step.
        if (k != 0) m.at = nullptr;
        m.hour = hour + 2 * k;
        // Step 3 from 20:10:05 gives hour 26 and second -52. The hour becomes 2 of the next day,
        // and the conversion sums the negative second, which makes 02:09:08.
        m.second = second - 19 * k;
        while (m.hour > 23) {
            m.hour -= 24;
            // The typed day may run past the end of its month; JulianDayFromDate counts it on into
            // the next one.
            if (typed) ++m.day; else ++m.serial;
        }
        return m;
    }
};

Moment SerialMoment(int32_t serial, int hour, int minute, int second, double lat, double lon,
                    double zone) {
    Moment m;
    m.serial = serial;
    m.hour = hour, m.minute = minute, m.second = second;
    m.latitude = lat, m.longitude = lon, m.zone = zone;
    return m;
}

Moment TypedMoment(int year, int month, int day, int hour, int minute, int second, double lat,
                   double lon, double zone) {
    Moment m = SerialMoment(0, hour, minute, second, lat, lon, zone);
    m.typed = true;
    m.year = year, m.month = month, m.day = day;
    return m;
}

// Not Equal (MC): cusp 10 the MC of the moment, each next cusp the MC two hours less
// 19 seconds later.
void MeridianStepCusps(ChartState& state, int ring, const Moment& moment) {
    if (!HasRing(ring)) return;
    auto& cusps = state.HouseCusps[ring];
    for (int k = 0; k < 12; ++k) {
        const Angle mc = moment.MeridianStep(k).Body(state, MC);
        // Steps 0, 1 and 2 fill cusps 10, 11 and 12, and steps 3 to 11 fill cusps 1 to 9.
        cusps[k <= 2 ? k + 10 : k - 2] = mc;
    }
    cusps[13] = cusps[1];
    WriteStarts(state, ring, HouseStartOrb(state));
}

// Thai: whole signs from the start of the Ascendant's sign.
void SignHouseCusps(ChartState& state, int ring, const Moment& moment) {
    if (!HasRing(ring)) return;
    const Angle asc = moment.Body(state, AS);
    auto& cusps = state.HouseCusps[ring];
    // Whole-number division drops the part inside the sign: an Ascendant of 130000 gives 108000,
    // the start of the second sign. Body has already applied the sidereal option, so this is a
    // sign of the chart's zodiac.
    const Angle first = (asc / kSign) * kSign;
    for (int i = 0; i < 12; ++i) cusps[i + 1] = ReduceCircle(int64_t(i) * kSign + first);
    cusps[13] = cusps[1];
    WriteStarts(state, ring, kMinuteMargin);
}

// Hindu Bhava: each cusp the midpoint of two neighbouring Porphyrius cusps.
void BhavaCusps(ChartState& state, int ring, const Moment& moment) {
    if (!HasRing(ring)) return;
    bool sidereal = false;
    const HouseResult h = moment.WithAnswers(state, [&](EphemerisMoment& at) {
        // This stores state.Ayanamsa, which the loop below subtracts; the flag is captured because
        // the lambda returns only the cusps.
        sidereal = ApplySiderealOption(state, at);
        return Houses(at, 'O');
    });
    int64_t c[13];
    for (int i = 1; i <= 12; ++i) {
        c[i] = RoundHalfEven64(h.cusps[i] * 3600.0);
        if (sidereal) c[i] = (c[i] - state.Ayanamsa + kFullCircle) % kFullCircle;
    }
    // Cusp 1 is halved against cusp 12, so entry 0 stands in for the house before the first.
    c[0] = c[12];
    auto& cusps = state.HouseCusps[ring];
    for (int i = 1; i <= 12; ++i) {
        if (c[i - 1] < c[i]) {
            cusps[i] = RoundHalfEven(double(c[i]) - double(c[i] - c[i - 1]) / 2.0);
        } else {
            // The pair spans 0, so the distance needs a full circle added. From 1290000 to 10000
            // it is 16000, and the midpoint is 10000 - 8000 = 2000. From 1280000 to 4000 the
            // result is -6000, which becomes 1290000.
            Angle v = RoundHalfEven(double(c[i]) - double(c[i] - c[i - 1] + kFullCircle) / 2.0);
            if (v < 0) v += kFullCircle;
            cusps[i] = v;
        }
    }
    cusps[13] = cusps[1];
    WriteStarts(state, ring, kMinuteMargin);
}

void ChartHouseCuspsAt(ChartState& state, int ring, const Moment& moment, const QString& code,
                       int lastGlyphCode) {
    if (!HasRing(ring)) return;
    // The last two decimal digits of the glyph code are the factor number: 102 gives 2, the
    // Ascendant.
    const int focused = lastGlyphCode % 100;
    // With the Ascendant focused, code E goes on to the library's own system E. With another
    // factor, the houses are built from that factor's position in the ring.
    if (code == QLatin1String("E") && focused != AS) {
        FillHouseStarCusps(state, ring, focused);
        return;
    }
    if (code == QLatin1String("MC")) return MeridianStepCusps(state, ring, moment);
    if (code == QLatin1String("TH")) return SignHouseCusps(state, ring, moment);
    if (code == QLatin1String("VD")) return BhavaCusps(state, ring, moment);

    const bool classical = code == QLatin1String("CS");
    // CS must be recognised before the first letter is taken, or it would ask for system C. An
    // empty code means Placidus.
    const int letter = classical ? 'B' : code.isEmpty() ? 'P' : code.at(0).toLatin1();
    bool sidereal = false;
    const HouseResult h = moment.WithAnswers(state, [&](EphemerisMoment& at) {
        sidereal = ApplySiderealOption(state, at);
        return Houses(at, letter);
    });
    auto& cusps = state.HouseCusps[ring];
    // The library's array ends at 12, so entry 13 reads cusp 1 again and goes through the same
    // shift and ayanamsa as entry 1.
    for (int i = 1; i <= 13; ++i) {
        const double deg = h.cusps[i == 13 ? 1 : i];
        int64_t v;
        if (classical) {
            // The shift can lead below 0, and the remainder then stays negative. A cusp at 2
            // degrees gives 7200 - 18000 = -10800, which becomes 1285200.
            v = RoundHalfEven64(deg * 3600.0 - kClassicalShift) % kFullCircle;
            if (v < 0) v += kFullCircle;
        } else {
            v = RoundHalfEven64(deg * 3600.0);
        }
        // The full circle is added before the remainder because the ayanamsa may exceed the cusp:
        // 50000 less 86400 gives 1259600.
        if (sidereal) v = (v - state.Ayanamsa + kFullCircle) % kFullCircle;
        cusps[i] = static_cast<Angle>(v);
    }
    WriteStarts(state, ring, UsesMinuteMargin(code) ? kMinuteMargin : HouseStartOrb(state));
}

// Julian day (UT) of the local-axis reference moment. The 2005 moment has the
// sidereal time at Greenwich close to zero; the 1865 noon is shifted by 9.857
// seconds per hour of the given offset.
double LocalAxisReferenceJd(const ChartState& state, double hoursEast) {
    // This moment is the same for every place, so hoursEast plays no part in it.
    if (state.DefaultLocalMeridian == 1) return ephe::JulDay(2005, 1, 11, 16.58138888888889, ephe::kGregorianCalendar);
    // For 7 hours east the shift is 68.999 seconds, so the hour passed on is about 11.9808. West
    // offsets are negative and move it past noon.
    return ephe::JulDay(1865, 3, 22, 12.0 - hoursEast * 9.857 / 3600.0, ephe::kGregorianCalendar);
}

// A local axis in the chart's zodiac: in sidereal mode less the ayanamsa of the
// chart computed last, as the ring's own local axes are.
Angle ChartZodiac(const ChartState& state, Angle tropical) {
    return state.Persession == 1 ? LessAyanamsa(tropical, state.Ayanamsa) : tropical;
}

// A number as the user typed it; anything unreadable counts as 0.
double NumberOrZero(const QString& s) {
    bool ok = false;
    const double v = AsciiDigits(s.trimmed()).toDouble(&ok);
    return ok ? v : 0.0;
}

// Rounds rather than cuts off, so a fraction in a degree or minute part can raise it to the next
// whole number.
int WholeOrZero(const QString& s) { return RoundHalfEven(NumberOrZero(s)); }

QStringList Items(const QString& text) {
    // Empty parts are dropped, so several blanks in a row, or a comma and a blank, separate items
    // just as one blank does.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The coordinates mean something only when ok is true. A zone of 0 also stands for no zone given.
struct PlaceText {
    bool ok = false;
    double latitude = 0, longitude = 0, zone = 0;
};

// Degrees and minutes of "13:45"; a negative whole degree part marks the south
// or west and subtracts the minutes ("-0" reads as 0, so it marks nothing).
double ColonValue(const QString& item) {
    // "-13:30" gives -13 - 0.5 = -13.5; adding the minutes would give -12.5. A missing part reads
    // as 0.
    const QStringList parts = item.split(QLatin1Char(':'));
    const int degrees = WholeOrZero(parts.value(0));
    const int minutes = WholeOrZero(parts.value(1));
    return degrees < 0 ? degrees - minutes / 60.0 : degrees + minutes / 60.0;
}

// "13N45": degrees before the letter, minutes after it.
bool LetterValue(const QString& item, QChar plus, QChar minus, double& value) {
    QChar letter;
    if (item.contains(plus)) letter = plus;
    else if (item.contains(minus)) letter = minus;
    else return false;
    // The sign is applied after degrees and minutes are joined, so "33S30" gives -33.5.
    const int at = item.indexOf(letter);
    const double v = WholeOrZero(item.left(at)) + WholeOrZero(item.mid(at + 1)) / 60.0;
    value = letter == minus ? -v : v;
    return true;
}

// Reads a decimal, colon or letter form, latitude first, then longitude and an optional zone. It
// expects capital letters, and blanks in place of commas, which LocalPointOfPlaceText prepares.
PlaceText ReadPlaceText(const QString& text) {
    PlaceText p;
    const bool decimal = text.contains(QLatin1Char('.'));
    // A southern latitude written "-13:30" puts its colon one place later.
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // The form is recognised by where the latitude's colon stands: after one or two digits, or one
    // place further when a minus comes first.
    const bool colon = !decimal && (text.mid(1, 1) == QLatin1String(":") ||
                                    text.mid(2, 1) == QLatin1String(":") ||
                                    (sign && text.mid(3, 1) == QLatin1String(":")));
    QStringList items;
    if (colon) {
        items = Items(text);
        if (items.size() < 2) return p;
        if (!items[0].contains(QLatin1Char(':')) || !items[1].contains(QLatin1Char(':'))) return p;
        p.latitude = ColonValue(items[0]);
        p.longitude = ColonValue(items[1]);
    } else {
        // Works on a copy, since replace changes the string it is called on.
        items = Items(QString(text).replace(QLatin1Char(':'), QLatin1Char(' ')));
        if (decimal) {
            // A decimal text always has its latitude; a missing longitude reads as 0.
            p.latitude = NumberOrZero(items.value(0));
            p.longitude = NumberOrZero(items.value(1));
        } else if (items.size() < 2 ||  // a letter text of fewer than two items names no place
                   !LetterValue(items[0], QLatin1Char('N'), QLatin1Char('S'), p.latitude) ||
                   !LetterValue(items[1], QLatin1Char('E'), QLatin1Char('W'), p.longitude)) {
            return p;
        }
    }
    if (items.size() > 2) p.zone = NumberOrZero(items[2]);
    p.ok = true;
    return p;
}

}  // namespace

void CalcChartHouseCusps(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                         int second, double latitude, double longitude, double zone,
                         const QString& code, int lastGlyphCode) {
    ChartHouseCuspsAt(state, ring,
                      SerialMoment(dateSerial, hour, minute, second, latitude, longitude, zone),
                      code, lastGlyphCode);
}

void CalcChartHouseCuspsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                            int minute, int second, double latitude, double longitude,
                            double zone, const QString& code, int lastGlyphCode) {
    ChartHouseCuspsAt(state, ring,
                      TypedMoment(year, month, day, hour, minute, second, latitude, longitude, zone),
                      code, lastGlyphCode);
}

// The place comes from the converted moment. The date, clock time and zone must describe that same
// moment, because the MC-step system computes its later steps from them.
void CalcChartHouseCusps(ChartState& state, int ring, EphemerisMoment& at, int32_t dateSerial, int hour,
                         int minute, int second, double zone, const QString& code, int lastGlyphCode) {
    Moment moment = SerialMoment(dateSerial, hour, minute, second, at.Latitude(), at.Longitude(), zone);
    moment.at = &at;
    ChartHouseCuspsAt(state, ring, moment, code, lastGlyphCode);
}

void CalcChartHouseCuspsYMD(ChartState& state, int ring, EphemerisMoment& at, int year, int month, int day,
                            int hour, int minute, int second, double zone, const QString& code,
                            int lastGlyphCode) {
    Moment moment = TypedMoment(year, month, day, hour, minute, second, at.Latitude(), at.Longitude(), zone);
    moment.at = &at;
    ChartHouseCuspsAt(state, ring, moment, code, lastGlyphCode);
}

// Makes no ephemeris call: the factor's position in the ring becomes one cusp, and the others
// follow a sign apart. A ring or factor outside the tables leaves the old cusps standing.
void FillHouseStarCusps(ChartState& state, int ring, int factor) {
    if (!HasRing(ring) || !ValidFactor(factor)) return;
    int anchor;
    // The anchor is the house whose cusp the factor marks. Two settings change it: HouseWorld for
    // AR, and DefaultHouseStar for factors without a case of their own.
    switch (factor) {
    case AR: anchor = state.HouseWorld != 0 ? 7 : 1; break;
    case NO: anchor = 1; break;
    case MC:
    case MO: anchor = 10; break;
    case SU: anchor = 4; break;
    default: anchor = state.DefaultHouseStar != 0 ? 4 : 1; break;
    }
    auto& cusps = state.HouseCusps[ring];
    const Angle base = state.ChartPositions[ring][factor];
    // Stored as it is, so a planet at 1296000 keeps that value while the other cusps are reduced.
    cusps[anchor] = base;
    for (int i = 1; i <= 11; ++i) {
        int house = anchor + i;
        if (house > 12) house -= 12;
        // With MC at 100000 on cusp 10, cusp 11 becomes 208000 and cusp 1, three signs on, becomes
        // 424000.
        cusps[house] = ReduceCircle(int64_t(i) * kSign + base);
    }
    cusps[13] = cusps[1];
    WriteStarts(state, ring, HouseStartOrb(state));
}

// The zone argument is ignored: the offset comes from the longitude, 15 degrees to the hour.
// Entries 0 to 4 of the ring's axes are written; entry 5, the Vertex, belongs to the ring
// computation.
void CalcChartLocalAxes(ChartState& state, int ring, double latitude, double longitude, double,
                        int32_t ringDateSerial) {
    if (ring < 0 || ring >= kLocalAxisRings) return;
    const double jd = LocalAxisReferenceJd(state, longitude / 15.0);
    const bool sidereal = state.Persession == 1;
    if (sidereal) {
        // The chart moment is known only for the radix and transit rings.
        if (ring > 1) return;
        // The ayanamsa is that of the chart's own moment, not of the reference moment the houses
        // are computed for. The ring's clock time and zone must therefore be in state before this
        // call.
        state.Ayanamsa = CalcAyanamsa(ringDateSerial, state.ChartHour[ring], state.ChartMinute[ring],
                                      state.ChartSecond[ring], latitude, longitude,
                                      state.ChartTimeZone[ring]);
    }
    const HouseResult h = HousesTropical(jd, latitude, longitude);
    auto& axes = state.LocalAxes[ring];
    Angle lm = RoundHalfEven(h.cusps[10] * 3600.0);
    if (sidereal) lm = LessAyanamsa(lm, state.Ayanamsa);
    axes[1] = lm;
    // The mirror point across 0 of the chart's zodiac, which is why the ayanamsa has to be off
    // first: 300000 gives 996000.
    axes[3] = kFullCircle - lm;
    Angle la = RoundHalfEven(h.cusps[1] * 3600.0);
    if (sidereal) la = LessAyanamsa(la, state.Ayanamsa);
    axes[2] = la;
    axes[4] = kFullCircle - la;
    axes[0] = RoundHalfEven(Midpoint(axes[2], axes[1]));
}

namespace {
// One EphemerisMoment serves both the ayanamsa and the Placidus call. Entry 1 receives the MC,
// entry 2 the Ascendant and entry 0 their midpoint, taken after the sidereal step so that all
// three lie in the same zodiac.
void PlaceAnglesAt(ChartState& state, int ring, double jd, double latitude, double longitude) {
    EphemerisMoment at(jd, latitude, longitude);
    const bool sidereal = ApplySiderealOption(state, at);
    const HouseResult h = Houses(at, 'P');
    auto& angles = state.PlaceAngles[ring];
    Angle mc = RoundHalfEven(h.ascmc[1] * 3600.0);
    Angle asc = RoundHalfEven(h.ascmc[0] * 3600.0);
    if (sidereal) {
        mc = LessAyanamsa(mc, state.Ayanamsa);
        asc = LessAyanamsa(asc, state.Ayanamsa);
    }
    angles[1] = mc;
    angles[2] = asc;
    angles[0] = RoundHalfEven(Midpoint(angles[2], angles[1]));
}
}  // namespace

void CalcPlaceAngles(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                     int second, double latitude, double longitude, double zone) {
    if (!HasRing(ring)) return;
    PlaceAnglesAt(state, ring, JulianDayFromSerial(dateSerial, hour, minute, second, zone),
                  latitude, longitude);
}

void CalcPlaceAnglesYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                        int minute, int second, double latitude, double longitude, double zone) {
    // The ring is checked before the date is converted, so a refused ring leaves
    // state.GregorianFlag unchanged too.
    if (!HasRing(ring)) return;
    PlaceAnglesAt(state, ring,
                  JulianDayFromDate(state, year, month, day, hour, minute, second, zone), latitude,
                  longitude);
}

// Degrees and minutes come as plain amounts, and the direction letter is applied to their sum, so
// 33, 30 and "S" give -33.5. Anything but a capital "W" or "S" counts as east or north. The zone
// only shifts the reference moment. AtlasPlaceAngles receives the meridian in entry 0 and the
// Ascendant in entry 1, using the ayanamsa already in state.
void CalcLocalAscMeridian(ChartState& state, int longitudeDegrees, const QString& ew,
                          int longitudeMinutes, int latitudeDegrees, const QString& ns,
                          int latitudeMinutes, double zone) {
    double longitude = longitudeDegrees + longitudeMinutes / 60.0;
    if (ew == QLatin1String("W")) longitude = -longitude;
    double latitude = latitudeDegrees + latitudeMinutes / 60.0;
    if (ns == QLatin1String("S")) latitude = -latitude;
    const HouseResult h = HousesTropical(LocalAxisReferenceJd(state, zone), latitude, longitude);
    state.AtlasPlaceAngles[0] = ChartZodiac(state, RoundHalfEven(h.cusps[10] * 3600.0));
    state.AtlasPlaceAngles[1] = ChartZodiac(state, RoundHalfEven(h.cusps[1] * 3600.0));
}

// The text is changed for the caller as well: a blank one is filled from the first comma-separated
// part of the stored formula, unless that is "Error", and the result is put in capitals. A text
// that names no place gives 0, the same value as a point at 0; LocalPointOfPlaceText keeps the two
// apart.
Angle CalcLocalPointFromText(const ChartState& state, int kind, QString& text,
                             const std::function<QString()>& dialToolFormula) {
    if (text.trimmed().isEmpty() && dialToolFormula) {
        const QString stored = dialToolFormula();
        if (stored != QLatin1String("Error")) text = stored.section(QLatin1Char(','), 0, 0).trimmed();
    }
    text = text.toUpper().replace(QLatin1Char(','), QLatin1Char(' '));
    return LocalPointOfPlaceText(state, kind, text).value_or(0);
}

std::optional<Angle> LocalPointOfPlaceText(const ChartState& state, int kind, const QString& text) {
    // Capitals and blanks are applied here again because this function can be called directly,
    // with the text as typed.
    const QString upper = AsciiDigits(text.toUpper().replace(QLatin1Char(','), QLatin1Char(' ')));
    const PlaceText place = ReadPlaceText(upper);
    if (!place.ok || (kind != 0 && kind != 1)) return std::nullopt;
    // "13N45 100E30" has no zone, so 100.5 / 15 = 6.7 hours is used; a typed zone of 0 is treated
    // the same way.
    const double zone = place.zone == 0 ? place.longitude / 15.0 : place.zone;
    const HouseResult h =
        HousesTropical(LocalAxisReferenceJd(state, zone), place.latitude, place.longitude);
    // Kind 0 is the meridian, taken from cusp 10, and kind 1 the Ascendant, from cusp 1. The state
    // is const here, so the ayanamsa is the one already stored.
    return ChartZodiac(state, RoundHalfEven((kind == 0 ? h.cusps[10] : h.cusps[1]) * 3600.0));
}

}  // namespace engine
