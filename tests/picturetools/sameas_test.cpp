// The same-as window's scans and readings. Orbs and texts by hand from the default
// orbs (conjunction 7500, the 45 family 3900, squares 5700, the 22.5 family 2100
// arc-seconds, OrbPercent 25); the scans also against a plain transcription of their
// loops on random charts (bench/picturesameas_plain.h).
#include "picturetools/sameas.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "platform/encoding.h"
#include "../../bench/picturesameas_plain.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <map>
#include <random>

using namespace picturetools;
using engine::Angle;
using engine::ChartState;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr Angle D(double degrees) { return Angle(degrees * 3600 + 0.5); }
QString G(int code) { return QString(platform::GlyphChar(code)); }

// A chart of a few placed factors; only they are shown on the wheel.
struct Chart {
    ChartState chart;
    engine::ChartView view;
    SameAsRequest q;

    Chart() { engine::InitAspectTables(chart); }
    // factor -> position in every ring given; shown in rings 0..2.
    Chart& place(int ring, int factor, Angle at) {
        chart.ChartPositions[size_t(ring)][size_t(factor)] = at;
        q.glyphs.imgStarR[size_t(factor)] = q.glyphs.imgStarT[size_t(factor)] = q.glyphs.imgStarV[size_t(factor)] = true;
        return *this;
    }
    Chart& done() {
        for (int ring = 0; ring <= 3; ++ring) engine::MidpointPass(chart, view, ring);
        return *this;
    }
};

const SameAsRow* Find(const std::vector<SameAsRow>& rows, int i, int j, int k) {
    for (const auto& r : rows)
        if (r.i == i && r.j == j && r.k == k) return &r;
    return nullptr;
}

}  // namespace

// --- the orb of a candidate, at its bounds ---------------------------------------

TEST(SameAsScan, OrbBoundsOfMidpointsAndSingleFactors) {
    using namespace engine;
    struct Case {
        const char* what;
        int scan;               // 0 same-as, 1 the midpoint test
        int i, j, k;
        Angle d;                // the picture this far ahead of the factor (negative: behind)
        bool m2230, orb60;
        int orbSingle2230, orbFactor;
        const char* orbText;    // nullptr: no row
    } cases[] = {
        // midpoint ME/VE at 20 degrees, transit k at 20 - d, the radix repeating it exactly
        {"conjunction orb", 0, ME, VE, MA, 7500, false, false, 1, 1, "2.05"},
        {"one second more", 0, ME, VE, MA, 7501, false, false, 1, 1, nullptr},
        {"CheckOrb60 makes it 3690", 0, ME, VE, MA, 3690, false, true, 1, 1, "1.01"},
        {"CheckOrb60, one second more", 0, ME, VE, MA, 3691, false, true, 1, 1, nullptr},
        {"MC widened by OrbPercent", 0, ME, VE, MC, 9375, false, false, 1, 1, "2.36"},
        {"MC widened, one second more", 0, ME, VE, MC, 9376, false, false, 1, 1, nullptr},
        {"OrbFactor leaves midpoints", 0, ME, VE, MA, 7501, false, false, 1, 2, nullptr},
        {"behind the factor", 0, ME, VE, MA, -1830, false, false, 1, 1, "-0.30"},
        {"behind by less than a minute", 0, ME, VE, MA, -59, false, false, 1, 1, "0.00"},
        // single MO against SU (k < i), 22.5 degrees apart plus d
        {"22.5 family takes the 45 orb, not capped", 0, MO, MO, SU, 3900, true, true, 1, 1, "1.05"},
        {"the same, one second more", 0, MO, MO, SU, 3901, true, true, 1, 1, nullptr},
        {"22.5 family's own orb", 0, MO, MO, SU, 2100, true, true, 0, 1, "0.35"},
        {"its own orb, one second more", 0, MO, MO, SU, 2101, true, false, 0, 1, nullptr},
        {"OrbFactor 2 on a single conjunction", 0, MO, MO, SU, 15000, false, false, 1, 2, "4.10"},
        {"the same, one second more", 0, MO, MO, SU, 15001, false, false, 1, 2, nullptr},
        {"the same capped by CheckOrb60", 0, MO, MO, SU, 3691, false, true, 1, 2, nullptr},
        // the midpoint test: radix = directed, transit 22.5 degrees plus d behind
        {"test caps single class 9 too", 1, MO, MO, 22, 3690, true, true, 1, 1, "1.01"},
        {"test, one second more", 1, MO, MO, 22, 3691, true, true, 1, 1, nullptr},
        {"test without CheckOrb60", 1, MO, MO, 22, 3900, true, false, 1, 1, "1.05"},
        {"test widens a single MC", 1, MC, MC, 22, 9375 - D(22.5), false, false, 1, 1, "2.36"},
        {"OrbFactor plus OrbPercent on a single MC", 1, MC, MC, 22, 16875 - D(22.5), false, false, 1, 2, "4.41"},
        {"the same, one second more", 1, MC, MC, 22, 16876 - D(22.5), false, false, 1, 2, nullptr},
    };
    for (const Case& c : cases) {
        Chart ch;
        ch.chart.OrbSingle2230 = c.orbSingle2230;
        ch.chart.OrbFactor = c.orbFactor;
        ch.q.module2230 = c.m2230;
        ch.q.orb60 = c.orb60;
        std::vector<SameAsRow> rows;
        if (c.scan == 0 && c.i != c.j) {
            for (int ring : {0, 1}) ch.place(ring, c.i, D(10)).place(ring, c.j, D(30));
            ch.place(0, c.k, D(20)).place(1, c.k, D(20) - c.d);
            rows = ScanSameAs(ch.done().chart, ch.q).rows;
        } else if (c.scan == 0) {
            const Angle apart = c.m2230 ? D(22.5) : 0;
            ch.place(0, c.k, D(50)).place(0, c.i, D(50)).place(1, c.k, D(100)).place(1, c.i, D(100) + apart + c.d);
            rows = ScanSameAs(ch.done().chart, ch.q).rows;
        } else {
            ch.place(0, c.i, D(100)).place(2, c.i, D(100)).place(1, c.i, D(100) - D(22.5) - c.d);
            rows = ScanSameAsMidpoint(ch.done().chart, ch.q).rows;
        }
        const SameAsRow* r = Find(rows, c.i, c.j, c.k);
        ASSERT_EQ(r != nullptr, c.orbText != nullptr) << c.what;
        if (r) EXPECT_EQ(r->cell(SaOrb), QString::fromLatin1(c.orbText)) << c.what;
    }
}

// --- hand-built rows: texts, keys and the reciprocal rules --------------------------

TEST(SameAsScan, RowTextsKeysAndColours) {
    using namespace engine;
    // Transit MO square transit SU/ME exactly; the radix repeats it within 1 degree.
    Chart ch;
    ch.place(1, SU, D(10)).place(1, ME, D(30)).place(1, MO, D(110));
    ch.place(0, SU, D(200)).place(0, ME, D(220)).place(0, MO, D(300) + 3600);
    const auto listing = ScanSameAs(ch.done().chart, ch.q);
    EXPECT_EQ(listing.header2, QStringLiteral("T"));
    EXPECT_EQ(listing.header4, QStringLiteral("!!"));
    EXPECT_EQ(listing.typeText, QStringLiteral("Same As"));
    const SameAsRow* r = Find(listing.rows, SU, ME, MO);
    ASSERT_NE(r, nullptr);
    const auto& n = Names();
    const QStringList expect{
        "", n.FactorGlyphs[MO], G(229), n.FactorGlyphs[SU] + "/" + n.FactorGlyphs[ME], "-90", "0.00", "3", "6", "4",
        "00040", "04", "0306", "0603", "00000000", "2", G(229), "00040", "1"};
    for (int col = 1; col <= kSameAsColumns; ++col) EXPECT_EQ(r->cell(col), expect[col - 1]) << "column " << col;
    EXPECT_EQ(r->factorColour, kRowColourRed);   // MO is personal
    EXPECT_EQ(r->pictureColour, kRowColourBlue); // one of SU, ME
    EXPECT_EQ(r->orbColour, kRowColourRed);
    EXPECT_TRUE(r->orbBold);

    // SU and ME 20 degrees apart are no pair in aspect; 22.5 apart they are (the mark).
    Chart pair;
    pair.place(1, SU, D(10)).place(1, ME, D(32.5)).place(1, MO, D(111.25) - 1200);
    pair.place(0, SU, D(10)).place(0, ME, D(32.5)).place(0, MO, D(111.25));
    const auto marked = ScanSameAs(pair.done().chart, pair.q).rows;
    const SameAsRow* m = Find(marked, SU, ME, MO);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->cell(SaPicture), n.FactorGlyphs[SU] + "/" + n.FactorGlyphs[ME] + " " + G(149));
    EXPECT_EQ(m->cell(SaOrb), QStringLiteral("0.20"));
    EXPECT_EQ(m->orbColour, kRowColourBlue);
    EXPECT_FALSE(m->orbBold);
}

TEST(SameAsScan, ReciprocalRules) {
    using namespace engine;
    // Transit SU square radix SU: k = i = j needs no confirmation.
    Chart ch;
    ch.place(0, SU, D(100)).place(1, SU, D(190)).place(0, MO, D(100)).place(1, MO, D(47));
    ch.done();
    auto rows = ScanReciprocal(ch.chart, ch.q, 0).rows;
    const SameAsRow* self = Find(rows, SU, SU, SU);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->cell(SaAngle), QStringLiteral("-90"));
    EXPECT_EQ(self->cell(SaRing), QStringLiteral("0"));
    // Transit SU on radix MO, but radix SU 53 degrees from transit MO: no exchange.
    EXPECT_EQ(Find(rows, MO, MO, SU), nullptr);
    // Transit MO 45 degrees from radix SU: the exchange confirms.
    ch.place(1, MO, D(55)).done();
    rows = ScanReciprocal(ch.chart, ch.q, 0).rows;
    EXPECT_NE(Find(rows, MO, MO, SU), nullptr);
    // k above i is left out (the pair is listed once).
    EXPECT_EQ(Find(rows, SU, SU, MO), nullptr);
    // The same exchange with the directed ring; a hidden directed glyph leaves the
    // pair out of T=V, not of T=R.
    ch.place(2, SU, D(100)).place(2, MO, D(100)).done();
    EXPECT_NE(Find(ScanReciprocal(ch.chart, ch.q, 2).rows, MO, MO, SU), nullptr);
    ch.q.glyphs.imgStarV[MO] = false;
    EXPECT_EQ(Find(ScanReciprocal(ch.chart, ch.q, 2).rows, MO, MO, SU), nullptr);
    EXPECT_NE(Find(ScanReciprocal(ch.chart, ch.q, 0).rows, MO, MO, SU), nullptr);
}

TEST(SameAsScan, TransitToDirectedListsRingTwoThenRingThree) {
    using namespace engine;
    Chart ch;
    ch.q.mode = SameAsReciprocalDirected;
    for (int ring : {2, 3}) ch.place(ring, SU, D(100));
    ch.place(1, SU, D(100) + 600);
    const auto listing = RunSameAsMode(ch.done().chart, ch.q);
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(listing.rows[0].ring, 2);
    EXPECT_EQ(listing.rows[1].ring, 3);
    EXPECT_EQ(listing.header4, QStringLiteral("V !"));
    EXPECT_EQ(listing.rows[0].cell(SaPicture), Names().FactorGlyphs[SU]);
    EXPECT_EQ(listing.rows[1].cell(SaPicture), Names().FactorGlyphs[SU] + G(217));
    EXPECT_EQ(listing.rows[1].cell(SaOrb), QStringLiteral("-0.10"));
}

TEST(SameAsScan, MidpointTestRowsAndHiddenGlyphs) {
    using namespace engine;
    Chart ch;
    ch.place(0, SU, D(10)).place(0, MO, D(30)).place(2, SU, D(12)).place(2, MO, D(32)).place(1, SU, D(11)).place(1, MO, D(31));
    ch.q.glyphs = {};  // the test lists hidden factors as well
    const auto listing = ScanSameAsMidpoint(ch.done().chart, ch.q);
    EXPECT_EQ(listing.header2, QString());
    EXPECT_EQ(listing.header4, QStringLiteral("T"));
    EXPECT_EQ(listing.typeText, QStringLiteral("T=R/V"));
    const SameAsRow* r = Find(listing.rows, SU, MO, 22);
    ASSERT_NE(r, nullptr);
    for (int col : {int(SaFactor), int(SaNatalGlyph), int(SaNatalCode), int(SaRing)})
        EXPECT_EQ(r->cell(col), QString()) << "column " << col;
    EXPECT_EQ(r->cell(SaK), QStringLiteral("22"));
    EXPECT_EQ(r->cell(SaOrb), QStringLiteral("0.00"));
    EXPECT_TRUE(ScanSameAs(ch.chart, ch.q).rows.empty());
}

// --- against a plain transcription of the loops ------------------------------------

using plainpictures::sameas::Plain;
using plainpictures::sameas::PlainRow;

TEST(SameAsScan, AgreesWithThePlainLoopsOnRandomCharts) {
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> pos(1, 1296000), jitter(-9000, 9000), coin(0, 99);
    std::map<int, size_t> listed;  // rows found by scan kind, to know the comparison is not empty
    for (int round = 0; round < 60; ++round) {
        Chart ch;
        ch.chart.OrbFactor = 1 + coin(rng) % 2;
        ch.chart.OrbSingle2230 = coin(rng) % 2;
        const Angle arc = pos(rng) % D(70);
        for (int f = 0; f <= 22; ++f) {
            const Angle radix = pos(rng);
            ch.chart.ChartPositions[0][f] = radix;
            // half the transit factors near their radix place (same-as rows), some near the directed
            ch.chart.ChartPositions[1][f] = coin(rng) < 50 ? (radix + jitter(rng) + 1296000) % 1296000 + 1 : pos(rng);
            ch.chart.ChartPositions[2][f] = (radix + arc) % 1296000 + 1;
            ch.chart.ChartPositions[3][f] = (radix - arc + 1296000) % 1296000 + 1;
            ch.q.glyphs.imgStarR[f] = coin(rng) < 90;
            ch.q.glyphs.imgStarT[f] = coin(rng) < 90;
            ch.q.glyphs.imgStarV[f] = coin(rng) < 90;
        }
        ch.done();
        ch.q.module2230 = coin(rng) < 50;
        ch.q.orb60 = coin(rng) < 40;
        ch.q.single = coin(rng) < 20;
        ch.q.directedFilter = coin(rng) < 40;
        for (int kind = 0; kind < 4; ++kind) {
            Plain plain{ch.chart, ch.q, {}};
            SameAsListing got;
            if (kind == 0) plain.sameAs(), got = ScanSameAs(ch.chart, ch.q);
            if (kind == 1) plain.reciprocal(0), got = ScanReciprocal(ch.chart, ch.q, 0);
            if (kind == 2) {
                plain.reciprocal(2), plain.reciprocal(3);
                ch.q.mode = SameAsReciprocalDirected;
                got = RunSameAsMode(ch.chart, ch.q);
            }
            if (kind == 3) plain.midpointTest(), got = ScanSameAsMidpoint(ch.chart, ch.q);
            ASSERT_EQ(got.rows.size(), plain.rows.size()) << "round " << round << " kind " << kind;
            listed[kind] += got.rows.size();
            for (size_t n = 0; n < got.rows.size(); ++n) {
                const SameAsRow& r = got.rows[n];
                const PlainRow& p = plain.rows[n];
                for (int col = 1; col <= kSameAsColumns; ++col)
                    ASSERT_EQ(r.cell(col), p.cells[col - 1]) << "round " << round << " kind " << kind << " row " << n
                                                              << " column " << col;
                ASSERT_EQ(r.factorColour, p.factorColour) << round << "/" << kind << "/" << n;
                ASSERT_EQ(r.pictureColour, p.pictureColour) << round << "/" << kind << "/" << n;
                ASSERT_EQ(r.orbColour, p.orbColour) << round << "/" << kind << "/" << n;
                ASSERT_EQ(r.orbBold, p.bold) << round << "/" << kind << "/" << n;
            }
        }
    }
    for (int kind = 0; kind < 4; ++kind) EXPECT_GT(listed[kind], 20u) << "kind " << kind;
}
