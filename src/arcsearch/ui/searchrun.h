#pragma once
// One hit-date search of a solar-arc window on a worker thread.
//
// The window gathers the request on its own thread (the relation rows as lvwFormula
// holds them, a generator bound to a chart copy, the start, the years, the profile's
// rules) and a second copy of the chart with its birth moment; the run owns them, so
// the user may go on working with the main window meanwhile. Every ephemeris call
// takes the library's one lock. Nothing pumps events.
//
// The window: ArcSearchRun* run = new ArcSearchRun(std::move(chart), birth,
// std::move(request), this); run->Progressed = ...; run->Finished = ...; run->start();
// Closing the window (or deleting the run) cancels and waits for the thread.
#include "arcsearch/search.h"
#include "engine/chartstate.h"
#include "engine/directions.h"
#include "shell/ui/workerrun.h"

#include <functional>

namespace arcsearchui {

// cancel(), running() and Progressed (a new whole percent, 0..100, for ProgressBar1)
// come from shellui::WorkerRun; a cancel is heard at the walk's next progress report.
class ArcSearchRun : public shellui::WorkerRun {
    Q_OBJECT
public:
    ArcSearchRun(engine::ChartState chart, engine::BirthMoment birth, arcsearch::SearchRequest request,
                 QObject* parent);
    ~ArcSearchRun() override;  // cancels, then waits for the thread

    void start();

    // Called on the thread that made the run: the end (also after a cancel: the rows
    // dated before it).
    std::function<void(const arcsearch::SearchResult&)> Finished;

private:
    engine::ChartState chart_;
    engine::BirthMoment birth_;
    arcsearch::SearchRequest request_;
    arcsearch::SearchResult result_;
};

}  // namespace arcsearchui
