#include "shell/ui/personpanel.h"
#include "shell/ui/controlarray.h"

#include "platform/datafolder.h"
#include "shell/chartdate.h"
#include "shell/chartheadings.h"
#include "shell/chartswap.h"
#include "shell/menutable.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/statusline.h"
#include "shell/ui/windowhelpers.h"
#include "store/recent.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace shellui {

namespace {
constexpr int kPersonColumns = 11;   // the item text and sub-items 1..10
constexpr int kEventColumns = 10;    // the item text and sub-items 1..9
constexpr int kRecentColumns = 12;   // as the person list, then the ordinal
constexpr int kNameLimit = 50;
const QString kTransitTitle = QStringLiteral("ดวงจร");


// A list in report view with the store's columns; columns of no width stay hidden.
QTreeWidget* MakeList(QWidget* parent, const char* name, const QList<store::ListColumn>& columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    FitUniformRowsToThai(list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const store::ListColumn& c : columns) headers << c.header;
    list->setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        list->setColumnHidden(i, columns[i].width == 0);
        if (columns[i].width > 0) list->setColumnWidth(i, TwipsToPixels(columns[i].width));
        if (columns[i].align == store::ColumnAlign::Right)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    // Room for a few rows under the header; the panel scrolls when the column is low.
    list->setMinimumSize(0, 110);
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int index, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(Indexed(name, index));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(caption) + 24);
    return b;
}

// A toolbar button named name(index); its caption says what it does (a bare number
// on a button tells the user nothing).
QAction* MakeTool(QToolBar* bar, const char* name, int index, const QString& caption, const QString& tip) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(Indexed(name, index));
    a->setToolTip(tip);
    return a;
}

// A row of the panel's column.
QHBoxLayout* AddRow(QVBoxLayout* column) {
    auto* h = new QHBoxLayout;
    h->setSpacing(3);
    column->addLayout(h);
    return h;
}
}  // namespace

PersonPanel::PersonPanel(divAdudozu& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("panelPerson"));
    build();
}

// ---------------------------------------------------------------- layout

void PersonPanel::build() {
    // The panel scrolls inside the left column rather than lengthening it: the
    // window's least size stays that of the data-entry panel and the picture.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumSize(0, 60);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    buildPersonList(body, v);
    buildEventRows(body, v);
    buildNotesPage();
    connectLists();
}

// The recent list, the search rows, the person list and its sort buttons.
void PersonPanel::buildPersonList(QWidget* body, QVBoxLayout* v) {
    // The recent list drops down from the name box over whatever the window shows:
    // it belongs to the window, not to this panel, which lies folded away or
    // scrolled off on most tabs.
    ListViewWorking = MakeList(&main_, "ListViewWorking", store::RecentListColumns());
    ListViewWorking->setHeaderHidden(true);
    ListViewWorking->setMinimumSize(0, 0);
    // As wide as its shown columns whenever the window allows; the hidden header's
    // length counts hidden columns too and would ask for a scroll bar.
    ListViewWorking->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListViewWorking->hide();
    ListViewWorking->installEventFilter(this);
    ListViewWorking->viewport()->installEventFilter(this);

    auto* r1 = AddRow(v);
    txtNameData = new QLineEdit(body);
    txtNameData->setObjectName(QStringLiteral("txtNameData"));
    txtNameData->setReadOnly(true);
    lblCountRecord = new QLabel(body);
    lblCountRecord->setObjectName(QStringLiteral("lblCountRecord"));
    r1->addWidget(txtNameData, 1);
    r1->addWidget(lblCountRecord);

    auto* r2 = AddRow(v);
    cboCatSearch = new QComboBox(body);
    cboCatSearch->setObjectName(QStringLiteral("cboCatSearch"));
    cboCatSearch->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    txtPersonSearch = new QLineEdit(body);
    txtPersonSearch->setObjectName(QStringLiteral("txtPersonSearch"));
    txtPersonSearch->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    txtPersonSearch->installEventFilter(this);
    ToolbarPerson = new QToolBar(body);
    ToolbarPerson->setObjectName(QStringLiteral("ToolbarPerson"));
    ToolbarPersonButtons[1] = MakeTool(ToolbarPerson, "ToolbarPerson", 1, QStringLiteral("ค้นหา"), QStringLiteral("ค้นหา"));
    ToolbarPersonButtons[2] = MakeTool(ToolbarPerson, "ToolbarPerson", 2, QStringLiteral("ลบ"), QStringLiteral("ลบข้อมูล"));
    r2->addWidget(cboCatSearch, 2);
    r2->addWidget(txtPersonSearch, 3);
    r2->addWidget(ToolbarPerson);

    auto* r3 = AddRow(v);
    CheckYearSearch[0] = new QCheckBox(QStringLiteral("ค้นจากปี พ.ศ.->"), body);
    CheckYearSearch[1] = new QCheckBox(QStringLiteral("จากเดือน"), body);
    for (int i = 0; i < 2; ++i) {
        CheckYearSearch[size_t(i)]->setObjectName(Indexed("CheckYearSearch", i));
        CheckYearSearch[size_t(i)]->installEventFilter(this);
        r3->addWidget(CheckYearSearch[size_t(i)]);
    }
    r3->addStretch(1);
    cmdSortName[0] = MakeButton(body, "cmdSortName", 0, QStringLiteral("New"));
    cmdSortName[1] = MakeButton(body, "cmdSortName", 1, QStringLiteral("#"));
    cmdSortName[2] = MakeButton(body, "cmdSortName", 2, QStringLiteral("^"));

    lvwPerson = MakeList(body, "lvwPerson", store::PersonListColumns());
    lvwPerson->viewport()->installEventFilter(this);
    v->addWidget(lvwPerson, 3);
    auto* r4 = AddRow(v);
    r4->addWidget(cmdSortName[0]);
    r4->addWidget(cmdSortName[1]);
    r4->addStretch(1);
    r4->addWidget(cmdSortName[2]);
}

// The event list, the event name box with its buttons, and the event frame.
void PersonPanel::buildEventRows(QWidget* body, QVBoxLayout* v) {
    lvwPersonJorn = MakeList(body, "lvwPersonJorn", store::EventListColumns());
    v->addWidget(lvwPersonJorn, 2);

    // The event name box belongs to this panel's event row; the data-entry panel
    // keeps reading it.
    auto* r5 = AddRow(v);
    if (QLineEdit* note = main_.panel().txtNoteView) {
        note->setParent(body);
        r5->addWidget(note, 1);
        note->show();
        note->installEventFilter(this);
        connect(note, &QLineEdit::textChanged, this, &PersonPanel::txtNoteView_Change);
    }
    const char16_t* const editCaptions[3] = {u"แก้", u"ลบ", u">"};
    for (int i = 0; i < 3; ++i) {
        cmdEditJorn[size_t(i)] = MakeButton(body, "cmdEditJorn", i, QString::fromUtf16(editCaptions[i]));
        r5->addWidget(cmdEditJorn[size_t(i)]);
    }
    cmdEditJorn[0]->setEnabled(false);
    cmdEditJorn[1]->setEnabled(false);

    Toolbar3 = new QToolBar(body);
    Toolbar3->setObjectName(QStringLiteral("Toolbar3"));
    Toolbar3Button = MakeTool(Toolbar3, "Toolbar3", 1, QStringLiteral("บันทึกจร"), QStringLiteral("บันทึกดวงจร"));
    r5->addWidget(Toolbar3);
    connect(Toolbar3Button, &QAction::triggered, this, &PersonPanel::SaveDataJorn);

    // The event frame: the name under which the transit chart is saved as an event
    // (opened by ToolbarNow(2), saved by Enter or Toolbar3(1)). It stands under the
    // panel's scrolling part, always in sight: opened, it takes its height from that
    // part and scrolls nothing (scrolled to it, the part stopped inside a row, the
    // person list's header cut at its top).
    FrameJorn = new QFrame(this);
    FrameJorn->setObjectName(QStringLiteral("FrameJorn"));
    auto* fj = new QHBoxLayout(FrameJorn);
    fj->setContentsMargins(0, 0, 0, 0);
    fj->setSpacing(3);
    fj->addWidget(new QLabel(QStringLiteral("ชื่อดวงจร"), FrameJorn));
    txtNoteJorn = new QLineEdit(FrameJorn);
    txtNoteJorn->setObjectName(QStringLiteral("txtNoteJorn"));
    txtNoteJorn->setMaxLength(kNameLimit);
    txtNoteJorn->installEventFilter(this);
    fj->addWidget(txtNoteJorn, 1);
    FrameJorn->hide();
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->addWidget(FrameJorn);
    connect(txtNoteJorn, &QLineEdit::textChanged, this, &PersonPanel::txtNoteJorn_Change);
}

void PersonPanel::buildNotesPage() {
    // The person's note and the selected event's detail stand on a page of the
    // report pane's sub-tabs (SSTab3 tab 1, the ">" button's page), not on the data
    // tab: the note with its formatting toolbars above, the detail under it, the two
    // sharing the page's height as Toolbar11(2) says.
    pageNotes = new QWidget(this);
    pageNotes->setObjectName(QStringLiteral("pageNotes"));
    pageNotes->hide();
    auto* notesColumn = new QVBoxLayout(pageNotes);
    notesColumn->setContentsMargins(2, 2, 2, 2);
    splitNotes = new QSplitter(Qt::Vertical, pageNotes);
    splitNotes->setObjectName(QStringLiteral("splitNotes"));
    splitNotes->setChildrenCollapsible(false);
    notesColumn->addWidget(splitNotes);
    auto* noteBox = new QWidget(splitNotes);
    auto* noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setSpacing(2);
    rtfTextSave = new QTextEdit(noteBox);
    rtfTextSave->setObjectName(QStringLiteral("rtfTextSave"));
    noteColumn->addWidget(rtfTextSave, 1);
    auto* detailBox = new QWidget(splitNotes);
    auto* detailColumn = new QVBoxLayout(detailBox);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(2);
    Toolbar11 = new QToolBar(detailBox);
    Toolbar11->setObjectName(QStringLiteral("Toolbar11"));
    Toolbar11Buttons[1] =
        MakeTool(Toolbar11, "Toolbar11", 1, QStringLiteral("บันทึก"), QStringLiteral("Save ข้อมูลรายละเอียดดวงจร"));
    Toolbar11Buttons[2] = MakeTool(Toolbar11, "Toolbar11", 2, QStringLiteral("↕"), QStringLiteral("ขยาย/ย่อช่องบันทึก"));
    Toolbar11Buttons[1]->setEnabled(false);
    // Pressed while the note has the larger share.
    Toolbar11Buttons[2]->setCheckable(true);
    auto* detailHead = new QHBoxLayout;
    detailHead->setSpacing(3);
    detailHead->addWidget(Toolbar11);
    detailHead->addWidget(new QLabel(QStringLiteral("รายละเอียดดวงจร"), detailBox), 1);
    detailColumn->addLayout(detailHead);
    txtDetailJorn = new QPlainTextEdit(detailBox);
    txtDetailJorn->setObjectName(QStringLiteral("txtDetailJorn"));
    detailColumn->addWidget(txtDetailJorn, 1);
    for (QWidget* pane : {static_cast<QWidget*>(txtDetailJorn), static_cast<QWidget*>(rtfTextSave)}) {
        pane->setMinimumSize(0, 40);
        pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }
    splitNotes->addWidget(noteBox);
    splitNotes->addWidget(detailBox);
    // At first the note is the smaller of the two: shared out once the page has its
    // height.
    splitNotes->installEventFilter(this);
    connect(splitNotes, &QSplitter::splitterMoved, this, [this] { notesDragged_ = true; });
}

void PersonPanel::connectLists() {
    connect(lvwPerson, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvwPerson_ItemClick(item); });
    connect(lvwPerson, &QTreeWidget::itemDoubleClicked, this, [this] { lvwPerson_DblClick(); });
    connect(lvwPerson->header(), &QHeaderView::sectionClicked, this, &PersonPanel::lvwPerson_ColumnClick);
    connect(lvwPersonJorn, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwPersonJorn_ItemClick(item); });
    connect(lvwPersonJorn->header(), &QHeaderView::sectionClicked, this, &PersonPanel::lvwPersonJorn_ColumnClick);
    connect(ListViewWorking, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ListViewWorking_ItemClick(item); });
    for (int i = 1; i <= 2; ++i) {
        connect(ToolbarPersonButtons[size_t(i)], &QAction::triggered, this, [this, i] { ToolbarPerson_ButtonClick(i); });
        connect(Toolbar11Buttons[size_t(i)], &QAction::triggered, this, [this, i] { Toolbar11_ButtonClick(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(cmdSortName[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSortName_Click(i); });
        connect(cmdEditJorn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdEditJorn_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(CheckYearSearch[size_t(i)], &QCheckBox::clicked, this, [this, i] { CheckYearSearch_Click(i); });
    connect(cboCatSearch, &QComboBox::activated, this, [this] { cboCatSearch_Click(); });
    connect(txtDetailJorn, &QPlainTextEdit::textChanged, this, [this] { Toolbar11Buttons[1]->setEnabled(true); });
}

void PersonPanel::BindWindow() {
    static const char16_t* const tips[7] = {nullptr,
                                            u"New Data",
                                            u"แก้ไขชื่อ",
                                            u"Save BirthData",
                                            u"ข้อมูลจากฐานข้อมูลก่อนหน้านี้",
                                            u"ก๊อปปี้สถานที่เกิดไปยังดวงจร",
                                            u"เปิดแฟ้มข้อมูล"};
    // The toolbar shows the program's own pointer over its buttons.
    if (main_.Toolbar1) main_.Toolbar1->setCursor(Qt::PointingHandCursor);
    for (int b = 1; b <= 6; ++b)
        if (QAction* a = toolbar1(b)) {
            a->setToolTip(QString::fromUtf16(tips[b]));
            connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        }
    if (QLineEdit* id = main_.panel().txtPersonID) {
        // Deleting needs a stored person: the button is greyed while none is loaded.
        const auto follow = [this, id] { ToolbarPersonButtons[2]->setEnabled(id->text().trimmed().toInt() > 0); };
        connect(id, &QLineEdit::textChanged, this, follow);
        follow();
    }
    if (QLineEdit* name = main_.panel().txtName) {
        // The box holds 50 characters, typed or set from code.
        name->setMaxLength(kNameLimit);
        name->installEventFilter(this);
        // Typing runs the change handling; the loads below run it themselves. The
        // title follows the box whatever changed it (a new chart, a session, a swap).
        connect(name, &QLineEdit::textEdited, this, &PersonPanel::txtName_Change);
        connect(name, &QLineEdit::textChanged, this,
                [this, name] { main_.setWindowTitle(shell::MainWindowTitle(App().Version.ProgramTitle, name->text())); });
    }
    FillCategorySearch();
    // Button 2 of the "now" toolbar opens and closes this panel's event frame.
    if (QAction* note = main_.findChild<QAction*>(QStringLiteral("ToolbarNow(2)")))
        connect(note, &QAction::triggered, this, &PersonPanel::ToolbarNow2_Click);
}

QAction* PersonPanel::toolbar1(int button) const {
    return button >= 1 && button < int(main_.Toolbar1Buttons.size()) ? main_.Toolbar1Buttons[size_t(button)] : nullptr;
}

void PersonPanel::enableToolbar1(int button, bool on) {
    if (QAction* a = toolbar1(button)) a->setEnabled(on);
}

// ---------------------------------------------------------------- lists

void PersonPanel::fillRows(QTreeWidget* list, const QList<store::ListRow>& rows, int columns) {
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const store::ListRow& r : rows) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < columns; ++c) item->setText(c, r.value(c));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list->addTopLevelItems(items);
    FitColumnsToText(list);
}

store::ListRow PersonPanel::rowOf(const QTreeWidgetItem* item, int columns) const {
    store::ListRow row(columns);
    if (item)
        for (int c = 0; c < columns; ++c) row[c] = item->text(c);
    return row;
}

void PersonPanel::applyPersonSort() {
    lvwPerson->sortItems(PersonSort.key, PersonSort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void PersonPanel::ListPerson(int chkAll, int sType, const QString& text) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const store::PersonListing listing = store::ListPerson(chkAll, sType, text, main_.entry().RingDate(0));
    EventSearchMode = listing.eventSearchMode;
    fillRows(lvwPerson, listing.rows, kPersonColumns);
    lblCountRecord->setText(listing.countLabel);
    if (listing.sortByDateKeyAscending) PersonSort = {9, true};
    applyPersonSort();
    cmdSortName[1]->hide();
    QApplication::restoreOverrideCursor();
}

void PersonPanel::ListPersonJorn(int32_t personId) {
    lvwPersonJorn->clear();
    if (personId <= 0) return;
    const store::EventListing events = store::ListPersonJorn(personId);
    fillRows(lvwPersonJorn, events.rows, kEventColumns);
}

void PersonPanel::LoadPersonNote(int32_t personId) {
    rtfTextSave->clear();
    if (personId > 0) rtfTextSave->setHtml(store::LoadPersonNote(personId));
}

void PersonPanel::ClearPersonData() {
    lvwPersonJorn->clear();
    rtfTextSave->clear();
    txtDetailJorn->clear();
    Toolbar11Buttons[1]->setEnabled(false);
}

void PersonPanel::SortPersonList() {
    ListPerson(-1, 50, QString());
    PersonSort = shell::PersonListOrder(PersonListSortKey);
    applyPersonSort();
    cmdSortName[1]->show();
    if (MainMenus* menus = main_.part<shellui::MainMenus>()) menus->PersonListFilled = true;
}

void PersonPanel::FillCategorySearch() {
    const store::CategoryLists lists = store::FillCategoryCombos();
    const int keep = cboCatSearch->currentIndex();
    QSignalBlocker block(cboCatSearch);
    cboCatSearch->clear();
    for (int i = 0; i < lists.searchItems.size(); ++i) cboCatSearch->addItem(lists.searchItems[i], lists.filterIds.value(i));
    cboCatSearch->setCurrentIndex(keep >= 0 && keep < cboCatSearch->count() ? keep : 0);
}

int PersonPanel::categoryFilter() const {
    const int i = cboCatSearch->currentIndex();
    return i >= 0 ? cboCatSearch->itemData(i).toInt() : 0;
}

void PersonPanel::setDataTab() {
    if (MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab2) menus->SSTab2->setCurrentIndex(shell::kDataTab);
}

// ---------------------------------------------------------------- loading a person

void PersonPanel::lvwPerson_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    LoadPerson(rowOf(item, kPersonColumns), false);
}

void PersonPanel::ListViewWorking_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    const int index = ListViewWorking->indexOfTopLevelItem(item);
    if (RecentDeleteArmed) {
        main_.RecentData.RemoveRow(index);
        RecentDeleteArmed = false;
        ShowRecentRows();
        return;
    }
    LoadPerson(rowOf(item, kRecentColumns), true);
}

void PersonPanel::takePreviousChart() {
    ChartEntryPanel& entry = main_.panel();
    previous_.name = entry.txtName->text();
    previous_.natalDate = main_.entry().RingDate(0);
    previous_.transitDate = main_.entry().RingDate(1);
    previous_.natalTime = main_.entry().RingTime(0);
    previous_.transitTime = main_.entry().RingTime(1);
    previous_.taken = true;
    entry.PreviousChart.Gender = entry.CurrentGender;
    entry.PreviousChart.Category = entry.cboCategory->currentIndex();
    for (int r = 0; r < 2; ++r) entry.PreviousChart.Place[size_t(r)] = main_.cboPlace[size_t(r)]->currentIndex() + 1;
}

void PersonPanel::LoadPerson(const store::ListRow& row, bool fromRecent) {
    if (!fromRecent) ListViewWorking->hide();
    main_.panel().txtPersonID->setText(row.value(1));
    if (row.value(1).trimmed() == QLatin1String("0")) return;   // the continuation row
    if (!fromRecent) {
        EventSearchMode = 0;
        main_.RecentData.UpdateWorkingListRow(row);
        ShowRecentRows();
    }
    loading_ = true;
    if (shell::IsTypedDateRow(row, !fromRecent))
        loadTypedPerson(row);
    else
        loadPickerPerson(row, fromRecent);
    loading_ = false;
    main_.session().notePersonLoaded(row.value(1).toInt());
}

// The place of a loaded row: a built-in place by its list position, the hand-typed
// place with the record's own fields. Recomputes nothing.
void PersonPanel::setRingPlaceOfRow(int ring, const store::ListRow& row, int32_t recordId) {
    const int position = shell::RowPlacePosition(row);
    if (position == shell::kOtherPlacePosition) {
        if (const std::optional<store::PlaceColumns> fields = store::LoadRecordPlace(recordId, ring)) {
            std::array<QString, engine::kPlaceFieldCount> f{};
            for (size_t i = 0; i < f.size() && i < fields->size(); ++i) f[i] = (*fields)[i];
            main_.entry().SetRingPlace(ring, position, f);
        } else {
            main_.entry().SetRingPlace(ring, position, main_.state().ChartPlaceFields[size_t(ring)]);
        }
        main_.view().PlaceTargetRing = ring;
        return;
    }
    main_.entry().SetRingPlace(ring, position, {});
}

void PersonPanel::loadTypedPerson(const store::ListRow& row) {
    ChartEntryPanel& entry = main_.panel();
    const int32_t id = row.value(1).toInt();
    txtNameData->setText(row.value(2));
    entry.txtName->setText(row.value(2));
    txtName_Change();
    entry.SetGender(row.value(6).toInt());
    LoadPersonNote(id);
    enableToolbar1(4);
    enableToolbar1(2);
    entry.cboCategory->setCurrentIndex(shell::CategoryPosition(entry.CategoryIds, row.value(7)));
    setRingPlaceOfRow(0, row, id);
    // The typed rows open on the charts shown; the person's own moment goes into its
    // row after that, and its OK computes it.
    main_.entry().SetTypedRingMoment(0, row.value(4), row.value(5), true);
    ListPersonJorn(id);
}

void PersonPanel::loadPickerPerson(const store::ListRow& row, bool fromRecent) {
    ChartEntryPanel& entry = main_.panel();
    ChartEntry& chart = main_.entry();
    engine::ChartView& view = main_.view();
    const int32_t id = row.value(1).toInt();
    // The typed rows close, each ring on the moment its row shows; a typed birth keeps
    // them open until the person's birth has taken its row (below).
    entry.CloseTypedRows();
    showEventFrame(false);
    if (MainMenus* menus = main_.part<shellui::MainMenus>()) menus->GlyphTabPending = false;
    takePreviousChart();

    entry.txtPersonID->setText(row.value(1));
    txtNameData->setText(row.value(2));
    entry.txtName->setText(row.value(2));
    txtName_Change();
    entry.SetGender(row.value(6).toInt());
    LoadPersonNote(id);

    // The stored date is already the calendar date (an old-calendar text comes back
    // decoded), so it goes into the picker as it is.
    entry.FullRedrawPending = false;
    view.RecomputeOnChange = false;
    chart.SetRingMoment(0, shell::RowStoredDate(row), row.value(5));
    entry.cboCategory->setCurrentIndex(shell::CategoryPosition(entry.CategoryIds, row.value(7)));
    setRingPlaceOfRow(0, row, id);
    view.RecomputeOnChange = true;
    // A birth its picker holds now: the rows close unless the transit stands on a day
    // no picker holds, where the person's birth stays in its typed row.
    entry.CloseTypedRows();
    chart.RingDateChanged(0);
    chart.RingDateChanged(1);

    ListPersonJorn(id);
    entry.txtNoteView->clear();
    entry.txtJornID->clear();
    txtDetailJorn->clear();
    enableToolbar1(4);
    enableToolbar1(2);
    chart.SetRingCaption(1, shell::TransitHeadingAfterLoad(chart.RingCaption(1)));
    if (!fromRecent) setDataTab();
    // The transit heading names an event of this person: that event is the selected one.
    if (const int32_t jorn = store::FindJornIdByNote(id, chart.RingCaption(1)); jorn > 0)
        entry.txtJornID->setText(QString::number(jorn));
    if (fromRecent) hideRecentList();
}

void PersonPanel::lvwPerson_DblClick() {
    if (MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab1) menus->SSTab1->setCurrentIndex(0);
    if (main_.panel().txtPersonID->text().trimmed() == QLatin1String("0")) cmdSortName_Click(1);
}

void PersonPanel::lvwPerson_ColumnClick(int column) {
    PersonSort = shell::ColumnClickSort(PersonSort, column);
    applyPersonSort();
}

void PersonPanel::lvwPersonJorn_ColumnClick(int column) {
    EventSort = shell::ColumnClickSort(EventSort, column);
    lvwPersonJorn->sortItems(EventSort.key, EventSort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---------------------------------------------------------------- loading an event

void PersonPanel::lvwPersonJorn_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    LoadJournalEvent(rowOf(item, kEventColumns));
}

void PersonPanel::LoadJournalEvent(const store::ListRow& row) {
    ChartEntryPanel& entry = main_.panel();
    ChartEntry& chart = main_.entry();
    engine::ChartView& view = main_.view();
    const int32_t jornId = row.value(1).toInt();
    entry.txtJornID->setText(row.value(1));
    entry.txtNoteView->setText(row.value(2));
    if (EventSearchMode == 1) {
        entry.txtPersonID->setText(row.value(6));
        ListPerson(0, -4, row.value(6));
    }
    loading_ = true;
    if (!shell::IsTypedDateRow(row, false)) {
        view.RecomputeOnChange = false;
        chart.SetRingMoment(1, shell::RowStoredDate(row), row.value(5));
        setRingPlaceOfRow(1, row, jornId);
        view.RecomputeOnChange = true;
        chart.RingDateChanged(1);
        cmdEditJorn[1]->setEnabled(true);
        if (MainMenus* menus = main_.part<shellui::MainMenus>()) menus->GlyphTabPending = false;
        {
            QSignalBlocker block(txtDetailJorn);
            txtDetailJorn->setPlainText(store::LookupJournalDetail(jornId));
        }
        setDataTab();
    } else {
        setRingPlaceOfRow(1, row, jornId);
        view.RecomputeOnChange = true;
        // As a typed person: the rows open on the charts shown, then the event's moment.
        chart.SetTypedRingMoment(1, row.value(4), row.value(5), true);
        cmdEditJorn[1]->setEnabled(true);
    }
    loading_ = false;
    main_.session().noteEventLoaded(jornId);
}

// ---------------------------------------------------------------- Toolbar1

void PersonPanel::Toolbar1_ButtonClick(int button) {
    MainMenus* menus = main_.part<shellui::MainMenus>();
    switch (button) {
    case 1:
        if (menus) menus->NewChart();
        break;
    case 2:
        UpdateData();
        break;
    case 3:
        SaveData();
        break;
    case 4:
        PreviousChartBack();
        break;
    case 5:
        CopyBirthPlace();
        break;
    case 6:
        if (menus) menus->OpenDataTab();
        break;
    default:
        break;
    }
}

namespace {
// A typed row whose day the pickers hold (a Gregorian day in their years, as when only
// the other ring was typed) is stored as the pickers store theirs: the date column and
// the time, without the typed pair. The lists then write it in the one form of every
// picker date, and it loads back through the picker rows.
bool PickerHoldsDay(const QDate& day) {
    return day.isValid() && day >= DTPicker::minimumDate() && day <= DTPicker::maximumDate();
}
}  // namespace

store::PersonRecord PersonPanel::panelRecord() const {
    ChartEntryPanel& entry = main_.panel();
    const engine::ChartView& view = main_.view();
    store::PersonRecord r;
    r.name = entry.txtName->text();
    r.birthDate = main_.entry().RingDate(0);
    r.gender = entry.CurrentGender;
    const int cat = entry.cboCategory->currentIndex();
    r.categoryId = cat >= 0 && size_t(cat) < entry.CategoryIds.size() ? entry.CategoryIds[size_t(cat)] : 1;
    r.placeId = entry.FindPlaceId(0);
    r.note = rtfTextSave->toHtml();
    r.notePlainText = rtfTextSave->toPlainText();
    for (size_t f = 0; f < r.place.size(); ++f) r.place[f] = main_.state().ChartPlaceFields[0][f];
    r.typedDate = view.TypedDateMode;
    r.birthTime = r.typedDate ? entry.txtTime[2]->text() : main_.entry().RingTime(0);
    r.textDate = entry.txtDate[2]->text();
    // The birth's own moment, as its typed row shows it: the chart's fields hold the
    // last one computed, which may be the transit's frame alone or none at all.
    if (r.typedDate) {
        const shell::TypedRowMoment birth = shell::TypedRowMomentOf(main_.state(), 0, r.textDate, r.birthTime);
        r.julianDate = birth.julianDay;
        r.birthDate = birth.date;
        r.typedDate = !PickerHoldsDay(birth.date);
    }
    return r;
}

void PersonPanel::SaveData() {
    ChartEntryPanel& entry = main_.panel();
    const store::PersonRecord record = panelRecord();
    const QString name = store::StoredName(record.name);
    if (name.isEmpty()) {
        VelmarMessage(&main_, QMessageBox::Critical, QString::fromUtf8(store::kNoNameMessage));
        return;
    }
    if (VelmarMessage(&main_, QMessageBox::Warning, store::SaveDataPrompt(name, store::PersonNameExists(record.name)),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
        ShowStatus(main_, shell::NotSavedText(name));
        return;
    }
    const store::WriteResult saved = store::SaveData(record);
    if (!saved.ok) {
        // The row is left as it was; the user hears why.
        if (!saved.error.isEmpty())
            VelmarMessage(&main_, QMessageBox::Critical, kSaveFailedText + QStringLiteral("\r\n") + saved.error);
        return;
    }
    entry.txtPersonID->setText(QString::number(saved.id));
    txtNameData->setText(name);
    ListPerson(0, categoryFilter(), QString());
}

void PersonPanel::SaveDataJorn() {
    ChartEntryPanel& entry = main_.panel();
    QLineEdit* noteBox = txtNoteJorn;
    const engine::ChartView& view = main_.view();
    store::EventRecord r;
    r.personId = entry.txtPersonID->text().trimmed().toInt();
    r.name = noteBox->text().trimmed();
    r.date = main_.entry().RingDate(1);
    r.typedDate = view.TypedDateMode;
    r.time = r.typedDate ? entry.txtTime[3]->text() : main_.entry().RingTime(1);
    r.textDate = entry.txtDate[3]->text();
    if (r.typedDate) {
        const shell::TypedRowMoment transit = shell::TypedRowMomentOf(main_.state(), 1, r.textDate, r.time);
        r.julianDate = transit.julianDay;
        r.date = transit.date;
        r.typedDate = !PickerHoldsDay(transit.date);
    }
    r.placeId = entry.FindPlaceId(1);
    for (size_t f = 0; f < r.place.size(); ++f) r.place[f] = main_.state().ChartPlaceFields[1][f];
    if (r.personId <= 0) {
        VelmarMessage(&main_, QMessageBox::Critical, QString::fromUtf8(store::kNoPersonForEventMessage));
        return;
    }
    if (r.name.isEmpty()) {
        VelmarMessage(&main_, QMessageBox::Critical, QString::fromUtf8(store::kNoEventNameMessage));
        // The box is typed into where the user can see it.
        showEventFrame(true);
        noteBox->setFocus();
        return;
    }
    {
        QSignalBlocker block(noteBox);   // the name as it is stored (’ for ')
        noteBox->setText(store::StoredName(noteBox->text()));
    }
    if (VelmarMessage(&main_, QMessageBox::Warning, store::SaveDataJornPrompt(store::EventNameExists(r.personId, r.name)),
                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    {
        QSignalBlocker block(txtDetailJorn);
        txtDetailJorn->setPlainText(store::CleanJournalDetail(txtDetailJorn->toPlainText()));
    }
    const store::WriteResult saved = store::SaveDataJorn(r);
    if (saved.ok && saved.id > 0) {
        entry.txtJornID->setText(QString::number(saved.id));
        main_.entry().SetRingCaption(1, noteBox->text().trimmed());
    } else {
        entry.txtJornID->clear();
        if (!saved.error.isEmpty()) VelmarMessage(&main_, QMessageBox::Critical, kSaveFailedText + QStringLiteral("\r\n") + saved.error);
    }
    showEventFrame(false);
    ListPersonJorn(r.personId);
}

// ---------------------------------------------------------------- the event frame

void PersonPanel::showEventFrame(bool on) {
    FrameJorn->setVisible(on);
    if (QAction* note = main_.findChild<QAction*>(QStringLiteral("ToolbarNow(2)"))) note->setChecked(on);
}

void PersonPanel::ToolbarNow2_Click(bool pressed) {
    if (!pressed) {
        showEventFrame(false);
        return;
    }
    showEventFrame(true);
    setDataTab();
    ChartEntryPanel& entry = main_.panel();
    const QDate transit = main_.entry().RingDate(1);
    {
        QSignalBlocker block(txtNoteJorn);
        txtNoteJorn->setText(shell::EventNoteFromTransit(entry.txtNoteView->text(), main_.entry().RingCaption(1),
                                                         main_.view().TypedDateMode, transit));
    }
    EventNameEditing = true;
    txtNoteJorn->setFocus();
    txtNoteJorn->selectAll();
}

void PersonPanel::txtNoteJorn_Change() {
    if (!EventNameEditing) return;
    main_.entry().SetRingCaption(1, txtNoteJorn->text());
}

void PersonPanel::txtNoteJorn_DblClick() {
    const QString note = main_.panel().txtNoteView->text();
    if (!note.isEmpty()) txtNoteJorn->setText(note);
}

void PersonPanel::UpdateDataDetail() {
    const QString idText = main_.panel().txtPersonID->text().trimmed();
    if (idText.isEmpty() || idText.toInt() <= 0) return;
    QAction* save = main_.findChild<QAction*>(QStringLiteral("tbToolBarSave(14)"));
    if (!store::UpdateDataDetail(idText.toInt(), rtfTextSave->toHtml(), rtfTextSave->toPlainText())) {
        // The note is not stored: the button stays for another try, and the user hears it.
        VelmarMessage(&main_, QMessageBox::Critical, QStringLiteral("บันทึกข้อมูลไม่สำเร็จ !"));
        return;
    }
    if (save) save->setEnabled(false);
}

void PersonPanel::UpdateData() {
    ChartEntryPanel& entry = main_.panel();
    const int32_t id = entry.txtPersonID->text().trimmed().toInt();
    if (id <= 0) return;
    const store::PersonRecord record = panelRecord();
    if (store::StoredName(record.name).isEmpty()) {
        VelmarMessage(&main_, QMessageBox::Critical, QString::fromUtf8(store::kNoNameMessage));
        entry.txtName->setFocus();
        return;
    }
    const std::optional<QString> stored = store::StoredPersonName(id);
    if (!stored) return;
    if (VelmarMessage(&main_, QMessageBox::Warning, store::UpdateDataPrompt(*stored, store::StoredName(record.name)),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    enableToolbar1(2, false);
    const store::WriteResult written = store::UpdateData(id, record);
    if (!written.ok && !written.error.isEmpty())
        VelmarMessage(&main_, QMessageBox::Critical, kSaveFailedText + QStringLiteral("\r\n") + written.error);
    ListPerson(0, categoryFilter(), QString());
}

void PersonPanel::PreviousChartBack() {
    if (!previous_.taken) return;
    ChartEntryPanel& entry = main_.panel();
    ChartEntry& chart = main_.entry();
    engine::ChartView& view = main_.view();
    view.RecomputeOnChange = false;
    entry.txtName->setText(previous_.name);
    txtName_Change();
    entry.SetGender(entry.PreviousChart.Gender);
    if (entry.PreviousChart.Category >= 0 && entry.PreviousChart.Category < entry.cboCategory->count())
        entry.cboCategory->setCurrentIndex(entry.PreviousChart.Category);
    chart.SetRingMoment(0, previous_.natalDate, previous_.natalTime);
    const int place = entry.PreviousChart.Place[0] - 1;
    chart.SetRingPlace(0, place, main_.state().ChartPlaceFields[0]);
    if (place <= shell::kOtherPlacePosition - 1) entry.FramePlace[0]->hide();
    view.RecomputeOnChange = true;
    chart.RingDateChanged(0);
    chart.RingDateChanged(1);
    const int32_t id = store::FindPersonIDByName(entry.txtName->text().trimmed());
    entry.txtPersonID->setText(QString::number(id));
    LoadPersonNote(id);
    ListPersonJorn(id);
    enableToolbar1(4, false);
}

void PersonPanel::CopyBirthPlace() {
    ChartEntryPanel& entry = main_.panel();
    engine::ChartState& state = main_.state();
    const int natal = main_.cboPlace[0]->currentIndex();
    state.ChartPlaceLatitude[1] = state.ChartPlaceLatitude[0];
    state.ChartPlaceLongitude[1] = state.ChartPlaceLongitude[0];
    state.ChartTimeZone[1] = state.ChartTimeZone[0];
    std::array<QString, engine::kPlaceFieldCount> fields = state.ChartPlaceFields[0];
    fields[engine::LocationName] = entry.lblPlace[0]->text();
    // The place first (with the natal fields for the hand-typed place), then its
    // selection, whose click recomputes the transit ring.
    main_.entry().SetRingPlace(1, natal, fields);
    main_.entry().SelectRingPlace(1, natal);
}

// ---------------------------------------------------------------- data-tab toolbars

void PersonPanel::ToolbarPerson_ButtonClick(int button) {
    if (button == 1) PersonSearch();
    else if (button == 2) DeletePerson();
}

void PersonPanel::PersonSearch() {
    const QString text = txtPersonSearch->text();
    if (CheckYearSearch[0]->isChecked() && !text.isEmpty()) ListPerson(0, -1, text);
    else if (CheckYearSearch[1]->isChecked() && !text.isEmpty()) ListPerson(0, -2, text);
    else ListPerson(0, categoryFilter(), text);
}

void PersonPanel::DeletePerson() {
    ChartEntryPanel& entry = main_.panel();
    const QString idText = entry.txtPersonID->text().trimmed();
    if (idText.isEmpty()) return;
    if (VelmarMessage(&main_, QMessageBox::Warning, shell::DeletePersonQuestion(txtNameData->text()),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // All or nothing: a delete that fails leaves the person, the events and the
    // formulas as they were, and the panel with them.
    if (!store::DeletePerson(idText.toInt())) {
        ReportWriteFailure(&main_, kDeleteFailedText);
        return;
    }
    VelmarMessage(&main_, QMessageBox::Information, shell::PersonDeletedReport(txtNameData->text()));
    entry.txtPersonID->clear();
    txtNameData->clear();
    rtfTextSave->clear();
    txtDetailJorn->clear();
    ListPerson(0, categoryFilter(), txtPersonSearch->text());
    lvwPersonJorn->clear();
}

void PersonPanel::shareNotes() {
    const shell::NoteShares shares = shell::NoteDetailShares(NoteLarge);
    const QList<int> sizes = splitNotes->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
    // A page not laid out yet is shared out as it first shows.
    if (total <= 0) return;
    const int note = total * shares.note / (shares.note + shares.detail);
    splitNotes->setSizes({note, total - note});
}

void PersonPanel::Toolbar11_ButtonClick(int button) {
    if (button == 2) {
        // The note and the detail trade their room on the page.
        NoteLarge = Toolbar11Buttons[2]->isChecked();
        notesDragged_ = false;
        shareNotes();
        return;
    }
    if (button != 1) return;
    const QString detail = shell::DetailForSave(txtDetailJorn->toPlainText());
    const QString jorn = main_.panel().txtJornID->text().trimmed();
    if (jorn.isEmpty()) {
        VelmarMessage(&main_, QMessageBox::Critical, QString::fromUtf8(shell::kEventNotStoredMessage));
        return;
    }
    if (store::SaveJournalDetail(jorn.toInt(), detail)) Toolbar11Buttons[1]->setEnabled(false);
    else ReportWriteFailure(&main_);
}

// ---------------------------------------------------------------- sort and event buttons

void PersonPanel::cmdSortName_Click(int index) {
    switch (index) {
    case 0:
        PersonSort = shell::NewestToggle(PersonSort);
        applyPersonSort();
        lvwPerson->setFocus();
        break;
    case 1:
        ListPerson(-1, 0, QString());
        PersonSort = shell::PersonListOrder(PersonListSortKey);
        applyPersonSort();
            if (MainMenus* menus = main_.part<shellui::MainMenus>()) menus->PersonListFilled = true;
        cmdSortName[1]->hide();
        lvwPerson->setFocus();
        break;
    case 2: {
        const shell::ListHeights h = shell::SwitchListHeights(cmdSortName[2]->text() == QLatin1String("^"), true);
        lvwPerson->setFixedHeight(TwipsToPixels(h.personHeight));
        lvwPersonJorn->setFixedHeight(TwipsToPixels(h.eventHeight));
        cmdSortName[2]->setText(h.caption);
        if (MainMenus* menus = main_.part<shellui::MainMenus>()) menus->LeftPanelEnlarged = true;
        break;
    }
    default:
        break;
    }
}

void PersonPanel::cmdEditJorn_Click(int index) {
    ChartEntryPanel& entry = main_.panel();
    switch (index) {
    case 0: {
        const int32_t jorn = entry.txtJornID->text().trimmed().toInt();
        if (jorn <= 0) return;
        if (!store::EditDataJorn(jorn, entry.txtNoteView->text())) {
            ReportWriteFailure(&main_);
            return;
        }
        entry.txtNoteView->clear();
        ListPersonJorn(entry.txtPersonID->text().trimmed().toInt());
        break;
    }
    case 1:
        DeleteEvent();
        break;
    case 2:
        // The detail's page: the report tab, its second sub-tab.
        if (BrowserPanel* tabs = main_.findPart<shellui::BrowserPanel>()) tabs->ShowNotesPage();
        txtDetailJorn->setFocus();
        break;
    default:
        break;
    }
}

void PersonPanel::DeleteEvent() {
    ChartEntryPanel& entry = main_.panel();
    if (entry.txtNoteView->text().isEmpty()) {
        cmdEditJorn[1]->setEnabled(false);
        return;
    }
    if (VelmarMessage(&main_, QMessageBox::Warning, QString::fromUtf8(shell::kDeleteEventQuestion),
                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!store::DeleteEvent(entry.txtJornID->text().trimmed().toInt())) {
        ReportWriteFailure(&main_, kDeleteFailedText);
        return;
    }
    ListPersonJorn(entry.txtPersonID->text().trimmed().toInt());
    entry.txtJornID->clear();
    entry.txtNoteView->clear();
    cmdEditJorn[1]->setEnabled(false);
}

// ---------------------------------------------------------------- filters

void PersonPanel::cboCatSearch_Click() {
    for (QCheckBox* box : {CheckYearSearch[0], CheckYearSearch[1]}) box->setChecked(false);
    if (main_.MainLoading) return;
    ListPerson(0, categoryFilter(), txtPersonSearch->text());
}

void PersonPanel::CheckYearSearch_Click(int index) {
    QCheckBox* box = CheckYearSearch.at(index);
    if (!box) return;
    txtPersonSearch->setFocus();
    if (box->isChecked()) SetKeyboardLayout(1);
}

void PersonPanel::CheckYearSearch_MouseUp(int index) {
    QCheckBox* box = CheckYearSearch.at(index);
    QCheckBox* other = CheckYearSearch.at(1 - index);
    if (!box || !other) return;
    other->setChecked(!box->isChecked());
}

bool PersonPanel::txtPersonSearch_KeyPress(int key) {
    if (key != 13) return false;
    const store::PersonListRequest r = store::PersonSearchOnEnter(
        txtPersonSearch->text(), CheckYearSearch[0]->isChecked(), CheckYearSearch[1]->isChecked(), categoryFilter());
    ListPerson(r.chkAll, r.sType, r.text);
    return true;
}

void PersonPanel::txtPersonSearch_KeyUp(int key) {
    if (key == 13) return;
    if (const auto r = store::PersonSearchOnKeyUp(txtPersonSearch->text(), categoryFilter()))
        ListPerson(r->chkAll, r->sType, r->text);
}

bool PersonPanel::txtNoteView_KeyPress(int key) {
    if (key != 13) return false;
    const std::optional<QString> text = store::NoteSearchText(main_.panel().txtNoteView->text());
    if (!text) return false;
    const store::EventListing found = store::ListPersonJornSearch(*text);
    if (found.replaceList) {
        fillRows(lvwPersonJorn, found.rows, kEventColumns);
        lvwPersonJorn->headerItem()->setText(3, QString::fromUtf8(store::kEventSearchHeader));
    }
    EventSearchMode = found.eventSearchMode;
    return true;
}

void PersonPanel::txtNoteView_Change() {
    cmdEditJorn[0]->setEnabled(!main_.panel().txtNoteView->text().trimmed().isEmpty());
}

// ---------------------------------------------------------------- the name box

void PersonPanel::txtName_Change() {
    QLineEdit* name = main_.panel().txtName;
    main_.setWindowTitle(shell::MainWindowTitle(App().Version.ProgramTitle, name->text()));
    main_.entry().SetRingCaption(0, name->text());
    if (!name->text().trimmed().isEmpty()) enableToolbar1(5);
    enableToolbar1(4);
}

void PersonPanel::txtName_LostFocus() { previous_.name = main_.panel().txtName->text(); }

void PersonPanel::txtName_KeyDown(int key) {
    QLineEdit* name = main_.panel().txtName;
    if (key == 38) {
        if (ListViewWorking->topLevelItemCount() > 0) showRecentList();
        return;
    }
    ListViewWorking->hide();
    if (key != 40) return;
    const QString trimmed = name->text().trimmed();
    if (trimmed.size() < 3 || trimmed.size() > 12) return;
    txtPersonSearch->setText(trimmed);
    ListPerson(0, 0, trimmed);
    if (lvwPerson->topLevelItemCount() > 0) {
        setDataTab();
        txtPersonSearch->clear();
    }
    name->setFocus();
}

bool PersonPanel::txtName_KeyPress(int key) {
    ListViewWorking->hide();
    if (key != 13) return false;
    ChartEntryPanel& entry = main_.panel();
    // The natal date entry, as a click on the long date opens it.
    const auto toDateEntry = [&entry] {
        if (QWidget* box = entry.txtShowDate[0]) box->setFocus();
    };
    const int n = int(entry.txtName->text().trimmed().size());
    if (n < 3 || n > 12) {
        toDateEntry();
        return true;
    }
    txtName_KeyDown(40);
    if (lvwPerson->topLevelItemCount() > 0) return true;
    txtPersonSearch->clear();
    toDateEntry();
    main_.view().HoldHitList = true;
    if (MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab2)
        menus->SSTab2->setCurrentIndex(shell::kPictureResultTab);
    main_.view().HoldHitList = false;
    return true;
}

void PersonPanel::txtName_DblClick() {
    if (main_.RecentData.isEmpty()) {
        main_.RecentData.LoadRecentList(store::RecentList::DefaultPath());
        ShowRecentRows();
    }
    if (ListViewWorking->topLevelItemCount() > 0) showRecentList();
    QApplication::clipboard()->setText(main_.panel().txtName->text());
}

// ---------------------------------------------------------------- recent list

void PersonPanel::ShowRecentRows() {
    fillRows(ListViewWorking, main_.RecentData.rows(), kRecentColumns);
    // A hidden list measures only the rows its small viewport would show (the list
    // is filled hidden at the start): every row of its few is measured here, so the
    // list shown is as wide as its widest row.
    FitColumnsToRows(ListViewWorking, {{0, ListViewWorking->topLevelItemCount() - 1}}, false);
}

void PersonPanel::showRecentList() {
    placeRecentList();
    ListViewWorking->show();
    ListViewWorking->raise();
    ListViewWorking->setFocus();
}

void PersonPanel::hideRecentList() {
    // Left to itself the focus would pass to the next control in the chain, the name
    // copy of the person column, which lies folded away or scrolled off on most tabs.
    QLineEdit* name = main_.panel().txtName;
    if (ListViewWorking->hasFocus() && name && name->isVisible()) name->setFocus(Qt::OtherFocusReason);
    ListViewWorking->hide();
}

void PersonPanel::placeRecentList() {
    QWidget* const window = &main_;
    QLineEdit* name = main_.panel().txtName;
    // The name box the list hangs from is brought into its column's view first.
    for (QWidget* w = name ? name->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(name, 0, 0);
            break;
        }
    const QRect area = main_.centralWidget() ? main_.centralWidget()->geometry() : window->rect();
    const int frame = 2 * ListViewWorking->frameWidth();
    const int rows = std::max(1, ListViewWorking->topLevelItemCount());
    const int row = ListViewWorking->topLevelItemCount() > 0 ? ListViewWorking->sizeHintForRow(0)
                                                             : ListViewWorking->fontMetrics().height() + 4;
    // The shown columns side by side.
    int textWidth = frame;
    for (int c = 0; c < ListViewWorking->columnCount(); ++c)
        if (!ListViewWorking->isColumnHidden(c)) textWidth += ListViewWorking->columnWidth(c);
    const int width = std::min(std::max(name ? name->width() : 0, textWidth), area.width());
    const int height = std::min(rows * row + frame, area.height());
    QPoint at = name ? name->mapTo(window, QPoint(0, name->height())) : area.topLeft();
    // Kept inside the window: pushed left off the right edge, up off the bottom.
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - width));
    at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - height));
    ListViewWorking->setGeometry(QRect(at, QSize(width, height)));
}

void PersonPanel::LoadRecentList() {
    main_.RecentData.LoadRecentList(store::RecentList::DefaultPath());
    ShowRecentRows();
    if (main_.MainLoading) return;
    if (!main_.RecentData.isEmpty()) showRecentList();
    else VelmarMessage(&main_, QMessageBox::Information, QString::fromUtf8(shell::kNoRecentDataMessage));
}

void PersonPanel::ClearRecentList() {
    const int rows = int(main_.RecentData.rows().size());
    main_.RecentData.Clear();
    ShowRecentRows();
    ListViewWorking->hide();
    // The list is out of sight: the status line says what became of it.
    ShowStatus(main_, rows > 0 ? shell::RecentDataClearedText(rows) : QString::fromUtf8(shell::kNoRecentDataToClear));
}

void PersonPanel::ListBornToday() {
    // The list and its count answer this command; a note left from an earlier one
    // would read as its answer.
    ClearStatus(main_);
    ListPerson(0, -3, QString());
    // The list holds this day's persons: the data tab shows them instead of filling
    // itself with the newest.
    if (MainMenus* menus = main_.part<shellui::MainMenus>()) menus->PersonListFilled = true;
    setDataTab();
    if (lvwPerson->topLevelItemCount() == 0)
        VelmarMessage(&main_, QMessageBox::Information, shell::NoneBornOnText(main_.entry().RingDate(0)));
}

// ---------------------------------------------------------------- events

bool PersonPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == splitNotes) {
        // Until the user drags the handle, the page keeps its shares at any height
        // (after the splitter's own handling of the new height).
        if (type == QEvent::Resize && !notesDragged_)
            QMetaObject::invokeMethod(this, &PersonPanel::shareNotes, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    QLineEdit* name = main_.panel().txtName;
    if (watched == name) {
        if (type == QEvent::FocusIn) name->selectAll();
        if (type == QEvent::FocusOut) txtName_LostFocus();
        if (type == QEvent::MouseButtonDblClick) txtName_DblClick();
        if (type == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton && m->modifiers().testFlag(Qt::ControlModifier) &&
                ListViewWorking->topLevelItemCount() > 0)
                showRecentList();
            else
                ListViewWorking->hide();
        }
        if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const int key = OldKeyCode(k->key());
            if (key == 13) return txtName_KeyPress(13);
            txtName_KeyDown(key);
        }
        return false;
    }
    if (watched == txtPersonSearch) {
        if (type == QEvent::KeyPress) return txtPersonSearch_KeyPress(OldKeyCode(static_cast<QKeyEvent*>(event)->key()));
        if (type == QEvent::KeyRelease) txtPersonSearch_KeyUp(OldKeyCode(static_cast<QKeyEvent*>(event)->key()));
        if (type == QEvent::MouseButtonDblClick) {
            txtPersonSearch->clear();
            ListPerson(0, categoryFilter(), QString());
        }
        if (type == QEvent::FocusIn) txtPersonSearch->selectAll();
        return false;
    }
    if (watched == lvwPerson->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Only a click loads a person: a right click that selected another row would
        // leave the delete button naming the loaded person beside another's highlight.
        return true;
    }
    if (watched == txtNoteJorn) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                SaveDataJorn();
                return true;
            }
        }
        if (type == QEvent::MouseButtonDblClick) {
            txtNoteJorn_DblClick();
            return true;
        }
        return false;
    }
    if (watched == main_.panel().txtNoteView && type == QEvent::KeyPress)
        return txtNoteView_KeyPress(OldKeyCode(static_cast<QKeyEvent*>(event)->key()));
    for (int i = 0; i < 2; ++i)
        if (watched == CheckYearSearch[size_t(i)] && type == QEvent::MouseButtonRelease) {
            // After the box's own click has turned it over.
            QMetaObject::invokeMethod(this, [this, i] { CheckYearSearch_MouseUp(i); }, Qt::QueuedConnection);
            return false;
        }
    if (watched == ListViewWorking->viewport() && type == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton && m->modifiers().testFlag(Qt::ShiftModifier)) RecentDeleteArmed = true;
    }
    if (watched == ListViewWorking->viewport() && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A plain click puts the list away, on a row or beside the rows, after the
        // row's own click (a load, or the removal of an armed row) has run.
        QMetaObject::invokeMethod(this, &PersonPanel::hideRecentList, Qt::QueuedConnection);
    }
    if (watched == ListViewWorking) {
        if (type == QEvent::FocusOut) ListViewWorking->hide();
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) hideRecentList();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- menu commands

void RegisterPersonCommands(MenuCommandRegistry& commands) {
    const auto on = [](void (PersonPanel::*run)()) {
        return [run](divAdudozu& main) {
            if (PersonPanel* panel = main.findChild<PersonPanel*>()) (panel->*run)();
        };
    };
    const auto present = [](divAdudozu& main) { return main.findChild<PersonPanel*>() != nullptr; };
    commands.Register({shell::commands::kSaveData, on(&PersonPanel::SaveData), present});
    commands.Register({shell::commands::kLoadRecentList, on(&PersonPanel::LoadRecentList), present});
    commands.Register({shell::commands::kClearRecentList, on(&PersonPanel::ClearRecentList), present});
    commands.Register({shell::commands::kListBornToday, on(&PersonPanel::ListBornToday), present});
    commands.Register({shell::commands::kSortPersonList, on(&PersonPanel::SortPersonList), present});
    // The note pane's "SaveData" button (tbToolBarSave(14)).
    commands.Register({shell::commands::kUpdateDataDetail, on(&PersonPanel::UpdateDataDetail), present});
}

}  // namespace shellui
