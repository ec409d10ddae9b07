// The relation and hit rows of the solar-arc searches: their texts by position, the
// colours, the typed keys against the texts they stand for, the header clicks, the
// modulus choice, ArcTurns and the relation row's hand-back.
#include "arcsearch/arcrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace arcsearch;

namespace {

RelationRow Row(int a, int b, int k, Angle arc, int cls = 0) {
    RelationRow r;
    r.a = int8_t(a);
    r.b = int8_t(b);
    r.k = int8_t(k);
    r.arc = arc;
    r.cls = int8_t(cls);
    return r;
}

HitRow Hit(const RelationRow& r, const QDate& date) {
    HitRow h;
    h.relation = r;
    if (date.isValid()) h.day = date.toJulianDay();
    return h;
}

}  // namespace

TEST(ArcRows, ModulusChoiceAndArcTurns) {
    struct {
        std::array<bool, 3> buttons;
        Angle modulus;
        int multiples;
    } moduli[] = {
        {{true, false, false}, 324000, 0},
        {{true, true, true}, 324000, 0},  // the first set button wins
        {{false, true, true}, 162000, 1},
        {{false, false, true}, 81000, 3},
        {{false, false, false}, 81000, 3},  // none set: "22:30"
    };
    for (const auto& c : moduli) {
        const ArcModulus m = ArcModulusOf(c.buttons);
        EXPECT_EQ(m.modulus, c.modulus) << c.buttons[0] << c.buttons[1] << c.buttons[2];
        EXPECT_EQ(m.multiples, c.multiples) << c.buttons[0] << c.buttons[1] << c.buttons[2];
    }
    struct {
        int start, birth, turns;
    } turns[] = {
        {2020, 1930, 1},  // December 1930 to January 2020: only the years count
        {2019, 1930, 0},
        {2110, 1930, 2},
        {1990, 1990, 0},
        {1950, 1990, 0},  // a start before the birth year: truncated toward zero
        {1850, 1990, -1},
    };
    for (const auto& c : turns) EXPECT_EQ(ArcTurns(c.start, c.birth), c.turns) << c.start << " " << c.birth;
}

TEST(ArcRows, HarmonicClassOfTwoPoints) {
    struct {
        Angle a, b;
        int cls;
    } cases[] = {
        {0, 0, 0},
        {36000, 36000 + 162000, 1},      // 45 degrees
        {36000, 36000 + 324000, 2},      // 90
        {1000000, 1000000 - 486000, 3},  // 135, either side
        {0, 648000, 4},                  // 180
        {10, 1295990, 8},                // 359:59:40 apart: the conjunction across 0
        {0, 81000, 9},                   // 22.5: the 22.5-degree family
        {0, 243000, 9},                  // 67.5
        {0, 81000 - 7200 - 40500, 0},    // below half a step after the 2-degree bias
        {0, 81000 - 7200 - 40499, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(HarmonicClass(c.a, c.b), c.cls) << c.a << " " << c.b;
}

TEST(ArcRows, RelationSubItemsByPosition) {
    // MO natal (4) to UR directed (11), second multiple, 80:25:21, class 2.
    const RelationRow r = Row(4, 11, 2, 80 * 3600 + 25 * 60 + 21, 2);
    const char* expected[16] = {"", "04112", nullptr, "80:25", "", "0289521", "80:25:21", "289521",
                                "", "4", "11", "11", "", "", "", "2"};
    for (int p = 0; p < 16; ++p) {
        if (!expected[p]) continue;
        EXPECT_EQ(RelationSubItemText(r, p), QString::fromLatin1(expected[p])) << "position " << p;
    }
    EXPECT_EQ(RelationSubItemText(r, 16), QString());
    EXPECT_EQ(RelationSubItemText(r, -1), QString());
    // Single-digit factors are two digits in the key and at position 11.
    const RelationRow low = Row(0, 3, 0, 59);
    EXPECT_EQ(RelationSubItemText(low, 1), QStringLiteral("00030"));
    EXPECT_EQ(RelationSubItemText(low, 3), QStringLiteral("0:00"));
    EXPECT_EQ(RelationSubItemText(low, 5), QStringLiteral("0000059"));
    EXPECT_EQ(RelationSubItemText(low, 6), QStringLiteral("0:00:59"));
    EXPECT_EQ(RelationSubItemText(low, 11), QStringLiteral("03"));
}

TEST(ArcRows, TypedKeysOrderRowsAsTheirTexts) {
    // The keys of positions 1 and 11 order as the fixed-width texts; position 5 by arc.
    std::vector<RelationRow> rows = {Row(12, 3, 1, 5000),  Row(3, 12, 0, 4000), Row(3, 4, 3, 900000),
                                     Row(0, 21, 2, 7),     Row(21, 0, 0, 300000), Row(3, 4, 0, 12),
                                     Row(10, 10, 1, 81000), Row(9, 11, 3, 243001)};
    const RelationLayout& layout = kArBvRelationLayout;
    for (int position : {1, 5, 11}) {
        std::vector<RelationRow> byKey = rows, byText = rows;
        engine::SortRows(byKey, RelationSortKindOf(layout, position),
                         [&](const RelationRow& r) { return RelationSortKeyOf(r, position); });
        std::stable_sort(byText.begin(), byText.end(), [&](const RelationRow& l, const RelationRow& r) {
            return RelationSubItemText(l, position) < RelationSubItemText(r, position);
        });
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(RelationSubItemText(byKey[i], 1), RelationSubItemText(byText[i], 1))
                << "position " << position << " row " << i;
    }
    // An arc of 10,000,000 and more (ArcTurns 30) still sorts after the smaller ones,
    // where its eight-digit text would come first.
    EXPECT_LT(RelationSortKeyOf(Row(1, 2, 0, 9999999), 5).number, RelationSortKeyOf(Row(1, 2, 0, 10000000), 5).number);
    EXPECT_EQ(RelationSubItemText(Row(1, 2, 0, 10000000), 5), QStringLiteral("10000000"));
}

TEST(ArcRows, RelationHeaderClicksSortAscendingByTheirKey) {
    const RelationLayout& layout = kArBvRelationLayout;
    struct {
        int column;
        int position;
    } cases[] = {{3, 1}, {4, 5}, {5, 11}, {2, 11}, {1, 11}, {16, 11}};
    RelationSort sort{5, false};
    sort = ClickRelationColumn(layout, sort, 5);
    for (const auto& c : cases) {
        sort = ClickRelationColumn(layout, sort, c.column);
        EXPECT_EQ(sort.position, c.position) << "column " << c.column;
        EXPECT_FALSE(sort.descending) << "column " << c.column;
    }
    sort = ClickRelationColumn(layout, sort, 3);
    sort = ClickRelationColumn(layout, sort, 3);  // a second click keeps ascending
    EXPECT_EQ(sort.position, 1);
    EXPECT_FALSE(sort.descending);
}

TEST(ArcRows, RelationRowHandsBackKindTwoFactorsAndArcToTheMinute) {
    const RelationHandBack h = RelationHandBackOf(Row(3, 12, 1, 45 * 3600 + 7 * 60 + 59));
    EXPECT_EQ(h.kind, 2);
    EXPECT_EQ(h.arc, QStringLiteral("45:07"));
    EXPECT_EQ(h.entries[0], 3);
    EXPECT_EQ(h.entries[1], 12);
    for (size_t i = 2; i < h.entries.size(); ++i) EXPECT_FALSE(h.entries[i].has_value()) << i;
}

TEST(HitRows, SubItemsOfADatedAndADatelessHit) {
    const RelationRow r = Row(3, 4, 1, 45 * 3600 + 30 * 60 + 5, 1);
    const HitRow dated = Hit(r, QDate(2025, 3, 5));
    const QString jd = QString::number(QDate(2025, 3, 5).toJulianDay());
    const QString expected[17] = {"",   "03041", RelationSubItemText(r, 2), "45:30", "05/03/2568", "0163805",
                                  "45:30:05", "163805", jd, "5", "3", "2025", "3", "4", "", "", "1"};
    for (int p = 0; p < 17; ++p) EXPECT_EQ(HitSubItemText(dated, p), expected[p]) << "position " << p;

    // Without a date: the relation's positions and the early copy (16) only.
    const HitRow dateless = Hit(r, QDate());
    for (int p = 0; p < 17; ++p) {
        const bool kept = p == 1 || p == 2 || p == 3 || p == 5 || p == 6 || p == 7 || p == 16;
        EXPECT_EQ(HitSubItemText(dateless, p), kept ? expected[p] : QString()) << "position " << p;
    }
    // Days and months below 10 keep two digits in the date, the Buddhist-era year in full.
    EXPECT_EQ(HitDateText(Hit(r, QDate(1601, 1, 1))), QStringLiteral("01/01/2144"));
    EXPECT_EQ(HitDateText(Hit(r, QDate(1939, 2, 10))), QStringLiteral("10/02/2482"));
}

TEST(HitRows, ColourOfRelationArcAndDate) {
    struct {
        int a, b;
        int32_t colour;
    } cases[] = {{5, 0, kColourRed}, {6, 5, kColourBlue}, {3, 21, kColourBlue}, {6, 6, kColourDefault}};
    for (const auto& c : cases) {
        const HitRow h = Hit(Row(c.a, c.b, 0, 5000), QDate(2000, 1, 1));
        for (int p : {2, 3, 4}) EXPECT_EQ(HitColour(h, p), c.colour) << c.a << "/" << c.b << " position " << p;
        EXPECT_EQ(HitColour(h, 6), kColourDefault);
    }
}

TEST(HitRows, HeaderClicksAfterASearch) {
    // Right after a search the list is ascending by arc and the remembered column is 4.
    struct {
        int column;
        int position;
        bool descending;
    } steps[] = {
        {4, 5, true},   // "Arc" reverses the order
        {4, 5, false},  // and back
        {5, 5, false},  // "Date": ascending by the same arc key
        {3, 1, false},  // "Formula": ascending by the relation key
        {3, 1, true},   // a second "Formula" descending
        {7, 1, false},  // another column keeps the key, ascending
    };
    HitSort sort = HitSortAfterSearch();
    EXPECT_EQ(sort.column, 4);
    for (const auto& s : steps) {
        sort = ClickHitColumn(sort, s.column);
        EXPECT_EQ(sort.column, s.column);
        EXPECT_EQ(sort.position, s.position) << "column " << s.column;
        EXPECT_EQ(sort.descending, s.descending) << "column " << s.column;
    }
    // The typed keys order hits as their texts.
    std::vector<HitRow> hits = {Hit(Row(10, 3, 0, 700), QDate(2001, 1, 1)), Hit(Row(3, 10, 2, 20), QDate(2000, 1, 1)),
                                Hit(Row(3, 9, 1, 99999), QDate(2003, 1, 1))};
    engine::SortRows(hits, engine::SortKind::Number, [](const HitRow& h) { return HitSortKeyOf(h, 1); });
    EXPECT_EQ(HitSubItemText(hits[0], 1), QStringLiteral("03091"));
    EXPECT_EQ(HitSubItemText(hits[1], 1), QStringLiteral("03102"));
    EXPECT_EQ(HitSubItemText(hits[2], 1), QStringLiteral("10030"));
}
