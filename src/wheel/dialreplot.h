#pragma once
// The dial glyph re-plot: which factor glyphs take part in what the point hit list
// found on one point of the dial. Single factors get a ring mark around their glyph,
// listed midpoints a chord between their two glyphs, and, while the dial toolbar's
// filter button (Toolbar9 button 8) is down, the glyphs that take part in no hit are
// hidden. Everything is drawn on top of what the picture holds; nothing is cleared.
//
// The rows are the hit list's sub-items as texts (the list's own row layout); a row
// whose factor or ring text is no number, or whose factor has no glyph, is skipped.
#include "wheel/redraw.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace wheel {

// The sub-items of one hit row that the re-plot reads.
struct DialHitRow {
    QString orb;      // sub-item 4: degrees, a point, two-digit minutes ("-0.35")
    QString a, b, c;  // sub-items 6, 7, 8: factors A, B and C or the row marker
    QString ring;     // sub-item 17: 0 radix, 1 transit, 2 directed, 3 second directed
    QString aspect;   // sub-item 22: aspect class k
};
// Picks the sub-items out of a row's cells (any container of QString); missing
// cells stay empty.
template <typename Cells>
DialHitRow DialHitRowFromCells(const Cells& cells) {
    auto at = [&](size_t i) { return i < cells.size() ? cells[i] : QString(); };
    return {at(4), at(6), at(7), at(8), at(17), at(22)};
}

// The request that filled the list (HitListRequest and HitListPoint); with no list
// attached, NoDialHitRequest(): no kind, no factors, no ring.
inline formula::HitRequest NoDialHitRequest() { return {-1, -1, -1, -1, 0, -1}; }

// Flags by ring 0..3 and factor 0..21: the factor of that ring takes part in a hit.
using DialMarks = std::array<std::array<bool, 22>, 4>;

// Mode 0: midpoint chords of 90 degrees and up; 1: chords of 45 degrees and up (and
// 22.5 on the 90, 45 and 22.5-degree dials); 2: ring marks around single factors only.
// Rows are read from the last to the first. Other modes draw nothing but still place
// the rings. Returns the marks table of the run.
DialMarks RedrawDialStars(WheelContext c, const std::vector<DialHitRow>& rows, const formula::HitRequest& request,
                          int mode);

// The angle (arc-seconds on the drawn circle) at which factor f of a ring stands after
// the last spread layout: its slot's angle, or its dial angle when it has no slot.
engine::Angle SpreadDialAngle(const WheelState& w, const engine::ChartState& chart, int ring, int f);

// Parses the orb sub-item; false when it is no number.
bool ParseDialOrb(const QString& text, double& orb);

// What the date refresh and the framed re-plot run beyond the wheel itself; the
// window implements it.
class DialReplotHooks {
public:
    virtual ~DialReplotHooks() = default;
    virtual void ActivateGlyph(int index, int set) = 0;
    virtual void SelectGlyph(int index, int set) = 0;
    virtual void FillAspectGrid(int ringA, int lastFactor, int ringB, int mode) = 0;
    // Sets the ring toolbar's button 1 down (the aspect circle of the directed ring alone).
    virtual void PressNatalRingButton() = 0;
};

// The framed re-plot of the dial toolbar buttons 6 and 7 and of the date refresh:
// MidpointLineRedraw held, the rings outside the hit list's ring buttons hidden under
// the filter button, the focus re-activated on the chart-wheel face, the re-plot, the
// focus mark again.
void FramedDialReplot(WheelContext c, const std::vector<DialHitRow>& rows, const formula::HitRequest& request,
                      int mode, DialReplotHooks& hooks);

// After an edit of the birth or transit date or time: view 0 re-draws the midpoint
// chords of 45 degrees and up, view 1 the aspect circle. Other views do nothing.
void RefreshDialAfterDateChange(WheelContext c, const std::vector<DialHitRow>& rows,
                                const formula::HitRequest& request, int view, DialReplotHooks& hooks);

}  // namespace wheel
