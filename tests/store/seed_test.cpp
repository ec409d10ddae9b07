// The first start seeds both databases or neither.
#include "store_fixture.h"

#include <QFile>

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

TEST(StoreSeed, AFailureInTheSecondDatabaseLeavesNoSeededFile) {
    const QString root = QDir(testsupport::DataFolder()).filePath(QStringLiteral("seed-half"));
    WriteFile(root + QStringLiteral("/src/user/Category.tsv"), "CategoryID\tCategoryName\n7\tfriends\n");
    WriteFile(root + QStringLiteral("/src/reference/SabianSymbols.tsv"), "SID\tDETAIL\n1\tok\n2\ttoo\tmany\n");
    const QDir folder(root + QStringLiteral("/data"));
    QDir().mkpath(folder.path());
    store::SetUserDbPath(folder.filePath(QLatin1String(store::kUserDbFile)));

    QString error;
    EXPECT_FALSE(store::SeedDataFolderFrom({root + QStringLiteral("/src")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more fields"))) << error.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList()) << "no database and no half-built file is left";

    // Once the source is mended the next start seeds both.
    WriteFile(root + QStringLiteral("/src/reference/SabianSymbols.tsv"), "SID\tDETAIL\n1\tok\n");
    ASSERT_TRUE(store::SeedDataFolderFrom({root + QStringLiteral("/src")}, &error)) << error.toStdString();
    ASSERT_TRUE(store::OpenUserDB(&error)) << error.toStdString();
    ASSERT_TRUE(store::OpenRefDB(&error)) << error.toStdString();
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Category"), QStringLiteral("CategoryID")), 8);
    EXPECT_EQ(store::NextMaxID(QStringLiteral("SabianSymbols"), QStringLiteral("SID"), store::Db::Reference), 2);
    store::CloseDBs();
}

}  // namespace
