#pragma once
// The splash window: start-up mode (fades over 60 ticks of 10 ms while the main
// window loads in steps, closing when the main window shows) and About mode (70 percent opaque, closed by a click or Enter).
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace shellui {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    void Load();
    void Timer1_Timer();
    bool aboutMode() const { return aboutMode_; }
    int tickCount() const { return ticks_; }
    QTimer* timer() const { return Timer1; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeIfAbout();
    void finishStartup();
    void setLinkUnderline(QLabel* hovered);

    QLabel* Image2 = nullptr;
    QLabel* lblSoftwareName = nullptr;
    QLabel* lblRevision = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblWebsite[2] = {nullptr, nullptr};
    QLabel* lblEmail = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    int ticks_ = 0;
    bool aboutMode_ = false;
    bool closing_ = false;
};

}  // namespace shellui
