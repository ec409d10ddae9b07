#pragma once
// The point layer both dials draw: eighteen free-style points, nine user points and
// the manual markers, kept in fields of the same names by the harmonic dial's
// HarmonicDialState and the double dial's DoubleDialRecord. What the two dials do
// alike is written here once, over either record; what differs (radii, colours,
// what a double-click hands back, the rows of the drop tables) stays in each dial's
// own file and reaches these steps as a value or a callable.
//
// Positions are arc-seconds, places and radii pixels of the picture.
#include "dials/dialstate.h"
#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulastate.h"
#include "platform/encoding.h"
#include "shell/dragpayload.h"
#include "shell/windownames.h"
#include "engine/digits.h"

#include <QStringList>

#include <cstddef>
#include <optional>

namespace dials::pointlayer {

constexpr int kGroup = 9;                   // free-style points 0..8 red, 9..17 blue
constexpr int kFreestyleFirstGlyph = 117;   // "u": glyph i shows code 117 + i mod 9
constexpr int kManualGlyphs[3] = {0xC5, 0xA5, 0xA5};   // "ล", "ฅ", "ฅ" of the symbol font
constexpr int kLeft = 1, kRight = 2, kShift = 1;       // the toolkit's buttons and Shift state

// A label's height in pixels from its font size in points (96 pixels to the inch).
inline double HeightOf(double points) { return points * 4.0 / 3.0; }

// The factor's code, empty outside 0..22.
inline QString FactorCodeOf(int factor) {
    if (factor < 0 || factor >= engine::kFactorCount) return {};
    return engine::FactorCode(engine::Names(), factor);
}

// ---- Free-style points ----------------------------------------------------------

// A point's name: its text, or "Red1".."Red9", "Blue1".."Blue9" when it has none.
template <class R>
QString FreestyleName(const R& r, int i) {
    const QString& text = r.FreestyleTexts[size_t(i)];
    if (!text.isEmpty()) return text;
    return i < kGroup ? QStringLiteral("Red%1").arg(i + 1) : QStringLiteral("Blue%1").arg(i - 8);
}

// The name and the point's value as the tool tip shows them.
template <class R>
QString FreestyleTip(const R& r, int i) {
    return FreestyleName(r, i) + QLatin1Char(' ') + engine::FormatPosTripleThai(r.FreestyleValues[size_t(i)]);
}

// A point's glyph: its text in the symbol font at `points`.
inline void SetPointGlyph(DialLabel& glyph, const QString& text, double points) {
    glyph.text = text;
    glyph.face = DialLabel::Face::Glyph;
    glyph.points = points;
}
inline void SetFreestyleGlyph(DialLabel& glyph, int i, double points) {
    SetPointGlyph(glyph, QString(platform::GlyphChar(kFreestyleFirstGlyph + i % kGroup)), points);
}
inline void SetManualGlyph(DialLabel& glyph, int i, double points) {
    SetPointGlyph(glyph, QString(platform::GlyphChar(kManualGlyphs[i])), points);
}

// The caption of point i centred under its glyph, in `colour`.
template <class R>
void PlaceFreestyleCaption(R& r, int i, Rgb colour) {
    const DialLabel& glyph = r.imgStarFreestyle[size_t(i)];
    DialLabel& label = r.lblFreeStyle[size_t(i)];
    const double h = HeightOf(glyph.points);
    label.x = glyph.x;
    label.y = glyph.y - h / 2 + 0.9 * h;
    label.anchor = DialLabel::Anchor::TopCentre;
    label.face = DialLabel::Face::Text;
    label.colour = colour;
}

// Glyph i at the parking spot on the picture's left edge (red just above the
// middle, blue just below), counted as parked.
template <class R>
void ParkFreestyle(R& r, int i, double points, double dialSide) {
    DialLabel& glyph = r.imgStarFreestyle[size_t(i)];
    SetFreestyleGlyph(glyph, i, points);
    glyph.anchor = DialLabel::Anchor::TopLeft;
    glyph.x = 0;
    glyph.y = dialSide / 2.0 - (i < kGroup ? HeightOf(glyph.points) : 0);
    r.FreestyleParked[size_t(i)] = true;
}

// Parked, grey, without text, radius or caption.
template <class R>
void ParkAndClearFreestyle(R& r, int i, double points, double dialSide, Rgb grey) {
    ParkFreestyle(r, i, points, dialSide);
    r.imgStarFreestyle[size_t(i)].colour = grey;
    r.FreestyleRadii[size_t(i)] = 0;
    r.lblFreeStyle[size_t(i)].visible = false;
    r.FreestyleTexts[size_t(i)].clear();
    r.txtFreeStyle[size_t(i)].clear();
}

// The evaluation of box i for a redraw: the trimmed text becomes the point's text
// and caption, and valueOf() (the dial's evaluator on that text) is kept when it is
// a value. An empty box evaluates nothing.
template <class R, class ValueOf>
void EvaluateFreestyleBox(R& r, int i, ValueOf&& valueOf) {
    if (r.txtFreeStyle[size_t(i)].isEmpty()) return;
    const QString text = r.txtFreeStyle[size_t(i)].trimmed();
    r.FreestyleTexts[size_t(i)] = text;
    r.lblFreeStyle[size_t(i)].text = text;
    const Angle value = valueOf();
    if (value != formula::kNoValue) r.FreestyleValues[size_t(i)] = value;
}

// Enter in box i: the trimmed text becomes the point's text and caption even when
// empty; the value when the text has one (kept), else nullopt.
template <class R, class ValueOf>
std::optional<Angle> EnterFreestyleText(R& r, int i, ValueOf&& valueOf) {
    const QString text = r.txtFreeStyle[size_t(i)].trimmed();
    r.FreestyleTexts[size_t(i)] = text;
    r.lblFreeStyle[size_t(i)].text = text;
    if (text.isEmpty()) return std::nullopt;
    const Angle value = valueOf();
    if (value == formula::kNoValue) return std::nullopt;
    r.FreestyleValues[size_t(i)] = value;
    return value;
}

// The layout's step over the eighteen points: a hidden or parked one goes to
// park(i); a standing one has its radius scaled by fitScale and goes to place(i).
template <class R, class Park, class Place>
void RelayoutFreestyle(R& r, double fitScale, Park&& park, Place&& place) {
    for (int i = 0; i < kFreestyleSlots; ++i) {
        if (!r.imgStarFreestyle[size_t(i)].visible || r.FreestyleParked[size_t(i)]) {
            park(i);
            continue;
        }
        int& radius = r.FreestyleRadii[size_t(i)];
        radius = engine::RoundHalfEven(radius * fitScale);
        place(i);
    }
}

// What a press on a free-style glyph asks of its dial.
enum class FreestylePress {
    Hidden,   // Shift and right: the glyph is hidden
    Editor,   // right alone: the point's editor box
    Drag,     // any other: a drag starts, its payload filled in
};

// imgStarFreestyle(i) pressed on `window`. Shift and left first shows the caption
// (the point's text, or its degree when it has none) in captionColour; a drag
// carries the same text and leaves the glyph grey until a drop or a double-click
// colours it again.
template <class R>
FreestylePress PressFreestyle(R& r, int i, int button, int shift, QLatin1StringView window, Rgb captionColour,
                              Rgb grey, shell::ControlPayload& drag) {
    DialLabel& glyph = r.imgStarFreestyle[size_t(i)];
    if (button == kRight && shift == kShift) {
        glyph.visible = false;
        return FreestylePress::Hidden;
    }
    const QString shown = r.FreestyleTexts[size_t(i)].isEmpty() ? engine::FormatDegMin(r.FreestyleValues[size_t(i)])
                                                                : r.FreestyleTexts[size_t(i)];
    if (button == kLeft && shift == kShift) {
        DialLabel& label = r.lblFreeStyle[size_t(i)];
        label.text = shown;
        PlaceFreestyleCaption(r, i, captionColour);
        label.keepInside = true;
        label.visible = true;
    } else if (button == kRight) {
        return FreestylePress::Editor;
    }
    drag = shell::ControlPayload{};
    drag.window = QString(window);
    drag.control = QStringLiteral("imgStarFreestyle");
    drag.index = i;
    drag.instance = r.InstanceDigit.toInt();
    drag.kind = shell::DragKind::FormulaText;
    drag.text = shown;
    glyph.colour = grey;
    return FreestylePress::Drag;
}

// A formula set's nine texts into boxes base..base+8: an empty text empties its box
// only; another shows its glyph in `colour` and goes to load(i).
template <class R, class Texts, class Load>
void LoadFormulaTexts(R& r, const Texts& texts, int base, Rgb colour, Load&& load) {
    for (int k = 0; k < kGroup; ++k) {
        const int i = base + k;
        const QString& text = texts[size_t(k)];
        r.txtFreeStyle[size_t(i)] = text;   // an empty slot ("XXX") empties the box only
        if (text.isEmpty()) continue;
        DialLabel& glyph = r.imgStarFreestyle[size_t(i)];
        glyph.colour = colour;
        glyph.visible = true;
        load(i);
    }
}

// ---- User points and the pointer --------------------------------------------------

// The nine user points: formulaOf(i) empty or valueOf(i, text) without value hides
// imgStarO(i) (the value is kept either way); another is placed by place(i, value).
// A glyph is never shown here.
template <class R, class FormulaOf, class ValueOf, class Place>
void EvaluateUserPoints(R& r, FormulaOf&& formulaOf, ValueOf&& valueOf, Place&& place) {
    for (int i = 0; i < 9; ++i) {
        DialLabel& glyph = r.imgStarO[size_t(i)];
        const QString text = formulaOf(i);
        if (text.isEmpty()) {
            glyph.visible = false;
            continue;
        }
        const Angle value = valueOf(i, text);
        r.DialUserPointValues[size_t(i)] = value;
        if (value == formula::kNoValue) {
            glyph.visible = false;
            continue;
        }
        place(i, value);
    }
}

// The pointer turned to a point's value (arc-seconds).
template <class R>
void TurnPointer(R& r, Angle value) {
    r.PointerDegrees = value / 3600.0;
    r.PointerSeconds = value;
}

// ---- Drops on a free-style glyph ----------------------------------------------------

// The drop on glyph i of a dial's record, from `from`; `window` is the dial's own
// window name and `button` the button the drag started with. Each dial's table of
// sources builds on it.
template <class R>
struct FreestyleDropAt {
    R& rec;
    int i;                               // the glyph dropped on
    const shell::ControlPayload& from;   // the sender
    QLatin1StringView window;
    int button;

    int base() const { return i >= kGroup ? kGroup : 0; }
    bool fromThisDial() const { return from.window == window && from.instance == rec.InstanceDigit.toInt(); }
    // D: the target point's value.
    QString degrees() const { return engine::FormatDegMin(rec.FreestyleValues[size_t(i)]); }
    // A left-button drag builds the midpoint of the point and the other, any other
    // button the other reflected about the point.
    QString combine(const QString& other) const {
        const QString d = degrees();
        return button == kLeft ? QStringLiteral("[%1]/[%2]").arg(d, other)
                               : QStringLiteral("[%1]+[%1]-[%2]").arg(d, other);
    }

    bool isFormulaSetName() const {
        return from.Is(shell::windows::frmOption, "lblFormula") && from.kind == shell::DragKind::FormulaSet;
    }
    bool isMainFormulaSet() const {
        return from.Is(shell::windows::divAdudozu, "lvwFormulaCat") && from.kind == shell::DragKind::FormulaSet;
    }
    bool isAtlasPlace() const {
        return from.Is(shell::windows::frmAtlas, "lblPlace") && from.kind == shell::DragKind::PlaceText;
    }
    bool isManualMarker() const {
        return from.control == QLatin1String("imgStarManual") && fromThisDial() && from.index >= 0 && from.index <= 2;
    }
    bool isFreestyleGlyph() const { return from.control == QLatin1String("imgStarFreestyle"); }
    // Another window's free-style point (the main wheel's, the other kind of dial's,
    // or another instance of this one): its text is taken over.
    bool isForeignFreestyle() const {
        if (!isFreestyleGlyph() || from.kind != shell::DragKind::FormulaText) return false;
        const bool pointWindow = from.window == shell::windows::divAdudozu ||
                                 from.window == shell::windows::frmDialHarmonic ||
                                 from.window == shell::windows::frmDoubleDial;
        return pointWindow && !fromThisDial();
    }
    bool isOwnFreestyle() const { return isFreestyleGlyph() && fromThisDial(); }
    // Another point j of this dial (not the target): the text of its combination
    // with the target, the dragged point's value valueOf(its text), or its own value
    // when the text has none here (a bracket or place text); nullopt for the target
    // itself or a bad index.
    template <class ValueOf>
    std::optional<QString> pointCombination(ValueOf&& valueOf) const {
        const int j = from.index;
        if (j == i || j < 0 || j >= kFreestyleSlots) return std::nullopt;
        Angle e = valueOf(from.text);
        if (e == formula::kNoValue) e = rec.FreestyleValues[size_t(j)];
        return combine(engine::FormatDegMin(e));
    }
    // A picture marker's members from the payload's cells: index 0 "A/B", 1 "A+B-C",
    // each member its code and `letter`; nullopt for another index, too few cells or
    // a cell that is no factor.
    std::optional<QString> markerFormula(const QString& letter) const {
        const int k = from.index;
        if (k != 0 && k != 1) return std::nullopt;
        const int members = k == 0 ? 2 : 3;
        if (from.cells.size() < members) return std::nullopt;
        QStringList terms;
        for (int m = 0; m < members; ++m) {
            bool ok = false;
            const QString code = FactorCodeOf(engine::AsciiDigits(from.cells[m]).toInt(&ok));
            if (!ok || code.isEmpty()) return std::nullopt;
            terms << code + letter;
        }
        return k == 0 ? terms[0] + u'/' + terms[1] : terms[0] + u'+' + terms[1] + u'-' + terms[2];
    }
};

// The row of `table` whose control the sender is; nullptr when none is.
template <class Row, size_t N>
const Row* RowOfControl(const Row (&table)[N], const shell::ControlPayload& from) {
    for (const Row& row : table)
        if (from.control == QLatin1String(row.control)) return &row;
    return nullptr;
}

// A row of a dial's drop table: the source it fits and what it does.
template <class Drop>
struct DropRow {
    bool (*fits)(const Drop&);
    void (*run)(const Drop&);
    bool ownColour;   // the target glyph gets its own colour back first
};

// The first row of `rows` that fits the drop; nullptr when none does.
template <class Drop, size_t N>
const DropRow<Drop>* FirstFittingRow(const DropRow<Drop> (&rows)[N], const Drop& drop) {
    for (const DropRow<Drop>& row : rows)
        if (row.fits(drop)) return &row;
    return nullptr;
}

}  // namespace dials::pointlayer
