/*
 * Builds the list rows of four-factor pictures whose double midpoint falls on a given point, in a
 * form that can be compared text by text with another scan. PlainScanAbcd takes its own copy of
 * the chart, so the caller's stays as it was, and sends each combination through the request's
 * filters, the optional cross filter, the class rule and the orb test, in that order. A survivor
 * is checked against the keys already listed and becomes a PlainAbcdRow, with PlainOrbText writing
 * its orb. Rows come out in loop order, unsorted.
 */
#pragma once
// The A/B//C/D scans written plainly, as the window's loops read: every combination
// of the four nested loops is tested condition by condition, the glyph visibility
// read for each candidate, both midpoints' aims computed for each candidate, the
// double midpoint and the class rule worked out inline, every row built as its
// column texts, and the mirror test a substring search in a running text of the
// listed keys. The bench times it beside picturetools::ScanAbcd; the tests take it
// as the reference of the loops' rows, order and texts.
#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "picturetools/abcd.h"
#include "platform/encoding.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace plainpictures {

// The scan leaves sub-items 0, 10, 12, 14, 21 and 22 unassigned, so they stay empty strings.
struct PlainAbcdRow {
    std::array<QString, 26> sub;  // sub-items 0..25 (columns 1..26)
    int32_t colour = -1;  // the toolkit's blue-green-red number, -1 the list's default
};

// Takes arc seconds and writes degrees, a dot and two-digit minutes, dropping leftover seconds:
// -2000 gives -0.33. The sign is added by hand because the arithmetic runs on the absolute value;
// anything under a minute below zero would read -0.00 and becomes 0.00.
inline QString PlainOrbText(long long s) {
    const long long a = s < 0 ? -s : s;
    QString t = QString::number(a / 3600) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 3600 / 60, 2, 10, QLatin1Char('0'));
    if (s < 0) t = QLatin1Char('-') + t;
    if (t == QLatin1String("-0.00")) t = QStringLiteral("0.00");
    return t;
}

// member: 0 ScanAbcd, 1 ScanAbcdCross, 2 ScanAbcdSoft.
inline std::vector<PlainAbcdRow> PlainScanAbcd(engine::ChartState chart, const picturetools::AbcdRequest& q, int member) {
    const engine::NameTables& names = engine::Names();
    const engine::AspectTables& tables = engine::Aspects();
    std::vector<PlainAbcdRow> rows;
    const int ring = q.ring;
    // The module in arc seconds: 22.5 degrees for class 4, 45 degrees for the others.
    const long long t = q.harmonicClass == 4 ? 81000 : 162000;
    const int u = q.transNeptune ? 21 : 13;
    const long long P = q.point.position;
    // The leading slash lets the first key, like the later ones, be found between two slashes.
    QString keys = QStringLiteral("/");
    for (int A = 0; A <= u; ++A)
        for (int B = 1; B <= u; ++B)
            for (int C = 0; C <= u; ++C)
                for (int D = 1; D <= u; ++D) {
                    // Each unordered pair is taken once. C may equal D, which makes the
                    // three-factor picture A/B//C.
                    if (!(B > A && C <= D)) continue;
                    // Drops pictures whose second side uses only A and B, such as 0/1//0/1 or
                    // 0/1//1/1.
                    if ((C == A || C == B) && (D == A || D == B)) continue;
                    if (q.threeFactorOnly && C != D) continue;
                    if (q.personalOnly && !(A <= 4 || B <= 4 || C <= 4 || D <= 4)) continue;
                    if (!q.shown[size_t(A)] || !q.shown[size_t(B)] || !q.shown[size_t(C)] || !q.shown[size_t(D)]) continue;
                    // A point that is itself a factor of this ring may not appear in its own
                    // pictures.
                    if (q.point.mode == 0 && q.point.ring == ring) {
                        const int f = q.point.factors[0];
                        if (f == A || f == B || f == C || f == D) continue;
                    }
                    engine::Angle M1 = chart.MidpointTable[size_t(ring)][size_t(A)][size_t(B)];
                    // With C equal to D the second side is the factor's own position, not a
                    // midpoint.
                    engine::Angle M2 = C == D ? chart.ChartPositions[size_t(ring)][size_t(C)]
                                              : chart.MidpointTable[size_t(ring)][size_t(C)][size_t(D)];
                    const engine::Angle p = engine::Angle(P);
                    if (member >= 1) {
                        bool ok = engine::AspectHitOrb(chart, p, M1, 1, 99) && engine::AspectHitOrb(chart, p, M2, 1, 99);
                        // Both midpoints must pass within the same range of numbers: one in 10 to
                        // 17 with the other in 18 to 21 is not enough.
                        if (member == 2)
                            ok = ok ||
                                 (engine::AnyAspectInRange(chart, p, M1, 10, 17) && engine::AnyAspectInRange(chart, p, M2, 10, 17)) ||
                                 (engine::AnyAspectInRange(chart, p, M1, 18, 21) && engine::AnyAspectInRange(chart, p, M2, 18, 21));
                        if (!ok) continue;
                    }
                    engine::Angle m1 = M1, m2 = M2;
                    const long long X = (long long)std::floor(engine::Midpoint(m1, m2));
                    // The class rule.
                    long long n = (long long)std::nearbyint(double(std::llabs(X - P) + 7200) / double(t));
                    int level;
                    if (t == 162000) {
                        if (n > 8) n -= 8;
                        level = (n == 0 || n == 8) ? 0 : n == 4 ? 1 : (n == 2 || n == 6) ? 2 : 3;
                    } else {
                        if (n % 2 == 1) n = 9;
                        else {
                            if (n > 16) n -= 16;
                            n = n / 2;
                        }
                        level = 4;
                    }
                    if (q.harmonicClass < level) continue;
                    const long long S = X % t, U = P % t, d = std::llabs(S - U), L = q.orbMinutes * 60LL + 30;
                    // The second test catches hits across the module's edge. With orb 120, L is
                    // 7230: remainders 80000 and 1000 differ by 79000, which is at least 81000 -
                    // 7230.
                    if (!(d <= L || d >= t - L)) continue;
                    const QString key = QStringLiteral("%1%2%3%4").arg(A, 2, 10, QLatin1Char('0')).arg(B, 2, 10, QLatin1Char('0')).arg(C, 2, 10, QLatin1Char('0')).arg(D, 2, 10, QLatin1Char('0'));
                    const QString mirror = QStringLiteral("%1%2%3%4").arg(C, 2, 10, QLatin1Char('0')).arg(D, 2, 10, QLatin1Char('0')).arg(A, 2, 10, QLatin1Char('0')).arg(B, 2, 10, QLatin1Char('0'));
                    // The pair-swapped picture has the same double midpoint. Once 00010203 is
                    // listed, 2/3//0/1 looks for that key and is skipped. Only listed rows add
                    // keys, so this test must follow the filters.
                    if (keys.contains(QLatin1Char('/') + mirror + QLatin1Char('/'))) continue;
                    keys += key + QLatin1Char('/');

                    PlainAbcdRow r;
                    const QString rm = names.RingGlyphs[size_t(ring)];
                    QString pic = names.FactorGlyphs[size_t(A)] + rm + QStringLiteral("/") + names.FactorGlyphs[size_t(B)] + rm +
                                  QStringLiteral("//") + names.FactorGlyphs[size_t(C)] + rm;
                    if (C != D) pic += QStringLiteral("/") + names.FactorGlyphs[size_t(D)] + rm;
                    QString bulletCol = QStringLiteral("0");
                    // Members 1 and 2 skip this test and keep 0 in the column without a bullet.
                    if (member == 0) {
                        if (engine::IsAnyAspect(chart, M1, M2)) pic += QStringLiteral(" ") + platform::GlyphChar(149);
                        else bulletCol = QStringLiteral("1");
                    }
                    QString markCol = QStringLiteral("1");
                    const auto& pt = q.point;
                    if (pt.ring != ring && pt.ring >= 0 && pt.ring <= 2) {
                        const QString m = engine::MatchAbcdPicture(chart, pt.mode, pt.factors[0], pt.factors[1], pt.factors[2], pt.ring, A, B, C, D, ring);
                        if (m == QLatin1String(" !")) {
                            pic += m;
                            markCol = QStringLiteral("0");
                        }
                    }
                    // This excludes the block above, so a row carries at most one of the two
                    // marks.
                    if (pt.ring == ring && pt.ring >= 0 && pt.ring <= 2 && q.yearsDiffer) {
                        const QString label = pt.label.trimmed();
                        const bool typed = (pt.mode == 8 || pt.mode == 52) && label.size() == 9 && label.contains(QLatin1String("//"));
                        if ((pt.mode >= 0 && pt.mode <= 3) || typed) {
                            const QString m = engine::MatchAbcdPictureRT(chart, pt.mode, pt.factors[0], pt.factors[1], pt.factors[2], pt.ring, A, B, C, D, q.orbMinutes <= 30 ? 3 : 2);
                            if (m == QLatin1String(" !!")) {
                                pic += m;
                                markCol = QStringLiteral("0");
                            }
                        }
                    }
                    long long s = S - U;
                    // Folds a hit across the edge back to the short way round: 79000 becomes
                    // -2000.
                    if (std::llabs(s) > L) s = s > 0 ? s - t : s + t;
                    const QString deg = engine::FormatDegDotMin(engine::Angle(X));
                    double angle = chart.AspectAngleTable[size_t(n)];
                    if (angle > 180) angle -= 360;
                    r.sub[1] = tables.AspectGlyphs45[size_t(n)];
                    r.sub[2] = pic;
                    r.sub[3] = deg;
                    r.sub[4] = PlainOrbText(s);
                    // Zero padding makes text order agree with number order: 8.05 becomes 008.05.
                    r.sub[5] = QString::asprintf("%06.2f", deg.toDouble());
                    r.sub[6] = QString::number(A);
                    r.sub[7] = QString::number(B);
                    r.sub[8] = QString::number(C);
                    r.sub[9] = QStringLiteral("1") + tables.AspectFormulaCodes[size_t(n)];
                    // The added 648000 keeps usual orbs positive and seven digits wide, so they
                    // too order as text: -2000 becomes 0646000.
                    r.sub[11] = QString::asprintf("%07lld", s + 648000);
                    r.sub[13] = tables.AspectFormulaCodes[size_t(n)] + QStringLiteral("1");
                    r.sub[15] = QString::number(X);
                    r.sub[16] = QString::number(angle);
                    r.sub[17] = QStringLiteral("0");
                    r.sub[18] = QString::number(ring);
                    r.sub[19] = markCol;
                    r.sub[20] = QString::number(D);
                    r.sub[23] = bulletCol;
                    r.sub[24] = QString::number(n);
                    r.sub[25] = QString::asprintf("%02d", D);
                    int places = 0;
                    // Counts places, not distinct factors, so C equal to D counts twice. The sum
                    // runs from 0 to 4 and indexes the five colours.
                    for (int f : {A, B, C, D}) places += f < 6 ? 1 : 0;
                    static const int32_t kColours[] = {-1, 0xFF00FF, 0xFF0000, 249, 0x8000};
                    r.colour = kColours[places];
                    rows.push_back(r);
                }
    return rows;
}

}  // namespace plainpictures
