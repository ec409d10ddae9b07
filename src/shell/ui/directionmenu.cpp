#include "shell/ui/directionmenu.h"

#include "engine/directions.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/divadudozu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace shellui {

namespace {
// The captions of mnuDirection(0..14); nullptr: a separator.
const char16_t* const kCaptions[DirectionMenu::kItemCount] = {
    u"ดวงโค้งสุริยาตร์ V1",
    u"ดวงโค้งสุริยาตร์ V2",
    u"ดวงโค้งจันทรยาตร์ สุริยคติ(จจย.สค) V3",
    u"ดวงโค้งจันทรยาตร์ จันทรคติ(จจย.จค) V6",
    u"โค้งเมอริเดียน(Meridian Direction) V8",
    nullptr,
    u"ดวงโปรเกรส Secondary Progression",
    nullptr,
    u"ตั้งดวง Composit Midpoints ในวงกลาง",
    u"ตั้งดวง Composit Summary ในวงกลาง",
    u"ตั้งดวง Composit Difference ในวงกลาง",
    nullptr,
    u"โค้งสุริยาตร์ประจำวัน",
    u"โค้งจันทร์จรทรานสิต(ชั่วโมง)",
    u"โค้งเมอริเดียนจรทรานสิต(นาที)",
};
}  // namespace

DirectionMenu::DirectionMenu(divAdudozu& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("DirectionMenu"));
    mnuDirectionType = new QMenu(QStringLiteral("ดวงจรอายุขัย"), &main);
    mnuDirectionType->setObjectName(QStringLiteral("mnuDirectionType"));
    // After the transit menu, left of the dial menu.
    QMenuBar* bar = main.menuBar();
    QMenu* disk = main.findChild<QMenu*>(QStringLiteral("mnuDisk"));
    if (disk)
        bar->insertMenu(disk->menuAction(), mnuDirectionType);
    else
        bar->addMenu(mnuDirectionType);
    connect(mnuDirectionType, &QMenu::aboutToShow, this, &DirectionMenu::RefreshChecks);
    // One method is in force at a time: choosing the checked one again changes nothing.
    auto* methods = new QActionGroup(this);
    methods->setExclusive(true);
    for (int i = 0; i < kItemCount; ++i) {
        QAction* a = nullptr;
        if (!kCaptions[i]) {
            a = mnuDirectionType->addSeparator();
        } else {
            a = mnuDirectionType->addAction(QString::fromUtf16(kCaptions[i]));
            a->setCheckable(true);
            methods->addAction(a);
            connect(a, &QAction::triggered, this, [this, i] { mnuDirection_Click(i); });
        }
        a->setObjectName(Indexed("mnuDirection", i));
        items_[size_t(i)] = a;
    }
    RefreshChecks();
}

QAction* DirectionMenu::Item(int index) const {
    return index >= 0 && index < kItemCount ? items_[size_t(index)] : nullptr;
}

void DirectionMenu::mnuDirection_Click(int index) {
    if (!Item(index) || !kCaptions[index]) return;
    main_.entry().SelectDirection(index);
    RefreshChecks();
}

void DirectionMenu::RefreshChecks() {
    // The method in force, also after the start-up or a new chart set it back to
    // solar arc V1 without the menu.
    const engine::ChartState& chart = main_.state();
    const int item = engine::DirectionMenuItem(chart.DirectionMode, chart.LunarArcType);
    for (int i = 0; i < kItemCount; ++i)
        if (kCaptions[i]) items_[size_t(i)]->setChecked(i == item);
}

}  // namespace shellui
