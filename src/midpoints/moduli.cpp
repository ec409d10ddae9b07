/*
 * Supplies the three moduli of the value columns and reduces angles by them. A ColumnModuli comes
 * either from a list pick (ModuliOfItem) or from typed text (ParseTypedModulus), and both take the
 * previous moduli so that unusable input can leave them in force. ReduceByColumn and
 * PointInColumnText then read the result, asking Valid first because a column may have no modulus.
 */
#include "midpoints/moduli.h"

#include "engine/digits.h"
#include "engine/texts.h"

#include <QStringList>

#include <cmath>

namespace midpoints {

// Seconds and titles are written out side by side and nothing derives one from the other, so
// change them together: 81000 is 22.5 degrees, hence "22:30". M2 is not always the smaller one;
// items "5" and "9" have M2 at twice M1.
const std::array<HarmonicItem, kHarmonicItemCount> kHarmonicItems{{
    {u"4", 1296000, 648000, 324000, u"360", u"180", u"90"},
    {u"8", 1296000, 324000, 162000, u"360", u"90", u"45"},
    {u"16", 1296000, 162000, 81000, u"360", u"45", u"22:30"},
    {u"32", 1296000, 81000, 40500, u"360", u"22:30", u"11:15"},
    {u"12", 432000, 216000, 108000, u"120", u"60", u"30"},
    {u"96", 1296000, 54000, 13500, u"360", u"15", u"3:45"},
    {u"5", 1296000, 129600, 259200, u"360", u"36", u"72"},
    {u"9", 1296000, 72000, 144000, u"360", u"20", u"40"},
    {u"7", 1296000, 370286, 185143, u"360", u"102:51", u"51:25"},
}};

bool ColumnModuli::Valid(int column) const {
    if (column < 0 || column > 2) return false;
    if (column == 2 && !m2Valid) return false;
    // Tests the rounded modulus, since that is the divisor: 0.4 seconds is above 0 but rounds to
    // 0, and a remainder by 0 is undefined.
    return ModulusSeconds(m[size_t(column)]) > 0;
}

ColumnModuli ModuliOfItem(int listIndex, const ColumnModuli& previous) {
    if (listIndex < 0 || listIndex >= kHarmonicItemCount) return previous;
    const HarmonicItem& h = kHarmonicItems[size_t(listIndex)];
    ColumnModuli c;
    c.m = {h.m0, h.m1, h.m2};
    c.titles = {QString::fromUtf16(h.t0), QString::fromUtf16(h.t1), QString::fromUtf16(h.t2)};
    c.m2Valid = true;
    return c;
}

namespace {

// A whole part of "D:MM": a number or nothing.
std::optional<double> PartNumber(const QString& part) {
    bool ok = false;
    const double v = engine::AsciiDigits(part.trimmed()).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The number the text starts with ("7.5abc" 7.5, "-5" -5, "-" or "" 0).
double LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    bool dot = false;
    int digitsEnd = end;
    for (int i = end; i < t.size(); ++i) {
        if (engine::IsDigit(t[i])) {
            // Only a digit moves the end, so a trailing point is left out: "7." is read as "7",
            // while ".5" keeps its point and "1.2.3" stops at 1.2.
            digitsEnd = i + 1;
        } else if (t[i] == u'.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = engine::AsciiDigits(t.left(digitsEnd)).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

TypedModulus ParseTypedModulus(const QString& text, const ColumnModuli& previous) {
    TypedModulus out{text, previous};
    // Only the combo text is replaced here; the parsing below then reads "22:30" like any typed
    // text and gets 81000.
    if (engine::AsciiDigits(text) == u"0:00" || engine::AsciiDigits(text) == u"0") out.comboText = QStringLiteral("22:30");
    ColumnModuli& c = out.moduli;
    c.m[0] = 1296000;
    c.m[1] = 81000;
    c.titles[0] = QStringLiteral("360");
    c.titles[1] = QStringLiteral("22:30");
    std::optional<double> m2;
    if (out.comboText.contains(u':')) {
        const QStringList parts = out.comboText.split(u':');
        const auto d = PartNumber(parts.value(0));
        const auto m = PartNumber(parts.value(1));
        // "7:30" gives 25200 + 1800 = 27000. A part that is empty or no number, as in "22:",
        // leaves m2 unset, so the previous M2 and its m2Valid stay. Parts after a second colon are
        // ignored.
        if (d && m) m2 = 3600.0 * *d + 60.0 * *m;
    } else {
        // Text without a colon always yields a number, so empty text gives 0 and switches M2 off
        // below instead of keeping the previous one.
        m2 = 3600.0 * LeadingNumber(out.comboText);
    }
    if (m2) {
        c.m[2] = *m2;
        c.m2Valid = ModulusSeconds(*m2) > 0;
    }
    c.titles[2] = engine::FormatDegMin(ModulusSeconds(c.m[2]));
    return out;
}

std::optional<QChar> HarmonicKey(QChar typed) {
    const char16_t u = typed.unicode();
    if (u == 8) return typed;
    // Must come before the range test below, because "." (46) and "/" (47) lie within 45 to 58 and
    // would pass unchanged. Typing 22.30 thus enters 22:30.
    if (u == u' ' || u == u'.' || u == u'/') return QChar(u':');
    // A Thai digit goes in as the ASCII digit: the combo matches its items ("32") by text.
    if (engine::IsDigit(typed)) return engine::AsciiDigit(typed);
    if (u >= 45 && u <= 58) return typed;
    return std::nullopt;
}

Angle ModulusSeconds(double m) { return engine::RoundHalfEven(m); }

std::optional<Angle> ReduceByColumn(Angle value, const ColumnModuli& moduli, int column) {
    if (!moduli.Valid(column)) return std::nullopt;
    const Angle m = ModulusSeconds(moduli.m[size_t(column)]);
    // The remainder takes the sign of the value, so a negative one is lifted by one modulus: -100
    // with modulus 81000 becomes 80900.
    Angle r = value % m;
    if (r < 0) r += m;
    return r;
}

std::optional<QString> PointInColumnText(Angle point, const ColumnModuli& moduli, int column) {
    const auto r = ReduceByColumn(point, moduli, column);
    if (!r) return std::nullopt;
    return engine::FormatDegMin(*r);
}

}  // namespace midpoints
