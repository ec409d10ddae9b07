#pragma once
// The commands of the chart data-entry panel that the tool windows' returns, the
// menus and the tools use: set a ring's moment, set or select its place, read a
// ring's moment, and run a ring's date change handling. The users of these
// commands never touch the panel's widgets. ChartEntryPanel implements it.
#include "engine/chartstate.h"

#include <QDate>
#include <QString>
#include <array>

namespace shellui {

class ChartEntry {
public:
    virtual ~ChartEntry() = default;

    // The date and the time text of ring 0 (natal) or 1 (transit).
    virtual QDate RingDate(int ring) const = 0;
    virtual QString RingTime(int ring) const = 0;
    // Writes the ring's date and, unless `time` is empty, its time box, with the long
    // date and the year shown, and in typed-date mode the ring's typed frame too (the
    // ring is computed from it there), without running the date change handling (the
    // recomputation is held meanwhile). False, and nothing written, for a bad ring, an
    // invalid date or a time box text that is not a clock time.
    virtual bool SetRingMoment(int ring, const QDate& date, const QString& time) = 0;
    // The change handling of the ring's date picker, as a user's change runs it
    // (recomputes the ring and the directed ring).
    virtual void RingDateChanged(int ring) = 0;
    // Selects a place-list position of the ring; its click handling runs. False
    // for a bad ring or position.
    virtual bool SelectRingPlace(int ring, int position) = 0;
    // The place of a ring: a list position and, for the hand-typed place, its nine
    // place fields. Recomputes nothing. False for a bad ring or position.
    virtual bool SetRingPlace(int ring, int position, const std::array<QString, engine::kPlaceFieldCount>& fields) = 0;
    // A place window's place for the ring: the hand-typed place (list position
    // shell::kOtherPlacePosition) with its nine fields, the place label lblPlace(ring)
    // showing `placeLabel`, and the ring recomputed once (with the directed ring).
    // False, and nothing changed, for a bad ring.
    virtual bool TakeRingPlace(int ring, const std::array<QString, engine::kPlaceFieldCount>& fields,
                               const QString& placeLabel) {
        (void)ring, (void)fields, (void)placeLabel;
        return false;
    }
    // The chart heading lblShow(ring) and the name box.
    virtual QString RingCaption(int ring) const = 0;
    virtual void SetRingCaption(int ring, const QString& caption) = 0;
    virtual void SetChartName(const QString& name) = 0;
    // The heading's date, time and place line lblShowData(ring), the name box's text
    // and the place list's position of ring 0 or 1 (-1: none), as the panel shows
    // them now (the chart view holds them as of the last computation).
    virtual QString RingCaptionData(int ring) const {
        (void)ring;
        return {};
    }
    virtual QString ChartName() const { return {}; }
    // The person's and the event's record numbers as the panel's boxes hold them
    // (txtPersonID, txtJornID).
    virtual QString PersonIdText() const { return {}; }
    virtual QString EventIdText() const { return {}; }
    virtual int RingPlacePosition(int ring) const {
        (void)ring;
        return -1;
    }
    // The century the arc label lblArc shows (0, or the hundreds of years it stepped).
    virtual int ArcCentury() const { return 0; }

    // The main window's redraw of one ring (0, 1, 2) and the directed ring's
    // recomputation alone (CalcDirection).
    virtual void RedrawRing(int ring) = 0;
    virtual void RecomputeDirected() = 0;
    // SliderDay: its range for the present natal date, and the transit's day offset
    // (its own change handling does not run).
    virtual void SetSliderRange() = 0;
    virtual void SetSliderDays(int days) = 0;
    // Runs the click of direction menu item `index` (it recomputes rings 1 and 2).
    virtual void SelectDirection(int index) = 0;
    // Writes an arc text into the arc box and runs the box's Enter handling: the
    // transit date moves to where the solar arc reaches it, under solar arc V1.
    virtual void EnterSolarArc(const QString& arc) = 0;
    // The person-category combos refilled from the database.
    virtual void RefillCategories() = 0;
    // Typed-date mode (closed typed rows open first, both on the charts shown):
    // writes the ring's typed date box (unless `date` is empty) and
    // typed time box, and the picker row when the picker can hold the day; with
    // `apply` the typed frame's OK button runs (the ring is recomputed from the typed
    // boxes). False for a bad ring.
    virtual bool SetTypedRingMoment(int ring, const QString& date, const QString& time, bool apply) {
        (void)ring, (void)date, (void)time, (void)apply;
        return false;
    }
    // Gives the focus to a control of the panel by objectName ("SliderDay", "picStar").
    virtual void FocusControl(const QString& objectName) = 0;
};

}  // namespace shellui
