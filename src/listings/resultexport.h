#pragma once
// The result export file, the one export frame of the list windows (the solar-arc
// searches, the daily arc table, the picture listings): the chart line naming the
// person, an empty line, the header line, one line per result and a closing empty
// line; comma-separated fields, CR LF throughout, code page 874 without a
// byte-order mark. The window asks for the path and offers to open the file; this
// writes it.
#include "listings/document.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace listings {

// The chart line: the person's name, a blank and the chart's data text with each
// line break as one blank; then every ", " and every other comma become one
// blank, so the line holds no comma.
QString ExportChartLine(const QString& name, const QString& chartData);

// The file name the save dialog proposes: "Velmar" and the local time as
// yyyyMMddhhmmss (Gregorian year), without an extension.
QString DefaultExportName(const QDateTime& now);

// The path as written: ".csv" is added unless it ends in .csv or .txt (any case).
QString ExportPathWithExtension(const QString& path);

// A row set as the body of the frame: one table, the header row first.
Document ResultRowsDocument(const QStringList& header, const std::vector<QStringList>& rows);

// The whole text of the file before the code page: the chart line (as a field:
// a leading formula sign is neutralised), CR LF, CR LF, the body as RenderCsv
// writes it, and one more CR LF.
QString ResultExportText(const QString& chartLine, const Document& body);

// The question after a written file: "บันทึกไฟล์  " path "  เสร็จสิ้น", two line
// breaks, then whether to open it with Yes or No.
QString ExportDoneQuestion(const QString& path);

// The first line of a failed export's report (platform::FailureText).
inline const QString kExportFailedText = QStringLiteral("Error! บันทึกไฟล์ไม่สำเร็จ");

struct ExportOutcome {
    bool ok = false;
    QString path;      // the file written, with its extension
    QString message;   // done: the question whether to open it; failed: "Error! " and the reason
};

// Writes the frame whole through a temporary file that replaces the target only
// when every byte is written: on failure the old file stays as it was. An
// existing file is replaced without a question.
ExportOutcome WriteResultExportFile(const QString& path, const QString& chartLine, const Document& body);
ExportOutcome WriteResultExportFile(const QString& path, const QString& chartLine, const QStringList& header,
                                    const std::vector<QStringList>& rows);

}  // namespace listings
