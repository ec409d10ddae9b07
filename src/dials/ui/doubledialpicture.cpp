#include "dials/ui/doubledialpicture.h"

#include "shell/ui/fonts.h"

#include <QMouseEvent>

namespace dialsui {

namespace dd = dials::doubledial;
using dials::DialLabel;

namespace {
// The glyph array of each ring (rings 6, 7 and 8 only serve as spread bases).
constexpr std::array<const char*, dd::kDialRingCount> kRingArrays = {
    "imgStarR", "imgStarT", "imgStarV", "imgStarV2", "imgStarVM", "imgStarV1", nullptr,
    nullptr,    nullptr,    "imgStarT1", "imgStarTM", "imgStarV3", "imgStarV4", "imgStar360"};
// The face numbers lblHouse(0..30) are grey narrow digits.
constexpr wheel::Rgb kFaceNumberColour = 0x808080;

// Picture units of the record's side: the side of its last fit, else the standard.
double SideOf(const dd::DoubleDialRecord& d) { return d.fit.DialSide > 0 ? d.fit.DialSide : 750; }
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
    // The face numbers lie on the face, under the glyphs.
    for (int k = 0; k < int(d_.lblHouse.size()); ++k)
        marks_.Add(drawing, FaceNumberLabel(d_, k), QStringLiteral("lblHouse"), k);
    // Each ring's glyphs are a group: a glyph crowded by its own ring's neighbours is
    // drawn a little smaller, never because of a glyph of the ring beside it.
    for (int ring = 0; ring < dd::kDialRingCount; ++ring) {
        if (!kRingArrays[size_t(ring)]) continue;
        const QString name = QString::fromLatin1(kRingArrays[size_t(ring)]);
        for (int f = 0; f < dd::kFactors; ++f)
            marks_.AddGlyph(drawing, d_.glyphs[size_t(ring)][size_t(f)], ring, name, ring, f);
    }
    marks_.AddArray(drawing, d_.imgStarPro, QStringLiteral("imgStarPro"), 1);
}

void DoubleDialPicture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMovedOver();
    wheel::PictureView::mouseMoveEvent(event);
}

}  // namespace dialsui
