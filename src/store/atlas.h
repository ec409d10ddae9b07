#pragma once
// The atlas of places in the reference database: the user's atlas `Atlas` (edited
// by the atlas window) and the world atlas `AtlasAll` (made by the data build from
// GeoNames, only read), with the same columns; and the place bookmark groups
// (`PlaceMarks`, memberships in `PlaceFormula`).
//
// Every statement binds its values; the table name comes from AtlasTable, never
// from typed text. Lists of names come in Thai dictionary order.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "engine/chartstate.h"
#include "store/datetexts.h"   // Pad2

namespace store {

enum class AtlasTable { Atlas, AtlasAll };
QString AtlasTableName(AtlasTable table);

struct AtlasRow {
    int ID = 0;
    QString City;
    QString CityThai;   // the Thai name where one is known, else empty
    QString Country;    // "USA" for places in the United States
    QString State;      // two-letter code of a USA place, else empty
    int Long = 0;       // whole degrees 0..180
    QString EW;         // "E" or "W"
    int LongN = 0;      // minutes 0..59
    int Lat = 0;        // whole degrees 0..90
    QString NS;         // "N" or "S"
    int LatN = 0;       // minutes 0..59
    double TZ = 0;      // standard zone, hours east of Greenwich (5.5 allowed)
    int BID = 0;        // the group, when the row comes from a group listing
};

// --- texts of a row (the atlas list's columns and the place texts)

// "100 E 05", "13 N 45"; the zone as "7", "-5", "5.5".
QString AtlasLongitudeText(const AtlasRow& row);
QString AtlasLatitudeText(const AtlasRow& row);
QString AtlasZoneText(double tz);
// Sort keys compared as texts: east before west (a west place counts 180 + its
// degrees), north before south (80 + degrees), the zone as 10 + TZ ("17.00").
QString AtlasLongitudeKey(const AtlasRow& row);
QString AtlasLatitudeKey(const AtlasRow& row);
QString AtlasZoneKey(double tz);
// The place name written into a chart: "City, Country" or "City, ST-USA".
QString AtlasLocationName(const AtlasRow& row);
// The name of a place typed into the window's boxes: "Manual" for a blank city,
// else the trimmed city, then ", ST-USA" with a state or ", Country" with a country.
QString TypedLocationName(const QString& city, const QString& country, const QString& state);

// The nine place fields a chosen row writes into a chart ring (minutes as two
// digits, the zone as its text), with the DST text of the window's box.
using PlaceFieldTexts = std::array<QString, engine::kPlaceFieldCount>;
PlaceFieldTexts AtlasRowPlaceFields(const AtlasRow& row, const QString& dst);
// The window's summary of a place: "name 100E30,13N45,7,0".
QString AtlasPlaceSummary(const PlaceFieldTexts& f);
// A ring's place as the window shows it when it opens: the ring's fields, with an
// empty longitude side (the main window empties it when it opens the window for
// the ring) taken from the longitude the ring was computed with, west negative.
PlaceFieldTexts RingPlaceShown(const PlaceFieldTexts& fields, double computedLongitude);
// The drag text of a chosen place: "13N45 100E30 city".
QString AtlasDragTextOf(const PlaceFieldTexts& f, const QString& city);

// --- search

enum class AtlasSearchOutcome {
    Run,            // the statement is to be run
    NothingGiven,   // no city, country or state: the list ends empty, no message
    CityTooShort,   // world atlas, city under 2 characters and nothing else given
    UsaTooVague,    // world atlas, country USA with no city and no state
};
struct AtlasSearch {
    AtlasSearchOutcome outcome = AtlasSearchOutcome::NothingGiven;
    QString sql;
    QVariantList values;
    bool stateIgnored = false;   // a country other than USA and no city: the state box empties
};
// The statement of a search by the window's rules (all: every row of the table).
// The city is a prefix as typed (blanks kept), matched against City and the Thai
// name; LIKE's wildcard characters in it match only themselves.
AtlasSearch BuildAtlasSearch(AtlasTable table, bool all, const QString& city, const QString& country,
                             const QString& state);
// Runs a search (outcome Run); ok false when the query failed. Rows in Thai
// dictionary order of City.
QList<AtlasRow> RunAtlasSearch(const AtlasSearch& search, bool* ok = nullptr);

// True when the world atlas is there and holds rows.
bool AtlasAllAvailable();
// Countries (every distinct one) and USA states (non-empty), in order.
QStringList AtlasCountries(AtlasTable table);
QStringList AtlasStates(AtlasTable table);
// The first country (in order) that begins with the prefix, or empty.
QString FirstCountryWithPrefix(AtlasTable table, const QString& prefix);

// --- the user's atlas

// Adds a place to Atlas; the new ID, or 0 on failure. State is stored only when
// not empty.
int AddAtlasPlace(const AtlasRow& row);
// Rewrites the place `row.ID` of Atlas; false when it failed or no such place.
bool UpdateAtlasPlace(const AtlasRow& row);
// Deletes the place from Atlas and from every group, in one transaction: either
// both happen or nothing changes.
bool DeleteAtlasPlace(int id);
// Copies world atlas rows into Atlas, skipping a row whose city, country and state
// are already there (an empty state and a missing one count alike). The number
// copied; ok false when a statement failed (it stops there, the copies made
// before stay and are counted).
int TransferToAtlas(const QList<AtlasRow>& rows, bool* ok = nullptr);

// --- place bookmark groups

struct PlaceMark {
    int BID = 0;
    QString PlaceName;
};
// Every group in name order; ok false when the query failed (a missing table is
// created by the schema upgrade and the list is then empty).
QList<PlaceMark> PlaceMarkGroups(bool* ok = nullptr);
enum class MarkWrite { Done, Exists, Failed };
// A new group named `name` (already trimmed); Exists when that name is taken.
MarkWrite CreatePlaceMark(const QString& name);
// Renames the first group named `oldName`; false when there is none or it failed.
// The new name is not checked against the other groups.
bool RenamePlaceMark(const QString& oldName, const QString& newName);
// Deletes the group and its memberships (the places stay in Atlas).
bool DeletePlaceMark(int bid);
// Adds a place to a group; Exists when it is in the group already.
MarkWrite AddPlaceToMark(int bid, int placeId);
bool RemovePlaceFromMark(int bid, int placeId);
// The places of a group from `table`, by ID; each row's BID is the group.
QList<AtlasRow> PlaceMarkPlaces(AtlasTable table, int bid, bool* ok = nullptr);

}  // namespace store
