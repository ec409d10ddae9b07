// The houses tab as data: rows, rulers and dispositors of a hand-made chart, the
// heading, membership on and across boundaries, the house chain and the reports.
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "wheel/houselist.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wheel;

namespace {

constexpr engine::Angle Deg(double d) { return engine::Angle(d * 3600); }

// Cusp h at 15 degrees of Leo + 30 (h - 1); Sun 140 (Leo, house 1), Moon 5 (Aries,
// house 8), Mercury 200 (Libra, 3), Venus 170 (Virgo, 2), Mars 290 (Capricorn, 6),
// Jupiter 20 (Aries, 9), Saturn 330 (Pisces, 7); every other factor at 100 (house 11).
engine::ChartState HandChart() {
    engine::ChartState chart;
    for (int h = 1; h <= 13; ++h) {
        chart.HouseCusps[0][size_t(h)] = Deg(std::fmod(135 + 30 * (h - 1), 360));
        chart.HouseStarts[0][size_t(h)] = chart.HouseCusps[0][size_t(h)] - 60;
    }
    for (int f = 0; f <= 22; ++f) chart.ChartPositions[0][size_t(f)] = Deg(100);
    const struct { int f; double deg; } at[] = {{3, 140}, {4, 5}, {6, 200}, {7, 170}, {8, 290}, {9, 20}, {10, 330}};
    for (const auto& a : at) chart.ChartPositions[0][size_t(a.f)] = Deg(a.deg);
    return chart;
}

QString HouseName(int h) { return engine::Names().ThaiHouseNames[size_t(h)]; }
QString Name(int f) { return engine::Names().FactorNames[0][size_t(f)]; }

}  // namespace

TEST(HouseList, MembershipAcrossAriesAndOnBoundaries) {
    std::array<engine::Angle, 14> b{};
    for (int h = 1; h <= 13; ++h) b[size_t(h)] = Deg(std::fmod(345 + 30 * (h - 1), 360));
    EXPECT_EQ(HouseByBoundaries(b, Deg(5)), 1) << "5 Aries lies in the house spanning 0 Aries";
    EXPECT_EQ(HouseByBoundaries(b, Deg(350)), 1);
    EXPECT_EQ(HouseByBoundaries(b, Deg(16)), 2);
    EXPECT_EQ(HouseByBoundaries(b, Deg(15)), 0) << "on a boundary: no house";
    EXPECT_EQ(HouseByBoundaries(b, 1296000 + Deg(5)), 1);
}

TEST(HouseList, RowsRulersAndDispositors) {
    engine::ChartState chart = HandChart();
    HouseListInputs in;
    in.houseListFocus = 1;   // the radix MC
    const HouseList list = BuildHouseList(chart, in);
    ASSERT_EQ(list.rows.size(), 12u);
    struct Row { int house, ruler, rulerHouse, rulerSign, disp, dispHouse, dispSign, dispRuler; } rows[] = {
        {1, 3, 1, 4, 3, 1, 4, 3},       // Leo: Sun in its own sign
        {2, 6, 3, 6, 7, 2, 5, 6},       // Virgo: Mercury in Libra, Venus in Virgo
        {4, 8, 6, 9, 10, 7, 11, 9},     // Scorpio: Mars in Capricorn, Saturn in Pisces, Jupiter
        {7, 10, 7, 11, 9, 9, 0, 8},     // Aquarius: Saturn in Pisces, Jupiter in Aries, Mars
        {9, 8, 6, 9, 10, 7, 11, 9},     // Aries: Mars
        {12, 4, 8, 0, 8, 6, 9, 10},     // Cancer: Moon in Aries, Mars in Capricorn, Saturn
    };
    for (const Row& r : rows) {
        const HouseRow& got = list.rows[size_t(r.house - 1)];
        EXPECT_EQ(got.house, r.house);
        EXPECT_EQ(got.ruler, r.ruler) << r.house;
        EXPECT_EQ(got.rulerHouse, r.rulerHouse) << r.house;
        EXPECT_EQ(got.rulerSign, platform::GlyphChar(178 + r.rulerSign)) << r.house;
        EXPECT_EQ(got.dispositor, r.disp) << r.house;
        EXPECT_EQ(got.dispositorHouse, r.dispHouse) << r.house;
        EXPECT_EQ(got.dispositorSign, platform::GlyphChar(178 + r.dispSign)) << r.house;
        EXPECT_EQ(got.dispositorRuler, r.dispRuler) << r.house;
        EXPECT_EQ(got.rulerLetter, engine::Names().SignRulerLetters[0][size_t((r.house + 3) % 12)]) << r.house;
    }
    EXPECT_EQ(list.rows[0].cusp, engine::FormatSignGlyphPos(Deg(135)));
    EXPECT_EQ(list.ruledHouseNames[10], HouseName(6) + u',' + HouseName(7)) << "Saturn rules Capricorn and Aquarius";
    EXPECT_EQ(list.ruledHouseNames[3], HouseName(1));

    // The modern table gives Scorpio to Pluto; the node option gives Aquarius to the node.
    in.modernRulers = true;
    EXPECT_EQ(BuildHouseList(chart, in).rows[3].ruler, 13);
    in.modernRulers = false;
    engine::SetNodeRulesAquarius(engine::MutableNames(), true);
    const HouseList node = BuildHouseList(chart, in);
    engine::SetNodeRulesAquarius(engine::MutableNames(), false);
    EXPECT_EQ(node.rows[6].ruler, 5);
    // The node's letter: "ร" (code 195) in the glyph font.
    EXPECT_EQ(node.rows[6].rulerLetter, platform::GlyphChar(195));
    EXPECT_TRUE(node.ruledHouseNames[5].contains(HouseName(7))) << "the node then rules house 7";

    // A ring without houses: the heading, no rows.
    in.houseListFocus = 103;
    const HouseList transit = BuildHouseList(chart, in);
    EXPECT_TRUE(transit.rows.empty());
    EXPECT_EQ(transit.heading, engine::PointName(engine::Names(), engine::NameCode, 4) + QStringLiteral("  Equal(MC) - Transit"));
    in.houseListFocus = 0;
    EXPECT_EQ(BuildHouseList(chart, in).heading, QStringLiteral("Aries Equal(MC) - Radix"));
    chart.HouseWorld = 0;
    in.firstHouseSystem = false;
    in.houseSystemCaption = QStringLiteral("Placidus Houses");
    EXPECT_EQ(BuildHouseList(chart, in).heading, QStringLiteral("Libra Placidus Houses - Radix"));
    in.houseListFocus = 201;
    EXPECT_EQ(BuildHouseList(chart, in).heading, QStringLiteral(" Placidus Houses - Direction"));
}

TEST(HouseList, ChainTextAndReports) {
    engine::ChartState chart = HandChart();
    HouseListInputs in;
    in.houseListFocus = 1;
    const HouseList list = BuildHouseList(chart, in);

    // House 1: the Sun in its own sign; the radix section alone while transit is hidden.
    EXPECT_EQ(HouseChainText(chart, list, 0, false),
              QStringLiteral("1-1-1 :: ") + HouseName(1) + u'-' + HouseName(1) + QStringLiteral("(เกษตร)\r\n\r\nR :: ") +
                  Name(3) + u'(' + HouseName(1) + QStringLiteral(") "));
    // House 4: three houses; with transit shown the V and T sections follow.
    const QString four = HouseChainText(chart, list, 3, true);
    EXPECT_TRUE(four.startsWith(QStringLiteral("4-6-7 :: ") + HouseName(4) + u'-' + HouseName(6) + u'-' + HouseName(7) +
                                QStringLiteral("\r\n\r\nR :: ")));
    EXPECT_TRUE(four.contains(QStringLiteral("\r\nV :: ")) && four.contains(QStringLiteral("\r\nT :: ")));
    EXPECT_TRUE(HouseChainText(chart, list, 12, false).isEmpty());

    // The focused MC (at 100, house 11) is left out of its own ring's list.
    EXPECT_FALSE(FactorsInHouse(chart, chart.HouseCusps[0], list, 0, 1, 11, 1, true).contains(Name(1)));
    EXPECT_TRUE(FactorsInHouse(chart, chart.HouseCusps[0], list, 0, 1, 11, -1, true).contains(Name(1)));

    const QString all = AllHousesReport(chart, list, false);
    EXPECT_TRUE(all.startsWith(QStringLiteral("1 = ") + HouseName(1) + u'(' + Name(3) + QStringLiteral(")-") + HouseName(1) +
                               u'(' + Name(3) + QStringLiteral(")-เกษตร\r\nR :: ")));
    EXPECT_TRUE(all.contains(QStringLiteral("4 = ") + HouseName(4) + u'(' + Name(8) + QStringLiteral(")-") + HouseName(6) +
                             u'(' + Name(10) + QStringLiteral(")-") + HouseName(7) + u'(' + Name(9) + QStringLiteral(")\r\n")));

    const auto triple = [](int a, int b, int c) { return QStringLiteral("T%1,%2,%3").arg(a).arg(b).arg(c); };
    const auto thai = [](int column) { return engine::PointName(engine::Names(), engine::NameThai, column); };
    const QString report = FactorsInHousesReport(chart, list, chart.HouseCusps[0], list.focusFactor, 2, triple);
    EXPECT_TRUE(report.startsWith(thai(4) + QStringLiteral("ใน") + thai(23) + QStringLiteral(" ของ") + thai(2) +
                                  QStringLiteral("\r\nT4,23,2\r\n\r\n")))
        << report.left(80).toStdString();
    EXPECT_FALSE(report.contains(thai(2) + QStringLiteral("ใน"))) << "the focused MC is no paragraph of its own houses";
    in.houseListFocus = 0;
    EXPECT_TRUE(FactorsInHousesReport(chart, BuildHouseList(chart, in), chart.HouseCusps[0], 0, 0, triple)
                    .contains(QStringLiteral(" ของตุล\r\nT4,23,1")));
    // The Libra frame (22) reads the world houses' code 1, and leaves no factor out.
    const QString libra = FactorsInHousesReport(chart, list, chart.HouseCusps[0], 22, 2, triple);
    EXPECT_TRUE(libra.startsWith(thai(4) + QStringLiteral("ใน") + thai(23) + QStringLiteral(" ของตุล\r\nT4,23,1\r\n\r\n")))
        << libra.left(80).toStdString();
    EXPECT_TRUE(libra.contains(thai(2) + QStringLiteral("ใน")));
    EXPECT_FALSE(libra.contains(QStringLiteral(",23\r\n")) || libra.contains(QStringLiteral(" ของ") + thai(23)));
}
