#pragma once
// Helpers shared by the test programs.
#include <QDate>
#include <QString>

namespace testsupport {
// The data folder the test program runs against (a fresh temporary folder per run).
QString DataFolder();
// A file of the source tree (for fixtures under data/ or tests/).
QString SourcePath(const QString& relative);
// Today's date where a new chart stands (zone +7, the built-in places' zone),
// whatever zone the computer's clock is set to.
QDate ChartToday();
}
