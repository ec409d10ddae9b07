#pragma once
// The solar-arc search windows' computation: the person's true solar arc by date and
// the period's arc table, the relation rows of each window's generator, the walk that
// dates the relations inside the period, the period's dates, and the hit texts. Plain
// Qt Core over the chart engine and the store; the windows (arcsearch/ui) call it.
namespace arcsearch {

// The twelve windows share one machinery; a window's differences are data.
inline constexpr int kSearchWindowCount = 12;

}  // namespace arcsearch
