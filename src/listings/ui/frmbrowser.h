#pragma once
// The program's own browser window: shows one page of the data folder, named by
// BrowserPageName, in a QTextBrowser that never runs scripts and follows no link
// out of the program.
#include "shell/ui/toolwindow.h"

#include <QString>

class QStatusBar;
class QTextBrowser;
class QToolBar;

namespace listingsui {

// The page the browser window shows next (name without folder and extension).
QString& BrowserPageName();

class frmBrowser : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmBrowser(const shellui::ToolContext& context);
    void Load() override;
    // Shows the page of that name of the data folder (the window also reloads it when
    // it is already open, so a new page is never hidden behind the old one).
    void ShowPage(const QString& name);
    const QString& PagePath() const { return pagePath_; }

    QTextBrowser* brwWebBrowser = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

private:
    QString pagePath_;
};

// Sets BrowserPageName, shows frmBrowser on that page and clears the name again.
// False when the window is not registered.
bool ShowBrowserPage(const QString& name);

void RegisterListingToolWindows(shellui::ToolWindowRegistry& registry);

}  // namespace listingsui
