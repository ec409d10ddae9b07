// Click texts of the formula listing over fake lookups that echo their arguments:
// names "n<factor>", plain meanings "P<mode>:<codes>", meanings with English
// "E<mode>:<codes>" (two lines), special meanings "S:<codes>"; codes are factor + 1.
// Factors: 0 AR, 1 MC, 3 SU, 4 MO, 8 MA.
#include "midpoints/picturetexts.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

constexpr int8_t N = kFactorNone;

QString Codes(int x, int y, int z) { return QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(z); }

MeaningLookups Echo() {
    MeaningLookups l;
    l.plain = [](int mode, int x, int y, int z) { return QStringLiteral("P%1:").arg(mode) + Codes(x, y, z); };
    l.meaning = [](int mode, int x, int y, int z) {
        return QStringLiteral("E%1:").arg(mode) + Codes(x, y, z) + QStringLiteral("\r\nmore\r\nlines");
    };
    l.special = [](int w, int x, int y, int z) { return QStringLiteral("S:%1,").arg(w) + Codes(x, y, z); };
    l.name = [](int f) { return QStringLiteral("n%1").arg(f); };
    return l;
}

FormulaRow Row(int type, std::array<int8_t, 3> f, RowShape shape) {
    FormulaRow r;
    r.type = int8_t(type);
    r.f = f;
    r.shape = shape;
    return r;
}
FormulaRow Pair(int type, int a, int b) { return Row(type, {int8_t(a), int8_t(b), N}, RowShape::Pair); }
FormulaRow Triple(int type, int a, int b, int c) { return Row(type, {int8_t(a), int8_t(b), int8_t(c)}, RowShape::Triple); }

}  // namespace

TEST(PictureClickText, FullListPerType) {
    struct Case {
        FormulaRow row;
        const char* text;
    } cases[] = {
        {Pair(0, 3, 4), "n3/n4\r\nP3:4,5,0"},
        {Pair(0, 3, 3), "n3\r\nP1:4,0,0\r\n\r\nn3/n3\r\nP3:4,4,0"},  // own meaning first
        {Pair(2, 3, 4), "n3+n4-n0\r\nP4:4,5,1"},
        {Pair(4, 3, 4), "n0+n3-n4\r\nP4:1,4,5"},
        {Pair(6, 3, 4), "n3/n4\r\nP3:4,5,0\r\n\r\n"},
        {Pair(8, 3, 4), "n3+n3-n4\r\nP4:4,4,5"},
        {Pair(12, 3, 4), "n0.n3.n4\r\nP4:1,4,5"},
        {Pair(20, 3, 8), "n0.n3.n8\r\nP4:1,4,9"},
        {Row(30, {3, 4, 8}, RowShape::Special), "n3+n4-n8\r\nP4:4,5,9"},  // the picture A+B-C itself
        {Row(31, {3, 4, 8}, RowShape::Special), "n3.n4.n8\r\nP4:4,5,9"},
        {Triple(1, 3, 4, 8), "n3.n4.n8\r\nP4:4,5,9"},
        {Triple(13, 4, 8, 3), "n4.n8.n3\r\nP4:5,9,4"},  // A-B/C (stored B, C, A) read as A = B/C
        {Row(1, {3, 3, 3}, RowShape::Single), "n3/n3\r\nP3:4,4,0"},
        {Triple(9, 3, 3, 8), "n3.n3.n8\r\nP4:4,4,9"},
        {Triple(17, 3, 4, 8), "n3.n4.n8\r\nP4:4,5,9\r\n\r\nMOv/MAr=SUr\r\nrSU+SU-MO=v MA\r\nP4:4,4,5"},
        {Triple(15, 3, 4, 8), "n3.n4.n8\r\nP4:4,5,9\r\n\r\nSUv/MOr=MAv\r\nv MA+MA-MO=r SU\r\nP4:9,9,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureClickText(c.row, false, {}, Echo()), QString::fromUtf8(c.text)) << "type " << int(c.row.type);
}

TEST(PictureClickText, HandedOverPointAddsItsBlockWhereTheListsAllowIt) {
    const PictureTextContext star{1, std::nullopt};
    EXPECT_EQ(PictureClickText(Pair(0, 3, 4), false, star, Echo()), u"n3/n4=n1\r\nP2:4,5,2\r\n\r\nn3/n4\r\nP3:4,5,0");
    EXPECT_EQ(PictureClickText(Pair(8, 3, 4), false, star, Echo()), u"n3/n4=n1\r\nP2:4,5,2\r\n\r\nn3+n3-n4\r\nP4:4,4,5");
    // The filtered list: no point line for 8 and 10; odd types get the special meaning.
    EXPECT_EQ(PictureClickText(Pair(8, 3, 4), true, star, Echo()), u"n3+n3-n4\r\nP4:4,4,5");
    EXPECT_EQ(PictureClickText(Pair(10, 3, 4), true, star, Echo()), u"n3+n3-n4\r\nP4:1,4,5");
    EXPECT_EQ(PictureClickText(Triple(1, 3, 4, 8), false, star, Echo()), u"n3.n4.n8\r\nP4:4,5,9");
    EXPECT_EQ(PictureClickText(Triple(1, 3, 4, 8), true, star, Echo()),
              u"n3.n4.n8.n1\r\nS:4,5,9,2\r\n\r\nn3.n4.n8\r\nP4:4,5,9");
    // Empty answers leave their blocks out.
    MeaningLookups quiet = Echo();
    quiet.special = [](int, int, int, int) { return QString(); };
    quiet.plain = [](int mode, int x, int y, int z) { return mode == 2 ? QString() : Echo().plain(mode, x, y, z); };
    EXPECT_EQ(PictureClickText(Triple(1, 3, 4, 8), true, star, quiet), u"n3.n4.n8\r\nP4:4,5,9");
    EXPECT_EQ(PictureClickText(Pair(0, 3, 4), false, star, quiet), u"n3/n4\r\nP3:4,5,0");
}

TEST(PictureClickText, FilteredListDifferences) {
    // A = B takes the meaning with English; type 17's second notation line has no blank.
    EXPECT_EQ(PictureClickText(Pair(0, 3, 3), true, {}, Echo()),
              u"n3\r\nE1:4,0,0\r\nmore\r\nlines\r\n\r\nn3/n3\r\nP3:4,4,0");
    EXPECT_EQ(PictureClickText(Triple(17, 3, 4, 8), true, {}, Echo()),
              u"n3.n4.n8\r\nP4:4,5,9\r\n\r\nMOv/MAr=SUr\r\nrSU+SU-MO=vMA\r\nP4:4,4,5");
    EXPECT_EQ(PictureClickText(Pair(6, 3, 4), true, {}, Echo()), u"n3+n3-n4\r\nP4:1,4,5");
    // Radix pressed, P = 100000" (5:16 in 22:30, 27:46 in 45, second half of the 45-degree section).
    const PictureTextContext radix{std::nullopt, Angle(100000)};
    EXPECT_EQ(PictureClickText(Pair(10, 3, 4), true, radix, Echo()),
              u"SU = 5:16     x2 = 10:33\r\n45 = 27:46     x2 = 55:33\r\nn3+n3-n4\r\nP4:1,4,5");
    EXPECT_EQ(PictureClickText(Pair(8, 3, 4), true, radix, Echo()),
              u"SU H16= 5:16     H8= 27:46\r\nn3+n3-n4\r\nP4:4,4,5");
    // First half (19000" mod 162000 <= 81000): one line; the full list never writes them.
    const PictureTextContext firstHalf{std::nullopt, Angle(19000)};
    EXPECT_EQ(PictureClickText(Pair(6, 3, 4), true, firstHalf, Echo()),
              u"SU = 5:16     x2 = 10:33\r\nn3+n3-n4\r\nP4:1,4,5");
    EXPECT_EQ(PictureClickText(Pair(10, 3, 4), false, radix, Echo()), u"n3/n4\r\nP3:4,5,0\r\n\r\n");
}

TEST(LoadFormulaMeaning, FirstLineOfTheTickedRowsPicture) {
    auto ticked = [](FormulaRow r) {
        r.checked = true;
        return r;
    };
    EXPECT_EQ(LoadFormulaMeaning(Triple(1, 3, 4, 8), Echo()), QString());  // not ticked
    EXPECT_EQ(LoadFormulaMeaning(ticked(Triple(1, 3, 4, 8)), Echo()), u"E4:4,5,9\r\n");
    EXPECT_EQ(LoadFormulaMeaning(ticked(Triple(13, 4, 8, 3)), Echo()), u"E4:5,9,4\r\n");
    EXPECT_EQ(LoadFormulaMeaning(ticked(Row(1, {3, 3, 3}, RowShape::Single)), Echo()), u"E2:4,4,0\r\n");
    EXPECT_EQ(LoadFormulaMeaning(ticked(Pair(0, 3, 4)), Echo()), u"E2:4,5,0\r\n");
    MeaningLookups oneLine = Echo();
    oneLine.meaning = [](int, int, int, int) { return QStringLiteral("only"); };
    EXPECT_EQ(LoadFormulaMeaning(ticked(Pair(0, 3, 4)), oneLine), u"only");
}
