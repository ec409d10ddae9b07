#include "dials/ui/dialwindowframe.h"

#include "shell/ui/windowhelpers.h"
#include "shell/ui/windowplacement.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace dialsui {

dials::DialFrame DialFrameOf(const QWidget& dial) {
    // The frame's corner with the client's size, as a frame the window is given is read.
    return DialFrameAt(QRect(dial.frameGeometry().topLeft(), dial.size()));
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

void KeepDialSquare(QWidget& dial) {
    if (dial.width() == dial.height()) return;
    const int side = std::min(dial.width(), dial.height());
    shellui::PlaceWindow(&dial, QRect(dial.frameGeometry().topLeft(), QSize(side, side)));
}

dials::DialFrame DialFrameAt(const QRect& wanted) {
    dials::DialFrame f;
    f.left = wanted.left() * kTwipsPerPixel;
    f.top = wanted.top() * kTwipsPerPixel;
    f.width = wanted.width() * kTwipsPerPixel;
    f.height = (wanted.height() + kCaptionPixels) * kTwipsPerPixel;
    f.sizableBorder = true;
    f.innerHeightPixels = wanted.height();
    return f;
}

namespace {
constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
// The window manager's answer to a state change, waited for at most this long.
constexpr int kAnswerMs = 1000;
}  // namespace

DialMaximise::DialMaximise(QWidget& dial, Roads roads) : dial_(dial), roads_(std::move(roads)) {
    wait_.setSingleShot(true);
    wait_.setInterval(kAnswerMs);
    QObject::connect(&wait_, &QTimer::timeout, &dial, [this] {
        if (stage_ == Stage::Maximised) leaveMaximised();
        else if (stage_ == Stage::Leaving) layOut();
    });
}

bool DialMaximise::Active() const { return stage_ != Stage::None || (dial_.windowState() & kLarge); }

void DialMaximise::StateChanged() {
    const Qt::WindowStates state = dial_.windowState();
    const bool large = dial_.isVisible() && !(state & Qt::WindowMinimized) && (state & kLarge);
    if (!large) {
        // The window manager took it back itself.
        if (stage_ == Stage::Maximised) {
            stage_ = Stage::None;
            wait_.stop();
        }
        return;
    }
    if (stage_ != Stage::None) return;
    // The frame it had: its client's place and size kept for the normal state, and
    // the frame around it then (a maximised window may be framed otherwise).
    QRect client = dial_.normalGeometry();
    if (!client.isValid()) client = dial_.geometry();
    const QMargins frame = shellui::WindowFrame(&dial_);
    from_ = QRect(client.topLeft() - QPoint(frame.left(), frame.top()), client.size());
    stage_ = Stage::Maximised;
    // Left once the window manager has given the maximised size (a window taken back
    // before would get that size after the layout).
    if (dial_.size() != client.size())
        QTimer::singleShot(0, &dial_, [this] { leaveMaximised(); });
    else
        wait_.start();
}

void DialMaximise::Resized(bool spontaneous) {
    if (!spontaneous) return;
    if (stage_ == Stage::Maximised && (dial_.windowState() & kLarge))
        QTimer::singleShot(0, &dial_, [this] { leaveMaximised(); });
    // The window manager has framed it as a normal window again.
    else if (stage_ == Stage::Leaving && !(dial_.windowState() & kLarge))
        QTimer::singleShot(0, &dial_, [this] { layOut(); });
}

void DialMaximise::leaveMaximised() {
    if (stage_ != Stage::Maximised) return;
    if (!(dial_.windowState() & kLarge)) {
        stage_ = Stage::None;
        wait_.stop();
        return;
    }
    stage_ = Stage::Leaving;
    // Laid out once the window manager has put the normal frame back (its size
    // comes with it): placed before, the frame would be measured as the maximised one.
    wait_.start();
    dial_.setWindowState(dial_.windowState() & ~kLarge);
}

void DialMaximise::layOut() {
    if (stage_ != Stage::Leaving) return;
    stage_ = Stage::None;
    wait_.stop();
    if (!laidOut_.isNull() && from_ == laidOut_) {
        laidOut_ = QRect();
        roads_.restore(before_);
        return;
    }
    before_ = from_;
    roads_.layOutToScreenHeight(from_);
    laidOut_ = QRect(dial_.frameGeometry().topLeft(), dial_.size());
}

}  // namespace dialsui
