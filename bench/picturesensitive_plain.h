/*
 * Finds triples of chart factors whose sum, difference or midpoint lies within an orb of a 45 or
 * 22.5 degree multiple from a target, and turns each hit into a row of 24 texts. PlainFamilyScan
 * takes the target from the request, while PlainTrv computes one per triple on ring 1. Both pass
 * position and target through PlainClass, then hand its result to FillColumns. Angles are whole
 * arc-seconds, 1296000 to the circle. Scans into one PlainList share its counter, so call order
 * sets the row numbers, but each scan starts its own duplicate list.
 */
#pragma once
// The sensitive-point list's loops written plainly, as the window reads them: every
// triple of the family's loops tested condition by condition, the picture, class rule
// and orb worked out inline, each row built as its column texts, and the listed
// orderings kept in one running text searched by substring. The tests take it as the
// reference of the rows, order and texts; the bench times it beside the scanner.
#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "picturetools/picturerow.h"
#include "pictureplain_common.h"

#include <QString>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace plainpictures::sensitive {

using engine::Angle;
using picturetools::PictureScanRequest;


// One listed hit: the factors a, b, c as indices, x the position reached and s its signed offset
// from the aspect, both in arc-seconds. FillColumns reads a, b, c and x, so they must be set
// before it runs.
struct PlainRow {
    int a = 0, b = 0, c = 0, ring = 0, family = 0, kind = 0, aspect = 0, mark = 1;
    Angle x = 0, s = 0;
    std::vector<QString> cells;
    // -1 is what both colour rules give when none of their cases applies.
    int32_t colour = -1, orbColour = -1;
    bool bold = false;
};

struct PlainList {
    std::vector<PlainRow> rows;
    int counter = 0;
};

// Zero-padding to seven digits makes text order equal number order for values from 0 to 9999999.
inline QString Seven(long long v) { return QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0')); }

// The last digit keeps apart angles that share a size: 90 gives "090.00", while 270, held as -90
// with the flag set, gives "090.01".
inline QString AngleText(double a, bool wasAbove180) {
    return QString::asprintf("%05.1f", std::fabs(a)) + (wasAbove180 ? "1" : "0");
}

// The class rule, the orb test and the offset of one candidate, as the list's rule reads.
struct PlainMatch {
    // When this is false, d, s, a and above keep their defaults, but R may already be set.
    bool kept = false;
    int R = 0;
    Angle d = 0, s = 0;
    double a = 0;
    bool above = false;
};

// X and P must already lie in 0 to 1295999, since a negative remainder would spoil the distance
// below. Classes below 4 work on 45 degree steps, class 4 on 22.5 degree steps.
inline PlainMatch PlainClass(Angle X, Angle P, int cls, int orb) {
    PlainMatch m;
    const long long M = cls == 4 ? 81000 : 162000;
    // Taking both remainders folds every multiple of M onto zero, so d alone tells how near the
    // pair is to some aspect; n then tells which one.
    const long long e = X % M, g = P % M;
    long long d = std::llabs(e - g);
    // The added 7200 (2 degrees) moves the rounding border down. For 90 degrees, (324000 + 7200) /
    // 162000 = 2.04, so n is 2.
    long long n = RoundEven(double(std::llabs((long long)X - P) + 7200) / double(M));
    int level = 0;
    if (M == 162000) {
        if (n > 8) n -= 8;
        m.R = int(n);
        // Lower levels are the stronger demand: 0 is conjunction, 1 opposition, 2 square, 3 the
        // odd 45 degree steps. A class admits its own level and those below. Step 8 is the full
        // circle and counts as 0 here, though R stays 8.
        level = (n == 0 || n == 8) ? 0 : n == 4 ? 1 : (n == 2 || n == 6) ? 2 : 3;
    } else {
        // Odd 22.5 degree steps share the single index 9; even ones are halved back to 45 degree
        // steps, so n = 6 (135 degrees) gives R = 3.
        if (n % 2 == 1) {
            m.R = 9;
        } else {
            if (n > 16) n -= 16;
            m.R = int(n / 2);
        }
        level = 4;
    }
    // The orb comes in minutes and gains half a minute: 60 gives 3630 arc-seconds.
    const long long tol = orb * 60LL + 30;
    if (level > cls || !(d <= tol || d >= M - tol)) return m;
    m.kept = true;
    long long s = e - g;
    // Example with M = 162000: e = 161990 and g = 20 give d = 161970, which becomes 30, and s =
    // 161970 - 162000 = -30, so X lies just short of the aspect.
    if (d > tol) {   // passed only across the module's end
        d = M - d;
        s = e > g ? e - g - M : e - g + M;
    }
    m.d = Angle(d);
    m.s = Angle(s);
    long long diff = (long long)X - P;
    if (diff < 0) diff += 1296000;
    // Counts the nearest 22.5 degree step of the directed difference from P to X, unlike n, which
    // uses the absolute difference.
    const long long U = (diff + 40501) / 81000;
    double a = 22.5 * double(U);
    // Must be read before the wrap: 270 sets the flag and then becomes -90. A difference just
    // under the full circle gives 360, so a ends as 0 with the flag set.
    m.above = a > 180;
    if (a > 180) a -= 360;
    m.a = a;
    return m;
}

inline int Personal(int f) { return f <= 5 ? 1 : 0; }

// Depends only on how many of the three are factors 0 to 5, repeats included: 2, 7, 4 count two.
inline int32_t Colour(int a, int b, int c) {
    switch (Personal(a) + Personal(b) + Personal(c)) {
    case 3: return 249;
    case 2: return 16711680;
    case 1: return 16711935;
    default: return -1;
    }
}

// Columns shared by the family rows and the t=r/v rows.
inline void FillColumns(PlainRow& row, const PlainMatch& m, const QString& formula, int family, int ring, int mark,
                 int kind, int counter) {
    const auto& t = engine::Aspects();
    const QString code = t.AspectFormulaCodes[size_t(m.R)];
    std::vector<QString>& c = row.cells;
    // Cells 0, 12 and 14 are left empty; the column numbers are fixed, so a cell cannot be dropped
    // without moving the rest.
    c.assign(24, QString());
    c[1] = t.AspectGlyphs45[size_t(m.R)];
    c[2] = formula;
    c[3] = engine::FormatDegDotMin(row.x);
    QString orb = engine::FormatDegDotMin(m.d);
    if (m.s < 0) orb = "-" + orb;
    // A small negative offset can print as "-0.00"; only the shown text loses the sign, since
    // cells 11 and 22 use m.s itself.
    if (orb == "-0.00") orb = "0.00";
    c[4] = orb;
    // Colour and bold follow the printed text, not the exact offset, so any offset shown as 0.00
    // is bold.
    const double v = std::fabs(orb.toDouble());
    row.orbColour = v <= 0.1 ? 249 : v <= 0.2 ? 16711680 : -1;
    row.bold = v == 0;
    c[5] = QString::asprintf("%06.2f", c[3].toDouble());
    c[6] = QString::number(row.b);
    c[7] = QString::number(row.a);
    c[8] = QString::number(row.c);
    c[9] = "1" + code;
    c[10] = QString::number(counter);
    // Adding 648000 (180 degrees) keeps the number positive, so the padded texts sort by signed
    // offset: -30 gives "0647970", 30 gives "0648030".
    c[11] = Seven(m.s + 648000LL);
    c[13] = code + "1";
    c[15] = QString::number(row.x);
    // Indexed by R: 5 to 7 are the steps past 180 written as negatives, 8 is the full circle, 9
    // the 22.5 degree steps.
    const double angles[10] = {0, 45, 90, 135, 180, -135, -90, -45, 0, 22.5};
    c[16] = QString::number(angles[m.R]);
    c[17] = QString::number(family);
    c[18] = QString::number(ring);
    c[19] = QString::number(mark);
    c[20] = QString::number(kind);
    c[21] = QString::number(m.a);
    c[22] = code + ((m.R == 0 || m.R == 8) ? QString() : AngleText(m.a, m.above)) + (m.s < 0 ? "0" : "1") +
            Seven(m.s + 648000LL);
    // The factors go in backwards, two digits each: a = 1, b = 2, c = 13 gives "130201".
    c[23] = QString::asprintf("%02d%02d%02d", row.c, row.b, row.a);
}

inline Angle Mod360(long long v) {
    // The remainder keeps the sign of v, so a negative difference needs one more circle: -1
    // becomes 1295999.
    v %= 1296000;
    return Angle(v < 0 ? v + 1296000 : v);
}

inline Angle MidOfMid(Angle a, Angle b, Angle c) {
    // The inner midpoint is rounded to a whole arc-second before it is used; rounding only once at
    // the end could give another result.
    Angle ab = engine::RoundHalfEven(engine::Midpoint(a, b));
    return Mod360(engine::RoundHalfEven(engine::Midpoint(ab, c)));
}

// One family scan of the window, transcribed.
inline void PlainFamilyScan(engine::ChartState& ch, const PictureScanRequest& q, int family, int ring, int cls,
                     PlainList& list) {
    const auto& pos = ch.ChartPositions;
    const Angle P = q.point;
    const int L = q.personalPointsOnly ? 5 : (q.chkTransNeptune ? 21 : 13);
    const int reqRing = q.hitListRequest[5], mode = q.hitListRequest[0];
    // Each entry ends in a slash that also opens the next, so a search for "/1+2-3/" cannot match
    // inside "11+2-3".
    QString keys = "/";
    auto n = [](int v) { return QString::number(v); };
    for (int A = 0; A <= L; ++A) {
        for (int B = family == 3 ? 1 : 0; B <= L; ++B) {
            int firstC = family == 3 ? 1 : 0, lastC = L;
            // With C held at 0, the repeat test below also removes A = 0 and B = 0.
            if ((family == 0 && q.CheckAR[0]) || (family == 2 && q.CheckAR[1])) lastC = 0;
            for (int C = firstC; C <= lastC; ++C) {
                // In A+B-C a repeated factor would cancel and leave a single position.
                if (A == C || B == C) continue;
                // Off ring 2, factor 0 enters a sum only as C, where the formula text leaves it
                // out.
                if (family == 1 && ring != 2 && (A == 0 || B == 0)) continue;
                if (family == 2 && A == B) continue;
                if (family == 3 && !(A < B)) continue;
                if (q.personalPicturesOnly && !(A <= 5 || B <= 5 || C <= 5)) continue;
                long long X = 0;
                if (family == 0) X = Mod360((long long)pos[ring][A] + pos[ring][B] - pos[ring][C]);
                if (family == 1)
                    X = ring == 2 ? Mod360((long long)pos[0][A] + pos[0][B] + pos[2][C])
                                  : Mod360((long long)pos[ring][A] + pos[ring][B] + pos[ring][C]);
                if (family == 2)
                    X = ring == 2 ? Mod360((long long)pos[2][0] + pos[0][A] - pos[0][B] - pos[0][C])
                                  : Mod360((long long)pos[ring][A] - pos[ring][B] - pos[ring][C]);
                if (family == 3) X = MidOfMid(pos[ring][A], pos[ring][B], pos[ring][C]);
                const PlainMatch m = PlainClass(Angle(X), P, cls, q.orbMinutes);
                if (!m.kept) continue;
                QString key;
                if (family == 0) key = "/" + n(B) + "+" + n(A) + "-" + n(C) + "/";
                if (family == 1) key = "/" + n(A) + "+" + n(B) + "+" + n(C) + "/";
                if (family == 2) key = "/" + n(A) + "-" + n(B) + "-" + n(C) + "/";
                if (family == 3) key = "/" + n(A) + "|" + n(B) + "||" + n(C) + "/";
                if (keys.contains(key)) continue;
                const auto& shown = ring == 0 ? q.glyphs.imgStarR : ring == 1 ? q.glyphs.imgStarT : q.glyphs.imgStarV;
                if (!shown[A] || !shown[B] || !shown[C]) continue;

                PlainRow row;
                row.a = A, row.b = B, row.c = C, row.ring = ring, row.family = family, row.kind = family;
                row.x = Angle(X), row.s = m.s, row.aspect = m.R;
                row.colour = Colour(A, B, C);
                const QString ops[4][2] = {{"+", "-"}, {"+", "+"}, {"-", "-"}, {"/", "//"}};
                const QString rm = RingMark(ring);
                QString text = Glyph(A) + rm + ops[family][0] + Glyph(B) + rm;
                if (C != 0) text += ops[family][1] + Glyph(C) + rm;
                int mark = 1;
                QString marks;
                // This case needs a ring other than the requested one and the next needs the same
                // ring, so at most one of them fills marks.
                if (family <= 2 && ring != reqRing && reqRing >= 0 && reqRing <= 2)
                    marks = engine::MatchSensitivePicture(ch, mode, q.hitListRequest[1], q.hitListRequest[2],
                                                          q.hitListRequest[3], reqRing, family, A, B, C, ring);
                const QString label = q.pointLabel.trimmed();
                if (family == 0 && ring == reqRing && reqRing >= 0 && reqRing <= 2 &&
                    q.chartYears[1] != q.chartYears[0] &&
                    ((mode >= 0 && mode <= 3) || ((mode == 8 || mode == 52) && label.size() == 9 && label.contains("//"))))
                    marks = engine::MatchSameAsPicture(ch, mode, q.hitListRequest[1], q.hitListRequest[2],
                                                       q.hitListRequest[3], reqRing, 2, A, B, C, 1,
                                                       q.orbMinutes <= 30 ? 3 : 2);
                // The mark turns 0 only for matched pictures; the brackets added below do not
                // affect it.
                if (!marks.isEmpty()) mark = 0;
                text += marks;
                if (!engine::AspectMark(ch, pos[ring][B], pos[ring][C], 1, 31, 33).isEmpty()) text += "[";
                if (!engine::AspectMark(ch, pos[ring][A], pos[ring][C], 1, 31, 36).isEmpty()) text += "]";
                row.mark = mark;
                FillColumns(row, m, text, family, ring, mark, family, list.counter);
                list.rows.push_back(row);
                // Only listed rows are recorded. After A = 1, B = 2, C = 3, the later A = 2, B = 1
                // builds "/1+2-3/" and is skipped.
                if (family == 0) keys += n(B) + "+" + n(A) + "-" + n(C) + "/" + n(A) + "+" + n(B) + "-" + n(C) + "/";
                if (family == 1) {
                    const int f[3] = {A, B, C};
                    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                    for (const auto& o : orders) keys += n(f[o[0]]) + "+" + n(f[o[1]]) + "+" + n(f[o[2]]) + "/";
                }
                if (family == 2) keys += n(A) + "-" + n(B) + "-" + n(C) + "/" + n(A) + "-" + n(C) + "-" + n(B) + "/";
                if (family == 3) keys += n(A) + "|" + n(B) + "||" + n(C) + "/" + n(B) + "|" + n(A) + "||" + n(C) + "/";
                ++list.counter;
            }
        }
    }
}

// The t=r/v list, transcribed.
inline PlainList PlainTrv(const engine::ChartState& ch, const PictureScanRequest& q) {
    PlainList list;
    const auto& pos = ch.ChartPositions;
    const int L = q.chkTransNeptune ? 21 : 13;
    const int fam = q.family;
    QString keys = "/";
    auto n = [](int v) { return QString::number(v); };
    auto plain = [&](int r, int A, int B, int C) -> Angle {
        switch (fam) {
        case 0: return Mod360((long long)pos[r][A] + pos[r][B] - pos[r][C]);
        case 1: return Mod360((long long)pos[r][A] + pos[r][B] + pos[r][C]);
        case 2: return Mod360((long long)pos[r][A] - pos[r][B] - pos[r][C]);
        default: return MidOfMid(pos[r][A], pos[r][B], pos[r][C]);
        }
    };
    for (int A = 0; A <= L; ++A)
        for (int B = 0; B <= L; ++B)
            for (int C = 0; C <= L; ++C) {
                bool shown = true;
                // A factor must be shown on all three rings, as each row draws on all of them.
                for (int f : {A, B, C})
                    shown = shown && q.glyphs.imgStarR[f] && q.glyphs.imgStarT[f] && q.glyphs.imgStarV[f];
                if (!shown) continue;
                if (A == C || B == C) continue;
                const Angle T = plain(1, A, B, C);
                Angle Rp = plain(0, A, B, C);
                Angle V = 0;
                if (fam == 0 || fam == 3) V = plain(2, A, B, C);
                if (fam == 1) V = Mod360((long long)pos[0][A] + pos[0][B] + pos[2][C]);
                if (fam == 2) V = Mod360((long long)pos[2][A] - pos[0][B] - pos[0][C]);
                // The position tested is the midpoint of the ring 0 value and V; the ring 1 value
                // T takes the part of the target point.
                const Angle X = Mod360(engine::RoundHalfEven(engine::Midpoint(Rp, V)));
                const PlainMatch m = PlainClass(X, T, q.harmonicClass, q.orbMinutes);
                if (!m.kept) continue;
                if (keys.contains("/" + n(B) + "+" + n(A) + "-" + n(C) + "/")) continue;
                PlainRow row;
                // Kind 10 and up, together with mark 2, sets these rows apart from those of
                // PlainFamilyScan.
                row.a = A, row.b = B, row.c = C, row.ring = 1, row.family = fam, row.kind = 10 + fam;
                row.x = X, row.s = m.s, row.aspect = m.R, row.mark = 2;
                row.colour = Colour(A, B, C);
                QString text;
                if (fam == 0) text = C == 0 ? Glyph(A) + "+" + Glyph(B) : Glyph(A) + "+" + Glyph(B) + "-" + Glyph(C);
                if (fam == 1) text = Glyph(A) + "+" + Glyph(B) + "+" + Glyph(C);
                if (fam == 2) text = C == 0 ? Glyph(A) + "-" + Glyph(B) : Glyph(A) + "-" + Glyph(B) + "-" + Glyph(C);
                if (fam == 3) text = A == B ? Glyph(A) + "/" + Glyph(C) : Glyph(A) + "/" + Glyph(B) + "//" + Glyph(C);
                FillColumns(row, m, text, fam, 1, 2, 10 + fam, list.counter);
                list.rows.push_back(row);
                keys += n(B) + "+" + n(A) + "-" + n(C) + "/" + n(A) + "+" + n(B) + "-" + n(C) + "/";
                // A/A//C is the same midpoint as C/C//A, so the twin is blocked too: A = B = 2, C
                // = 5 adds "5+5-2", which stops A = B = 5, C = 2.
                if (fam == 3 && A == B) keys += n(C) + "+" + n(C) + "-" + n(A) + "/";
                ++list.counter;
            }
    return list;
}

}  // namespace plainpictures::sensitive
