// Reading a same-as row: the hidden boxes, the marks on the main wheel, the meanings
// and directed relations of the click, the text report and the midpoint test's
// formula. Meanings come from a fake lookup that records what was asked.
#include "picturetools/sameas.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace picturetools;
using namespace engine;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Whole arc-seconds from degrees: adding 0.5 before the conversion cuts off the fraction rounds to
// the nearest, so 111.25 gives 400500. This holds for non-negative degrees only; a negative value
// would be cut toward zero and could miss by one.
constexpr Angle D(double degrees) { return Angle(degrees * 3600 + 0.5); }

using Key = std::tuple<int, int, int, int>;

// Each lookup writes down its key (m, a, b, c) before searching, so misses are recorded as well,
// and a key not in the map reads as an empty text. The lambdas hold a pointer to this object: it
// must outlive what lookups() returns and must not be moved. The asked lists keep growing across
// calls, so a test clears them before it compares a single call.
struct FakeLookups {
    std::map<Key, QString> plain, full;
    std::vector<Key> plainAsked, fullAsked;

    SameAsLookups lookups() {
        SameAsLookups l;
        l.meaningPlain = [this](int m, int a, int b, int c) {
            plainAsked.emplace_back(m, a, b, c);
            auto it = plain.find({m, a, b, c});
            return it == plain.end() ? QString() : it->second;
        };
        l.meaning = [this](int m, int a, int b, int c) {
            fullAsked.emplace_back(m, a, b, c);
            auto it = full.find({m, a, b, c});
            return it == full.end() ? QString() : it->second;
        };
        // The n prefix keeps names and codes apart in the expected texts: nSU came through name,
        // SU through code.
        l.name = [](int f) { return QStringLiteral("n") + FactorCode(Names(), f); };
        l.code = [](int f) { return FactorCode(Names(), f); };
        return l;
    }
};

// Call place() first and done() last: the midpoints come from the positions, so a later place()
// needs another done(). Factors that are not placed stay at 0 and are hidden, and some
// expectations below rely on those zeros.
struct Chart {
    ChartState chart;
    ChartView view;
    ShownGlyphs glyphs;
    Chart() { InitAspectTables(chart); }
    // Puts one position into each ring listed, but shows the glyph in radix, transit and directed
    // alike, whichever rings were given.
    Chart& place(std::initializer_list<int> rings, int f, Angle at) {
        for (int r : rings) chart.ChartPositions[size_t(r)][size_t(f)] = at;
        glyphs.imgStarR[size_t(f)] = glyphs.imgStarT[size_t(f)] = glyphs.imgStarV[size_t(f)] = true;
        return *this;
    }
    Chart& done() {
        for (int ring = 0; ring <= 3; ++ring) MidpointPass(chart, view, ring);
        return *this;
    }
};

// Only the ring cell is filled, so these readings must work from the numeric fields and that one
// cell. Column constants count from 1, hence the -1 in the index. A negative ring, as in rows of
// the midpoint test, leaves the cell empty.
SameAsRow RowOf(int i, int j, int k, int ring, int aspect = 0) {
    SameAsRow r;
    r.i = i, r.j = j, r.k = k, r.ring = ring, r.aspect = aspect;
    r.cells[SaRing - 1] = ring < 0 ? QString() : QString::number(ring);
    return r;
}

using M = SameAsMark;

}  // namespace

// The nine placed positions all differ, so a mark with a wrong ring or factor shows up in its
// angle. Midpoints are checked the same way: directed SU 200 and MO 210 give 205, transit 100 and
// 122.5 give 111.25. Nothing is placed in ring 3, which is why its aspect line starts at 0.
TEST(SameAsReading, MarksOfEachKindOfRow) {
    Chart ch;
    ch.place({0}, SU, D(50)).place({0}, MO, D(52)).place({0}, ME, D(51));
    ch.place({1}, SU, D(100)).place({1}, MO, D(122.5)).place({1}, ME, D(250));
    ch.place({2}, SU, D(200)).place({2}, MO, D(210)).place({2}, ME, D(160));
    ch.done();
    FakeLookups fake;
    struct Case {
        const char* what;
        SameAsRow row;
        // Marks are compared in order. The row's aspect goes on the first aspect line only: 9 and
        // 4 appear there, while the second line of the same row expects 0.
        std::vector<SameAsMark> marks;
    } cases[] = {
        {"same-as single: the transit pair, then the radix pair",
         RowOf(MO, MO, SU, 1, 9),
         {{M::HideCircle, 3},
          {M::Glyph, 0, 1, MO},
          {M::Glyph, 1, 1, SU},
          {M::AspectLine, 1, 1, 0, D(122.5), D(100), 9},
          {M::Glyph, 3, 0, MO},
          {M::Glyph, 4, 0, SU},
          {M::AspectLine, 2, 0, 0, D(52), D(50), 0}}},
        {"T=V midpoint: the directed midpoint, then the transit midpoint against directed k",
         RowOf(SU, MO, ME, 2, 4),
         {{M::Glyph, 0, 2, SU},
          {M::Glyph, 1, 2, MO},
          {M::Glyph, 3, 1, ME},
          {M::PictureLine, 6, 2, 0, D(200), D(210)},
          {M::PictureLine, 7, 2, 0, D(200), D(205)},
          {M::PictureLine, 8, 2, 0, D(210), D(205)},
          {M::AspectLine, 1, 2, 0, D(205), D(250), 4},
          {M::PicturePoint, 2, 2, 0, D(205)},
          {M::Glyph, 3, 1, SU},
          {M::Glyph, 4, 1, MO},
          {M::PictureLine, 9, 1, 0, D(100), D(122.5)},
          {M::PictureLine, 10, 1, 0, D(100), D(111.25)},
          {M::PictureLine, 11, 1, 0, D(122.5), D(111.25)},
          {M::AspectLine, 2, 0, 0, D(111.25), D(160), 0},
          {M::PicturePoint, 5, 1, 0, D(111.25)}}},
        {"ring 3 marks its first picture only",
         RowOf(SU, SU, SU, 3, 0),
         {{M::HideCircle, 3}, {M::Glyph, 0, 3, SU}, {M::Glyph, 1, 1, SU}, {M::AspectLine, 1, 1, 0, 0, D(100), 0}}},
        {"the midpoint test draws nothing", RowOf(SU, MO, kSameAsMidpointK, -1), {}},
    };
    for (const Case& c : cases) {
        const auto click = ClickSameAsRow(ch.chart, c.row, false, ch.glyphs, fake.lookups());
        ASSERT_TRUE(click) << c.what;
        // The count must agree before the loop, which indexes both lists up to the expected size.
        ASSERT_EQ(click->marks.size(), c.marks.size()) << c.what;
        for (size_t n = 0; n < c.marks.size(); ++n) EXPECT_TRUE(click->marks[n] == c.marks[n]) << c.what << ", mark " << n;
    }
    // A factor number of 23 gives no click result at all, so a caller has to test the result
    // before reading marks or text from it.
    EXPECT_FALSE(ClickSameAsRow(ch.chart, RowOf(SU, 23, MO, 1), false, ch.glyphs, fake.lookups()));
}

TEST(SameAsReading, ClickBoxesAndMeanings) {
    Chart ch;
    ch.done();
    FakeLookups fake;
    // Meaning keys use factor number plus one: SU 3, MO 4 and ME 6 are asked as 4, 5, 7. The pair
    // SU/MO alone is asked with 1 in front and 0 in the place of the third factor.
    fake.plain[{2, 4, 5, 7}] = QStringLiteral("first line\r\nsecond line");
    fake.plain[{1, 4, 5, 0}] = QStringLiteral("pair meaning\r\nmore");
    auto click = ClickSameAsRow(ch.chart, RowOf(SU, MO, ME, 1), false, ch.glyphs, fake.lookups());
    ASSERT_TRUE(click);
    // The boxes show the plain numbers, not the keys: i, j and k, then an empty box, then the
    // ring.
    EXPECT_EQ(click->txtStar, (std::array<QString, 5>{"3", "4", "6", "", "1"}));
    EXPECT_EQ(click->text, QStringLiteral("nSU/nMO=nME\r\nfirst line\r\n\r\nnSU/nMO\r\npair meaning\r\nmore"));

    // A midpoint-test single row asks only for k/k = j with k 22: codes 23, 23, i + 1.
    fake.plainAsked.clear();
    click = ClickSameAsRow(ch.chart, RowOf(MO, MO, kSameAsMidpointK, -1), true, ch.glyphs, fake.lookups());
    ASSERT_TRUE(click);
    EXPECT_EQ(fake.plainAsked, (std::vector<Key>{{2, 23, 23, 5}}));
    EXPECT_EQ(click->text, QString());
    EXPECT_EQ(click->txtStar[4], QString());

    // A missing meaning leaves out its header too.
    fake.plain.clear();
    click = ClickSameAsRow(ch.chart, RowOf(SU, MO, ME, 1), false, ch.glyphs, fake.lookups());
    EXPECT_EQ(click->text, QString());
}

TEST(SameAsReading, DirectedRelations) {
    FakeLookups fake;
    // A midpoint whose four directed relations all hit: radix = directed.
    Chart mid;
    // One set of positions makes all four relations hit: the midpoint of 10 and 32.5 is 21.25,
    // exactly where ME stands, and SU and MO are 22.5 degrees apart. With radix and directed
    // equal, each hit also works with the rings exchanged.
    mid.place({0, 2}, SU, D(10)).place({0, 2}, MO, D(32.5)).place({0, 2}, ME, D(21.25)).done();
    EXPECT_EQ(SameAsDirectedText(mid.chart, RowOf(SU, MO, ME, 1), mid.glyphs, true, fake.lookups()),
              QStringLiteral("r SU/MO=v ME, v SU/MO=rME, r SU=v MO, v SU=r MO"));
    // A ring-3 row still reads the directed ring 2.
    EXPECT_EQ(SameAsDirectedText(mid.chart, RowOf(SU, MO, ME, 3), mid.glyphs, true, fake.lookups()),
              QStringLiteral("r SU/MO=v ME, v SU/MO=rME, r SU=v MO, v SU=r MO"));
    // The click writes them only with the filter on, ended by a line break.
    EXPECT_EQ(ClickSameAsRow(mid.chart, RowOf(SU, MO, ME, 1), true, mid.glyphs, fake.lookups())->text,
              QStringLiteral("r SU/MO=v ME, v SU/MO=rME, r SU=v MO, v SU=r MO\r\n"));
    EXPECT_EQ(ClickSameAsRow(mid.chart, RowOf(SU, MO, ME, 1), false, mid.glyphs, fake.lookups())->text, QString());

    // A single factor: directed SA 45 degrees from every personal point (all at 0);
    // the click tests only the shown radix SU, the report tests all six.
    Chart single;
    // JU is k here and must add nothing: its directed place 10 is 10 degrees from the personal
    // points at 0, while directed SA at 45 makes an aspect with each of them.
    single.place({0}, SA, D(5)).place({2}, SA, D(45)).place({0}, JU, D(5)).place({2}, JU, D(10)).done();
    // Set by hand instead of through place(), so that SU stays at 0 and only its radix glyph is
    // shown.
    single.glyphs.imgStarR[SU] = true;
    const SameAsRow row = RowOf(SA, SA, JU, 1);
    // The fourth argument turns the visibility test on, as the click does; with false, as in the
    // report, hidden factors count too.
    EXPECT_EQ(SameAsDirectedText(single.chart, row, single.glyphs, true, fake.lookups()), QStringLiteral("v SA=r SU"));
    EXPECT_EQ(SameAsDirectedText(single.chart, row, single.glyphs, false, fake.lookups()),
              QStringLiteral("v SA=r AR, v SA=r MC, v SA=r AS, v SA=r SU, v SA=r MO, v SA=r NO"));
    // z runs over the personal points other than i only: a personal k meets its own radix place.
    EXPECT_EQ(SameAsDirectedText(single.chart, RowOf(SA, SA, SU, 1), single.glyphs, true, fake.lookups()),
              QStringLiteral("v SA=r SU, v SU=r SU"));
}

TEST(SameAsReading, TextReport) {
    Chart ch;
    ch.done();
    FakeLookups fake;
    fake.full[{2, 4, 4, 5}] = QStringLiteral("SU on MO\r\nmore");
    // The codes of the meaning by which factors coincide.
    const std::vector<SameAsRow> rows{RowOf(SU, SU, MO, 0), RowOf(SU, SU, SU, 0), RowOf(SU, MO, SU, 1),
                                      RowOf(SU, MO, MO, 1), RowOf(SU, MO, ME, 1)};
    const QString text = listings::RenderText(SameAsTextReport(ch.chart, rows, false, false, fake.lookups()));
    // With numbers plus one, SU is 4, MO 5 and ME 7. SU/SU=MO asks 4, 4, 5, and three times SU
    // asks 4, 0, 0. When k equals one side of a midpoint, that factor comes first and the other
    // second: SU/MO=SU asks 4, 5, 0 and SU/MO=MO asks 5, 4, 0.
    EXPECT_EQ(fake.fullAsked,
              (std::vector<Key>{{2, 4, 4, 5}, {2, 4, 0, 0}, {2, 4, 5, 0}, {2, 5, 4, 0}, {2, 4, 5, 7}}));
    // Unlike the click, the report keeps the header of a row without a meaning; an empty line
    // stands where the text would be.
    EXPECT_EQ(text, QStringLiteral("Reciprocal\r\n\r\n"
                                   "MO=SU nMO=nSU\r\nSU on MO\r\n\r\n"
                                   "SU=SU nSU=nSU\r\n\r\n\r\n"
                                   "SU=SU/MO nSU=nSU/nMO\r\n\r\n\r\n"
                                   "MO=SU/MO nMO=nSU/nMO\r\n\r\n\r\n"
                                   "ME=SU/MO nME=nSU/nMO\r\n\r\n\r\n"));

    // The title follows Toolbar2 button 3; a first row of the midpoint test has none.
    fake.fullAsked.clear();
    const std::vector<SameAsRow> test{RowOf(SU, MO, kSameAsMidpointK, -1), RowOf(MO, MO, kSameAsMidpointK, -1)};
    // Both flags are on, yet rows of the midpoint test get neither the title nor the directed
    // relations.
    EXPECT_EQ(listings::RenderText(SameAsTextReport(ch.chart, test, true, true, fake.lookups())),
              QStringLiteral("t=r/v SU/MO\r\n\r\n\r\nt=r/v MO\r\n\r\n\r\n"));
    // A midpoint of two factors asks with 3 in front and both codes, a single factor with 2 and
    // its one code; k 22 does not enter the key.
    EXPECT_EQ(fake.fullAsked, (std::vector<Key>{{3, 4, 5, 0}, {2, 5, 0, 0}}));
    EXPECT_TRUE(listings::RenderText(SameAsTextReport(ch.chart, {rows[0]}, true, false, fake.lookups()))
                    .startsWith(QStringLiteral("SameAs Picture\r\n\r\nMO=SU")));

    // With the directed filter the header carries the relations, without visibility tests.
    Chart mid;
    mid.place({0, 2}, SU, D(10)).place({0, 2}, MO, D(32.5)).place({0, 2}, ME, D(21.25)).done();
    mid.glyphs = {};
    const QString withFilter =
        listings::RenderText(SameAsTextReport(mid.chart, {RowOf(SU, MO, ME, 1)}, true, true, fake.lookups()));
    EXPECT_EQ(withFilter, QStringLiteral("SameAs Picture\r\n\r\nME=SU/MO nME=nSU/nMO : r SU/MO=v ME, v SU/MO=rME, "
                                         "r SU=v MO, v SU=r MO\r\n\r\n\r\n"));
}

TEST(SameAsReading, MidpointTestFormula) {
    FakeLookups fake;
    // The pair is written twice, radix on the left of the double slash and directed on the right;
    // k does not appear.
    EXPECT_EQ(SameAsMidpointFormula(RowOf(SU, MO, kSameAsMidpointK, -1), fake.lookups()),
              QStringLiteral("SUr/MOr//SUv/MOv"));
}
