/*
 * Checks how typed times and dates become chart fields, and how the boxes are rewritten to show
 * what was understood. A chart has two rings; ring r owns picker box r and typed box r + 2, and
 * both boxes feed the same hour, minute and second fields. The parsers read a box from the view,
 * update the state and write the box back, and the picker path can also move the ring's picker
 * date. Most rows start from known field values, so that a rejected text can be told from one read
 * as zero.
 */
#include "engine/timetext.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Holds a fresh state and view for one case, with both pickers on 1 January 2000 so that a shift
// of a day in either direction shows up.
struct Moment {
    ChartState state;
    ChartView view;
    Moment() {
        view.DTPicker = {PickerSerial(QDate(2000, 1, 1)), PickerSerial(QDate(2000, 1, 1))};
    }
    QDate picker(int ring) const { return PickerDate(view.DTPicker[ring]); }
};

}  // namespace

// Two kinds of bad input end differently. A bare text that is no usable hour, such as abc, gives
// 00:00:00, while 25:00 or 12:60 puts the old fields back into the box. In :30 the leading colon
// goes first, which leaves 30 as an hour and not as minutes.
TEST(TimeText, NormalizePickerBox) {
    struct Case { const char* typed; const char* box; int h, m, s; int dayShift; };
    // Fields start at 8:15:30; a text that is not a clock time keeps them.
    const Case cases[] = {
        {"7", "07:00:00", 7, 0, 0, 0},
        {"12:", "12:00:00", 12, 0, 0, 0},
        {":30", "00:00:00", 0, 0, 0, 0},          // the bare 30 is past 24
        {"", "00:00:00", 0, 0, 0, 0},
        {"24", "00:00:00", 0, 0, 0, 1},           // midnight of the next day
        {"25:00", "08:15:30", 8, 15, 30, 0},      // not a clock time
        {"7:5:9", "07:05:09", 7, 5, 9, 0},
        {"23:59:59", "23:59:59", 23, 59, 59, 0},
        {"abc", "00:00:00", 0, 0, 0, 0},          // not a whole hour becomes 0
        {"12:60", "08:15:30", 8, 15, 30, 0},
        {"-3", "08:15:30", 8, 15, 30, 0},
    };
    // The starting time 8:15:30 differs from zero in every field, so keeping the fields and
    // clearing them cannot look the same.
    for (const auto& c : cases) {
        Moment t;
        t.state.ChartHour[1] = 8;
        t.state.ChartMinute[1] = 15;
        t.state.ChartSecond[1] = 30;
        t.view.txtTime[1] = QString::fromUtf8(c.typed);
        NormalizeTimeText(t.state, t.view, 1);
        EXPECT_EQ(t.view.txtTime[1], QString::fromUtf8(c.box)) << c.typed;
        EXPECT_EQ(t.state.ChartHour[1], c.h) << c.typed;
        EXPECT_EQ(t.state.ChartMinute[1], c.m) << c.typed;
        EXPECT_EQ(t.state.ChartSecond[1], c.s) << c.typed;
        // Only the bare 24 moves the ring's date: the time becomes 0:00 and the picker goes on to
        // 2 January, which keeps the moment the same.
        EXPECT_EQ(t.picker(1), QDate(2000, 1, 1).addDays(c.dayShift)) << c.typed;
        EXPECT_EQ(t.picker(0), QDate(2000, 1, 1)) << "the other ring's picker never moves";
    }
}

TEST(TimeText, NormalizeTypedBoxHasNoDayRollOver) {
    Moment t;
    t.state.ChartHour[0] = 9;
    // Box 2 belongs to ring 0. This path has no next day to move to, so 24 is refused and the box
    // is refilled from the fields, here hour 9 with minute and second still 0.
    t.view.txtTime[2] = QStringLiteral("24");
    NormalizePlaceTimeText(t.state, t.view, 0);
    EXPECT_EQ(t.view.txtTime[2], QStringLiteral("09:00:00"));
    EXPECT_EQ(t.state.ChartHour[0], 9);
    EXPECT_EQ(t.picker(0), QDate(2000, 1, 1));

    // Box 3 feeds ring 1. The result goes into the shared time fields, but the picker box of that
    // ring keeps its own text.
    t.view.txtTime[3] = QStringLiteral("6:07");
    NormalizePlaceTimeText(t.state, t.view, 1);
    EXPECT_EQ(t.view.txtTime[3], QStringLiteral("06:07:00"));
    EXPECT_EQ(t.state.ChartHour[1], 6);
    EXPECT_EQ(t.state.ChartMinute[1], 7);
    EXPECT_EQ(t.view.txtTime[1], QString()) << "the picker box is not touched";
}

// Ring numbers come from outside, and only 0 and 1 have fields. Ring 2 would already reach past
// the four boxes at index 2 + 2, so the parsers must return before they index anything.
TEST(TimeText, RingsOutsideTheMomentsChangeNothing) {
    Moment t;
    t.view.txtTime = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const ChartView before = t.view;
    for (int ring : {-1, 2, 3, 100}) {
        NormalizeTimeText(t.state, t.view, ring);
        NormalizePlaceTimeText(t.state, t.view, ring);
        ParseDateText(t.state, t.view, ring);
    }
    EXPECT_EQ(t.view.txtTime, before.txtTime);
    EXPECT_EQ(t.view.DTPicker, before.DTPicker);
}

// What a time box accepts as typed: hour 0..23, minute and second 0..59, a bare
// hour, and 24 alone as the next midnight where the box allows it.
TEST(TimeText, ReadTimeBoxAcceptsOnlyClockTimes) {
    // The result is seconds since midnight, so 07:05 is 7*3600 + 300 = 25500 and the largest is
    // 86399. The huge hours must be refused before they are multiplied by 3600, which would
    // overflow an int. 24 is good only when bare and only with hour24 set; 24:00 is refused.
    struct Case { const char* text; bool hour24; bool ok; int seconds; bool nextDay; } cases[] = {
        {"7", true, true, 7 * 3600, false},
        {"07:05", true, true, 7 * 3600 + 300, false},
        {" 23:59:59 ", true, true, 86399, false},
        {"12:", true, true, 12 * 3600, false},
        {":7", true, true, 7 * 3600, false},          // one leading ":" goes, as the box's reading does
        {"", true, true, 0, false},
        {"24", true, true, 0, true},
        {"24", false, false, 0, false},               // the typed frames have no next day
        {"24:00", true, false, 0, false},
        {"76:00:00", true, false, 0, false},
        {"76", true, false, 0, false},
        {"12:60", true, false, 0, false},
        {"12:00:60", true, false, 0, false},
        {"-1:00", true, false, 0, false},
        {"+7", true, false, 0, false},
        {"2147483647", true, false, 0, false},
        {"2147483647:00:00", true, false, 0, false},
        {"99999999999999999999", true, false, 0, false},
        {"1:2:3:4", true, false, 0, false},
        {"ab:cd", true, false, 0, false},
        {"๗:๐๐", true, true, 7 * 3600, false},         // Thai digits read as the digits they are
    };
    for (const auto& c : cases) {
        // -5 can never be a valid result, so it proves that a refused text leaves the caller's
        // seconds untouched.
        int seconds = -5;
        bool nextDay = false;
        EXPECT_EQ(ReadTimeBoxText(QString::fromUtf8(c.text), c.hour24, seconds, nextDay), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(seconds, -5) << c.text;
            continue;
        }
        EXPECT_EQ(seconds, c.seconds) << c.text;
        EXPECT_EQ(nextDay, c.nextDay) << c.text;
    }
}

// The box holds the Buddhist year and the state the Christian one, 543 lower: 2125 is stored as
// 1582. In that year 4 October is followed by 15 October, so a day in the gap moves to the 15th,
// with or without the J mark. The parts are judged one by one, and a day is not checked against
// its month, so 31/02 can stand. A year fits only if the ring's 16-bit field can take it.
TEST(TimeText, ParseTypedDate) {
    struct Case { const char* typed; const char* box; int year, month, day; };
    // Fields start at 1999-12-31 (year stored as Christian era).
    const Case cases[] = {
        {"10/10/2125", "15/10/2125", 1582, 10, 15},   // removed by the reform
        {"4/10/2125", "04/10/2125", 1582, 10, 4},
        {"14/10/2125J", "15/10/2125", 1582, 10, 15},
        {"1/1/2543", "01/01/2543", 2000, 1, 1},
        {"1/1/-100", "01/01/-100", -643, 1, 1},
        {"x/2/2543", "31/02/2543", 2000, 2, 31},      // a bad part keeps its field
        {"5/6", "5/6", 1999, 6, 5},                   // no year: box stays as typed
        {"", "", 1999, 12, 31},
        // A year the ring cannot hold keeps the ring's year, and the box says so.
        {"1/1/2147483647", "01/01/2542", 1999, 1, 1},
        {"1/1/-2147483648", "01/01/2542", 1999, 1, 1},
        {"2/3/99999", "02/03/2542", 1999, 3, 2},
        {"2147483647/2147483647/2543", "31/12/2543", 2000, 12, 31},
        {"1/1/32767", "01/01/32767", 32224, 1, 1},     // the largest year it holds
    };
    // Both the box and the fields are checked, because they can differ: 5/6 sets day and month
    // while the box stays as typed.
    for (const auto& c : cases) {
        Moment t;
        t.state.ChartYear[1] = 1999;
        t.state.ChartMonth[1] = 12;
        t.state.ChartDay[1] = 31;
        t.view.txtDate[3] = QString::fromUtf8(c.typed);
        ParseDateText(t.state, t.view, 1);
        EXPECT_EQ(t.view.txtDate[3], QString::fromUtf8(c.box)) << c.typed;
        EXPECT_EQ(t.state.ChartYear[1], c.year) << c.typed;
        EXPECT_EQ(t.state.ChartMonth[1], c.month) << c.typed;
        EXPECT_EQ(t.state.ChartDay[1], c.day) << c.typed;
    }
}

// A trailing G marks a Gregorian date, which is rewritten in the Julian calendar by its universal
// time. 3:00 in zone 7 is 20:00 on the day before, so the 15th gives 4/10 and not 5/10. The gap
// grows with the centuries: ten days in 1582, twelve on 1 March 1900 and thirteen in 2000. The new
// box text is not padded.
TEST(TimeText, GregorianDateBecomesJulianInTheBoxOnly) {
    struct Case { const char* typed; int hour; double zone; const char* box; };
    const Case cases[] = {
        {"15/10/2125G", 12, 7, "5/10/2125"},
        {"15/10/2125G", 3, 7, "4/10/2125"},      // 20:00 UT of the day before
        {"1/3/2443G", 12, 7, "17/2/2443"},       // 1900: twelve days apart
        {"1/1/2543G", 12, 7, "19/12/2542"},
    };
    for (const auto& c : cases) {
        // Hour and zone must be set before parsing, since they decide the universal day. The date
        // fields start at 3 February 1900, a date in none of the rows, to show that this pass
        // leaves them alone.
        Moment t;
        t.state.ChartYear[0] = 1900;
        t.state.ChartMonth[0] = 2;
        t.state.ChartDay[0] = 3;
        t.state.ChartHour[0] = int16_t(c.hour);
        t.state.ChartTimeZone[0] = c.zone;
        t.view.txtDate[2] = QString::fromUtf8(c.typed);
        ParseDateText(t.state, t.view, 0);
        EXPECT_EQ(t.view.txtDate[2], QString::fromUtf8(c.box)) << c.typed << " " << c.hour;
        EXPECT_EQ(t.state.ChartYear[0], 1900);
        EXPECT_EQ(t.state.ChartMonth[0], 2);
        EXPECT_EQ(t.state.ChartDay[0], 3);
    }
}

// Same year rule as the short date form: January to March before 1941 carry the older year with
// the next one in brackets. The day has no leading zero here.
TEST(TimeText, LongThaiDateOldYear) {
    struct Case { QDate date; const char* text; };
    const Case cases[] = {
        {QDate(1940, 3, 31), "31 มีนาคม 2482(83)"},
        {QDate(1940, 4, 1), "1 เมษายน 2483"},
        {QDate(1941, 1, 1), "1 มกราคม 2484"},
        {QDate(1930, 2, 10), "10 กุมภาพันธ์ 2472(73)"},
        {QDate(1990, 6, 15), "15 มิถุนายน 2533"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongThaiDate(c.date), QString::fromUtf8(c.text)) << c.text;
}

// The two rings count as one moment only when time text, place and picker date agree. Texts are
// compared as they stand, so 7:00:00 differs from 07:00:00, and callers need normalized boxes
// first. Each difference is undone before the next is made, so that one field at a time decides
// the result.
TEST(TimeText, SameMomentComparesTextsExactly) {
    Moment t;
    t.view.txtTime = {QStringLiteral("07:00:00"), QStringLiteral("07:00:00"), {}, {}};
    t.view.cboPlace = {3, 3};
    EXPECT_TRUE(IsSameMoment(t.view));
    t.view.txtTime[1] = QStringLiteral("7:00:00");
    EXPECT_FALSE(IsSameMoment(t.view));
    t.view.txtTime[1] = t.view.txtTime[0];
    t.view.cboPlace[1] = 4;
    EXPECT_FALSE(IsSameMoment(t.view));
    t.view.cboPlace[1] = 3;
    t.view.DTPicker[1] += 1;
    EXPECT_FALSE(IsSameMoment(t.view));
}

// The box is read as local time in the ring's zone and rewritten for zone 7, so it shifts by 7
// minus the zone. 01:30 in zone 9 goes back two hours to 23:30 and takes the picker back a day;
// 13:00 in zone -5 goes on twelve hours to 01:00 the next day. Half-hour zones work too: 5.5 adds
// 1:30.
TEST(TimeText, ConvertPlaceTimeToZoneSeven) {
    struct Case { int ring; double zone; const char* box; const char* expect; int dayShift; };
    const Case cases[] = {
        {1, 9, "01:30:00", "23:30:00", -1},
        {0, 9, "01:30:00", "23:30:00", -1},
        {1, -5, "13:00:00", "01:00:00", 1},
        {1, 5.5, "12:00:00", "13:30:00", 0},
        {1, 7, "00:00:00", "00:00:00", 0},
    };
    for (const auto& c : cases) {
        Moment t;
        t.view.PlaceTargetRing = c.ring;
        t.state.ChartTimeZone[c.ring] = c.zone;
        t.view.txtTime[c.ring] = QString::fromUtf8(c.box);
        ConvertPlaceTime(t.state, t.view);
        EXPECT_EQ(t.view.txtTime[c.ring], QString::fromUtf8(c.expect)) << c.zone;
        EXPECT_EQ(t.picker(c.ring), QDate(2000, 1, 1).addDays(c.dayShift)) << c.zone;
    }
    Moment t;
    // A target ring that does not exist must leave the boxes as they are.
    t.view.PlaceTargetRing = 5;
    t.view.txtTime[1] = QStringLiteral("01:00:00");
    ConvertPlaceTime(t.state, t.view);
    EXPECT_EQ(t.view.txtTime[1], QStringLiteral("01:00:00"));
}
