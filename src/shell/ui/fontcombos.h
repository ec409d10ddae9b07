#pragma once
// The font combos of the main window's two rich-text panes: cmbFontName and
// cmbFontSize over the report pane rtfText, cmbFontNameSave and cmbFontSizeSave
// over the note rtfTextSave. A choice formats the pane's selection and gives the
// focus back to the pane.
#include <QWidget>

class QComboBox;
class QTextEdit;

namespace shellui {

class RichTextFontBar : public QWidget {
    Q_OBJECT
public:
    // suffix "" for rtfText, "Save" for rtfTextSave.
    RichTextFontBar(QTextEdit& pane, const QString& suffix, QWidget* parent = nullptr);

    QComboBox* cmbFontName = nullptr;
    QComboBox* cmbFontSize = nullptr;

    // Fills both combos; the size combo selects the first entry equal to
    // `optionFontSize`, the name combo the pane's selection font.
    void setRichText(int optionFontSize);
    void cmbFontName_Click();
    void cmbFontSize_Click();

private:
    QTextEdit& pane_;
};

// Puts a bar over each rich-text pane of the window that exists (once) and fills it.
void AttachFontCombos(QWidget& main, int optionFontSize);

}  // namespace shellui
