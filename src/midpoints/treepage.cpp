/*
 * Copies the hit list's rows, sorts them into angle slots and lays them out as one page with two
 * tables, a tree of angle rows and a cross. The slots and counters are filled in one pass before
 * anything is drawn, since the tree's top row already shows the totals. Both tables then draw on
 * the same slots. Writing builds the page, turns it into text and saves it.
 */
#include "midpoints/treepage.h"

#include "engine/nametables.h"
#include "listings/htmlpage.h"
#include "listings/midpointtree.h"

namespace midpoints {

namespace {

using listings::Cell;
using listings::Row;
using listings::Span;
using listings::Table;

// Slot 0 holds the title and slots 1 to 16 the angle classes: 1 is 0 degrees, 16 is 180, and each
// pair between them has its plus side on an even number and its minus side on the next.
constexpr int kSlots = 17;
constexpr int kLastCopiedSubItem = 19;
constexpr int kFirstPointIndex = 23;   // manual, user and other non-factor points
constexpr int kUserRingCode = 100;     // the ring codes of the user and derived point rows
constexpr int kUnreadable = 9999;      // a factor cell that is no number: no factor of the tables

const QString kYellow = QStringLiteral("#FFFFCC");

// Blanks around the number are allowed. The fallback 9999 is no personal point and lies above
// kFirstPointIndex, so an unreadable A gets no ring suffix.
int Factor(const QString& cell) {
    bool ok = false;
    const int v = cell.trimmed().toInt(&ok);
    return ok ? v : kUnreadable;
}

bool Personal(int f) { return f >= 0 && f <= 5; }

QString Code(int f) { return engine::FactorCode(engine::Names(), f); }

// The formula text q of a row and its ring suffix, bold.
std::vector<Span> EntryText(const search::HitRow& row, bool checkTransit) {
    bool ringOk = false;
    const int ring = row.cells[search::ColStarType].trimmed().toInt(&ringOk);
    listings::TreeEntry e;
    e.a = Factor(row.cells[search::ColI]);
    e.b = Factor(row.cells[search::ColJ]);
    e.reflected = row.cells[search::ColK] == QStringLiteral("-");
    e.derived = ringOk && ring >= kUserRingCode;
    e.notation = row.cells[search::ColNotation];
    std::vector<Span> out;
    // The suffix needs an A below 23, a ring cell that reads as a number and a ring that has a
    // suffix.
    if (e.a < kFirstPointIndex && checkTransit) {
        const QString suffix = ringOk ? listings::TreeRingSuffix(ring) : QString();
        if (!suffix.isEmpty()) out.push_back(listings::TextSpan(suffix + QStringLiteral(" "), true));
    }
    const std::vector<Span> entry = listings::TreeEntrySpans(e);
    out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

// Kinds 0 to 2 build the title from the stored request: kind 1 with factors 3 and 7 gives the ring
// suffix, then their two codes joined by a slash. Any other kind takes the first header box as it
// stands, without a suffix.
QString Title(const MidpointListingCopy& copy) {
    const auto& r = copy.HitListRequest;
    const QString head = listings::TreeRingSuffix(r[5]) + QStringLiteral(" ");
    switch (r[0]) {
    case 0: return head + Code(r[1]);
    case 1: return head + Code(r[1]) + QStringLiteral("/") + Code(r[2]);
    case 2: return head + Code(r[1]) + QStringLiteral("+") + Code(r[2]) + QStringLiteral("-") + Code(r[3]);
    default: return copy.zavIzidado[0];
    }
}

// A cell holding one centred (or left/right) division; an empty slot shows a blank.
Cell SlotCell(std::vector<Span> spans, const QString& align, const QString& valign = QStringLiteral("top")) {
    Cell c;
    c.valign = valign;
    if (spans.empty()) {
        Span blank;
        blank.kind = Span::Blank;
        spans.push_back(blank);
    }
    c.blocks.push_back(listings::FlowBlock(std::move(spans), align));
    return c;
}

Cell TextCell(const QString& text) { return SlotCell({listings::TextSpan(text)}, QStringLiteral("center")); }

}  // namespace

MidpointListingCopy CopyMainMidpointList(const std::vector<search::HitRow>& mainRows,
                                         const search::HitListState& mainState) {
    MidpointListingCopy copy;
    for (size_t i = 0; i < copy.zavIzidado.size(); ++i) copy.zavIzidado[i] = mainState.zavIzidado[i];
    copy.HitListRequest = mainState.HitListRequest;
    copy.rows.reserve(mainRows.size());
    for (const search::HitRow& from : mainRows) {
        search::HitRow row;
        // Sub-items count from 1, so cell 0 of the copy keeps its default.
        for (int k = 1; k <= kLastCopiedSubItem; ++k) row.cells[size_t(k)] = from.cells[size_t(k)];
        copy.rows.push_back(std::move(row));
    }
    // Slots are later filled in row order, so this sort settles the order of the entries within
    // each slot.
    search::SortHitRows(copy.rows, search::ColSort5);
    return copy;
}

MidpointListingPage BuildMidpointListing(const MidpointListingCopy& copy, const MidpointListingOptions& options) {
    MidpointListingPage page;
    std::array<std::vector<Span>, kSlots> bins;
    for (const search::HitRow& row : copy.rows) {
        const int s = listings::TreeSlot(row.cells[search::ColAspect]);
        if (s == 0) continue;   // no class: never joined to the class of the row before
        const int a = Factor(row.cells[search::ColI]);
        const int b = Factor(row.cells[search::ColJ]);
        if (a == b) ++page.single;
        // One row can add 2: A = 0 with B = 5 counts twice, and so does A = B = 3, which also
        // raises single by one.
        page.personal += (Personal(a) ? 1 : 0) + (Personal(b) ? 1 : 0);

        const std::vector<Span> entry = EntryText(row, options.CheckTransit);
        const Span orb = listings::TextSpan(row.cells[search::ColOrb]);
        const Span blank = listings::TextSpan(QStringLiteral(" "));
        std::vector<Span>& slot = bins[size_t(s)];
        // The break goes between entries and not before the first, so a slot without rows stays
        // empty, which is what has() tests.
        if (!slot.empty()) slot.push_back(listings::BreakSpan());
        // Slot 16 is even too, but it spans the middle of its row, so its orb comes last as on the
        // minus side.
        if (s % 2 == 0 && s < 16) {   // the positive angles: the orb on the outer side, left
            slot.push_back(orb);
            slot.push_back(blank);
            slot.insert(slot.end(), entry.begin(), entry.end());
        } else {
            slot.insert(slot.end(), entry.begin(), entry.end());
            slot.push_back(blank);
            slot.push_back(orb);
        }
    }
    // Slot 0 is free for the title because rows of class 0 were skipped above.
    bins[0] = {listings::TextSpan(Title(copy))};
    auto has = [&](int s) { return !bins[size_t(s)].empty(); };
    const bool all = !options.filter;

    Table tree = listings::MidpointTreeFrame();
    tree.rows.push_back(listings::TreeSpanRow(QStringLiteral("#CCCCFF"), TextCell(QString::number(page.single)),
                                              SlotCell(bins[0], QStringLiteral("center")),
                                              TextCell(QString::number(page.personal))));

    auto whole = [&](const QString& angle, int slot) {
        if (!has(slot) && !all) return;
        tree.rows.push_back(listings::TreeSpanRow(kYellow, TextCell(angle),
                                                  SlotCell(bins[size_t(slot)], QStringLiteral("center")), TextCell(angle)));
    };
    whole(QStringLiteral("0"), 1);
    for (const listings::TreePairedRow& p : listings::kTreePairedRows) {
        const int minus = p.plus + 1;
        // With the filter on, a pair is drawn only if both its sides hold entries.
        if (!(all || (has(p.plus) && has(minus)))) continue;
        // Only the pair at slot 2 sets widths, and its four cells fill the row: 15 + 35 + 35 + 15
        // = 100 percent.
        const QString width = p.plus == 2 ? QStringLiteral("15%") : QString();
        const QString sideWidth = p.plus == 2 ? QStringLiteral("35%") : QString();
        Row r;
        if (p.yellow) r.background = kYellow;
        Cell open = TextCell(QString::fromLatin1(p.angle));
        open.width = width;
        Cell left = SlotCell(bins[size_t(p.plus)], QStringLiteral("right"));
        left.width = sideWidth;
        Cell right = SlotCell(bins[size_t(minus)], QStringLiteral("left"));
        right.width = sideWidth;
        Cell close = TextCell(QStringLiteral("-") + QString::fromLatin1(p.angle));
        close.width = width;
        r.cells = {open, left, right, close};
        tree.rows.push_back(r);
    }
    whole(QStringLiteral("180"), 16);
    page.body.blocks.push_back(listings::TableOf(tree));

    // The cross of the 45-degree family, always whole.
    page.body.add(listings::BreakSpan()).add(listings::BreakSpan());
    // The filter is not asked here, so an entry it keeps out of the tree can still show in the
    // cross.
    auto crossCell = [&](int slot, const QString& width, const QString& height) {
        Cell c = SlotCell(bins[size_t(slot)], QStringLiteral("center"), QString());
        c.width = width;
        c.height = height;
        return c;
    };
    Span centreTitle = listings::TextSpan(Title(copy), true);
    centreTitle.fontSize = 3;
    Cell centre = SlotCell({centreTitle}, QStringLiteral("center"), QString());
    centre.background = QStringLiteral("#ECECFF");
    page.body.blocks.push_back(listings::TableOf(listings::TreeCrossTable(crossCell, centre)));
    return page;
}

QString MidpointListingPageText(const MidpointListingPage& page) {
    return listings::HtmlPageText(QString(), listings::kTreePageStyle, page.body);
}

MidpointListingWrite WriteMidpointListingHtml(const QString& folder, const MidpointListingCopy& copy,
                                              const MidpointListingOptions& options) {
    // The page is returned even when the write fails, so the caller must go by the written flag.
    MidpointListingWrite w;
    w.page = BuildMidpointListing(copy, options);
    w.path = listings::HtmlPagePath(folder, kMidpointListingPage);
    w.written = listings::WriteHtmlPageText(w.path, MidpointListingPageText(w.page), &w.error);
    return w;
}

}  // namespace midpoints
