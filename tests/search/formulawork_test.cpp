// The preparation of a scan that evaluates on a worker thread: the guard, the one
// read and the chart copy under solar arc V1, with the former method back on return.
#include "engine/chartview.h"
#include "engine/directions.h"
#include "search/formulawork.h"
#include "store/database.h"
#include "store/seed.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUuid>

using namespace engine;
using namespace search;

namespace {

class PrepareScanDb : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("prepare-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
    }
    void TearDown() override { store::CloseDBs(); }
};

}  // namespace

TEST_F(PrepareScanDb, SwitchesOnlyForTheCopyAndOnlyWhenTheScanRuns) {
    struct Case {
        const char* name;
        ScanKind kind;
        int startItem;           // direction menu item in force
        bool sameYear, database;
        ScanStatus status;
        std::vector<int> selected;
        int copyMode;            // -1: no copy
    } cases[] = {
        {"full scan from V2", ScanKind::ScanFormulas, 1, false, true, ScanStatus::Done, {0, 1}, SolarArcV1},
        {"pair scan from lunar arc", ScanKind::ScanFormulasPairs, 3, false, true, ScanStatus::Done, {0, 3}, SolarArcV1},
        {"full scan under V1", ScanKind::ScanFormulasAllRings, 0, false, true, ScanStatus::Done, {}, SolarArcV1},
        {"radix scan keeps V2", ScanKind::ScanFormulasRadix, 1, true, true, ScanStatus::Done, {}, SolarArcV2},
        {"same year", ScanKind::ScanFormulasPairsAllRings, 1, true, true, ScanStatus::SameYear, {}, -1},
        {"refused read", ScanKind::ScanFormulas, 1, false, false, ScanStatus::Failed, {}, -1},
    };
    for (const Case& k : cases) {
        ChartState chart;
        ChartView view;
        SelectDirection(chart, view, k.startItem);
        const int mode = chart.DirectionMode;
        chart.ChartPositions[2][0] = 123456;
        std::vector<int> selected;
        const SelectDirectionItem select = [&](int item) {
            selected.push_back(item);
            SelectDirection(chart, view, item);
            chart.ChartPositions[2][0] = item == 0 ? 654321 : 123456;   // the rings as the method gives them
        };
        FormulaScanOptions o;
        o.BirthDate = PickerSerial(QDate(1980, 5, 1));
        o.TransitDate = PickerSerial(k.sameYear ? QDate(1980, 12, 31) : QDate(2026, 12, 13));
        const PreparedScan p =
            PrepareFormulaScan(k.kind, chart, select, o, k.database ? store::ReferenceDb() : QSqlDatabase());
        EXPECT_EQ(p.status, k.status) << k.name;
        EXPECT_EQ(selected, k.selected) << k.name;
        EXPECT_EQ(chart.DirectionMode, mode) << k.name;
        EXPECT_EQ(chart.ChartPositions[2][0], 123456) << k.name;
        if (k.copyMode < 0) {
            EXPECT_FALSE(p.chart) << k.name;
            EXPECT_TRUE(p.formulas.empty()) << k.name;
            EXPECT_EQ(p.error.isEmpty(), k.status != ScanStatus::Failed) << k.name;
            continue;
        }
        ASSERT_TRUE(p.chart) << k.name;
        EXPECT_EQ(p.chart->DirectionMode, k.copyMode) << k.name;
        EXPECT_EQ(p.chart->ChartPositions[2][0], k.copyMode == SolarArcV1 && !k.selected.empty() ? 654321 : 123456)
            << k.name;
        EXPECT_EQ(p.formulas.size(), 11u) << k.name;
    }
}
