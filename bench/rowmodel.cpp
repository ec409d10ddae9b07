// The shared row model against a plain QStandardItemModel, at 50,000 rows of a list
// window (a tick, a Thai name, a code, a position D.MM, a signed orb, a count):
//   fill: the rows handed to the row model against the same texts put into a
//         QStandardItemModel (goal: the row model no slower);
//   sort: by the position column's typed key (arc-seconds) against sorting the same
//         column by its texts, in the row model and in QStandardItemModel (goal: the
//         typed key at least 3x faster).
// Printed after the Google Benchmark figures: the medians of alternating rounds and
// their ratios.
#include "alternating.h"
#include "shell/ui/rowtablemodel.h"

#include <QGuiApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 50000;
constexpr int kColumns = 6;

struct BenchRow {
    std::array<QString, kColumns> cells;
    qint64 position = 0;   // arc-seconds
    qint64 orb = 0;        // signed arc-seconds
    bool checked = false;
};

QString dotMin(qint64 s) {
    const qint64 a = s < 0 ? -s : s;
    return (s < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 3600) + QLatin1Char('.') +
           QString::number((a % 3600) / 60).rightJustified(2, QLatin1Char('0'));
}

// The same rows for every side, in a scrambled order.
const std::vector<BenchRow>& SourceRows() {
    static const std::vector<BenchRow> rows = [] {
        static const char* const names[] = {"ร้อยเอ็ด", "ระนอง", "สุโขทัย", "สุพรรณบุรี", "อ่างทอง", "อำนาจเจริญ",
                                            "ยโสธร", "ยะลา", "สระแก้ว", "สระบุรี", "กรุงเทพมหานคร", "เชียงใหม่"};
        std::vector<BenchRow> out(kRows);
        quint32 seed = 12345;
        for (int i = 0; i < kRows; ++i) {
            seed = seed * 1103515245u + 12345u;
            BenchRow& r = out[size_t(i)];
            r.position = qint64((seed >> 4) % 1296000u);
            r.orb = qint64((seed >> 9) % 14400u) - 7200;
            r.cells[1] = QString::fromUtf8(names[(seed >> 20) % 12]) + QString::number(i % 97);
            r.cells[2] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            r.cells[3] = dotMin(r.position);
            r.cells[4] = dotMin(r.orb);
            r.cells[5] = QString::number((seed >> 12) % 1000);
        }
        return out;
    }();
    return rows;
}

using Model = shellui::RowTableModel<BenchRow>;
constexpr int kPositionColumn = 3;

shellui::RowColumns<BenchRow> Columns(bool typedPosition) {
    shellui::RowColumns<BenchRow> columns(kColumns);
    for (int c = 0; c < kColumns; ++c) columns[size_t(c)].text = [c](const BenchRow& r) { return r.cells[size_t(c)]; };
    columns[0].checkBox = true;
    columns[1].sortKind = engine::SortKind::ThaiText;
    if (typedPosition) {
        columns[kPositionColumn].sortKind = engine::SortKind::Number;
        columns[kPositionColumn].sortKey = [](const BenchRow& r) { return engine::SortKey::OfNumber(double(r.position)); };
    }
    columns[4].sortKind = engine::SortKind::Number;
    columns[4].sortKey = [](const BenchRow& r) { return engine::SortKey::OfNumber(double(r.orb)); };
    return columns;
}

void FillRowModel(Model& model) { model.setRows(SourceRows()); }

void FillStandardModel(QStandardItemModel& model) {
    model.clear();
    model.setColumnCount(kColumns);
    model.setRowCount(kRows);
    const std::vector<BenchRow>& rows = SourceRows();
    for (int r = 0; r < kRows; ++r) {
        auto* tick = new QStandardItem;
        tick->setCheckable(true);
        tick->setCheckState(Qt::Unchecked);
        model.setItem(r, 0, tick);
        for (int c = 1; c < kColumns; ++c) model.setItem(r, c, new QStandardItem(rows[size_t(r)].cells[size_t(c)]));
    }
}

// ---------------------------------------------------------------- Google Benchmark

void BM_FillRowModel(benchmark::State& s) {
    Model model(Columns(true));
    for (auto _ : s) FillRowModel(model);
}
BENCHMARK(BM_FillRowModel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FillStandardItemModel(benchmark::State& s) {
    QStandardItemModel model;
    for (auto _ : s) FillStandardModel(model);
}
BENCHMARK(BM_FillStandardItemModel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// range(0): 1 the typed key, 0 the shown texts.
void BM_SortRowModel(benchmark::State& s) {
    Model model(Columns(s.range(0) == 1));
    for (auto _ : s) {
        s.PauseTiming();
        FillRowModel(model);
        s.ResumeTiming();
        model.sortBy(kPositionColumn);
    }
}
BENCHMARK(BM_SortRowModel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SortRowModelThai(benchmark::State& s) {
    Model model(Columns(true));
    for (auto _ : s) {
        s.PauseTiming();
        FillRowModel(model);
        s.ResumeTiming();
        model.sortBy(1);
    }
}
BENCHMARK(BM_SortRowModelThai)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SortStandardItemModel(benchmark::State& s) {
    QStandardItemModel model;
    for (auto _ : s) {
        s.PauseTiming();
        FillStandardModel(model);
        s.ResumeTiming();
        model.sort(kPositionColumn);
    }
}
BENCHMARK(BM_SortStandardItemModel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// ---------------------------------------------------------------- ratios

// Median over rounds of the time of sort() alone, each round starting from the
// unsorted rows (restore() untimed); the sides alternate within a round.
struct SortTimes {
    double typed = 0, text = 0, standard = 0, textRatio = 0, standardRatio = 0;
};
SortTimes AlternateSorts(int rounds) {
    using Clock = std::chrono::steady_clock;
    auto timed = [](auto&& f) {
        const auto t0 = Clock::now();
        f();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    Model typed(Columns(true)), text(Columns(false));
    QStandardItemModel standard;
    std::vector<double> a, b, c, rb, rc;
    for (int r = 0; r < rounds; ++r) {
        FillRowModel(typed);
        FillRowModel(text);
        FillStandardModel(standard);
        double ta = 0, tb = 0, tc = 0;
        if (r % 2 == 0) {
            ta = timed([&] { typed.sortBy(kPositionColumn); });
            tb = timed([&] { text.sortBy(kPositionColumn); });
            tc = timed([&] { standard.sort(kPositionColumn); });
        } else {
            tc = timed([&] { standard.sort(kPositionColumn); });
            tb = timed([&] { text.sortBy(kPositionColumn); });
            ta = timed([&] { typed.sortBy(kPositionColumn); });
        }
        a.push_back(ta);
        b.push_back(tb);
        c.push_back(tc);
        rb.push_back(tb / ta);
        rc.push_back(tc / ta);
    }
    return {bench::Median(a), bench::Median(b), bench::Median(c), bench::Median(rb), bench::Median(rc)};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();

    Model model(Columns(true));
    QStandardItemModel standard;
    const bench::AlternatingResult fill =
        bench::Alternate(15, 1, [&] { FillRowModel(model); }, [&] { FillStandardModel(standard); });
    std::printf("fill %d rows: row model %.2f ms, QStandardItemModel %.2f ms (medians); row model / standard: %.3f "
                "(goal <= 1)\n",
                kRows, fill.medianA * 1e3, fill.medianB * 1e3, fill.medianRatio);
    const SortTimes sort = AlternateSorts(15);
    std::printf("sort %d rows by position: typed key %.2f ms, its texts in the row model %.2f ms, in "
                "QStandardItemModel %.2f ms (medians)\n",
                kRows, sort.typed * 1e3, sort.text * 1e3, sort.standard * 1e3);
    std::printf("texts / typed key: row model %.2f, QStandardItemModel %.2f (goal >= 3)\n", sort.textRatio,
                sort.standardRatio);
    benchmark::Shutdown();
    return 0;
}
