/*
 * Checks the texts that the engine builds from angles, dates and small codes, mostly with tables
 * of inputs and expected strings. Angles are whole arc seconds, so a degree is 3600, a sign 108000
 * and a full circle 1296000. A row usually feeds one input to several formatters side by side,
 * which shows where their rounding, padding and sign handling part ways. The tests share no state
 * and can run in any order.
 */
#include "engine/texts.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {
// Lets the tables name a sign glyph by its code; the character itself comes from the platform
// lookup.
QString G(int code) { return QString(platform::GlyphChar(code)); }
}  // namespace

// Worked row: 45296 = 12*3600 + 34*60 + 56. The plain and dotted forms drop the 56 seconds, the
// rounded form goes up to 12:35. Rounding can also cross the circle's end, so 1295999 becomes 0:00
// and not 360:00.
TEST(DegreeTexts, TruncatedRoundedDottedAndSeconds) {
    struct Case { int32_t s; const char* degMin; const char* rounded; const char* dot; const char* dms; } cases[] = {
        {45296, "12:34", "12:35", "12.34", "12:34:56"},
        {45240, "12:34", "12:34", "12.34", "12:34:00"},
        {46799, "12:59", "13:00", "12.59", "12:59:59"},
        {100000, "27:46", "27:47", "27.46", "27:46:40"},
        {1295999, "359:59", "0:00", "359.59", "359:59:59"},
        {1296000, "0:00", "0:00", "0.00", "0:00:00"},
        {81000, "22:30", "22:30", "22.30", "22:30:00"},
        {3660, "1:01", "1:02", "1.01", "1:01:00"},   // a whole odd minute is taken up too
        {3720, "1:02", "1:02", "1.02", "1:02:00"},
        {2592000, "360:00", "360:00", "360.00", "360:00:00"},  // reduced once only
        {0, "0:00", "0:00", "0.00", "0:00:00"},
        {-5400, "-1:30", "-1:30", "-1.-30", "-1:30:00"},
        {-1800, "0:30", "0:30", "0.-30", "-0:30:00"},
        {-45296, "-12:34", "-12:34", "-12.-34", "-12:34:56"},
    };
    // In the negative rows division cuts toward zero: -5400 splits into -1 and -30, and the dotted
    // form prints both signs. The rounded form does not move negative angles, so -45296 stays at
    // -12:34.
    for (auto c : cases) {
        EXPECT_EQ(FormatDegMin(c.s), QString::fromUtf8(c.degMin)) << c.s;
        EXPECT_EQ(FormatDegMinRounded(c.s), QString::fromUtf8(c.rounded)) << c.s;
        EXPECT_EQ(FormatDegDotMin(c.s), QString::fromUtf8(c.dot)) << c.s;
        EXPECT_EQ(FormatDegMinSec(c.s), QString::fromUtf8(c.dms)) << c.s;
    }
}

TEST(DegreeTexts, ExtremeInputsGiveText) {
    // The smallest int32_t has no positive counterpart in 32 bits, so a plain negation would
    // overflow. 2147483648 seconds are 596523:14:08, and the form with seconds takes one turn of
    // 360 off for either sign, giving 596163. FormatDegMin leaves a negative angle unreduced.
    EXPECT_EQ(FormatDegMinSec(std::numeric_limits<int32_t>::min()), QStringLiteral("-596163:14:08"));
    EXPECT_EQ(FormatDegMinSec(std::numeric_limits<int32_t>::max()), QStringLiteral("596163:14:07"));
    EXPECT_EQ(FormatDegMin(std::numeric_limits<int32_t>::min()), QStringLiteral("-596523:14"));
    EXPECT_FALSE(FormatSignPos(std::numeric_limits<int32_t>::min()).isEmpty());
    EXPECT_FALSE(FormatSignGlyphPos(-1).isEmpty());
}

// The sign is the angle divided by 108000 and the rest is the place inside it. 750000 is 6*108000
// + 102000, so sign 6 (LIB, glyph 178 + 6 = 184) at 28:20. Leftover seconds are cut, and a full
// circle starts again at ARI.
TEST(SignTexts, DegreeInSignForms) {
    struct Case {
        int32_t s; const char* plain; const char* thai; const char* glyphDeg; int glyph; const char* glyphMin;
    } cases[] = {
        {45296, "12 ARI 34", "12มษ34", "12", 178, "34"},
        {750000, "28 LIB 20", "28ตล20", "28", 184, "20"},
        {1000000, "07 CAP 46", "07มก46", "7", 187, "46"},
        {123456, "04 TAU 17", "04พภ17", "4", 179, "17"},
        {1296000, "00 ARI 00", "00มษ00", "0", 178, "00"},
        {0, "00 ARI 00", "00มษ00", "0", 178, "00"},
        {1295999, "29 PIS 59", "29มน59", "29", 189, "59"},
        {107999, "29 ARI 59", "29มษ59", "29", 178, "59"},
        {108000, "00 TAU 00", "00พภ00", "0", 179, "00"},
    };
    for (auto c : cases) {
        const QString deg = QString::fromUtf8(c.glyphDeg), min = QString::fromUtf8(c.glyphMin);
        EXPECT_EQ(FormatSignPos(c.s), QString::fromUtf8(c.plain)) << c.s;
        EXPECT_EQ(FormatSignPosThai(c.s), QString::fromUtf8(c.thai)) << c.s;
        // The glyph forms leave the degree unpadded but keep two digits for the minute: 1000000
        // gives 7 and 46 where the letter forms give 07.
        EXPECT_EQ(FormatSignGlyphPos(c.s), deg + ' ' + G(c.glyph) + ' ' + min) << c.s;
        EXPECT_EQ(FormatSignGlyphPosCompact(c.s), deg + G(c.glyph) + min) << c.s;
    }
}

TEST(SignTexts, ToolTipTriples) {
    // The third part is the remainder after whole steps of 81000 (22:30): 123456 - 81000 = 42456,
    // which is 11:47 with the seconds cut. An exact multiple such as 81000 or 1296000 therefore
    // gives 0:00.
    EXPECT_EQ(FormatPosTripleThai(123456), QStringLiteral("34:17:36,04พภ17,11:47"));
    EXPECT_EQ(FormatPosTriple(123456), QStringLiteral("34:17:36,4") + G(179) + QStringLiteral("17,11:47"));
    EXPECT_TRUE(FormatPosTriple(100000).endsWith(QStringLiteral(",5:16")));
    EXPECT_EQ(FormatPosTripleThai(1296000), QStringLiteral("0:00:00,00มษ00,0:00"));
    EXPECT_EQ(FormatPosTripleThai(81000), QStringLiteral("22:30:00,22มษ30,0:00"));
}

TEST(DateTexts, PadAndThaiNewYearRule) {
    struct PadCase { int16_t n; const char* expect; } pads[] = {
        {0, "00"}, {5, "05"}, {9, "09"}, {10, "10"}, {12, "12"}, {-5, "-5"},
    };
    for (auto c : pads) EXPECT_EQ(Pad2(c.n), QString::fromUtf8(c.expect)) << c.n;

    // The Buddhist year is the Christian year plus 543. Before 1941 the year began in April, so
    // January to March still belong to the year before, and the later year follows in brackets:
    // February 1930 is 2472(73). Only two digits are bracketed, hence 2399(00).
    struct DateCase { int y, m, d; const char* expect; } dates[] = {
        {1990, 6, 15, "15/06/2533"},
        {1941, 1, 1, "01/01/2484"},
        {1930, 2, 10, "10/02/2472(73)"},
        {1940, 3, 31, "31/03/2482(83)"},
        {1940, 4, 1, "01/04/2483"},
        {1940, 12, 31, "31/12/2483"},
        {1857, 1, 5, "05/01/2399(00)"},
        {2024, 3, 31, "31/03/2567"},
    };
    for (auto c : dates)
        EXPECT_EQ(FormatThaiDate(QDate(c.y, c.m, c.d)), QString::fromUtf8(c.expect)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(FormatThaiDate(QDate()), QString());

    // Serial day 0 is 30 December 1899; the fraction is the time of day and must not change the
    // date. Cutting -1.5 to -1 gives the 29th, where rounding down would give the 28th.
    const QDate base(1899, 12, 30);
    EXPECT_EQ(FormatThaiDate(double(base.daysTo(QDate(1990, 6, 15)))), QStringLiteral("15/06/2533"));
    EXPECT_EQ(FormatThaiDate(base.daysTo(QDate(1930, 2, 10)) + 0.75), QStringLiteral("10/02/2472(73)"));
    EXPECT_EQ(FormatThaiDate(-1.5), QStringLiteral("29/12/2442"));  // the day is the whole part
    EXPECT_EQ(FormatThaiDate(std::numeric_limits<double>::quiet_NaN()), QString());
}

TEST(QualityText, EveryTableEntry) {
    const QString bad = QStringLiteral("ไม่ดี"), problem = QStringLiteral("เป็นปัญหา(ไม่แน่นอน)"),
                  middle = QStringLiteral("กลางๆ(ไม่ชัดเจน)"), good = QStringLiteral("ดี");
    const QString expect[29] = {
        {}, bad, problem, middle, middle, middle, problem, good, good, bad, bad,
        middle, good, good, problem, bad, middle, good, problem, bad, bad,
        middle, good, problem, middle, middle, middle, problem, bad,
    };
    // Codes 1 to 28 have a text. Code 0 and the neighbours outside the table give an empty string.
    for (int n = 0; n <= 28; ++n) EXPECT_EQ(QualityText(int16_t(n)), expect[n]) << n;
    EXPECT_EQ(QualityText(29), QString());
    EXPECT_EQ(QualityText(-1), QString());
}

TEST(WindowPlacement, CentredAndLiftedButNeverAboveTheScreen) {
    // Centring gives (1000-401)/2 = 299 and (800-300)/2 = 250, and the form is then lifted by 20
    // to 230. With height 790 the result would be 5 - 20 = -15, so it is held at 0.
    EXPECT_EQ(CenteredFormPosition(QSize(1000, 800), QSize(401, 300)), QPoint(299, 230));
    EXPECT_EQ(CenteredFormPosition(QSize(1000, 800), QSize(400, 790)), QPoint(300, 0));
    EXPECT_EQ(ComboDropHeight(16, 20), 320);
    // A negative row count gives height 0 rather than a negative one.
    EXPECT_EQ(ComboDropHeight(16, -1), 0);
}
