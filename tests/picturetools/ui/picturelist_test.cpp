// The picture list of the tool windows, offscreen in a small window beside the
// program's main window: the orb box's keys, the class buttons, the ring toolbar's
// birth-equals-transit test, the header boxes and header clicks, a row's marks on
// the main wheel and SelectedPicture, the mouse-up, the right drag's payload, a drop
// back on the list, the double-click's pick.
#include "picturetools/ui/picturelist.h"

#include "search/ui/picturedisplay.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "window_fixture.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

using picturetoolsui::PictureList;
using picturetoolsui::PictureListProfile;
using picturetoolsui::PictureListRequest;

// A row of a test list: its picture and two texts, the second a hidden sort column.
struct TestRow {
    int a = 0, b = 0, c = 0, ring = 0, family = 0;
    engine::Angle longitude = 0;
    QString name;
    QString sortText;
    bool checked = false;
};

shellui::RowColumns<TestRow> Columns() {
    shellui::RowColumns<TestRow> columns(3);
    columns[0].header = QStringLiteral("Name");
    columns[0].text = [](const TestRow& r) { return r.name; };
    columns[1].header = QStringLiteral("Sort");
    columns[1].text = [](const TestRow& r) { return r.sortText; };
    columns[2].header = QStringLiteral("Pos");
    columns[2].text = [](const TestRow& r) { return QString::number(r.longitude); };
    return columns;
}

// The sensitive-point list's values with a small header table: box 0 over the name
// sorts by the hidden column 1, box 1 over the position has no entry.
PictureListProfile Profile() {
    PictureListProfile p;
    p.ringButtons = {{1, QStringLiteral("ดวงกำเนิด"), 0}, {2, QStringLiteral("ดวงโค้ง"), 2}, {3, QStringLiteral("ดวงจร"), 1}};
    p.headerBoxes = {{0, 0, 1, QString()}, {1, 2, -1, QString()}};
    p.sortKey = 2;
    p.hiddenColumns = {1};
    return p;
}

class PictureListWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        make(Profile());
    }
    void TearDown() override {
        frame.reset();
        WindowFixture::TearDown();
    }
    void make(PictureListProfile profile) {
        frame.reset();
        frame = std::make_unique<shellui::ToolWindow>(*main().toolContext());
        frame->setObjectName(QStringLiteral("frmPictureListTest"));
        list = new PictureList(*main().toolContext(), std::move(profile), frame.get());
        auto* layout = new QVBoxLayout(frame.get());
        layout->addWidget(list);
        model = list->bind<TestRow>(
            Columns(),
            [this](const PictureListRequest& r) {
                requests.push_back(r);
                return rows;
            },
            [](const TestRow& r) {
                picturetools::ListedPicture p;
                p.a = r.a;
                p.b = r.b;
                p.c = r.c;
                p.ring = r.ring;
                p.family = r.family;
                p.handBackKind = r.family;
                p.longitude = r.longitude;
                p.aspectAngleText = QStringLiteral("90");
                p.orbText = r.name;
                return p;
            });
        list->Pick = [this](int row) { picks.push_back(row); };
        frame->resize(700, 500);
        frame->show();
        requests.clear();
    }
    QStringList names() const {
        QStringList out;
        for (const TestRow& r : model->rows()) out << r.name;
        return out;
    }
    QPoint cell(int row) { return list->revAzideve->visualRect(model->index(row, 0)).center(); }
    void typeKeys(const QString& text) { QTest::keyClicks(list->txtFormula, text); }
    void key(Qt::Key k) { QTest::keyClick(list->txtFormula, k); }
    void clearBox() {
        list->txtFormula->setFocus();
        list->txtFormula->selectAll();
        key(Qt::Key_Backspace);
    }
    void pressRingButton(int b) {
        QAction* a = list->Toolbar1Buttons[b];
        ASSERT_TRUE(a);
        QToolButton* button = qobject_cast<QToolButton*>(list->Toolbar1->widgetForAction(a));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    wheel::WheelState& wheelState() { return main().part<wheel::ChartPicture>()->wheelState(); }

    std::unique_ptr<shellui::ToolWindow> frame;
    PictureList* list = nullptr;
    shellui::RowTableModel<TestRow>* model = nullptr;
    std::vector<TestRow> rows{
        {engine::SU, engine::MO, engine::MA, 0, 0, 100000, QStringLiteral("c"), QStringLiteral("2")},
        {engine::AS, engine::MC, engine::VE, 2, 3, 300000, QStringLiteral("a"), QStringLiteral("3")},
        {engine::ME, engine::JU, engine::SA, 0, 1, 200000, QStringLiteral("b"), QStringLiteral("1")},
    };
    std::vector<PictureListRequest> requests;
    std::vector<int> picks;
};

// Digits and Backspace type; letters and other characters do not; Enter sets the
// default in an empty box and the cap above it, and lists again with that orb.
TEST_F(PictureListWindow, OrbBoxKeys) {
    EXPECT_EQ(list->txtFormula->text(), QStringLiteral("30")) << "at start";
    struct Case {
        const char* typed;
        int backspaces;
        const char* shown;       // before Enter
        const char* afterEnter;
    } cases[] = {
        {"", 0, "", "30"},
        {"500", 0, "500", "120"},
        {"120", 0, "120", "120"},
        {"a1-b2.", 0, "12", "12"},
        {"456", 1, "45", "45"},
        {"0", 0, "0", "0"},
    };
    for (const Case& c : cases) {
        clearBox();
        requests.clear();
        typeKeys(QString::fromLatin1(c.typed));
        for (int i = 0; i < c.backspaces; ++i) key(Qt::Key_Backspace);
        EXPECT_EQ(list->txtFormula->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_TRUE(requests.empty()) << "typing lists nothing: " << c.typed;
        key(Qt::Key_Return);
        EXPECT_EQ(list->txtFormula->text(), QString::fromLatin1(c.afterEnter)) << c.typed;
        ASSERT_EQ(requests.size(), 1u) << c.typed;
        EXPECT_EQ(requests[0].orbMinutes, QString::fromLatin1(c.afterEnter).toInt()) << c.typed;
    }
}

// The cycle 15 -> 30 -> 45 -> 60 -> 15; a value outside it stays and still lists.
TEST_F(PictureListWindow, OrbBoxDoubleClickSteps) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"15", "30"}, {"30", "45"}, {"60", "15"}, {"20", "20"}, {"", ""}};
    for (const Case& c : cases) {
        list->txtFormula->setText(QString::fromLatin1(c.before));
        requests.clear();
        QTest::mouseDClick(list->txtFormula, Qt::LeftButton);
        EXPECT_EQ(list->txtFormula->text(), QString::fromLatin1(c.after)) << c.before;
        ASSERT_EQ(requests.size(), 1u) << c.before;
        EXPECT_EQ(requests[0].orbMinutes, QString::fromLatin1(c.after).toInt()) << c.before;
    }
    // A window that lists again only on a change keeps its list on a value outside the cycle.
    PictureListProfile p = Profile();
    p.presetRebuildsWhenKept = false;
    make(p);
    list->txtFormula->setText(QStringLiteral("20"));
    QTest::mouseDClick(list->txtFormula, Qt::LeftButton);
    EXPECT_TRUE(requests.empty());
}

// A class button or its glyph label checks the class and lists with it.
TEST_F(PictureListWindow, ClassButtonsAndLabels) {
    EXPECT_TRUE(list->OptionHarmo[0]->isChecked()) << "class 0 at start";
    std::vector<int> chosen;
    QObject::connect(list, &PictureList::classChosen, [&chosen](int k) { chosen.push_back(k); });
    QTest::mouseClick(list->OptionHarmo[2], Qt::LeftButton);
    QTest::mouseClick(list->Label8[4], Qt::LeftButton);
    EXPECT_TRUE(list->OptionHarmo[4]->isChecked());
    EXPECT_FALSE(list->OptionHarmo[2]->isChecked());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].harmonicClass, 2);
    EXPECT_EQ(requests[1].harmonicClass, 4);
    EXPECT_EQ(chosen, (std::vector<int>{2, 4}));
}

// Ring buttons list their ring; with the test on, equal birth and transit dates
// leave the directed and transit buttons without effect (the radix button works).
TEST_F(PictureListWindow, RingToolbarAndTheBirthEqualsTransitTest) {
    pressRingButton(2);
    pressRingButton(3);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].ring, 2);
    EXPECT_EQ(requests[1].ring, 1);

    main().view().DTPicker = {36000, 36000};
    pressRingButton(2);
    EXPECT_EQ(list->ring(), 2) << "a window without the test lists the directed ring";

    PictureListProfile p = Profile();
    p.birthEqualsTransitTest = true;
    make(p);
    main().view().DTPicker = {36000, 36000};
    pressRingButton(3);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(list->ring(), 0);
    EXPECT_TRUE(list->Toolbar1Buttons[1]->isChecked()) << "the radix button stays pressed";
    pressRingButton(1);
    EXPECT_EQ(requests.size(), 1u) << "the radix button works";
    main().view().DTPicker = {36000, 36001};
    pressRingButton(3);
    EXPECT_EQ(list->ring(), 1);
    EXPECT_EQ(requests.size(), 2u);
}

// The ring of the main window's result list: radix when its button 1 is pressed,
// else directed when button 2 is, else transit; the matching button is pressed.
TEST_F(PictureListWindow, RingFollowsTheMainWindowsButtons) {
    struct Case {
        std::array<bool, 4> pressed;   // Toolbar2 buttons 1..3 (0 unused)
        int ring, button;
    } cases[] = {
        {{false, true, true, true}, 0, 1},
        {{false, false, true, true}, 2, 2},
        {{false, false, false, true}, 1, 3},
        {{false, false, false, false}, 1, 3},
    };
    for (const Case& c : cases) {
        wheelState().Toolbar2Pressed = c.pressed;
        list->FollowMainRing();
        EXPECT_EQ(list->ring(), c.ring) << c.button;
        EXPECT_TRUE(list->Toolbar1Buttons[c.button]->isChecked()) << c.button;
        EXPECT_TRUE(requests.empty()) << "following lists nothing by itself";
    }
}

// Box 0 sorts by its hidden column; box 1 has no entry and leaves the order; the
// key is applied again after each listing.
TEST_F(PictureListWindow, HeaderBoxesSortAndTheKeyIsKept) {
    list->rebuild();
    EXPECT_EQ(names(), (QStringList{"c", "b", "a"})) << "the remembered key, column 2 (100000, 200000, 300000)";
    QLineEdit* box0 = list->zavIzidado[0];
    QLineEdit* box1 = list->zavIzidado[1];
    ASSERT_TRUE(box0 && box1);
    EXPECT_TRUE(box0->isVisible());
    const QHeaderView* header = list->revAzideve->header();
    EXPECT_EQ(box1->x(), header->sectionViewportPosition(2) + 1) << "each box lies over its column";

    QTest::mouseClick(box0, Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"b", "c", "a"})) << "by the hidden column 1";
    EXPECT_EQ(list->sortKey(), 1);
    EXPECT_EQ(frame->focusWidget(), list->revAzideve) << "the list takes the focus";

    QTest::mouseClick(box1, Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"b", "c", "a"})) << "a box without an entry keeps the order";
    EXPECT_EQ(list->sortKey(), 1);

    list->OptionHarmo_Click(3);
    EXPECT_EQ(names(), (QStringList{"b", "c", "a"})) << "the rebuilt list in the remembered order";
}

// Without header boxes a header click sorts by the profile's column and toggles the order.
TEST_F(PictureListWindow, HeaderClicksToggleTheOrder) {
    PictureListProfile p = Profile();
    p.headerBoxes.clear();
    p.headerSortColumns = {{0, 1}};
    make(p);
    list->rebuild();
    QHeaderView* header = list->revAzideve->header();
    auto clickHeader = [&](int section) {
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    };
    clickHeader(0);
    EXPECT_EQ(names(), (QStringList{"a", "c", "b"})) << "column 1, descending";
    clickHeader(0);
    EXPECT_EQ(names(), (QStringList{"b", "c", "a"})) << "column 1, ascending";
    clickHeader(2);
    EXPECT_EQ(names(), (QStringList{"a", "b", "c"})) << "column 2 by itself, descending";
}

// The left press writes SelectedPicture and the hand-back boxes and marks the picture
// on the main wheel while the button is held; the release takes every mark away.
TEST_F(PictureListWindow, ClickMarksTheWheelAndTheReleaseClears) {
    testsupport::EnterKnownChart(main());
    list->rebuild();
    auto* display = main().findPart<searchui::PictureDisplay>();
    ASSERT_TRUE(display);
    int clicked = -1;
    QObject::connect(list, &PictureList::rowClicked, [&clicked](int row) { clicked = row; });

    wheel::WheelState& w = wheelState();
    QTest::mousePress(list->revAzideve->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0));
    EXPECT_EQ(clicked, 0);
    const search::SelectedPictureRecord expected = {"3", "4", "8", "0", "90", "c", "0", "0", "100000"};
    EXPECT_EQ(display->SelectedPicture, expected);
    EXPECT_EQ(list->txtStar[0], QStringLiteral("0"));
    EXPECT_EQ(list->txtStar[1], QStringLiteral("3"));
    EXPECT_EQ(list->txtStar[4], QStringLiteral("0"));
    EXPECT_EQ(list->txtStar[7], QStringLiteral("100000"));
    // Circles 0, 1, 3 on the radix glyphs of B (MO), A (SU), C (MA).
    const std::pair<int, int> circles[] = {{0, engine::MO}, {1, engine::SU}, {3, engine::MA}};
    for (const auto& [circle, factor] : circles) {
        const wheel::Item* glyph = wheel::GlyphItem(w, wheel::SetR, factor);
        ASSERT_TRUE(glyph);
        EXPECT_TRUE(w.imgCircle[size_t(circle)].visible) << circle;
        EXPECT_DOUBLE_EQ(w.imgCircle[size_t(circle)].left, glyph->left - 5) << circle;
        EXPECT_DOUBLE_EQ(w.imgCircle[size_t(circle)].top, glyph->top - 5) << circle;
    }
    EXPECT_TRUE(w.imgCircle[2].visible) << "the picture's point";
    EXPECT_TRUE(w.imgCircle[5].visible) << "the midpoint";
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(w.LineStar[size_t(i)].visible, i >= 6 && i <= 10) << "LineStar " << i;

    QTest::mouseRelease(list->revAzideve->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0));
    for (int i = 0; i <= 5; ++i) EXPECT_FALSE(w.imgCircle[size_t(i)].visible) << "imgCircle " << i;
    for (int i = 0; i <= 12; ++i) EXPECT_FALSE(w.LineStar[size_t(i)].visible) << "LineStar " << i;

    // The A/B//C row adds line 12 from C to the picture.
    QTest::mousePress(list->revAzideve->viewport(), Qt::LeftButton, Qt::NoModifier, cell(2));
    EXPECT_TRUE(w.LineStar[12].visible);
    QTest::mouseRelease(list->revAzideve->viewport(), Qt::LeftButton, Qt::NoModifier, cell(2));
}

// The right button drags with 20 + the ring of the row clicked last (20 when none
// was), the window's fixed kind otherwise; the payload names the window, the list
// and the pressed row and carries SelectedPicture, the kind and the source.
TEST_F(PictureListWindow, RightDragPayload) {
    list->rebuild();
    QWidget* viewport = list->revAzideve->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, cell(1));
    EXPECT_EQ(list->DragSourceKind, 20) << "no row clicked yet";
    EXPECT_EQ(list->PictureDragActive, -1);
    EXPECT_EQ(list->PictureDragSource, 2);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, cell(1));

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell(2));   // "a": ring 2, A/B//C
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, cell(0));
    EXPECT_EQ(list->DragSourceKind, 22);
    const std::optional<shellui::ControlRef> ref =
        shellui::DecodeControlDrag(shellui::EncodeControlDrag(list->DragPayload(0)));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->window, QStringLiteral("frmPictureListTest"));
    EXPECT_EQ(ref->control, QStringLiteral("revAzideve"));
    EXPECT_EQ(ref->index, 0);
    const std::vector<std::vector<QString>> cells = shell::RowCellsOf(*ref);
    ASSERT_EQ(cells.size(), 1u);
    const std::vector<QString> expected = {"2", "1", "7", "0", "90", "a", "2", "3", "300000", "22", "2"};
    EXPECT_EQ(cells[0], expected) << "the clicked row's picture, kind 22, source 2";
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, cell(0));

    // A left press ends the drag state.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cell(0));
    EXPECT_EQ(list->PictureDragActive, 0);
    EXPECT_EQ(list->PictureDragSource, 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell(0));

    struct Case {
        int kind, source, expectKind;
    } cases[] = {{200, 2, 200}, {-1, 1, -1}};
    for (const Case& c : cases) {
        PictureListProfile p = Profile();
        p.dragKind = c.kind;
        p.dragKindPlusRing = false;
        p.dragSource = c.source;
        make(p);
        list->rebuild();
        list->revAzideve_MouseDown(0, Qt::RightButton);
        EXPECT_EQ(list->DragSourceKind, c.expectKind) << c.kind;
        EXPECT_EQ(list->PictureDragSource, c.source) << c.kind;
    }
}

// A row dropped back on its own list ends the drag; another list's payload is not taken.
TEST_F(PictureListWindow, DropBackOnTheListCancels) {
    list->rebuild();
    QWidget* viewport = list->revAzideve->viewport();
    auto drop = [&](const shellui::ControlRef& ref) {
        return shellui::DeliverControlDrop(viewport, ref, viewport->mapToGlobal(QPointF(cell(0))), Qt::RightButton,
                                           Qt::NoModifier);
    };
    shellui::ControlRef other = list->DragPayload(0);
    other.window = QStringLiteral("frmOther");
    list->revAzideve_MouseDown(0, Qt::RightButton);
    drop(other);
    EXPECT_EQ(list->PictureDragActive, -1) << "another window's row is no cancel";
    EXPECT_TRUE(drop(list->DragPayload(0)));
    EXPECT_EQ(list->PictureDragActive, 0);
    EXPECT_EQ(list->PictureDragSource, 0);
}

// A double-click picks its row through the window's callback; no row, no pick.
TEST_F(PictureListWindow, DoubleClickPicks) {
    list->rebuild();
    QWidget* viewport = list->revAzideve->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell(1));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, cell(1));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell(1));
    EXPECT_EQ(picks, (std::vector<int>{1}));
    list->revAzideve_DblClick(3);
    list->revAzideve_DblClick(-1);
    EXPECT_EQ(picks, (std::vector<int>{1}));
}

}  // namespace

namespace {

// The switches of windows whose list differs: a list under another name without the
// class, orb and ring controls, whose window reads its rows itself (the press reports
// the row and does not write SelectedPicture) and which does not drag; an orb box whose double-click
// only steps.
TEST_F(PictureListWindow, ProfileSwitches) {
    testsupport::EnterKnownChart(main());
    auto* display = main().findPart<searchui::PictureDisplay>();
    ASSERT_TRUE(display);
    PictureListProfile p = Profile();
    p.listName = QStringLiteral("lvwAspect");
    p.listControls = false;
    p.ownRowClick = true;
    p.rowDrags = false;
    p.presetRebuilds = false;
    make(p);
    list->rebuild();
    EXPECT_EQ(list->revAzideve->objectName(), QStringLiteral("lvwAspect"));
    EXPECT_TRUE(list->OptionHarmo[0]->isHidden());
    EXPECT_TRUE(list->txtFormula->isHidden());
    EXPECT_TRUE(list->Toolbar1->isHidden());

    display->SelectedPicture = {"1", "2", "3", "0", "0", "x", "1", "0", "5"};
    const auto before = display->SelectedPicture;
    int clicked = -1;
    QObject::connect(list, &PictureList::rowClicked, [&clicked](int row) { clicked = row; });
    QWidget* viewport = list->revAzideve->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cell(1));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(display->SelectedPicture, before);
    EXPECT_FALSE(wheelState().imgCircle[2].visible) << "the window marks its rows itself";
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell(1));
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, cell(1));
    EXPECT_EQ(list->PictureDragActive, 0) << "no drag";
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, cell(1));
    list->revAzideve_ItemClick(7);   // no such row
    EXPECT_EQ(clicked, 1);

    list->txtFormula->setText(QStringLiteral("60"));
    requests.clear();
    list->txtFormula_DblClick();
    EXPECT_EQ(list->txtFormula->text(), QStringLiteral("15"));
    EXPECT_TRUE(requests.empty()) << "the double-click only steps";
}

}  // namespace
