#pragma once
// One row of the daily solar-arc list and the inputs of the arc scans.
//
// Arcs are whole arc-seconds (1296000 = 360 degrees). A row keeps its values by role
// (factors, code, arcs, class); the column texts of the arc list (cells 1..14; cell 0
// is the row's empty text, cells 4 and 8 are empty in the arc list) are made from them
// on demand.
#include "engine/chartstate.h"

#include <QString>
#include <array>
#include <cstdint>

namespace analysis {

// The picture families of the option buttons OptFactor(0..6).
enum ArcFamily : int {
    ArcFamilyTwo = 0,        // "2 ปัจจัย(A,B)"
    ArcFamilyThree = 1,      // "3 ปัจจัย(A,B,C)"
    ArcFamilyPairs = 2,      // "A/B = P1/P2"
    ArcFamilyPersonal = 3,   // "A,B,P"
    ArcFamilySumDiff = 4,    // "A+B-C = P"
    ArcFamilyDaily = 5,      // "รวมรายวัน"
    ArcFamilyTwoThree = 6,   // "2/3"
};
constexpr int kArcFamilyCount = 7;

// What a scan reads when it starts (the window's boxes and switches, read once).
struct ArcScanInputs {
    QString arcText;            // txtSumpus: the current arc S as whole arc-seconds; unreadable -> 0
    QString orbText;            // txtOrb: arc-minutes; "0", empty or letters -> the default orb
    bool use2230 = true;        // Check2230
    bool mirror = false;        // CheckMirror: adds codes 2 and 3
    bool personalPairs = true;  // CheckFactorPP: P1, P2 from factors 0..4 (else all)
    bool personalP = false;     // CheckFactorP: P from factors 0..5 (else P is the picture's own C)
    // The natal glyphs shown on the main wheel, by FactorIndex 0..21.
    std::array<bool, 22> shown{};
    // Arc-seconds taken off the default orb of 30 (15 for the daily family).
    int orbReduction = 0;
};

// One kept picture: numbers only. The list's texts are formatted from them when a list,
// a label or the export asks (Cell), so a scan keeps a row as a few integers and the
// window formats only the rows it shows. Factors not used by the code are -1.
struct ArcHit {
    // Sixteen bytes: factors, code and class are small numbers.
    int8_t code = 0;    // ArcPictureType: 1, 2, 3, 4, 6, 9, 10, 13, 15, 16, 17, 18, 20, 22, 23
    int8_t a = -1, b = -1;
    int8_t c = -1;      // third factor (codes 3, 9 .. 17, 22, 23); P1 for codes 18 and 20
    int8_t p = -1;      // P2 for codes 18 and 20, P for codes 22 and 23
    bool secondPass = false;  // code 2 only: the " -A r = B v" form
    int8_t classIndex = 0;    // 22.5-degree class n, 0..16
    engine::Angle exact = 0;  // exact arc v, 0..1295999
    engine::Angle shown = 0;  // shown arc v': the arc nearest S congruent to v in the code's module

    // The list's cell k (0..14; cells 0, 4 and 8 are empty): 1 the key "1AABB0", 2 the
    // glyph text, 3 v' as D:MM, 5 v' in seven digits, 6 v' as D:MM:SS, 7 v', 9 A, 10 B,
    // 11 C (P1 for codes 18 and 20; "23" for a code without a third factor), 12 the
    // code, 13 P2 or P (empty when unused), 14 the plain text with the class label.
    // The texts of a code not in use are empty.
    QString Cell(int k) const;
    std::array<QString, 15> Cells() const;

    QString Key() const { return Cell(1); }        // "1AABB0"
    QString GlyphText() const { return Cell(2); }
    QString SortArc() const { return Cell(5); }    // seven digits
    QString ArcDms() const { return Cell(6); }     // D:MM:SS
    QString PlainText() const { return Cell(14); } // e.g. SUr/MOr=MOv[45]
};
static_assert(sizeof(ArcHit) == 16);

}  // namespace analysis
