#pragma once
// Date texts of stored persons and events: the date column value, the old-calendar
// text of early January-to-March dates, and the shown date-time text and sortable
// key of a list row.
#include <QDate>
#include <QString>
#include <QVariant>

namespace store {

// Names and event names are stored with every apostrophe as the typographic one.
QString FixApostrophe(const QString& text);

// Thai month name 1..12; empty outside.
QString ThaiMonthName(int month);

// The value the date column receives for a picker date: for a Buddhist-era year
// (Gregorian + 543) up to 2484 and a month from January to March, the old-calendar
// text "day/Thai month/Gregorian year + 542" (5 January 1941 gives 5/มกราคม/2483);
// otherwise the date as yyyy-MM-dd.
QString StoredDateText(const QDate& date);
// Back from a stored date value: yyyy-MM-dd or the old-calendar text (its year
// minus 542). Invalid QDate for anything else.
QDate ParseStoredDate(const QString& stored);

// The parts a list row shows and sorts by: Buddhist-era year, month, day and the
// clock time of the row's time column.
struct RowDateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Rows with neither a Julian day nor a typed date text take the date column;
// others take the calendar day of round(JulianDate + 0.5) (Gregorian after
// 2299160, Julian before).
RowDateParts RowParts(const QVariant& dateColumn, const QString& timeColumn, const QVariant& julianDate,
                      const QVariant& textDate);

// "d-MM-yyyy  HH:mm" for a picker row; "TextDate  HH:mm" for a typed-date row.
QString RowDateTimeText(const RowDateParts& p, const QVariant& julianDate, const QVariant& textDate);
// Year, month, day, hour, minute, second as digits; persons pad the year to four.
QString RowDateKey(const RowDateParts& p, bool padYear);

QString Pad2(int value);

}  // namespace store
