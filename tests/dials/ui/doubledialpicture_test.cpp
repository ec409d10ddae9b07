// The double dial's picture: what it shows of the record and how the mouse finds it,
// and its glyphs painted like the harmonic dial's in the double dial's own font.
#include "dials/ui/dialpicture.h"
#include "dials/ui/doubledialpicture.h"
#include "platform/encoding.h"

#include <QImage>
#include <gtest/gtest.h>

#include <optional>

namespace {

namespace dd = dials::doubledial;
using dials::DialLabel;
using dialsui::DoubleDialPicture;

DialLabel Glyph(int code, double x, double y, double points = 20) {
    DialLabel g;
    g.text = QString(platform::GlyphChar(code));
    g.x = x;
    g.y = y;
    g.points = points;
    g.visible = true;
    return g;
}

// Ink of a picture's part: how far its pixels are from white, summed (in pixels).
double InkIn(const QImage& image, const QRect& part) {
    double ink = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) ink += 1 - qGray(image.pixel(x, y)) / 255.0;
    return ink;
}

// Pixels of a picture's part that are clearly darker than its pale background.
int DarkPixels(const QImage& image, const QRect& part) {
    int n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) n += qGray(image.pixel(x, y)) < 200;
    return n;
}

}  // namespace

// Each kind of label is where the record puts it and is found by the mouse under its
// control's name: the glyphs of a ring as that ring's array (set = ring, index =
// factor), the face numbers at their centre moved by their shift, the extra points
// 1..8 by their index; hidden glyphs, an empty slot 0 of the extra points and the
// bare picture answer nothing. The drawing list stands on the record's background.
TEST(DoubleDialPicture, ShowsTheRecordsLabelsWhereItPutsThem) {
    dd::DoubleDialRecord r;
    r.fit.DialSide = 600;
    r.colours.Background = 0xFFFFEC;
    r.canvas.side = 600;
    r.canvas.Pen(4);
    r.canvas.Line({0, 590}, {600, 590}, 0xFF0000);
    r.glyphs[0][5] = Glyph(195, 100, 100);
    r.glyphs[4][7] = Glyph(197, 500, 100);
    r.glyphs[9][22] = Glyph('V', 100, 500);
    r.glyphs[13][0] = Glyph(178, 500, 500, 16);
    r.glyphs[1][3] = Glyph(196, 300, 100);
    r.glyphs[1][3].visible = false;
    r.lblHouse[12] = {.visible = true, .centre = {300, 300}, .shiftX = 40, .shiftY = 0, .caption = "30"};
    auto text = [](const char* t, double x, double y) {
        DialLabel l;
        l.text = QString::fromLatin1(t);
        l.x = x;
        l.y = y;
        l.face = DialLabel::Face::Text;
        l.points = 9;
        l.visible = true;
        return l;
    };
    r.imgStarPro[3] = text("SolarDay", 300, 500);
    r.imgStarPro[0] = text("X", 300, 420);

    DoubleDialPicture picture(r);
    EXPECT_EQ(picture.units(), 600);
    EXPECT_EQ(picture.objectName(), "picStar");

    struct Case {
        double x, y;
        const char* control;   // nullptr: nothing there
        int set, index;
    } cases[] = {
        {100, 100, "imgStarR", 0, 5},   {500, 100, "imgStarVM", 4, 7},  {100, 500, "imgStarT1", 9, 22},
        {500, 500, "imgStar360", 13, 0}, {340, 300, "lblHouse", -1, 12}, {300, 500, "imgStarPro", -1, 3},
        {300, 100, nullptr, 0, 0},       {300, 300, nullptr, 0, 0},      {300, 420, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<wheel::ControlMouse> hit = picture.ControlAt(QPointF(c.x, c.y));
        if (!c.control) {
            EXPECT_FALSE(hit.has_value()) << c.x << "," << c.y << " " << (hit ? hit->control.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.control;
        EXPECT_EQ(hit->control, c.control);
        EXPECT_EQ(hit->set, c.set) << c.control;
        EXPECT_EQ(hit->index, c.index) << c.control;
    }

    const QImage image = picture.Render(600);
    EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xFFFFECu);
    EXPECT_EQ(image.pixel(300, 590) & 0xFFFFFF, 0xFF0000u);
    // The face number is grey, and drawn at its shifted centre only.
    EXPECT_GT(DarkPixels(image, QRect(330, 292, 20, 16)), 5);
    EXPECT_EQ(DarkPixels(image, QRect(290, 292, 20, 16)), 0);
}

// The same glyph labels on the harmonic dial's picture and on the double dial's stand
// in the same places at the same sizes; the double dial's font is the heavier cut.
TEST(DoubleDialPicture, GlyphsLikeTheHarmonicDialsInTheDoubleDialsFont) {
    dd::DoubleDialRecord r;
    r.fit.DialSide = 600;
    dials::HarmonicDialState s;
    s.DialSide = 600;
    for (int f = 1; f <= 14; ++f) {
        const DialLabel g = Glyph(192 + f, 40 * f, 200 + (f % 2) * 200, 22);
        r.glyphs[1][size_t(f)] = g;
        s.glyphs[1][size_t(f)] = g;
    }
    DoubleDialPicture doubleDial(r);
    dialsui::DialPicture harmonic(s);
    const QImage heavy = doubleDial.Render(600), light = harmonic.Render(600);

    const auto boxes = doubleDial.PaintedGlyphBoxes(), others = harmonic.PaintedGlyphBoxes();
    ASSERT_EQ(boxes.size(), 14u);
    ASSERT_EQ(others.size(), 14u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].index, others[i].index);
        EXPECT_NEAR(boxes[i].ink.center().x(), others[i].ink.center().x(), 0.01) << i;
        EXPECT_NEAR(boxes[i].ink.center().y(), others[i].ink.center().y(), 0.01) << i;
    }
    const QRect all(0, 0, 600, 600);
    EXPECT_GT(InkIn(heavy, all), 1.2 * InkIn(light, all));
}
