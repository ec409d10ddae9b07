// The time boxes txtTime(0..3) of the data-entry panel driven by real keys on the
// composed main window: the key filter, Enter, the focus, the change marks, the
// redraws of the arrows' release and of leaving the box.
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kTransitTitle = QStringLiteral("ดวงจร");

class TimeBoxes : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2021, 3, 4), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(1);
    }
    QLineEdit* box(int i) { return driver().find<QLineEdit>(QStringLiteral("txtTime"), i); }
    testsupport::WindowDriver driver() { return testsupport::WindowDriver(&main()); }
    engine::ChartView& view() { return main().view(); }
    engine::ChartState& state() { return main().state(); }
    // The box focused, its text selected by the focus and replaced by typed keys.
    void typeInto(int i, const QString& keys) {
        if (box(i)->hasFocus()) box(i)->selectAll();   // as a new focus selects it
        box(i)->setFocus();
        ASSERT_TRUE(box(i)->hasFocus()) << i;
        QTest::keyClicks(box(i), keys);
    }
    // One key as the keyboard gives it: the release goes where the focus is then.
    void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyPress(to, k, mods);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyRelease(focus ? focus : to, k, mods);
    }
};

TEST_F(TimeBoxes, KeysAreFilteredAndSeparatorsBecomeColons) {
    struct Case { const char* keys; const char* shown; } cases[] = {
        {"12 30.15", "12:30:15"},   // a blank and a point separate
        {"7/5", "7:5"},             // so does a slash
        {"1a2b:x3", "12:3"},        // letters are dropped
        {"-3", "-3"},               // the minus passes
        {"9;,4", "94"},             // other signs are dropped
    };
    for (const auto& c : cases) {
        typeInto(1, QString::fromLatin1(c.keys));
        EXPECT_EQ(box(1)->text(), QString::fromLatin1(c.shown)) << c.keys;
        box(1)->setText(QStringLiteral("10:00:00"));
        box(1)->setModified(false);
    }
    // Backspace still edits.
    typeInto(1, QStringLiteral("123"));
    QTest::keyClick(box(1), Qt::Key_Backspace);
    EXPECT_EQ(box(1)->text(), QStringLiteral("12"));
}

TEST_F(TimeBoxes, FocusSelectsTheTextAndLetsDateChangesRecompute) {
    view().RecomputeOnChange = false;
    main().panel().setFocus();
    box(0)->setFocus();
    EXPECT_EQ(box(0)->selectedText(), box(0)->text());
    EXPECT_TRUE(view().RecomputeOnChange);
}

TEST_F(TimeBoxes, EnterMovesOnAndTheTypedTimeIsApplied) {
    main().lblShow[1]->setText(QStringLiteral("x"));
    typeInto(1, QStringLiteral("7.5"));
    main().RedrawLog.clear();
    key(box(1), Qt::Key_Return);
    EXPECT_FALSE(box(1)->hasFocus()) << "Enter moves on as Tab does";
    EXPECT_EQ(main().lblShow[1]->text(), kTransitTitle);
    // Leaving the box redraws the transit ring with the hit list held, then the directed ring.
    EXPECT_EQ(main().RedrawLog, (std::vector<int>{1, 2}));
    EXPECT_FALSE(view().HoldHitList);
    EXPECT_EQ(state().ChartHour[1], 7);
    EXPECT_EQ(state().ChartMinute[1], 5);
    EXPECT_EQ(main().entry().RingDate(1), QDate(2021, 3, 4));
    // Box 0: Enter moves on, the transit heading stays.
    main().lblShow[1]->setText(QStringLiteral("x"));
    typeInto(0, QStringLiteral("6:30"));
    main().RedrawLog.clear();
    key(box(0), Qt::Key_Return);
    EXPECT_FALSE(box(0)->hasFocus());
    EXPECT_EQ(main().lblShow[1]->text(), QStringLiteral("x"));
    ASSERT_FALSE(main().RedrawLog.empty());
    EXPECT_EQ(main().RedrawLog.front(), 0);
    EXPECT_EQ(state().ChartHour[0], 6);
    EXPECT_EQ(state().ChartMinute[0], 30);
}

TEST_F(TimeBoxes, LeavingTheBoxCompletesALeadingColonAndTheTypedFramesOnlyStoreTheClock) {
    typeInto(1, QStringLiteral(":45"));
    main().RedrawLog.clear();
    key(box(1), Qt::Key_Tab);
    EXPECT_EQ(state().ChartHour[1], 0);
    EXPECT_EQ(state().ChartMinute[1], 45);
    EXPECT_EQ(main().RedrawLog, (std::vector<int>{1, 2}));

    // The typed-date frames: the clock of the ring is stored and the box written as
    // a clock text; nothing is redrawn until the frame's OK button.
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    ASSERT_TRUE(view().TypedDateMode);
    struct Case { int box; const char* keys; const char* shown; int ring, hour, minute; } cases[] = {
        {3, "8", "08:00:00", 1, 8, 0},
        {2, "23 5 9", "23:05:09", 0, 23, 5},
    };
    for (const auto& c : cases) {
        typeInto(c.box, QString::fromLatin1(c.keys));
        main().RedrawLog.clear();
        key(box(c.box), Qt::Key_Tab);
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(state().ChartHour[size_t(c.ring)], c.hour) << c.keys;
        EXPECT_EQ(state().ChartMinute[size_t(c.ring)], c.minute) << c.keys;
        EXPECT_TRUE(main().RedrawLog.empty()) << c.keys;
    }
}

TEST_F(TimeBoxes, AnImpossibleTimeIsReportedAndTheLastGoodTimeComesBack) {
    typeInto(1, QStringLiteral("25:70"));
    main().RedrawLog.clear();
    key(box(1), Qt::Key_Tab);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(box(1)->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(state().ChartHour[1], 10);
    EXPECT_TRUE(main().RedrawLog.empty());
}

TEST_F(TimeBoxes, ArrowReleaseRedrawsInOrderAndEveryKeyEnablesTheCopyButton) {
    struct Case { int box; std::vector<int> redraws; bool transitTitle; } cases[] = {
        {0, {0, 1, 2}, false},
        {1, {1, 2}, true},
    };
    for (const auto& c : cases) {
        main().lblShow[1]->setText(QStringLiteral("x"));
        box(c.box)->setFocus();
        main().RedrawLog.clear();
        view().RecomputeOnChange = false;
        key(box(c.box), Qt::Key_Up);
        EXPECT_EQ(main().RedrawLog, c.redraws) << c.box;
        EXPECT_TRUE(view().RecomputeOnChange) << c.box;
        EXPECT_FALSE(view().HoldHitList) << c.box;
        EXPECT_EQ(main().lblShow[1]->text() == kTransitTitle, c.transitTitle) << c.box;
        // Any key's release enables the copy-place button.
        main().Toolbar1Buttons[5]->setEnabled(false);
        key(box(c.box), Qt::Key_End);
        EXPECT_TRUE(main().Toolbar1Buttons[5]->isEnabled()) << c.box;
    }
}

TEST_F(TimeBoxes, AChangedTimeMarksTheAnalysisStaleOnlyInThePickerRows) {
    struct Case { int box; bool marks; } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        main().Toolbar1Buttons[5]->setEnabled(false);
        view().PatternViewsStale = false;
        view().imgStarAnalysis = true;
        box(c.box)->setText(QStringLiteral("01:02:03"));
        EXPECT_EQ(main().Toolbar1Buttons[5]->isEnabled(), c.marks) << c.box;
        EXPECT_EQ(view().PatternViewsStale, c.marks) << c.box;
        EXPECT_EQ(view().imgStarAnalysis, !c.marks) << c.box;
    }
}

}  // namespace
