// The first start seeds both databases or neither.
#include "store_fixture.h"

#include <QFile>

namespace {

// Missing parent folders are created, and an existing file is truncated, so a second call replaces
// a source. The file is flushed and closed when f goes out of scope, so the text is complete for
// whoever reads it next. A failed assertion ends only this helper, not the calling test.
void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

TEST(StoreSeed, AFailureInTheSecondDatabaseLeavesNoSeededFile) {
    const QString root = QDir(testsupport::DataFolder()).filePath(QStringLiteral("seed-half"));
    WriteFile(root + QStringLiteral("/src/user/Category.tsv"), "CategoryID\tCategoryName\n7\tfriends\n");
    // Only the reference source is bad: row 2 has three fields under two columns. The user source
    // is valid, so a user database left in the folder would mean that the two files were not
    // treated as one unit.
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
    // Each next key is the highest seeded key plus one: 7 gives 8 here, and 1 gives 2 in the
    // reference database, which the third argument selects.
    EXPECT_EQ(store::NextMaxID(QStringLiteral("Category"), QStringLiteral("CategoryID")), 8);
    EXPECT_EQ(store::NextMaxID(QStringLiteral("SabianSymbols"), QStringLiteral("SID"), store::Db::Reference), 2);
    store::CloseDBs();
}

// The field rules of a table source: escapes, NULL, an empty field, a missing
// trailing field, CR LF line ends and empty lines; the UTF-8 reading gives the same.
TEST(StoreSeed, TableSourceFieldsAsTheFormatSays) {
    const QString path = QDir(testsupport::DataFolder()).filePath(QStringLiteral("fields/Sample.tsv"));
    // In these literals "\t" is a real tab that separates fields, while "\\t" puts a backslash and
    // a t into the file, which the reader must turn into a tab inside the field. The two empty
    // lines yield no row, and the last line has no line end, so four rows are expected.
    WriteFile(path, "a\tb\tc\r\n"
                    "1\tx\\ty\\\\z\tline\\none\\rtwo\r\n"
                    "\r\n"
                    "\n"
                    "2\t\\N\t\n"
                    "3\tไทย\\q\n"
                    "4\tend\\");
    // An unknown escape such as \q loses its backslash and keeps the letter.
    const QList<QStringList> want = {
        {QStringLiteral("1"), QStringLiteral("x\ty\\z"), QStringLiteral("line\none\rtwo")},
        {QStringLiteral("2"), QString(), QLatin1String("")},          // NULL, then an empty text
        {QStringLiteral("3"), QStringLiteral("ไทยq"), QString()},      // a missing field is NULL
        {QStringLiteral("4"), QStringLiteral("end\\"), QString()},   // a backslash at the end stays
    };
    store::TableSource src;
    ASSERT_TRUE(store::ReadTableSource(path, src));
    EXPECT_EQ(src.table, QStringLiteral("Sample"));
    EXPECT_EQ(src.columns, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // The row counts are asserted before the loop because it indexes both results by the expected
    // rows.
    ASSERT_EQ(src.rows.size(), want.size());
    store::TableSourceUtf8 utf8;
    ASSERT_TRUE(store::ReadTableSourceUtf8(path, utf8));
    ASSERT_EQ(utf8.rows.size(), want.size());
    for (qsizetype r = 0; r < want.size(); ++r)
        for (qsizetype f = 0; f < 3; ++f) {
            const QString& w = want[r][f];
            EXPECT_EQ(src.rows[r][f], w) << r << ":" << f;
            // Qt treats a null and an empty QString as equal, so the comparison above cannot tell
            // NULL from an empty text; the null flag has to be checked separately.
            EXPECT_EQ(src.rows[r][f].isNull(), w.isNull()) << r << ":" << f;
            const QByteArrayView v = utf8.rows[r][f];
            EXPECT_EQ(QString::fromUtf8(v), w) << r << ":" << f;
            EXPECT_EQ(v.isNull(), w.isNull()) << r << ":" << f;
        }

    WriteFile(path, "a\tb\n1\t2\n\n3\t4\t5\n");
    QString error;
    EXPECT_FALSE(store::ReadTableSource(path, src, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("Sample.tsv:4: more fields than columns"))) << error.toStdString();
}

}  // namespace
