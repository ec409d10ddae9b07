#include "app/flushlog.h"

#include "shell/windownames.h"

#include <QKeyEvent>
#include <QPoint>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace velmarapp {

namespace {

// Lines, times in microseconds of the steady clock (the system's monotonic clock, so
// that a key sender outside the program can write its times beside these):
//   key <us> <focus widget>        a key press as the program takes it
//   release <us>                   its release (a date box steps the date on it)
//   flush <us>                     the main window painted and flushed to the screen
//   picture <width> <height>       the wheel's size in device pixels, when it changes
//   transit <x> <y>                the transit date picker's centre on the screen in
//                                  device pixels, when it moves (for a click on it)
//   houses <x> <y>                 the centre of the houses page's tab beside the
//                                  wheel, the same way (for a click that shows it)
class LoggingApplication : public QApplication {
public:
    LoggingApplication(int& argc, char** argv, std::FILE* log) : QApplication(argc, argv), log_(log) {}
    ~LoggingApplication() override { std::fclose(log_); }

    bool notify(QObject* receiver, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type == QEvent::KeyPress && e->spontaneous() && receiver->isWidgetType()) {
            std::fprintf(log_, "key %lld %s\n", Now(), qPrintable(PathOf(receiver)));
            std::fflush(log_);
        } else if (type == QEvent::KeyRelease && e->spontaneous() && receiver->isWidgetType()) {
            std::fprintf(log_, "release %lld\n", Now());
            std::fflush(log_);
        }
        const bool result = QApplication::notify(receiver, e);
        // A window's update request and expose paint its dirty widgets and flush the
        // backing store before they return.
        if (type == QEvent::UpdateRequest || type == QEvent::Expose)
            if (QWidget* main = MainWindowOf(receiver)) {
                const long long t = Now();
                std::fprintf(log_, "flush %lld\n", t);
                Places(main);
                std::fflush(log_);
            }
        return result;
    }

private:
    long long Now() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static QWidget* MainWindowOf(QObject* receiver) {
        QWidget* w = nullptr;
        if (receiver->isWidgetType()) w = static_cast<QWidget*>(receiver);
        else if (receiver->isWindowType())
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == receiver) w = top;
        return w && w->isWindow() && w->objectName() == shell::windows::divAdudozu ? w : nullptr;
    }
    static QString PathOf(QObject* o) {
        QString path = o->objectName();
        for (QObject* p = o->parent(); p && !p->isWindowType(); p = p->parent()) {
            if (p->objectName().isEmpty()) continue;
            path = p->objectName() + u'/' + path;
            if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow()) break;
        }
        return path;
    }
    void Places(QWidget* main) {
        if (auto* picture = main->findChild<QWidget*>(QStringLiteral("picStar"))) {
            const double dpr = picture->devicePixelRatioF();
            const QSize size(qRound(picture->width() * dpr), qRound(picture->height() * dpr));
            if (size != picture_) std::fprintf(log_, "picture %d %d\n", size.width(), size.height());
            picture_ = size;
        }
        if (auto* picker = main->findChild<QWidget*>(QStringLiteral("DTPicker(1)")); picker && picker->isVisible()) {
            const double dpr = picker->devicePixelRatioF();
            const QPoint c = picker->mapToGlobal(picker->rect().center());
            const QPoint at(qRound(c.x() * dpr), qRound(c.y() * dpr));
            if (at != transit_) std::fprintf(log_, "transit %d %d\n", at.x(), at.y());
            transit_ = at;
        }
        auto* tabs = main->findChild<QTabWidget*>(QStringLiteral("tabWheelTables"));
        auto* page = main->findChild<QWidget*>(QStringLiteral("panelHouses"));
        if (tabs && page && tabs->tabBar()->isVisible() && tabs->indexOf(page) >= 0) {
            QTabBar* bar = tabs->tabBar();
            const double dpr = bar->devicePixelRatioF();
            const QPoint c = bar->mapToGlobal(bar->tabRect(tabs->indexOf(page)).center());
            const QPoint at(qRound(c.x() * dpr), qRound(c.y() * dpr));
            if (at != houses_) std::fprintf(log_, "houses %d %d\n", at.x(), at.y());
            houses_ = at;
        }
    }

    std::FILE* log_;
    QSize picture_;
    QPoint transit_{-1, -1};
    QPoint houses_{-1, -1};
};

}  // namespace

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    const QByteArray path = qgetenv("VELMAR_FLUSH_LOG");
    if (!path.isEmpty())
        if (std::FILE* log = std::fopen(path.constData(), "w"))
            return std::make_unique<LoggingApplication>(argc, argv, log);
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace velmarapp
