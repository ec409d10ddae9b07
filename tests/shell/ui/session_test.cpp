// A window that follows the chart session sees its announcements in the order the
// work happens: a ring's stale notice, then the ring recomputed (with the new
// positions already in the state), then the person or event loaded; and the
// hit requests of the wheel's points reach the hit list through the session.
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "shell/chartsession.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/personpanel.h"
#include "wheel/ui/chartpicture.h"
#include "window_fixture.h"

#include <QKeyEvent>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace shellui;

namespace {

// A follower of the session, as a tool window would be: a plain object connected
// to the signals, writing down what it saw and the Sun of the ring at that moment.
struct Follower : QObject {
    QStringList seen;
    std::array<double, 3> sunAtRecompute{-1, -1, -1};
    explicit Follower(shell::ChartSession& session) {
        connect(&session, &shell::ChartSession::chartStale, this, [this](int ring) { seen << QStringLiteral("stale %1").arg(ring); });
        connect(&session, &shell::ChartSession::ringRecomputed, this, [this, &session](int ring) {
            seen << QStringLiteral("ring %1").arg(ring);
            if (ring >= 0 && ring <= 2) sunAtRecompute[size_t(ring)] = session.state().ChartPositions[size_t(ring)][engine::SU] / 3600.0;
        });
        connect(&session, &shell::ChartSession::personLoaded, this, [this](int id) { seen << QStringLiteral("person %1").arg(id); });
        connect(&session, &shell::ChartSession::eventLoaded, this, [this](int id) { seen << QStringLiteral("event %1").arg(id); });
    }
    // Every radix or transit recomputation comes right after its stale notice, and
    // the directed ring stales nothing.
    void expectStaleBeforeEachRing() const {
        for (int i = 0; i < seen.size(); ++i) {
            EXPECT_NE(seen[i], QStringLiteral("stale 2"));
            for (int r : {0, 1})
                if (seen[i] == QStringLiteral("ring %1").arg(r)) {
                    ASSERT_GT(i, 0) << seen.join(u',').toStdString();
                    EXPECT_EQ(seen[i - 1], QStringLiteral("stale %1").arg(r)) << seen.join(u',').toStdString();
                }
        }
    }
};

class SessionTest : public testsupport::WindowFixture {
protected:
    static QTreeWidgetItem* Row(QTreeWidget* list, const QString& text) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(2) == text) return list->topLevelItem(i);
        return nullptr;
    }
    static void ClickRow(QTreeWidget* list, QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    }
};

}  // namespace

TEST_F(SessionTest, FollowerSeesStaleRecomputedAndLoadedInOrder) {
    testsupport::WindowDriver drive(window.get());
    Follower follower(main().session());

    // The transit stepped a day forward by a right click on its day label.
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1980, 1, 1), QStringLiteral("12:00:00")));
    main().entry().RingDateChanged(0);
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2024, 12, 31), QStringLiteral("10:00:00")));
    main().entry().RingDateChanged(1);
    follower.seen.clear();
    QLabel* day = drive.find<QLabel>(QStringLiteral("lblJorn"), 0);
    ASSERT_NE(day, nullptr);
    QTest::mouseClick(day, Qt::RightButton);
    ASSERT_EQ(main().dtPicker[1]->value(), QDate(2025, 1, 1));
    ASSERT_GE(follower.seen.size(), 3);
    EXPECT_EQ(follower.seen.mid(0, 2), (QStringList{"stale 1", "ring 1"}));
    EXPECT_EQ(follower.seen.last(), QStringLiteral("ring 2")) << follower.seen.join(u',').toStdString();
    EXPECT_FALSE(follower.seen.join(u',').contains(QStringLiteral("person")));
    follower.expectStaleBeforeEachRing();
    // swetest -b1.1.2025 -ut3:00 -p0 -fl -true: 280.9468574 (10:00 at UT+7)
    EXPECT_NEAR(follower.sunAtRecompute[1], 280.9468574, 0.001);

    // A person picked from the list: the natal ring is computed before the person is
    // announced, and the follower finds the person's Sun already in the state.
    follower.seen.clear();
    PersonPanel& person = main().person();
    ClickRow(person.lvwPerson, Row(person.lvwPerson, QStringLiteral("สมชาย ใจดี")));
    ASSERT_FALSE(follower.seen.isEmpty());
    EXPECT_EQ(follower.seen.last(), QStringLiteral("person 1"));
    EXPECT_EQ(follower.seen.count(QStringLiteral("person 1")), 1);
    EXPECT_TRUE(follower.seen.contains(QStringLiteral("ring 0")));
    follower.expectStaleBeforeEachRing();
    // swetest -b5.1.1983 -ut1:30 -p0 -fl -true: 284.1361612
    EXPECT_NEAR(follower.sunAtRecompute[0], 284.1361612, 0.001);

    // One of the person's events: the transit ring, then the event announced.
    follower.seen.clear();
    ClickRow(person.lvwPersonJorn, Row(person.lvwPersonJorn, QStringLiteral("แต่งงาน")));
    ASSERT_FALSE(follower.seen.isEmpty());
    EXPECT_EQ(follower.seen.last(), QStringLiteral("event 2"));
    EXPECT_TRUE(follower.seen.contains(QStringLiteral("ring 1")));
    EXPECT_FALSE(follower.seen.contains(QStringLiteral("ring 0"))) << "the natal chart stays";
    follower.expectStaleBeforeEachRing();
    // swetest -b12.12.2010 -ut3:30 -p0 -fl -true: 259.9961270
    EXPECT_NEAR(follower.sunAtRecompute[1], 259.9961270, 0.001);
}

// A date step is the panel's: it computes each ring on the session, and the wheel
// lays the ring out as the session announces it, once per ring and before the next
// ring is computed; the focused glyph is re-focused once, after the last ring. A
// listener hears each ring's announcements whole, in the order of the work
// (computed, stale, recomputed), and the window logs the rings computed.
TEST_F(SessionTest, DateStepComputesOnTheSessionAndTheWheelLaysEachRingOutOnce) {
    ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("08:00:00")));
    main().entry().RingDateChanged(0);
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2024, 6, 15), QStringLiteral("10:00:00")));
    main().entry().RingDateChanged(1);
    auto* picture = main().findPart<wheel::ChartPicture>();
    ASSERT_NE(picture, nullptr);

    // Every layout of a ring refreshes the transit formula tips; the re-focus of the
    // focused glyph ends the redraw.
    QStringList seen;
    wheel::RedrawServices& services = picture->redraw().services;
    const auto refocus = services.ActivateGlyph;
    const auto tips = services.RefreshTransitFormulaTips;
    ASSERT_TRUE(refocus);
    ASSERT_TRUE(tips);
    services.RefreshTransitFormulaTips = [&] {
        seen << QStringLiteral("laid out");
        tips();
    };
    services.ActivateGlyph = [&](int index, int set) {
        seen << QStringLiteral("focused");
        refocus(index, set);
    };
    shell::ChartSession& session = main().session();
    QObject announcements;
    QObject::connect(&session, &shell::ChartSession::ringFollowUps, &announcements,
                     [&](const engine::RingChanges& c) { seen << QStringLiteral("computed %1").arg(c.ring); });
    QObject::connect(&session, &shell::ChartSession::chartStale, &announcements,
                     [&](int ring) { seen << QStringLiteral("stale %1").arg(ring); });
    QObject::connect(&session, &shell::ChartSession::ringRecomputed, &announcements,
                     [&](int ring) { seen << QStringLiteral("recomputed %1").arg(ring); });
    const auto announced = [&seen] {
        QStringList a = seen;
        a.removeAll(QStringLiteral("laid out"));
        a.removeAll(QStringLiteral("focused"));
        return a;
    };
    const auto layouts = [&seen] { return seen.count(QStringLiteral("laid out")); };

    // The Up key in the transit picker: a day on, the transit and the directed ring.
    main().RedrawLog.clear();
    QLineEdit* transit = main().dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_NE(transit, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(transit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(transit, &release);
    ASSERT_EQ(main().dtPicker[1]->value(), QDate(2024, 6, 16));
    EXPECT_EQ(main().RedrawLog, (std::vector<int>{1, 2}));
    EXPECT_EQ(announced(), (QStringList{"computed 1", "stale 1", "recomputed 1", "computed 2", "recomputed 2"}))
        << seen.join(u',').toStdString();
    EXPECT_EQ(layouts(), 2) << seen.join(u',').toStdString();
    // Each ring is laid out after its computation and before the next one's; the
    // focus is restored once, after the directed ring's layout.
    EXPECT_LT(seen.indexOf(QStringLiteral("computed 1")), seen.indexOf(QStringLiteral("laid out")));
    EXPECT_LT(seen.indexOf(QStringLiteral("laid out")), seen.indexOf(QStringLiteral("computed 2")));
    EXPECT_EQ(seen.count(QStringLiteral("focused")), 1) << seen.join(u',').toStdString();
    EXPECT_LT(seen.lastIndexOf(QStringLiteral("laid out")), seen.indexOf(QStringLiteral("focused")));
    // swetest -b16.6.2024 -ut3:00 -p0 -fl -true: 85.4783308 (10:00 at UT+7)
    EXPECT_NEAR(main().state().ChartPositions[1][engine::SU] / 3600.0, 85.4783308, 0.001);

    // With the directed ring hidden a step lays out the transit ring alone: the focus
    // it left for the ring after it is restored when that ring is not drawn.
    picture->wheelState().Toolbar8Pressed[2] = true;
    seen.clear();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(transit, &again);
    QKeyEvent againUp(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(transit, &againUp);
    ASSERT_EQ(main().dtPicker[1]->value(), QDate(2024, 6, 17));
    EXPECT_EQ(layouts(), 1) << seen.join(u',').toStdString();
    EXPECT_EQ(seen.count(QStringLiteral("focused")), 1) << seen.join(u',').toStdString();
    EXPECT_LT(seen.indexOf(QStringLiteral("laid out")), seen.indexOf(QStringLiteral("focused")));
    picture->wheelState().Toolbar8Pressed[2] = false;

    // A computation the wheel did not ask for (a focus's recomputation) is announced
    // and logged, and lays nothing out; a redraw of the same ring lays it out once.
    seen.clear();
    main().RedrawLog.clear();
    main().panel().Recompute(1);
    EXPECT_EQ(layouts(), 0);
    EXPECT_EQ(announced(), (QStringList{"computed 1", "stale 1", "recomputed 1"}));
    main().RedrawChart(1);
    EXPECT_EQ(layouts(), 1);
    EXPECT_EQ(main().RedrawLog, (std::vector<int>{1, 1}));
    EXPECT_EQ(seen.count(QStringLiteral("focused")), 1) << "a single ring re-focuses at once";
    services.ActivateGlyph = refocus;
    services.RefreshTransitFormulaTips = tips;
}
