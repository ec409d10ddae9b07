// The meanings in the database the data build made, as a first start copies it:
// every key of the scope under its source's cid, and the lookups as the windows make
// them, English appended with the option.
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <ostream>

#include "engine/nametables.h"
#include "meanings_corpus.h"
#include "store/database.h"
#include "store/lookups.h"
#include "store/referencecontent.h"
#include "store/seed.h"
#include "test_support.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testsupport::CanonicalKey;

class BuiltMeanings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString folder = QDir(testsupport::DataFolder()).filePath(QStringLiteral("built-meanings"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        store::SetUserDbPath(QDir(folder).filePath(QLatin1String(store::kUserDbFile)));
        QString error;
        ASSERT_TRUE(QFile::exists(store::PrebuiltDatabasePath(store::Db::Reference)));
        ASSERT_TRUE(store::SeedDataFolder(&error)) << error.toStdString();
        ASSERT_TRUE(store::OpenUserDB(&error) && store::OpenRefDB(&error)) << error.toStdString();
        store::UpgradeSchema();
        corpus_ = new QMap<QString, testsupport::CorpusRow>(testsupport::MeaningCorpus());
    }
    static void TearDownTestSuite() {
        store::CloseDBs();
        delete corpus_;
        corpus_ = nullptr;
    }
    void TearDown() override { store::SetCheckPlanetaryEng(false); }

    static const testsupport::CorpusRow& row(const char* key) {
        static const testsupport::CorpusRow none;
        const auto it = corpus_->constFind(CanonicalKey(QLatin1String(key)));
        return it == corpus_->cend() ? none : *it;
    }
    static QMap<QString, testsupport::CorpusRow>* corpus_;
};
QMap<QString, testsupport::CorpusRow>* BuiltMeanings::corpus_ = nullptr;

// The factor codes as the start-up fills them (FormulaTextMeaning reads them).
engine::NameTables Names() {
    engine::NameTables t;
    for (int f = 0; f < 22; ++f) t.PointNameTable[engine::NameCode][f + 1] = testsupport::FactorCodes().at(f);
    return t;
}

TEST_F(BuiltMeanings, EveryKeyOfTheScopeStandsUnderItsSourceNumberWithBothTexts) {
    ASSERT_EQ(corpus_->size(), 1557);
    QFile release(testsupport::MeaningSourceFolder() + QStringLiteral("/release"));
    ASSERT_TRUE(release.open(QIODevice::ReadOnly));
    EXPECT_EQ(store::ReferenceContentRelease(), QString::fromUtf8(release.readAll()).trimmed().toInt());

    for (const char* table : {"Formula", "PlanetaryPicture"}) {
        const bool english = QLatin1String(table) == QLatin1String("PlanetaryPicture");
        QSqlQuery q = store::Exec(store::Db::Reference,
                                  QStringLiteral("SELECT cid, code1, code2, code3, Mean, Type FROM %1").arg(QLatin1String(table)));
        QMap<int, QStringList> stored;
        while (q.next())
            stored.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                               q.value(4).toString(), q.value(5).toString()});
        EXPECT_EQ(stored.size(), 1557) << table << ": the meanings and nothing else";
        QStringList keys;
        for (const testsupport::CorpusRow& r : *corpus_) {
            const testsupport::KeyCodes k = testsupport::CodesOfKey(r.key);
            const QStringList want = {QString::number(k.code1), QString::number(k.code2), QString::number(k.code3),
                                      english ? r.english : r.thai, QStringLiteral("1")};
            EXPECT_EQ(stored.value(r.cid), want) << table << " " << r.key.toStdString();
        }
        // The keys the codes spell are the rule's, each once.
        for (const QStringList& s : stored) {
            const QString c1 = testsupport::FactorCodes().value(s[0].toInt() - 1);
            const QString c2 = testsupport::FactorCodes().value(s[1].toInt() - 1);
            const QString c3 = testsupport::FactorCodes().value(s[2].toInt() - 1);
            keys << CanonicalKey(s[1] == QLatin1String("0") ? c1
                                 : s[2] == QLatin1String("0") ? c1 + QLatin1Char('/') + c2
                                                               : c1 + QLatin1Char('+') + c2 + QLatin1Char('-') + c3);
        }
        QStringList rule;
        for (const QStringList& family : testsupport::MeaningKeysByRule()) rule << family;
        keys.sort(), rule.sort();
        EXPECT_EQ(keys, rule) << table;
    }
}

// The modes as the windows use them; where a pair matches a midpoint and pictures,
// the midpoint answers (code3 = 0 first), whatever the cids.
TEST_F(BuiltMeanings, LookupsByModeFindTheRowOfTheirKey) {
    const struct { int mode, c1, c2, c3; const char* key; } cases[] = {
        {0, 4, 0, 0, "SU/SU"},        // the factor's own row
        {0, 5, 9, 9, "MO/MO"},        // c2, c3 unused
        {3, 5, 0, 0, "MO"},           // general meaning, stored (5, 0, 0) under the old number 4
        {3, 4, 5, 0, "SU/MO"},
        {1, 1, 4, 0, "AR/SU"},        // not AR+SU-MO, whose cid 9 is lower
        {1, 10, 9, 0, "MA/JU"},       // not MA+JU-AS (cid 14); the pair reversed
        {1, 1, 1, 0, "AR/AR"},        // not a reflection
        {2, 4, 5, 10, "SU+MO-JU"},
        {2, 5, 4, 10, "SU+MO-JU"},
        {2, 1, 1, 5, "AR+AR-MO"},     // the reflection -MO
        {2, 1, 1, 22, "AR+AR-PO"},    // a hypothetical planet's reflection is shipped
        {2, 4, 4, 9, "SU+SU-MA"},     // a doubled picture
        {2, 1, 4, 5, "AR+SU-MO"},     // a difference
        {4, 4, 1, 1, "AR/SU"},        // c2 = c3: the pair with any code3
        {4, 4, 5, 5, "SU/MO"},
        {4, 4, 5, 9, "SU+MO-MA"},     // c2 != c3: code3 tested
        {2, 4, 5, 15, nullptr},       // pictures with a hypothetical planet stay blank
        {2, 4, 15, 5, nullptr},
        {2, 15, 15, 4, nullptr},
    };
    for (const auto& c : cases) {
        const testsupport::CorpusRow& want = c.key ? row(c.key) : testsupport::CorpusRow{};
        if (c.key) {
            ASSERT_NE(want.cid, 0) << c.key;
        }
        EXPECT_EQ(store::LookupFormulaCID(c.mode, c.c1, c.c2, c.c3), want.cid)
            << "mode " << c.mode << " (" << c.c1 << "," << c.c2 << "," << c.c3 << ")";
        EXPECT_EQ(store::LookupFormulaMeaning(c.mode, c.c1, c.c2, c.c3), want.thai) << c.mode << " " << (c.key ? c.key : "-");
        EXPECT_EQ(store::LookupFormulaMeaningPlain(c.mode, c.c1, c.c2, c.c3), want.thai);
    }
    store::SetCheckPlanetaryEng(true);
    EXPECT_EQ(store::LookupFormulaMeaning(2, 4, 5, 10), row("SU+MO-JU").thai + QStringLiteral("\r\n\r\n") + row("SU+MO-JU").english);
    EXPECT_EQ(store::LookupFormulaMeaning(3, 5, 0, 0), row("MO").thai + QStringLiteral("\r\n\r\n") + row("MO").english);
    EXPECT_EQ(store::LookupFormulaMeaningPlain(2, 4, 5, 10), row("SU+MO-JU").thai);
    EXPECT_EQ(store::LookupFormulaMeaning(2, 4, 5, 15), QString());
}

TEST_F(BuiltMeanings, FormulaTextsOfTheMainWindowGiveTheirMeanings) {
    const engine::NameTables names = Names();
    const struct { const char* text; const char* key; } cases[] = {
        {"-MOr", "AR+AR-MO"},
        {"SOr/MOr", "SU/MO"},
        {"ARr/SUr", "AR/SU"},        // the midpoint, not the picture AR+SU-MO of the same pair
        {"SOr+MOr", "SU+MO-AR"},
        {"SOr-MOr", "AR+SU-MO"},
        {"SOr+SOr", "SU+SU-AR"},
        {"MAr/JUr", "MA/JU"},
        {"SUr+MOr-SAr", "SU+MO-SA"},
    };
    for (const auto& c : cases) {
        const QString text = QLatin1String(c.text);
        ASSERT_NE(row(c.key).cid, 0) << c.key;
        EXPECT_EQ(store::FormulaTextMeaning(text, names), text + QStringLiteral("\r\n") + row(c.key).thai) << c.text;
    }
    store::SetCheckPlanetaryEng(true);
    for (const auto& c : cases) {
        const QString text = QLatin1String(c.text);
        EXPECT_EQ(store::FormulaTextMeaning(text, names),
                  text + QStringLiteral("\r\n") + row(c.key).thai + QStringLiteral("\r\n\r\n") + row(c.key).english)
            << c.text;
    }
}

}  // namespace
