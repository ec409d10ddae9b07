#pragma once
// The wheel's hand-back steps (registered by wheel::RegisterWheelSteps, where each
// step's operands are written). The names are spelt in the shell's computation
// library, beside the hand-back's plans: the shell's own plans name them and every
// plan builder links the shell, while the wheel's libraries sit above it.
#include "shell/stepname.h"

namespace wheel::steps {

// The composer's pairs and pictures, the glyphs' clicks, the focus and the Vertex.
inline constexpr shell::StepName kPair{"Pair"};
inline constexpr shell::StepName kPlotPicture{"PlotPicture"};
inline constexpr shell::StepName kDblGlyph{"DblGlyph"};
inline constexpr shell::StepName kClickGlyph{"ClickGlyph"};
inline constexpr shell::StepName kResetFormulaPoints{"ResetFormulaPoints"};
inline constexpr shell::StepName kPrimeComposer{"PrimeComposer"};
inline constexpr shell::StepName kWriteDirectedPair{"WriteDirectedPair"};
inline constexpr shell::StepName kShowRadixFormulaPoint{"ShowRadixFormulaPoint"};
inline constexpr shell::StepName kShowDirectionFormulaPoint{"ShowDirectionFormulaPoint"};
inline constexpr shell::StepName kPlaceFormulaGlyph2{"PlaceFormulaGlyph2"};
inline constexpr shell::StepName kActivateGlyph{"ActivateGlyph"};
inline constexpr shell::StepName kSetFocusPoint{"SetFocusPoint"};
inline constexpr shell::StepName kPlaceVertex{"PlaceVertex"};
inline constexpr shell::StepName kExplainTransitFormulaPoint{"ExplainTransitFormulaPoint"};

// The marks a return leaves on the picture.
inline constexpr shell::StepName kHighlight{"Highlight"};
inline constexpr shell::StepName kMarkPoint{"MarkPoint"};
inline constexpr shell::StepName kAnalysisMarker{"AnalysisMarker"};
inline constexpr shell::StepName kPictureLine{"PictureLine"};
inline constexpr shell::StepName kHideMarkers{"HideMarkers"};

// The formula box, the degree box and the manual point.
inline constexpr shell::StepName kFormulaEnter{"FormulaEnter"};
inline constexpr shell::StepName kFormulaText{"FormulaText"};
inline constexpr shell::StepName kDegreeEnter{"DegreeEnter"};
inline constexpr shell::StepName kHideManual{"HideManual"};
inline constexpr shell::StepName kShowManual{"ShowManual"};
inline constexpr shell::StepName kSetManualFactors{"SetManualFactors"};
inline constexpr shell::StepName kSetFormulaFactors{"SetFormulaFactors"};
inline constexpr shell::StepName kToolPointMade{"ToolPointMade"};
inline constexpr shell::StepName kManualPoint{"ManualPoint"};
inline constexpr shell::StepName kManualDblClick{"ManualDblClick"};
inline constexpr shell::StepName kManualMeaning{"ManualMeaning"};

}  // namespace wheel::steps
