#pragma once
// Scroll bars drawn as images: the platform's own look, drawn in bands of rows and
// kept, then copied onto the window.
#include <QImage>
#include <QProxyStyle>
#include <QStyleOption>

#include <vector>

namespace shellui {

// The program's style: the platform's own in every respect, except that a scroll bar
// painted onto a window's raster image is drawn into an image of its own in bands of
// a few rows, kept with its look (size, range, position, state, palette), and copied
// onto the window row by row. The painter hands every fill taller than about a hundred
// rows to its worker threads, and waking them cost more than drawing a thin bar; a bar
// whose look was drawn lately is copied without drawing. A bar that is not opaque all
// over, or a paint anywhere else (a printer, a grab, a clip of the painter's own, a
// scale of a fraction), is drawn by the platform's style as it stands.
class ScrollBarImageStyle : public QProxyStyle {
public:
    // `base` (owned; null: the default style) draws everything.
    explicit ScrollBarImageStyle(QStyle* base = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Bars copied from a kept image, and looks drawn, since the style was made.
    int Copies() const { return copies_; }
    int Drawn() const { return drawn_; }

    // Rows drawn at once: below the painter's threshold for its worker threads even
    // where an antialiased edge gives each row three spans.
    static constexpr int kBandRows = 30;
    // Looks kept: a bar's own few (the focus moved back and forth), for a few bars.
    static constexpr size_t kKeptLooks = 12;

private:
    struct Look {
        QSize device;
        int scale = 1;
        int state = 0, active = 0, sub = 0;
        int minimum = 0, maximum = 0, page = 0, single = 0, position = 0, value = 0;
        int orientation = 0, direction = 0;
        bool upsideDown = false;
        qint64 palette = 0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };
    struct Kept {
        Look look;
        QImage image;   // null: the look is not opaque all over, the style draws it
    };
    const Kept& keep(const Look& look, const QStyleOptionSlider& bar, const QWidget* widget) const;

    mutable std::vector<Kept> kept_;   // the latest first
    mutable int copies_ = 0, drawn_ = 0;
};

// Makes ScrollBarImageStyle over the application's present style the application's
// style (once; later calls do nothing).
void UseScrollBarImages();

}  // namespace shellui
