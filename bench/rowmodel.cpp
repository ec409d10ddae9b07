// The shared row model against a plain QStandardItemModel, on rows of a list window
// (a tick, a Thai name, a code, a position D.MM, a signed orb, a count):
//   fill: 50,000 rows handed to the row model against the same texts put into a
//         fresh QStandardItemModel (goal `fill/standard`: the row model no slower);
//   sort: by the position column's typed key (arc-seconds) against sorting the same
//         column by its texts in the row model, at 5,000, 50,000 and 250,000 rows
//         (goal `typed sort`: the typed key at least 3x faster at each), and at
//         50,000 rows the same column sorted by its texts in a QStandardItemModel.
// Printed after the Google Benchmark figures: the medians of alternating rounds and
// their ratios, and the goal lines. Every sort starts from the unsorted rows, and a
// QStandardItemModel is filled afresh for each: refilling a sorted one through
// clear(), or deleting it, costs time that grows with the square of the rows (each
// item looks for its place from where it was inserted), which no sort of the list
// pays; a sorted one is put back in its first order (by the code column) before it
// is deleted, outside the timing.
#include "alternating.h"
#include "shell/ui/rowtablemodel.h"

#include <QGuiApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 50000;   // the fill, the Thai sort and the QStandardItemModel
constexpr int kSizes[] = {5000, 50000, 250000};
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

// The same rows for every side, in a scrambled order: `count` of them (one of kSizes).
std::vector<BenchRow> MakeRows(int count) {
    static const char* const names[] = {"ร้อยเอ็ด", "ระนอง", "สุโขทัย", "สุพรรณบุรี", "อ่างทอง", "อำนาจเจริญ",
                                        "ยโสธร", "ยะลา", "สระแก้ว", "สระบุรี", "กรุงเทพมหานคร", "เชียงใหม่"};
    std::vector<BenchRow> out(size_t(count), BenchRow{});
    quint32 seed = 12345;
    for (int i = 0; i < count; ++i) {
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
}
const std::vector<BenchRow>& SourceRows(int count = kRows) {
    static const std::vector<BenchRow> rows[] = {MakeRows(kSizes[0]), MakeRows(kSizes[1]), MakeRows(kSizes[2])};
    for (const std::vector<BenchRow>& r : rows)
        if (int(r.size()) == count) return r;
    return rows[1];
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

void FillRowModel(Model& model, int count = kRows) { model.setRows(SourceRows(count)); }

// Into a fresh model (see the top).
void FillStandardModel(QStandardItemModel& model) {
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

// Deletes a model that may be sorted: back in its first order first (see the top).
constexpr int kCodeColumn = 2;   // the rows' first order
void DeleteStandardModel(std::unique_ptr<QStandardItemModel>& model) {
    model->sort(kCodeColumn);
    model.reset();
}

// ---------------------------------------------------------------- Google Benchmark

void BM_FillRowModel(benchmark::State& s) {
    Model model(Columns(true));
    for (auto _ : s) FillRowModel(model);
}
BENCHMARK(BM_FillRowModel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FillStandardItemModel(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        s.ResumeTiming();
        FillStandardModel(*model);
        s.PauseTiming();
        model.reset();
        s.ResumeTiming();
    }
}
BENCHMARK(BM_FillStandardItemModel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// range(0): 1 the typed key, 0 the shown texts; range(1): the rows.
void BM_SortRowModel(benchmark::State& s) {
    Model model(Columns(s.range(0) == 1));
    for (auto _ : s) {
        s.PauseTiming();
        FillRowModel(model, int(s.range(1)));
        s.ResumeTiming();
        model.sortBy(kPositionColumn);
    }
}
BENCHMARK(BM_SortRowModel)
    ->ArgsProduct({{1, 0}, {kSizes[0], kSizes[1], kSizes[2]}})
    ->ArgNames({"typed", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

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
    for (auto _ : s) {
        s.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        FillStandardModel(*model);
        s.ResumeTiming();
        model->sort(kPositionColumn);
        s.PauseTiming();
        DeleteStandardModel(model);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_SortStandardItemModel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// ---------------------------------------------------------------- ratios

using Clock = std::chrono::steady_clock;
template <class F>
double Timed(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The position column of a model's rows as they stand, to compare two sides' orders.
std::vector<qint64> Positions(const Model& m) {
    std::vector<qint64> out;
    out.reserve(m.rows().size());
    for (const BenchRow& r : m.rows()) out.push_back(r.position);
    return out;
}

// Median over rounds of the time of sortBy() alone, each round starting from the
// unsorted rows (filled untimed); the sides alternate within a round. `agree` is
// false when a typed sort leaves the rows out of the order of their positions.
struct SortTimes {
    double typed = 0, text = 0, ratio = 0;
    bool agree = true;
};
SortTimes AlternateSorts(int count, int rounds) {
    Model typed(Columns(true)), text(Columns(false));
    std::vector<double> a, b, ratio;
    bool agree = true;
    for (int r = 0; r < rounds; ++r) {
        FillRowModel(typed, count);
        FillRowModel(text, count);
        double ta = 0, tb = 0;
        if (r % 2 == 0) {
            ta = Timed([&] { typed.sortBy(kPositionColumn); });
            tb = Timed([&] { text.sortBy(kPositionColumn); });
        } else {
            tb = Timed([&] { text.sortBy(kPositionColumn); });
            ta = Timed([&] { typed.sortBy(kPositionColumn); });
        }
        a.push_back(ta);
        b.push_back(tb);
        ratio.push_back(tb / ta);
        const std::vector<qint64> p = Positions(typed);
        agree = agree && std::is_sorted(p.begin(), p.end()) && int(p.size()) == count;
    }
    return {bench::Median(a), bench::Median(b), bench::Median(ratio), agree};
}

// The typed sort against the same column's texts sorted in a fresh QStandardItemModel.
double AlternateStandardSorts(int rounds, double* standardSeconds) {
    Model typed(Columns(true));
    std::vector<double> c, ratio;
    for (int r = 0; r < rounds; ++r) {
        FillRowModel(typed);
        auto standard = std::make_unique<QStandardItemModel>();
        FillStandardModel(*standard);
        double ta = 0, tc = 0;
        if (r % 2 == 0) {
            ta = Timed([&] { typed.sortBy(kPositionColumn); });
            tc = Timed([&] { standard->sort(kPositionColumn); });
        } else {
            tc = Timed([&] { standard->sort(kPositionColumn); });
            ta = Timed([&] { typed.sortBy(kPositionColumn); });
        }
        c.push_back(tc);
        ratio.push_back(tc / ta);
        DeleteStandardModel(standard);
    }
    *standardSeconds = bench::Median(c);
    return bench::Median(ratio);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();

    Model model(Columns(true));
    std::unique_ptr<QStandardItemModel> standard;
    const bench::AlternatingResult fill = bench::Alternate(
        15, 1, [&] { FillRowModel(model); },
        [&] {
            standard = std::make_unique<QStandardItemModel>();
            FillStandardModel(*standard);
        });
    standard.reset();
    std::printf("\nfill %d rows: row model %.2f ms, fresh QStandardItemModel %.2f ms (medians)\n", kRows,
                fill.medianA * 1e3, fill.medianB * 1e3);

    bool agree = true;
    std::vector<std::pair<int, double>> ratios;
    for (int count : kSizes) {
        const SortTimes sort = AlternateSorts(count, count > 100000 ? 9 : 15);
        agree = agree && sort.agree;
        ratios.emplace_back(count, sort.ratio);
        std::printf("sort %d rows by position: typed key %.3f ms, its texts %.3f ms (medians); texts / typed %.2f\n",
                    count, sort.typed * 1e3, sort.text * 1e3, sort.ratio);
    }
    double standardSeconds = 0;
    const double standardRatio = AlternateStandardSorts(9, &standardSeconds);
    std::printf("sort %d rows by position's texts in a QStandardItemModel %.2f ms (median); / typed %.2f\n", kRows,
                standardSeconds * 1e3, standardRatio);
    benchmark::Shutdown();
    if (!agree) {
        std::fprintf(stderr, "the typed sort left rows out of the positions' order\n");
        return 1;
    }
    bench::GoalLine("fill/standard", fill.medianRatio, "<=", 1.0, 3);
    for (const auto& [count, ratio] : ratios)
        bench::GoalLine("typed sort " + std::to_string(count) + " rows", ratio, ">=", 3.0);
    return 0;
}
