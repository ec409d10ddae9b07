#include "dials/dialmodes.h"
#include "dials/geometry.h"

#include "engine/angles.h"
#include "engine/texts.h"

namespace dials {

namespace {

constexpr double kHeaderLeft = 2;        // left-aligned labels
constexpr double kHeaderTop = 2;         // lblShow along the picture's top
constexpr double kHeaderDataTop = 18;    // lblShowData one line below it
constexpr double kHeaderInset = 3;       // right-aligned labels stand this far from the right edge

// The mode's caption under the dial ("H4 = 90 องศา", "จานโค้ง=30:00", "Radix MC House").
QString HarmonicCaption(const HarmonicDialState& s) {
    const QString text = HarmonicModeText(s.mode);
    const int64_t arc = s.DialCharts[2][0];
    switch (s.mode) {
    case 13: return text + QLatin1Char('=') + engine::FormatDegMin(Angle(arc));
    case 14: return text + QLatin1Char('=') + engine::FormatDegMin(engine::RoundHalfEven(double(arc) / 2));
    case 15: return text + QLatin1Char('=') + engine::FormatDegMin(Angle((arc * 2) % kCircle));
    case 16: return text;
    case 17: case 18: case 19: case 20:
        return (s.HouseFromTransit != 0 ? QStringLiteral("Transit ") : QStringLiteral("Radix ")) + text;
    default: return QStringLiteral("H") + text + QStringLiteral(" องศา");
    }
}

void Place(DialLabel& l, double x, double y, DialLabel::Anchor anchor) {
    l.x = x;
    l.y = y;
    l.anchor = anchor;
    l.face = DialLabel::Face::Text;
}

}  // namespace

void DrawDialHeader(HarmonicDialState& s) {
    using Anchor = DialLabel::Anchor;
    const double side = s.DialSide;
    const double w = s.RingBand[1];
    const bool white = !s.CheckColor;
    s.canvas.side = side;

    // 1, 2. Bands and the inner edge of each ring shown; the ring names bottom right.
    s.lblCheckCircle.text.clear();
    for (size_t k = 0; k < kDialRings; ++k) {
        if (!s.CheckCircle[k]) continue;
        const double r = s.DialRingRadius[k];
        const auto band = [&](double width, Rgb colour) {
            s.canvas.Pen(engine::RoundHalfEven(width));
            s.canvas.CentreCircle(r + width / 2, colour);
        };
        if (k == 1 && s.RingMask == QLatin1String("0100")) {
            if (white) band(1.1 * w, s.BandColours[1]);
        } else if (k == 3) {
            if (s.RingMask == QLatin1String("0001") && white) band(1.1 * w, s.BandColours[1]);
        } else if (k == 0 && s.RingMask == QLatin1String("1010")) {
            band(w, s.BandColours[1]);
        } else {
            band(w, s.BandColours[k]);
        }
        s.canvas.Pen(1);
        s.canvas.CentreCircle(r, s.ScaleColours[3]);
        s.lblCheckCircle.text += QLatin1Char(' ') + s.RingCheckNames[k];
    }

    // 3, 4. The mode's caption centred under the dial.
    Place(s.lblHarmonic, side / 2, side - 14, Anchor::TopCentre);
    if (ValidMode(s.mode)) s.lblHarmonic.text = HarmonicCaption(s);
    s.lblHarmonic.visible = true;

    // 5. The window caption.
    s.Caption = s.InstanceDigit + QStringLiteral(" : Harmonic Dial v.") + QStringLiteral("1.0") + QStringLiteral(" :: ") +
                s.lblHarmonic.text + s.LockedSuffix;

    // 6. Chart headings along the top: the radix at the left, the transit at the right.
    Place(s.lblShow[0], kHeaderLeft, kHeaderTop, Anchor::TopLeft);
    Place(s.lblShowData[0], kHeaderLeft, kHeaderDataTop, Anchor::TopLeft);
    Place(s.lblShow[1], side - kHeaderInset, kHeaderTop, Anchor::TopRight);
    Place(s.lblShowData[1], side - kHeaderInset, kHeaderDataTop, Anchor::TopRight);

    // 7. The corners at the bottom.
    Place(s.lblSolarArc, kHeaderLeft, side - 14, Anchor::TopLeft);
    Place(s.lblAge, kHeaderLeft, side - 26, Anchor::TopLeft);
    Place(s.lblCheckCircle, side - kHeaderInset, side - 26, Anchor::TopRight);
    Place(s.lblLastAngle, side - kHeaderInset, side - 14, Anchor::TopRight);
    s.lblCheckCircle.visible = true;
    s.lblLastAngle.visible = true;

    // 8. Headings of the rings shown; the directed rings need both and the age and arc.
    const bool radix = s.CheckCircle[1], transit = s.CheckCircle[3];
    const bool directed = s.CheckCircle[0] || s.CheckCircle[2];
    s.lblShow[0].visible = s.lblShowData[0].visible = radix;
    s.lblShow[1].visible = s.lblShowData[1].visible = transit;
    if (directed) {
        for (size_t n = 0; n < 2; ++n) s.lblShow[n].visible = s.lblShowData[n].visible = true;
    }
    s.lblSolarArc.visible = s.lblAge.visible = directed;
}

}  // namespace dials
