#pragma once
// The main window's eighteen free-style points: the glyphs imgStarFreestyle(0..17)
// on the chart picture (0..8 red, 9..17 blue), their formula boxes txtFreeStyle(i)
// on a page of tabWheelTables, parking beside the wheel, the re-evaluation after
// every chart computation, and the file FormulaSpacial.txt (menu commands
// LoadFreestyleFile and SaveFreestyleFile; ToggleFreestylePoints).
#include "formula/freestyle.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QLineEdit;
class QWidget;

namespace wheel {
struct ControlMouse;
}

namespace shellui {
class divAdudozu;
}

namespace wheel {

class ChartPicture;
class MainWheelLink;

// The first line of the message when LoadFreestyleFile finds nothing to read; the
// reason (a missing file, a name that holds no regular file) and the file follow.
inline const QString kFreestyleNotReadText = QStringLiteral("อ่านไฟล์สมการ FreeStyle ไม่ได้");

// Where a parked glyph stands: beside the wheel's square at the lower right.
constexpr double kParkLeft = 487;
constexpr double kParkTopRed = 428;
constexpr double kParkTopBlue = 415;

class FreestylePoints : public QObject {
    Q_OBJECT
public:
    FreestylePoints(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link);

    formula::FreestyleState state;
    std::array<QLineEdit*, formula::kFreestyleSlots> txtFreeStyle{};
    QWidget* page = nullptr;   // the boxes' page of tabWheelTables

    void txtFreeStyle_GotFocus(int i);
    // Enter (13) evaluates the slot and is swallowed (key set to 0); other keys stay.
    void txtFreeStyle_KeyPress(int i, int& key);

    // Re-evaluates and re-places slot i; a parked glyph is skipped.
    void RecalcFreestylePoint(int i);
    // The same without the parking test.
    void ReloadFreestylePoint(int i);
    // Parks the glyphs standing outside the wheel; hides a shown glyph inside it
    // and shows a hidden one.
    void ToggleFreestylePoints();
    // Writes the eighteen box texts; reports success or the failure.
    bool SaveFreestyleFile();
    // Reads FormulaSpacial.txt: each non-empty line fills its slot and places it; an
    // empty line, a missing line or a missing file leaves the slot as it was.
    void LoadFreestyleFile();
    // The set of that name fills slots offset..offset+8 (offset 0 or 9); a slot the
    // set leaves empty only has its box emptied. False when no set has that name.
    bool LoadManualFormulaByName(const QString& name, int offset);
    // Puts the boxes' page into tabWheelTables (start-up, once the page strip exists).
    void DockPage();
    // The right-click on glyph i: its box on show, focused.
    void OpenBox(int i);

    // The picture's MouseDown on imgStarFreestyle(i): the right button opens the box.
    void imgStarFreestyle_MouseDown(const ControlMouse& m);

    // A glyph is parked while it stands at Left >= 475 in grey.
    bool Parked(int i) const;
    // The box text, and setting it (the box widget and the slot).
    QString BoxText(int i) const;
    void SetBoxText(int i, const QString& text);
    // The group colour (red 0..8, blue 9..17): ends the parking.
    void SetGroupColour(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage();
    void readBoxes();
    void place(int i);
    formula::FormulaEnv env();
    void runGlyphDblClick(int i);

    shellui::divAdudozu& main_;
    ChartPicture& picture_;
    MainWheelLink& link_;
};

// Builds the free-style points for a window whose wheel and layer controls are
// attached (once), binds the chart computation's hook and the wheel's layer 10, and
// registers the menu commands LoadFreestyleFile, SaveFreestyleFile and
// ToggleFreestylePoints. The window's start-up then parks the glyphs.
FreestylePoints* AttachFreestylePoints(shellui::divAdudozu& main);

}  // namespace wheel
