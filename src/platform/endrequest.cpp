#include "platform/endrequest.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <iterator>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Read end, write end; made once and kept for the process's life, since a signal
// may come at any moment, a late one too.
int g_pipe[2] = {-1, -1};
QPointer<QSocketNotifier> g_notifier;

// Only what is safe in a signal handler: one write, errno kept.
void Noted(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// A signal ignored when the program started stays ignored: `nohup` ignores SIGHUP,
// and a shell starts a program in the background with SIGINT ignored, so that the
// terminal's going or its Ctrl+C is not meant for it.
bool g_ignored[std::size(kSignals)] = {};
bool g_looked = false;

void Handle(void (*handler)(int)) {
    if (!g_looked) {
        g_looked = true;
        for (size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction before {};
            g_ignored[i] = ::sigaction(kSignals[i], nullptr, &before) == 0 && before.sa_handler == SIG_IGN;
        }
    }
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (!g_ignored[i]) ::sigaction(kSignals[i], &action, nullptr);
}

}  // namespace

bool WhenAskedToEnd(QObject* context, std::function<void()> onEnd) {
    if (!context) return false;
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    delete g_notifier.data();
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(g_notifier.data(), &QSocketNotifier::activated, context, [onEnd = std::move(onEnd)] {
        // Several signals before the loop came round ask for one end.
        char drained[64];
        while (::read(g_pipe[0], drained, sizeof drained) > 0) {
        }
        onEnd();
    });
    QObject::connect(g_notifier.data(), &QObject::destroyed, [] { Handle(SIG_DFL); });
    Handle(&Noted);
    return true;
}

}  // namespace platform
