#pragma once
// The main window's side of the formula result points (imgStarUra, imgStarUraT,
// imgStarUraV, imgStarUraVR, their reflected twins imgStarUraM, imgStarUraTM,
// imgStarUraVM and the second-directed labels imgStarUraV2): the explanations the
// composer asks for, the double-clicks and the reflected twins' clicks, the drop
// onto a cross-ring glyph, and the placing of a reflected twin. The texts and
// positions come from wheel/formularesult.h; this class writes them into the result
// box, the memo window and the point hit list.
#include "wheel/formularesult.h"

#include <QObject>
#include <functional>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

class FormulaResultPoints : public QObject {
    Q_OBJECT
public:
    FormulaResultPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    // The formula listing window's push of a point (its picture by glyph set and
    // index, the factor index text, the longitude) and the reset of that point, set
    // by that window's library. A chart factor goes by its factor set (PushFactor).
    std::function<void(int set, int index, const QString& star, engine::Angle position)> MidpointPush;
    std::function<void()> MidpointReset;
    // Factor `factor` of a ring (0..2) pushed with the factor index `star`: the
    // single-factor push of the composer and of a factor's meaning.
    void PushFactor(int ring, int factor, int star, engine::Angle position);

    // Glyph i of a set (SetUra, SetUraT, SetUraV, SetUraVR) explained in the result box,
    // its point listed, the focus on it.
    void Explain(int set, int i);
    // The double-click of glyph i of a result set (codes 3..6, 10..12, 16).
    void DblClick(int set, int i);
    // The click of reflected result glyph i (sets 10..12).
    void Click(int set, int i);
    // Something dropped onto cross-ring glyph i.
    void CrossGlyphDrop(int i);
    // The reflected twin of glyph k (0, 1) of a ring's result set: value, glyph and tip.
    void PlaceMirror(int ring, int k);

    ExplainInputs inputs() const;

private:
    void setResult(const QString& text);
    engine::Angle valueOf(int set, int i) const;

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    MeaningLookups ownLookups_ = StoreLookups();
};

// Makes the window's result points (once) and wires them: the composer's
// explanations and reflected twins, the focus's double-clicks and clicks, the drop
// onto imgStarUraVR, and the hand-back's ExplainTransitFormulaPoint.
FormulaResultPoints* AttachFormulaResultPoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

}  // namespace wheel
