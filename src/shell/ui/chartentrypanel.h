#pragma once
// The chart data-entry panel (objectName panelEntry): the person fields, and for
// natal ring 0 and transit ring 1 the date picker, typed-date boxes, time boxes,
// place combo and hand-typed place, the headings, the day slider and the arc.
//
// Its commands are ChartEntry's: the hand-back dispatcher, the menus, the tools
// and the main window use those and the few start-up and session calls below. The
// panel's sides make the controls and handle their events (EntryDates: pickers,
// typed dates, times; EntryPlaces; EntryArc; EntryHeadings: headings and person
// fields; SteppingControls; PlaceToolbars); the panel keeps the commands and the
// recomputation, and reaches its sides privately. What the panel needs of the
// main window (the session, the toolbar, the place windows) comes through its
// ChartEntryHost; the picture that draws its rings follows them as a RingFollower;
// what it announces is a Qt signal.
//
// The panel's values and flags live in the shared engine::ChartView, which the
// chart computations read; the panel mirrors its controls into the view before a
// computation and shows the view's results as the computation is announced
// (Recompute). Every ring's redraw is the panel's: it asks its RingFollower, computes
// on the session, and the follower lays the ring out on ringRecomputed.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/chartsession.h"
#include "shell/chartswap.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/chartentryhost.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/ringfollower.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace shellui {

class DTPicker;
class SteppingControls;
class EntryArc;
class EntryDates;
class EntryHeadings;
class EntryPlaces;
class PlaceToolbars;
struct ChartEntryPanelTestAccess;

class ChartEntryPanel : public QWidget, public ChartEntry {
    Q_OBJECT
public:
    // The window that holds the panel (null: the panel's requests are dropped).
    void SetHost(ChartEntryHost* host) { host_ = host; }
    // The picture that draws the rings (null: every ring asked for is computed).
    void SetFollower(RingFollower* follower) { follower_ = follower; }
    RingFollower* Follower() const { return follower_; }


    // The panel enters and shows the session's charts and computes them through it.
    explicit ChartEntryPanel(shell::ChartSession& session, QWidget* parent = nullptr);

    // --- ChartEntry
    QDate RingDate(int ring) const override;
    QString RingTime(int ring) const override;
    bool SetRingMoment(int ring, const QDate& date, const QString& time) override;
    void RingDateChanged(int ring) override;
    bool SelectRingPlace(int ring, int position) override;
    bool SetRingPlace(int ring, int position,
                      const std::array<QString, engine::kPlaceFieldCount>& fields) override;
    bool TakeRingPlace(int ring, const std::array<QString, engine::kPlaceFieldCount>& fields,
                       const QString& placeLabel) override;
    QString RingCaption(int ring) const override;
    void SetRingCaption(int ring, const QString& caption) override;
    void SetChartName(const QString& name) override;
    QString RingCaptionData(int ring) const override;
    QString ChartName() const override;
    QString PersonIdText() const override;
    QString EventIdText() const override;
    int RingPlacePosition(int ring) const override;
    int ArcCentury() const override;
    void RedrawRing(int ring) override;
    void RecomputeDirected() override;
    void SetSliderRange() override;
    void SetSliderDays(int days) override;
    void SelectDirection(int index) override;
    void EnterSolarArc(const QString& arc) override;
    void RefillCategories() override;
    void FocusControl(const QString& objectName) override;
    bool SetTypedRingMoment(int ring, const QString& date, const QString& time, bool apply) override;

    // --- start-up, session and the window's redraw
    // The place list from the database into the view's place table and both combos.
    void LoadPlaceList();
    // Each ring's stored default place.
    void LoadDefaultPlace();
    // Fills cboCategory and CategoryIds from the user database.
    void FillCategoryCombos();
    // One ring's computation: the controls into the view, the session's computation
    // (with its follow-ups and stale notice), the view's results back into the
    // controls (0, 1 a chart ring, 2 the directed ring).
    void Recompute(int ring);
    // The ring's present moment: the clock's instant `now` (UTC) in the zone of the
    // ring's place, the one reading of "now" for ToolbarNow, the live clock, a new
    // chart and the first one. Sets the picker, the time box, the year and the long
    // date with the change handling held, then leaves RecomputeOnChange set;
    // recomputes nothing. False, picker and time box untouched, when the picker
    // cannot hold the date.
    bool SetDateToday(int ring, const QDateTime& now);
    // The present instant (UTC), as the program's one clock (platform::Now) has it.
    QDateTime PresentInstant() const;
    // The list position (1-based PlaceID) of the place a ring's combo shows.
    int FindPlaceId(int ring) const;
    // Sets the hand-typed place's name; a changed name recomputes from that ring.
    void SetPlaceLabel(int ring, const QString& name);
    // The person's gender (0 female, 1 male, 2 not given) and its mark.
    void SetGender(int gender);
    // Closes the typed-date rows when both rings' rows show days their pickers hold,
    // each ring left on its row's moment; true when they are closed (or were). A ring
    // on a day no picker holds keeps the rows open.
    bool CloseTypedRows();
    // The year labels under the pickers.
    void ShowPickerYears();
    // A ring's redraw with the directed ring after it (the hit list held for the first).
    void RingWithDirected(int ring);
    // The window that holds the panel is going: the handlers stop, the host and the
    // follower are dropped, nothing recomputes any more.
    void Detach();
    // Fixes the captions whose texts change with every step (the chart headings, the
    // arc caption lblSolarArc and the age lblAge) at the size the laid-out panel gave
    // them: a label of fixed size changes no layout, so a step lays nothing out again.
    void FreezeCaptionSizes();
    // The step labels, the animation and clock timers, the slider's events, the age.
    SteppingControls& Stepping() { return *stepping_; }
    // The place toolbars ToolbarAtlas(0..3).
    PlaceToolbars& Places() { return *places_; }

    // --- the panel's values
    bool FullRedrawPending = false;
    int CurrentGender = 2;
    std::vector<int> CategoryIds;
    QString PlaceTypedPrefix;
    QString PlaceLastKey;
    struct PreviousChartRecord {
        int Gender = 2;
        int Category = 0;
        std::array<int, 2> Place{1, 1};
    } PreviousChart;

    // --- controls (by their control names)
    ControlArray<DTPicker, 2> dtPicker;
    ControlArray<QLineEdit, 4> txtDate;
    ControlArray<QLineEdit, 4> txtTime;
    ControlArray<QLineEdit, 2> txtShowDate;
    ControlArray<QLabel, 2> lblKorSor;
    ControlArray<QComboBox, 2> cboPlace;
    ControlArray<QLabel, 2> lblPlace;
    ControlArray<QFrame, 4> FramePlace;
    ControlArray<QPushButton, 6> cmdThaiMap;
    ControlArray<QLabel, 7> lblPersession;
    ControlArray<QLabel, 2> lblShow;
    ControlArray<QLabel, 2> lblShowData;
    QSlider* SliderDay = nullptr;
    QComboBox* cboSolarArc = nullptr;      // solar-arc steps, shown with the arc box
    QLabel* lblSolarArc = nullptr;         // the directed arc and its method
    QLineEdit* txtSolarArc = nullptr;      // the arc box
    QFrame* FrameArc = nullptr;            // the arc box and its steps, over the age row
    QLabel* lblArc = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtPersonID = nullptr;
    QLineEdit* txtJornID = nullptr;
    QLineEdit* txtNoteView = nullptr;
    QComboBox* cboCategory = nullptr;
    QToolButton* imgGender = nullptr;

signals:
    // A new direction method or arc was applied while the transit's reflected points
    // show and the directed ones do not: the wheel shows the directed ones again.
    void directedMirrorsWanted();
    // After the redraw that an edit of a ring's date or time ran (the dial's
    // refresh of its chords or aspect circle follows).
    void dateTimeEdited(int ring);

private:
    friend struct ChartEntryPanelTestAccess;   // the window tests' way to a handler
    friend class SteppingControls;             // the stepping side of the same panel
    friend class PlaceToolbars;                // the place toolbars ToolbarAtlas(0..3)
    friend class EntryDates;                   // the pickers, the typed dates and the times
    friend class EntryPlaces;                  // the place combos and the own-place frames
    friend class EntryArc;                     // the arc label and the arc box
    friend class EntryHeadings;                // the person fields and the chart headings

    void build();
    void pushView();
    void pullView();
    void redraw(int ring);
    void enableTool(int button);
    QDate pickerDate(int ring) const;

    // --- a date changed: the slider, the rings recomputed, the dates shown
    void DTPicker_Change(int ring);
    void ShowChartDate(int ring);
    void showTypedTime(int ring);
    void RedrawFromRing(int ring);
    void secondPass(int ring);
    void typedDateRedraw(int ring);
    void afterRingRedraw(int ring, bool pickerTexts);
    bool setSliderDays(int days, bool anySign);

    shell::ChartSession& session_;
    engine::ChartState& state_;
    engine::ChartView& view_;
    ChartEntryHost* host_ = nullptr;
    RingFollower* follower_ = nullptr;
    SteppingControls* stepping_ = nullptr;
    PlaceToolbars* places_ = nullptr;
    EntryArc* entryArc_ = nullptr;
    EntryHeadings* entryHeadings_ = nullptr;
    EntryPlaces* entryPlaces_ = nullptr;
    EntryDates* entryDates_ = nullptr;
    std::array<QString, 4> acceptedTime_{};   // last accepted text of each time box
    bool built_ = false;
    bool computing_ = false;   // in the session's computation of a ring asked for here
    bool pulled_ = false;      // its results are in the controls
};

}  // namespace shellui
