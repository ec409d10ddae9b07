/*
 * Turns the factor indices and position references of a hand-back step into values of the current
 * chart, and keeps the one table in which each step's function is registered and looked up by
 * name.
 */
#include "shell/ui/handbacksteps.h"

namespace shellui {

int StepContext::Factor(int index) const {
    if (index == shell::kVfirst) return wheel_.readout ? wheel_.readout->DirectedFirstFactor() : -1;
    if (index == shell::kComposedP || index == shell::kComposedQ) {
        if (!wheel_.readout) return -1;
        const auto pq = wheel_.readout->ComposedRadixPair();
        return index == shell::kComposedP ? pq.first : pq.second;
    }
    return index;
}

// Writes out only when it returns true; on false the caller's angle keeps its old value.
bool StepContext::Position(const shell::PosRef& ref, engine::Angle& out) const {
    switch (ref.kind) {
    case shell::PosRef::Literal:
        out = ref.value;
        return true;
    case shell::PosRef::Position:
    case shell::PosRef::Mirror: {
        // Resolved before the check, so that an index such as kVfirst is tested, and looked up, as
        // the factor it stands for now.
        const int f = Factor(ref.a);
        if (!engine::ValidRing(ref.ring) || !engine::ValidFactor(f)) return false;
        const auto& table = ref.kind == shell::PosRef::Position ? chart.ChartPositions : chart.MirrorPositions;
        out = table[size_t(ref.ring)][size_t(f)];
        return true;
    }
    case shell::PosRef::Midpoint:
        if (!engine::ValidRing(ref.ring) || !engine::ValidFactor(ref.a) || !engine::ValidFactor(ref.b)) return false;
        out = chart.MidpointTable[size_t(ref.ring)][size_t(ref.a)][size_t(ref.b)];
        return true;
    case shell::PosRef::None:
        break;
    }
    return false;
}

void HandBackStepTable::Register(shell::StepName name, StepFunction run) {
    const QString key = name.toString();
    // The first test that holds gives the text of the message; nullptr lets the step in.
    const char* refused = key.isEmpty()       ? "has no name"
                          : !run              ? "has no function"
                          : steps_.count(key) ? "is registered twice"
                                              : nullptr;
    if (refused) qFatal("Velmar: the hand-back step \"%s\" %s", qPrintable(key), refused);
    steps_.emplace(key, std::move(run));
}

const StepFunction* HandBackStepTable::Find(const QString& name) const {
    const auto it = steps_.find(name);
    // The pointer stays good while further steps are registered: a std::map does not move its
    // entries.
    return it == steps_.end() ? nullptr : &it->second;
}

HandBackStepTable& HandBackSteps() {
    // Built at the first call, so registering does not depend on the order in which static objects
    // are made.
    static HandBackStepTable table;
    return table;
}

}  // namespace shellui
