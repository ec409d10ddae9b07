#pragma once
// The shares of a column of panes the user dragged (a splitter's sizes), kept in the
// settings as a text of whole pixel heights separated by commas ("120,480,200").
#include <QList>
#include <QString>

namespace shell {

// The settings values that keep the left column's shares: one for the data tab (the
// persons and their events take most of it), one for the other tabs (the hit list).
inline const QString kPaneSizesValue = QStringLiteral("PaneSizesLeft");
inline const QString kPaneSizesDataValue = QStringLiteral("PaneSizesLeftData");
// The data-entry panel over those panes, off the data tab and on it.
inline const QString kPaneSizesEntryValue = QStringLiteral("PaneSizesEntry");
inline const QString kPaneSizesEntryDataValue = QStringLiteral("PaneSizesEntryData");

QString PaneSizesText(const QList<int>& sizes);

// The stored sizes fitted to a column of `total` pixels with `count` panes, each
// keeping its share of the stored total; empty when the text is not `count` whole
// numbers of 0 or more with a positive sum (a missing value reads "Error").
QList<int> ReadPaneSizes(const QString& text, int count, int total);

}  // namespace shell
