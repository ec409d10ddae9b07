/*
 * Edits named sets of nine formulas, each row with a show flag and a ring choice of 0, 1 or 2.
 * Clicking a set in the list puts its id into the hidden txtFID, and LoadFormulaSetToEditor reads
 * the record by that id into the rows; SaveFormulaSet gathers the rows again and writes them under
 * a name. The list mode also names the kind of set: 1 for general sets, 2 for those of the current
 * person, whose id and name come from the host's callbacks.
 */
#include "wheel/ui/formulaseteditor.h"
#include "shell/ui/controlarray.h"
#include "engine/digits.h"

#include "shell/ui/windowhelpers.h"
#include "store/formulamanual.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wheel {

namespace {
using shellui::Indexed;
}  // namespace

// The host's callbacks may be left unset; each is tested before it is called.
FormulaSetEditor::FormulaSetEditor(Host host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("FormulaSetEditor"));
    build();
}

// Creates the widgets and connects them. Object names carry the index, and the lambdas capture it,
// so a handler knows its row or button.
void FormulaSetEditor::build() {
    auto* outer = new QHBoxLayout(this);
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("แสดง/ซ่อน"), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("ตำแหน่ง"), this), 0, 2, 1, 3);
    for (int i = 0; i < 9; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(Indexed("txtFormula", i));
        txtFormula[size_t(i)] = box;
        auto* show = new QCheckBox(this);
        show->setObjectName(Indexed("chkShow", i));
        chkShow[size_t(i)] = show;
        // Each row needs a group of its own: all the radio buttons share one parent, and Qt would
        // otherwise let only one of the 27 be checked.
        auto* group = new QButtonGroup(this);
        std::array<QRadioButton*, 3> opts{};
        const char* names[3] = {"OptPosition0", "OptPosition1", "OptPosition2"};
        for (int p = 0; p < 3; ++p) {
            opts[size_t(p)] = new QRadioButton(QString::number(p), this);
            opts[size_t(p)]->setObjectName(Indexed(names[p], i));
            group->addButton(opts[size_t(p)], p);
            // Grid row 0 holds the headings, so formula i sits in row i + 1 and its choices in
            // columns 2..4.
            rows->addWidget(opts[size_t(p)], i + 1, 2 + p);
        }
        OptPosition0[size_t(i)] = opts[0];
        OptPosition1[size_t(i)] = opts[1];
        OptPosition2[size_t(i)] = opts[2];
        // Ring 2 is the default here, in RowRing and for a stored row without a position; the
        // three should stay alike.
        opts[2]->setChecked(true);
        rows->addWidget(box, i + 1, 0);
        rows->addWidget(show, i + 1, 1);
        // The signal also comes from setText, so filling a box from code sets its check box too.
        connect(box, &QLineEdit::textChanged, this, [this, i] { txtFormula_Change(i); });
    }
    lblFormula = new QLabel(QStringLiteral("สมการ"), this);
    lblFormula->setObjectName(QStringLiteral("lblFormula"));
    rows->addWidget(lblFormula, 10, 0, 1, 5);
    outer->addLayout(rows, 3);

    auto* side = new QVBoxLayout;
    lvwFormulaCat = new QTreeWidget(this);
    lvwFormulaCat->setObjectName(QStringLiteral("lvwFormulaCat"));
    lvwFormulaCat->setHeaderLabels({QString(), QStringLiteral("CatID"), QStringLiteral("หมวดหมู่ข้อมูล")});
    // The hidden column carries the set's id, which lvwFormulaCat_ItemClick reads back from column
    // 1.
    lvwFormulaCat->setColumnHidden(1, true);
    lvwFormulaCat->setRootIsDecorated(false);
    connect(lvwFormulaCat, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvwFormulaCat_ItemClick(item); });
    side->addWidget(lvwFormulaCat, 1);
    txtFID = new QLineEdit(this);
    txtFID->setObjectName(QStringLiteral("txtFID"));
    txtFID->hide();
    txtAddFormulaCat = new QLineEdit(this);
    txtAddFormulaCat->setObjectName(QStringLiteral("txtAddFormulaCat"));
    txtAddFormulaCat->setMaxLength(50);
    txtAddFormulaCat->hide();
    side->addWidget(txtAddFormulaCat);
    // The order is the button index that cmdFormulaCat_Click switches on, so a caption can't be
    // moved alone. Four fit in a grid row: index 5 lands in row 1, column 1.
    const char16_t* captions[7] = {u"Add", u"Save", u"Edit", u"Delete", u"แสดงหมด", u"เฉพาะทั่วไป", u"ดึงจากดวง"};
    auto* buttons = new QGridLayout;
    for (int k = 0; k < 7; ++k) {
        auto* b = new QPushButton(QString::fromUtf16(captions[k]), this);
        b->setObjectName(Indexed("cmdFormulaCat", k));
        cmdFormulaCat[size_t(k)] = b;
        buttons->addWidget(b, k / 4, k % 4);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdFormulaCat_Click(k); });
    }
    // Save, Edit and Delete wait until a set is picked; Add also frees Save.
    for (int k : {1, 2, 3}) cmdFormulaCat[size_t(k)]->setEnabled(false);
    side->addLayout(buttons);
    auto* toolbar = new QHBoxLayout;
    // Entry 0 is an unused filler that lets the captions be indexed by the button numbers 1 and 2.
    const char16_t* tools[3] = {nullptr, u"สมการเฉพาะเจ้าชะตา", u"บันทึกสมการเฉพาะ"};
    for (int k : {1, 2}) {
        auto* t = new QToolButton(this);
        t->setText(QString::fromUtf16(tools[k]));
        t->setObjectName(Indexed("Toolbar2", k));
        Toolbar2[size_t(k)] = t;
        toolbar->addWidget(t);
        connect(t, &QToolButton::clicked, this, [this, k] { Toolbar2_ButtonClick(k); });
    }
    side->addLayout(toolbar);
    outer->addLayout(side, 2);
}

// A row out of range counts as ring 2, the same answer as when neither of the first two choices is
// checked.
int FormulaSetEditor::RowRing(int i) const {
    if (i < 0 || i > 8) return 2;
    if (OptPosition0[size_t(i)]->isChecked()) return 0;
    if (OptPosition1[size_t(i)]->isChecked()) return 1;
    return 2;
}

// Any ring other than 0 or 1 checks the third choice, so a stored 7 shows as 2. The row's button
// group unchecks the other two.
void FormulaSetEditor::SetRowRing(int i, int ring) {
    if (i < 0 || i > 8) return;
    (ring == 0 ? OptPosition0 : ring == 1 ? OptPosition1 : OptPosition2)[size_t(i)]->setChecked(true);
}

// A formula is shown as soon as its box has text and hidden when it is emptied; blanks alone count
// as empty.
void FormulaSetEditor::txtFormula_Change(int i) {
    if (i < 0 || i > 8) return;
    chkShow[size_t(i)]->setChecked(!txtFormula[size_t(i)]->text().trimmed().isEmpty());
}

// Mode 2 lists the current person's sets, 1 the general ones and 0 all of them. Clearing deletes
// the old items, so no item pointer may be kept across this call.
void FormulaSetEditor::ListFormulaSets(int mode) {
    lvwFormulaCat->clear();
    const QString person = host_.personId ? host_.personId() : QString();
    for (const store::FormulaSetEntry& e : store::ListFormulaSets(mode, person)) {
        auto* row = new QTreeWidgetItem(lvwFormulaCat);
        row->setText(1, QString::number(e.FID));
        row->setText(2, e.FName);
    }
}

// Picking a set also ends an unfinished Add, so that the name box and the Add caption don't stay
// in that mode.
void FormulaSetEditor::lvwFormulaCat_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    adding_ = false;
    txtAddFormulaCat->hide();
    cmdFormulaCat[0]->setText(QStringLiteral("Add"));
    for (int k : {1, 2, 3}) cmdFormulaCat[size_t(k)]->setEnabled(true);
    // Must be filled before LoadFormulaSetToEditor, which takes the id from this box and not from
    // the item.
    txtFID->setText(item->text(1));
    lblFormula->setText(item->text(2));
    LoadFormulaSetToEditor();
}

// Returns without touching the rows when the id is no number or the record can't be read, so the
// previous formulas stay in the boxes.
void FormulaSetEditor::LoadFormulaSetToEditor() {
    bool ok = false;
    const int fid = engine::AsciiDigits(txtFID->text()).toInt(&ok);
    if (!ok) return;
    const auto set = store::ReadFormulaSet(fid);
    if (!set) return;
    lblFormula->setText(set->FName);
    for (size_t i = 0; i < 9; ++i) {
        // Filling the box runs its change handling; the stored flag then decides.
        txtFormula[i]->setText(set->F[i]);
        // A missing flag leaves the check box as the text change set it; a stored 0 hides the row
        // even if it has a formula.
        if (set->i[i]) chkShow[i]->setChecked(*set->i[i] != 0);
        SetRowRing(int(i), set->P[i].value_or(2));
    }
}

void FormulaSetEditor::cmdFormulaCat_Click(int index) {
    if (index < 0 || index > 6) return;
    // Every click starts by disabling the three buttons, and a case enables again what may follow
    // it. After a delete or a new listing they stay off until a set is clicked.
    for (int k : {1, 2, 3}) cmdFormulaCat[size_t(k)]->setEnabled(false);
    QPushButton* add = cmdFormulaCat[0];
    switch (index) {
    case 0:
        // The caption shows the mode; the flag decides it.
        if (!adding_) {
            adding_ = true;
            add->setText(QStringLiteral("Reset"));
            cmdFormulaCat[1]->setEnabled(true);
            txtAddFormulaCat->clear();
            txtAddFormulaCat->show();
            txtAddFormulaCat->setFocus();
        } else {
            adding_ = false;
            txtAddFormulaCat->hide();
            add->setText(QStringLiteral("Add"));
            cmdFormulaCat[2]->setText(QStringLiteral("Edit"));
        }
        break;
    case 1:
        adding_ = false;
        txtAddFormulaCat->hide();
        add->setText(QStringLiteral("Add"));
        // An empty name falls back to the name of the loaded set. Hiding the box above doesn't
        // clear its text, so it can still be read here.
        if (txtAddFormulaCat->text().trimmed().isEmpty()) txtAddFormulaCat->setText(lblFormula->text());
        if (!txtAddFormulaCat->text().trimmed().isEmpty()) SaveFormulaSet(1);
        break;
    case 2:
        cmdFormulaCat[1]->setEnabled(true);
        cmdFormulaCat[2]->setEnabled(true);
        // Save finds its target by name, not by txtFID: with the name unchanged it asks about
        // overwriting, with a new one it writes without a target.
        txtAddFormulaCat->setText(lblFormula->text());
        txtAddFormulaCat->show();
        txtAddFormulaCat->setFocus();
        break;
    case 3: DeleteFormulaSet(); break;
    case 4: ListFormulaSets(0); break;
    case 5: ListFormulaSets(1); break;
    case 6: {
        if (!host_.userPointFormulas) break;
        const auto formulas = host_.userPointFormulas();
        // The host must supply nine formulas, as the index isn't checked. The show flags follow
        // the new texts, while the ring choices stay as they were.
        for (size_t i = 0; i < 9; ++i) txtFormula[i]->setText(formulas[i]);
        break;
    }
    default: break;
    }
}

void FormulaSetEditor::Toolbar2_ButtonClick(int index) {
    if (index == 1) ListFormulaSets(2);
    else if (index == 2) SaveFormulaSet(2);
}

// Mode 1 takes the name from the name box, mode 2 the person's id and name from the host. Nothing
// is written until the name clash has been settled.
void FormulaSetEditor::SaveFormulaSet(int mode) {
    if (mode != 1 && mode != 2) return;
    store::FormulaSetRecord set;
    if (mode == 2) {
        const QString id = host_.personId ? host_.personId() : QString();
        const QString name = host_.personName ? host_.personName().trimmed() : QString();
        bool ok = false;
        set.PID = engine::AsciiDigits(id.trimmed()).toInt(&ok);
        // Without a person who has both a numeric id and a name, the save ends silently.
        if (id.isEmpty() || name.isEmpty() || !ok) return;
        set.FName = name;
    } else {
        set.FName = txtAddFormulaCat->text();
    }
    // 0 means there is no set to overwrite; a confirmed clash replaces it with the id of the set
    // found.
    int overwrite = 0;
    if (const auto existing = store::ReadFormulaSetByName(set.FName)) {
        const auto answer = shellui::VelmarMessage(
            this, QMessageBox::Warning, QStringLiteral("เป็นการบันทึกซ้ำลงไปในชื่อที่มีอยู่แล้ว  ต้องการบันทึกหรือไม่ ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return;
        overwrite = existing->FID;
    }
    // Empty rows are saved too, so formula i returns to box i when the set is loaded.
    for (size_t i = 0; i < 9; ++i) {
        set.F[i] = txtFormula[i]->text().trimmed();
        set.i[i] = chkShow[i]->isChecked() ? 1 : 0;
        set.P[i] = RowRing(int(i));
    }
    // A result of 0 is a failed write; the list is left as it was and the rows keep their contents
    // for another try.
    if (store::WriteFormulaSet(set, overwrite, mode == 2) == 0) {
        shellui::ReportWriteFailure(this);
        return;
    }
    ListFormulaSets(mode);
}

// Acts on the id in txtFID, so it deletes the set clicked last. No is the default answer, and the
// general list is shown afterwards whether or not the deletion worked.
void FormulaSetEditor::DeleteFormulaSet() {
    bool ok = false;
    const int fid = engine::AsciiDigits(txtFID->text()).toInt(&ok);
    if (txtFID->text().isEmpty() || !ok) return;
    if (shellui::VelmarMessage(this, QMessageBox::Warning, QStringLiteral("ต้องการลบข้อมูลหมวดหมู่นี้ ?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (store::DeleteFormulaSet(fid))
        shellui::VelmarMessage(this, QMessageBox::Information, QStringLiteral("Delete Data Complete !"));
    else
        shellui::VelmarMessage(this, QMessageBox::Critical, QStringLiteral("Canot Delete Data !"));
    ListFormulaSets(1);
}

}  // namespace wheel
