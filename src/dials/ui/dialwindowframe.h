#pragma once
// The dial windows' frames in twips (15 to a pixel), as the fit arithmetic of
// dials/dialfit.h reads them: the dial window's own frame, the main window's, the
// screen's work area, and a computed frame put back onto the window.
#include "dials/dialfit.h"

class QWidget;

namespace dialsui {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kCaptionPixels = 20;   // the caption allowance of a sizable window (300 twips)

dials::DialFrame DialFrameOf(const QWidget& dial);
// The same with the room the client has for the square picture as its inner height:
// the client's height, and no more than its width (a window the program made higher
// only, which the next layout squares again).
dials::DialFrame ClientFrameOf(const QWidget& dial);
// The main window's frame; an empty frame when there is none.
dials::MainFrame MainFrameOf(const QWidget* main);
// The work area of the dial's screen (else the main window's).
dials::DialScreen DialScreenOf(const QWidget& dial, const QWidget* main);
void ApplyDialFrame(QWidget& dial, const dials::DialFrame& frame);
// A resized window larger than the screen cut back to 10 twips less than the screen
// (the fit at the next click or mouse move squares it).
void KeepDialOnScreen(QWidget& dial, const dials::DialFrame& frame, const dials::DialScreen& screen);

}  // namespace dialsui
