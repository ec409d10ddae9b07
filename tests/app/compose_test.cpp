// The composition root: the order the libraries attach in cannot silently break
// the program. A window composed in another order either comes out the same or
// stops at start, naming the part that was missing when it was asked for.
#include "app/compose.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "window_fixture.h"

#include <QAction>
#include <QTabBar>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using velmarapp::AttachStep;
using velmarapp::Composition;

std::vector<AttachStep> Reordered(std::initializer_list<const char*> order) {
    std::vector<AttachStep> out;
    for (const char* name : order)
        for (const AttachStep& s : velmarapp::ProgramAttachSteps())
            if (QString::fromLatin1(s.name) == QLatin1String(name)) out.push_back(s);
    return out;
}

// What a user can reach of the window: every named object, and each menu item and
// tab with whether it can be used.
std::set<std::string> Reachable(shellui::divAdudozu& main) {
    std::set<std::string> out;
    for (QObject* o : main.findChildren<QObject*>()) {
        if (o->objectName().isEmpty()) continue;
        QString s = o->objectName();
        if (auto* a = qobject_cast<QAction*>(o)) s += a->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off");
        out.insert(s.toStdString());
    }
    shellui::MainMenus* menus = main.part<shellui::MainMenus>();
    for (QTabBar* bar : {menus->SSTab1, menus->SSTab2})
        for (int t = 0; t < bar->count(); ++t)
            out.insert((bar->objectName() + QString::number(t) + (bar->isTabEnabled(t) ? QStringLiteral(" on") : QStringLiteral(" off"))).toStdString());
    return out;
}

class CompositionOrder : public testsupport::WindowFixture {};

TEST_F(CompositionOrder, ListingsAttachedInAnotherOrderGiveTheSameWindow) {
    const Composition swapped(Reordered({"wheel", "chart moments", "hit list", "pair proposal", "relations", "formula search", "aspect views",
                                         "aspect circle", "special formulas", "midpoint zoom", "listing boxes",
                                         "analysis reports", "hit list listings", "pane toolbars", "midpoint push",
                                         "transit hits", "picture tools"}));
    ASSERT_EQ(velmarapp::ProgramAttachSteps().size(), 17u);
    shellui::divAdudozu other(shellui::App().Session, swapped);
    other.Load();
    const std::set<std::string> program = Reachable(main()), reordered = Reachable(other);
    std::vector<std::string> onlyProgram, onlyReordered;
    std::set_difference(program.begin(), program.end(), reordered.begin(), reordered.end(), std::back_inserter(onlyProgram));
    std::set_difference(reordered.begin(), reordered.end(), program.begin(), program.end(), std::back_inserter(onlyReordered));
    EXPECT_EQ(onlyProgram, std::vector<std::string>{});
    EXPECT_EQ(onlyReordered, std::vector<std::string>{});
}

TEST_F(CompositionOrder, APartAskedForBeforeItIsAttachedStopsTheStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case { const char* why; std::vector<AttachStep> steps; const char* message; } cases[] = {
        {"the hit list's neighbours before the hit list",
         Reordered({"wheel", "relations", "hit list"}), "part searchui::HitListPanel is asked for before it is attached"},
        {"the pages before the wheel",
         Reordered({"hit list", "wheel"}), "is asked for before it is attached"},
        {"a library left out",
         Reordered({"wheel", "hit list", "relations", "formula search", "aspect views", "aspect circle",
                    "special formulas", "pane toolbars", "hit list listings", "analysis reports", "listing boxes"}),
         "composed without searchui::MidpointZoom"},
    };
    for (const Case& c : cases) {
        const Composition composition(c.steps);
        EXPECT_DEATH(shellui::divAdudozu(shellui::App().Session, composition), c.message) << c.why;
    }
}

}  // namespace

namespace {

class ProgramCommands : public testsupport::ProgramWindowFixture {};

// Every command that the code runs by its name constant is there once the program has
// started: a registration moved or dropped would leave a menu item, a tab or a button
// that runs nothing.
TEST_F(ProgramCommands, EveryNamedCommandIsRegisteredAtStart) {
    namespace c = shell::commands;
    const shell::CommandName named[] = {
        c::kSaveData, c::kLoadRecentList, c::kClearRecentList, c::kListBornToday, c::kSortPersonList,
        c::kUpdateDataDetail, c::kWritePersonalListingHtml[0], c::kWritePersonalListingHtml[1],
        c::kWritePersonalListingHtml[2], c::kWriteSpecialPointListingHtml, c::kExportMeaningsHtml,
        c::kListAspectToday, c::kListAllFactors0, c::kListAllFactors3, c::kListDailySunPictures,
        c::kLoadFreestyleFile, c::kSaveFreestyleFile, c::kToggleFreestylePoints, c::kFillHouseList,
        c::kNextSignIngress, c::kToggleMcAsMo, c::kRefreshAspectViews, c::kSavePersonal, c::kFindTransitHit,
    };
    for (shell::CommandName name : named)
        EXPECT_NE(shellui::MenuCommands().Find(name), nullptr) << name.toString().toStdString();
}

}  // namespace
