#include "wheel/ui/renderahead.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace wheel {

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

void RenderAhead::Start(const std::vector<DrawOp>& ops, const Target& target) {
    if (Holds(ops, target)) return;
    // The copy is made outside the lock: the drawing thread may be waiting for it.
    auto copy = std::make_shared<const std::vector<DrawOp>>(ops);
    {
        std::lock_guard lock(mutex_);
        latest_ = Job{nextId_++, std::move(copy), target};
        waiting_ = latest_;
        wanted_.store(latest_.id);
        done_ = QImage();
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

std::optional<QImage> RenderAhead::Take(const std::vector<DrawOp>& ops, const Target& target) {
    std::unique_lock lock(mutex_);
    if (latest_.id == 0 || !(latest_.target == target)) return std::nullopt;
    const uint64_t id = latest_.id;
    if (!(*latest_.ops == ops)) {
        // Drawn for a drawing that has changed since: of no use to any paint.
        latest_ = Job{};
        waiting_.reset();
        wanted_.store(0);
        done_ = QImage();
        return std::nullopt;
    }
    wake_.wait(lock, [&] { return doneId_ == id || latest_.id != id; });
    if (latest_.id != id) return std::nullopt;
    QImage image = std::exchange(done_, QImage());
    latest_ = Job{};
    return image;
}

void RenderAhead::Recycle(QImage image) {
    std::lock_guard lock(mutex_);
    spare_ = std::move(image);
}

void RenderAhead::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || waiting_.has_value(); });
            if (stop_) return;
            job = std::move(*waiting_);
            waiting_.reset();
        }
        QImage image = draw(job);
        {
            std::lock_guard lock(mutex_);
            if (latest_.id != job.id) {
                // Asked for another drawing meanwhile: the image's memory serves that one.
                if (spare_.isNull()) spare_ = std::move(image);
                continue;
            }
            doneId_ = job.id;
            done_ = std::move(image);
        }
        wake_.notify_all();
    }
}

QImage RenderAhead::draw(const Job& job) {
    const Target& t = job.target;
    const int pixels = int(std::ceil(t.side * t.scale));
    QImage image;
    {
        std::lock_guard lock(mutex_);
        if (spare_.width() == pixels && spare_.height() == pixels && spare_.format() == t.format)
            image = std::exchange(spare_, QImage());
    }
    if (image.isNull()) image = QImage(pixels, pixels, t.format);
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
    DrawOpsOn(q, *job.ops, 0, job.ops->size(), [&](const DrawOp&) { return wanted_.load(std::memory_order_relaxed) == job.id; },
              &sprites_, true);
    return image;
}

}  // namespace wheel
