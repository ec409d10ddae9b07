#include "shell/chartdate.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(ChartDateText, OldThaiYearForms) {
    struct Case { QDate date; const char* typed; } cases[] = {
        {QDate(1940, 2, 15), "15/2/2482"},
        {QDate(1941, 2, 15), "15/2/2483"},
        {QDate(1940, 4, 15), "15/4/2483"},
        {QDate(1942, 3, 31), "31/3/2485"},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedDateText(c.date), QString::fromUtf8(c.typed)) << c.typed;
    // The typed form reads back to the same day through the input rule.
    for (const auto& c : cases) {
        int d = 0, m = 0, be = 0;
        ASSERT_TRUE(SplitDateText(TypedDateText(c.date), d, m, be));
        QDate back(be - kEraOffset, m, d);
        ApplyOldYearInput(back);
        EXPECT_EQ(back, c.date) << c.typed;
    }
}

TEST(ChartDateText, PickerBoxParsing) {
    struct Case { const char* text; bool typedFrame; QDate date; } cases[] = {
        {"15/1/1940", false, QDate(1940, 1, 15)},   // AD year, old Thai year rule
        {"15/1/1941", false, QDate(1941, 1, 15)},
        {"15/1/1940+", false, QDate(1940, 1, 15)},
        {"1/1/2000", false, QDate(2000, 1, 1)},
        {"15/2/2483", false, QDate(1941, 2, 15)},
        {"15/2/2484", false, QDate(1941, 2, 15)},
        {"1/1/2100", true, QDate()},                 // before the pickers' range
        {"1/1/2144", true, QDate()},
    };
    for (const auto& c : cases) {
        const PickerDateParse p = ParsePickerDateText(QString::fromUtf8(c.text), QDate(2020, 5, 5));
        EXPECT_TRUE(p.possible) << c.text;
        EXPECT_EQ(p.kind == PickerDateParse::TypedFrame, c.typedFrame) << c.text;
        if (c.typedFrame) continue;
        EXPECT_EQ(p.date, c.date) << c.text << " -> " << p.text.toStdString();
    }
    // Day 0 of month 0 names no day in the year 2500 ("0" is its short form).
    EXPECT_FALSE(ParsePickerDateText(QStringLiteral("0/0/0"), QDate(2020, 5, 5)).possible);
    EXPECT_EQ(ParsePickerDateText(QStringLiteral("15/1/1941"), QDate()).text, QStringLiteral("15/1/2484"));
    EXPECT_EQ(ParsePickerDateText(QStringLiteral("1/1/2000"), QDate()).text, QStringLiteral("1/1/2543"));
}

// A four-digit year up to 2144 names a day in either era: the reading says which
// era it was taken in, and the note names the other era's year (AD + 543 by hand).
// Marked years, short years and later Buddhist years are in no doubt.
TEST(ChartDateText, YearsInDoubtSayHowTheyWereRead) {
    struct Case { const char* text; int box; int typed; bool christian; const char* otherEra; } cases[] = {
        {"15/03/1800", 1, 1800, true, "2343"},    // the pickers' Christian span
        {"1/1/1602", 0, 1602, true, "2145"},
        {"1/1/2049", 1, 2049, true, "2592"},
        {"1/1/2050", 1, 2050, false, "1507"},     // Buddhist, to the typed frames
        {"1/1/2100", 0, 2100, false, "1557"},
        {"1/1/1500", 1, 1500, false, "957"},
        {"15/03/1800B", 1, 0, false, ""},
        {"15/03/1800+", 1, 0, false, ""},
        {"7/3/56", 1, 0, false, ""},
        {"1/1/2569", 1, 0, false, ""},
        {"1/1/999", 1, 0, false, ""},
        // The typed frames read every unmarked year as Buddhist.
        {"15/03/1800", 3, 1800, false, "1257"},
        {"1/1/2143", 2, 2143, false, "1600"},
        {"1/1/2144", 2, 0, false, ""},            // back to the pickers, noted there
        {"1/1/1800+", 3, 0, false, ""},
        {"1/1/1800J", 3, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in box " << c.box);
        const QString text = QString::fromUtf8(c.text);
        const YearReading r = c.box < 2 ? ParsePickerDateText(text, QDate(2020, 5, 5)).year
                                        : ConvertTypedDateText(text, c.box).year;
        EXPECT_EQ(r.typed, c.typed);
        const QString note = YearReadingNote(r);
        if (c.typed == 0) {
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
            continue;
        }
        EXPECT_EQ(r.christian, c.christian);
        EXPECT_TRUE(note.startsWith(QStringLiteral("ปี %1 อ่านเป็น %2").arg(c.typed).arg(c.christian ? "ค.ศ." : "พ.ศ.")))
            << note.toStdString();
        EXPECT_TRUE(note.contains(QString::fromUtf8(c.otherEra))) << note.toStdString();
    }
}

TEST(ChartDateText, TypedFrameCalendarMarkers) {
    TypedDateParse a = ConvertTypedDateText(QStringLiteral("1/1/2000J"), 3);
    EXPECT_EQ(a.text, QStringLiteral("10/1/2000 G"));
    EXPECT_FALSE(a.parseParts);
    TypedDateParse b = ConvertTypedDateText(a.text, 3);
    EXPECT_EQ(b.text, QStringLiteral("1/1/2000 J"));
    // The 1582 reform: 15 October 1582 Gregorian is 5 October Julian.
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("15/10/2125="), 3).text, QStringLiteral("5/10/2125"));
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("4/10/2125J"), 3).text, QStringLiteral("14/10/2125 G"));
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("1/1/1600+"), 3).text, QStringLiteral("1/1/2143"));
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("1/1/2145"), 2).kind, TypedDateParse::ToPicker);
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("1/1/2144"), 2).kind, TypedDateParse::ToPicker);
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("1/1/2145"), 3).kind, TypedDateParse::Stay);
    // Past the pickers' last year (AD 9999, BE 10542) the birth stays in the frame.
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("31/12/10542"), 2).kind, TypedDateParse::ToPicker);
    EXPECT_EQ(ConvertTypedDateText(QStringLiteral("1/1/10543"), 2).kind, TypedDateParse::Stay);
}

// The rule every typed date box warns by: a month or day that no year has, or a
// 29 February of a common year; a year beyond the chart's range is not a false day.
TEST(ChartDateText, NamesNoDay) {
    struct Case { int year, month, day; bool noDay; } cases[] = {
        {2024, 2, 29, false}, {2023, 2, 29, true},  {1900, 2, 29, true},  {2000, 2, 29, false},
        {1957, 30, 6, true},  {2026, 4, 31, true},  {2026, 12, 31, false}, {2026, 0, 5, true},
        {2026, 5, 0, true},   {2026, 13, 1, true},  {99999, 1, 1, false}, {-99999, 6, 15, false},
        {1500, 2, 29, false},  // a Julian leap year
    };
    for (const auto& c : cases) EXPECT_EQ(NamesNoDay(c.year, c.month, c.day), c.noDay) << c.year << '-' << c.month << '-' << c.day;
}

TEST(ChartDateText, KeysAndSteps) {
    EXPECT_EQ(CompleteDateOnEnter(QStringLiteral("7"), QDate(2013, 3, 20)), QStringLiteral("7/3/2556"));
    EXPECT_EQ(CompleteDateOnEnter(QStringLiteral("7/3"), QDate(2013, 3, 20)), QStringLiteral("7/3/2556"));
    EXPECT_EQ(FilterDateKey(false, u'.').ch, QChar(u'/'));
    EXPECT_EQ(FilterDateKey(false, u' ').ch, QChar(u'/'));
    EXPECT_EQ(FilterDateKey(true, u' ').ch, QChar(u' '));
    EXPECT_EQ(FilterDateKey(false, u'J').action, DateKey::Drop);
    EXPECT_EQ(FilterDateKey(true, u'J').action, DateKey::Accept);
    QString out;
    ASSERT_TRUE(StepTypedDate(QStringLiteral("31/1/2500"), 38, true, true, out));
    EXPECT_EQ(out, QStringLiteral("31/02/2500"));
    ASSERT_TRUE(StepTypedDate(QStringLiteral("31/12/2500"), 38, false, true, out));
    EXPECT_EQ(out, QStringLiteral("01/01/2501"));
    EXPECT_FALSE(StepTypedDate(QStringLiteral("31/12/2500"), 37, false, true, out));
    struct T { int key; bool shift; int delta; } steps[] = {{38, false, 60}, {40, false, -60}, {37, false, 0},
                                                         {38, true, 3600}, {37, true, 1}, {39, true, -1}};
    for (auto s : steps) EXPECT_EQ(TimeStepSeconds(s.key, s.shift), s.delta) << s.key << s.shift;
    EXPECT_EQ(TimeTextFromSeconds(TimeTextSeconds(QStringLiteral("23:59:30")) + 60 - 86400), QStringLiteral("00:00:30"));
    EXPECT_EQ(TimeTextFromSeconds(-1), QStringLiteral("23:59:59"));
}

// Texts a user can type into the date and time boxes with numbers far beyond any
// calendar. None may wrap around into another date: the parsers leave such a date
// unread (the box's ring keeps its date), and a time that is no clock time reads as -1.
TEST(ChartDateText, HostileNumbersNeverWrap) {
    const QDate today(2020, 5, 5);
    struct Picker { const char* text; } pickerTexts[] = {
        {"1/1/2147483647"}, {"1/1/-2147483648"}, {"1/1/-2147483647-"}, {"1/1/2147483647+"},
        {"2147483647/1/2500"}, {"1/2147483647/2500"}, {"99999999999999999999/1/2500"}, {"1/1/2147483647B"},
        {"1/1/1e300"},
    };
    for (auto c : pickerTexts) {
        const PickerDateParse p = ParsePickerDateText(QString::fromUtf8(c.text), today);
        EXPECT_EQ(p.kind, PickerDateParse::Picker) << c.text;
        EXPECT_FALSE(p.date.isValid()) << c.text << " gave " << p.date.toString().toStdString();
    }

    struct Typed { const char* text; const char* after; bool parse; } typedTexts[] = {
        {"1/1/2147483647", "1/1/2147483647", true},
        {"1/1/-2147483648", "1/1/-2147483648", true},
        {"1/1/2147483647+", "1/1/2147483647", true},
        {"1/1/-2147483647-", "1/1/-2147483647", true},
        {"1/1/2147483647J", "1/1/2147483647", true},    // cannot convert: read as it stands
        {"1/1/-2147483648G", "1/1/-2147483648", true},
        {"1/1/2147483647=", "1/1/2147483647", true},
        {"2147483647/2147483647/2147483647", "2147483647/2147483647/2147483647", true},
        // The largest parts still read convert without overflow.
        {"1/1/9999999+", "1/1/10000542", true},
    };
    for (auto c : typedTexts) {
        for (int box : {2, 3}) {
            const TypedDateParse t = ConvertTypedDateText(QString::fromUtf8(c.text), box);
            EXPECT_EQ(t.kind, TypedDateParse::Stay) << c.text;
            EXPECT_EQ(t.text, QString::fromUtf8(c.after)) << c.text;
            EXPECT_EQ(t.parseParts, c.parse) << c.text;
        }
    }

    // The earliest year still read goes into the Julian calendar and back unchanged
    // (before the reform a date marked "J" is read as Julian).
    {
        const TypedDateParse julian = ConvertTypedDateText(QStringLiteral("1/1/-9999999G"), 2);
        ASSERT_TRUE(julian.text.endsWith(QStringLiteral(" J"))) << julian.text.toStdString();
        EXPECT_NE(julian.text, QStringLiteral("1/1/-9999999 J"));
        EXPECT_EQ(ConvertTypedDateText(julian.text.chopped(2) + u'J', 3).text, QStringLiteral("1/1/-9999999 G"));
    }

    struct Step { const char* text; int key; bool shift; bool stepped; const char* out; } steps[] = {
        {"1/1/2147483647", 39, true, false, ""},
        {"1/1/-2147483648", 37, true, false, ""},
        {"2147483647/1/2500", 38, false, false, ""},
        {"1/2147483647/2500", 38, true, false, ""},
        {"1/1/9999999", 39, true, true, "01/01/10000000"},
        {"1/12/9999999", 38, true, true, "01/01/10000000"},
        {"1/1/-9999999", 40, true, true, "01/12/-10000000"},
    };
    for (auto c : steps) {
        QString out;
        EXPECT_EQ(StepTypedDate(QString::fromUtf8(c.text), c.key, c.shift, true, out), c.stepped) << c.text;
        if (c.stepped) {
            EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.text;
        }
    }

    for (const char* text : {"76:00:00", "2147483647", "2147483647:00:00", "-1:00", "12:60", "12:00:60", "24",
                             "99999999999999999999", "1:2:3:4", "ab"})
        EXPECT_EQ(TimeTextSeconds(QString::fromUtf8(text)), -1) << text;
    EXPECT_EQ(TimeTextSeconds(QStringLiteral("23:59:59")), 86399);
    EXPECT_EQ(TimeTextSeconds(QStringLiteral("7")), 7 * 3600);
}

TEST(Startup, VersionTextsAndSplashSchedule) {
    VersionTexts v = BuildVersionTexts(2, 0, 7);
    EXPECT_EQ(v.RevisionText, QStringLiteral("2.0.07"));
    EXPECT_EQ(v.VersionNumber, 20007);
    EXPECT_EQ(v.ProgramTitle, QStringLiteral("Velmar 2.0.07"));
    v = BuildVersionTexts(2, 0, 123);
    EXPECT_EQ(v.RevisionText, QStringLiteral("2.0.123"));
    EXPECT_EQ(v.VersionNumber, 200123);
    const int opacity[] = {70, 69, 68, 68, 68, 67, 66, 66, 66, 65};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(SplashOpacityAt(n), opacity[n - 1]) << n;
    EXPECT_EQ(SplashOpacityAt(59), 40);
    EXPECT_EQ(SplashOpacityAt(60), 40);
    EXPECT_EQ(SplashProgressAt(1), 2);
    EXPECT_EQ(SplashProgressAt(50), 100);
    EXPECT_EQ(SplashProgressAt(60), 100);
    struct A { int percent, alpha; } alphas[] = {{30, 76}, {50, 128}, {70, 178}, {90, 230}, {100, 255}, {19, -1}, {101, -1}};
    for (auto a : alphas) EXPECT_EQ(OpacityAlpha(a.percent), a.alpha) << a.percent;
}

TEST(Session, StoredForms) {
    RadixSession r;
    r.DateSerial = 36526;
    r.TimeText = QStringLiteral("10:20:30");
    r.PlaceId = 2;
    EXPECT_EQ(BuildRadixData(r), QStringLiteral("ดวงกำเนิด|36526|10:20:30|2|1|2|x|x|x|x|x|x|x|x|x|___"));
    r.Name = QStringLiteral(" สมชาย ");
    r.PlaceId = 79;
    r.Place = {QStringLiteral("บ้าน"), "13", "N", "45", "100", "E", "31", "7", "0"};
    const QStringList f = SessionFields(BuildRadixData(r));
    ASSERT_EQ(f.size(), 16);
    EXPECT_EQ(f[0], QStringLiteral("สมชาย"));
    EXPECT_EQ(f[6], QStringLiteral("บ้าน"));
    EXPECT_EQ(f[15], QStringLiteral("___"));
    TransitSession t;
    EXPECT_TRUE(BuildTransitData(t).startsWith(QStringLiteral("ดวงจร|0||1|x|")));
    int n = 5;
    EXPECT_FALSE(SessionNumber(SessionFields(QStringLiteral("Error")), 1, n));
    EXPECT_EQ(n, 5);

    // A "|" in a free text must not shift the fields after it.
    r.Name = QStringLiteral("ก|ข");
    r.Place[0] = QStringLiteral("บ้าน|สวน");
    const QStringList g = SessionFields(BuildRadixData(r));
    ASSERT_EQ(g.size(), 16);
    EXPECT_EQ(g[1], QStringLiteral("36526"));
    EXPECT_EQ(g[5], QStringLiteral("79"));
    t.Label = QStringLiteral("งาน|ใหม่");
    t.DateSerial = 40000;
    const QStringList h = SessionFields(BuildTransitData(t));
    ASSERT_EQ(h.size(), 14);
    EXPECT_EQ(h[1], QStringLiteral("40000"));
}

TEST(Startup, SolarArcSteps) {
    const QStringList steps = SolarArcStepTexts();
    ASSERT_EQ(steps.size(), 23);
    struct Case { int index; const char* text; } cases[] = {{0, "03:45"}, {1, "07:30"}, {3, "15:00"}, {21, "82:30"}, {22, "86:15"}};
    for (auto c : cases) EXPECT_EQ(steps[c.index], QString::fromLatin1(c.text)) << c.index;
}
