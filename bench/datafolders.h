#pragma once
// The data folders of the benches that time a data folder's databases: each a new
// numbered folder under the bench's temporary root (empty, as a first start finds
// it), the store pointed at one of them, and an earlier build's reference file.
#include "store/database.h"
#include "store/seed.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// A new empty folder under `root`, numbered on from the last one.
inline QString FreshFolder(const QTemporaryDir& root) {
    static int count = 0;
    const QString dir = QDir(root.path()).filePath(QString::number(++count));
    QDir().mkpath(dir);
    return dir;
}

// The store's databases closed and its user database placed in `dir`.
inline void UseFolder(const QString& dir) {
    store::CloseDBs();
    store::SetUserDbPath(QDir(dir).filePath(QLatin1String(store::kUserDbFile)));
}

// An earlier build's reference file at `path`, as an upgrade finds it: every root a
// first start reads, with the samples in place of the meanings (release 0).
inline bool MakeEarlierReference(const QString& path, QString* error) {
    QStringList roots = store::ProgramSourceRoots();
    roots.replace(roots.indexOf(store::MeaningsSourceRoot()), store::FixtureSamplesRoot());
    return store::BuildDatabase(store::Db::Reference, path, roots, error);
}

}  // namespace bench
