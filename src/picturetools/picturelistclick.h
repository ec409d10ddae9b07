#pragma once
// What a click on a row of a picture list leaves behind, as data: the nine cells of
// SelectedPicture that the drop targets read, the window's hidden hand-back boxes
// txtStar(0..4, 7), and the marks the row asks of the main wheel (circles on its
// glyphs, the picture point and the midpoint, the picture lines). The list window
// hands the marks to the wheel in order; the wheel skips what its face does not show.
#include "engine/angles.h"
#include "engine/chartstate.h"
#include "picturetools/picturerow.h"

#include <QString>

#include <array>
#include <vector>

namespace picturetools {

// A listed picture by role, as a list's row gives it.
struct ListedPicture {
    int a = -1, b = -1, c = -1;   // factors A, B, C (FactorIndex; anything else marks nothing)
    int ring = 0;                 // the row's ring (0 radix, 1 transit, 2 and 3 directed)
    int family = 0;               // 0 A+B-C, 1 A+B+C, 2 A-B-C, 3 A/B//C
    int handBackKind = 0;         // txtStar(0): the family, or 10 + family for a t=r/v row
    engine::Angle longitude = 0;  // the picture's longitude, arc-seconds 0..1295999
    QString aspectAngleText;      // the signed aspect angle of the hit, as the row shows it
    QString orbText;              // the row's orb text
};

// A scanned row's picture: its factors, ring, family and longitude, the hand-back
// kind given, and the aspect angle and orb from the list's columns of those names.
ListedPicture ListedPictureOf(const PictureRow& row, int handBackKind, int angleColumn, int orbColumn);

// SelectedPicture: 0 A, 1 B, 2 C, 3 the main list's ring (PictureListRing), 4 the
// aspect angle, 5 the orb text, 6 the row's ring, 7 the family, 8 the longitude.
using SelectedPictureCells = std::array<QString, 9>;
SelectedPictureCells SelectedPictureOf(const ListedPicture& p, int pictureListRing);

// The hidden boxes txtStar(0..7): 0 the hand-back kind, 1 A, 2 B, 3 C, 4 the ring,
// 7 the longitude; 5 and 6 stay empty.
using HandBackBoxes = std::array<QString, 8>;
HandBackBoxes HandBackBoxesOf(const ListedPicture& p);

// One mark on the main wheel.
struct PictureListMark {
    enum Kind { Glyph, PointOnRing, LineOnRing };
    Kind kind = Glyph;
    int index = 0;                // the circle imgCircle(index) or the line LineStar(index)
    int factor = -1;              // Glyph: the factor circled
    int ring = 0;                 // the ring of the glyph, of the point's radius or of the line
    engine::Angle from = 0, to = 0;   // PointOnRing: from; LineOnRing: from -> to
    bool operator==(const PictureListMark&) const = default;
};

// The marks of a clicked row, in drawing order: circles 0, 1 and 3 on the glyphs of
// B, A and C in the row's ring (rings 0..2 only), circle 2 on the picture's longitude
// and circle 5 on the midpoint of A and B at the row's ring's radius (rings 0..3),
// then the lines with the positions of the window's ring: 6 B-A, 7 B-midpoint,
// 8 A-midpoint, 9 C-midpoint, 10 longitude-midpoint and, for A/B//C, 12 C-longitude.
// A mark that needs a factor outside the chart, or a ring outside the chart's, is
// left out; the rest are kept. The midpoint is on the shorter arc, its half second
// dropped.
std::vector<PictureListMark> PictureListMarks(const engine::ChartState& chart, const ListedPicture& p,
                                              int windowRing);

}  // namespace picturetools
