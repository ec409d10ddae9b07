/*
 * Converts dates between calendar values, their stored text and the display and sort texts of a
 * row. Stored dates take two forms, ISO or day/month name/year, and the writer and parser here
 * must agree on the year offset of 542. For rows, RowParts first gathers the numbers, with years
 * in the Buddhist Era (CE + 543), and the display text and sort key are then built from its
 * result.
 */
#include "datetexts.h"

#include "engine/nametables.h"
#include "engine/texts.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "engine/ephemeris.h"

namespace store {

namespace {
bool HasValue(const QVariant& v) { return v.isValid() && !v.isNull() && !v.toString().isEmpty(); }
}  // namespace

QString FixApostrophe(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QChar(0x2019));
    return out;
}

QString ThaiMonthName(int month) {
    if (month < 1 || month > 12) return QString();
    return engine::Names().ThaiMonthNames[size_t(month)];
}

QString Pad2(int value) { return engine::TwoDigits(value); }

// January to March up to BE 2484 are written in the old form, whose year still counts as the
// previous one: 10 February 1941 gives 1941 + 542 = 2483. An invalid date gives an empty text.
QString StoredDateText(const QDate& date) {
    if (!date.isValid()) return QString();
    if (date.year() + 543 <= 2484 && date.month() <= 3)
        return QStringLiteral("%1/%2/%3").arg(date.day()).arg(ThaiMonthName(date.month())).arg(date.year() + 542);
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate ParseStoredDate(const QString& stored) {
    const QString s = stored.trimmed();
    // Only the first ten characters are read, so a time after an ISO date does not matter.
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) return d;
    const QStringList parts = s.split(QLatin1Char('/'));
    if (parts.size() != 3) return QDate();
    bool okDay = false, okYear = false;
    const int day = parts.at(0).toInt(&okDay);
    const int year = parts.at(2).toInt(&okYear);
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        if (parts.at(1) == ThaiMonthName(m)) month = m;
    if (!okDay || !okYear || month == 0) return QDate();
    return QDate(year - 542, month, day);
}

// A Julian day takes precedence over the date column, which is read only when both julianDate and
// textDate are empty.
RowDateParts RowParts(const QVariant& dateColumn, const QString& timeColumn, const QVariant& julianDate,
                      const QVariant& textDate) {
    RowDateParts p;
    if (!HasValue(julianDate) && !HasValue(textDate)) {
        const QDate d = dateColumn.typeId() == QMetaType::QDate ? dateColumn.toDate()
                                                                : ParseStoredDate(dateColumn.toString());
        if (d.isValid()) {
            p.year = d.year() + 543;
            p.month = d.month();
            p.day = d.day();
        }
    } else if (HasValue(julianDate)) {
        const double jd = julianDate.toDouble();
        // Julian days begin at noon, so midnight ends in .5: 2451544.5 becomes 2451545, noon of 1
        // January 2000.
        const double whole = std::nearbyint(jd + 0.5);
        int y = 0, m = 0, d = 0;
        double hour = 0;
        // The Gregorian calendar starts at 2299160.5, midnight of 15 October 1582.
        engine::ephe::RevJul(whole, jd > 2299160 ? engine::ephe::kGregorianCalendar : engine::ephe::kJulianCalendar, y,
                             m, d, hour);
        p.year = y + 543;
        p.month = m;
        p.day = d;
    }
    const QString t = timeColumn.trimmed();
    const QStringList tp = t.split(QRegularExpression(QStringLiteral("[:.]")));
    if (!t.isEmpty() && tp.size() >= 2) {
        p.hour = tp.at(0).toInt();
        p.minute = tp.at(1).toInt();
        if (tp.size() >= 3) p.second = tp.at(2).left(2).toInt();
    }
    return p;
}

QString RowDateTimeText(const RowDateParts& p, const QVariant& julianDate, const QVariant& textDate) {
    const QString time = Pad2(p.hour) + QLatin1Char(':') + Pad2(p.minute);
    if (!HasValue(julianDate) && !HasValue(textDate))
        return QString::number(p.day) + QLatin1Char('-') + Pad2(p.month) + QLatin1Char('-') + QString::number(p.year) +
               QStringLiteral("  ") + time;
    return textDate.toString() + QStringLiteral("  ") + time;
}

// Fields run from year to second so that keys compare as text; padYear keeps year 943 ("0943")
// before 2500.
QString RowDateKey(const RowDateParts& p, bool padYear) {
    const QString year = padYear ? QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0')) : QString::number(p.year);
    return year + Pad2(p.month) + Pad2(p.day) + Pad2(p.hour) + Pad2(p.minute) + Pad2(p.second);
}

}  // namespace store
