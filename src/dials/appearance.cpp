#include "dials/geometry.h"

namespace dials {

namespace {

// One colour scheme of the dial: the dark one (CheckColor ticked) or the white one.
struct DialScheme {
    Rgb windowBackground, pictureBackground;
    Rgb band[kDialRings];        // by check index
    Rgb scale[kDialRings];       // by check index
    Rgb axis;
    Rgb dial[9];
    Rgb freestyle[3];
    Rgb aspect[22];              // by aspect index
    Rgb glyphFirst[kDialRings];  // glyphs 0..5 by chart ring (R, T, v1, v2)
    Rgb glyphRest[kDialRings];   // glyphs 6..21
    Rgb marker[kDialRings];      // imgStarUra, imgStarUraT, imgStarUraV, imgStarUraV2
    Rgb label;                   // header, corner and marker-caption labels
    Rgb userPoint;
    Rgb harmonic;                // lblHarmonic
};

const DialScheme kDark = {
    0x808080, 0x000000,
    {0x2F2F2F, 0x3F3F3F, 0x2F2F2F, 0x000000},
    {0x404040, 0x4F4F4F, 0x6F6F6F, 0x464646},
    0x8080FF,
    {0x404040, 0xFFFFFF, 0xFF8080, 0x804040, 0x808080, 0x2F2F2F, 0x400080, 0x006633, 0xFFFF00},
    {0xF90000, 0x383838, 0x0000FF},
    {0xFFFF00, 0x0080FF, 0xFFFFFF, 0x0080FF, 0xF90000, 0x0080FF, 0xFFFFFF, 0x0080FF, 0xF90000,   // 0..360 by 45
     0x404040,                                                                                // 22.5
     0x804000, 0x00C000, 0x00C000, 0x804000, 0x804000, 0x00C000, 0x00C000, 0x804000,            // 30 .. 330
     0xFF00FF, 0xFF00FF, 0xFF00FF, 0xFF00FF},                                                 // 72 .. 288
    {0xFFFF00, 0xFF8000, 0xFF6AB5, 0xFF80FF},
    {0xA6A6FF, 0xDFDFDF, 0x00B95C, 0x00B95C},
    {0xFFFF00, 0xFFFF00, 0x00FF00, 0x00FF00},
    0xC0C0C0,
    0xC0C0C0,
    0xFFFF00,
};

const DialScheme kWhite = {
    0xFFFFFF, 0xFFFFFF,
    {0xFFE1F0, 0xD9EBFD, 0xFFFFE1, 0xFFFFFF},
    {0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xCFCFCF},
    0x0000FF,
    {0xE0E0E0, 0x008000, 0xFF8080, 0xC0C0C0, 0xC0C0C0, 0xE0E0E0, 0xE0E0E0, 0x6AFFB5, 0x004A25},
    {0xF90000, 0xE0E0E0, 0x0000FF},
    {0x008000, 0x0000FF, 0x000000, 0x0000FF, 0xF90000, 0x0000FF, 0x000000, 0x0000FF, 0x008000,
     0xC0C0C0,
     0xFFA953, 0x00C000, 0x008000, 0xFFA953, 0xFFA953, 0x008000, 0x00C000, 0xFFA953,
     0xFF80FF, 0xFF80FF, 0xFF80FF, 0xFF80FF},
    {0xF90000, 0xF90000, 0xFF00FF, 0xFF379B},
    {0x0000C4, 0x404040, 0x006400, 0x4F4F4F},
    {0x008000, 0x0000FF, 0x2F2F2F, 0x2F2F2F},
    0x000000,
    0xF90000,
    0x0000FF,
};

template <typename T, size_t N>
void CopyTable(std::array<T, N>& to, const T (&from)[N]) {
    for (size_t i = 0; i < N; ++i) to[i] = from[i];
}

}  // namespace

void InitDialAppearance(HarmonicDialState& s) {
    const DialScheme& c = s.CheckColor ? kDark : kWhite;
    s.WindowBackground = c.windowBackground;
    s.PictureBackground = c.pictureBackground;
    CopyTable(s.BandColours, c.band);
    CopyTable(s.ScaleColours, c.scale);
    s.AxisColour = c.axis;
    CopyTable(s.DialColours, c.dial);
    CopyTable(s.FreestyleColours, c.freestyle);
    CopyTable(s.DialAspectColours, c.aspect);
    CopyTable(s.MarkerColours, c.marker);
    s.MarkerCaptionColour = c.label;
    s.UserPointColour = c.userPoint;

    for (size_t ring = 0; ring < kDialRings; ++ring) {
        auto& glyphs = s.glyphs[ring];
        for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i].colour = i <= 5 ? c.glyphFirst[ring] : c.glyphRest[ring];
        glyphs[22].colour = glyphs[1].colour;   // the Vertex takes the MC's colour
    }
    for (DialLabel* l : {&s.lblShow[0], &s.lblShow[1], &s.lblShowData[0], &s.lblShowData[1], &s.lblAge, &s.lblSolarArc,
                         &s.lblLastAngle, &s.lblCheckCircle})
        l->colour = c.label;
    // The sign glyphs and house numbers of the house dials read like the header texts,
    // so they stay visible on the dark picture.
    for (DialLabel& l : s.lblZodiac) l.colour = c.label;
    for (DialLabel& l : s.lblHouse) l.colour = c.label;
    s.lblHarmonic.colour = c.harmonic;

    // A parked glyph that kept the other scheme's grey would no longer read as
    // waiting, and the next redraw would put it on the dial at its old value.
    for (size_t i = 0; i < kFreestyleSlots; ++i) {
        const bool red = i < 9;
        DialLabel& glyph = s.imgStarFreestyle[i];
        glyph.colour = s.FreestyleParked[i] ? s.FreestyleColours[1] : s.FreestyleColours[red ? 0 : 2];
        // On the dark picture the red captions stay red.
        s.lblFreeStyle[i].colour = s.CheckColor && red ? s.FreestyleColours[0] : glyph.colour;
    }
}

}  // namespace dials
