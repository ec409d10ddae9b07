#include "arcsearch/ui/arcsearchwindow.h"

#include "arcsearch/period.h"
#include "arcsearch/search.h"
#include "arcsearch/stepnames.h"
#include "arcsearch/ui/hitlist.h"
#include "arcsearch/ui/periodcontrols.h"
#include "arcsearch/ui/searchrun.h"
#include "engine/directions.h"
#include "platform/clock.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windowplace.h"
#include "search/formulalist.h"
#include "search/ui/formulasearchpage.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace arcsearchui {

namespace {

// The room the design keeps under its lowest control (twips).
constexpr int kDesignBottomMargin = 60;

using arcsearch::RelationRow;
using shellui::GlyphFont;
using shellui::Indexed;
using shellui::PlaceInTwips;
using shellui::TwipsToPixels;

constexpr int kTwipsPerPixel = 15;
// The inner area of the window design (twips).
constexpr int kDesignWidth = 3300;
constexpr int kDesignHeightA = 8200;
constexpr int kDesignHeightB = 8000;
// The outer height the lists' numbers are given for.
constexpr int kDesignOuterHeight = 8670;
// Both lists stand this far below the top of the inner area.
constexpr int kListTop = 1275;
constexpr int kMinimumListHeight = 3150;
// The meaning box stands this far below the hit list's height (the lists stand 1275
// down, the box 30 below them).
constexpr int kResultBoxGap = 1305;

// The toolbars' small pictures: a short text drawn into an icon.
QIcon TextIcon(const QString& text) { return shellui::TextIcon(text, 14, 0.5, 2, text.size() > 1 ? 7 : 10); }

// The toolkit's colour numbers are blue-green-red.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int AlignmentOf(arcsearch::ColumnAlign a) {
    switch (a) {
    case arcsearch::ColumnAlign::Centre: return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case arcsearch::ColumnAlign::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
    case arcsearch::ColumnAlign::Left: break;
    }
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

// Group A: a sizable frame with a minimise button, no maximise button, in the task
// bar. Group B: a fixed tool frame.
Qt::WindowFlags TitleBarOf(WindowGroup group) {
    if (group == WindowGroup::B) return shellui::kTitleBar;
    return shellui::kTitleBar | Qt::WindowMinimizeButtonHint;
}

// The relation list's columns: position p in column p, its text, the pair's colour,
// the typed key of the window's layout; 0-width columns hidden.
shellui::RowColumns<RelationRow> RelationColumns(const ArcWindowProfile& profile) {
    const arcsearch::RelationLayout& layout = *profile.relationLayout;
    shellui::RowColumns<RelationRow> columns(profile.relationColumns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const int position = int(c);
        const arcsearch::ListColumn& spec = profile.relationColumns[c];
        shellui::RowColumn<RelationRow>& column = columns[c];
        column.header = QString::fromUtf16(spec.header);
        column.align = AlignmentOf(spec.align);
        column.text = [position](const RelationRow& r) { return arcsearch::RelationSubItemText(r, position); };
        column.foreground = [position](const RelationRow& r) -> QVariant {
            const int32_t colour = arcsearch::RelationColour(r, position);
            return colour == arcsearch::kColourDefault ? QVariant() : QVariant(ToolkitColour(colour));
        };
        column.sortKind = arcsearch::RelationSortKindOf(layout, position);
        column.sortKey = [position](const RelationRow& r) { return arcsearch::RelationSortKeyOf(r, position); };
    }
    return columns;
}

}  // namespace

ArcListHeights LayoutArcLists(int heightTwips, int heightAdjust, int resultBoxSpace, ArcListHeights previous) {
    ArcListHeights l = previous;
    // 1, 2. A height below zero cannot be set: the list keeps the one it had.
    const int formula = heightTwips - 1780 + heightAdjust;
    const int filter = formula - resultBoxSpace;
    if (formula >= 0) l.formula = formula;
    if (filter >= 0) l.filter = filter;
    // 3. The box 30 below the hit list as step 2 left it (the lists stand 1275 down).
    l.resultTop = l.filter + kResultBoxGap;
    // 4, 5. The minimum; the box stays where step 3 put it.
    l.formula = std::max(l.formula, kMinimumListHeight);
    l.filter = std::max(l.filter, kMinimumListHeight);
    return l;
}

PictureListPlacement PlacePictureList(int screenWidthPx, int screenHeightPx, int mainWidth, int width) {
    PictureListPlacement p;
    const int screenWidth = screenWidthPx * kTwipsPerPixel;
    if (screenWidthPx < 1024) {
        // 1. A narrow screen: the main window to the left edge, the list at the right one.
        p.mainLeft = 10;
        p.mainTop = 0;
        p.left = screenWidth - width;
    } else {
        // 2. The main window first, the list beside it.
        if (screenWidthPx > 1024) {
            p.mainLeft = 500;
            p.mainTop = screenHeightPx > 600 ? 500 : 10;
        } else {
            p.mainLeft = 10;
            p.mainTop = 0;
        }
        p.left = p.mainLeft + mainWidth;
    }
    // 4. Kept on the screen; the main window is not moved again.
    if (p.left + width > screenWidth) p.left = screenWidth - width;
    return p;
}

ArcSearchWindow::ArcSearchWindow(const shellui::ToolContext& context, const ArcWindowProfile& profile)
    : shellui::ToolWindow(context, shellui::Standing::Ordinary, TitleBarOf(profile.group)), profile_(profile) {
    // The window captions itself.
    setWindowTitle(QString::fromUtf16(profile_.caption));
    buildControls(context);
    connectControls();
}

ArcSearchWindow::~ArcSearchWindow() {
    // The run's thread is cancelled and joined before the controls go.
    delete run_.data();
    if (busyPointer_) QApplication::restoreOverrideCursor();
}

bool ArcSearchWindow::searching() const { return !run_.isNull(); }

// ---------------------------------------------------------------- controls

void ArcSearchWindow::buildControls(const shellui::ToolContext& context) {
    resize(TwipsToPixels(kDesignWidth),
           TwipsToPixels(profile_.group == WindowGroup::A ? kDesignHeightA : kDesignHeightB));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    // The top strip: presets, step labels, the start date and the years.
    ArcPeriodControls::Dates dates;
    dates.birth = [this] { return birthDate(); };
    dates.transit = [this] { return this->context().entry.RingDate(1); };
    dates.today = platform::Today;
    period_ = new ArcPeriodControls(std::move(dates), profile_.preset1Tip, this);
    PlaceInTwips(period_, 0, 0, ArcPeriodControls::kWidthTwips, ArcPeriodControls::kHeightTwips);

    // Toolbar1 at the right edge of the top rows.
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    const char16_t* tips[5] = {u"", u"Refresh", u"Filter", u"ตั้งดวงจร", profile_.button4Tip};
    const char* texts[5] = {"", "R", "F", "T", "L"};
    for (int b = 1; b <= profile_.toolbar1Buttons && b <= 4; ++b) {
        const QString tip = tips[b] ? QString::fromUtf16(tips[b]) : QString();
        QAction* a = Toolbar1->addAction(TextIcon(QString::fromLatin1(texts[b])), tip);
        a->setObjectName(Indexed("Toolbar1", b));
        a->setToolTip(tip);
        Toolbar1Buttons[size_t(b)] = a;
    }
    Toolbar1Buttons[2]->setCheckable(true);
    shellui::PackToolbar(Toolbar1, 3);
    Toolbar1->setIconSize(QSize(14, 14));
    PlaceInTwips(Toolbar1, 2955, 0, 345, 1260);
    Toolbar1Buttons[1]->setEnabled(profile_.refreshEnabledAtStart);
    Toolbar1Buttons[3]->setEnabled(false);
    // The hit listing: enabled in the design of frmFormula and frmFormulaArBv, whose
    // generators leave it so; the others' enable it with a search.
    if (Toolbar1Buttons[4]) Toolbar1Buttons[4]->setEnabled(profile_.listingEnabledAtStart);

    // The modulus, right to left "90", "45", "22:30".
    const char16_t* captions[3] = {u"90", u"45", u"22:30"};
    const int lefts[3] = {1530, 870, 30};
    const int widths[3] = {600, 600, 780};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(captions[i]), this);
        o->setObjectName(Indexed("OptFormula", i));
        PlaceInTwips(o, lefts[i], 795, widths[i], 240);
        OptFormula[size_t(i)] = o;
    }
    OptFormula[2]->setChecked(true);
    // frmArBrBv's design hides "90"; the option SolarAngle still selects it.
    if (profile_.hidesModulus90) OptFormula[0]->hide();

    // Toolbar3: the export of the hit list, enabled in the design (the generators of six
    // windows disable it).
    if (profile_.group == WindowGroup::A) {
        Toolbar3 = new QToolBar(this);
        Toolbar3->setObjectName(QStringLiteral("Toolbar3"));
        Toolbar3Button = Toolbar3->addAction(TextIcon(QStringLiteral("E")), QStringLiteral("Export Text File(*.csv)"));
        Toolbar3Button->setObjectName(QStringLiteral("Toolbar3(1)"));
        Toolbar3Button->setToolTip(QStringLiteral("Export Text File(*.csv)"));
        shellui::PackToolbar(Toolbar3, 3);
        Toolbar3->setIconSize(QSize(14, 14));
        PlaceInTwips(Toolbar3, 2550, 780, 345, 300);
    }

    // The relation list.
    lvwFormula = new QTableView(this);
    lvwFormula->setObjectName(QStringLiteral("lvwFormula"));
    formulaModel_ = new RelationModel(RelationColumns(profile_), lvwFormula);
    lvwFormula->setModel(formulaModel_);
    shellui::SetUpGlyphList(lvwFormula);
    lvwFormula->horizontalHeader()->setSectionsClickable(true);
    for (size_t c = 0; c < profile_.relationColumns.size(); ++c) {
        const int width = profile_.relationColumns[c].widthTwips;
        formulaModel_->setColumnShown(int(c), width != 0);
        if (width == 0) lvwFormula->setColumnHidden(int(c), true);
        else lvwFormula->setColumnWidth(int(c), TwipsToPixels(width));
    }
    PlaceInTwips(lvwFormula, 15, kListTop, 3270, 6220);

    // The hit list, its meaning box and the chosen hit's caption.
    hits_ = new ArcHitList(profile_, context, this);
    hits_->setArcRow(&arcRow_);  // the picture lists' hit click writes the relation values
    PlaceInTwips(hits_->lblArBrBv(), 30, 1050, 3240, 225);
    PlaceInTwips(hits_->lvwFilter(), 15, kListTop, 3270, 4645);
    PlaceInTwips(hits_->txtResult(), 15, 5950, 3270, kResultBoxHeight);
    hits_->lvwFilter()->hide();
    hits_->txtResult()->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    PlaceInTwips(ProgressBar1, 15, kListTop, 3270, 225);
    ProgressBar1->hide();
}

void ArcSearchWindow::connectControls() {
    for (int b = 1; b <= 4; ++b)
        if (QAction* a = Toolbar1Buttons[size_t(b)])
            connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
    for (int i = 0; i < 3; ++i)
        connect(OptFormula[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptFormula_Click(i); });
    if (Toolbar3Button) connect(Toolbar3Button, &QAction::triggered, this, [this] { hits_->ExportHits(); });
    connect(lvwFormula, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) lvwFormula_ItemClick(index.row());
    });
    connect(lvwFormula, &QTableView::doubleClicked, this, [this](const QModelIndex&) { lvwFormula_DblClick(); });
    connect(lvwFormula->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { lvwFormula_ColumnClick(logical + 1); });
    connect(period_, &ArcPeriodControls::EffectsRequested, this,
            [this](const arcsearch::PeriodEffects& effects) { applyEffects(effects); });
}

// ---------------------------------------------------------------- opening

void ArcSearchWindow::Load() {
    // 2. The width the window keeps and what its height lacks of the design's, taken
    // before anything changes them.
    if (profile_.group == WindowGroup::A) {
        designWidth_ = width() * kTwipsPerPixel;
        heightAdjust_ = kDesignOuterHeight - height() * kTwipsPerPixel;
        resultBoxSpace_ = kResultBoxSpace;
        hits_->txtResult()->resize(hits_->txtResult()->width(), TwipsToPixels(kResultBoxHeight));
    }
    // 3. Beside the main window (the picture lists by the screen's size); 4. as high as
    // the main window (less the profile's part).
    if (profile_.placement == Placement::PictureList) placePictureList();
    else placeBesideMain();
    // Group A: no lower than the lists at their least height with the meaning box under
    // them; group B: a fixed frame, its controls where the design has them.
    const int height = std::max(1, context().anchor->height() - TwipsToPixels(profile_.heightLess));
    if (profile_.group == WindowGroup::A) {
        setFixedWidth(TwipsToPixels(designWidth_));
        setMinimumHeight(TwipsToPixels(kMinimumListHeight + kResultBoxGap + kResultBoxHeight));
        shellui::PlaceWindow(this, QRect(pos(), QSize(width(), height)));
    } else {
        // Its controls keep their design places, the hidden hit list and result box
        // too: the window is no higher than they reach (under a tall main window the
        // rest would stand empty).
        int reach = 0;
        for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow()) reach = std::max(reach, c->geometry().bottom() + 1);
        const int content = reach + TwipsToPixels(kDesignBottomMargin);
        shellui::PlaceWindow(this, QRect(pos(), QSize(width(), reach > 0 ? std::min(height, content) : height)));
        setFixedSize(size());
    }
    // 5. The meaning box in the options' font size.
    QFont f = hits_->txtResult()->font();
    f.setPointSize(std::max(1, context().session.options().FontSize));
    hits_->txtResult()->setFont(f);
    // 6. frmFormula and frmFormulaArBv drop a relation pick still waiting.
    if (profile_.clearsArcRowPick) context().picks.Clear(shell::ArcRowPick::kEntry);
    // 7. The modulus of the option SolarAngle (it builds nothing yet).
    if (profile_.modulusFromOption) {
        const int solarAngle = context().session.options().SolarAngle;
        OptFormula[size_t(solarAngle == 0 ? 0 : solarAngle == 1 ? 1 : 2)]->setChecked(true);
    } else {
        OptFormula[2]->setChecked(true);
    }
    // 8..13. The period: the list and the table for the start of step 9, the start
    // of step 13 shown.
    const arcsearch::LoadedPeriod loaded = period_->Load(context().entry.ArcCentury(), profile_.halfYearBeforeTransit);
    // 11. The arc table of step 9's start over one year, the columns (made with the
    // lists) and the relation list.
    {
        engine::ChartState chart = context().session.state();
        const engine::BirthMoment birth = engine::RadixBirthMoment(chart, context().session.view());
        arcsearch::ChartSolarArcs arcs(std::move(chart), birth, loaded.listStart);
        table_ = arcsearch::BuildArcTable(table_, loaded.listStart,
                                          arcsearch::SearchYearsOf(loaded.listStart, loaded.state.yearText).years,
                                          std::ref(arcs));
        Toolbar1Buttons[2]->setEnabled(true);
        Toolbar1Buttons[3]->setEnabled(true);
    }
    BuildArcFormulaList(loaded.listArcTurns);
    // 12. Button 2 released, 3 disabled, the hits hidden; button 1 from an age of a century.
    applyEffects(loaded.effects);
    Toolbar1Buttons[2]->setChecked(false);
    Toolbar1Buttons[3]->setEnabled(false);
    showHitsView(false);
    LayoutLists();

    // A computation of the natal or the transit chart leaves the list stale: the
    // refresh button offers the rebuild.
    connect(&context().session, &shell::ChartSession::ringRecomputed, this, [this](int ring) {
        if ((ring == 0 || ring == 1) && profile_.refreshOnStale) Toolbar1Buttons[1]->setEnabled(true);
    });
}

// A maximised main window stays where it is.
void ArcSearchWindow::placeBesideMain() { shellui::PlaceBesideMain(this, context()); }

void ArcSearchWindow::placePictureList() {
    const QWidget* main = context().anchor;
    const QScreen* screen = main->screen();
    const QRect full = screen ? screen->geometry() : QRect(0, 0, 1600, 900);
    const PictureListPlacement p = PlacePictureList(full.width(), full.height(),
                                                    main->frameGeometry().width() * kTwipsPerPixel,
                                                    frameGeometry().width() * kTwipsPerPixel);
    // A maximised main window stays where it is.
    if (!main->isMaximized() && !main->isFullScreen())
        context().picks.MoveMainWindow(QPoint(full.left() + TwipsToPixels(p.mainLeft), full.top() + TwipsToPixels(p.mainTop)));
    // 3. The top below the main window's top by the window's part.
    shellui::PlaceWindow(this, QRect(QPoint(full.left() + TwipsToPixels(p.left),
                                            main->frameGeometry().top() + TwipsToPixels(profile_.pictureListTop)),
                                     size()));
}

void ArcSearchWindow::QueryUnload() {
    // A running search stops with the window.
    stopSearch();
}

void ArcSearchWindow::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // The width is held (setFixedWidth at Load); the lists follow the height.
    if (profile_.group == WindowGroup::A && designWidth_ > 0 && !isMinimized()) LayoutLists();
}

void ArcSearchWindow::changeEvent(QEvent* event) {
    shellui::ToolWindow::changeEvent(event);
    // Activate: the keyboard focus into the hit list while it is on view.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && hits_->lvwFilter()->isVisible())
        hits_->lvwFilter()->setFocus();
}

void ArcSearchWindow::LayoutLists() {
    if (profile_.group != WindowGroup::A) return;
    QTableView* filter = hits_->lvwFilter();
    QPlainTextEdit* result = hits_->txtResult();
    ArcListHeights previous;
    previous.formula = lvwFormula->height() * kTwipsPerPixel;
    previous.filter = filter->height() * kTwipsPerPixel;
    const ArcListHeights l = LayoutArcLists(height() * kTwipsPerPixel, heightAdjust_, resultBoxSpace_, previous);
    lvwFormula->resize(lvwFormula->width(), TwipsToPixels(l.formula));
    filter->resize(filter->width(), TwipsToPixels(l.filter));
    result->move(result->x(), TwipsToPixels(l.resultTop));
}

// ---------------------------------------------------------------- commands

void ArcSearchWindow::Toolbar1_ButtonClick(int button) {
    switch (button) {
    case 1: Refresh(); break;
    case 2:
        if (Toolbar1Buttons[2]->isChecked()) FilterPressed();
        else FilterReleased();
        break;
    case 3: hits_->SendChosenDate(); break;
    case 4: hits_->ListHitsToPane(); break;
    default: break;
    }
}

void ArcSearchWindow::Refresh() {
    // 1. ArcTurns of the start year against the birth year.
    const int arcTurns = arcsearch::PeriodArcTurns(period_->State().start, birthDate());
    // 2. The list anew; 3. the hits hidden (they stay).
    BuildArcFormulaList(arcTurns);
    showHitsView(false);
    // 4..6 (the picture lists keep button 1: a new choice of pictures comes in by it).
    if (!profile_.refreshStaysEnabled) Toolbar1Buttons[1]->setEnabled(false);
    Toolbar1Buttons[2]->setEnabled(true);
    Toolbar1Buttons[3]->setEnabled(true);
    Toolbar1Buttons[2]->setChecked(false);
    stopSearch();
    // 7. The chosen date and the caption emptied.
    hits_->ClearChosenDate();
}

void ArcSearchWindow::FilterPressed() {
    showHitsView(true);
    if (Toolbar3Button) Toolbar3Button->setEnabled(true);
    SearchHitDates();
}

void ArcSearchWindow::FilterReleased() {
    // Back to the relations; a search still running is of no use any more.
    stopSearch();
    showHitsView(false);
    if (Toolbar3Button) Toolbar3Button->setEnabled(false);
}

void ArcSearchWindow::showHitsView(bool shown) {
    hits_->lvwFilter()->setVisible(shown);
    hits_->txtResult()->setVisible(shown);
    if (profile_.group == WindowGroup::A) {
        lvwFormula->setVisible(!shown);
    }
    if (shown) {
        hits_->lvwFilter()->raise();
        hits_->txtResult()->raise();
    }
}

void ArcSearchWindow::OptFormula_Click(int) {
    // The list at once for the new modulus, with the ArcTurns the window holds.
    stopSearch();
    BuildArcFormulaList(period_->State().arcTurns);
    hits_->lvwFilter()->hide();
    hits_->txtResult()->hide();
    Toolbar1Buttons[2]->setChecked(false);
    Toolbar1Buttons[3]->setEnabled(false);
}

arcsearch::ArcModulus ArcSearchWindow::modulus() const {
    return arcsearch::ArcModulusOf(
        {OptFormula[0]->isChecked(), OptFormula[1]->isChecked(), OptFormula[2]->isChecked()});
}

QDate ArcSearchWindow::birthDate() const { return context().entry.RingDate(0); }

std::vector<arcsearch::TickedPicture> ArcSearchWindow::tickedPictures() const {
    std::vector<arcsearch::TickedPicture> pictures;
    if (!profile_.pictureGenerator) return pictures;
    std::vector<search::FormulaListRow> rows;
    context().hits.FormulaSearchRows(rows);
    for (const search::FormulaListRow& row : rows)
        if (row.checked) pictures.push_back({row.a(), row.b(), row.c()});
    return pictures;
}

ArcSearchWindow::RowMaker ArcSearchWindow::rowMaker() const {
    // Read now, on this thread: the chart, the glyphs shown, the modulus and the
    // ticked pictures; the maker may run on the search's thread.
    if (profile_.pictureGenerator)
        return [generator = profile_.pictureGenerator, chart = context().session.state(), shown = context().session.view().imgStarR,
                m = modulus(), pictures = tickedPictures()](int arcTurns) {
            return generator(chart, shown, m, arcTurns, pictures);
        };
    if (profile_.generator)
        return [generator = profile_.generator, chart = context().session.state(), shown = context().session.view().imgStarR,
                m = modulus()](int arcTurns) { return generator(chart, shown, m, arcTurns); };
    return {};
}

int ArcSearchWindow::listQuarters() const {
    return profile_.listQuartersOf ? profile_.listQuartersOf(modulus()) : profile_.listQuarters;
}

void ArcSearchWindow::BuildArcFormulaList(int arcTurns) {
    const RowMaker make = rowMaker();
    if (!make) return;
    formulaModel_->setRows(make(arcTurns));
    listArcTurns_ = arcTurns;
    // The rows come by arc; the list is kept sorted by it.
    relationSort_ = arcsearch::RelationSort{};
    lvwFormula->scrollToTop();
    if (profile_.group == WindowGroup::A) lvwFormula->show();
    if (profile_.generatorDisablesListing && Toolbar1Buttons[4]) Toolbar1Buttons[4]->setEnabled(false);
    if (profile_.generatorDisablesExport && Toolbar3Button) Toolbar3Button->setEnabled(false);
}

void ArcSearchWindow::sortRelations() {
    formulaModel_->sortBy(relationSort_.position, relationSort_.descending);
}

// ---------------------------------------------------------------- the relation list

void ArcSearchWindow::lvwFormula_ItemClick(int row) {
    const auto& rows = formulaModel_->rows();
    if (row < 0 || row >= int(rows.size())) return;
    // The row's values for the hand-back; entries the window does not write keep theirs.
    const arcsearch::RelationHandBack back = arcsearch::RelationHandBackOf(rows[size_t(row)]);
    for (size_t i = 0; i < back.entries.size(); ++i)
        if (back.entries[i]) arcRow_.ArcRowFactors[i] = *back.entries[i];
    arcRow_.ArcRowArc = back.arc;
    arcRow_.ArcRowKind = back.kind;
    rowClicked_ = true;
}

void ArcSearchWindow::lvwFormula_DblClick() {
    // The first click of the double click has written the values; nothing was
    // clicked yet: nothing to hand back.
    if (!rowClicked_) return;
    context().picks.Post(arcRow_);
}

void ArcSearchWindow::lvwFormula_ColumnClick(int column) {
    relationSort_ = arcsearch::ClickRelationColumn(*profile_.relationLayout, relationSort_, column);
    sortRelations();
}

// ---------------------------------------------------------------- the search

void ArcSearchWindow::SearchHitDates() {
    stopSearch();
    // Step 1: the buttons the search enables.
    Toolbar1Buttons[3]->setEnabled(true);
    if (profile_.searchEnablesListing && Toolbar1Buttons[4]) Toolbar1Buttons[4]->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyPointer_ = true;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->raise();
    hits_->ClearHits();
    // The relation list stands by arc, as the walk reads it.
    relationSort_ = arcsearch::RelationSort{};
    sortRelations();

    const arcsearch::PeriodState& period = period_->State();
    arcsearch::SearchRequest request;
    request.Rows = formulaModel_->rows();
    request.ListArcTurns = listArcTurns_;
    request.RebuildList = rowMaker();
    request.Start = period.start;
    request.Years = arcsearch::SearchYearsOf(period.start, period.yearText).years;
    request.Rules = profile_.walk;
    request.Layout = profile_.hitLayout;
    request.ListQuarters = listQuarters();
    request.PreviousTable = table_;

    engine::ChartState chart = context().session.state();
    const engine::BirthMoment birth = engine::RadixBirthMoment(chart, context().session.view());
    auto* run = new ArcSearchRun(std::move(chart), birth, std::move(request), this);
    run->Progressed = [this](int percent) { ProgressBar1->setValue(percent); };
    run->Finished = [this, run](const arcsearch::SearchResult& result) {
        if (run_ != run) return;
        searchEnded(result);
    };
    run_ = run;
    run->start();
}

void ArcSearchWindow::searchEnded(const arcsearch::SearchResult& result) {
    // The run ends after its Finished returns.
    if (run_) run_->deleteLater();
    run_ = nullptr;
    ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;

    table_ = result.Table;
    if (result.RebuiltRows) {
        formulaModel_->setRows(*result.RebuiltRows);
        listArcTurns_ = result.ListArcTurns;
        relationSort_ = arcsearch::RelationSort{};
        sortRelations();
    }
    // The end of the walk: the export (where the window says so); frmArBv hides the
    // relations.
    if (profile_.searchEnablesExport && Toolbar3Button) Toolbar3Button->setEnabled(true);
    if (profile_.searchHidesRelations && profile_.group == WindowGroup::A) lvwFormula->hide();
    const bool done = result.Walk.Status == arcsearch::WalkStatus::Done;
    hits_->ShowHits(result.Hits, done);
    // A search that stopped, or left arcs of the period unsearched, says so in the
    // meaning box (the chosen hit itself stays).
    const QString stop = arcsearch::SearchStopText(result);
    if (!stop.isEmpty()) hits_->txtResult()->setPlainText(stop);
}

void ArcSearchWindow::stopSearch() {
    if (run_) {
        // Deleting the run cancels it and waits for its thread; its Finished never comes.
        ArcSearchRun* run = run_;
        run_ = nullptr;
        delete run;
    }
    ProgressBar1->hide();
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
}

// ---------------------------------------------------------------- the period's effects

void ArcSearchWindow::applyEffects(const arcsearch::PeriodEffects& effects) {
    // Results, then the buttons, then the search.
    switch (effects.results) {
    case arcsearch::ResultsView::Hide:
        // The period hides the hits without bringing the relations back.
        hits_->lvwFilter()->hide();
        hits_->txtResult()->hide();
        break;
    case arcsearch::ResultsView::Show:
        // Enter in the years box presses the filter: as its press, the export enabled.
        showHitsView(true);
        if (Toolbar3Button) Toolbar3Button->setEnabled(true);
        break;
    case arcsearch::ResultsView::Keep: break;
    }
    if (effects.filterPressed) {
        Toolbar1Buttons[2]->setChecked(*effects.filterPressed);
        // A released filter has no use for a search still running.
        if (!*effects.filterPressed) stopSearch();
    }
    if (effects.refreshEnabled) Toolbar1Buttons[1]->setEnabled(*effects.refreshEnabled);
    if (effects.sendEnabled) Toolbar1Buttons[3]->setEnabled(*effects.sendEnabled);
    if (effects.search) SearchHitDates();
}

void ArcSearchWindow::DisableRebuild() { Toolbar1Buttons[1]->setEnabled(false); }

bool ArcSearchWindow::rebuildEnabled() const { return Toolbar1Buttons[1]->isEnabled(); }

// ---------------------------------------------------------------- registration

void RegisterArcSearchWindows(shellui::ToolWindowRegistry& registry) {
    for (const ArcWindowProfile& profile : ArcWindowProfiles()) {
        const ArcWindowProfile* p = &profile;
        registry.Register({QString(profile.name), 1, shellui::OnMinimise::Close, [p](const shellui::ToolContext& context) -> shellui::ToolWindow* {
                               return new ArcSearchWindow(context, *p);
                           }});
    }
}

void RegisterArcWindowSteps(shellui::HandBackStepTable& steps) {
    steps.Register(arcsearch::steps::kDisableRebuildButton, [](const shell::Step& s, shellui::StepContext& c) {
        c.Log(QStringLiteral("DisableRebuildButton ") + s.text);
        if (ArcSearchWindow* w = shellui::ToolWindows().WindowAs<ArcSearchWindow>(s.text)) w->DisableRebuild();
    });
}

}  // namespace arcsearchui
