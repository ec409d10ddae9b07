// A clicked row of a picture list: the cells it leaves for the drop targets, the
// hand-back boxes and its marks on the wheel, on positions set by hand.
#include "picturetools/picturelistclick.h"

#include <gtest/gtest.h>

namespace {

using picturetools::ListedPicture;
using M = picturetools::PictureListMark;

// Checks what a clicked picture row leaves behind: the cells for the drop targets, the hand-back
// boxes and the list of marks for the wheel. A small chart and a row builder supply the input, and
// each result is compared whole with a list written out by hand, except in the last test, which
// looks at a single mark. The row's own ring places the circles and points, while the ring of the
// window places the lines, so the cases vary the two separately. Positions are whole degrees
// turned into arc-seconds.
constexpr engine::Angle Deg(int d) { return engine::Angle(d) * 3600; }

// SU 10, MO 50, ME 100 degrees in the radix; in the directed ring SU 20, MO 80, ME 200.
engine::ChartState Chart() {
    engine::ChartState c;
    // The first index is the ring, the second the factor. Rings 1 and 3 are left unset, and the
    // cases below count on their midpoint SU/MO being 0.
    c.ChartPositions[0][engine::SU] = Deg(10);
    c.ChartPositions[0][engine::MO] = Deg(50);
    c.ChartPositions[0][engine::ME] = Deg(100);
    c.ChartPositions[2][engine::SU] = Deg(20);
    c.ChartPositions[2][engine::MO] = Deg(80);
    c.ChartPositions[2][engine::ME] = Deg(200);
    return c;
}

ListedPicture Picture(int ring, int family, int c = engine::ME) {
    ListedPicture p;
    p.a = engine::SU;
    p.b = engine::MO;
    p.c = c;
    p.ring = ring;
    p.family = family;
    // Kept apart from the family number, so that a box filled from the wrong field shows: family 3
    // gives 13.
    p.handBackKind = 10 + family;
    p.longitude = Deg(200) + 17;
    p.aspectAngleText = QStringLiteral("-135");
    p.orbText = QStringLiteral("0.12");
    return p;
}

TEST(PictureListClick, CellsAndHandBackBoxes) {
    const ListedPicture p = Picture(2, 3);
    // The second argument comes back unchanged as the fourth cell, after the codes of the three
    // factors.
    const picturetools::SelectedPictureCells cells = picturetools::SelectedPictureOf(p, 1);
    const picturetools::SelectedPictureCells expected = {
        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("-135"),
        QStringLiteral("0.12"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("720017")};
    EXPECT_EQ(cells, expected);
    const picturetools::HandBackBoxes boxes = picturetools::HandBackBoxesOf(p);
    // The kind comes first, then the three factors and the ring. Two boxes stay empty, and the
    // longitude is written as plain arc-seconds, 200 x 3600 + 17 = 720017. The angle and orb texts
    // go only into the cells above.
    const picturetools::HandBackBoxes expectedBoxes = {QStringLiteral("13"), QStringLiteral("3"), QStringLiteral("4"),
                                                       QStringLiteral("6"),  QStringLiteral("2"), QString(),
                                                       QString(),            QStringLiteral("720017")};
    EXPECT_EQ(boxes, expectedBoxes);
}

// Circles on B, A, C (0, 1, 3), the point (2) and the midpoint SU/MO (5) in the row's
// ring; the lines with the window's ring: midpoint SU/MO 30 degrees in the radix, 50
// in the directed ring.
TEST(PictureListClick, MarksInTheirOrder) {
    const engine::ChartState chart = Chart();
    const engine::Angle X = Deg(200) + 17;
    struct Case {
        const char* name;
        ListedPicture p;
        int windowRing;
        std::vector<M> expect;
    } cases[] = {
        {"A+B-C in the radix",
         Picture(0, 0),
         0,
         {{M::Glyph, 0, engine::MO, 0, 0, 0},
          {M::Glyph, 1, engine::SU, 0, 0, 0},
          {M::Glyph, 3, engine::ME, 0, 0, 0},
          {M::PointOnRing, 2, -1, 0, X, 0},
          {M::PointOnRing, 5, -1, 0, Deg(30), 0},
          {M::LineOnRing, 6, -1, 0, Deg(50), Deg(10)},
          {M::LineOnRing, 7, -1, 0, Deg(50), Deg(30)},
          {M::LineOnRing, 8, -1, 0, Deg(10), Deg(30)},
          {M::LineOnRing, 9, -1, 0, Deg(100), Deg(30)},
          {M::LineOnRing, 10, -1, 0, X, Deg(30)}}},
        {"A/B//C: line 12 from C to the picture; the lines take the window's directed ring",
         Picture(0, 3),
         2,
         {{M::Glyph, 0, engine::MO, 0, 0, 0},
          {M::Glyph, 1, engine::SU, 0, 0, 0},
          {M::Glyph, 3, engine::ME, 0, 0, 0},
          {M::PointOnRing, 2, -1, 0, X, 0},
          {M::PointOnRing, 5, -1, 0, Deg(30), 0},
          {M::LineOnRing, 6, -1, 2, Deg(80), Deg(20)},
          {M::LineOnRing, 7, -1, 2, Deg(80), Deg(50)},
          {M::LineOnRing, 8, -1, 2, Deg(20), Deg(50)},
          {M::LineOnRing, 9, -1, 2, Deg(200), Deg(50)},
          {M::LineOnRing, 10, -1, 2, X, Deg(50)},
          {M::LineOnRing, 12, -1, 2, Deg(200), X}}},
        {"ring 3 has a radius but no glyph set",
         Picture(3, 0),
         0,
         {{M::PointOnRing, 2, -1, 3, X, 0},
          {M::PointOnRing, 5, -1, 3, 0, 0},   // ring 3 holds no positions here: 0/0
          {M::LineOnRing, 6, -1, 0, Deg(50), Deg(10)},
          {M::LineOnRing, 7, -1, 0, Deg(50), Deg(30)},
          {M::LineOnRing, 8, -1, 0, Deg(10), Deg(30)},
          {M::LineOnRing, 9, -1, 0, Deg(100), Deg(30)},
          {M::LineOnRing, 10, -1, 0, X, Deg(30)}}},
        {"a C that is no factor (a t=r/v mark, code 99) and a ring off the wheel",
         Picture(5, 3, 99),
         0,
         {{M::LineOnRing, 6, -1, 0, Deg(50), Deg(10)},
          {M::LineOnRing, 7, -1, 0, Deg(50), Deg(30)},
          {M::LineOnRing, 8, -1, 0, Deg(10), Deg(30)},
          {M::LineOnRing, 10, -1, 0, X, Deg(30)}}},
        {"a window ring off the wheel draws no line", Picture(1, 0), 6,
         {{M::Glyph, 0, engine::MO, 1, 0, 0},
          {M::Glyph, 1, engine::SU, 1, 0, 0},
          {M::Glyph, 3, engine::ME, 1, 0, 0},
          {M::PointOnRing, 2, -1, 1, X, 0},
          {M::PointOnRing, 5, -1, 1, 0, 0}}},
    };
    // The vectors are compared whole, so a missing mark, an extra one or a changed order fails the
    // case.
    for (const Case& c : cases) EXPECT_EQ(picturetools::PictureListMarks(chart, c.p, c.windowRing), c.expect) << c.name;
}

// The midpoint across Aries: 350 and 10 degrees meet at 0, not at 180.
TEST(PictureListClick, MidpointOnTheShorterArc) {
    // The plain mean of the two positions is (350 + 10) / 2 = 180, the middle of the longer arc;
    // the shorter arc of 20 degrees has its middle at 0.
    engine::ChartState chart;
    chart.ChartPositions[0][engine::SU] = Deg(350);
    chart.ChartPositions[0][engine::MO] = Deg(10);
    const std::vector<M> marks = picturetools::PictureListMarks(chart, Picture(0, 0, -1), 0);
    // Stops the test here if the list is too short, as the next line reads the fourth mark.
    ASSERT_GE(marks.size(), 4u);
    // With -1 for C there is no third glyph, so the midpoint stands at index 3, after two glyphs
    // and the picture's point; with a C on the same ring it would be at 4. The position must read
    // 0, not 1296000.
    EXPECT_EQ(marks[3], (M{M::PointOnRing, 5, -1, 0, 0, 0}));
}

}  // namespace
