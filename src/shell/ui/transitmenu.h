#pragma once
// The transit-chart menu mnuDoung of the main window with its sub-menus
// mnuDoangSolar (quarter solar returns) and mnuDoungType (the other lunation
// phases). Each item runs a chart-moment routine: the searches themselves belong
// to the chart-moment library, which fills ChartMoments() from outside the window.
// An item is enabled only while its routine is there (and, in typed-date mode,
// only the items that work on typed dates).
#include <QObject>
#include <array>
#include <functional>

class QAction;
class QMenu;

namespace shellui {

class divAdudozu;

// The chart-moment routines: each searches its moment from the transit date, sets
// the transit moment and the slider, redraws rings 1 and 2 and writes the heading.
struct ChartMomentHooks {
    std::function<void(divAdudozu&)> ShowSolarReturn;
    // 0 radix Sun + 90 degrees, 1 + 180, 2 + 270.
    std::function<void(divAdudozu&, int quarter)> ShowQuarterSolarReturn;
    std::function<void(divAdudozu&)> ShowLunarReturn;
    // 0 spring equinox, 1 summer solstice, 2 autumn equinox, 3 winter solstice.
    std::function<void(divAdudozu&, int season)> ShowSeasonChart;
    std::function<void(divAdudozu&)> ShowNewMoon;
    std::function<void(divAdudozu&)> ShowFullMoon;
    // Moon - Sun = k * 45 degrees.
    std::function<void(divAdudozu&, int k)> ShowLunationPhase;
    // 1 MC, 2 AS.
    std::function<void(divAdudozu&, int angle)> ShowDailyAngleChart;
    std::function<void(divAdudozu&, int angle)> ShowAngleReturn;
};
ChartMomentHooks& ChartMoments();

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
