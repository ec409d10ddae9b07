#include "shell/ui/toolwindow.h"

#include "shell/ui/dialogs.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/windowhelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

namespace shellui {

namespace {

// How long after the main window's minimise a minimise of a window that stays is
// still the window manager's own, taken along with the main window's.
constexpr int kTakenAlongMs = 1500;

// Qt tells the window system a window's owner (WM_TRANSIENT_FOR) only when it maps the
// window; a shown window's owner is told here at once, so that the window manager takes
// it without the window leaving the screen. Nothing happens off the X window system.
void TellOwner(const QWidget* window, const QWidget* owner) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !window->internalWinId()) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto id = xcb_window_t(window->internalWinId());
    if (owner && owner->internalWinId()) {
        const auto ownerId = xcb_window_t(owner->internalWinId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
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
    KeepToolbarButtonsInSight();
}

void ToolWindow::SetStanding(Standing standing) {
    if (standing == standing_) return;
    standing_ = standing;
    // The new type hides a shown window; it comes back where it was, in front: its
    // frame where its frame was (placed once more when the window system frames it
    // again, which may first put the client where the frame was asked to be).
    const bool shown = isVisible();
    const QRect frame = frameGeometry();
    const QSize client = size();
    setWindowFlags(ToolFrame(standing, windowFlags()));
    if (standing == Standing::Ordinary) {
        ownerAwaited_ = false;
        if (windowHandle()) windowHandle()->setTransientParent(nullptr);
    }
    if (!shown) return;
    const QRect wanted(frame.topLeft(), client);
    PlaceWindow(this, wanted);
    if (standing == Standing::AboveMain) ownByMainWindow();
    show();
    raise();
    KeepWholeOnceFramed(this, wanted);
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

void ToolWindow::ownByMainWindow() {
    const QWidget* main = context_.anchor ? context_.anchor->window() : nullptr;
    if (!main || main == this || !main->windowHandle()) return;
    // A window manager minimises a window's transients with it: while the main window
    // is minimised the window waits for it without an owner.
    if (main->windowState() & Qt::WindowMinimized) {
        leaveMainWindow();
        return;
    }
    // The main window's transient: the window manager keeps it over its owner only
    // (a tool window without an owner would stand over every window of the program).
    winId();
    ownerAwaited_ = false;
    if (QWindow* handle = windowHandle()) handle->setTransientParent(main->windowHandle());
    if (isVisible()) TellOwner(this, main);
}

void ToolWindow::leaveMainWindow() {
    ownerAwaited_ = true;
    if (QWindow* handle = windowHandle()) handle->setTransientParent(nullptr);
    if (isVisible()) TellOwner(this, nullptr);
}

void ToolWindow::stayWhileMainMinimised() {
    if (!isVisible() || standing_ != Standing::AboveMain) return;
    leaveMainWindow();
    // The window manager may have minimised it with the main window already, or may
    // tell so only in a moment.
    unminimiseUntil_.setRemainingTime(kTakenAlongMs);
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
    // A minimise taken along with the main window's is undone once the window system
    // has finished telling it (not inside its own state change).
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        !unminimiseUntil_.hasExpired())
        QTimer::singleShot(0, this, [this] { unminimise(); });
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
        // Its least size as its layout asks it now (every toolbar's room among it),
        // so that it is placed at the size it shows.
        w->ensurePolished();
        if (QLayout* layout = w->layout()) layout->activate();
        w->FitWidthToTitle();
        PlaceWindow(w);
    } else if (!AvailableArea(w, w->frameGeometry().center()).contains(w->frameGeometry())) {
        // Chosen again: a window the user left partly off the screen comes back whole.
        PlaceWindow(w);
    }
    if (w->standing() == Standing::AboveMain) w->ownByMainWindow();
    w->show();
    w->raise();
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
}

void ToolWindowRegistry::HideAll() {
    // Closing runs the windows' own handlers, which may open or close others: work on
    // a snapshot of the open windows.
    std::vector<QPointer<ToolWindow>> toClose, toHide, toStay;
    for (const Entry& e : entries_)
        for (const auto& w : e.open) {
            if (!w) continue;
            if (e.spec.minimise == OnMinimise::Close) toClose.push_back(w);
            else if (e.spec.minimise == OnMinimise::Hide) toHide.push_back(w);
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
            if (!w) continue;
            if (e.spec.minimise == OnMinimise::Hide) toShow.push_back(w);
            if (w->ownerAwaited_) toOwn.push_back(w);
        }
    // The main window came back in front of the windows that stayed without an owner:
    // those kept above it are its own again and come back in front of it.
    for (auto& w : toOwn) {
        if (!w) continue;
        w->unminimiseUntil_ = QDeadlineTimer(0);
        w->ownByMainWindow();
        if (w->isVisible()) w->raise();
    }
    for (auto& w : toShow) {
        if (!w || w->isVisible()) continue;
        // A window the window manager minimised with the main window before it was
        // hidden would come back minimised, and take its owner down with it.
        if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
    }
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
