/*
 * Writes a result list to one text file: a chart line, an empty line and the body as CSV. The
 * overload for header and rows packs them into a one-table Document and hands it to the Document
 * overload, so both take the same path to the file. The outcome carries the final path and a
 * message for success or failure; showing it is left to the caller.
 */
#include "listings/resultexport.h"

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/failuretext.h"

namespace listings {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString ExportDoneQuestion(const QString& path) {
    return QStringLiteral("บันทึกไฟล์  ") + path + QStringLiteral("  เสร็จสิ้น") + kCrLf + kCrLf +
           QStringLiteral("ถ้าต้องการเปิดไฟล์นี้ กดปุ่ม Yes") + kCrLf + QStringLiteral("ถ้าไม่ต้องการ กดปุ่ม No");
}

QString ExportChartLine(const QString& name, const QString& chartData) {
    QString data = chartData;
    // The pair is replaced before its single characters, so a CR LF gives one blank and not two.
    data.replace(kCrLf, QStringLiteral(" "));
    // A lone CR or LF is a line break of the data too.
    data.replace(QLatin1Char('\r'), QLatin1Char(' '));
    data.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString line = name + QLatin1Char(' ') + data;
    // The comma with its blank goes first: "a, b,c" becomes "a b c" without a double blank. The
    // name is already joined on, so its commas go too.
    line.replace(QStringLiteral(", "), QStringLiteral(" "));
    line.replace(QLatin1Char(','), QLatin1Char(' '));
    return line;
}

// With the largest unit first, names sort by time; two exports within the same second get the same
// proposal.
QString DefaultExportName(const QDateTime& now) {
    return QStringLiteral("Velmar") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString ExportPathWithExtension(const QString& path) {
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return path;
    // Another ending is kept and extended: "list.dat" becomes "list.dat.csv", while "LIST.TXT"
    // stays unchanged.
    return path + QStringLiteral(".csv");
}

Document ResultRowsDocument(const QStringList& header, const std::vector<QStringList>& rows) {
    Document doc;
    Table& table = doc.table();
    // Each row gets as many cells as its list has texts; short rows are not padded to the header's
    // width.
    auto addRow = [&table](const QStringList& texts) {
        Row row;
        for (const QString& t : texts) {
            Cell cell;
            cell.blocks.push_back(FlowBlock({TextSpan(t)}));
            row.cells.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
    };
    addRow(header);
    for (const QStringList& r : rows) addRow(r);
    return doc;
}

QString ResultExportText(const QString& chartLine, const Document& body) {
    // The first CR LF ends the chart line and the second makes the empty line under it.
    return CsvField(chartLine) + kCrLf + kCrLf + RenderCsv(body) + kCrLf;
}

ExportOutcome WriteResultExportFile(const QString& path, const QString& chartLine, const Document& body) {
    ExportOutcome out;
    // The path is set before writing, so a failed outcome names the file as well, with ok still at
    // its default of false.
    out.path = ExportPathWithExtension(path);
    QString reason;
    // A device (a printer port) is written in place, as the export's dialog asked.
    if (!platform::WriteCp874File(out.path, ResultExportText(chartLine, body), &reason, platform::NamedBy::User,
                                  platform::DeviceAtName::WrittenInPlace)) {
        // The one frame of failures: what, the reason in Thai with the system's words,
        // the file.
        out.message = platform::FailureText(kExportFailedText, reason, out.path);
        return out;
    }
    out.ok = true;
    out.message = ExportDoneQuestion(out.path);
    return out;
}

ExportOutcome WriteResultExportFile(const QString& path, const QString& chartLine, const QStringList& header,
                                    const std::vector<QStringList>& rows) {
    return WriteResultExportFile(path, chartLine, ResultRowsDocument(header, rows));
}

}  // namespace listings
