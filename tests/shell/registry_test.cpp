/*
 * Checks a registry look-alike whose keys and values live in an INI file in the data folder. Each
 * fixture test starts with that file gone and the program's key deleted, drives the registry
 * functions, then reads results back through the same functions or looks at the file with
 * QSettings. The file on disk and the installed handlers are state shared by all of these tests,
 * so a test that puts a folder, link or pipe in the file's place also has to clear it away. One
 * further test compares the list of the program's own files with the paths the modules report.
 */
#include "shell/registry.h"

#include "formula/freestyle.h"
#include "platform/datafolder.h"
#include "store/database.h"
#include "store/recent.h"

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/failuretext.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSettings>
#include <QStringList>

namespace {

// The key directly above OptionKey, so deleting it in SetUp takes the option key along.
const QString kTop = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\VintrasaVelmar");

class Registry : public ::testing::Test {
protected:
    // Clears the stored state before the test, not after it, so leftovers of an aborted test do no
    // harm. QFile::remove also takes away a link or a pipe, but not a folder; a test that makes a
    // folder there has to remove it itself.
    void SetUp() override {
        shell::RegDeleteKey(kTop);
        QFile::remove(shell::RegistryFilePath());
        shell::SetRegistryMessageHandler([this](const QString& m) { messages << m; });
    }
    // The handler captures this fixture, so it has to be dropped before the fixture is destroyed.
    void TearDown() override { shell::SetRegistryMessageHandler({}); }
    // Texts passed to the message handler, in call order. A test that counts them clears the list
    // first.
    QStringList messages;
};

TEST_F(Registry, WritesNeedAnExistingKeyAndMissingValuesReadError) {
    using namespace shell;
    // "Error" is the answer for a well-formed path whose key or value is absent. Malformed paths
    // and unknown roots give an empty text instead.
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "Error");
    RegSetString(OptionKey, "FontSize", "10");
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "Error") << "the writer must not create the key";
    EXPECT_FALSE(RegKeyExists(OptionKey));

    RegCreateKeyPath(OptionKey);
    EXPECT_TRUE(RegKeyExists(OptionKey));
    EXPECT_TRUE(RegKeyExists(kTop)) << "creation makes the keys above it too";
    RegSetString(OptionKey, "FontSize", "10");
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "10");
    EXPECT_EQ(RegGetString(OptionKey, "Missing"), "Error");

    // The program's key is the INI group Option of Velmar.ini in the data folder.
    QSettings file(RegistryFilePath(), QSettings::IniFormat);
    // The last part of the key path is the group and the value name follows it: ...\Option with
    // FontSize is found as Option/FontSize.
    EXPECT_EQ(file.value("Option/FontSize").toString(), "10");
    EXPECT_TRUE(RegistryFilePath().endsWith("/Velmar.ini"));
}

TEST_F(Registry, StoredTextsReadBack) {
    using namespace shell;
    RegCreateKeyPath(OptionKey);
    // 20 characters repeated 40 times give 800. The text also holds ';' and '/', which mean
    // something in an INI file, and ends in a space that has to survive.
    const QString longFormula = QString("SOt/JUt;MAr+VEr-SAt ").repeated(40);
    // What is stored and what must come back differ in two rows only: leading blanks are dropped,
    // and the text ends at its first NUL. Trailing blanks, quotes, backslashes and line breaks are
    // kept.
    struct Case { QString stored, expect; } cases[] = {
        {"  leading", "leading"},
        {"trailing  ", "trailing  "},
        {QString("cut") + QChar(u'\0') + "after", "cut"},
        {longFormula, longFormula},  // far beyond 254 characters
        {"ดวงกำเนิด|2|x|x|x|x|x|x|x|x|x|___", "ดวงกำเนิด|2|x|x|x|x|x|x|x|x|x|___"},
        {"7500,7500,5700,3900,2100,1,25,__", "7500,7500,5700,3900,2100,1,25,__"},
        {"@Variant(x) = \"q\" ; # \\ back", "@Variant(x) = \"q\" ; # \\ back"},
        {"two\r\nlines", "two\r\nlines"},
        {"", ""},
    };
    // Every row goes to the same value name, so each write must fully replace the one before. The
    // empty text comes last and must read as "", not as "Error" and not as the previous row.
    for (const auto& c : cases) {
        RegSetString(OptionKey, "Value", c.stored);
        EXPECT_EQ(RegGetString(OptionKey, "Value"), c.expect) << c.stored.left(40).toStdString();
    }
}

TEST_F(Registry, MalformedAndUnknownPaths) {
    using namespace shell;
    RegCreateKeyPath(OptionKey);
    RegSetString(OptionKey, "A", "1");
    // A trailing backslash, a missing root, an empty path and a lower-case hkey_ root. The last is
    // reported as malformed, while HKEY_NOWHERE below passes as well formed and merely unknown.
    const QString malformed[] = {OptionKey + "\\", "SOFTWARE\\VintrasaVelmar\\Option", "", "hkey_x\\Option"};
    for (const QString& path : malformed) {
        messages.clear();
        EXPECT_EQ(RegGetString(path, "A"), "") << path.toStdString();
        RegSetString(path, "A", "2");
        RegCreateKeyPath(path);
        // One message each from the read, the write and the creation. The assertion also protects
        // the index on the next line.
        ASSERT_EQ(messages.size(), 3) << path.toStdString();
        EXPECT_EQ(messages[0], "Incorrect Format:\n\n" + path);
    }
    // A well-formed path with an unknown root: no message, nothing read or written.
    messages.clear();
    EXPECT_EQ(RegGetString("HKEY_NOWHERE\\Option", "A"), "");
    RegCreateKeyPath("HKEY_NOWHERE\\Option");
    RegSetString("HKEY_NOWHERE\\Option", "A", "3");
    EXPECT_TRUE(messages.isEmpty());
    // Still the first value: neither the "2" sent to malformed paths nor the "3" sent to the
    // unknown root arrived.
    EXPECT_EQ(RegGetString(OptionKey, "A"), "1");

    // Root names match exactly, case and trailing blank included; anything else gives handle 0.
    // Only the parts below the root ignore case.
    struct Root { const char* name; uint32_t handle; } roots[] = {
        {"HKEY_CLASSES_ROOT", 0x80000000u}, {"HKEY_CURRENT_USER", 0x80000001u},
        {"HKEY_LOCAL_MACHINE", 0x80000002u}, {"HKEY_USERS", 0x80000003u},
        {"HKEY_PERFORMANCE_DATA", 0x80000004u}, {"HKEY_CURRENT_CONFIG", 0x80000005u},
        {"HKEY_DYN_DATA", 0x80000006u}, {"hkey_local_machine", 0}, {"HKEY_LOCAL_MACHINE ", 0},
    };
    for (const auto& r : roots) EXPECT_EQ(RootKeyFromName(r.name), r.handle) << r.name;
}

TEST_F(Registry, NamesIgnoreCaseAndSubKeysAreSeparate) {
    using namespace shell;
    RegCreateKeyPath(OptionKey);
    RegSetString(OptionKey, "OrbAspect", "1");
    // The root keeps its capitals here; only the key parts and the value name change case.
    RegSetString("HKEY_LOCAL_MACHINE\\software\\vintrasavelmar\\OPTION", "orbaspect", "2");
    EXPECT_EQ(RegGetString(OptionKey, "OrbAspect"), "2");
    QSettings file(RegistryFilePath(), QSettings::IniFormat);
    file.beginGroup("Option");
    EXPECT_EQ(file.childKeys(), QStringList{"OrbAspect"}) << "one value, not two spellings";
    file.endGroup();

    const QString sub = OptionKey + "\\Sets";
    RegSetString(sub, "OrbAspect", "x");
    EXPECT_EQ(RegGetString(sub, "OrbAspect"), "Error") << "a sub-key is not created by a write";
    RegCreateKeyPath(sub);
    RegSetString(sub, "OrbAspect", "3");
    // The same value name holds "3" in the sub-key and "2" in its parent.
    EXPECT_EQ(RegGetString(sub, "OrbAspect"), "3");
    EXPECT_EQ(RegGetString(OptionKey, "OrbAspect"), "2");

    // Names the INI file cannot hold are refused rather than scattered into groups.
    RegSetString(OptionKey, "a/b", "4");
    // '/' separates groups in QSettings, so "a/b" would land as b in a group Option/a. The next
    // line looks there too, to show it was not stored under that key.
    EXPECT_EQ(RegGetString(OptionKey, "a/b"), "Error");
    EXPECT_EQ(RegGetString(OptionKey + "\\a", "b"), "Error");
}

TEST_F(Registry, DeleteValueAndKey) {
    using namespace shell;
    // Creating the sub-key makes Option as well, so the writes to both keys below succeed.
    RegCreateKeyPath(OptionKey + "\\Sets");
    RegSetString(OptionKey, "A", "1");
    RegSetString(OptionKey, "B", "2");
    RegSetString(OptionKey + "\\Sets", "C", "3");
    // Deleting finds the stored "A" by its lower-case name.
    RegDeleteValue(OptionKey, "a");
    EXPECT_EQ(RegGetString(OptionKey, "A"), "Error");
    EXPECT_EQ(RegGetString(OptionKey, "B"), "2");
    RegDeleteValue(OptionKey, "Nothing");  // harmless

    RegDeleteKey(OptionKey + "\\Sets");
    EXPECT_EQ(RegGetString(OptionKey + "\\Sets", "C"), "Error");
    EXPECT_FALSE(RegKeyExists(OptionKey + "\\Sets"));
    EXPECT_TRUE(RegKeyExists(OptionKey));
    RegDeleteKey(OptionKey);
    EXPECT_FALSE(RegKeyExists(OptionKey));
    // The deleted key stays gone: a write does not bring it back.
    RegSetString(OptionKey, "B", "5");
    EXPECT_EQ(RegGetString(OptionKey, "B"), "Error");
}

TEST_F(Registry, HandEditedFileReads) {
    // An unquoted comma list in the file is split by the INI reader; it must still
    // read back as the one text the options expect.
    QFile file(shell::RegistryFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Option]\nOrbAspect=7500,7500,5700,3900,2100,1,25,__\nFontSize=  9\n");
    // Closing flushes the text to disk, which has to happen before the registry functions read it.
    file.close();
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, "OrbAspect"), "7500,7500,5700,3900,2100,1,25,__");
    EXPECT_EQ(shell::RegGetString(shell::OptionKey, "FontSize"), "9");
    // RegCreateKeyPath was not called here; the [Option] group in the file is enough for the key
    // to exist.
    EXPECT_TRUE(shell::RegKeyExists(shell::OptionKey));
}

TEST_F(Registry, SeveralValuesWrittenAtOnceReadBackAsSingleWrites) {
    using namespace shell;
    EXPECT_FALSE(RegSetStrings(OptionKey, {{"FontSize", "10"}})) << "the key must exist";
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "Error");
    RegCreateKeyPath(OptionKey);
    // Stores the name in lower case first, so the group write below meets an existing spelling. It
    // must update that entry instead of adding FontSize beside it.
    ASSERT_TRUE(RegSetString(OptionKey, "fontsize", "9"));
    EXPECT_TRUE(RegSetStrings(OptionKey, {{"FontSize", "10"}, {"OrbAspect", "  7500,__"}, {"Empty", ""}}));
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "10") << "a stored name in another case is written over";
    EXPECT_EQ(RegGetString(OptionKey, "OrbAspect"), "7500,__");
    EXPECT_EQ(RegGetString(OptionKey, "Empty"), "");
    QSettings file(RegistryFilePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Option/fontsize").toString(), "10");
    EXPECT_FALSE(file.contains("Option/FontSize")) << "one value, under the name it was first stored with";
    // A name the store cannot hold is left out; the others are written.
    EXPECT_FALSE(RegSetStrings(OptionKey, {{"A/B", "1"}, {"Kept", "2"}}));
    // A false result therefore does not mean that nothing was written.
    EXPECT_EQ(RegGetString(OptionKey, "Kept"), "2");
    EXPECT_TRUE(RegSetStrings(OptionKey, {}));
}

TEST_F(Registry, AWriteThatCannotReachTheFileIsReportedOnce) {
    const QString option = kTop + QStringLiteral("\\Option");
    shell::RegCreateKeyPath(option);
    ASSERT_TRUE(shell::RegSetString(option, QStringLiteral("A"), QStringLiteral("1")));
    // Filled together by the handler, so entry i of words is the reason for entry i of failures.
    QStringList failures, words;
    shell::SetRegistryWriteFailureHandler([&](const QString& file, const QString& name, const QString& why) {
        failures << file + QLatin1Char('|') + name;
        words << why;
    });
    // Root ignores file permissions; a folder in the file's place stops every write.
    const QString path = shell::RegistryFilePath();
    ASSERT_TRUE(QFile::remove(path));
    // The file has to be gone first, since a folder cannot be made under a name in use.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(shell::RegSetString(option, QStringLiteral("RadixData"), QStringLiteral("x|___")));
    EXPECT_FALSE(shell::RegSetString(option, QStringLiteral("TransitData"), QStringLiteral("y|___")));
    EXPECT_FALSE(shell::RegSetStrings(option, {{QStringLiteral("FontSize"), QStringLiteral("9")}}));
    EXPECT_EQ(failures, QStringList{path + QStringLiteral("|RadixData")}) << "one report for the run of writes";

    ASSERT_TRUE(QDir().rmdir(path));
    // The key vanished with the removed file, so it must be created again before a write can
    // succeed.
    shell::RegCreateKeyPath(option);
    EXPECT_TRUE(shell::RegSetString(option, QStringLiteral("B"), QStringLiteral("2")));
    EXPECT_EQ(shell::RegGetString(option, QStringLiteral("B")), QStringLiteral("2"));
    // After a write that worked, the next failure is reported again.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(shell::RegSetStrings(option, {{QStringLiteral("C"), QStringLiteral("3")}, {QStringLiteral("D"), QStringLiteral("4")}}));
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(failures.back(), path + QStringLiteral("|C")) << "a run of values is reported by its first";
    QDir().rmdir(path);
    shell::RegCreateKeyPath(option);
    // This success does two jobs: it leaves a real file for the size limit to act on, and it makes
    // the next failure count as a new one to report.
    ASSERT_TRUE(shell::RegSetString(option, QStringLiteral("E"), QStringLiteral("5")));

    // A disk that takes no more bytes: the report carries the system's words, which
    // have a Thai reason.
    {
        // The 200 characters written below cannot fit under a limit of 16, so the write fails with
        // EFBIG. The inner block ends the limit object's life before the checks that follow.
        testsupport::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(shell::RegSetString(option, QStringLiteral("Long"), QString(200, QLatin1Char('x'))));
    }
    ASSERT_EQ(failures.size(), 3);
    EXPECT_EQ(words.back(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_FALSE(platform::ThaiReasonOf(words.back()).isEmpty());
    for (const QString& w : words) EXPECT_FALSE(w.isEmpty()) << "every report says why";
    // The handler refers to local lists of this test, and TearDown resets only the message
    // handler, so it is removed here.
    shell::SetRegistryWriteFailureHandler({});
}

}  // namespace

// A write leaves the data folder as it found it but for the file itself: no
// temporary copy, no lock, no note, no notes folder. A settings file that is a
// link is written where it points, the link staying.
TEST_F(Registry, AWriteLeavesOnlyTheFile) {
    using namespace shell;
    const QDir data(platform::DataFolder());
    // Taken after SetUp removed the settings file, so that file is not in the list. Hidden entries
    // are included because temporary and lock files often have names starting with a dot.
    const QStringList before = data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    RegCreateKeyPath(OptionKey);
    ASSERT_TRUE(RegSetStrings(OptionKey, {{"FontSize", "10"}, {"OrbAspect", "7500,__"}}));
    // Deleting is a write of its own, so the folder is compared after creation, a group write, a
    // deletion and a single write.
    RegDeleteValue(OptionKey, "OrbAspect");
    ASSERT_TRUE(RegSetString(OptionKey, "FontSize", "12"));
    QStringList after = data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    after.removeAll(QStringLiteral("Velmar.ini"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "12");
    EXPECT_EQ(RegGetString(OptionKey, "OrbAspect"), "Error");

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString real = elsewhere.filePath(QStringLiteral("settings.ini"));
    // The file moves away first, which frees its name for the link. The key travels with it, so
    // the write below needs no new creation.
    ASSERT_TRUE(QFile::rename(RegistryFilePath(), real));
    ASSERT_TRUE(QFile::link(real, RegistryFilePath()));
    ASSERT_TRUE(RegSetString(OptionKey, "FontSize", "14"));
    // Replacing the file by renaming a new one over it would turn the link into a plain file; this
    // check and the next would show that.
    EXPECT_TRUE(QFileInfo(RegistryFilePath()).isSymLink());
    EXPECT_EQ(QSettings(real, QSettings::IniFormat).value("Option/FontSize").toString(), "14");
    // Removes the link only; its target goes with the temporary folder.
    QFile::remove(RegistryFilePath());
}

// The files the program keeps for itself are where their own modules keep them.
TEST(ProgramFiles, AreTheFilesTheirModulesWrite) {
    const QStringList own = platform::ProgramFilePaths();
    for (const QString& path : {shell::RegistryFilePath(), store::UserDbPath(), store::ReferenceDbPath(),
                                store::RecentList::DefaultPath(), formula::FreestyleFilePath()}) {
        EXPECT_TRUE(own.contains(path)) << path.toStdString();
        EXPECT_TRUE(platform::ReplacesProgramFile(path)) << path.toStdString();
    }
    // With the five paths above all found, a size of 5 means the list names no others.
    EXPECT_EQ(own.size(), 5);
    // Name and folder both count: another name in the data folder is no program file, nor is the
    // settings name in another folder.
    EXPECT_FALSE(platform::ReplacesProgramFile(platform::DataPath(QStringLiteral("mine.txt"))));
    EXPECT_FALSE(platform::ReplacesProgramFile(QDir::temp().filePath(QStringLiteral("Velmar.ini"))))
        << "only the data folder's";
}

namespace {

// A pipe at the settings' name is never opened by a reader, so nothing waits for a
// writer: every read finds no settings, and a write is refused with its reason.
TEST_F(Registry, APipeAtTheSettingsNameReadsAsNoSettingsAndNeverWaits) {
    using namespace shell;
    const QByteArray name = QFile::encodeName(RegistryFilePath());
    // mkfifo fails if the name is taken, so it relies on SetUp having removed the file.
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0) << std::strerror(errno);
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "Error");
    EXPECT_FALSE(RegKeyExists(OptionKey));
    RegCreateKeyPath(OptionKey);
    // The creation just before could not take effect either: the key is still missing in the read
    // that follows.
    EXPECT_FALSE(RegSetString(OptionKey, "FontSize", "10"));
    EXPECT_EQ(RegGetString(OptionKey, "FontSize"), "Error");
    EXPECT_TRUE(QFileInfo(RegistryFilePath()).exists() && !QFileInfo(RegistryFilePath()).isFile())
        << "the pipe is left where the user put it";
    QFile::remove(RegistryFilePath());
}

}  // namespace
