#pragma once
// The start-up check of the settings file, Velmar.ini in the data folder. A file
// damaged in places (a bad line, bytes written into it) keeps every value that can
// still be read: the damaged file is kept beside it and the user is told which
// values went back to their defaults. An emptied file is told too, since without a
// word the user would lose every option, the backup at exit among them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace shell {

// A settings text with its damaged lines left out. Lines end at "\n" or "\r", as
// the settings reader reads them. A line is damaged when it holds a control
// character (a NUL among them) or text that is not UTF-8, when it is neither a
// group "[name]", a value "name=text" nor a ";" comment, or when the settings reader
// would run it on into the next line (a quote left open, a backslash at its end).
// The values under a damaged group line are left out with it: their group is unknown.
struct SettingsSalvage {
    QByteArray soundText;       // the lines kept, in their order, each ended by "\n"
    QStringList damagedValues;  // value names of damaged lines whose name still reads:
                                // "FontSize" in the program's own group "Option",
                                // "Group/Name" in any other
    int unreadableLines = 0;    // damaged lines whose value name cannot be read
    int values = 0;             // value lines kept
    bool damaged() const { return !damagedValues.isEmpty() || unreadableLines > 0; }
};
SettingsSalvage SalvageSettingsText(const QByteArray& bytes);

// What the start-up check found and did.
struct SettingsFileCheck {
    enum class State { Sound, Missing, Empty, Damaged };
    State state = State::Missing;
    QString path;          // Velmar.ini
    QString asidePath;     // the damaged file's copy; empty when it could not be kept
    QStringList fellBack;  // values that now read as missing, so their defaults apply
    bool allFellBack = false;  // every option with a default is among them
};

// Runs once at start, before anything reads the settings. A damaged file is copied
// aside whole ("Velmar.damaged.ini", or with a number when that exists) and
// Velmar.ini is replaced in one step by its sound lines; a file that cannot be
// copied aside stays as it is. A file that holds no value (0 bytes, or only blank
// lines and comments) is left for the start-up defaults to fill. `fellBack` names
// the damaged lines' values, and when some damaged line's name cannot be read (it
// may have held any option), also the options with a default that no longer read.
SettingsFileCheck CheckSettingsFile();

// What the user is told (Thai, several lines), or an empty text for a sound or
// missing file.
QString SettingsCheckMessage(const SettingsFileCheck& check);

// The first lines of the two reports.
inline const QString kSettingsDamagedMessage =
    QStringLiteral("ไฟล์ค่าตั้งของโปรแกรมเสียหาย โปรแกรมใช้ค่าตั้งที่ยังอ่านได้ทุกค่าต่อไป");
inline const QString kSettingsEmptyMessage =
    QStringLiteral("ไฟล์ค่าตั้งของโปรแกรมว่างเปล่า ค่าตั้งทุกค่ากลับเป็นค่าเริ่มต้น");

}  // namespace shell
