#pragma once
// The midpoint tree window `frmMidpointListing`: the main window's point hit list
// as a midpoint tree (midpoints/treepage.h), written as MidpointListing.html in the
// data folder and shown in the window's own browser. The page changes only when the
// window refreshes it (load, Toolbar1 buttons 1 and 2); a page that cannot be
// written is reported and the page shown stays the old one.
#include "midpoints/treepage.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

class QAction;
class QTextBrowser;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace midpointsui {

class frmMidpointListing : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmMidpointListing(const shellui::ToolContext& context);

    void Load() override;
    // Copies the main hit list, writes the page and shows it.
    void Refresh();

    bool filter() const { return filter_; }
    const midpoints::MidpointListingCopy& copy() const { return copy_; }
    // The path the browser shows (empty before the first page was written).
    const QString& shownPath() const { return shownPath_; }

protected:
    void QueryUnload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    midpoints::MidpointListingCopy copy_;
    bool filter_ = false;
    int FixedWidth = 0;          // pixels
    int HeightCorrection = 0;    // twips: 8670 less the height at load
    QString shownPath_;

    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 4> Toolbar1Buttons;   // 1..3
    QTextBrowser* brwWebBrowser = nullptr;

    void LayoutListing();
    // The page shown with its tables as wide as their texts, the window as wide as it.
    void showWhole();
    void Toolbar1_ButtonClick(int button);
};

// Registers the window (one instance, hidden with a minimised main window).
void RegisterMidpointListingWindow(shellui::ToolWindowRegistry& registry);

}  // namespace midpointsui
