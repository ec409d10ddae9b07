#pragma once
// The data-entry panel's date boxes brought to a known rest before a test types into
// them: the steps the date-box tests share, over whichever window fixture they use.
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "window_fixture.h"

#include <QDate>
#include <QPushButton>
#include <gtest/gtest.h>

namespace testsupport {

template <class Fixture>
class DateBoxSteps : public Fixture {
protected:
    WindowDriver driver{nullptr};
    void SetUp() override {
        Fixture::SetUp();
        driver = WindowDriver(this->window.get());
    }
    shellui::ChartEntryPanel& panel() { return this->main().panel(); }
    const engine::ChartState& state() { return shellui::App().State; }

    // The pickers on 15 June 1980 and 20 June 2000 (BE 2543), the typed frames off.
    void pickersAtRest() {
        LeaveTypedRows(panel());
        ASSERT_FALSE(shellui::App().View.TypedDateMode);
        ASSERT_TRUE(this->main().entry().SetRingMoment(0, QDate(1980, 6, 15), QStringLiteral("12:00:00")));
        this->main().entry().RingDateChanged(0);
        ASSERT_TRUE(this->main().entry().SetRingMoment(1, QDate(2000, 6, 20), QStringLiteral("12:00:00")));
        this->main().entry().RingDateChanged(1);
        this->asked.clear();
    }
    // The typed frames on, the frame's box on 15/6/2000 (AD 1457).
    void typedFrameAtRest(int box) {
        pickersAtRest();
        panel().cmdThaiMap[2]->click();
        ASSERT_TRUE(shellui::App().View.TypedDateMode);
        ASSERT_TRUE(driver.type(WindowDriver::ArrayName("txtDate", box), QStringLiteral("15/6/2000")));
        ASSERT_EQ(state().ChartYear[size_t(box - 2)], 1457);
        this->asked.clear();
    }
};

}  // namespace testsupport
