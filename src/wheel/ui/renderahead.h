#pragma once
// A picture's drawing operations drawn into an image on a thread of their own, while
// the window's thread goes on with what follows the change (the re-focus, the other
// widgets' paint). A face turned moves every operation of the wheel, so its next
// paint would stroke all of them; when that paint comes, it takes the image drawn
// ahead instead.
//
// The image is the one the picture's paint cache would hold for the same operations:
// filled with the background, then every operation drawn in order by DrawOpsOn with
// the small circles from images and covered operations left out, at the same scale,
// font and pixel format. Only one drawing is under way: a newer one starts over, and
// the older one stops at its next operation.
//
// When the window is about to paint, the picture also asks for what it paints over
// the operations (its marks and the ring line): the thread draws them over a copy of
// the image, as the picture's own paint would, so that the paint is one copy.
#include "wheel/canvas.h"
#include "wheel/ui/drawops.h"
#include "wheel/ui/picturemarks.h"

#include <QFont>
#include <QImage>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wheel {

class RenderAhead {
public:
    // Where the image goes: the picture's side (its pixels at a scale of 1), the
    // device scale, the units of the drawing, the paint's font, the image format and
    // the background.
    struct Target {
        double side = 0, scale = 0, units = 0;
        QFont font;
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        Rgb background = 0xFFFFFF;
        bool operator==(const Target&) const = default;
    };
    // What the picture paints over its operations, in order.
    struct Overlay {
        std::vector<PictureMark> marks;
        std::vector<PlacedMark> placed;
        ScreenRing ring;
        // The same paint (the marks' names for the mouse aside).
        bool SamePaint(const std::vector<PictureMark>& m, const std::vector<PlacedMark>& p, const ScreenRing& r) const;
    };
    // The image of the operations and the image with the overlay over them.
    struct Composed {
        QImage ops, whole;
    };

    RenderAhead() = default;
    ~RenderAhead();
    RenderAhead(const RenderAhead&) = delete;
    RenderAhead& operator=(const RenderAhead&) = delete;

    // Starts drawing `ops` for `target`, unless the drawing under way is of the same
    // operations for the same target already.
    void Start(const std::vector<DrawOp>& ops, const Target& target);
    // Whether the drawing under way (or done and not taken) is of these operations.
    bool Holds(const std::vector<DrawOp>& ops, const Target& target) const;
    // Asks for `overlay` over the drawing of `ops` under way; nothing when there is
    // none of them for `target`.
    void Compose(const std::vector<DrawOp>& ops, const Target& target, const std::vector<PictureMark>& marks,
                 const std::vector<PlacedMark>& placed, const ScreenRing& ring);
    // The image of exactly `ops` for `target`, waited for while it is being drawn.
    // Nothing when no drawing of them is under way; a drawing of other operations for
    // the same target is dropped (the paint shows what the drawing holds now).
    std::optional<QImage> Take(const std::vector<DrawOp>& ops, const Target& target);
    // Both images, when the drawing under way is of `ops` for `target` and the
    // overlay asked for paints as `overlay`; waited for while they are being drawn.
    std::optional<Composed> TakeComposed(const std::vector<DrawOp>& ops, const Target& target,
                                         const std::vector<PictureMark>& marks, const std::vector<PlacedMark>& placed,
                                         const ScreenRing& ring);
    // Images no longer shown, their memory used again for the next drawings.
    void Recycle(QImage image);
    // How many drawings were started.
    uint64_t Started() const {
        std::lock_guard lock(mutex_);
        return nextId_ - 1;
    }

private:
    struct Job {
        uint64_t id = 0;
        std::shared_ptr<const std::vector<DrawOp>> ops;
        Target target;
    };
    void run();
    QImage draw(const Job& job);
    QImage compose(const Job& job, const QImage& ops, const Overlay& overlay);
    // A copy of an image of the operations (the lock not held).
    QImage copyOf(const QImage& ops);
    // Drops the drawing under way (the lock held).
    void dropLatest();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stop_ = false;
    // The latest drawing asked for (id 0: none); the one waiting to start; the image
    // of the last one finished, by id.
    Job latest_;
    std::optional<Job> waiting_;
    uint64_t doneId_ = 0;
    QImage done_;
    // The overlay asked for over the latest drawing, and the image composed with it.
    std::optional<Overlay> overlay_;
    bool overlayWaiting_ = false;
    uint64_t composedId_ = 0;
    QImage composed_;
    // A copy of the finished image made while the thread waits for the overlay, by
    // the id of its drawing.
    uint64_t copyId_ = 0;
    QImage copy_;
    std::vector<QImage> spares_;
    // A spare image of that size and format, else a new one (the lock not held).
    QImage imageOf(int pixels, QImage::Format format);
    uint64_t nextId_ = 1;
    // Read by the drawing thread between operations: the id it must still be drawing.
    std::atomic<uint64_t> wanted_{0};
    // The drawing thread's own circle images, glyph images and ring line.
    CircleSprites sprites_;
    MarkPainter marks_;
};

}  // namespace wheel
