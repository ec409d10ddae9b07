#include "wheel/ui/wheelattach.h"

#include "wheel/glyphplace.h"
#include "wheel/plot.h"
#include "shell/ui/controlarray.h"
#include "wheel/ui/optionwiring.h"

#include "engine/chartview.h"
#include "engine/houses.h"
#include "engine/nametables.h"
#include "formula/composed.h"
#include "formula/dialtoolitems.h"
#include "formula/formulapoints.h"
#include "formula/formulasets.h"
#include "formula/freestyle.h"
#include "shell/menutable.h"
#include "shell/options.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/faces.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/formulasets.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/lunationglyphs.h"
#include "wheel/ui/pointmouse.h"
#include "wheel/ui/pictureplace.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelsteps.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace wheel {

namespace {
using shellui::Indexed;
// The least height the chart grids scroll in: the heading and a few rows.
constexpr int kLeastChartTablesHeight = 120;
}  // namespace

MainWheelLink::MainWheelLink(shellui::divAdudozu& main, ChartPicture& picture)
    : QObject(&main), formulaState(main.session().formulas()), main_(main), picture_(picture) {
    setObjectName(QStringLiteral("MainWheelLink"));
    formulaServices.Message = [this](const QString& text) {
        shellui::VelmarMessage(&main_, QMessageBox::Warning, text);
    };
    formulaServices.RegGetString = [](const QString& name) { return shell::RegGetString(shell::OptionKey, name); };
    formulaServices.LocalPointFromText = [this](int kind, const QString& place) {
        QString text = place;
        return engine::CalcLocalPointFromText(main_.state(), kind, text, [] {
            const QString stored = shell::RegGetString(shell::OptionKey, QStringLiteral("DialToolFormula"));
            return stored == u"Error" ? stored : formula::DialToolItems::Read(stored).formula;
        });
    };
    bindRedrawServices();
    buildMenu();
    buildTransitBoxes();
    connect(&main.session(), &shell::ChartSession::ringRecomputed, this,
            [this](int ring) { picture_.redraw().RingRecomputed(ring); });
    // New options in force reach the chart tables (shell::ApplyEngineOptions); the
    // Vertex glyphs take the ayanamsa picture while the chart is sidereal or the
    // option shows the ayanamsa point in their place, and the face and the rings are
    // drawn again at once, so a scale option shows without waiting for the next chart.
    connect(&main.session(), &shell::ChartSession::optionsChanged, this, [this] {
        const shell::Options& options = main_.session().options();
        const bool ayanamsa = options.Persession == 1 || options.DefaultAries == 1;
        // The rings work out their ayanamsa points only while the option shows them:
        // turned on, the rings computed without it are computed again (at start-up,
        // before the first chart, none is owed).
        const auto& owed = main_.session().state().AyanamsaPointsOwed;
        if (options.DefaultAries == 1 && (owed[0] || owed[1] || owed[2])) picture_.redraw().RedrawAllRings();
        WheelState& w = picture_.wheelState();
        for (int ring = 0; ring < 3; ++ring)
            if (Item* glyph = GlyphItem(w, SetO, 18 + ring)) glyph->caption = ayanamsa ? AyanamsaPointLabel(ring) : QString();
        // A shown Vertex glyph moves to the point the options now name (the Vertex, or
        // the ayanamsa point in its place).
        for (int ring = 0; ring < 3; ++ring) wheel::PlaceVertexPoint(picture_.context(), ring);
        picture_.redraw().RepaintWheel();
        picture_.update();
    });
}

void MainWheelLink::RedrawRing(int ring) { picture_.redraw().RedrawChart(ring); }

bool MainWheelLink::BeginRing(int ring) {
    ChartRedraw& redraw = picture_.redraw();
    if (redraw.BeginRing(ring)) return true;
    // A transit left blank on the birth moment and place is not recomputed, so its
    // data line would still name the date and place it stood at before: the birth's
    // line is its own.
    const auto& same = redraw.services.IsSameMoment;
    if (ring == 1 && !main_.view().TypedDateMode && same && same() && main_.lblShowData[0] && main_.lblShowData[1]) {
        main_.lblShowData[1]->setText(main_.lblShowData[0]->text());
        main_.view().lblShowData[1] = main_.lblShowData[1]->text();
    }
    return false;
}

void MainWheelLink::EndRing(int ring) { picture_.redraw().EndRing(ring); }

void MainWheelLink::RotateAndRedraw(double faceAngle) {
    RotateAndRedrawWheel(picture_.context(), faceAngle);
    picture_.update();
}

void MainWheelLink::HighlightGlyph(int factor, int ring, int marker, bool mirror) {
    wheel::HighlightGlyph(picture_.context(), factor, ring, marker, mirror);
    picture_.update();
}

void MainWheelLink::MarkPicturePoint(engine::Angle position, int marker) {
    wheel::MarkPicturePoint(picture_.context(), position, marker);
    picture_.update();
}

void MainWheelLink::MarkPicturePointOnRing(engine::Angle position, int marker, int ring) {
    if (ring < 0 || ring > 3) return;
    wheel::MarkPicturePointOnRing(picture_.context(), position, marker, ring);
    picture_.update();
}

void MainWheelLink::DrawPictureLine(int line, engine::Angle a, engine::Angle b) {
    wheel::DrawPictureLine(picture_.context(), line, a, b);
    picture_.update();
}

void MainWheelLink::DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) {
    if (ring < 0 || ring > 3) return;
    wheel::DrawPictureLineOnRing(picture_.context(), line, a, b, ring);
    picture_.update();
}

void MainWheelLink::DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) {
    if (ring < 0 || ring > 3) return;
    wheel::DrawAspectLine(picture_.context(), line, a, b, ring, aspect);
    picture_.update();
}

void MainWheelLink::DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) {
    if (ring < 0 || ring > 3) return;
    wheel::DrawAspectLineRings(picture_.context(), line, a, b, ring, aspect);
    picture_.update();
}

void MainWheelLink::SetAspectSignTip(int line, const QString& tip) {
    WheelState& w = picture_.wheelState();
    if (line < 0 || line >= int(w.lblAspectSign.size())) return;
    w.lblAspectSign[size_t(line)].toolTip = tip;
}

void MainWheelLink::HideMarkers() {
    wheel::HideMarkers(picture_.context());
    picture_.update();
}

void MainWheelLink::HideAspectMarks() {
    WheelState& w = picture_.wheelState();
    for (int i = 0; i <= 5; ++i) w.LineStar[size_t(i)].visible = false;
    for (LineItem& l : w.LineAspect) l.visible = false;
    for (Item& sign : w.lblAspectSign) sign.visible = false;
    picture_.update();
}

void MainWheelLink::DrawWheelAspects(int ringA, int last, int ringB, int factor) {
    wheel::DrawWheelAspects(picture_.context(), ringA, last, ringB, factor);
    picture_.update();
}

void MainWheelLink::HideAspectLines() {
    WheelState& w = picture_.wheelState();
    for (LineItem& l : w.LineAspect) l.visible = false;
    for (Item& sign : w.lblAspectSign) sign.visible = false;
    picture_.update();
}

void MainWheelLink::ResetPlotCounter() { picture_.wheelState().PlotCounter = 0; }

bool MainWheelLink::RingAspectsChosen(int ring) const {
    // Rings radix, transit, directed: their Toolbar2 buttons, each while its ring is on.
    static constexpr int kButton[3] = {1, 3, 2};
    if (ring < 0 || ring > 2) return false;
    const WheelContext c = picture_.context();
    return c.w.Toolbar2Pressed[size_t(kButton[ring])] && engine::RingShown(c.view, ring);
}

bool MainWheelLink::GlyphShown(int set, int index) const {
    const WheelContext c = picture_.context();
    return wheel::GlyphShown(c.view, c.w, set, index);
}

QColor MainWheelLink::GlyphColour(int set, int index) const {
    if (const Item* item = GlyphItem(picture_.wheelState(), set, index)) return QColor::fromRgb(QRgb(item->colour));
    return {};
}

std::array<bool, 4> MainWheelLink::Toolbar2Pressed() const { return picture_.wheelState().Toolbar2Pressed; }

void MainWheelLink::PressToolbar2(int button) {
    if (button < 1 || button > 3) return;
    WheelState& w = picture_.wheelState();
    for (int i = 1; i <= 3; ++i) w.Toolbar2Pressed[size_t(i)] = i == button;
}

int MainWheelLink::WheelRotation() const { return picture_.wheelState().WheelRotation; }

shellui::WheelBoxes MainWheelLink::Boxes() const {
    shellui::WheelBoxes b;
    const WheelState& w = picture_.wheelState();
    b.chkOrb2230 = w.chkOrb2230;
    b.CheckOrb60 = w.CheckOrb60;
    if (const LayerControls* layers = main_.findPart<wheel::LayerControls>())
        b.layerOrb2230 = layers->chkOrb2230 && layers->chkOrb2230->isChecked();
    b.CheckTransit = CheckTransit && CheckTransit->isChecked();
    b.CheckMirror = CheckMirror && CheckMirror->isChecked();
    b.chkTransNeptune = chkTransNeptune && chkTransNeptune->isChecked();
    return b;
}

QString MainWheelLink::FormulaText() const {
    if (const FormulaBar* bar = main_.findPart<wheel::FormulaBar>()) return bar->FormulaText();
    return {};
}

void MainWheelLink::SetResultText(const QString& text) {
    if (FormulaBar* bar = main_.findPart<wheel::FormulaBar>()) bar->SetResultText(text);
}

QTextEdit* MainWheelLink::reportPane() const {
    const LayerControls* layers = main_.findPart<wheel::LayerControls>();
    return layers ? layers->rtfText : nullptr;
}

void MainWheelLink::Clear() {
    if (QTextEdit* pane = reportPane()) pane->clear();
}

void MainWheelLink::AppendDocument(const QTextDocument& document) {
    QTextEdit* pane = reportPane();
    if (!pane) return;
    QTextCursor c = pane->textCursor();
    c.beginEditBlock();
    if (c.hasSelection()) c.removeSelectedText();
    c.insertFragment(QTextDocumentFragment(&document));
    c.endEditBlock();
    pane->setTextCursor(c);
}

void MainWheelLink::ShowText(const QString& text) {
    if (QTextEdit* pane = reportPane()) pane->setPlainText(text);
}

void MainWheelLink::BringForward() {
    LayerControls* layers = main_.findPart<wheel::LayerControls>();
    if (!layers || !layers->tabWheelTables || !layers->rtfText) return;
    for (int i = 0; i < layers->tabWheelTables->count(); ++i)
        if (layers->tabWheelTables->widget(i)->isAncestorOf(layers->rtfText)) {
            layers->tabWheelTables->setCurrentIndex(i);
            break;
        }
    // The report is the first of the pane's sub-tabs.
    if (auto* sub = main_.findChild<QTabWidget*>(QStringLiteral("SSTab3"))) sub->setCurrentIndex(0);
}

formula::FormulaEnv MainWheelLink::formulaEnv() {
    return {main_.state(), formulaState, formulaView, formulaServices};
}

void MainWheelLink::pointsToFormula() {
    WheelContext c = picture_.context();
    formulaState.StartupDone = shellui::App().StartupDone;
    formulaState.UserPointsShown = c.w.UserPointLayer;
    formulaState.SpecialPointsShown = c.w.SpecialPointLayer == 1;
    for (int i = 0; i < formula::kUserPointSlots; ++i) formulaView.imgStarO[size_t(i)] = wheel::GlyphShown(c.view, c.w, SetO, i);
    for (int i = 0; i < formula::kPointSlots; ++i)
        formulaView.lblStarSpacial[size_t(i)] = wheel::GlyphShown(c.view, c.w, SetStarLabel, i);
    for (int i = 0; i < formula::kFormulaStars; ++i)
        formulaView.imgStarSpacial[size_t(i)] = wheel::GlyphShown(c.view, c.w, SetSpacial, i);
    formulaView.imgStarManual = wheel::GlyphShown(c.view, c.w, SetManual, 0);
}

void MainWheelLink::pointsFromFormula() {
    WheelContext c = picture_.context();
    for (int i = 0; i < formula::kUserPointSlots; ++i) SetGlyphShown(c.view, c.w, SetO, i, formulaView.imgStarO[size_t(i)]);
    for (int i = 0; i < formula::kPointSlots; ++i) {
        SetGlyphShown(c.view, c.w, SetStarLabel, i, formulaView.lblStarSpacial[size_t(i)]);
        c.w.UserPointRings[size_t(i)] = formulaState.UserPointRings[size_t(i)];
        c.w.SpecialPointRings[size_t(i)] = formulaState.SpecialPointRings[size_t(i)];
    }
    for (int i = 0; i < formula::kFormulaStars; ++i)
        SetGlyphShown(c.view, c.w, SetSpacial, i, formulaView.imgStarSpacial[size_t(i)]);
}

void MainWheelLink::bindRedrawServices() {
    engine::ChartState& chart = main_.state();
    engine::ChartView& view = main_.view();
    shellui::divAdudozu& main = main_;
    RedrawServices& s = picture_.redraw().services;
    // The wheel's own redraws are the panel's rings too: the panel computes them and
    // the wheel follows.
    s.RequestRing = [&main](int ring) { main.entry().RedrawRing(ring); };
    s.RecomputeLocalAxes = [&chart, &view](int ring) {
        if (ring < 0 || ring > 1) return;
        engine::CalcChartLocalAxes(chart, ring, chart.ChartPlaceLatitude[size_t(ring)],
                                   chart.ChartPlaceLongitude[size_t(ring)], chart.ChartTimeZone[size_t(ring)],
                                   view.DTPicker[size_t(ring)]);
    };
    // The moment is read from the panel's controls: the view is brought up to date
    // only by the recomputation that this test may skip.
    s.IsSameMoment = [&main]() {
        for (const void* control : {static_cast<const void*>(main.dtPicker[0]), static_cast<const void*>(main.dtPicker[1]),
                                    static_cast<const void*>(main.txtTime[0]), static_cast<const void*>(main.txtTime[1]),
                                    static_cast<const void*>(main.cboPlace[0]), static_cast<const void*>(main.cboPlace[1])})
            if (!control) return false;
        return main.dtPicker[0]->value() == main.dtPicker[1]->value() &&
               main.txtTime[0]->text() == main.txtTime[1]->text() &&
               main.cboPlace[0]->currentIndex() == main.cboPlace[1]->currentIndex() &&
               main.cboPlace[0]->currentText() == main.cboPlace[1]->currentText();
    };
    s.IsSameTypedMoment = [&main]() {
        for (int i : {2, 3})
            if (!main.txtDate[size_t(i)] || !main.txtTime[size_t(i)]) return false;
        return main.txtDate[2]->text() == main.txtDate[3]->text() && main.txtTime[2]->text() == main.txtTime[3]->text();
    };
    s.RefreshTransitFormulaTips = [this, &view] { TransitFormulaTips(formulaState, view); };
    // The directed ring's layout in most direction modes leaves no explanation standing.
    s.ClearResultBox = [this] {
        if (formulaView.txtResult.isEmpty()) return;
        formulaView.txtResult.clear();
        if (FormulaViewChanged) FormulaViewChanged();
    };
    s.SetUserPointPosition = [this](int slot, engine::Angle value) {
        if (slot >= 0 && slot < formula::kUserPointSlots) formulaState.UserPointPositions[size_t(slot)] = value;
    };
    s.CalcUserPoint = [this](int slot) {
        if (slot < 0 || slot >= formula::kPointSlots) return;
        pointsToFormula();
        formula::CalcUserPoint(formulaEnv(), slot);
        pointsFromFormula();
        showPointReportsLater();
        if (formulaView.imgStarO[size_t(slot)])
            PlaceUserPoint(picture_.context(), formulaState.UserPointPositions[size_t(slot)], slot);
    };
    s.CalcSpecialPoint = [this](int i) {
        if (i < 0 || i >= formula::kPointSlots) return;
        pointsToFormula();
        formula::CalcSpecialPoint(formulaEnv(), i);
        pointsFromFormula();
        showPointReportsLater();
        if (formulaView.lblStarSpacial[size_t(i)])
            PlaceSpecialStarLabel(picture_.context(), formulaState.SpecialPointPositions[size_t(i)], i);
    };
    s.PlaceFormulaStar = [this](int star, int ring) {
        if (star < 0 || star >= formula::kFormulaStars) return;
        pointsToFormula();
        const formula::FormulaStarResult r =
            formula::PlaceFormulaStar(formulaEnv(), star, formulaState.FormulaStarTexts[size_t(star)], ring);
        pointsFromFormula();
        if (r.shown) PlaceSpecialPoint(picture_.context(), star, formulaState.FormulaStarValues[size_t(star)], ring);
    };
}

// A bad point text is reported once, after the redraw that met it: never a modal
// box inside the redraw, and one box for all the texts that failed together.
void MainWheelLink::showPointReportsLater() {
    if (reportPending_ || formulaState.PointReports.isEmpty()) return;
    reportPending_ = true;
    QTimer::singleShot(0, this, [this] {
        reportPending_ = false;
        const QStringList reports = formula::TakePointReports(formulaState);
        if (!reports.isEmpty())
            shellui::VelmarMessage(&main_, QMessageBox::Warning, reports.join(QLatin1Char('\n')));
    });
}

// ---------------------------------------------------------------- dial menu

void MainWheelLink::buildMenu() {
    mnuDisk = main_.menuBar()->addMenu(QStringLiteral("จานคำนวน"));
    mnuDisk->setObjectName(QStringLiteral("mnuDisk"));
    for (const DialMenuEntry& e : DialMenuEntries()) {
        QAction* a = nullptr;
        if (e.kind == DialMenuEntry::Separator) {
            a = mnuDisk->addSeparator();
        } else {
            a = mnuDisk->addAction(QString::fromUtf16(e.caption));
            // The window items carry a mark too: the chart tab strip sets it.
            a->setCheckable(true);
            const int index = e.index;
            connect(a, &QAction::triggered, this, [this, index, a] {
                // Opening a dial window leaves the marks as they were.
                if (shell::DialWindowOfItem(index)) a->setChecked(!a->isChecked());
                mnuDisk_Click(index);
            });
        }
        a->setObjectName(Indexed("mnuDisk", e.index));
        mnuDiskItems[size_t(e.index)] = a;
    }
    mnuDiskItems[1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    mnuDiskItems[2]->setShortcut(QKeySequence(QStringLiteral("Ctrl+J")));
    // The dial windows come from their own library; until it registers them the
    // items stay visible and unavailable.
    RefreshDialWindowItems();
    connect(mnuDisk, &QMenu::aboutToShow, this, &MainWheelLink::RefreshDialWindowItems);
    // The arc dials span the directed ring's arc (its factor 0). A ring without one
    // (radix and transit at one moment, a progressed or composite chart, whose
    // factor 0 stays at 0) leaves them nothing to show: greyed.
    connect(mnuDisk, &QMenu::aboutToShow, this, [this] {
        const bool arc = main_.state().ChartPositions[2][0] != 0;
        for (int item : {21, 22, 23})
            if (QAction* a = mnuDiskItems[size_t(item)]) a->setEnabled(arc);
    });
    showMenuState();
}

void MainWheelLink::showMenuState() {
    for (QAction* a : mnuDiskItems)
        if (a && a->isCheckable()) a->setChecked(false);
    if (QAction* a = mnuDiskItems[size_t(dialMenu.checkedItem)]) a->setChecked(true);
}

void MainWheelLink::RefreshDialWindowItems() {
    for (int item : {1, 2})
        if (const shell::DialWindow* dial = shell::DialWindowOfItem(item))
            mnuDiskItems[size_t(item)]->setEnabled(shellui::ToolWindows().IsRegistered(QString::fromLatin1(dial->window)));
}

void MainWheelLink::MarkDialItemsForTab(int tab) {
    for (int i = 0; i <= 2; ++i) mnuDiskItems[size_t(i)]->setChecked(i == tab);
}

void MainWheelLink::mnuDisk_Click(int index) {
    if (const shell::DialWindow* dial = shell::DialWindowOfItem(index)) {
        main_.view().HoldHitList = false;
        // The lowest free instance 1..4; with all four open nothing happens. The
        // window captions itself with its instance number.
        shellui::ToolWindows().ShowNew(QString::fromLatin1(dial->window));
        return;
    }
    ChooseMainDial(picture_.redraw(), dialMenu, index);
    showMenuState();
    picture_.update();
}

void MainWheelLink::SSTab1_DblClick() {
    StepMainDial(picture_.redraw(), dialMenu);
    showMenuState();
    picture_.update();
}

// ---------------------------------------------------------------- transit ring views

void MainWheelLink::buildTransitBoxes() {
    QWidget* panel = main_.findChild<QWidget*>(QStringLiteral("panelEntry"));
    auto* grid = panel ? qobject_cast<QGridLayout*>(panel->layout()) : nullptr;
    QWidget* host = panel ? panel : &main_;
    CheckTransit = new QCheckBox(host);
    CheckTransit->setObjectName(QStringLiteral("CheckTransit"));
    CheckTransit->setChecked(main_.view().CheckTransit);
    lblCheckTransit = new QLabel(QStringLiteral("ดวงจร"), host);
    lblCheckTransit->setObjectName(QStringLiteral("lblCheckTransit"));
    lblCheckTransit->installEventFilter(this);
    CheckTransit2 = new QCheckBox(host);
    CheckTransit2->setObjectName(QStringLiteral("CheckTransit2"));
    if (grid) {
        // Two rows below the panel's own rows (the slider, the note box, the
        // solar-arc steps, the age): the transit boxes and the reflected-factor
        // box, then the boxes that only mean something with reflected factors.
        const int first = grid->rowCount();
        auto* row = new QHBoxLayout;
        row->addWidget(CheckTransit);
        row->addWidget(lblCheckTransit);
        row->addSpacing(12);
        row->addWidget(CheckTransit2);
        auto* mirrorRow = new QHBoxLayout;
        buildOptionBoxes(row, mirrorRow, host);
        row->addStretch(1);
        mirrorRow->addStretch(1);
        grid->addLayout(row, first, 0, 1, 4);
        grid->addLayout(mirrorRow, first + 1, 0, 1, 4);
    }
    connect(CheckTransit, &QCheckBox::clicked, this, [this] { CheckTransit_Click(); });
    connect(CheckTransit2, &QCheckBox::clicked, this, [this] { CheckTransit2_Click(); });
}

void MainWheelLink::buildOptionBoxes(QHBoxLayout* row, QHBoxLayout* mirrorRow, QWidget* host) {
    const engine::ChartView& view = main_.view();
    auto box = [&](QHBoxLayout* in, const char* name, const QString& caption, bool checked) {
        auto* b = new QCheckBox(caption, host);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        if (in->count() > 0) in->addSpacing(12);
        in->addWidget(b);
        return b;
    };
    CheckMirror = box(row, "CheckMirror", QStringLiteral("ปัจจัยสะท้อน"), view.CheckMirror);
    checkBirthPoint = box(mirrorRow, "checkBirthPoint", QStringLiteral("จุดเจ้าชะตา"), view.checkBirthPoint);
    // The box keeps its room while hidden: nothing beside it moves when it comes.
    {
        QSizePolicy policy = checkBirthPoint->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        checkBirthPoint->setSizePolicy(policy);
    }
    checkBirthPoint->setVisible(view.CheckMirror);
    chkTransNeptune = box(row, "chkTransNeptune", QString(), view.chkTransNeptune);
    // The box has no caption of its own; its tip names the planets it shows.
    QStringList hypothetical;
    for (int f = 14; f <= 21; ++f) hypothetical << engine::Names().FactorNames[0][size_t(f)];
    chkTransNeptune->setToolTip(hypothetical.join(QStringLiteral(", ")));
    connect(CheckMirror, &QCheckBox::clicked, this, [this](bool checked) {
        // The personal-points box only means something while reflections are shown.
        checkBirthPoint->setVisible(checked);
        picture_.redraw().CheckMirror_Click(checked);
        picture_.update();
    });
    connect(checkBirthPoint, &QCheckBox::clicked, this, [this](bool checked) {
        picture_.redraw().checkBirthPoint_Click(checked);
        picture_.redraw().RepaintWheel();
    });
    connect(chkTransNeptune, &QCheckBox::clicked, this, [this](bool checked) {
        picture_.redraw().chkTransNeptune_Click(checked);
        picture_.update();
    });
}

bool MainWheelLink::datesDiffer() const {
    return main_.dtPicker[0] && main_.dtPicker[1] && main_.dtPicker[0]->value() != main_.dtPicker[1]->value();
}

void MainWheelLink::CheckTransit_Click() {
    const bool on = CheckTransit->isChecked();
    ShowTransitRing(picture_.redraw(), on, datesDiffer());
    if (on) {
        const engine::ChartView& view = main_.view();
        if (engine::RingShown(view, 1) || engine::RingShown(view, 2)) {
            main_.lblShow[1]->show();
            main_.lblShowData[1]->show();
        }
    } else {
        const QSignalBlocker block(CheckTransit2);
        CheckTransit2->setChecked(false);
        main_.lblShow[1]->hide();
        main_.lblShowData[1]->hide();
    }
    picture_.update();
}

void MainWheelLink::CheckTransit2_Click() {
    if (!CheckTransit->isChecked()) {
        // Checking the transit box from code runs its own handling first.
        CheckTransit->setChecked(true);
        CheckTransit_Click();
    }
    ShowTransitOnly(picture_.redraw(), CheckTransit2->isChecked(), datesDiffer());
    picture_.update();
}

void MainWheelLink::lblCheckTransit_Click() {
    CheckTransit->setChecked(!CheckTransit->isChecked());
    CheckTransit_Click();
}

bool MainWheelLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblCheckTransit && event->type() == QEvent::MouseButtonPress) {
        lblCheckTransit_Click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- attach

// The formula row, the special points, the free-style points and the formula sets
// reach one another through their hooks (the composer finds its owners in the part
// table); the picture's mouse events go
// to the owner of the control under the mouse.
static void WireFormulaPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link,
                              FormulaBar& barRef, SpecialPoints& specialRef) {
    FormulaBar* bar = &barRef;
    SpecialPoints* special = &specialRef;
    FreestylePoints* freestyle = main.part<wheel::FreestylePoints>();
    FormulaSetList* sets = main.part<wheel::FormulaSetList>();
    formula::FormulaState* state = &link.formulaState;

    special->LoadFormulaSet = [state](const QString& name) { return formula::LoadFormulaSet(*state, name); };
    if (sets)
        special->ShowFormulaSets = [sets](bool shown) {
            if (shown) {
                sets->ShowPage();
                sets->ListManualFormulas(1);
            }
        };

    // The special point labels, the formula row's note of the last glyph pressed and
    // its manual point's drops, the free-style points' box; the composer takes the
    // same presses and moves for its own part (a Shift press on the manual point,
    // which becomes a user point, is the composer's).
    QObject::connect(&picture, &ChartPicture::controlPressed, bar, [bar, special, freestyle](const ControlMouse& m) {
        if (m.set == SetStarLabel) special->lblStarSpacial_MouseDown(m);
        else if (m.set == SetR || m.set == SetT || m.set == SetV || m.set == SetO || m.set == SetFreestyle)
            bar->NoteGlyphPress(m);
        if (m.set == SetFreestyle && freestyle) freestyle->imgStarFreestyle_MouseDown(m);
    });
    QObject::connect(&picture, &ChartPicture::controlMoved, special, [special](const ControlMouse& m) {
        if (m.set == SetStarLabel) special->lblStarSpacial_MouseMove(m);
    });
    QObject::connect(&picture, &ChartPicture::controlDropped, bar,
                     [bar, special](const ControlMouse& t, const ControlRef& s) {
                         if (t.set == SetManual) bar->imgStarManual_DragDrop(t, s);
                         else if (t.set == SetStarLabel) special->lblStarSpacial_DragDrop(t, s);
                     });
}

void AttachToMainWindow(shellui::divAdudozu& main) {
    if (!main.picStar || main.findPart<wheel::ChartPicture>()) return;
    // The picture is the largest square picStar holds; the picture paints its own
    // white, and the rest of picStar is the window's ground.
    auto* fill = new SquarePictureLayout(main.picStar);
    main.picStar->setMinimumSize(kLeastPictureSide, kLeastPictureSide);
    main.picStar->setAutoFillBackground(false);
    auto* picture = new ChartPicture(main.state(), main.view(), main.picStar);
    main.addPart(picture);
    // The seam keeps its design name; the drawing surface inside it answers to it too.
    picture->setObjectName(QStringLiteral("picStarWheel"));
    fill->addWidget(picture);
    // Until the window lays it out, the picture has picStar's design size.
    picture->setGeometry(SquarePictureLayout::SquareIn(main.picStar->rect()));

    // The grids stand at the top of the chart column beside the wheel, or beside the
    // wheel where there is no such column.
    QWidget* column = main.findChild<QWidget*>(QStringLiteral("panelChart"));
    auto* tables = new ChartTablesView(picture->tables(), column ? column : main.picStar->parentWidget(), &main.state());
    main.addPart(tables);
    if (auto* box = column ? qobject_cast<QBoxLayout*>(column->layout()) : nullptr) {
        // The grids and the pages under them (tabWheelTables) share the column in a
        // splitter the user can drag; the grids scroll when they get less than their
        // height, so that a low screen holds the whole window and a page that needs
        // room (the report, the aspect views) can have it.
        auto* split = new QSplitter(Qt::Vertical, column);
        split->setObjectName(QStringLiteral("splitChart"));
        split->setChildrenCollapsible(false);
        auto* scroll = shellui::AddScrollPane(split, tables, QStringLiteral("scrollChartTables"));
        scroll->setMinimumHeight(std::min(tables->sizeHint().height(), kLeastChartTablesHeight));
        split->setStretchFactor(0, 0);
        box->insertWidget(0, split, 1);
        // The column is as wide as the grids (a scroll bar, when the grids scroll,
        // stands over their last column rather than taking width from the wheel);
        // the pages under them take that width.
        column->setFixedWidth(tables->sizeHint().width());
    } else if (auto* row = qobject_cast<QBoxLayout*>(main.picStar->parentWidget()->layout())) {
        row->addWidget(tables, 0, Qt::AlignTop);
    }
    QObject::connect(picture, &ChartPicture::TablesChanged, tables, &ChartTablesView::Refresh);

    // The glyph controls as the window was designed: every factor glyph of the
    // three rings shown. The computations hide what a chart does not use (the
    // hypothetical planets, a blank transit ring), and the glyph 22 of each set
    // marks its ring as on.
    engine::ChartView& view = main.view();
    view.imgStarR.fill(true);
    view.imgStarT.fill(true);
    view.imgStarV.fill(true);

    auto* link = new MainWheelLink(main, *picture);
    main.addPart(link);
    AttachHouseAxes(main, *picture);
    HouseAxisControls* axes = main.part<wheel::HouseAxisControls>();
    LayerControls* layers = AttachLayerControls(main, *picture, *link);
    FormulaBar* bar = AttachFormulaBar(main, *picture, *link);
    SpecialPoints* special = AttachSpecialPoints(main, *picture, *link, *bar, layers);
    // The toolbar's auto-time group drives the panel's stepping timers.
    {
        std::array<QAction*, 7> autoButtons{};
        for (int b = 1; b <= 6; ++b) autoButtons[size_t(b)] = bar->Toolbar12Buttons[size_t(b)];
        main.panel().Stepping().AdoptAutoButtons(autoButtons);
    }
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, layers, [layers, axes, special, &main] {
        layers->StartUp();
        // The special point set named in the stored options, or the default set.
        special->LoadSpecialFormulaSet();
        // The houses start as the stored house and axis mode says (the Aries point
        // on cusp 7 by default, on cusp 1 for mode 0).
        const int world = main.state().HouseWorld;
        if (axes && world >= 0 && world <= 3) axes->lblAxis_Click(world);
    });
    AttachComposedPoints(main);
    AttachFreestylePoints(main);
    AttachFormulaSets(main);
    // From here on the window's marks and turns go to the wheel.
    main.SetWheel(shellui::WheelRoles::Of(*link));
    // The wheel follows the panel's rings: the panel asks it before each ring and lays
    // nothing out itself; the wheel lays the ring out on the session's announcement.
    main.panel().SetFollower(link);
    GlyphComposer* composer = AttachComposer(main, *picture, *link);
    WireFormulaPoints(main, *picture, *link, *bar, *special);
    // The returns draw on this wheel: the steps the composition root registered by
    // name run on the link.
    main.handBack().SetWheel(shellui::WheelRoles::Of(*link));
    new OptionWiring(main, *picture, *link, layers, *special);
    AttachFocusControls(main, *picture, *link);
    AttachLunationGlyphs(main, *picture);
    if (composer) AttachFormulaPointMouse(main, *picture, *composer, *link);
    AttachFormulaResultPoints(main, *picture, *link);
    AttachDialControls(main, *picture, *link);
    picture->DrawInitialWheel();
}

formula::HitOptions HitOptionsOf(shellui::divAdudozu& main) {
    formula::HitOptions o;
    o.CheckMirror = main.view().CheckMirror;
    auto box = [&main](int i) {
        auto* b = main.findChild<QCheckBox*>(QStringLiteral("CheckRahu(%1)").arg(i));
        return b && b->isChecked();
    };
    o.CheckRahu0 = box(0);
    o.CheckRahu4 = box(4);
    o.CheckRahu11 = box(11);
    o.CheckRahu12 = box(12);
    return o;
}

}  // namespace wheel
