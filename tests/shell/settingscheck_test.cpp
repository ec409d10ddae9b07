// The start-up check of Velmar.ini: which lines of a damaged text are kept, what the
// check does with the file, and what the user is told.
#include "shell/settingscheck.h"

#include "engine/chartstate.h"
#include "shell/options.h"
#include "shell/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A literal with the NULs inside it.
template <size_t N>
QByteArray B(const char (&text)[N]) {
    return QByteArray(text, qsizetype(N - 1));
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each kept text is read back through the settings reader: the values it must give,
// among them those the damaged line before them would have swallowed.
TEST(SettingsSalvage, KeepsEveryReadableLine) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QByteArray kept;
        QStringList damagedValues;
        int unreadable;
        QMap<QString, QString> reads;
    } cases[] = {
        {"written by the store", B("[Option]\nOrbAspect=\"7500,1,__\"\nName=\xe0\xb8\x94\xe0\xb8\xa7\n"),
         B("[Option]\nOrbAspect=\"7500,1,__\"\nName=\xe0\xb8\x94\xe0\xb8\xa7\n"), {}, 0,
         {{"Option/OrbAspect", "7500,1,__"}, {"Option/Name", QStringLiteral("ดว")}}},
        {"hand-edited", B("; kept\r\n\r\n[Option]\r\nFontSize = 9 ; nine\r\n"),
         B("; kept\n[Option]\nFontSize = 9 ; nine\n"), {}, 0, {{"Option/FontSize", "9"}}},
        {"a bad line in the middle", B("[Option]\nFontSize=9\ngarbage\nBackupData=1\n"),
         B("[Option]\nFontSize=9\nBackupData=1\n"), {}, 1,
         {{"Option/FontSize", "9"}, {"Option/BackupData", "1"}}},
        {"bytes inserted into a value", B("[Option]\nFontSize=9\nBackupData=1\x8f\x00\x1c\nHouseWorld=0\n"),
         B("[Option]\nFontSize=9\nHouseWorld=0\n"), {"BackupData"}, 0,
         {{"Option/FontSize", "9"}, {"Option/HouseWorld", "0"}}},
        {"bytes inserted into a name", B("[Option]\nFont\x00\xffSize=9\nMinAspect=0\n"),
         B("[Option]\nMinAspect=0\n"), {}, 1, {{"Option/MinAspect", "0"}}},
        {"a NUL at a line's end", B("[Option]\nFontSize=9\0\nMinAspect=0\n"),
         B("[Option]\nMinAspect=0\n"), {"FontSize"}, 0, {{"Option/MinAspect", "0"}}},
        {"not UTF-8", B("[Option]\nName=\xff\xfe\nFontSize=9\n"), B("[Option]\nFontSize=9\n"),
         {"Name"}, 0, {{"Option/FontSize", "9"}}},
        // The reader would take the next line into the value.
        {"a quote left open", B("[Option]\nName=\"abc\nFontSize=9\n"), B("[Option]\nFontSize=9\n"),
         {"Name"}, 0, {{"Option/FontSize", "9"}}},
        {"a backslash at the end", B("[Option]\nName=abc\\\nFontSize=9\n"),
         B("[Option]\nFontSize=9\n"), {"Name"}, 0, {{"Option/FontSize", "9"}}},
        // The reader refuses a '#' line (it is no comment there) and then every write.
        {"a '#' line", B("[Option]\n#note\nFontSize=9\n"), B("[Option]\nFontSize=9\n"), {}, 1,
         {{"Option/FontSize", "9"}}},
        // Values under a group line that cannot be read have no known group.
        {"a damaged group line", B("[Opt\xffion]\nFontSize=9\n[Dial]\nA=1\nB=2\x01\n"),
         B("[Dial]\nA=1\n"), {"Dial/B"}, 2, {{"Dial/A", "1"}}},
        // The reader ends the group line at the ';'.
        {"a ';' inside a group line", B("[Di;x]\nA=1\n[Option]\nFontSize=9\n"), B("[Option]\nFontSize=9\n"), {}, 2,
         {{"Option/FontSize", "9"}}},
        {"random bytes", QByteArray::fromHex("8f1c3a00d2e47b19aa5cfe0913b7"), QByteArray(), {}, 1, {}},
        {"empty", QByteArray(), QByteArray(), {}, 0, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const shell::SettingsSalvage s = shell::SalvageSettingsText(c.bytes);
        EXPECT_EQ(s.soundText, c.kept);
        EXPECT_EQ(s.damagedValues, c.damagedValues);
        EXPECT_EQ(s.unreadableLines, c.unreadable);
        EXPECT_EQ(s.values, c.reads.size());
        // A name of its own per case: the reader keeps files it has read by name,
        // size and time.
        const QString path = dir.filePath(QStringLiteral("kept%1.ini").arg(++n));
        WriteAll(path, s.soundText);
        QSettings read(path, QSettings::IniFormat);
        EXPECT_EQ(read.status(), QSettings::NoError);
        EXPECT_EQ(read.allKeys().size(), c.reads.size());
        for (auto it = c.reads.begin(); it != c.reads.end(); ++it)
            EXPECT_EQ(read.value(it.key()).toString(), it.value()) << it.key().toStdString();
    }
}

class SettingsCheck : public ::testing::Test {
protected:
    void SetUp() override {
        shell::RegDeleteKey(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\VintrasaVelmar"));
        for (const QString& name : QDir(dataDir()).entryList({QStringLiteral("Velmar*.ini")}))
            QFile::remove(QDir(dataDir()).filePath(name));
    }
    static QString dataDir() { return QFileInfo(shell::RegistryFilePath()).absolutePath(); }
    static QString aside(int n = 1) {
        return QDir(dataDir()).filePath(n == 1 ? QStringLiteral("Velmar.damaged.ini")
                                               : QStringLiteral("Velmar.damaged%1.ini").arg(n));
    }
    // The file a user's run leaves: every option stored, exit backups on, a larger font.
    static QByteArray StoredFile() {
        engine::ChartState state;
        shell::Options options;
        shell::SetDefaultOptions(options, state);
        options.BackupData = 1;
        options.FontSize = 11;
        shell::RegCreateKeyPath(shell::OptionKey);
        EXPECT_TRUE(shell::SaveOptions(options));
        shell::WriteStartupRegistryDefaults(10001);
        const QByteArray bytes = ReadAll(shell::RegistryFilePath());
        shell::RegDeleteKey(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\VintrasaVelmar"));
        QFile::remove(shell::RegistryFilePath());
        return bytes;
    }
    static QString Stored(const char* name) { return shell::RegGetString(shell::OptionKey, QLatin1String(name)); }
};

// Damage in one place loses only what it touched: the file is kept aside, the rest
// stays readable, and the report names the values that fell back. An emptied file
// is reported as well; a good one raises nothing and is left as it is.
TEST_F(SettingsCheck, KeepsWhatReadsAndTellsWhatFellBack) {
    using State = shell::SettingsFileCheck::State;
    const QByteArray good = StoredFile();
    ASSERT_TRUE(good.contains("\nBackupData=1\n") && good.contains("\nFontSize=11\n"));
    const auto insertAfter = [&](const char* line, const QByteArray& bytes) {
        QByteArray out = good;
        out.insert(out.indexOf(line) + qsizetype(qstrlen(line)), bytes);
        return out;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        State state;
        QStringList fellBack;
        bool backupNote;   // the report warns that the exit backups are off again
        QString backupData, fontSize;   // what reads after the check
    } cases[] = {
        {"a bad line in the middle", insertAfter("\nMinAspect=1\n", "this is no setting\n"), State::Damaged, {},
         false, "1", "11"},
        {"binary bytes inserted into a value", insertAfter("\nFontSize=1", B("\x00\xfe\x07")),
         State::Damaged, {"FontSize"}, false, "1", "Error"},
        {"binary bytes inserted into the backup option", insertAfter("\nBackupData=", "\x9c\xff"), State::Damaged,
         {"BackupData"}, true, "Error", "11"},
        {"bytes that cut a line in two", insertAfter("\nAxisType", "\x01\n"), State::Damaged, {"AxisType"}, false,
         "1", "11"},
        {"0 bytes", QByteArray(), State::Empty, {}, true, "Error", "Error"},
        {"a good file", good, State::Sound, {}, false, "1", "11"},
        // Every damaged line names its value: the options the file never held are
        // not reported as lost.
        {"a short file", B("[Option]\nBackupData=1\nFontSize=\x1b[0m\n"), State::Damaged, {"FontSize"}, false, "1",
         "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        WriteAll(shell::RegistryFilePath(), c.bytes);
        const shell::SettingsFileCheck check = shell::CheckSettingsFile();
        const QString report = shell::SettingsCheckMessage(check);
        EXPECT_EQ(int(check.state), int(c.state));
        EXPECT_EQ(Stored("BackupData"), c.backupData);
        EXPECT_EQ(Stored("FontSize"), c.fontSize);
        EXPECT_EQ(Stored("SoftwareVersion"),
                  c.bytes.contains("SoftwareVersion=10001") ? QStringLiteral("10001") : QStringLiteral("Error"));
        EXPECT_EQ(report.contains(QStringLiteral("การสำรองข้อมูลเมื่อออกจากโปรแกรม")), c.backupNote);
        switch (c.state) {
        case State::Sound:
            EXPECT_TRUE(report.isEmpty());
            EXPECT_EQ(ReadAll(shell::RegistryFilePath()), good) << "a good file is not rewritten";
            EXPECT_FALSE(QFile::exists(aside()));
            break;
        case State::Empty:
            EXPECT_TRUE(check.allFellBack);
            EXPECT_TRUE(report.startsWith(shell::kSettingsEmptyMessage));
            EXPECT_TRUE(report.endsWith(QDir::toNativeSeparators(shell::RegistryFilePath())));
            EXPECT_FALSE(QFile::exists(aside())) << "nothing to keep";
            break;
        default:
            EXPECT_EQ(check.fellBack, c.fellBack);
            EXPECT_TRUE(report.startsWith(shell::kSettingsDamagedMessage));
            if (c.fellBack.isEmpty()) {
                EXPECT_TRUE(report.contains(QStringLiteral("ไม่มีค่าตั้งใดกลับเป็นค่าเริ่มต้น")));
            }
            for (const QString& name : c.fellBack) EXPECT_TRUE(report.contains(name)) << name.toStdString();
            EXPECT_EQ(check.asidePath, aside());
            EXPECT_TRUE(report.endsWith(QDir::toNativeSeparators(aside())));
            EXPECT_EQ(ReadAll(aside()), c.bytes) << "the damaged file is kept whole";
            // What is left is sound: the next start says nothing.
            EXPECT_EQ(int(shell::CheckSettingsFile().state), int(State::Sound));
            EXPECT_FALSE(QFile::exists(aside(2)));
        }
    }
}

TEST_F(SettingsCheck, RandomBytesFallBackWholeAndEachDamagedFileIsKept) {
    const QByteArray garbage = QByteArray::fromHex("8f1c3a00d2e47b19aa5cfe0913b7");
    WriteAll(shell::RegistryFilePath(), garbage);
    const shell::SettingsFileCheck first = shell::CheckSettingsFile();
    EXPECT_EQ(int(first.state), int(shell::SettingsFileCheck::State::Damaged));
    EXPECT_TRUE(first.allFellBack);
    const QString report = shell::SettingsCheckMessage(first);
    EXPECT_TRUE(report.contains(QStringLiteral("ค่าตั้งทุกค่าอ่านไม่ได้")));
    EXPECT_TRUE(report.contains(QStringLiteral("การสำรองข้อมูลเมื่อออกจากโปรแกรม")));
    EXPECT_EQ(ReadAll(aside()), garbage);

    // A second damaged file does not replace the first one kept.
    WriteAll(shell::RegistryFilePath(), B("\x01\x02"));
    EXPECT_EQ(shell::CheckSettingsFile().asidePath, aside(2));
    EXPECT_EQ(ReadAll(aside()), garbage);
    EXPECT_EQ(ReadAll(aside(2)), B("\x01\x02"));

    // No file: nothing to do and nothing to say.
    QFile::remove(shell::RegistryFilePath());
    const shell::SettingsFileCheck none = shell::CheckSettingsFile();
    EXPECT_EQ(int(none.state), int(shell::SettingsFileCheck::State::Missing));
    EXPECT_TRUE(shell::SettingsCheckMessage(none).isEmpty());
    EXPECT_FALSE(QFile::exists(shell::RegistryFilePath()));
}

}  // namespace
