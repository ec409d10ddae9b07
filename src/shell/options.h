#pragma once
// The program's options: one plain struct the program owns, filled from and saved to
// the values under OptionKey (registry.h). The options the chart engine reads are
// copied into engine::ChartState whenever they are set or loaded.
//
// Orbs are whole arc-seconds. The stored orbs are the ones the user typed; loading
// adds 30 arc-seconds to each, so `AspectOrbs` after LoadOptions is 30 above what is
// stored. SaveOptions writes `AspectOrbs` as it stands: a caller that loaded first
// puts the stored values back before saving (as the options window does).
#include "engine/chartstate.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <cstdint>

namespace shell {

constexpr int kOrbCount = 24;         // aspect indices 0..21, 22 house cusps, 23 directed ring
constexpr int kUserPointCount = 9;    // user-point formulas 0..8
constexpr int32_t kOrbLoadMargin = 30;
// Ranges a stored value must lie in to be taken; anything else (a hand-edited or
// damaged file) keeps the value the option had, as a missing value does. A stored
// orb above 30 degrees would make every pair on the dials an aspect.
constexpr int64_t kMaxStoredOrb = 108000;
constexpr int64_t kMinOrbFactor = 1, kMaxOrbFactor = 2;
constexpr int64_t kMaxOrbPercent = 1000;

struct Options {
    // Defaults here equal those of SetDefaultOptions, so a fresh struct is usable.
    std::array<int32_t, kOrbCount> AspectOrbs{7500, 3900, 5700, 3900, 7500, 3900, 5700, 3900,
                                              7500, 2100, 2100, 5700, 7500, 3900, 3900, 7500,
                                              5700, 2100, 3900, 3900, 3900, 3900, 7500, 3900};
    int OrbFactor = 1;        // multiplier of single-factor orbs (1 or 2)
    int32_t OrbPercent = 25;  // percent added to the orb of MC and AS contacts

    int HouseWorld = 2;
    int BackupData = 0;
    int MinAspect = 1;
    int FontSize = 8;
    int AxisType = 0;
    int SolarReturnOption = 0;  // stored as "SolarReturn"
    int OrbMidPoint = 1;
    int OrbSingle2230 = 1;
    int SolarAngle = 2;
    int Persession = 0;
    int PicPlot72 = 0;
    int LunarArcType = 0;
    int DefaultHouseStar = 0;
    int DefaultAxis45 = 1;
    int DefaultChkAngle15 = 0;
    int DefaultChkV1V2 = 1;
    int DefaultMeridianProgress = 0;
    int DefaultCheckASPjorn = 0;  // no default: SetDefaultOptions leaves it as it is
    int DefaultAdjustSeason = 1;  // always 1 after LoadOptions, whatever is stored
    int DefaultCheckPlanetaryEng = 0;
    int DefaultFormulaRVT = 0;
    int DefaultCheckMPperYear = 1;
    int DefaultAutoUpdate = 0;
    int DefaultLocalMeridian = 1;
    int DefaultAries = 0;

    // StringUserFormula: slots 0..8 the user-point formulas (a "," inside one is kept
    // as ";"), slot 9 the user formula set's name. SpecialPointSetName is slot 9 of the
    // special-point formulas, filled only from the 13-part form.
    std::array<QString, kUserPointCount + 1> UserPointFormulas{};
    QString SpecialPointSetName;
    std::array<int, kUserPointCount> UserPointKinds{};                        // IntUserFormula
    std::array<int, kUserPointCount> UserPointRings{2, 2, 2, 2, 2, 2, 2, 2, 2};  // PositionUserFormula

    // Set by SetDefaultOptions, never stored.
    int UserPointCursor = 0;
    int PictureListSortKey = 9;
    int PersonListSortKey = 10;
};

// Every option variable and AspectOrbs to its default (DefaultCheckASPjorn is left as
// it is); also ChartState's GregorianFlag := 0 and the engine's copies of the options.
void SetDefaultOptions(Options& options, engine::ChartState& state);

// Reads every option value under OptionKey. A missing value, a text that is no number
// or a missing part of a list leaves its variable or orb as it was. Orbs get 30
// arc-seconds added; DefaultAdjustSeason ends as 1. Copies the engine's options into
// `state` afterwards.
void LoadOptions(Options& options, engine::ChartState& state);

// Writes the option values in their fixed order (orbs as they stand in AspectOrbs),
// then `alongside` (the user-point values of the options window), in one write of
// the settings file. The version, the default places and the session are not
// written here.
// False when a value could not be written (reported by the settings layer).
bool SaveOptions(const Options& options, const QList<QPair<QString, QString>>& alongside = {});

// The (value name, text) pairs SaveOptions writes, in its order.
QList<QPair<QString, QString>> OptionTexts(const Options& options);

// "7500,7500,5700,3900,2100,1,25,__": orbs 0, 4, 2, 1, 9, OrbFactor, OrbPercent.
QString OrbAspectText(const Options& options);
// "2100,5700,7500,3900,3900,7500,3900,__": orbs 10, 11, 12, 13, 18, 22, 23.
QString OrbSoftAspectText(const Options& options);

// Writes the options whose values are missing under OptionKey (creating the key
// first), each from `defaults`; values already stored are never touched, so a stored
// set from an older version keeps the user's choices and only gains the new ones.
void WriteMissingOptionDefaults(const Options& defaults);

// The start-up defaults of the values SaveOptions does not cover: SoftwareVersion
// (decimal `versionNumber`), StringUserFormula, IntUserFormula, PositionUserFormula,
// each written only when missing. Writes nothing while OptionKey does not exist.
void WriteStartupRegistryDefaults(int versionNumber);

inline const QString DefaultStringUserFormula = QStringLiteral(",,,,,,,,,__");
inline const QString DefaultIntUserFormula = QStringLiteral("0,0,0,0,0,0,0,0,0,__");
inline const QString DefaultPositionUserFormula = QStringLiteral("2,2,2,2,2,2,2,2,2,__");

// Copies the options the chart engine reads into `state` (AspectOrbs too when the
// state has that table).
void ApplyEngineOptions(const Options& options, engine::ChartState& state);
// Takes back the options the engine and the direction menu change while the program
// runs (DefaultCheckASPjorn, LunarArcType), so that saving keeps them.
void TakeEngineOptions(const engine::ChartState& state, Options& options);

// A stored option text as a whole number the way the settings have always been read:
// blanks around it ignored, a fraction rounded half to even, nothing else accepted;
// false (and `value` untouched) when it is no number or lies outside lo..hi.
bool ParseOptionInteger(const QString& text, int64_t lo, int64_t hi, int64_t& value);

}  // namespace shell
