// The export lines of the formula listing over hand-made rows (values in
// arc-seconds). Factor codes: 1 MC, 3 SU, 4 MO, 8 MA. Harmonic "16": moduli
// 360, 45, 22.5 degrees; "12": 120, 60, 30. Value 1234567" = 342.935277777778 deg;
// mod 162000 = 100567" (27.935277777778), mod 81000 = 19567" (5.435277777778);
// mod 216000 = 154567" (42.935277777778), mod 108000 = 46567" (12.935277777778).
#include "listings/resultexport.h"
#include "midpoints/formulaexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace midpoints;

namespace {

constexpr int8_t N = kFactorNone;
constexpr Angle kValue = 1234567;

// The factors go in as stored, which for type 13 is not the written order. cols and aspectAngle
// keep their defaults, so a special row must be completed before it is exported.
FormulaRow Row(int type, std::array<int8_t, 3> f, RowShape shape = RowShape::Pair, Angle value = kValue) {
    FormulaRow r;
    r.type = int8_t(type);
    r.f = f;
    r.shape = shape;
    r.value = value;
    return r;
}

FormulaRow Triple(int type, std::array<int8_t, 3> f) { return Row(type, f, RowShape::Triple); }

QString Joined(const QStringList& fields) { return fields.join(u','); }

}  // namespace

// 1e-13 lies below half a unit of the twelfth decimal and must come out as a bare 0, without
// exponent or point.
TEST(FormulaExportNumbers, RoundTo12PlacesWithoutTrailingZeros) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {22.5, "22.5"},          {360, "360"},
        {0, "0"},                {123456.0 / 3600, "34.293333333333"},
        {1e-13, "0"},            {kValue / 3600.0, "342.935277777778"},
        {1295999 / 3600.0, "359.999722222222"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExportNumber(c.x), QString::fromLatin1(c.text)) << c.x;
}

// The header limits significant digits, not decimals as ExportNumber does: 185143 / 3600 is
// written 51.4286111111111 with thirteen decimals, where rounding to twelve places would give
// 51.428611111111.
TEST(FormulaExportHeader, ModuliInDegreesAndTheSpecialsFixedLines) {
    const ColumnModuli h16 = ModuliOfItem(2, ColumnModuli{});
    EXPECT_EQ(Joined(FormulaExportHeader(0, h16)), u"Planet,360,45,22.5");
    EXPECT_EQ(Joined(FormulaExportHeader(0, ModuliOfItem(4, h16))), u"Planet,120,60,30");
    EXPECT_EQ(Joined(FormulaExportHeader(9, ModuliOfItem(3, h16))), u"Planet,360,22.5,11.25");
    // 370286" and 185143": 15 significant digits at most.
    EXPECT_EQ(Joined(FormulaExportHeader(1, ModuliOfItem(8, h16))), u"Planet,360,102.857222222222,51.4286111111111");
    // These two types show no column modulus: h16 holds 45 and 22.5 degrees, yet neither appears.
    // The six fields match the six that a special row writes.
    EXPECT_EQ(Joined(FormulaExportHeader(30, h16)), u"A+B-C,A/B//C,1(360),2(360),Orb,Aspect");
    EXPECT_EQ(Joined(FormulaExportHeader(31, h16)), u"A/B,C,A/B(360),C(360),Orb,Aspect");
}

// Type 13 as {4, 8, 3} holds B = MO, C = MA, A = SU and reads SU-MO/MA. In a single row the second
// slot is ignored, so {3, 1, N} is SU although it also holds factor 1. For three factors it is the
// shape that shortens the name: {3, 3, 3} is SU only because it is marked Single.
TEST(FormulaExportName, EveryTypeNamesItsOwnPicture) {
    struct Case {
        FormulaRow row;
        const char* name;
    } cases[] = {
        {Row(0, {3, 4, N}), "SU/MO"},
        {Row(2, {3, 4, N}), "SU+MO"},
        {Row(4, {3, 4, N}), "SU-MO"},
        {Row(6, {3, 4, N}), "3 x SU-MO"},
        {Row(8, {3, 4, N}), "SU+SU-MO"},
        {Row(10, {3, 1, N}, RowShape::Single), "SU"},
        {Row(12, {3, 4, N}), "[SU-MO]/2"},
        {Row(16, {3, 4, N}), "SU+SU-MO-MO"},
        {Triple(1, {3, 4, 8}), "SU+MO-MA"},
        {Triple(3, {3, 4, 8}), "SU+MO+MA"},
        {Triple(5, {3, 4, 8}), "SU-MO-MA"},
        {Triple(7, {3, 4, 8}), "SU/MO//MA"},
        {Triple(9, {3, 4, 8}), "SU/MO-MA"},
        {Triple(11, {3, 4, 8}), "SU/MO+MA"},
        {Triple(13, {4, 8, 3}), "SU-MO/MA"},  // stored B, C, A
        {Triple(15, {3, 4, 8}), "SU+MO-MA-MA"},
        {Triple(17, {3, 4, 8}), "SU+SU-MO-MA"},
        // A two-factor row with B = A, and a single row, name A alone.
        {Row(0, {3, 3, N}), "SU"},
        {Row(2, {4, 4, N}), "MO"},
        {Row(0, {8, 0, N}, RowShape::Single), "MA"},
        {Row(1, {3, 3, 3}, RowShape::Single), "SU"},
        // Three-factor rows with A = B keep all their factors.
        {Triple(9, {3, 3, 8}), "SU/SU-MA"},
        {Triple(1, {3, 3, 8}), "SU+SU-MA"},
        {Triple(13, {3, 8, 3}), "SU-SU/MA"},
        {Triple(15, {3, 3, 8}), "SU+SU-MA-MA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(FormulaExportName(c.row)), QString::fromLatin1(c.name)) << "type " << int(c.row.type);
}

// The first number is the unreduced value: under harmonic 12 a reduction by 120 degrees would give
// 102.935277777778. The other two are the value modulo the second and third moduli.
TEST(FormulaExportRow, NameThenFullValueThenTheTwoReducedValues) {
    const ColumnModuli h16 = ModuliOfItem(2, ColumnModuli{});
    EXPECT_EQ(Joined(FormulaExportRow(Row(0, {3, 4, N}), h16)),
              u"SU/MO,342.935277777778,27.935277777778,5.435277777778");
    EXPECT_EQ(Joined(FormulaExportRow(Triple(13, {4, 8, 3}), h16)),
              u"SU-MO/MA,342.935277777778,27.935277777778,5.435277777778");
    // Harmonic 12: the first number is not reduced by the first column's 120 degrees.
    EXPECT_EQ(Joined(FormulaExportRow(Row(12, {3, 4, N}), ModuliOfItem(4, h16))),
              u"[SU-MO]/2,342.935277777778,42.935277777778,12.935277777778");
    // Typed "-5": M1 22:30, M2 gives no value, so its field stays empty.
    const ColumnModuli negative = ParseTypedModulus(QStringLiteral("-5"), h16).moduli;
    // Stops here if the third modulus became valid, as the empty last field below depends on it.
    // The second field is 1234567 - 15 x 81000 = 19567".
    ASSERT_FALSE(negative.Valid(2));
    EXPECT_EQ(Joined(FormulaExportRow(Row(4, {3, 4, N}), negative)), u"SU-MO,342.935277777778,5.435277777778,");
}

TEST(FormulaExportRow, SpecialRowsCarryBothValuesOrbAndAspect) {
    const ColumnModuli h16 = ModuliOfItem(2, ColumnModuli{});
    // cols holds both values and the orb in arc-seconds. The orb is written as degrees.minutes, so
    // 5400" gives 1.30 and not the decimal 1.5.
    auto special = [](int type, std::array<int8_t, 3> f) {
        FormulaRow r = Row(type, f, RowShape::Special);
        r.cols = {kValue, 654321, 5400};  // value 2 = 181.755833333333 deg, orb 1 deg 30'
        r.aspectAngle = 90;
        return r;
    };
    // The name alone fills two fields, one for each side of the aspect, and neither value is
    // reduced by the moduli passed in.
    EXPECT_EQ(Joined(FormulaExportRow(special(30, {3, 4, 8}), h16)),
              u"SU+MO-MA,SU/MO//MA,342.935277777778,181.755833333333,1.30,90");
    EXPECT_EQ(Joined(FormulaExportRow(special(31, {3, 4, 8}), h16)),
              u"SU/MO,MA,342.935277777778,181.755833333333,1.30,90");
    // A = B: the midpoint of A with itself is A, so A/A//C is named A/C and A/A is A.
    EXPECT_EQ(Joined(FormulaExportName(special(30, {3, 3, 8}))), u"SU+SU-MA,SU/MA");
    EXPECT_EQ(Joined(FormulaExportName(special(31, {3, 3, 8}))), u"SU,MA");
}

TEST(FormulaExport, TypesWithoutRowLinesWriteOnlyTheColumnLine) {
    const ColumnModuli h16 = ModuliOfItem(2, ColumnModuli{});
    // The list is not empty, so an empty result can only come from the type.
    const std::vector<FormulaRow> rows{Row(14, {3, 4, N}), Row(14, {4, 8, N})};
    for (int type : {14, 18, 20}) {
        const FormulaExport e = BuildFormulaExport(type, rows, h16);
        EXPECT_FALSE(e.hasRowLines) << type;
        EXPECT_TRUE(e.rows.empty()) << type;
        EXPECT_EQ(Joined(e.header), u"Planet,360,45,22.5") << type;
    }
    for (int type : {19, 25}) EXPECT_FALSE(FormulaTypeHasRowLines(type)) << type;
}

TEST(FormulaExport, FileBytesOfAListInItsCurrentOrder) {
    const ColumnModuli h16 = ModuliOfItem(2, ColumnModuli{});
    // The larger value stands first, so sorting during the export would swap the lines. 162000" is
    // 45 degrees and leaves 0 for both 45 and 22.5; 900" is 0.25 degrees, below either modulus,
    // and stays unchanged.
    const std::vector<FormulaRow> rows{Row(0, {4, 8, N}, RowShape::Pair, 162000), Row(0, {3, 3, N}, RowShape::Pair, 900)};
    const FormulaExport e = BuildFormulaExport(0, rows, h16);
    ASSERT_TRUE(e.hasRowLines);
    // Declared before f so that f is closed first; destroying dir deletes the directory with the
    // file in it.
    QTemporaryDir dir;
    const listings::ExportOutcome out = listings::WriteResultExportFile(
        dir.filePath(QStringLiteral("list")), QStringLiteral("Test 1 Jan 2000"), e.header, e.rows);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    QFile f(out.path);
    // Opened without QIODevice::Text, which would turn CR LF into LF on reading and hide the line
    // endings compared below.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Test 1 Jan 2000\r\n\r\n"
                                      "Planet,360,45,22.5\r\n"
                                      "MO/MA,45,0,0\r\n"
                                      "SU,0.25,0.25,0.25\r\n"
                                      "\r\n"));
}
