/*
 * Runs the file, colour and font questions as modal dialogs that stay on top. The Ask functions
 * each build a ModalDialog, whose exec() passes through KeepInFront before the dialog shows, and
 * they read the choice back only after Accepted. Opening and saving share one helper, told apart
 * by its save flag.
 */
#include "shell/ui/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QWidget>

namespace shellui {

// Null and widgets embedded in another window are left unchanged, since the stacking flag concerns
// top-level windows only.
void KeepInFront(QWidget* dialog) {
    if (!dialog || !dialog->isWindow()) return;
    // Set before the dialog is made on the window system: a flag changed on a shown
    // window makes it anew.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) files->setOption(QFileDialog::DontUseNativeDialog);
    if (auto* colours = qobject_cast<QColorDialog*>(dialog)) colours->setOption(QColorDialog::DontUseNativeDialog);
    if (auto* fonts = qobject_cast<QFontDialog*>(dialog)) fonts->setOption(QFontDialog::DontUseNativeDialog);
}

namespace {

QString AskFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                    QString* selectedFilter, bool save) {
    ModalDialog<QFileDialog> dialog(parent, caption, start, filter);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet; ExistingFile does not accept one.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (selectedFilter && !selectedFilter->isEmpty()) dialog->selectNameFilter(*selectedFilter);
    // This test must precede every later use of the dialog: if the parent was destroyed meanwhile,
    // the pointer is null and the answer is Rejected. A cancel also leaves the caller's filter as
    // it was.
    if (dialog.exec() != QDialog::Accepted) return {};
    if (selectedFilter) *selectedFilter = dialog->selectedNameFilter();
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
    return AskFileName(parent, caption, start, filter, nullptr, false);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                        QString* selectedFilter) {
    return AskFileName(parent, caption, start, filter, selectedFilter, true);
}

QColor AskColour(QWidget* parent, const QColor& start) {
    ModalDialog<QColorDialog> dialog(start, parent);
    return dialog.exec() == QDialog::Accepted ? dialog->selectedColor() : QColor();
}

bool AskFont(QWidget* parent, QFont& font) {
    ModalDialog<QFontDialog> dialog(font, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The caller's font is both the starting choice and the result, so it is written only here,
    // after acceptance.
    font = dialog->selectedFont();
    return true;
}

}  // namespace shellui
