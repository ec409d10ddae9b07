// The midpoint arms window's texts: a click's meanings and marks, the meaning line a
// tick keeps, tick-all, and the report in the list's order after a re-sort. Factor
// names are "n<factor>"; the lookups answer only for the codes (factor + 1) the
// texts must ask for.
#include "midpoints/armtexts.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

constexpr int SU = 3, MO = 4, MA = 8;

QString Name(int f) { return QStringLiteral("n%1").arg(f); }

// plain(2, SU, MO, MA) "T1", plain(2, MA, MA, MO) "T2" when on; meaning(2, SU, MO, j)
// a Thai line, a second line and the English text after two breaks.
MeaningLookups Lookups(bool first = true, bool second = true) {
    MeaningLookups l;
    l.plain = [first, second](int mode, int c1, int c2, int c3) -> QString {
        if (mode != 2) return {};
        if (first && c1 == SU + 1 && c2 == MO + 1 && c3 == MA + 1) return QStringLiteral("T1");
        if (second && c1 == MA + 1 && c2 == MA + 1 && c3 == MO + 1) return QStringLiteral("T2");
        return {};
    };
    l.meaning = [](int mode, int c1, int c2, int c3) -> QString {
        if (mode != 2 || c1 != SU + 1 || c2 != MO + 1) return {};
        if (c3 == MA + 1) return QStringLiteral("หนึ่ง\r\nสอง\r\n\r\nEnglish");
        return QStringLiteral("M%1").arg(c3 - 1);   // one line, no break
    };
    l.name = Name;
    return l;
}

ArmRow Row(int j, Angle orb, int n, bool reflected = false) {
    ArmRow r;
    r.arm = SU;
    r.partner = MO;
    r.point = int8_t(j);
    r.aspectClass = int8_t(n);
    r.signedOrb = orb;
    r.reflected = reflected;
    return r;
}

// The document as text: bold runs in [b]..[/b], line breaks as "|".
QString Shown(const listings::Document& doc) {
    QString out;
    for (const listings::Block& b : doc.blocks)
        for (const listings::Span& s : b.spans)
            out += s.kind == listings::Span::LineBreak ? QStringLiteral("|")
                   : s.bold                            ? QStringLiteral("[b]") + s.text + QStringLiteral("[/b]")
                                                       : s.text;
    return out;
}

}  // namespace

// SU/MO=MA with the midpoint on the directed ring and MA on the transit ring.
TEST(ArmTexts, ClickWritesMeaningsAndMarks) {
    engine::ChartState chart;
    chart.ChartPositions[2][SU] = 100;
    chart.ChartPositions[2][MO] = 200;
    chart.ChartPositions[1][MA] = 300;
    chart.ChartPositions[2][MA] = 999;   // not the point's ring
    chart.MidpointTable[2][MO][SU] = 150;
    ArmRow row = Row(MA, 0, 1);
    row.midpointRing = 2;
    row.pointRing = 1;

    struct Case {
        bool first, second, reflected;
        const char* text;
    } cases[] = {
        {true, true, false, "n3/n4=n8\r\nT1\r\n\r\nn8+n8-n4\r\nT2\r\n\r\n"},
        {true, true, true, "n3/n4=n8สะท้อน\r\nT1\r\n\r\nn8+n8-n4\r\nT2\r\n\r\n"},
        {false, true, false, "n8+n8-n4\r\nT2\r\n\r\n"},
        {false, false, true, ""},   // nothing found: the box stays empty, the marks are drawn
    };
    for (const Case& c : cases) {
        row.reflected = c.reflected;
        const ArmClick click = ArmRowClick(row, chart, Lookups(c.first, c.second));
        EXPECT_EQ(click.text, QString::fromUtf8(c.text));
        EXPECT_EQ(click.arm, SU);
        EXPECT_EQ(click.partner, MO);
        EXPECT_EQ(click.point, MA);
        const ArmMarks& m = click.marks;
        EXPECT_EQ(m.hiddenAspectLines, (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(m.circles.size(), 3u);
        const int circles[3][3] = {{0, SU, 2}, {1, MO, 2}, {3, MA, 1}};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(m.circles[k].marker, circles[k][0]);
            EXPECT_EQ(m.circles[k].body, circles[k][1]);
            EXPECT_EQ(m.circles[k].ring, circles[k][2]);
        }
        EXPECT_EQ(m.aspectLine.line, 1);
        EXPECT_EQ(m.aspectLine.a, 150);
        EXPECT_EQ(m.aspectLine.b, 300);
        EXPECT_EQ(m.aspectRing, 0);
        EXPECT_EQ(m.aspectIndex, 1);
        ASSERT_EQ(m.pictureLines.size(), 3u);
        const int lines[3][3] = {{6, 100, 200}, {7, 100, 150}, {8, 200, 150}};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(m.pictureLines[k].line, lines[k][0]);
            EXPECT_EQ(m.pictureLines[k].a, lines[k][1]);
            EXPECT_EQ(m.pictureLines[k].b, lines[k][2]);
        }
        EXPECT_EQ(m.picturePoint, 150);
        EXPECT_EQ(m.pictureMarker, 2);
    }

    ArmRow bad = row;
    bad.pointRing = 3;
    const ArmClick none = ArmRowClick(bad, chart, Lookups());
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_TRUE(none.marks.circles.empty());
}

// A tick keeps the first Thai line (with its break) of the full meaning, the angle
// and the signed orb; an untick empties the line.
TEST(ArmTexts, CollectKeepsFirstMeaningLine) {
    const MeaningLookups l = Lookups();
    ArmRow row = Row(MA, -2000, 9);
    row.checked = true;
    CollectArmRow(row, l);
    EXPECT_EQ(row.report.meaningLine, QStringLiteral("หนึ่ง\r\n"));
    EXPECT_EQ(row.report.angle, QStringLiteral("22.5"));
    EXPECT_EQ(row.report.orb, QStringLiteral("-0.33"));
    EXPECT_EQ(row.report.arm, SU);
    EXPECT_EQ(row.report.point, MA);

    ArmRow one = Row(6, 0, 0);
    one.checked = true;
    CollectArmRow(one, l);
    EXPECT_EQ(one.report.meaningLine, QStringLiteral("M6"));

    row.checked = false;
    CollectArmRow(row, l);
    EXPECT_TRUE(row.report.meaningLine.isEmpty());
}

// The report follows the list's order after a re-sort, each entry with its own row's
// data; unticking removes an entry, tick-all off leaves the heading alone.
TEST(ArmTexts, ReportInListOrderAfterResort) {
    const MeaningLookups l = Lookups();
    std::vector<ArmRow> rows = {Row(10, -2000, 1), Row(2, 100, 0, true), Row(6, 0, 4)};
    SortArmRows(rows, {kArmListSortKey, false});   // "10", "2", "6"
    rows[0].checked = rows[1].checked = true;
    CollectArmRow(rows[0], l);
    CollectArmRow(rows[1], l);
    EXPECT_EQ(Shown(ArmReport(rows, SU, Name)),
              QStringLiteral("[b]n3[/b]|[b]n3/n4=n10[/b][45|-0.33] M10|[b]n3/n4=n2สะท้อน[/b][0|0.01] M2|"));

    SortArmRows(rows, {kArmPointSortKey, false});  // 2, 6, 10
    EXPECT_EQ(Shown(ArmReport(rows, SU, Name)),
              QStringLiteral("[b]n3[/b]|[b]n3/n4=n2สะท้อน[/b][0|0.01] M2|[b]n3/n4=n10[/b][45|-0.33] M10|"));

    rows[0].checked = false;
    CollectArmRow(rows[0], l);
    EXPECT_EQ(Shown(ArmReport(rows, SU, Name)), QStringLiteral("[b]n3[/b]|[b]n3/n4=n10[/b][45|-0.33] M10|"));

    CheckAllArmRows(rows, true, l);
    EXPECT_EQ(Shown(ArmReport(rows, SU, Name)).count(QStringLiteral("[b]n3/n4=")), 3);
    CheckAllArmRows(rows, false, l);
    EXPECT_FALSE(rows[2].checked);
    EXPECT_EQ(Shown(ArmReport(rows, SU, Name)), QStringLiteral("[b]n3[/b]|"));
}

// A multi-line meaning ends its entry with one break, as a one-line meaning does.
TEST(ArmTexts, ReportEntryOfMultiLineMeaning) {
    std::vector<ArmRow> rows = {Row(MA, 2000, 1)};
    rows[0].checked = true;
    CollectArmRow(rows[0], Lookups());
    EXPECT_EQ(Shown(ArmReport(rows, MO, Name)), QStringLiteral("[b]n4[/b]|[b]n3/n4=n8[/b][45|0.33] หนึ่ง|"));
}
