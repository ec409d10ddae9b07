/*
 * Shows a captured picture in a window where the user draws on it with the mouse, then copies,
 * saves, opens or prints the result. SetCapturedPicture gives the same image to the canvas, to
 * Picture1 (the original that Reset brings back) and to the undo stack PicUndo. The canvas holds
 * the picture being edited and passes its mouse events to the window, which paints into that
 * picture with the current tool, colour and width. PushUndo has to come before a mark is painted,
 * and updateUndoButtons after a change to PicUndo. Copying, saving and printing read the canvas's
 * picture, so the marks go along with it.
 */
#include "frmcapture.h"
#include "engine/digits.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/fileopening.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/windowhelpers.h"

namespace shellui {

namespace {

QLabel* Swatch(QWidget* parent, const QString& name, const QColor& colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(18, 18);
    // Without this the label would not paint its palette's Window colour, and the swatch would
    // look like any other label.
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    return l;
}

// lblLine(width): a sample of a pen of that width.
QLabel* LineSample(QWidget* parent, int width) {
    auto* l = new QLabel(parent);
    l->setObjectName(Indexed("lblLine", width));
    l->setFixedSize(24, 18);
    l->setFrameShape(QFrame::Box);
    l->setToolTip(QString::number(width));
    QPixmap sample(20, 14);
    sample.fill(Qt::white);
    QPainter p(&sample);
    p.setPen(QPen(Qt::black, width));
    p.drawLine(2, 7, 18, 7);
    // The painter has to let go of the pixmap before the label takes its copy.
    p.end();
    l->setPixmap(sample);
    return l;
}

// A menu item with its objectName and shortcut.
QAction* MenuItem(QMenu* menu, const QString& caption, const QString& name, const QString& key) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // An empty key gives an item without a shortcut, as for the landscape print item.
    if (!key.isEmpty()) a->setShortcut(QKeySequence(key));
    return a;
}

// txtColor: the chosen colour's text, read only.
QLineEdit* ColourText(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtColor"));
    box->setReadOnly(true);
    box->setMaximumWidth(80);
    return box;
}

// Slider1: the window's opacity, 50 to 100 percent.
QSlider* OpacitySlider(QWidget* parent) {
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(QStringLiteral("Slider1"));
    slider->setRange(50, 100);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setValue(100);
    return slider;
}

// Tells the user the chart picture will be printed upright and asks for the printer to be made
// ready before Yes is pressed.
const QString kPortraitQuestion =
    QStringLiteral("ต้องการ Print ภาพดวงตามแนวตั้ง กรุณาตรวจสอบเครื่องพิมพ์ให้พร้อมใช้งาน ก่อนกดปุ่ม Yes");
// The same question for printing sideways.
const QString kLandscapeQuestion =
    QStringLiteral("ต้องการ Print ภาพดวงตามแนวนอน กรุณาตรวจสอบเครื่องพิมพ์ให้พร้อมใช้งาน ก่อนกดปุ่ม Yes");
// Says that printing failed and that the printer may be unable to print the picture sideways.
const QString kLandscapeFailed =
    QStringLiteral("ไม่สามาร Print ได้ เครื่องพิมพ์อาจไม่สามารถพิมพ์ภาพดวงตามแนวนอน");
}  // namespace

// ---------------------------------------------------------------- canvas

CaptureCanvas::CaptureCanvas(frmCapture& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setObjectName(QStringLiteral("picScreen"));
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Replaces the picture and sizes the canvas to it, so that a mouse position on the canvas is also
// a pixel position in the image. A null image has size 0 x 0, which is raised to 1 x 1.
void CaptureCanvas::setImage(const QImage& picture) {
    image = picture;
    setFixedSize(image.size().expandedTo(QSize(1, 1)));
    update();
}

// The fill shows wherever the image does not reach, as with a null image. The rubber line is drawn
// on the widget alone and never enters the image, so hiding it takes no more than a repaint.
void CaptureCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawImage(0, 0, image);
    if (LineTempVisible) {
        p.setPen(QPen(owner_.PenColour, owner_.PenWidth()));
        p.drawLine(LineTempFrom, LineTempTo);
    }
}

void CaptureCanvas::mousePressEvent(QMouseEvent* e) { owner_.picScreen_MouseDown(e->button(), e->position().toPoint()); }
// A move event carries no single button, so the set of buttons held down is passed; press and
// release pass the button that changed.
void CaptureCanvas::mouseMoveEvent(QMouseEvent* e) { owner_.picScreen_MouseMove(e->buttons(), e->position().toPoint()); }
void CaptureCanvas::mouseReleaseEvent(QMouseEvent* e) { owner_.picScreen_MouseUp(e->button(), e->position().toPoint()); }

// ---------------------------------------------------------------- window

frmCapture::frmCapture(const ToolContext& context) : ToolWindow(context, Standing::Ordinary, kWholeTitleBar) {
    setWindowTitle(QStringLiteral("Velmar Image Capture"));
    build();
}

// Creates the controls and their connections. Load() and SetCapturedPicture use these controls
// through the member pointers, which is why the constructor calls this first.
void frmCapture::build() {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuCapture"));
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    struct Item {
        const char* caption;
        const char* key;
        void (frmCapture::*run)();
    };
    // The Thai captions read: open Paint to edit or print, save as a bitmap picture, print at once
    // upright, print at once sideways. The order sets the object names' numbers, 0 to 4, and Close
    // then takes 5.
    const Item fileItems[] = {
        {"Copy to ClipBoard", "Ctrl+C", &frmCapture::CopyToClipboard},
        {"เปิดโปรแกรม Paint เพื่อแก้ไขหรือพิมพ์", "Ctrl+O", &frmCapture::OpenInPaint},
        {"Save As (เป็นภาพ Bitmap)", "Ctrl+S", &frmCapture::SaveAs},
        {"พิมพ์ภาพทันที ตามแนวตั้ง", "Ctrl+P", &frmCapture::PrintPortrait},
        {"พิมพ์ภาพทันที ตามแนวนอน", "", &frmCapture::PrintLandscape},
    };
    int index = 0;
    for (const Item& item : fileItems) {
        // The captions hold Thai text in UTF-8, so reading them as Latin-1 would garble them; the
        // keys are plain ASCII.
        QAction* a = MenuItem(file, QString::fromUtf8(item.caption), Indexed("mnuFile", index++),
                              QString::fromLatin1(item.key));
        // The handler is captured by value because item is gone from scope when the menu is used.
        connect(a, &QAction::triggered, this, [this, run = item.run] { (this->*run)(); });
    }
    QAction* closeItem = MenuItem(file, QStringLiteral("Close"), Indexed("mnuFile", index), QStringLiteral("Ctrl+Q"));
    // Close stands outside the table because QWidget::close returns bool and so does not fit the
    // table's void handler type.
    connect(closeItem, &QAction::triggered, this, [this] { close(); });
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = MenuItem(edit, QStringLiteral("Undo"), Indexed("mnuEdit", 0), QStringLiteral("Ctrl+U"));
    connect(mnuUndo, &QAction::triggered, this, [this] { Undo_Click(); });
    QAction* reset = MenuItem(edit, QStringLiteral("Reset"), Indexed("mnuEdit", 1), QStringLiteral("Ctrl+R"));
    connect(reset, &QAction::triggered, this, [this] { Reset_Click(); });
    top->setMenuBar(bar);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    cmdUndo = Toolbar2->addAction(QStringLiteral("Undo"));
    cmdUndo->setObjectName(Indexed("Toolbar2", 1));
    connect(cmdUndo, &QAction::triggered, this, [this] { Undo_Click(); });
    Toolbar2->addSeparator();
    const char* toolCaptions[] = {"Freehand", "Circle", "Line"};
    // Numbers follow the places on the toolbar: 1 is Undo, 2 the separator, 3 to 5 the tools. Tool
    // numbers are two lower, so the Circle button, 4, calls SetTool(2).
    for (int b = 3; b <= 5; ++b) {
        QAction* a = Toolbar2->addAction(QString::fromLatin1(toolCaptions[b - 3]));
        a->setObjectName(Indexed("Toolbar2", b));
        a->setCheckable(true);
        toolButtons[size_t(b)] = a;
        connect(a, &QAction::triggered, this, [this, b] { SetTool(b - 2); });
    }

    auto* pens = new QHBoxLayout;
    pens->setContentsMargins(4, 0, 4, 0);
    txtBrushSize = new QLineEdit(QStringLiteral("2"), this);
    txtBrushSize->setObjectName(QStringLiteral("txtBrushSize"));
    txtBrushSize->setMaximumWidth(36);
    // The filter handles the focus, arrow and typing rules of this box; see eventFilter.
    txtBrushSize->installEventFilter(this);
    connect(txtBrushSize, &QLineEdit::textChanged, this, [this] { txtBrushSize_Change(); });
    pens->addWidget(txtBrushSize);
    for (int i = 1; i <= 3; ++i) {
        QLabel* l = LineSample(this, i);
        // A QLabel has no click signal, so the line samples and colour swatches report their
        // clicks through eventFilter.
        l->installEventFilter(this);
        lblLine[size_t(i)] = l;
        pens->addWidget(l);
    }
    pens->addSpacing(8);
    for (int i = 0; i < shell::kCaptureSwatches; ++i) {
        const shell::Rgb c = shell::CaptureSwatch(i);
        lblColor[size_t(i)] = Swatch(this, Indexed("lblColor", i), QColor(c.red, c.green, c.blue));
        lblColor[size_t(i)]->installEventFilter(this);
        pens->addWidget(lblColor[size_t(i)]);
    }
    pens->addSpacing(8);
    lblChsnClrDisp = Swatch(this, QStringLiteral("lblChsnClrDisp"), PenColour);
    lblChsnClrDisp->setFixedSize(30, 18);
    lblChsnClrDisp->setToolTip(QStringLiteral("คลิ๊กเพื่อเลือกสีจาก Dialog"));
    lblChsnClrDisp->setCursor(Qt::PointingHandCursor);
    lblChsnClrDisp->installEventFilter(this);
    pens->addWidget(lblChsnClrDisp);
    txtColor = ColourText(this);
    pens->addWidget(txtColor);
    pens->addStretch();

    top->addWidget(Toolbar2);
    top->addLayout(pens);

    auto* body = new QHBoxLayout;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollScreen"));
    picScreen = new CaptureCanvas(*this, scroll);
    // The scroll area takes ownership of the canvas and leaves its size alone, so a picture larger
    // than the view gets scroll bars and a smaller one is centred.
    scroll->setWidget(picScreen);
    scroll->setAlignment(Qt::AlignCenter);
    body->addWidget(scroll, 1);
    Slider1 = OpacitySlider(this);
    connect(Slider1, &QSlider::valueChanged, this, [this](int v) { SetFormOpacity(this, v); });
    body->addWidget(Slider1);
    top->addLayout(body, 1);
}

// Puts the window into its starting state: no picture to undo, the freehand tool, full opacity.
void frmCapture::Load() {
    resize(TwipsToPixels(7605), TwipsToPixels(7260));
    CenterForm(this);
    PicUndo.Reset(QImage());
    SetTool(Freehand);
    // The pen takes its colour from the display swatch, so the two agree from the start.
    PenColour = lblChsnClrDisp->palette().color(QPalette::Window);
    updateUndoButtons();
    // The slider got its value of 100 before it was connected, so no signal has set the opacity
    // yet.
    SetFormOpacity(this, 100);
}

// Starts a new editing session with the given picture; earlier marks and undo steps are dropped.
void frmCapture::SetCapturedPicture(const QPixmap& picture, int captureSource) {
    CaptureSource = captureSource;
    // The picture at one image pixel a screen pixel, whatever the screen's scale.
    QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    // With a ratio of 2 kept from a high-density screen, the painter would draw the image at half
    // its pixel size, and mouse positions would no longer match its pixels.
    image.setDevicePixelRatio(1.0);
    // The window its source asks for, grown to show the whole picture where the
    // screen has the room.
    QSize wanted = size();
    // Source 1 asks for a window somewhat larger than the main window; other sources, or a missing
    // main window, start from the present size.
    if (captureSource == 1)
        if (const QWidget* main = context().anchor)
            wanted = QSize(main->width() + TwipsToPixels(750), main->height() + TwipsToPixels(850));
    // The 60 and 110 pixels leave room for the controls around the canvas. An 800 x 600 picture
    // asks for at least 860 x 710; a free screen area of 1920 x 1040 then caps the window at 1900
    // x 980.
    wanted = wanted.expandedTo(image.size() + QSize(60, 110));
    if (const QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() - QSize(20, 60));
    resize(wanted);
    CenterForm(this);
    Picture1 = image;
    picScreen->setImage(image);
    PicUndo.Reset(image);
    updateUndoButtons();
}

// The width is read from the text box at each use, so the box is the one place that holds it.
int frmCapture::PenWidth() const { return shell::CaptureBrushSize(txtBrushSize->text()); }

// Keeps the toolbar button and the menu item in step with the undo stack.
void frmCapture::updateUndoButtons() {
    cmdUndo->setEnabled(PicUndo.CanUndo());
    mnuUndo->setEnabled(PicUndo.CanUndo());
}

// ---------------------------------------------------------------- drawing

void frmCapture::picScreen_MouseDown(Qt::MouseButton button, const QPoint& at) {
    if (button != Qt::LeftButton) return;
    Drawing = true;
    CurrentPoint = at;
    // A freehand stroke paints into the image during the moves, so the state to return to is saved
    // at the press. One undo then takes back the whole stroke. Circle and Line save theirs at the
    // release, just before they paint.
    if (CurrentTool == Freehand) PushUndo();
}

void frmCapture::picScreen_MouseMove(Qt::MouseButtons buttons, const QPoint& at) {
    if (!(buttons & Qt::LeftButton) || !Drawing) return;
    if (CurrentTool == Freehand) {
        QPainter p(&picScreen->image);
        p.setRenderHint(QPainter::Antialiasing);
        // Each move adds a short segment from the last point to the new one; round caps close the
        // gaps where segments meet at an angle.
        p.setPen(QPen(PenColour, PenWidth(), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(CurrentPoint, at);
        CurrentPoint = at;
        picScreen->update();
    } else if (CurrentTool == Line) {
        // Only the preview moves here. CurrentPoint stays at the press position, which
        // picScreen_MouseUp needs as the start of the final line.
        picScreen->LineTempVisible = true;
        picScreen->LineTempFrom = CurrentPoint;
        picScreen->LineTempTo = at;
        picScreen->update();
    }
}

void frmCapture::picScreen_MouseUp(Qt::MouseButton button, const QPoint& at) {
    // Cleared before the button is tested, so releasing another button also takes the preview
    // away.
    picScreen->LineTempVisible = false;
    if (button != Qt::LeftButton || !Drawing) {
        picScreen->update();
        return;
    }
    Drawing = false;
    if (CurrentTool == Circle || CurrentTool == Line) {
        PushUndo();
        QPainter p(&picScreen->image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(PenColour, PenWidth()));
        if (CurrentTool == Circle) {
            // The circle has a fixed size that depends only on the pen, and its centre is the
            // release point: a width of 2 gives a radius of 12. Dragging does not change its size.
            const int radius = 10 + PenWidth();
            p.drawEllipse(at, radius, radius);
        } else {
            p.drawLine(CurrentPoint, at);
        }
    }
    picScreen->update();
}

void frmCapture::mouseReleaseEvent(QMouseEvent* event) {
    // A release on the window outside the canvas ends a drawing without a mark.
    Drawing = false;
    picScreen->LineTempVisible = false;
    picScreen->update();
    ToolWindow::mouseReleaseEvent(event);
}

// Saves the picture as it stands, so it must run before the painter for the new mark is created.
void frmCapture::PushUndo() {
    PicUndo.Push(picScreen->image);
    updateUndoButtons();
}

void frmCapture::Undo_Click() {
    QImage previous;
    // Pop reports whether it delivered a picture; on an empty stack the canvas keeps what it
    // shows.
    if (PicUndo.Pop(previous)) picScreen->setImage(previous);
    updateUndoButtons();
}

// Picture1 stays free of marks because the tools paint into the canvas's own QImage, which
// separates from a shared copy on the first stroke. The undo stack is left as it is.
void frmCapture::Reset_Click() { picScreen->setImage(Picture1); }

// Numbers outside the three tools are ignored. The check marks are set anew each time because
// clicking a checkable action toggles it: a second click on the active tool would otherwise leave
// no button checked.
void frmCapture::SetTool(int tool) {
    if (tool < Freehand || tool > Line) return;
    CurrentTool = tool;
    for (int b = 3; b <= 5; ++b) toolButtons[size_t(b)]->setChecked(b - 2 == tool);
}

// ---------------------------------------------------------------- pen

void frmCapture::lblLine_Click(int width) {
    // Writing the text is enough, since PenWidth() reads it back when a mark is drawn.
    if (width >= 1 && width <= 3) txtBrushSize->setText(QString::number(width));
}

void frmCapture::lblColor_Click(int swatch) {
    if (swatch < 0 || swatch >= shell::kCaptureSwatches) return;
    const shell::Rgb c = shell::CaptureSwatch(swatch);
    PenColour = QColor(c.red, c.green, c.blue);
    showPenColour();
}

void frmCapture::lblChsnClrDisp_Click() {
    const QColor chosen = AskColour(this, PenColour);
    // An invalid colour means that no choice was made, so the pen and its display stay as they
    // were.
    if (!chosen.isValid()) return;
    PenColour = chosen;
    showPenColour();
    txtColor->setText(QString::number(shell::ColourNumber({chosen.red(), chosen.green(), chosen.blue()})));
}

void frmCapture::showPenColour() {
    QPalette p = lblChsnClrDisp->palette();
    p.setColor(QPalette::Window, PenColour);
    lblChsnClrDisp->setPalette(p);
}

// Replaces text that CaptureBrushSizeText corrects. setText fires textChanged and so enters this
// method again; the nesting ends once a text comes back unchanged, so CaptureBrushSizeText must
// leave its own results alone.
void frmCapture::txtBrushSize_Change() {
    const QString text = txtBrushSize->text();
    const QString fixed = shell::CaptureBrushSizeText(text);
    if (fixed != text) {
        txtBrushSize->setText(fixed);
        txtBrushSize->selectAll();
    }
}

// Serves the width box first, where true swallows the key and false lets the box handle it, and
// then the labels that act as buttons.
bool frmCapture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtBrushSize) {
        if (event->type() == QEvent::FocusIn) {
            // Queued so that it runs after the mouse press that gave the focus; the press would
            // otherwise place the cursor and undo the selection.
            QMetaObject::invokeMethod(txtBrushSize, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                const int step = key->key() == Qt::Key_Up ? 1 : -1;
                // Up turns a width of 2 into 3 and Down turns it into 1. The new text passes
                // through txtBrushSize_Change like typed text, which applies the limits.
                txtBrushSize->setText(QString::number(PenWidth() + step));
                return true;
            }
            // Editing keys are let through by name, because the characters some of them carry,
            // such as 8 for Backspace and 32 for Space, would fail the range test below.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Space || key->key() == Qt::Key_Delete ||
                key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab)
                return false;
            const QString t = key->text();
            if (t.isEmpty()) return false;
            const ushort code = t.at(0).unicode();
            // Only "+,-./", the digits of either script and ":" pass.
            return (code < 43 || code > 58) && !engine::IsDigit(t.at(0));
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= 3; ++i)
            if (watched == lblLine[size_t(i)]) lblLine_Click(i);
        for (int i = 0; i < shell::kCaptureSwatches; ++i)
            if (watched == lblColor[size_t(i)]) lblColor_Click(i);
        if (watched == lblChsnClrDisp) lblChsnClrDisp_Click();
    }
    // A label's release is passed on after its click has been handled, so the base class still
    // sees the event.
    return ToolWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- file menu

void frmCapture::CopyToClipboard() {
    if (picScreen->image.isNull()) {
        VelmarMessage(this, QMessageBox::Information, QStringLiteral("Error to Copy to ClibBoard"));
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(picScreen->image);
    VelmarMessage(this, QMessageBox::Information, QStringLiteral("Copy to ClipBoard Complete"));
}

// Writes the picture as a BMP to the program's own capture file and then opens that file.
void frmCapture::OpenInPaint() {
    const QString path = platform::OwnFilePath(platform::OwnFile::CapturePicture);
    platform::SaveFile file(path);
    QImageWriter writer(&file.device(), "bmp");
    // The steps depend on each other in this order, and the first failure skips the rest, so the
    // file is opened only after a complete write.
    if (!file.open() || !writer.write(picScreen->image) || !file.commit()) {
        VelmarMessage(this, QMessageBox::Critical, kSaveFailedText + QStringLiteral("\r\n") + QDir::toNativeSeparators(path));
        return;
    }
    OpenWrittenFile(this, path);
}

void frmCapture::SaveAs() {
    QStringList filters;
    // Builds one filter for each format Qt can write, such as "BMP (*.bmp)". PNG is taken out of
    // its place and put first, so it appears once and is the one preselected.
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        filters << QString::fromLatin1(format).toUpper() + QStringLiteral(" (*.") + QString::fromLatin1(format) +
                       u')';
    const QString png = QStringLiteral("PNG (*.png)");
    filters.removeAll(png);
    filters.prepend(png);
    QString selected = png;
    // The replace question is ours (SavePicture), asked once.
    const QString path =
        AskSaveFileName(this, QStringLiteral("Save Picture As"), QString(), filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) return;
    QString target = path;
    if (QFileInfo(path).suffix().isEmpty()) {
        // Takes the ending from the chosen filter when the name has none: in "JPG (*.jpg)" the
        // mark "(*." is at 4, the text from 7 on is "jpg)", and dropping the bracket turns "chart"
        // into "chart.jpg". As the name can change here, the replace question has to wait until
        // after this.
        const qsizetype dot = selected.indexOf(QStringLiteral("(*."));
        if (dot >= 0) target += u'.' + selected.mid(dot + 3).chopped(1);
    }
    SavePicture(target);
}

// Saves the canvas's picture in the format its file ending names and returns true only once the
// file is committed. A blank path or a declined replacement gives false without an error message;
// the other failures are reported to the user.
bool frmCapture::SavePicture(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    QString target = path;
    // Lower case is used for the format only: "Chart.PNG" is written as png and keeps its spelling
    // on disk.
    QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix.isEmpty()) {
        target += QStringLiteral(".png");
        suffix = QStringLiteral("png");
    }
    // Whatever follows the last dot counts as the format, so "chart.v2" is refused here as an
    // unknown picture type and does not get ".png" added.
    if (!QImageWriter::supportedImageFormats().contains(suffix.toLatin1())) {
        VelmarMessage(this, QMessageBox::Critical,
                      QStringLiteral("Error! ") + QStringLiteral("ไม่รู้จักชนิดไฟล์ภาพ ") + suffix);
        return false;
    }
    // Refused before the replace question, with its true reason: a Yes must never end
    // in nothing.
    if (const QString refusal = platform::SaveRefusal(target, platform::NamedBy::User); !refusal.isEmpty()) {
        VelmarMessage(this, QMessageBox::Critical, QStringLiteral("Error! ") + platform::ReasonText(refusal));
        return false;
    }
    // No is the default button, and any answer but Yes leaves the existing file alone.
    if (QFileInfo::exists(target) &&
        VelmarMessage(this, QMessageBox::Warning,
                      QStringLiteral("มีไฟล์ ") + QDir::toNativeSeparators(target) +
                          QStringLiteral(" อยู่แล้ว ต้องการบันทึกทับหรือไม่ ?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Written whole: a failure leaves any former file as it was. The write guards
    // the name as the check above did, through the same resolution of its links.
    platform::SaveFile file(target, platform::NamedBy::User);
    QString error;
    if (file.open()) {
        QImageWriter writer(&file.device(), suffix.toLatin1());
        if (writer.write(picScreen->image)) {
            if (file.commit()) return true;
            error = file.errorString();
        } else {
            error = writer.errorString();
            // The error text comes from the image writer here, since the file itself opened
            // properly; the partly written output is then given up.
            file.cancel();
        }
    } else {
        error = file.errorString();
    }
    VelmarMessage(this, QMessageBox::Critical,
                  platform::FailureText(QStringLiteral("Error! บันทึกไฟล์ไม่สำเร็จ"), error, target));
    return false;
}

// Yes only leads on to the printer dialog, which has to be accepted as well before anything is
// printed.
void frmCapture::PrintPortrait() {
    if (VelmarMessage(this, QMessageBox::Warning, kPortraitQuestion, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    print(false);
}

void frmCapture::PrintLandscape() {
    if (VelmarMessage(this, QMessageBox::Warning, kLandscapeQuestion, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    print(true);
}

void frmCapture::print(bool landscape) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is created, so that the dialog starts out with the requested
    // orientation.
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    ModalDialog<QPrintDialog> dialog(&printer, this);
    dialog->setWindowTitle(windowTitle());
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintPicture(printer, picScreen->image) && landscape)
        VelmarMessage(this, QMessageBox::Critical, kLandscapeFailed);
}

// Prints the picture centred on one page at its screen size and returns false, with nothing drawn,
// when the printer cannot be started.
bool PrintPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // One screen pixel is a 96th of an inch on paper.
    const double scale = printer.resolution() / 96.0;
    const QRect page = painter.viewport();
    const double w = picture.width() * scale, h = picture.height() * scale;
    const shell::PagePlace at = shell::CentreOnPage(page.width(), page.height(), w, h);
    painter.drawImage(QRectF(at.x, at.y, w, h), picture);
    return painter.end();
}

}  // namespace shellui
