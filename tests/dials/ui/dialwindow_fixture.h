#pragma once
// The fixture of the dial windows' tests: the main window of the program's
// composition with the dial windows registered, a dial opened from the dial menu, the
// mouse and drops on a dial's picture, and the dial pick waiting for the main window.
#include "dials/ui/frmdialharmonic.h"
#include "dials/ui/frmdoubledial.h"
#include "shell/handback.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <array>

namespace testsupport {

// Each dial window's registered name and its item of the dial menu.
template <class Dial>
struct DialWindowOf;
template <>
struct DialWindowOf<dialsui::frmDialHarmonic> {
    static constexpr QLatin1StringView name = shell::windows::frmDialHarmonic;
    static constexpr const char* menuItem = "mnuDisk(1)";
};
template <>
struct DialWindowOf<dialsui::frmDoubleDial> {
    static constexpr QLatin1StringView name = shell::windows::frmDoubleDial;
    static constexpr const char* menuItem = "mnuDisk(2)";
};

template <class Dial>
class DialWindowFixture : public WindowFixture {
protected:
    void Start() override {
        if (!tools().IsRegistered(DialWindowOf<Dial>::name)) dialsui::RegisterDialToolWindows(tools());
        WindowFixture::Start();
    }
    Dial* dial(int instance) { return tools().template WindowAs<Dial>(DialWindowOf<Dial>::name, instance); }
    // The dial the menu item opens (the lowest free instance) with its panel brought up
    // from the menu label, as a user reaches for the dial's options; nullptr when none
    // opened.
    Dial* openDial() {
        std::array<bool, 5> before{};
        for (int i = 1; i <= 4; ++i) before[size_t(i)] = dial(i) != nullptr;
        main().template findChild<QAction*>(QString::fromLatin1(DialWindowOf<Dial>::menuItem))->trigger();
        for (int i = 1; i <= 4; ++i)
            if (!before[size_t(i)] && dial(i)) {
                ShowPanel(dial(i));
                return dial(i);
            }
        return nullptr;
    }
    // The panel Frame1 shown: the pointer over the menu label.
    static void ShowPanel(QWidget* d) {
        if (auto* menu = d->findChild<QWidget*>(QStringLiteral("lblMenu"))) Move(menu, menu->rect().center());
    }
    // The widget point of a picture point of the dial.
    static QPoint At(Dial* d, double x, double y) { return d->picture()->FromPicture(QPointF(x, y)).toPoint(); }
    static void Move(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    // A payload dropped on the dial's picture at a picture point, as a drag from
    // elsewhere ends there.
    static bool Drop(Dial* d, const shell::ControlPayload& payload, double x, double y) {
        const QPoint at = At(d, x, y);
        return shellui::DeliverControlDrop(d->picture(), payload, d->picture()->mapToGlobal(at), Qt::LeftButton,
                                           Qt::NoModifier);
    }
    const shell::DialPick* waitingPick() {
        const shell::Pick* pick = main().PendingPicks.Peek(shell::DialPick::kEntry);
        return pick ? pick->As<shell::DialPick>() : nullptr;
    }
};

}  // namespace testsupport
