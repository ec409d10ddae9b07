#pragma once
// The Thailand map's rules (frmThaiLandMap): where a pointer on one of the five map
// pictures is on the earth and back, the position text, the quick entry of the name
// box txtThaiMap, the splitting of decimal degrees into the coordinate boxes, and the
// place fields a pick writes into a chart ring (ApplyMapPlace, cmdLatLong).
//
// Positions on a picture are in twips from its top-left corner (15 twips a pixel at
// the design scale); places are east longitude and north latitude.
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

#include "store/atlas.h"   // PlaceFieldTexts

namespace store {

// --------------------------------------------------------------- the pictures

// One picture's calibration. Both axes share one scale k (twips per degree): the
// longitude is lonD + (X + a) / k, the latitude latD + (b - Y) / k. The Bangkok
// picture's "130 twips a minute from 100°18' and 13°28'" is the same rule with
// k = 7800.
// Picture i is shown by ToolbarAtlas(i + 1), which also places the window's frames.
struct ThaiMapPicture {
    const char* button;   // its button's tooltip in ToolbarAtlas
    int a;                // longitude offset, twips
    int lonD;             // longitude degrees at X = -a
    int b;                // latitude reference, twips
    int latD;             // latitude degrees at Y = b
    int k;                // twips per degree, both axes
    int width, height;    // picture size, twips
    int frame1X, frame1Y; // Frame1 (lblXY, lblLatLong), pixels
    int windowHeight;     // twips
    int frame3Y;          // Frame3 (the opacity slider) at x 1, pixels
};
inline constexpr int kThaiMapPictureCount = 5;
extern const std::array<ThaiMapPicture, kThaiMapPictureCount> kThaiMapPictures;

// MapPointerPlace: whole degrees and minutes east and north. Below a picture's
// latitude reference the minutes may be negative (12N-31); LatDeg + LatMin / 60 is
// still the place.
struct MapPlace {
    int LongDeg = 0, LongMin = 0, LatDeg = 0, LatMin = 0;
    bool operator==(const MapPlace&) const = default;
};

// The place under a pointer at (x, y) twips on picture 0..4 (another picture gives
// nullopt). Minutes are rounded halves to even; 60 minutes carry into the degree.
std::optional<MapPlace> MapPlaceAt(int picture, double x, double y);
// Where a place (decimal degrees east and north) lies on picture 0..4, in twips;
// nullopt for another picture. Points outside the picture are returned as they fall.
std::optional<QPointF> MapPointOf(int picture, double longitude, double latitude);
// "100E37, 15N49": minutes in two digits ("12N-31" below the reference).
QString MapPositionText(const MapPlace& p);

// --------------------------------------------------------------- coordinate boxes

// Decimal degrees split at whole seconds (rounded halves to even).
struct DegreeParts {
    int deg = 0, min = 0, sec = 0;
    bool operator==(const DegreeParts&) const = default;
};
DegreeParts SplitDegrees(double value);
// cboLat / cboLong losing the focus: nullopt when the text holds no "." (the boxes
// stay), else its split; a text that is no number splits as 0.
std::optional<DegreeParts> SplitDegreeBox(const QString& text);

// Frame4's key filter (KeyPress of cboLat, cboLong: degree boxes; of cboLatN,
// cboLongN, cboLatS, cboLongS: the others), by character code: the digits and ":"
// pass, Backspace passes, Enter moves the focus on (the key itself is swallowed);
// in a degree box "." passes and a blank becomes "."; any other key is discarded.
struct BoxKey {
    enum Action { Pass, Discard, NextControl } action = Discard;
    int code = 0;   // the key that goes into the box (Pass)
};
BoxKey FilterCoordinateKey(bool degreeBox, int code);

// The texts of Frame4's boxes.
struct CoordinateBoxes {
    QString Long = QStringLiteral("100"), EW = QStringLiteral("E"), LongN = QStringLiteral("30"),
            LongS = QStringLiteral("0");
    QString Lat = QStringLiteral("13"), NS = QStringLiteral("N"), LatN = QStringLiteral("45"),
            LatS = QStringLiteral("0");
    QString TimeZone = QStringLiteral("7"), DST = QStringLiteral("0");
};
// The boxes on the window's load: the defaults (above), overridden by each of the
// target ring's fields that is a number inside its box's list (degrees and minutes
// rounded to whole numbers; the seconds stay 0).
CoordinateBoxes BoxesFromPlaceFields(const PlaceFieldTexts& f);

// cboTimeZone losing the focus: the name box's new text ("UTC Time" for zone 0 and
// an empty box; emptied again when the zone leaves 0).
QString NameBoxAfterZone(const QString& zone, const QString& nameBox);

// --------------------------------------------------------------- quick entry

enum class QuickEntryForm {
    Nothing,       // a blank box: Enter does nothing
    Coordinates,   // "13.75 N, 100.50 E", "13.75,-100.25" or "13.75 100.5": fill the boxes
    PlaceName,     // any other text: it names the ring's place
};
struct QuickEntry {
    QuickEntryForm form = QuickEntryForm::Nothing;
    // Coordinates: the rows for Frame4 (the name box is then cleared).
    DegreeParts lat, lon;
    QString NS, EW;
    // PlaceName: the ring's LocationName (as typed) and lblPlace(ring).
    QString locationName, lblPlace;
};
// Enter in txtThaiMap; lblLatLong is the label's caption (the last place taken).
QuickEntry ReadQuickEntry(const QString& text, const QString& lblLatLong);
// Writes a Coordinates entry into the boxes' two rows (zone and DST untouched).
void FillBoxes(CoordinateBoxes& boxes, const QuickEntry& entry);

// --------------------------------------------------------------- a pick

// What a pick writes: the ring's nine place fields (list position 78), the window's
// lblLatLong, the main window's lblPlace(ring), and the place as the dial tool's
// place text "13N45:100E30:7" (whole minutes, rounded). lblShowData(ring) is the
// chart data text of the hand-typed place with these fields.
struct MapPick {
    PlaceFieldTexts fields;
    QString lblLatLong, lblPlace, placeText;
};
// A click on a picture (ApplyMapPlace): named by the name box when it is not blank,
// else "พิกัดประเทศไทย"; zone 7, no daylight time.
MapPick ApplyMapPlace(const MapPlace& p, const QString& txtThaiMap);

// cmdLatLong: the boxes' place, or a Thai message and no place when a degree,
// minute or second box is no whole number or out of range (an empty seconds box
// counts 0) or the zone is no number from -12 to 14. The minute fields carry the
// seconds as hundredths of a minute ("30.25" for 30'15").
struct LatLongResult {
    std::optional<MapPick> pick;
    QString message;
};
LatLongResult LatLongPlace(const CoordinateBoxes& boxes, const QString& txtThaiMap);

}  // namespace store
