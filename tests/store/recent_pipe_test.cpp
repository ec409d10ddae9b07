// A "|" in a person's name must not shift the fields of UserRecentData.txt.
#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include "store/recent.h"
#include "test_support.h"

namespace {

TEST(RecentFile, SeparatorsInsideFieldsAreStoredAsBlanks) {
    const QString path = QDir(testsupport::DataFolder())
                             .filePath(QStringLiteral("recent-") + QUuid::createUuid().toString(QUuid::Id128));
    store::ListRow person(11);
    person[1] = QStringLiteral("17");
    person[2] = QStringLiteral("สมชาย|ใจดี");
    person[3] = QStringLiteral("15/02/2478");
    person[4] = QStringLiteral("line\r\nbreak");
    for (int i = 5; i <= 10; ++i) person[i] = QStringLiteral("f%1").arg(i);
    store::RecentList list;
    list.UpdateWorkingListRow(person);
    ASSERT_TRUE(list.SaveRecentList(path));

    store::RecentList back;
    ASSERT_TRUE(back.LoadRecentList(path));
    ASSERT_EQ(back.rows().size(), 1);
    const store::ListRow& row = back.rows().first();
    EXPECT_EQ(row.at(1), QStringLiteral("17"));
    EXPECT_EQ(row.at(2), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(row.at(3), QStringLiteral("15/02/2478")) << "the date stays in its own field";
    EXPECT_EQ(row.at(4), QStringLiteral("line  break"));
    for (int i = 5; i <= 10; ++i) EXPECT_EQ(row.at(i), QStringLiteral("f%1").arg(i));
    EXPECT_EQ(row.at(11), QStringLiteral("2"));
    QFile::remove(path);
}

TEST(RecentFile, AFileThatCannotBeWrittenIsReported) {
    // Root ignores permissions; a folder in the file's place stops the write.
    const QString path = QDir(testsupport::DataFolder())
                             .filePath(QStringLiteral("recent-dir-") + QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(QDir().mkdir(path));
    store::ListRow person(11);
    person[1] = QStringLiteral("1");
    store::RecentList list;
    list.UpdateWorkingListRow(person);
    EXPECT_FALSE(list.SaveRecentList(path));
    EXPECT_FALSE(list.SaveRecentList(path + QStringLiteral("/under/a/missing/folder.txt")));
    QDir().rmdir(path);
}

}  // namespace
