#pragma once
// The picture tools' hand-back step (registered by picturetoolsui::RegisterPictureToolSteps,
// where its effect is written).
#include "shell/stepname.h"

namespace picturetools::steps {

inline constexpr shell::StepName kSetSensitivePointReturned{"SetSensitivePointReturned"};

}  // namespace picturetools::steps
