#include "testpickkinds.h"

namespace testsupport {

namespace {

template <class T>
shell::Plan WriteFormula(const T& pick, const shell::PlanContext&) {
    if (pick.formula.isEmpty()) return {};
    shell::Step step;
    step.op = shell::Op::FormulaText;
    step.text = pick.formula;
    return {step};
}

}  // namespace

void RegisterTestPickKinds(shell::HandBackKindTable& kinds) {
    kinds.Register<SharedKindPick>(&WriteFormula<SharedKindPick>);
    kinds.Register<LateKindPick>(&WriteFormula<LateKindPick>);
}

}  // namespace testsupport
