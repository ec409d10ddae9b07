#pragma once
// The person panel (objectName panelPerson, the data tab of the left column): the
// person list lvwPerson with its search box, category filter and year/month boxes,
// the person's events lvwPersonJorn with the event buttons and the event name box,
// the event detail, the person's note, and the recent-person list ListViewWorking.
// It also serves the person toolbar Toolbar1 and the name box of the data-entry
// panel.
//
// Picking a person loads the natal chart (ring 0), picking an event the transit
// chart (ring 1), through the data-entry panel's ChartEntry commands. The rows and
// records come from the store; the sort and load rules from shell/personlist.h.
#include "engine/chartstate.h"
#include "shell/personlist.h"
#include "shell/ui/controlarray.h"
#include "store/records.h"

#include <QDate>
#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace shellui {

class divAdudozu;
class MenuCommandRegistry;

class PersonPanel : public QWidget {
    Q_OBJECT
public:
    PersonPanel(divAdudozu& main, QWidget* parent = nullptr);

    // Connects the window's person toolbar (buttons 1..6) and the data-entry panel's
    // name and event name boxes; runs once the window's frame stands.
    void BindWindow();

    // --- commands (menus, start-up, the window)
    // The 50 newest persons, sorted by PersonListSortKey; shows "#" (cmdSortName(1))
    // and sets the menus' PersonListFilled.
    void SortPersonList();
    // Saves the natal chart as a person, after the question (File item 4, Toolbar1(3)).
    void SaveData();
    // Saves the transit chart as an event of the loaded person under the name in the
    // event frame's box txtNoteJorn (Toolbar3(1), Enter in the box).
    void SaveDataJorn();
    // Stores the note pane's text as the loaded person's note (the note pane's
    // "SaveData" button, tbToolBarSave(14)).
    void UpdateDataDetail();
    // The recent list from its file, shown when it has rows (File item 6).
    void LoadRecentList();
    // Every row of the recent list removed (File item 7).
    void ClearRecentList();
    // The persons born on the natal chart's day and month, then the data tab (File item 9).
    void ListBornToday();
    // The category filter combo from the database (after the categories changed).
    void FillCategorySearch();
    // Lists into lvwPerson / lvwPersonJorn (the store's selectors, records.h).
    void ListPerson(int chkAll, int sType, const QString& text);
    void ListPersonJorn(int32_t personId);
    // The note of a person into rtfTextSave (empty for 0).
    void LoadPersonNote(int32_t personId);
    // Refreshes the recent list's rows from the window's RecentData.
    void ShowRecentRows();
    // A new chart: the events, the note and the detail are emptied.
    void ClearPersonData();

    // --- values
    int PersonListSortKey = 10;
    int EventSearchMode = 0;
    bool EventNameEditing = false;   // the event frame was opened and its name filled
    bool RecentDeleteArmed = false;
    shell::ListSort PersonSort{10, false};
    shell::ListSort EventSort{9, false};

    // --- controls (by their control names)
    QTreeWidget* lvwPerson = nullptr;
    QTreeWidget* lvwPersonJorn = nullptr;
    QTreeWidget* ListViewWorking = nullptr;
    QComboBox* cboCatSearch = nullptr;
    ControlArray<QCheckBox, 2> CheckYearSearch;
    QLineEdit* txtPersonSearch = nullptr;
    QLineEdit* txtNameData = nullptr;
    QLabel* lblCountRecord = nullptr;
    QToolBar* ToolbarPerson = nullptr;
    std::array<QAction*, 3> ToolbarPersonButtons{};   // 1, 2
    ControlArray<QPushButton, 3> cmdSortName;
    ControlArray<QPushButton, 3> cmdEditJorn;
    QFrame* FrameJorn = nullptr;
    QLineEdit* txtNoteJorn = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QAction* Toolbar3Button = nullptr;                // button 1
    QToolBar* Toolbar11 = nullptr;
    std::array<QAction*, 3> Toolbar11Buttons{};       // 1, 2
    QPlainTextEdit* txtDetailJorn = nullptr;
    QTextEdit* rtfTextSave = nullptr;
    // The page of the note and the detail, which the report pane's sub-tabs show
    // (SSTab3 tab 1), and the splitter the two share it by.
    QWidget* pageNotes = nullptr;
    QSplitter* splitNotes = nullptr;
    bool NoteLarge = false;   // Toolbar11(2) pressed: the note has the larger share

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct PersonPanelTestAccess;

    void build();
    void buildPersonList(QWidget* body, QVBoxLayout* v);
    void buildEventRows(QWidget* body, QVBoxLayout* v);
    // The person's note and the event's detail on their own page (pageNotes).
    void buildNotesPage();
    void connectLists();
    // The note and the detail share their page as NoteLarge says.
    void shareNotes();
    bool notesDragged_ = false;   // the user shared the page out by its handle
    void applyPersonSort();
    void fillRows(QTreeWidget* list, const QList<store::ListRow>& rows, int columns);
    store::ListRow rowOf(const QTreeWidgetItem* item, int columns) const;
    int categoryFilter() const;
    void setDataTab();
    void takePreviousChart();
    store::PersonRecord panelRecord() const;
    void enableToolbar1(int button, bool on = true);
    QAction* toolbar1(int button) const;

    // --- the Part's handlers
    void LoadPerson(const store::ListRow& row, bool fromRecent);
    void loadTypedPerson(const store::ListRow& row);
    void loadPickerPerson(const store::ListRow& row, bool fromRecent);
    void setRingPlaceOfRow(int ring, const store::ListRow& row, int32_t recordId);
    void LoadJournalEvent(const store::ListRow& row);
    void lvwPerson_ItemClick(QTreeWidgetItem* item);
    void lvwPerson_DblClick();
    void lvwPerson_ColumnClick(int column);
    void lvwPersonJorn_ItemClick(QTreeWidgetItem* item);
    void lvwPersonJorn_ColumnClick(int column);
    void ListViewWorking_ItemClick(QTreeWidgetItem* item);
    void Toolbar1_ButtonClick(int button);
    void UpdateData();
    void PreviousChartBack();
    void CopyBirthPlace();
    void ToolbarPerson_ButtonClick(int button);
    void PersonSearch();
    void DeletePerson();
    void Toolbar11_ButtonClick(int button);
    void cmdSortName_Click(int index);
    void cmdEditJorn_Click(int index);
    void DeleteEvent();
    void cboCatSearch_Click();
    void CheckYearSearch_Click(int index);
    void CheckYearSearch_MouseUp(int index);
    bool txtPersonSearch_KeyPress(int key);
    void txtPersonSearch_KeyUp(int key);
    bool txtNoteView_KeyPress(int key);
    void txtNoteView_Change();
    void txtName_Change();
    void txtName_LostFocus();
    void txtName_KeyDown(int key);
    bool txtName_KeyPress(int key);
    void txtName_DblClick();
    // The recent list shown under the name box, above the window's other controls,
    // with the focus.
    void showRecentList();
    void placeRecentList();
    // Puts the list away; the keys it held go back to the name box it drops from.
    void hideRecentList();
    // ToolbarNow(2): pressed, the event frame opens on the data tab with a name
    // made from the transit; released, it closes.
    void ToolbarNow2_Click(bool pressed);
    void showEventFrame(bool on);
    void txtNoteJorn_Change();
    void txtNoteJorn_DblClick();

    divAdudozu& main_;
    struct Snapshot {
        QString name;
        QDate natalDate, transitDate;
        QString natalTime, transitTime;
        bool taken = false;
    } previous_;
    bool loading_ = false;
};

// Registers the panel's menu commands (SaveData, LoadRecentList, ClearRecentList,
// ListBornToday, SortPersonList); the program calls it once at start.
void RegisterPersonCommands(MenuCommandRegistry& commands);

}  // namespace shellui
