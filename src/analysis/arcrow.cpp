/*
 * Formats the numbers of an arc hit into its list texts, anew on each request. Cell finds the
 * table entry for the hit's code and pass, then either formats a number directly or has Expand
 * fill the entry's pattern with factor names and marks. Cells collects the results of Cell for a
 * whole row.
 */
#include "analysis/arcrow.h"

#include "analysis/arcscan.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <QLatin1Char>

namespace analysis {

namespace {

// A code's text pattern with the row's factors, ring marks and aspect symbol.
QString Expand(const char* pattern, const ArcHit& h) {
    const auto& names = engine::Names();
    auto factorOf = [&](char role) -> int {
        switch (role) {
        case 'A': return h.a;
        case 'B': return h.b;
        case 'C': case '1': return h.c;
        case 'P': case '2': return h.p;
        }
        return -1;
    };
    QString out;
    for (const char* s = pattern; *s; ++s) {
        // A marker at the very end of a pattern has no role letter after it and is copied as plain
        // text.
        if ((*s == '%' || *s == '@') && s[1]) {
            const int f = factorOf(*++s);
            // The pointer now stands on the role letter, so s[-1] is the marker: '%' takes the
            // code, '@' the glyph.
            out += s[-1] == '%' ? engine::FactorCode(names, f) : engine::FactorGlyph(names, f);
        } else if (*s == '#' && s[1]) {
            ++s;
            if (*s == 'r') out += names.RingGlyphs[0];
            else if (*s == 'v') out += names.RingGlyphs[2];
            else out += engine::Aspects().AspectGlyphs22[size_t(h.classIndex)];
        } else {
            out += QLatin1Char(*s);
        }
    }
    return out;
}

}  // namespace

QString ArcHit::Cell(int k) const {
    const ArcCode* entry = FindArcCode(code, secondPass);
    const bool classOk = classIndex >= 0 && classIndex <= 16;
    switch (k) {
    case 1: return QLatin1Char('1') + engine::Pad2(int16_t(a)) + engine::Pad2(int16_t(b)) + QLatin1Char('0');
    case 2: return entry && classOk ? Expand(entry->glyphs, *this) : QString();
    case 3: return engine::FormatDegMin(shown);
    // Zero padding makes text order equal numeric order: 81000 becomes "0081000".
    case 5: return QStringLiteral("%1").arg(shown, 7, 10, QLatin1Char('0'));
    case 6: return engine::FormatDegMinSec(shown);
    case 7: return QString::number(shown);
    case 9: return QString::number(a);
    case 10: return QString::number(b);
    // A code not found in the table also gets "23".
    case 11: return entry && entry->hasThird ? QString::number(c) : QStringLiteral("23");
    case 12: return QString::number(code);
    case 13: return p >= 0 ? QString::number(p) : QString();
    case 14:
        return entry && classOk ? Expand(entry->plain, *this) + engine::Aspects().AspectClassLabels[size_t(classIndex)]
                                : QString();
    }
    return {};
}

std::array<QString, 15> ArcHit::Cells() const {
    std::array<QString, 15> cells;
    // Starts at 1 because cell 0 stays empty.
    for (int k = 1; k < 15; ++k) cells[size_t(k)] = Cell(k);
    return cells;
}

}  // namespace analysis
