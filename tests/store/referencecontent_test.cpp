// The start-up content upgrade: a reference database of an earlier build (the
// sample texts it shipped) gains the shipped meanings, special formulas and degree
// images once, keeping the user's edits, own rows and bookmarks; a second start or
// a failed write changes nothing.
#include "store_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <tuple>

#include "store/bookmarks.h"
#include "store/combinedwrites.h"
#include "store/lookups.h"
#include "store/referencecontent.h"
#include "store/special.h"

namespace {

// Every row of the four text tables (Special with its rowid) and the release, as one
// text per table.
QMap<QString, QString> Snapshot() {
    QMap<QString, QString> out;
    for (const char* sql : {"SELECT * FROM Formula ORDER BY cid", "SELECT * FROM PlanetaryPicture ORDER BY cid",
                            "SELECT rowid, * FROM Special ORDER BY rowid", "SELECT * FROM SabianSymbols ORDER BY SID"}) {
        QSqlQuery q = store::Exec(store::Db::Reference, QLatin1String(sql));
        QString rows;
        while (q.next()) {
            for (int i = 0; q.record().count() > i; ++i) rows += q.value(i).toString() + QLatin1Char('\t');
            rows += QLatin1Char('\n');
        }
        out.insert(QLatin1String(sql), rows);
    }
    out.insert(QStringLiteral("release"), QString::number(store::ReferenceContentRelease()));
    return out;
}

// cid -> (code1, code2, code3, Mean) of a table source.
struct SourceRow {
    int c1, c2, c3;
    QString mean;
};
QMap<int, SourceRow> SourceRows(const QString& root, const char* table) {
    store::TableSource src;
    EXPECT_TRUE(store::ReadTableSource(root + QStringLiteral("/reference/") + QLatin1String(table) + QStringLiteral(".tsv"), src));
    QMap<int, SourceRow> out;
    for (const QStringList& r : src.rows) out.insert(r.at(0).toInt(), {r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt(), r.at(4)});
    return out;
}

int Count(const char* table) {
    QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    return q.next() ? q.value(0).toInt() : -1;
}

SourceRow Stored(const char* table, int cid) {
    QSqlQuery q = store::Exec(store::Db::Reference,
                              QStringLiteral("SELECT code1, code2, code3, Mean FROM %1 WHERE cid = ?").arg(QLatin1String(table)), {cid});
    if (!q.next()) return {-1, -1, -1, QString()};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()};
}

using ContentUpgrade = StoreTest;   // the fixture: today's sample rows, release 0

// The cids of both maps.
int Union(const QMap<int, SourceRow>& a, const QMap<int, SourceRow>& b) {
    QSet<int> cids;
    for (auto m : {&a, &b})
        for (auto it = m->cbegin(); it != m->cend(); ++it) cids.insert(it.key());
    return int(cids.size());
}
int Common(const QMap<int, SourceRow>& a, const QMap<int, SourceRow>& b) {
    int n = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it) n += b.contains(it.key()) ? 1 : 0;
    return n;
}

// The rows of a table source of the shipped meanings (none when the root lacks it).
int ShippedRows(const char* table) {
    const QString path = store::MeaningsSourceRoot() + QStringLiteral("/reference/") + QLatin1String(table) + QStringLiteral(".tsv");
    store::TableSource src;
    return QFile::exists(path) && store::ReadTableSource(path, src) ? int(src.rows.size()) : 0;
}

TEST_F(ContentUpgrade, AnEarlierFileGainsEveryMeaningKeepingEditsAndBookmarks) {
    const QString edited = QStringLiteral("ความหมายที่ผู้ใช้เขียนเอง");
    ASSERT_TRUE(store::UpdateFormulaMeaning(5, edited));
    int32_t topic = 0;
    ASSERT_EQ(store::AddBookMark(QStringLiteral("ครอบครัว"), &topic), store::BookMarkResult::Added);
    ASSERT_EQ(store::AddBookFormula(topic, 7), store::BookMarkResult::Added);
    ASSERT_EQ(store::ReferenceContentRelease(), 0);
    const QString bookNames5 = store::BookNamesOfFormula(5), bookNames7 = store::BookNamesOfFormula(7);

    const auto samples = SourceRows(store::FixtureSamplesRoot(), "Formula");
    const auto samplesEnglish = SourceRows(store::FixtureSamplesRoot(), "PlanetaryPicture");
    const auto shipped = SourceRows(store::MeaningsSourceRoot(), "Formula");
    const auto shippedEnglish = SourceRows(store::MeaningsSourceRoot(), "PlanetaryPicture");
    ASSERT_GE(shipped.size(), 1557);
    ASSERT_EQ(shippedEnglish.size(), 1557);
    ASSERT_TRUE(shipped.contains(5) && shippedEnglish.contains(5) && shippedEnglish.contains(6));

    QString error;
    // Added: every shipped number the file lacks; replaced: the placeholders left as
    // shipped (5 was edited). The samples' degree images are nobody's placeholders:
    // they stay, and the shipped ones add the other SIDs. Of the three sample
    // specials, AR/MC = AS/SU takes the shipped row of its pairs and the two of
    // other points go.
    const int symbols = ShippedRows("SabianSymbols") > 0 ? ShippedRows("SabianSymbols") - 4 : 0;
    const int specials = ShippedRows("Special") > 0 ? ShippedRows("Special") + 2 : 0;
    const int added = int(shipped.size()) - Common(shipped, samples) + 1557 - 2;
    const int replaced = Common(shipped, samples) - 1 + 2;
    const unsigned long long joinedBefore = store::CombinedRuns();
    EXPECT_EQ(store::UpgradeReferenceContent(&error), added + replaced + symbols + specials) << error.toStdString();
    // The upgrade's writes to the reference file go joined.
    EXPECT_GT(store::CombinedRuns(), joinedBefore);
    EXPECT_EQ(store::ReferenceContentRelease(), store::SourceRelease(store::MeaningsSourceRoot()));
    EXPECT_GE(store::ReferenceContentRelease(), 2);

    // A sample number the shipped meanings lack stays as it was.
    EXPECT_EQ(Count("Formula"), Union(shipped, samples));
    EXPECT_EQ(Count("PlanetaryPicture"), 1557);
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
        const SourceRow have = Stored("Formula", it.key());
        const SourceRow want = it.key() == 5 ? SourceRow{4, 5, 0, edited} : it.value();
        EXPECT_EQ(have.mean, want.mean) << it.key();
        EXPECT_EQ(std::tie(have.c1, have.c2, have.c3), std::tie(want.c1, want.c2, want.c3)) << it.key();
        if (shippedEnglish.contains(it.key())) {
            EXPECT_EQ(Stored("PlanetaryPicture", it.key()).mean, shippedEnglish.value(it.key()).mean) << it.key();
        }
    }
    // No placeholder text is left where a shipped row is, and MO's general meaning
    // is stored (5, 0, 0).
    for (auto it = samples.cbegin(); it != samples.cend(); ++it)
        EXPECT_EQ(Stored("Formula", it.key()).mean == it->mean, !shipped.contains(it.key())) << it.key();
    for (auto it = samplesEnglish.cbegin(); it != samplesEnglish.cend(); ++it)
        EXPECT_NE(Stored("PlanetaryPicture", it.key()).mean, it->mean) << it.key();
    EXPECT_EQ(store::LookupFormulaCID(3, 5, 0, 0), 4);
    EXPECT_EQ(store::LookupFormulaMeaning(3, 5, 0, 0), shipped.value(4).mean);
    // The bookmarks hold the same numbers, now the shipped meanings of their keys.
    EXPECT_EQ(store::BookNamesOfFormula(5), bookNames5);
    EXPECT_EQ(store::BookNamesOfFormula(7), bookNames7);
    EXPECT_EQ(store::LookupFormulaByCID(7), shipped.value(7).mean);

    // A second start changes nothing; a row the user removes afterwards stays away.
    const auto after = Snapshot();
    EXPECT_EQ(store::UpgradeReferenceContent(&error), 0);
    EXPECT_EQ(Snapshot(), after);
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DELETE FROM Formula WHERE cid = 300"), store::Db::Reference));
    EXPECT_EQ(store::UpgradeReferenceContent(&error), 0);
    EXPECT_EQ(Stored("Formula", 300).c1, -1);
}

TEST_F(ContentUpgrade, AFailedInsertLeavesTheFileAsItWasAndTheNextStartTriesAgain) {
    ASSERT_TRUE(store::RunSQL(QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON PlanetaryPicture "
                                             "WHEN NEW.cid = 900 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                              store::Db::Reference));
    const auto before = Snapshot();
    QString error;
    EXPECT_EQ(store::UpgradeReferenceContent(&error), -1);
    EXPECT_TRUE(error.contains(QLatin1String("refused"))) << error.toStdString();
    EXPECT_EQ(Snapshot(), before) << "no row and no release written";

    ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TRIGGER refuse_one"), store::Db::Reference));
    EXPECT_GT(store::UpgradeReferenceContent(&error), 0) << error.toStdString();
    EXPECT_EQ(Count("Formula"), Union(SourceRows(store::MeaningsSourceRoot(), "Formula"),
                                      SourceRows(store::FixtureSamplesRoot(), "Formula")));
}

TEST_F(ContentUpgrade, AFileOfTheCurrentReleaseIsLeftAlone) {
    // A new data folder is made at the shipped release: its rows are the shipped ones.
    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(folder_ + QStringLiteral("/new"), &error, store::MeaningsSourceRoot()))
        << error.toStdString();
    EXPECT_EQ(store::ReferenceContentRelease(), store::SourceRelease(store::MeaningsSourceRoot()));
    ASSERT_TRUE(store::UpdateFormulaMeaning(1, QStringLiteral("แก้แล้ว")));
    const QList<store::SpecialRow> specials = store::ListSpecialByCodes({});
    if (!specials.isEmpty()) {
        ASSERT_TRUE(store::DeleteSpecial(specials.first().codes));
    }
    const auto before = Snapshot();
    EXPECT_EQ(store::UpgradeReferenceContent(&error), 0);
    EXPECT_EQ(Snapshot(), before);
}

// A small root of meanings of release 2 beside the fixture's samples (release 0):
// cids 5 and 11 to 13 of the samples' keys and three new ones, the English of 5,
// three special formulas of the personal points and four degree images.
QString WriteSmallRoot(const QString& folder) {
    const QString root = folder + QStringLiteral("/meanings");
    const struct { const char* name; const char* text; } files[] = {
        {"release", "2\n"},
        {"reference/Formula.tsv",
         "cid\tcode1\tcode2\tcode3\tMean\tType\n"
         "5\t4\t5\t0\tใหม่ อาทิตย์/จันทร์\t1\n"
         "11\t4\t32\t1\tใหม่ อาทิตย์เรือน 10 จากเมษ\t2\n"
         "12\t5\t38\t0\tใหม่ จันทร์ราศีกรกฎ\t3\n"
         "13\t35\t0\t0\tใหม่ ราศีเมษ\t4\n"
         "2001\t2\t23\t1\tใหม่ เมอริเดียนเรือน 1 จากเมษ\t2\n"
         "3001\t2\t35\t0\tใหม่ เมอริเดียนราศีเมษ\t3\n"
         "3302\t36\t0\t0\tใหม่ ราศีพฤษภ\t4\n"},
        {"reference/PlanetaryPicture.tsv", "cid\tcode1\tcode2\tcode3\tMean\ttype\n5\t4\t5\t0\tnew Sun/Moon\t1\n"},
        {"reference/Special.tsv",
         "CODE1\tCODE2\tCODE3\tCODE4\tMean\n"
         "1\t2\t3\t4\tใหม่ เมษ/เมอริเดียน = ลัคนา/อาทิตย์\n"
         "1\t3\t5\t6\tใหม่ เมษ/ลัคนา = จันทร์/ราหู\n"
         "2\t4\t5\t6\tใหม่ เมอริเดียน/อาทิตย์ = จันทร์/ราหู\n"},
        {"reference/SabianSymbols.tsv",
         "SID\tDETAIL\n1\tใหม่ ภาพองศา 1\n2\tใหม่ ภาพองศา 2\n3\tใหม่ ภาพองศา 3\n360\tใหม่ ภาพองศา 360\n"},
    };
    for (const auto& f : files) {
        const QString path = root + QLatin1Char('/') + QLatin1String(f.name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(f.text);
    }
    return root;
}

// The special formulas as (codes, text), in code order.
QList<std::pair<store::SpecialCodes, QString>> Specials() {
    QList<std::pair<store::SpecialCodes, QString>> out;
    for (const store::SpecialRow& r : store::ListSpecialByCodes({})) out.append({r.codes, r.Mean});
    return out;
}

QMap<int, QString> Symbols() {
    QMap<int, QString> out;
    QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT SID, DETAIL FROM SabianSymbols"));
    while (q.next()) out.insert(q.value(0).toInt(), q.value(1).toString());
    return out;
}

TEST_F(ContentUpgrade, SpecialsByTheirPairsSymbolsBySidAndTheUsersRowsStay) {
    const QString root = WriteSmallRoot(folder_);
    const auto samples = SourceRows(store::FixtureSamplesRoot(), "Formula");
    const QMap<int, QString> sampleSymbols = Symbols();
    ASSERT_EQ(sampleSymbols.keys(), (QList<int>{1, 2, 91, 360}));
    // The user's own: a special of shipped pairs in another order (AR/AS = MO/NO), one
    // of other pairs, and the edited text of cid 12.
    const QString ownShipped = QStringLiteral("ของผู้ใช้ ลัคนา/เมษ = ราหู/จันทร์");
    const QString ownOther = QStringLiteral("ของผู้ใช้ พุธ/ศุกร์ = อังคาร/พฤหัส");
    const QString ownFormula = QStringLiteral("ของผู้ใช้ จันทร์ราศีกรกฎ");
    ASSERT_TRUE(store::SaveSpecial({3, 1, 6, 5}, ownShipped));
    ASSERT_TRUE(store::SaveSpecial({7, 8, 9, 10}, ownOther));
    ASSERT_TRUE(store::UpdateFormulaMeaning(12, ownFormula));

    QString error;
    // Formula: 2001, 3001, 3302 added, 5, 11, 13 replaced; English 5 replaced;
    // Special: (4,3,2,1) replaced, the two of other points removed, MC/SU = MO/NO
    // added; SID 3 added.
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root, &error), 3 + 3 + 1 + 4 + 1) << error.toStdString();
    EXPECT_EQ(store::ReferenceContentRelease(), 2);

    const auto shipped = SourceRows(root, "Formula");
    for (int cid : {5, 11, 13, 2001, 3001, 3302}) {
        const SourceRow have = Stored("Formula", cid), want = shipped.value(cid);
        EXPECT_EQ(have.mean, want.mean) << cid;
        EXPECT_EQ(std::tie(have.c1, have.c2, have.c3), std::tie(want.c1, want.c2, want.c3)) << cid;
    }
    EXPECT_EQ(Stored("Formula", 12).mean, ownFormula);
    EXPECT_EQ(Stored("Formula", 1).mean, samples.value(1).mean) << "a number the root lacks stays";
    EXPECT_EQ(Count("Formula"), 14 + 3);
    EXPECT_EQ(Stored("PlanetaryPicture", 5).mean, QStringLiteral("new Sun/Moon"));
    EXPECT_EQ(store::LookupFormulaTriple(2, 23, 1), shipped.value(2001).mean);
    EXPECT_EQ(store::LookupFormulaPair(2, 35), shipped.value(3001).mean);

    // The placeholder of AR/MC = AS/SU became the shipped row; the user's AR/AS = MO/NO
    // stays alone and is read; NO/MO = ME/VE and MA/SA = JU/UR are gone.
    const QString arMcAsSu = QStringLiteral("ใหม่ เมษ/เมอริเดียน = ลัคนา/อาทิตย์");
    const QString mcSuMoNo = QStringLiteral("ใหม่ เมอริเดียน/อาทิตย์ = จันทร์/ราหู");
    const QList<std::pair<store::SpecialCodes, QString>> want = {
        {{1, 2, 3, 4}, arMcAsSu}, {{2, 4, 5, 6}, mcSuMoNo}, {{3, 1, 6, 5}, ownShipped}, {{7, 8, 9, 10}, ownOther}};
    EXPECT_EQ(Specials(), want);
    EXPECT_EQ(store::LookupSpecialMeaning(5, 6, 1, 3), ownShipped);
    EXPECT_EQ(store::LookupSpecialMeaning(10, 9, 8, 7), ownOther);
    EXPECT_EQ(store::LookupSpecialMeaning(4, 3, 2, 1), arMcAsSu);
    EXPECT_EQ(store::LookupSpecialMeaning(6, 5, 7, 8), QString());
    // The samples' degree texts are nobody's placeholders: they stay; SID 3 is added.
    QMap<int, QString> symbols = sampleSymbols;
    symbols.insert(3, QStringLiteral("ใหม่ ภาพองศา 3"));
    EXPECT_EQ(Symbols(), symbols);

    // The next start: nothing changes. A shipped special the user deletes stays
    // deleted at the start after.
    const auto after = Snapshot();
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root, &error), 0);
    EXPECT_EQ(Snapshot(), after);
    ASSERT_TRUE(store::DeleteSpecial({2, 4, 5, 6}));
    store::CloseDBs();
    ASSERT_TRUE(store::OpenUserDB(&error) && store::OpenRefDB(&error)) << error.toStdString();
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root, &error), 0);
    EXPECT_EQ(store::LookupSpecialMeaning(2, 4, 5, 6), QString());
    EXPECT_EQ(Specials().size(), 3);
}

TEST_F(ContentUpgrade, TheUsersRowOfAShippedSpecialsPairsIsTheOneRead) {
    const QString root = WriteSmallRoot(folder_);
    const QString shippedText = QStringLiteral("ใหม่ เมษ/เมอริเดียน = ลัคนา/อาทิตย์");
    const QString own = QStringLiteral("ของผู้ใช้ เมษ/เมอริเดียน");
    // What an earlier file holds of AR/MC = AS/SU (shipped as 4, 3, 2, 1) before the
    // pass, and the one row of those pairs after it.
    const struct {
        const char* what;
        const char* sql;           // run on the file before the pass
        store::SpecialCodes codes;
        QString text;
    } cases[] = {
        {"as shipped", nullptr, {1, 2, 3, 4}, shippedText},
        {"edited", "UPDATE Special SET Mean = 'ของผู้ใช้ เมษ/เมอริเดียน' WHERE CODE1 = 4", {4, 3, 2, 1}, own},
        // An earlier add took the same pairs in another order for a new row, which the
        // lookups never read: the placeholder before it goes.
        {"a second row", "INSERT INTO Special VALUES (2, 1, 4, 3, 'ของผู้ใช้ เมษ/เมอริเดียน')", {2, 1, 4, 3}, own},
        // Nothing tells a deleted placeholder from one never shipped: the pairs gain
        // the shipped row as every pair does.
        {"deleted", "DELETE FROM Special WHERE CODE1 = 4", {1, 2, 3, 4}, shippedText},
    };
    int n = 0;
    for (const auto& c : cases) {
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder_ + QStringLiteral("/case%1").arg(++n), &error))
            << error.toStdString();
        if (c.sql) {
            ASSERT_TRUE(store::RunSQL(QString::fromUtf8(c.sql), store::Db::Reference)) << c.what;
        }
        EXPECT_GT(store::UpgradeReferenceContentFrom(root, &error), 0) << c.what << error.toStdString();
        const QList<store::SpecialRow> rows = store::ListSpecialByCodes({1, 2, 0, 0});
        ASSERT_EQ(rows.size(), 1) << c.what;
        EXPECT_EQ(rows[0].codes, c.codes) << c.what;
        EXPECT_EQ(rows[0].Mean, c.text) << c.what;
        EXPECT_EQ(store::LookupSpecialMeaning(3, 4, 2, 1), c.text) << c.what;
    }
}

// Writes a root of the files given (path -> contents).
QString WriteRoot(const QString& root, const QMap<QString, QByteArray>& files) {
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(it.value());
    }
    return root;
}

QByteArray Sha(const QString& text) { return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex(); }

// A data folder made by release 2 meets release 3, which rewrote some texts: a row
// still as release 1 or 2 shipped it takes the new text, the user's edit stays, a
// bookmark keeps its row, and the rows release 3 left alone are not touched.
TEST_F(ContentUpgrade, ALaterReleaseRewritesTheRowsStillAsShippedAndKeepsEditsAndBookmarks) {
    const auto formula = [](const QStringList& texts) {
        // cids 15 to 19: SU/MO, MO/SA, SU+SA-AR, MO+MO-VE, AR+VE-SA.
        const char* codes[] = {"4\t5\t0", "5\t11\t0", "4\t11\t1", "5\t5\t8", "1\t8\t11"};
        QByteArray out = "cid\tcode1\tcode2\tcode3\tMean\tType\n";
        for (int i = 0; i < 5; ++i)
            out += QByteArray::number(15 + i) + '\t' + codes[i] + '\t' + texts.at(i).toUtf8() + "\t1\n";
        return out;
    };
    const QStringList thai2 = {QStringLiteral("สอง 15"), QStringLiteral("สอง 16"), QStringLiteral("สอง 17"),
                               QStringLiteral("สอง 18"), QStringLiteral("สอง 19")};
    const QStringList thai3 = {QStringLiteral("สาม 15"), QStringLiteral("สาม 16"), QStringLiteral("สาม 17"),
                               QStringLiteral("สอง 18"), QStringLiteral("สาม 19")};
    const QStringList english2 = {QStringLiteral("two 15"), QStringLiteral("two 16"), QStringLiteral("two 17"),
                                  QStringLiteral("two 18"), QStringLiteral("two 19")};
    QStringList english3 = english2;
    english3[1] = QStringLiteral("three 16");
    const QString release1of19 = QStringLiteral("หนึ่ง 19");
    const auto root = [&](const QString& name, const char* release, const QStringList& thai, const QStringList& english,
                          const QString& special, const QString& degree, const QByteArray& earlier) {
        return WriteRoot(folder_ + QLatin1Char('/') + name,
                         {{QStringLiteral("release"), release},
                          {QStringLiteral("reference/Formula.tsv"), formula(thai)},
                          {QStringLiteral("reference/PlanetaryPicture.tsv"),
                           formula(english).replace("\tType\n", "\ttype\n")},
                          {QStringLiteral("reference/Special.tsv"),
                           "CODE1\tCODE2\tCODE3\tCODE4\tMean\n2\t5\t3\t6\t" + special.toUtf8() + "\n"},
                          {QStringLiteral("reference/SabianSymbols.tsv"),
                           "SID\tDETAIL\n99\t" + degree.toUtf8() + "\n100\t" + degree.toUtf8() + " 100\n"},
                          {QStringLiteral("earlier.tsv"), earlier}});
    };
    const QString root2 = root(QStringLiteral("two"), "2\n", thai2, english2, QStringLiteral("สอง พิเศษ"),
                               QStringLiteral("สอง องศา"), QByteArray());
    // Release 3 lists what it replaced: each rewritten text of release 2, and the text
    // release 1 gave cid 19 before release 2 rewrote it.
    QByteArray earlier = "Tab\tKey\tcode1\tcode2\tcode3\tcode4\tDigest\n";
    for (int i : {0, 1, 2, 4}) {
        earlier += "Formula\t" + QByteArray::number(15 + i) + "\t" +
                   QByteArray(i == 4 ? "1\t8\t11" : i == 2 ? "4\t11\t1" : i == 1 ? "5\t11\t0" : "4\t5\t0") + "\t1\t" +
                   Sha(thai2[i]) + '\n';
    }
    earlier += "Formula\t19\t1\t8\t11\t1\t" + Sha(release1of19) + '\n';
    earlier += "PlanetaryPicture\t16\t5\t11\t0\t1\t" + Sha(english2[1]) + '\n';
    earlier += "Special\t0\t2\t5\t3\t6\t" + Sha(QStringLiteral("สอง พิเศษ")) + '\n';
    earlier += "SabianSymbols\t99\t0\t0\t0\t0\t" + Sha(QStringLiteral("สอง องศา")) + '\n';
    earlier += "SabianSymbols\t100\t0\t0\t0\t0\t" + Sha(QStringLiteral("สอง องศา 100")) + '\n';
    const QString root3 = root(QStringLiteral("three"), "3\n", thai3, english3, QStringLiteral("สาม พิเศษ"),
                               QStringLiteral("สาม องศา"), earlier);

    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(folder_ + QStringLiteral("/data"), &error, root2)) << error.toStdString();
    ASSERT_EQ(store::ReferenceContentRelease(), 2);
    // The user edited cid 15 and degree 100 and bookmarked cid 16; cid 19 still holds
    // what release 1 shipped.
    const QString edited = QStringLiteral("ความหมายที่ผู้ใช้เขียนเอง");
    ASSERT_TRUE(store::UpdateFormulaMeaning(15, edited));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("UPDATE SabianSymbols SET DETAIL = 'ของผู้ใช้' WHERE SID = 100"), store::Db::Reference));
    ASSERT_TRUE(store::RunSQL(QStringLiteral("UPDATE Formula SET Mean = '%1' WHERE cid = 19").arg(release1of19), store::Db::Reference));
    int32_t topic = 0;
    ASSERT_EQ(store::AddBookMark(QStringLiteral("ครอบครัว"), &topic), store::BookMarkResult::Added);
    ASSERT_EQ(store::AddBookFormula(topic, 16), store::BookMarkResult::Added);
    const QString bookNames = store::BookNamesOfFormula(16);

    // Replaced: Thai 16, 17 and 19, English 16, the special, degree 99.
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root3, &error), 3 + 1 + 1 + 1) << error.toStdString();
    EXPECT_EQ(store::ReferenceContentRelease(), 3);
    EXPECT_EQ(Stored("Formula", 15).mean, edited);
    for (int cid : {16, 17, 19}) EXPECT_EQ(Stored("Formula", cid).mean, thai3[cid - 15]) << cid;
    EXPECT_EQ(Stored("Formula", 18).mean, thai2[3]);
    EXPECT_EQ(Stored("PlanetaryPicture", 16).mean, english3[1]);
    EXPECT_EQ(store::BookNamesOfFormula(16), bookNames);
    EXPECT_EQ(store::LookupFormulaByCID(16), thai3[1]);
    EXPECT_EQ(store::LookupSpecialMeaning(2, 5, 3, 6), QStringLiteral("สาม พิเศษ"));
    EXPECT_EQ(Symbols().value(99), QStringLiteral("สาม องศา"));
    EXPECT_EQ(Symbols().value(100), QStringLiteral("ของผู้ใช้"));
    EXPECT_EQ(Count("Formula"), 5);

    // Once per release: the next start changes nothing.
    const auto after = Snapshot();
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root3, &error), 0);
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(ContentUpgrade, AFailedSpecialInsertLeavesEveryTableAsItWas) {
    const QString root = WriteSmallRoot(folder_);
    ASSERT_TRUE(store::RunSQL(QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON Special "
                                             "WHEN NEW.CODE1 = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                              store::Db::Reference));
    const auto before = Snapshot();
    QString error;
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root, &error), -1);
    EXPECT_TRUE(error.contains(QLatin1String("refused"))) << error.toStdString();
    EXPECT_EQ(Snapshot(), before) << "no row and no release written";

    // The next start: Formula 3 added and 4 replaced (12 too, unedited here), English
    // 1, Special 2 added, 1 replaced and 2 removed, SID 3.
    ASSERT_TRUE(store::RunSQL(QStringLiteral("DROP TRIGGER refuse_one"), store::Db::Reference));
    EXPECT_EQ(store::UpgradeReferenceContentFrom(root, &error), 3 + 4 + 1 + 5 + 1) << error.toStdString();
}

}  // namespace

// A data folder of an earlier content release meets the shipped meanings: rows that
// release shipped and a later release mended (tests/store/releaseNrows.tsv holds them
// as that release gave them, each with what the user did to it) take the shipped
// texts; a row the user edited keeps the edit (and takes the new English, which no one
// edits), and a bookmarked row keeps its bookmark. The shipped earlier.tsv must know
// the release's texts for this to happen.
static void ExpectAFolderOfReleaseTakesTheMendedRows(int release, const QString& folder) {
    struct Row {
        int cid;
        QString key, thai, english, user;
    };
    QList<Row> rows;
    QFile file(QStringLiteral(VELMAR_SOURCE_DIR "/tests/store/release%1rows.tsv").arg(release));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        rows.append({f.at(0).toInt(), f.at(1), f.at(2), f.at(3), f.at(4)});
    }
    const auto did = [&](const QString& user) {
        return std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.user == user; });
    };
    ASSERT_GE(did(QStringLiteral("edit")), 1);
    ASSERT_GE(did(QStringLiteral("bookmark")), 1);
    ASSERT_GE(did(QString()), 1);

    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error, store::MeaningsSourceRoot())) << error.toStdString();
    const int shipped = store::ReferenceContentRelease();
    ASSERT_GT(shipped, release);
    const auto thai = SourceRows(store::MeaningsSourceRoot(), "Formula");
    const auto english = SourceRows(store::MeaningsSourceRoot(), "PlanetaryPicture");
    // The folder as the release left it.
    for (const Row& r : rows) {
        ASSERT_TRUE(thai.value(r.cid).mean != r.thai || english.value(r.cid).mean != r.english)
            << r.key.toStdString() << " was mended after release " << release;
        ASSERT_TRUE(store::RunSQL(QStringLiteral("UPDATE Formula SET Mean = ? WHERE cid = ?"), store::Db::Reference,
                                  {r.thai, r.cid}));
        ASSERT_TRUE(store::RunSQL(QStringLiteral("UPDATE PlanetaryPicture SET Mean = ? WHERE cid = ?"),
                                  store::Db::Reference, {r.english, r.cid}));
    }
    ASSERT_TRUE(store::RunSQL(QStringLiteral("PRAGMA user_version = %1").arg(release), store::Db::Reference));
    ASSERT_EQ(store::ReferenceContentRelease(), release);
    int32_t topic = 0;
    ASSERT_EQ(store::AddBookMark(QStringLiteral("งานบิดา"), &topic), store::BookMarkResult::Added);
    QMap<int, QString> edits, bookNames;
    for (const Row& r : rows) {
        if (r.user == QStringLiteral("edit")) {
            edits.insert(r.cid, QStringLiteral("ความหมายที่ผู้ใช้เขียนเองสำหรับแถว %1").arg(r.key));
            ASSERT_TRUE(store::UpdateFormulaMeaning(r.cid, edits.value(r.cid)));
        } else if (r.user == QStringLiteral("bookmark")) {
            ASSERT_EQ(store::AddBookFormula(topic, r.cid), store::BookMarkResult::Added);
            bookNames.insert(r.cid, store::BookNamesOfFormula(r.cid));
        }
    }

    EXPECT_GT(store::UpgradeReferenceContent(&error), 0) << error.toStdString();
    EXPECT_EQ(store::ReferenceContentRelease(), shipped);
    for (const Row& r : rows) {
        EXPECT_EQ(Stored("Formula", r.cid).mean, edits.value(r.cid, thai.value(r.cid).mean)) << r.key.toStdString();
        EXPECT_EQ(Stored("PlanetaryPicture", r.cid).mean, english.value(r.cid).mean) << r.key.toStdString();
    }
    for (auto it = bookNames.cbegin(); it != bookNames.cend(); ++it) {
        EXPECT_FALSE(it.value().isEmpty());
        EXPECT_EQ(store::BookNamesOfFormula(it.key()), it.value()) << it.key();
    }
}

TEST_F(ContentUpgrade, AReleaseThreeFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(3, folder_ + QStringLiteral("/three"));
}

TEST_F(ContentUpgrade, AReleaseFourFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(4, folder_ + QStringLiteral("/four"));
}

TEST_F(ContentUpgrade, AReleaseFiveFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(5, folder_ + QStringLiteral("/five"));
}

// Release 7 rewrote midpoints, doubled pictures and pictures of release 6: an edit and a
// bookmark in each family are kept.
TEST_F(ContentUpgrade, AReleaseSixFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(6, folder_ + QStringLiteral("/six"));
}

// Release 8 rewrote midpoints, pictures and reflections of release 7 (one midpoint only
// in its English): an edit and a bookmark in each family are kept.
TEST_F(ContentUpgrade, AReleaseSevenFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(7, folder_ + QStringLiteral("/seven"));
}

// Release 9 rewrote midpoints, pictures, doubled pictures and reflections of release 8:
// an edit and a bookmark in each family are kept.
TEST_F(ContentUpgrade, AReleaseEightFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(8, folder_ + QStringLiteral("/eight"));
}

// Release 10 rewrote midpoints, pictures and a doubled picture of release 9 in which
// nobody acted: an edit and a bookmark in each family are kept.
TEST_F(ContentUpgrade, AReleaseNineFolderTakesTheMendedRowsKeepingEditsAndBookmarks) {
    ExpectAFolderOfReleaseTakesTheMendedRows(9, folder_ + QStringLiteral("/nine"));
}
