#pragma once
// The name of a hand-back step that a library registers (shellui::HandBackSteps())
// and that plans name (shell::MakeStep). Each library that owns steps spells their
// names once, as constants in a header of its own; plans and registrations both use
// the constant, so a misspelt name does not compile. The name is the step's key in
// the table and the head of its log line.
#include "shell/typedname.h"

namespace shell {

struct StepNameKind;
using StepName = TypedName<StepNameKind>;

}  // namespace shell
