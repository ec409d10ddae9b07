#pragma once
// The hand-back dispatcher: what the main window does when it becomes active.
//
// It drains the picks that the tool windows posted (shell::PendingPicks) in the
// order of their kinds and runs each pick's plan (shell::PlanFor, from the plans
// the window libraries registered in shell::HandBackKinds()) step by step. The chart entry panel is reached only through ChartEntry; the wheel, the
// formula box, the listings and the finders through HandBackServices, whose
// members their owners fill. A step whose service is absent is skipped (and
// logged as skipped); nothing is imitated.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/handback.h"
#include "shell/ui/chartentry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace shellui {

// The main window's state that the returns write besides the charts.
struct HandBackState {
    std::array<int, 4> HitListRequest{};   // cell 0 mode, cells 1..3 factors
    QString PointHitRing;                  // zavIzidado(6)
    QString PointHitMode;                  // zavIzidado(7)
    QString MemoListingFormula;            // zavIzidado(0)
    QString MemoListingNote;               // zavIzidado(9)
    bool SensitivePointReturned = false;
    QString ManualPointLabel;
};

// What the returns use of the wheel, the formula box, the listings and the
// finders. Owners fill the members they provide; an empty one is skipped.
struct HandBackServices {
    // the wheel (arguments as the Op comments of shell/handback.h say)
    std::function<void(int kind, int ring, int a, int b, int c, bool refocus)> PlotFormulaPointPair;
    std::function<void(int kind, int a, int b, int c, int ring)> PlotPictureOfFactors;
    std::function<void(const QString& array, int index)> GlyphDblClick;
    std::function<void(const QString& array, int index)> GlyphClick;
    std::function<void(int factor, int ring, int circle)> HighlightGlyph;
    std::function<void(engine::Angle position, int circle)> MarkPicturePoint;
    std::function<void(engine::Angle position)> PlaceAnalysisMarker;
    std::function<void(int line, engine::Angle a, engine::Angle b, int ring)> DrawPictureLineOnRing;
    std::function<void()> HideMarkers;
    std::function<void()> ResetFormulaPoints;
    std::function<void(int ring, int factor, int variant)> PrimeComposer;
    std::function<void(int factor, bool bothCells)> WriteDirectedPair;
    std::function<void(int factor)> ShowRadixFormulaPoint;
    std::function<void(int factor)> ShowDirectionFormulaPoint;
    std::function<void(int ring)> PlaceFormulaGlyph2;
    std::function<void(int index, int set)> ActivateGlyph;
    // ActivateGlyph on the wheel's focused glyph (FocusPoint).
    std::function<void()> ActivateFocusedGlyph;
    std::function<void(int index, int set)> SetFocusPoint;
    std::function<void(int ring)> PlaceVertexPoint;
    std::function<void(int glyph)> ExplainTransitFormulaPoint;
    // The first factor of the directed composer pair, and the radix pair just composed.
    std::function<int()> DirectedFirstFactor;
    std::function<std::pair<int, int>()> ComposedRadixPair;
    // the formula box, the degree box and the manual point
    std::function<void(const QString& text)> FormulaEnter;
    std::function<void(const QString& text)> SetFormulaText;
    std::function<void(const QString& text)> DegreeEnter;
    std::function<void(bool visible)> SetManualVisible;
    std::function<void(int a, int b, int c)> SetManualFactors;
    std::function<void(const std::array<int, 5>& cells)> SetFormulaFactors;
    // The four ManualPointFactors cells (-1 keeps a cell) and the dial tool's record.
    std::function<void(const std::array<int, 4>& cells, const QString& record)> SetToolPointMade;
    std::function<void(engine::Angle position, const QString& toolTip)> PlaceManualPoint;
    std::function<void()> ManualDblClick;
    std::function<void()> ShowManualPointMeaning;
    std::function<QString()> FormulaBoxText;
    // the finders of the chart moments: 0 solar return, 1 lunar return, 2 new moon,
    // 3 full moon, 10 + k the season chart k; and the Sun-on-MC moment of the day
    std::function<void(int which)> Finder;
    std::function<void()> ShowDailySunAngleChart;
    // the options window's font size, and the window's mouse pointer
    std::function<void()> ApplyFontSize;
    std::function<void()> ResetPointer;
};

class HandBackDispatcher {
public:
    HandBackDispatcher(ChartEntry& entry, engine::ChartState& chart, engine::ChartView& view,
                       shell::PendingPicks& pending, HandBackState& state);

    HandBackServices services;

    // One pass over the waiting entries. A pass asked for while one runs (a message box
    // or a focus change inside a step) does nothing: the running pass goes on in order.
    void Dispatch();
    // Runs one pick's plan at once (tests, and the windows' own previews).
    bool Apply(const shell::Pick& pick);

    // The steps of the last pass (and of Apply calls since), in order, for tests and diagnostics ("Pair 0 2 3 4 0 no",
    // "DateRecompute", "RedrawChart 1" …; "… skipped" where a service is absent).
    QStringList StepLog;

private:
    enum class Next { Go, StopReturn, EndPass };
    Next run(const shell::Step& step, const shell::Pick& pick);
    bool position(const shell::PosRef& ref, engine::Angle& out) const;
    int factor(int index) const;
    void dateRecompute();
    void log(const QString& text) { StepLog << text; }
    void skipped(const QString& text) { StepLog << text + QStringLiteral(" skipped"); }
    void focusBack(const QString& window, int instance);

    ChartEntry& entry_;
    engine::ChartState& chart_;
    engine::ChartView& view_;
    shell::PendingPicks& pending_;
    HandBackState& state_;
    bool running_ = false;
};

}  // namespace shellui
