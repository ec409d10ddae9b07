#include "wheel/picturelines.h"

#include "engine/aspects.h"
#include "platform/encoding.h"
#include "wheel/plot.h"

#include <cstdlib>
#include <optional>

namespace wheel {

namespace {

using engine::Angle;
using OptAngle = std::optional<Angle>;

QString Glyph(int code) { return QString(platform::GlyphChar(code)); }

// P(r, f): rings 0..3 and the chart factors; nothing outside.
OptAngle P(const engine::ChartState& chart, int ring, int factor) {
    if (ring < 0 || ring > 3 || !engine::ValidFactor(factor)) return std::nullopt;
    return chart.ChartPositions[size_t(ring)][size_t(factor)];
}
// M(r, f): the reflected points of rings 0..3.
OptAngle M(const engine::ChartState& chart, int ring, int factor) {
    if (ring < 0 || ring > 3 || !engine::ValidFactor(factor)) return std::nullopt;
    return chart.MirrorPositions[size_t(ring)][size_t(factor)];
}
// MT(r, i, j): the midpoint of factors j and i of ring r.
OptAngle MT(const engine::ChartState& chart, int ring, int i, int j) {
    if (ring < 0 || ring > 3 || !engine::ValidFactor(i) || !engine::ValidFactor(j)) return std::nullopt;
    return chart.MidpointTable[size_t(ring)][size_t(i)][size_t(j)];
}

// Line n from X to Y at the radix ring's radius.
void Line(WheelContext c, int n, OptAngle x, OptAngle y) {
    if (x && y) DrawPictureLine(c, n, *x, *y);
}
void RingLine(WheelContext c, int n, OptAngle x, OptAngle y, int ring) {
    if (x && y) DrawPictureLineOnRing(c, n, *x, *y, ring);
}
void PointMark(WheelContext c, int n, OptAngle x, int ring) {
    if (x && ring >= 0 && ring <= 3) MarkPicturePointOnRing(c, *x, n, ring);
}
// LineAspect(19) from X to Y, coloured by the class of the two in the 22.5-degree module.
void AnnotationLine(WheelContext c, OptAngle x, OptAngle y, int ring) {
    if (x && y) DrawAspectLine(c, 19, *x, *y, ring, engine::AspectIndex2230(c.chart, *x, *y));
}
void HideAnnotationLine(WheelContext c) {
    c.w.LineAspect[19].visible = false;
    c.w.lblAspectSign[19].visible = false;
}

// The glyph set of ring 0..2, plain or reflected; -1 for any other ring.
int RingSet(int ring, bool reflected) {
    static constexpr int plain[3] = {SetR, SetT, SetV};
    static constexpr int mirrored[3] = {SetRM, SetTM, SetVM};
    if (ring < 0 || ring > 2) return -1;
    return reflected ? mirrored[ring] : plain[ring];
}

// Circle n on a glyph: the circle's box 5 units left of and above the glyph's.
void CircleOn(WheelContext c, int n, int set, int index) {
    if (n < 0 || n > 5) return;
    const Item* g = GlyphItem(c.w, set, index);
    if (!g) return;
    Item& circle = c.w.imgCircle[size_t(n)];
    circle.visible = true;
    circle.left = g->left - 5;
    circle.top = g->top - 5;
}

bool ShownAt(WheelContext c, int set, int index) { return GlyphShown(c.view, c.w, set, index); }

// The transit or directed ring shown for another date than the radix.
bool OtherChartShown(WheelContext c, int otherSet) {
    return ShownAt(c, otherSet, 0) && c.view.DTPicker[0] != c.view.DTPicker[1];
}

// A point in aspect with itself (the label's bullet): lines 1 and 2 to the point.
bool BulletPointLines(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    if (!pt.label.contains(PictureBullet())) return false;
    Line(c, 1, P(c.chart, row.ring, row.a), pt.point);
    Line(c, 2, P(c.chart, row.ring, row.b), pt.point);
    return true;
}

// Mode 1, the midpoint S0/S1 of the point ring: the row's factors within the
// 45-degree orb of S0 in the 45-degree module are joined to the midpoint's ends.
void MidpointLines(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    if (BulletPointLines(c, row, pt)) return;
    const auto& chart = c.chart;
    const int R = row.ring, H = pt.pointRing;
    const Angle o = chart.AspectOrbs[1];
    const OptAngle s0 = P(chart, H, pt.selected[0]), s1 = P(chart, H, pt.selected[1]);
    auto near45 = [&](OptAngle x) {
        return x && s0 && std::abs(*x % engine::kModule45 - *s0 % engine::kModule45) <= o;
    };
    if (near45(P(chart, pt.pictureListRing, row.a))) {
        Line(c, 1, P(chart, R, row.a), s0);
        Line(c, 2, P(chart, R, row.b), s1);
    }
    if (near45(P(chart, R, row.b))) {
        Line(c, 4, P(chart, R, row.b), s0);
        Line(c, 5, P(chart, R, row.a), s1);
    }
    Line(c, 3, s0, s1);
}

// Modes 4 and 6, a midpoint whose S0 is taken in the directed (2) or transit (1)
// ring: A goes to the nearer end. The distances are plain differences of the stored
// longitudes, not reduced to 180 degrees.
void CrossMidpointLines(WheelContext c, const PictureRowView& row, const PicturePointView& pt, int s0Ring) {
    if (BulletPointLines(c, row, pt)) return;
    const auto& chart = c.chart;
    const int R = row.ring;
    const OptAngle t0 = P(chart, s0Ring, pt.selected[0]), t1 = P(chart, pt.pointRing, pt.selected[1]);
    const OptAngle pa = P(chart, R, row.a), pb = P(chart, R, row.b), s1 = P(chart, s0Ring, pt.selected[1]);
    if (pa && t0 && s1 && std::abs(int64_t(*pa) - *t0) < std::abs(int64_t(*pa) - *s1)) {
        Line(c, 1, pa, t0);
        Line(c, 2, pb, t1);
    } else if (pa && t0 && std::abs(int64_t(*pa) - *t0) < engine::kHalfCircle) {
        Line(c, 1, pb, t0);
        Line(c, 2, pa, t1);
    } else {
        Line(c, 1, pa, t0);
        Line(c, 2, pb, t1);
    }
    Line(c, 3, t0, t1);
}

// The radix single-factor annotation: the first hit mark of the picture text decides.
void RadixSingleAnnotation(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    const auto& chart = c.chart;
    const int A = row.a, Q0 = pt.request[0], Q1 = pt.request[1], Q2 = pt.request[2];
    const QString& text = row.notation;
    if (text.contains(QStringLiteral("!!"))) {
        if (Q0 == 1) {
            CircleOn(c, 3, SetT, Q1);
            CircleOn(c, 4, SetT, Q2);
            PointMark(c, 5, MT(chart, 1, Q2, Q1), 1);
            RingLine(c, 9, P(chart, 1, Q1), P(chart, 1, Q2), 1);
            AnnotationLine(c, P(chart, 1, A), MT(chart, 1, Q2, Q1), 1);
        } else if (Q0 == 0) {
            CircleOn(c, 3, SetT, A);
            CircleOn(c, 4, SetT, Q1);
            AnnotationLine(c, P(chart, 1, Q1), P(chart, 1, A), 1);
        }
        return;
    }
    if (text.contains(QLatin1Char('!'))) {
        if (Q0 == 1) {
            CircleOn(c, 3, SetR, Q1);
            CircleOn(c, 4, SetR, Q2);
            PointMark(c, 5, MT(chart, 0, Q2, Q1), 0);
            RingLine(c, 9, P(chart, 0, Q1), P(chart, 0, Q2), 0);
            AnnotationLine(c, P(chart, 1, A), MT(chart, 0, Q2, Q1), 0);
        } else if (Q0 == 0) {
            CircleOn(c, 3, SetT, A);
            CircleOn(c, 4, SetR, Q1);
            AnnotationLine(c, P(chart, 0, Q1), P(chart, 1, A), 0);
        }
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        if (!text.contains(Glyph(215 + k))) continue;
        if (Q0 == 0) {
            CircleOn(c, 3, SetT, A);
            CircleOn(c, 4, SetR, k);
            AnnotationLine(c, P(chart, 0, k), P(chart, 1, A), 0);
        }
        return;
    }
    HideAnnotationLine(c);
}

// The pair annotation of a radix or transit row ("!!" looked for before "!").
void PairAnnotation(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    const auto& chart = c.chart;
    const int A = row.a, B = row.b, R = row.ring, Q0 = pt.request[0], Q1 = pt.request[1];
    const bool twice = row.notation.contains(QStringLiteral("!!"));
    const bool once = !twice && row.notation.contains(QLatin1Char('!'));
    if (!twice && !once) {
        HideAnnotationLine(c);
        return;
    }
    const int other = R == 0 ? 1 : 0;
    CircleOn(c, 3, RingSet(other, false), A);
    CircleOn(c, 4, RingSet(other, false), B);
    const OptAngle mid = MT(chart, other, B, A);
    // The mark stands on the transit ring only for a radix row's double mark.
    PointMark(c, 5, mid, (R == 0 && twice) ? 1 : 0);
    RingLine(c, 9, P(chart, other, A), P(chart, other, B), other);
    if (Q0 != 0) return;
    if (R == 0)
        AnnotationLine(c, P(chart, twice ? 1 : 0, Q1), mid, twice ? 1 : 0);
    else
        AnnotationLine(c, P(chart, twice ? 0 : 1, Q1), mid, 0);
}

void MarkSingle(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    const int A = row.a, R = row.ring;
    if (R == 3) {
        if (row.hasLibda) PointMark(c, 2, row.libda, 2);
        return;
    }
    if (row.marker == QLatin1String("-")) {
        const int set = RingSet(R, true);
        if (set >= 0 && ShownAt(c, set, A)) CircleOn(c, 0, set, A);
        if (c.w.MidpointLineRedraw && engine::ValidFactor(A) && set >= 0) MarkGlyph(c, A, R + 10, R);
        return;
    }
    c.w.imgCircle[0].visible = true;
    if (RingSet(R, false) >= 0) CircleOn(c, 0, RingSet(R, false), A);
    if (R == 0 && OtherChartShown(c, SetT)) RadixSingleAnnotation(c, row, pt);
    if (c.w.MidpointLineRedraw && engine::ValidFactor(A) && R >= 0 && R <= 2) MarkGlyph(c, A, R, R);
}

void MarkPair(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    const auto& chart = c.chart;
    const int A = row.a, B = row.b, R = row.ring;
    if (R == 3) {
        for (LineItem& l : c.w.LineStar) l.visible = false;
        if (row.hasLibda) PointMark(c, 2, row.libda, 2);
        return;
    }
    for (int i = 0; i <= 2; ++i) c.w.imgCircle[size_t(i)].visible = true;
    const QString& C = row.marker;
    const bool reflectA = C == QLatin1String("-") || C == QLatin1String("+");
    const bool reflectB = C == QLatin1String("-") || C == QLatin1String("*");
    if (RingSet(R, false) >= 0) {
        CircleOn(c, 0, RingSet(R, reflectA), A);
        CircleOn(c, 1, RingSet(R, reflectB), B);
    }
    const OptAngle xa = reflectA ? M(chart, R, A) : P(chart, R, A);
    const OptAngle xb = reflectB ? M(chart, R, B) : P(chart, R, B);
    if (reflectA || reflectB) {
        RingLine(c, 6, xa, xb, R);
    } else {
        const bool otherShown = (R == 0 && OtherChartShown(c, SetT)) || (R == 1 && OtherChartShown(c, SetV));
        if (otherShown) PairAnnotation(c, row, pt);
        RingLine(c, 6, xa, xb, R);
        if (c.w.MidpointLineRedraw && xa && xb) PaintAspectChord(c, *xa, *xb, R, row.harmo, 0);
    }
    if (row.hasLibda) PointMark(c, 2, row.libda, R);
}

void MarkCrossRing(WheelContext c, const PictureRowView& row) {
    const auto& chart = c.chart;
    for (int i = 0; i <= 2; ++i) c.w.imgCircle[size_t(i)].visible = true;
    for (LineItem& l : c.w.LineStar) l.visible = false;
    CircleOn(c, 0, SetV, row.a);
    CircleOn(c, 1, SetR, row.b);
    Line(c, 6, P(chart, 2, row.a), P(chart, 0, row.b));
    if (row.hasLibda) MarkPicturePoint(c, row.libda, 2);
}

}  // namespace

QString PictureBullet() { return Glyph(149); }

void HidePictureMarks(WheelContext c) {
    for (int i = 0; i <= 5; ++i) c.w.imgCircle[size_t(i)].visible = false;
    for (LineItem& l : c.w.LineStar) l.visible = false;
}

void ClearPictureDrawing(WheelContext c) {
    HidePictureMarks(c);
    for (LineItem& l : c.w.LineAspect) l.visible = false;
    for (Item& sign : c.w.lblAspectSign) sign.visible = false;
}

void PlotPictureLines(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    const auto& chart = c.chart;
    const int R = row.ring, A = row.a, B = row.b, H = pt.pointRing, S0 = pt.selected[0];
    const bool rightAngle = row.aspect == 0 || row.aspect == 180;
    const QString bullet = PictureBullet();

    // First pass: the row's factors and the lines to the searched point.
    if (!(row.notation.contains(bullet) && rightAngle && !row.single)) {
        Line(c, 0, P(chart, R, A), P(chart, R, B));
        auto toPoint = [&](OptAngle target) {
            Line(c, 1, P(chart, R, A), target);
            Line(c, 2, P(chart, R, B), target);
        };
        switch (pt.mode) {
        case 0: toPoint(P(chart, H, S0)); break;
        case 1: MidpointLines(c, row, pt); break;
        case 2: toPoint(pt.point); break;
        case 4: CrossMidpointLines(c, row, pt, 2); break;
        case 6: CrossMidpointLines(c, row, pt, 1); break;
        case 5: toPoint(chart.ProgressedMC); break;
        case 51: toPoint(chart.ProgressedAS); break;
        case 52: toPoint(chart.ProgressedMoon); break;
        case 20: toPoint(chart.SolarDayArc); break;
        case 10: toPoint(M(chart, H, S0)); break;
        default: break;
        }
    }

    // Second pass: the point's own midpoint and the row's factor against its ends.
    if (pt.label.contains(bullet) && rightAngle && row.single) return;
    int s0Ring;
    switch (pt.mode) {
    case 1: s0Ring = H; break;
    case 4: s0Ring = 2; break;
    case 6: s0Ring = 1; break;
    default: return;
    }
    const OptAngle q = row.marker == QLatin1String("-") ? M(chart, R, A) : P(chart, R, A);
    const OptAngle t0 = P(chart, s0Ring, S0), t1 = P(chart, H, pt.selected[1]);
    Line(c, 0, t0, t1);
    Line(c, 1, q, t0);
    Line(c, 2, q, t1);
}

void MarkPictureGlyphs(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    if (c.chart.DialHarmonic > 16) return;
    if (row.ring >= 10) {
        MarkCrossRing(c, row);
        return;
    }
    if (row.single)
        MarkSingle(c, row, pt);
    else
        MarkPair(c, row, pt);
}

void DrawPictureOfRow(WheelContext c, const PictureRowView& row, const PicturePointView& pt) {
    HidePictureMarks(c);
    if (c.chart.DialHarmonic > 16) return;
    if (row.ring < 10) PlotPictureLines(c, row, pt);
    MarkPictureGlyphs(c, row, pt);
}

}  // namespace wheel
