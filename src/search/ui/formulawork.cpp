#include "search/ui/formulawork.h"

#include "search/ui/formulasearchpage.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/divadudozu.h"
#include "store/database.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QCheckBox>
#include <exception>

namespace searchui {

search::FormulaScanOptions ScanOptionsOf(const FormulaSearchPage& page, shellui::divAdudozu& main) {
    search::SearchTabControls c;
    for (int i = 0; i < 18; ++i) c.CheckRahu[size_t(i)] = page.Ticked(i);
    wheel::ChartPicture* picture = main.part<wheel::ChartPicture>();
    if (picture) c.chkOrb2230 = picture->wheelState().chkOrb2230;
    // The hit list's ring buttons are the ones the user sees; the wheel keeps the same state.
    if (HitListPanel* hits = main.part<searchui::HitListPanel>()) {
        for (int i = 1; i <= 3; ++i)
            c.Toolbar2[size_t(i)] = hits->Toolbar2Buttons[size_t(i)] && hits->Toolbar2Buttons[size_t(i)]->isChecked();
    } else if (picture) {
        for (int i = 1; i <= 3; ++i) c.Toolbar2[size_t(i)] = picture->wheelState().Toolbar2Pressed[size_t(i)];
    }
    c.vColumnTwips = page.ColumnWidth(12);
    c.FormulaRing = page.FormulaRing;
    return search::ScanOptionsOf(c, main.view());
}

namespace {

// The direction menu's click, which recomputes the transit and directed rings of the window.
search::SelectDirectionItem WindowDirectionMenu(shellui::divAdudozu& main) {
    return [&main](int item) { main.entry().SelectDirection(item); };
}

using ListEvaluation = void (*)(const engine::ChartState&, const search::FormulaScanOptions&,
                                std::vector<search::FormulaEvalRow>&);
using ColumnPasses = void (*)(engine::ChartState&, const search::SelectDirectionItem&,
                              const search::FormulaScanOptions&, std::vector<search::FormulaEvalRow>&);
using TransitEvaluation = int (*)(const engine::ChartState&, const search::FormulaScanOptions&,
                                  std::vector<search::FormulaEvalRow>&);

struct EvaluationEntry {
    const char* name;
    ListEvaluation list;
    ColumnPasses columns;
    TransitEvaluation transit;
};
const EvaluationEntry kEvaluations[] = {
    {"EvaluateFormulaList", &search::EvaluateFormulaList, nullptr, nullptr},
    {"EvaluateFormulaListPairs", &search::EvaluateFormulaListPairs, nullptr, nullptr},
    {"FillPointHitColumns", nullptr, &search::FillPointHitColumns, nullptr},
    {"FillPairHitColumns", nullptr, &search::FillPairHitColumns, nullptr},
    {"EvaluateTransitFormulaList", nullptr, nullptr, &search::EvaluateTransitFormulaList},
    {"EvaluateTransitFormulaListPairs", nullptr, nullptr, &search::EvaluateTransitFormulaListPairs},
};

struct ScanEntry {
    const char* name;
    search::ScanKind kind;
};
const ScanEntry kScans[] = {
    {"ScanFormulas", search::ScanKind::ScanFormulas},
    {"ScanFormulasRadix", search::ScanKind::ScanFormulasRadix},
    {"ScanFormulasPairs", search::ScanKind::ScanFormulasPairs},
    {"ScanFormulasAllRings", search::ScanKind::ScanFormulasAllRings},
    {"ScanFormulasPairsAllRings", search::ScanKind::ScanFormulasPairsAllRings},
};

void RunEvaluation(const EvaluationEntry& entry, FormulaSearchPage& page, shellui::divAdudozu& main) {
    const search::FormulaScanOptions options = ScanOptionsOf(page, main);
    std::vector<search::FormulaEvalRow> rows = search::EvalRowsOf(page.Rows());
    std::optional<QString> count;
    if (entry.list) entry.list(main.state(), options, rows);
    if (entry.columns) entry.columns(main.state(), WindowDirectionMenu(main), options, rows);
    if (entry.transit) count = QString::number(entry.transit(main.state(), options, rows));
    page.ApplyListUpdate(search::EvalUpdateOf(rows, count));
}

}  // namespace

void BindFormulaWork(FormulaSearchPage& page, shellui::divAdudozu& main) {
    shellui::divAdudozu* m = &main;
    for (const EvaluationEntry& entry : kEvaluations) {
        const EvaluationEntry* s = &entry;
        page.Work[QString::fromLatin1(entry.name)] = [m, s](FormulaSearchPage& p, int) { RunEvaluation(*s, p, *m); };
    }
    for (const ScanEntry& entry : kScans) {
        const search::ScanKind kind = entry.kind;
        page.Work[QString::fromLatin1(entry.name)] = [m, kind](FormulaSearchPage& p, int) {
            StartFormulaScan(p, *m, kind);
        };
    }
}

void StartFormulaScan(FormulaSearchPage& page, shellui::divAdudozu& main, search::ScanKind kind,
                      ScanEvaluator evaluator) {
    if (page.ScanRunning()) return;
    const search::FormulaScanOptions options = ScanOptionsOf(page, main);
    search::PreparedScan prepared =
        search::PrepareFormulaScan(kind, main.state(), WindowDirectionMenu(main), options, store::ReferenceDb());
    if (prepared.status == search::ScanStatus::SameYear) return;   // the list keeps its rows
    if (prepared.status == search::ScanStatus::Failed) {
        page.reportFailure(prepared.error);
        return;
    }
    auto* run = new FormulaScanRun(kind, std::move(prepared), options, std::move(evaluator), &page);
    FormulaSearchPage* p = &page;
    run->Progressed = [p](int percent) { p->ShowScanProgress(percent); };
    run->Finished = [p, run](const search::ScanResult& result) {
        p->EndScan();
        run->deleteLater();
        if (result.status == search::ScanStatus::Failed) {
            p->reportFailure(result.error);
            return;
        }
        p->ApplyListUpdate(search::ScanUpdateOf(result));
        p->FocusList();
    };
    page.BeginScan([run] { run->cancel(); });
    run->start();
}

// ---------------------------------------------------------------- the run

FormulaScanRun::FormulaScanRun(search::ScanKind kind, search::PreparedScan prepared,
                               search::FormulaScanOptions options, ScanEvaluator evaluator, QObject* parent)
    : WorkerRun(parent), kind_(kind), prepared_(std::move(prepared)), options_(std::move(options)),
      evaluator_(evaluator ? std::move(evaluator) : ScanEvaluator(&search::ScanFormulaRows)) {}

FormulaScanRun::~FormulaScanRun() { stopWork(); }

void FormulaScanRun::start() {
    if (!prepared_.chart) return;
    // The worker reads only what this run owns: the copied chart, the options and the
    // formulas; it reports whole percents to this object's thread.
    startWork(
        [this] {
            const search::ScanProgress progress = [this](int done, int total) {
                return reportPercent(search::ScanPercent(done, total));
            };
            try {
                result_ = evaluator_(kind_, *prepared_.chart, options_, prepared_.formulas, progress);
            } catch (const std::exception& e) {
                result_ = {};
                result_.status = search::ScanStatus::Failed;
                result_.error = QString::fromLocal8Bit(e.what());
            } catch (...) {
                result_ = {};
                result_.status = search::ScanStatus::Failed;
            }
        },
        [this] {
            if (Finished) Finished(result_);
        });
}

}  // namespace searchui
