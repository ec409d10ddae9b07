#pragma once
// The marks a picture draws over its drawing operations (texts, symbols, factor
// glyphs, lines, rings) and the ring line it draws over everything on the screen,
// painted as the picture paints them. The picture's own paint and its drawing made
// ahead (renderahead.h) each paint with a MarkPainter of their own, so each keeps
// its images on its own thread.
#include "wheel/canvas.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <unordered_map>
#include <utility>
#include <vector>

class QColor;
class QPainter;
class QRegion;

namespace wheel {

// One thing drawn over the persistent drawing.
struct PictureMark {
    enum class Look {
        Text,     // `text` in Tahoma of `size` units, centred in `box`
        Symbol,   // `text` in the glyph font of `size` units, its ink centred on `box`
        Glyph,    // a factor glyph: its ink fills the square of side `size` about the
                  // centre of `box`, smaller where a glyph of the same `group` stands nearer
        Line,     // from a to b, a pen of `size` units
        Ring,     // the ellipse in `box`, a pen of `size` units
    };
    Look look = Look::Text;
    QRectF box;
    Pt a, b;
    QString text;
    Rgb colour = 0;
    double size = 10;
    int group = -1;
    // The symbol font of a Symbol or Glyph mark; empty for the program's own
    // (shell::kGlyphFontFamily). The double dial draws in its heavier cut.
    QString family;
    // A Symbol or Glyph mark in bold type (a picked glyph of the double dial).
    bool bold = false;
    // A mark that names a control (non-empty `control`) is found by the mouse: set is
    // the glyph set of a glyph (else -1), index its member. toolTip shows on hover.
    QString control;
    int set = -1;
    int index = -1;
    QString toolTip;

    // The same picture (the mouse's names and the tool tip aside).
    bool SamePaint(const PictureMark& o) const {
        return look == o.look && box == o.box && a == o.a && b == o.b && text == o.text && colour == o.colour &&
               size == o.size && group == o.group && family == o.family && bold == o.bold;
    }
};

// The ring line drawn over the picture on the screen.
struct ScreenRing {
    double radius = 0;   // none while 0
    Rgb colour = 0;
    double pen = 1;
    bool operator==(const ScreenRing&) const = default;
};

// A mark as it is painted: its factor glyph's scale and its bounds (units).
struct PlacedMark {
    double scale = 1;
    QRectF ink;      // Glyph, Symbol: the caption's ink at the size drawn from
    QRectF bounds;   // everything the mark may touch
    bool operator==(const PlacedMark&) const = default;
};

// The factor glyphs are drawn from their font at this size and scaled to their box.
constexpr int kGlyphReferencePixels = 100;
// Bold type of the symbol fonts, which have no bold cut: the caption's outline filled
// and stroked with a pen of this much of the font's pixel size, so every stroke grows
// by it, as the font engines embolden (they do it only below a size, and our glyphs
// are drawn from a larger reference size).
constexpr double kBoldStroke = 1.0 / 24;

// The font of a Text mark of `size` units, and of a Symbol or Glyph mark's family
// (empty: the program's own glyph font).
QFont MarkTextFont(double size);
QFont MarkSymbolFont(const QString& family, double size);
// A caption in a symbol font at a point (its origin), in bold type when asked.
void DrawMarkSymbols(QPainter& p, QPointF origin, const QFont& font, const QString& text, const QColor& colour,
                     bool bold);
// A painter that maps the picture's origin onto a whole device pixel with an even
// scale and nothing else: the paint caches hold device pixels for such a painter.
bool PaintsOnWholePixels(const QPainter& p);

// The format of an image blitted onto what p paints on, so that the blit is a plain
// copy: RGB32 onto an RGB32 image (a window's surface), premultiplied ARGB otherwise.
QImage::Format DeviceImageFormat(const QPainter& p);

// Draws an image of device pixels with its top left at device pixel (x, y) of a
// painter whose device transform of the picture is `device` (a plain scale and a
// shift by whole pixels), one image pixel on one device pixel whatever density the
// image is marked with.
void BlitDevicePixels(QPainter& p, const QTransform& device, const QImage& image, double x, double y);

class MarkPainter {
public:
    // Paints the marks in order. p maps picture units onto its device; `device` is
    // its device transform of the picture's own pixels (units times side / units not
    // applied), on whole pixels when `cached`, which then blits the factor glyphs
    // from images drawn once. Only the marks whose bounds (units, times `k` for p's
    // pixels) meet `only` are painted (all when null).
    void PaintMarks(QPainter& p, const QTransform& device, bool cached, const std::vector<PictureMark>& marks,
                    const std::vector<PlacedMark>& placed, const QRegion* only, double k);
    // Paints the ring line of a picture of `side` pixels and `units` units over what
    // p holds, where it meets `only` (p's pixels; all when null).
    void PaintRing(QPainter& p, double side, double units, const ScreenRing& ring, const QRegion* only);
    // The ring line's image is drawn again at the next paint.
    void ForgetRing() { ring_ = {}; }

private:
    // Rendered factor glyphs, by font, caption, colour, device scale and the sub-pixel
    // place of the caption's origin in the image.
    struct GlyphKey {
        QString family;
        bool bold;
        QString text;
        Rgb colour;
        double sx, sy, fx, fy;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const;
    };
    struct GlyphImage {
        QImage image;
        QPointF origin;   // where the caption's origin stands in the image (device pixels)
    };
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphs_;
    // The ring line drawn at one size: the pieces of its image (device pixels) that
    // hold any of the line, each with its top left in the picture.
    struct RingLine {
        double side = 0, scale = 0;
        ScreenRing ring;
        std::vector<std::pair<QPoint, QImage>> pieces;
    };
    RingLine ring_;
};

}  // namespace wheel
