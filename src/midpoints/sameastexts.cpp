/*
 * Turns a click on a same-as row into the text to show, the fields to hand back and the marks for
 * the wheel. The factors are put into reading order and checked first, so a refused row yields
 * nothing at all. Three-factor rows then get one meaning and no marks, while two-factor rows
 * branch on the operator found in the formula text.
 */
#include "midpoints/sameastexts.h"

#include "engine/nametables.h"

namespace midpoints {

namespace {

constexpr int kAr = 0;
const QString kBreak = QStringLiteral("\r\n");

bool ValidFactor(int f) { return f >= 0 && f < engine::kFactorCount; }

// The Aries point with the radix mark, whatever the row's ring.
QString RadixAr() {
    const auto& marks = engine::Names().RingGlyphs;
    return engine::FactorGlyph(engine::Names(), kAr) + (marks.empty() ? QString() : marks[0]);
}

}  // namespace

QString SameAsKindText(int formulaType) { return QString::number(formulaType); }

std::optional<SameAsClick> ClickSameAsRow(const SameAsRow& row, int formulaType, const MeaningLookups& lookups) {
    const FormulaRow& s = row.source;
    // The factors the meaning is read by (type 13's A-B/C as A = B/C: B, C, A); the
    // main window's manual point reads its meaning by the same order.
    const auto [a, b, c] = MeaningFactors(s);
    if (!ValidFactor(a) || !ValidFactor(b) || !(ValidFactor(c) || c == kFactorNone)) return std::nullopt;

    const auto name = [&lookups](int f) { return lookups.name ? lookups.name(f) : QString(); };
    // Factors are passed plus one, so that 0 can stand for an unused place: a lone factor 4 is
    // asked for as (1, 5, 0, 0).
    const auto meaning = [&lookups](int mode, int c1, int c2, int c3) {
        return lookups.meaning ? lookups.meaning(mode, c1, c2, c3) : QString();
    };

    SameAsClick click;
    SameAsFields& f = click.fields;
    const QString formula = FormulaText(s);
    f.name = formula;
    f.manualPointFactors = {a, b, c};
    f.manualPointPosition = s.value;
    f.ring = QString::number(row.ring);
    // The star is read as A + B - C, so missing terms are filled in: type 2 subtracts Ar, type 4
    // puts it in front, and type 8 repeats A to give 2A - B.
    switch (formulaType) {
        case 2: f.star = {a, b, kAr}; break;
        case 4: f.star = {kAr, a, b}; break;
        case 8: f.star = {a, a, b}; break;
        default: f.star = {a, b, c}; break;
    }

    if (c == kFactorNone) {
        click.marks.glyphs.push_back({a, row.ring, 0});
        if (a != b) {
            click.marks.glyphs.push_back({b, row.ring, 1});
            click.marks.picturePoint = s.value;
        }
    }

    QString& t = click.text;
    if (c != kFactorNone) {
        t = name(a) + u'.' + name(b) + u'.' + name(c) + kBreak + meaning(4, a + 1, b + 1, c + 1);
    } else if (a == b) {
        t = name(a) + kBreak + meaning(1, a + 1, 0, 0) + kBreak + kBreak;
    } else {
        // The index counts on glyph and ring mark being one character each. A formula too short
        // gives a null character, which matches no branch and leaves the text empty.
        const bool bracket = formula.startsWith(u'(');
        const int at = bracket ? 3 : 2;
        const QChar op = at < formula.size() ? formula[at] : QChar();
        const QString midpoint = name(a) + u'/' + name(b) + kBreak + meaning(3, a + 1, b + 1, 0);
        if (op == u'/') {
            t = midpoint;
        } else if (op == u'+') {
            f.name = formula + u'-' + RadixAr();
            t = name(a) + u'+' + name(b) + u'-' + name(kAr) + kBreak + meaning(4, a + 1, b + 1, kAr + 1) + kBreak +
                kBreak + midpoint;
        } else if ((op == u'-' && !bracket) || (op == u'=' && bracket)) {
            f.name = RadixAr() + u'+' + formula;
            t = name(kAr) + u'+' + name(a) + u'-' + name(b) + kBreak + meaning(4, kAr + 1, a + 1, b + 1) + kBreak +
                kBreak + midpoint;
        }
    }
    return click;
}

}  // namespace midpoints
