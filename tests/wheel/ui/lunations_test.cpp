// The lunations the transit-tools window sends to the main wheel, on the program's
// own window: the glyphs imgStarNewmoon(0..12) stand at their Sun longitudes on
// radius 232, hover and the picture show their tips, a double-click lists the
// point's hits under its tip, Ctrl with the left button turns the transit chart to
// the lunation, and a second send replaces the first.
#include "search/ui/hitlistpanel.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/wheelroles.h"
#include "wheel/ui/lunationglyphs.h"
#include "known_chart_window.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

#include <cmath>

using namespace wheel;

namespace {

constexpr double kCircle = 1296000;

// How far apart two longitudes are (arc-seconds, 0..648000).
double Apart(double a, double b) {
    const double d = std::fmod(std::fmod(a - b, kCircle) + kCircle, kCircle);
    return std::min(d, kCircle - d);
}

int32_t SerialOf(QDate d) { return int32_t(QDate(1899, 12, 30).daysTo(d)); }

// The new moon of the total solar eclipse of 8 April 2024 and the full moon after
// it, by Debian's swetest: Sun and Moon meet at 18:21:25 UT (01:21:25 on 9 April in
// Bangkok, UT+7) with the Sun at 19.4065 degrees; they stand opposite at 23:49:41 UT
// (06:49:41 on 24 April in Bangkok) with the Sun at 34.3057 degrees.
struct Lunation {
    QDate day;
    QString time;
    engine::Angle sun;
    bool full;
};
const Lunation kNewMoon{QDate(2024, 4, 9), QStringLiteral("01:21:25"), 69863, false};
const Lunation kFullMoon{QDate(2024, 4, 24), QStringLiteral("06:49:41"), 123501, true};

shellui::SentMoment MomentOf(int glyph, const Lunation& l) {
    const QString date = l.day.toString(QStringLiteral("dd-MM-")) + QString::number(l.day.year() + 543);
    return {glyph, l.sun, l.sun + (l.full ? 648000 : 0), SerialOf(l.day), l.time,
            (l.full ? QStringLiteral("F ") : QStringLiteral("N ")) + date + QStringLiteral("  ") + l.time};
}

// Thirteen lunations a little under 28 degrees apart, so that no two glyphs meet.
std::vector<shellui::SentMoment> ThirteenMoments() {
    std::vector<shellui::SentMoment> out;
    for (int i = 0; i < 13; ++i)
        out.push_back({i, 5000 + i * 99000, 5000 + i * 99000 + (i % 2 ? 648000 : 0), 45000 + 15 * i,
                       QStringLiteral("%1:00:00").arg(i + 1, 2, 10, QLatin1Char('0')),
                       QStringLiteral("%1 lunation %2").arg(i % 2 ? u'F' : u'N').arg(i)});
    return out;
}

class Lunations : public testsupport::KnownChartWindow {
protected:
    void send(const std::vector<shellui::SentMoment>& moments) {
        main().wheel().redraw->SendLunations(moments);
    }
    bool shown(int i) { return GlyphShown(main().view(), w(), SetNewmoon, i); }
    const Item& glyph(int i) { return *GlyphItem(w(), SetNewmoon, i); }
    shellui::ChartEntryPanel& panel() { return main().panel(); }
    QDate transitDate() { return panel().RingDate(1); }
};

TEST_F(Lunations, SentGlyphsStandOnTheirSunsAndShowTheirTips) {
    ASSERT_EQ(main().state().DialHarmonic, 1);
    const auto moments = ThirteenMoments();
    send(moments);
    for (const auto& m : moments) {
        const int i = m.Glyph;
        ASSERT_TRUE(shown(i)) << i;
        // Radius 232 about the picture's centre (250, 250), 0 degrees Aries at the top
        // and the signs running to the left.
        const double a = m.Sun / 3600.0 * M_PI / 180;
        EXPECT_NEAR(glyph(i).centre().x, 250 - 232 * std::sin(a), 0.51) << i;
        EXPECT_NEAR(glyph(i).centre().y, 250 - 232 * std::cos(a), 0.51) << i;
        EXPECT_EQ(w().SentMomentPositions[0][size_t(i)], m.Sun) << i;
        EXPECT_EQ(w().SentMomentPositions[1][size_t(i)], m.Moon) << i;
        EXPECT_EQ(w().SentMomentValues[size_t(i)], m.Serial) << i;
        EXPECT_EQ(w().SentMomentTexts[size_t(i)], m.Time) << i;

        // The pointer over the glyph keeps the tip the glyph shows.
        QTest::mouseMove(picture, On(SetNewmoon, i));
        EXPECT_EQ(glyph(i).toolTip, m.Tip) << i;
    }
    const QPoint at = On(SetNewmoon, 6);
    QHelpEvent help(QEvent::ToolTip, at, picture->mapToGlobal(at));
    QCoreApplication::sendEvent(picture, &help);
    EXPECT_EQ(QToolTip::text(), moments[6].Tip);
    QToolTip::hideText();

    // The double-click turns to the point, lists what falls on its Sun under the
    // tip and writes the tip into the result box.
    auto* hits = main().part<searchui::HitListPanel>();
    ASSERT_NE(hits, nullptr);
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetNewmoon, 4));
    EXPECT_EQ(w().FocusPoint[0], 4);
    EXPECT_EQ(w().FocusPoint[1], int(SetNewmoon));
    EXPECT_EQ(w().HouseListFocus, 304);
    EXPECT_EQ(hits->state.zavIzidado[0], moments[4].Tip);
    EXPECT_EQ(hits->state.zavIzidado[7].toInt(), 64);
    EXPECT_EQ(hits->state.zavIzidado[8].toInt(), moments[4].Sun);
    EXPECT_EQ(link->formulaView.txtResult, moments[4].Tip);
}

TEST_F(Lunations, CtrlLeftPressTurnsTheTransitChartToTheLunation) {
    send({MomentOf(0, kNewMoon), MomentOf(1, kFullMoon)});
    const QDate before = transitDate();
    const QString timeBefore = panel().RingTime(1);

    // Only Ctrl with the left button acts.
    struct Press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
    } idle[] = {{Qt::LeftButton, Qt::NoModifier},
                {Qt::LeftButton, Qt::ShiftModifier},
                {Qt::RightButton, Qt::ControlModifier},
                {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const Press& p : idle) {
        const QPoint at = On(SetNewmoon, 0);
        QTest::mousePress(picture, p.button, p.mods, at);
        QTest::mouseRelease(picture, p.button, p.mods, at);
        EXPECT_EQ(transitDate(), before) << int(p.button) << " " << int(p.mods);
        EXPECT_EQ(panel().RingTime(1), timeBefore) << int(p.button) << " " << int(p.mods);
    }

    struct Case {
        int glyph;
        Lunation lunation;
        QString caption;
    } cases[] = {{0, kNewMoon, QStringLiteral("New Moon(อมาวสี)")}, {1, kFullMoon, QStringLiteral("Full Moon(ปูรณมี)")}};
    for (const Case& c : cases) {
        const QPoint at = On(SetNewmoon, c.glyph);
        QTest::mousePress(picture, Qt::LeftButton, Qt::ControlModifier, at);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::ControlModifier, at);
        EXPECT_EQ(transitDate(), c.lunation.day) << c.glyph;
        EXPECT_EQ(panel().RingTime(1), c.lunation.time) << c.glyph;
        EXPECT_EQ(panel().RingCaption(1), c.caption) << c.glyph;
        // The transit chart was recomputed at the moment: Sun and Moon meet or oppose.
        const auto& transit = main().state().ChartPositions[1];
        const double sun = transit[size_t(engine::SU)], moon = transit[size_t(engine::MO)];
        EXPECT_LT(Apart(sun, c.lunation.sun), 30) << c.glyph;
        EXPECT_LT(Apart(moon, sun + (c.lunation.full ? 648000 : 0)), 30) << c.glyph;
    }
}

TEST_F(Lunations, SecondSendReplacesTheFirst) {
    send(ThirteenMoments());
    // Glyph numbers outside 0..12 are passed over; the last of two sends of one
    // glyph stands.
    auto second = std::vector<shellui::SentMoment>{MomentOf(-1, kNewMoon), MomentOf(13, kNewMoon),
                                                   MomentOf(5, kFullMoon), MomentOf(2, kFullMoon),
                                                   MomentOf(2, kNewMoon)};
    send(second);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(shown(i), i == 2 || i == 5) << i;
        if (i != 2 && i != 5) {
            EXPECT_TRUE(w().SentMomentTips[size_t(i)].isEmpty()) << i;
            EXPECT_EQ(w().SentMomentValues[size_t(i)], 0) << i;
        }
    }
    EXPECT_EQ(w().SentMomentTips[2], second[4].Tip);
    EXPECT_EQ(w().SentMomentTips[5], second[2].Tip);
    const double a = kFullMoon.sun / 3600.0 * M_PI / 180;
    EXPECT_NEAR(glyph(5).centre().x, 250 - 232 * std::sin(a), 0.51);
    EXPECT_NEAR(glyph(5).centre().y, 250 - 232 * std::cos(a), 0.51);

    // A glyph the second send left out has no moment any more: its press (as the
    // picture would pass it) changes nothing.
    const QDate before = transitDate();
    ControlMouse m;
    m.set = SetNewmoon;
    m.index = 7;
    m.button = Qt::LeftButton;
    m.modifiers = Qt::ControlModifier;
    imgStarNewmoon_MouseDown(main(), *picture, m);
    m.index = 13;
    imgStarNewmoon_MouseDown(main(), *picture, m);
    EXPECT_EQ(transitDate(), before);

    // An empty send clears the wheel of lunations.
    send({});
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(shown(i)) << i;
}

}  // namespace
