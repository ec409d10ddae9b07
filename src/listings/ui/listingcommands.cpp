/*
 * Turns the window's hit list and chart into listings and writes them to the report pane, an HTML
 * page or the AspectToday table. The tree pages drive the visible hit list from point to point and
 * read its rows after each step, whereas the Sun listings go through SunRowsOfDay, which computes
 * on copies. WriteAndOpen and WriteAndBrowse do the writing and report a failure to the user.
 * RegisterListingCommands ties these functions to the menu and tells when each item can be used.
 */
#include "listings/ui/listingcommands.h"

#include "engine/chartmoments.h"
#include "engine/chartring.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "listings/hitlistings.h"
#include "listings/htmlpage.h"
#include "listings/midpointtree.h"
#include "listings/reportpane.h"
#include "listings/ui/allfactors.h"
#include "listings/ui/frmbrowser.h"
#include "listings/ui/panerender.h"
#include "platform/datafolder.h"
#include "shell/chartdate.h"
#include "shell/menureports.h"
#include "search/ui/hitlistpanel.h"
#include "search/ui/relationsview.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fileopening.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "store/lookups.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

namespace listingsui {

namespace {

constexpr platform::OwnFile kMidpointPage = platform::OwnFile::MidpointPage;
constexpr platform::OwnFile kPlanetaryPage = platform::OwnFile::PlanetaryPage;

// Shows the wait pointer for as long as the object lives, so that each return path puts the old
// one back. Overrides stack in Qt, so each one set needs its own restore.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

void ReportWriteFailure(shellui::divAdudozu& main, const QString& path, const QString& why) {
    shellui::VelmarMessage(&main, QMessageBox::Critical, listings::PageNotWrittenText(path, why));
}

// Both tree listings write to this same page, so the later one replaces the earlier.
bool WriteAndOpen(shellui::divAdudozu& main, const QString& pageText) {
    const QString path = listings::HtmlPagePath(platform::DataFolder(), listings::kPersonalListingPage);
    if (QString why; !listings::WriteHtmlPageText(path, pageText, &why)) {
        ReportWriteFailure(main, path, why);
        return false;
    }
    shellui::OpenWrittenFile(&main, path);
    return true;
}

// Counts as off while the window has no layer controls or they have no such box.
bool Orb2230(shellui::divAdudozu& main) {
    wheel::LayerControls* layers = main.part<wheel::LayerControls>();
    return layers && layers->chkOrb2230 && layers->chkOrb2230->isChecked();
}

// The hit list's current point as a tree's request.
listings::TreeRequest RequestOf(shellui::divAdudozu& main, const search::HitListState& s) {
    // The fields follow the layout of HitListRequest: mode, three codes and, at index 5, the ring.
    // Index 4 is not needed for a tree.
    listings::TreeRequest r;
    r.mode = s.HitListRequest[0];
    r.a = s.HitListRequest[1];
    r.b = s.HitListRequest[2];
    r.c = s.HitListRequest[3];
    r.ring = s.HitListRequest[5];
    const auto& positions = main.state().ChartPositions;
    // The ring is tested first, which also proves that positions[0] exists. A code outside the
    // factors leaves r.position at its default.
    if (r.ring >= 0 && r.ring < int(positions.size()) && r.a >= 0 && r.a < int(positions[0].size()))
        r.position = positions[size_t(r.ring)][size_t(r.a)];
    r.label = s.zavIzidado[0];
    return r;
}

// The meaning a ticked row carries: the picture points' service when it is there,
// else the pair's own meaning (its first line and a line break).
QString RowMeaning(searchui::HitListPanel& panel, const search::HitRow& row) {
    if (panel.AddCheckedPictureMeaning) return panel.AddCheckedPictureMeaning(row);
    // The cells count from 0 and the lookup from 1, so cells 0 and 4 ask for the pair 1 and 5.
    const int a = row.cells[search::ColI].toInt(), b = row.cells[search::ColJ].toInt();
    const QString m = listings::MeaningHead(store::LookupFormulaMeaning(3, a + 1, b + 1, 0));
    // An empty meaning stays empty, without a line break, so a caller can still tell that there is
    // none.
    return m.isEmpty() ? m : m + QStringLiteral("\r\n");
}

// The ring buttons of the hit list set to one ring alone.
void ListRingAlone(searchui::HitListPanel& panel, int ring) {
    // Ring 0 leaves only button 1 checked and ring 1 only button 3; button 2 is off in both cases.
    for (int b = 1; b <= 3; ++b) {
        QAction* button = panel.Toolbar2Buttons[size_t(b)];
        if (!button) continue;
        // Blocked so that setting the check state does not run what is connected to the button.
        const QSignalBlocker block(button);
        button->setChecked((b == 1 && ring == 0) || (b == 3 && ring == 1));
    }
}

}  // namespace

// Callers must be ready for nullptr, which stands both for a window without the wheel link and for
// a link without a pane.
QTextEdit* ReportPane(shellui::divAdudozu& main) {
    const wheel::MainWheelLink* link = main.part<wheel::MainWheelLink>();
    return link ? link->reportPane() : nullptr;
}

void ShowReportPage(shellui::divAdudozu& main) { main.wheel().report->BringForward(); }

listings::HitListHeader HitListHeaderOf(shellui::divAdudozu& main, const search::HitListState& state) {
    return listings::HitListHeaderOf(state, main.state().DirectionMode, main.state().LunarArcType);
}

listings::MeaningLookup ReferenceMeanings() {
    return [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
}

// True needs both steps: the file written and the browser window there to show it. After a failed
// write the browser is not touched.
bool WriteAndBrowse(shellui::divAdudozu& main, const listings::Document& body, platform::OwnFile page) {
    if (QString why; !listings::WriteHtmlFile(platform::DataFolder(), body, page, &why)) {
        ReportWriteFailure(main, listings::HtmlPagePath(platform::DataFolder(), page), why);
        return false;
    }
    return ShowBrowserPage(listings::HtmlPageName(page));
}

bool WritePersonalListingHtml(shellui::divAdudozu& main, int mode) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    // The mode also selects the factors and the page text, so a value outside 0 to 2 is turned
    // away before the hit list changes.
    if (!panel || mode < 0 || mode > 2) return false;
    const BusyPointer busy;
    listings::TreeCounters counters{};
    // Any ring other than 1 is treated as the radix ring 0, so the value can index the positions
    // and the labels below.
    const int ring = panel->state.HitListRequest[5] == 1 ? 1 : 0;
    ListRingAlone(*panel, ring);
    const bool orb2230 = Orb2230(main);
    // A tree's slot is its factor number; factors the mode does not list stay without a value.
    std::array<std::optional<listings::Table>, 22> trees;
    for (int i : listings::PersonalListingFactors(mode)) {
        // Each pass replaces the panel's rows and its request, so the tree must be built from them
        // before the next factor is shown.
        panel->ShowPointHits(0, i, i, i, main.state().ChartPositions[size_t(ring)][size_t(i)], ring);
        const auto& rows = panel->model->rows();
        const listings::TreeRequest request = RequestOf(main, panel->state);
        trees[size_t(i)] = mode == 2 ? listings::PersonalPointTreeTable(rows, request, counters)
                                     : listings::MidpointTreeTable(rows, request, orb2230, counters);
    }
    // Made after the loop, because the same counters went through each tree and are complete only
    // now.
    const listings::Document heading =
        listings::TreePageHeading(main.view().lblShow[size_t(ring)], main.view().lblShowData[size_t(ring)], counters);
    const QString page = listings::PersonalListingPageText(mode, heading, trees);
    // The wheel and the list are left on the Aries point.
    main.wheel().composer->PlotFormulaPointPair(0, ring, 0, 0, 0, false);
    panel->ShowPointHits(0, 0, 0, 0, main.state().ChartPositions[size_t(ring)][0], ring);
    return WriteAndOpen(main, page);
}

// Handles both kinds of points in one numbering: 0 to 8 are the user points and 9 to 17 the
// special points, so 12 is special point 3. The trees array has 22 slots for the page text; the
// last four stay without a value here.
bool WriteSpecialPointListingHtml(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    wheel::SpecialPoints* points = main.part<wheel::SpecialPoints>();
    wheel::ChartPicture* picture = main.part<wheel::ChartPicture>();
    if (!panel || !points || !picture) return false;
    const auto& glyphs = picture->wheelState().glyphs;
    const auto shown = [&glyphs](int i) {
        // The glyph's visibility on the wheel decides whether a point counts as shown.
        const bool user = i < 9;
        return glyphs[size_t(user ? wheel::SetO : wheel::SetStarLabel)][size_t(user ? i : i - 9)].visible;
    };
    bool any = false;
    for (int i = 0; i < 18 && !any; ++i) any = shown(i);
    // Checked before the wait pointer is set, so the message appears under the normal one and the
    // hit list is left alone.
    if (!any) {
        shellui::VelmarMessage(&main, QMessageBox::Information, shell::kNoPointsToReportText);
        return false;
    }
    const BusyPointer busy;
    listings::TreeCounters counters{};
    const bool orb2230 = Orb2230(main);
    std::array<std::optional<listings::Table>, 22> trees;
    for (int i = 0; i < 18; ++i) {
        const bool user = i < 9;
        const int slot = user ? i : i - 9;
        if (!shown(i)) continue;
        // Either call fills the hit list's rows and state, which the tree below reads at once.
        if (user) points->ShowUserPointHits(slot);
        else points->ShowSpecialPointHits(slot);
        trees[size_t(i)] =
            listings::MidpointTreeTable(panel->model->rows(), RequestOf(main, panel->state), orb2230, counters);
    }
    const listings::Document heading =
        listings::TreePageHeading(main.view().lblShow[0], main.view().lblShowData[0], counters);
    return WriteAndOpen(main, listings::SpecialPointListingPageText(heading, trees));
}

bool ExportMeaningsHtml(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return false;
    const BusyPointer busy;
    // Without the box on the window the export runs with sensitive points off.
    auto* sensitive = main.findChild<QCheckBox*>(QStringLiteral("CheckSensitivePoint"));
    const bool transit = panel->Snapshot().CheckTransit;
    const listings::Document body =
        listings::MeaningExportDocument(HitListHeaderOf(main, panel->state), panel->model->rows(),
                                        sensitive && sensitive->isChecked(), transit, ReferenceMeanings());
    return WriteAndBrowse(main, body, kMidpointPage);
}

namespace {

// The hit rows of the radix Sun of a day's chart (the Sun culminating on that day
// at the radix place), ticked with their meanings. Worked out on copies of the
// chart, the view and the hit list's state: the birth date and time, the wheel and
// the visible list stay as they are.
struct DayRows {
    // While this is false, state and rows are at their defaults and must not be listed.
    bool found = false;
    search::HitListState state;
    std::vector<search::HitRow> rows;
};

DayRows SunRowsOfDay(shellui::divAdudozu& main, searchui::HitListPanel& panel, int32_t serial) {
    DayRows out;
    wheel::MainWheelLink* link = main.part<wheel::MainWheelLink>();
    if (!link) return out;
    // Copies, because the search and CalcChart both work on the chart and view they are given. The
    // window's own picker, time and positions are therefore the same after the call.
    engine::ChartState chart = main.state();
    engine::ChartView view = main.view();
    // The day's chart is the picker's day at the radix place, whatever the typed rows
    // hold (ListDailySunPictures has checked that the picker shows the typed birth).
    view.TypedDateMode = false;
    // The search starts from the wanted day, so the serial has to be in the view before it.
    view.DTPicker[0] = serial;
    const engine::FoundMoment found = engine::FindRadixSunAngleTime(chart, view, engine::MC);
    if (!found.Found) return out;
    // The moment found replaces both day and time in the copy; only then can CalcChart work out
    // the positions for the culmination.
    view.DTPicker[0] = found.Serial;
    view.txtTime[0] = found.Time;
    // The copy's computation re-plots nothing on the window's wheel: what it
    // leaves to redo is dropped.
    engine::CalcChart(chart, view, 0);
    search::HitOptions options = panel.Snapshot();
    options.Toolbar2 = {false, true, false, false};   // the radix ring alone
    // A copy again: ShowPointHits writes its request into out.state, which later serves for the
    // header, and the panel keeps its own.
    out.state = panel.state;
    search::HitListResult result = search::ShowPointHits(
        chart, link->formulaState, options, out.state,
        {0, engine::SU, engine::SU, engine::SU, chart.ChartPositions[0][engine::SU], 0});
    out.rows = std::move(result.rows);
    // Done on the rows of the result, not on the model's, so the ticks in the visible list do not
    // change.
    listings::TickDailySunRows(out.rows, [&panel](const search::HitRow& row) { return RowMeaning(panel, row); });
    out.found = true;
    return out;
}

QString DayName(int32_t serial) {
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    const int weekday = engine::PickerDate(serial).dayOfWeek() % 7 + 1;   // Sunday = 1
    const auto& days = engine::Names().ThaiDayNames;
    // A table too short for the day gives an empty name instead of a read past its end.
    return weekday < int(days.size()) ? days[size_t(weekday)] : QString();
}

}  // namespace

// Whether the birth date picker shows the chart's birth day: always out of the typed
// mode; in it, when the picker could take the typed birth's day (the picker row
// follows its typed row whenever it can).
bool PickerShowsBirthDay(shellui::divAdudozu& main) {
    if (!main.view().TypedDateMode) return true;
    const shell::TypedRowMoment birth = shell::TypedRowMomentOf(main.state(), 0, main.panel().txtDate[2]->text(),
                                                                 main.panel().txtTime[2]->text());
    // An invalid typed date counts as not shown, and so does a valid one whose serial differs from
    // the picker's.
    return birth.date.isValid() && engine::PickerSerial(birth.date) == main.view().DTPicker[0];
}

bool ListDailySunPictures(shellui::divAdudozu& main) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return false;
    // The day is taken from the picker, so a typed birth that the picker does not show would be
    // listed under the wrong day.
    if (!PickerShowsBirthDay(main)) {
        shellui::VelmarMessage(&main, QMessageBox::Information, shell::kDailySunTypedDayText);
        return false;
    }
    const int32_t serial = main.view().DTPicker[0];
    DayRows day;
    {
        const BusyPointer busy;
        day = SunRowsOfDay(main, *panel, serial);
    }
    if (!day.found) {
        shellui::VelmarMessage(&main, QMessageBox::Information, shell::kDailySunNoCulminationText);
        return false;
    }
    const BusyPointer busy;
    const listings::DailySunListing listing = listings::DailySunPictures(
        DayName(serial), main.view().txtShowDate[0], HitListHeaderOf(main, day.state), day.rows, ReferenceMeanings());
    // The pane gets its text before the page is written, so a failed write still leaves the
    // listing there. The result tells only about the page.
    AppendToPane(ReportPane(main), listing.pane);
    ShowReportPage(main);
    return WriteAndBrowse(main, listing.page, kPlanetaryPage);
}

// Days are worked through in order, and the run stops at the first one without a Sun culmination
// or with a failed save. The return value counts the rows saved up to then; without a hit list it
// is 0.
int ListAspectToday(shellui::divAdudozu& main, int fromDay, int days) {
    searchui::HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return 0;
    const BusyPointer busy;
    int saved = 0;
    for (int d = 0; d < days; ++d) {
        const int offset = fromDay + d;
        // Counted from the picker's day: fromDay 1 and days 100 cover the offsets 1 to 100,
        // leaving out the birth day itself.
        const int32_t serial = main.view().DTPicker[0] + offset;
        const DayRows day = SunRowsOfDay(main, *panel, serial);
        if (!day.found) break;
        const QDate date = engine::PickerDate(serial);
        // The year is written in the Buddhist era, 543 ahead of the Gregorian one: 5 March 2024
        // becomes 5/3/2567.
        const QString dateText = date.toString(QStringLiteral("d/M/")) + QString::number(date.year() + 543);
        // For offset 0 the window's own date text is used, so the row reads as the date shown
        // there.
        const listings::AspectTodayRow row =
            listings::AspectTodayOf(DayName(serial), offset == 0 ? main.view().txtShowDate[0] : dateText,
                                    HitListHeaderOf(main, day.state), day.rows);
        QString error;
        if (!listings::SaveAspectToday(serial, row, &error)) {
            shellui::VelmarMessage(&main, QMessageBox::Critical,
                                   QStringLiteral("บันทึกตาราง AspectToday ไม่ได้: ") + error);
            break;
        }
        ++saved;
    }
    return saved;
}

// Each entry gives a command, what it runs and the test of whether it can run. The tests look the
// parts up when they are called, so the commands may be registered before the parts exist.
void RegisterListingCommands(shellui::MenuCommandRegistry& commands) {
    using shellui::divAdudozu;
    // The mode is captured by value, since the loop variable is gone when the command runs.
    for (int mode = 0; mode < 3; ++mode)
        commands.Register({shell::commands::kWritePersonalListingHtml[size_t(mode)],
                           [mode](divAdudozu& m) { WritePersonalListingHtml(m, mode); },
                           [](divAdudozu& m) { return m.findPart<searchui::HitListPanel>() != nullptr; }});
    commands.Register({shell::commands::kWriteSpecialPointListingHtml,
                       [](divAdudozu& m) { WriteSpecialPointListingHtml(m); },
                       [](divAdudozu& m) { return m.findPart<searchui::HitListPanel>() && m.findPart<wheel::SpecialPoints>(); }});
    commands.Register({shell::commands::kExportMeaningsHtml, [](divAdudozu& m) { ExportMeaningsHtml(m); },
                       [](divAdudozu& m) { return m.findPart<searchui::HitListPanel>() != nullptr; }});
    commands.Register({shell::commands::kListAspectToday, [](divAdudozu& m) { ListAspectToday(m, 1, 100); },
                       [](divAdudozu& m) { return m.findPart<searchui::HitListPanel>() != nullptr; }});
    // Both kinds need the hit list and the report pane; kind 3 needs the relations view as well.
    for (const auto& named : {std::pair(shell::commands::kListAllFactors0, 0), std::pair(shell::commands::kListAllFactors3, 3)})
        commands.Register({named.first, [kind = named.second](divAdudozu& m) { ListAllFactors(m, kind); },
                           [kind = named.second](divAdudozu& m) {
                               return m.part<searchui::HitListPanel>() && ReportPane(m) && (kind == 0 || m.part<searchui::RelationsView>());
                           }});
    commands.Register({shell::commands::kListDailySunPictures, [](divAdudozu& m) { ListDailySunPictures(m); },
                       [](divAdudozu& m) { return m.findPart<searchui::HitListPanel>() != nullptr; }});
}

}  // namespace listingsui
