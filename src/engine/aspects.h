#pragma once
// Aspect tables and aspect matching. Two points are in aspect on the 45-degree
// dial when their positions modulo 45 degrees coincide within an orb, on the
// 22.5-degree dial modulo 22.5 degrees, and on the full circle when their
// distance is near an aspect angle. The orb comes from the aspect class of the
// distance and a numbered orb mode; the hit itself is the module-distance test.
//
// Positions are whole arc-seconds. Matchers read state.AspectOrbs, OrbFactor,
// OrbPercent, OrbSingle2230 and the chart tables; none of them changes state,
// except that a picture built with Midpoint from table cells leaves those cells
// reduced (a cell holding 1296000 is left holding 0).
//
// Glyph characters are carried as QChar U+F000 + code (platform::GlyphChar);
// plain characters ("x", "Q", "B", "+", "*") stay plain.
#include "engine/chartstate.h"

#include <QString>
#include <array>
#include <cstdint>

namespace engine {

constexpr Angle kModule45 = 162000;
constexpr Angle kModule2230 = 81000;
constexpr Angle kModule180 = 648000;

// The display tables of the aspects, filled once and never changed.
struct AspectTables {
    std::array<QString, 30> AspectGlyphs{};        // by aspect index
    std::array<QString, 11> AspectGlyphs45{};      // by 45-degree class 0..10
    std::array<QString, 17> AspectGlyphs22{};      // by 22.5-degree multiple 0..16
    std::array<QString, 17> AspectClassLabels{};   // "[0]", "[22.5]", ...
    std::array<QString, 30> AspectFormulaCodes{};  // "0010", ...
    std::array<int32_t, 22> AspectLineColours{};
    std::array<int32_t, 24> MarkColours{};
    std::array<int16_t, 11> AgePeriodRulers{};     // FactorIndex by age / 7
};

// Fills state.AspectAngleTable and returns the display tables (also kept for Aspects()).
void InitAspectTables(ChartState& state);
const AspectTables& Aspects();

// The aspect class of two positions in module m (162000, 81000 or 648000):
// 0..8 on the 45-degree dial, 0..9 on the 22.5-degree dial (9 the 22.5 family),
// the orb index 0, 4 or 8 on the 180-degree dial.
int AspectClass(Angle a, Angle b, Angle module);
// |(a mod m) - (b mod m)|, and the module test of a distance with an orb.
Angle ModuleDistance(Angle a, Angle b, Angle module);
bool ModuleHit(Angle distance, Angle module, Angle orb);

bool AspectHitOrb(const ChartState& state, Angle a, Angle b, int use2230, int orbMode);
bool ConjunctionHitOrb(const ChartState& state, Angle a, Angle b, int orbMode);
QString AspectOrbText(const ChartState& state, Angle a, Angle b, int use2230, int orbMode);
int AspectIndex2230(const ChartState& state, Angle a, Angle b);
QString AspectAngleText(const ChartState& state, Angle a, Angle b);
// moduleKind 0: 45 degrees, 2: 180 degrees, any other: 22.5 degrees.
QString AspectMark(const ChartState& state, Angle a, Angle b, int moduleKind, int orbMode,
                   int markKind);
bool IsAnyAspect(const ChartState& state, Angle a, Angle b);
int FindAspectIndex(const ChartState& state, Angle a, Angle b);
int FindAspectIndexPlain(const ChartState& state, Angle a, Angle b);
int OppositionAspect(const ChartState& state, Angle a, Angle b);
// first..last are aspect indices; an index without an orb (outside 0..23) and a
// zero module are skipped.
bool AnyAspectInRange(const ChartState& state, Angle a, Angle b, int first, int last);

// Picture matchers: Y kind 0 the factor A, 1 the midpoint A/B, 2 A+B-C, 3 and 8
// A/B//C. Factors are FactorIndex values, rings chart rings; a factor or ring
// outside the tables gives an empty text. They may reduce MidpointTable /
// ChartPositions cells that hold 1296000 (the Midpoint contract).
QString MatchPictureGroup(ChartState& state, int yKind, int ya, int yb, int yc, int xRing,
                          int xKind, int xa, int xb, int yRing, int pairMode);
QString MatchSensitivePicture(ChartState& state, int yKind, int ya, int yb, int yc, int xRing,
                              int xKind, int xa, int xb, int xc, int yRing);
QString MatchAbcdPicture(ChartState& state, int yKind, int ya, int yb, int yc, int xRing, int xa,
                         int xb, int xc, int xd, int yRing);
QString MatchAbcdPictureRT(ChartState& state, int yKind, int ya, int yb, int yc, int ringFlag,
                           int xa, int xb, int xc, int xd, int orbMode);
QString MatchSameAsPicture(ChartState& state, int yKind, int ya, int yb, int yc, int ringFlag,
                           int xKind, int xa, int xb, int xc, int moduleKind, int orbMode);

}  // namespace engine
