// The same-as window's scans and readings. Orbs and texts by hand from the default
// orbs (conjunction 7500, the 45 family 3900, squares 5700, the 22.5 family 2100
// arc-seconds, OrbPercent 25); the scans also against a plain transcription of their
// loops on random charts.
#include "picturetools/sameas.h"

#include "engine/aspects.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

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

namespace {

struct PlainRow {
    QStringList cells;
    int32_t factorColour, pictureColour, orbColour;
    bool bold;
};

struct Plain {
    ChartState& s;
    const SameAsRequest& q;
    std::vector<PlainRow> rows;

    Angle P(int ring, int f) const { return s.ChartPositions[ring][f]; }
    Angle MP(int ring, int i, int j) const { return s.MidpointTable[ring][i][j]; }
    bool R(int f) const { return q.glyphs.imgStarR[f]; }
    bool T(int f) const { return q.glyphs.imgStarT[f]; }
    bool V(int f) const { return q.glyphs.imgStarV[f]; }
    long M() const { return q.module2230 ? 81000 : 162000; }

    int classOf(long X, long Y) const {
        const int qq = int(std::nearbyint((std::labs(X - Y) + 7200.0) / double(M())));
        if (M() == 81000) return qq % 2 == 1 ? 9 : qq / 2;
        return qq;
    }
    long orbOf(int n, bool single, bool wide, bool capEvery) const {
        double v = single ? s.OrbFactor : 1;
        if (wide) v = v + s.OrbPercent / 100.0;
        long F = std::lrint(s.AspectOrbs[n] * v);
        if (s.OrbSingle2230 == 1 && n == 9) F = std::lrint(s.AspectOrbs[1] * v);
        if (n == 9 && single && s.OrbSingle2230 == 1 && !capEvery) return F;
        if (q.orb60 && F > 3630) F = 3690;
        return F;
    }
    bool hit(long X, long Y, long F) const {
        const long d = std::labs(X % M() - Y % M());
        return d <= F || d >= M() - F;
    }
    bool dh(long a, long b) const { return engine::AspectHitOrb(s, Angle(a), Angle(b), 1, 2); }

    static QString pad2(int n) { return n <= 9 ? "0" + QString::number(n) : QString::number(n); }

    void add(int i, int j, int k, long X, long Y, int n, long F, int ring, int pairRing, int c) {
        const auto& names = engine::Names();
        const auto& t = engine::Aspects();
        PlainRow row;
        QStringList& x = row.cells;
        const bool test = k == 22;
        x << QString() << (test ? QString() : names.FactorGlyphs[k]) << t.AspectGlyphs45[n];
        QString pic = names.FactorGlyphs[i];
        if (i != j) pic += "/" + names.FactorGlyphs[j];
        if (ring == 3) pic += G(217);
        if (i != j && !engine::AspectMark(s, P(pairRing, i), P(pairRing, j), 1, 1, 22).isEmpty()) pic += " " + G(149);
        x << pic;
        long sdiff = X - Y;
        if (sdiff < 0) sdiff += 1296000;
        double a = double((sdiff + 40501) / 81000) * 22.5;
        if (a > 180) a -= 360;
        x << (s.AspectAngleTable[n] == 360 ? QString("0") : QString::number(a, 'g', 10));
        const long xm = X % M(), ym = Y % M(), d = std::labs(xm - ym);
        const long orb = d <= F ? d : M() - d;
        const bool neg = d <= F ? xm < ym : xm > ym;
        QString ot = QString("%1.%2").arg(orb / 3600).arg((orb % 3600) / 60, 2, 10, QChar('0'));
        if (neg && ot != "0.00") ot = "-" + ot;
        x << ot << QString::number(i) << QString::number(j) << QString::number(k) << "0" + t.AspectFormulaCodes[n]
          << pad2(k) << pad2(i) + pad2(j) << pad2(j) + pad2(i) << QString("%1").arg(orb, 8, 10, QChar('0'))
          << QString::number(n);
        if (test) x << "" << "" << "";
        else x << t.AspectGlyphs45[c] << "0" + t.AspectFormulaCodes[c] << QString::number(ring);
        const double shown = double(orb / 3600) + double((orb % 3600) / 60) / 100.0;
        const double red = n == 9 ? 0.10 : 0.15, blue = n == 9 ? 0.20 : 0.30;
        row.orbColour = shown <= red + 1e-9 ? 249 : shown <= blue + 1e-9 ? 16711680 : -1;
        row.bold = ot == "0.00";
        row.factorColour = !test && k <= 5 ? 249 : -1;
        const int personal = (i <= 5) + (j <= 5);
        row.pictureColour = personal == 2 ? 249 : personal == 1 ? 16711680 : -1;
        rows.push_back(row);
    }

    void sameAs() {
        for (int k = 0; k <= 21; ++k)
            for (int i = 0; i <= 21; ++i)
                for (int j = 1; j <= 21; ++j) {
                    if (k == i || k == j) continue;
                    if (j < i) continue;
                    if (!T(k) || !R(k) || !R(i) || !R(j) || !T(i) || !T(j)) continue;
                    if (i == j && !(k < i)) continue;
                    if (i != j && q.single) continue;
                    const long X = MP(1, i, j), Y = P(1, k);
                    const int n = classOf(X, Y);
                    const bool wide = (i != j && (k == 1 || k == 2)) || (i == j && (i == 1 || i == 2));
                    const long F = orbOf(n, i == j, wide, false);
                    if (!hit(X, Y, F)) continue;
                    const long radixPicture = i == j ? P(0, i) : MP(0, i, j);
                    if (engine::AspectMark(s, radixPicture, P(0, k), 1, i == j ? 32 : 1, -1) != " !!") continue;
                    if (q.directedFilter && !directedPasses(i, j, k, 2, true)) continue;
                    add(i, j, k, X, Y, n, F, 1, 1, engine::AspectIndex2230(s, P(0, k), radixPicture));
                }
    }
    void reciprocal(int ring) {
        for (int k = ring == 0 ? 1 : 0; k <= 21; ++k)
            for (int i = 0; i <= 21; ++i)
                for (int j = 1; j <= 21; ++j) {
                    if (j < i) continue;
                    if (!T(k) || !T(i) || !T(j)) continue;
                    if (ring == 0 && (!R(i) || !R(j))) continue;
                    if (ring != 0 && (!V(i) || !V(j))) continue;
                    if (i == j && !(k <= i)) continue;
                    if (i != j && q.single) continue;
                    const long X = MP(ring, i, j), Y = P(1, k);
                    const int n = classOf(X, Y);
                    const bool wide = (i != j && (k == 1 || k == 2)) || (i == j && (i == 1 || i == 2));
                    const long F = orbOf(n, i == j, wide, false);
                    if (!hit(X, Y, F)) continue;
                    const long transitPicture = i == j ? P(1, i) : MP(1, i, j);
                    if (!(k == i && i == j) && engine::AspectMark(s, P(ring, k), transitPicture, 1, 1, 0) != " !")
                        continue;
                    if (q.directedFilter && i != j && !directedPasses(i, j, k, ring == 3 ? 3 : 2, false)) continue;
                    add(i, j, k, X, Y, n, F, ring, ring, engine::AspectIndex2230(s, P(ring, k), transitPicture));
                }
    }
    void midpointTest() {
        for (int i = 0; i <= 21; ++i)
            for (int j = 1; j <= 21; ++j) {
                if (j < i) continue;
                Angle a = MP(0, i, j), b = MP(2, i, j);
                const long X = engine::RoundHalfEven(engine::Midpoint(a, b)), Y = MP(1, i, j);
                const int n = classOf(X, Y);
                const long F = orbOf(n, i == j, i == j && (i == 1 || i == 2), true);
                if (!hit(X, Y, F)) continue;
                add(i, j, 22, X, Y, n, F, -1, 1, 0);
            }
    }
    bool directedPasses(int i, int j, int k, int v, bool singles) const {
        if (i != j)
            return dh(P(v, k), MP(0, i, j)) || dh(P(0, k), MP(v, i, j)) || dh(P(0, i), P(v, j)) || dh(P(v, i), P(0, j));
        if (!singles) return true;
        for (int z = 0; z <= 5; ++z) {
            if (z == k || z == i) continue;
            if (R(z) && dh(P(2, k), P(0, z))) return true;
            if (R(z) && dh(P(2, i), P(0, z))) return true;
            if (V(z) && dh(P(0, k), P(2, z))) return true;
            if (V(z) && dh(P(0, i), P(2, z))) return true;
        }
        return false;
    }
};

}  // namespace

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
