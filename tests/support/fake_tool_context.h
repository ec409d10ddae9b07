#pragma once
// A tool window's surroundings without a main window: a real chart session, the
// chart entry that keeps what it is told (handbacktest::FakeEntry), a wheel that logs
// its marks and plays every role (WheelSpy), no options services, picks kept in a
// pending list, and a hit list whose state the test writes and reads. Install() makes it the registry's context, so
// ToolWindows().Show(name) makes the window on it; each fake logs what a window asked
// of it in `calls`, in order.
#include "engine/aspects.h"
#include "handback_plans.h"
#include "search/formulalist.h"
#include "search/hitlist.h"
#include "shell/chartsession.h"
#include "shell/ui/toolcontext.h"
#include "shell/ui/toolcontextparts.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "wheelspy.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace testsupport {

// The picks a window posted, and how often it asked for the main window.
class FakePickSink : public shellui::PickSink {
public:
    shell::PendingPicks pending;
    QStringList calls;
    int activations = 0;

    void Post(shell::Pick pick) override {
        calls << QStringLiteral("Post %1 %2").arg(pick.Kind()).arg(pick.Sender());
        pending.Post(std::move(pick));
        ++activations;
    }
    void Activate() override { ++activations; }
    void Clear(int entry) override {
        calls << QStringLiteral("Clear %1").arg(entry);
        pending.Clear(entry);
    }
    const shell::Pick* Peek(int entry) const override { return pending.Peek(entry); }
    void RaiseFlag(bool shell::PendingPicks::*flag) override {
        calls << QStringLiteral("RaiseFlag");
        pending.*flag = true;
    }
    void LowerFlag(bool shell::PendingPicks::*flag) override {
        calls << QStringLiteral("LowerFlag");
        pending.*flag = false;
    }
    // The context's stand-in main window goes where it is asked, as the main window
    // would.
    QWidget* main = nullptr;
    void MoveMainWindow(QPoint topLeft) override {
        calls << QStringLiteral("MoveMainWindow %1 %2").arg(topLeft.x()).arg(topLeft.y());
        if (main) shellui::PlaceWindow(main, QRect(topLeft, main->size()));
    }
};

// A hit list that holds what the test writes into it.
class FakeHitList : public QObject, public shellui::HitListAccess {
public:
    search::HitListState state;
    search::HitOptions options;
    std::vector<search::HitRow> rows;
    std::vector<search::FormulaListRow> formulaRows;
    int pictureRing = 0;
    std::array<QString, 9> selectedPicture{};
    QStringList calls;

    // Announces a listing to the windows that follow the list.
    void Fill() {
        for (const auto& run : filled_) run.second();
    }

    std::array<int16_t, 6> HitListRequest() const override { return state.HitListRequest; }
    std::array<QString, 14> HeaderBoxes() const override { return state.zavIzidado; }
    QString HeaderBoxTip(int) const override { return {}; }
    QFont HeaderBoxFont(int) const override { return {}; }
    std::array<int16_t, 3> SelectedFactors() const override { return state.SelectedFactors; }
    bool RelationListShown() const override { return state.RelationListShown; }
    void SetRelationListShown(bool shown) override {
        calls << QStringLiteral("SetRelationListShown %1").arg(shown);
        state.RelationListShown = shown;
    }
    void Snapshot(search::HitOptions& out) const override { out = options; }
    void Rows(std::vector<search::HitRow>& out) const override { out = rows; }
    int PictureRing() const override { return pictureRing; }
    QMetaObject::Connection OnFilled(QObject* receiver, std::function<void()> run) override {
        filled_.emplace_back(receiver, std::move(run));
        QObject::connect(receiver, &QObject::destroyed, this, [this, receiver] {
            std::erase_if(filled_, [receiver](const auto& f) { return f.first == receiver; });
        });
        return {};
    }
    shellui::RelocationFocus CurrentRelocationFocus() const override {
        return {state.zavIzidado[8].toInt(), state.zavIzidado[7].toInt()};
    }
    wheel::DialHitSource* DialHits() const override { return dialHits; }
    wheel::DialHitSource* dialHits = nullptr;
    std::array<QString, 9> SelectedPicture() const override { return selectedPicture; }
    void SetSelectedPicture(const std::array<QString, 9>& cells) override { selectedPicture = cells; }
    void EndPictureListDrag() override { calls << QStringLiteral("EndPictureListDrag"); }
    void FormulaSearchRows(std::vector<search::FormulaListRow>& out) const override { out = formulaRows; }
    std::array<bool, 4> formulaRingButtons{};
    std::array<bool, 4> FormulaSearchRingButtons() const override { return formulaRingButtons; }
    void ZoomWindowLoaded() override { calls << QStringLiteral("ZoomWindowLoaded"); }
    void ZoomWindowUnloaded() override { calls << QStringLiteral("ZoomWindowUnloaded"); }
    void FillMidpointZoom() override { calls << QStringLiteral("FillMidpointZoom"); }
    bool zoomCopies = false;
    bool ZoomCopiesOnDoubleClick() const override { return zoomCopies; }

private:
    std::vector<std::pair<QObject*, std::function<void()>>> filled_;
};

class FakeToolContext {
public:
    FakeToolContext() : entry(session.state()) {
        engine::InitAspectTables(session.state());
        picks.main = &anchor;
    }
    ~FakeToolContext() {
        if (installed_) {
            shellui::ToolWindows().CloseAll();
            shellui::ToolWindows().SetContext(previous_);
        }
    }
    FakeToolContext(const FakeToolContext&) = delete;
    FakeToolContext& operator=(const FakeToolContext&) = delete;

    shell::ChartSession session;
    handbacktest::FakeEntry entry;
    WheelSpy wheel;
    // The options window's services: none (its tab 2 then has plain rows).
    shellui::NoWheel options;
    FakePickSink picks;
    FakeHitList hits;
    QWidget anchor;

    shellui::ToolContext context() {
        return {session, entry, wheel, wheel, wheel, wheel, wheel, wheel, options, picks, hits, &anchor};
    }

    // A window made on this context outside the registry (its factory's road); it
    // deletes itself when it closes, as every tool window does.
    template <class Window, class... Args>
    Window* Make(Args&&... args) {
        return new Window(context(), std::forward<Args>(args)...);
    }

    // The registry makes its windows on this context until the fake goes (the
    // context before it comes back then, its windows closed).
    void Install() {
        if (!installed_) {
            if (const shellui::ToolContext* before = shellui::ToolWindows().context()) previous_.emplace(*before);
            installed_ = true;
        }
        shellui::ToolWindows().CloseAll();
        shellui::ToolWindows().SetContext(context());
    }

private:
    bool installed_ = false;
    std::optional<shellui::ToolContext> previous_;
};

}  // namespace testsupport
