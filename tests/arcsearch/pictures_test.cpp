// The picture-list windows frmFormulaArc (directed picture = natal P) and
// frmFormulaBorn (natal picture = directed P) on a small hand-made chart: which ticked
// pictures take part, their arcs and classes by hand, the seventh pass, the row texts
// and hand-back, the hit click and the walk under their rules over a stub Sun.
#include "arcsearch/pictures.h"

#include "arcsearch/search.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <vector>

using namespace arcsearch;

namespace {

constexpr Angle kDeg = 3600;

// SU 10, MO 20, VE 130, MA 50, JU 100, SA 200, Vx 300 degrees; the natal midpoint
// MO/JU 60 degrees. Only the glyphs named by show() are shown.
struct Chart {
    engine::ChartState state;
    std::array<bool, engine::kFactorCount> shown{};

    Chart() {
        const std::pair<int, int> at[] = {{engine::SU, 10}, {engine::MO, 20},  {engine::VE, 130}, {engine::MA, 50},
                                          {engine::JU, 100}, {engine::SA, 200}, {engine::Vx, 300}};
        for (auto [f, deg] : at) state.ChartPositions[0][size_t(f)] = deg * kDeg;
        state.MidpointTable[0][engine::JU][engine::MO] = 60 * kDeg;
        state.MidpointTable[0][engine::MO][engine::JU] = 60 * kDeg;
    }
    Chart& show(std::initializer_list<int> factors) {
        for (int f : factors) shown[size_t(f)] = true;
        return *this;
    }
};

struct Expected {
    int a, b, c, p, k;
    Angle arc;
    int cls;
    int kind;
};

void ExpectRows(const std::vector<RelationRow>& rows, const std::vector<Expected>& expected, const char* what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
        const RelationRow& r = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.a, e.a) << what << " row " << i;
        EXPECT_EQ(r.b, e.b) << what << " row " << i;
        EXPECT_EQ(r.c, e.c) << what << " row " << i;
        EXPECT_EQ(r.p, e.p) << what << " row " << i;
        EXPECT_EQ(r.k, e.k) << what << " row " << i;
        EXPECT_EQ(r.arc, e.arc) << what << " row " << i;
        EXPECT_EQ(r.cls, e.cls) << what << " row " << i;
        EXPECT_EQ(r.kind, e.kind) << what << " row " << i;
    }
}

QString G(int code) { return QString(platform::GlyphChar(code)); }

using engine::JU, engine::MA, engine::ME, engine::MO, engine::SA, engine::SU, engine::VE, engine::Vx;

}  // namespace

TEST(PictureLists, WhichTickedPicturesAreTimedAndTheirArcs) {
    // Against SU (10), modulus 90:
    //  JU+SA-MA = 250.  Arc: 10 - 250 -> 120 mod 90 = 30; the picture directed to 280,
    //    |10 - 280| = 270: class 6.  Born: 250 - 10 = 240 -> 60; SU directed to 70,
    //    |250 - 70| = 180: class 4.
    //  MO/JU = 60.  Arc: 10 - 60 -> 310 -> 40; 100 against 10: square (2).  Born: 50;
    //    SU directed to 60 on the midpoint: class 0.
    //  Vx+SA-MA = 450 -> 90.  Arc: 10 - 90 -> 280 -> 10; 100 against 10: 2.  Born: 80;
    //    SU directed to 90: class 0.
    // Left out: a single factor, a house (B 25), the Vertex as second factor, and
    // factors outside the table.
    const std::vector<TickedPicture> ticked{
        {JU, SA, MA}, {MO, JU, -1}, {MA, -1, -1}, {JU, 25, -1}, {JU, Vx, MA}, {Vx, SA, MA},
        {30, SA, MA}, {JU, SA, 40}, {-1, SA, MA}, {JU, -1, MA},
    };
    Chart chart;
    chart.show({SU});
    ExpectRows(BuildFormulaArcList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked),
               {{Vx, SA, MA, SU, 0, 10 * kDeg, 2, 2},
                {JU, SA, MA, SU, 0, 30 * kDeg, 6, 2},
                {MO, JU, -1, SU, 0, 40 * kDeg, 2, 1}},
               "frmFormulaArc");
    ExpectRows(BuildFormulaBornList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked),
               {{MO, JU, -1, SU, 0, 50 * kDeg, 0, 1},
                {JU, SA, MA, SU, 0, 60 * kDeg, 4, 2},
                {Vx, SA, MA, SU, 0, 80 * kDeg, 0, 2}},
               "frmFormulaBorn");

    // Nothing ticked, or no personal point shown: no rows.
    EXPECT_TRUE(BuildFormulaArcList(chart.state, chart.shown, ArcModulusOfOption(0), 0, {}).empty());
    Chart hidden;
    EXPECT_TRUE(BuildFormulaBornList(hidden.state, hidden.shown, ArcModulusOfOption(2), 0, ticked).empty());
}

TEST(PictureLists, MultiplesArcTurnsAndEveryShownPersonalPoint) {
    // JU+SA-MA (250) in frmFormulaArc with 22:30 and ArcTurns 1: against SU the base
    // arc 30 mod 22.5 = 7.5, raised to 97.5, then 120, 142.5, 165; the picture directed
    // to 347.5, 10, 32.5, 55 against SU at 10: distances 337.5 (n 15, class 9), 0 (0),
    // 22.5 (9), 45 (1).
    // Against MO (20) too: 20 - 250 -> 130 mod 22.5 = 17.5 -> 107.5, 130, 152.5, 175;
    // directed to 357.5, 20, 42.5, 65: 337.5 (9), 0 (0), 22.5 (9), 45 (1).
    const std::vector<TickedPicture> ticked{{JU, SA, MA}};
    Chart chart;
    chart.show({SU, MO});
    ExpectRows(BuildFormulaArcList(chart.state, chart.shown, ArcModulusOfOption(2), 1, ticked),
               {{JU, SA, MA, SU, 0, 351000, 9, 2},
                {JU, SA, MA, MO, 0, 387000, 9, 2},
                {JU, SA, MA, SU, 1, 432000, 0, 2},
                {JU, SA, MA, MO, 1, 468000, 0, 2},
                {JU, SA, MA, SU, 2, 513000, 9, 2},
                {JU, SA, MA, MO, 2, 549000, 9, 2},
                {JU, SA, MA, SU, 3, 594000, 1, 2},
                {JU, SA, MA, MO, 3, 630000, 1, 2}},
               "22:30, ArcTurns 1");
    // A picture that holds P and stands on it at birth (SU+MA-NE with NE on MA, timed
    // against SU): no base row, the multiples only; with 90 nothing.
    Chart onP;
    onP.show({SU});
    onP.state.ChartPositions[0][engine::NE] = 50 * kDeg;
    const std::vector<TickedPicture> holdsSun{{SU, MA, engine::NE}};
    EXPECT_TRUE(BuildFormulaArcList(onP.state, onP.shown, ArcModulusOfOption(0), 0, holdsSun).empty());
    ExpectRows(BuildFormulaBornList(onP.state, onP.shown, ArcModulusOfOption(1), 0, holdsSun),
               {{SU, MA, engine::NE, SU, 1, 45 * kDeg, 1, 2}}, "on P, 45");
}

TEST(PictureLists, SeventhPassTimesThreeFactorPicturesAgainstTheirOwnC) {
    // Only ME shown: no personal pass runs, the seventh times each three-factor picture
    // whose C is ME or later against natal C.
    //  JU+SA-MA (250) on MA (50): Arc 50 - 250 -> 160 -> 70, the picture directed to
    //    320 against 50: 270, class 6.  Born 200 -> 20, MA directed to 70 against 250:
    //    180, class 4.
    //  MO+SA-VE (90) on VE (130): Arc 40, directed to 130: 0.  Born 90 - 130 -> 320 ->
    //    50, VE directed to 180 against 90: square (2).
    // The midpoint and the picture with C = AS between them are passed over; the
    // pictures after them are still timed.
    const std::vector<TickedPicture> ticked{{JU, SA, MA}, {MO, JU, -1}, {JU, SA, engine::AS}, {MO, SA, VE}};
    Chart chart;
    chart.show({ME});
    ExpectRows(BuildFormulaArcList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked),
               {{MO, SA, VE, VE, 0, 40 * kDeg, 0, 2}, {JU, SA, MA, MA, 0, 70 * kDeg, 6, 2}}, "frmFormulaArc");
    ExpectRows(BuildFormulaBornList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked),
               {{JU, SA, MA, MA, 0, 20 * kDeg, 4, 2}, {MO, SA, VE, VE, 0, 50 * kDeg, 2, 2}}, "frmFormulaBorn");

    // With ME hidden the seventh pass does not run; with SU shown as well each picture
    // is timed against SU first (four rows) and the two again in the seventh pass.
    EXPECT_TRUE(BuildFormulaArcList(chart.state, Chart().shown, ArcModulusOfOption(0), 0, ticked).empty());
    const auto both = BuildFormulaArcList(chart.state, Chart().show({SU, ME}).shown, ArcModulusOfOption(0), 0, ticked);
    EXPECT_EQ(both.size(), 6u);
    EXPECT_EQ(std::count_if(both.begin(), both.end(), [](const RelationRow& r) { return r.p == SU; }), 4);
}

TEST(PictureLists, RowTextsKeysAndHandBack) {
    const std::vector<TickedPicture> ticked{{JU, SA, MA}, {MO, JU, -1}, {Vx, SA, MA}};
    Chart chart;
    chart.show({SU});
    const auto arc = BuildFormulaArcList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked);
    const auto born = BuildFormulaBornList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked);
    ASSERT_EQ(arc.size(), 3u);
    ASSERT_EQ(born.size(), 3u);

    // The directed picture JU+SA-MA, square-family class 6, natal SU.
    const RelationRow& picture = arc[1];
    EXPECT_EQ(RelationSubItemText(picture, 2),
              G(199) + u'+' + G(200) + u'-' + G(198) + G(214) + G(229) + G(193) + G(213));
    // The Vertex is written as letters.
    EXPECT_EQ(RelationSubItemText(arc[0], 2), QStringLiteral("Vx+") + G(200) + u'-' + G(198) + G(214) + G(229) +
                                                   G(193) + G(213));
    // The natal midpoint MO/JU on directed SU, conjunction.
    EXPECT_EQ(RelationSubItemText(born[0], 2), G(194) + G(213) + u'/' + G(199) + G(213) + G(226) + G(193) + G(214));

    struct Cell {
        int position;
        const char* text;
    };
    const Cell midpointCells[] = {
        {0, ""}, {1, "04090-1"}, {3, "40:00"}, {4, ""}, {5, "0144000"}, {6, "40:00:00"}, {7, "144000"},
        {8, ""}, {9, "4"}, {10, "9"}, {11, "-1"}, {12, "3"}, {13, "1"}, {14, ""}, {15, ""},
    };
    for (const Cell& c : midpointCells)
        EXPECT_EQ(RelationSubItemText(arc[2], c.position), QString::fromUtf8(c.text)) << c.position;
    EXPECT_EQ(RelationSubItemText(picture, 1), QStringLiteral("091008"));
    EXPECT_EQ(RelationSubItemText(picture, 11), QStringLiteral("8"));
    EXPECT_EQ(RelationSubItemText(picture, 13), QStringLiteral("2"));

    // Nothing is coloured, though SU and MO are personal points.
    EXPECT_EQ(RelationColour(arc[2], 2), kColourDefault);
    EXPECT_EQ(RelationColour(born[0], 3), kColourDefault);

    // The row click: kind 6 / 5, entries 0..4 = A, B, C, P, picture kind, the arc to
    // the minute.
    const RelationHandBack h6 = RelationHandBackOf(arc[2]);
    EXPECT_EQ(h6.kind, 6);
    EXPECT_EQ(h6.arc, QStringLiteral("40:00"));
    const std::array<std::optional<int>, 7> mid{4, 9, -1, 3, 1, std::nullopt, std::nullopt};
    EXPECT_EQ(h6.entries, mid);
    const RelationHandBack h5 = RelationHandBackOf(born[1]);
    EXPECT_EQ(h5.kind, 5);
    EXPECT_EQ(h5.arc, QStringLiteral("60:00"));
    const std::array<std::optional<int>, 7> pic{9, 10, 8, 3, 2, std::nullopt, std::nullopt};
    EXPECT_EQ(h5.entries, pic);

    // "Date" sorts by P as text, "Formula" by the key.
    EXPECT_EQ(ClickRelationColumn(kFormulaArcPictureLayout, {}, 5).position, 12);
    EXPECT_EQ(RelationSortKindOf(kFormulaArcPictureLayout, 12), engine::SortKind::Text);
    EXPECT_EQ(ClickRelationColumn(kFormulaBornMidpointLayout, {}, 3).position, 1);
}

namespace {

HitRow PictureHit(int a, int b, int c, const QDate& date) {
    HitRow h;
    h.relation.a = int8_t(a);
    h.relation.b = int8_t(b);
    h.relation.c = int8_t(c);
    h.relation.p = int8_t(SU);
    h.relation.kind = int8_t(c < 0 ? 1 : 2);
    h.relation.arc = 30 * kDeg + 5;
    h.relation.cls = 6;
    h.relation.layout = c < 0 ? &kFormulaBornMidpointLayout : &kFormulaBornPictureLayout;
    h.layout = &kPictureHitLayout;
    if (date.isValid()) h.day = date.toJulianDay();
    return h;
}

HitLookups EchoLookups() {
    HitLookups l;
    l.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    l.name = [](int f) { return QStringLiteral("N%1").arg(f); };
    l.code = [](int f) { return QStringLiteral("C%1").arg(f); };
    return l;
}

}  // namespace

TEST(PictureHitClick, SubItemsFactorsCaptionAndMarks) {
    const HitRow hit = PictureHit(JU, SA, MA, QDate(2024, 2, 29));
    // i1, i2, then the late copies i3, BP, FacType.
    const char* const tail[] = {"9", "10", "8", "3", "2"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HitSubItemText(hit, 12 + i), QString::fromUtf8(tail[i])) << 12 + i;
    EXPECT_EQ(PictureHitFactors(hit), (PictureFactors{JU, SA, MA, SU, 2}));
    EXPECT_EQ(PictureHitFactors(PictureHit(MO, JU, -1, QDate(2024, 2, 29))), (PictureFactors{MO, JU, -1, SU, 1}));
    // No hit is coloured.
    EXPECT_EQ(HitColour(PictureHit(SU, MO, -1, QDate(2024, 2, 29)), 2), kColourDefault);

    // Caption: relation, two blanks, the arc to the second, two blanks, the date.
    EXPECT_EQ(HitCaption(hit, kPictureHitTexts),
              G(199) + u'+' + G(200) + u'-' + G(198) + G(213) + G(229) + G(193) + G(214) +
                  QStringLiteral("  30:00:05  29/02/2567"));

    // frmFormulaBorn draws the aspects of A and nothing else.
    const HitMarks marks = FormulaBornHitMarks(hit, engine::ChartState{});
    EXPECT_TRUE(marks.circles.empty());
    EXPECT_TRUE(marks.lines.empty());
    EXPECT_FALSE(marks.picturePoint.has_value());
    EXPECT_EQ(marks.aspectsOf, JU);

    // A hit left without a date: its factor cells are empty, so nothing is handed on
    // and nothing is marked; a factor outside the table hands on nothing either.
    const HitRow dateless = PictureHit(JU, SA, MA, QDate());
    EXPECT_EQ(HitSubItemText(dateless, 14), QString());
    EXPECT_FALSE(PictureHitFactors(dateless).has_value());
    EXPECT_FALSE(FormulaBornHitMarks(dateless, engine::ChartState{}).aspectsOf.has_value());
    HitRow bad = hit;
    bad.relation.p = 40;
    EXPECT_FALSE(PictureHitFactors(bad).has_value());
}

TEST(PictureHitClick, MeaningOfThePictureOrOfThePair) {
    const QDate date(2024, 2, 29);
    // A three-factor picture: its meaning (mode 2, codes factor + 1).
    EXPECT_EQ(HitMeaningText(PictureHit(JU, SA, MA, date), kPictureHitTexts, EchoLookups()),
              QStringLiteral("N9+N10-N8\r\nM2:10,11,9\r\n\r\n"));
    // A midpoint: the pair's meaning (mode 3).
    EXPECT_EQ(HitMeaningText(PictureHit(MO, JU, -1, date), kPictureHitTexts, EchoLookups()),
              QStringLiteral("N4/N9\r\nM3:5,10,0\r\n\r\n"));
    // No stored meaning: the box is empty, names and all.
    HitLookups none = EchoLookups();
    none.meaning = [](int, int, int, int) { return QString(); };
    EXPECT_EQ(HitMeaningText(PictureHit(JU, SA, MA, date), kPictureHitTexts, none), QString());
}

TEST(PictureSearch, EveryRowInsideThePeriodFromRowOneOnWithItsCopies) {
    // A stub Sun moving 30 arc-seconds a day from 1 Jan 2000: an arc A is reached
    // ceil(A / 30) days after birth. From 1 Jan 2003 (day 1096, arc 32,880) over
    // 9 + 1 years to 1 Jan 2013 (day 4749, arc 142,470): of frmFormulaArc's rows at 10,
    // 30 and 40 degrees the first two lie inside, on days 1200 and 3600; 40:00 lies
    // beyond the end and, with no early stop, the walk runs to the last row.
    const QDate birth(2000, 1, 1);
    const QDate start(2003, 1, 1);
    SearchSources sources;
    sources.BirthDate = birth;
    sources.ArcAt = [&](int32_t offset) -> std::optional<Angle> { return Angle(30 * birth.daysTo(start.addDays(offset))); };
    sources.DaysAfterBirth = [](std::span<const Angle> arcs) -> std::optional<std::vector<std::optional<int32_t>>> {
        std::vector<std::optional<int32_t>> out;
        for (Angle a : arcs) out.push_back((a + 29) / 30);
        return out;
    };

    Chart chart;
    chart.show({SU});
    const std::vector<TickedPicture> ticked{{JU, SA, MA}, {MO, JU, -1}, {Vx, SA, MA}};
    SearchRequest request;
    request.Rows = BuildFormulaArcList(chart.state, chart.shown, ArcModulusOfOption(0), 0, ticked);
    request.Start = start;
    request.Years = 9;
    request.Rules = kPictureWalkRules;
    request.Layout = &kPictureHitLayout;
    const SearchResult result = SearchHitDates(request, sources);
    EXPECT_EQ(result.Walk.Status, WalkStatus::Done);
    EXPECT_FALSE(result.Walk.EndedAtEndArc);
    ASSERT_EQ(result.Hits.size(), 2u);
    EXPECT_EQ(HitDate(result.Hits[0]), birth.addDays(1200));
    EXPECT_EQ(HitDate(result.Hits[1]), birth.addDays(3600));
    // The first hit is the Vertex picture: i1..FacType are 22, 10, 8, 3 (SU), 2.
    const char* const tail[] = {"22", "10", "8", "3", "2"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(HitSubItemText(result.Hits[0], 12 + i), QString::fromUtf8(tail[i])) << 12 + i;
    EXPECT_EQ(HitColour(result.Hits[1], 4), kColourDefault);
}
