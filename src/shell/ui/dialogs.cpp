#include "shell/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QWidget>
#include <QWindow>

namespace shellui {

bool StandsAbove(const QWidget* window) {
    if (!window || !window->isWindow() || !window->isVisible()) return false;
    // Menus, combo lists and balloons close before a dialog opens, or do not matter.
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    // A tool window without an owner is kept above all of the program's windows; one
    // owned by a window (the memo by the main window) only above its owner.
    const QWindow* handle = window->windowHandle();
    return type == Qt::Tool && !(handle && handle->transientParent());
}

void KeepInFront(QWidget* dialog) {
    if (!dialog || !dialog->isWindow()) return;
    bool above = false;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && StandsAbove(w)) above = true;
    if (!above) return;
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
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (selectedFilter && !selectedFilter->isEmpty()) dialog.selectNameFilter(*selectedFilter);
    KeepInFront(&dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
    const QStringList files = dialog.selectedFiles();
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
    QColorDialog dialog(start, parent);
    KeepInFront(&dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

bool AskFont(QWidget* parent, QFont& font) {
    QFontDialog dialog(font, parent);
    KeepInFront(&dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    font = dialog.selectedFont();
    return true;
}

}  // namespace shellui
