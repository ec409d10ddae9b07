#pragma once
// What the analysis windows hand back to the main window: the daily arc table's date
// row (entry 5), the temporary formula table (entry 10), the pair analysis (entry 16)
// and the random reader (entry 32). A window posts one of these picks to the main
// window's PendingPicks; the main window plans it with the plans below when it
// becomes active (shell/handback.h). The plans check every index the pick carries; a
// pick with a bad index plans nothing. The daily table's arc list posts the shared
// shell::ArcRowPick (kind 7), planned by the shell.
#include "shell/handback.h"
#include "shell/windownames.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace analysis {

using engine::Angle;

struct ArcDateRow;

// A date row of frmDailyArc: the row's date (written into DTPicker(1); the time box
// keeps its text), its ArcRowFactors (0 A, 1 B, 2 C or P1, 3 the picture code, 4 P2
// or P; -1 where the row has no factor) and its A and B (txtStar(0), txtStar(1)).
struct DailyArcPick {
    static constexpr int kEntry = 5;
    static constexpr QLatin1StringView kSender = shell::windows::frmDailyArc;
    QDate date;
    std::array<int, 5> ArcRowFactors{-1, -1, -1, 0, -1};
    int A = -1, B = -1;
};

// The pick of a date row; nullopt for a row without a date, which cannot be handed
// back.
std::optional<DailyArcPick> DailyArcPickOf(const ArcDateRow& row);

// A click in frmMemoFormula's lists: the ring (0 radix, 1 transit, 2 directed; 3 and
// 4 the progressed MC and AS, which the main window does not take) and the factors
// ParseFormulaParts found, or kFormulaTextPick with the formula text.
constexpr int kFormulaTextPick = 5;
struct MemoFormulaPick {
    static constexpr int kEntry = 10;
    static constexpr QLatin1StringView kSender = shell::windows::frmMemoFormula;
    int Ring = kFormulaTextPick;    // txtStar(0)
    int A = -1, B = -1, C = -1;     // txtStar(1..3), FactorIndex, -1 none
    QString txtFormula;             // the formula of a text pick
    QString valueText, sortKey;     // a text pick's value, D:MM and seven digits
};

// A row of frmBirthAnalysis: its first two factors (txtStar(0), txtStar(1)).
struct BirthAnalysisPick {
    static constexpr int kEntry = 16;
    static constexpr QLatin1StringView kSender = shell::windows::frmBirthAnalysis;
    int A = -1, B = -1;
};

// An evaluated picture of frmRandomMean: the manual point (arc-seconds), its factors
// (the third 23 for a midpoint), the captions of lblCalculate and txtCalculate for its
// tool tip, and the formula its plan writes into the main formula box.
struct RandomMeanPick {
    static constexpr int kEntry = 32;
    static constexpr QLatin1StringView kSender = shell::windows::frmRandomMean;
    Angle ManualPointPosition = 0;
    std::array<int, 3> ManualPointFactors{shell::kNoFactorCode, shell::kNoFactorCode, shell::kNoFactorCode};
    QString lblCalculate, txtCalculate;
    QString txtFormula;
};

// Entry 5: the date recomputed, the day's Sun-angle chart, the row's picture marked
// (types 1 and 4 as lines and circles, the others as the pair on the directed ring,
// for the midpoint type 20 its directed P1/P2, that picture again on the other rings,
// and the double-click of the directed glyph that holds it); always ends the pass.
shell::Plan PlanDailyArc(const DailyArcPick& p, const shell::PlanContext& ctx);
// Entry 10: a text pick is entered into the formula box and ends the pass; a ring
// pick sets the point-hit request and plots its pair or picture.
shell::Plan PlanMemoFormula(const MemoFormulaPick& p, const shell::PlanContext& ctx);
// Entry 16: the radix pair and its pictures on the shown transit and directed rings.
shell::Plan PlanBirthAnalysis(const BirthAnalysisPick& p, const shell::PlanContext& ctx);
// Entry 32: the formula into the main box, the manual point with its tool tip, its
// double-click and meaning.
shell::Plan PlanRandomMean(const RandomMeanPick& p, const shell::PlanContext& ctx);

// Registers the four picks under their windows' names.
void RegisterAnalysisHandBack(shell::HandBackKindTable& table);

}  // namespace analysis
