/*
 * Finds neighbouring listing rows with the same factors whose values coincide within an orb on a
 * chosen dial, and lists them in groups. RunSameAsAnalysis first takes a filtered copy through
 * CopyListingRows, whose sort brings equal pictures together; Group then walks that copy once,
 * comparing neighbours, so an unsorted copy would miss groups. The ordinary and special variants
 * differ in the pair test and in the ring they show. SameAsMatch decides on the reduced values,
 * while SameAsAspectGlyph uses the full ones. The resulting rows hold their own copies of the
 * listing rows.
 */
#include "midpoints/sameas.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/digits.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace midpoints {

namespace {

// The orb box read as a 16-bit whole number.
std::optional<int> OrbNumber(const QString& text) {
    bool ok = false;
    // A sign is accepted here, unlike in the point filter's orb box, so "-5" reads as -5.
    const int n = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    if (!ok || n < INT16_MIN || n > INT16_MAX) return std::nullopt;
    return n;
}

Angle Mod(Angle v, Angle m) {
    // The remainder takes the sign of v in C++, so -1 with m = 81000 gives -1 and is lifted to
    // 80999.
    const Angle r = v % m;
    return r < 0 ? r + m : r;
}

using PairTest = bool (*)(const FormulaRow& p, const FormulaRow& q);

bool SameFactors(const FormulaRow& p, const FormulaRow& q) { return p.f == q.f; }

bool RingPair(const FormulaRow& p, const FormulaRow& q) { return SameFactors(p, q) && p.ring != q.ring; }

bool TriplePair(const FormulaRow& p, const FormulaRow& q) {
    // Testing q alone is enough, since p has just been found to have the same factors.
    return SameFactors(p, q) && q.f[1] != q.f[0] && q.f[2] != q.f[0];
}

// Walks the sorted copy once. n counts the consecutive pairs that passed pairTest, firstListed
// tells whether the present group has put out its opening row, and retry switches on the extra
// comparison two rows back. All three restart when pairTest fails.
std::vector<SameAsRow> Group(const std::vector<FormulaRow>& copy, Angle modulus, int b, bool descending,
                             PairTest pairTest, bool special) {
    std::vector<SameAsRow> out;
    if (modulus <= 0) return out;
    int n = 0;
    bool firstListed = false, retry = false;
    const auto match = [&](const FormulaRow& r, const FormulaRow& q) {
        if (!SameAsMatch(r.value, q.value, modulus, b)) return false;
        // The opening row is written with the first match, so a group without a match leaves no
        // trace. It is the earlier row of that match, not necessarily the group's first: if A-B
        // fails and B-C matches, the list starts with B.
        if (!firstListed) {
            out.push_back({r, -1, int8_t(special ? 0 : r.ring)});
            firstListed = true;
        }
        out.push_back({q, int8_t(SameAsAspectGlyph(r.value, q.value)), int8_t(special ? 0 : q.ring)});
        return true;
    };
    // Starting at 1 leaves an empty or one-row copy without any pair, and so without output.
    for (size_t i = 1; i < copy.size(); ++i) {
        const FormulaRow& p = copy[i - 1];
        const FormulaRow& q = copy[i];
        if (!pairTest(p, q)) {
            n = 0;
            firstListed = false;
            retry = false;
            continue;
        }
        ++n;
        // match must stay on the left of the &&, because it also appends rows and has to run for
        // each pair, not just the second.
        if (!match(p, q) && n == 2) retry = true;
        // Once set, retry holds until the group ends. With rows A, B, C, D and B-C failing, A-C is
        // tried at once; D is then tried against C and against B. The second pair has passed by
        // then, so copy[i - 2] belongs to the same group.
        if (retry && i >= 2) match(copy[i - 2], q);
    }
    // From a copy in key order the rows come out in key order already: each group's
    // first row stands before its later rows, and groups follow the copy.
    const bool ascending = std::is_sorted(out.begin(), out.end(), [](const SameAsRow& x, const SameAsRow& y) {
        return RowKeyNumber(x.source) < RowKeyNumber(y.source);
    });
    // Ascending output that is already in order skips the sort; descending goes through the stable
    // sort, since a plain reversal would also turn round rows with equal keys.
    if (descending || !ascending) SortSameAsRows(out, SameAsSort{SameAsSortKey::RowKey, descending});
    return out;
}

}  // namespace

Angle SameAsModulus(int optionIndex) {
    return optionIndex >= 0 && optionIndex <= 3 ? kSameAsModuli[size_t(optionIndex)] : kSameAsModuli[4];
}

QString SameAsModulusLabel(int optionIndex) {
    const auto glyph = [](int code) { return QString(platform::GlyphChar(code)); };
    switch (optionIndex) {
        case 0: return glyph(226);
        case 1: return glyph(227);
        case 2: return glyph(229);
        case 3: return u' ' + glyph(231);
        case 4: return QStringLiteral("*");
        default: return {};
    }
}

std::vector<SameAsColumn> SameAsColumns() {
    // The index equals the sub-item shown. The list is filled up to 17 entries with zero-width
    // columns, so the later sub-items, such as the row key and the ring, have a column but stay
    // hidden.
    std::vector<SameAsColumn> cols{{QString(), 0, false},
                                   {QStringLiteral(" "), 310, false},
                                   {QStringLiteral("   Star"), 920, false},
                                   {QStringLiteral("360"), 670, true},
                                   {QStringLiteral("45"), 580, true},
                                   {QStringLiteral("22:30"), 580, true}};
    while (cols.size() < 17) cols.push_back({QStringLiteral(" "), 0, false});
    return cols;
}

int SameAsOrbSeconds(const QString& orbText) {
    const auto n = OrbNumber(orbText);
    // 60 minutes give 3630. The added 30 cannot lift a negative orb to zero: -1 gives -30, which
    // SameAsMatch rejects.
    return n ? *n * 60 + 30 : 0;
}

SameAsEnterAction SameAsOrbEnter(const QString& orbText) {
    const auto n = OrbNumber(orbText);
    if (!n) return SameAsEnterAction::Nothing;
    return *n > kSameAsOrbEnterLimit ? SameAsEnterAction::Refuse : SameAsEnterAction::Regroup;
}

QString SameAsOrbLimitMessage() {
    return QStringLiteral(u"ค่าระยะวังกะ สูงเกิน 240 ลิปดา ไม่สามารถประมวลผลได้");
}

bool SameAsMatch(Angle r, Angle q, Angle modulus, int b) {
    if (modulus <= 0 || b < 0) return false;
    // This must precede the wrapping below. It guarantees that the window is narrower than the
    // circle, so at most one end crosses the edge; with both moved, the test would exclude values
    // that lie inside. The 64-bit product keeps a large b from overflowing.
    if (2 * int64_t(b) + 3 >= modulus) return true;
    const Angle a = Mod(r, modulus), d = Mod(q, modulus);
    bool wraps = false;
    Angle low = a - b - 1, high = a + b + 1;
    if (low < 0) {
        low += modulus;
        wraps = true;
    }
    if (high > modulus) {
        high -= modulus;
        wraps = true;
    }
    // A wrapped window excludes the gap between high and low. With modulus 81000, b = 30 and a =
    // 10, low becomes 80979 and high is 41, so 80990 and 20 match while 5000 does not.
    return wraps ? !(d < low && d > high) : !(d < low || d > high);
}

int SameAsAspectGlyph(Angle r, Angle q) {
    // The difference is not folded at 180 degrees: 324000 gives k = 4 and glyph 2, 972000 gives k
    // = 12 and glyph 6. 81000 gives k = 1 and so glyph 9. Subtracting in 64 bits avoids overflow.
    const int k = engine::RoundHalfEven(double(std::abs(int64_t(r) - q)) / 81000.0);
    return k % 2 != 0 ? 9 : k / 2;
}

QString SameAsSubItemText(const SameAsRow& row, int subItem) {
    switch (subItem) {
        case 1: {
            const auto& g = engine::Aspects().AspectGlyphs;
            // The first row of a group carries -1, which must not reach the array index.
            return row.glyph >= 0 && row.glyph <= 9 ? g[size_t(row.glyph)] : QString();
        }
        case 14: return RowKeyText(row.source);
        case 15: return QString::number(row.ring);
        case 16: return {};
        default: return subItem >= 2 && subItem <= 13 ? SubItemText(row.source, subItem) : QString();
    }
}

SameAsCopy CopyListingRows(const SameAsSource& source) {
    SameAsCopy copy;
    copy.formulaType = source.formulaType;
    copy.rows.reserve(source.rows.size());
    for (const FormulaRow& r : source.rows) {
        if (r.f[0] == 0 && r.f[1] == 0 && r.f[2] == kFactorNone) continue;
        // Three-factor rows stay even when reflected; the "(A/B)" choice removes two-factor rows
        // alone.
        if (!IsThreeFactorRow(r) && r.reflected && !source.checkMirror) continue;
        copy.rows.push_back(r);
    }
    // Group compares neighbours, so this order is what makes equal pictures meet.
    engine::SortRows(copy.rows, engine::SortKind::Number,
                     [](const FormulaRow& r) { return engine::SortKey::OfNumber(RowKeyNumber(r)); });
    if (source.specialListActive) {
        copy.formulaType = 1;
        copy.special = true;
    }
    return copy;
}

SameAsSort ClickSameAsColumn(SameAsSort current, int column) {
    // The order flips on every click, also when the column changes or has no key of its own.
    SameAsSort s{current.key, !current.descending};
    switch (column) {
        case 3: s.key = SameAsSortKey::RowKey; break;
        case 4: s.key = SameAsSortKey::Value0; break;
        case 5: s.key = SameAsSortKey::Value1; break;
        case 6: s.key = SameAsSortKey::Value2; break;
        default: break;
    }
    return s;
}

engine::SortKey SameAsSortKeyOf(const SameAsRow& row, SameAsSortKey key) {
    switch (key) {
        case SameAsSortKey::RowKey: return engine::SortKey::OfNumber(RowKeyNumber(row.source));
        case SameAsSortKey::Value0:
        case SameAsSortKey::Value1:
        case SameAsSortKey::Value2:
            // The index is the distance from Value0, so the three value enumerators must stay
            // consecutive and in the order of cols.
            return engine::SortKey::OfNumber(row.source.cols[size_t(key) - size_t(SameAsSortKey::Value0)]);
    }
    return {};
}

void SortSameAsRows(std::vector<SameAsRow>& rows, SameAsSort sort) {
    engine::SortRows(rows, engine::SortKind::Number, [&sort](const SameAsRow& r) { return SameAsSortKeyOf(r, sort.key); },
                     sort.descending);
}

std::vector<SameAsRow> FindSameAsGroups(const std::vector<FormulaRow>& copy, Angle modulus, int b, bool descending) {
    return Group(copy, modulus, b, descending, RingPair, false);
}

std::vector<SameAsRow> FindSameAsGroupsAlt(const std::vector<FormulaRow>& copy, Angle modulus, int b,
                                           bool descending) {
    return Group(copy, modulus, b, descending, TriplePair, true);
}

SameAsAnalysis RunSameAsAnalysis(const SameAsSource& source, Angle modulus, int b, bool descending) {
    SameAsAnalysis out;
    out.copy = CopyListingRows(source);
    // The copy decides the variant: its special flag selects the triple test, which ignores rings
    // and shows ring 0.
    out.groups = out.copy.special ? FindSameAsGroupsAlt(out.copy.rows, modulus, b, descending)
                                  : FindSameAsGroups(out.copy.rows, modulus, b, descending);
    return out;
}

}  // namespace midpoints
