#pragma once
// The main window's menus and tab strips as data: every item with its objectName,
// caption, key and what it does, the tab captions, the left panel's standard
// layout and the dial windows that the dial menu opens. The window layer builds
// its menus from these tables and never spells a caption itself.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace shell {

// What an item does.
enum class MenuAction {
    Separator,   // "-": does nothing
    Window,      // shows the tool window named by `target` (an open one comes to the front)
    Command,     // runs the command named by `target`
};

struct MenuItem {
    const char* menu;           // the menu's objectName, e.g. "mnuFile"
    int index;                  // the item's index in its menu array
    const char16_t* caption;
    const char* key;            // keyboard shortcut in QKeySequence text, or nullptr
    MenuAction action;
    const char* target;         // window or command name
    bool hidden = false;        // shown only in the hidden mode of the start-up
    bool modal = false;         // a window shown modally
};

struct MenuDef {
    const char* name;           // objectName
    const char16_t* caption;
};

// The menus the shell builds, left to right: mnuFile, mnuAnalysis, mnuTool, mnuHelp,
// mnuHide. The dial menu mnuDisk stands between the File and Analysis menus; the
// wheel builds it.
const std::vector<MenuDef>& MainMenuDefs();
// Every item of those menus, by menu and then by index.
const std::vector<MenuItem>& MainMenuItems();
// The item, or nullptr when the menu has no such index.
const MenuItem* FindMenuItem(const QString& menu, int index);
// "mnuFile(3)": the objectName of an item.
QString MenuItemName(const MenuItem& item);

// The hidden mode of the start-up: on when the option DefaultFormulaRVT holds this
// three-digit code. It shows the hidden items (Analysis 31, Tool 11).
constexpr int kHiddenModeCode = 874;
constexpr bool HiddenModeOn(int defaultFormulaRVT) { return defaultFormulaRVT == kHiddenModeCode; }

// The Analysis menu's check marks: a click clears items 0..15, then marks the chosen
// item when its index is 14 or less.
constexpr int kAnalysisMarkedLast = 15;
constexpr bool AnalysisItemTakesMark(int index) { return index >= 0 && index <= 14; }

// The two tab strips.
const QStringList& SSTab1Captions();   // the large right-hand area, tabs 0..4
const QStringList& SSTab2Captions();   // the left panel, tabs 0..5
// The data tab of SSTab2 and the picture result tab, which keep an enlarged person
// list; every other tab gives the left panel its standard layout back.
constexpr int kDataTab = 5;
constexpr int kPictureResultTab = 2;
constexpr bool TabRestoresStandardLayout(int tab) { return tab != kPictureResultTab && tab != kDataTab; }

// One row of the left panel's standard layout. Values are in twips (1/15 pixel at
// 96 dpi); -1 means "not set". SSTab2's own row is in the main
// window's units.
struct LayoutRow {
    const char* control;        // objectName, arrays as "name(index)"
    int top = -1;
    int height = -1;
    const char16_t* caption = nullptr;
};
const std::vector<LayoutRow>& StandardLeftPanelLayout();

// The two dial windows of the dial menu (items 1 and 2) with the caption that follows
// the instance digit ("1 จานคำนวณ Harmonic", "2จานคำนวณ 2 ชั้น").
struct DialWindow {
    int item;
    const char* window;
    const char16_t* caption;
};
// The dial window of a dial menu item, or nullptr for any other item.
const DialWindow* DialWindowOfItem(int item);
// The caption of instance `slot` (1..4): the digit, then the window's caption.
// A dial window captions itself with it when it loads.
QString DialWindowCaption(const DialWindow& dial, int slot);
// The caption of a place window (frmAtlas, frmThaiLandMap) serving ring 0 or 1;
// empty for another window or ring. The window captions itself each time it is shown.
QString PlaceWindowCaption(const QString& window, int ring);

// The maker's web pages behind the Help menu and the browser panel's buttons.
struct MakerPages {
    QString brandSite;
    QString site;
    QString socialPage;
    QString downloadPage;   // ends in "page=3&revision=": the revision text follows
};
const MakerPages& MakerWebPages();

}  // namespace shell
