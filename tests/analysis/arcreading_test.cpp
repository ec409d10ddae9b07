// The daily arc list's readings over a stand-in lookup: the recipe of every picture
// code (name lines and the meanings asked for), the row reading and the report copy
// with its 99- and 150-row choices, and the export file's bytes.
// Stand-in names: factor x reads "nx"; a meaning reads "M", the mode and the codes.
// Factors of the fixture row: A = 3 (SU), B = 4 (MO), C = 9 (JU), P = 1 (MC).
#include "analysis/arcreading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace analysis;

namespace {

ArcReadingLookups EchoLookups() {
    ArcReadingLookups l;
    l.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    l.name = [](int factor) { return QStringLiteral("n%1").arg(factor); };
    return l;
}

ArcReadingRow Row(int code, const QString& text = QStringLiteral("TEXT")) {
    ArcReadingRow r;
    r.code = code;
    r.a = 3;
    r.b = 4;
    r.c = 9;
    r.p = 1;
    r.plainText = text;
    r.arcDms = QStringLiteral("30:12:05");
    r.dateText = QStringLiteral("05/03/2568");
    return r;
}

QString Text(const listings::Document& doc) { return listings::RenderText(doc); }

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// Each code's steps as the reading table gives them: the name line and the lookup it
// asks (codes are factor + 1; AR is factor 0, code 1). The whole pane text is the
// plain text and the steps joined by two line breaks.
TEST(ArcReading, RecipeOfEveryCode) {
    struct Step {
        const char* names;
        const char* meaning;
    };
    struct Case {
        int code;
        std::vector<Step> steps;
    };
    const Step pair{"n3/n4", "M3:4,5,0"};
    const Step sumAAB{"n3+n3-n4", "M4:4,4,5"};
    const std::vector<Case> cases = {
        {1, {pair, sumAAB}},
        {3, {pair, sumAAB}},
        {4, {pair, sumAAB}},
        {2, {{"n3+n4-n0", "M4:4,5,1"}}},
        {6, {pair, sumAAB, {"n4+n4-n3", "M4:5,5,4"}}},
        {9, {{"n3/n4=n9", "M4:4,5,10"}}},
        {10, {{"n3+n4-n9", "M4:4,5,10"}, {"n3+n4-n0", "M4:4,5,1"}}},
        {13, {{"n4/n9=n3", "M4:5,10,4"}}},
        {15, {{"n3/n4=n9", "M4:4,5,10"}, {"n9+n9-n3", "M4:10,10,4"}}},
        {16, {{"n3-n4-n9", "M4:4,5,10"}, {"n9+n4-n3", "M4:10,5,4"}, {"n0+n3-n4", "M4:1,4,5"}}},
        {17, {{"n4/n9=n3", "M4:5,10,4"}, {"n3+n3-n9", "M4:4,4,10"}}},
        {18, {pair, {"n9/n1", "M3:10,2,0"}}},
        {20, {pair, {"n9/n1", "M3:10,2,0"}}},
        {22, {{"n3+n4-n9", "M4:4,5,10"}}},
        {23, {{"n3+n4-n9", "M4:4,5,10"}}},
        // Codes without a recipe read the plain text alone.
        {0, {}},
        {5, {}},
        {21, {}},
    };
    for (const Case& c : cases) {
        QStringList blocks;
        for (const Step& s : c.steps) blocks << QString::fromUtf8(s.names) + kCrLf + QString::fromUtf8(s.meaning);
        const QString expect = QStringLiteral("TEXT") + kCrLf + blocks.join(kCrLf + kCrLf);
        EXPECT_EQ(Text(ReadArcRowMeaning(Row(c.code), EchoLookups())), expect) << "code " << c.code;
    }
}

// The reading shows a meaning whole with its own line breaks; a failed lookup leaves
// the meaning empty and keeps the name line; a row without lookups still reads.
TEST(ArcReading, RowReadingMeaningsAndFailures) {
    ArcReadingLookups multi = EchoLookups();
    multi.meaning = [](int, int, int, int) { return QStringLiteral("one\r\ntwo\nthree"); };
    EXPECT_EQ(Text(ReadArcRowMeaning(Row(9), multi)),
              QStringLiteral("TEXT\r\nn3/n4=n9\r\none\r\ntwo\r\nthree"));

    ArcReadingLookups failing = EchoLookups();
    failing.meaning = [](int, int, int, int) { return QString(); };
    EXPECT_EQ(Text(ReadArcRowMeaning(Row(1), failing)), QStringLiteral("TEXT\r\nn3/n4\r\n\r\n\r\nn3+n3-n4\r\n"));

    EXPECT_EQ(Text(ReadArcRowMeaning(Row(10), ArcReadingLookups{})), QStringLiteral("TEXT\r\n+-\r\n\r\n\r\n+-\r\n"));
}

// The rows the copy takes: the whole list up to 99 rows, else 101 rows around the
// middle (150 rows: 25 .. 125).
TEST(ArcReading, CopyRange) {
    struct Case {
        int count, first, last;
    } cases[] = {
        {0, 1, 0}, {1, 1, 1}, {99, 1, 99}, {100, 0, 100}, {101, 0, 100}, {150, 25, 125}, {151, 25, 125}, {152, 26, 126},
    };
    for (const Case& c : cases) {
        const auto [first, last] = ArcCopyRange(c.count);
        EXPECT_EQ(first, c.first) << c.count;
        EXPECT_EQ(last, c.last) << c.count;
    }
}

// The report copy: one block per row (plain text, arc, date; the first step's name
// line; the first line of its meaning), over the rows ArcCopyRange chooses.
TEST(ArcReading, ReportCopy) {
    ArcReadingLookups l = EchoLookups();
    l.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4\r\nsecond line").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    auto rows = [](int count) {
        std::vector<ArcReadingRow> out;
        for (int n = 1; n <= count; ++n) out.push_back(Row(n % 2 ? 1 : 16, QStringLiteral("R%1").arg(n)));
        return out;
    };
    auto block = [](int n) {
        return QStringLiteral("R%1   v1=30:12:05  05/03/2568\r\n").arg(n) +
               (n % 2 ? QStringLiteral("n3/n4\r\nM3:4,5,0") : QStringLiteral("n3-n4-n9\r\nM4:4,5,10")) + kCrLf + kCrLf;
    };
    auto blocks = [&](int first, int last) {
        QString text;
        for (int n = first; n <= last; ++n) text += block(n);
        return text;
    };

    EXPECT_EQ(Text(ReadAllArcMeanings(rows(99), l)), blocks(1, 99));
    EXPECT_EQ(Text(ReadAllArcMeanings(rows(150), l)), blocks(25, 125));
    // Row 0 is outside the list: only its two closing line breaks.
    EXPECT_EQ(Text(ReadAllArcMeanings(rows(100), l)), kCrLf + kCrLf + blocks(1, 100));
    EXPECT_TRUE(ReadAllArcMeanings({}, l).empty());

    // A row without a date and a failed lookup: the name line stays.
    std::vector<ArcReadingRow> one{Row(2, QStringLiteral("SUr= -MOv[0]"))};
    one[0].dateText.clear();
    ArcReadingLookups failing = EchoLookups();
    failing.meaning = [](int, int, int, int) { return QString(); };
    EXPECT_EQ(Text(ReadAllArcMeanings(one, failing)),
              QStringLiteral("SUr= -MOv[0]   v1=30:12:05  \r\nn3+n4-n0\r\n\r\n\r\n"));
}

// The export file byte for byte: the chart line from the natal captions (a comma and
// a blank become one blank, a lone comma a blank, line breaks blanks), an empty line,
// the header, the rows in list order (a row without a date keeps its empty field), CR
// LF line ends, one more CR LF, Thai in code page 874.
TEST(ArcReading, ExportBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ArcReadingRow first = Row(1, QStringLiteral("SUr/MOr=MOv[45]"));
    ArcReadingRow second = Row(16, QStringLiteral("SUr-MOr=JUv[0]"));
    second.arcDms = QStringLiteral("1:00:00");
    second.dateText.clear();

    const QString path = dir.filePath(QStringLiteral("daily"));
    const listings::ExportOutcome out =
        WriteArcFile(path, QStringLiteral("สมชาย"), QStringLiteral("5/3/2568, 10:30\r\nกรุงเทพ,TH"), {first, second});
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.path, path + QStringLiteral(".csv"));

    QFile f(out.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray expect =
        QByteArray("\xca\xc1\xaa\xd2\xc2 5/3/2568 10:30 \xa1\xc3\xd8\xa7\xe0\xb7\xbe TH\r\n"
                   "\r\n"
                   "Formula,Solar Arc,Date\r\n"
                   "SUr/MOr=MOv[45],30:12:05,05/03/2568\r\n"
                   "SUr-MOr=JUv[0],1:00:00,\r\n"
                   "\r\n");
    EXPECT_EQ(f.readAll(), expect);

    // A file that cannot be written is reported, not written.
    const listings::ExportOutcome bad =
        WriteArcFile(dir.filePath(QStringLiteral("missing/daily.csv")), QStringLiteral("x"), QString(), {first});
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.message.startsWith(QStringLiteral("Error! "))) << bad.message.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/daily.csv"))));
}

// An arc-list row reads through its roles: for code 18 the pair A/B, then P1 (the
// third factor) over P2; the plain text and arc are the row's own texts.
TEST(ArcReading, RowOfArcHit) {
    ArcHit hit;
    hit.code = 18;
    hit.a = 3;
    hit.b = 4;
    hit.c = 1;
    hit.p = 2;
    hit.shown = 7384;       // 2:03:04
    hit.classIndex = 4;     // [90]
    const ArcReadingRow row = ArcReadingRowOf(hit, QStringLiteral("01/01/2570"));
    EXPECT_EQ(Text(ReadArcRowMeaning(row, EchoLookups())),
              QStringLiteral("MC/ASr=SU/MOv[90]\r\nn3/n4\r\nM3:4,5,0\r\n\r\nn1/n2\r\nM3:2,3,0"));
    EXPECT_EQ(ArcExportRows({row}).front(),
              (QStringList{QStringLiteral("MC/ASr=SU/MOv[90]"), QStringLiteral("2:03:04"),
                           QStringLiteral("01/01/2570")}));
}
