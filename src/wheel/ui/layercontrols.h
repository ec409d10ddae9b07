#pragma once
// The wheel's display switches and the chart tables page of the main window:
// - on the chart picture: the layer buttons imgCircle(6..18) and the 22.5-degree
//   box chkOrb2230;
// - beside the reflected-factor box: CheckBirthMirror(0);
// - the tables page: the declination list lvwDeclination, the distribution panel
//   (FrameJaturang, lblRectangle(0..55)) with CheckTransNep, the sign label
//   lblHouseText(2) whose press writes the planets in their signs into rtfText, and
//   the listing boxes CheckBirthMirror(1), CheckRahu(3), (14), (16).
// Every handler calls one function of the wheel below and shows what it left.
#include <QObject>
#include <QPointer>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

class LayerControls : public QObject {
    Q_OBJECT
public:
    LayerControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    // Layer buttons 6..18 (8, 11 and 12 only lend their pictures and stay hidden).
    std::array<QToolButton*, 19> imgCircle{};
    QCheckBox* chkOrb2230 = nullptr;
    std::array<QCheckBox*, 2> CheckBirthMirror{};
    // The aspect-class boxes 3 "22.5", 14 "0,180", 16 "90"; other entries are null.
    std::array<QCheckBox*, 17> CheckRahu{};
    QCheckBox* CheckTransNep = nullptr;
    QTreeWidget* lvwDeclination = nullptr;
    // The distribution views: 1 radix quadrants with the transit in them, 0 the transit
    // quadrants (over 1), 2 elements, 7 house triplicities (over 2), 3 qualities, 6
    // house kinds (over 3), 4 polarity; 5 holds them all.
    std::array<QGroupBox*, 8> FrameJaturang{};
    // The views' captions; a click shows the other view of its pair.
    std::array<QLabel*, 7> lblRadixTransit{};
    std::array<QLabel*, 56> lblRectangle{};
    QLabel* lblHouseText2 = nullptr;   // lblHouseText(2), caption "ราศี"
    QTextEdit* rtfText = nullptr;
    // Watched for its column's height, and the window deletes it before the widgets
    // whose events still pass this part's filter: it reads as null once it is gone.
    QPointer<QTabWidget> tabWheelTables;

    void imgCircle_Click(int index);
    void imgCircle_DblClick(int index);
    void chkOrb2230_Click();
    void CheckBirthMirror_Click(int index);
    void CheckRahu_MouseUp(int index);
    void CheckTransNep_Click();
    // 0 shows the transit quadrants, 1 hides them; 2 shows the house triplicities, 6
    // hides them; 3 shows the house kinds, 5 hides them; 4 does nothing.
    void lblRadixTransit_Click(int index);
    // Index 2: left button the radix, right button the transit, left with Shift the
    // directed ring; other labels and buttons do nothing.
    void lblHouseText_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void ShowPlanetsInSigns(int ring);
    // The user-point layer on or off (the formula point toolbar's user-point button).
    void SwitchUserPoints(bool on);

    // Start-up, right after the first wheel: chkOrb2230 takes the stored option
    // MinAspect (running its handling when that changes it) and the stored user
    // points reach the formula tables.
    void StartUp();
    // Copies the chart tables' declination rows and counts into the page.
    void RefreshTables();
    // The tables page is on show: its list and counts follow every redraw.
    bool TablesPageShown() const;
    // Shares the chart column's splitter between the grids and the pages for the
    // page shown (a page that needs room gets it, the others leave the grids whole).
    void ShareChartColumn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayerButtons();
    void layOutOnPicture();
    void buildTablesPage();
    QWidget* buildDistributionPanel(QWidget* parent);
    void showLayerStates();
    void relistAllRings();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    bool chartColumnShared_ = false;   // the chart column's splitter shared once it has its height   // the list's sort order: 0 ascending next, 1 descending
};

// Builds the controls for a window whose wheel is attached (once).
LayerControls* AttachLayerControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

}  // namespace wheel
