#include "timing/lunarmansions.h"

#include "engine/chartmoments.h"
#include "engine/chartview.h"
#include "engine/texts.h"

#include <QDate>

#include <cmath>
#include <functional>
#include <optional>

namespace timing {

using engine::kFullCircle;
using engine::kHalfCircle;
namespace mo = engine::moments;

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kMoonLead = 20;       // the Moon compared 20 arc-seconds ahead
constexpr double kElongationRate = 0.508;  // arc-seconds a second, mean
constexpr double kMoonRate = 0.549;
constexpr double kMoonMaxRate = 0.66;

// What one search compares: how far the led Moon stands past its goal (the Sun,
// the Sun's opposite point or a fixed target), 0..1295999.
struct Gap {
    engine::moments::Sampler& s;
    int64_t shift;        // added to the Moon: the lead, plus half a circle for the full moon
    bool againstSun;      // the goal moves with the Sun
    int64_t target = 0;   // else this fixed longitude

    int64_t operator()(int64_t t) const {
        const int64_t goal = againstSun ? int64_t(s.lon(engine::SU, t)) : target;
        return mo::ModCircle(int64_t(s.lon(engine::MO, t)) + shift - goal);
    }
    std::pair<double, double> precise(int64_t t) const {
        const auto [moon, moonRate] = s.precise(engine::MO, t);
        double goal = double(target), goalRate = 0;
        if (againstSun) std::tie(goal, goalRate) = s.precise(engine::SU, t);
        const double e = std::fmod(moon + double(shift) - goal + 4.0 * kFullCircle, double(kFullCircle));
        return {e, moonRate - goalRate};
    }
};

mo::Pass GapPass(const Gap& gap, int64_t t0, int64_t step, int64_t n, std::function<bool(int64_t)> stop,
                 std::vector<int64_t> thresholds) {
    mo::Pass p;
    p.at = mo::Grid(t0, step);
    p.n = n;
    p.value = [gap](int64_t t) { return gap(t); };
    p.precise = [gap](int64_t t) { return gap.precise(t); };
    p.stop = std::move(stop);
    p.thresholds = std::move(thresholds);
    p.lo = 0;
    p.maxGap = n;  // no pass spans the weeks in which the gap turns a full circle
    p.ratePerSecond = gap.againstSun ? kElongationRate : kMoonRate;
    p.maxRatePerSecond = kMoonMaxRate;
    p.tickSensitive = true;
    return p;
}

// Just past the goal at an hour point: 1..3600 arc-seconds, within the Moon's
// hour of travel, whichever side of 0 degrees Aries the two stand on.
bool JustPast(int64_t e) { return e >= 1 && e <= 3600; }
// The Moon at or past its goal on the circle.
bool Reached(int64_t e) { return e < kHalfCircle; }

// The hour scan from t0 over n hours, then the minutes from the hour before the
// hit and the seconds from the minute before that. The local second found, or
// nothing when a pass runs out or the stepped second does not stand on the goal.
//
// The Moon may stand just past its goal at the scan's first hour: that meeting
// came before the scan began (a new moon late on the day before the first one
// scanned) and is not this scan's; the hours count from the first one at which
// the Moon is not just past it.
std::optional<int64_t> Meeting(engine::moments::Sampler& s, const Gap& gap, int64_t t0, int64_t hours) {
    mo::PassRunner run(s);
    const int64_t k0 = run.firstStop(GapPass(gap, t0, kHour, hours, [](int64_t e) { return !JustPast(e); }, {1, 3600}));
    if (k0 > hours) return std::nullopt;
    const int64_t first = t0 + k0 * kHour;
    const int64_t h = run.firstStop(GapPass(gap, first, kHour, hours - k0, JustPast, {1, 3600}));
    if (h > hours - k0) return std::nullopt;
    const int64_t hourStart = first + (h - 1) * kHour;
    const int64_t m = run.firstStop(GapPass(gap, hourStart, 60, 60, Reached, {0, kHalfCircle}));
    if (m > 60) return std::nullopt;
    const int64_t minuteStart = hourStart + (m - 1) * 60;
    const int64_t sec = run.firstStop(GapPass(gap, minuteStart, 1, 60, Reached, {0, kHalfCircle}));
    if (sec > 60) return std::nullopt;
    const int64_t t = minuteStart + sec;
    // A hit at the scan's first hour may have met the goal before the minutes
    // looked: then the stepped second lies past the meeting and is no answer.
    if (gap(t) > 2) return std::nullopt;
    return t;
}

MansionEntry EntryAt(engine::moments::Sampler& s, int number, std::optional<int64_t> t) {
    MansionEntry e;
    e.number = number;
    if (!t) return e;
    const engine::SearchMoment m = mo::MomentAtSecond(*t);
    e.found = true;
    e.day = m.Serial;
    e.hour = m.Hour;
    e.minute = m.Minute;
    e.second = m.Second;
    e.moon = Angle(mo::ModCircle(int64_t(s.lon(engine::MO, *t)) + kMoonLead));
    return e;
}

int64_t HourOf(const MansionEntry& e) { return mo::LocalSecond(e.day, e.hour, 0, 0); }

}  // namespace

QString MansionEntry::dateText() const {
    if (!found) return {};
    const QDate d = engine::PickerDate(day);
    return engine::Pad2(int16_t(d.day())) + QLatin1Char('/') + engine::Pad2(int16_t(d.month())) + QLatin1Char('/') +
           QString::number(d.year());
}

QString MansionEntry::timeText() const {
    if (!found) return {};
    return engine::Pad2(int16_t(hour)) + QLatin1Char(':') + engine::Pad2(int16_t(minute)) + QLatin1Char(':') +
           engine::Pad2(int16_t(second));
}

QString MansionEntry::text() const {
    const QString head = (number == kMansionRows ? QStringLiteral("N") : QString::number(number)) +
                         QStringLiteral(" : ");
    // A mansion the bounded search did not find shows no moment.
    if (!found) return head + QStringLiteral("ไม่พบ");
    return head + dateText() + QStringLiteral("  ") + timeText();
}

QStringList MansionEntry::cells() const {
    const QString moonText = found ? QString::number(moon) : QString();
    return {text(), found ? QString::number(day) : QString(), timeText(), QString(), moonText, moonText};
}

MansionList ListLunarMansions(engine::PositionSource& source, int32_t transitSerial, const ScanProgress& progress) {
    MansionList list;
    list.entries.resize(kMansionRows);
    engine::moments::Sampler s(source);
    int done = 0;
    auto put = [&](int index, std::optional<int64_t> t) {
        list.entries[size_t(index)] = EntryAt(s, index + 1, t);
        ++done;
        return !progress || progress(done, kMansionRows);
    };
    for (int i = 0; i < kMansionRows; ++i) list.entries[size_t(i)].number = i + 1;
    auto stopped = [&list] {
        list.stopped = true;
        return list;
    };

    const Gap newMoon{s, kMoonLead, true};
    const Gap fullMoon{s, kMoonLead + kHalfCircle, true};
    // Days 1..30 after the start, hours 0..24 of each (hour 24 is the next 0:00).
    const int64_t lunationHours = 30 * 24;

    // The next new moon from 0:00 of the second day after the transit date, then
    // the one before it, which begins the lunar month in progress.
    const int64_t start = int64_t(transitSerial) + 1;
    if (!put(28, Meeting(s, newMoon, mo::LocalSecond(start + 1, 0, 0, 0), lunationHours))) return stopped();
    const MansionEntry& next = list.entries[28];
    if (!next.found) return list;
    if (!put(0, Meeting(s, newMoon, mo::LocalSecond(next.day - 31 + 1, 0, 0, 0), lunationHours))) return stopped();
    const MansionEntry& first = list.entries[0];
    if (!first.found) return list;
    if (!put(14, Meeting(s, fullMoon, mo::LocalSecond(first.day + 13 + 1, 0, 0, 0), lunationHours)))
        return stopped();

    // A mansion: from the hour of the one before on its day, to 24:00 of the fifth day after.
    auto mansion = [&](int index, const MansionEntry& before, int64_t target) {
        const Gap gap{s, kMoonLead, false, target};
        const int64_t t0 = HourOf(before);
        const int64_t hours = (24 - before.hour) + 5 * 24;
        return put(index, Meeting(s, gap, t0, hours));
    };
    // The waxing mansions 2..14 count from the new moon; a mansion not found leaves
    // the next one to search from the last one found.
    const MansionEntry* last = &list.entries[0];
    for (int e = 1; e <= 13; ++e) {
        if (!mansion(e, *last, mo::ModCircle(int64_t(first.moon) + MansionOffset(e)))) return stopped();
        if (list.entries[size_t(e)].found) last = &list.entries[size_t(e)];
    }
    // The waning mansions 16..28 count back from the next new moon, after the full moon.
    if (list.entries[14].found) {
        last = &list.entries[14];
        for (int e = 15; e <= 27; ++e) {
            if (!mansion(e, *last, mo::ModCircle(int64_t(next.moon) - MansionOffset(28 - e))))
                return stopped();
            if (list.entries[size_t(e)].found) last = &list.entries[size_t(e)];
        }
    }
    list.complete = true;
    for (const MansionEntry& e : list.entries) list.complete = list.complete && e.found;
    return list;
}

MansionList ListLunarMansions(engine::ChartState state, int32_t transitSerial, const ScanProgress& progress) {
    engine::EphemerisPositions positions(state, engine::TransitPlaceOrNatal(state));
    return ListLunarMansions(positions, transitSerial, progress);
}

listings::Document LunarMansionText(const std::vector<MansionEntry>& entries) {
    listings::Document doc;
    doc.run(QStringLiteral("เรือนชะตาจันทร์ 28 เรือน")).lineBreak().lineBreak();
    for (const MansionEntry& e : entries) {
        const QString t = e.text().trimmed();
        const int r = e.number;
        if (r == kMansionRows) {
            doc.lineBreak().run(QStringLiteral("Newmoon ครั้งต่อไป ") + t.mid(4));
            continue;
        }
        const QString q = engine::QualityText(int16_t(r));
        QString line = QStringLiteral("เรือนที่ ") + t;
        if (r == 1) line += QStringLiteral(" (Newmoon) ") + q;
        else if (r == 15) line += QStringLiteral(" (Fullmoon) ") + q;
        else line += QLatin1Char(' ') + q;
        doc.run(line).lineBreak();
    }
    return doc;
}

}  // namespace timing
