#pragma once
// Marking things on the main chart picture: picture lines between two positions,
// aspect lines with their signs, marker circles at a picture point, lunation glyphs,
// circles around glyphs, aspect chords and the aspect figure of one factor against
// a ring. Positions are arc-seconds; a position is drawn at angle position / 3600
// unless a routine folds it onto the harmonic dial.
//
// Every control index is checked: a line, label or marker outside its array, or a
// ring without a radius, is skipped (a missing radius counts as 0).
#include "wheel/glyphplace.h"

#include <vector>

namespace wheel {

// A figure of picture lines with a circle on one glyph, as data: a search computes
// it, the wheel draws it (DrawPictureFigure).
struct PictureFigure {
    struct Line {
        int line = 0;               // LineStar index
        engine::Angle a = 0, b = 0;
    };
    std::vector<Line> lines;        // drawn in order on the radix ring's radius
    bool hideLines3To12 = false;    // then LineStar(3..12) hidden
    int markSet = -1;               // imgCircle(0) shown 5 units left of and above
    int markGlyph = -1;             // this glyph; -1 none
};
void DrawPictureFigure(WheelContext c, const PictureFigure& figure);

// The aspect chords of a ring pair, as data (DrawAspectChords).
struct AspectChords {
    struct Chord {
        engine::Angle a = 0, b = 0;
        int ring = 0, aspect = 0;
    };
    std::vector<Chord> chords;      // PaintAspectChordGlyph, in order
    bool greyCentreCircle = false;  // then the grey circle of radius 160, pen 1
    int ringLeaders = -1;           // then the leaders of this ring; -1 none
};
void DrawAspectChords(WheelContext c, const AspectChords& figure);

// Radius of ring k on the picture: the ring's radius plus the offset; 0 outside 0..3.
double PlotRingRadius(const WheelState& w, int ring);
// The centre of a glyph control as the plot routines take it.
Pt PlotGlyphCentre(const Item& glyph);
// The glyph control of a body in a ring code (0, 1, 2, 3, 10, 11, 12); nullptr otherwise.
const Item* PlotGlyph(const WheelState& w, int body, int ringCode);

void DrawPictureLine(WheelContext c, int line, engine::Angle a, engine::Angle b);
void DrawPictureLineOnRing(WheelContext c, int line, engine::Angle a, engine::Angle b, int ring);
void DrawAspectLine(WheelContext c, int line, engine::Angle a, engine::Angle b, int ring, int aspect);
void DrawAspectLineRings(WheelContext c, int line, engine::Angle a, engine::Angle b, int ring, int aspect);
void MarkPicturePoint(WheelContext c, engine::Angle p, int marker);
void MarkPicturePointOnRing(WheelContext c, engine::Angle p, int marker, int ring);
void PlaceLunationGlyph(WheelContext c, engine::Angle p, int glyph);
void HighlightGlyph(WheelContext c, int body, int ring, int marker, bool mirror);
// Hides the marker circles imgCircle(0..5) and the picture lines LineStar(6..12),
// the marks a returned picture leaves; the layer buttons (6..18) stay.
void HideMarkers(WheelContext c);
void PaintAspectChord(WheelContext c, engine::Angle a, engine::Angle b, int ring, int aspect, double orb);
void PaintAspectChordGlyph(WheelContext c, engine::Angle a, engine::Angle b, int ring, int aspect);
void MarkGlyph(WheelContext c, int body, int ringCode, int aspect);
void CircleGlyph(WheelContext c, int body, int ringCode, int aspect);
void CircleImage(WheelContext c, const Item& image, int colourIndex);
void DrawWheelAspects(WheelContext c, int ringA, int last, int ringB, int factorB);
void DrawWheelSoftAspects(WheelContext c, int ringA, int last, int ringB, int factorB);

}  // namespace wheel
