// The lunar mansions: on a synthetic sky whose moments are known by hand (a fixed
// Sun, a Moon moving half an arc-second a second), including a mansion whose target
// lies in the last seconds of Pisces and a new moon on the day after the transit
// date; on the real sky against Debian's swetest; and the report.
#include "timing/lunarmansions.h"

#include "../engine/swetest_longitude.h"
#include "engine/chartview.h"
#include "engine/ephemeris.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

using namespace engine;
using enginetest::ArcDiff;
using enginetest::HaveSwetest;
using enginetest::SwetestLongitude;
namespace mo = engine::moments;
using timing::MansionOffset;

namespace {

// The Sun stands still at `sun`; the Moon, floor(t / 2 - c) arc-seconds, meets it
// (20 arc-seconds ahead) exactly at the local second newMoon and every 30 days after.
class HalfSecondMoon final : public PositionSource {
public:
    HalfSecondMoon(int64_t sun, int64_t newMoon) : sun_(sun), c_(double(newMoon) / 2 - double(sun) + 20) {}
    BodyPosition position(int body, int64_t t) override {
        BodyPosition p;
        if (body == SU) {
            p.value = Angle(sun_ == 0 ? kFullCircle : sun_);
            p.degrees = double(sun_) / 3600;
            return p;
        }
        const double x = std::fmod(std::fmod(double(t) / 2 - c_, 1296000.0) + 1296000.0, 1296000.0);
        const Angle v = Angle(std::floor(x));
        p.value = v == 0 ? kFullCircle : v;
        p.degrees = x / 3600;
        p.speed = 12;  // degrees a day
        return p;
    }

private:
    int64_t sun_;
    double c_;
};

constexpr int64_t kMonth = 30 * 86400;

}  // namespace

TEST(LunarMansions, MomentsOnASkyKnownByHand) {
    const int32_t ds = PickerSerial(QDate(2024, 3, 15));
    struct Case {
        const char* what;
        int64_t sun;
        int64_t newMoon0;  // the new moon that begins the month
    } cases[] = {
        // Mansion 6's target at 359:59:50, first seen by the hour steps past 0 Aries.
        {"target in the last seconds of Pisces", 1295990 - MansionOffset(5), mo::LocalSecond(ds + 10, 5, 17, 42) - kMonth},
        // The new moon at 22:30 of the day after the transit date begins the month.
        {"new moon on the day after the transit date", 400000, mo::LocalSecond(ds + 1, 22, 30, 0)},
        // A new moon in the last seconds of Pisces: the hour after it shows the Moon in Aries.
        {"new moon at the end of Pisces", 1295995, mo::LocalSecond(ds + 5, 0, 0, 2) - kMonth},
    };
    for (const auto& c : cases) {
        HalfSecondMoon sky(c.sun, c.newMoon0);
        const timing::MansionList list = timing::ListLunarMansions(sky, ds);
        ASSERT_EQ(list.entries.size(), 29u) << c.what;
        EXPECT_TRUE(list.complete) << c.what;
        const int64_t newMoon28 = c.newMoon0 + kMonth;
        for (int e = 0; e < 29; ++e) {
            // Waxing: the Moon O(e) beyond its new-moon place; waning: O(28 - e) short of the next.
            int64_t expect = e == 0 ? c.newMoon0 : e == 28 ? newMoon28 : e == 14 ? c.newMoon0 + 1296000
                           : e < 14 ? c.newMoon0 + 2 * MansionOffset(e) : newMoon28 - 2 * MansionOffset(28 - e);
            const timing::MansionEntry& m = list.entries[size_t(e)];
            EXPECT_EQ(m.number, e + 1);
            ASSERT_TRUE(m.found) << c.what << " entry " << e;
            EXPECT_EQ(mo::LocalSecond(m.day, m.hour, m.minute, m.second), expect) << c.what << " entry " << e;
        }
        EXPECT_EQ(list.entries[0].moon, c.sun) << c.what;
        EXPECT_EQ(list.entries[14].moon, (c.sun + 648000) % 1296000) << c.what;
    }
    // The offsets: 8:30 for mansion 2, 30 minutes more each, 149:30 for mansion 14.
    EXPECT_EQ(MansionOffset(1), 30600);
    EXPECT_EQ(MansionOffset(2), 30600 + 32400);
    EXPECT_EQ(MansionOffset(13), 538200);
}

TEST(LunarMansions, ASkyWithoutAMeetingGivesNoMoments) {
    // A Moon at the Sun's speed never meets it: nothing found, nothing shown, bounded.
    class Stuck final : public PositionSource {
    public:
        BodyPosition position(int body, int64_t) override {
            return {Angle(body == SU ? 100000 : 700000), body == SU ? 100000.0 / 3600 : 700000.0 / 3600, 0};
        }
    } sky;
    const timing::MansionList list = timing::ListLunarMansions(sky, PickerSerial(QDate(2024, 3, 15)));
    EXPECT_FALSE(list.complete);
    for (const auto& e : list.entries) EXPECT_FALSE(e.found) << e.number;
    EXPECT_EQ(list.entries[28].text().toStdString(), "N : ไม่พบ");
    EXPECT_EQ(list.entries[28].cells()[1], QString());

    // A stopped list says so.
    HalfSecondMoon moving(400000, mo::LocalSecond(PickerSerial(QDate(2024, 3, 20)), 0, 0, 0));
    int heard = 0;
    const timing::MansionList stopped = timing::ListLunarMansions(moving, PickerSerial(QDate(2024, 3, 15)),
                                                                  [&](int done, int total) {
                                                                      EXPECT_EQ(total, 29);
                                                                      heard = done;
                                                                      return done < 3;
                                                                  });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(heard, 3);
}

TEST(LunarMansions, TheRealSkyAgainstSwetest) {
    if (!HaveSwetest()) GTEST_SKIP() << "swetest not installed";
    ChartState state;
    state.ChartPlaceLatitude[1] = 13.75;
    state.ChartPlaceLongitude[1] = 100.5167;
    state.ChartTimeZone[1] = 7;
    const int32_t ds = PickerSerial(QDate(2024, 3, 15));
    const timing::MansionList list = timing::ListLunarMansions(state, ds);
    ASSERT_TRUE(list.complete);
    auto jd = [](const timing::MansionEntry& e) { return JulianDayFromSerial(e.day, e.hour, e.minute, e.second, 7); };
    auto at = [](const timing::MansionEntry& e) { return mo::LocalSecond(e.day, e.hour, e.minute, e.second); };

    // Entry 28 is the first new moon from 0:00 of the second day after the transit
    // date; entry 0 the one before it.
    EXPECT_GE(at(list.entries[28]), mo::LocalSecond(ds + 2, 0, 0, 0));
    EXPECT_LT(at(list.entries[0]), mo::LocalSecond(ds + 2, 0, 0, 0));
    const double month = double(at(list.entries[28]) - at(list.entries[0])) / 86400;
    EXPECT_GT(month, 29.2);
    EXPECT_LT(month, 29.9);

    const double moon0 = SwetestLongitude(1, jd(list.entries[0])) * 3600 + 20;
    const double moon28 = SwetestLongitude(1, jd(list.entries[28])) * 3600 + 20;
    for (int e = 0; e < 29; ++e) {
        const timing::MansionEntry& m = list.entries[size_t(e)];
        if (e > 0) EXPECT_GT(at(m), at(list.entries[size_t(e - 1)])) << e;
        const double moon = SwetestLongitude(1, jd(m)) * 3600 + 20;
        double goal;
        if (e == 0 || e == 28) goal = SwetestLongitude(0, jd(m)) * 3600;
        else if (e == 14) goal = SwetestLongitude(0, jd(m)) * 3600 + 648000;
        else if (e < 14) goal = moon0 + MansionOffset(e);
        else goal = moon28 - MansionOffset(28 - e);
        // The Moon moves half an arc-second a second: the found second stands on the goal.
        EXPECT_NEAR(ArcDiff(moon / 3600, goal / 3600), 0.0, 1.6) << "entry " << e;
        EXPECT_NEAR(double(m.moon), std::fmod(moon, 1296000.0), 1.0) << "entry " << e;
    }
}

TEST(LunarMansions, TheReport) {
    std::vector<timing::MansionEntry> entries(29);
    for (int e = 0; e < 29; ++e) {
        auto& m = entries[size_t(e)];
        m.number = e + 1;
        m.found = true;
        m.day = PickerSerial(QDate(2024, 3, 10)) + e;
        m.hour = 13;
        m.minute = 4;
        m.second = 9;
    }
    EXPECT_EQ(entries[0].text().toStdString(), "1 : 10/03/2024  13:04:09");
    EXPECT_EQ(entries[28].text().toStdString(), "N : 07/04/2024  13:04:09");
    const QStringList lines = listings::RenderText(timing::LunarMansionText(entries)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2 + 28 + 2);
    EXPECT_EQ(lines[0], QStringLiteral("เรือนชะตาจันทร์ 28 เรือน"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("เรือนที่ 1 : 10/03/2024  13:04:09 (Newmoon) ไม่ดี"));
    EXPECT_EQ(lines[3], QStringLiteral("เรือนที่ 2 : 11/03/2024  13:04:09 เป็นปัญหา(ไม่แน่นอน)"));
    EXPECT_EQ(lines[2 + 6], QStringLiteral("เรือนที่ 7 : 16/03/2024  13:04:09 ดี"));
    EXPECT_EQ(lines[2 + 14], QStringLiteral("เรือนที่ 15 : 24/03/2024  13:04:09 (Fullmoon) ไม่ดี"));
    EXPECT_EQ(lines[2 + 15], QStringLiteral("เรือนที่ 16 : 25/03/2024  13:04:09 กลางๆ(ไม่ชัดเจน)"));
    // The next new moon after a blank line, without "N : " and without a line break at the end.
    EXPECT_EQ(lines[30], QString());
    EXPECT_EQ(lines[31], QStringLiteral("Newmoon ครั้งต่อไป 07/04/2024  13:04:09"));
}
