/*
 * Runs the controls that group formulas under named topics and keep them in the database. Choosing
 * a topic fills the page's own list with the formulas stored for it, and the save and remove
 * buttons write to the store after a yes/no question. BookmarkIds runs parallel to the combo's
 * items, so the handlers turn the current item into an id through ChosenTopic. The formula to save
 * or remove comes from the page's selection fields. After a successful topic change the combo is
 * read again from the store, which puts the choice back to "-".
 */
#include "search/ui/bookmarkbar.h"
#include "shell/ui/comboheights.h"
#include "shell/ui/controlarray.h"

#include "engine/nametables.h"
#include "search/bookmarkrows.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/windowhelpers.h"
#include "store/bookmarks.h"
#include "store/records.h"
#include "wheel/ui/formulabar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace searchui {

namespace {

using shellui::Indexed;

// Used both for the check before the store is asked and for the store's own Empty result.
const QString kEmptyName = QStringLiteral("ยังไม่ได้ป้อนหัวข้อ ไม่สามารถบันทึกข้อมูลได้");
// The caption of cmdAddBookMark[0] doubles as the open or closed state of the edit row:
// cmdAddBookMark_Click compares it with this text. The first entry of captions in build() must
// therefore stay identical, or the first press would close instead of open.
const QString kAddCaption = QStringLiteral("หัวข้อ");
const QString kHideCaption = QStringLiteral("ซ่อน");

}  // namespace

BookmarkBar::BookmarkBar(FormulaSearchPage& page, shellui::divAdudozu& main, QWidget* parent)
    : QWidget(parent), page_(page), main_(main) {
    setObjectName(QStringLiteral("frameBookMark"));
    build();
}

void BookmarkBar::build() {
    // The topics on the first line; a topic's name is typed on a line of its own under
    // them, where the box has the column's width (beside the topics it had a few pixels).
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(3);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    lines->addLayout(row);
    editRow_ = new QWidget(this);
    editRow_->setObjectName(QStringLiteral("frameBookMarkEdit"));
    auto* edit = new QHBoxLayout(editRow_);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->setSpacing(3);
    lines->addWidget(editRow_);
    CheckBookMark = new QCheckBox(this);
    CheckBookMark->setObjectName(QStringLiteral("CheckBookMark"));
    CheckBookMark->setChecked(true);
    // clicked fires for a user's press but not for setChecked, so code can set the box without
    // relisting.
    connect(CheckBookMark, &QCheckBox::clicked, this, [this] { CheckBookMark_Click(); });
    row->addWidget(CheckBookMark);
    cboStar3 = new QComboBox(this);
    cboStar3->setObjectName(Indexed("cboStar", 3));
    cboStar3->setMaxVisibleItems(shellui::kFactorListRows);
    cboStar3->setMinimumContentsLength(12);
    cboStar3->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated comes only from a user's choice. The clear and setCurrentIndex in ListBookMarks do
    // not raise it, which is why that method calls cboStar_Click itself.
    connect(cboStar3, qOverload<int>(&QComboBox::activated), this, [this](int) { cboStar_Click(3); });
    row->addWidget(cboStar3, 1);
    cmdDeleteBookMark = new QPushButton(QStringLiteral("x"), this);
    cmdDeleteBookMark->setObjectName(QStringLiteral("cmdDeleteBookMark"));
    cmdDeleteBookMark->setToolTip(QStringLiteral("ลบหมวดหมู่และข้อมูลในหมวด"));
    cmdDeleteBookMark->setEnabled(false);
    cmdDeleteBookMark->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(cmdDeleteBookMark, &QPushButton::clicked, this, [this] { cmdDeleteBookMark_Click(); });
    row->addWidget(cmdDeleteBookMark);

    const char* captions[3] = {"หัวข้อ", "Save", "แก้ไข"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(Indexed("cmdAddBookMark", i));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // i is captured by value because the loop variable is gone by the time a button is
        // pressed.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAddBookMark_Click(i); });
        cmdAddBookMark[size_t(i)] = b;
    }
    txtBookMark = new QLineEdit(editRow_);
    txtBookMark->setObjectName(QStringLiteral("txtBookMark"));
    txtBookMark->setMaxLength(255);
    // The filter sees Enter and Escape before the line edit does.
    txtBookMark->installEventFilter(this);
    row->addWidget(cmdAddBookMark[0]);
    // Buttons 1 and 2 were made as children of the bar and move to the edit row here. setParent
    // hides a widget, so showEditRow sets the visibility of each one explicitly.
    cmdAddBookMark[1]->setParent(editRow_);
    cmdAddBookMark[2]->setParent(editRow_);
    edit->addWidget(txtBookMark, 1);
    edit->addWidget(cmdAddBookMark[1]);
    edit->addWidget(cmdAddBookMark[2]);
    showEditRow(false);

    // The page's formula buttons beside the list save into and remove from the topic.
    page_.cmdSaveBookFormula->setToolTip(QStringLiteral("บันทึก 1 รายการ"));
    page_.cmdSaveBookFormulaMulti->setToolTip(QStringLiteral("บันทึกเป็นชุด"));
    page_.cmdDeleteBookFomula->setText(QStringLiteral("ลบ"));
    page_.cmdDeleteBookFomula->setToolTip(QStringLiteral("ลบข้อมูล 1 รายการ"));
    // These buttons belong to the page, not to the bar. Passing this as the context drops the
    // connections when the bar is destroyed.
    connect(page_.cmdSaveBookFormula, &QPushButton::clicked, this, [this] { cmdSaveBookFormula_Click(); });
    connect(page_.cmdSaveBookFormulaMulti, &QPushButton::clicked, this, [this] { cmdSaveBookFormulaMulti_Click(); });
    connect(page_.cmdDeleteBookFomula, &QPushButton::clicked, this, [this] { cmdDeleteBookFomula_Click(); });
}

int32_t BookmarkBar::ChosenTopic() const {
    const int item = cboStar3->currentIndex();
    // An empty combo reports index -1, which gives 0 just like "-". With the items "-", A and B
    // and the ids 0, 7 and 9, index 2 gives 9.
    return item >= 0 && size_t(item) < BookmarkIds.size() ? BookmarkIds[size_t(item)] : 0;
}

bool BookmarkBar::ask(const QString& text) {
    // Whatever is answered other than Yes counts as a refusal, so callers go on only after a clear
    // consent.
    return shellui::VelmarMessage(this, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void BookmarkBar::refuse(const QString& text) { shellui::VelmarMessage(this, QMessageBox::Critical, text); }

// A write the database refused is said, never passed over: the tables are as they were.
void BookmarkBar::reportFailure() { refuse(QStringLiteral("บันทึกข้อมูลไม่สำเร็จ")); }

// ---------------------------------------------------------------- topics

void BookmarkBar::ListBookMarks() {
    // The combo and the ids are cleared and filled in step, since an item's position is its only
    // link to its id.
    cboStar3->clear();
    BookmarkIds.clear();
    cboStar3->addItem(QStringLiteral("-"));
    BookmarkIds.push_back(0);
    for (const store::BookMarkTopic& t : store::ListBookMarks()) {
        cboStar3->addItem(t.BookName);
        BookmarkIds.push_back(t.BID);
    }
    cboStar3->setCurrentIndex(0);
    cboStar_Click(3);
}

void BookmarkBar::cboStar_Click(int index) {
    // With CheckBookMark unticked a choice changes neither the buttons nor the list.
    if (index != 3 || !CheckBookMark->isChecked()) return;
    const bool topic = ChosenTopic() != 0;
    cmdDeleteBookMark->setEnabled(topic);
    page_.cmdSaveBookFormula->setEnabled(topic);
    page_.cmdSaveBookFormulaMulti->setEnabled(topic);
    // "-" stops here, so the rows already in the list stay.
    if (!topic) return;
    page_.SetColumnWidth(5, 5650);
    for (int c = 11; c <= 14; ++c) page_.SetColumnWidth(c, 0);
    ListBookmarkFormulas();
}

void BookmarkBar::CheckBookMark_Click() {
    if (CheckBookMark->isChecked()) ListBookmarkFormulas();
}

void BookmarkBar::ListBookmarkFormulas() {
    page_.CheckLvwData->setChecked(false);
    // The old rows, result text and count go before the store is read, so nothing from the
    // previous listing remains beside the new rows.
    page_.model->setRows({});
    if (wheel::FormulaBar* bar = main_.part<wheel::FormulaBar>()) bar->SetResultText(QString());
    page_.lblRecCount0->clear();
    std::vector<search::FormulaListRow> rows =
        search::BookmarkRows(store::ListBookFormulas(ChosenTopic()), engine::Names());
    // The count is taken before the move below, after which the size of rows can no longer be
    // relied on.
    page_.lblRecCount0->setText(store::FormatCount(qint64(rows.size())));
    page_.model->setRows(std::move(rows));
    page_.lvwData->setFocus();
    page_.txtDetail->clear();
}

void BookmarkBar::showEditRow(bool shown) {
    // The element type is spelled out because the pointers have different widget types and no
    // common one could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{txtBookMark, cmdAddBookMark[1], cmdAddBookMark[2], editRow_})
        w->setVisible(shown);
}

// Resets caption and visibility together, as the next press of button 0 goes by the caption. Text
// typed in the box is kept; only a successful add or rename clears it.
void BookmarkBar::closeEditRow() {
    cmdAddBookMark[0]->setText(kAddCaption);
    showEditRow(false);
}

// Button 0 opens or closes the edit row, 1 adds a topic under the typed name and 2 renames the
// chosen topic to it.
void BookmarkBar::cmdAddBookMark_Click(int index) {
    if (index == 0) {
        if (cmdAddBookMark[0]->text() == kAddCaption) {
            cmdAddBookMark[0]->setText(kHideCaption);
            showEditRow(true);
            txtBookMark->setFocus();
        } else {
            closeEditRow();
        }
        return;
    }
    if (index != 1 && index != 2) return;
    // Trimming first makes a name of spaces count as empty.
    const QString name = txtBookMark->text().trimmed();
    if (name.isEmpty()) {
        refuse(kEmptyName);
        txtBookMark->setFocus();
        return;
    }
    if (index == 1) {
        if (!ask(QStringLiteral("ต้องการบันทึกข้อมูลหัวข้อ ") + name + QStringLiteral(" ?"))) return;
        // Only Added closes the row. After the other results it stays open with the text, so the
        // name can be corrected and tried again.
        switch (store::AddBookMark(name)) {
        case store::BookMarkResult::Added:
            ListBookMarks();
            txtBookMark->clear();
            closeEditRow();
            return;
        case store::BookMarkResult::Exists: refuse(QStringLiteral("หัวข้อชื่อนี้มีแล้ว ไม่สามารถบันทึกข้อมูลได้")); return;
        case store::BookMarkResult::Empty: refuse(kEmptyName); return;
        case store::BookMarkResult::Failed: reportFailure(); return;
        }
        return;
    }
    if (!ask(QStringLiteral("ต้องการแก้ไขข้อมูลหัวข้อ \r\nจาก ") + cboStar3->currentText() + QStringLiteral(" เป็น ") +
             name + QStringLiteral(" ?")))
        return;
    // The topic is the chosen item itself (two topics may share a name after a rename).
    const int32_t bid = ChosenTopic();
    if (bid == 0) return;
    if (!store::RenameBookMark(bid, name)) {
        reportFailure();
        return;
    }
    ListBookMarks();
    txtBookMark->clear();
    closeEditRow();
}

void BookmarkBar::txtBookMark_KeyPress(int keyAscii) {
    // Enter does what button 1 does, so it adds a topic and never renames one.
    if (keyAscii == 27) closeEditRow();
    else if (keyAscii == 13) cmdAddBookMark_Click(1);
}

void BookmarkBar::cmdDeleteBookMark_Click() {
    const int32_t bid = ChosenTopic();
    if (bid == 0) return;
    if (!ask(QStringLiteral("ต้องการลบหัวข้อและข้อมูลสมการนี้ ?"))) return;
    if (!store::DeleteBookMark(bid)) {
        refuse(QStringLiteral("การลบข้อมูลผิดพลาด !"));
        return;
    }
    ListBookMarks();
}

// ---------------------------------------------------------------- members

void BookmarkBar::cmdSaveBookFormula_Click() {
    const int32_t bid = ChosenTopic();
    // A save needs both a real topic and a selected formula; if either id is 0 nothing is asked or
    // written.
    if (bid == 0 || page_.SelectedFormulaCid == 0) return;
    const QString formula = search::SelectedFormulaText(engine::Names(), page_.SelectedFormulaFactors);
    if (!ask(QStringLiteral("ต้องการบันทึกสมการ ") + formula + QStringLiteral(" ลงในหัวข้อ ") + cboStar3->currentText() +
             QStringLiteral(" ?")))
        return;
    switch (store::AddBookFormula(bid, page_.SelectedFormulaCid)) {
    case store::BookMarkResult::Exists:
        refuse(QStringLiteral("สมการนี้มีอยู่ในหัวข้อชื่อนี้แล้ว ไม่สามารถบันทึกข้อมูลได้"));
        break;
    case store::BookMarkResult::Failed: reportFailure(); break;
    case store::BookMarkResult::Added: showSavedMembers(); break;
    default: break;
    }
    page_.lvwData->setFocus();
}

void BookmarkBar::showSavedMembers() {
    // While choosing a topic lists it, the topic just saved into is listed with its
    // new members, as a removal lists it without the removed one: the user sees the
    // save at once instead of after choosing the topic again.
    cboStar_Click(3);
}

void BookmarkBar::cmdSaveBookFormulaMulti_Click() {
    const int32_t bid = ChosenTopic();
    const QList<int32_t> cids = search::CheckedFormulaCids(page_.Rows());
    if (bid == 0 || cids.isEmpty()) return;
    if (!ask(QStringLiteral("ต้องการบันทึกสมการที่เลือกเครื่องหมายถูกลงในหัวข้อ ") + cboStar3->currentText() +
             QStringLiteral(" ?")))
        return;
    // All the ticked rows are stored together or none is.
    const std::optional<int> added = store::AddBookFormulas(bid, cids);
    // An empty optional means the write failed, while 0 is a success that added nothing: the
    // message then shows 0 and the list is not reloaded.
    if (!added) {
        reportFailure();
        return;
    }
    shellui::VelmarMessage(this, QMessageBox::NoIcon,
                           QStringLiteral("บันทึกข้อมูลทั้งหมด ") + QString::number(*added) + QStringLiteral(" รายการ"));
    if (*added > 0) showSavedMembers();
    page_.lvwData->setFocus();
}

void BookmarkBar::cmdDeleteBookFomula_Click() {
    if (page_.SelectedFormulaCid == 0 || page_.SelectedFormulaBookId.isEmpty()) return;
    // The topic the row was listed from, whatever the combo shows now.
    bool ok = false;
    const int32_t bid = page_.SelectedFormulaBookId.trimmed().toInt(&ok);
    // Text that is no number leaves ok false, and topic ids are positive, so "12" passes while "x"
    // and "0" end here.
    if (!ok || bid <= 0) return;
    const QString formula = search::SelectedFormulaText(engine::Names(), page_.SelectedFormulaFactors);
    if (!ask(QStringLiteral("ต้องการลบข้อมูลสมการ ") + formula + QStringLiteral(" ?"))) return;
    if (!store::RemoveBookFormula(bid, page_.SelectedFormulaCid)) {
        refuse(QStringLiteral("การลบข้อมูลผิดพลาด !"));
        return;
    }
    // The selection is dropped so that a second press cannot act on the row just removed.
    page_.SelectedFormulaCid = 0;
    page_.SelectedFormulaBookId.clear();
    page_.cmdDeleteBookFomula->setEnabled(false);
    page_.lblBookMarks->setText(QString());
    // Relists the topic in the combo, which may differ from the one the formula was removed from.
    cboStar_Click(3);
}

bool BookmarkBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtBookMark && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            txtBookMark_KeyPress(27);
            // Returning true consumes the key, so neither the line edit nor a parent widget acts
            // on it as well.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtBookMark_KeyPress(13);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- attach

BookmarkBar* AttachBookmarks(FormulaSearchPage& page, shellui::divAdudozu& main) {
    // The constructor sets this object name, so a repeated call finds the first bar. A second one
    // would connect the page's buttons twice and ask and save twice per press.
    if (BookmarkBar* existing = page.findChild<BookmarkBar*>(QStringLiteral("frameBookMark"))) return existing;
    auto* bar = new BookmarkBar(page, main, &page);
    main.addPart(bar);
    if (auto* box = qobject_cast<QBoxLayout*>(page.layout())) {
        const int under = box->indexOf(page.lvwData);
        // With the list at position 2 the bar goes to 3. If the list is not directly in this
        // layout, indexOf gives -1 and insertWidget appends at the end.
        box->insertWidget(under < 0 ? -1 : under + 1, bar);
    }
    bar->ListBookMarks();
    return bar;
}

}  // namespace searchui
