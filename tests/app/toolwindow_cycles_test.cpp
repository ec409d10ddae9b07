// Tool windows opened and closed again and again leave nothing behind: every object a
// window made (its widgets, models, actions, and what it hung on the main window, the
// session or the program) goes with it. Counted through Qt's object hooks, which see
// every QObject made and destroyed.
#include "app/compose.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGesture>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>
#include <thread>

// Qt's hook table (the one debugging tools use): slot 3 is told of every QObject made,
// slot 4 of every one destroyed.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace {

constexpr int kAddQObject = 3;
constexpr int kRemoveQObject = 4;

// Objects are made on worker threads too: each living object with whether the
// program's own (main) thread made it.
std::mutex gLiveLock;
std::thread::id gMainThread;
std::map<QObject*, bool>& Live() {
    static std::map<QObject*, bool> live;
    return live;
}

// Keeps the set of living objects while it stands.
class ObjectCensus {
public:
    ObjectCensus() {
        gMainThread = std::this_thread::get_id();
        addBefore_ = qtHookData[kAddQObject];
        removeBefore_ = qtHookData[kRemoveQObject];
        qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&Added);
        qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&Removed);
    }
    ~ObjectCensus() {
        qtHookData[kAddQObject] = addBefore_;
        qtHookData[kRemoveQObject] = removeBefore_;
        std::lock_guard lock(gLiveLock);
        Live().clear();
    }
    // The living objects the program made. Qt's thread pool starts and retires its
    // threads by its own clock (an idle thread goes after 30 s, sooner or later under
    // load), each with an event dispatcher made on that thread: those are Qt's, not
    // the windows'.
    std::set<QObject*> snapshot() const {
        std::lock_guard lock(gLiveLock);
        std::set<QObject*> out;
        for (const auto& [o, mainThread] : Live())
            if (mainThread && qstrcmp(o->metaObject()->className(), "QThreadPoolThread") != 0) out.insert(o);
        return out;
    }

private:
    static void Added(QObject* o) {
        const bool mainThread = std::this_thread::get_id() == gMainThread;
        std::lock_guard lock(gLiveLock);
        Live()[o] = mainThread;
    }
    static void Removed(QObject* o) {
        std::lock_guard lock(gLiveLock);
        Live().erase(o);
    }
    quintptr addBefore_ = 0, removeBefore_ = 0;
};

class ToolWindowCycles : public testsupport::ProgramWindowFixture {
protected:
    // One opening and closing as the user does it, with the events it leaves run.
    void Cycle(const QString& name) {
        shellui::ToolWindow* w = tools().Show(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::qWait(20);
        w->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

std::string Describe(const std::set<QObject*>& objects) {
    std::map<std::string, int> kinds;
    for (QObject* o : objects) {
        std::string k = o->metaObject()->className();
        if (!o->objectName().isEmpty()) k += " '" + o->objectName().toStdString() + "'";
        if (QObject* p = o->parent()) k += std::string(" in ") + p->metaObject()->className();
        ++kinds[k];
    }
    std::string out;
    for (const auto& [k, n] : kinds) out += "\n  " + std::to_string(n) + " x " + k;
    return out;
}

}  // namespace

TEST_F(ToolWindowCycles, OpeningAndClosingLeavesNoObjects) {
    for (const char* name : {"frmArBv", "frmMidpoint", "frmDailyArc", "frmMidpointPersonal", "frmRandomMean"}) {
        SCOPED_TRACE(name);
        const QString window = QString::fromLatin1(name);
        // The first opening may fill the program's caches (fonts, styles, lookups).
        Cycle(window);
        ObjectCensus census;
        Cycle(window);
        const std::set<QObject*> before = census.snapshot();
        for (int i = 0; i < 3; ++i) Cycle(window);
        const std::set<QObject*> after = census.snapshot();
        std::set<QObject*> kept;
        for (QObject* o : after)
            // Qt's gesture manager frees the pan gestures of a destroyed list at a later event.
            if (!before.count(o) && !qobject_cast<QGesture*>(o)) kept.insert(o);
        EXPECT_TRUE(kept.empty()) << name << " leaves, over three openings:" << Describe(kept);
    }
}


// The toolbars' pictures are the program's own, made once: a window opened again shows
// the same icons. (Each icon's pixmaps go into Qt's pixmap cache under the icon's key;
// icons made anew at each opening left some 8 to 14 KB there every time.)
TEST_F(ToolWindowCycles, ReopenedWindowsShowTheSameIcons) {
    const auto icons = [this](const QString& name) {
        std::multiset<qint64> keys;
        shellui::ToolWindow* w = tools().Show(name);
        if (!w) return keys;
        for (const QAction* a : w->findChildren<QAction*>())
            if (!a->icon().isNull()) keys.insert(a->icon().cacheKey());
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
            // (Qt's own parts, such as a toolbar's extension arrow, are Qt's business.)
            if (!b->icon().isNull() && !b->objectName().startsWith(QLatin1String("qt_")))
                keys.insert(b->icon().cacheKey());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return keys;
    };
    for (const char* name : {"frmArBv", "frmMidpoint", "frmDailyArc", "frmMidpointPersonal", "frmRandomMean"}) {
        const std::multiset<qint64> first = icons(QString::fromLatin1(name));
        EXPECT_FALSE(first.empty()) << name << " shows toolbar pictures";
        EXPECT_EQ(icons(QString::fromLatin1(name)), first) << name;
    }
}
