// The program carries the databases the data build made and copies them at a first
// start; the copy must hold exactly what building from the sources gives, and be
// writable like a built file.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include "store/database.h"
#include "store/seed.h"
#include "test_support.h"

namespace {

// Every table's rows, in key order, as one text per table.
QMap<QString, QString> Contents(const QString& path) {
    QMap<QString, QString> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("contents"));
        db.setDatabaseName(path);
        if (!db.open()) return out;
        for (const QString& table : db.tables()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table));
            QString rows;
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i) rows += q.value(i).toString() + QLatin1Char('\t');
                rows += QLatin1Char('\n');
            }
            out.insert(table, rows);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contents"));
    return out;
}

QString Folder(const char* name) {
    const QString folder = QDir(testsupport::DataFolder()).filePath(QLatin1String(name));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

TEST(PrebuiltDatabases, FirstStartCopyEqualsTheBuildFromTheSources) {
    for (store::Db which : {store::Db::User, store::Db::Reference})
        ASSERT_TRUE(QFile::exists(store::PrebuiltDatabasePath(which)));

    const QString copied = Folder("copied");
    store::SetUserDbPath(QDir(copied).filePath(QLatin1String(store::kUserDbFile)));
    QString error;
    ASSERT_TRUE(store::SeedDataFolder(&error)) << error.toStdString();

    const QString built = Folder("built");
    store::SetUserDbPath(QDir(built).filePath(QLatin1String(store::kUserDbFile)));
    ASSERT_TRUE(store::SeedDataFolderFrom(store::ProgramSourceRoots(), &error))
        << error.toStdString();

    for (const char* file : {store::kUserDbFile, store::kReferenceDbFile}) {
        const auto a = Contents(QDir(copied).filePath(QLatin1String(file)));
        const auto b = Contents(QDir(built).filePath(QLatin1String(file)));
        ASSERT_FALSE(a.isEmpty()) << file;
        EXPECT_EQ(a.keys(), b.keys()) << file;
        for (const QString& table : b.keys()) EXPECT_TRUE(a.value(table) == b.value(table)) << file << " " << table.toStdString();
    }

    // The copy is an ordinary writable file, opened and upgraded like a built one.
    store::SetUserDbPath(QDir(copied).filePath(QLatin1String(store::kUserDbFile)));
    ASSERT_TRUE(store::OpenUserDB(&error)) << error.toStdString();
    EXPECT_TRUE(store::RunSQL(QStringLiteral("INSERT INTO Category (CategoryID, CategoryName) VALUES (?, ?)"),
                              store::Db::User, {40, QStringLiteral("ของผู้ใช้")}));
    store::CloseDBs();
}
