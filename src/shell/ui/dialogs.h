#pragma once
// The program's dialogs and message boxes in front of everything (the stacking rule
// of toolwindow.h): every dialog, message box and modal window the program opens goes
// through KeepInFront.
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <utility>

class QFont;
class QWidget;

namespace shellui {

// Before a dialog (or a modal window) first shows: it is kept on top, whatever else
// is open, so that no window of the program (nor of the desktop) covers the question
// the program waits on; a file, colour or font dialog is Qt's own (a desktop's
// dialog cannot be kept on top).
void KeepInFront(QWidget* dialog);

// Every modal dialog and message box the program runs: made on the heap with its
// parent and owned by that parent alone, never on the stack. A parent destroyed
// while the dialog is open (a window closed at a session's end) takes the dialog
// with it; exec() then answers Rejected and the dialog is not touched again
// (operator bool is false). Otherwise the dialog goes with this object.
template <class Dialog>
class ModalDialog {
public:
    template <class... Args>
    explicit ModalDialog(Args&&... args) : dialog_(new Dialog(std::forward<Args>(args)...)) {}
    ~ModalDialog() { delete dialog_.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    Dialog* get() const { return dialog_.data(); }
    Dialog* operator->() const { return dialog_.data(); }
    explicit operator bool() const { return !dialog_.isNull(); }
    // Kept in front, run, and its answer; Rejected when it went with its parent.
    int exec() {
        KeepInFront(dialog_.data());
        const int answer = dialog_->exec();
        return dialog_ ? answer : int(QDialog::Rejected);
    }

private:
    QPointer<Dialog> dialog_;
};

// The program's file dialogs (as QFileDialog's getOpenFileName and getSaveFileName),
// kept in front. An empty text for a cancel. `selectedFilter`, when given, holds the
// filter chosen first and gets the one chosen at the end; a save dialog leaves the
// replace question to its caller.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                        QString* selectedFilter = nullptr);

// The colour dialog, kept in front: the chosen colour, an invalid one for a cancel.
QColor AskColour(QWidget* parent, const QColor& start);
// The font dialog, kept in front: false for a cancel (the font is then left alone).
bool AskFont(QWidget* parent, QFont& font);

}  // namespace shellui
