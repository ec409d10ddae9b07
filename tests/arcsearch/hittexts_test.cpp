// What a click on an Ar=Bv hit shows and asks for: the chosen hit, the caption, the
// meaning text (the store's lookup replaced by one that echoes its arguments; names
// and codes from the program's tables) and the marks on the main wheel.
#include "arcsearch/hittexts.h"

#include "engine/datesearch.h"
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
    EXPECT_EQ(HitCaption(hit, kArBvHitTexts), relation + QStringLiteral("   33:12:07  29/02/2567"));

    // A hit without a date has no date to hand back; its caption ends after the gaps.
    const HitRow dateless = SunMoonHit(QDate());
    EXPECT_FALSE(ChosenHitOf(dateless).date.isValid());
    EXPECT_EQ(HitCaption(dateless, kArBvHitTexts), relation + QStringLiteral("   33:12:07  "));
}

TEST(ArBvHitClick, MeaningTextEndsWithTheReadingLine) {
    // Names, the pair's meaning (mode 3, codes factor + 1, no third), then the reading line.
    const QString expected = QStringLiteral("อาทิตย์/จันทร์\r\nM3:4,5,0\r\n\r\nSUr=MOv1, SUv2=MOr");
    EXPECT_EQ(HitMeaningText(SunMoonHit(QDate(2024, 2, 29)), kArBvHitTexts, EchoMeanings()), expected);
    // The factors come from the relation, so a row without a date reads the same.
    EXPECT_EQ(HitMeaningText(SunMoonHit(QDate()), kArBvHitTexts, EchoMeanings()), expected);

    // No stored meaning: the names line, an empty meaning, the reading line.
    HitLookups none = EchoMeanings();
    none.meaning = [](int, int, int, int) { return QString(); };
    HitRow hit = SunMoonHit(QDate(2024, 2, 29));
    hit.relation.a = engine::JU;
    hit.relation.b = engine::AR;
    EXPECT_EQ(HitMeaningText(hit, kArBvHitTexts, none), QStringLiteral("พฤหัส/เมษ\r\n\r\n\r\nJUr=ARv1, JUv2=ARr"));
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

TEST(HitClickTexts, PictureBlockFirstWhenThePictureHasAMeaning) {
    // A window with a third factor T (here JU): the picture block, then the pair block
    // and the reading line with T's code.
    const HitTextRule rule{3, 3, true, u"Ar/Br=Tv1, Av2/Bv2=Tr"};
    HitRow hit = SunMoonHit(QDate(2024, 2, 29));
    hit.relation.c = engine::JU;
    EXPECT_EQ(HitMeaningText(hit, rule, EchoMeanings()),
              QStringLiteral("อาทิตย์/จันทร์=พฤหัส\r\nM2:4,5,10\r\n\r\n"
                             "อาทิตย์/จันทร์\r\nM3:4,5,0\r\n\r\nSUr/MOr=JUv1, SUv2/MOv2=JUr"));
    // No picture meaning: the text starts with the pair block.
    HitLookups pairOnly = EchoMeanings();
    pairOnly.meaning = [](int mode, int, int, int) { return mode == 3 ? QStringLiteral("pair") : QString(); };
    EXPECT_EQ(HitMeaningText(hit, rule, pairOnly),
              QStringLiteral("อาทิตย์/จันทร์\r\npair\r\n\r\nSUr/MOr=JUv1, SUv2/MOv2=JUr"));
}

TEST(ArBvHitClick, MomentIsTheDateWithItsCulminationOrNothing) {
    engine::ChartState state;
    state.ChartPlaceLatitude[1] = 13.75;
    state.ChartPlaceLongitude[1] = 100.5;
    state.ChartTimeZone[1] = 7;
    EXPECT_FALSE(HitMomentOf(ChosenHitOf(SunMoonHit(QDate())), state).has_value());

    // The culmination of the hit date itself, asked with the Buddhist-era year.
    const auto moment = HitMomentOf(ChosenHitOf(SunMoonHit(QDate(2024, 2, 11))), state);
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(moment->date, QDate(2024, 2, 11));
    EXPECT_EQ(moment->time, engine::FindSunCulmination(state, 11, 2, 2567));
    EXPECT_TRUE(moment->time.startsWith(QStringLiteral("12:3"))) << moment->time.toStdString();  // noon about 12:32
}
