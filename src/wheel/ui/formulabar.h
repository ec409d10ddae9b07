#pragma once
// The main window's formula row under the chart picture (the formula box
// txtFormula, the result caption lblCalculate and value txtCalculate, and the formula
// point toolbar Toolbar12; the manual point's tip lblManualToolTip is kept unseen, its
// text shown by the manual glyph under the pointer) and the
// result box txtResult in the left column. The widgets show MainWheelLink's
// formulaView; the box's handlers evaluate through formula::CalcFormula and put
// the manual point on the picture.
#include "formula/boxgestures.h"
#include "formula/manualpoint.h"
#include "wheel/ui/glyphevents.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

class FormulaBar : public QObject {
    Q_OBJECT
public:
    FormulaBar(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    QLineEdit* txtFormula = nullptr;
    QLabel* lblCalculate = nullptr;
    QLineEdit* txtCalculate = nullptr;
    QLabel* lblManualToolTip = nullptr;
    QToolBar* Toolbar12 = nullptr;
    std::array<QAction*, 11> Toolbar12Buttons{};   // buttons 1..10
    QPlainTextEdit* txtResult = nullptr;

    // The last press on a factor glyph, user point, free-style glyph or special
    // point label: button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt. The glyph
    // presses record it through NoteGlyphPress.
    int LastGlyphButton = 1;
    int LastGlyphShift = 0;
    void NoteGlyphPress(const ControlMouse& press);

    // --- the formula box
    // Enter in the box: CalcFormula on its text, the manual point placed, its meaning shown.
    void txtFormula_Enter();
    // Esc leaves the box (the row has no button that hides it).
    void txtFormula_KeyPress(int keyAscii);
    void txtFormula_DblClick();
    void txtFormula_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A drag of this window's controls, or a picture tool window's row (wheel/ui/picturerowdrop.h),
    // dropped on the box; an A/B//C/D row is evaluated at once.
    void txtFormula_DragDrop(const ControlRef& source);
    // The drop handler of the user point glyphs hands its source here (kinds 20..22, 29).
    void SetFormulaFromDragSource(const ControlRef& source);
    // A drop on the manual glyph imgStarManual (the picture's DragDrop hook for that
    // glyph): formula star 1 becomes a bracket formula around the box's formula.
    void imgStarManual_DragDrop(const ControlMouse& target, const ControlRef& source);

    // Writes text into the box and presses Enter there (the hand-back's FormulaEnter).
    void EnterFormula(const QString& text);
    // The box text, and setting it without evaluating.
    QString FormulaText() const;
    void SetFormulaText(const QString& text);

    // --- the manual point
    // Its interpretation into txtResult, its hits to the point hit list, the point to
    // the formula listing window.
    void ShowManualPointMeaning();
    // Enter in the degree box txtOngsa with this text: the typed longitude becomes
    // the manual point on the small circle, with its meaning and Sabian symbol.
    void DegreeEnter(const QString& text);

    // --- the result box (others write it here, or through formulaView.txtResult and
    // FormulaViewChanged)
    void SetResultText(const QString& text);

    // formulaView into the widgets (MainWheelLink::FormulaViewChanged).
    void ShowFormulaView();
    // The redraw's ReevaluateFormula: Enter in the box, with the evaluator's messages
    // held until the redraw is over.
    void ReevaluateAfterRedraw();

    // Asks for a point's hits through the session (the hit list follows it).
    void ShowPointHits(const formula::HitRequest& request);
    // The formula listing window's push of a point without a factor (its glyph by
    // set and index: the manual glyph, a user point's; the longitude), set by that
    // window's library.
    std::function<void(int set, int index, engine::Angle position)> MidpointPush;

    ChartPicture& picture() { return picture_; }
    MainWheelLink& link() { return link_; }
    formula::DragItem DragItemOf(const ControlRef& source) const;
    // A source control of this window (a drop from another window composes nothing).
    bool FromThisWindow(const ControlRef& source) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRow();
    void buildResultBox();
    void evaluate();
    void reevaluateToolPoint(const formula::ToolMade& made);
    void pullBoxText();
    void focusBoxAtEnd();

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
    bool inRedraw_ = false;
    QWidget* row_ = nullptr;
    QStringList heldMessages_;
    // The text last put into txtResult or typed there: the box keeps its own line
    // breaks (a CR LF comes back as one break), so a new text is compared with this.
    QString shownResult_;
};

// Builds the row and the result box for a window whose wheel is attached (once).
FormulaBar* AttachFormulaBar(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

}  // namespace wheel
