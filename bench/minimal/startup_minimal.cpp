// The minimal Qt Widgets program bench_startup measures the start-up against: Qt
// Widgets alone, none of the program's libraries, a main window holding a Thai label,
// ended at its ready point as the program's start is: the first idle of the event
// loop after the window's first paint (readypoint.h). It lives outside the bench
// folder's glob, which links the engine into every benchmark.
#include "readypoint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ReadyPoint watcher;
    app.installEventFilter(&watcher);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("ดวงกำเนิด ดวงจร")));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
