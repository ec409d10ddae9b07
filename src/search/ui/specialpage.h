#pragma once
// The special formulas tab of the main window (SSTab1 tab 3 "สูตรดาวพิเศษ"): the list
// lvwMidpoint of the reference table Special, its search by factors or by a word,
// and adding, editing and deleting a formula. The table work is store/special.h.
#include "shell/ui/controlarray.h"
#include "store/special.h"

#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace shellui {
class divAdudozu;
}

namespace searchui {

class SpecialFormulaPage : public QWidget {
    Q_OBJECT
public:
    explicit SpecialFormulaPage(shellui::divAdudozu& main, QWidget* parent = nullptr);

    shellui::ControlArray<QFrame, 3> Frame3;            // (1) factors, (2) keyword
    shellui::ControlArray<QComboBox, 4> cboMidPoint;
    QPushButton* cmdMidpoint = nullptr;
    shellui::ControlArray<QComboBox, 5> cboMidPointS;  // (0..3) add frame, (4) search mode
    QLineEdit* txtSearch3 = nullptr;                    // txtSearch(3)
    shellui::ControlArray<QPushButton, 7> cmdAddSpecial;
    QFrame* frameAddSpecial = nullptr;
    QTreeWidget* lvwMidpoint = nullptr;
    QPlainTextEdit* txtMidPoint = nullptr;
    QLabel* lblRecCount1 = nullptr;                     // lblRecCount(1)

    // Texts 0..3 the codes of the clicked row, 4 its code text; text 0 empty: none.
    std::array<QString, 5> SelectedSpecial{};

    void ListSpecialByCodes();
    void ListSpecialByMeaning();
    void SaveDataSpecial();
    void cmdAddSpecial_Click(int index);
    void cboMidPointS_Click(int index);
    void lvwMidpoint_ItemClick(int row);
    void lvwMidpoint_ColumnClick(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showRows(const QList<store::SpecialRow>& rows, bool withSort);
    void toggleAddFrame();
    shellui::divAdudozu& main_;
    int sortKey_ = -1;
    bool descending_ = false;
};

SpecialFormulaPage* AttachSpecialFormulas(shellui::divAdudozu& main);

}  // namespace searchui
