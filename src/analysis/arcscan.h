#pragma once
// The daily solar-arc scan: which natal pictures does the current arc S complete?
// Each picture code gives the exact arc v (0..1295999) at which the directed factor
// makes the picture exact; a picture is kept when v and S agree in the code's
// harmonic module within the orb. Arcs are whole arc-seconds.
//
// The scans read the natal ring (ChartPositions ring 0) and AxisType of a chart copy
// and append ArcHit rows; they never write the chart. The only state kept between
// scans is the pair-key set of codes 18 and 20 (ArcScanState).
#include "analysis/arcrow.h"
#include "engine/chartstate.h"

#include <QString>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace analysis {

enum class ArcClassKind { Full, Halved, Signed };

// One picture code: its module (22.5 switch on / off), how its class is counted, its
// plain text and glyph layout. Patterns: %A %B %C %P %1 %2 are factor codes, @A ..
// @2 factor glyphs, #r / #v the natal / directed ring mark, #x the aspect symbol.
struct ArcCode {
    int code;
    engine::Angle moduleOn;
    engine::Angle moduleOff;
    ArcClassKind kind;
    const char* plain;
    const char* glyphs;
    bool hasThird;  // cell 11 holds C (or P1); otherwise "23"
};

// The codes in use; code 2 appears twice (first and second pass), the second entry
// with its own texts.
const std::vector<ArcCode>& ArcCodes();
// The table entry of a code (the first pass for code 2); nullptr for a code not in use.
const ArcCode* FindArcCode(int code, bool secondPass = false);

// The current arc S of the arc box: whole arc-seconds, unreadable text gives 0.
engine::Angle ArcOfText(const QString& text);
// The orb in arc-seconds by the orb rule: "0", empty or non-numeric text gives 30
// less the reduction; otherwise the arc-minutes (rounded, halves to even) times 60,
// 0 when that does not fit.
engine::Angle ArcOrb(const QString& orbText, int reduction);

// The pair keys of codes 18 and 20 (A, B, P1, P2, factors 0..21 with A < B and
// P1 < P2, as the scans make them), kept across the scans of one run: one bit per
// key, so the test of a candidate is a bit read.
class ArcPairKeys {
public:
    bool count(const std::array<int, 4>& key) const;
    // A key with a factor outside 0..21 or a pair not rising is not kept.
    void insert(const std::array<int, 4>& key);
    void clear();
    // The keys held, in order.
    std::set<std::array<int, 4>> keys() const;

private:
    std::vector<uint64_t> bits_;  // empty until the first key
};

struct ArcScanState {
    ArcPairKeys pairKeys;
};

// One evaluated scan: the inputs read once (S, orb, shown set) and the chart.
class ArcScan {
public:
    ArcScan(const engine::ChartState& chart, const ArcScanInputs& inputs, ArcScanState& state);

    void ScanArcPairs(int code, std::vector<ArcHit>& rows) const;          // 1, 4, 6
    void ScanArcMirror(std::vector<ArcHit>& rows) const;                   // 2, both passes
    void ScanArcTriples(int code, std::vector<ArcHit>& rows) const;        // 3, 9, 10, 13, 15, 16, 17
    void ScanArcTriplesAP(int code, std::vector<ArcHit>& rows) const;      // 9, 10, 13, 15, 16, 17
    void ScanArcMidpointPairs(int code, std::vector<ArcHit>& rows) const;  // 18, 20
    void ScanArcSumDiff(int code, std::vector<ArcHit>& rows) const;        // 22, 23

    engine::Angle arc() const { return arc_; }
    engine::Angle orb() const { return orb_; }
    bool Shown(int f) const;
    engine::Angle Module(const ArcCode& c) const;
    // Keeps a candidate whose exact arc v falls in the orb window (wrapping around the
    // module) and appends its row; false when it lies outside.
    bool Keep(const ArcCode& c, engine::Angle v, int a, int b, int third, int p,
              std::vector<ArcHit>& rows) const;

private:
    engine::Angle P(int f) const;
    // Twice the midpoint of factors x and y (a whole number), from the table.
    int64_t Mid2(int x, int y) const { return mid2_[size_t(x * 22 + y)]; }
    // ArcExact, its midpoints read from the table.
    engine::Angle Exact(int code, bool secondPass, int a, int b, int third, int p) const;
    // The candidates (a, b, third, p) of a code inside the orb window, in walk order.
    std::vector<std::array<int, 4>> Windowed(const ArcCode& c, bool personal) const;

    const engine::ChartState& chart_;
    ArcScanInputs inputs_;
    ArcScanState& state_;
    engine::Angle arc_ = 0;
    engine::Angle orb_ = 0;
    std::array<int64_t, 22 * 22> mid2_{};  // Mid2 of every pair of factors
};

// The exact arc of a code for the given factors (0..1295999); for the triples C is
// `third`, for codes 18 and 20 P1 is `third` and P2 is `p`, for 22 and 23 P is `p`.
engine::Angle ArcExact(const engine::ChartState& chart, int code, bool secondPass, int a, int b,
                       int third, int p);

// Runs the codes of one family (0..6) in order and sorts the rows ascending by the
// seven-digit arc, ties by key and code. Family 5 reduces the default orb by 15;
// families 2 and 5 clear the pair keys first. A family outside 0..6 gives no rows.
std::vector<ArcHit> RunArcFamily(int family, const engine::ChartState& chart,
                                 const ArcScanInputs& inputs, ArcScanState& state);

}  // namespace analysis
