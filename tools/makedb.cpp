// Builds the shipped user and reference databases from the table sources.
//   velmar_makedb <data folder> <output folder> [more source roots...]
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "store/database.h"
#include "store/seed.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: velmar_makedb <data folder> <output folder> [more source roots...]\n");
        return 2;
    }
    const QDir out(args.at(2));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "velmar_makedb: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    QString error;
    // Later roots add tables of their own (the world atlas made by the build).
    QStringList roots = {args.at(1)};
    for (int i = 3; i < args.size(); ++i) roots << args.at(i);
    if (!store::BuildDatabase(store::Db::User, out.filePath(QLatin1String(store::kUserDbFile)), roots, &error) ||
        !store::BuildDatabase(store::Db::Reference, out.filePath(QLatin1String(store::kReferenceDbFile)), roots,
                              &error)) {
        std::fprintf(stderr, "velmar_makedb: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
