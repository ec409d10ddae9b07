// The point layer of the double dial window: the picture's mouse, its glyphs,
// markers and points, the drops onto the picture, and the next steps the markers and
// the glyph events ask of the window (MarkerSteps, GlyphSteps).
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdoubledial.h"

namespace dialsui {

namespace dd = dials::doubledial;

void frmDoubleDial::connectPicture() {}
void frmDoubleDial::picStar_ControlPressed(const wheel::ControlMouse&) {}
void frmDoubleDial::picStar_ControlMoved(const wheel::ControlMouse&) {}
void frmDoubleDial::picStar_ControlReleased(const wheel::ControlMouse&) {}
void frmDoubleDial::picStar_ControlClicked(const wheel::ControlMouse&) {}
void frmDoubleDial::picStar_ControlDoubleClicked(const wheel::ControlMouse&) {}
void frmDoubleDial::picStar_ControlDropped(const wheel::ControlMouse&, const wheel::ControlRef&) {}
void frmDoubleDial::applyMouse(const dd::MouseEffects&) {}
void frmDoubleDial::runFastRedraw() {}
void frmDoubleDial::applyPick(const dd::PointRecord&) {}
void frmDoubleDial::beginDrag(const shell::ControlPayload&) {}
bool frmDoubleDial::DragOver(const wheel::ControlMouse&, const wheel::ControlRef&) { return false; }

void frmDoubleDial::SetPointBox(int, const QString&) {}
dd::Angle frmDoubleDial::MainArc() const { return 0; }
std::optional<std::array<int, 2>> frmDoubleDial::TakePendingPair(dd::PendingPress) { return std::nullopt; }
void frmDoubleDial::ClearGlyphHighlights() {}
void frmDoubleDial::MarkGlyph(int, int, bool) {}
void frmDoubleDial::PinFreestyle(int, dd::Angle, int) {}
void frmDoubleDial::ShowManualMarker(int, dd::Angle, const QString&) {}
void frmDoubleDial::PlaceManualPoint(const dd::GlyphEffects::ManualPoint&) {}
void frmDoubleDial::PinFreestyle(const dd::GlyphEffects::Freestyle&) {}
void frmDoubleDial::EnterFormula(const QString&) {}
void frmDoubleDial::ComposePicturePoint(int, int) {}
void frmDoubleDial::ShowFastRedraw() {}
void frmDoubleDial::SetPointRecord(const std::array<int, 4>&, const std::optional<QString>&) {}

}  // namespace dialsui
