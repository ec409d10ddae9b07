// The sensitive-point tree window through the composed main window: its caption,
// place and buttons, the page written from the sensitive-point window's list (the
// header from the hit list's request, the family and boxes that shape the entries,
// the transit box, the filter), the file left as it is while the sensitive-point
// window is closed, an unwritable page, and the window hidden with a minimised main
// window.
#include "engine/nametables.h"
#include "shell/ui/dtpicker.h"
#include "known_chart.h"
#include "picturetools/ui/frmsensitivepoint.h"
#include "picturetools/ui/frmsensitivepointlisting.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/windownames.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using picturetools::PictureRow;
using picturetoolsui::frmSensitivePoint;
using picturetoolsui::frmSensitivePointListing;
using picturetoolsui::SensitiveListSnapshot;

const QString kSensitive = QString(shell::windows::frmSensitivePoint);
const QString kTree = QString(shell::windows::frmSensitivePointListing);

// A listed row: factors A (column j), B (column i), C (column k), its ring, the
// signed sector angle, the orb and the CPsort key.
PictureRow Row(int a, int b, int c, int ring, const char* angle, const char* orb, const char* cpsort) {
    PictureRow r;
    r.a = a, r.b = b, r.c = c, r.ring = ring;
    r.cells.assign(size_t(picturetools::kSensitiveColumns), QString());
    r.cells[size_t(picturetools::SpPosition)] = QStringLiteral("12.34");
    r.cells[size_t(picturetools::SpAspAngle)] = QString::fromLatin1(angle);
    r.cells[size_t(picturetools::SpOrb)] = QString::fromLatin1(orb);
    r.cells[size_t(picturetools::SpCPsort)] = QString::fromLatin1(cpsort);
    return r;
}

class SensitiveTreeWindow : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picturetoolsui::RegisterSensitivePointWindow(tools());
        // Where the sensitive-point window is not in the program yet, a bare one stands in.
        if (!tools().IsRegistered(kSensitive))
            tools().Register({kSensitive, 1, shellui::OnMinimise::Stay, [](const shellui::ToolContext& context) { return new frmSensitivePoint(context); }});
        picturetoolsui::RegisterSensitivePointListingWindow(tools());
        panel = main().part<searchui::HitListPanel>();
        ASSERT_TRUE(panel);
        QFile::remove(pagePath());
    }
    void TearDown() override {
        QDir(pagePath()).removeRecursively();
        QFile::remove(pagePath());
        WindowFixture::TearDown();
    }
    static QString pagePath() { return platform::DataFolder() + QStringLiteral("/MidpointListing.html"); }
    static QString pageFile() {
        QFile f(pagePath());
        return f.open(QIODevice::ReadOnly) ? platform::FromCp874(f.readAll()) : QString();
    }
    frmSensitivePointListing* openTree() { return qobject_cast<frmSensitivePointListing*>(tools().Show(kTree)); }
    frmSensitivePoint* openSensitive() {
        if (panel->cmdSensitivePoint->text() == QStringLiteral("+")) panel->cmdSensitivePoint_Click();
        return tools().WindowAs<frmSensitivePoint>(kSensitive);
    }
    // The page as read: the pane joins a code's signs to their letters with word
    // joiners, which show nothing.
    static QString shown(frmSensitivePointListing* w) {
        return w->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser"))->toHtml().remove(QChar(0x2060));
    }
    static QAction* button(frmSensitivePointListing* w, int i) {
        return w->findChild<QAction*>(QStringLiteral("Toolbar1(%1)").arg(i));
    }
    // The window fed with these rows, as the sensitive-point window would list them.
    void feed(frmSensitivePointListing* w, std::vector<PictureRow> rows, int family, std::array<bool, 2> checkAR = {}) {
        w->SensitiveList = [rows, family, checkAR] { return SensitiveListSnapshot{rows, family, checkAR}; };
    }
    static int Rows(const QString& page) { return int(page.count(QStringLiteral("</tr>"))); }
    static QString Blue(const char* code) {
        return QStringLiteral("<font color=#0000FF>") + QLatin1StringView(code) + QStringLiteral("</font>");
    }

    searchui::HitListPanel* panel = nullptr;
};

TEST_F(SensitiveTreeWindow, OpensOverTheMainWindowsRightSideWithTheFilterPressedAndHidesWithIt) {
    frmSensitivePointListing* w = openTree();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Integrated SensitivePoint Tree"));
    EXPECT_EQ(tools().Show(kTree), w) << "one instance, brought forward";
    QAction* refresh = button(w, 1);
    QAction* filter = button(w, 2);
    ASSERT_TRUE(refresh && filter);
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Refresh "));
    EXPECT_FALSE(refresh->isCheckable());
    EXPECT_EQ(filter->toolTip(), QStringLiteral("Filter"));
    EXPECT_TRUE(filter->isChecked());
    EXPECT_TRUE(w->filter());

    // 1300 twips (87 pixels) in from the main window's right edge, unless that runs off
    // the screen; its top and its height.
    const QRect frame = main().frameGeometry();
    const int screenWidth = main().screen()->geometry().width();
    const int left = std::min(frame.left() + frame.width() - 87, screenWidth - w->frameGeometry().width());
    EXPECT_EQ(w->frameGeometry().left(), left);
    EXPECT_EQ(w->frameGeometry().top(), frame.top());
    EXPECT_EQ(w->height(), main().height());
    EXPECT_EQ(w->minimumWidth(), w->maximumWidth()) << "not widened by the user";

    // The browser: the window's height less 850 twips, plus 465 (8670 less the design 8205).
    const int width = w->width();
    w->resize(width + 100, 600);
    EXPECT_EQ(w->width(), width);
    EXPECT_EQ(w->findChild<QTextBrowser*>(QStringLiteral("brwWebBrowser"))->maximumHeight(),
              (600 * 15 - 850 + 465 + 7) / 15);

    tools().HideAll();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(tools().IsOpen(kTree)) << "still loaded with its open flag";
    tools().RestoreAll();
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_FALSE(tools().IsOpen(kTree));
}

TEST_F(SensitiveTreeWindow, WithoutTheSensitiveWindowTheFileIsShownAsItIs) {
    // The midpoint tree window's page, say.
    ASSERT_TRUE(platform::WriteCp874File(pagePath(), QStringLiteral("<html><body>ต้นไม้จุดกึ่งกลาง</body></html>\r\n")));
    const QString before = pageFile();
    frmSensitivePointListing* w = openTree();
    ASSERT_TRUE(w);
    EXPECT_EQ(pageFile(), before);
    EXPECT_TRUE(shown(w).contains(QStringLiteral("ต้นไม้จุดกึ่งกลาง")));
    EXPECT_EQ(w->shownPath(), pagePath());
    button(w, 1)->trigger();
    button(w, 2)->trigger();
    EXPECT_EQ(pageFile(), before) << "neither Refresh nor Filter writes";
    EXPECT_TRUE(w->WorkingRows().empty());
}

TEST_F(SensitiveTreeWindow, PageOfTheOpenSensitiveWindowIsHeadedByTheHitListPoint) {
    testsupport::EnterKnownChart(main());
    // A transit midpoint SU/MO listed in the main window.
    panel->ShowPointHits(1, engine::SU, engine::MO, engine::MO, 360000, 1);
    frmSensitivePoint* sensitive = openSensitive();
    ASSERT_TRUE(sensitive);
    frmSensitivePointListing* w = openTree();
    ASSERT_TRUE(w);
    const QString page = pageFile();
    ASSERT_TRUE(page.startsWith(QStringLiteral(
        "<html><head><title></title><meta http-equiv='Content-Type' content='text/html; charset=tis-620'>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<font color='#3300CC'><b>t SU/MO&nbsp;</b></font>"))) << page.toStdString();
    EXPECT_TRUE(page.endsWith(QStringLiteral("</table></body></html>\r\n")));
    EXPECT_EQ(w->WorkingRows().size(), sensitive->ListedRows().size());
    EXPECT_TRUE(shown(w).contains(QStringLiteral("t SU/MO")));

    // The family and the CheckAR boxes are read from the window's own buttons.
    for (const char* name : {"OptFormula(2)", "CheckAR(1)"})
        if (!sensitive->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
            QAbstractButton* b = QString::fromLatin1(name).startsWith(u'O')
                                     ? static_cast<QAbstractButton*>(new QRadioButton(sensitive))
                                     : new QCheckBox(sensitive);
            b->setObjectName(QString::fromLatin1(name));
        }
    sensitive->findChild<QAbstractButton*>(QStringLiteral("CheckAR(1)"))->click();
    sensitive->findChild<QAbstractButton*>(QStringLiteral("OptFormula(2)"))->setChecked(true);
    const std::optional<SensitiveListSnapshot> list = frmSensitivePointListing::ReadSensitiveList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->family, picturetools::FamilyMinusMinus);
    EXPECT_FALSE(list->CheckAR[0]);
    EXPECT_TRUE(list->CheckAR[1]);

    panel->cmdSensitivePoint_Click();   // closed
    EXPECT_FALSE(frmSensitivePointListing::ReadSensitiveList());
}

TEST_F(SensitiveTreeWindow, FilterKeepsOnlyDirectionsWithEntriesOnBothSides) {
    frmSensitivePointListing* w = openTree();
    ASSERT_TRUE(w);
    main().part<wheel::MainWheelLink>()->CheckTransit->setChecked(false);
    // Pictures on the point and at +45 only.
    feed(w, {Row(engine::SU, engine::MO, engine::MA, 0, "0", "0.10", "0000010"),
             Row(engine::JU, engine::SA, engine::MA, 0, "45", "0.20", "0000020")},
         picturetools::FamilySumMinus);
    button(w, 1)->trigger();
    QString page = pageFile();
    EXPECT_EQ(Rows(page), 2) << "the header and the 0 row";
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='center'>0</div>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<div align='center'>45</div>"))) << "+45 without -45";
    EXPECT_EQ(w->WorkingRows().size(), 2u);
    EXPECT_EQ(w->WorkingRows()[1].cell(picturetools::SpPosition), QStringLiteral("45"))
        << "the working list's column 3 holds the sector angle";

    button(w, 2)->trigger();   // released
    EXPECT_FALSE(w->filter());
    page = pageFile();
    EXPECT_EQ(Rows(page), 10) << "the header, 0, seven pairs and 180";
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='center'>-157.5</div>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='right'>0.20 <b>SA+JU-MA</b></div>")));
    EXPECT_TRUE(shown(w).contains(QStringLiteral("157.5")));

    // With nothing listed the filter leaves the header alone.
    feed(w, {}, picturetools::FamilySumMinus);
    button(w, 2)->trigger();   // pressed again
    EXPECT_EQ(Rows(pageFile()), 1);
}

TEST_F(SensitiveTreeWindow, EntriesAreWrittenInTheFamilyAtTheTimeOfWritingWithTheTransitMarks) {
    frmSensitivePointListing* w = openTree();
    ASSERT_TRUE(w);
    auto* link = main().part<wheel::MainWheelLink>();
    ASSERT_TRUE(link && link->CheckTransit);
    link->CheckTransit->setChecked(false);
    // A-B-C with j = SU, i = MO, k = MA at -45 (orb on the right), its twin at +45.
    const std::vector<PictureRow> rows = {Row(engine::SU, engine::MO, engine::MA, 1, "-45", "1.05", "0000002"),
                                          Row(engine::SU, engine::MO, engine::MA, 1, "45", "0.07", "0000001")};
    feed(w, rows, picturetools::FamilyMinusMinus);
    button(w, 1)->trigger();
    QString page = pageFile();
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='left'><b>") + Blue("SU") + u'-' + Blue("MO") +
                              QStringLiteral("-MA</b> 1.05</div>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='right'>0.07 <b>") + Blue("SU") + u'-' + Blue("MO") +
                              QStringLiteral("-MA</b></div>")));

    // The transit box ticked and the family changed to A/B//C: the next refresh.
    link->CheckTransit->setChecked(true);
    feed(w, rows, picturetools::FamilyMidpointOfMidpoint);
    button(w, 1)->trigger();
    page = pageFile();
    EXPECT_TRUE(page.contains(QStringLiteral("<div align='left'><b>t ") + Blue("MO") + u'/' + Blue("SU") +
                              QStringLiteral("//MA</b> 1.05</div>")))
        << page.toStdString();
    link->CheckTransit->setChecked(false);
}

TEST_F(SensitiveTreeWindow, UnwritablePageIsReportedAndTheOldOneStaysShown) {
    frmSensitivePointListing* w = openTree();
    ASSERT_TRUE(w);
    feed(w, {Row(engine::SU, engine::MO, engine::MA, 0, "0", "0.10", "0000010")}, picturetools::FamilySumMinus);
    button(w, 1)->trigger();
    const QString before = shown(w);
    ASSERT_TRUE(before.contains(QStringLiteral("0.10")));
    // The page's name taken by a folder: the write cannot replace it.
    ASSERT_TRUE(QFile::remove(pagePath()));
    ASSERT_TRUE(QDir().mkpath(pagePath()));
    feed(w, {Row(engine::JU, engine::MO, engine::MA, 0, "0", "0.40", "0000010")}, picturetools::FamilySumMinus);
    asked.clear();
    button(w, 1)->trigger();
    ASSERT_EQ(asked.size(), 1);
    // The reason said with it, as every page writer says it.
    EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ\r\nชื่อนี้เป็นโฟลเดอร์ ไม่ใช่ไฟล์ (%2)")
                            .arg(pagePath(), QString::fromLocal8Bit(std::strerror(EISDIR))));
    EXPECT_EQ(shown(w), before);
}

}  // namespace
