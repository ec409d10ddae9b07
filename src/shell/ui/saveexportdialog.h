#pragma once
// The save step of every list window's export (the formula listing, the solar-arc
// searches, the analysis windows): the save dialog, the checks on the chosen name,
// the window's own writer, and the question whether to open what was written.
#include "listings/resultexport.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace shellui {

// How the save dialog is set up.
struct SaveFileRequest {
    QString title;
    QString folder;          // where it starts
    QString proposedName;    // without an extension
    QStringList filters;     // the first one is chosen
    QString defaultSuffix;   // added to a name typed without one (the dialog: the chosen filter's)
};

// Tests and unattended runs choose the file here instead of a person: the hook
// gets the dialog's setup and returns the chosen path, empty for a cancel.
using SaveFileHook = std::function<QString(const SaveFileRequest&)>;
void SetSaveFileHook(SaveFileHook hook);

inline const QString kExportDialogTitle = QStringLiteral("Export Text File");
inline const QStringList kExportFilters{QStringLiteral("Comma delimited (*.csv)"), QStringLiteral("Text file (*.txt)")};

// Said when the chosen name ends in anything but .csv or .txt; nothing is written.
inline const QString kExportNameRefusedText = QStringLiteral("บันทึกได้เฉพาะไฟล์ .csv หรือ .txt");
// Said instead of the open question when the list had no row lines: the file holds
// the headings only.
QString ExportWithoutRowsText(const QString& path);

// The window's writer: writes its list to the path (which already ends in .csv or
// .txt) and says how that went.
using ExportWriter = std::function<listings::ExportOutcome(const QString& path)>;

// Whether the list being written has row lines.
enum class ExportRows { Listed, None };

// Where an export ended.
enum class ExportEnd {
    Cancelled,     // no file chosen: nothing written, nothing said
    Refused,       // neither .csv nor .txt, or a name holding a NUL: said so, nothing written
    NotReplaced,   // the file exists and the user kept it
    Failed,        // the writer failed and its message was shown
    Written,       // written; the user was told (and the file opened on Yes)
};

// The export of one list. The dialog starts in the user's documents folder (the
// home folder when there is none) with the name DefaultExportName of now and the
// CSV filter; a name typed without an extension in the dialog takes the chosen
// filter's (".txt" under "Text file"), any other bare name ".csv". An existing file is
// replaced only after a Yes. After a good write: with row lines the question
// ExportDoneQuestion (exclamation icon, Yes and No; Yes opens the file with
// OpenWrittenFile), without
// them ExportWithoutRowsText. A failed write shows the writer's message and asks
// nothing.
ExportEnd SaveExportDialog(QWidget* parent, const QString& title, const ExportWriter& write,
                           ExportRows rows = ExportRows::Listed);

// Opens a written export with the desktop's program for it: only a .csv or .txt
// file (any case); false without trying for any other name.
bool OpenExportFile(const QString& path);

}  // namespace shellui
