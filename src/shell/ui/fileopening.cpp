/*
 * Tries the desktop's program first, then the main window's browser tab, and shows a warning only
 * when both have failed, so a call ends in exactly one of the three results.
 */
#include "shell/ui/fileopening.h"

#include "shell/ui/browserpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace shellui {

namespace {
bool BrowserTabShows(const QString& path) {
    static const QStringList kinds{QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("csv"),
                                   QStringLiteral("txt")};
    // suffix() gives what follows the last dot, and lower-casing it lets PAGE.HTM match htm.
    return kinds.contains(QFileInfo(path).suffix().toLower());
}
}  // namespace

QString NoProgramForFileText(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    // A path without a suffix leaves out the dot as well, so the sentence shows no lone dot.
    return QStringLiteral("เปิดไฟล์ไม่ได้: ไม่พบโปรแกรมสำหรับเปิดไฟล์") +
           (suffix.isEmpty() ? QString() : QStringLiteral(" .") + suffix) + QStringLiteral(" ของเครื่องนี้\r\n") +
           QStringLiteral("ไฟล์บันทึกไว้ที่ ") + QDir::toNativeSeparators(path);
}

FileOpened OpenWrittenFile(QWidget* parent, const QString& path) {
    if (OpenDocument(QUrl::fromLocalFile(path))) return FileOpened::Desktop;
    // The main window: the anchor of the tool windows' context.
    const ToolContext* tools = ToolWindows().context();
    const auto* main = qobject_cast<const divAdudozu*>(tools ? tools->anchor : nullptr);
    // With no tool context, another kind of anchor or no browser part this is null, and the
    // warning below follows.
    BrowserPanel* browser = main ? main->findPart<BrowserPanel>() : nullptr;
    // ShowLocalPage comes last, so a page is loaded only when its kind fits.
    if (browser && BrowserTabShows(path) && browser->ShowLocalPage(path)) {
        // The tab is the main window's: it comes up over the window that wrote the file.
        QWidget* owner = browser->SSTab3->window();
        owner->raise();
        owner->activateWindow();
        return FileOpened::BrowserTab;
    }
    VelmarMessage(parent, QMessageBox::Warning, NoProgramForFileText(path));
    return FileOpened::Nothing;
}

}  // namespace shellui
