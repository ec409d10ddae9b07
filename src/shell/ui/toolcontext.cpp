#include "shell/ui/toolcontextparts.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/windowhelpers.h"

#include <QWidget>

namespace shellui {

// ---------------------------------------------------------------- picks

void WindowPickSink::Post(shell::Pick pick) {
    pending_.Post(std::move(pick));
    if (window_) window_->activateWindow();
}

void WindowPickSink::Activate() {
    if (window_) window_->activateWindow();
}

void WindowPickSink::Clear(int entry) { pending_.Clear(entry); }

const shell::Pick* WindowPickSink::Peek(int entry) const { return pending_.Peek(entry); }

void WindowPickSink::RaiseFlag(bool shell::PendingPicks::*flag) {
    if (flag) pending_.*flag = true;
}

void WindowPickSink::LowerFlag(bool shell::PendingPicks::*flag) {
    if (flag) pending_.*flag = false;
}

void WindowPickSink::MoveMainWindow(QPoint topLeft) {
    if (window_) PlaceWindow(window_, QRect(topLeft, window_->size()));
}

// ---------------------------------------------------------------- the window's wheel

WheelCommands* WindowWheel::wheel_() const { return window_.wheel(); }

OptionWindowServices* WindowWheel::OptionServices() const { return window_.optionServices(); }

void WindowWheel::RedrawRing(int ring) {
    if (WheelCommands* w = wheel_()) w->RedrawRing(ring);
}
void WindowWheel::RotateAndRedraw(double faceAngle) {
    if (WheelCommands* w = wheel_()) w->RotateAndRedraw(faceAngle);
}
void WindowWheel::HighlightGlyph(int factor, int ring, int marker, bool mirror) {
    if (WheelCommands* w = wheel_()) w->HighlightGlyph(factor, ring, marker, mirror);
}
void WindowWheel::MarkPicturePoint(engine::Angle position, int marker) {
    if (WheelCommands* w = wheel_()) w->MarkPicturePoint(position, marker);
}
void WindowWheel::MarkPicturePointOnRing(engine::Angle position, int marker, int ring) {
    if (WheelCommands* w = wheel_()) w->MarkPicturePointOnRing(position, marker, ring);
}
void WindowWheel::DrawPictureLine(int line, engine::Angle a, engine::Angle b) {
    if (WheelCommands* w = wheel_()) w->DrawPictureLine(line, a, b);
}
void WindowWheel::DrawPictureLineOnRing(int line, engine::Angle a, engine::Angle b, int ring) {
    if (WheelCommands* w = wheel_()) w->DrawPictureLineOnRing(line, a, b, ring);
}
void WindowWheel::DrawAspectLine(int line, engine::Angle a, engine::Angle b, int ring, int aspect) {
    if (WheelCommands* w = wheel_()) w->DrawAspectLine(line, a, b, ring, aspect);
}
void WindowWheel::DrawAspectLineRings(int line, engine::Angle a, engine::Angle b, int ring, int aspect) {
    if (WheelCommands* w = wheel_()) w->DrawAspectLineRings(line, a, b, ring, aspect);
}
void WindowWheel::SetAspectSignTip(int line, const QString& tip) {
    if (WheelCommands* w = wheel_()) w->SetAspectSignTip(line, tip);
}
void WindowWheel::HideMarkers() {
    if (WheelCommands* w = wheel_()) w->HideMarkers();
}
void WindowWheel::HideAspectMarks() {
    if (WheelCommands* w = wheel_()) w->HideAspectMarks();
}
void WindowWheel::DrawWheelAspects(int ringA, int last, int ringB, int factor) {
    if (WheelCommands* w = wheel_()) w->DrawWheelAspects(ringA, last, ringB, factor);
}
void WindowWheel::HideAspectLines() {
    if (WheelCommands* w = wheel_()) w->HideAspectLines();
}
void WindowWheel::ResetPlotCounter() {
    if (WheelCommands* w = wheel_()) w->ResetPlotCounter();
}
bool WindowWheel::RingAspectsChosen(int ring) const {
    const WheelCommands* w = wheel_();
    return w && w->RingAspectsChosen(ring);
}
void WindowWheel::SendLunations(const std::vector<SentMoment>& moments) {
    if (WheelCommands* w = wheel_()) w->SendLunations(moments);
}
bool WindowWheel::GlyphShown(int set, int index) const {
    const WheelCommands* w = wheel_();
    return w && w->GlyphShown(set, index);
}
QColor WindowWheel::GlyphColour(int set, int index) const {
    const WheelCommands* w = wheel_();
    return w ? w->GlyphColour(set, index) : QColor();
}
std::array<bool, 4> WindowWheel::Toolbar2Pressed() const {
    const WheelCommands* w = wheel_();
    return w ? w->Toolbar2Pressed() : WheelCommands::Toolbar2Pressed();
}
void WindowWheel::PressToolbar2(int button) {
    if (WheelCommands* w = wheel_()) w->PressToolbar2(button);
}
int WindowWheel::WheelRotation() const {
    const WheelCommands* w = wheel_();
    return w ? w->WheelRotation() : 0;
}
WheelBoxes WindowWheel::Boxes() const {
    const WheelCommands* w = wheel_();
    return w ? w->Boxes() : WheelBoxes{};
}
QString WindowWheel::FormulaText() const {
    const WheelCommands* w = wheel_();
    return w ? w->FormulaText() : QString();
}
void WindowWheel::SetResultText(const QString& text) {
    if (WheelCommands* w = wheel_()) w->SetResultText(text);
}
void WindowWheel::SetManualVisible(bool shown) {
    if (WheelCommands* w = wheel_()) w->SetManualVisible(shown);
}
const formula::FormulaServices* WindowWheel::FormulaServices() const {
    const WheelCommands* w = wheel_();
    return w ? w->FormulaServices() : nullptr;
}

QTextEdit* WindowWheel::ReportPane() const {
    const WheelCommands* w = wheel_();
    return w ? w->ReportPane() : nullptr;
}
void WindowWheel::ShowReportPage() {
    if (WheelCommands* w = wheel_()) w->ShowReportPage();
}

void WindowWheel::PlotFormulaPointPair(int kind, int ring, int a, int b, int c, bool refocus) {
    if (WheelCommands* w = wheel_()) w->PlotFormulaPointPair(kind, ring, a, b, c, refocus);
}
void WindowWheel::PlotPictureOfFactors(int kind, int a, int b, int c, int ring) {
    if (WheelCommands* w = wheel_()) w->PlotPictureOfFactors(kind, a, b, c, ring);
}
void WindowWheel::GlyphDblClick(const QString& array, int index) {
    if (WheelCommands* w = wheel_()) w->GlyphDblClick(array, index);
}
void WindowWheel::GlyphClick(const QString& array, int index) {
    if (WheelCommands* w = wheel_()) w->GlyphClick(array, index);
}
void WindowWheel::PlaceAnalysisMarker(engine::Angle position) {
    if (WheelCommands* w = wheel_()) w->PlaceAnalysisMarker(position);
}
void WindowWheel::ResetFormulaPoints() {
    if (WheelCommands* w = wheel_()) w->ResetFormulaPoints();
}
void WindowWheel::PrimeComposer(int ring, int factor, int variant) {
    if (WheelCommands* w = wheel_()) w->PrimeComposer(ring, factor, variant);
}
void WindowWheel::WriteDirectedPair(int factor, bool bothCells) {
    if (WheelCommands* w = wheel_()) w->WriteDirectedPair(factor, bothCells);
}
void WindowWheel::ShowRadixFormulaPoint(int factor) {
    if (WheelCommands* w = wheel_()) w->ShowRadixFormulaPoint(factor);
}
void WindowWheel::ShowDirectionFormulaPoint(int factor) {
    if (WheelCommands* w = wheel_()) w->ShowDirectionFormulaPoint(factor);
}
void WindowWheel::PlaceFormulaGlyph2(int ring) {
    if (WheelCommands* w = wheel_()) w->PlaceFormulaGlyph2(ring);
}
void WindowWheel::ActivateGlyph(int index, int set) {
    if (WheelCommands* w = wheel_()) w->ActivateGlyph(index, set);
}
void WindowWheel::ActivateFocusedGlyph() {
    if (WheelCommands* w = wheel_()) w->ActivateFocusedGlyph();
}
void WindowWheel::SetFocusPoint(int index, int set) {
    if (WheelCommands* w = wheel_()) w->SetFocusPoint(index, set);
}
void WindowWheel::PlaceVertexPoint(int ring) {
    if (WheelCommands* w = wheel_()) w->PlaceVertexPoint(ring);
}
void WindowWheel::ExplainTransitFormulaPoint(int glyph) {
    if (WheelCommands* w = wheel_()) w->ExplainTransitFormulaPoint(glyph);
}
void WindowWheel::FormulaEnter(const QString& text) {
    if (WheelCommands* w = wheel_()) w->FormulaEnter(text);
}
void WindowWheel::SetFormulaText(const QString& text) {
    if (WheelCommands* w = wheel_()) w->SetFormulaText(text);
}
void WindowWheel::DegreeEnter(const QString& text) {
    if (WheelCommands* w = wheel_()) w->DegreeEnter(text);
}
void WindowWheel::SetManualFactors(int a, int b, int c) {
    if (WheelCommands* w = wheel_()) w->SetManualFactors(a, b, c);
}
void WindowWheel::SetFormulaFactors(const std::array<int, 5>& cells) {
    if (WheelCommands* w = wheel_()) w->SetFormulaFactors(cells);
}
void WindowWheel::SetToolPointMade(const std::array<int, 4>& cells, const QString& record) {
    if (WheelCommands* w = wheel_()) w->SetToolPointMade(cells, record);
}
void WindowWheel::PlaceManualPoint(engine::Angle position, const QString& toolTip) {
    if (WheelCommands* w = wheel_()) w->PlaceManualPoint(position, toolTip);
}
void WindowWheel::ManualDblClick() {
    if (WheelCommands* w = wheel_()) w->ManualDblClick();
}
void WindowWheel::ShowManualPointMeaning() {
    if (WheelCommands* w = wheel_()) w->ShowManualPointMeaning();
}
int WindowWheel::DirectedFirstFactor() const {
    const WheelCommands* w = wheel_();
    return w ? w->DirectedFirstFactor() : -1;
}
std::pair<int, int> WindowWheel::ComposedRadixPair() const {
    const WheelCommands* w = wheel_();
    return w ? w->ComposedRadixPair() : std::pair<int, int>(-1, -1);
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
void NoHitList::Rows(std::vector<search::HitRow>&) const {}
int NoHitList::PictureRing() const { return 0; }
QMetaObject::Connection NoHitList::OnFilled(QObject*, std::function<void()>) { return {}; }
RelocationFocus NoHitList::CurrentRelocationFocus() const { return {}; }
void NoHitList::EndPictureListDrag() {}
void NoHitList::FormulaSearchRows(std::vector<search::FormulaListRow>&) const {}
void NoHitList::ZoomWindowLoaded() {}
void NoHitList::ZoomWindowUnloaded() {}
void NoHitList::FillMidpointZoom() {}

}  // namespace shellui
