#pragma once
// Named formula sets taken into the formula tables: the user points, the special
// points, and the default special set when none is named. The sets themselves are
// read from the user database (store/formulamanual.h).
#include "formula/formulastate.h"
#include "store/formulamanual.h"

namespace formula {

// The set `fid` becomes the user-point set: formulas 0..8 (empty for "XXX"), the
// set name in slot 9, the show flags and the rings (a column without a value keeps
// the old number). False (nothing changed) when there is no such set.
bool LoadManualFormula(FormulaState& state, int fid);

// The set of that name gives the special points their formulas and rings; the
// special set's name (slot 9) and the show flags are left alone. False (nothing
// changed) when no set has that name.
bool LoadFormulaSet(FormulaState& state, const QString& name);

// The special points from the set named in SpecialPointFormulas(9), or, when that
// name is empty, the default set "สมการ Spacial" with every ring 2.
void LoadSpecialFormulaSet(FormulaState& state);

// The default special set's formulas and name.
const std::array<QString, 9>& DefaultSpecialFormulas();
QString DefaultSpecialSetName();

}  // namespace formula
