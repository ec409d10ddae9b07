// The dial moduli of the formula listing: the harmonic list, typed moduli through
// the combo's key filter, and reducing values by a column's modulus.
#include "midpoints/moduli.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

// Passes each character through HarmonicKey as typing into the combo would and drops the ones it
// refuses, so a parse case can start from keystrokes. Typing 7.5 yields "7:5", which then reads as
// 7 degrees 5 minutes: 25200 + 300 = 25500 seconds.
QString TypeKeys(const QString& keys) {
    QString text;
    for (QChar k : keys)
        if (auto c = HarmonicKey(k)) text += *c;
    return text;
}

// Starts from default moduli, so for a valid index the values checked come from the item and not
// from an earlier choice.
ColumnModuli Item(int index) { return ModuliOfItem(index, ColumnModuli{}); }

}  // namespace

TEST(HarmonicList, EveryItemGivesItsModuliAndTitles) {
    struct Case {
        const char* item;
        int m0, m1, m2;
        const char *t0, *t1, *t2;
    };
    // Moduli are in seconds of arc, 1296000 being the full circle. Item "7" shows that values and
    // titles round differently: a seventh is 185142.86, rounded up to 185143, while its title cuts
    // 51:25.7 to "51:25". The third modulus need not be the smallest, as "5" and "9" show.
    const Case cases[] = {
        {"4", 1296000, 648000, 324000, "360", "180", "90"},
        {"8", 1296000, 324000, 162000, "360", "90", "45"},
        {"16", 1296000, 162000, 81000, "360", "45", "22:30"},
        {"32", 1296000, 81000, 40500, "360", "22:30", "11:15"},
        {"12", 432000, 216000, 108000, "120", "60", "30"},
        {"96", 1296000, 54000, 13500, "360", "15", "3:45"},
        {"5", 1296000, 129600, 259200, "360", "36", "72"},
        {"9", 1296000, 72000, 144000, "360", "20", "40"},
        {"7", 1296000, 370286, 185143, "360", "102:51", "51:25"},
    };
    // The item index also picks the row of cases, so the rows must stay in item order, one for
    // each item.
    for (int i = 0; i < kHarmonicItemCount; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(QString::fromUtf16(kHarmonicItems[size_t(i)].item), QLatin1String(c.item)) << i;
        const ColumnModuli m = Item(i);
        EXPECT_EQ(ModulusSeconds(m.m[0]), c.m0) << c.item;
        EXPECT_EQ(ModulusSeconds(m.m[1]), c.m1) << c.item;
        EXPECT_EQ(ModulusSeconds(m.m[2]), c.m2) << c.item;
        EXPECT_EQ(m.titles, (std::array<QString, 3>{c.t0, c.t1, c.t2})) << c.item;
        EXPECT_TRUE(m.m2Valid) << c.item;
    }
    EXPECT_EQ(QString::fromUtf16(kHarmonicItems[kHarmonicStartIndex].item), u"16");
}

// Index -1 stands for no selection and 9 is the first past the end. Item 4 ("12") is the one item
// whose first modulus is not the full circle, so a fallback to another item would show.
TEST(HarmonicList, NoSelectionOrBadIndexKeepsTheModuli) {
    const ColumnModuli before = Item(4);
    for (int index : {-1, 9, 1000}) {
        const ColumnModuli after = ModuliOfItem(index, before);
        EXPECT_EQ(after.m, before.m) << index;
        EXPECT_EQ(after.titles, before.titles) << index;
    }
}

// Code 8 is backspace, which must pass or typed text could not be corrected; 13 is Enter and is
// refused.
TEST(HarmonicKeyFilter, AcceptsDigitsAndSeparatorsAndTurnsSeparatorsIntoColons) {
    struct Case {
        char16_t typed;
        std::optional<char16_t> kept;
    };
    const Case cases[] = {
        {u'7', u'7'}, {u'0', u'0'}, {u':', u':'}, {u'-', u'-'},  {u'.', u':'}, {u'/', u':'},
        {u' ', u':'}, {8, 8},       {u'a', {}},   {u'+', {}},    {u';', {}},   {u',', {}},
        {13, {}},     {u'ก', {}},
        {u'๓', u'3'}, {u'๙', u'9'},   // a Thai keyboard's digits, as the items are written
    };
    for (const Case& c : cases) {
        const auto got = HarmonicKey(QChar(c.typed));
        // Presence must match before either optional is read below.
        ASSERT_EQ(got.has_value(), c.kept.has_value()) << int(c.typed);
        if (got) {
            EXPECT_EQ(got->unicode(), *c.kept) << int(c.typed);
        }
    }
}

TEST(TypedModulus, ReadsDegreesAndMinutesOrDegrees) {
    const ColumnModuli previous = Item(0);  // "4": M2 = 90 degrees
    struct Case {
        QString text;
        QString combo;
        int m2;
        bool valid;
        QString title;
    };
    // The first two moduli become 360 and 22:30 whatever was chosen before; only the third depends
    // on the text. Exactly "0" and "0:00" are replaced by "22:30", while "0:0" is parsed and ends
    // up invalid.
    const Case cases[] = {
        {TypeKeys("7.5"), "7:5", 25500, true, "7:05"},
        {"0", "22:30", 81000, true, "22:30"},
        {"0:00", "22:30", 81000, true, "22:30"},
        {"123:45", "123:45", 445500, true, "123:45"},
        {"10", "10", 36000, true, "10:00"},
        {"7.5", "7.5", 27000, true, "7:30"},    // degrees keep their fraction
        {"1:2:3", "1:2:3", 3720, true, "1:02"},  // further parts ignored
        {"7:", "7:", 324000, true, "90:00"},     // a part that is not a number keeps M2
        {":30", ":30", 324000, true, "90:00"},
        {"0:0", "0:0", 0, false, "0:00"},        // reads as 0 degrees: no value
        {"-5", "-5", -18000, false, "-5:00"},
        {"-", "-", 0, false, "0:00"},
        {"", "", 0, false, "0:00"},
    };
    for (const Case& c : cases) {
        const TypedModulus t = ParseTypedModulus(c.text, previous);
        EXPECT_EQ(t.comboText, c.combo) << c.text.toStdString();
        EXPECT_EQ(ModulusSeconds(t.moduli.m[0]), 1296000) << c.text.toStdString();
        EXPECT_EQ(ModulusSeconds(t.moduli.m[1]), 81000) << c.text.toStdString();
        EXPECT_EQ(ModulusSeconds(t.moduli.m[2]), c.m2) << c.text.toStdString();
        EXPECT_EQ(t.moduli.m2Valid, c.valid) << c.text.toStdString();
        EXPECT_EQ(t.moduli.titles[0], u"360");
        EXPECT_EQ(t.moduli.titles[1], u"22:30");
        if (!c.title.isEmpty()) {
            EXPECT_EQ(t.moduli.titles[2], c.title) << c.text.toStdString();
        }
    }
}

// The valid flag travels with the third modulus: text that keeps the old modulus keeps its flag
// too, while a new positive number or a list item sets it again.
TEST(TypedModulus, ANumberAfterAnInvalidOneMakesItValidAgain) {
    const ColumnModuli bad = ParseTypedModulus("-5", Item(2)).moduli;
    ASSERT_FALSE(bad.m2Valid);
    EXPECT_FALSE(ParseTypedModulus("7:", bad).moduli.m2Valid);  // kept: still no value
    const ColumnModuli good = ParseTypedModulus("45", bad).moduli;
    EXPECT_TRUE(good.m2Valid);
    EXPECT_EQ(ModulusSeconds(good.m[2]), 162000);
    EXPECT_TRUE(ModuliOfItem(3, bad).m2Valid);
}

TEST(ModulusReduction, RoundsModuliHalfEvenAndReducesOnlyByValidOnes) {
    for (auto [m, s] : {std::pair{0.5, 0}, {1.5, 2}, {2.5, 2}, {185142.5, 185142}, {370285.7, 370286}})
        EXPECT_EQ(ModulusSeconds(m), s) << m;

    const ColumnModuli seven = Item(8);
    // 400000 - 370286 = 29714, which is 8:15 with the odd seconds cut; 300000 is below that
    // modulus and stays whole.
    EXPECT_EQ(ReduceByColumn(400000, seven, 1), 29714);
    EXPECT_EQ(PointInColumnText(400000, seven, 1), QString("8:15"));
    EXPECT_EQ(PointInColumnText(300000, seven, 1), QString("83:20"));
    EXPECT_EQ(PointInColumnText(300000, seven, 2), QString("31:54"));  // 300000 - 185143 = 114857
    ColumnModuli half = seven;
    half.m[2] = 81000.5;  // whole seconds first: 81000
    // Rounding must come before reducing: 162001 - 2 x 81000 leaves 1, whereas two times the
    // unrounded 81000.5 would leave 0.
    EXPECT_EQ(ReduceByColumn(162001, half, 2), 1);

    const ColumnModuli none = ParseTypedModulus("-5", Item(2)).moduli;
    // An invalid modulus yields no value at all, rather than 0 or the unreduced point; the other
    // columns still reduce.
    EXPECT_EQ(ReduceByColumn(400000, none, 2), std::nullopt);
    EXPECT_EQ(PointInColumnText(400000, none, 2), std::nullopt);
    EXPECT_EQ(ReduceByColumn(400000, none, 1), 76000);  // 400000 - 4 x 81000
}
