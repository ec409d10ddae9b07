#include "midpoints/ui/frmmidpoint.h"

namespace midpointsui {

void frmMidpoint::connectFilterControls() {}

}  // namespace midpointsui
