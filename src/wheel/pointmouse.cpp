#include "wheel/pointmouse.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "wheel/aspectlines.h"
#include "wheel/glyphplace.h"
#include "wheel/plot.h"

namespace wheel {

namespace {

using engine::Angle;

template <class F, class... Args>
void Run(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

QString Letter(int ring) {
    static const QString letters[3] = {QStringLiteral("r"), QStringLiteral("t"), QStringLiteral("v")};
    return ring >= 0 && ring <= 2 ? letters[ring] : QString();
}

bool IsFactorRing(int set) { return set == SetR || set == SetT || set == SetV; }

// How many glyphs of a result set these rules know: the transit set also holds the
// daily solar arc and the progressed points (3..6).
int ResultGlyphCount(int set) {
    switch (set) {
    case SetUra: case SetUraV: case SetUraVR: return 3;
    case SetUraT: return 7;
    default: return 0;
    }
}

// Factor codes of a row of a ring's table; a cleared slot (0) reads as AR.
std::array<QString, 3> Codes(const PressRecord& p, int ring, int row) {
    const auto& r = p.FormulaPointFactors[size_t(ring)][size_t(row)];
    return {FactorCodeOf(r[0]), FactorCodeOf(r[1]), FactorCodeOf(r[2])};
}

// {A}l+{B}l-{C}l of a ring's picture row.
QString PictureText(const PressRecord& p, int ring) {
    const auto k = Codes(p, ring, 1);
    const QString l = Letter(ring);
    return k[0] + l + u'+' + k[1] + l + u'-' + k[2] + l;
}

// {A}l/{B}l of a ring's midpoint row.
QString MidpointText(const PressRecord& p, int ring) {
    const auto k = Codes(p, ring, 0);
    const QString l = Letter(ring);
    return k[0] + l + u'/' + k[1] + l;
}

// The press of glyph 0 or 1 arms the composer with the point's picture row.
void ArmMidpoint(PressRecord& p, int ring) {
    auto& rows = p.FormulaPointFactors[size_t(ring)];
    rows[0][0] = rows[3][0];
    rows[0][1] = rows[3][1];
    rows[1][0] = rows[0][0];
    rows[1][1] = rows[0][1];
    p.FormulaPointStage[size_t(ring)] = 1;
    p.DragSourceKind = 3 + ring;
    p.DragGlyph[0] = rows[0][0];
    p.DragGlyph[1] = rows[0][1];
    if (ring == 0) p.PressOffRadix = 0;
}

// Ctrl with the left button on a radix point keeps its formula as the next user point.
void KeepAsUserPoint(ComposerContext c, ComposerActions& a, const PointMouseActions& pa, int n) {
    if (n == 0) c.formulaView.txtFormula = MidpointText(c.press, 0);
    else if (n == 1) c.formulaView.txtFormula = PictureText(c.press, 0);
    Run(pa.FormulaBoxChanged);
    KeepAsNextUserPoint(c, a, c.formulaView.txtFormula, 0, false);
}

std::array<bool, 3>* NameLabelFlags(engine::ChartView& v, int row) {
    switch (row) {
    case 0: return &v.lblShowStarUraR;
    case 1: return &v.lblShowStarUraT;
    case 2: return &v.lblShowStarUraV;
    default: return nullptr;
    }
}

// The name label of a glyph: its tool tip up to the first blank, under the glyph.
void ShowNameLabel(ComposerContext c, PointMouseState& s, int set, int n) {
    const Item* glyph = GlyphItem(c.w, set, n);
    if (!glyph) return;
    const int row = set == SetUraVR ? 3 : ResultSetRing(set);
    if (row < 0 || n < 0 || n > 2 || (row == 3 && n > 1)) return;
    Item& label = s.NameLabels[size_t(row)][size_t(n)];
    label.caption = glyph->toolTip.section(u' ', 0, 0);
    label.left = glyph->left;
    label.top = glyph->top + 11;
    label.visible = true;
    if (row == 3) c.view.lblShowStarUraVR[size_t(n)] = true;
    else (*NameLabelFlags(c.view, row))[size_t(n)] = true;
}

// A circle marker moved over a factor glyph (its left and top less 5) and shown.
void CircleOver(WheelState& w, int marker, int factorSet, int factor) {
    if (!engine::ValidFactor(factor)) return;
    const Item* glyph = GlyphItem(w, factorSet, factor);
    if (!glyph || marker < 0 || marker >= int(w.imgCircle.size())) return;
    Item& circle = w.imgCircle[size_t(marker)];
    circle.left = glyph->left - 5;
    circle.top = glyph->top - 5;
    circle.visible = true;
}

Angle PosOf(const engine::ChartState& chart, int ring, int factor) {
    if (!engine::ValidRing(ring) || !engine::ValidFactor(factor)) return 0;
    return chart.ChartPositions[size_t(ring)][size_t(factor)];
}

}  // namespace

bool IsFormulaResultSet(int set) { return ResultGlyphCount(set) > 0; }

bool IsPointMouseSet(int set) {
    return IsFormulaResultSet(set) || set == SetUraM || set == SetUraTM || set == SetUraVM || set == SetUraV2;
}

int ResultSetRing(int set) {
    switch (set) {
    case SetUra: return 0;
    case SetUraT: return 1;
    case SetUraV: return 2;
    default: return -1;
    }
}

QStringList MarkerDragFactors(const PressRecord& p, int set, int n) {
    if (set == SetUraVR) {
        if (n < 0 || n > 2) return {};
        const auto& pair = p.CrossFactors[size_t(n)];
        return {QString::number(pair[0]), QString::number(pair[1])};
    }
    const int ring = ResultSetRing(set);
    if (ring < 0 || n < 0 || n > 2) return {};
    const auto& row = p.FormulaPointFactors[size_t(ring)][size_t(n)];
    QStringList cells;
    for (int k = 0; k < (n == 0 ? 2 : 3); ++k) cells << QString::number(row[size_t(k)]);
    return cells;
}

QString MidpointWithFactorText(const PressRecord& p, int ring, int factor, int factorRing) {
    const QString x = FactorCodeOf(factor);
    if (ring < 0 || ring > 2 || x.isEmpty() || factorRing < 0 || factorRing > 2) return QString();
    const auto k = Codes(p, ring, 0);
    const QString l = Letter(ring);
    // Onto the directed point a transit factor is written with the capital T.
    const QString xl = ring == 2 && factorRing == 1 ? QStringLiteral("T") : Letter(factorRing);
    return k[0] + l + u'+' + k[1] + l + u'-' + x + xl;
}

QString UserPointCode(const formula::FormulaState& f, int k) {
    switch (k) {
    case 10: return QStringLiteral("LMr");
    case 11: return QStringLiteral("LAr");
    case 14: return QStringLiteral("LMt");
    case 15: return QStringLiteral("LAt");
    default: break;
    }
    if (k < 0 || k >= formula::kUserPointSlots) return QString();
    // An empty formula stays an empty (not a null) text: the star it makes shows nothing.
    const QString& text = f.UserPointFormulas[size_t(k)];
    return text.isNull() ? QStringLiteral("") : text;
}

QString CombinedPointText(const PressRecord& p, int ring, int n) {
    if ((ring != 0 && ring != 2) || n < 0 || n > 2) return QString();
    const int other = 2 - ring;
    const int row = n == 0 ? 0 : 1;   // the A/B//C factors are the picture's row
    const auto a = Codes(p, ring, row), d = Codes(p, other, row);
    const QString l = Letter(ring), m = Letter(other);
    switch (n) {
    case 0:
        return a[0] + l + u'/' + a[1] + l + QStringLiteral("//") + d[0] + m + u'/' + d[1] + m;
    case 1:
        return QStringLiteral("[%1+%2-%3]/[%4+%5-%6]").arg(a[0] + l, a[1] + l, a[2] + l, d[0] + m, d[1] + m, d[2] + m);
    default:
        return QStringLiteral("[%1/%2//%3]/[%4/%5//%6]").arg(a[0] + l, a[1] + l, a[2] + l, d[0] + m, d[1] + m, d[2] + m);
    }
}

PointPressOutcome PressFormulaPoint(ComposerContext c, ComposerActions& a, const PointMouseActions& pa,
                                    PointMouseState& s, int set, int n, int button, int shift) {
    PointPressOutcome out;
    if (n < 0 || n >= ResultGlyphCount(set) || !GlyphItem(c.w, set, n)) return out;
    PressRecord& p = c.press;
    const bool cross = set == SetUraVR;
    const int ring = ResultSetRing(set);
    const bool picturePoint = !cross && n <= 2;   // glyphs with factor rows

    // 1. The point's aspect lines.
    if (button == kButtonMiddle || shift == (kShiftKey | kCtrlKey)) {
        ClearAspectLines(c.w);
        out.aspectLines = true;
        return out;
    }
    // 2. A circle round the glyph in the ring's colour.
    if (!cross && shift == kCtrlKey && button == kButtonRight) {
        out.circleColour = ring;
        return out;
    }
    if (!cross) s.PressedFormulaPoint[size_t(ring)] = n;
    if (set == SetUra && shift == kCtrlKey && button == kButtonLeft) KeepAsUserPoint(c, a, pa, n);

    if (button == kButtonRight) {
        if ((shift & kShiftKey) == 0) {
            out.hide = true;
            if (picturePoint) {
                auto& rows = p.FormulaPointFactors[size_t(ring)];
                if (n == 0) rows[0][0] = rows[0][1] = 0;
                if (n == 1) {
                    rows[0][0] = rows[0][1] = 0;
                    rows[1] = {0, 0, 0};
                }
                if (n == 2) rows[2] = {0, 0, 0};
            }
            return out;
        }
        if (picturePoint || (cross && n <= 1)) {
            ShowNameLabel(c, s, set, n);
            out.nameLabel = cross ? 3 : ring;
        } else {
            out.hide = true;   // transit glyphs 3..6
        }
    }
    // 6. The midpoint point pressed arms the composer for the picture A+B-X.
    if (picturePoint && n == 0 && (shift == 0 || set == SetUraV)) ArmMidpoint(p, ring);
    // 7. Shift-left on the picture point shows its A/B//C point; no drag.
    if (picturePoint && n == 1 && shift == kShiftKey && button == kButtonLeft) {
        PlaceFormulaGlyph2(c, ring);
        out.glyph2Shown = true;
        return out;
    }
    // 8. The picture point pressed: its three factors are the drag's.
    if (picturePoint && n == 1 && shift == 0) {
        const auto& row = p.FormulaPointFactors[size_t(ring)][1];
        p.FormulaPointStage[size_t(ring)] = 1;
        p.DragSourceKind = 100 + ring;
        p.DragGlyph = {row[0], row[1], row[2]};
        if (ring == 0) p.PressOffRadix = 0;
    }
    // 9. The daily arc and the progressed points.
    if (set == SetUraT && n >= 3) {
        if (n == 6) {
            p.DragSourceRing = 3;
            p.DragSourceKind = 103;
        } else {
            p.DragSourceKind = 101 + n;   // 3, 4, 5 -> 104, 105, 106
        }
    }
    // 10. The cross points carry their own pair: glyph 0 transit/radix, 1
    // transit/directed, 2 directed/radix.
    if (cross) {
        static const int kinds[3] = {200, 202, 201};
        const auto& pair = p.CrossFactors[size_t(n)];
        p.DragSourceKind = kinds[n];
        p.DragGlyph[0] = pair[0];
        p.DragGlyph[1] = pair[1];
    }
    // 11. The drag.
    out.startDrag = true;
    if (!cross) c.view.ComposerState = kRadixFormulaGlyph + ring;
    if (set == SetUra || set == SetUraV) p.GlyphTabPending = true;
    return out;
}

bool HoverFormulaPoint(ComposerContext c, ComposerActions& a, PointMouseState& s, int set, int n) {
    switch (set) {
    case SetUraM: case SetUraTM: case SetUraVM: {
        if (n < 0 || n > 1) return false;
        const int base = set == SetUraM ? 3 : set == SetUraTM ? 17 : 8;
        s.TooltipTarget = n + base;
        s.TooltipTicks = 0;
        return false;
    }
    case SetUraV2: {
        Item* label = GlyphItem(c.w, SetUraV2, n);
        if (!label || n > 2) return false;
        const auto k = Codes(c.press, 2, n);
        QString text;
        if (n == 0) text = k[0] + u'/' + k[1];
        else if (n == 1) text = k[0] + u'+' + k[1] + u'-' + k[2];
        else text = k[0] + u'/' + k[1] + QStringLiteral("//") + k[2];
        label->toolTip = text + u' ' + engine::FormatPosTripleThai(c.w.SecondDirectedFormulaPos[size_t(n)]);
        return false;
    }
    default:
        break;
    }
    if (n < 0 || n >= ResultGlyphCount(set) || !GlyphItem(c.w, set, n)) return false;
    static const int bases[kGlyphSetCount] = {0, 0, 0, 0, 5, 10, 19};
    s.TooltipTarget = n + bases[set];
    s.TooltipTicks = 0;
    bool changed = false;
    if ((set == SetUra || set == SetUraV) && c.press.WheelPressPending) {
        c.press.WheelPressPending = false;
        a.DblClickGlyph(set, n);
        changed = true;
    }
    if (set == SetUraVR) {
        static const int firstSet[3] = {SetT, SetT, SetV};
        static const int secondSet[3] = {SetR, SetV, SetR};
        const auto& pair = c.press.CrossFactors[size_t(n)];
        CircleOver(c.w, 0, secondSet[n], pair[1]);
        CircleOver(c.w, 1, firstSet[n], pair[0]);
        return true;
    }
    if (n > 2) return changed;   // the daily arc and the progressed points
    const int ring = ResultSetRing(set);
    const auto& row = c.press.FormulaPointFactors[size_t(ring)][size_t(n)];
    CircleOver(c.w, 0, ring, row[0]);
    CircleOver(c.w, 1, ring, row[1]);
    if (n >= 1) CircleOver(c.w, 3, ring, row[2]);
    // The picture's lines, on the 360-degree wheel only (the line routine checks).
    const WheelContext wc{c.chart, c.view, c.w};
    const Angle A = PosOf(c.chart, ring, row[0]), B = PosOf(c.chart, ring, row[1]), C = PosOf(c.chart, ring, row[2]);
    DrawPictureLineOnRing(wc, 6, A, B, ring);
    if (n >= 1 && engine::ValidFactor(row[0]) && engine::ValidFactor(row[1])) {
        const Angle mid = c.chart.MidpointTable[size_t(ring)][size_t(row[0])][size_t(row[1])];
        DrawPictureLineOnRing(wc, 9, C, mid, ring);
        if (n == 1) DrawPictureLineOnRing(wc, 10, mid, engine::PicturePoint(A, B, C), ring);
    }
    return true;
}

void DropOnFormulaPoint(ComposerContext c, ComposerActions& a, const PointMouseActions& pa, int set, int n,
                        const DropItem& source) {
    if (n < 0 || n >= ResultGlyphCount(set)) return;
    // A same-named control of another window is none of this window's glyphs.
    const int srcSet = source.window == c.window ? source.set : -1;
    if (srcSet == SetFreestyle) return;
    if (set == SetUraVR) {
        Run(pa.Explain, set, n);
        return;
    }
    PressRecord& p = c.press;
    const int ring = ResultSetRing(set);
    const int k = source.index;

    // A factor glyph onto the midpoint point.
    if (n == 0 && IsFactorRing(srcSet)) {
        if (!engine::ValidFactor(k)) return;
        if (srcSet == ring) {
            // Of the point's own ring: the factor is C of a picture on the midpoint's pair.
            auto& rows = p.FormulaPointFactors[size_t(ring)];
            if (ring == 0) {
                rows[0][0] = rows[3][0];
                rows[0][1] = rows[3][1];
            }
            rows[1][0] = rows[0][0];
            rows[1][1] = rows[0][1];
            p.FormulaPointStage[size_t(ring)] = 1;
            p.DragSourceKind = 3 + ring;
            if (ring == 0) {
                p.DragGlyph[0] = rows[0][0];
                p.DragGlyph[1] = rows[0][1];
                p.PressOffRadix = 0;
                ShowRadixFormulaPoint(c, a, k);
            } else {
                c.view.ComposerState = kRadixFormulaGlyph + ring;
                if (ring == 1) ShowTransitFormulaPoint(c, a, k);
                else ShowDirectionFormulaPoint(c, a, k);
            }
            a.EvaluateBox();
        } else {
            a.Evaluate(MidpointWithFactorText(p, ring, k, srcSet));
        }
        return;
    }
    // A user point or local axis onto the midpoint point: formula star 2.
    if (n == 0 && srcSet == SetO) {
        const QString K = UserPointCode(c.formulas, k);
        if (K.isNull()) return;
        const QString mid = MidpointText(p, ring);
        const bool reflect = p.PressButton == kButtonRight || p.PressShift == kShiftKey;
        c.formulas.FormulaStarTexts[2] =
            reflect ? QStringLiteral("[%1]+[%1]-[%2]").arg(mid, K) : QStringLiteral("[%1]/[%2]").arg(mid, K);
        a.PlaceFormulaStar(2, ring);
        return;
    }
    if (!(n == 1 && (IsFactorRing(srcSet) || srcSet == SetO))) {
        // The radix and directed points of one kind combine into one formula.
        if (((ring == 0 && srcSet == SetUraV) || (ring == 2 && srcSet == SetUra)) && k == n) {
            a.Evaluate(CombinedPointText(p, ring, n));
            return;
        }
        Run(pa.Explain, set, n);
        return;
    }
    // The picture point with a factor or a user point: a formula star.
    const QString P = PictureText(p, ring);
    int slot = 1;
    QString text;
    if (srcSet == SetO) {
        const QString K = UserPointCode(c.formulas, k);
        if (K.isNull()) return;
        slot = 2;
        const bool reflect = p.PressButton == kButtonRight || p.PressShift == kShiftKey;
        text = reflect ? QStringLiteral("[%1]+[%1]-[%2]").arg(P, K) : QStringLiteral("[%1]/[%2]").arg(P, K);
    } else {
        const QString code = FactorCodeOf(k);
        if (code.isEmpty()) return;
        const QString X = code + Letter(srcSet);
        if (p.PressButton == kButtonRight) {
            slot = 0;
            text = QStringLiteral("[%1]+[%1]-[%2]").arg(P, X);
        } else if (p.PressButton == kButtonLeft && p.PressShift == kShiftKey) {
            slot = 2;
            text = P + u'/' + X;
        } else {
            text = QStringLiteral("[%1]/[%2]").arg(P, X);
        }
    }
    c.formulas.FormulaStarTexts[size_t(slot)] = text;
    a.PlaceFormulaStar(slot, ring);
}

}  // namespace wheel
