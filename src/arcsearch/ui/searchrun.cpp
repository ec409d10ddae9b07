#include "arcsearch/ui/searchrun.h"

#include <QThread>

#include <exception>

namespace arcsearchui {

ArcSearchRun::ArcSearchRun(engine::ChartState chart, engine::BirthMoment birth, arcsearch::SearchRequest request,
                           QObject* parent)
    : QObject(parent), chart_(std::move(chart)), birth_(birth), request_(std::move(request)) {}

ArcSearchRun::~ArcSearchRun() {
    if (!thread_) return;
    cancel();
    thread_->wait();
}

bool ArcSearchRun::running() const { return running_; }

void ArcSearchRun::start() {
    if (thread_) return;
    running_ = true;
    // The worker reads only what this run owns: the chart copy (moved into the arc
    // source), the birth moment and the request. Whole percents go to this object's
    // thread, one queued call per new percent; the queued calls die with the run.
    thread_.reset(QThread::create([this] {
        const arcsearch::WalkProgress progress = [this](int done, int total) {
            const int percent = total > 0 ? int(int64_t(done) * 100 / total) : 100;
            if (percent_.exchange(percent) != percent)
                QMetaObject::invokeMethod(
                    this, [this, percent] { if (Progressed) Progressed(percent); }, Qt::QueuedConnection);
            return !cancel_.load();
        };
        try {
            arcsearch::ChartSolarArcs arcs(std::move(chart_), birth_, request_.Start);
            result_ = arcsearch::SearchHitDates(request_, arcsearch::SourcesOf(arcs), progress);
        } catch (...) {
            // A search that cannot run says so like one the ephemeris stopped: no hit.
            result_ = {};
            result_.Walk.Status = arcsearch::WalkStatus::EphemerisFailed;
        }
    }));
    connect(thread_.get(), &QThread::finished, this, &ArcSearchRun::finish, Qt::QueuedConnection);
    thread_->start();
}

void ArcSearchRun::finish() {
    if (thread_) thread_->wait();
    running_ = false;
    if (Finished) Finished(result_);
}

}  // namespace arcsearchui
