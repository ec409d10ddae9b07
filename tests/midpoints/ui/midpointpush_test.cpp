// The main window's point push into the formula listing, through the program's
// composition over a known chart (birth 17 May 1990, 12:00, Bangkok; transit
// 4 March 2021, 10:00): a composed picture, a result glyph's double-click, the
// manual point and a user point reach an open listing's point (glyph, factor,
// seconds, degree and the two reduced columns) without a new filter; nothing
// happens while the listing is closed.
#include "../../wheel/ui/known_chart_window.h"

#include "engine/texts.h"
#include "midpoints/ui/frmmidpoint.h"
#include "shell/windownames.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/specialpoints.h"

#include <QAction>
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
    main().handBack().services.DegreeEnter(QStringLiteral("70"));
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
    main().handBack().services.DegreeEnter(QStringLiteral("70"));
    EXPECT_FALSE(listing());

    ASSERT_TRUE(openListing());
    listing()->close();
    ASSERT_FALSE(listing());
    Drag(SetR, engine::MO, SetR, engine::MA);
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, On(SetUra, 0));
    main().handBack().services.DegreeEnter(QStringLiteral("12"));
    EXPECT_FALSE(listing());
    // Opened again it starts on its own point, not on a pushed one.
    ASSERT_TRUE(openListing());
    EXPECT_EQ(listing()->state().txtSumpus, QStringLiteral("0"));
}
