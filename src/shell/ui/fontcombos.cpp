/*
 * Puts a row of two combos above a rich-text pane and turns the user's choice into a character
 * format merged into that pane. AttachFontCombos finds the panes by object name, inserts a bar
 * into each pane's own box layout and fills it once; after that the activated signals drive the
 * two Click handlers.
 */
#include "shell/ui/fontcombos.h"

#include "shell/optionsform.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QTextEdit>

namespace shellui {

RichTextFontBar::RichTextFontBar(QTextEdit& pane, const QString& suffix, QWidget* parent)
    : QWidget(parent), pane_(pane) {
    setObjectName(QStringLiteral("barFont") + suffix);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    cmbFontName = new QComboBox(this);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName") + suffix);
    cmbFontSize = new QComboBox(this);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize") + suffix);
    row->addWidget(cmbFontName, 1);
    row->addWidget(cmbFontSize);
    // activated comes only from the user, so entries selected by setRichText format nothing.
    connect(cmbFontName, &QComboBox::activated, this, &RichTextFontBar::cmbFontName_Click);
    connect(cmbFontSize, &QComboBox::activated, this, &RichTextFontBar::cmbFontSize_Click);
}

void RichTextFontBar::setRichText(int optionFontSize) {
    // Refilling would otherwise report index changes to whoever listens to the combos.
    QSignalBlocker blockName(cmbFontName), blockSize(cmbFontSize);
    cmbFontName->clear();
    cmbFontName->addItems(shell::RichTextFontNames(QFontDatabase::families()));
    cmbFontSize->clear();
    cmbFontSize->addItems(shell::RichTextFontSizes());
    const int size = cmbFontSize->findText(QString::number(optionFontSize));
    // An unlisted size gives -1 and leaves the first entry, which addItems selected.
    if (size >= 0) cmbFontSize->setCurrentIndex(size);
    const int name = cmbFontName->findText(pane_.currentFont().family());
    if (name >= 0) cmbFontName->setCurrentIndex(name);
}

void RichTextFontBar::cmbFontName_Click() {
    const QString family = cmbFontName->currentText();
    if (!family.isEmpty()) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        // Merging changes only the family; size, weight and colour stay as they are.
        pane_.mergeCurrentCharFormat(format);
    }
    pane_.setFocus();
}

void RichTextFontBar::cmbFontSize_Click() {
    // An entry that is no valid size changes nothing.
    if (const auto size = shell::RichTextFontSize(cmbFontSize->currentText())) {
        QTextCharFormat format;
        format.setFontPointSize(*size);
        pane_.mergeCurrentCharFormat(format);
    }
    pane_.setFocus();
}

void AttachFontCombos(QWidget& main, int optionFontSize) {
    for (const QString& suffix : {QString(), QStringLiteral("Save")}) {
        auto* pane = main.findChild<QTextEdit*>(QStringLiteral("rtfText") + suffix);
        // The bar's object name marks a pane that already has one, so a second call adds nothing.
        if (!pane || main.findChild<RichTextFontBar*>(QStringLiteral("barFont") + suffix)) continue;
        QWidget* holder = pane->parentWidget();
        auto* layout = holder ? qobject_cast<QBoxLayout*>(holder->layout()) : nullptr;
        const int at = layout ? layout->indexOf(pane) : -1;
        // A pane that does not sit directly in a box layout gets no bar, as there is no place to
        // insert it.
        if (at < 0) continue;
        auto* bar = new RichTextFontBar(*pane, suffix, holder);
        layout->insertWidget(at, bar);
        bar->setRichText(optionFontSize);
    }
}

}  // namespace shellui
