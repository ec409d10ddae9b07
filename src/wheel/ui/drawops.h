#pragma once
// The drawing operations of a Canvas painted with a QPainter, as the picture paints
// them (pictureview.h):
//
//  - an operation that an identical one later in the same run of operations covers
//    is left out: the later one paints every pixel of it again, so only the edges of
//    the shape, where its antialiased rim was laid twice, come out lighter (key 6's
//    ten thousand rows draw the same glyph discs, rings and lines again and again);
//  - a circle or dot small enough (a glyph's disc or ring) is blitted from an image of
//    it drawn once per size, pen, colour and sub-pixel place, when the painter maps
//    the picture onto whole device pixels: the same coverage blended the same way as
//    the stroke would be, without stroking it again;
//  - a run of lines drawn with one pen goes to the painter as one list of lines;
//  - a painter without a clip is clipped at its device's bounds meanwhile, so that
//    the raster engine lays thin lines' pixels straight into an ARGB32 or RGB32
//    image instead of handing each one to its span blender.
#include "wheel/canvas.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace wheel {

// One operation drawn on its own.
void DrawOpOn(QPainter& p, const DrawOp& op);

// For each of ops[first, last): whether an identical operation later in that range
// covers it. All false for a short range (nothing worth the look).
std::vector<char> CoveredLater(const std::vector<DrawOp>& ops, size_t first, size_t last);

// Images of the small circles and dots, each drawn once and blitted wherever the same
// circle stands at the same sub-pixel place.
class CircleSprites {
public:
    // Draws a Circle or Dot operation from its image when the painter maps the
    // picture onto device pixels by a plain scale (no rotation, no shear) and the
    // shape is small; false (nothing drawn) otherwise.
    bool Draw(QPainter& p, const DrawOp& op);
    void Clear() { sprites_.clear(); }

private:
    struct Key {
        OpKind kind;
        double radius, pen;
        Rgb colour;
        bool dotted;
        double scale, fx, fy;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Sprite {
        QImage image;
        QPoint offset;   // the image's top left from the whole device pixel of the centre
    };
    std::unordered_map<Key, Sprite, KeyHash> sprites_;
};

// Draws ops[first, last) that `wanted` keeps, in order: covered operations left out
// when asked, small circles from `sprites` when given, runs of one pen's lines as one
// list. Without either it is the plain drawing, every operation stroked as it comes.
void DrawOpsOn(QPainter& p, const std::vector<DrawOp>& ops, size_t first, size_t last,
               const std::function<bool(const DrawOp&)>& wanted, CircleSprites* sprites = nullptr,
               bool leaveCovered = false);

}  // namespace wheel
