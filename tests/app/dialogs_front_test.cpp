// Dialogs and message boxes in front of everything: every dialog the program opens is
// kept on top (and is Qt's own, a desktop's dialog cannot be), whatever window is open
// beside it, so no window of the program, a dial with its "Top" button down or a
// small tool, covers the question the program waits on. The dial keeps its own
// standing all the while.
#include "app/compose.h"
#include "midpoints/ui/frmmidpoint.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One modal window the program opened, as it stood when it came up.
struct Seen {
    QString kind;    // its class
    bool onTop;
    bool native;     // a file, colour or font dialog left to the desktop
};

// Answers every modal window as it comes up, after noting it: a file dialog takes
// `saveAs` (or is cancelled without one), a message box is answered No (else its first
// button), any other dialog is cancelled and any other modal window closed.
class ModalAnswerer {
public:
    explicit ModalAnswerer(QString saveAs = {}) : saveAs_(std::move(saveAs)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    std::vector<Seen> seen;

private:
    void answer() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_) return;
        last_ = w;
        bool native = false;
        if (auto* f = qobject_cast<QFileDialog*>(w)) native = !f->testOption(QFileDialog::DontUseNativeDialog);
        if (auto* c = qobject_cast<QColorDialog*>(w)) native = !c->testOption(QColorDialog::DontUseNativeDialog);
        if (auto* f = qobject_cast<QFontDialog*>(w)) native = !f->testOption(QFontDialog::DontUseNativeDialog);
        seen.push_back({QString::fromLatin1(w->metaObject()->className()),
                        w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), native});
        if (auto* f = qobject_cast<QFileDialog*>(w)) {
            if (saveAs_.isEmpty()) {
                f->reject();
            } else {
                f->selectFile(saveAs_);
                static_cast<QDialog*>(f)->accept();   // QFileDialog::accept, which checks the name
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->buttons().value(0))->click();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }
    QString saveAs_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

class DialogsInFront : public testsupport::ProgramWindowFixture {
protected:
    // The fixture answers message boxes itself; here the real ones open.
    void RealBoxes() { shellui::SetMessageHook({}); }
};

}  // namespace

// The formula listing's export, as the fault was seen: its save dialog and its "open
// it?" question opened under the double dial.
TEST_F(DialogsInFront, ExportDialogAndQuestionOverTheDial) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    RealBoxes();
    shellui::SetSaveFileHook({});
    auto* list = tools().WindowAs<midpointsui::frmMidpoint>(QStringLiteral("frmMidpoint"));
    if (!list) list = qobject_cast<midpointsui::frmMidpoint*>(tools().Show(QStringLiteral("frmMidpoint")));
    ASSERT_NE(list, nullptr);
    for (bool dialShown : {true, false}) {
        SCOPED_TRACE(dialShown ? "dial on top shown" : "no window on top");
        QPointer<QWidget> dial = dialShown ? tools().Show(QStringLiteral("frmDoubleDial")) : nullptr;
        if (dialShown) {
            ASSERT_NE(dial, nullptr);
            ASSERT_EQ(qobject_cast<shellui::ToolWindow*>(dial.data())->standing(), shellui::Standing::AboveMain)
                << "the dial opens with Top down";
        }
        ModalAnswerer answers(folder.filePath(dialShown ? QStringLiteral("a.csv") : QStringLiteral("b.csv")));
        list->ExportFormulaList();
        ASSERT_EQ(answers.seen.size(), 2u) << "the save dialog, then what was written";
        EXPECT_EQ(answers.seen[0].kind, QStringLiteral("QFileDialog"));
        EXPECT_EQ(answers.seen[1].kind, QStringLiteral("QMessageBox"));
        for (const Seen& s : answers.seen) {
            EXPECT_TRUE(s.onTop) << s.kind.toStdString();
            EXPECT_FALSE(s.native) << s.kind.toStdString();
        }
        if (dialShown) {
            ASSERT_FALSE(dial.isNull());
            EXPECT_TRUE(dial->isVisible());
            EXPECT_EQ(qobject_cast<shellui::ToolWindow*>(dial.data())->standing(), shellui::Standing::AboveMain)
                << "the dial stays above the main window";
            dial->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    shellui::SetSaveFileHook({});
}

// Every way the program opens a dialog, beside each kind of window kept above the
// main window (a dial, a small tool) and beside none.
TEST_F(DialogsInFront, EveryDialogOverAWindowKeptAbove) {
    RealBoxes();
    struct Opener {
        const char* what;
        const char* kind;
        std::function<void(QWidget* parent)> open;
    } openers[] = {
        {"message box", "QMessageBox",
         [](QWidget* p) { shellui::VelmarMessage(p, QMessageBox::Warning, QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No); }},
        {"open file", "QFileDialog", [](QWidget* p) { shellui::AskOpenFileName(p, {}, {}, QStringLiteral("*.txt")); }},
        {"save file", "QFileDialog", [](QWidget* p) { shellui::AskSaveFileName(p, {}, {}, QStringLiteral("*.txt")); }},
        {"colour", "QColorDialog", [](QWidget* p) { shellui::AskColour(p, Qt::red); }},
        {"font", "QFontDialog",
         [](QWidget* p) {
             QFont f;
             shellui::AskFont(p, f);
         }},
        {"database window", "shellui::frmDatabase",
         [this](QWidget*) { main().part<shellui::MainMenus>()->Click(QStringLiteral("mnuTool"), 16); }},
    };
    for (const char* above : {"frmDoubleDial", "frmMidpointZoom", ""}) {
        QPointer<QWidget> window = *above ? tools().Show(QString::fromLatin1(above)) : nullptr;
        if (*above) ASSERT_NE(window, nullptr) << above;
        for (const Opener& o : openers) {
            SCOPED_TRACE(std::string(o.what) + " with " + (*above ? above : "nothing above"));
            ModalAnswerer answers;
            o.open(&main());
            // The database window is modal without a loop of its own: it is answered from this one.
            for (int i = 0; i < 200 && answers.seen.empty(); ++i) QTest::qWait(10);
            ASSERT_EQ(answers.seen.size(), 1u);
            EXPECT_EQ(answers.seen[0].kind, QString::fromLatin1(o.kind));
            EXPECT_TRUE(answers.seen[0].onTop);
            EXPECT_FALSE(answers.seen[0].native);
            tools().CloseAll();
            if (*above) window = tools().Show(QString::fromLatin1(above));
        }
        tools().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
