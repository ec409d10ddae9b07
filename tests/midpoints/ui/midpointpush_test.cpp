// The main window's point push into the formula listing, through the program's
// composition over a known chart (birth 17 May 1990, 12:00, Bangkok; transit
// 4 March 2021, 10:00): a composed picture, a result glyph's double-click, a
// factor's double-click, the composer's single factors, the manual point and a user
// point reach an open listing's point (glyph, factor, seconds, degree and the two
// reduced columns) without a new filter; a composed radix picture resets the
// point first; nothing happens while the listing is closed.
#include "../../wheel/ui/known_chart_window.h"

#include "engine/texts.h"
#include "listings/ui/listingcommands.h"
#include "midpoints/ui/frmmidpoint.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/specialpoints.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolBar>

#include <cmath>

using namespace wheel;
using engine::Angle;

namespace {

constexpr int64_t kCircle = 1296000;
int64_t Reduce(int64_t a) { return ((a % kCircle) + kCircle) % kCircle; }
// The midpoint on the shorter arc in whole arc-seconds, a half rounded to even.
Angle ShorterMidpoint(int64_t a, int64_t b) {
    const int64_t d = Reduce(b - a);
    const double m = d <= kCircle / 2 ? double(a) + double(d) / 2 : double(a) + double(d) / 2 + double(kCircle / 2);
    return Angle(Reduce(int64_t(std::nearbyint(std::fmod(m, double(kCircle))))));
}
// D:MM of whole arc-seconds, minutes truncated.
QString DegMin(int64_t seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 3600).arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
}

class MidpointPush : public testsupport::KnownChartWindow {
protected:
    void Start() override {
        if (!tools().IsRegistered(shell::windows::frmMidpoint)) midpointsui::RegisterMidpointToolWindows(tools());
        listingsui::RegisterListingCommands(shellui::MenuCommands());
        KnownChartWindow::Start();
    }
    midpointsui::frmMidpoint* listing() {
        return tools().WindowAs<midpointsui::frmMidpoint>(shell::windows::frmMidpoint);
    }
    midpointsui::frmMidpoint* openListing() {
        if (QAction* item = main().findChild<QAction*>(QStringLiteral("mnuAnalysis(1)"))) item->trigger();
        // The test screen is narrower than the main window: the listing, placed at its
        // right edge, would stand over the picture that the mouse works on.
        if (listing()) listing()->move(main().frameGeometry().right() + 1, main().y());
        return listing();
    }
    int64_t pos(int ring, int f) { return main().state().ChartPositions[size_t(ring)][size_t(f)]; }
    QString label(const char* name) { return listing()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // The listing's point as the user reads it (glyph, degree, the 45 and 22:30
    // columns) and as its filter reads it (factor, seconds).
    void ExpectPoint(const QString& glyph, const QString& star, int64_t seconds, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(label("imgStar"), glyph);
        EXPECT_EQ(listing()->state().txtStar, star);
        EXPECT_EQ(listing()->state().txtSumpus, QString::number(seconds));
        EXPECT_EQ(label("lblAngle"), DegMin(seconds));
        EXPECT_EQ(label("lbl45"), DegMin(seconds % 162000));
        EXPECT_EQ(label("lbl2230"), DegMin(seconds % 81000));
    }
};

}  // namespace

// Pictures composed on the wheel: the radix midpoint is a point without a factor;
// the transit midpoint carries its A; the transit picture keeps the factor the
// listing held. The filter list is not rebuilt by a push.
TEST_F(MidpointPush, ComposedPicturesReachTheOpenListing) {
    ASSERT_TRUE(openListing());
    auto* filterButton = listing()->findChild<QAction*>(QStringLiteral("Toolbar1(2)"));
    ASSERT_TRUE(filterButton);
    filterButton->trigger();
    const int filtered = listing()->filterModel()->rowCount();

    Drag(SetR, engine::SU, SetR, engine::MO);
    ExpectPoint(picture->GlyphCaption(SetUra, 0), QString(), ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO)),
                "radix midpoint");
    EXPECT_EQ(listing()->filterModel()->rowCount(), filtered);

    Drag(SetT, engine::SU, SetT, engine::MO);
    ExpectPoint(picture->GlyphCaption(SetUraT, 0), QString::number(engine::SU),
                ShorterMidpoint(pos(1, engine::SU), pos(1, engine::MO)), "transit midpoint");

    Drag(SetT, engine::JU, SetT, engine::MA, Qt::LeftButton, Qt::ShiftModifier);
    ExpectPoint(picture->GlyphCaption(SetUraT, 1), QString::number(engine::SU),
                Reduce(pos(1, engine::SU) + pos(1, engine::MO) - pos(1, engine::MA)), "transit picture");
    EXPECT_EQ(listing()->filterModel()->rowCount(), filtered);
}

// A double-click on a result glyph explains it again and pushes it back over a
// point the listing took from elsewhere.
TEST_F(MidpointPush, ResultGlyphDoubleClickPushesItsPoint) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    ASSERT_TRUE(openListing());
    listing()->SetPoint(engine::AR, 445500, 0);
    ASSERT_EQ(label("lblAngle"), QStringLiteral("123:45"));
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetUra, 0));
    ExpectPoint(picture->GlyphCaption(SetUra, 0), QString(), ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO)),
                "double-click");
}

// The manual point (typed into the degree box, typed into the formula box) and a
// user point's double-click push points without a factor, each with its glyph.
TEST_F(MidpointPush, ManualAndUserPointsReachTheOpenListing) {
    ASSERT_TRUE(openListing());
    // 70:00 is 252000″: 90000″ (25:00) in 45°, 9000″ (2:30) in 22:30.
    main().handBack().wheel().formulaRow->DegreeEnter(QStringLiteral("70"));
    ExpectPoint(picture->GlyphCaption(SetManual, 0), QString(), 252000, "degree box");
    EXPECT_EQ(label("lbl45"), QStringLiteral("25:00"));
    EXPECT_EQ(label("lbl2230"), QStringLiteral("2:30"));

    testsupport::WindowDriver d(window.get());
    ASSERT_TRUE(d.type(QStringLiteral("txtFormula"), QStringLiteral("SUr/MOr"), false));
    ASSERT_TRUE(d.key(QStringLiteral("txtFormula"), Qt::Key_Return));
    ExpectPoint(picture->GlyphCaption(SetManual, 0), QString(), ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO)),
                "formula box");

    auto* bar = main().part<wheel::FormulaBar>();
    auto& st = link->formulaState;
    st.UserPointFormulas[2] = QStringLiteral("SUr/JUr");
    st.UserPointKinds[2] = 1;
    st.UserPointRings[2] = 0;
    bar->Toolbar12Buttons[7]->trigger();
    ASSERT_TRUE(GlyphShown(main().view(), w(), SetO, 2));
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetO, 2));
    ExpectPoint(picture->GlyphCaption(SetO, 2), QString(), ShorterMidpoint(pos(0, engine::SU), pos(0, engine::JU)),
                "user point");
}

// With the listing never opened, or closed again, the wheel's points make no window
// and change nothing.
TEST_F(MidpointPush, NothingHappensWhileTheListingIsClosed) {
    Drag(SetR, engine::SU, SetR, engine::MO);
    main().handBack().wheel().formulaRow->DegreeEnter(QStringLiteral("70"));
    EXPECT_FALSE(listing());

    ASSERT_TRUE(openListing());
    listing()->close();
    ASSERT_FALSE(listing());
    Drag(SetR, engine::MO, SetR, engine::MA);
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetUra, 0));
    main().handBack().wheel().formulaRow->DegreeEnter(QStringLiteral("12"));
    EXPECT_FALSE(listing());
    // Opened again it starts on its own point, not on a pushed one.
    ASSERT_TRUE(openListing());
    EXPECT_EQ(listing()->state().txtSumpus, QStringLiteral("0"));
}

// A factor's double-click explains the factor and, while the ring's midpoint row is
// a factor with itself (the rows start as AR/AR), pushes it: its glyph, its own
// index and its longitude in that ring. After a midpoint of two factors in the ring
// it pushes nothing: the transit point stays; the radix double-click recomputes the
// radix, whose new chart resets the listing's point.
TEST_F(MidpointPush, FactorDoubleClickPushesTheFactor) {
    ASSERT_TRUE(openListing());
    struct Case {
        int set, ring, factor;
    };
    for (const Case& c : {Case{SetR, 0, engine::MO}, Case{SetT, 1, engine::JU}, Case{SetV, 2, engine::MA}}) {
        QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(c.set, c.factor));
        ExpectPoint(picture->GlyphCaption(c.set, c.factor), QString::number(c.factor), pos(c.ring, c.factor),
                    qPrintable(GlyphSetName(c.set)));
    }

    Drag(SetT, engine::SU, SetT, engine::MO);
    const Angle transitMidpoint = ShorterMidpoint(pos(1, engine::SU), pos(1, engine::MO));
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetT, engine::JU));
    ExpectPoint(picture->GlyphCaption(SetUraT, 0), QString::number(engine::SU), transitMidpoint,
                "transit factor after a transit midpoint");

    Drag(SetR, engine::SU, SetR, engine::MO);
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetR, engine::MA));
    EXPECT_EQ(label("imgStar"), QString());
    EXPECT_EQ(listing()->state().txtStar, QString());
    EXPECT_EQ(listing()->state().txtSumpus, QString());
    EXPECT_EQ(label("lblAngle"), QString());
}

// A radix midpoint of two factors, a radix picture and its A/B//C reset the
// listing's point before their explanation pushes them: the tick-all box of the
// filtered list is cleared. The transit and directed midpoints push without a reset.
TEST_F(MidpointPush, RadixPicturesResetTheListingPointFirst) {
    ASSERT_TRUE(openListing());
    listing()->findChild<QAction*>(QStringLiteral("Toolbar1(2)"))->trigger();
    auto* tickAll = listing()->findChild<QCheckBox*>(QStringLiteral("CheckFilter"));
    ASSERT_TRUE(tickAll && tickAll->isVisible());
    struct Step {
        int set, from, to;
        Qt::KeyboardModifiers mods;
        bool reset;
        const char* what;
    };
    const Step steps[] = {
        {SetT, engine::SU, engine::MO, Qt::NoModifier, false, "transit midpoint"},
        {SetV, engine::SU, engine::MO, Qt::NoModifier, false, "directed midpoint"},
        {SetR, engine::SU, engine::MO, Qt::NoModifier, true, "radix midpoint"},
        {SetR, engine::JU, engine::MA, Qt::ShiftModifier, true, "radix picture SU+MO-MA"},
        {SetR, engine::JU, engine::VE, Qt::ControlModifier, true, "radix A/B//C"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!tickAll->isChecked()) QTest::mouseClick(tickAll, Qt::LeftButton, {}, QPoint(4, tickAll->height() / 2));
        ASSERT_TRUE(tickAll->isChecked());
        Drag(step.set, step.from, step.set, step.to, Qt::LeftButton, step.mods);
        EXPECT_EQ(tickAll->isChecked(), !step.reset);
        EXPECT_FALSE(listing()->state().txtSumpus.isEmpty()) << "the explanation pushed its point";
    }
    // The last step's point: the A/B//C of SU, MO and VE, (SU/MO)/VE on the shorter arcs.
    const Angle abc = ShorterMidpoint(ShorterMidpoint(pos(0, engine::SU), pos(0, engine::MO)), pos(0, engine::VE));
    EXPECT_EQ(listing()->state().txtSumpus, QString::number(abc));
    EXPECT_EQ(listing()->state().txtStar, QString());
}

// Composing without explanations (the all-factor listings, a picture plotted from
// a list) still pushes the composer's single factor: the target's glyph with A's
// index and longitude.
TEST_F(MidpointPush, QuietComposingPushesTheSingleFactor) {
    ASSERT_TRUE(openListing());
    shellui::MainMenus* menus = main().part<shellui::MainMenus>();
    ASSERT_TRUE(menus);
    auto run = [&](int item) {
        QAction* action = menus->Item(QStringLiteral("mnuAnalysis"), item);
        ASSERT_TRUE(action);
        menus->RefreshItems();
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    };
    // Every shown factor of the three rings composed with itself: the listing is left
    // on the last directed factor shown.
    listing()->SetPoint(engine::AR, 445500, 0);
    run(27);
    int last = -1;
    for (int f = 0; f <= 21; ++f)
        if (GlyphShown(main().view(), w(), SetV, f)) last = f;
    ASSERT_GE(last, 0);
    ExpectPoint(picture->GlyphCaption(SetV, last), QString::number(last), pos(2, last), "all factors, three rings");
    // The radix relations end on the Aries point at 0:00.
    listing()->SetPoint(engine::MA, 445500, 0);
    run(30);
    ExpectPoint(picture->GlyphCaption(SetR, engine::AR), QStringLiteral("0"), 0, "radix relations");

    // The transit picture SU+MO-MA plotted from a list: its quiet midpoint step pushes
    // MO's glyph with SU's index, which the picture's own push keeps.
    listing()->SetPoint(engine::MA, 445500, 0);
    main().handBack().wheel().composer->PlotFormulaPointPair(1, 1, engine::SU, engine::MO, engine::MA, true);
    ExpectPoint(picture->GlyphCaption(SetUraT, 1), QString::number(engine::SU),
                Reduce(pos(1, engine::SU) + pos(1, engine::MO) - pos(1, engine::MA)), "transit picture plotted");
}

// The wheel restored after a recomputation pushes nothing: a new transit moment
// keeps the listing's point, a new radix leaves it reset.
TEST_F(MidpointPush, RecomputationsPushNoFactor) {
    ASSERT_TRUE(openListing());
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetT, engine::JU));
    ASSERT_EQ(listing()->state().txtStar, QString::number(engine::JU));
    main().entry().SetRingMoment(1, QDate(2021, 3, 5), QStringLiteral("10:00:00"));
    main().entry().RingDateChanged(1);
    EXPECT_EQ(listing()->state().txtStar, QString::number(engine::JU));
    EXPECT_NE(listing()->state().txtSumpus, QString::number(pos(1, engine::JU))) << "the old longitude stays";

    main().entry().SetRingMoment(0, QDate(1990, 5, 18), QStringLiteral("12:00:00"));
    main().entry().RingDateChanged(0);
    EXPECT_EQ(listing()->state().txtStar, QString());
    EXPECT_EQ(listing()->state().txtSumpus, QString());
}
