#pragma once
// The database window: the user database on the left (side 0) beside a second data
// file of this system on the right (side 1), persons and their events copied
// between the two in either direction, a copy of the user database saved under
// another name, and a new data file without persons.
//
// The work is store/secondfile.h; the window lists what it returns, asks the
// questions (a file or a person that would be overwritten) and shows the results.
#include "shell/ui/controlarray.h"
#include "shell/ui/toolwindow.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace shellui {

class frmDatabase : public ToolWindow {
    Q_OBJECT
public:
    explicit frmDatabase(const ToolContext& context);
    void Load() override;

    // The file dialogs. Tests (and unattended runs) answer here instead: the hook
    // gets whether a save dialog is asked for and the proposed name, and returns the
    // chosen path (empty: cancelled).
    using FileNameHook = std::function<QString(bool save, const QString& proposed)>;
    FileNameHook askFileName;

    // --- window state
    // 0: no second file chosen yet; 1: a data file of this system. The other
    // program's file kind (2) is not offered: its format cannot be read here.
    int SecondFileKind = 0;
    bool CategoryFilterReady = false;
    std::array<std::vector<int32_t>, 2> CategoryIdByItem;   // CategoryID behind each item of cboCatSearch(side)
    bool AnyPersonChecked = false;

    // --- operations
    void FillPersonList(int side, bool listAll, int32_t categoryId = 0, const QString& nameText = QString());
    void ListPersonJorn(int side, int32_t personId);
    void FillCategoryFilter(int side);
    void SetupTransferColumns();
    // Toolbar 1 with the file already chosen (the dialog's answer).
    void ChooseTransferFile();
    void OpenSecondFile(const QString& path);
    void SaveDataFileCopy();
    void CreateEmptyDataFile();
    void CopyCheckedPersons(int side);
    void CopyOnePerson(int side);
    void Toolbar9_ButtonClick(int button);

    // --- controls
    QLabel* lblDataSource = nullptr;
    QLabel* lblDataFile = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    ControlArray<QLabel, 2> lblName;
    ControlArray<QComboBox, 2> cboCatSearch;
    ControlArray<QLineEdit, 2> txtPersonSearch;
    ControlArray<QLineEdit, 2> txtPersonID;
    ControlArray<QLabel, 2> lblCountRecord;
    ControlArray<QCheckBox, 2> CheckAll;
    ControlArray<QPushButton, 4> cmdSortName;
    ControlArray<QTreeWidget, 2> lvwPerson;
    ControlArray<QTreeWidget, 2> lvwPersonJorn;
    QToolBar* Toolbar9 = nullptr;
    std::array<QAction*, 13> Toolbar9Buttons{};   // by button index 1..12

    // --- handlers
    void cboCatSearch_Click(int side);
    void txtPersonSearch_Change(int side);
    void txtPersonSearch_Enter(int side);
    void txtPersonSearch_DblClick(int side);
    void lvwPerson_ItemClick(int side, QTreeWidgetItem* item);
    void lvwPerson_ColumnClick(int side, int column);
    void CheckAll_Click(int side);
    void cmdSortName_Click(int index);

protected:
    void QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QString fileName(bool save, const QString& proposed);
    // Asks before a file is replaced; false when the user keeps it.
    bool mayReplace(const QString& path);
    // Says why a data file may not be written at `path` (the program's own files);
    // false when it may.
    bool refused(const QString& path);
    struct Sort {
        int key = 10;
        bool ascending = false;
    };
    std::array<Sort, 2> sort_{};
    QString lastNewFileName_;
};

// Registers frmDatabase (one instance; hidden with a minimised main window).
void RegisterDatabaseToolWindows(ToolWindowRegistry& registry);

}  // namespace shellui
