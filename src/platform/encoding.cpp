#include "platform/encoding.h"

#include <QFile>
#include <QSaveFile>
#include <array>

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

bool ReadCp874Lines(const QString& path, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = FromCp874(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return true;
}

bool WriteCp874File(const QString& path, const QString& text, QString* error) {
    QSaveFile f(path);
    auto failed = [&] {
        if (error) *error = f.errorString();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return failed();
    const QByteArray bytes = ToCp874(text);
    // The write may sit in the device's buffer: a disk that refuses it shows only
    // at the flush, which commit() would not report, and the cut-off file would
    // replace the old one.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        failed();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) return failed();
    return true;
}

bool WriteCp874Lines(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return WriteCp874File(path, text);
}
}
