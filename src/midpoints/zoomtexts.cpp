#include "midpoints/zoomtexts.h"
#include "engine/digits.h"

#include "engine/chartstate.h"

namespace midpoints {

namespace {

constexpr int kLastNamedFactor = 23;   // the name table: factors 0..22 and the manual point
const QString kBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

std::optional<int> Number(const QString& text) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool Named(int f) { return f >= 0 && f <= kLastNamedFactor; }

// The click's texts: every lookup takes codes (factor + 1). A block is appended
// only when its meaning is not empty and every factor it names is in the table.
struct ZoomText {
    const MeaningLookups& l;
    QString out;

    QString N(int f) const { return l.name ? l.name(f) : QString(); }
    QString Pic(int x, int y, int z) const { return l.plain ? l.plain(2, x + 1, y + 1, z + 1) : QString(); }
    QString Mid(int x, int y) const { return l.plain ? l.plain(3, x + 1, y + 1, 0) : QString(); }
    QString Special(int w, int x, int y, int z) const {
        return l.special ? l.special(w + 1, x + 1, y + 1, z + 1) : QString();
    }
    // name(x) "/" name(y) "=" name(z)
    QString PicHead(int x, int y, int z) const { return N(x) + u'/' + N(y) + u'=' + N(z); }

    void Block(const QString& heading, const QString& meaning) {
        if (!meaning.isEmpty()) out += heading + kBreak + meaning + kTwoBreaks;
    }
    void PicBlock(int x, int y, int z) {
        if (Named(x) && Named(y) && Named(z)) Block(PicHead(x, y, z), Pic(x, y, z));
    }
};

}  // namespace

QString ZoomRowText(const search::HitRow& row, const std::array<int16_t, 3>& zoomFactors,
                    const MeaningLookups& lookups) {
    const std::optional<int> ra = Number(row.cells[search::ColI]);
    const std::optional<int> rb = Number(row.cells[search::ColJ]);
    if (!ra || !rb) return {};
    const int a = *ra, b = *rb;
    const int f0 = zoomFactors[0], f1 = zoomFactors[1], f2 = zoomFactors[2];
    ZoomText t{lookups, {}};

    // 2. The four-factor meaning of the point with the row.
    if (f0 != f1 && f1 != f2 && f0 != f2) {
        if (a == b && Named(f0) && Named(f1) && Named(f2) && Named(a))
            t.Block(t.N(f0) + u'.' + t.N(f1) + u'.' + t.N(f2) + u'.' + t.N(a), t.Special(f0, f1, f2, a));
    } else if (Named(f0) && Named(f1) && Named(a) && Named(b)) {
        t.Block(t.N(f0) + u'/' + t.N(f1) + u'=' + t.N(a) + u'/' + t.N(b), t.Special(f0, f1, a, b));
    }

    if (f0 != f1 && a != b) {
        // 3. A midpoint row on a midpoint or picture point: each side on the other.
        t.PicBlock(f0, f1, a);
        t.PicBlock(f0, f1, b);
        t.PicBlock(a, b, f0);
        t.PicBlock(a, b, f1);
    } else {
        // 4. The row on F0; without that meaning the text starts again from empty.
        if (Named(a) && Named(b) && Named(f0)) {
            const QString m = t.Pic(a, b, f0);
            if (m.isEmpty()) t.out.clear();
            else t.Block(t.PicHead(a, b, f0), m);
        }
        // 5. A single-factor point that is one side of the row's midpoint.
        if (f0 == f1 && a != b) {
            if (f0 == a) t.PicBlock(f0, a, b);
            if (f0 == b) t.PicBlock(f0, b, a);
        }
        // 6. A single factor on a single-factor point.
        if (a == b && f0 == f1 && Named(f0) && Named(a)) {
            t.Block(t.N(f0) + u'/' + t.N(a), t.Mid(f0, a));
            t.PicBlock(f0, f1, a);
        }
        // 7. A single factor on a midpoint or picture point.
        if (f0 != f1) {
            t.PicBlock(a, b, f1);
            if (a == b) t.PicBlock(f0, f1, a);
        }
        if (f1 != f2 && f2 != 0) t.PicBlock(a, b, f2);
    }

    // 8. The row's own midpoint, also without a meaning.
    if (Named(a) && Named(b)) t.out += t.N(a) + u'/' + t.N(b) + kBreak + t.Mid(a, b) + kTwoBreaks;
    // 9. A single factor's own meaning.
    if (a == b && Named(a)) t.Block(t.N(a), t.Mid(a, a));
    return t.out;
}

ZoomMarks ZoomRowMarks(const search::HitRow& row, const engine::ChartState& chart) {
    ZoomMarks m;
    const std::optional<int> a = Number(row.cells[search::ColI]);
    const std::optional<int> b = Number(row.cells[search::ColJ]);
    const std::optional<int> ringText = Number(row.cells[search::ColStarType]);
    const int ring = ringText && *ringText >= 0 && *ringText <= 2 ? *ringText : -1;
    const bool mirror = row.cells[search::ColK] == QStringLiteral("-");
    if (!a || !b) return m;
    m.circles.push_back({*a, ring, 0, mirror});
    if (*a == *b) return m;
    m.circles.push_back({*b, ring, 1, false});
    if (ring >= 0 && engine::ValidFactor(*a) && engine::ValidFactor(*b))
        m.line = ZoomLineMark{6, chart.ChartPositions[size_t(ring)][size_t(*a)],
                              chart.ChartPositions[size_t(ring)][size_t(*b)], ring};
    if (const std::optional<int> libda = Number(row.cells[search::ColLibda])) m.point = engine::Angle(*libda);
    return m;
}

const std::array<search::HitColumnSpec, search::kHitColumns>& ZoomListColumns() {
    static const std::array<search::HitColumnSpec, search::kHitColumns> columns = [] {
        std::array<search::HitColumnSpec, search::kHitColumns> c = search::HitListColumns();
        const int widths[] = {0, 380, 1200, 750, 650};
        for (size_t i = 0; i < 5; ++i) c[i].widthTwips = widths[i];
        c[search::ColAngle2230].header = QStringLiteral("Group");
        return c;
    }();
    return columns;
}

int ZoomHeaderSortKey(int box) {
    static constexpr int kKeys[] = {2, 23, 11, 9, 4, 13};
    return box >= 0 && box < 6 ? kKeys[box] : -1;
}

ZoomLayout LayoutZoom(int outerHeight, int heightCorrection, bool expanded) {
    constexpr int kResultHeight = 1485, kMinListHeight = kZoomLeastListHeight;
    ZoomLayout z;
    if (expanded) {
        z.listHeight = outerHeight - 650 + heightCorrection;
        z.resultTop = z.listHeight - kResultHeight;   // over the lower part of the list
    } else {
        z.listHeight = outerHeight - 650 - kResultHeight + heightCorrection;
        z.resultTop = z.listHeight + 50;
    }
    if (z.listHeight < kMinListHeight) z.listHeight = kMinListHeight;
    return z;
}

int ZoomWindowLeft(int mainLeft) {
    const int left = mainLeft - 3400;
    return left < 0 ? 20 : left;
}

}  // namespace midpoints
