#include "window_fixture.h"
#include "known_chart_window.h"
#include "rendered.h"
#include "wheel/ui/chartpicture.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "store/seed.h"
#include "test_support.h"
#include "wheel/faces.h"
#include "wheel/glyphlayout.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/pictureplace.h"
#include "wheel/ui/wheelattach.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using namespace wheel;

namespace {

// Bangkok, 1 January 2000 noon for the radix and 15 June 2024 for the transit.
void SetKnownChart(engine::ChartView& view) {
    view.PlaceTable = {engine::PlaceRow{},
                       engine::PlaceRow{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75, QStringLiteral("7"),
                                        100.5167, QStringLiteral("Bangkok")}};
    for (int ring : {0, 1}) {
        view.cboPlace[size_t(ring)] = 0;
        view.cboPlaceText[size_t(ring)] = QStringLiteral("Bangkok");
        view.txtTime[size_t(ring)] = QStringLiteral("12:00:00");
    }
    view.DTPicker[0] = engine::PickerSerial(QDate(2000, 1, 1));
    view.DTPicker[1] = engine::PickerSerial(QDate(2024, 6, 15));
    view.imgStarR.fill(true);
    view.CheckTransit = true;
}

Pt CentreOf(const Item& g) { return {g.left + g.width / 2, g.top + g.height / 2}; }
}  // namespace

TEST(ChartPictureOffscreen, GlyphsOfAKnownChartStandAtTheirAngles) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.redraw().RedrawChart(0);
    picture.redraw().RedrawChart(1);
    picture.redraw().RedrawChart(2);
    const WheelState& w = picture.wheelState();
    ASSERT_TRUE(view.imgStarT[3]) << "the transit ring was computed and shown";

    // Glyph angles worked by hand from swetest positions (true positions, true node,
    // MC and AS for 13.75 N, 100.5167 E) and the layout rules: factors 1..21 sorted,
    // each pushed to at least the gap above the one below, the top slot kept under
    // 360 - gap, then rounded.
    // Radix, 1 January 2000 05:00 UT, gap 5: AS 6.93, JU 25.24, SA 40.40, AD 49.11,
    // HA 78.18, KR 87.80, VU 110.44, NO 123.97, ZE 185.39, AP 201.31, PO 214.56,
    // MO 219.81, VE 241.22, CU 243.90 (to 246.22), PL 251.45, ME 271.45, MC 275.22
    // (to 276.45), SU 280.08 (to 281.45), NE 303.19, UR 314.80, MA 327.75.
    const std::pair<int, int> radix[] = {{0, 0},   {1, 276}, {2, 7},   {3, 281},  {4, 220},
                                         {5, 124}, {6, 271}, {7, 241}, {8, 328},  {9, 25},
                                         {10, 40}, {11, 315}, {12, 303}, {13, 251}};
    // Transit, 15 June 2024 05:00 UT, gap 4: NO 12.86, MA 34.46, UR 54.95, AD 64.26,
    // JU 64.71 (to 68.26), MC 80.34, SU 84.60, ME 85.26 (to 88.60), VE 87.49 (to
    // 92.60), HA 102.90, KR 104.84 (to 106.90), VU 123.15, AS 169.66, MO 185.31,
    // ZE 203.23, AP 215.17, PO 225.35, CU 277.51, PL 301.69, SA 349.25, NE 359.85
    // (pulled back to 356).
    const std::pair<int, int> transit[] = {{0, 0},   {1, 80},  {2, 170}, {3, 85},   {4, 185},
                                           {5, 13},  {6, 89},  {7, 93},  {8, 34},   {9, 68},
                                           {10, 349}, {11, 55}, {12, 356}, {13, 302}};
    const auto expectAt = [&](int set, int f, double angle, double radius) {
        const Pt expect = WheelPoint(angle, radius);
        const Pt at = CentreOf(*GlyphItem(w, set, f));
        EXPECT_DOUBLE_EQ(at.x, expect.x + 1) << "set " << set << " factor " << f << " at " << angle;
        EXPECT_DOUBLE_EQ(at.y, expect.y) << "set " << set << " factor " << f << " at " << angle;
    };
    for (auto [f, angle] : radix) expectAt(SetR, f, angle, 141);
    for (auto [f, angle] : transit) expectAt(SetT, f, angle, 221);
    // The solar-arc directed glyphs: the radix angles turned by the arc, made whole.
    const double directedArc = chart.DialAngles[2][0] / 3600.0;
    for (auto [f, angle] : radix) expectAt(SetV, f, std::fmod(std::nearbyint(angle + directedArc), 360), 181);
    for (int ring : {0, 1, 2}) {
        std::set<int> placed(w.Slots.factor[size_t(ring)].begin(), w.Slots.factor[size_t(ring)].end());
        EXPECT_EQ(placed.size(), 22u) << "every factor 0..21 of ring " << ring << " has a slot";
    }
    // The sun of the radix: 1 January 2000 is about 280 degrees.
    EXPECT_NEAR(chart.ChartPositions[0][3] / 3600.0, 280.4, 0.5);

    // Outside oracle: swetest -true (geometric positions) at 05:00 UT, noon in Bangkok.
    struct Body { int ring, factor; double longitude; } bodies[] = {
        {0, 3, 280.0773773}, {0, 4, 219.8111647}, {0, 6, 271.4482958}, {0, 7, 241.2211289},
        {0, 8, 327.7453437}, {0, 9, 25.2424044},  {0, 10, 40.4005377}, {0, 11, 314.8005312},
        {0, 12, 303.1890031}, {0, 13, 251.4508224}, {1, 3, 84.6029654},
    };
    for (const Body& b : bodies)
        EXPECT_NEAR(chart.ChartPositions[size_t(b.ring)][size_t(b.factor)] / 3600.0, b.longitude, 2.0 / 3600)
            << "ring " << b.ring << " factor " << b.factor;

    // Shown glyphs of the radix and transit rings stand in ascending slots at least
    // the ring's gap apart (5 degrees radix, 4 transit), each factor in one slot.
    for (int ring : {0, 1}) {
        const int gap = ring == 1 ? 4 : 5;
        for (int k = 1; k <= 21; ++k) {
            const int f = w.Slots.factor[size_t(ring)][size_t(k)];
            if (f <= 13) {
                EXPECT_TRUE(GlyphShown(view, w, ring == 0 ? SetR : SetT, f)) << "ring " << ring << " factor " << f;
            }
            EXPECT_GE(w.Slots.angle[size_t(ring)][size_t(k)] - w.Slots.angle[size_t(ring)][size_t(k - 1)], gap - 1)
                << "ring " << ring << " slot " << k;
        }
    }
    // The solar-arc directed ring keeps the radix spreading turned by the arc.
    ASSERT_EQ(chart.DirectionMode, 0);
    const double arc = chart.DialAngles[2][0] / 3600.0;
    for (int k = 0; k <= 21; ++k) {
        EXPECT_EQ(w.Slots.factor[2][size_t(k)], w.Slots.factor[0][size_t(k)]) << k;
        EXPECT_EQ(w.Slots.angle[2][size_t(k)],
                  int(std::lround(std::nearbyint(w.Slots.angle[0][size_t(k)] + arc))) % 360) << k;
    }

    // The grids beside the wheel are filled.
    EXPECT_FALSE(picture.tables().flxStar[0][3][1].isEmpty());
    EXPECT_FALSE(picture.tables().flxStar[1][3][5].isEmpty());
}

TEST(ChartPictureOffscreen, RendersAtAnySize) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.DrawInitialWheel();
    picture.redraw().RedrawChart(0);
    for (int side : {500, 1000}) {
        const QImage image = picture.Render(side);
        ASSERT_EQ(image.width(), side);
        // The radix leader colour appears somewhere on the picture.
        int red = 0;
        for (int y = 0; y < side; y += 2)
            for (int x = 0; x < side; x += 2) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_GT(red, 0) << side;
    }
}

// The paint caches (the image of the drawing's unchanged first operations and the
// rendered factor glyphs) give the picture a full drawing gives, after redraws that
// change the end of the drawing, its beginning, grow it and shrink it.
TEST(ChartPictureOffscreen, CachedPaintEqualsAFullDrawing) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.DrawInitialWheel();
    picture.redraw().RedrawChart(0);
    picture.redraw().RedrawChart(1);
    auto& ops = picture.wheelState().picStar.ops;
    auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool prefixKept;   // the image holds a part of the drawing afterwards
    };
    const std::vector<Step> steps = {
        {"first paint", [] {}, false},
        {"the same drawing again", [] {}, false},
        {"a transit date step", [&] {
             view.DTPicker[1] += 1;
             picture.redraw().RedrawChart(1);
         }, true},
        {"the last operation recoloured", [&] { ops.back().colour = colour::Magenta; }, true},
        {"operations added", [&] {
             picture.wheelState().picStar.Pen(3);
             picture.wheelState().picStar.CentreCircle(40, colour::Green);
             picture.wheelState().picStar.Radial(33, 10, 240, colour::Red);
         }, true},
        {"the first operation changed", [&] { ops.front().pen += 2; }, false},
        {"the face turned", [&] { RotateAndRedrawWheel(picture.context(), 97); }, false},
        {"another date step", [&] {
             view.DTPicker[1] += 3;
             picture.redraw().RedrawChart(1);
         }, true},
        {"the drawing shortened", [&] { ops.resize(ops.size() / 2); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        const QImage cached = picture.Render(1000);
        const QImage full = picture.RenderUncached(1000);
        EXPECT_EQ(differing(cached, full), 0) << step.what;
        if (step.prefixKept) EXPECT_GT(picture.CachedOps(), 0u) << step.what;
    }
    // On a screen of double density (a 500-pixel picture on 1000 device pixels) the
    // cached images fill the whole picture, one image pixel on one device pixel.
    {
        QImage dense(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        dense.setDevicePixelRatio(2);
        dense.fill(Qt::black);
        QPainter p(&dense);
        picture.PaintPicture(p, 500);
        p.end();
        dense.setDevicePixelRatio(1);
        const QImage full = picture.RenderUncached(1000);
        EXPECT_EQ(differing(dense, full), 0);
    }
    // A glyph blitted from the cache stands where its own drawing would.
    const auto boxes = picture.PaintedGlyphBoxes();
    picture.RenderUncached(1000);
    ASSERT_EQ(boxes.size(), picture.PaintedGlyphBoxes().size());
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].ink, picture.PaintedGlyphBoxes()[i].ink);
}

TEST(ChartPictureOffscreen, MainWindowRedrawsThroughTheWheel) {
    shell::ChartSession session;
    engine::InitAspectTables(session.state());
    const auto window = testsupport::MakeMainWindow(session);
    shellui::divAdudozu& main = *window;
    ChartPicture* picture = main.part<wheel::ChartPicture>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(main.part<wheel::ChartTablesView>(), nullptr);
    EXPECT_EQ(main.findChild<QWidget*>(QStringLiteral("picStar")), main.picStar);
    EXPECT_TRUE(picture->wheelState().picStar.clears > 0) << "the first wheel is drawn";
    const int before = picture->wheelState().picStar.clears;
    main.RedrawChart(0);
    EXPECT_GT(picture->wheelState().picStar.clears, before);
    EXPECT_EQ(main.RedrawLog.back(), 0) << "the panel's recomputation ran";
    AttachToMainWindow(main);
    EXPECT_EQ(main.picStar->findChildren<ChartPicture*>().size(), 1) << "attached once";
}

// A factor glyph is painted at its control's place, centred on it, and its ink is
// the box the picture reports: the size the ring's spacing allows.
TEST(ChartPictureOffscreen, FactorGlyphInkIsTheReportedBoxAtItsPlace) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    picture.redraw().RedrawChart(0);
    struct Case { int set; int factor; } cases[] = {{SetR, 3}, {SetR, 6}, {SetT, 4}, {SetV, 13}};
    for (const Case& c : cases) {
        WheelState& w = picture.wheelState();
        w.picStar.ops.clear();
        for (auto& z : w.imgZodiac) z.visible = false;
        for (auto& h : w.lblHouse) h.visible = false;
        for (auto& a : w.imgAspect) a.visible = false;
        for (auto& l : w.lblPersession) l.visible = false;
        std::array<bool, 23> none{};
        view.imgStarR = none;
        view.imgStarT = none;
        view.imgStarV = none;
        Item& g = *GlyphItem(w, c.set, c.factor);
        CentreItem(g, {250, 250});
        SetGlyphShown(view, w, c.set, c.factor, true);
        const QImage image = picture.Render(1000);
        ASSERT_EQ(picture.PaintedGlyphBoxes().size(), 1u);
        const QRectF box = picture.PaintedGlyphBoxes()[0].ink;
        int top = 1000, bottom = -1, left = 1000, right = -1;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x)
                if (qGray(image.pixel(x, y)) < 200) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        ASSERT_GE(bottom, 0) << "set " << c.set << " factor " << c.factor;
        // Picture units are two pixels here; antialiasing may add a pixel each side.
        EXPECT_NEAR((bottom - top + 1) / 2.0, box.height(), 1.0) << "set " << c.set << " factor " << c.factor;
        EXPECT_NEAR((right - left + 1) / 2.0, box.width(), 1.0) << "set " << c.set << " factor " << c.factor;
        EXPECT_NEAR((top + bottom + 1) / 4.0, g.top + g.height / 2, 1.0) << "set " << c.set << " factor " << c.factor;
        EXPECT_NEAR((left + right + 1) / 4.0, g.left + g.width / 2, 1.0) << "set " << c.set << " factor " << c.factor;
        // A lone glyph has its full size: its ink fills most of the ring's square.
        EXPECT_GE(std::max(box.width(), box.height()), 0.7 * picture.GlyphSide(c.set)) << "set " << c.set;
    }
}

// The ring's square follows the gap the layout keeps at the ring's radius: the
// diagonal of the square fits the chord between two slots one gap apart, with a
// little room to spare.
TEST(ChartPictureOffscreen, GlyphSquareFollowsTheRingGap) {
    engine::ChartState chart;
    engine::ChartView view;
    ChartPicture picture(chart, view);
    auto chord = [](double r, double gapDeg) { return 2 * r * std::sin(gapDeg / 2 * 3.14159265358979 / 180); };
    struct Case { int offset; int set; double radius; double gap; } cases[] = {
        {0, SetR, 141, 5}, {0, SetT, 221, 4}, {0, SetV, 181, 5}, {0, SetRM, 149, 5}, {0, SetV2, 104, 5},
        {80, SetR, 221, 4}, {80, SetV, 181, 4},
    };
    for (const Case& c : cases) {
        picture.wheelState().RingRadiusOffset = c.offset;
        const double side = picture.GlyphSide(c.set);
        const double d = chord(c.radius, c.gap);
        EXPECT_LE(side * std::sqrt(2.0), d) << "set " << c.set << " offset " << c.offset;
        EXPECT_GE(side * std::sqrt(2.0) + 1, d) << "set " << c.set << " offset " << c.offset;
    }
    picture.wheelState().RingRadiusOffset = 0;
    EXPECT_LT(picture.GlyphSide(SetR), picture.GlyphSide(SetT)) << "the inner ring is the tighter one";
}

// A crowded chart: every factor of each ring within a few degrees (one anchor on an
// exact half degree, where whole-degree slots may stand one degree closer than the
// gap). No two glyph ink boxes of a ring meet, and the glyphs keep a readable size.
TEST(ChartPictureOffscreen, CrowdedRingsGlyphBoxesNeverMeet) {
    for (int offset : {0, 80}) {
        engine::ChartState chart;
        engine::InitAspectTables(chart);
        engine::ChartView view;
        ChartPicture picture(chart, view);
        WheelState& w = picture.wheelState();
        w.RingRadiusOffset = offset;
        view.imgStarR.fill(true);
        view.imgStarT.fill(true);
        view.imgStarV.fill(true);
        // Factors 1..21 clustered from 44.5 degrees (radix), 250 (transit) and 120
        // (directed), a few coinciding.
        for (int f = 1; f <= 21; ++f) {
            chart.DialAngles[0][size_t(f)] = 160200 + (f % 7) * 1800;
            chart.DialAngles[1][size_t(f)] = 900000 + (f % 5) * 3600;
            chart.DialAngles[2][size_t(f)] = 432000 + f * 1700;
        }
        const WheelContext c = picture.context();
        for (int ring : {0, 1, 2}) LayoutRingGlyphs(chart, w, ring);
        for (int ring : {0, 1, 2}) MoveRingGlyphs(c, ring);
        picture.Render(1000);
        std::map<int, std::vector<QRectF>> boxes;
        for (const auto& b : picture.PaintedGlyphBoxes()) boxes[b.set].push_back(b.ink);
        for (int set : {SetR, SetT, SetV}) {
            const auto& list = boxes[set];
            ASSERT_EQ(list.size(), 22u) << "set " << set << " offset " << offset;
            for (size_t i = 0; i < list.size(); ++i)
                for (size_t j = i + 1; j < list.size(); ++j)
                    EXPECT_FALSE(list[i].intersects(list[j]))
                        << "set " << set << " offset " << offset << " glyphs " << i << " and " << j;
            std::vector<double> heights;
            for (const QRectF& r : list) heights.push_back(std::max(r.width(), r.height()));
            std::sort(heights.begin(), heights.end());
            EXPECT_GE(heights[heights.size() / 2], 0.7 * picture.GlyphSide(set)) << "set " << set;
        }
    }
}

// The main window as the program starts it, stepped through dates as a user steps
// the transit picker: the window keeps its size, the chart grids are refreshed once
// per step (not once per ring redrawn), their columns are never re-fitted, every
// row stands in view with its ring headings, and the grids show the tables' cells.
TEST(ChartTablesOffscreen, DateStepsKeepTheWindowAndRefreshTheGridsOnce) {
    QString error;
    ASSERT_TRUE(store::OpenFixtureDatabases(testsupport::DataFolder(), &error)) << error.toStdString();
    shell::RegDeleteKey(shell::OptionKey);
    shellui::App().Version = shell::BuildVersionTexts(1, 0, 1);
    shellui::SetMessageHook([](const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; });
    shellui::SetOpenHook([](const QUrl&) { return true; });
    engine::InitNameTables(engine::MutableNames());
    engine::InitPointNames(engine::MutableNames());
    shellui::App().State = engine::ChartState{};
    engine::InitAspectTables(shellui::App().State);
    shellui::App().View = engine::ChartView{};
    {
        const auto window = testsupport::MakeMainWindow(shellui::App().Session);
        shellui::divAdudozu& main = *window;
        main.resize(1180, 640);
        main.show();
        main.Load();
        QCoreApplication::processEvents();
        ChartPicture* picture = main.part<wheel::ChartPicture>();
        ChartTablesView* tables = main.part<wheel::ChartTablesView>();
        ASSERT_TRUE(picture && tables);
        main.dtPicker[0]->setValue(QDate(1990, 5, 17));
        main.entry().RingDateChanged(0);
        QCoreApplication::processEvents();
        const QSize size = main.size();
        ASSERT_LE(size.width(), 1600) << "the window fits a 1600-pixel screen";

        int refreshes = 0;
        QObject::connect(picture, &ChartPicture::TablesChanged, [&refreshes] { ++refreshes; });
        const QDate start(2024, 1, 1);
        for (int step = 1; step <= 40; ++step) {
            const size_t redrawsBefore = main.RedrawLog.size();
            const int refreshesBefore = refreshes;
            main.dtPicker[1]->setValue(start.addDays(step * 37));
            main.entry().RingDateChanged(1);
            QCoreApplication::processEvents();
            EXPECT_GE(main.RedrawLog.size(), redrawsBefore + 1) << "step " << step;
            EXPECT_EQ(refreshes, refreshesBefore + 1) << "one grid refresh for step " << step;
            EXPECT_EQ(main.size(), size) << "step " << step;
        }
        EXPECT_EQ(tables->ColumnFits(), 0) << "no column had to be re-fitted";
        for (int g = 0; g < 2; ++g) {
            QTableWidget* grid = tables->flxStar[size_t(g)];
            EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << g;
            for (int r = 1; r < 22; ++r) {
                const QRect cell = grid->visualItemRect(grid->item(r, 0));
                EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "grid " << g << " row " << r;
            }
            for (int c : {1, 3, 5}) EXPECT_FALSE(grid->horizontalHeaderItem(c)->text().isEmpty()) << g << " " << c;
            for (int r = 1; r < 22; ++r)
                for (int c : {1, 5}) {
                    const QTableWidgetItem* item = grid->item(r, c);
                    EXPECT_EQ(item ? item->text() : QString(), picture->tables().flxStar[size_t(g)][size_t(r)][size_t(c)])
                        << "grid " << g << " row " << r << " column " << c;
                }
        }
        EXPECT_FALSE(picture->tables().flxStar[0][3][5].isEmpty()) << "the transit column is filled";
    }
    shellui::SetMessageHook({});
    shellui::SetOpenHook({});
}

// The 90-degree dial's band is drawn as short strokes of a wide pen, one per drawn
// degree: their round ends meet into one solid band a pen wide, not a row of thin
// slivers with jagged edges. Just inside each stroke's inner end the band is grey.
TEST(ChartPictureOffscreen, NinetyDegreeDialBandIsSolid) {
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    engine::ChartView view;
    SetKnownChart(view);
    ChartPicture picture(chart, view);
    chart.DialHarmonic = 4;
    picture.wheelState().picStar.ops.clear();
    DrawDialFace(picture.context(), 0);
    std::vector<DrawOp> band;
    for (const DrawOp& op : picture.wheelState().picStar.ops)
        if (op.kind == OpKind::Line && op.pen == 5) band.push_back(op);
    ASSERT_GE(band.size(), 100u) << "the band's strokes";
    // Only the face: the glyphs that stand over the band are left out.
    std::array<bool, 23> none{};
    view.imgStarR = none;
    view.imgStarT = none;
    view.imgStarV = none;
    const QImage image = picture.Render(1000);
    int light = 0;
    for (const DrawOp& op : band) {
        const double mx = (op.a.x + op.b.x) / 2, my = (op.a.y + op.b.y) / 2;
        const double r = std::hypot(mx - 250, my - 250);
        // A unit inside the stroke's middle: past its inner end, inside its pen.
        const double x = 250 + (mx - 250) * (r - 1) / r, y = 250 + (my - 250) * (r - 1) / r;
        light += qGray(image.pixel(int(std::lround(x * 2)), int(std::lround(y * 2)))) > 160;
    }
    EXPECT_EQ(light, 0) << "of " << band.size() << " strokes";
}

namespace {
// The ids of the process's threads named `name` (Linux: /proc/self/task).
std::set<long> ThreadsNamed(const QByteArray& name) {
    std::set<long> ids;
    for (const QString& id : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name) ids.insert(id.toLong());
    }
    return ids;
}

// A thread's scheduling state ('R' running or ready to run, 'S' waiting...); 0 once
// it has ended.
char ThreadState(long id) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The state follows the name, which is in parentheses and may hold any character.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line[close + 2] : 0;
}

// Waits for `holds` to become true, at most `seconds`, without running the event loop.
bool WaitFor(const std::function<bool()>& holds, int seconds) {
    for (int i = 0; i < seconds * 500; ++i) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return holds();
}
}  // namespace

// The main window goes away (it is closed, or a test ends) while the picture's face
// turn is still being drawn ahead on the drawing thread, or once that drawing is done
// and no paint has taken it: the picture goes at once and takes its drawing thread
// with it. Nothing that thread made reaches the picture afterwards: the window the
// picture stood in repaints and runs its events with no event for the dead widget,
// and the thread has ended, not left drawing into memory that is gone (under
// tools/tsan.sh a late touch of the picture's memory is reported as a race).
TEST(ChartPictureOffscreen, GoesWhileItsFaceIsDrawnAhead) {
    struct Case {
        const char* when;
        // Lines added to the turned face: a drawing of a second or more keeps the
        // thread drawing when the picture goes; the face alone is done first.
        int extraLines;
        char threadState;
    };
    const Case cases[] = {{"while the drawing runs", 300'000, 'R'}, {"with the drawing done, not taken", 0, 'S'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        engine::ChartState chart;
        engine::InitAspectTables(chart);
        engine::ChartView view;
        SetKnownChart(view);
        QWidget window;
        window.resize(900, 900);
        const std::set<long> before = ThreadsNamed("drawahead");
        auto* picture = new ChartPicture(chart, view, &window);
        picture->setGeometry(0, 0, 900, 900);
        picture->DrawInitialWheel();
        picture->redraw().RedrawChart(0);
        picture->redraw().RedrawChart(1);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        // The face turned (every line of the wheel moves): drawn ahead from update(),
        // no paint yet to take it.
        RotateAndRedrawWheel(picture->context(), 97);
        Canvas& star = picture->wheelState().picStar;
        for (int i = 0; i < c.extraLines; ++i) star.Radial(i * 0.0012, 20 + i % 97, 245, Rgb(0x100000 + i % 4096));
        picture->update();
        // The thread names itself once it runs.
        std::set<long> started;
        WaitFor([&] {
            for (long id : ThreadsNamed("drawahead"))
                if (!before.count(id)) started.insert(id);
            return !started.empty();
        }, 10);
        ASSERT_EQ(started.size(), 1u) << "one drawing thread for the picture";
        const long thread = *started.begin();
        ASSERT_TRUE(WaitFor([&] { return ThreadState(thread) == c.threadState; }, 60))
            << "thread state " << ThreadState(thread);

        struct DeadReceiver : QObject {
            const void* dead = nullptr;
            int events = 0;
            bool eventFilter(QObject* o, QEvent*) override {
                events += static_cast<const void*>(o) == dead;
                return false;
            }
        } watch;
        watch.dead = picture;
        delete picture;
        qApp->installEventFilter(&watch);
        EXPECT_TRUE(WaitFor([&] { return ThreadState(thread) == 0; }, 5)) << "the drawing thread still runs";
        // The window the picture stood in (it watched the window's update requests)
        // paints and takes its events as before.
        window.update();
        window.repaint();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&watch);
        EXPECT_EQ(watch.events, 0) << "events for the picture after it went";
    }
}

namespace {
class ChartPictureWindow : public testsupport::KnownChartWindow {};

// Paint events by widget.
struct PaintLog : QObject {
    std::map<QObject*, int> paints;
    long pictureArea = 0;
    QObject* picture = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        ++paints[o];
        if (o == picture)
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) pictureArea += long(r.width()) * r.height();
        return false;
    }
};
}  // namespace

// Day steps of the transit date with the Up key: the picture repaints only the part
// of the wheel the step changed (the fast glyphs and their leaders), the buttons and
// labels standing on the picture are not repainted, and the screen shows what a full
// paint of the picture shows (the offscreen screen is the window's backing store).
TEST_F(ChartPictureWindow, ADateStepRepaintsItsPartOfTheWheelAndNotTheButtonsOnIt) {
    window->resize(1366, 768);
    QApplication::processEvents();
    PaintLog log;
    log.picture = picture;
    std::vector<QWidget*> standing;
    for (QWidget* w : main().picStar->findChildren<QWidget*>())
        if (w != picture && w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)))
            standing.push_back(w);
    ASSERT_GE(standing.size(), 14u) << "the toolbars' buttons, the layer buttons and the labels";
    for (QWidget* w : standing) w->installEventFilter(&log);
    picture->installEventFilter(&log);
    QLineEdit* transit = window->dtPicker[1]->findChild<QLineEdit*>();
    ASSERT_TRUE(transit);
    const QDate before = window->dtPicker[1]->value();
    const QRect square(0, 0, std::min(picture->width(), picture->height()), std::min(picture->width(), picture->height()));
    for (int step = 1; step <= 4; ++step) {
        log.pictureArea = 0;
        log.paints.clear();   // the last step's full paint for the comparison below
        QTest::keyClick(transit, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_GT(log.pictureArea, 0) << "step " << step;
        EXPECT_LT(log.pictureArea, long(square.width()) * square.height() / 4) << "step " << step;
        for (QWidget* w : standing) EXPECT_EQ(log.paints[w], 0) << w->objectName().toStdString() << " step " << step;
        // The picture with the controls standing on it, on the screen and painted anew.
        QWidget* top = picture->window();
        QWidget* host = picture->parentWidget();
        const QRect inHost = square.translated(picture->pos());
        const QPoint at = host->mapTo(top, inHost.topLeft());
        const QImage screen = top->screen()->grabWindow(top->winId(), at.x(), at.y(), square.width(), square.height())
                                  .toImage().convertToFormat(QImage::Format_RGB32);
        const QImage full = host->grab(inHost).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), full.size());
        EXPECT_EQ(testsupport::DifferingPixels(screen, full), 0) << "step " << step;
    }
    EXPECT_EQ(window->dtPicker[1]->value(), before.addDays(4)) << "four day steps";
}

// A dial's span caption stands at the top, where the transit ring's glyphs reach up
// (the transit Aries point stands on the pointer): it is read whole, clear of every
// glyph, text and the cardinal label there ("90" on H4, "10:10" on the arc dials
// were covered by the transit Aries point).
TEST_F(ChartPictureWindow, ADialsSpanCaptionStandsClearOfTheGlyphs) {
    window->resize(1366, 768);
    QApplication::processEvents();
    const engine::Angle arc = main().state().ChartPositions[2][0];
    ASSERT_GT(arc, 0);
    struct Case {
        int item;
        QString span;
    } cases[] = {{4, QStringLiteral("90")},
                 {5, QStringLiteral("45")},
                 {21, engine::FormatDegMin(arc)},
                 {22, engine::FormatDegMin(arc / 2)},
                 {23, engine::FormatDegMin(arc * 2 % 1296000)}};
    const QFontMetricsF fm(MarkTextFont(10));
    for (const Case& c : cases) {
        auto* item = main().findChild<QAction*>(QStringLiteral("mnuDisk(%1)").arg(c.item));
        ASSERT_TRUE(item) << c.item;
        item->trigger();
        QApplication::processEvents();
        const PictureDrawing drawing = picture->CurrentDrawing();
        const PictureMark* span = nullptr;
        for (const PictureMark& m : drawing.marks)
            if (m.look == PictureMark::Look::Text && m.text == c.span && m.box.top() < 100) span = &m;
        ASSERT_TRUE(span) << c.item << " shows no " << c.span.toStdString();
        // The text as painted: its advance, centred in its mark.
        const double advance = fm.horizontalAdvance(c.span);
        const QRectF text(span->box.center().x() - advance / 2, span->box.top(), advance, span->box.height());
        EXPECT_FALSE(text.intersects(AxisLabelUnits(0))) << c.item << " under the cardinal label";
        EXPECT_GE(text.top(), 0) << c.item;
        for (const PictureMark& m : drawing.marks)
            if (&m != span && m.look != PictureMark::Look::Line && m.box.intersects(text))
                ADD_FAILURE() << "dial " << c.item << ": " << c.span.toStdString() << " covered by "
                              << m.control.toStdString() << "(" << m.index << ")";
    }
}
