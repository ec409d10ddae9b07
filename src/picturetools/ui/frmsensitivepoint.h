#pragma once
// The sensitive-point window: every picture of one family on the hit list's point, following new points unless locked, with its reading, filters and tree page.
#include "picturetools/picturerow.h"
#include "shell/ui/toolwindow.h"

#include <vector>

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class frmSensitivePoint : public shellui::ToolWindow {
    Q_OBJECT
public:
    frmSensitivePoint();

    // The rows listed now, in the list's order (the tree window reads them).
    std::vector<picturetools::PictureRow> ListedRows() const;
    // The point listed, in arc-seconds.
    int ListedPoint() const;
};

// Registers the window under its name constant.
void RegisterSensitivePointWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
