// The Analysis menu's two reports, run over recorded steps.
#include "shell/menureports.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace shell;

namespace {
// Steps that record what they were asked, with special points 1 and 7 and user
// point 0 shown.
PointReportSteps RecordingPointSteps(QStringList& log) {
    PointReportSteps s;
    s.clear = [&] { log << "clear"; };
    s.specialShown = [](int i) { return i == 1 || i == 7; };
    s.userShown = [](int i) { return i == 0; };
    s.specialFocus = [&](int i) { log << QStringLiteral("special %1").arg(i); };
    s.userFocus = [&](int i) { log << QStringLiteral("user %1").arg(i); };
    s.listMeanings = [&] { log << "meanings"; };
    s.lineBreak = [&] { log << "break"; };
    s.showReport = [&] { log << "show"; };
    return s;
}
}  // namespace

TEST(PointReport, EachShownPointFocusedThenItsMeaningsThenTheReportTab) {
    QStringList log;
    EXPECT_EQ(RunPointReport(RecordingPointSteps(log)), 3);
    EXPECT_EQ(log, (QStringList{"clear", "special 1", "meanings", "break", "special 7", "meanings", "break",
                                "user 0", "meanings", "break", "show"}));

    // No point shown: nothing read, the pane neither emptied nor brought up (the
    // caller says there is nothing).
    log.clear();
    PointReportSteps none = RecordingPointSteps(log);
    none.specialShown = none.userShown = [](int) { return false; };
    EXPECT_EQ(RunPointReport(none), 0);
    EXPECT_TRUE(log.isEmpty());

    // A missing step: nothing runs.
    log.clear();
    PointReportSteps missing = RecordingPointSteps(log);
    missing.userFocus = {};
    EXPECT_FALSE(PointReportReady(missing));
    EXPECT_EQ(RunPointReport(missing), -1);
    EXPECT_TRUE(log.isEmpty());
}

TEST(MemoFormulaReport, RunsTheCheckedRowsAndWritesTheirMeaningCounts) {
    struct Row { bool checked; QString formula; bool pictures; int meanings; QString column4; } rows[] = {
        {true, "SOr/MOr", true, 3, "old"},
        {false, "MAr/JUr", true, 5, "old"},   // not checked: only emptied
        {true, "VEr/SAr", false, 9, "old"},   // no picture rows: no listing
        {true, "MCr/ASr", true, 0, "old"},    // no meanings: column stays empty
    };
    QStringList log;
    QString appended;
    int current = -1;
    MemoFormulaReportSteps s;
    s.rowCount = [] { return 4; };
    s.checked = [&](int r) { return rows[r - 1].checked; };
    s.formula = [&](int r) {
        current = r;
        return rows[r - 1].formula;
    };
    s.setMeanings = [&](int r, const QString& t) { rows[r - 1].column4 = t; };
    s.prepare = [&] { log << "prepare"; };
    s.evaluate = [&](const QString& f) { log << f; };
    s.pictureRows = [&] { return rows[current - 1].pictures; };
    s.listMeanings = [&] { return rows[current - 1].meanings; };
    s.formulaCount = [] { return 2; };
    s.itemCount = [] { return 7; };
    s.heading = [] { return QStringLiteral("สมชาย"); };
    s.finish = [&] { log << "finish"; };
    s.append = [&](const QString& t) { appended += t; };
    s.showReport = [&] { log << "show"; };

    EXPECT_EQ(RunMemoFormulaReport(s), 3);
    EXPECT_EQ(log, (QStringList{"prepare", "SOr/MOr", "VEr/SAr", "MCr/ASr", "finish", "show"}));
    EXPECT_EQ(rows[0].column4, "3");
    EXPECT_EQ(rows[1].column4, "");
    EXPECT_EQ(rows[2].column4, "");
    EXPECT_EQ(rows[3].column4, "");
    EXPECT_EQ(appended, QStringLiteral("สมชาย 9 pts.\n\nFormula=3, 2 formulas 7 items "));

    // An empty table runs nothing.
    log.clear();
    s.rowCount = [] { return 0; };
    EXPECT_EQ(RunMemoFormulaReport(s), -1);
    EXPECT_TRUE(log.isEmpty());
}
