#pragma once
// The picture of a clicked row of the picture list on the main wheel: the picture
// lines LineStar(0..5) between the row's factors and the searched point, the marker
// circles imgCircle(0..5) on the row's glyphs and the picture point, the chord
// LineStar(6) between the two factors of a pair, and the hit annotation (the same
// factors in the other chart: circles 3 and 4, point mark 5, chord 9 and the aspect
// line LineAspect(19)).
//
// Positions are arc-seconds. The row and the searched point come in as plain values
// (the list's sub-items already read); every factor, ring and glyph index is checked
// here, and a step whose index is outside its table is skipped while the others still
// draw.
#include "wheel/glyphplace.h"

#include <QString>
#include <array>

namespace wheel {

// A row of the picture list as the drawing reads it. Codes A and B are the numbers
// of sub-items 6 and 7 (-1 when the text is not a number); `single` compares the
// two texts, as the list does.
struct PictureRowView {
    int a = -1;
    int b = -1;
    bool single = false;
    QString marker;          // sub-item 8: "-", "+", "*", "v" or another text
    int ring = 0;            // sub-item 17 (0..3; 10 and above a cross-ring pair)
    double aspect = 0;       // sub-item 14, degrees
    engine::Angle libda = 0; // sub-item 15, the picture point's longitude
    bool hasLibda = false;
    int harmo = 0;           // sub-item 22, the aspect class
    QString notation;        // sub-item 2, the picture text in the symbol font
};

// The searched point as the hit list left it in its header boxes and request.
struct PicturePointView {
    int mode = 0;                        // zavIzidado(7)
    int pointRing = -1;                  // zavIzidado(6), H (-1 when unreadable)
    engine::Angle point = 0;             // zavIzidado(8), D
    QString label;                       // zavIzidado(0)
    std::array<int, 3> selected{};       // SelectedFactors S0..S2
    std::array<int, 6> request{};        // HitListRequest: 0 mode Q0, 1 and 2 factors Q1, Q2
    int pictureListRing = 0;             // the ring chosen on Toolbar2
};

// The bullet that marks two factors in aspect (symbol font character 149).
QString PictureBullet();

// Hides the picture marks imgCircle(0..5) and the picture lines LineStar(0..12);
// the aspect lines stay (the first step of a row click).
void HidePictureMarks(WheelContext c);
// Hides the picture marks, the picture lines and every aspect line with its sign
// (the release of the mouse over the list).
void ClearPictureDrawing(WheelContext c);

// The picture lines of a row (two passes; the second replaces lines 0..2 of the
// midpoint modes). Draws only on the 360-degree wheel.
void PlotPictureLines(WheelContext c, const PictureRowView& row, const PicturePointView& point);
// The marks of a row on its glyphs, its picture point and the hit annotation.
// Works on dials up to H16 (the lines it draws only on the 360-degree wheel).
void MarkPictureGlyphs(WheelContext c, const PictureRowView& row, const PicturePointView& point);
// The drawing of a row click for a factor row: marks and lines hidden, then, on
// dials up to H16, the lines and marks (a cross-ring pair row only its marks).
void DrawPictureOfRow(WheelContext c, const PictureRowView& row, const PicturePointView& point);

}  // namespace wheel
