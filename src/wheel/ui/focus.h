#pragma once
// The focus of the main window's chart picture: the double-clicks of the factor
// glyphs and of the computed points, the clicks of the reflected factors, the
// manual point's release, and the re-focus (ActivateGlyph) that the redraw road
// and the hand-backs run after every recomputation. Rules and texts live in
// wheel/focus.h; this class runs them on the window's controls.
#include "formula/formulastate.h"
#include "wheel/focus.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>
#include <utility>

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;
class HousesPage;

class FocusControls : public QObject {
    Q_OBJECT
public:
    FocusControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    FocusState focus;
    MeaningLookups lookups = StoreLookups();
    HousesPage* houses = nullptr;

    // Asks for a point's hits through the session (the hit list follows it).
    void ShowPointHits(const formula::HitRequest& request);
    // The value and the text of a free-style point (set 18, the free-style points')
    // or a lunation point (set 19, its tip, the wheel's); 0 and empty for another.
    engine::Angle PointPosition(int set, int index) const;
    QString PointText(int set, int index) const;

    // --- the picture's events (controlDoubleClicked, controlClicked, controlReleased)
    void DblClick(const ControlMouse& m);
    void Click(const ControlMouse& m);
    void MouseUp(const ControlMouse& m);

    // --- handlers by glyph set
    void FactorDblClick(int set, int index);     // imgStarR, imgStarT, imgStarV, imgStarV2
    void ReflectedClick(int set, int index);     // imgStarRM, imgStarTM, imgStarVM
    void ReflectedDblClick(int set, int index);
    // imgStarO, lblStarSpacial, imgStarSpacial, imgStarFreestyle, imgStarNewmoon; false
    // when the point has no value to turn to (nothing changed).
    bool PointDblClick(int set, int index);
    void imgStarManual_DblClick();
    void imgStarManual_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    // Re-runs the double-click of the glyph (index, code), hides the aspect lines and
    // marks the glyph the handler left focused.
    void ActivateGlyph(int index, int code);
    // ActivateGlyph as the redraw road (after a recomputation, a layer or a dial
    // choice) and the dial re-plot run it: the wheel is restored and nothing is
    // selected anew, so no factor goes to the formula listing (its point stays as it
    // was, or reset after a new radix).
    void RestoreFocus(int index, int code);
    void SelectGlyph(int index, int code);
    // The focused factor's hits (the hit list) and its meaning in the result box.
    // Inside RestoreFocus the first re-focus that may list lists at once; the later
    // re-focuses of the same burst of redraws leave one listing to the event loop.
    void ShowPlanetMeaning(int factor, int ring);
    void ShowHouseText(int ring, int factor);
    // A factor glyph dropped on the result box: the house it stands in, of the factor
    // whose houses were laid out last. User and local-axis points are ignored.
    void txtResult_DragDrop(const ControlRef& source);

    // The result box's viewport, whose drops of glyphs this object takes.
    QObject* resultBox_ = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setResult(const QString& text);
    void appendOrSetResult(const QString& text, bool append);
    void turn(double angle);   // the face at angle (degrees); the caller places the rings
    void writeMemo(const QString& text);
    void factorMemo(int set, int index);
    void pointMemo(const QString& formulaText, bool userPoint);
    void factorStars(int ring, int index);
    bool sameMoment();
    // The hit list of the burst's last re-focus, when the event loop runs again.
    void showPendingHits();
    bool toolbarHouseAppends() const;

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    // The last two factor meanings and what each was read for (factor, Sabian
    // degree), the newer first: a redraw's re-focus after a face turned from one
    // factor to another and back (a moved focus re-laid every ring) reads no rows.
    struct KeptMeaning {
        QString text;
        std::pair<int, int> key{-1, -1};
        const MeaningLookups* lookups = nullptr;
    };
    std::array<KeptMeaning, 2> meanings_;
    // Set while ActivateGlyph re-runs a double-click: the ring was just recomputed.
    bool refocusing_ = false;
    // Set while RestoreFocus runs.
    bool restoring_ = false;
    // The re-focus whose hit list waits for the event loop (the last of a burst that
    // listed once already), and whether a re-focus listed since the loop last ran.
    struct Pending {
        int factor = -1, ring = 0;
    };
    Pending pending_;
    bool listedThisTurn_ = false;
    // Set while a re-focus lists: its own request does not drop the put-off one.
    bool listingRefocus_ = false;
    QTimer pendingTimer_;
};

// Builds the window's focus (once): the redraw road's and the hand-back's focus
// services, the houses page on SSTab2 tab 3, FillHouseList for the tab clicks.
FocusControls* AttachFocusControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);
// Connects the focus to the picture's mouse: the double-clicks and clicks of the
// glyphs and sign images, the manual point's release.
void AttachFocus(ChartPicture& picture, FocusControls& focus);

}  // namespace wheel
