#pragma once
// The solar-arc search windows' hand-back step (registered by
// arcsearchui::RegisterArcWindowSteps, where its operand is written).
#include "shell/stepname.h"

namespace arcsearch::steps {

inline constexpr shell::StepName kDisableRebuildButton{"DisableRebuildButton"};

}  // namespace arcsearch::steps
