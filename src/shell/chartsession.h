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
//   ringFollowUps(changes) what a ring computation left for the picture and formula
//                         layers: the progressed points, the directed Vertex, the
//                         shown composed and free-style points to redo;
//   chartStale(ring)      the radix (0) or transit (1) changed, so derived lists are stale;
//   personLoaded(id)      the person panel loaded a person into the radix;
//   eventLoaded(id)       the person panel loaded one of the person's events;
//   optionsChanged()      the options in force changed;
//   personalFormulasChanged() the main window stored formulas under the person or event;
//   hitRequested(request) a point's hits are to be listed.
// Only the session emits them (they take QPrivateSignal): whoever has news calls the
// session's method that announces it (requestHits, applyOptions, notePersonLoaded,
// noteEventLoaded, notePersonalFormulasStored).
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/ringchanges.h"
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

    // Computes ring 0 or 1 (the chart) or 2 (the directions) on the session's tables
    // from the values in view(), writes the ring's captions into view(), then
    // announces ringFollowUps, for rings 0 and 1
    // chartStale, and ringRecomputed. Other rings compute nothing and announce nothing.
    engine::RingChanges computeRing(int ring);

    // A point's hits are to be listed: hitRequested.
    void requestHits(const formula::HitRequest& request);
    // The options in force changed (written and read back by their owner): optionsChanged.
    void applyOptions();
    // The person panel loaded a person into the radix, or one of the person's events,
    // after their rings were computed: personLoaded, eventLoaded.
    void notePersonLoaded(int personId);
    void noteEventLoaded(int eventId);
    // Formulas were stored under the person or event: personalFormulasChanged.
    void notePersonalFormulasStored();

signals:
    void ringRecomputed(int ring, QPrivateSignal);
    void ringFollowUps(const engine::RingChanges& changes, QPrivateSignal);
    void chartStale(int ring, QPrivateSignal);
    void personLoaded(int personId, QPrivateSignal);
    void eventLoaded(int eventId, QPrivateSignal);
    void optionsChanged(QPrivateSignal);
    void personalFormulasChanged(QPrivateSignal);
    void hitRequested(const formula::HitRequest& request, QPrivateSignal);

private:
    engine::ChartState state_;
    engine::ChartView view_;
    formula::FormulaState formulas_;
    Options options_;
};

}  // namespace shell
