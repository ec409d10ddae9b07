/*
 * A call scans one family of pictures in one ring and appends its hits to the caller's rows. Each
 * triple passes the cheap filters first, then its position is computed, classed against the
 * requested point and tested for orb, repetition and shown glyphs. The record of listed orderings
 * lives for one call, while the row counter belongs to the caller and runs on from call to call.
 */
#pragma once
// The multi-ring list's ring scans written plainly, as the window reads them: every
// triple tested condition by condition, the picture, class rule and orb worked out
// inline, each row built as its column texts, and the listed orderings kept in one
// running text searched by substring. The tests take it as the reference of the
// rows, order and texts; the bench times it beside the scanner.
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

namespace plainpictures::multiring {

using engine::Angle;
using picturetools::PictureScanRequest;

// Filled by position in the scan, so the order of the fields matters. x is the picture's place, s
// its signed distance from the point in arc seconds, and a colour of -1 means that no highlight
// applies.
struct PlainRow {
    int a, b, c, ring, family;
    Angle x, s;
    std::vector<QString> cells;
    int32_t colour, orbColour;
    bool bold;
};

// Sums are taken in long long and brought into 0..1295999; -3600 becomes 1292400.
inline Angle Mod360(long long v) {
    v %= 1296000;
    return Angle(v < 0 ? v + 1296000 : v);
}

// One family in one ring, transcribed from the window's loops.
inline void PlainRingScan(engine::ChartState& ch, const PictureScanRequest& q, int fam, int ring, int opt,
                   std::vector<PlainRow>& rows, int& counter) {
    const auto& pos = ch.ChartPositions;
    const auto& t = engine::Aspects();
    const int n = q.chkTransNeptune ? 21 : 13;
    // The dial is 22.5 degrees for option 4 and 45 degrees otherwise. The orb gets half a minute
    // extra: 10 minutes make 630 seconds.
    const long long M = opt == 4 ? 81000 : 162000;
    const long long R = q.orbMinutes * 60LL + 30;
    QString label;
    const auto& labels = engine::Names().RingLabels;
    const int dm = ch.DirectionMode;
    if (ring <= 1) label = labels[ring];
    // The direction mode decides what ring 2 is called. In modes 0 and 1 ring 3 takes the label
    // that ring 2 has in the other of the two.
    if (ring == 2) label = dm == 0 ? labels[2] : dm == 1 ? labels[3] : dm == 2 ? labels[ch.LunarArcType * 2 + 4]
                         : dm == 3 ? labels[5] : QString();
    if (ring == 3) label = dm == 0 ? labels[3] : dm == 1 ? labels[2] : QString();
    // Every key ends in a slash and the text starts with one, so a search with a leading slash
    // matches whole keys only: "/1,2,3/" is not found inside "/11,2,3/".
    QString listed = QStringLiteral("/");
    auto key = [](int x, int y, int z) { return QStringLiteral("%1,%2,%3/").arg(x).arg(y).arg(z); };
    const int firstA = fam == 1 ? 1 : 0, firstB = fam == 1 ? 1 : 0, firstC = (fam == 1 || fam == 3) ? 1 : 0;
    for (int A = firstA; A <= n; ++A)
        for (int B = firstB; B <= n; ++B)
            for (int C = firstC; C <= n; ++C) {
                if (C == A || C == B) continue;
                // A - A - C would cancel to -C, so family 2 needs two different factors; families
                // 0 and 1 do allow A twice.
                if (fam == 2 && A == B) continue;
                if (fam == 3 && !(A < B)) continue;
                if (q.personalPicturesOnly && !(A <= 5 || B <= 5 || C <= 5)) continue;
                Angle V = 0;
                if (fam == 0) V = Mod360((long long)pos[ring][A] + pos[ring][B] - pos[ring][C]);
                if (fam == 1) V = Mod360((long long)pos[ring][A] + pos[ring][B] + pos[ring][C]);
                if (fam == 2) V = Mod360((long long)pos[ring][A] - pos[ring][B] - pos[ring][C]);
                if (fam == 3) {
                    Angle x = pos[ring][A], y = pos[ring][B];
                    // The inner midpoint is rounded to whole seconds before it is paired with C.
                    // Rounding only once at the end could move the result by a second.
                    Angle ab = engine::RoundHalfEven(engine::Midpoint(x, y));
                    Angle z = pos[ring][C];
                    V = Mod360(engine::RoundHalfEven(engine::Midpoint(ab, z)));
                }
                const long long d = V % M, e = q.point % M, D = std::llabs(d - e);
                // Counts the dial steps between picture and point. A distance of 90 degrees gives
                // (324000 + 7200) / 162000 = 2.04, so class 2; on the 22.5-degree dial it gives
                // 4.09, halved to the same class 2. An odd count there is class 9.
                long long np = RoundEven(double(std::llabs((long long)V - q.point) + 7200) / double(M));
                int cls = 0, level = 4;
                if (M == 162000) {
                    cls = int(np);
                    if (cls > 8) cls -= 8;   // as the class rule folds the far side
                    level = (cls == 0 || cls == 8) ? 0 : cls == 4 ? 1 : (cls == 2 || cls == 6) ? 2 : 3;
                } else {
                    cls = np % 2 ? 9 : int((np > 16 ? np - 16 : np) / 2);
                }
                // Option 0 keeps classes 0 and 8, option 1 adds class 4, option 2 adds 2 and 6,
                // and option 3 the odd ones. On the small dial the level stays 4, which option 4
                // passes.
                if (opt < level) continue;
                // Remainders at opposite ends of the dial are close as well. With M = 162000 and R
                // = 630, d = 161900 and e = 100 differ by 161800, which is at least 161370 and so
                // a hit.
                if (!(D <= R || D >= M - R)) continue;
                if (listed.contains(QLatin1Char('/') + key(A, B, C))) continue;
                if (ring != 3) {
                    const auto& shown = ring == 0 ? q.glyphs.imgStarR : ring == 1 ? q.glyphs.imgStarT : q.glyphs.imgStarV;
                    if (!shown[A] || !shown[B] || !shown[C]) continue;
                }
                const QString ops[4][2] = {{"+", "-"}, {"+", "+"}, {"-", "-"}, {"/", "//"}};
                QString text = label + Glyph(A) + ops[fam][0] + Glyph(B);
                if (!((fam == 0 || fam == 2) && C == 0)) text += ops[fam][1] + Glyph(C);
                if (!engine::AspectMark(ch, pos[ring][B], pos[ring][C], 1, 31, 33).isEmpty()) text += "[";
                if (fam != 1 && !engine::AspectMark(ch, pos[ring][A], pos[ring][C], 1, 31, 36).isEmpty()) text += "]";
                // Takes the short way round with its sign: in the example above, 161900 - 100 -
                // 162000 = -200, so the picture lies 200 seconds before the point.
                const long long s = D <= R ? d - e : (d > e ? d - e - M : d - e + M);
                PlainRow row{A, B, C, ring, fam, V, Angle(s), {}, -1, -1, false};
                const int personal = (A <= 5) + (B <= 5) + (C <= 5);
                row.colour = personal == 3 ? 249 : personal == 2 ? 16711680 : personal == 1 ? 16711935 : -1;
                // Seconds are dropped before the limits apply, so 659 seconds still count as 10
                // minutes. Bold means less than one full minute.
                const long long minutes = std::llabs(s) / 60;
                row.orbColour = minutes <= 10 ? 249 : minutes <= 20 ? 16711680 : -1;
                row.bold = minutes == 0;
                auto& c = row.cells;
                // Cells 0, 12 and 14 stay empty; the indexes are column numbers and must not
                // shift.
                c.assign(20, QString());
                const QString code = t.AspectFormulaCodes[cls];
                c[1] = t.AspectGlyphs45[cls];
                c[2] = text;
                c[3] = engine::FormatDegDotMin(V);
                // The minus sign appears only from a full minute on, since a smaller distance
                // shows no minutes.
                c[4] = (s < 0 && std::llabs(s) >= 60 ? "-" : "") + engine::FormatDegDotMin(Angle(std::llabs(s)));
                c[5] = QString::asprintf("%06.2f", c[3].toDouble());
                c[6] = QString::number(B);
                c[7] = QString::number(A);
                c[8] = QString::number(C);
                c[9] = "1" + code;
                c[10] = QString::number(counter);
                // Half a circle is added so that signed distances sort as text: -200 becomes
                // "0647800" and 200 becomes "0648200".
                c[11] = QStringLiteral("%1").arg(s + 648000, 7, 10, QLatin1Char('0'));
                c[13] = code + "1";
                c[15] = QString::number(V);
                const double deg = ch.AspectAngleTable[cls];
                c[16] = QString::number(deg > 180 ? deg - 360 : deg);
                c[17] = QString::asprintf("%02d%02d%02d", A, B, C);
                c[18] = QString::number(ring);
                c[19] = QString::number(fam);
                // Only rows that are really listed record their orderings, so the first one met
                // wins: once 2+5-7 is in, 5+2-7 is skipped.
                rows.push_back(row);
                // The equivalent orderings of the family.
                if (fam == 0) listed += key(A, B, C) + key(B, A, C);
                if (fam == 1)
                    listed += key(A, B, C) + key(A, C, B) + key(B, A, C) + key(B, C, A) + key(C, A, B) + key(C, B, A);
                if (fam == 2) listed += key(A, B, C) + key(A, C, B);
                if (fam == 3) listed += key(A, B, C);
                ++counter;
            }
}

}  // namespace plainpictures::multiring
