#pragma once
// The repeated-factor circuits frmCloseCircuit: a narrow companion of the main
// window's point hit list that copies the list as it stands and keeps the pairs that
// recur on the point in another chart ring, the focused pair and, on request, the
// personal points standing on the point alone (picturetools::FillCloseCircuit). A row
// click reads the picture onto the main wheel and into the result box
// (ReadCircuitRow); Copy writes the checked rows as equations between pictures into
// the report pane and leaves the last body on the clipboard (CircuitCopyReport).
//
// The window recomputes nothing and follows nothing: it fills on load, on CheckStar
// and on Refresh, from the hit list's rows and its stored point.
#include "picturetools/circuit.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class PictureList;

class frmCloseCircuit : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmCloseCircuit(const shellui::ToolContext& context);

    void Load() override;

    // The lists filled again from the main window's hit list (load, CheckStar, Refresh).
    void FillLists();
    // The handlers, as the controls run them.
    void CheckStar_Click();
    void checkListRezevoz_Click();
    // 1 Refresh; any other button the Copy report.
    void Toolbar1_ButtonClick(int button);
    // The row's reading: SelectedPicture, the marks on the main wheel, txtResult.
    void revAzideve_ItemClick(int row);
    // The reading of a clicked row, after the list's own click.
    void ShowReading(int row);
    // The marks leave the wheel and no drag starts until the next right press.
    void revAzideve_MouseUp();

    const std::vector<picturetools::CircuitRow>& Rows() const;
    // The point the rows were copied for (the header boxes, the factors, the main
    // list's ring at the filling).
    const picturetools::CircuitContext& Point() const { return point_; }

    PictureList* list = nullptr;
    shellui::RowTableModel<picturetools::CircuitRow>* model = nullptr;
    QToolBar* Toolbar1 = nullptr;
    shellui::ControlArray<QAction, 3> Toolbar1Buttons;   // 1, 2
    QCheckBox* CheckStar = nullptr;
    QCheckBox* checkListRezevoz = nullptr;
    QLineEdit* Text1 = nullptr;                          // the header strip's background
    shellui::ControlArray<QLineEdit, 11> zavIzidado;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeaderStrip();
    void placeHeaderStrip();
    void setColumnWidths();
    // Drag mode manual: PictureDragActive and PictureDragSource cleared.
    void ClearDrag();
    picturetools::CircuitContext readingContext() const;

    picturetools::CircuitContext point_;
    QWidget* headerStrip_ = nullptr;
    int FixedWidth = 0;
};

// Registers the window (one instance, left alone when the main window is minimised).
void RegisterCloseCircuitWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
