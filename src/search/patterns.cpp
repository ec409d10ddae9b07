/*
 * Searches the charts for aspect figures by testing pairs of factors on one ring against each apex
 * on another. The pair's angle gives the class P, the apex's angle to the pair's midpoint gives Q,
 * and PatternName turns both into a name. FindPlanetPatterns2 extends those rows by a fourth
 * factor and chooses its test by the row's name, so the names tie the two searches together. Rows
 * keep factors but no rings, so the second search, the drawing and the first search need the same
 * ring arguments.
 */
#include "search/patterns.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "wheel/plot.h"

#include <algorithm>

namespace search {
namespace {
using engine::Angle;

// Twelve significant digits without trailing zeros, so an angle enters the keys as "120" or
// "22.5".
QString plainNumber(double x) { return QString::number(x, 'g', 12); }

// Does no range check; callers test the ring and the factors beforehand.
Angle pos(const engine::ChartState& c, int ring, int f) { return c.ChartPositions[size_t(ring)][size_t(f)]; }

QString factorText(int f, int ring) {
    const auto& n = engine::Names();
    if (f < 0 || f > 22 || ring < 0 || ring > 2) return {};
    return n.FactorGlyphs[size_t(f)] + n.RingGlyphs[size_t(ring)];
}

// This is a substring search, so the slashes around a key matter: "/31207/" is not found inside
// "/131207/", while the bare digits would be.
bool hasKey(const QString& list, const QString& key) { return list.contains(key, Qt::CaseInsensitive); }

// Cells 7 and 8 and the factor p keep their defaults here; FindPlanetPatterns2 fills them when it
// extends a copy of the row.
PatternRow makeRow(const QString& name, int k, int i, int j, int pairRing, int apexRing) {
    PatternRow r;
    r.name = name;
    r.k = k;
    r.i = i;
    r.j = j;
    r.cells[1] = name;
    r.cells[2] = factorText(k, apexRing);
    r.cells[3] = factorText(i, pairRing) + u'/' + factorText(j, pairRing);
    r.cells[4] = QString::number(i);
    r.cells[5] = QString::number(j);
    r.cells[6] = QString::number(k);
    return r;
}
}  // namespace

namespace {
QString pick(int col, const char* q0, const char* q8, const char* q4) {
    return QString::fromLatin1(col == 0 ? q0 : col == 1 ? q8 : q4);
}
}  // namespace

QString PatternName(int P, int Q, bool pattern22) {
    // Without this test any other class would fall into the last column and be named as if Q were
    // 4.
    if (Q != 0 && Q != 4 && Q != 8) return {};
    const int col = Q == 0 ? 0 : Q == 8 ? 1 : 2;
    // P chooses the case and Q the column: P 11 with Q 4 gives "Yod", with Q 0 "T030". P 17 has a
    // name for Q 0 alone. An empty result makes the search drop the combination.
    switch (P) {
    case 11: return pick(col, "T030", "T60", "Yod");
    case 12: case 15: return pick(col, "T060", "T060", "GrandTrine");
    case 16: return pick(col, "T030", "T030", "Yod");
    case 17: return col == 0 ? QStringLiteral("T330") : QString();
    case 18: return pick(col, "", "T72", "T144");
    case 19: case 20: return col == 2 ? QString() : QStringLiteral("T072");
    case 21: return col == 2 ? QStringLiteral("T144") : QString();
    case 2: case 6: return col == 2 ? QStringLiteral("T135") : QStringLiteral("T045");
    case 4: return QStringLiteral("T-Sqr");
    case 1: case 3: case 5: case 7: return pattern22 ? QStringLiteral("T22.5") : QString();
    default: return {};
    }
}

std::vector<PatternRow> FindPlanetPatterns(const engine::ChartState& chart, int pairRing, int apexRing,
                                           bool pattern22) {
    std::vector<PatternRow> rows;
    if (pairRing < 0 || pairRing > 2 || apexRing < 0 || apexRing > 2) return rows;
    // The wedge keys last for the whole search, so a pair that made a wedge under one apex makes
    // no second one under a later apex. The keys for the other figures start afresh with each
    // apex.
    QString wedgeKeys = QStringLiteral("/");
    for (int k = 0; k <= 21; ++k) {
        QString apexKeys = QStringLiteral("/");
        // Factor 0 takes part as i but not as j. Other pairs come up in both orders, which is why
        // mirrored keys are stored below.
        for (int i = 0; i <= 21; ++i)
            for (int j = 1; j <= 21; ++j) {
                // The indexes alone are compared, so a factor never closes a pair containing
                // itself, even when the apex is on a different ring.
                if (k == i || k == j || i == j) continue;
                const int P = engine::FindAspectIndex(chart, pos(chart, pairRing, i), pos(chart, pairRing, j));
                // Dropping P below 1 also keeps the AspectAngleTable lookup further down from
                // getting a negative index.
                if (P < 1 || P == 8 || P == 9 || P == 10 || P == 13 || P == 14) continue;
                const Angle mid = chart.MidpointTable[size_t(pairRing)][size_t(j)][size_t(i)];
                const Angle apex = pos(chart, apexRing, k);
                const int Q = engine::FindAspectIndexPlain(chart, apex, mid);
                const int Oi = engine::OppositionAspect(chart, apex, pos(chart, pairRing, i));
                const int Oj = engine::OppositionAspect(chart, apex, pos(chart, pairRing, j));
                const QString A = plainNumber(chart.AspectAngleTable[size_t(P)]);
                const QString I = QString::number(i), J = QString::number(j);
                const QString key = u'/' + I + A + J + u'/';
                // Both orders are stored. With i 3, j 7 and an angle of 120 the list gains
                // "31207/71203/", so the later pair 7, 3 looks for "/71203/" and is skipped.
                const QString appended = I + A + J + u'/' + J + A + I + u'/';
                // A result of 4 for either pair factor sends the apex to the wedge branch, where Q
                // plays no part; such an apex gives no other figure.
                if (Oi != 4 && Oj != 4) {
                    if (Q != 0 && Q != 4 && Q != 8) continue;
                    if (hasKey(apexKeys, key)) continue;
                    const QString name = PatternName(P, Q, pattern22);
                    if (name.isEmpty()) continue;
                    rows.push_back(makeRow(name, k, i, j, pairRing, apexRing));
                    apexKeys += appended;
                } else {
                    if (P != 11 && P != 16) continue;
                    if (hasKey(wedgeKeys, key)) continue;
                    rows.push_back(makeRow(QStringLiteral("Wedge"), k, i, j, pairRing, apexRing));
                    wedgeKeys += appended;
                }
            }
    }
    // Rows of one name stay in the loops' order of k, i and j. The comparison goes by character
    // code, so "T-Sqr" comes before "T045".
    std::stable_sort(rows.begin(), rows.end(), [](const PatternRow& a, const PatternRow& b) { return a.name < b.name; });
    return rows;
}

void FindPlanetPatterns2(const engine::ChartState& chart, int pairRing, int apexRing, std::vector<PatternRow>& rows) {
    if (pairRing < 0 || pairRing > 2 || apexRing < 0 || apexRing > 2) return;
    QString keys = QStringLiteral("/");
    // The count is taken before anything is appended, which keeps the loop off its own additions.
    const size_t present = rows.size();
    for (size_t r = 0; r < present; ++r) {
        // A copy, not a reference: push_back below may reallocate the vector while the row is
        // still needed.
        const PatternRow src = rows[r];
        // The row's factors index the chart unchecked, so the rows must hold factors within range,
        // as FindPlanetPatterns makes them.
        const Angle apex = pos(chart, apexRing, src.k);
        for (int p = 0; p <= 21; ++p) {
            const Angle pp = pos(chart, pairRing, p);
            QString name;
            if (src.name == QLatin1String("Yod") || src.name == QLatin1String("T-Sqr") ||
                src.name == QLatin1String("GrandTrine")) {
                if (engine::OppositionAspect(chart, apex, pp) != 4) continue;
                name = src.name == QLatin1String("Yod")     ? QStringLiteral("YodKite")
                       : src.name == QLatin1String("T-Sqr") ? QStringLiteral("GrandCross")
                                                             : QStringLiteral("GrandKite");
            } else if (src.name == QLatin1String("Wedge")) {
                if (p == src.i || p == src.j) continue;
                const int a = engine::FindAspectIndex(chart, apex, pp);
                if (a != 11 && a != 15 && a != 16) continue;
                // The wedge already has its apex opposite i or j; this asks for a second
                // opposition, from p to one of the pair.
                if (engine::OppositionAspect(chart, pos(chart, pairRing, src.i), pp) != 4 &&
                    engine::OppositionAspect(chart, pos(chart, pairRing, src.j), pp) != 4)
                    continue;
                name = QStringLiteral("Mystic");
            } else {
                if (engine::OppositionAspect(chart, apex, pp) != 4) continue;
                // Four characters are taken so that "T22.5" becomes "R22.5"; the shorter "T045"
                // becomes "R045".
                name = u'R' + src.name.mid(1, 4);
            }
            const QString S = src.cells[3], P = QString::number(p), K = QString::number(src.k);
            if (hasKey(keys, u'/' + P + S + K + u'/')) continue;
            PatternRow row = src;
            row.name = name;
            row.p = p;
            row.cells[1] = name;
            row.cells[7] = factorText(p, pairRing);
            row.cells[8] = P;
            rows.push_back(row);
            // The mirrored key treats an exchange of apex and fourth factor as the same figure.
            // With k 5 and p 9, a later row of the same pair with apex 9 and p 5 is skipped.
            keys += P + S + K + u'/' + K + S + P + u'/';
        }
    }
}

QString PatternMeaningText(const engine::ChartState& chart, const PatternRow& row, const QString& meaningK,
                           const QString& meaningP, const QString& previous) {
    Q_UNUSED(chart);
    const auto& names = engine::Names().FactorNames[0];
    auto name = [&](int f) { return f >= 0 && f < int(names.size()) ? names[size_t(f)] : QString(); };
    const QString pair = name(row.i) + u'/' + name(row.j);
    QString text = previous;
    if (!meaningK.isEmpty()) text = name(row.k) + u'=' + pair + QStringLiteral("\r\n") + meaningK;
    // This part is appended to whatever the text holds by now, be it the apex meaning or the kept
    // previous text.
    if (row.p >= 0 && !meaningP.isEmpty())
        text += QStringLiteral("\r\n\r\n") + name(row.p) + u'=' + pair + QStringLiteral("\r\n") + meaningP;
    return text;
}

wheel::PictureFigure DrawPatternFigure(const engine::ChartState& chart, const PatternRow& row, int pairRing,
                                       int apexRing) {
    wheel::PictureFigure figure;
    if (pairRing < 0 || pairRing > 2 || apexRing < 0 || apexRing > 2) return figure;
    // Checked before the positions are read, since pos() indexes without a test.
    for (int f : {row.i, row.j, row.k})
        if (f < 0 || f > 21) return figure;
    const Angle apex = pos(chart, apexRing, row.k);
    const Angle a = pos(chart, pairRing, row.i), b = pos(chart, pairRing, row.j);
    figure.lines = {{0, apex, a}, {1, a, b}, {2, b, apex}};
    if (row.p >= 0 && row.p <= 21) {
        const Angle p = pos(chart, pairRing, row.p);
        // Numbers 3 to 5 continue the three sides above, joining the fourth factor to the apex and
        // to both pair factors.
        figure.lines.insert(figure.lines.end(), {{3, apex, p}, {4, a, p}, {5, b, p}});
    } else {
        figure.hideLines3To12 = true;
    }
    // Indexed by ring 0 to 2, which the check at the top guarantees.
    static constexpr int kSet[3] = {wheel::SetR, wheel::SetT, wheel::SetV};
    figure.markSet = kSet[apexRing];
    figure.markGlyph = row.k;
    return figure;
}

}  // namespace search
