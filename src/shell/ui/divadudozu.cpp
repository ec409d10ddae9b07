#include "shell/ui/divadudozu.h"
#include "engine/digits.h"
#include "platform/failuretext.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/fontcombos.h"
#include "shell/ui/inputhabits.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/handbacksteps.h"

#include "engine/directions.h"
#include "shell/options.h"
#include "shell/registry.h"
#include "shell/session.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolcontextparts.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/appcontext.h"
#include "shell/ui/quitroad.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/statusline.h"
#include "shell/ui/directionmenu.h"
#include "shell/ui/transitmenu.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "shell/windowplace.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/lookups.h"
#include "store/records.h"
#include "shell/startup.h"
#include "shell/webpages.h"
#include "platform/datafolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QToolBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace shellui {

namespace {
const QString kRadixTitle = QStringLiteral("ดวงกำเนิด");
using shell::kOtherPlacePosition;


// The report of a backup that failed, with the store's reason on a second line.
QString BackupFailedText(const QString& why) {
    QString text = QStringLiteral("สำรองข้อมูลไม่สำเร็จ !");
    if (!why.isEmpty()) text += QStringLiteral("\r\n") + why;
    return text;
}

// Text of the exit question: four parts, lines separated by CR LF.
QString ExitQuestion() {
    return QStringLiteral("ออกจากโปรแกรม โดยเก็บข้อมูล Session ดวงนี้ไว้ใช้ต่อไปด้วยหรือไม่ ?     \r\n\r\n"
                          "คลิ๊ก Yes เพื่อออกจากโปรแกรม โดยบันทึก Session    \r\n"
                          "คลิ๊ก No เพื่อออกจากโปรแกรม โดยไม่บันทึก\r\n"
                          "คลิ๊ก Cancel เพื่อยกเลิกการปิดโปรแกรม");
}
// The shown window's least size: never more than the screen holds with the frame
// around it, so that the whole window stays on a small screen.
void SettleLeastSize(QWidget* window) {
    QSize least = window->minimumSizeHint();
    const QRect area = AvailableArea(window, window->geometry().center());
    const bool placed = !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (!area.isEmpty()) {
        const QMargins frame = WindowFrame(window);
        least = least.boundedTo(area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        // A window the first layout made larger than the screen comes back inside it.
        if (placed) PlaceWindow(window);
    }
    window->setMinimumSize(least);
    // The least size may have grown it past the screen's edge: it moves back in at
    // the size it has.
    if (!area.isEmpty() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        window->move(
            shell::PlaceWindow(QRect(window->pos(), window->size()), WindowFrame(window), area, window->size()).frameTopLeft);
}

// The window's context over the roles bound now (every role set: NoWheel fills the
// missing ones).
ToolContext ContextOf(shell::ChartSession& session, ChartEntry& entry, const WheelRoles& wheel,
                      OptionWindowServices& options, PickSink& picks, HitListAccess& hits, const QWidget* anchor) {
    return ToolContext{session,          entry,         *wheel.redraw, *wheel.marks, *wheel.readout,
                       *wheel.formulaRow, *wheel.composer, *wheel.report, options,       picks,
                       hits,             anchor};
}

}  // namespace

// The main window's side of a pass.
class divAdudozu::WindowHandBack final : public HandBackHost {
public:
    explicit WindowHandBack(divAdudozu& window) : window_(window) {}
    // The options window's font size reaches the text panes at the next activation.
    void ApplyFontSize() override { shellui::ApplyFontSize(window_, window_.session().options().FontSize); }
    // The mouse pointer back to the arrow, whoever set a waiting pointer.
    void ResetPointer() override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        window_.unsetCursor();
    }
    ChartMomentRoutines* ChartMoments() override { return window_.chartMoments(); }
    HitListAccess* Hits() override { return window_.toolContext_ ? &window_.toolContext_->hits : nullptr; }

private:
    divAdudozu& window_;
};

divAdudozu::divAdudozu(shell::ChartSession& session, const MainWindowComposition& composition, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      state_(session.state()),
      view_(session.view()),
      panel_(new ChartEntryPanel(session, this)),
      dtPicker(panel_->dtPicker),
      txtDate(panel_->txtDate),
      txtTime(panel_->txtTime),
      cboPlace(panel_->cboPlace),
      lblShow(panel_->lblShow),
      lblShowData(panel_->lblShowData),
      SliderDay(panel_->SliderDay),
      composition_(composition) {
    setObjectName(shell::windows::divAdudozu);
    InstallInputHabits();
    KeepToolbarButtonsInSight();
    panel_->SetHost(this);
    // The dispatcher exists before the frame is built: the wheel that plugs in while
    // it is built hands it the wheel the returns draw on.
    handBack_ = std::make_unique<HandBackDispatcher>(*panel_, state_, view_, PendingPicks, HandBack);
    // Until a wheel attaches (and in a composition without one) the roles are the
    // NoWheel's.
    noWheel_ = std::make_unique<NoWheel>();
    wheel_ = WheelRoles::Of(*noWheel_);
    handBackWindow_ = std::make_unique<WindowHandBack>(*this);
    handBack_->SetHost(handBackWindow_.get());
    PendingPicks.Posted = [this] { queueHandBacks(); };
    buildLoadSteps();
    buildQuitRoad();
    buildFrame();
    // The menus and tab strips come from their tables, after the wheel's dial menu.
    // The browser panel first: the Help menu's update check is enabled by its presence.
    addPart(new BrowserPanel(*this));
    addPart(new MainMenus(*this));
    addPart(new TransitMenu(*this));
    addPart(new DirectionMenu(*this));
    // The window is complete: a part the program asks for and nobody attached stops
    // the program here, at start, not at the first click that needs it.
    composition_.CheckParts(*this);
    buildToolContext();
}

// The panel outlives this part of the window (Qt deletes it with the frame): its
// focus handling must not call back into members that are already gone.
divAdudozu::~divAdudozu() {
    // The tool windows made on this window's context go with it.
    ToolWindowRegistry& tools = ToolWindows();
    if (tools.context() && toolContext_ && &tools.context()->picks == &toolContext_->picks) {
        tools.CloseAll();
        tools.SetContext(std::nullopt);
    }
    panel_->Detach();
}

void divAdudozu::buildToolContext() {
    picks_ = std::make_unique<WindowPickSink>(PendingPicks, this);
    HitListAccess* hits = findPart<HitListAccess>();
    if (!hits) {
        noHits_ = std::make_unique<NoHitList>();
        hits = noHits_.get();
    }
    toolContext_.emplace(ContextOf(session_, *panel_, wheel_, optionServices_ ? *optionServices_ : *noWheel_,
                                   *picks_, *hits, this));
}

// The context is bound, not forwarded: a wheel or services given after it was built
// (a test's stand-in) make it anew, and the registry makes its windows on the new one
// when it served this window's.
void divAdudozu::bindToolContext() {
    if (!toolContext_) return;
    ToolWindowRegistry& tools = ToolWindows();
    const bool served = tools.context() && &tools.context()->picks == picks_.get();
    HitListAccess& hits = toolContext_->hits;
    toolContext_.reset();
    toolContext_.emplace(ContextOf(session_, *panel_, wheel_, optionServices_ ? *optionServices_ : *noWheel_,
                                   *picks_, hits, this));
    if (served) tools.SetContext(*toolContext_);
}

void divAdudozu::SetWheel(const WheelRoles& wheel) {
    wheel_ = wheel;
    if (!wheel_.redraw) wheel_.redraw = noWheel_.get();
    if (!wheel_.marks) wheel_.marks = noWheel_.get();
    if (!wheel_.readout) wheel_.readout = noWheel_.get();
    if (!wheel_.formulaRow) wheel_.formulaRow = noWheel_.get();
    if (!wheel_.composer) wheel_.composer = noWheel_.get();
    if (!wheel_.report) wheel_.report = noWheel_.get();
    bindToolContext();
}

void divAdudozu::SetOptionServices(OptionWindowServices* services) {
    optionServices_ = services;
    bindToolContext();
}

void divAdudozu::ServeToolWindows() {
    if (toolContext_) ToolWindows().SetContext(*toolContext_);
}

// ---------------------------------------------------------------- the panel's host

void divAdudozu::RingRecomputed(int ring) {
    RedrawLog.push_back(ring);
}

void divAdudozu::LoadRingSession(int ring) { LoadSession(ring); }

void divAdudozu::EnableToolButton(int button) {
    if (button >= 1 && button <= 6 && Toolbar1Buttons[size_t(button)]) Toolbar1Buttons[size_t(button)]->setEnabled(true);
}

// The place windows open through the registry; one that is not registered does not
// open. PlaceTargetRing is already set.
void divAdudozu::OpenPlaceWindow(int, bool atlas) {
    // One that is not registered does not open; the window captions itself from
    // PlaceTargetRing.
    ToolWindows().Show(atlas ? shell::windows::frmAtlas : shell::windows::frmThaiLandMap);
}

void divAdudozu::CategoriesRefilled() {
    if (personPanel_) personPanel_->FillCategorySearch();
}

void divAdudozu::MarkTransitMenu(int item) {
    if (TransitMenu* menu = this->part<shellui::TransitMenu>()) menu->MarkItem(item);
}

void divAdudozu::ShowSolarReturn() { RunChartMoment(ChartMomentRoutines::SolarReturn); }

void divAdudozu::ResetFormulaPoints() {
    if (ComposerCommands* composer = handBack_->wheel().composer) composer->ResetFormulaPoints();
}

void divAdudozu::HideWheelMarks() {
    if (WheelMarks* marks = handBack_->wheel().marks) marks->HideMarkers();
}

void divAdudozu::ShowNote(const QString& text) {
    // An empty note takes back the panel's own; a note of another part stays.
    if (text.isEmpty()) {
        if (!panelNote_.isEmpty() && StatusText(*this) == panelNote_) ClearStatus(*this);
    } else {
        ShowStatus(*this, text);
    }
    panelNote_ = text;
}

// ---------------------------------------------------------------- layout

void divAdudozu::AddPicturePage(QWidget* page) {
    if (!page) return;
    if (!columnPicture_) {
        page->hide();
        return;
    }
    page->setParent(picStar ? picStar->parentWidget() : centralWidget());
    page->hide();
    const int at = columnPicture_->indexOf(picStar);
    columnPicture_->insertWidget(at >= 0 ? at + 1 : 0, page, 1);
    picturePages_.emplace_back(page);
}

void divAdudozu::ShowPicturePage(QWidget* page) {
    const bool known = page && std::find(picturePages_.begin(), picturePages_.end(), page) != picturePages_.end();
    // Hidden first, then shown: the column never holds two at once.
    for (const QPointer<QWidget>& other : picturePages_)
        if (other && other != page) other->hide();
    if (picStar && known) picStar->hide();
    if (known) page->show();
    else if (picStar) picStar->show();
}

void divAdudozu::buildFrame() {
    // Three columns: the data-entry panel with the person's events and note under it,
    // the chart picture, and the chart column (the wheel's grids and pages). The
    // side columns keep one width whatever they show; the picture takes the rest.
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    // The left column is a splitter the user can share out: the data-entry panel on
    // top, scrolling when the column is low (so that the window fits a small
    // screen), and under it the panes of splitLeft.
    splitEntry = new QSplitter(Qt::Vertical, central);
    splitEntry->setObjectName(QStringLiteral("splitEntry"));
    splitEntry->setChildrenCollapsible(false);
    auto* entryScroll = AddScrollPane(splitEntry, panel_, QStringLiteral("scrollEntry"));
    // As wide as the panel with its scroll bar, so that nothing moves when it comes.
    entryScroll->setFixedWidth(panel_->minimumWidth() + entryScroll->verticalScrollBar()->sizeHint().width());
    entryScroll->setMinimumHeight(80);
    left->addWidget(splitEntry, 1);
    row->addLayout(left, 0);

    picStar = new QWidget(central);
    picStar->setObjectName(QStringLiteral("picStar"));
    // The wheel's 500 x 500 units (centre 250, 250) scale to the largest square the
    // window leaves the picture; it starts at its design size.
    picStar->setMinimumSize(300, 300);
    picStar->resize(500, 500);
    picStar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The wheel draws on white; the frame marks the chart area before the first drawing.
    picStar->setAutoFillBackground(true);
    {
        QPalette pal = picStar->palette();
        pal.setColor(QPalette::Window, Qt::white);
        picStar->setPalette(pal);
    }
    // The middle column: the picture, and under it the rows a library adds (the formula row).
    auto* middle = new QVBoxLayout;
    columnPicture_ = middle;
    middle->setObjectName(QStringLiteral("columnPicture"));
    middle->setSpacing(4);
    middle->addWidget(picStar, 1);
    row->addLayout(middle, 1);

    // Under the data-entry panel, a splitter the user can share out: the libraries put
    // the result box and the point hit list above the person panel.
    splitLeft = new QSplitter(Qt::Vertical, splitEntry);
    splitLeft->setObjectName(QStringLiteral("splitLeft"));
    splitLeft->setChildrenCollapsible(false);
    splitEntry->addWidget(splitLeft);
    splitEntry->setStretchFactor(1, 1);
    personPanel_ = new PersonPanel(*this, splitLeft);
    rtfTextSave = personPanel_->rtfTextSave;
    lvwPersonJorn = personPanel_->lvwPersonJorn;
    splitLeft->addWidget(personPanel_);
    splitLeft->setStretchFactor(0, 3);
    // Off the data tab the person panel gives all its room to the hit list.
    splitLeft->setCollapsible(splitLeft->indexOf(personPanel_), true);

    // The chart column: the wheel puts its grids and pages here.
    auto* chart = new QWidget(central);
    chart->setObjectName(QStringLiteral("panelChart"));
    auto* chartLayout = new QVBoxLayout(chart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(4);
    row->addWidget(chart, 0);
    // The wheel attaches after the columns exist: its grids stand in the chart column.
    composition_.AttachParts(*this);
    setCentralWidget(central);

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    for (int i = 1; i <= 6; ++i) {
        Toolbar1Buttons[size_t(i)] = Toolbar1->addAction(QString::number(i));
        Toolbar1Buttons[size_t(i)]->setObjectName(Indexed("Toolbar1", i));
        // New chart, save and the data tab can always run; the others wait for a
        // loaded person or a change.
        Toolbar1Buttons[size_t(i)]->setEnabled(i == 1 || i == 3 || i == 6);
    }
    personPanel_->BindWindow();

}

// ---------------------------------------------------------------- redraws

void divAdudozu::RedrawChart(int ring) { panel_->RedrawRing(ring); }

// ---------------------------------------------------------------- start-up

void divAdudozu::ShowWhatsNew() {
    const int32_t version = App().Version.VersionNumber;
    const QString stored = shell::RegGetString(shell::OptionKey, QStringLiteral("SoftwareVersion"));
    if (!store::WhatsNewDue(stored, version)) return;
    shell::RegSetString(shell::OptionKey, QStringLiteral("SoftwareVersion"), QString::number(version));
    // A first start has nothing new to tell: only an upgrade shows the page, in the
    // program's own browser (a desktop may have no program for it).
    if (!shell::WhatsNewIsUpgrade(stored, version)) return;
    const QString page = platform::DataPath(shell::kWhatsNewFile);
    // An older copy still shows when the new one cannot be written.
    shell::WriteWhatsNewPage(page, App().Version.RevisionText);
    if (BrowserPanel* browser = part<BrowserPanel>()) browser->ShowLocalPage(page);
}

void divAdudozu::PlaceReportTabs() {
    if (BrowserPanel* browser = part<BrowserPanel>()) browser->Place();
}

void divAdudozu::StartBrowser() {
    BrowserPanel* browser = part<BrowserPanel>();
    if (!browser) return;
    browser->NavigateBlank();
    browser->StartAutoUpdate();
}

// Start-up runs as a list of steps in a fixed order. No step runs the event loop:
// Load() runs them all at once, LoadInSteps() one per pass of the event loop (the
// splash repaints its progress in between).
void divAdudozu::buildLoadSteps() {
    loadSteps_ = {
        {"caption", false, [this] {
             setWindowTitle(App().Version.ProgramTitle);
             MainLoading = true;
             CenterForm(this);
             if (screen() && screen()->geometry().height() <= 600)
                 PlaceWindow(this, QRect(QPoint(x(), AvailableArea(this, geometry().center()).top()), size()));
             // A window the user left maximised opens maximised.
             if (engine::AsciiDigits(shell::RegGetString(shell::OptionKey, shell::kMainWindowMaximizedValue)) ==
                 QLatin1String("1"))
                 setWindowState(windowState() | Qt::WindowMaximized);
         }},
        {"options", false, [this] {
             // Only the missing values get their defaults: a stored set that lacks one
             // new value keeps every choice the user made.
             shell::WriteMissingOptionDefaults(session_.options());
             QApplication::setOverrideCursor(Qt::WaitCursor);
             waitCursor_ = true;
             shell::LoadOptions(session_.options(), state_);
             store::SetCheckPlanetaryEng(session_.options().DefaultCheckPlanetaryEng == 1);
             session_.applyOptions();   // the wheel takes the options loaded
             shellui::ApplyFontSize(*this, session_.options().FontSize);
             state_.DirectionMode = 0;
             state_.DialHarmonic = 1.0;
             panel_->Stepping().AutoStepInterval = 2000;
             view_.RecomputeOnChange = false;
             App().StartupDone = false;
             state_.ChartTimeZone = {7.0, 7.0};
             panel_->ShowPickerYears();
         }},
        {"places", false, [this] {
             panel_->LoadPlaceList();
             panel_->FillCategoryCombos();
         }},
        {"first chart", false, [this] {
             NewChartData();
             panel_->LoadDefaultPlace();
             // A default place of the user's own may lie in another zone: the
             // present moment is read again in the zones the places now give.
             SetPresentMoments();
             view_.RecomputeOnChange = true;
             // All three rings from the first moment, so that the transit and
             // directed rings and their columns are there before any step.
             RedrawChart(0);
             RedrawChart(1);
             RedrawChart(2);
         }},
        {"wheel", false, [this] {
             wheel_.redraw->RotateAndRedraw(180);
             emit wheelStarted();
             PlaceReportTabs();
         }},
        {"panes", false, [this] {
             // The rich-text panes' font combos, once the panes exist.
             AttachFontCombos(*this, session_.options().FontSize);
             panel_->SetGender(2);
             endWaitCursor();
             // The check box keeps whatever state it has; only the glyph range follows it.
             view_.MirrorGlyphCount = view_.checkBirthPoint ? 5 : 21;
             if (MainMenus* menus = part<MainMenus>()) menus->SelectStartTabs();
         }},
        {"recent persons", false, [this] {
             RecentData.LoadRecentList(store::RecentList::DefaultPath());
             personPanel_->ShowRecentRows();
             panel_->FullRedrawPending = true;
             panel_->ShowPickerYears();
         }},
        {"person list", false, [this] {
             personPanel_->SortPersonList();
             App().StartupDone = true;
         }},
        {"what's new", false, [this] { ShowWhatsNew(); }},
        {"hidden mode", false, [this] {
             panel_->lblShowData[1]->clear();
             if (MainMenus* menus = part<MainMenus>())
                 menus->ShowHiddenItems(shell::HiddenModeOn(session_.options().DefaultFormulaRVT));
         }},
        // The window is complete: its smallest size is settled here, so that nothing
        // it shows later (grids, headings, pages, frames) can make it grow. The sizes
        // are those of the shown window.
        {"settle", true, [this] {
             SettleLeastSize(this);
             panel_->FreezeCaptionSizes();
             MainLoading = false;
         }},
        // The panel browser starts blank, and the automatic update check when it is on.
        {"browser", false, [this] { StartBrowser(); }},
    };
}

QStringList divAdudozu::LoadStepNames() const {
    QStringList names;
    for (const LoadStep& step : loadSteps_) names << QString::fromUtf8(step.name);
    return names;
}

void divAdudozu::endWaitCursor() {
    if (!waitCursor_) return;
    waitCursor_ = false;
    QApplication::restoreOverrideCursor();
}

bool divAdudozu::RunNextLoadStep() {
    if (loadStepsDone_ >= loadSteps_.size()) return false;
    const LoadStep& step = loadSteps_[loadStepsDone_];
    if (step.needsShownWindow && stepByStep_ && !isVisible()) show();
    step.run();
    ++loadStepsDone_;
    if (loadStepsDone_ < loadSteps_.size()) return true;
    endWaitCursor();
    // A close asked for while the window loaded goes ahead now, from a complete state.
    if (closeWhenLoaded_) QTimer::singleShot(0, this, &QWidget::close);
    if (endWhenLoaded_) QTimer::singleShot(0, this, &divAdudozu::EndWithoutQuestions);
    return false;
}

void divAdudozu::Load() {
    while (RunNextLoadStep()) {
    }
}

void divAdudozu::LoadInSteps(std::function<void(int done, int total)> progress) {
    loadProgress_ = std::move(progress);
    if (stepByStep_) return;   // already under way
    stepByStep_ = true;
    QTimer::singleShot(0, this, &divAdudozu::runQueuedLoadStep);
}

void divAdudozu::runQueuedLoadStep() {
    const bool more = RunNextLoadStep();
    if (loadProgress_) loadProgress_(int(loadStepsDone_), int(loadSteps_.size()));
    if (more) QTimer::singleShot(0, this, &divAdudozu::runQueuedLoadStep);
}

// ---------------------------------------------------------------- session

void divAdudozu::SaveSession() {
    shell::RadixSession radix;
    radix.Name = panel_->txtName->text();
    radix.DateSerial = panel_->dtPicker[0]->serial();
    radix.TimeText = panel_->txtTime[0]->text();
    radix.Gender = panel_->CurrentGender;
    const int cat = panel_->cboCategory->currentIndex();
    radix.CategoryId = cat >= 0 && size_t(cat) < panel_->CategoryIds.size() ? panel_->CategoryIds[size_t(cat)] : 1;
    radix.PlaceId = panel_->FindPlaceId(0);
    for (int f = 0; f < 9; ++f) radix.Place[size_t(f)] = state_.ChartPlaceFields[0][size_t(f)];
    shell::RegSetString(shell::OptionKey, QStringLiteral("RadixData"), shell::BuildRadixData(radix));

    shell::TransitSession transit;
    transit.Label = panel_->lblShow[1]->text();
    transit.DateSerial = panel_->dtPicker[1]->serial();
    transit.TimeText = panel_->txtTime[1]->text();
    transit.PlaceId = panel_->FindPlaceId(1);
    for (int f = 0; f < 9; ++f) transit.Place[size_t(f)] = state_.ChartPlaceFields[1][size_t(f)];
    shell::RegSetString(shell::OptionKey, QStringLiteral("TransitData"), shell::BuildTransitData(transit));
}

namespace {
void TellNoSession(QWidget* parent) {
    VelmarMessage(parent, QMessageBox::Information, QStringLiteral("ยังไม่มี Session ข้อมูลดวงชะตาที่บันทึกไว้"),
                  QMessageBox::Ok, QMessageBox::Ok);
}
}  // namespace

void divAdudozu::LoadBothSessions() {
    const bool radix = LoadSession(0, false);
    const bool transit = LoadSession(1, false);
    if (!radix && !transit) TellNoSession(this);
}

bool divAdudozu::LoadSession(int ring, bool tell) {
    // A session never saved reads back as the registry's failure text: restoring it
    // would name the chart "Error" and move nothing else, so nothing is touched.
    const QString stored =
        shell::RegGetString(shell::OptionKey, ring == 0 ? QStringLiteral("RadixData") : QStringLiteral("TransitData"));
    if (stored == shell::RegistryErrorText) {
        if (tell) TellNoSession(this);
        return false;
    }
    view_.RecomputeOnChange = false;
    view_.HoldHitList = true;
    const QStringList f = shell::SessionFields(stored);
    int n = 0;
    // The place of ring r: its PlaceID in field idField, the typed place's nine
    // fields right after it. A PlaceID the list does not have keeps the position.
    const auto restorePlace = [&](int r, int idField) {
        if (shell::SessionNumber(f, idField, n) && n >= 1 && n <= panel_->cboPlace[size_t(r)]->count()) {
            QSignalBlocker block(panel_->cboPlace[size_t(r)]);
            panel_->cboPlace[size_t(r)]->setCurrentIndex(n - 1);
        }
        if (panel_->cboPlace[size_t(r)]->currentIndex() == kOtherPlacePosition) {
            auto fields = state_.ChartPlaceFields[size_t(r)];
            for (int i = 0; i < 9 && idField + 1 + i < f.size(); ++i) fields[size_t(i)] = f[idField + 1 + i];
            // The panel shows the place as a pick does: its label and the combo name it.
            panel_->SetRingPlace(r, kOtherPlacePosition, fields);
        } else {
            panel_->FramePlace[size_t(r)]->hide();
        }
    };
    if (ring != 0) {
        if (shell::SessionNumber(f, 1, n)) panel_->dtPicker[1]->setSerial(n);
        if (f.size() > 2) panel_->txtTime[1]->setText(f[2]);
        restorePlace(1, 3);
        view_.RecomputeOnChange = true;
        view_.HoldHitList = false;
        panel_->RingDateChanged(1);
        panel_->lblShow[1]->setText(f.value(0));
        panel_->txtNoteView->setText(f.value(0));
        const int personId = panel_->txtPersonID->text().trimmed().toInt();
        if (personId <= 0) return true;
        const int32_t jornId = store::FindJornIdByNote(personId, f.value(0));
        if (jornId > 0) panel_->txtJornID->setText(QString::number(jornId));
        return true;
    }
    const QString name = f.value(0);
    panel_->txtName->setText(name == kRadixTitle ? QString() : name);
    if (shell::SessionNumber(f, 1, n)) panel_->dtPicker[0]->setSerial(n);
    if (f.size() > 2) panel_->txtTime[0]->setText(f[2]);
    if (shell::SessionNumber(f, 3, n) && n >= 0 && n <= 2) {
        panel_->SetGender(n);
    }
    int category = 0;
    if (shell::SessionNumber(f, 4, n))
        for (size_t i = 0; i < panel_->CategoryIds.size(); ++i)
            if (panel_->CategoryIds[i] == n) {
                category = int(i);
                break;
            }
    if (category < panel_->cboCategory->count()) panel_->cboCategory->setCurrentIndex(category);
    restorePlace(0, 5);
    view_.RecomputeOnChange = true;
    view_.HoldHitList = false;
    panel_->RingDateChanged(0);

    const int personId = store::FindPersonIDByName(panel_->txtName->text().trimmed());
    panel_->txtPersonID->setText(QString::number(personId));
    personPanel_->LoadPersonNote(personId);
    personPanel_->ListPersonJorn(personId);
    return true;
}

void divAdudozu::NewChartData() {
    view_.RecomputeOnChange = false;
    panel_->txtName->clear();
    panel_->txtPersonID->clear();
    Toolbar1Buttons[2]->setEnabled(false);
    view_.imgStarUra = {};
    view_.imgStarUraT = {};
    view_.imgStarUraV = {};
    view_.imgStarUraVR = {};
    view_.ComposerState = 0;
    SetPresentMoments();
    state_.ChartPlaceFields[0][engine::DST] = QStringLiteral("0");
    state_.ChartPlaceFields[1][engine::DST] = QStringLiteral("0");
    panel_->SelectRingPlace(0, 1);
    panel_->SelectRingPlace(1, 1);
    if (panel_->cboCategory->count() > 0) panel_->cboCategory->setCurrentIndex(0);
    panel_->lblArc->setText(QStringLiteral("0"));
    panel_->ShowPickerYears();
    panel_->SetSliderDays(0);
    view_.RecomputeOnChange = true;
    panel_->lblPersession[1]->clear();
    panel_->FramePlace[0]->hide();
    panel_->FramePlace[1]->hide();
    view_.imgStarUraT = {};
    personPanel_->ClearPersonData();
    // Both charts now stand at the present moment. The transit's and the directed
    // data (the heading lines, the positions the lists read) follow the date boxes,
    // not the chart that was there before; then their rings are drawn anew, blank
    // while the two moments are the same.
    panel_->Recompute(1);
    panel_->Recompute(2);
    RedrawChart(1);
    RedrawChart(2);
}

void divAdudozu::SetPresentMoments() {
    // One reading of the clock: while both places share a zone the two rings hold the
    // same moment, and only the radix is drawn.
    const QDateTime now = panel_->PresentInstant();
    panel_->SetDateToday(0, now);
    panel_->SetDateToday(1, now);
}

void divAdudozu::ResetChartState() {
    view_.HoldHitList = true;
    HoldHitListReset = true;
    state_.DirectionMode = 0;
    view_.RecomputeOnChange = false;
    state_.ChartTimeZone = {7.0, 7.0};
    view_.LastGlyphCode = 0;   // no glyph stays selected across a new chart
    NewChartData();
    panel_->SetGender(2);
    view_.imgStarUraT = {};
    view_.HoldHitList = false;
    HoldHitListReset = false;
}

// ---------------------------------------------------------------- ways out

QMessageBox::StandardButton divAdudozu::askExitQuestion() {
    return quit_.Ask([this] {
        return VelmarMessage(this, QMessageBox::Warning, ExitQuestion(),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    });
}

bool divAdudozu::QueryUnload() {
    const QMessageBox::StandardButton answer = askExitQuestion();
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return false;
    quit_.Take(QuitRoad::ClosePlan(answer == QMessageBox::Yes));
    return true;
}

void divAdudozu::buildQuitRoad() {
    using Step = QuitRoad::Step;
    quit_.SetWork(Step::RecentList, [this](bool tell) {
        QString why;
        if (RecentData.SaveRecentList(store::RecentList::DefaultPath(), &why)) return;
        // Nobody reads a message at an end without questions: a failure goes to the log.
        if (!tell) {
            qWarning("Velmar: the recent list was not written: %s", qPrintable(why));
            return;
        }
        VelmarMessage(this, QMessageBox::Critical,
                      platform::FailureText(QString::fromUtf8(store::kRecentWriteFailure), why,
                                            store::RecentList::DefaultPath()) +
                          QStringLiteral("\r\nกรุณาตรวจสอบ"));
    });
    quit_.SetWork(Step::Session, [this](bool) { SaveSession(); });
    quit_.SetWork(Step::WindowsClosed, [](bool) { ToolWindows().CloseAll(); });
    quit_.SetWork(Step::Backup, [this](bool tell) { backupOnExit(tell); });
    quit_.SetWork(Step::Databases, [](bool) { store::CloseDBs(); });
    quit_.SetOnEnded([this] {
        ExitRequested = true;
        closingConfirmed_ = true;
    });
    // A window still loading ends once loaded, from a complete state; one that never
    // loaded holds nothing to keep.
    quit_.SetNotYet([this] {
        if (!Loading()) return false;
        endWhenLoaded_ = true;
        return true;
    });
}

void divAdudozu::backupOnExit(bool tell) {
    if (session_.options().BackupData == 0) return;
    // An end the system asks for never waits for another instance's backup: the lock
    // is tried once, and a backup that could not be made is said in the log.
    const auto quietly = [] {
        const store::BackupResult backup = store::BackupDatabases();
        if (!backup.ok) qWarning("Velmar: the exit backup was not made: %s", qPrintable(backup.error));
    };
    if (!tell) {
        quietly();
        return;
    }
    // The way out goes on either way, but a backup that did not happen is said so:
    // the user must not leave believing the data are safe. The session the way out
    // keeps is written before any wait for another instance's backup.
    const store::BackupResult result = BackupShowingWait(this, [this] { quit_.TakeAhead(QuitRoad::Step::Session); });
    if (!quit_.Telling()) {
        // The end came while the wait for another instance's backup stood: the backup
        // is still owed, and tried once more, quietly.
        if (!result.ok) quietly();
        return;
    }
    if (result.ok)
        VelmarMessage(this, QMessageBox::Information, QString::fromUtf8(store::kBackupDoneMessage));
    else
        VelmarMessage(this, QMessageBox::Critical, BackupFailedText(result.error));
}

void divAdudozu::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Becoming the active window runs the hand-back pass.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) DispatchHandBacks();
    if (event->type() != QEvent::WindowStateChange) return;
    // Maximised or not is kept for the next start (a minimise changes neither).
    if (!MainLoading && loadStepsDone_ > 0 && !(windowState() & Qt::WindowMinimized)) {
        const QString maximized = windowState() & Qt::WindowMaximized ? QStringLiteral("1") : QStringLiteral("0");
        if (shell::RegGetString(shell::OptionKey, shell::kMainWindowMaximizedValue) != maximized)
            shell::RegSetString(shell::OptionKey, shell::kMainWindowMaximizedValue, maximized);
    }
    // The tool windows follow the main window: a minimise closes or hides them, a
    // restore shows the hidden ones again. A minimise the window manager was asked for
    // a window kept above this one is that window's alone: this one comes back at once.
    if (windowState() & Qt::WindowMinimized) {
        if (!ToolWindows().MinimisedFromOwnedWindow(this)) ToolWindows().HideAll();
    }
    else if (!(windowState() & Qt::WindowMaximized)) ToolWindows().RestoreAll();
}

// Every resize in the normal state shows the open tool windows again, as a restore does.
void divAdudozu::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) ToolWindows().RestoreAll();
}

void divAdudozu::closeEvent(QCloseEvent* event) {
    // While the window loads it is not complete: the close waits for the last step,
    // so that the way out (and the session it saves) sees the whole window.
    if (Loading()) {
        closeWhenLoaded_ = true;
        event->ignore();
        return;
    }
    // A window that never loaded holds nothing to keep: it closes without the way
    // out's question, and no session is written from it.
    if (loadStepsDone_ == 0) {
        event->accept();
        return;
    }
    // A second close while the way out's question stands: whoever closes now will
    // not answer it (a session ending).
    if (quit_.Asking()) {
        event->ignore();
        EndWithoutQuestions();
        return;
    }
    if (closingConfirmed_ || QueryUnload()) {
        closingConfirmed_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void divAdudozu::ExitProgram() {
    const QMessageBox::StandardButton answer = askExitQuestion();
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return;
    quit_.Take(QuitRoad::ExitPlan(answer == QMessageBox::Yes));
    // The program ends at once: the close's way out does not run on this road.
    quit_.End();
}

void divAdudozu::EndWithoutQuestions() {
    // A window that never loaded holds nothing to keep.
    if (loadStepsDone_ == 0 && !Loading()) quit_.SetEndPlan({});
    quit_.End();
}

// ---------------------------------------------------------------- hand-back and chart entry

void divAdudozu::DispatchHandBacks() {
    // Nothing is applied while the window loads; the picks wait for the next activation.
    if (MainLoading || !handBack_) return;
    handBack_->Dispatch();
}

// An activation takes what waits; a pick posted while the window is active has no
// activation coming, so one pass is queued for it. Several posts before it runs
// share it; a window that stopped being active meanwhile leaves the picks to its
// next activation.
void divAdudozu::queueHandBacks() {
    if (handBackQueued_ || !isActiveWindow()) return;
    handBackQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            handBackQueued_ = false;
            if (isActiveWindow()) DispatchHandBacks();
        },
        Qt::QueuedConnection);
}

}  // namespace shellui
