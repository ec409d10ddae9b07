#pragma once
// The window tests' way to the data-entry panel's private handlers, for the one
// case no user event can give: a handler reached with an index its control array
// does not have. Everything else drives the panel through its controls (clicks,
// keys, focus) or its ChartEntry commands.
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/entrydates.h"
#include "shell/ui/entryheadings.h"
#include "shell/ui/entryplaces.h"

namespace shellui {

struct ChartEntryPanelTestAccess {
    ChartEntryPanel& p;
    void DTPicker_Click(int ring) { p.entryDates_->DTPicker_Click(ring); }
    void DTPicker_KeyUp(int ring, int key) { p.entryDates_->DTPicker_KeyUp(ring, key); }
    void DTPicker_DropDown(int ring) { p.entryDates_->DTPicker_DropDown(ring); }
    void DTPicker_CloseUp(int ring) { p.entryDates_->DTPicker_CloseUp(ring); }
    void DTPicker_GotFocus(int ring) { p.entryDates_->DTPicker_GotFocus(ring); }
    void DTPicker_LostFocus(int ring) { p.entryDates_->DTPicker_LostFocus(ring); }
    void ShowChartDate(int ring) { p.ShowChartDate(ring); }
    void txtDate_GotFocus(int index) { p.entryDates_->txtDate_GotFocus(index); }
    bool txtDate_KeyPress(int index, QChar& ch) { return p.entryDates_->txtDate_KeyPress(index, ch); }
    void txtDate_KeyUp(int index, int key, bool shift) { p.entryDates_->txtDate_KeyUp(index, key, shift); }
    void txtDate_LostFocus(int index) { p.entryDates_->txtDate_LostFocus(index); }
    void txtDate_DblClick(int index) { p.entryDates_->txtDate_DblClick(index); }
    void txtTime_KeyDown(int index, int key, bool shift) { p.entryDates_->txtTime_KeyDown(index, key, shift); }
    bool cboPlace_KeyPress(int ring, QChar ch) { return p.entryPlaces_->cboPlace_KeyPress(ring, ch); }
    void cboPlace_Change(int ring) { p.entryPlaces_->cboPlace_Change(ring); }
    void cboPlace_Click(int ring) { p.entryPlaces_->cboPlace_Click(ring); }
    void cboPlace_LostFocus(int ring) { p.entryPlaces_->cboPlace_LostFocus(ring); }
    void cboPlace_KeyUp(int ring, int key) { p.entryPlaces_->cboPlace_KeyUp(ring, key); }
    void lblPlace_Change(int ring) { p.entryPlaces_->lblPlace_Change(ring); }
    void lblPersession_Click(int index) { p.entryHeadings_->lblPersession_Click(index); }
};

}  // namespace shellui

namespace testsupport {
inline shellui::ChartEntryPanelTestAccess Handlers(shellui::divAdudozu& w) { return {w.panel()}; }
}  // namespace testsupport
