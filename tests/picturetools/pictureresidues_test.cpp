// The residues the scans test candidates on, against the pictures the lists build
// (engine::Midpoint with its arc rules): for every triple of a chart whose positions
// sit on the places where the arc choice and the rounding of halves turn (whole
// circles, exact oppositions, quadrant edges, odd sums), the residue by each module
// must equal the picture's. A residue that differs would drop a row from a list.
#include "picturetools/pictureresidues.h"

#include "engine/angles.h"
#include "engine/aspects.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace picturetools;
using engine::Angle;

namespace {

constexpr int kLast = 21;
constexpr Angle kModules[] = {kModule225, kModule45};

// Positions where a midpoint turns: a whole circle (a cell may hold 1296000), both
// ends of the quadrants and of the half circle, and odd seconds for the halves.
engine::ChartState EdgeChart(unsigned seed) {
    static const Angle kEdges[] = {0,      1,      2,      81000,  161999, 162000, 162001,  323999, 324000,
                                   324001, 647999, 648000, 648001, 971999, 972000, 1295999, 1296000};
    constexpr int n = int(std::size(kEdges));
    engine::ChartState chart;
    engine::InitAspectTables(chart);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::uniform_int_distribution<Angle> any(0, 1295999);
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f)
            chart.ChartPositions[r][f] = f % 5 == 4 ? any(rng) : kEdges[pick(rng)];
    return chart;
}

Angle Residue(int64_t v, Angle m) { return Angle(((v % m) + m) % m); }

}  // namespace

TEST(PictureResidues, HalfSumRoundsHalvesToEven) {
    struct Case {
        int64_t x, y, expect;
    } cases[] = {
        {1, 2, 2}, {2, 3, 2}, {4, 4, 4}, {-1, 0, 0}, {-3, 0, -2}, {1295999, 1296000, 1296000}, {0, 1295999, 648000},
    };
    for (const Case& c : cases) EXPECT_EQ(HalfSum(c.x, c.y), c.expect) << c.x << " / " << c.y;
}

TEST(PictureResidues, EveryFamilyAndRingHasThePicturesResidue) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const engine::ChartState chart = EdgeChart(seed);
        for (int family = 0; family < kFamilyCount; ++family)
            for (const FamilyRule* rule : {&SensitiveFamilyRule(family), &MultiRingFamilyRule(family)})
                for (int ring = 0; ring < 4; ++ring) {
                    const FamilyResidues residue(chart, *rule, ring, kLast);
                    for (int a = 0; a <= kLast; ++a)
                        for (int b = 0; b <= kLast; ++b)
                            for (int c = 0; c <= kLast; ++c) {
                                const Angle x = FamilyPicture(chart, *rule, ring, a, b, c);
                                for (Angle m : kModules)
                                    ASSERT_EQ(Residue(residue(a, b, c), m), x % m)
                                        << "seed " << seed << " family " << family << " ring " << ring << " triple "
                                        << a << " " << b << " " << c << " module " << m;
                            }
                }
    }
}

TEST(PictureResidues, MidpointOfTwoRingPicturesHasItsResidue) {
    // The t=r/v picture: the midpoint of a radix and a directed picture, the A/B//C
    // family three midpoints deep.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const engine::ChartState chart = EdgeChart(seed);
        for (int family = 0; family < kFamilyCount; ++family) {
            const FamilyRule& rule = MultiRingFamilyRule(family);
            const FamilyResidues radix(chart, rule, kRingRadix, kLast), directed(chart, rule, kRingDirected, kLast);
            for (int a = 0; a <= kLast; ++a)
                for (int b = 0; b <= kLast; ++b)
                    for (int c = 0; c <= kLast; ++c) {
                        Angle r = FamilyPicture(chart, rule, kRingRadix, a, b, c);
                        Angle v = FamilyPicture(chart, rule, kRingDirected, a, b, c);
                        const Angle x = engine::RoundHalfEven(engine::Midpoint(r, v)) % kCircle;
                        for (Angle m : kModules)
                            ASSERT_EQ(Residue(HalfSum(radix(a, b, c), directed(a, b, c)), m), x % m)
                                << "seed " << seed << " family " << family << " triple " << a << " " << b << " "
                                << c << " module " << m;
                    }
        }
    }
}
