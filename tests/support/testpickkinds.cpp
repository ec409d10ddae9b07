#include "testpickkinds.h"

#include "shell/ui/handbacksteps.h"
#include "shell/wheelstepnames.h"

#include <set>

namespace testsupport {

namespace {

template <class T>
shell::Plan WriteFormula(const T& pick, const shell::PlanContext&) {
    if (pick.formula.isEmpty()) return {};
    return {shell::MakeStep(wheel::steps::kFormulaText, 0, 0, 0, 0, 0, false, pick.formula)};
}

shell::Plan Stamp(const StampPick& pick, const shell::PlanContext&) {
    return {shell::MakeStep(shell::Op::SetTransitCaption, 0, 0, 0, 0, 0, false, QStringLiteral("before")),
            shell::MakeStep(kTestStamp, pick.number, 0, 0, 0, 0, false, pick.text),
            shell::MakeStep(wheel::steps::kFormulaText, 0, 0, 0, 0, 0, false, QStringLiteral("after"))};
}

}  // namespace

void RegisterTestPickKinds(shell::HandBackKindTable& kinds) {
    // The table refuses a kind registered twice; several tests of one program ask.
    static std::set<const shell::HandBackKindTable*> done;
    if (!done.insert(&kinds).second) return;
    kinds.Register<SharedKindPick>(&WriteFormula<SharedKindPick>);
    kinds.Register<LateKindPick>(&WriteFormula<LateKindPick>);
    kinds.Register<StampPick>(&Stamp);
}

int& StampRuns() {
    static int runs = 0;
    return runs;
}

void RegisterTestSteps(shellui::HandBackStepTable& steps) {
    steps.Register(kTestStamp, [](const shell::Step& s, shellui::StepContext& c) {
        c.Log(QStringLiteral("TestStamp %1 ").arg(s.a) + s.text);
        ++StampRuns();
    });
}

}  // namespace testsupport
