#pragma once
// The aspect grid: every aspect between the factors of two chart rings, as the
// 22 x 22 table flxAspect (mode 0), the sortable list lvwAspect (mode 1) or the
// chords of the aspect circle on the main wheel (mode 2). One pair finder serves
// the three; the window and the wheel only show what it returns.
//
// Positions are arc-seconds from engine::ChartState; rings 0 radix, 1 transit,
// 2 directed. A factor whose glyph is hidden in its ring takes no part.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "wheel/plot.h"

#include <QString>
#include <array>
#include <vector>

namespace search {

// The boxes and wheel values the finder reads.
struct AspectGridOptions {
    bool chkOrb2230 = false;        // hard aspects in the 22.5-degree module
    bool CheckOrb60 = false;        // orbs above 3630 become 3690
    bool CheckSoftAspect = false;   // 30, 60, 120, 150 ... degrees in the table and list
    bool CheckHarmonic5th = false;  // 72, 144 ... degrees in the table and list
    int WheelAspectLevel = 0;       // mode 2: 0 none, 1 hard, 2 hard and soft, 3 soft
    std::array<int, 22> HiddenAspectKinds{};   // mode 2: non-zero keeps that aspect off
    bool AspectPanelShown = false;  // PicTemp(3), the wheel's aspect panel
    // Mode 2 draws the 72-degree family while the chart's PicPlot72 is on or the panel shows.
};

// One pair found: row factor i of the row ring, column factor j of the column ring,
// aspect index k (0..9 hard, 10..21 soft and fifth harmonic), the distance from exact
// (arc-seconds, not negative) and its sign.
struct AspectPair {
    int i = 0, j = 0, k = 0;
    bool soft = false;
    engine::Angle orb = 0;
    bool negative = false;
};

// The pairs in the order the grid meets them: the soft pass first (when the mode
// asks for it), then the hard pass. Mode 1 leaves out the mirrored hard pairs.
// Out-of-range rings give no pairs; lastFactor is clamped to 0..21.
std::vector<AspectPair> FindAspectPairs(const engine::ChartState& chart, const engine::ChartView& view,
                                        const AspectGridOptions& options, int columnRing, int lastFactor,
                                        int rowRing, int mode);

// Mode 0: the body cells (row factor, column factor) of flxAspect; a hard aspect
// overwrites a soft one in the same cell.
using AspectCells = std::array<std::array<QString, 22>, 22>;
AspectCells AspectGridCells(const std::vector<AspectPair>& pairs);

// The header text of a factor in a ring: its glyph and the ring mark 213 + starType
// (starType 0 radix, 1 directed, 2 transit: the order of the ring buttons).
QString AspectHeaderText(int factor, int starType);

// Mode 1: the sub-items 0..8 of an lvwAspect row.
struct AspectListRow {
    std::array<QString, 9> cells;
};
std::vector<AspectListRow> AspectListRows(const engine::ChartState& chart, const std::vector<AspectPair>& pairs,
                                          int columnRing, int rowRing);

// The orb text of a row: whole degrees, a point, two-digit minutes, "-" in front
// when negative; a "-0.00" is written "0.00".
QString AspectOrbText(engine::Angle orb, bool negative);

// Mode 2: the options from the wheel (chkOrb2230, CheckOrb60, the aspect circle's
// level and hidden angles, the aspect panel; the 72-degree family follows the
// chart's PicPlot72); the pairs, and for the
// wheel to draw the chords of the pairs from DialAngles at the row ring's radius,
// then the grey circle of the directed ring alone and the ring leaders of the
// directed-to-radix and transit-to-directed circles.
AspectGridOptions WheelAspectOptions(const wheel::WheelState& w);
struct AspectGridOnWheel {
    std::vector<AspectPair> pairs;
    wheel::AspectChords chords;
};
AspectGridOnWheel FillAspectGridOnWheel(const engine::ChartState& chart, const engine::ChartView& view,
                                        const AspectGridOptions& options, int columnRing, int lastFactor, int rowRing);

// The ring of a ring button (1 radix 0, 2 directed 2, 3 transit 1); -1 otherwise.
int RingOfButton(int button);

}  // namespace search
