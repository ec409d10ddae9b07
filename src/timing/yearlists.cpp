#include "timing/yearlists.h"

#include "engine/digits.h"
#include "timing/keptsky.h"

#include "engine/angles.h"
#include "engine/chartmoments.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/chartdate.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <utility>

namespace timing {
using namespace engine;
using namespace engine::moments;

namespace {

constexpr int64_t kDay = 86400;
// Mean forward speeds, arc-seconds per second of time, and the greatest ones.
constexpr double kSunRate = 0.0411;
constexpr double kMoonRate = 0.549;
constexpr double kElongationRate = 0.508;
constexpr double kSunMaxRate = 0.0426;
constexpr double kMoonMaxRate = 0.66;

// Counts the searches of a list and asks the caller whether to go on.
class Steps {
public:
    Steps(const ListProgress& progress, int total) : progress_(progress), total_(total) {}
    // One search done; false when the caller stops the scan.
    bool done() {
        ++done_;
        return !progress_ || progress_(done_, total_);
    }

private:
    const ListProgress& progress_;
    int total_;
    int done_ = 0;
};

int32_t serialOf(int year, int month, int day) {
    // The day may run past the month's end: it counts on into the next.
    return PickerSerial(QDate(year, month, 1)) + (day - 1);
}

// At or past the target on the circle: within the half circle ahead of it.
bool reachedOnCircle(int64_t v, int64_t target) { return ModCircle(v - target) < kFullCircle / 2; }

Pass makePass(std::function<int64_t(int64_t)> at, int64_t n, std::function<int64_t(int64_t)> value,
              std::function<bool(int64_t)> stop, std::vector<int64_t> thresholds, int64_t lo, int64_t maxGap,
              double rate, double maxRate, std::function<std::pair<double, double>(int64_t)> precise,
              bool tickSensitive) {
    Pass p;
    p.at = std::move(at);
    p.n = n;
    p.value = std::move(value);
    p.stop = std::move(stop);
    p.thresholds = std::move(thresholds);
    p.lo = lo;
    p.maxGap = maxGap;
    p.ratePerSecond = rate;
    p.maxRatePerSecond = maxRate;
    p.precise = std::move(precise);
    p.tickSensitive = tickSensitive;
    return p;
}

// --- the meeting of the Moon with a reference ----------------------------------

// How far the shifted Moon stands ahead of its reference (the shifted Sun, or a
// fixed longitude), 0..1295999.
struct Meeting {
    int64_t moonShift = 0;
    bool againstSun = true;
    int64_t refShift = 0;  // added to the Sun, or the fixed longitude itself
};

struct MeetingValue {
    Sampler& s;
    Meeting m;
    int64_t operator()(int64_t t) const {
        const int64_t ref = (m.againstSun ? int64_t(s.lon(SU, t)) : 0) + m.refShift;
        return ModCircle(int64_t(s.lon(MO, t)) + m.moonShift - ref);
    }
    std::pair<double, double> precise(int64_t t) const {
        const auto [moon, moonSpeed] = s.precise(MO, t);
        double ref = double(m.refShift), refSpeed = 0;
        if (m.againstSun) {
            const auto [sun, sunSpeed] = s.precise(SU, t);
            ref += sun;
            refSpeed = sunSpeed;
        }
        const double e = std::fmod(moon + double(m.moonShift) - ref + 4.0 * kFullCircle, double(kFullCircle));
        return {e, moonSpeed - refSpeed};
    }
};

struct MeetingFound {
    bool found = false;
    int64_t t = 0;     // the local second
    int32_t day = 0;   // the day the hour scan stopped on: the next row's base
};

// From base day B: days 1..30 with hours 0..24 of each, the first at which the
// Moon stands 1..3600 arc-seconds ahead; then the minutes of the hour before and
// the seconds of the minute before, each the first at which it has reached the
// reference (on the circle).
MeetingFound searchMeeting(Sampler& s, const Meeting& m, int32_t B) {
    PassRunner run(s);
    const MeetingValue pair{s, m};
    auto value = [pair](int64_t t) { return pair(t); };
    auto precise = [pair](int64_t t) { return pair.precise(t); };
    const double rate = m.againstSun ? kElongationRate : kMoonRate;
    // A difference of two sidereal values carries no ayanamsa; the Moon alone does.
    const bool ticks = !m.againstSun;

    const int64_t base = LocalSecond(B, 0, 0, 0);
    auto coarseAt = [base](int64_t i) { return base + (1 + i / 25) * kDay + (i % 25) * 3600; };
    const int64_t last = 30 * 25 - 1;
    const Pass coarse = makePass(coarseAt, last, value, [](int64_t e) { return e >= 1 && e <= 3600; }, {1, 3600}, 0,
                                 25 * 20, rate, 0, nullptr, ticks);
    const int64_t i = run.firstStop(coarse);
    if (i > last) return {false, 0, B + 31};
    const int32_t D = B + 1 + int32_t(i / 25);
    const int64_t H = i % 25 - 1;
    const int64_t hourStart = LocalSecond(D, H, 0, 0);
    std::optional<int64_t> t;
    if (m.againstSun) {
        t = SteppedMoonSunMeeting(s, run, value, precise, hourStart);
    } else {
        auto reached = [](int64_t e) { return e < kFullCircle / 2; };
        const Pass minutes = makePass(Grid(hourStart, 60), 60, value, reached, {0, kFullCircle / 2}, 0, 60, rate,
                                      kMoonMaxRate, precise, ticks);
        const int64_t mi = run.firstStop(minutes);
        if (mi > 60) return {false, 0, D};
        // One rounded value never steps back: the seconds' stop is the first reached.
        const int64_t start = minutes.at(mi - 1);
        const Pass seconds =
            makePass(Grid(start, 1), 60, value, reached, {0, kFullCircle / 2}, 0, 60, rate, kMoonMaxRate, precise, ticks);
        const int64_t sec = run.firstStop(seconds);
        if (sec <= 60) t = start + sec;
    }
    if (!t) return {false, 0, D};
    // Just reached: a second's travel past the reference at most.
    if (pair(*t) > 2) return {false, 0, D};
    return {true, *t, D};
}

// --- the first moment a body stands in a sign -------------------------------------

// The first grid moment (whole minutes, or whole seconds when finalStep is 1) in
// (from, from + hours] at which the body stands at or past target on the circle,
// the grid counted from `from` (a whole minute). Hours first: the first hour at
// which it stands in the degree from the target; the body must move less than a
// degree an hour (the Sun, the Moon). nullopt when not found or when it stands
// there already at `from`.
std::optional<int64_t> firstInSign(Sampler& s, int body, int64_t target, int64_t from, int64_t hours,
                                   int64_t finalStep) {
    PassRunner run(s);
    const bool sun = body == SU;
    const double rate = sun ? kSunRate : kMoonRate;
    const double maxRate = sun ? kSunMaxRate : kMoonMaxRate;
    auto value = [&s, body](int64_t t) { return int64_t(s.lon(body, t)); };
    auto precise = [&s, body](int64_t t) { return s.precise(body, t); };
    const int64_t T = ModCircle(target);
    const Pass hourPass = makePass(Grid(from, 3600), hours, value, [T](int64_t v) { return ModCircle(v - T) < 3600; },
                                   {T, T + 3600}, 1, sun ? hours : 500, rate, maxRate, precise, true);
    const int64_t k = run.firstStop(hourPass);
    if (k == 0 || k > hours) return std::nullopt;
    const int64_t tH = from + k * 3600;
    auto reached = [T](int64_t v) { return reachedOnCircle(v, T); };
    const Pass minutes = makePass(Grid(tH - 3600, 60), 60, value, reached, {T, T + kFullCircle / 2}, 1, 60, rate,
                                  maxRate, precise, true);
    const int64_t m = run.firstStop(minutes);
    if (m == 0 || m > 60) return std::nullopt;
    const int64_t tM = tH - 3600 + 60 * m;
    if (finalStep != 1) return tM;
    const Pass seconds = makePass(Grid(tM - 60, 1), 60, value, reached, {T, T + kFullCircle / 2}, 1, 60, rate, maxRate,
                                  precise, true);
    const int64_t sec = run.firstStop(seconds);
    if (sec == 0 || sec > 60) return std::nullopt;
    return tM - 60 + sec;
}

QString momentText(const SearchMoment& m, bool withSeconds = true) {
    return ListDateText(m.Serial) + QStringLiteral("  ") + ListClockText(m, withSeconds);
}

// A list's row of a moment found: its time and its date and time as the list shows them.
ListRow momentRow(const SearchMoment& at) {
    ListRow row;
    row.At = at;
    row.Time = ListClockText(at);
    row.Text = momentText(at);
    return row;
}

// --- the conjunction scan ------------------------------------------------------------

// A term of a meeting: fixed arc-seconds and, where named, a natal value.
enum class Natal { None, SunLessMoon, Ascendant };
struct Term {
    int64_t arc = 0;
    Natal natal = Natal::None;
};

// One list of the scan: the moving value X is the Moon plus `moon`, the reference
// Y the Sun plus `reference` (or `reference` alone); base day B steps by `step`
// for each of `rows` searches.
struct ConjunctionProfile {
    const char* name;
    int lunation;       // 0 new, 4 full: the chart moments' lunation search; -1 the meeting search
    Term moon;
    bool againstSun;
    Term reference;
    int step;
    int rows;
    Angle eclipseLimit;  // 0: no eclipse mark
    const char* mark;    // the row text's mark, or nullptr for none
};

constexpr ConjunctionProfile kNewMoons{"ListNewMoons", 0, {20, Natal::None}, true, {}, 28, 13, 54900, nullptr};
constexpr ConjunctionProfile kFullMoons{"ListFullMoons", 4, {648020, Natal::None}, true, {}, 28, 13, 45000, nullptr};
constexpr ConjunctionProfile kSynodicSunMoon{
    "ListSynodicReturnsSunMoon", -1, {0, Natal::SunLessMoon}, true, {}, 28, 13, 0, nullptr};
constexpr ConjunctionProfile kSynodicMoonSun{
    "ListSynodicReturnsMoonSun", -1, {}, true, {0, Natal::SunLessMoon}, 28, 13, 0, nullptr};
constexpr ConjunctionProfile kMoonOnAscendant{
    "ListMoonOnAscendant", -1, {}, false, {0, Natal::Ascendant}, 26, 14, 0, "o "};
constexpr ConjunctionProfile kMoonOppositeAscendant{
    "ListMoonOnAscendant", -1, {648000, Natal::None}, false, {0, Natal::Ascendant}, 26, 14, 0, "x "};

int64_t termValue(const Term& term, const NatalPoints& natal) {
    switch (term.natal) {
    case Natal::SunLessMoon: return term.arc + ModCircle(int64_t(natal.Sun) - natal.Moon);
    case Natal::Ascendant: return term.arc + natal.Ascendant;
    case Natal::None: break;
    }
    return term.arc;
}

// --- stepping over the kept sky ----------------------------------------------------
//
// The same steps as a plain scan of the days, hours, minutes and seconds, each
// comparison read from the kept answers (KeptSky) and asked of the ephemeris only
// where they leave it open.

// Whether a rule that may change only between c - 1 and c (c one of `changes`,
// taken on the circle) gives the same answer for every whole value in lo..hi.
bool steadyOver(int64_t lo, int64_t hi, std::initializer_list<int64_t> changes) {
    if (hi - lo >= kFullCircle / 8) return false;
    for (const int64_t c : changes)
        for (const int64_t near : {c - 1, c, c + 1})
            if (lo + 1 + ModCircle(near - lo - 1) <= hi) return false;
    return true;
}

// How far the shifted Moon stands ahead of its reference, read from the kept sky.
struct SkyMeeting {
    KeptSky& sky;
    PositionSource& source;
    Meeting m;

    KeptSky::Range range(int64_t t) {
        const KeptSky::Range moon = sky.rounded(source, MO, t);
        const KeptSky::Range ref = m.againstSun ? sky.rounded(source, SU, t) : KeptSky::Range{};
        return {moon.lo + m.moonShift - ref.hi - m.refShift, moon.hi + m.moonShift - ref.lo - m.refShift};
    }
    // The rule on the distance (0..1295999), which changes only at `changes`.
    template <typename Rule>
    bool test(int64_t t, Rule rule, std::initializer_list<int64_t> changes) {
        KeptSky::Range d = range(t);
        if (d.lo != d.hi && !steadyOver(d.lo, d.hi, changes)) {
            sky.ask(source, MO, t);
            if (m.againstSun) sky.ask(source, SU, t);
            d = range(t);
        }
        return rule(ModCircle(d.lo));
    }
};

// searchMeeting's steps, one grid point after another.
MeetingFound steppedMeeting(SkyMeeting& j, int32_t B) {
    constexpr int64_t half = kFullCircle / 2;
    auto ahead = [](int64_t e) { return e >= 1 && e <= 3600; };
    auto reached = [](int64_t e) { return e < half; };
    int64_t d = 1, h = 0;
    bool hit = false;
    for (d = 1; d <= 30 && !hit && j.sky.sane(); ++d)
        for (h = 0; h <= 24; ++h)
            if (j.test(LocalSecond(B + d, h, 0, 0), ahead, {0, 1, 3601})) {
                hit = true;
                break;
            }
    if (!hit) return {false, 0, B + 31};
    const int32_t D = B + int32_t(d - 1);
    const int64_t hour = h - 1;
    int64_t m = 0;
    while (m <= 60 && !j.test(LocalSecond(D, hour, m, 0), reached, {0, half})) ++m;
    if (m > 60) return {false, 0, D};
    const int64_t minute = m - 1;
    int64_t sec = 0;
    while (sec <= 60 && !j.test(LocalSecond(D, hour, minute, sec), reached, {0, half})) ++sec;
    if (sec > 60) return {false, 0, D};
    const int64_t t = LocalSecond(D, hour, minute, sec);
    if (!j.test(t, [](int64_t e) { return e <= 2; }, {0, 3})) return {false, 0, D};
    return {true, t, D};
}

// The lunar return's steps from start day s0 (SearchLunarReturn's rules).
std::optional<int64_t> steppedLunarReturn(KeptSky& sky, PositionSource& source, int32_t s0, int64_t L0) {
    const int64_t shift = L0 <= 71999 ? 72000 : L0 >= 1224001 ? -72000 : 0;
    const int64_t L = L0 + shift;
    const int64_t f = L / kSign;
    // The shifted Moon as the rules write it (the remainder keeps the sign of the sum).
    auto shifted = [shift](int64_t raw) {
        int64_t v = ModCircle(raw);
        if (v == 0) v = kFullCircle;
        return (v + shift) % kFullCircle;
    };
    // A rule on the shifted Moon; it changes only at L, the signs' edges the rules
    // read and the seams of the values, all taken back to the unshifted Moon.
    auto test = [&](int64_t t, auto rule) {
        KeptSky::Range r = sky.rounded(source, MO, t);
        if (r.lo != r.hi &&
            !steadyOver(r.lo, r.hi,
                        {L - shift, L + 1 - shift, -shift, kSign - shift, 1 - kSign - shift, 11 * kSign - shift, 1}))
            r.lo = r.hi = sky.exact(source, MO, t);
        return rule(shifted(r.lo));
    };
    auto at = [](int64_t d, int64_t h, int64_t m, int64_t s) { return LocalSecond(d, h, m, s); };
    sky.prepareCrossing(source, MO, at(s0, 0, 0, 0), double(L0) - 0.5);
    if (!sky.sane()) return std::nullopt;
    auto notYet = [L](int64_t x) { return x <= L; };
    auto reached = [L, f](int64_t x) { return x >= L || (x / kSign == 0 && f == 11); };
    auto reachedInAries = [L](int64_t x) { return x >= L && x / kSign == 0; };
    auto inPisces = [](int64_t x) { return x / kSign == 11; };
    auto outOfAries = [](int64_t x) { return x / kSign != 0; };

    int64_t k0 = 0;
    while (k0 <= 30 && !test(at(s0 + k0, 0, 0, 0), notYet)) ++k0;
    if (k0 > 30) return std::nullopt;
    const int64_t s1 = s0 + k0 + 1;
    auto dayPass = [&](auto rule) {
        int64_t k = 0;
        while (k <= 30 && !test(at(s1 + k, 0, 0, 0), rule)) ++k;
        return k;
    };
    int64_t k = dayPass(reached);
    if (f == 0 && test(at(s1 + std::min<int64_t>(k, 30), 0, 0, 0), inPisces)) k = dayPass(reachedInAries);
    if (k > 30) return std::nullopt;
    const int64_t D = s1 + k - 1;
    auto hourPass = [&](auto rule) {
        int64_t h = 0;
        while (h <= 24 && !test(at(D, h, 0, 0), rule)) ++h;
        return h;
    };
    int64_t h = hourPass(reached);
    if (f == 0 && test(at(D, std::min<int64_t>(h, 24), 0, 0), outOfAries)) h = hourPass(reachedInAries);
    if (h > 24) return std::nullopt;
    const int64_t H = h - 1;
    int64_t m = 0;
    while (m <= 60 && !test(at(D, H, m, 0), reached)) ++m;
    if (m > 60) return std::nullopt;
    const int64_t M = m - 1;
    int64_t sec = 0;
    while (sec <= 60 && !test(at(D, H, M, sec), reached)) ++sec;
    if (sec > 60) return std::nullopt;
    const int64_t t = at(D, H, M, sec);
    const int64_t away = ModCircle(sky.exact(source, MO, t) - L0);
    if (std::min(away, kFullCircle - away) > 2) return std::nullopt;
    return t;
}

// Appends the rows of one profile; false when the caller stopped the scan.
bool scanConjunctions(ChartState* chart, PositionSource& source, const MomentPlace& place,
                      const ConjunctionProfile& p, const NatalPoints& natal, int year, Steps& steps,
                      ListResult& out, KeptSky* sky = nullptr) {
    Sampler sampler(source);
    const Meeting meeting{ModCircle(termValue(p.moon, natal)), p.againstSun, ModCircle(termValue(p.reference, natal))};
    int32_t B = PickerSerial(QDate(year, 1, 1)) - p.step;
    for (int j = 0; j < p.rows; ++j) {
        B += p.step;
        std::optional<int64_t> t;
        ListRow row;
        if (sky) {
            if (!sky->sane()) return true;  // the caller lists again its own way
            SkyMeeting judge{*sky, source, meeting};
            const MeetingFound f = steppedMeeting(judge, B);
            B = f.day;
            if (f.found) {
                t = f.t;
                if (p.lunation >= 0) {
                    const int64_t sun = ModCircle(sky->exact(source, SU, *t));
                    row.Sun = Angle(sun);
                    row.Moon = Angle(ModCircle(sky->exact(source, MO, *t) + meeting.moonShift));
                    row.Marked = p.eclipseLimit > 0 &&
                                 !EclipseMark(Angle(sun), source.position(NO, *t).value, p.eclipseLimit).isEmpty();
                }
            }
        } else if (p.lunation >= 0 && chart) {
            const MomentSearch r = SearchLunation(*chart, B, p.lunation, place);
            if (r.Stopped && r.OnTarget) {
                t = LocalSecond(r.At.Serial, r.At.Hour, r.At.Minute, r.At.Second);
                row.Sun = Angle(ModCircle(r.Sun));
                row.Moon = Angle(ModCircle(int64_t(sampler.lon(MO, *t)) + meeting.moonShift));
                row.Marked = p.eclipseLimit > 0 && !EclipseMark(r.Sun, r.Node, p.eclipseLimit).isEmpty();
                B = r.At.Serial;
            } else {
                B += 31;
            }
        } else {
            const MeetingFound f = searchMeeting(sampler, meeting, B);
            B = f.day;
            if (f.found) t = f.t;
        }
        if (t) {
            row.At = MomentAtSecond(*t);
            row.Time = ListClockText(row.At);
            if (p.lunation >= 0)
                row.Text = (row.Marked ? QStringLiteral("* ") : QStringLiteral(" ")) + momentText(row.At);
            else if (p.mark)
                row.Text = QLatin1String(p.mark) + momentText(row.At);
            else
                row.Text = momentText(row.At);
            if (p.mark) {
                row.Marked = p.mark[0] == 'o';
                row.SortKey = QStringLiteral("%1").arg(row.At.Serial, 7, 10, QLatin1Char('0'));
            }
            out.Rows.push_back(row);
        } else {
            ++out.Missing;
        }
        if (!steps.done()) {
            out.Status = ListStatus::Stopped;
            return false;
        }
    }
    return true;
}

ListResult conjunctionList(ChartState* chart, PositionSource& source, const MomentPlace& place,
                           const ConjunctionProfile& p, const NatalPoints& natal, int year,
                           const ListProgress& progress, KeptSky* sky = nullptr) {
    ListResult out;
    Steps steps(progress, p.rows);
    scanConjunctions(chart, source, place, p, natal, year, steps, out, sky);
    return out;
}

ListResult moonOnAscendant(PositionSource& source, const NatalPoints& natal, int year, const ListProgress& progress,
                           KeptSky* sky) {
    ListResult out;
    Steps steps(progress, kMoonOnAscendant.rows + kMoonOppositeAscendant.rows);
    if (scanConjunctions(nullptr, source, {}, kMoonOnAscendant, natal, year, steps, out, sky))
        scanConjunctions(nullptr, source, {}, kMoonOppositeAscendant, natal, year, steps, out, sky);
    // Conjunctions and oppositions interleaved in date order (the report and the picks follow it).
    std::stable_sort(out.Rows.begin(), out.Rows.end(), [](const ListRow& a, const ListRow& b) {
        return LocalSecond(a.At.Serial, a.At.Hour, a.At.Minute, a.At.Second) <
               LocalSecond(b.At.Serial, b.At.Hour, b.At.Minute, b.At.Second);
    });
    return out;
}

// The lunar returns read from the kept sky (ListLunarReturns' rows).
ListResult lunarReturns(KeptSky& sky, PositionSource& source, Angle natalMoon, int year, int dayOfMonth,
                        const ListProgress& progress) {
    ListResult out;
    Steps steps(progress, 12);
    for (int month = 1; month <= 12 && sky.sane(); ++month) {
        if (const auto t = steppedLunarReturn(sky, source, serialOf(year, month, dayOfMonth) + 1, natalMoon)) {
            out.Rows.push_back(momentRow(MomentAtSecond(*t)));
        } else {
            ++out.Missing;
        }
        if (!steps.done()) {
            out.Status = ListStatus::Stopped;
            break;
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------

QString ListTypeCaption(int type) {
    static const char* const kCaptions[kListTypeCount] = {
        "ดวงทินวรรษ",          "ดวงจันทรวรรษ",         "ดวงเหมายัน",     "ดวงวสันต์",
        "ดวงครีษมายัน",        "ดวงศารท",              "ดวงอมาวสี (NewMoon)", "ดวงปูรณมี (FullMoon)",
        "Synodic Return",      "Lunar Ingress",        "จันทร์ ทับ/เล็ง ลัคนา", "Solar Ingress",
        "เรือนชะตาจันทร์ 28",
    };
    return type >= 0 && type < kListTypeCount ? QString::fromUtf8(kCaptions[type]) : QString();
}

QString ListDateText(int32_t serial) {
    const QDate d = PickerDate(serial);
    return Pad2(int16_t(d.day())) + QLatin1Char('-') + Pad2(int16_t(d.month())) + QLatin1Char('-') +
           QString::number(d.year() + shell::kEraOffset);
}

QString ListClockText(const SearchMoment& m, bool withSeconds) {
    QString text = Pad2(int16_t(m.Hour)) + QLatin1Char(':') + Pad2(int16_t(m.Minute));
    if (withSeconds) text += QLatin1Char(':') + Pad2(int16_t(m.Second));
    return text;
}

std::optional<int> ChristianYearOf(const QString& yearText) {
    const QString t = engine::AsciiDigits(yearText.trimmed());
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const int be = t.toInt(&ok);
    if (!ok) return std::nullopt;
    const int ce = be - shell::kEraOffset;
    if (ce < 1 || ce > 9999) return std::nullopt;
    return ce;
}

ListResult ListLunarReturns(ChartState& chart, const MomentPlace& place, int year, int dayOfMonth,
                            const ListProgress& progress) {
    ListResult out;
    Steps steps(progress, 12);
    const Angle natalMoon = chart.ChartPositions[0][MO];
    for (int month = 1; month <= 12; ++month) {
        const int32_t D = serialOf(year, month, dayOfMonth) + 1;
        const MomentSearch r = SearchLunarReturn(chart, D, natalMoon, place);
        if (r.Stopped && r.OnTarget) {
            out.Rows.push_back(momentRow(r.At));
        } else {
            ++out.Missing;
        }
        if (!steps.done()) {
            out.Status = ListStatus::Stopped;
            break;
        }
    }
    return out;
}

ListResult ListNewMoons(ChartState& chart, PositionSource& source, const MomentPlace& place, int year,
                        const ListProgress& progress) {
    return conjunctionList(&chart, source, place, kNewMoons, {}, year, progress);
}

ListResult ListFullMoons(ChartState& chart, PositionSource& source, const MomentPlace& place, int year,
                         const ListProgress& progress) {
    return conjunctionList(&chart, source, place, kFullMoons, {}, year, progress);
}

ListResult ListSynodicReturnsSunMoon(PositionSource& source, const NatalPoints& natal, int year,
                                     const ListProgress& progress) {
    return conjunctionList(nullptr, source, {}, kSynodicSunMoon, natal, year, progress);
}

ListResult ListSynodicReturnsMoonSun(PositionSource& source, const NatalPoints& natal, int year,
                                     const ListProgress& progress) {
    return conjunctionList(nullptr, source, {}, kSynodicMoonSun, natal, year, progress);
}

ListResult ListMoonOnAscendant(PositionSource& source, const NatalPoints& natal, int year,
                               const ListProgress& progress) {
    return moonOnAscendant(source, natal, year, progress, nullptr);
}

ListResult ListSolarIngress(PositionSource& source, int year, int adjustSeason, const ListProgress& progress) {
    ListResult out;
    Steps steps(progress, 12);
    Sampler sampler(source);
    const bool sidereal = source.sidereal();
    const int adj = adjustSeason == 1 ? 21 : 0;
    for (int i = 1; i <= 12; ++i) {
        const int c = (i + 8) % 12;  // Capricorn, Aquarius, Pisces, Aries .. Sagittarius
        const QDate start = sidereal ? QDate(year, i, 9) : QDate(year, i, 1).addMonths(-1).addDays(17);
        // From the day before the start: a Pisces ingress on the start day itself is bracketed too.
        const int64_t from = LocalSecond(PickerSerial(start) - 1, 0, 0, 0);
        const int64_t target = int64_t(c) * kSign + (c == 0 ? adj : 0);
        // With the adjustment every sign but Aries is timed to its first whole minute.
        const int64_t finalStep = adj != 0 && c != 0 ? 60 : 1;
        if (const auto t = firstInSign(sampler, SU, target, from, 40 * 24, finalStep)) {
            ListRow row;
            row.At = MomentAtSecond(*t);
            row.Sign = c;
            row.Time = ListClockText(row.At);
            row.Text = SignThaiCode(Names(), c) + QStringLiteral("   ") + momentText(row.At, false);
            out.Rows.push_back(row);
        } else {
            ++out.Missing;
        }
        if (!steps.done()) {
            out.Status = ListStatus::Stopped;
            break;
        }
    }
    return out;
}

ListResult ListLunarIngress(PositionSource& source, int year, int month, const ListProgress& progress) {
    ListResult out;
    if (month < 1 || month > 12) {
        out.Status = ListStatus::NoMonth;
        return out;
    }
    Sampler sampler(source);
    const int32_t D0 = serialOf(year, month, 1);
    const int64_t first = LocalSecond(D0, 0, 0, 0);
    const int64_t end = first + 31 * kDay;  // minutes 1..44640 of the month
    int a = int((ModCircle(sampler.lon(MO, first)) / kSign + 1) % 12);
    // The Moon enters at most 15 signs in 31 days; a few more searches cost nothing.
    constexpr int kMostIngresses = 20;
    Steps steps(progress, kMostIngresses);
    int64_t from = first;
    for (int n = 0; n < kMostIngresses && from < end; ++n) {
        const int64_t hours = (end - from + 3599) / 3600 + 1;
        const auto t = firstInSign(sampler, MO, int64_t(a) * kSign, from, hours, 60);
        if (!t || *t > end) break;
        ListRow row;
        row.At = MomentAtSecond(*t);
        row.Sign = a;
        row.Time = ListClockText(row.At, false);
        row.Text = SignThaiCode(Names(), a) + QStringLiteral("   ") + momentText(row.At, false);
        out.Rows.push_back(row);
        a = (a + 1) % 12;
        from = *t - (*t - first) % 3600;  // the whole hour of the ingress
        if (!steps.done()) {
            out.Status = ListStatus::Stopped;
            break;
        }
    }
    return out;
}

ListResult RunYearList(ChartState chart, const ListRequest& request, const ListProgress& progress,
                       YearListMemory* memory) {
    ListResult out;
    const int t = request.Type;
    if (t < 0 || t >= kListTypeCount || t == SolarReturnType || (t >= WinterSolsticeType && t <= AutumnEquinoxType) ||
        t == LunarMansionList) {
        out.Status = ListStatus::NotAList;
        return out;
    }
    const std::optional<int> year = ChristianYearOf(request.YearText);
    if (!year) {
        out.Status = ListStatus::NotAYear;
        out.Message = QStringLiteral("กรุณาพิมพ์ปี พ.ศ. เป็นตัวเลข");
        return out;
    }
    if (t == LunarIngressList && (request.Month < 1 || request.Month > 12)) {
        out.Status = ListStatus::NoMonth;
        out.Message = QStringLiteral("กรุณาเลือกเดือน");
        return out;
    }
    const MomentPlace place = TransitPlaceOrNatal(chart);
    EphemerisPositions source(chart, place);
    const NatalPoints natal{chart.ChartPositions[0][SU], chart.ChartPositions[0][MO], chart.ChartPositions[0][AS]};
    // The Moon's lists step over the kept sky in a tropical chart.
    const bool moonList = t == LunarReturnList || t == NewMoonList || t == FullMoonList || t == SynodicReturnList ||
                          t == MoonOnAscendantList;
    if (moonList && !source.sidereal()) {
        YearListMemory own;
        KeptSky& sky = *(memory ? memory->sky : own.sky);
        sky.keepFor(place.Zone);
        ListResult kept;
        switch (t) {
        case LunarReturnList:
            kept = lunarReturns(sky, source, chart.ChartPositions[0][MO], *year, PickerDate(request.TransitSerial).day(),
                                progress);
            break;
        case NewMoonList: kept = conjunctionList(&chart, source, place, kNewMoons, {}, *year, progress, &sky); break;
        case FullMoonList: kept = conjunctionList(&chart, source, place, kFullMoons, {}, *year, progress, &sky); break;
        case SynodicReturnList:
            kept = conjunctionList(nullptr, source, {}, request.MoonMinusSun ? kSynodicMoonSun : kSynodicSunMoon, natal,
                                   *year, progress, &sky);
            break;
        default: kept = moonOnAscendant(source, natal, *year, progress, &sky); break;
        }
        if (sky.sane()) return kept;
    }
    switch (t) {
    case LunarReturnList:
        return ListLunarReturns(chart, place, *year, PickerDate(request.TransitSerial).day(), progress);
    case NewMoonList: return ListNewMoons(chart, source, place, *year, progress);
    case FullMoonList: return ListFullMoons(chart, source, place, *year, progress);
    case SynodicReturnList:
        return request.MoonMinusSun ? ListSynodicReturnsMoonSun(source, natal, *year, progress)
                                    : ListSynodicReturnsSunMoon(source, natal, *year, progress);
    case LunarIngressList: return ListLunarIngress(source, *year, request.Month, progress);
    case MoonOnAscendantList: return ListMoonOnAscendant(source, natal, *year, progress);
    case SolarIngressList: return ListSolarIngress(source, *year, request.AdjustSeason, progress);
    default: break;
    }
    out.Status = ListStatus::NotAList;
    return out;
}

FoundMoment PickedMoment(int type, const ListRow& row) {
    FoundMoment f;
    if (type < LunarReturnList || type == SolarReturnType || (type >= WinterSolsticeType && type <= AutumnEquinoxType) ||
        type > LunarMansionList)
        return f;
    f.Found = true;
    f.Serial = row.At.Serial - (type == LunarReturnList || type == NewMoonList || type == FullMoonList ? 26 : 0);
    f.Time = row.Time;
    return f;
}

std::vector<SentLunation> SentLunations(int type, const std::vector<ListRow>& rows) {
    std::vector<SentLunation> out;
    if (type != NewMoonList && type != FullMoonList) return out;
    constexpr int kGlyphs = 13;
    for (size_t r = 0; r < rows.size() && r < size_t(kGlyphs); ++r) {
        const ListRow& row = rows[r];
        if (row.Sun < 0) continue;
        out.push_back({int(r), row.Sun, row.Moon, row.At.Serial, row.Time,
                       (type == NewMoonList ? QStringLiteral("N") : QStringLiteral("F")) + row.Text});
    }
    return out;
}

int YearKeyStep(bool up, bool shift, bool ctrl, bool alt) {
    int step = 0;
    if (!shift && !ctrl && !alt) step = 1;
    else if (shift && !ctrl && !alt) step = 5;
    else if (ctrl && !shift && !alt) step = 10;
    return up ? step : -step;
}

QString SteppedYearText(const QString& yearText, int step) {
    bool ok = false;
    const qlonglong year = engine::AsciiDigits(yearText.trimmed()).toLongLong(&ok);
    if (!ok || year > 100000000) return yearText;
    return QString::number(std::max<qlonglong>(1, year + step));
}

listings::Document ReturnTextReport(int type, bool moonMinusSun, const std::vector<ListRow>& rows) {
    listings::Document doc;
    if (type < LunarReturnList || type > SolarIngressList || (type >= WinterSolsticeType && type <= AutumnEquinoxType))
        return doc;
    QString heading = ListTypeCaption(type);
    if (type == SynodicReturnList)
        heading += moonMinusSun ? QStringLiteral(" (MOt-SUt=SUr-MOr)") : QStringLiteral(" (SUt-MOt=SUr-MOr)");
    doc.run(heading);
    doc.lineBreak();
    const bool lunations = type == NewMoonList || type == FullMoonList;
    for (const ListRow& row : rows) {
        const QString sun = lunations && row.Sun >= 0 ? QStringLiteral(" SU=") + FormatSignPos(row.Sun) : QString();
        QString text = row.Text;
        QString line;
        if (text.contains(QStringLiteral("* ")))
            line = text.remove(QStringLiteral("* ")) + QLatin1Char(' ') + sun + QStringLiteral(" *");
        else if (text.contains(QStringLiteral("o ")))
            line = text.remove(QStringLiteral("o ")) + QLatin1Char(' ') + sun + QStringLiteral(" ทับ");
        else if (text.contains(QStringLiteral("x ")))
            line = text.remove(QStringLiteral("x ")) + QLatin1Char(' ') + sun + QStringLiteral(" เล็ง");
        else
            line = text.trimmed() + QLatin1Char(' ') + sun;
        doc.run(line);
        doc.lineBreak();
    }
    return doc;
}

}  // namespace timing
