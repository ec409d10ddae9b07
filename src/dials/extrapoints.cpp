#include "dials/extrapoints.h"

#include "dials/dialmodes.h"
#include "engine/angles.h"
#include "platform/encoding.h"
#include "wheel/canvas.h"

#include <cmath>

namespace dials {

namespace {

// Radius of an extra point: set 4 stands just outside the transit ring when it is
// shown, else outside the first directed ring; set 5 inside the radix ring (5, 6)
// or the transit ring (7, 8).
int ExtraPointRadius(const HarmonicDialState& s, int set, int index) {
    if (set == 4) return s.CheckCircle[3] ? s.DialRingRadius[3] + 1 : s.DialRingRadius[2] + 1;
    return index <= 6 ? s.DialRingRadius[1] - 5 : s.DialRingRadius[3] - 7;
}

}  // namespace

void PlaceMarker(HarmonicDialState& s, int set, Angle longitude, int index) {
    DialLabel* target = nullptr;
    int r = 0;
    if (set >= 0 && set < kDialRings && index >= 0 && index < 3) {
        // A picture marker just outside its ring's band, glyph 140 + kind.
        target = &s.markers[size_t(set)].imgStarUra[size_t(index)];
        target->text = QString(platform::GlyphChar(140 + index));
        target->face = DialLabel::Face::Glyph;
        target->colour = s.MarkerColours[size_t(set)];
        target->points = set == 3 ? s.MarkerV2Points : s.MarkerPoints;
        r = s.DialRingRadius[size_t(CheckIndexOfRing(set))] + 5;
    } else if ((set == 4 && index >= 1 && index <= 4) || (set == 5 && index >= 5 && index <= 8)) {
        target = &s.imgStarPro[size_t(index)];
        target->colour = s.lblLastAngle.colour;   // the dial's text colour in either scheme
        r = ExtraPointRadius(s, set, index);
    } else {
        return;
    }
    DialLabel& label = *target;
    label.visible = true;
    s.GlyphRadius = r;

    // The folded position; a dial without a span (an arc dial with no arc) keeps
    // the point where it stood.
    const int32_t span = wheel::DialSpanOf(s.HarmonicFactor);
    if (span <= 0) return;
    int64_t folded;
    if ((s.mode == kModePlacidus || s.mode == kModeKoch) && s.WorldHouses) {
        // Turned for the house chart, folded by the unrounded span (1296000 on a
        // house dial, whose factor is 1).
        const double exact = 1296000.0 / s.HarmonicFactor;
        folded = int64_t(std::fmod(double(DialDisplayPosition(s, longitude, true)), exact));
    } else {
        folded = int64_t(longitude) % span;
        if (folded < 0) folded += span;
    }
    const double theta = double(folded) * s.HarmonicFactor / 3600.0;

    // The point about the picture's centre, each coordinate rounded once more for a
    // picture of odd side.
    const wheel::Pt p = wheel::WheelPoint(theta, r, s.DialSide / 2.0);
    s.PlotX = engine::RoundHalfEven(p.x);
    s.PlotY = engine::RoundHalfEven(p.y);
    label.x = s.PlotX;
    label.y = s.PlotY;
    label.anchor = DialLabel::Anchor::Centre;
}

}  // namespace dials
