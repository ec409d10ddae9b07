#pragma once
// Same-as and reciprocal pictures (frmSameAs): a transit factor k in hard aspect to a
// transit factor i or midpoint i/j that the radix repeats (same-as), or that another
// ring mirrors with factor and pair exchanged (reciprocal, transit to radix "T=R" and
// transit to directed "T=V", the latter with a second pass over ring 3), and the
// midpoint test A/Bt = A/Br//A/Bv.
//
// What the window calls: every scan takes the request read from its switches and the
// main window (SameAsRequest) and a copy of the chart, and returns the list's rows in
// loop order (k, then i, then j) with the texts of the header boxes it writes. Run the
// current mode with RunSameAsMode; the midpoint button with ScanSameAsMidpoint.
//
// Positions are whole arc-seconds; factors FactorIndex 0..21 ("last" is always 21,
// so the hypothetical planets take part); rings 0 radix, 1 transit, 2 directed, 3
// the second directed ring. The chart copy's MidpointTable must be current for rings
// 0 to 3. A scan may leave table cells reduced (the Midpoint contract).
#include "engine/chartstate.h"
#include "listings/document.h"
#include "picturetools/picturerow.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace picturetools {

// The scan modes of Toolbar2's keys.
enum SameAsMode : int { SameAsReciprocalRadix = 0, SameAsPictures = 1, SameAsReciprocalDirected = 2 };

constexpr int kSameAsLastFactor = 21;
constexpr int kSameAsMidpointK = 22;   // k of a midpoint-test row
constexpr int kSameAsColumns = 18;     // list columns 1..18

// Columns of lvwAspect, 1-based as the list names them (sub-item s is column s + 1).
enum SameAsColumn : int {
    SaItem = 1, SaFactor = 2, SaAspect = 3, SaPicture = 4, SaAngle = 5, SaOrb = 6,
    SaI = 7, SaJ = 8, SaK = 9, SaAspectCode = 10, SaSort2 = 11, SaSort3 = 12, SaSort4 = 13,
    SaOrbKey = 14, SaHarmo = 15, SaNatalGlyph = 16, SaNatalCode = 17, SaRing = 18
};

struct SameAsRequest {
    int mode = SameAsPictures;      // SameAsMode
    bool single = false;            // CheckSingle: single factors only
    bool orb60 = false;             // CheckOrb60: an orb above 3630 becomes 3690
    bool module2230 = false;        // the main window's chkOrb2230: 81000, else 162000
    bool directedFilter = false;    // Toolbar2 button 5
    ShownGlyphs glyphs;             // imgStarR, imgStarT, imgStarV of the main wheel
};

struct SameAsRow {
    // --- data by role
    int i = 0;                      // the picture's first factor (i = j: a single factor)
    int j = 0;
    int k = 0;                      // the transit factor; kSameAsMidpointK in the midpoint test
    int ring = 1;                   // the pair's ring: 1 same-as, 0/2 reciprocal, 3 the ring-3 pass;
                                    // -1 in a midpoint-test row
    int aspect = 0;                 // n: 0..8 the 45-degree classes, 9 the 22.5 family
    int natalClass = -1;            // c, AspectIndex2230 of the natal side; -1 in a midpoint-test row
    Angle picture = 0;              // X
    Angle factor = 0;               // Y
    Angle orb = 0;                  // unsigned, arc-seconds
    bool behind = false;            // the picture lies behind the factor (the orb is negative)
    double angle = 0;               // the signed aspect angle shown, degrees
    bool single() const { return i == j; }
    bool midpointTest() const { return k == kSameAsMidpointK; }
    // --- the list's look
    int32_t factorColour = kRowColourDefault;   // column 2
    int32_t pictureColour = kRowColourDefault;  // column 4
    int32_t orbColour = kRowColourDefault;      // column 6
    bool orbBold = false;
    // --- texts of columns 1..18 (cells[c - 1])
    std::array<QString, kSameAsColumns> cells{};
    const QString& cell(int column) const {
        static const QString empty;
        return column >= 1 && column <= kSameAsColumns ? cells[size_t(column - 1)] : empty;
    }
};

// A scan's list and the texts it writes around it. A field without a value is left
// as it stands (the ring-3 pass changes no header).
struct SameAsListing {
    std::vector<SameAsRow> rows;
    std::optional<QString> header2;   // column 2's header
    std::optional<QString> header4;   // column 4's header
    std::optional<QString> typeText;  // lblType
};

// The list's texts at opening: column headers 1..18.
std::array<QString, kSameAsColumns> SameAsColumnHeaders();

// The header sort: the hidden column a click on a column header sorts by (k, aspect
// code, i then j, j then i, orb, natal-side code), 0 for a header that only turns the
// order around.
int SameAsSortColumnOf(int clickedColumn);

// The three scans (mode 1; mode 0 with ring 0, mode 2 with ring 2 then 3; the test).
SameAsListing ScanSameAs(engine::ChartState& chart, const SameAsRequest& request);
SameAsListing ScanReciprocal(engine::ChartState& chart, const SameAsRequest& request, int ring);
SameAsListing ScanSameAsMidpoint(engine::ChartState& chart, const SameAsRequest& request);
// The current mode: 0 ScanReciprocal(0), 1 ScanSameAs, 2 ScanReciprocal(2) then its
// ring-3 rows appended; lblCount is the number of rows. A mode outside 0..2 lists nothing.
SameAsListing RunSameAsMode(engine::ChartState& chart, const SameAsRequest& request);

// --- reading a row (the click, the report, the hand-back) ---

// Meanings by database code (factor index + 1; 0 none) and the factor texts. An empty
// function or answer is "not found".
struct SameAsLookups {
    std::function<QString(int mode, int c1, int c2, int c3)> meaningPlain;  // LookupFormulaMeaningPlain
    std::function<QString(int mode, int c1, int c2, int c3)> meaning;       // LookupFormulaMeaning
    std::function<QString(int factor)> name;  // FactorNames row 0 (Thai)
    std::function<QString(int factor)> code;  // PointNameTable row 0 ("SU")
};
// The reference database (bound parameters) and the program's name tables.
SameAsLookups StoreSameAsLookups();

// The marks of a row click on the main wheel, in drawing order, after hiding
// imgCircle(0..5), LineStar(0..12), LineAspect and lblAspectSign(0..2).
struct SameAsMark {
    enum Kind {
        Glyph,          // HighlightGlyph(factor, ring, index, false)
        HideCircle,     // imgCircle(index) hidden
        PictureLine,    // DrawPictureLineOnRing(index, from, to, ring)
        AspectLine,     // DrawAspectLine(index, from, to, ring, aspect)
        PicturePoint,   // MarkPicturePointOnRing(from, index, ring)
    };
    Kind kind = Glyph;
    int index = 0;      // circle or line index
    int ring = 0;
    int factor = 0;     // Glyph
    Angle from = 0;
    Angle to = 0;
    int aspect = 0;     // AspectLine
    bool operator==(const SameAsMark&) const = default;
};

// What a row click writes: the hidden boxes, the marks, the text of txtResult.
struct SameAsClick {
    std::array<QString, 5> txtStar{};   // 0 i, 1 j, 2 k, 3 empty, 4 the ring column
    std::vector<SameAsMark> marks;      // none for a midpoint-test row
    QString text;                       // txtResult, emptied first
};

// The directed relations of a row (the click's text without its line break, the
// report's " : " part): entries joined by ", ". withVisibility: the click's glyph
// tests; the report makes none.
QString SameAsDirectedText(const engine::ChartState& chart, const SameAsRow& row, const ShownGlyphs& glyphs,
                           bool withVisibility, const SameAsLookups& lookups);

// The click on a row; directedFilter as the window's. Factors outside 0..22 give nothing.
std::optional<SameAsClick> ClickSameAsRow(engine::ChartState& chart, const SameAsRow& row, bool directedFilter,
                                          const ShownGlyphs& glyphs, const SameAsLookups& lookups);

// The report of the rows in their order (lblCount's click), the whole new content of
// the report pane as plain text: the title "Reciprocal" or, with Toolbar2 button 3
// pressed, "SameAs Picture" and two line breaks, unless the first row is a row of the
// midpoint test; one block per row.
listings::Document SameAsTextReport(const engine::ChartState& chart, const std::vector<SameAsRow>& rows,
                                    bool sameAsPressed, bool directedFilter, const SameAsLookups& lookups);

// The formula a midpoint-test row hands back to the main formula box: SUr/MOr//SUv/MOv.
QString SameAsMidpointFormula(const SameAsRow& row, const SameAsLookups& lookups);

}  // namespace picturetools
