/*
 * Keeps the flags in step with three windows told apart by their objectName: opening or closing
 * one changes only its own flags, and a name outside the three changes nothing.
 */
#include "picturetools/picturetoolflags.h"

#include "shell/windownames.h"

namespace picturetools {

void PictureToolFlags::Opened(const QString& window) {
    if (window == shell::windows::frmSensitivePoint) {
        SensitivePointOpen = true;
        SensitivePointStale = true;
    } else if (window == shell::windows::frmCloseCircuit) {
        CloseCircuitToggle = true;
    } else if (window == shell::windows::frmSensitivePointPLus) {
        SensitivePointPlusOpen = true;
        SensitivePointPlusPicked = true;
    }
}

void PictureToolFlags::Closed(const QString& window) {
    if (window == shell::windows::frmSensitivePoint) {
        SensitivePointOpen = false;
        SensitivePointStale = false;
        SensitivePointAuto = false;
    } else if (window == shell::windows::frmCloseCircuit) {
        CloseCircuitToggle = false;
    } else if (window == shell::windows::frmSensitivePointPLus) {
        SensitivePointPlusOpen = false;
        SensitivePointPlusPicked = false;
    }
}

bool PictureToolFlags::PointListed() {
    // A closed or locked window keeps its stale flag as it was, and false tells the caller that
    // the new point does not concern it.
    if (!SensitivePointOpen || SensitivePointAuto) return false;
    SensitivePointStale = true;
    return true;
}

}  // namespace picturetools
