#pragma once
// The Thailand map window: the radix or the transit ring (the view's
// PlaceTargetRing, set by the panel's place button) takes its place by a click on
// one of five map pictures, by typed coordinates (Frame4 and cmdLatLong) or by a
// name typed into txtThaiMap. The rules are store/thaimap.h's; the place goes into
// the chart through the panel's ChartEntry::TakeRingPlace (fields, place label and
// one recomputation). Nothing is handed back: the window has no pick.
#include "shell/ui/controlarray.h"
#include "shell/ui/toolwindow.h"
#include "store/thaimap.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace storeui {

class MapPicture;

class frmThaiLandMap : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmThaiLandMap(const shellui::ToolContext& context);

    void Load() override;
    // Captions the window for the ring it serves.
    void Shown() override;

    // The last place under the pointer (degrees and minutes east and north).
    store::MapPlace MapPointerPlace;
    // The picture shown, 0..4.
    int ShownPicture() const { return shownPicture_; }

    // --- controls
    QFrame* Frame1 = nullptr;
    QLabel* lblXY = nullptr;
    QLabel* lblLatLong = nullptr;
    QFrame* Frame2 = nullptr;
    QToolBar* ToolbarAtlas = nullptr;
    shellui::ControlArray<QAction, 7> ToolbarAtlasButtons;   // 1..6
    QLineEdit* txtThaiMap = nullptr;
    shellui::ControlArray<MapPicture, store::kThaiMapPictureCount> PicThaiMap;
    QFrame* Frame3 = nullptr;
    QSlider* Slider1 = nullptr;
    QFrame* Frame4 = nullptr;
    QComboBox* cboLong = nullptr;
    QComboBox* cboEW = nullptr;
    QComboBox* cboLongN = nullptr;
    QComboBox* cboLongS = nullptr;
    QComboBox* cboLat = nullptr;
    QComboBox* cboNS = nullptr;
    QComboBox* cboLatN = nullptr;
    QComboBox* cboLatS = nullptr;
    QComboBox* cboTimeZone = nullptr;
    QComboBox* cboDST = nullptr;
    QPushButton* cmdLatLong = nullptr;

    // --- handlers
    void ToolbarAtlas_ButtonClick(int button);
    void PicThaiMap_MouseMove(int index, double xTwips, double yTwips);
    void PicThaiMap_MouseUp(int index, double xTwips, double yTwips);
    void cmdLatLong_Click();
    // KeyPress of txtThaiMap with the old character code (13 Enter, 24 Ctrl+X); true
    // when the key goes into the box.
    bool txtThaiMap_KeyPress(int code);
    void cboLatLong_LostFocus(bool latitude);
    void cboTimeZone_LostFocus();
    void Slider1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QComboBox* numberBox(const QString& name, int first, int last);
    store::CoordinateBoxes readBoxes() const;
    void showBoxes(const store::CoordinateBoxes& boxes);
    // The place for the ring PlaceTargetRing: its fields, lblPlace and one recomputation.
    void takePlace(const store::PlaceFieldTexts& fields, const QString& placeLabel);
    int ring() const;
    // Frame1 as wide as its two labels' texts (never below its design width), its
    // right edge where the picture puts it.
    void fitFrame1();

    int shownPicture_ = 0;
    int frame1Right_ = 0;
    QWidget* pictures_ = nullptr;
};

// The map window (one copy, closed when the main window is minimised).
void RegisterThaiLandMapWindow(shellui::ToolWindowRegistry& registry);

}  // namespace storeui
