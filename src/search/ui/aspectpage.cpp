/*
 * Builds the page that shows the aspects between two chart rings as a grid or a sorted list, with
 * a pattern search beside the list, and ties it to the main window and the wheel. The toolbars
 * choose the column, row and apex rings, and their handlers store the choice before refilling.
 * RefreshAspectViews works only while PatternViewsStale is set, so whoever wants a refill sets
 * that flag first. A search leaves its rows in patterns_, a click turns one into PatternSelection,
 * and a double-click draws that selection on the wheel. AttachAspectViews makes the page once and
 * fills the picture's service callbacks.
 */
#include "search/ui/aspectpage.h"
#include "shell/ui/rowtablemodel.h"

#include "platform/encoding.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/fonts.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/textfit.h"
#include "store/lookups.h"
#include "wheel/aspectlines.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace searchui {
namespace {

// Names a member of a control array: Toolbar5 with index 2 gives Toolbar5(2).
QString arrayName(const QString& name, int i) { return name + u'(' + QString::number(i) + u')'; }

// Layout twips to pixels.
int px(int twips) { return twips / 15; }

// Fills slots 1 to 3 of buttons and leaves slot 0 alone, so a button's index in the array is also
// the button number that the click handlers take.
QToolBar* ringToolbar(QWidget* parent, const QString& name, std::array<QAction*, 4>& buttons, bool exclusive) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    auto* group = exclusive ? new QActionGroup(bar) : nullptr;
    const char* tips[3] = {"Radix", "SolarArc", "Transit"};
    // The tags follow the button order, not the number order: the second button, SolarArc, carries
    // 2 and the third, Transit, carries 1.
    const char* tags[3] = {"0", "2", "1"};
    for (int b = 1; b <= 3; ++b) {
        QAction* a = bar->addAction(QString::fromLatin1(tips[b - 1]));
        a->setObjectName(arrayName(name, b));
        a->setToolTip(QString::fromLatin1(tips[b - 1]));
        a->setData(QString::fromLatin1(tags[b - 1]));
        a->setCheckable(true);
        if (group) group->addAction(a);
        buttons[size_t(b)] = a;
    }
    // This emits no actionTriggered, so presetting the first button runs no handler.
    buttons[1]->setChecked(true);
    // All three buttons stay on show (no overflow menu).
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return bar;
}

// A width of 0 hides the column but keeps its texts, which the code still uses as sort keys and as
// factor codes.
QTreeWidget* reportList(QWidget* parent, const QString& name, const QStringList& headers, const QList<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setFont(QFont(shell::kGlyphFontFamily));
    // A word among the headers ("Orb") in the program's letters: the symbol font's
    // strokes would spell it.
    for (int c = 0; c < headers.size(); ++c)
        if (shellui::HeaderIsWord(headers[c]))
            list->headerItem()->setData(c, Qt::FontRole, shellui::RowTableModelBase::PlainHeaderFont());
    for (int c = 0; c < widths.size(); ++c) {
        list->setColumnWidth(c, px(widths[c]));
        if (widths[c] == 0) list->setColumnHidden(c, true);
    }
    // A tree's header sends sectionClicked only when its sections are clickable, and the sorting
    // of both lists depends on that signal.
    list->header()->setSectionsClickable(true);
    return list;
}

// The program's letters at the list's size.
QVariant PatternNameFont() { return shellui::RowTableModelBase::PlainHeaderFont(); }

}  // namespace

// Makes the widgets, connects them, and then writes the grid's headings. The aspects themselves
// are not looked up here; they wait for the first RefreshAspectViews with the stale flag set. The
// page keeps a reference to main, which must outlive it.
AspectPage::AspectPage(shellui::divAdudozu& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("AspectPage"));
    // The page takes the room its strip has; it asks for no least size of its own,
    // so the window still fits a small screen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* top = new QHBoxLayout;
    Toolbar5 = ringToolbar(this, QStringLiteral("Toolbar5"), Toolbar5Buttons, true);
    Toolbar13 = ringToolbar(this, QStringLiteral("Toolbar13"), Toolbar13Buttons, true);
    CheckSoftAspect = new QCheckBox(QStringLiteral("Soft Aspect"), this);
    CheckSoftAspect->setObjectName(QStringLiteral("CheckSoftAspect"));
    CheckHarmonic5th = new QCheckBox(QStringLiteral("Harmonic 5th"), this);
    CheckHarmonic5th->setObjectName(QStringLiteral("CheckHarmonic5th"));
    const char* views[2] = {"ListView", "Table"};
    // The two radio buttons share the page as parent, and Qt makes such buttons exclude each
    // other, so no button group is needed.
    for (int i = 0; i < 2; ++i) {
        OptListAspect[size_t(i)] = new QRadioButton(QString::fromLatin1(views[i]), this);
        OptListAspect[size_t(i)]->setObjectName(arrayName(QStringLiteral("OptListAspect"), i));
    }
    // The ring buttons on one row, the boxes on the next: the side panel is narrow.
    for (QWidget* w : std::initializer_list<QWidget*>{Toolbar5, Toolbar13}) top->addWidget(w);
    top->addStretch(1);
    layout->addLayout(top);
    auto* boxes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckSoftAspect, CheckHarmonic5th, OptListAspect[0],
                                                      OptListAspect[1]})
        boxes->addWidget(w);
    boxes->addStretch(1);
    layout->addLayout(boxes);

    // The table, and over it the frame with the list and the pattern search.
    flxAspect = new QTableWidget(23, 23, this);
    flxAspect->setObjectName(QStringLiteral("flxAspect"));
    // Row 0 and column 0 of the 23 hold the page's own headings, which is why Qt's headers are
    // hidden and factor f sits at index f + 1.
    flxAspect->horizontalHeader()->hide();
    flxAspect->verticalHeader()->hide();
    flxAspect->setFont(QFont(shell::kGlyphFontFamily));
    flxAspect->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(flxAspect, 1);

    Frame3_3 = new QWidget(this);
    Frame3_3->setObjectName(QStringLiteral("Frame3(3)"));
    auto* frame = new QHBoxLayout(Frame3_3);
    frame->setContentsMargins(0, 0, 0, 0);
    lvwAspect = reportList(Frame3_3, QStringLiteral("lvwAspect"),
                           {QString(), QString(), QString(platform::GlyphChar(227)), QString(), QString(),
                            QStringLiteral("Orb"), QStringLiteral("Sort1"), QStringLiteral("i"), QStringLiteral("j"),
                            QStringLiteral("k"), QStringLiteral("Sort2"), QStringLiteral("Sort3"), QStringLiteral("Sort4")},
                           {0, 450, 320, 450, 800, 700, 0, 0, 0, 0, 0, 0, 0});
    // The list keeps its shown columns in sight (the angle and the orb last); the
    // pattern search beside it takes what is left.
    lvwAspect->header()->setStretchLastSection(false);
    shellui::HoldListColumnsInSight(lvwAspect, false);
    // The list pointer is captured by value because the lambda stays connected after the
    // constructor has returned. It has to run again after a column is resized, or the old maximum
    // would hold the list at its former width.
    const auto noWider = [list = lvwAspect] { list->setMaximumWidth(list->minimumWidth()); };
    noWider();
    connect(lvwAspect->header(), &QHeaderView::sectionResized, lvwAspect, noWider);
    frame->addWidget(lvwAspect, 0);
    auto* patterns = new QWidget(Frame3_3);
    patterns->setObjectName(QStringLiteral("Frame3(4)"));
    auto* pl = new QVBoxLayout(patterns);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* prow = new QHBoxLayout;
    cmdPlanetPattern = new QPushButton(QStringLiteral("Search"), patterns);
    cmdPlanetPattern->setObjectName(QStringLiteral("cmdPlanetPattern"));
    Toolbar6 = ringToolbar(patterns, QStringLiteral("Toolbar6"), Toolbar6Buttons, true);
    CheckPattern22 = new QCheckBox(QStringLiteral("22:30"), patterns);
    CheckPattern22->setObjectName(QStringLiteral("CheckPattern22"));
    CheckRactangle = new QCheckBox(QStringLiteral("Rectangle"), patterns);
    CheckRactangle->setObjectName(QStringLiteral("CheckRactangle"));
    // Two rows: beside the aspect list the search's side is too narrow for one.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPlanetPattern, Toolbar6}) prow->addWidget(w);
    prow->addStretch(1);
    pl->addLayout(prow);
    auto* boxesRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckPattern22, CheckRactangle}) boxesRow->addWidget(w);
    boxesRow->addStretch(1);
    pl->addLayout(boxesRow);
    lvwPlanetPattern = reportList(patterns, QStringLiteral("lvwPlanetPattern"),
                                  {QString(), QString(), QString(), QString(), QStringLiteral("i"), QStringLiteral("j"),
                                   QStringLiteral("k"), QString(), QStringLiteral("kPla")},
                                  {0, 1150, 450, 800, 0, 0, 0, 450, 0});
    pl->addWidget(lvwPlanetPattern, 2);
    txtPatterns = new QPlainTextEdit(patterns);
    txtPatterns->setObjectName(QStringLiteral("txtPatterns"));
    txtPatterns->setReadOnly(true);
    pl->addWidget(txtPatterns, 1);
    frame->addWidget(patterns, 1);
    layout->addWidget(Frame3_3, 1);

    // The handler gets the action's index in the array, which is the button number 1 to 3;
    // RingOfButton then turns it into a ring.
    connect(Toolbar5, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar5_ButtonClick(int(std::find(Toolbar5Buttons.begin(), Toolbar5Buttons.end(), a) - Toolbar5Buttons.begin())); });
    connect(Toolbar13, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar13_ButtonClick(int(std::find(Toolbar13Buttons.begin(), Toolbar13Buttons.end(), a) - Toolbar13Buttons.begin())); });
    connect(Toolbar6, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar6_ButtonClick(int(std::find(Toolbar6Buttons.begin(), Toolbar6Buttons.end(), a) - Toolbar6Buttons.begin())); });
    // The clicked signal comes from the user and not from setChecked, so setting a box in code
    // starts no refill. Both boxes share one handler because options() reads the two together.
    connect(CheckSoftAspect, &QCheckBox::clicked, this, [this] { CheckSoftAspect_Click(); });
    connect(CheckHarmonic5th, &QCheckBox::clicked, this, [this] { CheckSoftAspect_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(OptListAspect[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptListAspect_Click(i); });
    // The handler counts columns from 1, the header from 0.
    connect(lvwAspect->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwAspect_ColumnClick(c + 1); });
    connect(lvwPlanetPattern->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The order flips at each header click, whichever column is hit, so moving to another
        // column also reverses the direction.
        patternOrder_ = patternOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        lvwPlanetPattern->sortItems(c, patternOrder_);
    });
    connect(cmdPlanetPattern, &QPushButton::clicked, this, [this] { cmdPlanetPattern_Click(); });
    // The 22:30 box is an argument of the search itself, so a change needs a new search and not
    // just a new display.
    connect(CheckPattern22, &QCheckBox::clicked, this, [this] { cmdPlanetPattern_Click(); });
    connect(CheckRactangle, &QCheckBox::clicked, this, [this] { CheckRactangle_Click(); });
    // The row's present position is passed, which after a header sort need not be its index in
    // patterns_.
    connect(lvwPlanetPattern, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwPlanetPattern_ItemClick(lvwPlanetPattern->indexOfTopLevelItem(item)); });
    connect(lvwPlanetPattern, &QTreeWidget::itemDoubleClicked, this, [this] { lvwPlanetPattern_DblClick(); });

    setFlexAspect();
    setFlexAspectHead(0);
    // The list view with the pattern search is on show when the window opens.
    OptListAspect[0]->setChecked(true);
    // Since setChecked does not emit clicked, the handler is called by hand; otherwise the frame
    // and the table would both be visible.
    OptListAspect_Click(0);
}

// The wheel's own options are the base when a picture exists, and defaults otherwise. The page's
// two boxes are written last and so override the wheel's values for the page's views.
search::AspectGridOptions AspectPage::options() const {
    search::AspectGridOptions o;
    if (wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>()) o = search::WheelAspectOptions(picture->wheelState());
    o.CheckSoftAspect = CheckSoftAspect->isChecked();
    o.CheckHarmonic5th = CheckHarmonic5th->isChecked();
    return o;
}

// The radix ring has no switch and counts as shown. Rings 1 and 2 depend on the flag at index 22
// of their own array, not on the flags of single factors.
bool AspectPage::ringShown(int ring) const {
    const engine::ChartView& v = main_.view();
    if (ring == 1) return v.imgStarT[22];
    if (ring == 2) return v.imgStarV[22];
    return true;
}

// Sets the cell sizes and the row headings only; the column headings need a separate
// setFlexAspectHead call, as in the constructor.
void AspectPage::setFlexAspect() {
    for (int r = 0; r < 23; ++r) flxAspect->setRowHeight(r, px(305));
    for (int c = 0; c < 23; ++c) flxAspect->setColumnWidth(c, px(305));
    setFlexAspectRow(0);
}

void AspectPage::setFlexAspectHead(int starType) {
    for (int f = 0; f <= 21; ++f) {
        auto* item = new QTableWidgetItem(search::AspectHeaderText(f, starType));
        item->setTextAlignment(Qt::AlignCenter);
        // The table owns its items and deletes the one it replaces, so repeated calls do not pile
        // up old headings.
        flxAspect->setItem(0, f + 1, item);
    }
}

void AspectPage::setFlexAspectRow(int starType) {
    for (int f = 0; f <= 21; ++f) {
        auto* item = new QTableWidgetItem(search::AspectHeaderText(f, starType));
        item->setTextAlignment(Qt::AlignCenter);
        flxAspect->setItem(f + 1, 0, item);
    }
}

// One pair search serves two displays: mode 0 fills the grid and mode 1 the list. The mode also
// goes into the search, so the pairs found for one display should not be reused for the other.
void AspectPage::FillAspectGrid(int columnRing, int lastFactor, int rowRing, int mode) {
    const auto pairs = search::FindAspectPairs(main_.state(), main_.view(), options(), columnRing, lastFactor, rowRing, mode);
    if (mode == 0) {
        const search::AspectCells cells = search::AspectGridCells(pairs);
        // All 22 by 22 cells get a new item, so no mark from an earlier ring or option survives.
        // Pair i, j lands at i + 1, j + 1, beside the headings.
        for (int i = 0; i <= 21; ++i)
            for (int j = 0; j <= 21; ++j) {
                auto* item = new QTableWidgetItem(cells[size_t(i)][size_t(j)]);
                item->setTextAlignment(Qt::AlignCenter);
                flxAspect->setItem(i + 1, j + 1, item);
            }
    } else if (mode == 1) {
        // Sorting stays off while the rows go in, and one sortItems call at the end orders them.
        lvwAspect->setSortingEnabled(false);
        lvwAspect->clear();
        QList<QTreeWidgetItem*> items;
        for (const auto& row : search::AspectListRows(main_.state(), pairs, columnRing, rowRing)) {
            auto* item = new QTreeWidgetItem;
            for (int c = 0; c < 9; ++c) item->setText(c, row.cells[size_t(c)]);
            for (int c : {1, 2, 3}) item->setTextAlignment(c, Qt::AlignCenter);
            for (int c : {4, 5}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        lvwAspect->addTopLevelItems(items);
        // A refill goes back to column 1 as the key but keeps the direction last chosen by a
        // header click.
        lvwAspect->sortItems(1, aspectOrder_);
    }
}

void AspectPage::RefreshAspectViews() {
    engine::ChartView& v = main_.view();
    // Only the column ring is tested here; the apex ring is tested by the pattern search itself.
    // That search may clear the stale flag on its way out, which does no harm to the grid fill
    // after it, because the flag has already been read.
    if (v.PatternViewsStale && ringShown(AspectColumnRing)) {
        FillAspectGrid(AspectColumnRing, 21, AspectRowRing, 1);
        cmdPlanetPattern_Click();
        FillAspectGrid(AspectColumnRing, 21, AspectRowRing, 0);
    }
    // The flag is cleared even when the ring was hidden and nothing was filled, so a later refill
    // needs it set again.
    v.PatternViewsStale = false;
}

void AspectPage::Toolbar5_ButtonClick(int button) {
    const int ring = search::RingOfButton(button);
    if (ring < 0) return;
    // The choice is stored before the visibility test, so a ring that is hidden now is still the
    // one used by the next refill.
    AspectColumnRing = ring;
    if (!ringShown(ring)) return;
    // The heading takes the button's place in the toolbar, 0 to 2, and not the ring number.
    setFlexAspectHead(button - 1);
    main_.view().PatternViewsStale = true;
    RefreshAspectViews();
}

// Works like Toolbar5_ButtonClick for the row side. RefreshAspectViews looks at the column ring,
// so while that one is hidden this click changes the row headings but refills nothing.
void AspectPage::Toolbar13_ButtonClick(int button) {
    const int ring = search::RingOfButton(button);
    if (ring < 0) return;
    AspectRowRing = ring;
    if (!ringShown(ring)) return;
    setFlexAspectRow(button - 1);
    main_.view().PatternViewsStale = true;
    RefreshAspectViews();
}

void AspectPage::Toolbar6_ButtonClick(int button) {
    const int ring = search::RingOfButton(button);
    if (ring < 0) return;
    PatternApexRing = ring;
    // The apex ring matters to the pattern search alone, so the list and the grid are left as they
    // are and the stale flag is not needed.
    if (ringShown(ring)) cmdPlanetPattern_Click();
}

void AspectPage::CheckSoftAspect_Click() {
    // Without the flag RefreshAspectViews would return with the old aspects still on show, since
    // it does not compare options.
    main_.view().PatternViewsStale = true;
    RefreshAspectViews();
}

void AspectPage::OptListAspect_Click(int index) { Frame3_3->setVisible(index == 0); flxAspect->setVisible(index != 0); }

void AspectPage::lvwAspect_ColumnClick(int column) {
    aspectOrder_ = aspectOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Maps the clicked column, counted from 1, to the column that sorts it, counted from 0. A
    // click on the Orb heading arrives as 6 and sorts by hidden column 8; a click on the first
    // glyph column arrives as 2 and sorts by its own text in column 1.
    static const std::map<int, int> kKeys{{2, 1}, {3, 6}, {4, 3}, {5, 7}, {6, 8}};
    // A column without an entry keeps the present key and only turns the order round; a negative
    // sort column means none is set yet, and column 1 stands in.
    int key = lvwAspect->sortColumn() < 0 ? 1 : lvwAspect->sortColumn();
    if (const auto it = kKeys.find(column); it != kKeys.end()) key = it->second;
    lvwAspect->sortItems(key, aspectOrder_);
}

// Searches afresh and replaces patterns_. With the apex ring hidden it leaves the earlier results
// on show and only clears the stale flag.
void AspectPage::cmdPlanetPattern_Click() {
    if (!ringShown(PatternApexRing)) {
        main_.view().PatternViewsStale = false;
        return;
    }
    patterns_ = search::FindPlanetPatterns(main_.state(), AspectColumnRing, PatternApexRing, CheckPattern22->isChecked());
    if (CheckRactangle->isChecked()) {
        search::FindPlanetPatterns2(main_.state(), AspectColumnRing, PatternApexRing, patterns_);
        // The sort brings rows of the same name together after the second search, and being stable
        // it keeps the order in which they were found within a name.
        std::stable_sort(patterns_.begin(), patterns_.end(),
                         [](const auto& a, const auto& b) { return a.name < b.name; });
    }
    showPatterns();
}

// Works on the results already in patterns_, without the new first search and the sort by name
// that cmdPlanetPattern_Click makes.
void AspectPage::FindPlanetPatterns2() {
    search::FindPlanetPatterns2(main_.state(), AspectColumnRing, PatternApexRing, patterns_);
    showPatterns();
}

void AspectPage::CheckRactangle_Click() {
    // Ticking the box runs the second search on the present results; clearing it repeats the first
    // search, which rebuilds patterns_ without the second one's part.
    if (CheckRactangle->isChecked()) FindPlanetPatterns2();
    else cmdPlanetPattern_Click();
}

void AspectPage::showPatterns() {
    lvwPlanetPattern->clear();
    QList<QTreeWidgetItem*> items;
    for (const auto& row : patterns_) {
        auto* item = new QTreeWidgetItem;
        // The hidden columns carry the factor codes with the row, so a click can read them from
        // the item even after the list has been sorted differently from patterns_.
        for (int c = 0; c < 9; ++c) item->setText(c, row.cells[size_t(c)]);
        // The pattern's name ("T060", "Wedge") is a word beside the glyphs.
        item->setData(1, Qt::FontRole, PatternNameFont());
        items << item;
    }
    lvwPlanetPattern->addTopLevelItems(items);
}

void AspectPage::lvwPlanetPattern_ItemClick(int row) {
    QTreeWidgetItem* item = lvwPlanetPattern->topLevelItem(row);
    // A position outside the list gives a null item, and the earlier selection then stays in
    // force.
    if (!item) return;
    search::PatternRow r;
    r.i = item->text(4).toInt();
    r.j = item->text(5).toInt();
    r.k = item->text(6).toInt();
    // The empty cell has to be tested first: toInt would read it as 0, which is a factor of its
    // own, while -1 means the pattern has no fourth factor.
    r.p = item->text(8).isEmpty() ? -1 : item->text(8).toInt();
    PatternSelection = r;
    PatternSelected = true;
    // The lookup takes factor + 1 because 0 means no factor there. The second lookup, with p in
    // the place of k, is made only for a pattern with a fourth factor.
    const QString mk = store::LookupFormulaMeaning(2, r.i + 1, r.j + 1, r.k + 1);
    const QString mp = r.p >= 0 ? store::LookupFormulaMeaning(2, r.i + 1, r.j + 1, r.p + 1) : QString();
    // The text now in the box is an argument of the new one, so it must be read before the box is
    // overwritten.
    txtPatterns->setPlainText(search::PatternMeaningText(main_.state(), r, mk, mp, txtPatterns->toPlainText()));
}

void AspectPage::lvwPlanetPattern_DblClick() {
    // PatternSelection means something only after a row has been clicked, so a double-click
    // without a selection does nothing.
    if (!PatternSelected) return;
    wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
    if (!picture) return;
    // Indexed by ring number, 0 radix, 1 transit, 2 solar arc, which differs from the order of the
    // toolbar buttons.
    static constexpr int kSet[3] = {wheel::SetR, wheel::SetT, wheel::SetV};
    const int set = kSet[PatternApexRing];
    wheel::WheelContext c = picture->context();
    // On a ring other than the radix the apex glyph must be shown on the wheel; otherwise the call
    // ends before anything is activated, drawn or switched to.
    if (PatternApexRing != 0 && !wheel::GlyphShown(c.view, c.w, set, PatternSelection.k)) return;
    main_.wheel().composer->ActivateGlyph(PatternSelection.k, set);
    wheel::DrawPictureFigure(c, search::DrawPatternFigure(c.chart, PatternSelection, AspectColumnRing, PatternApexRing));
    picture->update();
    if (shellui::MainMenus* menus = main_.part<shellui::MainMenus>()) menus->SSTab1->setCurrentIndex(0);
}

namespace {

// The aspect grid of a ring pair, found from the picture's chart and options and
// drawn on it.
void FillAspectGridOnWheel(wheel::ChartPicture& picture, int columnRing, int rowRing) {
    // The options come from the wheel alone; unlike AspectPage::options, the page's check boxes
    // have no say in the chords drawn here.
    const wheel::WheelContext c = picture.context();
    const search::AspectGridOnWheel grid =
        search::FillAspectGridOnWheel(c.chart, c.view, search::WheelAspectOptions(c.w), columnRing, 21, rowRing);
    wheel::DrawAspectChords(c, grid.chords);
}

}  // namespace

// May be called again: an existing page is returned at once, so the connections, the command and
// the callbacks are set up a single time. The page is a child of main and is deleted with it.
AspectPage* AttachAspectViews(shellui::divAdudozu& main) {
    if (AspectPage* existing = main.findPart<searchui::AspectPage>()) return existing;
    auto* page = new AspectPage(main, &main);
    main.addPart(page);
    // Until a tab takes it in, the page is a bare child of the window and would otherwise appear
    // on top of the window's contents.
    page->hide();
    // Nothing has been listed yet: the first visit of the tab builds the views.
    main.view().PatternViewsStale = true;
    // The page lives in the side panel's page strip, made once the window is built.
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, page, [page, &main] {
        wheel::LayerControls* layers = main.part<wheel::LayerControls>();
        QTabWidget* tabs = layers ? layers->tabWheelTables : nullptr;
        // The indexOf test keeps a repeated signal from adding the page a second time.
        if (tabs && tabs->indexOf(page) < 0) tabs->addTab(page, QStringLiteral("มุมสัมพันธ์ดาว"));
        // The tab strips are made after the wheel attaches.
        if (shellui::MainMenus* menus = main.findPart<shellui::MainMenus>()) {
            // The first callback brings the page to the front and the second tells whether the
            // strip holds it. Both look up the layer controls at the time of the call and cope
            // with finding none.
            menus->SetTabPage(1, 4,
                              [page, &main] {
                                  wheel::LayerControls* layers = main.part<wheel::LayerControls>();
                                  QTabWidget* tabs = layers ? layers->tabWheelTables : nullptr;
                                  if (tabs && tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
                              },
                              [page, &main] {
                                  wheel::LayerControls* layers = main.part<wheel::LayerControls>();
                                  return layers && layers->tabWheelTables && layers->tabWheelTables->indexOf(page) >= 0;
                              });
            if (wheel::ChartPicture* picture = main.part<wheel::ChartPicture>()) {
                // With page as the context object, Qt drops this connection when the page is
                // destroyed. The 4 is the same tab index that SetTabPage was given above.
                QObject::connect(menus->SSTab1, &QTabBar::currentChanged, page,
                                 [picture](int tab) { picture->redraw().inputs.aspectPageShown = tab == 4; });
            }
        }
    });
    // The command finds the page through the window it is called with instead of holding a
    // pointer. It does not set the stale flag, so it refills only when something else has set it.
    shellui::MenuCommands().Register({shell::commands::kRefreshAspectViews, [](shellui::divAdudozu& m) {
                                          if (AspectPage* p = m.part<searchui::AspectPage>()) p->RefreshAspectViews();
                                      }, {}});
    wheel::ChartPicture* picture = main.part<wheel::ChartPicture>();
    // Without a picture the page still has its tab and its command, but there is nowhere to
    // install the callbacks below.
    if (!picture) return page;
    wheel::RedrawServices& services = picture->redraw().services;
    // Every redraw or module change while the tab shows rebuilds the views.
    services.RefreshAspectViews = [page, &main] {
        // The flag goes up first because RefreshAspectViews fills nothing without it; this is what
        // makes the callback refill at each call, unlike the menu command.
        main.view().PatternViewsStale = true;
        page->RefreshAspectViews();
    };
    // The ring is passed in both places, so the conjunctions are looked for within one ring and
    // not between two.
    services.MarkConjunctions = [picture](int ring, int last) {
        wheel::MarkConjunctions(picture->context(), ring, last, ring);
    };
    // The picture is captured by pointer, and the callback is stored in that same picture's redraw
    // services. The fill step uses the wheel version of the grid, so the circle's chords follow
    // the wheel's options.
    services.AspectCircleLayer = [picture](int index) {
        wheel::AspectCircleServices s;
        s.repaint = [picture] { picture->redraw().Refocus(); };
        s.fill = [picture](int first, int second) { FillAspectGridOnWheel(*picture, first, second); };
        wheel::DrawAspectCircle(picture->context(), index, s);
        picture->update();
    };
    // The special points share the same wheel fill when that part exists; without it there is
    // nothing to set.
    if (wheel::SpecialPoints* points = main.part<wheel::SpecialPoints>())
        points->FillAspectGrid = [picture](int first, int second) { FillAspectGridOnWheel(*picture, first, second); };
    return page;
}

}  // namespace searchui
