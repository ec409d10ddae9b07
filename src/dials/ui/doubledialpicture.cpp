#include "dials/ui/doubledialpicture.h"

#include "dials/doubledial_markers.h"
#include "dials/doubledial_mouse.h"
#include "shell/ui/fonts.h"

#include <QMouseEvent>

namespace dialsui {

namespace dd = dials::doubledial;
using dials::DialLabel;
using wheel::PictureMark;
using Look = wheel::PictureMark::Look;

namespace {
// The glyph array of each ring (rings 6, 7 and 8 only serve as spread bases).
constexpr std::array<const char*, dd::kDialRingCount> kRingArrays = {
    "imgStarR", "imgStarT", "imgStarV", "imgStarV2", "imgStarVM", "imgStarV1", nullptr,
    nullptr,    nullptr,    "imgStarT1", "imgStarTM", "imgStarV3", "imgStarV4", "imgStar360"};
// The face numbers lblHouse(0..30) are grey narrow digits.
constexpr wheel::Rgb kFaceNumberColour = 0x808080;
// A picked glyph's single border: a black line of one pixel round its label.
constexpr wheel::Rgb kGlyphBorderColour = 0x000000;
// The marker circles ShapeCircle(0..1): a red ring of one pixel, clear against the
// pale bands and the black glyphs.
constexpr wheel::Rgb kShapeCircleColour = wheel::colour::Red;

// Picture units of the record's side: the side of its last fit, else the standard.
double SideOf(const dd::DoubleDialRecord& d) { return d.fit.DialSide > 0 ? d.fit.DialSide : 750; }

void AddRing(wheel::PictureDrawing& drawing, const QRectF& box, wheel::Rgb colour, double pen) {
    PictureMark& m = drawing.marks.emplace_back();
    m.look = Look::Ring;
    m.box = box;
    m.colour = colour;
    m.size = pen;
}

// The lines and circles of an overlay canvas (the orb windows) as marks of no control.
void AddCanvas(wheel::PictureDrawing& drawing, const wheel::Canvas& canvas) {
    for (const wheel::DrawOp& op : canvas.ops) {
        if (op.kind == wheel::OpKind::Line) DialLabelMarks::AddLine(drawing, op.a, op.b, op.colour, op.pen);
        else if (op.kind == wheel::OpKind::Circle)
            AddRing(drawing, QRectF(op.a.x - op.radius, op.a.y - op.radius, 2 * op.radius, 2 * op.radius), op.colour,
                    op.pen);
    }
}

// The single border round a box.
void AddFrame(wheel::PictureDrawing& drawing, const QRectF& box) {
    const wheel::Pt tl{box.left(), box.top()}, tr{box.right(), box.top()};
    const wheel::Pt bl{box.left(), box.bottom()}, br{box.right(), box.bottom()};
    DialLabelMarks::AddLine(drawing, tl, tr, kGlyphBorderColour, 1);
    DialLabelMarks::AddLine(drawing, tr, br, kGlyphBorderColour, 1);
    DialLabelMarks::AddLine(drawing, br, bl, kGlyphBorderColour, 1);
    DialLabelMarks::AddLine(drawing, bl, tl, kGlyphBorderColour, 1);
}
}  // namespace

DoubleDialPicture::DoubleDialPicture(const dd::DoubleDialRecord& record, QWidget* parent)
    : wheel::PictureView(SideOf(record), parent), d_(record), marks_(shell::kDialGlyphFontFamily) {
    setObjectName(QStringLiteral("picStar"));
}

QRectF DoubleDialPicture::LabelBox(const DialLabel& label) const { return marks_.LabelBox(label); }

DialLabel DoubleDialPicture::FaceNumberLabel(const dd::DoubleDialRecord& d, int k) {
    // The number's centre is where the face put it, with the 360-degree dial's shift.
    const dd::FaceLabel& f = d.lblHouse[size_t(k)];
    DialLabel label;
    label.text = f.caption;
    label.x = f.centre.x + f.shiftX;
    label.y = f.centre.y + f.shiftY;
    label.anchor = DialLabel::Anchor::Centre;
    label.face = DialLabel::Face::Scale;
    label.points = d.layout.fonts.lblHouse > 0 ? d.layout.fonts.lblHouse : 8;
    label.colour = kFaceNumberColour;
    label.visible = f.visible;
    return label;
}

void DoubleDialPicture::FillDrawing(wheel::PictureDrawing& drawing) const {
    drawing.background = d_.colours.Background;
    drawing.ops = &d_.canvas.ops;
    const double right = units();
    // The orb windows are drawn over the dial's drawing, under its labels, until the
    // next redraw clears them.
    AddCanvas(drawing, d_.OrbWindows);
    // The face numbers lie on the face, under the glyphs.
    for (int k = 0; k < int(d_.lblHouse.size()); ++k)
        marks_.Add(drawing, FaceNumberLabel(d_, k), QStringLiteral("lblHouse"), k);
    // Each ring's glyphs are a group: a glyph crowded by its own ring's neighbours is
    // drawn a little smaller, never because of a glyph of the ring beside it. A picked
    // glyph is drawn in bold type and framed by its label's border.
    for (int ring = 0; ring < dd::kDialRingCount; ++ring) {
        if (!kRingArrays[size_t(ring)]) continue;
        const QString name = QString::fromLatin1(kRingArrays[size_t(ring)]);
        for (int f = 0; f < dd::kFactors; ++f) {
            const size_t before = drawing.marks.size();
            marks_.AddGlyph(drawing, d_.glyphs[size_t(ring)][size_t(f)], ring, name, ring, f);
            if (drawing.marks.size() == before) continue;
            drawing.marks.back().bold = d_.GlyphBold[size_t(ring)][size_t(f)];
            if (d_.GlyphBorder[size_t(ring)][size_t(f)]) AddFrame(drawing, drawing.marks[before].box);
        }
    }
    marks_.AddArray(drawing, d_.imgStarPro, QStringLiteral("imgStarPro"), 1);
    // The point layer over the rings, each later one above (and found by the mouse
    // before) the ones under it: the picture markers of the four families, the outer
    // markers' mirrored and 360-ring copies and the markers' formulas; the user and
    // manual points; the free-style points with their captions (a parked glyph waits
    // at the left edge, where the record places it).
    for (int f = 0; f < dd::kMarkerFamilyCount; ++f)
        marks_.AddArray(drawing, d_.markers[size_t(f)].imgStarUra,
                        QString::fromLatin1(dd::kDoubleMarkerFamilies[f].array), 0);
    marks_.AddArray(drawing, d_.imgStarUraMi, QStringLiteral("imgStarUraMi"), 0);
    marks_.AddArray(drawing, d_.imgStarUraM, QStringLiteral("imgStarUraM"), 0);
    marks_.AddArray(drawing, d_.lblStarURA, QStringLiteral("lblStarURA"), 0, right);
    marks_.AddArray(drawing, d_.imgStarO, QStringLiteral("imgStarO"), 0);
    marks_.AddArray(drawing, d_.imgStarManual, QStringLiteral("imgStarManual"), 0);
    marks_.AddArray(drawing, d_.lblFreeStyle, QStringLiteral("lblFreeStyle"), 0, right);
    marks_.AddArray(drawing, d_.imgStarFreestyle, QStringLiteral("imgStarFreestyle"), 0);
    // The hand tools' overlays on top: the marker circles and the legs. The mouse
    // passes through them to what lies under.
    const double circle = d_.layout.ShapeCircleSize;
    for (int i = 0; i < 2; ++i) {
        if (!d_.ShapeCircleShown[size_t(i)] || circle <= 0) continue;
        const wheel::Pt tl = dd::ShapeCircleTopLeft(d_, i);
        AddRing(drawing, QRectF(tl.x, tl.y, circle, circle), kShapeCircleColour, 1);
    }
    for (size_t i = 0; i < d_.LineLeg.size(); ++i) {
        if (!d_.LineLegShown[i]) continue;
        const wheel::DrawOp& leg = d_.LineLeg[i];
        DialLabelMarks::AddLine(drawing, leg.a, leg.b, leg.colour, leg.pen);
    }
    // A marker's formula never covers a glyph or another text.
    DialLabelMarks::KeepClear(drawing, QStringLiteral("lblStarURA"), right);
}

void DoubleDialPicture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMovedOver();
    wheel::PictureView::mouseMoveEvent(event);
}

}  // namespace dialsui
