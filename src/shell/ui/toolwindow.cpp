#include "shell/ui/toolwindow.h"

#include "shell/ui/dialogs.h"
#include "shell/ui/minimiserequests.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace shellui {

namespace {

// Qt tells the window system a window's owner (WM_TRANSIENT_FOR) only when it maps the
// window; a shown window's owner is told here at once, so that the window manager takes
// it without the window leaving the screen. Nothing happens off the X window system.
// Without an owner a window of a tool's type still belongs to the whole program for a
// window manager (it comes back with any of the program's windows); a window standing
// alone is named its own owner, which a window manager takes as no owner at all.
enum class OwnerTold { Owner, Program, Alone };
void TellOwner(const QWidget* window, const QWidget* owner, OwnerTold told = OwnerTold::Owner) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !window->internalWinId()) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto id = xcb_window_t(window->internalWinId());
    xcb_window_t named = XCB_WINDOW_NONE;
    if (told == OwnerTold::Alone) named = id;
    else if (told == OwnerTold::Owner && owner && owner->internalWinId()) named = xcb_window_t(owner->internalWinId());
    if (named != XCB_WINDOW_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &named);
    else
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(connection);
}

// Asks the window manager to minimise a window (ICCCM's WM_CHANGE_STATE), whatever
// Qt last heard of its state: a window the window manager brought back along with its
// owner is minimised again by itself.
void AskMinimised(QWidget* window) {
    const auto* x11 = QGuiApplication::platformName() == QStringLiteral("xcb")
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->internalWinId()) {
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        return;
    }
    static constexpr char kName[] = "WM_CHANGE_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->internalWinId());
    message.type = atom->atom;
    message.data.data32[0] = 3;   // IconicState
    free(atom);
    // A request that tells no new minimise apart.
    MinimiseRequestIsOwn(window);
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace

Qt::WindowFlags ToolFrame(Standing standing, Qt::WindowFlags titleBar) {
    const Qt::WindowFlags type = standing == Standing::AboveMain ? Qt::Tool : Qt::Window;
    return type | (titleBar & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint));
}

ToolWindow::ToolWindow(const ToolContext& context, Standing standing, Qt::WindowFlags titleBar)
    : QWidget(nullptr, ToolFrame(standing, titleBar)), standing_(standing), context_(context) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A minimise is told apart by the request the window manager answered: heard
    // from the first window on.
    ListenForMinimiseRequests();
    KeepToolbarButtonsInSight();
}

void ToolWindow::SetStanding(Standing standing) {
    if (standing == standing_) return;
    standing_ = standing;
    // A hidden window takes its new type at once; a shown one keeps the type it was
    // mapped with until it is next shown (a new type would withdraw and map it again,
    // and the window manager would place it anew): only its owner changes, where it
    // stands.
    if (!isVisible()) {
        matchTypeToStanding();
        if (standing == Standing::Ordinary) leaveOwner();
        ownerAwaited_ = false;
        return;
    }
    minimisedByUser_ = false;
    if (standing == Standing::AboveMain) {
        takeOwner();
        raise();
    } else {
        leaveOwner();
        ownerAwaited_ = false;
    }
}

void ToolWindow::LetStandingChange() {
    standingChanges_ = true;
    matchTypeToStanding();
}

void ToolWindow::matchTypeToStanding() {
    // A modal window stands as a dialog (KeepInFront).
    if (windowModality() != Qt::NonModal) return;
    const Qt::WindowFlags flags =
        standingChanges_ ? ToolFrame(Standing::Ordinary, windowFlags()) : ToolFrame(standing_, windowFlags());
    if (flags != windowFlags()) setWindowFlags(flags);
}

void ToolWindow::FitWidthToTitle() {
    if (!widthFollowsTitle_) return;
    // A window manager draws the caption bold.
    QFont caption = QApplication::font();
    caption.setBold(true);
    const int need = QFontMetrics(caption).horizontalAdvance(windowTitle()) + kTitleBarControls;
    if (need <= width()) return;
    const QRect area = AvailableArea(this, isVisible() ? frameGeometry().center() : pos());
    const QMargins frame = WindowFrame(this);
    const int wide = std::max(width(), std::min(need, area.width() - frame.left() - frame.right()));
    if (wide <= width()) return;
    if (minimumWidth() == maximumWidth()) setFixedWidth(wide);
    else if (maximumWidth() < wide) setMaximumWidth(wide);
    resize(wide, height());
    // A shown window keeps its frame inside the screen's free area.
    if (isVisible() && frameGeometry().right() > area.right())
        move(std::max(area.left(), area.right() + 1 - frameGeometry().width()), y());
}

QWidget* ToolWindow::wantedOwner() const {
    if (standing_ != Standing::AboveMain) return nullptr;
    const auto onScreen = [](const QWidget* w) { return w && w->isVisible() && !(w->windowState() & Qt::WindowMinimized); };
    const QString over = ToolWindows().KeptOver(toolName_);
    if (!over.isEmpty())
        if (ToolWindow* owner = ToolWindows().Window(over); owner && owner != this && onScreen(owner)) return owner;
    QWidget* main = context_.anchor ? context_.anchor->window() : nullptr;
    return main && main != this ? main : nullptr;
}

const QWidget* ToolWindow::PlacedAbove() const {
    if (const QWidget* owner = wantedOwner()) return owner;
    const QWidget* main = context_.anchor ? context_.anchor->window() : nullptr;
    return main != this ? main : nullptr;
}

void ToolWindow::BringToFront() {
    PlaceAgainIfAmiss(this);
    raise();
}

std::vector<QPoint> ToolWindow::OtherInstancesPlaces() const {
    std::vector<QPoint> taken;
    if (toolName_.isEmpty()) return taken;
    for (int i = 1; i <= ToolWindowRegistry::kMaxInstances; ++i) {
        const ToolWindow* other = ToolWindows().Window(toolName_, i);
        if (other && other != this && other->isVisible()) taken.push_back(other->frameGeometry().topLeft());
    }
    return taken;
}

const QWidget* ToolWindow::Owner() const {
    const QWindow* handle = windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == owner) return top;
    return nullptr;
}

void ToolWindow::takeOwner() {
    QWidget* owner = wantedOwner();
    if (!owner || !owner->windowHandle()) return;
    // A window manager minimises a window's transients with it: while the owner is
    // minimised the window waits for it without an owner.
    if (owner->windowState() & Qt::WindowMinimized) {
        leaveOwner();
        return;
    }
    // The owner's transient: the window manager keeps it over its owner only (a tool
    // window without an owner would stand over every window of the program).
    winId();
    ownerAwaited_ = false;
    minimisedByUser_ = false;
    formerOwner_ = nullptr;
    if (QWindow* handle = windowHandle()) handle->setTransientParent(owner->windowHandle());
    if (isVisible()) TellOwner(this, owner);
}

void ToolWindow::leaveOwner() {
    ownerAwaited_ = standing_ == Standing::AboveMain;
    if (QWindow* handle = windowHandle()) handle->setTransientParent(nullptr);
    if (isVisible()) TellOwner(this, nullptr, OwnerTold::Program);
}

bool ToolWindow::mainMinimised() const {
    const QWidget* main = context_.anchor ? context_.anchor->window() : nullptr;
    return main && main != this && (main->windowState() & Qt::WindowMinimized);
}

void ToolWindow::minimiseAlone() {
    // The user's minimise, kept until the user brings the window back. It stands alone
    // meanwhile, so that no return of another of the program's windows brings it back.
    if (!minimisedByUser_) formerOwner_ = const_cast<QWidget*>(Owner());
    minimisedByUser_ = true;
    ownerAwaited_ = false;
    if (QWindow* handle = windowHandle()) handle->setTransientParent(nullptr);
    if (isVisible()) TellOwner(this, nullptr, OwnerTold::Alone);
}

void ToolWindow::stayWhileMainMinimised() {
    // A window the user minimised is left as it is.
    if (!isVisible() || standing_ != Standing::AboveMain || minimisedByUser_) return;
    leaveOwner();
    // The window manager may have minimised it with the main window already; if it
    // tells so only in a moment, changeEvent undoes it then.
    unminimise();
}

void ToolWindow::unminimise() {
    if (!isVisible() || !(windowState() & Qt::WindowMinimized)) return;
    // Mapped again as it is, it comes back with its frame where it was (a withdrawn
    // window would be placed anew, its client where its frame was).
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void ToolWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && isVisible()) FitWidthToTitle();
    if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
    if (windowState() & Qt::WindowMinimized) {
        if (minimisedByUser_) return;
        // A window this one owns was the one minimised, and the window manager took
        // this one along: this one comes back.
        if (ToolWindows().MinimisedFromOwnedWindow(this)) return;
        if (WindowAskedToMinimise(this) == this || (!Owner() && !ownerAwaited_)) {
            // The window the window manager was asked to minimise, or a window that
            // nothing owns, which no window manager takes along with another: the user's.
            QPointer<QWidget> owner = const_cast<QWidget*>(Owner());
            minimiseAlone();
            // A window manager minimises an owned window's owner with it: the owner
            // comes back (once the window system has told it).
            if (owner) ToolWindows().bringBackOwner(owner, this);
        } else if (ownerAwaited_ && mainMinimised()) {
            // Taken along with the main window's minimise, and it stays: undone once the
            // window system has finished telling it (not inside its own state change).
            QTimer::singleShot(0, this, [this] { unminimise(); });
        }
    } else if (minimisedByUser_) {
        // Standing alone, it comes back only when the user brings it back: owned again,
        // in front.
        minimisedByUser_ = false;
        formerOwner_ = nullptr;
        takeOwner();
        BringToFront();
    }
}

void ToolWindow::keepWholeOnScreen() {
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    // Moved in, never sized: the size is the content's.
    const QRect frame = frameGeometry();
    const QRect area = AvailableArea(this, frame.center());
    QPoint at = frame.topLeft();
    if (frame.right() > area.right()) at.setX(area.right() + 1 - frame.width());
    if (frame.bottom() > area.bottom()) at.setY(area.bottom() + 1 - frame.height());
    at = QPoint(std::max(at.x(), area.left()), std::max(at.y(), area.top()));
    if (at != frame.topLeft()) move(at);
}

bool ToolWindow::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // The program's own resize (a spontaneous one comes from the window system: the
    // user's drag), looked at once the layouts have settled.
    if (event->type() == QEvent::Resize && !event->spontaneous() && isVisible() && !keepWholeQueued_) {
        keepWholeQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            keepWholeQueued_ = false;
            keepWholeOnScreen();
        });
    }
    // Mapped by Qt, which names a tool-type window's owner itself (the program, when it
    // has none): the window's own owner is told once Qt has mapped it.
    if (event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() || windowModality() != Qt::NonModal) return;
            if (minimisedByUser_) return TellOwner(this, nullptr, OwnerTold::Alone);
            const QWidget* owner = standing_ == Standing::AboveMain && !ownerAwaited_ ? Owner() : nullptr;
            TellOwner(this, owner, owner ? OwnerTold::Owner : OwnerTold::Program);
        });
    return done;
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    QueryUnload();
    event->accept();
    // The slot frees now, not when the deferred delete runs: a Show right after a
    // close makes a new window.
    ToolWindows().unloaded(this);
}

namespace {

// How long a modal window may take to appear before it is shown once more.
constexpr int kModalMapWaitMs = 1500;
constexpr int kRemapGapMs = 200;

}  // namespace

void WatchModalMapped(QWidget* window) {
    // A modal window that the window system never put on the screen blocks every
    // other window of the program with nothing to answer: it is mapped again, so
    // the user always has the window that holds the program.
    QTimer::singleShot(kModalMapWaitMs, window, [window] {
        QWindow* handle = window->windowHandle();
        if (!window->isVisible() || !window->isModal() || !handle || handle->isExposed()) return;
        if (window->windowState() & Qt::WindowMinimized) return;
        // Withdrawn first, and mapped again once the window manager has had time to
        // take the withdrawal in.
        window->hide();
        QTimer::singleShot(kRemapGapMs, window, [window] {
            if (window->isVisible()) return;
            window->show();
            window->raise();
            window->activateWindow();
        });
    });
}

ToolWindowRegistry& ToolWindows() {
    static ToolWindowRegistry registry;
    return registry;
}

ToolWindowRegistry::Entry* ToolWindowRegistry::find(const QString& name) {
    for (Entry& e : entries_)
        if (e.spec.name == name) return &e;
    return nullptr;
}

const ToolWindowRegistry::Entry* ToolWindowRegistry::find(const QString& name) const {
    for (const Entry& e : entries_)
        if (e.spec.name == name) return &e;
    return nullptr;
}

bool ToolWindowRegistry::Register(ToolWindowSpec spec) {
    if (spec.name.isEmpty() || find(spec.name) || !spec.make) return false;
    if (spec.instances < 1 || spec.instances > kMaxInstances) return false;
    Entry entry;
    entry.open.resize(size_t(spec.instances));
    entry.spec = std::move(spec);
    entries_.push_back(std::move(entry));
    return true;
}

bool ToolWindowRegistry::IsRegistered(const QString& name) const { return find(name) != nullptr; }

QStringList ToolWindowRegistry::Names() const {
    QStringList names;
    for (const Entry& e : entries_) names << e.spec.name;
    return names;
}

void ToolWindowRegistry::SetContext(std::optional<ToolContext> context) {
    // std::optional of a struct of references: emplaced anew, never assigned.
    context_.reset();
    if (context) context_.emplace(*context);
    // A window not framed yet expects the main window's frame.
    SetFramedLike(context_ ? context_->anchor : nullptr);
}

void ToolWindowRegistry::Clear() {
    CloseAll();
    entries_.clear();
}

ToolWindow* ToolWindowRegistry::Show(const QString& name, int instance) { return open(name, instance, false); }

ToolWindow* ToolWindowRegistry::ShowModal(const QString& name) { return open(name, 1, true); }

ToolWindow* ToolWindowRegistry::open(const QString& name, int instance, bool modal) {
    Entry* e = find(name);
    if (!e || instance < 1 || instance > e->spec.instances) return nullptr;
    QPointer<ToolWindow>& slot = e->open[size_t(instance - 1)];
    if (!slot) {
        if (!context_) return nullptr;
        ToolWindow* w = e->spec.make(*context_);
        if (!w) return nullptr;
        w->toolName_ = e->spec.name;
        w->instance_ = instance;
        w->setObjectName(e->spec.name);
        slot = w;
        w->Load();
        // Load may have refused the window (closed it); the slot is free again then.
        if (!slot) return nullptr;
    }
    ToolWindow* w = slot;
    const bool showing = !w->isVisible();
    w->Shown();
    if (showing) {
        // Everything about how the window stands is settled before it is first mapped:
        // a window hidden again and shown at once to change that asks the window
        // manager to withdraw and map it in the same instant, and a window manager
        // that loses the second request leaves a modal window made but never shown,
        // with the whole program waiting on it. A modal window stands as a dialog.
        if (modal) {
            w->setWindowModality(Qt::ApplicationModal);
            KeepInFront(w);
        }
        // Wherever the window put itself, it opens inside the screen and away from its
        // other instances.
        w->matchTypeToStanding();
        // Its least size as its layout asks it now (every toolbar's room among it),
        // so that it is placed at the size it shows.
        w->ensurePolished();
        if (QLayout* layout = w->layout()) layout->activate();
        w->FitWidthToTitle();
        PlaceWindow(w);
    } else {
        // Chosen again: a window the user left partly off the screen comes back whole,
        // and off the title-bar buttons of the window it comes in front of.
        PlaceAgainIfAmiss(w);
    }
    // Chosen again while minimised: it comes back.
    if (w->windowState() & Qt::WindowMinimized) {
        w->minimisedByUser_ = false;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    if (w->standing() == Standing::AboveMain) w->takeOwner();
    w->show();
    w->raise();
    // The windows kept over it stay in front of it.
    ownKeptOver(w);
    // A window that opens beside the main window without taking the keys from it
    // (the zoom list) is not activated.
    if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) w->activateWindow();
    if (showing) KeepWholeOnceFramed(w);
    if (showing && w->isModal()) WatchModalMapped(w);
    return w;
}

ToolWindow* ToolWindowRegistry::ShowNew(const QString& name) {
    Entry* e = find(name);
    if (!e) return nullptr;
    for (int i = 0; i < e->spec.instances; ++i)
        if (!e->open[size_t(i)]) return Show(name, i + 1);
    return nullptr;
}

ToolWindow* ToolWindowRegistry::Window(const QString& name, int instance) const {
    const Entry* e = find(name);
    if (!e || instance < 1 || instance > e->spec.instances) return nullptr;
    return e->open[size_t(instance - 1)].data();
}

bool ToolWindowRegistry::IsOpen(const QString& name) const { return OpenCount(name) > 0; }

bool ToolWindowRegistry::IsOpen(const QString& name, int instance) const { return Window(name, instance) != nullptr; }

int ToolWindowRegistry::OpenCount(const QString& name) const {
    const Entry* e = find(name);
    if (!e) return 0;
    int n = 0;
    for (const auto& w : e->open) n += w ? 1 : 0;
    return n;
}

void ToolWindowRegistry::unloaded(ToolWindow* window) {
    for (Entry& e : entries_)
        for (auto& w : e.open)
            if (w == window) w = nullptr;
    // The windows kept over it go back to the main window.
    ownKeptOver(window);
}

OnMinimise ToolWindowRegistry::minimiseOf(const Entry& e, const ToolWindow* w) const {
    // A window kept over another tool window goes and comes back with that window.
    const Entry* over = e.spec.over.isEmpty() ? nullptr : find(e.spec.over);
    if (!over) return e.spec.minimise;
    for (const auto& o : over->open)
        if (o && o != w && o->minimisedByUser_) return OnMinimise::Stay;
    return over->spec.minimise;
}

void ToolWindowRegistry::HideAll() {
    // Closing runs the windows' own handlers, which may open or close others: work on
    // a snapshot of the open windows. A window the user minimised is left as it is,
    // unless it closes for good.
    std::vector<QPointer<ToolWindow>> toClose, toHide, toStay;
    for (const Entry& e : entries_)
        for (const auto& w : e.open) {
            if (!w) continue;
            const OnMinimise minimise = minimiseOf(e, w);
            if (minimise == OnMinimise::Close) toClose.push_back(w);
            else if (w->minimisedByUser_) continue;
            else if (minimise == OnMinimise::Hide) toHide.push_back(w);
            else toStay.push_back(w);
        }
    for (auto& w : toClose)
        if (w) w->close();
    for (auto& w : toHide)
        if (w) w->hide();
    for (auto& w : toStay)
        if (w) w->stayWhileMainMinimised();
}

void ToolWindowRegistry::RestoreAll() {
    std::vector<QPointer<ToolWindow>> toShow, toOwn;
    for (const Entry& e : entries_)
        for (const auto& w : e.open) {
            // A window the user minimised stays so until the user brings it back.
            if (!w || w->minimisedByUser_) continue;
            if (minimiseOf(e, w) == OnMinimise::Hide) toShow.push_back(w);
            if (w->standing() == Standing::AboveMain) toOwn.push_back(w);
        }
    std::vector<QPointer<ToolWindow>> shown;
    for (auto& w : toShow) {
        if (!w || w->isVisible()) continue;
        // A window the window manager minimised with the main window before it was
        // hidden would come back minimised, and take its owner down with it.
        if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->matchTypeToStanding();
        w->show();
        shown.push_back(w);
    }
    // The main window came back in front of the windows that stayed without an owner,
    // and the windows it hid are back: those kept above one of them are its own again
    // and come back in front of it.
    for (auto& w : toOwn) {
        if (!w || !w->isVisible() || w->minimisedByUser_) continue;
        if (!w->ownerAwaited_ && w->Owner() == w->wantedOwner()) continue;
        w->takeOwner();
        w->BringToFront();
    }
    // The windows shown again come back in front of the main window, where the main
    // window may no longer stand as it stood when they hid: each keeps off its
    // title-bar buttons and whole on the screen, once the window manager has mapped
    // it again too.
    for (auto& w : shown) {
        if (!w || !w->isVisible()) continue;
        PlaceAgainIfAmiss(w);
        KeepWholeOnceFramed(w);
    }
}

void ToolWindowRegistry::ownKeptOver(const ToolWindow* owner) {
    if (!owner) return;
    std::vector<QPointer<ToolWindow>> kept;
    for (const Entry& e : entries_)
        if (!e.spec.over.isEmpty() && e.spec.over == owner->ToolName())
            for (const auto& w : e.open)
                if (w && w != owner) kept.push_back(w);
    for (auto& w : kept) {
        if (!w || !w->isVisible() || w->standing() != Standing::AboveMain || w->minimisedByUser_) continue;
        if (w->Owner() != w->wantedOwner()) w->takeOwner();
        if (owner->isVisible()) w->BringToFront();
    }
}

QString ToolWindowRegistry::KeptOver(const QString& name) const {
    const Entry* e = find(name);
    return e ? e->spec.over : QString();
}

bool ToolWindowRegistry::MinimisedFromOwnedWindow(QWidget* owner) {
    if (!owner) return false;
    // The window the window manager was asked to minimise, not the one minimised with it.
    auto* window = qobject_cast<ToolWindow*>(WindowAskedToMinimise(owner));
    if (!window || window == owner || !window->isVisible()) return false;
    // Owned by the minimised window, directly or through the windows between (as it was
    // owned before its own minimise, when the window system told that first).
    const QWidget* up = window->minimisedByUser_ ? window->formerOwner_.data() : window->Owner();
    for (int depth = 0; up && up != owner && depth < 8; ++depth) {
        const auto* tool = qobject_cast<const ToolWindow*>(up);
        up = tool ? tool->Owner() : nullptr;
    }
    if (up != owner) return false;
    // Told apart from the owner before it comes back (the window manager brings a
    // window's transients back with it), then the owner is restored as it was.
    window->minimiseAlone();
    bringBackOwner(owner, window);
    return true;
}

void ToolWindowRegistry::bringBackOwner(QWidget* owner, ToolWindow* window) {
    QPointer<QWidget> back = owner;
    QPointer<ToolWindow> alone = window;
    QTimer::singleShot(0, owner, [back, alone] {
        if (back && (back->windowState() & Qt::WindowMinimized))
            back->setWindowState(back->windowState() & ~Qt::WindowMinimized);
        // Minimised by itself, whatever the window manager did with it first.
        if (alone && alone->minimisedByUser_) AskMinimised(alone);
    });
}

void ToolWindowRegistry::CloseAll() {
    std::vector<QPointer<ToolWindow>> all;
    for (const Entry& e : entries_)
        for (const auto& w : e.open)
            if (w) all.push_back(w);
    for (auto& w : all)
        if (w) w->close();
}

}  // namespace shellui
