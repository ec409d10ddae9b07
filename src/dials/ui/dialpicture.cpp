#include "dials/ui/dialpicture.h"

#include "dials/markers.h"
#include "dials/pointer.h"
#include "shell/ui/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dialsui {

using dials::DialLabel;
using wheel::PictureMark;
using Look = wheel::PictureMark::Look;

namespace {
// The symbol fonts draw a factor symbol 0.62 em high; a factor glyph mark gives the
// side of its symbol's square, so a glyph of a given font size fills this much.
constexpr double kSymbolEm = 0.62;
// The symmetry legs LineLeg(0..1): green.
constexpr wheel::Rgb kLegColour = 0x00C000;
}  // namespace

// ---------------------------------------------------------------- the labels' marks

QFont DialLabelMarks::fontOf(const DialLabel& label) const {
    // Tahoma for texts and scale numbers, the symbol font for glyphs, at a whole
    // pixel size.
    QFont f(label.face == DialLabel::Face::Glyph ? family_ : QStringLiteral("Tahoma"));
    f.setPixelSize(std::max(1, int(std::lround(LabelUnits(label.points)))));
    return f;
}

QSizeF DialLabelMarks::textSize(const DialLabel& label) const {
    const QPair<int, QString> key(int(std::lround(LabelUnits(label.points))) * (label.face == DialLabel::Face::Glyph ? -1 : 1),
                                  label.text);
    auto it = sizes_.constFind(key);
    if (it == sizes_.constEnd()) {
        const QFontMetricsF metrics(fontOf(label));
        // A caption may run over several lines (the Thai dial's data line).
        const QRectF r = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, label.text);
        it = sizes_.insert(key, QSizeF(std::ceil(r.width()), std::ceil(r.height())));
    }
    return *it;
}

QRectF DialLabelMarks::LabelBox(const DialLabel& label) const {
    const QSizeF size = textSize(label);
    const double w = size.width(), h = size.height();
    switch (label.anchor) {
    case DialLabel::Anchor::Centre: return QRectF(label.x - w / 2, label.y - h / 2, w, h);
    case DialLabel::Anchor::TopLeft: return QRectF(label.x, label.y, w, h);
    case DialLabel::Anchor::TopRight: return QRectF(label.x - w, label.y, w, h);
    case DialLabel::Anchor::TopCentre: return QRectF(label.x - w / 2, label.y, w, h);
    }
    return {};
}

void DialLabelMarks::Add(wheel::PictureDrawing& d, const DialLabel& label, const QString& control, int index,
                         double right) const {
    if (!label.visible || label.text.isEmpty()) return;
    PictureMark& m = d.marks.emplace_back();
    m.look = label.face == DialLabel::Face::Glyph ? Look::Symbol : Look::Text;
    m.box = LabelBox(label);
    if (label.keepInside && right > 0 && m.box.right() > right) m.box.moveRight(right);
    m.text = label.text;
    m.colour = label.colour;
    m.size = LabelUnits(label.points);
    if (m.look == Look::Symbol) m.family = family_;
    m.control = control;
    m.index = index;
    m.toolTip = label.toolTip;
}

void DialLabelMarks::AddGlyph(wheel::PictureDrawing& d, const DialLabel& g, int group, const QString& control, int set,
                              int index) const {
    if (!g.visible || g.text.isEmpty()) return;
    PictureMark& m = d.marks.emplace_back();
    const double units = LabelUnits(g.points);
    m.look = Look::Glyph;
    m.box = QRectF(g.x - units / 2, g.y - units / 2, units, units);
    m.text = g.text;
    m.colour = g.colour;
    m.size = units * kSymbolEm;
    m.family = family_;
    m.group = group;
    m.control = control;
    m.set = set;
    m.index = index;
    m.toolTip = g.toolTip;
}

void DialLabelMarks::StackUp(wheel::PictureDrawing& d, const QStringList& controls, double bottom) {
    double floor = bottom;
    for (const QString& control : controls)
        for (PictureMark& m : d.marks)
            if (m.control == control && m.look == Look::Text) {
                if (m.box.bottom() > floor) m.box.moveBottom(floor);
                floor = m.box.top();
                break;
            }
}

void DialLabelMarks::KeepClear(wheel::PictureDrawing& d, const QString& control, double side) {
    wheel::KeepTextClear(d, [&control](const PictureMark& m) { return m.control == control; }, side);
}

void DialLabelMarks::AddLine(wheel::PictureDrawing& d, wheel::Pt a, wheel::Pt b, wheel::Rgb colour, double pen) {
    PictureMark& m = d.marks.emplace_back();
    m.look = Look::Line;
    m.a = a;
    m.b = b;
    m.colour = colour;
    m.size = pen;
}

// ---------------------------------------------------------------- the harmonic dial

DialPicture::DialPicture(const dials::HarmonicDialState& state, QWidget* parent)
    : wheel::PictureView(state.DialSide > 0 ? state.DialSide : 748, parent), s_(state),
      marks_(shell::kGlyphFontFamily) {
    setObjectName(QStringLiteral("picStar"));
}

void DialPicture::FillDrawing(wheel::PictureDrawing& d) const {
    d.background = s_.PictureBackground;
    d.ops = &s_.canvas.ops;

    auto add = [&](const DialLabel& label, const QString& control, int index) {
        marks_.Add(d, label, control, index);
    };
    auto addArray = [&](const auto& labels, const QString& control, int first) {
        marks_.AddArray(d, labels, control, first, units());
    };
    addArray(s_.lblZodiac, QStringLiteral("lblZodiac"), 0);
    addArray(s_.lblHouse, QStringLiteral("lblHouse"), 1);
    addArray(s_.lblScale, QStringLiteral("lblScale"), 0);
    // The factor glyphs of the four rings: each ring a group, so a glyph crowded by
    // its ring's neighbours is drawn a little smaller rather than over them.
    for (int ring = 0; ring < dials::kDialRings; ++ring) {
        const QString name = dials::GlyphArrayName(ring);
        for (int f = 0; f < dials::kDialFactors; ++f)
            marks_.AddGlyph(d, s_.glyphs[size_t(ring)][size_t(f)], ring, name, ring, f);
    }
    addArray(s_.imgStarPro, QStringLiteral("imgStarPro"), 1);
    // The point layer over the rings: the picture markers and their formulas, the
    // user and manual points, the free-style points (a parked glyph waits at the
    // left edge, where the record places it), then the legs.
    for (int r = 0; r < dials::kDialRings; ++r)
        addArray(s_.markers[size_t(r)].imgStarUra, QString::fromLatin1(dials::kMarkerMembers[r].array), 0);
    addArray(s_.lblStarURA, QStringLiteral("lblStarURA"), 0);
    addArray(s_.imgStarO, QStringLiteral("imgStarO"), 0);
    addArray(s_.imgStarManual, QStringLiteral("imgStarManual"), 0);
    addArray(s_.lblFreeStyle, QStringLiteral("lblFreeStyle"), 0);
    addArray(s_.imgStarFreestyle, QStringLiteral("imgStarFreestyle"), 0);
    for (int i = 0; i < 2; ++i) {
        if (!s_.LineLegShown[size_t(i)]) continue;
        const dials::LegLine leg = dials::LegLineOf(s_, i);
        DialLabelMarks::AddLine(d, {leg.x1, leg.y1}, {leg.x2, leg.y2}, kLegColour, 1);
    }
    addArray(s_.lblShow, QStringLiteral("lblShow"), 0);
    addArray(s_.lblShowData, QStringLiteral("lblShowData"), 0);
    add(s_.lblAge, QStringLiteral("lblAge"), -1);
    add(s_.lblSolarArc, QStringLiteral("lblSolarArc"), -1);
    add(s_.lblCheckCircle, QStringLiteral("lblCheckCircle"), -1);
    add(s_.lblLastAngle, QStringLiteral("lblLastAngle"), -1);
    add(s_.lblHarmonic, QStringLiteral("lblHarmonic"), -1);
    // The readouts in the bottom corners stand in rows as high as their text: the
    // bottom row ends at the picture's edge, the row above ends where it begins.
    const double bottom = units();
    DialLabelMarks::StackUp(d, {QStringLiteral("lblSolarArc"), QStringLiteral("lblAge")}, bottom);
    DialLabelMarks::StackUp(d, {QStringLiteral("lblLastAngle"), QStringLiteral("lblCheckCircle")}, bottom);
    DialLabelMarks::StackUp(d, {QStringLiteral("lblHarmonic")}, bottom);
    // A scale number, a marker's formula and the readouts never cover a glyph or
    // another text (the numbers of the radix ring reach into the v2 ring's glyphs).
    for (const char* control : {"lblScale", "lblStarURA", "lblHarmonic", "lblSolarArc", "lblAge", "lblLastAngle", "lblCheckCircle"})
        DialLabelMarks::KeepClear(d, QString::fromLatin1(control), bottom);
}

void DialPicture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMovedOver();
    wheel::PictureView::mouseMoveEvent(event);
}

}  // namespace dialsui
