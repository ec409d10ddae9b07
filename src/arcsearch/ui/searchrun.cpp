#include "arcsearch/ui/searchrun.h"

namespace arcsearchui {

ArcSearchRun::ArcSearchRun(engine::ChartState chart, engine::BirthMoment birth, arcsearch::SearchRequest request,
                           QObject* parent)
    : WorkerRun(parent), chart_(std::move(chart)), birth_(birth), request_(std::move(request)) {}

ArcSearchRun::~ArcSearchRun() { stopWork(); }

void ArcSearchRun::start() {
    // The worker reads only what this run owns: the chart copy (moved into the arc
    // source), the birth moment and the request.
    startWork(
        [this] {
            const arcsearch::WalkProgress progress = [this](int done, int total) {
                return reportPercent(total > 0 ? int(int64_t(done) * 100 / total) : 100);
            };
            try {
                arcsearch::ChartSolarArcs arcs(std::move(chart_), birth_, request_.Start);
                result_ = arcsearch::SearchHitDates(request_, arcsearch::SourcesOf(arcs), progress);
            } catch (...) {
                // A search that cannot run says so like one the ephemeris stopped: no hit.
                result_ = {};
                result_.Walk.Status = arcsearch::WalkStatus::EphemerisFailed;
            }
        },
        [this] {
            if (Finished) Finished(result_);
        });
}

}  // namespace arcsearchui
