#include "toolwindowopeners.h"

#include "search/ui/formulasearchpage.h"
#include "shell/ui/mainmenus.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

namespace screentest {

namespace {

using Main = shellui::divAdudozu;
namespace w = shell::windows;

std::function<bool(Main&)> Item(const QString& control) {
    return [control](Main& m) { return Press(&m, control); };
}

// The search tab's formula list filled (the Sun's pictures), which Toolbar10's
// buttons need before they open anything.
bool ListSunPictures(Main& m) {
    auto* page = m.findPart<searchui::FormulaSearchPage>();
    auto* menus = m.findPart<shellui::MainMenus>();
    if (!page || !menus) return false;
    if (!page->Rows().empty()) return true;
    menus->SSTab1->setCurrentIndex(2);
    testsupport::WindowDriver d(&m);
    auto* kind = d.find<QComboBox>(QStringLiteral("cboFormula"));
    auto* star = d.find<QComboBox>(QStringLiteral("cboStar"), 0);
    if (!kind || !star) return false;
    kind->setCurrentIndex(0);
    page->cboFormula_Click();
    star->setCurrentIndex(4);
    return Press(&m, QStringLiteral("cmdSearch(0)")) && !page->Rows().empty();
}

// A control in a tool window opened first.
bool PressIn(const QString& window, const QString& control) {
    shellui::ToolWindow* w = shellui::ToolWindows().Window(window);
    return w && Press(w, control);
}

}  // namespace

const std::vector<ToolWindowOpener>& ToolWindowOpeners() {
    static const std::vector<ToolWindowOpener> openers = [] {
        std::vector<ToolWindowOpener> o;
        const auto menu = [&o](QLatin1StringView window, const char* item, int presses = 1) {
            o.push_back({QString(window), QString::fromLatin1(item), presses, Item(QString::fromLatin1(item))});
        };
        // The Analysis menu.
        menu(w::frmDominance, "mnuAnalysis(0)");
        menu(w::frmMidpoint, "mnuAnalysis(1)");
        menu(w::frmMidpointBirth, "mnuAnalysis(2)");
        menu(w::frmBirthAnalysis, "mnuAnalysis(3)");
        menu(w::frmDailyArc, "mnuAnalysis(4)");
        menu(w::frmMidpointPersonal, "mnuAnalysis(6)");
        menu(w::frmFormula, "mnuAnalysis(8)");
        menu(w::frmArBv, "mnuAnalysis(9)");
        menu(w::frmArBrBv, "mnuAnalysis(10)");
        menu(w::frmBornAvBv, "mnuAnalysis(11)");
        menu(w::frmArBrArc, "mnuAnalysis(12)");
        menu(w::frmArBrMinus, "mnuAnalysis(14)");
        menu(w::frmBornAvBvM, "mnuAnalysis(15)");
        menu(w::frmArBrArcM, "mnuAnalysis(16)");
        menu(w::frmArBvMinus, "mnuAnalysis(18)");
        menu(w::frmFormulaArBv, "mnuAnalysis(19)");
        menu(w::frmImportantDay, "mnuAnalysis(21)");
        menu(w::frmSameAs, "mnuAnalysis(22)");
        // The dial menu: each press the next of four instances.
        menu(w::frmDialHarmonic, "mnuDisk(1)", shellui::ToolWindowRegistry::kMaxInstances);
        menu(w::frmDoubleDial, "mnuDisk(2)", shellui::ToolWindowRegistry::kMaxInstances);
        // The Tools menu: the capture window of the chart and of the whole window.
        menu(w::frmCapture, "mnuTool(0)");
        menu(w::frmCapture, "mnuTool(1)");
        menu(w::frmDialTool, "mnuTool(3)");
        menu(w::frmOption, "mnuTool(8)");
        menu(w::frmBrowser, "mnuTool(10)");
        menu(w::frmDatabase, "mnuTool(16)");
        // The Help menu.
        menu(w::frmRandomMean, "mnuHelp(10)");
        menu(w::frmMemo, "mnuHelp(12)");
        menu(w::frmMemoFormula, "mnuHelp(13)");
        // The transit menu's finder.
        menu(w::frmSolarReturn, "mnuDoung(15)");
        // The hit list's buttons and its relations toolbar.
        menu(w::frmMidpointZoom, "Toolbar2(6)");
        menu(w::frmSensitivePoint, "cmdSensitivePoint");
        menu(w::frmCloseCircuit, "cmdCloseCircuit(0)");
        menu(w::frmSensitivePointPLus, "cmdCloseCircuit(1)");
        menu(w::frmMidpointListing, "Toolbar14(1)");
        menu(w::frmABCD, "Toolbar14(3)");
        menu(w::frmSingle, "Toolbar14(4)");
        // The place windows from the data-entry panel: the atlas by Ctrl+Z in the place
        // box, the Thailand map by its button in the own-place frame the "..." opens.
        o.push_back({QString(w::frmAtlas), QStringLiteral("Ctrl+Z in cboPlace(0)"), 1, [](Main& m) {
                         return testsupport::WindowDriver(&m).key(QStringLiteral("cboPlace(0)"), Qt::Key_Z,
                                                                  Qt::ControlModifier);
                     }});
        o.push_back({QString(w::frmThaiLandMap), QStringLiteral("cmdThaiMap(2), cmdThaiMap(0)"), 1, [](Main& m) {
                         return Press(&m, QStringLiteral("cmdThaiMap(2)")) && Press(&m, QStringLiteral("cmdThaiMap(0)"));
                     }});
        // The same two for the transit place.
        o.push_back({QString(w::frmAtlas), QStringLiteral("Ctrl+Z in cboPlace(1)"), 1, [](Main& m) {
                         return testsupport::WindowDriver(&m).key(QStringLiteral("cboPlace(1)"), Qt::Key_Z,
                                                                  Qt::ControlModifier);
                     }, true});
        o.push_back({QString(w::frmThaiLandMap), QStringLiteral("cmdThaiMap(3), cmdThaiMap(1)"), 1, [](Main& m) {
                         return Press(&m, QStringLiteral("cmdThaiMap(3)")) && Press(&m, QStringLiteral("cmdThaiMap(1)"));
                     }, true});
        // The search tab's Toolbar10 over a filled formula list.
        o.push_back({QString(w::frmFormulaBorn), QStringLiteral("Toolbar10(1)"), 1, [](Main& m) {
                         return ListSunPictures(m) && Press(&m, QStringLiteral("Toolbar10(1)"));
                     }});
        o.push_back({QString(w::frmFormulaArc), QStringLiteral("Toolbar10(2)"), 1, [](Main& m) {
                         return ListSunPictures(m) && Press(&m, QStringLiteral("Toolbar10(2)"));
                     }});
        // Windows opened from another tool window.
        o.push_back({QString(w::frmMidpointAna), QStringLiteral("mnuAnalysis(1), then its cmdCloseCircuit"), 1,
                     [](Main& m) {
                         return Press(&m, QStringLiteral("mnuAnalysis(1)")) &&
                                PressIn(w::frmMidpoint, QStringLiteral("cmdCloseCircuit"));
                     }});
        o.push_back({QString(w::frmSensitivePointListing),
                     QStringLiteral("cmdSensitivePoint, then a double-click on its Label2"), 1, [](Main& m) {
                         if (!Press(&m, QStringLiteral("cmdSensitivePoint"))) return false;
                         shellui::ToolWindow* point = shellui::ToolWindows().Window(w::frmSensitivePoint);
                         auto* label = point ? point->findChild<QLabel*>(QStringLiteral("Label2")) : nullptr;
                         if (!label) return false;
                         QTest::mouseDClick(label, Qt::LeftButton);
                         return true;
                     }});
        // No item opens the category editor alone (the options window shows it as a
        // tab); the walk opens it as the registry does.
        o.push_back({QString(w::frmCategory), QStringLiteral("no item: shown by the registry"), 1, [](Main&) {
                         return shellui::ToolWindows().Show(w::frmCategory) != nullptr;
                     }});
        return o;
    }();
    return openers;
}

QStringList WindowsWithoutOpener() {
    QStringList missing;
    for (const QString& name : shellui::ToolWindows().Names()) {
        bool found = false;
        for (const ToolWindowOpener& o : ToolWindowOpeners()) found = found || o.window == name;
        if (!found) missing << name;
    }
    return missing;
}

bool Press(QWidget* where, const QString& control) {
    if (!where) return false;
    // Menu items and toolbar buttons are actions; a tool window's own controls may be
    // named like the main window's, so the search stays inside `where`.
    if (auto* action = where->findChild<QAction*>(control)) {
        if (!action->isEnabled()) return false;
        action->trigger();
        return true;
    }
    if (auto* button = where->findChild<QAbstractButton*>(control)) {
        if (!button->isEnabled()) return false;
        button->click();
        return true;
    }
    return false;
}

QList<shellui::ToolWindow*> OpenInstances(const QString& window) {
    QList<shellui::ToolWindow*> open;
    for (int i = 1; i <= shellui::ToolWindowRegistry::kMaxInstances; ++i)
        if (shellui::ToolWindow* w = shellui::ToolWindows().Window(window, i); w && w->isVisible()) open << w;
    return open;
}

void Settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace screentest
