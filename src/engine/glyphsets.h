#pragma once
// The glyph sets of the chart picture by code: the arrays of glyphs the chart view
// shows (imgStarR, imgStarT …) numbered once for every library that names one. A
// hand-back plan names a glyph by set code and index, the wheel draws and focuses
// by them, and a drag from the wheel carries its glyph's set code.
namespace engine {

// 20 and 21 are the special-point labels and the analysis marker, which share no
// code of their own in the focus numbering.
enum GlyphSet : int {
    SetR = 0, SetT = 1, SetV = 2, SetUra = 3, SetUraV = 4, SetUraT = 5, SetUraVR = 6,
    SetRM = 7, SetTM = 8, SetVM = 9, SetUraM = 10, SetUraTM = 11, SetUraVM = 12, SetO = 13,
    SetManual = 14, SetV2 = 15, SetUraV2 = 16, SetSpacial = 17, SetFreestyle = 18,
    SetNewmoon = 19, SetStarLabel = 20, SetAnalysis = 21
};
constexpr int kGlyphSetCount = 22;
constexpr int kGlyphsPerSet = 23;

}  // namespace engine
