#pragma once
// The midpoint windows' hand-backs in the main window's dispatcher, with their kinds
// registered as the windows' library registers them: a pick posted and dispatched
// as the main window does when it becomes active, and the checks of a pick that
// must change nothing.
#include "midpointwindow_fixture.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/handbackdispatcher.h"

#include <gtest/gtest.h>

namespace midpointstest {

class PickDispatch : public MidpointWindow {
protected:
    // The steps of one pass after the pick's entry line (the pointer reset left out).
    QStringList Run(const shell::Pick& pick) {
        main().PendingPicks.Post(pick);
        main().handBack().StepLog.clear();
        main().DispatchHandBacks();
        QStringList steps = main().handBack().StepLog;
        if (!steps.isEmpty() && steps.first().startsWith(QLatin1String("Entry "))) steps.removeFirst();
        steps.removeAll(QStringLiteral("ResetPointer"));
        return steps;
    }

    // A pick runs exactly these steps and clears the picked flag.
    void ExpectSteps(const shell::Pick& pick, const QStringList& steps, const char* what) {
        EXPECT_EQ(Run(pick), steps) << what;
        EXPECT_TRUE(main().PendingPicks.Empty()) << what << ": the flag is cleared";
    }

    // A pick with a bad index runs no step but the closing focus, leaves the chart's
    // positions as they were and still clears the picked flag.
    void ExpectChangesNothing(const shell::Pick& pick, const char* what) {
        const auto positions = main().state().ChartPositions;
        const QStringList steps = Run(pick);
        for (const QString& s : steps)
            EXPECT_TRUE(s.startsWith(QLatin1String("FocusBack"))) << what << ": " << s.toStdString();
        EXPECT_EQ(main().state().ChartPositions, positions) << what;
        EXPECT_TRUE(main().PendingPicks.Empty()) << what << ": the flag is cleared all the same";
    }
};

}  // namespace midpointstest
