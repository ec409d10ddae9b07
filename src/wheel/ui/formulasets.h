#pragma once
// The main window's list of named formula sets, lvwFormulaCat, on a page of
// tabWheelTables: listing (ListManualFormulas), a click loads the set into the user
// points (LoadManualFormula), and the set last listed first or clicked
// (PendingDialFormula) goes into a free-style group (LoadManualFormulaByName), by
// the group's button or carried by name in the list's drag. The page also opens
// the set editor.
#include "shell/ui/controldrag.h"
#include "wheel/ui/formulaseteditor.h"

#include <QWidget>
#include <array>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class FormulaSetEditor;
class MainWheelLink;

class FormulaSetList : public QWidget {
    Q_OBJECT
public:
    FormulaSetList(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link, QWidget* parent);

    QTreeWidget* lvwFormulaCat = nullptr;
    // 0 every set, 1 the general sets, 2 the person's sets, 3 and 4 the set into the
    // red or the blue free-style group, 5 the set editor.
    std::array<QPushButton*, 6> cmdFormulaSet{};
    QString PendingDialFormula;

    // mode 0 every set, 1 the sets of everyone, 2 the sets of the person in txtPersonID.
    void ListManualFormulas(int mode);
    // The set becomes the user-point set; the user-point layer is switched off (when
    // on) and the user-point glyphs hidden, so the points come back with the new
    // formulas when the layer is switched on again. False when there is no such set.
    bool LoadManualFormula(int fid);
    // The set of that name into free-style slots offset..offset+8 (0 or 9).
    bool LoadManualFormulaByName(const QString& name, int offset);
    void lvwFormulaCat_ItemClick(QTreeWidgetItem* item);
    // The payload of the list's drag: the pending set by name.
    shellui::ControlRef DragSource() const;
    // The list dropped onto free-style glyph `slot`: the pending set fills the
    // glyph's group (slots 9..17 for a slot above 8, else 0..8).
    bool DropOnFreestyle(int slot);
    // The page brought to the front of tabWheelTables (the special-points bar's
    // list button shows it and lists the general sets).
    void ShowPage();
    void cmdFormulaSet_Click(int index);

    // The set editor, made on first use (a window of its own until the options
    // window hosts it).
    FormulaSetEditor* Editor();

protected:
    // A right press on the list starts dragging it (its release over a free-style
    // glyph or a dial window drops the pending set there).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dragging_ = false;
    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    FormulaSetEditor* editor_ = nullptr;
};

FormulaSetList* AttachFormulaSets(shellui::divAdudozu& main);

// The set editor's view of a main window: its person (txtPersonID, txtName) and the
// user points of its formula tables.
FormulaSetEditor::Host MainWindowEditorHost(shellui::divAdudozu& main, MainWheelLink& link);

}  // namespace wheel
