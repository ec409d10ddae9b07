/*
 * Keeps the tool windows' picks and flags in a PendingPicks held by reference, which must outlive
 * the sink; the window is held by a QPointer and may go first. The hit-list half answers with
 * empty or zero values.
 */
#include "shell/ui/toolcontextparts.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/windowhelpers.h"

#include <QWidget>

namespace shellui {

// ---------------------------------------------------------------- picks

void WindowPickSink::Post(shell::Pick pick) {
    // Stored before the activation below, which is what applies it; with the window gone the pick
    // still waits here.
    pending_.Post(std::move(pick));
    if (window_) window_->activateWindow();
}

void WindowPickSink::Activate() {
    if (window_) window_->activateWindow();
}

void WindowPickSink::Clear(int entry) { pending_.Clear(entry); }

const shell::Pick* WindowPickSink::Peek(int entry) const { return pending_.Peek(entry); }

void WindowPickSink::RaiseFlag(bool shell::PendingPicks::*flag) {
    // The caller names the flag by member pointer, so one method serves every bool of
    // PendingPicks; a null pointer changes nothing.
    if (flag) pending_.*flag = true;
}

void WindowPickSink::LowerFlag(bool shell::PendingPicks::*flag) {
    if (flag) pending_.*flag = false;
}

void WindowPickSink::MoveMainWindow(QPoint topLeft) {
    if (window_) PlaceWindow(window_, QRect(topLeft, window_->size()));
}

// ---------------------------------------------------------------- no hit list

std::array<int16_t, 6> NoHitList::HitListRequest() const { return {}; }
std::array<QString, 14> NoHitList::HeaderBoxes() const { return {}; }
QString NoHitList::HeaderBoxTip(int) const { return {}; }
QFont NoHitList::HeaderBoxFont(int) const { return {}; }
std::array<int16_t, 3> NoHitList::SelectedFactors() const { return {}; }
bool NoHitList::RelationListShown() const { return false; }
void NoHitList::SetRelationListShown(bool) {}
void NoHitList::Snapshot(search::HitOptions&) const {}
// Rows already in the caller's vector stay: it is not cleared.
void NoHitList::Rows(std::vector<search::HitRow>&) const {}
int NoHitList::PictureRing() const { return 0; }
// `run` is dropped uncalled, and the default connection returned tests false.
QMetaObject::Connection NoHitList::OnFilled(QObject*, std::function<void()>) { return {}; }
RelocationFocus NoHitList::CurrentRelocationFocus() const { return {}; }
void NoHitList::EndPictureListDrag() {}
void NoHitList::FormulaSearchRows(std::vector<search::FormulaListRow>&) const {}
void NoHitList::ZoomWindowLoaded() {}
void NoHitList::ZoomWindowUnloaded() {}
void NoHitList::FillMidpointZoom() {}

}  // namespace shellui
