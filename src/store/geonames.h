#pragma once
// The world atlas as the data build makes it: GeoNames city rows (the tab-separated
// cities file with its country list) turned into rows of the atlas tables.
//
// Plain Qt Core, no database: the data build runs it before the store library
// exists, and the tests run it on small hand-made files.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {

// One place as the atlas tables hold it (City … TZ), plus the Thai name.
struct WorldPlace {
    qint64 geonameId = 0;
    QString City;       // GeoNames' ASCII name, typed on any keyboard
    QString CityThai;   // the first Thai-script alternate name, or empty
    QString Country;    // the country's name; "USA" for the United States
    QString State;      // the two-letter state code of a USA place, else empty
    int Long = 0;       // whole degrees 0..180
    QString EW;         // "E" or "W"
    int LongN = 0;      // minutes 0..59
    int Lat = 0;        // whole degrees 0..90
    QString NS;         // "N" or "S"
    int LatN = 0;       // minutes 0..59
    double TZ = 0;      // standard offset of the place's zone, hours east
};

// Country code (ISO 3166 alpha-2) to name, from GeoNames' countryInfo.txt (comment
// lines start with '#').
QHash<QString, QString> ReadGeoNamesCountries(const QByteArray& countryInfo);

struct WorldAtlas {
    QList<WorldPlace> places;   // in file order
    int skipped = 0;            // rows too short, with bad numbers or an unknown zone
    QStringList unknownZones;   // the zone names the system did not know
};

// Converts the cities file. Coordinates are rounded to whole minutes (halves to the
// even minute) and split into degrees and minutes; TZ is the standard (not the
// daylight-saving) offset of the row's IANA zone, from the system's time-zone data,
// as it stood at `reference`. A row whose zone the system does not know is skipped.
WorldAtlas ConvertGeoNamesCities(const QByteArray& cities, const QHash<QString, QString>& countries,
                                 const QDateTime& reference);

// The moment whose zone rules the shipped atlas uses (fixed, so that every build of
// the same files gives the same table).
QDateTime WorldAtlasReferenceMoment();

// Whole degrees and minutes of one coordinate: |value| rounded to whole minutes.
struct DegMin { int deg = 0; int min = 0; };
DegMin ToDegMin(double value);

// The table source of AtlasAll (the data build's text table format, see seed.h):
// header ID City CityThai Country State Long EW LongN Lat NS LatN TZ, IDs from 1.
QByteArray WorldAtlasSource(const QList<WorldPlace>& places);

}  // namespace store
