// Every registered tool window, opened as a user opens it, on this screen (the program
// runs once on a 1366 x 768 and once on a 1600 x 900 screen, tests.cmake): each frame
// lies inside the screen's free area, the instances of one window open at places of
// their own, the main window stays inside the screen, and only the windows kept on
// top stand above the main window.
#include "app/compose.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "toolwindowopeners.h"
#include "wheel/ui/pictureview.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The windows kept above the main window (the dials, the options window, the small
// tools, the personal formulas, a drop target of the main window's hit list, the
// picture, analysis and timing tools and the memo) and the modal database window.
// Every other one lets the main window come in front of it.
const QStringList kKeptAbove = {
    "frmDialHarmonic", "frmDoubleDial", "frmDialTool", "frmOption", "frmMidpointZoom", "frmMidpointAna",
    "frmMidpointPersonal", "frmSensitivePoint", "frmSensitivePointPLus", "frmSensitivePointListing",
    "frmCloseCircuit", "frmSameAs", "frmABCD", "frmDailyArc", "frmSingle", "frmBirthAnalysis", "frmDominance",
    "frmMemoFormula", "frmRandomMean", "frmSolarReturn", "frmImportantDay", "frmDatabase", "frmMemo",
};

// Kept above the main window: its owner's transient (the tool window it is registered
// over while that one is open, else the main window), or modal, as a dialog in front of
// everything.
bool KeptAbove(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    const QWidget* owner = shellui::ToolWindows().context() ? shellui::ToolWindows().context()->anchor : nullptr;
    if (const QString over = shellui::ToolWindows().KeptOver(w->objectName()); !over.isEmpty())
        if (const QWidget* kept = shellui::ToolWindows().Window(over); kept && kept->isVisible()) owner = kept;
    const auto* tool = qobject_cast<const shellui::ToolWindow*>(w);
    const bool owned = tool && tool->standing() == shellui::Standing::AboveMain && handle && owner &&
                       handle->transientParent() == owner->windowHandle();
    return owned || (w->isModal() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Two instances whose frames' corners lie closer than this in both directions stand
// one over the other: the lower one's title bar is hidden.
constexpr int kApart = 16;

class PlacementWalk : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        available = QGuiApplication::primaryScreen()->availableGeometry();
        openingSize = shellui::OpeningSize(available, QSize());
        WindowFixture::SetUp();
    }
    void Start() override {
        velmarapp::RegisterLibraries();
        WindowFixture::Start();
        screentest::Settle();
    }
    void TearDown() override {
        shellui::MenuCommands().Clear();
        WindowFixture::TearDown();
    }
    std::string Where() const {
        return std::to_string(available.width()) + "x" + std::to_string(available.height());
    }
    static std::string Text(const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
               std::to_string(r.y());
    }
    // Everything the last window opened closes again: the next starts from the main window.
    void CloseAll() {
        tools().CloseAll();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        screentest::Settle();
    }
    QRect available;
};

}  // namespace

TEST_F(PlacementWalk, EveryToolWindowOpensInsideTheScreenApartFromItsOtherInstances) {
    EXPECT_TRUE(screentest::WindowsWithoutOpener().isEmpty())
        << "registered, and no opener in the walk: " << screentest::WindowsWithoutOpener().join(u' ').toStdString();
    // The windows in the openers' order, each with all its ways of opening.
    QStringList order;
    std::multimap<QString, const screentest::ToolWindowOpener*> ways;
    for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners()) {
        if (!order.contains(o.window)) order << o.window;
        ways.emplace(o.window, &o);
    }
    for (const QString& name : order) {
        int presses = 0;
        std::string how;
        for (auto [it, end] = ways.equal_range(name); it != end; ++it) {
            const screentest::ToolWindowOpener& o = *it->second;
            how += (how.empty() ? "" : ", ") + o.how.toStdString();
            for (int p = 0; p < o.presses; ++p) {
                EXPECT_TRUE(o.press(main())) << name.toStdString() << ": " << o.how.toStdString() << " is there";
                screentest::Settle();
                if (!o.sameInstance) ++presses;
            }
        }
        const std::string what = Where() + " " + name.toStdString() + " (" + how + ")";
        const QList<shellui::ToolWindow*> open = screentest::OpenInstances(name);
        EXPECT_EQ(open.size(), presses) << what << ": one instance a press";
        for (shellui::ToolWindow* w : open) {
            EXPECT_TRUE(available.contains(w->frameGeometry()))
                << what << " instance " << w->Instance() << " at " << Text(w->frameGeometry());
            EXPECT_EQ(KeptAbove(w), kKeptAbove.contains(name)) << what << ": kept above the main window";
        }
        for (int i = 0; i < open.size(); ++i)
            for (int j = i + 1; j < open.size(); ++j) {
                const QPoint a = open[i]->frameGeometry().topLeft(), b = open[j]->frameGeometry().topLeft();
                EXPECT_FALSE(std::abs(a.x() - b.x()) < kApart && std::abs(a.y() - b.y()) < kApart)
                    << what << ": instances " << open[i]->Instance() << " and " << open[j]->Instance() << " at "
                    << Text(open[i]->frameGeometry()) << " and " << Text(open[j]->frameGeometry());
            }
        EXPECT_TRUE(available.contains(main().frameGeometry())) << what << ": the main window at " << Text(main().frameGeometry());
        CloseAll();
    }
}

// The main window left maximised opens maximised at the next start, and one brought
// back to its normal size opens in it; either way its frame is inside the screen.
TEST_F(PlacementWalk, MaximisedMainWindowOpensMaximisedAtTheNextStart) {
    main().setWindowState(Qt::WindowMaximized);
    screentest::Settle();
    std::unique_ptr<shellui::divAdudozu> next = Restart();
    next->show();
    screentest::Settle();
    EXPECT_TRUE(next->windowState() & Qt::WindowMaximized) << Where();
    EXPECT_TRUE(available.contains(next->frameGeometry())) << Where() << " at " << Text(next->frameGeometry());

    next->setWindowState(Qt::WindowNoState);
    screentest::Settle();
    next.reset();
    std::unique_ptr<shellui::divAdudozu> third = Restart();
    third->show();
    screentest::Settle();
    EXPECT_FALSE(third->windowState() & Qt::WindowMaximized) << Where();
    EXPECT_TRUE(available.contains(third->frameGeometry())) << Where() << " at " << Text(third->frameGeometry());
}

// The options window's first opening (Tools item 8) as its later ones: its whole frame,
// title bar and close box too, inside the screen and centred across it (CenterForm:
// 20 pixels above the middle, never above the top), at the size it is shown in.
TEST_F(PlacementWalk, OptionsWindowFirstOpeningCentredInsideTheScreen) {
    for (int opening = 1; opening <= 2; ++opening) {
        const std::string what = Where() + " opening " + std::to_string(opening);
        main().part<shellui::MainMenus>()->Click(QStringLiteral("mnuTool"), 8);
        screentest::Settle();
        shellui::ToolWindow* w = tools().Window(QStringLiteral("frmOption"));
        ASSERT_NE(w, nullptr) << what;
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(available.contains(frame)) << what << " at " << Text(frame);
        const int left = available.left() + (available.width() - frame.width()) / 2;
        const int top = std::max(available.top(), available.top() + (available.height() - frame.height()) / 2 - 20);
        // (Within a frame's border: centred for the size it shows in, not the size it had
        // before its layout first ran, some 50 pixels off at both screen sizes.)
        EXPECT_LE(std::abs(frame.left() - left), 4) << what << " at " << Text(frame);
        EXPECT_LE(std::abs(frame.top() - top), 4) << what << " at " << Text(frame);
        CloseAll();
    }
}

// Every registered window whose content grows while it stands at the screen's edge (the
// atlas after a search, 622 pixels wide at x 744, became 723 wide) stays whole on the
// screen: it moves in rather than past the edge. The growth comes as the program gives
// it, a size asked for 120 pixels wider and 40 higher than the window is, in the
// bottom-right corner of the screen and, for the right edge alone, halfway down.
TEST_F(PlacementWalk, EveryWindowThatGrowsStaysWholeOnTheScreen) {
    QStringList seen;
    for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners()) {
        if (o.sameInstance || seen.contains(o.window)) continue;
        seen << o.window;
        const std::string what = Where() + " " + o.window.toStdString() + " (" + o.how.toStdString() + ")";
        EXPECT_TRUE(o.press(main())) << what << ": " << o.how.toStdString() << " is there";
        screentest::Settle();
        const QList<shellui::ToolWindow*> open = screentest::OpenInstances(o.window);
        ASSERT_FALSE(open.isEmpty()) << what << " opens";
        shellui::ToolWindow* w = open.front();
        if (w->isModal()) {
            CloseAll();
            continue;
        }
        for (const bool corner : {true, false}) {
            const QSize frameExtra = w->frameGeometry().size() - w->size();
            // The size it grows to, as far as the screen holds it with its frame.
            const QSize grown = (w->size() + QSize(120, 40)).boundedTo(available.size() - frameExtra);
            // Back to its size, its frame against the right edge.
            const QRect frame = w->frameGeometry();
            const int bottom = available.bottom() + 1 - frame.height();
            const int top = corner ? bottom : std::min(bottom, available.top() + available.height() / 4);
            w->move(available.right() + 1 - frame.width(), top);
            screentest::Settle();
            ASSERT_TRUE(available.contains(w->frameGeometry())) << what << " placed at " << Text(w->frameGeometry());
            w->setMaximumSize(w->maximumSize().expandedTo(grown));
            w->resize(grown);
            screentest::Settle();
            EXPECT_TRUE(available.contains(w->frameGeometry()))
                << what << (corner ? " in the corner" : " at the right edge") << ": grown to "
                << Text(w->frameGeometry());
        }
        CloseAll();
    }
    EXPECT_EQ(seen.size(), shellui::ToolWindows().Names().size());
}

namespace {

// The layout among `layout`'s that holds `w` as an item of its own.
const QLayout* LayoutHolding(const QLayout* layout, const QWidget* w) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return layout;
        if (const QLayout* inner = LayoutHolding(item->layout(), w)) return inner;
    }
    return nullptr;
}

// A label standing in a row of keys: in a toolbar, or in a row of a layout that holds
// a toolbar.
bool InToolbarRow(const QLabel* label) {
    if (qobject_cast<const QToolBar*>(label->parentWidget())) return true;
    const QLayout* row = label->parentWidget() ? LayoutHolding(label->parentWidget()->layout(), label) : nullptr;
    const auto* box = qobject_cast<const QBoxLayout*>(row);
    if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft))
        return false;
    for (int i = 0; i < box->count(); ++i)
        if (qobject_cast<const QToolBar*>(box->itemAt(i)->widget())) return true;
    return false;
}

// The keys of a window a user clicks, where they stand on the screen.
std::map<const QAbstractButton*, QRect> KeysOf(const QWidget* w) {
    std::map<const QAbstractButton*, QRect> keys;
    for (const QAbstractButton* key : w->findChildren<QAbstractButton*>())
        if (key->isVisibleTo(w) && key->window() == w)
            keys[key] = QRect(key->mapToGlobal(QPoint(0, 0)), key->size());
    return keys;
}

}  // namespace

// Every registered window whose picture follows its client (it fills the client's
// height, or its width where that is less, when the window opens) keeps it whole inside the client after each size the
// program gives it: the placement's cut when the window asks for more than the screen
// holds, a window placed at the right end of the screen's top as high as the screen
// (below the title-bar buttons of the window it stands above, where it stands above
// one: the dials' "[]" and "Max"), and a client made 23 pixels lower. The picture takes the new height at once, without a
// click or a move of the pointer over it.
TEST_F(PlacementWalk, EveryPictureThatFollowsItsWindowFitsEachSizeTheProgramGivesIt) {
    QStringList seen, following;
    for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners()) {
        if (o.sameInstance || seen.contains(o.window)) continue;
        seen << o.window;
        const std::string what = Where() + " " + o.window.toStdString() + " (" + o.how.toStdString() + ")";
        EXPECT_TRUE(o.press(main())) << what << ": " << o.how.toStdString() << " is there";
        screentest::Settle();
        const QList<shellui::ToolWindow*> open = screentest::OpenInstances(o.window);
        ASSERT_FALSE(open.isEmpty()) << what << " opens";
        shellui::ToolWindow* w = open.front();
        wheel::PictureView* picture = nullptr;
        for (wheel::PictureView* p : w->findChildren<wheel::PictureView*>())
            if (p->isVisibleTo(w) && p->window() == w && p->height() >= std::min(w->width(), w->height()) - 3)
                picture = p;
        if (!picture || w->isModal()) {
            CloseAll();
            continue;
        }
        following << o.window;
        const auto pictureIn = [&] { return QRect(picture->mapTo(w, QPoint(0, 0)), picture->size()); };
        struct Resize {
            const char* how;
            std::function<void()> give;
        };
        const int high = available.height();
        const Resize resizes[] = {
            {"placed square and higher than the screen holds",
             [&] { shellui::PlaceWindow(w, QRect(available.topLeft(), QSize(high, high + 100))); }},
            {"placed square at the right end of the screen's top, as high as the screen",
             [&] { shellui::PlaceWindow(w, QRect(QPoint(available.right() + 1 - high, available.top()), QSize(high, high))); }},
            {"made 23 pixels lower", [&] { w->resize(w->width(), w->height() - 23); }},
        };
        for (const Resize& r : resizes) {
            r.give();
            screentest::Settle();
            const QRect client = w->rect();
            EXPECT_TRUE(client.contains(pictureIn()))
                << what << " " << r.how << ": the picture " << Text(pictureIn()) << " in the client " << Text(client);
            EXPECT_GE(picture->height(), std::min(client.width(), client.height()) - 3)
                << what << " " << r.how << ": the picture " << Text(pictureIn()) << " follows the client " << Text(client);
        }
        CloseAll();
    }
    EXPECT_FALSE(following.isEmpty()) << Where() << ": a window whose picture follows its client";
}

// A label in a row of keys whose text the program changes (a count, a status text)
// neither widens its window nor moves or cuts a key: the window would move back onto
// the screen, and a key with it from under the pointer. Each such label of every
// registered window is given a text longer by four digits, as a count grows.
TEST_F(PlacementWalk, NoLabelInARowOfKeysWidensItsWindowOrMovesAKey) {
    QStringList seen;
    int labels = 0;
    for (const screentest::ToolWindowOpener& o : screentest::ToolWindowOpeners()) {
        if (o.sameInstance || seen.contains(o.window)) continue;
        seen << o.window;
        const std::string what = Where() + " " + o.window.toStdString() + " (" + o.how.toStdString() + ")";
        EXPECT_TRUE(o.press(main())) << what << ": " << o.how.toStdString() << " is there";
        screentest::Settle();
        const QList<shellui::ToolWindow*> open = screentest::OpenInstances(o.window);
        ASSERT_FALSE(open.isEmpty()) << what << " opens";
        shellui::ToolWindow* w = open.front();
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(w) || label->window() != w || !InToolbarRow(label)) continue;
            ++labels;
            const std::string which = what + " " + label->objectName().toStdString() + " \"" +
                                      label->text().toStdString() + "\"";
            const QRect frame = w->frameGeometry();
            const auto keys = KeysOf(w);
            const QString text = label->text();
            label->setText(text + QStringLiteral("8888"));
            screentest::Settle();
            EXPECT_EQ(Text(w->frameGeometry()), Text(frame)) << which << ": the window stays";
            for (const auto& [key, at] : KeysOf(w)) {
                const auto before = keys.find(key);
                if (before != keys.end())
                    EXPECT_EQ(Text(at), Text(before->second)) << which << ": the key " << key->objectName().toStdString()
                                                              << " \"" << key->text().toStdString() << "\" stays";
                EXPECT_TRUE(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(at))
                    << which << ": the key " << key->objectName().toStdString() << " whole at " << Text(at);
            }
            label->setText(text);
            screentest::Settle();
        }
        CloseAll();
    }
    EXPECT_GT(labels, 0) << Where() << ": labels in rows of keys";
}
