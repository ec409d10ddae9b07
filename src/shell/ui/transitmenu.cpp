/*
 * Builds the transit menu with its two sub-menus, keeps its items enabled or greyed, and turns
 * each pick into a chart moment that the main window computes. An item's position in kItems is its
 * identity throughout: the same index selects its action, its availability test and its routine,
 * so inserting or moving a row means changing the switches, the ranges and the index arithmetic
 * too. Opening a menu refreshes the enabled states. A pick tests availability again, clears the
 * ticks and then runs its routine.
 */
#include "shell/ui/transitmenu.h"
#include "shell/ui/controlarray.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace shellui {

namespace {
// Item 15 opens this tool window, and is available only while the registry knows the name.
const QString kFinderWindow = shell::windows::frmSolarReturn;

// A null key means no shortcut. Separators and sub-menu rows never have their key read.
struct ItemDef {
    const char16_t* caption;   // nullptr: a separator
    const char* key;
};
// mnuDoung(0..19): 1 and 13 open the sub-menus; 3, 8, 14 and 16 are separators.
const ItemDef kItems[TransitMenu::kItemCount] = {
    {u"ดวงทินวรรษ", nullptr},
    {u"Quarter Solar Return", nullptr},
    {u"ดวงจันทรวรรษ", nullptr},
    {nullptr, nullptr},
    {u"ดวงเหมายัน", "F3"},
    {u"ดวงวสันตวิษุวัต", "F4"},
    {u"ดวงครีษมายัน", "F5"},
    {u"ดวงศารทวิษุวัต", "F6"},
    {nullptr, nullptr},
    {u"New Moon(อมาวสี)", nullptr},
    {u"Full Moon(ปูรณมี)", nullptr},
    {u"First Quarter", nullptr},
    {u"Last Quarter", nullptr},
    {u"Other", nullptr},
    {nullptr, nullptr},
    {u"เครื่องมือช่วยคำนวณดวงจรต่างๆ", nullptr},
    {nullptr, nullptr},
    {u"Daily MC", "Shift+F1"},
    {u"Daily AS", "Shift+F3"},
    {u"Meridian Return", "Shift+F2"},
};
// The position here is handed unchanged to the quarter routine, so the order matters.
const char16_t* const kSolarItems[3] = {u"First Quarter Solar Return", u"Half Solar Return",
                                        u"Last Quarter Solar Return"};
// Position i stands for phase 2 * i + 1, and a phase is a step of 45 degrees: the third caption, i
// = 2, gives phase 5, which is 225.
const char16_t* const kTypeItems[4] = {u"Crescent Moon(45)", u"Gibbous Moon(135)", u"Disseminating Moon(225)",
                                       u"Balsamic Moon(315)"};
// The season of items 4..7.
constexpr int kSeasonOfItem[4] = {3, 0, 1, 2};

}  // namespace


// The main window is the QObject parent and so deletes this object. The item loop must run before
// the two loops after it, because it creates the sub-menus they fill, and RefreshItems comes last
// because it dereferences the stored actions.
TransitMenu::TransitMenu(divAdudozu& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("TransitMenu"));
    mnuDoung = new QMenu(QStringLiteral("ดวงจร"), &main);
    mnuDoung->setObjectName(QStringLiteral("mnuDoung"));
    // Beside the File menu, left of the dial menu.
    QMenuBar* bar = main.menuBar();
    // Looked up by object name, so that menu must already exist for this one to be inserted before
    // it; otherwise this one goes to the end of the bar.
    QMenu* disk = main.findChild<QMenu*>(QStringLiteral("mnuDisk"));
    if (disk)
        bar->insertMenu(disk->menuAction(), mnuDoung);
    else
        bar->addMenu(mnuDoung);
    connect(mnuDoung, &QMenu::aboutToShow, this, &TransitMenu::RefreshItems);

    for (int i = 0; i < kItemCount; ++i) {
        QAction* a = nullptr;
        if (!kItems[i].caption) {
            // A separator still fills its slot in items_, which keeps the indices equal to those
            // of kItems.
            a = mnuDoung->addSeparator();
        } else if (i == 1 || i == 13) {
            QMenu* sub = new QMenu(QString::fromUtf16(kItems[i].caption), mnuDoung);
            sub->setObjectName(i == 1 ? QStringLiteral("mnuDoangSolar") : QStringLiteral("mnuDoungType"));
            (i == 1 ? mnuDoangSolar : mnuDoungType) = sub;
            a = mnuDoung->addMenu(sub);
            connect(sub, &QMenu::aboutToShow, this, &TransitMenu::RefreshItems);
        } else {
            a = mnuDoung->addAction(QString::fromUtf16(kItems[i].caption));
            // Qt flips a checkable action before it emits triggered, so the click handler sets the
            // tick itself afterwards.
            a->setCheckable(true);
            if (kItems[i].key) a->setShortcut(QKeySequence(QString::fromLatin1(kItems[i].key)));
            connect(a, &QAction::triggered, this, [this, i] { mnuDoung_Click(i); });
        }
        a->setObjectName(Indexed("mnuDoung", i));
        items_[size_t(i)] = a;
    }
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuDoangSolar->addAction(QString::fromUtf16(kSolarItems[i]));
        a->setObjectName(Indexed("mnuDoangSolar", i));
        connect(a, &QAction::triggered, this, [this, i] { mnuDoangSolar_Click(i); });
        solarItems_[size_t(i)] = a;
    }
    for (int i = 0; i < 4; ++i) {
        QAction* a = mnuDoungType->addAction(QString::fromUtf16(kTypeItems[i]));
        a->setObjectName(Indexed("mnuDoungType", i));
        connect(a, &QAction::triggered, this, [this, i] { mnuDoungType_Click(i); });
        typeItems_[size_t(i)] = a;
    }
    RefreshItems();
}

QAction* TransitMenu::Item(int index) const {
    return index >= 0 && index < kItemCount ? items_[size_t(index)] : nullptr;
}

// With typed dates, items 0, 1, 9, 10 and 17 to 19 still go on to the switch, while 11, for
// example, is refused at once. Separators and indices out of range end in the default and are
// never available.
bool TransitMenu::ItemAvailable(int index) const {
    using R = ChartMomentRoutines;
    // Typed dates (before the pickers' range) leave only the items that read them.
    if (main_.view().TypedDateMode && index >= 2 && index <= 15 && index != 9 && index != 10) return false;
    switch (index) {
    case 0: return main_.OffersChartMoment(R::SolarReturn);
    case 1: return main_.OffersChartMoment(R::QuarterSolarReturn);
    case 2: return main_.OffersChartMoment(R::LunarReturn);
    case 4: case 5: case 6: case 7: return main_.OffersChartMoment(R::SeasonChart);
    case 9: return main_.OffersChartMoment(R::NewMoon);
    case 10: return main_.OffersChartMoment(R::FullMoon);
    case 11: case 12: case 13: return main_.OffersChartMoment(R::LunationPhase);
    case 15: return ToolWindows().IsRegistered(kFinderWindow);
    case 17: case 18: return main_.OffersChartMoment(R::DailyAngleChart);
    case 19: return main_.OffersChartMoment(R::AngleReturn);
    default: return false;
    }
}

// While dates are typed, item 1 can stay enabled and its sub-menu can open, but the three entries
// in it are greyed.
void TransitMenu::RefreshItems() {
    for (int i = 0; i < kItemCount; ++i)
        if (kItems[i].caption) items_[size_t(i)]->setEnabled(ItemAvailable(i));
    // The quarter returns read the pickers: greyed while the dates are typed.
    const bool quarters = ItemAvailable(1) && !main_.view().TypedDateMode;
    for (QAction* a : solarItems_)
        if (a) a->setEnabled(quarters);
}

// A shortcut can arrive without the menu having been opened and refreshed, so availability is
// tested here again.
void TransitMenu::mnuDoung_Click(int index) {
    QAction* item = Item(index);
    if (!item || !kItems[index].caption || !ItemAvailable(index)) return;
    for (QAction* a : items_)
        if (a->isCheckable()) a->setChecked(false);
    using R = ChartMomentRoutines;
    // The item is ticked when the transit shows its moment: a routine that found
    // nothing (and said so) leaves every item unticked.
    bool shown = true;
    switch (index) {
    case 0: shown = main_.RunChartMoment(R::SolarReturn); break;
    case 2: shown = main_.RunChartMoment(R::LunarReturn); break;
    // Item 4 passes season 3, and items 5 to 7 pass 0 to 2.
    case 4: case 5: case 6: case 7: shown = main_.RunChartMoment(R::SeasonChart, kSeasonOfItem[index - 4]); break;
    case 9: shown = main_.RunChartMoment(R::NewMoon); break;
    case 10: shown = main_.RunChartMoment(R::FullMoon); break;
    // Phases 2 and 6 are the quarters at 90 and 270 degrees; the even numbers fit between the odd
    // ones of the type sub-menu.
    case 11: shown = main_.RunChartMoment(R::LunationPhase, 2); break;
    case 12: shown = main_.RunChartMoment(R::LunationPhase, 6); break;
    case 15: ToolWindows().Show(kFinderWindow); break;
    // Item 17 passes 1 and item 18 passes 2.
    case 17: case 18: shown = main_.RunChartMoment(R::DailyAngleChart, index - 16); break;
    case 19: shown = main_.RunChartMoment(R::AngleReturn, 1); break;
    default: break;   // 1 and 13 open their sub-menus
    }
    if (item->isCheckable()) item->setChecked(shown);
}

// These entries are not checkable, so after a pick no item of the main list is left ticked by this
// handler.
void TransitMenu::mnuDoangSolar_Click(int index) {
    if (index < 0 || index > 2 || !ItemAvailable(1)) return;
    for (QAction* a : items_)
        if (a->isCheckable()) a->setChecked(false);
    main_.RunChartMoment(ChartMomentRoutines::QuarterSolarReturn, index);
}

void TransitMenu::mnuDoungType_Click(int index) {
    if (index < 0 || index > 3 || !ItemAvailable(13)) return;
    for (QAction* a : items_)
        if (a->isCheckable()) a->setChecked(false);
    // Index 0 to 3 becomes phase 1, 3, 5 or 7.
    main_.RunChartMoment(ChartMomentRoutines::LunationPhase, 2 * index + 1);
}

// Moves the tick without running a routine, since setChecked does not emit triggered. An index out
// of range, a separator or a sub-menu item only clears the ticks of items 0 to 10.
void TransitMenu::MarkItem(int item) {
    for (int i = 0; i <= 10; ++i)
        if (items_[size_t(i)]->isCheckable()) items_[size_t(i)]->setChecked(false);
    if (QAction* a = Item(item); a && a->isCheckable()) a->setChecked(true);
}

}  // namespace shellui
