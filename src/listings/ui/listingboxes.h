#pragma once
// The check boxes the point's readings read from the main window:
// CheckSensitivePoint (tool tip "ในหน้าแสดงข้อมูล แสดงเป็นจุดอิทธิพล"): for a midpoint A/B the
// meaning listing of the report pane (Toolbar2(4)) and the meaning export page open
// with the sensitive points A+B-C. It stands on the hit list's toolbar, beside the
// listing buttons.

class QCheckBox;

namespace shellui {
class divAdudozu;
}

namespace listingsui {

// Adds the box once; nullptr while the window has no hit list.
QCheckBox* AttachListingBoxes(shellui::divAdudozu& main);

}  // namespace listingsui
