/*
 * Turns picture rows into reading texts and narrows a list by aspect. The texts for one row and
 * the report over all rows get their meanings through the functions in ReadingLookups, which
 * StoreReadingLookups connects to the store. Factor indices start at 0 but the meaning codes at 1,
 * so each lookup adds one and passes 0 for an unused place. The filter is independent of the
 * texts: it works out a target position, then keeps copies of the rows whose directed positions
 * aspect it.
 */
#include "picturetools/sensitivereading.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "listings/reportpane.h"
#include "platform/encoding.h"
#include "store/lookups.h"

namespace picturetools {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool ValidFactor(int f) { return engine::ValidFactor(f); }

// An index outside the name row gives an empty text, so callers may pass it unchecked.
QString ThaiName(int f) {
    const auto& row = engine::Names().FactorNames[0];
    return f >= 0 && f < int(row.size()) ? row[size_t(f)] : QString();
}

QString Code(int f) { return engine::FactorCode(engine::Names(), f); }

QString Glyph(int f) {
    const auto& row = engine::Names().FactorNames[1];
    return f >= 0 && f < int(row.size()) ? row[size_t(f)] : QString();
}

// Calling an empty std::function would throw, so a missing lookup answers with an empty text,
// which the callers treat as no meaning.
QString Lookup(const std::function<QString(int, int, int, int)>& f, int mode, int c1, int c2, int c3) {
    return f ? f(mode, c1, c2, c3) : QString();
}

// Appends a block after a blank line when something stands before it.
void AddBlock(QString& text, const QString& head, const QString& meaning) {
    // Without a meaning the heading is dropped as well, so no title stands alone.
    if (meaning.isEmpty()) return;
    if (!text.isEmpty()) text += kCrLf + kCrLf;
    text += head + kCrLf + meaning;
}

// A filter candidate: a position and its tag.
struct Candidate {
    // The first candidate that passes supplies the tag, so their order in the list is a ranking.
    Angle position;
    QString tag;
};

}  // namespace

ReadingLookups StoreReadingLookups() {
    ReadingLookups l;
    l.meaningPlain = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaningPlain(mode, c1, c2, c3); };
    l.meaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    return l;
}

// For these modes PictureReadingText adds the two midpoint blocks; for the others pointFactor is
// not read.
bool IsSingleFactorPoint(int mode) { return mode == 0 || mode == 5 || mode == 10; }

// An unknown family gives two empty operators, which SensitiveMeaningReport uses as its sign to
// keep the previous ones.
FamilyOperators OperatorsOfFamily(int family) {
    switch (family) {
    case FamilySumMinus: return {QStringLiteral("+"), QStringLiteral("-")};
    case FamilySumPlus: return {QStringLiteral("+"), QStringLiteral("+")};
    case FamilyMinusMinus: return {QStringLiteral("-"), QStringLiteral("-")};
    case FamilyMidpointOfMidpoint: return {QStringLiteral("/"), QStringLiteral("//")};
    default: return {};
    }
}

// Builds up to three blocks: the triple itself, then a/b, then the point's factor with c. The
// pairs belong together because A+B-C = P can be written A+B = P+C, so both share one midpoint
// axis. Factors 0, 1, 2 are looked up as codes 1, 2, 3 and the first pair as 1, 2, 0. An invalid
// a, b or c gives an empty text.
QString PictureReadingText(int a, int b, int c, const FamilyOperators& ops, int pointMode, int pointFactor,
                           const ReadingLookups& lookups) {
    QString text;
    if (!ValidFactor(a) || !ValidFactor(b) || !ValidFactor(c)) return text;
    AddBlock(text, ThaiName(a) + ops.first + ThaiName(b) + ops.second + ThaiName(c),
             Lookup(lookups.meaningPlain, 2, a + 1, b + 1, c + 1));
    if (!IsSingleFactorPoint(pointMode)) return text;
    AddBlock(text, ThaiName(a) + QStringLiteral("/") + ThaiName(b), Lookup(lookups.meaningPlain, 3, a + 1, b + 1, 0));
    if (ValidFactor(pointFactor))
        AddBlock(text, ThaiName(pointFactor) + QStringLiteral("/") + ThaiName(c),
                 Lookup(lookups.meaningPlain, 3, pointFactor + 1, c + 1, 0));
    return text;
}

// The operators follow the window's family, not row.family; outside A+B-C both are written as
// dots, as in A.B.C.
QString SensitiveReadingText(const PictureRow& row, int windowFamily, int pointMode, int pointFactor,
                             const ReadingLookups& lookups) {
    const FamilyOperators ops = windowFamily == FamilySumMinus
                                    ? OperatorsOfFamily(FamilySumMinus)
                                    : FamilyOperators{QStringLiteral("."), QStringLiteral(".")};
    return PictureReadingText(row.a, row.b, row.c, ops, pointMode, pointFactor, lookups);
}

std::optional<listings::Document> SensitiveMeaningReport(const std::vector<PictureRow>& rows, int harmonicClass,
                                                         const ReadingLookups& lookups) {
    // No value means that no report is made for this class; an empty row list still returns a
    // document.
    if (harmonicClass >= 4) return std::nullopt;
    QString detail, summary;
    FamilyOperators ops;   // a row of no family keeps the operators of the row before it
    for (const PictureRow& row : rows) {
        // Taken before the factor check, so a row skipped for an invalid factor still passes its
        // operators on to the rows after it.
        const FamilyOperators own = OperatorsOfFamily(row.family);
        if (!own.first.isEmpty()) ops = own;
        if (!ValidFactor(row.a) || !ValidFactor(row.b) || !ValidFactor(row.c)) continue;
        // The meaning's first line alone: an entry always ends in one blank line.
        const QString meaning =
            listings::MeaningHead(Lookup(lookups.meaning, 2, row.a + 1, row.b + 1, row.c + 1));
        const QString codes = Code(row.a) + ops.first + Code(row.b) + ops.second + Code(row.c);
        const QString angleOrb = QStringLiteral("[") + row.cell(SpSort5) + QStringLiteral("|") + row.cell(SpOrb) +
                                 QStringLiteral("]");
        // Unlike the blocks of a single row, the heading stays even when the meaning is empty.
        detail += ThaiName(row.a) + ops.first + ThaiName(row.b) + ops.second + ThaiName(row.c) +
                  QStringLiteral("  ") + codes + angleOrb + kCrLf + meaning + kCrLf + kCrLf;
        // Collected separately because these short lines follow as one block after the last
        // detailed entry.
        summary += QStringLiteral("=") + codes + angleOrb + kCrLf;
    }
    listings::Document doc;
    listings::AppendReportRun(doc, detail + summary, false, false);
    return doc;
}

// No value means the filter does not apply to this request; an empty vector means it ran and no
// row passed. A row is kept at most once, and the input rows stay unchanged.
std::optional<std::vector<PictureRow>> FilterSensitiveAspect(const std::vector<PictureRow>& rows,
                                                             const AspectFilterPoint& point,
                                                             const engine::ChartState& chart) {
    if (point.birthEqualsTransit) return std::nullopt;
    const int requestRing = point.request[kRequestRing];
    if (requestRing != kRingRadix && requestRing != kRingTransit) return std::nullopt;

    const auto& pos = chart.ChartPositions;
    const auto& mid = chart.MidpointTable;
    // A radix request uses the point as given. A transit request replaces it below with a position
    // built from radix factors, and with a narrower orb.
    Angle target = point.point;
    int orbMode = 5;   // 2730 arc-seconds
    if (requestRing == kRingTransit) {
        orbMode = 3;   // 1830 arc-seconds
        const int q1 = point.request[1], q2 = point.request[2], q3 = point.request[3];
        // Only the factors a mode uses are checked: mode 0 needs q1, mode 1 the pair q1 and q2,
        // mode 2 all three. The check must precede the table access, which has no bounds test of
        // its own.
        switch (point.request[kRequestMode]) {
        case 0:
            if (!ValidFactor(q1)) return std::nullopt;
            target = pos[0][size_t(q1)];
            break;
        case 1:
            if (!ValidFactor(q1) || !ValidFactor(q2)) return std::nullopt;
            target = mid[0][size_t(q1)][size_t(q2)];
            break;
        case 2:
            if (!ValidFactor(q1) || !ValidFactor(q2) || !ValidFactor(q3)) return std::nullopt;
            target = engine::PicturePoint(pos[0][size_t(q1)], pos[0][size_t(q2)], pos[0][size_t(q3)]);
            break;
        default: return std::nullopt;
        }
    }

    // Added to a factor glyph or pair, these show whether the hit came from ring 2 or ring 3.
    const QString ring2 = platform::GlyphChar(216), ring3 = platform::GlyphChar(217);
    std::vector<PictureRow> kept;
    for (const PictureRow& row : rows) {
        if (!ValidFactor(row.a) || !ValidFactor(row.b) || !ValidFactor(row.c)) continue;
        const size_t a = size_t(row.a), b = size_t(row.b), c = size_t(row.c);
        const QString pair = Glyph(row.a) + QStringLiteral("/") + Glyph(row.b);
        std::vector<Candidate> candidates;
        // For a radix request c is the only factor tried singly; a and b take part just through
        // their midpoint. A transit request tries all three, ring 2 before ring 3.
        if (requestRing == kRingRadix) {
            candidates = {{pos[2][c], Glyph(row.c) + ring2}, {pos[3][c], Glyph(row.c) + ring3}};
        } else {
            candidates = {{pos[2][b], Glyph(row.b) + ring2}, {pos[2][a], Glyph(row.a) + ring2},
                          {pos[2][c], Glyph(row.c) + ring2}, {pos[3][b], Glyph(row.b) + ring3},
                          {pos[3][a], Glyph(row.a) + ring3}, {pos[3][c], Glyph(row.c) + ring3}};
        }
        // The pairs come last, so a single factor in aspect takes precedence over the midpoint
        // a/b.
        candidates.push_back({mid[2][a][b], pair + ring2});
        candidates.push_back({mid[3][a][b], pair + ring3});
        for (const Candidate& k : candidates) {
            // An empty mark means no aspect within the orb mode, and the next candidate is tried.
            if (engine::AspectMark(chart, k.position, target, 1, orbMode, 0).isEmpty()) continue;
            PictureRow out = row;
            // The row may carry fewer cells than the position column needs; growing it first keeps
            // the write below inside the container.
            if (out.cells.size() <= size_t(SpPosition)) out.cells.resize(size_t(SpPosition) + 1);
            out.cells[size_t(SpPosition)] = k.tag;
            // Colours and bold described the original hit, so the copy goes back to the default
            // look.
            out.formulaColour = kRowColourDefault;
            out.orbColour = kRowColourDefault;
            out.orbBold = false;
            kept.push_back(std::move(out));
            break;
        }
    }
    return kept;
}

}  // namespace picturetools
