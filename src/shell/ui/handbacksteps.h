#pragma once
// The hand-back's steps by name. A plan names every step that is not one of the
// dispatcher's own ops (shell::Op) by a constant of its owner's header of step
// names (wheel::steps::kPair, shell::steps::kFinder …). The library that owns what a
// step acts on gives a function that registers its steps (the wheel its glyphs,
// marks and formula box; the chart moments their finders; the picture tools their
// flag; the search windows their button), and the composition root calls each once
// (velmarapp::RegisterHandBackSteps), so a new effect adds nothing to the
// dispatcher. A step runs on the interfaces the main window's hand-back holds
// (StepContext) and writes its own line of the step log.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/handback.h"
#include "shell/stepname.h"
#include "shell/ui/wheelroles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace shellui {

class ChartEntry;
class ChartMomentRoutines;
class HitListAccess;

// What a named step reaches: the chart and its view (read), the wheel's roles, the
// chart moments and the hit list (each may be missing), and the log of the pass. A
// step asks for the interface it uses with the text of its log line: that logs the
// line and gives the interface, or logs "<line> skipped" and gives nullptr.
class StepContext {
public:
    StepContext(const engine::ChartState& chart, const engine::ChartView& view, const WheelRoles& wheel,
                ChartMomentRoutines* moments, HitListAccess* hits, QStringList& log)
        : chart(chart), view(view), wheel_(wheel), moments_(moments), hits_(hits), log_(log) {}

    const engine::ChartState& chart;
    const engine::ChartView& view;

    WheelRedraw* Redraw(const QString& line) { return take(wheel_.redraw, line); }
    WheelMarks* Marks(const QString& line) { return take(wheel_.marks, line); }
    WheelReadout* Readout(const QString& line) { return take(wheel_.readout, line); }
    shellui::FormulaRow* FormulaRow(const QString& line) { return take(wheel_.formulaRow, line); }
    ComposerCommands* Composer(const QString& line) { return take(wheel_.composer, line); }
    ReportSink* Report(const QString& line) { return take(wheel_.report, line); }
    ChartMomentRoutines* ChartMoments(const QString& line) { return take(moments_, line); }
    HitListAccess* Hits(const QString& line) { return take(hits_, line); }
    void Log(const QString& line) { log_ << line; }

    // A factor index of a step: kVfirst the directed composer pair's first factor,
    // kComposedP / kComposedQ the radix pair just composed (-1 without a wheel); any
    // other index as it is.
    int Factor(int index) const;
    // The longitude a position reference names now; false for a bad ring or factor.
    bool Position(const shell::PosRef& ref, engine::Angle& out) const;

private:
    template <class T>
    T* take(T* p, const QString& line) {
        log_ << (p ? line : line + QStringLiteral(" skipped"));
        return p;
    }
    WheelRoles wheel_;
    ChartMomentRoutines* moments_;
    HitListAccess* hits_;
    QStringList& log_;
};

using StepFunction = std::function<void(const shell::Step& step, StepContext& context)>;

// The steps by name.
class HandBackStepTable {
public:
    // Registers a step. An empty name, a missing function or a name already
    // registered stops the program (qFatal), as a missing part of the main window
    // does: a refused step would be missing, without a sign, from every pass naming it.
    void Register(shell::StepName name, StepFunction run);
    // The step of a name, or nullptr.
    const StepFunction* Find(const QString& name) const;
    const StepFunction* Find(shell::StepName name) const { return Find(name.toString()); }

private:
    std::map<QString, StepFunction> steps_;
};

// The program's steps, registered by the composition root.
HandBackStepTable& HandBackSteps();

}  // namespace shellui
