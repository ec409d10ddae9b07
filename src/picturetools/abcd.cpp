/*
 * Searches one chart ring for pictures A/B//C/D, two midpoints whose own midpoint matches a given
 * point within an orb, and prepares the found rows for display. The three scan entries pick a
 * member and run the shared Scan, which tabulates the ring's midpoints, walks the factor
 * quadruples and returns the rows. Later functions work from such a row alone: list texts, sort
 * keys and colour, the marks to draw, the reading, and an age filter that returns relabelled
 * copies. The chart is passed by value to the scans and the filter, since the matching calls take
 * it as changeable.
 */
#include "picturetools/abcd.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/digits.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace picturetools {

namespace {

// What a scan asks of the two midpoints besides the match of their common midpoint: Plain asks
// nothing, Cross wants both in a hard aspect to the point, Soft wants both to reach the point
// through at least one shared family.
enum class Member { Plain, Cross, Soft };

constexpr int kFactors = 22;        // factors 0..21 take part
constexpr int kPersonalLast = 4;    // AR, MC, AS, SU, MO for the personal-point filter
constexpr int kColourLast = 5;      // ... and NO for the colour

// Bits of what a midpoint does to the point: a hard aspect in the 22.5-degree module
// (the table orb), a 30-degree family aspect, a 72-degree family aspect.
constexpr unsigned kAimHard = 1, kAimThirty = 2, kAimSeventy = 4;

// The midpoint of i and j in the ring, the factor itself for i = j.
Angle PairPoint(const engine::ChartState& chart, int ring, int i, int j) {
    return i == j ? chart.ChartPositions[size_t(ring)][size_t(i)] : chart.MidpointTable[size_t(ring)][size_t(i)][size_t(j)];
}

Angle DoubleMidpoint(Angle m1, Angle m2) {
    // The whole part of the midpoint (it may end in .5); Midpoint reduces its copies.
    return Angle(std::floor(engine::Midpoint(m1, m2)));
}

// Each midpoint's relation to the point becomes a bit set, so Scan can test a pair of midpoints
// with one AND instead of repeating the aspect tests for each quadruple. Plain returns before any
// test because it never reads the bits.
unsigned AimBits(const engine::ChartState& chart, Angle point, Angle m, Member member) {
    unsigned bits = 0;
    if (member == Member::Plain) return bits;
    if (engine::AspectHitOrb(chart, point, m, 1, 99)) bits |= kAimHard;
    if (member == Member::Soft) {
        if (engine::AnyAspectInRange(chart, point, m, 10, 17)) bits |= kAimThirty;
        if (engine::AnyAspectInRange(chart, point, m, 18, 21)) bits |= kAimSeventy;
    }
    return bits;
}

// The " !!" rule: modes 0 to 3, and a typed formula or the progressed Moon only when
// its label is an A/B//C text of nine characters.
bool DoubleMarkMode(const AbcdPoint& p) {
    if (p.mode >= 0 && p.mode <= 3) return true;
    if (p.mode == 8 || p.mode == 52) {
        // The length test runs on the trimmed label, so blanks around the text do not count
        // towards the nine characters.
        const QString label = p.label.trimmed();
        return label.size() == 9 && label.contains(QLatin1String("//"));
    }
    return false;
}

// Chooses between two comparisons. A point from another ring is matched across the rings; a point
// from the scanned ring is matched only when the years differ and its mode qualifies. All other
// cases, including a point ring outside 0 to 2, give an empty mark.
QString RowMark(engine::ChartState& chart, const AbcdRequest& q, int a, int b, int c, int d) {
    const AbcdPoint& p = q.point;
    const bool pointRingOk = p.ring >= 0 && p.ring <= 2;
    if (!pointRingOk) return {};
    if (p.ring != q.ring)
        return engine::MatchAbcdPicture(chart, p.mode, p.factors[0], p.factors[1], p.factors[2], p.ring, a, b, c,
                                        d, q.ring);
    // An orb of exactly 30 minutes still passes 3 as the last argument; from 31 on it is 2.
    if (q.yearsDiffer && DoubleMarkMode(p))
        return engine::MatchAbcdPictureRT(chart, p.mode, p.factors[0], p.factors[1], p.factors[2], p.ring, a, b,
                                          c, d, q.orbMinutes <= 30 ? 3 : 2);
    return {};
}

// A hit as the loops find it; the marks are " !" (1) and " !!" (2).
struct Hit {
    // Eight bits are enough for factors 0 to 21, which keeps a hit small while the final number of
    // rows is still unknown.
    int8_t a, b, c, d, aspect;
    bool bullet;
    uint8_t mark;
    Angle longitude, offset;
};

// MarkText is the inverse. The strings must stay identical in both, leading blank included,
// because an unknown text becomes 0 and the mark is then lost.
uint8_t MarkCode(const QString& mark) {
    return mark == QLatin1String(" !") ? 1 : mark == QLatin1String(" !!") ? 2 : 0;
}

QString MarkText(uint8_t code) {
    return code == 1 ? QStringLiteral(" !") : code == 2 ? QStringLiteral(" !!") : QString();
}

// Pairs are walked with a < b and c <= d, and c = d stands for a three-factor picture A/B//C. Rows
// come out in ascending order of a, b, c, d, without sorting by orb or aspect.
std::vector<AbcdRow> Scan(engine::ChartState& chart, const AbcdRequest& q, Member member) {
    std::vector<AbcdRow> rows;
    // An unknown point or a ring or class out of range gives an empty list; the ring must be
    // checked here because it indexes the chart tables below.
    if (!q.point.known || q.ring < 0 || q.ring > 2 || q.harmonicClass < 0 || q.harmonicClass > kModule225Class) return rows;
    // The hits of a scan, kept per thread between scans so a long list does not grow anew.
    thread_local std::vector<Hit> hits;
    // The vector outlives the call, so the previous scan's hits must go first; clear() keeps the
    // capacity. Because it is shared per thread, a Scan must not start inside another on the same
    // thread.
    hits.clear();
    const int u = q.transNeptune ? 21 : 13;
    const Angle P = q.point.position;
    const int ring = q.ring;
    // A point that is a factor of the scanned ring is not one of its own picture's factors.
    const int excluded = (q.point.mode == 0 && q.point.ring == ring) ? q.point.factors[0] : -1;

    // Entries above u stay false, so factors 14 to 21 take no part without transNeptune, whatever
    // the shown flags say.
    std::array<bool, kFactors> allowed{};
    for (int f = 0; f <= u; ++f) allowed[size_t(f)] = q.shown[size_t(f)] && f != excluded;

    // Every midpoint of the ring (and every factor on the diagonal) with what it does
    // to the point; the member's condition asks both midpoints for a shared bit.
    std::array<std::array<Angle, kFactors>, kFactors> mid{};
    // Only cells with i <= j and both factors allowed are filled. The loops below keep to that
    // half; a read with i > j would find zeros.
    std::array<std::array<unsigned, kFactors>, kFactors> aim{};
    for (int i = 0; i <= u; ++i)
        for (int j = i; j <= u; ++j) {
            if (!allowed[size_t(i)] || !allowed[size_t(j)]) continue;
            mid[size_t(i)][size_t(j)] = PairPoint(chart, ring, i, j);
            aim[size_t(i)][size_t(j)] = AimBits(chart, P, mid[size_t(i)][size_t(j)], member);
        }
    // Zero means no condition, and the tests below check for it first; without that check Plain
    // would reject every quadruple.
    const unsigned wanted = member == Member::Plain ? 0u : member == Member::Cross ? kAimHard
                                                                                  : kAimHard | kAimThirty | kAimSeventy;

    // Listed quadruples, for the mirror test.
    std::vector<bool> listed(size_t(kFactors) * kFactors * kFactors * kFactors, false);
    // Reads the four factors as digits in base 22, so each quadruple has its own slot: 1, 2, 3, 4
    // gives ((1*22+2)*22+3)*22+4 = 11686.
    auto key = [](int a, int b, int c, int d) { return ((size_t(a) * kFactors + size_t(b)) * kFactors + size_t(c)) * kFactors + size_t(d); };

    for (int a = 0; a <= u; ++a) {
        if (!allowed[size_t(a)]) continue;
        for (int b = a + 1; b <= u; ++b) {
            if (!allowed[size_t(b)]) continue;
            const bool pairPersonal = a <= kPersonalLast || b <= kPersonalLast;
            const Angle m1 = mid[size_t(a)][size_t(b)];
            const unsigned aim1 = aim[size_t(a)][size_t(b)];
            // A first midpoint without any wanted bit cannot share one later, so the whole c/d
            // walk is skipped.
            if (wanted != 0 && (aim1 & wanted) == 0) continue;
            for (int c = 0; c <= u; ++c) {
                if (!allowed[size_t(c)]) continue;
                // For c = 0 the walk starts at d = 1, so the pair 0/0 is not tried; with
                // threeFactorOnly dLast is then 0 and the loop does not run.
                const int dFirst = std::max(c, 1);
                const int dLast = q.threeFactorOnly ? c : u;
                for (int d = dFirst; d <= dLast; ++d) {
                    if (!allowed[size_t(d)]) continue;
                    const bool cIn = c == a || c == b, dIn = d == a || d == b;
                    // Drops C/D equal to A/B, and a lone C that is already A or B. One shared
                    // factor is allowed: 1/2//2/5 stays, 1/2//2 does not.
                    if (cIn && dIn) continue;
                    // One personal factor in any of the four places is enough: 7/9//2/12 stays
                    // because 2 is at most 4.
                    if (q.personalOnly && !pairPersonal && c > kPersonalLast && d > kPersonalLast) continue;
                    const unsigned aim2 = aim[size_t(c)][size_t(d)];
                    // Both midpoints must reach the point through the same family. Bits 3 (hard
                    // and thirty) against 4 (seventy) give 0 and fail; 3 against 6 share the
                    // thirty bit and pass.
                    if (wanted != 0 && (aim1 & aim2 & wanted) == 0) continue;
                    const Angle m2 = mid[size_t(c)][size_t(d)];
                    const Angle X = DoubleMidpoint(m1, m2);
                    const ClassMatch cm = MatchClass(X, P, q.harmonicClass, q.orbMinutes);
                    if (!cm.kept) continue;
                    // A/B//C/D and C/D//A/B are the same picture. Once 1/2//3/4 is listed,
                    // 3/4//1/2 finds its key and is dropped. A three-factor picture has no mirror,
                    // since a < b rules out a pair of equal factors in front.
                    if (c != d && listed[key(c, d, a, b)]) continue;
                    listed[key(a, b, c, d)] = true;
                    // Tells whether the two midpoints also aspect each other. It is asked only for
                    // Plain, so Cross and Soft rows never carry a bullet.
                    const bool bullet = member == Member::Plain && engine::IsAnyAspect(chart, m1, m2);
                    hits.push_back({int8_t(a), int8_t(b), int8_t(c), int8_t(d), int8_t(cm.aspect), bullet,
                                    MarkCode(RowMark(chart, q, a, b, c, d)), X, cm.offset});
                }
            }
        }
    }
    // The hits are gathered small and the rows built once at their final size: a
    // large list then costs one allocation, not a chain of growing ones.
    rows.reserve(hits.size());
    for (const Hit& h : hits) {
        AbcdRow row;
        row.a = h.a;
        row.b = h.b;
        row.c = h.c;
        row.d = h.d;
        row.ring = ring;
        row.aspect = h.aspect;
        row.longitude = h.longitude;
        row.offset = h.offset;
        row.bullet = h.bullet;
        // Cross and Soft rows count as bullet-first although they show none, so sub-item 23 gives
        // them the same key.
        row.bulletFirst = member != Member::Plain || h.bullet;
        row.mark = MarkText(h.mark);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString Digits(int64_t v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

// |s| as D.MM with "-" for a negative orb; a negative orb under a minute reads 0.00.
QString OrbText(Angle s) {
    const QString text = engine::FormatDegDotMin(s < 0 ? -s : s);
    return s < 0 && text != QLatin1String("0.00") ? QLatin1Char('-') + text : text;
}

// D.MM with the degrees padded to three digits.
QString SortDegreeText(Angle x) {
    const QString text = engine::FormatDegDotMin(x);
    const int dot = int(text.indexOf(QLatin1Char('.')));
    // Padding makes text order agree with numeric order: 7.05 has its dot at position 1, gets two
    // zeros and becomes 007.05, which sorts before 010.00.
    return QString(3 - std::min(dot, 3), QLatin1Char('0')) + text;
}

QString AngleNumber(double a) { return QString::number(a, 'g', 10); }

// Sub-items that do not need the name tables.
QString PlainSubItem(const AbcdRow& r, int s) {
    const auto& tables = engine::Aspects();
    const bool aspectOk = r.aspect >= 0 && r.aspect <= 9;
    switch (s) {
    case 3: return r.rebuilt() ? r.ageLabel : engine::FormatDegDotMin(r.longitude);
    case 4: return OrbText(r.offset);
    case 5: return SortDegreeText(r.longitude);
    case 6: return QString::number(r.a);
    case 7: return QString::number(r.b);
    case 8: return QString::number(r.c);
    case 9: return aspectOk ? QLatin1Char('1') + tables.AspectFormulaCodes[size_t(r.aspect)] : QString();
    // The shift keeps negative orbs sortable as text: -60 becomes 0647940, 0 becomes 0648000 and
    // 60 becomes 0648060.
    case 11: return Digits(int64_t(r.offset) + 648000, 7);
    case 13: return aspectOk ? tables.AspectFormulaCodes[size_t(r.aspect)] + QLatin1Char('1') : QString();
    case 15: return QString::number(r.longitude);
    case 16: return AngleNumber(SignedAspectAngle(r.aspect));
    case 17: return QStringLiteral("0");
    case 18: return QString::number(r.ring);
    // Marked rows get 0 and the others 1, so an ascending sort puts the marked ones on top; 23
    // does the same for the bullet.
    case 19: return r.mark.isEmpty() ? QStringLiteral("1") : QStringLiteral("0");
    case 20: return QString::number(r.d);
    case 23: return r.rebuilt() ? QString() : r.bulletFirst ? QStringLiteral("0") : QStringLiteral("1");
    case 24: return r.rebuilt() ? QString() : QString::number(r.aspect);
    case 25: return r.rebuilt() ? QString() : Digits(r.d, 2);
    default: return {};
    }
}

// Stops at a carriage return or a line feed, whichever comes first. A text that starts with a line
// break gives an empty result, and AbcdReading then leaves out that block.
QString FirstLine(const QString& text) {
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) return text.left(i);
    return text;
}

QString Name(const engine::NameTables& names, int f) {
    return f >= 0 && f < engine::kFactorCount ? names.FactorNames[0][size_t(f)] : QString();
}

}  // namespace

std::vector<AbcdRow> ScanAbcdSoft(engine::ChartState chart, const AbcdRequest& request) {
    return Scan(chart, request, Member::Soft);
}

// Soft wins when both flags are set, because the request is passed on before the Cross scan
// starts.
std::vector<AbcdRow> ScanAbcdCross(engine::ChartState chart, const AbcdRequest& request) {
    if (request.soft) return ScanAbcdSoft(std::move(chart), request);
    return Scan(chart, request, Member::Cross);
}

std::vector<AbcdRow> ScanAbcd(engine::ChartState chart, const AbcdRequest& request) {
    if (request.cross || request.soft) return ScanAbcdCross(std::move(chart), request);
    return Scan(chart, request, Member::Plain);
}

// Counts ordered pairs of different factors on both sides, 22*21*22*21 = 213444 or 14*13*14*13 =
// 33124. It ignores the shown flags and is larger than the number of quadruples Scan tries, which
// uses each pair in one order only.
int AbcdCandidateCount(bool transNeptune) {
    const int u = transNeptune ? 21 : 13;
    return (u + 1) * u * (u + 1) * u;
}

QString AbcdPictureText(const AbcdRow& row, const engine::NameTables& names) {
    const QString ringMark = row.ring >= 0 && row.ring <= 2 ? names.RingGlyphs[size_t(row.ring)] : QString();
    auto glyph = [&](int f) { return engine::FactorGlyph(names, f) + ringMark; };
    QString text = glyph(row.a) + QLatin1Char('/') + glyph(row.b) + QStringLiteral("//") + glyph(row.c);
    if (!row.threeFactor()) text += QLatin1Char('/') + glyph(row.d);
    if (row.bullet) text += QLatin1Char(' ') + platform::GlyphChar(149);
    return text + row.mark;
}

// A three-factor row from Scan holds the same factor in c and d, so a personal C counts twice:
// 0/7//3 gives 3.
int AbcdPersonalPlaces(const AbcdRow& row) {
    int n = 0;
    for (int f : {row.a, row.b, row.c, row.d}) n += f <= kColourLast ? 1 : 0;
    return n;
}

int32_t AbcdRowColour(const AbcdRow& row) {
    if (row.rebuilt()) return kRowColourDefault;
    switch (AbcdPersonalPlaces(row)) {
    case 4: return kRowColourGreen;
    case 3: return kRowColourRed;
    case 2: return kRowColourBlue;
    case 1: return kRowColourMagenta;
    default: return kRowColourDefault;
    }
}

QString AbcdSubItemText(const AbcdRow& row, int s, const engine::NameTables& names) {
    if (s == 1)
        return row.aspect >= 0 && row.aspect <= 10 ? engine::Aspects().AspectGlyphs45[size_t(row.aspect)] : QString();
    if (s == 2) return AbcdPictureText(row, names);
    return PlainSubItem(row, s);
}

// The cycle is 15, 30, 45, 60, 5, 10 and back to 15. A text that is no number, or a number outside
// the cycle, restarts it at 15.
QString AbcdNextPresetOrb(const QString& text) {
    static const int kCycle[] = {15, 30, 45, 60, 5, 10};
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    for (size_t i = 0; ok && i < std::size(kCycle); ++i)
        if (kCycle[i] == v) return QString::number(kCycle[(i + 1) % std::size(kCycle)]);
    return QStringLiteral("15");
}

// Zero is accepted as an orb; a negative value or a text that is no number falls back to 30.
int AbcdOrbMinutes(const QString& text) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok && v >= 0 ? v : 30;
}

PaneLayout LayoutAbcd(int openedHeight, int height, bool tallList) {
    constexpr int kLowest = 3150;
    PaneLayout l;
    const int extra = 8670 - openedHeight;
    // With openedHeight 8670 and height 8670 the normal list is 5100 high and the pane starts at
    // 5730. The tall list is 7640 high and puts the pane at 10140, beyond that height. A small
    // window still keeps a list of 3150.
    l.listHeight = std::max(kLowest, (tallList ? height - 1030 : height - 3570) + extra);
    l.paneTop = l.listHeight + (tallList ? 2500 : 630);
    return l;
}

std::array<QString, 13> AbcdHeaderBoxes(const std::array<QString, 11>& mainBoxes, std::array<QString, 13> own,
                                        int rowCount) {
    static constexpr std::pair<int, int> kCopied[] = {{0, 0}, {1, 1}, {7, 6}, {8, 8}, {9, 9}, {10, 10}};
    // Source box 7 lands in box 6; the other copied boxes keep their number. Boxes 2, 3, 5, 7 and
    // 12 keep what the caller passed in own.
    for (auto [from, to] : kCopied) own[size_t(to)] = mainBoxes[size_t(from)];
    own[4] = QString::number(rowCount);
    own[11] = platform::GlyphChar(149);
    return own;
}

// The results are sub-item numbers of AbcdSubItemText, often the padded text instead of the
// displayed one: box 1 gives 5, the padded longitude. Boxes 6, 8, 9 and 10 have no key.
std::optional<int> AbcdSortKeyOfBox(int box) {
    switch (box) {
    case 0: return 2;
    case 1: return 5;
    case 2: return 11;
    case 3: return 9;
    case 4: return 4;
    case 5: return 13;
    case 7: return 19;
    case 11: return 23;
    case 12: return 25;
    default: return std::nullopt;
    }
}

// The order of the nine texts is fixed by position. Index 3 holds the caller's ring and index 6
// the row's own.
std::array<QString, 9> AbcdSelectedPicture(const AbcdRow& row, int scannedRing) {
    return {QString::number(row.a), QString::number(row.b), QString::number(row.c), QString::number(scannedRing),
            PlainSubItem(row, 16),  PlainSubItem(row, 4),  PlainSubItem(row, 18), QString::number(row.d),
            PlainSubItem(row, 15)};
}

// Only a bulleted row that is not rebuilt and has aspect 0, 4 or 8 goes without the two lines to
// the point.
bool AbcdDrawsPointLines(const AbcdRow& row) {
    if (row.rebuilt() || !row.bullet) return true;
    return !(row.aspect == 0 || row.aspect == 4 || row.aspect == 8);
}

std::optional<AbcdRowMarks> AbcdRowMarksOf(const AbcdRow& row, int scannedRing, Angle point,
                                           const engine::ChartState& chart) {
    if (scannedRing < 0 || scannedRing > 2) return std::nullopt;
    // The factors index the ring's positions below, so one outside 0 to 21 ends the call with no
    // marks at all.
    for (int f : {row.a, row.b, row.c, row.d})
        if (f < 0 || f >= kFactors) return std::nullopt;
    const auto& pos = chart.ChartPositions[size_t(scannedRing)];
    auto midpoint = [&](int i, int j) {
        Angle x = pos[size_t(i)], y = pos[size_t(j)];
        // Works from the positions, not from MidpointTable, and rounds halves to even: 7200.5
        // becomes 7200 and 7201.5 becomes 7202. DoubleMidpoint rounds down instead.
        return engine::RoundHalfEven(engine::Midpoint(x, y));
    };
    AbcdRowMarks m;
    m.ring = scannedRing;
    m.glyphCircles = {{0, row.a}, {1, row.b}, {3, row.c}, {4, row.d}};
    m.midpointAB = midpoint(row.a, row.b);
    m.midpointCD = midpoint(row.c, row.d);
    m.lines = {{6, pos[size_t(row.a)], pos[size_t(row.b)]},
               {9, pos[size_t(row.c)], pos[size_t(row.d)]},
               {1, m.midpointAB, m.midpointCD}};
    if (AbcdDrawsPointLines(row)) {
        m.lines.push_back({10, point, m.midpointCD});
        m.lines.push_back({11, m.midpointAB, point});
    }
    return m;
}

listings::Document AbcdReading(const AbcdRow& row, const engine::NameTables& names, const AbcdMeaningLookup& lookup) {
    listings::Document doc;
    // The lookup receives factor numbers starting at 1, while the rows and the name table start at
    // 0.
    const int a = row.a + 1, b = row.b + 1, c = row.c + 1, d = row.d + 1;
    auto block = [&](const QString& heading, const QString& meaning) {
        // Without a meaning the heading is dropped too, so a null lookup leaves the document
        // empty.
        if (meaning.isEmpty()) return;
        if (!doc.empty()) doc.lineBreak().lineBreak();
        doc.run(heading).lineBreak().run(meaning);
    };
    const QString slash = QStringLiteral("/");
    // The three-factor meaning is given in full, followed by the first lines for A/B and for C
    // alone; a four-factor row has only the first lines of its two pairs.
    if (row.threeFactor()) {
        block(Name(names, row.a) + QLatin1Char('+') + Name(names, row.b) + QLatin1Char('-') + Name(names, row.c),
              lookup ? lookup(2, a, b, c) : QString());
        block(Name(names, row.a) + slash + Name(names, row.b), lookup ? FirstLine(lookup(3, a, b, 0)) : QString());
        block(Name(names, row.c), lookup ? FirstLine(lookup(0, c, c, 0)) : QString());
    } else {
        block(Name(names, row.a) + slash + Name(names, row.b), lookup ? FirstLine(lookup(3, a, b, 0)) : QString());
        block(Name(names, row.c) + slash + Name(names, row.d), lookup ? FirstLine(lookup(3, c, d, 0)) : QString());
    }
    return doc;
}

// No value means the filter does not apply, because the scanned ring is not 0 or the dates do not
// differ. An empty list means it ran and no row passed.
std::optional<std::vector<AbcdRow>> FilterAbcdByAge(engine::ChartState chart, const std::vector<AbcdRow>& rows,
                                                    int scannedRing, Angle point, bool datesDiffer) {
    if (scannedRing != 0 || !datesDiffer) return std::nullopt;
    // The direction mode only swaps the roles of rings 2 and 3: the ring in first is tested
    // against the other midpoint and the point, the ring in second against the point alone.
    const int first = chart.DirectionMode == 0 ? 2 : 3;
    const int second = first == 2 ? 3 : 2;
    const QString mark = platform::GlyphChar(216);
    auto hits = [&](Angle x, Angle y) { return !engine::AspectMark(chart, x, y, 1, 5, 9).isEmpty(); };
    std::vector<AbcdRow> kept;
    for (const AbcdRow& r : rows) {
        const bool ok = engine::ValidFactor(r.a) && engine::ValidFactor(r.b) && engine::ValidFactor(r.c) &&
                        engine::ValidFactor(r.d);
        if (!ok) continue;
        const Angle m1 = PairPoint(chart, 0, r.a, r.b), m2 = PairPoint(chart, 0, r.c, r.d);
        const Angle m1First = PairPoint(chart, first, r.a, r.b), m2First = PairPoint(chart, first, r.c, r.d);
        const Angle m1Second = PairPoint(chart, second, r.a, r.b), m2Second = PairPoint(chart, second, r.c, r.d);
        QString label;
        // In the labels A is the midpoint a/b, B is c/d and X is the point. The first test that
        // hits decides, so a row that fits several ways gets one label, and contacts between the
        // midpoints come before those with the point.
        if (hits(m1First, m2)) label = QLatin1Char('A') + mark + QStringLiteral("=Br");
        else if (hits(m2First, m1)) label = QLatin1Char('B') + mark + QStringLiteral("=Ar");
        else if (hits(m1First, point)) label = QLatin1Char('A') + mark + QStringLiteral("=X");
        else if (hits(m2First, point)) label = QLatin1Char('B') + mark + QStringLiteral("=X");
        else if (hits(m1Second, point)) label = QLatin1Char('X') + mark + QStringLiteral("=A");
        else if (hits(m2Second, point)) label = QLatin1Char('X') + mark + QStringLiteral("=B");
        if (label.isEmpty()) continue;
        // The label goes on a copy, so the caller's rows stay unchanged and the kept ones remain
        // in their order.
        AbcdRow k = r;
        k.ageLabel = label;
        kept.push_back(std::move(k));
    }
    return kept;
}

}  // namespace picturetools
