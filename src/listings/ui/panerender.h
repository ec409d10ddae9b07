#pragma once
// The report pane's renderer: a Document inserted at the caret of a rich-text pane
// (QTextEdit), run by run, replacing the selection. The system clipboard is never
// touched; only the explicit copy commands write it.
#include "listings/document.h"

class QTextEdit;
class QTextDocument;

namespace shellui {
class ReportSink;
}

namespace listingsui {

void AppendToPane(QTextEdit* pane, const listings::Document& doc);
// The same into the report a tool window writes to (its context's report sink): the
// document rendered once and handed over whole. Nothing without a report.
void AppendToReport(shellui::ReportSink& report, const listings::Document& doc);
// A fresh QTextDocument of the document (for tests and previews).
void RenderToTextDocument(QTextDocument& target, const listings::Document& doc);

}  // namespace listingsui
