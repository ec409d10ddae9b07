// A row of a picture tool window's list dragged with the right button and dropped on
// the main window's Toolbar12: what the list sends is what the toolbar reads, so the
// clicked row becomes the next user point in its family and its ring's letter.
#include "picturetools/ui/picturelist.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

using picturetoolsui::PictureList;
using picturetoolsui::PictureListProfile;
using picturetoolsui::PictureListRequest;

struct Row {
    picturetools::ListedPicture picture;
    bool checked = false;
};

class PictureRowToToolbar : public testsupport::WindowFixture {};

TEST_F(PictureRowToToolbar, ClickedRowDraggedOntoToolbar12BecomesTheNextUserPoint) {
    // The frame owns everything below it: the layout reparents the list to the frame, so both are
    // freed with this pointer at the end of the test.
    auto frame = std::make_unique<shellui::ToolWindow>(*main().toolContext());
    frame->setObjectName(QStringLiteral("frmSensitivePoint"));
    PictureListProfile profile;   // kind 20 + the row's ring, source 2
    profile.ringButtons = {{1, QStringLiteral("ดวงกำเนิด"), 0}};
    auto* list = new PictureList(*main().toolContext(), profile, frame.get());
    (new QVBoxLayout(frame.get()))->addWidget(list);
    shellui::RowColumns<Row> columns(1);
    columns[0].header = QStringLiteral("Formula");
    // Each cell shows the same fixed word, so the formula expected at the end can only come from
    // the picture and not from the displayed text.
    columns[0].text = [](const Row&) { return QStringLiteral("row"); };
    picturetools::ListedPicture directed;   // AS/MC//VE of the directed ring
    directed.a = engine::AS, directed.b = engine::MC, directed.c = engine::VE;
    directed.ring = 2, directed.family = 3, directed.longitude = 300000;
    // The picture is captured by copy, so its fields must be filled in before this call. The
    // request is ignored, so each rebuild yields the same single row.
    auto* model = list->bind<Row>(
        columns, [directed](const PictureListRequest&) { return std::vector<Row>{{directed, false}}; },
        [](const Row& r) { return r.picture; });
    // Size and show come before the click position is computed, because visualRect depends on the
    // view's layout.
    frame->resize(500, 400);
    frame->show();
    list->rebuild();
    ASSERT_EQ(model->rows().size(), 1u);

    QWidget* viewport = list->revAzideve->viewport();
    const QPoint at = list->revAzideve->visualRect(model->index(0, 0)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    // Base 20 plus the row's ring 2 gives 22. Kind and payload are both read while the right
    // button is still down.
    ASSERT_EQ(list->DragSourceKind, 22);
    const shellui::ControlRef payload = list->DragPayload(0);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);

    auto* link = main().part<wheel::MainWheelLink>();
    auto* bar = main().part<wheel::FormulaBar>();
    ASSERT_TRUE(link && bar && bar->Toolbar12);
    // Starting at 5 rather than 0 shows that the drop follows the cursor: slot 5 is filled, then
    // the cursor moves to 6.
    link->formulaState.UserPointCursor = 5;
    const QPoint onto = bar->Toolbar12->rect().center();
    // The drop is delivered by a direct call, so no pointer has to travel between the two windows.
    // The position is passed in global coordinates.
    ASSERT_TRUE(shellui::DeliverControlDrop(bar->Toolbar12, payload, bar->Toolbar12->mapToGlobal(QPointF(onto)),
                                            Qt::RightButton, Qt::NoModifier));
    EXPECT_EQ(link->formulaState.UserPointFormulas[5], QStringLiteral("ASv/MCv//VEv"));
    EXPECT_EQ(link->formulaState.UserPointRings[5], 1) << "a directed row's point on the middle circle";
    EXPECT_EQ(link->formulaState.UserPointCursor, 6);
}

}  // namespace
