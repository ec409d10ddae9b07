// The start-up content upgrade: a reference database of an earlier build (the
// sample texts it shipped) gains the shipped meanings once, keeping the user's
// edits and bookmarks; a second start or a failed write changes nothing.
#include "store_fixture.h"

#include <QMap>
#include <QSqlQuery>

#include <tuple>

#include "store/bookmarks.h"
#include "store/lookups.h"
#include "store/referencecontent.h"

namespace {

// Every row of both text tables and the release, as one text per table.
QMap<QString, QString> Snapshot() {
    QMap<QString, QString> out;
    for (const char* table : {"Formula", "PlanetaryPicture"}) {
        QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT * FROM %1 ORDER BY cid").arg(QLatin1String(table)));
        QString rows;
        while (q.next())
            for (int i = 0; i < 6; ++i) rows += q.value(i).toString() + (i == 5 ? QLatin1Char('\n') : QLatin1Char('\t'));
        out.insert(QLatin1String(table), rows);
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
    ASSERT_EQ(shipped.size(), 1557);
    ASSERT_EQ(shippedEnglish.size(), 1557);

    QString error;
    // Added: 1557 less the 11 shipped numbers the file holds (1..10, 14), and 1555
    // English rows; replaced: the ten placeholders left as shipped (5 was edited) and
    // both English ones.
    EXPECT_EQ(store::UpgradeReferenceContent(&error), 1546 + 10 + 1555 + 2) << error.toStdString();
    EXPECT_EQ(store::ReferenceContentRelease(), store::SourceRelease(store::MeaningsSourceRoot()));
    EXPECT_GE(store::ReferenceContentRelease(), 1);

    // 11 to 13 are no meanings of this kind: they stay as they were.
    EXPECT_EQ(Count("Formula"), 1557 + 3);
    EXPECT_EQ(Count("PlanetaryPicture"), 1557);
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
        const SourceRow have = Stored("Formula", it.key());
        const SourceRow want = it.key() == 5 ? SourceRow{4, 5, 0, edited} : it.value();
        EXPECT_EQ(have.mean, want.mean) << it.key();
        EXPECT_EQ(std::tie(have.c1, have.c2, have.c3), std::tie(want.c1, want.c2, want.c3)) << it.key();
        EXPECT_EQ(Stored("PlanetaryPicture", it.key()).mean, shippedEnglish.value(it.key()).mean) << it.key();
    }
    // No placeholder text is left, and MO's general meaning is stored (5, 0, 0).
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        if (it.key() >= 11 && it.key() <= 13) continue;
        EXPECT_NE(Stored("Formula", it.key()).mean, it->mean) << it.key();
    }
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
    EXPECT_EQ(Count("Formula"), 1557 + 3);
}

TEST_F(ContentUpgrade, AFileOfTheCurrentReleaseIsLeftAlone) {
    // A new data folder is made at the shipped release: its rows are the shipped ones.
    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(folder_ + QStringLiteral("/new"), &error, store::MeaningsSourceRoot()))
        << error.toStdString();
    EXPECT_EQ(store::ReferenceContentRelease(), store::SourceRelease(store::MeaningsSourceRoot()));
    ASSERT_TRUE(store::UpdateFormulaMeaning(1, QStringLiteral("แก้แล้ว")));
    const auto before = Snapshot();
    EXPECT_EQ(store::UpgradeReferenceContent(&error), 0);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
