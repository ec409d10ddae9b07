// The atlas window over the fixture databases: a search by name prefix, a chosen
// place written into its ring and the ring recomputed, the user's own places added,
// edited and deleted, and a place bookmark group.
#include "shell/ui/frmatlas.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmrelocation.h"
#include "engine/nametables.h"
#include "shell/ui/modmain.h"
#include "store/atlas.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QWindow>
#include <QApplication>
#include <QPushButton>
#include <QToolBar>
#include <QAction>
#include <QTest>
#include <QTreeWidget>

using shellui::App;
using shellui::frmAtlas;

namespace {

class AtlasWindowTest : public testsupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        shellui::RegisterAtlasToolWindows(tools());
    }
    // Opens the atlas for a ring as the panel does (Ctrl+Z in the ring's place combo).
    frmAtlas* Open(int ring) {
        QTest::keyClick(main().cboPlace[size_t(ring)], Qt::Key_Z, Qt::ControlModifier);
        return tools().WindowAs<frmAtlas>(QStringLiteral("frmAtlas"));
    }
    static QStringList ListedCities(const frmAtlas& atlas) {
        QStringList out;
        for (int i = 0; i < atlas.lvwAtlas->topLevelItemCount(); ++i)
            out << atlas.lvwAtlas->topLevelItem(i)->text(shellui::colCity);
        return out;
    }
    static void ClickRow(frmAtlas& atlas, const QString& city) {
        QTreeWidget* list = atlas.lvwAtlas;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(shellui::colCity) != city) continue;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "no row " << city.toStdString();
    }
};

// A transit place kept from a Thailand-map pick, then Bangkok from the list: the
// atlas opened by Ctrl+Z shows Bangkok (13N45, 100E30 in the place table), and the
// kept place chosen again from the list brings back its own coordinates.
TEST_F(AtlasWindowTest, AKeptOwnPlaceComesBackFromTheListAndTheAtlasOpensOnTheCombosPlace) {
    const std::array<QString, 9> home = {QStringLiteral("บ้านแม่"), QStringLiteral("17"), QStringLiteral("N"),
                                         QStringLiteral("20"), QStringLiteral("102"), QStringLiteral("E"),
                                         QStringLiteral("47"), QStringLiteral("7"), QStringLiteral("0")};
    // A transit moment of its own: at the radix moment and place the transit is not drawn.
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2024, 6, 1), QStringLiteral("12:00:00")));
    main().entry().RingDateChanged(1);
    ASSERT_TRUE(main().entry().TakeRingPlace(1, home, QStringLiteral("บ้านแม่ 102E47,17N20,7,0")));
    ASSERT_NEAR(App().State.ChartPlaceLatitude[1], 17 + 20 / 60.0, 1e-9);
    QComboBox* combo = main().cboPlace[1];
    ASSERT_EQ(combo->itemText(1), QStringLiteral("กรุงเทพมหานคร"));
    QFrame* ownPlace = main().panel().FramePlace[1];
    EXPECT_FALSE(ownPlace->isHidden()) << "the own place's row shows while the ring stands on it";
    ASSERT_TRUE(main().entry().SelectRingPlace(1, 1));
    ASSERT_NEAR(App().State.ChartPlaceLatitude[1], 13.75, 1e-9);
    EXPECT_TRUE(ownPlace->isHidden()) << "no row of a place the ring left";

    frmAtlas* atlas = Open(1);
    ASSERT_NE(atlas, nullptr);
    atlas->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(atlas));
    EXPECT_EQ(atlas->lblLastCity->text(), QStringLiteral("กรุงเทพมหานคร")) << "the ring's place, not the kept one";
    EXPECT_EQ(atlas->txtCity->text(), QStringLiteral("กรุงเทพมหานคร"));
    EXPECT_EQ(atlas->cboLat->currentText() + atlas->cboNS->currentText() + atlas->cboLatN->currentText(),
              QStringLiteral("13N45"));
    EXPECT_EQ(atlas->cboLong->currentText() + atlas->cboEW->currentText() + atlas->cboLongN->currentText(),
              QStringLiteral("100E30"));
    tools().CloseAll();

    main().RedrawLog.clear();
    combo->setCurrentIndex(78);
    emit combo->activated(78);
    EXPECT_EQ(App().State.ChartPlaceFields[1], home);
    EXPECT_FALSE(ownPlace->isHidden());
    EXPECT_NE(std::find(main().RedrawLog.begin(), main().RedrawLog.end(), 1), main().RedrawLog.end());
    EXPECT_NEAR(App().State.ChartPlaceLatitude[1], 17 + 20 / 60.0, 1e-9);
    EXPECT_NEAR(App().State.ChartPlaceLongitude[1], 102 + 47 / 60.0, 1e-9);
    EXPECT_TRUE(main().panel().lblShowData[1]->text().contains(QStringLiteral("102E47"))) << main().panel().lblShowData[1]->text().toStdString();

    // Opened again on the kept place, the atlas shows it.
    atlas = Open(1);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->cboLat->currentText() + atlas->cboNS->currentText() + atlas->cboLatN->currentText(),
              QStringLiteral("17N20"));
}

// A transit at the birth moment on a place of its own, then back on the birth place:
// the transit is the birth chart again, and its data line names the birth's date and
// place, not the place it left.
TEST_F(AtlasWindowTest, ATransitBackOnTheBirthPlaceNamesNoPlaceItLeft) {
    const std::array<QString, 9> home = {QStringLiteral("บ้านแม่"), QStringLiteral("17"), QStringLiteral("N"),
                                         QStringLiteral("20"), QStringLiteral("102"), QStringLiteral("E"),
                                         QStringLiteral("47"), QStringLiteral("7"), QStringLiteral("0")};
    ASSERT_TRUE(main().entry().SetRingMoment(1, main().entry().RingDate(0), main().entry().RingTime(0)));
    main().entry().RingDateChanged(1);
    ASSERT_TRUE(main().entry().SelectRingPlace(1, main().cboPlace[0]->currentIndex()));
    ASSERT_TRUE(main().entry().TakeRingPlace(1, home, QStringLiteral("บ้านแม่ 102E47,17N20,7,0")));
    QLabel* data = main().panel().lblShowData[1];
    EXPECT_TRUE(data->text().contains(QStringLiteral("102E47"))) << data->text().toStdString();
    ASSERT_TRUE(main().entry().SelectRingPlace(1, main().cboPlace[0]->currentIndex()));
    EXPECT_EQ(data->text(), main().panel().lblShowData[0]->text()) << "the birth's date and place";
    EXPECT_TRUE(data->text().contains(QStringLiteral("13N45,100E30"))) << data->text().toStdString();
}

// Searching the world atlas by a name prefix and choosing a row makes that place the
// transit ring's place: the nine fields, the other-place entry of the combo, the
// ring recomputed at the new place and zone; the radix ring stays as it was.
TEST_F(AtlasWindowTest, ChosenPlaceIsWrittenIntoTheRingAndRecomputed) {
    frmAtlas* atlas = Open(1);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->windowTitle(), QStringLiteral("Velmar Atlas : Transit"));
    EXPECT_TRUE(atlas->cboDbAtlas->isVisibleTo(atlas));
    testsupport::WindowDriver drive(atlas);
    atlas->cboDbAtlas->setCurrentIndex(1);
    atlas->cboDbAtlas_Click();
    EXPECT_FALSE(atlas->cmdAll->isEnabled());

    // One letter is too short for the world atlas.
    drive.type(QStringLiteral("txtCity"), QStringLiteral("B"), false);
    drive.click(QStringLiteral("cmdSearch"));
    EXPECT_EQ(atlas->lvwAtlas->topLevelItemCount(), 0);
    EXPECT_TRUE(asked.contains(QStringLiteral("ชื่อเมืองสั้นเกินไป\r\nกรุณาป้อนชื่อเมืองมากกว่า 2 พยางค์")));

    drive.type(QStringLiteral("txtCity"), QStringLiteral("Bo"), false);
    drive.click(QStringLiteral("cmdSearch"));
    EXPECT_EQ(ListedCities(*atlas), (QStringList{QStringLiteral("Boise"), QStringLiteral("Boston")}));
    EXPECT_EQ(atlas->lblCount->text(), QStringLiteral("2"));

    const auto radixBefore = App().State.ChartPlaceFields[0];
    const double radixLatitude = App().State.ChartPlaceLatitude[0];
    main().RedrawLog.clear();
    ClickRow(*atlas, QStringLiteral("Boston"));
    const std::array<QString, 9> expect = {QStringLiteral("Boston, MA-USA"), QStringLiteral("42"), QStringLiteral("N"),
                                           QStringLiteral("22"), QStringLiteral("71"), QStringLiteral("W"),
                                           QStringLiteral("04"), QStringLiteral("-5"), QStringLiteral("0")};
    EXPECT_EQ(App().State.ChartPlaceFields[1], expect);
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), 78);
    EXPECT_NE(std::find(main().RedrawLog.begin(), main().RedrawLog.end(), 1), main().RedrawLog.end());
    EXPECT_NEAR(App().State.ChartPlaceLatitude[1], 42 + 22 / 60.0, 1e-9);
    EXPECT_NEAR(std::fabs(App().State.ChartPlaceLongitude[1]), 71 + 4 / 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(App().State.ChartTimeZone[1], -5);
    EXPECT_EQ(App().State.ChartPlaceFields[0], radixBefore);
    EXPECT_DOUBLE_EQ(App().State.ChartPlaceLatitude[0], radixLatitude);
    EXPECT_EQ(atlas->lblPlace->text(), QStringLiteral("Boston, MA-USA 71W04,42N22,-5,0"));
    EXPECT_EQ(atlas->cboState->currentText(), QStringLiteral("MA"));
    EXPECT_TRUE(atlas->cboContry->currentText().isEmpty());
    EXPECT_EQ(atlas->AtlasDragText[0], QStringLiteral("42N22 71W04 Boston"));
    EXPECT_TRUE(main().panel().lblShowData[1]->text().contains(QStringLiteral("Boston, MA-USA")));

    // Back on the user's atlas, the world row's ID names no own place: Del deletes nothing.
    ASSERT_EQ(atlas->ChosenPlaceId, 2);
    atlas->cboDbAtlas->setCurrentIndex(0);
    atlas->cboDbAtlas_Click();
    answer = QMessageBox::Yes;
    drive.click(QStringLiteral("cmdDel"));
    EXPECT_EQ(store::RunAtlasSearch(store::BuildAtlasSearch(store::AtlasTable::Atlas, true, {}, {}, {})).size(), 78);
    atlas->cboDbAtlas->setCurrentIndex(1);
    atlas->cboDbAtlas_Click();

    // A Thai prefix finds the place by its Thai name and writes that name.
    atlas->txtCity->setText(QStringLiteral("มุม"));   // no offscreen key gives Thai letters
    atlas->cboState->setCurrentIndex(0);
    drive.click(QStringLiteral("cmdSearch"));
    ASSERT_EQ(ListedCities(*atlas), QStringList{QStringLiteral("มุมไบ")});
    ClickRow(*atlas, QStringLiteral("มุมไบ"));
    EXPECT_EQ(App().State.ChartPlaceFields[1][0], QStringLiteral("มุมไบ, India"));
    EXPECT_DOUBLE_EQ(App().State.ChartTimeZone[1], 5.5);
}

// An own place typed into the coordinate frame is saved to the user's atlas, then
// edited and deleted; No leaves the atlas untouched. The typed coordinates are the
// ring's place while they are typed.
TEST_F(AtlasWindowTest, OwnPlaceAddedEditedDeleted) {
    frmAtlas* atlas = Open(0);
    ASSERT_NE(atlas, nullptr);
    testsupport::WindowDriver drive(atlas);
    drive.click(QStringLiteral("cmdAdd"));
    EXPECT_TRUE(atlas->FrameData->isVisibleTo(atlas));
    EXPECT_EQ(atlas->cmdAdd->text(), QStringLiteral("Close"));
    atlas->txtCity->setText(QStringLiteral("บ้านสวน"));
    atlas->cboContry->setEditText(QStringLiteral("Thailand"));
    drive.type(QStringLiteral("cboLat"), QStringLiteral("14"), false);
    drive.type(QStringLiteral("cboLatN"), QStringLiteral("5"), false);
    EXPECT_EQ(App().State.ChartPlaceFields[0][0], QStringLiteral("บ้านสวน, Thailand"));
    EXPECT_EQ(App().State.ChartPlaceFields[0][1], QStringLiteral("14"));
    EXPECT_EQ(App().State.ChartPlaceFields[0][3], QStringLiteral("5"));
    EXPECT_NEAR(App().State.ChartPlaceLatitude[0], 14 + 5 / 60.0, 1e-9);

    answer = QMessageBox::No;
    drive.click(QStringLiteral("cmdSave"));
    EXPECT_TRUE(asked.contains(QStringLiteral("ต้องการบันทึกข้อมูล บ้านสวน ?")));
    EXPECT_TRUE(store::RunAtlasSearch(store::BuildAtlasSearch(store::AtlasTable::Atlas, false, QStringLiteral("บ้านสวน"),
                                                              {}, {}))
                    .isEmpty());
    answer = QMessageBox::Yes;
    drive.click(QStringLiteral("cmdSave"));
    ASSERT_EQ(ListedCities(*atlas), QStringList{QStringLiteral("บ้านสวน")});

    ClickRow(*atlas, QStringLiteral("บ้านสวน"));
    ASSERT_GT(atlas->ChosenPlaceId, 78);
    drive.type(QStringLiteral("cboLatN"), QStringLiteral("20"), false);
    drive.click(QStringLiteral("cmdEditPlace"));
    auto rows = store::RunAtlasSearch(
        store::BuildAtlasSearch(store::AtlasTable::Atlas, false, QStringLiteral("บ้านสวน"), {}, {}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].LatN, 20);
    EXPECT_EQ(rows[0].Lat, 14);

    // Impossible coordinates are refused with a message and nothing saved.
    drive.type(QStringLiteral("cboLatN"), QStringLiteral("75"), false);
    asked.clear();
    drive.click(QStringLiteral("cmdEditPlace"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("ค่าพิกัดไม่ถูกต้อง ไม่สามารถบันทึกข้อมูลได้")});

    ClickRow(*atlas, QStringLiteral("บ้านสวน"));
    answer = QMessageBox::No;
    drive.click(QStringLiteral("cmdDel"));
    EXPECT_EQ(ListedCities(*atlas), QStringList{QStringLiteral("บ้านสวน")});
    answer = QMessageBox::Yes;
    drive.click(QStringLiteral("cmdDel"));
    EXPECT_TRUE(atlas->txtCity->text().isEmpty());
    EXPECT_TRUE(store::RunAtlasSearch(store::BuildAtlasSearch(store::AtlasTable::Atlas, false, QStringLiteral("บ้านสวน"),
                                                              {}, {}))
                    .isEmpty());
}

// A bookmark group is created, a chosen place is added to it, the group lists it,
// and a row of the group list is removed from the group.
TEST_F(AtlasWindowTest, PlaceBookmark) {
    frmAtlas* atlas = Open(0);
    ASSERT_NE(atlas, nullptr);
    testsupport::WindowDriver drive(atlas);
    answer = QMessageBox::Yes;
    drive.click(QStringLiteral("cmdAddBookMark"));
    EXPECT_EQ(atlas->cmdAddBookMark->text(), QStringLiteral("ซ่อน"));
    atlas->txtBookMark->setText(QStringLiteral("ภาคเหนือ"));
    drive.click(QStringLiteral("cmdSaveBookMark"));
    ASSERT_EQ(atlas->cboPlaceMark->count(), 2);
    EXPECT_EQ(atlas->cboPlaceMark->itemText(1), QStringLiteral("ภาคเหนือ"));
    EXPECT_FALSE(atlas->txtBookMark->isVisibleTo(atlas));
    // The same name again is refused.
    drive.click(QStringLiteral("cmdAddBookMark"));
    atlas->txtBookMark->setText(QStringLiteral(" ภาคเหนือ "));
    drive.click(QStringLiteral("cmdSaveBookMark"));
    EXPECT_TRUE(asked.contains(QStringLiteral("หัวข้อชื่อนี้มีแล้ว ไม่สามารถบันทึกข้อมูลได้")));
    EXPECT_EQ(atlas->cboPlaceMark->count(), 2);

    atlas->txtCity->setText(QStringLiteral("เชียงใหม่"));
    drive.click(QStringLiteral("cmdSearch"));
    ClickRow(*atlas, QStringLiteral("เชียงใหม่"));
    const int placeId = atlas->ChosenPlaceId;
    ASSERT_GT(placeId, 0);
    atlas->cboPlaceMark->setCurrentIndex(1);
    drive.click(QStringLiteral("cmdSaveBookFormula"));
    drive.click(QStringLiteral("cmdSaveBookFormula"));
    EXPECT_TRUE(asked.contains(QStringLiteral("สมการนี้มีอยู่ในหัวข้อชื่อนี้แล้ว ไม่สามารถบันทึกข้อมูลได้")));

    atlas->CheckBookMark->setChecked(true);
    atlas->cboPlaceMark_Click();
    ASSERT_EQ(ListedCities(*atlas), QStringList{QStringLiteral("เชียงใหม่")});
    ClickRow(*atlas, QStringLiteral("เชียงใหม่"));
    EXPECT_EQ(atlas->ChosenGroupId, atlas->PlaceMarkIds[1]);
    EXPECT_TRUE(atlas->cmdDeleteBookFomula->isEnabled());
    EXPECT_FALSE(atlas->cmdSaveBookFormula->isEnabled());
    drive.click(QStringLiteral("cmdDeleteBookFomula"));
    EXPECT_EQ(atlas->lvwAtlas->topLevelItemCount(), 0);
    EXPECT_TRUE(store::PlaceMarkPlaces(store::AtlasTable::Atlas, atlas->PlaceMarkIds[1]).isEmpty());
}

}  // namespace

namespace {

// Opening shows the ring's current place in the boxes; an empty place keeps the
// defaults (13°46' N, 100°30' E, zone 7), a zone the box does not hold leaves it at 7.
TEST_F(AtlasWindowTest, OpeningShowsTheRingsPlace) {
    struct Case {
        std::array<const char*, 9> fields;
        const char *city, *country, *state, *lat, *latN, *ns, *lon, *lonN, *ew, *zone, *dst;
    } cases[] = {
        {{"", "", "", "", "", "", "", "", ""}, "", "", "", "13", "46", "N", "100", "30", "E", "7", "0"},
        {{"Honolulu, HI-USA", "21", "N", "18", "157", "W", "51", "-10", "1"},
         "Honolulu", "", "HI", "21", "18", "N", "157", "51", "W", "-10", "1"},
        {{"Pago Pago, American Samoa", "14", "S", "16", "170", "W", "42", "-11", "0"},
         "Pago Pago", "American Samoa", "", "14", "16", "S", "170", "42", "W", "-11", "0"},
        {{"Mumbai, India", "19", "N", "04", "72", "E", "53", "5.5", "0"},
         "Mumbai", "India", "", "19", "4", "N", "72", "53", "E", "7", "0"},
    };
    // The ring stands on its own place: the fields are the place its combo shows.
    {
        QSignalBlocker block(main().cboPlace[1]);
        main().cboPlace[1]->setCurrentIndex(78);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[0]);
        for (size_t f = 0; f < 9; ++f) App().State.ChartPlaceFields[1][f] = QString::fromUtf8(c.fields[f]);
        App().View.PlaceTargetRing = 1;
        auto* atlas = qobject_cast<frmAtlas*>(tools().Show(QStringLiteral("frmAtlas")));
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->txtCity->text(), QString::fromUtf8(c.city));
        EXPECT_EQ(atlas->cboContry->currentText(), QString::fromUtf8(c.country));
        EXPECT_EQ(atlas->cboState->currentText(), QString::fromUtf8(c.state));
        EXPECT_EQ(atlas->cboLat->currentText(), QLatin1String(c.lat));
        EXPECT_EQ(atlas->cboLatN->currentText(), QLatin1String(c.latN));
        EXPECT_EQ(atlas->cboNS->currentText(), QLatin1String(c.ns));
        EXPECT_EQ(atlas->cboLong->currentText(), QLatin1String(c.lon));
        EXPECT_EQ(atlas->cboLongN->currentText(), QLatin1String(c.lonN));
        EXPECT_EQ(atlas->cboEW->currentText(), QLatin1String(c.ew));
        EXPECT_EQ(atlas->cboTimeZone->currentText(), QLatin1String(c.zone));
        EXPECT_EQ(atlas->cboDST->currentText(), QLatin1String(c.dst));
        // Opening writes nothing into the chart.
        EXPECT_EQ(App().State.ChartPlaceFields[1][0], QString::fromUtf8(c.fields[0]));
        atlas->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+Z typed into a place combo opens the atlas for the combo's ring. The click
// and the keys go through the window as the desktop delivers them (the window's
// shortcuts, then the control with the focus), whatever held the focus before the
// click: a box under the wheel, the wheel, the menu bar. On a desktop whose only
// layout is Thai the Z key comes with Ctrl as the Thai letter on it (ผ), which is
// Ctrl+Z all the same.
TEST_F(AtlasWindowTest, CtrlZInAPlaceComboOpensTheAtlasOfItsRing) {
    main().resize(1366, 740);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QWindow* window = main().windowHandle();
    ASSERT_NE(window, nullptr);
    const auto clickAt = [&](QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, w->mapTo(&main(), w->rect().center()));
        QApplication::processEvents();
    };
    const auto before = [&](const QString& what) {
        if (what == QLatin1String("menu")) {
            // The File menu opened from the menu bar and shut again with Esc.
            QMenuBar* bar = main().menuBar();
            QAction* file = bar->actions().value(0);
            ASSERT_NE(file, nullptr);
            QTest::mouseClick(window, Qt::LeftButton, {}, bar->mapTo(&main(), bar->actionGeometry(file).center()));
            QApplication::processEvents();
            if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
            QApplication::processEvents();
            return;
        }
        clickAt(main().findChild<QWidget*>(what));
    };
    struct Case { const char* before; int ring; bool thaiLayout; const char* caption; } cases[] = {
        {"txtFormula", 0, false, "Velmar Atlas : Radix"},
        {"picStar", 1, false, "Velmar Atlas : Transit"},
        {"menu", 0, false, "Velmar Atlas : Radix"},
        {"picStar", 0, true, "Velmar Atlas : Radix"},
        {"txtFormula", 1, true, "Velmar Atlas : Transit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then ring " + std::to_string(c.ring) + (c.thaiLayout ? ", Thai" : ""));
        before(QString::fromLatin1(c.before));
        QComboBox* combo = main().cboPlace[size_t(c.ring)];
        // The combo may lie low in its scrolling column: brought into view as a user scrolls.
        for (QWidget* w = combo->parentWidget(); w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(combo);
                break;
            }
        clickAt(combo->lineEdit());
        ASSERT_TRUE(combo->hasFocus());
        const QString before = combo->currentText();
        if (c.thaiLayout)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(0x0E1C), QStringLiteral("ผ"), Qt::ControlModifier);
        else
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(combo->currentText(), before) << "the key is no letter of a place";
        auto* atlas = tools().WindowAs<frmAtlas>(QStringLiteral("frmAtlas"));
        ASSERT_NE(atlas, nullptr) << "no atlas";
        EXPECT_TRUE(atlas->isVisible());
        EXPECT_EQ(atlas->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(App().View.PlaceTargetRing, c.ring);
        atlas->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
}

// The date boxes' Ctrl+Z, whatever held the focus before (the wheel): in the typed
// date box it gives the focus to the ring's picker, in the picker it opens the typed
// box again on the picker's date. The key reaches the boxes as the desktop delivers
// it, the Z key of a Thai-only keyboard included, and opens no atlas.
TEST_F(AtlasWindowTest, CtrlZInADateBoxSwitchesBetweenTheTypedBoxAndThePicker) {
    main().resize(1366, 740);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QWindow* window = main().windowHandle();
    ASSERT_NE(window, nullptr);
    const auto clickAt = [&](QWidget* w) {
        ASSERT_NE(w, nullptr);
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(w);
                break;
            }
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, w->mapTo(&main(), w->rect().center()));
        QApplication::processEvents();
    };
    const auto ctrlZ = [&](bool thai) {
        if (thai) QTest::sendKeyEvent(QTest::Click, window, Qt::Key(0x0E1C), QStringLiteral("ผ"), Qt::ControlModifier);
        else QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    };
    struct Case { int ring; bool thaiLayout; } cases[] = {{0, false}, {1, false}, {0, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ring " + std::to_string(c.ring) + (c.thaiLayout ? ", Thai" : ""));
        clickAt(main().findChild<QWidget*>(QStringLiteral("picStar")));
        clickAt(main().panel().txtShowDate[size_t(c.ring)]);
        QLineEdit* typed = main().txtDate[size_t(c.ring)];
        ASSERT_TRUE(typed->hasFocus());
        const QString date = typed->text();

        ctrlZ(c.thaiLayout);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && main().dtPicker[size_t(c.ring)]->isAncestorOf(focus)) << "the picker takes the focus";
        EXPECT_EQ(typed->text(), date) << "the key is no character of a date";

        ctrlZ(c.thaiLayout);
        EXPECT_TRUE(typed->hasFocus()) << "the typed box opens again";
        EXPECT_TRUE(typed->isVisible());
        EXPECT_EQ(typed->text(), date);
        EXPECT_EQ(typed->selectedText(), date);
        EXPECT_FALSE(tools().IsOpen(QStringLiteral("frmAtlas")));
    }
}

}  // namespace

namespace {

QWidget* ToolButton(shellui::divAdudozu& main, int bar, int button) {
    auto* toolbar = main.findChild<QToolBar*>(testsupport::WindowDriver::ArrayName(QStringLiteral("ToolbarAtlas"), bar));
    auto* action = main.findChild<QAction*>(
        testsupport::WindowDriver::ArrayName(testsupport::WindowDriver::ArrayName(QStringLiteral("ToolbarAtlas"), bar), button));
    return toolbar && action ? toolbar->widgetForAction(action) : nullptr;
}

// Enter in the city box searches. A search of the user's atlas that finds nothing
// says when the world atlas has the place, and its link searches there. The chosen
// table is the one the window opens with next time. A world place shows its own
// name in the place combo, not the Thai-coordinates entry.
TEST_F(AtlasWindowTest, EnterSearchesAndTheWorldAtlasIsHintedAndRemembered) {
    frmAtlas* atlas = Open(1);
    ASSERT_NE(atlas, nullptr);
    testsupport::WindowDriver drive(atlas);
    ASSERT_EQ(atlas->cboDbAtlas->currentIndex(), 0);
    drive.type(QStringLiteral("txtCity"), QStringLiteral("Ber"), false);
    drive.key(QStringLiteral("txtCity"), Qt::Key_Return);
    EXPECT_EQ(atlas->lvwAtlas->topLevelItemCount(), 0);
    ASSERT_TRUE(atlas->lblAtlasHint->isVisible());
    EXPECT_TRUE(atlas->lblAtlasHint->text().contains(QStringLiteral("พบ 2 แห่งในรายชื่อโลก AtlasAll")))
        << atlas->lblAtlasHint->text().toStdString();
    // A place the user's atlas has gives no hint.
    atlas->txtCity->setText(QStringLiteral("กรุงเทพ"));   // no offscreen key gives Thai letters
    drive.key(QStringLiteral("txtCity"), Qt::Key_Return);
    EXPECT_GT(atlas->lvwAtlas->topLevelItemCount(), 0);
    EXPECT_FALSE(atlas->lblAtlasHint->isVisible());

    drive.type(QStringLiteral("txtCity"), QStringLiteral("Ber"), false);
    drive.key(QStringLiteral("txtCity"), Qt::Key_Return);
    emit atlas->lblAtlasHint->linkActivated(QStringLiteral("AtlasAll"));
    EXPECT_EQ(atlas->cboDbAtlas->currentIndex(), 1);
    EXPECT_EQ(ListedCities(*atlas), (QStringList{QStringLiteral("Berlin"), QStringLiteral("Bern")}));
    ClickRow(*atlas, QStringLiteral("Berlin"));
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), 78);
    EXPECT_EQ(main().cboPlace[1]->currentText(), QStringLiteral("Berlin, Germany"));
    EXPECT_EQ(main().panel().FindPlaceId(1), 79);
    ASSERT_TRUE(main().panel().FramePlace[1]->isVisible());
    EXPECT_FALSE(main().panel().cmdThaiMap[1]->isVisible()) << "no map window: no Thai-coordinates button by the place";
    EXPECT_DOUBLE_EQ(App().State.ChartTimeZone[1], 1);

    atlas->close();
    atlas = Open(1);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->cboDbAtlas->currentIndex(), 1);
    EXPECT_EQ(atlas->AtlasTableName, store::AtlasTable::AtlasAll);
    EXPECT_FALSE(atlas->cmdAll->isEnabled());
}

// A search that the country (or state) box leaves empty says where the place is:
// outside that country in the table shown, or in the world atlas; the hint's link
// empties the boxes and searches there. A Thai place's atlas opens with "Thailand"
// in the box, where "Berlin" is nowhere.
TEST_F(AtlasWindowTest, HintSaysWhenTheCountryBoxHidesThePlace) {
    frmAtlas* atlas = Open(1);
    ASSERT_NE(atlas, nullptr);
    testsupport::WindowDriver drive(atlas);
    struct Case {
        int table;              // 0 the user's atlas, 1 the world atlas
        const char* city;
        const char* country;
        const char* hint;       // what the hint says; empty: no hint
        const char* link;
        QStringList listed;     // after the link
    } cases[] = {
        {0, "Ber", "Thailand", "ไม่พบ \"Ber\" ใน Thailand แต่พบ 2 แห่งนอก Thailand ในรายชื่อโลก AtlasAll",
         "AtlasAllAnyCountry", {QStringLiteral("Berlin"), QStringLiteral("Bern")}},
        {1, "Bos", "Thailand", "ไม่พบ \"Bos\" ใน Thailand แต่พบ 1 แห่งนอก Thailand :", "AnyCountry",
         {QStringLiteral("Boston")}},
        {0, "ZZZ", "Thailand", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        atlas->cboDbAtlas->setCurrentIndex(c.table);
        atlas->cboDbAtlas_Click();
        atlas->cboContry->setEditText(QString::fromLatin1(c.country));
        drive.type(QStringLiteral("txtCity"), QString::fromLatin1(c.city), false);
        drive.key(QStringLiteral("txtCity"), Qt::Key_Return);
        EXPECT_EQ(atlas->lvwAtlas->topLevelItemCount(), 0);
        if (!*c.hint) {
            EXPECT_FALSE(atlas->lblAtlasHint->isVisible()) << atlas->lblAtlasHint->text().toStdString();
            continue;
        }
        ASSERT_TRUE(atlas->lblAtlasHint->isVisible());
        EXPECT_TRUE(atlas->lblAtlasHint->text().contains(QString::fromUtf8(c.hint)))
            << atlas->lblAtlasHint->text().toStdString();
        EXPECT_TRUE(atlas->lblAtlasHint->text().contains(QStringLiteral("href=\"%1\"").arg(QString::fromLatin1(c.link))));
        emit atlas->lblAtlasHint->linkActivated(QString::fromLatin1(c.link));
        EXPECT_EQ(atlas->cboDbAtlas->currentIndex(), 1);
        EXPECT_TRUE(atlas->cboContry->currentText().isEmpty());
        EXPECT_EQ(ListedCities(*atlas), c.listed);
    }
}

// The place toolbars: beside the transit combo the atlas opens for the transit; in
// the own-place frame the relocated place is given up, the clock goes back to Thai
// time and the ring to Bangkok.
TEST_F(AtlasWindowTest, PlaceToolbarOpensTheAtlasAndGivesUpARelocatedPlace) {
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2026, 12, 13), QStringLiteral("23:30:00")));
    main().entry().RingDateChanged(1);
    QWidget* atlasButton = ToolButton(main(), 3, 1);
    ASSERT_NE(atlasButton, nullptr);
    QTest::mouseClick(atlasButton, Qt::LeftButton);
    auto* atlas = tools().WindowAs<frmAtlas>(QStringLiteral("frmAtlas"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->windowTitle(), QStringLiteral("Velmar Atlas : Transit"));
    EXPECT_EQ(App().View.PlaceTargetRing, 1);

    atlas->relocation->CheckReLocation->click();
    atlas->cboDbAtlas->setCurrentIndex(1);
    atlas->cboDbAtlas_Click();
    atlas->txtCity->setText(QStringLiteral("Sydney"));
    atlas->cmdSearch_Click();
    ClickRow(*atlas, QStringLiteral("Sydney"));
    // 23:30 in zone 7 is 02:30 of the next day in zone 10.
    EXPECT_EQ(main().entry().RingDate(1), QDate(2026, 12, 14));
    EXPECT_EQ(main().entry().RingTime(1), QStringLiteral("02:30:00"));
    ASSERT_TRUE(main().panel().FramePlace[1]->isVisible());

    QWidget* close = ToolButton(main(), 1, 2);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(main().panel().FramePlace[1]->isVisible());
    EXPECT_EQ(main().cboPlace[1]->currentIndex(), 1);
    EXPECT_EQ(main().cboPlace[1]->currentText(), QStringLiteral("กรุงเทพมหานคร"));
    EXPECT_EQ(main().entry().RingDate(1), QDate(2026, 12, 13));
    EXPECT_EQ(main().entry().RingTime(1), QStringLiteral("23:30:00"));
    EXPECT_DOUBLE_EQ(App().State.ChartTimeZone[1], 7);
}

// Button 2 beside the radix combo makes the transit the radix (moment, place, heading
// and name); on the same moment it does nothing. Button 2 beside the transit combo
// puts the transit back on the birth moment. In typed-date mode they copy the other
// typed row instead.
TEST_F(AtlasWindowTest, PlaceToolbarTransitBecomesRadixAndGoesBackToBirth) {
    const int chiangMai = main().cboPlace[1]->findText(QStringLiteral("เชียงใหม่"));
    ASSERT_GE(chiangMai, 0);
    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2015, 3, 1), QStringLiteral("07:00:00")));
    main().entry().SelectRingPlace(1, chiangMai);
    main().entry().SetRingCaption(1, QStringLiteral("ย้ายบ้าน"));
    QWidget* toRadix = ToolButton(main(), 2, 2);
    ASSERT_NE(toRadix, nullptr);
    QTest::mouseClick(toRadix, Qt::LeftButton);
    EXPECT_EQ(main().entry().RingDate(0), QDate(2015, 3, 1));
    EXPECT_EQ(main().entry().RingTime(0), QStringLiteral("07:00:00"));
    EXPECT_EQ(main().cboPlace[0]->currentIndex(), chiangMai);
    EXPECT_EQ(main().lblShow[0]->text(), QStringLiteral("ย้ายบ้าน"));
    EXPECT_EQ(main().panel().txtName->text(), QStringLiteral("ย้ายบ้าน"));
    EXPECT_TRUE(main().lblShow[1]->text().isEmpty());
    EXPECT_EQ(main().SliderDay->value(), 0);
    // swetest -b1.3.2015 -ut0:00 -p0 -fl -true: 340.0792684
    EXPECT_NEAR(App().State.ChartPositions[0][engine::SU], 340.0792684 * 3600, 2);
    EXPECT_NEAR(App().State.ChartPlaceLatitude[0], App().State.ChartPlaceLatitude[1], 1e-9);

    main().lblShow[0]->setText(QStringLiteral("คงเดิม"));
    QTest::mouseClick(toRadix, Qt::LeftButton);
    EXPECT_EQ(main().lblShow[0]->text(), QStringLiteral("คงเดิม")) << "the same moment: nothing to do";

    ASSERT_TRUE(main().entry().SetRingMoment(1, QDate(2020, 6, 6), QStringLiteral("12:00:00")));
    main().entry().RingDateChanged(1);
    QWidget* toBirth = ToolButton(main(), 3, 2);
    ASSERT_NE(toBirth, nullptr);
    QTest::mouseClick(toBirth, Qt::LeftButton);
    EXPECT_EQ(main().entry().RingDate(1), QDate(2015, 3, 1));
    EXPECT_EQ(main().entry().RingTime(1), QStringLiteral("07:00:00"));
    EXPECT_EQ(main().panel().txtNoteView->text(), QStringLiteral("ย้ายบ้าน"));

    // Typed-date mode: the transit's typed row into the radix's.
    QTest::mouseClick(main().panel().cmdThaiMap[2], Qt::LeftButton);
    ASSERT_TRUE(App().View.TypedDateMode);
    main().txtDate[3]->setText(QStringLiteral("01/01/2100"));
    main().txtTime[3]->setText(QStringLiteral("10:00"));
    QTest::mouseClick(toRadix, Qt::LeftButton);
    EXPECT_EQ(main().txtDate[2]->text(), QStringLiteral("01/01/2100"));
    EXPECT_EQ(main().txtTime[2]->text(), QStringLiteral("10:00"));
}

}  // namespace
