#pragma once
// The editing tools of a rich-text pane: the formatting toolbar (tbToolBar for the
// report pane, tbToolBarSave for the note pane) with its font boxes and colour
// swatch, and the insert toolbar tbrTool(index) (0 the report pane, 1 the note pane).
// The clipboard is written only by the copy commands (Select All, Cut, Copy, Ctrl+C).
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace shellui {
class divAdudozu;
}

namespace listingsui {

class PaneToolbars : public QObject {
    Q_OBJECT
public:
    // index 0: the report pane rtfText; 1: the note pane rtfTextSave.
    PaneToolbars(shellui::divAdudozu& main, QTextEdit& pane, int index);

    QToolBar* tbToolBar = nullptr;       // objectName tbToolBar or tbToolBarSave
    QToolBar* tbrTool = nullptr;         // objectName tbrTool(index)
    // The font boxes over the pane (made by the window; the toolbar makes its own only
    // when the window has none).
    QComboBox* cmbFontName = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QToolButton* PicColor = nullptr;     // PicColor or PicColorSave
    std::map<QString, QAction*> buttons;        // the formatting toolbar's keys
    std::map<QString, QAction*> insertButtons;  // tbrTool's keys

    void tbToolBar_ButtonClick(const QString& key);
    void tbrTool_ButtonClick(const QString& key);
    void PicColor_Click();
    // Mirrors the selection's format on the toolbar.
    void SelChange();

    // The dialogs; tests answer them here. An invalid colour or no font is a cancel.
    std::function<QColor(const QColor& start)> askColour;
    std::function<bool(QFont& font)> askFont;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copySelection();
    shellui::divAdudozu& main_;
    QTextEdit& pane_;
    int index_;
};

// The window's two panes' toolbars, as one part of the window: index 0 the report
// pane's, 1 the note pane's (null while that pane has none).
class PaneToolbarPair : public QObject {
    Q_OBJECT
public:
    explicit PaneToolbarPair(QObject* parent) : QObject(parent) {}
    PaneToolbars* at(int index) const { return index == 0 || index == 1 ? panes[size_t(index)].data() : nullptr; }

    std::array<QPointer<PaneToolbars>, 2> panes;
};

// Puts both panes' toolbars above them (the note pane's when the window has one).
void AttachPaneToolbars(shellui::divAdudozu& main);

}  // namespace listingsui
