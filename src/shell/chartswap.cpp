#include "shell/chartswap.h"

namespace shell {

void SwapNatalTransit(ChartSwapValues& v) {
    const ChartSwapValues saved = v;
    ChartSwapRing& natal = v.ring[0];
    ChartSwapRing& transit = v.ring[1];
    transit.dateSerial = saved.ring[0].dateSerial;
    natal.dateSerial = saved.ring[1].dateSerial;
    transit.time = saved.ring[0].time;
    natal.time = saved.ring[1].time;
    natal.heading = saved.ring[1].heading;
    v.name = saved.ring[1].heading;
    transit.placeIndex = saved.ring[0].placeIndex;
    natal.placeIndex = saved.ring[1].placeIndex;
    for (int r = 0; r < 2; ++r) {
        ChartSwapRing& ring = v.ring[size_t(r)];
        const ChartSwapRing& other = saved.ring[size_t(1 - r)];
        ring.placeFrameShown = ring.placeIndex == kOtherPlacePosition;
        if (ring.placeFrameShown) {
            ring.place = other.place;
            ring.placeLabel = other.placeLabel;
        }
    }
    transit.heading = saved.ring[0].heading;
}

}  // namespace shell
