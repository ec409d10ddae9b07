#pragma once
// The schema of both databases in one place: the tables the shipped files bring
// with them, and the statements that add what later versions need. The data build,
// the first-start seeding, the test fixtures and the start-up upgrade all use these.
#include <QStringList>

#include "database.h"

namespace store {

// CREATE TABLE statements of the tables that come with the shipped files (the
// program expects them and never creates them itself).
QStringList BaseSchema(Db which);
// Names of those tables: a file that lacks one of them is not a database of its kind
// (an emptied file, a stray file of another program).
QStringList ExpectedTables(Db which);

struct UpgradeStatement {
    Db db;
    QString sql;
};
// The upgrade in its fixed order; SQLite adds one column per ALTER TABLE, so the
// two-column additions are two statements each.
const QList<UpgradeStatement>& UpgradeStatements();

}  // namespace store
