#include "formula/formulasets.h"

namespace formula {

const std::array<QString, 9>& DefaultSpecialFormulas() {
    static const std::array<QString, 9> formulas{
        QStringLiteral("SOt/JUt"),     QStringLiteral("MAt/JUt"),     QStringLiteral("SOt/LAt"),
        QStringLiteral("SOt/SOr"),     QStringLiteral("SOr/SOv"),     QStringLiteral("SOt+SOr-LAt"),
        QStringLiteral("SOt+SOv-LAt"), QStringLiteral("NOr+CUr-LAr"), QStringLiteral("SOt/LAt//NOr+CUr-LAr")};
    return formulas;
}

QString DefaultSpecialSetName() { return QStringLiteral("สมการ Spacial"); }

bool LoadManualFormula(FormulaState& state, int fid) {
    const auto set = store::ReadFormulaSet(fid);
    if (!set) return false;
    state.UserPointFormulas[9] = set->FName;
    for (size_t k = 0; k < size_t(kPointSlots); ++k) {
        state.UserPointFormulas[k] = set->F[k];
        if (set->i[k]) state.UserPointKinds[k] = int16_t(*set->i[k]);
        if (set->P[k]) state.UserPointRings[k] = int16_t(*set->P[k]);
    }
    return true;
}

bool LoadFormulaSet(FormulaState& state, const QString& name) {
    const auto set = store::ReadFormulaSetByName(name);
    if (!set) return false;
    for (size_t k = 0; k < size_t(kPointSlots); ++k) {
        state.SpecialPointFormulas[k] = set->F[k];
        if (set->P[k]) state.SpecialPointRings[k] = int16_t(*set->P[k]);
    }
    return true;
}

void LoadSpecialFormulaSet(FormulaState& state) {
    if (!state.SpecialPointFormulas[9].isEmpty()) {
        LoadFormulaSet(state, state.SpecialPointFormulas[9]);
        return;
    }
    const auto& defaults = DefaultSpecialFormulas();
    for (size_t k = 0; k < size_t(kPointSlots); ++k) {
        state.SpecialPointFormulas[k] = defaults[k];
        state.SpecialPointRings[k] = 2;
    }
    state.SpecialPointFormulas[9] = DefaultSpecialSetName();
}

}  // namespace formula
