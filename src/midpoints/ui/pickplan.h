#pragma once
// What the plans of the midpoint windows' picks share: the checks of the indices a
// pick carries, the hit list's request, and the manual-point steps several plans
// end with. Plain steps; the main window's dispatcher runs them.
#include "engine/chartstate.h"
#include "engine/texts.h"
#include "shell/handback.h"
#include "shell/wheelstepnames.h"
#include "engine/digits.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>

namespace midpointsui {

// Whether every index is a factor of the tables.
inline bool AllFactors(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!engine::ValidFactor(f)) return false;
    return true;
}

// A whole number written as a box text; nothing for any other text.
inline std::optional<int> BoxNumber(const QString& text) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The manual point's factors: factors, 23 none, 24 and 25 the operations.
inline bool ManualFactorsValid(const std::array<int, 3>& f) {
    for (int v : f)
        if (v < 0 || v > 25) return false;
    return true;
}

using shell::HitListRequestStep;

// The manual point's glyph at a position, with its tool tip.
inline shell::Step ManualPointStep(engine::Angle position, const QString& tip) {
    shell::Step s = shell::MakeStep(wheel::steps::kManualPoint);
    s.pos = {shell::PosRef::Literal, 0, 0, 0, position};
    s.text = tip;
    return s;
}

// The manual point's glyph and tool tip, its double-click and its meaning.
inline void AppendManualEnding(shell::Plan& plan, engine::Angle position, const QString& tip) {
    plan.push_back(ManualPointStep(position, tip));
    plan.push_back(shell::MakeStep(wheel::steps::kManualDblClick));
    plan.push_back(shell::MakeStep(wheel::steps::kManualMeaning));
}

// The manual point of a listed row without a picture of its own: its factors, then
// the glyph at the position with the row's name (or "Manual" when it names no
// factor), the glyph's double-click and the point's meaning.
inline void AppendListedManualPoint(shell::Plan& plan, engine::Angle position, const std::array<int, 3>& factors,
                                    const QString& name) {
    const int none = shell::kNoFactorCode;
    const bool unnamed = factors[2] >= none && factors[0] == none && factors[1] == none;
    plan.push_back(shell::MakeStep(wheel::steps::kSetManualFactors, factors[0], factors[1], factors[2]));
    AppendManualEnding(plan, position,
                       unnamed ? QStringLiteral("Manual ") + engine::FormatPosTriple(position)
                               : shell::NamedManualTip(name, position));
}

}  // namespace midpointsui
