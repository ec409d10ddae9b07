// The minimal Qt Widgets program bench_startup measures the start-up against: Qt
// Widgets alone, none of the program's libraries, a main window holding a Thai label,
// ended at the window's first paint as the program's start is (the moment the user
// sees it). It lives outside the bench folder's glob, which links the engine into
// every benchmark.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("ดวงกำเนิด ดวงจร")));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
