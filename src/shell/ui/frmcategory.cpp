/*
 * Adds, renames and deletes person categories through the store functions and shows the result in
 * a list. Which step the user is in is kept in the captions of cmdAdd and cmdEdit: the first click
 * unlocks the name box, the second writes. A click on a row copies its id and name into the two
 * boxes, and rename and delete take the id from there, not from the list. ListCategories empties
 * those boxes, so it has to run after a write has read them. The tool window at the end merely
 * hosts the editor.
 */
#include "shell/ui/frmcategory.h"
#include "engine/digits.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "store/categories.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shellui {

namespace {
// These captions are also the editor's state: cmdAdd_Click and cmdEdit_Click compare the button
// text with them, so a caption set from another string would break the two-step flow.
const QString kAdd = QStringLiteral("Add");
const QString kSave = QStringLiteral("Save");
const QString kEdit = QStringLiteral("Edit");
const QString kUpdate = QStringLiteral("Update");
}  // namespace

CategoryEditor::CategoryEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CategoryEditor"));
    auto* grid = new QGridLayout(this);
    lvwFilter = new QTreeWidget(this);
    lvwFilter->setObjectName(QStringLiteral("lvwFilter"));
    lvwFilter->setRootIsDecorated(false);
    lvwFilter->setColumnCount(3);
    lvwFilter->setHeaderLabels({QString(), QStringLiteral("CatID"), QStringLiteral("หมวดหมู่ข้อมูล")});
    lvwFilter->setColumnHidden(1, true);   // a column of width 0: kept, never shown
    lvwFilter->setColumnWidth(0, 8);
    lvwFilter->setColumnWidth(2, TwipsToPixels(2050));
    grid->addWidget(lvwFilter, 0, 0, 1, 4);
    // Both boxes start read-only. The code here unlocks just the name box, during an add or an
    // edit; the id box is filled from the list.
    for (int i = 0; i < 2; ++i) {
        txtCategory[size_t(i)] = new QLineEdit(this);
        txtCategory[size_t(i)]->setObjectName(QStringLiteral("txtCategory(%1)").arg(i));
        txtCategory[size_t(i)]->setReadOnly(true);
    }
    txtCategory[0]->setMaximumWidth(48);
    grid->addWidget(txtCategory[0], 1, 0);
    grid->addWidget(txtCategory[1], 1, 1, 1, 3);
    const auto button = [this, grid](const char* name, const QString& caption, int column) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, 2, column);
        return b;
    };
    cmdAdd = button("cmdAdd", kAdd, 0);
    cmdEdit = button("cmdEdit", kEdit, 1);
    cmdDelete = button("cmdDelete", QStringLiteral("Delete"), 2);
    cmdReset = button("cmdReset", QStringLiteral("Reset"), 3);
    // The clicked item is not passed on; the handler asks the list for its current item.
    connect(lvwFilter, &QTreeWidget::itemClicked, this, [this] { lvwFilter_ItemClick(); });
    connect(cmdAdd, &QPushButton::clicked, this, &CategoryEditor::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &CategoryEditor::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &CategoryEditor::cmdDelete_Click);
    // Reset goes straight to ListCategories, so it drops an unfinished add or edit without writing
    // anything.
    connect(cmdReset, &QPushButton::clicked, this, &CategoryEditor::ListCategories);
}

// Also the way out of an unfinished edit: it puts back both captions and enables the list that
// cmdEdit_Click switched off.
void CategoryEditor::ListCategories() {
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdAdd->setText(kAdd);
    cmdEdit->setText(kEdit);
    txtCategory[0]->clear();
    txtCategory[1]->clear();
    txtCategory[1]->setReadOnly(true);
    lvwFilter->setEnabled(true);
    // clear() deletes the old items. Each new one is appended, and owned, by the list because the
    // list is its parent; its texts are the empty first column, the hidden id and the name.
    lvwFilter->clear();
    for (const store::CategoryRow& c : store::ListCategories())
        new QTreeWidgetItem(lvwFilter, {QString(), QString::number(c.id), c.name});
}

// An empty box converts to 0. After ListCategories the result is therefore 0, which the edit and
// delete handlers turn away.
int CategoryEditor::chosenId() const { return engine::AsciiDigits(txtCategory[0]->text().trimmed()).toInt(); }

void CategoryEditor::raiseCategoriesChanged() {
    // The page can sit in different windows. Where the top-level window is no ToolWindow the cast
    // gives null and no flag is raised.
    if (auto* tool = qobject_cast<ToolWindow*>(window())) tool->context().picks.RaiseFlag(&shell::PendingPicks::CategoriesChanged);
}

void CategoryEditor::lvwFilter_ItemClick() {
    const QTreeWidgetItem* item = lvwFilter->currentItem();
    if (!item) return;
    txtCategory[0]->setText(item->text(1));
    txtCategory[1]->setText(item->text(2));
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
}

void CategoryEditor::cmdAdd_Click() {
    if (cmdAdd->text() == kAdd) {
        cmdAdd->setText(kSave);
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        // With the id box empty, chosenId() gives 0 while a new name is being typed.
        txtCategory[0]->clear();
        txtCategory[1]->clear();
        txtCategory[1]->setReadOnly(false);
        txtCategory[1]->setFocus();
        return;
    }
    // After a successful add ListCategories has already reset the controls. The lines below serve
    // the other outcomes: a blank name, a No, or a failed write.
    AddCategory();
    cmdAdd->setText(kAdd);
    txtCategory[1]->setReadOnly(true);
    // AddCategory returns nothing, so the flag goes up whatever the outcome.
    raiseCategoriesChanged();
}

void CategoryEditor::AddCategory() {
    const QString name = txtCategory[1]->text();
    if (name.trimmed().isEmpty()) return;
    const int32_t existing = store::FindCategoryByName(name);
    // An id of 0 means the name is free and skips the question; with 7, say, the user must answer
    // Yes, and No is the default button.
    if (existing > 0 &&
        VelmarMessage(this, QMessageBox::Warning, QString::fromUtf8(store::kCategoryExistsQuestion),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Yes writes the row of that name again: there is never a second row of one name.
    if (!store::AddCategory(name, existing)) {
        ReportWriteFailure(this);
        return;
    }
    ListCategories();
}

void CategoryEditor::cmdEdit_Click() {
    const int id = chosenId();
    // The general category can be neither renamed nor deleted: cmdDelete_Click moves persons into
    // it.
    if (id <= 0 || id == store::kGeneralCategory) return;
    if (cmdEdit->text() == kEdit) {
        cmdEdit->setText(kUpdate);
        cmdAdd->setEnabled(false);
        cmdDelete->setEnabled(false);
        // The list is locked so that no click can put another id or name into the boxes before
        // Update is pressed.
        lvwFilter->setEnabled(false);
        txtCategory[1]->setReadOnly(false);
        txtCategory[1]->setFocus();
        txtCategory[1]->selectAll();
        return;
    }
    cmdEdit->setText(kEdit);
    // The rename must come before the refill, because it reads the id and the new name from the
    // boxes that ListCategories empties.
    RenameCategory();
    ListCategories();
    txtCategory[1]->setReadOnly(true);
    raiseCategoriesChanged();
}

void CategoryEditor::RenameCategory() {
    // The name is a bound value: an apostrophe is stored like any other letter.
    if (store::RenameCategory(chosenId(), txtCategory[1]->text()))
        VelmarMessage(this, QMessageBox::Information, QString::fromUtf8(store::kCategoryUpdated));
    else
        VelmarMessage(this, QMessageBox::Critical, QString::fromUtf8(store::kCategoryNotUpdated));
}

void CategoryEditor::cmdDelete_Click() {
    const int id = chosenId();
    if (id <= 0 || id == store::kGeneralCategory) return;
    // Counted before asking, so that the question can be worded with the number of persons
    // concerned.
    const int persons = store::CountCategoryPersons(id);
    if (VelmarMessage(this, QMessageBox::Warning, store::DeleteCategoryQuestion(persons),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The persons move to the general category and the category goes in one
    // transaction: a failure leaves both as they were.
    if (store::DeleteCategory(id))
        VelmarMessage(this, QMessageBox::Information, QString::fromUtf8(store::kCategoryDeleted));
    else
        VelmarMessage(this, QMessageBox::Critical, QString::fromUtf8(store::kCategoryNotDeleted));
    // Done after a failed delete as well; the refill then shows what the database really holds.
    raiseCategoriesChanged();
    ListCategories();
}

frmCategory::frmCategory(const ToolContext& context) : ToolWindow(context) {
    setWindowTitle(QStringLiteral("จัดการหมวดหมู่"));
    auto* layout = new QVBoxLayout(this);
    editor = new CategoryEditor(this);
    layout->addWidget(editor);
}

// The constructor only builds the page; the categories are first read here.
void frmCategory::Load() { editor->ListCategories(); }

}  // namespace shellui
