#pragma once
// The commands of the wheel that fills the main window's chart picture: the main
// window, the hand-back and the tool windows redraw and turn the wheel through
// these, never through the wheel's own classes. The wheel's link implements it
// and hands itself to the window (divAdudozu::SetWheel) when it attaches.
namespace shellui {

class WheelCommands {
public:
    virtual ~WheelCommands() = default;
    // Redraws ring 0 (radix), 1 (transit) or 2 (directed) through the wheel's redraw
    // road, which recomputes the ring through the window first.
    virtual void RedrawRing(int ring) = 0;
    // The wheel's face at a face angle (degrees) with rings 0 and 1, repainted.
    virtual void RotateAndRedraw(double faceAngle) = 0;
};

}  // namespace shellui
