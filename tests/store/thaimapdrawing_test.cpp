// What the map pictures draw: every shipped province seat and Bangkok district lands
// where the pointer rule reads its own coordinates, the graticule lines sit on the
// whole degrees (10 minutes on Bangkok) the rule reads, and the reader leaves out
// rows it cannot read.
#include "store/thaimapdrawing.h"
#include "store/thaimap.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Degrees and minutes as the pointer rule writes them, from decimal degrees.
int TotalMinutes(double degrees) { return int(std::lround(degrees * 60.0)); }
int TotalMinutes(int deg, int min) { return deg * 60 + min; }

TEST(ThaiMapDrawing, SeatsLieWhereThePointerReadsThem) {
    const store::ThaiMapSources& sources = store::ShippedThaiMapSources();
    ASSERT_EQ(sources.districts.size(), 928u);

    const auto check = [&](int picture, size_t expectSeats) -> store::ThaiMapDrawing {
        const store::ThaiMapDrawing d = store::DrawThaiMap(picture, sources);
        EXPECT_EQ(d.seats.size(), expectSeats) << "picture " << picture;
        for (const store::MapSeat& seat : d.seats) {
            const auto place = store::MapPlaceAt(picture, seat.at.x(), seat.at.y());
            EXPECT_TRUE(place);
            // The seat's own row: a province seat by its province's name, a Bangkok
            // district by its own (both unique).
            const store::ThaiMapSources::Seat* row = nullptr;
            for (const auto& s : sources.districts)
                if ((s.code % 100 == 1 && s.province == seat.name) || (s.code / 100 == 10 && s.name == seat.name))
                    row = &s;
            if (!place || !row) {
                ADD_FAILURE() << "no row for " << seat.name.toStdString();
                continue;
            }
            // Half a minute of rounding on each side of the rule.
            EXPECT_NEAR(TotalMinutes(place->LongDeg, place->LongMin), TotalMinutes(row->longitude), 1)
                << picture << " " << seat.name.toStdString();
            EXPECT_NEAR(TotalMinutes(place->LatDeg, place->LatMin), TotalMinutes(row->latitude), 1)
                << picture << " " << seat.name.toStdString();
        }
        return d;
    };
    // The whole country holds all 77 seats; Bangkok's picture its 50 districts (its own
    // seat among them) and the seats of Nonthaburi, Samut Prakan and Pathum Thani.
    check(0, 77);
    const store::ThaiMapDrawing bangkok = check(4, 53);
    int districts = 0;
    for (const auto& s : bangkok.seats) districts += s.provinceSeat ? 0 : 1;
    EXPECT_EQ(districts, 49);

    // Phra Nakhon (13.75398 N, 100.50144 E) by the Bangkok rule: 130 twips a minute
    // from 100°18' (X = -20) and 14°04' (Y = 4680 - 36 * 130 = 0).
    bool found = false;
    for (const auto& s : bangkok.seats) {
        if (s.name != QStringLiteral("พระนคร")) continue;
        found = true;
        EXPECT_NEAR(s.at.x(), (0.50144 * 60 - 18) * 130 - 20, 0.01);
        EXPECT_NEAR(s.at.y(), 4680 - (0.75398 * 60 - 28) * 130, 0.01);
    }
    EXPECT_TRUE(found);

    // The regional pictures keep only the seats inside them.
    for (int picture = 1; picture <= 3; ++picture) {
        const store::ThaiMapDrawing d = store::DrawThaiMap(picture, sources);
        EXPECT_GT(d.seats.size(), 10u) << picture;
        EXPECT_LT(d.seats.size(), 77u) << picture;
        for (const auto& s : d.seats) EXPECT_TRUE(d.bounds.contains(s.at)) << picture;
    }
    EXPECT_TRUE(store::DrawThaiMap(5, sources).shapes.empty());
    EXPECT_TRUE(store::DrawThaiMap(-1, sources).seats.empty());
}

TEST(ThaiMapDrawing, GraticuleOnTheRulesDegrees) {
    const store::ThaiMapSources& sources = store::ShippedThaiMapSources();
    // Country picture: 97° + (X + 295) / 635 spans 97.46..105.69 E, 5 + (9870 - Y) / 635
    // spans 5.52..20.54 N. Bangkok: 100°18.2'..100°58.3' E and 13°27.5'..14°04.0' N.
    struct Case { int picture; QList<int> meridians, parallels; } cases[] = {
        {0, {98 * 60, 99 * 60, 100 * 60, 101 * 60, 102 * 60, 103 * 60, 104 * 60, 105 * 60},
         {6 * 60, 7 * 60, 8 * 60, 9 * 60, 10 * 60, 11 * 60, 12 * 60, 13 * 60, 14 * 60, 15 * 60, 16 * 60, 17 * 60,
          18 * 60, 19 * 60, 20 * 60}},
        {4, {6020, 6030, 6040, 6050}, {810, 820, 830, 840}},
    };
    for (const Case& c : cases) {
        const store::ThaiMapDrawing d = store::DrawThaiMap(c.picture, sources);
        QList<int> meridians, parallels;
        for (const auto& line : d.grid) {
            (line.meridian ? meridians : parallels) << line.minutes;
            // The pointer on the line reads the line's whole minute.
            const QPointF mid = (line.from + line.to) / 2;
            const auto place = store::MapPlaceAt(c.picture, mid.x(), mid.y());
            ASSERT_TRUE(place);
            const int read = line.meridian ? TotalMinutes(place->LongDeg, place->LongMin)
                                           : TotalMinutes(place->LatDeg, place->LatMin);
            EXPECT_EQ(read, line.minutes) << c.picture;
        }
        EXPECT_EQ(meridians, c.meridians) << c.picture;
        EXPECT_EQ(parallels, c.parallels) << c.picture;
    }
    // The 100th meridian on the country picture: X = 3 * 635 - 295.
    const store::ThaiMapDrawing d = store::DrawThaiMap(0, sources);
    EXPECT_DOUBLE_EQ(d.grid[2].from.x(), 1610.0);
}

TEST(ThaiMapDrawing, ReaderKeepsTheReadableRows) {
    const QString outlines = QStringLiteral(
        "TH-10\t100.5,13.7\t100.6,13.7\t100.6,13.8\n"
        "104\t98,17\t98.5,17\t98.5,18\n"
        "TH-11\t100.5,13.7\t100.6,13.7\n"              // two points: no ring
        "TH-12\t100.5,13.7\tx,13.7\t100.6,13.8\t100.7,13.9\n");   // a bad point is left out
    const QString districts = QStringLiteral(
        "Code\tThai\tEnglish\tProvince\tLat\tLong\tGeoNameId\n"
        "1001\tพระนคร\tPhra Nakhon\tกรุงเทพมหานคร\t13.75398\t100.50144\t1609350\n"
        "1002\tดุสิต\tDusit\tกรุงเทพมหานคร\tnorth\t100.51977\t1610858\n"
        "5001\tเมืองเชียงใหม่\tMueang Chiang Mai\tเชียงใหม่\t18.79038\t98.98468\n");
    const store::ThaiMapSources s = store::ReadThaiMapSources(outlines, districts);
    ASSERT_EQ(s.outlines.size(), 3u);
    EXPECT_EQ(s.outlines[2].ring.size(), 3u);
    ASSERT_EQ(s.districts.size(), 2u);
    EXPECT_EQ(s.districts[1].province, QStringLiteral("เชียงใหม่"));

    // Neighbours are drawn first, under the provinces.
    const store::ThaiMapDrawing d = store::DrawThaiMap(0, s);
    ASSERT_EQ(d.shapes.size(), 3u);
    EXPECT_FALSE(d.shapes[0].thai);
    EXPECT_TRUE(d.shapes[1].thai && d.shapes[2].thai);
    // Both seats (codes ..01) on the country picture, named by their provinces.
    ASSERT_EQ(d.seats.size(), 2u);
    EXPECT_EQ(d.seats[1].name, QStringLiteral("เชียงใหม่"));
}

}  // namespace
