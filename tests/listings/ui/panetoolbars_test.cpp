// The panes' editing tools in the main window: inserts, weight, the copy command,
// the pane's page, and the note pane's save button.
#include "listings/ui/listingcommands.h"
#include "listings/ui/panetoolbars.h"
#include "platform/datafolder.h"
#include "platform/leftovers.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/personpanel.h"
#include "store/records.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/housespage.h"
#include "test_support.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>

#include <sys/stat.h>

#include <functional>
#include <utility>

using namespace testsupport;

namespace {

class PaneToolsWindow : public WindowFixture {
protected:
    listingsui::PaneToolbars& tools0() { return *main().part<listingsui::PaneToolbarPair>()->at(0); }
    QTextEdit& pane() { return *listingsui::ReportPane(main()); }
};

}  // namespace

TEST_F(PaneToolsWindow, RulerInsertsARedBoldLineWithABreakOnlyAfterText) {
    ASSERT_NE(main().part<listingsui::PaneToolbarPair>()->at(0), nullptr);
    WindowDriver d(&main());
    ASSERT_NE(d.find(QStringLiteral("tbrTool(0)")), nullptr);
    pane().clear();
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    tools0().tbrTool_ButtonClick(QStringLiteral("Ruler"));
    EXPECT_EQ(pane().toPlainText(), QString(75, QLatin1Char('-')));
    QTextCursor c(pane().document());
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_GT(c.charFormat().fontWeight(), QFont::Normal);
    tools0().tbrTool_ButtonClick(QStringLiteral("Ruler"));
    EXPECT_EQ(pane().toPlainText(), QString(75, QLatin1Char('-')) + QLatin1Char('\n') + QString(75, QLatin1Char('-')));
    // An insert leaves the clipboard as it was.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

TEST_F(PaneToolsWindow, BoldFollowsTheSelectionAndCopyIsTheOnlyClipboardWriter) {
    pane().setPlainText(QStringLiteral("abc def"));
    QTextCursor c = pane().textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    pane().setTextCursor(c);
    tools0().tbToolBar_ButtonClick(QStringLiteral("Bold"));
    EXPECT_TRUE(tools0().buttons.at(QStringLiteral("Bold"))->isChecked());
    tools0().tbToolBar_ButtonClick(QStringLiteral("Bold"));
    EXPECT_FALSE(tools0().buttons.at(QStringLiteral("Bold"))->isChecked());

    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    pane().setTextCursor(c);
    QTest::keyClick(&pane(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("def"));
    EXPECT_FALSE(pane().textCursor().hasSelection());
    EXPECT_EQ(pane().textCursor().position(), 7);
}

TEST_F(PaneToolsWindow, BrowserWritesThePanesPageAndAnEmptyPaneNothing) {
    const QString path = platform::DataFolder() + QStringLiteral("/tmpHtml.html");
    QFile::remove(path);
    const qsizetype openedBefore = opened.size();
    pane().clear();
    tools0().tbrTool_ButtonClick(QStringLiteral("Browser"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(opened.size(), openedBefore);

    pane().setPlainText(QStringLiteral("SU <MO> & ไทย\nline"));
    tools0().tbrTool_ButtonClick(QStringLiteral("Browser"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("SU &lt;MO&gt; &amp; \xE4\xB7\xC2<br>line")) << bytes.toStdString();
    ASSERT_EQ(opened.size(), openedBefore + 1);
    EXPECT_EQ(opened.last().toLocalFile(), path);
}

// A pipe at the page's name: nothing waits on it, and the message says why the page
// was not written.
TEST_F(PaneToolsWindow, BrowserSaysWhyAPipeAtThePagesNameIsNotWritten) {
    const QString path = platform::DataFolder() + QStringLiteral("/tmpHtml.html");
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const qsizetype openedBefore = opened.size();
    pane().setPlainText(QStringLiteral("SU MO"));
    asked.clear();
    tools0().tbrTool_ButtonClick(QStringLiteral("Browser"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ\r\n").arg(path) + platform::kNotAFileText);
    EXPECT_EQ(opened.size(), openedBefore);
    QFile::remove(path);
}

// A device at the page's name (a node as /dev/null, or a link to it) is refused as a
// pipe is, never written into and reported as written.
TEST_F(PaneToolsWindow, BrowserRefusesADeviceAtThePagesNameAsAPipe) {
    const QString path = platform::DataFolder() + QStringLiteral("/tmpHtml.html");
    for (const testsupport::DeviceAtName& device : testsupport::DevicesAtName()) {
        SCOPED_TRACE(device.what);
        QFile::remove(path);
        if (!device.make(path)) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "cannot make " << device.what << " (a node needs root)";
            continue;
        }
        const qsizetype openedBefore = opened.size();
        pane().setPlainText(QStringLiteral("SU MO"));
        asked.clear();
        tools0().tbrTool_ButtonClick(QStringLiteral("Browser"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ หน้าเดิมยังอยู่ครบ\r\n").arg(path) + platform::kNotAFileText);
        EXPECT_EQ(opened.size(), openedBefore);
        QFile::remove(path);
    }
}

// The report pane is the user's scratch copy of a listing: typed keys, "Cut" and
// "Paste" change its text, and no button of its toolbars follows the typing.
TEST_F(PaneToolsWindow, ReportPaneTakesTypingCutAndPasteWithoutTouchingButtons) {
    QAction* cut = tools0().buttons.at(QStringLiteral("Cut"));
    QAction* paste = tools0().buttons.at(QStringLiteral("Paste"));
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_TRUE(paste->isEnabled());

    pane().clear();
    tools0().tbrTool_ButtonClick(QStringLiteral("Ruler"));   // a listing's text
    struct ButtonState { QAction* action; bool enabled, checked; };
    std::vector<ButtonState> before;
    for (QToolBar* bar : {tools0().tbToolBar, tools0().tbrTool})
        for (QAction* a : bar->actions()) before.push_back({a, a->isEnabled(), a->isChecked()});

    pane().setFocus();
    pane().moveCursor(QTextCursor::End);
    QTest::keyClick(&pane(), Qt::Key_Return);
    QTest::keyClicks(&pane(), QStringLiteral("abc def"));
    EXPECT_EQ(pane().toPlainText(), QString(75, QLatin1Char('-')) + QStringLiteral("\nabc def"));
    for (const ButtonState& b : before) {
        EXPECT_EQ(b.action->isEnabled(), b.enabled) << b.action->text().toStdString();
        EXPECT_EQ(b.action->isChecked(), b.checked) << b.action->text().toStdString();
    }

    // Cut "abc" out and paste it back at the end.
    QTextCursor c = pane().textCursor();
    c.setPosition(76);
    c.setPosition(79, QTextCursor::KeepAnchor);
    pane().setTextCursor(c);
    cut->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    EXPECT_EQ(pane().toPlainText(), QString(75, QLatin1Char('-')) + QStringLiteral("\n def"));
    pane().moveCursor(QTextCursor::End);
    paste->trigger();
    EXPECT_EQ(pane().toPlainText(), QString(75, QLatin1Char('-')) + QStringLiteral("\n defabc"));

    // A listing still writes over what the user typed: the houses report.
    wheel::FocusControls* focus = main().findPart<wheel::FocusControls>();
    ASSERT_TRUE(focus && focus->houses);
    focus->houses->ToolbarHouse_ButtonClick(1);
    EXPECT_TRUE(pane().toPlainText().startsWith(QStringLiteral("1 = "))) << pane().toPlainText().toStdString();
    EXPECT_FALSE(pane().toPlainText().contains(QStringLiteral("defabc")));
}

TEST_F(PaneToolsWindow, TypingInTheNotePaneEnablesSave) {
    listingsui::PaneToolbars* note = main().part<listingsui::PaneToolbarPair>()->at(1);
    if (!note) GTEST_SKIP() << "this window has no note pane";
    QAction* save = note->buttons.at(QStringLiteral("SaveData"));
    save->setEnabled(false);
    auto* rtfTextSave = main().findChild<QTextEdit*>(QStringLiteral("rtfTextSave"));
    ASSERT_NE(rtfTextSave, nullptr);
    main().panel().txtPersonID->setText(QStringLiteral("1"));   // a loaded person's note
    rtfTextSave->insertPlainText(QStringLiteral("x"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(note->insertButtons.count(QStringLiteral("Browser")), 0u);
}

namespace {

class NotePaneSave : public PaneToolsWindow {
protected:
    void SetUp() override {
        shellui::RegisterPersonCommands(shellui::MenuCommands());
        PaneToolsWindow::SetUp();
    }
    void TearDown() override {
        shellui::MenuCommands().Clear();
        PaneToolsWindow::TearDown();
    }
};

}  // namespace

// The note pane's "SaveData" button stores the typed note as the loaded person's
// note and greys until the next change; with no person loaded it stays greyed.
TEST_F(NotePaneSave, SaveStoresTheLoadedPersonsNote) {
    listingsui::PaneToolbars* note = main().part<listingsui::PaneToolbarPair>()->at(1);
    ASSERT_NE(note, nullptr);
    QAction* save = note->buttons.at(QStringLiteral("SaveData"));
    ASSERT_EQ(save->objectName(), QStringLiteral("tbToolBarSave(14)"));
    auto* rtfTextSave = main().findChild<QTextEdit*>(QStringLiteral("rtfTextSave"));
    ASSERT_NE(rtfTextSave, nullptr);
    QWidget* button = note->tbToolBar->widgetForAction(save);
    ASSERT_NE(button, nullptr);

    // No person: a typed note has no record to go to, and the button stays greyed.
    main().panel().txtPersonID->clear();
    QTest::keyClicks(rtfTextSave, QStringLiteral("loose"));
    EXPECT_FALSE(save->isEnabled());

    main().panel().txtPersonID->setText(QStringLiteral("1"));
    rtfTextSave->clear();
    QTest::keyClicks(rtfTextSave, QStringLiteral("client since 2001"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(store::LoadPersonNote(1).contains(QStringLiteral("client since 2001")));
    EXPECT_FALSE(store::LoadPersonNote(2).contains(QStringLiteral("client since 2001")));
}
