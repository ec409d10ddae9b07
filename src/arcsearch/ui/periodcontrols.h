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
#include <functional>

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
};

}  // namespace arcsearchui
