// Rows of the formula listing: the type records, the sub-item texts, keys and
// colours of hand-made rows, and sorting in the order the key texts compare.
// Glyph codes: factor 0 is 178, factor f >= 1 is 190 + f; ring marks radix 213,
// transit 215, directed 214; char 149 marks an aspect, 217 the symbol font's "2".
#include "midpoints/formularow.h"

#include "engine/aspects.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace midpoints;

namespace {

QString G(int code) { return QString(platform::GlyphChar(code)); }
QString F(int factor) { return G(factor == 0 ? 178 : 190 + factor); }
const QString R = G(213), T = G(215), V = G(214);

// The colour comes last because RowColour is given the row itself and needs its type, shape,
// factors and ring in place. Changing a flag or factor afterwards leaves the colour as it was.
FormulaRow Row(int type, RowShape shape, std::array<int8_t, 3> f, int ring = 0) {
    FormulaRow r;
    r.type = int8_t(type);
    r.shape = shape;
    r.f = f;
    r.ring = int8_t(ring);
    r.colour = RowColour(r);
    return r;
}

constexpr int8_t N = kFactorNone;

}  // namespace

// The expectations tie the fields of a record together: a type without an export button also has
// no name (14, 18, 20), and a three-factor type has no code line unless it is 30. The filter works
// on the third modulus column, except for types 15 and 17, which use the second; with the flag set
// it is the first column for each type.
TEST(FormulaTypes, EveryListedTypeHasARecordWithItsControls) {
    const std::vector<int> types{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 30, 31};
    for (int t : types) {
        const FormulaTypeProfile* p = ProfileOf(t);
        ASSERT_NE(p, nullptr) << t;
        EXPECT_EQ(p->type, t);
        EXPECT_EQ(p->threeFactor, t == 30 || t == 31 || t % 2 == 1) << t;
        EXPECT_EQ(p->exportButton, t != 14 && t != 18 && t != 20) << t;
        EXPECT_EQ(p->name == nullptr, t == 14 || t == 18 || t == 20) << t;
        EXPECT_EQ(p->codeLine == nullptr, p->threeFactor && t != 30) << t;
        EXPECT_EQ(p->listsRing3, t == 0 || t == 2 || t == 4) << t;
        EXPECT_EQ(FilterModulusColumn(t, false), t == 15 || t == 17 ? 1 : 2) << t;
        EXPECT_EQ(FilterModulusColumn(t, true), 0) << t;
    }
    // Numbers in the gaps and beyond both ends give null, so a caller must test the pointer before
    // using the record.
    for (int t : {-1, 19, 21, 29, 32}) EXPECT_EQ(ProfileOf(t), nullptr) << t;
    EXPECT_EQ(QString::fromUtf16(ProfileOf(10)->caption), u"A");
    EXPECT_EQ(QString::fromUtf16(ProfileOf(10)->toolTip), u"3A-B");
    EXPECT_EQ(QString::fromUtf16(ProfileOf(18)->caption), u"");
    EXPECT_EQ(QString::fromUtf16(ProfileOf(20)->caption), u"SUvr-T");
    EXPECT_EQ(QString::fromUtf16(ProfileOf(12)->name), u"[A-B]/2");
    EXPECT_EQ(QString::fromUtf16(ProfileOf(30)->codeLine), u"A+B-C");
}

// A key is one shape digit, two digits for A, two for B, a reflected digit and the ring suffix:
// 102091-0 is a pair of 2 and 9, reflected, radix. A single row has shape digit 0 and writes its
// factor in the second place, leaving 00 in the first, so factor 5 reflected gives 000051-0. An
// Alone row keeps the pair's key but has an empty column 1. Otherwise column 1 is 0 for an aspect
// or 1 without, then A: 003 against 103.
TEST(FormulaRowTexts, TwoFactorRowsByShapeTypeAndRing) {
    struct Case {
        FormulaRow row;
        QString text, key, col1;
        int32_t colour;
    };
    // Both helpers change a copy after Row has set its colour, so the colours expected below are
    // those of the row without the flag.
    auto reflected = [](FormulaRow r) { r.reflected = true; return r; };
    auto inAspect = [](FormulaRow r) { r.aspect = true; return r; };
    const Case cases[] = {
        // pairs and single factors: suffix -0 radix, -3 transit, -1 directed, none second directed
        {Row(0, RowShape::Pair, {3, 4, N}), F(3) + R + "/" + F(4) + R, "103040-0", "103", kColourRed},
        {inAspect(Row(0, RowShape::Pair, {3, 9, N})), F(3) + R + "/" + F(9) + R + " " + G(149), "103090-0", "003",
         kColourBlue},
        {Row(0, RowShape::Pair, {0, 1, N}, 2), F(0) + V + "/" + F(1) + V + G(216), "100010-1", "100", kColourRed},
        {Row(2, RowShape::Pair, {7, 12, N}, 3), F(7) + V + "+" + F(12) + V + G(217), "107120", "107", kColourDefault},
        {Row(2, RowShape::Pair, {2, 6, N}, 1), F(2) + T + "+" + F(6) + T, "102060-3", "102", kColourBlue},
        {Row(0, RowShape::Single, {12, 12, N}), F(12) + R, "000120-0", "112", kColourDefault},
        {Row(10, RowShape::Single, {0, 1, N}, 1), F(0) + T, "000000-3", "100", kColourRed},
        {reflected(Row(0, RowShape::Single, {5, 5, N})), "-" + F(5) + R, "000051-0", "105", kColourRed},
        {reflected(Row(0, RowShape::Pair, {2, 9, N})), "(" + F(2) + R + "/" + F(9) + R + ")", "102091-0", "102",
         kColourBlue},
        // differences: suffix -2 transit
        {Row(4, RowShape::Pair, {7, 0, N}, 2), F(7) + V + "-" + F(0) + V, "107000-1", "107", kColourBlue},
        {Row(4, RowShape::Alone, {7, 0, N}), F(7) + R, "107000-0", "", kColourBlue},
        {inAspect(Row(4, RowShape::Pair, {1, 2, N}, 1)), F(1) + T + "-" + F(2) + T + " " + G(149), "101020-2", "001",
         kColourRed},
        {Row(6, RowShape::Pair, {9, 3, N}), "3" + F(9) + R + "-" + F(3) + R, "109030-0", "109", kColourBlue},
        {Row(8, RowShape::Pair, {9, 10, N}, 3), "2" + F(9) + "r-" + F(10) + "r", "109100", "109", kColourDefault},
        {Row(12, RowShape::Pair, {4, 5, N}), "(" + F(4) + R + "-" + F(5) + R + ")/2", "104050-0", "104", kColourRed},
        {Row(14, RowShape::Pair, {6, 8, N}, 2), F(6) + R + "-" + F(8) + T, "106080-1", "106", kColourDefault},
        {Row(16, RowShape::Pair, {11, 3, N}), "2" + F(11) + R + "-2" + F(3) + R, "111030-0", "111", kColourBlue},
        {Row(18, RowShape::Pair, {13, 21, N}, 1), F(13) + V + "-" + F(21) + T, "113210-2", "113", kColourDefault},
        // Sun minus transit: the Sun's ring in sub-item 14, coloured by the transit factor alone
        {Row(20, RowShape::Pair, {3, 1, N}, 2), F(3) + V + "-" + F(1) + T, "103010-1", "103", kColourRed},
        {Row(20, RowShape::Pair, {3, 7, N}, 0), F(3) + R + "-" + F(7) + T, "103070-0", "103", kColourDefault},
    };
    for (const Case& c : cases) {
        const std::string what = c.key.toStdString();
        EXPECT_EQ(FormulaText(c.row), c.text) << what;
        EXPECT_EQ(SubItemText(c.row, 2), c.text) << what;
        EXPECT_EQ(RowKeyText(c.row), c.key) << what;
        EXPECT_EQ(SubItemText(c.row, 13), c.col1) << what;
        EXPECT_EQ(c.row.colour, c.colour) << what;
        // The third slot of these rows holds kFactorNone, and its column shows 23 instead of
        // staying empty.
        EXPECT_EQ(SubItemText(c.row, 11), u"23") << what;
        EXPECT_EQ(SubItemText(c.row, 15), c.row.reflected ? u"1" : u"0") << what;
        // The filter colour takes both factors even where the row colour does not. In type 20 the
        // row is coloured by the second factor alone, so the two results are checked separately.
        EXPECT_EQ(FilterColour(c.row), TwoFactorColour(c.row.f[0], c.row.f[1])) << what;
    }
}

// Equal A and B shorten the text only where they form a midpoint: type 9 with {1, 1, 6} drops the
// slash and reads A-C, while type 1 with {6, 6, 0} still writes both. This differs from the export
// name, which keeps SU/SU-MA for type 9.
TEST(FormulaRowTexts, ThreeFactorRowsWriteThePictureWithOneRingMark) {
    struct Case {
        FormulaRow row;
        QString text, sub9to11;
        int32_t colour;
    };
    auto numbered = [](FormulaRow r, int n) { r.number = n; return r; };
    const Case cases[] = {
        {numbered(Row(1, RowShape::Single, {4, 4, 4}), 5), F(4) + R, "4 4 4", kColourRed},
        {numbered(Row(1, RowShape::Triple, {6, 6, 0}, 1), 9), F(6) + "+" + F(6) + "-" + F(0) + T, "6 6 0", kColourGreen},
        {numbered(Row(3, RowShape::Triple, {5, 8, 9}), 11), F(5) + "+" + F(8) + "+" + F(9) + R, "5 8 9", kColourGreen},
        {numbered(Row(5, RowShape::Triple, {4, 10, 2}), 12), F(4) + "-" + F(10) + "-" + F(2) + R, "4 10 2", kColourBlue},
        {numbered(Row(7, RowShape::Triple, {2, 3, 1}, 2), 13), F(2) + "/" + F(3) + "//" + F(1) + V, "2 3 1", kColourRed},
        {numbered(Row(9, RowShape::Triple, {1, 1, 6}), 14), F(1) + "-" + F(6) + R, "1 1 6", kColourBlue},
        {numbered(Row(9, RowShape::Triple, {1, 7, 6}), 15), F(1) + "/" + F(7) + "-" + F(6) + R, "1 7 6", kColourGreen},
        {numbered(Row(11, RowShape::Triple, {8, 9, 8}), 16), F(8) + "/" + F(9) + "+" + F(8) + R, "8 9 8",
         kColourDefault},
        // A - B/C with A = 10, B = 2, C = 4 is stored as B, C, A
        {numbered(Row(13, RowShape::Triple, {2, 4, 10}), 37), F(10) + "-" + F(2) + "/" + F(4) + R, "2 4 10",
         kColourBlue},
        {numbered(Row(15, RowShape::Triple, {0, 12, 3}), 18), F(0) + "+" + F(12) + "-" + G(217) + F(3) + R, "0 12 3",
         kColourBlue},
        {numbered(Row(17, RowShape::Triple, {11, 12, 13}, 1), 10648), G(217) + F(11) + "-" + F(12) + "-" + F(13) + T,
         "11 12 13", kColourDefault},
    };
    for (const Case& c : cases) {
        const std::string what = c.sub9to11.toStdString() + " type " + std::to_string(c.row.type);
        EXPECT_EQ(FormulaText(c.row), c.text) << what;
        // The key is 0 for a single row or 1 for another shape, then the row number padded to five
        // digits: 5 gives 000005 and 10648 gives 110648. Factors and ring play no part, so rows
        // are told apart by number alone.
        EXPECT_EQ(RowKeyText(c.row),
                  (c.row.shape == RowShape::Single ? "0" : "1") + QString("%1").arg(c.row.number, 5, 10, QChar('0')))
            << what;
        EXPECT_EQ(SubItemText(c.row, 9) + " " + SubItemText(c.row, 10) + " " + SubItemText(c.row, 11), c.sub9to11)
            << what;
        EXPECT_EQ(c.row.colour, c.colour) << what;
        EXPECT_EQ(FilterColour(c.row), c.colour) << what;
        EXPECT_EQ(SubItemText(c.row, 13), u"") << what;
        EXPECT_EQ(SubItemText(c.row, 15), u"") << what;
    }
    // The stored {2, 4, 10} comes back in written order. The index picks the type 13 row by
    // position, so a case inserted above it must move the index too.
    EXPECT_EQ(PictureFactors(cases[8].row), (std::array<int, 3>{10, 2, 4}));
}

TEST(FormulaRowTexts, SpecialRowsCarryTheirAspect) {
    // Index 2 is the same number as the aspectClass set on both rows below, which is how their
    // texts come to end in, or contain, this glyph.
    const QString& square = engine::Aspects().AspectGlyphs45[2];
    FormulaRow slash = Row(30, RowShape::Special, {3, 4, 9});
    slash.aspectClass = 2;
    slash.aspectAngle = 90;
    slash.number = 12;
    EXPECT_EQ(FormulaText(slash), F(3) + F(4) + F(9) + R + " " + square);
    EXPECT_EQ(RowKeyText(slash), u"100012");
    EXPECT_EQ(SubItemText(slash, 13), u"90");
    EXPECT_EQ(slash.colour, kColourBlue);

    // With A = B the midpoint is A itself and is written once. Setting f[1] to 5 below brings the
    // slash back, which shows that the text is built from the factors at each call.
    FormulaRow equal = Row(31, RowShape::Special, {3, 3, 9}, 1);
    equal.aspectClass = 2;
    equal.aspectAngle = 22.5f;
    EXPECT_EQ(FormulaText(equal), F(3) + square + F(9) + T);
    EXPECT_EQ(SubItemText(equal, 13), u"22.5");
    equal.f[1] = 5;
    EXPECT_EQ(FormulaText(equal), F(3) + "/" + F(5) + square + F(9) + T);
    EXPECT_EQ(SubItemText(equal, 15), u"");
}

// Sub-items 3 to 5 show degrees.minutes with the seconds cut off, so 27 deg 46'40" is 27.46 and
// not 27.47. Sub-items 6 to 8 hold the same reduced values as seven-digit seconds for sorting, and
// sub-item 12 holds the full value without padding.
TEST(FormulaRowTexts, ValueColumnsFollowTheModuliAndVanishWithoutOne) {
    FormulaRow r;
    r.f = {3, 4, N};
    r.value = 100000;
    FinishRow(r, ModuliOfItem(2, {}));
    EXPECT_EQ(r.colour, kColourRed);
    // 100000" = 27 deg 46'40"; mod 81000 = 19000" = 5 deg 16'40"
    const char* expected[] = {"103040-0", nullptr, "27.46", "27.46", "5.16", "0100000", "0100000", "0019000",
                              "3", "4", "23", "100000", "103", "0", "0", "0"};
    // The null entry skips sub-item 2, the formula text, which other tests compare.
    for (int i = 1; i <= 16; ++i)
        if (expected[i - 1]) {
            EXPECT_EQ(SubItemText(r, i), QLatin1String(expected[i - 1])) << i;
        }
    EXPECT_EQ(SubItemText(r, 0), u"");
    EXPECT_EQ(SubItemText(r, 17), u"");

    SetValueColumns(r, ModuliOfItem(4, {}));  // "12": 120 degrees in the first column
    EXPECT_EQ(SubItemText(r, 3), u"27.46");
    EXPECT_EQ(SubItemText(r, 8), u"0100000");
    r.value = 1295999;
    // The reduced values are stored in the row, so a new value shows only after this call: 1295999
    // - 2 x 432000 = 431999", or 119 deg 59'59".
    SetValueColumns(r, ModuliOfItem(4, {}));
    EXPECT_EQ(SubItemText(r, 3), u"119.59");
    EXPECT_EQ(SubItemText(r, 6), u"0431999");

    SetValueColumns(r, ParseTypedModulus("-5", ModuliOfItem(2, {})).moduli);
    // 1295999 is one second short of 16 x 81000, so the remainder is 80999", or 22 deg 29'59".
    EXPECT_EQ(SubItemText(r, 4), u"22.29");
    EXPECT_EQ(SubItemText(r, 5), u"");
    EXPECT_EQ(SubItemText(r, 8), u"");
}

// A click on the column already sorted by reverses it, and a new key starts ascending. Column 1
// ignores the state before it, while column 2 has no key of its own and only reverses the current
// one.
TEST(FormulaRowSort, ColumnClicksReverseTheOrderAndColumnOneIsAlwaysAscending) {
    using K = FormulaSortKey;
    FormulaSort s{K::Value0, false};
    s = ClickFormulaColumn(s, 4);
    EXPECT_TRUE(s.key == K::Value0 && s.descending);
    s = ClickFormulaColumn(s, 4);
    EXPECT_TRUE(s.key == K::Value0 && !s.descending);
    s = ClickFormulaColumn(s, 1);
    EXPECT_TRUE(s.key == K::Column1Key && !s.descending);
    s = ClickFormulaColumn(s, 1);
    EXPECT_TRUE(s.key == K::Column1Key && !s.descending);
    s = ClickFormulaColumn(s, 2);  // keeps the key, reverses
    EXPECT_TRUE(s.key == K::Column1Key && s.descending);
    s = ClickFormulaColumn(s, 3);
    EXPECT_TRUE(s.key == K::RowKey && !s.descending);
    EXPECT_TRUE(ClickFormulaColumn(s, 5).key == K::Value1);
    EXPECT_TRUE(ClickFormulaColumn(s, 6).key == K::Value2);
    EXPECT_TRUE(ClickFormulaColumn(s, 17).key == K::RowKey);
}

namespace {

// A small list of pair-family rows over rings, reflected rows and aspects.
std::vector<FormulaRow> PairRows() {
    std::vector<FormulaRow> rows;
    for (int ring : {0, 1, 2, 3}) {
        // The first element names std::pair so that the braces after it can take that type. The
        // six pairs over four rings give 24 rows; equal factors become single rows.
        for (auto [a, b] : {std::pair{12, 12}, {1, 1}, {1, 12}, {0, 1}, {1, 2}, {10, 11}}) {
            FormulaRow r = Row(0, a == b ? RowShape::Single : RowShape::Pair, {int8_t(a), int8_t(b), N}, ring);
            r.aspect = a == 1 && b == 2;
            r.reflected = ring == 3 && a == 1;
            r.value = (a * 37000 + b * 91000 + ring * 5000) % 1296000;
            // Must follow the assignment of value, from which the columns are worked out.
            SetValueColumns(r, ModuliOfItem(2, {}));
            rows.push_back(r);
        }
    }
    return rows;
}

std::vector<QString> Column(const std::vector<FormulaRow>& rows, int subItem) {
    std::vector<QString> out;
    for (const FormulaRow& r : rows) out.push_back(SubItemText(r, subItem));
    return out;
}

}  // namespace

// Text order is not ring order: the suffixes 0, 1, 3 stand for rings 0, 2, 1. Ring 3 has no suffix
// and would come first, as 000120 does, but its row for factor 1 is reflected, and the 1 in 000011
// puts it after 000010-3.
TEST(FormulaRowSort, RowKeysSortInTheOrderOfTheirTexts) {
    std::vector<FormulaRow> rows = PairRows();
    SortFormulaRows(rows, {FormulaSortKey::RowKey, false});
    const std::vector<QString> keys = Column(rows, 1);
    // The second directed ring has no suffix: its key comes before the others of its picture.
    const std::vector<QString> head{"000010-0", "000010-1", "000010-3", "000011",
                                    "000120",   "000120-0", "000120-1", "000120-3"};
    EXPECT_EQ(std::vector<QString>(keys.begin(), keys.begin() + 8), head);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(keys[8], u"100010");
    EXPECT_EQ(keys[11], u"100010-3");

    SortFormulaRows(rows, {FormulaSortKey::RowKey, true});
    const std::vector<QString> down = Column(rows, 1);
    // Read backwards, a descending list must be ascending.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
}

TEST(FormulaRowSort, ValueAndColumnOneKeysOrderAsTheirTextsAndKeepTiesInOrder) {
    std::vector<FormulaRow> rows = PairRows();
    for (int sub : {6, 7, 8}) {
        std::vector<FormulaRow> sorted = rows;
        // Turns sub-items 6, 7 and 8 into Value0, Value1 and Value2, which works only while those
        // three enumerators stay consecutive. Padding makes text order equal number order: 0019000
        // sorts before 0100000, where plain 19000 would sort after 100000.
        SortFormulaRows(sorted, {FormulaSortKey(int(FormulaSortKey::Value0) + sub - 6), false});
        const std::vector<QString> keys = Column(sorted, sub);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << sub;
    }

    // Column 1: the aspect pairs ("001") first, then by A; ties keep the list's order.
    std::vector<FormulaRow> byA = rows;
    SortFormulaRows(byA, {FormulaSortKey::Column1Key, false});
    const std::vector<QString> col1 = Column(byA, 13);
    EXPECT_TRUE(std::is_sorted(col1.begin(), col1.end()));
    EXPECT_EQ(col1.front(), u"001");
    std::vector<QString> tiesInOrder;
    // Only the single rows of factor 12 have 112, one for each ring. In list order their rings
    // read 0, 1, 2, 3; falling back on the row key to settle ties would give 3, 0, 2, 1.
    for (const FormulaRow& r : byA)
        if (SubItemText(r, 13) == u"112") tiesInOrder.push_back(SubItemText(r, 14));
    EXPECT_EQ(tiesInOrder, (std::vector<QString>{"0", "1", "2", "3"}));

    // A modulus without value: the column's empty keys sort first, in list order.
    const ColumnModuli none = ParseTypedModulus("0:0", ModuliOfItem(2, {})).moduli;
    // The columns must be worked out again for the new moduli, or the old sort texts would remain.
    // With each key empty the whole list is one tie, so it must match a fresh PairRows().
    for (FormulaRow& r : rows) SetValueColumns(r, none);
    SortFormulaRows(rows, {FormulaSortKey::Value2, false});
    EXPECT_EQ(Column(rows, 1), Column(PairRows(), 1));
}

// Compared as text, 180 comes before 22.5 and 45 because its first character is lower; a numeric
// sort would put it last.
TEST(FormulaRowSort, SpecialListsSortTheAspectColumnAsText) {
    std::vector<FormulaRow> rows;
    for (float angle : {90.0f, 0.0f, 22.5f, 180.0f, 45.0f, 0.0f}) {
        FormulaRow r = Row(30, RowShape::Special, {1, 2, 3});
        r.aspectAngle = angle;
        // Numbers the rows from 1 in list order, so the two zero angles are rows 2 and 6. Their
        // keys 100002 and 100006 then show that equal angles keep that order.
        r.number = int(rows.size()) + 1;
        rows.push_back(r);
    }
    SortFormulaRows(rows, {FormulaSortKey::Column1Key, false});
    EXPECT_EQ(Column(rows, 13), (std::vector<QString>{"0", "0", "180", "22.5", "45", "90"}));
    EXPECT_EQ(Column(rows, 1)[0], u"100002");
    EXPECT_EQ(Column(rows, 1)[1], u"100006");
}
