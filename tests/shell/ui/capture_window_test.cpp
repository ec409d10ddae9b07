// The capture window over the real main window: a chart capture drawn on with the
// three tools, undone five steps and reset, saved as a PNG that reads back, never
// written over without a Yes, and printed to a PDF file.
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "shell/ui/frmcapture.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using shellui::frmCapture;

namespace {

class CaptureWindowTest : public testsupport::WindowFixture {
protected:
    frmCapture* Capture() {
        shellui::MainMenus* menus = main().part<shellui::MainMenus>();
        menus->RefreshItems();
        menus->Item(QStringLiteral("mnuTool"), 0)->trigger();
        return tools().WindowAs<frmCapture>(QStringLiteral("frmCapture"), tools().OpenCount("frmCapture"));
    }
    // A press, a move and a release of the left button on the canvas.
    static void Stroke(frmCapture& w, QPoint from, QPoint to) {
        w.picScreen_MouseDown(Qt::LeftButton, from);
        w.picScreen_MouseMove(Qt::LeftButton, (from + to) / 2);
        w.picScreen_MouseMove(Qt::LeftButton, to);
        w.picScreen_MouseUp(Qt::LeftButton, to);
    }
    QTemporaryDir dir;
};

TEST_F(CaptureWindowTest, DrawsUndoesFiveStepsAndResets) {
    frmCapture* w = Capture();
    ASSERT_NE(w, nullptr);
    const QImage captured = w->Picture1;
    ASSERT_FALSE(captured.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmar Image Capture"));
    EXPECT_FALSE(w->cmdUndo->isEnabled());

    // A right press draws nothing and records no step.
    w->picScreen_MouseDown(Qt::RightButton, {20, 20});
    w->picScreen_MouseMove(Qt::RightButton, {60, 60});
    w->picScreen_MouseUp(Qt::RightButton, {60, 60});
    EXPECT_EQ(w->picScreen->image, captured);
    EXPECT_EQ(w->PicUndo.Count(), 0);

    // A red circle with pen width 3 has radius 13 around the release point.
    w->lblColor_Click(1);
    w->lblLine_Click(3);
    w->SetTool(frmCapture::Circle);
    const QPoint centre(100, 100);
    Stroke(*w, centre, centre);
    EXPECT_EQ(w->picScreen->image.pixelColor(centre + QPoint(13, 0)), QColor(255, 0, 0));
    EXPECT_EQ(w->picScreen->image.pixelColor(centre + QPoint(0, -13)), QColor(255, 0, 0));
    EXPECT_TRUE(w->cmdUndo->isEnabled());

    // Five more steps (freehand and a line): six in all, five can be undone.
    std::vector<QImage> before;   // the canvas before each step
    before.push_back(captured);
    before.push_back(w->picScreen->image);
    w->SetTool(frmCapture::Freehand);
    for (int i = 0; i < 4; ++i) {
        Stroke(*w, {30 + 20 * i, 30}, {30 + 20 * i, 150});
        before.push_back(w->picScreen->image);
    }
    w->SetTool(frmCapture::Line);
    Stroke(*w, {10, 200}, {200, 210});
    EXPECT_NE(w->picScreen->image, before.back());
    EXPECT_EQ(w->PicUndo.Count(), 5);
    for (int k = 5; k >= 1; --k) {
        w->Undo_Click();
        EXPECT_EQ(w->picScreen->image, before[size_t(k)]) << "undo back to the canvas before step " << k + 1;
    }
    EXPECT_FALSE(w->cmdUndo->isEnabled());
    EXPECT_FALSE(w->mnuUndo->isEnabled());
    w->Undo_Click();
    EXPECT_EQ(w->picScreen->image, before[1]) << "a sixth undo changes nothing";
    w->Reset_Click();
    EXPECT_EQ(w->picScreen->image, captured);

    // The width box: emptied it reads 2, zero 1.
    w->txtBrushSize->setText(QString());
    EXPECT_EQ(w->txtBrushSize->text(), QStringLiteral("2"));
    w->txtBrushSize->setText(QStringLiteral("0"));
    EXPECT_EQ(w->txtBrushSize->text(), QStringLiteral("1"));
    // Up and Down step the width; a letter is refused.
    QTest::keyClick(w->txtBrushSize, Qt::Key_Up);
    QTest::keyClick(w->txtBrushSize, Qt::Key_Up);
    EXPECT_EQ(w->txtBrushSize->text(), QStringLiteral("3"));
    QTest::keyClick(w->txtBrushSize, Qt::Key_Down);
    EXPECT_EQ(w->txtBrushSize->text(), QStringLiteral("2"));
    QTest::keyClick(w->txtBrushSize, Qt::Key_End);
    QTest::keyClick(w->txtBrushSize, Qt::Key_A);
    EXPECT_EQ(w->txtBrushSize->text(), QStringLiteral("2"));
}

TEST_F(CaptureWindowTest, SavesPngAndAsksBeforeReplacing) {
    frmCapture* w = Capture();
    ASSERT_NE(w, nullptr);
    w->lblColor_Click(6);
    w->SetTool(frmCapture::Line);
    Stroke(*w, {5, 5}, {120, 80});
    const QString path = dir.filePath(QStringLiteral("chart"));
    ASSERT_TRUE(w->SavePicture(path));
    QImage read(path + QStringLiteral(".png"));
    ASSERT_FALSE(read.isNull()) << "saved without a suffix, it is a PNG";
    EXPECT_EQ(QImageReader(path + QStringLiteral(".png")).format(), QByteArray("png"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), w->picScreen->image);

    // A second save over the same file asks; No keeps the file, Yes replaces it.
    const QByteArray first = [&] {
        QFile f(path + QStringLiteral(".png"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    w->Reset_Click();
    asked.clear();
    answer = QMessageBox::No;
    EXPECT_FALSE(w->SavePicture(path + QStringLiteral(".png")));
    ASSERT_EQ(asked.size(), 1);
    QFile again(path + QStringLiteral(".png"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);
    again.close();
    answer = QMessageBox::Yes;
    EXPECT_TRUE(w->SavePicture(path + QStringLiteral(".png")));
    EXPECT_EQ(QImage(path + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32), w->Picture1);

    // Another format Qt writes, by its suffix; an unknown suffix writes nothing.
    EXPECT_TRUE(w->SavePicture(dir.filePath(QStringLiteral("chart.bmp"))));
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("chart.bmp"))).isNull());
    EXPECT_FALSE(w->SavePicture(dir.filePath(QStringLiteral("chart.xyz"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("chart.xyz"))));
}

TEST_F(CaptureWindowTest, PrintsToPdfAndOpensTwoWindows) {
    frmCapture* w = Capture();
    ASSERT_NE(w, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(shellui::PrintPicture(printer, w->picScreen->image));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_GT(f.size(), 1000);

    // The clipboard takes the canvas.
    asked.clear();
    w->CopyToClipboard();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Copy to ClipBoard Complete")});
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w->picScreen->image);

    // Declining the print question prints nothing (no dialog opens).
    answer = QMessageBox::No;
    asked.clear();
    w->PrintLandscape();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("ต้องการ Print ภาพดวงตามแนวนอน")));

    frmCapture* second = Capture();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, w);
    Stroke(*second, {10, 10}, {90, 90});
    EXPECT_EQ(w->PicUndo.Count(), 0) << "each window keeps its own steps";
    tools().CloseAll();
}

}  // namespace

// A picture is a file put in the name's place: a pipe, a socket or a link to a device
// at the name is refused before the replace question, and stays; a loop of links is
// said to be one, not one of the program's files.
TEST_F(CaptureWindowTest, AnOddNameIsRefusedBeforeTheQuestionWithItsCause) {
    frmCapture* w = Capture();
    ASSERT_NE(w, nullptr);
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString null = dir.filePath(QStringLiteral("null.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), null));
    const QString loop = dir.filePath(QStringLiteral("loop.png"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("loop2.png")), loop));
    ASSERT_TRUE(QFile::link(loop, dir.filePath(QStringLiteral("loop2.png"))));
    struct Case {
        QString name;
        QString said;
    } cases[] = {
        {pipe, QStringLiteral("Error! ") + platform::kNotAFileText},
        {null, QStringLiteral("Error! ") + platform::kNotAFileText},
        {loop, QStringLiteral("Error! ") + platform::ReasonText(QString::fromLocal8Bit(std::strerror(ELOOP)))},
    };
    answer = QMessageBox::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        asked.clear();
        EXPECT_FALSE(w->SavePicture(c.name));
        EXPECT_EQ(asked, QStringList{c.said});
    }
    EXPECT_TRUE(QFileInfo(null).isSymLink());
}
