// The sensitive-point list against a plain transcription of its loops
// (bench/picturesensitive_plain.h): the family scans (keys kept as a text searched by
// substring, as the window keeps them) and the t=r/v list on random charts, then
// hand-made charts for the texts the list shows.
#include "picturetools/sensitivepoint.h"

#include "engine/aspects.h"
#include "engine/texts.h"
#include "scanfixture.h"
#include "../../bench/picturesensitive_plain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace picturetools;
using namespace scanfixture;

using plainpictures::sensitive::PlainFamilyScan;
using plainpictures::sensitive::PlainList;
using plainpictures::sensitive::PlainRow;
using plainpictures::sensitive::PlainTrv;

namespace {

// Compares rows in order, so both sides must be sorted alike before the call. The size checks
// guard the indexing that follows. A failed ASSERT leaves only this function, not the test, so
// callers running many charts ask HasFailure() themselves and stop there.
void ExpectSame(const PictureScanResult& got, const PlainList& want, const QString& what) {
    ASSERT_EQ(got.rows.size(), want.rows.size()) << qPrintable(what);
    EXPECT_EQ(got.rowCounter, want.counter) << qPrintable(what);
    for (size_t i = 0; i < want.rows.size(); ++i) {
        const PictureRow& g = got.rows[i];
        const PlainRow& w = want.rows[i];
        const QString where = what + QStringLiteral(" row %1").arg(i);
        ASSERT_EQ(g.cells.size(), w.cells.size()) << qPrintable(where);
        for (size_t k = 0; k < w.cells.size(); ++k)
            EXPECT_EQ(g.cells[k], w.cells[k]) << qPrintable(where) << " column " << k;
        // One comparison for eight fields: any difference fails the whole tuple, and the message
        // does not name the field.
        EXPECT_EQ(std::tie(g.a, g.b, g.c, g.ring, g.family, g.handBackKind, g.aspect, g.mark),
                  std::tie(w.a, w.b, w.c, w.ring, w.family, w.kind, w.aspect, w.mark))
            << qPrintable(where);
        EXPECT_EQ(g.longitude, w.x) << qPrintable(where);
        EXPECT_EQ(g.offset, w.s) << qPrintable(where);
        EXPECT_EQ(g.formulaColour, w.colour) << qPrintable(where);
        EXPECT_EQ(g.orbColour, w.orbColour) << qPrintable(where);
        EXPECT_EQ(g.orbBold, w.bold) << qPrintable(where);
        if (::testing::Test::HasFailure()) return;   // one row's story is enough
    }
}

// Filled by position in kSetups, so a new field belongs at the end, with a default, or the
// existing entries shift. The flags default to off and the years to different.
struct ScanSetup {
    const char* what;
    int cls, orb;
    bool neptune = false, personalPictures = false, personalPoints = false, ar0 = false, ar1 = false;
    int requestRing = 0, mode = 0;
    bool yearsDiffer = true;
};

// The rebuild test takes entry 1 by its index, so reordering the list changes what that test
// covers.
const ScanSetup kSetups[] = {
    {"class 0 orb 30", 0, 30},
    {"class 3 orb 60 with the hypotheticals", 3, 60, true},
    {"class 4 orb 45, transit request, midpoint mode", 4, 45, false, false, false, false, false, 1, 1},
    {"class 2 orb 120, personal pictures only", 2, 120, true, true},
    {"class 4 orb 20, personal points only", 4, 20, false, false, true},
    {"class 1 orb 90, A+B and A-B only, directed request", 1, 90, false, false, false, true, true, 2, 2},
    {"class 4 orb 15, same years, picture request", 4, 15, false, false, false, false, false, 0, 2, false},
};

// Turns a setup into a request with every glyph shown. The chart must already have its midpoint
// table, because mode 1 reads the point from it.
PictureScanRequest RequestOf(const ScanSetup& s, const engine::ChartState& chart, unsigned seed) {
    PictureScanRequest q = AllShown();
    q.harmonicClass = s.cls;
    q.orbMinutes = s.orb;
    q.chkTransNeptune = s.neptune;
    q.personalPicturesOnly = s.personalPictures;
    q.personalPointsOnly = s.personalPoints;
    q.CheckAR = {s.ar0, s.ar1};
    q.hitListRequest = {int16_t(s.mode), 3, 4, 8, 0, int16_t(s.requestRing)};
    q.chartYears = {1980, s.yearsDiffer ? 2026 : 1980};
    // In mode 1 the point is the midpoint of factors 3 and 4 in the request's ring, the same two
    // numbers that hitListRequest carries. Otherwise it is spread by the seed and kept inside the
    // circle of 1296000 arc-seconds: seed 3 gives 23757.
    q.point = s.mode == 1 ? chart.MidpointTable[s.requestRing][3][4] : Angle((seed * 7919u) % 1296000u);
    return q;
}

}  // namespace

TEST(SensitivePointScan, FamilyScansMatchTheirLoops) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const engine::ChartState chart = RandomChart(seed);
        for (const ScanSetup& s : kSetups) {
            PictureScanRequest q = RequestOf(s, chart, seed);
            for (int ring = 0; ring <= 2; ++ring)
                for (int family = 0; family < 4; ++family) {
                    // Each side scans its own copy, so anything one scan writes into its chart
                    // cannot reach the other or the next round.
                    engine::ChartState mine = chart, plain = chart;
                    PictureScanResult got;
                    ScanFamily(mine, q, family, ring, s.cls, false, got);
                    PlainList want;
                    PlainFamilyScan(plain, q, family, ring, s.cls, want);
                    ExpectSame(got, want,
                               QStringLiteral("%1, seed %2, ring %3, family %4").arg(s.what).arg(seed).arg(ring).arg(family));
                    // Header box 4 shows the row counter as text, so it has to follow the counter
                    // of this scan.
                    EXPECT_EQ(got.headerBoxes[4], QString::number(want.counter));
                    if (HasFailure()) return;
                }
        }
    }
}

TEST(SensitivePointScan, SomeRowsCarryEachMark) {
    // The random charts above must reach the marks, or the comparison proves little.
    int cross = 0, twice = 0, brackets = 0;
    // Same seeds and setups as the family comparison above; change them together, or these counts
    // no longer speak for the charts compared there. Only family 0 is scanned, which is enough to
    // find each mark.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const engine::ChartState chart = RandomChart(seed);
        for (const ScanSetup& s : kSetups) {
            PictureScanRequest q = RequestOf(s, chart, seed);
            for (int ring = 0; ring <= 2; ++ring) {
                engine::ChartState mine = chart;
                PictureScanResult got;
                ScanFamily(mine, q, 0, ring, s.cls, false, got);
                for (const PictureRow& r : got.rows) {
                    // Whole texts are compared, so a row marked with two signs is not counted as
                    // one with a single sign as well.
                    cross += r.marks == " !";
                    twice += r.marks == " !!";
                    brackets += r.bracketAC || r.bracketBC;
                }
            }
        }
    }
    EXPECT_GT(cross, 0);
    EXPECT_GT(twice, 0);
    EXPECT_GT(brackets, 0);
}

TEST(SensitivePointScan, TransitRadixVersoMatchesItsLoops) {
    for (unsigned seed = 4; seed <= 5; ++seed) {
        const engine::ChartState chart = RandomChart(seed);
        for (const ScanSetup& s : kSetups) {
            PictureScanRequest q = RequestOf(s, chart, seed);
            for (int family = 0; family < 4; ++family) {
                // This list takes its family from the request, not as an argument, and there is no
                // loop over rings here.
                q.family = family;
                engine::ChartState mine = chart;
                const PictureScanResult got = ScanTransitRadixVerso(mine, q);
                ExpectSame(got, PlainTrv(chart, q),
                           QStringLiteral("t=r/v %1, seed %2, family %3").arg(s.what).arg(seed).arg(family));
                EXPECT_EQ(got.headerBoxes[0], "t=r/v");
                if (HasFailure()) return;
            }
        }
    }
}

TEST(SensitivePointScan, RebuildSortsByTheKeyAndCopiesTheHeader) {
    const engine::ChartState chart = RandomChart(9);
    PictureScanRequest q = RequestOf(kSetups[1], chart, 9);
    // Numbered labels show which box each header text was copied from.
    for (int i = 0; i < 11; ++i) q.mainHeaderBoxes[i] = QStringLiteral("box%1").arg(i);
    q.family = 2;
    q.ring = 1;
    for (int key : {13, 23, 4, 19}) {
        q.sortKey = key;
        const PictureScanResult got = RunSensitiveScan(chart, q);
        engine::ChartState plain = chart;
        PlainList want;
        PlainFamilyScan(plain, q, 2, 1, q.harmonicClass, want);
        // Keys compare as text with case folded, so "10" sorts before "9". The sort has to be
        // stable: rows with equal keys keep their scan order, and ExpectSame checks row by row.
        std::stable_sort(want.rows.begin(), want.rows.end(), [key](const PlainRow& x, const PlainRow& y) {
            return x.cells[key].toCaseFolded() < y.cells[key].toCaseFolded();
        });
        ExpectSame(got, want, QStringLiteral("sorted by %1").arg(key));
        EXPECT_EQ(got.sortKey, key);
        EXPECT_EQ(got.headerBoxes[0], "box0");
        // Box 6 takes its text from main box 7, while 0, 9 and 10 keep their own index. Box 4 is
        // not copied: it gets the counter of the new scan.
        EXPECT_EQ(got.headerBoxes[6], "box7");
        EXPECT_EQ(got.headerBoxes[9], "box9");
        EXPECT_EQ(got.headerBoxes[10], "box10");
        EXPECT_EQ(got.headerBoxes[4], QString::number(want.counter));
    }
    // Button 4: the four families one after another, the counter running on.
    q.sortKey = 10;
    const PictureScanResult all = RunAllFamilyScans(chart, q);
    // One list collects all four families, so its counter is never reset between them, and sorting
    // waits until the last one is in.
    PlainList want;
    for (int family = 0; family < 4; ++family) {
        engine::ChartState plain = chart;
        PlainFamilyScan(plain, q, family, 1, q.harmonicClass, want);
    }
    std::stable_sort(want.rows.begin(), want.rows.end(), [](const PlainRow& x, const PlainRow& y) {
        return x.cells[10] < y.cells[10];
    });
    ExpectSame(all, want, "all four families");
}

TEST(SensitivePointWindow, HeaderBoxesAndPaneLayout) {
    // Box -> sort column: formula, position, signed orb, aspect code, orb, aspect code,
    // none, mark, last factor first, none, aspect code.
    const int keys[12] = {2, 5, 11, 9, 4, 13, -1, 19, 23, -1, 13, -1};
    // Several boxes may share a column, as 5 and 10 do with 13; -1 means that the box sorts
    // nothing.
    for (int box = 0; box < 12; ++box) EXPECT_EQ(SensitiveHeaderBoxSortKey(box), keys[box]) << box;

    struct Case {
        int height;
        bool hidden;
        int list, top;
    } cases[] = {
        {8595, false, 6745, 7095},   // 8595 - 950 - 1470 + 570
        {8595, true, 8215, 8915},    // 8595 - 950 + 570
        {4000, false, 3150, 3500},   // never lower than 3150
    };
    // The pane top follows from the list height after the lower limit is applied: 350 below it
    // normally, 700 when hidden. Height 4000 would give 4000 - 950 - 1470 + 570 = 2150, is raised
    // to 3150, and so puts the top at 3500.
    for (const Case& c : cases) {
        const PaneLayout l = SensitivePaneLayout(c.height, c.hidden);
        EXPECT_EQ(l.listHeight, c.list) << c.height << " " << c.hidden;
        EXPECT_EQ(l.paneTop, c.top) << c.height << " " << c.hidden;
    }
}
