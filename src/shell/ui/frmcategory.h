#pragma once
// The person category editor: the categories of the user database listed in
// lvwFilter, with the ID box txtCategory(0), the name box txtCategory(1) and the
// buttons cmdAdd ("Add" / "Save"), cmdEdit ("Edit" / "Update"), cmdDelete and
// cmdReset. CategoryEditor is the page itself (the options window's category
// tab); frmCategory shows it as a tool window of its own.
//
// Every change raises CategoriesChanged on the main window's pending picks, so
// that its next activation refills the category combos.
#include "shell/ui/controlarray.h"
#include "shell/ui/toolwindow.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shellui {

class CategoryEditor : public QWidget {
    Q_OBJECT
public:
    explicit CategoryEditor(QWidget* parent = nullptr);

    // Back to idle: "Add" enabled, "Edit" and "Delete" disabled, both boxes empty
    // and the list refilled with every category.
    void ListCategories();
    // The database steps of "Save" and "Update".
    void AddCategory();
    void RenameCategory();

    QTreeWidget* lvwFilter = nullptr;
    ControlArray<QLineEdit, 2> txtCategory;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdReset = nullptr;

private:
    void lvwFilter_ItemClick();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void raiseCategoriesChanged();
    // The chosen category's key, 0 when none (or not a number).
    int chosenId() const;
};

// Opened from the registry as "frmCategory"; one instance, hidden with a minimised
// main window.
class frmCategory : public ToolWindow {
    Q_OBJECT
public:
    explicit frmCategory(const ToolContext& context);
    void Load() override;
    CategoryEditor* editor = nullptr;
};

}  // namespace shellui
