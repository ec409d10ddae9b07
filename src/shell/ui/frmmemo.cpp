/*
 * Shows report text in a strip window under or beside the main window and lets the user drag that
 * text out by a small handle. Load asks PlaceMemo for the outer frames of both windows, moves the
 * main window if its corner changes and then sizes the memo. It also fixes widthCorrection_, which
 * resizeEvent reads when it lays out text and handle. A press on the handle reaches eventFilter,
 * which starts the drag.
 */
#include "shell/ui/frmmemo.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QCloseEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

namespace shellui {

namespace {
constexpr int kDesignWidth = 9930;    // twips
constexpr int kDesignHeight = 1890;
constexpr int kTextTop = 16;          // pixels; the drag handle sits above the text
}  // namespace

// Works on copies, so the caller can compare the returned main frame with its own to see whether
// the main window must move. The screen height picks the layout: above 800 the memo goes under the
// main window, up to 600 beside it, and in between under or over it.
MemoPlacement PlaceMemo(const QSize& screen, const QRect& mainIn, const QSize& memoSize) {
    const int H = screen.height();
    const int W = screen.width();
    QRect main = mainIn;
    QRect memo(QPoint(0, 0), memoSize);
    if (H > 800) {
        memo.setWidth(main.width());
        memo.moveTo(main.left(), main.top() + main.height());
    } else if (H <= 600) {
        main.moveTo(0, 0);
        memo.setHeight(main.height());
        memo.setWidth(W - main.width());
        memo.moveTo(main.left() + main.width(), main.top());
        if (W <= 800) memo.moveLeft(W - memo.width());
    } else {
        main.moveTop(TwipsToPixels(10));
        memo.setWidth(main.width());
        // If the two do not fit, the memo overlaps the main window: with H 768, heights of 700 and
        // 126 make 826, so the memo is set from the screen's bottom instead.
        if (main.height() + memo.height() > H)
            memo.moveTo(main.left(), H - memo.height() - TwipsToPixels(500));
        else
            memo.moveTo(main.left(), main.top() + main.height());
    }
    if (memo.top() + memo.height() > H) memo.moveTop(H - memo.height() - TwipsToPixels(600));
    return {main, memo};
}

frmMemo::frmMemo(const ToolContext& context)
    // The report the memo shows belongs to the click on the wheel that fills it: the
    // main window's click leaves the memo in sight.
    : ToolWindow(context, Standing::AboveMain) {
    setObjectName(shell::windows::frmMemo);
    setWindowTitle(QStringLiteral(" แสดงข้อมูลสมการครบวงจรจากดวง Transit"));
    // The window is still hidden here, so Qt holds the resize event back until it is shown;
    // resizeEvent uses both children, which do not exist yet.
    resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setFrameShape(QFrame::NoFrame);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResult->move(0, kTextTop);

    txtDragDrop = new QLabel(this);
    txtDragDrop->setObjectName(QStringLiteral("txtDragDrop"));
    txtDragDrop->setToolTip(QStringLiteral("ลากข้อมูลไปวางที่หน้าต่างสมการเฉพาะ"));
    txtDragDrop->setProperty("Tag", shell::windows::frmMemo);
    txtDragDrop->setStyleSheet(QStringLiteral("background: rgb(128,128,128);"));
    txtDragDrop->setCursor(Qt::OpenHandCursor);
    txtDragDrop->installEventFilter(this);
}

void frmMemo::Load() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Taken before PlaceWindow changes the width: at the design width it comes to 10170 - 9930 =
    // 240 twips.
    widthCorrection_ = TwipsToPixels(10170) - width();
    const QWidget* main = context().anchor;
    if (screen && main) {
        const QRect mainFrame = main->frameGeometry();
        const MemoPlacement p = PlaceMemo(screen->geometry().size(), mainFrame, frameGeometry().size());
        if (p.main.topLeft() != mainFrame.topLeft()) context().picks.MoveMainWindow(p.main.topLeft());
        // PlaceMemo reckons in outer frames, so the frame's margins come off the size before the
        // window is placed.
        const QMargins frame = WindowFrame(this);
        const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
        PlaceWindow(this, QRect(p.memo.topLeft(), p.memo.size() - frameExtra));
    }
    QFont f(QStringLiteral("Tahoma"));
    const int fontSize = context().session.options().FontSize;
    f.setPointSize(fontSize > 0 ? fontSize : 8);
    txtResult->setFont(f);
}

void frmMemo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int textWidth = width() - TwipsToPixels(250) + widthCorrection_;
    const int textHeight = height() - TwipsToPixels(550) + widthCorrection_;
    // A window too small for the text keeps the last text geometry instead of a negative size.
    if (textWidth > 0 && textHeight > 0) txtResult->setGeometry(0, kTextTop, textWidth, textHeight);
    txtDragDrop->setGeometry(txtResult->x() + txtResult->width() - txtDragDrop->width() - TwipsToPixels(280),
                             txtResult->y() - TwipsToPixels(230) > 0 ? txtResult->y() - TwipsToPixels(230) : 0,
                             TwipsToPixels(50), 12);
}

bool frmMemo::event(QEvent* event) {
    // A minimised memo comes back as soon as it is activated.
    if (event->type() == QEvent::WindowActivate && (windowState() & Qt::WindowMinimized))
        setWindowState(windowState() & ~Qt::WindowMinimized);
    return ToolWindow::event(event);
}

ControlRef frmMemo::DragPayload() const {
    ControlRef ref = SourceRef(this, QStringLiteral("txtDragDrop"));
    ref.text = txtResult->toPlainText();
    return ref;
}

bool frmMemo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDragDrop && event->type() == QEvent::MouseButtonPress) {
        // Dragged as soon as it is pressed; the text goes along for other programs.
        auto* drag = new QDrag(txtDragDrop);
        QMimeData* data = MakeControlDrag(DragPayload());
        data->setText(txtResult->toPlainText());
        drag->setMimeData(data);
        // Runs until the drop or the cancel; the drag owns the mime data by then.
        drag->exec(Qt::CopyAction);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace shellui
