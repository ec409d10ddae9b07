// What the file and database fuzz targets share: a Qt core application, a fresh
// data folder of their own (VELMAR_HOME), the name tables, and on request the
// fixture databases opened in it.
#pragma once
#include "engine/nametables.h"
#include "store/seed.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

// The run's data folder; made, with the application object, on the first call.
inline const QString& Home() {
    static const QString home = [] {
        static int argc = 1;
        static char name[] = "velmar_fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        static QTemporaryDir dir;
        if (!dir.isValid()) std::abort();
        qputenv("VELMAR_HOME", QFile::encodeName(dir.path()));
        engine::FillNameTables(engine::MutableNames());
        return dir.path();
    }();
    return home;
}

// The user and reference databases of the test fixture, opened once.
inline void OpenDatabases() {
    static const bool opened = [] {
        QString error;
        if (!store::OpenFixtureDatabases(Home(), &error)) {
            std::fprintf(stderr, "fixture databases: %s\n", qPrintable(error));
            std::abort();
        }
        return true;
    }();
    (void)opened;
}

// The input written whole into a file of the data folder; its path.
inline QString WriteInput(const QString& name, const uint8_t* data, size_t size) {
    const QString path = QDir(Home()).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace fuzzsupport
