// A held list's least width (textfit.h): the columns it shows whole, a last column the
// header stretches counted at the width it was given, so rows added and cleared (the
// scroll bar come and gone) never widen the window around it.
#include "shell/ui/textfit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(HeldListWidth, RowsComingAndGoingNeverWidenTheWindow) {
    for (const bool fitToText : {false, true}) {
        SCOPED_TRACE(fitToText ? "columns follow their texts" : "columns keep their widths");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* list = new QTreeWidget(&window);
        list->setRootIsDecorated(false);
        list->setHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        const int widths[3] = {60, 80, 40};
        for (int c = 0; c < 3; ++c) list->setColumnWidth(c, widths[c]);
        ASSERT_TRUE(list->header()->stretchLastSection());
        layout->addWidget(list);
        shellui::HoldListColumnsInSight(list, fitToText);
        // 60 + 80 + 40, the frame and the scroll bar's room.
        const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
        const int least = 180 + 2 * list->frameWidth() + bar;
        EXPECT_EQ(list->minimumWidth(), least);
        window.resize(least, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const int start = window.width();
        for (int round = 0; round < 3; ++round) {
            for (int r = 0; r < 40; ++r)
                new QTreeWidgetItem(list, {QStringLiteral("x"), QString::number(r), QStringLiteral("y")});
            QApplication::processEvents();
            EXPECT_EQ(window.width(), start) << "round " << round << ": rows added";
            list->clear();
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(window.width(), start) << "round " << round << ": rows cleared";
            EXPECT_EQ(list->minimumWidth(), least) << "round " << round;
        }
    }
}
