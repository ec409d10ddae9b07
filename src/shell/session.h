#pragma once
// The chart session kept in the settings between runs: RadixData and TransitData,
// texts of "|"-separated fields ending with the terminator "|___".
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace shell {

using PlaceFieldTexts = std::array<QString, 9>;

struct RadixSession {
    QString Name;            // empty name is stored as "ดวงกำเนิด" and read back empty
    int32_t DateSerial = 0;  // days since 30 December 1899
    QString TimeText;
    int Gender = 2;
    int CategoryId = 1;
    int PlaceId = 1;         // PlaceID; 79 and above: the hand-typed place
    PlaceFieldTexts Place;   // kept only from PlaceID 78 on
};

struct TransitSession {
    QString Label;           // empty label is stored as "ดวงจร"
    int32_t DateSerial = 0;
    QString TimeText;
    int PlaceId = 1;
    PlaceFieldTexts Place;
};

QString BuildRadixData(const RadixSession& s);
QString BuildTransitData(const TransitSession& s);

// The fields of a stored value split at "|" (a missing value, "Error", is one field).
inline QStringList SessionFields(const QString& stored) { return stored.split(u'|'); }

// A field read as a whole number; false (and `out` untouched) when it is none.
bool SessionNumber(const QStringList& fields, int index, int& out);

}  // namespace shell
