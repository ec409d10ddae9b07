// The point filter of the formula listing over hand-made rows (values in
// arc-seconds), and the orb box that feeds it (whole arc-minutes).
// Harmonic "16": M0 = 360 (1296000"), M1 = 45 (162000"), M2 = 22:30 (81000");
// harmonic "96": M2 = 3:45 (13500"). Half-width c = orb x 60 + 15; a row passes
// within c + 1 of the point.
#include "midpoints/pointfilter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace midpoints;

namespace {

constexpr int8_t N = kFactorNone;

ColumnModuli Harmonic16() { return ModuliOfItem(2, ColumnModuli{}); }
ColumnModuli Harmonic96() { return ModuliOfItem(5, ColumnModuli{}); }

FormulaRow Row(Angle value, const ColumnModuli& moduli, int type = 0, std::array<int8_t, 3> f = {8, 9, N}) {
    FormulaRow r;
    r.type = int8_t(type);
    r.shape = f[2] == N ? RowShape::Pair : RowShape::Triple;
    r.f = f;
    r.value = value;
    FinishRow(r, moduli);
    return r;
}

std::vector<FormulaRow> Rows(std::initializer_list<Angle> values, const ColumnModuli& moduli, int type = 0) {
    std::vector<FormulaRow> rows;
    for (Angle v : values) rows.push_back(Row(v, moduli, type));
    return rows;
}

std::vector<Angle> Values(const std::vector<FormulaRow>& rows) {
    std::vector<Angle> v;
    for (const FormulaRow& r : rows) v.push_back(r.value);
    return v;
}

std::vector<Angle> Sorted(std::vector<Angle> v) {
    std::sort(v.begin(), v.end());
    return v;
}

PointFilterRequest Request(Angle point, const QString& orb, const ColumnModuli& moduli, int type = 0,
                           bool checkMod = false) {
    return PointFilterRequest{point, orb, checkMod, type, moduli};
}

}  // namespace

TEST(PointFilter, WrapsAtTheEndOfTheCircle) {
    // 359:59 in the 360-degree column, orb 30: the window runs from 359:29 - 16" over 0 to 0:29 + 16".
    const ColumnModuli m = Harmonic16();
    const Angle p = 1295940;
    const auto shown = Rows({2400, 600, 1295940, 1294124, 1294123, 1756, 1757, 0}, m);
    const auto out = FilterFormulasByPoint(shown, Request(p, "30", m, 0, true));
    // passes: 0:10, the point, its low edge, the high edge 1756 past 0 and 0 itself;
    // sorted by the last column (mod 81000): 0, 600, 1756, 79124, 80940
    EXPECT_EQ(Values(out.rows), (std::vector<Angle>{0, 600, 1756, 1294124, 1295940}));
    EXPECT_EQ(out.countText, u"5");
    // a window ending exactly at 360 does not wrap: 0 is left out although 16" beyond the orb
    const auto edge = FilterFormulasByPoint(Rows({0, 1295999}, m), Request(1296000 - 1816, "30", m, 0, true));
    EXPECT_EQ(Values(edge.rows), (std::vector<Angle>{1295999}));
}

TEST(PointFilter, HalfWidthFromTheOrbBox) {
    // point 40000 in the 22:30 column: rows at c + 1 either side pass, at c + 2 not.
    struct Case {
        const char* orb;
        Angle reach;  // c + 1
    };
    const Case cases[] = {
        {"30", 1816},     // 16" beyond 30' passes, 17" not
        {" 30 ", 1816},   // blanks trimmed
        {"0", 16},
        {"", 1},          // empty box: c = 0
        {"3.5", 1},       // not whole minutes
        {"541", 32476},   // refused by Enter, but filters when left in the box
        {"546", 32776},   // 546 x 60 = 32760 still fits 16 bits
        {"547", 1},       // 32820 does not: c = 0
        {"99999999999", 1},
    };
    const ColumnModuli m = Harmonic16();
    const Angle p = 40000;
    for (const Case& c : cases) {
        const auto shown = Rows({p - c.reach - 1, p - c.reach, p, p + c.reach, p + c.reach + 1}, m);
        const auto out = FilterFormulasByPoint(shown, Request(p, c.orb, m));
        EXPECT_EQ(Values(out.rows), (std::vector<Angle>{p - c.reach, p, p + c.reach})) << c.orb;
    }
}

TEST(PointFilter, AWindowWiderThanTheModulusPassesEveryRow) {
    const ColumnModuli m = Harmonic96();
    const auto shown = Rows({0, 1000, 6750, 7750, 13499}, m);
    // orb 540 in the 3:45 column: c + 1 = 32416 > 13500
    EXPECT_EQ(FilterFormulasByPoint(shown, Request(1000, "540", m)).rows.size(), 5u);
    // orb 112 from 0: c + 1 = 6736 reaches both ways but leaves a gap 6736 < v < 6764
    const auto gap = Rows({6736, 6737, 6750, 6763, 6764}, m);
    EXPECT_EQ(Values(FilterFormulasByPoint(gap, Request(0, "112", m)).rows), (std::vector<Angle>{6736, 6764}));
}

TEST(PointFilter, TheTypeAndCheckModChooseTheColumn) {
    // 100000 and its images one 22:30 and one 45-degree modulus further on
    const ColumnModuli m = Harmonic16();
    const Angle p = 100000;
    struct Case {
        int type;
        bool checkMod;
        std::vector<Angle> pass;
    };
    const std::vector<Angle> all{p, p + 81000, p + 162000};
    const Case cases[] = {
        {0, false, all},  {9, false, all},  {13, false, all},           {20, false, all},
        {30, false, all}, {31, false, all}, {15, false, {p, p + 162000}}, {17, false, {p, p + 162000}},
        {0, true, {p}},   {15, true, {p}},  {17, true, {p}},
    };
    for (const Case& c : cases) {
        const auto shown = Rows({p + 162000, p + 81000, p, p + 40500}, m, c.type);
        const auto out = FilterFormulasByPoint(shown, Request(p, "0", m, c.type, c.checkMod));
        EXPECT_EQ(Sorted(Values(out.rows)), c.pass) << c.type << " " << c.checkMod;
    }
}

TEST(PointFilter, AModulusWithoutValueListsNothing) {
    const ColumnModuli typed = ParseTypedModulus("-5", Harmonic16()).moduli;
    ASSERT_FALSE(typed.m2Valid);
    const auto shown = Rows({0, 100, 81000}, typed);
    const auto none = FilterFormulasByPoint(shown, Request(0, "30", typed));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.countText, u"0");
    // the first column (360) and, for type 15, the middle (22:30) still have theirs
    EXPECT_EQ(FilterFormulasByPoint(shown, Request(0, "30", typed, 0, true)).rows.size(), 2u);
    EXPECT_EQ(FilterFormulasByPoint(shown, Request(0, "30", typed, 15)).rows.size(), 3u);
}

TEST(PointFilter, CopiesRowsRecolouredUntickedAndWithoutTheLastThreeSubItems) {
    const ColumnModuli m = Harmonic16();
    // Sun minus transit: created by the transit factor 7 alone (default), filtered by A = 3 and B = 7 (blue)
    FormulaRow sun = Row(5000, m, 20, {3, 7, N});
    sun.ring = 2;
    sun.checked = true;
    sun.meaning = "old";
    ASSERT_EQ(sun.colour, kColourDefault);
    // a picture with two personal points: blue, as created
    const FormulaRow picture = Row(5010, m, 1, {1, 2, 9});
    const auto out = FilterFormulasByPoint({sun, picture}, Request(5000, "1", m));
    ASSERT_EQ(out.rows.size(), 2u);
    EXPECT_EQ(out.rows[0].colour, kColourBlue);
    EXPECT_EQ(out.rows[1].colour, kColourBlue);
    EXPECT_FALSE(out.rows[0].checked);
    EXPECT_TRUE(out.rows[0].meaning.isEmpty());
    for (int sub = 1; sub <= 13; ++sub) EXPECT_EQ(FilterSubItemText(out.rows[0], sub), SubItemText(sun, sub)) << sub;
    for (int sub = 14; sub <= 16; ++sub) EXPECT_EQ(FilterSubItemText(out.rows[0], sub), u"") << sub;
    EXPECT_EQ(SubItemText(sun, 14), u"2");
}

TEST(PointFilter, PointIsTheHandedOverOneOrTheDirectionArc) {
    const auto pushed = FilterPointOf(Angle(5000), false, 7200);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->seconds, 5000);
    EXPECT_FALSE(pushed->fromArc);
    const auto arc = FilterPointOf(std::nullopt, true, 7200);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->seconds, 7200);
    EXPECT_TRUE(arc->fromArc);
    EXPECT_FALSE(FilterPointOf(std::nullopt, false, 7200));
}

TEST(OrbBox, KeysAndEnter) {
    for (QChar k : QString("0123456789\b")) EXPECT_EQ(OrbKey(k), k) << int(k.unicode());
    for (QChar k : QString("-+. :a\r")) EXPECT_FALSE(OrbKey(k)) << int(k.unicode());

    struct Case {
        const char* text;
        OrbEnterAction action;
    };
    const Case cases[] = {
        {"30", OrbEnterAction::Filter},     {"0", OrbEnterAction::Filter},
        {"540", OrbEnterAction::Filter},    {"0540", OrbEnterAction::Filter},
        {"541", OrbEnterAction::Refuse},    {"546", OrbEnterAction::Refuse},
        {"99999999999", OrbEnterAction::Refuse},
        {"", OrbEnterAction::Nothing},      {"  ", OrbEnterAction::Nothing},
        {"1x", OrbEnterAction::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(OrbEnter(c.text), c.action) << c.text;
    EXPECT_EQ(OrbLimitMessage(), u"ค่าระยะวังกะ สูงเกิน 540 ลิปดา ไม่สามารถประมวลผลได้");
}

TEST(OrbBox, DoubleClickCycles) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "5"},  {"5", "10"}, {"10", "15"}, {"15", "30"}, {"30", "60"},
        {"60", "0"}, {"0", "1"},  {"7", "1"},   {"", "1"},    {"99999999999", "1"},
        {"05", "10"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(OrbDoubleClick(from), to) << from;
}

TEST(OrbBox, OrbLabelSteps) {
    struct Case {
        const char* from;
        bool left;
        const char* to;
    };
    const Case cases[] = {
        {"30", true, "29"},  {"30", false, "31"},  {"1", true, "0"},    {"0", true, "0"},
        {"59", false, "60"}, {"60", false, "60"},  {"600", false, "60"}, {"600", true, "599"},
        {"", true, "0"},     {"", false, "1"},     {"x", false, "1"},
        {"100000000000000000000", true, "99999999999999999999"},
        {"100000000000000000000", false, "60"},
    };
    for (const Case& c : cases) EXPECT_EQ(OrbLabelClick(c.from, c.left), c.to) << c.from << " " << c.left;
}
