#include "shell/ui/workerrun.h"

#include <QThread>

namespace shellui {

WorkerRun::WorkerRun(QObject* parent) : QObject(parent) {}

WorkerRun::~WorkerRun() { stopWork(); }

void WorkerRun::stopWork() {
    if (!thread_) return;
    cancel();
    thread_->wait();
}

void WorkerRun::startWork(std::function<void()> work, std::function<void()> ended) {
    if (thread_) return;
    running_ = true;
    ended_ = std::move(ended);
    thread_.reset(QThread::create(std::move(work)));
    connect(thread_.get(), &QThread::finished, this, &WorkerRun::finish, Qt::QueuedConnection);
    thread_->start();
}

bool WorkerRun::reportPercent(int percent) {
    // One queued call per new percent; its context is this object, so the calls
    // still queued when the run is deleted are dropped with it.
    if (percent_.exchange(percent) != percent)
        QMetaObject::invokeMethod(
            this, [this, percent] { if (Progressed) Progressed(percent); }, Qt::QueuedConnection);
    return !cancel_.load();
}

void WorkerRun::finish() {
    if (thread_) thread_->wait();
    running_ = false;
    if (ended_) ended_();
}

}  // namespace shellui
