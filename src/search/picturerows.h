#pragma once
// What a click on a row of the picture list reads and writes besides the drawing:
// the row's sub-items as the wheel's drawing takes them, the selection record
// SelectedPicture that drop targets read, the text a row of a user, special or
// formula point shows, the first meaning line a ticked row carries, and the list's
// height toggle. Plain rules over the rows; the window calls them.
#include "formula/formulastate.h"
#include "search/hitlist.h"
#include "wheel/picturelines.h"

#include <QString>
#include <array>
#include <optional>

namespace search {

// The row's sub-items read as numbers: an unreadable code gives -1, an unreadable
// ring or class 0, and no picture point.
wheel::PictureRowView PictureRowOf(const HitRow& row);
// The searched point from the stored request and header boxes; pictureListRing is
// the ring of the Toolbar2 button chosen last.
wheel::PicturePointView PicturePointOf(const HitListState& state, int pictureListRing);

// SelectedPicture (slots 0..8): 0 code A, 1 code B, 2 marker C, 3 the chosen ring
// of Toolbar2, 4 the aspect angle, 5 the orb, 6 the row's ring; slots 7 and 8
// belong to other windows' lists and are left as they are.
using SelectedPictureRecord = std::array<QString, 9>;
void FillSelectedPicture(SelectedPictureRecord& selected, const HitRow& row, int pictureListRing);

// The text a row of a point shows in the result box instead of a picture: a user
// point's formula (100..199; 109 the row's own picture text, 150 the formula box),
// a special point's formula (200..299). Derived points (300 and above) show their
// own picture text. nullopt for the rows of chart factors, which draw their picture.
std::optional<QString> PointRowResultText(const HitRow& row, const formula::FormulaState& points,
                                          const QString& txtFormula);

// The meaning lookup a ticked row makes with the current point's factors
// (SelectedFactors): mode and the three codes (factor + 1).
struct MeaningRequest {
    int mode = 3;
    int c1 = 0, c2 = 0, c3 = 0;
    bool operator==(const MeaningRequest&) const = default;
};
MeaningRequest CheckedMeaningRequest(const HitRow& row, const std::array<int16_t, 3>& selectedFactors);
// The first line of a meaning with CR LF, or the text itself when it has one line.
QString FirstMeaningLine(const QString& meaning);

// The list's height after a double-click, in twips: the compact layout toggles
// 5090 / 2835, the normal one 7480 / 5120 (a height of the other layout goes to the
// enlarged one first).
int ListHeightAfterDblClick(bool compactLayout, int currentTwips);

}  // namespace search
