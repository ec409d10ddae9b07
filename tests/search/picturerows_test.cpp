// A clicked or ticked row of the picture list: its reading (meanings, arithmetic,
// the factor's meaning), the meaning a ticked row carries, the point rows' texts,
// and the direction annotations of transit and directed lists.
#include "search/hitannotations.h"
#include "search/pictureinterp.h"
#include "search/picturerows.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

using engine::Angle;

namespace {

// Angles are whole arc-seconds, 3600 to the degree.
constexpr Angle kDeg = 3600;
const QString CRLF = QStringLiteral("\r\n");

QString N(int f) { return engine::Names().FactorNames[0][size_t(f)]; }
QString G(int f) { return engine::Names().FactorGlyphs[size_t(f)]; }

// Cells hold text. A row with a equal to b stands for a single factor, and k is "0" for the plain
// form or "-" for the reflected one. Colour, tick and position are set to recognisable values so
// that a test can tell whether they survive.
search::HitRow Row(int a, int b, const char* k = "0", int ring = 0) {
    search::HitRow r;
    r.cells[search::ColI] = QString::number(a);
    r.cells[search::ColJ] = QString::number(b);
    r.cells[search::ColK] = QString::fromLatin1(k);
    r.cells[search::ColStarType] = QString::number(ring);
    r.cells[search::ColNotation] = QStringLiteral("row text");
    r.cells[search::ColPosition] = QStringLiteral("1.36");
    r.cells[search::ColLibda] = QStringLiteral("0360000");
    r.notationColour = search::kColourRed;
    r.checked = true;
    return r;
}

// Meanings by their lookup arguments; anything else is not in the database.
struct FakeDatabase {
    // The two keys are ordered differently: formula starts with the kind of text and then takes
    // three factors, special takes four factors and no kind.
    std::map<std::tuple<int, int, int, int>, QString> formula, special;
    // The lambdas capture this and search the maps when called, so the database must outlive the
    // lookups it returns.
    search::PictureLookups lookups() const {
        search::PictureLookups l;
        l.formulaMeaning = [this](int m, int a, int b, int c) {
            auto it = formula.find({m, a, b, c});
            return it == formula.end() ? QString() : it->second;
        };
        l.specialMeaning = [this](int a, int b, int c, int d) {
            auto it = special.find({a, b, c, d});
            return it == special.end() ? QString() : it->second;
        };
        return l;
    }
};

// The point's position and the memo fields stay at their defaults; a test that needs them sets
// them afterwards.
search::PictureTextInputs Inputs(const search::HitRow& row, std::array<int, 3> selected, int mode) {
    search::PictureTextInputs in;
    in.row = search::PictureRowOf(row);
    in.selected = selected;
    in.mode = mode;
    return in;
}

}  // namespace

TEST(PictureText, ArithmeticOfAPairAcrossAries) {
    // A (SU) at 10 degrees, B (MO) at 350: the point is AR, so no lines against it.
    engine::ChartState chart;
    chart.ChartPositions[0][engine::SU] = 10 * kDeg;
    chart.ChartPositions[0][engine::MO] = 350 * kDeg;
    FakeDatabase db;
    // Factors are keyed one above their index, so 4 and 5 are SU + 1 and MO + 1. The leading 3
    // asks for a midpoint text, and 0 fills the unused third place.
    db.formula[{3, 4, 5, 0}] = QStringLiteral("SU/MO meaning");
    search::PictureTextInputs in = Inputs(Row(engine::SU, engine::MO), {0, 0, 0}, 99);
    in.memoOpen = true;
    in.memoText = QStringLiteral("old memo");
    const search::PictureText t = search::ComposePictureText(chart, in, db.lookups());
    // Each line gives a value, then its remainder in 22:30 and that remainder plus 22:30 and
    // 45:00. 10 - 350 wraps to 20:00, which is its own remainder; 340:00 leaves 2:30 after 337:30.
    // The third line is half of the first difference, 10:00.
    const QString block = QStringLiteral(
        "SU-MO=20:00 | 20:00|42:30|65:00\r\n"
        "MO-SU=340:00 | 2:30|25:00|47:30\r\n"
        "A-B/2=10:00 | 10:00|32:30|55:00\r\n");
    EXPECT_EQ(t.result, N(engine::SU) + u'/' + N(engine::MO) + CRLF + QStringLiteral("SU/MO meaning") + CRLF + CRLF +
                            block + CRLF + CRLF);
    EXPECT_TRUE(t.memoChanged);
    EXPECT_TRUE(t.memo.startsWith(block)) << "the memo's text is replaced by the block";
    EXPECT_FALSE(t.memo.contains(QStringLiteral("old memo")));

    // A point other than AR adds the four lines against it: 100 - 10 = 90 degrees.
    in.selected = {engine::MA, engine::MA, engine::MA};
    in.point = 100 * kDeg;
    const QString withPoint = search::ComposePictureText(chart, in, db.lookups()).result;
    // 90:00 is exactly four steps of 22:30, so the remainder column starts at 0:00.
    EXPECT_TRUE(withPoint.contains(QStringLiteral("100:00-SU=90:00 | 0:00|22:30|45:00\r\n"))) << withPoint.toStdString();
    // 350 - 100 is 250:00, and taking off eleven steps, 247:30, leaves 2:30.
    EXPECT_TRUE(withPoint.contains(QStringLiteral("MO-100:00=250:00 | 2:30|25:00|47:30\r\n"))) << withPoint.toStdString();
}

TEST(PictureText, MeaningsOfThePictureWithThePoint) {
    engine::ChartState chart;
    FakeDatabase db;
    const int SU = engine::SU, MO = engine::MO, MC = engine::MC;
    // The point is the MC, the row the pair SU/MO.
    db.special[{MC + 1, MC + 1, SU + 1, MO + 1}] = QStringLiteral("special");
    db.formula[{3, SU + 1, MO + 1, 0}] = QStringLiteral("midpoint");
    const search::HitRow pair = Row(SU, MO);
    // At this stage the database has the special and the midpoint text but none for the picture
    // SU/MO=MC.
    QString text = search::ComposePictureText(chart, Inputs(pair, {MC, MC, MC}, 5), db.lookups()).result;
    EXPECT_FALSE(text.contains(QStringLiteral("special")))
        << "without a text for SU/MO=MC what was written before is dropped";
    EXPECT_TRUE(text.startsWith(N(SU) + u'/' + N(MO) + CRLF + QStringLiteral("midpoint"))) << text.toStdString();

    // A picture text is keyed by kind 2, the pair, and then the point. Adding it also brings back
    // the special section, which now stands ahead of it.
    db.formula[{2, SU + 1, MO + 1, MC + 1}] = QStringLiteral("picture");
    text = search::ComposePictureText(chart, Inputs(pair, {MC, MC, MC}, 5), db.lookups()).result;
    // The special header joins point and pair with dots, while the picture header is written as
    // pair = point. A blank line closes each section.
    const QString expectStart = N(MC) + u'.' + N(SU) + u'.' + N(MO) + CRLF + QStringLiteral("special") + CRLF + CRLF +
                                N(SU) + u'/' + N(MO) + u'=' + N(MC) + CRLF + QStringLiteral("picture") + CRLF + CRLF;
    EXPECT_TRUE(text.startsWith(expectStart)) << text.toStdString();

    // A mode of 99 or above looks up nothing but the row's midpoint, whose header
    // stands even without a text.
    FakeDatabase empty;
    // The point and the pair are as before; only the mode and the empty database differ.
    text = search::ComposePictureText(chart, Inputs(pair, {MC, MC, MC}, 99), empty.lookups()).result;
    EXPECT_TRUE(text.startsWith(N(SU) + u'/' + N(MO) + CRLF + CRLF + CRLF)) << text.toStdString();

    // A reflected single factor adds the section of the Aries point with it.
    db.formula[{3, SU + 1, 0, 0}] = QStringLiteral("sun");
    // AR has index 0, so its key is 1, and the pair 1, 1 with SU + 1 is the doubled Aries point
    // with the Sun.
    db.formula[{2, 1, 1, SU + 1}] = QStringLiteral("aries");
    text = search::ComposePictureText(chart, Inputs(Row(SU, SU, "-"), {MC, MC, MC}, 99), db.lookups()).result;
    EXPECT_TRUE(text.contains(N(SU) + CRLF + QStringLiteral("sun") + CRLF + CRLF)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("เมษ+เมษ-") + N(SU) + CRLF + QStringLiteral("aries"))) << text.toStdString();
}

// A row holding the focused factor itself (the Sun focused, the row SU/MO or MO/SU):
// its picture with the point is the Moon on the Sun's axis, read from the doubled
// formula SU+SU-MO, and the section's header names that formula, "Sun/Sun=Moon",
// whichever end of the pair the Sun stands at.
TEST(PictureText, ARowWithTheFocusedFactorIsHeadedByTheDoubledFormula) {
    engine::ChartState chart;
    FakeDatabase db;
    const int SU = engine::SU, MO = engine::MO;
    // The Sun takes both places of the pair and the Moon stands as the third factor, the order in
    // which the doubled formula is looked up.
    db.formula[{2, SU + 1, SU + 1, MO + 1}] = QStringLiteral("moon on the sun's axis");
    db.formula[{3, SU + 1, MO + 1, 0}] = QStringLiteral("midpoint");
    const QString doubled = N(SU) + u'/' + N(SU) + u'=' + N(MO) + CRLF + QStringLiteral("moon on the sun's axis");
    // Both orders of the pair must give the same text. The midpoint text is in the database too,
    // so startsWith also proves that the doubled section comes first.
    for (const search::HitRow& row : {Row(SU, MO), Row(MO, SU)}) {
        const QString text = search::ComposePictureText(chart, Inputs(row, {SU, SU, SU}, 0), db.lookups()).result;
        EXPECT_TRUE(text.startsWith(doubled + CRLF + CRLF)) << text.toStdString();
        EXPECT_FALSE(text.contains(N(SU) + u'/' + N(MO) + u'=' + N(SU))) << "no text of its own, no header";
    }
}

TEST(PictureRows, TickedRowMeaningLookups) {
    const int SU = engine::SU, MO = engine::MO, MA = engine::MA, MC = engine::MC;
    struct Case {
        const char* what;
        // The pattern of the three selected factors decides the case: all equal is a factor point,
        // only the last two equal a midpoint, and all different a picture. 23 in every place is
        // the manual point.
        std::array<int16_t, 3> s;
        int a, b;
        const char* k;
        // The request is the kind of text, 2 or 3, followed by factor keys one above their index.
        // The factor that is also the point comes first and doubled: with MA as the point, both
        // MA/SU and SU/MA ask for MA, MA, SU.
        search::MeaningRequest expect;
    } cases[] = {
        {"manual point", {23, 23, 23}, SU, MO, "-", {3, SU + 1, MO + 1, 0}},
        {"factor point, A is it", {MA, MA, MA}, MA, SU, "0", {2, MA + 1, MA + 1, SU + 1}},
        {"factor point, B is it", {MA, MA, MA}, SU, MA, "0", {2, MA + 1, MA + 1, SU + 1}},
        {"factor point, reflected single", {MA, MA, MA}, SU, SU, "-", {2, MA + 1, SU + 1, 1}},
        {"factor point, other pair", {MA, MA, MA}, SU, MO, "0", {2, SU + 1, MO + 1, MA + 1}},
        {"midpoint, reflected single", {MA, MC, MC}, SU, SU, "-", {2, MA + 1, MC + 1, SU + 1}},
        {"midpoint, single", {MA, MC, MC}, SU, SU, "0", {2, MA + 1, MC + 1, SU + 1}},
        {"picture, single", {MA, MC, MO}, SU, SU, "0", {3, SU + 1, SU + 1, 0}},
        {"midpoint, pair", {MA, MC, MC}, SU, MO, "0", {3, SU + 1, MO + 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search::CheckedMeaningRequest(Row(c.a, c.b, c.k), c.s), c.expect) << c.what;
    // The line end stays with the first line, while a text without one comes back as it is, with
    // nothing added.
    EXPECT_EQ(search::FirstMeaningLine(QStringLiteral("first\r\nsecond")), QStringLiteral("first\r\n"));
    EXPECT_EQ(search::FirstMeaningLine(QStringLiteral("only")), QStringLiteral("only"));
}

TEST(PictureRows, PointRowsShowTheirFormulaAndTheHeightToggles) {
    formula::FormulaState points;
    // The index is the row's factor number less its base: row 103 reads user point 3 and row 203
    // special point 3.
    points.UserPointFormulas[3] = QStringLiteral("SOr/MOr");
    points.SpecialPointFormulas[3] = QStringLiteral("MCr+ASr-SOr");
    const QString box = QStringLiteral("JUt/SAt");
    EXPECT_EQ(search::PointRowResultText(Row(103, 103), points, box), QStringLiteral("SOr/MOr"));
    // No user formula is expected for 109, so the row's own notation is shown instead.
    EXPECT_EQ(search::PointRowResultText(Row(109, 109), points, box), QStringLiteral("row text"));
    // With 150 in the first place the text of the formula box is taken.
    EXPECT_EQ(search::PointRowResultText(Row(150, 23), points, box), box);
    EXPECT_EQ(search::PointRowResultText(Row(203, 203), points, box), QStringLiteral("MCr+ASr-SOr"));
    EXPECT_EQ(search::PointRowResultText(Row(603, 603), points, box), QStringLiteral("row text"))
        << "a derived point is no special point";
    // An ordinary pair yields no value at all, which lets a caller tell it from a point row.
    EXPECT_FALSE(search::PointRowResultText(Row(engine::SU, engine::MO), points, box).has_value());

    // Each list size has a short and a tall height: 5120 and 7480, or 2835 and 5090 when compact.
    // A double click goes to the tall one from any height tried here, except from the tall one
    // itself, which returns to the short.
    struct Case { bool compact; int from, to; } heights[] = {
        {false, 5120, 7480}, {false, 7480, 5120}, {false, 2835, 7480},
        {true, 2835, 5090}, {true, 5090, 2835}, {true, 7480, 5090},
    };
    for (Case h : heights) EXPECT_EQ(search::ListHeightAfterDblClick(h.compact, h.from), h.to) << h.from;
}

namespace {

// Radix: personal points at 0 degrees but SU at 100; MA 50, VE 200.
struct AnnotationChart {
    engine::ChartState chart;
    search::HitListState state;
    AnnotationChart() {
        engine::InitAspectTables(chart);
        auto& r = chart.ChartPositions[0];
        r[engine::SU] = 100 * kDeg;
        r[engine::MA] = 50 * kDeg;
        r[engine::VE] = 200 * kDeg;
        // Directed (forward ring 2) and converse (ring 3) positions.
        chart.ChartPositions[2][engine::MA] = Angle(100.5 * kDeg);
        chart.ChartPositions[3][engine::MA] = 5 * kDeg;
        // 27.5 lies 22.5 degrees from the radix MA at 50, an exact hit of class 9.
        chart.ChartPositions[2][engine::VE] = Angle(27.5 * kDeg);
        chart.ChartPositions[3][engine::VE] = 5 * kDeg;
        chart.ChartPositions[2][engine::JU] = 5 * kDeg;
        // JU stands at 5 degrees in both directed rings, 95 from the point at 100. That is 5
        // degrees past a square and too wide to count, so its row drops out.
        chart.ChartPositions[3][engine::JU] = 5 * kDeg;
        // The point is the radix SU (V = 100 degrees).
        state.HitListRequest = {0, engine::SU, engine::SU, engine::SU, 0, 1};
        // Entry 10 holds the ring of the listed point as text: "1" for a transit list, "2" for a
        // directed one.
        state.zavIzidado[10] = QStringLiteral("1");
    }
    // The rows are built anew on each call, so a test can compare a filtered list with an
    // untouched one.
    std::vector<search::HitRow> rows() const {
        return {Row(engine::MA, engine::MA), Row(engine::JU, engine::JU), Row(engine::MA, engine::MA, "0", 2),
                Row(engine::MA, engine::VE, "0", 1), Row(103, 103)};
    }
};

// The class is an index into the aspect signs: 0 is the conjunction and 9 the 22.5-degree step.
QString Mk(int cls) { return engine::Aspects().AspectGlyphs45[size_t(cls)]; }
QString D() { return QString(platform::GlyphChar(214)); }

}  // namespace

TEST(HitAnnotations, TransitListKeepsTheStruckRowsWithTheirAnnotation) {
    AnnotationChart t;
    std::vector<search::HitRow> rows = t.rows();
    ASSERT_TRUE(search::AnnotateTransitHits(t.chart, t.state, rows));
    ASSERT_EQ(rows.size(), 2u) << "JU has no hit; the directed row and the user point go";
    // MA at 100.5 is half a degree from the point at 100, which still counts as a conjunction. The
    // point itself is written as R.
    EXPECT_EQ(rows[0].cells[search::ColPosition], G(engine::MA) + D() + Mk(0) + u'R') << "directed MA on the point";
    EXPECT_EQ(rows[1].cells[search::ColPosition], G(engine::VE) + D() + Mk(9) + G(engine::MA))
        << "directed VE 22.5 degrees from the radix MA";
    // The row keeps its own factors in their order, although the annotation names VE first.
    EXPECT_EQ(rows[1].cells[search::ColI], QString::number(engine::MA));
    EXPECT_EQ(rows[0].notationColour, search::kColourDefault) << "colours and ticks are not carried over";
    EXPECT_FALSE(rows[0].checked);
    // The number of rows kept is stored as text.
    EXPECT_EQ(t.state.zavIzidado[4], QStringLiteral("2"));

    // Under solar arc V2 ring 3 is the forward ring: the converse MA now hits the point.
    AnnotationChart v2;
    // With the rings exchanged, MA at 100.5 in ring 2 is converse and the forward MA at 5 misses.
    // The annotation is turned round for a converse hit: R comes first and MA last.
    v2.chart.DirectionMode = 1;
    std::vector<search::HitRow> single{Row(engine::MA, engine::MA)};
    ASSERT_TRUE(search::AnnotateTransitHits(v2.chart, v2.state, single));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].cells[search::ColPosition], u'R' + D() + Mk(0) + G(engine::MA));
}

TEST(HitAnnotations, OtherModesAndTheBirthDateLeaveTheListAsItWas) {
    AnnotationChart t;
    t.state.HitListRequest[0] = 3;   // A/B//C
    std::vector<search::HitRow> rows = t.rows();
    // A false result means the rows were left alone, so the caller still holds its full list.
    EXPECT_FALSE(search::AnnotateTransitHits(t.chart, t.state, rows));
    EXPECT_EQ(rows.size(), t.rows().size());

    AnnotationChart d;
    d.state.zavIzidado[10] = QStringLiteral("2");
    rows = d.rows();
    // The pair holds the birth date and the date looked at. When they are equal nothing has been
    // directed yet.
    EXPECT_FALSE(search::AnnotateDirectionHits(d.chart, d.state, {40000, 40000}, rows)) << "same dates";
    EXPECT_EQ(rows.size(), d.rows().size());
    ASSERT_TRUE(search::AnnotateDirectionHits(d.chart, d.state, {40000, 41000}, rows));
    ASSERT_FALSE(rows.empty());
    // The same half-degree hit as in the transit list, but the struck factor is now named by its
    // glyph, SU, in place of R.
    EXPECT_EQ(rows[0].cells[search::ColPosition], G(engine::MA) + D() + Mk(0) + G(engine::SU))
        << "a directed single row is tested against the personal points";
}
