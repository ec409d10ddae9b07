// The result export file: the frame byte for byte in code page 874 with CR LF,
// fields a spreadsheet would misread (a comma, a quote, a line break, a leading
// formula sign), the extension a bare name is given, and a refused write that
// leaves the old file whole and reports no "done".
#include "file_size_limit.h"
#include "listings/resultexport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace listings;

namespace {

// Opened without text mode, so CR LF arrives as stored. A file that cannot be opened gives empty
// bytes, which then fail the comparison with the expected content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList kHitHeader{QStringLiteral("Formula"), QStringLiteral("Aspect"), QStringLiteral("Solar Arc"),
                             QStringLiteral("Date")};

}  // namespace

// Two steps are checked, and their order matters. A field whose first character after any blanks
// is a formula sign gets an apostrophe in front, blanks kept; then a field holding a comma, quote
// or line break is put in quotes with inner quotes doubled. So " =1,2" becomes "' =1,2" inside the
// quotes. A minus is spared when digits, with colon groups or one decimal part, fill the rest:
// "-0.52" stays, "-1." does not.
TEST(CsvField, NeutralisesFormulasAndQuotesWhatWouldSplitTheField) {
    struct Case {
        QString field, written;
    } cases[] = {
        {QStringLiteral("SUr=MOv"), QStringLiteral("SUr=MOv")},
        {QStringLiteral("22.5"), QStringLiteral("22.5")},
        {QStringLiteral("-1:23:45"), QStringLiteral("-1:23:45")},        // a negative arc stays
        {QStringLiteral("-12"), QStringLiteral("-12")},
        {QStringLiteral("'-SUr=MOv"), QStringLiteral("'-SUr=MOv")},      // already guarded
        {QStringLiteral("=SUM(A1)"), QStringLiteral("'=SUM(A1)")},
        {QStringLiteral("+1"), QStringLiteral("'+1")},
        {QStringLiteral("@x"), QStringLiteral("'@x")},
        {QStringLiteral("-MO"), QStringLiteral("'-MO")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        // A minus stays only before a whole plain number: a spreadsheet runs the rest.
        {QStringLiteral("-0.52"), QStringLiteral("-0.52")},
        {QStringLiteral("-0:12:05"), QStringLiteral("-0:12:05")},
        {QStringLiteral("-2+3+cmd|' /C calc'!A0"), QStringLiteral("'-2+3+cmd|' /C calc'!A0")},
        {QStringLiteral("-1+1"), QStringLiteral("'-1+1")},
        {QStringLiteral("-1."), QStringLiteral("'-1.")},
        {QStringLiteral("-1.5.2"), QStringLiteral("'-1.5.2")},
        {QStringLiteral("-๑"), QStringLiteral("'-๑")},        // a Thai digit is no number here
        {QStringLiteral("+1+cmd|' /C calc'!A0"), QStringLiteral("'+1+cmd|' /C calc'!A0")},
        {QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        // Blanks before the sign: a spreadsheet passes over them.
        {QStringLiteral(" =1"), QStringLiteral("' =1")},
        {QStringLiteral("   +1"), QStringLiteral("'   +1")},
        {QStringLiteral(" @x"), QStringLiteral("' @x")},
        {QStringLiteral("\u00A0-2+3+cmd|' /C calc'!A0"), QStringLiteral("'\u00A0-2+3+cmd|' /C calc'!A0")},
        {QStringLiteral("  -0.52"), QStringLiteral("  -0.52")},
        {QStringLiteral(" SUr=MOv"), QStringLiteral(" SUr=MOv")},
        {QStringLiteral("   "), QStringLiteral("   ")},
        {QStringLiteral(" =1,2"), QStringLiteral("\"' =1,2\"")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("one\ntwo\r\nthree"), QStringLiteral("\"one\r\ntwo\r\nthree\"")},
        {QStringLiteral("=1,2"), QStringLiteral("\"'=1,2\"")},
        {QString(), QString()},
    };
    // The field is printed on failure, since the loop gives the same source position for each
    // case.
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field.toStdString();
}

TEST(ResultExport, FrameIsWrittenByteForByte) {
    QTemporaryDir dir;
    // The chart text must stay one field on one line, so commas and line breaks turn into blanks
    // without doubling them: "10:00, " leaves one blank, CR LF leaves one, and "13,45" becomes "13
    // 45".
    const QString chart = ExportChartLine(QStringLiteral("นาย ก"),
                                          QStringLiteral("1/1/2500 10:00, กรุงเทพ\r\nLat 13,45\nTZ 7"));
    EXPECT_EQ(chart, QStringLiteral("นาย ก 1/1/2500 10:00 กรุงเทพ Lat 13 45 TZ 7"));
    // The second row's formula already has its apostrophe and must not get another. The third row
    // mixes quoting, a bare LF and a formula in one line, and the last has a sign at the start of
    // every cell.
    const std::vector<QStringList> rows{
        {QStringLiteral("SUr=MOv"), QStringLiteral("45"), QStringLiteral("1:23:45"), QStringLiteral("05/03/2556")},
        {QStringLiteral("'-SUr=MOv"), QStringLiteral("22.5"), QStringLiteral("-0:12:05"), QStringLiteral("06/03/2556")},
        {QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral("line1\nline2"), QStringLiteral("=SUM(A1)")},
        {QStringLiteral("-MO"), QStringLiteral("+1"), QStringLiteral("@x"), QStringLiteral("-")},
    };
    const ExportOutcome out = WriteResultExportFile(dir.filePath(QStringLiteral("hits.csv")), chart, kHitHeader, rows);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.path, dir.filePath(QStringLiteral("hits.csv")));
    // The frame is the chart line, an empty line, the header, the rows and a closing empty line.
    // Thai letters take one byte each in code page 874: U+0E01 is A1, so U+0E19, the first letter
    // here, is B9. A hex escape swallows any hex digits after it, so keep a blank or another
    // escape behind each one.
    const QByteArray expected =
        "\xb9\xd2\xc2 \xa1 1/1/2500 10:00 \xa1\xc3\xd8\xa7\xe0\xb7\xbe Lat 13 45 TZ 7\r\n"
        "\r\n"
        "Formula,Aspect,Solar Arc,Date\r\n"
        "SUr=MOv,45,1:23:45,05/03/2556\r\n"
        "'-SUr=MOv,22.5,-0:12:05,06/03/2556\r\n"
        "\"a,b\",\"say \"\"hi\"\"\",\"line1\r\nline2\",'=SUM(A1)\r\n"
        "'-MO,'+1,'@x,'-\r\n"
        "\r\n";
    EXPECT_EQ(ReadAll(out.path), expected);
    EXPECT_TRUE(out.message.startsWith(QStringLiteral("บันทึกไฟล์  ") + out.path + QStringLiteral("  เสร็จสิ้น\r\n")))
        << out.message.toStdString();
}

// With no rows the two empty lines of the frame follow the chart line and the header directly. The
// blank before the first CR LF is the separator between the name and the empty second part.
TEST(ResultExport, EmptyListIsFourLinesAndAChartLineStartingWithASignIsGuarded) {
    QTemporaryDir dir;
    const ExportOutcome out = WriteResultExportFile(dir.filePath(QStringLiteral("empty.txt")),
                                                    ExportChartLine(QStringLiteral("=HYPERLINK(x)"), QString()),
                                                    {QStringLiteral("Formula"), QStringLiteral("Solar Arc"),
                                                     QStringLiteral("Date")},
                                                    {});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(ReadAll(out.path), QByteArray("'=HYPERLINK(x) \r\n\r\nFormula,Solar Arc,Date\r\n\r\n"));
}

// Only a final .csv or .txt counts as an extension, in either case of letters. "list.csv.bak"
// therefore gets .csv added, and "list." keeps its own dot and ends up with two.
TEST(ResultExport, ABareNameIsGivenTheCsvExtension) {
    struct Case {
        const char* given;
        const char* written;
    } cases[] = {
        {"Velmar20260314101502", "Velmar20260314101502.csv"},
        {"list.TXT", "list.TXT"},
        {"list.Csv", "list.Csv"},
        {"list.csv.bak", "list.csv.bak.csv"},
        {"list.", "list..csv"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.given));
        const ExportOutcome out = WriteResultExportFile(path, QStringLiteral("x"), {QStringLiteral("h")}, {});
        EXPECT_TRUE(out.ok) << c.given;
        EXPECT_EQ(out.path, dir.filePath(QString::fromLatin1(c.written)));
        EXPECT_TRUE(QFile::exists(out.path)) << c.written;
    }
    // The bare name itself must not exist either: the outcome's path is the only file made for it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Velmar20260314101502"))));
    // Month, day and time parts are padded to two digits, so 4 March 2026, 9:05:02 gives
    // 20260304090502.
    EXPECT_EQ(DefaultExportName(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 2))), QStringLiteral("Velmar20260304090502"));
}

TEST(ResultExport, RefusedWriteInAReadOnlyFolderKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/hits.csv");
    // This first export must succeed before the folder is locked; its bytes are what the refused
    // one has to leave in place.
    ASSERT_TRUE(WriteResultExportFile(path, QStringLiteral("old"), kHitHeader, {}).ok);
    const QByteArray before = ReadAll(path);

    // Each row takes 31 bytes with its CR LF, so 400 rows come to 12400 bytes, well past the 4096
    // allowed below.
    std::vector<QStringList> many(400, QStringList{QStringLiteral("SUr=MOv"), QStringLiteral("45"),
                                                   QStringLiteral("1:23:45"), QStringLiteral("05/03/2556")});
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A user allowed to override permissions (root) ignores the folder's: a disk
    // that takes no more bytes refuses the same write for every user.
    const ExportOutcome out = [&] {
        testsupport::FileSizeLimit limit(4096);
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a lambda returning an
        // ExportOutcome cannot do. The limit object lives only inside the lambda, so it is gone
        // before the checks read files again.
        EXPECT_TRUE(limit.set());
        return WriteResultExportFile(path, QStringLiteral("new"), kHitHeader, many);
    }();
    // Write permission comes back before the checks, so that the temporary directory can be
    // removed even when one of them fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(out.ok);
    // The system's reason, not "Unknown error": the disk took only part of the write.
    EXPECT_EQ(out.message, kExportFailedText + QStringLiteral("\r\nไฟล์ใหญ่เกินกว่าที่ระบบยอมให้เขียน (File too large)\r\nไฟล์: ") +
                               QDir::toNativeSeparators(path));
    EXPECT_FALSE(out.message.contains(QStringLiteral("เสร็จสิ้น")));
    EXPECT_EQ(ReadAll(path), before);
    // The old export is the only file listed: no partly written one is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("hits.csv")});
}

// Outside a table each text line is one field, so "Planet,3,9,13" is quoted whole and not split
// into four columns. The rule leaves an empty line, a break inside a cell becomes CR LF within its
// quotes, and " 12.5 " loses its outer blanks.
TEST(ResultExport, DocumentBodyAsCommaSeparatedLines) {
    Document doc;
    doc.run(QStringLiteral("Planet,3,9,13")).lineBreak().run(QStringLiteral("= heading"));
    doc.rule();
    // Taken by reference, so the row pushed below lands in the document's own table.
    Table& t = doc.table();
    Row r;
    Cell a, b;
    a.blocks.push_back(FlowBlock({TextSpan(QStringLiteral("SU/MO")), BreakSpan(), TextSpan(QStringLiteral("JU"))}));
    b.blocks.push_back(FlowBlock({TextSpan(QStringLiteral(" 12.5 "))}));
    r.cells = {a, b};
    t.rows.push_back(r);
    EXPECT_EQ(RenderCsv(doc), QStringLiteral("\"Planet,3,9,13\"\r\n'= heading\r\n\r\n\"SU/MO\r\nJU\",12.5\r\n"));
}

// The system would take the name only up to its NUL: the export is refused with the
// reason, and no file of the cut name appears.
TEST(ResultExport, ANameHoldingNulIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hits")) + QChar(u'\0') + QStringLiteral("x.csv");
    const ExportOutcome out = WriteResultExportFile(path, QStringLiteral("x"), kHitHeader, {});
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.startsWith(kExportFailedText + QStringLiteral("\r\nชื่อไฟล์มีอักขระ NUL ซึ่งใช้ในชื่อไฟล์ไม่ได้\r\nไฟล์: ")))
        << out.message.toStdString();
    // Hidden files are listed too, so a leftover under a dotted name would also be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
