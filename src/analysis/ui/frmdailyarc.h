#pragma once
// The daily solar-arc table: the solar arc of a chosen date, the natal pictures that
// arc completes around it with the day each one is exact, their readings, the copy
// to the report pane and the export. The scans and dates come from analysis/arcscan.h
// and analysis/arcdate.h; the readings and the file from analysis/arcreading.h.
#include "shell/ui/toolwindow.h"

namespace shellui {
class ToolWindowRegistry;
}

namespace analysisui {

class frmDailyArc : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmDailyArc();
};

// Registers the window under its name constant (one instance, hidden with a minimised
// main window).
void RegisterDailyArcWindow(shellui::ToolWindowRegistry& registry);

}  // namespace analysisui
