#pragma once
// The capture window: shows a picture taken from another window (the chart area,
// the whole main window, a dial's drawing), lets the user draw on it with a pen
// (freehand, circles, straight lines), undo up to five drawing steps, go back to
// the captured picture, copy it to the clipboard, save it as an image file, open
// it in the desktop's picture program and print it centred on a page.
//
// Every capture opens its own window (up to four at once); each keeps its own
// pictures and undo steps.
#include "shell/capture.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QSlider;
class QToolBar;

namespace shellui {

class frmCapture;

// The canvas picScreen: the picture at its own size, drawn on in place, with the
// rubber-band line of the line tool over it.
class CaptureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CaptureCanvas(frmCapture& owner, QWidget* parent);
    QImage image;
    bool LineTempVisible = false;    // the rubber band LineTemp
    QPoint LineTempFrom, LineTempTo;
    QSize sizeHint() const override { return image.size(); }
    void setImage(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    frmCapture& owner_;
};

class frmCapture : public ToolWindow, public CaptureReceiver {
    Q_OBJECT
public:
    enum Tool { Freehand = 1, Circle = 2, Line = 3 };

    explicit frmCapture(const ToolContext& context);
    void Load() override;
    // The picture goes into picScreen, Picture1 and PicUndo(0); the window takes the
    // size its source asks for (0 chart area, 1 whole main window).
    void SetCapturedPicture(const QPixmap& picture, int captureSource) override;

    // --- state
    int CaptureSource = 0;
    int CurrentTool = Freehand;
    QColor PenColour{0, 0, 255};
    bool Drawing = false;
    QPoint CurrentPoint;
    QImage Picture1;                         // the captured picture, for Reset
    shell::CaptureUndo<QImage> PicUndo;      // PicUndo(0..5) and the undo count

    // --- controls
    CaptureCanvas* picScreen = nullptr;
    QLineEdit* txtBrushSize = nullptr;
    std::array<QLabel*, 4> lblLine{};        // 1..3
    std::array<QLabel*, shell::kCaptureSwatches> lblColor{};
    QLabel* lblChsnClrDisp = nullptr;
    QLineEdit* txtColor = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QAction* cmdUndo = nullptr;              // Toolbar2 button 1
    std::array<QAction*, 6> toolButtons{};   // Toolbar2 buttons 3..5
    QSlider* Slider1 = nullptr;
    QAction* mnuUndo = nullptr;

    // --- handlers
    void picScreen_MouseDown(Qt::MouseButton button, const QPoint& at);
    void picScreen_MouseMove(Qt::MouseButtons buttons, const QPoint& at);
    void picScreen_MouseUp(Qt::MouseButton button, const QPoint& at);
    void PushUndo();
    void Undo_Click();
    void Reset_Click();
    void SetTool(int tool);
    void lblLine_Click(int width);
    void lblColor_Click(int swatch);
    void lblChsnClrDisp_Click();
    void txtBrushSize_Change();
    int PenWidth() const;

    void CopyToClipboard();
    void OpenInPaint();
    void SaveAs();
    // Saves the canvas at `path` in the format its suffix names (PNG when it has
    // none); asks before replacing a file. False when nothing was written.
    bool SavePicture(const QString& path);
    void PrintPortrait();
    void PrintLandscape();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();
    void showPenColour();
    void print(bool landscape);
    void updateUndoButtons();
};

// Paints the picture on the printer's page, centred, one screen pixel a 96th of
// an inch. False when the printer could not be opened.
bool PrintPicture(QPrinter& printer, const QImage& picture);

}  // namespace shellui
