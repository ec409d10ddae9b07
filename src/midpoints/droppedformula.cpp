/*
 * Turns a drag payload into a DroppedItem, and that item into the new text of a note.
 * DroppedItemOf sorts the payload by window, control and index; DropOnNote then replaces the note,
 * adds a picture row's line or adds a point's line. For points, PointOf supplies text and
 * position, and the aspect to the value box completes the line. A result with changed false
 * carries empty strings, so the caller must test the flag before using the rest.
 */
#include "midpoints/droppedformula.h"
#include "engine/digits.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "shell/windownames.h"

#include <optional>

namespace midpoints {

namespace {

const QString kBreak = QStringLiteral("\r\n");

QString C(int factor) { return engine::FactorCode(engine::Names(), factor); }

// Gives nullopt for text that toInt rejects, such as an empty cell, so callers can tell it from a
// real 0.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<int> FactorOf(const QString& text) {
    const std::optional<int> f = WholeNumber(text);
    return f && engine::ValidFactor(*f) ? f : std::nullopt;
}

// Only the space character counts as blank: an empty note is blank, but one holding just a line
// break is not and gets another break from Opened.
bool Blank(const QString& text) {
    for (QChar ch : text)
        if (ch != u' ') return false;
    return true;
}

// The note with a line break when it is not blank.
QString Opened(const QString& note) { return Blank(note) ? note : note + kBreak; }

// What a dropped point of one kind writes: its text T and its position P.
struct PointLine {
    QString text;
    engine::Angle position = 0;
};

// nullopt means the point cannot be read, and AppendDroppedFormula then leaves the note unchanged.
std::optional<PointLine> PointOf(const DroppedItem& item, const NoteDropSource& source) {
    if (!source.chart) return std::nullopt;
    const engine::ChartState& s = *source.chart;
    const int k = item.kind;
    const int d0 = item.glyph[0], d1 = item.glyph[1];
    // Does no range check, so each branch validates its glyphs before calling it.
    auto position = [&](int ring, int f) { return s.ChartPositions[size_t(ring)][size_t(f)]; };
    // Rounds to a whole Angle, an exact half going to the even neighbour: 10.5 gives 10, 11.5
    // gives 12.
    auto midpoint = [](engine::Angle a, engine::Angle b) { return engine::RoundHalfEven(engine::Midpoint(a, b)); };
    // Any mode other than 0 moves the directed glyphs from ring 2 to ring 3, and label and ring
    // must switch together.
    const bool secondDirected = s.DirectionMode != 0;
    const QString directedRing = secondDirected ? QStringLiteral("v2 ") : QStringLiteral("v1 ");

    if (k >= 0 && k <= 2) {
        if (!engine::ValidFactor(d0)) return std::nullopt;
        if (k == 0) return PointLine{QStringLiteral("r ") + C(d0), position(0, d0)};
        if (k == 1) return PointLine{QStringLiteral("t ") + C(d0), position(1, d0)};
        return PointLine{directedRing + C(d0), position(secondDirected ? 3 : 2, d0)};
    }
    if (k >= 3 && k <= 5) {
        if (!engine::ValidFactor(d0) || !engine::ValidFactor(d1)) return std::nullopt;
        const QString pair = C(d0) + u'/' + C(d1);
        const int ring = k == 3 ? 0 : k == 4 ? 1 : secondDirected ? 3 : 2;
        const QString prefix = k == 3 ? QStringLiteral("r ") : k == 4 ? QStringLiteral("t ") : directedRing;
        // The table takes the second glyph before the first, the reverse of the order in the text.
        return PointLine{prefix + pair, s.MidpointTable[size_t(ring)][size_t(d1)][size_t(d0)]};
    }
    if (k == 19 || k == 29) {
        if (!source.points) return std::nullopt;
        const formula::FormulaState& f = *source.points;
        const int n = item.userPoint;
        // Text and position come from two separate lists, so the index has to fit both.
        if (n < 0 || n >= int(f.UserPointFormulas.size()) || n >= int(f.UserPointPositions.size())) return std::nullopt;
        return PointLine{QStringLiteral(" ") + f.UserPointFormulas[size_t(n)], f.UserPointPositions[size_t(n)]};
    }
    if (k >= 20 && k <= 23) {
        const std::optional<int> a = FactorOf(item.picture[0]), b = FactorOf(item.picture[1]),
                                 c = FactorOf(item.picture[2]);
        // The position is the value carried in the cells, not one computed from A, B and C;
        // without it the drop is given up.
        const std::optional<int> value = WholeNumber(item.picture[8]);
        if (!a || !b || !c || !value) return std::nullopt;
        static constexpr const char* kRings[4] = {"r ", "t ", "v1 ", "v2 "};
        static constexpr const char* kOps[4][2] = {{"+", "-"}, {"+", "+"}, {"-", "-"}, {"/", "//"}};
        // An unreadable or unknown operator does not stop the line: the three codes are then
        // joined without signs. Operator 0 gives A+B-C, operator 3 gives A/B//C.
        const int op = WholeNumber(item.picture[7]).value_or(-1);
        const QString op1 = op >= 0 && op <= 3 ? QString::fromLatin1(kOps[op][0]) : QString();
        const QString op2 = op >= 0 && op <= 3 ? QString::fromLatin1(kOps[op][1]) : QString();
        return PointLine{QString::fromLatin1(kRings[k - 20]) + C(*a) + op1 + C(*b) + op2 + C(*c), *value};
    }
    if (k == 99) {
        if (!source.points) return std::nullopt;
        return PointLine{QStringLiteral(" ") + source.formulaBox, source.points->ManualPointPosition};
    }
    if (k == 103) return PointLine{QStringLiteral("p MC"), s.ProgressedMC};
    if (k == 104) return PointLine{QStringLiteral("SolarDay"), s.SolarDayArc};
    if (k == 105) return PointLine{QStringLiteral("p AS"), s.ProgressedAS};
    if (k == 106) return PointLine{QStringLiteral("p MO"), s.ProgressedMoon};
    if (k >= 200 && k <= 202) {
        if (!engine::ValidFactor(d0) || !engine::ValidFactor(d1)) return std::nullopt;
        // The four tables are read at the same index and must stay aligned. Kind 202 has index 2:
        // rings 1 and 2, written as " At/Bv". The midpoint is computed here because MidpointTable
        // is indexed by a single ring.
        static constexpr int kRingA[3] = {1, 2, 1};
        static constexpr int kRingB[3] = {0, 0, 2};
        static constexpr const char* kJoin[3] = {"t/", "v/", "t/"};
        static constexpr const char* kEnd[3] = {"r", "r", "v"};
        const int i = k - 200;
        return PointLine{QStringLiteral(" ") + C(d0) + QString::fromLatin1(kJoin[i]) + C(d1) +
                             QString::fromLatin1(kEnd[i]),
                         midpoint(position(kRingA[i], d0), position(kRingB[i], d1))};
    }
    return std::nullopt;
}

// Has to list the same kinds as PointOf. A kind missing here never reaches PointOf and adds just a
// line break; a kind listed here that PointOf cannot read leaves the note untouched.
bool KnownKind(int k) {
    return (k >= 0 && k <= 5) || k == 19 || k == 29 || (k >= 20 && k <= 23) || k == 99 || (k >= 103 && k <= 106) ||
           (k >= 200 && k <= 202);
}

// The main wheel's glyph arrays that drag a point kind.
int FactorRingOf(const QString& control) {
    // The result serves both as ring number and as item kind, 0 to 2.
    if (control == u"imgStarR") return 0;
    if (control == u"imgStarT") return 1;
    if (control == u"imgStarV") return 2;
    return -1;
}
// The set number is an offset: DroppedItemOf adds it to 3 for a midpoint and to 100 for a composed
// picture.
int ComposedSetOf(const QString& control) {
    if (control == u"imgStarUra") return 0;
    if (control == u"imgStarUraT") return 1;
    if (control == u"imgStarUraV") return 2;
    return -1;
}

// DragGlyph(0), (1) from a payload's first two cells; false unless both are factors.
bool GlyphsFromCells(const shell::ControlPayload& p, DroppedItem& item) {
    // Cells are optional in a payload, so both kind and count are checked before two are read.
    if (p.kind != shell::DragKind::Factors || p.cells.size() < 2) return false;
    for (int k = 0; k < 2; ++k) {
        const std::optional<int> f = FactorOf(p.cells[k]);
        if (!f) return false;
        // The first glyph may already be written when the second cell fails; callers drop the item
        // on false.
        item.glyph[size_t(k)] = *f;
    }
    return true;
}

}  // namespace

std::optional<DroppedItem> DroppedItemOf(const shell::ControlPayload& p) {
    DroppedItem item;
    // Tested before the window check below, since the memo handle belongs to another window.
    if (p.Is(shell::windows::frmMemo, "txtDragDrop")) {
        item.memoHandle = true;
        item.memoText = p.text;
        return item;
    }
    if (p.window != shell::windows::divAdudozu) return std::nullopt;
    const int i = p.index;
    if (p.control == u"revAzideve") {
        const std::vector<std::vector<QString>> rows = shell::RowCellsOf(p);
        if (rows.empty() || rows.front().empty()) return std::nullopt;
        // When several rows are dragged, the first one counts.
        const std::vector<QString>& cells = rows.front();
        // Copies up to the shorter of the two lengths; picture cells that the row does not supply
        // stay empty strings.
        for (size_t k = 0; k < item.picture.size() && k < cells.size(); ++k) item.picture[k] = cells[k];
        // The negative kind sends the item to AppendDroppedPictureRow, which in turn accepts
        // source 1 alone.
        item.kind = -1;
        item.pictureDragSource = 1;
        return item;
    }
    if (const int ring = FactorRingOf(p.control); ring >= 0) {
        if (!engine::ValidFactor(i)) return std::nullopt;
        item.kind = ring;
        item.glyph[0] = i;
        return item;
    }
    if (const int set = ComposedSetOf(p.control); set >= 0) {
        if (i == 0) {
            if (!GlyphsFromCells(p, item)) return std::nullopt;
            item.kind = 3 + set;
        } else if (i == 1) {
            item.kind = 100 + set;
        } else if (set == 1 && i >= 3 && i <= 6) {
            // Indices 3, 4 and 5 become kinds 104, 105 and 106, while 6 wraps round to 103.
            item.kind = i == 6 ? 103 : 101 + i;
        } else {
            return std::nullopt;
        }
        return item;
    }
    if (p.control == u"imgStarUraVR") {
        // Not in index order: index 1 is the t/v midpoint (202) and index 2 the v/r midpoint
        // (201).
        static constexpr int kCrossKinds[3] = {200, 202, 201};
        if (i < 0 || i > 2 || !GlyphsFromCells(p, item)) return std::nullopt;
        item.kind = kCrossKinds[i];
        return item;
    }
    if (p.control == u"imgStarO") {
        if (i < 0 || i >= formula::kUserPointSlots) return std::nullopt;
        // PointOf handles both kinds alike and finds the point through userPoint.
        item.kind = i <= 9 ? 19 : 29;
        item.userPoint = i;
        return item;
    }
    if (p.control == u"imgStarManual") {
        item.kind = 99;
        return item;
    }
    return std::nullopt;
}

QString PictureRowRingSuffix(int ring, int directionMode, int lunarArcType) {
    if (ring == 0) return QStringLiteral("r");
    if (ring == 1) return QStringLiteral("t");
    if (ring == 2) {
        switch (directionMode) {
        case 0: return QStringLiteral("v1");
        case 1: return QStringLiteral("v2");
        case 2: {
            const auto& suffixes = engine::Names().RingSuffixes;
            // Every second entry from the fifth on is used: type 0 reads index 4, type 1 reads
            // index 6. An index outside the table gives an empty suffix.
            const int i = 2 * lunarArcType + 4;
            return i >= 0 && i < int(suffixes.size()) ? suffixes[size_t(i)] : QString();
        }
        case 3: return QStringLiteral("p");
        case 7: return QStringLiteral("v7");
        default: return {};
        }
    }
    // The reverse of ring 2: under mode 0 that ring is v1 and this one v2, under mode 1 they
    // change places.
    if (ring == 3) {
        if (directionMode == 0) return QStringLiteral("v2");
        if (directionMode == 1) return QStringLiteral("v1");
    }
    return {};
}

NoteDropResult AppendDroppedFormula(const QString& note, const QString& valueBox, const DroppedItem& item,
                                    const NoteDropSource& source) {
    NoteDropResult out;
    // Set before the kind is looked at, so a drop that adds just a line break also fills an empty
    // box with "0".
    out.valueBox = valueBox.isEmpty() ? QStringLiteral("0") : valueBox;
    if (!KnownKind(item.kind)) {
        out.changed = true;
        out.note = Opened(note);
        return out;
    }
    const std::optional<PointLine> line = PointOf(item, source);
    if (!line) return {};
    // Text that is no whole number counts as 0 for the aspect, yet the box keeps that text.
    const engine::Angle v = WholeNumber(out.valueBox).value_or(0);
    out.changed = true;
    // The chart pointer is set at this point, because PointOf returns no line without one.
    out.note = Opened(note) + u'=' + line->text + engine::AspectAngleText(*source.chart, v, line->position);
    return out;
}

NoteDropResult AppendDroppedPictureRow(const QString& note, const QString& valueBox, const DroppedItem& item,
                                       const NoteDropSource& source) {
    if (item.pictureDragSource != 1 || !source.chart) return {};
    const DroppedPicture& p = item.picture;
    // An unreadable ring becomes -1, which has no suffix; the line is still written.
    const int ring = WholeNumber(p[6]).value_or(-1);
    QString r = PictureRowRingSuffix(ring, source.chart->DirectionMode, source.chart->LunarArcType);

    // C replaces the formula for user and progressed points.
    const std::optional<int> c = WholeNumber(p[2]);
    std::optional<QString> f;
    // C from 100 to 199 names a user point: 103 takes formula 3. The ring suffix is dropped, since
    // the formula text stands alone.
    if (c && *c >= 100 && *c < 200) {
        if (!source.points) return {};
        const auto& formulas = source.points->UserPointFormulas;
        const int n = *c % 100;
        if (n >= int(formulas.size())) return {};
        r.clear();
        f = formulas[size_t(n)];
    } else if (c && *c >= 200) {
        // Codes of 200 and up without a name of their own keep the "p" but leave f empty, so the A
        // and B formula below is used.
        r = QStringLiteral("p");
        if (*c == 202) f = QStringLiteral("MC");
        else if (*c == 204) f = QStringLiteral("AS");
        else if (*c == 205) f = QStringLiteral("MO");
        else if (*c == 203) r.clear(), f = QStringLiteral("SolarDay");
    }
    if (!f) {
        const std::optional<int> a = FactorOf(p[0]), b = FactorOf(p[1]);
        if (!a || !b) return {};
        // Equal factors are written once, except on ring 20, where the two sides stand in
        // different rings and both must show.
        const bool single = *a == *b && ring != 20;
        if (ring == 20) f = C(*a) + QStringLiteral("v/") + C(*b) + u'r';
        else if (single) f = C(*a);
        else f = C(*a) + u'/' + C(*b);
        // A "-" in C is no number, so c was empty and the A and B formula was built: a single
        // factor becomes -A, a pair (A/B).
        if (p[2] == QStringLiteral("-")) f = single ? u'-' + *f : u'(' + *f + u')';
    }
    NoteDropResult out;
    out.changed = true;
    // Passed back as it came; unlike a dropped point, a picture row does not turn an empty box
    // into "0".
    out.valueBox = valueBox;
    // The aspect text comes ready made from cell 4. With ring 0 and A equal to B the line reads
    // "=r A[...]"; with an empty suffix the space after "=" remains.
    out.note = Opened(note) + u'=' + r + u' ' + *f + u'[' + p[4] + u']';
    return out;
}

NoteDropResult DropOnNote(const QString& note, const QString& valueBox, const DroppedItem& item,
                          const NoteDropSource& source) {
    // Must come first: a memo item keeps kind -1 and would otherwise be taken for a picture row.
    // The note is replaced, not extended.
    if (item.memoHandle) return {true, item.memoText, valueBox};
    if (item.kind < 0) return AppendDroppedPictureRow(note, valueBox, item, source);
    return AppendDroppedFormula(note, valueBox, item, source);
}

}  // namespace midpoints
