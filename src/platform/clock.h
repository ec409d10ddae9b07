#pragma once
// The program's one present: the instant every window and computation takes as
// "now" and the day it takes as "today". The program reads the computer's clock;
// the test runner pins it to one moment, so that no answer depends on the day a
// test runs. Spans of time (how long a wait or a search took) are not the present:
// they keep their own monotonic timers.
#include <QDate>
#include <QDateTime>

#include <functional>

namespace platform {

// The present instant, in UTC.
QDateTime Now();
// The present instant in the computer's own zone.
QDateTime LocalNow();
// Today in the computer's own zone.
QDate Today();

// From now on the present is what `clock` answers; an empty function gives the
// computer's clock back. Any thread may read the present while another sets it.
void SetClock(std::function<QDateTime()> clock);

}  // namespace platform
