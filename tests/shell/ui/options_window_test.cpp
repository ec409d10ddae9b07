// The options window opened from its menu item: what an opening raises, what OK
// stores and how the program applies it, and Close changing nothing.
#include "engine/chartstate.h"
#include "shell/options.h"
#include "shell/registry.h"
#include "shell/ui/browserpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/dtpicker.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "search/aspectgrid.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/formulamanual.h"
#include "store/lookups.h"
#include "search/ui/hitlistpanel.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <memory>
#include <QTreeWidget>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <map>

#include <sys/inotify.h>
#include <unistd.h>

using namespace shellui;
using testsupport::WindowDriver;

namespace {

QString Stored(const char* name) { return shell::RegGetString(shell::OptionKey, QLatin1String(name)); }
void Store(const char* name, const QString& text) { shell::RegSetString(shell::OptionKey, QLatin1String(name), text); }

QByteArray SettingsFile() {
    QFile f(shell::RegistryFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the times the settings file is written from now on: a file renamed onto
// it, or the file itself written and closed (seen by the kernel, whoever writes).
class SettingsFileWrites {
public:
    SettingsFileWrites() {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const QByteArray folder = QFile::encodeName(QFileInfo(shell::RegistryFilePath()).absolutePath());
        if (fd_ >= 0 && inotify_add_watch(fd_, folder.constData(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~SettingsFileWrites() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return fd_ >= 0; }
    int count() {
        const QByteArray name = QFile::encodeName(QFileInfo(shell::RegistryFilePath()).fileName());
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name) ++seen_;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return seen_;
    }

private:
    int fd_ = -1;
    int seen_ = 0;
};

class OptionWindowTest : public testsupport::WindowFixture {
protected:
    // The user's way in: Tools, "ตั้งค่าตัวเลือก".
    frmOption* open() {
        MainMenus* menus = main().part<shellui::MainMenus>();
        QAction* item = menus ? menus->Item(QStringLiteral("mnuTool"), 8) : nullptr;
        if (!item || !item->isEnabled()) return nullptr;
        item->trigger();
        return tools().WindowAs<frmOption>(QStringLiteral("frmOption"));
    }
    shell::PendingPicks& flags() { return main().PendingPicks; }
    void clearFlags() {
        flags().CategoriesChanged = flags().FontSizeChanged = flags().SiderealChanged = false;
        flags().ProgressionChanged = flags().LunarArcChanged = false;
    }
};

TEST_F(OptionWindowTest, OpeningRaisesTheFlagsItsSettingsGive) {
    struct Case { const char* persession; const char* mpPerYear; const char* meridian; bool sidereal, progression; } cases[] = {
        {"0", "1", "0", false, true},   // the defaults
        {"1", "0", "0", true, false},
        {"0", "0", "1", false, true},
        {"0", "0", "0", false, false},
    };
    for (const Case& c : cases) {
        Store("Persession", c.persession);
        Store("DefaultCheckMPperYear", c.mpPerYear);
        Store("DefaultMeridianProgress", c.meridian);
        clearFlags();
        flags().CategoriesChanged = true;   // the load clears it
        frmOption* w = open();
        ASSERT_NE(w, nullptr);
        WindowDriver d(w);
        EXPECT_TRUE(flags().FontSizeChanged) << c.persession << c.mpPerYear << c.meridian;
        EXPECT_TRUE(flags().LunarArcChanged);
        EXPECT_FALSE(flags().CategoriesChanged);
        EXPECT_EQ(flags().SiderealChanged, c.sidereal) << c.persession;
        EXPECT_EQ(flags().ProgressionChanged, c.progression) << c.mpPerYear << c.meridian;
        // CheckASPjorn is usable only while the progression box is clear.
        EXPECT_EQ(d.find<QCheckBox>("CheckASPjorn")->isEnabled(), std::string(c.meridian) == "0");
        // Close stores nothing but leaves what the clicks raised.
        d.click("cmdCommand(1)");
        EXPECT_FALSE(tools().IsOpen(QStringLiteral("frmOption")));
        EXPECT_TRUE(flags().FontSizeChanged);
    }
}

TEST_F(OptionWindowTest, OkStoresTheOrbAndTheSiderealChartFollows) {
    const engine::Angle tropicalSun = main().state().ChartPositions[0][3];
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    // The boxes show the stored orbs, not the running ones (30 arc-seconds above).
    EXPECT_EQ(d.find<QLineEdit>("txtOrb", 0)->text(), "2:05");
    EXPECT_EQ(d.find<QLineEdit>("txtOrb", 12)->text(), "25");
    d.type("txtOrb(0)", "7.30");
    EXPECT_EQ(d.find<QLineEdit>("txtOrb", 0)->text(), "7:30");
    EXPECT_EQ(d.find<QLineEdit>("txtOrbLibda", 0)->text(), "27000");
    d.type("txtOrb(2)", "12");
    EXPECT_EQ(d.find<QLineEdit>("txtOrb", 2)->text(), "9:00");
    d.type("txtOrb(12)", "40");
    clearFlags();
    d.click("CheckPersession");
    EXPECT_TRUE(flags().SiderealChanged);
    // The sidereal box gives the Vertex glyphs the ayanamsa picture at once.
    EXPECT_EQ(main().part<wheel::ChartPicture>()->GlyphCaption(wheel::SetO, 18), "AYr");
    d.type("txtFormula(0)", "SOr/MOr");
    EXPECT_TRUE(d.find<QCheckBox>("chkShow", 0)->isChecked());

    d.click("cmdCommand(0)");
    EXPECT_TRUE(tools().IsOpen(QStringLiteral("frmOption")));   // OK keeps the window
    EXPECT_EQ(Stored("OrbAspect"), "27000,7500,32400,3900,2100,1,40,__");
    EXPECT_EQ(Stored("Persession"), "1");
    EXPECT_TRUE(Stored("StringUserFormula").startsWith("SOr/MOr,,,,,,,,,"));
    EXPECT_EQ(Stored("IntUserFormula"), "1,0,0,0,0,0,0,0,0,__");
    // The running orbs are the stored ones plus 30 arc-seconds, for every index of the box.
    const engine::ChartState& chart = main().state();
    EXPECT_EQ(App().Options.AspectOrbs[0], 27030);
    EXPECT_EQ(App().Options.AspectOrbs[8], 27030);
    EXPECT_EQ(App().Options.AspectOrbs[2], 32430);
    EXPECT_EQ(App().Options.AspectOrbs[6], 32430);
    EXPECT_EQ(App().Options.OrbPercent, 40);
    EXPECT_EQ(chart.Persession, 1);
    // OK recomputes nothing; the next activation does, in the sidereal zodiac: the
    // Sun moves back by the Lahiri ayanamsa (about 24 degrees in this era).
    EXPECT_EQ(chart.ChartPositions[0][3], tropicalSun);
    main().DispatchHandBacks();
    EXPECT_FALSE(flags().SiderealChanged);
    const int64_t back = (int64_t(tropicalSun) - chart.ChartPositions[0][3] + 1296000) % 1296000;
    EXPECT_GT(back, 23 * 3600);
    EXPECT_LT(back, 25 * 3600 + 1800);
    d.click("cmdCommand(1)");

    // The next opening shows what was stored.
    frmOption* again = open();
    ASSERT_NE(again, nullptr);
    WindowDriver d2(again);
    EXPECT_EQ(d2.find<QLineEdit>("txtOrb", 0)->text(), "7:30");
    EXPECT_TRUE(d2.find<QCheckBox>("CheckPersession")->isChecked());
    EXPECT_EQ(d2.find<QLineEdit>("txtFormula", 0)->text(), "SOr/MOr");
}

// "OK & Close" stores every value in one write of the settings file: one lock, one
// temporary file and one file put in its place, never one write per value group.
TEST_F(OptionWindowTest, OkAndCloseWritesTheSettingsFileOnce) {
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    d.type("txtOrb(0)", "7.30");
    d.type("txtFormula(0)", "SOr/MOr");
    SettingsFileWrites writes;
    ASSERT_TRUE(writes.watching());
    d.click("cmdCommand(3)");
    EXPECT_FALSE(tools().IsOpen(QStringLiteral("frmOption")));
    EXPECT_EQ(writes.count(), 1);
    EXPECT_TRUE(Stored("OrbAspect").startsWith("27000,"));
    EXPECT_TRUE(Stored("StringUserFormula").startsWith("SOr/MOr,"));
}

TEST_F(OptionWindowTest, CloseChangesNothing) {
    const QByteArray before = SettingsFile();
    const auto orbs = App().Options.AspectOrbs;
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    d.type("txtOrb(0)", "1");
    d.click("CheckAries");
    d.click("optAxisType(1)");
    d.type("txtFormula(3)", "SOr");
    d.click("cmdCommand(1)");
    EXPECT_FALSE(tools().IsOpen(QStringLiteral("frmOption")));
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_EQ(App().Options.AspectOrbs, orbs);
    EXPECT_EQ(main().state().AxisType, 0);
}

TEST_F(OptionWindowTest, FontSizeReachesThePanesAtTheNextActivation) {
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    d.click("optFontSize(4)");
    d.click("chkMinAspect");
    d.click("cmdCommand(3)");   // OK && Close
    EXPECT_FALSE(tools().IsOpen(QStringLiteral("frmOption")));
    EXPECT_EQ(Stored("FontSize"), "12");
    // The main window's 22:30 box follows its option at once.
    EXPECT_EQ(Stored("MinAspect"), "0");
    EXPECT_FALSE(main().findChild<QCheckBox*>(QStringLiteral("chkOrb2230"))->isChecked());
    main().DispatchHandBacks();
    for (const char* pane : {"rtfText", "rtfTextSave"}) {
        auto* text = main().findChild<QTextEdit*>(QLatin1String(pane));
        ASSERT_NE(text, nullptr) << pane;
        EXPECT_EQ(text->font().pointSize(), 12) << pane;
    }
}

TEST_F(OptionWindowTest, ResetStoresTheDefaultsButKeepsTheUserPoints) {
    Store("OrbAspect", "9000,7500,5700,3900,2100,2,25,__");
    Store("StringUserFormula", "SOr,,,,,,,,,ชุด,__,,__");
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    EXPECT_EQ(d.find<QLineEdit>("txtOrb", 0)->text(), "2:30");
    answer = QMessageBox::No;
    d.click("cmdCommand(2)");
    EXPECT_EQ(Stored("OrbAspect"), "9000,7500,5700,3900,2100,2,25,__");
    answer = QMessageBox::Yes;
    d.click("cmdCommand(2)");
    EXPECT_EQ(Stored("OrbAspect"), "7500,7500,5700,3900,2100,1,25,__");
    EXPECT_EQ(d.find<QLineEdit>("txtOrb", 0)->text(), "2:05");
    EXPECT_FALSE(d.find<QCheckBox>("chkOrbSingle")->isChecked());
    EXPECT_EQ(Stored("StringUserFormula"), "SOr,,,,,,,,,ชุด,__,,__");
    EXPECT_EQ(App().Options.AspectOrbs[0], 7530);
}

TEST_F(OptionWindowTest, DefaultPlacesAreTheChosenPlaces) {
    main().cboPlace[1]->setCurrentIndex(3);
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver(w).click("cmdDefaultAtlas");
    EXPECT_EQ(Stored("DefaultPlace_1"), "4|x|x|x|x|x|x|x|x|x|___");
    EXPECT_TRUE(Stored("DefaultPlace_0").endsWith("|___"));
    EXPECT_TRUE(asked.contains(QStringLiteral("บันทึกการตั้งค่าสถานที่เสร็จสิ้น")));
}

TEST_F(OptionWindowTest, FontCombosFormatTheSelectionOnly) {
    auto* pane = main().findChild<QTextEdit*>(QStringLiteral("rtfText"));
    auto* size = main().findChild<QComboBox*>(QStringLiteral("cmbFontSize"));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(main().findChild<QComboBox*>(QStringLiteral("cmbFontNameSave")), nullptr);
    pane->setPlainText(QStringLiteral("abcdef"));
    QTextCursor c = pane->textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    pane->setTextCursor(c);
    const int at = size->findText(QStringLiteral("12"));
    ASSERT_GE(at, 0);
    size->setCurrentIndex(at);
    emit size->activated(at);
    QTextCursor check(pane->document());
    check.setPosition(2);
    EXPECT_EQ(check.charFormat().fontPointSize(), 12.0);
    check.setPosition(5);
    EXPECT_NE(check.charFormat().fontPointSize(), 12.0);
}

TEST_F(OptionWindowTest, SpecialSetByNameAndTheSetNameDroppedOnBoxNine) {
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("ชุดทดสอบ");
    set.F[0] = QStringLiteral("SOr/MOr");
    for (auto& p : set.P) p = 1;
    ASSERT_GT(store::WriteFormulaSet(set, 0, false), 0);
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    // The load lists the general sets in the editor.
    auto* list = d.find<QTreeWidget>("lvwFormulaCat");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), set.FName);

    formula::FormulaState& points = main().part<wheel::MainWheelLink>()->formulaState;
    QLineEdit* box9 = d.find<QLineEdit>("txtFormula", 9);
    ASSERT_NE(box9, nullptr);
    // Each change tries the name so far: a part of the name loads nothing; the whole
    // name loads the set's formulas and rings.
    box9->setText(QStringLiteral("ชุด"));
    EXPECT_NE(points.SpecialPointFormulas[0], "SOr/MOr");
    box9->setText(set.FName);
    EXPECT_EQ(points.SpecialPointFormulas[0], "SOr/MOr");
    EXPECT_EQ(points.SpecialPointRings[0], 1);

    // Anything dropped on box 9 writes the editor's set name into it.
    d.find<QLabel>("lblFormula")->setText(QStringLiteral("อื่น"));
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box9, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box9, &drop);
    EXPECT_EQ(box9->text(), QStringLiteral("อื่น"));

    // OK stores the special set's name as part 11 and the next start finds it.
    box9->setText(set.FName);
    d.click("cmdCommand(0)");
    const QStringList parts = Stored("StringUserFormula").split(u',');
    ASSERT_EQ(parts.size(), 13);
    EXPECT_EQ(parts[11], set.FName);
    EXPECT_EQ(App().Options.SpecialPointSetName, set.FName);
}

TEST_F(OptionWindowTest, AtlasPlaceDroppedOnAFormulaRow) {
    if (!tools().IsRegistered(QStringLiteral("frmAtlas"))) RegisterAtlasToolWindows(tools());
    auto* atlas = qobject_cast<frmAtlas*>(tools().Show(QStringLiteral("frmAtlas")));
    ASSERT_NE(atlas, nullptr);
    const struct { QComboBox* box; const char* text; } fields[] = {
        {atlas->cboLat, "13"}, {atlas->cboNS, "N"}, {atlas->cboLatN, "45"}, {atlas->cboLong, "100"},
        {atlas->cboEW, "E"}, {atlas->cboLongN, "31"}, {atlas->cboTimeZone, "7"},
    };
    for (const auto& f : fields) {
        f.box->setCurrentText(QLatin1String(f.text));
        ASSERT_EQ(f.box->currentText(), QLatin1String(f.text));
    }
    main().view().PlaceTargetRing = 0;
    main().state().ChartPlaceFields[0][0] = QStringLiteral("Bangkok, Thailand");
    frmOption* w = open();
    ASSERT_NE(w, nullptr);
    QLineEdit* row = WindowDriver(w).find<QLineEdit>("txtFormula", 2);
    const auto dropOn = [row](const ControlRef& source) {
        std::unique_ptr<QMimeData> mime(MakeControlDrag(source));
        mime->setText(QStringLiteral("LA 13N45 100E31 Bangkok"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &drop);
    };
    dropOn({QStringLiteral("frmMemo"), QStringLiteral("txtMemo"), -1});   // another source changes nothing
    EXPECT_TRUE(row->text().isEmpty());
    ControlRef foreign = atlas->PlaceDragSource(Qt::LeftButton);   // nor another window's label
    foreign.window = QStringLiteral("divAdudozu");
    dropOn(foreign);
    EXPECT_TRUE(row->text().isEmpty());
    // The atlas's own drag, as its place label starts it.
    dropOn(atlas->PlaceDragSource(Qt::LeftButton));
    EXPECT_EQ(row->text(), QStringLiteral("LA 13N45:100E31:7:Bangkok,Thailand"));
    EXPECT_TRUE(WindowDriver(w).find<QCheckBox>("chkShow", 2)->isChecked());
}

}  // namespace

// The session announces new options when the window put new ones in force (OK,
// Reset answered yes), never for a close or a refused reset.
TEST_F(OptionWindowTest, OptionsChangedFollowsWhatWasPutInForce) {
    struct Case {
        const char* button;
        QMessageBox::StandardButton answer;
        int announced;
    } cases[] = {
        {"cmdCommand(1)", QMessageBox::Yes, 0},   // Close
        {"cmdCommand(2)", QMessageBox::No, 0},    // Reset, refused
        {"cmdCommand(2)", QMessageBox::Yes, 1},   // Reset
        {"cmdCommand(0)", QMessageBox::Yes, 1},   // OK
        {"cmdCommand(3)", QMessageBox::Yes, 1},   // OK && Close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        frmOption* w = open();
        ASSERT_NE(w, nullptr);
        int announced = 0;
        QObject listener;
        QObject::connect(&main().session(), &shell::ChartSession::optionsChanged, &listener, [&announced] { ++announced; });
        answer = c.answer;
        WindowDriver(w).click(c.button);
        EXPECT_EQ(announced, c.announced);
        if (tools().IsOpen(QStringLiteral("frmOption"))) WindowDriver(w).click("cmdCommand(1)");
    }
}

// The degree-scale options reach the wheel as soon as they are put in force: the
// rose dots of the 72-degree marks come, the one-degree ticks go.
TEST_F(OptionWindowTest, ScaleOptionsRedrawTheWheelAtOnce) {
    auto* picture = main().part<wheel::ChartPicture>();
    ASSERT_NE(picture, nullptr);
    const auto pixelsOf = [&](QRgb colour) {
        const QImage image = picture->Render(1000);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    };
    struct Case { const char* box; QRgb colour; bool more; } cases[] = {
        {"chkPicPlot72", 0xFF8080, true},   // off by default: four rose dots
        {"CheckAxis45", 0xC0C0C0, false},   // on by default: the silver one-degree ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const int before = pixelsOf(c.colour);
        frmOption* w = open();
        ASSERT_NE(w, nullptr);
        WindowDriver d(w);
        d.click(c.box);
        d.click("cmdCommand(3)");
        const int after = pixelsOf(c.colour);
        if (c.more) EXPECT_GT(after, before);
        else EXPECT_LT(after, before);
    }
    EXPECT_EQ(main().state().PicPlot72, 1);
    EXPECT_EQ(main().state().DefaultAxis45, 0);
}

namespace {

// What the program shows or computes, as it stands after the later steps an option
// may wait for: the main window's activation, the directions, a focus, the user-point
// layer switched on, hit lists and a picture's meaning, a solar return and a season
// chart, a new start on the same settings and the way out. Each reading is a digest; an option that reaches nothing leaves all
// of them as they were.
using Readings = std::map<std::string, QByteArray>;

template <class T>
QByteArray Bytes(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), int(sizeof value));
}

QByteArray Digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

QByteArray ImageDigest(const QImage& image) {
    return Digest(QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())));
}

}  // namespace

// The whole program: the options reach windows of every library. The controls are
// taken in groups, one group a case, so that ctest runs the groups side by side.
constexpr int kOptionGroups = 24;

class EveryOptionTest : public testsupport::ProgramWindowFixture, public ::testing::WithParamInterface<int> {
protected:
    frmOption* open() {
        MainMenus* menus = main().part<shellui::MainMenus>();
        QAction* item = menus ? menus->Item(QStringLiteral("mnuTool"), 8) : nullptr;
        if (!item || !item->isEnabled()) return nullptr;
        item->trigger();
        return tools().WindowAs<frmOption>(QStringLiteral("frmOption"));
    }
    Readings Observe() {
        Readings r;
        // The transit ascendant point explained as OK left it: the next direction
        // computation (the activation's) writes the option again.
        if (auto* points = main().findPart<wheel::FormulaResultPoints>()) {
            points->Explain(wheel::SetUraT, 4);
            const QString shown = main().part<wheel::MainWheelLink>()->formulaView.txtResult;
            r["the ASp point explained"] = Digest(shown.toUtf8());
        }
        main().DispatchHandBacks();   // the main window activated again
        QApplication::processEvents();
        r["window pixels"] = ImageDigest(main().grab().toImage());
        if (auto* picture = main().part<wheel::ChartPicture>()) r["wheel pixels"] = ImageDigest(picture->Render(1000));
        const engine::ChartState& s = main().state();
        // What the activation recomputed (the lunar arc is the directed ring).
        r["chart at the activation"] = ChartDigest();
        // The next chart, then the directed ring by solar arc, lunar arc and
        // secondary progression.
        EnterCharts();
        for (int direction : {0, 2, 6}) {
            if (auto* item = main().findChild<QAction*>(QStringLiteral("mnuDirection(%1)").arg(direction))) item->trigger();
            const std::string mode = " under direction " + std::to_string(direction);
            r["chart" + mode] = ChartDigest();
            if (auto* picture = main().part<wheel::ChartPicture>())
                r["wheel pixels" + mode] = ImageDigest(picture->Render(1000));
        }

        // The Vertex glyphs' pictures, the user points as the layer is switched on, a
        // focus on a factor that anchors no house of its own (Mars).
        if (auto* picture = main().part<wheel::ChartPicture>()) {
            QByteArray captions;
            for (int i = 18; i <= 20; ++i) captions += picture->GlyphCaption(wheel::SetO, i).toUtf8() + '|';
            r["Vertex glyphs"] = captions;
            if (auto* layers = main().part<wheel::LayerControls>()) {
                layers->SwitchUserPoints(false);
                layers->SwitchUserPoints(true);
            }
            r["wheel pixels, the user points switched on"] = ImageDigest(picture->Render(1000));
            if (auto* focus = main().part<wheel::FocusControls>()) focus->FactorDblClick(wheel::SetR, engine::MA);
            r["wheel pixels, Mars focused"] = ImageDigest(picture->Render(1000));
        }

        // The aspect list of every ring pair with both soft families, from the orbs in force.
        QByteArray aspects;
        search::AspectGridOptions o;
        o.CheckSoftAspect = o.CheckHarmonic5th = true;
        if (auto* picture = main().part<wheel::ChartPicture>()) o.chkOrb2230 = picture->wheelState().chkOrb2230;
        for (int column = 0; column <= 2; ++column)
            for (int row = 0; row <= 2; ++row)
                for (const search::AspectListRow& line : search::AspectListRows(
                         s, search::FindAspectPairs(s, main().view(), o, column, 21, row, 1), column, row))
                    for (const QString& cell : line.cells) aspects += cell.toUtf8() + '|';
        r["aspect list"] = Digest(aspects);
        for (auto* pane : main().findChildren<QTextEdit*>()) {
            r["font of " + pane->objectName().toStdString()] = QByteArray::number(pane->font().pointSize());
            r["text of " + pane->objectName().toStdString()] = Digest(pane->toPlainText().toUtf8());
        }
        // The Sun focused under the solar arc (double-click): the wheel turned to it and
        // the hit list of what falls on it.
        if (auto* item = main().findChild<QAction*>(QStringLiteral("mnuDirection(0)"))) item->trigger();
        if (auto* focus = main().part<wheel::FocusControls>()) focus->FactorDblClick(wheel::SetR, engine::SU);
        if (auto* picture = main().part<wheel::ChartPicture>())
            r["wheel pixels, the Sun focused"] = ImageDigest(picture->Render(1000));
        if (auto* hits = main().part<searchui::HitListPanel>()) {
            QByteArray rows;
            for (const search::HitRow& row : hits->model->rows())
                for (const QString& cell : row.cells) rows += cell.toUtf8() + '|';
            r["hit list of the Sun"] = Digest(rows);
        }
        // The hit lists with the panel's soft aspects, both arcs and every ring ticked:
        // each radix factor alone, and the Sun/Moon picture.
        if (auto* hits = main().part<searchui::HitListPanel>()) {
            hits->CheckAspectSoft->setChecked(true);
            hits->Check2Direction->setChecked(true);
            for (int i = 1; i <= 3; ++i) {
                hits->Toolbar2Buttons[size_t(i)]->setChecked(true);
                hits->Toolbar2_ButtonClick(i);
            }
            const engine::ChartState& c = main().state();
            engine::Angle su = c.ChartPositions[0][engine::SU], mo = c.ChartPositions[0][engine::MO];
            std::vector<formula::HitRequest> requests;
            for (int f = 0; f < engine::kFactorCount; ++f) requests.push_back({0, f, 0, 0, c.ChartPositions[0][size_t(f)], 0});
            requests.push_back({1, engine::SU, engine::MO, 0, engine::RoundedMidpoint(su, mo), 0});
            QByteArray singles;
            for (const formula::HitRequest& request : requests) {
                main().session().requestHits(request);
                QByteArray rows;
                for (const search::HitRow& row : hits->model->rows())
                    for (const QString& cell : row.cells) rows += cell.toUtf8() + '|';
                if (request.mode == 0) singles += rows;
                else r["hit list of the Sun/Moon picture"] = Digest(rows);
            }
            r["hit lists of the radix factors, every box ticked"] = Digest(singles);
        }
        // A picture's meaning, for a picture that has an English text.
        {
            QSqlQuery q = store::Exec(store::Db::Reference,
                                      QStringLiteral("SELECT f.Type, f.code1, f.code2, f.code3 FROM Formula f "
                                                     "JOIN PlanetaryPicture p ON p.cid = f.cid LIMIT 1"));
            if (q.next())
                r["a picture's meaning"] = Digest(store::LookupFormulaMeaning(2, q.value(1).toInt(), q.value(2).toInt(),
                                                                             q.value(3).toInt()).toUtf8());
        }
        // The solar return and the spring season chart, the transit at another place.
        main().entry().SelectRingPlace(1, main().cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร")) + 1);
        for (auto [routine, name] : {std::pair{shellui::ChartMomentRoutines::SolarReturn, "solar return"},
                                     std::pair{shellui::ChartMomentRoutines::SeasonChart, "season chart"}}) {
            main().RunChartMoment(routine, 0);
            r[std::string(name)] = ChartDigest() + main().cboPlace[1]->currentText().toUtf8();
        }
        // A solar-arc search window as it opens: its modulus buttons.
        if (shellui::ToolWindow* arc = tools().Show(QStringLiteral("frmArBv"))) {
            QByteArray modulus;
            for (auto* button : arc->findChildren<QRadioButton*>())
                if (button->objectName().startsWith(u"OptFormula") && button->isChecked()) modulus += button->objectName().toUtf8();
            r["solar-arc window modulus"] = modulus;
            arc->close();
        }
        // The next start on the same settings.
        {
            std::unique_ptr<shellui::divAdudozu> next = Restart();
            QApplication::processEvents();
            r["next start pixels"] = ImageDigest(next->grab().toImage());
            if (auto* browser = next->part<shellui::BrowserPanel>())
                r["next start update check"] = QByteArray::number(browser->UpdateCheckPending);
            for (auto* combo : next->findChildren<QComboBox*>())
                if (combo->objectName().startsWith(u"cboPlace"))
                    r["next start " + combo->objectName().toStdString()] = combo->currentText().toUtf8();
        }
        // The way out: what it says and leaves in the backup folder.
        asked.clear();
        answer = QMessageBox::No;
        main().QueryUnload();
        r["way out"] = asked.join(u'\n').toUtf8() + QByteArray::number(QDir(store::BackupFolder()).entryList(QDir::Files).size());
        return r;
    }

    QByteArray ChartDigest() {
        const engine::ChartState& s = main().state();
        return Digest(Bytes(s.ChartPositions) + Bytes(s.MirrorPositions) + Bytes(s.LocalAxes) + Bytes(s.HouseCusps) + Bytes(s.HouseStarts) +
                      Bytes(s.DialAngles) + Bytes(s.ProgressedMC) + Bytes(s.ProgressedAS) + Bytes(s.ProgressedMoon));
    }
    // A birth in 1990 and a transit in 2024 at Bangkok.
    void EnterCharts() {
        const int bangkok = main().cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        for (int ring : {0, 1}) {
            main().txtTime[size_t(ring)]->setText(QStringLiteral("12:00:00"));
            main().entry().SelectRingPlace(ring, bangkok);
        }
        main().dtPicker[0]->setValue(QDate(1990, 5, 17));
        main().entry().RingDateChanged(0);
        main().dtPicker[1]->setValue(QDate(2024, 6, 15));
        main().entry().RingDateChanged(1);
    }
    // A fresh program on fresh settings, with the two charts, the lunar arc as the
    // directed ring, the reflected points and the user points shown.
    void Fresh() {
        shell::RegDeleteKey(shell::OptionKey);
        QDir(store::BackupFolder()).removeRecursively();
        Start();
        EnterCharts();
        if (auto* item = main().findChild<QAction*>(QStringLiteral("mnuDirection(2)"))) item->trigger();
        if (auto* picture = main().part<wheel::ChartPicture>()) picture->redraw().CheckMirror_Click(true);
        if (auto* layers = main().part<wheel::LayerControls>()) layers->SwitchUserPoints(true);
    }

    // Changes one control of an open options window: a box or button clicked, an
    // orb typed to another value, a formula row given a formula.
    void Change(QWidget* control, WindowDriver& d) {
        const QString name = control->objectName();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            const bool orb = name.startsWith(u"txtOrb(");
            const bool percent = name == u"txtOrb(12)";
            QString text = percent ? QStringLiteral("80") : orb ? QStringLiteral("9") : QStringLiteral("SOr/MOr");
            if (orb && !percent && edit->text() == u"9:00") text = QStringLiteral("0:30");
            d.type(name, text);
        } else {
            // The default places are the places chosen: another natal place first.
            if (name == u"cmdDefaultAtlas") main().entry().SelectRingPlace(0, main().cboPlace[0]->currentIndex() + 1);
            d.click(name);
        }
    }
};


// Every control of the options window, found in the window as it opens: changed,
// put in force with "OK && Close", it changes something the program shows or
// computes, at once or at the later step its option waits for. Each case takes the
// controls whose place in the window's order falls in its group.
TEST_P(EveryOptionTest, EveryControlReachesWhatItControls) {
    QStringList names;
    {
        frmOption* w = open();
        ASSERT_NE(w, nullptr);
        QWidget* tab0 = w->SSTab1->widget(0);
        for (QWidget* child : tab0->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(w)) continue;   // the orbs' hidden twins, a box this database lacks
            const bool input = qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child) ||
                               qobject_cast<QLineEdit*>(child) ||
                               (qobject_cast<QPushButton*>(child) && !child->objectName().startsWith(u"cmdCommand"));
            if (input && !child->objectName().isEmpty()) names << child->objectName();
        }
        for (QLineEdit* f : w->formulas.txtFormula) names << f->objectName();
        WindowDriver(w).click("cmdCommand(1)");
    }
    ASSERT_GT(names.size(), 30);
    QStringList dead;
    for (int index = GetParam(); index < names.size(); index += kOptionGroups) {
        const QString& name = names[index];
        SCOPED_TRACE(name.toStdString());
        Fresh();
        // A button already on is reached from another button of its group.
        {
            frmOption* w = open();
            ASSERT_NE(w, nullptr);
            WindowDriver d(w);
            auto* radio = d.find<QRadioButton>(name);
            if (radio && radio->isChecked())
                for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    if (other != radio) {
                        d.click(other->objectName());
                        break;
                    }
            d.click("cmdCommand(3)");
        }
        const Readings before = Observe();
        Fresh();
        {
            frmOption* w = open();
            ASSERT_NE(w, nullptr);
            WindowDriver d(w);
            auto* radio = d.find<QRadioButton>(name);
            if (radio && radio->isChecked())
                for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    if (other != radio) {
                        d.click(other->objectName());
                        break;
                    }
            d.click("cmdCommand(3)");
            w = open();
            ASSERT_NE(w, nullptr);
            WindowDriver again(w);
            QWidget* control = again.control(name);
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isEnabled());
            Change(control, again);
            again.click("cmdCommand(3)");
        }
        const Readings after = Observe();
        QStringList changed;
        for (const auto& [what, value] : after)
            if (!before.count(what) || before.at(what) != value) changed << QString::fromStdString(what);
        if (changed.isEmpty()) dead << name;
    }
    EXPECT_TRUE(dead.isEmpty()) << dead.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Groups, EveryOptionTest, ::testing::Range(0, kOptionGroups));
