#pragma once
// The memo window: a strip below (or beside) the main window showing the text the
// main window writes when a glyph or a picture row is double-clicked, with a tiny
// handle that drags that text to the person's formula window.
#include "shell/ui/controldrag.h"
#include "shell/ui/toolwindow.h"

#include <QRect>
#include <QSize>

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

// Opened from the registry as "frmMemo"; one instance, hidden with a minimised main
// window. The main window writes into it only while it is open.
class frmMemo : public ToolWindow {
    Q_OBJECT
public:
    explicit frmMemo(const ToolContext& context);

    void Load() override;
    // What the handle's drag carries: the handle (txtDragDrop of frmMemo) and, as
    // its text, the memo text.
    ControlRef DragPayload() const;
    QPlainTextEdit* txtResult = nullptr;
    QLabel* txtDragDrop = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int widthCorrection_ = 0;   // pixels, fixed at load
};

}  // namespace shellui
