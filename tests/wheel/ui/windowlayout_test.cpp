// The main window's layout: the wheel's share of a desktop screen, the controls over
// the picture standing clear of each other and of the wheel's rim, and a window that
// keeps its size whatever it shows.
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/pictureplace.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace wheel;

namespace {

struct Placed {
    std::string name;
    QRect rect;
};

// Distance from a point to the nearest point of a rectangle.
double DistanceTo(const QRect& r, QPointF p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - (r.right() + 1)});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - (r.bottom() + 1)});
    return std::hypot(dx, dy);
}

// Every control inside the picture's square, off the wheel's rim, and no two meeting.
void ExpectClear(const std::vector<Placed>& controls, const QRect& square, const std::string& where) {
    const QPointF centre(square.left() + square.width() / 2.0, square.top() + square.height() / 2.0);
    const double rim = kPictureRimRadius * square.width() / kPictureUnits;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        EXPECT_TRUE(square.contains(a.rect)) << where << ": " << a.name << " inside the picture";
        EXPECT_GE(DistanceTo(a.rect, centre), rim) << where << ": " << a.name << " off the rim";
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(a.rect.intersects(controls[j].rect)) << where << ": " << a.name << " meets " << controls[j].name;
    }
}

std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The main window as the program starts it (window_fixture.h), opened on a
// 1600 x 900 screen less a title bar.
class WindowLayoutTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        openingSize = shellui::OpeningSize(QRect(0, 0, 1600, 900), QSize());
        WindowFixture::SetUp();
    }
    void Start() override {
        WindowFixture::Start();
        QCoreApplication::processEvents();
        picture = window->part<wheel::ChartPicture>();
        axes = window->part<wheel::HouseAxisControls>();
        layers = window->part<wheel::LayerControls>();
        ASSERT_TRUE(picture && axes && layers);
    }
    // The controls over the picture as they stand, in picStar's coordinates; the
    // house system list where it opens.
    std::vector<Placed> ControlsOverThePicture() {
        std::vector<Placed> placed;
        auto add = [&](const std::string& name, QWidget* w, bool evenHidden = false) {
            if (!w || (w->isHidden() && !evenHidden)) return;
            placed.push_back({name, QRect(w->mapTo(window->picStar, QPoint(0, 0)), w->size())});
        };
        for (int i = 0; i < 4; ++i) add(Indexed("lblAxis", i), axes->lblAxis[size_t(i)]);
        for (int i = 0; i < 2; ++i) add(Indexed("lblAngleO", i), axes->lblAngleO[size_t(i)]);
        add("lblHouseSystem", axes->lblHouseSystem);
        add("cboHouseSystem", axes->cboHouseSystem, true);
        for (int i = 6; i <= 18; ++i) add(Indexed("imgCircle", i), layers->imgCircle[size_t(i)]);
        add("chkOrb2230", layers->chkOrb2230);
        return placed;
    }
    ChartPicture* picture = nullptr;
    HouseAxisControls* axes = nullptr;
    LayerControls* layers = nullptr;
};

}  // namespace

// The placement rules alone, for every picture size the window can give: in the
// square, off the rim, never meeting, with the list and the box at sizes of the
// window's font, and of a larger font from a picture of 600 pixels.
TEST(PicturePlacement, ControlsStandClearAtEveryPictureSize) {
    const struct { QSize combo, box; int button, from; } fonts[] = {{{150, 24}, {60, 20}, 16, kLeastPictureSide},
                                                                     {{200, 32}, {84, 28}, 22, 600}};
    for (const auto& f : fonts)
        for (int side = f.from; side <= 1600; ++side) {
            std::vector<Placed> placed;
            for (int i = 0; i < 4; ++i) placed.push_back({Indexed("lblAxis", i), AxisLabelRect(i, side)});
            for (int i = 0; i < 2; ++i) placed.push_back({Indexed("lblAngleO", i), AngleReadoutRect(i, side)});
            placed.push_back({"lblHouseSystem", HouseSystemLabelRect(side)});
            placed.push_back({"cboHouseSystem", HouseSystemComboRect(side, f.combo)});
            placed.push_back({"chkOrb2230", Orb2230BoxRect(side, f.box)});
            for (int n = 0; n < 10; ++n) placed.push_back({Indexed("button", n), LayerButtonRect(n, side, f.button)});
            ExpectClear(placed, QRect(0, 0, side, side), "side " + std::to_string(side));
            if (::testing::Test::HasFailure()) return;
        }
}

// On a 1600 x 900 screen the wheel and the formula row under it get at least 750 pixels and the side
// columns keep the rest; on 1920 x 1080 the wheel grows and the controls over it
// follow; the window could be smaller still.
TEST_F(WindowLayoutTest, WheelTakesTheRoomAndItsControlsStandClear) {
    EXPECT_LE(window->width(), 1600);
    EXPECT_LE(window->height(), 900);
    // Its least size fits even a 1366 x 768 screen.
    const QSize least = window->minimumSize();
    const QSize small = shellui::OpeningSize(QRect(0, 0, 1366, 768), QSize());
    EXPECT_TRUE(least.width() <= small.width() && least.height() <= small.height())
        << least.width() << "x" << least.height();
    for (const QSize screen : {QSize(1600, 900), QSize(1920, 1080)}) {
        window->resize(shellui::OpeningSize(QRect(QPoint(0, 0), screen), QSize()));
        QCoreApplication::processEvents();
        const std::string where = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        const QRect square = picture->geometry();
        EXPECT_EQ(square.width(), square.height()) << where;
        // The formula row under the picture takes its own lines of the height.
        const QWidget* formulaRow = window->findChild<QWidget*>(QStringLiteral("rowFormula"));
        ASSERT_TRUE(formulaRow);
        EXPECT_GE(square.width() + formulaRow->height() + 4, screen.width() == 1600 ? 750 : 950) << where;
        // Two lines: the box and its toolbar, then the readout whole beside its value.
        EXPECT_LE(formulaRow->height(), 80) << where << ": two lines high";
        EXPECT_TRUE(window->picStar->rect().contains(square)) << where;
        // Nothing of the window lies beyond it: the side columns keep their widths.
        for (const char* column : {"scrollEntry", "splitLeft", "panelChart"}) {
            const QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(column));
            ASSERT_TRUE(w) << column;
            EXPECT_TRUE(window->rect().contains(QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size())))
                << where << ": " << column;
        }
        ExpectClear(ControlsOverThePicture(), square, where);
        // The house system list opens where it was placed, over its label's corner.
        axes->lblHouseSystem_Click();
        EXPECT_TRUE(axes->cboHouseSystem->isVisible());
        ExpectClear(ControlsOverThePicture(), square, where + " with the list open");
        axes->cboHouseSystem_KeyPress(27);
        // The layer buttons stand in a column at the picture's right edge.
        const QRect first(layers->imgCircle[6]->mapTo(window->picStar, QPoint(0, 0)), layers->imgCircle[6]->size());
        EXPECT_LE(square.right() - first.right(), 4) << where;
    }
}

// What the window shows changes, its size and the wheel's square do not: pages,
// the house system, the reflected-factor boxes, the transit headings, date steps.
TEST_F(WindowLayoutTest, ContentChangesKeepTheWindowAndTheWheel) {
    const QSize size = window->size();
    const QRect square = picture->geometry();
    auto expectKept = [&](const char* after) {
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size) << after;
        EXPECT_EQ(picture->geometry(), square) << after;
    };
    window->dtPicker[0]->setValue(QDate(1990, 5, 17));
    window->entry().RingDateChanged(0);
    expectKept("a birth date");
    for (int page = 0; page < layers->tabWheelTables->count(); ++page) {
        layers->tabWheelTables->setCurrentIndex(page);
        expectKept("a page of the tables");
    }
    axes->lblHouseSystem_Click();
    axes->cboHouseSystem_Click(2);
    expectKept("another house system");
    MainWheelLink* link = window->part<wheel::MainWheelLink>();
    ASSERT_TRUE(link);
    const QPoint mirrorBox = layers->CheckBirthMirror[0]->pos();
    QTest::mouseClick(link->CheckMirror, Qt::LeftButton);
    ASSERT_TRUE(link->checkBirthPoint->isVisible());
    expectKept("the reflected factors shown");
    EXPECT_EQ(layers->CheckBirthMirror[0]->pos(), mirrorBox) << "the box beside the personal-points box stays";
    QTest::mouseClick(link->CheckTransit, Qt::LeftButton);
    expectKept("the transit ring off");
    QTest::mouseClick(link->CheckTransit, Qt::LeftButton);
    expectKept("the transit ring on");
    for (int step = 1; step <= 5; ++step) {
        window->dtPicker[1]->setValue(QDate(2024, 1, 1).addDays(step * 91));
        window->entry().RingDateChanged(1);
        expectKept("a transit step");
    }
}
