#pragma once
// Helpers shared by the test programs.
#include <QString>

namespace testsupport {
// The data folder the test program runs against (a fresh temporary folder per run).
QString DataFolder();
// A file of the source tree (for fixtures under data/ or tests/).
QString SourcePath(const QString& relative);
}
