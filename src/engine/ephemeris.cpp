#include "engine/ephemeris.h"

#include "engine/angles.h"

#include <swephexp.h>

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

constexpr int32_t kLongitudeFlags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED;  // 274
constexpr int32_t kDeclinationFlags = SEFLG_EQUATORIAL;                           // 2048
constexpr int kHouseLetter = 'P';
// Julian day of 30 December 1899 at 0 h, day 0 of the date serials.
constexpr double kSerialEpochJd = 2415018.5;

std::atomic<uint64_t> gCallCount{0};
std::atomic<uint64_t> gFailureCount{0};
std::atomic<bool> gFailing{false};   // the last computation found no ephemeris for its date

// The one lock of the library's calls: the library keeps its modes, its open files
// and its caches in state that a build may share between threads (Debian's keeps
// them per thread, so each thread also sets its own path and mode).
std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

// The data path, told to the library once in each thread (the library keeps its
// settings per thread); called under the lock.
void SetPathOnce() {
    thread_local bool done = false;
    if (done) return;
    done = true;
    const QByteArray path = QFile::encodeName(DefaultEphemerisPath());
    // A null path lets the library use its own default search.
    swe_set_ephe_path(path.isEmpty() ? nullptr : const_cast<char*>(path.constData()));
}

// The last good one-body result per factor, kept for dates no ephemeris covers.
struct LastBodyValues {
    std::mutex lock;
    Angle values[kFactorCount] = {};
};
LastBodyValues& LastBodies() {
    static LastBodyValues last;
    return last;
}

std::function<void(const QString&)>& FailureHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

// A computation succeeded or found nothing: the user hears of it once each time
// computing turns from working to failing, not on every step inside the gap.
void NoteOutcome(bool ok) {
    if (ok) {
        gFailing = false;
        return;
    }
    gFailureCount.fetch_add(1, std::memory_order_relaxed);
    if (gFailing.exchange(true)) return;
    if (FailureHandler()) FailureHandler()(QString::fromUtf8(kEphemerisUncoveredMessage));
}

// Library body of every factor; MC, AS and the Vertex come from the house call.
constexpr int kBodyOfFactor[kFactorCount] = {
    SE_SUN,  -1,     -1,      SE_SUN,    SE_MOON,    SE_TRUE_NODE, SE_MERCURY, SE_VENUS,
    SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO,
    40, 41, 42, 43, 44, 45, 46, 47,  // Cupido .. Poseidon
    -1,
};

bool IsHouseFactor(int f) { return f == MC || f == AS || f == Vx; }

int LibraryBody(int factor) {
    if (!ValidFactor(factor) || IsHouseFactor(factor)) return SE_SUN;
    return kBodyOfFactor[factor];
}

// One library position computation; xx is zeroed first. When the data files do not
// cover the date the library's analytic ephemeris (Moshier) is asked; false when
// neither can compute it (xx then holds nothing to use).
bool CalcUt(double jd, int body, int32_t flags, double xx[6]) {
    for (int i = 0; i < 6; ++i) xx[i] = 0.0;
    gCallCount.fetch_add(1, std::memory_order_relaxed);
    if (ephe::CalcUt(jd, body, flags, xx)) return true;
    for (int i = 0; i < 6; ++i) xx[i] = 0.0;
    return ephe::CalcUt(jd, body, (flags & ~(SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH)) | SEFLG_MOSEPH, xx);
}

// One Placidus house computation; ascmc[0] Ascendant, [1] MC, [3] Vertex.
void PlacidusAngles(double jd, double latitude, double longitude, double ascmc[10]) {
    double cusps[13] = {0};
    for (int i = 0; i < 10; ++i) ascmc[i] = 0.0;
    gCallCount.fetch_add(1, std::memory_order_relaxed);
    ephe::Houses(jd, latitude, longitude, kHouseLetter, cusps, ascmc);
}

Angle ArcSecondsRounded(double degrees) { return RoundHalfEven(degrees * 3600.0); }

// Rounded arc-seconds reduced by the truncating remainder (sign of the dividend).
Angle ReducedArcSeconds(double degrees) {
    return static_cast<Angle>(RoundHalfEven64(degrees * 3600.0) % kFullCircle);
}

// UT hours and the date the library receives for a date-serial moment.
struct SerialMoment {
    int year = 1899, month = 12, day = 30;
    double hours = 0.0;
};

SerialMoment SplitSerial(int32_t dateSerial, int hour, int minute, int second, double zone) {
    double h = hour - zone;
    int64_t serial = dateSerial;
    if (h < 0) {
        h += 24.0;
        serial -= 1;
    }
    SerialMoment m;
    double ignoredHour = 0.0;
    ephe::RevJul(kSerialEpochJd + double(serial), ephe::kGregorianCalendar, m.year, m.month, m.day, ignoredHour);
    m.hours = h + minute / 60.0 + second / 3600.0;
    return m;
}

// Hours and day offset of a typed-date moment: the offset keeps the hour in 0..24.
struct TypedMoment {
    double hours = 0.0;
    int offset = 0;
};

TypedMoment SplitTyped(int hour, int minute, int second, double zone) {
    TypedMoment m;
    double h = hour - zone;
    if (h < 0) {
        h += 24.0;
        m.offset = -1;
    }
    if (h >= 24) {
        h -= 24.0;
        m.offset = 1;
    }
    m.hours = h + minute / 60.0 + second / 3600.0;
    return m;
}

Angle AyanamsaOf(double jd) {
    return static_cast<Angle>(RoundHalfEven64(ephe::LahiriAyanamsa(jd) * 3600.0) % kFullCircle);
}

Angle BodyLongitudeAt(ChartState& state, int body, double jd, double latitude, double longitude,
                      double* degrees = nullptr, double* speed = nullptr) {
    if (degrees) *degrees = 0;
    if (speed) *speed = 0;
    const bool sidereal = ApplySiderealOption(state, jd);
    if (IsHouseFactor(body)) {
        double ascmc[10];
        PlacidusAngles(jd, latitude, longitude, ascmc);
        const double deg = body == MC ? ascmc[1] : body == AS ? ascmc[0] : ascmc[3];
        // Floored, not rounded: the searches that step on this value rely on it.
        Angle v = RoundHalfEven(FloorValue(deg * 3600.0));
        if (sidereal) v = LessAyanamsa(v, state.Ayanamsa);
        return v;
    }
    double xx[6];
    const bool ok = CalcUt(jd, LibraryBody(body), kLongitudeFlags, xx);
    NoteOutcome(ok);
    const int slot = ValidFactor(body) ? body : SU;
    // No ephemeris for the date: the body's previous value stands, never a 0 of the
    // unfilled result.
    LastBodyValues& last = LastBodies();
    if (!ok) {
        const std::lock_guard<std::mutex> hold(last.lock);
        return last.values[slot] != 0 ? last.values[slot] : kFullCircle;
    }
    if (ValidFactor(body)) state.RetroFlag[body] = xx[3] < 0 ? QStringLiteral("R") : QString();
    if (degrees) *degrees = xx[0];
    if (speed) *speed = xx[3];
    Angle v = ReducedArcSeconds(xx[0]);
    if (v == 0) v = kFullCircle;
    if (sidereal) v = LessAyanamsa(v, state.Ayanamsa);
    const std::lock_guard<std::mutex> hold(last.lock);
    last.values[slot] = v;
    return v;
}

void ChartPositionsAt(ChartState& state, int ring, double jd, double latitude, double longitude,
                      bool typedDate) {
    const bool sidereal = ApplySiderealOption(state, jd);
    // The ring is computed into copies and kept only when every body was computed:
    // a date no ephemeris covers leaves the previous chart as it stood.
    auto pos = state.ChartPositions[ring];
    auto motion = state.MotionFlags[ring];
    const bool hasAxes = ring < int(state.LocalAxes.size());
    Angle vertexAxis = hasAxes ? state.LocalAxes[ring][5] : 0;
    // The MC, the Ascendant and the Vertex come from one house computation.
    double ascmc[10];
    PlacidusAngles(jd, latitude, longitude, ascmc);
    for (int i = 1; i <= Vx; ++i) {
        motion[i].clear();
        if (IsHouseFactor(i)) {
            // The date-serial form gives the second directed ring no Vertex; the
            // typed-date form keeps it for every ring's local axes.
            if (i == Vx && ring > 2 && !typedDate) continue;
            if (i == Vx) {
                Angle v = ArcSecondsRounded(ascmc[3]);
                if (sidereal) v = LessAyanamsa(v, state.Ayanamsa);
                // Also stored as a position by the typed-date form, so a typed-date
                // chart never shows the Vertex of the chart computed before it.
                if (ring <= 2) pos[Vx] = v;
                vertexAxis = v;
                continue;
            }
            Angle v = ArcSecondsRounded(i == MC ? ascmc[1] : ascmc[0]);
            if (sidereal) v = LessAyanamsa(v, state.Ayanamsa);
            pos[i] = v;
            continue;
        }
        double xx[6];
        if (!CalcUt(jd, kBodyOfFactor[i], kLongitudeFlags, xx)) {
            NoteOutcome(false);
            return;
        }
        Angle v = ReducedArcSeconds(xx[0]);
        if (sidereal) v = LessAyanamsa(v, state.Ayanamsa);
        if (v == 0) v = kFullCircle;
        pos[i] = v;
        if (i == NO) {
            if (xx[3] > 0) motion[i] = QStringLiteral("D");
        } else if (xx[3] < 0) {
            motion[i] = QStringLiteral("R");
        }
    }
    state.ChartPositions[ring] = pos;
    state.MotionFlags[ring] = motion;
    if (hasAxes) state.LocalAxes[ring][5] = vertexAxis;
    NoteOutcome(true);
}

void DeclinationsAt(RingTable<Angle>& table, int ring, double jd, int last) {
    auto row = table[ring];
    for (int i = SU; i <= last; ++i) {
        double xx[6];
        if (!CalcUt(jd, kBodyOfFactor[i], kDeclinationFlags, xx)) {
            NoteOutcome(false);
            return;
        }
        row[i] = ReducedArcSeconds(xx[1]);
    }
    table[ring] = row;
}

}  // namespace

QString DefaultEphemerisPath() {
    const QString debian = QStringLiteral("/usr/share/libswe/ephe");
    return QFileInfo(debian).isDir() ? debian : QString();
}

void InitEphemeris() {
    const std::lock_guard<std::mutex> hold(LibraryLock());
    SetPathOnce();
}

namespace ephe {

double JulDay(int year, int month, int day, double hour, int calendar) {
    const std::lock_guard<std::mutex> hold(LibraryLock());
    return swe_julday(year, month, day, hour, calendar);
}

void RevJul(double jd, int calendar, int& year, int& month, int& day, double& hour) {
    const std::lock_guard<std::mutex> hold(LibraryLock());
    swe_revjul(jd, calendar, &year, &month, &day, &hour);
}

bool CalcUt(double jd, int body, int32_t flags, double xx[6]) {
    // The library computes from 13201 BC to AD 17191 and overruns its own buffers
    // far outside (a typed time zone of 2E121 hours reaches it); such a day has no
    // position.
    if (!std::isfinite(jd) || jd < kLibraryFirstDay || jd > kLibraryLastDay) return false;
    const std::lock_guard<std::mutex> hold(LibraryLock());
    SetPathOnce();
    char err[AS_MAXCH] = {0};
    return swe_calc_ut(jd, body, flags & ~SEFLG_SIDEREAL, xx, err) >= 0;
}

void Houses(double jd, double latitude, double longitude, int system, double cusps[13], double ascmc[10]) {
    const std::lock_guard<std::mutex> hold(LibraryLock());
    SetPathOnce();
    swe_houses(jd, latitude, longitude, system, cusps, ascmc);
}

double LahiriAyanamsa(double jd) {
    const std::lock_guard<std::mutex> hold(LibraryLock());
    SetPathOnce();
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    return swe_get_ayanamsa_ut(jd);
}

}  // namespace ephe

uint64_t EphemerisFailureCount() { return gFailureCount.load(std::memory_order_relaxed); }
bool EphemerisFailing() { return gFailing.load(); }
void SetEphemerisFailureHandler(std::function<void(const QString&)> handler) {
    FailureHandler() = std::move(handler);
}

uint64_t EphemerisCallCount() { return gCallCount.load(std::memory_order_relaxed); }
void ResetEphemerisCallCount() { gCallCount.store(0, std::memory_order_relaxed); }

void NoteEphemerisCall() { gCallCount.fetch_add(1, std::memory_order_relaxed); }

bool ApplySiderealOption(ChartState& state, double jdUt) {
    if (state.Persession != 1) return false;
    state.Ayanamsa = AyanamsaOf(jdUt);
    return true;
}

double JulianDayFromSerial(int32_t dateSerial, int hour, int minute, int second, double zone) {
    const SerialMoment m = SplitSerial(dateSerial, hour, minute, second, zone);
    return ephe::JulDay(m.year, m.month, m.day, m.hours, ephe::kGregorianCalendar);
}

double JulianDayFromDate(ChartState& state, int year, int month, int day, int hour, int minute,
                         int second, double zone) {
    const TypedMoment m = SplitTyped(hour, minute, second, zone);
    // The reform day: Julian 4 October 1582 is the last Julian-calendar date.
    state.GregorianFlag = ephe::JulDay(year, month, day, 0.0, ephe::kJulianCalendar) > 2299160.0 ? 1 : 0;
    return ephe::JulDay(year, month, day, m.hours, state.GregorianFlag) + m.offset;
}

double JulianDayGregorian(int year, int month, int day, int hour, int minute, int second,
                          double zone) {
    const TypedMoment m = SplitTyped(hour, minute, second, zone);
    return ephe::JulDay(year, month, day, m.hours, ephe::kGregorianCalendar) + m.offset;
}

int32_t TypedDateSerial(int year, int month, int day) {
    const int calendar = ephe::JulDay(year, month, day, 0.0, ephe::kJulianCalendar) > 2299160.0
                             ? ephe::kGregorianCalendar
                             : ephe::kJulianCalendar;
    return int32_t(std::llround(ephe::JulDay(year, month, day, 0.0, calendar) - kSerialEpochJd));
}

void TypedDateOfSerial(int32_t serial, int& year, int& month, int& day) {
    // The day's noon: the day of the serial whatever the calendar.
    const double jd = kSerialEpochJd + double(serial) + 0.5;
    double hour = 0;
    ephe::RevJul(jd, jd > 2299160.0 ? ephe::kGregorianCalendar : ephe::kJulianCalendar, year, month, day, hour);
}

Angle CalcBodyLongitude(ChartState& state, int body, int32_t dateSerial, int hour, int minute,
                        int second, double latitude, double longitude, double zone) {
    const double jd = JulianDayFromSerial(dateSerial, hour, minute, second, zone);
    return BodyLongitudeAt(state, body, jd, latitude, longitude);
}

Angle CalcBodyLongitudeWithSpeed(ChartState& state, int body, int32_t dateSerial, int hour, int minute, int second,
                                 double latitude, double longitude, double zone, double& degrees, double& speed) {
    const double jd = JulianDayFromSerial(dateSerial, hour, minute, second, zone);
    return BodyLongitudeAt(state, body, jd, latitude, longitude, &degrees, &speed);
}

Angle CalcBodyLongitudeYMD(ChartState& state, int body, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude,
                           double zone) {
    const double jd = JulianDayFromDate(state, year, month, day, hour, minute, second, zone);
    return BodyLongitudeAt(state, body, jd, latitude, longitude);
}

void CalcChartPositions(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                        int second, double latitude, double longitude, double zone) {
    if (!ValidRing(ring)) return;
    const double jd = JulianDayFromSerial(dateSerial, hour, minute, second, zone);
    ChartPositionsAt(state, ring, jd, latitude, longitude, false);
}

void CalcChartPositionsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude,
                           double zone) {
    if (!ValidRing(ring)) return;
    const double jd = JulianDayFromDate(state, year, month, day, hour, minute, second, zone);
    if (ring == 0 || ring == 1) state.ChartJulianDay[ring] = jd;
    ChartPositionsAt(state, ring, jd, latitude, longitude, true);
}

void CalcChartDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                           int second, double, double, double zone) {
    if (!ValidRing(ring)) return;
    DeclinationsAt(state.Declinations, ring,
                   JulianDayFromSerial(dateSerial, hour, minute, second, zone), PO);
}

void CalcChartDeclinationsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                              int minute, int second, double, double, double zone) {
    if (!ValidRing(ring)) return;
    DeclinationsAt(state.Declinations, ring,
                   JulianDayFromDate(state, year, month, day, hour, minute, second, zone), PO);
}

void CalcDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                      int second, double, double, double zone) {
    if (!ValidRing(ring)) return;
    DeclinationsAt(state.LuminaryDeclinations, ring,
                   JulianDayFromSerial(dateSerial, hour, minute, second, zone), NO);
}

Angle CalcAyanamsa(int32_t dateSerial, int hour, int minute, int second, double, double,
                   double zone) {
    return AyanamsaOf(JulianDayFromSerial(dateSerial, hour, minute, second, zone));
}

Angle CalcAyanamsaYMD(ChartState& state, int year, int month, int day, int hour, int minute,
                      int second, double zone) {
    return AyanamsaOf(JulianDayFromDate(state, year, month, day, hour, minute, second, zone));
}

}  // namespace engine
