#pragma once
// The memo window: a strip below (or beside) the main window showing the text the
// main window writes when a glyph or a picture row is double-clicked, with a tiny
// handle that drags that text to the person's formula window.
#include <QRect>
#include <QSize>
#include <QWidget>

class QPlainTextEdit;
class QLabel;

namespace shellui {

// Where the memo goes when it opens, in pixels. `screen` is the screen's size,
// `main` the main window's outer frame, `memo` the memo's outer size. The main
// window may move too (small screens).
struct MemoPlacement {
    QRect main;
    QRect memo;
};
MemoPlacement PlaceMemo(const QSize& screen, const QRect& main, const QSize& memo);

class frmMemo : public QWidget {
    Q_OBJECT
public:
    explicit frmMemo(QWidget* parent = nullptr);

    void Load();
    QPlainTextEdit* txtResult = nullptr;
    QLabel* txtDragDrop = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int widthCorrection_ = 0;   // pixels, fixed at load
};

// Opens the memo on first use (loaded and placed beside the main window) and
// brings it to the front; later calls show the same window.
frmMemo* ShowMemo();

}  // namespace shellui
