#include "dials/glyphevents.h"
#include "engine/digits.h"

#include "dials/dialhandback.h"
#include "dials/markers.h"
#include "dials/points.h"
#include "dials/refresh.h"
#include "dials/ringaspects.h"
#include "dials/sectors.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/windownames.h"
#include "wheel/canvas.h"

#include <optional>

namespace dials {

const GlyphFamily kGlyphFamilies[kDialRings] = {
    {"imgStarR", 0, "r "},
    {"imgStarT", 1, "t "},
    {"imgStarV", 2, "v "},
    {"imgStarV2", 3, "v2 "},
};

namespace {

constexpr int kButtonRight = 2;
constexpr int kShiftKey = 1;
// The free-style glyphs dropped this close to the picture's left edge wait there.
constexpr double kParkEdge = 10;

bool ValidGlyph(int ring, int i) { return ring >= 0 && ring < kDialRings && i >= 0 && i < kDialFactors; }
bool ValidProPoint(int i) { return i >= 1 && i <= 8; }

// The main window's picture marker arrays by ring (radix, transit, directed).
constexpr const char* kMainMarkerArrays[3] = {"imgStarUra", "imgStarUraT", "imgStarUraV"};

// The sender is a control of this very dial (its window and its instance).
bool FromThisDial(const HarmonicDialState& s, const shell::ControlPayload& p) {
    return p.window == shell::windows::frmDialHarmonic && p.instance == InstanceNumber(s);
}

bool FromMain(const shell::ControlPayload& p, const char* control) { return p.Is(shell::windows::divAdudozu, control); }

// A whole factor index from a payload cell; -1 when the cell holds none.
int CellFactor(const QStringList& cells, int k) {
    if (k >= cells.size()) return -1;
    bool ok = false;
    const int f = engine::AsciiDigits(cells[k].trimmed()).toInt(&ok);
    return ok && engine::ValidFactor(f) ? f : -1;
}

// The dial position under a picture point, in arc-seconds, and the point's distance
// from the centre in whole pixels.
struct DropPoint {
    Angle position = 0;
    int radius = 0;
};
DropPoint DropPointOf(const HarmonicDialState& s, double x, double y) {
    float dx = float(x), dy = float(y);
    const double a = engine::AngleOfPoint(dx, dy, float(s.DialSide / 2.0));
    DropPoint d;
    if (s.HarmonicFactor > 0) d.position = engine::RoundHalfEven(a / s.HarmonicFactor * 3600);
    d.radius = engine::Distance(dx, dy);
    return d;
}

// The free-style glyph i centred on the picture point (x, y).
void CentreFreestyle(HarmonicDialState& s, int i, double x, double y) {
    DialLabel& g = s.imgStarFreestyle[size_t(i)];
    g.x = x;
    g.y = y;
    g.anchor = DialLabel::Anchor::Centre;
}

// A special or user point of the main window becomes the first free free-style
// point of the dial, placed by its formula at the dropped radius.
void DropMainPoint(HarmonicDialState& s, const DialSource& src, DialActions& act, const QString& formula,
                   double x, double y) {
    int i = 0;
    while (i < kFreestyleSlots && !s.txtFreeStyle[size_t(i)].trimmed().isEmpty()) ++i;
    if (i == kFreestyleSlots) return;   // all 18 in use
    const DropPoint d = DropPointOf(s, x, y);
    s.imgStarFreestyle[size_t(i)].visible = true;
    s.FreestyleParked[size_t(i)] = false;
    s.FreestyleValues[size_t(i)] = d.position;
    CentreFreestyle(s, i, x, y);
    s.FreestyleTexts[size_t(i)].clear();
    s.txtFreeStyle[size_t(i)] = formula;
    s.FreestyleRadii[size_t(i)] = d.radius;
    FreestyleEnter(s, src, act, i);
    act.HideMainManualGlyph();
}

// This dial's free-style glyph i let go at (x, y).
void DropOwnFreestyle(HarmonicDialState& s, const DialSource& src, DialActions& act, int i, double x, double y,
                      double glyphWidth) {
    const DropPoint d = DropPointOf(s, x, y);
    const size_t k = size_t(i);
    const QString text = s.txtFreeStyle[k].trimmed();
    if (text.isEmpty() || x < kParkEdge) {
        // A bare position without a formula; at the left edge it waits there in the
        // scheme's grey (the light grey of the white scheme), which the redraw reads
        // as parked.
        s.FreestyleValues[k] = d.position;
        CentreFreestyle(s, i, x, y);
        s.FreestyleTexts[k].clear();
        s.txtFreeStyle[k].clear();
        const bool parked = x - glyphWidth / 2 < kParkEdge || x < kParkEdge;
        s.FreestyleParked[k] = parked;
        if (parked) {
            s.imgStarFreestyle[k].colour = s.FreestyleColours[1];
        } else {
            s.imgStarFreestyle[k].colour = s.FreestyleColours[i < 9 ? 0 : 2];
            s.FreestyleRadii[k] = d.radius;
        }
        return;
    }
    // A point with a formula goes back to its formula's position at the new radius.
    s.FreestyleValues[k] = d.position;
    CentreFreestyle(s, i, x, y);
    s.FreestyleParked[k] = false;
    s.FreestyleTexts[k].clear();
    s.txtFreeStyle[k] = text;
    s.FreestyleRadii[k] = d.radius;
    FreestyleEnter(s, src, act, i);
}

// The dragged glyph is one of this dial's free-style glyphs: its index, else -1.
int OwnFreestyleIndex(const HarmonicDialState& s, const shell::ControlPayload& p) {
    if (!FromThisDial(s, p) || p.control != QLatin1String("imgStarFreestyle")) return -1;
    return p.index >= 0 && p.index < kFreestyleSlots ? p.index : -1;
}

}  // namespace

const GlyphFamily* GlyphFamilyOf(const QString& array) {
    for (const GlyphFamily& f : kGlyphFamilies)
        if (array == QLatin1String(f.array)) return &f;
    return nullptr;
}

void GlyphDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int i) {
    if (!ValidGlyph(ring, i) || s.GlyphHidden[size_t(ring)][size_t(i)] != 0) return;
    TurnPointerToGlyph(s, src, ring, i);
    SetPointRecord(s, QString::number(ring), QString::number(i), QStringLiteral("-1"), QStringLiteral("-1"),
                   s.txtStar[4]);
    PlotCircleStarOne(s, i, ring, 1);
    s.PickCircle = {ring, i};
    SendPointToMain(s, src, act);
}

bool GlyphMouseDown(HarmonicDialState& s, int ring, int i, int button, int shift, shell::ControlPayload& drag) {
    if (!ValidGlyph(ring, i)) return false;
    if (button == kButtonRight && shift == kShiftKey) {
        // Hidden until the flags are cleared (cmdReset).
        s.GlyphHidden[size_t(ring)][size_t(i)] = 1;
        s.glyphs[size_t(ring)][size_t(i)].visible = false;
        return false;
    }
    s.DragButton = button;
    s.DragShift = shift;
    s.PickIndex = i;
    RingMarkers& m = s.markers[size_t(ring)];
    m.PickKind = shift;   // 0 A/B, 1 (Shift) A+B-C, 2 (Ctrl) A/B//C; other states compose nothing
    if (shift >= 0 && shift <= 2) {
        m.MarkerFactors[size_t(shift)][0] = i;
        m.MarkerFactors[size_t(shift)][1] = i;
    }
    s.PickRing = ring;
    drag = shell::ControlPayload{};
    drag.window = shell::windows::frmDialHarmonic;
    drag.instance = InstanceNumber(s);
    drag.control = QString::fromLatin1(kGlyphFamilies[ring].array);
    drag.index = i;
    drag.kind = shell::DragKind::Control;
    return true;
}

QString GlyphToolTip(const HarmonicDialState& s, int ring, int i) {
    if (!ValidGlyph(ring, i)) return {};
    return engine::Names().FactorNames[0][size_t(i)] + QLatin1Char(' ') +
           engine::FormatPosTripleThai(s.DialCharts[size_t(ring)][size_t(i)]);
}

void GlyphDragDrop(HarmonicDialState& s, const DialSource& src, DialActions& act, int ring, int i,
                   const shell::ControlPayload& source) {
    if (!ValidGlyph(ring, i) || !FromThisDial(s, source)) return;
    // A glyph or a picture marker of this dial; what it composes was recorded by its
    // press on its own ring. The marker is built on that ring, with factor i of it:
    // let go on another ring's glyph, the dragged glyph still makes the picture its
    // caption names, never one of the other ring's last press.
    int dragged = -1;
    if (const GlyphFamily* family = GlyphFamilyOf(source.control)) dragged = family->ring;
    for (int r = 0; r < kDialRings; ++r)
        if (source.control == QLatin1String(kMarkerMembers[r].array)) dragged = r;
    if (dragged < 0) return;
    ComposePicturePoint(s, src, act, dragged, i);
}

shell::ControlPayload MarkerDragPayload(const HarmonicDialState& s, int ring, int k) {
    shell::ControlPayload p;
    if (ring < 0 || ring >= kDialRings || k < 0 || k > 2) return p;
    p.window = shell::windows::frmDialHarmonic;
    p.instance = InstanceNumber(s);
    p.control = QString::fromLatin1(kMarkerMembers[ring].array);
    p.index = k;
    p.kind = shell::DragKind::Factors;
    const auto& row = s.markers[size_t(ring)].MarkerFactors[size_t(k)];
    const int members = k == 0 ? 2 : 3;
    for (int n = 0; n < members; ++n) p.cells << QString::number(row[size_t(n)]);
    return p;
}

void ProPointDblClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int i) {
    if (!ValidProPoint(i)) return;
    TurnPointerToGlyph(s, src, 4, i);
    // The local meridians number the Equal House dial as the MC does, the local
    // ascendants as the Ascendant.
    if (i >= 5) RenumberHouseLabels(s, i % 2 == 1 ? engine::MC : engine::AS);
    const QString n = QString::number(i);
    SetPointRecord(s, QStringLiteral("4"), n, QStringLiteral("-1"), QStringLiteral("-1"), n);
    SendPointToMain(s, src, act);
}

void ProPointMouseDown(HarmonicDialState& s, int i, int button) {
    if (ValidProPoint(i) && button == kButtonRight) s.imgStarPro[size_t(i)].visible = false;
}

QString ProPointToolTip(const HarmonicDialState& s, int i) {
    if (!ValidProPoint(i)) return {};
    return s.ProPointLabels[size_t(i)] + QLatin1Char(' ') + engine::FormatPosTripleThai(s.ProPointPositions[size_t(i)]);
}

void DialPictureDrop(HarmonicDialState& s, const DialSource& src, DialActions& act,
                     const shell::ControlPayload& source, double x, double y, double glyphWidth, double glyphHeight) {
    (void)glyphHeight;   // the glyph is centred by its anchor
    // 1. A picture marker of the main window: rebuilt on the ring of the same letter
    //    from the factors the drag carries.
    for (int ring = 0; ring < 3; ++ring) {
        if (!FromMain(source, kMainMarkerArrays[ring])) continue;
        if (source.index != 0 && source.index != 1) return;   // its A/B//C marker: nothing
        const int A = CellFactor(source.cells, 0), B = CellFactor(source.cells, 1);
        const int C = source.index == 1 ? CellFactor(source.cells, 2) : 0;
        if (A < 0 || B < 0 || C < 0) return;
        ReplayMainMarker(s, src, act, ring, source.index, A, B, C);
        return;
    }
    // 2. A special point or a user point of the main window: a free-style point.
    if (FromMain(source, "lblStarSpacial") || (FromMain(source, "imgStarO") && source.index >= 0 && source.index <= 8)) {
        const bool special = source.control == QLatin1String("lblStarSpacial");
        QString formula = source.text;
        if (src.formulas) {
            const auto pick = [&](const auto& table) {
                const bool in = source.index >= 0 && source.index < int(table.size());
                return in ? std::optional<QString>(table[size_t(source.index)]) : std::nullopt;
            };
            const std::optional<QString> f =
                special ? pick(src.formulas->SpecialPointFormulas) : pick(src.formulas->UserPointFormulas);
            if (!f) return;
            formula = *f;
        }
        DropMainPoint(s, src, act, formula, x, y);
        return;
    }
    // 3. A row of the main window's formula categories: its set into points 9..17.
    if (FromMain(source, "lvwFormulaCat")) {
        LoadManualFormulaByName(s, src, source.text, 9);
        return;
    }
    // 4. A free-style glyph of this dial moved by the user.
    const int i = OwnFreestyleIndex(s, source);
    if (i >= 0) DropOwnFreestyle(s, src, act, i, x, y, glyphWidth);
    // 5. Anything else: nothing.
}

void DialPictureDragOver(HarmonicDialState& s, const DialSource& src, DialActions& act,
                         const shell::ControlPayload& source, double x, double y, double glyphWidth,
                         double glyphHeight) {
    const int i = OwnFreestyleIndex(s, source);
    if (i < 0) return;
    // An empty glyph dragged to the left edge is parked without being released.
    if (s.txtFreeStyle[size_t(i)].trimmed().isEmpty() && x < glyphWidth / 2) {
        DialPictureDrop(s, src, act, source, x, y, glyphWidth, glyphHeight);
        s.imgStarFreestyle[size_t(i)].colour = s.FreestyleColours[1];
    }
    s.lblCheckCircle.text = engine::FormatDegMin(DropPointOf(s, x, y).position % kCircle);
    s.lblFreeStyle[size_t(i)].visible = false;
}

}  // namespace dials
