// A click on a same-as row: the text over fake lookups that echo their arguments
// (names "n<factor>", meanings "E<mode>:<codes>", codes factor + 1), the hand-back
// fields and the marks on the wheel.
// Glyph codes: factor 0 is 178, factor f >= 1 is 190 + f; ring marks radix 213,
// transit 215, directed 214.
#include "midpoints/sameastexts.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

QString G(int code) { return QString(platform::GlyphChar(code)); }
QString F(int factor) { return G(factor == 0 ? 178 : 190 + factor); }
const QString R = G(213), T = G(215);
constexpr int8_t N = kFactorNone;

MeaningLookups Echo() {
    MeaningLookups l;
    l.meaning = [](int mode, int x, int y, int z) { return QStringLiteral("E%1:%2,%3,%4").arg(mode).arg(x).arg(y).arg(z); };
    l.plain = [](int, int, int, int) { return QStringLiteral("plain, never read here"); };
    l.name = [](int f) { return QStringLiteral("n%1").arg(f); };
    return l;
}

SameAsRow Row(int type, RowShape shape, std::array<int8_t, 3> f, int ring, Angle value = 400000) {
    SameAsRow r;
    r.source.type = int8_t(type);
    r.source.shape = shape;
    r.source.f = f;
    r.source.ring = int8_t(ring);
    r.source.value = value;
    r.ring = int8_t(ring);
    return r;
}

using Marks = std::vector<std::array<int, 3>>;  // factor, ring, marker

Marks MarksOf(const SameAsClick& c) {
    Marks m;
    for (const auto& g : c.marks.glyphs) m.push_back({g.factor, g.ring, g.marker});
    return m;
}

}  // namespace

TEST(SameAsClick, TextFieldsAndMarksPerRowKind) {
    struct Case {
        const char* what;
        SameAsRow row;
        int type;  // txtManual(4)
        QString name;
        std::array<int, 3> star;
        QString text;
        Marks marks;
        bool point;
    } cases[] = {
        {"transit MC/AS", Row(0, RowShape::Pair, {1, 2, N}, 1), 0, F(1) + T + u'/' + F(2) + T, {1, 2, N},
         "n1/n2\r\nE3:2,3,0", {{1, 1, 0}, {2, 1, 1}}, true},
        {"A+B", Row(2, RowShape::Pair, {3, 4, N}, 0), 2, F(3) + R + u'+' + F(4) + R + u'-' + F(0) + R, {3, 4, 0},
         "n3+n4-n0\r\nE4:4,5,1\r\n\r\nn3/n4\r\nE3:4,5,0", {{3, 0, 0}, {4, 0, 1}}, true},
        // the Aries point keeps the radix mark on a transit row
        {"A-B transit", Row(4, RowShape::Pair, {3, 4, N}, 1), 4, F(0) + R + u'+' + F(3) + T + u'-' + F(4) + T,
         {0, 3, 4}, "n0+n3-n4\r\nE4:1,4,5\r\n\r\nn3/n4\r\nE3:4,5,0", {{3, 1, 0}, {4, 1, 1}}, true},
        {"single factor", Row(0, RowShape::Single, {3, 3, N}, 0), 0, F(3) + R, {3, 3, N}, "n3\r\nE1:4,0,0\r\n\r\n",
         {{3, 0, 0}}, false},
        // ring 3: the marks are shown where they stand; mark 2 still goes to the value
        {"ring 3", Row(0, RowShape::Pair, {3, 4, N}, 3), 0, F(3) + G(214) + u'/' + F(4) + G(214) + G(217), {3, 4, N},
         "n3/n4\r\nE3:4,5,0", {{3, 3, 0}, {4, 3, 1}}, true},
        {"three factors", Row(1, RowShape::Triple, {3, 4, 8}, 2), 1, F(3) + u'+' + F(4) + u'-' + F(8) + G(214),
         {3, 4, 8}, "n3.n4.n8\r\nE4:4,5,9", {}, false},
        {"special list", Row(30, RowShape::Triple, {3, 4, 8}, 0), 1, {}, {3, 4, 8}, "n3.n4.n8\r\nE4:4,5,9", {}, false},
        // 2A-B: the third character is a ring mark, so no text; fields and marks as usual
        {"2A-B", Row(8, RowShape::Pair, {3, 4, N}, 0), 8, u'2' + F(3) + R + u'-' + F(4) + R, {3, 3, 4}, {},
         {{3, 0, 0}, {4, 0, 1}}, true},
        // reflected midpoint "(A/B)": the operator is the fourth character
        {"reflected", Row(0, RowShape::Pair, {3, 4, N}, 0), 0, u'(' + F(3) + R + u'/' + F(4) + R + u')', {3, 4, N},
         "n3/n4\r\nE3:4,5,0", {{3, 0, 0}, {4, 0, 1}}, true},
        // "(A-B)/2": a "-" after "(" is not a difference
        {"half difference", Row(12, RowShape::Pair, {3, 4, N}, 0), 12,
         u'(' + F(3) + R + u'-' + F(4) + R + QStringLiteral(")/2"), {3, 4, N}, {}, {{3, 0, 0}, {4, 0, 1}}, true},
    };
    cases[8].row.source.reflected = true;
    cases[6].row.source.shape = RowShape::Special;
    cases[6].row.source.aspectClass = 0;
    for (const Case& c : cases) {
        const auto click = ClickSameAsRow(c.row, c.type, Echo());
        ASSERT_TRUE(click) << c.what;
        if (!c.name.isNull()) {
            EXPECT_EQ(click->fields.name, c.name) << c.what;
        }
        EXPECT_EQ(click->fields.star, c.star) << c.what;
        EXPECT_EQ(click->fields.ring, QString::number(c.row.ring)) << c.what;
        EXPECT_EQ(click->fields.manualPointFactors, (std::array<int, 3>{c.row.source.f[0], c.row.source.f[1],
                                                                        c.row.source.f[2]}))
            << c.what;
        EXPECT_EQ(click->fields.manualPointPosition, 400000) << c.what;
        EXPECT_EQ(click->text, c.text) << c.what;
        EXPECT_EQ(MarksOf(*click), c.marks) << c.what;
        EXPECT_EQ(click->marks.picturePoint.has_value(), c.point) << c.what;
        if (c.point) {
            EXPECT_EQ(*click->marks.picturePoint, 400000) << c.what;
        }
    }
}

// Type 13 (A-B/C) stores its factors as B, C, A: stored {4, 8, 3} is SU-MO/MA
// (A 3, B 4, C 8), on the point when SU = MO/MA. The click keeps the listed name and
// reads the meaning, and hands the factors back, as that picture: pair MO, MA, then SU.
TEST(SameAsClick, AType13RowIsReadAsItsFactorOnTheMidpoint) {
    const auto click = ClickSameAsRow(Row(13, RowShape::Triple, {4, 8, 3}, 0), 13, Echo());
    ASSERT_TRUE(click);
    EXPECT_EQ(click->fields.name, F(3) + u'-' + F(4) + u'/' + F(8) + R);
    EXPECT_EQ(click->text, QStringLiteral("n4.n8.n3\r\nE4:5,9,4"));
    EXPECT_EQ(click->fields.star, (std::array<int, 3>{4, 8, 3}));
    EXPECT_EQ(click->fields.manualPointFactors, (std::array<int, 3>{4, 8, 3}));
    EXPECT_TRUE(MarksOf(*click).empty()) << "three factors leave the marks as they are";
    EXPECT_FALSE(click->marks.picturePoint);
}

TEST(SameAsClick, SpecialRowsShowRingZeroAndBadFactorsChangeNothing) {
    // A row of the special variant from the transit list still shows ring "0".
    SameAsRow r = Row(31, RowShape::Special, {3, 4, 8}, 1);
    r.ring = 0;
    EXPECT_EQ(ClickSameAsRow(r, 1, Echo())->fields.ring, QStringLiteral("0"));
    EXPECT_EQ(SameAsKindText(1), QStringLiteral("1"));

    for (std::array<int8_t, 3> f : {std::array<int8_t, 3>{-1, 4, N}, {3, 23, N}, {3, 4, 24}})
        EXPECT_FALSE(ClickSameAsRow(Row(0, RowShape::Pair, f, 0), 0, Echo())) << int(f[0]) << int(f[1]) << int(f[2]);
    // Without lookups the names and breaks stand alone.
    EXPECT_EQ(ClickSameAsRow(Row(0, RowShape::Pair, {3, 4, N}, 0), 0, MeaningLookups{})->text, QStringLiteral("/\r\n"));
}
