// The options window's rules: orb boxes and their twins, the option groups, the
// stored user-point values, the default place text and the font combos' lists.
#include "shell/optionsform.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {
// The sixth part, the factor 1, has no orb box: twins 0 to 4 take the first five parts and twin 12
// the seventh, 25. The soft text fills twins 5 to 11.
const QString kDefaultOrbAspect = QStringLiteral("7500,7500,5700,3900,2100,1,25,__");
const QString kDefaultOrbSoft = QStringLiteral("2100,5700,7500,3900,3900,7500,3900,__");
}  // namespace

TEST(OrbBoxes, TypedTextGivesTwin) {
    // The twin holds seconds: 7:30 is 7 times 3600 plus 30 times 60, or 27000, and 1:75 is 3600
    // plus 4500, shown as 2:15. An empty first part counts as 0, but an empty second part, as in
    // 7:, gives no twin at all.
    struct Case { const char* text; int box; std::optional<int64_t> twin; const char* shown; } cases[] = {
        {"7:30", 0, 27000, "7:30"},
        {":45", 0, 2700, "0:45"},
        {"12", 0, 32400, "9:00"},      // capped at 9 degrees
        {"1:75", 3, 8100, "2:15"},     // minutes are not limited to 59
        {"0:59", 11, 3540, "0:59"},
        {"2:5:59", 1, 7500, "2:05"},   // parts after the second are ignored
        {"-1", 0, 0, "0:00"},          // no negative orb: it would never load back
        {"", 0, std::nullopt, nullptr},
        {"7:", 0, std::nullopt, nullptr},
        {"x", 0, std::nullopt, nullptr},
        {"400", kOrbPercentBox, 144000, nullptr},   // box 12's twin is scratch: no cap
    };
    for (const Case& c : cases) {
        const auto twin = OrbTextToTwin(QString::fromLatin1(c.text), c.box);
        EXPECT_EQ(twin, c.twin) << c.text;
        if (twin && c.shown) EXPECT_EQ(OrbBoxText(*twin), QString::fromLatin1(c.shown)) << c.text;
    }
}

TEST(OrbBoxes, TypedKeys) {
    struct Case { char16_t in; char16_t out; } cases[] = {
        {u'7', u'7'}, {u'-', u'-'}, {u':', u':'}, {u'.', u':'}, {u'/', u':'}, {u' ', u':'}, {u'a', 0}, {u'+', 0}, {u'๑', u'๑'},
    };
    for (const Case& c : cases) EXPECT_EQ(OrbKeyChar(QChar(c.in)), QChar(c.out)) << int(c.in);
    // Comma and semicolon are replaced in formulas because the stored list uses both: a comma
    // splits the parts and a semicolon stands for a comma inside one.
    EXPECT_EQ(FormulaKeyChar(u','), QChar(u':'));
    EXPECT_EQ(FormulaKeyChar(u';'), QChar(u'.'));
    EXPECT_EQ(FormulaKeyChar(u'/'), QChar(u'/'));
}

TEST(OrbBoxes, EachBoxSetsItsAspectOrbs) {
    std::array<QString, kOrbBoxCount> twins;
    // Box b holds 100 times b plus 100, so an orb names the box it came from. The loop stops
    // before the percentage box, whose text is passed separately.
    for (int b = 0; b < kOrbPercentBox; ++b) twins[size_t(b)] = QString::number(100 * (b + 1));
    Options options;
    options.AspectOrbs.fill(-1);
    ApplyOrbBoxes(twins, QStringLiteral("40"), options);
    // Box of each index, by the orb table: 0,8 box 0; 4 box 1; 2,6 box 2; 1,3,5,7 box 3;
    // 9 box 4; 10,17 box 5; 11,16 box 6; 12,15 box 7; 13,14 box 8; 18..21 box 9; 22 box 10; 23 box 11.
    const int boxOf[kOrbCount] = {0, 3, 2, 3, 1, 3, 2, 3, 0, 4, 5, 6, 7, 8, 8, 7, 6, 5, 9, 9, 9, 9, 10, 11};
    for (int i = 0; i < kOrbCount; ++i) EXPECT_EQ(options.AspectOrbs[size_t(i)], 100 * (boxOf[i] + 1)) << "orb " << i;
    EXPECT_EQ(options.OrbPercent, 40);

    // A twin or a percentage that is no stored orb keeps what was there.
    twins[0] = QStringLiteral("abc");
    // Over 108000, the largest stored orb that loading takes, so index 4 must keep the 200 of box
    // 1.
    twins[1] = QStringLiteral("200000");
    ApplyOrbBoxes(twins, QStringLiteral("x"), options);
    EXPECT_EQ(options.AspectOrbs[0], 100);
    EXPECT_EQ(options.AspectOrbs[4], 200);
    EXPECT_EQ(options.OrbPercent, 40);
}

TEST(OrbBoxes, StoredTextsRoundTripThroughTheTwins) {
    std::array<QString, kOrbBoxCount> twins;
    LoadOrbTwins(kDefaultOrbAspect, kDefaultOrbSoft, twins);
    EXPECT_EQ(twins[0], "7500");
    EXPECT_EQ(twins[9], "3900");
    EXPECT_EQ(twins[12], "25");
    Options options;
    // Clears the defaults first, since otherwise the two texts could match without the twins
    // having been applied.
    options.AspectOrbs.fill(0);
    options.OrbPercent = 0;
    ApplyOrbBoxes(twins, twins[12], options);
    EXPECT_EQ(OrbAspectText(options), kDefaultOrbAspect);
    EXPECT_EQ(OrbSoftAspectText(options), kDefaultOrbSoft);

    // Missing parts: the house-cusp and directed twins and the percentage get their
    // texts; the others keep what they showed.
    std::array<QString, kOrbBoxCount> partial;
    partial[0] = QStringLiteral("1111");
    // Error gives no orbs, so twin 0 keeps 1111. The soft text has five parts for seven twins: the
    // first goes to twin 5, while twins 10 and 11 fall back to 3600 and 0, and the missing
    // percentage to 0.
    LoadOrbTwins(QStringLiteral("Error"), QStringLiteral("2100,5700,7500,3900,3900"), partial);
    EXPECT_EQ(partial[0], "1111");
    EXPECT_EQ(partial[5], "2100");
    EXPECT_EQ(partial[10], "3600");
    EXPECT_EQ(partial[11], "0");
    EXPECT_EQ(partial[12], "0");
}

TEST(OptionGroups, ButtonsAndValues) {
    // The button for a font size is the size minus 8, so 12 gives button 4; 0 also selects the
    // first, and -1 means no button. HouseWorld runs the other way: 2 is button 0, and 0 or 3
    // button 1.
    struct Case { OptionGroup group; int value; int button; } shown[] = {
        {OptionGroup::FontSize, 0, 0},   {OptionGroup::FontSize, 8, 0},   {OptionGroup::FontSize, 9, 1},
        {OptionGroup::FontSize, 12, 4},  {OptionGroup::FontSize, 7, -1},  {OptionGroup::FontSize, 13, -1},
        {OptionGroup::SolarAngle, 0, 0}, {OptionGroup::SolarAngle, 1, 1}, {OptionGroup::SolarAngle, 5, 2},
        {OptionGroup::HouseWorld, 2, 0}, {OptionGroup::HouseWorld, 0, 1}, {OptionGroup::HouseWorld, 3, 1},
        {OptionGroup::AxisType, 1, 1},   {OptionGroup::AxisType, 4, -1},  {OptionGroup::LunarArcType, 0, 0},
    };
    for (const Case& c : shown) EXPECT_EQ(ButtonForValue(c.group, c.value), c.button) << int(c.group) << " " << c.value;
    // Here the button is the input and the value the result; with no button, -1, the fallback
    // depends on the group. The two directions are not inverses: a font size of 0 shows button 0,
    // which stores 8.
    Case stored[] = {
        {OptionGroup::FontSize, 8, 0},    {OptionGroup::FontSize, 11, 3},   {OptionGroup::FontSize, 12, 4},
        {OptionGroup::FontSize, 12, -1},  {OptionGroup::HouseWorld, 2, 0},  {OptionGroup::HouseWorld, 0, 1},
        {OptionGroup::HouseWorld, 2, -1}, {OptionGroup::SolarAngle, 2, -1}, {OptionGroup::AxisType, 1, -1},
        {OptionGroup::AxisType, 0, 0},    {OptionGroup::DefaultHouseStar, 1, 1},
    };
    for (const Case& c : stored) EXPECT_EQ(ValueForButton(c.group, c.button), c.value) << int(c.group) << " " << c.button;
}

TEST(UserPointValues, BuiltAsStored) {
    UserPointRows rows;
    rows.setName = kDefaultUserSetName;
    for (int& r : rows.rings) r = 2;
    EXPECT_EQ(StringUserFormulaText(rows), QStringLiteral(",,,,,,,,,สมการกำหนดเพิ่ม,__,,__"));
    // Outer blanks are trimmed, and the comma is stored as a semicolon, since a plain one would
    // split the formula in two and push the later parts along.
    rows.formulas[0] = QStringLiteral("  LA 13N45:100E31:7:Bangkok,Thailand ");
    rows.formulas[8] = QStringLiteral("SOr/MOr");
    rows.shown = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    rows.rings = {0, 1, 2, 2, 2, 2, 2, 2, 1};
    rows.specialSetName = QStringLiteral(" ชุด A ");
    const QString text = StringUserFormulaText(rows);
    EXPECT_EQ(text, QStringLiteral("LA 13N45:100E31:7:Bangkok;Thailand,,,,,,,,SOr/MOr,สมการกำหนดเพิ่ม,__,ชุด A,__"));
    EXPECT_EQ(IntUserFormulaText(rows), QStringLiteral("1,0,0,0,0,0,0,0,1,__"));
    EXPECT_EQ(PositionUserFormulaText(rows), QStringLiteral("0,1,2,2,2,2,2,2,1,__"));

    // Read back: the comma is there again and both names come from the 13 parts.
    UserPointRows back;
    LoadUserPointRows(text, IntUserFormulaText(rows), PositionUserFormulaText(rows), back);
    EXPECT_EQ(back.formulas[0], QStringLiteral("LA 13N45:100E31:7:Bangkok,Thailand"));
    EXPECT_EQ(back.formulas[8], QStringLiteral("SOr/MOr"));
    EXPECT_EQ(back.shown, rows.shown);
    EXPECT_EQ(back.rings, rows.rings);
    EXPECT_EQ(back.setName, kDefaultUserSetName);
    EXPECT_EQ(back.specialSetName, QStringLiteral("ชุด A"));

    // The start-up default has ten parts: the set name "__" reads as the default name
    // and no special set is named.
    UserPointRows start;
    // Seeded so that an empty name afterwards shows the ten-part text clears it; LoadOptions, by
    // contrast, leaves the special name as it was.
    start.specialSetName = QStringLiteral("old");
    LoadUserPointRows(QStringLiteral(",,,,,,,,,__"), QStringLiteral("Error"), QStringLiteral("7,0"), start);
    EXPECT_EQ(start.setName, kDefaultUserSetName);
    EXPECT_TRUE(start.specialSetName.isEmpty());
    EXPECT_EQ(start.rings[0], 2);
    EXPECT_EQ(start.rings[1], 0);
}

TEST(UserPointValues, PlaceDropAndDefaultPlace) {
    EXPECT_EQ(PlaceDropFormula("13", "N", "45", "100", "E", "31", "7", "Bangkok, Thailand"),
              QStringLiteral("LA 13N45:100E31:7:Bangkok,Thailand"));
    const std::array<QString, 9> fields{"Chiang Mai", "18", "N", "47", "98", "E", "59", "7", "0"};
    // The stored number is the position plus one. Positions -1 and 1 write x in the nine places;
    // 78 writes the fields themselves.
    EXPECT_EQ(DefaultPlaceString(1, fields), QStringLiteral("2|x|x|x|x|x|x|x|x|x|___"));
    EXPECT_EQ(DefaultPlaceString(-1, fields), QStringLiteral("1|x|x|x|x|x|x|x|x|x|___"));
    EXPECT_EQ(DefaultPlaceString(78, fields), QStringLiteral("79|Chiang Mai|18|N|47|98|E|59|7|0|___"));
}

TEST(RichTextFonts, NamesAndSizes) {
    // The expected list starts with five names that are missing from this one, so they are offered
    // whether installed or not. The rest follow in installed order, AngsanaUPC once, with DejaVu
    // Sans and Cordia left out.
    const QStringList installed{"DejaVu Sans", "AngsanaUPC", "Courier New", "AngsanaUPC", "Angsana New", "Cordia"};
    EXPECT_EQ(RichTextFontNames(installed),
              (QStringList{"Tahoma", "MS Sans Serif", "Microsoft Sans Serif", "Arial", "Times New Roman", "AngsanaUPC",
                           "Courier New", "Angsana New"}));
    EXPECT_EQ(RichTextFontSizes().size(), 9);
    EXPECT_EQ(RichTextFontSize("12"), 12.0);
    EXPECT_EQ(RichTextFontSize("x"), std::nullopt);
    EXPECT_EQ(RichTextFontSize("0"), std::nullopt);
}
