// The Thailand map window through the composed main window: opened by the panel's
// place buttons and captioned for their ring, the pointer read on the pictures, a
// click or typed coordinates written into the ring with its labels and one
// recomputation, the quick entry of the name box, the refusal of bad coordinates,
// and the toolbar's pictures, sizes and Frame4.
#include "store/ui/frmthailandmap.h"

#include "app/compose.h"
#include "shell/chartheadings.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/modmain.h"
#include "shell/windownames.h"
#include "store/ui/thaimappicture.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <cmath>

using shellui::App;
using storeui::frmThaiLandMap;
using testsupport::WindowDriver;

namespace {

class ThaiLandMapWindow : public testsupport::WindowFixture {
protected:
    // Registered before the panel is built: it shows its map buttons only then.
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmThaiLandMap)) storeui::RegisterThaiLandMapWindow(tools());
        WindowFixture::Start();
    }
    frmThaiLandMap* window() { return tools().WindowAs<frmThaiLandMap>(shell::windows::frmThaiLandMap); }
    // The panel's place button of the ring, as the user presses it.
    frmThaiLandMap* open(int ring) {
        QPushButton* button = main().panel().cmdThaiMap[size_t(ring)];
        EXPECT_TRUE(button && !button->isHidden());
        if (!button) return nullptr;
        button->click();
        return window();
    }
    // Counts the session's recomputations of each ring from now on.
    void countRecomputes() {
        recomputed = {};
        if (!counting)
            counting = QObject::connect(&App().Session, &shell::ChartSession::ringRecomputed, window(), [this](int ring) {
                if (ring >= 0 && ring < 3) ++recomputed[size_t(ring)];
            });
    }
    static void mouse(QWidget* w, QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QString lineBreaks(QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
    QString ringLabel(int ring) { return main().panel().lblPlace[size_t(ring)]->text(); }

    std::array<int, 3> recomputed{};
    QMetaObject::Connection counting;
};

// Each place button opens the one window captioned for its ring; a minimise of the
// main window closes it for good.
TEST_F(ThaiLandMapWindow, OneWindowCaptionedForItsRing) {
    frmThaiLandMap* map = open(0);
    ASSERT_TRUE(map);
    EXPECT_TRUE(tools().IsOpen(shell::windows::frmThaiLandMap));
    EXPECT_EQ(map->windowTitle(), QStringLiteral("พิกัดประเทศไทย : ดวงกำเนิด"));
    EXPECT_EQ(open(1), map);
    EXPECT_EQ(map->windowTitle(), QStringLiteral("พิกัดประเทศไทย : ดวงจร"));
    EXPECT_EQ(open(0)->windowTitle(), QStringLiteral("พิกัดประเทศไทย : ดวงกำเนิด"));
    // A tool frame the main window comes in front of: no minimise or maximise button.
    EXPECT_EQ(map->windowType(), Qt::Window);
    EXPECT_FALSE(map->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    tools().HideAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tools().IsOpen(shell::windows::frmThaiLandMap));
    tools().RestoreAll();
    EXPECT_EQ(window(), nullptr);
}

// The pointer rule through the window (the known cases in twips), one real mouse
// move on the country picture, and a move that repaints the cross-hair's strips only.
TEST_F(ThaiLandMapWindow, PointerReadsThePlaceAndMovesTheCrossHair) {
    frmThaiLandMap* map = open(0);
    ASSERT_TRUE(map);
    struct Case { int picture; double x, y; const char* text; } cases[] = {
        {0, 2000, 3000, "100E37, 15N49"}, {4, 1020, 2340, "100E26, 13N46"},
        {4, 0, 0, "100E18, 14N04"},       {3, 3000, 8600, "103E30, 12N-31"},
    };
    for (const Case& c : cases) {
        map->PicThaiMap_MouseMove(c.picture, c.x, c.y);
        EXPECT_EQ(map->lblXY->text(), QString::fromUtf8(c.text)) << c.picture << " " << c.x << " " << c.y;
    }
    EXPECT_EQ(map->MapPointerPlace, (store::MapPlace{103, 30, 12, -31}));
    map->PicThaiMap_MouseMove(7, 0, 0);   // no such picture: nothing read
    EXPECT_EQ(map->lblXY->text(), QStringLiteral("103E30, 12N-31"));

    // Pixel (100, 200) is (1500, 3000) twips: 97 + 1795/635 degrees east, 5 + 6870/635 north.
    storeui::MapPicture* pic = map->PicThaiMap.at(0);
    ASSERT_TRUE(pic);
    mouse(pic, QEvent::MouseMove, {100, 200});
    EXPECT_EQ(map->lblXY->text(), QStringLiteral("99E50, 15N49"));
    EXPECT_EQ(map->MapPointerPlace, (store::MapPlace{99, 50, 15, 49}));
    EXPECT_TRUE(pic->CrossHairShown());
    EXPECT_EQ(pic->CrossHair(), QPoint(100, 200));

    // What a move to `to` repaints of the picture.
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    };
    const auto paintedByMove = [&](QPoint to) {
        QTest::qWait(50);
        PaintSpy spy;
        pic->installEventFilter(&spy);
        mouse(pic, QEvent::MouseMove, to);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !spy.painted.isEmpty(); }, 2000));
        pic->removeEventFilter(&spy);
        return spy.painted;
    };
    const auto thinnerThan = [](const QRegion& painted, int width, int height) {
        for (const QRect& r : painted)
            EXPECT_TRUE(r.width() <= width || r.height() <= height)
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    };

    // The next move repaints the two old lines and the two new ones, not the picture.
    const QRegion far = paintedByMove({150, 300});
    thinnerThan(far, 1, 1);
    EXPECT_TRUE(far.contains(QPoint(150, 10)) && far.contains(QPoint(10, 300)));   // the new lines
    EXPECT_TRUE(far.contains(QPoint(100, 10)) && far.contains(QPoint(10, 200)));   // the old ones

    // A move of a few pixels repaints the band between each old line and its new one.
    const QRegion near = paintedByMove({155, 292});
    thinnerThan(near, 6, 9);
    EXPECT_TRUE(near.contains(QPoint(155, 10)) && near.contains(QPoint(10, 292)));   // the new lines
    EXPECT_TRUE(near.contains(QPoint(150, 10)) && near.contains(QPoint(10, 300)));   // the old ones
    EXPECT_FALSE(near.contains(QPoint(100, 10)) || near.contains(QPoint(10, 200)));  // nothing else
}

// A click on a picture: the ring's nine fields at the hand-typed place, its label,
// the data label of the recomputed ring, one recomputation of that ring only; the
// name box names the place when it holds a name, and Enter on a name renames it.
TEST_F(ThaiLandMapWindow, ClickWritesTheRingsPlaceWithOneRecomputation) {
    frmThaiLandMap* map = open(1);
    ASSERT_TRUE(map);
    const auto radixBefore = App().State.ChartPlaceFields[0];
    countRecomputes();
    map->PicThaiMap_MouseUp(0, 2000, 3000);
    const std::array<QString, 9> expect = {QStringLiteral("พิกัดประเทศไทย"), QStringLiteral("15"), QStringLiteral("N"),
                                           QStringLiteral("49"), QStringLiteral("100"), QStringLiteral("E"),
                                           QStringLiteral("37"), QStringLiteral("7"), QStringLiteral("0")};
    EXPECT_EQ(App().State.ChartPlaceFields[1], expect);
    EXPECT_EQ(App().State.ChartPlaceFields[0], radixBefore);
    EXPECT_EQ(main().panel().cboPlace[1]->currentIndex(), 78);
    EXPECT_EQ(recomputed[1], 1);
    EXPECT_EQ(recomputed[0], 0);
    EXPECT_NEAR(App().State.ChartPlaceLatitude[1], 15 + 49 / 60.0, 1e-9);
    EXPECT_NEAR(std::fabs(App().State.ChartPlaceLongitude[1]), 100 + 37 / 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(App().State.ChartTimeZone[1], 7);
    EXPECT_EQ(ringLabel(1), QStringLiteral("100E37,15N49,7,0"));
    EXPECT_EQ(map->lblLatLong->text(), QStringLiteral("100E37, 15N49"));
    shell::ChartDataPlace place;
    place.handTyped = true;
    place.fields = expect;
    const QString data = lineBreaks(main().panel().lblShowData[1]->text());
    EXPECT_EQ(data, lineBreaks(shell::ChartDataText(main().entry().RingDate(1), main().entry().RingTime(1), place)));
    EXPECT_TRUE(data.endsWith(QStringLiteral("\nพิกัดประเทศไทย\n100E37,15N49,7,0")));
    EXPECT_TRUE(map->txtThaiMap->text().isEmpty());

    // A name in the box names the clicked place; the box is emptied.
    map->txtThaiMap->setText(QStringLiteral("เชียงใหม่"));   // no offscreen key gives Thai letters
    countRecomputes();
    map->PicThaiMap_MouseUp(1, 2000, 3000);
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("เชียงใหม่"));
    EXPECT_EQ(ringLabel(1), QStringLiteral("เชียงใหม่ ") + App().State.ChartPlaceFields[1][4] + u'E' +
                                App().State.ChartPlaceFields[1][6] + u',' + App().State.ChartPlaceFields[1][1] +
                                u'N' + App().State.ChartPlaceFields[1][3] + QStringLiteral(",7,0"));
    EXPECT_EQ(recomputed[1], 1);
    EXPECT_TRUE(map->txtThaiMap->text().isEmpty());

    // Enter on a name: the place keeps its coordinates under the new name.
    const auto before = App().State.ChartPlaceFields[1];
    map->txtThaiMap->setText(QStringLiteral("บ้านสวน "));
    countRecomputes();
    WindowDriver(map).key(QStringLiteral("txtThaiMap"), Qt::Key_Return);
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("บ้านสวน "));
    for (size_t f = 1; f < 9; ++f) EXPECT_EQ(App().State.ChartPlaceFields[1][f], before[f]) << f;
    EXPECT_EQ(ringLabel(1), QStringLiteral("บ้านสวน ") + map->lblLatLong->text());
    EXPECT_EQ(recomputed[1], 1);
    EXPECT_EQ(map->txtThaiMap->text(), QStringLiteral("บ้านสวน "));

    // Ctrl+X empties the box; Enter in an empty box changes nothing.
    WindowDriver(map).key(QStringLiteral("txtThaiMap"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(map->txtThaiMap->text().isEmpty());
    countRecomputes();
    WindowDriver(map).key(QStringLiteral("txtThaiMap"), Qt::Key_Return);
    EXPECT_EQ(recomputed[1], 0);
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("บ้านสวน "));

    // A user's click on the country picture at pixel (100, 200): 99E50, 15N49.
    QTest::mouseClick(map->PicThaiMap.at(0), Qt::LeftButton, {}, QPoint(100, 200));
    const auto& f = App().State.ChartPlaceFields[1];
    EXPECT_EQ((QStringList{f[0], f[4], f[6], f[1], f[3]}),
              (QStringList{QStringLiteral("พิกัดประเทศไทย"), QStringLiteral("99"), QStringLiteral("50"),
                           QStringLiteral("15"), QStringLiteral("49")}));
    EXPECT_EQ(recomputed[1], 1);
}

// Typed coordinates: the quick entry fills Frame4's boxes, decimal degrees split on
// leaving the degree box, cmdLatLong writes the place (seconds as hundredths of a
// minute) or refuses bad boxes with a message and changes nothing.
TEST_F(ThaiLandMapWindow, TypedCoordinatesAndTheirRefusal) {
    frmThaiLandMap* map = open(0);
    ASSERT_TRUE(map);
    WindowDriver drive(map);
    drive.click(QStringLiteral("ToolbarAtlas(6)"));
    ASSERT_TRUE(map->Frame4->isVisible());
    EXPECT_EQ(map->txtThaiMap->text(), App().State.ChartPlaceFields[0][0]);

    struct Case { const char* typed; const char *lat, *latN, *latS, *ns, *lon, *lonN, *lonS, *ew; } cases[] = {
        {"13.75 100.5", "13", "45", "0", "N", "100", "30", "0", "E"},
        {"13.75,-100.25", "13", "45", "0", "N", "100", "15", "0", "W"},
        {"13.75 N, 100.50 E", "13", "45", "0", "N", "100", "30", "0", "E"},
        {"18.7904  98.9847", "18", "47", "25", "N", "98", "59", "5", "E"},
    };
    for (const Case& c : cases) {
        drive.type(QStringLiteral("txtThaiMap"), QString::fromUtf8(c.typed), false);
        drive.key(QStringLiteral("txtThaiMap"), Qt::Key_Return);
        const QStringList got = {map->cboLat->currentText(), map->cboLatN->currentText(), map->cboLatS->currentText(),
                                 map->cboNS->currentText(),  map->cboLong->currentText(), map->cboLongN->currentText(),
                                 map->cboLongS->currentText(), map->cboEW->currentText()};
        EXPECT_EQ(got, (QStringList{c.lat, c.latN, c.latS, c.ns, c.lon, c.lonN, c.lonS, c.ew})) << c.typed;
        EXPECT_TRUE(map->txtThaiMap->text().isEmpty()) << c.typed;
    }

    // Decimal degrees split when the box is left: 13.7525° is 13°45'09".
    drive.type(QStringLiteral("cboLat"), QStringLiteral("13.7525"), true);
    EXPECT_EQ(map->cboLat->currentText(), QStringLiteral("13"));
    EXPECT_EQ(map->cboLatN->currentText(), QStringLiteral("45"));
    EXPECT_EQ(map->cboLatS->currentText(), QStringLiteral("9"));
    // Letters are no minutes.
    drive.type(QStringLiteral("cboLatN"), QStringLiteral("4a5"), false);
    EXPECT_EQ(map->cboLatN->currentText(), QStringLiteral("45"));

    // 13°45'09" N, 98°59'05" E, zone 7: the minutes carry the seconds in hundredths.
    countRecomputes();
    drive.click(QStringLiteral("cmdLatLong"));
    const std::array<QString, 9> expect = {QStringLiteral("พิกัดกำหนดเอง"), QStringLiteral("13"), QStringLiteral("N"),
                                           QStringLiteral("45.15"), QStringLiteral("98"), QStringLiteral("E"),
                                           QStringLiteral("59.08"), QStringLiteral("7"), QStringLiteral("0")};
    EXPECT_EQ(App().State.ChartPlaceFields[0], expect);
    EXPECT_EQ(main().panel().cboPlace[0]->currentIndex(), 78);
    EXPECT_EQ(recomputed[0], 1);
    EXPECT_EQ(ringLabel(0), QStringLiteral("98E59.08,13N45.15,7,0"));
    EXPECT_EQ(map->lblLatLong->text(), QStringLiteral("พิกัดกำหนดเอง 98E59.08,13N45.15,7,0"));
    EXPECT_TRUE(asked.isEmpty());

    // Out of range: a Thai message, nothing written, nothing recomputed.
    for (const char* lat : {"95", "x"}) {
        map->cboLat->setCurrentText(QString::fromUtf8(lat));
        countRecomputes();
        asked.clear();
        drive.click(QStringLiteral("cmdLatLong"));
        ASSERT_EQ(asked.size(), 1) << lat;
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ค่า Lat ไม่ถูกต้อง"))) << lat;
        EXPECT_EQ(App().State.ChartPlaceFields[0], expect) << lat;
        EXPECT_EQ(recomputed[0], 0) << lat;
    }

    // Zone 0 names an empty box "UTC Time"; another zone takes the name back.
    map->txtThaiMap->clear();
    drive.type(QStringLiteral("cboTimeZone"), QStringLiteral("0"), true);
    EXPECT_EQ(map->txtThaiMap->text(), QStringLiteral("UTC Time"));
    drive.type(QStringLiteral("cboTimeZone"), QStringLiteral("7"), true);
    EXPECT_TRUE(map->txtThaiMap->text().isEmpty());

    // Button 6 again hides the boxes and empties the name box.
    map->txtThaiMap->setText(QStringLiteral("x"));
    drive.click(QStringLiteral("ToolbarAtlas(6)"));
    EXPECT_FALSE(map->Frame4->isVisible());
    EXPECT_TRUE(map->txtThaiMap->text().isEmpty());
}

// Buttons 1..5 show their picture alone and size the window and its frames; the
// boxes open on the ring's place.
TEST_F(ThaiLandMapWindow, ToolbarShowsOnePictureAndSizesTheWindow) {
    App().State.ChartPlaceFields[0] = {QStringLiteral("เชียงใหม่"), QStringLiteral("18"), QStringLiteral("N"),
                                       QStringLiteral("47"), QStringLiteral("98"), QStringLiteral("E"),
                                       QStringLiteral("59"), QStringLiteral("7"), QStringLiteral("0")};
    frmThaiLandMap* map = open(0);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->cboLat->currentText(), QStringLiteral("18"));
    EXPECT_EQ(map->cboLongN->currentText(), QStringLiteral("59"));
    EXPECT_EQ(map->ShownPicture(), 0);
    EXPECT_EQ(map->Frame1->pos(), QPoint(267, 23));

    WindowDriver drive(map);
    struct Case { int button; const char* tip; int height, frame3Y; QPoint frame1; } cases[] = {
        {5, "กรุงเทพ", 340, 290, {2, 2}},  {2, "เหนือ", 660, 610, {2, 2}}, {3, "ใต้", 660, 610, {2, 2}},
        {4, "ตะวันออก", 660, 610, {267, 23}}, {1, "Thailand", 660, 610, {267, 23}},
    };
    for (const Case& c : cases) {
        drive.click(QStringLiteral("ToolbarAtlas(6)"));   // Frame4 shown, then hidden by the picture's button
        ASSERT_TRUE(map->Frame4->isVisible());
        ASSERT_TRUE(drive.click(WindowDriver::ArrayName(QStringLiteral("ToolbarAtlas"), c.button))) << c.button;
        EXPECT_EQ(map->ToolbarAtlasButtons.at(c.button)->toolTip(), QString::fromUtf8(c.tip));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(map->PicThaiMap.at(i)->isVisible(), i == c.button - 1) << c.button << " " << i;
        EXPECT_EQ(map->height(), c.height) << c.button;
        EXPECT_EQ(map->Frame3->y(), c.frame3Y) << c.button;
        EXPECT_EQ(map->Frame1->pos(), c.frame1) << c.button;
        EXPECT_FALSE(map->Frame4->isVisible()) << c.button;
        EXPECT_TRUE(map->PicThaiMap.at(c.button - 1)->geometry().bottom() < map->height() + 1);
    }
    EXPECT_EQ(map->ToolbarAtlasButtons.at(6)->toolTip(), QStringLiteral("ป้อนค่า Lat-Long เอง"));
    map->ToolbarAtlas_ButtonClick(0);   // no such button
    map->ToolbarAtlas_ButtonClick(9);
    EXPECT_EQ(map->ShownPicture(), 0);
}

// The program's own composition registers the window: the panel shows both map
// buttons and the transit's opens the map for the transit ring.
class ThaiLandMapInTheProgram : public testsupport::ProgramWindowFixture {};

TEST_F(ThaiLandMapInTheProgram, PanelButtonsOpenTheRegisteredMap) {
    ASSERT_TRUE(tools().IsRegistered(shell::windows::frmThaiLandMap));
    for (int ring = 0; ring < 2; ++ring) EXPECT_FALSE(main().panel().cmdThaiMap[size_t(ring)]->isHidden()) << ring;
    main().panel().cmdThaiMap[1]->click();
    auto* map = tools().WindowAs<frmThaiLandMap>(shell::windows::frmThaiLandMap);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->windowTitle(), QStringLiteral("พิกัดประเทศไทย : ดวงจร"));
    EXPECT_EQ(App().View.PlaceTargetRing, 1);
}

}  // namespace
