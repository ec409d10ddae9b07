#pragma once
// The one picture scanner behind the sensitive-point list and the multi-ring list.
// Both visit the factor triples A, B, C of one ring, build the family's picture X,
// keep X when it falls on the point within the class and orb, list each triple once
// by the family's sameness rule and fill a row. What differs between the two lists
// and between the four families is data: a FamilyRule per window and family, and a
// ListLayout per window.
#include "engine/chartstate.h"
#include "picturetools/picturerow.h"

#include <QString>

#include <array>

namespace picturetools {

// Which triples count as the same picture (one row each).
enum class Sameness {
    MirrorAB,    // A and B exchanged (A+B-C, and A/B//C)
    AllOrders,   // all six orders (A+B+C)
    MirrorBC     // B and C exchanged (A-B-C)
};

// How a family's picture is built in a ring.
enum class PictureValue {
    SumMinus,            // A + B - C
    SumPlus,             // A + B + C
    MinusMinus,          // A - B - C
    MidpointOfMidpoint,  // (A/B rounded)/C rounded
};

// One family as one window scans it.
struct FamilyRule {
    int family = FamilySumMinus;
    PictureValue value = PictureValue::SumMinus;
    int firstA = 0, firstB = 0, firstC = 0;   // the loops' first indices
    bool allowEqualAB = true;                 // A = B (2A - C, 2A + C)
    bool onlyABelowB = false;                 // A < B by index
    bool skipAriesABOutsideDirected = false;  // A or B the Aries point, except in ring 2
    bool directedMixesRadix = false;          // ring 2: radix factors with the directed arc or C
    Sameness sameness = Sameness::MirrorAB;
    QString op1, op2;                         // "+" "-", "+" "+", "-" "-", "/" "//"
    bool textStopsAtAriesC = false;           // C = 0: the text ends after B
    bool bracketAC = true;                    // "]" when A and C aspect
    bool crossMark = false;                   // " !" of a row in another ring than the request
    bool doubleHitMark = false;               // " !!" of the request's own ring in the other chart
};

// How a window writes its rows.
enum class ListLayout {
    Sensitive,   // 24 columns, ring glyph after every factor
    MultiRing    // 20 columns, the ring label before the formula
};

// The rules of the sensitive-point list and of the multi-ring list, by family 0..3.
const FamilyRule& SensitiveFamilyRule(int family);
const FamilyRule& MultiRingFamilyRule(int family);

// The picture of a family in a ring, 0..1295999 (ring positions by the rule's value;
// a rule that mixes the radix reads ring 0 for the radix factors).
Angle FamilyPicture(const engine::ChartState& chart, const FamilyRule& rule, int ring, int a, int b, int c);

// engine::RoundHalfEven of a midpoint, without the library remainder the general
// rounding takes at an exact half (the same value).
Angle RoundMidpoint(double x);

// FamilyPicture for every triple of factors 0..last of one ring, with the pair
// midpoints A/B of the A/B//C family worked out once (the same values).
class FamilyPictures {
public:
    FamilyPictures(const engine::ChartState& chart, const FamilyRule& rule, int ring, int last);
    Angle operator()(int a, int b, int c) const;

private:
    const engine::ChartState& chart_;
    const FamilyRule& rule_;
    int ring_, last_;
    std::array<std::array<Angle, engine::kFactorCount>, engine::kFactorCount> pairs_{};
};

// A class outside 0..4 is read as the nearest class; an orb (arc-minutes) below 0 as
// 0 and above a whole circle as a circle, so no tolerance overflows.
constexpr int kLargestOrb = 21600;
int CheckedClass(int harmonicClass);
int CheckedOrb(int orbMinutes);
// The orb box (whole arc-minutes) after Enter: an empty box (blanks trimmed) becomes
// the window's default, a value above the window's cap, or too long to read, becomes
// the cap; any other text stays.
QString PictureOrbOnEnter(const QString& text, const QString& emptyOrb, int cap);

// The text of a factor glyph and of a ring glyph (empty outside the tables).
QString FactorGlyphText(int factor);
QString RingGlyphText(int ring);

// Adds the rows of one family and one ring to list (rows appended, counter advanced).
// Reads the point, class, orb and switches from the request; last is the last factor
// scanned; onlyAriesC scans C = 0 alone (the "A+B only" boxes). The chart is the
// scan's own copy: the mark matchers may reduce table cells that hold 1296000.
void ScanFamilyRing(engine::ChartState& chart, const PictureScanRequest& request, const FamilyRule& rule,
                    ListLayout layout, int ring, int harmonicClass, int last, bool onlyAriesC,
                    const QString& ringLabel, PictureScanResult& list);

// Writes the list's column texts of a row from its data (the formula text with its
// marks given, taken over): 24 columns for the sensitive-point list, 20 for the
// multi-ring list.
void FillPictureColumnsTaking(PictureRow& row, ListLayout layout, QString formula);

// Stable ascending sort of rows by the text of one column (letter case ignored).
void SortPictureRows(std::vector<PictureRow>& rows, int column);

// The orb column's look: red within 10 arc-minutes, blue within 20, bold at 0 (whole
// minutes, as the orb text reads).
void SetOrbLook(PictureRow& row);
// The formula column's colour by the number of personal points among A, B, C.
int32_t PersonalColour(int a, int b, int c);

}  // namespace picturetools
