/*
 * Puts the sensitive point check box on the hit list's toolbar, where the listings find it by its
 * object name.
 */
#include "listings/ui/listingboxes.h"

#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"

#include <QCheckBox>
#include <QToolBar>

namespace listingsui {

QCheckBox* AttachListingBoxes(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel || !panel->Toolbar2) return nullptr;
    // A repeated call returns the first box; a second one of the same name would make the lookup
    // by name ambiguous.
    if (auto* existing = main.findChild<QCheckBox*>(QStringLiteral("CheckSensitivePoint"))) return existing;
    // No caption: the tool tip names it, as on the toolbar's buttons.
    auto* box = new QCheckBox(panel->Toolbar2);
    box->setObjectName(QStringLiteral("CheckSensitivePoint"));
    box->setToolTip(QStringLiteral("ในหน้าแสดงข้อมูล แสดงเป็นจุดอิทธิพล"));
    panel->Toolbar2->addWidget(box);
    return box;
}

}  // namespace listingsui
