/*
 * Three scans share one set of helpers: a candidate is classed by its distance, given an orb for
 * that class, tested on the dial, put through the scan's own conditions and then turned into texts
 * by the common row builder. Positions and midpoints are read from the chart's tables, which must
 * already be filled for the same chart. The scans append to the same rows and none clears them, so
 * the order of the calls is the order of the list.
 */
#pragma once
// The same-as window's scans written plainly, as the window reads them: the nested
// loops of the same-as list, the reciprocal list of a ring and the midpoint test,
// every candidate tested condition by condition, class, orb and directed filter
// worked out inline and each row built as its column texts. The tests take it as the
// reference of the rows, order and texts; the bench times it beside the scanner.
#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "picturetools/sameas.h"
#include "platform/encoding.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace plainpictures::sameas {

using engine::Angle;
using engine::ChartState;
using picturetools::SameAsRequest;

inline QString G(int code) { return QString(platform::GlyphChar(code)); }

// The cells have no fixed indexes: a cell's column is its place in the chain of appends in add().
struct PlainRow {
    QStringList cells;
    int32_t factorColour, pictureColour, orbColour;
    bool bold;
};

// Holds references only, so the chart and the request must outlive it.
struct Plain {
    ChartState& s;
    const SameAsRequest& q;
    std::vector<PlainRow> rows;

    Angle P(int ring, int f) const { return s.ChartPositions[ring][f]; }
    Angle MP(int ring, int i, int j) const { return s.MidpointTable[ring][i][j]; }
    bool R(int f) const { return q.glyphs.imgStarR[f]; }
    bool T(int f) const { return q.glyphs.imgStarT[f]; }
    bool V(int f) const { return q.glyphs.imgStarV[f]; }
    long M() const { return q.module2230 ? 81000 : 162000; }

    // Both dials give the same class for the same angle: 324000 seconds (90 degrees) round to 2
    // steps of 45 degrees, or to 4 steps of 22.5 that are halved to 2. Odd steps of 22.5 are class
    // 9.
    int classOf(long X, long Y) const {
        const int qq = int(std::nearbyint((std::labs(X - Y) + 7200.0) / double(M())));
        if (M() == 81000) return qq % 2 == 1 ? 9 : qq / 2;
        return qq;
    }
    // The widening is added to the factor, not multiplied by it: an orb of 3600 with factor 1.5
    // and 20 percent gives 3600 * 1.7 = 6120. Class 9 can borrow the orb of class 1.
    long orbOf(int n, bool single, bool wide, bool capEvery) const {
        double v = single ? s.OrbFactor : 1;
        if (wide) v = v + s.OrbPercent / 100.0;
        long F = std::lrint(s.AspectOrbs[n] * v);
        if (s.OrbSingle2230 == 1 && n == 9) F = std::lrint(s.AspectOrbs[1] * v);
        // This early return spares a single factor's class 9 orb from the limit below, unless the
        // caller asks for the limit everywhere.
        if (n == 9 && single && s.OrbSingle2230 == 1 && !capEvery) return F;
        // An orb above 3630 becomes exactly 3690, so 6120 turns into 3690; 3630 and less stay as
        // they are.
        if (q.orb60 && F > 3630) F = 3690;
        return F;
    }
    // The second test catches neighbours across the dial's seam: remainders 161900 and 100 are 200
    // seconds apart on a dial of 162000.
    bool hit(long X, long Y, long F) const {
        const long d = std::labs(X % M() - Y % M());
        return d <= F || d >= M() - F;
    }
    bool dh(long a, long b) const { return engine::AspectHitOrb(s, Angle(a), Angle(b), 1, 2); }

    static QString pad2(int n) { return n <= 9 ? "0" + QString::number(n) : QString::number(n); }

    // k = 22, one past the last factor code, marks a row of the midpoint test, which has no single
    // factor. pairRing is the ring where the two halves are checked for an aspect between them,
    // and c is the class of the counterpart aspect.
    void add(int i, int j, int k, long X, long Y, int n, long F, int ring, int pairRing, int c) {
        const auto& names = engine::Names();
        const auto& t = engine::Aspects();
        PlainRow row;
        QStringList& x = row.cells;
        const bool test = k == 22;
        x << QString() << (test ? QString() : names.FactorGlyphs[k]) << t.AspectGlyphs45[n];
        QString pic = names.FactorGlyphs[i];
        if (i != j) pic += "/" + names.FactorGlyphs[j];
        if (ring == 3) pic += G(217);
        if (i != j && !engine::AspectMark(s, P(pairRing, i), P(pairRing, j), 1, 1, 22).isEmpty()) pic += " " + G(149);
        x << pic;
        long sdiff = X - Y;
        if (sdiff < 0) sdiff += 1296000;
        // Rounds to the nearest 22.5-degree step: a difference of -324000 becomes 972000, step 12,
        // 270 degrees, and is shown as -90.
        double a = double((sdiff + 40501) / 81000) * 22.5;
        if (a > 180) a -= 360;
        x << (s.AspectAngleTable[n] == 360 ? QString("0") : QString::number(a, 'g', 10));
        const long xm = X % M(), ym = Y % M(), d = std::labs(xm - ym);
        const long orb = d <= F ? d : M() - d;
        // Across the seam the sign turns round: remainders 161900 and 100 give an orb of 200 with
        // X behind Y, so "-0.03".
        const bool neg = d <= F ? xm < ym : xm > ym;
        QString ot = QString("%1.%2").arg(orb / 3600).arg((orb % 3600) / 60, 2, 10, QChar('0'));
        if (neg && ot != "0.00") ot = "-" + ot;
        // The pair is written in both orders, "0312" and "1203" for 3 and 12, so the rows can be
        // sorted by either half.
        x << ot << QString::number(i) << QString::number(j) << QString::number(k) << "0" + t.AspectFormulaCodes[n]
          << pad2(k) << pad2(i) + pad2(j) << pad2(j) + pad2(i) << QString("%1").arg(orb, 8, 10, QChar('0'))
          << QString::number(n);
        // The empty cells keep the number of columns equal for both kinds of row.
        if (test) x << "" << "" << "";
        else x << t.AspectGlyphs45[c] << "0" + t.AspectFormulaCodes[c] << QString::number(ring);
        // The orb is compared as degrees.minutes: 900 seconds are 0.15. The tiny addition keeps
        // floating-point error from pushing a value on the limit over it.
        const double shown = double(orb / 3600) + double((orb % 3600) / 60) / 100.0;
        const double red = n == 9 ? 0.10 : 0.15, blue = n == 9 ? 0.20 : 0.30;
        row.orbColour = shown <= red + 1e-9 ? 249 : shown <= blue + 1e-9 ? 16711680 : -1;
        row.bold = ot == "0.00";
        row.factorColour = !test && k <= 5 ? 249 : -1;
        // A single factor counts twice here, so i = j = 3 gets the colour of a pair with both
        // codes up to 5.
        const int personal = (i <= 5) + (j <= 5);
        row.pictureColour = personal == 2 ? 249 : personal == 1 ? 16711680 : -1;
        rows.push_back(row);
    }

    // A transit hit counts only if the same factor and picture are also in aspect in the radix.
    void sameAs() {
        for (int k = 0; k <= 21; ++k)
            for (int i = 0; i <= 21; ++i)
                for (int j = 1; j <= 21; ++j) {
                    if (k == i || k == j) continue;
                    if (j < i) continue;
                    if (!T(k) || !R(k) || !R(i) || !R(j) || !T(i) || !T(j)) continue;
                    // Two single factors would be found from either side, so only the order k < i
                    // is kept.
                    if (i == j && !(k < i)) continue;
                    if (i != j && q.single) continue;
                    const long X = MP(1, i, j), Y = P(1, k);
                    const int n = classOf(X, Y);
                    const bool wide = (i != j && (k == 1 || k == 2)) || (i == j && (i == 1 || i == 2));
                    const long F = orbOf(n, i == j, wide, false);
                    if (!hit(X, Y, F)) continue;
                    const long radixPicture = i == j ? P(0, i) : MP(0, i, j);
                    if (engine::AspectMark(s, radixPicture, P(0, k), 1, i == j ? 32 : 1, -1) != " !!") continue;
                    if (q.directedFilter && !directedPasses(i, j, k, 2, true)) continue;
                    add(i, j, k, X, Y, n, F, 1, 1, engine::AspectIndex2230(s, P(0, k), radixPicture));
                }
    }
    // Pictures of the given ring are matched with transit factors, then the reverse is required:
    // the transit picture against the same factor in that ring.
    void reciprocal(int ring) {
        for (int k = ring == 0 ? 1 : 0; k <= 21; ++k)
            for (int i = 0; i <= 21; ++i)
                for (int j = 1; j <= 21; ++j) {
                    if (j < i) continue;
                    if (!T(k) || !T(i) || !T(j)) continue;
                    if (ring == 0 && (!R(i) || !R(j))) continue;
                    if (ring != 0 && (!V(i) || !V(j))) continue;
                    if (i == j && !(k <= i)) continue;
                    if (i != j && q.single) continue;
                    const long X = MP(ring, i, j), Y = P(1, k);
                    const int n = classOf(X, Y);
                    const bool wide = (i != j && (k == 1 || k == 2)) || (i == j && (i == 1 || i == 2));
                    const long F = orbOf(n, i == j, wide, false);
                    if (!hit(X, Y, F)) continue;
                    const long transitPicture = i == j ? P(1, i) : MP(1, i, j);
                    // For one factor against itself the reverse would compare the same two places
                    // again, so it is not asked for.
                    if (!(k == i && i == j) && engine::AspectMark(s, P(ring, k), transitPicture, 1, 1, 0) != " !")
                        continue;
                    if (q.directedFilter && i != j && !directedPasses(i, j, k, ring == 3 ? 3 : 2, false)) continue;
                    add(i, j, k, X, Y, n, F, ring, ring, engine::AspectIndex2230(s, P(ring, k), transitPicture));
                }
    }
    // Compares the point halfway between the radix and directed midpoints of a pair with the
    // pair's transit midpoint. Neither the shown glyphs nor the single option plays a part, and
    // the orb limit holds for class 9 too.
    void midpointTest() {
        for (int i = 0; i <= 21; ++i)
            for (int j = 1; j <= 21; ++j) {
                if (j < i) continue;
                Angle a = MP(0, i, j), b = MP(2, i, j);
                const long X = engine::RoundHalfEven(engine::Midpoint(a, b)), Y = MP(1, i, j);
                const int n = classOf(X, Y);
                const long F = orbOf(n, i == j, i == j && (i == 1 || i == 2), true);
                if (!hit(X, Y, F)) continue;
                add(i, j, 22, X, Y, n, F, -1, 1, 0);
            }
    }
    // For a pair, one contact between the radix and ring v is enough: the factor with the other
    // ring's midpoint, or one half with the other half. A single picture instead needs k or i to
    // meet a third shown factor from 0 to 5, always between rings 0 and 2, whatever v is.
    bool directedPasses(int i, int j, int k, int v, bool singles) const {
        if (i != j)
            return dh(P(v, k), MP(0, i, j)) || dh(P(0, k), MP(v, i, j)) || dh(P(0, i), P(v, j)) || dh(P(v, i), P(0, j));
        if (!singles) return true;
        for (int z = 0; z <= 5; ++z) {
            if (z == k || z == i) continue;
            if (R(z) && dh(P(2, k), P(0, z))) return true;
            if (R(z) && dh(P(2, i), P(0, z))) return true;
            if (V(z) && dh(P(0, k), P(2, z))) return true;
            if (V(z) && dh(P(0, i), P(2, z))) return true;
        }
        return false;
    }
};


}  // namespace plainpictures::sameas
