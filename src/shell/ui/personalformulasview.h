#pragma once
// What the main window's saves of personal formulas ask of the open personal
// formulas window (frmMidpointPersonal), which the midpoints library builds: the
// saver finds the open window through the tool-window registry and asks it through
// this interface, never through its controls.

namespace shellui {

class PersonalFormulasView {
public:
    virtual ~PersonalFormulasView() = default;
    // After a save from the main window: the window lists the main window's person
    // and event again and takes the focus; with `emptyNote` its note box txtDetail
    // starts empty (an emptied box is no edit: nothing is there to store).
    virtual void FollowSave(bool emptyNote) = 0;
};

}  // namespace shellui
