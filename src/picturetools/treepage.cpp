/*
 * Builds an HTML table of sensitive-point rows grouped by direction and writes it to disk. The
 * rows are sorted, each one is mapped by its sector angle to a slot, and its entry is appended to
 * that slot's cell; the markup is then put together from the finished cells, from 0 through the
 * paired directions to 180. Emptiness is carried by the cell text itself, so the blank filling has
 * to stand between the two passes. Nothing is kept between calls.
 */
#include "picturetools/treepage.h"

#include "engine/nametables.h"
#include "listings/document.h"
#include "listings/htmlpage.h"
#include "listings/midpointtree.h"

#include <algorithm>

namespace picturetools {

namespace {

constexpr int kSlots = 17;   // 0 the header, 1 the 0 row, 2..15 the ± directions, 16 the 180 row
// The non-breaking space keeps an empty table cell from collapsing, and its leading ampersand is
// what Filled tests for.
const QString kBlankCell = QStringLiteral("&nbsp;");

// A factor code of the page; personal points in blue.
QString CodeHtml(int f) {
    // The code is escaped before the colour tag is put around it; escaping afterwards would turn
    // the tag into visible text.
    const QString code = listings::EscapeHtml(engine::FactorCode(engine::Names(), f));
    return IsPersonalPoint(f) ? QStringLiteral("<font color=#0000FF>") + code + QStringLiteral("</font>") : code;
}

QString PlainCode(int f) { return listings::EscapeHtml(engine::FactorCode(engine::Names(), f)); }

// The factors of a row in the notation of the window's family (i is B, j is A, k is C).
QString Notation(const PictureRow& row, const SensitiveTreeOptions& o) {
    const QString i = CodeHtml(row.b), j = CodeHtml(row.a), k = CodeHtml(row.c);
    // B comes before A except in the minus-minus family, where A leads. CheckAR[0] drops C only in
    // the sum-minus family and CheckAR[1] only in the minus-minus family; the other box has no
    // effect there.
    switch (o.family) {
    case FamilySumMinus:
        return o.CheckAR[0] ? i + QStringLiteral("+") + j : i + QStringLiteral("+") + j + QStringLiteral("-") + k;
    case FamilySumPlus: return i + QStringLiteral("+") + j + QStringLiteral("+") + k;
    case FamilyMinusMinus:
        return o.CheckAR[1] ? j + QStringLiteral("-") + i : j + QStringLiteral("-") + i + QStringLiteral("-") + k;
    case FamilyMidpointOfMidpoint: return i + QStringLiteral("/") + j + QStringLiteral("//") + k;
    default: return {};
    }
}

// The ring suffix and the point's codes, without the blue of personal points. A mode other than 0,
// 1 and 2 loses the suffix as well and gives just the blank cell.
QString Header(const HitListRequestCells& r) {
    const QString head = listings::EscapeHtml(listings::TreeRingSuffix(r[kRequestRing])) + QStringLiteral(" ");
    switch (r[kRequestMode]) {
    case 0: return head + PlainCode(r[1]);
    case 1: return head + PlainCode(r[1]) + QStringLiteral("/") + PlainCode(r[2]);
    case 2: return head + PlainCode(r[1]) + QStringLiteral("+") + PlainCode(r[2]) + QStringLiteral("-") + PlainCode(r[3]);
    default: return kBlankCell;
    }
}

// Looks at the first character only: a blank cell begins with the ampersand of its non-breaking
// space, an entry with its bold tag or its orb.
bool Filled(const QString& cell) { return !cell.startsWith(QLatin1Char('&')); }

}  // namespace

// Sorts a copy, so the caller's shown order stays as it is. As the keys are text, "10" comes
// before "9".
std::vector<PictureRow> SensitiveTreeRows(const std::vector<PictureRow>& shownRows) {
    std::vector<PictureRow> rows = shownRows;
    std::stable_sort(rows.begin(), rows.end(), [](const PictureRow& x, const PictureRow& y) {
        return x.cell(SpCPsort) < y.cell(SpCPsort);
    });
    return rows;
}

QString SensitiveTreePageText(const std::vector<PictureRow>& shownRows, const HitListRequestCells& request,
                              const SensitiveTreeOptions& options) {
    std::array<QString, kSlots> cells;
    for (const PictureRow& row : SensitiveTreeRows(shownRows)) {
        const int slot = listings::TreeSlot(row.cell(SpAspAngle));
        // Slot 0 means that the angle names no direction. It is also the header's place, so an
        // entry let through here would be overwritten below.
        if (slot == 0) continue;
        QString entry = QStringLiteral("<b>");
        if (options.CheckTransit) {
            const QString suffix = listings::TreeRingSuffix(row.ring);
            if (!suffix.isEmpty()) entry += listings::EscapeHtml(suffix) + QStringLiteral(" ");
        }
        entry += Notation(row, options) + QStringLiteral("</b>");
        // Even slots 2 to 14 form the left column and take the orb in front. Odd slots take it
        // behind, and so does the 180 row, although its slot 16 is even.
        const QString orb = listings::EscapeHtml(row.cell(SpOrb));
        // The factors stand next to the middle line, the orbs at the outer sides.
        entry = slot % 2 == 0 && slot < 16 ? orb + QStringLiteral(" ") + entry : entry + QStringLiteral(" ") + orb;
        QString& cell = cells[size_t(slot)];
        cell = cell.isEmpty() ? entry : cell + QStringLiteral("<br>") + entry;
    }
    // Filled in only after the last row, because the loop above takes an empty cell to mean that
    // no entry came yet; an earlier blank would stay in front of the first entry.
    for (QString& cell : cells)
        if (cell.isEmpty()) cell = kBlankCell;
    cells[0] = Header(request);

    QString page = QStringLiteral(
        "<html><head><title></title><meta http-equiv='Content-Type' content='text/html; charset=tis-620'><title></title>"
        "<style type='text/css'> <!-- body,td,th {font-family: Tahoma,MS Sans Serif, Arial; font-size:8pt;}"
        "body {margin-left: 2px;margin-top: 2px;margin-right: 2px;margin-bottom: 2px;} --> </style></head>"
        "<body bgcolor='#FFFFFF'>"
        "<table width='300' border='1' cellspacing='0' cellpadding='1'>"
        "<tr><td colspan='4' valign='top' bgcolor='#CCCCFF'><div align='center'><font color='#3300CC'><b>");
    page += cells[0] + QStringLiteral("&nbsp;</b></font></div></td></td></tr>");

    // Writes a direction that has no opposite side: one cell spans both middle columns and the
    // angle stands at both ends without a sign.
    auto whole = [&](const QString& angle, int slot) {
        if (options.filter && !Filled(cells[size_t(slot)])) return;
        page += QStringLiteral("<tr bgcolor='#FFFFCC'><td valign='top'><div align='center'>") + angle +
                QStringLiteral("</div></td><td colspan='2' valign='top'><div align='center'>") + cells[size_t(slot)] +
                QStringLiteral("</div></td><td valign='top'><div align='center'>") + angle +
                QStringLiteral("</div></td></tr>");
    };
    whole(QStringLiteral("0"), 1);
    for (const listings::TreePairedRow& p : listings::kTreePairedRows) {
        const QString& left = cells[size_t(p.plus)];
        const QString& right = cells[size_t(p.plus + 1)];
        if (options.filter && !(Filled(left) && Filled(right))) continue;
        const QString angle = QString::fromLatin1(p.angle);
        // The widths of the four columns, 13, 37, 37 and 13 percent, add up to 100.
        const bool first = p.plus == 2;   // the first pair row carries the column widths
        page += QStringLiteral("<tr") + (p.yellow ? QStringLiteral(" bgcolor='#FFFFCC'") : QString()) +
                (first ? QStringLiteral("><td width='13%' valign='top'>") : QStringLiteral("><td valign='top'>")) +
                QStringLiteral("<div align='center'>") + angle + QStringLiteral("</div></td>") +
                (first ? QStringLiteral("<td width='37%' valign='top'>") : QStringLiteral("<td valign='top'>")) +
                QStringLiteral("<div align='right'>") + left + QStringLiteral("</div></td>") +
                (first ? QStringLiteral("<td width='37%' valign='top'>") : QStringLiteral("<td valign='top'>")) +
                QStringLiteral("<div align='left'>") + right + QStringLiteral("</div></td>") +
                (first ? QStringLiteral("<td width='13%' valign='top'>") : QStringLiteral("<td valign='top'>")) +
                QStringLiteral("<div align='center'>-") + angle + QStringLiteral("</div></td></tr>");
    }
    whole(QStringLiteral("180"), 16);
    page += QStringLiteral("</table></body></html>");
    return page;
}

SensitiveTreeWrite WriteSensitiveTreePage(const QString& folder, const std::vector<PictureRow>& shownRows,
                                          const HitListRequestCells& request, const SensitiveTreeOptions& options) {
    SensitiveTreeWrite w;
    // The path is set before the attempt, so a caller can name the file in its message when the
    // writing fails.
    w.path = listings::HtmlPagePath(folder, kSensitiveTreePage);
    w.written = listings::WriteHtmlPageText(w.path, SensitiveTreePageText(shownRows, request, options), &w.error);
    return w;
}

}  // namespace picturetools
