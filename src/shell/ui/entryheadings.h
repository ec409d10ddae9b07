#pragma once
// The person fields and the chart headings of the data-entry panel: the name box
// txtName with its caption lblPersession(6) (a click saves the session), the hidden
// record ids, the event name txtNoteView, the category combo cboCategory and the
// gender mark imgGender; for each ring the heading lblShow over its step labels, the
// data label lblShowData (date, time and place, filled and blanked by the mouse) and
// the session notes lblPersession(0..5).
//
// The controls are the panel's members, made here; their events come here.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QObject>
#include <QString>

class QEvent;
class QGridLayout;

namespace shellui {

class ChartEntryPanel;

class EntryHeadings : public QObject {
    Q_OBJECT
public:
    EntryHeadings(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view);

    // The person fields, rows 0 and 1 of the panel's grid.
    void BuildPersonFields(QGridLayout* grid);
    // A ring's heading over its step labels, at row `base`.
    void BuildRingHeading(QGridLayout* grid, int ring, int base);
    // A ring's data label and its typed-date note, at row base + 5.
    void PlaceDataRow(QGridLayout* grid, int ring, int base);

    // The gender mark and its tool tip for the panel's CurrentGender.
    void showGender();

    // --- handlers
    bool cboCategory_KeyPress(QChar ch);
    void cboCategory_LostFocus();
    void imgGender_Click();
    void lblPersession_Click(int index);
    // A press on a chart heading: the left button brings back the stored session of
    // that ring, the right button blanks the heading or writes it anew.
    void lblShow_MouseDown(int index, Qt::MouseButton button);
    // The data label of a ring: filled with its date, time and place, or blanked.
    void lblShowData_DblClick(int ring);
    void lblShowData_MouseDown(int ring, Qt::MouseButton button);
    void lblShowData_Click(int ring);
    // The data label's fixed width beside the sidereal marker (shown or hidden).
    void fitDataRow(int ring);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString ChartDataText(int ring) const;

    ChartEntryPanel& panel_;
    engine::ChartState& state_;
    engine::ChartView& view_;
};

}  // namespace shellui
