#include "dials/ui/dialwindowframe.h"

#include "shell/ui/windowhelpers.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace dialsui {

dials::DialFrame DialFrameOf(const QWidget& dial) {
    dials::DialFrame f;
    const QRect frame = dial.frameGeometry();
    f.left = frame.left() * kTwipsPerPixel;
    f.top = frame.top() * kTwipsPerPixel;
    f.width = dial.width() * kTwipsPerPixel;
    f.height = (dial.height() + kCaptionPixels) * kTwipsPerPixel;
    f.sizableBorder = true;
    f.innerHeightPixels = dial.height();
    return f;
}

dials::DialFrame ClientFrameOf(const QWidget& dial) {
    dials::DialFrame f = DialFrameOf(dial);
    f.innerHeightPixels = std::min(dial.height(), dial.width());
    return f;
}

dials::MainFrame MainFrameOf(const QWidget* main) {
    dials::MainFrame m;
    if (!main) return m;
    const QRect frame = main->frameGeometry();
    m.left = frame.left() * kTwipsPerPixel;
    m.top = frame.top() * kTwipsPerPixel;
    m.height = frame.height() * kTwipsPerPixel;
    m.minimized = main->isMinimized();
    return m;
}

dials::DialScreen DialScreenOf(const QWidget& dial, const QWidget* main) {
    dials::DialScreen sc;
    const QScreen* screen = dial.screen();
    if (!screen && main) screen = main->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        sc.width = area.width() * kTwipsPerPixel;
        sc.height = area.height() * kTwipsPerPixel;
    }
    sc.twipsPerPixel = kTwipsPerPixel;
    return sc;
}

void ApplyDialFrame(QWidget& dial, const dials::DialFrame& f) {
    const int w = int(std::lround(double(f.width) / kTwipsPerPixel));
    const int h = int(std::lround(double(f.height) / kTwipsPerPixel)) - (f.sizableBorder ? kCaptionPixels : 0);
    const QPoint at(int(std::lround(double(f.left) / kTwipsPerPixel)), int(std::lround(double(f.top) / kTwipsPerPixel)));
    shellui::PlaceWindow(&dial, QRect(at, w > 0 && h > 0 ? QSize(w, h) : dial.size()));
}

void KeepDialOnScreen(QWidget& dial, const dials::DialFrame& f, const dials::DialScreen& sc) {
    if (sc.height <= 0 || sc.width <= 0) return;
    int w = dial.width(), h = dial.height();
    if (f.height + 10 > sc.height) h = (sc.height - 10) / kTwipsPerPixel - kCaptionPixels;
    if (f.width + 10 > sc.width) w = (sc.width - 10) / kTwipsPerPixel;
    if (w != dial.width() || h != dial.height()) dial.resize(w, h);
}

}  // namespace dialsui
