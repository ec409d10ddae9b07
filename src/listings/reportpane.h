#pragma once
// The report pane's conventions, as document operations: a listing appends runs
// and lines to a Document, and the pane renderer inserts it at the pane's caret.
#include "listings/document.h"

namespace listings {

// One run: bold or not, in the heading colour or in none.
void AppendReportRun(Document& doc, const QString& text, bool bold, bool headingColour);
// A bold head directly followed by a tail in normal weight, then a line break.
void AppendReportLine(Document& doc, const QString& head, const QString& tail);
// A bare line break.
void AppendReportBreak(Document& doc);

// The first line of an interpretation text with a CR LF after it when the text has
// a line break; a text without one whole; empty stays empty.
QString MeaningFirstLine(const QString& meaning);
// The first line alone, without a line break (the pages' form).
QString MeaningHead(const QString& meaning);

// The separators closing the sensitive-point section and a point listing.
inline constexpr int kSensitiveSeparatorLength = 85;
inline constexpr int kPointSeparatorLength = 97;
QString SeparatorLine(int length);

}  // namespace listings
