#include "shell/ui/quitroad.h"

#include "platform/endrequest.h"
#include "shell/registry.h"
#include "store/database.h"

#include <QCoreApplication>

#include <algorithm>

namespace shellui {

namespace {
QuitRoad*& CurrentRoad() {
    static QuitRoad* road = nullptr;
    return road;
}
}  // namespace

QuitRoad::QuitRoad() { CurrentRoad() = this; }

QuitRoad::~QuitRoad() {
    if (CurrentRoad() == this) CurrentRoad() = nullptr;
    if (settingsWait_) shell::SetSettingsLockWait(*settingsWait_);
}

QuitRoad* QuitRoad::Current() { return CurrentRoad(); }

QuitRoad::Plan QuitRoad::ClosePlan(bool keepSession) {
    // The close: the recent list, the backup, the session on Yes, the other windows.
    if (keepSession) return {Step::RecentList, Step::Backup, Step::Session, Step::WindowsClosed};
    return {Step::RecentList, Step::Backup, Step::WindowsClosed};
}

QuitRoad::Plan QuitRoad::ExitPlan(bool keepSession) {
    // The File menu's exit writes no recent list and closes the databases itself.
    if (keepSession) return {Step::WindowsClosed, Step::Backup, Step::Session, Step::Databases};
    return {Step::WindowsClosed, Step::Backup, Step::Databases};
}

QuitRoad::Plan QuitRoad::PoliteEndPlan() {
    // As a close on Yes, the session before anything that could take long.
    return {Step::RecentList, Step::Session, Step::WindowsClosed, Step::Backup};
}

QMessageBox::StandardButton QuitRoad::Ask(const std::function<QMessageBox::StandardButton()>& ask) {
    // Nothing is asked while a way out is under way (its question or a step's message
    // stands) or after the end.
    if (ended_ || ending_ || asking_ || running_ > 0) return QMessageBox::Cancel;
    if (planned_) {
        // The former way out went its whole way and the window stayed (its close was
        // not carried out): this is a new one.
        planned_ = false;
        plan_.clear();
        taken_ = {};
    }
    asking_ = true;
    const QMessageBox::StandardButton answer = ask();
    asking_ = false;
    if (ending_) {
        // The end came while the question stood: nobody answered it.
        finish();
        return QMessageBox::Cancel;
    }
    return answer;
}

void QuitRoad::take(Step step) {
    if (taken_[size_t(step)]) return;
    taken_[size_t(step)] = true;   // before the work: a message it shows may see the end come
    if (const Work& work = work_[size_t(step)]) work(Telling());
}

void QuitRoad::runPlan() {
    // By index: the plan stays the same while a step's message stands.
    for (size_t i = 0; i < plan_.size(); ++i) take(plan_[i]);
}

void QuitRoad::Take(const Plan& plan) {
    if (ended_) return;
    if (!planned_) {
        plan_ = plan;
        planned_ = true;
    }
    ++running_;
    runPlan();
    --running_;
    if (ending_ && running_ == 0) finish();
}

void QuitRoad::TakeAhead(Step step) {
    if (std::find(plan_.begin(), plan_.end(), step) != plan_.end()) take(step);
}

void QuitRoad::End() {
    if (ended_ || ending_) return;
    if (notYet_ && notYet_()) return;
    ending_ = true;
    // Such an end never waits for a lock: the settings' writes of what the road still
    // owes try their lock once (as the exit backup does), whoever holds it.
    if (!settingsWait_) settingsWait_ = shell::SettingsLockWait();
    shell::SetSettingsLockWait(std::chrono::milliseconds::zero());
    // A question or a step's message stands in its own loop: every loop is told to end
    // now, and the road finishes once it is back (Ask, Take).
    if (asking_ || running_ > 0) {
        QCoreApplication::exit(0);
        return;
    }
    finish();
}

void QuitRoad::finish() {
    if (ended_) return;
    ending_ = true;
    if (!planned_) {
        plan_ = endPlan_;
        planned_ = true;
    }
    runPlan();
    take(Step::Databases);
    ended_ = true;
    if (onEnded_) onEnded_();
    // Every loop ends, a message box's too.
    QCoreApplication::exit(0);
}

bool EndWhenAsked(QObject* context) {
    return platform::WhenAskedToEnd(context, [] {
        if (QuitRoad* road = QuitRoad::Current()) {
            road->End();
            return;
        }
        store::CloseDBs();
        QCoreApplication::exit(0);
    });
}

}  // namespace shellui
