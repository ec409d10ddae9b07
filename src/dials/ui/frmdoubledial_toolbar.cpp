// The double dial window's Toolbar9, its boxes (cmdDataRead, txtFormula,
// txtFreeStyle), the drops on its header labels and its side of the hand-back
// (HandBackSteps), with what the dial reads of the main window (source()).
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdoubledial.h"
#include "shell/ui/divadudozu.h"

namespace dialsui {

namespace dd = dials::doubledial;

void frmDoubleDial::buildToolbar() {}
void frmDoubleDial::showPoints() {}
void frmDoubleDial::Toolbar9_ButtonClick(int) {}
void frmDoubleDial::applyToolbar(const dd::ToolbarEffects&) {}
void frmDoubleDial::cmdDataRead_Click(int) {}
void frmDoubleDial::txtFormula_Enter() {}
void frmDoubleDial::txtFormula_DblClick() {}
void frmDoubleDial::txtFreeStyle_Enter(int) {}
void frmDoubleDial::EditFreestyle(int) {}
bool frmDoubleDial::labelDropEvent(QLabel*, QEvent*) { return false; }
void frmDoubleDial::takeOptions() {}
void frmDoubleDial::SendPick(const shell::DialPick& pick) {
    if (!main_) return;
    main_->PendingPicks.Post(pick);
    main_->activateWindow();
}
void frmDoubleDial::SetStayOnTop(bool) {}
void frmDoubleDial::SendPointToMain() { dd::SendPointToMain(d_, view(), *this); }
dials::DialSource frmDoubleDial::source() const { return {}; }
dd::PointEval frmDoubleDial::pointEval() { return dd::DialPointEval(d_, source()); }

}  // namespace dialsui
