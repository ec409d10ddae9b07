#pragma once
// The degree box txtOngsa over the chart picture: a double-click on a face readout
// lblAngleO opens it with the face angle; a typed longitude with Enter becomes the
// manual point (FormulaBar::DegreeEnter), the arrow keys step it a degree at a time.
// The box is hidden except while it is being edited.
#include <QObject>

class QLineEdit;

namespace shellui {
class divAdudozu;
}
namespace wheel {
class ChartPicture;
class FormulaBar;
}

namespace searchui {

class DegreeBox : public QObject {
    Q_OBJECT
public:
    DegreeBox(shellui::divAdudozu& main, wheel::ChartPicture& picture, wheel::FormulaBar& bar);

    QLineEdit* txtOngsa = nullptr;

    // Shows the box over the readouts with `text`, focused and selected.
    void Open(const QString& text);
    void lblAngleO_DblClick(int index);
    void txtOngsa_GotFocus();
    void txtOngsa_LostFocus();
    // A typed character (or Enter 13, Esc 27, Backspace 8); true when the key is
    // consumed here (dropped, replaced or handled).
    bool txtOngsa_KeyPress(QChar c);
    // Up (38) and Down (40) step the typed degree by one degree.
    void txtOngsa_KeyUp(int keyCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyText();

    shellui::divAdudozu& main_;
    wheel::ChartPicture& picture_;
    wheel::FormulaBar& bar_;
    bool stepping_ = false;   // a step runs: the focus it moves away does not close the box
};

// Builds the box on the window's picture (once) and hooks the readouts' double-click.
DegreeBox* AttachDegreeBox(shellui::divAdudozu& main, wheel::ChartPicture& picture, wheel::FormulaBar& bar);

}  // namespace searchui
