/*
 * Selects the listing rows whose value falls near a point on a circular scale, and holds the rules
 * of the orb box that sets how near. FilterPointOf picks the point, FilterHalfWidth turns the
 * box's text into arc-seconds, and FilterFormulasByPoint reduces the point and each row by the
 * same column before comparing them. The box functions work on digit strings from OrbDigits, so a
 * number too long for an int is still handled. Rows are copied, and the list passed in stays
 * unchanged.
 */
#include "midpoints/pointfilter.h"

#include "engine/digits.h"
#include "midpoints/formulatypes.h"

#include <array>
#include <cstdint>
#include <limits>

namespace midpoints {

namespace {

// The orb box as a number: its digits after trimming blanks, leading zeros
// dropped ("0" for zero); nullopt when empty or not all digits.
std::optional<QString> OrbDigits(const QString& text) {
    const QString t = engine::AsciiDigits(text.trimmed());
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    // Stops before the last digit, so "000" becomes "0" and not an empty text.
    int first = 0;
    while (first < t.size() - 1 && t[first] == u'0') ++first;
    return t.mid(first);
}

// The number when it has at most nine digits; nullopt beyond (or not a number).
std::optional<int> SmallOrb(const QString& text) {
    const auto d = OrbDigits(text);
    // Nine digits are at most 999999999, which fits an int, so toInt cannot overflow.
    if (!d || d->size() > 9) return std::nullopt;
    return d->toInt();
}

// A digit string without leading zeros, less one (at least "1" in).
QString Decrement(QString digits) {
    // Borrows from the right on the text itself: "1000" becomes "0999" and then "999".
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == u'0') digits[i--] = u'9';
    if (i >= 0) digits[i] = QChar(digits[i].unicode() - 1);
    int first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0') ++first;
    return digits.mid(first);
}

}  // namespace

std::optional<FilterPoint> FilterPointOf(std::optional<Angle> handedOver, bool directedRingShown,
                                         Angle directionArc) {
    if (handedOver) return FilterPoint{*handedOver, false};
    if (!directedRingShown) return std::nullopt;
    return FilterPoint{directionArc, true};
}

Angle FilterHalfWidth(const QString& orbText) {
    const auto orb = SmallOrb(orbText);
    if (!orb) return 0;
    // The limit applies before the 15 is added: 546 gives 32760, which fits, and returns 32775;
    // 547 gives 32820 and returns 0.
    const int64_t product = int64_t(*orb) * 60;
    if (product > std::numeric_limits<int16_t>::max()) return 0;
    return Angle(product) + 15;
}

PointFilterResult FilterFormulasByPoint(const std::vector<FormulaRow>& shown, const PointFilterRequest& request) {
    PointFilterResult out;
    const int column = FilterModulusColumn(request.formulaType, request.checkMod);
    const auto p = ReduceByColumn(request.point, request.moduli, column);
    if (p) {
        const Angle m = ModulusSeconds(request.moduli.m[size_t(column)]);
        const Angle c = FilterHalfWidth(request.orbText);
        bool wraps = false;
        // Both ends lie one second beyond the half-width and count as inside. With M = 81000, a
        // reduced point of 100 and an orb of 30, c is 1815: low is -1716 and wraps to 79284, high
        // is 1916.
        Angle low = *p - c - 1;
        if (low < 0) {
            low += m;
            wraps = true;
        }
        Angle high = *p + c + 1;
        if (high > m) {
            high -= m;
            wraps = true;
        }
        for (const FormulaRow& r : shown) {
            // Dereferenced without a test, relying on the same moduli and column having already
            // given a result for the point.
            const Angle v = *ReduceByColumn(r.value, request.moduli, column);
            // A wrapped window is two pieces at the ends of the scale, so the gap between high and
            // low is excluded instead. In the example above 80000 and 500 pass, 40000 does not.
            const bool passes = wraps ? !(high < v && v < low) : (low <= v && v <= high);
            if (!passes) continue;
            FormulaRow& f = out.rows.emplace_back(r);
            f.colour = FilterColour(r);
            f.checked = false;
            f.meaning.clear();
        }
        // The order follows Value2 whichever column the filter compared.
        SortFormulaRows(out.rows, FormulaSort{FormulaSortKey::Value2, false});
    }
    out.countText = QString::number(out.rows.size());
    return out;
}

QString FilterSubItemText(const FormulaRow& r, int subItem) {
    if (subItem > 13) return {};
    return SubItemText(r, subItem);
}

std::optional<QChar> OrbKey(QChar typed) {
    if (typed.unicode() == 8 || engine::IsDigit(typed)) return typed;
    return std::nullopt;
}

OrbEnterAction OrbEnter(const QString& orbText) {
    const auto d = OrbDigits(orbText);
    if (!d) return OrbEnterAction::Nothing;
    // The length is tested first, so toInt sees at most three digits. Leading zeros are already
    // gone: "0540" is accepted as 540, while "541" is refused.
    if (d->size() > 3 || d->toInt() > kOrbEnterLimit) return OrbEnterAction::Refuse;
    return OrbEnterAction::Filter;
}

QString OrbLimitMessage() {
    return QStringLiteral(u"ค่าระยะวังกะ สูงเกิน 540 ลิปดา ไม่สามารถประมวลผลได้");
}

QString OrbDoubleClick(const QString& orbText) {
    static constexpr std::array<int, 7> kCycle{1, 5, 10, 15, 30, 60, 0};
    if (const auto orb = SmallOrb(orbText)) {
        for (size_t i = 0; i < kCycle.size(); ++i)
            if (kCycle[i] == *orb) return QString::number(kCycle[(i + 1) % kCycle.size()]);
    }
    return QStringLiteral("1");
}

QString OrbLabelClick(const QString& orbText, bool leftButton) {
    const QString digits = OrbDigits(orbText).value_or(QStringLiteral("0"));
    const bool small = digits.size() <= 9;
    if (leftButton) {
        if (digits == u"0" || digits == u"1") return QStringLiteral("0");
        return small ? QString::number(digits.toInt() - 1) : Decrement(digits);
    }
    // The length test must come first: toInt returns 0 for a number that overflows, which would
    // step a huge orb to 1. 58 gives 59; 59 and above give 60.
    if (!small || digits.toInt() + 1 >= kOrbLabelMaximum) return QString::number(kOrbLabelMaximum);
    return QString::number(digits.toInt() + 1);
}

}  // namespace midpoints
