#pragma once
// The double dial's keys, typed boxes and header labels as plain decisions on the
// dial record: each handler changes the record and says what the window has to do
// next (a redraw, a new layout, a capture, a box shown or hidden with its text).
#include "dials/doubledial.h"

#include <QString>

namespace engine {
struct ChartState;
}

namespace dials::doubledial {

struct EntryEffects {
    bool refresh = false;          // RefreshDial
    bool layout = false;           // LayoutDialRings before the redraw
    bool capture = false;          // the picture to the capture window (CaptureSource 3)
    bool ignored = false;          // the key or text changed nothing
    bool rebuildMarkers = false;   // key 1: RebuildOnOtherRings on the point record
    // A box inside the picture: shown with its text and focused, or hidden.
    enum class Box { None, Show, Hide };
    Box txtOngSa2 = Box::None;
    Box txtSolarArc = Box::None;
    QString boxText;
    bool pictureLines = false;     // DrawPictureLines after the redraw (key 6)
};

// A key on the dial picture (VB key code, shift state): F1 the lock (LockedSuffix),
// 2 the Vertex, 3 the local axis points, 6/F6 the redraw and the picture lines (90,
// 45 and 22.5-degree sizes), 8/F10 the capture, F5/F12 the redraw; with the legs
// shown the arrows turn them (LegKeyStep). ReplayKey keeps the code.
EntryEffects DialKeyDown(DoubleDialRecord& d, int keyCode, int shift);

// Enter in txtOngsa or (with text) txtOngSa2: the pointer to the typed degree,
// lblLastAngleText, the redraw. Text that is no number changes nothing.
EntryEffects OngsaEnter(DoubleDialRecord& d, const QString& text);
// Enter (or a double-click) in txtArc: a redraw for a non-zero value.
EntryEffects ArcEnter(const QString& text);
// Enter in txtSolarArc: ManualArc reduced to the span, the redraw, the box showing
// the reduced value D:MM:SS.
EntryEffects SolarArcEnter(DoubleDialRecord& d, const QString& text);

// lblSolarArc click: DialArc and the pointer onto the main chart's current arc.
EntryEffects SolarArcLabelClick(DoubleDialRecord& d, const engine::ChartState& chart);
// lblSolarArc double-click: txtSolarArc hidden when shown or option 10 is clear,
// else shown with the dial's arc D:MM:SS.
EntryEffects SolarArcLabelDblClick(const DoubleDialRecord& d, bool boxVisible);
// lblLastAngle double-click: txtOngSa2 hidden when shown, else shown with the pointer D:MM.
EntryEffects LastAngleDblClick(const DoubleDialRecord& d, bool boxVisible);
// lblAge pressed with the left button: blanked (23 spaces), a second press restores
// the text the ticked ring groups give it.
void AgeLabelPress(DoubleDialRecord& d);
// lblShow(index) (data false) or lblShowData(index) pressed with button (1 left): the
// left button swaps the caption between the captured title or data text and 27
// spaces. The window then right-aligns lblShow(1) / lblShowData(1) at any button.
void ShowLabelPress(DoubleDialRecord& d, bool data, int index, int button);
// lblCheckCircle double-click: ShapeCircle none -> (0) -> both -> (1) -> none.
void CheckCircleLabelDblClick(DoubleDialRecord& d);
// cmdReset: every glyph of rings 0..10 shown again.
EntryEffects ResetClick(DoubleDialRecord& d);

}  // namespace dials::doubledial
