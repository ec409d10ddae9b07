#pragma once
// The editor of the named formula sets: nine formula rows (txtFormula(0..8),
// chkShow(0..8), OptPosition0/1/2(0..8)), the list of sets lvwFormulaCat, the set
// name lblFormula, the name box txtAddFormulaCat, the buttons cmdFormulaCat(0..6)
// and Toolbar2 (the person's sets). A page of its own: the options window hosts it,
// and the main window opens it from its list of sets.
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace wheel {

class FormulaSetEditor : public QWidget {
    Q_OBJECT
public:
    // What the editor reads from the window that hosts it.
    struct Host {
        std::function<QString()> personId;     // txtPersonID of the main window
        std::function<QString()> personName;   // txtName of the main window
        std::function<std::array<QString, 9>()> userPointFormulas;
    };
    explicit FormulaSetEditor(Host host, QWidget* parent = nullptr);

    std::array<QLineEdit*, 9> txtFormula{};
    std::array<QCheckBox*, 9> chkShow{};
    std::array<QRadioButton*, 9> OptPosition0{}, OptPosition1{}, OptPosition2{};
    QTreeWidget* lvwFormulaCat = nullptr;
    QLineEdit* txtFID = nullptr;            // never shown
    QLabel* lblFormula = nullptr;
    QLineEdit* txtAddFormulaCat = nullptr;
    std::array<QPushButton*, 7> cmdFormulaCat{};
    std::array<QToolButton*, 3> Toolbar2{};  // buttons 1 and 2

    // mode 0 every set, 1 the general sets, 2 the sets of the main window's person.
    void ListFormulaSets(int mode);
    void LoadFormulaSetToEditor();
    // mode 1 a general set under the name box's text, 2 the person's set.
    void SaveFormulaSet(int mode);
    void DeleteFormulaSet();

    void lvwFormulaCat_ItemClick(QTreeWidgetItem* item);
    void cmdFormulaCat_Click(int index);
    void Toolbar2_ButtonClick(int index);
    // The show box follows the formula box (checked while it holds text).
    void txtFormula_Change(int i);

    // The ring chosen in row i: 0, 1 or 2.
    int RowRing(int i) const;
    void SetRowRing(int i, int ring);

private:
    void build();
    Host host_;
    bool adding_ = false;   // button 0 reads "Reset": a new set is being named
};

}  // namespace wheel
