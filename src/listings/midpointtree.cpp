/*
 * Turns hit rows into midpoint trees and sets the finished trees on a page. Each table builder
 * first runs FillSlots, which drops every row's entry into a bin by its angle label and raises the
 * counters, and then lays the bins out as a linear tree or a 3 x 3 cross. The slot numbers given
 * by TreeSlot tie the bins, the orb placement and both layouts together, so they can only change
 * together. The counters belong to the caller and add up over several trees, so TreePageHeading
 * has to run after the last tree that it should count.
 */
#include "listings/midpointtree.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "listings/htmlpage.h"

namespace listings {

namespace {

// Slots run from 1 to 16; bin 0 is left for rows that come before any known angle label, and
// neither layout draws it.
constexpr int kSlots = 17;
constexpr int kLastPersonalPoint = 5;
constexpr int kFirstPointIndex = 23;   // manual, user and special points
constexpr int kDerivedRingCode = 100;  // the ring codes of the user, special and derived rows

// Written without # because FactorCodeHtmlColor adds the sign itself; kYellow goes straight into a
// row's background and so carries its own.
const QString kRed = QStringLiteral("FF0000");
const QString kYellow = QStringLiteral("#FFFFCC");

using Bins = std::array<std::vector<Span>, kSlots>;

QString Code(int index) { return engine::FactorCode(engine::Names(), index); }

bool Personal(int index) { return index >= 0 && index <= kLastPersonalPoint; }

std::vector<Span> EntryText(const search::HitRow& row) {
    TreeEntry e;
    e.a = row.cells[search::ColI].toInt();
    e.b = row.cells[search::ColJ].toInt();
    e.reflected = row.cells[search::ColK] == QStringLiteral("-");
    e.derived = row.cells[search::ColStarType].toInt() >= kDerivedRingCode;
    e.notation = row.cells[search::ColNotation];
    return TreeEntrySpans(e, QStringLiteral("#FF0099"));
}

// Sorts the rows into the bins and raises the counters; the numbers of this tree
// alone come back in `own` (single hits, personal entries).
Bins FillSlots(const std::vector<search::HitRow>& rows, TreeCounters& counters, std::array<int, 2>& own) {
    // The page counters and own are raised in step, but own starts at zero for each tree. A row
    // with a = b = 3 adds 1, 2 and 1 to the three page counters; a row 3/9 adds 0, 1 and 2.
    // Counting doesn't depend on the slot, so a row counts even when the chosen layout has no cell
    // for its angle.
    Bins bins;
    int slot = 0;
    for (const search::HitRow& row : rows) {
        const int s = TreeSlot(row.cells[search::ColAspect]);
        if (s > 0) slot = s;   // an unknown label keeps the slot of the row before it
        const int a = row.cells[search::ColI].toInt();
        const int b = row.cells[search::ColJ].toInt();
        if (a == b) {
            ++counters[0];
            ++own[0];
        }
        const int personal = (a <= kLastPersonalPoint ? 1 : 0) + (b <= kLastPersonalPoint ? 1 : 0);
        counters[1] += personal;
        own[1] += personal;
        counters[2] += a == b ? 1 : 2;

        std::vector<Span> entry = EntryText(row);
        const Span orb = TextSpan(row.cells[search::ColOrb]);
        // The even slots 2 to 14 are the plus sides, drawn in the right-aligned left column of the
        // linear tree. Putting the orb last there and first on the minus side makes the orbs of
        // both sides meet at the middle line. Slot 16 is even too but stands for 180, which has no
        // opposite side, so the range stops at 14.
        const bool orbAfter = slot >= 2 && slot <= 14 && slot % 2 == 0;   // +22.5 .. +157.5
        std::vector<Span>& target = bins[size_t(slot)];
        if (!target.empty()) target.push_back(BreakSpan());
        if (orbAfter) {
            target.insert(target.end(), entry.begin(), entry.end());
            target.push_back(TextSpan(QStringLiteral(" ")));
            target.push_back(orb);
        } else {
            target.push_back(orb);
            target.push_back(TextSpan(QStringLiteral(" ")));
            target.insert(target.end(), entry.begin(), entry.end());
        }
    }
    return bins;
}

// Always yields exactly one block with at least one span: an empty bin gets a Blank span, so the
// cell is never without content. MidpointTreeTable relies on that block when it calls front() on
// the title cell.
Cell CellOf(std::vector<Span> spans, const QString& align, const QString& width = {}) {
    Cell c;
    c.valign = QStringLiteral("top");
    c.align = align;
    c.width = width;
    if (spans.empty()) {
        Span blank;
        blank.kind = Span::Blank;
        spans.push_back(blank);
    }
    c.blocks.push_back(FlowBlock(std::move(spans)));
    return c;
}

Cell LabelCell(const QString& text, const QString& width = {}) {
    return CellOf({TextSpan(text)}, QStringLiteral("center"), width);
}

// Mode 0 would fall through to the label here, which is why both title functions deal with mode 0
// before calling this.
std::vector<Span> Picture(const TreeRequest& r) {
    switch (r.mode) {
    case 1: return {TextSpan(Code(r.a) + QStringLiteral("/") + Code(r.b))};
    case 2: return {TextSpan(Code(r.a) + QStringLiteral("+") + Code(r.b) + QStringLiteral("-") + Code(r.c))};
    default: return {TextSpan(r.label)};
    }
}

std::vector<Span> LinearTitle(const TreeRequest& r) {
    if (r.mode != 0) return Picture(r);
    Span degree = TextSpan(engine::FormatDegMin(r.position));
    degree.fontSize = 2;
    return {TextSpan(Code(r.a) + QStringLiteral(" ")), degree};
}

// Only midpoints and A+B-C pictures get the ring letters in front; other modes show the label as
// it stands. Picture returns a single span in each case, so front() is valid.
std::vector<Span> TableTitle(const TreeRequest& r) {
    if (r.mode == 0) return {TextSpan(Code(r.a))};
    if (r.mode != 1 && r.mode != 2) return Picture(r);
    std::vector<Span> out = Picture(r);
    out.front().text.prepend(TreeRingSuffix(r.ring) + QStringLiteral(" "));
    return out;
}

}  // namespace

Table MidpointTreeFrame() {
    Table t;
    t.width = QStringLiteral("260");
    t.border = 1;
    t.cellspacing = 0;
    t.cellpadding = 1;
    return t;
}

// The middle cell spans two columns, so these three cells fill the same four columns as a row with
// an angle on each side.
Row TreeSpanRow(const QString& background, const Cell& open, Cell middle, const Cell& close) {
    Row r;
    r.background = background;
    middle.colspan = 2;
    r.cells = {open, std::move(middle), close};
    return r;
}

// The slot cells come from the caller's function, called once for each of the eight outer slots
// during this call. The height is passed for the left cell of each row only, as one cell's height
// sets that of its row.
Table TreeCrossTable(const TreeSlotCell& slotCell, const Cell& centre) {
    const QString h = QStringLiteral("85");
    Row r1;
    r1.cells = {slotCell(4, QStringLiteral("33%"), h), slotCell(1, QStringLiteral("34%"), {}),
                slotCell(5, QStringLiteral("33%"), {})};
    Row r2;
    r2.cells = {slotCell(8, {}, h), centre, slotCell(9, {}, {})};
    Row r3;
    r3.cells = {slotCell(12, {}, h), slotCell(16, {}, {}), slotCell(13, {}, {})};
    Table t = MidpointTreeFrame();
    t.rows = {r1, r2, r3};
    return t;
}

QString TreeRingSuffix(int ring) {
    const auto& suffixes = engine::Names().RingSuffixes;
    return ring >= 0 && ring < int(suffixes.size()) ? suffixes[size_t(ring)] : QString();
}

// The order of the tests decides the look. Two different factors are always drawn as a midpoint,
// whatever derived says: 0/3 has both codes red, while 3/9 has 3 blue and 9 plain. For a single
// factor, derived is tested before the index, so a derived point of index 23 or more still loses
// its two ring letters and takes derivedColour. When reflected, derived has no effect.
std::vector<Span> TreeEntrySpans(const TreeEntry& e, const QString& derivedColour) {
    std::vector<Span> out;
    if (e.a != e.b) {
        const bool both = Personal(e.a) && Personal(e.b);
        auto code = [both](int f) { return both ? FactorCodeHtmlColor(f, kRed) : FactorCodeHtml(f); };
        if (e.reflected) out.push_back(TextSpan(QStringLiteral("(")));
        out.push_back(code(e.a));
        out.push_back(TextSpan(QStringLiteral("/")));
        out.push_back(code(e.b));
        if (e.reflected) out.push_back(TextSpan(QStringLiteral(")")));
    } else if (!e.reflected) {
        if (e.derived)
            out.push_back(TextSpan(e.notation.mid(2), false, derivedColour));
        else if (e.a >= kFirstPointIndex)
            out.push_back(TextSpan(e.notation));
        else
            out.push_back(FactorCodeHtmlColor(e.a, kRed));
    } else if (e.a >= kFirstPointIndex) {
        out.push_back(TextSpan(e.notation));
    } else {
        out.push_back(TextSpan(QStringLiteral("-")));
        out.push_back(FactorCodeHtmlColor(e.a, kRed));
    }
    // Set at the end for all spans at once, because the code helpers build theirs with bold off.
    for (Span& s : out) s.bold = true;
    return out;
}

// The slot is the position in this list plus one, so the order of the labels is fixed: each plus
// angle has an even slot and its minus angle the next one. Matching is by text after trimming;
// "-45" is at position 4 and gives 5, while "45.0" gives 0.
int TreeSlot(const QString& angleLabel) {
    static const QStringList kLabels = {
        QStringLiteral("0"),      QStringLiteral("22.5"),  QStringLiteral("-22.5"), QStringLiteral("45"),
        QStringLiteral("-45"),    QStringLiteral("67.5"),  QStringLiteral("-67.5"), QStringLiteral("90"),
        QStringLiteral("-90"),    QStringLiteral("112.5"), QStringLiteral("-112.5"), QStringLiteral("135"),
        QStringLiteral("-135"),   QStringLiteral("157.5"), QStringLiteral("-157.5"), QStringLiteral("180")};
    const int i = int(kLabels.indexOf(angleLabel.trimmed()));
    return i < 0 ? 0 : i + 1;
}

Table MidpointTreeTable(const std::vector<search::HitRow>& rows, const TreeRequest& request, bool orb2230,
                        TreeCounters& counters) {
    std::array<int, 2> own{};
    Bins bins = FillSlots(rows, counters, own);
    Table t = MidpointTreeFrame();

    std::vector<Span> title = LinearTitle(request);
    for (Span& s : title) s.bold = true;
    Cell titleCell = CellOf(title, QStringLiteral("center"));
    // Only spans without a size are set to 3, which keeps the smaller size 2 that LinearTitle gave
    // the degree.
    for (Span& s : titleCell.blocks.front().spans)
        if (s.fontSize == 0) s.fontSize = 3;
    t.rows.push_back(TreeSpanRow(QStringLiteral("#CCCCFF"), LabelCell(QString::number(own[0])), titleCell,
                                 LabelCell(QString::number(own[1]))));

    auto whole = [&](const QString& label, int slot, const QString& closing) {
        t.rows.push_back(TreeSpanRow(kYellow, LabelCell(label), CellOf(bins[size_t(slot)], QStringLiteral("center")),
                                     LabelCell(closing)));
    };
    auto sides = [&](const QString& angle, int plus, int minus, bool yellow, bool widths) {
        Row r;
        if (yellow) r.background = kYellow;
        r.cells.push_back(LabelCell(angle, widths ? QStringLiteral("15%") : QString()));
        r.cells.push_back(CellOf(bins[size_t(plus)], QStringLiteral("right"), widths ? QStringLiteral("35%") : QString()));
        r.cells.push_back(CellOf(bins[size_t(minus)], QStringLiteral("left"), widths ? QStringLiteral("35%") : QString()));
        r.cells.push_back(LabelCell(QStringLiteral("-") + angle, widths ? QStringLiteral("15%") : QString()));
        t.rows.push_back(r);
    };

    // Yellow and plain rows alternate in both forms. With the 22.5 rows, 45 and 135 lie between
    // plain rows and must be yellow; without them they lie between the yellow rows 0, 90 and 180
    // and must be plain. Hence orb2230 is passed as their colour flag.
    whole(QStringLiteral("0"), 1, QStringLiteral("0"));
    if (orb2230) sides(QStringLiteral("22.5"), 2, 3, false, true);
    sides(QStringLiteral("45"), 4, 5, orb2230, false);
    if (orb2230) sides(QStringLiteral("67.5"), 6, 7, false, false);
    sides(QStringLiteral("90"), 8, 9, true, false);
    if (orb2230) sides(QStringLiteral("112.5"), 10, 11, false, false);
    sides(QStringLiteral("135"), 12, 13, orb2230, false);
    if (orb2230) sides(QStringLiteral("157.5"), 14, 15, false, false);
    whole(QStringLiteral("180"), 16, QStringLiteral("180"));
    return t;
}

Table PersonalPointTreeTable(const std::vector<search::HitRow>& rows, const TreeRequest& request,
                             TreeCounters& counters) {
    std::array<int, 2> own{};
    Bins bins = FillSlots(rows, counters, own);
    auto cell = [&](int slot, const QString& width, const QString& height) {
        Cell c = CellOf(bins[size_t(slot)], QStringLiteral("center"), width);
        // CellOf sets the vertical alignment to top; clearing it lets the entries fall back to the
        // table's default, the middle of the cell.
        c.valign.clear();
        c.height = height;
        return c;
    };
    std::vector<Span> title = TableTitle(request);
    for (Span& s : title) {
        s.bold = true;
        s.colour = QStringLiteral("#FF00CC");
        s.fontSize = 5;
    }
    Cell middle = CellOf(title, QStringLiteral("center"));
    middle.valign.clear();
    middle.background = QStringLiteral("#ECECFF");
    return TreeCrossTable(cell, middle);
}

// Must name the same factors as PersonalListingGrid for the same mode: a tree built for an index
// missing from the grid isn't shown, and a grid index without a tree leaves an empty cell.
std::vector<int> PersonalListingFactors(int mode) {
    if (mode == 0) return {0, 1, 2, 3, 4, 5, 9, 10, 21};
    std::vector<int> all;
    for (int i = 0; i < 22; ++i) all.push_back(i);
    return all;
}

std::vector<std::array<int, 3>> PersonalListingGrid(int mode) {
    if (mode == 0) return {{0, 1, 3}, {2, 4, 5}, {9, 10, 21}};
    // Seven full rows hold 21 of the 22 factors; the last is padded with -1 to keep three columns.
    return {{0, 1, 3}, {2, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}, {15, 16, 17}, {18, 19, 20}, {21, -1, -1}};
}

std::vector<std::array<int, 3>> SpecialPointListingGrid() {
    return {{0, 1, 3}, {2, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}, {15, 16, 17}};
}

Document TreePageHeading(const QString& title, const QString& dataLines, const TreeCounters& counters) {
    QString data = dataLines;
    // The pair has to go before the lone line feed; the other way round, each CR would stay behind
    // beside its blank.
    data.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    data.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Document d;
    d.run(title + QStringLiteral(" ") + data, true);
    d.add([] { Span s = BreakSpan(); s.bold = true; return s; }());
    d.run(QStringLiteral("(%1 , %2 , %3)").arg(counters[0]).arg(counters[1]).arg(counters[2]), true);
    d.blocks.back().align = QStringLiteral("center");
    return d;
}

namespace {

QString TreeGridPage(const QString& title, const Document& heading, const std::vector<std::array<int, 3>>& grid,
                     const std::array<std::optional<Table>, 22>& trees) {
    Document body = heading;
    Table& outer = body.table();
    outer.align = QStringLiteral("center");
    outer.width = QStringLiteral("800");
    outer.cellpadding = 4;
    for (const auto& line : grid) {
        Row r;
        for (int index : line) {
            Cell c;
            c.valign = QStringLiteral("top");
            c.align = QStringLiteral("center");
            // An index of -1 or one without a tree still adds its cell, so the trees after it keep
            // their columns.
            if (index >= 0 && index < 22 && trees[size_t(index)]) c.blocks.push_back(TableOf(*trees[size_t(index)]));
            r.cells.push_back(c);
        }
        outer.rows.push_back(r);
    }
    return HtmlPageText(title, kTreePageStyle, body);
}

}  // namespace

QString PersonalListingPageText(int mode, const Document& heading, const std::array<std::optional<Table>, 22>& trees) {
    const QString title = mode == 0 ? QStringLiteral("Velmar : Integrated Midpoint Trees for Personal Points")
                                    : QStringLiteral("Velmar : Integrated Midpoint Trees for All");
    return TreeGridPage(title, heading, PersonalListingGrid(mode), trees);
}

QString SpecialPointListingPageText(const Document& heading, const std::array<std::optional<Table>, 22>& trees) {
    return TreeGridPage(QStringLiteral("Velmar : Integrated Midpoint Trees for User Spacial Point"), heading,
                        SpecialPointListingGrid(), trees);
}

}  // namespace listings
