#pragma once
// The program's own HTML pages as the browser pane shows them. The pages are written
// for a full browser window (a grid of trees 800 pixels wide); the pane beside the
// wheel is narrower, so the pane gets a copy laid out for it: a table wider than the
// pane stands its cells one under the other, and a factor code or a sum of codes
// ("MO/MA", "NO+MO-SA") is never broken over two lines. The file on disk, which the
// outside browser opens, stays as written.
#include <QString>

namespace shell {

// The page `html` for a pane `paneWidth` pixels wide.
QString PaneHtml(const QString& html, int paneWidth);

}  // namespace shell
