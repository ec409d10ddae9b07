#pragma once
// A tool-window library of the tests: two pick kinds that live outside shell/,
// registered the way a window library registers its own. Kind 20 is shared with
// the formula window (a second sender), kind 40 comes after every kind the shell
// knows.
#include "shell/handback.h"

namespace testsupport {

struct SharedKindPick {
    static constexpr int kEntry = 20;
    static constexpr QLatin1StringView kSender{"frmTestTool"};
    QString formula;
};
struct LateKindPick {
    static constexpr int kEntry = 40;
    static constexpr QLatin1StringView kSender{"frmLateTool"};
    QString formula;
};

// Registers both kinds; each plans one step: the formula written into txtFormula.
void RegisterTestPickKinds(shell::HandBackKindTable& kinds);

}  // namespace testsupport
