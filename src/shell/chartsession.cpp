/*
 * Holds one chart's tables and turns work on them into signals. computeRing passes the shared
 * state and view to the engine, has the captions written into the view, then announces the
 * outcome; the remaining notifiers only emit and change no table.
 */
#include "shell/chartsession.h"

#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/ephemeris.h"
#include "shell/ringcaptions.h"

namespace shell {

ChartSession::ChartSession(QObject* parent) : QObject(parent) {}
ChartSession::~ChartSession() = default;

// Assigns into the existing members, so references handed out by state() or view() stay valid.
// Nothing is emitted here; followers hear nothing until a later call announces something.
void ChartSession::reset() {
    state_ = engine::ChartState{};
    view_ = engine::ChartView{};
    formulas_ = formula::FormulaState{};
    options_ = Options{};
}

engine::RingChanges ChartSession::computeRing(int ring) {
    engine::RingChanges changes;
    {
        // The rings are computed again at the moments they had (a face turned, a house
        // system changed) far more often than at new ones: the library's answers are kept.
        const engine::ephe::KeptAnswers keep;
        if (ring == 0 || ring == 1)
            changes = engine::CalcChart(state_, view_, ring);
        else if (ring == 2)
            changes =
                view_.TypedDateMode ? engine::CalcDirectionAlt(state_, view_) : engine::CalcDirection(state_, view_);
    }
    // A negative ring means nothing was computed, so captions and signals are skipped.
    if (changes.ring < 0) return changes;
    ShowRingCaptions(state_, view_, changes);
    // Captions are already written, so directly connected slots read the finished view;
    // ringRecomputed comes last.
    emit ringFollowUps(changes, QPrivateSignal());
    if (changes.stale) emit chartStale(changes.ring, QPrivateSignal());
    emit ringRecomputed(changes.ring, QPrivateSignal());
    return changes;
}

void ChartSession::requestHits(const formula::HitRequest& request) { emit hitRequested(request, QPrivateSignal()); }

void ChartSession::applyOptions() { emit optionsChanged(QPrivateSignal()); }

void ChartSession::notePersonLoaded(int personId) { emit personLoaded(personId, QPrivateSignal()); }

void ChartSession::noteEventLoaded(int eventId) { emit eventLoaded(eventId, QPrivateSignal()); }

void ChartSession::notePersonalFormulasStored() { emit personalFormulasChanged(QPrivateSignal()); }

}  // namespace shell
