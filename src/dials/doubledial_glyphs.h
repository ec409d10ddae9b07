#pragma once
// The double dial's glyph events as decisions on its record: the eleven ring arrays
// (a table: array name, ring, which events it answers) and the extra points. A
// handler changes the record (pointer, captions, picks, highlights, manual arc) and
// returns what the rest of the window runs next, in this order: the manual marker,
// the free-style point, the formula box, the composition, RefreshDial, the point
// record, SendPointToMain. The fast redraw of a quick look runs here (RedrawDialFast).
//
// The window routes by control name (GlyphArrayOf gives the ring): DblClick to
// GlyphDblClick, MouseDown to GlyphMouseDown (a drag with the payload when it returns
// true), MouseMove to GlyphMouseMove (its text is the tool tip), DragDrop to
// GlyphDragDrop, DragOver to GlyphDragOver; imgStarPro to the ProPoint handlers; then
// RunGlyphEffects with its GlyphSteps. The picture draws a glyph with GlyphBorder set
// framed and with GlyphBold set in bold type.
#include "dials/doubledial.h"
#include "shell/dragpayload.h"

#include <QString>

#include <array>
#include <optional>

namespace engine {
struct ChartState;
}

namespace dials::doubledial {

// One glyph array of the dial and the events it answers.
struct GlyphArray {
    const char* array;   // imgStarR ... imgStar360
    int ring;            // its ring in RingPositions
    bool dblClick, mouseDown, mouseMove, dragDrop;
};
extern const std::array<GlyphArray, 11> kGlyphArrays;
// The array of a control name, or of a ring; nullptr for none (rings 6..8 have no glyphs).
const GlyphArray* GlyphArrayOf(const QString& array);
const GlyphArray* GlyphArrayOfRing(int ring);

// The marker families ComposePicturePoint takes.
enum ComposeFamily : int { ComposeInner = 0, ComposeOuter = 1, ComposeRing5 = 2 };

// What a glyph event asks of the window after it changed the record.
struct GlyphEffects {
    // Manual marker 0 (the imgStarV4 double-click): ManualMarkerPositions(0) = position,
    // ManualMarkerTexts(0) and ManualPointLabel = text, imgStarManual(0) shown and
    // placed (PlaceManualMarker).
    struct ManualPoint {
        Angle position = 0;
        QString text;
    };
    std::optional<ManualPoint> manual;
    // Free-style point k dropped on a glyph: its glyph recoloured; with a value also
    // FreestyleValues(k) = value and PlaceFreestyleMarker(k, value, ringSelector).
    struct Freestyle {
        int k = -1;
        wheel::Rgb colour = 0;
        std::optional<Angle> value;
        int ringSelector = 0;
    };
    std::optional<Freestyle> freestyle;
    // txtFormula gets the text and is evaluated as if Enter had been pressed there.
    std::optional<QString> formula;
    // ComposePicturePoint(family, index) of the markers.
    struct Compose {
        int family = ComposeOuter;
        int index = -1;
        bool lowerDragActiveV = false;   // DragActiveV = 0 once composed
    };
    std::optional<Compose> compose;
    bool refresh = false;       // RefreshDial
    bool fastRedrawn = false;   // RedrawDialFast has run: the picture shows the canvas again
    // The point record txtStar(0..3) (box 4 only when set; otherwise it is left as it
    // was), written after the redraw.
    std::optional<std::array<int, 4>> record;
    std::optional<QString> recordBox4;
    bool send = false;          // SendPointToMain after the record
};

// What the window runs for a glyph event's effects (the other parts' procedures).
class GlyphSteps {
public:
    virtual ~GlyphSteps() = default;
    virtual void PlaceManualPoint(const GlyphEffects::ManualPoint& p) = 0;
    virtual void PinFreestyle(const GlyphEffects::Freestyle& f) = 0;
    virtual void EnterFormula(const QString& text) = 0;
    virtual void ComposePicturePoint(int family, int index) = 0;
    virtual void RefreshDial() = 0;
    virtual void ShowFastRedraw() = 0;
    virtual void SetPointRecord(const std::array<int, 4>& boxes, const std::optional<QString>& box4) = 0;
    virtual void SendPointToMain() = 0;
};
// Runs the effects in their order: manual point, free-style point, formula,
// composition, RefreshDial (or the fast redraw's repaint), record, hand-back.
void RunGlyphEffects(DoubleDialRecord& d, const GlyphEffects& e, GlyphSteps& steps);

// Every glyph of rings 0, 1, 2, 9, 5, 3, 4 and 10 without border and bold type
// (the manual-arc rings and the 360 ring keep theirs).
void ClearGlyphHighlights(DoubleDialRecord& d);

// Double-click on glyph i of the array on `ring`; `chart` is the main window's, whose
// current arc (ChartPositions(2, 0)) decides the hand-back of the directed rings.
GlyphEffects GlyphDblClick(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i);
// Mouse-down with button (1 left, 2 right) and Shift state: the pick for the drop.
// Returns true when the glyph starts a drag, its payload in `drag`.
bool GlyphMouseDown(DoubleDialRecord& d, int ring, int i, int button, int shift, shell::ControlPayload& drag);
// Mouse-move: the tool tip (empty for none). While `dialButtonHeld` (a press on the
// picture not yet followed by a free move) the glyphs of rings 2, 4 and 10 act at
// once instead (the quick look), lower the flag and give no tip; `effects` then says so.
QString GlyphMouseMove(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i, bool& dialButtonHeld,
                       GlyphEffects* effects = nullptr);
// A drop of `source` on glyph i of the array on `ring`. `outerPictureAB` are members
// A and B of the outer chart's A+B-C marker (what an imgStarUraT drop writes).
GlyphEffects GlyphDragDrop(DoubleDialRecord& d, const engine::ChartState& chart, int ring, int i,
                           const shell::ControlPayload& source, std::array<int, 2> outerPictureAB = {});
// Drag-over: an imgStarV4 glyph over an imgStarT glyph turns ManualArc at once (no redraw).
void GlyphDragOver(DoubleDialRecord& d, int ring, int i, const shell::ControlPayload& source);

// The extra points imgStarPro(1..8).
GlyphEffects ProPointDblClick(DoubleDialRecord& d, int i);
bool ProPointMouseDown(DoubleDialRecord& d, int i, int button, int shift, shell::ControlPayload& drag);
QString ProPointToolTip(const DoubleDialRecord& d, int i);

}  // namespace dials::doubledial
