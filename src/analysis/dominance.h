#pragma once
// The dominance of the bodies of one chart (frmDominance): how strongly each of SU..PO
// stands out by its contacts with the personal points AR, MC, AS, SU and MO, by its
// aspects to the other bodies, by standing on midpoints of personal points and by
// standing alone; and the neighbouring bodies less than 45 degrees apart.
//
// Positions are whole arc-seconds of one ring (ChartPositions, 0..1295999). Scores are
// doubles; the total of a body adds the rounded values (halves to even).
#include "engine/chartstate.h"
#include "engine/nametables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace analysis {

using engine::Angle;
using DominancePositions = std::array<Angle, engine::kFactorCount>;

constexpr int kDominanceFirst = engine::SU;  // bodies scored: SU..PO, always all 19
constexpr int kDominanceLast = engine::PO;

// DominanceWeights w(f) of a body 3..21; 0 for any other index.
double DominanceWeight(int f);
// DominanceClassOrbs in arc-seconds by class 0..10; 0 outside.
Angle DominanceClassOrb(int cls);
// Class of a distance in the 22.5-degree module: multiples of 45 degrees give 0..8,
// odd multiples of 22.5 degrees give 9. `delta` is |pos f - pos g| (not reduced).
int DominanceClass(double delta);

// The score terms. f is a body 3..21; partner, a and b are AR, MC, AS, SU or MO.
// Any other index gives 0.
double DominanceGroupScoreA(const DominancePositions& pos, int f, int partner);  // 22.5-degree module
double DominanceGroupScoreB(const DominancePositions& pos, int f, int partner);  // 30-degree module
double DominanceGroupScore(const DominancePositions& pos, int f, int partner);   // B + A
double DominanceAspectScore(const DominancePositions& pos, int f);               // "OT "
bool IsIsolated(const DominancePositions& pos, int f);  // no other body within 30 degrees
double DominanceMidpointScore(const DominancePositions& pos, int f, int a, int b);  // 45-degree module

// One body's row of the score table, values by role, and the result list's texts.
struct DominanceRow {
    int factor = 0;
    bool isolated = false;
    // Group scores with the personal points, in the table's order.
    double mc = 0, as = 0, su = 0, ar = 0, mo = 0;
    double other = 0;  // aspects with all other bodies
    double alone = 0;  // 600 * w(f) when isolated
    // Midpoint scores; arSu is shown in the score table but never counted.
    double mcAs = 0, mcSu = 0, asSu = 0, suMo = 0, arSu = 0;
    int64_t score = 0;  // sum of the rounded values mc .. suMo
    double share = 0;   // score / grand total * 100; 0 when the total is 0
    // The result list's row (lvwFilter), columns 1..21 at indices 0..20.
    QStringList columns;
};

// A pair of neighbouring bodies less than 45 degrees apart (lvwJornInto).
struct DominancePair {
    int earlier = 0, later = 0;
    Angle earlierPos = 0;
    QStringList columns;  // glyph of the earlier, glyph of the later, earlier position
};

struct DominanceResult {
    std::vector<DominanceRow> rows;  // 19 rows, highest score first (ties in factor order)
    int64_t total = 0;               // grand total G
    QStringList totalColumns;        // the result list's last row
    std::vector<DominancePair> pairs;
};

// The result list's columns (lvwFilter): header, width in twips, alignment
// (0 left, 1 right, 2 centred). Columns 1..21 at indices 0..20.
struct DominanceColumn {
    const char* header;
    int width;
    int align;
};
constexpr int kDominanceColumnCount = 21;
const std::array<DominanceColumn, kDominanceColumnCount>& DominanceFilterColumns();
// Result-list column indices (0-based) of the texts a window reads.
enum DominanceColumnIndex : int {
    ColMark = 1, ColGlyph = 2, ColName = 3, ColScore = 4, ColSort = 5, ColMC = 7, ColAS = 8, ColSU = 9,
    ColAR = 10, ColMO = 11, ColOther = 12, ColAlone = 13, ColMcAs = 14, ColMcSu = 15, ColAsSu = 16,
    ColSuMo = 17, ColShare = 19, ColCode = 20  // 18 ("ArS ") stays empty
};

// CalcDominance over ring `ring` of `chart` (0 radix, 1 transit). A ring outside the
// tables gives an empty result.
DominanceResult CalcDominance(const engine::ChartState& chart, int ring,
                              const engine::NameTables& names = engine::Names());

// The window caption for the name in the main window's name box.
QString DominanceCaption(const QString& name);

// A body's share of the grand total in percent; 0 when the total is 0 (no body then
// stands out, and the list shows 0.00 rather than a failed division).
double DominanceShare(int64_t score, int64_t total);

// "#,###,##0" of a value (rounded half to even) and "#0.00".
QString FormatDominanceNumber(double v);
QString FormatDominanceShare(double v);

}  // namespace analysis
