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
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testsupport::CanonicalKey;
using testsupport::MeaningKeysByRule;

QString Refusals(const store::MeaningSources& s) {
    QStringList out;
    for (const store::MeaningRefusal& r : s.refusals) out << r.text();
    return out.mid(0, 40).join(QLatin1Char('\n'));
}

// Sources as files to write: every key of the rule with a short text of its own
// (shorter than a shared run, so no two can share one).
struct Sources {
    QMap<QString, QStringList> lines;   // file -> lines, header first
    QMap<QString, QByteArray> raw;      // file -> bytes written instead
    QByteArray release = "1\n";
    bool withRelease = true;

    static Sources Sound() {
        Sources s;
        int cid = 0;
        const auto rule = MeaningKeysByRule();
        for (auto it = rule.cbegin(); it != rule.cend(); ++it) {
            QStringList& l = s.lines[it.key()];
            l << QStringLiteral("cid\tkey\tthai\tenglish");
            for (const QString& key : it.value()) {
                ++cid;
                l << QStringLiteral("%1\t%2\tทดสอบ %2 ที่ %1\tTest %2 no %1").arg(cid).arg(key);
            }
        }
        return s;
    }
    // The 1-based line of a key in its file, 0 when none.
    int lineOf(const QString& file, const QString& key) const {
        const QStringList& l = lines[file];
        for (int i = 1; i < l.size(); ++i)
            if (l[i].section(QLatin1Char('\t'), 1, 1) == key) return i + 1;
        return 0;
    }
    // Replaces field `field` (0 cid, 1 key, 2 Thai, 3 English) of the key's row.
    void set(const QString& file, const QString& key, int field, const QString& value) {
        QStringList& l = lines[file];
        const int at = lineOf(file, key) - 1;
        QStringList f = l[at].split(QLatin1Char('\t'));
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
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("meanings-") + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder);
        const QDir dir(folder);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            QFile f(dir.filePath(it.key()));
            f.open(QIODevice::WriteOnly);
            f.write(raw.contains(it.key()) ? raw[it.key()] : (it.value().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        }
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

const QString kFactors = QStringLiteral("factors.tsv");
const QString kMidpoints = QStringLiteral("midpoints.tsv");
const QString kReflections = QStringLiteral("reflections.tsv");
const QString kPictures = QStringLiteral("pictures.tsv");
const QString kDoubled = QStringLiteral("doubled.tsv");

}  // namespace

TEST(MeaningChecks, SoundSourcesGiveTheirRowsWithCodesAndReadBackAsTables) {
    Sources s = Sources::Sound();
    // Backslashes stay as written through the table sources the build makes.
    s.set(kFactors, QStringLiteral("SU/SU"), 2, QStringLiteral("ทดสอบ \\t ทับ"));
    s.set(kFactors, QStringLiteral("SU/SU"), 3, QStringLiteral("\\N"));
    const store::MeaningSources read = store::ReadMeaningSources(s.write());
    ASSERT_TRUE(read.ok()) << Refusals(read).toStdString();
    EXPECT_EQ(read.release, 1);
    ASSERT_EQ(read.rows.size(), 1557);

    const struct { const char* key; int c1, c2, c3; } codes[] = {
        {"SU", 4, 0, 0}, {"MO/MO", 5, 5, 0}, {"SU/PO", 4, 22, 0}, {"AR+AR-PO", 1, 1, 22},
        {"SU+MO-MA", 4, 5, 9}, {"MC+PL-AR", 2, 14, 1}, {"PL+PL-AR", 14, 14, 1},
    };
    for (const auto& c : codes) {
        const auto row = std::find_if(read.rows.cbegin(), read.rows.cend(),
                                      [&](const store::MeaningRow& r) { return r.key == QLatin1String(c.key); });
        ASSERT_NE(row, read.rows.cend()) << c.key;
        EXPECT_EQ(row->codes, (store::MeaningCodes{c.c1, c.c2, c.c3})) << c.key;
        EXPECT_EQ(row->type, 1) << c.key;
    }

    // The tables the data build writes read back through the seeding's reader.
    for (const bool english : {false, true}) {
        const QString path = QDir(testsupport::DataFolder()).filePath(english ? QStringLiteral("pp.tsv") : QStringLiteral("f.tsv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(english ? store::PictureTableSource(read.rows) : store::FormulaTableSource(read.rows));
        f.close();
        store::TableSource table;
        ASSERT_TRUE(store::ReadTableSource(path, table));
        EXPECT_EQ(table.columns, (QStringList{QStringLiteral("cid"), QStringLiteral("code1"), QStringLiteral("code2"),
                                              QStringLiteral("code3"), QStringLiteral("Mean"),
                                              english ? QStringLiteral("type") : QStringLiteral("Type")}));
        ASSERT_EQ(table.rows.size(), read.rows.size());
        QMap<int, QStringList> byCid;
        for (const store::MeaningRow& r : read.rows)
            byCid.insert(r.cid, {QString::number(r.cid), QString::number(r.codes.code1), QString::number(r.codes.code2),
                                 QString::number(r.codes.code3), english ? r.english : r.thai, QStringLiteral("1")});
        EXPECT_EQ(table.rows, QList<QStringList>(byCid.cbegin(), byCid.cend())) << "in cid order, texts as written";
    }
}

// Each fault of a source, alone in otherwise sound sources, gives exactly its
// refusal: the file, the line (0 for the file as a whole) and the reason.
TEST(MeaningChecks, EachFaultIsRefusedWithItsFileLineAndReason) {
    const QString kLong = QStringLiteral("ข้อความยาวที่ผู้เขียนสองคนใช้ร่วมกันโดยไม่ตั้งใจจนยาวเกินสี่สิบตัวอักษร");
    struct Case {
        const char* what;
        std::function<void(Sources&, QString& file, int& line)> edit;
        const char* reason;
    };
    const Case cases[] = {
        {"a key twice",
         [](Sources& s, QString& f, int& l) { f = kMidpoints, l = s.append(f, QStringLiteral("1601\tSU/MO\tทดสอบซ้ำ\tAgain")); },
         "the key SU/MO twice (first at midpoints.tsv:"},
        {"a pair in the other order is the same key",
         [](Sources& s, QString& f, int& l) { f = kPictures, l = s.append(f, QStringLiteral("1601\tMO+SU-MA\tทดสอบซ้ำ\tAgain")); },
         "the key MO+SU-MA twice"},
        {"a cid twice",
         [](Sources& s, QString& f, int& l) {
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
             f = kPictures, l = 0;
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
             s.lines[f][l - 1] = s.lines[f][l - 1].section(QLatin1Char('\t'), 0, 2);
         },
         "English: missing"},
        {"an empty English text",
         [](Sources& s, QString& f, int& l) { f = kReflections, l = s.lineOf(f, QStringLiteral("AR+AR-NE")), s.set(f, QStringLiteral("AR+AR-NE"), 3, QString()); },
         "English: missing"},
        {"Thai letters in the English text",
         [](Sources& s, QString& f, int& l) { f = kReflections, l = s.lineOf(f, QStringLiteral("AR+AR-NE")), s.set(f, QStringLiteral("AR+AR-NE"), 3, QStringLiteral("ทดสอบ")); },
         "English: Thai letters in the English text"},
        {"two texts sharing a run of 40 characters",
         [&](Sources& s, QString& f, int& l) {
             s.set(kFactors, QStringLiteral("VE/VE"), 2, QStringLiteral("ก ") + kLong);
             s.set(kDoubled, QStringLiteral("VE+VE-SA"), 2, kLong + QStringLiteral(" ข"));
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
    };
    for (const Case& c : cases) {
        Sources s = Sources::Sound();
        QString file;
        int line = -1;
        c.edit(s, file, line);
        const store::MeaningSources read = store::ReadMeaningSources(s.write());
        ASSERT_EQ(read.refusals.size(), 1) << c.what << "\n" << Refusals(read).toStdString();
        const store::MeaningRefusal& r = read.refusals.first();
        EXPECT_EQ(r.file, file) << c.what;
        EXPECT_EQ(r.line, line) << c.what;
        EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reason))) << c.what << ": " << r.text().toStdString();
        EXPECT_TRUE(r.text().startsWith(line ? QStringLiteral("%1:%2: ").arg(file).arg(line) : file + QStringLiteral(": ")))
            << r.text().toStdString();
    }
}

// The committed sources: sound, each family holding exactly the keys of its rule,
// each key once.
TEST(MeaningSources, TheCommittedFilesHoldEveryKeyOfTheScopeOnce) {
    const store::MeaningSources read = store::ReadMeaningSources(testsupport::MeaningSourceFolder());
    ASSERT_TRUE(read.ok()) << Refusals(read).toStdString();
    EXPECT_GE(read.release, 1);
    EXPECT_EQ(read.rows.size(), 1557);

    const auto rule = MeaningKeysByRule();
    const QMap<QString, int> counts = {{QStringLiteral("factors.tsv"), 44}, {QStringLiteral("midpoints.tsv"), 231},
                                       {QStringLiteral("reflections.tsv"), 21}, {QStringLiteral("pictures.tsv"), 1092},
                                       {QStringLiteral("doubled.tsv"), 169}};
    const auto corpus = testsupport::MeaningCorpus();
    QMap<QString, QStringList> byFile;
    for (auto it = corpus.cbegin(); it != corpus.cend(); ++it) byFile[it->file] << it.key();
    EXPECT_EQ(byFile.keys(), counts.keys());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        QStringList have = byFile.value(it.key()), want = rule.value(it.key());
        EXPECT_EQ(have.size(), it.value()) << it.key().toStdString();
        EXPECT_EQ(want.size(), it.value()) << it.key().toStdString() << " (the rule)";
        have.sort(), want.sort();
        EXPECT_EQ(have, want) << it.key().toStdString();
    }
    // The pictures: 858 of MC..PL, 78 sums A+B-AR, 156 differences AR+A-B.
    int within = 0, sums = 0, differences = 0;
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
        ASSERT_TRUE(corpus.contains(CanonicalKey(QLatin1String(l.key)))) << l.key;
        EXPECT_EQ(corpus.value(CanonicalKey(QLatin1String(l.key))).cid, l.cid) << l.key;
    }
    QSet<int> cids;
    for (const testsupport::CorpusRow& r : corpus) {
        EXPECT_FALSE(r.cid >= 11 && r.cid <= 13) << r.key.toStdString() << ": 11 to 13 stay with their keys of another kind";
        cids.insert(r.cid);
    }
    // New rows take 15 upward, without holes: 1..10, 14, then 15..1560.
    EXPECT_EQ(cids.size(), 1557);
    for (int cid = 15; cid <= 1560; ++cid) EXPECT_TRUE(cids.contains(cid)) << cid;
}
