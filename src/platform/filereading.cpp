#include "platform/filereading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Standing StandingOfMode(unsigned mode) {
    if (S_ISREG(mode)) return Standing::RegularFile;
    if (S_ISDIR(mode)) return Standing::Folder;
    return Standing::Special;
}

Standing StandingAt(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) return Standing::Nothing;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Standing::Nothing : Standing::Unknown;
    return StandingOfMode(st.st_mode);
}

bool OpenRegularFile(QFile& file, const QString& path, QString* why) {
    auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    // The system takes a name only up to a NUL: it would read the file of the cut name.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return fail(QString::fromLocal8Bit(std::strerror(ENOENT)));
    // What is plainly no file is not even opened: a device's open may act on it.
    if (const Standing standing = StandingAt(path); standing == Standing::Special || standing == Standing::Folder)
        return fail(kNotAFileToReadText);
    // Without waiting: a pipe opened for reading would wait for a writer. No terminal
    // opened here becomes the program's own. The handle decides.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A socket (or a device with no driver) cannot be opened at all: no file either.
        const int failed = errno;
        return fail(failed == ENXIO ? kNotAFileToReadText : QString::fromLocal8Bit(std::strerror(failed)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int failed = errno;
        ::close(fd);
        return fail(QString::fromLocal8Bit(std::strerror(failed)));
    }
    if (StandingOfMode(st.st_mode) != Standing::RegularFile) {
        ::close(fd);
        return fail(kNotAFileToReadText);
    }
    // A regular file: its reads block as any file's do.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, QString* why) {
    QFile file;
    if (!OpenRegularFile(file, path, why)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (why) *why = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace platform
