#pragma once
// The main window's composed picture points: the midpoint, picture and double
// midpoint glyphs of each ring (imgStarUra, imgStarUraT, imgStarUraV by kind), the
// cross-ring midpoints imgStarUraVR, and the formula stars imgStarSpacial(0..7).
// The chart computation re-composes every visible composed glyph of the ring it
// recomputed through these routines, so the points follow the charts.
#include "formula/formulapoints.h"

#include <QObject>
#include <functional>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

class ComposedPoints : public QObject {
    Q_OBJECT
public:
    ComposedPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    // Asks for the point's hits through the session (the hit list follows it); the
    // result box is kept: the composed points write it themselves around the request.
    void ShowPointHits(const formula::HitRequest& request);

    // set 0 radix, 1 transit, 2 directed; kind 0 A/B, 1 A+B-C, 2 A/B//C. Computes the
    // point from the ring's positions, writes the glyph's tool tip, places the glyph
    // and lists the hits; a midpoint of two coinciding positions shows the factor's
    // name and meaning in txtResult instead.
    void ComposePicturePoint(int set, int kind, int a, int b, int c);
    // The same from the factors stored for the glyph (the chart computation's hook).
    void RecomposePicturePoint(int set, int kind);
    // kind 0 transit A / radix B, 1 directed A / radix B, 2 transit A / directed B.
    void ComposeCrossMidpoint(int kind, int a, int b);
    // Formula star i (0..7) at the value of text, coloured and placed by ring.
    void PlaceFormulaStar(int i, const QString& text, int ring);
    // The formula of a user point (source 0; index 99 the formula box), a formula
    // star (source 2) or a special point (any other source) composed on the wheel.
    void SetFactorsFromFormula(int index, int source);

private:
    void showResult(const QString& text);
    void hits(const formula::HitRequest& request);

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
};

ComposedPoints* AttachComposedPoints(shellui::divAdudozu& main);

}  // namespace wheel
