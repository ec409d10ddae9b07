// The multi-ring list against a plain transcription of its ring scans
// (bench/picturemultiring_plain.h; listed orderings kept as texts) on random charts,
// the rings it visits and their labels.
#include "picturetools/multiring.h"

#include "engine/aspects.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "scanfixture.h"
#include "../../bench/picturemultiring_plain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace picturetools;
using namespace scanfixture;

using plainpictures::multiring::PlainRingScan;
using plainpictures::multiring::PlainRow;

namespace {

// Checks the scan's rows against the plain transcription's, position by position, so order counts
// as well as content. The ASSERT lines leave only this helper, not the test that called it, so a
// caller that goes on to further scans has to ask HasFailure itself.
void ExpectSame(const std::vector<PictureRow>& got, const std::vector<PlainRow>& want, const QString& what) {
    ASSERT_EQ(got.size(), want.size()) << qPrintable(what);
    for (size_t i = 0; i < want.size(); ++i) {
        const PictureRow& g = got[i];
        const PlainRow& w = want[i];
        const QString where = what + QStringLiteral(" row %1").arg(i);
        // The cell counts must agree before the loop below, which indexes both rows by the plain
        // row's size.
        ASSERT_EQ(g.cells.size(), w.cells.size()) << qPrintable(where);
        for (size_t k = 0; k < w.cells.size(); ++k)
            EXPECT_EQ(g.cells[k], w.cells[k]) << qPrintable(where) << " column " << k;
        // The plain row's x stands for the longitude and its s for the offset.
        EXPECT_EQ(std::tie(g.a, g.b, g.c, g.ring, g.family, g.longitude, g.offset),
                  std::tie(w.a, w.b, w.c, w.ring, w.family, w.x, w.s))
            << qPrintable(where);
        EXPECT_EQ(std::tie(g.formulaColour, g.orbColour, g.orbBold), std::tie(w.colour, w.orbColour, w.bold))
            << qPrintable(where);
        // One differing row usually shifts those after it, so the comparison ends at the first row
        // with a failure.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace

// Runs each ring and family of the scan beside its plain counterpart with the same request, and
// compares the rows and the running counter.
TEST(MultiRingScan, RingScansMatchTheirLoops) {
    struct Case {
        const char* what;
        int opt, orb;
        bool neptune, personal;
        int directionMode;
    } cases[] = {
        {"option 3 orb 60 (the window's start)", 3, 60, false, false, 0},
        {"option 0 orb 30 with the hypotheticals", 0, 30, true, false, 1},
        {"option 4 orb 45, personal pictures", 4, 45, true, true, 2},
        {"option 2 orb 120, progression", 2, 120, false, false, 3},
        {"option 4 orb 0, MC arc", 4, 0, false, false, 6},
    };
    for (unsigned seed = 11; seed <= 13; ++seed) {
        engine::ChartState chart = RandomChart(seed);
        for (const Case& c : cases) {
            chart.DirectionMode = c.directionMode;
            // Seeds 11 and 13 give type 1, seed 12 gives type 0.
            chart.LunarArcType = int(seed % 2);
            PictureScanRequest q = AllShown();
            // Angles are seconds of arc, 1296000 to the full circle. Seed 11 gives 1152019; seed
            // 13 gives 1361477, which wraps to 65477.
            q.point = Angle((seed * 104729u) % 1296000u);
            q.orbMinutes = c.orb;
            q.chkTransNeptune = c.neptune;
            q.personalPicturesOnly = c.personal;
            // Ring 3 is scanned under each direction method here, even where a search would not
            // visit it, as under method 1.
            for (int ring = 0; ring <= 3; ++ring)
                for (int fam = 0; fam < 4; ++fam) {
                    // Each scan works on its own copy, so nothing one of them writes to the chart
                    // can reach the other or the next family.
                    engine::ChartState mine = chart, plain = chart;
                    PictureScanResult got;
                    got.rowCounter = 5;   // a ring scan continues the counter of the rings before it
                    PlusScanFamily(mine, q, fam, ring, c.opt, got);
                    std::vector<PlainRow> want;
                    // Must start at the same 5 as got.rowCounter, or the counters could not agree
                    // at the end.
                    int counter = 5;
                    PlainRingScan(plain, q, fam, ring, c.opt, want, counter);
                    ExpectSame(got.rows, want,
                               QStringLiteral("%1, seed %2, ring %3, family %4").arg(c.what).arg(seed).arg(ring).arg(fam));
                    EXPECT_EQ(got.rowCounter, counter);
                    if (HasFailure()) return;
                }
        }
    }
}

// Buttons 1, 2 and 3 stand for the radix, directed and transit rings. Ring 3 has no button of its
// own: it follows ring 2 when Check2Direction is set and the direction method is 0. The transit
// ring comes last although its number is 1.
TEST(MultiRingScan, RingsVisitedAndTheirLabels) {
    struct Case {
        const char* what;
        std::array<bool, 4> buttons;
        bool directedShown, transitShown, check2Direction;
        int directionMode;
        std::vector<int> rings;
    } cases[] = {
        {"radix alone (the window's start)", {false, true, false, false}, true, true, false, 0, {0}},
        {"all three, transit shown last", {false, true, true, true}, true, true, false, 0, {0, 2, 1}},
        {"second directed ring under the first solar arc", {false, true, true, true}, true, true, true, 0, {0, 2, 3, 1}},
        {"no second directed ring under another method", {false, false, true, false}, true, true, true, 1, {2}},
        {"directed ring not on the wheel", {false, false, true, true}, false, true, true, 0, {1}},
        {"transit ring not on the wheel", {false, false, false, true}, true, false, false, 0, {}},
        {"no button", {false, false, false, false}, true, true, true, 0, {}},
    };
    for (const Case& c : cases) {
        engine::ChartState chart = RandomChart(3);
        chart.DirectionMode = c.directionMode;
        PictureScanRequest q = AllShown();
        q.ringButtons = c.buttons;
        // A ring switched off hides its glyphs 0 and 22.
        q.glyphs.imgStarV[0] = q.glyphs.imgStarV[22] = c.directedShown;
        q.glyphs.imgStarT[0] = q.glyphs.imgStarT[22] = c.transitShown;
        q.Check2Direction = c.check2Direction;
        EXPECT_EQ(PlusScanRings(chart, q), c.rings) << c.what;
        // The hypothetical bodies' box hides glyph 22 of rings that stay on.
        q.glyphs.imgStarV[22] = q.glyphs.imgStarT[22] = false;
        // The same rings are expected again, so glyph 22 by itself must not decide whether a ring
        // counts as shown.
        EXPECT_EQ(PlusScanRings(chart, q), c.rings) << c.what << ", the hypothetical bodies hidden";
    }

    const QString v = QStringLiteral("v");
    // A directed label is v, the method's glyph and a space; a ring and method without a label
    // give an empty text, without the space.
    auto directed = [&](int code) { return v + platform::GlyphChar(code) + " "; };
    struct Label {
        int ring, mode, lunar;
        QString text;
    } labels[] = {
        {0, 0, 0, "R "}, {1, 5, 0, "T "}, {2, 0, 0, directed(216)}, {2, 1, 0, directed(217)},
        {2, 2, 0, directed(218)}, {2, 2, 1, directed(221)}, {2, 3, 0, "p "}, {2, 6, 0, ""},
        {3, 0, 0, directed(217)}, {3, 1, 0, directed(216)}, {3, 2, 0, ""},
    };
    // Ring 3 carries the opposite glyph of ring 2: under method 0 ring 2 has 216 and ring 3 has
    // 217, under method 1 the other way round. The lunar arc type matters under method 2, where 0
    // gives 218 and 1 gives 221.
    for (const Label& l : labels) {
        engine::ChartState chart;
        chart.DirectionMode = l.mode;
        chart.LunarArcType = l.lunar;
        EXPECT_EQ(PlusRingLabel(chart, l.ring), l.text) << l.ring << " " << l.mode << " " << l.lunar;
    }
}

TEST(MultiRingScan, SearchListsEveryRingInFactorKeyOrder) {
    engine::ChartState chart = RandomChart(21);
    // Method 0 is needed for the second directed ring, which the expected list below includes.
    chart.DirectionMode = 0;
    PictureScanRequest q = AllShown();
    q.point = 777777;
    q.orbMinutes = 60;
    // The same class goes to the plain scan as its option argument, 3; the two must be changed
    // together.
    q.harmonicClass = 3;
    q.family = FamilyMinusMinus;
    q.ringButtons = {false, true, true, true};
    q.Check2Direction = true;
    // Distinct texts show which boxes the search overwrites: box 4 takes the counter, while 0 and
    // 10 keep theirs.
    for (int i = 0; i < 11; ++i) q.mainHeaderBoxes[i] = QStringLiteral("m%1").arg(i);
    const PictureScanResult got = RunPlusScan(chart, q);
    std::vector<PlainRow> want;
    int counter = 0;
    // The visiting order of the search, with one counter running through all four rings.
    for (int ring : {0, 2, 3, 1}) {
        engine::ChartState plain = chart;
        PlainRingScan(plain, q, FamilyMinusMinus, ring, 3, want, counter);
    }
    // The sort has to be stable: rows of different rings with the same key stay in the order 0, 2,
    // 3, 1, and the row-by-row comparison depends on that.
    std::stable_sort(want.begin(), want.end(),
                     [](const PlainRow& x, const PlainRow& y) { return x.cells[17] < y.cells[17]; });
    ExpectSame(got.rows, want, "four rings");
    EXPECT_EQ(got.sortKey, PlSortStar);
    EXPECT_EQ(got.headerBoxes[4], QString::number(counter));
    EXPECT_EQ(got.headerBoxes[0], "m0");
    EXPECT_EQ(got.headerBoxes[10], "m10");
    // A-B-C lists A-B-C and never A-C-B; no row uses a factor twice.
    for (const PictureRow& r : got.rows) EXPECT_TRUE(r.a != r.b && r.b != r.c && r.a != r.c);
    // The second and third factors are stored smaller first, so 3, 4, 9 and 3, 9, 4 in one ring
    // make the same entry and the second insert fails. The ring is part of the entry because a
    // triple may recur in another ring.
    std::set<std::tuple<int, int, int, int>> seen;
    for (const PictureRow& r : got.rows)
        EXPECT_TRUE(seen.insert({r.ring, r.a, std::min(r.b, r.c), std::max(r.b, r.c)}).second)
            << r.ring << " " << r.a << " " << r.b << " " << r.c;

    // With no ring the list is empty and box 4 reads 0.
    q.ringButtons = {};
    const PictureScanResult none = RunPlusScan(chart, q);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.headerBoxes[4], "0");
}

TEST(MultiRingWindow, HeaderBoxesAndPaneLayout) {
    // The last two boxes have no sort column and give -1.
    const int keys[8] = {17, 5, 11, 9, 4, 13, -1, -1};
    for (int box = 0; box < 8; ++box) EXPECT_EQ(PlusHeaderBoxSortKey(box), keys[box]) << box;

    // A window 8025 high at load: the correction is 7950 - 8025 = -75.
    struct Case {
        int height;
        bool hidden;
        int list, top;
    } cases[] = {
        {8595, false, 6145, 6525},   // 8595 - 980 - 1395 - 75, then + 380
        {8595, true, 7775, 8475},    // 8595 - 820, then + 700
        {4000, false, 3150, 1930},   // the list held at 3150; the pane follows 1550
    };
    for (const Case& c : cases) {
        // The correction of -75 enters only while the pane is shown. For height 4000 that leaves
        // 4000 - 980 - 1395 - 75 = 1550, below the list's minimum of 3150, yet the pane's top is
        // still reckoned from 1550, giving 1930.
        const PaneLayout l = PlusPaneLayout(c.height, c.hidden, -75);
        EXPECT_EQ(l.listHeight, c.list) << c.height << " " << c.hidden;
        EXPECT_EQ(l.paneTop, c.top) << c.height << " " << c.hidden;
    }
}
