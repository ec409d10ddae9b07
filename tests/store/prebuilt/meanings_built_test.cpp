// The meanings in the database the data build made, as a first start copies it:
// every key of the scope under its source's cid (the special formulas and degree
// images in their own tables), and the lookups as the windows make them, English
// appended with the option.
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
        // Formula's other types are the later families' (below).
        QSqlQuery q = store::Exec(store::Db::Reference,
                                  QStringLiteral("SELECT cid, code1, code2, code3, Mean, Type FROM %1%2")
                                      .arg(QLatin1String(table), english ? QString() : QStringLiteral(" WHERE Type = 1")));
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

// The factors in houses and signs and the signs in Formula under their cids with
// their codes and types; the special formulas and the degree images in their tables;
// nothing of them in the English table.
TEST_F(BuiltMeanings, TheLaterFamiliesStandInTheirTables) {
    const auto count = [](const QString& sql) {
        QSqlQuery q = store::Exec(store::Db::Reference, sql);
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Formula")), 1557 + 876 + 252 + 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PlanetaryPicture")), 1557);

    QMap<int, QStringList> stored;
    QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT cid, code1, code2, code3, Mean, Type FROM Formula WHERE Type <> 1"));
    while (q.next())
        stored.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                           q.value(4).toString(), q.value(5).toString()});
    QMap<int, QStringList> want;
    QMap<QString, int> types;
    for (const QString& file : {QStringLiteral("houses.tsv"), QStringLiteral("signs.tsv")})
        for (const testsupport::CorpusRow& r : testsupport::FamilyCorpus(file)) {
            const testsupport::KeyCodes k = testsupport::CodesOfKey(r.key);
            // Type 2 a factor in a house, 3 in a sign, 4 a sign.
            const int type = file == QLatin1String("houses.tsv") ? 2 : k.code2 ? 3 : 4;
            ++types[QString::number(type)];
            want.insert(r.cid, {QString::number(k.code1), QString::number(k.code2), QString::number(k.code3), r.thai,
                                QString::number(type)});
        }
    EXPECT_EQ(types, (QMap<QString, int>{{QStringLiteral("2"), 876}, {QStringLiteral("3"), 252}, {QStringLiteral("4"), 12}}));
    EXPECT_EQ(stored, want);
    // The three numbers earlier builds shipped: SU in house 10 of AR, MO in Cancer, Aries.
    EXPECT_EQ(stored.value(11).mid(0, 3), (QStringList{QStringLiteral("4"), QStringLiteral("32"), QStringLiteral("1")}));
    EXPECT_EQ(stored.value(12).mid(0, 3), (QStringList{QStringLiteral("5"), QStringLiteral("38"), QStringLiteral("0")}));
    EXPECT_EQ(stored.value(13).mid(0, 3), (QStringList{QStringLiteral("35"), QStringLiteral("0"), QStringLiteral("0")}));

    QMap<QString, QString> specials, specialsWanted;
    q = store::Exec(store::Db::Reference, QStringLiteral("SELECT CODE1, CODE2, CODE3, CODE4, Mean FROM Special"));
    while (q.next()) {
        QStringList key;
        for (int i = 0; i < 4; ++i) key << testsupport::FactorCodes().value(q.value(i).toInt() - 1);
        specials.insert(key.join(QLatin1Char('.')), q.value(4).toString());
    }
    for (const testsupport::CorpusRow& r : testsupport::FamilyCorpus(QStringLiteral("special.tsv"))) specialsWanted.insert(r.key, r.thai);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Special")), 45);
    EXPECT_EQ(specials, specialsWanted);

    QMap<int, QString> degrees, degreesWanted;
    q = store::Exec(store::Db::Reference, QStringLiteral("SELECT SID, DETAIL FROM SabianSymbols"));
    while (q.next()) degrees.insert(q.value(0).toInt(), q.value(1).toString());
    for (const testsupport::CorpusRow& r : testsupport::FamilyCorpus(QStringLiteral("degrees.tsv"))) degreesWanted.insert(r.cid, r.thai);
    EXPECT_EQ(degrees.size(), 360);
    EXPECT_EQ(degrees, degreesWanted);
}

// The lookups of the windows over the later families: a factor in a house of each
// frame (the Aries and Libra frames both read code 1), in a sign, a sign's row, the
// special formula of two pairs in any of the eight orders, the degree image of a
// longitude.
TEST_F(BuiltMeanings, LookupsReadTheHousesSignsSpecialsAndDegreeImages) {
    const auto houses = testsupport::FamilyCorpus(QStringLiteral("houses.tsv"));
    const auto signs = testsupport::FamilyCorpus(QStringLiteral("signs.tsv"));
    const auto house = [&](const char* key) { return houses.value(QLatin1String(key)).thai; };
    const auto sign = [&](const char* key) { return signs.value(QLatin1String(key)).thai; };
    // Venus in the 7th house: the 7th from each frame is its own text.
    const struct { int c3; const char* key; } frames[] = {
        {1, "VE=07/AR"}, {2, "VE=07/MC"}, {3, "VE=07/AS"}, {4, "VE=07/SU"}, {5, "VE=07/MO"}, {6, "VE=07/NO"}};
    QStringList texts;
    for (const auto& f : frames) {
        ASSERT_FALSE(house(f.key).isEmpty()) << f.key;
        EXPECT_EQ(store::LookupFormulaTriple(8, 22 + 7, f.c3), house(f.key)) << f.key;
        texts << house(f.key);
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 6);
    const struct { int c1, c2, c3; const char* key; } cases[] = {
        {4, 32, 1, "SU=10/AR"},     // cid 11; the Libra frame asks the same code 1
        {2, 23, 1, "MC=01/AR"},     // MC in AR's frame
        {14, 34, 6, "PL=12/NO"},
        {5, 27, 5, nullptr},        // a factor in its own frame
        {1, 27, 5, nullptr},        // AR in a house
        {15, 27, 5, nullptr},       // a hypothetical planet in a house stays blank
        {8, 29, 7, nullptr},        // a frame other than the personal points
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::LookupFormulaTriple(c.c1, c.c2, c.c3), c.key ? house(c.key) : QString())
            << c.c1 << "," << c.c2 << "," << c.c3;

    EXPECT_EQ(store::LookupFormulaPair(9, 35 + 7), sign("MA/SCO"));
    EXPECT_EQ(store::LookupFormulaPair(5, 35 + 3), sign("MO/CAN"));    // cid 12
    EXPECT_EQ(store::LookupFormulaPair(22, 35 + 11), sign("PO/PIS"));
    EXPECT_EQ(store::LookupFormulaPair(2, 35), sign("MC/ARI"));
    EXPECT_EQ(store::LookupFormulaPair(1, 35), QString());             // AR has no sign texts
    EXPECT_EQ(store::LookupFormulaByCID(13), sign("ARI"));

    // The headings the random reader and the bookmarks show, by type.
    engine::NameTables names;
    for (int c = 1; c <= 46; ++c) names.PointNameTable[engine::NameThai][c] = QStringLiteral("n%1").arg(c);
    EXPECT_EQ(store::FormulaDescription(11, names), QStringLiteral("n4 ในn32 ของn1\r\n") + house("SU=10/AR"));
    EXPECT_EQ(store::FormulaDescription(12, names), QStringLiteral("n5 สถิตย์n38\r\n") + sign("MO/CAN"));
    EXPECT_EQ(store::FormulaDescription(signs.value(QStringLiteral("LEO")).cid, names), QStringLiteral("ราศีn39\r\n") + sign("LEO"));

    // AR/MC = AS/SU in the eight orders; AR/AS = MC/SU is another formula.
    const QString special = testsupport::FamilyCorpus(QStringLiteral("special.tsv")).value(QStringLiteral("AR.MC.AS.SU")).thai;
    ASSERT_FALSE(special.isEmpty());
    const int orders[8][4] = {{1, 2, 3, 4}, {2, 1, 3, 4}, {1, 2, 4, 3}, {2, 1, 4, 3},
                              {3, 4, 1, 2}, {4, 3, 1, 2}, {3, 4, 2, 1}, {4, 3, 2, 1}};
    for (const auto& o : orders)
        EXPECT_EQ(store::LookupSpecialMeaning(o[0], o[1], o[2], o[3]), special) << o[0] << o[1] << o[2] << o[3];
    EXPECT_EQ(store::LookupSpecialMeaning(1, 3, 2, 4),
              testsupport::FamilyCorpus(QStringLiteral("special.tsv")).value(QStringLiteral("AR.AS.MC.SU")).thai);
    EXPECT_NE(store::LookupSpecialMeaning(1, 3, 2, 4), special);
    EXPECT_EQ(store::LookupSpecialExact(1, 2, 3, 4), special);
    EXPECT_EQ(store::LookupSpecialExact(2, 1, 3, 4), QString());

    // A longitude's degree image: 0..3599 arc-seconds ARI 1, 3600 ARI 2, the last
    // second of the circle PIS 30.
    const auto degrees = testsupport::FamilyCorpus(QStringLiteral("degrees.tsv"));
    const struct { int32_t longitude; const char* degree; } images[] = {
        {0, "ARI 1"}, {3599, "ARI 1"}, {3600, "ARI 2"}, {1295999, "PIS 30"}};
    for (const auto& i : images) {
        ASSERT_FALSE(degrees.value(QLatin1String(i.degree)).thai.isEmpty()) << i.degree;
        EXPECT_EQ(store::LookupSabianSymbol(i.longitude), QStringLiteral("Sabian Symbol \r\n") + degrees.value(QLatin1String(i.degree)).thai)
            << i.longitude;
    }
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
