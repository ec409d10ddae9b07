#pragma once
// The formula engine's process-wide tables (manual point, special and user points,
// formula stars, composed points) and the main-window controls its evaluators
// write, as plain values. The main window owns one FormulaState and one FormulaView
// and binds its widgets to them; nothing here touches a widget.
//
// Angles are whole arc-seconds (1296000 = 360 degrees), as in engine::ChartState.
#include "engine/chartstate.h"
#include "formula/dialtoolitems.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace formula {

namespace core {
struct ShapeProfile;
}

using engine::Angle;

// The quiet evaluators' "no value".
constexpr Angle kNoValue = -999;
// ManualPointFactors: no factor, and the operation codes of a two-term picture.
constexpr int16_t kNoFactor = 23;
constexpr int16_t kOpMidpoint = 23;
constexpr int16_t kOpSum = 24;
constexpr int16_t kOpDifference = 25;

constexpr int kPointSlots = 9;      // special and user points 0..8
constexpr int kUserPointSlots = 21; // 0..8 formulas, 9 set name, 10..20 local-axis labels
constexpr int kFormulaStars = 8;

struct FormulaState {
    // Slots 0..3: ring codes of the last formula's terms; slot 4: the wheel ring of
    // its result point (0 radix, 1 transit, 2 the middle ring, 4 a smaller circle).
    std::array<int16_t, 5> FormulaFactors{0, 0, 0, 0, 2};

    Angle ManualPointPosition = 0;
    // Slots 0..3: FactorIndex of the picture's terms, kNoFactor for none; slot 2 of
    // a two-term picture holds kOpMidpoint, kOpSum or kOpDifference.
    std::array<int16_t, 4> ManualPointFactors{kNoFactor, kNoFactor, kNoFactor, kNoFactor};

    // 0..8 formulas, 9 the set name.
    std::array<QString, 10> SpecialPointFormulas{
        QStringLiteral("SOt/JUt"),     QStringLiteral("MAt/JUt"),
        QStringLiteral("SOt/LAt"),     QStringLiteral("SOt/SOr"),
        QStringLiteral("SOr/SOv"),     QStringLiteral("SOt+SOr-LAt"),
        QStringLiteral("SOt+SOv-LAt"), QStringLiteral("NOr+CUr-LAr"),
        QStringLiteral("SOt/LAt//NOr+CUr-LAr"), QString()};
    std::array<Angle, kPointSlots> SpecialPointPositions{};
    std::array<int16_t, kPointSlots> SpecialPointRings{2, 2, 2, 2, 2, 2, 2, 2, 2};

    std::array<QString, kUserPointSlots> UserPointFormulas{
        QString(), QString(), QString(), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(),
        QStringLiteral("LMr"), QStringLiteral("LAr"), QStringLiteral("-LMr"),
        QStringLiteral("-LAr"), QStringLiteral("LMt"), QStringLiteral("LAt"),
        QStringLiteral("-LMt"), QStringLiteral("-LAt"), QStringLiteral("VXr"),
        QStringLiteral("VXt"), QStringLiteral("VXv")};
    std::array<int16_t, kPointSlots> UserPointKinds{};  // 0 off
    std::array<int16_t, kPointSlots> UserPointRings{2, 2, 2, 2, 2, 2, 2, 2, 2};
    std::array<Angle, kUserPointSlots> UserPointPositions{};
    int16_t UserPointCursor = 0;

    // Place text of the dial tool: the team place of the team texts.
    QString DialToolFormulaText;
    // The dial tool's boxes while it is open; the setting DialToolFormula otherwise.
    std::optional<DialToolItems> DialToolOpenItems;
    // The last point the dial tool published, while the main formula box may still
    // hold its text (the redraw then evaluates it with the tool's rules).
    std::optional<ToolMade> DialToolMade;

    std::array<QString, kFormulaStars> FormulaStarTexts{};
    std::array<Angle, kFormulaStars> FormulaStarValues{};

    // [set 0 radix, 1 transit, 2 directed][kind 0 A/B, 1 A+B-C, 2 A/B//C][0..2]
    std::array<std::array<std::array<int16_t, 3>, 3>, 3> ComposedPointFactors{};
    std::array<std::array<std::array<Angle, 3>, 3>, 3> ComposedPointValues{};
    std::array<std::array<Angle, 3>, 3> CrossMidpointValues{};

    bool StartupDone = false;
    bool UserPointsShown = false;
    bool SpecialPointsShown = false;

    // The points are evaluated quietly on every redraw. A slot whose bracket text
    // cannot be evaluated is reported once: the text last reported per slot (empty
    // when none), cleared when the slot evaluates or holds another text.
    std::array<QString, kPointSlots> SpecialPointReported{};
    std::array<QString, kPointSlots> UserPointReported{};
    // Reports waiting for the window (TakePointReports), in the order they arose.
    QStringList PointReports;
};

// Main-window controls that the evaluators write (and the two they read).
struct FormulaView {
    QString txtFormula;        // the formula box (trimmed and sometimes rewritten)
    QString lblCalculate;      // caption of the last evaluation
    QString txtCalculate;      // its value as D:MM
    QString lblManualToolTip;
    QString txtResult;         // interpretation text
    QString DialToolCalculate; // frmDialTool.txtCalculate, read for tool tips

    bool imgStarManual = false;                  // manual glyph shown
    std::array<bool, kUserPointSlots> imgStarO{}; // user point glyphs
    std::array<bool, kPointSlots> lblStarSpacial{};
    std::array<bool, kFormulaStars> imgStarSpacial{};
    // Set whenever a manual point is published (glyph placed, meaning due); the
    // window clears it, places the glyph and runs ShowManualPointMeaning.
    bool ManualPointPublished = false;
    // Set when the formula text itself replaces the meaning in txtResult: the
    // window writes it after ShowManualPointMeaning.
    bool ResultShowsFormula = false;
};

// What the evaluators need from outside the formula engine.
struct FormulaServices {
    // Loud evaluators report here; the window shows it in the error box titled Velmar.
    std::function<void(const QString&)> Message;
    // kind 1 the local ascendant, 0 the local meridian of a place text; 0 when unreadable.
    std::function<Angle(int kind, const QString& place)> LocalPointFromText;
    // A registry value of the Option group; the text "Error" when missing.
    std::function<QString(const QString& name)> RegGetString;
};

// One evaluation's surroundings. An owner with its own reading of the notation (the
// double dial) names its profile; none means the notation's own (kNotationProfile).
struct FormulaEnv {
    const engine::ChartState& chart;
    FormulaState& state;
    FormulaView& view;
    const FormulaServices& services;
    const core::ShapeProfile* profile = nullptr;
};

// A request to the point hit list, the one type every part uses (the wheel's points,
// the focus, the dial's re-plot, the hit list itself): how to label the point, its
// factors (23 none), its longitude and the ring handed on. With keepResult the
// result box is left as it stands (the composed points write it themselves).
struct HitRequest {
    int mode = 0;
    int a = kNoFactor, b = kNoFactor, c = kNoFactor;
    Angle degree = 0;
    int ring = 0;
    bool keepResult = false;
};

}  // namespace formula
