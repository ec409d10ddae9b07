// The main window's search and place lists drop down the number of rows set for
// each once the window has loaded, whichever library made the list.
#include "window_fixture.h"

#include <QComboBox>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class DropLists : public testsupport::ProgramWindowFixture {};

TEST_F(DropLists, SearchAndPlaceListsDropDownTheirRows) {
    const struct {
        const char* name;
        int count;  // name(0) .. name(count - 1); 0 for a single list
        int rows;
    } lists[] = {
        {"cboStar", 4, 35}, {"cboMidPoint", 4, 25}, {"cboMidPointS", 4, 25}, {"cboPlace", 2, 30}, {"cboSolarArc", 0, 26},
    };
    const testsupport::WindowDriver ui(&main());
    for (const auto& l : lists) {
        for (int i = 0; i < std::max(l.count, 1); ++i) {
            const QString name = l.count ? testsupport::WindowDriver::ArrayName(QString::fromLatin1(l.name), i)
                                         : QString::fromLatin1(l.name);
            const QComboBox* box = ui.find<QComboBox>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            EXPECT_EQ(box->maxVisibleItems(), l.rows) << name.toStdString();
        }
    }
}

}  // namespace
