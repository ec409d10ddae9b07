#include "shell/modfile.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace {
void Touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetFileMessageHandler([this](const QString& text) { messages << text; });
        SetFileQuestionHandler([this](const QString& text) {
            questions << text;
            return yes;
        });
    }
    void TearDown() override {
        SetFileMessageHandler({});
        SetFileQuestionHandler({});
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    QStringList messages, questions;
    bool yes = false;
};
}  // namespace

TEST(FileTexts, ExtensionAttributeAndSize) {
    struct Ext { const char* name; const char* ext; } exts[] = {
        {"chart.html", "html"}, {"a.b", "b"}, {"archive.tar.gz", "gz"}, {"noext", "Unknown"},
        {"file.", "Unknown"}, {"long.htmlx", "Unknown"}, {"x.y.abcd", "abcd"}, {"", "Unknown"},
    };
    for (auto e : exts) EXPECT_EQ(FileExtension(QString::fromLatin1(e.name)), QString::fromLatin1(e.ext)) << e.name;

    struct Attr { int value; const char* text; } attrs[] = {
        {0, "Normal"}, {1, "ReadOnly"}, {2, "Hidden"}, {4, "System"}, {8, "Volume"},
        {16, "Directory"}, {32, "Archive"}, {64, "Alias"}, {33, "33"}, {3, "3"},
    };
    for (auto a : attrs) EXPECT_EQ(AttrName(a.value), QString::fromLatin1(a.text)) << a.value;

    struct Size { int64_t bytes; const char* text; } sizes[] = {
        {0, "0B"}, {1023, "1023B"}, {1024, "1KB"}, {1048575, "1023KB"}, {1048576, "1MB"}, {5 * 1048576 + 7, "5MB"},
    };
    for (auto s : sizes) EXPECT_EQ(SizeText(s.bytes), QString::fromLatin1(s.text)) << s.bytes;
}

TEST_F(FileHelpers, FilesFoldersAndAttributes) {
    const QString file = path("a.txt");
    Touch(file, QByteArray(2048, 'z'));
    EXPECT_TRUE(FileExists(file));                       // a full path, not only a bare name
    EXPECT_FALSE(FileExists(dir.path()));                // a folder is no file
    EXPECT_FALSE(FileExists(path("missing.txt")));
    EXPECT_EQ(FileSizeText(file), QStringLiteral("2KB"));
    EXPECT_EQ(FileSizeText(path("missing.txt")), QStringLiteral("0B"));
    EXPECT_EQ(FileAttrText(file), QStringLiteral("Normal"));
    EXPECT_EQ(FileAttrText(dir.path()), QStringLiteral("Directory"));
    EXPECT_EQ(FileAttrText(path("missing.txt")), QStringLiteral("Unknown"));
    EXPECT_TRUE(FileDateText(path("missing.txt")).isEmpty());
    EXPECT_FALSE(FileDateText(file).isEmpty());
    SetReadOnlyAttr(file);
    EXPECT_EQ(FileAttrText(file), QStringLiteral("ReadOnly"));
    SetNormalAttr(file);
    EXPECT_EQ(FileAttrText(file), QStringLiteral("Normal"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FileHelpers, CheckedOperationsReportTheirFailure) {
    const QString a = path("a.txt"), b = path("b.txt"), c = path("c.txt");
    Touch(a, "alpha");
    Touch(b, "old");
    EXPECT_TRUE(CopyFileChecked(a, b));                  // replaces the target
    QFile fb(b);
    ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
    EXPECT_EQ(fb.readAll(), QByteArray("alpha"));
    EXPECT_TRUE(MoveFileChecked(b, c));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_TRUE(QFile::exists(c));
    EXPECT_TRUE(messages.isEmpty());

    struct Failure { std::function<bool()> op; const char* message; } failures[] = {
        {[&] { return CopyFileChecked(path("none.txt"), b); }, "Error copying File"},
        {[&] { return MoveFileChecked(path("none.txt"), b); }, "Error moving File"},
        {[&] { return DeleteFileChecked(path("none.txt")); }, "Error deleting File"},
        {[&] { return DeleteFileChecked(path("*.none")); }, "Error deleting File"},
        {[&] { return MakeFolderChecked(dir.path()); }, "Error creating Directory"},
        {[&] { return RemoveFolderChecked(path("nofolder")); }, "Error removing Directory"},
    };
    for (auto& f : failures) {
        messages.clear();
        EXPECT_FALSE(f.op()) << f.message;
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(f.message)}) << f.message;
    }
    EXPECT_FALSE(QFile::exists(b));                      // a failed copy leaves no target

    messages.clear();
    Touch(path("t1.tmp"));
    Touch(path("t2.tmp"));
    EXPECT_TRUE(DeleteFileChecked(path("*.tmp")));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(MakeFolderChecked(path("sub")));
    EXPECT_TRUE(RemoveFolderChecked(path("sub")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FileHelpers, OverwriteAsksOnlyForAnExistingFile) {
    const QString a = path("a.txt");
    EXPECT_TRUE(ConfirmOverwrite(a));
    EXPECT_TRUE(questions.isEmpty());
    Touch(a);
    yes = false;
    EXPECT_FALSE(ConfirmOverwrite(a));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_EQ(questions, QStringList{QStringLiteral("Overwrite File?")});
    yes = true;
    EXPECT_TRUE(ConfirmOverwrite(a));
    EXPECT_FALSE(QFile::exists(a));
}
