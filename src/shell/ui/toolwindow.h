#pragma once
// Tool windows and their registry.
//
// A tool window is a non-modal window beside the main window, made on first use
// and kept until the user closes it. Each window library registers its windows
// once at program start (from app/main.cpp): the window's name (its objectName),
// how many instances may be open at once, what a minimise of the main window does
// to it, and how it is made. The main window and the menus then only ask the
// registry: show a window, is it open, hide or restore all, close all. They keep
// no member or hook per tool. Every window's constructor takes the registry's
// ToolContext (the main window's session and interfaces), and the window reads it
// as context().
#include "shell/ui/toolcontext.h"
#include "shell/ui/windowplacement.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace shellui {

class ToolWindowRegistry;

// How the program's windows stand one over another (one rule, kept here and in
// KeepInFront):
//  - the window the user opens, or chooses again from a menu or a button, comes in
//    front of all of the program's windows, its whole frame on the screen
//    (ToolWindowRegistry::Show);
//  - an ordinary tool window lets the main window come in front of it when the user
//    clicks the main window;
//  - a window the design keeps on top stays above its owner only: the window it is
//    registered to be kept over (ToolWindowSpec::over) while that one is on the
//    screen, else the main window. It is its owner's transient, so a click on the
//    owner leaves it in sight, while a window the user opens or chooses afterwards
//    still comes in front of it. No tool window is kept above the desktop's other
//    windows;
//  - dialogs and message boxes come in front of everything (KeepInFront).
// A window's standing is set when it is made (a dial's "Top" button changes it) and
// never follows which other windows happen to be open. A change of standing on a
// shown window only changes its owner: the window is neither withdrawn nor moved.
//
// A window's own minimise (its title bar's button, or a task bar's minimise of that
// window) minimises that window alone, and is kept as the window's state
// (MinimisedByUser) until the user brings it back: the main window's minimise and
// restore leave such a window as it is. A window manager minimises an owned window's
// owner with it (and the owner's other owned windows), and the main window's owned
// windows with the main window: whose minimise it was is read from the window the
// window manager was asked to minimise (WindowAskedToMinimise), never from which
// window had the keys. The owner of a window minimised by itself is brought back at
// once, while the window stands alone, owned by nothing, so that nothing but the user
// brings it back; then it is owned again (ToolWindowRegistry::MinimisedFromOwnedWindow).
enum class Standing {
    Ordinary,
    AboveMain,
};

// The title bar of a tool window: a caption and a close button, no minimise or
// maximise button.
inline constexpr Qt::WindowFlags kTitleBar =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// The window system's whole title bar (minimise and maximise as well).
inline constexpr Qt::WindowFlags kWholeTitleBar = {};

// Qt's flags for a tool window of that standing with that title bar: the window type
// follows the standing alone (Qt::Tool, the one type the window system keeps over its
// owner, for AboveMain; an ordinary window otherwise), whatever type `titleBar` names,
// and no window is kept on top of the desktop.
Qt::WindowFlags ToolFrame(Standing standing, Qt::WindowFlags titleBar = kTitleBar);

// The base of every tool window. The registry sets the name and the instance
// number before Load runs; closing the window (by the user, by a minimise of the
// main window or at shutdown) unloads it: QueryUnload runs, the window leaves the
// registry at once and is deleted afterwards, and the next Show makes a new one.
class ToolWindow : public QWidget, public PlacedWindow {
    Q_OBJECT
public:
    // The window keeps its own copy of the context it is made on.
    explicit ToolWindow(const ToolContext& context, Standing standing = Standing::Ordinary,
                        Qt::WindowFlags titleBar = kTitleBar);

    // The registered name (also the objectName) and the instance number, 1..N.
    const QString& ToolName() const { return toolName_; }
    int Instance() const { return instance_; }
    // The session and interfaces the window was made on.
    const ToolContext& context() const { return context_; }

    // Runs once, right after the window is made and before it is first shown.
    virtual void Load() {}
    // Runs each time the registry shows the window (after Load on first use),
    // before it comes to the front: a window that serves a target set before it is
    // shown (the ring of a place window) takes it up here, its caption too.
    virtual void Shown() {}

    // Widens the window until its title bar shows the caption whole beside the
    // window's icon and buttons, within the screen's free area (a fixed width stays
    // fixed at the new width); never narrows it. The registry calls it before it
    // places the window; a caption changed while the window is shown calls it again.
    void FitWidthToTitle();
    // A window whose narrow form is its design (the transit tools' type column, which
    // widens for its list) keeps its widths whatever its caption.
    void SetWidthFollowsTitle(bool follows) { widthFollowsTitle_ = follows; }
    bool WidthFollowsTitle() const { return widthFollowsTitle_; }

    // How the window stands (Standing). A change on a shown window changes its owner
    // where it stands (never withdrawn, moved or sized); the window type Qt gives it
    // follows the standing from its next showing on.
    Standing standing() const { return standing_; }
    void SetStanding(Standing standing);
    // The window it stands above now: its owner (the window it is kept over, else the
    // main window), nullptr for none.
    const QWidget* Owner() const;
    // The window it is kept above, shown or not yet: its owner, or the one it waits
    // for; nullptr for an ordinary window.
    const QWidget* StandsAbove() const { return wantedOwner(); }
    // As a placement asks them (PlacedWindow): the window opens away from its other
    // shown instances and below the title-bar buttons of the window it stands in front
    // of: the one it is kept above, else (an ordinary window, which comes in front of
    // the main window whenever the program shows or raises it) the main window.
    std::vector<QPoint> OtherInstancesPlaces() const override;
    const QWidget* PlacedAbove() const override;
    // Brought in front of the program's other windows by the program (a return of the
    // main window, a pick taken, a window it is kept over shown): placed again first
    // when it stands amiss (PlacedAmiss: off the screen, or over the title-bar buttons
    // of the window it stands in front of), then raised.
    void BringToFront();
    // Minimised by the user, and left so by the main window's minimise and restore
    // until the user brings it back (or the program shows it again).
    bool MinimisedByUser() const { return minimisedByUser_; }

protected:
    // For a window whose standing the user changes (a dial's "Top" button), called in
    // its constructor: it is mapped as an ordinary window in either standing, and its
    // owner alone keeps it above (a window system takes a window's type only when it
    // maps it, and a window withdrawn and mapped again is placed anew by the window
    // manager, which can move it by its title bar).
    void LetStandingChange();

protected:
    // Runs while the window closes, before it leaves the registry; closing is never
    // cancelled.
    virtual void QueryUnload() {}
    void closeEvent(QCloseEvent* event) final;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class ToolWindowRegistry;
    QString toolName_;
    int instance_ = 0;
    bool widthFollowsTitle_ = true;
    Standing standing_;
    ToolContext context_;
    // A window kept above is its owner's transient, set before each showing and on a
    // shown window at once; while the main window is minimised it has no owner (a
    // window manager iconifies a window's transients with it) and is owned again when
    // the main window comes back (ownerAwaited_).
    QWidget* wantedOwner() const;
    void takeOwner();
    void leaveOwner();
    bool ownerAwaited_ = false;
    // Minimised by the user (its own title bar, or a window nothing owns): it stands
    // alone, without an owner, and the main window's minimise and restore leave it as
    // it is until the user brings it back (formerOwner_: its owner before).
    bool minimisedByUser_ = false;
    QPointer<QWidget> formerOwner_;
    void minimiseAlone();
    bool mainMinimised() const;
    // The window type Qt gives a window of its standing, set while it is hidden.
    void matchTypeToStanding();
    bool standingChanges_ = false;
    // A size the program gives a shown window (its content grew) keeps its frame whole
    // on the screen: the window moves in (a frame larger than the screen keeps its title
    // bar and left edge on it). A size the user drags is the user's.
    bool keepWholeQueued_ = false;
    void keepWholeOnScreen();
    // A window that stays while the main window is minimised is never minimised with it.
    void stayWhileMainMinimised();
    void unminimise();
};

// What a minimise of the main window does to an open tool window.
enum class OnMinimise {
    Hide,    // hidden, and shown again when the main window is restored
    Close,   // closed for good
    Stay,    // left on the screen where it is, not minimised with the main window
};

struct ToolWindowSpec {
    QString name;                              // the window's objectName, e.g. "frmMemo"
    int instances = 1;                         // 1..4 at once
    OnMinimise minimise = OnMinimise::Hide;
    // A new, unshown window on the context: the factory hands the context to the
    // window's constructor (the window keeps it as context()).
    std::function<ToolWindow*(const ToolContext&)> make;
    // The tool window this one is kept over (a window that stands AboveMain): its owner
    // while that window is on the screen. Empty: the main window.
    QString over = {};
};

class ToolWindowRegistry {
public:
    static constexpr int kMaxInstances = 4;

    // False (and nothing registered) for an empty or taken name, an instance count
    // outside 1..4 or a missing factory.
    bool Register(ToolWindowSpec spec);
    bool IsRegistered(const QString& name) const;
    // The registered names in registration order.
    QStringList Names() const;
    // Forgets every registration; open windows are closed first.
    void Clear();

    // The context every window is made on: the main window's, given once it is
    // complete (or a test's). Without one no window is made (Show gives nullptr).
    void SetContext(std::optional<ToolContext> context);
    const ToolContext* context() const { return context_ ? &*context_ : nullptr; }

    // Shows instance `instance` of a window, making and loading it on first use,
    // and brings it in front of all of the program's windows with its whole frame on
    // the screen, a window shown already too (the user chose it again). Nullptr
    // (nothing happens) for an unknown name or an instance outside 1..instances.
    ToolWindow* Show(const QString& name, int instance = 1);
    // Shows instance 1 as an application-modal window, in front of every window
    // (as a dialog, KeepInFront). A window already shown without modality only comes
    // to the front.
    ToolWindow* ShowModal(const QString& name);
    // Shows a new instance in the lowest free slot; with every slot taken nothing
    // happens and the result is nullptr.
    ToolWindow* ShowNew(const QString& name);

    // The open window, or nullptr; never makes one.
    ToolWindow* Window(const QString& name, int instance = 1) const;
    template <class T>
    T* WindowAs(const QString& name, int instance = 1) const {
        return qobject_cast<T*>(Window(name, instance));
    }
    // The open flags: any instance open, or that instance open.
    bool IsOpen(const QString& name) const;
    bool IsOpen(const QString& name, int instance) const;
    int OpenCount(const QString& name) const;

    // The main window minimised: the open windows that close on a minimise are
    // closed, then those that hide are hidden, each group in registration order; those
    // that stay stay on the screen where they are, those kept above the main window too
    // (they leave their owner, and one the window manager minimised along with the main
    // window is brought back). A window kept over another tool window goes as that
    // window goes; a window the user minimised is left as it is.
    void HideAll();
    // The main window restored (or resized in its normal state): every open window
    // that hides on a minimise is shown again, in registration order, and those kept
    // above the main window that stayed are its own again, in front of it.
    void RestoreAll();
    // Shutdown: every open tool window is closed (each runs its QueryUnload).
    void CloseAll();

    // The registered window `name` is kept over (ToolWindowSpec::over), empty for the
    // main window.
    QString KeptOver(const QString& name) const;

    // `owner` (the main window or a tool window) was just minimised. When the window
    // manager was asked to minimise a window it owns (directly or through the windows
    // between), it took the owner along: the owner is brought back and the window is
    // minimised by the user, alone; true then, and the owner's windows are left as they are.
    bool MinimisedFromOwnedWindow(QWidget* owner);

private:
    ToolWindow* open(const QString& name, int instance, bool modal);
    struct Entry {
        ToolWindowSpec spec;
        std::vector<QPointer<ToolWindow>> open;   // slot i holds instance i + 1
    };
    Entry* find(const QString& name);
    const Entry* find(const QString& name) const;
    void unloaded(ToolWindow* window);
    // The windows kept over `owner` take it as their owner again (it is on the screen).
    void ownKeptOver(const ToolWindow* owner);
    // What the main window's minimise does to an open window of the entry.
    OnMinimise minimiseOf(const Entry& e, const ToolWindow* w) const;
    // `owner`, minimised with `window` by a window manager, comes back once the window
    // system has told it; `window` stays minimised.
    void bringBackOwner(QWidget* owner, ToolWindow* window);
    friend class ToolWindow;

    std::vector<Entry> entries_;
    std::optional<ToolContext> context_;
};

// A modal window just shown is looked at again a moment later: one that the window
// system has still not put on the screen is withdrawn and mapped once more.
void WatchModalMapped(QWidget* window);

// The program's one registry.
ToolWindowRegistry& ToolWindows();

// The shell's own tool windows (the memo).
void RegisterShellToolWindows(ToolWindowRegistry& registry);

}  // namespace shellui
