#pragma once
// The options window's rules without its widgets: the orb boxes and their hidden
// twins, what each option control stores and shows, the three user-point values
// and the default place text. The window (shellui::frmOption) only moves texts and
// states between its controls and these functions.
//
// Orbs are whole arc-seconds as the user typed them (the stored values, never the
// 30 arc-seconds LoadOptions adds).
#include "shell/options.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace shell {

// ---------------------------------------------------------------- orb boxes

constexpr int kOrbBoxCount = 13;     // txtOrb(0..12)
constexpr int kOrbPercentBox = 12;   // a plain percentage, read from the box itself
constexpr int64_t kMaxTypedOrb = 32400;   // 9 degrees: a typed orb above it is cut to it

struct OrbBoxSpec {
    const char16_t* label;     // the label's text before the aspect glyphs
    const char16_t* glyphs;    // the glyphs as their code-page-874 letters, or nullptr
    std::array<int, 4> orbs;   // the AspectOrbs indices OK sets (count used)
    int orbCount;
    const char* valueName;     // OrbAspect or OrbSoftAspect
    int part;                  // the part of that value the twin is loaded from
    const char* emptyTwin;     // the twin's text when the loaded text left it empty, or nullptr
};
const std::array<OrbBoxSpec, kOrbBoxCount>& OrbBoxes();
// The label beside box `box`, its glyphs as symbol-font characters (U+F000 + code).
QString OrbBoxLabel(int box);

// The twins' texts as ShowOptions fills them from the two stored values: a part
// that is missing or no whole number leaves that twin's text as it was (`twins`
// in, the loaded twins out); empty twins of boxes 10, 11 and 12 get their texts.
void LoadOrbTwins(const QString& orbAspect, const QString& orbSoftAspect, std::array<QString, kOrbBoxCount>& twins);

// A key typed into an orb box: the character that goes in, or a null QChar when
// the key is dropped. "-", digits and ":" pass; ".", "/" and the blank become ":".
QChar OrbKeyChar(QChar c);

// The twin a box's text gives when the box loses the focus, or nullopt when the
// text does not convert (the twin keeps its value). Whole degrees without ":";
// "D:M" with minutes not limited to 59; a leading ":" reads as "0:". Reduced
// modulo a full circle. Boxes 0..11 cap the result at 9 degrees and never go
// below 0 (a negative orb would be stored but never taken back by LoadOptions).
std::optional<int64_t> OrbTextToTwin(const QString& text, int box);

// The text a box 0..11 shows for its twin ("D:MM").
QString OrbBoxText(int64_t twin);

// OK's first step: the orbs from the twins (boxes 0..11) and OrbPercent from box
// 12's text. A twin or a percentage that is no whole number in the stored range
// leaves its orbs (or OrbPercent) as they were, so what is stored is what the
// program will load back.
void ApplyOrbBoxes(const std::array<QString, kOrbBoxCount>& twins, const QString& percentText, Options& options);

// ---------------------------------------------------------------- option controls

// The option-button groups: which button a stored value selects (-1 none) and the
// value a chosen button stores.
enum class OptionGroup { HouseWorld, FontSize, AxisType, SolarAngle, LunarArcType, DefaultHouseStar };
int ButtonForValue(OptionGroup group, int value);
int ValueForButton(OptionGroup group, int button);
int ButtonCount(OptionGroup group);

// The check boxes of tab 0 that mirror one option each (0 or 1), in the order
// ShowOptions reads them. chkOrbSingle (OrbFactor - 1) and chkBackupData (from
// the running options, not from the stored ones) are not among them.
struct OptionBoxSpec {
    const char* control;    // objectName
    const char16_t* caption;
    const char* valueName;  // the stored value
    int Options::*field;
};
const std::array<OptionBoxSpec, 17>& OptionBoxes();

// ---------------------------------------------------------------- user points

struct UserPointRows {
    std::array<QString, kUserPointCount> formulas;   // txtFormula(0..8) as shown
    std::array<int, kUserPointCount> shown{};         // chkShow(0..8): 0 or 1
    std::array<int, kUserPointCount> rings{};         // 0, 1 or 2
    QString setName;                                  // lblFormula
    QString specialSetName;                           // txtFormula(9)
};
// The three stored values as OK builds them: formulas trimmed with "," kept as ";".
QString StringUserFormulaText(const UserPointRows& rows);
QString IntUserFormulaText(const UserPointRows& rows);
QString PositionUserFormulaText(const UserPointRows& rows);
// "," inside a formula box becomes ";" (OK writes it back into the box as well).
QString FormulaBoxStored(const QString& text);

// ShowOptions' reading of the three values into the rows. A value that is missing
// or a part that is absent leaves that row as it was; `specialSetName` is set
// only from the 13-part form (else emptied). Formula texts get their "," back.
inline const QString kDefaultUserSetName = QStringLiteral("สมการกำหนดเพิ่ม");
void LoadUserPointRows(const QString& stringUserFormula, const QString& intUserFormula,
                       const QString& positionUserFormula, UserPointRows& rows);

// A typed character in a formula box: "," becomes ":", ";" becomes ".".
QChar FormulaKeyChar(QChar c);

// The formula text a drop of the atlas's place label writes: "LA 13N45:100E31:7:Bangkok,Thailand".
QString PlaceDropFormula(const QString& lat, const QString& ns, const QString& latN, const QString& lon,
                         const QString& ew, const QString& lonN, const QString& zone, const QString& location);

// ---------------------------------------------------------------- default places

// DefaultPlace_0 / DefaultPlace_1: the combo's list position + 1 (position -1, no
// choice, counts as 0), then nine "x" or the nine place fields, then "|___".
QString DefaultPlaceString(int listPosition, const std::array<QString, 9>& placeFields);

}  // namespace shell

namespace shell {

// ---------------------------------------------------------------- rich-text font combos

// The font names of the rich-text panes' name combos: five fixed names, then the
// installed families (in the order given) whose names end in "UPC" or "New" and do
// not already occur inside the names taken so far from the installed list.
QStringList RichTextFontNames(const QStringList& installedFamilies);
// The sizes of the size combos.
const QStringList& RichTextFontSizes();
// A size entry as a point size, or nullopt when it is no valid size.
std::optional<double> RichTextFontSize(const QString& entry);

}  // namespace shell
