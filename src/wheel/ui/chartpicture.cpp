#include "wheel/ui/chartpicture.h"
#include "wheel/ui/pictureplace.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "wheel/glyphlayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
// Clear room (picture units) kept between two neighbouring glyphs.
constexpr double kGlyphClearance = 0.6;
constexpr double kPi = 3.14159265358979323846;
// The inner ring line Line1(6): a grey circle of a 1-unit pen between the radix
// ring and the directed ring.
constexpr double kRingLineRadius = 160;

Rgb SetColour(int set) {
    switch (set) {
    case SetR: return 0xF90000;
    case SetT: return 0x0000FF;
    case SetV: case SetV2: return 0x008000;
    case SetRM: case SetTM: case SetVM: return 0x808080;
    default: return 0x000000;
    }
}

// The sets whose glyphs stand for chart factors (one image per factor).
bool IsFactorSet(int set) {
    switch (set) {
    case SetR: case SetT: case SetV: case SetRM: case SetTM: case SetVM: case SetV2: return true;
    default: return false;
    }
}

QRectF BoxOf(const Item& item) { return QRectF(item.left, item.top, item.width, item.height); }
}  // namespace

ChartPicture::ChartPicture(engine::ChartState& chart, engine::ChartView& view, QWidget* parent)
    : PictureView(kPictureUnits, parent), chart_(chart), view_(view), redraw_(chart, view, wheel_, tables_) {
    setObjectName(QStringLiteral("picStar"));
    setMinimumSize(250, 250);
    // A face turn or a house system changed moves every line of the wheel: its
    // drawing is made on another thread while the re-focus and the other widgets run.
    setRenderAhead(true);
    // One table refresh for every burst of redraws: a date step redraws its ring
    // and the directed ring, and the tables need refilling only once after both.
    // A named child, so that a caller can find when the refresh runs.
    tablesTimer_.setParent(this);
    tablesTimer_.setObjectName(QStringLiteral("tablesTimer"));
    tablesTimer_.setSingleShot(true);
    tablesTimer_.setInterval(0);
    connect(&tablesTimer_, &QTimer::timeout, this, &ChartPicture::refreshTables);
    redraw_.services.Changed = [this] {
        // A redraw repaints what it changed of the square picture only.
        update();
        if (!tablesTimer_.isActive()) tablesTimer_.start();
    };
    for (int j = 0; j < 12; ++j) wheel_.imgZodiac[size_t(j)].caption = platform::GlyphChar(178 + j);
    for (int j = 1; j <= 12; ++j) wheel_.lblHouse[size_t(j)].caption = QString::number(j);
    const auto& glyphs45 = engine::Aspects().AspectGlyphs45;
    for (int j = 0; j < 8; ++j) wheel_.imgAspect[size_t(j)].caption = glyphs45[size_t(j <= 4 ? j : 8 - j)];
    wheel_.lblAxis[0].caption = platform::GlyphChar(178);
    wheel_.lblAxis[2].caption = platform::GlyphChar(184);
    wheel_.lblAxis[3].caption = platform::GlyphChar(187);
    for (auto& l : wheel_.lblPersession) l.width = 60;
    // The dial's name stands in the top left corner of the picture, its span at the
    // top middle under the cardinal label there (the face centres it across).
    wheel_.lblPersession[4].left = 4;
    wheel_.lblPersession[4].top = 4;
    wheel_.lblPersession[5].top = kAxisLabelUnits + 1;
}

void ChartPicture::beforeWindowPaint() {
    if (tablesTimer_.isActive()) refreshTables();
}

void ChartPicture::refreshTables() {
    tablesTimer_.stop();
    emit TablesChanged();
}

void ChartPicture::DrawInitialWheel() {
    RotateAndRedrawWheel(context(), 180);
    update();
}

QString ChartPicture::GlyphCaption(int set, int index) const {
    const auto& names = engine::Names();
    if (const Item* item = GlyphItem(wheel_, set, index); item && !item->caption.isEmpty()) return item->caption;
    switch (set) {
    case SetR: case SetT: case SetV: case SetRM: case SetTM: case SetVM: case SetV2:
        return (index >= 0 && index <= 22) ? names.FactorNames[1][size_t(index)] : QString();
    case SetO:
        return (index >= 10 && index <= 20) ? names.UserPointFormulas[size_t(index)] : QString::number(index + 1);
    default:
        return QStringLiteral("*");
    }
}

double ChartPicture::GlyphSide(int set) const {
    // Glyph centre radius and the slot spacing (whole degrees) of the set's ring.
    const double off = wheel_.RingRadiusOffset;
    const double radixGap = SpreadGap(wheel_, 0);
    double radius = 141 + off, gap = radixGap;
    switch (set) {
    case SetR: break;
    case SetT: radius = 221; gap = SpreadGap(wheel_, 1); break;
    case SetV: radius = 181; gap = SpreadGap(wheel_, 2); break;
    case SetRM: radius = 149 + off; break;
    case SetTM: radius = 229; gap = SpreadGap(wheel_, 1); break;
    case SetVM: radius = 189; gap = SpreadGap(wheel_, 2); break;
    case SetV2: radius = 104; break;
    default: break;
    }
    // Two neighbours stand a chord apart. Two boxes whose diagonals fit within the
    // distance of their centres never meet, whatever the direction between them.
    // Where whole-unit placement or whole-degree slots bring two glyphs nearer, the
    // painter draws those two smaller (PaintPicture).
    const double chord = 2 * radius * std::sin(gap / 2 * kPi / 180);
    return std::max(1.0, (chord - kGlyphClearance) / std::sqrt(2.0));
}

void ChartPicture::FillDrawing(PictureDrawing& d) const {
    d.ops = &wheel_.picStar.ops;
    auto add = [&d](PictureMark::Look look, const Item& item, const QString& text, Rgb colour, double size) -> PictureMark& {
        PictureMark& m = d.marks.emplace_back();
        m.look = look;
        m.box = BoxOf(item);
        m.text = text;
        m.colour = colour;
        m.size = size;
        return m;
    };
    constexpr double kSymbolPixels = 13, kTextPixels = 10;
    using Look = PictureMark::Look;
    for (int j = 0; j < int(wheel_.imgZodiac.size()); ++j) {
        const Item& z = wheel_.imgZodiac[size_t(j)];
        if (!z.visible) continue;
        PictureMark& m = add(Look::Symbol, z, z.caption, colour::Grey, kSymbolPixels);
        m.control = QStringLiteral("imgZodiac");
        m.index = j;
    }
    for (int j = 1; j <= 12; ++j)
        if (const Item& h = wheel_.lblHouse[size_t(j)]; h.visible) add(Look::Text, h, h.caption, colour::Grey, kTextPixels);
    for (const Item& a : wheel_.imgAspect)
        if (a.visible) add(Look::Symbol, a, a.caption, colour::LightBlue, kSymbolPixels);
    // The dial's captions: each mark as wide as its text (the text stands centred in
    // the label), so that it can be kept clear of the glyphs below.
    std::vector<size_t> dialCaptions;
    for (int i = 4; i <= 5; ++i)
        if (const Item& l = wheel_.lblPersession[size_t(i)]; l.visible && !l.caption.isEmpty()) {
            PictureMark& m = add(Look::Text, l, l.caption, colour::Black, kTextPixels);
            const double advance = QFontMetricsF(MarkTextFont(kTextPixels)).horizontalAdvance(l.caption) + 2;
            if (advance < m.box.width()) m.box = QRectF(m.box.center().x() - advance / 2, m.box.top(), advance, m.box.height());
            dialCaptions.push_back(d.marks.size() - 1);
        }
    for (int set = 0; set < kGlyphSetCount; ++set) {
        const bool factorSet = IsFactorSet(set);
        const double side = factorSet ? GlyphSide(set) : 0;
        const QString name = GlyphSetName(set);
        for (int i = 0; i < GlyphSetSize(set); ++i) {
            // Glyph 22 of a ring's set marks the ring as on; the vertex itself is
            // drawn by its own point glyph.
            if (i == 22 && set != SetO) continue;
            if (!GlyphShown(view_, wheel_, set, i)) continue;
            const Item& item = wheel_.glyphs[size_t(set)][size_t(i)];
            const Rgb col = item.colour ? item.colour : SetColour(set);
            PictureMark& m = factorSet ? add(Look::Glyph, item, GlyphCaption(set, i), col, side)
                                       : add(set == SetO ? Look::Text : Look::Symbol, item, GlyphCaption(set, i), col,
                                             set == SetO ? kTextPixels : kSymbolPixels);
            m.group = factorSet ? set : -1;
            m.control = name;
            m.set = set;
            m.index = i;
            m.toolTip = item.toolTip;
        }
    }
    auto addLine = [&d](const LineItem& l) {
        if (!l.visible) return;
        PictureMark& m = d.marks.emplace_back();
        m.look = Look::Line;
        m.a = l.a;
        m.b = l.b;
        m.colour = l.colour;
        m.size = l.width;
    };
    for (const LineItem& l : wheel_.LineStar) addLine(l);
    for (const LineItem& l : wheel_.LineAspect) addLine(l);
    for (const LineItem& l : wheel_.LineLeg) addLine(l);
    // A sign is no control (a click on it is the bare picture's) but shows its tip.
    for (const Item& s : wheel_.lblAspectSign)
        if (s.visible) add(Look::Symbol, s, s.caption, s.colour, kSymbolPixels).toolTip = s.toolTip;
    for (const Item& m : wheel_.imgCircle)
        if (m.visible) add(Look::Ring, m, QString(), colour::Red, 1.5);
    if (wheel_.Line1_6) d.screenRing = {kRingLineRadius, 0xC0C0C0, 1};

    // A glyph standing at the top of a dial (the transit ring reaches up there) would
    // cover the dial's span: the captions move to the nearest free place, clear of
    // the cardinal labels too.
    if (!dialCaptions.empty()) {
        std::vector<QRectF> axisLabels;
        for (int i = 0; i < 4; ++i)
            if (wheel_.lblAxis[size_t(i)].visible) axisLabels.push_back(AxisLabelUnits(i));
        const PictureMark* first = d.marks.data();
        KeepTextClear(
            d,
            [&](const PictureMark& m) {
                return std::find(dialCaptions.begin(), dialCaptions.end(), size_t(&m - first)) != dialCaptions.end();
            },
            kPictureUnits, axisLabels);
    }
}

}  // namespace wheel
