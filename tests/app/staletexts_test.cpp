// Texts that must follow what they show: after each change, the heading, title,
// combo or label tells the chart as it now stands, not the one before. One row per
// change a user makes; the expected texts are the captions the windows write for
// the new state (the ordinary transit heading, the program's title, the place's
// own name, the century of the age, the place's coordinates).
#include "app/compose.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "timing/importantdayhandback.h"
#include "timing/solarreturnhandback.h"
#include "known_chart.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

using shellui::App;
using testsupport::WindowDriver;

namespace {

// Field order: name, latitude degrees, N or S, latitude minutes, longitude degrees, E or W,
// longitude minutes, then two figures the place label prints as they stand. The label turns the
// pair round, longitude first: this row reads 98E59,18N47,7,0 there.
const std::array<QString, 9> kChiangMai = {QStringLiteral("เชียงใหม่"), "18", "N", "47", "98", "E", "59", "7", "0"};
const std::array<QString, 9> kParis = {QStringLiteral("Paris, France"), "48", "N", "52", "2", "E", "20", "1", "0"};

class StaleTexts : public testsupport::WindowFixture {
protected:
    // The libraries are registered before the base fixture starts. The test calls this once for
    // each row of its table, so the registration runs again every time.
    void Start() override {
        velmarapp::RegisterLibraries();
        WindowFixture::Start();
    }
    // A missing action fails here instead of being triggered through a null pointer. ASSERT_NE
    // leaves this helper alone: the calling row records the failure and runs on to its next step.
    void trigger(const char* name, int index) {
        QAction* a = main().findChild<QAction*>(WindowDriver::ArrayName(QString::fromLatin1(name), index));
        ASSERT_NE(a, nullptr) << name << index;
        a->trigger();
    }
    // Index 1 is the transit ring, index 0 the radix, here and in the entry, combo and label calls
    // below.
    QString heading() { return main().lblShow[1]->text(); }
    // The transit on a day of its own with an event's name in the note box, as the
    // event list loads it.
    void loadEvent(const QString& note, const QDate& day) {
        // The note goes in before RingDateChanged, which writes the heading. The check at the end
        // makes sure a row starts from the event's name, so that a later ordinary heading proves a
        // change.
        main().panel().txtNoteView->setText(note);
        ASSERT_TRUE(main().entry().SetRingMoment(1, day, QStringLiteral("09:30:00")));
        main().entry().RingDateChanged(1);
        ASSERT_EQ(heading(), note);
    }
};

// The rows share nothing but the table: each gets its own start and known chart, then makes its
// change and compares the text shown with the one expected.
TEST_F(StaleTexts, EachTextFollowsTheChange) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<QString()> shown;
        // A function, not a string: the program's title is read when the row runs, while the table
        // is built before the first Start.
        std::function<QString()> expect;
    };
    const auto transitHeading = [this] { return heading(); };
    const auto ordinaryHeading = [] { return QStringLiteral("ดวงจร"); };
    const std::vector<Case> cases = {
        {"a lunar mansion picked after the new moon",
         [this] {
             trigger("mnuDoung", 9);
             // Without the special heading in place first, the ordinary one expected at the end
             // would prove nothing.
             ASSERT_TRUE(heading().startsWith(QStringLiteral("New Moon(อมาวสี)"))) << heading().toStdString();
             // Post leaves the pick pending and DispatchHandBacks delivers it. The date check
             // after them shows that the pick reached the transit ring, so the heading compared
             // belongs to the new moment.
             main().PendingPicks.Post(timing::SolarReturnPick{
                 12, QStringLiteral("2553"), shell::TransitMoment{QDate(2010, 3, 2), QStringLiteral("04:10:20")}});
             main().DispatchHandBacks();
             ASSERT_EQ(main().entry().RingDate(1), QDate(2010, 3, 2));
         },
         transitHeading, ordinaryHeading},
        {"an important day picked after the solar return",
         [this] {
             trigger("mnuDoung", 0);
             ASSERT_TRUE(heading().contains(QStringLiteral("ดวงทินวรรษ"))) << heading().toStdString();
             main().PendingPicks.Post(
                 timing::ImportantDayPick{shell::TransitMoment{QDate(2010, 8, 14), QStringLiteral("12:05:00")}});
             main().DispatchHandBacks();
             ASSERT_EQ(main().entry().RingDate(1), QDate(2010, 8, 14));
         },
         transitHeading, ordinaryHeading},
        {"an event's chart recomputed at its own moment keeps the event's name",
         [this] {
             loadEvent(QStringLiteral("แต่งงาน"), QDate(2012, 5, 5));
             // The moment is unchanged, so the name must stay; the next row moves the day and must
             // lose it.
             main().entry().RedrawRing(1);
         },
         transitHeading, [] { return QStringLiteral("แต่งงาน"); }},
        {"an event's chart stepped a day on, then recomputed",
         [this] {
             loadEvent(QStringLiteral("แต่งงาน"), QDate(2012, 5, 5));
             QTest::mouseClick(WindowDriver(&main()).find<QLabel>(QStringLiteral("lblJorn"), 0), Qt::RightButton);
             // The recompute after the step is the point: it must not bring the event's name back
             // for a day that is no longer the event's.
             main().entry().RedrawRing(1);
         },
         transitHeading, ordinaryHeading},
        {"New after an event: both charts at the present moment, one day",
         [this] {
             loadEvent(QStringLiteral("แต่งงาน"), QDate(2012, 5, 5));
             trigger("mnuFile", 0);
         },
         transitHeading, [] { return QString(); }},
        {"New after a named chart",
         [this] {
             main().panel().txtName->setText(QStringLiteral("สมชาย"));
             ASSERT_TRUE(main().windowTitle().endsWith(QStringLiteral(" : สมชาย")));
             trigger("mnuFile", 0);
         },
         [this] { return main().windowTitle(); }, [] { return App().Version.ProgramTitle; }},
        {"a named radix restored from the session after New",
         [this] {
             main().panel().txtName->setText(QStringLiteral("สมชาย"));
             // Saved while the name stands, then New clears it, so the name in the title can come
             // only from LoadSession.
             main().SaveSession();
             trigger("mnuFile", 0);
             ASSERT_TRUE(main().LoadSession(0));
         },
         [this] { return main().windowTitle(); }, [] { return App().Version.ProgramTitle + QStringLiteral(" : สมชาย"); }},
        {"an atlas place restored from the session",
         [this] {
             ASSERT_TRUE(main().entry().TakeRingPlace(1, kParis, kParis[0]));
             main().SaveSession();
             trigger("mnuFile", 0);
             // Argument 1 restores the transit ring, where the row above restores the radix with
             // 0.
             ASSERT_TRUE(main().LoadSession(1));
         },
         [this] { return main().cboPlace[1]->currentText(); }, [] { return kParis[0]; }},
        {"the birth a year earlier by its step label, past an age of 100",
         [this] {
             // From 1 June 1925 to 19 January 2025 is 99 full years, so the label shows 0. With
             // the birth at 1 June 1924 it is 100, and the label must show 100 although the
             // transit never moved.
             ASSERT_TRUE(main().entry().SetRingMoment(0, QDate(1925, 6, 1), QStringLiteral("12:00:00")));
             main().entry().RingDateChanged(0);
             ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2025, 1, 19), QStringLiteral("12:00:00")));
             main().entry().RingDateChanged(1);
             ASSERT_EQ(main().panel().lblArc->text(), QStringLiteral("0"));
             QTest::mouseClick(WindowDriver(&main()).find<QLabel>(QStringLiteral("lblBirth"), 2), Qt::LeftButton);
             ASSERT_EQ(main().entry().RingDate(0), QDate(1924, 6, 1));
         },
         [this] { return main().panel().lblArc->text(); }, [] { return QStringLiteral("100"); }},
        {"the atlas closed without a choice, then the radix computed again",
         [this] {
             ASSERT_TRUE(main().entry().TakeRingPlace(0, kChiangMai, kChiangMai[0]));
             // Ctrl+Z in the place combo opens the atlas; closing it at once leaves no choice
             // made, and the redraw must still find the radix's own place.
             QTest::keyClick(main().cboPlace[0], Qt::Key_Z, Qt::ControlModifier);
             tools().CloseAll();
             main().entry().RedrawRing(0);
         },
         [this] { return main().lblShowData[0]->text().section(u'\n', 1); },
         [] { return QStringLiteral("เชียงใหม่\n98E59,18N47,7,0"); }},
        {"the atlas opened for a radix at a listed place, an own place east of Greenwich before",
         [this] {
             ASSERT_TRUE(main().entry().TakeRingPlace(0, kChiangMai, kChiangMai[0]));
             // Chiang Mai is taken first so that an own place is left behind the listed one now
             // selected; the atlas must show the latter.
             ASSERT_TRUE(main().entry().SelectRingPlace(0, 1));
             QTest::keyClick(main().cboPlace[0], Qt::Key_Z, Qt::ControlModifier);
         },
         [this] {
             auto* atlas = tools().WindowAs<shellui::frmAtlas>(shell::windows::frmAtlas);
             // With no atlas open this gives an empty string, which fails the comparison instead
             // of crashing. The label and the combo are joined by a bar so that one comparison
             // covers both.
             return atlas ? atlas->findChild<QLabel*>(QStringLiteral("lblPlace"))->text() + u'|' +
                                atlas->findChild<QComboBox*>(QStringLiteral("cboEW"))->currentText()
                          : QString();
         },
         // It opens on the place the combo shows, not on the own place kept from before.
        [] { return QStringLiteral("กรุงเทพมหานคร 100E30,13N45,7,0|E"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        testsupport::EnterKnownChart(main());
        // An ASSERT failing inside the change ends only that lambda, so the comparison below still
        // runs and the remaining rows follow.
        c.change();
        EXPECT_EQ(c.shown(), c.expect());
    }
}

}  // namespace
