// The frame of every redraw (ring bands, ring edges, the mode caption, the window
// caption, the header and corner labels) and the two colour schemes.
#include "dials/geometry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dials;

namespace {

// The mask has one character per ring in the order v2, R, v1, T, so "0100" ticks R alone. All four
// are read, so a shorter mask would be read past its end.
std::unique_ptr<HarmonicDialState> Dial(const char* mask, bool dark = false) {
    auto s = std::make_unique<HarmonicDialState>();
    s->DialSide = 1000;
    s->RingMask = QLatin1String(mask);
    for (size_t k = 0; k < 4; ++k) s->CheckCircle[k] = mask[k] == '1';
    s->RingCheckNames = {QStringLiteral("v2"), QStringLiteral("R"), QStringLiteral("v1"), QStringLiteral("T")};
    s->ChartDateValues = {100, 200};
    s->CheckColor = dark;
    // The scheme flag has to be set before this call, which picks the colours from it, and the
    // side and ticked rings before the geometry is computed.
    InitDialAppearance(*s);
    ComputeDialGeometry(*s);   // 1000 px: B = 275, w = 51.75
    return s;
}

// One drawn circle as the tests compare it. A band is also a circle, with a pen as wide as the
// band, so bands and ring edges share this type.
struct Circle {
    double radius, pen;
    Rgb colour;
};

// Turns the recorded drawing operations into circles, keeping the drawing order. The centre
// 500,500 is half the 1000-pixel side Dial sets, so a dial of another side would fail here. The
// checks are EXPECT because gtest's ASSERT macros need a function returning void.
std::vector<Circle> Circles(const HarmonicDialState& s) {
    std::vector<Circle> out;
    for (const wheel::DrawOp& op : s.canvas.ops) {
        EXPECT_EQ(op.kind, wheel::OpKind::Circle);
        EXPECT_EQ(op.a, (wheel::Pt{500, 500}));
        out.push_back({op.radius, op.pen, op.colour});
    }
    return out;
}

// Order matters as well as content: each band must come before the edge at its inner side, or the
// wide pen would paint over half of that line. Radii get a tolerance because they include half a
// fractional band width, while pens are whole numbers and compared exactly.
void ExpectCircles(const HarmonicDialState& s, const std::vector<Circle>& expect, const char* what) {
    const auto got = Circles(s);
    // Stops before the loop could index past the shorter list. It leaves only this helper; the
    // calling test goes on with its next case.
    ASSERT_EQ(got.size(), expect.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].radius, expect[i].radius, 1e-9) << what << " circle " << i;
        EXPECT_EQ(got[i].pen, expect[i].pen) << what << " circle " << i;
        EXPECT_EQ(got[i].colour, expect[i].colour) << what << " circle " << i;
    }
}

}  // namespace

TEST(DialFrameHeader, BandsAndRingEdgesByRingsShownAndScheme) {
    // White: BandColours #FFE1F0, #D9EBFD, #FFFFE1, #FFFFFF; ring edges in #CFCFCF.
    constexpr Rgb edge = 0xCFCFCF;
    {
        // A band's circle runs along its middle, half the unrounded width outside its ring: 327 +
        // 51.75 / 2 = 352.875 and 378 + 25.875 = 403.875. Only the pen is rounded, from 51.75 to
        // 52.
        auto s = Dial("0111");   // radii 327 (R), 378 (v1), 430 (T); band 52 wide
        DrawDialHeader(*s);
        ExpectCircles(*s, {{352.875, 52, 0xD9EBFD}, {327, 1, edge},
                           {403.875, 52, 0xFFFFE1}, {378, 1, edge},
                           {430, 1, edge}},   // the transit ring has no band of its own
                      "0111 white");
        EXPECT_EQ(s->lblCheckCircle.text, QStringLiteral(" R v1 T"));
    }
    {
        // With a single ring the band's middle lies at 430 + 56.925 / 2 = 458.4625. The dark
        // scheme draws no band for a single ring, which leaves the edge alone.
        auto s = Dial("0100");   // radix alone on 430, a band 1.1 w = 56.925 wide, pen 57
        DrawDialHeader(*s);
        ExpectCircles(*s, {{458.4625, 57, 0xD9EBFD}, {430, 1, edge}}, "0100 white");
        auto dark = Dial("0100", true);
        DrawDialHeader(*dark);
        ExpectCircles(*dark, {{430, 1, 0x464646}}, "0100 dark");
    }
    {
        auto s = Dial("0001");   // transit alone on 430, the radix's band colour
        DrawDialHeader(*s);
        ExpectCircles(*s, {{458.4625, 57, 0xD9EBFD}, {430, 1, edge}}, "0001 white");
        auto dark = Dial("0001", true);
        DrawDialHeader(*dark);
        ExpectCircles(*dark, {{430, 1, 0x464646}}, "0001 dark");
        EXPECT_EQ(dark->lblCheckCircle.text, QStringLiteral(" T"));
    }
    {
        // Two rings without the transit share the room differently: the width is 1.2 x 51.75 =
        // 62.1, so the middles are 350 + 31.05 and 412 + 31.05. Here the outermost ring has a band
        // too, unlike the transit ring in "0111".
        auto s = Dial("1010");   // v2 on 350, v1 on 412; w' = 62.1, pen 62; v2 takes the radix colour
        DrawDialHeader(*s);
        ExpectCircles(*s, {{381.05, 62, 0xD9EBFD}, {350, 1, edge}, {443.05, 62, 0xFFFFE1}, {412, 1, edge}}, "1010");
        EXPECT_EQ(s->lblCheckCircle.text, QStringLiteral(" v2 v1"));
    }
    {
        // With more than one ring the dark scheme does draw bands, so the missing band above
        // belongs to the single ring and not to the scheme.
        auto s = Dial("1101", true);   // v2 327, R 378, T 430; dark bands #2F2F2F, #3F3F3F
        DrawDialHeader(*s);
        ExpectCircles(*s, {{352.875, 52, 0x2F2F2F}, {327, 1, 0x464646}, {403.875, 52, 0x3F3F3F}, {378, 1, 0x464646},
                           {430, 1, 0x464646}},
                      "1101 dark");
    }
}

TEST(DialFrameHeader, ModeCaptionAndWindowCaption) {
    // The arc is in seconds of a degree: 108060 / 3600 is 30 degrees and 1 minute, shown as 30:01.
    // Mode 15 doubles it, 2 x 720000 = 1440000 seconds or 400 degrees, and takes off 360. Mode 11
    // is 360 / 7, about 51 degrees 25.7 minutes, with the minutes cut to 25.
    struct Case { int mode; int64_t arc; int houseFromTransit; const char16_t* caption; } cases[] = {
        {0, 0, 0, u"H1 = 360 องศา"},
        {1, 0, 0, u"H4 = 90 องศา"},
        {11, 0, 0, u"H7 ~ 51:25 องศา"},
        {13, 108060, 0, u"จานโค้ง=30:01"},
        {14, 79199, 0, u"จานครึ่งโค้ง=11:00"},        // 39599.5 rounds up to 11:00:00
        {15, 720000, 0, u"จาน 2 โค้ง=40:00"},         // 400 degrees less the circle
        {16, 0, 1, u"Equal House"},
        {17, 0, 1, u"Transit MC House"},
        {18, 0, 0, u"Radix Placidus House"},
        {20, 0, 0, u"Radix Thai Nirayana"},
    };
    for (const Case& c : cases) {
        auto s = Dial("0111");
        s->mode = c.mode;
        s->DialCharts[2][0] = Angle(c.arc);
        s->HouseFromTransit = c.houseFromTransit;
        s->InstanceDigit = QStringLiteral("3");
        DrawDialHeader(*s);
        const QString caption = QString::fromUtf16(c.caption);
        EXPECT_EQ(s->lblHarmonic.text, caption) << c.mode;
        EXPECT_EQ(s->Caption, QStringLiteral("3 : Harmonic Dial v.1.0 :: ") + caption) << c.mode;
    }

    // Before the window is numbered the caption starts with " : "; the lock ends it.
    auto s = Dial("0111");
    // Neither the mode nor the instance digit is set here, so this also pins the defaults: mode 1
    // and an empty digit.
    s->LockedSuffix = QStringLiteral(" (Locked)");
    DrawDialHeader(*s);
    EXPECT_EQ(s->Caption, QStringLiteral(" : Harmonic Dial v.1.0 :: H4 = 90 องศา (Locked)"));

    // A mode outside the table keeps the caption it had.
    s->mode = 21;
    // Needs the draw before it, since the text expected here is the one that draw left in the
    // label.
    DrawDialHeader(*s);
    EXPECT_EQ(s->lblHarmonic.text, QStringLiteral("H4 = 90 องศา"));
}

TEST(DialFrameHeader, LabelPlacesOnTheCornersAndTheTop) {
    using A = DialLabel::Anchor;
    auto s = Dial("0111");
    s->DialSide = 748;
    DrawDialHeader(*s);
    // The table is built after the draw because the y of lblShowData(0) is copied into it at this
    // point, while the labels are held by reference. On a side of 748 the right-hand labels end at
    // 748 - 3, and the two bottom rows start at 748 - 14 and 748 - 26.
    struct Case { const char* name; const DialLabel& label; double x, y; A anchor; } cases[] = {
        {"lblHarmonic", s->lblHarmonic, 374, 734, A::TopCentre},
        {"lblShow(0)", s->lblShow[0], 2, 2, A::TopLeft},
        {"lblShow(1)", s->lblShow[1], 745, 2, A::TopRight},
        {"lblShowData(1)", s->lblShowData[1], 745, s->lblShowData[0].y, A::TopRight},
        {"lblSolarArc", s->lblSolarArc, 2, 734, A::TopLeft},
        {"lblAge", s->lblAge, 2, 722, A::TopLeft},
        {"lblCheckCircle", s->lblCheckCircle, 745, 722, A::TopRight},
        {"lblLastAngle", s->lblLastAngle, 745, 734, A::TopRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label.x, c.x) << c.name;
        EXPECT_EQ(c.label.y, c.y) << c.name;
        EXPECT_EQ(c.label.anchor, c.anchor) << c.name;
        EXPECT_EQ(c.label.face, DialLabel::Face::Text) << c.name;
    }
    EXPECT_EQ(s->lblShowData[0].x, 2);
    EXPECT_GT(s->lblShowData[0].y, s->lblShow[0].y);   // the data below the title
    // The side was changed after the geometry was computed for 1000 pixels, so the canvas and the
    // label places must follow DialSide itself.
    EXPECT_EQ(s->canvas.side, 748);
}

// A ticked v1 or v2 shows all the headings, even with R and T off. Without them, R governs the
// left heading and T the right one, and the age and arc stay hidden.
TEST(DialFrameHeader, HeadingsShownByTheRingsTicked) {
    // lblShow/lblShowData (0) and (1), lblSolarArc, lblAge.
    struct Case { const char* mask; bool radix, transit, ageArc; } cases[] = {
        {"0100", true, false, false}, {"0001", false, true, false}, {"0101", true, true, false},
        {"0010", true, true, true},   {"1000", true, true, true},   {"1101", true, true, true},
    };
    // Starting once hidden and once visible shows that the draw sets the flag both ways instead of
    // leaving what was there.
    for (const Case& c : cases) for (bool before : {false, true}) {
        auto s = Dial(c.mask);
        for (DialLabel* l : {&s->lblShow[0], &s->lblShow[1], &s->lblShowData[0], &s->lblShowData[1], &s->lblAge,
                             &s->lblSolarArc})
            l->visible = before;
        DrawDialHeader(*s);
        EXPECT_EQ(s->lblShow[0].visible, c.radix) << c.mask;
        EXPECT_EQ(s->lblShowData[0].visible, c.radix) << c.mask;
        EXPECT_EQ(s->lblShow[1].visible, c.transit) << c.mask;
        EXPECT_EQ(s->lblShowData[1].visible, c.transit) << c.mask;
        EXPECT_EQ(s->lblAge.visible, c.ageArc) << c.mask;
        EXPECT_EQ(s->lblSolarArc.visible, c.ageArc) << c.mask;
        EXPECT_TRUE(s->lblHarmonic.visible) << c.mask;
        EXPECT_TRUE(s->lblCheckCircle.visible) << c.mask;
    }
}

// The colour tables run R, T, v1, v2, which is not the v2, R, v1, T order of the ring mask.
TEST(DialAppearance, BothSchemesAndTheGlyphColourRules) {
    auto s = std::make_unique<HarmonicDialState>();
    struct Scheme {
        bool dark;
        Rgb window, picture, band2, scale3, axis, dial8, freestyle1, aspect0, aspect9, aspect11, aspect21;
        Rgb glyph[4][2];   // by chart ring R, T, v1, v2: glyphs 0..5, 6..21
        Rgb marker[4], label, userPoint, harmonic;
    } schemes[] = {
        {true, 0x808080, 0x000000, 0x2F2F2F, 0x464646, 0x8080FF, 0xFFFF00, 0x383838, 0xFFFF00,
         0x404040, 0x00C000, 0xFF00FF,
         {{0xFFFF00, 0xA6A6FF}, {0xFF8000, 0xDFDFDF}, {0xFF6AB5, 0x00B95C}, {0xFF80FF, 0x00B95C}},
         {0xFFFF00, 0xFFFF00, 0x00FF00, 0x00FF00}, 0xC0C0C0, 0xC0C0C0, 0xFFFF00},
        {false, 0xFFFFFF, 0xFFFFFF, 0xFFFFE1, 0xCFCFCF, 0x0000FF, 0x004A25, 0xE0E0E0, 0x008000, 0xC0C0C0, 0x00C000,
         0xFF80FF,
         {{0xF90000, 0x0000C4}, {0xF90000, 0x404040}, {0xFF00FF, 0x006400}, {0xFF379B, 0x4F4F4F}},
         {0x008000, 0x0000FF, 0x2F2F2F, 0x2F2F2F}, 0x000000, 0xF90000, 0x0000FF},
    };
    // Dark, white, then dark again: every entry is set by each scheme change.
    for (const Scheme* c : {&schemes[0], &schemes[1], &schemes[0]}) {
        s->CheckColor = c->dark;
        InitDialAppearance(*s);
        const char* what = c->dark ? "dark" : "white";
        EXPECT_EQ(s->WindowBackground, c->window) << what;
        EXPECT_EQ(s->PictureBackground, c->picture) << what;
        EXPECT_EQ(s->BandColours[2], c->band2) << what;
        EXPECT_EQ(s->ScaleColours[3], c->scale3) << what;
        EXPECT_EQ(s->AxisColour, c->axis) << what;
        EXPECT_EQ(s->DialColours[8], c->dial8) << what;
        EXPECT_EQ(s->FreestyleColours[1], c->freestyle1) << what;
        EXPECT_EQ(s->DialAspectColours[0], c->aspect0) << what;
        EXPECT_EQ(s->DialAspectColours[9], c->aspect9) << what;
        EXPECT_EQ(s->DialAspectColours[11], c->aspect11) << what;
        EXPECT_EQ(s->DialAspectColours[21], c->aspect21) << what;
        // Glyphs 0, 5, 6 and 21 are the ends of the two colour groups; 22 lies past the second
        // group but takes the first group's colour.
        for (size_t ring = 0; ring < 4; ++ring) {
            EXPECT_EQ(s->glyphs[ring][0].colour, c->glyph[ring][0]) << what << " ring " << ring;
            EXPECT_EQ(s->glyphs[ring][5].colour, c->glyph[ring][0]) << what << " ring " << ring;
            EXPECT_EQ(s->glyphs[ring][6].colour, c->glyph[ring][1]) << what << " ring " << ring;
            EXPECT_EQ(s->glyphs[ring][21].colour, c->glyph[ring][1]) << what << " ring " << ring;
            EXPECT_EQ(s->glyphs[ring][22].colour, c->glyph[ring][0]) << what << " Vertex of ring " << ring;
            EXPECT_EQ(s->MarkerColours[ring], c->marker[ring]) << what << " ring " << ring;
        }
        // Samples the ends of the label arrays: the zodiac labels count from 0 to 11, the house
        // labels from 1 to 12.
        for (const DialLabel* l : {&s->lblShow[0], &s->lblShowData[1], &s->lblAge, &s->lblSolarArc, &s->lblLastAngle,
                                   &s->lblCheckCircle, &s->lblZodiac[0], &s->lblZodiac[11], &s->lblHouse[1],
                                   &s->lblHouse[12]})
            EXPECT_EQ(l->colour, c->label) << what;
        EXPECT_EQ(s->MarkerCaptionColour, c->label) << what;
        EXPECT_EQ(s->UserPointColour, c->userPoint) << what;
        // The mode caption has a colour of its own, so it stays out of the shared label loop.
        EXPECT_EQ(s->lblHarmonic.colour, c->harmonic) << what;
    }
}
