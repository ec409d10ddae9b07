// The whole program's main window, walked as a user would: every enabled menu item
// and toolbar button is clicked, and each must have an effect (a window or dialog
// opened, a message asked, a page opened, a chart, control, setting or stored record changed) or
// be greyed. A control that is enabled and does nothing is a fault. A toggle is
// judged from the program at rest by what changes besides its own pressed state; a
// toggle that sets a mode read later shows it in what reads the mode on its page.
#include "app/compose.h"
#include "shell/registry.h"
#include "store/database.h"
#include "shell/ui/chartmomentsui.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/personpanel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace shellui;

namespace {

// Items that do nothing yet, each waiting for the slice that wires it. Empty this
// list as they come; the walk fails for an item listed here that now has an effect.
const std::map<QString, const char*> kAwaitingWiring = {};

// The walk is taken in slices, one slice a case, so that ctest runs them side by side:
// the menu bar's top menus (each with its submenus) in kMenuSlices runs, then the
// toolbars in kBarSlices runs, each run in the walk's order. Each slice starts from
// the same program at rest.
constexpr int kMenuSlices = 4;
constexpr int kBarSlices = 5;

class WholeProgram : public testsupport::WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    void Start() override {
        velmarapp::RegisterLibraries();
        // The window as the program opens it on the smallest screen it is made for.
        openingSize = shellui::OpeningSize(QRect(0, 0, 1366, 768), QSize());
        WindowFixture::Start();
    }
    void TearDown() override {
        MenuCommands().Clear();
        WindowFixture::TearDown();
    }
};

// The actions whose pressed state is the clicked item's own: the item itself and,
// for a toggle, its exclusive group and the checkable items of its bar or menu.
QSet<QAction*> OwnState(QAction* clicked) {
    QSet<QAction*> own;
    if (!clicked) return own;
    own.insert(clicked);
    if (!clicked->isCheckable()) return own;
    if (QActionGroup* group = clicked->actionGroup())
        for (QAction* a : group->actions()) own.insert(a);
    for (QObject* o : clicked->associatedObjects()) {
        QList<QAction*> siblings;
        if (auto* bar = qobject_cast<QToolBar*>(o)) siblings = bar->actions();
        else if (auto* menu = qobject_cast<QMenu*>(o)) siblings = menu->actions();
        else if (auto* button = qobject_cast<QToolButton*>(o); button && button->parentWidget())
            if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget())) siblings = bar->actions();
        for (QAction* a : siblings)
            if (a->isCheckable()) own.insert(a);
    }
    return own;
}

// What a user can see of the program after a click, reduced to comparable texts.
struct Snapshot {
    std::map<QString, QString> parts;
    bool operator==(const Snapshot&) const = default;
};

QString Describe(QWidget* w) {
    QString s = QString::number(w->isVisible()) + QString::number(w->isEnabled());
    if (!w->objectName().isEmpty()) s += u'h' + QString::number(w->height());
    if (auto* l = qobject_cast<QLabel*>(w)) s += l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) s += e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) s += b->text() + QString::number(b->isChecked());
    else if (auto* c = qobject_cast<QComboBox*>(w)) s += QString::number(c->currentIndex()) + u'/' + QString::number(c->count());
    else if (auto* t = qobject_cast<QTabBar*>(w)) s += QString::number(t->currentIndex()) + t->tabText(0);
    else if (auto* k = qobject_cast<QStackedWidget*>(w)) s += QString::number(k->currentIndex());
    else if (auto* x = qobject_cast<QTextEdit*>(w)) s += QString::number(qHash(x->toHtml()));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) s += QString::number(qHash(p->toPlainText()));
    else if (auto* v = qobject_cast<QAbstractSlider*>(w)) s += QString::number(v->value());
    if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        s += QString::number(tree->topLevelItemCount());
        for (int i = 0; i < tree->topLevelItemCount() && i < 50; ++i)
            for (int c = 0; c < tree->columnCount(); ++c) s += tree->topLevelItem(i)->text(c);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        const QAbstractItemModel* m = view->model();
        s += QString::number(m->rowCount());
        for (int r = 0; r < m->rowCount() && r < 50; ++r)
            for (int c = 0; c < m->columnCount(); ++c) s += m->index(r, c).data().toString();
    }
    return s;
}

Snapshot Take(divAdudozu& main, const QStringList& asked, const QList<QUrl>& opened, int dialogs, QAction* clicked) {
    Snapshot snap;
    auto& p = snap.parts;
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && !qobject_cast<QMenu*>(w)) windows << w->metaObject()->className() + (u':' + w->windowTitle());
    windows.sort();
    p["windows"] = windows.join(u'|');
    p["asked"] = QString::number(asked.size());
    p["opened"] = QString::number(opened.size());
    p["dialogs"] = QString::number(dialogs);
    {
        QFile f(shell::RegistryFilePath());
        p["settings"] = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()) : QString();
    }
    // What the program stores (a note saved into the loaded person's record).
    for (const QString& path : {store::UserDbPath(), store::ReferenceDbPath()}) {
        QFile f(path);
        p["data:" + QFileInfo(path).fileName()] =
            f.open(QIODevice::ReadOnly) ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()) : QString();
    }
    p["title"] = main.windowTitle();
    QWidget* focus = QApplication::focusWidget();
    p["focus"] = focus ? focus->objectName() + u':' + focus->metaObject()->className() : QString();
    if (const QMimeData* clip = QApplication::clipboard()->mimeData())
        p["clipboard"] = QString::number(qHash(clip->text())) + u'/' + QString::number(clip->hasImage());
    if (main.picStar)
        p["picture"] = QString::fromLatin1(QCryptographicHash::hash(
            QByteArray::fromRawData(reinterpret_cast<const char*>(main.picStar->grab().toImage().constBits()),
                                    main.picStar->grab().toImage().sizeInBytes()), QCryptographicHash::Md5).toHex());
    int n = 0;
    // The clicked button's own look (pressed or not) is no effect of its command. A
    // toggle is judged by what changes besides its own state: its pressed look and
    // that of the buttons it releases (its exclusive group, the checkable buttons of
    // its own bar or menu) are not counted.
    const QSet<QAction*> ownActions = OwnState(clicked);
    QSet<QObject*> own;
    for (QAction* a : ownActions)
        for (QObject* o : a->associatedObjects()) own.insert(o);
    for (QWidget* w : main.findChildren<QWidget*>()) {
        if (qobject_cast<QMenu*>(w) || own.contains(w)) continue;
        const QString key = QStringLiteral("w%1:%2").arg(n++).arg(w->objectName());
        p[key] = Describe(w);
    }
    for (QAction* a : main.findChildren<QAction*>())
        if (!ownActions.contains(a) && a->isCheckable()) p["a:" + a->objectName() + a->text()] = QString::number(a->isChecked());
    return snap;
}

QString Changed(const Snapshot& before, const Snapshot& after) {
    QStringList what;
    for (const auto& [k, v] : after.parts) {
        const auto it = before.parts.find(k);
        if (it == before.parts.end() || it->second != v) what << k;
    }
    for (const auto& [k, v] : before.parts)
        if (!after.parts.count(k)) what << k;
    return what.join(u',');
}

// Every tab page and stacked page that holds w is put in front, as a user picks the
// tab that shows a control.
void BringPageInFront(QWidget* w) {
    for (QWidget* page = w; page && page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(page);
        else stack->setCurrentWidget(page);
    }
}

// A control out of sight is looked for as a user looks: its stacked pages put in
// front, then each tab of the window's tab strips tried until it shows.
void BringInSight(QWidget& window, QWidget* w) {
    BringPageInFront(w);
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (w->isVisible()) return;
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count() && !w->isVisible(); ++i) {
            if (!bar->isTabEnabled(i) || !bar->isTabVisible(i)) continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            QTest::qWait(10);
            BringPageInFront(w);
        }
    }
}

// The page that shows w: the nearest tab or stacked page holding it, or a page that
// takes the chart picture's place in its column; else nothing.
QWidget* PageOf(QWidget* w, const QWidget* picture) {
    for (QWidget* page = w; page && page->parentWidget(); page = page->parentWidget())
        if (qobject_cast<QStackedWidget*>(page->parentWidget()) ||
            (picture && page != picture && page->parentWidget() == picture->parentWidget()))
            return page;
    return nullptr;
}

// A point of the main picture on glyph i of a set, or a null point.
QPoint OnGlyph(wheel::ChartPicture& picture, int set, int i) {
    const wheel::Item* item = wheel::GlyphItem(picture.wheelState(), set, i);
    if (!item || !picture.isVisible() || !wheel::GlyphShown(picture.context().view, picture.wheelState(), set, i)) return {};
    for (double dy : {0.0, -4.0, 4.0})
        for (double dx : {0.0, -4.0, 4.0}) {
            const QPointF p(item->centre().x + dx, item->centre().y + dy);
            const auto hit = picture.ControlAt(p);
            if (hit && hit->set == set && hit->index == i) return picture.FromPicture(p).toPoint();
        }
    return {};
}

// A glyph of the picture dragged with the mouse and let go over the middle of target.
void DragFromPicture(QWidget& picture, QPoint from, QWidget* target) {
    const QPoint to = picture.mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mousePress(&picture, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&picture, from + QPoint(6, 6));
    QTest::mouseMove(&picture, to);
    QTest::mouseRelease(&picture, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(10);
}

// What reads a mode on its page, done as a user does it: the focused chart glyph
// dragged onto each control of the page that takes drops, then the first row of each
// list of the page double-clicked.
void RunPageReaders(divAdudozu& main, QWidget* page) {
    auto* picture = main.findPart<wheel::ChartPicture>();
    if (!picture) return;
    // The focused glyph, or the first radix factor on the picture (the Aries point
    // is focused at start).
    const auto focus = picture->wheelState().FocusPoint;
    QPoint from = OnGlyph(*picture, focus[1], focus[0]);
    for (int f = 1; f <= 21 && from.isNull(); ++f) from = OnGlyph(*picture, wheel::SetR, f);
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (QWidget* target : widgets) {
        if (from.isNull() || !target->isVisible() || !target->acceptDrops() || target == picture ||
            picture->isAncestorOf(target))
            continue;
        // A control takes one drop: its viewport, or the view around it, not both.
        bool inner = false;
        for (QWidget* up = target->parentWidget(); up && up != page->parentWidget(); up = up->parentWidget())
            inner = inner || up->acceptDrops();
        if (inner) continue;
        DragFromPicture(*picture, from, target);
    }
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model() || view->model()->rowCount() == 0) continue;
        const QAbstractItemModel* m = view->model();
        // On the text of the row, where a user clicks, not on a tick box.
        QRect widest;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QRect cell = view->visualRect(m->index(0, c)).intersected(view->viewport()->rect());
            if (cell.width() > widest.width()) widest = cell;
        }
        if (!widest.isEmpty()) QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, widest.center());
        QTest::qWait(10);
    }
}

// Slice `index` of `count` things taken in `slices` runs in their order, as [first,
// end); none for an index of -1. A run keeps the walk's order: a button judged
// after those before it in its run, as the whole walk judged it.
std::pair<int, int> Slice(int count, int slices, int index) {
    if (index < 0) return {0, 0};
    return {count * index / slices, count * (index + 1) / slices};
}

// The name a user would give an item: its objectName, else its menu and caption.
QString ItemName(QAction* a, const QString& where) {
    return a->objectName().isEmpty() ? where + u':' + a->text() : a->objectName();
}

}  // namespace

TEST_P(WholeProgram, EveryEnabledMenuItemAndToolbarButtonDoesSomething) {
    const int slice = GetParam();
    const bool menuSlice = slice < kMenuSlices;
    // A person loaded from the list, so that the person's commands have someone to act on.
    MainMenus& menus = *main().part<shellui::MainMenus>();
    menus.OpenDataTab();
    QTreeWidget* persons = main().person().lvwPerson;
    ASSERT_GT(persons->topLevelItemCount(), 0);
    QTest::mouseClick(persons->viewport(), Qt::LeftButton, Qt::NoModifier,
                      persons->visualItemRect(persons->topLevelItem(0)).center());
    ASSERT_FALSE(main().panel().txtPersonID->text().isEmpty());
    // A user point, made as a user makes one (a formula entered in the formula box and
    // its point dragged onto the formula point toolbar), with the user points
    // switched off, so that the user point button has a point to show.
    auto* picture = main().findPart<wheel::ChartPicture>();
    auto* formulaBox = main().findChild<QLineEdit*>(QStringLiteral("txtFormula"));
    auto* pointBar = main().findChild<QToolBar*>(QStringLiteral("Toolbar12"));
    QAction* userPoints = main().findChild<QAction*>(QStringLiteral("Toolbar12(7)"));
    ASSERT_TRUE(picture && formulaBox && pointBar && userPoints);
    QTest::keyClicks(formulaBox, QStringLiteral("SUr/MOr"));
    QTest::keyClick(formulaBox, Qt::Key_Return);
    const QPoint manual = OnGlyph(*picture, wheel::SetManual, 0);
    ASSERT_FALSE(manual.isNull());
    DragFromPicture(*picture, manual, pointBar);
    ASSERT_TRUE(wheel::GlyphShown(main().view(), picture->wheelState(), wheel::SetO, 0));
    userPoints->trigger();   // on
    userPoints->trigger();   // and off: the point goes
    ASSERT_FALSE(userPoints->isChecked());
    ASSERT_FALSE(wheel::GlyphShown(main().view(), picture->wheelState(), wheel::SetO, 0));
    // Formulas listed on the search page (a keyword search), so that a mode of the
    // page has a listed formula to act on.
    auto* words = main().findChild<QLineEdit*>(QStringLiteral("txtSearch(0)"));
    ASSERT_TRUE(words);
    BringInSight(main(), words);
    words->setText(QStringLiteral("ความ"));   // typed with a Thai keyboard
    QTest::keyClick(words, Qt::Key_Return);

    // Any dialog an item opens with its own event loop (a file dialog) is noted and
    // closed, so that the walk goes on.
    int dialogs = 0;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            d->reject();
        }
    });
    closer.start();

    // The maker's pages from an address that answers at once (a closed port here).
    shell::RegSetString(shell::OptionKey, QStringLiteral("WebPageAddress"), QStringLiteral("http://127.0.0.1:9/news"));
    // Before each click the text panes hold a selected, right-aligned line and the
    // clipboard another text, so that the editing buttons have something to act on.
    const auto prepare = [&] {
        for (const char* name : {"rtfText", "rtfTextSave", "rtfHouse"})
            if (auto* pane = main().findChild<QTextEdit*>(QLatin1String(name))) {
                pane->setPlainText(QStringLiteral("Velmar walk"));
                pane->setAlignment(Qt::AlignRight);
                pane->selectAll();   // the pane's toolbar mirrors the selection
            }
        QApplication::clipboard()->setText(QStringLiteral("clipboard text"));
        // The two charts differ, so that a swap shows.
        ChartEntry& entry = main().entry();
        if (entry.RingDate(0) == entry.RingDate(1) && entry.RingTime(0) == entry.RingTime(1)) {
            entry.SetRingMoment(1, entry.RingDate(0), QStringLiteral("23:59:00"));
            entry.RingDateChanged(1);
        }
    };

    QStringList walked, greyed, noEffect, chosen;
    const auto settle = [&] {
        QTest::qWait(30);
        // Whatever the click opened is closed again: the next click starts from the
        // main window.
        ToolWindows().CloseAll();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        QTest::qWait(10);
        if (!main().isActiveWindow()) {
            main().activateWindow();
            (void)QTest::qWaitForWindowActive(&main());
        }
    };
    const auto judge = [&](QAction* a, const QString& name, const std::function<void()>& click) {
        settle();
        // An option already chosen among exclusive ones has nothing left to do: a group
        // of its own, or a menu whose items the program keeps checked one at a time
        // (the dials: choosing the dial shown keeps it).
        const auto oneOf = [](QAction* act) {
            if (act->actionGroup() && act->actionGroup()->isExclusive()) return true;
            for (QObject* o : act->associatedObjects()) {
                auto* menu = qobject_cast<QMenu*>(o);
                if (!menu) continue;
                int checkable = 0, checked = 0;
                for (QAction* sibling : menu->actions()) {
                    checkable += sibling->isCheckable();
                    checked += sibling->isCheckable() && sibling->isChecked();
                }
                if (checkable > 2 && checked == 1) return true;
            }
            return false;
        };
        if (a->isCheckable() && a->isChecked() && oneOf(a)) {
            chosen << name;
            return;
        }
        prepare();
        // A toggle is judged from the program at rest: what it and its group show
        // before the click is put back after it, as a user releases a button tried.
        std::map<QAction*, bool> pressedBefore;
        for (QAction* own : OwnState(a))
            if (own->isCheckable()) pressedBefore[own] = own->isChecked();
        const Snapshot before = Take(main(), asked, opened, dialogs, a);
        click();
        // An effect may come a little later (a page answered, a deferred redraw): the
        // walk looks again before it calls a click ineffective.
        Snapshot after;
        for (int wait : {30, 200, 800}) {
            QTest::qWait(wait);
            after = Take(main(), asked, opened, dialogs, a);
            if (!(before == after)) break;
        }
        walked << name;
        if (qEnvironmentVariableIsSet("VELMAR_WALK_VERBOSE"))
            std::cout << name.toStdString() << " -> " << Changed(before, after).toStdString() << std::endl;
        settle();
        // The choice it replaced is chosen again; a two-state button is released (an
        // item the program keeps as the one chosen of its menu stays).
        const auto putBack = [&] {
            bool rechosen = false;
            for (const auto& [own, was] : pressedBefore)
                if (own != a && was && !own->isChecked() && own->isEnabled()) {
                    own->trigger();
                    rechosen = true;
                }
            if (!rechosen && a->isCheckable() && a->isChecked() && !pressedBefore[a] && !oneOf(a) && a->isEnabled())
                a->trigger();
            settle();
        };
        // A toggle of a page that shows nothing at once sets a mode read later: what
        // reads it on its page is done with the toggle as clicked, and again (twice)
        // with it put back. The mode shows when the first differs from the other two.
        QWidget* page = nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(o); button && !page) page = PageOf(button, main().picStar);
        bool later = false;
        if (before == after && a->isCheckable() && page) {
            // The picture in sight beside the page, as a user brings it back (its tab)
            // to drag from it, unless the page is what takes its place.
            if (auto* picture = main().findPart<wheel::ChartPicture>(); picture && !picture->isVisible()) {
                BringInSight(main(), picture);
                if (!page->isVisible()) BringInSight(main(), page);
            }
            const auto readersShow = [&] {
                prepare();
                RunPageReaders(main(), page);
                QTest::qWait(30);
                return Take(main(), asked, opened, dialogs, a);
            };
            const Snapshot down = readersShow();
            putBack();
            const Snapshot up = readersShow(), again = readersShow();
            later = up == again && !(down == up);
            if (qEnvironmentVariableIsSet("VELMAR_WALK_VERBOSE"))
                std::cout << "  read later -> " << Changed(up, down).toStdString() << " / repeat "
                          << Changed(up, again).toStdString() << std::endl;
            settle();
        } else {
            putBack();
        }
        if (before == after && !later) noEffect << name;
    };

    // The menus of the menu bar and their submenus, each opened as a user opens it:
    // the top menus of this slice.
    std::vector<QMenu*> pending;
    std::vector<QMenu*> tops;
    for (QAction* top : main().menuBar()->actions())
        if (top->menu() && top->isVisible()) tops.push_back(top->menu());
    const auto [firstTop, endTop] = Slice(int(tops.size()), kMenuSlices, menuSlice ? slice : -1);
    for (int t = firstTop; t < endTop; ++t) pending.push_back(tops[size_t(t)]);
    int reached = endTop - firstTop;
    std::set<QMenu*> seen;
    while (!pending.empty()) {
        QMenu* menu = pending.front();
        pending.erase(pending.begin());
        if (!seen.insert(menu).second) continue;
        const QList<QAction*> items = menu->actions();
        for (int i = 0; i < items.size(); ++i) {
            // The menu's own refresh runs each time it opens.
            QPointer<QMenu> open = menu;
            menu->popup(main().mapToGlobal(QPoint(40, 40)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QAction* a = menu->actions().value(i);
            if (!a || a->isSeparator() || !a->isVisible()) {
                menu->hide();
                continue;
            }
            if (a->menu()) {
                pending.push_back(a->menu());
                menu->hide();
                continue;
            }
            const QString name = ItemName(a, menu->objectName().isEmpty() ? menu->title() : menu->objectName());
            if (!a->isEnabled()) {
                greyed << name;
                menu->hide();
                continue;
            }
            menu->hide();
            judge(a, name, [&] {
                menu->popup(main().mapToGlobal(QPoint(40, 40)));
                if (!QTest::qWaitForWindowExposed(menu)) return;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
            });
        }
    }

    // Every toolbar of the main window, its buttons clicked where they show: the
    // toolbars of this slice.
    const QList<QToolBar*> bars = main().findChildren<QToolBar*>();
    const auto [firstBar, endBar] = Slice(int(bars.size()), kBarSlices, menuSlice ? -1 : slice - kMenuSlices);
    reached += endBar - firstBar;
    for (QToolBar* bar : bars.mid(firstBar, endBar - firstBar)) {
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) || !a->isVisible()) continue;
            const QString name = ItemName(a, bar->objectName());
            if (!a->isEnabled()) {
                greyed << name;
                continue;
            }
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (button && button->menu() && button->popupMode() == QToolButton::InstantPopup) {
                // A button that only opens its menu: its items are the commands.
                for (QAction* sub : button->menu()->actions())
                    if (!sub->isSeparator() && sub->isVisible() && sub->isEnabled())
                        judge(sub, ItemName(sub, name), [sub] { sub->trigger(); });
                continue;
            }
            // A user brings the button's page to the front before pressing it.
            if (QWidget* b = bar->widgetForAction(a)) BringInSight(main(), b);
            judge(a, name, [&] {
                QWidget* b = bar->widgetForAction(a);
                if (b && b->isVisible()) QTest::mouseClick(b, Qt::LeftButton);
                else a->trigger();   // out of sight (a panel hidden): the button's own command
            });
        }
    }
    closer.stop();

    // Every slice has menus or toolbars of its own, and the walk reached their items.
    EXPECT_GT(reached, 0) << "menus or toolbars in the slice";
    EXPECT_GT(walked.size(), 10) << "the walk reached the slice's menus or toolbars";
    QStringList unexpected, nowWired;
    for (const QString& name : noEffect)
        if (!kAwaitingWiring.count(name)) unexpected << name;
    for (const auto& [name, slice] : kAwaitingWiring)
        if (walked.contains(name) && !noEffect.contains(name)) nowWired << name;
    EXPECT_TRUE(unexpected.isEmpty()) << "enabled, and nothing happens: " << unexpected.join(u' ').toStdString();
    EXPECT_TRUE(nowWired.isEmpty()) << "wired now, take them off the list: " << nowWired.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Slices, WholeProgram, ::testing::Range(0, kMenuSlices + kBarSlices),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < kMenuSlices ? "Menus" + std::to_string(info.param)
                                                             : "Toolbars" + std::to_string(info.param - kMenuSlices);
                         });
