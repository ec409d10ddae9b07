// The hit report of the search windows: the listing text per window (names from the
// program's tables, meanings from a stand-in lookup) and the export bytes per window
// family. The hit rows carry the relation cells and copies that each window's lists
// have (the "Har", "Arctype", "Type" and "BP" columns), so the report reads its values
// where the lists put them. Factor codes: 0 AR, 3 SU, 4 MO, 9 JU.
#include "arcsearch/hitreport.h"

#include "engine/aspects.h"
#include "engine/chartstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arcsearch;
using namespace Qt::StringLiterals;

namespace {

using RC = RelationCell;

// The relation cells (positions 11..15) and hit copies of each window family.
constexpr RelationLayout kClassAt14{u"", RowKeyShape::FactorsAndMultiple,
                                    {RC::FactorBTwoDigits, RC::Empty, RC::Empty, RC::Class, RC::Empty}};
// A hit keeps the relation's position 14 at its own position 15, so a class stored at 14 must be
// copied to 15.
constexpr HitLayout kClassTo15{{HitCopy{14, 15, false}, HitCopy{}, HitCopy{}}};
// With the kind at position 14 the class moves on to 15. This layout goes together with
// kKindTo15ClassTo16: under kClassTo15 the hit's position 15 would hold the kind, not the class.
constexpr RelationLayout kKindAt14ClassAt15{u"", RowKeyShape::FactorsAndMultiple,
                                            {RC::FactorBTwoDigits, RC::Empty, RC::Empty, RC::Kind, RC::Class}};
// Both cells move up by one, the kind from 14 to 15 and the class from 15 to 16.
constexpr HitLayout kKindTo15ClassTo16{{HitCopy{14, 15, false}, HitCopy{15, 16, false}, HitCopy{}}};
// The third factor stands at position 11, as a plain number, and again at 12 with two digits. The
// class stays at 14, as in kClassAt14.
constexpr RelationLayout kThreeFactor{u"", RowKeyShape::FactorsAndMultiple,
                                      {RC::Third, RC::ThirdTwoDigits, RC::Empty, RC::Class, RC::Empty}};
// Besides the class, which goes to 15, the third factor is copied from 11 to 14.
constexpr HitLayout kThreeFactorHit{{HitCopy{14, 15, false}, HitCopy{11, 14, true}, HitCopy{}}};

constexpr Angle kArc = 1 * 3600 + 23 * 60 + 45;  // 1:23:45
// The expected texts count years in the Buddhist era: 2013 + 543 = 2556.
const QDate kDate(2013, 3, 5);                    // 05/03/2556

// The defaults describe natal SU, directed MO, class 1 and 1:23:45, so a case names only what
// differs. Designated initializers must follow the declaration order: a, b, p, kind, cls, arc,
// date.
struct Hit {
    int a = 3, b = 4, p = -1, kind = 0, cls = 1;
    Angle arc = kArc;
    QDate date = kDate;
};

// The row keeps pointers to both layouts, so these must outlive it; the ones used here have static
// storage. The two layouts have to be a matching pair, because the hit's copies refer to positions
// of the relation's cells.
HitRow Make(const Hit& h, const RelationLayout* layout = &kArBvRelationLayout,
            const HitLayout* hitLayout = &kArBvHitLayout) {
    HitRow row;
    row.relation.a = int8_t(h.a);
    row.relation.b = int8_t(h.b);
    // The third factor of the case, p, goes into the field c. Its default of -1 is no factor code
    // and stands for rows of two factors.
    row.relation.c = int8_t(h.p);
    row.relation.kind = int8_t(h.kind);
    row.relation.cls = int8_t(h.cls);
    row.relation.arc = h.arc;
    row.relation.layout = layout;
    row.layout = hitLayout;
    // An invalid date leaves day as the row was constructed, which is how a dateless hit is made.
    if (h.date.isValid()) row.day = h.date.toJulianDay();
    return row;
}

// Hits whose relation text depends on the kind. The reflected window's cases use it too, since
// they also choose their text by kind 1, 2 or 3.
HitRow FormulaArBvHit(Hit h) { return Make(h, &kKindAt14ClassAt15, &kKindTo15ClassTo16); }

// The listing's meanings: the stand-in answers "M" and the codes it was asked for.
HitReportLookups EchoMeanings() {
    // Only the meaning lookup is replaced. The other lookups stay those of the program, so the
    // names in the expected texts come from its own tables.
    HitReportLookups l = StoreHitReportLookups();
    l.meaning = [](int c1, int c2) { return std::optional<QString>(QStringLiteral("M%1,%2").arg(c1).arg(c2)); };
    return l;
}

// The dashes stand between the block of relation lines and the block of names with meanings. The
// leading line break leaves an empty line above them, the last two an empty line below.
const QString kSeparator = QStringLiteral("\r\n") + QString(97, QLatin1Char('-')) + QStringLiteral("\r\n\r\n");

// The file is opened without text mode, so the CR LF pairs are compared as written. A file that
// cannot be opened reads as empty and fails the comparison instead of stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The export turns a class into degrees through the aspect tables of the chart state, so they have
// to be filled first. No chart positions are needed.
engine::ChartState AspectState() {
    engine::ChartState state;
    engine::InitAspectTables(state);
    return state;
}

}  // namespace

// Kinds 1, 2 and 3 of frmFormulaArBv give the same texts as frmFormula, frmArBv and frmArBrBv, so
// the kind alone chooses the form of the relation there.
TEST(HitListing, EachWindowWritesItsRelationAndNames) {
    // One hit of natal Sun and directed Moon in every listing window.
    struct Case {
        const char* window;
        HitReportRule rule;
        HitRow hit;
        QString relation, names;
    } cases[] = {
        {"frmArBv", kArBvReport, Make({}), u"r SU=v MO"_s, u"อาทิตย์(กน) = จันทร์(จย)"_s},
        {"frmArBrBv", kArBrBvReport, Make({}, &kClassAt14, &kClassTo15), u"r SU= MOr/MOv"_s,
         u"อาทิตย์(กน) = จันทร์(กน)/จันทร์(จย)"_s},
        {"frmFormula", kFormulaReport, Make({}, &kClassAt14, &kClassTo15), u"r SU/MO=v MO"_s,
         u"อาทิตย์/จันทร์(กน) = จันทร์(จย)"_s},
        {"frmFormulaArBv 1", kFormulaArBvReport, FormulaArBvHit({.kind = 1}), u"r SU/MO=v MO"_s,
         u"อาทิตย์/จันทร์(กน) = จันทร์(จย)"_s},
        {"frmFormulaArBv 2", kFormulaArBvReport, FormulaArBvHit({.kind = 2}), u"r SU=v MO"_s,
         u"อาทิตย์(กน) = จันทร์(จย)"_s},
        {"frmFormulaArBv 3", kFormulaArBvReport, FormulaArBvHit({.kind = 3}), u"r SU= MOr/MOv"_s,
         u"อาทิตย์(กน) = จันทร์(กน)/จันทร์(จย)"_s},
    };
    for (const Case& c : cases) {
        const HitRow rows[] = {c.hit};
        const HitListing listing = ListHitsToText(rows, c.rule, EchoMeanings());
        ASSERT_TRUE(listing.ok) << c.window;
        // The meaning is asked for by the codes SU + 1 and MO + 1.
        EXPECT_EQ(listing.text, c.relation + u"  1:23:45  05/03/2556\r\n"_s + kSeparator + c.names +
                                    u"  1:23:45  05/03/2556\r\nM4,5\r\n\r\n"_s)
            << c.window;
    }
}

// The separator is written even when both blocks around it are empty.
TEST(HitListing, EmptyListIsTheSeparatorAlone) {
    const HitListing listing = ListHitsToText({}, kArBvReport, EchoMeanings());
    ASSERT_TRUE(listing.ok);
    EXPECT_EQ(listing.text, kSeparator);
    EXPECT_EQ(listing.text.count(QLatin1Char('-')), 97);
}

// The first meaning is cut at its first line break. An empty meaning still takes its line, and a
// missing date leaves the two spaces after the arc, so the last row ends in three line breaks.
TEST(HitListing, MeaningsCutToTheirFirstLineInTheRowsOrder) {
    // Rows in the list's order (not by arc): the later date first, a dateless row last.
    const HitRow rows[] = {
        Make({.a = 9, .b = 0, .arc = 20 * 3600, .date = QDate(2030, 12, 1)}),
        Make({.a = 3, .b = 4}),
        Make({.a = 4, .b = 9, .arc = 30 * 3600, .date = QDate()}),
    };
    HitReportLookups lookups = EchoMeanings();
    // The codes asked for are the factor codes plus 1: JU 9 asks for 10, SU 3 for 4. MO asks for 5
    // and gets an empty string, which means no meaning and is not a failure.
    lookups.meaning = [](int c1, int) -> std::optional<QString> {
        switch (c1) {
        case 10: return QStringLiteral("first line\r\nsecond line\r\n\r\nEnglish");  // JU/AR
        case 4: return QStringLiteral("whole");                                      // SU/MO
        default: return QString();                                                   // none
        }
    };
    const HitListing listing = ListHitsToText(rows, kArBvReport, lookups);
    ASSERT_TRUE(listing.ok);
    EXPECT_EQ(listing.text,
              u"r JU=v AR  20:00:00  01/12/2573\r\n"
              u"r SU=v MO  1:23:45  05/03/2556\r\n"
              u"r MO=v JU  30:00:00  \r\n"_s +
                  kSeparator +
                  u"พฤหัส(กน) = เมษ(จย)  20:00:00  01/12/2573\r\nfirst line\r\n\r\n"
                  u"อาทิตย์(กน) = จันทร์(จย)  1:23:45  05/03/2556\r\nwhole\r\n\r\n"
                  u"จันทร์(กน) = พฤหัส(จย)  30:00:00  \r\n\r\n\r\n"_s);
}

// The second of three rows fails, so failedRow is 1, counted from 0. The text already gathered for
// the first row is not handed back.
TEST(HitListing, FailedLookupGivesNoTextAndNamesTheRow) {
    const HitRow rows[] = {Make({.a = 3, .b = 4}), Make({.a = 9, .b = 4}), Make({.a = 0, .b = 4})};
    HitReportLookups lookups = EchoMeanings();
    lookups.meaning = [](int c1, int c2) -> std::optional<QString> {
        // An empty optional reports a failed lookup, unlike the empty string that stands for a
        // missing meaning.
        if (c1 == 10) return std::nullopt;
        return QStringLiteral("M%1,%2").arg(c1).arg(c2);
    };
    const HitListing listing = ListHitsToText(rows, kArBvReport, lookups);
    EXPECT_FALSE(listing.ok);
    EXPECT_TRUE(listing.text.isEmpty());
    EXPECT_EQ(listing.failedRow, 1);
}

TEST(HitListing, RowsOutsideTheTablesOrKindsArePassedOver) {
    // A row that is passed over is missing from both blocks, and the listing still counts as
    // successful.
    const HitRow rows[] = {
        FormulaArBvHit({.a = 3, .b = 4, .kind = 2}),
        FormulaArBvHit({.a = 3, .b = 4, .kind = 4}),   // no such kind
        FormulaArBvHit({.a = 3, .b = 40, .kind = 2}),  // B outside the factor table
    };
    const HitListing listing = ListHitsToText(rows, kFormulaArBvReport, EchoMeanings());
    ASSERT_TRUE(listing.ok);
    EXPECT_EQ(listing.text, u"r SU=v MO  1:23:45  05/03/2556\r\n"_s + kSeparator +
                                u"อาทิตย์(กน) = จันทร์(จย)  1:23:45  05/03/2556\r\nM4,5\r\n\r\n"_s);
    // Windows without a listing list nothing.
    EXPECT_EQ(ListHitsToText(rows, kArBvMinusReport, EchoMeanings()).text, kSeparator);
}

// Classes 0 to 8 export as 45 degrees times the class, so 3 gives 135 and 8 gives 360; class 9 is
// 22.5. In the three-factor windows A = B shortens the midpoint A/B to the single factor. A
// relation that begins with a minus gets an apostrophe in front, while a minus further inside does
// not. A negative arc has one sign before the whole text.
TEST(HitExport, RelationTextsOfTheSevenWindows) {
    struct Case {
        const char* window;
        HitReportRule rule;
        HitRow hit;
        const char* line;
    } cases[] = {
        {"frmArBv", kArBvReport, Make({}), "SUr=MOv,45,1:23:45,05/03/2556"},
        {"frmArBv A = B", kArBvReport, Make({.b = 3}), "SUr=SUv,45,1:23:45,05/03/2556"},
        {"frmArBrBv", kArBrBvReport, Make({.cls = 2}, &kClassAt14, &kClassTo15), "SUr=MOr/MOv,90,1:23:45,05/03/2556"},
        {"frmFormula", kFormulaReport, Make({.cls = 3}, &kClassAt14, &kClassTo15),
         "SUr/MOr=MOv,135,1:23:45,05/03/2556"},
        {"frmFormulaArBv 1", kFormulaArBvReport, FormulaArBvHit({.kind = 1, .cls = 4}),
         "SUr/MOr=MOv,180,1:23:45,05/03/2556"},
        {"frmFormulaArBv 2", kFormulaArBvReport, FormulaArBvHit({.kind = 2, .cls = 5}),
         "SUr=MOv,225,1:23:45,05/03/2556"},
        {"frmFormulaArBv 3", kFormulaArBvReport, FormulaArBvHit({.kind = 3, .cls = 6}),
         "SUr=MOr/MOv,270,1:23:45,05/03/2556"},
        {"frmArBrArc", kArBrArcReport, Make({.a = 4, .b = 9, .p = 3, .cls = 7}, &kThreeFactor, &kThreeFactorHit),
         "MO/JUr=SUv,315,1:23:45,05/03/2556"},
        {"frmArBrArc A = B", kArBrArcReport, Make({.a = 3, .b = 3, .p = 9, .cls = 0}, &kThreeFactor, &kThreeFactorHit),
         "SUr=JUv,0,1:23:45,05/03/2556"},
        {"frmBornAvBv", kBornAvBvReport, Make({.a = 4, .b = 9, .p = 3, .cls = 8}, &kThreeFactor, &kThreeFactorHit),
         "SUr=MO/JUv,360,1:23:45,05/03/2556"},
        {"frmBornAvBv A = B", kBornAvBvReport, Make({.a = 3, .b = 3, .p = 9, .cls = 9}, &kThreeFactor, &kThreeFactorHit),
         "JUr=SUv,22.5,1:23:45,05/03/2556"},
        {"frmArBvMinus 1", kArBvMinusReport, FormulaArBvHit({.kind = 1}), "'-SUr=MOv,45,1:23:45,05/03/2556"},
        {"frmArBvMinus 2", kArBvMinusReport, FormulaArBvHit({.kind = 2}), "SUr= -MOv,45,1:23:45,05/03/2556"},
        {"frmArBvMinus 3", kArBvMinusReport, FormulaArBvHit({.kind = 3}), "SUr=MOv,45,1:23:45,05/03/2556"},
        {"negative arc", kArBvReport, Make({.arc = -kArc}), "SUr=MOv,45,-1:23:45,05/03/2556"},
    };
    const engine::ChartState state = AspectState();
    for (const Case& c : cases) {
        const std::optional<QStringList> fields = HitExportFields(c.hit, c.rule, state);
        // Stops before the dereference below when a row gives no fields.
        ASSERT_TRUE(fields.has_value()) << c.window;
        EXPECT_EQ(fields->join(QLatin1Char(',')), QString::fromUtf8(c.line)) << c.window;
    }
}

TEST(HitExport, RowsWithoutADateOrOutsideTheTablesAreLeftOut) {
    const engine::ChartState state = AspectState();
    EXPECT_FALSE(HitExportFields(Make({.date = QDate()}), kArBvReport, state));
    // The reflected window has relation texts for kinds 1 to 3, so kind 0 gives no row.
    EXPECT_FALSE(HitExportFields(FormulaArBvHit({.kind = 0}), kArBvMinusReport, state));
    EXPECT_FALSE(HitExportFields(Make({.a = 30}), kArBvReport, state));
    // P (the "BP" column) outside the tables.
    EXPECT_FALSE(HitExportFields(Make({.a = 4, .b = 9, .p = 40}, &kThreeFactor, &kThreeFactorHit), kArBrArcReport,
                                 state));
    // A class that is no index of the aspect table leaves the aspect empty, the rest stays.
    const std::optional<QStringList> noAspect = HitExportFields(Make({.cls = 45}), kArBvReport, state);
    // The empty aspect keeps its place between two commas, so arc and date stay in their columns.
    ASSERT_TRUE(noAspect);
    EXPECT_EQ(noAspect->join(QLatin1Char(',')), u"SUr=MOv,,1:23:45,05/03/2556"_s);
}

TEST(HitExport, FileBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const engine::ChartState state = AspectState();
    // The comma and the line break inside the chart text become single spaces, so the line holds
    // no separator of its own.
    const QString chartLine = listings::ExportChartLine(u"ก"_s, u"15/3/2533, 10:00\r\nBangkok,TH"_s);
    // The Thai letter is written as the single byte A1, not as UTF-8. The space after it also ends
    // the hex escape, which would otherwise take in the digits 15.
    const QByteArray head = QByteArray("\xA1 15/3/2533 10:00 Bangkok TH\r\n\r\nFormula,Aspect,Solar Arc,Date\r\n");

    // Empty list: four lines, the last one empty.
    const QString empty = dir.filePath(u"empty.csv"_s);
    ASSERT_TRUE(ExportHitsCsv(empty, chartLine, {}, kArBvReport, state).ok);
    EXPECT_EQ(ReadAll(empty), head + "\r\n");

    // A dateless row between two dated ones is left out; 22.5 and 360; the list's order.
    const HitRow rows[] = {
        Make({.cls = 9}),
        Make({.a = 9, .date = QDate()}),
        Make({.a = 9, .b = 0, .cls = 8, .arc = 20 * 3600, .date = QDate(2030, 12, 1)}),
    };
    // A name without an extension gets .csv, and out.path reports the name really used. The
    // minus.txt below keeps its own extension.
    const QString path = dir.filePath(u"hits"_s);
    const listings::ExportOutcome out = ExportHitsCsv(path, chartLine, rows, kArBvReport, state);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.path, path + u".csv"_s);
    // The file closes with an empty line after the last row, just as the empty list does after the
    // column titles.
    EXPECT_EQ(ReadAll(out.path), head + "SUr=MOv,22.5,1:23:45,05/03/2556\r\n"
                                        "JUr=ARv,360,20:00:00,01/12/2573\r\n"
                                        "\r\n");

    // The reflected window's apostrophe comes through the writer unchanged.
    const HitRow minus[] = {FormulaArBvHit({.kind = 1})};
    const QString minusPath = dir.filePath(u"minus.txt"_s);
    ASSERT_TRUE(ExportHitsCsv(minusPath, chartLine, minus, kArBvMinusReport, state).ok);
    EXPECT_EQ(ReadAll(minusPath), head + "'-SUr=MOv,45,1:23:45,05/03/2556\r\n\r\n");
}
