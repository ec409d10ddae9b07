#pragma once
// The picture tools' own flags: which of their windows the hit list's buttons opened,
// whether the sensitive-point window lists an older point, its lock, and the picks
// of the filter window. The hit list only announces what happened (a button opened
// or closed a window, a new point was listed); the flags change here.
#include <QString>

namespace picturetools {

struct PictureToolFlags {
    bool SensitivePointOpen = false;       // frmSensitivePoint shown by cmdSensitivePoint
    bool SensitivePointStale = false;      // the window lists an older point: rescan on activation
    bool SensitivePointAuto = false;       // the window's lock: new points leave its list alone
    bool CloseCircuitToggle = false;       // frmCloseCircuit shown by cmdCloseCircuit(0)
    bool SensitivePointPlusOpen = false;   // frmSensitivePointPLus shown by cmdCloseCircuit(1)
    bool SensitivePointPlusPicked = false; // a pick of frmSensitivePointPLus waits
    bool SensitivePointReturned = false;   // the main window applied frmSensitivePoint's own pick
                                           // (its step SetSensitivePointReturned); the window clears it

    // The hit list's button opened the window `window` (its objectName). The
    // sensitive-point window starts stale, so its first activation lists the point;
    // the filter window starts with a pick marked waiting (its load clears it).
    void Opened(const QString& window);
    // The window closed, by its button or otherwise: its flags go, so the next press
    // of its button opens it again. A lock ends with its window.
    void Closed(const QString& window);
    // A new point was listed. True when the open sensitive-point window follows it
    // (it is not locked): it is marked stale and should come forward.
    bool PointListed();
};

}  // namespace picturetools
