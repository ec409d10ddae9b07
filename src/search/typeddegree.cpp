/*
 * Filters the keys typed into the degree box and steps its value by whole degrees around the
 * circle.
 */
#include "search/typeddegree.h"

#include "engine/digits.h"
#include "engine/texts.h"
#include "formula/manualpoint.h"

namespace search {

namespace {
constexpr int32_t kCircle = 1296000;
}

std::optional<QChar> FilterDegreeChar(QChar c) {
    if (c == u' ' || c == u'.' || c == u'/') return QChar(u':');
    if ((c.unicode() >= 43 && c.unicode() <= 58) || engine::IsDigit(c)) return c;
    return std::nullopt;
}

std::optional<QString> StepTypedDegree(const QString& text, bool up) {
    const auto v = formula::TypedDegree(text);
    if (!v) return std::nullopt;
    // Going back adds 359 degrees instead of taking one off, so 0:30 becomes 359:30.
    const int64_t next = (int64_t(*v) + (up ? 3600 : kCircle - 3600)) % kCircle;
    return engine::FormatDegMin(engine::Angle(next));
}

}  // namespace search
