/*
 * Moves the options between their stored texts, the Options struct and the engine's ChartState.
 * Two tables tie the plain whole numbers to their members and drive defaults, loading and saving
 * alike; two more tell which orbs a stored list part fills. Loading changes just what it can read,
 * so the struct must already hold sensible values when LoadOptions runs. Setting defaults and
 * loading both finish by copying the engine's share into ChartState, while TakeEngineOptions
 * brings two values back before a save.
 */
#include "shell/options.h"

#include "engine/digits.h"
#include "shell/registry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace shell {
namespace {

// Plain options are accepted in the 16-bit range: a stored "40000" is refused and the member keeps
// its value.
constexpr int64_t kShortMin = std::numeric_limits<int16_t>::min();
constexpr int64_t kShortMax = std::numeric_limits<int16_t>::max();

// The plain whole-number options, in the order they are loaded and saved. OrbAspect
// comes before the first group and OrbSoftAspect between the two.
struct IntOption {
    // The stored value name, which may differ from the member's: "SolarReturn" fills
    // SolarReturnOption.
    const char* name;
    int Options::*field;
    int defaultValue;
    // False makes SetDefaultOptions pass over the member; defaultValue is then not read.
    bool hasDefault;
};

constexpr IntOption kFirstGroup[] = {
    {"HouseWorld", &Options::HouseWorld, 2, true},
    {"BackupData", &Options::BackupData, 0, true},
    {"MinAspect", &Options::MinAspect, 1, true},
    {"FontSize", &Options::FontSize, 8, true},
    {"AxisType", &Options::AxisType, 0, true},
    {"SolarReturn", &Options::SolarReturnOption, 0, true},
    {"OrbMidPoint", &Options::OrbMidPoint, 1, true},
    {"OrbSingle2230", &Options::OrbSingle2230, 1, true},
    {"SolarAngle", &Options::SolarAngle, 2, true},
};

constexpr IntOption kSecondGroup[] = {
    {"Persession", &Options::Persession, 0, true},
    {"PicPlot72", &Options::PicPlot72, 0, true},
    {"LunarArcType", &Options::LunarArcType, 0, true},
    {"DefaultHouseStar", &Options::DefaultHouseStar, 0, true},
    {"DefaultAxis45", &Options::DefaultAxis45, 1, true},
    {"DefaultChkAngle15", &Options::DefaultChkAngle15, 0, true},
    {"DefaultChkV1V2", &Options::DefaultChkV1V2, 1, true},
    {"DefaultMeridianProgress", &Options::DefaultMeridianProgress, 0, true},
    {"DefaultCheckASPjorn", &Options::DefaultCheckASPjorn, 0, false},
    {"DefaultAdjustSeason", &Options::DefaultAdjustSeason, 1, true},
    {"DefaultCheckPlanetaryEng", &Options::DefaultCheckPlanetaryEng, 0, true},
    {"DefaultFormulaRVT", &Options::DefaultFormulaRVT, 0, true},
    {"DefaultCheckMPperYear", &Options::DefaultCheckMPperYear, 1, true},
    {"DefaultAutoUpdate", &Options::DefaultAutoUpdate, 0, true},
    {"DefaultLocalMeridian", &Options::DefaultLocalMeridian, 1, true},
    {"DefaultAries", &Options::DefaultAries, 0, true},
};

// Orbs that share one stored part must have equal defaults, since saving writes a single orb for
// the whole group: 1, 3, 5 and 7 are all 3900.
constexpr int32_t kDefaultOrbs[kOrbCount] = {7500, 3900, 5700, 3900, 7500, 3900, 5700, 3900,
                                              7500, 2100, 2100, 5700, 7500, 3900, 3900, 7500,
                                              5700, 2100, 3900, 3900, 3900, 3900, 7500, 3900};

// Which orb indices each stored part fills.
struct OrbPart {
    int indices[4];
    int count;
};
// The position of an entry is its part number in the stored text, so the order must match
// OrbAspectText and OrbSoftAspectText. Together the two tables fill each of the 24 orbs exactly
// once.
constexpr OrbPart kOrbAspectParts[] = {{{0, 8}, 2}, {{4}, 1}, {{2, 6}, 2}, {{1, 3, 5, 7}, 4}, {{9}, 1}};
constexpr OrbPart kOrbSoftParts[] = {{{10, 17}, 2}, {{11, 16}, 2}, {{12, 15}, 2}, {{13, 14}, 2},
                                     {{18, 19, 20, 21}, 4}, {{22}, 1}, {{23}, 1}};

QString Read(const char* name) { return RegGetString(OptionKey, QLatin1String(name)); }

bool Missing(const QString& text) { return text == RegistryErrorText; }

// One part of a split list as a whole number; false when the part is absent or bad.
bool PartValue(const QStringList& parts, int k, int64_t lo, int64_t hi, int64_t& value) {
    if (k < 0 || k >= parts.size()) return false;
    return ParseOptionInteger(parts[k], lo, hi, value);
}

// The margin is added to the stored number, not to the orb in memory, so loading twice does not
// add it twice. With "7500,..." part 0 sets orbs 0 and 8 to 7530. A bad part skips its own group
// and leaves the others to load.
template <size_t N>
void LoadOrbParts(const QString& text, const OrbPart (&layout)[N], Options& options) {
    const QStringList parts = text.split(QLatin1Char(','));
    for (size_t k = 0; k < N; ++k) {
        int64_t stored = 0;
        if (!PartValue(parts, int(k), 0, kMaxStoredOrb, stored)) continue;
        for (int i = 0; i < layout[k].count; ++i)
            options.AspectOrbs[size_t(layout[k].indices[i])] = int32_t(stored + kOrbLoadMargin);
    }
}

template <size_t N>
void LoadIntGroup(const IntOption (&group)[N], Options& options) {
    for (const IntOption& item : group) {
        int64_t value = 0;
        // No separate test for a missing value is needed here: its error text is no number, so the
        // parse fails and the member stays as it was.
        if (ParseOptionInteger(Read(item.name), kShortMin, kShortMax, value))
            options.*item.field = int(value);
    }
}

template <size_t N>
void AppendIntGroup(const IntOption (&group)[N], const Options& options, QList<QPair<QString, QString>>& out) {
    for (const IntOption& item : group)
        out.append({QLatin1String(item.name), QString::number(options.*item.field)});
}

template <size_t N>
void LoadIntList(const QString& text, std::array<int, N>& target) {
    if (Missing(text)) return;
    const QStringList parts = text.split(QLatin1Char(','));
    // Reads the first N parts by position, so the closing "__" of the stored list is never looked
    // at.
    for (size_t k = 0; k < N; ++k) {
        int64_t value = 0;
        if (PartValue(parts, int(k), kShortMin, kShortMax, value)) target[k] = int(value);
    }
}

// The orb table lives wherever the aspect code keeps it; copy it only where the
// chart state has one.
template <typename State>
void CopyOrbsInto(const Options& options, State& state) {
    // The test depends on the template parameter, so for a state without the table the body is
    // discarded at compile time instead of failing to build.
    if constexpr (requires { state.AspectOrbs[0] = int32_t{}; }) {
        const size_t n = std::min(options.AspectOrbs.size(), size_t(std::size(state.AspectOrbs)));
        for (size_t i = 0; i < n; ++i) state.AspectOrbs[i] = options.AspectOrbs[i];
    }
}

}  // namespace

// Rounds by floor and fraction: "2.5" gives 2 because 2 is even, "3.5" gives 4, and "-2.5" has
// floor -3, which is odd, so it goes up to -2. Text with an exponent is a number too: "1e3" gives
// 1000.
bool ParseOptionInteger(const QString& text, int64_t lo, int64_t hi, int64_t& value) {
    const QString trimmed = engine::AsciiDigits(text.trimmed());
    if (trimmed.isEmpty()) return false;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return false;
    double whole = std::floor(number);
    const double fraction = number - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    // The range is tested after rounding, so with an upper limit of 32767 the text "32767.4"
    // passes and "32767.5" does not. It is also tested before the cast, because converting a
    // double that does not fit int64_t is undefined.
    if (whole < double(lo) || whole > double(hi)) return false;
    value = int64_t(whole);
    return true;
}

// The engine works on copies: a change made in Options afterwards does not reach it until this
// runs again. The orbs go over as they stand, with the load margin if they came from LoadOptions.
void ApplyEngineOptions(const Options& options, engine::ChartState& state) {
    state.Persession = options.Persession;
    state.AxisType = options.AxisType;
    state.OrbFactor = options.OrbFactor;
    state.OrbPercent = options.OrbPercent;
    state.OrbSingle2230 = options.OrbSingle2230;
    state.HouseWorld = options.HouseWorld;
    state.DefaultHouseStar = options.DefaultHouseStar;
    state.DefaultLocalMeridian = options.DefaultLocalMeridian;
    state.DefaultMeridianProgress = options.DefaultMeridianProgress;
    state.DefaultCheckMPperYear = options.DefaultCheckMPperYear;
    state.DefaultCheckASPjorn = options.DefaultCheckASPjorn;
    state.LunarArcType = options.LunarArcType;
    state.DefaultCheckPlanetaryEng = options.DefaultCheckPlanetaryEng;
    state.DefaultAxis45 = options.DefaultAxis45;
    state.PicPlot72 = options.PicPlot72;
    state.DefaultAries = options.DefaultAries;
    CopyOrbsInto(options, state);
}

// Call this before ApplyEngineOptions or SaveOptions; otherwise the older values in Options
// overwrite, or are saved in place of, the ones changed in the state.
void TakeEngineOptions(const engine::ChartState& state, Options& options) {
    options.DefaultCheckASPjorn = state.DefaultCheckASPjorn;
    options.LunarArcType = state.LunarArcType;
}

void SetDefaultOptions(Options& options, engine::ChartState& state) {
    // These orbs carry no load margin: orb 0 is 7500 here, but 7530 once the same number has been
    // stored and loaded.
    std::copy(std::begin(kDefaultOrbs), std::end(kDefaultOrbs), options.AspectOrbs.begin());
    options.OrbFactor = 1;
    options.OrbPercent = 25;
    for (const IntOption& item : kFirstGroup) options.*item.field = item.defaultValue;
    for (const IntOption& item : kSecondGroup)
        if (item.hasDefault) options.*item.field = item.defaultValue;
    // The user-point formulas, kinds and rings and the special-point set name are not reset here.
    options.UserPointCursor = 0;
    options.PictureListSortKey = 9;
    options.PersonListSortKey = 10;
    state.GregorianFlag = 0;
    ApplyEngineOptions(options, state);
}

void LoadOptions(Options& options, engine::ChartState& state) {
    // 1. OrbAspect: five orb parts, then OrbFactor and OrbPercent as stored.
    {
        const QString text = Read("OrbAspect");
        LoadOrbParts(text, kOrbAspectParts, options);
        const QStringList parts = text.split(QLatin1Char(','));
        int64_t value = 0;
        // The factor and percent follow the five orb parts in the same text and get no margin. A
        // factor outside 1..2, such as 3, leaves the present one in force.
        if (PartValue(parts, 5, kMinOrbFactor, kMaxOrbFactor, value)) options.OrbFactor = int(value);
        if (PartValue(parts, 6, 0, kMaxOrbPercent, value)) options.OrbPercent = int32_t(value);
    }
    // 2. The first group of whole numbers.
    LoadIntGroup(kFirstGroup, options);
    // 3. OrbSoftAspect.
    LoadOrbParts(Read("OrbSoftAspect"), kOrbSoftParts, options);
    // 4. The second group; the season adjustment is always on.
    LoadIntGroup(kSecondGroup, options);
    // Has to follow the second group, which contains this option and may just have loaded a stored
    // 0.
    options.DefaultAdjustSeason = 1;
    // 5. User-point formulas and the set names. A missing value keeps what the
    //    formulas were rather than turning the first one into the text "Error".
    {
        const QString text = Read("StringUserFormula");
        if (!Missing(text)) {
            const QStringList parts = text.split(QLatin1Char(','));
            // Runs one past the formulas because slot 9 takes the set name. The parts are kept as
            // stored, with ";" still standing for a comma.
            for (int k = 0; k <= kUserPointCount && k < parts.size(); ++k)
                options.UserPointFormulas[size_t(k)] = parts[k];
            // The 13 parts are nine formulas, the set name, "__", the special-point set name and a
            // closing "__", which puts the wanted name at index 11.
            if (parts.size() >= 13) options.SpecialPointSetName = parts[11];
        }
    }
    // 6, 7. Kinds and rings of the user points.
    LoadIntList(Read("IntUserFormula"), options.UserPointKinds);
    LoadIntList(Read("PositionUserFormula"), options.UserPointRings);

    ApplyEngineOptions(options, state);
}

// One orb speaks for its whole group, for example orb 2 for 2 and 6; if the members differed, the
// next load would level them to the one written.
QString OrbAspectText(const Options& o) {
    const auto& orb = o.AspectOrbs;
    return QStringList{QString::number(orb[0]), QString::number(orb[4]), QString::number(orb[2]),
                       QString::number(orb[1]), QString::number(orb[9]), QString::number(o.OrbFactor),
                       QString::number(o.OrbPercent), QStringLiteral("__")}
        .join(QLatin1Char(','));
}

QString OrbSoftAspectText(const Options& o) {
    const auto& orb = o.AspectOrbs;
    return QStringList{QString::number(orb[10]), QString::number(orb[11]), QString::number(orb[12]),
                       QString::number(orb[13]), QString::number(orb[18]), QString::number(orb[22]),
                       QString::number(orb[23]), QStringLiteral("__")}
        .join(QLatin1Char(','));
}

// The single source of names and order for both SaveOptions and WriteMissingOptionDefaults, so a
// new table row is loaded, saved and given its missing default without further code.
QList<QPair<QString, QString>> OptionTexts(const Options& options) {
    QList<QPair<QString, QString>> out;
    out.append({QStringLiteral("OrbAspect"), OrbAspectText(options)});
    AppendIntGroup(kFirstGroup, options, out);
    out.append({QStringLiteral("OrbSoftAspect"), OrbSoftAspectText(options)});
    AppendIntGroup(kSecondGroup, options, out);
    return out;
}

bool SaveOptions(const Options& options, const QList<QPair<QString, QString>>& alongside) {
    return RegSetStrings(OptionKey, OptionTexts(options) + alongside);
}

// `defaults` should hold orbs without the load margin, as SetDefaultOptions leaves them; orbs
// taken after a load would be stored 30 too high.
void WriteMissingOptionDefaults(const Options& defaults) {
    RegCreateKeyPath(OptionKey);
    QList<QPair<QString, QString>> missing;
    // The missing values are gathered first and handed over in one call, which also happens with
    // an empty list.
    for (const auto& [name, text] : OptionTexts(defaults))
        if (Missing(RegGetString(OptionKey, name))) missing.append({name, text});
    RegSetStrings(OptionKey, missing);
}

void WriteStartupRegistryDefaults(int versionNumber) {
    // A stored SoftwareVersion is kept like any other value, even when versionNumber is higher.
    const auto writeIfMissing = [](const QString& name, const QString& text) {
        if (Missing(RegGetString(OptionKey, name))) RegSetString(OptionKey, name, text);
    };
    writeIfMissing(QStringLiteral("SoftwareVersion"), QString::number(versionNumber));
    // Each of the three is tested on its own: a stored set of point kinds must survive
    // a formula list that went missing.
    writeIfMissing(QStringLiteral("StringUserFormula"), DefaultStringUserFormula);
    writeIfMissing(QStringLiteral("IntUserFormula"), DefaultIntUserFormula);
    writeIfMissing(QStringLiteral("PositionUserFormula"), DefaultPositionUserFormula);
}

}  // namespace shell
