#pragma once
// The transit-chart menu mnuDoung of the main window with its sub-menus
// mnuDoangSolar (quarter solar returns) and mnuDoungType (the other lunation
// phases). Each item runs a chart-moment routine of the main window: the searches
// themselves belong to the chart-moment actions, which the composition hands to
// the window (divAdudozu::SetChartMoments). An item is enabled only while its
// routine is offered (and, in typed-date mode, only the items that work on typed
// dates).
#include "engine/chartmoments.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;

namespace shellui {

class divAdudozu;

// The chart-moment routines of a main window: each searches its moment from the
// transit date, sets the transit moment and the slider, redraws rings 1 and 2 and
// writes the heading. The transit menu, the heading clicks, the wheel's picture
// menus and the season drops run them.
class ChartMomentRoutines {
public:
    enum Routine {
        SolarReturn,
        QuarterSolarReturn,   // argument: 0 radix Sun + 90 degrees, 1 + 180, 2 + 270
        LunarReturn,
        SeasonChart,          // argument: 0 spring equinox, 1 summer solstice, 2 autumn, 3 winter
        NewMoon,
        FullMoon,
        LunationPhase,        // argument k: Moon - Sun = k * 45 degrees
        DailyAngleChart,      // argument: 1 MC, 2 AS
        AngleReturn,          // argument: 1 MC, 2 AS
        DailySunAngleChart,   // argument: the angle the Sun stands on that day (1 MC)
    };
    virtual ~ChartMomentRoutines() = default;
    // Whether the routine is there; one that is not greys its menu items.
    virtual bool Offers(Routine routine) const = 0;
    // Runs it; false when it found nothing to show (nothing changed). `ask` says
    // which moment a window that names it wants (engine::MomentAsk); the menu's
    // own is the default.
    virtual bool Run(Routine routine, int argument, const engine::MomentAsk& ask) = 0;
};

class TransitMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kItemCount = 20;

    explicit TransitMenu(divAdudozu& main);

    QMenu* mnuDoung = nullptr;
    QMenu* mnuDoangSolar = nullptr;
    QMenu* mnuDoungType = nullptr;
    // mnuDoung(index); nullptr outside 0..19.
    QAction* Item(int index) const;

    // The click handlers by item index; a disabled item does nothing. Other windows
    // call mnuDoung_Click to set a transit moment.
    void mnuDoung_Click(int index);
    void mnuDoangSolar_Click(int index);
    void mnuDoungType_Click(int index);
    // The clock's and "now"'s mark: items 0..10 unmarked, then `item` marked.
    void MarkItem(int item);
    // Enables each item whose routine is there; runs before the menu opens.
    void RefreshItems();
    bool ItemAvailable(int index) const;

private:
    divAdudozu& main_;
    std::array<QAction*, kItemCount> items_{};
    std::array<QAction*, 3> solarItems_{};
    std::array<QAction*, 4> typeItems_{};
};

}  // namespace shellui
