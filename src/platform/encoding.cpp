#include "platform/encoding.h"
#include "platform/filereading.h"
#include "platform/leftovers.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {
// Upper half of windows-874; 0 marks an unassigned byte.
constexpr std::array<char16_t, 128> kHigh = [] {
    std::array<char16_t, 128> t{};
    t[0x80 - 0x80] = 0x20AC;  // euro sign
    t[0x85 - 0x80] = 0x2026;  // ellipsis
    t[0x91 - 0x80] = 0x2018;
    t[0x92 - 0x80] = 0x2019;  // typographic apostrophe
    t[0x93 - 0x80] = 0x201C;
    t[0x94 - 0x80] = 0x201D;
    t[0x95 - 0x80] = 0x2022;  // bullet
    t[0x96 - 0x80] = 0x2013;
    t[0x97 - 0x80] = 0x2014;
    t[0xA0 - 0x80] = 0x00A0;
    for (int b = 0xA1; b <= 0xDA; ++b) t[b - 0x80] = char16_t(0x0E01 + (b - 0xA1));
    for (int b = 0xDF; b <= 0xFB; ++b) t[b - 0x80] = char16_t(0x0E3F + (b - 0xDF));
    return t;
}();
}

QString FromCp874(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.append(QChar(b));
        } else {
            const char16_t u = kHigh[b - 0x80];
            out.append(u ? QChar(u) : QChar(0xFFFD));
        }
    }
    return out;
}

QByteArray ToCp874(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        if (u >= 0xF000 && u <= 0xF0FF) {  // symbol glyph: its code
            out.append(char(u - 0xF000));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 128; ++i) {
            if (kHigh[i] == u) {
                byte = char(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

qsizetype FirstOutsideCp874(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) continue;
        bool held = false;
        for (char16_t h : kHigh) held = held || h == u;
        if (!held) return i;
    }
    return -1;
}

QString OutsideCp874Message(QStringView text, qsizetype at) {
    const qsizetype n = at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1;
    return QStringLiteral("ใช้อักขระ \"") + text.mid(at, n).toString() +
           QStringLiteral("\" ไม่ได้\r\nไฟล์เก็บได้เฉพาะอักษรไทย อักษรอังกฤษ ตัวเลขและเครื่องหมาย");
}

bool ReadCp874Lines(const QString& path, QStringList& lines, QString* why) {
    // It would read the file of the cut name.
    if (const QString refusal = FileNameRefusal(path); !refusal.isEmpty()) {
        if (why) *why = refusal;
        return false;
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(path, why);
    if (!bytes) return false;
    const QString text = FromCp874(*bytes);
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return true;
}

namespace {

// Writes every byte. A device may take part of a write without saying why; the
// rest is written again, so that a refusal (a full disk) comes back with its reason
// instead of a short count.
bool WriteAll(QFileDevice& f, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return f.flush();
}

QString ReasonOf(const QFileDevice& f) {
    if (f.error() != QFileDevice::NoError && !f.errorString().isEmpty()) return f.errorString();
    return QStringLiteral("เขียนข้อมูลลงไฟล์ได้ไม่ครบ");
}

#ifdef Q_OS_LINUX
// Writes `bytes` in place into the device open as the path handle `handle`: the
// device judged, never what its name leads to by now. The handle is opened again
// for writing through the process's own table of handles, which reaches the same
// file whatever happened to its name since.
bool WriteDevice(int handle, const QByteArray& bytes, QString& reason) {
    const QByteArray same = "/proc/self/fd/" + QByteArray::number(handle);
    // A terminal written to does not become the program's own.
    const int fd = ::open(same.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QFile f;
    if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = ReasonOf(f);
        return false;
    }
    if (!WriteAll(f, bytes)) {
        reason = ReasonOf(f);
        return false;
    }
    return true;
}
#endif

}  // namespace

QString FileNameRefusal(const QString& path) {
    if (path.contains(QChar(u'\0'))) return kNulInFileNameText;
    return {};
}

bool WriteCp874File(const QString& path, const QString& text, QString* error, NamedBy namedBy, DeviceAtName devices) {
    auto refuse = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    // The system takes a name only up to a NUL: the file would land under a cut name.
    if (const QString refusal = FileNameRefusal(path); !refusal.isEmpty()) return refuse(refusal);
    const QByteArray bytes = ToCp874(text);
#ifdef Q_OS_LINUX
    // What stands at the name, opened once (links followed) as a handle that neither
    // reads, writes nor waits (a pipe with no reader), and judged by that handle. A
    // device where the writer takes one (a text export to a printer port, /dev/null) is
    // written in place: replacing it by a new file would take it away for every
    // program. Anywhere else (the program's pages, the formula files) it is refused as
    // a pipe is (filereading.h): what was written into it would be reported saved and
    // be nowhere.
    const int handle = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (handle >= 0) {
        struct stat st {};
        const bool judged = ::fstat(handle, &st) == 0;
        const bool special = judged && StandingOfMode(st.st_mode) == Standing::Special;
        const bool device = special && S_ISCHR(st.st_mode) && devices == DeviceAtName::WrittenInPlace;
        const bool other = special && !device;
        QString reason;
        bool ok = false;
        if (device) {
            SaveFileOpenHook(path);
            ok = WriteDevice(handle, bytes, reason);
        }
        ::close(handle);
        if (other) return refuse(kNotAFileText);
        if (device) return ok || refuse(reason);
    }
    // A new name, a file or a folder (which SaveFile refuses with its reason).
#endif
    SaveFile f(path, namedBy);
    if (!f.open(QIODevice::Unbuffered)) return refuse(f.errorString());
    // Every byte must be on the disk before the new file replaces the old one: a
    // refusal shows only at the write, which commit() would not report.
    if (!WriteAll(f.device(), bytes)) {
        const QString reason = ReasonOf(f.device());
        f.cancel();
        return refuse(reason);
    }
    if (!f.commit()) return refuse(f.errorString());
    return true;
}

bool WriteCp874Lines(const QString& path, const QStringList& lines, QString* error, NamedBy namedBy,
                     DeviceAtName devices) {
    QString text;
    for (const QString& l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return WriteCp874File(path, text, error, namedBy, devices);
}
}
