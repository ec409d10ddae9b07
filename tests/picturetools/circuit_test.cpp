// The repeated-factor window as data: which rows of the main list it keeps, what a
// click on a row reads and marks, and the Copy report. Expected texts are written by
// hand from the window's rules; lookups are fakes that name their arguments.
#include "picturetools/circuit.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace picturetools;

namespace {

// A main-list row: id in the position column, i, j, k, ring and the StarSort key.
CircuitRow Row(const char* id, const char* i, const char* j, const char* k, const char* ring,
               const char* starSort, bool checked = true) {
    CircuitRow r;
    // A non-empty text, because the filter has to blank this column: the starred test below looks
    // for an empty item and a cleared check mark in the rows it gets back, which proves something
    // only if both went in set.
    r.cells[CcItem] = QStringLiteral("x");
    r.cells[CcPosition] = QString::fromUtf8(id);
    r.cells[CcI] = QString::fromUtf8(i);
    r.cells[CcJ] = QString::fromUtf8(j);
    r.cells[CcK] = QString::fromUtf8(k);
    r.cells[CcStarType] = QString::fromUtf8(ring);
    // In these rows the key is two digits of i followed by three of the ring, so 3/4 in ring 1
    // carries 03001. The second factor is not part of it: 3/4 and 3/7 in ring 0 share 03000, which
    // is how another pair can come to stand between two rows of the same pair.
    r.cells[CcStarSort] = QString::fromUtf8(starSort);
    r.checked = checked;
    return r;
}

// Joins the ids in the order of the rows, so one string comparison checks which rows were kept,
// their order and that no row comes twice. An empty list gives an empty string, the form in which
// a case says that nothing is kept.
QString Ids(const std::vector<CircuitRow>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.cells[CcPosition];
    return ids.join(QLatin1Char(' '));
}

// Gives a QString, so that a literal can be appended directly, as in G(191) + "p".
QString G(int code) { return QString(platform::GlyphChar(code)); }

}  // namespace

// Without a focus or CheckStar a pair survives only when it also stands in another ring; the same
// pair twice in ring 0 is dropped, even with a different k. The kept rows come out by ring, x0 x2
// x1 becoming x0 x1 x2, while a relation listing bypasses both rules and returns b before a
// although its key 03001 is the higher one.
TEST(CircuitFilter, KeepsPairsRecurringInAnotherRing) {
    const std::array<int, 3> pluto{13, 13, 13};  // a focus none of the rows has
    // The braces of a request hold, in order, the relation-listing switch, CheckStar and the three
    // focus factors. A focus of {3, 4, 4} means the pair 3/4, which is then kept even if it occurs
    // in one ring only.
    struct Case {
        const char* what;
        std::vector<CircuitRow> rows;
        CircuitFillRequest request;
        const char* kept;
    } cases[] = {
        {"a pair in two rings with another pair of the same A between them (kept)",
         {Row("m0", "3", "4", "0", "0", "03000"), Row("v0", "3", "7", "0", "0", "03000"),
          Row("m1", "3", "4", "0", "1", "03001")},
         {false, false, pluto}, "m0 m1"},
        {"the later ring of a pair whose C is Jupiter (kept)",
         {Row("p0", "7", "8", "0", "0", "07000"), Row("p1", "7", "8", "9", "1", "07001")},
         {false, false, pluto}, "p0 p1"},
        {"a special row of ring code 9 only stands before a change",
         {Row("p0", "7", "8", "0", "0", "07000"), Row("q9", "7", "8", "0", "9", "07009")},
         {false, false, pluto}, "p0"},
        {"three rings of one pair in ring order",
         {Row("x0", "3", "4", "0", "0", "03000"), Row("x2", "3", "4", "0", "2", "03002"),
          Row("x1", "3", "4", "0", "1", "03001")},
         {false, false, pluto}, "x0 x1 x2"},
        {"a pair twice in one ring only", {Row("a", "3", "4", "0", "0", "03000"), Row("b", "3", "4", "+", "0", "03000")},
         {false, false, pluto}, ""},
        {"one row", {Row("a", "3", "4", "0", "0", "03000")}, {false, false, pluto}, ""},
        {"one personal point with CheckStar", {Row("s", "3", "3", "0", "1", "03001")}, {false, true, pluto}, "s"},
        {"the focused pair found once",
         {Row("y", "2", "6", "0", "0", "02000"), Row("a", "3", "4", "0", "1", "03001")},
         {false, false, {3, 4, 4}}, "a"},
        {"the focused pair alone, first in order", {Row("a", "3", "4", "0", "1", "03001")},
         {false, false, {3, 4, 4}}, "a"},
        {"the focused pair in two rings, each row once",
         {Row("y", "2", "6", "0", "0", "02000"), Row("a0", "3", "4", "0", "0", "03000"),
          Row("a1", "3", "4", "0", "1", "03001")},
         {false, false, {3, 4, 4}}, "a0 a1"},
        {"a relation listing: every row in the main list's order",
         {Row("b", "3", "4", "0", "1", "03001"), Row("a", "2", "2", "0", "0", "02000")},
         {true, false, pluto}, "b a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(FillCloseCircuit(c.rows, c.request)), QString::fromUtf8(c.kept)) << c.what;
}

// The rows go in out of order so that the result shows the sorting: mo1 stands before su1 and
// comes out after it. Venus alone is kept in neither run, since it is not a personal point, does
// not recur and is not the focus.
TEST(CircuitFilter, PersonalPointsOnTheirOwnAndTheArPairs) {
    // The transit Moon and Sun on the radix Sun, AR alone, AR with the Sun in two rings,
    // Venus alone and the Sun/Moon pair in two rings.
    const std::vector<CircuitRow> rows{
        Row("mo1", "4", "4", "0", "1", "04001"), Row("su1", "3", "3", "0", "1", "03001"),
        Row("ar", "0", "0", "0", "0", "00000"),  Row("arp0", "0", "3", "0", "0", "00000"),
        Row("arp1", "0", "3", "0", "1", "00001"), Row("ve", "7", "7", "0", "1", "07001"),
        Row("pr0", "3", "4", "0", "0", "03000"),  Row("pr1", "3", "4", "0", "1", "03001"),
    };
    // CheckStar: the personal points first by index, every pair holding AR out of the runs.
    const auto starred = FillCloseCircuit(rows, {false, true, {3, 3, 3}});
    // Of the eight rows, arp0 and arp1 fall out because their pair holds AR, and ve because 7 is
    // no personal point. The single points precede the recurring pair 3/4.
    EXPECT_EQ(Ids(starred), QStringLiteral("ar su1 mo1 pr0 pr1"));
    // Stops the test here if the count is wrong, because the lines below index up to starred[3].
    ASSERT_EQ(starred.size(), 5u);
    // A personal point kept on its own gets 0 and 0 as its pair, not 3 and 3, and its key is
    // rewritten from 03001 to 00003. The rows of a recurring pair keep their own two factors, as
    // starred[3] shows with 3 and 4.
    EXPECT_EQ(starred[1].pairFirst(), QStringLiteral("0"));
    EXPECT_EQ(starred[1].pairSecond(), QStringLiteral("0"));
    EXPECT_EQ(starred[1].cells[CcStarSort], QStringLiteral("00003"));
    EXPECT_EQ(starred[3].pairFirst(), QStringLiteral("3"));
    EXPECT_EQ(starred[3].pairSecond(), QStringLiteral("4"));
    for (const auto& r : starred) {
        EXPECT_TRUE(r.cells[CcItem].isEmpty());
        EXPECT_FALSE(r.checked);
    }
    // Without it the AR pair recurs like any other and the focused Sun stays.
    EXPECT_EQ(Ids(FillCloseCircuit(rows, {false, false, {3, 3, 3}})), QStringLiteral("arp0 arp1 su1 pr0 pr1"));
}

// ---------------------------------------------------------------- reading

namespace {

// Thai names stood in by "n" and the factor number; codes stay the program's.
engine::NameTables TestNames() {
    // Only the names in row 0 are replaced, after the tables are filled; done the other way round,
    // the filling could overwrite them. Block headings therefore read n7/n8, while the distance
    // line, built from the codes, still reads VE-MA.
    engine::NameTables t;
    engine::FillNameTables(t);
    for (int f = 0; f <= 23; ++f) t.FactorNames[0][size_t(f)] = QStringLiteral("n%1").arg(f);
    return t;
}

// Lookups that answer with their own call (codes as given), except the calls listed
// as finding nothing.
struct FakeLookups {
    // Checked before the answers, so a call listed in both places finds nothing.
    std::set<QString> missing;
    // Fixed texts for chosen calls, used where the test needs a real meaning, for instance one of
    // two lines to see how much of it is taken.
    std::map<QString, QString> answers;

    // Both functions hold a pointer to this object, so the FakeLookups must outlive the returned
    // lookups and stay where it is. The tests keep it in a named variable and pass the lookups on
    // within one call.
    CircuitLookups lookups() const {
        return {[this](int mode, int a, int b, int c) {
                    // A call with no prepared answer returns its own key, so the expected text
                    // shows which lookup filled each block and with which arguments. The codes are
                    // the factor number plus one, with 0 for an unused place: the pair 7/8 is
                    // asked for as F3(8,9,0).
                    const QString key = QStringLiteral("F%1(%2,%3,%4)").arg(mode).arg(a).arg(b).arg(c);
                    if (missing.count(key)) return QString();
                    const auto it = answers.find(key);
                    return it != answers.end() ? it->second : key;
                },
                [this](int a, int b, int c, int d) {
                    const QString key = QStringLiteral("SP(%1,%2,%3,%4)").arg(a).arg(b).arg(c).arg(d);
                    return missing.count(key) ? QString() : key;
                }};
    }
};

// The shape of one block of the reading: header line, text, then an empty line. With an empty text
// it would give the header and three line ends, exactly what the case of the pair without a
// meaning spells out.
QString Block(const QString& header, const QString& text) { return header + "\r\n" + text + "\r\n\r\n"; }

// Positions are whole arc-seconds. Each value occurs once, so a number in an expected mark
// identifies the ring and factor it was read from. The mirror of factor 8 is 900000 and not
// 1296000 - 500000 = 796000, so the marks come out right only when the mirror table itself is
// read.
engine::ChartState TestChart() {
    engine::ChartState c;
    c.ChartPositions[0][7] = 36000;    // VE 10:00
    c.ChartPositions[0][8] = 199800;   // MA 55:30
    c.ChartPositions[1][3] = 100000;
    c.ChartPositions[1][4] = 300000;
    c.ChartPositions[1][7] = 400000;
    c.ChartPositions[1][8] = 500000;
    c.ChartPositions[2][3] = 150000;
    c.ChartPositions[2][4] = 250000;
    c.MirrorPositions[1][7] = 896000;
    c.MirrorPositions[1][8] = 900000;
    return c;
}

// The three factors encode the kind of point: {3, 3, 3} is a single factor, {3, 4, 4} a midpoint
// and {3, 4, 9} a three-factor picture. Repeating the last factor is what tells the first two
// kinds from the third.
CircuitContext Focus(std::array<int, 3> s, const char* mode = "0", const QString& label = QStringLiteral("L")) {
    CircuitContext ctx;
    ctx.selectedFactors = s;
    ctx.header[0] = label;
    // The degree that the title of the manual point prints after its name.
    ctx.header[1] = QStringLiteral("34.17");
    ctx.header[6] = QStringLiteral("1");
    ctx.header[7] = QString::fromUtf8(mode);
    // Selects how the lines to the point are found in the marks test: 2 takes the exact longitude
    // in header[8], 4 and 6 a directed and a transit midpoint.
    ctx.header[8] = QStringLiteral("123456");
    ctx.header[10] = QStringLiteral("0");
    ctx.pictureListRing = 2;
    return ctx;
}

// A row as the user would click it, without id or sort key. Its longitude is text with a leading
// zero, 0777777, and comes back as the number 777777 in the point mark.
CircuitRow Clicked(const char* i, const char* j, const char* k, const char* ring, const char* aspect = "0",
                   const QString& picture = QStringLiteral("p")) {
    CircuitRow r = Row("", i, j, k, ring, "");
    r.cells[CcAspect] = QString::fromUtf8(aspect);
    r.cells[CcOrb] = QStringLiteral("1.05");
    r.cells[CcLibda] = QStringLiteral("0777777");
    r.cells[CcPicture] = picture;
    return r;
}

}  // namespace

// A missing meaning has two outcomes. An equation such as n7/n8=n3 loses its whole block, whereas
// the pair block n7/n8 keeps its header over an empty text. The end of the reading depends on the
// row: two different factors close with the radix distance, 199800 - 36000 = 163800 seconds or
// 45:30, and a row with one factor twice closes with that factor's own meaning instead.
TEST(CircuitReading, BlocksByFocusAndRow) {
    const auto names = TestNames();
    const auto chart = TestChart();
    struct Case {
        const char* what;
        std::array<int, 3> focus;
        CircuitRow row;
        std::set<QString> missing;
        QString expect;
    } cases[] = {
        {"a single factor on a single factor: no distance line",
         {3, 3, 3}, Clicked("4", "4", "0", "1"), {},
         Block("n4.n4.n3", "SP(4,4,5,5)") + Block("n4/n4=n3", "F2(5,5,4)") + Block("n3/n3=n4", "F2(4,4,5)") +
             Block("n3/n4", "F3(4,5,0)") + Block("n4/n4", "F3(5,5,0)") + Block("n4", "F3(5,0,0)")},
        {"a pair on a midpoint: the sums, the pair and its distance",
         {3, 4, 4}, Clicked("7", "8", "0", "0"), {},
         Block("n3.n4.n7.n8", "SP(4,5,8,9)") + Block("n3+n4-n8", "F2(4,5,9)") + Block("n3+n4-n7", "F2(4,5,8)") +
             Block("n7+n8-n4", "F2(8,9,5)") + Block("n7+n8-n3", "F2(8,9,4)") + Block("n7/n8", "F3(8,9,0)") +
             "VE-MA=45:30   /2=22:45\r\n\r\n"},
        {"a single factor on a three-factor picture whose C it is",
         {3, 4, 9}, Clicked("9", "9", "0", "1"), {},
         Block("n3.n4.n9", "SP(4,5,10,10)") + Block("n3/n4=n9", "F2(4,5,10)") + Block("n9/n9=n4", "F2(10,10,5)") +
             Block("n9/n9=n3", "F2(10,10,4)") + Block("n9/n9=n9", "F2(10,10,10)") + Block("n9/n9", "F3(10,10,0)") +
             Block("n9", "F3(10,0,0)")},
        {"the pair's own picture missing leaves the blocks before it",
         {3, 3, 3}, Clicked("7", "8", "0", "0"), {QStringLiteral("F2(8,9,4)")},
         Block("n3.n7.n8", "SP(4,4,8,9)") + Block("n7/n8", "F3(8,9,0)") + "VE-MA=45:30   /2=22:45\r\n\r\n"},
        {"the pair block keeps its header without a meaning; a pair holding the focus",
         {7, 7, 7}, Clicked("7", "8", "0", "0"), {QStringLiteral("F3(8,9,0)")},
         Block("n7.n7.n8", "SP(8,8,8,9)") + Block("n7/n8=n7", "F2(8,9,8)") + Block("n7/n7=n8", "F2(8,8,9)") +
             "n7/n8\r\n\r\n\r\n" + "VE-MA=45:30   /2=22:45\r\n\r\n"},
    };
    for (const Case& c : cases) {
        FakeLookups fake{c.missing, {}};
        const auto reading = ReadCircuitRow(c.row, Focus(c.focus), chart, names, fake.lookups());
        EXPECT_EQ(reading.result, c.expect) << c.what;
    }
}

// The distance is the shorter way round: 1295400 and 1200 differ by 1294200 seconds, so 1296000 -
// 1294200 = 1800 is shown as 0:30. Seconds are cut from the distance, 7199 giving 1:59, but its
// half is first rounded to a whole second; cutting 3599.5 directly would show 0:59 where 1:00 is
// expected.
TEST(CircuitReading, DistanceLineWrapsAndHalvesToEven) {
    const auto names = TestNames();
    FakeLookups fake;
    struct Case {
        engine::Angle su, mo;
        const char* line;
    } cases[] = {
        {0, 163800, "SU-MO=45:30   /2=22:45"},
        {1295400, 1200, "SU-MO=0:30   /2=0:15"},        // 359:50 and 0:20
        {0, 7199, "SU-MO=1:59   /2=1:00"},             // 3599.5 seconds go to 3600
        {0, 7201, "SU-MO=2:00   /2=1:00"},             // 3600.5 seconds go to 3600
    };
    // The focus 9 is not in the pair 3/4, so other blocks surround the distance line. That is why
    // the text is searched for the line, with its empty line after it, and not compared as a
    // whole.
    for (const Case& c : cases) {
        engine::ChartState chart;
        chart.ChartPositions[0][3] = c.su;
        chart.ChartPositions[0][4] = c.mo;
        const auto text = ReadCircuitRow(Clicked("3", "4", "0", "0"), Focus({9, 9, 9}), chart, names, fake.lookups()).result;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.line) + "\r\n\r\n")) << c.line << "\n" << text.toStdString();
    }
}

// The marks are compared as an ordered list, so a change in the drawing order fails too. The glyph
// marks carry ring, factor and reflection but no position, the line marks the positions at both
// ends.
TEST(CircuitReading, MarksOnTheWheel) {
    const auto names = TestNames();
    const auto chart = TestChart();
    FakeLookups fake;
    using M = CircuitMark;
    // The default mark leads each expected list, even that of an empty row. A pair of ring 3
    // brings it a second time, in place of its glyphs and line.
    const M hide{};
    auto line = [](int i, engine::Angle a, engine::Angle b) { return M{M::Line, i, a, b, 0, 0, false}; };
    auto onRing = [](int i, engine::Angle a, engine::Angle b, int r) { return M{M::LineOnRing, i, a, b, r, 0, false}; };
    auto glyph = [](int i, int f, int r, bool mirror) { return M{M::Glyph, i, 0, 0, r, f, mirror}; };
    const M point{M::Point, 2, 777777, 0, 0, 0, false};
    const QString marked = QStringLiteral("p ") + G(149);
    const QString markedLabel = QStringLiteral("L ") + G(149);

    // In the midpoint case with four lines, A stands at 400000 and the point's factors at 100000
    // and 300000. The second is nearer, so A is joined to 300000 and B, at 500000, to 100000.
    struct Case {
        const char* what;
        CircuitRow row;
        CircuitContext ctx;
        double rotation;
        std::vector<M> expect;
    } cases[] = {
        {"a plain pair", Clicked("7", "8", "0", "1"), Focus({3, 3, 3}), 0,
         {hide, glyph(0, 7, 1, false), glyph(1, 8, 1, false), onRing(6, 400000, 500000, 1), point}},
        {"B reflected", Clicked("7", "8", "*", "1"), Focus({3, 3, 3}), 0,
         {hide, glyph(0, 7, 1, false), glyph(1, 8, 1, true), onRing(6, 400000, 900000, 1), point}},
        {"both reflected", Clicked("7", "8", "-", "1"), Focus({3, 3, 3}), 0,
         {hide, glyph(0, 7, 1, true), glyph(1, 8, 1, true), onRing(6, 896000, 900000, 1), point}},
        {"a reflected single factor", Clicked("7", "7", "-", "1"), Focus({3, 3, 3}), 0,
         {hide, glyph(0, 7, 1, true), point}},
        {"a pair of ring 3: only the picture's point", Clicked("7", "8", "0", "3"), Focus({3, 3, 3}), 0,
         {hide, hide, point}},
        {"a cross-ring row: A directed, B radix", Clicked("7", "8", "v", "20"), Focus({3, 3, 3}), 0,
         {hide, glyph(0, 7, 2, false), glyph(1, 8, 0, false), point}},
        {"a user point's code marks nothing", Clicked("200", "8", "0", "1"), Focus({3, 3, 3}), 0,
         {hide, glyph(1, 8, 1, false), point}},
        {"a ring without glyphs or positions marks only the point", Clicked("7", "8", "0", "15"), Focus({3, 3, 3}), 0,
         {hide, point}},
        {"an empty row", CircuitRow{}, Focus({3, 3, 3}), 0, {hide}},
        {"a marked pair on a factor", Clicked("7", "8", "0", "1", "0", marked), Focus({3, 3, 3}), 0,
         {hide, line(0, 400000, 500000), line(1, 400000, 100000), line(2, 500000, 100000), glyph(0, 7, 1, false),
          glyph(1, 8, 1, false), onRing(6, 400000, 500000, 1), point}},
        {"the same on a turned wheel", Clicked("7", "8", "0", "1", "0", marked), Focus({3, 3, 3}), 15,
         {hide, glyph(0, 7, 1, false), glyph(1, 8, 1, false), onRing(6, 400000, 500000, 1), point}},
        {"the same at a square", Clicked("7", "8", "0", "1", "90", marked), Focus({3, 3, 3}), 0,
         {hide, glyph(0, 7, 1, false), glyph(1, 8, 1, false), onRing(6, 400000, 500000, 1), point}},
        {"a three-factor point: lines to its exact longitude", Clicked("7", "8", "0", "1", "180", marked),
         Focus({3, 4, 9}, "2"), 0,
         {hide, line(0, 400000, 500000), line(1, 400000, 123456), line(2, 500000, 123456), glyph(0, 7, 1, false),
          glyph(1, 8, 1, false), onRing(6, 400000, 500000, 1), point}},
        {"a marked transit midpoint: the nearer factor pairs with A", Clicked("7", "8", "0", "1", "0", marked),
         Focus({3, 4, 4}, "6", markedLabel), 0,
         {hide, line(0, 400000, 500000), line(1, 500000, 100000), line(2, 400000, 300000), line(3, 100000, 300000),
          glyph(0, 7, 1, false), glyph(1, 8, 1, false), onRing(6, 400000, 500000, 1), point}},
        {"a single factor on a marked directed midpoint", Clicked("7", "7", "0", "1", "180"),
         Focus({3, 4, 4}, "4", markedLabel), 0,
         {hide, line(0, 150000, 300000), line(1, 400000, 150000), line(2, 400000, 300000), glyph(0, 7, 1, false),
          point}},
    };
    // The loop variable is not const because the rotation of the case is written into its context
    // here; Focus leaves that field unset.
    for (Case& c : cases) {
        c.ctx.wheelRotation = c.rotation;
        const auto reading = ReadCircuitRow(c.row, c.ctx, chart, names, fake.lookups());
        EXPECT_EQ(reading.marks, c.expect) << c.what;
    }
}

// The row's factors, k, signed aspect and orb are passed on as text, unchanged. The fourth entry,
// 2, equals the pictureListRing set in Focus and not the ring of the clicked row, which is 1.
TEST(CircuitReading, SelectedPictureOfTheRow) {
    const auto names = TestNames();
    FakeLookups fake;
    const auto reading =
        ReadCircuitRow(Clicked("7", "8", "*", "1", "-135"), Focus({3, 3, 3}), TestChart(), names, fake.lookups());
    const std::array<QString, 7> expect{"7", "8", "*", "2", "-135", "1.05", "1"};
    EXPECT_EQ(reading.selectedPicture, expect);
}

// ---------------------------------------------------------------- report

namespace {

// These rows do not pass through FillCloseCircuit, so the pair columns it would fill are set here
// from the row's own factors, as the filter does for a recurring pair.
CircuitRow ReportRow(const char* i, const char* j, const char* k, const char* ring, const char* aspect,
                     const char* orb, bool checked = true) {
    CircuitRow r = Row("", i, j, k, ring, "", checked);
    r.cells[CcAspect] = QString::fromUtf8(aspect);
    r.cells[CcOrb] = QString::fromUtf8(orb);
    r.cells[CcPairFirst] = r.a();
    r.cells[CcPairSecond] = r.b();
    return r;
}

}  // namespace

// The label decides the form of the title, but its text is not copied: "-L" puts a minus before
// SU, and "L+M" with the factors 3, 4, 7 gives SU+MO-VE. The labels of the progressed points
// replace both the prefix and the code. A method without a suffix still leaves the separating
// blank, hence " SU".
TEST(CircuitReport, Titles) {
    const auto& names = engine::Names();
    struct Case {
        const char* what;
        std::array<int, 3> focus;
        QString label;
        QString listingRing;
        int directionMode, lunarArcType, meridianProgress;
        const char* expect;
    } cases[] = {
        {"a transit factor", {3, 3, 3}, "L", "1", 0, 0, 0, "t SU"},
        {"a radix midpoint", {3, 4, 4}, "L", "0", 0, 0, 0, "r SU/MO"},
        {"a reflected point", {3, 3, 3}, "-L", "0", 0, 0, 0, "r -SU"},
        {"a picture point", {3, 4, 7}, "L+M", "0", 0, 0, 0, "r SU+MO-VE"},
        {"solar arc V2", {3, 3, 3}, "L", "0", 1, 0, 0, "v2 SU"},
        {"the second lunar arc", {3, 3, 3}, "L", "0", 2, 1, 0, "v6 SU"},
        {"progression", {3, 3, 3}, "L", "0", 3, 0, 0, "p SU"},
        {"method 7", {3, 3, 3}, "L", "0", 7, 0, 0, "v7 SU"},
        {"another method has no suffix", {3, 3, 3}, "L", "0", 5, 0, 0, " SU"},
        {"the manual point by name and degree", {23, 23, 23}, "L", "0", 0, 0, 0, "r Manual 34.17"},
        {"the progressed MC", {1, 1, 1}, G(191) + "p", "0", 0, 0, 0, "Mp"},
        {"the progressed MC, meridian progress", {1, 1, 1}, G(191) + "p", "0", 0, 0, 1, "pMC"},
        {"the progressed ascendant", {2, 2, 2}, G(192) + "Sp", "0", 0, 0, 0, "ASp"},
        {"the progressed Moon", {4, 4, 4}, G(194) + "p", "0", 0, 0, 0, "pMO"},
    };
    // Context and chart are built anew for each case, so a direction method set for one title
    // cannot carry over into the next.
    for (const Case& c : cases) {
        CircuitContext ctx = Focus(c.focus);
        ctx.header[0] = c.label;
        ctx.header[10] = c.listingRing;
        engine::ChartState chart;
        chart.DirectionMode = c.directionMode;
        chart.LunarArcType = c.lunarArcType;
        chart.DefaultMeridianProgress = c.meridianProgress;
        EXPECT_EQ(CircuitReportTitle(ctx, chart, names), QString::fromUtf8(c.expect)) << c.what;
    }
}

// Aspects lose their sign and -157.5 is written as 22.5; a k of "-" puts a minus before the
// factor, and 4/4 is written once as MO. Variant 1 adds the orb after the aspect. The t of the
// last equation is carried over from the unchecked ring 1 row before it.
TEST(CircuitReport, BodiesOfTheVariants) {
    const auto& names = engine::Names();
    engine::ChartState chart;  // solar arc V1: ring 2 is "v1"
    const std::vector<CircuitRow> rows{
        ReportRow("3", "4", "0", "0", "0", "0.10"),
        ReportRow("3", "4", "0", "1", "-90", "1.05"),
        ReportRow("3", "7", "0", "2", "-157.5", "0.30"),
        ReportRow("4", "4", "-", "1", "180", "0.20", false),   // unchecked: only its ring suffix counts
        ReportRow("4", "4", "-", "200", "180", "0.40"),
    };
    // The answer for SU/MO has two lines and variant 3 prints just the first. Any other meaning
    // that reached the text would show up as its key, so the expected strings also exclude stray
    // lookups.
    FakeLookups fake{{QStringLiteral("F3(5,5,0)")}, {{QStringLiteral("F3(4,5,0)"), QStringLiteral("Sun-Moon\r\nmore")}}};
    const auto ctx = Focus({3, 4, 4});
    struct Case {
        int variant;
        const char* expect;
    } cases[] = {
        {0, " =r SU/MO[0] =t SU/MO[90]\r\n =v1 SU/VE[22.5] =t -MO[180]\r\n"},
        {1, " =r SU/MO[0,0.10] =t SU/MO[90,1.05]\r\n =v1 SU/VE[22.5,0.30] =t -MO[180,0.40]\r\n"},
        {3, " =r SU/MO[0] =t SU/MO[90]\r\nSun-Moon\r\n\r\n\r\n =v1 SU/VE[22.5] =t -MO[180]\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircuitReportBody(rows, c.variant, ctx, chart, names, fake.lookups()), QString::fromUtf8(c.expect))
            << "variant " << c.variant;

    // A pair in three rings: its meaning once, after its last equation.
    const std::vector<CircuitRow> three{ReportRow("3", "4", "0", "0", "0", "0.10"),
                                        ReportRow("3", "4", "0", "1", "90", "0.10"),
                                        ReportRow("3", "4", "0", "2", "45", "0.10")};
    FakeLookups single{{}, {{QStringLiteral("F3(4,5,0)"), QStringLiteral("M")}}};
    EXPECT_EQ(CircuitReportBody(three, 3, ctx, chart, names, single.lookups()),
              QStringLiteral(" =r SU/MO[0] =t SU/MO[90] =v1 SU/MO[45]\r\nM\r\n\r\n"));

    // Variant 4 on a single factor: the title after each continuing row, the picture on
    // the point for a pair without it, the pair's own meaning for a pair with it.
    const auto onSun = Focus({3, 3, 3});
    // With the Sun as focus the two pairs take different lookups: 7/8 does not hold factor 3 and
    // is read as the picture F2(8,9,4), while 3/4 holds it and is read as the pair F3(4,5,0).
    const std::vector<CircuitRow> pairs{ReportRow("7", "8", "0", "0", "0", "0.10"),
                                        ReportRow("7", "8", "0", "1", "90", "0.10"),
                                        ReportRow("3", "4", "0", "0", "0", "0.10"),
                                        ReportRow("3", "4", "0", "1", "0", "0.10")};
    FakeLookups onPoint{{}, {{QStringLiteral("F2(8,9,4)"), QStringLiteral("VM")}, {QStringLiteral("F3(4,5,0)"), QStringLiteral("SM")}}};
    EXPECT_EQ(CircuitReportBody(pairs, 4, onSun, chart, names, onPoint.lookups()),
              QStringLiteral(" =r VE/MA[0] =t VE/MA[90] =r SU\r\nVM\r\n\r\n =r SU/MO[0] =t SU/MO[0] =r SU\r\nSM\r\n\r\n"));

    // No row checked: an empty line.
    std::vector<CircuitRow> none = rows;
    // Even with no row to write, the body is one line end and not an empty string.
    for (auto& r : none) r.checked = false;
    EXPECT_EQ(CircuitReportBody(none, 3, ctx, chart, names, fake.lookups()), QStringLiteral("\r\n"));
}

// The document strings together title and body for each variant, whereas the clipboard ends up
// with the last body alone, without a title. Variant 4 is written for the single factor 3 but not
// for a midpoint or the manual point 23, so the clipboard holds variant 4 in the first case and
// variant 3 in the others.
TEST(CircuitReport, CopyWritesTheVariantsAndLeavesTheLastBody) {
    const auto& names = engine::Names();
    engine::ChartState chart;
    const std::vector<CircuitRow> rows{ReportRow("7", "8", "0", "0", "0", "0.10"),
                                       ReportRow("7", "8", "0", "1", "90", "0.20")};
    FakeLookups fake;
    struct Case {
        std::array<int, 3> focus;
        std::vector<int> variants;
    } cases[] = {{{3, 3, 3}, {0, 1, 3, 4}}, {{3, 4, 4}, {0, 1, 3}}, {{23, 23, 23}, {0, 1, 3}}};
    for (const Case& c : cases) {
        const auto ctx = Focus(c.focus);
        const auto report = CircuitCopyReport(rows, ctx, chart, names, fake.lookups());
        const QString title = CircuitReportTitle(ctx, chart, names);
        QString expect;
        // The expected text is put together from the title and body functions, whose own output is
        // compared with literal texts in the tests above; what is checked here is the choice of
        // variants and their order.
        for (int v : c.variants) expect += title + CircuitReportBody(rows, v, ctx, chart, names, fake.lookups());
        EXPECT_EQ(listings::RenderText(report.document), expect) << c.focus[0] << "/" << c.focus[1];
        EXPECT_EQ(report.clipboard, CircuitReportBody(rows, c.variants.back(), ctx, chart, names, fake.lookups()));
        // Must hold before front() is called, which is undefined on an empty list.
        ASSERT_FALSE(report.document.blocks.empty());
        const auto& first = report.document.blocks.front().spans.front();
        EXPECT_EQ(first.text, title);
        EXPECT_TRUE(first.bold);
        EXPECT_EQ(first.colour, listings::kHeadingColour);
        EXPECT_FALSE(report.document.blocks.front().spans[1].bold);
    }
}
