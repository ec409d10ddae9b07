#include "dials/geometry.h"

#include "engine/angles.h"
#include "wheel/canvas.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <initializer_list>

namespace dials {

namespace {

using engine::RoundHalfEven;

// Base radius B and band width w as fractions of the picture side, by picture
// height (a row applies above its step). Mirror: room for reflected points.
struct BandRow {
    int above;
    double bNum, bDen, wNum, wDen;           // CheckMirror clear
    double bMirNum, bMirDen, wMirNum, wMirDen;
};
const BandRow kBandRows[] = {
    {900, 25, 100, 23, 400, 22, 100, 26, 400},   // B with the mirror also x 0.9, below
    {800, 24, 100, 25, 400, 20, 100, 28, 400},
    {700, 23, 100, 13, 200, 18, 100, 15, 200},
    {600, 22, 100, 14, 200, 15, 100, 17, 200},
    {500, 23, 100, 13, 200, 15, 100, 17, 200},   // the larger B of 701..800, kept as it is
    {INT_MIN, 21, 100, 7, 100, 15, 100, 17, 200},
};

// Font points of the label families by picture height.
struct FontRow {
    int above;
    double marker, markerV2, extraPoint, zodiac, scale;
};
const FontRow kFontRows[] = {
    {900, 18, 17, 18, 16, 10},
    {800, 16, 15, 16, 14, 10},
    {700, 14, 13, 14, 13, 9},
    {600, 13, 12, 12, 11, 8},
    {500, 12, 11, 11, 10, 7},
    {375, 11, 10, 10, 9, 6},
    {INT_MIN, 9, 8, 9, 8, 6},
};

// Ring radii: radius of check index k = round(B + m[k] w); the band width becomes
// w f. A mask not listed takes the four rings' own places (0, 1, 2, 3).
struct RadiusRow {
    std::initializer_list<const char*> masks;
    double f;
    double m[kDialRings];   // by check index: v2, R, v1, T
};
const RadiusRow kRadiusRows[] = {
    {{"1101"}, 1, {1, 2, 3, 3}},
    {{"1110"}, 1, {1, 2, 3, 0}},
    {{"0100"}, 1, {0, 3, 0, 0}},
    {{"0101"}, 1.2, {-0.72, 1.68, 2.88, 2.88}},
    {{"1001"}, 1.2, {1.68, 2.88, 2.88, 2.88}},
    {{"0110"}, 1.2, {-0.96, 1.44, 2.64, -0.96}},
    {{"1010"}, 1.2, {1.44, 2.64, 2.64, -0.96}},
    {{"0010", "1000"}, 1.4, {2.1, 2.1, 2.1, 2.1}},
};
const RadiusRow kRadiusDefault = {{}, 1, {0, 1, 2, 3}};

// Glyph font points by RingMask and picture height, by check index (v2, R, v1, T);
// 0 leaves that ring's size as it was. Columns: > 900, > 800, > 700, > 600, > 500
// (> 520 in the rows marked late), > 375, the rest.
struct GlyphSizeRow {
    std::initializer_list<const char*> masks;
    bool lateStep;   // the fifth column starts at 521 pixels instead of 501
    int points[7][kDialRings];
};
const GlyphSizeRow kGlyphSizeRows[] = {
    {{"0111", "1111", "0001"}, true,
     {{20, 22, 22, 24}, {19, 21, 21, 23}, {17, 19, 19, 21}, {15, 18, 18, 20}, {14, 17, 17, 19}, {13, 15, 15, 16}, {9, 10, 12, 12}}},
    {{"0000", "0011", "1011", "1100"}, false,
     {{20, 22, 22, 24}, {19, 21, 21, 23}, {16, 18, 20, 22}, {14, 16, 18, 20}, {12, 14, 16, 18}, {12, 14, 14, 16}, {9, 10, 12, 12}}},
    {{"1101"}, false,
     {{20, 23, 0, 24}, {19, 22, 0, 23}, {18, 20, 0, 22}, {16, 18, 0, 20}, {14, 16, 0, 18}, {14, 14, 0, 16}, {10, 10, 0, 12}}},
    {{"1110"}, false,
     {{20, 23, 24, 0}, {19, 22, 23, 0}, {18, 20, 22, 0}, {16, 18, 20, 0}, {14, 16, 18, 0}, {14, 14, 16, 0}, {10, 12, 12, 0}}},
    {{"0100"}, false,
     {{0, 24, 0, 0}, {0, 23, 0, 0}, {0, 22, 0, 0}, {0, 20, 0, 0}, {0, 18, 0, 0}, {0, 16, 0, 0}, {0, 12, 0, 0}}},
    {{"0101"}, false,
     {{0, 23, 0, 24}, {0, 22, 0, 23}, {0, 20, 0, 22}, {0, 18, 0, 20}, {0, 16, 0, 18}, {0, 14, 0, 16}, {0, 12, 0, 14}}},
    {{"1001"}, false,
     {{23, 0, 0, 24}, {22, 0, 0, 23}, {20, 0, 0, 22}, {18, 0, 0, 20}, {16, 0, 0, 18}, {14, 0, 0, 16}, {12, 0, 0, 14}}},
    {{"0110"}, true,
     {{0, 23, 24, 0}, {0, 22, 23, 0}, {0, 20, 22, 0}, {0, 18, 20, 0}, {0, 17, 18, 0}, {0, 16, 17, 0}, {0, 12, 14, 0}}},
    {{"1010"}, false,
     {{23, 0, 24, 0}, {22, 0, 23, 0}, {20, 0, 22, 0}, {18, 0, 20, 0}, {16, 0, 18, 0}, {14, 0, 16, 0}, {12, 0, 14, 0}}},
    {{"0010", "1000"}, false,
     {{24, 0, 24, 0}, {23, 0, 23, 0}, {22, 0, 22, 0}, {20, 0, 20, 0}, {18, 0, 18, 0}, {16, 0, 16, 0}, {12, 0, 12, 0}}},
};

template <typename Row>
const Row* RowForMask(const Row* first, const Row* last, const QString& mask) {
    for (const Row* row = first; row != last; ++row)
        for (const char* m : row->masks)
            if (mask == QLatin1String(m)) return row;
    return nullptr;
}

int GlyphSizeColumn(int h, bool lateStep) {
    if (h > 900) return 0;
    if (h > 800) return 1;
    if (h > 700) return 2;
    if (h > 600) return 3;
    if (h > (lateStep ? 520 : 500)) return 4;
    if (h > 375) return 5;
    return 6;
}

}  // namespace

bool ChartsEqual(const std::array<int32_t, 2>& dates, const std::array<QString, 2>& times,
                 const std::array<int, 2>& places) {
    return dates[0] == dates[1] && times[0] == times[1] && places[0] == places[1];
}

bool ChartsEqual(const HarmonicDialState& s) {
    return ChartsEqual(s.ChartDateValues, s.ChartTimeTexts, s.ChartPlaceIndexes);
}

bool ChartsMatchMain(const HarmonicDialState& s, const DialSource& src) {
    if (!src.view) return false;
    for (size_t n = 0; n < 2; ++n) {
        if (s.ChartDateValues[n] != src.pickerDates[n] || s.ChartTimeTexts[n] != src.timeTexts[n] ||
            s.ChartPlaceIndexes[n] != src.view->cboPlace[n])
            return false;
    }
    return true;
}

void ComputeDialGeometry(HarmonicDialState& s) {
    const int h = s.DialSide;
    const double w0 = s.DialSide;
    s.canvas.side = s.DialSide;

    // 1. Base radius and band width.
    for (const BandRow& row : kBandRows) {
        if (h <= row.above) continue;
        double b, w;
        if (s.CheckMirror) {
            b = w0 * row.bMirNum / row.bMirDen;
            if (row.above == 900) b *= 0.9;
            w = w0 * row.wMirNum / row.wMirDen;
        } else {
            b = w0 * row.bNum / row.bDen;
            w = w0 * row.wNum / row.wDen;
        }
        s.RingBand[0] = b * 1.1;
        s.RingBand[1] = w * 0.9;
        break;
    }
    const double b = s.RingBand[0];
    const double w = s.RingBand[1];

    // 2. Markers, extra points, sign glyphs and scale numbers.
    for (const FontRow& row : kFontRows) {
        if (h <= row.above) continue;
        s.MarkerPoints = row.marker;
        s.MarkerV2Points = row.markerV2;
        for (size_t k = 1; k < s.imgStarPro.size(); ++k) s.imgStarPro[k].points = row.extraPoint;
        for (DialLabel& l : s.lblZodiac) l.points = row.zodiac;
        for (DialLabel& l : s.lblScale) l.points = row.scale;
        break;
    }

    // 3. The same moment twice needs no transit ring; the mask keeps it.
    if (ChartsEqual(s)) s.CheckCircle[3] = false;

    // 4. Radii by the rings shown: fewer rings stand further out on wider bands.
    const RadiusRow* radius = RowForMask(std::begin(kRadiusRows), std::end(kRadiusRows), s.RingMask);
    if (!radius) radius = &kRadiusDefault;
    for (size_t k = 0; k < kDialRings; ++k) s.DialRingRadius[k] = RoundHalfEven(b + radius->m[k] * w);
    s.RingBand[1] = w * radius->f;

    // 5, 6. Glyph sizes by the rings shown; reflected points take a tenth off. Only
    // the sizes set here are scaled, so repeated layouts do not shrink the others.
    if (const GlyphSizeRow* sizes = RowForMask(std::begin(kGlyphSizeRows), std::end(kGlyphSizeRows), s.RingMask)) {
        const auto& points = sizes->points[GlyphSizeColumn(h, sizes->lateStep)];
        for (int check = 0; check < kDialRings; ++check) {
            if (points[check] == 0) continue;
            const double size = s.CheckMirror ? points[check] * 0.9 : points[check];
            for (DialLabel& glyph : s.glyphs[size_t(RingOfCheckIndex(check))]) glyph.points = size;
        }
    }

    // 7. User points, free-style and manual markers follow the second directed glyph.
    const double v2 = s.glyphs[3][3].points;
    s.UserPointPoints = v2;
    s.FreestylePoints = v2 * 0.9;
    s.ManualPoints = v2 * 0.6;
}

void ComputeGlyphRadius(HarmonicDialState& s, int chartRing) {
    const int check = CheckIndexOfRing(chartRing);
    if (check < 0) return;
    const size_t n = size_t(chartRing);
    const double w = s.RingBand[1];
    const double r = s.DialRingRadius[size_t(check)];
    s.GlyphRadius = RoundHalfEven(s.CheckMirror ? r + w / 2 - 0.15 * w : r + w / 2);

    const int last = std::min(s.LastFactor, kDialFactors - 1);
    for (int g = 0; g <= last; ++g) {
        const wheel::Pt p = wheel::WheelPoint(s.SpreadAngles[n][size_t(g)], s.GlyphRadius, s.DialSide / 2.0);
        s.PlotX = RoundHalfEven(p.x);
        s.PlotY = RoundHalfEven(p.y);
        const int factor = s.SpreadOrder[n][size_t(g)];
        if (factor >= 0 && factor < kDialFactors) {
            DialLabel& glyph = s.glyphs[n][size_t(factor)];
            glyph.anchor = DialLabel::Anchor::Centre;
            glyph.face = DialLabel::Face::Glyph;
            glyph.x = s.PlotX + 1;
            glyph.y = s.PlotY;
        }
        if (s.GlyphHidden[n][size_t(g)] == 0) s.glyphs[n][size_t(g)].visible = true;
    }
}

}  // namespace dials
