#pragma once
// What a tool window is built on: the chart session it follows and the small
// interfaces it commands the main window through (the wheel's by role,
// shell/ui/wheelroles.h). The registry hands one context to
// every window it makes (ToolWindow::context()); a window never names the main window
// and reaches none of its parts. The program's context is the main window's
// (divAdudozu::toolContext()); tests put testsupport::FakeToolContext in its place.
#include "shell/handback.h"
#include "shell/ui/wheelroles.h"

#include <QFont>
#include <QMetaObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace search {
struct HitOptions;
struct HitRow;
struct FormulaListRow;
}  // namespace search

namespace shell {
class ChartSession;
}

namespace wheel {
class DialHitSource;
}

namespace shellui {

class ChartEntry;
class OptionWindowServices;

// The focus point of the main window: the point last shown in its point hit list
// and the hit-list mode it was listed in.
struct RelocationFocus {
    engine::Angle point = 0;
    int mode = 0;
};

// Where a tool window's picks go: the main window's pending picks. A post also
// activates the main window, whose activation applies the pick (the hand-back).
class PickSink {
public:
    virtual ~PickSink() = default;
    // Posts the pick (a second of the same kind replaces the first) and activates
    // the main window.
    virtual void Post(shell::Pick pick) = 0;
    // Activates the main window alone (a window that gives the focus back without a
    // pick, or after a pick that may not have been posted).
    virtual void Activate() = 0;
    // Drops the waiting pick of an entry.
    virtual void Clear(int entry) = 0;
    // The waiting pick of an entry, or nullptr.
    virtual const shell::Pick* Peek(int entry) const = 0;
    // Raises one of the options window's flags (CategoriesChanged, FontSizeChanged …);
    // the main window applies it at its next activation. Nothing is activated.
    virtual void RaiseFlag(bool shell::PendingPicks::*flag) = 0;
    virtual void LowerFlag(bool shell::PendingPicks::*flag) = 0;
    // Moves the main window's frame to `topLeft` (its size kept), by the one way
    // every window takes its place: a tool window that opens beside or below it
    // makes room for itself. Nothing is activated.
    virtual void MoveMainWindow(QPoint topLeft) = 0;
};

// What the tool windows read and set of the main window's point hit list (and of
// the search column around it: the picture display, the formula search page, the
// midpoint zoom). searchui::HitListPanel implements it.
class HitListAccess {
public:
    virtual ~HitListAccess() = default;
    // The stored request: slots 0 mode, 1..3 factors A, B, C, 5 the point's ring.
    virtual std::array<int16_t, 6> HitListRequest() const = 0;
    // The header boxes zavIzidado(0..13) as the last listing wrote them.
    virtual std::array<QString, 14> HeaderBoxes() const = 0;
    // A header box's tool tip and font, as the main window shows it.
    virtual QString HeaderBoxTip(int box) const = 0;
    virtual QFont HeaderBoxFont(int box) const = 0;
    // The factors the last listing selected.
    virtual std::array<int16_t, 3> SelectedFactors() const = 0;
    // The relation list is shown in the list (the relation mark).
    virtual bool RelationListShown() const = 0;
    virtual void SetRelationListShown(bool shown) = 0;
    // The boxes, buttons and glyphs of the main window as the hit computation reads
    // them, into `options` (left as it is without a hit list).
    virtual void Snapshot(search::HitOptions& options) const = 0;
    // The listed rows, in the list's order, into `rows`.
    virtual void Rows(std::vector<search::HitRow>& rows) const = 0;
    // The ring the picture list shows (0 radix, 1 transit, 2 directed).
    virtual int PictureRing() const = 0;
    // Runs `run` after each listing while `receiver` lives.
    virtual QMetaObject::Connection OnFilled(QObject* receiver, std::function<void()> run) = 0;
    // The point last listed and its mode, for the atlas window's relocation lists.
    virtual RelocationFocus CurrentRelocationFocus() const = 0;
    // The list as the dials read it (its request and rows); nullptr before the wheel's
    // dial controls took it.
    virtual wheel::DialHitSource* DialHits() const = 0;

    // --- the search column around the list
    // The picture display's selected picture cells (nine texts; empty without it).
    virtual std::array<QString, 9> SelectedPicture() const = 0;
    // The picture tools' row click selects a picture: its cells into the display.
    virtual void SetSelectedPicture(const std::array<QString, 9>& cells) = 0;
    // The picture display's row-drag press state cleared, as by a key.
    virtual void EndPictureListDrag() = 0;
    // The formula search page's ring buttons Toolbar7(1..3) pressed (none without it).
    virtual std::array<bool, 4> FormulaSearchRingButtons() const = 0;
    // The formula search page's rows into `rows` (none without the page).
    virtual void FormulaSearchRows(std::vector<search::FormulaListRow>& rows) const = 0;
    // The midpoint zoom: the zoom window opened or closed, and the current hit list
    // into it.
    virtual void ZoomWindowLoaded() = 0;
    virtual void ZoomWindowUnloaded() = 0;
    virtual void FillMidpointZoom() = 0;
    // The zoom window takes a copy on its double-click: the zoom is there and its box
    // CheckZoomMidpoint (the main window keeps the copy current) is not ticked.
    virtual bool ZoomCopiesOnDoubleClick() const = 0;
};

// A tool window's surroundings. `anchor` (the main window) only places the window
// beside it, as high as it: its place and size are read through it, and a window that
// moves it asks `picks` (MoveMainWindow).
struct ToolContext {
    // (The members are references: a context is copied, never assigned.)
    shell::ChartSession& session;
    ChartEntry& entry;
    // The wheel's roles, bound to the main window's wheel (or to its NoWheel).
    WheelRedraw& redraw;
    WheelMarks& marks;
    WheelReadout& readout;
    FormulaRow& formulaRow;
    ComposerCommands& composer;
    ReportSink& report;
    // The options window's own part: what it uses of the wheel and formula tables.
    OptionWindowServices& options;
    PickSink& picks;
    HitListAccess& hits;
    const QWidget* anchor;
};

}  // namespace shellui
