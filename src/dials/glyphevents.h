#pragma once
// The events of the harmonic dial's glyphs and the drops onto its picture. The four
// ring families differ only by the family table (kGlyphFamilies); the extra points
// imgStarPro(1..8) have their own handlers. Presses record what a drop composes
// (DragButton, DragShift, PickIndex, the ring's kind and first members, PickRing).
#include "dials/dialactions.h"
#include "dials/dialstate.h"
#include "shell/dragpayload.h"

namespace dials {

struct GlyphFamily {
    const char* array;        // imgStarR, imgStarT, imgStarV, imgStarV2
    int ring;                 // row of DialCharts, also the record's ring code and GlyphHidden row
    const char* prefix;       // caption prefix "r ", "t ", "v ", "v2 "
};
extern const GlyphFamily kGlyphFamilies[kDialRings];
// The family of an array name, or nullptr.
const GlyphFamily* GlyphFamilyOf(const QString& array);

void GlyphDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int i);
// Returns true when the glyph starts a drag (its payload in `drag`).
bool GlyphMouseDown(HarmonicDialState& s, int ring, int i, int button, int shift, shell::ControlPayload& drag);
QString GlyphToolTip(const HarmonicDialState& s, int ring, int i);
// A drop on glyph i of the ring, when a glyph or a picture marker of this dial was
// dropped (any other source does nothing): the composition of the dragged glyph's or
// marker's own ring with its factor i, so a drag from the transit ring makes a
// transit marker wherever it is let go.
void GlyphDragDrop(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int i,
                   const shell::ControlPayload& source);

// The payload of a picture marker's drag (MarkerMouseDown returned true): this
// dial's marker k of the ring with its members A, B (and C) as cells.
shell::ControlPayload MarkerDragPayload(const HarmonicDialState& s, int ring, int k);

void ProPointDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int i);
void ProPointMouseDown(HarmonicDialState& s, int i, int button);
QString ProPointToolTip(const HarmonicDialState& s, int i);

// picStar DragDrop at (x, y) pixels: the main window's markers (factors from the
// payload's cells), special and user points and formula-set rows (the set's name
// as the payload's text), and this dial's own free-style glyphs (same window and
// instance); any other source does nothing. glyphWidth / glyphHeight: the dragged
// free-style glyph's size.
void DialPictureDrop(HarmonicDialState& s, const DialSource& src, DialActions& act,
                     const shell::ControlPayload& source, double x, double y, double glyphWidth, double glyphHeight);
// picStar DragOver: lblCheckCircle shows the dial position under the mouse; an empty
// free-style glyph dragged to the left edge is parked at once.
void DialPictureDragOver(HarmonicDialState& s, const DialSource& src, DialActions& act,
                         const shell::ControlPayload& source, double x, double y, double glyphWidth,
                         double glyphHeight);

}  // namespace dials
