// The transit hit on the composed main window: a transit glyph right-dragged onto a
// radix glyph, and F9 (mnuHide(2)) for the following contact. The moments found are
// checked against swetest: at the found minute the transit body stands on the natal
// point's 22.5-degree dial point, a minute earlier it stood short of it.
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/mainmenus.h"
#include "timing/transithit.h"
#include "timing/ui/transithitaction.h"
#include "wheel/composer.h"
#include "../../engine/swetest_longitude.h"
#include "../../wheel/ui/known_chart_window.h"

#include <QAction>
#include <QKeySequence>
#include <QStringList>

#include <cmath>

namespace {

constexpr double kModule = 81000;   // 22.5 degrees in arc-seconds

// A moment of the transit panel: the date and the clock text.
struct Moment {
    QDate date;
    int hour = 0, minute = 0;
};

class TransitHitUi : public testsupport::KnownChartWindow {
protected:
    Moment transitMoment() {
        Moment m{main().entry().RingDate(1)};
        const QStringList parts = main().entry().RingTime(1).split(QLatin1Char(':'));
        if (parts.size() >= 2) m.hour = parts[0].toInt(), m.minute = parts[1].toInt();
        return m;
    }
    // Universal-time Julian day of a local transit moment, `minutes` added.
    double jdUt(const Moment& m, int minutes = 0) {
        const double zone = main().state().ChartTimeZone[1];
        return double(m.date.toJulianDay()) - 0.5 + (m.hour + (m.minute + minutes) / 60.0 - zone) / 24.0;
    }
    // How far past the nearest dial point of a natal longitude (arc-seconds) swetest
    // puts a body at a moment: -40500 .. 40500 arc-seconds, negative when short.
    double pastDialPoint(int sweBody, double jd, double natal) {
        const double lon = enginetest::SwetestLongitude(sweBody, jd) * 3600.0;
        const double past = std::fmod(std::fmod(lon - natal, kModule) + kModule, kModule);
        return past > kModule / 2 ? past - kModule : past;
    }
    // The found minute reaches the dial point, the minute before it does not yet
    // (the chart keeps whole arc-seconds, so one arc-second is allowed either way);
    // neither is farther from it than the body's motion in a minute.
    void expectContact(int sweBody, double natal, const Moment& hit, double perMinute, const char* what) {
        const double at = pastDialPoint(sweBody, jdUt(hit), natal);
        const double before = pastDialPoint(sweBody, jdUt(hit, -1), natal);
        EXPECT_GE(at, -1.0) << what << ": " << at << "\" past the point at the hit";
        EXPECT_LT(at, perMinute + 1.0) << what << ": " << at << "\" past the point at the hit";
        EXPECT_LT(before, 1.0) << what << ": " << before << "\" past the point a minute before";
        EXPECT_GT(before, -perMinute - 1.0) << what << ": " << before << "\" past the point a minute before";
    }
    double natal(int factor) { return main().state().ChartPositions[0][size_t(factor)]; }
    QAction* f9() { return main().part<shellui::MainMenus>()->Item(QStringLiteral("mnuHide"), 2); }
};

double Days(const Moment& a, const Moment& b) {
    return double(a.date.daysTo(b.date)) + ((b.hour - a.hour) * 60 + (b.minute - a.minute)) / 1440.0;
}

TEST_F(TransitHitUi, RightDragOfTheTransitSunOntoTheRadixMoonMovesTheTransitToTheContact) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest is not installed";
    const Moment start = transitMoment();
    Drag(wheel::SetT, engine::SU, wheel::SetR, engine::MO, Qt::RightButton);
    const Moment hit = transitMoment();
    // The Sun needs about 23 days for one module; the search starts at the next day.
    const double waited = Days(start, hit);
    EXPECT_GT(waited, 0.5);
    EXPECT_LT(waited, 24.0);
    // The Sun moves about 2.5 arc-seconds a minute.
    expectContact(0, natal(engine::MO), hit, 4.0, "Sun on the radix Moon");
    EXPECT_EQ(main().entry().RingTime(1).section(QLatin1Char(':'), 2), QStringLiteral("00"));
    // The transit chart was recomputed at the hit: its Sun stands at the dial point.
    const double sun = main().state().ChartPositions[1][engine::SU];
    const double past = std::fmod(std::fmod(sun - natal(engine::MO), kModule) + kModule, kModule);
    EXPECT_LT(std::min(past, kModule - past), 4.0);
    // After the search: no composing state left, the pair kept, the Sun focused, the
    // cross-ring picture glyphs hidden.
    const engine::ChartView& view = main().view();
    EXPECT_EQ(view.ComposerState, wheel::kTransitDrag);
    EXPECT_EQ(view.LastTransitHitPair, (std::array<int, 2>{engine::MO, engine::SU}));
    EXPECT_EQ(w().FocusPoint[0], engine::SU);
    EXPECT_EQ(w().FocusPoint[1], wheel::SetT);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(wheel::GlyphShown(view, w(), wheel::SetUraVR, i)) << i;
}

TEST_F(TransitHitUi, F9IsGreyedUntilAHitAndThenFindsTheFollowingContact) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest is not installed";
    main().part<shellui::MainMenus>()->RefreshItems();
    EXPECT_FALSE(f9()->isEnabled());
    EXPECT_EQ(f9()->shortcut(), QKeySequence(Qt::Key_F9));
    // Saturn needs months for a module: the first contact, then the next one.
    Drag(wheel::SetT, engine::SA, wheel::SetR, engine::SU, Qt::RightButton);
    const Moment first = transitMoment();
    expectContact(6, natal(engine::SU), first, 1.0, "Saturn, first contact");
    main().part<shellui::MainMenus>()->RefreshItems();
    ASSERT_TRUE(f9()->isEnabled());
    f9()->trigger();
    const Moment second = transitMoment();
    EXPECT_GT(Days(first, second), 1.0);
    expectContact(6, natal(engine::SU), second, 1.0, "Saturn, next contact");
    // The next module: Saturn moved on by 22.5 degrees (or came back in retrograde
    // motion to the same point, which is a later contact too).
    EXPECT_EQ(main().view().LastTransitHitPair, (std::array<int, 2>{engine::SU, engine::SA}));
}

TEST_F(TransitHitUi, TheMoonIsSearchedFromTheNextHourOfTheTransitTime) {
    if (!enginetest::HaveSwetest()) GTEST_SKIP() << "swetest is not installed";
    const Moment start = transitMoment();   // 10:00
    Drag(wheel::SetT, engine::MO, wheel::SetR, engine::SU, Qt::RightButton);
    const Moment hit = transitMoment();
    const double waited = Days(start, hit);
    // From 11:00 on; the Moon needs under two days for a module.
    EXPECT_GE(waited, 1.0 / 24.0);
    EXPECT_LT(waited, 2.2);
    // The Moon moves up to about 33 arc-seconds a minute.
    expectContact(1, natal(engine::SU), hit, 40.0, "Moon on the radix Sun");
    EXPECT_EQ(main().view().ComposerState, wheel::kTransitDrag);
}

TEST_F(TransitHitUi, ASearchThatCannotHitLeavesTheTransitChartAndSaysSo) {
    struct Case { int natal, transit; timing::HitStatus status; } cases[] = {
        {engine::SU, engine::AR, timing::HitStatus::NotMoving},   // the Aries point never moves
        {engine::SU, engine::MC, timing::HitStatus::BadFactor},   // an angle is no transit body
        {99, engine::SU, timing::HitStatus::BadFactor},
    };
    for (const Case& c : cases) {
        const QDate date = main().entry().RingDate(1);
        const QString time = main().entry().RingTime(1);
        const double sun = main().state().ChartPositions[1][engine::SU];
        asked.clear();
        EXPECT_EQ(timingui::FindTransitHit(main(), c.natal, c.transit), c.status) << c.natal << "/" << c.transit;
        EXPECT_EQ(main().entry().RingDate(1), date);
        EXPECT_EQ(main().entry().RingTime(1), time);
        EXPECT_EQ(main().state().ChartPositions[1][engine::SU], sun);
        EXPECT_EQ(asked, QStringList{timing::TransitHitMessage(c.status)});
        EXPECT_EQ(main().view().ComposerState, wheel::kTransitDrag);
        // A failed search keeps no pair for F9.
        EXPECT_EQ(main().view().LastTransitHitPair, (std::array<int, 2>{-1, -1}));
    }
}

}  // namespace
