/*
 * Each ring in turn yields its A/B-C rows from three nested loops over the factors, every sub-item
 * being made into text on the spot. The rows of all rings go into one vector, which is sorted only
 * at the end by the text of the chosen sub-item. Numbers meant for sorting are therefore padded
 * with zeros, so that text order equals number order.
 */
#include "midpoint_lists_plain.h"

#include "engine/angles.h"
#include "engine/nametables.h"

#include <algorithm>
#include <cmath>

namespace plainlists {
namespace {

// The full circle in arc seconds, 360 * 3600.
constexpr qint64 kCircle = 1296000;

// Whole degrees (360 taken off once), a point, two-digit minutes; seconds dropped.
QString DegDotMin(qint64 x) {
    // 5025 gives 1 degree and 1425 seconds over, so "1.23".
    qint64 d = x / 3600;
    if (d >= 360) d -= 360;
    return QString::number(d) + QLatin1Char('.') + QString::number((x % 3600) / 60).rightJustified(2, QLatin1Char('0'));
}

// n with at least `digits` digits, zeros on the left.
QString Format(qint64 n, int digits) { return QString::number(n).rightJustified(digits, QLatin1Char('0')); }

}  // namespace

std::vector<PlainRow> PlainType9Refresh(const engine::ChartState& chart, const PlainRequest& q) {
    const auto& names = engine::Names();
    std::vector<PlainRow> rows;
    for (const int r : q.rings) {
        const auto& P = chart.ChartPositions[size_t(r)];
        const QString mark = names.RingGlyphs[size_t(r)];
        int n = 0;
        for (int a = 0; a <= q.highest; ++a)
            for (int b = 0; b <= q.highest; ++b)
                for (int c = 0; c <= q.highest; ++c) {
                    if (!q.shown[size_t(a)] || !q.shown[size_t(b)] || !q.shown[size_t(c)]) continue;
                    if (a == b && b == c) continue;
                    // The number is taken before mirrored pairs are dropped, so the listed numbers
                    // have gaps, and it restarts in each ring. With all 22 factors it reaches 22^3
                    // - 22 = 10626, which fits the five digits below.
                    ++n;
                    if (b < a) continue;
                    engine::Angle pa = P[size_t(a)], pb = P[size_t(b)];
                    const double mid = engine::Midpoint(pa, pb);
                    // The remainder keeps the sign of the difference, hence the added circle: 10 -
                    // 20 gives -10, then 1295990.
                    qint64 v = qint64(std::nearbyint(mid - double(P[size_t(c)]))) % kCircle;
                    if (v < 0) v += kCircle;
                    PlainRow row;
                    auto& s = row.sub;
                    s[1] = QLatin1Char('1') + Format(n, 5);
                    s[2] = a == b ? names.FactorGlyphs[size_t(a)] + QLatin1Char('-') + names.FactorGlyphs[size_t(c)] + mark
                                  : names.FactorGlyphs[size_t(a)] + QLatin1Char('/') + names.FactorGlyphs[size_t(b)] +
                                        QLatin1Char('-') + names.FactorGlyphs[size_t(c)] + mark;
                    // v = 200000 under the modulus 162000 leaves 38000, shown as "10.33" and
                    // sorted as "0038000".
                    for (int k = 0; k < 3; ++k) {
                        const qint64 rem = v % q.moduli[size_t(k)];
                        s[size_t(3 + k)] = DegDotMin(rem);
                        s[size_t(6 + k)] = Format(rem, 7);
                    }
                    s[9] = QString::number(a);
                    s[10] = QString::number(b);
                    s[11] = QString::number(c);
                    s[12] = QString::number(v);
                    s[14] = QString::number(r);
                    s[16] = QStringLiteral("9");
                    rows.push_back(std::move(row));
                }
    }
    const size_t k = size_t(q.sortSubItem);
    // Stability matters: rows with equal texts stay in ring order, then by a, b and c.
    std::stable_sort(rows.begin(), rows.end(),
                     [k](const PlainRow& x, const PlainRow& y) { return QString::compare(x.sub[k], y.sub[k]) < 0; });
    return rows;
}

}  // namespace plainlists
