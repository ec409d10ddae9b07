#pragma once
// The user's data folder: what the program calls its "program folder". Databases,
// text files, HTML pages and the BackUp folder all live here.
#include <QString>

namespace platform {
// $VELMAR_HOME when set, else Qt's AppDataLocation. Created when missing.
QString DataFolder();
// A file or folder inside the data folder.
QString DataPath(const QString& name);
}
