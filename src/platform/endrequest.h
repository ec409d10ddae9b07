#pragma once
// The end the system or the user asks for politely: SIGTERM (a shutdown, a logout,
// `kill`), SIGHUP (the login session gone) and SIGINT (Ctrl+C in the terminal the
// program was started from). Left to their default, each ends the process
// at once, and whatever a close writes is lost. Here the signal handler does no work
// of its own: it writes one byte into a pipe, the event loop reads it, and the
// program ends its own way from there.
#include <functional>

class QObject;

namespace platform {

// From now on, each SIGTERM, SIGHUP or SIGINT runs `onEnd` on the event loop of the calling
// thread (the main one), inside whatever loop is running then (a message box's
// too). A later call replaces `onEnd`. With `context` gone the three signals end the
// process as by default again. A signal ignored when the process started (`nohup`,
// a background start) stays ignored. False when the pipe or the handlers cannot be had.
bool WhenAskedToEnd(QObject* context, std::function<void()> onEnd);

}  // namespace platform
