#pragma once
// The data label under a chart heading (lblShowData): weekday, date and time on the
// first line, the place and its coordinates under it; and the main window's title.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QDate>
#include <QString>
#include <array>

namespace shell {

struct ChartDataPlace {
    bool handTyped = false;   // the hand-typed place (list position above 77)
    std::array<QString, engine::kPlaceFieldCount> fields{};   // hand-typed: its nine fields
    QString name;             // built-in: the combo's text
    QString latText, longText, zoneText;   // built-in: the place row's columns 0, 1, 3
};

// "<weekday> <date>[ ]<time>\r\n<place>\r\n<coordinates>". A date in the old-year
// form ("10/02/2472(73)") takes the time's first five characters with no blank.
// A hand-typed place gives longitude before latitude and adds the daylight hours;
// a built-in place gives latitude first.
QString ChartDataText(const QDate& date, const QString& time, const ChartDataPlace& place);

// The main window's title for the chart's name: "<program> : <name>", or the
// program's title alone while the name box is empty (as at a start).
QString MainWindowTitle(const QString& programTitle, const QString& name);

}  // namespace shell
