#pragma once
// Small calendar helpers: the era-marked date of a typed-date chart, its weekday,
// month lengths of a Buddhist-era year, and whole day-number conversions.
#include <QString>
#include <cstdint>

namespace engine {

// "(dd/mm/yyyy GC)" for dates after 14 October 1582, "(dd/mm/yyyy JC)" before;
// year is astronomical AD, so year 0 is written "(dd/mm/1 BC JC)".
QString FormatDateEra(int year, int month, int day);
// A Christian-era year as the headings write it: the number from year 1 on, "544 BC"
// for the astronomical year -543 (year 0 is "1 BC").
QString EraYearText(int year);

// Two-letter English weekday ("Mo", "Tu" ...) of the local civil date of a
// universal-time Julian day in a zone (hours, east positive).
QString WeekdayAbbrev(double julianDayUt, double zone);

// Days of a month (1..12) of a Buddhist-era year (AD + 543); the Gregorian leap
// rule for every year. 0 for a month outside 1..12.
int DaysInMonth(int month, int yearBE);

// "dd/mm/yyyy" of the Gregorian date of a Julian day number (the year's last
// four characters).
QString JDNToDateText(int32_t julianDayNumber);

// The Julian-calendar day number of a date; a date beyond the 32-bit day numbers
// (years of about ±5.8 million) gets the nearest one.
int32_t DateToJDN(int day, int month, int year);

}  // namespace engine
