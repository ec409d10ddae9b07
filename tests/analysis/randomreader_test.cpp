// The random reader: headings and formulas by record type, the draw over the table's
// ids, and the evaluated picture.
#include <gtest/gtest.h>

#include "../formula/formula_fixture.h"
#include "../store/store_fixture.h"
#include "analysis/randomreader.h"
#include "engine/nametables.h"

#include <map>
#include <set>

using namespace analysis;

namespace {

TypedFormulaRecord Rec(int32_t cid, int type, int c1, int c2, int c3, const char* mean) {
    TypedFormulaRecord r;
    r.record.cid = cid;
    r.record.code1 = c1;
    r.record.code2 = c2;
    r.record.code3 = c3;
    r.record.mean = QString::fromUtf8(mean);
    r.type = type;
    return r;
}

// Both closures hold their own copy of the map, so the source outlives the argument. A missing id
// reads as nullopt, and the ids come out ascending because std::map iterates in key order.
FormulaRecordSource FakeSource(std::map<int32_t, TypedFormulaRecord> records) {
    FormulaRecordSource s;
    s.read = [records](int32_t cid) -> std::optional<TypedFormulaRecord> {
        const auto it = records.find(cid);
        if (it == records.end()) return std::nullopt;
        return it->second;
    };
    s.ids = [records] {
        std::vector<int32_t> ids;
        for (const auto& [cid, r] : records) ids.push_back(cid);
        return ids;
    };
    return s;
}

}  // namespace

// Codes are one higher than the factor numbers used by the evaluation test below: SU is code 4 but
// factor 3. Among these records just type 1 replaces the formula, and the ring gives the letter
// after each factor: 0 r, 1 t, 2 v.
TEST(ReadFormulaById, HeadingAndFormulaByType) {
    engine::FillNameTables(engine::MutableNames());
    const auto& names = engine::Names();
    // Codes are columns of the name table: 4 SU, 5 MO, 10 JU.
    const auto source = FakeSource({
        {1, Rec(1, 1, 4, 5, 10, "m1")}, {2, Rec(2, 1, 4, 5, 0, "m2")}, {3, Rec(3, 1, 4, 0, 0, "m3")},
        {4, Rec(4, 2, 4, 5, 10, "m4")}, {5, Rec(5, 3, 4, 5, 0, "m5")}, {6, Rec(6, 4, 4, 0, 0, "m6")},
        {7, Rec(7, 9, 4, 5, 10, "m7")},
    });
    const QString prev = QStringLiteral("MAr/SAr");
    // For type 1 the nonzero codes choose the shape: three give a+b-c, two give a/b, and one gives
    // the bare name without a ring letter, which is no picture. Type 9 gets an empty heading, yet
    // the line break and the meaning still follow.
    struct Case { int32_t cid; int ring; const char* text; const char* formula; bool picture; } cases[] = {
        {1, 0, "อาทิตย์+จันทร์-พฤหัส\r\nm1", "SUr+MOr-JUr", true},
        {1, 1, "อาทิตย์+จันทร์-พฤหัส\r\nm1", "SUt+MOt-JUt", true},
        {2, 2, "อาทิตย์/จันทร์\r\nm2", "SUv/MOv", true},
        {3, 1, "อาทิตย์\r\nm3", "SU", false},  // a code alone: no evaluation
        {4, 1, "อาทิตย์ ในจันทร์ ของพฤหัส\r\nm4", "MAr/SAr", false},
        {5, 1, "อาทิตย์ สถิตย์จันทร์\r\nm5", "MAr/SAr", false},
        {6, 1, "อาทิตย์\r\nm6", "MAr/SAr", false},
        {7, 1, "\r\nm7", "MAr/SAr", false},
        {8, 1, "", "MAr/SAr", false},  // no record
    };
    for (const auto& c : cases) {
        // Each case passes the same previous formula rather than the last result, so the cases
        // don't depend on their order.
        const auto r = ReadFormulaById(c.cid, c.ring, prev, names, source);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.cid << " ring " << c.ring;
        EXPECT_EQ(r.formula, QString::fromUtf8(c.formula)) << c.cid << " ring " << c.ring;
        EXPECT_EQ(r.picture, c.picture) << c.cid << " ring " << c.ring;
    }
}

// The generator is given the number of ids and returns an index, not an id: 0, 3 and 1 pick 3,
// 9000 and 17, while 4 is one past the end of the four.
TEST(RandomFormulaDraw, DrawsOnlyTheIdsTheTableHolds) {
    const std::vector<int32_t> ids{3, 17, 8037, 9000};
    std::vector<size_t> script{0, 3, 1, 4};
    std::vector<size_t> seen;
    size_t next = 0;
    RandomFormulaDraw draw(ids, [&](size_t n) {
        seen.push_back(n);
        return script[next++];
    });
    EXPECT_EQ(draw.Next(), std::optional<int32_t>(3));
    EXPECT_EQ(draw.Next(), std::optional<int32_t>(9000));
    EXPECT_EQ(draw.Next(), std::optional<int32_t>(17));
    EXPECT_EQ(draw.Next(), std::nullopt) << "a generator out of range gives no id";
    // The count stays 4 on every call, so a drawn id remains in the pool and can come up again.
    EXPECT_EQ(seen, (std::vector<size_t>{4, 4, 4, 4}));

    bool called = false;
    // With no ids there is no valid index to ask for, so the draw must end before it reaches the
    // generator.
    RandomFormulaDraw empty({}, [&](size_t) { called = true; return size_t(0); });
    EXPECT_EQ(empty.Next(), std::nullopt);
    EXPECT_FALSE(called);

    // The system's generator reaches every id and nothing else.
    RandomFormulaDraw sys({1, 8037});
    std::set<int32_t> got;
    // A failed draw would add 0 to the set and break the comparison. If both ids are equally
    // likely, the chance that 500 draws miss one is negligible.
    for (int i = 0; i < 500; ++i) got.insert(sys.Next().value_or(0));
    EXPECT_EQ(got, (std::set<int32_t>{1, 8037}));
}

// A slash takes the midpoint of the shorter arc; a+b-c is reduced to the circle, so 144000 + 36000
// - 200000 = -20000 becomes 1276000. The text drops the seconds: 1276000 is 354 degrees 26 minutes
// 40 seconds and reads 354:26.
TEST(EvalRandomFormula, MidpointsAndPicturesFromEachTermsRing) {
    formulatest::Bench b;
    const auto& names = engine::Names();
    auto& p = b.chart.ChartPositions;
    // NE lies 6000 before the full circle of 1296000 and UR 6000 after 0, so their midpoint is 0.
    // A plain average would give 648000, on the opposite side.
    p[0][engine::NE] = 1290000;
    p[0][engine::UR] = 6000;
    // 23 fills the slots that a formula leaves unused; the factors before it keep the order of the
    // terms, as NE/UR gives 12, 11.
    constexpr int16_t none = 23;
    struct Case { const char* text; Angle pos; std::array<int16_t, 4> factors; const char* dm; } cases[] = {
        {"SUr/MOr", 90000, {3, 4, none, none}, "25:00"},
        {"  sur/mor ", 90000, {3, 4, none, none}, "25:00"},     // trimmed, either case
        {"SUt/MOr", 198000, {3, 4, none, none}, "55:00"},       // transit SU 360000
        {"SUv/MOv", 201000, {3, 4, none, none}, "55:50"},
        {"MEr/VEr", 100, {6, 7, none, none}, "0:01"},           // 100.5 to the even 100
        {"VEr/MAr", 102, {7, 8, none, none}, "0:01"},           // 101.5 to the even 102
        {"NEr/URr", 0, {12, 11, none, none}, "0:00"},           // across 0
        {"SUr+MOr-JUr", 1276000, {3, 4, 9, none}, "354:26"},    // 144000 + 36000 - 200000
        {"SUt+MOr-JUr", 196000, {3, 4, 9, none}, "54:26"},
    };
    for (const auto& c : cases) {
        const auto e = EvalRandomFormula(QString::fromLatin1(c.text), b.chart, names);
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_EQ(e->position, c.pos) << c.text;
        EXPECT_EQ(e->factors, c.factors) << c.text;
        EXPECT_EQ(e->calculateText, QString::fromLatin1(c.dm)) << c.text;
        // The returned formula loses the outer blanks but keeps its letter case, so "  sur/mor "
        // comes back as "sur/mor".
        EXPECT_EQ(e->formula, QString::fromLatin1(c.text).trimmed()) << c.text;
    }

    // Refused are sums without exactly a plus and then a minus, midpoints of three terms, ring
    // letters d and p, unknown factor names and terms without a ring letter. The bare "SU" that a
    // one-code record yields is among them.
    for (const char* bad : {"SUr+MOr", "SUr-MOr+JUr", "SUr+MOr+JUr", "SUd/MOd", "SUp/MOp", "SOr/MOr",
                            "LAr/MOr", "SUr/MO", "SU", "", "SUr/MOr/JUr"})
        EXPECT_FALSE(EvalRandomFormula(QString::fromLatin1(bad), b.chart, names).has_value()) << bad;

    // The caption: each term's glyph and its ring's glyph, joined by the operators.
    const auto e = EvalRandomFormula(QStringLiteral("SUr+MOt-JUv"), b.chart, names);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->calculateGlyphs, names.FactorGlyphs[3] + names.RingGlyphs[0] + QLatin1Char('+') +
                                      names.FactorGlyphs[4] + names.RingGlyphs[1] + QLatin1Char('-') +
                                      names.FactorGlyphs[9] + names.RingGlyphs[2]);
}

class RandomReaderOnReference : public StoreTest {};

TEST_F(RandomReaderOnReference, ReadsTheShippedRecordsByBoundQuery) {
    engine::FillNameTables(engine::MutableNames());
    const auto& names = engine::Names();
    const auto source = ReferenceFormulaSource();
    const auto ids = source.ids();
    ASSERT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 14);

    // Record 14: codes 9, 10, 3 (MA, JU, AS), a meaning with apostrophes.
    auto r = ReadFormulaById(14, 2, QString(), names, source);
    // Ring 2 puts the letter v on each term, and the codes 9, 10, 3 keep their order in the
    // formula.
    EXPECT_EQ(r.formula, QStringLiteral("MAv+JUv-ASv"));
    EXPECT_EQ(r.text, QStringLiteral("อังคาร+พฤหัส-ลัคนา\r\nภาพดาว 'พิเศษ' ของการต่อสู้"));
    EXPECT_TRUE(r.picture);

    // Record 11 is of type 2: the box keeps the picture, which still evaluates.
    r = ReadFormulaById(11, 0, r.formula, names, source);
    // Ring 0 was asked for, yet the letters stay v: a kept formula is handed back unchanged and
    // not rebuilt for the new ring.
    EXPECT_EQ(r.formula, QStringLiteral("MAv+JUv-ASv"));
    EXPECT_FALSE(r.picture);
    formulatest::Bench b;
    EXPECT_TRUE(EvalRandomFormula(r.formula, b.chart, names).has_value());

    // An id without a record empties the text but still leaves the formula as it was.
    r = ReadFormulaById(99, 0, QStringLiteral("SUr/MOr"), names, source);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(r.formula, QStringLiteral("SUr/MOr"));
}
