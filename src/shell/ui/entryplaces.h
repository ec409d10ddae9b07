#pragma once
// The place side of the data-entry panel: for each ring the place combo cboPlace
// (typed prefixes find a place, Ctrl+Z opens the atlas, Ctrl+B in the transit takes
// the radix place), the place toolbar and the typed-date switch beside it, and the
// own-place frame FramePlace with the hand-typed place lblPlace and the Thailand
// map's button. A place change redraws from its ring.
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

class EntryPlaces : public QObject {
    Q_OBJECT
public:
    EntryPlaces(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view);

    // A ring's place row (row base + 2) and its own-place frame (row base + 3).
    void BuildRingPlace(QGridLayout* grid, int ring, int base);

    // Selecting a list position from code runs the Click handling, as a user's click.
    void SelectPlace(int ring, int position);
    // The own place's name in its ring's combo in place of the list entry's.
    void showOwnPlaceName(int ring);

    // --- handlers
    bool cboPlace_KeyPress(int ring, QChar ch);
    void cboPlace_Change(int ring);
    void cboPlace_Click(int ring);
    void cboPlace_GotFocus(int ring);
    void cboPlace_LostFocus(int ring);
    void cboPlace_KeyUp(int ring, int key);
    void lblPlace_Change(int ring);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChartEntryPanel& panel_;
    engine::ChartState& state_;
    engine::ChartView& view_;
};

}  // namespace shellui
