#pragma once
// The main window: its frame, the chart data-entry panel (natal ring 0, transit
// ring 1: date pickers, typed-date boxes, time boxes, place combos, person fields),
// the chart session and the two ways out. The chart picture `picStar` is the area
// the wheel draws into.
//
// The panel's values and flags live in the shared engine::ChartView, which the
// chart computations read; the window mirrors its controls into the view before a
// computation (pushView) and shows the view's results afterwards (pullView).
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/handback.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/handbackdispatcher.h"
#include "store/recent.h"

#include <QDate>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;
class QTextEdit;
class QTreeWidget;

namespace shellui {

class DTPicker;

class divAdudozu : public QMainWindow, public ChartEntry {
    Q_OBJECT
public:
    divAdudozu(engine::ChartState& state, engine::ChartView& view, QWidget* parent = nullptr);

    // --- start-up
    void Load();
    void LoadPlaceList();
    void LoadDefaultPlace();
    // Fills cboCategory and CategoryIds from the user database.
    void FillCategoryCombos();
    // Once after an upgrade (stored SoftwareVersion below the running one, or
    // missing): stores the running version and opens the what's-new page.
    void ShowWhatsNew();

    // --- chart redraws
    void RedrawChart(int ring);
    // The panel's recomputation of one ring (pushView, the engine, pullView).
    void RecomputeRing(int ring);
    // The chart wheel's redraw road: while set, RedrawChart hands every ring to it
    // (it recomputes through RecomputeRing). Set by the wheel that fills picStar.
    std::function<void(int ring)> ChartRedrawHook;
    // The wheel's face at a face angle (degrees) with rings 0 and 1; set by the
    // wheel that fills picStar. Start-up draws the first chart at 180.
    std::function<void(double faceAngle)> RotateAndRedrawWheelHook;
    // Start-up's steps right after the first wheel (the wheel's option boxes from the
    // stored options, the stored formula points); set by the wheel that fills picStar.
    std::function<void()> WheelStartupHook;
    // Set before the window is built: fills picStar with the chart picture.
    static inline std::function<void(divAdudozu&)> AttachChartPicture;
    // Set by the place windows when they exist: open the Thailand map or the atlas for
    // a ring (PlaceTargetRing is already set) with the caption given. Unset: nothing opens.
    static inline std::function<void(divAdudozu&, int ring, const QString& caption)> ShowThaiLandMap;
    static inline std::function<void(divAdudozu&, int ring, const QString& caption)> ShowAtlas;
    void RedrawFromRing(int ring);
    void RingWithDirected(int ring);

    // --- date entry
    void DTPicker_Change(int ring);
    void DTPicker_Click(int ring);
    void DTPicker_KeyDown(int ring);
    void DTPicker_KeyUp(int ring, int key);
    void DTPicker_DropDown(int ring);
    void DTPicker_CloseUp(int ring);
    void DTPicker_GotFocus(int ring);
    void DTPicker_LostFocus(int ring);
    void ShowChartDate(int ring);
    void SetDateToday(int ring);

    // Index 0..3 (2, 3: the typed-date frames of rings 0, 1). KeyPress returns
    // false when the key is swallowed; `ch` may be translated.
    void txtDate_GotFocus(int index);
    bool txtDate_KeyPress(int index, QChar& ch);
    void txtDate_KeyUp(int index, int key, bool shift);
    void txtDate_LostFocus(int index);
    void txtDate_DblClick(int index);
    void txtTime_KeyDown(int index, int key, bool shift);
    void txtTime_KeyUp(int index, int key);
    void cmdThaiMap_Click(int index);

    // --- place and person fields
    bool cboPlace_KeyPress(int ring, QChar ch);
    void cboPlace_Change(int ring);
    void cboPlace_Click(int ring);
    void cboPlace_GotFocus(int ring);
    void cboPlace_LostFocus(int ring);
    void cboPlace_KeyUp(int ring, int key);
    // Selecting a list position from code runs the Click handling, as a user's click.
    void SelectPlace(int ring, int position);
    int FindPlaceId(int ring) const;
    // Sets the hand-typed place's name; a changed name runs the lblPlace Change handling.
    void SetPlaceLabel(int ring, const QString& name);
    void lblPlace_Change(int ring);
    bool cboCategory_KeyPress(QChar ch);
    void cboCategory_LostFocus();
    void imgGender_Click();
    void lblPersession_Click(int index);
    // A press on a chart heading: the left button brings back the stored session of
    // that ring, the right button blanks the heading or writes it anew.
    void lblShow_MouseDown(int index, Qt::MouseButton button);

    // --- session and shutdown
    void SaveSession();
    void LoadSession(int ring);
    void NewChartData();
    void ResetChartState();
    void ExitProgram();
    // Both ways out: true when the user did not cancel.
    bool QueryUnload();

    // --- window-level state
    bool MainLoading = false;
    bool FullRedrawPending = false;
    bool HoldHitListReset = false;
    int CurrentGender = 2;
    std::vector<int> CategoryIds;
    QString PlaceTypedPrefix;
    QString PlaceLastKey;
    int FrameHeightDelta = 0;
    int AutoStepInterval = 2000;
    struct PreviousChartRecord {
        int Gender = 2;
        int Category = 0;
        std::array<int, 2> Place{1, 1};
    } PreviousChart;
    // Rings recomputed, in order (0 radix, 1 transit, 2 directed); the wheel and
    // the tests read what was redrawn.
    std::vector<int> RedrawLog;
    bool ExitRequested = false;
    // The recent-person list, read at start-up and written when the window closes.
    store::RecentList RecentData;

    // --- controls (named as the design names them)
    std::array<DTPicker*, 2> dtPicker{};
    std::array<QLineEdit*, 4> txtDate{};
    std::array<QLineEdit*, 4> txtTime{};
    std::array<QLineEdit*, 2> txtShowDate{};
    std::array<QLabel*, 2> lblKorSor{};
    std::array<QComboBox*, 2> cboPlace{};
    std::array<QLabel*, 2> lblPlace{};
    std::array<QFrame*, 4> FramePlace{};
    std::array<QPushButton*, 6> cmdThaiMap{};
    std::array<QLabel*, 7> lblPersession{};
    std::array<QLabel*, 2> lblShow{};
    std::array<QLabel*, 2> lblShowData{};
    QSlider* SliderDay = nullptr;
    QComboBox* cboSolarArc = nullptr;      // solar-arc steps, shown with the arc box
    QLabel* lblArc = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtPersonID = nullptr;
    QLineEdit* txtJornID = nullptr;
    QLineEdit* txtNoteView = nullptr;
    QComboBox* cboCategory = nullptr;
    QToolButton* imgGender = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 6> Toolbar1Buttons{};   // buttons 1..5
    QWidget* picStar = nullptr;
    QTextEdit* rtfTextSave = nullptr;      // the person's note
    QTreeWidget* lvwPersonJorn = nullptr;  // the person's events

    engine::ChartState& state() { return state_; }
    engine::ChartView& view() { return view_; }

    // --- hand-back: the tool windows post their picks here; the window drains them
    // each time it becomes active (DispatchHandBacks), and tests call it directly.
    shell::PendingPicks PendingPicks;
    HandBackState HandBack;
    HandBackDispatcher& handBack() { return *handBack_; }
    void DispatchHandBacks();

    // --- ChartEntry: the panel's commands for the returns, menus and tools
    QDate RingDate(int ring) const override;
    QString RingTime(int ring) const override;
    bool SetRingMoment(int ring, const QDate& date, const QString& time) override;
    void RingDateChanged(int ring) override;
    bool SelectRingPlace(int ring, int position) override;
    bool SetRingPlace(int ring, int position,
                      const std::array<QString, engine::kPlaceFieldCount>& fields) override;
    QString RingCaption(int ring) const override;
    void SetRingCaption(int ring, const QString& caption) override;
    void SetChartName(const QString& name) override;
    void RedrawRing(int ring) override;
    void RecomputeDirected() override;
    void SetSliderRange() override;
    void SetSliderDays(int days) override;
    void SelectDirection(int index) override;
    void RefillCategories() override;
    void FocusControl(const QString& objectName) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void pushView();
    void pullView();
    void showGender();
    void secondPass(int ring);
    void typedDateRedraw(int ring);
    void afterRingRedraw(int ring, bool pickerTexts);
    void setTypedFrames(bool on);
    // The end of every date text read that does not go on into the picker's change
    // handling: the flags return to their resting state, as that handling leaves them.
    void finishDateRead();
    // Checks the time box `index` (0..3); an impossible time is reported and the box
    // gets back its last accepted text. False when the text was refused.
    bool acceptTimeText(int index);
    bool setSliderDays(int days, bool anySign);
    void backupOnExit();
    void showPersonJorn(int personId);
    int ringOfIndex(int index) const { return index >= 2 ? index - 2 : index; }
    QDate pickerDate(int ring) const;

    engine::ChartState& state_;
    engine::ChartView& view_;
    bool closingConfirmed_ = false;
    bool parsingDate_ = false;
    bool checkingTime_ = false;
    std::array<QString, 4> acceptedTime_{};   // last accepted text of each time box
    bool built_ = false;
    std::unique_ptr<HandBackDispatcher> handBack_;
};

}  // namespace shellui
