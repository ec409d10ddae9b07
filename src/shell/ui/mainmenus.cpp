#include "shell/ui/mainmenus.h"

#include "engine/timetext.h"
#include "platform/datafolder.h"
#include "shell/chartdate.h"
#include "shell/chartswap.h"
#include "shell/ui/browserpanel.h"
#include "shell/panesizes.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmsplash.h"
#include "shell/ui/modmain.h"
#include "shell/ui/statusline.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/backup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QTimer>

#include <algorithm>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>

namespace shellui {

namespace {

// The whole rows of the point hit list the left column keeps (and half a row more,
// which says there are rows below): the boxes over the list, the result box and the
// scrolling entry panel share the rest.
constexpr int kHitListRows = 9;

const QString kCaptureWindow = shell::windows::frmCapture;
const QString kManualFile = QStringLiteral("User Manual.pdf");

QString Indexed(const QString& name, int i) { return name + u'(' + QString::number(i) + u')'; }
}  // namespace

// ---------------------------------------------------------------- command registry

bool MenuCommandRegistry::Register(MenuCommandSpec spec) {
    if (spec.name.view().isEmpty() || !spec.run || Find(spec.name)) return false;
    commands_.push_back(std::move(spec));
    return true;
}

const MenuCommandSpec* MenuCommandRegistry::Find(const QString& name) const {
    for (const MenuCommandSpec& c : commands_)
        if (c.name.view() == name) return &c;
    return nullptr;
}

void MenuCommandRegistry::Clear() { commands_.clear(); }

MenuCommandRegistry& MenuCommands() {
    static MenuCommandRegistry registry;
    return registry;
}

// ---------------------------------------------------------------- building

MainMenus::MainMenus(divAdudozu& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("MainMenus"));
    bindBuiltIns();
    buildMenus();
    buildTabs();
    RefreshItems();
}

void MainMenus::buildMenus() {
    QMenuBar* bar = main_.menuBar();
    // The File menu stands left of the dial menu, the others after it.
    QMenu* disk = main_.findChild<QMenu*>(QStringLiteral("mnuDisk"));
    for (const shell::MenuDef& def : shell::MainMenuDefs()) {
        auto* menu = new QMenu(QString::fromUtf16(def.caption), &main_);
        const QString name = QString::fromLatin1(def.name);
        menu->setObjectName(name);
        if (disk && name == QLatin1String("mnuFile"))
            bar->insertMenu(disk->menuAction(), menu);
        else
            bar->addMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, &MainMenus::RefreshItems);
        menus_[name] = menu;
    }
    for (const shell::MenuItem& item : shell::MainMenuItems()) {
        QMenu* menu = Menu(QString::fromLatin1(item.menu));
        if (!menu) continue;
        QAction* a = nullptr;
        if (item.action == shell::MenuAction::Separator) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromUtf16(item.caption));
            if (item.key) a->setShortcut(QKeySequence(QString::fromLatin1(item.key)));
            const QString menuName = menu->objectName();
            const int index = item.index;
            connect(a, &QAction::triggered, this, [this, menuName, index] { Click(menuName, index); });
        }
        if (QLatin1String(item.menu) == QLatin1String("mnuAnalysis") && item.index <= shell::kAnalysisMarkedLast)
            a->setCheckable(item.action != shell::MenuAction::Separator);
        if (item.hidden) a->setVisible(false);
        a->setObjectName(shell::MenuItemName(item));
        items_[a->objectName()] = a;
    }
    if (disk) {
        connect(disk, &QMenu::aboutToShow, this, [this] {
            if (DialMenuLink* link = dialLink()) link->RefreshDialWindowItems();
        });
        // After the wheel's own handling of the item: the chart tab shows the new dial.
        for (QAction* a : disk->actions())
            connect(a, &QAction::triggered, this, &MainMenus::refreshChartTabCaption);
    }
}

void MainMenus::buildTabs() {
    auto* strips = new QToolBar(QStringLiteral("SSTab"), &main_);
    strips->setObjectName(QStringLiteral("tabStrips"));
    strips->setMovable(false);
    // The left strip above the entry column, the chart strip beside it; they share
    // the window's width and never widen it: short of room, they scroll their tabs.
    auto* row = new QWidget(strips);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    SSTab2 = new QTabBar(row);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    for (const QString& caption : shell::SSTab2Captions()) SSTab2->addTab(caption);
    SSTab1 = new QTabBar(row);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (const QString& caption : shell::SSTab1Captions()) SSTab1->addTab(caption);
    for (QTabBar* bar : {SSTab2, SSTab1}) {
        bar->setUsesScrollButtons(true);
        bar->setExpanding(false);
        bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        bar->setMinimumWidth(120);
    }
    rowLayout->addWidget(SSTab2, 2);
    rowLayout->addWidget(SSTab1, 3);
    strips->addWidget(row);
    main_.addToolBarBreak();
    main_.addToolBar(strips);

    // The pages this build has. The chart picture is always there; the report and
    // tables pages are the wheel's, made once the window has loaded; the person
    // panel is the window's own.
    SetTabPage(1, 0, [this] { main_.ShowPicturePage(nullptr); });
    auto wheelPages = [this]() -> QTabWidget* { return main_.findChild<QTabWidget*>(QStringLiteral("tabWheelTables")); };
    SetTabPage(1, 1, [wheelPages] { if (QTabWidget* p = wheelPages(); p && p->count() > 2) p->setCurrentIndex(2); },
               [wheelPages] { QTabWidget* p = wheelPages(); return p && p->count() > 2; });
    auto grids = [this] { return main_.findChild<QWidget*>(QStringLiteral("ChartTablesView")); };
    for (int t : {0, 1})
        SetTabPage(2, t, [grids] { if (QWidget* g = grids()) g->show(); }, [grids] { return grids() != nullptr; });
    SetTabPage(2, 4, [wheelPages] { if (QTabWidget* p = wheelPages(); p && p->count() > 0) p->setCurrentIndex(0); },
               [wheelPages] { QTabWidget* p = wheelPages(); return p && p->count() > 0; });
    auto person = [this] { return main_.findChild<QWidget*>(QStringLiteral("panelPerson")); };
    SetTabPage(2, shell::kDataTab, [person] { if (QWidget* p = person()) p->show(); }, [person] { return person() != nullptr; });
    // The A/B page is the point hit list with the result box, in the left column
    // while the search library has put it there.
    SetTabPage(2, shell::kPictureResultTab, [this] { ShowPictureResults(); }, [this] { return hitListPanel() != nullptr; });
    RefreshTabs();

    refreshChartTabCaption();
    connect(SSTab1, &QTabBar::currentChanged, this, &MainMenus::SSTab1_Click);
    connect(SSTab2, &QTabBar::currentChanged, this, &MainMenus::SSTab2_Click);
    connect(SSTab1, &QTabBar::tabBarDoubleClicked, this, [this](int) { SSTab1_DblClick(); });
    // The pages may come after the strips (the wheel's pages are made at start-up):
    // the strips ask again when the window shows or lays itself out anew, and before
    // a press on them.
    for (QObject* o : {static_cast<QObject*>(SSTab1), static_cast<QObject*>(SSTab2), static_cast<QObject*>(&main_)})
        o->installEventFilter(this);
    // A drag of the left column's handles is kept in the settings once it rests.
    keepPaneSizes_ = new QTimer(this);
    keepPaneSizes_->setObjectName(QStringLiteral("timerKeepPaneSizes"));
    keepPaneSizes_->setSingleShot(true);
    keepPaneSizes_->setInterval(300);
    connect(keepPaneSizes_, &QTimer::timeout, this, &MainMenus::KeepLeftColumnShares);
    for (QSplitter* split : {main_.splitEntry, main_.splitLeft})
        if (split) connect(split, &QSplitter::splitterMoved, keepPaneSizes_, qOverload<>(&QTimer::start));
}

// A drag not yet kept belongs to the tab it was made on.
void MainMenus::KeepPendingPaneDrag() {
    if (!keepPaneSizes_->isActive()) return;
    keepPaneSizes_->stop();
    KeepLeftColumnShares();
}

bool MainMenus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The left column is shared out once the window first shows at its size.
    if (watched == &main_ && type == QEvent::Show && !leftColumnShared_) {
        leftColumnShared_ = true;
        QTimer::singleShot(0, this, [this] {
            const bool persons = SSTab2 && SSTab2->currentIndex() == shell::kDataTab;
            ShareEntryColumn(persons);
            ShareLeftColumn(persons);
        });
    }
    // The commands of panels made after the menus (the person panel's Ctrl+S, Ctrl+L,
    // Ctrl+B ...) enable once the window shows: a disabled item's shortcut would
    // do nothing until its menu had been opened.
    if (watched == &main_ && (type == QEvent::Show || type == QEvent::WindowActivate)) {
        RefreshItems();
        return QObject::eventFilter(watched, event);
    }
    // A layout pass asks only while a page that was given is still missing.
    if ((watched != &main_ && type == QEvent::MouseButtonPress) ||
        (watched == &main_ && (type == QEvent::Show || type == QEvent::WindowActivate ||
                               (type == QEvent::LayoutRequest && pagesPending_))))
        RefreshTabs();
    return QObject::eventFilter(watched, event);
}

void MainMenus::SetTabPage(int strip, int tab, std::function<void()> show, std::function<bool()> available) {
    QTabBar* bar = strip == 1 ? SSTab1 : strip == 2 ? SSTab2 : nullptr;
    if (!bar || tab < 0 || tab >= bar->count()) return;
    if (show)
        tabPages_[strip - 1][tab] = {std::move(show), std::move(available)};
    else
        tabPages_[strip - 1].erase(tab);
    RefreshTabs();
}

bool MainMenus::tabAvailable(int strip, int tab) const {
    if (strip < 1 || strip > 2) return false;
    const auto it = tabPages_[strip - 1].find(tab);
    return it != tabPages_[strip - 1].end() && (!it->second.available || it->second.available());
}

void MainMenus::RefreshTabs() {
    bool pending = false;
    for (int s = 0; s < 2; ++s) {
        QTabBar* bar = s == 0 ? SSTab1 : SSTab2;
        if (!bar) continue;
        // Enabling and disabling moves no tab: the current one stays.
        const QSignalBlocker block(bar);
        const int current = bar->currentIndex();
        for (int t = 0; t < bar->count(); ++t) {
            const bool available = tabAvailable(s + 1, t);
            bar->setTabEnabled(t, available);
            if (!available && tabPages_[s].count(t)) pending = true;
        }
        bar->setCurrentIndex(current);
    }
    pagesPending_ = pending;
}

void MainMenus::bindBuiltIns() {
    auto always = [] { return true; };
    auto open = [this](const QString& address) { return [this, address] { OpenWebSite(address); }; };
    const shell::MakerPages& pages = shell::MakerWebPages();
    auto registered = [](const QString& window) { return [window] { return ToolWindows().IsRegistered(window); }; };
    builtIns_ = {
        {QStringLiteral("NewChart"), {[this] { NewChart(); }, always}},
        {QStringLiteral("LoadSession"), {[this] { main_.LoadBothSessions(); }, always}},
        {QStringLiteral("OpenDataTab"), {[this] { OpenDataTab(); }, [this] { return tabAvailable(2, shell::kDataTab); }}},
        {QStringLiteral("SwapCharts"), {[this] { SwapCharts(); }, always}},
        {QStringLiteral("ExitProgram"), {[this] { main_.ExitProgram(); }, always}},
        {QStringLiteral("CaptureChart"), {[this] { CaptureChart(); }, registered(kCaptureWindow)}},
        {QStringLiteral("CaptureMainWindow"), {[this] { CaptureMainWindow(); }, registered(kCaptureWindow)}},
        {QStringLiteral("Backup"), {[this] { BackupData(); }, always}},
        {QStringLiteral("Restore"), {[this] { RestoreData(); }, always}},
        {QStringLiteral("About"), {[this] { ShowAbout(); }, always}},
        {QStringLiteral("OpenManual"), {[this] { OpenManual(); }, always}},
        {QStringLiteral("OpenBrandSite"), {open(pages.brandSite), always}},
        {QStringLiteral("OpenSite"), {open(pages.site), always}},
        {QStringLiteral("OpenSocialPage"), {open(pages.socialPage), always}},
        {QStringLiteral("OpenDownloadPage"), {[this] {
             OpenWebSite(shell::MakerWebPages().downloadPage + App().Version.RevisionText);
         }, always}},
        {QStringLiteral("CheckForNewVersion"), {[this] {
             if (BrowserPanel* browser = main_.part<shellui::BrowserPanel>()) browser->CheckForNewVersion();
         }, [this] { return main_.findPart<shellui::BrowserPanel>() != nullptr; }}},
        {QStringLiteral("ShowPictureResultTab"), {[this] {
             // Already on the tab: its page comes up all the same.
             if (SSTab2->currentIndex() == shell::kPictureResultTab) ShowPictureResults();
             else SSTab2->setCurrentIndex(shell::kPictureResultTab);
         }, [this] { return tabAvailable(2, shell::kPictureResultTab); }}},
        {QStringLiteral("TransitPlaceFromNatal"), {[this] { TransitPlaceFromNatal(); }, always}},
        {QStringLiteral("PointReport"), {[this] {
             if (shell::RunPointReport(pointReport) == 0)
                 VelmarMessage(&main_, QMessageBox::Information, shell::kNoPointsToReportText);
         },
                                         [this] { return shell::PointReportReady(pointReport); }}},
        {QStringLiteral("MemoFormulaReport"), {[this] { shell::RunMemoFormulaReport(memoFormulaReport); }, [this] {
             return shell::MemoFormulaReportReady(memoFormulaReport) &&
                    ToolWindows().IsOpen(shell::windows::frmMemoFormula) && memoFormulaReport.rowCount() > 0;
         }}},
    };
    bindReportPane();
}

// The report pane is the wheel's rtfText, made at start-up: found when a report runs.
void MainMenus::bindReportPane() {
    auto pane = [this] { return main_.findChild<QTextEdit*>(QStringLiteral("rtfText")); };
    auto append = [pane](const QString& text) {
        if (QTextEdit* p = pane()) {
            p->moveCursor(QTextCursor::End);
            p->insertPlainText(text);
        }
    };
    auto showReport = [this] {
        SSTab1->setCurrentIndex(1);
        // Already on the report tab: its page is brought up all the same.
        if (const auto it = tabPages_[0].find(1); it != tabPages_[0].end()) it->second.show();
        if (auto* sub = main_.findChild<QTabWidget*>(QStringLiteral("SSTab3"))) sub->setCurrentIndex(0);
    };
    pointReport.clear = [pane] {
        if (QTextEdit* p = pane()) p->clear();
    };
    pointReport.lineBreak = [append] { append(QStringLiteral("\n")); };
    pointReport.showReport = showReport;
    // The temporary formula report's summary goes in at the caret: its listing
    // replaces the pane's text, which leaves the caret at the top of the page.
    memoFormulaReport.append = [pane](const QString& text) {
        if (QTextEdit* p = pane()) p->textCursor().insertText(text);
    };
    memoFormulaReport.showReport = showReport;
    memoFormulaReport.heading = [this] { return main_.lblShow[0] ? main_.lblShow[0]->text() : QString(); };
}

QMenu* MainMenus::Menu(const QString& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* MainMenus::Item(const QString& menu, int index) const {
    const auto it = items_.find(Indexed(menu, index));
    return it == items_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- enabling

bool MainMenus::ItemAvailable(const shell::MenuItem& item) const {
    switch (item.action) {
    case shell::MenuAction::Separator:
        return false;
    case shell::MenuAction::Window:
        return ToolWindows().IsRegistered(QString::fromLatin1(item.target));
    case shell::MenuAction::Command: {
        const QString name = QString::fromLatin1(item.target);
        if (const auto it = builtIns_.find(name); it != builtIns_.end()) return !it->second.available || it->second.available();
        if (const MenuCommandSpec* c = MenuCommands().Find(name)) return !c->available || c->available(main_);
        return false;
    }
    }
    return false;
}

void MainMenus::RefreshItems() {
    for (const shell::MenuItem& item : shell::MainMenuItems()) {
        if (item.action == shell::MenuAction::Separator) continue;
        if (QAction* a = Item(QString::fromLatin1(item.menu), item.index)) a->setEnabled(ItemAvailable(item));
    }
    RefreshTabs();
    if (DialMenuLink* link = dialLink()) link->RefreshDialWindowItems();
}

void MainMenus::ShowHiddenItems(bool on) {
    for (const shell::MenuItem& item : shell::MainMenuItems())
        if (item.hidden)
            if (QAction* a = Item(QString::fromLatin1(item.menu), item.index)) a->setVisible(on);
}

// ---------------------------------------------------------------- clicks

void MainMenus::Click(const QString& menu, int index) {
    const shell::MenuItem* item = shell::FindMenuItem(menu, index);
    if (!item || !ItemAvailable(*item)) return;   // a disabled item does nothing
    if (menu == QLatin1String("mnuAnalysis")) {
        for (int i = 0; i <= shell::kAnalysisMarkedLast; ++i)
            if (QAction* a = Item(menu, i)) a->setChecked(false);
        if (shell::AnalysisItemTakesMark(index))
            if (QAction* a = Item(menu, index)) a->setChecked(true);
        // The solar-arc search windows read the birth date when they load.
        if (main_.dtPicker[0]) NatalDate = main_.dtPicker[0]->value();
    }
    if (item->action == shell::MenuAction::Window) {
        const QString name = QString::fromLatin1(item->target);
        if (item->modal) ToolWindows().ShowModal(name);
        else ToolWindows().Show(name);
        return;
    }
    runCommand(QString::fromLatin1(item->target));
}

void MainMenus::runCommand(const QString& name) {
    if (const auto it = builtIns_.find(name); it != builtIns_.end()) {
        if (!it->second.available || it->second.available()) it->second.run();
        return;
    }
    if (const MenuCommandSpec* c = MenuCommands().Find(name))
        if (!c->available || c->available(main_)) c->run(main_);
}

// ---------------------------------------------------------------- tabs

DialMenuLink* MainMenus::dialLink() const {
    for (QObject* child : main_.children())
        if (auto* link = dynamic_cast<DialMenuLink*>(child)) return link;
    return nullptr;
}

void MainMenus::refreshChartTabCaption() {
    if (!SSTab1) return;
    if (DialMenuLink* link = dialLink()) SSTab1->setTabText(0, link->ChartTabCaption());
}

void MainMenus::SSTab1_Click(int tab) {
    if (DialMenuLink* link = dialLink()) link->MarkDialItemsForTab(tab);
    if (tab == 2) {
        QWidget* pattern = main_.findChild<QWidget*>(QStringLiteral("Frame3(4)"));
        QWidget* target = pattern && pattern->isVisible() ? main_.findChild<QWidget*>(QStringLiteral("cboStar(0)"))
                                                          : main_.findChild<QWidget*>(QStringLiteral("txtSearch(0)"));
        if (target) target->setFocus();
    } else if (tab == 3) {
        if (QWidget* w = main_.findChild<QWidget*>(QStringLiteral("cboMidPoint(0)"))) w->setFocus();
    } else if (tab == 4) {
        if (const MenuCommandSpec* c = MenuCommands().Find(shell::commands::kRefreshAspectViews)) c->run(main_);
    }
    if (const auto it = tabPages_[0].find(tab); it != tabPages_[0].end()) it->second.show();
}

void MainMenus::SSTab1_DblClick() {
    // The hit list waits for the whole step, on any tab.
    main_.view().HoldHitList = true;
    if (SSTab1->currentIndex() == 0)
        if (DialMenuLink* link = dialLink()) link->SSTab1_DblClick();
    main_.view().HoldHitList = false;
    refreshChartTabCaption();
}

void MainMenus::SSTab2_Click(int tab) {
    if (QWidget* recent = main_.findChild<QWidget*>(QStringLiteral("ListViewWorking"))) recent->hide();
    if (tab == shell::kDataTab) {
        OpenDataTab();
        GlyphTabPending = false;
    } else if (tab == 3 || tab == 4) {
        if (const MenuCommandSpec* c = MenuCommands().Find(shell::commands::kFillHouseList)) c->run(main_);
    } else if (main_.SliderDay) {
        main_.SliderDay->setFocus();
    }
    if (shell::TabRestoresStandardLayout(tab)) RestoreStandardLayout();
    ShareEntryColumn(tab == shell::kDataTab);
    ShareLeftColumn(tab == shell::kDataTab);
    if (const auto it = tabPages_[1].find(tab); it != tabPages_[1].end()) it->second.show();
}

QWidget* MainMenus::hitListPanel() const {
    QWidget* panel = main_.findChild<QWidget*>(QStringLiteral("panelHitList"));
    return panel && main_.splitLeft && main_.splitLeft->indexOf(panel) >= 0 ? panel : nullptr;
}

void MainMenus::SelectStartTabs() {
    SSTab1->setCurrentIndex(0);
    // The tab's own click runs (its focus, the left column's shares).
    if (tabAvailable(2, shell::kPictureResultTab)) SSTab2->setCurrentIndex(shell::kPictureResultTab);
    if (auto* sub = main_.findChild<QTabWidget*>(QStringLiteral("SSTab3"))) sub->setCurrentIndex(0);
}

void MainMenus::ShowPictureResults() {
    QSplitter* split = main_.splitLeft;
    QWidget* hits = hitListPanel();
    if (!split || !hits) return;
    hits->show();
    QList<int> sizes = split->sizes();
    const int at = split->indexOf(hits);
    int total = 0;
    for (int h : sizes) total += h;
    // Not laid out yet: the window's first showing shares the column out.
    if (total <= 0) return;
    // A list dragged (nearly) shut opens again with room for its rows under its
    // boxes: taken from the person panel first (it folds away, as off the data tab),
    // then from the result box down to its least height.
    auto* list = hits->findChild<QTreeView*>(QStringLiteral("revAzideve"));
    const int row = list && list->model() && list->model()->rowCount() > 0 ? list->sizeHintForRow(0)
                                                                             : hits->fontMetrics().height() + 4;
    // The panel less its list's rows, as last measured while it showed; before that,
    // what the panel asks for beside the list's body.
    if (list && list->isVisible() && list->viewport()->height() > 0 && hits->height() > list->viewport()->height())
        hitListChrome_ = hits->height() - list->viewport()->height();
    int chrome = hitListChrome_;
    if (chrome <= 0) {
        chrome = hits->sizeHint().height();
        if (list)
            chrome += 2 * list->frameWidth() - list->sizeHint().height() +
                      (list->header()->isHidden() ? 0 : list->header()->sizeHint().height());
    }
    int missing = std::min(chrome + kHitListRows * row + row / 2, total) - sizes[at];
    if (missing <= 0) return;
    QWidget* person = main_.findChild<QWidget*>(QStringLiteral("panelPerson"));
    QWidget* result = main_.findChild<QWidget*>(QStringLiteral("txtResult"));
    for (QWidget* giver : {person, result}) {
        const int g = giver ? split->indexOf(giver) : -1;
        if (g < 0 || g == at || missing <= 0) continue;
        const int spare = std::max(0, sizes[g] - (giver == result ? giver->minimumHeight() : 0));
        int take = std::min(spare, missing);
        // The person panel keeps its least height or folds away whole.
        if (giver == person && sizes[g] - take < giver->minimumSizeHint().height()) {
            split->setCollapsible(g, true);
            take = sizes[g];
        }
        sizes[g] -= take;
        sizes[at] += take;
        missing -= take;
    }
    split->setSizes(sizes);
}

void MainMenus::ShareLeftColumn(bool persons) {
    QSplitter* split = main_.splitLeft;
    if (!split || split->count() < 2) return;
    QList<int> sizes = split->sizes();
    int total = 0;
    for (int h : sizes) total += h;
    if (total <= 0) return;
    // The data tab gives the person panel most of the column; the other tabs give it
    // to the point hit list. The result box keeps a few lines.
    const int person = split->indexOf(main_.findChild<QWidget*>(QStringLiteral("panelPerson")));
    const int hits = split->indexOf(main_.findChild<QWidget*>(QStringLiteral("panelHitList")));
    const int result = split->indexOf(main_.findChild<QWidget*>(QStringLiteral("txtResult")));
    KeepPendingPaneDrag();
    // The shares the user last dragged on this kind of tab come back first.
    leftColumnPersons_ = persons;
    const QList<int> kept = shell::ReadPaneSizes(
        shell::RegGetString(shell::OptionKey, persons ? shell::kPaneSizesDataValue : shell::kPaneSizesValue),
        int(sizes.size()), total);
    if (!kept.isEmpty()) {
        split->setSizes(kept);
        return;
    }
    const int resultHeight = result >= 0 ? std::min(total / 5, 90) : 0;
    const int rest = total - resultHeight;
    for (int& h : sizes) h = 0;
    if (result >= 0) sizes[result] = resultHeight;
    if (person >= 0 && hits >= 0) {
        // One of the two takes the room, the other folds away (a handle to drag
        // stays): the data tab shows the persons, the other tabs the hit list.
        split->setCollapsible(person, true);
        split->setCollapsible(hits, true);
        sizes[person] = persons ? rest : 0;
        sizes[hits] = rest - sizes[person];
    } else if (person >= 0) {
        sizes[person] = rest;
    } else if (hits >= 0) {
        sizes[hits] = rest;
    }
    split->setSizes(sizes);
}

void MainMenus::ShareEntryColumn(bool persons) {
    QSplitter* column = main_.splitEntry;
    if (!column || column->count() != 2) return;
    KeepPendingPaneDrag();
    const QList<int> sizes = column->sizes();
    const int total = sizes[0] + sizes[1];
    if (total <= 0) return;
    const QList<int> kept = shell::ReadPaneSizes(
        shell::RegGetString(shell::OptionKey, persons ? shell::kPaneSizesEntryDataValue : shell::kPaneSizesEntryValue),
        2, total);
    if (!kept.isEmpty()) {
        column->setSizes(kept);
        return;
    }
    // The data-entry panel shows whole when the panes under it keep room for the
    // result box and a hit list of kHitListRows rows; a lower column scrolls the
    // panel. The data tab gives the persons and their events the larger part.
    const auto* scroll = qobject_cast<QScrollArea*>(column->widget(0));
    const int entry = scroll && scroll->widget() ? scroll->widget()->sizeHint().height() : sizes[0];
    const int least = persons ? total * 3 / 5 : leastUnderEntry();
    const int top = std::max(scroll ? scroll->minimumHeight() : 0, std::min(entry, total - least));
    column->setSizes({top, total - top});
}

// Room under the entry panel for the result box and kHitListRows whole rows of the
// point hit list, measured on the list as it is laid out (its panel's other rows, the row height).
int MainMenus::leastUnderEntry() {
    const int lines = 20 * main_.fontMetrics().lineSpacing();
    auto* panel = main_.findChild<QWidget*>(QStringLiteral("panelHitList"));
    auto* list = main_.findChild<QTreeView*>(QStringLiteral("revAzideve"));
    if (!panel || !list) return lines;
    if (panel->isVisible() && panel->height() > list->viewport()->height())
        hitListChrome_ = panel->height() - list->viewport()->height();
    if (hitListChrome_ <= 0) return lines;
    const int row = list->model() && list->model()->rowCount() > 0 ? list->sizeHintForRow(0)
                                                                     : list->fontMetrics().height() + 4;
    const int handles = main_.splitLeft ? 2 * main_.splitLeft->handleWidth() : 0;
    // The result box keeps at most 90 px (ShareLeftColumn).
    return std::max(lines, hitListChrome_ + kHitListRows * row + row / 2 + 90 + handles);
}

void MainMenus::KeepLeftColumnShares() {
    if (QSplitter* column = main_.splitEntry)
        shell::RegSetString(shell::OptionKey,
                            leftColumnPersons_ ? shell::kPaneSizesEntryDataValue : shell::kPaneSizesEntryValue,
                            shell::PaneSizesText(column->sizes()));
    if (QSplitter* split = main_.splitLeft)
        shell::RegSetString(shell::OptionKey, leftColumnPersons_ ? shell::kPaneSizesDataValue : shell::kPaneSizesValue,
                            shell::PaneSizesText(split->sizes()));
}

void MainMenus::RestoreStandardLayout() {
    // Only a list that was enlarged has a layout to give back; the strip itself has
    // no body to size.
    if (!LeftPanelEnlarged) return;
    for (const shell::LayoutRow& row : shell::StandardLeftPanelLayout()) {
        QWidget* w = main_.findChild<QWidget*>(QString::fromLatin1(row.control));
        if (!w || w == SSTab2) continue;
        if (row.height >= 0) w->setFixedHeight(TwipsToPixels(row.height));
        if (row.caption)
            if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(QString::fromUtf16(row.caption));
    }
    LeftPanelEnlarged = false;
}

// ---------------------------------------------------------------- the shell's commands

void MainMenus::NewChart() {
    // The note spoke of the chart that is now put away.
    ClearStatus(main_);
    for (int r = 0; r < 2; ++r)
        if (main_.panel().FramePlace[size_t(r)]) main_.panel().FramePlace[size_t(r)]->hide();
    RestoreStandardLayout();
    main_.ResetChartState();
    // Its place selections redraw both rings at the present moment.
    main_.NewChartData();
}

void MainMenus::OpenDataTab() {
    static bool running = false;   // the data tab's click runs this item again
    if (running) return;
    running = true;
    SSTab2->setCurrentIndex(shell::kDataTab);
    if (QWidget* recent = main_.findChild<QWidget*>(QStringLiteral("ListViewWorking"))) recent->hide();
    if (!PersonListFilled)
        if (const MenuCommandSpec* c = MenuCommands().Find(shell::commands::kSortPersonList)) {
            c->run(main_);
            PersonListFilled = true;
        }
    if (QWidget* search = main_.findChild<QWidget*>(QStringLiteral("txtPersonSearch"))) search->setFocus();
    running = false;
}

void MainMenus::SwapCharts() {
    ChartEntry& entry = main_.entry();
    const engine::ChartState& state = main_.state();
    shell::ChartSwapValues v;
    for (int r = 0; r < 2; ++r) {
        const size_t i = size_t(r);
        if (!main_.cboPlace[i] || !main_.panel().lblPlace[i] || !main_.panel().FramePlace[i]) return;
        shell::ChartSwapRing& ring = v.ring[i];
        ring.dateSerial = shell::DaySerial(entry.RingDate(r));
        ring.time = entry.RingTime(r);
        ring.placeIndex = main_.cboPlace[i]->currentIndex();
        for (size_t f = 0; f < ring.place.size() && f < state.ChartPlaceFields[i].size(); ++f)
            ring.place[f] = state.ChartPlaceFields[i][f];
        ring.placeLabel = main_.panel().lblPlace[i]->text();
        ring.placeFrameShown = !main_.panel().FramePlace[i]->isHidden();
        ring.heading = entry.RingCaption(r);
    }
    v.name = main_.panel().txtName ? main_.panel().txtName->text() : QString();
    // Both times are checked before anything is written: a swap is done whole or not
    // at all.
    for (const shell::ChartSwapRing& ring : v.ring) {
        int seconds = 0;
        bool nextDay = false;
        if (!ring.time.isEmpty() && !engine::ReadTimeBoxText(ring.time, true, seconds, nextDay)) return;
    }
    shell::SwapNatalTransit(v);

    // Written with the recomputation held; the date change handling of each ring
    // then recomputes once.
    for (int r = 0; r < 2; ++r) {
        const shell::ChartSwapRing& ring = v.ring[size_t(r)];
        entry.SetRingMoment(r, shell::DateFromSerial(ring.dateSerial), ring.time);
        entry.SetRingPlace(r, ring.placeIndex, ring.place);
    }
    entry.SetRingCaption(0, v.ring[0].heading);
    entry.SetChartName(v.name);

    QWidget* results[] = {main_.findChild<QWidget*>(QStringLiteral("revAzideve")),
                          main_.findChild<QWidget*>(QStringLiteral("txtResult"))};
    for (QWidget* w : results)
        if (w) w->hide();
    entry.RingDateChanged(0);
    entry.RingDateChanged(1);
    for (QWidget* w : results)
        if (w) w->show();
    entry.SetRingCaption(1, v.ring[1].heading);
}

void MainMenus::showCaptureWindow() {
    ToolWindow* w = ToolWindows().ShowNew(kCaptureWindow);
    if (auto* receiver = dynamic_cast<CaptureReceiver*>(w)) receiver->SetCapturedPicture(picCapture, CaptureSource);
}

void MainMenus::CaptureChart() {
    if (!ToolWindows().IsRegistered(kCaptureWindow) || !main_.picStar) return;
    SSTab1->setCurrentIndex(0);
    // What the picture must not show: the cardinal labels but Aries, the entry frames
    // and the face readout. Each comes back as it was.
    QList<QWidget*> hidden;
    QStringList names = {QStringLiteral("frameMirror"), Indexed(QStringLiteral("lblAngleO"), 2)};
    for (int i = 1; i <= 3; ++i) names << Indexed(QStringLiteral("lblAxis"), i);
    for (int i = 0; i <= 1; ++i)
        names << Indexed(QStringLiteral("frameBirth"), i) << Indexed(QStringLiteral("frameTransit"), i);
    QList<QWidget*> hide;
    for (const QString& name : names) hide << main_.findChild<QWidget*>(name);
    // Nor the picture's own toolbars: their letters would stand over the headings.
    for (QToolBar* bar : main_.picStar->findChildren<QToolBar*>()) hide << bar;
    for (QWidget* w : hide)
        if (w && !w->isHidden()) {
            w->hide();
            hidden << w;
        }
    // grab() paints the picture as it now stands (the hidden labels left out).
    picCapture = main_.picStar->grab();
    // The natal and transit headings go into the picture's top corners.
    {
        QPainter p(&picCapture);
        p.setPen(Qt::black);
        const QRect area(6, 4, picCapture.width() / int(picCapture.devicePixelRatio()) - 12,
                         picCapture.height() / int(picCapture.devicePixelRatio()) - 8);
        for (int r = 0; r < 2; ++r) {
            if (!main_.lblShow[size_t(r)] || !main_.lblShowData[size_t(r)]) continue;
            if (r == 1 && main_.lblShow[1]->isHidden()) continue;
            const QString text = main_.lblShow[size_t(r)]->text() + u'\n' + main_.lblShowData[size_t(r)]->text();
            p.drawText(area, (r == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop, text.trimmed());
        }
    }
    CaptureSource = 0;
    showCaptureWindow();
    for (QWidget* w : hidden) w->show();
}

void MainMenus::CaptureMainWindow() {
    if (!ToolWindows().IsRegistered(kCaptureWindow)) return;
    picCapture = main_.grab();
    CaptureSource = 1;
    showCaptureWindow();
}

void MainMenus::BackupData() {
    if (VelmarMessage(&main_, QMessageBox::Warning, QString::fromUtf8(store::kBackupQuestion),
                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const store::BackupResult result = BackupShowingWait(&main_);
    if (result.ok) {
        VelmarMessage(&main_, QMessageBox::Information, QString::fromUtf8(store::kBackupDoneMessage));
    } else {
        QString text = QStringLiteral("สำรองข้อมูลไม่สำเร็จ !");
        if (!result.error.isEmpty()) text += QStringLiteral("\r\n") + result.error;
        VelmarMessage(&main_, QMessageBox::Critical, text);
    }
}

void MainMenus::RestoreData() {
    if (VelmarMessage(&main_, QMessageBox::Warning, store::RestoreQuestion(), QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No) != QMessageBox::Yes)
        return;
    const store::BackupResult result = store::RestoreData();
    if (result.ok) {
        // The lists show the restored persons and categories at once.
        main_.entry().RefillCategories();
        if (const MenuCommandSpec* c = MenuCommands().Find(shell::commands::kSortPersonList); c && c->run) c->run(main_);
        VelmarMessage(&main_, QMessageBox::Information, QString::fromUtf8(store::kRestoreDoneMessage));
    } else {
        QString text = QStringLiteral("กู้ข้อมูลไม่สำเร็จ !");
        if (!result.error.isEmpty()) text += QStringLiteral("\r\n") + result.error;
        VelmarMessage(&main_, QMessageBox::Critical, text);
    }
}

void MainMenus::OpenManual() {
    const QString path = platform::DataPath(kManualFile);
    // Without the file or a program for it nothing would open: the user is told why.
    if (!QFileInfo::exists(path)) {
        VelmarMessage(&main_, QMessageBox::Information,
                      QStringLiteral("ไม่พบไฟล์คู่มือ \"") + kManualFile + QStringLiteral("\"\r\nในโฟลเดอร์ข้อมูล: ") +
                          QDir::toNativeSeparators(platform::DataPath(QString())));
        return;
    }
    if (!OpenDocument(QUrl::fromLocalFile(path)))
        VelmarMessage(&main_, QMessageBox::Warning,
                      QStringLiteral("เปิดไฟล์คู่มือไม่ได้: ไม่พบโปรแกรมสำหรับเปิดไฟล์ PDF ของเครื่องนี้\r\n") +
                          QDir::toNativeSeparators(path));
}

void MainMenus::OpenWebSite(const QString& address) {
    if (!OpenDocument(QUrl(address)))
        VelmarMessage(&main_, QMessageBox::Warning,
                      QStringLiteral("เปิดเว็บไซต์ไม่ได้: ไม่พบเว็บเบราว์เซอร์ของเครื่องนี้\r\n") + address);
}

void MainMenus::ShowAbout() {
    App().SplashShown = true;
    auto* about = new frmSplash();
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->Load();
    about->show();
}

void MainMenus::TransitPlaceFromNatal() {
    if (!main_.cboPlace[0] || !main_.cboPlace[1]) return;
    // The natal coordinates first, so that the transit recomputation of the place's
    // click already uses them.
    engine::ChartState& state = main_.state();
    state.ChartPlaceLatitude[1] = state.ChartPlaceLatitude[0];
    state.ChartPlaceLongitude[1] = state.ChartPlaceLongitude[0];
    state.ChartTimeZone[1] = state.ChartTimeZone[0];
    const int natal = main_.cboPlace[0]->currentIndex();
    // A place of the natal chart's own (the other-place entry) comes with its fields,
    // as the toolbar's copy of the birth place brings them: the transit entry would
    // otherwise name its own former place beside the natal coordinates.
    if (natal == shell::kOtherPlacePosition) {
        std::array<QString, engine::kPlaceFieldCount> fields = state.ChartPlaceFields[0];
        fields[engine::LocationName] = main_.panel().lblPlace[0]->text();
        main_.entry().SetRingPlace(1, natal, fields);
    }
    main_.entry().SelectRingPlace(1, natal);
    // The transit place box may be scrolled out of the panel's view.
    ShowStatus(main_, QStringLiteral("ตั้งสถานที่จร = สถานที่เกิด : ") + main_.cboPlace[1]->currentText());
}

}  // namespace shellui
