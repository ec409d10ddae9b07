// The meaning sources: the committed files hold every key of the scope once with
// the numbers earlier builds gave out, and the checks of the data build refuse each
// fault of a source with its file, line and reason.
#include "store/meanings.h"
#include "store/seed.h"
#include "meanings_corpus.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>

// Builds complete sets of meaning files in memory, changes one thing in them, writes them to a new
// folder and checks what ReadMeaningSources makes of it: rows with codes and types, or refusals
// with file, line and reason. Sources::Sound gives the starting point, in which no check fires, so
// whatever a test then sees comes from its own edit. Later tests read the committed folder instead
// and compare it with keys and numbers worked out by rule in testsupport. The printer here lets
// GoogleTest show a QString as text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testsupport::CanonicalKey;
using testsupport::MeaningKeysByRule;

// Joins the refusals for a failure message and stops at 40 of them, since one broken rule can
// refuse thousands of rows.
QString Refusals(const store::MeaningSources& s) {
    QStringList out;
    for (const store::MeaningRefusal& r : s.refusals) out << r.text();
    return out.mid(0, 40).join(QLatin1Char('\n'));
}

// These names serve as keys of Sources::lines, as the names of the files written and as the file
// expected in a refusal. Sound() also compares them with the file names that MeaningKeysByRule
// gives, so a name changed in one place alone would leave a family without its long texts.
const QString kFactors = QStringLiteral("factors.tsv");
const QString kMidpoints = QStringLiteral("midpoints.tsv");
const QString kReflections = QStringLiteral("reflections.tsv");
const QString kPictures = QStringLiteral("pictures.tsv");
const QString kDoubled = QStringLiteral("doubled.tsv");
const QString kHouses = QStringLiteral("houses.tsv");
const QString kSigns = QStringLiteral("signs.tsv");
const QString kSpecial = QStringLiteral("special.tsv");
const QString kDegrees = QStringLiteral("degrees.tsv");

// A run of Thai consonants of its own for each number: the midpoints and pictures
// must be long, and no 40 characters of one may be another's.
QString Filler(int n) {
    QString out;
    // A linear congruential sequence seeded from n, wrapping at 32 bits, so the same number gives
    // the same text on each run. The letter is taken from the upper half of x because the low bits
    // of such a sequence repeat after a short period.
    quint32 x = 2654435761u * quint32(n) + 12345u;
    for (int i = 0; i < store::kLeastReadingLength; ++i) {
        x = x * 1664525u + 1013904223u;
        // The remainder is 0 to 45, so the letters run from U+0E01 to U+0E2E. That range holds no
        // tone mark, leading vowel, sara am or mai yamok, so filler cannot set off the checks on
        // Thai spelling.
        out += QChar(char16_t(0x0E01 + (x >> 16) % 46));
    }
    return out;
}

// Sources as files to write: every key of the rule with a text of its own (short,
// or for the midpoints and pictures a key and a run of consonants of its own, so no
// two can share a run), numbered as the families number them (Type 1 from 1 past
// 11..13, the others by their rule).
struct Sources {
    QMap<QString, QStringList> lines;   // file -> lines, header first
    // Takes precedence over `lines` for the same file, and may also name a file that `lines` does
    // not have, such as earlier.tsv or persons.tsv. It is the way to write bytes that are not
    // UTF-8.
    QMap<QString, QByteArray> raw;      // file -> bytes written instead
    QByteArray release = "1\n";
    // When false, write() leaves the release file out altogether, which is a different case from a
    // release file with a bad number.
    bool withRelease = true;

    // Gives sources that pass every check, as the first test below confirms. A new check in
    // ReadMeaningSources that these texts do not meet would add refusals to the fault cases too,
    // each of which expects exactly one.
    static Sources Sound() {
        Sources s;
        // Declared outside the loop, so the numbers run on from one file to the next: 1557 keys
        // use 1 to 10 and then 14 to 1560. The fault cases rely on this when they append rows
        // under 1601, a number nobody holds.
        int cid = 0;
        const auto rule = MeaningKeysByRule();
        for (auto it = rule.cbegin(); it != rule.cend(); ++it) {
            QStringList& l = s.lines[it.key()];
            l << QStringLiteral("cid\tkey\tthai\tenglish");
            // The three families whose Thai text has a least length. Factors and reflections get
            // the short text without filler.
            const bool reading = it.key() == kMidpoints || it.key() == kPictures || it.key() == kDoubled;
            for (const QString& key : it.value()) {
                // After 10 the next number is 14: 11, 12 and 13 belong to SU=10/AR, MO/CAN and ARI
                // in the houses and signs files.
                if (++cid == 11) cid = 14;
                // The number replaces each %1 first; then the key and the filler go in together as
                // %2 and %3, so neither is searched for place markers. Key SU under number 14
                // gives the fields 14, SU, ทดสอบ SU ที่ 14 and Test SU no 14. Having the key and
                // number in the text keeps the texts distinct.
                l << QStringLiteral("%1\t%2\tทดสอบ %2 ที่ %1%3\tTest %2 no %1")
                         .arg(cid)
                         .arg(key, reading ? QStringLiteral(" ") + Filler(cid) : QString());
            }
        }
        for (const QString& file : {kHouses, kSigns}) {
            QStringList& l = s.lines[file];
            l << QStringLiteral("cid\tkey\tthai");
            // These numbers are not counted up here but come with the keys from the rule, because
            // they have gaps and a few fixed exceptions. The rows have three fields: an English
            // column in either file would be refused.
            for (const auto& [n, key] : file == kHouses ? testsupport::HouseNumbersByRule() : testsupport::SignNumbersByRule())
                l << QStringLiteral("%1\t%2\tทดสอบ %2 ที่ %1").arg(n).arg(key);
        }
        s.lines[kSpecial] << QStringLiteral("key\tthai");
        // A special formula has no number, so its key is the first field. This is why lineOf
        // treats this file differently from the others.
        for (const QString& key : testsupport::SpecialKeysByRule()) s.lines[kSpecial] << key + QStringLiteral("\tทดสอบ ") + key;
        s.lines[kDegrees] << QStringLiteral("sid\tdegree\tthai");
        // SID n stands on line n + 1, after the header. The cases below use that directly, as in
        // degrees.tsv:6 for SID 5.
        for (int sid = 1; sid <= 360; ++sid)
            s.lines[kDegrees] << QStringLiteral("%1\t%2\tทดสอบองศา %1").arg(sid).arg(testsupport::DegreeOfSid(sid));
        return s;
    }
    // The 1-based line of a key in its file (a degree for degrees.tsv), 0 when none.
    int lineOf(const QString& file, const QString& key) const {
        const QStringList& l = lines[file];
        const int field = file == kSpecial ? 0 : 1;
        // Starts after the header at index 0. The row at index i is line i + 1 of the file, the
        // way refusals count.
        for (int i = 1; i < l.size(); ++i)
            if (l[i].section(QLatin1Char('\t'), field, field) == key) return i + 1;
        return 0;
    }
    // Replaces field `field` (0 cid, 1 key, 2 Thai, 3 English) of the key's row.
    void set(const QString& file, const QString& key, int field, const QString& value) {
        QStringList& l = lines[file];
        // The key must be in the file: for a key not found lineOf gives 0 and the index would be
        // -1. When field 1 itself is replaced, the row can no longer be found under the old key,
        // so callers take its line number beforehand.
        const int at = lineOf(file, key) - 1;
        QStringList f = l[at].split(QLatin1Char('\t'));
        // The value is not checked for tabs. One with a tab in it splits into two fields once the
        // row is joined and written, which is how the cases for a tab in a text are made.
        f[field] = value;
        l[at] = f.join(QLatin1Char('\t'));
    }
    QString field(const QString& file, const QString& key, int field) const {
        return lines[file][lineOf(file, key) - 1].section(QLatin1Char('\t'), field, field);
    }
    int append(const QString& file, const QString& line) {
        lines[file] << line;
        return int(lines[file].size());
    }
    QString write() const {
        // A new folder name on each call keeps the sets apart, so a file left out of one set
        // cannot be found from an earlier one, nor from a test process running alongside.
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("meanings-") + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder);
        const QDir dir(folder);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            QFile f(dir.filePath(it.key()));
            f.open(QIODevice::WriteOnly);
            // Lines are joined with LF and end with one. Raw bytes go out untouched, since passing
            // them through QString would replace an invalid sequence such as 0xFF.
            f.write(raw.contains(it.key()) ? raw[it.key()] : (it.value().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        }
        // A second pass for raw files with no entry in `lines`; the others went out above in place
        // of their lines. Each QFile closes at the end of its turn, so the contents are on disk
        // before the folder's path is returned.
        for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
            if (lines.contains(it.key())) continue;
            QFile f(dir.filePath(it.key()));
            f.open(QIODevice::WriteOnly);
            f.write(it.value());
        }
        if (withRelease) {
            QFile f(dir.filePath(QStringLiteral("release")));
            f.open(QIODevice::WriteOnly);
            f.write(release);
        }
        return folder;
    }
};

}  // namespace

TEST(MeaningChecks, SoundSourcesGiveTheirRowsWithCodesAndReadBackAsTables) {
    Sources s = Sources::Sound();
    // Backslashes stay as written through the table sources the build makes.
    s.set(kFactors, QStringLiteral("SU/SU"), 2, QStringLiteral("ทดสอบ \\t ทับ"));
    // Like the Thai above, this is a backslash followed by a letter, two characters, and must come
    // back as such. Were the table reader or writer to treat backslashes as escapes, the
    // comparison of whole rows further down would fail.
    s.set(kFactors, QStringLiteral("SU/SU"), 3, QStringLiteral("\\N"));
    s.set(kDegrees, QStringLiteral("ARI 2"), 2, QStringLiteral("ทดสอบ \\n ทับ"));
    const store::MeaningSources read = store::ReadMeaningSources(s.write());
    ASSERT_TRUE(read.ok()) << Refusals(read).toStdString();
    EXPECT_EQ(read.release, 1);
    // 3102 rows in all: 1557 of Type 1, 876 factors in houses, 264 in the signs file (252 factors
    // in signs and the 12 signs), 45 special formulas and 360 degree images.
    ASSERT_EQ(read.rows.size(), 1557 + 876 + 264 + 45 + 360);

    // Codes and types as the lookups ask for them: house n is 22 + n, sign s 35 + s.
    const struct { const char* key; int c1, c2, c3, type; } codes[] = {
        {"SU", 4, 0, 0, 1}, {"MO/MO", 5, 5, 0, 1}, {"SU/PO", 4, 22, 0, 1}, {"AR+AR-PO", 1, 1, 22, 1},
        {"SU+MO-MA", 4, 5, 9, 1}, {"MC+PL-AR", 2, 14, 1, 1}, {"PL+PL-AR", 14, 14, 1, 1},
        {"SU=10/AR", 4, 32, 1, 2}, {"MC=01/AR", 2, 23, 1, 2}, {"PL=12/NO", 14, 34, 6, 2}, {"AR=07/MO", 0, 0, 0, 0},
        {"MO/CAN", 5, 38, 0, 3}, {"MC/ARI", 2, 35, 0, 3}, {"PO/PIS", 22, 46, 0, 3},
        {"ARI", 35, 0, 0, 4}, {"PIS", 46, 0, 0, 4},
    };
    // Taking SU=10/AR: SU is 4, house 10 is 22 + 10 = 32 and the frame AR is 1, with type 2. For
    // MO/CAN, CAN is the fourth sign, counted as 3 from ARI, so 35 + 3 = 38 with type 3.
    for (const auto& c : codes) {
        const auto row = std::find_if(read.rows.cbegin(), read.rows.cend(),
                                      [&](const store::MeaningRow& r) { return r.key == QLatin1String(c.key); });
        // Type 0 in the table marks a key that must have no row; its codes are not looked at.
        if (c.type == 0) {
            EXPECT_EQ(row, read.rows.cend()) << c.key << " is outside the scope";
            continue;
        }
        // Fatal, because the lines below read through the iterator, which must not be the end.
        ASSERT_NE(row, read.rows.cend()) << c.key;
        EXPECT_EQ(row->table, store::MeaningTable::Formula) << c.key;
        EXPECT_EQ(row->codes, (store::MeaningCodes{c.c1, c.c2, c.c3})) << c.key;
        EXPECT_EQ(row->type, c.type) << c.key;
    }

    // Sends the bytes through a real file and the reader that the seeding uses. The file must be
    // closed before it is read by path. A failed read is an EXPECT and not an ASSERT, since
    // GoogleTest's fatal checks need a function returning void and this one returns the table.
    const auto tableOf = [](const QByteArray& bytes, const QString& name) {
        const QString path = QDir(testsupport::DataFolder()).filePath(name + QStringLiteral(".tsv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        store::TableSource table;
        EXPECT_TRUE(store::ReadTableSource(path, table)) << name.toStdString();
        return table;
    };
    // The tables the data build writes read back through the seeding's reader:
    // Formula every type, PlanetaryPicture Type 1 only.
    for (const bool english : {false, true}) {
        const store::TableSource table = english ? tableOf(store::PictureTableSource(read.rows), QStringLiteral("PlanetaryPicture"))
                                                 : tableOf(store::FormulaTableSource(read.rows), QStringLiteral("Formula"));
        EXPECT_EQ(table.columns, (QStringList{QStringLiteral("cid"), QStringLiteral("code1"), QStringLiteral("code2"),
                                              QStringLiteral("code3"), QStringLiteral("Mean"),
                                              english ? QStringLiteral("type") : QStringLiteral("Type")}));
        // The map puts the expected rows in cid order whatever order the families were read in,
        // and the tables must have that same order. It also drops repeated numbers, so the size
        // check below would show two rows sharing a cid.
        QMap<int, QStringList> byCid;
        for (const store::MeaningRow& r : read.rows)
            if (r.table == store::MeaningTable::Formula && (!english || r.type == 1))
                byCid.insert(r.cid, {QString::number(r.cid), QString::number(r.codes.code1), QString::number(r.codes.code2),
                                     QString::number(r.codes.code3), english ? r.english : r.thai, QString::number(r.type)});
        // PlanetaryPicture takes the 1557 rows of Type 1, the ones with an English text. Formula
        // adds the 876 houses and 264 signs, 2697 in all.
        EXPECT_EQ(byCid.size(), english ? 1557 : 1557 + 876 + 264);
        EXPECT_EQ(table.rows, QList<QStringList>(byCid.cbegin(), byCid.cend())) << "in cid order, texts as written";
    }
    // Special: the four codes of the key; SabianSymbols: SID and text, in SID order.
    const store::TableSource special = tableOf(store::SpecialTableSource(read.rows), QStringLiteral("Special"));
    EXPECT_EQ(special.columns, QStringLiteral("CODE1 CODE2 CODE3 CODE4 Mean").split(QLatin1Char(' ')));
    // Two separate pairs out of six points: 15 ways to choose four points, times 3 ways to split
    // them into pairs, gives 45.
    ASSERT_EQ(special.rows.size(), 45);
    EXPECT_EQ(special.rows.first(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                 QStringLiteral("4"), QStringLiteral("ทดสอบ AR.MC.AS.SU")}));
    // The codes follow the order of the key and are not sorted by number: AS.NO.SU.MO gives 3, 6,
    // 4, 5.
    EXPECT_EQ(special.rows.last(), (QStringList{QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("4"),
                                                QStringLiteral("5"), QStringLiteral("ทดสอบ AS.NO.SU.MO")}));
    const store::TableSource sabian = tableOf(store::SabianTableSource(read.rows), QStringLiteral("SabianSymbols"));
    EXPECT_EQ(sabian.columns, (QStringList{QStringLiteral("SID"), QStringLiteral("DETAIL")}));
    ASSERT_EQ(sabian.rows.size(), 360);
    for (int sid = 1; sid <= 360; ++sid) EXPECT_EQ(sabian.rows[sid - 1].value(0), QString::number(sid));
    // ARI 2 is SID 2, so its row is at index 1. The backslash and the n are still two characters
    // after writing and reading.
    EXPECT_EQ(sabian.rows[1].value(1), QStringLiteral("ทดสอบ \\n ทับ"));
}

// The earlier texts are found by their keys (a pair in either order) and written
// for the upgrade by table, with the codes as stored.
TEST(MeaningChecks, EarlierTextsFindTheirRows) {
    Sources s = Sources::Sound();
    // An earlier text must belong to a release below the current one, so the rows of releases 1
    // and 2 need a current release of at least 3.
    s.release = "3\n";
    // Digests must be 64 lower-case hex digits. Three different letters show in the output which
    // digest went to which table.
    const QByteArray a(64, 'a'), b(64, 'b'), c(64, 'c');
    s.raw[QStringLiteral("earlier.tsv")] = "release\tkey\tthai\tenglish\n"
                                           "2\tMO+SU-MA\t" + a + "\t" + b + "\n"
                                           "1\tMO+SU-MA\t" + c + "\t\n"
                                           "2\tPIS\t" + a + "\t\n"
                                           "2\tMC.MO.AS.NO\t" + b + "\t\n"
                                           "2\tCAN 9\t" + c + "\t\n"
                                           "2\tMA/SA\t\t" + c + "\n";
    const store::MeaningSources read = store::ReadMeaningSources(s.write());
    ASSERT_TRUE(read.ok()) << Refusals(read).toStdString();
    // Six source rows become seven table rows below, because the first has both a Thai and an
    // English digest and the others have one.
    ASSERT_EQ(read.earlier.size(), 6);

    // A key that is not found gives -1, a number no row has, so the comparison below fails
    // visibly.
    const auto cidOf = [&](const char* key) {
        for (const store::MeaningRow& r : read.rows)
            if (r.key == QLatin1String(key)) return r.cid;
        return -1;
    };
    const QString cid = QString::number(cidOf("SU+MO-MA")), pis = QString::number(cidOf("PIS")),
                  masa = QString::number(cidOf("MA/SA"));
    // A Thai digest goes to Formula and an English one to PlanetaryPicture, in the order of the
    // source rows. For both tables code4 carries the type, 4 for PIS. Special has no number, so
    // Key is 0 and the four codes identify the row. For a degree image Key is the SID: CAN 9
    // follows three whole signs, so 90 + 9 = 99.
    const QString want = QStringLiteral(
                             "Tab\tKey\tcode1\tcode2\tcode3\tcode4\tDigest\n"
                             "Formula\t%1\t4\t5\t9\t1\t%4\n"
                             "PlanetaryPicture\t%1\t4\t5\t9\t1\t%5\n"
                             "Formula\t%1\t4\t5\t9\t1\t%6\n"
                             "Formula\t%2\t46\t0\t0\t4\t%4\n"
                             "Special\t0\t2\t5\t3\t6\t%5\n"
                             "SabianSymbols\t99\t0\t0\t0\t0\t%6\n"
                             "PlanetaryPicture\t%3\t9\t11\t0\t1\t%6\n")
                             .arg(cid, pis, masa, QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c));
    EXPECT_EQ(QString::fromUtf8(store::EarlierTableSource(read.earlier)), want);
}

// Each fault of a source, alone in otherwise sound sources, gives exactly its
// refusal: the file, the line (0 for the file as a whole) and the reason. Each case
// reads a whole set of sources, so the table is read in slices, one slice a case
// (slice k takes the faults k, k + kFaultSlices, ...).
constexpr int kFaultSlices = 3;
// The parameter is the slice, from 0 to kFaultSlices - 1, and is also the index of the slice's
// first case.
class MeaningFaults : public ::testing::TestWithParam<int> {};

TEST_P(MeaningFaults, EachIsRefusedWithItsFileLineAndReason) {
    // Longer than the 40 characters that two texts may not share. Two cases place it in rows of
    // different files.
    const QString kLong = QStringLiteral("ข้อความยาวที่ผู้เขียนสองคนใช้ร่วมกันโดยไม่ตั้งใจจนยาวเกินสี่สิบตัวอักษร");
    struct Case {
        const char* what;
        std::function<void(Sources&, QString& file, int& line)> edit;
        // A part of the reason, not the whole: where the text ends in an open place such as
        // midpoints.tsv:, the line number that follows depends on the order of the rule's keys.
        const char* reason;
    };
    // Most edits are chains of comma expressions, which run from left to right, so `f` is set
    // before it is passed on. Added rows take numbers that are unused and within their family's
    // range, 1601, 2999 or 3299, so that the number is not refused as well. Where a key or number
    // is replaced, the new value must likewise break just the one rule under test.
    const Case cases[] = {
        {"a key twice",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.append(f, QStringLiteral("1601\tSU/MO\tทดสอบซ้ำ\tAgain")); },
         "the key SU/MO twice (first at midpoints.tsv:"},
        {"a pair in the other order is the same key",
         [](Sources& s, QString& f, int& l) { f = kPictures, l = s.append(f, QStringLiteral("1601\tMO+SU-MA\tทดสอบซ้ำ\tAgain")); },
         "the key MO+SU-MA twice"},
        {"a cid twice",
         [](Sources& s, QString& f, int& l) {
             // The second row to use a number is the one refused, so this needs SU/ME to come
             // after SU/MO in the file.
             f = kMidpoints, l = s.lineOf(f, QStringLiteral("SU/ME"));
             s.set(f, QStringLiteral("SU/ME"), 0, s.field(f, QStringLiteral("SU/MO"), 0));
         },
         "twice (first at midpoints.tsv:"},
        {"a picture with a hypothetical planet is outside the scope",
         [](Sources& s, QString& f, int& l) { f = kPictures, l = s.append(f, QStringLiteral("1601\tSU+MO-CU\tทดสอบ\tTest")); },
         "the key SU+MO-CU is outside the scope"},
        {"a doubled picture of AR is outside the scope",
         [](Sources& s, QString& f, int& l) { f = kDoubled, l = s.append(f, QStringLiteral("1601\tAR+AR-AR\tทดสอบ\tTest")); },
         "the key AR+AR-AR is outside the scope"},
        {"an unknown factor code",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.append(f, QStringLiteral("1601\tSU/LM\tทดสอบ\tTest")); },
         "not a key: «SU/LM»"},
        {"a key in another family's file",
         [](Sources& s, QString& f, int& l) { f = kPictures, l = s.append(f, QStringLiteral("1601\tAR+AR-MO\tทดสอบ\tTest")); },
         "the key AR+AR-MO belongs in reflections.tsv"},
        {"a gap",
         [](Sources& s, QString& f, int& l) {
             // A missing row has no line to point at, so a gap is reported for the file as a
             // whole.
             f = kPictures, l = 0;
             // lineOf counts from 1 and the list from 0. Lines after the removed row move up by
             // one, which does not matter here because the refusal has no line.
             s.lines[f].removeAt(s.lineOf(f, QStringLiteral("SU+SA-MA")) - 1);
         },
         "gap: no row for SU+SA-MA"},
        {"cid 0",
         [](Sources& s, QString& f, int& l) { f = kFactors, l = s.lineOf(f, QStringLiteral("MO")), s.set(f, QStringLiteral("MO"), 0, QStringLiteral("0")); },
         "the cid 0 is outside 1..32767"},
        {"cid above 16 bits",
         [](Sources& s, QString& f, int& l) { f = kFactors, l = s.lineOf(f, QStringLiteral("MO")), s.set(f, QStringLiteral("MO"), 0, QStringLiteral("32768")); },
         "the cid 32768 is outside 1..32767"},
        {"a cid the formula scan leaves out",
         [](Sources& s, QString& f, int& l) { f = kFactors, l = s.lineOf(f, QStringLiteral("MO")), s.set(f, QStringLiteral("MO"), 0, QStringLiteral("4637")); },
         "the cid 4637 is left out by the formula scan"},
        {"a cid that is no number",
         [](Sources& s, QString& f, int& l) { f = kFactors, l = s.lineOf(f, QStringLiteral("MO")), s.set(f, QStringLiteral("MO"), 0, QStringLiteral("4a")); },
         "the cid is no whole number: «4a»"},
        {"an empty Thai text",
         [](Sources& s, QString& f, int& l) { f = kDoubled, l = s.lineOf(f, QStringLiteral("SU+SU-MA")), s.set(f, QStringLiteral("SU+SU-MA"), 2, QStringLiteral("  ")); },
         "Thai: empty text"},
        {"a tab in a text",
         [](Sources& s, QString& f, int& l) { f = kDoubled, l = s.lineOf(f, QStringLiteral("SU+SU-MA")), s.set(f, QStringLiteral("SU+SU-MA"), 2, QStringLiteral("ทดสอบ\tแท็บ")); },
         "a tab in a text (5 fields, 4 wanted)"},
        {"a line break (a carriage return left by CR LF)",
         [](Sources& s, QString& f, int& l) { f = kDoubled, l = s.lineOf(f, QStringLiteral("SU+SU-MA")), s.set(f, QStringLiteral("SU+SU-MA"), 3, QStringLiteral("Test\r")); },
         "English: a line break in the text"},
        {"sara am written as nikhahit and sara aa",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.lineOf(f, QStringLiteral("MA/SA")), s.set(f, QStringLiteral("MA/SA"), 2, QStringLiteral("ทดสอบน\u0E4D\u0E32")); },
         "Thai: sara am written as U+0E4D U+0E32 at character 7"},
        {"mai yamok joined to its word",
         [](Sources& s, QString& f, int& l) { f = kPictures, l = s.lineOf(f, QStringLiteral("MC+SU-MO")), s.set(f, QStringLiteral("MC+SU-MO"), 2, QStringLiteral("เล็ก ๆ น้อยๆ ") + Filler(2)); },
         "Thai: mai yamok joined to its word at character 12 (write « ๆ»)"},
        {"a tone mark without its consonant",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.lineOf(f, QStringLiteral("MA/SA")), s.set(f, QStringLiteral("MA/SA"), 2, QStringLiteral("ทดสอบ \u0E48ก")); },
         "Thai: the mark U+0E48 at character 7 stands without its consonant"},
        {"a leading vowel without its consonant",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.lineOf(f, QStringLiteral("MA/SA")), s.set(f, QStringLiteral("MA/SA"), 2, QStringLiteral("ทดสอบเ")); },
         "Thai: the vowel U+0E40 at character 6 stands without its consonant"},
        {"a Thai text without a Thai letter",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.lineOf(f, QStringLiteral("MA/SA")), s.set(f, QStringLiteral("MA/SA"), 2, QStringLiteral("Mars/Saturn")); },
         "Thai: no Thai letter"},
        {"a missing English text",
         [](Sources& s, QString& f, int& l) {
             f = kReflections, l = s.lineOf(f, QStringLiteral("AR+AR-NE"));
             // Keeps the cid, key and Thai and cuts the last tab too, leaving three fields. The
             // next case keeps the tab with nothing behind it; both must give the same reason.
             s.lines[f][l - 1] = s.lines[f][l - 1].section(QLatin1Char('\t'), 0, 2);
         },
         "English: missing"},
        {"an empty English text",
         [](Sources& s, QString& f, int& l) { f = kReflections, l = s.lineOf(f, QStringLiteral("AR+AR-NE")), s.set(f, QStringLiteral("AR+AR-NE"), 3, QString()); },
         "English: missing"},
        {"Thai letters in the English text",
         [](Sources& s, QString& f, int& l) { f = kReflections, l = s.lineOf(f, QStringLiteral("AR+AR-NE")), s.set(f, QStringLiteral("AR+AR-NE"), 3, QStringLiteral("ทดสอบ")); },
         "English: Thai letters in the English text"},
        {"a factor named other than the program names it",
         [](Sources& s, QString& f, int& l) {
             f = kMidpoints, l = s.lineOf(f, QStringLiteral("SA/UR"));
             // The first word has 5 characters and the joining word 3, counting vowel signs and
             // marks one by one, so the name starts at character 9. The filler brings the text up
             // to the length a midpoint needs, which would otherwise be refused too.
             s.set(f, QStringLiteral("SA/UR"), 2, QStringLiteral("เสาร์กับยูเรนัส ") + Filler(2));
         },
         "Thai: «ยูเรนัส» at character 9 names UR other than the program does («มฤตยู»)"},
        {"a hypothetical planet misspelt in a degree image",
         [](Sources& s, QString& f, int& l) {
             f = kDegrees, l = s.lineOf(f, QStringLiteral("LEO 3"));
             // Degree images have no least length, so no filler is needed. The 11 characters
             // before the name put it at character 12.
             s.set(f, QStringLiteral("LEO 3"), 2, QStringLiteral("ชาวประมงกับวัลคานัส"));
         },
         "Thai: «วัลคานัส» at character 12 names VU other than the program does («วัลคานุส»)"},
        {"two texts sharing a run of 40 characters",
         [&](Sources& s, QString& f, int& l) {
             // The shared text stands at a different place in each row, after a short prefix here
             // and at the very start in the other. Comparing texts from their beginnings would
             // therefore miss it.
             s.set(kFactors, QStringLiteral("VE/VE"), 2, QStringLiteral("ก ") + kLong);
             // The doubled picture needs filler to reach its least length. The refusal falls on
             // this row and names factors.tsv as the other place.
             s.set(kDoubled, QStringLiteral("VE+VE-SA"), 2, kLong + QStringLiteral(" ข ") + Filler(1));
             f = kDoubled, l = s.lineOf(f, QStringLiteral("VE+VE-SA"));
         },
         "the Thai text shares a run of 40 characters with factors.tsv:"},
        {"a wrong header",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = 1, s.lines[f][0] = QStringLiteral("cid\tkey\tthai\ttext"); },
         "the header is not cid, key, thai, english"},
        {"a file that is no family",
         [](Sources& s, QString& f, int& l) { f = QStringLiteral("extra.tsv"), l = 0, s.lines[f] = {QStringLiteral("cid\tkey\tthai\tenglish")}; },
         "not a family of meanings"},
        {"a missing family file (its keys are not listed as gaps)",
         [](Sources& s, QString& f, int& l) { f = kReflections, l = 0, s.lines.remove(f); },
         "missing"},
        {"a file that is not UTF-8",
         [](Sources& s, QString& f, int& l) { f = kReflections, l = 0, s.raw[f] = QByteArray("cid\tkey\tthai\tenglish\n8\tAR+AR-MO\t\xff\tx\n"); },
         "not UTF-8"},
        {"no release file",
         [](Sources& s, QString& f, int& l) { f = QStringLiteral("release"), l = 0, s.withRelease = false; },
         "missing"},
        {"a release that is no number above 0",
         [](Sources& s, QString& f, int& l) { f = QStringLiteral("release"), l = 1, s.release = "0\n"; },
         "the release is no whole number above 0: «0»"},

        // The later families.
        {"a house outside 01..12",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tSU=13/MO\tทดสอบ")); },
         "the house 13 of SU=13/MO is outside 01..12"},
        {"house 00",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tSU=00/MO\tทดสอบ")); },
         "the house 00 of SU=00/MO is outside 01..12"},
        {"a sign that is none of the twelve",
         [](Sources& s, QString& f, int& l) { f = kSigns, l = s.append(f, QStringLiteral("3299\tMA/OPH\tทดสอบ")); },
         "the sign OPH of MA/OPH is none of ARI, TAU"},
        {"a factor in its own frame",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tMO=05/MO\tทดสอบ")); },
         "the factor of MO=05/MO stands in its own frame"},
        {"a frame other than the six personal points",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tSU=05/ME\tทดสอบ")); },
         "the frame ME of SU=05/ME is none of the six personal points"},
        {"a hypothetical planet in a house stays blank",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tCU=05/MO\tทดสอบ")); },
         "the key CU=05/MO is outside the scope"},
        {"the Aries point in a sign",
         [](Sources& s, QString& f, int& l) { f = kSigns, l = s.append(f, QStringLiteral("3299\tAR/ARI\tทดสอบ")); },
         "the key AR/ARI is outside the scope"},
        {"a sign in the houses' file",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tLEO\tทดสอบ")); },
         "the key LEO belongs in signs.tsv"},
        {"a house key twice",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.append(f, QStringLiteral("2999\tVE=07/MO\tทดสอบซ้ำ")); },
         "the key VE=07/MO twice (first at houses.tsv:"},
        {"a house cid outside the houses' numbers",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.lineOf(f, QStringLiteral("VE=07/MO")), s.set(f, QStringLiteral("VE=07/MO"), 0, QStringLiteral("1999")); },
         "the cid 1999 is outside 2001..2999, the numbers of the factors in houses"},
        {"a sign cid among the factors in signs",
         [](Sources& s, QString& f, int& l) { f = kSigns, l = s.lineOf(f, QStringLiteral("LEO")), s.set(f, QStringLiteral("LEO"), 0, QStringLiteral("3300")); },
         "the cid 3300 is outside 3301..3399, the numbers of the signs"},
        {"a Type 1 cid among the houses' numbers",
         [](Sources& s, QString& f, int& l) { f = kFactors, l = s.lineOf(f, QStringLiteral("MO")), s.set(f, QStringLiteral("MO"), 0, QStringLiteral("2999")); },
         "the cid 2999 is outside 1..1999, the numbers of the meanings of Type 1"},
        {"a house cid the formula scan leaves out",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.lineOf(f, QStringLiteral("VE=07/MO")), s.set(f, QStringLiteral("VE=07/MO"), 0, QStringLiteral("2168")); },
         "the cid 2168 is left out by the formula scan"},
        {"SU=10/AR without its number 11",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.lineOf(f, QStringLiteral("SU=10/AR")), s.set(f, QStringLiteral("SU=10/AR"), 0, QStringLiteral("2999")); },
         "the key SU=10/AR keeps the cid 11"},
        {"12 taken by a Type 1 row",
         [](Sources& s, QString& f, int& l) { f = kFactors, l = s.lineOf(f, QStringLiteral("MO")), s.set(f, QStringLiteral("MO"), 0, QStringLiteral("12")); },
         "the cid 12 stays with MO/CAN"},
        {"ARI without its number 13",
         [](Sources& s, QString& f, int& l) { f = kSigns, l = s.lineOf(f, QStringLiteral("ARI")), s.set(f, QStringLiteral("ARI"), 0, QStringLiteral("3399")); },
         "the key ARI keeps the cid 13"},
        {"a gap among the houses",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = 0, s.lines[f].removeAt(s.lineOf(f, QStringLiteral("VE=07/MO")) - 1); },
         "gap: no row for VE=07/MO"},
        {"a gap among the signs",
         [](Sources& s, QString& f, int& l) { f = kSigns, l = 0, s.lines[f].removeAt(s.lineOf(f, QStringLiteral("PIS")) - 1); },
         "gap: no row for PIS"},
        {"an English text in the houses' file",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = s.lineOf(f, QStringLiteral("VE=07/MO")), s.set(f, QStringLiteral("VE=07/MO"), 2, QStringLiteral("ทดสอบ\tTest")); },
         "a tab in a text (4 fields, 3 wanted)"},
        {"the houses' header with an English column",
         [](Sources& s, QString& f, int& l) { f = kHouses, l = 1, s.lines[f][0] = QStringLiteral("cid\tkey\tthai\tenglish"); },
         "the header is not cid, key, thai separated by tabs"},
        {"a special with a factor in both pairs",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("AR.MC.AR.SU\tทดสอบ")); },
         "the factor AR twice in AR.MC.AR.SU"},
        {"a special pair of one factor",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("AR.AR.AS.SU\tทดสอบ")); },
         "the factor AR twice in AR.AR.AS.SU"},
        {"a special with a factor other than the six",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("AR.MC.AS.ME\tทดสอบ")); },
         "the factor ME of AR.MC.AS.ME is none of the six personal points"},
        {"a special pair written the other way round",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("MC.AR.AS.SU\tทดสอบ")); },
         "the key MC.AR.AS.SU is not in stored order: AR.MC.AS.SU"},
        {"a special with its pairs swapped",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("AS.SU.AR.MC\tทดสอบ")); },
         "the key AS.SU.AR.MC is not in stored order: AR.MC.AS.SU"},
        {"a special twice",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("AR.MC.AS.SU\tทดสอบซ้ำ")); },
         "the key AR.MC.AS.SU twice (first at special.tsv:2)"},
        {"a special that is no key",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = s.append(f, QStringLiteral("AR/MC=AS/SU\tทดสอบ")); },
         "not a key: «AR/MC=AS/SU»"},
        {"a gap among the specials",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = 0, s.lines[f].removeAt(s.lineOf(f, QStringLiteral("MC.NO.SU.MO")) - 1); },
         "gap: no row for MC.NO.SU.MO"},
        {"a SID above 360",
         [](Sources& s, QString& f, int& l) { f = kDegrees, l = s.append(f, QStringLiteral("361\tPIS 31\tทดสอบ")); },
         "the SID 361 is outside 1..360"},
        {"SID 0",
         [](Sources& s, QString& f, int& l) { f = kDegrees, l = s.append(f, QStringLiteral("0\tARI 0\tทดสอบ")); },
         "the SID 0 is outside 1..360"},
        {"a degree that is not its SID's",
         [](Sources& s, QString& f, int& l) { f = kDegrees, l = s.lineOf(f, QStringLiteral("ARI 5")), s.set(f, QStringLiteral("ARI 5"), 1, QStringLiteral("ARI 6")); },
         "the degree «ARI 6» is not that of SID 5 (ARI 5)"},
        {"the last degree of a sign read as the next sign's",
         [](Sources& s, QString& f, int& l) { f = kDegrees, l = s.lineOf(f, QStringLiteral("TAU 30")), s.set(f, QStringLiteral("TAU 30"), 1, QStringLiteral("GEM 0")); },
         "the degree «GEM 0» is not that of SID 60 (TAU 30)"},
        {"a SID twice",
         [](Sources& s, QString& f, int& l) { f = kDegrees, l = s.append(f, QStringLiteral("5\tARI 5\tทดสอบซ้ำ")); },
         "the SID 5 twice (first at degrees.tsv:6)"},
        {"a gap among the degrees",
         [](Sources& s, QString& f, int& l) { f = kDegrees, l = 0, s.lines[f].removeAt(s.lineOf(f, QStringLiteral("LIB 20")) - 1); },
         "gap: no row for SID 200 (LIB 20)"},
        {"a degree image sharing a run of 40 characters with a house text",
         [&](Sources& s, QString& f, int& l) {
             // Shows that the comparison also runs between the later families, which have no
             // English and no least length. The degree image is refused, with the house text named
             // as the other place.
             s.set(kHouses, QStringLiteral("VE=07/MO"), 2, QStringLiteral("ก ") + kLong);
             s.set(kDegrees, QStringLiteral("LIB 20"), 2, kLong + QStringLiteral(" ข"));
             f = kDegrees, l = s.lineOf(f, QStringLiteral("LIB 20"));
         },
         "the Thai text shares a run of 40 characters with houses.tsv:"},
        // The midpoints and pictures: long enough to read their combination.
        {"a short midpoint",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.lineOf(f, QStringLiteral("MA/SA")), s.set(f, QStringLiteral("MA/SA"), 2, QStringLiteral("ความเพียร ความอดทน และความแข็งกร้าว")); },
         "Thai: 35 characters, fewer than 110"},
        {"a picture one character short",
         [](Sources& s, QString& f, int& l) { f = kPictures, l = s.lineOf(f, QStringLiteral("SU+MO-MA")), s.set(f, QStringLiteral("SU+MO-MA"), 2, Filler(99999).left(109)); },
         "Thai: 109 characters, fewer than 110"},
        {"a short doubled picture",
         [](Sources& s, QString& f, int& l) { f = kDoubled, l = s.lineOf(f, QStringLiteral("SU+SU-MA")), s.set(f, QStringLiteral("SU+SU-MA"), 2, QStringLiteral("ทดสอบ")); },
         "Thai: 5 characters, fewer than 110"},
        {"an earlier text of a key no family has",
         [](Sources& s, QString& f, int& l) {
             // The current release is raised so that release 2 counts as earlier and the key is
             // the one thing wrong in the row.
             s.release = "3\n";
             f = QStringLiteral("earlier.tsv"), l = 2, s.raw[f] = "release\tkey\tthai\tenglish\n2\tSU+MO-CU\t" + QByteArray(64, 'a') + "\t\n";
         },
         "the key SU+MO-CU is in no family of the sources"},
        {"an earlier text of the current release",
         [](Sources& s, QString& f, int& l) {
             // With the current release at 3, earlier texts may name 1 or 2; a row for 3 itself is
             // refused.
             s.release = "3\n";
             f = QStringLiteral("earlier.tsv"), l = 2, s.raw[f] = "release\tkey\tthai\tenglish\n3\tSU/MO\t" + QByteArray(64, 'a') + "\t\n";
         },
         "the release «3» is no whole number from 1 to 2"},
        {"an earlier digest that is no SHA-256",
         [](Sources& s, QString& f, int& l) {
             s.release = "3\n";
             // The length is right and A is a hex digit, so what is refused is the capital letter.
             // The digest stands in the English column, which the reason names.
             f = QStringLiteral("earlier.tsv"), l = 2, s.raw[f] = "release\tkey\tthai\tenglish\n2\tSU/MO\t\t" + QByteArray(64, 'A') + "\n";
         },
         "the English digest is not 64 lower-case hex digits"},
        {"an English digest of a degree image",
         [](Sources& s, QString& f, int& l) {
             s.release = "3\n";
             f = QStringLiteral("earlier.tsv"), l = 3, s.raw[f] = "release\tkey\tthai\tenglish\n2\tCAN 9\t" + QByteArray(64, 'a') + "\t\n1\tCAN 9\t\t" + QByteArray(64, 'b') + "\n";
         },
         "an English digest for CAN 9, which has no English text"},
        {"an earlier text twice for one release (a pair in either order is one key)",
         [](Sources& s, QString& f, int& l) {
             s.release = "3\n";
             // The digests differ, so the row is refused for its release and key alone, once MO/SU
             // is read as SU/MO.
             f = QStringLiteral("earlier.tsv"), l = 3, s.raw[f] = "release\tkey\tthai\tenglish\n2\tSU/MO\t" + QByteArray(64, 'a') + "\t\n2\tMO/SU\t" + QByteArray(64, 'b') + "\t\n";
         },
         "release 2 and key MO/SU twice (first at line 2)"},
        {"a missing special file (its keys are not listed as gaps)",
         [](Sources& s, QString& f, int& l) { f = kSpecial, l = 0, s.lines.remove(f); },
         "missing"},
    };
    // With three slices, slice 1 takes the cases 1, 4, 7 and so on. The bound comes from the
    // array, so a case added to the table is picked up by one of the slices without further
    // change.
    for (size_t i = size_t(GetParam()); i < std::size(cases); i += kFaultSlices) {
        const Case& c = cases[i];
        Sources s = Sources::Sound();
        QString file;
        // A value no refusal can be expected to have, so a case that forgets to set its line
        // fails.
        int line = -1;
        c.edit(s, file, line);
        const store::MeaningSources read = store::ReadMeaningSources(s.write());
        // Exactly one refusal is part of what is tested: a missing family must not also list its
        // keys as gaps, and a refused row must not bring a second refusal along. The check is
        // fatal, so the first case to break this ends its slice, and `refusals.first()` below has
        // something to read.
        ASSERT_EQ(read.refusals.size(), 1) << c.what << "\n" << Refusals(read).toStdString();
        const store::MeaningRefusal& r = read.refusals.first();
        EXPECT_EQ(r.file, file) << c.what;
        EXPECT_EQ(r.line, line) << c.what;
        EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reason))) << c.what << ": " << r.text().toStdString();
        // The printed form is file:line: before the reason, or just file: when the line is 0.
        EXPECT_TRUE(r.text().startsWith(line ? QStringLiteral("%1:%2: ").arg(file).arg(line) : file + QStringLiteral(": ")))
            << r.text().toStdString();
    }
}

// Range leaves out its upper end, so this gives 0, 1 and 2, and the slices together cover each
// case once.
INSTANTIATE_TEST_SUITE_P(Slices, MeaningFaults, ::testing::Range(0, kFaultSlices));

namespace {

// The sound sources with `english` as the English of the picture SU+MO-MA (and
// `persons` as persons.tsv unless empty): no refusal when `file` is null, else one of
// `file` (at the picture's line, or line 2 of persons.tsv) whose reason holds `reason`.
void ExpectTheEnglishOfAPicture(const char* english, const QByteArray& persons, const char* file, const char* reason) {
    // One fixed picture carries the sentences. Its Thai text stays as Sound() made it, so a
    // refusal can come from the English or from persons.tsv and nothing else.
    const QString key = QStringLiteral("SU+MO-MA");
    Sources s = Sources::Sound();
    s.set(kPictures, key, 3, QString::fromUtf8(english));
    // Goes in as raw bytes because persons.tsv is optional and is not among the sound files.
    // Without it the set has no such file, which is not refused.
    if (!persons.isEmpty()) s.raw[QStringLiteral("persons.tsv")] = persons;
    const store::MeaningSources read = store::ReadMeaningSources(s.write());
    if (!file) {
        EXPECT_TRUE(read.ok()) << english << "\n" << Refusals(read).toStdString();
        return;
    }
    // Being fatal inside a void helper, this ends the helper and not the test, so the caller still
    // tries its remaining sentences.
    ASSERT_EQ(read.refusals.size(), 1) << english << "\n" << Refusals(read).toStdString();
    const store::MeaningRefusal& r = read.refusals.first();
    const bool list = QLatin1String(file) == QLatin1String("persons.tsv");
    EXPECT_EQ(r.file, QLatin1String(file)) << english;
    EXPECT_EQ(r.line, list ? 2 : s.lineOf(kPictures, key)) << english;
    EXPECT_TRUE(r.reason.contains(QString::fromUtf8(reason))) << english << ": " << r.text().toStdString();
}

}  // namespace

// The English names the native "the native" or "they": he or she only of a man or
// a woman the text names, or in a row that persons.tsv lists after a reading.
TEST(MeaningChecks, TheEnglishSaysHeOrSheOnlyOfAManOrWomanItNames) {
    const QByteArray header = "key\tperson\n";
    struct Case {
        const char* english;
        QByteArray persons;   // persons.tsv; none when empty
        const char* file;     // the one refusal's file (its line is the key's); nullptr: sound
        const char* reason;
    };
    // Characters are counted from 1, so the word he follows 22 characters and is at 23. Words are
    // matched whole and in either case: HIS is refused, while the, hero, history and hearth pass.
    // A listed row must need its entry; one whose text already names a father is refused in
    // persons.tsv and not in pictures.tsv.
    const Case cases[] = {
        {"The native knows what he wants.", {}, "pictures.tsv", "«he» at character 23, yet the text names no man"},
        {"HIS plans change with the weather.", {}, "pictures.tsv", "«HIS» at character 1"},
        {"Her mood rises and falls with the news.", {}, "pictures.tsv", "«Her» at character 1, yet the text names no woman"},
        // A woman named is no man: the native is still "he" here.
        {"A mother keeps her word, and the native trusts himself.", {}, "pictures.tsv", "«himself»"},
        {"A father who keeps his word, and a mother-in-law who runs her house.", {}, nullptr, nullptr},
        {"The native shelters the theme, the hero and the history of the hearth.", {}, nullptr, nullptr},
        // An abbot is a man the words miss: the reviewed list allows the row, in either order of its pair.
        {"An abbot who gives his blessing.", header + "MO+SU-MA\tthe abbot of the temple\n", nullptr, nullptr},
        {"A father who gives his blessing.", header + "SU+MO-MA\tthe father\n", "persons.tsv", "passes without the list"},
        {"The native.", header + "SU=05/MO\tnobody\n", "persons.tsv", "SU=05/MO is no key of a row with an English text"},
        {"The native.", header + "SU+MO-MA\t \n", "persons.tsv", "no person"},
    };
    for (const Case& c : cases) ExpectTheEnglishOfAPicture(c.english, c.persons, c.file, c.reason);
}

// The English names the native once and then says "they", and "they" takes a plural
// verb: a verb left singular from an earlier "he" is refused, whether it follows
// "they" or is joined to its clause, while a verb of another subject passes.
TEST(MeaningChecks, TheEnglishNamesTheNativeOnceAndTheyTakesAPluralVerb) {
    struct Case {
        const char* english;
        const char* reason;   // nullptr: sound
    };
    // The verb need not stand next to its subject: "grows" is refused although a list of posts
    // comes between it and "they". In "what they want and says so", by contrast, "says" belongs to
    // the native, so it passes. Naming the native twice is accepted, as the last sentence shows;
    // three times is refused, with the capital at the start of a sentence counted too.
    const Case cases[] = {
        {"They decide with the wide view and is drawn to law.", "\"they … is\""},
        {"When the native succeeds: they rise to a post, such as a director or a fund manager, and grows wealthy.",
         "\"they … grows\""},
        {"The native's life runs in steps: they have kept goals for years and works out every cost.", "\"they … works\""},
        {"They may resign in a meeting or walk out, likes fast sports, and change course.", "\"they … likes\""},
        {"Yet they often goes out alone at night.", "\"they goes\""},
        {"The native works, the native rests, and the native sleeps.", "\"the native\" 3 times"},
        // Sound: "they" in a clause of another subject, nouns joined to nouns, a new
        // subject after "and", a verb of a relative clause, plural verbs.
        {"The native knows what they want and says so plainly.", nullptr},
        {"They pick friends and partners by shared taste, and colleagues trust them.", nullptr},
        {"They have a technical mind, and nerves strung tight.", nullptr},
        {"They open a shop, and the shop grows and is busy.", nullptr},
        {"They keep a house that stands by the river and is old.", nullptr},
        {"They rise to a post, such as a director or a manager, and grow wealthy.", nullptr},
        {"The native meets a friend, and the friend trusts the native.", nullptr},
    };
    // No reason means a sound sentence, which the helper is told by a null file. None of these use
    // persons.tsv.
    for (const Case& c : cases) ExpectTheEnglishOfAPicture(c.english, {}, c.reason ? "pictures.tsv" : nullptr, c.reason);
}

// The committed sources: sound, each family holding exactly the keys of its rule,
// each key once.
TEST(MeaningSources, TheCommittedFilesHoldEveryKeyOfTheScopeOnce) {
    const store::MeaningSources read = store::ReadMeaningSources(testsupport::MeaningSourceFolder());
    ASSERT_TRUE(read.ok()) << Refusals(read).toStdString();
    EXPECT_GE(read.release, 1);
    // The same 3102 rows as in the sound sources, with the signs file's 264 split into 252 factors
    // in signs and the 12 signs.
    EXPECT_EQ(read.rows.size(), 1557 + 876 + 252 + 12 + 45 + 360);

    const auto rule = MeaningKeysByRule();
    // Written out as numbers so that a mistake in the rule cannot hide behind files made to match
    // it. With 22 factors, 44 is each one alone and doubled, 231 is the pairs of different factors
    // and 21 is the reflections of all but AR. The 169 doubled pictures are 13 factors with 13
    // others each.
    const QMap<QString, int> counts = {{QStringLiteral("factors.tsv"), 44}, {QStringLiteral("midpoints.tsv"), 231},
                                       {QStringLiteral("reflections.tsv"), 21}, {QStringLiteral("pictures.tsv"), 1092},
                                       {QStringLiteral("doubled.tsv"), 169}};
    const auto corpus = testsupport::MeaningCorpus();
    QMap<QString, QStringList> byFile;
    for (auto it = corpus.cbegin(); it != corpus.cend(); ++it) byFile[it->file] << it.key();
    // Both key lists come out of a QMap in sorted order, so this also fails when the corpus has
    // rows of a file not counted here.
    EXPECT_EQ(byFile.keys(), counts.keys());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        QStringList have = byFile.value(it.key()), want = rule.value(it.key());
        EXPECT_EQ(have.size(), it.value()) << it.key().toStdString();
        EXPECT_EQ(want.size(), it.value()) << it.key().toStdString() << " (the rule)";
        // Sorted because the order of rows within a file is free. A key present twice would still
        // make the lists differ.
        have.sort(), want.sort();
        EXPECT_EQ(have, want) << it.key().toStdString();
    }
    // The pictures: 858 of MC..PL, 78 sums A+B-AR, 156 differences AR+A-B.
    int within = 0, sums = 0, differences = 0;
    // The three kinds are told apart by where AR stands: in front for a difference, at the end for
    // a sum. MC to PL are 13 factors, so there are 78 pairs. Each pair with one of the 11
    // remaining factors gives 858, and each pair in both orders gives 156 differences.
    for (const QString& key : byFile.value(QStringLiteral("pictures.tsv"))) {
        if (key.startsWith(QLatin1String("AR+"))) ++differences;
        else if (key.endsWith(QLatin1String("-AR"))) ++sums;
        else ++within;
    }
    EXPECT_EQ(within, 858);
    EXPECT_EQ(sums, 78);
    EXPECT_EQ(differences, 156);
}

// Bookmarks and edits of earlier builds hold these numbers: each keeps its key.
TEST(MeaningSources, TheNumbersEarlierBuildsGaveOutKeepTheirKeys) {
    const auto corpus = testsupport::MeaningCorpus();
    const struct { int cid; const char* key; } legacy[] = {
        {1, "SU/SU"}, {2, "SU"}, {3, "MO/MO"}, {4, "MO"}, {5, "SU/MO"}, {6, "SU+MO-AR"},
        {7, "SU+MO-JU"}, {8, "AR+AR-MO"}, {9, "AR+SU-MO"}, {10, "JU/SA"}, {14, "MA+JU-AS"},
    };
    for (const auto& l : legacy) {
        // Checked first because value() on a missing key would hand back a default row, and the
        // comparison after it would then report a misleading number. CanonicalKey brings the key
        // to the form the corpus is stored under.
        ASSERT_TRUE(corpus.contains(CanonicalKey(QLatin1String(l.key)))) << l.key;
        EXPECT_EQ(corpus.value(CanonicalKey(QLatin1String(l.key))).cid, l.cid) << l.key;
    }
    // A set, so two rows with one number would leave it short of 1557. Ten numbers up to 10, then
    // 14, then the 1546 from 15 to 1560 make up exactly that count.
    QSet<int> cids;
    for (const testsupport::CorpusRow& r : corpus) {
        EXPECT_FALSE(r.cid >= 11 && r.cid <= 13) << r.key.toStdString() << ": 11 to 13 stay with their keys of another kind";
        cids.insert(r.cid);
    }
    // New rows take 15 upward, without holes: 1..10, 14, then 15..1560.
    EXPECT_EQ(cids.size(), 1557);
    for (int cid = 15; cid <= 1560; ++cid) EXPECT_TRUE(cids.contains(cid)) << cid;
}

// The factors in houses and in signs, the signs, the special formulas and the degree
// images: every key of their rule once, under the number the rule gives it.
TEST(MeaningSources, TheLaterFamiliesHoldEveryKeyOfTheirRuleUnderItsNumber) {
    using Numbered = QList<QPair<int, QString>>;
    const auto numbered = [](const QString& file) {
        // Reads one family into pairs of number and key. For the degree images the number is the
        // SID, which the corpus rows keep in the same field.
        Numbered out;
        for (const testsupport::CorpusRow& r : testsupport::FamilyCorpus(file)) {
            out.append({r.cid, r.key});
            EXPECT_FALSE(r.thai.trimmed().isEmpty()) << r.key.toStdString();
        }
        // Pairs sort by number first, which lets the lists be compared whole and puts the low
        // numbers kept from earlier builds at the front.
        std::sort(out.begin(), out.end());
        return out;
    };
    Numbered houses = testsupport::HouseNumbersByRule(), signs = testsupport::SignNumbersByRule();
    std::sort(houses.begin(), houses.end());
    std::sort(signs.begin(), signs.end());
    // 13 x 12 is 156 and five times 144 is 720, 876 together. The frames other than AR have one
    // factor fewer because a factor may not stand in its own frame.
    ASSERT_EQ(houses.size(), 876);   // AR's frame 13 x 12, five frames 12 x 12
    // 21 factors in 12 signs make 252, as AR in a sign is outside the scope.
    ASSERT_EQ(signs.size(), 252 + 12);
    EXPECT_EQ(numbered(kHouses), houses);
    EXPECT_EQ(numbered(kSigns), signs);
    // The numbers run 2001..2876 past the barred 2168, 3001..3251, 3301..3311.
    EXPECT_EQ(houses.at(1).first, 2001);
    EXPECT_EQ(houses.last().first, 2876);
    // Here 12 and 13 come first, so 3001 is at index 2. MO/CAN and ARI hold those two, which is
    // why the run of factors ends at 3251, one below 252, and the signs end at 3311, one below 12.
    EXPECT_EQ(signs.at(2).first, 3001);
    EXPECT_EQ(signs.last().first, 3311);

    // The keys earlier builds shipped keep 11 to 13.
    const struct { int cid; const char* key; const QString& file; } kept[] = {
        {11, "SU=10/AR", kHouses}, {12, "MO/CAN", kSigns}, {13, "ARI", kSigns}};
    for (const auto& k : kept) EXPECT_EQ(testsupport::FamilyCorpus(k.file).value(QLatin1String(k.key)).cid, k.cid) << k.key;

    QStringList special = testsupport::FamilyCorpus(kSpecial).keys(), rule = testsupport::SpecialKeysByRule();
    ASSERT_EQ(rule.size(), 45);
    // Special formulas have no numbers, so the keys alone are compared, sorted on both sides.
    special.sort(), rule.sort();
    EXPECT_EQ(special, rule);

    Numbered degrees = numbered(kDegrees);
    // Fatal, so that `at(sid - 1)` below stays within the list. With 360 sorted rows, a missing or
    // doubled SID shifts the ones after it and shows at the first number that no longer fits.
    ASSERT_EQ(degrees.size(), 360);
    for (int sid = 1; sid <= 360; ++sid)
        EXPECT_EQ(degrees.at(sid - 1), (QPair<int, QString>{sid, testsupport::DegreeOfSid(sid)})) << sid;
}
