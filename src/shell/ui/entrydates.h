#pragma once
// The date and time side of the data-entry panel: for each ring the date picker
// DTPicker with the long date txtShowDate over it and the typed box txtDate over
// both, the year label lblKorSor and the time box txtTime; and the typed-date frames
// FramePlace(2..3) with their date and time boxes txtDate(2..3), txtTime(2..3) and
// their OK buttons. The buttons cmdThaiMap(0..5) come here too: (0..1) open the
// Thailand map for a ring, (2..3) switch the typed-date frames, (4..5) apply them.
//
// A date read ends in the panel's change handling (DTPicker_Change, the ChartEntry
// command RingDateChanged) or in finishDateRead; the recomputation is the panel's.
// The controls are the panel's members, made here; their events come here.
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "shell/chartdate.h"

#include <QObject>
#include <QString>

#include <array>

class QEvent;
class QGridLayout;

namespace shellui {

class ChartEntryPanel;

class EntryDates : public QObject {
    Q_OBJECT
public:
    EntryDates(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view);

    // A ring's picker row (row base + 1): the picker, the long date, the typed box,
    // the year label and the time box, with the picker's events.
    void BuildRingDate(QGridLayout* grid, int ring, int base);
    // A ring's typed-date frame FramePlace(ring + 2), at row base + 4.
    void BuildTypedFrame(QGridLayout* grid, int ring, int base);
    // Once every ring is built: the buttons cmdThaiMap(0..5) and the date and time boxes.
    void BindBoxes();

    // --- a moment written from code (the panel's SetRingMoment, SetTypedRingMoment)
    // The picker row whole (picker, time box unless `time` is empty, long date, year)
    // and, in typed-date mode, the ring's typed frame as if the moment had been typed.
    // Nothing is computed. False, nothing written, when the picker cannot hold the day.
    bool WriteMoment(int ring, const QDate& date, const QString& time);
    // The typed frame's date (unless empty) and time, the picker row too whenever the
    // picker can hold the day; `apply` then runs the frame's OK button. Closed typed
    // rows open first, on the charts shown.
    bool WriteTypedMoment(int ring, const QString& date, const QString& time, bool apply);

    // Closes the typed rows when both rings' typed rows show days their pickers hold,
    // each ring left on its row's moment; true when the rows are closed (or were).
    bool CloseTypedRows();

    // --- handlers
    void DTPicker_Click(int ring);
    void DTPicker_KeyDown(int ring);
    void DTPicker_KeyUp(int ring, int key);
    void DTPicker_DropDown(int ring);
    void DTPicker_CloseUp(int ring);
    void DTPicker_GotFocus(int ring);
    void DTPicker_LostFocus(int ring);
    // Index 0..3 (2, 3: the typed-date frames of rings 0, 1). KeyPress returns
    // false when the key is swallowed; `ch` may be translated.
    void txtDate_GotFocus(int index);
    bool txtDate_KeyPress(int index, QChar& ch);
    void txtDate_KeyUp(int index, int key, bool shift);
    void txtDate_LostFocus(int index);
    void txtDate_DblClick(int index);
    // The time boxes txtTime(0..3) (2, 3: the typed-date frames). KeyPress returns
    // false when the key is swallowed; `ch` may be translated.
    void txtTime_Change(int index);
    void txtTime_GotFocus(int index);
    bool txtTime_KeyPress(int index, QChar& ch);
    void txtTime_KeyDown(int index, int key, bool shift);
    void txtTime_KeyUp(int index, int key);
    void txtTime_LostFocus(int index);
    void cmdThaiMap_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pickerRowHolds(int ring, const QDate& date, const QString& time) const;
    bool writePickerRow(int ring, const QDate& date, const QString& time);
    void typedFrameTakes(int ring, const QDate& date, const QString& time);
    // Shows the typed rows, both on the moment of the chart shown; `ownRing`'s frame
    // (0, 1) then takes `ownDate`. Every road that opens them comes here.
    void openTypedRows(int ownRing = -1, const QString& ownDate = QString());
    bool closeTypedRows(int* refused = nullptr);
    void readTypedFrames();
    void recomputeFromPickers();
    void noteYearReading(const shell::YearReading& reading);
    // Refuses the date box `index` (0..3): a message, the box back on its last date.
    void refuseDate(int index, bool say = true);
    // The end of every date text read that does not go on into the picker's change
    // handling: the flags return to their resting state, as that handling leaves them.
    void finishDateRead();
    // Checks the time box `index` (0..3); an impossible time is reported and the box
    // gets back its last accepted text. False when the text was refused.
    bool acceptTimeText(int index);
    int ringOfIndex(int index) const { return index >= 2 ? index - 2 : index; }

    ChartEntryPanel& panel_;
    engine::ChartState& state_;
    engine::ChartView& view_;
    std::array<QString, 2> acceptedDate_{};   // typed boxes 2, 3: the text they had on getting the focus
    bool parsingDate_ = false;
    bool checkingTime_ = false;
};

}  // namespace shellui
