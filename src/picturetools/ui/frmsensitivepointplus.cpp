/*
 * Lists the pictures on the hit list's point and, while the filter button is down, lays a second,
 * filtered list over the first. The controls that change the listing ask the result list to
 * rebuild; it calls back scan for its rows, and its rebuilt signal then brings the filtered list
 * into line. scan leaves its header texts in boxes_, which the headers of both lists, the reading
 * and the report share, so those belong to the last scan. A click in either list marks the picture
 * on its ring and shows its reading, while a pick is posted to the rest of the program.
 */
#include "picturetools/ui/frmsensitivepointplus.h"
#include "engine/digits.h"

#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "picturetools/multiring.h"
#include "picturetools/multiringfilter.h"
#include "picturetools/picturehandback.h"
#include "picturetools/sensitivereading.h"
#include "picturetools/picturetoolflags.h"
#include "picturetools/ui/picturelist.h"
#include "picturetools/ui/picturetoolwindows.h"
#include "platform/encoding.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace picturetoolsui {

namespace {

using picturetools::PictureRow;
using shellui::Indexed;

constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 3500;
constexpr int kDesignHeight = 7950;   // the load correction is this less the height at load
int px(int twips) { return shellui::TwipsToPixels(twips); }

// The colour number holds red in its lowest byte, then green, then blue: 255 gives pure red and
// 65280 (255 * 256) pure green.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The columns of both lists: the row's texts, the formula and orb in their colours.
shellui::RowColumns<PlusListRow> PlusColumns() {
    using namespace picturetools;
    shellui::RowColumns<PlusListRow> columns(static_cast<size_t>(kPlusColumns));
    // The texts stand in column order, one for each of the kPlusColumns columns. Those of the
    // formula, glyph, position and orb columns are starting values, which scan replaces through
    // setHeaderText.
    static const char* const headers[kPlusColumns] = {
        "", "", "", "356:57", "Orb", "Sort1", "i", "j", "k", "Sort2", "Check", "Sort3", "Fortune", "Sort4",
        "Aspect", "Libda", "Sort5", "SortStar", "idx", "btype"};
    for (int c = 0; c < kPlusColumns; ++c) {
        shellui::RowColumn<PlusListRow>& column = columns[size_t(c)];
        column.header = QString::fromLatin1(headers[c]);
        column.text = [c](const PlusListRow& r) { return r.cell(c); };
    }
    columns[PlGlyph].header = platform::GlyphChar(227);
    columns[PlFormula].header = platform::GlyphChar(196) + u'/' + platform::GlyphChar(200) + u'/' + platform::GlyphChar(193);
    columns[PlGlyph].align = int(Qt::AlignCenter);
    columns[PlPosition].align = int(Qt::AlignRight | Qt::AlignVCenter);
    columns[PlOrb].align = int(Qt::AlignRight | Qt::AlignVCenter);
    columns[PlFormula].foreground = [](const PlusListRow& r) -> QVariant {
        // A negative colour means the row has none; the empty QVariant then leaves the view its
        // usual text colour.
        return r.formulaColour >= 0 ? QVariant(ToolkitColour(r.formulaColour)) : QVariant();
    };
    columns[PlOrb].foreground = [](const PlusListRow& r) -> QVariant {
        return r.orbColour >= 0 ? QVariant(ToolkitColour(r.orbColour)) : QVariant();
    };
    columns[PlOrb].font = [](const PlusListRow& r) -> QVariant {
        // Rows that are not bold return an empty value and keep the view's font, so the glyph font
        // is set for bold orbs alone.
        if (!r.orbBold) return {};
        QFont f(shell::kGlyphFontFamily, 9);
        f.setBold(true);
        return f;
    };
    return columns;
}

// Hides the item column and the columns from PlSort1 to the end. They must stay in the model
// although unseen, because header boxes sort by some of them and PictureOf reads PlSort5.
std::vector<int> HiddenColumns() {
    std::vector<int> hidden{picturetools::PlItem};
    for (int c = picturetools::PlSort1; c < picturetools::kPlusColumns; ++c) hidden.push_back(c);
    return hidden;
}

const QString kRingTip = QString::fromUtf8("คลิ๊กเพื่อเรียงลำดับตามค่าวังกะ");

// The result list: boxes 0, 3, 4 and 9 over the four shown columns, the boxes that
// sort without being seen over the hidden columns they sort.
PictureListProfile ListProfile() {
    using namespace picturetools;
    PictureListProfile p;
    p.orbStart = QStringLiteral("60");
    p.orbDefault = QStringLiteral("30");
    p.orbCap = 120;
    p.orbPresets = {15, 30, 45, 60};
    p.presetRebuildsWhenKept = false;
    p.presetRebuilds = false;   // the double-click only steps; Enter lists
    p.ownRowClick = true;       // its marks are all in the row's ring (rowClick)
    // Each entry gives a box number, the column it stands over, its sort key and its tip. Box 9
    // has -1 in place of a key. Box 2 stands over the hidden PlSort3 here, while the filter
    // profile moves it over the orb column.
    p.headerBoxes = {
        {0, PlFormula, PlusHeaderBoxSortKey(0), {}}, {1, PlSort1, PlusHeaderBoxSortKey(1), {}},
        {2, PlSort3, PlusHeaderBoxSortKey(2), {}},   {3, PlGlyph, PlusHeaderBoxSortKey(3), {}},
        {4, PlOrb, PlusHeaderBoxSortKey(4), {}},     {5, PlSort4, PlusHeaderBoxSortKey(5), {}},
        {9, PlPosition, -1, kRingTip},
    };
    p.sortKey = kPlusSortKey;
    p.hiddenColumns = HiddenColumns();
    p.dragKind = 20;
    p.dragKindPlusRing = true;
    p.dragSource = 2;
    return p;
}

// The filtered list keeps the order the filter gives (no sort column); its boxes
// show the same header, box 2 (the filter count) over the orb, and sort the result
// list below it as the window's boxes do.
PictureListProfile FilterProfile() {
    using namespace picturetools;
    // Starting from the result list's profile keeps the hidden columns and drag settings the same
    // in both lists; the lines below change just what differs.
    PictureListProfile p = ListProfile();
    p.headerBoxes = {{0, PlFormula, -1, {}}, {2, PlOrb, -1, {}}, {3, PlGlyph, -1, {}}, {9, PlPosition, -1, kRingTip}};
    p.sortKey = -1;
    p.listName = QStringLiteral("revAzideveFilter");
    p.listControls = false;
    return p;
}

// Both lists and rowClick build their picture here, so a row hands back the same values whichever
// way it is chosen.
picturetools::ListedPicture PictureOf(const PictureRow& r) {
    return picturetools::ListedPictureOf(r, r.family, picturetools::PlSort5, picturetools::PlOrb);
}

std::vector<PlusListRow> ListRows(std::vector<PictureRow> rows) {
    // Only the PictureRow part of each element is filled, by moving; what PlusListRow adds keeps
    // its default. Order and number of rows stay the same.
    std::vector<PlusListRow> out(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) static_cast<PictureRow&>(out[i]) = std::move(rows[i]);
    return out;
}

// Text that is empty or not a whole number gives the fallback: " 12 " gives 12, while "" with a
// fallback of -1 gives -1.
int NumberOr(const QString& text, int otherwise) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? v : otherwise;
}

// The list's controls the window does not show keep names of their own, so the
// window's controls are found by theirs.
void RenameFilterControls(PictureList& l) {
    const QString prefix = QStringLiteral("revAzideveFilter.");
    // The toolkit's own parts keep their names: it finds them by these.
    const auto ours = [](const QObject* o) {
        // Unnamed objects are skipped as well, so they do not end up with the bare prefix as a
        // name.
        return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
    };
    // The search goes through children at any depth. It must run once for a list, after its
    // controls are made: a second run would put the prefix in front of names that already have it.
    // The view itself is left out here and gets its plain name below.
    for (QWidget* w : l.findChildren<QWidget*>())
        if (ours(w) && w != l.revAzideve) w->setObjectName(prefix + w->objectName());
    for (QAction* a : l.findChildren<QAction*>())
        if (ours(a)) a->setObjectName(prefix + a->objectName());
    l.revAzideve->setObjectName(QStringLiteral("revAzideveFilter"));
    l.setObjectName(QStringLiteral("PictureListFilter"));
}

}  // namespace

// Builds the controls and connects them; Load asks for the first scan. Presetting buttons with
// setChecked is harmless here, since clicked and triggered do not answer it.
frmSensitivePointPLus::frmSensitivePointPLus(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QString::fromUtf8("กรองจุดอิทธิพล"));
    resize(px(kDesignWidth), px(kDesignHeight));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    auto* families = new QGridLayout;
    static const char* const captions[4] = {"A+B-C", "A+B+C", "A-B-C", "A/B//C"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option->setObjectName(Indexed("OptFormula", i));
        connect(option, &QRadioButton::clicked, this, [this, i] { OptFormula_Click(i); });
        // Two options to a row: option 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
        families->addWidget(option, i / 2, i % 2);
        OptFormula[size_t(i)] = option;
    }
    OptFormula[0]->setChecked(true);
    column->addLayout(families);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    static const char* const tips[6] = {nullptr, "ดวงกำเนิด", nullptr, "กรองสมการซ้ำ", "Copy คำแปลทีกรองแล้วไปแสดงผล",
                                        "เปิดปิดคำแปล"};
    static const char* const faces[6] = {nullptr, "P", "R", "F", "C", "M"};
    for (int b = 1; b <= 5; ++b) {
        QAction* a = Toolbar2->addAction(shellui::TextIcon(QString::fromLatin1(faces[b]), 16, 1, 3, 11), QString());
        a->setObjectName(Indexed("Toolbar2", b));
        if (tips[b]) a->setToolTip(QString::fromUtf8(tips[b]));
        // Buttons 1, 3 and 5 hold a state that is read later; 2 and 4 just act when clicked.
        a->setCheckable(b == 1 || b == 3 || b == 5);
        connect(a, &QAction::triggered, this, [this, b] { Toolbar2_ButtonClick(b); });
        Toolbar2Buttons[size_t(b)] = a;
    }
    column->addWidget(Toolbar2);

    list = new PictureList(context, ListProfile(), this);
    // The list gets its rows by calling scan with its own harmonic class and orb. The last
    // function turns a row into a picture for the list and also notes this list in clickedList_,
    // so that txtStar answers from the list used last.
    model_ = list->bind<PlusListRow>(
        PlusColumns(), [this](const PictureListRequest& r) { return scan(r.harmonicClass, r.orbMinutes); },
        [this](const PlusListRow& r) {
            clickedList_ = list;
            return PictureOf(r);
        });
    // Toolbar1 switches rings on and off: check buttons of their own on the list's bar.
    static const char* const ringTips[4] = {nullptr, "ดวงกำเนิด", "ดวงโค้ง", "ดวงจร"};
    for (int b = 1; b <= 3; ++b) {
        QAction* a = list->Toolbar1->addAction(QString::number(b));
        a->setObjectName(Indexed("Toolbar1", b));
        a->setToolTip(QString::fromUtf8(ringTips[b]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        Toolbar1Buttons[size_t(b)] = a;
    }
    Toolbar1Buttons[1]->setChecked(true);
    // The filtered list has to cover this view, so eventFilter watches it for moves and resizes.
    // Such events can come before filterList is made, which is why placeFilterList tests for null.
    list->revAzideve->installEventFilter(this);
    column->addWidget(list, 1);

    // A child of the result list and in no layout of this window: it can lie on top of the view,
    // and its geometry is counted in the result list's coordinates.
    filterList = new PictureList(context, FilterProfile(), list);
    // The request is ignored and filtered_ is returned as it stands, so filtered_ must be set
    // before filterList->rebuild() is called.
    filterModel_ = filterList->bind<PlusListRow>(
        PlusColumns(), [this](const PictureListRequest&) { return filtered_; },
        [this](const PlusListRow& r) {
            clickedList_ = filterList;
            return PictureOf(r);
        });
    // Lets eventFilter catch a press on these boxes and pass it to the result list.
    for (const auto& [box, edit] : filterList->zavIzidado) edit->installEventFilter(this);
    RenameFilterControls(*filterList);
    filterList->hide();

    // Makes a pick handler for one list. The list is captured and its rows are looked up when the
    // pick comes, so a rebuild in between does no harm; a row number outside the present rows is
    // dropped.
    const auto pick = [this](PictureList* from) {
        return [this, from](int row) {
            const std::vector<PlusListRow>& rows = (from == list ? model_ : filterModel_)->rows();
            if (row < 0 || row >= int(rows.size())) return;
            const PlusListRow& r = rows[size_t(row)];
            // Raised before the pick is posted, so the flag is already up when the post goes out.
            // Load, the next scan and, while the open flag is set, the window becoming active
            // lower it again.
            ToolFlags().SensitivePointPlusPicked = true;
            this->context().picks.Post(picturetools::SensitivePointPlusPick{QString::number(r.family), r.a, r.b,
                                                                                r.c, r.ring, r.longitude});
        };
    };
    list->Pick = pick(list);
    filterList->Pick = pick(filterList);
    connect(list, &PictureList::rowClicked, this, [this](int row) {
        if (row >= 0 && row < int(model_->rows().size())) rowClick(*list, model_->rows()[size_t(row)]);
    });
    connect(filterList, &PictureList::rowClicked, this, [this](int row) {
        if (row >= 0 && row < int(filterModel_->rows().size())) rowClick(*filterList, filterModel_->rows()[size_t(row)]);
    });
    // After every scan (whatever control asked for it) the filter follows.
    connect(list, &PictureList::rebuilt, this, [this] { showFiltered(); });

    // The shown columns in their design widths (twips): class, formula, position, orb.
    static const int widths[5] = {0, 330, 1210, 700, 600};
    // Both lists get the same widths, so the columns do not jump when the filtered list covers the
    // other.
    for (QTreeView* view : {list->revAzideve, filterList->revAzideve})
        for (int c = picturetools::PlGlyph; c <= picturetools::PlOrb; ++c) view->setColumnWidth(c, px(widths[c]));

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    column->addWidget(txtResult);
}

shellui::HitListAccess* frmSensitivePointPLus::hits() const { return &context().hits; }

namespace {
// Copies just the PictureRow part of each row, in the order the model has now. A missing model
// gives an empty result.
std::vector<PictureRow> RowsOf(const shellui::RowTableModel<PlusListRow>* model) {
    if (!model) return {};
    return {model->rows().begin(), model->rows().end()};
}
}  // namespace

std::vector<PictureRow> frmSensitivePointPLus::ListedRows() const { return RowsOf(model_); }

std::vector<PictureRow> frmSensitivePointPLus::FilteredRows() const { return RowsOf(filterModel_); }

const std::array<QString, 8>& frmSensitivePointPLus::txtStar() const {
    // Stands in until a row has been used. It is static because the method returns a reference,
    // which must outlive the call.
    static const std::array<QString, 8> none{};
    return clickedList_ ? clickedList_->txtStar : none;
}

// The order matters: the size is measured first, then the starting choices are set, then the scan
// reads them, and last the window takes the main window's height.
void frmSensitivePointPLus::Load() {
    if (!list) return;
    ToolFlags().SensitivePointPlusPicked = false;
    fixedWidth_ = width();
    // Taken while the window still has its own height, before the last placement changes it. At
    // 530 pixels it is 7950 - 530 * 15 = 0; at 520 pixels it is 150 twips.
    loadCorrection_ = kDesignHeight - height() * kTwipsPerPixel;
    const QRect frame = context().anchor->frameGeometry();
    // The window goes 3500 twips to the left of the main window, but not past x = 0, so near the
    // screen's edge it overlaps the main window instead.
    shellui::PlaceWindow(this, QRect(QPoint(std::max(0, frame.left() - px(3500)), frame.top()), size()));
    QFont resultFont = txtResult->font();
    resultFont.setPointSize(std::max(1, context().session.options().FontSize));
    // Qt takes no point size of 0 or less, so a font option that is not set or negative becomes 1.
    txtResult->setFont(resultFont);
    family_ = picturetools::FamilySumMinus;
    OptFormula[0]->setChecked(true);
    list->setHarmonicClass(3);
    Toolbar2Buttons[1]->setChecked(false);
    list->txtFormula->setText(QStringLiteral("60"));
    RunPlusScan();
    setFixedWidth(fixedWidth_);
    // x() is read again so that the window keeps the place it has now. fixedWidth_ is already set,
    // so the resize to the main window's height also runs the layout.
    shellui::PlaceWindow(this, QRect(QPoint(x(), frame.top()), QSize(fixedWidth_, context().anchor->height())));
}

// ---------------------------------------------------------------- the scan

std::vector<PlusListRow> frmSensitivePointPLus::scan(int harmonicClass, int orbMinutes) {
    // Gathers the request from the main window's hit list and this window's buttons at the moment
    // of the call. Nothing is cached between scans, so a button changed before a rebuild counts at
    // once.
    picturetools::PictureScanRequest r;
    shellui::HitListAccess* p = hits();
    if (!p) return {};
    const std::array<QString, 14> boxes = p->HeaderBoxes();
    bool known = false;
    r.point = engine::Angle(boxes[8].trimmed().toInt(&known));
    // Before any point-hit request box 8 holds no number: nothing is on no point.
    r.pointKnown = known && r.point >= 0 && r.point < 1296000;
    // A full circle is 360 * 60 * 60 = 1296000 arc-seconds, so 1295999 is the last valid point. A
    // box with a negative number or with 1296000 counts as unknown, and the point is put back to 0
    // to stay in range.
    if (!r.pointKnown) r.point = 0;
    r.hitListRequest = p->HitListRequest();
    r.pointLabel = boxes[0];
    // Copies as many leading boxes as the request has room for, which must not be more than the 14
    // read above.
    for (size_t i = 0; i < r.mainHeaderBoxes.size(); ++i) r.mainHeaderBoxes[i] = boxes[i];
    r.harmonicClass = harmonicClass;
    r.orbMinutes = orbMinutes;
    r.family = family_;
    r.personalPicturesOnly = Toolbar2Buttons[1]->isChecked();
    // Indexed by button number, 1 to 3, so slot 0 keeps its default.
    for (int b = 1; b <= 3; ++b) r.ringButtons[size_t(b)] = Toolbar1Buttons[size_t(b)]->isChecked();
    search::HitOptions o;
    p->Snapshot(o);
    r.chkTransNeptune = o.chkTransNeptune;
    r.Check2Direction = o.Check2Direction;
    r.glyphs.imgStarR = o.imgStarR;
    r.glyphs.imgStarT = o.imgStarT;
    r.glyphs.imgStarV = o.imgStarV;

    // The qualified name matters: RunPlusScan alone would mean this window's own method, which
    // starts a rebuild and so would come back here.
    picturetools::PictureScanResult result = picturetools::RunPlusScan(context().session.state(), r);
    boxes_ = result.headerBoxes;
    // Box 2 belongs to the filter and holds its row count. It stays empty until FilterPlusRows
    // fills it again for the new rows.
    boxes_[2].clear();
    ToolFlags().SensitivePointPlusPicked = false;
    // The key comes from the scan's result and replaces the one the list had, so a scan can undo
    // an order chosen by a header box.
    list->setSortKey(result.sortKey);
    shellui::RowTableModel<PlusListRow>* model = model_;
    // The model is given the new header texts while the list is still waiting for its rows, so
    // headers and rows come from the same scan.
    model->setHeaderText(picturetools::PlFormula, boxes_[0]);
    model->setHeaderText(picturetools::PlGlyph, boxes_[3]);
    model->setHeaderText(picturetools::PlPosition, boxes_[9]);
    model->setHeaderText(picturetools::PlOrb, boxes_[4]);
    return ListRows(std::move(result.rows));
}

// Does not scan itself: rebuild calls scan back with the list's harmonic class and orb, and the
// rebuilt signal then leads to showFiltered.
void frmSensitivePointPLus::RunPlusScan() {
    if (list) list->rebuild();
}

void frmSensitivePointPLus::showFiltered() {
    if (!filterList) return;
    if (Toolbar2Buttons[3]->isChecked()) {
        FilterPlusRows();
        return;
    }
    // With the filter off the filtered rows are emptied as well as hidden, so FilteredRows does
    // not return rows of an earlier scan.
    filtered_.clear();
    boxes_[2].clear();
    filterList->rebuild();
    filterList->hide();
}

void frmSensitivePointPLus::FilterPlusRows() {
    shellui::HitListAccess* p = hits();
    if (!filterList || !p) return;
    // Works on the rows as the result list has them now and on the factors selected in the hit
    // list at this moment.
    picturetools::PlusFilterResult result = picturetools::FilterPlusRows(ListedRows(), p->SelectedFactors());
    filtered_ = ListRows(std::move(result.rows));
    boxes_[2] = QString::number(result.count);
    shellui::RowTableModel<PlusListRow>* model = filterModel_;
    model->setHeaderText(picturetools::PlFormula, boxes_[0]);
    model->setHeaderText(picturetools::PlGlyph, boxes_[3]);
    model->setHeaderText(picturetools::PlPosition, boxes_[9]);
    // Here the orb column is headed by box 2, the filter's count; the result list shows box 4 in
    // the same place.
    model->setHeaderText(picturetools::PlOrb, boxes_[2]);
    // filtered_ has its new rows by now, which this rebuild reads. The list is placed before it is
    // shown, and raised because it shares its parent with the controls it has to cover.
    filterList->rebuild();
    placeFilterList();
    filterList->show();
    filterList->raise();
}

void frmSensitivePointPLus::placeFilterList() {
    if (!filterList || !list) return;
    filterList->setGeometry(list->revAzideve->geometry());
}

// ---------------------------------------------------------------- the controls

void frmSensitivePointPLus::OptFormula_Click(int family) {
    if (!list || family < 0 || family >= picturetools::kFamilyCount) return;
    // Set before the rebuild, since scan reads family_ and not the option buttons. Checking the
    // button keeps the display right when the method is called from code, and does not run the
    // handler a second time.
    family_ = family;
    OptFormula[size_t(family)]->setChecked(true);
    RunPlusScan();
}

void frmSensitivePointPLus::Toolbar1_ButtonClick(int button) {
    // The number is checked but not passed on, because scan reads the state of the three ring
    // buttons itself.
    if (!list || button < 1 || button > 3) return;
    RunPlusScan();
}

void frmSensitivePointPLus::Toolbar2_ButtonClick(int button) {
    if (!list) return;
    switch (button) {
    // One rebuild serves all three: scan reads button 1, showFiltered reads button 3 once the rows
    // are in, and button 2 has no state and simply lists again.
    case 1:
    case 2:
    case 3: RunPlusScan(); return;
    case 4: PlusTextReport(); return;
    case 5:
        // Changes the layout alone; the rows and the reading text stay as they are.
        meaningsHidden_ = Toolbar2Buttons[5]->isChecked();
        LayoutSensitivePlus();
        return;
    default: return;
    }
}

void frmSensitivePointPLus::txtFormula_DblClick() {
    if (list) list->txtFormula_DblClick();
}

// ---------------------------------------------------------------- reading and report

void frmSensitivePointPLus::rowClick(PictureList& from, const PlusListRow& row) {
    // Noted first so that txtStar returns the boxes of the list that was clicked, which are filled
    // just below.
    clickedList_ = &from;
    const picturetools::ListedPicture p = PictureOf(row);
    from.SetSelectedPicture(picturetools::SelectedPictureOf(p, context().hits.PictureRing()));
    from.txtStar = picturetools::HandBackBoxesOf(p);
    // The marks are worked out from the row and the chart in one go, then drawn as circles, points
    // and lines, each on the ring named in marks.ring.
    const picturetools::PlusRowMarks marks = picturetools::PlusRowMarksOf(row, context().session.state());
    for (const picturetools::PlusGlyphCircle& c : marks.circles)
        context().marks.HighlightGlyph(c.factor, marks.ring, c.marker, false);
    for (const picturetools::PlusPointMark& m : marks.points)
        context().marks.MarkPicturePointOnRing(m.position, m.marker, marks.ring);
    for (const picturetools::PlusPictureLine& l : marks.lines)
        context().marks.DrawPictureLineOnRing(l.line, l.from, l.to, marks.ring);
    showReading(row);
}

void frmSensitivePointPLus::showReading(const PictureRow& row) {
    if (!txtResult) return;
    txtResult->clear();
    // Mode and factor come from the last scan's boxes, for rows of either list, because the
    // filtered rows are drawn from that same scan. A box without a number is passed on as -1.
    const int mode = NumberOr(boxes_[6], -1);
    const int factor = NumberOr(boxes_[5], -1);
    txtResult->setPlainText(shellui::ForResultBox(
        picturetools::PlusReadingText(row, mode, factor, picturetools::StoreReadingLookups())));
}

void frmSensitivePointPLus::PlusTextReport() {
    // The report is made from the filtered rows, so with the filter button up nothing is written.
    if (!list || !Toolbar2Buttons[3]->isChecked()) return;
    shellui::HitListAccess* p = hits();
    if (!p || !context().report.Available()) return;
    picturetools::PlusReportPoint point;
    // The factors are read from the hit list now, while label, degree and ring text are those of
    // the last scan.
    point.selectedFactors = p->SelectedFactors();
    point.label = boxes_[0];
    point.degreeText = boxes_[1];
    point.ringText = boxes_[10];
    const picturetools::PlusReport report = picturetools::PlusTextReport(
        FilteredRows(), family_, point, context().session.state(), picturetools::StoreReadingLookups());
    // The document is added to what the report already holds, whereas the clipboard's former
    // content is replaced.
    listingsui::AppendToReport(context().report, report.document);
    context().report.BringForward();
    QApplication::clipboard()->setText(report.clipboard);
}

// ---------------------------------------------------------------- layout and lifecycle

void frmSensitivePointPLus::LayoutSensitivePlus() {
    if (!list) return;
    if (fixedWidth_ > 0) setFixedWidth(fixedWidth_);
    // The pane's split is worked out in twips from the present height, the correction measured at
    // load and whether the meanings are hidden.
    const picturetools::PaneLayout l =
        picturetools::PlusPaneLayout(height() * kTwipsPerPixel, meaningsHidden_, loadCorrection_);
    // The minimum is dropped so that the view can shrink; the maximum is kept at 1 pixel or more
    // because the height worked out for a low window may be too small.
    list->revAzideve->setMinimumHeight(0);
    list->revAzideve->setMaximumHeight(std::max(1, px(l.listHeight)));
    // With the meanings hidden the result box lies below what the window shows.
    txtResult->setVisible(!meaningsHidden_);
    // The filtered list is in no layout and would otherwise keep its old place; eventFilter moves
    // it again when the view itself moves or changes size.
    placeFilterList();
}

void frmSensitivePointPLus::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // fixedWidth_ is 0 until Load, and so is a layout's correction not yet measured; a minimised
    // window is left alone too.
    if (fixedWidth_ > 0 && !isMinimized()) LayoutSensitivePlus();
}

void frmSensitivePointPLus::changeEvent(QEvent* event) {
    shellui::ToolWindow::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation; just the
    // gain goes on to lower the pick flag.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    shellui::HitListAccess* p = hits();
    if (p && ToolFlags().SensitivePointPlusOpen) ToolFlags().SensitivePointPlusPicked = false;
}

bool frmSensitivePointPLus::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed here: it goes on to the base class, so the view still handles its
    // own move or resize.
    if (list && watched == list->revAzideve && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeFilterList();
    if (filterList && event->type() == QEvent::MouseButtonPress)
        for (const auto& [box, edit] : filterList->zavIzidado)
            if (watched == edit) {
                // The boxes over the filtered list sort the result list under it.
                list->zavIzidado_Click(box);
                return true;
            }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterSensitivePointPlusWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmSensitivePointPLus, 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmSensitivePointPLus(context); }});
}

}  // namespace picturetoolsui
