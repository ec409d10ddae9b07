/*
 * Carries out mouse presses, drags and drops on the wheel glyphs and composes midpoints and
 * pictures from the factors involved. GlyphPress stores button, shift and glyph in the press
 * record and chooses the ComposerState; DropOnControl later routes the drop by target, and the
 * handlers either send a formula text to ComposerActions or run one of the three ring steps. Those
 * steps depend on what the press left behind and keep their factors in FormulaPointFactors, from
 * which PlaceComposedGlyph draws. PrimeComposer and the plot functions fill the same record
 * without a mouse.
 */
#include "wheel/composer.h"
#include "shell/windownames.h"

#include "wheel/aspectlines.h"

#include "engine/angles.h"
#include "engine/directions.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/composed.h"
#include "wheel/formularesult.h"
#include "wheel/glyphplace.h"
#include "wheel/lunations.h"

#include <cstdlib>

namespace wheel {

namespace {

using engine::Angle;

const QString kRingLetters[3] = {QStringLiteral("r"), QStringLiteral("t"), QStringLiteral("v")};
// A ring outside 0 to 2 yields an empty text, so it adds no letter to a formula.
QString Letter(int ring) { return (ring >= 0 && ring <= 2) ? kRingLetters[ring] : QString(); }

constexpr Rgb kFreestyleRed = 0xF90000;
constexpr Rgb kFreestyleBlue = 0x0000FF;

// The set number of a factor ring serves as its ring number throughout, for instance as an index
// into ChartPositions and for Letter. Renumbering the sets would break those uses.
bool IsFactorRing(int set) { return set == SetR || set == SetT || set == SetV; }

// The ring set of a formula result glyph set: radix, transit, directed; -1 for others.
int FormulaSetRing(int set) {
    switch (set) {
    case SetUra: return 0;
    case SetUraT: return 1;
    case SetUraV: return 2;
    default: return -1;
    }
}

Angle Pos(const ComposerContext& c, int ring, int factor) {
    // The 0 returned for an invalid ring or factor is also a real position. Aim, FindYearOfContact
    // and ArcMode therefore check their factors before they ask for positions.
    if (!engine::ValidRing(ring) || !engine::ValidFactor(factor)) return 0;
    return c.chart.ChartPositions[size_t(ring)][size_t(factor)];
}

// The labels of the local-axis and vertex points by imgStarO index.
QString AxisLabel(int i) {
    // An empty label is the test by which the drop handlers separate these points from the rest:
    // indexes 0 to 9, 12, 13, 16 and 17 have none and take other branches.
    switch (i) {
    case 10: return QStringLiteral("LMr");
    case 11: return QStringLiteral("LAr");
    case 14: return QStringLiteral("LMt");
    case 15: return QStringLiteral("LAt");
    case 18: return QStringLiteral("VXr");
    case 19: return QStringLiteral("VXt");
    case 20: return QStringLiteral("VXv");
    default: return QString();
    }
}

// The factor codes of a formula glyph's row: row 0 for the midpoint glyph, row 1 for
// the picture glyphs 1 and 2.
std::array<QString, 3> RowCodes(const ComposerContext& c, int ring, int glyph) {
    // Row 0 holds the pair A, B and row 1 the triple A, B, C. Glyph 2 reads row 1 as well, and
    // ContinuePicture keeps row 2 equal to it. A slot without a valid factor gives an empty code.
    const auto& row = c.press.FormulaPointFactors[size_t(ring)][glyph == 0 ? 0 : 1];
    return {FactorCodeOf(row[0]), FactorCodeOf(row[1]), FactorCodeOf(row[2])};
}

// What a user, axis or manual point writes when dropped onto factor T of a ring:
// a null text where the pair writes nothing.
QString PointOntoFactorText(const ComposerContext& c, const DropItem& src, int srcSet, int button, int ring,
                            const QString& t) {
    const QString x = Letter(ring);
    const QString tx = t + x;
    if (srcSet == SetManual) {
        const QString f = c.formulaView.txtFormula;
        // For the target SUr and the box text F, the left button writes [SUr]/[F], the midpoint,
        // and the right button [SUr]+[SUr]-[F], the reflection of F about the target.
        if (button == kButtonLeft) return QStringLiteral("[%1]/[%2]").arg(tx, f);
        if (button == kButtonRight) return QStringLiteral("[%1]+[%1]-[%2]").arg(tx, f);
        return QString();
    }
    const int j = src.index;
    if (j >= 0 && j <= 8) {
        const QString u = c.formulas.UserPointFormulas[size_t(j)];
        // The two buttons order their operands differently: the midpoint names the user point
        // first, while the reflection turns the user point about the target factor.
        if (button == kButtonLeft) return QStringLiteral("[%1]/[%2]").arg(u, tx);
        if (button == kButtonRight) return QStringLiteral("[%1]+[%1]-[%2]").arg(tx, u);
        return QString();
    }
    const QString l = AxisLabel(j);
    if (l.isEmpty()) return QString();
    // A vertex point pairs only with factors of its own ring.
    if (j >= 18 && j - 18 != ring) return QString();
    if (button == kButtonLeft) return tx + u'/' + l;
    // Onto a directed factor the reflection takes the factor once directed, once radix.
    if (button == kButtonRight) return tx + u'+' + t + (ring == 2 ? QStringLiteral("r") : x) + u'-' + l;
    return QString();
}

void Evaluate(ComposerActions& a, const QString& text) {
    // Null and merely empty are different answers here. A null text, the result of a pair that
    // composes nothing, makes the formula box be evaluated as it stands; any other text is
    // evaluated itself.
    if (text.isNull()) a.EvaluateBox();
    else a.Evaluate(text);
}

// --- drops onto the factor glyphs of the three rings

void Aim(ComposerContext c, ComposerActions& a, int target) {
    // Moves the solar arc forward until the pressed directed factor meets the radix target on the
    // 22.5-degree module. The arc is worked out from the old directed position, so this has to
    // come before ApplySolarArc.
    const int d = c.press.PressedGlyph[0][0];
    if (!engine::ValidFactor(target) || !engine::ValidFactor(d)) return;
    const Angle arc = AimArc(Pos(c, 0, target), Pos(c, 2, d), c.chart.ChartPositions[2][0]);
    c.view.txtSolarArc = engine::FormatDegMin(arc);
    a.DblClickGlyph(int(SetV), d);
    a.ApplySolarArc();
    c.w.FocusPoint = {d, SetV};
    // Leaving kAimMode matters: while that state lasts, each drop onto a radix factor is taken as
    // another aiming. The record then reads as a drag from the directed ring, with the target as
    // the dragged glyph.
    c.view.ComposerState = kDirectedDrag;
    c.press.DragSourceKind = 2;
    c.press.DragGlyph[0] = target;
    a.ActivateGlyph(d, int(SetV));
}

// An aimed directed factor dropped with Shift onto a radix factor asks for the year
// of life in which the solar arc carries it onto that factor (the find-the-year
// step of the radix composer): the transit year moves there.
void FindYearOfContact(ComposerContext c, ComposerActions& a, int target) {
    const int d = c.press.PressedGlyph[0][0];
    if (!engine::ValidFactor(target) || !engine::ValidFactor(d)) return;
    // The pressed factor is entered as a pair with itself and the state becomes a plain directed
    // drag before the search starts, so the composer record no longer says kAimMode when the
    // action runs.
    c.press.FormulaPointFactors[2][0][0] = d;
    c.press.FormulaPointFactors[2][0][1] = d;
    c.view.ComposerState = kDirectedDrag;
    c.press.FormulaPointStage[0] = 0;
    a.FindDayPlanetAtPoint(d, Pos(c, 0, target));
}

// Makes the distance between two radix factors the solar arc and applies it. Afterwards the record
// is rewritten as if the first factor had been dragged from the directed ring, so that the
// following steps continue with that factor.
void ArcMode(ComposerContext c, ComposerActions& a, int target) {
    auto& radixRow = c.press.FormulaPointFactors[0][0];
    // The drag that set arc mode has not passed through a composer step: its factor
    // is the pressed one.
    if (c.press.FreshPress) {
        radixRow[0] = c.press.PressedGlyph[0][0];
        radixRow[1] = c.press.PressedGlyph[0][1];
        c.press.FreshPress = false;
    }
    const int from = radixRow[0];
    if (!engine::ValidFactor(from) || !engine::ValidFactor(target)) return;
    // The arc is set first, then applied, and only then is the directed glyph activated below, so
    // the activation already finds the ring moved by the new arc.
    engine::SetArcBetweenPoints(c.chart, c.view, Pos(c, 0, from), Pos(c, 0, target));
    a.ApplySolarArc();
    c.press.FormulaPointFactors[2][0][0] = from;
    c.press.FormulaPointFactors[2][0][1] = from;
    c.view.ComposerState = kDirectedDrag;
    a.DblClickGlyph(int(SetV), from);
    c.press.DragSourceRing = 0;
    c.press.RadixPressButton = kButtonRight;
    c.press.FormulaPointStage[0] = 0;
    // radixRow is a reference into the record, so this leaves the radix pair as the factor with
    // itself; the target does not remain as its partner.
    radixRow[1] = from;
    c.press.PressOffRadix = 0;
    c.press.DragSourceKind = 0;
    c.press.DragGlyph[0] = from;
}

// Sorts a drop onto a factor glyph by source, and the order of the tests decides: self-drop,
// aiming, point sources, progressed glyphs and star labels come first. Whatever passes them all
// goes to the composing step of the target's ring.
void DropOnFactor(ComposerContext c, ComposerActions& a, int ring, int i, const DropItem& src, int srcSet) {
    const QString t = FactorCodeOf(i);
    if (t.isEmpty()) return;
    // 1. A glyph dropped onto itself explains it (unless it is the focus already).
    if (srcSet == ring && src.index == i && c.view.ComposerState == ring) {
        if (!(c.w.FocusPoint[0] == i && c.w.FocusPoint[1] == ring)) a.ShowPlanetMeaning(i, ring);
        return;
    }
    // Aiming is tested before the source kinds and only on the radix ring. DropShift is the key
    // held at the drop, not at the press, so Shift can still be added during the drag.
    if (ring == 0 && c.view.ComposerState == kAimMode) {
        if (c.press.DropShift == kShiftKey) FindYearOfContact(c, a, i);
        else Aim(c, a, i);
        return;
    }
    if (srcSet == SetFreestyle) return;
    if (srcSet == SetO || srcSet == SetManual) {
        Evaluate(a, PointOntoFactorText(c, src, srcSet, c.press.PressButton, ring, t));
        return;
    }
    // Glyphs 4, 5 and 6 of the transit result set stand for fixed texts: index 5 dropped onto
    // factor code SU writes MOp/SUt.
    if (ring == 1 && srcSet == SetUraT && src.index >= 4 && src.index <= 6) {
        static const char* const progressed[3] = {"ASp", "MOp", "MCp"};
        a.Evaluate(QString::fromLatin1(progressed[src.index - 4]) + u'/' + t + u't');
        return;
    }
    if (srcSet == SetStarLabel) {
        if (src.index < 0 || src.index > 8) return;
        a.Evaluate(QStringLiteral("[%1]/[%2]").arg(c.formulas.SpecialPointFormulas[size_t(src.index)], t + Letter(ring)));
        return;
    }
    switch (ring) {
    case 0:
        // A right-button drag that ends on the glyph it began on does not set an arc. It goes to
        // the ordinary step with kArcMode still set, where factors 1 and 2 start the Sun-angle
        // search.
        if (c.view.ComposerState == kArcMode && c.press.PressedGlyph[0][0] != i) ArcMode(c, a, i);
        else ShowRadixFormulaPoint(c, a, i);
        break;
    case 1:
        // Factors 1 and 2 dragged with the plain right button are put into arc mode here as well,
        // so the transit step takes its Sun-angle branch whatever the state was at the drop.
        if (c.press.PressShift == 0 && c.press.PressButton == kButtonRight && srcSet == SetT &&
            (src.index == 1 || src.index == 2))
            c.view.ComposerState = kArcMode;
        ShowTransitFormulaPoint(c, a, i);
        break;
    default:
        ShowDirectionFormulaPoint(c, a, i);
        break;
    }
}

void DropOnReflected(ComposerContext c, ComposerActions& a, int ring, int i, const DropItem& src, int srcSet) {
    if (srcSet != ring) return;   // only a factor glyph of the same ring
    const QString s = FactorCodeOf(src.index), t = FactorCodeOf(i), x = Letter(ring);
    if (s.isEmpty() || t.isEmpty()) return;
    // The left button pairs the source with the negated target, as in [SUr]/[-MOr]; the right
    // button writes the bracketed midpoint (SUr/MOr). Other buttons evaluate nothing.
    if (c.press.PressButton == kButtonLeft) a.Evaluate(QStringLiteral("[%1]/[-%2]").arg(s + x, t + x));
    else if (c.press.PressButton == kButtonRight) a.Evaluate(QStringLiteral("(%1/%2)").arg(s + x, t + x));
}

void DropOnAxisLabel(ComposerContext c, ComposerActions& a, int i) {
    if (i < 0 || i > 3) return;
    const bool mirror = a.MirrorShown();
    if (i == 0 && mirror) {
        // A result glyph dragged onto the Aries axis: its reflected twin.
        const int state = c.view.ComposerState;
        // The difference of the states is used as the ring number, so the three formula-glyph
        // states must stay consecutive in the order radix, transit, directed.
        if (state >= kRadixFormulaGlyph && state <= kDirectedFormulaGlyph)
            a.MirrorFormulaPoint(state - kRadixFormulaGlyph);
        a.Changed();
        return;
    }
    // One ring whose midpoint row begins with factor 3 is enough for the season chart, and the
    // break keeps a second such ring from opening it again. The cross-ring glyphs are hidden
    // either way.
    for (int ring = 0; ring < 3; ++ring)
        if (c.press.FormulaPointFactors[size_t(ring)][0][0] == 3) {
            a.ShowSeasonChart(i);
            break;
        }
    for (int k = 0; k < 3; ++k) SetGlyphShown(c.view, c.w, SetUraVR, k, false);
    a.Changed();
}

void DropOnSign(ComposerContext c, ComposerActions& a, int i) {
    if (c.view.ComposerState != kTransitDrag) return;
    // Images 13 to 20 are a second set of sign marks: image 15 has index 2 in the table and stands
    // for sign 4. Image 12 belongs to neither range and takes no drop.
    static const int fixedMarks[8] = {1, 2, 4, 5, 7, 8, 10, 11};   // images 13..20
    int sign = -1;
    if (i >= 0 && i <= 11) sign = i;
    else if (i >= 13 && i <= 20) sign = fixedMarks[i - 13];
    if (sign < 0) return;
    // The state is marked as used before the search begins, so the same drag cannot start a second
    // one: the first test of this function would turn it away.
    c.view.ComposerState = kUsedUp;
    const int factor = c.press.PressedGlyph[0][0];
    const int stage = c.press.FormulaPointStage[1];
    // The stage is the shift value of the press and picks the row here, hence the range test. The
    // factor is searched for even when the stage names no row.
    if (stage >= 0 && stage <= 3) c.press.FormulaPointFactors[1][size_t(stage)][0] = factor;
    a.FindSignIngress(sign, factor);
}

// --- drops onto the user, axis, free-style points and formula star 0

void DropOnUserPoint(ComposerContext c, ComposerActions& a, int i, const DropItem& src, int srcSet) {
    // Splits the targets in three: labelled axis and vertex points write a pair with their label,
    // 12, 13, 16 and 17 accept just their partner, and the user points 0 to 8 combine their own
    // formula with the source into formula star 0.
    if (i == 9 || i < 0 || i > 20 || srcSet == SetFreestyle) return;
    const int j = src.index;
    const QString label = AxisLabel(i);
    if (!label.isEmpty()) {
        // Vertex points accept factors of the directed ring too, while the local-axis points exist
        // for radix and transit only.
        const bool vertex = i >= 18;
        QString text;
        if (srcSet == SetR || srcSet == SetT || (srcSet == SetV && vertex)) {
            const QString s = FactorCodeOf(j);
            if (!s.isEmpty()) text = s + Letter(srcSet) + u'/' + label;
        } else if (srcSet == SetO && !vertex) {
            if (i == 10 && j == 11) text = QStringLiteral("LAr/LMr");
            else if (i == 11 && j == 10) text = QStringLiteral("LMr/LAr");
            else if (i == 14 && j == 15) text = QStringLiteral("LAt/LMt");
            else if (i == 15 && j == 14) text = QStringLiteral("LMt/LAt");
        } else if (const int ring = FormulaSetRing(srcSet); ring >= 0 && (ring < 2 || vertex) && (j == 0 || j == 1)) {
            // The midpoint glyph becomes its pair less the label, as in A+B-LMr; the picture glyph
            // is bracketed and paired, as in [A+B-C]/[LMr]. Directed glyphs get this far only on a
            // vertex point.
            const auto codes = RowCodes(c, ring, j);
            const QString x = Letter(ring);
            if (j == 0) text = codes[0] + x + u'+' + codes[1] + x + u'-' + label;
            else text = QStringLiteral("[%1+%2-%3]/[%4]").arg(codes[0] + x, codes[1] + x, codes[2] + x, label);
        }
        Evaluate(a, text);
        return;
    }
    if (i == 12 || i == 13 || i == 16 || i == 17) {
        const bool partner = srcSet == SetO && ((i == 12 && j == 13) || (i == 13 && j == 12) ||
                                                (i == 16 && j == 17) || (i == 17 && j == 16));
        if (!partner) return;
        a.Evaluate(i <= 13 ? QStringLiteral("-LAr/LMr") : QStringLiteral("-LAt/LMt"));
        // The test reads the box's result, so it has to follow the evaluation. A result with this
        // phrase is removed entirely, and the window is then told to show the empty box.
        if (c.formulaView.txtResult.contains(QStringLiteral("เมอริเดียน.โพไซดอน.เมอริเดียน"))) {
            c.formulaView.txtResult.clear();
            a.Changed();
        }
        return;
    }
    if (i > 8) return;
    if (srcSet == SetO && j == i) return;
    // {X} and the band of the star by source; no X re-places the star as it is.
    QString x;
    int ring = 0;
    if (const int fr = FormulaSetRing(srcSet); fr >= 0 && (j == 0 || j == 1)) {
        const auto codes = RowCodes(c, fr, j);
        const QString l = Letter(fr);
        // With A, B and C in the rows, the midpoint glyph contributes A/B and the picture glyph
        // A+B-C, each factor carrying its ring letter. The source ring also becomes the band in
        // which the star is placed.
        x = j == 0 ? codes[0] + l + u'/' + codes[1] + l : codes[0] + l + u'+' + codes[1] + l + u'-' + codes[2] + l;
        ring = fr;
    } else if (fr >= 0 && j == 2) {
        // Result glyph 2 supplies a ring but no text, so star 0 keeps its formula and is only
        // placed again, in that ring.
        ring = fr;
    } else if (srcSet == SetStarLabel && j >= 0 && j <= 8) {
        x = c.formulas.SpecialPointFormulas[size_t(j)];
        ring = 2;
    } else if (srcSet == SetO && j >= 0 && j <= 20) {
        x = AxisLabel(j);
        if (j == 10 || j == 11) ring = 0;
        else if (j == 14 || j == 15) ring = 1;
        else {
            // Axis points 10, 11, 14 and 15 are named by their label and keep their own ring.
            // Every other point of this set contributes its stored formula, and its star goes to
            // the directed band.
            x = c.formulas.UserPointFormulas[size_t(j)];
            ring = 2;
        }
    } else if (IsFactorRing(srcSet) && !FactorCodeOf(j).isEmpty()) {
        x = FactorCodeOf(j) + Letter(srcSet);
        ring = srcSet;
    }
    if (!x.isEmpty()) {
        const QString w = c.formulas.UserPointFormulas[size_t(i)];
        // Ctrl counts as much as the right button, so a left drag with Ctrl also reflects.
        // [W]+[W]-[X] turns the source X about the target point W.
        const bool reflect = c.press.PressButton == kButtonRight || c.press.PressShift == kCtrlKey;
        c.formulas.FormulaStarTexts[0] =
            reflect ? QStringLiteral("[%1]+[%1]-[%2]").arg(w, x) : QStringLiteral("[%1]/[%2]").arg(w, x);
    }
    a.PlaceFormulaStar(0, ring);
}

// Extends the formula of star 0 by the dropped point or factor and places the outcome as star 1.
// Star 0 itself is not altered, so several drops in a row each start from the same text.
void DropOnFormulaStar(ComposerContext c, ComposerActions& a, int i, const DropItem& src, int srcSet) {
    if (i != 0) return;
    const QString f0 = c.formulas.FormulaStarTexts[0];
    QString x;
    if (srcSet == SetO && src.index >= 0 && src.index <= 9) {
        const QString u = c.formulas.UserPointFormulas[size_t(src.index)];
        // A point whose formula is already part of star 0 ends the drop. An empty slot does too,
        // because every text contains the empty one.
        if (f0.contains(u)) return;
        x = u;
    } else if (IsFactorRing(srcSet)) {
        const QString s = FactorCodeOf(src.index);
        if (!s.isEmpty()) x = s + Letter(srcSet);
    }
    if (!x.isEmpty()) {
        const bool reflect = c.press.PressButton == kButtonRight || c.press.PressShift == kCtrlKey;
        QString text;
        // Without reflection the source is appended after a double slash. With it, [A]/[B] becomes
        // [A]+[B]-[X], using the midpoint's two halves as the sum, while a text without that joint
        // is taken twice, as [F]+[F]-[X].
        if (!reflect) text = f0 + QStringLiteral("//[") + x + u']';
        else if (f0.contains(QStringLiteral("]/["))) text = QString(f0).replace(QStringLiteral("]/["), QStringLiteral("]+[")) + QStringLiteral("-[") + x + u']';
        else text = QStringLiteral("[%1]+[%1]-[%2]").arg(f0, x);
        c.formulas.FormulaStarTexts[1] = text;
    }
    a.PlaceFormulaStar(1, 0);
}

QString FreestyleDegrees(ComposerActions& a, int point) {
    return engine::FormatDegMin(a.FreestyleValue(point));
}

// Handles the only target that also accepts drops from other windows. Points 0 to 8 are the red
// group and 9 to 17 the blue one; depending on the source, the text is entered at the target
// itself or in a fixed result point.
void DropOnFreestyle(ComposerContext c, ComposerActions& a, int i, const DropItem& src, int srcSet, bool own) {
    if (i < 0 || i > 17) return;
    // Each drop takes what it enters from the payload: the set's name of the formula-set
    // list, the atlas's place text, a dial point's formula text.
    if (own && src.control == QLatin1String("lvwFormulaCat")) {
        // The list entry fills a whole group, not the point it was dropped on: a target above 8
        // loads from 9, any other from 0.
        if (src.kind == shell::DragKind::FormulaSet) a.LoadManualFormulaByName(src.text, i > 8 ? 9 : 0);
        return;
    }
    if (Item* glyph = GlyphItem(c.w, SetFreestyle, i)) glyph->colour = i > 8 ? kFreestyleBlue : kFreestyleRed;
    a.Changed();
    if (!own) {
        const bool place = src.Is(shell::windows::frmAtlas, "lblPlace") && src.kind == shell::DragKind::PlaceText;
        const bool dialPoint = (src.Is(shell::windows::frmDialHarmonic, "imgStarFreestyle") ||
                                src.Is(shell::windows::frmDoubleDial, "imgStarFreestyle")) &&
                               src.kind == shell::DragKind::FormulaText;
        // From outside this window only a place text or a dial point's formula is entered. Another
        // payload changes nothing beyond the colour already set above.
        if (place || dialPoint) a.FreestyleEnter(i, src.text);
        return;
    }
    const int j = src.index;
    if (srcSet == SetManual) {
        a.FreestyleEnter(i, c.formulaView.txtFormula);
        return;
    }
    const QString d = FreestyleDegrees(a, i);
    if (IsFactorRing(srcSet)) {
        const QString s = FactorCodeOf(j);
        if (s.isEmpty()) return;
        const QString sx = s + Letter(srcSet);
        const QString text = c.press.PressButton == kButtonLeft ? QStringLiteral("[%1]/[%2]").arg(d, sx)
                                                                 : QStringLiteral("[%1]+[%1]-[%2]").arg(d, sx);
        // The result does not go to the target point. Radix factors write to point 14, transit to
        // 16 and directed to 15, so the table is in ring order although its numbers are not
        // ascending.
        static const int resultBox[3] = {14, 16, 15};   // radix, transit, directed
        a.FreestyleEnter(resultBox[srcSet], text);
        return;
    }
    if (srcSet == SetFreestyle) {
        if (j == i || j < 0) return;
        // The source's formula is reduced to its value first, and the pair is written in degrees
        // on both sides. A payload that is not a formula is evaluated as an empty text. The result
        // always goes to point 17.
        const Angle e = a.EvalQuiet(src.kind == shell::DragKind::FormulaText ? src.text : QString());
        const QString es = engine::FormatDegMin(e);
        const QString text = c.press.PressButton == kButtonLeft ? QStringLiteral("[%1]/[%2]").arg(d, es)
                                                                 : QStringLiteral("[%1]+[%1]-[%2]").arg(d, es);
        a.FreestyleEnter(17, text);
        return;
    }
    QString text;
    if (srcSet == SetO && j >= 0 && j <= 8) {
        text = c.formulas.UserPointFormulas[size_t(j)];
    } else if (srcSet == SetO && j >= 10 && j <= 17) {
        const int ring = j < 14 ? 0 : 1;
        // Points 10 to 13 read the radix axes and 14 to 17 the transit ones, each from element 1
        // onwards: point 16 is ring 1 and (16 - 10) % 4 + 1 = 3.
        text = engine::FormatDegMin(c.chart.LocalAxes[size_t(ring)][size_t((j - 10) % 4 + 1)]);
    } else if (const int fr = FormulaSetRing(srcSet); fr >= 0 && j >= 0 && j <= 2) {
        const auto codes = RowCodes(c, fr, j);
        const QString x = Letter(fr);
        // These sources are entered at the target point itself. The midpoint glyph gives A/B, the
        // picture glyph A+B-C and glyph 2 A/B//C.
        if (j == 0) text = codes[0] + x + u'/' + codes[1] + x;
        else if (j == 1) text = codes[0] + x + u'+' + codes[1] + x + u'-' + codes[2] + x;
        else text = codes[0] + x + u'/' + codes[1] + x + QStringLiteral("//") + codes[2] + x;
    } else {
        return;
    }
    a.FreestyleEnter(i, text);
}

// --- the picture composer's shared pieces

bool ComposerBlocked(const ComposerContext& c) {
    // Kinds 19 and 29 are what GlyphPress records for user and axis points; such a drag writes
    // formulas and must not be read as a factor. kNoComposing is also set while a Sun-angle search
    // moves the chart.
    return c.view.ComposerState == kNoComposing || c.press.DragSourceKind == 19 || c.press.DragSourceKind == 29;
}

formula::FormulaEnv EnvOf(const ComposerContext& c) {
    // The object is static so that it outlives the environment returned here, which is handed on
    // to the composing functions.
    static const formula::FormulaServices none;
    return {c.chart, c.formulas, c.formulaView, none};
}

// Places result glyph `kind` of a ring set at its composed value, with its tool tip.
}  // namespace

void PlaceComposedGlyph(ComposerContext c, int ring, int kind);

namespace {

void PlaceComposed(ComposerContext c, int ring, int kind) { PlaceComposedGlyph(c, ring, kind); }

}  // namespace

// Composes one result glyph from its factor row and draws it in the ring's band: glyph 0 from the
// midpoint row, 1 from the picture row, 2 from the A/B//C row. The row must be complete before the
// call.
void PlaceComposedGlyph(ComposerContext c, int ring, int kind) {
    if (ring < 0 || ring > 2 || kind < 0 || kind > 2) return;
    const auto& row = c.press.FormulaPointFactors[size_t(ring)][size_t(kind)];
    const formula::ComposeResult r = formula::ComposePicturePoint(EnvOf(c), ring, kind, row[0], row[1], row[2]);
    // A composition that was not carried out leaves the stored factors, the glyph and its tool tip
    // as they were.
    if (!r.done) return;
    // The chart computation re-composes the glyph from these after every recomputation.
    for (int k = 0; k < 3; ++k)
        c.formulas.ComposedPointFactors[size_t(ring)][size_t(kind)][size_t(k)] = int16_t(row[size_t(k)]);
    // The value to draw is the last of the three that the composition keeps for this glyph, so it
    // can only be read after ComposePicturePoint has run.
    const Angle value = c.formulas.ComposedPointValues[size_t(ring)][size_t(kind)][2];
    const WheelContext wc{c.chart, c.view, c.w};
    static const int sets[3] = {SetUra, SetUraT, SetUraV};
    if (ring == 0) PlaceFormulaPointR(wc, 0, value, kind);
    else if (ring == 1) PlaceFormulaPointT(wc, 0, value, kind);
    else PlaceFormulaPointV(wc, 0, value, kind);
    if (Item* glyph = GlyphItem(c.w, sets[ring], kind)) glyph->toolTip = r.toolTip;
    // Transit tips are stored in the view as well as on the glyph, and both copies have to change
    // together.
    if (ring == 1) c.view.lblUraTToolTip[size_t(kind)] = r.toolTip;
}

namespace {

// The picture continues from row 1 = (A, B): a target equal to B or A makes B+B-A or
// A+A-B, any other target C makes A+B-C. Row 2 is its A/B//C copy.
void ContinuePicture(ComposerContext c, int ring, int target) {
    auto& rows = c.press.FormulaPointFactors[size_t(ring)];
    auto& row = rows[1];
    const int a0 = row[0], b0 = row[1];
    // From the pair (3, 4), target 4 gives (4, 4, 3), target 3 gives (3, 3, 4) and target 7 gives
    // (3, 4, 7). When A and B are equal, the first test already takes the match.
    if (target == b0) row = {b0, b0, a0};
    else if (target == a0) row = {a0, a0, b0};
    else row[2] = target;
    rows[2] = row;
}

void Focus(ComposerContext c, int target, int set) {
    const int focusSet = c.w.FocusPoint[1];
    // A focus on a result glyph is left alone. The steps call this last, after their explanation
    // may have put the focus on the new midpoint or picture, and the target factor must not take
    // it back.
    if (focusSet == SetUra || focusSet == SetUraT || focusSet == SetUraV) return;
    c.w.FocusPoint = {target, set};
    // Set and factor are packed into one number: factor 5 of a set numbered 1 becomes 105.
    c.w.HouseListFocus = set * 100 + target;
}

// Composes the midpoint of factors from two different rings. Glyph and kind are numbered apart:
// transit with radix is glyph 0, kind 0; transit with directed is glyph 1, kind 2; directed with
// radix is glyph 2, kind 1.
void CrossMidpoint(ComposerContext c, int glyph, int kind, int a, int target) {
    c.press.CrossFactors[size_t(glyph)] = {a, target};
    const formula::ComposeResult r = formula::ComposeCrossMidpoint(EnvOf(c), kind, a, target);
    if (!r.done) return;
    const Angle value = c.formulas.CrossMidpointValues[size_t(kind)][2];
    PlaceFormulaPointVR(WheelContext{c.chart, c.view, c.w}, 0, value, glyph);
    // The dragged ring's mark after A, the target's ring letter after B.
    if (Item* item = GlyphItem(c.w, SetUraVR, glyph))
        item->toolTip = CrossRingToolTip(glyph == 2 ? 2 : 1, a, target, glyph == 1 ? 2 : 0, value);
}

// The formula stars of a ring's midpoint while the picture-star layer is on.
void FormulaStars(ComposerContext c, ComposerActions& a, int ring) {
    if (!c.w.LayerOn[18]) return;
    const auto& row = c.press.FormulaPointFactors[size_t(ring)][0];
    static const int sets[3] = {SetR, SetT, SetV};
    // Visibility of the ring's first five glyphs goes into the choice of texts. A star that
    // receives no text is skipped and keeps both its former formula and its place.
    std::array<bool, 5> visible{};
    for (int k = 0; k < 5; ++k) visible[size_t(k)] = GlyphShown(c.view, c.w, sets[ring], k);
    const std::array<QString, 8> texts = PictureStarTexts(ring, row[0], row[1], visible);
    for (int s = 0; s < formula::kFormulaStars && s < 8; ++s) {
        if (texts[size_t(s)].isEmpty()) continue;
        c.formulas.FormulaStarTexts[size_t(s)] = texts[size_t(s)];
        a.PlaceFormulaStar(s, ring);
    }
}

// The explanation of a result glyph; a quiet step only takes the focus there.
void Explain(ComposerContext c, ComposerActions& a, int set, int i) {
    // During a quiet step the focus is still moved, because Focus afterwards respects a result
    // glyph that holds it; only the explanation is left out.
    if (c.press.FormulaPointQuiet) {
        c.w.FocusPoint = {i, set};
        return;
    }
    a.ExplainFormulaPoint(set, i);
}

// A midpoint of a factor with itself shows the factor.
void SingleFactor(ComposerContext c, ComposerActions& a, int target, int ring) {
    // In a quiet step the factor's meaning stays unshown, so the midpoint half of a picture such
    // as A+A-C does not display a text of its own.
    if (c.press.FormulaPointQuiet) return;
    a.ShowPlanetMeaning(target, ring);
}

}  // namespace

QString FactorCodeOf(int factor) {
    // Callers treat the empty code as a refusal: a drop from or onto something that is not a
    // factor ends there instead of writing half a formula.
    if (!engine::ValidFactor(factor)) return QString();
    return engine::FactorCode(engine::Names(), factor);
}

// Finds the next solar arc that brings the directed factor to the radix one in the 22.5-degree
// module (81000 arc-seconds). Radix 100000, directed 50000 and arc 3600 give a step of 50000 and
// the new arc 53600.
Angle AimArc(Angle radix, Angle directed, Angle currentArc) {
    constexpr int64_t kModule = 81000;
    int64_t v = directed;
    // A factor already within 240 arc-seconds of contact is treated as 240 further on, so aiming
    // again moves to the next contact instead of standing still: with both at 100000 the step is
    // 80760, not 0.
    if (std::llabs(int64_t(radix) % kModule - v % kModule) < 240) v += 240;
    // The second remainder brings a negative difference into 0 to 80999, so the arc can only stay
    // or grow.
    const int64_t step = ((int64_t(radix) - v) % kModule + kModule) % kModule;
    return Angle(int64_t(currentArc) + step);
}

// Translates a press into two things: changes to the press record that the later drop depends on,
// and an outcome that tells the caller whether to start a drag, hide the glyph, draw aspect lines
// or colour a circle. An unknown glyph gives an empty outcome and changes nothing.
PressOutcome GlyphPress(ComposerContext c, ComposerActions& a, int set, int i, int button, int shift) {
    PressOutcome out;
    PressRecord& p = c.press;
    if (!GlyphItem(c.w, set, i)) return out;
    if (IsFactorRing(set)) {
        const int r = set;
        if (shift == kShiftKey && button == kButtonRight) {
            out.hide = true;
            return out;
        }
        // Combined shift values are refused because shift is used below as an index into
        // PressedGlyph and as the composing stage.
        if (shift > 2) return out;
        p.PressButton = button;
        p.PressShift = shift;
        // This comes before the test for Ctrl with the right button, so on the directed ring that
        // combination starts an aiming drag and does not colour a circle as on the other two
        // rings.
        if (r == 2 && ((button == kButtonRight && shift != kShiftKey) || (button == kButtonLeft && shift == kCtrlKey))) {
            out.startDrag = true;
            p.PressedGlyph[0] = {i, i};
            p.DragSourceKind = 2;
            p.DragGlyph[0] = i;
            c.view.ComposerState = kAimMode;
            return out;
        }
        if (button == kButtonMiddle) {
            // The 1 added to the factor keeps factor 0 of the radix apart from 0, which other
            // presses store to say that no glyph's lines are on show. Factor 4 of the transit is
            // kept as 105.
            p.GlyphAspectCode = i + 1 + 100 * r;
            // Without a shift key the lines on show go; with one the new lines join them.
            if (shift == 0) ClearAspectLines(c.w);
            out.aspectLines = true;
            return out;
        }
        p.GlyphAspectCode = 0;
        if (shift == kCtrlKey && button == kButtonRight) {
            out.circleColour = r;
            return out;
        }
        if (r == 0) {
            p.DragSourceRing = 0;
            p.RadixPressButton = button;
            // The shift value becomes the stage of the radix composer: 0 starts a midpoint, 1
            // continues it to a picture and 2 makes the A/B//C point. The step that takes the drop
            // reads it from here.
            p.FormulaPointStage[0] = shift;
            p.FreshPress = true;
            // The slot follows the shift value, so a press with Shift or Ctrl leaves slot 0, the
            // start of the pair, untouched.
            p.PressedGlyph[size_t(shift)] = {i, i};
            p.PressOffRadix = 0;
            out.startDrag = true;
            c.view.ComposerState = button == kButtonRight ? kArcMode : kRadixDrag;
            p.DragSourceKind = 0;
            p.DragGlyph[0] = i;
            p.GlyphTabPending = true;
        } else if (r == 1 && (button == kButtonLeft || button == kButtonRight)) {
            p.DragSourceRing = 1;
            p.FormulaPointStage[1] = shift;
            p.PressOffRadix = 1;
            p.PressedGlyph[0] = {i, i};
            out.startDrag = true;
            if (button == kButtonLeft) {
                // The directed stage is reset too, because ShowDirectionFormulaPoint composes a
                // transit drag only while that stage is 0; a value left by an earlier directed
                // press would block it.
                p.FormulaPointStage[2] = 0;
                p.FreshPress = true;
                c.view.ComposerState = kTransitDrag;
                p.GlyphTabPending = true;
            } else {
                // Right-button drags divide here: factors 1 and 2 lead to the Sun-angle search,
                // the rest to a search for the hit on the radix factor they are dropped on.
                c.view.ComposerState = (i == 1 || i == 2) ? kArcMode : kTransitRightDrag;
            }
            p.DragSourceKind = 1;
            p.DragGlyph[0] = i;
        } else if (r == 2 && button == kButtonLeft && shift <= kShiftKey) {
            p.DragSourceRing = 2;
            p.DirectedPressButton = button;
            p.FormulaPointStage[2] = shift;
            p.FreshPress = true;
            p.PressedGlyph[0] = {i, i};
            p.PressOffRadix = 1;
            out.startDrag = true;
            c.view.ComposerState = kDirectedDrag;
            p.DragSourceKind = 2;
            p.DragGlyph[0] = i;
            p.GlyphTabPending = true;
        }
        return out;
    }
    switch (set) {
    case SetRM: case SetTM: case SetVM:
        // The reflected sets follow one another in ring order, and their circle colours are
        // numbered from 10 upwards to keep them apart from the factor rings' 0 and 1.
        if (shift == kShiftKey && button == kButtonRight) out.hide = true;
        else if (shift == kCtrlKey && button == kButtonRight) out.circleColour = 10 + (set - SetRM);
        return out;
    case SetV2:
        if (button == kButtonRight && shift <= kCtrlKey) out.hide = true;
        return out;
    case SetO: {
        p.PressButton = button;
        p.PressShift = shift;
        // Shift with the left button loads the point's formula as factors instead of dragging it,
        // and only for the points below 9, the ones with user formulas.
        if (shift == kShiftKey && button == kButtonLeft && i < 9) {
            a.SetFactorsFromFormula(i, 0);
            return out;
        }
        if (button == kButtonMiddle || (shift == 3 && button == kButtonLeft)) {
            ClearAspectLines(c.w);
            out.aspectLines = i <= 20;
            return out;
        }
        if (shift == kCtrlKey && button == kButtonRight) out.circleColour = 0;
        else if (shift == kShiftKey && button == kButtonRight) out.hide = true;
        else if ((shift == 0 && (button == kButtonLeft || button == kButtonRight)) ||
                 (shift == kCtrlKey && button == kButtonLeft)) {
            out.startDrag = true;
            p.DraggedUserPoint = i;
            p.DragSourceKind = 19;
        }
        if (i >= 10) {
            out.startDrag = true;
            p.DraggedUserPoint = i;
            // Axis points replace the 19 that may have been set above. ComposerBlocked knows both
            // numbers, so neither kind of drag can reach a composing step.
            p.DragSourceKind = 29;
        }
        // Another window takes the point's formula from the drag.
        if (out.startDrag && i >= 0 && i < formula::kUserPointSlots) {
            out.dragKind = shell::DragKind::FormulaText;
            out.dragText = c.formulas.UserPointFormulas[size_t(i)];
        }
        return out;
    }
    case SetFreestyle: {
        if (shift == kShiftKey && button == kButtonRight) {
            out.hide = true;
            return out;
        }
        if (button == kButtonRight) {
            a.ShowFreestyleBox(i);
            return out;
        }
        if (shift == kShiftKey && button == kButtonLeft) return out;
        // The drag carries the point's text, or its value when it has none.
        const QString text = a.FreestyleText(i);
        out.dragKind = shell::DragKind::FormulaText;
        out.dragText = text.isEmpty() ? FreestyleDegrees(a, i) : text;
        p.PressButton = button;
        p.PressShift = shift;
        p.DraggedFreestyle = i;
        out.startDrag = true;
        // The grey marks the point being dragged. Its group colour returns when the drop on the
        // picture or on the point itself sets it again.
        if (Item* glyph = GlyphItem(c.w, SetFreestyle, i)) glyph->colour = colour::LightGrey;
        return out;
    }
    case SetManual:
        if (shift == kCtrlKey && button == kButtonRight) {
            a.SetFactorsFromFormula(99, 0);
            a.ActivateGlyph(c.w.FocusPoint[0], c.w.FocusPoint[1]);
        } else if (shift == kShiftKey && button != kButtonRight) {
            // The formula box kept as the next user point, in the ring of its kind
            // (a ring the kind does not name stays the slot's).
            static const int16_t ringOfKind[3] = {0, 2, 1};
            // The kind of the current formula chooses the ring through the table: kind 1 goes to
            // ring 2 and kind 2 to ring 1. For other kinds the ring already stored in the next
            // slot is kept, and a cursor out of range falls back to slot 0, as it does when the
            // point is stored.
            const int kind = c.formulas.FormulaFactors[4];
            const int16_t& cursor = c.formulas.UserPointCursor;
            const int ring = kind >= 0 && kind <= 2 ? ringOfKind[kind]
                             : cursor >= 0 && cursor <= 7 ? c.formulas.UserPointRings[size_t(cursor)]
                                                          : c.formulas.UserPointRings[0];
            if (!KeepAsNextUserPoint(c, a, c.formulaView.txtFormula, ring, true)) return out;
            a.Changed();
        } else if (shift == 0 && button == kButtonLeft) {
            out.startDrag = true;
            p.DragSourceKind = 99;
            out.dragKind = shell::DragKind::FormulaText;
            out.dragText = c.formulaView.txtFormula;
        }
        return out;
    case SetSpacial:
        if (button == kButtonRight) out.hide = true;
        else if (shift == kShiftKey && button == kButtonLeft && i <= 4) a.SetFactorsFromFormula(i, 2);
        return out;
    case SetStarLabel:
        p.PressButton = button;
        p.PressShift = shift;
        out.startDrag = true;
        if (i >= 0 && i < formula::kPointSlots) {
            out.dragKind = shell::DragKind::FormulaText;
            out.dragText = c.formulas.SpecialPointFormulas[size_t(i)];
        }
        return out;
    // The formula result points' presses are wheel/pointmouse.h's.
    default:
        return out;
    }
}

void DropOnControl(ComposerContext c, ComposerActions& a, int targetSet, const QString& targetControl,
                   int targetIndex, const DropItem& source) {
    // Only this window's own controls are its glyphs; a same-named control of another
    // window (or of another instance of it) is no source of this window's composer.
    const bool own = source.window == c.window && source.instance == c.instance;
    // A foreign source gets set -1, which equals no glyph set, so none of the handler's
    // comparisons can mistake it for one of this window's glyphs.
    const int srcSet = own ? source.set : -1;
    // The manual point is no array: it has no index to compare.
    DropItem src = source;
    if (srcSet == SetManual) src.index = -1;
    // The free-style points are served before the test for own sources, since they alone accept
    // drops from elsewhere. After that, targets without a glyph set are recognised by their
    // control name.
    if (targetSet == SetFreestyle) {
        DropOnFreestyle(c, a, targetIndex, src, srcSet, own);
        return;
    }
    if (!own) return;
    if (IsFactorRing(targetSet)) DropOnFactor(c, a, targetSet, targetIndex, src, srcSet);
    else if (targetSet == SetRM || targetSet == SetTM || targetSet == SetVM)
        DropOnReflected(c, a, targetSet - SetRM, targetIndex, src, srcSet);
    else if (targetSet == SetO) DropOnUserPoint(c, a, targetIndex, src, srcSet);
    else if (targetSet == SetSpacial) DropOnFormulaStar(c, a, targetIndex, src, srcSet);
    else if (targetSet < 0 && targetControl == QLatin1String("lblAxis")) DropOnAxisLabel(c, a, targetIndex);
    else if (targetSet < 0 && targetControl == QLatin1String("imgZodiac")) DropOnSign(c, a, targetIndex);
}

// ---------------------------------------------------------------- the picture composer

bool KeepAsNextUserPoint(ComposerContext c, ComposerActions& a, const QString& text, int ring, bool showFirst) {
    // A blank text is refused before anything is touched, so the cursor stays on its slot and the
    // manual point remains visible.
    if (text.trimmed().isEmpty()) return false;
    int16_t& cursor = c.formulas.UserPointCursor;
    // Slots 0 to 7 are used in turn, so the ninth point kept overwrites the first. A cursor
    // outside the range starts again at 0 instead of indexing beyond the arrays.
    if (cursor < 0 || cursor > 7) cursor = 0;
    const size_t slot = size_t(cursor);
    c.formulas.UserPointFormulas[slot] = text;
    c.formulas.UserPointKinds[slot] = 1;
    c.formulas.UserPointRings[slot] = int16_t(ring);
    if (showFirst) {
        c.formulaView.imgStarO[slot] = true;
        SetGlyphShown(c.view, c.w, SetO, int(slot), true);
    }
    // The slot's formula, kind and ring must be stored before this call, and the position is read
    // for placing only after it.
    a.CalcUserPoint(int(slot));
    c.formulaView.imgStarO[slot] = true;
    SetGlyphShown(c.view, c.w, SetO, int(slot), true);
    PlaceUserPoint(WheelContext{c.chart, c.view, c.w}, c.formulas.UserPointPositions[slot], int(slot));
    c.formulaView.imgStarManual = false;
    SetGlyphShown(c.view, c.w, SetManual, 0, false);
    cursor = int16_t((cursor + 1) % 8);
    return true;
}

// Takes a drop onto a radix factor. The state tells from which ring the drag came, and the radix
// stage whether a midpoint, a picture or an A/B//C point results; the factor rows are updated
// first, then the glyphs, the explanation and the focus.
void ShowRadixFormulaPoint(ComposerContext c, ComposerActions& a, int target) {
    if (ComposerBlocked(c) || !engine::ValidFactor(target)) return;
    PressRecord& p = c.press;
    auto& tables = p.FormulaPointFactors;
    const int state = c.view.ComposerState;
    if (state == kTransitRightDrag) {
        tables[1][0][0] = p.PressedGlyph[0][0];
        a.FindTransitHit(target, p.PressedGlyph[0][0]);
        return;
    }
    // The first step after a press copies the pressed factor into the midpoint row of its own ring
    // and clears the flag, so later steps build on that row instead of starting over. Only stage 0
    // does this: a press with Shift has to find the earlier pair still there.
    if (p.FreshPress) {
        if (state == kRadixDrag && p.FormulaPointStage[0] == 0) {
            tables[0][0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
            tables[0][3] = {tables[0][0][0], target, 0};
            p.FreshPress = false;
        } else if (state == kDirectedDrag && p.FormulaPointStage[2] == 0) {
            tables[2][0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
            tables[2][3][1] = target;
            p.FreshPress = false;
        } else if (state == kTransitDrag && p.FormulaPointStage[1] == 0) {
            tables[1][0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
            tables[1][3][1] = target;
            p.FreshPress = false;
        }
    }
    if (state == kArcMode) {
        // A right-button drag of MC or AS: the birth day's time at which that angle
        // meets the Sun; other factors compose nothing.
        const int dragged = p.PressedGlyph[0][0];
        if (dragged == 1 || dragged == 2) {
            tables[0][0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
            c.view.ComposerState = kNoComposing;   // no composing while the chart moves
            a.SetRadixSunAngleTime(dragged);
            // The row was lent to the dragged angle for the search. Putting back the last
            // midpoint's pair lets a following Shift step continue from that midpoint.
            tables[0][0] = {p.LastMidpointPair[0], p.LastMidpointPair[1], 0};
        }
        return;
    }
    // A directed press stores its shift in the directed stage and leaves the radix one alone,
    // which may still hold 1 or 2 from an earlier drag. On a radix target it can only form a
    // midpoint.
    if (state == kDirectedDrag) p.FormulaPointStage[0] = 0;
    if (p.DirectedPressButton == kButtonRight && state == kDirectedDrag) {
        a.FindDayPlanetAtPoint(tables[2][0][0], Pos(c, 0, target));
        return;
    }
    const WheelContext wc{c.chart, c.view, c.w};
    switch (p.FormulaPointStage[0]) {
    case 0:
        if (state == kTransitDrag || state == kDirectedDrag) {
            // A transit or directed factor dropped on a radix factor: their midpoint.
            const int glyph = state == kTransitDrag ? 0 : 2;
            CrossMidpoint(c, glyph, state == kTransitDrag ? 0 : 1, tables[size_t(state)][0][0], target);
        } else if (state == kRadixDrag) {
            // A new pair makes the old picture and A/B//C points stale, so both are hidden before
            // the midpoint is placed.
            SetGlyphShown(c.view, c.w, SetUra, 1, false);
            SetGlyphShown(c.view, c.w, SetUra, 2, false);
            tables[0][0][1] = target;
            p.LastMidpointPair = {tables[0][0][0], target};
            // The midpoint of a factor with itself is that factor: the listing window
            // takes it as its point. A midpoint of two factors resets the listing's point
            // (its explanation pushes the midpoint).
            if (tables[0][0][0] == target) {
                HideFormulaPoints(wc, 0, true);
                a.PushFactorToListing(0, target, target, Pos(c, 0, target));
            } else {
                if (p.PressOffRadix == 0) PlaceComposed(c, 0, 0);
                a.ResetListingPoint();
            }
        }
        break;
    case 1:
        if (state == kRadixDrag || state == kRadixFormulaGlyph) {
            // The picture starts from a copy of the midpoint row. Row 0 stays unchanged, so
            // another Shift step with a different factor again begins from the same A and B.
            tables[0][1][0] = tables[0][0][0];
            tables[0][1][1] = tables[0][0][1];
            ContinuePicture(c, 0, target);
            PlaceComposed(c, 0, 1);
            SetGlyphShown(c.view, c.w, SetUra, 0, true);
            SetGlyphShown(c.view, c.w, SetUra, 2, false);
            a.ResetListingPoint();
        }
        break;
    case 2:
        // The A/B//C of the picture's A and B with the factor dropped on.
        tables[0][2] = {tables[0][1][0], tables[0][1][1], target};
        if (p.PressOffRadix == 0) PlaceComposed(c, 0, 2);
        SetGlyphShown(c.view, c.w, SetUra, 0, true);
        SetGlyphShown(c.view, c.w, SetUra, 1, true);
        a.ResetListingPoint();
        break;
    default:
        break;
    }
    if (const int stage = p.FormulaPointStage[0]; stage >= 0 && stage <= 2) {
        const auto& row0 = tables[0][0];
        // Equal factors normally make no midpoint to explain, but a transit or directed drag does
        // not use the radix pair, so it passes whatever that row contains. A picture with equal
        // factors, such as A+A-C, is explained in the next branch, and a plain self-midpoint falls
        // through to the factor's own meaning.
        if (row0[0] != row0[1] || state == kTransitDrag || state == kDirectedDrag) {
            c.formulaView.txtResult.clear();
            if (state == kRadixDrag) {
                FormulaStars(c, a, 0);
                Explain(c, a, SetUra, stage);
            } else if (state == kTransitDrag || state == kDirectedDrag) {
                if (stage == 0) Explain(c, a, SetUraVR, state == kTransitDrag ? 0 : 2);
            } else if (state == kRadixFormulaGlyph) {
                Explain(c, a, SetUra, 1);
            }
        } else if (stage == 1) {
            Explain(c, a, SetUra, 1);
        } else if (state == kRadixDrag) {
            SingleFactor(c, a, target, 0);
        }
    }
    Focus(c, target, SetR);
    a.Changed();
}

// Takes a drop onto a transit factor, with stages 0 and 1 only. The pair and the picture are built
// as on the radix ring, but from the transit rows and glyphs.
void ShowTransitFormulaPoint(ComposerContext c, ComposerActions& a, int target) {
    if (ComposerBlocked(c) || !engine::ValidFactor(target)) return;
    PressRecord& p = c.press;
    auto& rows = p.FormulaPointFactors[1];
    if (p.FreshPress && p.FormulaPointStage[1] == 0) {
        rows[0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
        rows[3] = {rows[0][0], target, 0};
        p.FreshPress = false;
    }
    if (c.view.ComposerState == kArcMode) {
        // A right-button drag of the transit MC or AS: the transit day's chart at which
        // that angle meets the Sun (its caption names the dragged angle).
        rows[0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
        // Composing is switched off before the search moves the chart, so drops arriving meanwhile
        // are refused by ComposerBlocked. The row is then restored from the last pair.
        c.view.ComposerState = kNoComposing;
        a.ShowDailySunAngleChart(rows[0][0]);
        rows[0] = {p.LastMidpointPair[0], p.LastMidpointPair[1], 0};
        return;
    }
    const WheelContext wc{c.chart, c.view, c.w};
    if (p.FormulaPointStage[1] == 0) {
        rows[0][1] = target;
        // The listing window takes the target's glyph with A's factor and longitude,
        // whatever B is (the explanation of a midpoint then pushes the midpoint).
        a.PushFactorToListing(1, target, rows[0][0], Pos(c, 1, rows[0][0]));
        p.LastMidpointPair = {rows[0][0], target};
        SetGlyphShown(c.view, c.w, SetUraT, 2, false);
        // Unlike two different factors, a factor paired with itself draws nothing: the midpoint
        // and picture glyphs are hidden and the factor's own meaning is shown further down.
        if (rows[0][0] != target) {
            PlaceComposed(c, 1, 0);
        } else {
            SetGlyphShown(c.view, c.w, SetUraT, 0, false);
            SetGlyphShown(c.view, c.w, SetUraT, 1, false);
        }
    } else if (p.FormulaPointStage[1] == 1) {
        rows[1][0] = rows[0][0];
        rows[1][1] = rows[0][1];
        ContinuePicture(c, 1, target);
        PlaceComposed(c, 1, 1);
        SetGlyphShown(c.view, c.w, SetUraT, 2, false);
    }
    (void)wc;
    if (const int stage = p.FormulaPointStage[1]; stage == 0 || stage == 1) {
        if (rows[0][0] != rows[0][1]) FormulaStars(c, a, 1);
        // At stage 0 equal factors have no midpoint to explain, while at stage 1 the picture is
        // explained even if A and B coincide.
        if (stage == 1 || rows[0][0] != rows[0][1]) Explain(c, a, SetUraT, stage);
        else SingleFactor(c, a, target, 1);
    }
    Focus(c, target, SetT);
    a.Changed();
}

// Takes a drop onto a directed factor from the directed or transit ring. A radix drag is refused
// at once, so radix and directed factors pair only when the directed one is dragged.
void ShowDirectionFormulaPoint(ComposerContext c, ComposerActions& a, int target) {
    if (ComposerBlocked(c) || c.view.ComposerState == kRadixDrag || !engine::ValidFactor(target)) return;
    PressRecord& p = c.press;
    auto& tables = p.FormulaPointFactors;
    const int state = c.view.ComposerState;
    if (p.FreshPress) {
        if (state == kDirectedDrag && p.FormulaPointStage[2] == 0) {
            tables[2][0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
            tables[2][3] = {tables[2][0][0], target, 0};
            p.FreshPress = false;
        } else if (state == kTransitDrag && p.FormulaPointStage[1] == 0) {
            tables[1][0] = {p.PressedGlyph[0][0], p.PressedGlyph[0][1], 0};
            tables[1][3][1] = target;
            p.FreshPress = false;
        }
    }
    if (p.FormulaPointStage[2] == 0 && state == kTransitDrag) {
        // The dragged transit factor is A and the directed target is B; the result goes to the
        // cross-ring glyph 1 and leaves the directed midpoint row alone.
        CrossMidpoint(c, 1, 2, tables[1][0][0], target);
        Explain(c, a, SetUraVR, 1);
    } else if (p.FormulaPointStage[2] == 0 && state == kDirectedDrag) {
        tables[2][0][1] = target;
        // As in the transit ring: the target's glyph with A's factor and longitude.
        a.PushFactorToListing(2, target, tables[2][0][0], Pos(c, 2, tables[2][0][0]));
        if (tables[2][0][0] != target) {
            FormulaStars(c, a, 2);
            PlaceComposed(c, 2, 0);
            Explain(c, a, SetUraV, 0);
            SetGlyphShown(c.view, c.w, SetUraV, 2, false);
        } else {
            SetGlyphShown(c.view, c.w, SetUraV, 0, false);
            SetGlyphShown(c.view, c.w, SetUraV, 1, false);
            SingleFactor(c, a, target, 2);
        }
    } else if (p.FormulaPointStage[2] == 1 && state != kTransitDrag) {
        tables[2][1][0] = tables[2][0][0];
        tables[2][1][1] = tables[2][0][1];
        ContinuePicture(c, 2, target);
        PlaceComposed(c, 2, 1);
        // The test comes after ContinuePicture has rewritten the row: a picture of the form B+B-A
        // then has equal first factors, and the midpoint glyph is hidden because there is no pair
        // for it to mark.
        SetGlyphShown(c.view, c.w, SetUraV, 0, tables[2][1][0] != tables[2][1][1]);
        SetGlyphShown(c.view, c.w, SetUraV, 2, false);
        Explain(c, a, SetUraV, 1);
    }
    Focus(c, target, SetV);
    a.Changed();
}

PictureSpot FreestyleSpot(double harmonic, double x, double y) {
    float fx = float(x), fy = float(y);
    const double degrees = engine::AngleOfPoint(fx, fy, 250);
    PictureSpot spot;
    spot.radius = engine::Distance(fx, fy);
    // The modulus is held at 1 or more, since a very large harmonic would round it to 0 and the
    // remainder below would divide by zero. A harmonic of 0 or less is read as 1.
    const int64_t span = std::max<int64_t>(1, engine::RoundHalfEven64(engine::kFullCircle / (harmonic > 0 ? harmonic : 1)));
    spot.angle = Angle(engine::RoundHalfEven64(degrees * 3600) % span);
    return spot;
}

namespace {
QString FreestyleBox(ComposerActions& a, int i) { return a.FreestyleBoxText(i); }
}  // namespace

// Fixes a dragged free-style point where it was let go: the glyph is centred there, then its
// radius and angle are recorded. A formula in the point's box has the last word and moves the
// glyph to its own value.
void FreestyleDropOnPicture(ComposerContext c, ComposerActions& a, int i, double x, double y) {
    Item* glyph = GlyphItem(c.w, SetFreestyle, i);
    if (!glyph) return;
    const PictureSpot spot = FreestyleSpot(c.chart.DialHarmonic, x, y);
    CentreItem(*glyph, Pt{x, y});
    c.w.FreestyleRadius[size_t(i)] = spot.radius;
    a.FreestyleDropped(i, spot.angle);
    // The drag's readout goes with the drag.
    c.w.lblAngleO2Visible = false;
    const QString text = FreestyleBox(a, i).trimmed();
    if (text.isEmpty()) glyph->colour = i > 8 ? kFreestyleBlue : kFreestyleRed;
    else a.FreestyleEnter(i, text);   // moves the glyph to the formula's value
    a.Changed();
}

// Shows the angle under the pointer while a free-style point is dragged. The answer is true only
// when the point was dropped by the move itself.
bool FreestyleDragOver(ComposerContext c, ComposerActions& a, int i, double x, double y) {
    if (!GlyphItem(c.w, SetFreestyle, i)) return false;
    c.w.lblAngleO[2] = engine::FormatDegMin(FreestyleSpot(c.chart.DialHarmonic, x, y).angle);
    c.w.lblAngleO2Visible = true;
    // Beyond x = 485, close to the right edge of a 500-unit picture, a point without a formula is
    // dropped at once. The drop restores the group colour, so grey is set again afterwards.
    if (x <= 485 || !FreestyleBox(a, i).trimmed().isEmpty()) return false;
    FreestyleDropOnPicture(c, a, i, x, y);
    if (Item* glyph = GlyphItem(c.w, SetFreestyle, i)) glyph->colour = colour::LightGrey;
    return true;
}

bool GlyphHover(ComposerContext c, ComposerActions& a, int set, int i) {
    if (!IsFactorRing(set) || !c.press.WheelPressPending || !GlyphItem(c.w, set, i)) return false;
    // The pending press is used up by the first factor glyph reached, so one press activates one
    // glyph. Passing over glyphs of other sets does not consume it.
    c.press.WheelPressPending = false;
    a.DblClickGlyph(set, i);
    return true;
}

void ZodiacDblClick(ComposerContext c, ComposerActions& a, int i) {
    if (i < 0 || i > 11) return;
    // Sign i begins at i * 30 degrees, so image 4 enters 120. The manual point is hidden after the
    // entry.
    a.DegreeEnter(QString::number(i * 30));
    c.formulaView.imgStarManual = false;
    SetGlyphShown(c.view, c.w, SetManual, 0, false);
    a.Changed();
}

// ---------------------------------------------------------------- tool tips

QString GlyphToolTip(const ComposerContext& c, ComposerActions& a,
                     const std::array<std::array<QString, 7>, 22>& flxStar, int set, int i) {
    const auto& pos = c.chart.ChartPositions;
    const auto& names = engine::Names();
    const bool factor = i >= 0 && i < 22;
    // Column 0 of the first grid names the factors of rows 1..21 (row 0 is its heading).
    const QString name = (i >= 1 && i <= 21) ? names.FactorNames[0][size_t(i)] : QString();
    switch (set) {
    case SetR: case SetT: {
        if (!factor || name.isEmpty()) return QString();
        // These are the motion-flag columns of the two rings, each one to the right of the
        // position column.
        const int column = set == SetR ? 2 : 6;
        return name + u' ' + engine::FormatPosTripleThai(pos[size_t(set)][size_t(i)]) + u' ' +
               flxStar[size_t(i)][size_t(column)];
    }
    case SetV:
        if (!factor) return QString();
        return name + u' ' + engine::FormatPosTripleThai(pos[2][size_t(i)]);
    case SetRM: case SetTM: case SetVM: {
        if (!engine::ValidFactor(i)) return QString();
        const Angle m = c.chart.MirrorPositions[size_t(set - SetRM)][size_t(i)];
        return engine::FormatDegMinRounded(m) + u',' + engine::FormatSignPosThai(m);
    }
    case SetV2:
        if (!factor) return QString();
        return names.FactorNames[0][size_t(i)] + u' ' + engine::FormatPosTripleThai(pos[3][size_t(i)]);
    case SetO: {
        if (i < 0 || i >= formula::kUserPointSlots) return QString();
        // The ayanamsa point shown in place of the Vertex is named as itself.
        if (i >= 18 && i <= 20 && c.chart.DefaultAries == 1)
            return AyanamsaPointLabel(i - 18) + u' ' + engine::FormatPosTripleThai(VertexGlyphPosition(c.chart, i - 18));
        const QString position = engine::FormatPosTripleThai(c.formulas.UserPointPositions[size_t(i)]);
        const QString text = c.formulas.UserPointFormulas[size_t(i)];
        if (i >= 10) return text + u' ' + position;
        QString shown;
        // The leading mark is dropped from the shown text: a formula beginning with F loses two
        // characters, and one beginning with a digit everything up to its first space, so 12
        // SUr/MOt shows SUr/MOt. A numeric text without a space shows only the position.
        if (text.startsWith(u'F') || text.startsWith(u'f')) shown = text.mid(2);
        else if (!text.isEmpty() && text[0].isDigit()) shown = text.contains(u' ') ? text.mid(text.indexOf(u' ') + 1) : QString();
        else shown = text;
        return shown.isEmpty() ? position : shown + u' ' + position;
    }
    case SetFreestyle: {
        if (i < 0 || i > 17) return QString();
        QString text = a.FreestyleText(i);
        // Unnamed points are counted from one within their colour: index 8 is Red9 and index 9 is
        // Blue1.
        if (text.isEmpty()) text = i <= 8 ? QStringLiteral("Red%1").arg(i + 1) : QStringLiteral("Blue%1").arg(i - 8);
        return text + u' ' + engine::FormatPosTripleThai(a.FreestyleValue(i));
    }
    case SetSpacial:
        if (i < 0 || i >= formula::kFormulaStars) return QString();
        return c.formulas.FormulaStarTexts[size_t(i)] + u' ' + engine::FormatPosTripleThai(c.formulas.FormulaStarValues[size_t(i)]);
    case SetNewmoon:
        return LunationTip(c.w, i);
    default:
        return QString();
    }
}

// ---------------------------------------------------------------- the returns' composing

void PrimeComposer(ComposerContext c, ComposerActions& a, int ring, int factor, int variant) {
    // Leaves the press record as a left-button drag of the factor would, so that a ring step can
    // be called directly afterwards. Any variant other than 0 works on the directed ring, whatever
    // ring was passed.
    if (ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return;
    PressRecord& p = c.press;
    if (variant == 0) {
        p.DragSourceRing = ring;
        p.FormulaPointStage[size_t(ring)] = 0;
        if (ring == 1) p.FormulaPointStage[2] = 0;
        if (ring == 0) {
            p.PressButton = kButtonLeft;
            p.RadixPressButton = kButtonLeft;
        }
        if (ring == 2) p.DirectedPressButton = kButtonLeft;
    } else {
        ring = 2;
        p.FormulaPointStage[2] = 0;
    }
    p.FreshPress = true;
    p.PressedGlyph[0] = {factor, factor};
    p.PressOffRadix = ring == 0 ? 0 : 1;
    // The ring number is stored as the state, which relies on the radix, transit and directed drag
    // states being numbered 0, 1 and 2.
    c.view.ComposerState = ring;
    if (variant == 1) {
        p.CrossFactors[2][1] = factor;
        // Variant 1 completes the drop as well: the directed factor is paired with the same factor
        // of the radix ring.
        ShowRadixFormulaPoint(c, a, factor);
    }
}

// Composes a midpoint (kind 0) or picture (kind 1) by replaying the mouse steps, so explanation,
// stars and focus follow as after real drops. Kind 3 places a radix midpoint directly. With
// factors 3, 4 and 7, kind 1 first makes 3/4 and then 3+4-7.
void PlotFormulaPointPair(ComposerContext c, ComposerActions& a, int kind, int ring, int fa, int fb, int fc,
                          bool refocus) {
    if (ring < 0 || ring > 2 || !engine::ValidFactor(fa) || !engine::ValidFactor(fb)) return;
    static const int sets[3] = {SetUra, SetUraT, SetUraV};
    if (kind == 3) {
        if (ring != 0) return;
        // Row 3 follows: a press on the midpoint point takes its pair from there.
        c.press.FormulaPointFactors[0][0] = {fa, fb, 0};
        c.press.FormulaPointFactors[0][3] = {fa, fb, 0};
        PlaceComposedGlyph(c, 0, 0);
        if (refocus) a.DblClickGlyph(int(SetUra), 0);
        return;
    }
    if (kind != 0 && kind != 1) return;
    if (kind == 1 && !engine::ValidFactor(fc)) return;
    PrimeComposer(c, a, ring, fa, 0);
    auto step = [&](int target) {
        if (ring == 0) ShowRadixFormulaPoint(c, a, target);
        else if (ring == 1) ShowTransitFormulaPoint(c, a, target);
        else ShowDirectionFormulaPoint(c, a, target);
    };
    // Only the picture is explained: its midpoint step stays quiet.
    c.press.FormulaPointQuiet = kind == 1;
    step(fb);
    // The flag is lifted before the picture step; if it stayed set, that step and later drops
    // would not be explained.
    c.press.FormulaPointQuiet = false;
    if (kind == 1) {
        // This stands for the Shift press that continues a midpoint. The midpoint's state is
        // replaced by that of a formula glyph, which the directed and radix steps accept at stage
        // 1.
        c.press.FormulaPointStage[size_t(ring)] = 1;
        auto& rows = c.press.FormulaPointFactors[size_t(ring)];
        rows[1] = rows[0];
        c.view.ComposerState = kRadixFormulaGlyph + (ring == 0 ? 0 : ring == 1 ? 1 : 2);
        step(fc);
        if (fa == fb) SetGlyphShown(c.view, c.w, sets[ring], 0, false);
        // The A/B//C value of the picture, kept for glyph 2.
        const auto& row = rows[1];
        formula::ComposePicturePoint(EnvOf(c), ring, 2, row[0], row[1], row[2]);
    }
    if (refocus) a.DblClickGlyph(sets[ring], kind == 0 ? 0 : 1);
}

// Draws a midpoint (kind 1) or picture (kind 2) straight from the rows, without the composing
// steps: the state, the focus and the explanation stay as they are. The kind numbers differ from
// those of PlotFormulaPointPair.
void PlotPictureOfFactors(ComposerContext c, int kind, int fa, int fb, int fc, int ring) {
    if (ring < 0 || ring > 2 || !engine::ValidFactor(fa) || !engine::ValidFactor(fb)) return;
    auto& rows = c.press.FormulaPointFactors[size_t(ring)];
    if (kind == 1) {
        rows[0] = {fa, fb, 0};
        rows[3] = rows[0];
        PlaceComposedGlyph(c, ring, 0);
    } else if (kind == 2 && engine::ValidFactor(fc)) {
        rows[1] = {fa, fb, fc};
        rows[2] = rows[1];
        PlaceComposedGlyph(c, ring, 1);
    }
}

void PlaceFormulaGlyph2(ComposerContext c, int ring) {
    if (ring < 0 || ring > 2) return;
    // Uses row 2 as it stands, so a picture must have been composed or entered for this ring
    // beforehand.
    PlaceComposedGlyph(c, ring, 2);
}

// With the mark at 0, ShowRadixFormulaPoint places its midpoint and A/B//C glyphs again; after a
// press on another ring it holds them back.
void ClearPressSources(PressRecord& p) { p.PressOffRadix = 0; }

// Empties the factor rows of all rings and returns the radix and directed stages to the midpoint.
// The transit stage and the remaining cross-ring entries are not touched.
void ClearFactorRows(PressRecord& p) {
    for (auto& table : p.FormulaPointFactors)
        for (auto& row : table) row = {0, 0, 0};
    p.FormulaPointStage[0] = 0;
    p.FormulaPointStage[2] = 0;
    p.CrossFactors[0][0] = 0;
}

}  // namespace wheel
