#include <QMap>

#include "engine/nametables.h"
#include "store/lookups.h"
#include "store_fixture.h"

namespace {

// The factor codes AR..PO and a few Thai names, as the start-up fills them.
engine::NameTables Names() {
    engine::NameTables t;
    const char* codes[] = {"AR", "MC", "AS", "SU", "MO", "NO", "ME", "VE", "MA", "JU", "SA",
                           "UR", "NE", "PL", "CU", "HA", "ZE", "KR", "AP", "AD", "VU", "PO"};
    for (int f = 0; f < 22; ++f) t.PointNameTable[engine::NameCode][f + 1] = QLatin1String(codes[f]);
    t.PointNameTable[engine::NameThai][1] = QStringLiteral("เมษ");
    t.PointNameTable[engine::NameThai][4] = QStringLiteral("อาทิตย์");
    t.PointNameTable[engine::NameThai][5] = QStringLiteral("จันทร์");
    t.PointNameTable[engine::NameThai][10] = QStringLiteral("พฤหัส");
    t.PointNameTable[engine::NameThai][11] = QStringLiteral("เสาร์");
    t.PointNameTable[engine::NameThai][32] = QStringLiteral("เรือน10");
    t.PointNameTable[engine::NameThai][35] = QStringLiteral("เมษ");
    t.PointNameTable[engine::NameThai][38] = QStringLiteral("กรกฎ");
    return t;
}

class LookupTest : public StoreTest {
protected:
    void TearDown() override {
        store::SetCheckPlanetaryEng(false);
        StoreTest::TearDown();
    }
};

TEST_F(LookupTest, FormulaMatchersByMode) {
    // cid of the row each mode finds in the shipped rows (0 = none).
    const struct { int mode, c1, c2, c3, cid; } cases[] = {
        {0, 4, 0, 0, 1},    // the factor's own row (4,4,0)
        {0, 5, 9, 9, 3},    // c2 and c3 unused
        {3, 4, 0, 0, 2},    // general meaning stored (4,0,0)
        {3, 5, 0, 0, 4},    // ... and stored the other way round (0,5,0)
        {1, 5, 4, 0, 5},    // midpoint in either order
        {2, 4, 5, 1, 6},    // picture SU+MO-AR
        {2, 5, 4, 10, 7},   // picture SU+MO-JU, pair reversed
        {2, 4, 5, 12, 0},   // no such picture
        {3, 4, 5, 0, 5},    // pair with code3 = 0 only
        {4, 4, 1, 1, 9},    // c2 = c3: the pair (4,1) reversed, any code3 (stored 1,4,5)
        {4, 5, 4, 4, 5},    // c2 = c3: code3 not tested, first by cid
        {4, 4, 5, 10, 7},   // c2 != c3: code3 tested
        {4, 4, 5, 11, 0},
        {2, 1, 1, 5, 8},    // the reflection -MO
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::LookupFormulaCID(c.mode, c.c1, c.c2, c.c3), c.cid)
            << "mode " << c.mode << " (" << c.c1 << "," << c.c2 << "," << c.c3 << ")";
        const QString plain = store::LookupFormulaMeaningPlain(c.mode, c.c1, c.c2, c.c3);
        EXPECT_EQ(plain, c.cid ? store::LookupFormulaByCID(c.cid) : QString()) << "mode " << c.mode;
    }
}

TEST_F(LookupTest, ModeZeroStatementKeepsItsShapeWithBoundValues) {
    store::LookupFormulaMeaning(0, 4, 0, 0);
    EXPECT_TRUE(store::LastSql().startsWith(QStringLiteral("Select * FROM Formula  WHERE (code1= ? and code2=? and code3=0) ")))
        << store::LastSql().toStdString();
}

TEST_F(LookupTest, EnglishAppendixOnlyWithTheOptionAndAnEnglishRow) {
    const QString thai = store::LookupFormulaByCID(5);
    const QString english = store::LookupPictureEnglish(5);
    ASSERT_FALSE(english.isEmpty());
    EXPECT_EQ(store::LookupFormulaMeaning(1, 4, 5, 0), thai);
    store::SetCheckPlanetaryEng(true);
    EXPECT_EQ(store::LookupFormulaMeaning(1, 4, 5, 0), thai + QStringLiteral("\r\n\r\n") + english);
    EXPECT_EQ(store::LookupFormulaMeaning(0, 4, 0, 0), store::LookupFormulaByCID(1)) << "no English row: Thai alone";
    EXPECT_EQ(store::LookupFormulaMeaningPlain(1, 4, 5, 0), thai);
}

TEST_F(LookupTest, SpecialFormulasInAnyOfEightOrdersButNotOthers) {
    const QString a = QStringLiteral("สูตรพิเศษ ก ตำแหน่งและตัวตน");
    const QString b = QStringLiteral("สูตรพิเศษ ข อารมณ์และความรัก");
    const struct { int p, q, r, s; QString meaning, exact; } cases[] = {
        {1, 2, 3, 4, a, {}},          // stored (4,3,2,1)
        {4, 3, 2, 1, a, a},
        {2, 1, 4, 3, a, {}},
        {5, 6, 7, 8, b, {}},          // stored (6,5,7,8)
        {7, 8, 6, 5, b, {}},
        {8, 7, 5, 6, b, {}},
        {9, 10, 11, 12, {}, {}},      // stored (9,11,10,12): the pairs differ
        {1, 3, 2, 4, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::LookupSpecialMeaning(c.p, c.q, c.r, c.s), c.meaning) << c.p << c.q << c.r << c.s;
        EXPECT_EQ(store::LookupSpecialExact(c.p, c.q, c.r, c.s), c.exact) << c.p << c.q << c.r << c.s;
    }
}

TEST_F(LookupTest, PairTripleSabianAndBookNames) {
    EXPECT_EQ(store::LookupFormulaPair(5, 38), store::LookupFormulaByCID(12));
    EXPECT_EQ(store::LookupFormulaPair(38, 5), QString()) << "the pair is not reversed";
    EXPECT_EQ(store::LookupFormulaTriple(4, 32, 1), store::LookupFormulaByCID(11));
    EXPECT_EQ(store::LookupFormulaTriple(4, 32, 2), QString());

    // The degree images of the samples by SID; symbol n covers the n-th degree.
    store::TableSource samples;
    ASSERT_TRUE(store::ReadTableSource(store::FixtureSamplesRoot() + QStringLiteral("/reference/SabianSymbols.tsv"), samples));
    QMap<int, QString> image;
    for (const QStringList& r : samples.rows) image.insert(r.at(0).toInt(), r.at(1));
    const struct { int32_t longitude; int sid; } sabian[] = {
        {0, 1}, {3599, 1}, {3600, 2}, {324000, 91}, {1295999, 360}, {7200, 0},   // 0: symbol 3 is not stored
        {-3600, 360}, {1296000, 1},  // unreduced positions
    };
    for (const auto& s : sabian) {
        const QString text = store::LookupSabianSymbol(s.longitude);
        if (s.sid == 0) {
            EXPECT_EQ(text, QString()) << s.longitude;
            continue;
        }
        ASSERT_TRUE(image.contains(s.sid));
        EXPECT_EQ(text, QStringLiteral("Sabian Symbol \r\n") + image.value(s.sid)) << s.longitude;
    }
    // Topics "ความรัก" and "การงาน" both hold cid 5; Thai order puts การงาน first.
    EXPECT_EQ(store::BookNamesOfFormula(5), QStringLiteral("การงาน, ความรัก"));
    EXPECT_EQ(store::BookNamesOfFormula(10), QStringLiteral("การงาน"));
    EXPECT_EQ(store::BookNamesOfFormula(99), QString());
}

TEST_F(LookupTest, FormulaTextMeaningRecognisesTheMainWindowShapes) {
    const engine::NameTables names = Names();
    const struct { const char* text; int cid; bool unchanged; } cases[] = {
        {"SOr/MOr", 5, false},       // midpoint, "SO" names the Sun
        {"sut/mot", 5, false},       // codes upper-cased
        {"SUr+MOr", 6, false},       // A+B-AR
        {"SUr-MOr", 9, false},       // AR+A-B
        {"-MOr", 8, false},          // AR+AR-X
        {"SUr+MOr-JUr", 7, false},   // three terms, 11 characters
        {"SUr/MOr//JUr", 7, false},  // 12 characters: third code at 10-11
        {"SUr*MOr", 0, true},
        {"LMr/SOr", 0, true},        // LM is no factor code
        {"SUr/M", 0, true},
        {"SUr/PLr", 0, false},       // a known shape with no row: text and empty meaning
    };
    for (const auto& c : cases) {
        const QString text = QLatin1String(c.text);
        const QString got = store::FormulaTextMeaning(text, names);
        if (c.unchanged) {
            EXPECT_EQ(got, text) << c.text;
        } else {
            EXPECT_EQ(got, text + QStringLiteral("\r\n") + (c.cid ? store::LookupFormulaByCID(c.cid) : QString())) << c.text;
        }
    }
}

TEST_F(LookupTest, FormulaDescriptionHeadingsByType) {
    const engine::NameTables names = Names();
    const struct { int32_t cid; const char* heading; } cases[] = {
        {1, "อาทิตย์"},                      // type 1 single (code2 = code1 > 0 gives a midpoint shape)
        {2, "อาทิตย์"},
        {5, "อาทิตย์/จันทร์"},
        {7, "อาทิตย์+จันทร์-พฤหัส"},
        {11, "อาทิตย์ ในเรือน10 ของเมษ"},
        {12, "จันทร์ สถิตย์กรกฎ"},
        {13, "ราศีเมษ"},
    };
    for (const auto& c : cases) {
        QString expect = QString::fromUtf8(c.heading);
        if (c.cid == 1) expect = QStringLiteral("อาทิตย์/อาทิตย์");
        EXPECT_EQ(store::FormulaDescription(c.cid, names), expect + QStringLiteral("\r\n") + store::LookupFormulaByCID(c.cid))
            << c.cid;
    }
    EXPECT_EQ(store::FormulaDescription(999, names), QString()) << "no line break for a missing cid";
}

TEST_F(LookupTest, ClosedConnectionGivesEmptyResults) {
    store::CloseDBs();
    EXPECT_EQ(store::LookupFormulaMeaning(1, 4, 5, 0), QString());
    EXPECT_EQ(store::LookupFormulaCID(1, 4, 5, 0), 0);
    EXPECT_EQ(store::BookNamesOfFormula(5), QString());
    EXPECT_EQ(store::LookupSabianSymbol(0), QString());
}

// The lookups keep their prepared statements: a row written since, a reopened file
// and a file of other rows are all read as they now stand.
TEST_F(LookupTest, KeptLookupStatementsReadTheFileAsItNowStands) {
    const QString before = store::LookupFormulaMeaningPlain(1, 4, 5, 0);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(store::RunSQL(QStringLiteral("UPDATE Formula SET Mean = ? WHERE cid = 5"), store::Db::Reference,
                              {QStringLiteral("ความหมายใหม่")}));
    EXPECT_EQ(store::LookupFormulaMeaningPlain(1, 4, 5, 0), QStringLiteral("ความหมายใหม่"));

    QString error;
    ASSERT_TRUE(store::OpenRefDB(&error)) << error.toStdString();
    EXPECT_EQ(store::LookupFormulaMeaningPlain(1, 4, 5, 0), QStringLiteral("ความหมายใหม่")) << "the file reopened";

    // Another folder's fresh fixture: its own row again, not the one read before.
    store::CloseDBs();
    EXPECT_EQ(store::LookupFormulaMeaningPlain(1, 4, 5, 0), QString()) << "no connection";
    ASSERT_TRUE(store::OpenFixtureDatabases(folder_ + QStringLiteral("-other"), &error)) << error.toStdString();
    EXPECT_EQ(store::LookupFormulaMeaningPlain(1, 4, 5, 0), before);
    EXPECT_EQ(store::LookupFormulaMeaningPlain(1, 5, 4, 0), before) << "the same statement, other values";
    EXPECT_EQ(store::LookupFormulaCID(2, 4, 5, 12), 0);
}

TEST_F(LookupTest, CheckedMeaningTellsAFailedQueryFromAMissingFormula) {
    // The pair SU/MO (codes 4, 5) with no third factor is cid 5; AR/PO has none.
    EXPECT_EQ(store::LookupFormulaMeaningChecked(3, 5, 4, 0), std::optional<QString>(store::LookupFormulaByCID(5)));
    EXPECT_EQ(store::LookupFormulaMeaningChecked(3, 1, 22, 0), std::optional<QString>(QString()));
    store::SetCheckPlanetaryEng(true);
    EXPECT_EQ(store::LookupFormulaMeaningChecked(3, 4, 5, 0),
              std::optional<QString>(store::LookupFormulaByCID(5) + QStringLiteral("\r\n\r\n") +
                                     store::LookupPictureEnglish(5)));
    store::CloseDBs();
    EXPECT_EQ(store::LookupFormulaMeaningChecked(3, 4, 5, 0), std::nullopt);
}

}  // namespace
