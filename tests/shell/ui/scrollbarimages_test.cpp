// Scroll bars drawn as kept images land on the window pixel for pixel as the
// platform's style draws them, in every state, at every scale, inside the region the
// window paints; a bar that is not opaque is left to the platform's style.
#include "shell/ui/scrollbarimages.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <memory>

namespace {

using shellui::ScrollBarImageStyle;

const QColor kUnder(200, 120, 40);   // the window's pixels under the bar

std::unique_ptr<QStyle> Fusion() { return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion"))); }

// What a window's paint of one bar leaves: the bar drawn by `style` onto a window
// image of `scale` device pixels per unit, inside the region `painted` (device pixels).
QImage WindowAfterPaint(const QStyle& style, const QStyleOptionSlider& bar, int scale, const QRegion& painted,
                        QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    const QPoint corner = (bar.rect.bottomRight() + QPoint(9, 9)) * scale;
    QImage window(corner.x(), corner.y(), format);
    window.fill(kUnder);
    window.setDevicePixelRatio(scale);
    // As a window's paint sets it before the painter begins.
    window.paintEngine()->setSystemClip(painted);
    {
        QPainter p(&window);
        style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, nullptr);
    }
    window.paintEngine()->setSystemClip(QRegion());
    return window;
}

QStyleOptionSlider Bar(Qt::Orientation orientation, QRect rect, int value) {
    QStyleOptionSlider bar;
    bar.rect = rect;
    bar.palette = QApplication::palette();
    bar.state = QStyle::State_Enabled | (orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    bar.orientation = orientation;
    bar.subControls = QStyle::SC_All;
    bar.minimum = 0;
    bar.maximum = 300;
    bar.pageStep = 100;
    bar.singleStep = 1;
    bar.sliderPosition = bar.sliderValue = value;
    return bar;
}

TEST(ScrollBarImages, LandAsThePlatformStyleDrawsThem) {
    struct Case {
        const char* what;
        Qt::Orientation orientation;
        QRect rect;
        int scale;
        int value;
        QStyle::State more, less;
        QStyle::SubControl active;
    };
    const Case cases[] = {
        {"a tall bar", Qt::Vertical, {0, 0, 15, 260}, 1, 40, {}, {}, QStyle::SC_None},
        {"a tall bar at twice the scale", Qt::Vertical, {0, 0, 15, 260}, 2, 40, {}, {}, QStyle::SC_None},
        {"at three times, off the window's corner", Qt::Vertical, {7, 5, 15, 131}, 3, 300, {}, {}, QStyle::SC_None},
        {"a wide bar", Qt::Horizontal, {3, 0, 300, 15}, 2, 0, {}, {}, QStyle::SC_None},
        {"its handle held", Qt::Vertical, {0, 0, 15, 200}, 2, 150,
         QStyle::State_Sunken | QStyle::State_MouseOver, {}, QStyle::SC_ScrollBarSlider},
        {"the mouse on its arrow", Qt::Horizontal, {0, 0, 200, 15}, 2, 10, QStyle::State_MouseOver, {},
         QStyle::SC_ScrollBarAddLine},
        {"switched off", Qt::Vertical, {0, 0, 15, 200}, 2, 10, {}, QStyle::State_Enabled, QStyle::SC_None},
    };
    const std::unique_ptr<QStyle> reference = Fusion();
    for (const Case& c : cases) {
        ScrollBarImageStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        QStyleOptionSlider bar = Bar(c.orientation, c.rect, c.value);
        bar.state = (bar.state | c.more) & ~c.less;
        bar.activeSubControls = c.active;
        // The bar's own paint (the style may draw a little outside its rect: the
        // widget's region holds it in), then only a band across the bar's middle.
        const QRect whole(c.rect.topLeft() * c.scale, c.rect.size() * c.scale);
        const QRegion part = QRegion(whole) & QRect(0, c.rect.center().y() * c.scale - 20, 10000, 37);
        for (const QRegion& painted : {QRegion(whole), part})
            for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
                const QImage expected = WindowAfterPaint(*reference, bar, c.scale, painted, format);
                const QImage drawn = WindowAfterPaint(style, bar, c.scale, painted, format);
                EXPECT_TRUE(drawn == expected)
                    << c.what << (painted == part ? ", a band painted" : "") << ", window format " << int(format);
            }
        // Every look drawn once (one per window format), then copied.
        EXPECT_EQ(style.Drawn(), 2) << c.what;
        EXPECT_EQ(style.Copies(), 4) << c.what;
    }
}

TEST(ScrollBarImages, KeepLooksAndDrawAChangedOne) {
    ScrollBarImageStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> reference = Fusion();
    const QRegion all(0, 0, 30, 520);   // the bar's own paint
    for (int value : {10, 200, 10, 200, 11})
        EXPECT_TRUE(WindowAfterPaint(style, Bar(Qt::Vertical, {0, 0, 15, 260}, value), 2, all) ==
                    WindowAfterPaint(*reference, Bar(Qt::Vertical, {0, 0, 15, 260}, value), 2, all))
            << value;
    EXPECT_EQ(style.Drawn(), 3) << "10 and 200 drawn once each, 11 anew";
    EXPECT_EQ(style.Copies(), 5);
    // Further looks push out the oldest.
    for (int value = 20; value < 20 + int(ScrollBarImageStyle::kKeptLooks); ++value)
        WindowAfterPaint(style, Bar(Qt::Vertical, {0, 0, 15, 260}, value), 2, all);
    const int drawn = style.Drawn();
    WindowAfterPaint(style, Bar(Qt::Vertical, {0, 0, 15, 260}, 10), 2, all);
    EXPECT_EQ(style.Drawn(), drawn + 1);
}

// A style that leaves part of the bar clear: the window's pixels show through, so the
// bar is drawn on the window itself.
class HalfBar : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->fillRect(option->rect.adjusted(0, 0, 0, -option->rect.height() / 2), Qt::darkCyan);
    }
};

TEST(ScrollBarImages, ABarNotOpaqueAllOverIsLeftToThePlatformStyle) {
    ScrollBarImageStyle style(new HalfBar(QStyleFactory::create(QStringLiteral("Fusion"))));
    HalfBar reference(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyleOptionSlider bar = Bar(Qt::Vertical, {0, 0, 15, 200}, 50);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(WindowAfterPaint(style, bar, 2, QRect(0, 0, 30, 400)) ==
                    WindowAfterPaint(reference, bar, 2, QRect(0, 0, 30, 400)));
    EXPECT_EQ(style.Drawn(), 1) << "its look is kept as one not to copy";
    EXPECT_EQ(style.Copies(), 0);
}

// A printer, a grab or a painter's own clip is drawn by the platform's style as it stands.
TEST(ScrollBarImages, PaintsAwayFromAWindowAreLeftToThePlatformStyle) {
    ScrollBarImageStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyleOptionSlider bar = Bar(Qt::Vertical, {0, 0, 15, 200}, 50);
    QImage image(40, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnder);
    {
        QPainter p(&image);   // no window region
        style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, nullptr);
    }
    image.paintEngine()->setSystemClip(QRegion(image.rect()));
    {
        QPainter p(&image);
        p.setClipRect(0, 0, 40, 100);
        style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, nullptr);
        p.setClipping(false);
        p.scale(1.5, 1.5);
        style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, nullptr);
    }
    image.paintEngine()->setSystemClip(QRegion());
    EXPECT_EQ(style.Copies(), 0);
    EXPECT_EQ(style.Drawn(), 0);
}

// The bars of a shown window, through QScrollBar's own paint, as the screen has them.
TEST(ScrollBarImages, AWindowsBarsShowAsThePlatformStyleShowsThem) {
    ScrollBarImageStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> reference = Fusion();
    const auto screenOf = [](QWidget& w) {
        QApplication::processEvents();
        QWidget* top = w.window();
        const QPoint at = w.mapTo(top, QPoint(0, 0));
        return top->screen()->grabWindow(top->winId(), at.x(), at.y(), w.width(), w.height()).toImage();
    };
    QWidget a, b;
    QScrollBar barA(Qt::Vertical, &a), barB(Qt::Vertical, &b);
    barA.setStyle(&style);
    barB.setStyle(reference.get());
    for (QScrollBar* bar : {&barA, &barB}) {
        bar->setGeometry(10, 10, 15, 280);
        bar->setRange(0, 500);
        bar->setPageStep(120);
        bar->setValue(77);
        bar->window()->resize(60, 300);
        bar->window()->show();
    }
    EXPECT_TRUE(screenOf(barA) == screenOf(barB));
    for (QScrollBar* bar : {&barA, &barB}) bar->setRange(0, 900);   // a longer list: a smaller handle
    EXPECT_TRUE(screenOf(barA) == screenOf(barB));
    EXPECT_GE(style.Copies(), 2);
}

}  // namespace
