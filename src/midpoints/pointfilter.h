#pragma once
// The point filter of the formula listing: the rows whose value lies within an orb
// of one point in the modulus of one value column, and the rules of the orb box
// (whole arc-minutes) that feeds it.
#include "midpoints/formularow.h"
#include "midpoints/moduli.h"

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace midpoints {

inline constexpr int kDefaultOrbMinutes = 30;  // the orb box when the window opens
inline constexpr int kOrbEnterLimit = 540;     // Enter refuses an orb above this
inline constexpr int kOrbHalfWidthLimit = 546; // above this the half-width does not fit and is 0
inline constexpr int kOrbLabelMaximum = 60;    // the "Orb" label steps between 0 and this

// The point the filter runs on. A point handed over by the main window is kept;
// without one the direction arc stands in (fromArc: the window shows the direction
// glyph, factor text "0" and the arc as its point). nullopt: no point and the main
// window's directed ring hidden, so the filter does not run. The button that
// filters on the direction arc takes FilterPoint{arc, true} whatever was handed over.
struct FilterPoint {
    Angle seconds = 0;
    bool fromArc = false;
};
std::optional<FilterPoint> FilterPointOf(std::optional<Angle> handedOver, bool directedRingShown,
                                         Angle directionArc);

// Half-width of the filter window in arc-seconds: orb minutes x 60 + 15. An orb
// that is not a whole number of minutes (digits after trimming blanks), or whose
// product with 60 does not fit 16 bits (above 546), gives 0.
Angle FilterHalfWidth(const QString& orbText);

struct PointFilterRequest {
    Angle point = 0;            // arc-seconds
    QString orbText;            // the orb box
    bool checkMod = false;      // conjunction only: the first value column
    int formulaType = 0;
    ColumnModuli moduli;
};

struct PointFilterResult {
    std::vector<FormulaRow> rows;  // ascending by the last value column; colours of the filter list
    QString countText;             // lblCount
};

// The shown rows (in their current order) that fall on the point. A row passes when
// value mod M lies within point mod M +- (half-width + 1), the window wrapping at M;
// a window wider than M passes every row. A column without a modulus lists nothing.
// The rows come unticked and without a meaning line.
PointFilterResult FilterFormulasByPoint(const std::vector<FormulaRow>& shown, const PointFilterRequest& request);

// Sub-items 1..16 of a row of the filter list: 1..13 as in the full list, 14..16 empty.
QString FilterSubItemText(const FormulaRow& r, int subItem);

// The orb box.
// Key filter: digits and Backspace pass; nullopt drops the key. Enter is not text:
// the window takes it first (OrbEnter).
std::optional<QChar> OrbKey(QChar typed);

enum class OrbEnterAction : uint8_t {
    Nothing,  // the box is empty or not a number: no filter, no message
    Refuse,   // above 540 minutes: OrbLimitMessage (critical, OK), nothing else
    Filter,   // run the filter and show the Filter button pressed
};
OrbEnterAction OrbEnter(const QString& orbText);
QString OrbLimitMessage();

// Double-click: the next value of 1, 5, 10, 15, 30, 60, 0 (after 0 comes 1); any
// other value, an empty box or text that is not a number gives 1.
QString OrbDoubleClick(const QString& orbText);

// A click on the "Orb" label: the left button steps down (0 or less gives "0"), any
// other button up (60 or more gives "60"). An empty box or text that is not a
// number counts as 0; a number of any length steps exactly.
QString OrbLabelClick(const QString& orbText, bool leftButton);

}  // namespace midpoints
