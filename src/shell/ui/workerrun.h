#pragma once
// A window's long computation on a worker thread: the thread, the cancel flag and
// the whole percents reported back to the window's thread, with no event pumping.
//
// A run (searchui::FormulaScanRun, arcsearchui::ArcSearchRun) owns what its work
// reads, gives the work and its end to startWork, reports from the work through
// reportPercent (which says whether to go on), and calls stopWork first in its own
// destructor, so the worker never outlives the members it reads.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace shellui {

class WorkerRun : public QObject {
    Q_OBJECT
public:
    ~WorkerRun() override;

    // Asks the work to stop at its next report (any thread).
    void cancel() { cancel_.store(true); }
    // From the start until the end has been delivered.
    bool running() const { return running_; }

    // Called on the thread that made the run: a new whole percent (0..100), each
    // one once; none after the run is deleted.
    std::function<void(int percent)> Progressed;

protected:
    explicit WorkerRun(QObject* parent);

    // Runs `work` on a new thread, once; `ended` then runs on this object's thread.
    void startWork(std::function<void()> work, std::function<void()> ended);
    // On the worker: passes a new percent on to Progressed; false once cancelled.
    bool reportPercent(int percent);
    // Cancels and waits for the worker (nothing when it never started).
    void stopWork();

private:
    void finish();

    std::unique_ptr<QThread> thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<int> percent_{-1};
    bool running_ = false;
    std::function<void()> ended_;
};

}  // namespace shellui
