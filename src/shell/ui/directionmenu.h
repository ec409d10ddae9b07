#pragma once
// The life-direction menu mnuDirectionType ("ดวงจรอายุขัย") of the main window with
// its items mnuDirection(0..14): the solar arcs, the lunar arcs of the solar and
// the lunar calendar, the MC arc, the secondary progression, the three composites
// and the daily arcs (items 5, 7 and 11 are separators). A click runs the panel's
// SelectDirection, which sets the method and recomputes rings 1 and 2; the tick
// follows the method in force whoever selected it.
#include <QObject>
#include <array>

class QAction;
class QMenu;

namespace shellui {

class divAdudozu;

class DirectionMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kItemCount = 15;

    explicit DirectionMenu(divAdudozu& main);

    QMenu* mnuDirectionType = nullptr;
    // mnuDirection(index); nullptr outside 0..14.
    QAction* Item(int index) const;

    void mnuDirection_Click(int index);
    // Ticks the item of the method in force; runs before the menu opens.
    void RefreshChecks();

private:
    divAdudozu& main_;
    std::array<QAction*, kItemCount> items_{};
};

}  // namespace shellui
