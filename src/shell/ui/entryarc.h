#pragma once
// The arc side of the data-entry panel: the arc label lblSolarArc (the directed arc
// and its method) and the arc box FrameArc with txtSolarArc and its steps
// cboSolarArc, which share the age row. The box's Enter is the one way an arc
// becomes a transit date (txtSolarArc_Enter); the panel's EnterSolarArc and the
// arc list come through it.
//
// The controls are the panel's members, made here; their events come here.
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include <QObject>
#include <QString>

class QEvent;

namespace shellui {

class ChartEntryPanel;

class EntryArc : public QObject {
    Q_OBJECT
public:
    EntryArc(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view);

    // Makes lblSolarArc and the arc box into the panel (the stepping row lays them out).
    void Build();

    // --- handlers
    // The arc label: the progressed date, the other lunar-arc variant, or the arc box.
    void lblSolarArc_DblClick();
    void lblSolarArc_MouseDown(Qt::MouseButton button);
    void cboSolarArc_Click();
    void cboSolarArc_GotFocus();
    bool cboSolarArc_KeyPress(QChar ch);
    // The arc box. KeyPress returns false when the key is swallowed; `ch` may be
    // translated. KeyUp steps the arc with the arrow keys (old key codes 38, 40).
    void txtSolarArc_GotFocus();
    void txtSolarArc_LostFocus();
    bool txtSolarArc_KeyPress(QChar& ch);
    void txtSolarArc_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void txtSolarArc_DblClick();
    // Enter: the arc completed to D:M:S becomes the transit date, solar arc V1 is
    // selected, the box and its list go; a failing step moves the focus on instead.
    void txtSolarArc_Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The transit date for the arc text and the rings recomputed under solar arc V1.
    // False, and the later steps left undone, when the arc gives no date.
    bool applyArcText(const QString& text);
    void hideArcEntry();

    ChartEntryPanel& panel_;
    engine::ChartState& state_;
    engine::ChartView& view_;
};

}  // namespace shellui
