#pragma once
// The main window's menu bar (File, Analysis, Tool, Help and the shortcut menu)
// and its two tab strips, built from the item tables of shell/menutable.h.
//
// An item that opens a tool window is enabled while a window of that name is
// registered in the tool-window registry; an item that runs a command is enabled
// while the command exists: the shell's own commands (new chart, session, swap,
// capture, backup, restore, help pages, exit) or one that a later library adds to
// MenuCommands(). Nothing else is ever enabled, so a menu shows at once which
// tools this build has.
#include "shell/commandnames.h"
#include "shell/menureports.h"
#include "shell/menutable.h"

#include <QDate>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QTabBar;
class QWidget;

namespace shellui {

class divAdudozu;

// A command a menu item runs, added by the library that owns it (the listings, the
// reports, the picture search) under its name constant (shell/commandnames.h).
// `available` may say it cannot run now; unset, the command is always available.
struct MenuCommandSpec {
    shell::CommandName name;
    std::function<void(divAdudozu&)> run;
    std::function<bool(divAdudozu&)> available;
};

class MenuCommandRegistry {
public:
    // False for an empty or taken name or a missing action.
    bool Register(MenuCommandSpec spec);
    // The command of a menu item's target, or nullptr.
    const MenuCommandSpec* Find(const QString& name) const;
    // The command the code runs by its constant, or nullptr.
    const MenuCommandSpec* Find(shell::CommandName name) const { return Find(name.toString()); }
    void Clear();

private:
    std::vector<MenuCommandSpec> commands_;
};
MenuCommandRegistry& MenuCommands();

// What the tab strip and the menus ask of the dial menu, which the wheel builds.
class DialMenuLink {
public:
    virtual ~DialMenuLink() = default;
    // The chart tab's caption for the dial on the wheel ("จาน 360 องศา", "จาน 90 (H4)").
    virtual QString ChartTabCaption() const = 0;
    // The double-click on the chart tab: the next of the four classic dials.
    virtual void SSTab1_DblClick() = 0;
    // The chart tab strip's click: dial items 0..2 unchecked, then item `tab` checked
    // for tab 0 or 1.
    virtual void MarkDialItemsForTab(int tab) = 0;
    // Items 1 and 2 enable while their dial windows are registered.
    virtual void RefreshDialWindowItems() = 0;
};

// A capture window takes the picture its opener made.
class CaptureReceiver {
public:
    virtual ~CaptureReceiver() = default;
    virtual void SetCapturedPicture(const QPixmap& picture, int captureSource) = 0;
};

class MainMenus : public QObject {
    Q_OBJECT
public:
    explicit MainMenus(divAdudozu& main);

    QMenu* Menu(const QString& name) const;
    QAction* Item(const QString& menu, int index) const;

    // The menus' click handler with the item index. A disabled item does nothing.
    void Click(const QString& menu, int index);
    // Whether an item can run now (its window registered, its command present).
    bool ItemAvailable(const shell::MenuItem& item) const;
    // Enables each item as ItemAvailable says; runs before every menu opens.
    void RefreshItems();
    // The hidden mode of the start-up shows Analysis item 31 and Tool item 11.
    void ShowHiddenItems(bool on);

    // --- tab strips
    QTabBar* SSTab1 = nullptr;
    QTabBar* SSTab2 = nullptr;
    // What showing a tab does (strip 1 or 2), and whether its page is there now
    // (unset: always). A tab without a page is disabled; the library that builds
    // the page gives it here.
    void SetTabPage(int strip, int tab, std::function<void()> show, std::function<bool()> available = {});
    // Enables each tab whose page is there; runs with RefreshItems and before a
    // press on a strip.
    void RefreshTabs();
    void SSTab1_Click(int tab);
    void SSTab1_DblClick();
    void SSTab2_Click(int tab);
    // The A/B page (SSTab2 tab 2): the point hit list and the result box, the list
    // opened again with room for its rows when it was dragged shut.
    void ShowPictureResults();
    // Start-up: the chart tab, the A/B tab (while the hit list is there) and the
    // report sub-tab are selected.
    void SelectStartTabs();
    // Gives the left panel its standard layout back (the controls that exist).
    void RestoreStandardLayout();
    // The left column's splitter shared out for the person panel (the data tab) or for
    // the point hit list (the other tabs).
    void ShareLeftColumn(bool persons);
    // The left column's data-entry panel and the panes under it (splitEntry): as the
    // user last left them on this kind of tab, else the panel whole when the panes keep
    // room enough (on the data tab the panes take three fifths).
    void ShareEntryColumn(bool persons);
    // Writes both splitters' present shares to the settings of the present kind of tab.
    void KeepLeftColumnShares();

    // --- the two reports of the Analysis menu (items 25 and 31). The shell fills the
    // steps on its report pane (empty it, line breaks, append, show it); the parts
    // that own the point glyphs, the meaning listings and the temporary formula
    // window fill theirs. Each item is enabled once its report has every step.
    shell::PointReportSteps pointReport;
    shell::MemoFormulaReportSteps memoFormulaReport;

    // --- state the items keep
    QDate NatalDate;                // the birth date, stored by every Analysis click
    int CaptureSource = 0;          // 0 chart area, 1 whole main window
    QPixmap picCapture;             // the last captured picture
    bool PersonListFilled = false;
    bool GlyphTabPending = false;
    bool LeftPanelEnlarged = false; // the person list was enlarged (tabs 2 and 5 keep it)

    // --- the shell's own commands
    void NewChart();
    void SwapCharts();
    void OpenDataTab();
    void CaptureChart();
    void CaptureMainWindow();
    void BackupData();
    void RestoreData();
    void ShowAbout();
    void TransitPlaceFromNatal();
    // The Help menu's manual and web sites through the desktop; when there is no
    // manual file or no program to open it, a message says so.
    void OpenManual();
    void OpenWebSite(const QString& address);

private:
    bool leftColumnShared_ = false;
    bool leftColumnPersons_ = false;   // the left column is shared out for the data tab
    // The point hit list's panel less its list's rows (filter row, toolbars, header),
    // taken while the panel is shown; 0 until then.
    int hitListChrome_ = 0;
    // Keeps the left column's shares once a drag of its handles rests.
    QTimer* keepPaneSizes_ = nullptr;
    void KeepPendingPaneDrag();
    int leastUnderEntry();
    // The point hit list's panel when it stands in the left column, else nullptr.
    QWidget* hitListPanel() const;
    struct BuiltIn {
        std::function<void()> run;
        std::function<bool()> available;
    };
    void buildMenus();
    void buildTabs();
    void bindBuiltIns();
    void bindReportPane();
    void runCommand(const QString& name);
    void showCaptureWindow();
    DialMenuLink* dialLink() const;
    void refreshChartTabCaption();

    divAdudozu& main_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QAction*> items_;   // by "menu(index)"
    std::map<QString, BuiltIn> builtIns_;
    struct TabPage {
        std::function<void()> show;
        std::function<bool()> available;
    };
    std::map<int, TabPage> tabPages_[2];
    bool pagesPending_ = true;   // a page given to a tab is not there yet
    bool tabAvailable(int strip, int tab) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shellui
