#pragma once
// What the main window lists and explains for its formula points: the hit request
// and interpretation of the manual point, the special point hit listing, the degree
// box's longitude, and the special point set loaded at start-up. Each returns what
// the window shows; the point hit list itself belongs to the search tab.
#include "formula/dialtoolitems.h"
#include "formula/formulapoints.h"

#include <QString>
#include <functional>
#include <optional>

namespace formula {

// The explanation of the manual point (ManualPointFactors, ManualPointPosition,
// FormulaFactors slot 0 as the ring of the hit list): the request to the point hit
// list, the text for txtResult, and whether the point goes to the formula listing
// window. multiFormula is the dial tool's bracket formula ("[" part "]" sign ...),
// empty when none is kept.
struct ManualMeaning {
    bool ok = false;            // false: a factor out of the tables; nothing is shown
    std::optional<HitRequest> hits;
    bool writeResult = false;   // txtResult gets `result`
    QString result;
    bool toListing = false;
};
// The Multi Formula to explain: the open tool's boxes, else the stored setting.
QString CurrentMultiFormula(const FormulaState& state, const QString& stored);
ManualMeaning ShowManualPointMeaning(const FormulaState& state, const FormulaView& view,
                                     const QString& multiFormula);

// Special point i (0..8): recomputes its value when its formula is one of the fixed
// texts (the team texts through the reporting evaluator), stores it and gives the
// request to the point hit list (mode i + 300, no factors, ring 0); txtResult is
// emptied. nullopt for an index out of range.
std::optional<HitRequest> ShowSpecialPointHits(const FormulaEnv& env, int i);

// The longitude of a text typed into the degree box: "d", "d:m" ("." and blanks
// and "/" already turned into ":"), reduced to the circle. nullopt when a part is
// not a whole number (the box then just closes).
std::optional<Angle> TypedDegree(const QString& text);

// The special point set at start-up and on request: the stored set named in
// SpecialPointFormulas(9) through loadSet (which fills slots 0..8 and their rings
// from the set of that name and says whether it found it), or, with no name, the
// default set "สมการ Spacial" on the outer circle.
void LoadSpecialFormulaSet(FormulaState& state, const std::function<bool(const QString& name)>& loadSet);

}  // namespace formula
