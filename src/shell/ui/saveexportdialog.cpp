/*
 * Takes one export from the choice of a file name to the written file. SaveExportDialog gets a
 * path from the hook or the dialog, puts it through the refusals, asks before replacing, and only
 * then calls the window's writer. Each step that stops the export returns its own ExportEnd, so
 * the writer runs only once every check has passed. The hook is one setting shared by the whole
 * program.
 */
#include "shell/ui/saveexportdialog.h"

#include "platform/clock.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/failuretext.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/fileopening.h"
#include "shell/ui/windowhelpers.h"
#include "store/secondfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace shellui {

namespace {

// An empty hook means the real dialog is shown. Being a local static, it is built on first use,
// whatever the start-up order of other globals.
SaveFileHook& SaveHook() {
    static SaveFileHook hook;
    return hook;
}

// The system can name a documents folder that does not exist on disk, hence the isDir test before
// it is used.
QString StartFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

// An empty result stands for a cancel, from the hook as from the dialog.
QString AskSavePath(QWidget* parent, const SaveFileRequest& request) {
    if (SaveHook()) return SaveHook()(request);
    ModalDialog<QFileDialog> dialog(parent, request.title, QDir(request.folder).filePath(request.proposedName),
                                    request.filters.join(QStringLiteral(";;")));
    QFileDialog* files = dialog.get();
    files->setAcceptMode(QFileDialog::AcceptSave);
    files->setFileMode(QFileDialog::AnyFile);
    files->setDefaultSuffix(request.defaultSuffix);
    // A name typed without an extension takes the chosen filter's ("Text file" -> .txt).
    QObject::connect(files, &QFileDialog::filterSelected, files, [files, request](const QString& filter) {
        // "Text file (*.txt)" gives "txt"; a filter with no such pattern, such as "*.*", falls
        // back to the request's suffix.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
        files->setDefaultSuffix(m.hasMatch() ? m.captured(1) : request.defaultSuffix);
    });
    files->setOption(QFileDialog::DontConfirmOverwrite);   // the replace question is ours, asked once
    if (!request.filters.isEmpty()) files->selectNameFilter(request.filters.first());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool IsExportSuffix(const QString& suffix) {
    return suffix.compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Passing an empty function brings the dialog back.
void SetSaveFileHook(SaveFileHook hook) { SaveHook() = std::move(hook); }

QString ExportWithoutRowsText(const QString& path) {
    return QStringLiteral("บันทึกไฟล์  ") + path + QStringLiteral("  แล้ว") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("รายการนี้ไม่มีแถวข้อมูล ไฟล์มีเพียงหัวข้อ");
}

bool OpenExportFile(const QString& path) {
    if (!IsExportSuffix(QFileInfo(path).suffix())) return false;
    return OpenDocument(QUrl::fromLocalFile(path));
}

// The order of the checks matters: the name is judged first, then completed with its extension,
// and the refusal and replace questions look at that completed path, the one the writer gets. A
// missing writer ends as a cancel before anything is shown.
ExportEnd SaveExportDialog(QWidget* parent, const QString& title, const ExportWriter& write, ExportRows rows) {
    if (!write) return ExportEnd::Cancelled;
    const SaveFileRequest request{title, StartFolder(), listings::DefaultExportName(platform::LocalNow()),
                                  kExportFilters, QStringLiteral("csv")};
    const QString chosen = AskSavePath(parent, request);
    if (chosen.trimmed().isEmpty()) return ExportEnd::Cancelled;
    // Refused before the replace question, which would look at the file of the cut name.
    if (const QString refusal = platform::FileNameRefusal(chosen); !refusal.isEmpty()) {
        VelmarMessage(parent, QMessageBox::Critical, QStringLiteral("Error! ") + refusal);
        return ExportEnd::Refused;
    }

    // Only the part after the last dot counts: "list.v2" has the suffix "v2" and is refused,
    // "list" has none and goes on to be completed below.
    const QString suffix = QFileInfo(chosen).suffix();
    if (!suffix.isEmpty() && !IsExportSuffix(suffix)) {
        VelmarMessage(parent, QMessageBox::Warning,
                      kExportNameRefusedText + QStringLiteral("\r\n") + QDir::toNativeSeparators(chosen));
        return ExportEnd::Refused;
    }
    const QString path = listings::ExportPathWithExtension(chosen);
    // Not even offered for replacing, with its true reason: the settings, a database
    // or a list of the program's own (under its name or through a link), a loop of
    // links, a pipe or a socket. A device is written in place, and asked for.
    if (const QString refusal = platform::SaveRefusal(path, platform::NamedBy::User,
                                                      platform::DeviceAtName::WrittenInPlace);
        !refusal.isEmpty()) {
        VelmarMessage(parent, QMessageBox::Critical, QStringLiteral("Error! ") + platform::ReasonText(refusal));
        return ExportEnd::Refused;
    }
    // Asked of the completed path, so a bare "list" is checked as the file that would really be
    // overwritten. No is the default button, and any answer but Yes keeps the file.
    if (QFileInfo::exists(path) &&
        VelmarMessage(parent, QMessageBox::Question, store::ReplaceFileQuestion(QDir::toNativeSeparators(path)),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return ExportEnd::NotReplaced;

    const listings::ExportOutcome outcome = write(path);
    if (!outcome.ok) {
        VelmarMessage(parent, QMessageBox::Critical,
                      outcome.message.isEmpty() ? kSaveFailedText : outcome.message);
        return ExportEnd::Failed;
    }
    // The writer may report a path other than the one it was given; the messages and the opening
    // use the reported one.
    const QString written = outcome.path.isEmpty() ? path : outcome.path;
    const QString shown = QDir::toNativeSeparators(written);
    if (rows == ExportRows::None) {
        VelmarMessage(parent, QMessageBox::Information, ExportWithoutRowsText(shown));
        return ExportEnd::Written;
    }
    // The suffix is tested again here because the written path can differ from the one checked
    // above. The result is Written whatever the answer, since the file is already there.
    if (VelmarMessage(parent, QMessageBox::Information, listings::ExportDoneQuestion(shown),
                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
        IsExportSuffix(QFileInfo(written).suffix()))
        OpenWrittenFile(parent, written);
    return ExportEnd::Written;
}

}  // namespace shellui
