#pragma once
// The shipped content of both databases is kept as UTF-8 text tables (one file per
// table, <root>/user/<Table>.tsv and <root>/reference/<Table>.tsv): a header line of
// column names, then one row per line, fields separated by tabs. In a field, \t, \n,
// \r and \\ stand for tab, line feed, carriage return and backslash, and a field of
// exactly \N is NULL. Lines that are empty are skipped.
//
// The same sources build the databases of the build tree, seed a new data folder
// at the first start, and make the test fixtures, so none of them can drift from
// the schema.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "database.h"

namespace store {

// Where the program finds the shipped sources at run time (compiled into the
// library as resources).
QString ShippedSourceRoot();
// The world atlas (AtlasAll) that the build makes from GeoNames; seeding a data
// folder takes it after the shipped root. The fixtures keep a small one of their own.
QString WorldAtlasSourceRoot();
// The Thai district seats (rows of Atlas, numbered after the shipped rows); seeding
// and the data build take them after the shipped root, the fixtures leave them out.
QString ThaiPlacesSourceRoot();
// The meanings (Formula and PlanetaryPicture) that the data build checks and makes
// from data/meanings, with the content release (seed.h's root layout, and a file
// "release" holding the number).
QString MeaningsSourceRoot();
// The roots a first start seeds from, in order: shipped, meanings, Thai places,
// world atlas.
QStringList ProgramSourceRoots();
// Extra rows for tests of the later subsystems (persons, events, bookmarks).
QString FixtureSourceRoot();
// The few sample rows of Formula, PlanetaryPicture, Special and SabianSymbols that
// earlier builds shipped: what the fixtures read unless a test takes the meanings.
QString FixtureSamplesRoot();

// The content release of a root: the number in its file "release", 0 without one.
// A reference database built from roots carries the greatest of their releases in
// PRAGMA user_version; the start-up content upgrade compares the two.
int SourceRelease(const QString& root);

// Builds one database file from the schema (base tables and upgrade) and the
// tables found in each of the roots' "user" or "reference" folder, in root order,
// in one transaction. The file is written beside the target under a noted
// temporary name (platform::SaveFile) and renamed into place only when complete;
// an existing target is replaced. False, with the reason, on any failure (the
// target is then left as it was).
bool BuildDatabase(Db which, const QString& targetPath, const QStringList& roots, QString* error = nullptr);

// Seeds the data folder at the first start: each database file that is missing is
// built from the shipped sources. Existing files are never touched, nor those
// another instance seeding at the same moment puts in place first (its files are
// kept and ours dropped). The missing files are all built before any is put in
// place: on failure (the system's or SQLite's words in *error, the database they
// are about in *failedFile) the folder holds no new file, so the next start seeds
// it again from scratch.
bool SeedDataFolder(QString* error = nullptr, QString* failedFile = nullptr);
// Where the program carries a database the data build made (a resource; absent
// unless the program links velmar_prebuilt_db). SeedDataFolder copies it when
// present instead of building the file from the sources.
QString PrebuiltDatabasePath(Db which);
// The same from other source roots (tests), always built from the sources.
bool SeedDataFolderFrom(const QStringList& roots, QString* error = nullptr, QString* failedFile = nullptr);

// Test fixture: fresh user and reference databases (shipped rows, the texts of
// `texts` and the fixture rows) in the folder, replacing any there, and points
// UserDbPath at them. The connections are not opened. `texts` is the samples root
// (the small rows many tests count on) or MeaningsSourceRoot (the shipped meanings).
bool CreateFixtureDatabases(const QString& folder, QString* error = nullptr,
                            const QString& texts = FixtureSamplesRoot());
// The same, then opens both connections and runs the upgrade; false on failure.
bool OpenFixtureDatabases(const QString& folder, QString* error = nullptr,
                          const QString& texts = FixtureSamplesRoot());

// Parses one table source; false on a malformed file (a row with more fields than
// the header). Exposed for the data build and its tests.
struct TableSource {
    QString table;
    QStringList columns;
    QList<QStringList> rows;  // NULL fields are null QStrings
};
bool ReadTableSource(const QString& path, TableSource& out, QString* error = nullptr);
// The same parse left in UTF-8, for writers that bind UTF-8 (the start-up content
// upgrade): no field becomes a QString. A field is a view into `bytes`, or into
// `unescaped` for a field holding an escape; a NULL field (\N, or missing at the
// end of a row) is a null view, an empty field an empty one that is not null.
struct TableSourceUtf8 {
    QString table;
    QStringList columns;
    QList<QList<QByteArrayView>> rows;
    QByteArray bytes;
    QList<QByteArray> unescaped;
};
bool ReadTableSourceUtf8(const QString& path, TableSourceUtf8& out, QString* error = nullptr);

}  // namespace store
