#include "midpoints/ui/frmmidpoint.h"

namespace midpointsui {

void frmMidpoint::connectFilterControls() {}

bool frmMidpoint::filterEvent(QObject*, QEvent*) { return false; }

}  // namespace midpointsui
