/*
 * Runs two reports as fixed orders of steps that the caller supplies as callbacks. Each runner
 * asks its Ready check first, then drives the steps and returns how many points or formulas it
 * ran, or -1 when it refuses to start. The formula report also closes with a text built from its
 * totals.
 */
#include "shell/menureports.h"

namespace shell {

bool PointReportReady(const PointReportSteps& s) {
    // Calling an empty std::function throws, so every step is tested before clear can wipe the
    // pane.
    return s.clear && s.specialShown && s.userShown && s.specialFocus && s.userFocus && s.listMeanings &&
           s.lineBreak && s.showReport;
}

int RunPointReport(const PointReportSteps& s) {
    if (!PointReportReady(s)) return -1;
    bool any = false;
    for (int i = 0; i <= 8 && !any; ++i) any = s.specialShown(i) || s.userShown(i);
    // Nothing to read: the pane keeps what it shows.
    if (!any) return 0;
    s.clear();
    int read = 0;
    // Visibility is read before each point: a focus may show or hide glyphs.
    for (int i = 0; i <= 8; ++i) {
        if (!s.specialShown(i)) continue;
        s.specialFocus(i);
        s.listMeanings();
        s.lineBreak();
        ++read;
    }
    for (int i = 0; i <= 8; ++i) {
        if (!s.userShown(i)) continue;
        s.userFocus(i);
        s.listMeanings();
        s.lineBreak();
        ++read;
    }
    s.showReport();
    return read;
}

bool MemoFormulaReportReady(const MemoFormulaReportSteps& s) {
    return s.rowCount && s.checked && s.formula && s.setMeanings && s.prepare && s.evaluate && s.pictureRows &&
           s.listMeanings && s.formulaCount && s.itemCount && s.heading && s.finish && s.append && s.showReport;
}

// With 3 formulas run, 12 counted and 30 items, the heading is followed by " 42 pts.", a blank
// line and "Formula=3, 12 formulas 30 items ". The sum is widened to 64 bits so two large ints
// cannot overflow.
QString MemoFormulaReportTrailer(const QString& heading, int formulasRun, int formulaCount, int itemCount) {
    return heading + u' ' + QString::number(qint64(formulaCount) + itemCount) + QStringLiteral(" pts.\n\n") +
           QStringLiteral("Formula=") + QString::number(formulasRun) + QStringLiteral(", ") +
           QString::number(formulaCount) + QStringLiteral(" formulas ") + QString::number(itemCount) +
           QStringLiteral(" items ");
}

int RunMemoFormulaReport(const MemoFormulaReportSteps& s) {
    if (!MemoFormulaReportReady(s)) return -1;
    const int rows = s.rowCount();
    if (rows <= 0) return -1;
    s.prepare();
    int run = 0;
    for (int r = 1; r <= rows; ++r) {
        // Blanked for unchecked rows too, so no count from an earlier run stays beside a skipped
        // row.
        s.setMeanings(r, QString());
        if (!s.checked(r)) continue;
        s.evaluate(s.formula(r));
        ++run;
        if (!s.pictureRows()) continue;
        const int had = s.listMeanings();
        if (had > 0) s.setMeanings(r, QString::number(had));
    }
    s.finish();
    s.append(MemoFormulaReportTrailer(s.heading(), run, s.formulaCount(), s.itemCount()));
    s.showReport();
    return run;
}

}  // namespace shell
