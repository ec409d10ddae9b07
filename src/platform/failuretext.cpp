/*
 * Turns an error's raw words into the message a user reads, with a Thai reason ahead of the
 * original text. FailureText builds the lines, taking the reason from ReasonText, which in turn
 * looks the words up through ThaiReasonOf in one constant table. Empty parts drop out at each
 * stage, so a caller may pass whatever it has.
 */
#include "platform/failuretext.h"

#include <QDir>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
const QString kCannotWrite = QStringLiteral("ไม่สามารถเขียนไฟล์ได้");

// An entry with error 0 needs non-null words: a null pointer would become an empty string, which
// every text contains, and the entry would match everything.
struct Known {
    int error;          // a system error number, or 0 for SQLite's words
    const char* words;  // SQLite's words (sqlite3_errstr), when error is 0
    const char* thai;
};
// SQLite's texts are its own and do not change with the locale; the system's are
// looked up through strerror, in whatever language it speaks.
const Known kKnown[] = {
    {ENOSPC, nullptr, "พื้นที่บันทึกข้อมูลเต็ม"},
    {EDQUOT, nullptr, "พื้นที่บันทึกข้อมูลเต็ม (เกินโควตาของผู้ใช้)"},
    {EFBIG, nullptr, "ไฟล์ใหญ่เกินกว่าที่ระบบยอมให้เขียน"},
    {EACCES, nullptr, "ไม่มีสิทธิ์เขียนไฟล์หรือโฟลเดอร์นี้"},
    {EPERM, nullptr, "ไม่มีสิทธิ์เขียนไฟล์หรือโฟลเดอร์นี้"},
    {EROFS, nullptr, "ดิสก์นี้อ่านได้อย่างเดียว เขียนลงไปไม่ได้"},
    {ELOOP, nullptr, "ลิงก์ของชื่อไฟล์นี้วนซ้ำกันไม่รู้จบ"},
    {ENOENT, nullptr, "ไม่พบไฟล์หรือโฟลเดอร์นี้"},
    {ENOTDIR, nullptr, "ไม่พบโฟลเดอร์ของไฟล์นี้"},
    {EISDIR, nullptr, "ชื่อนี้เป็นโฟลเดอร์ ไม่ใช่ไฟล์"},
    {EIO, nullptr, "อ่านหรือเขียนดิสก์ไม่สำเร็จ"},
    {0, "database or disk is full", "พื้นที่บันทึกข้อมูลเต็ม"},
    {0, "unable to open database file", "เปิดไฟล์ฐานข้อมูลไม่ได้"},
    {0, "attempt to write a readonly database", "ไม่สามารถเขียนไฟล์ฐานข้อมูลได้"},
    {0, "database is locked", "ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่"},
    {0, "database table is locked", "ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่"},
    {0, "disk I/O error", "อ่านหรือเขียนดิสก์ไม่สำเร็จ"},
    {0, "file is not a database", "ไฟล์นี้ไม่ใช่ไฟล์ฐานข้อมูล"},
    {0, "database disk image is malformed", "ไฟล์ฐานข้อมูลเสียหาย"},
    {0, "access permission denied", "ไม่มีสิทธิ์เขียนไฟล์หรือโฟลเดอร์นี้"},
};

// One character of the Thai block, U+0E00 to U+0E7F, is enough.
bool HasThai(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F) return true;
    return false;
}
}  // namespace

QString ThaiReasonOf(const QString& words) {
    if (words.isEmpty()) return {};
    if (HasThai(words)) return words;
    for (const Known& k : kKnown) {
        const QString known = k.error ? QString::fromLocal8Bit(std::strerror(k.error)) : QLatin1String(k.words);
        // Found anywhere in the words and in any case, so a path or prefix around the phrase does
        // no harm; the first entry in table order wins.
        if (words.contains(known, Qt::CaseInsensitive)) return QString::fromUtf8(k.thai);
    }
    return {};
}

QString ReasonText(const QString& words) {
    const QString own = words.trimmed();
    if (own.isEmpty()) return {};
    // Without this check ThaiReasonOf would hand the same words back and they would appear twice,
    // once in the brackets.
    if (HasThai(own)) return own;
    const QString thai = ThaiReasonOf(own);
    return (thai.isEmpty() ? kCannotWrite : thai) + QStringLiteral(" (") + own + u')';
}

QString FileLine(const QString& file) { return QStringLiteral("ไฟล์: ") + QDir::toNativeSeparators(file); }

QString FailureText(const QString& what, const QString& words, const QString& file) {
    QStringList lines;
    if (!what.isEmpty()) lines << what;
    // Blank words give no reason line, not even the general one.
    if (const QString reason = ReasonText(words); !reason.isEmpty()) lines << reason;
    if (!file.isEmpty()) lines << FileLine(file);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace platform
