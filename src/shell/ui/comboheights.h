#pragma once
// How many rows the main window's lists drop down: the factor lists of the
// formula and special-point searches and the bookmark list once they are filled,
// the place lists and the solar-arc list once the places are loaded. A list the
// window does not hold (its library is not attached) is passed over.
class QWidget;

namespace shellui {

// cboStar(0..3) 35 rows; cboMidPoint(0..3) and cboMidPointS(0..3) 25 rows.
void SetSearchComboHeights(QWidget& window);
// cboPlace(0..1) 30 rows; cboSolarArc 26 rows.
void SetPlaceComboHeights(QWidget& window);

}  // namespace shellui
