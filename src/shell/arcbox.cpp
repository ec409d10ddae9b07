/*
 * Turns the text of the arc box into signed arc-seconds and computes the arrow-key and
 * double-click changes on that number. Both readers split the text at ":" and sum the parts
 * through Seconds, so one bad part rejects the whole text. Failure is an empty optional, which
 * keeps it apart from a genuine arc of 0.
 */
#include "shell/arcbox.h"

#include "engine/digits.h"

#include <QStringList>
#include <cmath>

namespace shell {

namespace {

constexpr int64_t kCircle = 1296000;
// 22 * 3600 + 30 * 60 = 81000, a sixteenth of the circle.
constexpr int64_t kStep = 81000;   // 22:30:00

// Whole numbers only; a bound keeps the products inside 64 bits.
std::optional<int64_t> Number(const QString& part) {
    bool ok = false;
    const qlonglong v = engine::AsciiDigits(part.trimmed()).toLongLong(&ok);
    if (!ok || v > 100000000LL || v < -100000000LL) return std::nullopt;
    return v;
}

std::optional<int64_t> Seconds(const QStringList& parts, int count) {
    int64_t total = 0;
    const int64_t scale[3] = {3600, 60, 1};
    for (int i = 0; i < count; ++i) {
        // A caller may ask for more parts than were typed: "1234:30" read with count 3 ends here.
        if (i >= parts.size()) return std::nullopt;
        const std::optional<int64_t> v = Number(parts[i]);
        if (!v) return std::nullopt;
        total += *v * scale[i];
    }
    return total;
}

// A ":" at the fifth character or later.
bool LateColon(const QString& text) { return text.indexOf(u':', 4) >= 0; }

}  // namespace

std::optional<QChar> ArcBoxKey(QChar ch, bool boxEmpty) {
    if (boxEmpty) return ch;
    const char16_t c = ch.unicode();
    if (c == 8) return ch;
    if (engine::IsDigit(ch) || c == u'+' || c == u',' || c == u'-' || c == u':') return ch;
    if (c == u' ' || c == u'.' || c == u'/') return QChar(u':');
    return std::nullopt;
}

QString CompleteArcText(const QString& text) {
    QString t = text;
    if (!t.contains(u':')) t += QStringLiteral(":00");
    // Tests the text as already extended: "12" is "12:00" by now, its colon is third, and so it
    // gets the second ":00".
    if (!LateColon(t)) t += QStringLiteral(":00");
    return t;
}

std::optional<int64_t> ReadSteppedArc(const QString& text) {
    const QStringList parts = text.split(u':');
    if (parts.size() > 3) return std::nullopt;
    const std::optional<int64_t> a = Seconds(parts, int(parts.size()));
    if (!a) return std::nullopt;
    // The remainder keeps the sign: 361 degrees gives 3600, -361 gives -3600.
    return *a % kCircle;
}

std::optional<int64_t> StepArc(int64_t arc, bool up, bool shift, bool otherModifier) {
    if (otherModifier) return std::nullopt;
    // The result is not wrapped: 1250000 stepped up gives 1331000, past the full circle.
    if (!shift) return up ? arc + kStep : arc - kStep;
    return up ? arc * 2 : HalfArc(arc);
}

std::optional<int64_t> ReadHalvedArc(const QString& text) {
    const QStringList parts = text.split(u':');
    if (LateColon(text)) return Seconds(parts, 3);
    const std::optional<int64_t> a = Seconds(parts, text.contains(u':') ? 2 : 1);
    if (!a) return std::nullopt;
    return *a % kCircle;
}

// nearbyint follows the current rounding mode, by default ties to even: 5 gives 2, 7 gives 4.
int64_t HalfArc(int64_t arc) { return int64_t(std::nearbyint(double(arc) / 2.0)); }

}  // namespace shell
