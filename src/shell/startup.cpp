/*
 * Computes the texts and numbers shown at start from plain arguments, keeping no state; the one
 * function that touches the disk is the page writer, which builds its HTML through the function
 * before it.
 */
#include "shell/startup.h"

#include "engine/angles.h"
#include "engine/texts.h"
#include "platform/encoding.h"


namespace shell {

VersionTexts BuildVersionTexts(int major, int minor, int revision) {
    VersionTexts v;
    v.RevisionText = QString::number(major) + u'.' + QString::number(minor) + u'.' + engine::TwoDigits(revision);
    // The parts are joined as digits, so 1, 2, 3 gives "10203" and the number 10203, while the
    // displayed text is "1.2.03".
    const QString joined = QString::number(major) + engine::TwoDigits(minor) + engine::TwoDigits(revision);
    bool ok = false;
    const qlonglong n = joined.toLongLong(&ok);
    // A text that does not parse, or a number past the 32-bit range, gives 0.
    v.VersionNumber = ok && n <= INT32_MAX ? int32_t(n) : 0;
    v.ProgramTitle = QStringLiteral("Velmar ") + v.RevisionText;
    return v;
}

int SplashProgressAt(int tick) {
    const int v = 2 * tick;
    return v > 100 ? 100 : (v < 0 ? 0 : v);
}

// Dividing by 2.0 keeps the half for the rounding: tick 3 gives 68.5, which becomes 68.
int SplashOpacityAt(int tick) { return engine::RoundHalfEven(70.0 - tick / 2.0); }

QStringList SolarArcStepTexts() {
    QStringList texts;
    // Stops at 23 because a 24th step would be 90:00.
    for (int k = 1; k <= 23; ++k) {
        const int minutes = k * 225;   // 3 degrees 45 minutes
        texts << engine::TwoDigits(minutes / 60) + u':' + engine::TwoDigits(minutes % 60);
    }
    return texts;
}

int OpacityAlpha(int percent) {
    if (percent < 20 || percent > 100) return -1;
    // 20 percent gives 51 and 100 percent gives 255.
    return engine::RoundHalfEven(percent * 255 * 0.01);
}

QString WhatsNewPageHtml(const QString& revisionText) {
    // The one arg() call fills every %1, and the charset named in the page has to match the
    // encoding WriteWhatsNewPage uses.
    return QStringLiteral(
               "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=tis-620\">\r\n"
               "<title>Velmar %1</title>\r\n</head>\r\n<body style=\"font-family: Tahoma, sans-serif\">\r\n"
               "<h2>Velmar %1</h2>\r\n"
               "<p>ยินดีต้อนรับสู่โปรแกรม Velmar รุ่น %1</p>\r\n"
               "<ul>\r\n"
               "<li>ข้อมูลบุคคล หมวดหมู่ และสถานที่ ถูกเก็บไว้ในโฟลเดอร์ข้อมูลของผู้ใช้</li>\r\n"
               "<li>ค่าตัวเลือกของโปรแกรมที่ขาดหายไป จะถูกเติมด้วยค่าเริ่มต้น โดยไม่แตะค่าที่ผู้ใช้ตั้งไว้แล้ว</li>\r\n"
               "<li>ข้อมูล Session ดวงชะตา บันทึกได้เมื่อปิดโปรแกรม และเปิดกลับมาใช้ได้ในครั้งต่อไป</li>\r\n"
               "</ul>\r\n</body>\r\n</html>\r\n")
        .arg(revisionText.toHtmlEscaped());
}

bool WriteWhatsNewPage(const QString& path, const QString& revisionText) {
    return platform::WriteCp874File(path, WhatsNewPageHtml(revisionText));
}

}  // namespace shell
