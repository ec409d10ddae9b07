/*
 * Searches the place tables, lists the matches and makes a chosen row or typed coordinates the
 * place of the ring in PlaceTargetRing. ListAtlas and showRows fill the list, whose hidden columns
 * let rowOf rebuild a row later. A clicked row, a relocation row or an edited box ends in
 * writePlace, which hands the fields to the chart entry panel. FieldsReady must be false while
 * code fills the boxes, or values in between would reach the chart. ChosenPlaceId and
 * ChosenGroupId remember the chosen row for edits, deletions and bookmarks.
 */
#include "frmatlas.h"

#include "engine/digits.h"
#include "shell/ui/textfit.h"
#include "shell/ui/controldrag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "shell/chartswap.h"
#include "shell/placelookup.h"
#include "shell/menutable.h"
#include "shell/registry.h"
#include "engine/timetext.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/database.h"

namespace shellui {

namespace {
// Yes/No with a warning icon; No is the default unless the caller asks for Yes.
bool Confirm(QWidget* parent, const QString& text, bool noDefault = true) {
    // An answer other than Yes counts as a refusal, so callers just return.
    return VelmarMessage(parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No,
                         noDefault ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}
void Error(QWidget* parent, const QString& text) { VelmarMessage(parent, QMessageBox::Critical, text); }
void Note(QWidget* parent, const QString& text) { VelmarMessage(parent, QMessageBox::NoIcon, text); }

// The links of the hint under the search boxes.
const QString kHintWorld = QStringLiteral("AtlasAll");
const QString kHintAnyCountry = QStringLiteral("AnyCountry");
const QString kHintWorldAnyCountry = QStringLiteral("AtlasAllAnyCountry");

// Tests for the span of the Thai block from KO KAI to KHOMUT. One such character is enough, so a
// text that mixes Latin and Thai letters counts as Thai.
bool HasThai(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B) return true;
    return false;
}

// The part of a place name before its first comma (all of it, trimmed, without one).
QString CityPart(const QString& name) {
    // "Paris, France" has its first comma at 5 and gives "Paris"; a name that begins with a comma
    // gives an empty text.
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    return comma < 0 ? name.trimmed() : name.left(comma);
}

// Rows sort by the window's key column: names in Thai dictionary order, the sort
// keys (built to compare as texts) as texts.
class AtlasItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree calls this to compare two rows. The column is the one it sorts by, which
    // lvwAtlas_ColumnClick may point at a hidden key column; an item outside a tree falls back to
    // the city. Equal names are ordered by ID as a number, 9 before 10, so places that share a
    // name keep a fixed order.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : colCity;
        const QString a = text(column), b = other.text(column);
        if (column == colCity || column == colCountry || column == colState) {
            const int c = store::CompareThai(a, b);
            if (c != 0) return c < 0;
            return text(colID).toInt() < other.text(colID).toInt();
        }
        return a < b;
    }
};

// Busy pointer for the length of a search.
struct BusyPointer {
    // Override cursors form a stack, so each one set needs one restore. Doing that in the
    // destructor covers the early returns of ListAtlas.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Qt makes the buttons of a dialog auto-default, so that Enter presses one of them; here Enter
    // belongs to eventFilter.
    b->setAutoDefault(false);
    return b;
}

// The table the user chose last, kept in the settings.
const QString kAtlasTableSetting = QStringLiteral("AtlasTableName");

QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    // Without NoInsert, Enter would add the typed text as a new item and break the match of
    // position and number that setBoxItem relies on.
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(30);
    return c;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

void FillNumbers(QComboBox* box, int from, int to) {
    for (int i = from; i <= to; ++i) box->addItem(QString::number(i));
}

// A whole number within [lo, hi] from a box text, or nothing.
std::optional<int> NumberIn(const QString& text, int lo, int hi) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    // For the range 0 to 59, "59" gives 59, while "60" and an empty text give nothing.
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}
}  // namespace

// Lines up the right edges of both windows, a little below the main window's top. QRect::right()
// is left + width - 1, hence the + 1: a main window at left 100 and 800 wide has right() 899, so
// an atlas 620 wide starts at 900 - 620 = 280.
QPoint PlaceAtlas(const QRect& available, const QRect& main, const QSize& atlas) {
    QPoint at(main.right() + 1 - atlas.width(), main.top() + TwipsToPixels(300));
    // Past the right or bottom edge it moves back in; a window larger than the
    // free area keeps its top-left corner on the screen.
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - atlas.width())));
    // The outer max wins when both limits cannot hold: an atlas 640 high on a free area of 600
    // from top 0 gets min = -40, and max brings it back to 0.
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - atlas.height())));
    return at;
}

frmAtlas::frmAtlas(const ToolContext& context) : ToolWindow(context, Standing::Ordinary, kWholeTitleBar) {
    setWindowTitle(QStringLiteral("Velmar Atlas Data"));
    build();
    resize(620, 640);
}


// Read from the view at each call, so the window follows a change of the target ring. The value
// need not be a chart ring: code that indexes arrays by ring checks for 0 or 1 first.
int frmAtlas::ring() const { return context().session.view().PlaceTargetRing; }

// ---------------------------------------------------------------- layout

void frmAtlas::build() {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);
    buildSearch(top);
    buildList(top);
    buildPlaceData(top);
    buildPlaceButtons(top);
    buildBookMarks(top);
    relocation = new RelocationPanel(*this, this);
    top->addWidget(relocation);
    buildBottomRow(top);
    // Both steps use widgets made by the calls above and must stay after them. The order of those
    // calls is also the order of the rows from top to bottom.
    connectHandlers();
    filterKeys();
}

// The search: the city, the country or the American state, and the two buttons.
void frmAtlas::buildSearch(QVBoxLayout* top) {
    auto* search = new QGridLayout;
    Label1 = Label(this, "Label1", QStringLiteral("City"));
    txtCity = new QLineEdit(this);
    txtCity->setObjectName(QStringLiteral("txtCity"));
    Label2 = Label(this, "Label2", QStringLiteral("Contry"));
    cboContry = Combo(this, "cboContry", true);
    Label3 = Label(this, "Label3", QStringLiteral("State(USA)"));
    cboState = Combo(this, "cboState", true);
    cmdSearch = Button(this, "cmdSearch", QStringLiteral("Search"));
    cmdAll = Button(this, "cmdAll", QStringLiteral("All"));
    cboDbAtlas = Combo(this, "cboDbAtlas", false);
    // Load shows it again when the world atlas is available.
    cboDbAtlas->hide();
    search->addWidget(Label1, 0, 0);
    search->addWidget(txtCity, 0, 1);
    search->addWidget(cmdSearch, 0, 2);
    search->addWidget(Label2, 1, 0);
    search->addWidget(cboContry, 1, 1);
    search->addWidget(cmdAll, 1, 2);
    search->addWidget(Label3, 2, 0);
    search->addWidget(cboState, 2, 1);
    search->addWidget(cboDbAtlas, 2, 2);
    top->addLayout(search);
}

// The last search, the count, the hint to the world atlas and the place list.
void frmAtlas::buildList(QVBoxLayout* top) {
    auto* last = new QHBoxLayout;
    lblLastCity = Label(this, "lblLastCity", QString());
    lblLastContry = Label(this, "lblLastContry", QString());
    lblCount = Label(this, "lblCount", QString());
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    last->addWidget(lblLastCity);
    last->addWidget(lblLastContry);
    last->addStretch();
    last->addWidget(lblCount);
    top->addLayout(last);
    // Said when the user's atlas has no place for the search and the world atlas has.
    lblAtlasHint = Label(this, "lblAtlasHint", QString());
    lblAtlasHint->setWordWrap(true);
    lblAtlasHint->setTextFormat(Qt::RichText);
    lblAtlasHint->hide();
    top->addWidget(lblAtlasHint);
    // The link text is the href that hintElsewhere wrote, one of the three kHint constants.
    connect(lblAtlasHint, &QLabel::linkActivated, this, [this](const QString& link) { FollowAtlasHint(link); });

    lvwAtlas = new QTreeWidget(this);
    lvwAtlas->setObjectName(QStringLiteral("lvwAtlas"));
    lvwAtlas->setRootIsDecorated(false);
    FitUniformRowsToThai(lvwAtlas);
    lvwAtlas->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwAtlas->setColumnCount(kAtlasColumnCount);
    lvwAtlas->setHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("City"), QStringLiteral("Contry"),
                               QStringLiteral("St"), QStringLiteral("Longitude"), QStringLiteral("Latitude"),
                               QStringLiteral("TZone"), QStringLiteral("txLong"), QStringLiteral("txEW"),
                               QStringLiteral("txLongN"), QStringLiteral("txLat"), QStringLiteral("txNS"),
                               QStringLiteral("txLatN"), QStringLiteral("sLong"), QStringLiteral("sLat"),
                               QStringLiteral("sTZ"), QStringLiteral("BID"), QStringLiteral("LA"),
                               QStringLiteral("LM"), QStringLiteral("sLA"), QStringLiteral("sLM")});
    // Widths go by position, in the order of the header labels. Columns with width 0, such as the
    // ID, and those past the eighth are hidden: they hold data for rowOf and for sorting.
    const int widths[] = {24, 0, 110, 95, 34, 70, 70, 48};
    for (int c = 0; c < kAtlasColumnCount; ++c) {
        if (c < int(std::size(widths)) && widths[c] > 0) lvwAtlas->setColumnWidth(c, widths[c]);
        else lvwAtlas->setColumnHidden(c, true);
    }
    lvwAtlas->header()->setSectionsClickable(true);
    HoldListColumnsInSight(lvwAtlas);
    lvwAtlas->installEventFilter(this);
    top->addWidget(lvwAtlas, 1);
}

// The place's coordinates and zone (FrameData), shown while a place is added or edited.
void frmAtlas::buildPlaceData(QVBoxLayout* top) {
    FrameData = new QFrame(this);
    FrameData->setObjectName(QStringLiteral("FrameData"));
    FrameData->setFrameShape(QFrame::StyledPanel);
    auto* data = new QGridLayout(FrameData);
    data->setContentsMargins(4, 4, 4, 4);
    cboLat = Combo(FrameData, "cboLat", true);
    cboNS = Combo(FrameData, "cboNS", false);
    cboLatN = Combo(FrameData, "cboLatN", true);
    cboLong = Combo(FrameData, "cboLong", true);
    cboEW = Combo(FrameData, "cboEW", false);
    cboLongN = Combo(FrameData, "cboLongN", true);
    cboTimeZone = Combo(FrameData, "cboTimeZone", true);
    cmdSave = Button(FrameData, "cmdSave", QStringLiteral("Save"));
    cmdEditPlace = Button(FrameData, "cmdEditPlace", QStringLiteral("แก้ไข"));
    cmdEditPlace->setToolTip(QStringLiteral("แก้ไขข้อมูลเมืองที่เลือก"));
    cmdClose = Button(FrameData, "cmdClose", QStringLiteral("X"));
    data->addWidget(Label(FrameData, "Label4", QStringLiteral("Lat")), 0, 0);
    data->addWidget(cboLat, 0, 1);
    data->addWidget(cboNS, 0, 2);
    data->addWidget(cboLatN, 0, 3);
    data->addWidget(cmdSave, 0, 4);
    data->addWidget(Label(FrameData, "Label5", QStringLiteral("Long")), 1, 0);
    data->addWidget(cboLong, 1, 1);
    data->addWidget(cboEW, 1, 2);
    data->addWidget(cboLongN, 1, 3);
    data->addWidget(cmdEditPlace, 1, 4);
    data->addWidget(Label(FrameData, "Label6", QStringLiteral("TZ")), 2, 0);
    data->addWidget(cboTimeZone, 2, 1);
    data->addWidget(cmdClose, 2, 4);
    // The hidden state is more than looks: cboContry_Changed completes a country only while this
    // frame is hidden.
    FrameData->hide();
    top->addWidget(FrameData);
}

// Add, delete, transfer and the summer time.
void frmAtlas::buildPlaceButtons(QVBoxLayout* top) {
    auto* place = new QHBoxLayout;
    cmdAdd = Button(this, "cmdAdd", QStringLiteral("Add"));
    cmdDel = Button(this, "cmdDel", QStringLiteral("Del"));
    cmdTransfer = Button(this, "cmdTransfer", QString());
    cmdTransfer->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdTransfer->setToolTip(QStringLiteral("บันทึกเมืองที่เลือกเครื่องหมายถูกลงใน Atlas"));
    // cboDbAtlas_Click shows this button for the world table, and lvwAtlas_ItemCheck enables it
    // once a row is ticked.
    cmdTransfer->setEnabled(false);
    cmdTransfer->hide();
    cboDST = Combo(this, "cboDST", false);
    place->addWidget(cmdAdd);
    place->addWidget(cmdDel);
    place->addWidget(cmdTransfer);
    place->addStretch();
    place->addWidget(Label(this, "Label7", QStringLiteral("DST")));
    place->addWidget(cboDST);
    top->addLayout(place);
}

// The bookmarks (Frame1): the topics and the places saved under them.
void frmAtlas::buildBookMarks(QVBoxLayout* top) {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* marks = new QGridLayout(Frame1);
    marks->setContentsMargins(4, 4, 4, 4);
    CheckBookMark = new QCheckBox(Frame1);
    CheckBookMark->setObjectName(QStringLiteral("CheckBookMark"));
    cboPlaceMark = Combo(Frame1, "cboPlaceMark", false);
    cmdAddBookMark = Button(Frame1, "cmdAddBookMark", QStringLiteral("หัวข้อ"));
    txtBookMark = new QLineEdit(Frame1);
    txtBookMark->setObjectName(QStringLiteral("txtBookMark"));
    cmdSaveBookMark = Button(Frame1, "cmdSaveBookMark", QStringLiteral("Save"));
    cmdEditBookMark = Button(Frame1, "cmdEditBookMark", QStringLiteral("แก้ไข"));
    cmdDeleteBookMark = Button(Frame1, "cmdDeleteBookMark", QString());
    cmdDeleteBookMark->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmdDeleteBookMark->setToolTip(QStringLiteral("ลบหัวข้อ"));
    cmdSaveBookFormula = Button(Frame1, "cmdSaveBookFormula", QString());
    cmdSaveBookFormula->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdSaveBookFormula->setToolTip(QStringLiteral("บันทึกเมืองที่เลือกในหัวข้อ"));
    cmdSaveBookFormulaMulti = Button(Frame1, "cmdSaveBookFormulaMulti", QString());
    cmdSaveBookFormulaMulti->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdSaveBookFormulaMulti->setToolTip(QStringLiteral("บันทึกเมืองที่เลือกเครื่องหมายถูกในหัวข้อ"));
    cmdDeleteBookFomula = Button(Frame1, "cmdDeleteBookFomula", QStringLiteral("ลบ"));
    // They are switched on later by cboPlaceMark_Click, lvwAtlas_ItemCheck and
    // updateBookmarkButtons, when there is a topic, a tick or a row to act on.
    for (QPushButton* b : {cmdDeleteBookMark, cmdSaveBookFormula, cmdSaveBookFormulaMulti, cmdDeleteBookFomula})
        b->setEnabled(false);
    marks->addWidget(CheckBookMark, 0, 0);
    marks->addWidget(cboPlaceMark, 0, 1);
    marks->addWidget(cmdDeleteBookMark, 0, 2);
    marks->addWidget(cmdSaveBookFormula, 0, 3);
    marks->addWidget(cmdSaveBookFormulaMulti, 0, 4);
    marks->addWidget(cmdDeleteBookFomula, 0, 5);
    marks->addWidget(cmdAddBookMark, 1, 0);
    marks->addWidget(txtBookMark, 1, 1);
    marks->addWidget(cmdSaveBookMark, 1, 2);
    marks->addWidget(cmdEditBookMark, 1, 3);
    // These three appear and vanish together in cmdAddBookMark_Click.
    for (QWidget* w : {static_cast<QWidget*>(txtBookMark), static_cast<QWidget*>(cmdSaveBookMark),
                       static_cast<QWidget*>(cmdEditBookMark)})
        w->hide();
    top->addWidget(Frame1);
}

// The chosen place, the window's opacity and OK.
void frmAtlas::buildBottomRow(QVBoxLayout* top) {
    auto* bottom = new QHBoxLayout;
    lblPlace = Label(this, "lblPlace", QString());
    lblPlace->setProperty("tag", shell::windows::frmAtlas);
    lblPlace->setFrameShape(QFrame::Panel);
    lblPlace->setFrameShadow(QFrame::Sunken);
    lblPlace->setMinimumWidth(200);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(0, 100);
    Slider1->setMaximumWidth(90);
    cmdOK = Button(this, "cmdOK", QStringLiteral("OK"));
    bottom->addWidget(lblPlace, 1);
    bottom->addWidget(Slider1);
    bottom->addWidget(cmdOK);
    top->addLayout(bottom);
}

void frmAtlas::connectHandlers() {
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdAll, &QPushButton::clicked, this, [this] { cmdAll_Click(); });
    connect(cboDbAtlas, &QComboBox::activated, this, [this] { cboDbAtlas_Click(); });
    // A place is chosen by a click; moving through the rows with the arrow keys changes nothing in
    // the chart.
    connect(lvwAtlas, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvwAtlas_ItemClick(item); });
    connect(lvwAtlas, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        // itemChanged also reports changes of text, so only the tick column is passed on.
        if (column == colCheck) lvwAtlas_ItemCheck();
    });
    connect(lvwAtlas->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwAtlas_ColumnClick(c); });
    // Country and American state exclude each other: a real item chosen in one puts the other back
    // on its empty first item. activated comes only from the user, so chooseRow can set both boxes
    // without these two handlers stepping in.
    connect(cboContry, &QComboBox::activated, this, [this](int index) {
        if (index > 0) cboState->setCurrentIndex(0);
    });
    connect(cboState, &QComboBox::activated, this, [this](int index) {
        if (index > 0) cboContry->setCurrentIndex(0);
    });
    // textEdited is not emitted for text set by code, so the completed country does not count as
    // typing.
    connect(cboContry->lineEdit(), &QLineEdit::textEdited, this, [this] { cboContry_Changed(); });
    for (QComboBox* box : {cboLat, cboLatN, cboLong, cboLongN, cboNS, cboEW, cboTimeZone, cboDST})
        connect(box, &QComboBox::activated, this, [this] { UpdatePlaceFromFields(); });
    // Unlike activated, this signal also comes when code sets the text, which is why Load, Shown
    // and chooseRow lower FieldsReady first. An empty text is a box being cleared and is passed
    // over.
    for (QComboBox* box : {cboLat, cboLatN, cboLong, cboLongN, cboTimeZone})
        connect(box, &QComboBox::editTextChanged, this, [this](const QString& text) {
            if (!text.isEmpty()) UpdatePlaceFromFields();
        });
    for (QComboBox* box : {cboNS, cboEW})
        connect(box, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (!text.isEmpty()) UpdatePlaceFromFields();
        });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    // X runs the same toggle as cmdAdd. While the frame is open cmdAdd reads Close, so the click
    // takes the hiding branch.
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdEditPlace, &QPushButton::clicked, this, [this] { cmdEditPlace_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { cmdTransfer_Click(); });
    connect(cmdAddBookMark, &QPushButton::clicked, this, [this] { cmdAddBookMark_Click(); });
    connect(cmdSaveBookMark, &QPushButton::clicked, this, [this] { cmdSaveBookMark_Click(); });
    connect(cmdEditBookMark, &QPushButton::clicked, this, [this] { cmdEditBookMark_Click(); });
    connect(cmdDeleteBookMark, &QPushButton::clicked, this, [this] { cmdDeleteBookMark_Click(); });
    connect(cboPlaceMark, &QComboBox::activated, this, [this] { cboPlaceMark_Click(); });
    connect(cmdSaveBookFormula, &QPushButton::clicked, this, [this] { cmdSaveBookFormula_Click(); });
    connect(cmdSaveBookFormulaMulti, &QPushButton::clicked, this, [this] { cmdSaveBookFormulaMulti_Click(); });
    connect(cmdDeleteBookFomula, &QPushButton::clicked, this, [this] { cmdDeleteBookFomula_Click(); });
    connect(Slider1, &QSlider::valueChanged, this, [this](int v) { SetFormOpacity(this, v); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });
}

// Keys and clicks of the boxes and labels.
void frmAtlas::filterKeys() {
    // Thai digits too: the coordinates are read as numbers whichever digits they hold.
    static const QRegularExpression coordinate(QStringLiteral("[0-9\u0E50-\u0E59:]*"));
    // The pattern checks characters, not ranges: 75 can be typed in a minutes box and is stopped
    // only by NumberIn, which allows 0 to 59. The box owns its validator.
    for (QComboBox* box : {cboLat, cboLatN, cboLong, cboLongN})
        box->setValidator(new QRegularExpressionValidator(coordinate, box));
    // Keys typed in an editable combo go to its line edit, so the filter is installed there and
    // not on the combo.
    for (QObject* o : std::initializer_list<QObject*>{txtCity, cboContry->lineEdit(), cboState->lineEdit(),
                                                      cboLat->lineEdit(), cboLatN->lineEdit(), cboLong->lineEdit(),
                                                      cboLongN->lineEdit(), cboTimeZone->lineEdit(), Label1, Label2,
                                                      Label3, lblCount, lblLastCity, lblLastContry, lblPlace})
        o->installEventFilter(this);
}

// ---------------------------------------------------------------- opening

void frmAtlas::Load() {
    // Each setCurrentIndex below would otherwise run UpdatePlaceFromFields and replace the ring's
    // place with the presets.
    FieldsReady = false;
    if (const QWidget* main = context().anchor) {
        if (const QScreen* screen = main->screen())
            PlaceWindow(this, QRect(PlaceAtlas(screen->availableGeometry(), main->frameGeometry(), frameGeometry().size()),
                                    size()));
    }
    cboDbAtlas->clear();
    cboDbAtlas->addItems({QStringLiteral("Atlas"), QStringLiteral("AtlasAll")});
    cboDbAtlas->setCurrentIndex(0);
    AtlasTableName = store::AtlasTable::Atlas;
    FillStateCombo();
    FillCountryCombo();

    FillNumbers(cboLat, 0, 80);
    // The lists that start at 0 have position equal to number, so the presets here read 13, 100,
    // 46 and 30. setBoxItem depends on this.
    cboLat->setCurrentIndex(13);
    FillNumbers(cboLong, 0, 180);
    cboLong->setCurrentIndex(100);
    FillNumbers(cboLatN, 0, 59);
    cboLatN->setCurrentIndex(46);
    FillNumbers(cboLongN, 0, 59);
    cboLongN->setCurrentIndex(30);
    // The first item added to an empty box becomes the current one, so N, E and 0 are preset
    // without a further call.
    cboNS->addItems({QStringLiteral("N"), QStringLiteral("S")});
    cboEW->addItems({QStringLiteral("E"), QStringLiteral("W")});
    cboDST->addItems({QStringLiteral("0"), QStringLiteral("1")});
    FillNumbers(cboTimeZone, -11, 12);
    // This list starts at -11, so position 18 is zone 7 (-11 + 18). Elsewhere zones are therefore
    // looked up by text and not through setBoxItem.
    cboTimeZone->setCurrentIndex(18);

    const int r = ring();
    if (r == 0 || r == 1) {
        const auto& fields = context().session.state().ChartPlaceFields[size_t(r)];
        // showRingPlace sets this box again when the ring has a place to show; when it has none
        // and returns early, this value stands.
        setBoxItem(cboDST, fields[engine::DST]);
        showRingPlace(r);
    }
    FieldsReady = true;
    FillPlaceMarkCombo();
    // setValue emits valueChanged only when the value differs, so the opacity is also set directly
    // and does not depend on where the slider stood.
    SetFormOpacity(this, 90);
    Slider1->setValue(90);
    const bool world = store::AtlasAllAvailable();
    cboDbAtlas->setVisible(world);
    lblAtlasHint->hide();
    // The table chosen last time, when it is there.
    if (world && shell::RegGetString(shell::OptionKey, kAtlasTableSetting) == QLatin1String("AtlasAll")) {
        cboDbAtlas->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the handler that switches table, boxes and
        // buttons is called by hand.
        cboDbAtlas_Click();
    }
}

void frmAtlas::Shown() {
    const QString caption = shell::PlaceWindowCaption(shell::windows::frmAtlas, ring());
    // An empty caption keeps the present title.
    if (!caption.isEmpty()) setWindowTitle(caption);
    // Each opening starts from the place the ring's combo shows now, not from the
    // place the boxes showed when the window was last open.
    const int r = ring();
    if (FieldsReady && (r == 0 || r == 1)) {
        // Lowered for the refresh, so that showing the ring's place does not write it back to the
        // ring and redraw the chart.
        FieldsReady = false;
        showRingPlace(r);
        FieldsReady = true;
    }
}

// The boxes show the place the ring's combo stands on: a built-in place from its
// row, the ring's own place from its fields (none yet: the boxes stay).
std::optional<store::PlaceFieldTexts> frmAtlas::ringPlace(int r) const {
    if (r != 0 && r != 1) return std::nullopt;
    const engine::ChartState& state = context().session.state();
    const int position = context().entry.RingPlacePosition(r);
    // Positions 0 to kBuiltInPlaceLast are built-in places. When the table gives no row for the
    // position, the ring's own fields are tried next.
    if (position >= 0 && position <= engine::kBuiltInPlaceLast)
        if (auto builtIn = shell::BuiltInPlaceFields(context().session.view().PlaceTable, position)) return builtIn;
    if (state.ChartPlaceFields[size_t(r)][engine::Long].isEmpty()) return std::nullopt;
    return store::RingPlaceShown(state.ChartPlaceFields[size_t(r)], state.ChartPlaceLongitude[size_t(r)]);
}

void frmAtlas::showRingPlace(int r) {
    // Changes the boxes only and never the chart, provided the caller has lowered FieldsReady;
    // Load and Shown both do.
    const std::optional<store::PlaceFieldTexts> place = ringPlace(r);
    if (!place) return;
    const store::PlaceFieldTexts& f = *place;
    const QString name = f[engine::LocationName];
    const qsizetype comma = name.indexOf(QStringLiteral(", "));
    // In "Boise, ID USA" the comma is at 5, so the two characters from position 7 give the state
    // ID. In a name without USA, all that follows the first comma and its blank is the country:
    // "Paris, France" gives France.
    if (name.contains(QLatin1String("USA"))) {
        if (comma >= 0) cboState->setEditText(name.mid(comma + 2, 2));
        lblLastContry->setText(QStringLiteral("USA"));
    } else if (comma >= 0) {
        cboContry->setEditText(name.mid(comma + 2));
        lblLastContry->setText(name.mid(comma + 2));
    }
    txtCity->setText(CityPart(name));
    setBoxItem(cboLong, f[engine::Long]);
    setBoxItem(cboLongN, f[engine::LongN]);
    setBoxItem(cboLat, f[engine::Lat]);
    setBoxItem(cboLatN, f[engine::LatN]);
    // Only an exact E selects the first item; another text, an empty one too, selects W. N and S
    // work the same way.
    cboEW->setCurrentIndex(f[engine::EW] == QLatin1String("E") ? 0 : 1);
    cboNS->setCurrentIndex(f[engine::NS] == QLatin1String("N") ? 0 : 1);
    bool dstOk = false;
    const double dst = engine::AsciiDigits(f[engine::DST]).toDouble(&dstOk);
    // The box has only 0 and 1, so a summer time of 0.5 or 2 shows as 1, and a text that is no
    // number shows as 0.
    cboDST->setCurrentIndex(dstOk && dst != 0 ? 1 : 0);
    const int zone = cboTimeZone->findText(f[engine::TZ]);
    // A zone the list lacks leaves the box alone. The summary below is made from the fields and
    // not from the boxes.
    if (zone >= 0) cboTimeZone->setCurrentIndex(zone);
    lblPlace->setText(store::AtlasPlaceSummary(f));
}

// Chooses the item numbered by the text; a value outside the items leaves the box.
void frmAtlas::setBoxItem(QComboBox* box, const QString& number) {
    // The number is used as a position, which fits only lists that count up from 0 by one. In a
    // minutes list, "46" selects item 46, while "60" and an empty text change nothing.
    bool ok = false;
    const int i = engine::AsciiDigits(number.trimmed()).toInt(&ok);
    if (ok && i >= 0 && i < box->count()) box->setCurrentIndex(i);
}

void frmAtlas::changeEvent(QEvent* event) {
    ToolWindow::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation; only the gain matters here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // The place the ring stands on now: an own place kept behind a built-in one is
    // not the ring's place.
    const std::optional<store::PlaceFieldTexts> place = ringPlace(ring());
    // Without a place or a name the label keeps its last city. A click on the label copies it into
    // the search box.
    if (place && !(*place)[engine::LocationName].isEmpty()) lblLastCity->setText(CityPart((*place)[engine::LocationName]));
}

void frmAtlas::QueryUnload() {}

// ---------------------------------------------------------------- country and state boxes

void frmAtlas::FillCountryCombo() {
    cboContry->clear();
    // The empty first item means no restriction, and setCurrentIndex(0) is how the other handlers
    // drop a country. The state box is built the same way.
    cboContry->addItem(QString());
    cboContry->addItems(store::AtlasCountries(AtlasTableName));
    cboContry->setCurrentIndex(0);
}

void frmAtlas::FillStateCombo() {
    cboState->clear();
    cboState->addItem(QString());
    cboState->addItems(store::AtlasStates(AtlasTableName));
    cboState->setCurrentIndex(0);
}

// Completes the typed country from CountryPrefix, the keys that eventFilter has collected, and not
// from the box text, which may already hold an earlier completion.
void frmAtlas::cboContry_Changed() {
    // completing_ stops a second run caused by the text set below. An empty prefix follows
    // Backspace or Space, so deleting is not undone by a new completion.
    if (completing_ || !FrameData->isHidden() || CountryPrefix.isEmpty()) return;
    QString first = store::FirstCountryWithPrefix(AtlasTableName, CountryPrefix);
    if (first.isEmpty()) {
        // No country begins with the prefix, so it starts over with the last key: after "thx"
        // fails the prefix is "x", and a following "a" makes it "xa".
        CountryPrefix = CountryLastKey;
        return;
    }
    completing_ = true;
    const int item = cboContry->findText(first);
    if (item >= 0) cboContry->setCurrentIndex(item);
    else cboContry->setEditText(first);
    QLineEdit* edit = cboContry->lineEdit();
    // Selects the part that was not typed, so the next key replaces it. With prefix "Th" and
    // Thailand, the selection starts at 2 and is 6 characters long; min covers a prefix longer
    // than the text.
    const int from = int(std::min(CountryPrefix.size(), edit->text().size()));
    edit->setSelection(from, int(edit->text().size()) - from);
    completing_ = false;
}

void frmAtlas::cboDbAtlas_Click() {
    // Must be set before the boxes are refilled, because both fill functions read AtlasTableName.
    AtlasTableName = cboDbAtlas->currentIndex() == 1 ? store::AtlasTable::AtlasAll : store::AtlasTable::Atlas;
    shell::RegSetString(shell::OptionKey, kAtlasTableSetting,
                        AtlasTableName == store::AtlasTable::AtlasAll ? QStringLiteral("AtlasAll") : QStringLiteral("Atlas"));
    lblAtlasHint->hide();
    // A chosen row's ID belongs to the table it was listed from: kept across a table
    // change it would name another place (Del would delete an own place by a world ID).
    ChosenPlaceId = 0;
    ChosenGroupId = 0;
    // Refilling empties the country and state boxes, so the texts are kept and put back.
    // setEditText also restores a country that the new table does not list.
    const QString city = txtCity->text(), country = cboContry->currentText(), state = cboState->currentText();
    FillStateCombo();
    FillCountryCombo();
    txtCity->setText(city);
    cboContry->setEditText(country);
    cboState->setEditText(state);
    const bool world = AtlasTableName == store::AtlasTable::AtlasAll;
    // With the world table chosen, rows can be listed, used for the chart and transferred; adding,
    // deleting, bookmarks and the full listing are switched off.
    for (QWidget* w : {static_cast<QWidget*>(FrameData), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdDel), static_cast<QWidget*>(cmdAll)})
        w->setEnabled(!world);
    cmdTransfer->setVisible(world);
    // The two buttons for ticked rows depend on the table as well as on the ticks, so they are
    // worked out again.
    lvwAtlas_ItemCheck();
}

// ---------------------------------------------------------------- search and rows

void frmAtlas::ListAtlas(bool all) {
    BusyPointer busy;
    relocation->HideList();
    lvwAtlas->clear();
    lblAtlasHint->hide();
    const store::AtlasSearch search =
        store::BuildAtlasSearch(AtlasTableName, all, txtCity->text(), cboContry->currentText(), cboState->currentText());
    // The list has been cleared by now, so a search that is refused leaves it empty.
    switch (search.outcome) {
    case store::AtlasSearchOutcome::NothingGiven:
        return;
    case store::AtlasSearchOutcome::CityTooShort:
        Note(this, QStringLiteral("ชื่อเมืองสั้นเกินไป\r\nกรุณาป้อนชื่อเมืองมากกว่า 2 พยางค์"));
        txtCity->setFocus();
        return;
    case store::AtlasSearchOutcome::UsaTooVague:
        Note(this, QStringLiteral("กำหนดเงื่อนไขสำหรับประเทศ USA น้อยไป\r\nกรุณาป้อนชื่อเมืองหรือ เลือก State"));
        return;
    case store::AtlasSearchOutcome::Run:
        break;
    }
    // The search was built without the state, so the box is emptied to match what the list shows.
    if (search.stateIgnored) cboState->setCurrentIndex(0);
    bool ok = false;
    const QList<store::AtlasRow> rows = store::RunAtlasSearch(search, &ok);
    lblCount->setText(QLocale(QLocale::English).toString(rows.size()));
    showRows(rows, false);
    // An empty full listing gives no hint, only an empty search.
    if (rows.isEmpty() && !all) hintElsewhere();
}

// Runs up to three more searches and stops at the first with a result: the world table with the
// same boxes, the present table without country and state, then the world table without them. The
// link in the hint tells FollowAtlasHint which of these to repeat as a real search.
void frmAtlas::hintElsewhere() {
    const QString city = txtCity->text(), country = cboContry->currentText(), state = cboState->currentText();
    const bool own = AtlasTableName == store::AtlasTable::Atlas;
    const bool world = store::AtlasAllAvailable();
    // Counts the matches for the typed city without touching the list; a search that
    // BuildAtlasSearch refuses counts as 0.
    const auto found = [&city](store::AtlasTable table, const QString& inCountry, const QString& inState) {
        const store::AtlasSearch search = store::BuildAtlasSearch(table, false, city, inCountry, inState);
        return search.outcome == store::AtlasSearchOutcome::Run ? store::RunAtlasSearch(search).size() : 0;
    };
    const auto count = [](qsizetype n) { return QLocale(QLocale::English).toString(n); };
    const auto show = [this](const QString& text) {
        lblAtlasHint->setText(text);
        lblAtlasHint->show();
    };
    // The world atlas has it under the same boxes.
    if (own && world) {
        if (const qsizetype n = found(store::AtlasTable::AtlasAll, country, state)) {
            show(QStringLiteral("ไม่พบในรายชื่อ Atlas แต่พบ %1 แห่งในรายชื่อโลก AtlasAll : "
                                "<a href=\"%2\">ค้นใน AtlasAll</a>")
                     .arg(count(n), kHintWorld));
            return;
        }
    }
    // The country (or state) box hides it: a Thai place's atlas opens with "Thailand" in it.
    const QString filter = !country.isEmpty() ? country : state;
    // Without a city or without a restriction, dropping the restriction would give no useful new
    // search.
    if (city.trimmed().isEmpty() || filter.isEmpty()) return;
    // The label reads its text as rich text, so typed text is escaped; a typed < would otherwise
    // start a tag. Both markers are filled by one arg call, so a %2 typed in the city is not taken
    // for a marker.
    const QString head = QStringLiteral("ไม่พบ \"%1\" ใน %2 ").arg(city.trimmed().toHtmlEscaped(), filter.toHtmlEscaped());
    if (const qsizetype n = found(AtlasTableName, QString(), QString())) {
        show(head + QStringLiteral("แต่พบ %1 แห่งนอก %2 : <a href=\"%3\">ค้นทุกประเทศ</a>")
                        .arg(count(n), filter.toHtmlEscaped(), kHintAnyCountry));
    } else if (own && world) {
        if (const qsizetype w = found(store::AtlasTable::AtlasAll, QString(), QString()))
            show(head + QStringLiteral("แต่พบ %1 แห่งนอก %2 ในรายชื่อโลก AtlasAll : "
                                       "<a href=\"%3\">ค้นใน AtlasAll ทุกประเทศ</a>")
                            .arg(count(w), filter.toHtmlEscaped(), kHintWorldAnyCountry));
    }
}

void frmAtlas::FollowAtlasHint(const QString& link) {
    if (link == kHintAnyCountry || link == kHintWorldAnyCountry) {
        // setCurrentIndex(0) does nothing when the box already stands on item 0, even with other
        // text typed in it, so the text is cleared separately.
        cboContry->setCurrentIndex(0);
        cboContry->setEditText(QString());
        cboState->setCurrentIndex(0);
        cboState->setEditText(QString());
    }
    // kHintWorld also goes to the else branch, with country and state left as they were.
    if (link == kHintAnyCountry) ListAtlas(false);
    else SearchWorldAtlas();
}

void frmAtlas::SearchWorldAtlas() {
    if (!store::AtlasAllAvailable()) return;
    // Selecting by code does not run the handler, so it is called here. It must come before
    // ListAtlas, which searches the table named by AtlasTableName.
    cboDbAtlas->setCurrentIndex(1);
    cboDbAtlas_Click();
    ListAtlas(false);
}

// Makes one item per row with all that rowOf needs: visible columns hold formatted text, hidden
// ones the single values and the sort keys. group is true for rows listed from a topic; only these
// get a group number, and the others read back as 0.
void frmAtlas::showRows(const QList<store::AtlasRow>& rows, bool group) {
    // A Thai search shows the Thai name of the places that have one.
    const QString typed = txtCity->text();
    const bool thai = HasThai(typed);
    QSignalBlocker block(lvwAtlas);   // filling ticks no box
    // Automatic sorting stays off while rows are added; they are sorted once at the end and again
    // on header clicks.
    lvwAtlas->setSortingEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const store::AtlasRow& r : rows) {
        auto* item = new AtlasItem;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(colCheck, Qt::Unchecked);
        // The Thai name replaces the other only if it begins with the typed text. A place found in
        // another way keeps City as its text and carries the Thai name as a tooltip.
        const bool thaiName = thai && !r.CityThai.isEmpty() && r.CityThai.startsWith(typed.trimmed());
        item->setText(colID, QString::number(r.ID));
        item->setText(colCity, thaiName ? r.CityThai : r.City);
        // The visible text may be either name, so both are kept as item data for rowOf.
        item->setData(colCity, Qt::UserRole, r.City);
        item->setData(colCity, Qt::UserRole + 1, r.CityThai);
        if (!r.CityThai.isEmpty() && !thaiName) item->setToolTip(colCity, r.CityThai);
        item->setText(colCountry, r.Country);
        item->setText(colState, r.State);
        item->setTextAlignment(colState, Qt::AlignCenter);
        item->setText(colLongitude, store::AtlasLongitudeText(r));
        item->setText(colLatitude, store::AtlasLatitudeText(r));
        item->setText(colZone, store::AtlasZoneText(r.TZ));
        for (int c : {colLongitude, colLatitude, colZone}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(colTxLong, QString::number(r.Long));
        item->setText(colTxEW, r.EW);
        item->setText(colTxLongN, store::Pad2(r.LongN));
        item->setText(colTxLat, QString::number(r.Lat));
        item->setText(colTxNS, r.NS);
        item->setText(colTxLatN, store::Pad2(r.LatN));
        item->setText(colSortLong, store::AtlasLongitudeKey(r));
        item->setText(colSortLat, store::AtlasLatitudeKey(r));
        item->setText(colSortZone, store::AtlasZoneKey(r.TZ));
        if (group) item->setText(colBID, QString::number(r.BID));
        items.append(item);
    }
    // Adds the rows in one call; from here on the tree owns the items and deletes them when it is
    // cleared.
    lvwAtlas->addTopLevelItems(items);
    // A new list starts on the city column again but keeps the direction of the last header click.
    sortColumn_ = colCity;
    lvwAtlas->sortItems(sortColumn_, sortOrder_);
}

void frmAtlas::lvwAtlas_ColumnClick(int column) {
    // The direction flips at each header click, whichever column it is: from city ascending, a
    // click on Longitude sorts by longitude descending.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    switch (column) {
    case colCity: case colCountry: case colState: sortColumn_ = column; break;
    // Coordinates and zones are sorted by their hidden key columns, because the visible texts are
    // made for reading. A click on a column not named here turns the direction and keeps the sort
    // column.
    case colLongitude: sortColumn_ = colSortLong; break;
    case colLatitude: sortColumn_ = colSortLat; break;
    case colZone: sortColumn_ = colSortZone; break;
    default: break;
    }
    lvwAtlas->sortItems(sortColumn_, sortOrder_);
}

// The reverse of showRows. The city comes from the item data, since the visible text may be the
// Thai name, and the zone from its visible column. An empty cell reads as 0, as the group number
// does for rows that came from a search.
store::AtlasRow frmAtlas::rowOf(const QTreeWidgetItem* item) const {
    store::AtlasRow r;
    r.ID = item->text(colID).toInt();
    r.City = item->data(colCity, Qt::UserRole).toString();
    r.CityThai = item->data(colCity, Qt::UserRole + 1).toString();
    r.Country = item->text(colCountry);
    r.State = item->text(colState);
    r.Long = item->text(colTxLong).toInt();
    r.EW = item->text(colTxEW);
    r.LongN = item->text(colTxLongN).toInt();
    r.Lat = item->text(colTxLat).toInt();
    r.NS = item->text(colTxNS);
    r.LatN = item->text(colTxLatN).toInt();
    r.TZ = item->text(colZone).toDouble();
    r.BID = item->text(colBID).toInt();
    return r;
}

// ---------------------------------------------------------------- choosing a place

void frmAtlas::writePlace(const store::PlaceFieldTexts& fields) {
    // Set before the ring check, so it records the place even when the target is no chart ring.
    LastPlace = fields;
    ChartEntry& entry = context().entry;
    const int r = ring();
    if (r != 0 && r != 1) return;
    // The place becomes the ring's other place; the panel's click handling of that
    // entry recomputes the ring.
    entry.SetRingPlace(r, shell::kOtherPlacePosition, fields);
    // Has to follow SetRingPlace, or the ring would be recomputed before the new fields are
    // stored.
    entry.SelectRingPlace(r, shell::kOtherPlacePosition);
}

void frmAtlas::lvwAtlas_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    store::AtlasRow r = rowOf(item);
    // These two identify the row for later changes. The group number is 0 for a row from a search
    // and the topic's number for a row listed from a topic.
    ChosenPlaceId = r.ID;
    ChosenGroupId = r.BID;
    chooseRow(r, item->text(colCity));
    updateBookmarkButtons();
}

void frmAtlas::ChooseRelocationRow(const store::AtlasRow& row, const QString& listedCity) {
    ChosenPlaceId = row.ID;
    // The relocation list holds no group: its point column is no group number.
    ChosenGroupId = 0;
    chooseRow(row, listedCity);
}

// Fills the boxes from the row and then writes the place to the ring once. FieldsReady stays false
// throughout, so the signals of the boxes write no half-filled place. The row is a copy because
// its city is replaced by the listed name.
void frmAtlas::chooseRow(store::AtlasRow r, const QString& listedCity) {
    FieldsReady = false;
    r.City = listedCity;   // the name as listed (Thai when searched in Thai)
    txtCity->setText(r.City);
    // An American place is described by its state with the country box empty, any other by its
    // country with the state box empty, so a following search uses just one of them.
    if (r.Country == QLatin1String("USA")) {
        cboContry->setCurrentIndex(0);
        cboContry->setEditText(QString());
        const int state = cboState->findText(r.State);
        if (state >= 0) cboState->setCurrentIndex(state);
        else cboState->setEditText(r.State);
    } else {
        const int country = cboContry->findText(r.Country);
        if (country >= 0) cboContry->setCurrentIndex(country);
        else cboContry->setEditText(r.Country);
        cboState->setCurrentIndex(0);
        cboState->setEditText(QString());
    }
    // Built from the row and not read back from the boxes, so a value that a box does not list
    // still reaches the ring unchanged.
    const store::PlaceFieldTexts fields = store::AtlasRowPlaceFields(r, cboDST->currentText());
    setBoxItem(cboLat, fields[engine::Lat]);
    setBoxItem(cboLatN, fields[engine::LatN]);
    setBoxItem(cboLong, fields[engine::Long]);
    setBoxItem(cboLongN, fields[engine::LongN]);
    cboNS->setCurrentIndex(r.NS == QLatin1String("S") ? 1 : 0);
    cboEW->setCurrentIndex(r.EW == QLatin1String("W") ? 1 : 0);
    const int zone = cboTimeZone->findText(fields[engine::TZ]);
    // A zone missing from the list of whole hours, such as 5.5, is entered as text instead.
    if (zone >= 0) cboTimeZone->setCurrentIndex(zone);
    else cboTimeZone->setEditText(fields[engine::TZ]);
    // Has to run before writePlace: it needs the ring's present zone from ChartTimeZone, and the
    // new zone from the box filled just above.
    if (relocation->AtlasRelocation) RelocateChartTime();
    writePlace(fields);
    lblPlace->setText(store::AtlasPlaceSummary(fields));
    // Kept for a later drag from lblPlace; PlaceDragSource puts its prefix in front.
    AtlasDragText[0] = store::AtlasDragTextOf(fields, r.City);
    FieldsReady = true;
}

void frmAtlas::RelocateChartTime() {
    ChartEntry& entry = context().entry;
    const int r = ring();
    if (r != 0 && r != 1) return;
    int h = 0, m = 0, s = 0;
    // A time box that holds no readable clock time leaves the ring's date and time alone.
    if (!engine::ReadClockTime(entry.RingTime(r), h, m, s)) return;
    bool zoneOk = false, dstOk = false;
    const double zone = engine::AsciiDigits(cboTimeZone->currentText().trimmed()).toDouble(&zoneOk);
    const double dst = engine::AsciiDigits(cboDST->currentText().trimmed()).toDouble(&dstOk);
    // An unreadable zone stops the change, while an unreadable summer time only counts as 0.
    if (!zoneOk) return;
    // The clock time goes in as seconds since midnight: 14:30:15 is 50400 + 1800 + 15 = 52215. The
    // result brings its own date, because a change of zone can cross midnight.
    const store::ZoneMoment at = store::MomentInPlaceZone(entry.RingDate(r), h * 3600 + m * 60 + s,
                                                          context().session.state().ChartTimeZone[size_t(r)],
                                                          zone + (dstOk ? dst : 0));
    // The place's selection recomputes the ring (writePlace).
    entry.SetRingMoment(r, at.date, at.timeText());
}

// Rows come in the order shown, and so do those of ListedItems. The two lists match index by index
// until the list is sorted or filled again.
QList<store::AtlasRow> frmAtlas::ListedRows() const {
    QList<store::AtlasRow> rows;
    for (QTreeWidgetItem* item : ListedItems()) rows << rowOf(item);
    return rows;
}

QList<QTreeWidgetItem*> frmAtlas::ListedItems() const {
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < lvwAtlas->topLevelItemCount(); ++i) items << lvwAtlas->topLevelItem(i);
    return items;
}

// A row listed from a topic can be removed from it, and a row from a search can be saved to one,
// so a click leaves exactly one of the two buttons on. Whether a topic is selected is checked by
// the save handler.
void frmAtlas::updateBookmarkButtons() {
    cmdDeleteBookFomula->setEnabled(ChosenGroupId != 0);
    cmdSaveBookFormula->setEnabled(ChosenGroupId == 0);
}

void frmAtlas::UpdatePlaceFromFields() {
    // Code is filling the boxes; whoever lowered the flag takes care of the place.
    if (!FieldsReady) return;
    store::PlaceFieldTexts f;
    f[engine::LocationName] = store::TypedLocationName(txtCity->text(), cboContry->currentText(), cboState->currentText());
    // Digits are made ASCII and blanks cut off before the texts are stored, so the chart's fields
    // do not depend on which digits were typed.
    f[engine::Long] = engine::AsciiDigits(cboLong->currentText().trimmed());
    f[engine::EW] = cboEW->currentText();
    f[engine::LongN] = engine::AsciiDigits(cboLongN->currentText().trimmed());
    f[engine::Lat] = engine::AsciiDigits(cboLat->currentText().trimmed());
    f[engine::NS] = cboNS->currentText();
    f[engine::LatN] = engine::AsciiDigits(cboLatN->currentText().trimmed());
    f[engine::TZ] = engine::AsciiDigits(cboTimeZone->currentText().trimmed());
    f[engine::DST] = cboDST->currentText();
    // A half-typed or impossible coordinate keeps the chart's place as it was.
    bool tzOk = false;
    const double tz = f[engine::TZ].toDouble(&tzOk);
    // The limits are wider than the lists: latitude 85 can be typed although cboLat ends at 80.
    // Typing 100 in the longitude box passes through 1 and 10, which are valid as well, so each
    // step is written to the ring.
    if (!NumberIn(f[engine::Long], 0, 180) || !NumberIn(f[engine::LongN], 0, 59) || !NumberIn(f[engine::Lat], 0, 90) ||
        !NumberIn(f[engine::LatN], 0, 59) || !tzOk || tz < -12 || tz > 14)
        return;
    lblPlace->setText(store::AtlasPlaceSummary(f));
    writePlace(f);
}

// ---------------------------------------------------------------- the user's atlas

void frmAtlas::cmdAdd_Click() {
    // The caption is the state: Add means the frame is hidden, Close that it is open. Frame and
    // caption must change together.
    if (cmdAdd->text() == QLatin1String("Add")) {
        FrameData->show();
        cmdAdd->setText(QStringLiteral("Close"));
        txtCity->setFocus();
    } else {
        FrameData->hide();
        cmdAdd->setText(QStringLiteral("Add"));
    }
}

// Reads the boxes into a row without any message. Unreadable or out-of-range coordinates become -1
// and a bad zone becomes NaN, which CoordinatesValid then detects. No ID is set.
store::AtlasRow frmAtlas::typedRow() const {
    store::AtlasRow r;
    r.City = txtCity->text().trimmed();
    r.Country = cboContry->currentText();
    // A filled state box wins over the country box: the row is stored under USA, the same text
    // that chooseRow tests for.
    if (!cboState->currentText().isEmpty()) {
        r.Country = QStringLiteral("USA");
        r.State = cboState->currentText();
    }
    r.Long = NumberIn(cboLong->currentText(), 0, 180).value_or(-1);
    r.EW = cboEW->currentText();
    r.LongN = NumberIn(cboLongN->currentText(), 0, 59).value_or(-1);
    r.Lat = NumberIn(cboLat->currentText(), 0, 90).value_or(-1);
    r.NS = cboNS->currentText();
    r.LatN = NumberIn(cboLatN->currentText(), 0, 59).value_or(-1);
    bool ok = false;
    r.TZ = engine::AsciiDigits(cboTimeZone->currentText().trimmed()).toDouble(&ok);
    // The zone needs another mark than -1, because -1 is a real zone.
    if (!ok || r.TZ < -12 || r.TZ > 14) r.TZ = qQNaN();
    return r;
}

namespace {
// Looks only for the marks set by typedRow and checks no upper limits itself. NaN needs qIsNaN,
// since it is not equal even to itself.
bool CoordinatesValid(const store::AtlasRow& r) {
    return r.Long >= 0 && r.LongN >= 0 && r.Lat >= 0 && r.LatN >= 0 && !qIsNaN(r.TZ);
}
}  // namespace

// Checks the city, then country or state, then the coordinates. The first failure shows its
// message and gives nothing, so the save and edit handlers only have to stop.
std::optional<store::AtlasRow> frmAtlas::checkedTypedRow() {
    if (txtCity->text().trimmed().isEmpty()) {
        Error(this, QStringLiteral("ยังไม่ได้ป้อนชื่อเมือง ไม่สามารถบันทึกข้อมูลได้"));
        txtCity->setFocus();
        return std::nullopt;
    }
    if (cboState->currentText().isEmpty() && cboContry->currentText().trimmed().isEmpty()) {
        Error(this, QStringLiteral("ยังไม่ได้ป้อนชื่อประเทศ หรือรัฐของ USA ไม่สามารถบันทึกข้อมูลได้"));
        cboContry->setFocus();
        return std::nullopt;
    }
    const store::AtlasRow r = typedRow();
    if (!CoordinatesValid(r)) {
        Error(this, QStringLiteral("ค่าพิกัดไม่ถูกต้อง ไม่สามารถบันทึกข้อมูลได้"));
        return std::nullopt;
    }
    return r;
}

void frmAtlas::cmdSave_Click() {
    const std::optional<store::AtlasRow> typed = checkedTypedRow();
    if (!typed) return;
    const store::AtlasRow& r = *typed;
    if (!Confirm(this, QStringLiteral("ต้องการบันทึกข้อมูล ") + r.City + QStringLiteral(" ?"))) return;
    // A result of 0 or less counts as a failed write.
    if (store::AddAtlasPlace(r) <= 0) {
        ReportWriteFailure(this);
        return;
    }
    // The list is read again from the table, not patched, so it shows what was really stored.
    ListAtlas(false);
}

void frmAtlas::cmdEditPlace_Click() {
    // An edit needs a chosen row of the user's own table, since the ID would mean another place in
    // the world table.
    if (ChosenPlaceId <= 0 || AtlasTableName != store::AtlasTable::Atlas) return;
    std::optional<store::AtlasRow> typed = checkedTypedRow();
    if (!typed) return;
    store::AtlasRow& r = *typed;
    if (!Confirm(this, QStringLiteral("ต้องการแก้ไขข้อมูล ") + r.City + QStringLiteral(" ?"))) return;
    // The typed row has no ID of its own; this one names the record to be changed.
    r.ID = ChosenPlaceId;
    if (store::UpdateAtlasPlace(r)) ListAtlas(false);
    else ReportWriteFailure(this);
}

void frmAtlas::cmdDel_Click() {
    if (ChosenPlaceId <= 0) return;
    if (!Confirm(this, QStringLiteral("ต้องการลบข้อมูลนี้ ?"))) return;
    if (!store::DeleteAtlasPlace(ChosenPlaceId)) {
        ReportWriteFailure(this, kDeleteFailedText);
        return;
    }
    // The deleted ID must not serve a later edit, deletion or bookmark.
    ChosenPlaceId = 0;
    // With the city gone, the new search uses only the country or state still in the boxes.
    txtCity->clear();
    ListAtlas(false);
}

// Ticks are separate from the selection: the list allows one selected row but many ticked ones.
// The pointers hold only until the list is cleared, so they should be used at once.
QList<QTreeWidgetItem*> frmAtlas::tickedRows() const {
    QList<QTreeWidgetItem*> ticked;
    for (int i = 0; i < lvwAtlas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwAtlas->topLevelItem(i);
        if (item->checkState(colCheck) == Qt::Checked) ticked << item;
    }
    return ticked;
}

void frmAtlas::lvwAtlas_ItemCheck() {
    const bool any = !tickedRows().isEmpty();
    const bool world = AtlasTableName == store::AtlasTable::AtlasAll;
    // Ticked rows of the own table can go into a topic and those of the world table into the own
    // table, so the two buttons are never on together.
    cmdSaveBookFormulaMulti->setEnabled(any && !world);
    cmdTransfer->setEnabled(any && world);
}

void frmAtlas::cmdTransfer_Click() {
    const QList<QTreeWidgetItem*> ticked = tickedRows();
    if (ticked.isEmpty()) return;
    // Here Yes is the default answer, unlike in the handlers that save, edit or delete a place.
    if (!Confirm(this, QStringLiteral("ต้องการบันทึกสมการที่เลือกเครื่องหมายถูกลงในฐานข้อมูล Atlas ?"), false)) return;
    QList<store::AtlasRow> rows;
    for (const QTreeWidgetItem* item : ticked) rows << rowOf(item);
    bool ok = false;
    const int count = store::TransferToAtlas(rows, &ok);
    if (!ok) {
        // count is reported on failure as well, so the user learns how many rows were stored
        // before it.
        ReportWriteFailure(this, kSaveFailedText + QStringLiteral(" (บันทึกได้ ") + QString::number(count) +
                                     QStringLiteral(" รายการ)"));
        return;
    }
    Note(this, QStringLiteral("บันทึกข้อมูลทั้งหมด ") + QString::number(count) + QStringLiteral(" รายการ"));
    lvwAtlas->setFocus();
}

// ---------------------------------------------------------------- place bookmark groups

void frmAtlas::FillPlaceMarkCombo() {
    cboPlaceMark->clear();
    // PlaceMarkIds runs parallel to the combo: the "-" entry at position 0 has ID 0, and a topic's
    // name and ID share one position. The handlers take position 0 as no topic, and the two must
    // be filled together.
    PlaceMarkIds.assign(1, 0);
    cboPlaceMark->addItem(QStringLiteral("-"));
    for (const store::PlaceMark& g : store::PlaceMarkGroups()) {
        cboPlaceMark->addItem(g.PlaceName);
        PlaceMarkIds.push_back(g.BID);
    }
    // This does not run cboPlaceMark_Click, which follows only a user's choice, so the list of
    // places stays as it is.
    cboPlaceMark->setCurrentIndex(0);
}

void frmAtlas::cmdAddBookMark_Click() {
    // The caption is the state here too: หัวข้อ means the name row is hidden and a click opens it,
    // ซ่อน means a click hides it.
    const bool show = cmdAddBookMark->text() == QStringLiteral("หัวข้อ");
    cmdAddBookMark->setText(show ? QStringLiteral("ซ่อน") : QStringLiteral("หัวข้อ"));
    txtBookMark->setVisible(show);
    cmdSaveBookMark->setVisible(show);
    cmdEditBookMark->setVisible(show);
    if (show) txtBookMark->setFocus();
}

void frmAtlas::cmdSaveBookMark_Click() {
    const QString name = txtBookMark->text().trimmed();
    if (name.isEmpty()) {
        Error(this, QStringLiteral("ยังไม่ได้ป้อนหัวข้อ ไม่สามารถบันทึกข้อมูลได้"));
        txtBookMark->setFocus();
        return;
    }
    if (!Confirm(this, QStringLiteral("ต้องการบันทึกข้อมูลหัวข้อ ") + name + QStringLiteral(" ?"), false)) return;
    // After Exists or Failed the typed name stays in the box for another try; only Done clears it
    // and closes the name row.
    switch (store::CreatePlaceMark(name)) {
    case store::MarkWrite::Exists:
        Error(this, QStringLiteral("หัวข้อชื่อนี้มีแล้ว ไม่สามารถบันทึกข้อมูลได้"));
        return;
    case store::MarkWrite::Failed:
        ReportWriteFailure(this);
        return;
    case store::MarkWrite::Done:
        break;
    }
    FillPlaceMarkCombo();
    txtBookMark->clear();
    // Setting this caption first sends the handler into its hiding branch, so the call always
    // closes the name row. cmdEditBookMark_Click uses the same steps.
    cmdAddBookMark->setText(QStringLiteral("ซ่อน"));
    cmdAddBookMark_Click();
}

void frmAtlas::cmdEditBookMark_Click() {
    const QString name = txtBookMark->text().trimmed();
    if (name.isEmpty()) {
        Error(this, QStringLiteral("ยังไม่ได้ป้อนหัวข้อ ไม่สามารถบันทึกข้อมูลได้"));
        txtBookMark->setFocus();
        return;
    }
    const QString old = cboPlaceMark->currentText();
    if (!Confirm(this, QStringLiteral("ต้องการแก้ไขข้อมูลหัวข้อ \r\nจาก ") + old + QStringLiteral(" เป็น ") + name +
                           QStringLiteral(" ?"),
                 false))
        return;
    // Position 0 is the "-" entry and not a topic, so there is nothing to rename.
    if (cboPlaceMark->currentIndex() <= 0) return;
    // The topic is found by its old name and not by its ID, so the combo has to show the name as
    // stored.
    if (!store::RenamePlaceMark(old, name)) {
        ReportWriteFailure(this);
        return;
    }
    FillPlaceMarkCombo();
    txtBookMark->clear();
    cmdAddBookMark->setText(QStringLiteral("ซ่อน"));
    cmdAddBookMark_Click();
}

void frmAtlas::cmdDeleteBookMark_Click() {
    const int index = cboPlaceMark->currentIndex();
    // Rules out the "-" entry and keeps the index inside PlaceMarkIds.
    if (index <= 0 || index >= int(PlaceMarkIds.size())) return;
    if (!Confirm(this, QStringLiteral("ต้องการลบหัวข้อและข้อมูลเมืองในหัวข้อนี้ ?"), false)) return;
    if (!store::DeletePlaceMark(PlaceMarkIds[size_t(index)])) {
        ReportWriteFailure(this, kDeleteFailedText);
        return;
    }
    FillPlaceMarkCombo();
}

void frmAtlas::cboPlaceMark_Click() {
    // The check box is the switch: while it is off, choosing a topic neither lists places nor
    // changes the buttons.
    if (!CheckBookMark->isChecked()) return;
    const bool group = cboPlaceMark->currentIndex() > 0;
    cmdDeleteBookMark->setEnabled(group);
    cmdSaveBookFormula->setEnabled(group);
    if (group) ListPlaceMarkPlaces();
}

void frmAtlas::ListPlaceMarkPlaces() {
    const int index = cboPlaceMark->currentIndex();
    relocation->HideList();
    // Cleared before the topic is checked, so the "-" entry leaves an empty list and not the rows
    // of the former topic.
    lvwAtlas->clear();
    if (index <= 0 || index >= int(PlaceMarkIds.size())) return;
    const QList<store::AtlasRow> rows = store::PlaceMarkPlaces(AtlasTableName, PlaceMarkIds[size_t(index)]);
    lblCount->setText(QLocale(QLocale::English).toString(rows.size()));
    // true stores each row's group number, which a click turns into ChosenGroupId; removing a
    // place from its topic needs it.
    showRows(rows, true);
}

void frmAtlas::cmdSaveBookFormula_Click() {
    // Ctrl+S in the list also comes here, whether or not the button is enabled, so the conditions
    // are checked again.
    const int index = cboPlaceMark->currentIndex();
    // No chosen place: nothing to add (a membership never names no place).
    if (index <= 0 || index >= int(PlaceMarkIds.size()) || ChosenPlaceId <= 0) return;
    if (!Confirm(this, QStringLiteral("ต้องการบันทึกข้อมูล ") + txtCity->text() + QStringLiteral(" ในหัวข้อ ") +
                           cboPlaceMark->currentText() + QStringLiteral(" ?"),
                 false))
        return;
    switch (store::AddPlaceToMark(PlaceMarkIds[size_t(index)], ChosenPlaceId)) {
    case store::MarkWrite::Exists:
        Error(this, QStringLiteral("สมการนี้มีอยู่ในหัวข้อชื่อนี้แล้ว ไม่สามารถบันทึกข้อมูลได้"));
        break;
    case store::MarkWrite::Failed: ReportWriteFailure(this); break;
    case store::MarkWrite::Done: break;
    }
}

void frmAtlas::cmdSaveBookFormulaMulti_Click() {
    const int index = cboPlaceMark->currentIndex();
    const QList<QTreeWidgetItem*> ticked = tickedRows();
    // Both a tick and a real topic are needed; otherwise the user is not even asked.
    if (ticked.isEmpty() || index <= 0 || index >= int(PlaceMarkIds.size())) return;
    if (!Confirm(this, QStringLiteral("ต้องการบันทึกสมการที่เลือกเครื่องหมายถูกลงในหัวข้อ ") + cboPlaceMark->currentText() +
                           QStringLiteral(" ?"),
                 false))
        return;
    int count = 0;
    for (const QTreeWidgetItem* item : ticked) {
        const store::MarkWrite written = store::AddPlaceToMark(PlaceMarkIds[size_t(index)], item->text(colID).toInt());
        // The first failure ends the run; places saved before it stay in the topic, and the
        // message gives their number.
        if (written == store::MarkWrite::Failed) {
            ReportWriteFailure(this, kSaveFailedText + QStringLiteral(" (บันทึกได้ ") + QString::number(count) +
                                         QStringLiteral(" รายการ)"));
            return;
        }
        // A place that is already in the topic is passed over and not counted: three ticked rows
        // with one already there report 2.
        if (written == store::MarkWrite::Done) ++count;
    }
    Note(this, QStringLiteral("บันทึกข้อมูลทั้งหมด ") + QString::number(count) + QStringLiteral(" รายการ"));
    lvwAtlas->setFocus();
}

void frmAtlas::cmdDeleteBookFomula_Click() {
    // The Delete key in the list comes here as well. A row from a search has group number 0, so
    // for it nothing happens.
    if (ChosenGroupId <= 0 || ChosenPlaceId <= 0) return;
    if (!Confirm(this, QStringLiteral("ต้องการลบข้อมูลเมืองนี้ ?"), false)) return;
    if (!store::RemovePlaceFromMark(ChosenGroupId, ChosenPlaceId)) {
        ReportWriteFailure(this, kDeleteFailedText);
        return;
    }
    txtCity->clear();
    ListPlaceMarkPlaces();
}

// ---------------------------------------------------------------- keys, clicks, drag

bool frmAtlas::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the event. Returning false passes it to the watched widget without
    // asking ToolWindow's filter; events that reach the end are offered to that filter.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == lvwAtlas) {
            if (ctrl && key->key() == Qt::Key_S) {
                cmdSaveBookFormula_Click();
                return true;
            }
            return false;
        }
        if (watched == txtCity || watched == cboContry->lineEdit() || watched == cboState->lineEdit()) {
            if (enter) {
                // Enter searches, as the Search button does.
                ListAtlas(false);
                return true;
            }
            // Ctrl+X empties the whole box, in place of the usual cut of the selected text.
            if (ctrl && key->key() == Qt::Key_X) {
                if (watched == txtCity) txtCity->clear();
                else if (watched == cboState->lineEdit()) cboState->setCurrentIndex(0);
                else cboContry->setCurrentIndex(0);
                return true;
            }
            // Collects the keys for cboContry_Changed. The filter sees a key before the line edit
            // changes its text, so the prefix is up to date when textEdited arrives: t and then h
            // give "th". Backspace and Space start over.
            if (watched == cboContry->lineEdit()) {
                if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Space) {
                    CountryPrefix.clear();
                    CountryLastKey.clear();
                } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                    CountryLastKey = key->text();
                    CountryPrefix += key->text();
                }
            }
            return false;
        }
        if (watched == cboTimeZone->lineEdit()) {
            if (enter) {
                // Enter moves on to the next field and goes no further.
                focusNextChild();
                return true;
            }
            const QString t = key->text();
            // Backspace and keys without a printable character, such as the arrows and Tab, go on
            // to the box.
            if (key->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint()) return false;
            // These keys are entered as a decimal point, so typing 5:5 gives 5.5.
            if (t == QLatin1String("/") || t == QLatin1String(":") || t == QLatin1String(" ")) {
                cboTimeZone->lineEdit()->insert(QStringLiteral("."));
                return true;
            }
            // true blocks the key, so among printable characters only digits, minus and point
            // pass.
            return !(engine::IsDigit(t.at(0)) || t == QLatin1String("-") || t == QLatin1String("."));
        }
        if (watched == cboLat->lineEdit() || watched == cboLatN->lineEdit() || watched == cboLong->lineEdit() ||
            watched == cboLongN->lineEdit()) {
            if (enter) {
                focusNextChild();
                return true;
            }
            return false;   // the validator passes only digits and ":"
        }
    } else if (type == QEvent::KeyRelease && watched == lvwAtlas) {
        // Takes the chosen place out of its topic; the atlas record itself is not deleted by this
        // key.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) cmdDeleteBookFomula_Click();
    } else if (type == QEvent::FocusIn && watched == txtCity) {
        // Queued, because the mouse press that brings the focus is handled after FocusIn and would
        // undo a selection made at once.
        QMetaObject::invokeMethod(txtCity, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (type == QEvent::MouseButtonDblClick && watched == txtCity) {
        txtCity->clear();
        return true;
    } else if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto& fields = context().session.state().ChartPlaceFields;
        if (watched == Label1) {
            // A left click fetches the city of ring 0, any other button that of ring 1; a ring
            // without a place name changes nothing.
            const QString place = fields[mouse->button() == Qt::LeftButton ? 0 : 1][engine::LocationName];
            if (!place.isEmpty()) txtCity->setText(CityPart(place));
        } else if (watched == Label2) {
            cboContry->setCurrentIndex(0);
            cboContry->setEditText(QString());
        } else if (watched == Label3) {
            cboState->setCurrentIndex(0);
        } else if (watched == lblCount) {
            txtCity->setText(QStringLiteral("Greenwich"));
        } else if (watched == lblLastCity) {
            txtCity->setText(lblLastCity->text());
            // State and country go back to the empty item, so they do not restrict a search for
            // this city.
            cboState->setCurrentIndex(0);
            cboContry->setCurrentIndex(0);
        } else if (watched == lblLastContry) {
            cboContry->setEditText(lblLastContry->text());
        }
    } else if (type == QEvent::MouseButtonPress && watched == lblPlace) {
        // The label is the parent of the drag, and the drag owns its mime data, so nothing is
        // deleted by hand here.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const ControlRef source = PlaceDragSource(mouse->button());
        auto* drag = new QDrag(lblPlace);
        QMimeData* mime = MakeControlDrag(source);
        // Plain text goes along with the control's own data, so a target that takes only text can
        // accept the drop.
        mime->setText(source.text);
        drag->setMimeData(mime);
        // Returns only after the drop or a cancel; the press is then swallowed.
        drag->exec(Qt::CopyAction);
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

ControlRef frmAtlas::PlaceDragSource(Qt::MouseButton button) {
    // The left button gives the prefix LA, any other LM. Entry 0 is left without a prefix, so
    // repeated drags do not pile prefixes up.
    AtlasDragText[1] = (button == Qt::LeftButton ? QStringLiteral("LA ") : QStringLiteral("LM ")) + AtlasDragText[0];
    ControlRef source = SourceRef(this, QStringLiteral("lblPlace"));
    source.kind = DragKind::PlaceText;
    source.text = AtlasDragText[1];
    // Seven cells in a fixed order: latitude degrees, N or S and minutes, the longitude in the
    // same way, then the zone. A receiver reads them by position.
    source.cells = {cboLat->currentText(), cboNS->currentText(),  cboLatN->currentText(), cboLong->currentText(),
                    cboEW->currentText(),  cboLongN->currentText(), cboTimeZone->currentText()};
    return source;
}

void RegisterAtlasToolWindows(ToolWindowRegistry& registry) {
    // The registry gets a function that makes the window when it is needed, and is told to hide it
    // on minimising.
    registry.Register({shell::windows::frmAtlas, 1, OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmAtlas(context); }});
}

}  // namespace shellui
