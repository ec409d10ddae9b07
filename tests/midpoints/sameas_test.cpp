// The same-as groups: the copy of the listing, the match within the orb in each
// modulus, the aspect glyphs, the retry order of a group, the special variant and
// the sorting of the group list, on hand-made rows (values chosen so each case is
// one subtraction) and on the lists of a small chart.
// Aspect glyph codes: conjunction 226, 45 degrees 231, square 229, opposition 227,
// 22.5 degrees the letter "x".
#include "midpoints/formulalists.h"
#include "midpoints/sameas.h"

#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

QString G(int code) { return QString(platform::GlyphChar(code)); }
constexpr int8_t N = kFactorNone;

// A two-factor row of type 0 (A/B) on a ring: keys "1AABB0-0" radix, "-1" directed,
// "-3" transit and no suffix for the second directed ring.
FormulaRow Pair(int a, int b, int ring, Angle value) {
    FormulaRow r;
    r.type = 0;
    r.shape = a == b ? RowShape::Single : RowShape::Pair;
    r.f = {int8_t(a), int8_t(b), N};
    r.ring = int8_t(ring);
    r.value = value;
    SetValueColumns(r, ModuliOfItem(2, ColumnModuli{}));
    return r;
}

FormulaRow Special(int a, int b, int c, int number, Angle value, int ring = 0) {
    FormulaRow r;
    r.ring = int8_t(ring);
    r.type = 30;
    r.shape = RowShape::Special;
    r.f = {int8_t(a), int8_t(b), int8_t(c)};
    r.number = number;
    r.value = value;
    r.cols = {value, value, 0};
    return r;
}

SameAsSource Source(const std::vector<FormulaRow>& rows) {
    SameAsSource s;
    s.rows = rows;
    return s;
}

std::vector<SameAsRow> Groups(const std::vector<FormulaRow>& rows, int option, const char* orb) {
    return RunSameAsAnalysis(Source(rows), SameAsModulus(option), SameAsOrbSeconds(QString::fromLatin1(orb))).groups;
}

// "ring:glyph" per row, the glyph as its character code ("-" for none).
std::string Shape(const std::vector<SameAsRow>& rows) {
    std::string out;
    for (const SameAsRow& r : rows) {
        const QString g = SameAsSubItemText(r, 1);
        out += std::to_string(r.source.ring) + ':' +
               (g.isEmpty() ? std::string("-") : std::to_string(g[0].unicode() >= 0xF000 ? g[0].unicode() - 0xF000 : g[0].unicode())) +
               ' ';
    }
    return out;
}

}  // namespace

TEST(SameAsMatch, OrbEdgesPerModulus) {
    struct Case {
        int option;
        const char* orb;
        Angle r, q;
        bool match;
    } cases[] = {
        {2, "60", 100000, 103631, true},          // 90 degrees, orb 60: 3631 apart
        {2, "60", 100000, 103632, false},
        {2, "60", 100000 + 324000, 103631, true},  // apart only by the modulus
        {2, "60", 103631, 100000, true},
        {0, "0", 500000, 500031, true},           // orb 0 is +-31 seconds
        {0, "0", 500000, 499969, true},
        {0, "0", 500000, 500032, false},
        {0, "1", 30, 1296000 - 10, true},         // through 0: 40 seconds apart
        {0, "1", 1296000 - 10, 30, true},
        {0, "1", 30, 1296000 - 61, true},         // 91 apart: b + 1
        {0, "1", 30, 1296000 - 62, false},
        {4, "60", 80990, 20, true},               // 22.5 degrees wraps too
        {0, "x", 500000, 500001, true},           // not a number: +-1 second
        {0, "x", 500000, 500002, false},
        {0, "", 500000, 500001, true},
        {0, " 2 ", 500000, 500150, true},         // trimmed
        {0, "99999", 500000, 500002, false},      // beyond 16 bits reads as no number
        {4, "1000", 40000, 40000, true},          // the window covers the modulus: all match
        {4, "1000", 40000, 80000, true},
        {4, "674", 0, 40500, false},              // b + 1 = 40471
        {4, "675", 0, 40500, true},               // 2b + 3 = 81063 covers 81000
        {0, "-5", 500000, 500000, false},         // a negative orb matches nothing
    };
    for (const Case& c : cases) {
        const int b = SameAsOrbSeconds(QString::fromLatin1(c.orb));
        EXPECT_EQ(SameAsMatch(c.r, c.q, SameAsModulus(c.option), b), c.match)
            << c.option << " orb '" << c.orb << "' " << c.r << " " << c.q;
    }
    EXPECT_EQ(SameAsModulus(-1), 81000);
    EXPECT_EQ(SameAsModulus(3), 162000);
}

TEST(SameAsGroups, RadixAndTransitOfOnePictureWithinTheOrb) {
    // SU/MO radix and transit, 90-degree modulus, orb 60.
    const auto near = Groups({Pair(3, 4, 0, 100000), Pair(3, 4, 1, 100000 + 324000 + 3631)}, 2, "60");
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(SameAsSubItemText(near[0], 1), QString());
    EXPECT_EQ(SameAsSubItemText(near[1], 1), G(229));  // 327631 apart: k = 4, the square
    EXPECT_EQ(SameAsSubItemText(near[1], 14), QStringLiteral("103040-3"));
    EXPECT_EQ(SameAsSubItemText(near[1], 15), QStringLiteral("1"));
    EXPECT_EQ(SameAsSubItemText(near[1], 12), QString::number(100000 + 324000 + 3631));
    EXPECT_EQ(SameAsSubItemText(near[1], 16), QString());
    EXPECT_TRUE(Groups({Pair(3, 4, 0, 100000), Pair(3, 4, 1, 100000 + 3632)}, 2, "60").empty());
    // One ring only: nothing is a group, however close.
    EXPECT_TRUE(Groups({Pair(3, 4, 0, 100000), Pair(3, 5, 0, 100000)}, 0, "60").empty());
}

TEST(SameAsGroups, AspectGlyphOfTheFullValues) {
    // 22.5-degree modulus; with the orb 60 the first four pairs lie within it, the
    // orb 1000 covers the modulus.
    struct Case {
        Angle r, q;
        const char* orb;
        QString glyph;
    } cases[] = {
        {100000, 100000 + 243000 + 100, "60", QStringLiteral("x")},  // k = 3: 22.5 degrees
        {100000, 100000 + 162000 + 50, "60", G(231)},                 // k = 2
        {100000, 100000 + 648000, "60", G(227)},                      // k = 8
        {10, 1296000 - 10, "60", G(226)},                             // k = 16
        {100000, 100000 + 40500, "1000", G(226)},                     // k = 0.5 to even 0
        {100000, 100000 + 121500, "1000", G(231)},                    // k = 1.5 to even 2
    };
    for (const Case& c : cases) {
        const auto g = Groups({Pair(3, 4, 0, c.r), Pair(3, 4, 1, c.q)}, 4, c.orb);
        ASSERT_EQ(g.size(), 2u) << c.r << " " << c.q;
        EXPECT_EQ(SameAsSubItemText(g[1], 1), c.glyph) << c.r << " " << c.q;
    }
}

TEST(SameAsGroups, RetryOrderAndRowsListedTwice) {
    // Rings in key order radix (0), directed (2), transit (1); 22.5-degree modulus,
    // orb 30 (b 1830); values mod 81000 in the comments.
    struct Case {
        const char* what;
        Angle radix, directed, transit;
        std::string shape;
    } cases[] = {
        // R 19000, D 59000, T 19500: R-D and D-T fail, on retry R-T matches
        {"retry", 100000, 100000 + 40000, 748500, "0:- 1:227 "},
        // R 19000, D 20000: the radix row first, the directed row with its glyph
        {"first pair", 100000, 100000 + 162000 + 1000, 100000 + 40000, "0:- 2:231 "},
        // R 19000, D 21000, T 19500: the first pair failed, the second matched, so no
        // retry: the transit row once, matched with the directed row (k = 3)
        {"no retry", 100000, 993000, 748500, "2:- 1:120 "},
        // R 19000, D 59000, T 70000: nothing
        {"none", 100000, 100000 + 40000, 70000, ""},
    };
    for (const Case& c : cases) {
        const auto g = Groups({Pair(3, 4, 0, c.radix), Pair(3, 4, 2, c.directed), Pair(3, 4, 1, c.transit)}, 4, "30");
        EXPECT_EQ(Shape(g), c.shape) << c.what;
    }
    // Four rings in key order second directed (3), radix, directed, transit: 59000,
    // 18000, 21000, 19500. The second pair fails, so the transit row is matched with
    // the directed row (k = 3) and, on retry, with the radix row (k = 8): listed twice.
    const auto twice = Groups({Pair(3, 4, 3, 140000), Pair(3, 4, 0, 99000), Pair(3, 4, 2, 993000),
                               Pair(3, 4, 1, 748500)},
                              4, "30");
    EXPECT_EQ(Shape(twice), "2:- 1:120 1:227 ");
    // A new picture starts a new group: its first matching row comes without a glyph,
    // even after a group whose retry was on.
    const auto g = Groups({Pair(3, 4, 0, 100000), Pair(3, 4, 2, 140000), Pair(3, 4, 1, 748500),
                           Pair(3, 5, 0, 200000), Pair(3, 5, 1, 200000)},
                          4, "30");
    EXPECT_EQ(Shape(g), "0:- 1:227 0:- 1:226 ");
}

TEST(SameAsCopy, RowsLeftOutAndKeyOrder) {
    FormulaRow ar = Pair(0, 0, 0, 5);  // factors 0, 0, 23: never copied
    FormulaRow mirrored = Pair(3, 4, 1, 100000);
    mirrored.reflected = true;  // key "103041-3"
    const std::vector<FormulaRow> listing{Pair(3, 4, 1, 100000), ar, mirrored, Pair(3, 4, 0, 100000),
                                          Pair(3, 4, 3, 100000)};
    SameAsSource s = Source(listing);
    s.formulaType = 0;
    SameAsCopy copy = CopyListingRows(s);
    ASSERT_EQ(copy.rows.size(), 3u);
    // Key order: "103040" (ring 3), "103040-0", "103040-3".
    EXPECT_EQ(copy.rows[0].ring, 3);
    EXPECT_EQ(copy.rows[1].ring, 0);
    EXPECT_EQ(copy.rows[2].ring, 1);
    EXPECT_FALSE(copy.special);

    s.checkMirror = true;
    copy = CopyListingRows(s);
    ASSERT_EQ(copy.rows.size(), 4u);
    EXPECT_TRUE(copy.rows[3].reflected);

    s.specialListActive = true;
    copy = CopyListingRows(s);
    EXPECT_TRUE(copy.special);
    EXPECT_EQ(copy.formulaType, 1);
}

TEST(SameAsGroups, SpecialVariantComparesFactorsNotRings) {
    // Keys of special rows are their running numbers, so the listing's two rows of one
    // triple stand together only when numbered so; rings are not compared.
    SameAsSource s;
    s.specialListActive = true;
    s.formulaType = 30;
    const std::vector<FormulaRow> listing{Special(3, 4, 8, 1, 100000, 1), Special(3, 4, 8, 2, 100020, 1),
                                          Special(3, 3, 8, 3, 5000), Special(3, 3, 8, 4, 5000),
                                          Special(3, 4, 9, 5, 7000)};
    s.rows = listing;
    const auto a = RunSameAsAnalysis(s, SameAsModulus(0), SameAsOrbSeconds(QStringLiteral("60")));
    EXPECT_EQ(a.copy.formulaType, 1);
    ASSERT_EQ(a.groups.size(), 2u);  // A = B fails the pair test
    EXPECT_EQ(SameAsSubItemText(a.groups[0], 14), QStringLiteral("100001"));
    EXPECT_EQ(SameAsSubItemText(a.groups[1], 1), G(226));
    EXPECT_EQ(SameAsSubItemText(a.groups[1], 15), QStringLiteral("0"));
    // Each triple once: nothing.
    const std::vector<FormulaRow> once{Special(3, 4, 8, 1, 100000), Special(3, 4, 9, 2, 100000),
                                       Special(3, 5, 8, 3, 100000)};
    s.rows = once;
    EXPECT_TRUE(RunSameAsAnalysis(s, SameAsModulus(0), 3630).groups.empty());
    // The ordinary variant would have grouped nothing here either: equal rings.
    const std::vector<FormulaRow> equalRings{Special(3, 4, 8, 1, 100000), Special(3, 4, 8, 2, 100000)};
    s.rows = equalRings;
    EXPECT_TRUE(FindSameAsGroups(CopyListingRows(s).rows, SameAsModulus(0), 3630).empty());
    EXPECT_EQ(FindSameAsGroupsAlt(CopyListingRows(s).rows, SameAsModulus(0), 3630).size(), 2u);
}

TEST(SameAsGroups, PicturesOfASmallChartOnTwoRings) {
    // Radix AR 0, MC 50001, SU 200000, MO 526000, JU 1000000 shown (factors 0..13);
    // transit the same but JU 200000 further. Type 1 (A+B-C) over radix and transit:
    // per ring 5 single rows, 20 rows with A = B and 30 with A < B. Every picture
    // without JU has equal values on both rings: 4 singles, 12 and 12, 28 groups of two
    // with the conjunction glyph; pictures with JU move by 200000 or 400000.
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    FormulaRequest q;
    q.type = 1;
    q.transNeptune = false;
    q.ringButtons = {true, false, true};
    q.transitShown = true;
    const std::pair<int, Angle> radix[] = {{0, 1296000}, {1, 50001}, {3, 200000}, {4, 526000}, {9, 1000000}};
    for (auto [f, p] : radix) {
        chart.ChartPositions[0][size_t(f)] = p;
        chart.ChartPositions[1][size_t(f)] = p;
        q.shown[size_t(f)] = true;
    }
    chart.ChartPositions[1][9] = 1200000;
    const FormulaList listing = RefreshFormulaList(chart, q);
    ASSERT_EQ(listing.rows.size(), 110u);

    SameAsSource s = Source(listing.rows);
    s.formulaType = 1;
    const auto g = RunSameAsAnalysis(s, SameAsModulus(0), SameAsOrbSeconds(QStringLiteral("60"))).groups;
    ASSERT_EQ(g.size(), 56u);
    for (size_t i = 0; i < g.size(); i += 2) {
        EXPECT_EQ(SameAsSubItemText(g[i], 14), SameAsSubItemText(g[i + 1], 14)) << i;
        EXPECT_EQ(g[i].source.f, g[i + 1].source.f) << i;
        EXPECT_EQ(SameAsSubItemText(g[i], 1), QString()) << i;
        EXPECT_EQ(SameAsSubItemText(g[i + 1], 1), G(226)) << i;
        EXPECT_NE(g[i].source.ring, g[i + 1].source.ring) << i;
        for (int8_t f : g[i].source.f) EXPECT_NE(f, 9) << i;
    }
    // Radix only: the same copy has one ring, so no group.
    q.ringButtons = {true, false, false};
    const std::vector<FormulaRow> radixOnly = RefreshFormulaList(chart, q).rows;
    s.rows = radixOnly;
    EXPECT_TRUE(RunSameAsAnalysis(s, SameAsModulus(0), SameAsOrbSeconds(QStringLiteral("60"))).groups.empty());
}

TEST(SameAsSorting, HeaderClicks) {
    SameAsSort s;
    s = ClickSameAsColumn(s, 3);
    EXPECT_EQ(s.key, SameAsSortKey::RowKey);
    EXPECT_TRUE(s.descending);
    s = ClickSameAsColumn(s, 3);
    EXPECT_FALSE(s.descending);  // twice: the first order again
    s = ClickSameAsColumn(s, 5);
    EXPECT_EQ(s.key, SameAsSortKey::Value1);
    s = ClickSameAsColumn(s, 2);
    EXPECT_EQ(s.key, SameAsSortKey::Value1);  // the glyph column only reverses
    EXPECT_FALSE(s.descending);

    // Groups sorted by the row key keep their rows together whichever order; the
    // rows of a value column follow the value (45-degree column: M1 of item "16").
    auto g = Groups({Pair(3, 4, 0, 300000), Pair(3, 4, 1, 300000), Pair(5, 6, 0, 170000), Pair(5, 6, 1, 170100)}, 0,
                    "60");
    ASSERT_EQ(g.size(), 4u);
    SortSameAsRows(g, {SameAsSortKey::RowKey, true});
    EXPECT_EQ(SameAsSubItemText(g[0], 14), QStringLiteral("105060-3"));
    EXPECT_EQ(SameAsSubItemText(g[3], 14), QStringLiteral("103040-0"));
    // Grouping in a descending list gives the same order at once; the group's own
    // rows (equal keys of a three-factor list) keep their order.
    const std::vector<FormulaRow> listing{Pair(3, 4, 0, 300000), Pair(3, 4, 1, 300000), Pair(5, 6, 0, 170000),
                                          Pair(5, 6, 1, 170100)};
    const auto down = RunSameAsAnalysis(Source(listing), SameAsModulus(0), 3630, true).groups;
    ASSERT_EQ(down.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(SameAsSubItemText(down[i], 14), SameAsSubItemText(g[i], 14)) << i;
    SortSameAsRows(g, {SameAsSortKey::Value1, false});
    // 300000 mod 162000 = 138000; 170000 and 170100 mod 162000 = 8000 and 8100.
    EXPECT_EQ(g[0].source.value, 170000);
    EXPECT_EQ(g[1].source.value, 170100);
    EXPECT_EQ(g[2].source.f[0], 3);
}

TEST(SameAsOrbBox, Enter) {
    struct Case {
        const char* text;
        SameAsEnterAction action;
    } cases[] = {
        {"240", SameAsEnterAction::Regroup}, {"241", SameAsEnterAction::Refuse}, {"0", SameAsEnterAction::Regroup},
        {"", SameAsEnterAction::Nothing},    {"abc", SameAsEnterAction::Nothing}, {"70000", SameAsEnterAction::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(SameAsOrbEnter(QString::fromLatin1(c.text)), c.action) << c.text;
    EXPECT_EQ(SameAsOrbLimitMessage(), QStringLiteral(u"ค่าระยะวังกะ สูงเกิน 240 ลิปดา ไม่สามารถประมวลผลได้"));
}
