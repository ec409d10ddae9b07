#include "engine/ephemeris.h"

#include "engine/angles.h"
#include "engine/hypothetical.h"

#include <swephexp.h>

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

namespace ephe {
// The Lahiri ayanamsa with the nutation (swe_get_ayanamsa_ex_ut), in degrees.
double LahiriTrueAyanamsa(double jd);
}  // namespace ephe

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

// No trace records the calls made while this lives (the element sets' one-time check).
class UntracedCalls {
public:
    UntracedCalls();
    ~UntracedCalls();

private:
    ephe::CallTrace* saved_;
};

// --- hypothetical bodies ----------------------------------------------------------

constexpr int32_t kFrameFlags = SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_ICRS | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_NONUT |
                                SEFLG_SPEED | SEFLG_EQUATORIAL | SEFLG_BARYCTR;

bool IsHypotheticalBody(int body) {
    return body >= hypothetical::kFirstBody && body < hypothetical::kFirstBody + hypothetical::kBodyCount;
}

// The library's search path for its data files as this adapter leaves it: the
// environment's SE_EPHE_PATH wins over the path the program sets.
QString LibrarySearchPath() {
    const QByteArray environment = qgetenv("SE_EPHE_PATH");
    if (!environment.isEmpty()) return QString::fromLocal8Bit(environment);
    const QString path = DefaultEphemerisPath();
    return path.isEmpty() ? QString::fromLatin1(SE_EPHE_PATH) : path;
}

// What the library gives one moment for the hypothetical bodies; false when the
// data files do not cover it (the library then computes the bodies as before).
// The nutation a step before (for the speeds) is FetchNutationBefore's.
bool FetchMomentInputs(double jdUt, hypothetical::MomentInputs& in) {
    if (!std::isfinite(jdUt) || jdUt < ephe::kLibraryFirstDay || jdUt > ephe::kLibraryLastDay) return false;
    in.jdTT = jdUt + ephe::DeltaT(jdUt, SEFLG_SWIEPH);
    double xx[6];
    if (ephe::Calc(in.jdTT, SE_ECL_NUT, 0, xx) < 0) return false;
    std::copy(xx, xx + 4, in.nutation.begin());
    in.nutationBefore = in.nutation;
    // The light of the moment left the bodies up to half a day before it: within a
    // day of the planet file's ends the library computes parts of it from the
    // analytic ephemeris, and so the bodies are left to it there.
    constexpr double kFileMargin = 1.0;
    for (auto [body, out] : {std::pair{SE_EARTH, &in.earth}, std::pair{SE_SUN, &in.sun}}) {
        double fileDays[2];
        const int32_t used = ephe::Calc(in.jdTT, body, kFrameFlags, xx, fileDays);
        if (used < 0 || !(used & SEFLG_SWIEPH)) return false;
        if (in.jdTT - kFileMargin < fileDays[0] || in.jdTT + kFileMargin > fileDays[1]) return false;
        std::copy(xx, xx + 6, out->begin());
    }
    return true;
}

bool FetchNutationBefore(hypothetical::MomentInputs& in) {
    double xx[6];
    if (ephe::Calc(in.jdTT - hypothetical::kSpeedStep, SE_ECL_NUT, 0, xx) < 0) return false;
    std::copy(xx, xx + 4, in.nutationBefore.begin());
    return true;
}

// The element sets, read once, each body checked against the library at two
// moments; a body that does not agree stays the library's.
hypothetical::Orbits LoadOrbits(const QString& path) {
    const UntracedCalls untraced;
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::vector<hypothetical::Elements> sets = hypothetical::ReadElementSets(QString::fromLatin1(file.readAll()));
    std::vector<double> obliquity;
    for (const hypothetical::Elements& e : sets) {
        double xx[6];
        obliquity.push_back(e.plain && ephe::Calc(e.equinox, SE_ECL_NUT, 0, xx) >= 0 ? xx[1] : NAN);
        if (int(obliquity.size()) == hypothetical::kBodyCount) break;
    }
    hypothetical::Orbits orbits(sets, obliquity);
    constexpr double kAgreement = 1e-7;  // degrees, about 0.4 milli-arc-seconds
    for (double jd : {2451545.0, 2433282.5}) {
        hypothetical::MomentInputs in;
        const bool ready = FetchMomentInputs(jd, in) && FetchNutationBefore(in);
        const hypothetical::Frame frame(in);
        for (int i = 0; i < hypothetical::kBodyCount; ++i) {
            if (!orbits.usable(i)) continue;
            double lib[6], ours[6];
            bool agrees = ready && ephe::CalcUt(jd, hypothetical::kFirstBody + i, kLongitudeFlags, lib);
            if (agrees) {
                frame.TruePosition(orbits, i, ours);
                agrees = std::fabs(std::remainder(ours[0] - lib[0], 360.0)) < kAgreement &&
                         std::fabs(ours[3] - lib[3]) < kAgreement;
            }
            if (agrees && frame.ApparentEquatorial(orbits, i, ours))
                agrees = ephe::CalcUt(jd, hypothetical::kFirstBody + i, kDeclinationFlags, lib) &&
                         std::fabs(ours[1] - lib[1]) < kAgreement;
            if (!agrees) orbits.disable(i);
        }
    }
    return orbits;
}

const hypothetical::Orbits& HypotheticalOrbits() {
    static hypothetical::Orbits orbits;
    static std::once_flag once;
    std::call_once(once, [] { orbits = LoadOrbits(hypothetical::ElementFilePath(LibrarySearchPath())); });
    return orbits;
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

// The Gregorian date (years counted astronomically: 0 is 1 BC) of a date serial,
// counted from the days: the date the library's calendar conversion gives, without
// asking it.
void GregorianDateOfSerial(int64_t serial, int& year, int& month, int& day) {
    // Days from 1 March of year 0 in 400-year eras of 146097 days.
    const int64_t z = serial + 693899;  // 30 December 1899 is day 693899
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
    day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

SerialMoment SplitSerial(int32_t dateSerial, int hour, int minute, int second, double zone) {
    double h = hour - zone;
    int64_t serial = dateSerial;
    if (h < 0) {
        h += 24.0;
        serial -= 1;
    }
    SerialMoment m;
    GregorianDateOfSerial(serial, m.year, m.month, m.day);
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

// Where the sidereal zodiac's 0 Aries stands among the moment's true tropical
// positions: the Lahiri ayanamsa with the nutation, as the library's sidereal
// positions take it.
Angle AyanamsaPointOf(double jd) {
    return static_cast<Angle>(RoundHalfEven64(ephe::LahiriTrueAyanamsa(jd) * 3600.0) % kFullCircle);
}

Angle BodyLongitudeAt(ChartState& state, int body, EphemerisMoment& moment, double* degrees = nullptr,
                      double* speed = nullptr) {
    if (degrees) *degrees = 0;
    if (speed) *speed = 0;
    const bool sidereal = ApplySiderealOption(state, moment);
    if (IsHouseFactor(body)) {
        double cusps[13], ascmc[10];
        moment.Houses(kHouseLetter, cusps, ascmc);
        const double deg = body == MC ? ascmc[1] : body == AS ? ascmc[0] : ascmc[3];
        // Floored, not rounded: the searches that step on this value rely on it.
        Angle v = RoundHalfEven(FloorValue(deg * 3600.0));
        if (sidereal) v = LessAyanamsa(v, state.Ayanamsa);
        return v;
    }
    double xx[6];
    const bool ok = moment.Calc(LibraryBody(body), kLongitudeFlags, xx);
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

void ChartPositionsAt(ChartState& state, int ring, EphemerisMoment& moment, bool typedDate) {
    const bool sidereal = ApplySiderealOption(state, moment);
    // The ring is computed into copies and kept only when every body was computed:
    // a date no ephemeris covers leaves the previous chart as it stood.
    auto pos = state.ChartPositions[ring];
    auto motion = state.MotionFlags[ring];
    const bool hasAxes = ring < int(state.LocalAxes.size());
    Angle vertexAxis = hasAxes ? state.LocalAxes[ring][5] : 0;
    // The MC, the Ascendant and the Vertex come from one house computation.
    double cusps[13], ascmc[10];
    moment.Houses(kHouseLetter, cusps, ascmc);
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
        if (!moment.Calc(kBodyOfFactor[i], kLongitudeFlags, xx)) {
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
    if (ring < int(state.AyanamsaPoints.size())) {
        const bool shown = state.DefaultAries == 1;
        if (shown) {
            const Angle point = AyanamsaPointOf(moment.JulianDay());
            state.AyanamsaPoints[ring] = sidereal ? LessAyanamsa(point, state.Ayanamsa) : point;
        }
        state.AyanamsaPointsOwed[size_t(ring)] = !shown;
    }
    NoteOutcome(true);
}

void DeclinationsAt(RingTable<Angle>& table, int ring, EphemerisMoment& moment, int last) {
    auto row = table[ring];
    for (int i = SU; i <= last; ++i) {
        double xx[6];
        if (!moment.Calc(kBodyOfFactor[i], kDeclinationFlags, xx)) {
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
    {
        const std::lock_guard<std::mutex> hold(LibraryLock());
        SetPathOnce();
    }
    HypotheticalOrbits();
}

bool HypotheticalBodyComputedHere(int body) {
    return IsHypotheticalBody(body) && HypotheticalOrbits().usable(body - hypothetical::kFirstBody);
}

std::vector<int> HypotheticalBodiesAgreeing(const QString& elementFile) {
    InitEphemeris();
    const hypothetical::Orbits orbits = LoadOrbits(elementFile);
    std::vector<int> bodies;
    for (int i = 0; i < hypothetical::kBodyCount; ++i)
        if (orbits.usable(i)) bodies.push_back(hypothetical::kFirstBody + i);
    return bodies;
}

namespace ephe {

namespace {
thread_local CallTrace* tTrace = nullptr;

// The library's answers kept per thread, by their exact arguments, while a
// KeptAnswers scope lives: an answer is a function of the moment, the body (or the
// place and house system) and the flags alone, the data path and the modes being
// set once per thread and never changed.
struct BodyKey {
    uint64_t jd;
    int body;
    int32_t flags;
    bool operator==(const BodyKey&) const = default;
};
struct BodyValue {
    double xx[6];
    bool ok;
};
struct HouseKey {
    uint64_t jd, latitude, longitude;
    int system;
    bool operator==(const HouseKey&) const = default;
};
struct HouseValue {
    double cusps[13], ascmc[10];
};
struct KeyHash {
    static size_t mix(size_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull + (h >> 31); }
    size_t operator()(const BodyKey& k) const {
        return mix(mix(mix(0xcbf29ce484222325ull, k.jd), uint64_t(k.body)), uint64_t(uint32_t(k.flags)));
    }
    size_t operator()(const HouseKey& k) const {
        return mix(mix(mix(mix(0xcbf29ce484222325ull, k.jd), k.latitude), k.longitude), uint64_t(k.system));
    }
};
// Emptied when it reaches this many answers of a kind (a long search computes
// moment after moment that nothing asks again).
constexpr size_t kMemoLimit = 4096;
// A body at a moment of terrestrial time (Calc): the library's return and the days
// of the file it read, beside the position.
struct TTBodyValue {
    double xx[6];
    int32_t used;
    double fileDays[2];
};
struct AnswerMemo {
    std::unordered_map<BodyKey, BodyValue, KeyHash> bodies;
    std::unordered_map<BodyKey, TTBodyValue, KeyHash> ttBodies;
    std::unordered_map<BodyKey, double, KeyHash> deltaT;
    std::unordered_map<HouseKey, HouseValue, KeyHash> houses;
};
// Keeps an answer, the map emptied first when it is full.
template <typename Map, typename Value>
void KeepAnswer(Map& map, const BodyKey& key, const Value& value) {
    if (map.size() >= kMemoLimit) map.clear();
    map.emplace(key, value);
}
AnswerMemo& Memo() {
    thread_local AnswerMemo memo;
    return memo;
}
// How many KeptAnswers scopes the thread is inside.
thread_local int tKeeping = 0;

void Trace(TracedCall::Kind kind, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    if (!tTrace) return;
    TracedCall call;
    call.kind = kind;
    call.args[0] = a, call.args[1] = b, call.args[2] = c, call.args[3] = d, call.args[4] = e;
    tTrace->record(call);
}
}  // namespace

KeptAnswers::KeptAnswers() { ++tKeeping; }
KeptAnswers::~KeptAnswers() { --tKeeping; }

CallTrace::CallTrace() : outer_(tTrace) { tTrace = this; }
CallTrace::~CallTrace() { tTrace = outer_; }

size_t CallTrace::repeated() const {
    size_t n = 0;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (std::find(calls_.begin(), calls_.begin() + ptrdiff_t(i), calls_[i]) != calls_.begin() + ptrdiff_t(i)) ++n;
    return n;
}

double JulDay(int year, int month, int day, double hour, int calendar) {
    Trace(TracedCall::JulDay, year, month, day, hour, calendar);
    const std::lock_guard<std::mutex> hold(LibraryLock());
    return swe_julday(year, month, day, hour, calendar);
}

void RevJul(double jd, int calendar, int& year, int& month, int& day, double& hour) {
    Trace(TracedCall::RevJul, jd, calendar);
    const std::lock_guard<std::mutex> hold(LibraryLock());
    swe_revjul(jd, calendar, &year, &month, &day, &hour);
}

bool CalcUt(double jd, int body, int32_t flags, double xx[6]) {
    // The library computes from 13201 BC to AD 17191 and overruns its own buffers
    // far outside (a typed time zone of 2E121 hours reaches it); such a day has no
    // position.
    if (!std::isfinite(jd) || jd < kLibraryFirstDay || jd > kLibraryLastDay) return false;
    Trace(TracedCall::CalcUt, jd, body, flags);
    flags &= ~SEFLG_SIDEREAL;
    const auto ask = [&] {
        const std::lock_guard<std::mutex> hold(LibraryLock());
        SetPathOnce();
        char err[AS_MAXCH] = {0};
        return swe_calc_ut(jd, body, flags, xx, err) >= 0;
    };
    if (tKeeping == 0) return ask();
    AnswerMemo& memo = Memo();
    const BodyKey key{std::bit_cast<uint64_t>(jd), body, flags};
    if (const auto it = memo.bodies.find(key); it != memo.bodies.end()) {
        std::copy(it->second.xx, it->second.xx + 6, xx);
        return it->second.ok;
    }
    BodyValue value;
    value.ok = ask();
    std::copy(xx, xx + 6, value.xx);
    KeepAnswer(memo.bodies, key, value);
    return value.ok;
}

int32_t Calc(double jdTT, int body, int32_t flags, double xx[6], double* fileDays) {
    if (!std::isfinite(jdTT) || jdTT < kLibraryFirstDay || jdTT > kLibraryLastDay) return -1;
    Trace(TracedCall::Calc, jdTT, body, flags);
    flags &= ~SEFLG_SIDEREAL;
    // The file's days are those of the file the call itself read: asked right after it.
    const auto ask = [&](double days[2]) {
        const std::lock_guard<std::mutex> hold(LibraryLock());
        SetPathOnce();
        char err[AS_MAXCH] = {0};
        const int32_t used = swe_calc(jdTT, body, flags, xx, err);
        int denum = 0;
        days[0] = days[1] = 0;
        if (!swe_get_current_file_data(0, &days[0], &days[1], &denum)) days[0] = days[1] = 0;
        return used;
    };
    TTBodyValue value;
    if (tKeeping == 0) {
        value.used = ask(value.fileDays);
    } else {
        AnswerMemo& memo = Memo();
        const BodyKey key{std::bit_cast<uint64_t>(jdTT), body, flags};
        if (const auto it = memo.ttBodies.find(key); it != memo.ttBodies.end()) {
            value = it->second;
            std::copy(value.xx, value.xx + 6, xx);
        } else {
            value.used = ask(value.fileDays);
            std::copy(xx, xx + 6, value.xx);
            KeepAnswer(memo.ttBodies, key, value);
        }
    }
    if (fileDays) std::copy(value.fileDays, value.fileDays + 2, fileDays);
    return value.used;
}

double DeltaT(double jdUt, int32_t flags) {
    Trace(TracedCall::DeltaT, jdUt, flags);
    const auto ask = [&] {
        const std::lock_guard<std::mutex> hold(LibraryLock());
        SetPathOnce();
        char err[AS_MAXCH] = {0};
        return swe_deltat_ex(jdUt, flags, err);
    };
    if (tKeeping == 0) return ask();
    AnswerMemo& memo = Memo();
    const BodyKey key{std::bit_cast<uint64_t>(jdUt), 0, flags};
    if (const auto it = memo.deltaT.find(key); it != memo.deltaT.end()) return it->second;
    const double value = ask();
    KeepAnswer(memo.deltaT, key, value);
    return value;
}

void Houses(double jd, double latitude, double longitude, int system, double cusps[13], double ascmc[10]) {
    Trace(TracedCall::Houses, jd, latitude, longitude, system);
    const auto ask = [&] {
        const std::lock_guard<std::mutex> hold(LibraryLock());
        SetPathOnce();
        swe_houses(jd, latitude, longitude, system, cusps, ascmc);
    };
    if (tKeeping == 0) return ask();
    AnswerMemo& memo = Memo();
    const HouseKey key{std::bit_cast<uint64_t>(jd), std::bit_cast<uint64_t>(latitude),
                       std::bit_cast<uint64_t>(longitude), system};
    if (const auto it = memo.houses.find(key); it != memo.houses.end()) {
        std::copy(it->second.cusps, it->second.cusps + 13, cusps);
        std::copy(it->second.ascmc, it->second.ascmc + 10, ascmc);
        return;
    }
    ask();
    HouseValue value;
    std::copy(cusps, cusps + 13, value.cusps);
    std::copy(ascmc, ascmc + 10, value.ascmc);
    if (memo.houses.size() >= kMemoLimit) memo.houses.clear();
    memo.houses.emplace(key, value);
}

double LahiriAyanamsa(double jd) {
    Trace(TracedCall::Ayanamsa, jd);
    const std::lock_guard<std::mutex> hold(LibraryLock());
    SetPathOnce();
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    return swe_get_ayanamsa_ut(jd);
}

double LahiriTrueAyanamsa(double jd) {
    Trace(TracedCall::Ayanamsa, jd, SEFLG_SWIEPH);
    const std::lock_guard<std::mutex> hold(LibraryLock());
    SetPathOnce();
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double ayanamsa = 0;
    char error[AS_MAXCH] = {};
    if (swe_get_ayanamsa_ex_ut(jd, SEFLG_SWIEPH, &ayanamsa, error) < 0) return swe_get_ayanamsa_ut(jd);
    return ayanamsa;
}

}  // namespace ephe

namespace {
UntracedCalls::UntracedCalls() : saved_(ephe::tTrace) { ephe::tTrace = nullptr; }
UntracedCalls::~UntracedCalls() { ephe::tTrace = saved_; }
}  // namespace

// --- one moment ---------------------------------------------------------------

struct EphemerisMoment::Hypothetical {
    enum State { Unknown, Ready, Unavailable } state = Unknown;
    bool withSpeed = false;
    hypothetical::MomentInputs inputs;
    std::optional<hypothetical::Frame> frame;
};

EphemerisMoment::EphemerisMoment(double jdUt, double latitude, double longitude)
    : jd_(jdUt), latitude_(latitude), longitude_(longitude) {}
EphemerisMoment::~EphemerisMoment() = default;

void EphemerisMoment::Houses(int system, double cusps[13], double ascmc[10]) {
    for (int i = 0; i < houseCount_; ++i) {
        const HouseAnswer& a = houses_[size_t(i)];
        if (a.system != system) continue;
        std::copy(a.cusps, a.cusps + 13, cusps);
        std::copy(a.ascmc, a.ascmc + 10, ascmc);
        return;
    }
    std::fill(cusps, cusps + 13, 0.0);
    std::fill(ascmc, ascmc + 10, 0.0);
    gCallCount.fetch_add(1, std::memory_order_relaxed);
    ephe::Houses(jd_, latitude_, longitude_, system, cusps, ascmc);
    if (houseCount_ == int(houses_.size())) return;
    HouseAnswer& a = houses_[size_t(houseCount_++)];
    a.system = system;
    std::copy(cusps, cusps + 13, a.cusps);
    std::copy(ascmc, ascmc + 10, a.ascmc);
}

Angle EphemerisMoment::Ayanamsa() {
    if (!haveAyanamsa_) {
        ayanamsa_ = AyanamsaOf(jd_);
        haveAyanamsa_ = true;
    }
    return ayanamsa_;
}

bool EphemerisMoment::Calc(int body, int32_t flags, double xx[6]) {
    for (const BodyAnswer& a : bodies_) {
        if (a.body != body || a.flags != flags) continue;
        std::copy(a.xx, a.xx + 6, xx);
        return a.ok;
    }
    BodyAnswer a;
    a.body = body;
    a.flags = flags;
    a.ok = Compute(body, flags, a.xx);
    bodies_.push_back(a);
    std::copy(a.xx, a.xx + 6, xx);
    return a.ok;
}

bool EphemerisMoment::Compute(int body, int32_t flags, double xx[6]) {
    std::fill(xx, xx + 6, 0.0);
    gCallCount.fetch_add(1, std::memory_order_relaxed);
    if (IsHypotheticalBody(body) && (flags == kLongitudeFlags || flags == kDeclinationFlags)) {
        const hypothetical::Orbits& orbits = HypotheticalOrbits();
        const int index = body - hypothetical::kFirstBody;
        if (orbits.usable(index)) {
            if (!hypothetical_) hypothetical_ = std::make_unique<Hypothetical>();
            Hypothetical& h = *hypothetical_;
            const bool speed = flags == kLongitudeFlags;
            if (h.state == Hypothetical::Unknown)
                h.state = FetchMomentInputs(jd_, h.inputs) ? Hypothetical::Ready : Hypothetical::Unavailable;
            // The nutation a step before is asked only for a speed.
            if (h.state == Hypothetical::Ready && speed && !h.withSpeed) {
                if (!FetchNutationBefore(h.inputs)) h.state = Hypothetical::Unavailable;
                h.withSpeed = true;
                h.frame.reset();
            }
            if (h.state == Hypothetical::Ready) {
                if (!h.frame) h.frame.emplace(h.inputs);
                if (speed) {
                    h.frame->TruePosition(orbits, index, xx);
                    return true;
                }
                if (h.frame->ApparentEquatorial(orbits, index, xx)) return true;
                std::fill(xx, xx + 6, 0.0);
            }
        }
    }
    if (ephe::CalcUt(jd_, body, flags, xx)) return true;
    std::fill(xx, xx + 6, 0.0);
    return ephe::CalcUt(jd_, body, (flags & ~(SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH)) | SEFLG_MOSEPH, xx);
}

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

bool ApplySiderealOption(ChartState& state, EphemerisMoment& moment) {
    if (state.Persession != 1) return false;
    state.Ayanamsa = moment.Ayanamsa();
    return true;
}

UniversalDate UniversalDateOfSerial(int32_t dateSerial, int hour, int minute, int second, double zone) {
    const SerialMoment m = SplitSerial(dateSerial, hour, minute, second, zone);
    return {m.year, m.month, m.day, m.hours};
}

double JulianDayOf(const UniversalDate& date) {
    return ephe::JulDay(date.year, date.month, date.day, date.hours, ephe::kGregorianCalendar);
}

double JulianDayFromSerial(int32_t dateSerial, int hour, int minute, int second, double zone) {
    return JulianDayOf(UniversalDateOfSerial(dateSerial, hour, minute, second, zone));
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
    EphemerisMoment moment(JulianDayFromSerial(dateSerial, hour, minute, second, zone), latitude, longitude);
    return BodyLongitudeAt(state, body, moment);
}

Angle CalcBodyLongitudeWithSpeed(ChartState& state, int body, int32_t dateSerial, int hour, int minute, int second,
                                 double latitude, double longitude, double zone, double& degrees, double& speed) {
    EphemerisMoment moment(JulianDayFromSerial(dateSerial, hour, minute, second, zone), latitude, longitude);
    return BodyLongitudeAt(state, body, moment, &degrees, &speed);
}

Angle CalcBodyLongitudeYMD(ChartState& state, int body, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude,
                           double zone) {
    EphemerisMoment moment(JulianDayFromDate(state, year, month, day, hour, minute, second, zone), latitude,
                           longitude);
    return BodyLongitudeAt(state, body, moment);
}

Angle CalcBodyLongitudeAt(ChartState& state, int body, EphemerisMoment& moment, double* degrees, double* speed) {
    return BodyLongitudeAt(state, body, moment, degrees, speed);
}

void CalcChartPositions(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                        int second, double latitude, double longitude, double zone) {
    if (!ValidRing(ring)) return;
    EphemerisMoment moment(JulianDayFromSerial(dateSerial, hour, minute, second, zone), latitude, longitude);
    ChartPositionsAt(state, ring, moment, false);
}

void CalcChartPositionsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                           int minute, int second, double latitude, double longitude,
                           double zone) {
    if (!ValidRing(ring)) return;
    const double jd = JulianDayFromDate(state, year, month, day, hour, minute, second, zone);
    if (ring == 0 || ring == 1) state.ChartJulianDay[ring] = jd;
    EphemerisMoment moment(jd, latitude, longitude);
    ChartPositionsAt(state, ring, moment, true);
}

void CalcChartPositionsAt(ChartState& state, int ring, EphemerisMoment& moment, bool typedDate) {
    if (!ValidRing(ring)) return;
    ChartPositionsAt(state, ring, moment, typedDate);
}

void CalcChartDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                           int second, double latitude, double longitude, double zone) {
    if (!ValidRing(ring)) return;
    EphemerisMoment moment(JulianDayFromSerial(dateSerial, hour, minute, second, zone), latitude, longitude);
    DeclinationsAt(state.Declinations, ring, moment, PO);
}

void CalcChartDeclinationsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                              int minute, int second, double latitude, double longitude, double zone) {
    if (!ValidRing(ring)) return;
    EphemerisMoment moment(JulianDayFromDate(state, year, month, day, hour, minute, second, zone), latitude,
                           longitude);
    DeclinationsAt(state.Declinations, ring, moment, PO);
}

void CalcChartDeclinationsAt(ChartState& state, int ring, EphemerisMoment& moment) {
    if (!ValidRing(ring)) return;
    DeclinationsAt(state.Declinations, ring, moment, PO);
}

void CalcDeclinations(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                      int second, double latitude, double longitude, double zone) {
    if (!ValidRing(ring)) return;
    EphemerisMoment moment(JulianDayFromSerial(dateSerial, hour, minute, second, zone), latitude, longitude);
    DeclinationsAt(state.LuminaryDeclinations, ring, moment, NO);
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
