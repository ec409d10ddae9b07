/*
 * Works out where the dial's rings and glyphs stand and keeps the picture's side in step with its
 * window. ComputeRingLayout comes first: the spread takes its LayoutHeight, and RingGlyphRadius
 * reads its radii, band width and font sizes. LayoutRingGlyphs, or CopyRingSpread from a base
 * ring, then fills a RingSpread, which PlaceRingGlyphs turns into points on the picture. The
 * window functions are separate and share a DialFitState, whose DialSide and FitScale must change
 * together. Nothing is kept here between calls.
 */
#include "dials/doubledial_layout.h"

#include "engine/angles.h"
#include "wheel/canvas.h"
#include "wheel/glyphlayout.h"

#include <algorithm>

namespace dials::doubledial {

namespace {

constexpr int32_t kCircle = 1296000;

int Round(double x) { return engine::RoundHalfEven(x); }

bool ArcGroup(const OptionBoxes& o) { return o[2] || o[8] || o[10]; }

// Base and band percentages of the picture's width, by the picture's height: the
// first row whose bound the height exceeds holds.
struct Percentages {
    double above, base, band;
};
constexpr Percentages kPercentages[] = {
    {860, 21, 6}, {800, 20, 6}, {755, 19, 7}, {748, 18.5, 7}, {700, 18, 7}, {500, 17, 7}, {-1e300, 16, 7},
};

// The base glyph size and the face numbers' size by LayoutHeight.
struct GlyphSizes {
    double above;
    int base, house;
};
constexpr GlyphSizes kGlyphSizes[] = {
    {800, 24, 9}, {750, 22, 8}, {600, 20, 8}, {500, 16, 7}, {375, 16, 6}, {-1e300, 12, 6},
};

template <typename Row, size_t N>
const Row& RowAbove(const Row (&rows)[N], double value) {
    // Rows must run from the highest bound to the lowest. The test is strict, so a height of
    // exactly 755 misses the 19 percent row and takes 18.5.
    for (const Row& row : rows)
        if (value > row.above) return row;
    return rows[N - 1];
}

void ComputeFontSizes(RingLayout& l) {
    const GlyphSizes& g = RowAbove(kGlyphSizes, l.LayoutHeight);
    // With LayoutHeight 712.5 and step 1 the base size is 20 - 1 = 19; ring 3 then gets 17, and
    // the labels at 0.7 of it get 12.
    const int s = g.base - l.GlyphSizeStep;
    DialFontSizes& f = l.fonts;
    f.lblHouse = g.house;
    // Offsets from imgStarR by ring; rings 6..8 have no labels.
    constexpr int kOffset[kLayoutRings] = {0, 0, -1, -2, 0, 1, 0, 0, 0, 2, 0, 0, 0, -4};
    for (int r = 0; r < kLayoutRings; ++r) f.ring[size_t(r)] = (r >= 6 && r <= 8) ? 0 : s + kOffset[r];

    const int s3 = f.ring[0];
    const double v2 = f.ring[3];
    const bool small = l.LayoutHeight < 600;
    f.imgStarO = s3;
    f.imgStarFreestyle = Round((small ? 0.8 : 0.7) * v2);
    f.imgStarUra = f.imgStarUraT = f.imgStarUraV = f.imgStarUraV2 = Round((small ? 0.9 : 0.8) * v2);
    f.imgStarUraMi = f.imgStarManual = Round((small ? 0.8 : 0.7) * v2);
    f.imgStarUraM = Round(0.6 * v2);
    f.imgStarManual0 = Round(0.6 * v2);
    f.imgStarProNear = Round(0.8 * v2);
    f.imgStarProFar = Round(0.7 * v2);
}

// The angle of a whole-degree slot turned by `turn` degrees, rounded, in 0..359.
int Turned(int slotAngle, double turn) {
    // The remainder keeps its sign: slot 10 turned by -20 gives -10, which becomes 350.
    const int a = Round(slotAngle + turn) % 360;
    return a < 0 ? a + 360 : a;
}

constexpr DialFitRules kDoubleDialFit = {
    .besideMinimized = 4300,
    .beside = 4800,
    .edgeLift = 0,
    .moveMainBeside = 4800,
    .tallTop = 5,
    .bottomLift = 0,
    .standardWidth = 11565,
    .standardSide = 750,
    .standardTallTop = false,
    .standardRefusedAddsBottom = true,
};

// The bookkeeping of a new size.
void NoteFit(DialFitState& state, const DialFrame& dial, int widthBefore) {
    KeepFittedSize(state, dial);
    // Needs DialSide already set to the new side. The scale is replaced here, not multiplied, and
    // a first fit with no earlier width leaves it alone.
    if (widthBefore > 0) state.FitScale = double(state.DialSide) / widthBefore;
}

// Steps 2 to 7 with the height the last fit left (lastHeight; kHeightSet for a
// height the program set).
LayoutEffects FitFrom(DialFitState& state, int lastHeight, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    // Read before DialSide is overwritten, since NoteFit needs the old width for the scale.
    const int widthBefore = state.DialSide;
    int side = 0;
    const LayoutEffects effects = FitDialFrame(kDoubleDialFit, lastHeight, dial, main, screen, side);
    // When the fit leaves side at 0 the picture keeps its size, and NoteFit then sets the scale of
    // an existing picture to 1.
    if (side > 0) state.DialSide = side;
    NoteFit(state, dial, widthBefore);
    return effects;
}

}  // namespace

LayoutEffects FitDialWindow(DialFitState& state, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    return FitFrom(state, state.LastFitHeight, dial, main, screen);
}

LayoutEffects FitDialWindowFromHeight(DialFitState& state, DialFrame& dial, MainFrame& main, const DialScreen& screen) {
    return FitFrom(state, kHeightSet, dial, main, screen);
}

bool FitPictureToWindow(DialFitState& state, const DialFrame& dial) {
    const int side = PictureSide(dial.innerHeightPixels);
    if (side <= 0 || side == state.DialSide) return false;
    const int widthBefore = state.DialSide;
    state.DialSide = side;
    // A fit from 600 to 750 leaves 1.25; a cut to 720 multiplies it by 0.96, giving 1.2, which is
    // 720 over the original 600.
    if (widthBefore > 0) state.FitScale *= double(side) / widthBefore;
    return true;
}

void KeepFittedSize(DialFitState& state, const DialFrame& got) {
    state.LastFitHeight = got.height;
    state.RefitPending = false;
    state.LastWindowSize = {got.width, got.height};
}

bool SetStandardDialSize(DialFitState& state, DialFrame& dial, const DialScreen& screen) {
    const int widthBefore = state.DialSide;
    int side = 0;
    // A refusal returns before the state is touched, so DialSide and FitScale still describe the
    // last fit.
    if (!StandardDialFrame(kDoubleDialFit, dial, screen, side)) return false;
    state.DialSide = side;
    NoteFit(state, dial, widthBefore);
    return true;
}

RingLayout ComputeRingLayout(int width, int height, const OptionBoxes& o, double harmonic) {
    RingLayout l;
    const double W = width, Hp = height;
    const bool disc = o[0], arc = ArcGroup(o), dialRing = o[3], other = o[5], otherMirror = o[11];

    l.LayoutHeight = Hp;
    // The row is chosen by the full height; the arc group's 5 percent cut below affects only later
    // users of LayoutHeight, such as the font sizes and slot 9.
    const Percentages& p = RowAbove(kPercentages, Hp);
    double b = W * p.base / 100;
    double w = W * p.band / 100;
    l.GlyphSizeStep = 0;
    if (arc) {
        b -= 1.5 * w;
        l.LayoutHeight *= 0.95;
        l.GlyphSizeStep = 1;
    }
    double inset = 0;
    if (other) {
        b -= w;
        l.GlyphSizeStep += 1;
        if (!otherMirror) {
            inset = 0.3 * w;
            b += inset;
        }
    }
    // With all three groups the bands narrow and the base moves out by one narrowed band. For a
    // 1000 x 1000 picture, not mirrored, the base goes 210, 120, 60, 78 and then 129, while the
    // band goes from 60 to 51.
    if (disc && arc && other) {
        w *= 0.85;
        b += w;
    }
    l.ShapeCircleSize = harmonic == 16 ? 1.5 * w : 3 * w;
    l.LegMargin = Round(W * 0.05);
    if (!disc) b += 0.3 * w;
    const double arcExtra = 0.3 * w;

    // Radii are built from the final base and band, so every shift of b or w has to come before
    // this point. Slots 7 and 8 are first set as if the arc group were shown.
    auto& r = l.DialRingRadius;
    r[0] = Round(b + 2 * w);
    r[1] = Round(b + 3 * w);
    r[2] = Round(b + 2 * w);
    r[4] = Round(b + 3 * w);
    r[5] = Round(b + 4 * w);
    r[6] = Round(b + 5 * w - 0.5 * w);
    r[7] = Round(b + 5 * w + arcExtra);
    r[8] = Round(b + 6 * w - 0.2 * w);
    r[9] = Round(l.LayoutHeight > 700 ? b + w * 0.2 : b + w * 0.5);

    double dialExtra = 0;
    if (dialRing) {
        dialExtra = 0.3 * w;
        // Slot 1 stays put, so the band between slots 0 and 1 widens to 1.3 band widths.
        r[0] = r[2] = Round(b + 2 * w - dialExtra);
    }
    // Without the arc group its band is taken out again: slot 7 falls back to b + 4w and slot 8 to
    // b + 4.5w, level with slots 5 and 6 apart from rounding.
    if (!arc) {
        r[7] = Round(r[7] - w - arcExtra);
        r[8] = Round(r[8] - w - arcExtra);
    }
    double discExtra = 0;
    if (disc) {
        discExtra = 0.4 * w;
        // Only the outer slots make room for the disc; slots 0 to 4 and 9 stay.
        for (int k = 5; k <= 8; ++k) r[size_t(k)] = Round(r[size_t(k)] + discExtra);
    }

    l.DialLayout = {b, w, dialExtra, discExtra, arcExtra, inset, 0};
    // Reads LayoutHeight and GlyphSizeStep, so it runs after both are final.
    ComputeFontSizes(l);
    return l;
}

int RingSpreadGap(int ring, double L, const OptionBoxes& o) {
    if (ring == 1) {
        // The first match wins: at 800 with none of the three groups the gap is 4, and with the
        // dial ring it is 3.
        if (L > 500 && !o[3] && !o[2] && !o[5]) return 4;
        if (L > 750) return 3;
        if (L < 600 && o[3]) return 6;
    }
    return 5;
}

void LayoutRingGlyphs(int ring, std::span<int32_t> angles, int lastFactor, double layoutHeight,
                      const OptionBoxes& options, int axisType, RingSpread& out) {
    const int n = lastFactor;
    // The spread reads factors 0 to n, hence n + 1 angles, and n may not pass the last array
    // index, 22.
    if (ring < 0 || ring >= kLayoutRings || n < 1 || n >= kLayoutFactors || angles.size() < size_t(n) + 1) return;
    const auto profile = wheel::DialSpreadProfile(n, RingSpreadGap(ring, layoutHeight, options));
    // The element after the last factor starts at 0 on every spread (see the harmonic dial).
    std::array<double, kLayoutFactors + 1> work{};
    if (axisType != 1) {
        // The caller's own angles are passed, so a nudge reaches them; the turned path below works
        // on a copy.
        wheel::SpreadGlyphs(profile, angles.first(size_t(n) + 1), work, out.order, out.angles);
        return;
    }
    // Measured from factor 0: the ring turned so that factor 0 stands at 0.
    const int32_t origin = angles[0];
    std::array<int32_t, kLayoutFactors> turned{};
    // Adding a circle keeps the difference positive: with factor 0 at 350 degrees, a factor at 10
    // becomes 20, and Turned later brings slot 20 back to 10.
    for (int i = 0; i <= n; ++i) turned[size_t(i)] = engine::Mod(angles[size_t(i)] - origin + kCircle, kCircle);
    RingSpread spread = out;
    wheel::SpreadGlyphs(profile, std::span(turned).first(size_t(n) + 1), work, spread.order, spread.angles);
    const double turn = origin / 3600.0;
    for (int j = 0; j <= n; ++j) {
        out.order[size_t(j)] = spread.order[size_t(j)];
        out.angles[size_t(j)] = Turned(spread.angles[size_t(j)], turn);
    }
}

int CopyBaseRing(int ring, const OptionBoxes& o) {
    // Rings 6 to 8 show no labels of their own, but their spreads serve as bases here.
    switch (ring) {
        case 2: return 0;
        case 3: return 1;
        case 4: return o[4] ? 6 : 7;
        case 5: return 6;
        case 10: return 8;
        case 11: return 0;
        case 12: return 1;
        default: return -1;
    }
}

void CopyRingSpread(const RingSpread& base, int32_t ringFactor0, int32_t baseFactor0, int lastFactor, int axisType,
                    RingSpread& out) {
    if (lastFactor < 0 || lastFactor >= kLayoutFactors) return;
    // A base spread with axisType 1 already includes its own factor-0 angle, so that part is taken
    // off: base at 30 and ring at 50 degrees turn by 20, putting slot 0 at 50.
    const double turn = (ringFactor0 - (axisType == 1 ? baseFactor0 : 0)) / 3600.0;
    for (size_t j = 0; j <= size_t(lastFactor); ++j) {
        out.angles[j] = Turned(base.angles[j], turn);
        out.order[j] = base.order[j];
    }
}

// Rings sharing a boundary are kept apart by font size or band. With slot 1 at 300, font 20 and
// band 50, ring 1 gets 325 and ring 0 gets 300 + 24 + 25 = 349.
int RingGlyphRadius(int ring, const RingLayout& l, bool check8) {
    const auto slot = [&](int k) { return double(l.DialRingRadius[size_t(k)]); };
    const double w = l.DialLayout[1];
    const auto& font = l.fonts.ring;
    double r;
    switch (ring) {
        case 0: r = Round(slot(1) + 1.2 * font[0]); break;
        case 1: r = slot(1); break;
        case 2: r = Round(slot(1) - 1.05 * w); break;
        case 3: r = Round(slot(1) - 1.05 * w - font[2] - 3); break;
        case 4: r = Round(0.98 * slot(6)); break;
        case 5:
        case 11: r = slot(5); break;
        case 9: r = slot(7); break;
        case 10: r = slot(8); break;
        case 12: r = check8 ? Round(slot(5) + 1.2 * font[11]) : slot(5); break;
        case 13: r = slot(9); break;
        default: return -1;
    }
    return Round(r + w / 2);
}

int PlaceRingGlyphs(int ring, const RingSpread& spread, int lastFactor, std::span<const int> hidden,
                    const RingLayout& layout, bool check8, int side, std::span<GlyphPlace> out) {
    const int r = RingGlyphRadius(ring, layout, check8);
    // A refused call writes nothing to the output, so the caller must go by the returned count.
    if (r < 0 || lastFactor < 0 || lastFactor >= kLayoutFactors || out.size() < size_t(lastFactor) + 1) return 0;
    for (int j = 0; j <= lastFactor; ++j) {
        const wheel::Pt p = wheel::WheelPoint(spread.angles[size_t(j)], r, side / 2.0);
        GlyphPlace& g = out[size_t(j)];
        g.factor = spread.order[size_t(j)];
        g.x = Round(p.x);
        g.y = Round(p.y);
        // The hidden list is indexed by factor, not by slot, and a factor beyond its end counts as
        // shown.
        const bool hiddenHere = g.factor >= 0 && size_t(g.factor) < hidden.size() && hidden[size_t(g.factor)] != 0;
        g.show = ring == 13 || !hiddenHere;
    }
    return lastFactor + 1;
}

}  // namespace dials::doubledial
