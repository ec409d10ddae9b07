/*
 * Copies persons and their events between the user database (side 0) and a second data file (side
 * 1). The controls come in pairs indexed by side, SideDb turns a side into its connection, and the
 * target of a copy is 1 - side. Rows from the store fill the lists, whose hidden columns carry ids
 * and sort keys. A clicked person goes into txtPersonID and lblName, which the single copy reads
 * back, while the multiple copy goes by the check marks. A second file has to be open before
 * either copy does anything. CategoryFilterReady keeps the category boxes quiet while they are
 * being filled.
 */
#include "frmdatabase.h"
#include "shell/ui/textfit.h"
#include "shell/ui/controlarray.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QToolBar>
#include <QTreeWidget>

#include "platform/failuretext.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/database.h"
#include "store/records.h"
#include "store/secondfile.h"

namespace shellui {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kFileFilter = QStringLiteral("Data Files (*.db);;All Files (*)");


// Layout twips to pixels.
QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Qt stacks override cursors, so each one set must be restored exactly once. The destructor sees
// to that on every way out of the scope.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// The side's connection: the user database, or the second file (invalid while none).
QSqlDatabase SideDb(int side) { return side == 0 ? store::UserDb() : store::TransferDb(); }
QString SidePath(int side) { return side == 0 ? store::UserDbPath() : store::TransferFilePath(); }

// The width is in twips. A width of 0 hides the column, but its text stays readable and sortable;
// right applies to the header's alignment.
struct Column {
    const char* header;
    int width;
    bool right = false;
};
// lvwPerson: sub-item 0 carries the check box.
const Column kPersonColumns[] = {
    {"", 300},         {"PersonID", 0}, {"ชื่อ - สกุล", 2780}, {"วัน เดือน ปี    เวลา ", 1600, true},
    {"Date", 0, true}, {"Time", 0},     {"Gender", 0},       {"CategoryID", 0},
    {"PlaceID", 0},    {"Tstamp", 0},   {"PID", 0},
};
// Positions count in both tables, since RowItem puts field c of a row into column c. Elsewhere the
// id is read from column 1 and the person's name from column 2, and persons are sorted by columns
// 2, 9 (Tstamp) and 10 (PID). Moving a column means changing those numbers too.
const Column kEventColumns[] = {
    {"", 300},  {"JornID", 0},   {"เหตุการณ์จร(Transit)", 2780}, {"วัน เดือน ปี   เวลา", 1600, true}, {"Date", 0, true},
    {"Time", 0}, {"PersonID", 0}, {"CategoryID", 0},            {"PlaceID", 0},                    {"Tstamp", 0},
};

// N is deduced from the table, so the column count follows when a table gains or loses an entry.
template <std::size_t N>
void SetColumns(QTreeWidget* list, const Column (&columns)[N]) {
    // This empties the list, so the columns must be set before any rows are filled in.
    list->clear();
    list->setColumnCount(int(N));
    QStringList headers;
    for (const Column& c : columns) headers << QString::fromUtf8(c.header);
    list->setHeaderLabels(headers);
    for (int i = 0; i < int(N); ++i) {
        list->setColumnHidden(i, columns[i].width == 0);
        if (columns[i].width > 0) list->setColumnWidth(i, TwipsToPixels(columns[i].width));
        if (columns[i].right) list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The name takes what the check and the date leave of the list beside its scroll
    // bar: at their design widths the date and time ran under the list's edge.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(2, QHeaderView::Stretch);
}

// The item is returned without a parent; the caller's addTopLevelItem hands it to the list. Field
// 0 of the row is skipped, as column 0 holds just the check box.
QTreeWidgetItem* RowItem(const store::ListRow& row, Qt::CheckState check) {
    auto* item = new QTreeWidgetItem();
    for (int c = 1; c < row.size(); ++c) item->setText(c, row[c]);
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Needed even for an unchecked row: Qt draws no check box until the item has a check state.
    item->setCheckState(0, check);
    return item;
}
}  // namespace

frmDatabase::frmDatabase(const ToolContext& context)
    : ToolWindow(context, Standing::Ordinary, kTitleBar | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("นำเข้าและส่งออกข้อมูลดวงชะตา"));
    build();
}

void frmDatabase::build() {
    setFixedSize(TwipsToPixels(10575), TwipsToPixels(8160));
    // Left edges of the two sides in twips. Side 0 ends at 60 + 4965 = 5025 and side 1 begins at
    // 5505; Toolbar9 fits between them, from 5085 to 5085 + 360 = 5445.
    const int sideLeft[2] = {60, 5505};
    lblDataSource = new QLabel(this);
    lblDataSource->setObjectName(QStringLiteral("lblDataSource"));
    lblDataSource->setGeometry(Twips(sideLeft[0], 60, 4965, 255));
    lblDataFile = new QLabel(this);
    lblDataFile->setObjectName(QStringLiteral("lblDataFile"));
    lblDataFile->setGeometry(Twips(sideLeft[1], 60, 4965, 255));
    for (QLabel* l : {lblDataSource, lblDataFile}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (int side = 0; side < 2; ++side) {
        const auto s = std::size_t(side);
        const int left = sideLeft[side];
        cboCatSearch[s] = new QComboBox(this);
        cboCatSearch[s]->setObjectName(Indexed("cboCatSearch", side));
        cboCatSearch[s]->setGeometry(Twips(left, 330, 1700, 300));
        txtPersonSearch[s] = new QLineEdit(this);
        txtPersonSearch[s]->setObjectName(Indexed("txtPersonSearch", side));
        txtPersonSearch[s]->setGeometry(Twips(left + 1760, 330, 1600, 300));
        // QLineEdit has no double-click signal, so eventFilter() catches the event for both search
        // boxes.
        txtPersonSearch[s]->installEventFilter(this);
        CheckAll[s] = new QCheckBox(this);
        CheckAll[s]->setObjectName(Indexed("CheckAll", side));
        CheckAll[s]->setGeometry(Twips(left + 3420, 360, 255, 255));
        cmdSortName[s] = new QPushButton(QStringLiteral("New"), this);
        cmdSortName[s]->setObjectName(Indexed("cmdSortName", side));
        cmdSortName[s]->setToolTip(QStringLiteral("เรียงลำดับตามข้อมูลใหม่สุด"));
        cmdSortName[s]->setGeometry(Twips(left + 3720, 330, 500, 300));
        lblCountRecord[s] = new QLabel(QStringLiteral("0"), this);
        lblCountRecord[s]->setObjectName(Indexed("lblCountRecord", side));
        lblCountRecord[s]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblCountRecord[s]->setGeometry(Twips(left + 4260, 330, 705, 300));
        lblName[s] = new QLabel(this);
        lblName[s]->setObjectName(Indexed("lblName", side));
        lblName[s]->setGeometry(Twips(left, 630, 4965, 225));
        // Never shown: it holds the id of the side's chosen person, and "0" means nobody is
        // chosen.
        txtPersonID[s] = new QLineEdit(QStringLiteral("0"), this);
        txtPersonID[s]->setObjectName(Indexed("txtPersonID", side));
        txtPersonID[s]->hide();
        lvwPerson[s] = new QTreeWidget(this);
        lvwPerson[s]->setObjectName(Indexed("lvwPerson", side));
        lvwPerson[s]->setGeometry(Twips(left, 870, 4965, 5655));
        lvwPersonJorn[s] = new QTreeWidget(this);
        lvwPersonJorn[s]->setObjectName(Indexed("lvwPersonJorn", side));
        lvwPersonJorn[s]->setGeometry(Twips(left, 6510, 4965, 1575));
        for (QTreeWidget* list : {lvwPerson[s], lvwPersonJorn[s]}) {
            list->setRootIsDecorated(false);
            FitUniformRowsToThai(list);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->header()->setSectionsClickable(true);
            list->header()->setStretchLastSection(false);
            FollowListColumns(list);
        }
        // cmdSortName has four buttons: 0 and 1 sort the person lists, 2 and 3 resize the event
        // lists. Side 1 therefore owns 1 and 3, and index % 2 gives the side back.
        cmdSortName[s + 2] = new QPushButton(QStringLiteral("^"), this);
        cmdSortName[s + 2]->setObjectName(Indexed("cmdSortName", side + 2));
        cmdSortName[s + 2]->setToolTip(QStringLiteral("เพิ่ม-ลด ขนาดช่องดวงจร"));
        // Over the header of the check-box column, which has no caption: at the header's
        // other end it would cover the date column's "เวลา".
        cmdSortName[s + 2]->setGeometry(Twips(left + 15, 6525, 300, 255));

        connect(cboCatSearch[s], &QComboBox::currentIndexChanged, this, [this, side] { cboCatSearch_Click(side); });
        connect(txtPersonSearch[s], &QLineEdit::textChanged, this, [this, side] { txtPersonSearch_Change(side); });
        connect(txtPersonSearch[s], &QLineEdit::returnPressed, this, [this, side] { txtPersonSearch_Enter(side); });
        connect(lvwPerson[s], &QTreeWidget::itemClicked, this,
                [this, side](QTreeWidgetItem* item) { lvwPerson_ItemClick(side, item); });
        // itemChanged also fires when code changes a row. Code that sets check marks in bulk must
        // block the list's signals, or each row would become the chosen person in turn.
        connect(lvwPerson[s], &QTreeWidget::itemChanged, this, [this, side](QTreeWidgetItem* item, int column) {
            if (column == 0) lvwPerson_ItemClick(side, item);   // a check mark set by hand
        });
        connect(lvwPerson[s]->header(), &QHeaderView::sectionClicked, this,
                [this, side](int column) { lvwPerson_ColumnClick(side, column); });
        connect(CheckAll[s], &QCheckBox::clicked, this, [this, side] { CheckAll_Click(side); });
        for (int index : {side, side + 2})
            connect(cmdSortName[std::size_t(index)], &QPushButton::clicked, this, [this, index] { cmdSortName_Click(index); });
    }

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The same strip as lblName of side 0. The bar is created later and so lies above the label,
    // covering it while it is shown.
    ProgressBar1->setGeometry(Twips(sideLeft[0], 630, 4965, 225));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    Toolbar9 = new QToolBar(this);
    Toolbar9->setObjectName(QStringLiteral("Toolbar9"));
    Toolbar9->setOrientation(Qt::Vertical);
    Toolbar9->setGeometry(Twips(5085, 870, 360, 3960));
    // The bar stands in the narrow gap between the two sides: the "many" buttons show
    // one double arrow each.
    const struct { int index; const char* tip; const char* caption; } buttons[] = {
        {1, "โปรแกรมเวลมาร์", "V"},       {2, "โปรแกรมเทสเมียร์โปร", "T"}, {3, "สร้างฐานข้อมูลว่างใหม่", "+"},
        {4, "", "C"},                   {5, "", ""},                   {6, "", ""},
        {7, "", ""},                    {8, "Export หลายรายการ", "»"}, {9, "Export 1 รายการ", ">"},
        {10, "", ""},                   {11, "Import 1 รายการ", "<"},   {12, "Import หลายรายการ", "«"},
    };
    for (const auto& b : buttons) {
        QAction* a = Toolbar9->addAction(QString::fromUtf8(b.caption));
        a->setObjectName(Indexed("Toolbar9", b.index));
        a->setToolTip(QString::fromUtf8(b.tip));
        Toolbar9Buttons[std::size_t(b.index)] = a;
        // Captured by value: the button table is local to build() and is gone by the time an
        // action is triggered.
        const int index = b.index;
        connect(a, &QAction::triggered, this, [this, index] { Toolbar9_ButtonClick(index); });
    }
    // The other program's database format cannot be read here: its button stays off.
    Toolbar9Buttons[2]->setEnabled(false);
    // These have no caption. They are hidden rather than left out, so their slots in
    // Toolbar9Buttons still hold an action.
    for (int i : {5, 6, 7, 10}) Toolbar9Buttons[std::size_t(i)]->setVisible(false);
}

void frmDatabase::Load() {
    CenterForm(this);
    // Must come before the fill: setting the columns clears the lists.
    SetupTransferColumns();
    FillPersonList(0, true);
    FillCategoryFilter(0);
    lblDataSource->setText(QDir::toNativeSeparators(store::UserDbPath()));
    // Set last. Until then cboCatSearch_Click returns at once, so setting up the boxes cannot
    // start another fill of a person list.
    CategoryFilterReady = true;
}

// Closes just the second file; the user database is not touched here.
void frmDatabase::QueryUnload() { store::CloseTransferFile(); }

QString frmDatabase::fileName(bool save, const QString& proposed) {
    // When askFileName is set it answers in place of the file dialogs. Either way the callers take
    // an empty path as a cancel.
    if (askFileName) return askFileName(save, proposed);
    const QString start = QFileInfo(store::UserDbPath()).absoluteDir().filePath(proposed);
    if (save)
        return AskSaveFileName(this, QString(), start, kFileFilter);
    return AskOpenFileName(this, QString(), start, kFileFilter);
}

// True when the path is free or the user agrees to replace the file. No is the default button, so
// a hasty Enter replaces nothing.
bool frmDatabase::mayReplace(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return VelmarMessage(this, QMessageBox::Question, store::ReplaceFileQuestion(QDir::toNativeSeparators(path)),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void frmDatabase::SetupTransferColumns() {
    for (int side = 0; side < 2; ++side) {
        SetColumns(lvwPerson[std::size_t(side)], kPersonColumns);
        SetColumns(lvwPersonJorn[std::size_t(side)], kEventColumns);
    }
}

// Refills one side's person list and puts it back in that side's last sort order. The chosen
// person in txtPersonID and lblName is left alone; OpenSecondFile resets those itself when the
// file changes.
void frmDatabase::FillPersonList(int side, bool listAll, int32_t categoryId, const QString& nameText) {
    QTreeWidget* list = lvwPerson.at(side);
    if (!list) return;
    BusyPointer busy;
    const QSignalBlocker block(list);
    // With sorting on, the list would be put in order again while rows are still being added. It
    // is switched back on once all of them are in.
    list->setSortingEnabled(false);
    list->clear();
    const store::TransferListing listing = store::ListTransferPersons(SideDb(side), listAll, categoryId, nameText);
    lblCountRecord[std::size_t(side)]->setText(store::FormatCount(listing.count));
    ProgressBar1->show();
    const qsizetype total = listing.rows.size();
    for (qsizetype i = 0; i < total; ++i) {
        list->addTopLevelItem(RowItem(listing.rows[i], Qt::Unchecked));
        // Percent done: with 200 rows, the 50th gives 50 * 100 / 200 = 25. The division runs only
        // inside the loop, so an empty listing never divides by zero.
        ProgressBar1->setValue(int((i + 1) * 100 / total));
    }
    ProgressBar1->hide();
    // Each side remembers its own key and direction, so a search or a copy does not undo the order
    // the user picked.
    const Sort& s = sort_[std::size_t(side)];
    list->setSortingEnabled(true);
    list->sortItems(s.key, s.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmDatabase::ListPersonJorn(int side, int32_t personId) {
    QTreeWidget* list = lvwPersonJorn.at(side);
    if (!list) return;
    list->clear();
    const store::TransferListing listing = store::ListTransferEvents(SideDb(side), personId);
    // Every event is checked: a single copy takes all of them.
    for (const store::ListRow& row : listing.rows) list->addTopLevelItem(RowItem(row, Qt::Checked));
}

void frmDatabase::FillCategoryFilter(int side) {
    QComboBox* box = cboCatSearch.at(side);
    if (!box) return;
    // clear(), the first addItem() and setCurrentIndex() can all change the current index, and
    // each change would otherwise reach cboCatSearch_Click.
    const QSignalBlocker block(box);
    box->clear();
    std::vector<int32_t>& ids = CategoryIdByItem[std::size_t(side)];
    // Runs parallel to the box: item 0 is id 0 for all categories, item 1 the general category,
    // item 2 the first one from the store. Each later addItem needs its push_back, or a pick would
    // filter by the wrong id.
    ids = {0, store::kGeneralCategory};
    box->addItem(QStringLiteral("ทุกหมวด"));
    box->addItem(QStringLiteral("ทั่วไป"));
    const QList<store::CategoryRow> categories = store::ListFilterCategories(SideDb(side));
    for (const store::CategoryRow& c : categories) {
        box->addItem(c.name);
        ids.push_back(c.id);
    }
    // Up to 30 categories the drop-down has room for all of them and the two fixed entries without
    // scrolling: 12 categories give 17 rows for 14 entries. Beyond 30 it stays at 35 rows.
    box->setMaxVisibleItems(categories.size() <= 30 ? int(categories.size()) + 5 : 35);
    box->setCurrentIndex(0);
}

// ---------------------------------------------------------------- handlers

void frmDatabase::cboCatSearch_Click(int side) {
    QComboBox* box = cboCatSearch.at(side);
    if (!box || !CategoryFilterReady) return;
    const std::vector<int32_t>& ids = CategoryIdByItem[std::size_t(side)];
    const int item = box->currentIndex();
    // An empty box reports index -1, which must not be used to look up an id.
    if (item < 0 || std::size_t(item) >= ids.size()) return;
    // A category pick keeps the typed name as a second condition.
    FillPersonList(side, false, ids[std::size_t(item)], txtPersonSearch[std::size_t(side)]->text());
}

void frmDatabase::txtPersonSearch_Change(int side) {
    QLineEdit* box = txtPersonSearch.at(side);
    // Searches while typing, from the second character on. Category 0 makes the search run over
    // all categories, whatever the category box shows.
    if (box && box->text().size() >= 2) FillPersonList(side, false, 0, box->text());
}

// Enter accepts a single character, which the search while typing leaves out; blank text does
// nothing.
void frmDatabase::txtPersonSearch_Enter(int side) {
    QLineEdit* box = txtPersonSearch.at(side);
    if (box && !box->text().trimmed().isEmpty()) FillPersonList(side, false, 0, box->text());
}

void frmDatabase::txtPersonSearch_DblClick(int side) {
    QLineEdit* box = txtPersonSearch.at(side);
    if (!box) return;
    {
        const QSignalBlocker block(box);
        box->clear();
    }
    FillPersonList(side, true);
}

bool frmDatabase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int side = 0; side < 2; ++side)
            if (watched == txtPersonSearch[std::size_t(side)]) {
                txtPersonSearch_DblClick(side);
                // The event ends here, so the line edit does not select a word on the double
                // click.
                return true;
            }
    return ToolWindow::eventFilter(watched, event);
}

// Makes the row the side's chosen person: the id and name kept here are what CopyOnePerson works
// from. Reached by a click on the row and by a changed check mark alike.
void frmDatabase::lvwPerson_ItemClick(int side, QTreeWidgetItem* item) {
    if (!item || side < 0 || side > 1) return;
    const QString id = item->text(1);
    txtPersonID[std::size_t(side)]->setText(id);
    lblName[std::size_t(side)]->setText(item->text(2));
    // An id of 0 stands for no person, so no events are looked up for it.
    if (id != QLatin1String("0")) ListPersonJorn(side, id.toInt());
}

void frmDatabase::lvwPerson_ColumnClick(int side, int column) {
    QTreeWidget* list = lvwPerson.at(side);
    if (!list) return;
    Sort& s = sort_[std::size_t(side)];
    // Any header click turns the direction round; only the name and date columns change the key as
    // well. After an ascending sort by name, a click on the date header sorts descending by column
    // 9.
    s.ascending = !s.ascending;
    if (column == 2) s.key = 2;        // the name
    else if (column == 3) s.key = 9;   // the date and time, by its key
    list->sortItems(s.key, s.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmDatabase::CheckAll_Click(int side) {
    QTreeWidget* list = lvwPerson.at(side);
    if (!list) return;
    const Qt::CheckState state = CheckAll[std::size_t(side)]->isChecked() ? Qt::Checked : Qt::Unchecked;
    // Otherwise each changed mark would run lvwPerson_ItemClick and read that person's events from
    // the database, once per row.
    const QSignalBlocker block(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setCheckState(0, state);
}

void frmDatabase::cmdSortName_Click(int index) {
    if (index < 0 || index > 3) return;
    // Buttons 0 and 2 belong to side 0, buttons 1 and 3 to side 1.
    const int side = index % 2;
    if (index < 2) {
        Sort& s = sort_[std::size_t(side)];
        s.ascending = !s.ascending;
        // Column 10 is the hidden PID, the last of the person columns.
        s.key = 10;
        lvwPerson[std::size_t(side)]->sortItems(s.key, s.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        lvwPerson[std::size_t(side)]->setFocus();
        return;
    }
    // The event list grows over the lower part of the person list, or shrinks back.
    QPushButton* button = cmdSortName[std::size_t(index)];
    // The caption is the state: "^" means the event list is small and can grow, "v" that it is
    // enlarged.
    const bool grow = button->text() == QLatin1String("^");
    button->setText(grow ? QStringLiteral("v") : QStringLiteral("^"));
    QTreeWidget* persons = lvwPerson[std::size_t(side)];
    QTreeWidget* events = lvwPersonJorn[std::size_t(side)];
    const int left = persons->x(), width = persons->width();
    // Both layouts end at nearly the same foot: 6510 + 1575 = 8085 twips when small and 4450 +
    // 3630 = 8080 when enlarged, within the window's height of 8160.
    persons->resize(width, TwipsToPixels(grow ? 3600 : 5655));
    events->setGeometry(left, TwipsToPixels(grow ? 4450 : 6510), width, TwipsToPixels(grow ? 3630 : 1575));
    button->move(button->x(), TwipsToPixels(grow ? 4465 : 6525));
}

void frmDatabase::Toolbar9_ButtonClick(int button) {
    switch (button) {
    case 1:
        Toolbar9Buttons[8]->setEnabled(true);
        Toolbar9Buttons[12]->setEnabled(true);
        SecondFileKind = 1;
        ChooseTransferFile();
        break;
    case 3: CreateEmptyDataFile(); break;
    case 4: SaveDataFileCopy(); break;
    case 8: case 12: {
        // The side here is the source: 8 exports from the user database, 12 imports from the
        // second file.
        const int side = button == 8 ? 0 : 1;
        CopyCheckedPersons(side);
        // Just the target is read again, as a copy adds nothing to the source list. With no person
        // checked there is nothing to refresh.
        if (AnyPersonChecked) FillPersonList(1 - side, true);
        break;
    }
    case 9: case 11: {
        const int side = button == 9 ? 0 : 1;
        bool number = false;
        const int id = txtPersonID[std::size_t(side)]->text().toInt(&number);
        // Nobody is chosen on this side, so there is nothing to copy.
        if (!number || id == 0) return;
        CopyOnePerson(side);
        FillPersonList(1 - side, true);
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- files

void frmDatabase::ChooseTransferFile() {
    const QString path = fileName(false, QString::fromLatin1(store::kUserDbFile));
    if (path.isEmpty()) return;
    OpenSecondFile(path);
}

void frmDatabase::OpenSecondFile(const QString& path) {
    if (store::IsUserDbFile(path)) {
        // The open user database is side 0 already; as the second file every copy
        // would read and write the same rows.
        VelmarMessage(this, QMessageBox::Information, QString::fromUtf8(store::kSecondFileIsUserDb));
        return;
    }
    lblDataFile->setText(QDir::toNativeSeparators(path));
    // Off until both the list and the category box of side 1 have been filled from the new file.
    CategoryFilterReady = false;
    QString error;
    if (!store::OpenTransferFile(path, &error))
        VelmarMessage(this, QMessageBox::NoIcon, store::TransferOpenFailureMessage(path, error));
    // The chosen person and the events belong to the file shown before, and an id from it could
    // mean someone else in this one. The reset also runs when opening failed.
    txtPersonID[1]->setText(QStringLiteral("0"));
    lblName[1]->clear();
    lvwPersonJorn[1]->clear();
    FillPersonList(1, true);
    FillCategoryFilter(1);
    CategoryFilterReady = true;
}

// True means the path cannot be used and the user has already been told why, so callers simply
// return.
bool frmDatabase::refused(const QString& path) {
    const QString refusal = store::DataFileRefusal(path);
    if (refusal.isEmpty()) return false;
    VelmarMessage(this, QMessageBox::Critical,
                  QStringLiteral("Error! ") + platform::ReasonText(refusal) + kCrLf + platform::FileLine(path));
    return true;
}

// A cancelled dialog, a refused path or a No to replacing ends this before the label changes or
// anything is written. After a successful save the copy becomes the second file.
void frmDatabase::SaveDataFileCopy() {
    // Offered under a free name: the database's own name would only be refused.
    const QString path = fileName(true, store::FreeDataFileName(QFileInfo(store::UserDbPath()).absolutePath()));
    // Refused before the replace question: a Yes must never end in nothing.
    if (path.isEmpty() || refused(path) || !mayReplace(path)) return;
    lblDataFile->setText(QDir::toNativeSeparators(path));
    const store::FileResult r = store::SaveUserDbCopy(path, true);
    if (!r.ok) {
        VelmarMessage(this, QMessageBox::Critical, store::FileCopyFailureMessage(path, r.error));
        return;
    }
    VelmarMessage(this, QMessageBox::Information,
                  QString::fromUtf8(store::kFileCopiedMessage) + kCrLf + QDir::toNativeSeparators(path));
    // The copy's side shows what the copy holds, as if chosen with button 1.
    OpenSecondFile(path);
}

void frmDatabase::CreateEmptyDataFile() {
    const QString path = fileName(true, lastNewFileName_);
    if (path.isEmpty()) return;
    // Remembered before the checks, so the next dialog proposes this name again even if the path
    // is refused now.
    lastNewFileName_ = QFileInfo(path).fileName();
    if (refused(path) || !mayReplace(path)) return;
    lblDataFile->setText(QDir::toNativeSeparators(path));
    const store::FileResult r = store::CreateEmptyDataFile(path, true);
    if (r.ok)
        VelmarMessage(this, QMessageBox::Information,
                      QString::fromUtf8(store::kNewFileMessage) + kCrLf + QDir::toNativeSeparators(path));
    else
        VelmarMessage(this, QMessageBox::Critical, store::NewFileFailureMessage(path, r.error));
    // The new file is opened with toolbar button 1 before anything is copied into it.
    store::CloseTransferFile();
}

// ---------------------------------------------------------------- copies

void frmDatabase::CopyCheckedPersons(int side) {
    QTreeWidget* list = lvwPerson.at(side);
    AnyPersonChecked = false;
    if (!list) return;
    // Bottom to top, as the rows stand.
    QList<int32_t> ids;
    // Kept in step with ids: rows[i] is the list row of ids[i], which lets the marks be removed by
    // position after the copy.
    QList<QTreeWidgetItem*> rows;
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        ids << item->text(1).toInt();
        rows << item;
    }
    // Toolbar9_ButtonClick reads this afterwards to decide on the refill. It is set before the
    // connections are tested, so it tells whether marks were found, not whether anything was
    // copied.
    AnyPersonChecked = !ids.isEmpty();
    if (!AnyPersonChecked) return;
    const QSqlDatabase source = SideDb(side), target = SideDb(1 - side);
    if (!source.isOpen() || !target.isOpen()) return;
    store::CopyResult r;
    {
        // The block ends before the messages below, so they appear with the normal pointer and
        // without the progress bar.
        BusyPointer busy;
        ProgressBar1->show();
        ProgressBar1->setValue(100);
        r = store::CopyPersons(source, target, ids);
        const QSignalBlocker block(list);
        // The marks come off from the front for as many persons as were handled. If 3 of 5 were,
        // the last two rows in ids stay checked and can be copied again.
        for (qsizetype i = 0; i < r.handled.size() && i < rows.size(); ++i) rows[i]->setCheckState(0, Qt::Unchecked);
        ProgressBar1->setValue(0);
        ProgressBar1->hide();
    }
    // The count is told in any case; a failure adds a second message with the person's name and
    // the target file.
    VelmarMessage(this, QMessageBox::NoIcon, store::CopyCountMessage(r.copied));
    if (!r.ok)
        VelmarMessage(this, QMessageBox::Warning, store::CopyFailedMessage(r.failedName, r.error, SidePath(1 - side)));
}

// Works from the id and name stored by lvwPerson_ItemClick, not from the list's current row, and
// returns silently unless both databases are open.
void frmDatabase::CopyOnePerson(int side) {
    if (side < 0 || side > 1) return;
    const QSqlDatabase source = SideDb(side), target = SideDb(1 - side);
    if (!source.isOpen() || !target.isOpen()) return;
    const int32_t personId = txtPersonID[std::size_t(side)]->text().toInt();
    const QString name = lblName[std::size_t(side)]->text();
    QList<int32_t> events;
    QTreeWidget* list = lvwPersonJorn[std::size_t(side)];
    for (int i = 0; i < list->topLevelItemCount(); ++i) events << list->topLevelItem(i)->text(1).toInt();
    // The match in the target is made by name, since an id from one file says nothing about the
    // other.
    const bool exists = store::FindPersonByName(target, name.trimmed()) != 0;
    if (exists && VelmarMessage(this, QMessageBox::Warning, store::OverwritePersonQuestion(name),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Past the question above, exists can be true only if the user agreed to overwrite.
    const store::SingleCopyResult r = store::CopyOnePerson(source, target, personId, name, events, exists);
    // A declined copy is not an error and passes without a message.
    if (!r.ok && !r.declined)
        VelmarMessage(this, QMessageBox::Warning, store::CopyFailedMessage(name, r.error, SidePath(1 - side)));
}

// Hands the registry a function that makes the window; no window is built at registration.
void RegisterDatabaseToolWindows(ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmDatabase, 1, OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmDatabase(context); }});
}

}  // namespace shellui
