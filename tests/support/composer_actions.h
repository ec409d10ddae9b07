/*
 * Turns each composer command into a no-op and each query into a fixed answer, so code that drives
 * the composer can run with no formula box, listing or chart behind it. No state is kept between
 * calls: a value handed to one command never shows up in a later query unless a derived test
 * stores it.
 */
#pragma once
// The composer's commands answered by nothing: a test derives from it and records
// the commands it asserts on.
#include "formula/formulastate.h"
#include "wheel/composer.h"

namespace testsupport {

// The override on each method makes a changed signature in the base a build error here, not a
// separate overload that is never called.
class NoComposerActions : public wheel::ComposerActions {
public:
    void Evaluate(const QString&) override {}
    void EvaluateBox() override {}
    QString FormulaText() override { return QString(); }
    void ShowPlanetMeaning(int, int) override {}
    void DblClickGlyph(int, int) override {}
    void ActivateGlyph(int, int) override {}
    void ApplySolarArc() override {}
    void FindSignIngress(int, int) override {}
    void ShowSeasonChart(int) override {}
    void PlaceFormulaStar(int, int) override {}
    void FreestyleEnter(int, const QString&) override {}
    void LoadManualFormulaByName(const QString&, int) override {}
    void FindTransitHit(int, int) override {}
    void FindDayPlanetAtPoint(int, engine::Angle) override {}
    void SetFactorsFromFormula(int, int) override {}
    // Stays empty even after FreestyleEnter was given text for the same index.
    QString FreestyleText(int) override { return QString(); }
    // Zero is an ordinary angle, unlike the no-value marker EvalQuiet returns, so a caller cannot
    // read it as a missing entry.
    engine::Angle FreestyleValue(int) override { return 0; }
    // Every formula, even a well-formed one, evaluates to the no-value marker; a test that needs a
    // position overrides this.
    engine::Angle EvalQuiet(const QString&) override { return formula::kNoValue; }
    QString FreestyleBoxText(int) override { return QString(); }
    void FreestyleDropped(int, engine::Angle) override {}
    void ShowFreestyleBox(int) override {}
    void DegreeEnter(const QString&) override {}
    void CalcUserPoint(int) override {}
    bool MirrorShown() override { return false; }
    void ExplainFormulaPoint(int, int) override {}
    void MirrorFormulaPoint(int) override {}
    void ShowDailySunAngleChart(int) override {}
    void SetRadixSunAngleTime(int) override {}
    void PushFactorToListing(int, int, int, engine::Angle) override {}
    void ResetListingPoint() override {}
    void Changed() override {}
};

}  // namespace testsupport
