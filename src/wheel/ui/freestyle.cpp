/*
 * Turns formulas typed, read from a file or taken from a named set into points on the wheel, in
 * eighteen slots split into a red and a blue group. A formula's text is held both in its box and
 * in the state; it is evaluated to an angle, stored, and then placed as a glyph. A glyph's
 * position and colour also carry meaning: a grey one at the side is parked and is skipped when the
 * rings change. After wheelStarted the boxes are docked as a tab and a first toggle brings up the
 * glyphs.
 */
#include "wheel/ui/freestyle.h"

#include "engine/chartring.h"
#include "formula/formulasets.h"
#include "platform/encoding.h"
#include "platform/failuretext.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/glyphevents.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"

#include <QEvent>
#include <QPointer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace wheel {

namespace {

// More than a look: Parked() compares against this colour, so a glyph must be given its group
// colour to count as in use.
constexpr Rgb kParkedColour = colour::LightGrey;   // 14737632
constexpr Rgb kRedGroup = colour::Red;             // 249
constexpr Rgb kBlueGroup = colour::Blue;           // 16711680

// Guards the array accesses of the slot methods; an index outside the range makes them return
// without effect.
bool ValidSlot(int i) { return i >= 0 && i < formula::kFreestyleSlots; }
Rgb GroupColour(int i) { return i < formula::kFreestyleGroup ? kRedGroup : kBlueGroup; }
// The glyph of slot i: "u" to "}" in each group.
QString SlotGlyph(int i) { return QString(platform::GlyphChar('u' + i % formula::kFreestyleGroup)); }


}  // namespace

FreestylePoints::FreestylePoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("FreestylePoints"));
    WheelState& w = picture_.wheelState();
    // The glyphs start parked beside the wheel (hidden until the start-up toggle).
    for (int i = 0; i < formula::kFreestyleSlots; ++i) {
        Item* g = GlyphItem(w, SetFreestyle, i);
        g->left = kParkLeft;
        g->top = i < formula::kFreestyleGroup ? kParkTopRed : kParkTopBlue;
        g->colour = kParkedColour;
        g->caption = SlotGlyph(i);
    }
    buildPage();
    // The shown free-style points follow the computation of ring 0 or 1.
    connect(&main.session(), &shell::ChartSession::ringFollowUps, this, [this](const engine::RingChanges& changes) {
        // The change list may name parked slots; RecalcFreestylePoint drops those.
        for (int k : changes.freestylePoints) RecalcFreestylePoint(k);
    });
    // The redraw code calls back through these hooks, which capture this object, so it must live
    // as long as they can be called.
    RedrawServices& s = picture_.redraw().services;
    s.ToggleFreestylePoints = [this] { ToggleFreestylePoints(); };
    s.ClearFreestyleText = [this](int i) {
        if (!ValidSlot(i)) return;
        // The stored text and the box are cleared together; the last computed value stays in
        // FreestyleValues.
        state.FreestyleTexts[size_t(i)].clear();
        SetBoxText(i, QString());
    };
}


void FreestylePoints::buildPage() {
    auto* scroll = new QScrollArea(&main_);
    scroll->setObjectName(QStringLiteral("FreestylePage"));
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    QFont glyphFont(QStringLiteral("VerirOda"));
    for (int i = 0; i < formula::kFreestyleSlots; ++i) {
        auto* mark = new QLabel(SlotGlyph(i), inner);
        mark->setFont(glyphFont);
        const Rgb c = GroupColour(i);
        mark->setStyleSheet(QStringLiteral("color: #%1").arg(c, 6, 16, QLatin1Char('0')));
        auto* box = new QLineEdit(inner);
        box->setObjectName(QStringLiteral("txtFreeStyle(%1)").arg(i));
        // The filter brings focus and Enter from the boxes to this object.
        box->installEventFilter(this);
        shellui::RefuseOutsideCp874(box);   // the boxes go into FormulaSpacial.txt
        txtFreeStyle[size_t(i)] = box;
        // Two columns: the red group on the left, the blue group on the right.
        const int row = i % formula::kFreestyleGroup;
        // Each group takes two grid columns, mark then box: slot 12 lands in row 3, columns 2 and
        // 3.
        const int col = i < formula::kFreestyleGroup ? 0 : 2;
        grid->addWidget(mark, row, col);
        grid->addWidget(box, row, col + 1);
    }
    // The empty row below the nine takes the spare height, so the boxes stay packed at the top.
    grid->setRowStretch(formula::kFreestyleGroup, 1);
    scroll->setWidget(inner);
    page = scroll;
    // The side panel's pages exist once the window is built: DockPage puts the
    // boxes there at start-up.
    scroll->hide();
}

// Can be called again without adding a second tab; with no layer controls the page simply stays
// hidden.
void FreestylePoints::DockPage() {
    LayerControls* layers = main_.part<wheel::LayerControls>();
    QTabWidget* tabs = layers ? layers->tabWheelTables : nullptr;
    if (tabs && tabs->indexOf(page) < 0) tabs->addTab(page, QStringLiteral("FreeStyle"));
}

formula::FormulaEnv FreestylePoints::env() { return link_.formulaEnv(); }

// The box wins over the state, because it may hold typing not yet confirmed with Enter. The
// state's copy serves when there is no box.
QString FreestylePoints::BoxText(int i) const {
    if (!ValidSlot(i)) return {};
    return txtFreeStyle[size_t(i)] ? txtFreeStyle[size_t(i)]->text() : state.txtFreeStyle[size_t(i)];
}

// Writes both copies so they cannot drift apart. Signals are blocked so that a change made by code
// is not reported as the user's typing.
void FreestylePoints::SetBoxText(int i, const QString& text) {
    if (!ValidSlot(i)) return;
    state.txtFreeStyle[size_t(i)] = text;
    if (QLineEdit* box = txtFreeStyle[size_t(i)]) {
        const QSignalBlocker block(box);
        box->setText(text);
    }
}

void FreestylePoints::readBoxes() {
    for (int i = 0; i < formula::kFreestyleSlots; ++i) state.txtFreeStyle[size_t(i)] = BoxText(i);
}

// Both tests must hold: a glyph in its group colour at left 480 is still in use and goes on being
// recalculated.
bool FreestylePoints::Parked(int i) const {
    const Item* g = GlyphItem(picture_.wheelState(), SetFreestyle, i);
    return g && g->left >= 475 && g->colour == kParkedColour;
}

void FreestylePoints::SetGroupColour(int i) {
    if (Item* g = GlyphItem(picture_.wheelState(), SetFreestyle, i)) g->colour = GroupColour(i);
}

void FreestylePoints::place(int i) {
    // Radius choice 9: the radius the glyph was dropped at (the placer leaves a
    // hidden glyph alone).
    PlaceFreestylePoint(picture_.context(), 9, state.FreestyleValues[size_t(i)], i);
    picture_.update();
}

// The group colour is set first, which ends the parked state, so later ring changes recalculate
// this point.
void FreestylePoints::runGlyphDblClick(int i) {
    SetGroupColour(i);
    // The hit list and the meaning of the point: the focus's double-click.
    link_.GlyphDblClick(SetFreestyle, i);
}

void FreestylePoints::txtFreeStyle_GotFocus(int i) {
    if (!ValidSlot(i)) return;
    shellui::SetKeyboardLayout(1);
    if (QLineEdit* box = txtFreeStyle[size_t(i)]) box->selectAll();
}

// Runs on Enter (13) alone. The key is zeroed to tell eventFilter it was used, even if the formula
// turns out empty or has no value. In both those cases the old value and glyph position stay,
// though FreestyleTexts already holds the new trimmed text.
void FreestylePoints::txtFreeStyle_KeyPress(int i, int& key) {
    if (!ValidSlot(i) || key != 13) return;
    key = 0;
    state.txtFreeStyle[size_t(i)] = BoxText(i);
    const QString text = state.txtFreeStyle[size_t(i)].trimmed();
    state.FreestyleTexts[size_t(i)] = text;
    if (text.isEmpty()) return;
    const formula::Angle value = formula::EvalFreestyle(env(), state, i);
    if (value == formula::kNoValue) return;
    // Stored before placing, since place() reads the angle from here.
    state.FreestyleValues[size_t(i)] = value;
    runGlyphDblClick(i);
    place(i);
}

// The automatic path, run after ring computations: parked glyphs stay where they are.
void FreestylePoints::RecalcFreestylePoint(int i) {
    if (!ValidSlot(i) || Parked(i)) return;
    ReloadFreestylePoint(i);
}

// The unconditional path, with no parked test. The loaders call it after colouring and showing the
// glyph.
void FreestylePoints::ReloadFreestylePoint(int i) {
    if (!ValidSlot(i)) return;
    state.txtFreeStyle[size_t(i)] = BoxText(i);
    formula::RecalcFreestyleValue(env(), state, i);
    place(i);
}

// Decides slot by slot. A glyph in one of the side or corner zones is reset: parked, grey, shown,
// its text erased. Elsewhere a visible glyph is hidden and a hidden one shown, so one call can do
// different things to different slots.
void FreestylePoints::ToggleFreestylePoints() {
    WheelContext c = picture_.context();
    for (int i = 0; i < formula::kFreestyleSlots; ++i) {
        Item* g = GlyphItem(c.w, SetFreestyle, i);
        const double left = g->left, top = g->top;
        // The zones are the right side and the two bottom corners: (500, 100), (430, 430) and (50,
        // 430) are reset, while (200, 430) is only shown or hidden.
        if (left >= 475 || (left > 420 && top > 420) || (left < 80 && top > 420)) {
            g->left = kParkLeft;
            g->top = i < formula::kFreestyleGroup ? kParkTopRed : kParkTopBlue;
            g->colour = kParkedColour;
            SetGlyphShown(c.view, c.w, SetFreestyle, i, true);
            // Forgets the drop radius, so a later placement does not start from the old one.
            c.w.FreestyleRadius[size_t(i)] = 0;
            state.FreestyleTexts[size_t(i)].clear();
            SetBoxText(i, QString());
        } else if (GlyphShown(c.view, c.w, SetFreestyle, i)) {
            SetGlyphShown(c.view, c.w, SetFreestyle, i, false);
            // Analysis labels for these points begin at 10, so slot 3 uses label 13. The size test
            // covers slots that have no label.
            const size_t label = size_t(10 + i);
            if (label < c.view.lblShowStarAnalysis.size()) c.view.lblShowStarAnalysis[label] = false;
        } else {
            SetGlyphShown(c.view, c.w, SetFreestyle, i, true);
        }
    }
    picture_.update();
}

bool FreestylePoints::SaveFreestyleFile() {
    // Collects text typed without pressing Enter, so the file gets what the boxes show.
    readBoxes();
    const QString path = formula::FreestyleFilePath();
    QString reason;
    if (!formula::WriteFreestyleFile(path, state.txtFreeStyle, &reason)) {
        shellui::VelmarMessage(&main_, QMessageBox::Critical,
                               QStringLiteral("บันทึกสมการลงไฟล์ข้อมูลไม่สำเร็จ\n") + path + u'\n' + reason);
        return false;
    }
    shellui::VelmarMessage(&main_, QMessageBox::Information, QStringLiteral("บันทึกสมการลงไฟล์ข้อมูลเสร็จสิ้น"));
    return true;
}

void FreestylePoints::LoadFreestyleFile() {
    const QString path = formula::FreestyleFilePath();
    QString why;
    const auto lines = formula::ReadFreestyleFile(path, &why);
    if (!lines) {
        // Nothing to load: the user is told why, in Thai, and which file was looked for.
        shellui::VelmarMessage(&main_, QMessageBox::Information,
                               platform::FailureText(kFreestyleNotReadText, why, path));
        return;
    }
    WheelContext c = picture_.context();
    // Stops at the shorter of file and slots: a short file leaves the later slots alone, and extra
    // lines are ignored.
    for (int k = 0; k < lines->size() && k < formula::kFreestyleSlots; ++k) {
        const QString& line = lines->at(k);
        // An empty line keeps the slot's present formula, unlike loading a named set, which
        // overwrites the box.
        if (line.isEmpty()) continue;
        SetBoxText(k, line);
        SetGroupColour(k);
        // Must come before the reload, because the placer leaves hidden glyphs alone.
        SetGlyphShown(c.view, c.w, SetFreestyle, k, true);
        ReloadFreestylePoint(k);
    }
}

// The offset has to be the first slot of a group; other values, like an unknown name, return false
// before anything changes.
bool FreestylePoints::LoadManualFormulaByName(const QString& name, int offset) {
    if (offset != 0 && offset != formula::kFreestyleGroup) return false;
    const auto set = store::ReadFormulaSetByName(name);
    if (!set) return false;
    WheelContext c = picture_.context();
    for (int k = 0; k < store::kFormulaSetSize; ++k) {
        // With offset 9, the set's third formula (k = 2) goes to slot 11.
        const int s = k + offset;
        const QString& f = set->F[size_t(k)];
        // Written before the empty test, so text from an earlier set does not linger in the box.
        // Empty formulas are not evaluated.
        SetBoxText(s, f);
        if (f.isEmpty()) continue;
        // The glyph takes the colour of the group it was loaded for.
        if (Item* g = GlyphItem(c.w, SetFreestyle, s)) g->colour = offset == 0 ? kRedGroup : kBlueGroup;
        SetGlyphShown(c.view, c.w, SetFreestyle, s, true);
        ReloadFreestylePoint(s);
    }
    return true;
}

void FreestylePoints::OpenBox(int i) {
    if (!ValidSlot(i)) return;
    LayerControls* layers = main_.part<wheel::LayerControls>();
    // The tab comes forward first, so that the box given the focus is on the visible page.
    if (layers && layers->tabWheelTables) layers->tabWheelTables->setCurrentWidget(page);
    if (QLineEdit* box = txtFreeStyle[size_t(i)]) box->setFocus(Qt::OtherFocusReason);
}

// Receives mouse presses for glyphs of other sets too, hence the test of the set; OpenBox checks
// the index.
void FreestylePoints::imgStarFreestyle_MouseDown(const ControlMouse& m) {
    if (m.set == SetFreestyle && m.button == Qt::RightButton) OpenBox(m.index);
}

// Finds the slot by comparing the watched object with the boxes. A handled Enter returns true and
// never reaches the line edit; focus events go on to it, so its normal focus handling still runs.
bool FreestylePoints::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < formula::kFreestyleSlots; ++i) {
        if (watched != txtFreeStyle[size_t(i)]) continue;
        if (event->type() == QEvent::FocusIn) {
            txtFreeStyle_GotFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                int key = 13;
                txtFreeStyle_KeyPress(i, key);
                return key == 0;
            }
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns the existing part on a repeated call, and null when the chart picture or the wheel link
// is not attached yet.
FreestylePoints* AttachFreestylePoints(shellui::divAdudozu& main) {
    if (FreestylePoints* existing = main.findPart<wheel::FreestylePoints>()) return existing;
    ChartPicture* picture = main.part<wheel::ChartPicture>();
    MainWheelLink* link = main.part<wheel::MainWheelLink>();
    if (!picture || !link) return nullptr;
    auto* points = new FreestylePoints(main, *picture, *link);
    main.addPart(points);
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, points, [points] {
        // Docking first gives the boxes their tab; the toggle then shows the glyphs, which the
        // constructor left parked and hidden.
        points->DockPage();
        points->ToggleFreestylePoints();
    });
    // The commands hold no pointer to this object. They look the part up in the window they are
    // run for, and the second function reports whether that window has one.
    auto command = [](shell::CommandName name, void (*run)(FreestylePoints&)) {
        shellui::MenuCommands().Register({name,
                                          [run](shellui::divAdudozu& m) {
                                              if (FreestylePoints* p = m.part<wheel::FreestylePoints>()) run(*p);
                                          },
                                          [](shellui::divAdudozu& m) { return m.findPart<wheel::FreestylePoints>() != nullptr; }});
    };
    command(shell::commands::kLoadFreestyleFile, [](FreestylePoints& p) { p.LoadFreestyleFile(); });
    command(shell::commands::kSaveFreestyleFile, [](FreestylePoints& p) { p.SaveFreestyleFile(); });
    command(shell::commands::kToggleFreestylePoints, [](FreestylePoints& p) { p.ToggleFreestylePoints(); });
    return points;
}

}  // namespace wheel
