#pragma once
// A tool-window library of the tests: pick kinds and a hand-back step that live
// outside shell/, registered the way a window library registers its own. Kind 20 is
// shared with the formula window (a second sender), kinds 40 and 42 come after every
// kind the shell knows.
#include "shell/handback.h"

namespace shellui {
class HandBackStepTable;
}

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

// A pick whose plan runs this library's own step between two of the dispatcher's:
// the transit caption "before", then "TestStamp" with the pick's number and text,
// then the formula box's text "after".
struct StampPick {
    static constexpr int kEntry = 42;
    static constexpr QLatin1StringView kSender{"frmStampTool"};
    int number = 0;
    QString text;
};

// Registers the three kinds (once in a table); the first two each plan one step: the formula written
// into txtFormula.
void RegisterTestPickKinds(shell::HandBackKindTable& kinds);

// This library's own step.
inline constexpr shell::StepName kTestStamp{"TestStamp"};

// Registers the step kTestStamp: it logs "TestStamp <a> <text>" and counts its runs
// in StampRuns(). A table takes it once.
void RegisterTestSteps(shellui::HandBackStepTable& steps);
int& StampRuns();

}  // namespace testsupport
