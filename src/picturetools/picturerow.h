#pragma once
// The typed rows of the picture lists and the request a picture scan runs on.
//
// A scan takes a request (the point and its point-hit request, the ring, class, orb,
// the window's switches and which glyphs the main wheel shows) and a copy of the
// chart, and returns rows: the row's data by role (factors, ring, family, longitude,
// offset ...) plus the texts of the list's columns, hidden sort columns included.
// Angles are whole arc-seconds, 0..1295999.
#include "engine/angles.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace picturetools {

using engine::Angle;

// The formula families of a picture A op B op C.
enum Family : int {
    FamilySumMinus = 0,          // A+B-C
    FamilySumPlus = 1,           // A+B+C
    FamilyMinusMinus = 2,        // A-B-C
    FamilyMidpointOfMidpoint = 3 // A/B//C
};
constexpr int kFamilyCount = 4;

// Chart rings (the first index of ChartPositions).
constexpr int kRingRadix = 0;
constexpr int kRingTransit = 1;
constexpr int kRingDirected = 2;
constexpr int kRingDirected2 = 3;

// Personal points: AR, MC, AS, SU, MO, NO (FactorIndex 0..5).
constexpr int kLastPersonalPoint = 5;
constexpr bool IsPersonalPoint(int factor) { return factor >= 0 && factor <= kLastPersonalPoint; }

// Colours in the toolkit's blue-green-red numbers (the values of the point hit list).
constexpr int32_t kRowColourDefault = -1;
constexpr int32_t kRowColourRed = 249;
constexpr int32_t kRowColourBlue = 16711680;
constexpr int32_t kRowColourMagenta = 16711935;

// Columns of the sensitive-point list (frmSensitivePoint, 24 columns).
enum SensitiveColumn : int {
    SpItem = 0, SpGlyph = 1, SpFormula = 2, SpPosition = 3, SpOrb = 4, SpSort1 = 5,
    SpI = 6, SpJ = 7, SpK = 8, SpSort2 = 9, SpCheck = 10, SpSort3 = 11, SpFortune = 12,
    SpSort4 = 13, SpAspect = 14, SpLibda = 15, SpSort5 = 16, SpFamily = 17, SpRing = 18,
    SpMark = 19, SpHandBack = 20, SpAspAngle = 21, SpCPsort = 22, SpLastPoint = 23
};
constexpr int kSensitiveColumns = 24;

// Columns of the multi-ring list (frmSensitivePointPLus, 20 columns; the filtered
// list has the same ones).
enum PlusColumn : int {
    PlItem = 0, PlGlyph = 1, PlFormula = 2, PlPosition = 3, PlOrb = 4, PlSort1 = 5,
    PlI = 6, PlJ = 7, PlK = 8, PlSort2 = 9, PlCheck = 10, PlSort3 = 11, PlFortune = 12,
    PlSort4 = 13, PlAspect = 14, PlLibda = 15, PlSort5 = 16, PlSortStar = 17, PlRing = 18,
    PlFamily = 19
};
constexpr int kPlusColumns = 20;

// The mark column (SpMark) of a sensitive-point row.
enum RowMark : int { MarkCrossChart = 0, MarkNone = 1, MarkTransitRadixVerso = 2 };

// One row of a picture list.
struct PictureRow {
    // --- data by role
    int a = 0;                 // factor A (column j), FactorIndex
    int b = 0;                 // factor B (column i)
    int c = 0;                 // factor C (column k)
    int ring = 0;              // the ring the picture was built in (t=r/v rows: 1)
    int family = 0;            // Family 0..3
    int handBackKind = 0;      // the family, or 10 + family for a t=r/v row
    Angle longitude = 0;       // X, 0..1295999
    Angle target = 0;          // what X was compared with: the point, or T for a t=r/v row
    Angle distance = 0;        // d = |s|, arc-seconds within the module
    Angle offset = 0;          // s, negative when the picture lies before the target
    int aspect = 0;            // R: 0..8 multiples of 45 degrees, 9 the odd multiples of 22.5
    double sectorAngle = 0;    // a, degrees in (-180, 180]
    double aspectAngle = 0;    // AspectAngleTable(R), less 360 when above 180
    int counter = 0;           // the row counter when the row was added
    int mark = MarkNone;       // RowMark (sensitive-point list)
    QString marks;             // " !", " !!" or empty (already in the formula text)
    bool bracketBC = false;    // "[": B and C aspect each other
    bool bracketAC = false;    // "]": A and C aspect each other
    // --- the list's look
    int32_t formulaColour = kRowColourDefault;
    int32_t orbColour = kRowColourDefault;
    bool orbBold = false;
    // --- column texts: kSensitiveColumns or kPlusColumns of them
    std::vector<QString> cells;

    const QString& cell(int column) const {
        static const QString empty;
        return column >= 0 && column < int(cells.size()) ? cells[size_t(column)] : empty;
    }
};

// The point-hit request of the point (HitListRequest of the main window's
// point hit list): cell 0 mode, 1..3 factors, 5 the ring of the point.
using HitListRequestCells = std::array<int16_t, 6>;
constexpr int kRequestMode = 0;
constexpr int kRequestRing = 5;

// Which factor glyphs (0..22) the main wheel shows, by ring.
struct ShownGlyphs {
    std::array<bool, 23> imgStarR{};   // radix
    std::array<bool, 23> imgStarT{};   // transit
    std::array<bool, 23> imgStarV{};   // directed

    // The glyph set of a ring (0 radix, 1 transit, 2 directed); nullptr for any other ring.
    const std::array<bool, 23>* ofRing(int ring) const {
        switch (ring) {
        case kRingRadix: return &imgStarR;
        case kRingTransit: return &imgStarT;
        case kRingDirected: return &imgStarV;
        default: return nullptr;
        }
    }
};

// What a picture scan reads from its window and the main window.
struct PictureScanRequest {
    // --- the point
    Angle point = 0;                    // P, HitListPoint (zavIzidado(8)), 0..1295999
    bool pointKnown = true;             // false before any point-hit request: no pictures are listed
    HitListRequestCells hitListRequest{};
    QString pointLabel;                 // the main window's zavIzidado(0)
    std::array<QString, 11> mainHeaderBoxes{};  // the main window's zavIzidado(0..10)
    // --- the window's choices
    int ring = kRingRadix;              // the sensitive-point list's ring
    int harmonicClass = 0;              // 0..4
    int orbMinutes = 30;                // the orb box (an empty box counts as 0)
    int family = FamilySumMinus;
    bool transitRadixVerso = false;     // the t=r/v list
    bool personalPicturesOnly = false;  // Toolbar2 button 1: a personal point in every picture
    bool personalPointsOnly = false;    // sensitive-point Toolbar2 button 5: the last factor is 5
    std::array<bool, 2> CheckAR{};      // 0: A+B only, 1: A-B only
    int sortKey = 13;                   // the remembered sort column
    // multi-ring: Toolbar1 buttons 1 radix, 2 directed, 3 transit (index 0 unused)
    std::array<bool, 4> ringButtons{false, true, false, false};
    // --- the main window
    bool chkTransNeptune = false;       // hypothetical planets: last factor 21, else 13
    bool Check2Direction = false;       // second directed ring
    ShownGlyphs glyphs;
    std::array<int, 2> chartYears{};    // years of DTPicker(0) birth and DTPicker(1) transit
    bool birthEqualsTransit = false;    // DTPicker(0) and DTPicker(1) hold the same date
};

// A scan's list: rows in the list's order, the counter and the header boxes it writes.
struct PictureScanResult {
    std::vector<PictureRow> rows;
    int rowCounter = 0;
    int sortKey = 13;
    std::array<QString, 11> headerBoxes{};   // the window's zavIzidado(0..10)
};

// Where a tool window puts its list and its meaning pane, in twips.
struct PaneLayout {
    int listHeight = 0;
    int paneTop = 0;
};

}  // namespace picturetools
