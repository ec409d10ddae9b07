#pragma once
// HTML pages of the data folder and the colour helpers of factor codes and names.
//
// A page is written whole in code page 874 (declared "tis-620"): to a temporary
// file beside it, then renamed over the old page, so a failed write leaves the old
// page as it was. Every text in a page comes through the document's escaping.
#include "listings/document.h"
#include "platform/datafolder.h"

#include <QString>

namespace listings {

// The page frame around a body: empty title, white background, the charset line.
QString HtmlPageText(const Document& body);
// A whole page of its own (title, style, body), as the midpoint tree pages use.
QString HtmlPageText(const QString& title, const QString& style, const Document& body);

// The pages are the program's own files (platform::OwnFile), so that each page's
// name is known to the guard against a user's save over it.
// The file of a page in `folder`.
QString HtmlPagePath(const QString& folder, platform::OwnFile page);
// The page's name as the browser window takes it (without ".html").
QString HtmlPageName(platform::OwnFile page);
// Writes the page (frame and body) into `folder`, ended by CR LF.
// False when it could not be written, with the reason in `error` (the system's words,
// or a refusal such as platform::kNotAFileText for a pipe at the name); the old page
// then stays whole.
bool WriteHtmlFile(const QString& folder, const Document& body, platform::OwnFile page, QString* error = nullptr);
// The same for a page text that already holds its frame.
bool WriteHtmlPageText(const QString& path, const QString& pageText, QString* error = nullptr);
// What every writer of a page says when the page was not written: the file, that the
// old page stays, and the reason (platform::FailureText's reason line).
QString PageNotWrittenText(const QString& path, const QString& error);

// Factor index 0..22; the personal points are 0..5. The code is row 0 of the
// point name table (engine::FactorCode: the Vertex in column 0), the name row 0 of the factor names.
// Personal points blue, others plain.
Span FactorCodeHtml(int index);
// Personal points in `colour` ("RRGGBB"), others green.
Span FactorCodeHtmlColor(int index, const QString& colour);
// Personal points red, others plain.
Span FactorNameHtml(int index);

}  // namespace listings
