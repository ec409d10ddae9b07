// Personal formula rows from the hit list's point and from the ticked formula-list rows.
#include "search/personalsave.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// The factor numbers go in as text, since the list's cells hold strings. A place the formula
// doesn't use is given as -1: Row(3, 4, -1) is a pair and Row(3, -1, -1) a single factor.
FormulaListRow Row(int a, int b, int c, bool ticked = true) {
    FormulaListRow r;
    r.cells[FlA] = QString::number(a);
    r.cells[FlB] = QString::number(b);
    r.cells[FlC] = QString::number(c);
    r.checked = ticked;
    return r;
}

}  // namespace

TEST(PersonalSave, PointRowsTakeKindEventSortAndText) {
    struct Case {
        const char* label;
        int ring, mode;
        int factype, jid, sort;
        const char* manual;
    } cases[] = {
        {"SO/MO", 0, 1, 1, 0, 0, ""},                    // a radix formula belongs to the person
        {"SO", 0, 4, 4, 30, 0, ""},                      // kind 4 takes the event
        {"tSO/tMO", 1, 1, 1, 30, 2, ""},                 // transit: sorted 2
        {"vSO/vMO", 2, 1, 1, 30, 1, ""},                 // directed: sorted 1
        {"SO/MO+JU", 0, 8, 23, 0, 0, ""},                // the formula box: kind of the text
        {"SO-MO-JU", 1, 8, 22, 30, 2, ""},
        {"rSO/rMO+rJU", 0, 8, 9, 30, 0, "rSO/rMO+rJU"},  // 11 characters: text kept, ring of entry 9 is 0
        {"P3", 0, 103, 103, 30, 1, "SO/MO"},             // user point 3 on ring 1
        {"Dial", 0, 11, 11, 0, 0, "[SO/MO]+[JU]"},
    };
    // All cases share these inputs and differ in label, ring and mode alone, so every expected
    // kind, event, sort and text follows from those three.
    for (const Case& c : cases) {
        PersonalPointInputs in;
        in.label = QString::fromLatin1(c.label);
        in.ring = c.ring;
        in.mode = c.mode;
        in.longitude = 123456;
        in.factors = {3, 4, 23};
        in.pid = 7;
        in.jid = 30;
        // Entry 3 is the one ring set to 1. In the "P3" case mode 103 picks it, which is why that
        // row takes event 30 and sort 1 although its own ring is 0.
        in.userPointRings = {2, 2, 2, 1, 2, 2, 2, 2, 2};
        in.userPointFormulas = {QString(), QString(), QString(), QStringLiteral("SO/MO")};
        in.multiFormula = QStringLiteral("[SO/MO]+[JU]");
        const store::PersonalFormulaRecord r = PersonalRecordOfPoint(in);
        EXPECT_EQ(r.FACTYPE, c.factype) << c.label;
        EXPECT_EQ(r.JID, c.jid) << c.label;
        EXPECT_EQ(r.SORT, c.sort) << c.label;
        EXPECT_EQ(r.Manual, QString::fromLatin1(c.manual)) << c.label;
        // STAR keeps the ring passed in, for user point 3 as well, whose sort comes from ring 1.
        EXPECT_EQ(r.STAR, c.ring);
        EXPECT_EQ(r.PID, 7);
        EXPECT_EQ(r.SUMPUS, 123456);
        EXPECT_EQ(r.CODE3, 23);
    }
    // The stored direction depends on the arc type too: directionMode 2 with lunarArcType 1 is
    // expected as 5.
    PersonalPointInputs lunar;
    lunar.label = QStringLiteral("SO/MO");
    lunar.mode = 1;
    lunar.directionMode = 2;
    lunar.lunarArcType = 1;
    EXPECT_EQ(PersonalRecordOfPoint(lunar).DIRECTION, 5);
}

TEST(PersonalSave, TickedListRowsTakeTheirPointFromTheRing) {
    engine::ChartState chart;
    // This differs from the radix value of the same factor, 36000, so a lookup in the wrong ring
    // would fail the test.
    chart.ChartPositions[1][3] = 100000;   // transit Sun
    chart.ChartPositions[0][3] = 10 * 3600;
    chart.ChartPositions[0][4] = 20 * 3600;
    chart.ChartPositions[0][5] = 50 * 3600;
    // Only the [4][3] entry is filled, higher index first, while the row names 3 and then 4. The
    // true midpoint of 10 and 20 degrees is 54000, so 55555 can only come from the table.
    chart.MidpointTable[0][4][3] = 55555;
    const std::vector<FormulaListRow> rows = {Row(3, -1, -1), Row(3, 4, 5), Row(3, 4, -1), Row(6, -1, -1, false)};

    const QList<store::PersonalFormulaRecord> transit = PersonalRecordsOfList({rows[0]}, 1, chart, 7, 30);
    ASSERT_EQ(transit.size(), 1);
    EXPECT_EQ(transit[0].FACTYPE, 0);
    EXPECT_EQ(transit[0].CODE2, -1);
    EXPECT_EQ(transit[0].CODE3, -1);
    EXPECT_EQ(transit[0].SORT, 2);
    EXPECT_EQ(transit[0].JID, 30);
    EXPECT_EQ(transit[0].SUMPUS, 100000);

    const QList<store::PersonalFormulaRecord> radix = PersonalRecordsOfList(rows, 0, chart, 7, 30);
    ASSERT_EQ(radix.size(), 3);   // the unticked row is left out
    EXPECT_EQ(radix[1].FACTYPE, 2);
    // 10 + 20 - 50 gives -20 degrees, which is brought into the circle as 340.
    EXPECT_EQ(radix[1].SUMPUS, 340 * 3600);   // 10 + 20 - 50 degrees
    EXPECT_EQ(radix[2].FACTYPE, 1);
    EXPECT_EQ(radix[2].SUMPUS, 55555);
    // Radix rows carry no event, though 30 was passed in.
    for (const auto& r : radix) EXPECT_EQ(r.JID, 0);
}
