#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "test_support.h"

using namespace platform;

TEST(Cp874, ThaiAndPunctuationRoundTrip) {
    struct Case { QString text; QByteArray bytes; } cases[] = {
        {QStringLiteral("ดวงกำเนิด"), QByteArray("\xb4\xc7\xa7\xa1\xd3\xe0\xb9\xd4\xb4")},
        {QString(QChar(0x2019)), QByteArray("\x92")},   // stored apostrophe of names
        {QString(QChar(0x2022)), QByteArray("\x95")},   // bullet
        {QStringLiteral("AB 12"), QByteArray("AB 12")},
        {QString(QChar(0x0E5B)), QByteArray("\xfb")},   // last Thai character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp874(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(FromCp874(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(Cp874, GlyphsAndUnmappable) {
    EXPECT_EQ(ToCp874(QString(GlyphChar(0x51))), QByteArray("Q"));
    EXPECT_EQ(ToCp874(QStringLiteral("\u00e9")), QByteArray("?"));
    EXPECT_EQ(FromCp874(QByteArray("\xdb")), QString(QChar(0xFFFD)));  // unassigned byte
}

TEST(Cp874, LinesAreWrittenWholeWithCrlf) {
    const QString path = DataPath(QStringLiteral("lines.txt"));
    ASSERT_TRUE(WriteCp874Lines(path, {QStringLiteral("หนึ่ง"), QString(), QStringLiteral("two")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("\r\ntwo\r\n"));
    QStringList back;
    ASSERT_TRUE(ReadCp874Lines(path, back));
    EXPECT_EQ(back, (QStringList{QStringLiteral("หนึ่ง"), QString(), QStringLiteral("two")}));
    EXPECT_FALSE(ReadCp874Lines(DataPath(QStringLiteral("missing.txt")), back));
    EXPECT_FALSE(WriteCp874Lines(DataPath(QStringLiteral("no/such/folder/x.txt")), {}));
}

TEST(DataFolderTest, FollowsVelmarHome) {
    EXPECT_EQ(DataFolder(), QDir(testsupport::DataFolder()).absolutePath());
    EXPECT_TRUE(DataPath(QStringLiteral("x.db")).startsWith(DataFolder()));
}
