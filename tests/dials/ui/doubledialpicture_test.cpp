// The double dial's picture: what it shows of the record and how the mouse finds it,
// and its glyphs painted like the harmonic dial's in the double dial's own font.
#include "dials/doubledial_mouse.h"
#include "dials/doubledial_points.h"
#include "dials/ui/dialpicture.h"
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdialharmonic.h"
#include "dials/ui/frmdoubledial.h"
#include "platform/encoding.h"
#include "shell/ui/dtpicker.h"   // before known_chart.h, which sets the main window's pickers
#include "known_chart.h"
#include "shell/windownames.h"
#include "dialwindow_fixture.h"

#include <QAction>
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

namespace {

// The legs' pink.
constexpr wheel::Rgb kPink = 0xFF80FF;

wheel::DrawOp Leg(wheel::Pt a, wheel::Pt b) {
    wheel::DrawOp op;
    op.kind = wheel::OpKind::Line;
    op.a = a;
    op.b = b;
    op.colour = kPink;
    return op;
}

DialLabel Marker(int kind, double x, double y) { return Glyph(140 + kind, x, y, 14); }

DialLabel Caption(const char* text, double x, double y) {
    DialLabel l;
    l.text = QString::fromLatin1(text);
    l.x = x;
    l.y = y;
    l.anchor = DialLabel::Anchor::TopLeft;
    l.face = DialLabel::Face::Text;
    l.points = 9;
    l.visible = true;
    return l;
}

// Pixels of a part whose colour leans to `colour` away from the white background:
// the channels where the colour is below white are clearly below white there.
int PaintedLike(const QImage& image, const QRect& part, wheel::Rgb colour) {
    int n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int ch[3] = {qRed(p), qGreen(p), qBlue(p)};
            const int want[3] = {int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF)};
            bool like = false, unlike = false;
            for (int c = 0; c < 3; ++c) {
                if (want[c] < 200) (ch[c] < 235 ? like : unlike) = true;
                else if (ch[c] < 150) unlike = true;
            }
            n += like && !unlike;
        }
    return n;
}

}  // namespace

// The point layer is found by the mouse under its arrays' names and indexes: the
// markers of the four families (by the family's array), the outer markers' mirrored
// and 360-ring copies, the formula labels, the user, manual and free-style points and
// their captions. Hidden labels answer nothing. Where they overlap, a marker lies over
// a glyph and a free-style point over a marker; the legs and circles over them let
// the mouse through.
TEST(DoubleDialPicture, PointLayerFoundByArrayAboveTheGlyphs) {
    dd::DoubleDialRecord r;
    r.fit.DialSide = 600;
    r.markers[0].imgStarUra[1] = Marker(1, 60, 60);
    r.markers[1].imgStarUra[2] = Marker(2, 120, 60);
    r.markers[2].imgStarUra[0] = Marker(0, 180, 60);
    r.markers[3].imgStarUra[2] = Marker(2, 240, 60);
    r.imgStarUraMi[1] = Marker(1, 300, 60);
    r.imgStarUraM[0] = Marker(0, 360, 60);
    r.lblStarURA[7] = Caption("v SO/MO", 400, 50);
    r.imgStarO[8] = Glyph(235 + 8, 60, 160);
    r.imgStarManual[2] = Glyph(156, 120, 160);
    r.imgStarFreestyle[17] = Glyph(157, 180, 160);
    r.lblFreeStyle[4] = Caption("12:34", 230, 150);
    // Hidden ones, each alone at its place.
    r.imgStarO[3] = Glyph(235 + 3, 60, 260);
    r.imgStarO[3].visible = false;
    r.markers[1].imgStarUra[0] = Marker(0, 120, 260);
    r.markers[1].imgStarUra[0].visible = false;
    r.imgStarFreestyle[0] = Glyph(157, 180, 260);
    r.imgStarFreestyle[0].visible = false;
    // Overlaps: a marker on a glyph of ring 1, a free-style point on a marker, a leg
    // and a circle across a glyph.
    r.glyphs[1][4] = Glyph(196, 300, 300);
    r.markers[0].imgStarUra[0] = Marker(0, 300, 300);
    r.markers[2].imgStarUra[1] = Marker(1, 400, 300);
    r.imgStarFreestyle[5] = Glyph(157, 400, 300);
    r.glyphs[9][7] = Glyph(197, 500, 300);
    r.LineLegShown[1] = true;
    r.LineLeg[1] = Leg({300, 300}, {590, 300});
    r.layout.ShapeCircleSize = 40;
    r.ShapeCircleShown[0] = true;
    r.ShapeCircleCentre[0] = {500, 300};

    DoubleDialPicture picture(r);
    struct Case {
        double x, y;
        const char* control;   // nullptr: nothing there
        int index;
    } cases[] = {
        {60, 60, "imgStarUra", 1},          {120, 60, "imgStarUraT", 2},      {180, 60, "imgStarUraV", 0},
        {240, 60, "imgStarUraV2", 2},       {300, 60, "imgStarUraMi", 1},     {360, 60, "imgStarUraM", 0},
        {410, 55, "lblStarURA", 7},         {60, 160, "imgStarO", 8},         {120, 160, "imgStarManual", 2},
        {180, 160, "imgStarFreestyle", 17}, {235, 155, "lblFreeStyle", 4},    {60, 260, nullptr, 0},
        {120, 260, nullptr, 0},             {180, 260, nullptr, 0},           {300, 300, "imgStarUra", 0},
        {400, 300, "imgStarFreestyle", 5},  {500, 300, "imgStarT1", 7},       {450, 300, nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::optional<wheel::ControlMouse> hit = picture.ControlAt(QPointF(c.x, c.y));
        if (!c.control) {
            EXPECT_FALSE(hit.has_value()) << c.x << "," << c.y << " " << (hit ? hit->control.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.control << " at " << c.x << "," << c.y;
        EXPECT_EQ(hit->control, c.control) << c.x << "," << c.y;
        EXPECT_EQ(hit->index, c.index) << c.control;
    }
}

// A caption the record keeps inside (a free-style point's or a marker's formula near
// the right edge) is moved left until it ends at the picture's edge; one not kept
// inside stays where it was put. Both dial pictures do it.
TEST(DoubleDialPicture, CaptionsKeptInsideEndAtTheRightEdge) {
    struct Case {
        bool keepInside;
        bool foundLeftOfItsPlace;   // at 30 units left of the edge, which lies left of x
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        DialLabel caption = Caption("123:45 SOt/JUt+MA", 590, 100);
        caption.keepInside = c.keepInside;
        dd::DoubleDialRecord r;
        r.fit.DialSide = 600;
        r.lblFreeStyle[11] = caption;
        r.lblStarURA[4] = caption;
        r.lblStarURA[4].y = 300;
        dials::HarmonicDialState s;
        s.DialSide = 600;
        s.lblFreeStyle[11] = caption;
        DoubleDialPicture doubleDial(r);
        dialsui::DialPicture harmonic(s);
        struct Probe {
            const wheel::PictureView* picture;
            double y;
            const char* control;
            int index;
        } probes[] = {{&doubleDial, 105, "lblFreeStyle", 11}, {&doubleDial, 305, "lblStarURA", 4},
                      {&harmonic, 105, "lblFreeStyle", 11}};
        for (const Probe& p : probes) {
            const auto hit = p.picture->ControlAt(QPointF(570, p.y));
            EXPECT_EQ(hit.has_value(), c.foundLeftOfItsPlace) << p.control << " keepInside " << c.keepInside;
            if (hit) {
                EXPECT_EQ(hit->control, p.control);
                EXPECT_EQ(hit->index, p.index);
            }
        }
    }
}

// What the record shows of the hand tools and the picked glyphs is painted, and only
// while shown: a leg in the legs' pink, a marker circle as a ring about its centre, the
// orb windows' lines over the drawing, a picked glyph's border round its label and its
// bold type heavier than the plain glyph.
TEST(DoubleDialPicture, OverlaysAndHighlightsPaintWhileShown) {
    auto record = [](bool shown) {
        dd::DoubleDialRecord r;
        r.fit.DialSide = 600;
        r.LineLeg[2] = Leg({300, 300}, {300, 40});
        r.LineLegShown[2] = shown;
        r.layout.ShapeCircleSize = 60;
        r.ShapeCircleCentre[1] = {150, 450};
        r.ShapeCircleShown[1] = shown;
        if (shown) {
            r.OrbWindows.side = 600;
            r.OrbWindows.Line({450, 400}, {550, 400}, 0x0000FF);
        }
        r.glyphs[5][3] = Glyph(196, 450, 150, 20);
        r.GlyphBorder[5][3] = shown;
        r.glyphs[9][6] = Glyph(197, 450, 250, 20);
        r.GlyphBold[9][6] = shown;
        // A border on a hidden glyph frames nothing.
        r.glyphs[1][2] = Glyph(195, 100, 150, 20);
        r.glyphs[1][2].visible = false;
        r.GlyphBorder[1][2] = true;
        return r;
    };
    const dd::DoubleDialRecord on = record(true), off = record(false);
    DoubleDialPicture shownPicture(on), hiddenPicture(off);
    const QImage shown = shownPicture.Render(600), hidden = hiddenPicture.Render(600);

    // Parts of the picture only an overlay reaches: the leg's middle, the circle's
    // right and left edge (30 px from its centre; the centre itself stays bare), the
    // orb window's line, the border's top edge above the glyph's ink (its label is
    // 20 pt = 26.7 units high, the ink 16.5).
    struct Case {
        const char* what;
        QRect part;
        wheel::Rgb colour;
        int least;   // pixels painted like the colour when shown
    } cases[] = {
        {"LineLeg(2)", QRect(297, 120, 7, 100), kPink, 100},
        {"ShapeCircle(1) right", QRect(177, 440, 6, 20), wheel::colour::Red, 15},
        {"ShapeCircle(1) left", QRect(117, 440, 6, 20), wheel::colour::Red, 15},
        {"OrbWindows", QRect(460, 397, 80, 7), 0x0000FF, 70},
        {"GlyphBorder", QRect(440, 134, 20, 5), 0x000000, 15},
    };
    for (const Case& c : cases) {
        EXPECT_GE(PaintedLike(shown, c.part, c.colour), c.least) << c.what;
        EXPECT_EQ(PaintedLike(hidden, c.part, c.colour), 0) << c.what;
    }
    EXPECT_EQ(DarkPixels(shown, QRect(140, 440, 20, 20)), 0) << "inside the circle";
    EXPECT_EQ(DarkPixels(shown, QRect(80, 130, 40, 40)), 0) << "the hidden glyph's border";
    // Bold type: the same glyph, more ink, at the same place.
    const QRect bold(420, 220, 60, 60);
    EXPECT_GT(InkIn(shown, bold), 1.15 * InkIn(hidden, bold));
    auto inkOf = [](const DoubleDialPicture& p, int set, int index) {
        for (const auto& g : p.PaintedGlyphBoxes())
            if (g.set == set && g.index == index) return g.ink;
        return QRectF();
    };
    const QRectF heavy = inkOf(shownPicture, 9, 6), plain = inkOf(hiddenPicture, 9, 6);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_NEAR(heavy.center().x(), plain.center().x(), 1.0);
    EXPECT_NEAR(heavy.center().y(), plain.center().y(), 1.0);
}

namespace {

class DoubleDialPictureWindow : public testsupport::DialWindowFixture<dialsui::frmDoubleDial> {};

}  // namespace

// On a dial opened from the menu, what its redraw places is found on its picture where
// the redraw put it: the outer midpoint marker and its mirrored copy, a free-style
// point on the outer ring's radius among the glyphs. The four legs of a right press
// paint in pink until the next redraw hides them.
TEST_F(DoubleDialPictureWindow, TheRedrawsPointLayerOnTheOpenedDial) {
    testsupport::EnterKnownChart(main());
    dialsui::frmDoubleDial* d = openDial();
    ASSERT_TRUE(d);
    dd::DoubleDialRecord& r = d->record();
    r.markers[1].MarkerFactors[0] = {engine::SU, engine::MO, 0};
    r.markers[1].imgStarUra[0].visible = true;
    r.imgStarUraMi[0].visible = true;
    r.imgStarFreestyle[6].text = r.UserPointGlyphTexts[0];
    r.imgStarFreestyle[6].visible = true;
    r.FreestyleParked[6] = false;
    dd::PlaceFreestyleMarker(r, 6, r.RingPositions[1][engine::JU] + 7200, 1);
    d->RefreshDial();

    const DoubleDialPicture* picture = d->picture();
    ASSERT_EQ(picture->units(), r.fit.DialSide);
    struct Case {
        const DialLabel& label;
        const char* control;
        int index;
    } cases[] = {{r.markers[1].imgStarUra[0], "imgStarUraT", 0},
                 {r.imgStarUraMi[0], "imgStarUraMi", 0},
                 {r.imgStarFreestyle[6], "imgStarFreestyle", 6}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.label.visible) << c.control;
        const auto hit = picture->ControlAt(QPointF(c.label.x, c.label.y));
        ASSERT_TRUE(hit.has_value()) << c.control;
        EXPECT_EQ(hit->control, c.control);
        EXPECT_EQ(hit->index, c.index) << c.control;
    }

    const int side = int(r.fit.DialSide);
    const QRect all(0, 0, side, side);
    const int pinkBefore = PaintedLike(d->picture()->Render(side), all, kPink);
    dd::DialMouseDown(r, 2, 0, side * 0.8, side * 0.5);
    dd::DialMouseUp(r, 2, 0, side * 0.8, side * 0.5);
    const int pinkLegs = PaintedLike(d->picture()->Render(side), all, kPink);
    EXPECT_GT(pinkLegs, pinkBefore + side) << "four legs of nearly half the side each";
    d->RefreshDial();
    EXPECT_EQ(PaintedLike(d->picture()->Render(side), all, kPink), pinkBefore);
}
