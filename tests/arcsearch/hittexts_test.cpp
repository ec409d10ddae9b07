// What a click on an Ar=Bv hit shows and asks for: the chosen hit, the caption, the
// meaning text (the store's lookup replaced by one that echoes its arguments; names
// and codes from the program's tables) and the marks on the main wheel.
#include "arcsearch/hittexts.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

using namespace arcsearch;

namespace {

HitRow SunMoonHit(const QDate& date) {
    HitRow h;
    h.relation.a = engine::SU;
    h.relation.b = engine::MO;
    h.relation.k = 1;
    h.relation.arc = 33 * 3600 + 12 * 60 + 7;
    h.relation.cls = 2;
    if (date.isValid()) h.day = date.toJulianDay();
    return h;
}

HitLookups EchoMeanings() {
    HitLookups l = StoreHitLookups();
    l.meaning = [](int mode, int c1, int c2, int c3) {
        return QStringLiteral("M%1:%2,%3,%4").arg(mode).arg(c1).arg(c2).arg(c3);
    };
    return l;
}

}  // namespace

TEST(ArBvHitClick, ChosenHitAndCaption) {
    const HitRow hit = SunMoonHit(QDate(2024, 2, 29));
    const ChosenHit chosen = ChosenHitOf(hit);
    EXPECT_EQ(chosen.date, QDate(2024, 2, 29));
    EXPECT_EQ(chosen.a, 3);
    EXPECT_EQ(chosen.b, 4);
    EXPECT_FALSE(chosen.third.has_value());

    // Relation (SU natal, square, MO directed), three blanks, the arc to the second,
    // two blanks, the date.
    const QString relation = QString(platform::GlyphChar(193)) + platform::GlyphChar(213) + QLatin1Char(' ') +
                             platform::GlyphChar(229) + QLatin1Char(' ') + platform::GlyphChar(194) +
                             platform::GlyphChar(214);
    EXPECT_EQ(HitCaption(hit, 3, 2), relation + QStringLiteral("   33:12:07  29/02/2567"));

    // A hit without a date has no date to hand back; its caption ends after the gaps.
    const HitRow dateless = SunMoonHit(QDate());
    EXPECT_FALSE(ChosenHitOf(dateless).date.isValid());
    EXPECT_EQ(HitCaption(dateless, 3, 2), relation + QStringLiteral("   33:12:07  "));
}

TEST(ArBvHitClick, MeaningTextEndsWithTheReadingLine) {
    // Names, the pair's meaning (mode 3, codes factor + 1, no third), then the reading line.
    const QString expected = QStringLiteral("อาทิตย์/จันทร์\r\nM3:4,5,0\r\n\r\nSUr=MOv1, SUv2=MOr");
    EXPECT_EQ(ArBvMeaningText(SunMoonHit(QDate(2024, 2, 29)), EchoMeanings()), expected);
    // The factors come from the relation, so a row without a date reads the same.
    EXPECT_EQ(ArBvMeaningText(SunMoonHit(QDate()), EchoMeanings()), expected);

    // No stored meaning: the names line, an empty meaning, the reading line.
    HitLookups none = EchoMeanings();
    none.meaning = [](int, int, int, int) { return QString(); };
    HitRow hit = SunMoonHit(QDate(2024, 2, 29));
    hit.relation.a = engine::JU;
    hit.relation.b = engine::AR;
    EXPECT_EQ(ArBvMeaningText(hit, none), QStringLiteral("พฤหัส/เมษ\r\n\r\n\r\nJUr=ARv1, JUv2=ARr"));
}

TEST(ArBvHitClick, MarksRingNatalAAndDirectedB) {
    engine::ChartState state;
    state.ChartPositions[0][engine::SU] = 100000;
    state.ChartPositions[0][engine::MO] = 200000;
    state.ChartPositions[2][engine::SU] = 300000;
    state.ChartPositions[2][engine::MO] = 400000;
    const HitMarks marks = ArBvHitMarks(SunMoonHit(QDate(2024, 2, 29)), state);
    ASSERT_EQ(marks.circles.size(), 2u);
    EXPECT_EQ(marks.circles[0].marker, 0);
    EXPECT_EQ(marks.circles[0].ring, 0);
    EXPECT_EQ(marks.circles[0].factor, engine::SU);
    EXPECT_EQ(marks.circles[1].marker, 3);
    EXPECT_EQ(marks.circles[1].ring, 2);
    EXPECT_EQ(marks.circles[1].factor, engine::MO);
    ASSERT_EQ(marks.lines.size(), 1u);
    EXPECT_EQ(marks.lines[0].line, 9);
    EXPECT_EQ(marks.lines[0].from, 100000);  // natal Sun
    EXPECT_EQ(marks.lines[0].to, 400000);    // directed Moon
    EXPECT_FALSE(marks.picturePoint.has_value());
    EXPECT_EQ(marks.aspectsOf, engine::MO);

    // A factor outside the tables marks nothing.
    HitRow bad = SunMoonHit(QDate(2024, 2, 29));
    bad.relation.b = 40;
    const HitMarks none = ArBvHitMarks(bad, state);
    EXPECT_TRUE(none.circles.empty());
    EXPECT_TRUE(none.lines.empty());
    EXPECT_FALSE(none.aspectsOf.has_value());
}
