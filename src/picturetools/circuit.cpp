/*
 * Picks the rows of the main list that this window shows, turns one row into wheel marks and a
 * meaning text, and writes the checked rows as a report. Filling copies the rows and, unless the
 * relation list is shown, sorts them by pair and keeps chiefly the pairs that change ring. Reading
 * parses the row's cells and the header boxes once into a shared input struct, from which the mark
 * and text helpers work. Meanings come through the two lookup functions passed in, which take
 * factor plus one. The report compares neighbouring rows, so the rows of a pair have to stand next
 * to each other.
 */
#include "picturetools/circuit.h"
#include "engine/digits.h"

#include "engine/angles.h"
#include "engine/texts.h"
#include "formula/hittexts.h"
#include "listings/reportpane.h"
#include "platform/encoding.h"
#include "store/lookups.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace picturetools {

using engine::Angle;

namespace {

// The report text is built with this pair and split on it again in AppendText, so both sides have
// to use the same line end.
const QString kCrLf = QStringLiteral("\r\n");

QString Glyph(int code) { return QString(platform::GlyphChar(code)); }

// A cell read as a whole number; nothing for a text that is not one.
std::optional<int> Number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

const std::array<CircuitColumnSpec, kCircuitColumns>& CircuitListColumns() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // entries stand in column order.
    static const std::array<CircuitColumnSpec, kCircuitColumns> columns{{
        {QString(), 270, 0},
        {Glyph(227), 320, 2},
        {Glyph(196) + QLatin1Char('/') + Glyph(200) + QLatin1Char('/') + Glyph(193), 1000, 0},
        {QStringLiteral("356:57"), 675, 1},
        {QStringLiteral("Orb"), 580, 1},
        {QStringLiteral("Sort1"), 0, 0},
        {QStringLiteral("i"), 0, 0},
        {QStringLiteral("j"), 0, 0},
        {QStringLiteral("k"), 0, 0},
        {QStringLiteral("Sort2"), 0, 0},
        {QStringLiteral("Check"), 0, 0},
        {QStringLiteral("Sort3"), 0, 0},
        {QStringLiteral("Fortune"), 0, 0},
        {QStringLiteral("Sort4"), 0, 0},
        {QStringLiteral("Aspect"), 0, 0},
        {QStringLiteral("Libda"), 0, 0},
        {QStringLiteral("Sort5"), 0, 0},
        {QStringLiteral("StarType"), 0, 0},
        {QStringLiteral("StarSort"), 0, 0},
        {QStringLiteral("ii"), 0, 0},
        {QStringLiteral("jj"), 0, 0},
        {QStringLiteral("jj"), 0, 0},
        {QStringLiteral("Harm"), 0, 0},
    }};
    return columns;
}

// ---------------------------------------------------------------- filling

namespace {

// A row of the main list as this window holds it: empty row text, no check mark, the
// pair key (a personal point on its own keys as "0"/"0" when CheckStar asks for them).
CircuitRow CopyRow(const CircuitRow& from, bool checkStar) {
    CircuitRow row;
    row.cells = from.cells;
    row.cells[CcItem].clear();
    const auto i = Number(row.a());
    // A and B are compared as texts. The bound 0..5 keeps the index to one digit, so "0000" plus
    // the index, such as "00003", still sorts in index order when compared as text.
    if (checkStar && row.a() == row.b() && i && *i >= 0 && *i <= 5) {
        row.cells[CcPairFirst] = QStringLiteral("0");
        row.cells[CcPairSecond] = QStringLiteral("0");
        row.cells[CcStarSort] = QStringLiteral("0000") + row.a();
    } else {
        // An ordinary row keeps its own factors as the key and the CcStarSort cell it came with.
        row.cells[CcPairFirst] = row.a();
        row.cells[CcPairSecond] = row.b();
    }
    return row;
}

// Numbers in their order before any other text; texts in text order.
int CompareKeyText(const QString& x, const QString& y) {
    // Comparing as numbers puts "9" before "10", which text order would reverse.
    const auto nx = Number(x), ny = Number(y);
    if (nx && ny) return *nx < *ny ? -1 : (*nx > *ny ? 1 : 0);
    if (nx) return -1;
    if (ny) return 1;
    return x.compare(y);
}

// The texts have to match in the same places, so 3/5 and 5/3 are different pairs.
bool SamePair(const CircuitRow& x, const CircuitRow& y) {
    return x.pairFirst() == y.pairFirst() && x.pairSecond() == y.pairSecond();
}

}  // namespace

// With relationListShown the copies go out in the main list's order, with no selection. Otherwise
// three things let a row in: a "0"/"0" key while CheckStar is on, the focused pair, or a change of
// ring inside a run of one pair.
std::vector<CircuitRow> FillCloseCircuit(const std::vector<CircuitRow>& mainRows, const CircuitFillRequest& request) {
    std::vector<CircuitRow> out;
    if (request.relationListShown) {
        out.reserve(mainRows.size());
        for (const auto& r : mainRows) out.push_back(CopyRow(r, request.CheckStar));
        return out;
    }

    std::vector<CircuitRow> temp;
    temp.reserve(mainRows.size());
    for (const auto& r : mainRows) temp.push_back(CopyRow(r, request.CheckStar));
    // The same pair of every ring next to each other: pair key, then the factor-and-ring
    // key (a personal point on its own by its index), then the ring.
    std::stable_sort(temp.begin(), temp.end(), [](const CircuitRow& x, const CircuitRow& y) {
        // The pair key has to lead, because the scan below finds runs of a pair by looking at the
        // previous row only. The stable sort leaves rows with equal keys in the main list's order.
        if (int c = CompareKeyText(x.pairFirst(), y.pairFirst())) return c < 0;
        if (int c = CompareKeyText(x.pairSecond(), y.pairSecond())) return c < 0;
        if (int c = x.cells[CcStarSort].compare(y.cells[CcStarSort])) return c < 0;
        return CompareKeyText(x.ring(), y.ring()) < 0;
    });

    // One flag per sorted row. A row can qualify more than once, for instance as part of the
    // focused pair and again at a change of ring, and must still appear once.
    std::vector<char> added(temp.size(), 0);
    auto add = [&](size_t index) {
        if (added[index]) return;
        added[index] = 1;
        out.push_back(temp[index]);
    };
    const QString zero = QStringLiteral("0");

    // A pass of its own puts these rows ahead of the pairs in the output.
    if (request.CheckStar)
        for (size_t r = 0; r < temp.size(); ++r)
            if (temp[r].pairFirst() == zero && temp[r].pairSecond() == zero) add(r);

    // The focused pair is kept wherever it stands, the first row included (it sorts
    // first whenever its pair key is the lowest). `started` says the run of this pair
    // has had its first change of ring (its row before the change is in).
    bool started = false;
    for (size_t r = 0; r < temp.size(); ++r) {
        const CircuitRow& row = temp[r];
        // Rows with a zero key take no part in the search for ring changes; the "0"/"0" ones went
        // in above.
        if (request.CheckStar && (row.pairFirst() == zero || row.pairSecond() == zero)) continue;
        const auto ii = Number(row.pairFirst()), jj = Number(row.pairSecond());
        if (ii && jj && *ii == request.selectedFactors[0] && *jj == request.selectedFactors[1]) add(r);
        // The first row has no predecessor to compare with, so this test must come before temp[r -
        // 1] is read.
        if (r == 0) continue;
        const CircuitRow& previous = temp[r - 1];
        if (!SamePair(row, previous)) {
            started = false;
            continue;
        }
        // A repeat of the same ring adds nothing, so a pair found on one ring only stays out
        // unless it is the focused one.
        if (row.ring() == previous.ring()) continue;
        // The row before the first change is taken in here, since nothing showed at its own turn
        // that a change would follow. With rings 0, 0, 1 the second row is added here and the
        // third below, while the first stays out.
        if (!started) {
            add(r - 1);
            started = true;
        }
        // Ring 9 counts as a change and lets the row before it in, but the row is not added at its
        // own turn.
        if (row.ring() == QLatin1String("9")) continue;
        add(r);
    }
    return out;
}

// ---------------------------------------------------------------- lookups

CircuitLookups StoreCircuitLookups() {
    // Both functions receive database codes; the step from factor to code is made by the callers,
    // not here.
    return {[](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); },
            [](int a, int b, int c, int d) { return store::LookupSpecialMeaning(a, b, c, d); }};
}

// ---------------------------------------------------------------- reading

namespace {

// The row and the point as the reading reads them.
struct ReadingInputs {
    // References, not copies: the struct may live only as long as the arguments of ReadCircuitRow.
    const CircuitRow& row;
    const CircuitContext& ctx;
    const engine::ChartState& chart;
    const engine::NameTables& names;
    const CircuitLookups& lookups;

    int a = -1, b = -1;      // factors (-1: not a number)
    bool single = false;     // A = B, as texts
    // Chooses the position set: "-" takes both factors from the mirrored positions, "+" only A,
    // "*" only B, and other texts neither.
    QString k{};
    int ring = 0;            // R, read as a number (0 for a text that is none)
    int s0 = -1, s1 = -1, s2 = -1;
    int focusRing = -1;      // F
    QString mode{};          // M
    QString label{};         // L
    bool labelMarked = false;
    bool pictureMarked = false;
    double aspect = 0;
};

// Bounds for the position tables. The manual point has a name and meanings but passes no test
// here, so it gets no glyph circle.
bool IsFactor(int f) { return f >= 0 && f <= 22; }
// A factor of the lookups: the 23 factors and the manual point.
bool IsLookupFactor(int f) { return f >= 0 && f <= kManualPointFactor; }

// No value for a ring or factor outside the tables. AddLine and AddLineOnRing accept that and
// leave the line out, so callers can pass the result on unchecked.
std::optional<Angle> Position(const engine::ChartState& chart, int ring, int factor) {
    if (!engine::ValidRing(ring) || !IsFactor(factor)) return std::nullopt;
    return chart.ChartPositions[size_t(ring)][size_t(factor)];
}
std::optional<Angle> Mirror(const engine::ChartState& chart, int ring, int factor) {
    if (!engine::ValidRing(ring) || !IsFactor(factor)) return std::nullopt;
    return chart.MirrorPositions[size_t(ring)][size_t(factor)];
}

void AddLine(std::vector<CircuitMark>& marks, int index, std::optional<Angle> a, std::optional<Angle> b) {
    // A line with a missing end is dropped, while the other lines of the same picture are still
    // drawn.
    if (!a || !b) return;
    CircuitMark m;
    m.kind = CircuitMark::Line;
    m.index = index;
    m.a = *a;
    m.b = *b;
    marks.push_back(m);
}

void AddLineOnRing(std::vector<CircuitMark>& marks, int index, std::optional<Angle> a, std::optional<Angle> b,
                   int ring) {
    if (!a || !b || !engine::ValidRing(ring)) return;
    CircuitMark m;
    m.kind = CircuitMark::LineOnRing;
    m.index = index;
    m.a = *a;
    m.b = *b;
    m.ring = ring;
    marks.push_back(m);
}

// A circle on a factor's glyph of ring 0, 1 or 2 (plain or reflected set).
void AddGlyph(std::vector<CircuitMark>& marks, int index, int factor, int ring, bool mirror) {
    // Ring 3 passes ValidRing-style lookups elsewhere but has no glyph circle here.
    if (!IsFactor(factor) || ring < 0 || ring > 2) return;
    CircuitMark m;
    m.kind = CircuitMark::Glyph;
    m.index = index;
    m.factor = factor;
    m.ring = ring;
    m.mirror = mirror;
    marks.push_back(m);
}

// Relies on a default-built CircuitMark being the hiding mark, so a changed default kind in the
// struct would alter this call.
void AddHide(std::vector<CircuitMark>& marks) { marks.push_back(CircuitMark{}); }

// The focused point's own longitude: zavIzidado(8), or its degree box D.MM read as
// degrees and minutes when box 8 holds no number.
std::optional<Angle> PointLongitude(const CircuitContext& ctx) {
    if (const auto p = Number(ctx.header[8])) return Angle(*p);
    // The digits after the point are whole minutes, not a decimal fraction: "15.30" gives 15 *
    // 3600 + 30 * 60 = 55800, while "15.3" means 3 minutes and gives 54180.
    const QString d = engine::AsciiDigits(ctx.header[1].trimmed());
    if (d.isEmpty()) return std::nullopt;
    const int dot = d.indexOf(QLatin1Char('.'));
    bool okDeg = false, okMin = true;
    const int deg = d.left(dot < 0 ? d.size() : dot).toInt(&okDeg);
    // A text without a point has 0 minutes. A point with nothing after it fails to parse, and the
    // function then returns no value.
    const int min = dot < 0 ? 0 : d.mid(dot + 1).toInt(&okMin);
    if (!okDeg || !okMin) return std::nullopt;
    return Angle(deg * 3600 + min * 60);
}

// Exact comparison works because the aspect cell is parsed directly into the double and not
// calculated. Both +180 and -180 count as opposition.
bool AspectIsConjunctionOrOpposition(double aspect) { return aspect == 0 || std::abs(aspect) == 180; }

// Step 3.1: the lines between the pair and the focused point.
void PairLines(const ReadingInputs& in, std::vector<CircuitMark>& marks) {
    const auto& c = in.chart;
    const int R = in.ring, F = in.focusRing, A = in.a, B = in.b;
    const int S0 = in.s0, S1 = in.s1;
    AddLine(marks, 0, Position(c, R, A), Position(c, R, B));
    const auto point = PointLongitude(in.ctx);
    auto toX = [&](std::optional<Angle> x) {
        AddLine(marks, 1, Position(c, R, A), x);
        AddLine(marks, 2, Position(c, R, B), x);
    };
    const QString& M = in.mode;
    if (M == QLatin1String("0")) {
        toX(Position(c, F, S0));
    } else if (M == QLatin1String("10")) {
        toX(Mirror(c, F, S0));
    } else if (M == QLatin1String("5")) {
        toX(c.ProgressedMC);
    } else if (M == QLatin1String("51")) {
        toX(c.ProgressedAS);
    } else if (M == QLatin1String("20")) {
        toX(c.SolarDayArc);
    } else if (M == QLatin1String("2")) {
        toX(point);
    } else if (M == QLatin1String("1")) {
        // Without the bullet in the label the point is treated as one longitude. With it, the
        // lines go to the two factors S0 and S1 behind the point.
        if (!in.labelMarked) {
            toX(point);
            return;
        }
        // The remainders by 162000 seconds (45 degrees) match places that lie whole multiples of
        // 45 degrees apart: 10 degrees is 36000, 100 degrees is 360000, and 360000 % 162000 is
        // 36000 again.
        const Angle orb45 = c.AspectOrbs[1];
        const auto pS0 = Position(c, F, S0), pS1 = Position(c, F, S1);
        const auto listA = Position(c, in.ctx.pictureListRing, A);
        const auto pA = Position(c, R, A), pB = Position(c, R, B);
        if (listA && pS0 && orb45 >= std::abs(*listA % 162000 - *pS0 % 162000)) {
            AddLine(marks, 1, pA, pS0);
            AddLine(marks, 2, pB, pS1);
        }
        // Tested independently of the block above: this one joins B to S0 and A to S1, the
        // crosswise pairing. It has its own line numbers, 4 and 5, so both pairings can be drawn
        // together.
        if (pB && pS0 && orb45 >= std::abs(*pB % 162000 - *pS0 % 162000)) {
            AddLine(marks, 4, pB, pS0);
            AddLine(marks, 5, pA, pS1);
        }
        AddLine(marks, 3, pS0, pS1);
    } else if (M == QLatin1String("6") || M == QLatin1String("4")) {
        if (!in.labelMarked) {
            toX(point);
            return;
        }
        const int e = M == QLatin1String("6") ? 1 : 2;
        const auto pA = Position(c, R, A);
        const auto eS0 = Position(c, e, S0), eS1 = Position(c, e, S1);
        int U = A, V = B;
        if (pA && eS0 && eS1) {
            const int64_t d0 = std::abs(int64_t(*pA) - *eS0);
            const int64_t d1 = std::abs(int64_t(*pA) - *eS1);
            // Joins S0 to B instead of A when A is at least as near to S1. With A at 360000, S0 at
            // 468000 and S1 at 396000, d0 is 108000 and d1 is 36000, so they swap. These are plain
            // differences, not folded at the circle's start; at 648000 (180 degrees) or more for
            // d0 the order is left as it is.
            if (d0 >= d1 && d0 < 648000) std::swap(U, V);
        }
        AddLine(marks, 1, Position(c, R, U), eS0);
        AddLine(marks, 2, Position(c, R, V), Position(c, F, S1));
        AddLine(marks, 3, eS0, Position(c, F, S1));
    }
}

// Step 3.2: a single factor on a marked pair.
void SingleFactorLines(const ReadingInputs& in, std::vector<CircuitMark>& marks) {
    // The ring of S0, chosen by mode as in PairLines. Other modes return without drawing.
    int G = -1;
    if (in.mode == QLatin1String("1")) G = in.focusRing;
    else if (in.mode == QLatin1String("4")) G = 2;
    else if (in.mode == QLatin1String("6")) G = 1;
    else return;
    const auto& c = in.chart;
    const auto q = in.k == QLatin1String("-") ? Mirror(c, in.ring, in.a) : Position(c, in.ring, in.a);
    const auto gS0 = Position(c, G, in.s0), fS1 = Position(c, in.focusRing, in.s1);
    // The three lines form a triangle of S0, S1 and the row's factor, which comes from the
    // mirrored set when the row is marked "-".
    AddLine(marks, 0, gS0, fS1);
    AddLine(marks, 1, q, gS0);
    AddLine(marks, 2, q, fS1);
}

// Step 3.3: the circles on the row's glyphs and its own line on its ring.
void RowGlyphs(const ReadingInputs& in, std::vector<CircuitMark>& marks) {
    const auto& c = in.chart;
    const int R = in.ring, A = in.a, B = in.b;
    if (in.single) {
        // A single factor on ring 3 adds no mark, whereas a pair on ring 3 adds another hiding
        // mark below.
        if (R != 3) AddGlyph(marks, 0, A, R, in.k == QLatin1String("-"));
        return;
    }
    if (R == 3) {
        AddHide(marks);
        return;
    }
    // "-" is in both tests because it reflects both factors; "+" and "*" reflect one each.
    const bool mirrorA = in.k == QLatin1String("+") || in.k == QLatin1String("-");
    const bool mirrorB = in.k == QLatin1String("*") || in.k == QLatin1String("-");
    AddGlyph(marks, 0, A, R, mirrorA);
    AddGlyph(marks, 1, B, R, mirrorB);
    if (!IsFactor(A) || !IsFactor(B)) return;
    // The ends use the same plain or mirrored choice as the circles, so the line meets the glyphs
    // that were circled.
    AddLineOnRing(marks, 6, mirrorA ? Mirror(c, R, A) : Position(c, R, A),
                  mirrorB ? Mirror(c, R, B) : Position(c, R, B), R);
}

class TextBuilder {
public:
    explicit TextBuilder(const ReadingInputs& in) : in_(in) {}

    // An unknown factor gives an empty name, so a header can still be put together.
    QString N(int f) const {
        return IsLookupFactor(f) ? in_.names.FactorNames[0][size_t(f)] : QString();
    }
    // The lookups take database codes; a factor outside the tables finds nothing.
    QString F2(int x, int y, int z) const {
        // Codes are factor plus one, so an unread factor of -1 would become 0, the value F3 passes
        // for an unused place; the range test stops that. The last test matters because calling an
        // empty std::function throws.
        if (!IsLookupFactor(x) || !IsLookupFactor(y) || !IsLookupFactor(z) || !in_.lookups.formula) return {};
        return in_.lookups.formula(2, x + 1, y + 1, z + 1);
    }
    QString F3(int x, int y) const {
        if (!IsLookupFactor(x) || !IsLookupFactor(y) || !in_.lookups.formula) return {};
        return in_.lookups.formula(3, x + 1, y + 1, 0);
    }
    QString FactorAlone(int x) const {
        // Uses the pair lookup with the second place left at 0.
        if (!IsLookupFactor(x) || !in_.lookups.formula) return {};
        return in_.lookups.formula(3, x + 1, 0, 0);
    }
    QString SP(int w, int x, int y, int z) const {
        for (int f : {w, x, y, z})
            if (!IsLookupFactor(f)) return {};
        if (!in_.lookups.special) return {};
        return in_.lookups.special(w + 1, x + 1, y + 1, z + 1);
    }
    void block(const QString& header, const QString& text) {
        // Callers may offer every possible picture, because one without a meaning leaves no header
        // behind. A text that is found is followed by an empty line.
        if (text.isEmpty()) return;
        out += header + kCrLf + text + kCrLf + kCrLf;
    }
    QString join(std::initializer_list<int> factors, const QString& sep) const {
        QStringList parts;
        for (int f : factors) parts << N(f);
        return parts.join(sep);
    }

    QString out;

private:
    const ReadingInputs& in_;
};

QString ReadingText(const ReadingInputs& in) {
    TextBuilder t(in);
    const int A = in.a, B = in.b, S0 = in.s0, S1 = in.s1, S2 = in.s2;
    const bool AeqB = in.single;
    const QString dot = QStringLiteral(".");

    // The special point's block.
    const bool allDifferent = S0 != S1 && S1 != S2 && S0 != S2;
    // When two of S0, S1 and S2 agree, the special meaning is sought for S0, S1 and the row's
    // pair. When all three differ, only a single factor has one, sought with S2 included.
    if (!allDifferent) {
        QString header;
        // S0 is named once when S1 repeats it. The headers shorten such repeats, but the lookup
        // still gets all four places.
        if (S0 == S1) header = AeqB ? t.join({A, B, S0}, dot) : t.join({S0, A, B}, dot);
        else header = AeqB ? t.join({S0, S1, A}, dot) : t.join({S0, S1, A, B}, dot);
        t.block(header, t.SP(S0, S1, A, B));
    } else if (AeqB) {
        t.block(A != S2 ? t.join({S0, S1, S2, A}, dot) : t.join({S0, S1, S2}, dot), t.SP(S0, S1, S2, A));
    }

    // The pictures of the pair on the point.
    auto eq = [&](int x, int op1, int y, int z) {
        return t.N(x) + QChar(op1) + t.N(y) + QLatin1Char('=') + t.N(z);
    };
    auto sum = [&](int x, int y, int z) { return t.N(x) + QLatin1Char('+') + t.N(y) + QLatin1Char('-') + t.N(z); };
    // Two different point factors with a real pair are written as sums, x+y-z. When the point or
    // the row is a single factor, the pictures are midpoints, x/y=z.
    if (S0 != S1 && !AeqB) {
        // If S2 repeats S1, the point's two factors are combined with B and with A as well;
        // otherwise S2 gets a block of its own against the pair.
        if (S1 == S2) {
            t.block(sum(S0, S1, B), t.F2(S0, S1, B));
            t.block(sum(S0, S1, A), t.F2(S0, S1, A));
            t.block(sum(A, B, S1), t.F2(A, B, S1));
        } else {
            t.block(sum(A, B, S2), t.F2(A, B, S2));
            t.block(sum(A, B, S1), t.F2(A, B, S1));
        }
        t.block(sum(A, B, S0), t.F2(A, B, S0));
    } else {
        if (S0 != S1) {
            t.block(eq(S0, '/', S1, A), t.F2(S0, S1, A));
            t.block(eq(A, '/', B, S1), t.F2(A, B, S1));
        }
        // An empty picture of the pair with the point leaves out its own block only.
        t.block(eq(A, '/', B, S0), t.F2(A, B, S0));
        // Applies only when the point's factor is itself one of the pair: with S0 equal to A, the
        // picture S0/A=B is added. The next line does the same for B.
        if (S0 == S1 && !AeqB && S0 == A) t.block(eq(S0, '/', A, B), t.F2(S0, A, B));
        if (S0 == S1 && !AeqB && S0 == B) t.block(eq(S0, '/', B, A), t.F2(S0, B, A));
        if (S0 == S1 && AeqB) {
            t.block(eq(S0, '/', S1, A), t.F2(S0, S1, A));
            t.block(t.N(S0) + QLatin1Char('/') + t.N(A), t.F3(S0, A));
        }
        if (S1 != S2 && S2 != 0) t.block(eq(A, '/', B, S2), t.F2(A, B, S2));
    }

    // The pair, always with its header.
    t.out += t.N(A) + QLatin1Char('/') + t.N(B) + kCrLf + t.F3(A, B) + kCrLf + kCrLf;

    // The distance of the pair in its ring.
    if (in.ring < 20 && !AeqB) {
        const auto pA = Position(in.chart, in.ring, A), pB = Position(in.chart, in.ring, B);
        if (pA && pB) {
            // The remainder of a negative number is negative in C++, so a full circle is added
            // before the second remainder. The smaller of the two directions is the shorter arc:
            // 350 and 10 degrees give 340 and 20, so 20 is shown.
            const auto fold = [](int64_t x) { return Angle(((x % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle); };
            const Angle d = std::min(fold(int64_t(*pA) - *pB), fold(int64_t(*pB) - *pA));
            const QString codeA = engine::PointName(in.names, engine::NameCode, A + 1);
            const QString codeB = engine::PointName(in.names, engine::NameCode, B + 1);
            // Dividing by 2.0 keeps the half second for the rounding: a distance of 5 seconds
            // gives 2.5, which rounds to the even 2.
            t.out += codeA + QLatin1Char('-') + codeB + QLatin1Char('=') + engine::FormatDegMin(d) +
                     QStringLiteral("   /2=") + engine::FormatDegMin(engine::RoundHalfEven(d / 2.0)) + kCrLf + kCrLf;
        }
    }

    if (AeqB) t.block(t.N(A), t.FactorAlone(A));
    return t.out;
}

}  // namespace

CircuitReading ReadCircuitRow(const CircuitRow& row, const CircuitContext& context,
                              const engine::ChartState& chart, const engine::NameTables& names,
                              const CircuitLookups& lookups) {
    // The five references are filled by position, so their order in ReadingInputs must match this
    // list.
    ReadingInputs in{row, context, chart, names, lookups};
    // An unreadable cell becomes -1, which fails the table checks, so its marks and lookups drop
    // out instead of reading outside a table.
    in.a = Number(row.a()).value_or(-1);
    in.b = Number(row.b()).value_or(-1);
    in.single = row.a() == row.b();
    in.k = row.k();
    in.ring = Number(row.ring()).value_or(0);
    in.s0 = context.selectedFactors[0];
    in.s1 = context.selectedFactors[1];
    in.s2 = context.selectedFactors[2];
    // -1 is no valid ring, so lines that need the focused ring are left out when the box holds no
    // number.
    in.focusRing = Number(context.header[6]).value_or(-1);
    in.mode = context.header[7].trimmed();
    in.label = context.header[0];
    const QChar bullet = platform::GlyphChar(149);
    in.labelMarked = in.label.contains(bullet);
    in.pictureMarked = row.cells[CcPicture].contains(bullet);
    // A text that is not a number gives 0 here and so counts as a conjunction in the test below.
    in.aspect = row.cells[CcAspect].trimmed().toDouble();

    CircuitReading reading;
    reading.selectedPicture = {row.a(), row.b(), row.k(), QString::number(context.pictureListRing),
                               row.cells[CcAspect], row.cells[CcOrb], row.ring()};

    auto& marks = reading.marks;
    // Comes first so that the marks of the previous row are hidden before the new ones are shown;
    // the marks are meant to be applied in this order.
    AddHide(marks);
    // For rings from 20 up the two factors belong to different rings, A to ring 2 and B to ring 0,
    // so the lines within one ring do not apply.
    if (in.ring < 20) {
        const bool straight = AspectIsConjunctionOrOpposition(in.aspect);
        // The lines of a pair need an unrotated wheel and the bullet in the row's picture. Those
        // of a single factor depend on the bullet in the point's label instead.
        if (context.wheelRotation == 0 && !in.single && in.pictureMarked && straight) PairLines(in, marks);
        if (in.labelMarked && straight && in.single) SingleFactorLines(in, marks);
        RowGlyphs(in, marks);
    } else {
        AddGlyph(marks, 0, in.a, 2, false);
        AddGlyph(marks, 1, in.b, 0, false);
    }
    // Independent of the ring: any row whose cell holds a number gets this point.
    if (const auto libda = Number(row.cells[CcLibda])) {
        CircuitMark m;
        m.kind = CircuitMark::Point;
        m.index = 2;
        m.a = *libda;
        marks.push_back(m);
    }

    reading.result = ReadingText(in);
    return reading;
}

// ---------------------------------------------------------------- report

namespace {

QString Code(const engine::NameTables& names, int factor) {
    if (factor < 0 || factor > kManualPointFactor) return {};
    return engine::PointName(names, engine::NameCode, factor + 1);
}

QString Suffix(const engine::NameTables& names, int index) {
    return index >= 0 && index < int(names.RingSuffixes.size()) ? names.RingSuffixes[size_t(index)] : QString();
}

// The suffix of the directed ring by the direction method; nothing for another method.
std::optional<QString> DirectedSuffix(const engine::ChartState& chart, const engine::NameTables& names) {
    // Method 2 takes its suffix from the table by arc type: type 0 gives index 4 and type 1 gives
    // index 6. Suffix returns an empty text for an index outside the table.
    switch (chart.DirectionMode) {
    case 0: return Suffix(names, 2);
    case 1: return QStringLiteral("v2");
    case 2: return Suffix(names, 2 * chart.LunarArcType + 4);
    case 3: return QStringLiteral("p");
    case 7: return QStringLiteral("v7");
    default: return std::nullopt;
    }
}

// The separator keeps "1" with "12" apart from "11" with "2", which would both read "112" if
// simply joined.
QString PairKey(const CircuitRow& row) { return row.pairFirst() + QLatin1Char('\x1f') + row.pairSecond(); }

}  // namespace

QString CircuitReportTitle(const CircuitContext& context, const engine::ChartState& chart,
                           const engine::NameTables& names) {
    const QString& L = context.header[0];
    const QChar g191 = platform::GlyphChar(191), g192 = platform::GlyphChar(192), g194 = platform::GlyphChar(194);
    // These three labels are compared whole and answered first, because their titles do not come
    // from the selected factors.
    if (L == QString(g191) + QLatin1Char('p')) return formula::ProgressedMCName(chart);
    if (L == QString(g192) + QStringLiteral("Sp")) return formula::ProgressedASName(chart);
    if (L == QString(g194) + QLatin1Char('p')) return QStringLiteral("pMO");

    const int S0 = context.selectedFactors[0], S1 = context.selectedFactors[1], S2 = context.selectedFactors[2];
    QString title;
    // The manual point by its name and degree.
    if (S0 == kManualPointFactor) title = names.FactorNames[0][kManualPointFactor] + QLatin1Char(' ') + context.header[1];
    else if (S0 == S1) title = Code(names, S0);
    else title = Code(names, S0) + QLatin1Char('/') + Code(names, S1);
    // A leading minus in the label is carried into the title, so a reflected point stays
    // recognisable.
    if (L.startsWith(QLatin1Char('-'))) title.prepend(QLatin1Char('-'));

    QString T;
    switch (chart.DirectionMode) {
    // Only method 0 looks at the ring box; an unreadable box counts as ring 0. A method not listed
    // leaves T empty, and the title then starts with the space.
    case 0: T = Suffix(names, Number(context.header[10]).value_or(0)); break;
    case 1: T = QStringLiteral("v2"); break;
    case 2: T = Suffix(names, 2 * chart.LunarArcType + 4); break;
    case 3: T = QStringLiteral("p"); break;
    case 7: T = QStringLiteral("v7"); break;
    default: break;
    }
    // A label with a plus sign is written as S0+S1-S2 in place of the title built above.
    if (L.contains(QLatin1Char('+')))
        return T + QLatin1Char(' ') + Code(names, S0) + QLatin1Char('+') + Code(names, S1) + QLatin1Char('-') +
               Code(names, S2);
    return T + QLatin1Char(' ') + title;
}

QString CircuitReportBody(const std::vector<CircuitRow>& rows, int variant, const CircuitContext& context,
                          const engine::ChartState& chart, const engine::NameTables& names,
                          const CircuitLookups& lookups) {
    const int S0 = context.selectedFactors[0];
    const QString title = variant == 4 ? CircuitReportTitle(context, chart, names) : QString();
    QString body;
    bool group = false;
    // Kept across rows: a ring or direction method without a suffix of its own leaves the text of
    // the row above in force.
    QString T;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CircuitRow& row = rows[i];
        const QString& ring = row.ring();
        if (ring == QLatin1String("0")) T = QStringLiteral("r");
        else if (ring == QLatin1String("1")) T = QStringLiteral("t");
        else if (ring == QLatin1String("2")) {
            if (const auto s = DirectedSuffix(chart, names)) T = *s;
        } else if (ring == QLatin1String("3")) {
            if (chart.DirectionMode == 0) T = QStringLiteral("v2");
            else if (chart.DirectionMode == 1) T = QStringLiteral("v1");
        }
        // Placed after the suffix is set, so an unchecked row writes nothing but can still change
        // T for the rows after it.
        if (!row.checked) continue;

        // Compares with the row directly above, whether or not that one is checked. Consecutive
        // equations of one pair share a line, and a new pair starts another.
        const bool continues = i > 0 && PairKey(row) == PairKey(rows[i - 1]);
        if (i > 0 && !continues) body += kCrLf;

        const QString& aspect = row.cells[CcAspect];
        // An aspect text with ".5" is written as 22.5, so 67.5 and 112.5 read the same; others
        // lose only their minus sign, as in "-90" to "90".
        const QString Z = aspect.contains(QStringLiteral(".5")) ? QStringLiteral("22.5") : QString(aspect).remove(QLatin1Char('-'));
        const int A = Number(row.a()).value_or(-1), B = Number(row.b()).value_or(-1);
        const bool reflected = row.k() == QLatin1String("-");
        body += QStringLiteral(" =") + T;
        if (row.a() != row.b()) {
            const QString pair = Code(names, A) + QLatin1Char('/') + Code(names, B);
            body += reflected ? QStringLiteral(" (") + pair + QLatin1Char(')') : QLatin1Char(' ') + pair;
        } else {
            body += (reflected ? QStringLiteral(" -") : QStringLiteral(" ")) + Code(names, A);
        }
        body += QLatin1Char('[') + Z + (variant == 1 ? QLatin1Char(',') + row.cells[CcOrb] : QString()) +
                QLatin1Char(']');

        // Meanings are added from the second row of a pair onward, so a pair whose first row
        // stands alone gets its equation only.
        if (variant == 3 || variant == 4) {
            if (continues) {
                body += variant == 3 ? kCrLf : QStringLiteral(" =") + title + kCrLf;
                QString text;
                const bool known = A >= 0 && A <= 22 && B >= 0 && B <= 22 && lookups.formula;
                if (known) {
                    // With variant 4 the picture of the pair on S0 is sought, unless S0 is already
                    // one of two different factors; then, as in variant 3, the meaning of the pair
                    // itself is used.
                    const bool onPoint = variant == 4 && (A == B || (A != S0 && B != S0));
                    if (onPoint) {
                        if (S0 >= 0 && S0 <= kManualPointFactor) text = lookups.formula(2, A + 1, B + 1, S0 + 1);
                    } else {
                        text = lookups.formula(3, A + 1, B + 1, 0);
                    }
                }
                if (!text.isEmpty()) {
                    // For a third equation the earlier copy goes together with the line breaks on
                    // both sides of it, so in variant 3 the new equation joins the first two on
                    // their line and the meaning follows once.
                    text = listings::MeaningFirstLine(text);
                    // One meaning per pair, after its last equation.
                    if (group) body.remove(kCrLf + text + kCrLf);
                    body += text + kCrLf;
                    group = true;
                }
            } else {
                group = false;
            }
        }
    }
    body += kCrLf;
    return body;
}

namespace {

// Text with CR LF line ends as runs and line breaks of a document.
void AppendText(listings::Document& doc, const QString& text, bool bold, const QString& colour) {
    // Splitting a text that ends in a line end gives an empty last part. It adds a line break but
    // no run, so the final line end is kept.
    const QStringList lines = text.split(kCrLf);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) doc.lineBreak();
        if (!lines[i].isEmpty()) doc.run(lines[i], bold, colour);
    }
}

}  // namespace

CircuitReport CircuitCopyReport(const std::vector<CircuitRow>& rows, const CircuitContext& context,
                                const engine::ChartState& chart, const engine::NameTables& names,
                                const CircuitLookups& lookups) {
    CircuitReport report;
    std::vector<int> variants{0, 1, 3};
    const int S0 = context.selectedFactors[0], S1 = context.selectedFactors[1];
    // Variant 4 writes its title as a single factor, so it is offered only when S0 and S1 agree
    // and the point is not the manual one.
    if (S0 == S1 && S0 != kManualPointFactor) variants.push_back(4);
    const QString title = CircuitReportTitle(context, chart, names);
    for (int v : variants) {
        const QString body = CircuitReportBody(rows, v, context, chart, names, lookups);
        AppendText(report.document, title, true, listings::kHeadingColour);
        AppendText(report.document, body, false, {});
        // Overwritten on each pass: the clipboard ends up with the body of the last variant, 4 if
        // offered and otherwise 3, without its title, while the document holds them all.
        report.clipboard = body;
    }
    return report;
}

}  // namespace picturetools
