/*
 * Turns rows of the arm list into what a click shows, what a tick keeps and what the report
 * prints. ArmRowClick reads the chart and the lookups and leaves the row alone, while
 * CollectArmRow writes into the row's report slot. ArmReport later prints from those slots without
 * looking meanings up again, so the collecting has to come first.
 */
#include "midpoints/armtexts.h"

#include "listings/reportpane.h"

namespace midpoints {

namespace {

const QString kBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
const QString kReflected = QStringLiteral("สะท้อน");

// Guards the array indexing in ArmRowClick: factors and rings go into the chart's tables there
// without a further check.
bool RowValid(const ArmRow& r) {
    return engine::ValidFactor(r.arm) && engine::ValidFactor(r.partner) && engine::ValidFactor(r.point) &&
           r.midpointRing >= 0 && r.midpointRing < kArmRingCount && r.pointRing >= 0 && r.pointRing < kArmRingCount;
}

// Calling an empty std::function throws, so a missing name lookup yields an empty name.
QString NameOf(const std::function<QString(int)>& name, int f) { return name ? name(f) : QString(); }

// "arm/i=j", with "สะท้อน" after it on a reflected row.
QString PictureHeading(const std::function<QString(int)>& name, int arm, int i, int j, bool reflected) {
    return NameOf(name, arm) + u'/' + NameOf(name, i) + u'=' + NameOf(name, j) + (reflected ? kReflected : QString());
}

}  // namespace

// An invalid row returns the default ArmClick, whose factors are 0, a valid factor number; the
// empty marks and text tell the two apart.
ArmClick ArmRowClick(const ArmRow& row, const engine::ChartState& chart, const MeaningLookups& lookups) {
    ArmClick c;
    if (!RowValid(row)) return c;
    const int k = row.arm, i = row.partner, j = row.point, R = row.midpointRing, S = row.pointRing;
    c.arm = k;
    c.partner = i;
    c.point = j;

    ArmMarks& m = c.marks;
    m.hiddenAspectLines = {0, 1, 2};
    m.circles = {{0, k, R}, {1, i, R}, {3, j, S}};
    const auto& ringR = chart.ChartPositions[size_t(R)];
    // Taken from the chart passed in, not from row.midpoint; the order of indices is ring, i, k.
    const Angle M = chart.MidpointTable[size_t(R)][size_t(i)][size_t(k)];
    m.aspectLine = {1, M, chart.ChartPositions[size_t(S)][size_t(j)]};
    m.aspectRing = 0;
    m.aspectIndex = row.aspectClass;
    m.pictureLines = {{6, ringR[size_t(k)], ringR[size_t(i)]}, {7, ringR[size_t(k)], M}, {8, ringR[size_t(i)], M}};
    m.picturePoint = M;
    m.pictureMarker = 2;

    const auto plain = [&lookups](int c1, int c2, int c3) {
        return lookups.plain ? lookups.plain(2, c1, c2, c3) : QString();
    };
    // The lookups count factors from 1, the rows from 0: k = 0, i = 1, j = 4 asks for (1, 2, 5)
    // here and for (5, 5, 2) in the second block.
    const QString t1 = plain(k + 1, i + 1, j + 1);
    if (!t1.isEmpty()) c.text += PictureHeading(lookups.name, k, i, j, row.reflected) + kBreak + t1 + kTwoBreaks;
    const QString t2 = plain(j + 1, j + 1, i + 1);
    if (!t2.isEmpty())
        c.text += NameOf(lookups.name, j) + u'+' + NameOf(lookups.name, j) + u'-' + NameOf(lookups.name, i) + kBreak +
                  t2 + kTwoBreaks;
    return c;
}

// Needs row.checked set beforehand. Unticking leaves the old angle and orb in place; the emptied
// meaning line alone keeps the row out of the report.
void CollectArmRow(ArmRow& row, const MeaningLookups& lookups) {
    ArmReportData& d = row.report;
    d.arm = row.arm;
    d.partner = row.partner;
    d.point = row.point;
    if (!row.checked || !RowValid(row)) {
        d.meaningLine.clear();
        return;
    }
    const QString t = lookups.meaning ? lookups.meaning(2, row.arm + 1, row.partner + 1, row.point + 1) : QString();
    d.meaningLine = listings::MeaningFirstLine(t);
    // Copied as text at this moment, so ArmReport prints the values as they stood when the row was
    // ticked.
    d.angle = ArmSubItemText(row, 15);
    d.orb = ArmSubItemText(row, 4);
}

void CheckAllArmRows(std::vector<ArmRow>& rows, bool checked, const MeaningLookups& lookups) {
    for (ArmRow& row : rows) {
        // Must precede CollectArmRow, which reads the flag and would otherwise empty the meaning
        // line.
        row.checked = checked;
        if (checked) CollectArmRow(row, lookups);
        else row.report.meaningLine.clear();
    }
}

listings::Document ArmReport(const std::vector<ArmRow>& rows, int armFactor,
                             const std::function<QString(int factor)>& name) {
    listings::Document doc;
    listings::AppendReportRun(doc, NameOf(name, armFactor), true, false);
    doc.lineBreak();
    for (const ArmRow& row : rows) {
        const ArmReportData& d = row.report;
        // The meaning line, not row.checked, decides: a ticked row whose meaning came out empty is
        // left out too.
        if (d.meaningLine.isEmpty()) continue;
        QString line = d.meaningLine;
        // One line break ends the entry, whether or not the meaning line brought one.
        if (line.endsWith(kBreak)) line.chop(kBreak.size());
        listings::AppendReportLine(doc, PictureHeading(name, d.arm, d.partner, d.point, row.reflected),
                                   u'[' + d.angle + u'|' + d.orb + QStringLiteral("] ") + line);
    }
    return doc;
}

}  // namespace midpoints
