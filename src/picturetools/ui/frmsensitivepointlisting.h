#pragma once
// The sensitive-point tree window frmSensitivePointListing ("Integrated SensitivePoint
// Tree"): the list of frmSensitivePoint as a midpoint tree page (picturetools/treepage.h),
// written as MidpointListing.html in the data folder and shown in the window's own
// browser. The page changes only on load, "Refresh " and "Filter", and only while the
// sensitive-point window is open; otherwise the file (perhaps the midpoint tree
// window's) is shown as it is. A page that cannot be written is reported and the old
// one stays shown.
#include "picturetools/picturerow.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QTextBrowser;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

// What the tree takes of the sensitive-point window when it collects: the rows in
// the list's order, and the family and CheckAR boxes the entries are written in.
struct SensitiveListSnapshot {
    std::vector<picturetools::PictureRow> rows;
    int family = picturetools::FamilySumMinus;
    std::array<bool, 2> CheckAR{};
};

class frmSensitivePointListing : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmSensitivePointListing(const shellui::ToolContext& context);

    void Load() override;
    // Collects the rows, writes the page and shows the file again.
    void Rebuild();
    void Toolbar1_ButtonClick(int button);

    // The sensitive-point window's list, nullopt while it is not open. Reads the open
    // window through the registry; replaceable (a window that feeds the tree itself).
    std::function<std::optional<SensitiveListSnapshot>()> SensitiveList;
    static std::optional<SensitiveListSnapshot> ReadSensitiveList();

    // The hidden working list: the rows last collected, column 3 holding the sector angle.
    const std::vector<picturetools::PictureRow>& WorkingRows() const { return rows_; }
    bool filter() const { return filter_; }
    // The path the browser shows (empty before a page was shown).
    const QString& shownPath() const { return shownPath_; }

protected:
    void resizeEvent(class QResizeEvent* event) override;

private:
    void collect(const SensitiveListSnapshot& list);
    bool writePage(const SensitiveListSnapshot& list);
    void showPage();
    void LayoutListing();

    std::vector<picturetools::PictureRow> rows_;
    bool filter_ = true;
    int FixedWidth = 0;           // pixels
    QString shownPath_;

    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 3> Toolbar1Buttons;   // 1 "Refresh ", 2 "Filter"
    QTextBrowser* brwWebBrowser = nullptr;
};

// Registers the window (one instance, hidden with a minimised main window).
void RegisterSensitivePointListingWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
