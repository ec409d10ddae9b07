/*
 * Turns typed relation and hit rows into the texts, colours and sort keys of the two lists, by
 * sub-item position. A switch handles the positions common to the windows, while the row's layout
 * picks the cell for 11 to 15, so windows differ by data and not by code. A hit row wraps a
 * relation row, and its functions build on the relation ones and add the date. Rows hold plain
 * pointers to their layouts, which must outlive them. Header clicks return a new sort state for
 * the caller to apply; nothing is stored here.
 */
#include "arcsearch/arcrows.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <cstdlib>

namespace arcsearch {

namespace {

QString Plain(int64_t n) { return QString::number(n); }

// Pad2 of a factor; -1 (no third factor) is written "0-1", as a "0" put before the
// minus sign.
QString FactorTwoDigits(int f) {
    if (f < 0) return QLatin1Char('0') + Plain(f);
    return engine::Pad2(int16_t(f));
}

// The sign goes before the padding, so -450 becomes "-0000450" and not "000-450".
QString SevenDigits(Angle arc) {
    if (arc < 0) return QLatin1Char('-') + QString::number(-int64_t(arc)).rightJustified(7, QLatin1Char('0'));
    return QString::number(arc).rightJustified(7, QLatin1Char('0'));
}

bool Personal(int f) { return f >= 0 && f <= 5; }

// The test for -1 comes first, so a missing factor gives an empty text and is never looked up.
QString Glyph(int f) { return f < 0 ? QString() : engine::FactorGlyph(engine::Names(), f); }

// A missing factor is blank in the Third, ThirdTwoDigits and Point cells; only ThirdSigned writes
// it out, as "-1".
QString CellText(const RelationRow& r, RelationCell cell) {
    switch (cell) {
    case RelationCell::Empty: return {};
    case RelationCell::FactorBTwoDigits: return FactorTwoDigits(r.b);
    case RelationCell::Third: return r.c < 0 ? QString() : Plain(r.c);
    case RelationCell::ThirdTwoDigits: return r.c < 0 ? QString() : FactorTwoDigits(r.c);
    case RelationCell::Point: return r.p < 0 ? QString() : Plain(r.p);
    case RelationCell::Kind: return Plain(r.kind);
    case RelationCell::Class: return Plain(r.cls);
    case RelationCell::ThirdSigned: return Plain(r.c);
    }
    return {};
}

// Position 11 is cells[0] and 15 is cells[4]. Any other position gives Empty, so callers may pass
// one unchecked; this is how positions 0, 4 and 8 come out blank.
RelationCell CellAt(const RelationLayout& layout, int position) {
    return position >= 11 && position <= 15 ? layout.cells[size_t(position - 11)] : RelationCell::Empty;
}

}  // namespace

ArcModulus ArcModulusOf(const std::array<bool, 3>& optFormula) {
    if (optFormula[0]) return ArcModulusOfOption(0);
    if (optFormula[1]) return ArcModulusOfOption(1);
    return ArcModulusOfOption(2);
}

// In each case modulus x (multiples + 1) is 324000, one quarter circle, for example 81000 x 4.
// ArcTurns raises arcs by whole quarters, so a new option should keep this product.
ArcModulus ArcModulusOfOption(int option) {
    switch (option) {
    case 0: return {324000, 0};
    case 1: return {162000, 1};
    default: return {81000, 3};
    }
}

// A start in 2025 and a birth in 1930 give 95 / 90 = 1, one quarter circle more.
int ArcTurns(int startYear, int birthYear) { return (startYear - birthYear) / 90; }

int HarmonicClass(Angle a, Angle b) {
    // Both points lie in 0..1296000, so n never passes 16 and the rule's "less 16 above
    // 16" never applies; the 22.5-degree class of the aspect tables is this rule.
    return engine::AspectClass(a, b, engine::kModule2230);
}

// The two factors are counted separately, so a personal factor paired with itself counts twice and
// is red.
int32_t PairColour(int a, int b) {
    const int personal = int(Personal(a)) + int(Personal(b));
    if (personal == 2) return kColourRed;
    if (personal == 1) return kColourBlue;
    return kColourDefault;
}

// Reads the pattern up to its terminating zero. The placeholder characters are always replaced, so
// a pattern cannot show a literal A, B, C, P, S, 0 or 2.
QString RelationText(const RelationRow& row) {
    const engine::NameTables& names = engine::Names();
    const auto& aspects = engine::Aspects().AspectGlyphs45;
    QString out;
    for (const char16_t* c = row.layout->text; *c; ++c) {
        switch (*c) {
        case u'A': out += Glyph(row.a); break;
        case u'B': out += Glyph(row.b); break;
        case u'C': out += Glyph(row.c); break;
        case u'P': out += Glyph(row.p); break;
        case u'0': out += names.RingGlyphs[0]; break;
        case u'2': out += names.RingGlyphs[2]; break;
        case u'S':
            // A class outside the glyph table adds nothing instead of reading past its end.
            if (row.cls >= 0 && row.cls < int(aspects.size())) out += aspects[size_t(row.cls)];
            break;
        default: out += QChar(*c); break;
        }
    }
    return out;
}

QString RelationSubItemText(const RelationRow& row, int position) {
    switch (position) {
    case 1:
        if (row.layout->key == RowKeyShape::ThreeFactors)
            return FactorTwoDigits(row.a) + FactorTwoDigits(row.b) + FactorTwoDigits(row.c);
        // The multiple is a single digit, which holds the key at five characters as long as k
        // stays below 10.
        return FactorTwoDigits(row.a) + FactorTwoDigits(row.b) + Plain(row.k);
    case 2: return RelationText(row);
    case 3: return engine::FormatDegMin(row.arc);
    case 5: return SevenDigits(row.arc);
    case 6: return engine::FormatDegMinSec(row.arc);
    case 7: return Plain(row.arc);
    case 9: return Plain(row.a);
    case 10: return Plain(row.b);
    default: return CellText(row, CellAt(*row.layout, position));
    }
}

int32_t RelationColour(const RelationRow& row, int position) {
    if (!row.layout->coloured || (position != 2 && position != 3)) return kColourDefault;
    return PairColour(row.a, row.b);
}

// Must name the same positions as RelationSortKeyOf, so that the declared kind matches the key a
// row delivers.
engine::SortKind RelationSortKindOf(const RelationLayout& layout, int position) {
    switch (position) {
    case 1: case 5: case 7: case 9: case 10: return engine::SortKind::Number;
    default: break;
    }
    switch (CellAt(layout, position)) {
    case RelationCell::FactorBTwoDigits:
    case RelationCell::ThirdTwoDigits:
    case RelationCell::Class: return engine::SortKind::Number;
    default: return engine::SortKind::Text;
    }
}

engine::SortKey RelationSortKeyOf(const RelationRow& row, int position) {
    switch (position) {
    case 1:
        // Both texts have a fixed width (the "0-1" of no third factor sorts below "00"),
        // so these numbers order as the texts do.
        if (row.layout->key == RowKeyShape::ThreeFactors)
            return engine::SortKey::OfNumber(row.a * 10000.0 + row.b * 100.0 + row.c);
        // The weights follow the digits of the text: A = 3, B = 12, k = 0 give 3120 for "03120".
        // With three factors and C = -1 the same pair gives 31199, just below the 31200 of C = 0.
        return engine::SortKey::OfNumber(row.a * 1000.0 + row.b * 10.0 + row.k);
    case 5: case 7: return engine::SortKey::OfNumber(row.arc);
    case 9: return engine::SortKey::OfNumber(row.a);
    case 10: return engine::SortKey::OfNumber(row.b);
    default: break;
    }
    switch (CellAt(*row.layout, position)) {
    case RelationCell::FactorBTwoDigits: return engine::SortKey::OfNumber(row.b);
    case RelationCell::ThirdTwoDigits: return engine::SortKey::OfNumber(row.c);
    case RelationCell::Class: return engine::SortKey::OfNumber(row.cls);
    default: return engine::SortKey::OfText(RelationSubItemText(row, position));
    }
}

// The result is built with descending set to false, so a second click on the same header does not
// reverse the list.
RelationSort ClickRelationColumn(const RelationLayout& layout, RelationSort current, int column) {
    RelationSort next{current.position, false};
    if (column == 3) next.position = 1;
    else if (column == 4) next.position = 5;
    else if (column == 5) next.position = layout.dateSortPosition;
    return next;
}

// Entries are read back from the sub-item texts, so they match what the list holds. With
// kArBvRelationLayout, entries 0 and 1 receive A and B and the other five stay unset.
RelationHandBack RelationHandBackOf(const RelationRow& row) {
    RelationHandBack h;
    h.kind = row.layout->pickKind;
    h.arc = RelationSubItemText(row, row.layout->pickArcPosition);
    for (size_t i = 0; i < h.entries.size(); ++i) {
        const int from = row.layout->pickEntries[i];
        if (from == 0) continue;
        bool ok = false;
        const int value = RelationSubItemText(row, from).toInt(&ok);
        // A blank cell or "0-1" does not parse as a number, and its entry stays unset.
        if (ok) h.entries[i] = value;
    }
    return h;
}

// A day number beyond QDate's range also gives an invalid date, so callers test isValid() and not
// only whether a day is present.
QDate HitDate(const HitRow& hit) {
    return hit.day ? QDate::fromJulianDay(*hit.day) : QDate();
}

QString HitDateText(const HitRow& hit) {
    const QDate d = HitDate(hit);
    if (!d.isValid()) return {};
    // The year is the Gregorian one plus 543: 2025 is written 2568.
    return engine::Pad2(int16_t(d.day())) + QLatin1Char('/') + engine::Pad2(int16_t(d.month())) +
           QLatin1Char('/') + Plain(int64_t(d.year()) + 543);
}

// The switch returns before the layout's copies are looked at, so a copy can only fill positions
// it leaves open, such as 14 to 16.
QString HitSubItemText(const HitRow& hit, int position) {
    const RelationRow& r = hit.relation;
    const QDate d = HitDate(hit);
    switch (position) {
    case 1: case 2: case 3: case 5: case 6: case 7: return RelationSubItemText(r, position);
    case 4: return HitDateText(hit);
    case 8: return hit.day ? Plain(*hit.day) : QString();
    case 9: return d.isValid() ? Plain(d.day()) : QString();
    case 10: return d.isValid() ? Plain(d.month()) : QString();
    case 11: return d.isValid() ? Plain(d.year()) : QString();
    case 12: return d.isValid() ? Plain(r.a) : QString();
    case 13: return d.isValid() ? Plain(r.b) : QString();
    default: break;
    }
    for (const HitCopy& copy : hit.layout->copies) {
        if (copy.from == 0 || copy.to != position) continue;
        // Only late copies depend on the date; the class that kArBvHitLayout copies early to 16
        // shows on undated rows too.
        if (copy.late && !d.isValid()) return {};
        return RelationSubItemText(r, copy.from);
    }
    return {};
}

// A row without a day keeps the default colour even when its factors are personal.
int32_t HitColour(const HitRow& hit, int position) {
    if (!hit.layout->coloured || position < 2 || position > 4 || !hit.day) return kColourDefault;
    return PairColour(hit.relation.a, hit.relation.b);
}

// After a search the state is column 4, ascending, so a first click on header 4 turns the list to
// descending and a second one back. Header 5 then starts ascending again, although it sorts by the
// same position 5. At load the column is 0, which matches no header, so the first click sorts
// ascending.
HitSort ClickHitColumn(HitSort current, int column) {
    HitSort next = current;
    next.descending = column == current.column && !current.descending;
    if (column == 3) next.position = 1;
    else if (column == 4 || column == 5) next.position = 5;
    next.column = column;
    return next;
}

HitSort HitSortAfterSearch() { return HitSort{4, 5, false}; }

// Date texts begin with the day and would not sort by time, which is why headers 4 and 5 lead to
// the numeric arc key at position 5.
engine::SortKey HitSortKeyOf(const HitRow& hit, int position) {
    if (position == 1 || position == 5) return RelationSortKeyOf(hit.relation, position);
    return engine::SortKey::OfText(HitSubItemText(hit, position));
}

}  // namespace arcsearch
