/*
 * Checks how program options travel between an Options object, the registry values under OptionKey
 * and the engine's ChartState. The fixture clears the stored settings and fills the defaults; a
 * test then stores texts through SaveOptions or straight through Store, loads them and compares.
 * An orb is stored as it stands but loads with 30 added, so stored and loaded numbers are kept
 * apart throughout. A value that is missing or refused must leave its variable alone, which is why
 * many variables are seeded with unusual numbers before a load.
 */
#include "shell/options.h"
#include "shell/registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace {

using shell::OptionKey;
using shell::Options;

class OptionSettings : public ::testing::Test {
protected:
    void SetUp() override {
        shell::RegDeleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\VintrasaVelmar");
        QFile::remove(shell::RegistryFilePath());
        shell::SetDefaultOptions(defaults, state);
    }
    void Store(const char* name, const QString& text) { shell::RegSetString(OptionKey, name, text); }
    // A missing value or key comes back as the text Error, not as an empty string; the startup
    // test relies on that.
    QString Stored(const QString& name) { return shell::RegGetString(OptionKey, name); }

    engine::ChartState state;
    Options defaults;
};

// Every whole-number option with its value name, a value unlike its default, and
// the chart-state copy when the engine reads it.
struct IntField {
    const char* name;
    int Options::*field;
    // Must differ from the default, or the round trip would pass for a field that loading skips,
    // since the target starts as a copy of the defaults. It must also be a number loading accepts:
    // 32767 is taken, 70000 is refused.
    int other;
    int engine::ChartState::*engineField;
};
// DefaultAdjustSeason is left out because loading sets it to 1 whatever was stored, so it cannot
// round-trip. The orbs, factor and percentage are packed into two texts and are checked apart from
// this table.
const IntField kIntFields[] = {
    {"HouseWorld", &Options::HouseWorld, 0, &engine::ChartState::HouseWorld},
    {"BackupData", &Options::BackupData, 1, nullptr},
    {"MinAspect", &Options::MinAspect, 0, nullptr},
    {"FontSize", &Options::FontSize, 12, nullptr},
    {"AxisType", &Options::AxisType, 1, &engine::ChartState::AxisType},
    {"SolarReturn", &Options::SolarReturnOption, 1, nullptr},
    {"OrbMidPoint", &Options::OrbMidPoint, 0, nullptr},
    {"OrbSingle2230", &Options::OrbSingle2230, 0, &engine::ChartState::OrbSingle2230},
    {"SolarAngle", &Options::SolarAngle, 1, nullptr},
    {"Persession", &Options::Persession, 1, &engine::ChartState::Persession},
    {"PicPlot72", &Options::PicPlot72, 1, nullptr},
    {"LunarArcType", &Options::LunarArcType, 1, &engine::ChartState::LunarArcType},
    {"DefaultHouseStar", &Options::DefaultHouseStar, 1, &engine::ChartState::DefaultHouseStar},
    {"DefaultAxis45", &Options::DefaultAxis45, 0, nullptr},
    {"DefaultChkAngle15", &Options::DefaultChkAngle15, 1, nullptr},
    {"DefaultChkV1V2", &Options::DefaultChkV1V2, 0, nullptr},
    {"DefaultMeridianProgress", &Options::DefaultMeridianProgress, 1, &engine::ChartState::DefaultMeridianProgress},
    {"DefaultCheckASPjorn", &Options::DefaultCheckASPjorn, 1, &engine::ChartState::DefaultCheckASPjorn},
    {"DefaultCheckPlanetaryEng", &Options::DefaultCheckPlanetaryEng, 1, &engine::ChartState::DefaultCheckPlanetaryEng},
    {"DefaultFormulaRVT", &Options::DefaultFormulaRVT, 417, nullptr},
    {"DefaultCheckMPperYear", &Options::DefaultCheckMPperYear, 0, &engine::ChartState::DefaultCheckMPperYear},
    {"DefaultAutoUpdate", &Options::DefaultAutoUpdate, 1, nullptr},
    {"DefaultLocalMeridian", &Options::DefaultLocalMeridian, 0, &engine::ChartState::DefaultLocalMeridian},
    {"DefaultAries", &Options::DefaultAries, 1, nullptr},
};

TEST_F(OptionSettings, DefaultsAsStoredAndLoaded) {
    const QStringList order = [&] {
        QStringList names;
        for (const auto& [name, text] : shell::OptionTexts(defaults)) names << name;
        return names;
    }();
    EXPECT_EQ(order, QStringList({"OrbAspect", "HouseWorld", "BackupData", "MinAspect", "FontSize", "AxisType",
                                  "SolarReturn", "OrbMidPoint", "OrbSingle2230", "SolarAngle", "OrbSoftAspect",
                                  "Persession", "PicPlot72", "LunarArcType", "DefaultHouseStar", "DefaultAxis45",
                                  "DefaultChkAngle15", "DefaultChkV1V2", "DefaultMeridianProgress",
                                  "DefaultCheckASPjorn", "DefaultAdjustSeason", "DefaultCheckPlanetaryEng",
                                  "DefaultFormulaRVT", "DefaultCheckMPperYear", "DefaultAutoUpdate",
                                  "DefaultLocalMeridian", "DefaultAries"}));

    shell::WriteMissingOptionDefaults(defaults);  // the first start: nothing stored yet
    EXPECT_EQ(Stored("OrbAspect"), "7500,7500,5700,3900,2100,1,25,__");
    EXPECT_EQ(Stored("OrbSoftAspect"), "2100,5700,7500,3900,3900,7500,3900,__");
    EXPECT_EQ(Stored("HouseWorld"), "2");
    EXPECT_EQ(Stored("DefaultLocalMeridian"), "1");

    Options loaded = defaults;
    shell::LoadOptions(loaded, state);
    // Stored orb plus 30, with several indices sharing one part: the second part of OrbAspect,
    // 7500, gives index 4 its 7530, and the fourth, 3900, gives 3930 at 1, 3, 5 and 7.
    const int32_t expectOrbs[shell::kOrbCount] = {7530, 3930, 5730, 3930, 7530, 3930, 5730, 3930,
                                                  7530, 2130, 2130, 5730, 7530, 3930, 3930, 7530,
                                                  5730, 2130, 3930, 3930, 3930, 3930, 7530, 3930};
    for (int i = 0; i < shell::kOrbCount; ++i) EXPECT_EQ(loaded.AspectOrbs[i], expectOrbs[i]) << "orb " << i;
    EXPECT_EQ(loaded.OrbFactor, 1);
    EXPECT_EQ(loaded.OrbPercent, 25);
    for (const auto& f : kIntFields) EXPECT_EQ(loaded.*f.field, defaults.*f.field) << f.name;

    // The options window saves the stored values, not the loaded ones: same texts again.
    Options window = loaded;
    // SaveOptions writes the orbs as they stand. Saving the loaded 7530 would store 7530, and the
    // next load would make it 7560, so the stored values go back in first.
    window.AspectOrbs = defaults.AspectOrbs;
    shell::SaveOptions(window);
    EXPECT_EQ(Stored("OrbAspect"), "7500,7500,5700,3900,2100,1,25,__");
}

TEST_F(OptionSettings, EveryOptionRoundTrips) {
    Options changed = defaults;
    for (const auto& f : kIntFields) changed.*f.field = f.other;
    changed.DefaultAdjustSeason = 0;
    // Distinct stored orbs for each stored part (shared indices get the part's value).
    const int32_t stored[shell::kOrbCount] = {100, 400, 300, 400, 200, 400, 300, 400, 100, 500, 600, 700,
                                              800, 900, 900, 800, 700, 600, 1000, 1000, 1000, 1000, 1100, 1200};
    // The twelve parts carry 100 to 1200, so a mixed-up part shows. Indices that share a part must
    // hold equal numbers, as 18 to 21 hold 1000, because the text has room for one.
    std::copy(std::begin(stored), std::end(stored), changed.AspectOrbs.begin());
    changed.OrbFactor = 2;
    changed.OrbPercent = 40;
    shell::RegCreateKeyPath(OptionKey);
    shell::SaveOptions(changed);

    Options loaded = defaults;
    // A new chart state, not the fixture's, so the values checked in it cannot be leftovers of
    // SetDefaultOptions.
    engine::ChartState fresh;
    shell::LoadOptions(loaded, fresh);
    for (const auto& f : kIntFields) {
        EXPECT_EQ(loaded.*f.field, f.other) << f.name;
        if (f.engineField) {
            EXPECT_EQ(fresh.*f.engineField, f.other) << f.name << " in the chart state";
        }
    }
    EXPECT_EQ(Stored("DefaultAdjustSeason"), "0");
    EXPECT_EQ(loaded.DefaultAdjustSeason, 1) << "the season adjustment is always on after loading";
    for (int i = 0; i < shell::kOrbCount; ++i) EXPECT_EQ(loaded.AspectOrbs[i], stored[i] + 30) << "orb " << i;
    EXPECT_EQ(loaded.OrbFactor, 2);
    EXPECT_EQ(loaded.OrbPercent, 40);
    EXPECT_EQ(fresh.OrbFactor, 2);
    EXPECT_EQ(fresh.OrbPercent, 40);
    for (int i = 0; i < shell::kOrbCount; ++i) EXPECT_EQ(fresh.AspectOrbs[i], stored[i] + 30) << "chart orb " << i;
}

TEST_F(OptionSettings, BadOrMissingPartsKeepTheirValues) {
    shell::RegCreateKeyPath(OptionKey);
    // Four orb parts only: orb 9, OrbFactor and OrbPercent keep their values.
    Store("OrbAspect", "7500,3900,5700,2100");
    // Parts are read one at a time, and a bad one does not shift the rest: x leaves 11 and 16 at
    // 5700, the empty part leaves 13 at 3900, yet the fifth part still reaches 18 and 21. Parts
    // six and seven are absent, so 22 and 23 stay.
    Store("OrbSoftAspect", "2100,x,7500,,3900");
    Options o = defaults;
    o.AspectOrbs[9] = 1234;
    o.OrbFactor = 2;
    o.OrbPercent = 33;
    shell::LoadOptions(o, state);
    const std::pair<int, int32_t> expect[] = {{0, 7530}, {8, 7530}, {4, 3930}, {2, 5730}, {6, 5730}, {1, 2130},
                                              {3, 2130}, {5, 2130}, {7, 2130}, {9, 1234}, {10, 2130}, {17, 2130},
                                              {11, 5700}, {16, 5700}, {12, 7530}, {13, 3900}, {18, 3930},
                                              {21, 3930}, {22, 7500}, {23, 3900}};
    for (auto [index, orb] : expect) EXPECT_EQ(o.AspectOrbs[index], orb) << "orb " << index;
    EXPECT_EQ(o.OrbFactor, 2);
    EXPECT_EQ(o.OrbPercent, 33);

    // A whole-number value as the settings have always read it.
    struct Case { QString text; int expect; } cases[] = {
        {"abc", 5}, {"", 5}, {"70000", 5}, {"-40000", 5}, {"1e9", 5}, {"3x", 5},
        {" 3 ", 3}, {"2.5", 2}, {"3.5", 4}, {"-1", -1}, {"32767", 32767}, {"1e2", 100},
    };
    // Text counts as a whole or not at all: 3x is refused rather than read as 3. Exponents work,
    // but 1e9 is out of range like 70000 and -40000. Halves go to the even neighbour, so 2.5 gives
    // 2 and 3.5 gives 4.
    for (const auto& c : cases) {
        Store("FontSize", c.text);
        Options one = defaults;
        one.FontSize = 5;
        shell::LoadOptions(one, state);
        EXPECT_EQ(one.FontSize, c.expect) << "\"" << c.text.toStdString() << "\"";
    }
    // Nothing stored at all: every variable keeps what it had.
    shell::RegDeleteKey(OptionKey);
    Options untouched = defaults;
    untouched.FontSize = 11;
    untouched.UserPointFormulas[0] = "SOr/MOr";
    shell::LoadOptions(untouched, state);
    EXPECT_EQ(untouched.FontSize, 11);
    EXPECT_EQ(untouched.AspectOrbs, defaults.AspectOrbs);
    EXPECT_EQ(untouched.UserPointFormulas[0], "SOr/MOr") << "a missing list must not become the text Error";
}

TEST_F(OptionSettings, HostileOrbValuesKeepTheirPreviousValues) {
    // A hand-edited or damaged settings file: an orb outside 0..30 degrees, a factor
    // other than 1 or 2 and a percentage outside 0..1000 are not taken.
    shell::RegCreateKeyPath(OptionKey);
    // The range is tested before the 30 is added: 108000, which is 30 times 3600, is taken and
    // loads as 108030, while 108001 is refused. Adding first would overflow on 2147483618, since
    // the sum 2147483648 is one past the 32-bit maximum.
    struct Case { QString part; bool taken; int32_t loaded; } orbs[] = {
        {"-2147483648", false, 0}, {"2147483647", false, 0}, {"2147483618", false, 0}, {"-1", false, 0},
        {"108001", false, 0},      {"1e300", false, 0},      {"nan", false, 0},        {"0", true, 30},
        {"108000", true, 108030},  {"6000", true, 6030},
    };
    for (const Case& c : orbs) {
        Store("OrbAspect", c.part + ",7500,5700,3900,2100,1,25,__");
        Store("OrbSoftAspect", "2100,5700,7500,3900,3900," + c.part + ",3900,__");
        Options o = defaults;
        o.AspectOrbs[0] = 1111;
        o.AspectOrbs[22] = 2222;
        shell::LoadOptions(o, state);
        EXPECT_EQ(o.AspectOrbs[0], c.taken ? c.loaded : 1111) << c.part.toStdString();
        EXPECT_EQ(o.AspectOrbs[22], c.taken ? c.loaded : 2222) << c.part.toStdString();
        // For a refused part the kept 1111 must reach the chart state too, not the number from the
        // text.
        EXPECT_EQ(state.AspectOrbs[0], o.AspectOrbs[0]) << "the engine gets the checked orb";
    }
    struct Extra { QString factor, percent; int expectFactor; int32_t expectPercent; } extras[] = {
        {"-32768", "-2147483648", 1, 25}, {"0", "-1", 1, 25}, {"3", "1001", 1, 25},
        {"2", "1000", 2, 1000},           {"1", "0", 1, 0},
    };
    // 0 and 1000 are the accepted ends of the percentage; -1 and 1001 lie just outside. The
    // options are copied afresh in the loop, so a kept 1 and 25 cannot come from an earlier case.
    for (const Extra& e : extras) {
        Store("OrbAspect", "7500,7500,5700,3900,2100," + e.factor + "," + e.percent + ",__");
        Options o = defaults;
        shell::LoadOptions(o, state);
        EXPECT_EQ(o.OrbFactor, e.expectFactor) << e.factor.toStdString();
        EXPECT_EQ(o.OrbPercent, e.expectPercent) << e.percent.toStdString();
    }
}

TEST_F(OptionSettings, UserPointValues) {
    shell::RegCreateKeyPath(OptionKey);
    Options o = defaults;
    o.SpecialPointSetName = "สมการ Spacial";
    Store("StringUserFormula", shell::DefaultStringUserFormula);
    Store("IntUserFormula", "1,0,1,0,1,0,1,0,1,__");
    Store("PositionUserFormula", "0,1,2,0,1,2,0,1,2,__");
    shell::LoadOptions(o, state);
    for (int k = 0; k < shell::kUserPointCount; ++k) {
        EXPECT_EQ(o.UserPointFormulas[k], "") << k;
        EXPECT_EQ(o.UserPointKinds[k], k % 2 == 0 ? 1 : 0) << k;
        EXPECT_EQ(o.UserPointRings[k], k % 3) << k;
    }
    // Entry 9 follows the nine points and holds the set name; in the ten-part text the closing
    // underscores land there.
    EXPECT_EQ(o.UserPointFormulas[9], "__");
    EXPECT_EQ(o.SpecialPointSetName, "สมการ Spacial") << "the 10-part form leaves the special set name";

    // The 13-part form the options window writes, with a formula longer than 254
    // characters that must come back whole.
    const QString longFormula = QString("SOt/JUt+").repeated(40) + "MOr";
    // Three formulas and six empty ones fill parts 0 to 8, the set name is part 9 and the special
    // name part 11, each followed by underscores. The long formula has 40 times 8 plus 3, or 323,
    // characters. LoadOptions keeps the semicolon; LoadUserPointRows is what turns it into a
    // comma.
    Store("StringUserFormula", "SOt/MOt;x,MAr/SAr," + longFormula + ",,,,,,,ชุดของฉัน,__,ชุดพิเศษ,__");
    shell::LoadOptions(o, state);
    EXPECT_EQ(o.UserPointFormulas[0], "SOt/MOt;x");
    EXPECT_EQ(o.UserPointFormulas[1], "MAr/SAr");
    EXPECT_EQ(o.UserPointFormulas[2], longFormula);
    EXPECT_EQ(o.UserPointFormulas[9], "ชุดของฉัน");
    EXPECT_EQ(o.SpecialPointSetName, "ชุดพิเศษ");
}

TEST_F(OptionSettings, UpgradeWritesOnlyTheMissingValues) {
    shell::RegCreateKeyPath(OptionKey);
    // An older version stored its own choices and knew neither the soft orbs nor
    // the last option.
    Options user = defaults;
    user.FontSize = 11;
    user.HouseWorld = 0;
    // Index 8 shares this part and still holds 7500, yet 3600 is what gets stored: the writer
    // takes the part from index 0.
    user.AspectOrbs[0] = 3600;
    shell::SaveOptions(user);
    shell::RegDeleteValue(OptionKey, "OrbSoftAspect");
    shell::RegDeleteValue(OptionKey, "DefaultAries");

    shell::WriteMissingOptionDefaults(defaults);
    EXPECT_EQ(Stored("OrbAspect"), "3600,7500,5700,3900,2100,1,25,__");
    EXPECT_EQ(Stored("FontSize"), "11");
    EXPECT_EQ(Stored("HouseWorld"), "0");
    EXPECT_EQ(Stored("OrbSoftAspect"), "2100,5700,7500,3900,3900,7500,3900,__");
    EXPECT_EQ(Stored("DefaultAries"), "0");
}

TEST_F(OptionSettings, StartupDefaultsNeedTheKeyAndKeepStoredValues) {
    // Unlike WriteMissingOptionDefaults, which fills the empty settings of a first start, this
    // call does nothing until the key has been created.
    shell::WriteStartupRegistryDefaults(20620);
    EXPECT_EQ(Stored("SoftwareVersion"), "Error") << "before the key exists nothing is written";

    shell::RegCreateKeyPath(OptionKey);
    Store("SoftwareVersion", "20500");
    Store("IntUserFormula", "1,1,1,1,1,1,1,1,1,__");
    // 20500 must outlive the 20620 passed in, since the stored number is left alone once present;
    // the two formula lists that are missing get their defaults.
    shell::WriteStartupRegistryDefaults(20620);
    EXPECT_EQ(Stored("SoftwareVersion"), "20500");
    EXPECT_EQ(Stored("StringUserFormula"), ",,,,,,,,,__");
    EXPECT_EQ(Stored("IntUserFormula"), "1,1,1,1,1,1,1,1,1,__");
    EXPECT_EQ(Stored("PositionUserFormula"), "2,2,2,2,2,2,2,2,2,__");
}

TEST_F(OptionSettings, DefaultsResetAndEngineValuesComeBack) {
    Options o = defaults;
    o.FontSize = 12;
    o.AspectOrbs[5] = 1;
    o.DefaultCheckASPjorn = 1;
    o.PersonListSortKey = 3;
    state.GregorianFlag = 1;
    shell::SetDefaultOptions(o, state);
    EXPECT_EQ(o.FontSize, 8);
    EXPECT_EQ(o.AspectOrbs[5], 3900);
    EXPECT_EQ(o.PersonListSortKey, 10);
    EXPECT_EQ(o.DefaultCheckASPjorn, 1) << "this option has no default";
    EXPECT_EQ(state.GregorianFlag, 0);

    // The directions switch the ascendant option in the chart state; saving keeps it.
    state.DefaultCheckASPjorn = 1;
    state.LunarArcType = 1;
    o.DefaultCheckASPjorn = 0;
    // Has to run before SaveOptions, which writes from the options object; otherwise 0 would be
    // stored and the engine's choice lost.
    shell::TakeEngineOptions(state, o);
    shell::RegCreateKeyPath(OptionKey);
    shell::SaveOptions(o);
    EXPECT_EQ(Stored("DefaultCheckASPjorn"), "1");
    EXPECT_EQ(Stored("LunarArcType"), "1");
}

}  // namespace
