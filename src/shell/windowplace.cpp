/*
 * Fits rectangles into a screen area, keeping no state between calls. PlaceWindow tries the whole
 * area through PlaceWithin and, only when that frame touches `clear`, a second time in the strip
 * below it.
 */
#include "shell/windowplace.h"

#include <algorithm>
#include <cstdlib>

namespace shell {

// With a screen 0..1000, a main window at 100 of width 800 and a tool of 200, left falls from 900
// to 800 and the main window moves to 0. A main window already at the screen's left cannot give
// way: mainMoved stays false and the two overlap.
BesidePlacement PlaceBesideMain(int mainLeft, int mainTop, int mainWidth, int width, int screenLeft, int screenWidth) {
    BesidePlacement p;
    p.top = mainTop;
    p.mainLeft = mainLeft;
    const int screenRight = screenLeft + screenWidth;
    p.left = mainLeft + mainWidth;
    if (p.left + width > screenRight) p.left = screenRight - width;
    if (mainLeft + mainWidth > p.left) {
        p.mainLeft = std::max(screenLeft, screenRight - mainWidth - width);
        p.mainMoved = p.mainLeft != mainLeft;
    }
    return p;
}

namespace {

// One edge of the frame inside [start, start + span): the far edge first, so that a
// frame larger than the span keeps its near edge (the title bar, the left border).
int Inside(int pos, int length, int start, int span) {
    if (pos + length > start + span) pos = start + span - length;
    return std::max(pos, start);
}

QPoint Inside(QPoint pos, QSize frameSize, const QRect& available) {
    return {Inside(pos.x(), frameSize.width(), available.left(), available.width()),
            Inside(pos.y(), frameSize.height(), available.top(), available.height())};
}

bool Taken(QPoint pos, const std::vector<QPoint>& taken, int step) {
    return std::any_of(taken.begin(), taken.end(), [&](QPoint t) {
        // Strictly less: a corner exactly one step off in either direction is free, so a single
        // cascade step clears the corner it left.
        return std::abs(t.x() - pos.x()) < step && std::abs(t.y() - pos.y()) < step;
    });
}

WindowPlace PlaceWithin(const QRect& wanted, const QMargins& frame, const QRect& available, const QSize& least,
                        const std::vector<QPoint>& taken, int step) {
    const QSize border(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (available.size() - border).expandedTo(QSize(1, 1));
    WindowPlace place;
    // `least` is applied last and so wins over the room; its default, an invalid QSize of -1 by
    // -1, changes nothing.
    place.client = wanted.size().boundedTo(room).expandedTo(least);
    place.frameTopLeft = Inside(wanted.topLeft(), place.client + border, available);
    // With a step of 0 no corner would ever count as taken; with 1, only the very same corner
    // does.
    step = std::max(step, 1);
    if (!Taken(place.frameTopLeft, taken, step)) return place;
    // As many candidates each way as there are taken places and one more: the
    // instances of one window are few.
    const int tries = int(taken.size()) + 1;
    for (int sign : {1, -1})
        for (int k = 1; k <= tries; ++k) {
            // Near an edge the candidates are pushed back onto one another, so going right and
            // down can run out of places; the other sign then leads away from that edge.
            const QPoint at = Inside(wanted.topLeft() + sign * k * QPoint(step, step), place.client + border, available);
            if (!Taken(at, taken, step)) {
                place.frameTopLeft = at;
                return place;
            }
        }
    for (int k = 1; k <= tries; ++k) {
        const QPoint at = available.topLeft() + k * QPoint(step, step);
        if (Taken(at, taken, step)) continue;
        place.client = place.client.boundedTo(room - k * QSize(step, step)).expandedTo(QSize(1, 1)).expandedTo(least);
        place.frameTopLeft = at;
        return place;
    }
    return place;
}

}  // namespace

WindowPlace PlaceWindow(const QRect& wanted, const QMargins& frame, const QRect& available, const QSize& least,
                        const std::vector<QPoint>& taken, int step, const QRect& clear) {
    const WindowPlace place = PlaceWithin(wanted, frame, available, least, taken, step);
    if (clear.isEmpty() || !place.frameRect(frame).intersects(clear)) return place;
    QRect below = available;
    // QRect's bottom is its last row inside, hence the 1: buttons in rows 0..31 give a top of 32.
    // Only the top edge moves, so the area loses height.
    below.setTop(std::max(available.top(), clear.bottom() + 1));
    const QSize border(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (below.height() < least.height() + border.height()) return place;
    QRect lowered = wanted;
    lowered.moveTop(std::max(wanted.top(), below.top()));
    return PlaceWithin(lowered, frame, below, least, taken, step);
}

}  // namespace shell
