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
    // A window the window manager holds maximised in some direction would be refused
    // the frame: it is asked to leave the maximise first (it answers in order).
    if (!(dial.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        shellui::WindowManagerMaximised(&dial).any())
        shellui::AskNotMaximised(&dial);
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
// The window manager's answer to a state change, waited for at most this long, and
// looked for this often meanwhile.
constexpr int kAnswerMs = 1000;
constexpr int kLookMs = 50;
// The window manager's answer to a size asked for: looked for this many times.
constexpr int kSizeLooks = 40;

bool Large(const QWidget& w) { return w.windowState() & kLarge; }
QRect FrameAndClient(const QWidget& w) { return QRect(w.frameGeometry().topLeft(), w.size()); }
}  // namespace

DialMaximise::DialMaximise(QWidget& dial, Roads roads) : dial_(dial), roads_(std::move(roads)) {
    wait_.setSingleShot(true);
    wait_.setInterval(kAnswerMs);
    QObject::connect(&wait_, &QTimer::timeout, &dial, [this] {
        if (stage_ == Stage::Maximised) leaveMaximised();
        else if (stage_ == Stage::Leaving) layOut();
    });
    look_.setInterval(kLookMs);
    QObject::connect(&look_, &QTimer::timeout, &dial, [this] { lookFramedAgain(); });
    shellui::WatchWindowManagerState(&dial, [this] { windowManagerStateChanged(); });
}

bool DialMaximise::Active() const { return stage_ != Stage::None || Large(dial_); }

void DialMaximise::StateChanged() {
    const Qt::WindowStates state = dial_.windowState();
    const bool large = dial_.isVisible() && !(state & Qt::WindowMinimized) && (state & kLarge);
    if (!large) {
        // The window manager took it back itself.
        if (stage_ == Stage::Maximised && !shellui::WindowManagerMaximised(&dial_).any()) {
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
    fromFramedAgain_ = false;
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
    if (stage_ == Stage::None) {
        windowManagerStateChanged();
        return;
    }
    if (stage_ == Stage::Maximised && Large(dial_))
        QTimer::singleShot(0, &dial_, [this] { leaveMaximised(); });
    // The window manager has framed it again: as a normal window, once it holds it
    // maximised no more.
    else if (stage_ == Stage::Leaving) {
        resizedSinceAsked_ = true;
        QTimer::singleShot(0, &dial_, [this] { lookFramedAgain(); });
    }
}

void DialMaximise::windowManagerStateChanged() {
    if (stage_ == Stage::Leaving) {
        lookFramedAgain();
        return;
    }
    // Held maximised by the window manager while Qt reports no maximise: in one
    // direction (or before Qt has heard of both). The window manager's size may not
    // have changed at all (a window already as high as the screen), and with that
    // direction held it refuses every other.
    if (stage_ == Stage::None && dial_.isVisible() && !dial_.isMinimized() && !Large(dial_) &&
        shellui::WindowManagerMaximised(&dial_).any())
        takeBack();
}

void DialMaximise::takeBack() {
    // The frame it had is the one the window manager puts back when it leaves the
    // maximise: read once it has (layOut).
    fromFramedAgain_ = true;
    stage_ = Stage::Maximised;
    QTimer::singleShot(0, &dial_, [this] { leaveMaximised(); });
}

void DialMaximise::leaveMaximised() {
    if (stage_ != Stage::Maximised) return;
    if (!Large(dial_) && !shellui::WindowManagerMaximised(&dial_).any()) {
        stage_ = Stage::None;
        wait_.stop();
        return;
    }
    stage_ = Stage::Leaving;
    resizedSinceAsked_ = false;
    // Laid out once the window manager has put the normal frame back (its size
    // comes with it): placed before, the frame would be measured as the maximised one,
    // and a size asked while it holds a direction maximised is refused.
    wait_.start();
    look_.start();
    if (Large(dial_)) dial_.setWindowState(dial_.windowState() & ~kLarge);
    // Qt asks the window manager to leave only a maximise it has heard of (in both
    // directions); a maximise in one direction is asked back here.
    shellui::AskNotMaximised(&dial_);
}

void DialMaximise::lookFramedAgain() {
    if (stage_ != Stage::Leaving) {
        look_.stop();
        return;
    }
    // Framed again: the window manager has resized the window since it was asked, it
    // holds no direction maximised, and Qt has heard of the size it gave. (A maximise
    // that changed nothing is left by the bounded wait.)
    if (!resizedSinceAsked_ || Large(dial_) || shellui::WindowManagerMaximised(&dial_).any()) return;
    if (shellui::ClientGeometryGot(&dial_).size() != dial_.size()) return;
    layOut();
}

void DialMaximise::layOut() {
    if (stage_ != Stage::Leaving) return;
    stage_ = Stage::None;
    wait_.stop();
    look_.stop();
    if (fromFramedAgain_) from_ = FrameAndClient(dial_);
    fromFramedAgain_ = false;
    if (!laidOut_.isNull() && from_ == laidOut_) {
        laidOut_ = QRect();
        awaitingLaidOut_ = false;
        roads_.restore(before_);
        return;
    }
    before_ = from_;
    laidOut_ = QRect();
    // Where the layout leaves the window is known once the window has the size it
    // asked for (LaidOutGot), which may be at once.
    awaitingLaidOut_ = true;
    roads_.layOutToScreenHeight(from_);
}

void DialMaximise::LaidOutGot() {
    if (!awaitingLaidOut_) return;
    awaitingLaidOut_ = false;
    laidOut_ = FrameAndClient(dial_);
}

void DialMaximise::Refused() {
    if (stage_ != Stage::None) return;
    if (shellui::WindowManagerMaximised(&dial_).any()) {
        awaitingLaidOut_ = false;
        takeBack();
        return;
    }
    const QRect got = shellui::ClientGeometryGot(&dial_);
    if (got.isValid() && got != dial_.geometry()) dial_.setGeometry(got);
}

DialSizeGot::DialSizeGot(QWidget& dial, std::function<void()> got, std::function<void()> refused)
    : dial_(dial), got_(std::move(got)), refused_(std::move(refused)) {
    look_.setInterval(kLookMs);
    QObject::connect(&look_, &QTimer::timeout, &dial, [this] { look(); });
}

void DialSizeGot::Expect() {
    asked_ = dial_.size();
    looks_ = 0;
    look_.stop();
    if (shellui::ClientGeometryGot(&dial_).size() == asked_) {
        got_();
        return;
    }
    look_.start();
}

void DialSizeGot::look() {
    // Got: the X server has the size asked, and so has Qt (which may meanwhile report
    // the window manager's answer to an earlier request of the same layout).
    if (shellui::ClientGeometryGot(&dial_).size() == asked_ && dial_.size() == asked_) {
        look_.stop();
        got_();
        return;
    }
    if (++looks_ < kSizeLooks) return;
    look_.stop();
    refused_();
}

}  // namespace dialsui
