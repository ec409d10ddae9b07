/*
 * Pins the lookup tables of names, codes, glyphs and sign rulers to literal values, so a shifted
 * column or a swapped entry shows up as a mismatch at a known index. Most checks read the shared
 * tables through Names(); the ruler test fills a table set of its own because it changes entries.
 * Glyph strings are turned back into Thai letters by AsLetters before they are compared, which
 * keeps the expected values readable.
 */
#include "engine/nametables.h"

#include "engine/chartstate.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Glyphs back to the Thai letters the same code-page bytes spell.
QString AsLetters(const QString& glyphs) {
    QByteArray bytes;
    for (QChar c : glyphs) {
        // A character below 0xF000 gives a marker text instead of letters, so plain text stored
        // where a glyph belongs fails the comparison visibly.
        if (c.unicode() < 0xF000) return QStringLiteral("<not a glyph>");
        // The low byte is the code-page byte: 0xF0BF gives 0xBF, which code page 874 reads as ฟ.
        bytes.append(char(c.unicode() - 0xF000));
    }
    return platform::FromCp874(bytes);
}

}  // namespace

TEST(NameTables, FactorColumnsFollowFactorIndex) {
    const NameTables& t = Names();
    const char* codes[23] = {"AR", "MC", "AS", "SU", "MO", "NO", "ME", "VE", "MA", "JU", "SA", "UR",
                             "NE", "PL", "CU", "HA", "ZE", "KR", "AP", "AD", "VU", "PO", "Vx"};
    for (int f = 0; f < 23; ++f) {
        EXPECT_EQ(FactorCode(t, f), QString::fromLatin1(codes[f])) << f;
        // Point-name columns run one ahead of the factor index and wrap: AR (0) is in column 1, Vx
        // (22) in column 0.
        EXPECT_EQ(t.FactorNames[0][f], t.PointNameTable[NameThai][(f + 1) % 23]) << f;
        // Lower-case codes exist for AR to NO only; for later factors the expected QString()
        // equals an empty entry.
        const bool hasLower = f <= 5;
        EXPECT_EQ(t.PointNameTable[NameLowerCode][(f + 1) % 23],
                  hasLower ? QString::fromLatin1(codes[f]).toLower() : QString()) << f;
    }
    for (int c = 23; c < kPointNameColumns; ++c) EXPECT_TRUE(t.PointNameTable[NameLowerCode][c].isEmpty()) << c;
    // After the factors come the houses, column = 22 + house number: 23 is house 1, 34 is house
    // 12. Column 35 then starts the signs.
    EXPECT_EQ(PointName(t, NameCode, 23), QStringLiteral("01"));
    EXPECT_EQ(PointName(t, NameThai, 34), QStringLiteral("เรือนที่ 12"));
    EXPECT_EQ(PointName(t, NameEnglish, 24), QStringLiteral("House 2"));
    EXPECT_EQ(PointName(t, NameThaiCode, 1), PointName(t, NameThaiCode, 35));  // Aries point and sign share "มษ"
    EXPECT_EQ(PointName(t, NameEnglish, 11), QStringLiteral("Satern"));
    EXPECT_EQ(SignCode(t, 7), QStringLiteral("SCO"));
    EXPECT_EQ(SignThaiCode(t, 11), QStringLiteral("มน"));
    EXPECT_EQ(t.FactorNames[0][kManualFactor], QStringLiteral("Manual"));
    EXPECT_TRUE(t.FactorNames[1][kManualFactor].isEmpty());
}

TEST(NameTables, GlyphsAreSymbolFontCodes) {
    const NameTables& t = Names();
    // One letter per factor 0..21, each a single UTF-16 unit, so at(f) picks the right one.
    const char* letters = "ฒฟภมยรฤลฦวศษสหฬอฮฯะ\u0E31าำ";
    const QString expected = QString::fromUtf8(letters);
    for (int f = 0; f < 22; ++f) {
        ASSERT_EQ(t.FactorGlyphs[f].size(), 1) << f;
        // Factor 0 stands apart at 178; the rest are consecutive, so SU (3) is 0xF000 + 193, the
        // letter ม.
        EXPECT_EQ(t.FactorGlyphs[f].at(0).unicode(), 0xF000 + (f == 0 ? 178 : 190 + f)) << f;
        EXPECT_EQ(AsLetters(t.FactorGlyphs[f]), QString(expected.at(f))) << f;
        EXPECT_EQ(t.FactorNames[1][f], t.FactorGlyphs[f]) << f;
    }
    // Vx has no symbol glyph: both tables hold the plain text, which is why the loop stops at 21.
    EXPECT_EQ(t.FactorGlyphs[Vx], QStringLiteral("Vx"));
    EXPECT_EQ(t.FactorNames[1][Vx], QStringLiteral("Vx"));
    EXPECT_EQ(AsLetters(t.RingGlyphs[0] + t.RingGlyphs[1] + t.RingGlyphs[2]), platform::FromCp874("\xD5\xD7\xD6"));
}

TEST(NameTables, SignRulersAndTheirOptions) {
    // A private copy, since Names() and MutableNames() are one object and changed rulers would
    // reach the other tests.
    NameTables t;
    FillNameTables(t);
    const char* classical[12] = {"ฦ", "ล", "ฤ", "ย", "ม", "ฤ", "ล", "ฦ", "ว", "ศ", "ศ", "ว"};
    const char* modern[12] = {"ฦ", "ล", "ฤ", "ย", "ม", "ฤ", "ล", "หฦ", "ว", "ศ", "ษศ", "สว"};
    // Rulers are factor indices: 8 is MA, 13 is PL. Where the modern ruler differs, the letters
    // name both, modern first (sign 7: "หฦ"), while the number holds the modern one alone.
    const int16_t classicalRulers[12] = {8, 7, 6, 4, 3, 6, 7, 8, 9, 10, 10, 9};
    const int16_t modernRulers[12] = {8, 7, 6, 4, 3, 6, 7, 13, 9, 10, 11, 12};
    auto checkStart = [&](const char* when) {
        for (int s = 0; s < 12; ++s) {
            EXPECT_EQ(t.SignRulers[0][s], classicalRulers[s]) << when << " sign " << s;
            EXPECT_EQ(t.SignRulers[1][s], modernRulers[s]) << when << " sign " << s;
            EXPECT_EQ(AsLetters(t.SignRulerLetters[0][s]), QString::fromUtf8(classical[s])) << when << " sign " << s;
            EXPECT_EQ(AsLetters(t.SignRulerLetters[1][s]), QString::fromUtf8(modern[s])) << when << " sign " << s;
        }
    };
    checkStart("start");

    // The node option changes the classical row, the Pluto option the modern one. Pluto moves to
    // Aries, so sign 7 falls back to MA alone, number and letters together.
    SetNodeRulesAquarius(t, true);
    SetPlutoRulesAries(t, true);
    EXPECT_EQ(t.SignRulers[0][10], 5);
    EXPECT_EQ(AsLetters(t.SignRulerLetters[0][10]), QStringLiteral("ร"));
    EXPECT_EQ(t.SignRulers[1][0], 13);
    EXPECT_EQ(AsLetters(t.SignRulerLetters[1][0]), QStringLiteral("หฦ"));
    EXPECT_EQ(t.SignRulers[1][7], 8);
    EXPECT_EQ(AsLetters(t.SignRulerLetters[1][7]), QStringLiteral("ฦ"));

    // Switching off must bring back numbers and letters alike, in both rows.
    SetNodeRulesAquarius(t, false);
    SetPlutoRulesAries(t, false);
    checkStart("restored");
}

TEST(NameTables, RingHouseSystemAndCalendarTexts) {
    const NameTables& t = Names();
    const char* letters[7] = {"r", "t", "v", "c", "s", "m", "n"};
    for (int ring = 0; ring < 7; ++ring) EXPECT_EQ(RingLetter(t, ring), QString::fromLatin1(letters[ring])) << ring;
    // Labels cannot be derived from ring letters: label 5 is "p " while letter 5 is "m".
    EXPECT_EQ(t.RingLabels[5], QStringLiteral("p "));
    EXPECT_TRUE(t.RingLabels[8].isEmpty());
    EXPECT_EQ(t.RingLabels[2], QStringLiteral("v") + platform::GlyphChar(216) + QLatin1Char(' '));
    EXPECT_EQ(t.RingSuffixes[3], QStringLiteral("v2"));
    EXPECT_EQ(t.RingSuffixes[12], QStringLiteral("โค้ง"));
    // The trailing space is part of the stored name. Names share their index with the codes below:
    // 8 is "V", 9 is "W".
    EXPECT_EQ(t.HouseSystemNames[8], QStringLiteral("Vehlow equal "));
    EXPECT_EQ(t.HouseSystemNames[9], QStringLiteral("Whole sign "));
    // The combo index selects the code handed to the house calculation: order matters.
    const char* houseCodes[17] = {"E", "P", "K", "X", "MC", "O", "R", "C", "V",
                                  "W", "T", "B", "M", "U", "CS", "VD", "TH"};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(t.HouseSystemCodes[i], QString::fromLatin1(houseCodes[i])) << i;
    // Thai days count from Sunday = 1 to Saturday = 7; the English abbreviations are numbered
    // differently, with Monday at 6, so an index must not be carried across.
    EXPECT_EQ(t.ThaiDayNames[1], QStringLiteral("อาทิตย์"));
    EXPECT_EQ(t.ThaiDayAbbrevs[7], QStringLiteral("ส"));
    EXPECT_EQ(t.EnglishDayAbbrevs[6], QStringLiteral("Mo"));
    EXPECT_EQ(t.ThaiMonthNames[12], QStringLiteral("ธันวาคม"));
    EXPECT_EQ(t.ThaiHouseNames[12], QStringLiteral("วินาสนะ"));
    EXPECT_EQ(t.GenderNames[2], QStringLiteral("ไม่ระบุเพศ"));
    EXPECT_EQ(t.FactorDigitCodes[21], QStringLiteral("4"));
    EXPECT_EQ(t.UserPointFormulas[10], QStringLiteral("LMr"));
    EXPECT_EQ(t.UserPointFormulas[20], QStringLiteral("VXv"));
    EXPECT_TRUE(t.UserPointFormulas[9].isEmpty());
    EXPECT_EQ(t.RingRadius[1], 199);
}

TEST(NameTables, LookupsOutsideTheTablesAreEmpty) {
    const NameTables& t = Names();
    EXPECT_TRUE(PointName(t, 5, 0).isEmpty());
    EXPECT_TRUE(PointName(t, 0, 47).isEmpty());
    EXPECT_TRUE(PointName(t, -1, 3).isEmpty());
    EXPECT_TRUE(FactorCode(t, 23).isEmpty());
    EXPECT_TRUE(FactorCode(t, -1).isEmpty());
    EXPECT_TRUE(FactorGlyph(t, 23).isEmpty());
    EXPECT_TRUE(SignCode(t, 12).isEmpty());
    EXPECT_TRUE(SignThaiCode(t, -1).isEmpty());
    EXPECT_TRUE(RingLetter(t, -1).isEmpty());
    EXPECT_TRUE(RingLetter(t, 11).isEmpty());
    // Vx has the valid column 0, so a caller must test for -1, not for zero, to detect a factor
    // without a column.
    EXPECT_EQ(PointNameColumnOfFactor(22), 0);
    EXPECT_EQ(PointNameColumnOfFactor(23), -1);
    EXPECT_EQ(&Names(), &MutableNames());
}
