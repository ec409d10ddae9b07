// The personal formulas window's computation: the list and plain texts of every
// kind (glyph codes by hand: factor f is character 190 + f, SU 193, MO 194, MA 198;
// ring glyphs r 213, t 215, v 214; the direction character 216 + DIRECTION; the
// bullet 149), the meaning mode and the click texts over echoing lookups, and the
// listing, note saving and deleting over the fixture user database.
#include "midpoints/personal.h"

#include "engine/aspects.h"
#include "platform/encoding.h"
#include "search/formulalist.h"
#include "shell/windownames.h"
#include "store/database.h"
#include "store/seed.h"
#include "test_support.h"

#include <QDir>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

using namespace midpoints;

namespace {

constexpr int SU = 3, MO = 4, ME = 6, MA = 8, JU = 9;
constexpr int kDeg = 3600;

QString g(int code) { return QString(platform::GlyphChar(code)); }
const QString gSU = g(193), gMO = g(194), gMA = g(198), bullet = QStringLiteral(" ") + g(149);

// Radix SU 10, MO 100 (a square), JU 47 (no aspect to SU); transit SU 190 (opposite
// radix SU), directed SU 200 (no aspect to radix MO at 100). User point 2 "SOr/MOr".
struct Chart {
    engine::ChartState chart;
    formula::FormulaState points;
    Chart() {
        engine::InitAspectTables(chart);
        chart.ChartPositions[0][SU] = 10 * kDeg;
        chart.ChartPositions[0][MO] = 100 * kDeg;
        chart.ChartPositions[0][JU] = 47 * kDeg;
        chart.ChartPositions[1][SU] = 190 * kDeg;
        chart.ChartPositions[2][SU] = 200 * kDeg;
        points.UserPointFormulas[2] = QStringLiteral("SOr/MOr");
    }
    PersonalTextSource source() const { return {&chart, &points}; }
};

}  // namespace

TEST(PersonalFormulaTexts, ListAndPlainTextOfEveryKind) {
    const Chart c;
    struct Case {
        int kind, a, b, cc, star, direction;
        QString list, plain;
    } cases[] = {
        {0, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU, QStringLiteral("r SU")},
        {1, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'/' + gMO + bullet, QStringLiteral("r SU/MO")},
        {1, SU, JU, MA, 0, 0, QStringLiteral("R ") + gSU + u'/' + g(199), QStringLiteral("r SU/JU")},
        {2, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'+' + gMO + u'-' + gMA, QStringLiteral("r SU+MO-MA")},
        {3, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'/' + gMO + "//" + gMA, QStringLiteral("r SU/MO//MA")},
        {8, SU, MO, MA, 1, 0, QStringLiteral("T ") + gSU + u'/' + gMO + "//" + gMA, QStringLiteral("t SU/MO//MA")},
        // Directed A with B of ring STAR: no prefix, the ring mark of STAR; the mark compares
        // directed SU (200) with radix MO (100), resp. transit MO (0: no position).
        {4, SU, MO, MA, 0, 0, gSU + "v/" + gMO + g(213), QStringLiteral("SUv/MOr")},
        {4, SU, SU, MA, 1, 0, gSU + "v/" + gSU + g(215), QStringLiteral("SUv/SUt")},
        {5, SU, MO, MA, 0, 0, QStringLiteral("p ") + gSU, QStringLiteral("p SU")},
        {51, MO, 0, 0, 2, 3, QStringLiteral("p ") + gMO, QStringLiteral("p MO")},
        {52, MO, 0, 0, 1, 0, QStringLiteral("p ") + gMO, QStringLiteral("p MO")},
        // Transit SU (190) opposite radix SU (10).
        {6, SU, SU, MA, 0, 0, gSU + "t/" + gSU + g(213) + bullet, QStringLiteral("SUt/SUr")},
        {7, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'+' + gMO, QStringLiteral("r SU+MO")},
        {10, SU, 0, 0, 0, 0, QStringLiteral("R -") + gSU, QStringLiteral("r  -SU")},
        {20, SU, 0, 0, 1, 0, QStringLiteral("  ") + gSU + "t-" + gSU + u'r', QStringLiteral("SUt-SUr")},
        {21, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'+' + gMO + u'+' + gMA, QStringLiteral("r SU+MO+MA")},
        {22, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'-' + gMO + u'-' + gMA, QStringLiteral("r SU-MO-MA")},
        {23, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'/' + gMO + u'+' + gMA, QStringLiteral("r SU/MO+MA")},
        {24, SU, MO, MA, 0, 0, QStringLiteral("R ") + gSU + u'/' + gMO + u'-' + gMA, QStringLiteral("r SU/MO-MA")},
        // User point n = FACTYPE mod 100: its current formula; one outside the table is empty.
        {102, 0, 0, 0, 0, 0, QStringLiteral("SOr/MOr"), QStringLiteral("SOr/MOr")},
        {150, 0, 0, 0, 0, 0, QString(), QString()},
        // Any other kind: the prefix alone; a negative kind too.
        {12, SU, MO, MA, 0, 0, QStringLiteral("R "), QStringLiteral("r ")},
        {-3, SU, MO, MA, 1, 0, QStringLiteral("T "), QStringLiteral("t ")},
        // The directed ring: glyph, direction character and a blank; the plain suffix of
        // the stored direction (5 and 7 one place lower: 5 "v6", 7 "v8").
        {0, SU, 0, 0, 2, 0, g(214) + g(216) + u' ' + gSU, QStringLiteral("v1 SU")},
        {0, SU, 0, 0, 2, 1, g(214) + g(217) + u' ' + gSU, QStringLiteral("v2 SU")},
        {0, SU, 0, 0, 2, 5, g(214) + g(221) + u' ' + gSU, QStringLiteral("v6 SU")},
        {0, SU, 0, 0, 2, 7, g(214) + g(223) + u' ' + gSU, QStringLiteral("v8 SU")},
        {0, SU, 0, 0, 2, 10, g(214) + g(226) + u' ' + gSU, QString::fromUtf8("โค้ง SU")},
        {0, SU, 0, 0, 2, 11, g(214) + g(227) + u' ' + gSU, QStringLiteral("SU")},
        {0, SU, 0, 0, 5, 0, QStringLiteral("p ") + gSU, QStringLiteral("p SU")},
        // Rings, factors and directions outside the tables leave their part empty.
        {0, SU, 0, 0, 13, 0, gSU, QStringLiteral("SU")},
        {0, SU, 0, 0, -1, 0, gSU, QStringLiteral("SU")},
        {0, SU, 0, 0, 2, -300, g(214) + u' ' + gSU, QStringLiteral("SU")},
        {4, SU, MO, 0, 40, 0, gSU + "v/" + gMO, QStringLiteral("SUv/MO")},
        {1, SU, 23, 0, 0, 0, QStringLiteral("R ") + gSU + u'/', QStringLiteral("r SU/")},
        {1, SU, -1, 0, 7, 0, QStringLiteral("v") + g(223) + u' ' + gSU + u'/', QStringLiteral("v7 SU/")},
    };
    for (const Case& k : cases) {
        const QString at = QStringLiteral("kind %1 star %2 direction %3").arg(k.kind).arg(k.star).arg(k.direction);
        EXPECT_EQ(FormatPersonalFormula(k.kind, k.a, k.b, k.cc, k.star, k.direction, c.source()), k.list)
            << at.toStdString();
        EXPECT_EQ(FormatPersonalFormulaPlain(k.kind, k.a, k.b, k.cc, k.star, k.direction, c.source()), k.plain)
            << at.toStdString();
    }
    // Without a chart no mark is made.
    EXPECT_EQ(FormatPersonalFormula(1, SU, MO, 0, 0, 0, {}), QStringLiteral("R ") + gSU + u'/' + gMO);
}

TEST(PersonalFormulaTexts, MeaningModeAndClickTexts) {
    const int modes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 1}, {5, 0}, {6, 1}, {7, 7}, {8, 8},
                            {9, 9}, {10, 0}, {11, 11}, {20, 20}, {21, 21}, {51, 51}, {102, 102}};
    for (const auto& m : modes) EXPECT_EQ(PersonalMeaningMode(m[0]), m[1]) << m[0];

    const Chart c;
    MeaningLookups echo;
    echo.plain = [](int mode, int x, int y, int z) { return QStringLiteral("P%1:%2,%3,%4").arg(mode).arg(x).arg(y).arg(z); };
    echo.name = [](int f) { return QStringLiteral("n%1").arg(f); };
    struct Case {
        int kind;
        QString result, name;
    } cases[] = {
        {0, "n3\r\nP0:4,5,9\r\n\r\n", "r SU"},
        {5, "n3\r\nP0:4,5,9\r\n\r\n", "p SU"},
        {4, "n3/n4\r\nP1:4,5,9\r\n\r\n", "SUv/MOr"},
        {3, "n3+n4-n8\r\nP2:4,5,9\r\n\r\n", "r SU/MO//MA"},
        {7, "n3.n4.n8\r\nP7:4,5,9\r\n\r\n", "r SU+MO"},
        {9, "n3.n4.n8\r\nP9:4,5,9\r\n\r\n", "tSO/tMO+JU"},
        {102, "n3.n4.n8\r\nP102:4,5,9\r\n\r\n", "SOr/MOr"},
    };
    for (const Case& k : cases) {
        PersonalRow row;
        row.record = {77, 0, 4, 12, 30, k.kind, SU, MO, MA, 1042320, {}, 0, QStringLiteral("tSO/tMO+JU")};
        row.formula = k.kind == 9 ? row.record.Manual : FormatPersonalFormula(k.kind, SU, MO, MA, 0, 4, c.source());
        const PersonalClick click = ClickPersonalRow(row, echo, c.source());
        EXPECT_EQ(click.result, k.result) << k.kind;
        EXPECT_EQ(click.name, k.name) << k.kind;
        EXPECT_EQ(click.formula, row.formula) << k.kind;
        EXPECT_EQ(click.txtStar, (std::array<QString, 8>{QString::number(k.kind), "3", "4", "8", "0", "77", "4",
                                                          "1042320"}))
            << k.kind;
    }
    // No meaning: the result box stays empty.
    PersonalRow row;
    row.record.FACTYPE = 1;
    EXPECT_EQ(ClickPersonalRow(row, MeaningLookups{}, c.source()).result, QString());
}

TEST(PersonalFormulaTexts, SubItemsAndFlattenedNote) {
    PersonalRow row;
    // 289:32 is 19:32 Capricorn (sign 9, character 187).
    row.record = {41, 2, 5, 7, 30, 1, SU, MO, 23, 289 * kDeg + 32 * 60 + 10, QStringLiteral("n"), 1, {}};
    row.formula = QStringLiteral("F");
    const QString expected[15] = {"", "2", "F", "289:32", QStringLiteral("19 ") + g(187) + QStringLiteral(" 32"),
                                  "3", "4", "23", "7", "30", "1", "41", "", "5", "1042330"};
    for (int k = 0; k < 15; ++k) EXPECT_EQ(SubItemText(row, k), expected[k]) << k;
    EXPECT_EQ(SubItemText(row, 15), QString());
    EXPECT_EQ(SubItemText(row, -1), QString());

    EXPECT_EQ(FlattenNote(QStringLiteral("r SU/MO"), QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("r SU/MO a b c d"));
    EXPECT_EQ(PersonalCaption(QStringLiteral("สมชาย")), QStringLiteral(" สมการเฉพาะ-สมชาย"));
}

namespace {

class PersonalStore : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("personal-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
        // Person 7: radix (SORT 0), directed (SORT 1) and a manual point of the person,
        // a transit row of event 30 and one of event 31; person 8 one row.
        radix = Add(7, 0, 0, 1, 0, QString(), QStringLiteral("radix note"));
        directed = Add(7, 0, 2, 7, 1, QString(), QStringLiteral("directed note"));
        manual = Add(7, 0, 1, 9, 2, QStringLiteral("tSO/tMO+JU"), QString());
        event30 = Add(7, 30, 1, 0, 2, QString(), QString());
        event31 = Add(7, 31, 1, 0, 2, QString(), QString());
        other = Add(8, 0, 0, 1, 0, QString(), QString());
    }
    void TearDown() override { store::CloseDBs(); }

    int32_t Add(int pid, int jid, int star, int kind, int sort, const QString& manualText, const QString& note) {
        store::PersonalFormulaRecord r;
        r.PID = pid;
        r.JID = jid;
        r.STAR = star;
        r.FACTYPE = kind;
        r.CODE1 = SU;
        r.CODE2 = MO;
        r.SORT = sort;
        r.Manual = manualText;
        const int32_t id = store::WritePersonalFormula(r);
        EXPECT_NE(id, 0);
        if (!note.isEmpty()) EXPECT_EQ(store::SaveFormulaDetail(id, note), store::FormulaDetailSave::Saved);
        return id;
    }
    static std::vector<int32_t> Ids(const PersonalListing& l) {
        std::vector<int32_t> out;
        for (const PersonalRow& r : l.rows) out.push_back(r.record.ID);
        return out;
    }

    Chart c;
    int32_t radix = 0, directed = 0, manual = 0, event30 = 0, event31 = 0, other = 0;
};

}  // namespace

TEST_F(PersonalStore, ListingCases) {
    struct Case {
        const char* person;
        const char* event;
        bool showRadix;
        std::vector<int32_t> ids;
        int returned;
        std::optional<int32_t> current;   // the first returned row, listed or not
    } cases[] = {
        // Without an event only the person's own rows (JID 0), in SORT, JID, FACTYPE order.
        {"7", "", true, {radix, directed, manual}, 3, radix},
        {"7", "x", true, {radix, directed, manual}, 3, radix},
        // With an event its rows join them; another event's rows never show.
        {"7", "30", true, {radix, directed, manual, event30}, 4, radix},
        // Button 2 released: radix rows are not listed but still counted, and the
        // first returned row stays the current formula.
        {"7", "30", false, {directed, manual, event30}, 4, radix},
        {"8", "", false, {}, 1, other},
        // A person number that is not a number is person 0, who has no rows.
        {"abc", "30", true, {}, 0, std::nullopt},
    };
    for (const Case& k : cases) {
        const PersonalListing l = ListPersonal(QString::fromLatin1(k.person), QString::fromLatin1(k.event),
                                               k.showRadix, c.source());
        const std::string at = std::string(k.person) + "/" + k.event + (k.showRadix ? " radix" : "");
        EXPECT_TRUE(l.ran) << at;
        EXPECT_EQ(Ids(l), k.ids) << at;
        EXPECT_EQ(l.returned, k.returned) << at;
        EXPECT_EQ(l.currentId, k.current) << at;
    }
    const PersonalListing shown = ListPersonal(QStringLiteral("7"), QStringLiteral("30"), true, c.source());
    EXPECT_EQ(shown.note, QStringLiteral("radix note"));
    EXPECT_EQ(shown.rows[0].formula, QStringLiteral("R ") + gSU + u'/' + gMO + bullet);
    EXPECT_EQ(shown.rows[2].formula, QStringLiteral("tSO/tMO+JU"));  // kind 9: the stored text
    // A hidden radix row that comes first shows its note (saving and deleting it are refused).
    EXPECT_EQ(ListPersonal(QStringLiteral("7"), QStringLiteral("30"), false, c.source()).note,
              QStringLiteral("radix note"));
    // No person: nothing is listed and nothing changes.
    EXPECT_FALSE(ListPersonal(QString(), QStringLiteral("30"), true, c.source()).ran);
}

TEST_F(PersonalStore, NoteSavedOnlyForAListedRow) {
    const PersonalListing all = ListPersonal(QStringLiteral("7"), QString(), true, c.source());
    // Leading and trailing blanks go, line breaks inside stay; only blanks store an empty note.
    NoteSave s = SavePersonalNote(directed, all.rows, QStringLiteral("  first\r\nsecond  "));
    EXPECT_EQ(s.result, NoteSaveResult::Saved);
    EXPECT_EQ(s.note, QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(store::ReadFormulaDetail(directed), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(SavePersonalNote(directed, all.rows, QStringLiteral("   ")).note, QString());

    // No current formula, or one the list does not show (a hidden radix row): nothing is stored.
    const PersonalListing hidden = ListPersonal(QStringLiteral("7"), QString(), false, c.source());
    EXPECT_EQ(SavePersonalNote(std::nullopt, all.rows, QStringLiteral("x")).result, NoteSaveResult::NoFormula);
    EXPECT_EQ(SavePersonalNote(radix, hidden.rows, QStringLiteral("x")).result, NoteSaveResult::NoFormula);
    EXPECT_EQ(store::ReadFormulaDetail(radix), QStringLiteral("radix note"));

    // The row went meanwhile.
    ASSERT_TRUE(store::DeletePersonalFormula(manual));
    EXPECT_EQ(SavePersonalNote(manual, all.rows, QStringLiteral("x")).result, NoteSaveResult::NoRow);

    // A refused write is reported with its reason; the stored note stays.
    QSqlQuery trigger(store::UserDb());
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Formula BEGIN SELECT RAISE(ABORT, 'disk refused'); END")));
    s = SavePersonalNote(radix, all.rows, QStringLiteral("changed"));
    EXPECT_EQ(s.result, NoteSaveResult::Failed);
    EXPECT_TRUE(s.message.contains(QStringLiteral("disk refused"))) << s.message.toStdString();
    EXPECT_EQ(store::ReadFormulaDetail(radix), QStringLiteral("radix note"));
}

TEST_F(PersonalStore, DeleteOnlyAListedRow) {
    const PersonalListing hidden = ListPersonal(QStringLiteral("7"), QStringLiteral("30"), false, c.source());
    EXPECT_FALSE(DeletePersonalRow(radix, hidden.rows));
    EXPECT_FALSE(DeletePersonalRow(std::nullopt, hidden.rows));
    EXPECT_FALSE(DeletePersonalRow(other, hidden.rows));  // another person's row
    EXPECT_TRUE(DeletePersonalRow(event30, hidden.rows));
    EXPECT_FALSE(DeletePersonalRow(event30, hidden.rows));  // gone already
    const PersonalListing after = ListPersonal(QStringLiteral("7"), QStringLiteral("30"), true, c.source());
    EXPECT_EQ(Ids(after), (std::vector<int32_t>{radix, directed, manual}));
    EXPECT_EQ(ListPersonal(QStringLiteral("8"), QString(), true, c.source()).returned, 1);
}

TEST_F(PersonalStore, CountLabelDragGivesTheListedFormulas) {
    // The main window's formula table reads each listed row's kind and factor codes.
    const PersonalListing l = ListPersonal(QStringLiteral("7"), QStringLiteral("30"), false, c.source());
    const std::vector<search::DropSource> sources =
        search::DropSourcesFor(QStringLiteral("lblCount"), shell::windows::frmMidpointPersonal, PersonalDragRows(l.rows));
    ASSERT_EQ(sources.size(), 3u);
    const int kinds[3] = {7, 9, 0};  // directed, manual, event 30
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sources[i].mode, kinds[i]) << i;
        EXPECT_EQ(sources[i].code1, SU + 1) << i;
        EXPECT_EQ(sources[i].code2, MO + 1) << i;
        EXPECT_EQ(sources[i].code3, 1) << i;  // CODE3 0 as stored
    }
}
