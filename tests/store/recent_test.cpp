#include <QDir>
#include <QFile>

#include "platform/encoding.h"
#include "store/recent.h"
#include "store_fixture.h"

namespace {

store::ListRow PersonRow(int id) {
    store::ListRow row(11);
    row[1] = QString::number(id);
    row[2] = QStringLiteral("คนที่ %1").arg(id);
    row[3] = QStringLiteral("5-01-2526  08:30");
    row[4] = QStringLiteral("1983-01-05");
    row[5] = QStringLiteral("08:30:00");
    row[6] = QStringLiteral("1");
    row[7] = QStringLiteral("1");
    row[8] = QStringLiteral("2");
    row[9] = QStringLiteral("25260105083000");
    row[10] = QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
    return row;
}

QStringList Ids(const store::RecentList& list) {
    QStringList ids;
    for (const auto& row : list.rows()) ids << row[1];
    return ids;
}

QString TempFile(const char* name) { return QDir(testsupport::DataFolder()).filePath(QLatin1String(name)); }

TEST(RecentList, KeepsTheLastTenNewestOnTopAndRefreshesAListedPerson) {
    store::RecentList list;
    for (int id = 1; id <= 12; ++id) list.UpdateWorkingListRow(PersonRow(id));
    EXPECT_EQ(Ids(list), (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
    store::ListRow renamed = PersonRow(7);
    renamed[2] = QStringLiteral("ชื่อใหม่");
    list.UpdateWorkingListRow(renamed);
    EXPECT_EQ(Ids(list), (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"})) << "position kept";
    EXPECT_EQ(list.rows()[5][2], QStringLiteral("ชื่อใหม่"));

    store::RecentList small;
    for (int id : {1, 2, 3}) small.UpdateWorkingListRow(PersonRow(id));
    EXPECT_EQ(Ids(small), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(small.rows()[0][11], QStringLiteral("4"));
}

TEST(RecentList, FileRoundTripInCodePage874) {
    store::RecentList list;
    for (int id : {1, 2, 3}) list.UpdateWorkingListRow(PersonRow(id));
    const QString path = TempFile("recent-roundtrip.txt");
    ASSERT_TRUE(list.SaveRecentList(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4) << "three lines, each ending in CR LF";
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r'));
        EXPECT_EQ(lines[i].count('|'), 10);
    }
    EXPECT_TRUE(lines[0].startsWith(QByteArray("3|") + platform::ToCp874(QStringLiteral("คนที่ 3")) + '|'));

    store::RecentList back;
    ASSERT_TRUE(back.LoadRecentList(path));
    EXPECT_EQ(back.rows(), list.rows());
}

TEST(RecentList, LoadingSkipsBlankLinesAndToleratesShortOnesAndEmptyListLeavesTheFile) {
    const QString path = TempFile("recent-blank.txt");
    ASSERT_TRUE(platform::WriteCp874Lines(path, {QStringLiteral("5|ห้า|||||||||9"), QString(), QStringLiteral("6|หก")}));
    store::RecentList list;
    ASSERT_TRUE(list.LoadRecentList(path));
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows()[0][2], QStringLiteral("ห้า"));
    EXPECT_EQ(list.rows()[1][2], QStringLiteral("หก"));
    EXPECT_EQ(list.rows()[1][11], QString());

    store::RecentList empty;
    EXPECT_TRUE(empty.SaveRecentList(path));
    store::RecentList again;
    ASSERT_TRUE(again.LoadRecentList(path));
    EXPECT_EQ(again.rows().size(), 2) << "an empty list leaves the file as it was";
    EXPECT_FALSE(again.LoadRecentList(TempFile("no-such-file.txt")));
    EXPECT_EQ(again.rows().size(), 2) << "a missing file keeps the rows";
}

TEST(MainWindowHelpers, WhatsNewAndFontLists) {
    const struct { const char* stored; int version; bool due; } cases[] = {
        {"Error", 20007, true}, {"", 20007, true}, {"20006", 20007, true}, {"20007", 20007, false}, {"30000", 20007, false},
    };
    for (const auto& c : cases) EXPECT_EQ(store::WhatsNewDue(QLatin1String(c.stored), c.version), c.due) << c.stored;

    const QStringList fixed = {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif", "Arial", "Times New Roman"};
    EXPECT_EQ(store::RichTextFontNames({"DejaVu Sans", "Noto Serif"}), fixed);
    const QStringList expected = fixed + QStringList{"AngsanaUPC", "Angsana New", "Courier New"};
    EXPECT_EQ(store::RichTextFontNames({"AngsanaUPC", "Angsana New", "AngsanaUPC", "Courier New", "Courier New Bold"}),
              expected);
}

}  // namespace
