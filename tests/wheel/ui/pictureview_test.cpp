#include "wheel/ui/pictureview.h"
#include "rendered.h"

#include "platform/encoding.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

using namespace wheel;

namespace {

// A small drawing made for a square of U units: a blue circle about the centre, a
// red radial, a green line mark, a sign symbol, a factor glyph, a text and a ring
// mark, each at a fixed fraction of U. The sign, the glyph and the text name controls.
class SketchPicture : public PictureView {
public:
    explicit SketchPicture(double units) : PictureView(units) { Sketch(units); }
    // The drawing's operations for a square of `units`.
    void Sketch(double units) {
        canvas = {};
        canvas.side = units;
        canvas.Pen(units / 250);
        canvas.CentreCircle(0.4 * units, colour::Blue);
        canvas.Radial(30, 0.1 * units, 0.45 * units, colour::Red);
        canvas.Pen(1);
    }
    double u() const { return units(); }
    Canvas canvas;
    std::vector<PictureMark> marks;
    PictureDrawing::ScreenRing ring;
    Rgb background = 0xFFFFFF;

    // The marks of the drawing, boxes and pens scaled to U.
    void SetMarks() {
        const double s = u() / 500;
        auto mark = [&](PictureMark::Look look, QPointF centre, double side, const QString& text, Rgb colour,
                        double size) -> PictureMark& {
            PictureMark& m = marks.emplace_back();
            m.look = look;
            m.box = QRectF((centre.x() - side / 2) * s, (centre.y() - side / 2) * s, side * s, side * s);
            m.text = text;
            m.colour = colour;
            m.size = size * s;
            return m;
        };
        marks.clear();
        PictureMark& sign = mark(PictureMark::Look::Symbol, {100, 100}, 16, platform::GlyphChar(181), colour::Grey, 13);
        sign.control = QStringLiteral("imgZodiac");
        sign.index = 3;
        PictureMark& glyph = mark(PictureMark::Look::Glyph, {350, 150}, 16, platform::GlyphChar(3), colour::Red, 14);
        glyph.control = QStringLiteral("imgStarR");
        glyph.set = 0;
        glyph.index = 5;
        glyph.group = 0;
        glyph.toolTip = QStringLiteral("tip");
        PictureMark& text = mark(PictureMark::Look::Text, {250, 400}, 16, QStringLiteral("12"), colour::Black, 10);
        text.control = QStringLiteral("lblHouse");
        text.index = 12;
        PictureMark& line = marks.emplace_back();
        line.look = PictureMark::Look::Line;
        line.a = {300 * s, 300 * s};
        line.b = {450 * s, 450 * s};
        line.colour = colour::Green;
        line.size = 2 * s;
        mark(PictureMark::Look::Ring, {150, 350}, 20, QString(), colour::Red, 1.5 * s);
    }

protected:
    void FillDrawing(PictureDrawing& d) const override {
        d.ops = &canvas.ops;
        d.marks = marks;
        d.screenRing = ring;
        d.background = background;
    }
};

// The bounding box, in fractions of the side, of the pixels that are clearly red,
// green or blue.
std::map<char, QRectF> ColourBoxes(const QImage& image) {
    std::map<char, QRect> boxes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            char key = 0;
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) key = 'r';
            else if (c.green() > 90 && c.red() < 60 && c.blue() < 60) key = 'g';
            else if (c.blue() > 200 && c.red() < 90 && c.green() < 90) key = 'b';
            if (key) boxes[key] |= QRect(x, y, 1, 1);
        }
    std::map<char, QRectF> fractions;
    const double side = image.width();
    for (const auto& [key, r] : boxes)
        fractions[key] = QRectF(r.left() / side, r.top() / side, (r.width()) / side, (r.height()) / side);
    return fractions;
}

QImage ScreenOf(QWidget& widget) {
    // The offscreen platform's screen is the window's backing store: what the paints
    // left there, not a new paint.
    QWidget* top = widget.window();
    const QPoint at = widget.mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget.width(), widget.height()).toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ by more than the rounding of an antialiased edge (a part of the
// picture painted under a clip may blend its edges a level or two apart).
int Differing(const QImage& a, const QImage& b) { return testsupport::DifferingPixels(a, b, 8); }

// Paint events of one widget, with the area they painted.
struct PaintWatch : QObject {
    int paints = 0;
    long area = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += long(r.width()) * r.height();
        }
        return false;
    }
};

}  // namespace

// The same drawing made for a square of 500 units and of 1000 units, each shown at
// 500 and at 1000 pixels: the circle, the radial, the line and the ring stand at
// the same fractions of the picture, and a click at the same fraction of the
// widget finds the same control (the bare picture where there is none).
TEST(PictureView, SameDrawingAndSameControlsAtAnySide) {
    struct Case { double units; int pixels; };
    const Case cases[] = {{500, 500}, {500, 1000}, {1000, 1000}, {1000, 500}};
    std::map<char, QRectF> reference;
    for (const Case& c : cases) {
        SketchPicture picture(c.units);
        picture.SetMarks();
        picture.resize(c.pixels, c.pixels);
        const auto boxes = ColourBoxes(picture.Render(c.pixels));
        ASSERT_EQ(boxes.size(), 3u) << c.units << " at " << c.pixels;
        if (reference.empty()) reference = boxes;
        // Two pixels of the 500-pixel picture.
        const double tolerance = 2.0 / 500;
        for (const auto& [key, box] : boxes) {
            const QRectF& want = reference[key];
            EXPECT_NEAR(box.left(), want.left(), tolerance) << key << ' ' << c.units << " at " << c.pixels;
            EXPECT_NEAR(box.top(), want.top(), tolerance) << key << ' ' << c.units << " at " << c.pixels;
            EXPECT_NEAR(box.right(), want.right(), tolerance) << key << ' ' << c.units << " at " << c.pixels;
            EXPECT_NEAR(box.bottom(), want.bottom(), tolerance) << key << ' ' << c.units << " at " << c.pixels;
        }
        // The centre circle of a 0.4 side radius: the blue spans 0.1 to 0.9 of the side.
        EXPECT_NEAR(boxes.at('b').left(), 0.1, 0.01) << c.units << " at " << c.pixels;
        EXPECT_NEAR(boxes.at('b').right(), 0.9, 0.01) << c.units << " at " << c.pixels;

        picture.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
        struct Click { QPointF fraction; const char* control; int set; int index; };
        const Click clicks[] = {
            {{0.2, 0.2}, "imgZodiac", -1, 3}, {{0.7, 0.3}, "imgStarR", 0, 5}, {{0.5, 0.8}, "lblHouse", -1, 12},
            {{0.3, 0.7}, "picStar", -1, -1},   // the ring mark names no control
            {{0.5, 0.5}, "picStar", -1, -1},
        };
        for (const Click& k : clicks) {
            std::vector<ControlMouse> got;
            const auto connection = QObject::connect(&picture, &PictureView::controlClicked,
                                                     [&got](const ControlMouse& m) { got.push_back(m); });
            const QPoint at = (k.fraction * c.pixels).toPoint();
            QTest::mouseClick(&picture, Qt::LeftButton, Qt::NoModifier, at);
            QObject::disconnect(connection);
            ASSERT_EQ(got.size(), 1u) << k.control << ' ' << c.units << " at " << c.pixels;
            EXPECT_EQ(got[0].control, QLatin1String(k.control)) << c.units << " at " << c.pixels;
            EXPECT_EQ(got[0].set, k.set) << k.control << ' ' << c.units << " at " << c.pixels;
            EXPECT_EQ(got[0].index, k.index) << k.control << ' ' << c.units << " at " << c.pixels;
            EXPECT_NEAR(got[0].pos.x(), k.fraction.x() * c.units, c.units / c.pixels) << k.control;
            EXPECT_NEAR(got[0].pos.y(), k.fraction.y() * c.units, c.units / c.pixels) << k.control;
        }
    }
}

// A picture shown in a window with a tool button standing on one corner: after each
// change, the screen shows what a full paint of the picture shows, while
// a change away from the corner repaints only its own part of the picture and
// leaves the button alone.
TEST(PictureView, RepaintsOnlyWhatChangedAndShowsTheWholePicture) {
    QWidget window;
    window.resize(520, 520);
    SketchPicture picture(500);
    picture.setParent(&window);
    picture.setGeometry(0, 0, 500, 500);
    picture.SetMarks();
    picture.ring = {160, 0xC0C0C0, 1};
    auto* button = new QToolButton(&picture);
    button->setText(QStringLiteral("F"));
    button->setGeometry(2, 2, 20, 20);
    PaintWatch buttonPaints, picturePaints;
    button->installEventFilter(&buttonPaints);
    picture.installEventFilter(&picturePaints);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    Canvas& ops = picture.canvas;
    // Where the change is: a small part of the picture, a large part away from the
    // corner (a circle of the drawing), or the corner under the button.
    enum Where { Small, Large, Corner };
    struct Change { const char* what; std::function<void()> make; Where where; };
    const std::vector<Change> changes = {
        {"a glyph moved", [&] { picture.marks[1].box.translate(30, 10); }, Small},
        {"the text changed", [&] { picture.marks[2].text = QStringLiteral("7"); }, Small},
        {"an operation changed in the middle", [&] { ops.ops[1].colour = colour::Green; }, Small},
        {"operations added", [&] {
             ops.Pen(3);
             ops.Radial(200, 40, 180, colour::Magenta);
             ops.Pen(1);
         }, Small},
        {"the first operation removed", [&] { ops.ops.erase(ops.ops.begin()); }, Large},
        {"the ring line off", [&] { picture.ring.radius = 0; }, Large},
        {"a mark hidden and two added", [&] {
             picture.marks.erase(picture.marks.begin() + 4);
             PictureMark m = picture.marks[0];
             m.box.translate(200, 250);
             picture.marks.push_back(m);
             m.box.translate(-20, 0);
             picture.marks.push_back(m);
         }, Small},
        {"the background darkened", [&] { picture.background = 0x202020; }, Corner},
        {"a sign moved to the corner", [&] { picture.marks[0].box.moveTo(4, 4); }, Corner},
        {"nothing", [] {}, Small},
    };
    for (const Change& c : changes) {
        const int buttonBefore = buttonPaints.paints;
        picturePaints.area = 0;
        c.make();
        // Several announcements before the window paints are one paint.
        picture.update();
        picture.update();
        QCoreApplication::processEvents();
        if (c.where == Corner) EXPECT_GT(buttonPaints.paints, buttonBefore) << c.what;
        else EXPECT_EQ(buttonPaints.paints, buttonBefore) << c.what;
        if (c.where == Small) EXPECT_LT(picturePaints.area, 500L * 500 / 10) << c.what;
        EXPECT_EQ(Differing(ScreenOf(picture), picture.grab().toImage().convertToFormat(QImage::Format_RGB32)), 0)
            << c.what;
    }
}

// The region a change repaints holds every changed part, within their bounds, in a
// few rectangles where the parts' exact union is many slivers, and not much more
// than that union: a date step's glyphs with their leaders all round the ring (at
// most half as much again as the union, the paint's goal), parts that meet, parts
// far apart, more small parts than a repaint is cut into, nothing.
TEST(PictureView, RepaintRegionHoldsThePartsInAFewRectanglesNearTheirUnion) {
    struct Case {
        const char* what;
        std::vector<QRect> parts;
        int mostRectangles;
        double mostOverUnion;   // region area / exact union area
    };
    // A ring of glyph boxes about the centre, each with its leader inwards, as many
    // as a date step moves.
    std::vector<QRect> ring;
    for (int i = 0; i < 18; ++i) {
        const double a = i * 20.3 * M_PI / 180;
        const QPoint glyph(250 + int(std::lround(200 * std::cos(a))), 250 + int(std::lround(200 * std::sin(a))));
        const QPoint foot(250 + int(std::lround(178 * std::cos(a))), 250 + int(std::lround(178 * std::sin(a))));
        ring.push_back(QRect(glyph - QPoint(9, 9), QSize(19, 19)));
        ring.push_back(QRect(foot, glyph).normalized().adjusted(-2, -2, 2, 2));
    }
    // Small parts strewn over the picture in a fixed pattern, far more of them than a
    // repaint is cut into: the union is hundreds of rectangles.
    std::vector<QRect> strewn;
    for (int i = 0; i < 150; ++i) strewn.push_back(QRect((i * 37) % 491, (i * 113) % 487, 4 + i % 5, 3 + i % 7));
    const std::vector<Case> cases = {
        {"a date step's glyphs and leaders round the ring", ring, 40, 1.5},
        {"two parts far apart", {QRect(10, 10, 20, 12), QRect(300, 400, 15, 15)}, 2, 1.0},
        {"two parts side by side far apart", {QRect(10, 200, 20, 12), QRect(400, 200, 15, 12)}, 2, 1.0},
        // The leader's twelve rows with the glyph's two it meets in one rectangle (48
        // wide), then the glyph's other eighteen rows: not their bounds (30 x 48).
        {"a glyph and the leader it meets", {QRect(100, 100, 20, 20), QRect(118, 90, 30, 12)}, 2,
         double(12 * 48 + 18 * 20) / (20 * 20 + 30 * 12 - 2 * 2)},
        // Held in few rectangles at the cost of pixels: no bound but the parts' bounds.
        {"small parts strewn over the picture", strewn, 60, 1e9},
    };
    for (const Case& c : cases) {
        const QRegion region = RepaintRegion(c.parts);
        QRegion exact;
        QRect bounds;
        for (const QRect& part : c.parts) {
            exact += part;
            bounds |= part;
            EXPECT_TRUE(region.contains(part) && (QRegion(part) - region).isEmpty()) << c.what;
        }
        EXPECT_TRUE((region - bounds).isEmpty()) << c.what;
        EXPECT_LE(region.rectCount(), c.mostRectangles) << c.what;
        const auto area = [](const QRegion& r) {
            long n = 0;
            for (const QRect& rect : r) n += long(rect.width()) * rect.height();
            return n;
        };
        EXPECT_LE(double(area(region)), c.mostOverUnion * double(area(exact)) + 0.5) << c.what;
        if (c.parts.size() > 10) EXPECT_GT(exact.rectCount(), 40) << "the exact union is many slivers";
    }
    EXPECT_TRUE(RepaintRegion({}).isEmpty());
}

// A picture given another side of units (a dial laid out larger) shows the drawing
// made for the new side at the same fractions, on the screen as in a full paint.
TEST(PictureView, NewUnitsShowTheDrawingMadeForThem) {
    SketchPicture picture(500);
    picture.SetMarks();
    picture.resize(500, 500);
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    QCoreApplication::processEvents();
    const auto before = ColourBoxes(picture.Render(500));

    picture.setUnits(1000);
    picture.Sketch(1000);
    picture.SetMarks();
    picture.update();
    QCoreApplication::processEvents();
    EXPECT_EQ(picture.units(), 1000);
    const auto after = ColourBoxes(picture.Render(500));
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, box] : after) {
        EXPECT_NEAR(box.left(), before.at(key).left(), 2.0 / 500) << key;
        EXPECT_NEAR(box.right(), before.at(key).right(), 2.0 / 500) << key;
    }
    EXPECT_EQ(Differing(ScreenOf(picture), picture.grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
    picture.setUnits(0);   // no side: kept
    EXPECT_EQ(picture.units(), 1000);
}

// Lines drawn with one pen in a row (a scale's ticks) are painted as the same lines
// drawn one by one, dotted and wide ones included, in their order.
TEST(PictureView, LinesOfOnePenPaintAsSingleLines) {
    SketchPicture picture(200);
    Canvas& c = picture.canvas;
    c = {};
    c.side = 200;
    for (int a = 0; a < 360; a += 7) c.Radial(a, 60, 90, colour::Blue);
    c.Pen(3);
    c.Radial(45, 10, 95, colour::Red);
    c.Radial(135, 10, 95, colour::Red);
    c.Pen(1);
    c.dotted = true;
    c.Radial(200, 20, 95, colour::Green);
    c.Radial(250, 20, 95, colour::Green);
    c.dotted = false;
    c.Radial(10, 0, 99, colour::Blue);   // over the red ones

    QImage expected(200, 200, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const DrawOp& op : c.ops) {
            QPen pen(QColor(QRgb(op.colour)));
            pen.setWidthF(op.pen);
            pen.setStyle(op.dotted ? Qt::DotLine : Qt::SolidLine);
            pen.setCapStyle(op.pen > 2 && !op.dotted ? Qt::RoundCap : Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(op.a.x, op.a.y), QPointF(op.b.x, op.b.y));
        }
    }
    EXPECT_EQ(Differing(picture.RenderUncached(200).convertToFormat(QImage::Format_RGB32),
                        expected.convertToFormat(QImage::Format_RGB32)),
              0);
    EXPECT_EQ(Differing(picture.Render(200).convertToFormat(QImage::Format_RGB32),
                        expected.convertToFormat(QImage::Format_RGB32)),
              0);
}

// A picture that draws ahead, its whole drawing turned (as the wheel's face turns
// under a re-focus), beside its twin that does not: the paint that follows takes
// every operation from the image made on the other thread, and both show the same
// picture, marks and ring line included, also when the drawing changed again after
// the announcement, with or without another one, and after a small change.
TEST(PictureView, DrawingMadeAheadShowsTheDrawingAtThePaint) {
    QWidget window;
    window.resize(820, 420);
    SketchPicture ahead(400), twin(400);
    ahead.setParent(&window);
    twin.setParent(&window);
    ahead.setGeometry(0, 0, 400, 400);
    twin.setGeometry(410, 0, 400, 400);
    ahead.setRenderAhead(true);
    for (SketchPicture* picture : {&ahead, &twin}) {
        picture->SetMarks();
        picture->ring = {150, 0xC0C0C0, 1};
    }
    // A dial's worth of ticks, a few texts, circles and long lines, turned by `face`.
    const auto turned = [&](double face) {
        for (SketchPicture* picture : {&ahead, &twin}) {
            Canvas& c = picture->canvas;
            c = {};
            c.side = 400;
            for (int a = 0; a < 720; ++a) c.Radial(face + a / 2.0, a % 10 == 0 ? 160 : 175, 185, colour::Blue);
            c.Pen(2);
            for (int a = 0; a < 12; ++a) c.Radial(face + a * 30, 20, 150, a % 3 ? colour::Grey : colour::Red);
            c.Pen(1);
            for (int a = 0; a < 6; ++a) c.Circle(WheelPoint(face + a * 60, 100, 200), 5, colour::Green);
            c.Text(WheelPoint(face, 120, 200), QStringLiteral("a"), colour::Black);
            picture->marks[1].box.moveCenter(QPointF(WheelPoint(face, 130, 200).x, WheelPoint(face, 130, 200).y));
        }
    };
    const auto announce = [&] {
        ahead.update();
        twin.update();
    };
    const auto same = [&](const char* what) {
        EXPECT_EQ(Differing(ScreenOf(ahead), ScreenOf(twin)), 0) << what;
    };
    turned(0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    turned(17.3);
    announce();
    QCoreApplication::processEvents();
    EXPECT_EQ(ahead.CachedOps(), ahead.canvas.ops.size());
    same("turned once");

    turned(40.1);
    announce();
    turned(95.7);
    announce();
    QCoreApplication::processEvents();
    EXPECT_EQ(ahead.CachedOps(), ahead.canvas.ops.size());
    same("turned twice, both announced");

    // Turned again after the announcement, without one of its own: the image made
    // ahead is of the first turn and is not shown.
    turned(130.9);
    announce();
    turned(200.2);
    QCoreApplication::processEvents();
    same("turned after the announcement");

    // A glyph moved and an operation recoloured: drawn live as before.
    for (SketchPicture* picture : {&ahead, &twin}) {
        picture->marks[0].box.translate(12, 5);
        picture->canvas.ops.back().colour = colour::Red;
    }
    announce();
    QCoreApplication::processEvents();
    same("a small change");

    // A few operations changed near the start (a date step's ring comes before the
    // rest of the drawing): the paint draws them within their rectangles, and the
    // whole drawing is not drawn ahead.
    const uint64_t drawings = ahead.DrawingsAhead();
    for (SketchPicture* picture : {&ahead, &twin}) {
        picture->canvas.ops[2].colour = colour::Red;
        picture->canvas.ops[5].colour = colour::Green;
    }
    announce();
    QCoreApplication::processEvents();
    same("a few operations changed near the start");
    EXPECT_EQ(ahead.DrawingsAhead(), drawings) << "drawn ahead for a few changed operations";
    turned(250.5);
    announce();
    QCoreApplication::processEvents();
    same("turned once more");
    EXPECT_GT(ahead.DrawingsAhead(), drawings) << "a turn is drawn ahead";
}

// A drawing painted again unchanged, then changed at its end, in its middle and at its
// start, shows each time as the same drawing painted whole without caches: nothing of
// it is missing and nothing is painted twice (a twice-painted antialiased edge comes
// out darker). The drawing is long (key 6's lines) and grows by a long tail, so the
// paint cache holds only a part of it when the drawing first holds still.
TEST(PictureView, RepaintedDrawingShowsAsPaintedWhole) {
    SketchPicture picture(200);
    Canvas& c = picture.canvas;
    const auto lines = [&c](int from, int count, Rgb colour) {
        for (int a = from; a < from + count; ++a) {
            c.Pen(a % 3 == 0 ? 3 : 1);
            c.dotted = a % 5 == 0;
            c.Radial(a * 7 % 360, 10 + a % 30, 95, colour);
            c.Circle({100.0 + a % 40, 60.0 + a % 50}, 4 + a % 6, colour);
        }
        c.Pen(1);
        c.dotted = false;
    };
    lines(0, 100, colour::Blue);
    (void)picture.Render(200);
    struct Step { const char* what; std::function<void()> make; };
    const std::vector<Step> steps = {
        {"a long tail added", [&] { lines(100, 200, colour::Red); }},
        {"painted again unchanged", [] {}},
        {"painted a third time", [] {}},
        {"an operation at the end changed", [&] { c.ops.back().colour = colour::Green; }},
        {"painted again unchanged", [] {}},
        {"an operation in the middle changed", [&] { c.ops[300].colour = colour::Magenta; }},
        {"painted again unchanged", [] {}},
        {"the first operation removed", [&] { c.ops.erase(c.ops.begin()); }},
        {"painted again unchanged", [] {}},
    };
    for (const Step& step : steps) {
        step.make();
        picture.update();
        EXPECT_EQ(Differing(picture.Render(200).convertToFormat(QImage::Format_RGB32),
                            picture.RenderUncached(200).convertToFormat(QImage::Format_RGB32)),
                  0)
            << step.what;
    }
}

// A mark's symbol font: the same caption at the same size in the double dial's heavier
// cut beside the program's own, in one picture (one set of paint caches), as a factor
// glyph and as a symbol: the heavier cut inks more.
TEST(PictureView, SymbolsInTheMarksOwnFont) {
    for (PictureMark::Look look : {PictureMark::Look::Glyph, PictureMark::Look::Symbol}) {
        SketchPicture picture(400);
        picture.canvas = {};
        for (int i = 0; i < 2; ++i) {
            PictureMark& m = picture.marks.emplace_back();
            m.look = look;
            m.box = QRectF(80 + 200 * i, 80, 40, 40);
            m.text = QString(platform::GlyphChar(200));
            m.size = 40;
            m.family = i ? QStringLiteral("RuvodAzeviro") : QString();
        }
        const QImage image = picture.Render(400);
        auto ink = [&](int left) {
            double sum = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = left; x < left + 200; ++x) sum += 1 - qGray(image.pixel(x, y)) / 255.0;
            return sum;
        };
        EXPECT_GT(ink(0), 50) << int(look);
        EXPECT_GT(ink(200), 1.2 * ink(0)) << int(look);
    }
}
