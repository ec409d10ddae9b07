// The double dial's glyph events: the codes a double-click hands back per array, the
// press table, the tool tips, the drop table (formulas, the manual arc, compositions,
// free-style points) and the highlights. Expected values are worked by hand from a
// few ring positions set on the record.
#include "dials/doubledial_glyphs.h"

#include "dials/doubledial_refresh.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/texts.h"
#include "shell/windownames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace dials::doubledial;

namespace {

constexpr Angle D(double degrees) { return static_cast<Angle>(degrees * 3600); }
constexpr int SU = engine::SU, MO = engine::MO, AR = engine::AR;

struct Fixture {
    std::unique_ptr<engine::ChartState> chart = std::make_unique<engine::ChartState>();
    DoubleDialRecord d;
    Fixture() {
        InitDialTables(d);   // dial size "8 = 45"
        d.InstanceDigit = QStringLiteral("2");
        chart->ChartPositions[2][0] = D(30);   // the main window's current arc
        d.DialCharts[2][0] = D(30);            // the dial's arc, taken at its load
        d.PointerSeconds = D(10);
        d.PointerDegrees = 10;
    }
    // Factor f at `degrees` on every ring.
    void Put(int f, double degrees) {
        for (auto& ring : d.RingPositions) ring[size_t(f)] = D(degrees);
    }
    shell::ControlPayload Source(const char* control, int index) const {
        shell::ControlPayload p;
        p.window = shell::windows::frmDoubleDial;
        p.instance = 2;
        p.control = QString::fromLatin1(control);
        p.index = index;
        return p;
    }
    GlyphEffects Drop(int ring, int i, const char* control, int s, std::array<int, 2> ab = {}) {
        return GlyphDragDrop(d, *chart, ring, i, Source(control, s), ab);
    }
};

}  // namespace

TEST(DoubleDialGlyphDblClick, CodesCaptionsAndHandBackPerArray) {
    // Sun at 12:34 on every ring; the arc of the dial is the main window's.
    struct Case {
        const char* array;
        int outer;
        std::vector<int> options;
        int code;          // box 0; -1: the double-click does nothing
        const char* caption;
        bool send;
    } cases[] = {
        {"imgStarR", 0, {}, 10, "-SU 12:34", true},
        {"imgStarR", 1, {}, 11, "-SU 12:34", true},
        {"imgStarT", 0, {}, 0, "SU 12:34", true},
        {"imgStarT", 1, {}, 1, "SU 12:34", true},
        {"imgStar360", 1, {}, 1, "SU 12:34", true},
        {"imgStarT1", 0, {}, 1, "t SU 12:34", true},
        {"imgStarT1", 1, {}, 0, "r SU 12:34", true},
        {"imgStarV1", 0, {}, 2, "v SU 12:34", true},
        {"imgStarV2", 0, {}, -1, "0:00", false},
        {"imgStarV2", 0, {7}, 3, "v2 SU 12:34", true},
        {"imgStarVM", 0, {}, -1, "0:00", false},
        // Ring 4 under option 4 is chart 0 less the arc, as ring 3 under option 7.
        {"imgStarVM", 0, {4}, 3, "v2 SU 12:34", true},
        {"imgStarTM", 0, {}, -1, "0:00", false},
        // Unmirrored, ring 10 is the other chart reflected: transit 8, natal 10.
        {"imgStarTM", 0, {6}, 8, "t -SU 12:34", true},
        {"imgStarTM", 1, {6}, 10, "t -SU 12:34", true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Put(SU, 12 + 34 / 60.0);
        f.d.OuterChart = c.outer;
        for (int o : c.options) f.d.CheckCircle[size_t(o)] = true;
        f.d.ReplayKey = 52;
        const GlyphArray* a = GlyphArrayOf(QString::fromLatin1(c.array));
        ASSERT_NE(a, nullptr) << c.array;
        const GlyphEffects e = GlyphDblClick(f.d, *f.chart, a->ring, SU);
        SCOPED_TRACE(testing::Message() << c.array << " outer " << c.outer << " code " << c.code);
        EXPECT_EQ(f.d.lblLastAngleText, QString::fromUtf8(c.caption));
        if (c.code < 0) {
            EXPECT_FALSE(e.record || e.refresh || e.send);
            EXPECT_EQ(f.d.PointerSeconds, D(10));
            continue;
        }
        ASSERT_TRUE(e.record);
        EXPECT_EQ(*e.record, (std::array<int, 4>{c.code, SU, -1, -1}));
        EXPECT_FALSE(e.recordBox4);   // a glyph pick leaves box 4 as it was
        EXPECT_EQ(f.d.PointerSeconds, D(12 + 34 / 60.0));
        EXPECT_DOUBLE_EQ(f.d.PointerDegrees, (12 * 60 + 34) / 60.0);
        EXPECT_TRUE(e.refresh);
        EXPECT_EQ(e.send, c.send);
        EXPECT_EQ(f.d.ReplayKey, a->ring == 0 ? 52 : 0);
    }
}

TEST(DoubleDialGlyphDblClick, DirectedRingsHandBackOnlyWhileTheArcIsTheMainWindows) {
    for (const char* array : {"imgStarV1", "imgStarV2", "imgStarVM"}) {
        Fixture f;
        f.d.CheckCircle[4] = f.d.CheckCircle[7] = true;
        f.Put(MO, 100);
        f.chart->ChartPositions[2][0] = D(31);   // the main window's arc moved on, the dial is locked
        const GlyphEffects e = GlyphDblClick(f.d, *f.chart, GlyphArrayOf(QString::fromLatin1(array))->ring, MO);
        EXPECT_EQ(f.d.PointerSeconds, D(100)) << array;   // the pointer still turns
        EXPECT_TRUE(e.refresh) << array;
        EXPECT_FALSE(e.send) << array;
    }
    // The undirected rings hand back whatever the arc.
    Fixture f;
    f.chart->ChartPositions[2][0] = D(31);
    EXPECT_TRUE(GlyphDblClick(f.d, *f.chart, 1, MO).send);
}

TEST(DoubleDialGlyphDblClick, HighlightsOnlyTheChosenGlyph) {
    Fixture f;
    // Highlights left from a marker selection on the inner chart and the arc rings.
    f.d.GlyphBorder[9][SU] = f.d.GlyphBold[9][SU] = true;
    f.d.GlyphBorder[12][SU] = f.d.GlyphBorder[13][MO] = f.d.GlyphBorder[11][SU] = true;
    GlyphDblClick(f.d, *f.chart, 5, MO);
    EXPECT_TRUE(f.d.GlyphBorder[5][MO] && f.d.GlyphBold[5][MO]);
    EXPECT_FALSE(f.d.GlyphBorder[9][SU] || f.d.GlyphBold[9][SU]);
    // The manual-arc rings and the 360 ring are not cleared.
    EXPECT_TRUE(f.d.GlyphBorder[11][SU] && f.d.GlyphBorder[12][SU] && f.d.GlyphBorder[13][MO]);

    // imgStarT marks the glyph of the latest press, none before any press.
    Fixture g;
    GlyphDblClick(g.d, *g.chart, 1, MO);
    for (const auto& row : g.d.GlyphBorder)
        for (bool b : row) EXPECT_FALSE(b);
    shell::ControlPayload drag;
    g.d.DragActiveT = true;
    GlyphMouseDown(g.d, 13, SU, 1, 0, drag);   // pressed on the 360 ring
    GlyphDblClick(g.d, *g.chart, 13, SU);
    EXPECT_TRUE(g.d.GlyphBorder[1][SU] && g.d.GlyphBold[1][SU]);
    EXPECT_FALSE(g.d.GlyphBorder[13][SU]);
    EXPECT_FALSE(g.d.DragActiveT);
}

TEST(DoubleDialGlyphDblClick, ManualRingMakesAManualPointAtTheFoldedPosition) {
    Fixture f;
    // Ring 12 at 100:30 on the 45-degree dial folds to 10:30.
    f.d.RingPositions[12][SU] = D(100.5);
    const GlyphEffects e = GlyphDblClick(f.d, *f.chart, 12, SU);
    EXPECT_EQ(f.d.PointerSeconds, D(10.5));
    EXPECT_EQ(f.d.lblLastAngleText, QStringLiteral("10:30"));
    ASSERT_TRUE(e.manual);
    EXPECT_EQ(e.manual->position, D(10.5));
    EXPECT_EQ(e.manual->text, QStringLiteral("SUv(Manual)"));
    ASSERT_TRUE(e.record);
    EXPECT_EQ(*e.record, (std::array<int, 4>{5, 23, -1, 0}));
    EXPECT_EQ(e.recordBox4, QStringLiteral("10:30"));
    EXPECT_TRUE(e.refresh && e.send);
}

TEST(DoubleDialGlyphDblClick, MirroredGlyphIsAQuickLookOnly) {
    Fixture f;
    OpenDoubleDial(f.d);
    f.d.InstanceDigit = QStringLiteral("2");
    f.d.fit.DialSide = 750;
    LayoutDialRings(f.d);
    f.d.DialReady = true;
    f.d.RingPositions[2][MO] = D(50);
    f.d.lblLastAngleText = QStringLiteral("SU 1:00");
    const GlyphEffects e = GlyphDblClick(f.d, *f.chart, 2, MO);
    EXPECT_TRUE(e.fastRedrawn);
    EXPECT_FALSE(e.refresh || e.record || e.send);
    EXPECT_DOUBLE_EQ(f.d.LiveDialAngle, 50);
    EXPECT_DOUBLE_EQ(f.d.TempPointerDegrees, 50);
    EXPECT_FALSE(f.d.TempPointerActive);
    EXPECT_EQ(f.d.lblCheckCircleText, QStringLiteral("5:00"));   // the fast redraw ran at 50 on the 45 dial
    EXPECT_EQ(f.d.PointerSeconds, D(10));
    EXPECT_EQ(f.d.lblLastAngleText, QStringLiteral("SU 1:00"));
}

TEST(DoubleDialGlyphDblClick, ExtraPoint) {
    Fixture f;
    f.d.ProPointPositions[3] = D(200.25);
    f.d.ProPointLabels[3] = QStringLiteral("SolarDay");
    const GlyphEffects e = ProPointDblClick(f.d, 3);
    EXPECT_EQ(f.d.PointerSeconds, D(200.25));
    EXPECT_EQ(f.d.lblLastAngleText, QStringLiteral("SolarDay 200:15"));
    EXPECT_EQ(*e.record, (std::array<int, 4>{4, 3, -1, -1}));
    EXPECT_EQ(e.recordBox4, QStringLiteral("3"));
    EXPECT_TRUE(e.refresh && e.send);
    EXPECT_FALSE(ProPointDblClick(f.d, 9).record);
}

TEST(DoubleDialGlyphPress, PickTableAndDrag) {
    Fixture f;
    shell::ControlPayload drag;
    // Outer chart with Shift: kind 1, row 1 both the pressed glyph.
    ASSERT_TRUE(GlyphMouseDown(f.d, 1, MO, 1, 1, drag));
    EXPECT_EQ(drag.window, shell::windows::frmDoubleDial);
    EXPECT_EQ(drag.instance, 2);
    EXPECT_EQ(drag.control, QStringLiteral("imgStarT"));
    EXPECT_EQ(drag.index, MO);
    EXPECT_TRUE(f.d.DragActiveT);
    EXPECT_EQ(f.d.markers[1].PickKind, 1);
    EXPECT_EQ(f.d.PickedFactors[1], (std::array<int, 2>{MO, MO}));
    EXPECT_EQ(f.d.PickRing, 1);
    EXPECT_EQ(f.d.DragButton, 1);
    EXPECT_EQ(f.d.DragShift, 1);

    // The mirrored ring: always kind 0, row 0.
    GlyphMouseDown(f.d, 2, SU, 2, 1, drag);
    EXPECT_TRUE(f.d.DragActiveV);
    EXPECT_EQ(f.d.markers[2].PickKind, 0);
    EXPECT_EQ(f.d.PickedFactors[0], (std::array<int, 2>{SU, SU}));
    EXPECT_EQ(f.d.DragButton, 2);

    // The inner chart with Ctrl: kind 2, PickRing 0, the button not recorded.
    GlyphMouseDown(f.d, 9, AR, 1, 2, drag);
    EXPECT_TRUE(f.d.DragActiveT1);
    EXPECT_EQ(f.d.markers[0].PickKind, 2);
    EXPECT_EQ(f.d.PickedFactors[2], (std::array<int, 2>{AR, AR}));
    EXPECT_EQ(f.d.PickRing, 0);
    EXPECT_EQ(f.d.DragButton, 2);

    // Ring 5: row 0, PickRing 2.
    GlyphMouseDown(f.d, 5, MO, 1, 0, drag);
    EXPECT_TRUE(f.d.DragActiveV1);
    EXPECT_EQ(f.d.PickedFactors[0], (std::array<int, 2>{MO, MO}));
    EXPECT_EQ(f.d.PickRing, 2);

    // Shift and Ctrl together pick no row.
    const auto before = f.d.PickedFactors;
    GlyphMouseDown(f.d, 1, SU, 1, 3, drag);
    EXPECT_EQ(f.d.PickedFactors, before);

    // A right press with Shift on a ring glyph hides nothing and still drags.
    EXPECT_TRUE(GlyphMouseDown(f.d, 3, SU, 2, 1, drag));
    EXPECT_EQ(drag.control, QStringLiteral("imgStarV2"));
    EXPECT_FALSE(f.d.GlyphHidden[3][SU]);
    EXPECT_TRUE(GlyphMouseDown(f.d, 11, SU, 1, 0, drag));
    EXPECT_EQ(drag.control, QStringLiteral("imgStarV3"));

    // Rings 4 and 10 have no press; bad indexes do nothing.
    EXPECT_FALSE(GlyphMouseDown(f.d, 4, SU, 1, 0, drag));
    EXPECT_FALSE(GlyphMouseDown(f.d, 10, SU, 1, 0, drag));
    EXPECT_FALSE(GlyphMouseDown(f.d, 1, 23, 1, 0, drag));
    EXPECT_FALSE(GlyphMouseDown(f.d, 6, SU, 1, 0, drag));

    // Extra points: right with Shift hides without a drag, anything else drags.
    f.d.imgStarPro[3].visible = true;
    EXPECT_FALSE(ProPointMouseDown(f.d, 3, 2, 1, drag));
    EXPECT_FALSE(f.d.imgStarPro[3].visible);
    EXPECT_TRUE(ProPointMouseDown(f.d, 4, 2, 0, drag));
    EXPECT_EQ(drag.control, QStringLiteral("imgStarPro"));
    EXPECT_EQ(f.d.DragButton, 2);
}

TEST(DoubleDialGlyphHover, ToolTipsAndQuickLookWhileTheButtonIsHeld) {
    Fixture f;
    f.Put(SU, 12 + 34 / 60.0);
    const QString sun = QStringLiteral("อาทิตย์");
    const QString pos = QStringLiteral("12:34:00,12มษ34,12:34");
    bool held = false;
    struct Case { int ring; QString tip; } cases[] = {
        {0, sun + QStringLiteral("(สะท้อน)") + pos},
        {1, sun + QStringLiteral(" ") + pos},
        {13, sun + QStringLiteral(" ") + pos},
        {2, sun + QStringLiteral("(สะท้อน)") + pos},
        {5, QStringLiteral("v ") + sun + QStringLiteral(" ") + pos},
        {9, QStringLiteral("t ") + sun + QStringLiteral(" ") + pos},
        {4, QString()},    // option 4 not ticked
        {3, QString()},
        {10, QString()},
        {11, QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphMouseMove(f.d, *f.chart, c.ring, SU, held), c.tip) << c.ring;
    f.d.CheckCircle[4] = true;
    EXPECT_EQ(GlyphMouseMove(f.d, *f.chart, 4, SU, held), QStringLiteral("v2 ") + sun + QStringLiteral(" ") + pos);
    // Ring 12 folded into the 45-degree span: 100:30 reads 10:30:00.
    f.d.RingPositions[12][SU] = D(100.5);
    EXPECT_EQ(GlyphMouseMove(f.d, *f.chart, 12, SU, held), sun + QStringLiteral(" 10:30:00"));

    // Held: rings 10 and 4 turn the face at once, then the flag is down.
    f.d.RingPositions[10][MO] = D(70);
    held = true;
    GlyphEffects e;
    EXPECT_TRUE(GlyphMouseMove(f.d, *f.chart, 10, MO, held, &e).isEmpty());
    EXPECT_FALSE(held);
    EXPECT_TRUE(e.fastRedrawn);
    EXPECT_DOUBLE_EQ(f.d.LiveDialAngle, 70);
    EXPECT_EQ(f.d.PointerSeconds, D(10));
    // The outer chart's glyphs give their tip also while held.
    held = true;
    EXPECT_FALSE(GlyphMouseMove(f.d, *f.chart, 1, SU, held).isEmpty());
    EXPECT_TRUE(held);
}

TEST(DoubleDialGlyphDrop, FormulasFromTwoGlyphs) {
    Fixture f;
    struct Case { int outer, target; const char* source; std::array<int, 2> ab; const char* formula; } cases[] = {
        {0, 0, "imgStarT", {}, "[SUr]/[-MOr]"},      // the Sun on the reflected Moon
        {1, 0, "imgStarT", {}, "[SUt]/[-MOt]"},
        {0, 0, "imgStarV2", {}, "(SUr/MOr)"},
        {0, 1, "imgStarR", {}, "[MOr]/[-SUr]"},
        {1, 1, "imgStarV2", {}, "[MOt]/[-SUt]"},
        {0, 3, "imgStarT", {}, "[SUr]/[-MOr]"},
        {0, 0, "imgStarUraT", {engine::MA, engine::JU}, "MAr+JUr+MOr"},
        {1, 3, "imgStarUraT", {engine::MA, engine::JU}, "MAt+JUt+MOt"},
    };
    for (const Case& c : cases) {
        f.d.OuterChart = c.outer;
        const GlyphEffects e = f.Drop(c.target, MO, c.source, SU, c.ab);
        ASSERT_TRUE(e.formula) << c.formula;
        EXPECT_EQ(*e.formula, QString::fromLatin1(c.formula));
        EXPECT_FALSE(e.compose || e.refresh) << c.formula;
    }
}

TEST(DoubleDialGlyphDrop, ManualArcPutsTheDraggedGlyphOnTheTarget) {
    // Natal Sun at 50, Moon at 100 (the Aries point at 0); the manual-arc ring shown.
    auto chart = std::make_unique<engine::ChartState>();
    engine::ChartView view;
    chart->ChartPositions[0][SU] = D(50);
    chart->ChartPositions[0][MO] = D(100);
    Fixture f;
    f.d.CheckCircle[10] = true;
    LoadDialData(f.d, *chart, view);
    const GlyphEffects e = f.Drop(1, MO, "imgStarV4", SU);
    EXPECT_EQ(f.d.ManualArc, D(50));
    EXPECT_TRUE(e.refresh);
    LoadDialData(f.d, *chart, view);
    EXPECT_EQ(f.d.RingPositions[12][SU], f.d.RingPositions[1][MO]);
    // The arc and its three 22.5-degree equivalents.
    EXPECT_EQ(SolarArcReadout(f.d), QStringLiteral("SolarArc=5:00,27:30,50:00,72:30"));

    // The other way round the arc is negative, kept unwrapped.
    f.Drop(1, SU, "imgStarV4", MO);
    EXPECT_EQ(f.d.ManualArc, -D(50));
    // A reflected glyph of ring 11 on the mirrored ring: ring 2 less ring 0.
    f.d.RingPositions[2][MO] = D(30);
    f.d.RingPositions[0][SU] = D(310);
    f.Drop(2, MO, "imgStarV3", SU);
    EXPECT_EQ(f.d.ManualArc, -D(280));
    f.d.RingPositions[1][SU] = D(50);
    f.Drop(2, MO, "imgStarV4", SU);
    EXPECT_EQ(f.d.ManualArc, -D(20));

    // Dragged over the outer chart, the arc turns at once without a redraw.
    f.d.ManualArc = 0;
    f.d.RingPositions[1][MO] = D(100);
    GlyphDragOver(f.d, 1, MO, f.Source("imgStarV4", SU));
    EXPECT_EQ(f.d.ManualArc, D(50));
    GlyphDragOver(f.d, 1, SU, f.Source("imgStarV3", MO));   // only ring 12's glyphs
    EXPECT_EQ(f.d.ManualArc, D(50));
}

TEST(DoubleDialGlyphDrop, CompositionsAndTheRowsThatDoNothing) {
    struct Case {
        int target;
        const char* source;
        int s;
        int family;    // ComposePicturePoint family, -1 none
        const char* why;
    } cases[] = {
        {1, "imgStarT", SU, ComposeOuter, "outer on outer"},
        {1, "imgStarT", MO, -1, "a glyph on itself"},
        {1, "imgStarV1", SU, -1, "a directed glyph: its arc would not last"},
        {1, "imgStarUraT", 0, ComposeOuter, "a marker of the outer chart"},
        {2, "imgStarT1", SU, ComposeOuter, "any other glyph on the mirrored ring"},
        {9, "imgStarT1", SU, ComposeInner, "inner on inner"},
        {9, "imgStarT1", MO, -1, "inner on itself"},
        {5, "imgStarT", SU, ComposeRing5, "outer on ring 5"},
        {5, "imgStarV1", MO, -1, "ring 5 on itself"},
        {13, "imgStarT", SU, ComposeOuter, "outer on the 360 ring"},
        {13, "imgStar360", SU, ComposeOuter, "360 on 360"},
        {13, "imgStar360", MO, -1, "360 on itself"},
        {13, "imgStarUraM", 1, ComposeOuter, "a 360 marker"},
        {13, "imgStarR", SU, -1, "not named for the 360 ring"},
        {0, "imgStarV1", SU, -1, "not named for imgStarR"},
        {10, "imgStarT", SU, -1, "imgStarTM takes only free-style glyphs"},
        {12, "imgStarT", SU, -1, "imgStarV4 takes only free-style glyphs"},
        {1, "cmdRefresh", SU, -1, "an unknown source"},
    };
    for (const Case& c : cases) {
        Fixture f;
        const GlyphEffects e = f.Drop(c.target, MO, c.source, c.s);
        if (c.family < 0) {
            EXPECT_FALSE(e.compose || e.refresh || e.formula || e.record) << c.why;
            continue;
        }
        ASSERT_TRUE(e.compose) << c.why;
        EXPECT_EQ(e.compose->family, c.family) << c.why;
        EXPECT_EQ(e.compose->index, MO) << c.why;
    }

    // A drop from another double dial, or of a glyph index out of range, does nothing.
    Fixture f;
    shell::ControlPayload other = f.Source("imgStarT", SU);
    other.instance = 1;
    EXPECT_FALSE(GlyphDragDrop(f.d, *f.chart, 1, MO, other).compose);
    EXPECT_FALSE(f.Drop(0, MO, "imgStarT", 40).formula);

    // The mirrored glyph that was pressed, dropped back on itself: only the flag.
    shell::ControlPayload drag;
    GlyphMouseDown(f.d, 2, MO, 1, 0, drag);
    const GlyphEffects back = f.Drop(2, MO, "imgStarV", MO);
    EXPECT_FALSE(back.compose);
    EXPECT_FALSE(f.d.DragActiveV);
    GlyphMouseDown(f.d, 2, SU, 1, 0, drag);
    const GlyphEffects composed = f.Drop(2, MO, "imgStarV", SU);
    ASSERT_TRUE(composed.compose);
    // The flag drops only after the composition has taken the pressed pair.
    EXPECT_TRUE(f.d.DragActiveV);
    EXPECT_TRUE(composed.compose->lowerDragActiveV);
    GlyphMouseDown(f.d, 9, MO, 1, 0, drag);
    f.Drop(9, MO, "imgStarT1", MO);
    EXPECT_FALSE(f.d.DragActiveT1);

    // The mirrored glyph of a factor on its outer glyph is that glyph's double-click.
    f.Put(MO, 100);
    const GlyphEffects dbl = f.Drop(1, MO, "imgStarV", MO);
    EXPECT_EQ(f.d.PointerSeconds, D(100));
    ASSERT_TRUE(dbl.record);
    EXPECT_EQ((*dbl.record)[0], 0);
    EXPECT_TRUE(dbl.send && dbl.refresh);
    EXPECT_TRUE(f.Drop(2, SU, "imgStarT", SU).record);
}

TEST(DoubleDialGlyphDrop, FreestylePointsPinnedOnRingsAndRecoloured) {
    Fixture f;
    f.d.RingPositions[9][MO] = D(120);
    f.d.RingPositions[5][MO] = D(80);
    f.d.RingPositions[12][MO] = D(100.5);   // folds to 10:30 on the 45 dial
    struct Case { int target, k; std::optional<Angle> value; int selector; wheel::Rgb colour; } cases[] = {
        {9, 0, D(120), 1, wheel::colour::Red},
        {5, 8, D(80), 2, wheel::colour::Red},
        {12, 9, D(10.5), 2, wheel::colour::Blue},
        {1, 17, std::nullopt, 0, wheel::colour::Blue},   // recoloured only
        {2, 3, std::nullopt, 0, wheel::colour::Red},
        {10, 3, std::nullopt, 0, wheel::colour::Red},
    };
    for (const Case& c : cases) {
        const GlyphEffects e = f.Drop(c.target, MO, "imgStarFreestyle", c.k);
        ASSERT_TRUE(e.freestyle) << c.target;
        EXPECT_EQ(e.freestyle->k, c.k);
        EXPECT_EQ(e.freestyle->colour, c.colour) << c.target;
        EXPECT_EQ(e.freestyle->value, c.value) << c.target;
        if (c.value) {
            EXPECT_EQ(e.freestyle->ringSelector, c.selector) << c.target;
        }
        EXPECT_FALSE(e.compose) << c.target;
    }
    // Not on the reflected ring; no slot 18.
    EXPECT_FALSE(f.Drop(0, MO, "imgStarFreestyle", 1).freestyle);
    EXPECT_FALSE(f.Drop(9, MO, "imgStarFreestyle", 18).freestyle);
}

TEST(DoubleDialGlyphEffects, RunInTheirOrder) {
    struct Recorder : GlyphSteps {
        std::vector<std::string> calls;
        void PlaceManualPoint(const GlyphEffects::ManualPoint&) override { calls.push_back("manual"); }
        void PinFreestyle(const GlyphEffects::Freestyle&) override { calls.push_back("freestyle"); }
        void EnterFormula(const QString&) override { calls.push_back("formula"); }
        const DoubleDialRecord* d = nullptr;
        void ComposePicturePoint(int, int) override {
            calls.push_back(d && d->DragActiveV ? "compose, V pending" : "compose");
        }
        void RefreshDial() override { calls.push_back("refresh"); }
        void ShowFastRedraw() override { calls.push_back("fast"); }
        void SetPointRecord(const std::array<int, 4>&, const std::optional<QString>& box4) override {
            calls.push_back(box4 ? "record+4" : "record");
        }
        void SendPointToMain() override { calls.push_back("send"); }
    };
    Fixture f;
    Recorder r;
    // The manual point is placed before the redraw; the record is written after it.
    RunGlyphEffects(f.d, GlyphDblClick(f.d, *f.chart, 12, SU), r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"manual", "refresh", "record+4", "send"}));
    r.calls.clear();
    RunGlyphEffects(f.d, f.Drop(9, MO, "imgStarFreestyle", 2), r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"freestyle"}));
    // An arc drop only redraws; the record keeps the last pick.
    r.calls.clear();
    RunGlyphEffects(f.d, f.Drop(1, MO, "imgStarV4", SU), r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"refresh"}));
    // A mirrored glyph dropped on another: composed while its press is pending, then lowered.
    r.calls.clear();
    r.d = &f.d;
    shell::ControlPayload drag;
    GlyphMouseDown(f.d, 2, SU, 1, 0, drag);
    RunGlyphEffects(f.d, f.Drop(2, MO, "imgStarV", SU), r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"compose, V pending"}));
    EXPECT_FALSE(f.d.DragActiveV);
}
