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
// whose cid the file lacks, and of SabianSymbols whose SID it lacks, is added; a
// row still exactly as an earlier build shipped it (its key, codes and a digest of
// its text: the sample rows known here, and the texts of earlier releases that the
// root's earlier.tsv lists) takes the shipped row. Special is matched by its two pairs in any of
// the eight orders LookupSpecialMeaning reads: pairs without a row gain the shipped
// one; a row of an earlier build takes the shipped row of its pairs, or goes when
// no row of its pairs is shipped or the user has a row of the same pairs (which is
// then the one read). Nothing else changes (the user's rows and edits stay,
// bookmarks keep their cid); then the release is written. A table the root does
// not ship (SabianSymbols, Special) is left as it is. Returns the number of rows
// added, replaced or removed (0 when the file is up to date), or -1 with the
// reason in *error (Thai first, then SQLite's own text), the file then as it was. A row the user removed after the
// pass does not come back: the next pass is the next release's.
int UpgradeReferenceContent(QString* error = nullptr);
// The same from another root of meanings (tests).
int UpgradeReferenceContentFrom(const QString& root, QString* error = nullptr);

// What the user is told when the pass failed at start: the older meanings stay in
// use, the file, the reason, and that the next start tries again.
QString ContentUpgradeFailureMessage(const QString& path, const QString& reason);

}  // namespace store
