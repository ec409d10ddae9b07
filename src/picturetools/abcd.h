#pragma once
// The A/B//C/D symmetry search of frmABCD: the midpoint of two midpoints of one
// chart ring, (A/B)/(C/D), and its three-factor form (A/B)/C, that stands in a hard
// aspect of the chosen class to the point the hit list listed last; the reading of
// a listed row and the age filter over the directed charts.
//
// Positions are whole arc-seconds (1296000 a circle). A scan takes the window's
// request and a copy of the chart tables and returns the rows in the order of the
// loops (A, B, C, D); the list sorts them by its remembered key afterwards.
#include "engine/chartstate.h"
#include "listings/document.h"
#include "picturetools/pictureclass.h"
#include "picturetools/picturerow.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
struct NameTables;
}

namespace picturetools {

// The point of the hit list as the window copies it.
struct AbcdPoint {
    Angle position = 0;            // zavIzidado(8)
    bool known = true;             // false before any point-hit request: nothing is listed
    int mode = 0;                  // HitListRequest(0): 0 factor, 1 midpoint, 2 A+B-C, 3 A/B//C, 8 typed, 52 ...
    std::array<int, 3> factors{};  // HitListRequest(1..3)
    int ring = 0;                  // zavIzidado(10)
    QString label;                 // zavIzidado(0)
};

struct AbcdRequest {
    AbcdPoint point;
    int ring = 0;                  // the scanned ring: 0 radix, 1 transit, 2 directed
    int harmonicClass = 1;         // OptionHarmo 0..4
    int orbMinutes = 15;           // txtFormula
    bool personalOnly = false;     // Toolbar2 button 7
    bool cross = true;             // button 8
    bool soft = false;             // button 9 (presses button 8 too)
    bool threeFactorOnly = false;  // Chk3Fact
    bool transNeptune = false;     // chkTransNeptune: factors up to 21, else 13
    // The scanned ring's glyphs shown on the main wheel (imgStarR, imgStarT or imgStarV).
    std::array<bool, engine::kFactorCount> shown{};
    bool yearsDiffer = false;      // the transit date's year differs from the birth date's
};

// One row of revAzideve. D equals C in a three-factor row.
struct AbcdRow {
    int a = 0, b = 0, c = 0, d = 0;
    int ring = 0;          // the scanned ring
    int aspect = 0;        // n, the aspect index of X against the point
    Angle longitude = 0;   // X, the whole part of the double midpoint
    Angle offset = 0;      // the signed orb s in arc-seconds
    bool bullet = false;   // the two midpoints are in aspect (ScanAbcd only)
    bool bulletFirst = true;  // column 24 "0": a bullet row of ScanAbcd, every row of the filtered scans
    QString mark;          // " !", " !!" or empty
    QString ageLabel;      // the age filter's contact; such a row is a rebuilt one
    bool threeFactor() const { return c == d; }
    bool rebuilt() const { return !ageLabel.isEmpty(); }
};

// The column count of the list: sub-items 0..25 are the columns 1..26.
constexpr int kAbcdSubItems = 26;

// The scans. ScanAbcd hands over to ScanAbcdCross while the cross filter is on, and
// ScanAbcdCross to ScanAbcdSoft while the soft-aspect button is pressed.
std::vector<AbcdRow> ScanAbcd(engine::ChartState chart, const AbcdRequest& request);
std::vector<AbcdRow> ScanAbcdCross(engine::ChartState chart, const AbcdRequest& request);
std::vector<AbcdRow> ScanAbcdSoft(engine::ChartState chart, const AbcdRequest& request);
// The combinations a scan visits (the loops' count before any condition).
// Kept for the bench only, which states its work per combination with it.
int AbcdCandidateCount(bool transNeptune);

// The picture text of column 3: glyphs with ring marks, then the bullet and the mark.
QString AbcdPictureText(const AbcdRow& row, const engine::NameTables& names);
// How many of the four places hold AR, MC, AS, SU, MO or NO (C twice in a three-factor row).
int AbcdPersonalPlaces(const AbcdRow& row);
// The picture text's colour (the toolkit's blue-green-red number) by the personal
// places: 4 green, 3 the colour value 249, 2 blue, 1 magenta; kRowColourDefault for
// none and for a rebuilt row.
constexpr int32_t kRowColourGreen = 0x8000;
int32_t AbcdRowColour(const AbcdRow& row);
// The text of sub-item s (0..25) as the list holds it; empty outside.
QString AbcdSubItemText(const AbcdRow& row, int s, const engine::NameTables& names);

// The orb box txtFormula (whole arc-minutes). Enter: PictureOrbOnEnter with "30" and
// 120, as its list's profile gives them. A double-click steps the presets 15, 30, 45,
// 60, 5, 10 and back to 15; any other value becomes 15.
QString AbcdNextPresetOrb(const QString& text);
// The orb a scan uses: the box's number as it stands; an empty or unreadable box
// scans with the Enter default of 30.
int AbcdOrbMinutes(const QString& text);

// LayoutAbcd in twips: the list's height and the meaning box's top, from the
// window's height when it opened and its height now.
PaneLayout LayoutAbcd(int openedHeight, int height, bool tallList);

// The window's zavIzidado(0..12) after a scan: the main window's boxes 0, 1, 7, 8,
// 9, 10 copied into its own 0, 1, 6, 8, 9, 10, the row count in 4, the bullet in 11;
// the others keep their texts (`own`).
std::array<QString, 13> AbcdHeaderBoxes(const std::array<QString, 11>& mainBoxes, std::array<QString, 13> own,
                                        int rowCount);

// The header boxes' sort: the sub-item a click on zavIzidado(box) sorts by, or no
// value for a box that only focuses the list.
std::optional<int> AbcdSortKeyOfBox(int box);

// SelectedPicture as a row click writes it (cells 0..8).
std::array<QString, 9> AbcdSelectedPicture(const AbcdRow& row, int scannedRing);
// Whether the click draws the lines from the point to the two midpoints: not for a
// bulleted conjunction or opposition (aspect index 0, 4 or 8); a rebuilt row has no
// aspect index and draws them.
bool AbcdDrawsPointLines(const AbcdRow& row);

// What a row click draws on the main wheel, in the scanned ring: imgCircle(0..5)
// shown and LineStar(9..11) hidden first; circles 0, 1, 3, 4 on the glyphs of A, B,
// C, D; circles 5 and 2 (MarkPicturePointOnRing) on A/B and C/D; the picture lines
// (DrawPictureLineOnRing) 6 A to B, 9 C to D, 1 A/B to C/D, and unless
// AbcdDrawsPointLines says no, 10 the point to C/D and 11 A/B to the point.
struct AbcdGlyphCircle {
    int circle = 0;
    int factor = 0;
};
struct AbcdLine {
    int line = 0;
    Angle from = 0, to = 0;
};
struct AbcdRowMarks {
    int ring = 0;
    std::vector<AbcdGlyphCircle> glyphCircles;
    Angle midpointAB = 0;   // circle 5
    Angle midpointCD = 0;   // circle 2
    std::vector<AbcdLine> lines;
};
// The marks of a row; the midpoints are the shared Midpoint of the ring's positions,
// rounded to whole seconds (halves to even). No marks for a ring or factor outside the tables.
std::optional<AbcdRowMarks> AbcdRowMarksOf(const AbcdRow& row, int scannedRing, Angle point,
                                           const engine::ChartState& chart);

// LookupFormulaMeaningPlain(mode, code1, code2, code3), codes = factor + 1.
using AbcdMeaningLookup = std::function<QString(int mode, int c1, int c2, int c3)>;
// The meaning blocks of a row for txtResult: heading, line break, meaning; an empty
// line between blocks; a block without meaning is left out.
listings::Document AbcdReading(const AbcdRow& row, const engine::NameTables& names,
                               const AbcdMeaningLookup& lookup);

// The age filter of a radix list: the rows the directions of the transit date set
// off, each labelled with its first contact, in their order. No value when the
// filter does not act (another ring, or the transit date equals the birth date):
// the list and RelationListShown stay as they are.
std::optional<std::vector<AbcdRow>> FilterAbcdByAge(engine::ChartState chart, const std::vector<AbcdRow>& rows,
                                                    int scannedRing, Angle point, bool datesDiffer);

}  // namespace picturetools
