// The picture scans of the tool windows on a real chart (Bangkok, the radix of 17 May
// 1980 and the transit of 15 March 2024 from the ephemeris, every glyph shown, the
// hypothetical planets listed: 22 factors), each beside the plain loops of
// bench/picturescans_plain.h:
//
//   A/B//C/D (frmABCD) over the radix, class 4 (the 22.5-degree module), orb 120,
//   the point the radix Sun's midpoint with the Moon (a point of the scanned ring, so
//   every hit also asks for the " !!" mark), the cross filter off and on. Goal: at
//   least 20x faster than the plain loops (bench/picturescans_plain.h), filter off
//   and on.
//
//   The sensitive-point list (frmSensitivePoint): each family over the radix, the
//   directed and the transit ring, class 4, orb 120, the same point (so the rows of
//   the other rings ask for the " !" mark and the radix rows for " !!"); and the t=r/v
//   list of each family (bench/picturesensitive_plain.h).
//
//   The multi-ring list (frmSensitivePointPLus): each family over rings 0, 2, 3, 1,
//   class 4, orb 120 (bench/picturemultiring_plain.h).
//
//   The same-as window (frmSameAs): the same-as list and the reciprocal lists T=R and
//   T=V (rings 2 and 3), the 22.5-degree module, every glyph shown
//   (bench/picturesameas_plain.h).
//
// The directed ring is the radix moved on by a 30-degree arc, the second directed ring
// moved back by it. Goal of the sensitive-point, t=r/v and multi-ring scans: at least
// 10x faster than their plain loops. The same-as and reciprocal lists run the loops of
// their transcription (the same pairs, nothing to skip): their ratio is printed, with
// no goal. A candidate (the Google Benchmark counter) is one combination of a scan's
// nominal loops (A/B//C/D: 22 x 21 x 22 x 21; a family in a ring: 22 x 22 x 22, less
// the loops that start at 1), whatever the scan skips. Printed after the Google
// Benchmark figures: rows, whether both sides list the same rows with the same texts
// in the same order and the time against the plain loops, from alternating rounds of
// one run, and a goal line (`scan/plain ...`) per scan with a goal.
#include "alternating.h"
#include "benchchart.h"
#include "picturemultiring_plain.h"
#include "picturesameas_plain.h"
#include "picturescans_plain.h"
#include "picturesensitive_plain.h"

#include "engine/chartview.h"
#include "engine/nametables.h"
#include "picturetools/abcd.h"
#include "picturetools/multiring.h"
#include "picturetools/sameas.h"
#include "picturetools/sensitivepoint.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using picturetools::AbcdRequest;
using picturetools::AbcdRow;

struct Chart {
    engine::ChartState chart;
    Chart() {
        engine::ChartView view;
        bench::CalcBangkokCharts(chart, view);
        const engine::Angle arc = 30 * 3600;
        for (int f = 1; f < engine::kFactorCount; ++f) {
            chart.ChartPositions[2][f] = (chart.ChartPositions[0][f] + arc) % engine::kFullCircle;
            chart.ChartPositions[3][f] = (chart.ChartPositions[0][f] + engine::kFullCircle - arc) % engine::kFullCircle;
        }
        chart.ChartPositions[2][0] = arc;
        chart.ChartPositions[3][0] = engine::kFullCircle - arc;
        for (int r = 2; r <= 3; ++r)
            for (int f = 0; f < engine::kFactorCount; ++f)
                for (int g = 0; g < engine::kFactorCount; ++g) {
                    engine::Angle x = chart.ChartPositions[r][f], y = chart.ChartPositions[r][g];
                    chart.MidpointTable[r][f][g] = engine::RoundHalfEven(engine::Midpoint(x, y));
                }
    }
};

const engine::ChartState& TheChart() {
    static const Chart c;
    return c.chart;
}

AbcdRequest Request(bool cross) {
    AbcdRequest q;
    q.ring = 0;
    q.harmonicClass = 4;
    q.orbMinutes = 120;
    q.cross = cross;
    q.transNeptune = true;
    q.shown.fill(true);
    q.yearsDiffer = true;
    q.point.mode = 1;
    q.point.factors = {engine::SU, engine::MO, 0};
    q.point.ring = 0;
    q.point.position = TheChart().MidpointTable[0][engine::SU][engine::MO];
    return q;
}

const int kCandidates = picturetools::AbcdCandidateCount(true);

void BM_Abcd(benchmark::State& st) {
    const AbcdRequest q = Request(st.range(0) != 0);
    size_t rows = 0;
    for (auto _ : st) {
        const auto out = picturetools::ScanAbcd(TheChart(), q);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = double(rows);
    st.counters["candidates/s"] = benchmark::Counter(double(kCandidates), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Abcd)->Arg(0)->Arg(1)->ArgName("cross")->Unit(benchmark::kMillisecond);

void BM_AbcdPlain(benchmark::State& st) {
    const bool cross = st.range(0) != 0;
    const AbcdRequest q = Request(cross);
    size_t rows = 0;
    for (auto _ : st) {
        const auto out = plainpictures::PlainScanAbcd(TheChart(), q, cross ? 1 : 0);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = double(rows);
    st.counters["candidates/s"] = benchmark::Counter(double(kCandidates), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AbcdPlain)->Arg(0)->Arg(1)->ArgName("cross")->Unit(benchmark::kMillisecond);

// "identical", or the first row and sub-item where the two sides differ.
QString Compare(const std::vector<AbcdRow>& rows, const std::vector<plainpictures::PlainAbcdRow>& plain) {
    const auto& names = engine::Names();
    if (rows.size() != plain.size())
        return QStringLiteral("%1 rows against %2").arg(rows.size()).arg(plain.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        for (int s = 0; s < picturetools::kAbcdSubItems; ++s)
            if (picturetools::AbcdSubItemText(rows[i], s, names) != plain[i].sub[size_t(s)])
                return QStringLiteral("row %1 sub-item %2 differs").arg(i).arg(s);
        if (picturetools::AbcdRowColour(rows[i]) != plain[i].colour) return QStringLiteral("row %1 colour differs").arg(i);
    }
    return QStringLiteral("identical");
}

// --- the sensitive-point, multi-ring and same-as scans, each beside its plain loops ---

using picturetools::PictureRow;
using picturetools::PictureScanRequest;
using picturetools::PictureScanResult;

constexpr int kLast = 21;             // the hypothetical planets listed
constexpr int kSpan = kLast + 1;      // factors 0..21

PictureScanRequest PictureRequest() {
    PictureScanRequest q;
    q.glyphs.imgStarR.fill(true);
    q.glyphs.imgStarT.fill(true);
    q.glyphs.imgStarV.fill(true);
    q.harmonicClass = 4;
    q.orbMinutes = 120;
    q.chkTransNeptune = true;
    q.hitListRequest = {1, int16_t(engine::SU), int16_t(engine::MO), 0, 0, 0};   // the radix Sun/Moon midpoint
    q.point = TheChart().MidpointTable[0][engine::SU][engine::MO];
    q.chartYears = {1980, 2024};
    return q;
}

picturetools::SameAsRequest SameAsQuery(int mode) {
    picturetools::SameAsRequest q;
    q.mode = mode;
    q.module2230 = true;
    q.glyphs.imgStarR.fill(true);
    q.glyphs.imgStarT.fill(true);
    q.glyphs.imgStarV.fill(true);
    return q;
}

// The two sides of one scan: each call scans a fresh copy of the chart and returns
// its rows as the side keeps them; compare says "identical" or where they differ.
struct ScanCase {
    QString name;
    long long candidates = 0;
    double goal = 0;   // the least ratio to the plain loops; 0: none
    std::function<size_t()> scan, plain;
    std::function<QString()> compare;
};

template <class Got, class Want, class Same>
QString CompareRows(const std::vector<Got>& got, const std::vector<Want>& want, Same same) {
    if (got.size() != want.size()) return QStringLiteral("%1 rows against %2").arg(got.size()).arg(want.size());
    for (size_t i = 0; i < got.size(); ++i)
        if (const QString d = same(got[i], want[i]); !d.isEmpty()) return QStringLiteral("row %1 %2").arg(i).arg(d);
    return QStringLiteral("identical");
}

template <class Cells>
QString CellsDiffer(const std::vector<QString>& got, const Cells& want) {
    if (got.size() != size_t(want.size())) return QStringLiteral("has %1 columns against %2").arg(got.size()).arg(want.size());
    for (size_t k = 0; k < got.size(); ++k)
        if (got[k] != want[k]) return QStringLiteral("column %1 differs").arg(k);
    return {};
}

// The sensitive-point list: one family in the radix, directed and transit rings.
constexpr int kSensitiveRings[] = {0, 2, 1};
PictureScanResult SensitiveScan(int family) {
    const PictureScanRequest q = PictureRequest();
    PictureScanResult list;
    for (int ring : kSensitiveRings) {
        engine::ChartState chart = TheChart();
        picturetools::ScanFamily(chart, q, family, ring, q.harmonicClass, ring != kSensitiveRings[0], list);
    }
    return list;
}
plainpictures::sensitive::PlainList PlainSensitive(int family) {
    const PictureScanRequest q = PictureRequest();
    plainpictures::sensitive::PlainList list;
    for (int ring : kSensitiveRings) {
        engine::ChartState chart = TheChart();
        plainpictures::sensitive::PlainFamilyScan(chart, q, family, ring, q.harmonicClass, list);
    }
    return list;
}
QString SensitiveSame(const PictureRow& g, const plainpictures::sensitive::PlainRow& w) {
    if (QString d = CellsDiffer(g.cells, w.cells); !d.isEmpty()) return d;
    if (std::tie(g.a, g.b, g.c, g.ring, g.family, g.handBackKind, g.aspect, g.mark, g.longitude, g.offset) !=
        std::tie(w.a, w.b, w.c, w.ring, w.family, w.kind, w.aspect, w.mark, w.x, w.s))
        return QStringLiteral("data differ");
    if (std::tie(g.formulaColour, g.orbColour, g.orbBold) != std::tie(w.colour, w.orbColour, w.bold))
        return QStringLiteral("look differs");
    return {};
}

PictureScanRequest TrvRequest(int family) {
    PictureScanRequest q = PictureRequest();
    q.family = family;
    q.transitRadixVerso = true;
    return q;
}

// The multi-ring list: one family in rings 0, 2, 3, 1.
constexpr int kPlusRings[] = {0, 2, 3, 1};
PictureScanResult PlusScan(int family) {
    const PictureScanRequest q = PictureRequest();
    PictureScanResult list;
    for (int ring : kPlusRings) {
        engine::ChartState chart = TheChart();
        picturetools::PlusScanFamily(chart, q, family, ring, q.harmonicClass, list);
    }
    return list;
}
std::vector<plainpictures::multiring::PlainRow> PlainPlus(int family) {
    const PictureScanRequest q = PictureRequest();
    std::vector<plainpictures::multiring::PlainRow> rows;
    int counter = 0;
    for (int ring : kPlusRings) {
        engine::ChartState chart = TheChart();
        plainpictures::multiring::PlainRingScan(chart, q, family, ring, q.harmonicClass, rows, counter);
    }
    return rows;
}
QString PlusSame(const PictureRow& g, const plainpictures::multiring::PlainRow& w) {
    if (QString d = CellsDiffer(g.cells, w.cells); !d.isEmpty()) return d;
    if (std::tie(g.a, g.b, g.c, g.ring, g.family, g.longitude, g.offset) != std::tie(w.a, w.b, w.c, w.ring, w.family, w.x, w.s))
        return QStringLiteral("data differ");
    if (std::tie(g.formulaColour, g.orbColour, g.orbBold) != std::tie(w.colour, w.orbColour, w.bold))
        return QStringLiteral("look differs");
    return {};
}

// The same-as window: 0 the same-as list, 1 reciprocal T=R, 2 reciprocal T=V (rings 2 and 3).
std::vector<picturetools::SameAsRow> SameAsScan(int which) {
    engine::ChartState chart = TheChart();
    const int mode = which == 0 ? picturetools::SameAsPictures
                                : which == 1 ? picturetools::SameAsReciprocalRadix : picturetools::SameAsReciprocalDirected;
    return picturetools::RunSameAsMode(chart, SameAsQuery(mode)).rows;
}
std::vector<plainpictures::sameas::PlainRow> PlainSameAs(int which) {
    engine::ChartState chart = TheChart();
    const picturetools::SameAsRequest q = SameAsQuery(0);
    plainpictures::sameas::Plain plain{chart, q, {}};
    if (which == 0) plain.sameAs();
    if (which == 1) plain.reciprocal(0);
    if (which == 2) plain.reciprocal(2), plain.reciprocal(3);
    return std::move(plain.rows);
}
QString SameAsSame(const picturetools::SameAsRow& g, const plainpictures::sameas::PlainRow& w) {
    for (int col = 1; col <= picturetools::kSameAsColumns; ++col)
        if (g.cell(col) != w.cells[col - 1]) return QStringLiteral("column %1 differs").arg(col);
    if (std::tie(g.factorColour, g.pictureColour, g.orbColour, g.orbBold) !=
        std::tie(w.factorColour, w.pictureColour, w.orbColour, w.bold))
        return QStringLiteral("look differs");
    return {};
}

const char* const kFamilyNames[] = {"A+B-C", "A+B+C", "A-B-C", "A/B//C"};

// Candidates of a family's loops in one ring: the loops that start at factor 1 have one less.
long long FamilyCandidates(int firstA, int firstB, int firstC) {
    return (long long)(kSpan - firstA) * (kSpan - firstB) * (kSpan - firstC);
}

std::vector<ScanCase> MakeCases() {
    std::vector<ScanCase> cases;
    for (int f = 0; f < 4; ++f) {
        // The sensitive list's B and C loops start at 1 in A/B//C.
        const long long perRing = f == 3 ? FamilyCandidates(0, 1, 1) : FamilyCandidates(0, 0, 0);
        cases.push_back({QStringLiteral("sensitive point %1, rings 0 2 1").arg(kFamilyNames[f]), 3 * perRing, 10,
                         [f] { return SensitiveScan(f).rows.size(); }, [f] { return PlainSensitive(f).rows.size(); },
                         [f] { return CompareRows(SensitiveScan(f).rows, PlainSensitive(f).rows, SensitiveSame); }});
    }
    for (int f = 0; f < 4; ++f) {
        // Three rings of every loop: transit, radix and directed pictures of each triple.
        cases.push_back({QStringLiteral("t=r/v %1").arg(kFamilyNames[f]), FamilyCandidates(0, 0, 0), 10,
                         [f] {
                             engine::ChartState chart = TheChart();
                             return picturetools::ScanTransitRadixVerso(chart, TrvRequest(f)).rows.size();
                         },
                         [f] { return plainpictures::sensitive::PlainTrv(TheChart(), TrvRequest(f)).rows.size(); },
                         [f] {
                             engine::ChartState chart = TheChart();
                             return CompareRows(picturetools::ScanTransitRadixVerso(chart, TrvRequest(f)).rows,
                                                plainpictures::sensitive::PlainTrv(TheChart(), TrvRequest(f)).rows,
                                                SensitiveSame);
                         }});
    }
    for (int f = 0; f < 4; ++f) {
        // The multi-ring loops start at 1 for A, B and C in A+B+C, for C in A/B//C.
        const long long perRing = f == 1 ? FamilyCandidates(1, 1, 1) : f == 3 ? FamilyCandidates(0, 0, 1) : FamilyCandidates(0, 0, 0);
        cases.push_back({QStringLiteral("multi-ring %1, rings 0 2 3 1").arg(kFamilyNames[f]), 4 * perRing, 10,
                         [f] { return PlusScan(f).rows.size(); }, [f] { return PlainPlus(f).size(); },
                         [f] { return CompareRows(PlusScan(f).rows, PlainPlus(f), PlusSame); }});
    }
    // Same-as: k 0..21, i 0..21, j 1..21; reciprocal T=R: k from 1; T=V: two rings.
    const char* const sameAsNames[] = {"same-as", "reciprocal T=R", "reciprocal T=V, rings 2 and 3"};
    const long long sameAsCandidates[] = {FamilyCandidates(0, 0, 1), FamilyCandidates(1, 0, 1), 2 * FamilyCandidates(0, 0, 1)};
    for (int w = 0; w < 3; ++w)
        cases.push_back({QString::fromLatin1(sameAsNames[w]), sameAsCandidates[w], 0, [w] { return SameAsScan(w).size(); },
                         [w] { return PlainSameAs(w).size(); },
                         [w] { return CompareRows(SameAsScan(w), PlainSameAs(w), SameAsSame); }});
    return cases;
}

const std::vector<ScanCase>& Cases() {
    static const std::vector<ScanCase> cases = MakeCases();
    return cases;
}

void BM_PictureScan(benchmark::State& st) {
    const ScanCase& c = Cases()[size_t(st.range(0))];
    const bool plain = st.range(1) != 0;
    st.SetLabel(qPrintable(c.name + (plain ? QStringLiteral(" (plain loops)") : QString())));
    size_t rows = 0;
    for (auto _ : st) benchmark::DoNotOptimize(rows = plain ? c.plain() : c.scan());
    st.counters["rows"] = double(rows);
    st.counters["candidates/s"] = benchmark::Counter(double(c.candidates), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PictureScan)->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {0, 1}})->ArgNames({"scan", "plain"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool allSame = true;
    struct Goal {
        QString name;
        double ratio, target;
    };
    std::vector<Goal> goals;
    std::printf("\n");
    for (bool cross : {false, true}) {
        const AbcdRequest q = Request(cross);
        const auto rows = picturetools::ScanAbcd(TheChart(), q);
        const QString same = Compare(rows, plainpictures::PlainScanAbcd(TheChart(), q, cross ? 1 : 0));
        allSame = allSame && same == QLatin1String("identical");
        const int calls = cross ? 20 : 5;
        const auto r = bench::Alternate(
            9, calls,
            [&] {
                for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(picturetools::ScanAbcd(TheChart(), q).data());
            },
            [&] {
                for (int i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(plainpictures::PlainScanAbcd(TheChart(), q, cross ? 1 : 0).data());
            });
        const double ratio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        std::printf("A/B//C/D, class 4, orb 120, cross filter %s: %zu rows; scan %.3f ms, plain loops %.2f ms;"
                    " %.1fx the plain loops; rows and texts: %s\n",
                    cross ? "on " : "off", rows.size(), r.medianA * 1e3, r.medianB * 1e3, ratio, qPrintable(same));
        goals.push_back({QStringLiteral("A/B//C/D, cross filter %1").arg(cross ? "on" : "off"), ratio, 20});
    }

    std::printf("\nClass 4, orb 120 (same-as: the 22.5-degree module)\n");
    for (const ScanCase& c : Cases()) {
        const QString same = c.compare();
        allSame = allSame && same == QLatin1String("identical");
        const size_t rows = c.scan();
        const int calls = 10;
        const auto r = bench::Alternate(
            9, calls,
            [&] {
                for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(c.scan());
            },
            [&] {
                for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(c.plain());
            });
        const double ratio = r.medianRatio > 0 ? 1.0 / r.medianRatio : 0;
        std::printf("%-38s %4zu rows; scan %.3f ms, plain loops %.2f ms; %5.1fx the plain loops%s; rows and texts: %s\n",
                    qPrintable(c.name), rows, r.medianA * 1e3, r.medianB * 1e3, ratio, c.goal > 0 ? "" : " (no goal)",
                    qPrintable(same));
        if (c.goal > 0) goals.push_back({c.name, ratio, c.goal});
    }
    for (const Goal& g : goals) bench::GoalLine("scan/plain " + g.name.toStdString(), g.ratio, ">=", g.target, 1);
    if (!allSame) {
        std::fprintf(stderr, "bench_picturescans: a scan and its plain loops differ\n");
        return 1;
    }
    return 0;
}
