#pragma once
// The two reports of the Analysis menu as fixed sequences of steps: the points
// report (item 25: the interpretations of what falls on each shown special and
// user point) and the temporary formula table report (item 31). The steps are the
// services of other parts (the glyph double-clicks, the meaning listings, the
// temporary formula window); a report runs only when every step it needs is there.
#include <QString>
#include <functional>

namespace shell {

struct PointReportSteps {
    std::function<void()> clear;               // empty the report pane
    std::function<bool(int slot)> specialShown;   // lblStarSpacial(slot) visible, 0..8
    std::function<bool(int slot)> userShown;      // imgStarO(slot) visible, 0..8
    std::function<void(int slot)> specialFocus;   // the label's double-click: focus and hits
    std::function<void(int slot)> userFocus;      // the glyph's double-click
    std::function<void()> listMeanings;        // ListHitMeanings(0, 0, all rows): appends
    std::function<void()> lineBreak;           // appends a line break
    std::function<void()> showReport;          // the report tab and its first page
};
bool PointReportReady(const PointReportSteps& s);
// The number of points read into the pane; 0 when no point is shown (the pane is
// left as it was), -1 when a step is missing (nothing runs).
int RunPointReport(const PointReportSteps& s);
// Said instead of a report of the special and user points (to the pane or to the
// browser) when none is shown.
inline const QString kNoPointsToReportText = QStringLiteral("ไม่มีสมการกำหนดเองที่แสดงบนดวง ไม่มีข้อมูลให้อ่าน");
// Said instead of the daily Sun page when its day cannot be worked out: the typed
// birth date is a day the birth date picker cannot hold (the page is the chart of the
// picker's day), or the Sun reaches no Midheaven on that day at the birth place.
inline const QString kDailySunTypedDayText = QStringLiteral(
    "ผูกดวงอาทิตย์จรประจำวันไม่ได้ เพราะวันเกิดที่พิมพ์ไว้อยู่นอกช่วงของช่องเลือกวันเกิด (ค.ศ. 1601 ถึง 9999)\r\n"
    "ดวงอาทิตย์จรประจำวันผูกจากวันในช่องเลือกวันเกิดเท่านั้น");
inline const QString kDailySunNoCulminationText =
    QStringLiteral("ผูกดวงอาทิตย์จรประจำวันไม่ได้ เพราะหาเวลาที่ดวงอาทิตย์ทับเส้นเมอริเดียน (MC) ของวันนี้ ณ สถานที่เกิดไม่พบ");

// The temporary formula table, read and written by row 1..rowCount.
struct MemoFormulaReportSteps {
    std::function<int()> rowCount;                     // lvwFormula rows; 0 when the window is closed
    std::function<bool(int row)> checked;
    std::function<QString(int row)> formula;           // column 1
    std::function<void(int row, const QString&)> setMeanings;   // column 4
    std::function<void()> prepare;     // ring buttons, user glyphs 10 and 11, empty pane, counters 0, hourglass
    std::function<void(const QString& formula)> evaluate;   // into txtFormula, JU in mode "3", CalcFormula
    std::function<bool()> pictureRows;                 // the picture result list has rows
    std::function<int()> listMeanings;                 // ListMemoFormulaMeanings(0, 0, all): FormulaHadMeanings
    std::function<int()> formulaCount;                 // ReportFormulaCount
    std::function<int()> itemCount;                    // ReportItemCount
    std::function<QString()> heading;                  // lblShow(0)
    std::function<void()> finish;                      // normal pointer
    std::function<void(const QString&)> append;
    std::function<void()> showReport;
};
bool MemoFormulaReportReady(const MemoFormulaReportSteps& s);
// Runs the checked rows; returns the number of formulas run, or -1 when the report
// cannot run (a step missing, the window closed or empty).
int RunMemoFormulaReport(const MemoFormulaReportSteps& s);
// The closing lines: heading, the points total, and the counts.
QString MemoFormulaReportTrailer(const QString& heading, int formulasRun, int formulaCount, int itemCount);

}  // namespace shell
