// What stands at a name the program reads or writes. A read takes only a regular
// file, judged on the opened handle, and never waits (a pipe with no writer, a
// terminal, /dev/zero). A save is judged before anything is asked, and each refusal
// gives its own cause: a pipe, a socket or a device where a file is replaced, a loop
// of links, a folder, a folder changed under the walk, the program's own files.
#include <gtest/gtest.h>

#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "platform/filereading.h"
#include "platform/leftovers.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace filenames {

QString Words(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A listening socket bound at `path`; the descriptor (closed by the caller).
int SocketAt(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    return fd;
}

// Every odd thing a name can stand for, made in `dir`.
struct OddNames {
    QString fifo, socket, folder, devNull, zero, loop, regular, linkToRegular, missing;
    int socketFd = -1;
    explicit OddNames(const QDir& dir) {
        fifo = dir.filePath(QStringLiteral("FormulaSpacial.txt"));
        socket = dir.filePath(QStringLiteral("s.csv"));
        folder = dir.filePath(QStringLiteral("folder.csv"));
        devNull = dir.filePath(QStringLiteral("null.csv"));
        zero = dir.filePath(QStringLiteral("zero.txt"));
        loop = dir.filePath(QStringLiteral("loop.csv"));
        regular = dir.filePath(QStringLiteral("plain.csv"));
        linkToRegular = dir.filePath(QStringLiteral("linked.csv"));
        missing = dir.filePath(QStringLiteral("new.csv"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        socketFd = SocketAt(socket);
        EXPECT_GE(socketFd, 0);
        EXPECT_TRUE(dir.mkpath(folder));
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), devNull));
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
        EXPECT_TRUE(QFile::link(dir.filePath(QStringLiteral("loop2.csv")), loop));
        EXPECT_TRUE(QFile::link(loop, dir.filePath(QStringLiteral("loop2.csv"))));
        WriteFile(regular, "A\r\nB\r\n");
        EXPECT_TRUE(QFile::link(regular, linkToRegular));
    }
    ~OddNames() {
        if (socketFd >= 0) ::close(socketFd);
    }
};


TEST(FileNames, AReadTakesOnlyARegularFileAndNeverWaits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const OddNames n{QDir(dir.path())};
    struct Case {
        const char* what;
        QString path;
        bool read;
        QString why;   // empty: the system's words, whatever they are
    } cases[] = {
        {"a pipe with no writer", n.fifo, false, kNotAFileToReadText},
        {"a socket", n.socket, false, kNotAFileToReadText},
        {"a folder", n.folder, false, kNotAFileToReadText},
        {"a link to /dev/zero", n.zero, false, kNotAFileToReadText},
        {"a link to /dev/null", n.devNull, false, kNotAFileToReadText},
        {"a loop of links", n.loop, false, Words(ELOOP)},
        {"a missing file", n.missing, false, Words(ENOENT)},
        {"a file", n.regular, true, {}},
        {"a link to a file", n.linkToRegular, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        const std::optional<QByteArray> bytes = ReadRegularFile(c.path, &why);
        EXPECT_EQ(bytes.has_value(), c.read) << why.toStdString();
        if (c.read) EXPECT_EQ(*bytes, QByteArray("A\r\nB\r\n"));
        else if (!c.why.isEmpty()) EXPECT_EQ(why, c.why);
        else EXPECT_FALSE(why.isEmpty());
        // The readers built on it: the code-page file reader, and a copy's source.
        QStringList lines;
        EXPECT_EQ(ReadCp874Lines(c.path, lines), c.read);
        if (c.read) EXPECT_EQ(lines, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QString copyWhy;
        EXPECT_EQ(CopyFileWhole(c.path, dir.filePath(QStringLiteral("copy.out")), &copyWhy), c.read) << copyWhy.toStdString();
    }
}

// The start's sweep reads every note in PendingWrites: a pipe of a note's name is
// passed over, not waited on; an empty note of a gone process is removed (its write
// was killed before it named anything), a live process's empty note stays.
TEST(FileNames, TheSweepPassesAPipeAndRemovesAnEmptyNote) {
    QDir(PendingWritesFolder()).removeRecursively();
    const qint64 dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    ASSERT_TRUE(QDir().mkpath(PendingWritesFolder()));
    const QDir notes(PendingWritesFolder());
    const QString pipe = notes.filePath(QStringLiteral("%1-1-0").arg(dead));
    const QString empty = notes.filePath(QStringLiteral("%1-2-0").arg(dead));
    const QString live = notes.filePath(QStringLiteral("%1-3-0").arg(QCoreApplication::applicationPid()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    WriteFile(empty, QByteArray());
    WriteFile(live, QByteArray());
    const LeftoverSweep sweep = SweepPendingWrites();
    EXPECT_TRUE(QFileInfo(pipe).exists() || QFileInfo(pipe).isSymLink());
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_TRUE(sweep.removed.contains(empty)) << sweep.removed.join(u' ').toStdString();
    EXPECT_TRUE(QFile::exists(live));
    // A second start finds nothing more to remove.
    EXPECT_TRUE(SweepPendingWrites().removed.isEmpty());
    QDir(PendingWritesFolder()).removeRecursively();
}

TEST(FileNames, ASaveIsJudgedBeforeTheQuestionWithItsTrueCause) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const OddNames n{QDir(dir.path())};
    const QString own = OwnFilePath(OwnFile::FreestyleFormulas);
    struct Case {
        const char* what;
        QString path;
        QString replaced;   // a file put in the name's place (a picture, a data file)
        QString inPlace;    // a text export, which writes a device in place
    } cases[] = {
        {"a new name", n.missing, {}, {}},
        {"a file", n.regular, {}, {}},
        {"a link to a file", n.linkToRegular, {}, {}},
        {"a pipe", n.fifo, kNotAFileText, kNotAFileText},
        {"a socket", n.socket, kNotAFileText, kNotAFileText},
        {"a link to /dev/null", n.devNull, kNotAFileText, {}},
        {"a folder", n.folder, Words(EISDIR), Words(EISDIR)},
        {"a loop of links", n.loop, Words(ELOOP), Words(ELOOP)},
        {"a name in a loop", n.loop + QStringLiteral("/x.csv"), Words(ELOOP), Words(ELOOP)},
        {"the program's own file", own, kProgramFileRefusal, kProgramFileRefusal},
        {"a name with a NUL", n.regular + QChar(u'\0') + QStringLiteral("x"), kNulInFileNameText, kNulInFileNameText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SaveRefusal(c.path, NamedBy::User), c.replaced);
        EXPECT_EQ(SaveRefusal(c.path, NamedBy::User, DeviceAtName::WrittenInPlace), c.inPlace);
    }
    // The writers themselves give the same cause for a loop, not the program's own files.
    SaveFile save(n.loop, NamedBy::User);
    EXPECT_FALSE(save.open());
    EXPECT_EQ(save.errorString(), Words(ELOOP));
    QString error;
    EXPECT_FALSE(WriteCp874File(n.loop, QStringLiteral("x"), &error, NamedBy::User));
    EXPECT_EQ(error, Words(ELOOP));
}

// Another process swaps the target's folder for a link and back, over and over. A
// save that meets the change is refused as a changed folder (or a missing one),
// never as a loop of links or as one of the program's own files.
TEST(FileNames, AFolderSwappedUnderASaveIsNeverCalledALoop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("out"));
    const QString real = dir.filePath(QStringLiteral("out.real"));
    const QString other = dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(other));
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const QByteArray f = QFile::encodeName(folder), r = QFile::encodeName(real), o = QFile::encodeName(other);
        while (!stop) {
            ::rename(f.constData(), r.constData());
            ::symlink(o.constData(), f.constData());
            ::unlink(f.constData());
            ::rename(r.constData(), f.constData());
        }
    });
    QStringList wrong;
    for (int i = 0; i < 300; ++i) {
        const QString target = folder + QStringLiteral("/x.csv");
        QString error;
        if (!WriteCp874File(target, QStringLiteral("x"), &error, NamedBy::User) &&
            (error == Words(ELOOP) || error == kProgramFileRefusal))
            wrong << QStringLiteral("export: ") + error;
        const QString refusal = SaveRefusal(target, NamedBy::User);
        if (refusal == Words(ELOOP) || refusal == kProgramFileRefusal) wrong << QStringLiteral("judged: ") + refusal;
        SaveFile save(target, NamedBy::User);
        if (!save.open() && (save.errorString() == Words(ELOOP) || save.errorString() == kProgramFileRefusal))
            wrong << QStringLiteral("picture: ") + save.errorString();
    }
    stop = true;
    swapper.join();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

}  // namespace filenames
