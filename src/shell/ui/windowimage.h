#pragma once
// Copies onto the raster image a window paints into, for the paints the program
// repeats on every step: rows copied in place, without the painter's worker threads.
#include <QImage>

class QPainter;

namespace shellui {

// A replacing copy of `image` with its top left at device pixel (x, y) of the window
// image `p` paints, inside the region the window is painting: what the painter itself
// does for such a copy, without its per-span blending and without handing the rows to
// its worker threads (whose waking costs more than the copy). Only for a painter that
// replaces pixels (or lays an opaque image) in a window's paint, unclipped by its own
// clip, onto an image of the same 32-bit format; false leaves the copy to the painter.
// `opaque`: the image's every pixel is known to be opaque (a laying copy then replaces).
bool CopyOntoWindowImage(QPainter& p, const QImage& image, double x, double y, bool opaque = false);

}  // namespace shellui
