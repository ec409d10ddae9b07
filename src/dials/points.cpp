/*
 * Places the free-style points, user points and manual markers on the harmonic dial, evaluates
 * their texts, and turns the pointer to one when it is activated. A text is first stored in the
 * HarmonicDialState, then evaluated against a scratch chart that is synced before each evaluation;
 * the value found is kept and turned into a glyph centre by DialPoint. Placing skips hidden
 * glyphs, so a glyph has to be made visible before it is placed. Activation sets the pointer,
 * redraws the dial, then fills the point record and hands it to the main window. Parked is a
 * separate state from hidden: a parked glyph waits at the left edge until a placement clears its
 * flag.
 */
#include "dials/points.h"

#include "dials/dialhandback.h"
#include "dials/pointer.h"
#include "dials/pointlayer.h"
#include "dials/refresh.h"
#include "engine/angles.h"
#include "engine/texts.h"
#include "formula/formulabox.h"
#include "formula/freestyle.h"
#include "formula/notation.h"
#include "platform/encoding.h"
#include "shell/windownames.h"
#include "wheel/canvas.h"

#include <cmath>

namespace dials {

namespace {

using pointlayer::kGroup;
// User point i shows code 235 + i, so the nine points take codes 235 to 243.
constexpr int kUserPointFirstGlyph = 235;

bool ValidSlot(int i) { return i >= 0 && i < kFreestyleSlots; }
bool ValidPoint(int i) { return i >= 0 && i < 9; }

// The dial point of position p on radius r: the glyph's centre, kept in GlyphRadius,
// PlotX and PlotY. The position is folded into the dial's span (a dial without a
// span draws it as on the 360-degree wheel); each coordinate is rounded about the
// radius first, then moved to the picture's centre.
wheel::Pt DialPoint(HarmonicDialState& s, Angle p, int r) {
    // With DialSide 500, r 100 and theta 90, x is round(100 - 100) + 250 - 100 = 150 and y is
    // round(100 - 0) + 250 - 100 = 250: a quarter turn lies left of the centre, as angles grow
    // counter-clockwise.
    const double theta = wheel::DialAngleDeg(p, s.HarmonicFactor);
    const double half = s.DialSide / 2.0;
    // These three fields are overwritten by each placement, so they describe only the last glyph
    // placed.
    s.GlyphRadius = r;
    s.PlotX = engine::RoundHalfEven(engine::RoundHalfEven(r - r * engine::SinDeg(theta)) + half - r);
    s.PlotY = engine::RoundHalfEven(engine::RoundHalfEven(r - r * engine::CosDeg(theta)) + half - r);
    return {double(s.PlotX), double(s.PlotY)};
}

void CentreOn(DialLabel& label, const wheel::Pt& p) {
    label.x = p.x;
    label.y = p.y;
    label.anchor = DialLabel::Anchor::Centre;
}

// Entry 0 is for points 0 to 8 and entry 2 for 9 to 17; entry 1 is the grey of parked or dragged
// glyphs.
Rgb OwnColour(const HarmonicDialState& s, int i) { return s.FreestyleColours[i < kGroup ? 0 : 2]; }

// On the dark scheme the red captions keep the red of the scheme.
Rgb CaptionColour(const HarmonicDialState& s, int i) {
    // Outside that case the caption copies the glyph's present colour, so the glyph must be
    // coloured before its caption is placed.
    return s.CheckColor && i < kGroup ? s.FreestyleColours[0] : s.imgStarFreestyle[size_t(i)].colour;
}

void PlaceFreestyleCaption(HarmonicDialState& s, int i) {
    pointlayer::PlaceFreestyleCaption(s, i, CaptionColour(s, i));
}

// Moves the glyph and sets the parked flag only; colour, text and drop radius stay, unlike in
// ClearParkedPoint.
void MoveToParking(HarmonicDialState& s, int i) { pointlayer::ParkFreestyle(s, i, s.FreestylePoints, s.DialSide); }

void ClearParkedPoint(HarmonicDialState& s, int i) {
    pointlayer::ParkAndClearFreestyle(s, i, s.FreestylePoints, s.DialSide, s.FreestyleColours[1]);
}

const formula::FormulaServices& ServicesOf(const DialSource& src) {
    // Static, because the function returns a reference that must outlive the call.
    static const formula::FormulaServices kNone;   // no messages, no registry: immutable
    return src.services ? *src.services : kNone;
}

formula::FormulaEnv EnvOf(HarmonicDialState& s, const DialSource& src) {
    // Syncing comes first so that the evaluators read the dial's current ring positions.
    SyncPointChart(s, src);
    DialFormulaScratch& sc = s.pointScratch;
    return {sc.chart, sc.state, sc.view, ServicesOf(src)};
}

// Steps 1 to 4 of the evaluation of box i: the trimmed text becomes the point's text
// and caption; a value found is kept. An empty box evaluates nothing.
void EvaluateFreestyleBox(HarmonicDialState& s, const DialSource& src, int i) {
    // The callable runs after the trimmed text has been stored, which matters because
    // EvalFreestyleText reads FreestyleTexts as well as the box.
    pointlayer::EvaluateFreestyleBox(s, i, [&] { return EvalFreestyleText(s, src, i); });
}

// The record and the hand-back of a free-style point or manual marker that turned the pointer.
void HandBackDegree(HarmonicDialState& s, const DialSource& src, DialActions& act, int index) {
    // PointerDegrees is a fraction of a degree count, so it is scaled back to arc-seconds and
    // rounded before formatting: 45.5 gives 163800. A plain cast could lose a second to
    // floating-point error.
    SetPointRecord(s, QStringLiteral("5"), QStringLiteral("23"), QStringLiteral("-1"), QString::number(index),
                   engine::FormatDegMin(Angle(engine::RoundHalfEven(s.PointerDegrees * 3600.0))));
    SendPointToMain(s, src, act);
}

}  // namespace

void SyncPointChart(HarmonicDialState& s, const DialSource& src) {
    DialFormulaScratch& sc = s.pointScratch;
    // A locked dial keeps the chart it captured; the positions are always its rings.
    if (src.chart && (!s.ChartLocked || !sc.taken)) {
        // The first chart is taken even on a locked dial, since there is nothing captured to keep
        // yet; after that, a locked dial skips this copy.
        sc.chart = *src.chart;
        sc.taken = true;
    }
    // Has to follow the chart copy, which would otherwise overwrite the dial's own positions with
    // those of the source.
    for (size_t k = 0; k < kDialRings; ++k)
        for (size_t f = 0; f < kDialFactors; ++f) sc.chart.ChartPositions[k][f] = s.DialCharts[k][f];
    if (src.formulas) {
        // The one option the evaluators read (the team place); what they write stays
        // in the scratch.
        sc.state.DialToolFormulaText = src.formulas->DialToolFormulaText;
    }
}

Angle EvalPointTextQuiet(HarmonicDialState& s, const DialSource& src, const QString& text) {
    return formula::EvalFormulaTextQuiet(EnvOf(s, src), text);
}

Angle EvalPointBracketQuiet(HarmonicDialState& s, const DialSource& src, const QString& text) {
    return formula::EvalBracketFormulaQuiet(EnvOf(s, src), text);
}

// Unlike the quiet evaluators, a failure here shows its message, provided there is one and a
// message handler is set; the caller gets nullopt either way.
std::optional<Angle> EvalPointTextLoud(HarmonicDialState& s, const DialSource& src, const QString& text) {
    const formula::FormulaEnv env = EnvOf(s, src);
    const formula::NotationOutcome o = formula::EvaluateNotation(env, text);
    if (o.ok) return o.value;
    if (!o.message.isEmpty() && env.services.Message) env.services.Message(o.message);
    return std::nullopt;
}

Angle EvalFreestyleText(HarmonicDialState& s, const DialSource& src, int i) {
    if (!ValidSlot(i)) return formula::kNoValue;
    // A temporary state with only slot i filled goes to the evaluator, so whatever it writes there
    // never reaches the dial's record.
    formula::FreestyleState fs;
    fs.txtFreeStyle[size_t(i)] = s.txtFreeStyle[size_t(i)];
    fs.FreestyleTexts[size_t(i)] = s.FreestyleTexts[size_t(i)];
    // The dial reads the bracket test on the box as typed, and a place it cannot read
    // leaves the point where it stands.
    formula::FreestyleRules rules;
    rules.bracketAsTyped = true;
    rules.placeOnChartOrNoValue = true;
    return formula::EvalFreestyle(EnvOf(s, src), fs, i, rules);
}

void LoadFreestyleMarker(HarmonicDialState& s, const DialSource& src, int i) {
    if (!ValidSlot(i)) return;
    EvaluateFreestyleBox(s, src, i);
    // When the text yields no value, the point is placed at the value it already had.
    PlaceFreestyleMarker(s, i, s.FreestyleValues[size_t(i)], 1);
}

void RefreshFreestyleMarker(HarmonicDialState& s, const DialSource& src, int i) {
    if (!ValidSlot(i)) return;
    // Both conditions are needed: a parked point that has been given its own colour is still
    // evaluated and brought onto the dial.
    if (s.FreestyleParked[size_t(i)] && s.imgStarFreestyle[size_t(i)].colour == s.FreestyleColours[1]) return;
    EvaluateFreestyleBox(s, src, i);
    PlaceFreestyleMarker(s, i, s.FreestyleValues[size_t(i)], 9);
}

void ParkFreestyleMarkers(HarmonicDialState& s) {
    for (int i = 0; i < kFreestyleSlots; ++i)
        if (s.FreestyleParked[size_t(i)]) ClearParkedPoint(s, i);
}

// Mode 1 puts the point inside ring 1, mode 9 keeps the radius it was dropped at where that is
// usable, and any other mode uses ring 0. The caller must store p in FreestyleValues first,
// because the tool tip is built from that field and not from p.
void PlaceFreestyleMarker(HarmonicDialState& s, int i, Angle p, int mode) {
    if (!ValidSlot(i)) return;
    DialLabel& glyph = s.imgStarFreestyle[size_t(i)];
    if (!glyph.visible) return;
    pointlayer::SetFreestyleGlyph(glyph, i, s.FreestylePoints);
    const double f = glyph.points;
    const double half = s.DialSide / 2.0;
    const int dropped = s.FreestyleRadii[size_t(i)];
    int r;
    // Example with f 12 and DialSide 500: mode 1 on a ring 1 radius of 200 gives 170. In mode 9 a
    // dropped radius of 180 stays 180, while 300 lies beyond the half side and becomes 250 - 12 =
    // 238. A radius of 10 or less, one equal to the half side, or a FitScale of 0 falls through to
    // ring 0 less 30. The stored radius itself is not changed here.
    if (mode == 1) {
        r = engine::RoundHalfEven(s.DialRingRadius[1] - 2.5 * f);
    } else if (mode == 9 && dropped > 10 && dropped < half && s.FitScale != 0) {
        r = dropped;
    } else if (mode == 9 && dropped > half && s.FitScale != 0) {
        r = engine::RoundHalfEven(half - f);
    } else {
        r = engine::RoundHalfEven(s.DialRingRadius[0] - 2.5 * f);
    }
    CentreOn(glyph, DialPoint(s, p, r));
    s.FreestyleParked[size_t(i)] = false;
    glyph.toolTip = FreestyleToolTip(s, i);
    // Comes after CentreOn because the caption's position is derived from the glyph's; its
    // visibility is left as it was.
    PlaceFreestyleCaption(s, i);
}

// Each call multiplies the radii of the standing points by FitScale, so it must run once per
// change of size: 180 at a scale of 1.5 becomes 270, and a second call would scale it again. A
// hidden point is parked too, even if it was standing.
void RelayoutFreestyleMarkers(HarmonicDialState& s) {
    // A parked point keeps its text here.
    pointlayer::RelayoutFreestyle(
        s, s.FitScale,
        [&](int i) {
            MoveToParking(s, i);
            s.imgStarFreestyle[size_t(i)].colour = s.FreestyleColours[1];
        },
        [&](int i) { PlaceFreestyleMarker(s, i, s.FreestyleValues[size_t(i)], 9); });
}

// Showing makes all eighteen glyphs visible, including ones hidden singly by the mouse. Hiding
// affects only the parked ones, which also lose their texts; points standing on the dial stay in
// view.
void ShowFreestyleMarkers(HarmonicDialState& s, bool shown) {
    s.FreestyleShown = shown;
    for (int i = 0; i < kFreestyleSlots; ++i) {
        DialLabel& glyph = s.imgStarFreestyle[size_t(i)];
        if (shown) {
            glyph.visible = true;
            if (s.FreestyleParked[size_t(i)]) MoveToParking(s, i);
        } else if (s.FreestyleParked[size_t(i)]) {
            glyph.visible = false;
            ClearParkedPoint(s, i);
        }
    }
}

void ShowUserPoints(HarmonicDialState& s, const DialSource& src) {
    const auto formulaOf = [&](int i) {
        return src.formulas ? src.formulas->UserPointFormulas[size_t(i)] : QString();
    };
    // The value callable runs before the placing one, so the ring copied in it is already current
    // when PlaceDialUserPoint picks the radius.
    pointlayer::EvaluateUserPoints(
        s, formulaOf,
        [&](int i, const QString& text) {
            // A formula that is there takes its ring along, valued or not.
            if (src.formulas) s.DialUserPointRings[size_t(i)] = src.formulas->UserPointRings[size_t(i)];
            return text.startsWith(u'[') ? EvalPointBracketQuiet(s, src, text) : EvalPointTextQuiet(s, src, text);
        },
        [&](int i, Angle value) {
            PlaceDialUserPoint(s, value, i);
            s.imgStarO[size_t(i)].toolTip = formulaOf(i) + QLatin1Char(' ') + engine::FormatPosTripleThai(value);
        });
}

void PlaceDialUserPoint(HarmonicDialState& s, Angle p, int i) {
    if (!ValidPoint(i)) return;
    DialLabel& glyph = s.imgStarO[size_t(i)];
    if (!glyph.visible) return;
    pointlayer::SetPointGlyph(glyph, QString(platform::GlyphChar(kUserPointFirstGlyph + i)), s.UserPointPoints);
    glyph.colour = s.UserPointColour;
    // Ring 0 the radix, 1 the first directed, 2 the transit ring; any other the radix.
    static constexpr int kCheckOfRing[3] = {1, 2, 3};
    // Example: ring 2 reads DialRingRadius[3]; with a radius of 150 and a glyph of 14 points, the
    // centre lies at round(151.4) = 151.
    const int ring = s.DialUserPointRings[size_t(i)];
    const int check = ring >= 0 && ring <= 2 ? kCheckOfRing[ring] : 1;
    const int r = engine::RoundHalfEven(s.DialRingRadius[size_t(check)] + 0.1 * glyph.points);
    CentreOn(glyph, DialPoint(s, p, r));
}

void PlaceManualMarker(HarmonicDialState& s, int i, Angle p, int ringSelector) {
    if (i < 0 || i > 2) return;
    DialLabel& glyph = s.imgStarManual[size_t(i)];
    if (!glyph.visible) return;
    pointlayer::SetManualGlyph(glyph, i, s.ManualPoints);
    int r;
    // Selectors 1 and 2 centre the marker right on ring 2 or 3; any other sets it half its point
    // size outside ring 1. The tool tip below reads ManualMarkerPositions, so the caller must
    // store p there beforehand.
    if (ringSelector == 1) r = s.DialRingRadius[2];
    else if (ringSelector == 2) r = s.DialRingRadius[3];
    else r = engine::RoundHalfEven(s.DialRingRadius[1] + glyph.points / 2);
    CentreOn(glyph, DialPoint(s, p, r));
    glyph.toolTip = ManualToolTip(s, i);
}

void FreestyleEnter(HarmonicDialState& s, const DialSource& src, DialActions& act, int i) {
    if (!ValidSlot(i)) return;
    const std::optional<Angle> value =
        pointlayer::EnterFreestyleText(s, i, [&] { return EvalFreestyleText(s, src, i); });
    // Without a value the new text and caption remain, but the pointer and the glyph do not move.
    if (!value) return;
    // The value is already stored, so activation turns the pointer to it; it also restores the
    // glyph's own colour, which the caption placed next relies on.
    ActivateFreestyle(s, src, act, i);
    PlaceFreestyleMarker(s, i, *value, 9);
}

void ActivateFreestyle(HarmonicDialState& s, const DialSource& src, DialActions& act, int i) {
    if (!ValidSlot(i)) return;
    pointlayer::TurnPointer(s, s.FreestyleValues[size_t(i)]);
    const QString name = pointlayer::FreestyleName(s, i);
    s.lblLastAngle.text = name + QLatin1Char(' ') + engine::FormatDegMin(s.PointerSeconds);
    s.ManualPointLabel = name;
    // Ends the grey that a press for dragging leaves on the glyph.
    s.imgStarFreestyle[size_t(i)].colour = OwnColour(s, i);
    RefreshDial(s, src);
    HandBackDegree(s, src, act, i);
}

void ActivateUserPoint(HarmonicDialState& s, const DialSource& src, DialActions& act, int i) {
    if (!ValidPoint(i)) return;
    pointlayer::TurnPointer(s, s.DialUserPointValues[size_t(i)]);
    const QString formula = src.formulas ? src.formulas->UserPointFormulas[size_t(i)] : QString();
    s.lblLastAngle.text = formula + QLatin1Char(' ') + engine::FormatDegMin(s.PointerSeconds);
    RefreshDial(s, src);
    const QString index = QString::number(i);
    // The last argument is the point's index here, where HandBackDegree passes a degree text.
    SetPointRecord(s, QStringLiteral("7"), index, QStringLiteral("-1"), QStringLiteral("-1"), index);
    SendPointToMain(s, src, act);
}

void ActivateManualMarker(HarmonicDialState& s, const DialSource& src, DialActions& act, int i) {
    if (i < 0 || i > 2) return;
    pointlayer::TurnPointer(s, s.ManualMarkerPositions[size_t(i)]);
    s.lblLastAngle.text = engine::FormatDegMin(s.PointerSeconds);
    // Selector 0 brings the marker back to its place just outside ring 1, whichever ring it stood
    // on.
    PlaceManualMarker(s, i, s.ManualMarkerPositions[size_t(i)], 0);
    RefreshDial(s, src);
    HandBackDegree(s, src, act, i);
}

bool FreestyleMouseDown(HarmonicDialState& s, DialActions& act, int i, int button, int shift,
                        shell::ControlPayload& drag) {
    if (!ValidSlot(i)) return false;
    // The caption colour is computed before the call, so it is the glyph's colour from before the
    // press turns it grey.
    switch (pointlayer::PressFreestyle(s, i, button, shift, shell::windows::frmDialHarmonic, CaptionColour(s, i),
                                       s.FreestyleColours[1], drag)) {
    case pointlayer::FreestylePress::Hidden: return false;
    case pointlayer::FreestylePress::Editor: act.EditFreestyle(i); return false;
    case pointlayer::FreestylePress::Drag: break;
    }
    // The drop needs the starting button: left combines two points into their midpoint, any other
    // reflects one about the other.
    s.DragButton = button;
    return true;
}

void FreestyleLabelMouseDown(HarmonicDialState& s, int i, int button) {
    // Only the caption goes; the glyph, text and value stay.
    if (ValidSlot(i) && button == 2) s.lblFreeStyle[size_t(i)].visible = false;
}

void UserPointMouseUp(HarmonicDialState& s, int i, int button) {
    // The value is kept, and a later ShowUserPoints does not bring the glyph back, since it never
    // makes one visible.
    if (ValidPoint(i) && button == 2) s.imgStarO[size_t(i)].visible = false;
}

void ManualMouseDown(HarmonicDialState& s, int i, int button) {
    if (i >= 0 && i <= 2 && button == 2) s.imgStarManual[size_t(i)].visible = false;
}

QString FreestyleToolTip(const HarmonicDialState& s, int i) {
    if (!ValidSlot(i)) return {};
    return pointlayer::FreestyleTip(s, i);
}

QString UserPointToolTip(const HarmonicDialState& s, const DialSource& src, int i) {
    if (!ValidPoint(i)) return {};
    const QString formula = src.formulas ? src.formulas->UserPointFormulas[size_t(i)] : QString();
    return formula + QLatin1Char(' ') + engine::FormatPosTripleThai(s.DialUserPointValues[size_t(i)]);
}

QString ManualToolTip(const HarmonicDialState& s, int i) {
    if (i < 0 || i > 2) return {};
    return engine::FormatPosTripleThai(s.ManualMarkerPositions[size_t(i)]);
}

}  // namespace dials
