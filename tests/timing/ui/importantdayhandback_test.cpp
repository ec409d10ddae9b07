// The important-day finder's pick handed back to the main window (entry 6): its
// steps as the timing library registers them, and a pick without a date that must
// change nothing.
#include "timing/importantdayhandback.h"

#include "handback_plans.h"

#include <gtest/gtest.h>

using namespace handbacktest;

namespace {

class ImportantDayPlans : public HandBackPlans {
protected:
    void SetUp() override {
        HandBackPlans::SetUp();
        velmarapp::RegisterHandBackKinds();   // the important days' among them
    }
};

}  // namespace

TEST_F(ImportantDayPlans, APickedDaySetsTheTransitMomentAndRecomputesTheDate) {
    entry.date = {kBirth, kTransit};
    entry.time[1] = QStringLiteral("12:00:00");
    EXPECT_EQ(Run(timing::ImportantDayPick{Picked()}),
              Dated() + QStringLiteral("FocusBack frmImportantDay 0 not open"));
    EXPECT_EQ(entry.date[1], kPicked);
    EXPECT_EQ(entry.time[1], kPickedTime);
    EXPECT_TRUE(pending.Empty());
}

TEST_F(ImportantDayPlans, APickWithoutADateChangesNothing) {
    ExpectChangesNothing(timing::ImportantDayPick{{QDate(), kPickedTime}}, "no date");
}
