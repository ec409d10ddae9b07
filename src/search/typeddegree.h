#pragma once
// The key handling of the degree box txtOngsa: its character filter and the
// one-degree steps of the arrow keys (the typed text itself is read by
// formula::TypedDegree).
#include <QChar>
#include <QString>
#include <optional>

namespace search {

// What a typed character becomes in the box: "+" to ":" (the digits among them)
// pass, blank, "." and "/" become ":"; nullopt for a dropped key.
std::optional<QChar> FilterDegreeChar(QChar c);

// One degree on (up) or back from the typed text, as "D:MM"; nullopt when the text
// does not parse.
std::optional<QString> StepTypedDegree(const QString& text, bool up);

}  // namespace search
