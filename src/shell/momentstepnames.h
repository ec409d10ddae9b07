#pragma once
// The chart moments' hand-back steps (registered by shellui::RegisterChartMomentSteps,
// where their operands are written).
#include "shell/stepname.h"

namespace shell::steps {

inline constexpr StepName kFinder{"Finder"};
inline constexpr StepName kShowDailySunAngleChart{"ShowDailySunAngleChart"};

}  // namespace shell::steps
