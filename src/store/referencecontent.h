#pragma once
// The shipped texts for a reference database that an earlier build made: the data
// folder keeps its file, and the program's newer content comes into it at start.
#include <QString>

namespace store {

// The content release of the open reference database (PRAGMA user_version; 0 for a
// file of a build before the meanings were shipped), -1 when it cannot be read.
int ReferenceContentRelease();

// Brings the open reference database up to the content release of the shipped
// meanings (MeaningsSourceRoot), once per release. When the file's release is
// lower, in one transaction: every shipped row of Formula and PlanetaryPicture
// whose cid the file lacks is added; a row still exactly as an earlier build
// shipped it (its codes, its type and a digest of its text) takes the shipped row;
// nothing else changes (edited meanings stay, bookmarks keep their cid); then the
// release is written. Returns the number of rows added or replaced (0 when the
// file is up to date), or -1 with the reason in *error, the file then as it was.
// A row the user removed after the pass does not come back: the next pass is the
// next release's.
int UpgradeReferenceContent(QString* error = nullptr);
// The same from another root of meanings (tests).
int UpgradeReferenceContentFrom(const QString& root, QString* error = nullptr);

}  // namespace store
