#pragma once
// The natal/transit swap of the File menu as plain values: what the data-entry
// panel shows of both rings before the swap, and what it shows after.
#include <QString>
#include <array>

namespace shell {

struct ChartSwapRing {
    int dateSerial = 0;                  // the ring's date picker, days from 30 December 1899
    QString time;                        // txtTime(ring)
    int placeIndex = 0;                  // cboPlace(ring) list position
    std::array<QString, 9> place{};      // the nine place fields of the ring
    QString placeLabel;                  // lblPlace(ring)
    bool placeFrameShown = false;        // FramePlace(ring)
    QString heading;                     // lblShow(ring)
};

struct ChartSwapValues {
    std::array<ChartSwapRing, 2> ring{};
    QString name;                        // txtName
};

// The list position of the hand-typed place ("พิกัดประเทศไทย"), the last of cboPlace.
constexpr int kOtherPlacePosition = 78;

// Swaps the natal and the transit chart: dates, times, list positions and headings
// change places; a ring that now stands on the hand-typed place takes the other
// ring's place fields and label and shows its place frame, any other ring hides it
// and keeps its fields. The name takes the transit heading. Swapping twice gives
// back both charts except the name, which follows the heading.
void SwapNatalTransit(ChartSwapValues& v);

}  // namespace shell
