/*
 * Finds relations between a factor k and a single factor or midpoint i/j, and turns them into
 * table rows, drawing marks and text. A scan reads X and Y from the chart's tables, classes the
 * aspect, sizes the orb, tests the distance round the module and hands a hit to MakeRow. The
 * same-as and reciprocal scans also want the relation confirmed in a second pairing of rings; the
 * midpoint test does not, and its rows carry ring -1. The click, directed-text and report
 * functions start from finished rows and read the chart again, so they need the chart that was
 * scanned.
 */
#include "picturetools/sameas.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "listings/reportpane.h"
#include "picturetools/pictureclass.h"
#include "platform/encoding.h"
#include "store/lookups.h"

namespace picturetools {

namespace {

using engine::ChartState;

// The texts built here break their lines with this pair and AppendText splits at it, so both sides
// must keep the same value.
const QString kCrLf = QStringLiteral("\r\n");

// Angles are whole arc-seconds. With the cap on, an orb up to 3630 stays as computed, so 3600 is
// kept, while 3631 and above becomes 3690.
constexpr Angle kOrbCapFrom = 3630;
constexpr Angle kOrbCapTo = 3690;  // not 3600: one degree with the orbs' 90-second margin, as always capped
constexpr int kSameAsDirectedRing = 2;

bool IsAngleFactor(int f) { return f == 1 || f == 2; }  // MC, AS

Angle Pos(const ChartState& s, int ring, int f) { return s.ChartPositions[size_t(ring)][size_t(f)]; }
// The scans read the cell with i = j as the value of the single factor i, which lets one
// expression for X serve pairs and singles alike.
Angle Mid(const ChartState& s, int ring, int i, int j) {
    return s.MidpointTable[size_t(ring)][size_t(i)][size_t(j)];
}

// A ring without a glyph set and a factor outside the set both count as not shown, so callers need
// no range check of their own.
bool Shown(const ShownGlyphs& g, int ring, int f) {
    const auto* set = g.ofRing(ring);
    return set && f >= 0 && f < int(set->size()) && (*set)[size_t(f)];
}

// The orb F of a candidate of class n. v: OrbFactor for a single factor, else 1,
// widened by OrbPercent / 100 for the MC and AS contacts the caller names. capAll: the
// midpoint test caps its single class-9 rows as well.
Angle CandidateOrb(const ChartState& s, int n, bool single, bool widened, bool orb60, bool capAll) {
    // With OrbFactor 2, OrbPercent 50 and a table orb of 1500, a widened single factor gets 1500 *
    // 2.5 = 3750, which orb60 turns into 3690; a widened midpoint gets 1500 * 1.5 = 2250 and stays
    // below the cap.
    double v = single ? double(s.OrbFactor) : 1.0;
    if (widened) v += double(s.OrbPercent) / 100.0;
    // With this setting class 9 borrows the orb of class 1, for midpoints too. Only a single
    // factor then also escapes the cap, and only while capAll is off.
    const bool single2230 = s.OrbSingle2230 == 1 && n == 9;
    const int index = single2230 ? 1 : n;
    Angle F = engine::RoundHalfEven(double(s.AspectOrbs[size_t(index)]) * v);
    const bool uncapped = !capAll && single2230 && single;
    if (!uncapped && orb60 && F > kOrbCapFrom) F = kOrbCapTo;
    return F;
}

bool DirectedHit(const ChartState& s, Angle a, Angle b) { return engine::AspectHitOrb(s, a, b, 1, 2); }

// The directed filter of a scanned row, ring V the directed ring of the pass.
bool PassesDirectedFilter(const ChartState& s, const ShownGlyphs& g, int i, int j, int k, int V) {
    // One hit out of four is enough for a pair: k of one ring on the midpoint of the other, tried
    // both ways round, or i of one ring on j of the other. The glyph sets play no part in this
    // branch.
    if (i != j) {
        return DirectedHit(s, Pos(s, V, k), Mid(s, 0, i, j)) || DirectedHit(s, Pos(s, 0, k), Mid(s, V, i, j)) ||
               DirectedHit(s, Pos(s, 0, i), Pos(s, V, j)) || DirectedHit(s, Pos(s, V, i), Pos(s, 0, j));
    }
    // A single factor needs a personal point z as its partner: k or i directed against z in the
    // radix, or k or i in the radix against z directed. z counts only where its glyph is shown,
    // and k and i themselves cannot serve as z.
    for (int z = 0; z <= kLastPersonalPoint; ++z) {
        if (z == k || z == i) continue;
        if (Shown(g, kRingRadix, z) &&
            (DirectedHit(s, Pos(s, V, k), Pos(s, 0, z)) || DirectedHit(s, Pos(s, V, i), Pos(s, 0, z))))
            return true;
        if (Shown(g, kRingDirected, z) &&
            (DirectedHit(s, Pos(s, 0, k), Pos(s, V, z)) || DirectedHit(s, Pos(s, 0, i), Pos(s, V, z))))
            return true;
    }
    return false;
}

QString Glyph(int code) { return QString(platform::GlyphChar(code)); }

int32_t PersonalColour(int i, int j) {
    // A single factor arrives with i = j and is counted twice, so a personal one comes out red;
    // blue is left for pairs with just one personal point.
    const int personal = int(IsPersonalPoint(i)) + int(IsPersonalPoint(j));
    return personal == 2 ? kRowColourRed : personal == 1 ? kRowColourBlue : kRowColourDefault;
}

// One candidate that hit: every field and text of its row.
struct Candidate {
    // The scans fill this struct by position, so a field added or moved here must be followed in
    // their brace lists.
    int i, j, k, ring;          // ring -1: the midpoint test
    Angle X, Y, module, F;
    int n;
    int pairRing;               // the ring of the pair mark's positions
    int natalClass;             // -1: none
};

SameAsRow MakeRow(const ChartState& s, const Candidate& c) {
    const auto& tables = engine::Aspects();
    const auto& names = engine::Names();
    SameAsRow r;
    r.i = c.i;
    r.j = c.j;
    r.k = c.k;
    r.ring = c.ring;
    r.aspect = c.n;
    r.natalClass = c.natalClass;
    r.picture = c.X;
    r.factor = c.Y;
    // Expects values that passed Hits with the same module and F. With module 162000, X at 161900
    // and Y at 50, d is 161850, so the orb is 150 measured across the seam, and behind is true
    // because X comes before Y there.
    const Angle xm = c.X % c.module, ym = c.Y % c.module;
    const Angle d = std::abs(xm - ym);
    if (d <= c.F) {
        r.orb = d;
        r.behind = xm < ym;
    } else {
        r.orb = c.module - d;
        r.behind = xm > ym;
    }
    // An aspect whose table angle is 360 shows 0 in place of a sector angle.
    r.angle = s.AspectAngleTable[size_t(c.n)] == 360.0 ? 0.0 : SectorAngle(c.X, c.Y);

    const bool test = c.ring < 0;
    auto& t = r.cells;
    // Column constants count from 1 and cells from 0. Sorting goes by text, so the key cells are
    // zero-padded: an orb of 150 becomes 00000150 and falls before 00001200.
    auto set = [&t](int column, const QString& text) { t[size_t(column - 1)] = text; };
    if (!test) {
        set(SaFactor, engine::FactorGlyph(names, c.k));
        if (IsPersonalPoint(c.k)) r.factorColour = kRowColourRed;
    }
    set(SaAspect, tables.AspectGlyphs45[size_t(c.n)]);
    QString picture = engine::FactorGlyph(names, c.i);
    if (!r.single()) picture += QLatin1Char('/') + engine::FactorGlyph(names, c.j);
    // The extra glyph tells rows of the second directed pass apart once RunSameAsMode has joined
    // both passes in one list.
    if (c.ring == kRingDirected2) picture += Glyph(217);
    if (!r.single())
        picture += engine::AspectMark(s, Pos(s, c.pairRing, c.i), Pos(s, c.pairRing, c.j), 1, 1, 22);
    set(SaPicture, picture);
    r.pictureColour = PersonalColour(c.i, c.j);
    set(SaAngle, QString::number(r.angle));
    QString orbText = engine::FormatDegDotMin(r.orb);
    // An orb that reads 0.00 gets no minus sign, although behind stays set in the row.
    if (r.behind && orbText != QStringLiteral("0.00")) orbText.prepend(QLatin1Char('-'));
    set(SaOrb, orbText);
    // The colour reads the number shown: degrees with the minutes as hundredths.
    const int hundredths = int(r.orb / 3600) * 100 + int(r.orb % 3600) / 60;
    // An orb of 720 is 12 minutes: blue in class 9, where red ends at 10, but red in the other
    // classes, where it reaches 15.
    const int redUpTo = c.n == 9 ? 10 : 15, blueUpTo = c.n == 9 ? 20 : 30;
    r.orbColour = hundredths <= redUpTo ? kRowColourRed : hundredths <= blueUpTo ? kRowColourBlue : kRowColourDefault;
    // Whole minutes decide, so an orb of 0 to 59 seconds is bold.
    r.orbBold = hundredths == 0;
    set(SaI, QString::number(c.i));
    set(SaJ, QString::number(c.j));
    set(SaK, QString::number(c.k));
    set(SaAspectCode, QLatin1Char('0') + tables.AspectFormulaCodes[size_t(c.n)]);
    set(SaSort2, engine::Pad2(int16_t(c.k)));
    set(SaSort3, engine::Pad2(int16_t(c.i)) + engine::Pad2(int16_t(c.j)));
    set(SaSort4, engine::Pad2(int16_t(c.j)) + engine::Pad2(int16_t(c.i)));
    set(SaOrbKey, QStringLiteral("%1").arg(r.orb, 8, 10, QLatin1Char('0')));
    set(SaHarmo, QString::number(c.n));
    // The midpoint test has natal class -1, which would index before the start of the tables, so
    // these cells stay empty for it.
    if (!test) {
        set(SaNatalGlyph, tables.AspectGlyphs45[size_t(c.natalClass)]);
        set(SaNatalCode, QLatin1Char('0') + tables.AspectFormulaCodes[size_t(c.natalClass)]);
        set(SaRing, QString::number(c.ring));
    }
    return r;
}

Angle ModuleOf(const SameAsRequest& q) { return q.module2230 ? kModule225 : kModule45; }

bool Hits(Angle X, Angle Y, Angle module, Angle F) {
    // Measures on a circle of module length. With module 162000 and F 3600, the remainders 161900
    // and 50 differ by 161850, which is at least 158400 and so a hit across the seam. X and Y must
    // not be negative, because % keeps the sign.
    const Angle d = std::abs(X % module - Y % module);
    return d <= F || d >= module - F;
}

}  // namespace

std::array<QString, kSameAsColumns> SameAsColumnHeaders() {
    // Columns not set below keep an empty heading. What depends on the scanned rings travels with
    // each listing as header2, header4 and typeText.
    std::array<QString, kSameAsColumns> h{};
    auto set = [&h](int column, const QString& text) { h[size_t(column - 1)] = text; };
    set(SaAspect, Glyph(227));
    set(SaOrb, QStringLiteral("Orb"));
    set(SaI, QStringLiteral("i"));
    set(SaJ, QStringLiteral("j"));
    set(SaK, QStringLiteral("k"));
    set(SaAspectCode, QStringLiteral("k"));
    set(SaSort2, QStringLiteral("Sort2"));
    set(SaSort3, QStringLiteral("Sort3"));
    set(SaSort4, QStringLiteral("Sort4"));
    set(SaOrbKey, QStringLiteral("SumpusA"));
    set(SaHarmo, QStringLiteral("Harmo"));
    set(SaRing, QStringLiteral("idx"));
    return h;
}

int SameAsSortColumnOf(int clickedColumn) {
    // The order of glyph characters means nothing to a reader, so a click sorts by a key column
    // instead. The pair 3/12 has the key 0312 under the picture column and 1203 under the angle
    // column, which therefore groups by j first. 0 means that the clicked column has no key.
    switch (clickedColumn) {
    case SaFactor: return SaSort2;
    case SaAspect: return SaAspectCode;
    case SaPicture: return SaSort3;
    case SaAngle: return SaSort4;
    case SaOrb: return SaOrbKey;
    case SaNatalGlyph: return SaNatalCode;
    default: return 0;
    }
}

SameAsListing ScanSameAs(engine::ChartState& chart, const SameAsRequest& q) {
    SameAsListing out;
    out.header2 = QStringLiteral("T");
    out.header4 = QStringLiteral("!!");
    out.typeText = QStringLiteral("Same As");
    const Angle M = ModuleOf(q);
    const auto& g = q.glyphs;
    for (int k = 0; k <= kSameAsLastFactor; ++k) {
        // All three factors must be shown in both transit and radix, because a row states the
        // relation for both rings.
        if (!Shown(g, kRingTransit, k) || !Shown(g, kRingRadix, k)) continue;
        for (int i = 0; i <= kSameAsLastFactor; ++i) {
            if (i == k || !Shown(g, kRingRadix, i) || !Shown(g, kRingTransit, i)) continue;
            // Starting j at i gives each pair once. Starting it at 1 or later keeps factor 0 from
            // being listed as a single, though it still serves as i of a pair and as k.
            for (int j = std::max(i, 1); j <= kSameAsLastFactor; ++j) {
                if (j == k || !Shown(g, kRingRadix, j) || !Shown(g, kRingTransit, j)) continue;
                const bool single = i == j;
                // Of two single factors only the order k < i is kept, so 2 with 5 is listed once
                // and not again as 5 with 2. With q.single set, midpoints are passed over.
                if (single ? k >= i : q.single) continue;
                const Angle X = Mid(chart, kRingTransit, i, j), Y = Pos(chart, kRingTransit, k);
                const int n = engine::AspectClass(X, Y, M);
                // For a single factor i decides on the wider orb, for a midpoint k does: k = 1 on
                // the midpoint 4/7 is widened, k = 4 on the midpoint 1/7 is not.
                const bool widened = single ? IsAngleFactor(i) : IsAngleFactor(k);
                const Angle F = CandidateOrb(chart, n, single, widened, q.orb60, false);
                if (!Hits(X, Y, M, F)) continue;
                // A hit in transit is not enough, the matcher must confirm it as well. It takes
                // the chart as changeable, so X and Y were copied out beforehand, and the distance
                // test comes first so that the matcher runs for hits only.
                if (engine::MatchSameAsPicture(chart, 0, k, k, 0, 1, single ? 1 : 0, i, j, 0, 1, 1) !=
                    QStringLiteral(" !!"))
                    continue;
                if (q.directedFilter && !PassesDirectedFilter(chart, g, i, j, k, kSameAsDirectedRing)) continue;
                const Angle radixPicture = single ? Pos(chart, kRingRadix, i) : Mid(chart, kRingRadix, i, j);
                // Only fills the natal columns with the radix class of k and the same picture; it
                // does not accept or reject the row.
                const int c = engine::AspectIndex2230(chart, Pos(chart, kRingRadix, k), radixPicture);
                out.rows.push_back(MakeRow(chart, {i, j, k, kRingTransit, X, Y, M, F, n, kRingTransit, c}));
            }
        }
    }
    return out;
}

SameAsListing ScanReciprocal(engine::ChartState& chart, const SameAsRequest& q, int R) {
    SameAsListing out;
    if (R != kRingRadix && R != kRingDirected && R != kRingDirected2) return out;
    // The second directed pass leaves its headings empty, because RunSameAsMode keeps the listing
    // of the first pass and takes over only the rows of this one.
    if (R != kRingDirected2) {
        out.header2 = QStringLiteral("T");
        out.header4 = R == kRingRadix ? QStringLiteral("R !") : QStringLiteral("V !");
        out.typeText = QStringLiteral("Reciprocal");
    }
    const Angle M = ModuleOf(q);
    const auto& g = q.glyphs;
    // The pair's own glyphs: the radix set for ring 0, the directed set for rings 2 and 3.
    const int pairGlyphs = R == kRingRadix ? kRingRadix : kRingDirected;
    // The filter reads the directed ring the pass itself works on; the radix pass has none and
    // takes kRingDirected.
    const int V = R == kRingDirected2 ? kRingDirected2 : kRingDirected;
    for (int k = R == kRingRadix ? 1 : 0; k <= kSameAsLastFactor; ++k) {
        // Here k may equal i or j, unlike in ScanSameAs, since k stands in transit and the pair in
        // ring R. Only its transit glyph is asked for.
        if (!Shown(g, kRingTransit, k)) continue;
        for (int i = 0; i <= kSameAsLastFactor; ++i) {
            if (!Shown(g, kRingTransit, i) || !Shown(g, pairGlyphs, i)) continue;
            for (int j = std::max(i, 1); j <= kSameAsLastFactor; ++j) {
                if (!Shown(g, kRingTransit, j) || !Shown(g, pairGlyphs, j)) continue;
                const bool single = i == j;
                // For singles, k = 2 with i = 5 tests transit 2 against 5 in ring R and is
                // confirmed by transit 5 against 2 in ring R. k = 5 with i = 2 would be the same
                // two contacts, so k > i is dropped. k = i stays, and there both contacts are one
                // and the same.
                if (single ? k > i : q.single) continue;
                const Angle X = Mid(chart, R, i, j), Y = Pos(chart, kRingTransit, k);
                const int n = engine::AspectClass(X, Y, M);
                const bool widened = single ? IsAngleFactor(i) : IsAngleFactor(k);
                const Angle F = CandidateOrb(chart, n, single, widened, q.orb60, false);
                if (!Hits(X, Y, M, F)) continue;
                // The transit factor against its own place in ring R stands on the first test.
                const bool self = single && k == i;
                if (!self && engine::MatchPictureGroup(chart, 0, k, k, 0, kRingTransit, single ? 1 : 0, i, j, R, 0) !=
                                 QStringLiteral(" !"))
                    continue;
                // Singles are listed without the directed filter in this scan; only midpoints have
                // to pass it.
                if (q.directedFilter && !single && !PassesDirectedFilter(chart, g, i, j, k, V)) continue;
                const Angle transitPicture = single ? Pos(chart, kRingTransit, i) : Mid(chart, kRingTransit, i, j);
                const int c = engine::AspectIndex2230(chart, Pos(chart, R, k), transitPicture);
                out.rows.push_back(MakeRow(chart, {i, j, k, R, X, Y, M, F, n, R, c}));
            }
        }
    }
    return out;
}

SameAsListing ScanSameAsMidpoint(engine::ChartState& chart, const SameAsRequest& q) {
    SameAsListing out;
    out.header2 = QString();
    out.header4 = QStringLiteral("T");
    out.typeText = QStringLiteral("T=R/V");
    const Angle M = ModuleOf(q);
    // Neither the glyph sets nor q.single nor the directed filter narrows this scan, so every pair
    // up to the last factor is tested, except 0 with itself.
    for (int i = 0; i <= kSameAsLastFactor; ++i) {
        for (int j = std::max(i, 1); j <= kSameAsLastFactor; ++j) {
            const bool single = i == j;
            // Copies: the midpoint reduces its arguments, the table stays as it is.
            Angle a = Mid(chart, kRingRadix, i, j), b = Mid(chart, kRingDirected, i, j);
            // X lies midway between the radix and the directed midpoint of the same pair, and is
            // compared with that pair's transit midpoint.
            const Angle X = engine::RoundHalfEven(engine::Midpoint(a, b));
            const Angle Y = Mid(chart, kRingTransit, i, j);
            const int n = engine::AspectClass(X, Y, M);
            // There is no k that could widen the orb of a pair, so only a single MC or AS is
            // widened. The last argument keeps the cap for class 9 singles too.
            const Angle F = CandidateOrb(chart, n, single, single && IsAngleFactor(i), q.orb60, true);
            if (!Hits(X, Y, M, F)) continue;
            out.rows.push_back(MakeRow(chart, {i, j, kSameAsMidpointK, -1, X, Y, M, F, n, kRingTransit, -1}));
        }
    }
    return out;
}

SameAsListing RunSameAsMode(engine::ChartState& chart, const SameAsRequest& q) {
    switch (q.mode) {
    case SameAsReciprocalRadix: return ScanReciprocal(chart, q, kRingRadix);
    case SameAsPictures: return ScanSameAs(chart, q);
    case SameAsReciprocalDirected: {
        SameAsListing out = ScanReciprocal(chart, q, kRingDirected);
        SameAsListing second = ScanReciprocal(chart, q, kRingDirected2);
        // Rows of ring 2 come first and those of ring 3 follow, each pass in its own scan order,
        // under the headings of the first.
        out.rows.insert(out.rows.end(), second.rows.begin(), second.rows.end());
        return out;
    }
    // A mode not named above, the midpoint test included, gives an empty listing.
    default: return {};
    }
}

// --- reading ---

SameAsLookups StoreSameAsLookups() {
    SameAsLookups l;
    l.meaningPlain = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaningPlain(mode, c1, c2, c3); };
    l.meaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.name = [](int f) {
        const auto& n = engine::Names().FactorNames[0];
        return f >= 0 && f < int(n.size()) ? n[size_t(f)] : QString();
    };
    l.code = [](int f) { return engine::FactorCode(engine::Names(), f); };
    return l;
}

namespace {

// A lookup that was not set answers with an empty string, which ClickSameAsRow treats as no entry,
// so a caller may leave members unset.
QString Ask(const std::function<QString(int, int, int, int)>& f, int mode, int c1, int c2, int c3) {
    return f ? f(mode, c1, c2, c3) : QString();
}
QString Text(const std::function<QString(int)>& f, int factor) { return f ? f(factor) : QString(); }

// Pos and Mid index their tables without a check, so rows handed in by a caller have to pass here
// before their factors are used.
bool FactorsOk(const SameAsRow& r) {
    return engine::ValidFactor(r.i) && engine::ValidFactor(r.j) && engine::ValidFactor(r.k);
}

// Plain text with CR LF breaks into the document.
void AppendText(listings::Document& doc, const QString& text) {
    // For "a", two breaks and "b" the pieces are "a", empty and "b": the empty piece adds its
    // break but no run, which leaves the blank line in place.
    const QStringList lines = text.split(kCrLf);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0) doc.lineBreak();
        if (!lines[n].isEmpty()) doc.run(lines[n]);
    }
}

}  // namespace

QString SameAsDirectedText(const engine::ChartState& s, const SameAsRow& row, const ShownGlyphs& g, bool withVisibility,
                           const SameAsLookups& l) {
    if (row.midpointTest() || !FactorsOk(row)) return {};
    const int V = kSameAsDirectedRing;
    const QString ci = Text(l.code, row.i), cj = Text(l.code, row.j), ck = Text(l.code, row.k);
    QStringList entries;
    // Without visibility the glyph sets are not read at all, so the report can pass empty ones.
    auto shown = [&](int ring, int f) { return !withVisibility || Shown(g, ring, f); };
    if (row.single()) {
        for (int z = 0; z <= kLastPersonalPoint; ++z) {
            if (z == row.i) continue;
            const QString cz = Text(l.code, z);
            if (shown(kRingRadix, z) && DirectedHit(s, Pos(s, V, row.i), Pos(s, 0, z)))
                entries << QStringLiteral("v ") + ci + QStringLiteral("=r ") + cz;
            if (shown(kRingDirected, z) && shown(kRingRadix, z) && DirectedHit(s, Pos(s, 0, row.i), Pos(s, V, z)))
                entries << QStringLiteral("r ") + ci + QStringLiteral("=v ") + cz;
            // When k is the factor i itself, the two tests below would only repeat the entries
            // above.
            if (row.k == row.i) continue;
            if (shown(kRingRadix, z) && DirectedHit(s, Pos(s, V, row.k), Pos(s, 0, z)))
                entries << QStringLiteral("v ") + ck + QStringLiteral("=r ") + cz;
            if (shown(kRingDirected, z) && DirectedHit(s, Pos(s, 0, row.k), Pos(s, V, z)))
                entries << QStringLiteral("r ") + ck + QStringLiteral("=v ") + cz;
        }
    } else {
        // In the entries r marks a radix position and v a directed one. With the codes A, B and C
        // for i, j and k, a directed k on the radix midpoint reads "r A/B=v C".
        const QString pair = ci + QLatin1Char('/') + cj;
        if (DirectedHit(s, Pos(s, V, row.k), Mid(s, 0, row.i, row.j)))
            entries << QStringLiteral("r ") + pair + QStringLiteral("=v ") + ck;
        // "=r" without its blank: the report has always written this entry so.
        if (DirectedHit(s, Pos(s, 0, row.k), Mid(s, V, row.i, row.j)))
            entries << QStringLiteral("v ") + pair + QStringLiteral("=r") + ck;
        if (DirectedHit(s, Pos(s, 0, row.i), Pos(s, V, row.j)))
            entries << QStringLiteral("r ") + ci + QStringLiteral("=v ") + cj;
        if (DirectedHit(s, Pos(s, V, row.i), Pos(s, 0, row.j)))
            entries << QStringLiteral("v ") + ci + QStringLiteral("=r ") + cj;
    }
    return entries.join(QStringLiteral(", "));
}

std::optional<SameAsClick> ClickSameAsRow(engine::ChartState& s, const SameAsRow& row, bool directedFilter,
                                          const ShownGlyphs& g, const SameAsLookups& l) {
    if (!FactorsOk(row)) return std::nullopt;
    const bool test = row.midpointTest();
    const int R = row.ring;
    if (!test && R != kRingRadix && R != kRingTransit && R != kRingDirected && R != kRingDirected2)
        return std::nullopt;
    SameAsClick click;
    // The places are i, j, k, an empty one and the ring text, which is empty for the midpoint test
    // because MakeRow sets no ring cell there.
    click.txtStar = {QString::number(row.i), QString::number(row.j), QString::number(row.k), QString(),
                     row.cell(SaRing)};
    const int i = row.i, j = row.j, k = row.k;

    // A midpoint-test row has ring -1, which cannot index the position tables, so it gets text but
    // no marks.
    if (!test) {
        using K = SameAsMark;
        auto& m = click.marks;
        auto glyph = [&m](int index, int factor, int ring) { m.push_back({K::Glyph, index, ring, factor}); };
        auto line = [&m](int index, Angle a, Angle b, int ring) { m.push_back({K::PictureLine, index, ring, 0, a, b}); };
        auto aspect = [&m](int index, Angle a, Angle b, int ring, int cls) {
            m.push_back({K::AspectLine, index, ring, 0, a, b, cls});
        };
        auto point = [&m](int index, Angle a, int ring) { m.push_back({K::PicturePoint, index, ring, 0, a}); };
        const Angle tk = Pos(s, kRingTransit, k);
        if (row.single()) {
            m.push_back({K::HideCircle, 3});
            glyph(0, i, R);
            glyph(1, k, kRingTransit);
            aspect(1, Pos(s, R, i), tk, kRingTransit, row.aspect);
        } else {
            const Angle mid = Mid(s, R, i, j);
            glyph(0, i, R);
            glyph(1, j, R);
            glyph(3, k, kRingTransit);
            // Three lines draw the pair, i to j and each of the two to the midpoint; the aspect
            // line then runs from the midpoint to k in transit.
            line(6, Pos(s, R, i), Pos(s, R, j), R);
            line(7, Pos(s, R, i), mid, R);
            line(8, Pos(s, R, j), mid, R);
            aspect(1, mid, tk, R, row.aspect);
            point(2, mid, R);
        }
        // The confirming relation: the pair in the radix (same-as) or the transit
        // (reciprocal), against k of the other ring; its line at the radix radius.
        if (R != kRingDirected2) {
            // A same-as row is confirmed with pair and k both in the radix. A reciprocal row
            // exchanges the rings: with R = 0 the pair is now read in transit and k in the radix.
            const int pairRing = R == kRingTransit ? kRingRadix : kRingTransit;
            const int kRing = R == kRingTransit ? kRingRadix : R;
            const Angle kk = Pos(s, kRing, k);
            auto confirm = [&](Angle from) {
                // The class is worked out anew, since row.aspect belongs to the first relation
                // only.
                aspect(2, from, kk, kRingRadix, engine::AspectIndex2230(s, from, kk));
            };
            if (row.single()) {
                glyph(3, i, pairRing);
                glyph(4, k, kRing);
                confirm(Pos(s, pairRing, i));
            } else {
                const Angle mid = Mid(s, pairRing, i, j);
                glyph(3, i, pairRing);
                glyph(4, j, pairRing);
                line(9, Pos(s, pairRing, i), Pos(s, pairRing, j), pairRing);
                line(10, Pos(s, pairRing, i), mid, pairRing);
                line(11, Pos(s, pairRing, j), mid, pairRing);
                confirm(mid);
                point(5, mid, pairRing);
            }
        }
    }

    QString text;
    if (directedFilter) {
        const QString directed = SameAsDirectedText(s, row, g, true, l);
        if (!directed.isEmpty()) text += directed + kCrLf;
    }
    if (!test) {
        // The lookups number the factors from 1 and take 0 for an unused place, so each index is
        // passed plus one.
        const QString m = Ask(l.meaningPlain, 2, i + 1, j + 1, k + 1);
        if (!m.isEmpty())
            text += Text(l.name, i) + QLatin1Char('/') + Text(l.name, j) + QLatin1Char('=') + Text(l.name, k) + kCrLf +
                    listings::MeaningHead(m) + kCrLf + kCrLf;
    }
    if (row.single()) {
        // A single relation is also read the other way round: for i = j = 5 and k = 2 the question
        // above was 6, 6, 3 and this one is 3, 3, 6.
        const QString m = Ask(l.meaningPlain, 2, k + 1, k + 1, j + 1);
        if (!m.isEmpty())
            text += Text(l.name, k) + QLatin1Char('/') + Text(l.name, k) + QLatin1Char('=') + Text(l.name, j) + kCrLf + m;
    } else {
        const QString m = Ask(l.meaningPlain, 1, i + 1, j + 1, 0);
        if (!m.isEmpty()) text += Text(l.name, i) + QLatin1Char('/') + Text(l.name, j) + kCrLf + m;
    }
    click.text = text;
    return click;
}

listings::Document SameAsTextReport(const engine::ChartState& s, const std::vector<SameAsRow>& rows, bool sameAsPressed,
                                    bool directedFilter, const SameAsLookups& l) {
    QString text;
    // The first row speaks for the whole list, so midpoint-test rows must not be mixed with
    // others. An empty list still gets the heading.
    if (rows.empty() || !rows.front().midpointTest())
        text += (sameAsPressed ? QStringLiteral("SameAs Picture") : QStringLiteral("Reciprocal")) + kCrLf + kCrLf;
    for (const SameAsRow& r : rows) {
        if (!FactorsOk(r)) continue;
        const int i = r.i, j = r.j, k = r.k;
        const QString ci = Text(l.code, i), cj = Text(l.code, j), ck = Text(l.code, k);
        QString header, meaning;
        if (r.midpointTest()) {
            header = QStringLiteral("t=r/v ") + ci + (r.single() ? QString() : QLatin1Char('/') + cj);
            meaning = r.single() ? Ask(l.meaning, 2, i + 1, 0, 0) : Ask(l.meaning, 3, i + 1, j + 1, 0);
        } else {
            if (r.single())
                header = ck + QLatin1Char('=') + ci + QLatin1Char(' ') + Text(l.name, k) + QLatin1Char('=') + Text(l.name, i);
            else
                header = ck + QLatin1Char('=') + ci + QLatin1Char('/') + cj + QLatin1Char(' ') + Text(l.name, k) +
                         QLatin1Char('=') + Text(l.name, i) + QLatin1Char('/') + Text(l.name, j);
            int c1 = i + 1, c2 = j + 1, c3 = k + 1;
            // A factor that occurs twice is asked for once, and k goes first when it is part of
            // the pair: i = 4, j = 7, k = 7 asks for 8, 5, 0. A single with another k keeps its
            // doubled form: i = j = 4, k = 2 asks for 5, 5, 3.
            if (i == j && k == i) c2 = 0, c3 = 0;
            else if (i == j) c1 = i + 1, c2 = i + 1, c3 = k + 1;
            else if (i == k) c1 = k + 1, c2 = j + 1, c3 = 0;
            else if (j == k) c1 = k + 1, c2 = i + 1, c3 = 0;
            meaning = Ask(l.meaning, 2, c1, c2, c3);
            if (directedFilter) {
                // Visibility is off here, so the report also names contacts with personal points
                // whose glyphs are hidden.
                const QString directed = SameAsDirectedText(s, r, {}, false, l);
                if (!directed.isEmpty()) header += QStringLiteral(" : ") + directed;
            }
        }
        // A row without a meaning still prints its header, unlike in ClickSameAsRow, where the
        // whole block is left out.
        text += header + kCrLf + listings::MeaningHead(meaning) + kCrLf + kCrLf;
    }
    listings::Document doc;
    AppendText(doc, text);
    return doc;
}

QString SameAsMidpointFormula(const SameAsRow& row, const SameAsLookups& l) {
    // With the codes A and B the result is "Ar/Br//Av/Bv", the radix pair before the directed
    // pair, as ScanSameAsMidpoint combines them.
    const QString ci = Text(l.code, row.i), cj = Text(l.code, row.j);
    return ci + QStringLiteral("r/") + cj + QStringLiteral("r//") + ci + QStringLiteral("v/") + cj + QStringLiteral("v");
}

}  // namespace picturetools
