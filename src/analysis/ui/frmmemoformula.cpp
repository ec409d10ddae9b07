/*
 * Keeps a table of the user's formulas with their values, ticks and hits, next to a data list of
 * coded rows, and posts the double-clicked row of either list as a pick. The lvwFormula widget
 * holds the current table: cmdEdit_Click reads it into table_, applies the edit there and rebuilds
 * the widget from the result. The hidden txtStar boxes carry a ring and up to three codes from a
 * click to the double-click that follows, so the click handlers must have filled them first. Load
 * completes the setup with the services and options of the main window.
 */
#include "analysis/ui/frmmemoformula.h"

#include "analysis/analysishandback.h"
#include "engine/nametables.h"
#include "platform/datafolder.h"
#include "search/ui/formulasearchpage.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/secondfile.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace analysisui {

namespace {

int px(int twips) { return shellui::TwipsToPixels(twips); }

// Table columns (0-based): check, formula, D:MM, seven digits, hits.
enum { kCheck = 0, kFormula = 1, kValue = 2, kKey = 3, kHits = 4 };
// Data list sub-items (0-based column = the row's sub-item).
enum { kDataCode = 2, kDataFormula = 3, kDataMeaning = 4, kDataCode1 = 6, kDataCode2 = 7, kDataCode3 = 8,
       kDataSort = 17 };

// Enter in the editor line runs "A" and goes no further.
class EnterFilter : public QObject {
public:
    // The filter belongs to the parent it is given, here the editor line, and is destroyed with
    // it. The callback holds the window's pointer, which outlives that line as its owner.
    EnterFilter(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt has separate codes for the main key (Return) and the keypad key (Enter), and both
            // must run the callback.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                run_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> run_;
};

}  // namespace

// table_ gets a callback instead of a ready evaluator, so a formula is worked out with the chart,
// the formula tables and the services_ of that moment. Load fills services_ later, after this
// constructor has run.
frmMemoFormula::frmMemoFormula(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar),
      table_([this](const QString& text) { return evaluateNow(text); }) {
    setWindowTitle(QStringLiteral(" สมการดาวชั่วคราว"));
    QFont thai(QStringLiteral("Tahoma"));
    thai.setPointSizeF(8.25);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    struct Face { const char* face; const char* tip; bool checkable; };
    // The index is the button number, counted from 1. Entry 0 is unused and entry 5 stands for the
    // separator, so slot 5 of Toolbar2Buttons gets no action and must not be dereferenced.
    const Face faces[8] = {{}, {"R", "ดวงกำเนิด", true}, {"V", "ดวงโค้ง", true}, {"T", "ดวง Transit", true},
                           {"F", "Refresh", false}, {}, {"E", "", true}, {"M", "เปิดปิดคำแปล", true}};
    // An action group is exclusive by default, so pressing one of R, V and T releases the other
    // two. The remaining buttons stay outside it and toggle on their own.
    auto* rings = new QActionGroup(this);
    for (int i = 1; i <= 7; ++i) {
        if (i == 5) {
            Toolbar2->addSeparator();
            continue;
        }
        QAction* a = Toolbar2->addAction(shellui::TextIcon(QString::fromLatin1(faces[i].face), 16, 1, 3, 11), QString());
        a->setObjectName(QStringLiteral("Toolbar2(%1)").arg(i));
        a->setToolTip(QString::fromUtf8(faces[i].tip));
        a->setCheckable(faces[i].checkable);
        if (i <= 3) rings->addAction(a);
        // triggered comes from the user's action and not from setChecked. Code that presses a
        // button must therefore do the rest of the work itself, as Load does with txtStar[0].
        connect(a, &QAction::triggered, this, [this, i] { Toolbar2_ButtonClick(i); });
        Toolbar2Buttons[size_t(i)] = a;
    }
    Toolbar2Buttons[1]->setChecked(true);
    Toolbar2Buttons[6]->setVisible(false);
    const char* const editFaces[6] = {"A", "E", "D", "C", "S", "L"};
    for (int i = 0; i < 6; ++i) {
        // The index is the command number in cmdEdit_Click: 0 adds, 1 edits, 2 deletes, 3 clears,
        // 4 saves and 5 loads.
        cmdEdit[size_t(i)] = new QPushButton(QString::fromLatin1(editFaces[i]), this);
        cmdEdit[size_t(i)]->setObjectName(QStringLiteral("cmdEdit(%1)").arg(i));
        cmdEdit[size_t(i)]->setMaximumWidth(px(400));
        connect(cmdEdit[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdEdit_Click(i); });
    }
    auto* toolRow = new QHBoxLayout;
    toolRow->addWidget(Toolbar2);
    toolRow->addWidget(cmdEdit[4]);
    toolRow->addWidget(cmdEdit[5]);
    toolRow->addStretch(1);
    lblCount = new QLabel(QStringLiteral("0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    // The count's room is kept from the start, up to four digits: a count that grew
    // would otherwise be cut at the window's edge or widen the window under the keys.
    lblCount->setMinimumWidth(lblCount->fontMetrics().horizontalAdvance(QStringLiteral("9,999")));
    toolRow->addWidget(lblCount);
    column->addLayout(toolRow);
    // S and L show with the editor frame.
    cmdEdit[4]->setVisible(false);
    cmdEdit[5]->setVisible(false);

    // These boxes are never shown. Box 0 holds the ring, or the mark of a pick by text, and boxes
    // 1 to 3 hold what belongs to it: three codes, or the formula's text, value and key.
    for (int i = 0; i < 4; ++i) {
        txtStar[size_t(i)] = new QLineEdit(this);
        txtStar[size_t(i)]->setObjectName(QStringLiteral("txtStar(%1)").arg(i));
        txtStar[size_t(i)]->setVisible(false);
    }

    lvwData = new QTreeWidget(this);
    lvwData->setObjectName(QStringLiteral("lvwData"));
    lvwData->setFont(thai);
    lvwData->setRootIsDecorated(false);
    lvwData->setSelectionBehavior(QAbstractItemView::SelectRows);
    const char* const dataHeads[18] = {"", "", "CODE", "สูตรดาว", "ความหมาย", "cid", "Code1", "Code2", "Code3",
                                       "BM", "R", "V", "T", "", "R", "V", "T", "Sort"};
    QStringList heads;
    for (const char* h : dataHeads) heads << QString::fromUtf8(h);
    lvwData->setHeaderLabels(heads);
    for (int c = 0; c < 18; ++c) {
        // Only the code and the meaning are shown. The other columns still hold their texts, and
        // the click handlers read the formula and the three codes from them.
        lvwData->setColumnHidden(c, !(c == kDataCode || c == kDataMeaning));
        if (c >= 10) lvwData->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    lvwData->setColumnWidth(kDataCode, px(1050));
    lvwData->setColumnWidth(kDataMeaning, px(1990));
    shellui::HoldListColumnsInSight(lvwData, false);
    lvwData->header()->setSectionsClickable(true);
    // The header counts from 0 and the handler from 1, hence the + 1.
    connect(lvwData->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwData_ColumnClick(c + 1); });
    // The press is used, not the finished click, so the txtStar boxes are already filled when the
    // double-click handler reads them.
    connect(lvwData, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem* item) { lvwData_ItemClick(lvwData->indexOfTopLevelItem(item)); });
    AttachDataRowMarks();
    connect(lvwData, &QTreeWidget::itemDoubleClicked, this, [this] { lvwData_DblClick(); });
    column->addWidget(lvwData, 1);

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResult->setMaximumHeight(px(1500));
    column->addWidget(txtResult);

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* editRow = new QHBoxLayout;
    txtFormula = new QLineEdit(Frame1);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->installEventFilter(new EnterFilter(txtFormula, [this] { cmdEdit_Click(0); }));
    editRow->addWidget(txtFormula, 1);
    // Once in the frame's layout, these four buttons become children of Frame1 and hide with it. S
    // and L stay in the toolbar row, so they have to be shown and hidden separately.
    for (int i = 0; i < 4; ++i) editRow->addWidget(cmdEdit[size_t(i)]);
    frame->addLayout(editRow);
    auto* checkRow = new QHBoxLayout;
    CheckLvwFormula = new QCheckBox(Frame1);
    CheckLvwFormula->setObjectName(QStringLiteral("CheckLvwFormula"));
    connect(CheckLvwFormula, &QCheckBox::clicked, this, [this] { CheckLvwFormula_Click(); });
    CheckLM = new QCheckBox(Frame1);
    CheckLM->setObjectName(QStringLiteral("CheckLM"));
    checkRow->addWidget(CheckLvwFormula);
    checkRow->addWidget(CheckLM);
    checkRow->addStretch(1);
    frame->addLayout(checkRow);
    lvwFormula = new QTreeWidget(Frame1);
    lvwFormula->setObjectName(QStringLiteral("lvwFormula"));
    lvwFormula->setFont(thai);
    lvwFormula->setRootIsDecorated(false);
    lvwFormula->setHeaderLabels({QString(), QStringLiteral("สมการ"), QStringLiteral("Val."), QString(), QString()});
    lvwFormula->headerItem()->setTextAlignment(kValue, Qt::AlignRight);
    const int widths[5] = {250, 1600, 750, 0, 250};
    for (int c = 0; c < 5; ++c) lvwFormula->setColumnWidth(c, px(widths[c]));
    // The key column is hidden but needed: it is what "Val." sorts by, and readTable takes the
    // value back from it.
    lvwFormula->setColumnHidden(kKey, true);
    shellui::HoldListColumnsInSight(lvwFormula, false);
    lvwFormula->header()->setSectionsClickable(true);
    connect(lvwFormula->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { lvwFormula_ColumnClick(c + 1); });
    connect(lvwFormula, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwFormula_ItemClick(lvwFormula->indexOfTopLevelItem(item)); });
    connect(lvwFormula, &QTreeWidget::itemDoubleClicked, this, [this] { lvwFormula_DblClick(); });
    frame->addWidget(lvwFormula, 1);
    column->addWidget(Frame1, 1);
    acceptListDrops();

    // The dialog sits in a replaceable member, so another function can supply the path.
    // cmdEdit_Click does nothing for the load command if the member is empty.
    AskOpenFile = [this] {
        return shellui::AskOpenFileName(this, QString(), platform::DataFolder() + QStringLiteral("/UserFormula.txt"),
                                        QStringLiteral("Data Files (*.txt)"));
    };
    resize(px(3200), px(8000));
}

void frmMemoFormula::Load() {
    if (const formula::FormulaServices* services = context().formulaRow.FormulaServices()) {
        // This is a copy, so dropping its Message callback leaves the main window's services as
        // they were. Without services from the main window, services_ keeps its initial state.
        services_ = *services;
        services_.Message = nullptr;   // the window shows the messages itself
    }
    // Beside the main window's right edge and as high as it, both kept on the screen.
    const int height = context().anchor->frameGeometry().height();
    shellui::PlaceBesideMain(this, context());
    shellui::PlaceWindow(this, QRect(pos(), QSize(width(), height)));
    // Slots 1 to 3 match this window's R, V and T. If none is pressed there, R stays down from the
    // constructor; if several were, the exclusive group would keep the last one.
    const std::array<bool, 4> pressed = context().hits.FormulaSearchRingButtons();
    for (int i = 1; i <= 3; ++i)
        if (pressed[size_t(i)]) Toolbar2Buttons[size_t(i)]->setChecked(true);
    QFont font = txtResult->font();
    // QFont refuses a point size of 0 or less, so an unset or negative option becomes 1.
    font.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(font);
    // The buttons were pressed by code, which runs no click handler, so the ring is written here,
    // after the presses it depends on.
    txtStar[0]->setText(QString::number(ringOfButtons()));
    // The editor frame needs the hidden mode only for its button: without it the
    // frame stays shown.
    if (context().session.options().DefaultFormulaRVT == kHiddenModeCode) {
        Toolbar2Buttons[6]->setVisible(true);
        Toolbar2Buttons[6]->setChecked(true);
    }
    cmdEdit[4]->setVisible(true);
    cmdEdit[5]->setVisible(true);
}

void frmMemoFormula::QueryUnload() {
    // The open flag is the registry's and falls with the window.
}

// A new evaluator is built for each call, so no chart state is kept between calls and a changed
// chart counts from the next formula on.
analysis::FormulaValue frmMemoFormula::evaluateNow(const QString& text) {
    // The session's formula tables are the wheel's (MainWheelLink::formulaState).
    return analysis::NotationEvaluator(context().session.state(), context().session.formulas(), services_)(text);
}

// The ring numbers do not follow the button order: R is 0, V is 2 and T is 1. T is also the answer
// if no button is down. The tags in Toolbar2_ButtonClick must agree with this.
int frmMemoFormula::ringOfButtons() const {
    if (Toolbar2Buttons[1]->isChecked()) return 0;
    if (Toolbar2Buttons[2]->isChecked()) return 2;
    return 1;
}

// A row outside the list gives an empty text, so callers may pass -1. Read as a number, that text
// becomes 0, the same as a real zero.
QString frmMemoFormula::cell(QTreeWidget* list, int row, int column) const {
    if (row < 0 || row >= list->topLevelItemCount()) return {};
    return list->topLevelItem(row)->text(column);
}

void frmMemoFormula::readTable() {
    // The list is what the user sees (and the analysis menu marks): take its order,
    // check marks and hit marks before an edit.
    std::vector<analysis::MemoFormulaRow>& rows = table_.rows();
    rows.clear();
    for (int r = 0; r < lvwFormula->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lvwFormula->topLevelItem(r);
        analysis::MemoFormulaRow row;
        row.formula = item->text(kFormula);
        // The value comes from the hidden key, not from the D:MM text, which toInt could not read.
        // Leading zeros do no harm: 0000754 reads back as 754.
        row.value = item->text(kKey).toInt();
        row.checked = item->checkState(kCheck) == Qt::Checked;
        row.hits = item->text(kHits);
        rows.push_back(row);
    }
}

void frmMemoFormula::showTable() {
    // With sorting off, the rows stay in the order of table_, which readTable took from the list
    // as the user last sorted it.
    lvwFormula->setSortingEnabled(false);
    // This deletes the items, so pointers to them and the selection are lost. The clicked formula
    // is kept as text in clickedFormula_, and E and D still know their target after a rebuild.
    lvwFormula->clear();
    for (const analysis::MemoFormulaRow& row : table_.rows()) {
        auto* item = new QTreeWidgetItem(lvwFormula);
        item->setCheckState(kCheck, row.checked ? Qt::Checked : Qt::Unchecked);
        item->setText(kFormula, row.formula);
        item->setText(kValue, analysis::MemoValueText(row.value));
        item->setTextAlignment(kValue, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(kKey, analysis::MemoSortKey(row.value));
        item->setText(kHits, row.hits);
    }
    setCount(lvwFormula->topLevelItemCount());
}

// The English locale groups thousands with a comma, as in 1,234, which fits the room reserved for
// "9,999" in the constructor.
void frmMemoFormula::setCount(int n) { lblCount->setText(QLocale(QLocale::English).toString(n)); }

void frmMemoFormula::showMessages(const QStringList& messages) {
    for (const QString& m : messages)
        if (!m.isEmpty()) shellui::VelmarMessage(this, QMessageBox::Critical, m);
}

void frmMemoFormula::Toolbar2_ButtonClick(int button) {
    if (button < 1 || button > 7) return;
    static const char* const tags[8] = {"", "0", "2", "1", "4", "", "", ""};
    // The tag replaces the ring of the last click. Button 6 leaves the box empty, and
    // lvwFormula_DblClick then posts nothing until a row has been clicked again. Button 7 only
    // changes the view and leaves the ring alone.
    if (button != 7) txtStar[0]->setText(QString::fromLatin1(tags[button]));
    if (button == 6) {
        const bool down = Toolbar2Buttons[6]->isChecked();
        Frame1->setVisible(down);
        cmdEdit[4]->setVisible(down);
        cmdEdit[5]->setVisible(down);
    } else if (button == 7) {
        // Down: the data list covers the meaning box.
        txtResult->setVisible(!Toolbar2Buttons[7]->isChecked());
    }
}

void frmMemoFormula::cmdEdit_Click(int index) {
    // The read has to come first, before any command touches table_. Otherwise showTable would
    // bring back the old order and drop ticks and hit marks set in the list since the last edit.
    readTable();
    const QString text = txtFormula->text();
    analysis::MemoEditResult result;
    switch (index) {
    case 0:
        result = table_.Add(text);
        break;
    case 1:
        // An unchanged text is no edit, so the table and the input line stay as they are.
        if (text == clickedFormula_) return;
        result = table_.Edit(clickedFormula_, text);
        break;
    case 2:
        // The formula last clicked is what gets deleted, not the text in the input line, which may
        // have been changed since. The line is emptied afterwards whatever the result says.
        result = table_.Delete(clickedFormula_);
        result.clearInput = true;
        CheckLvwFormula->setChecked(false);
        break;
    case 3:
        CheckLvwFormula->setChecked(false);
        // Clearing skips the common ending below, so the text in the input line survives and can
        // be added again.
        table_.Clear();
        showTable();
        return;
    case 4: {
        // For saving, the text in the input line is the file name and not a formula. An empty
        // table writes nothing and asks nothing.
        if (table_.rows().empty()) return;
        // The file is replaced only after a Yes; a name the save would refuse (one of
        // the program's own, a pipe, a loop of links) is refused without a question.
        const QString path = analysis::UserFormulaSavePath(text, platform::DataFolder());
        // The checks run from left to right, so the question appears only for an acceptable name
        // whose file exists. No is the default button, and a hasty Enter overwrites nothing. A
        // refused name passes on to Save, whose message is then shown.
        if (analysis::UserFormulaSaveRefusal(path, platform::DataFolder()).isEmpty() && QFileInfo::exists(path) &&
            shellui::VelmarMessage(this, QMessageBox::Question, store::ReplaceFileQuestion(QDir::toNativeSeparators(path)),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        const auto saved = table_.Save(text, platform::DataFolder());
        if (!saved.message.isEmpty())
            shellui::VelmarMessage(this, saved.written ? QMessageBox::Information : QMessageBox::Critical,
                                   saved.message);
        return;
    }
    case 5:
        // An empty path, as from a dialog left without a choice, ends at once in
        // LoadUserFormulaFile.
        if (AskOpenFile) LoadUserFormulaFile(AskOpenFile());
        return;
    default:
        return;
    }
    showMessages(result.messages);
    if (result.clearInput) txtFormula->clear();
    showTable();
}

void frmMemoFormula::LoadUserFormulaFile(const QString& path) {
    if (path.isEmpty()) return;
    const auto loaded = table_.Load(path);
    // The list is rebuilt before the messages, so the loaded rows are already in place while the
    // user reads them.
    showTable();
    for (const QString& m : loaded.messages)
        if (!m.isEmpty())
            shellui::VelmarMessage(this, m.startsWith(QStringLiteral("Error! ")) ? QMessageBox::NoIcon : QMessageBox::Critical, m);
    // S takes its file name from this line, so after a load the next save offers the same file
    // unless the user types something else.
    if (!table_.rows().empty() && !loaded.fileName.isEmpty()) txtFormula->setText(loaded.fileName);
}

// The ticks are set in the list alone. table_ learns of them at the next readTable, when a command
// runs.
void frmMemoFormula::CheckLvwFormula_Click() {
    const Qt::CheckState state = CheckLvwFormula->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int r = 0; r < lvwFormula->topLevelItemCount(); ++r) lvwFormula->topLevelItem(r)->setCheckState(kCheck, state);
}

void frmMemoFormula::lvwFormula_ItemClick(int row) {
    if (row < 0 || row >= lvwFormula->topLevelItemCount()) return;
    const QString formula = cell(lvwFormula, row, kFormula);
    clickedFormula_ = formula;
    txtFormula->setText(formula);
    // The boxes are first filled for a pick by text. A formula that parses into parts then
    // overwrites all four with its ring and three factors; one that does not keeps the text form.
    txtStar[0]->setText(QString::number(analysis::kFormulaTextPick));
    txtStar[1]->setText(formula);
    txtStar[2]->setText(cell(lvwFormula, row, kValue));
    txtStar[3]->setText(cell(lvwFormula, row, kKey));
    if (const auto parts = analysis::ParseFormulaParts(formula)) {
        txtStar[0]->setText(QString::number(parts->ring));
        for (int i = 0; i < 3; ++i) txtStar[size_t(i + 1)]->setText(QString::number(parts->factors[size_t(i)]));
    }
}

void frmMemoFormula::lvwFormula_DblClick() {
    if (lvwFormula->topLevelItemCount() == 0) return;
    analysis::MemoFormulaPick pick;
    bool ok = false;
    // The ring box can be empty, for instance after button 6. toInt then reports failure and no
    // pick is posted, where a plain conversion would have passed for ring 0.
    pick.Ring = txtStar[0]->text().toInt(&ok);
    if (!ok) return;
    // For a pick by text, boxes 1 to 3 hold a formula, a value and a key instead of codes, so A, B
    // and C keep their defaults and the text set below identifies the formula.
    if (pick.Ring != analysis::kFormulaTextPick) {
        pick.A = txtStar[1]->text().toInt();
        pick.B = txtStar[2]->text().toInt();
        pick.C = txtStar[3]->text().toInt();
    }
    pick.txtFormula = txtFormula->text();
    context().picks.Post(pick);
}

void frmMemoFormula::lvwFormula_ColumnClick(int column) {
    if (column < 1 || column > 5) return;
    // As text, 10:05 would sort before 9:30. The keys have a fixed number of digits, so their text
    // order is the order of the values. A click on "Val." is column 3, becomes key 4 and sorts
    // index 3, the hidden key column.
    const int key = column == 3 ? 4 : column;   // "Val." sorts by its seven digits
    // The comparison uses the mapped key, so a second click on the same header turns the order
    // round.
    if (formulaSortColumn_ == key) {
        formulaOrder_ = formulaOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        formulaSortColumn_ = key;
        // "Val." starts from the highest value, and so does the hits column.
        formulaOrder_ = (column == 3 || column == 5) ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    lvwFormula->sortItems(key - 1, formulaOrder_);
}

void frmMemoFormula::lvwData_ItemClick(int row) {
    if (row < 0 || row >= lvwData->topLevelItemCount()) return;
    // A data row carries no ring of its own: the pressed R, V or T decides it at the moment of the
    // click.
    txtStar[0]->setText(QString::number(ringOfButtons()));
    txtStar[1]->setText(cell(lvwData, row, kDataCode1));
    txtStar[2]->setText(cell(lvwData, row, kDataCode2));
    txtStar[3]->setText(cell(lvwData, row, kDataCode3));
    txtResult->setPlainText(analysis::DataRowResult(cell(lvwData, row, kDataFormula), cell(lvwData, row, kDataMeaning)));
    ShowDataRowMarks(row);
}

void frmMemoFormula::lvwData_DblClick() {
    // A row whose second code is missing or -1 cannot be handed back. The same test stops a
    // double-click before any row has filled the boxes.
    if (txtStar[2]->text() == QStringLiteral("-1") || txtStar[2]->text().isEmpty()) return;
    analysis::MemoFormulaPick pick;
    pick.Ring = txtStar[0]->text().toInt();
    pick.A = txtStar[1]->text().toInt();
    pick.B = txtStar[2]->text().toInt();
    // An empty third code becomes -1, because toInt would turn it into 0 and make it look like a
    // real code. Codes 4, 7 and an empty text are posted as 4, 7 and -1.
    pick.C = txtStar[3]->text().isEmpty() ? -1 : txtStar[3]->text().toInt();
    context().picks.Post(pick);
}

void frmMemoFormula::lvwData_ColumnClick(int column) {
    if (column < 1 || column > 18) return;
    // Column 14 stands for the "Sort" column at index 17, highest first, and a repeated click does
    // not turn it round. Column 1 is likewise fixed, in ascending order.
    if (column == 14) {
        dataSortColumn_ = kDataSort;
        dataOrder_ = Qt::DescendingOrder;
    } else if (column == 1) {
        dataSortColumn_ = 1;
        dataOrder_ = Qt::AscendingOrder;
    } else if (dataSortColumn_ == column - 1) {
        // Other columns sort by their own index and turn round when clicked again: CODE arrives as
        // column 3, sorts index 2 in ascending order and then descending.
        dataOrder_ = dataOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        dataSortColumn_ = column - 1;
        dataOrder_ = Qt::AscendingOrder;
    }
    lvwData->sortItems(dataSortColumn_, dataOrder_);
}

void RegisterMemoFormulaWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMemoFormula, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmMemoFormula(context); }});
}

}  // namespace analysisui
