#include "shell/ui/windowhelpers.h"

#include "platform/encoding.h"
#include "shell/startup.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/fonts.h"
#include "store/backup.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace shellui {

namespace {
OpenHook& OpenHookRef() {
    static OpenHook hook;
    return hook;
}
}  // namespace

void SetOpenHook(OpenHook hook) { OpenHookRef() = std::move(hook); }

bool OpenDocument(const QUrl& url) {
    if (OpenHookRef()) return OpenHookRef()(url);
    return QDesktopServices::openUrl(url);
}

store::BackupResult BackupShowingWait(QWidget* parent, const std::function<void()>& beforeWait) {
    // The attempt itself decides: it takes the lock and makes the backup, or finds
    // another instance's backup holding it. No look before it stands in for it.
    store::BackupResult result = store::BackupDatabases();
    if (!result.busy) return result;
    if (beforeWait) beforeWait();
    const qint64 limit = store::BackupLockWait().count();
    const int seconds = int((limit + 999) / 1000);
    ModalDialog<QDialog> dialog(parent);
    QDialog& wait = *dialog.get();
    wait.setObjectName(QStringLiteral("BackupWait"));
    wait.setWindowTitle(QStringLiteral("Velmar"));
    wait.setModal(true);
    auto* layout = new QVBoxLayout(&wait);
    auto* reason = new QLabel(store::BackupWaitText(seconds), &wait);
    reason->setObjectName(QStringLiteral("lblBackupWait"));
    layout->addWidget(reason);
    auto* waited = new QProgressBar(&wait);
    waited->setObjectName(QStringLiteral("barBackupWait"));
    waited->setRange(0, seconds);
    waited->setFormat(QStringLiteral("%v / %m วินาที"));
    layout->addWidget(waited);
    // The wait goes in attempts on a timer, each of which never waits: between them the
    // program paints and answers as under any message box, and the attempt that finds
    // the lock free makes the backup then and there.
    QElapsedTimer clock;
    clock.start();
    auto* retry = new QTimer(&wait);   // the dialog's own, like every child of it
    retry->setInterval(200);
    QObject::connect(retry, &QTimer::timeout, &wait, [&wait, &clock, &result, limit, waited, retry] {
        result = store::BackupDatabases();
        if (!result.busy) {
            retry->stop();
            wait.accept();
        } else if (clock.elapsed() >= limit) {
            retry->stop();
            wait.reject();
        } else {
            waited->setValue(int(clock.elapsed() / 1000));
        }
    });
    retry->start();
    // Closed, run out, or the end asked for while the other held the lock: the last
    // attempt's busy result says the backup was not made.
    dialog.exec();
    return result;
}

void SetFormOpacity(QWidget* window, int percent) {
    const int alpha = shell::OpacityAlpha(percent);
    if (!window || alpha < 0) return;
    window->setWindowOpacity(alpha / 255.0);
}

void SetKeyboardLayout(int) {}

void RefuseOutsideCp874(QLineEdit* box) {
    if (!box) return;
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const qsizetype first = platform::FirstOutsideCp874(text);
        if (first < 0) return;
        const QString message = platform::OutsideCp874Message(text, first);
        // Every such character goes; the cursor stays after what was typed.
        QString kept;
        const int typedTo = box->cursorPosition();
        int cursor = typedTo;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (platform::FirstOutsideCp874(QStringView(text).mid(i, 1)) < 0) kept += text[i];
            else if (i < typedTo) --cursor;
        }
        box->setText(kept);
        box->setCursorPosition(std::max(0, cursor));
        // A balloon at the box, as an edit box shows an unacceptable character: a
        // message box would take the focus, and the free-style editors of the dials
        // close when they lose it.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
    });
}

QScrollArea* AddScrollPane(QSplitter* split, QWidget* content, const QString& objectName) {
    auto* scroll = new QScrollArea(split);
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    split->addWidget(scroll);
    return scroll;
}

Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

void PlaceInTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont GlyphFont(double points, bool bold) {
    QFont f(shell::kGlyphFontFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void ReplacePlainText(QPlainTextEdit* box, const QString& text) {
    if (!box) return;
    QTextDocument* doc = box->document();
    const int oldEnd = doc->characterCount() - 1;
    const QTextCursor shown = box->textCursor();
    // Elsewhere (an empty box, the cursor or a selection away from the start, the box
    // scrolled) setPlainText puts it right.
    if (oldEnd <= 0 || shown.position() != 0 || shown.hasSelection() || box->verticalScrollBar()->value() != 0 ||
        box->horizontalScrollBar()->value() != box->horizontalScrollBar()->minimum()) {
        box->setPlainText(text);
        return;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    // The new text goes in after the old and the old comes out after: the box's cursor
    // at 0 stays there (a text put in at the cursor would carry it to its end).
    QTextCursor edit(doc);
    edit.beginEditBlock();
    edit.setPosition(oldEnd);
    edit.insertText(text);
    edit.setPosition(0);
    edit.setPosition(oldEnd, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    edit.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
}

}  // namespace shellui
