// The date searches against a plain one-step-at-a-time transcription of their
// stepping: the same results for every case, and how many ephemeris calls and how
// much time the skipping saves (medians of rounds that time both sides
// alternately), with goal lines: each search at least ten times fewer calls, all of
// them together at least ten times faster. Exits non-zero when a result differs.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/datesearch.h"
#include "engine/ephemeris.h"
#include "engine/meridian.h"
#include "engine/angles.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "alternating.h"

using namespace engine;

namespace {

// ---- plain transcription of the stepping (kept only here) ------------------

struct Plain {
    ChartState& s;
    BirthMoment b;
    Angle arc;
    // Sun's travel since birth, wrapped once past zero: a natal Sun at 359 degrees and a Sun at 1
    // give 2. A moment just before birth gives nearly a full turn, so reached would hold there at
    // once; a scan has to start after birth.
    Angle travel(int32_t serial, int h, int m, int sec) {
        Angle t = CalcBodyLongitude(s, SU, serial, h, m, sec, b.Latitude, b.Longitude, b.Zone) - b.NatalSun;
        return t < 0 ? t + kFullCircle : t;
    }
    bool reached(int32_t serial, int h, int m, int sec) { return travel(serial, h, m, sec) >= arc; }
};

// Turns the found clock time into time elapsed since birth by borrowing from seconds up to days,
// then weighs each unit. For a birth at 12:34:56 and a hit at 13:10:05 on the same day, the
// borrows leave 0:35:09. A seconds value of 60 from the scans needs no carry, as the weighted sum
// absorbs it.
int32_t plainResult(const BirthMoment& b, int64_t g, int64_t h, int64_t m, int64_t s, bool fromHour) {
    int64_t es = s - b.Second, em = m - b.Minute, eh = h - b.Hour;
    bool borrowed = false;
    if (es < 0) { es += 60; em -= 1; }
    if (em < 0) { em += 60; eh -= 1; }
    if (eh < 0) { eh += 24; g -= 1; borrowed = true; }
    if (fromHour) {
        // This form leaves g out and rounds before a borrowed day is taken off, then rounds again;
        // merging the two roundings could change the result.
        int32_t r = RoundHalfEven(kArcDaysPerHour * eh + kArcDaysPerMinute * em + kArcDaysPerSecond * es);
        return borrowed ? RoundHalfEven(r - kArcDaysPerDay) : r;
    }
    return RoundHalfEven(kArcDaysPerDay * g + kArcDaysPerHour * eh + kArcDaysPerMinute * em +
                         kArcDaysPerSecond * es);
}

// Steps forward in a coarse unit until the arc is reached, goes back one and repeats in the next
// finer unit. The seconds are not stepped back, so the result is the first second that reaches the
// arc. Text that does not parse gives no value.
std::optional<int32_t> plainSolarArcToDays(ChartState& s, const BirthMoment& b, const QString& text) {
    Angle arc = 0;
    int degrees = 0;
    if (!ParseArcText(text, arc, degrees)) return std::nullopt;
    Plain p{s, b, arc};
    // Short arcs are scanned by hours from birth, and h may run past 23 on the birth serial. The
    // Sun needs about two hours for 300 arc-seconds, so the hour before the hit still lies after
    // birth.
    if (arc > 300 && arc <= 3600) {
        int h = b.Hour + 1;
        while (!p.reached(b.Serial, h, 0, 0)) ++h;
        h -= 1;
        int m = 0;
        while (!p.reached(b.Serial, h, m, 0)) ++m;
        // The minute scan ends at 60 at the latest, because the next full hour has already been
        // reached; stepping back therefore leaves at most 59.
        m -= 1;
        int sec = 0;
        while (!p.reached(b.Serial, h, m, sec)) ++sec;
        return plainResult(b, 0, h, m, sec, true);
    }
    // Starts short of the goal, counting 53 days for 60 degrees while the Sun makes about one
    // degree a day. For 45 degrees, 39.75 rounds to 40 and the scan begins at Serial + 40, some
    // days early. A start beyond the hit would miss the first day that reaches it.
    const int k = RoundHalfEven(degrees * 53.0 / 60.0) - 1;
    int32_t day = b.Serial + k + 1;
    while (!p.reached(day, 0, 0, 0)) ++day;
    const int32_t day0 = day - 1;
    int h = 0;
    while (!p.reached(day0, h, 0, 0)) ++h;
    h -= 1;
    int m = 0;
    while (!p.reached(day0, h, m, 0)) ++m;
    m -= 1;
    int sec = 0;
    while (!p.reached(day0, h, m, sec)) ++sec;
    return plainResult(b, day0 - b.Serial, h, m, sec, false);
}

// Narrows the entry into a sign from days to hours to minutes. It only searches forward and the
// day loop has no limit, so the body must come to the sign's first degree after the start.
std::optional<SearchMoment> plainIngress(ChartState& s, int32_t start, int sign, int body, double lat,
                                         double lon, double zone) {
    auto at = [&](int32_t serial, int h, int m) {
        return CalcBodyLongitude(s, body, serial, h, m, 0, lat, lon, zone);
    };
    const bool slow = body >= JU && body <= PL;
    int32_t day = start;
    if (slow) {
        int j = 0;
        while (at(start + j, 0, 0) / kSign != sign) j += 30;
        // Goes back to the last 30-day step that was still outside the sign: a hit at j = 90
        // starts the daily scan at start + 60.
        day = start + j - 30;
    }
    int h = 0;
    for (;; ++day) {
        for (h = 0; h < 24; ++h)
            if (at(day, h, 0) / 3600 == 30 * sign) break;
        // h is 24 only when no hour of this day matched, and then the next day is tried.
        if (h < 24) break;
    }
    // The entry lies between the hour before and the matching one, so the minute scan starts an
    // hour earlier; hour 0 becomes 23 of the previous day.
    if (h == 0) { h = 23; day -= 1; } else { h -= 1; }
    const int hours = slow ? 1 : 2;
    for (int k = 0; k < hours; ++k) {
        for (int m = 0; m <= 59; ++m)
            if (at(day, h + k, m) / 60 == 1800 * sign) {
                // Going through seconds carries an hour of 24 into the next day: h = 23, k = 1, m
                // = 5 becomes 0:05 a day later. It needs 64 bits, since any serial above 24855
                // times 86400 exceeds the 32-bit range.
                const int64_t t = int64_t(day) * 86400 + (h + k) * 3600 + m * 60;
                return SearchMoment{int32_t(t / 86400), int(t % 86400 / 3600), int(t % 3600 / 60), 0};
            }
    }
    // No minute showed the sign's first arc-minute, so the end of the scanned window is returned.
    // For a matching hour of 10, that is 10:00 for the slow bodies and 11:00 for the others.
    const int64_t t = int64_t(day) * 86400 + (h + hours) * 3600;
    return SearchMoment{int32_t(t / 86400), int(t % 86400 / 3600), 0, 0};
}

// The Sun-on-meridian search, two one-body calls at every minute and second.
QString plainNoon(ChartState& s, int32_t serial, double lat, double lon, double zone) {
    // Both hold the values of the latest at() call. The tests below read them, so at() must come
    // first, and the check after the first loop sees the minute at which that loop stopped.
    Angle mc = 0, su = 0;
    auto at = [&](int h, int m, int sec) {
        mc = CalcBodyLongitude(s, MC, serial, h, m, sec, lat, lon, zone);
        su = CalcBodyLongitude(s, SU, serial, h, m, sec, lat, lon, zone);
    };
    // The second half covers a meridian that has crossed 0 degrees ahead of the Sun: at 2 against
    // 358 degrees it has passed, though its number is smaller.
    auto passed = [&] { return mc >= su || (mc / kSign == 0 && su / kSign == 11); };
    auto waited = [&] { return mc >= su && mc / kSign == 0; };
    int m = 1;
    for (; m <= 241; ++m) {
        at(11, m, 0);
        if (passed()) break;
    }
    // The opposite wrap: with the Sun at 3 and the meridian at 350 degrees, passed holds although
    // the meridian has yet to arrive. The scan is repeated until the meridian is in sign 0 as
    // well.
    if (su / kSign == 0 && mc / kSign == 11)
        for (m = 1; m <= 241; ++m) {
            at(11, m, 0);
            if (waited()) break;
        }
    // Back to the minute before the hit, counted from 11:00: m = 75 leaves 74, which becomes
    // 12:14.
    int h = 11, minute = m - 1;
    if (minute >= 60) {
        h = 11 + minute / 60;
        minute %= 60;
    }
    int sec = 0;
    for (; sec <= 60; ++sec) {
        at(h, minute, sec);
        if (passed()) break;
    }
    // One second after the first that passed. If none did, sec is 61 and second 62, so a single
    // carry is enough.
    int second = sec + 1;
    if (second >= 60) {
        second -= 60;
        if (++minute == 60) {
            minute = 0;
            ++h;
        }
    }
    // The numbers are not padded, and the text is compared as it stands with LocalApparentNoon's.
    return QStringLiteral("%1:%2:%3").arg(h).arg(minute).arg(second);
}

// ---- cases -------------------------------------------------------------------

int failures = 0;
constexpr int kRounds = 7;

// What each search's comparison found, for the goal lines at the end.
std::vector<bench::SearchFigures> figures;

// Call counts of one pass over every case (the same each time), then the time of
// both sides from alternating rounds over all cases, as medians.
template <typename P, typename F>
void compare(const char* name, P&& plainPass, F&& fastPass) {
    // Both sides add to the same counter, so it is reset before each pass and read before
    // Alternate runs them again.
    ResetEphemerisCallCount();
    plainPass();
    const uint64_t plainCalls = EphemerisCallCount();
    ResetEphemerisCallCount();
    fastPass();
    const uint64_t fastCalls = EphemerisCallCount();
    const bench::AlternatingResult r = bench::Alternate(kRounds, 1, plainPass, fastPass);
    // The floor of 1 keeps the division defined when the fast side makes no ephemeris call.
    const double fewer = double(plainCalls) / double(std::max<uint64_t>(1, fastCalls));
    std::printf("%-28s calls %8llu -> %6llu  (%.1fx fewer)   median time %.4fs -> %.5fs  (%.1fx faster)\n", name,
                (unsigned long long)plainCalls, (unsigned long long)fastCalls, fewer, r.medianA, r.medianB,
                r.medianRatio > 0 ? r.medianRatio : 0.0);
    figures.push_back({name, fewer, r.medianA, r.medianB});
}


bool same(const std::optional<SearchMoment>& a, const std::optional<SearchMoment>& b) {
    // Two missing results agree; one missing result is a difference.
    if (!a || !b) return !a && !b;
    return a->Serial == b->Serial && a->Hour == b->Hour && a->Minute == b->Minute && a->Second == b->Second;
}

void compareSolarArc() {
    ChartState state;
    BirthMoment b;
    b.Serial = PickerSerial(QDate(1975, 6, 14));
    b.Hour = 12; b.Minute = 34; b.Second = 56;
    b.Latitude = 13.75; b.Longitude = 100.5; b.Zone = 7;
    Angle sun = CalcBodyLongitude(state, SU, b.Serial, b.Hour, b.Minute, b.Second, b.Latitude, b.Longitude, b.Zone);
    b.NatalSun = sun % kFullCircle;
    std::vector<QString> texts;
    // Exactly 1:00:00 is the upper end of the hour-based branch in plainSolarArcToDays. The
    // pattern would give 1:7:13 and leave that branch untested; from 2 degrees on, the texts take
    // the day-based one, as 45:15:45 does.
    for (int d = 1; d <= 90; ++d)
        texts.push_back(d == 1 ? QStringLiteral("1:00:00")
                               : QStringLiteral("%1:%2:%3").arg(d).arg((d * 7) % 60).arg((d * 13) % 60));
    for (const QString& text : texts) {
        const auto p = plainSolarArcToDays(state, b, text);
        const auto f = SolarArcToDays(state, b, text);
        if (p != f) {
            std::fprintf(stderr, "MISMATCH SolarArcToDays %s: plain %d fast %d\n", qPrintable(text),
                         p ? *p : -1, f ? *f : -1);
            ++failures;
        }
    }
    compare(
        "SolarArcToDays 1..90 deg",
        [&] { for (const QString& t : texts) benchmark::DoNotOptimize(plainSolarArcToDays(state, b, t)); },
        [&] { for (const QString& t : texts) benchmark::DoNotOptimize(SolarArcToDays(state, b, t)); });
}

void compareIngress(int body, const char* name) {
    ChartState state;
    struct Case { int32_t start; int sign; };
    std::vector<Case> cases;
    const int32_t starts[] = {PickerSerial(QDate(1990, 3, 5)), PickerSerial(QDate(2003, 11, 20)),
                              PickerSerial(QDate(2024, 7, 1))};
    for (int32_t start : starts) {
        const Angle now = CalcBodyLongitude(state, body, start, 0, 0, 0, 13.75, 100.5, 7);
        // Bodies from JU on get only the next sign, since the plain search may have to step
        // through years to reach it; the others get three signs per start date.
        for (int ahead = 1; ahead <= (body >= JU ? 1 : 3); ++ahead) {
            const int sign = (now / kSign + ahead) % 12;
            if (body == SU && sign % 3 == 0) continue;  // those show the season chart
            cases.push_back({start, sign});
        }
    }
    for (const Case& c : cases) {
        const auto p = plainIngress(state, c.start, c.sign, body, 13.75, 100.5, 7);
        const auto f = SearchSignIngress(state, c.start, c.sign, body, 13.75, 100.5, 7);
        if (!same(p, f)) {
            std::fprintf(stderr, "MISMATCH FindSignIngress %s sign %d from %d\n", name, c.sign, c.start);
            ++failures;
        }
    }
    compare(
        name,
        [&] {
            for (const Case& c : cases)
                benchmark::DoNotOptimize(plainIngress(state, c.start, c.sign, body, 13.75, 100.5, 7));
        },
        [&] {
            for (const Case& c : cases)
                benchmark::DoNotOptimize(SearchSignIngress(state, c.start, c.sign, body, 13.75, 100.5, 7));
        });
}

void compareNoon() {
    ChartState state;
    const struct { double lat, lon, zone; } places[] = {{13.75, 100.5, 7}, {51.5, -0.12, 0}, {18.8, 98.98, 7}};
    const int32_t first = PickerSerial(QDate(2024, 1, 1));
    // 74 days at three places make 222 cases. A whole year takes the Sun through all the signs,
    // including 11 and 0, where plainNoon's wrap tests matter.
    for (int d = 0; d < 366; d += 5)
        for (const auto& p : places) {
            const QString a = plainNoon(state, first + d, p.lat, p.lon, p.zone);
            const QString b = LocalApparentNoon(state, first + d, p.lat, p.lon, p.zone, false).Text;
            if (a != b) {
                std::fprintf(stderr, "MISMATCH CalMeridianSolar day %d: plain %s fast %s\n", first + d,
                             qPrintable(a), qPrintable(b));
                ++failures;
            }
        }
    compare(
        "CalMeridianSolar",
        [&] {
            for (int d = 0; d < 366; d += 5)
                for (const auto& p : places) benchmark::DoNotOptimize(plainNoon(state, first + d, p.lat, p.lon, p.zone));
        },
        [&] {
            for (int d = 0; d < 366; d += 5)
                for (const auto& p : places)
                    benchmark::DoNotOptimize(LocalApparentNoon(state, first + d, p.lat, p.lon, p.zone, false).Text);
        });
}

void BM_SolarArcToDays45(benchmark::State& st) {
    ChartState state;
    BirthMoment b;
    b.Serial = PickerSerial(QDate(1975, 6, 14));
    b.Hour = 12; b.Minute = 34; b.Second = 56; b.Latitude = 13.75; b.Longitude = 100.5; b.Zone = 7;
    b.NatalSun = CalcBodyLongitude(state, SU, b.Serial, 12, 34, 56, 13.75, 100.5, 7) % kFullCircle;
    for (auto _ : st) benchmark::DoNotOptimize(SolarArcToDays(state, b, QStringLiteral("45:12:33")));
}
BENCHMARK(BM_SolarArcToDays45)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The comparisons run before the benchmark arguments are read, so no filter can skip them. They
// also fill figures, which the goal lines read afterwards.
int main(int argc, char** argv) {
    compareSolarArc();
    compareIngress(SU, "FindSignIngress Sun");
    compareIngress(MA, "FindSignIngress Mars");
    compareIngress(SA, "FindSignIngress Saturn");
    compareIngress(NE, "FindSignIngress Neptune");
    compareIngress(PL, "FindSignIngress Pluto");
    compareNoon();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SearchGoalLines(figures, "date searches plain/ours");
    // The exit code here depends on differing results alone, not on the goal figures.
    if (failures) {
        std::fprintf(stderr, "%d results differ from the plain stepping\n", failures);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
