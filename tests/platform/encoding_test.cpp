#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "file_size_limit.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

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

TEST(Cp874, WhatTheCodePageCannotGiveBack) {
    struct Case { QString text; qsizetype at; } cases[] = {
        {QStringLiteral("SUr/MOr ดวง \u2019\u2026"), -1},
        {QStringLiteral("SUr/\u00e9"), 4},
        {QString(GlyphChar(0x51)), 0},                 // a glyph would come back as "Q"
        {QStringLiteral("a\ufffd"), 1},
        {QStringLiteral("ab\U0001F600"), 2},           // both halves of a pair
        {QString(), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstOutsideCp874(c.text), c.at) << c.text.toStdString();
    // The message names the whole character, a surrogate pair too.
    EXPECT_TRUE(OutsideCp874Message(QStringLiteral("ab\U0001F600"), 2).contains(QStringLiteral("\"\U0001F600\"")));
    EXPECT_TRUE(OutsideCp874Message(QStringLiteral("SUr/\u00e9"), 4).startsWith(QStringLiteral("ใช้อักขระ \"\u00e9\" ไม่ได้")));
}

namespace {
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
bool IsCharDevice(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}
}  // namespace

// A write that fails says why and leaves what stood there: the old file, the
// device, the pipe. Nothing is written under a name cut at a NUL.
TEST(Cp874, AFailedWriteNamesItsReasonAndLeavesWhatWasThere) {
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.txt"));
    ASSERT_TRUE(WriteCp874File(old, QStringLiteral("old\r\n")));
    const QString big(100000, QLatin1Char('x'));
    QString reason;

    // A NUL in the name.
    const QString cut = dir.filePath(QStringLiteral("cut"));
    EXPECT_FALSE(WriteCp874File(cut + QChar(u'\0') + QStringLiteral(".txt"), QStringLiteral("x"), &reason));
    EXPECT_EQ(reason, kNulInFileNameText);
    EXPECT_FALSE(QFileInfo::exists(cut));
    QStringList lines;
    EXPECT_FALSE(ReadCp874Lines(old + QChar(u'\0') + QStringLiteral(".bak"), lines));

    // A disk that takes only part of the text: the system's reason, not "Unknown error".
    {
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(WriteCp874File(old, big, &reason));
    }
    EXPECT_EQ(reason, QStringLiteral("File too large"));
    EXPECT_EQ(Bytes(old), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.txt")});

    // A folder that is not there.
    reason.clear();
    EXPECT_FALSE(WriteCp874Lines(dir.filePath(QStringLiteral("no/such/x.txt")), {QStringLiteral("x")}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_NE(reason, QStringLiteral("Unknown error"));

    // A pipe is not replaced by a file.
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(WriteCp874File(pipe, QStringLiteral("x"), &reason));
    EXPECT_EQ(reason, kNotAFileText);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A full device, where the writer takes one (an export): written in place, its
    // refusal reported. The file size limit
    // holds for files, not devices: were the device replaced by a file through a
    // temporary one, that write would fail first and leave the device alone.
    if (!IsCharDevice("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        testsupport::FileSizeLimit limit(0);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(WriteCp874File(QStringLiteral("/dev/full"), QStringLiteral("x"), &reason, NamedBy::User,
                                    DeviceAtName::WrittenInPlace));
    }
    EXPECT_EQ(reason, QStringLiteral("No space left on device"));
    EXPECT_TRUE(IsCharDevice("/dev/full"));
    // Anywhere else (one of the program's own files) a device is refused as a pipe is,
    // never written into: /dev/full would refuse the write, so the refusal must be
    // the judgement's.
    reason.clear();
    EXPECT_FALSE(WriteCp874File(QStringLiteral("/dev/full"), QStringLiteral("x"), &reason));
    EXPECT_EQ(reason, kNotAFileText);
}

TEST(DataFolderTest, FollowsVelmarHome) {
    EXPECT_EQ(DataFolder(), QDir(testsupport::DataFolder()).absolutePath());
    EXPECT_TRUE(DataPath(QStringLiteral("x.db")).startsWith(DataFolder()));
}
