#pragma once
// What a click on a hit row of frmArBv shows and asks for: the chosen hit (its date and
// factors as typed fields), the caption of lblArBrBv, the meaning text of txtResult
// and the marks on the main wheel, all as data.
//
// What the window calls on lvwFilter's row click, in this order:
//  1. chosen = ChosenHitOf(hit) (kept for the double click and Toolbar1 button 3; a
//     hit without a date keeps no date, so those do nothing);
//  2. marks = ArBvHitMarks(hit, session.state()): shows circle 0 and 3 through
//     WheelMarks::HighlightGlyph, the picture lines through DrawPictureLine (only on
//     the 360-degree wheel), then, when aspectsOf is set, hides the aspect lines, resets
//     PlotCounter and draws DrawWheelAspects(ring, 21, 2, B) for each ring whose
//     factor-0 glyph is shown and whose Toolbar2 button is pressed (natal 1, transit 3,
//     directed 2), in the order natal, transit, directed;
//  3. lblArBrBv = HitCaption(hit, rule) and txtResult = HitMeaningText(hit, rule,
//     lookups), with the profile's rule (kArBvHitTexts).
// The release over the list (MouseUp) hides every circle, picture line and aspect
// mark; the row click after it draws the row's marks again.
// The double click posts HitMomentOf(chosen, state) as one pick (date and the Sun's
// culmination time together), or nothing when it has no value.
#include "arcsearch/arcrows.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace arcsearch {

// The chosen hit: txtDateSerial(0..2) and txtStar(0..2) as typed fields.
struct ChosenHit {
    QDate date;                 // invalid: no date (the double click does nothing)
    int a = -1;                 // txtStar(0)
    int b = -1;                 // txtStar(1)
    std::optional<int> third;   // txtStar(2): the relation's third factor, where it has one
};
ChosenHit ChosenHitOf(const HitRow& hit);

struct HitLookups;

// A window's texts of a clicked hit: the blanks of the caption and the blocks of the
// meaning text.
struct HitTextRule {
    int afterRelation = 3;  // blanks after the relation in lblArBrBv
    int afterArc = 2;       // blanks after the arc
    // N(A) "/" N(B) "=" N(T), CR LF, the picture's meaning (mode 2), CR LF CR LF, first;
    // nothing when the picture has no meaning. T is the third factor.
    bool pictureBlock = false;
    // After the pair block, CR LF CR LF and this line: A, B and T stand for the factors'
    // codes ("SU"), any other character is kept. nullptr: no reading line.
    const char16_t* reading = nullptr;
    // A window whose meaning text is not made of these blocks gives its own; when set,
    // HitMeaningText returns what it makes.
    QString (*meaningText)(const HitRow& hit, const HitLookups& lookups) = nullptr;
};
// frmArBv: "SUr=MOv1, SUv2=MOr".
inline constexpr HitTextRule kArBvHitTexts{3, 2, false, u"Ar=Bv1, Av2=Br"};

// lblArBrBv: the relation (position 2), the rule's blanks, the arc (position 6), the
// rule's blanks, the date (position 4).
QString HitCaption(const HitRow& hit, const HitTextRule& rule);

// Meaning lookups by database code (factor index + 1; none 0) and the factor texts.
// An empty function or answer is "not found".
struct HitLookups {
    std::function<QString(int mode, int code1, int code2, int code3)> meaning;  // LookupFormulaMeaning
    std::function<QString(int factor)> name;  // FactorNames row 0 (Thai)
    std::function<QString(int factor)> code;  // FactorCode ("SU")
};
// The reference database's LookupFormulaMeaning (bound parameters) and the name tables.
HitLookups StoreHitLookups();

// txtResult: the picture block where the rule has one, the pair block N(A) "/" N(B),
// CR LF, the pair's meaning (mode 3), then CR LF CR LF and the reading line where the
// rule has one. A row without a date reads its factors from the relation all the same.
QString HitMeaningText(const HitRow& hit, const HitTextRule& rule, const HitLookups& lookups);

// The transit moment a double click or nothing: the chosen date and the local time at
// which the MC reaches the Sun on it at the transit place (ring 1). No value without a
// date or when no time came back, so a date is never sent without its time.
struct HitMoment {
    QDate date;
    QString time;  // "h:m:s" without leading zeros
};
std::optional<HitMoment> HitMomentOf(const ChosenHit& chosen, engine::ChartState& state);

// The marks a row click leaves on the main wheel.
struct GlyphCircle {
    int marker = 0;  // imgCircle(marker)
    int ring = 0;    // 0 natal, 2 directed
    int factor = 0;
};
struct PictureLine {
    int line = 0;    // LineStar(line)
    Angle from = 0;  // longitudes in arc-seconds
    Angle to = 0;
};
struct HitMarks {
    std::vector<GlyphCircle> circles;
    std::optional<Angle> picturePoint;  // circle 2 by MarkPicturePoint
    std::vector<PictureLine> lines;
    std::optional<int> aspectsOf;       // directed factor of the aspect step; none: no step
};
// frmArBv: circle 0 on natal A, circle 3 on directed B, line 9 from natal A to directed
// B (ChartPositions rings 0 and 2), the aspects of directed B.
HitMarks ArBvHitMarks(const HitRow& hit, const engine::ChartState& state);

}  // namespace arcsearch
