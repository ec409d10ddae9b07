#pragma once
// How many rows the main window's lists drop down. Each list takes its count where
// it is made (the library that makes it includes this header), so a list added
// later is not missed by a search of the window for names.

namespace shellui {

inline constexpr int kFactorListRows = 35;     // cboStar(0..3): the factor lists and the bookmark list
inline constexpr int kMidpointListRows = 25;   // cboMidPoint(0..3) and cboMidPointS(0..3)
inline constexpr int kPlaceListRows = 30;      // cboPlace(0..1)
inline constexpr int kSolarArcListRows = 26;   // cboSolarArc

}  // namespace shellui
