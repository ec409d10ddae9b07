#pragma once
// The picture that draws the panel's rings (the main wheel), as the data-entry panel
// sees it. The panel computes every ring itself, on its session: it asks the picture
// first (BeginRing), computes (the session's ringRecomputed, which the picture follows
// by laying the ring out), then tells it the ring is done (EndRing). The wheel's link
// implements it and hands itself to the panel when it attaches (SetFollower); a test
// may stand in for it.
namespace shellui {

class RingFollower {
public:
    virtual ~RingFollower() = default;
    // Before ring 0, 1 or 2 is computed. False: it is not computed now (the picture
    // blanks it, has it switched off, or takes it after the redraw under way).
    virtual bool BeginRing(int ring) = 0;
    // After the computation of a ring that BeginRing let through.
    virtual void EndRing(int ring) = 0;
};

}  // namespace shellui
