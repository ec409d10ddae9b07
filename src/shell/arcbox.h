#pragma once
// The texts of the main window's arc box txtSolarArc: an arc typed as whole
// degrees, D:M or D:M:S. The key filter, Enter's completion to D:M:S, the reading
// and stepping of the arrow keys and the halving of the double-click. Pure text
// and arithmetic; the panel applies the results to the box.
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace shell {

// A character typed into the arc box: the character that goes into the box, or
// nullopt when it is dropped. Backspace (8), digits, "+", ",", "-" and ":" pass;
// a blank, "." and "/" become ":". An empty box takes any key as typed.
// Enter (13) is not filtered here.
std::optional<QChar> ArcBoxKey(QChar ch, bool boxEmpty);

// Enter's completion: ":00" when the text holds no ":", then ":00" again when no
// ":" stands at its fifth character or later ("12" gives 12:00:00, "12:30"
// 12:30:00, "1:30:00" stays).
QString CompleteArcText(const QString& text);

// The arc the arrow keys step, in arc-seconds reduced mod 1296000 (with the sign
// of the text): D, D:M or D:M:S. nullopt when a part is not a whole number or the
// text has more than three parts.
std::optional<int64_t> ReadSteppedArc(const QString& text);

// The arrow keys' step of an arc: Up adds 22:30:00, Down subtracts it; with Shift
// Up doubles the arc and Down halves it (HalfArc). nullopt for another key or any
// other modifier: the box stays as it is. `up` false means Down.
std::optional<int64_t> StepArc(int64_t arc, bool up, bool shift, bool otherModifier);

// The arc the double-click halves: D:M:S (not reduced) when a ":" stands at the
// fifth character or later, else D:M or D reduced mod 1296000. nullopt when a part
// is missing or not a whole number.
std::optional<int64_t> ReadHalvedArc(const QString& text);

// Half an arc in whole arc-seconds, a half second going to the even neighbour.
int64_t HalfArc(int64_t arc);

}  // namespace shell
