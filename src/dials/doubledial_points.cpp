/*
 * Keeps the double dial's free-style points, user points and manual markers: their texts are
 * evaluated to angles, placed on the dial's rings, and combined when one is dropped on another.
 * Formulas run through the PointEval callbacks, and values, radii, texts and visibility live in
 * the shared DoubleDialRecord. The placing functions skip a hidden glyph, so a caller sets its
 * visible flag first. Activating a point turns the pointer and returns the five-part record that
 * describes the point.
 */
#include "dials/doubledial_points.h"

#include "dials/doubledial_formula.h"
#include "dials/pointlayer.h"
#include "engine/angles.h"
#include "engine/houses.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/boxgestures.h"
#include "formula/formulastate.h"
#include "formula/freestyle.h"
#include "platform/encoding.h"
#include "shell/windownames.h"
#include "wheel/canvas.h"

#include <QStringList>

namespace dials::doubledial {

namespace {

using pointlayer::kGroup;
using pointlayer::kRight;

// These checks come before the array accesses in the functions that take an index, so an index out
// of range ends in an empty result and an unchanged record.
bool ValidSlot(int i) { return i >= 0 && i < kFreestylePoints; }
bool ValidPoint(int i) { return i >= 0 && i < kUserPoints; }
bool ValidManual(int i) { return i >= 0 && i < kManualMarkers; }

int Round(double x) { return engine::RoundHalfEven(x); }

wheel::Rgb OwnColour(int i) { return wheel::FromColourNumber(i < kGroup ? kFreestyleRed : kFreestyleBlue); }
wheel::Rgb Grey() { return wheel::FromColourNumber(kFreestyleGrey); }

// The centre of position p on radius r: folded into the dial's span, 0 at the top,
// angles counter-clockwise.
void CentreAt(const DoubleDialRecord& d, DialLabel& label, Angle p, int r) {
    const wheel::Pt at = wheel::WheelPoint(wheel::DialAngleDeg(p, d.HarmonicFactor), r, d.fit.DialSide / 2.0);
    label.x = at.x;
    label.y = at.y;
    label.anchor = DialLabel::Anchor::Centre;
}

// The caption takes the glyph's colour in both schemes.
void PlaceFreestyleCaption(DoubleDialRecord& d, int i) {
    pointlayer::PlaceFreestyleCaption(d, i, d.imgStarFreestyle[size_t(i)].colour);
}

// The grey handed over here is the same one RefreshFreestyleMarker compares with when it decides
// whether a parked glyph stays parked.
void ParkAndClear(DoubleDialRecord& d, int i) {
    pointlayer::ParkAndClearFreestyle(d, i, d.layout.fonts.imgStarFreestyle, d.fit.DialSide, Grey());
}

void EvaluateBox(DoubleDialRecord& d, const PointEval& eval, int i) {
    pointlayer::EvaluateFreestyleBox(d, i, [&] { return EvalFreestyleText(d, eval, i); });
}

// Calling an empty std::function throws, so an evaluator that was not supplied counts as a formula
// without a value.
Angle Evaluate(const std::function<Angle(const QString&)>& f, const QString& text) {
    return f ? f(text) : formula::kNoValue;
}

// Nothing is trimmed here: "[SUr]" goes to the bracket evaluator, while the same text after a
// blank goes to the plain one.
Angle EvalPointText(const PointEval& eval, const QString& text) {
    return text.startsWith(u'[') ? Evaluate(eval.bracket, text) : Evaluate(eval.formula, text);
}

// Built from PointerDegrees, rounded to whole arc-seconds before formatting: 12.5 degrees becomes
// 45000.
QString PointerText(const DoubleDialRecord& d) {
    return engine::FormatDegMin(Angle(Round(d.PointerDegrees * 3600.0)));
}

// ---- Drops on the points --------------------------------------------------------

bool IsGlyph(const shell::ControlPayload& s, const char* control) {
    // The index range matters because GlyphOf uses the index directly in the chart array and for
    // the factor code.
    return s.control == QLatin1StringView(control) && s.index >= 0 && s.index < kFactors;
}

// What a dropped chart glyph gives a combination: its position in the outer chart
// (the dial's own copy), its code and the outer chart's ring letter.
struct DroppedGlyph {
    Angle position = 0;
    QString term;   // code + ring letter, e.g. "SUr"
};

// An OuterChart other than 1 counts as chart 0, so the position and the ring letter come from the
// same chart.
DroppedGlyph GlyphOf(const DoubleDialRecord& d, int factor) {
    const int outer = d.OuterChart == 1 ? 1 : 0;
    return {d.DialCharts[size_t(outer)][size_t(factor)],
            engine::FactorCode(engine::Names(), factor) + engine::RingLetter(engine::Names(), outer)};
}

Angle MidpointOf(Angle a, Angle b) { return Angle(Round(engine::Midpoint(a, b))); }

// The other point x reflected about t (the right button), else their midpoint.
Angle ReflectOrMidpoint(Angle t, Angle x, bool reflect) {
    // With t at 10 degrees and x at 4, the right button gives 10 + 10 - 4 = 16 and another button
    // gives 7. Combination writes the matching text, so both must be called with the same reflect
    // flag.
    return reflect ? engine::PicturePoint(t, t, x) : MidpointOf(t, x);
}

QString Br(const QString& t) { return QLatin1Char('[') + t + QLatin1Char(']'); }

// "[T]+[T]-[X]" for the right button, "[T]/[X]" otherwise.
QString Combination(const QString& t, const QString& x, bool reflect) {
    // For t "3" and x "SUr" this gives "[3]+[3]-[SUr]" or "[3]/[SUr]". A t that is itself a
    // combination is simply bracketed once more, so chains nest.
    return reflect ? Br(t) + u'+' + Br(t) + u'-' + Br(x) : Br(t) + u'/' + Br(x);
}

// Marker k takes the combination, is shown and activated.
PointDropOutcome BuildManual(DoubleDialRecord& d, int k, Angle position, const QString& text) {
    // Position, text and visibility are all set before the activation, because PlaceManualMarker,
    // called from there, skips a hidden glyph and builds the tool tip from the stored position and
    // text.
    d.ManualMarkerPositions[size_t(k)] = position;
    d.ManualMarkerTexts[size_t(k)] = text;
    d.imgStarManual[size_t(k)].visible = true;
    return {ActivateManualMarker(d, k), {}};
}

bool IsArcGlyph(const shell::ControlPayload& s) { return s.control == QLatin1String("imgStarV4") && s.index == 0; }

}  // namespace

// The callbacks hold references to d and src, so the returned PointEval must not outlive either.
// They read the record at the time of each call, not as it was when this ran.
PointEval DialPointEval(DoubleDialRecord& d, const DialSource& src) {
    PointEval e;
    e.formula = [&d, &src](const QString& t) { return EvalFormula(d, src, t); };
    e.bracket = [&d, &src](const QString& t) { return EvalBracketFormula(d, src, t); };
    e.place = [&d](int kind, const QString& place) {
        return engine::LocalPointOfPlaceText(d.FormulaScratch.chart, kind, place).value_or(formula::kNoValue);
    };
    return e;
}

// Only texts and rings are copied. The points keep their old values and places until
// ShowUserPoints evaluates the new formulas.
void TakeUserPointFormulas(DoubleDialRecord& d, const formula::FormulaState& formulas) {
    d.FormulaScratch.state.DialToolFormulaText = formulas.DialToolFormulaText;
    for (int i = 0; i < kUserPoints; ++i) {
        d.UserPointFormulas[size_t(i)] = formulas.UserPointFormulas[size_t(i)];
        d.UserPointRings[size_t(i)] = formulas.UserPointRings[size_t(i)];
    }
}

// Reads two copies of the text: FreestyleTexts decides whether it names a place, and txtFreeStyle
// supplies the formula otherwise. A place text such as "la Paris" calls place with kind 1 and
// "Paris"; "LM " gives kind 0.
Angle EvalFreestyleText(const DoubleDialRecord& d, const PointEval& eval, int i) {
    if (!ValidSlot(i)) return formula::kNoValue;
    const QString& stored = d.FreestyleTexts[size_t(i)];
    // The blank is part of the three characters compared, so a formula that merely begins with LA
    // or LM is not taken for a place.
    const QString head = stored.left(3).toUpper();
    if (head == QLatin1String("LA ") || head == QLatin1String("LM ")) {
        if (!eval.place) return formula::kNoValue;
        return eval.place(head == QLatin1String("LA ") ? 1 : 0, stored.mid(3).trimmed());
    }
    // The bracket test reads the box as typed: a bracket formula after a blank goes
    // to the plain evaluator.
    const QString& typed = d.txtFreeStyle[size_t(i)];
    return typed.startsWith(u'[') ? Evaluate(eval.bracket, typed.trimmed()) : Evaluate(eval.formula, typed.trimmed());
}

// Modes 0 to 3 put the glyph on a fixed ring and remember a radius for it; mode 9 returns it to
// the remembered radius. Other modes use the place outside the rings without touching the memory.
// A hidden glyph is left as it is, parked flag included.
void PlaceFreestyleMarker(DoubleDialRecord& d, int i, Angle p, int mode) {
    if (!ValidSlot(i)) return;
    DialLabel& glyph = d.imgStarFreestyle[size_t(i)];
    if (!glyph.visible) return;
    pointlayer::SetFreestyleGlyph(glyph, i, d.layout.fonts.imgStarFreestyle);
    const auto& slot = d.layout.DialRingRadius;
    const double f = glyph.points;
    const double half = d.fit.DialSide / 2.0;
    // A reference into the record, so the assignments in the switch are what a later mode 9 reads.
    int& stored = d.FreestyleRadii[size_t(i)];
    const bool fitted = d.fit.FitScale != 0;
    int r;
    switch (mode) {
    case 0: r = stored = slot[7]; break;
    case 1:
        // The drawn and the remembered radius differ on purpose here: with slot[1] at 200 and a
        // 12-point glyph it is drawn at 200 and 206 is stored.
        r = slot[1];
        // The next redraw (mode 9) draws it half a font size further out.
        stored = Round(slot[1] + 0.5 * f);
        break;
    case 2: r = stored = slot[5]; break;
    case 3: r = stored = slot[6]; break;
    default:
        // A remembered radius counts only on a fitted dial and above 10. One beyond the picture's
        // edge is pulled in by a font size: half 300, stored 320 and 12 points give 288. The
        // stored value is not changed, so it applies again once the dial is large enough. Without
        // a usable radius the glyph goes 2.5 font sizes inside slot[0].
        if (mode == 9 && stored > 10 && stored <= half && fitted) r = stored;
        else if (mode == 9 && stored > half && fitted) r = Round(half - f);
        else r = Round(slot[0] - 2.5 * f);
        break;
    }
    CentreAt(d, glyph, p, r);
    // From here on ParkFreestyleMarkers passes this glyph over and RefreshFreestyleMarker
    // evaluates it again.
    d.FreestyleParked[size_t(i)] = false;
    glyph.toolTip = pointlayer::FreestyleTip(d, i);
    PlaceFreestyleCaption(d, i);
}

// Evaluation must come first, since the placing reads FreestyleValues.
void LoadFreestyleMarker(DoubleDialRecord& d, const PointEval& eval, int i) {
    if (!ValidSlot(i)) return;
    EvaluateBox(d, eval, i);
    PlaceFreestyleMarker(d, i, d.FreestyleValues[size_t(i)], 9);
}

void RefreshFreestyleMarker(DoubleDialRecord& d, const PointEval& eval, int i) {
    if (!ValidSlot(i)) return;
    // Both conditions are needed: a glyph that is parked but has its own colour is in use, and is
    // evaluated and moved onto the dial.
    if (d.FreestyleParked[size_t(i)] && d.imgStarFreestyle[size_t(i)].colour == Grey()) return;
    LoadFreestyleMarker(d, eval, i);
}

void ParkFreestyleMarkers(DoubleDialRecord& d) {
    for (int i = 0; i < kFreestylePoints; ++i)
        if (d.FreestyleParked[size_t(i)]) ParkAndClear(d, i);
}

// The placing callback uses the stored FreestyleValues, so no formula is evaluated by it when the
// dial changes size.
void RelayoutFreestyleMarkers(DoubleDialRecord& d) {
    pointlayer::RelayoutFreestyle(
        d, d.fit.FitScale, [&](int i) { ParkAndClear(d, i); },
        [&](int i) { PlaceFreestyleMarker(d, i, d.FreestyleValues[size_t(i)], 9); });
}

// Showing sets only the flag; the glyphs get their positions from the next refresh or load. Hiding
// also sends the parked ones back to their parking place.
void ShowFreestyleMarkers(DoubleDialRecord& d, bool shown) {
    for (DialLabel& glyph : d.imgStarFreestyle) glyph.visible = shown;
    if (!shown) ParkFreestyleMarkers(d);
}

// The evaluator is chosen for each text by its first character, and each value goes on to
// PlaceDialUserPoint.
void ShowUserPoints(DoubleDialRecord& d, const PointEval& eval) {
    pointlayer::EvaluateUserPoints(
        d, [&](int i) { return d.UserPointFormulas[size_t(i)]; },
        [&](int, const QString& text) { return EvalPointText(eval, text); },
        [&](int i, Angle value) { PlaceDialUserPoint(d, value, i); });
}

void PlaceDialUserPoint(DoubleDialRecord& d, Angle p, int i) {
    if (!ValidPoint(i)) return;
    DialLabel& glyph = d.imgStarO[size_t(i)];
    if (!glyph.visible) return;
    pointlayer::SetPointGlyph(glyph, d.UserPointGlyphTexts[size_t(i)], d.layout.fonts.imgStarO);
    glyph.colour = d.colours.UserPointColour;
    // Decided: a ring setting other than 0..2 stands on the outer chart's ring.
    static constexpr int kSlotOfRing[3] = {1, 5, 7};
    // Rings 0, 1 and 2 use radius entries 1, 5 and 7. The glyph's centre then lies 0.3 font sizes
    // outside the ring: radius 150 with 10 points gives 153.
    const int ring = d.UserPointRings[size_t(i)];
    const int slot = ring >= 0 && ring <= 2 ? kSlotOfRing[ring] : 1;
    CentreAt(d, glyph, p, Round(d.layout.DialRingRadius[size_t(slot)] + 0.3 * glyph.points));
    glyph.toolTip = d.UserPointFormulas[size_t(i)] + QLatin1Char(' ') + engine::FormatPosTripleThai(p);
}

// Marker 0 ignores ringSelector and sits exactly on entry 1. The others stand half a font size
// outside the chosen entry, and a selector out of range means entry 0. The tool tip shows the
// stored position rather than p, so callers store the position before placing.
void PlaceManualMarker(DoubleDialRecord& d, int i, Angle p, int ringSelector) {
    if (!ValidManual(i)) return;
    DialLabel& glyph = d.imgStarManual[size_t(i)];
    if (!glyph.visible) return;
    pointlayer::SetManualGlyph(glyph, i, i == 0 ? d.layout.fonts.imgStarManual0 : d.layout.fonts.imgStarManual);
    const auto& slot = d.layout.DialRingRadius;
    const int sel = ringSelector >= 0 && ringSelector < kRadiusEntries ? ringSelector : 0;
    const int r = i == 0 ? slot[1] : Round(slot[size_t(sel)] + glyph.points / 2);
    CentreAt(d, glyph, p, r);
    glyph.toolTip = d.ManualMarkerTexts[size_t(i)] + QLatin1Char(' ') +
                    engine::FormatPosTripleThai(d.ManualMarkerPositions[size_t(i)]);
}

void RefreshUserPoints(DoubleDialRecord& d, const PointEval& eval) {
    if (d.UserPointsShown) ShowUserPoints(d, eval);
}

// Manual markers are only redrawn at their stored positions, while free-style points are evaluated
// again and so follow changed charts.
void RefreshStandingPoints(DoubleDialRecord& d, const PointEval& eval) {
    for (int i = 0; i < kManualMarkers; ++i)
        if (d.imgStarManual[size_t(i)].visible) PlaceManualMarker(d, i, d.ManualMarkerPositions[size_t(i)], 0);
    for (int i = 0; i < kFreestylePoints; ++i)
        if (d.imgStarFreestyle[size_t(i)].visible) RefreshFreestyleMarker(d, eval, i);
}

// The pointer is turned first because the caption and the degree record are both read back from
// it. A box with text gives a record starting "6" with the formula; an empty box gives "5" with
// the pointer's degree.
PointRecord ActivateFreestyle(DoubleDialRecord& d, int i) {
    if (!ValidSlot(i)) return {};
    pointlayer::TurnPointer(d, d.FreestyleValues[size_t(i)]);
    d.lblLastAngleText = pointlayer::FreestyleName(d, i) + QLatin1Char(' ') + engine::FormatDegMin(d.PointerSeconds);
    // Must precede a placing, as the caption copies the glyph's colour at that moment.
    d.imgStarFreestyle[size_t(i)].colour = OwnColour(i);
    const QString box = d.txtFreeStyle[size_t(i)].trimmed();
    // The formula goes back to the main window as a formula, a point without one as
    // its degree.
    if (!box.isEmpty()) return {QStringLiteral("6"), QStringLiteral("23"), QStringLiteral("-1"), QString::number(i), box};
    return {QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QString::number(i), PointerText(d)};
}

// Hands back the point's index instead of a formula or a degree, in the second and the last field.
PointRecord ActivateUserPoint(DoubleDialRecord& d, int i) {
    if (!ValidPoint(i)) return {};
    pointlayer::TurnPointer(d, d.DialUserPointValues[size_t(i)]);
    d.lblLastAngleText = d.UserPointFormulas[size_t(i)] + QLatin1Char(' ') + engine::FormatDegMin(d.PointerSeconds);
    const QString index = QString::number(i);
    return {QStringLiteral("7"), index, QStringLiteral("-1"), QStringLiteral("-1"), index};
}

PointRecord ActivateManualMarker(DoubleDialRecord& d, int i) {
    if (!ValidManual(i)) return {};
    pointlayer::TurnPointer(d, d.ManualMarkerPositions[size_t(i)]);
    d.lblLastAngleText = engine::FormatDegMin(d.PointerSeconds);
    PlaceManualMarker(d, i, d.ManualMarkerPositions[size_t(i)], 0);
    return {QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QString::number(i), PointerText(d)};
}

// When the entry yields no value nothing is activated, and a pending ring stays set for the next
// entry that succeeds.
std::optional<PointRecord> FreestyleEnter(DoubleDialRecord& d, const PointEval& eval, int i) {
    if (!ValidSlot(i)) return std::nullopt;
    const std::optional<Angle> value =
        pointlayer::EnterFreestyleText(d, i, [&] { return EvalFreestyleText(d, eval, i); });
    if (!value) return std::nullopt;
    PointRecord record = ActivateFreestyle(d, i);
    // A pending ring serves as the placing mode, so 1 puts the glyph on radius entry 1. Without
    // one, mode 9 keeps the glyph's remembered radius. The ring is used once and then cleared.
    PlaceFreestyleMarker(d, i, *value, d.PendingFreestyleRingSet ? d.PendingFreestyleRing : 9);
    d.PendingFreestyleRingSet = false;
    return record;
}

// The return value and editBox are never both true: one reports a started drag, the other a
// request for the editor, and any other press gives false for both.
bool FreestyleMouseDown(DoubleDialRecord& d, int i, int button, int shift, shell::ControlPayload& drag, bool& editBox) {
    editBox = false;
    if (!ValidSlot(i)) return false;
    const pointlayer::FreestylePress press = pointlayer::PressFreestyle(
        d, i, button, shift, shell::windows::frmDoubleDial, d.imgStarFreestyle[size_t(i)].colour, Grey(), drag);
    editBox = press == pointlayer::FreestylePress::Editor;
    return press == pointlayer::FreestylePress::Drag;
}

// Shift with the right button hides the point and leaves drag untouched; any other press starts a
// drag.
bool UserPointMouseDown(DoubleDialRecord& d, int i, int button, int shift, shell::ControlPayload& drag) {
    if (!ValidPoint(i)) return false;
    if (button == kRight && shift == 1) {
        d.imgStarO[size_t(i)].visible = false;
        return false;
    }
    // Starting from an empty payload keeps fields of an earlier drag from travelling with this
    // one.
    drag = shell::ControlPayload{};
    drag.window = QString(shell::windows::frmDoubleDial);
    drag.control = QStringLiteral("imgStarO");
    drag.index = i;
    drag.instance = d.InstanceDigit.toInt();
    return true;
}

void MenuLabelDrop(DoubleDialRecord& d, const shell::ControlPayload& source) {
    if (source.control != QLatin1String("imgStarFreestyle") || !ValidSlot(source.index)) return;
    // The instance is compared as well as the window, so a glyph dragged from another open double
    // dial does not move this dial's glyph of the same index.
    if (source.window != shell::windows::frmDoubleDial || source.instance != d.InstanceDigit.toInt()) return;
    DialLabel& glyph = d.imgStarFreestyle[size_t(source.index)];
    // Other placings anchor the glyph at its centre, so the corner anchor has to be set for 5, 60
    // to mean its top-left.
    glyph.anchor = DialLabel::Anchor::TopLeft;
    glyph.x = 5;
    glyph.y = 60;
    glyph.visible = true;
    // Left of the parking line: a grey glyph stays there at the next redraw.
    d.FreestyleParked[size_t(source.index)] = true;
}

// Each combination goes into manual marker 1, overwriting what it held. Points appear in the text
// by number from 1, so index 0 is written "1". A point dropped on itself is just activated.
PointDropOutcome DropOnUserPoint(DoubleDialRecord& d, int i, const shell::ControlPayload& source, int dragButton) {
    if (!ValidPoint(i)) return {};
    const bool reflect = dragButton == kRight;
    const auto& u = d.DialUserPointValues;
    const QString self = QString::number(i + 1);
    if (IsGlyph(source, "imgStarT") || IsGlyph(source, "imgStarV")) {
        const DroppedGlyph g = GlyphOf(d, source.index);
        return BuildManual(d, 1, ReflectOrMidpoint(u[size_t(i)], g.position, reflect),
                           Combination(self, g.term, reflect));
    }
    if (source.control == QLatin1String("imgStarO") && ValidPoint(source.index)) {
        const int j = source.index;
        if (j == i) return {ActivateUserPoint(d, i), {}};
        const Angle pos = reflect ? engine::PicturePoint(u[size_t(i)], u[size_t(i)], u[size_t(j)])
                                  : MidpointOf(u[size_t(j)], u[size_t(i)]);
        return BuildManual(d, 1, pos, Combination(self, QString::number(j + 1), reflect));
    }
    return {};
}

// Builds a chain: a drop on marker 0 fills marker 1 and a drop on marker 1 fills marker 2, each
// text enclosing the previous one. The arc glyph changes no marker and only returns the degree
// text for the arc.
PointDropOutcome DropOnManualMarker(DoubleDialRecord& d, int i, const shell::ControlPayload& source, int dragButton) {
    if (!ValidManual(i)) return {};
    const bool reflect = dragButton == kRight;
    auto& m = d.ManualMarkerPositions;
    auto& t = d.ManualMarkerTexts;
    if (IsArcGlyph(source)) return {std::nullopt, engine::FormatDegMin(m[size_t(i)])};
    if (source.control == QLatin1String("imgStarO") && ValidPoint(source.index)) {
        const int j = source.index;
        // From marker 2 on the result goes into marker 2 itself. Position and text are computed
        // from the old contents before BuildManual overwrites them.
        const int k = i < 2 ? i + 1 : 2;
        const Angle pos = ReflectOrMidpoint(m[size_t(i)], d.DialUserPointValues[size_t(j)], reflect);
        return BuildManual(d, k, pos, Combination(t[size_t(i)], QString::number(j + 1), reflect));
    }
    // Tested ahead of the general glyph case below, which also accepts this control on marker 0
    // and would bracket the whole text instead.
    if (i == 0 && IsGlyph(source, "imgStarV2") && t[0].contains(u'(')) {
        // The reflected factor carried into the open bracket of marker 0's text.
        const DroppedGlyph g = GlyphOf(d, source.index);
        // A factor at 100 degrees is taken at 260.
        const Angle q = kCircle - g.position;
        QString text = t[0];
        // Removes every closing bracket so the new term lands inside, and one is added back at the
        // end. With the term SUr, "(A/B)" becomes "(A+B-SUr)" for the right button and
        // "(A/B//SUr)" otherwise.
        text.remove(u')');
        Angle pos;
        if (reflect) {
            text.replace(u'/', u'+');
            text += u'-' + g.term + u')';
            pos = engine::PicturePoint(m[0], m[0], q);
        } else {
            text += QStringLiteral("//") + g.term + u')';
            pos = MidpointOf(m[0], q);
        }
        return BuildManual(d, 1, pos, text);
    }
    const bool chartGlyph = IsGlyph(source, "imgStarT") || IsGlyph(source, "imgStarV");
    // Marker 0 takes glyphs of all three controls, marker 1 only the two chart ones, and later
    // markers none.
    if ((i == 0 && (chartGlyph || IsGlyph(source, "imgStarV2"))) || (i == 1 && chartGlyph)) {
        const DroppedGlyph g = GlyphOf(d, source.index);
        return BuildManual(d, i + 1, ReflectOrMidpoint(m[size_t(i)], g.position, reflect),
                           Combination(t[size_t(i)], g.term, reflect));
    }
    return {};
}

// Marker 0 gets the formula as its text, so its tool tip names the formula once DegreeBoxPoint
// places it. An empty box leaves the old text.
std::optional<QString> FormulaBoxEnter(DoubleDialRecord& d, const PointEval& eval) {
    const QString text = d.txtFormula.trimmed();
    if (text.isEmpty()) return std::nullopt;
    d.ManualMarkerTexts[0] = text;
    return EvalFormulaToPointer(d, eval);
}

// Does not move the pointer: it returns the degree as text. FormulaPending stays true after a
// success, which tells DegreeBoxPoint that the degree came from a formula; a failure clears it.
std::optional<QString> EvalFormulaToPointer(DoubleDialRecord& d, const PointEval& eval) {
    d.FormulaPending = true;
    const Angle value = EvalPointText(eval, d.txtFormula);
    if (value == formula::kNoValue) {
        d.FormulaPending = false;
        return std::nullopt;
    }
    // txtOngsa's Enter clears FormulaPending once it has handed the formula back.
    return engine::FormatDegMin(value);
}

std::optional<QString> FormulaBoxDblClick(DoubleDialRecord& d, const PointEval& eval) {
    const QString& text = d.txtFormula;
    if (!text.contains(u'+') && !text.contains(u'-') && !text.contains(u'/')) return std::nullopt;
    const formula::BoxCycle cycle = formula::OperatorCycle(text);
    if (!cycle.evaluate) return std::nullopt;
    // The box is rewritten before the evaluation because EvalFormulaToPointer reads txtFormula.
    // When the cycle asks for no evaluation, the function has already returned with the box
    // unchanged.
    d.txtFormula = cycle.text;
    return EvalFormulaToPointer(d, eval);
}

// Marker 0 goes to the pointer's present place, so the pointer must be turned before this is
// called.
PointRecord DegreeBoxPoint(DoubleDialRecord& d, bool degreeOnly) {
    d.ManualMarkerPositions[0] = d.PointerSeconds;
    d.imgStarManual[0].visible = true;
    PlaceManualMarker(d, 0, d.PointerSeconds, 0);
    PointRecord record{QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QStringLiteral("0"),
                       PointerText(d)};
    // The flag is used up here, so a second call without a new formula returns the plain degree.
    // With degreeOnly the flag stays set.
    if (!degreeOnly && d.FormulaPending) {
        d.FormulaPending = false;
        record[0] = QStringLiteral("6");
        record[4] = d.txtFormula.trimmed();
    }
    return record;
}

void FreestyleLabelMouseDown(DoubleDialRecord& d, int i, int button) {
    if (ValidSlot(i) && button == kRight) d.lblFreeStyle[size_t(i)].visible = false;
}

// Hides the marker but keeps its position and text; BuildManual, or DegreeBoxPoint for marker 0,
// shows it again.
void ManualMouseDown(DoubleDialRecord& d, int i, int button) {
    if (ValidManual(i) && button == kRight) d.imgStarManual[size_t(i)].visible = false;
}

bool SaveFreestyleFile(const DoubleDialRecord& d, const QString& path, QString* error) {
    // Sized for the file format, so slots past the dial's own points are written empty.
    std::array<QString, formula::kFreestyleSlots> boxes{};
    for (int i = 0; i < kFreestylePoints; ++i) boxes[size_t(i)] = d.txtFreeStyle[size_t(i)];
    return formula::WriteFreestyleFile(path, boxes, error);
}

// Lines match boxes by position. An unreadable file changes nothing, an empty line leaves its box
// and glyph alone, and lines past the last point are ignored.
void LoadFreestyleFile(DoubleDialRecord& d, const PointEval& eval, const QString& path) {
    const std::optional<QStringList> lines = formula::ReadFreestyleFile(path);
    if (!lines) return;
    for (int i = 0; i < kFreestylePoints && i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (line.isEmpty()) continue;
        d.txtFreeStyle[size_t(i)] = line;
        DialLabel& glyph = d.imgStarFreestyle[size_t(i)];
        // Colour and visibility come before the load: a hidden glyph would not be placed, and the
        // caption copies the colour.
        glyph.colour = OwnColour(i);
        glyph.visible = true;
        LoadFreestyleMarker(d, eval, i);
    }
}

// The two Thai messages say that saving the formulas to the data file finished, and that it did
// not succeed.
QString FreestyleSavedMessage() { return QStringLiteral("บันทึกสมการลงไฟล์ข้อมูลเสร็จสิ้น"); }
QString FreestyleNotSavedMessage() { return QStringLiteral("บันทึกสมการลงไฟล์ข้อมูลไม่สำเร็จ"); }

}  // namespace dials::doubledial
