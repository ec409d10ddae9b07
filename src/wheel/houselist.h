#pragma once
// The houses tab as data: the twelve rows of lvwHouses for one chart ring (cusp,
// ruler of the cusp's sign with its house and sign, the dispositor with its house
// and sign), the list heading, the house chain text of a clicked row, and the two
// reports of ToolbarHouse. Widgets show what these return.
//
// Membership: house h spans from its cusp (or start) up to the next one, across 0
// Aries when the next is smaller; a position lies in it when strictly inside. A
// position on a boundary lies in no house: it counts as house 1 where a number is
// needed and is left out of factor lists.
#include "engine/chartstate.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace wheel {

using engine::Angle;

// The house (1..12) of a position by the boundaries b[1..13], or 0 on a boundary.
int HouseByBoundaries(const std::array<Angle, 14>& b, Angle position);

struct HouseRow {
    int house = 0;              // 1..12
    QString cusp;               // FormatSignGlyphPos of the cusp
    QString rulerLetter;        // SignRulerLetters of the cusp's sign
    int rulerHouse = 0;         // house in which the ruler stands
    QString rulerSign;          // sign glyph of the ruler's position
    QString dispositorLetter;   // SignRulerLetters of the ruler's sign
    int dispositorHouse = 0;
    QString dispositorSign;
    int ruler = 0;              // factor numbers
    int dispositor = 0;
    int dispositorRuler = 0;    // ruler of the dispositor's sign
    int rulerSignIndex = 0;     // 0..11, for the "own sign" test of the texts
    int dispositorSignIndex = 0;
    bool operator==(const HouseRow&) const = default;
};

struct HouseList {
    int ring = 0;
    int focusFactor = 0;
    QString heading;
    std::vector<HouseRow> rows;                 // empty when the ring has no houses
    std::array<QString, 22> ruledHouseNames{};  // RuledHouseNames by factor 1..21
    bool operator==(const HouseList&) const = default;
};

// What the heading and the rows read besides the chart.
struct HouseListInputs {
    int houseListFocus = 0;     // ring * 100 + factor
    bool firstHouseSystem = true;   // cboHouseSystem on its first entry
    QString houseSystemCaption = QStringLiteral("Equal(MC)");   // lblHouseSystem
    bool modernRulers = false;  // chkHouseRuler(0)
};

// FillHouseList's rows and heading from the chart's house cusps of the focus's ring
// (rings above 2 list nothing) and the sign-ruler table as it stands.
HouseList BuildHouseList(const engine::ChartState& chart, const HouseListInputs& in);

// The factors of `ring` (first..21) in house h by the boundaries, as "name(ruled
// houses) " pieces; the factor `skip` is left out, annotate adds the brackets.
QString FactorsInHouse(const engine::ChartState& chart, const std::array<Angle, 14>& boundaries,
                       const HouseList& list, int ring, int first, int house, int skip, bool annotate);

// The house chain of row `rowIndex`: houses, names, then the R (and, while the
// transit ring is shown, V and T) factor sections. Membership by the cusps.
QString HouseChainText(const engine::ChartState& chart, const HouseList& list, int rowIndex, bool transitShown);
// ToolbarHouse button 1: every house with its chain of rulers and its factors
// (membership by the house starts).
QString AllHousesReport(const engine::ChartState& chart, const HouseList& list, bool transitShown);
// ToolbarHouse button 4: every radix factor in every house with "in house h of F"
// and its meaning (triple lookup j + 1, h + 22, F + 1). F is the frame, the factor
// whose houses `boundaries` are (HouseFrameFactor): the Aries point 0 and the Libra
// frame 22 read the world houses' code 1. On ring 0 the frame factor itself is
// left out.
QString FactorsInHousesReport(const engine::ChartState& chart, const HouseList& list,
                              const std::array<Angle, 14>& boundaries, int frameFactor, int houseWorld,
                              const std::function<QString(int, int, int)>& lookupTriple);

}  // namespace wheel
