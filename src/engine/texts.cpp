#include "engine/texts.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kSignGlyphBase = 178;

QString Plain(int64_t n) { return QString::number(n); }

// Decimal digits written into a short buffer: the degree texts of the chart tables
// are made by the hundred on every step, and one string made whole allocates once
// where joining its pieces allocates for each.
struct ShortText {
    char16_t chars[48];
    int size = 0;
    // The magnitude as unsigned, so that the most negative value has one too.
    static uint64_t magnitude(int64_t n) { return n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n); }
    // At least `width` digits, zeros in front.
    void digits(uint64_t u, int width = 1) {
        char16_t reversed[20];
        int count = 0;
        do {
            reversed[count++] = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u);
        for (int i = count; i < width; ++i) chars[size++] = u'0';
        while (count) chars[size++] = reversed[--count];
    }
    void number(int64_t n) {
        if (n < 0) chars[size++] = u'-';
        digits(magnitude(n));
    }
    void twoDigits(int64_t n) {
        if (n >= 0 && n <= 9) chars[size++] = u'0';
        number(n);
    }
    void put(char16_t c) { chars[size++] = c; }
    QString text() const { return QString(reinterpret_cast<const QChar*>(chars), size); }
};

// Degrees and the minutes part of a D:MM form after the carry and the single
// reduction of 360 degrees.
struct DegMin { int64_t d; int64_t m; };

DegMin Carry(int64_t d, int64_t m) {
    if (m >= 60) {
        m -= 60;
        d += 1;
    }
    if (d >= 360) d -= 360;
    return {d, m};
}

struct SignParts { int64_t degree; int64_t minutes; int sign; };

SignParts SignPartsOf(Angle s) {
    const int64_t t = int64_t(s) / 60;
    SignParts p;
    p.degree = (t % 1800) / 60;
    p.minutes = t % 60;
    p.sign = static_cast<int>((int64_t(s) / kSign) % 12);
    // Only negative angles reach this; keep the sign inside the tables.
    if (p.sign < 0) p.sign += 12;
    return p;
}

}  // namespace

QString PaddedMagnitude(int64_t n, int width) {
    ShortText t;
    t.digits(ShortText::magnitude(n), std::clamp(width, 1, 24));
    return t.text();
}

QString TwoDigits(int64_t n) {
    ShortText t;
    t.twoDigits(n);
    return t.text();
}

// D:MM with the minus sign carried by the degrees only.
static QString ColonText(DegMin v) {
    ShortText t;
    t.number(v.d);
    t.put(u':');
    t.twoDigits(v.m < 0 ? -v.m : v.m);
    return t.text();
}

QString FormatDegMin(Angle s) { return ColonText(Carry(int64_t(s) / 3600, (int64_t(s) % 3600) / 60)); }

QString FormatDegMinRounded(Angle s) {
    const int64_t r = int64_t(s) % 3600;
    return ColonText(Carry(int64_t(s) / 3600, CeilValue(double(r) / 60.0)));
}

QString FormatDegDotMin(Angle s) {
    const DegMin v = Carry(int64_t(s) / 3600, (int64_t(s) % 3600) / 60);
    ShortText t;
    t.number(v.d);
    t.put(u'.');
    t.twoDigits(v.m);
    return t.text();
}

QString FormatDegMinSec(Angle s) {
    const int64_t a = s < 0 ? -int64_t(s) : int64_t(s);
    const DegMin v = Carry(a / 3600, (a % 3600) / 60);
    const int64_t c = a % 60;
    ShortText t;
    if (s < 0) t.put(u'-');
    t.number(v.d);
    t.put(u':');
    t.twoDigits(v.m);
    t.put(u':');
    t.twoDigits(c);
    return t.text();
}

QString FormatSignGlyphPos(Angle s) {
    const SignParts p = SignPartsOf(s);
    ShortText t;
    t.number(p.degree);
    t.put(u' ');
    t.put(platform::GlyphChar(kSignGlyphBase + p.sign).unicode());
    t.put(u' ');
    t.twoDigits(p.minutes);
    return t.text();
}

QString FormatSignGlyphPosCompact(Angle s) {
    const SignParts p = SignPartsOf(s);
    ShortText t;
    t.number(p.degree);
    t.put(platform::GlyphChar(kSignGlyphBase + p.sign).unicode());
    t.twoDigits(p.minutes);
    return t.text();
}

QString FormatSignPos(Angle s) {
    const SignParts p = SignPartsOf(s);
    return TwoDigits(p.degree) + QLatin1Char(' ') + SignCode(Names(), p.sign) + QLatin1Char(' ') +
           TwoDigits(p.minutes);
}

QString FormatSignPosThai(Angle s) {
    const SignParts p = SignPartsOf(s);
    return TwoDigits(p.degree) + SignThaiCode(Names(), p.sign) + TwoDigits(p.minutes);
}

QString FormatPosTriple(Angle s) {
    return FormatDegMinSec(s) + QLatin1Char(',') + FormatSignGlyphPosCompact(s) + QLatin1Char(',') +
           FormatDegMin(s % 81000);
}

QString FormatPosTripleThai(Angle s) {
    return FormatDegMinSec(s) + QLatin1Char(',') + FormatSignPosThai(s) + QLatin1Char(',') +
           FormatDegMin(s % 81000);
}

QString Pad2(int16_t n) {
    // Callers pass 0 or more; a negative field is written plainly rather than "0-5".
    return TwoDigits(n);
}

QString FormatThaiDate(const QDate& date) {
    if (!date.isValid()) return {};
    const int year = date.year();
    const QString dayMonth =
        Pad2(int16_t(date.day())) + QLatin1Char('/') + Pad2(int16_t(date.month())) + QLatin1Char('/');
    if (date.month() > 3 || year > 1940) return dayMonth + Plain(int64_t(year) + 543);
    // The Thai year began on 1 April until 1940: the old year, with the new one's last digits.
    return dayMonth + Plain(int64_t(year) + 542) + QLatin1Char('(') + Plain(int64_t(year) + 543).right(2) +
           QLatin1Char(')');
}

QDate DateOfSerial(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > 1.0e8) return {};
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(serial)));
}

QString FormatThaiDate(double serial) { return FormatThaiDate(DateOfSerial(serial)); }

QString QualityText(int16_t n) {
    switch (n) {
    case 1: case 9: case 10: case 15: case 19: case 20: case 28:
        return QStringLiteral("ไม่ดี");
    case 2: case 6: case 14: case 18: case 23: case 27:
        return QStringLiteral("เป็นปัญหา(ไม่แน่นอน)");
    case 3: case 4: case 5: case 11: case 16: case 21: case 24: case 25: case 26:
        return QStringLiteral("กลางๆ(ไม่ชัดเจน)");
    case 7: case 8: case 12: case 13: case 17: case 22:
        return QStringLiteral("ดี");
    default:
        return {};
    }
}

QPoint CenteredFormPosition(QSize screen, QSize window, int lift) {
    const int left = (screen.width() - window.width()) / 2;
    int top = (screen.height() - window.height()) / 2 - lift;
    if (top < 0) top = 0;
    return {left, top};
}

int ComboDropHeight(int itemHeight, int count) {
    if (itemHeight <= 0 || count <= 0) return 0;
    return itemHeight * count;
}

}  // namespace engine
