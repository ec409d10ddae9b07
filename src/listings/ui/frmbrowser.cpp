/*
 * Shows one HTML page of the data folder in a tool window. ShowBrowserPage leaves the wanted name
 * in a shared string, because the registered factory takes only a ToolContext; Load picks the name
 * up from there and empties the string. ShowPage turns a name into a path, reads and decodes the
 * file and fills the text browser. The window must be registered first, or ShowBrowserPage finds
 * none and returns false.
 */
#include "listings/ui/frmbrowser.h"

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/filereading.h"
#include "shell/ui/windowhelpers.h"
#include "listings/htmlpage.h"
#include "shell/windownames.h"

#include <QDir>
#include <QAction>
#include <QFile>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace listingsui {

// A function-local static, made on first use; callers get a reference and write through it, so
// there is one pending name for the whole program.
QString& BrowserPageName() {
    static QString name;
    return name;
}

frmBrowser::frmBrowser(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::Ordinary, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral("Velmar Browser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    QAction* close = Toolbar1->addAction(QStringLiteral("Close"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    layout->addWidget(Toolbar1);
    brwWebBrowser = new QTextBrowser(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // Pages are shown, never left: a link neither opens a program nor loads a page.
    brwWebBrowser->setOpenLinks(false);
    brwWebBrowser->setOpenExternalLinks(false);
    layout->addWidget(brwWebBrowser, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    resize(shellui::TwipsToPixels(10000), shellui::TwipsToPixels(8000));
}

void frmBrowser::Load() {
    shellui::CenterForm(this);
    ShowPage(BrowserPageName());
    BrowserPageName().clear();
}

// An empty name only blanks the status bar; the page and pagePath_ stay as they were.
void frmBrowser::ShowPage(const QString& name) {
    StatusBar1->showMessage(name);
    if (name.isEmpty()) return;
    pagePath_ = QDir(platform::DataFolder()).filePath(name + QStringLiteral(".html"));
    const std::optional<QByteArray> page = platform::ReadRegularFile(pagePath_);
    // A page that cannot be read empties the browser, so the previous page does not stand under
    // the new name.
    if (!page) {
        brwWebBrowser->clear();
        return;
    }
    // The pages are code page 874; the text browser takes the decoded text, so no
    // resource of the page is ever fetched from elsewhere.
    brwWebBrowser->setHtml(platform::FromCp874(*page));
}

bool ShowBrowserPage(const QString& name) {
    auto& tools = shellui::ToolWindows();
    // Asked before Show, since afterwards the window would count as open either way. A window
    // already open gets the page by the direct call below.
    const bool wasOpen = tools.IsOpen(shell::windows::frmBrowser);
    BrowserPageName() = name;
    tools.Show(shell::windows::frmBrowser);
    auto* browser = tools.WindowAs<frmBrowser>(shell::windows::frmBrowser);
    if (browser && wasOpen) browser->ShowPage(name);
    // Emptied here too, so that a name Load did not take cannot turn up at a later opening.
    BrowserPageName().clear();
    return browser != nullptr;
}

void RegisterListingToolWindows(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmBrowser, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmBrowser(context); }});
}

}  // namespace listingsui
