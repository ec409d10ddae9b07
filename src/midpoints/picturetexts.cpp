/*
 * Builds the text shown for a clicked listing row and the single meaning line kept for a ticked
 * one, by joining factor names, notation and looked-up meanings. PictureClickText turns the row
 * into three factor indices and sends odd types to OddText, even types to EvenText; both query the
 * lookups through the Texts adapter. The filtered flag and the context's star and radix position
 * decide which extra blocks appear. LoadFormulaMeaning calls the meaning lookup directly and cuts
 * the answer to its first line. No state is kept between calls.
 */
#include "midpoints/picturetexts.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "listings/reportpane.h"

namespace midpoints {

namespace {

// Factor index 0, which EvenText puts in as the third factor when a two-factor row needs a
// three-factor picture.
constexpr int kAr = 0;
const QString kBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

// Adapts the injected lookups to factor indices. Calling an empty std::function throws, so each is
// tested first and an unset one gives an empty text. The lookups are held by reference and must
// outlive this object.
struct Texts {
    const MeaningLookups& l;

    QString N(int f) const { return l.name ? l.name(f) : QString(); }
    static QString K(int f) { return engine::FactorCode(engine::Names(), f); }
    // Index 0 is a real factor, so codes are shifted by one to keep 0 free for an omitted factor:
    // index 0 gives 1, nullopt gives 0.
    static int Code(std::optional<int> f) { return f ? *f + 1 : 0; }
    QString L(int mode, std::optional<int> x, std::optional<int> y = {}, std::optional<int> z = {}) const {
        return l.plain ? l.plain(mode, Code(x), Code(y), Code(z)) : QString();
    }
    QString LE(int mode, std::optional<int> x, std::optional<int> y = {}, std::optional<int> z = {}) const {
        return l.meaning ? l.meaning(mode, Code(x), Code(y), Code(z)) : QString();
    }
    QString SP(int w, int x, int y, int z) const { return l.special ? l.special(w + 1, x + 1, y + 1, z + 1) : QString(); }
};

QString OddText(const Texts& t, int type, int a, int b, int c, bool filtered, const PictureTextContext& ctx) {
    QString out;
    // One differing factor is enough for the three-factor picture (mode 4); three equal factors
    // collapse to the pair A/A (mode 3).
    if (b != a || c != a) {
        if (filtered && ctx.star) {
            const QString sp = t.SP(a, b, c, *ctx.star);
            if (!sp.isEmpty())
                out += t.N(a) + u'.' + t.N(b) + u'.' + t.N(c) + u'.' + t.N(*ctx.star) + kBreak + sp + kTwoBreaks;
        }
        out += t.N(a) + u'.' + t.N(b) + u'.' + t.N(c) + kBreak + t.L(4, a, b, c);
    } else {
        out += t.N(a) + u'/' + t.N(a) + kBreak + t.L(3, a, a);
    }
    if (type == 17) {
        out += kTwoBreaks + t.K(b) + QStringLiteral("v/") + t.K(c) + QStringLiteral("r=") + t.K(a) + u'r' + kBreak;
        out += u'r' + t.K(a) + u'+' + t.K(a) + u'-' + t.K(b) + (filtered ? QStringLiteral("=v") : QStringLiteral("=v ")) + t.K(c) + kBreak;
        out += t.L(4, a, a, b);
    } else if (type == 15) {
        out += kTwoBreaks + t.K(a) + QStringLiteral("v/") + t.K(b) + QStringLiteral("r=") + t.K(c) + u'v' + kBreak;
        out += QStringLiteral("v ") + t.K(c) + u'+' + t.K(c) + u'-' + t.K(b) + QStringLiteral("=r ") + t.K(a) + kBreak;
        out += t.L(4, c, c, b);
    }
    return out;
}

QString RadixLines(const Texts& t, int type, int a, Angle p) {
    using engine::FormatDegMin;
    // Remainders within 22.5 and 45 degrees. For p = 100000, p16 is 19000 and p8 is 100000, which
    // exceeds 81000, so the second line is added. Below 81000 both remainders are equal and that
    // line would repeat the first.
    const Angle p16 = p % 81000, p8 = p % 162000;
    if (type == 8) return t.K(a) + QStringLiteral(" H16= ") + FormatDegMin(p16) + QStringLiteral("     H8= ") + FormatDegMin(p8) + kBreak;
    QString out = t.K(a) + QStringLiteral(" = ") + FormatDegMin(p16) + QStringLiteral("     x2 = ") + FormatDegMin(2 * p16) + kBreak;
    if (p8 > 81000) out += QStringLiteral("45 = ") + FormatDegMin(p8) + QStringLiteral("     x2 = ") + FormatDegMin(2 * p8) + kBreak;
    return out;
}

QString EvenText(const Texts& t, int type, int a, int b, int c, bool filtered, const PictureTextContext& ctx) {
    QString out;
    if (a == b) out += t.N(a) + kBreak + (filtered ? t.LE(1, a) : t.L(1, a)) + kTwoBreaks;
    if (ctx.star && !(filtered && (type == 8 || type == 10))) {
        const QString m = t.L(2, a, b, *ctx.star);
        // When the lookup finds nothing the heading is dropped too, so no bare picture is left
        // above the type's own text.
        if (!m.isEmpty()) out += t.N(a) + u'/' + t.N(b) + u'=' + t.N(*ctx.star) + kBreak + m + kTwoBreaks;
    }
    const QString dotted = t.N(kAr) + u'.' + t.N(a) + u'.' + t.N(b) + kBreak + t.L(4, kAr, a, b);
    switch (type) {
        case 0: return out + t.N(a) + u'/' + t.N(b) + kBreak + t.L(3, a, b);
        case 2: return out + t.N(a) + u'+' + t.N(b) + u'-' + t.N(kAr) + kBreak + t.L(4, a, b, kAr);
        case 4: return out + t.N(kAr) + u'+' + t.N(a) + u'-' + t.N(b) + kBreak + t.L(4, kAr, a, b);
        case 6:
        case 10:
            if (filtered) {
                out += t.N(a) + u'+' + t.N(a) + u'-' + t.N(b) + kBreak + t.L(4, kAr, a, b);
                // The radix lines go in front of everything gathered so far, including the
                // doubled-factor block.
                return ctx.radixPositionOfA ? RadixLines(t, type, a, *ctx.radixPositionOfA) + out : out;
            }
            return out + t.N(a) + u'/' + t.N(b) + kBreak + t.L(3, a, b) + kTwoBreaks;
        case 8:
            // Both lists explain the row as A+A-B.
            out += t.N(a) + u'+' + t.N(a) + u'-' + t.N(b) + kBreak + t.L(4, a, a, b);
            return filtered && ctx.radixPositionOfA ? RadixLines(t, type, a, *ctx.radixPositionOfA) + out : out;
        case 30:
            // The "/" special row is the picture A+B-C.
            return out + t.N(a) + u'+' + t.N(b) + u'-' + t.N(c) + kBreak + t.L(4, a, b, c);
        default: return out + dotted;
    }
}

}  // namespace

QString PictureClickText(const FormulaRow& row, bool filtered, const PictureTextContext& context,
                         const MeaningLookups& lookups) {
    if (ProfileOf(row.type) == nullptr) return {};
    const Texts t{lookups};
    const auto [a, b, c] = MeaningFactors(row);
    return row.type % 2 != 0 ? OddText(t, row.type, a, b, c, filtered, context)
                             : EvenText(t, row.type, a, b, c, filtered, context);
}

QString LoadFormulaMeaning(const FormulaRow& row, const MeaningLookups& lookups) {
    // The lookup is called directly here, not through Texts, so it needs its own test for an empty
    // function, and the codes below are shifted by one by hand.
    if (!row.checked || ProfileOf(row.type) == nullptr || !lookups.meaning) return {};
    const auto [a, b, c] = MeaningFactors(row);
    QString text;
    if (row.type % 2 != 0)
        text = (b != a || c != a) ? lookups.meaning(4, a + 1, b + 1, c + 1) : lookups.meaning(2, a + 1, a + 1, 0);
    else
        text = lookups.meaning(2, a + 1, b + 1, 0);
    return listings::MeaningFirstLine(text);
}

}  // namespace midpoints
