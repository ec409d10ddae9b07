// The daily arc table's box rules, header sorts and hand-back values, as tables of
// cases worked from the window's description.
#include "analysis/analysishandback.h"
#include "analysis/dailyarcentry.h"

#include "shell/stepping.h"

#include <gtest/gtest.h>

#include <Qt>

using namespace analysis;

TEST(DailyArcOrbBox, ArrowsCapsLeavingCycleAndLabel) {
    struct KeyCase {
        const char* text;
        int key, step;
        const char* expect;
    } keys[] = {
        {"20", Qt::Key_Up, 1, "15"},   // capped at 15, not 21
        {"20", Qt::Key_Up, 0, "15"},   // the cap holds for a zero step too
        {"3", Qt::Key_Up, 10, "13"},
        {"12", Qt::Key_Up, 5, "15"},
        {"7", Qt::Key_Down, 1, "6"},
        {"3", Qt::Key_Down, 5, "0"},   // raised to 0
        {"", Qt::Key_Up, 1, "1"},
        {"9", Qt::Key_Left, 1, "9"},   // other keys leave the text
    };
    for (const auto& c : keys)
        EXPECT_EQ(DailyArcOrbKeyUp(QString::fromLatin1(c.text), c.key, c.step), QLatin1String(c.expect))
            << c.text << " key " << c.key << " step " << c.step;

    struct TextCase {
        const char* text;
        const char* expect;
    };
    for (const TextCase& c : {TextCase{"45", "30"}, {"31", "30"}, {"30", "30"}, {"0", "0"}, {"12", "12"}})
        EXPECT_EQ(DailyArcOrbLeave(QString::fromLatin1(c.text)), QLatin1String(c.expect)) << "leave " << c.text;

    // The double-click's cycle 1 -> 5 -> 10 -> 15 -> 30 -> 0 -> 1; anything else is 1.
    for (const TextCase& c : {TextCase{"1", "5"}, {"5", "10"}, {"10", "15"}, {"15", "30"}, {"30", "0"}, {"0", "1"},
                              {"7", "1"}, {"", "1"}, {"x", "1"}})
        EXPECT_EQ(DailyArcOrbCycle(QString::fromLatin1(c.text)), QLatin1String(c.expect)) << "cycle " << c.text;

    // lblChkOrb: the left button takes one off (never below 0), another adds one (never past 30).
    EXPECT_EQ(DailyArcOrbLabelStep(QStringLiteral("5"), true), QStringLiteral("4"));
    EXPECT_EQ(DailyArcOrbLabelStep(QStringLiteral("0"), true), QStringLiteral("0"));
    EXPECT_EQ(DailyArcOrbLabelStep(QStringLiteral("29"), false), QStringLiteral("30"));
    EXPECT_EQ(DailyArcOrbLabelStep(QStringLiteral("30"), false), QStringLiteral("30"));
    EXPECT_EQ(DailyArcOrbLabelStep(QStringLiteral("45"), false), QStringLiteral("30"));
}

TEST(DailyArcOrbBox, KeysThatPass) {
    for (QChar ch : {QChar(u'0'), QChar(u'9'), QChar(u':'), QChar(8)})
        EXPECT_EQ(FilterDailyArcOrbKey(ch), DailyArcOrbKey::Pass) << int(ch.unicode());
    for (QChar ch : {QChar(u'a'), QChar(u'.'), QChar(u'-'), QChar(u' '), QChar(26)})
        EXPECT_EQ(FilterDailyArcOrbKey(ch), DailyArcOrbKey::Drop) << int(ch.unicode());
    EXPECT_EQ(FilterDailyArcOrbKey(QChar(13)), DailyArcOrbKey::Enter);
}

TEST(DailyArcDateBox, KeysTextsAndArrowSteps) {
    struct KeyCase {
        QChar in;
        DailyArcDateKey action;
        QChar out;
    } keys[] = {
        {u'5', DailyArcDateKey::Pass, u'5'}, {u'/', DailyArcDateKey::Pass, u'/'}, {u'-', DailyArcDateKey::Pass, u'-'},
        {u'.', DailyArcDateKey::Pass, u'/'}, {u':', DailyArcDateKey::Pass, u'/'}, {u' ', DailyArcDateKey::Pass, u'/'},
        {QChar(8), DailyArcDateKey::Pass, QChar(8)},   {u'a', DailyArcDateKey::Drop, u'a'},
        {u'+', DailyArcDateKey::Pass, u'+'},           {QChar(13), DailyArcDateKey::Enter, QChar(13)},
        {u'B', DailyArcDateKey::Pass, u'B'},           {QChar(0x0E51), DailyArcDateKey::Pass, u'1'},
        {QChar(0x0E59), DailyArcDateKey::Pass, u'9'},  {u'x', DailyArcDateKey::Drop, u'x'},
        {QChar(26), DailyArcDateKey::CtrlZ, QChar(26)},
    };
    for (const auto& c : keys) {
        const DailyArcDateKeyResult r = FilterDailyArcDateKey(c.in);
        EXPECT_EQ(r.action, c.action) << int(c.in.unicode());
        if (r.action == DailyArcDateKey::Pass) EXPECT_EQ(r.ch, c.out) << int(c.in.unicode());
    }

    // Day/month/year with the Buddhist-era year (year - 543), or "+" and the Christian
    // year; a text the box cannot take says why. A date before the birth is read as it
    // is (the window's date change makes it the birth date).
    using shell::DateRefusal;
    struct TextCase {
        const char* text;
        DateRefusal refusal;
        QDate expect;
    } texts[] = {
        {"5/3/2568", DateRefusal::None, QDate(2025, 3, 5)},   {"05/03/2568", DateRefusal::None, QDate(2025, 3, 5)},
        {"5-3-2568", DateRefusal::None, QDate(2025, 3, 5)},   {"29/2/2567", DateRefusal::None, QDate(2024, 2, 29)},
        {"5/3/2025+", DateRefusal::None, QDate(2025, 3, 5)},  {"5/3/2568B", DateRefusal::None, QDate(2025, 3, 5)},
        {"29/2/2568", DateRefusal::NoDay, {}},                {"5/13/2568", DateRefusal::NoDay, {}},
        {"06/30/00", DateRefusal::NoDay, {}},                 {"31-4-2568", DateRefusal::NoDay, {}},
        {"0/3/2568", DateRefusal::NoDay, {}},                 {"5/3", DateRefusal::NoDay, {}},
        {"", DateRefusal::NoDay, {}},                         {"1/2/3/4", DateRefusal::NoDay, {}},
        {"31/12/2143", DateRefusal::OutOfRange, {}},          // 1600: before the picker's first day
        {"1/1/2050", DateRefusal::OutOfRange, {}},            // AD 1507
        {"7/3/56", DateRefusal::OutOfRange, {}},              // BE 56, 487 BC
        {"1/1/10543", DateRefusal::OutOfRange, {}},           // AD 10000
        {"31/12/2532", DateRefusal::None, QDate(1989, 12, 31)},  // before the birth: read as it is
        {"1/1/2533", DateRefusal::None, QDate(1990, 1, 1)},
    };
    for (const auto& c : texts) {
        const shell::ToolDateRead r = ReadDailyArcDate(QString::fromLatin1(c.text));
        EXPECT_EQ(int(r.refusal), int(c.refusal)) << c.text;
        if (c.refusal == DateRefusal::None) {
            EXPECT_EQ(r.date, c.expect) << c.text;
        }
    }

    struct StepCase {
        int key;
        bool shift;
        bool changes;
        int unit, count;
    } steps[] = {
        {Qt::Key_Left, true, true, shell::StepLabelYear, -1},  {Qt::Key_Right, true, true, shell::StepLabelYear, 1},
        {Qt::Key_Up, true, true, shell::StepLabelMonth, 1},    {Qt::Key_Down, true, true, shell::StepLabelMonth, -1},
        {Qt::Key_Up, false, true, shell::StepLabelDay, 1},     {Qt::Key_Down, false, true, shell::StepLabelDay, -1},
        {Qt::Key_Left, false, true, shell::StepLabelDay, 0},   // only the date change
        {Qt::Key_A, false, false, 0, 0},                       {Qt::Key_Home, true, false, 0, 0},
    };
    for (const auto& c : steps) {
        const DailyArcKeyStep s = DailyArcDateKeyUp(c.key, c.shift);
        EXPECT_EQ(s.changes, c.changes) << c.key << " shift " << c.shift;
        EXPECT_EQ(s.count, c.count) << c.key << " shift " << c.shift;
        if (s.count != 0) EXPECT_EQ(s.unit, c.unit) << c.key << " shift " << c.shift;
    }
}

TEST(DailyArcSorts, ArcListAlwaysRisingDateListToggling) {
    // Arc list: "Formula" by the key, "Arc" by the seven-digit arc, "Date" by the third factor.
    for (auto [clicked, key] : {std::pair{3, 2}, {4, 6}, {5, 12}, {2, 2}, {7, 7}})
        EXPECT_EQ(ArcListSortColumn(clicked), key) << clicked;

    // Date list, after a computation (column 4 last, rising): a click per step.
    struct Step {
        int clicked;
        int key;
        bool descending;
    } steps[] = {
        {4, 6, true},    // the same column as the dating's, rising: falling
        {4, 6, false},   // again: rising
        {5, 6, false},   // "Date" sorts by the arc too, but it is another column: rising
        {5, 6, true},
        {3, 2, false},   // "Formula" by the key
        {3, 2, true},
        {3, 2, false},
        {12, 12, false},
    };
    DateListSort sort;
    for (const Step& s : steps) {
        EXPECT_EQ(ClickDateListColumn(sort, s.clicked), s.key) << s.clicked;
        EXPECT_EQ(sort.descending, s.descending) << s.clicked;
        EXPECT_EQ(sort.lastColumn, s.clicked);
    }
}

TEST(DailyArcHandBack, DatedRowsOnlyWithTheirFactors) {
    ArcHit two;
    two.code = 1;
    two.a = 3;
    two.b = 4;
    two.shown = 108725;   // 30:12:05
    ArcHit pairs;
    pairs.code = 18;
    pairs.a = 6;
    pairs.b = 9;
    pairs.c = 1;   // P1
    pairs.p = 2;   // P2

    // 5 March 2025 is day serial 45721.
    const ArcRowDate dated = ArcRowDateOf(45721);
    ASSERT_TRUE(dated.Found);

    const auto pick = DailyArcPickOf(ArcDateRowOf(two, dated));
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->date, QDate(2025, 3, 5));
    EXPECT_EQ(pick->A, 3);
    EXPECT_EQ(pick->B, 4);
    const std::array<int, 5> twoFactors{3, 4, -1, 1, -1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pick->ArcRowFactors[size_t(i)], twoFactors[size_t(i)]) << i;

    const auto pairPick = DailyArcPickOf(ArcDateRowOf(pairs, dated));
    ASSERT_TRUE(pairPick.has_value());
    const std::array<int, 5> pairFactors{6, 9, 1, 18, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pairPick->ArcRowFactors[size_t(i)], pairFactors[size_t(i)]) << i;

    // A row whose arc gives no date hands nothing back.
    EXPECT_FALSE(DailyArcPickOf(ArcDateRowOf(two, ArcRowDate{})).has_value());

    const shell::ArcRowPick arc = DailyArcRowPickOf(two);
    EXPECT_EQ(arc.ArcRowArc, QStringLiteral("30:12:05"));
    EXPECT_EQ(arc.ArcRowKind, 7);
}
