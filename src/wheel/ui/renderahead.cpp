#include "wheel/ui/renderahead.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#endif

namespace wheel {

bool RenderAhead::Overlay::SamePaint(const std::vector<PictureMark>& m, const std::vector<PlacedMark>& p,
                                     const ScreenRing& r) const {
    return ring == r && placed == p &&
           std::equal(marks.begin(), marks.end(), m.begin(), m.end(),
                      [](const PictureMark& a, const PictureMark& b) { return a.SamePaint(b); });
}

RenderAhead::~RenderAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        wanted_.store(0);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool RenderAhead::Holds(const std::vector<DrawOp>& ops, const Target& target) const {
    std::lock_guard lock(mutex_);
    return latest_.id != 0 && latest_.target == target && *latest_.ops == ops;
}

void RenderAhead::dropLatest() {
    latest_ = Job{};
    waiting_.reset();
    wanted_.store(0);
    done_ = QImage();
    overlay_.reset();
    overlayWaiting_ = false;
    composed_ = QImage();
    copy_ = QImage();
    copyId_ = 0;
}

void RenderAhead::Start(const std::vector<DrawOp>& ops, const Target& target) {
    if (Holds(ops, target)) return;
    // The copy is made outside the lock: the drawing thread may be waiting for it.
    auto copy = std::make_shared<const std::vector<DrawOp>>(ops);
    {
        std::lock_guard lock(mutex_);
        dropLatest();
        latest_ = Job{nextId_++, std::move(copy), target};
        waiting_ = latest_;
        wanted_.store(latest_.id);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

void RenderAhead::Compose(const std::vector<DrawOp>& ops, const Target& target, const std::vector<PictureMark>& marks,
                          const std::vector<PlacedMark>& placed, const ScreenRing& ring) {
    {
        std::lock_guard lock(mutex_);
        if (latest_.id == 0 || !(latest_.target == target) || !(*latest_.ops == ops)) return;
        if (overlay_ && overlay_->SamePaint(marks, placed, ring)) return;
        overlay_ = Overlay{marks, placed, ring};
        overlayWaiting_ = true;
        composed_ = QImage();
    }
    wake_.notify_all();
}

std::optional<QImage> RenderAhead::Take(const std::vector<DrawOp>& ops, const Target& target) {
    std::unique_lock lock(mutex_);
    if (latest_.id == 0 || !(latest_.target == target)) return std::nullopt;
    const uint64_t id = latest_.id;
    if (!(*latest_.ops == ops)) {
        // Drawn for a drawing that has changed since: of no use to any paint.
        dropLatest();
        return std::nullopt;
    }
    wake_.wait(lock, [&] { return doneId_ == id || latest_.id != id; });
    if (latest_.id != id) return std::nullopt;
    QImage image = std::exchange(done_, QImage());
    dropLatest();
    return image;
}

std::optional<RenderAhead::Composed> RenderAhead::TakeComposed(const std::vector<DrawOp>& ops, const Target& target,
                                                               const std::vector<PictureMark>& marks,
                                                               const std::vector<PlacedMark>& placed,
                                                               const ScreenRing& ring) {
    std::unique_lock lock(mutex_);
    if (latest_.id == 0 || !(latest_.target == target) || !(*latest_.ops == ops) || !overlay_ ||
        !overlay_->SamePaint(marks, placed, ring))
        return std::nullopt;
    const uint64_t id = latest_.id;
    wake_.wait(lock, [&] { return (composedId_ == id && !overlayWaiting_) || latest_.id != id; });
    if (latest_.id != id) return std::nullopt;
    Composed images{std::exchange(done_, QImage()), std::exchange(composed_, QImage())};
    dropLatest();
    return images;
}

void RenderAhead::Recycle(QImage image) {
    if (image.isNull()) return;
    std::lock_guard lock(mutex_);
    if (spares_.size() < 2) spares_.push_back(std::move(image));
}

QImage RenderAhead::imageOf(int pixels, QImage::Format format) {
    {
        std::lock_guard lock(mutex_);
        for (auto it = spares_.begin(); it != spares_.end(); ++it)
            if (it->width() == pixels && it->height() == pixels && it->format() == format) {
                QImage image = std::move(*it);
                spares_.erase(it);
                return image;
            }
    }
    return QImage(pixels, pixels, format);
}

void RenderAhead::run() {
#ifdef __linux__
    // Named, so that a debugger's or top's list of threads shows which one it is.
    pthread_setname_np(pthread_self(), "drawahead");
#endif
    for (;;) {
        std::optional<Job> job;
        Job composing;
        Overlay overlay;
        QImage ops;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || waiting_ || (overlayWaiting_ && doneId_ == latest_.id); });
            if (stop_) return;
            if (waiting_) {
                job = std::move(waiting_);
                waiting_.reset();
            } else {
                // The overlay over a drawing already done.
                overlayWaiting_ = false;
                composing = latest_;
                overlay = *overlay_;
                ops = done_;
            }
        }
        if (job) {
            QImage image = draw(*job);
            std::unique_lock lock(mutex_);
            if (latest_.id != job->id) {
                // Asked for another drawing meanwhile: the image's memory serves that one.
                if (spares_.size() < 2) spares_.push_back(std::move(image));
                continue;
            }
            doneId_ = job->id;
            done_ = std::move(image);
            if (!overlayWaiting_) {
                // The copy the overlay will be drawn on, made before it is asked for.
                // The thread lets go of the image before it publishes anything, so a
                // paint that takes the image owns its pixels alone.
                ops = done_;
                lock.unlock();
                wake_.notify_all();
                QImage copy = copyOf(ops);
                ops = QImage();
                lock.lock();
                if (latest_.id == job->id) {
                    copyId_ = job->id;
                    copy_ = std::move(copy);
                }
                continue;
            }
            overlayWaiting_ = false;
            composing = latest_;
            overlay = *overlay_;
            ops = done_;
        }
        QImage whole = compose(composing, ops, overlay);
        ops = QImage();
        {
            std::lock_guard lock(mutex_);
            // Kept only when nothing newer was asked for meanwhile.
            if (latest_.id == composing.id && !overlayWaiting_) {
                composedId_ = composing.id;
                composed_ = std::move(whole);
            }
        }
        wake_.notify_all();
    }
}

QImage RenderAhead::draw(const Job& job) {
    const Target& t = job.target;
    const int pixels = int(std::ceil(t.side * t.scale));
    QImage image = imageOf(pixels, t.format);
    image.setDevicePixelRatio(t.scale);
    image.fill(QColor(int((t.background >> 16) & 0xFF), int((t.background >> 8) & 0xFF), int(t.background & 0xFF)));
    if (wanted_.load() != job.id) return image;
    QPainter q(&image);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.setRenderHint(QPainter::TextAntialiasing, true);
    // A font of its own: a copy would share the window thread's font data, which
    // the text engine fills in lazily as it draws.
    QFont font;
    font.fromString(t.font.toString());
    q.setFont(font);
    q.scale(t.side / t.units, t.side / t.units);
    // A drawing no longer wanted stops at its next operation.
    DrawOpsOn(
        q, *job.ops, 0, job.ops->size(),
        [&](const DrawOp&) { return wanted_.load(std::memory_order_relaxed) == job.id; }, &sprites_, true);
    return image;
}

QImage RenderAhead::copyOf(const QImage& ops) {
    QImage copy = imageOf(ops.width(), ops.format());
    if (copy.bytesPerLine() == ops.bytesPerLine())
        std::memcpy(copy.bits(), ops.constBits(), size_t(ops.sizeInBytes()));
    else
        copy = ops.copy();
    copy.setDevicePixelRatio(ops.devicePixelRatio());
    return copy;
}

QImage RenderAhead::compose(const Job& job, const QImage& ops, const Overlay& overlay) {
    const Target& t = job.target;
    QImage whole;
    {
        std::lock_guard lock(mutex_);
        if (copyId_ == job.id) whole = std::exchange(copy_, QImage());
    }
    if (whole.isNull()) whole = copyOf(ops);
    QPainter q(&whole);
    // As the picture paints its marks: antialiased, in picture units, the factor
    // glyphs blitted at whole pixels; then the ring line over everything.
    q.save();
    q.setRenderHint(QPainter::Antialiasing, true);
    q.setRenderHint(QPainter::TextAntialiasing, true);
    const QTransform device = q.deviceTransform();
    q.scale(t.side / t.units, t.side / t.units);
    marks_.PaintMarks(q, device, true, overlay.marks, overlay.placed, nullptr, 1);
    q.restore();
    marks_.PaintRing(q, t.side, t.units, overlay.ring, nullptr);
    return whole;
}

}  // namespace wheel
