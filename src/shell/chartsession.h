#pragma once
// One chart session: the chart tables (state and the values the panel shows), the
// formula tables, the options in force, and the announcements every window that
// follows the chart connects to. The main window has one; a tool window that keeps
// its own copy of the charts may make another. Qt Core only: a session computes
// and is tested without a GUI.
//
// Announcements are Qt signals, so any number of windows follow one session and
// none depends on the order the others were attached in:
//   ringRecomputed(ring)  a ring (0 radix, 1 transit, 2 directed, ...) was computed anew;
//   chartStale(ring)      the radix (0) or transit (1) changed, so derived lists are stale;
//   personLoaded(id)      the person panel loaded a person into the radix;
//   eventLoaded(id)       the person panel loaded one of the person's events;
//   optionsChanged()      the options in force changed;
//   hitRequested(request) a point's hits are to be listed.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "formula/formulapoints.h"
#include "formula/formulastate.h"
#include "shell/options.h"

#include <QObject>

namespace shell {

class ChartSession : public QObject {
    Q_OBJECT
public:
    explicit ChartSession(QObject* parent = nullptr);
    ~ChartSession() override;

    engine::ChartState& state() { return state_; }
    const engine::ChartState& state() const { return state_; }
    engine::ChartView& view() { return view_; }
    const engine::ChartView& view() const { return view_; }
    formula::FormulaState& formulas() { return formulas_; }
    const formula::FormulaState& formulas() const { return formulas_; }
    Options& options() { return options_; }
    const Options& options() const { return options_; }

    // Fresh chart and formula tables and default options, as at a program start.
    void reset();

signals:
    void ringRecomputed(int ring);
    void chartStale(int ring);
    void personLoaded(int personId);
    void eventLoaded(int eventId);
    void optionsChanged();
    void hitRequested(const formula::HitRequest& request);

private:
    engine::ChartState state_;
    engine::ChartView view_;
    formula::FormulaState formulas_;
    Options options_;
};

}  // namespace shell
