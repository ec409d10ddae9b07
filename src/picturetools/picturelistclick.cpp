/*
 * Turns a clicked picture row into plain data: text cells for the drop targets and the hand-back
 * boxes, and marks for the main wheel. ListedPictureOf reduces a scanned row to its roles, and the
 * functions that build cells, boxes and marks work from that. PictureListMarks uses two rings: the
 * row's own for circles and points, the window's for the lines. Nothing is drawn here, and the
 * chart is only read.
 */
#include "picturetools/picturelistclick.h"

#include <cmath>

namespace picturetools {

namespace {

constexpr int kLastMarkedRing = 3;   // the rings with a radius on the wheel
constexpr int kLastGlyphRing = 2;    // the rings with a glyph set

bool ChartRing(int ring) { return ring >= 0 && ring < engine::kRingCount; }

// The midpoint of two factors in a ring, on the shorter arc.
engine::Angle MidpointOf(const engine::ChartState& chart, int ring, int a, int b) {
    // Indexes the table unchecked; the caller tests the ring and both factors first.
    engine::Angle pa = chart.ChartPositions[size_t(ring)][size_t(a)];
    engine::Angle pb = chart.ChartPositions[size_t(ring)][size_t(b)];
    // The floor drops the half second: positions 10 and 21 have the midpoint 15.5 and give 15.
    return engine::Angle(std::floor(engine::Midpoint(pa, pb)));
}

}  // namespace

SelectedPictureCells SelectedPictureOf(const ListedPicture& p, int pictureListRing) {
    return {QString::number(p.a),        QString::number(p.b),      QString::number(p.c),
            QString::number(pictureListRing), p.aspectAngleText,    p.orbText,
            QString::number(p.ring),     QString::number(p.family), QString::number(p.longitude)};
}

HandBackBoxes HandBackBoxesOf(const ListedPicture& p) {
    return {QString::number(p.handBackKind), QString::number(p.a), QString::number(p.b), QString::number(p.c),
            QString::number(p.ring),         QString(),            QString(),            QString::number(p.longitude)};
}

ListedPicture ListedPictureOf(const PictureRow& row, int handBackKind, int angleColumn, int orbColumn) {
    ListedPicture p;
    p.a = row.a;
    p.b = row.b;
    p.c = row.c;
    p.ring = row.ring;
    p.family = row.family;
    p.handBackKind = handBackKind;
    p.longitude = row.longitude;
    p.aspectAngleText = row.cell(angleColumn);
    p.orbText = row.cell(orbColumn);
    return p;
}

std::vector<PictureListMark> PictureListMarks(const engine::ChartState& chart, const ListedPicture& p,
                                              int windowRing) {
    using M = PictureListMark;
    std::vector<M> marks;
    const bool abValid = engine::ValidFactor(p.a) && engine::ValidFactor(p.b);
    const bool cValid = engine::ValidFactor(p.c);

    if (p.ring >= 0 && p.ring <= kLastGlyphRing) {
        const std::pair<int, int> circles[] = {{0, p.b}, {1, p.a}, {3, p.c}};
        // Each factor is tested on its own, so a bad C costs circle 3 and leaves the other two.
        for (const auto& [circle, factor] : circles)
            if (engine::ValidFactor(factor)) marks.push_back({M::Glyph, circle, factor, p.ring, 0, 0});
    }
    if (p.ring >= 0 && p.ring <= kLastMarkedRing) {
        marks.push_back({M::PointOnRing, 2, -1, p.ring, p.longitude, 0});
        if (abValid) marks.push_back({M::PointOnRing, 5, -1, p.ring, MidpointOf(chart, p.ring, p.a, p.b), 0});
    }
    // The lines need a usable window ring; without one the circles and points already gathered are
    // still returned.
    if (!ChartRing(windowRing) || windowRing > kLastMarkedRing) return marks;
    const auto& pos = chart.ChartPositions[size_t(windowRing)];
    auto line = [&](int index, engine::Angle from, engine::Angle to) {
        marks.push_back({M::LineOnRing, index, -1, windowRing, from, to});
    };
    if (abValid) {
        const engine::Angle A = pos[size_t(p.a)], B = pos[size_t(p.b)];
        // Taken anew in the window's ring, so it can differ from the midpoint of circle 5, which
        // uses the row's ring.
        const engine::Angle mid = MidpointOf(chart, windowRing, p.a, p.b);
        line(6, B, A);
        line(7, B, mid);
        line(8, A, mid);
        if (cValid) line(9, pos[size_t(p.c)], mid);
        line(10, p.longitude, mid);
    }
    // Needs C alone of the factors, so it is kept even when A or B is invalid.
    if (p.family == 3 && cValid) line(12, pos[size_t(p.c)], p.longitude);
    return marks;
}

}  // namespace picturetools
