#pragma once
// The house and axis controls over the main window's chart picture: the house
// system label lblHouseSystem with its combo cboHouseSystem, the cardinal labels
// lblAxis(0..3) that turn the face, the face-angle readouts lblAngleO(0) and (1),
// and the ring line Line1(6). They show what the wheel state holds and hand their
// events to the wheel's house functions (wheel/housesystem.h).
#include <QObject>
#include <array>

class QComboBox;
class QLabel;
class QWidget;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;

class HouseAxisControls : public QObject {
    Q_OBJECT
public:
    HouseAxisControls(shellui::divAdudozu& main, ChartPicture& picture);

    QLabel* lblHouseSystem = nullptr;
    QComboBox* cboHouseSystem = nullptr;
    std::array<QLabel*, 4> lblAxis{};
    std::array<QLabel*, 2> lblAngleO{};
    QWidget* Line1_6 = nullptr;

    void lblHouseSystem_Click();
    void lblHouseSystem_MouseDown(Qt::MouseButton button);
    void cboHouseSystem_Click(int listIndex);
    void cboHouseSystem_KeyPress(int keyAscii);
    void cboHouseSystem_LostFocus();
    void lblAxis_Click(int i);
    void lblAxis_MouseDown(int i, Qt::MouseButton button);
    // Brings the readouts and the ring line in line with the wheel state.
    void ShowFaceState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layOut();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
};

// Builds the controls for a window's picture (once) and binds the directions'
// progressed-point and directed-Vertex hooks to that picture.
void AttachHouseAxes(shellui::divAdudozu& main, ChartPicture& picture);

}  // namespace wheel
