/*
 * Replays hit-list rows onto the drawn dial: rows with one factor become ring marks, rows with two
 * become chords, and both note their factors in a marks table by ring and factor. RedrawDialStars
 * runs these passes and, while the filter button is down, hides glyphs by the finished table.
 * FramedDialReplot puts that run between re-activating the focus glyph and selecting it again,
 * holding wheel flags meanwhile. RefreshDialAfterDateChange chooses between the framed run and
 * rebuilding the aspect circle. All of them change glyph visibility in the shared wheel state, so
 * the order of the passes matters.
 */
#include "wheel/dialreplot.h"

#include "engine/aspects.h"
#include "engine/chartview.h"
#include "wheel/aspectlines.h"
#include "wheel/plot.h"

namespace wheel {

namespace {

// Indexed by ring number, where 1 is transit and 2 directed; the mirror table below has no entry
// for ring 3.
constexpr int kRingSets[4] = {SetR, SetT, SetV, SetV2};
constexpr int kMirrorSets[3] = {SetRM, SetTM, SetVM};

bool ToInt(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Keeps an index inside the 22 columns of DialMarks; glyph 22 of a set is no factor here.
bool IsFactor(int f) { return f >= 0 && f <= 21; }

bool ReflectedMarker(const QString& c) {
    return c == QLatin1String("-") || c == QLatin1String("+") || c == QLatin1String("*");
}

// A single-factor row's ring mark and its flag in the marks table (mode 2, and the
// second pass of modes 0 and 1).
void MarkSingle(WheelContext c, const DialHitRow& row, DialMarks& marks) {
    int a = 0, b = 0, ring = 0, k = 0;
    if (!ToInt(row.a, a) || !ToInt(row.b, b) || !ToInt(row.ring, ring) || !ToInt(row.aspect, k)) return;
    if (a != b || !IsFactor(a) || ring < 0 || ring > 3) return;
    const bool reflected = row.c == QLatin1String("-");
    if (reflected) {
        // Reflected glyphs are passed as ring + 10, so ring 1 goes out as 11. The ring test keeps
        // the index inside kMirrorSets.
        if (ring <= 2 && GlyphShown(c.view, c.w, kMirrorSets[ring], a)) MarkGlyph(c, a, ring + 10, k);
    } else if (GlyphShown(c.view, c.w, kRingSets[ring], a)) {
        MarkGlyph(c, a, ring, k);
    }
    // Set even when the glyph is hidden and got no ring mark. A reflected hit does not count, so
    // it cannot save the plain glyph from the filter.
    if (!reflected) marks[size_t(ring)][size_t(a)] = true;
}

// Whether a midpoint row of aspect class k is drawn in mode 0 or 1.
bool ChordDrawn(int mode, int k, double harmonic) {
    // Class 4 is drawn in both modes and class 3 in mode 1 only. Class 9 needs mode 1 and harmonic
    // 4, 8 or 16; class 11 is not drawn.
    if (k % 2 == 0) return true;
    if (mode != 1) return false;
    if (k > 0 && k < 9) return true;
    return k == 9 && (harmonic == 4 || harmonic == 8 || harmonic == 16);
}

void MidpointChord(WheelContext c, const DialHitRow& row, const formula::HitRequest& request, int mode,
                   DialMarks& marks) {
    int a = 0, b = 0, ring = 0, k = 0;
    if (!ToInt(row.a, a) || !ToInt(row.b, b) || !ToInt(row.ring, ring) || !ToInt(row.aspect, k)) return;
    if (a == b || ring == 3 || ReflectedMarker(row.c)) return;
    // A midpoint that contains the requested single factor itself, in its own ring, gets neither
    // chord nor marks.
    if (request.mode == 0 && request.ring == ring && (request.a == a || request.a == b)) return;
    if (!ChordDrawn(mode, k, c.chart.DialHarmonic)) return;
    if (ring < 0 || ring > 2) return;
    if (IsFactor(a) && IsFactor(b) && GlyphShown(c.view, c.w, kRingSets[ring], a)) {
        // ParseDialOrb leaves its output alone on failure, so an unreadable orb reaches the chord
        // as 99.
        double orb = 99;
        ParseDialOrb(row.orb, orb);
        PaintAspectChord(c, SpreadDialAngle(c.w, c.chart, ring, a), SpreadDialAngle(c.w, c.chart, ring, b), ring, k,
                         orb);
    }
    // Marked whether or not the chord was painted, and each end on its own: a row with one valid
    // factor still keeps that glyph.
    if (IsFactor(a)) marks[size_t(ring)][size_t(a)] = true;
    if (IsFactor(b)) marks[size_t(ring)][size_t(b)] = true;
}

// Glyph 0 of a set stands for its whole ring. Ring 3 is left to the caller.
void PlaceShownRings(WheelContext c) {
    for (int ring = 0; ring <= 2; ++ring)
        if (GlyphShown(c.view, c.w, kRingSets[ring], 0)) PlaceGlyphs(c, ring);
}

// Covers pictures of two or three factors; mode 0 is handled in FilterGlyphs before this is asked.
bool InRequest(const formula::HitRequest& q, int ring, int f) {
    if (q.ring != ring) return false;
    if (q.mode == 1) return f == q.a || f == q.b;
    if (q.mode == 2 || q.mode == 3) return f == q.a || f == q.b || f == q.c;
    return false;
}

// Under the filter button: every glyph that takes part in no hit is hidden; the
// request's own single factor is shown with a leader line to the point.
void FilterGlyphs(WheelContext c, const formula::HitRequest& q, const DialMarks& marks) {
    for (int f = 0; f <= 21; ++f)
        for (int ring = 0; ring <= 3; ++ring) {
            const int set = kRingSets[ring];
            // A marked glyph is left as it is, neither shown nor hidden, and this comes before the
            // request test: a marked request factor gets no leader line.
            if (marks[size_t(ring)][size_t(f)]) continue;
            if (q.mode == 0 && q.ring == ring && q.a == f) {
                SetGlyphShown(c.view, c.w, set, f, true);
                if (const Item* from = GlyphItem(c.w, ring == 3 ? SetV : set, f)) DrawLeaderLine(c, ring, *from, q.degree);
                continue;
            }
            if (InRequest(q, ring, f)) continue;
            SetGlyphShown(c.view, c.w, set, f, false);
        }
}

}  // namespace

// Minutes are not converted: "-0.35" gives digits 35 over scale 100, so -0.35 and not -0.583. On
// failure orb keeps its old value.
bool ParseDialOrb(const QString& text, double& orb) {
    const QStringView t = QStringView(text).trimmed();
    // The list's own form, a sign, digits and a point with digits ("-0.35"), read here:
    // up to fifteen digits are a whole number a double holds exactly, and its quotient
    // by a power of ten is rounded once, to the double QString would read. Anything
    // else as QString reads it.
    const qsizetype sign = t.size() > 0 && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    int64_t digits = 0, scale = 1;
    int count = 0;
    qsizetype i = sign, point = -1;
    // A sixteenth digit ends the loop with count 16, which sends the text to QString and keeps
    // digits far below the int64_t limit.
    for (; i < t.size() && count <= 15; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c - u'0');
            ++count;
            if (point >= 0) scale *= 10;
        } else if (c == u'.' && point < 0 && i > sign) {
            point = i;
        } else {
            break;
        }
    }
    // The whole text must have been consumed. A trailing point ("5.") or a leading one (".5")
    // fails here and goes to QString; empty text ends there as no number.
    if (i == t.size() && count <= 15 && point != t.size() - 1 && count > 0) {
        const double v = double(digits) / double(scale);
        orb = sign && t[0] == u'-' ? -v : v;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok) orb = v;
    return ok;
}

engine::Angle SpreadDialAngle(const WheelState& w, const engine::ChartState& chart, int ring, int f) {
    if (ring < 0 || ring > 3 || !IsFactor(f)) return 0;
    // Slots hold degrees, so 12.5 becomes 45000 arc-seconds. The result 0 for a bad ring or factor
    // looks the same as a real angle of 0.
    for (int k = 0; k <= 21; ++k)
        if (w.Slots.factor[size_t(ring)][size_t(k)] == f) return w.Slots.angle[size_t(ring)][size_t(k)] * 3600;
    return engine::ValidRing(ring) ? chart.DialAngles[size_t(ring)][size_t(f)] : 0;
}

DialMarks RedrawDialStars(WheelContext c, const std::vector<DialHitRow>& rows, const formula::HitRequest& request,
                          int mode) {
    DialMarks marks{};
    // Reading backwards paints the first row last, over the others.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (mode == 2) MarkSingle(c, *row, marks);
        else if (mode == 0 || mode == 1) MidpointChord(c, *row, request, mode, marks);
    }
    PlaceShownRings(c);
    if (mode == 0 || mode == 1) {
        // Single factors come after the chords, and the rings are placed again after their marks.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) MarkSingle(c, *row, marks);
        PlaceShownRings(c);
        if (GlyphShown(c.view, c.w, SetV2, 0)) PlaceGlyphs(c, 3);
    }
    // Must follow both passes, since a factor not yet marked would be hidden.
    if (c.w.Toolbar9Pressed[8]) FilterGlyphs(c, request, marks);
    if (!engine::RingShown(c.view, 1))
        for (int i = 3; i <= 6; ++i) SetGlyphShown(c.view, c.w, SetUraT, i, false);
    for (int k = 0; k <= 2; ++k) {
        // A hidden point stays hidden; a shown one survives only if its axis value hits the
        // requested degree. This applies in every mode, with or without the filter.
        const bool keep = GlyphShown(c.view, c.w, SetO, 18 + k) &&
                          engine::AspectHitOrb(c.chart, c.chart.LocalAxes[size_t(k)][5], request.degree, 1, 0);
        SetGlyphShown(c.view, c.w, SetO, 18 + k, keep);
    }
    return marks;
}

void FramedDialReplot(WheelContext c, const std::vector<DialHitRow>& rows, const formula::HitRequest& request,
                      int mode, DialReplotHooks& hooks) {
    WheelState& w = c.w;
    const bool midpointLines = w.MidpointLineRedraw;
    w.MidpointLineRedraw = true;
    if (w.Toolbar9Pressed[8]) {
        // Radix, directed, transit: the hit list's ring buttons 1, 2, 3.
        const std::pair<int, int> rings[3] = {{1, SetR}, {2, SetV}, {3, SetT}};
        // Button numbers are not ring numbers: button 2 is directed, which is ring 2, but button 3
        // is transit, which is ring 1.
        for (const auto& [button, set] : rings)
            if (!w.Toolbar2Pressed[size_t(button)])
                for (int i = 0; i <= 21; ++i) SetGlyphShown(c.view, w, set, i, false);
    }
    const bool chartFace = w.UseChartWheelFace;
    w.UseChartWheelFace = true;
    // The chart-wheel face applies to this call alone. The rows and request were passed in before
    // it, so the re-plot uses the caller's list.
    hooks.ActivateGlyph(w.FocusPoint[0], w.FocusPoint[1]);
    w.UseChartWheelFace = chartFace;
    RedrawDialStars(c, rows, request, mode);
    hooks.SelectGlyph(w.FocusPoint[0], w.FocusPoint[1]);
    w.MidpointLineRedraw = midpointLines;
}

void RefreshDialAfterDateChange(WheelContext c, const std::vector<DialHitRow>& rows,
                                const formula::HitRequest& request, int view, DialReplotHooks& hooks) {
    WheelState& w = c.w;
    if (view == 0) {
        FramedDialReplot(c, rows, request, 1, hooks);
        return;
    }
    if (view != 1) return;
    w.picStar.Clear();
    // Held only for the activation; leaving it set would carry the plain background into later
    // redraws.
    w.PlainDialBackground = true;
    hooks.ActivateGlyph(w.FocusPoint[0], w.FocusPoint[1]);
    w.PlainDialBackground = false;
    w.AspectCircleMode = w.AspectCircleModeSaved;
    const auto [first, second] = AspectCircleRings(c.view);
    // Both rings being 2 means the directed ring stands alone, so the natal button goes down
    // before the grid is filled.
    if (first == 2 && second == 2) {
        w.Toolbar8Pressed[1] = true;
        hooks.PressNatalRingButton();
        w.picStar.Pen(50);
        w.picStar.CentreCircle(120, colour::White);
        w.picStar.Pen(1);
        w.picStar.CentreCircle(160, FromColourNumber(8421504));
        w.Line1_6 = false;
    }
    hooks.FillAspectGrid(first, 21, second, 2);
    for (int set : {SetUra, SetUraV, SetUraT, SetUraVR})
        for (int i = 0; i <= 2; ++i) SetGlyphShown(c.view, w, set, i, false);
}

}  // namespace wheel
