#pragma once
// The period controls of a solar-arc search window, in its top strip: the presets
// Toolbar2(1..3), the step labels lblBirth(0..2), Label2 "จำนวนปี", the start date
// DTPicker(0) with its typed box txtDate(0) laid over the picker's face, and the years
// box txtYear. They keep the arcsearch::PeriodState and run the period handlers of
// arcsearch/period.h on their events; after each handler they show the state (the
// picker's value without its Change, the typed box, txtYear's text), move the focus
// among themselves, and hand the rest of the effects (results, Toolbar1 buttons, a
// search) to the window through EffectsRequested.
#include "arcsearch/period.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

namespace shellui {
class DTPicker;
}

namespace arcsearchui {

class ArcPeriodControls : public QWidget {
    Q_OBJECT
public:
    // The dates the handlers read when they run: the main window's birth and transit
    // dates (entry().RingDate(0), RingDate(1)) and today's date.
    struct Dates {
        std::function<QDate()> birth;
        std::function<QDate()> transit;
        std::function<QDate()> today;
    };
    ArcPeriodControls(Dates dates, const char16_t* preset1Tip, QWidget* parent);

    // Load steps 8..13: runs arcsearch::LoadPeriod, keeps and shows its state, and
    // returns it; the window builds the arc table and the list for listStart and
    // listArcTurns and applies `effects` itself (nothing is emitted here).
    arcsearch::LoadedPeriod Load(int arcLabel, bool halfYearBeforeTransit);

    const arcsearch::PeriodState& State() const;

signals:
    // What a handler asks of the window's other controls; applied in the order
    // results, Toolbar1 buttons, search. Focus and the typed box's selection are
    // already done.
    void EffectsRequested(const arcsearch::PeriodEffects& effects);

public:
    // The strip's size: Toolbar2 at its left, the labels over the picker and txtYear
    // beside it; the window places the strip at the top left of its inner area.
    static constexpr int kWidthTwips = 2850;
    static constexpr int kHeightTwips = 765;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const char16_t* preset1Tip);
    // The box texts into the state: what the user typed is what the handlers read.
    void pullTexts();
    // After a handler: the state shown, the focus moved, the typed box's text
    // selected, then the rest handed to the window.
    void finish(const arcsearch::PeriodEffects& effects);
    void showState();
    void moveFocus(arcsearch::PeriodFocus focus);
    QDate birth() const;

    void DTPicker_Change();
    void DTPicker_Click();
    void DTPicker_DropDown();
    void DTPicker_KeyPress(QChar ch, bool* drop);
    bool txtDate_KeyPress(int& code);
    void txtDate_KeyUp(int key, int shiftCode);
    void txtDate_LostFocus();
    void txtDate_DblClick();
    void txtYear_Change();
    bool txtYear_KeyPress(int& code);
    void txtYear_KeyUp(int key, int shiftCode);
    void txtYear_LostFocus();
    void Toolbar2_ButtonClick(int button);
    void lblBirth_MouseUp(int index, int mouseButton, int shiftCode);

    Dates dates_;
    arcsearch::PeriodState state_;

    QToolBar* Toolbar2 = nullptr;
    std::array<QAction*, 4> Toolbar2Buttons{};  // 1..3
    std::array<QLabel*, 3> lblBirth{};
    QLabel* Label2 = nullptr;
    shellui::DTPicker* DTPicker = nullptr;  // DTPicker(0)
    QLineEdit* txtDate = nullptr;           // txtDate(0)
    QLineEdit* txtYear = nullptr;
};

}  // namespace arcsearchui
