// The formula list: the database searches of every shape against the fixture
// reference database (expected rows read by hand from the samples,
// data/fixture/samples/reference/Formula.tsv), the drop of other windows' rows, a
// refused statement, and the list operations.
#include "search/formulaexplain.h"
#include "search/formulalist.h"
#include "store/database.h"
#include "store/records.h"
#include "store/seed.h"
#include "test_support.h"

#include <QDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace search;

namespace {

// Runs the formula searches and drops against fixture databases, and checks the list operations,
// drop sources and explanations on rows built in place. The fixture opens the databases in a newly
// named folder for every test and closes them afterwards, so one test can drop a table or insert
// rows without disturbing another. Requests go through Run to SearchFormulas, and Cids reduces the
// result to its ids in list order. store::LastSql is state shared by the searches, so it is read
// straight after the search it concerns.
class FormulaSearchDb : public ::testing::Test {
protected:
    void SetUp() override {
        // The UUID in the folder name keeps the tests from opening each other's databases, which
        // matters because some of them change the Formula table.
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("formulas-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        // A fatal failure here makes GoogleTest skip the test body, yet TearDown still runs, so
        // CloseDBs is also reached after a failed open.
        ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
    }
    void TearDown() override { store::CloseDBs(); }

    // Starts from fresh separators on each call, because a search can keep joiners left by the one
    // before. A test that checks this carry-over calls SearchFormulas with its own separators.
    FormulaSearchResult Run(const FormulaSearchRequest& r) {
        FormulaSeparators s;
        return SearchFormulas(r, s, engine::Names());
    }
    // Keeps the row order, so comparing with a vector checks sequence as well as content. A cell
    // that is not a number would show up as 0.
    static std::vector<int> Cids(const FormulaSearchResult& r) {
        std::vector<int> out;
        for (const FormulaListRow& row : r.rows) out.push_back(row.cells[FlCid].toInt());
        return out;
    }
    // Takes one-based codes, with 0 for a place left open. The row cells hold indices one lower,
    // so SU is 4 here and "3" there.
    static FormulaSearchRequest Factors(SearchKind kind, int a, int b, int c) {
        FormulaSearchRequest r;
        r.kind = kind;
        r.a = a;
        r.b = b;
        r.c = c;
        return r;
    }
    // o0 stands between t0 and t1, o1 between t1 and t2. Places left out stay empty strings, so a
    // one-word search passes t0 alone.
    static FormulaSearchRequest Words(QString t0, QString o0 = {}, QString t1 = {}, QString o1 = {}, QString t2 = {},
                                      bool filter = false) {
        FormulaSearchRequest r;
        r.kind = SearchKind::Keyword;
        r.words = {t0, t1, t2};
        r.connectives = {o0, o1};
        r.midpointFilter = filter;
        return r;
    }
};

}  // namespace

// Codes: AR 1, MC 2, SU 4, MO 5, MA 9, JU 10, SA 11; house 10 is 32; Cancer is 38.
TEST_F(FormulaSearchDb, EveryQueryShapeReturnsItsFixtureRowsInCidOrder) {
    struct Case {
        const char* name;
        FormulaSearchRequest request;
        std::vector<int> cids;
    } cases[] = {
        // A alone: the pairs with A on either side and the single row of A, no pictures.
        {"SU as A", Factors(SearchKind::Pictures, 4, 0, 0), {1, 2, 5}},
        // B alone: every row whose second code is B, pictures included.
        {"MO as B", Factors(SearchKind::Pictures, 0, 5, 0), {3, 4, 5, 6, 7}},
        {"MO as C", Factors(SearchKind::Pictures, 0, 0, 5), {8, 9}},
        {"SU/MO", Factors(SearchKind::Pictures, 4, 5, 0), {5, 6, 7}},
        {"MO/SU either order", Factors(SearchKind::Pictures, 5, 4, 0), {5, 6, 7}},
        {"SU+MO-JU", Factors(SearchKind::Pictures, 4, 5, 10), {7}},
        {"AR with C MO", Factors(SearchKind::Pictures, 1, 0, 5), {8, 9}},
        {"SU as B with C MO", Factors(SearchKind::Pictures, 0, 4, 5), {9}},
        {"house: SU", Factors(SearchKind::Houses, 4, 0, 0), {11}},
        {"house: SU in 10 of AR", Factors(SearchKind::Houses, 4, 32, 1), {11}},
        {"house: SU in 11", Factors(SearchKind::Houses, 4, 33, 0), {}},
        {"sign: MO in Cancer", Factors(SearchKind::PlanetInSign, 5, 38, 0), {12}},
        {"word", Words(QStringLiteral("ดวงอาทิตย์")), {1, 2, 11}},
        {"word not word", Words(QStringLiteral("ดวงอาทิตย์"), QStringLiteral("not"), QStringLiteral("ความหมาย")), {1, 11}},
        {"A/B filter", Words(QStringLiteral("ดวงอาทิตย์"), QStringLiteral("not"), QStringLiteral("ความหมาย"), {}, {}, true), {1}},
        {"or", Words(QStringLiteral("อารมณ์"), QStringLiteral("or"), QStringLiteral("ชีวิต"), {}, {}, true), {1, 3, 7, 8}},
        {"and, not", Words(QStringLiteral("ดวง"), QStringLiteral("and"), QStringLiteral("ดวงจันทร์"), QStringLiteral("not"),
                           QStringLiteral("มารดา")), {3, 12}},
        {"apostrophe", Words(QStringLiteral("'พิเศษ'")), {14}},
        // "%" and "_" typed into the search are characters to find, not wildcards
        // (no fixture meaning holds either; "ด_ง" would match every "ดวง").
        {"percent", Words(QStringLiteral("%")), {}},
        {"underscore", Words(QStringLiteral("ด_ง")), {}},
        {"or percent", Words(QStringLiteral("อารมณ์"), QStringLiteral("or"), QStringLiteral("%"), {}, {}, true), {3, 8}},
    };
    for (const Case& c : cases) {
        const FormulaSearchResult r = Run(c.request);
        // Some cases expect no rows, and a search that was refused or did not run would give the
        // same empty list; checking ran and ok first tells them apart.
        EXPECT_TRUE(r.ran && r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(Cids(r), c.cids) << c.name;
        // The placeholder shows that values are bound, not pasted into the statement. The
        // apostrophe case depends on it, since a quote in pasted text would end the SQL string
        // early.
        EXPECT_TRUE(store::LastSql().contains(QLatin1Char('?'))) << c.name;
    }
}

TEST_F(FormulaSearchDb, NothingChosenRunsNothing) {
    EXPECT_FALSE(Run(Factors(SearchKind::Pictures, 0, 0, 0)).ran);
    // An empty first word stops the search even though a connective and a second word are given.
    EXPECT_FALSE(Run(Words(QString(), QStringLiteral("and"), QStringLiteral("x"))).ran);
}

TEST_F(FormulaSearchDb, RowTextsFollowTheKindsJoiners) {
    // One set of separators serves all three searches below, since each search writes its joiners
    // into it and the second one relies on what the first left.
    FormulaSeparators s;
    FormulaSearchResult r = SearchFormulas(Factors(SearchKind::Houses, 4, 32, 1), s, engine::Names());
    ASSERT_EQ(r.rows.size(), 1u);
    const FormulaListRow& row = r.rows[0];
    // Padding with zeros to five digits makes text order agree with numeric order for ids up to
    // 99999.
    EXPECT_EQ(row.cells[FlCidText], QStringLiteral("00011"));
    EXPECT_EQ(row.cells[FlCode], QStringLiteral("SU=10/AR"));
    const engine::NameTables& n = engine::Names();
    // The name table is indexed by the one-based codes themselves: 4, 32 and 1.
    EXPECT_EQ(row.cells[FlNames], n.PointNameTable[engine::NameThai][4] + QStringLiteral("ใน") +
                                      n.PointNameTable[engine::NameThai][32] + QStringLiteral(" ของ") +
                                      n.PointNameTable[engine::NameThai][1]);
    // The cells hold the zero-based indices: codes 4, 32 and 1 become 3, 31 and 0. A "0" here
    // therefore means AR and not an empty place, which is "-1".
    EXPECT_EQ((std::array<QString, 3>{row.cells[FlA], row.cells[FlB], row.cells[FlC]}),
              (std::array<QString, 3>{QStringLiteral("3"), QStringLiteral("31"), QStringLiteral("0")}));
    EXPECT_TRUE(row.isHouseOrSign());
    EXPECT_EQ(r.selectedCid, 11);
    EXPECT_EQ(r.selectedFactors, (std::array<int, 3>{3, 31, 0}));

    // A planet-in-sign search keeps the second joiners of the search before it.
    r = SearchFormulas(Factors(SearchKind::PlanetInSign, 5, 38, 0), s, engine::Names());
    EXPECT_EQ(s.code1, QStringLiteral("-"));
    EXPECT_EQ(s.code2, QStringLiteral("/"));
    ASSERT_EQ(r.rows.size(), 1u);
    // The code cell of a pair shows "/" although code1 is now "-"; the SU/MO row below does the
    // same while its detail text uses "+".
    EXPECT_EQ(r.rows[0].cells[FlCode], QStringLiteral("MO/CAN"));

    // Pictures: "+" and "-"; the first row's text joins a pair with the first joiner.
    r = SearchFormulas(Factors(SearchKind::Pictures, 4, 5, 0), s, engine::Names());
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].cells[FlCode], QStringLiteral("SU/MO"));
    EXPECT_EQ(r.rows[1].cells[FlCode], QStringLiteral("SU+MO-AR"));
    EXPECT_TRUE(r.detail.startsWith(QStringLiteral("SU+MO  "))) << r.detail.toStdString();
    EXPECT_TRUE(r.detail.endsWith(QStringLiteral("\r\nความสัมพันธ์ระหว่างชายหญิง การแต่งงาน")));
    EXPECT_EQ(r.rows[2].kind(), FormulaKind::Picture);
}

TEST_F(FormulaSearchDb, ThePictureTableGivesEnglishNames) {
    FormulaSearchRequest q = Factors(SearchKind::Pictures, 4, 0, 0);
    q.pictureTable = true;
    const FormulaSearchResult r = Run(q);
    // The same factors find ids 1, 2 and 5 without pictureTable; with it, the search returns just
    // 5.
    EXPECT_EQ(Cids(r), std::vector<int>{5});
    ASSERT_EQ(r.rows.size(), 1u);
    const engine::NameTables& n = engine::Names();
    EXPECT_EQ(r.rows[0].cells[FlNames],
              n.PointNameTable[engine::NameEnglish][4] + QLatin1Char('/') + n.PointNameTable[engine::NameEnglish][5]);
    EXPECT_TRUE(r.rows[0].cells[FlMean].startsWith(QStringLiteral("Sun/Moon")));
}

TEST_F(FormulaSearchDb, ARefusedStatementIsReportedNotAnEmptyList) {
    // With the table gone the statement itself fails, so ran stays true and ok turns false. That
    // differs from a request with nothing chosen, where ran is false.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TABLE Formula"), store::Db::Reference));
    const FormulaSearchResult r = Run(Factors(SearchKind::Pictures, 4, 0, 0));
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.selectedCid, 0);

    const FormulaSearchResult d = DropFormulas({{2, 4, 5, 10}}, engine::Names());
    EXPECT_TRUE(d.rows.empty());
}

TEST_F(FormulaSearchDb, ADropOfManyRowsIsOneStatement) {
    // Three thousand rows naming the same picture: one formula, one IN list.
    std::vector<DropSource> same(3000, DropSource{2, 4, 5, 10});
    FormulaSearchResult r = DropFormulas(same, engine::Names());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Cids(r), std::vector<int>{7});
    // A single placeholder for 3000 sources shows that duplicates are merged before the statement
    // is built.
    EXPECT_TRUE(store::LastSql().contains(QStringLiteral("IN (?)"))) << store::LastSql().toStdString();

    // More distinct formulas than an IN list takes: a temporary table.
    store::ReferenceDb().transaction();
    // Ids from 1000 upwards stay apart from the small fixture ids the searches above return.
    int cid = 1000, expected = 0;
    std::vector<DropSource> many;
    // Taking b above a gives 231 different pairs out of 22 codes, and five third codes make 1155
    // distinct formulas, so no source is merged away.
    for (int a = 1; a <= 22; ++a)
        for (int b = a + 1; b <= 22; ++b)
            for (int c = 12; c <= 16; ++c) {
                ASSERT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Formula (cid, code1, code2, code3, Mean, Type) "
                                                         "VALUES (?, ?, ?, ?, 'x', 1)"),
                                          store::Db::Reference, {cid++, a, b, c}));
                many.push_back({2, a, b, c});
                ++expected;
            }
    // One transaction around all the inserts spares a commit for each row, and it is closed before
    // the drop reads them.
    store::ReferenceDb().commit();
    // Guards the premise of this part: were the limit raised to 1155 or more, the test would stop
    // here and not go on with a drop that fits an IN list.
    ASSERT_GT(expected, kDropInListLimit);
    r = DropFormulas(many, engine::Names());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(int(r.rows.size()), expected);
    EXPECT_TRUE(store::LastSql().contains(QStringLiteral("temp.DropCid"))) << store::LastSql().toStdString();
    // The first row inserted has codes 1, 2 and 12, and it also leads the result.
    EXPECT_TRUE(r.rows.front().cells[FlCode] == QStringLiteral("AR+MC-UR"));
}

TEST(FormulaDrop, SourcesByNameAndTagWithTheirSkips) {
    using Rows = std::vector<std::vector<QString>>;
    // Builds a row of twelve sub-items, enough for the highest one read here, 11; those not named
    // stay empty.
    auto row = [](std::initializer_list<std::pair<int, const char*>> cells) {
        std::vector<QString> r(12);
        for (auto [i, t] : cells) r[size_t(i)] = QString::fromLatin1(t);
        return r;
    };
    // The same-as pairs: codes from sub-items 6 and 7, third code none, mode 3.
    Rows sameAs{row({{6, "3"}, {7, "4"}, {8, "9"}}), row({{6, "x"}, {7, "4"}, {8, "9"}})};
    // The label and form names together decide which sub-items are read and from which row on.
    // Texts hold zero-based indices, so "3" and "4" become codes 4 and 5.
    auto s = DropSourcesFor(QStringLiteral("lblType"), QStringLiteral("frmSameAs"), sameAs);
    ASSERT_EQ(s.size(), 1u);   // the row that is not a number is passed over
    EXPECT_EQ((std::array<int, 4>{s[0].mode, s[0].code1, s[0].code2, s[0].code3}), (std::array<int, 4>{3, 4, 5, 0}));
    // This label also takes the third factor, from sub-item 8: "9" becomes code 10.
    s = DropSourcesFor(QStringLiteral("lblCount"), QStringLiteral("frmSameAs"), sameAs);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].code3, 10);
    // The same-as filter: from the second row, a repeat of the row before passed over.
    Rows ana{row({{9, "0"}, {10, "1"}, {11, "2"}}), row({{9, "3"}, {10, "4"}, {11, "-1"}}),
             row({{9, "3"}, {10, "4"}, {11, "-1"}}), row({{9, "3"}, {10, "5"}, {11, "-1"}})};
    s = DropSourcesFor(QStringLiteral("lblChkOrb"), QStringLiteral("frmMidpointAna"), ana);
    // Row 0 is skipped as the first, rows 1 and 2 are equal and count once, and row 3 gives the
    // second source, whose "5" becomes code 6.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].code2, 6);
    // A factor past the table is refused.
    EXPECT_FALSE(DropSourceFromTexts(2, QStringLiteral("1296000"), QStringLiteral("1"), QStringLiteral("-1")));
    // An unknown label gives no sources, even with a known form and readable rows.
    EXPECT_TRUE(DropSourcesFor(QStringLiteral("lblOther"), QStringLiteral("frmSameAs"), sameAs).empty());
}

TEST(FormulaListOps, CompleteRowsSortingAndUpdates) {
    auto row = [](const char* r, const char* v, const char* t, const char* mark, const char* grade) {
        FormulaListRow x;
        x.cells[FlHitR] = QString::fromLatin1(r);
        x.cells[FlHitV] = QString::fromLatin1(v);
        x.cells[FlHitT] = QString::fromLatin1(t);
        x.cells[FlCircuit] = QString::fromLatin1(mark);
        x.cells[FlSort] = QString::fromLatin1(grade);
        x.checked = true;
        return x;
    };
    // The first row has all three hits and a mark, the second lacks the V hit, and the third has
    // its hits but no mark.
    std::vector<FormulaListRow> rows{row("su", "mo", "ar", "r", "19"), row("su", "", "ar", "v", "18"),
                                     row("su", "mo", "ar", "", "")};
    EXPECT_EQ(MarkCompleteRows(rows), 1);
    // Marking puts "1" before the grade of a complete row and "0" before the others, so "19"
    // becomes "119" and "18" becomes "018". A descending sort then brings complete rows to the top
    // whatever their grade.
    EXPECT_EQ(rows[0].cells[FlSort], QStringLiteral("119"));
    EXPECT_EQ(rows[1].cells[FlSort], QStringLiteral("018"));
    EXPECT_EQ(rows[2].cells[FlSort], QStringLiteral("0"));
    // All three rows started checked, so a count of one shows that MarkCompleteRows also unchecks
    // the incomplete ones.
    EXPECT_EQ(CountChecked(rows), 1);
    // Counts rows with text in the mark cell, complete or not: "r" and "v".
    EXPECT_EQ(CountMarked(rows), 2);
    SortFormulaRows(rows, FlSort, true);
    EXPECT_EQ(rows[0].cells[FlSort], QStringLiteral("119"));

    // Column clicks: column 14 sorts by the grade descending, and again descending;
    // column 1 by the formatted number ascending; the same column twice flips.
    struct Click { FormulaSortState before; int column; int key; bool descending; } clicks[] = {
        {{1, false}, 14, FlSort, true}, {{FlSort, true}, 14, FlSort, true}, {{FlSort, true}, 1, FlCidText, false},
        {{FlCidText, false}, 3, FlCode, false}, {{FlCode, false}, 3, FlCode, true},
    };
    for (const Click& c : clicks) {
        // The state stores the cell key and not the clicked column, so a repeat click is
        // recognised by the key that column maps to: column 3 twice gives FlCode ascending, then
        // descending.
        const FormulaSortState s = ColumnClickSort(c.before, c.column);
        EXPECT_EQ(s.key, c.key) << c.column;
        EXPECT_EQ(s.descending, c.descending) << c.column;
    }

    // Results of a scan: a bad row index or sub-item is passed over.
    FormulaListUpdate u;
    // Each update carries a row index, the new check state and the cell texts. The index refers to
    // the list as now sorted, and 7 lies past its three rows.
    u.updates = {{0, false, {{FlHitR, QStringLiteral("-mo")}, {18, QStringLiteral("x")}}}, {7, true, {}}};
    u.countText = QStringLiteral("1");
    ApplyFormulaListUpdate(rows, u);
    EXPECT_EQ(rows[0].cells[FlHitR], QStringLiteral("-mo"));
    // The check state is taken over although one of the same update's cells was passed over.
    EXPECT_FALSE(rows[0].checked);
    EXPECT_EQ(store::FormatCount(1234567), QStringLiteral("1,234,567"));
    // Houses follow the 22 factors, so house 10 is 22 + 10 = 32. Signs follow the twelve houses,
    // so the fourth sign is 34 + 4 = 38.
    EXPECT_EQ(StarComboCode(2, 1, 10), 32);   // house 10
    EXPECT_EQ(StarComboCode(3, 1, 4), 38);    // Cancer
    EXPECT_EQ(StarComboCode(3, 2, 1), 0);     // the disabled third combo
}

TEST(FormulaExplain, HeaderByMarkAndNothingForAnUnmarkedRow) {
    engine::ChartState chart;
    // Gives every factor its own position, 36000 apart, and shifts each ring by another 600, so no
    // two entries coincide.
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f) chart.ChartPositions[size_t(r)][size_t(f)] = 36000 * (f + 1) + 600 * r;
    FormulaListRow row;
    row.cells[FlCode] = QStringLiteral("SU+MO-MA");
    // The indices must agree with the code text above: 3, 4 and 8 are SU, MO and MA.
    row.cells[FlA] = QStringLiteral("3");
    row.cells[FlB] = QStringLiteral("4");
    row.cells[FlC] = QStringLiteral("8");
    const ExplainOptions options;
    EXPECT_EQ(ExplainFormulaRow(chart, engine::Names(), row, options), QString());

    row.cells[FlCircuit] = QStringLiteral("a");
    // The mark decides both sides of the header: "a" sets the picture form against "r", while "5"
    // below sets the slash form against "v2".
    EXPECT_TRUE(ExplainFormulaRow(chart, engine::Names(), row, options).startsWith(QStringLiteral("t SU+MO-MA =r SU/MO//MA")));
    row.cells[FlCircuit] = QStringLiteral("5");
    EXPECT_TRUE(ExplainFormulaRow(chart, engine::Names(), row, options).startsWith(QStringLiteral("t SU/MO//MA =v2 SU/MO//MA")));
    // A checked row without a mark: the lists, no header.
    row.cells[FlCircuit].clear();
    // The row stays checked from here on, so the slash case below also passes the test for a row
    // that has something to explain.
    row.checked = true;
    EXPECT_FALSE(ExplainFormulaRow(chart, engine::Names(), row, options).startsWith(QStringLiteral("t ")));
    // A slash mark on a pair has no slash point and so no header.
    row.cells[FlC] = QStringLiteral("-1");
    row.cells[FlCode] = QStringLiteral("SU/MO");
    row.cells[FlCircuit] = QStringLiteral("3");
    EXPECT_FALSE(ExplainFormulaRow(chart, engine::Names(), row, options).startsWith(QStringLiteral("t ")));
}

TEST(FormulaExplain, SolarArcV1ScopeRestoresTheFormerItemOnEveryWayOut) {
    // The expected calls are a switch to item 0 and then back to the former item; when item 0 was
    // already chosen, nothing is selected at all.
    struct Case { int before; std::vector<int> selections; } cases[] = {
        {0, {}}, {1, {0, 1}}, {3, {0, 3}}, {4, {0, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> selected;
        // The first callback reports the current item and keeps answering c.before; the second
        // records each selection, so the order of calls can be compared.
        DirectionMenu menu{[&] { return c.before; }, [&](int item) { selected.push_back(item); }};
        try {
            // The scope must be a named local inside the try block: the throw destroys it during
            // unwinding, before the handler is entered, and that destruction makes the restoring
            // call.
            SolarArcV1Scope scope(menu);
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(selected, c.selections) << c.before;
    }
}
