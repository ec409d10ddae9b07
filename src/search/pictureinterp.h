#pragma once
// The reading of a clicked row of the picture list: what the reference database says
// about the row's picture with the searched point (special and formula meanings,
// the row's own midpoint), the arithmetic of the picture in degrees, the factor's
// meaning, and in single-factor lists the equations at the row's factors. The text
// goes to the result box txtResult; the memo window gets its own text while open.
//
// Factors are FactorIndex 0..22; codes given to the lookups are factor + 1 (0 none).
// Angles are arc-seconds. Nothing here touches a widget.
#include "engine/chartstate.h"
#include "formula/hittexts.h"
#include "wheel/picturelines.h"

#include <QString>
#include <array>
#include <functional>

namespace search {

struct PictureTextInputs {
    wheel::PictureRowView row;
    std::array<int, 3> selected{};   // SelectedFactors S0..S2
    int mode = 0;                    // the request's mode (zavIzidado(7))
    engine::Angle point = 0;         // X, the searched point (zavIzidado(8))
    int q1 = 0;                      // HitListRequest(1)
    int chkOrb2230 = 0;              // passed as the equations' module
    formula::HitOptions hitOptions;
    bool memoOpen = false;
    QString memoText;                // the memo window's text before the click
};

// LookupFormulaMeaning(mode, c1, c2, c3) and LookupSpecialMeaning(a, b, c, d) on
// database codes; empty texts when nothing matches.
struct PictureLookups {
    std::function<QString(int mode, int c1, int c2, int c3)> formulaMeaning;
    std::function<QString(int a, int b, int c, int d)> specialMeaning;
};
// The reference database's lookups.
PictureLookups StoreLookups();

struct PictureText {
    QString result;            // the whole new text of txtResult
    bool memoChanged = false;  // the memo window's text is to be replaced by `memo`
    QString memo;
    // The pair analysis window's glyphs imgStar(0), (1) (factors of the radix glyphs)
    // and its boxes txtStar(6), (7), set in single-factor lists.
    bool analysisSet = false;
    std::array<int, 2> analysisGlyph{};
    std::array<QString, 2> analysisText{};
};

// ComposePictureText for a row of chart factors.
PictureText ComposePictureText(const engine::ChartState& chart, const PictureTextInputs& in,
                               const PictureLookups& lookups);

// One line of the arithmetic block: left, "=", the distance and its three places
// in the 22.5-degree module. d in arc-seconds.
QString PictureArithmeticLine(const QString& left, engine::Angle d);

}  // namespace search
