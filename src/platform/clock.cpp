/*
 * Now() asks a replaceable, mutex-guarded function or else the system clock; LocalNow() and
 * Today() derive from it.
 */
#include "platform/clock.h"

#include <mutex>

namespace platform {
namespace {

std::mutex& ClockLock() {
    static std::mutex lock;
    return lock;
}

std::function<QDateTime()>& Source() {
    static std::function<QDateTime()> source;
    return source;
}

}  // namespace

QDateTime Now() {
    std::function<QDateTime()> source;
    {
        const std::lock_guard<std::mutex> hold(ClockLock());
        // Copied under the lock but called after its release, so a source that itself calls
        // SetClock() does not deadlock.
        source = Source();
    }
    return source ? source().toUTC() : QDateTime::currentDateTimeUtc();
}

QDateTime LocalNow() { return Now().toLocalTime(); }

QDate Today() { return LocalNow().date(); }

void SetClock(std::function<QDateTime()> clock) {
    const std::lock_guard<std::mutex> hold(ClockLock());
    Source() = std::move(clock);
}

}  // namespace platform
