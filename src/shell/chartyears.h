#pragma once
// The years the chart's typed date fields hold (16 bits, Christian era): the typed
// frames read no year outside them, and the year label beside a picker shows any of
// them (engine::EraYearText).
namespace shell {
constexpr int kFirstChartYear = -32768;
constexpr int kLastChartYear = 32767;
}  // namespace shell
