// The sensitive-point texts over a fake meaning table: the reading of a clicked row,
// the list with meanings, and the aspect filter over a hand-made chart.
#include "picturetools/sensitivereading.h"

#include "engine/nametables.h"
#include "platform/encoding.h"

#include <map>
#include <tuple>

#include <gtest/gtest.h>

using namespace picturetools;

namespace {

enum : int { AR = 0, MC = 1, AS = 2, SU = 3, MO = 4, ME = 6, VE = 7, MA = 8, JU = 9, SA = 10, UR = 11, NE = 12 };

constexpr Angle D(double degrees) { return Angle(degrees * 3600 + 0.5); }

// Meanings by (mode, code1, code2, code3): codes are factor + 1, so a lookup made
// with factor indices finds nothing.
using MeaningTable = std::map<std::tuple<int, int, int, int>, QString>;

ReadingLookups Fake(const MeaningTable& plain, const MeaningTable& full = {}) {
    ReadingLookups l;
    l.meaningPlain = [plain](int m, int a, int b, int c) {
        const auto it = plain.find({m, a, b, c});
        return it == plain.end() ? QString() : it->second;
    };
    l.meaning = [full](int m, int a, int b, int c) {
        const auto it = full.find({m, a, b, c});
        return it == full.end() ? QString() : it->second;
    };
    return l;
}

PictureRow Row(int a, int b, int c, int family = 0, const char* angle = "0", const char* orb = "0.00") {
    PictureRow r;
    r.a = a;
    r.b = b;
    r.c = c;
    r.family = family;
    r.cells.assign(size_t(kSensitiveColumns), QString());
    r.cells[SpSort5] = QString::fromLatin1(angle);
    r.cells[SpOrb] = QString::fromLatin1(orb);
    r.cells[SpPosition] = QStringLiteral("100.00");
    return r;
}

QString Glyph(int f) { return engine::Names().FactorNames[1][size_t(f)]; }

}  // namespace

TEST(SensitiveReading, ClickedRowBlocks) {
    // AR (เมษ) + AS (ลัคนา) - SU (อาทิตย์); the point is the Moon (จันทร์) for single-factor modes.
    const MeaningTable all = {{{2, 1, 3, 4}, QStringLiteral("PIC")},
                              {{3, 1, 3, 0}, QStringLiteral("AB")},
                              {{3, 5, 4, 0}, QStringLiteral("PC")}};
    const QString pic = QStringLiteral("เมษ+ลัคนา-อาทิตย์\r\nPIC");
    const QString picDots = QStringLiteral("เมษ.ลัคนา.อาทิตย์\r\nPIC");
    const QString ab = QStringLiteral("เมษ/ลัคนา\r\nAB");
    const QString pc = QStringLiteral("จันทร์/อาทิตย์\r\nPC");
    const QString gap = QStringLiteral("\r\n\r\n");
    struct Case {
        const char* what;
        int windowFamily, rowFamily, mode;
        MeaningTable table;
        QString expect;
    } cases[] = {
        {"a midpoint point: the picture alone", 0, 0, 1, all, pic},
        {"operators follow the window, not the row", 1, 0, 1, all, picDots},
        {"A+B+C row read under A+B-C", 0, 1, 1, all, pic},
        {"single factor: three blocks", 0, 0, 0, all, pic + gap + ab + gap + pc},
        {"progressed MC counts as one factor", 2, 0, 5, all, picDots + gap + ab + gap + pc},
        {"reflected factor counts as one factor", 0, 0, 10, all, pic + gap + ab + gap + pc},
        {"a typed formula is no single factor", 0, 0, 8, all, pic},
        {"no picture meaning: the midpoints all the same", 0, 0, 0,
         {{{3, 1, 3, 0}, QStringLiteral("AB")}, {{3, 5, 4, 0}, QStringLiteral("PC")}}, ab + gap + pc},
        {"no A/B meaning writes no A/B block", 0, 0, 0,
         {{{2, 1, 3, 4}, QStringLiteral("PIC")}, {{3, 5, 4, 0}, QStringLiteral("PC")}}, pic + gap + pc},
        {"nothing found: empty", 0, 0, 0, {}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SensitiveReadingText(Row(AR, AS, SU, c.rowFamily), c.windowFamily, c.mode, MO, Fake(c.table)),
                  c.expect)
            << c.what;
    }
    // A point factor outside the tables (the manual point) drops only its own block.
    EXPECT_EQ(SensitiveReadingText(Row(AR, AS, SU), 0, 0, 23, Fake(all)), pic + gap + ab);
}

TEST(SensitiveReading, ListWithMeanings) {
    // Detail then summary; operators from each row's family; the meaning cut to its first
    // line (from the full lookup, not the plain one); a row without meaning keeps its blank line.
    const std::vector<PictureRow> rows = {Row(SU, MO, MA, 0, "90", "0.12"), Row(JU, SA, ME, 3, "-135", "-1.05"),
                                          Row(SU, MO, MA, 7, "45", "0.01")};
    const MeaningTable full = {{{2, 4, 5, 9}, QStringLiteral("first line\r\nsecond line")}};
    const MeaningTable plain = {{{2, 10, 11, 7}, QStringLiteral("plain only")}};
    const QString expected = QStringLiteral(
        "อาทิตย์+จันทร์-อังคาร  SU+MO-MA[90|0.12]\r\nfirst line\r\n\r\n"
        "พฤหัส/เสาร์//พุธ  JU/SA//ME[-135|-1.05]\r\n\r\n\r\n"
        "อาทิตย์/จันทร์//อังคาร  SU/MO//MA[45|0.01]\r\nfirst line\r\n\r\n"
        "=SU+MO-MA[90|0.12]\r\n=JU/SA//ME[-135|-1.05]\r\n=SU/MO//MA[45|0.01]\r\n");
    for (int cls : {0, 3}) {
        const auto doc = SensitiveMeaningReport(rows, cls, Fake(plain, full));
        ASSERT_TRUE(doc.has_value()) << cls;
        EXPECT_EQ(listings::RenderText(*doc), expected) << cls;
    }
    EXPECT_FALSE(SensitiveMeaningReport(rows, 4, Fake(plain, full)).has_value());
}

namespace {

// A radix point at 100 degrees; positions of the directed rings set by hand.
AspectFilterPoint RadixPoint() {
    AspectFilterPoint p;
    p.point = D(100);
    p.request = {0, SU, SU, SU, 0, 0};
    return p;
}

}  // namespace

TEST(SensitiveAspectFilter, RadixRequestTagsTheFirstCandidate) {
    engine::ChartState chart;
    const Angle P = D(100);
    // Row 1: C (MA) in ring 2 exactly 2730" past the point; its A/B in ring 2 hits too,
    // but C comes first.
    chart.ChartPositions[2][MA] = P + 2730;
    chart.MidpointTable[2][SU][MO] = chart.MidpointTable[2][MO][SU] = P;
    // Row 2: C (JU) in ring 2 one second too far, in ring 3 a semi-square less 100".
    chart.ChartPositions[2][JU] = P + 2731;
    chart.ChartPositions[3][JU] = P - D(45) - 100;
    // Row 3: SU/VE in ring 2 on the square (+1000").
    chart.ChartPositions[2][SA] = chart.ChartPositions[3][SA] = P + 40000;
    chart.MidpointTable[2][SU][VE] = chart.MidpointTable[2][VE][SU] = P + D(90) + 1000;
    // Row 4: nothing of ME, UR, NE touches the point (zero positions lie 36000" off).

    std::vector<PictureRow> rows = {Row(SU, MO, MA), Row(SU, MO, JU), Row(SU, VE, SA), Row(ME, UR, NE)};
    rows[0].formulaColour = kRowColourRed;
    rows[0].orbBold = true;
    rows[0].cells[SpLastPoint] = QStringLiteral("080403");
    const auto kept = FilterSensitiveAspect(rows, RadixPoint(), chart);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 3u);
    const QString v1 = platform::GlyphChar(216), v2 = platform::GlyphChar(217);
    EXPECT_EQ((*kept)[0].cell(SpPosition), Glyph(MA) + v1);
    EXPECT_EQ((*kept)[1].cell(SpPosition), Glyph(JU) + v2);
    EXPECT_EQ((*kept)[2].cell(SpPosition), Glyph(SU) + QStringLiteral("/") + Glyph(VE) + v1);
    EXPECT_EQ((*kept)[2].c, SA);
    EXPECT_EQ((*kept)[0].cell(SpLastPoint), QStringLiteral("080403")) << "the other columns still sort";
    EXPECT_EQ((*kept)[0].formulaColour, kRowColourDefault);
    EXPECT_FALSE((*kept)[0].orbBold);
}

TEST(SensitiveAspectFilter, TransitRequestTargetsTheRadixPicture) {
    engine::ChartState chart;
    chart.ChartPositions[0][SU] = D(40);
    chart.ChartPositions[0][MO] = D(70);
    chart.ChartPositions[0][MA] = D(15);
    chart.MidpointTable[0][SU][MO] = D(55);
    struct Case {
        const char* what;
        int mode;
        Angle target;
    } cases[] = {
        {"a factor: its radix position", 0, D(40)},
        {"a midpoint: the radix midpoint", 1, D(55)},
        {"a picture: radix SU+MO-MA", 2, D(95)},
    };
    for (const Case& c : cases) {
        AspectFilterPoint p;
        p.point = D(300);   // the transit point itself plays no part
        p.request = {int16_t(c.mode), SU, MO, MA, 0, 1};
        engine::ChartState s = chart;
        // B of the first row 1830" off (the transit orb), of the second 1831" off.
        s.ChartPositions[2][NE] = c.target + D(180) - 1830;
        s.ChartPositions[2][UR] = c.target + 1831;
        // A of a third row in ring 3 on the target.
        s.ChartPositions[3][VE] = c.target;
        const auto kept = FilterSensitiveAspect({Row(JU, NE, SA), Row(JU, UR, SA), Row(VE, JU, SA)}, p, s);
        ASSERT_TRUE(kept.has_value()) << c.what;
        ASSERT_EQ(kept->size(), 2u) << c.what;
        EXPECT_EQ((*kept)[0].cell(SpPosition), Glyph(NE) + platform::GlyphChar(216)) << c.what;
        EXPECT_EQ((*kept)[1].cell(SpPosition), Glyph(VE) + platform::GlyphChar(217)) << c.what;
    }
}

TEST(SensitiveAspectFilter, DoesNothingOutsideItsConditions) {
    engine::ChartState chart;
    chart.ChartPositions[2][MA] = D(100);
    const std::vector<PictureRow> rows = {Row(SU, MO, MA)};
    AspectFilterPoint same = RadixPoint();
    same.birthEqualsTransit = true;
    EXPECT_FALSE(FilterSensitiveAspect(rows, same, chart).has_value()) << "transit date equals birth date";
    AspectFilterPoint directed = RadixPoint();
    directed.request[5] = 2;
    EXPECT_FALSE(FilterSensitiveAspect(rows, directed, chart).has_value()) << "a directed request";
    AspectFilterPoint typed = RadixPoint();
    typed.request = {8, SU, MO, MA, 0, 1};
    EXPECT_FALSE(FilterSensitiveAspect(rows, typed, chart).has_value()) << "a transit request of mode 8";
    EXPECT_TRUE(FilterSensitiveAspect(rows, RadixPoint(), chart).has_value()) << "the same rows for a radix request";
}
