/*
 * Lists which chart points fall on a chosen arm or on its midpoints with other factors, measured
 * within a repeating module, and prepares those rows for display. One routine does the search for
 * both plain and mirrored points and appends ArmRow records. The text and sort functions derive
 * their results from such a record, so a row carries no stored strings. Header clicks change a
 * small sort state, which SortArmRows then applies to the rows. The layout function is separate
 * and computes list and result positions from the window height.
 */
#include "midpoints/arms.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "midpoints/formularow.h"

#include <algorithm>
#include <cstdlib>

namespace midpoints {

namespace {

constexpr int kLastArm = 21;

bool ValidArmRing(int ring) { return ring >= 0 && ring < kArmRingCount; }

// The list's sort class c of the aspect class n.
int SortClass(int n) {
    // Classes 0 and 8 share a sort group, as do 2 and 6. Those not named, such as 1, 3, 5 and 7,
    // fall into group 3.
    switch (n) {
        case 0:
        case 8: return 0;
        case 4: return 1;
        case 2:
        case 6: return 2;
        case 9: return 9;
        default: return 3;
    }
}

// A factor's glyph followed by the mark of its ring.
QString GlyphOnRing(int factor, int ring) {
    const engine::NameTables& names = engine::Names();
    return engine::FactorGlyph(names, factor) + names.RingGlyphs[size_t(ring)];
}

// The orb as the list writes it: degrees-point-minutes, "-" before a negative orb,
// except that an orb under a minute behind is "0.00", not "-0.00".
QString OrbText(Angle signedOrb) {
    const QString d = engine::FormatDegDotMin(signedOrb < 0 ? -signedOrb : signedOrb);
    if (signedOrb < 0 && d != QLatin1String("0.00")) return u'-' + d;
    return d;
}

// Degrees and minutes of a longitude as FormatDegDotMin writes them, as one number
// (sub-item 5, "000.00" of sub-item 3, compares as this number does).
int DegDotMinNumber(Angle p) {
    // Angles count 3600 units to the degree. 163800 gives d = 45 and m = 30, hence 4530; leftover
    // seconds are dropped and 360 degrees wraps to 0.
    int64_t d = int64_t(p) / 3600, m = (int64_t(p) % 3600) / 60;
    if (m >= 60) {
        m -= 60;
        d += 1;
    }
    if (d >= 360) d -= 360;
    return int(d * 100 + m);
}

QString Padded(int64_t n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

void ListArms(const engine::ChartState& chart, const ArmRequest& q, bool mirror, std::vector<ArmRow>& out) {
    const int k = q.arm, R = q.midpointRing, S = q.pointRing;
    // An arm or ring out of range adds no rows, which also protects the table lookups below.
    if (k < 0 || k > kLastArm || !ValidArmRing(R) || !ValidArmRing(S)) return;
    const Angle m = q.chkOrb2230 ? engine::kModule2230 : engine::kModule45;
    // This limits partners and points but not the arm itself.
    const int last = q.transNeptune ? 21 : 13;
    // The mirror pass swaps the points and both sets of shown flags. The midpoints come from the
    // same table in either pass.
    const auto& iShown = mirror ? q.mirrorShown[size_t(R)] : q.shown[size_t(R)];
    const auto& jShown = mirror ? q.mirrorShown[size_t(S)] : q.shown[size_t(S)];
    const auto& points = mirror ? chart.MirrorPositions[size_t(S)] : chart.ChartPositions[size_t(S)];
    for (int i = 0; i <= last; ++i) {
        if (!iShown[size_t(i)]) continue;
        const Angle M = chart.MidpointTable[size_t(R)][size_t(i)][size_t(k)];
        for (int j = 0; j <= last; ++j) {
            if (!jShown[size_t(j)]) continue;
            // The partner loop also visits the arm itself, and that entry serves as the direct
            // row. With arm 3, partner 3 and point 7 is direct, partner 5 and point 7 is a
            // midpoint row, and partner 5 with point 3 or 5 is skipped.
            const bool direct = i == k && j != k;
            const bool onMidpoint = i != k && j != i && j != k;
            if (!direct && !onMidpoint) continue;
            const Angle P = points[size_t(j)];
            const int64_t v = int64_t(M) % m, w = int64_t(P) % m;
            int64_t d = std::llabs(v - w);
            const int n = engine::AspectClass(M, P, m);
            // Direct rows get their orb multiplied by OrbFactor; midpoint rows use the plain orb
            // of the aspect class.
            const int64_t orb = int64_t(chart.AspectOrbs[size_t(n)]) * (direct ? chart.OrbFactor : 1);
            // The second test catches pairs on both sides of the module's edge, where the plain
            // distance is nearly a full module.
            if (!(d <= orb || d >= m - orb)) continue;
            // The signed orb is the short way from the point to the midpoint: across
            // the module's edge when the plain distance is more than half of it.
            int64_t signedOrb = v - w;
            // In a 45 degree module, a midpoint at 44°50' and a point at 0°05' lie 44°45' apart.
            // The short way is 15', and since v - w is positive the signed orb becomes -15'.
            if (2 * d > m) {
                d = m - d;
                signedOrb = v - w > 0 ? -d : d;
            }
            ArmRow r;
            r.arm = int8_t(k);
            r.partner = int8_t(i);
            r.point = int8_t(j);
            r.midpointRing = int8_t(R);
            r.pointRing = int8_t(S);
            r.aspectClass = int8_t(n);
            r.direct = direct;
            r.reflected = mirror;
            r.midpoint = M;
            r.value = P;
            r.signedOrb = Angle(signedOrb);
            // Other rows keep the colour ArmRow starts with.
            if (onMidpoint && !mirror) r.colour = kColourRed;
            out.push_back(r);
        }
    }
}

}  // namespace

std::vector<ArmRow> ListMidpointArms(const engine::ChartState& chart, const ArmRequest& q) {
    std::vector<ArmRow> rows;
    ListArms(chart, q, false, rows);
    return rows;
}

std::vector<ArmRow> ListMirrorMidpointArms(const engine::ChartState& chart, const ArmRequest& q) {
    std::vector<ArmRow> rows;
    ListArms(chart, q, true, rows);
    return rows;
}

std::vector<ArmRow> ListArmRows(const engine::ChartState& chart, const ArmRequest& q) {
    std::vector<ArmRow> rows;
    ListArms(chart, q, false, rows);
    // Mirrored rows follow the plain ones until SortArmRows reorders the list.
    if (q.checkMirror) ListArms(chart, q, true, rows);
    return rows;
}

QString ArmSubItemText(const ArmRow& r, int subItem) {
    const int n = r.aspectClass;
    switch (subItem) {
        case 1: return n >= 0 && n <= 10 ? engine::Aspects().AspectGlyphs45[size_t(n)] : QString();
        case 2: {
            // Checked first because GlyphOnRing indexes the ring glyphs directly. The text reads
            // arm/partner=point, a direct row drops the partner, and a reflected one writes "=-".
            if (!engine::ValidFactor(r.arm) || !engine::ValidFactor(r.partner) || !engine::ValidFactor(r.point) ||
                !ValidArmRing(r.midpointRing) || !ValidArmRing(r.pointRing))
                return {};
            const QString on = r.reflected ? QStringLiteral("=-") : QStringLiteral("=");
            QString text = GlyphOnRing(r.arm, r.midpointRing);
            if (!r.direct) text += u'/' + GlyphOnRing(r.partner, r.midpointRing);
            return text + on + GlyphOnRing(r.point, r.pointRing);
        }
        case 3: return engine::FormatDegDotMin(r.value);
        case 4: return OrbText(r.signedOrb);
        case 5: {
            // 4530 splits into 45 and 30 and is written as "045.30".
            const int v = DegDotMinNumber(r.value);
            return Padded(v / 100, 3) + u'.' + Padded(v % 100, 2);
        }
        case 6: return QString::number(r.partner);
        case 7: return QString::number(r.point);
        case 8:
            if (r.reflected) return QStringLiteral("-");
            return r.direct ? QStringLiteral("0") : OrbText(r.signedOrb);
        // Direct rows give "00" and others "1" plus the class, such as "14", so as text the direct
        // ones sort first in ascending order.
        case 9: return r.direct ? QStringLiteral("00") : u'1' + QString::number(n);
        case 10: return QString::number(SortClass(n));
        // Adding the half circle keeps small negative orbs positive, so the padded text sorts like
        // the number. With 648000 units, an orb of -900 becomes "0647100".
        case 11: return Padded(int64_t(engine::kHalfCircle) + r.signedOrb, 7);
        case 13: return Padded(r.partner, 3);
        case 14: return Padded(r.point, 3);
        // Multiples of 45 are folded at 180: class 5 gives 225 and so 45, while class 4 gives 0.
        case 15: return n == 9 ? QStringLiteral("22.5") : QString::number((n * 45) % 180);
        case 16: return QString::number(n);
        default: return {};
    }
}

// --- sorting -------------------------------------------------------------------

ArmSort ClickArmColumn(ArmSort current, int column) {
    ArmSort s = current;
    // Repeated clicks on one column alternate the order, and a different column starts ascending.
    // Columns without a case below keep the current key but still change the order and lastColumn.
    s.descending = column == current.lastColumn && !current.descending;
    switch (column) {
        case 2: s.key = 10; break;
        case 3: s.key = 13; break;
        case 4: s.key = 5; break;
        case 5: s.key = 11; break;
        default: break;
    }
    s.lastColumn = column;
    return s;
}

ArmSort ToggleArmSortOrder(ArmSort current) {
    // lastColumn is left alone, so the next click on that column continues from the flipped order.
    current.descending = !current.descending;
    current.key = kArmPointSortKey;
    return current;
}

engine::SortKind ArmSortKindOf(int subItem) {
    // These cases must match the numeric ones in ArmSortKeyOf, since SortArmRows takes the kind
    // from here and the keys from there.
    switch (subItem) {
        case 5:
        case 10:
        case 11:
        case 13:
        case 14: return engine::SortKind::Number;
        default: return engine::SortKind::Text;
    }
}

engine::SortKey ArmSortKeyOf(const ArmRow& r, int subItem) {
    using engine::SortKey;
    switch (subItem) {
        case 5: return SortKey::OfNumber(DegDotMinNumber(r.value));
        case 10: return SortKey::OfNumber(SortClass(r.aspectClass));
        case 11: return SortKey::OfNumber(double(engine::kHalfCircle) + r.signedOrb);
        case 13: return SortKey::OfNumber(r.partner);
        case 14: return SortKey::OfNumber(r.point);
        default: return SortKey::OfText(ArmSubItemText(r, subItem));
    }
}

void SortArmRows(std::vector<ArmRow>& rows, const ArmSort& sort) {
    const int key = sort.key;
    engine::SortRows(
        rows, ArmSortKindOf(key), [key](const ArmRow& r) { return ArmSortKeyOf(r, key); }, sort.descending);
}

// --- layout --------------------------------------------------------------------

ArmListLayout LayoutBirth(int heightTwips, int heightCorrection, bool expanded) {
    ArmListLayout l;
    if (expanded) {
        // A height of 8000 without correction gives 6295 expanded and 3940 otherwise, with
        // resultTop at 8795 and 4990.
        l.listHeight = heightTwips - 3915 + 2210 + heightCorrection;
        l.resultTop = l.listHeight + 2500;   // below the visible area
    } else {
        l.listHeight = heightTwips - 1850 - 2210 + heightCorrection;
        l.resultTop = l.listHeight + 1050;
    }
    // The minimum is applied last, so resultTop still follows the height before it was raised.
    l.listHeight = std::max(l.listHeight, kArmLeastListHeight);
    return l;
}

}  // namespace midpoints
