#pragma once
// The wheel's steps of the hand-back: the returns' glyphs, marks, composer pairs and
// formula box, registered by name and run on the wheel's roles the dispatcher holds
// (shellui::WheelRoles, the wheel's link). A step whose role is missing is logged as
// skipped. The steps and their operands:
//   Pair                PlotFormulaPointPair(a kind, b ring, c, d, e factors, refocus f)
//   PlotPicture         PlotPictureOfFactors(a kind, c, d, e, b ring); with f only when
//                       ring b's picture glyph 22 is shown
//   DblGlyph, ClickGlyph  a index (kVfirst: the directed pair's first factor), b glyph set
//                       (the wheel's set codes, wheel::SetR …)
//   Highlight           HighlightGlyph(a factor, b ring, c circle)
//   MarkPoint           MarkPicturePoint(pos, a circle)
//   AnalysisMarker      PlaceAnalysisMarker(pos)
//   PictureLine         DrawPictureLineOnRing(a line, pos, pos2, b ring)
//   HideMarkers, ResetFormulaPoints
//   PrimeComposer       a ring, c factor, b: 0 plain, 1 directed-to-radix, 2 directed without source
//   WriteDirectedPair   c into the first cell of the first directed pair (b = 1: both cells)
//   ShowRadixFormulaPoint, ShowDirectionFormulaPoint  c factor
//   PlaceFormulaGlyph2  b ring
//   ActivateGlyph, SetFocusPoint  a index, b glyph set code
//   PlaceVertex         b ring: the Vertex glyph 18 + b at the ring's Vertex
//   ExplainTransitFormulaPoint  a glyph
//   FormulaEnter, FormulaText, DegreeEnter  text into the box (with its Enter)
//   HideManual, ShowManual, ManualDblClick, ManualMeaning
//   SetManualFactors    a, b, c
//   SetFormulaFactors   FormulaFactors cells 0..4 = a, b, c, d, e
//   ToolPointMade       ManualPointFactors cells 0..3 = a, b, c, d (-1 keeps a cell); text:
//                       the dial tool's record of the point
//   ManualPoint         pos: the manual glyph (kind 0), tool tip text
namespace shellui {
class HandBackStepTable;
}

namespace wheel {

// Registers the steps (named in shell/wheelstepnames.h); the composition root calls
// it once (a second call stops the program).
void RegisterWheelSteps(shellui::HandBackStepTable& steps);

}  // namespace wheel
