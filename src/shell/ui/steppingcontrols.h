#pragma once
// The stepping controls of the data-entry panel: the step labels of both chart
// moments (lblBirth(0..6) natal, lblJorn(0..6) transit) with hold-to-repeat, the
// automatic transit steps and the live clock (Timer1(0..2), the auto-time buttons
// 1..6 of Toolbar12 and imgAutoTime), the day slider's events and century (lblArc,
// SetSliderRange), the age (ShowAge, ShowAgeAlt, lblAge, lblPlanetAge, the age box
// FrameAge / txtAge) and the "now" button of ToolbarNow.
//
// A step only moves the picker and the time box; the charts are recomputed once,
// when the step is released (a held label's repeats coalesce into that release).
// Nothing here lets pending window events run: the timers are ordinary Qt timers
// whose ticks arrive between events.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/stepping.h"
#include "shell/ui/controlarray.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QAction;
class QWidget;
class QGridLayout;

namespace shellui {

class ChartEntryPanel;

class SteppingControls : public QObject {
    Q_OBJECT
public:
    SteppingControls(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view);

    // The row of a ring's step labels, laid under its heading; the age, clock and
    // animation row, laid into the panel's grid under the slider.
    QWidget* StepRow(int ring);
    // `leading` stands first in the row (the arc label); `overlay` shares the row's
    // cell and covers it while it is shown (the arc box).
    void PlaceBottomRows(QGridLayout* grid, int row, QWidget* leading, QWidget* overlay);
    // The slider's handlers, connected once the panel has made it.
    void BindSlider();

    // --- the services other handlers call
    // The slider's range for the present age: the century (lblArc) and its span.
    void SetSliderRange();
    // The age between the pickers into lblAge and lblPlanetAge; with the transit not
    // after the birth, the label empties and rings 0 and 1 are redrawn.
    void ShowAge();
    // The same from the typed-date frames' fields (no redraw, no year label); a
    // transit not after the birth empties the labels.
    void ShowAgeAlt();
    // The age line of the moments the charts stand on now, the pickers' or, in
    // typed-date mode, the typed frames' fields: labels only, nothing redrawn. Every
    // redraw of ring 0 or 1 ends in it; an unchanged age changes nothing.
    void ShowAgeLine();
    // A step of a ring in typed-date mode, where the ring stands on its typed row: the
    // row's date and time and the ring's typed fields take the moment `count` units
    // of the step label `unit` away (shell::StepTypedMoment), and the picker row shows
    // it; nothing is recomputed. False, nothing changed, when no such moment is held.
    bool StepTypedRing(int ring, int unit, int count);
    // The moment a ring's chart stands on in typed-date mode, from its typed fields.
    shell::TypedMoment TypedRingMoment(int ring) const;
    // Typed-date mode: the ring's typed row, its chart fields and the picker row take
    // `moment`, and the row's OK computes it (the ring with the directed ring, the age).
    // False, nothing changed, for a moment no row can hold.
    bool MoveTypedRing(int ring, const shell::TypedMoment& moment);
    // Typed-date mode: the slider's century and value for the days between the rings'
    // typed moments (a transit before the birth leaves the value where it is).
    void FollowTypedSlider();
    // The transit back on the natal moment (lblArc's double-click).
    void lblArc_DblClick();

    // --- handlers (public: the timers and the tests reach them by index)
    void StepLabel_MouseDown(int ring, int index, int buttonCode);
    void StepLabel_MouseUp(int ring, int index, int buttonCode, int modifierCode);
    void StepLabel_MouseMove(int ring, int index);
    void Timer1_Timer(int index);
    void ToolbarNow_ButtonClick(int button);
    void Toolbar12_ButtonClick(int button);
    // The formula point toolbar Toolbar12 of the main window holds the auto-time group
    // (buttons 1..6): its buttons take the place of the panel's own, which goes away.
    void AdoptAutoButtons(const std::array<QAction*, 7>& buttons);
    void imgAutoTime_MouseUp(int buttonCode);
    void lblArc_MouseUp(int buttonCode);
    void lblAge_DblClick();
    bool txtAge_KeyPress(QChar ch);   // false: the key is swallowed
    void txtAge_KeyUp(int key, int modifierCode);
    void SliderDay_Change();
    void SliderDay_Scroll();
    void SliderDay_MouseDown();
    void SliderDay_MouseUp();
    // An arrow key on the slider (codes 37..40); true when handled.
    bool SliderDay_KeyDown(int key, bool shift);

    // --- state
    struct Hold {
        int index = 0;
        int button = 0;   // 1 left, 2 right, 4 middle
        int ring = 0;
    } StepHold;
    int StepHoldTicks = 0;
    bool StepRepeated = false;
    int AutoStepInterval = 2000;   // ms between automatic transit steps
    int AutoStepUnit = shell::StepLabelMinute;
    int AutoStepModifier = shell::kAltCode;
    shell::AgeParts AgeParts;
    int AgeYears = 0;

    // --- controls
    ControlArray<QLabel, 7> lblBirth;
    ControlArray<QLabel, 7> lblJorn;
    ControlArray<QTimer, 3> Timer1;   // 0 automatic step, 1 step repeat, 2 live clock
    QLabel* lblAge = nullptr;
    QLabel* lblPlanetAge = nullptr;
    QFrame* FrameAge = nullptr;
    QLineEdit* txtAge = nullptr;
    QToolBar* ToolbarNow = nullptr;
    QToolBar* Toolbar12 = nullptr;
    std::array<QAction*, 7> Toolbar12Buttons{};   // 1..6: the auto-time group
    QLabel* imgAutoTime = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* stepLabel(int ring, int index) const;
    // One step of a ring's picker or clock, `count` units (negative: back); the
    // picker, time box, year label and long date change, nothing is recomputed.
    // False, nothing changed, when the picker cannot take the date.
    bool stepMoment(int ring, int unit, int count);
    // The release of a step label in typed-date mode: the ring's typed moment steps
    // and the row's OK computes it.
    void typedStepRelease(int ring, int index, int count);
    // Redraws after a step: the birth ring redraws all three rings, the hit list
    // held so that only the last redraw refreshes it; the transit ring redraws
    // with its directed ring.
    void redrawStepped(int ring);
    void setAge(const shell::AgeParts& age);
    void clearAge();
    // The transit moment the clock shows: now in the transit place's zone.
    void showPresentMoment();
    void afterPresentMoment();
    void markTransitMenu(int item);
    void ageSearch(int years);
    void releaseAutoButtons();
    void centuryChanged();
    // The row's texts and the ring's typed fields take the moment; nothing computed.
    bool writeTypedRow(int ring, const shell::TypedMoment& moment);
    // Typed-date mode: the transit `days` days after the birth's typed day, at the
    // transit's own clock time; `compute` runs the row's OK, else only the texts move
    // and the chart follows at the next idle moment.
    bool typedSliderMove(int days, bool compute);
    // Typed-date mode: the transit back on the birth's typed moment.
    void typedTransitToBirth(bool withTime);
    shell::SliderRange rangeNow() const;
    void followCentury();
    void requestTransitRedraw();

    ChartEntryPanel& panel_;
    engine::ChartState& state_;
    engine::ChartView& view_;
    bool lastStepMoved_ = true;
    bool userMove_ = false;
    bool transitRedrawPending_ = false;
};

}  // namespace shellui
