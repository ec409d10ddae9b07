/*
 * Lists the aspects between the factors of one ring and those of others, and serves the list's
 * sorting, click marks, readings and text export. RunSingleRelations chooses the ring passes; the
 * hard scan compares positions modulo a module, the soft scan compares plain separations with
 * fixed angles, and both build rows through MakeRow. A SinglePairRecord passes through the scans
 * to keep listed pairs from coming up again: a hard scan empties it first, a soft scan goes on
 * with what the scan before it left. The remaining functions read the finished rows, partly by
 * column number.
 */
#include "analysis/singlerelations.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cstdlib>

namespace analysis {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool UsableRing(int ring) { return ring >= 0 && ring <= 3; }
bool RadixOrTransit(int ring) { return ring == 0 || ring == 1; }

// An unusable ring or factor reads as position 0 and not as an error, so callers that need to tell
// them apart must check first.
Angle PositionOf(const engine::RingTable<Angle>& table, int ring, int factor) {
    return engine::ValidRing(ring) && engine::ValidFactor(factor) ? table[size_t(ring)][size_t(factor)] : 0;
}

double AngleOf(const engine::ChartState& chart, int index) {
    return index >= 0 && index < int(chart.AspectAngleTable.size()) ? chart.AspectAngleTable[size_t(index)] : 0.0;
}

// An index outside the table gives orb 0, which leaves only exact hits.
Angle OrbAt(const engine::ChartState& chart, int index) {
    return index >= 0 && index < int(chart.AspectOrbs.size()) ? chart.AspectOrbs[size_t(index)] : 0;
}

// With the option on, orbs up to 3630 pass unchanged and larger ones become 3690: 3600 stays, 7500
// turns into 3690.
Angle Cap60(const SingleOptions& options, Angle f) { return options.checkOrb60 && f > 3630 ? 3690 : f; }

bool GlyphShown(const SingleOptions& options, int ring, int factor) {
    if (ring < 0 || ring > 2) return true;  // ring 3 has no test
    return engine::ValidFactor(factor) && options.glyphShown[size_t(ring)][size_t(factor)];
}

// The skips both passes share (the mirror ones apart).
bool SkippedPair(const SingleOptions& options, const SinglePairRecord& record, int ringA, int ringB, int i,
                 int j) {
    // The key order is first factor, first ring, second ring, second factor, as Remember writes
    // it. The aspect is not part of it, so a pair once recorded is skipped for other aspects too.
    if (record.count({i, ringA, ringB, j}) != 0) return true;
    if (i == j && ringA == ringB) return true;
    // Factor 0 of the transit ring is left out as a second partner against any ring; as a first
    // partner it is left out only against ring 0.
    if (ringB == 1 && j == 0) return true;
    if (ringA == 1 && ringB == 0 && i == 0) return true;
    return !GlyphShown(options, ringA, i) || !GlyphShown(options, ringB, j);
}

// Without checkDouble the reversed pair is recorded too, so within ring 0 a hit of 3 on 7
// suppresses 7 on 3. With it, both directions are listed.
void Remember(const SingleOptions& options, SinglePairRecord& record, int ringA, int ringB, int i, int j) {
    record.insert({i, ringA, ringB, j});
    if (!options.checkDouble) record.insert({j, ringB, ringA, i});
}

QString RingMark(int ring) {
    const auto& glyphs = engine::Names().RingGlyphs;
    switch (ring) {
    case 0: return glyphs[0];
    case 1: return glyphs[1];
    case 2: return glyphs[2];
    // Ring 3 shares the glyph of ring 2 and is told apart by the extra character.
    case 3: return glyphs[2] + QString(platform::GlyphChar(217));
    default: return {};
    }
}

QString RingLetterOf(int ring) {
    const auto& glyphs = engine::Names().RingGlyphs;
    // The letters for rings 0 to 3 stand at entries 13 to 16 of the same table that RingMark reads
    // from its start.
    return UsableRing(ring) ? glyphs[size_t(13 + ring)] : QString();
}

QString RingSuffixOf(int ring) {
    const auto& suffixes = engine::Names().RingSuffixes;
    return ring >= 0 && ring < int(suffixes.size()) ? suffixes[size_t(ring)] : QString();
}

QString FactorNameOf(int factor) {
    return engine::ValidFactor(factor) ? engine::Names().FactorNames[0][size_t(factor)] : QString();
}

// The 'g' format drops trailing zeros: 45 shows as "45" and 22.5 as "22.5".
QString PlainDegrees(double x) { return QString::number(x, 'g', 12); }

// D.MM with "-" in front of a negative orb, "-0.00" shown as "0.00".
QString SignedOrbText(Angle orb) {
    const QString plain = engine::FormatDegDotMin(orb < 0 ? -orb : orb);
    return orb < 0 && plain != QStringLiteral("0.00") ? QStringLiteral("-") + plain : plain;
}

// The unsigned orb text as "000.00".
QString PaddedOrbText(Angle orb) {
    // Padding the degrees lets the orb column sort as text: "1.05" becomes "001.05" and stays
    // below "010.00".
    const QString plain = engine::FormatDegDotMin(orb < 0 ? -orb : orb);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    return plain.left(dot).rightJustified(3, QLatin1Char('0')) + plain.mid(dot);
}

SingleRow MakeRow(const engine::ChartState& chart, int i, int j, int ringA, int ringB, bool mirror, bool soft,
                  int aspect, Angle orb, Angle posA, Angle posB) {
    SingleRow row;
    row.i = i;
    row.j = j;
    row.ringA = ringA;
    row.ringB = ringB;
    row.mirror = mirror;
    row.soft = soft;
    row.aspect = aspect;
    row.angle = AngleOf(chart, aspect);
    row.orb = orb;
    row.posA = posA;
    row.posB = posB;
    // The unmirrored position is kept beside posB so that a click on a mirror row can draw its
    // line to where the factor really stands.
    row.posBPlain = PositionOf(chart.ChartPositions, ringB, j);
    row.colourA = i <= 5 ? kSinglePersonalColour : 0;
    row.colourB = j <= 5 ? kSinglePersonalColour : 0;

    const auto& tables = engine::Aspects();
    const auto& names = engine::Names();
    double shown = row.angle;
    // Hard angles are folded to at most 180, so 315 shows as 45. Soft angles keep their side as a
    // sign, so 216 shows as -144. row.angle itself keeps the full value.
    if (!soft && shown > 180) shown = 360 - shown;
    if (soft && shown > 180) shown -= 360;
    const QString aspectGlyph = soft ? tables.AspectGlyphs[size_t(aspect)] : tables.AspectGlyphs45[size_t(aspect)];

    // The order is the column numbering that sorting, tool tips and readings use through text(),
    // so entries may not move. Column 7 starts with "0" for hard and "1" for soft rows, which
    // sorts the hard ones first; column 8 is the padded angle, such as "022.5".
    row.columns = QStringList{
        QString(),
        engine::FactorGlyph(names, i) + RingMark(ringA),
        aspectGlyph,
        (mirror ? QStringLiteral("-") : QString()) + engine::FactorGlyph(names, j) + RingMark(ringB),
        PlainDegrees(shown),
        SignedOrbText(orb),
        (soft ? QStringLiteral("1") : QStringLiteral("0")) + tables.AspectFormulaCodes[size_t(aspect)],
        QString::number(row.angle, 'f', 1).rightJustified(5, QLatin1Char('0')),
        PaddedOrbText(orb),
        QString::number(i),
        QString::number(j),
        QString::number(ringA),
        QString::number(ringB),
        QString::number(posA),
        QString::number(posB),
        mirror ? QStringLiteral("1") : QStringLiteral("0"),
        QString::number(aspect),
    };
    return row;
}

}  // namespace

// Columns count from 1. A number out of range gives a reference to a static empty string; any
// other reference lives no longer than the row's columns.
const QString& SingleRow::text(int column) const {
    static const QString none;
    return column >= 1 && column <= columns.size() ? columns[column - 1] : none;
}

Angle SingleHardOrb(const engine::ChartState& chart, const SingleOptions& options, int ringA, int ringB, int i,
                    int j, int n) {
    const bool bothNear = RadixOrTransit(ringA) && RadixOrTransit(ringB);
    const bool angle = i == engine::MC || i == engine::AS || j == engine::MC || j == engine::AS;
    // Widening needs MC or AS on either side and both rings among radix and transit: at 25 percent
    // an orb of 7500 becomes 9375.
    const double t = bothNear && angle ? 1.0 + chart.OrbPercent / 100.0 : 1.0;
    const Angle classOrb = engine::RoundHalfEven(OrbAt(chart, n) * t);
    const Angle directedOrb = OrbAt(chart, 23);

    Angle f = classOrb;
    // The directed orb replaces the class orb only when it is at least 31, the rings differ and
    // one of them is neither radix nor transit. With a directed orb of 60 and a class orb of 7500,
    // radix against directed gets 60, while transit against directed takes the larger, 7500.
    if (!(directedOrb < 31 || ringA == ringB || bothNear)) {
        const bool transitDirected = (ringA == 1 && ringB == 2) || (ringA == 2 && ringB == 1);
        f = transitDirected ? std::max(directedOrb, classOrb) : directedOrb;
    }
    // Comes after the choice above because it overrides it: with this setting the 22.5-degree
    // family takes the orb of aspect 1.
    if (chart.OrbSingle2230 == 1 && n == 9) f = engine::RoundHalfEven(OrbAt(chart, 1) * t);
    const bool directedPair = (ringA == 2 && ringB == 3) || (ringA == 3 && ringB == 2);
    // Returns ahead of Cap60, so the fixed orb for rings 2 and 3 is not capped; class 9 carries on
    // with the orb found above.
    if (directedPair && n != 9) return kSingleDirectedPairOrb;
    return Cap60(options, f);
}

void ScanSingleAspects(const engine::ChartState& chart, const SingleOptions& options, int ringA, int ringB,
                       bool mirror, SinglePairRecord& record, std::vector<SingleRow>& rows) {
    // Emptied even when a ring turns out to be unusable, so pairs from an earlier pass do not
    // suppress hits in this one.
    record.clear();
    if (!UsableRing(ringA) || !UsableRing(ringB)) return;
    const Angle m = options.Module();
    const int last = options.LastFactor();
    // Only the second side is mirrored; the first factor keeps its chart position.
    const auto& second = mirror ? chart.MirrorPositions : chart.ChartPositions;
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j <= last; ++j) {
            if (SkippedPair(options, record, ringA, ringB, i, j)) continue;
            if (mirror && (j == 0 || (i == 0 && ringA != 2))) continue;
            const Angle p = PositionOf(chart.ChartPositions, ringA, i);
            const Angle q = PositionOf(second, ringB, j);
            const Angle pm = p % m, qm = q % m;
            const Angle d = std::abs(qm - pm);
            const int n = engine::AspectClass(q, p, m);
            // The orb depends on the aspect class, so n has to be found before the distance can be
            // judged.
            const Angle f = SingleHardOrb(chart, options, ringA, ringB, i, j, n);
            Angle orb = 0;
            if (d <= f) {
                // The sign is that of q minus p: negative when the second factor falls short of
                // the exact aspect.
                orb = qm < pm ? -d : d;
            } else if (d >= m - f) {
                // Here the residues meet across the module's end, so the sign turns round. With m
                // = 162000, pm = 161990 and qm = 10, d is 161980 and the orb is +20.
                orb = qm > pm ? -(m - d) : m - d;
            } else {
                continue;
            }
            rows.push_back(MakeRow(chart, i, j, ringA, ringB, mirror, false, n, orb, p, q));
            // Recorded only after a hit, so a pair that misses stays open for later scans that
            // share the record.
            Remember(options, record, ringA, ringB, i, j);
        }
    }
}

void ScanSingleSoftAspects(const engine::ChartState& chart, const SingleOptions& options, int ringA,
                           int ringB, SinglePairRecord& record, std::vector<SingleRow>& rows) {
    if (!UsableRing(ringA) || !UsableRing(ringB)) return;
    const int last = options.LastFactor();
    // The aspect is the outer loop, so rows come out grouped by aspect, and a pair within reach of
    // two soft aspects is listed under the lower index.
    for (int x = 10; x <= 21; ++x) {
        const int64_t aspectAngle = engine::RoundHalfEven64(AngleOf(chart, x) * 3600.0);
        const Angle f = Cap60(options, OrbAt(chart, x));
        for (int i = 0; i <= last; ++i) {
            for (int j = 0; j <= last; ++j) {
                if (SkippedPair(options, record, ringA, ringB, i, j)) continue;
                const Angle p = PositionOf(chart.ChartPositions, ringA, i);
                const Angle q = PositionOf(chart.ChartPositions, ringB, j);
                // The separation is not folded to the shorter arc: factors 288 degrees apart are
                // compared as 288, not as 72.
                const int64_t apart = std::llabs(int64_t(q) - p);
                const int64_t off = std::llabs(apart - aspectAngle);
                if (off > f) continue;
                // The exact point lies on the side of p where q stands. For p = 100000, q = 359000
                // and an angle of 259200 it is 359200, so the orb is -200.
                const int64_t exact = q >= p ? int64_t(p) + aspectAngle : int64_t(p) - aspectAngle;
                const Angle orb = Angle(q < exact ? -off : off);
                rows.push_back(MakeRow(chart, i, j, ringA, ringB, false, true, x, orb, p, q));
                Remember(options, record, ringA, ringB, i, j);
            }
        }
    }
}

std::vector<SingleRow> RunSingleRelations(const engine::ChartState& chart, const SingleRequest& request) {
    std::vector<SingleRow> rows;
    SinglePairRecord record;
    const auto& o = request.options;
    const bool onlyDirected = request.withDirected && !request.withRadix && !request.withTransit;
    if (onlyDirected && request.ringA == 2) {
        // The two directed rings; ring 3 exists only with a transit date of its own.
        if (request.datesDiffer) ScanSingleAspects(chart, o, 2, 3, false, record, rows);
        return rows;
    }
    const int a = request.ringA;
    // The pass order is the row order: radix, directed, transit. The directed and transit rings
    // take part only when their date differs.
    auto hardPasses = [&](bool mirror) {
        if (request.withRadix) ScanSingleAspects(chart, o, a, 0, mirror, record, rows);
        if (request.withDirected && request.datesDiffer) ScanSingleAspects(chart, o, a, 2, mirror, record, rows);
        if (request.withTransit && request.datesDiffer) ScanSingleAspects(chart, o, a, 1, mirror, record, rows);
    };
    hardPasses(false);
    if (request.checkMirror) hardPasses(true);
    // Soft scans must follow the hard ones, whose last record they inherit: a pair recorded there
    // is not listed again as a soft aspect.
    if (request.checkAspectSoft) {
        if (request.withRadix) ScanSingleSoftAspects(chart, o, a, 0, record, rows);
        if (request.withDirected && request.datesDiffer) ScanSingleSoftAspects(chart, o, a, 2, record, rows);
        if (request.withTransit && request.datesDiffer) ScanSingleSoftAspects(chart, o, a, 1, record, rows);
    }
    return rows;
}

int InitialSingleRing(bool transitShown, bool transitLater) { return transitShown && transitLater ? 2 : 0; }

void SortSingleRows(std::vector<SingleRow>& rows, int subItem, bool descending) {
    // List sub-items count from 0 and text() from 1.
    const int column = subItem + 1;
    std::stable_sort(rows.begin(), rows.end(), [&](const SingleRow& x, const SingleRow& y) {
        const int c = QString::compare(x.text(column), y.text(column), Qt::CaseInsensitive);
        // Descending order reverses the comparison, not the finished list, so equal rows keep
        // their earlier order both ways and the comparison stays strict, as std::stable_sort
        // requires.
        return descending ? c > 0 : c < 0;
    });
}

int SingleHeaderSortSubItem(int column) {
    // Some headers sort by a hidden companion column whose text is padded: the orb header 6 leads
    // to sub-item 8, which is column 9 with texts such as "001.05". A result of -1 means no
    // sorting.
    constexpr int kSubItems[] = {-1, -1, 1, 6, 3, 7, 8};  // by column 0..6
    return column >= 0 && column < int(std::size(kSubItems)) ? kSubItems[column] : -1;
}

SingleMarks SingleClickMarks(const std::vector<SingleRow>& rows, int clicked, bool aspectLineSwitch,
                             int lastDrawnFactor) {
    SingleMarks marks;
    // Starts from the previous factor, so an invalid click or a switched-off line display leaves
    // the caller's state as it was.
    marks.drawnFactor = lastDrawnFactor;
    if (clicked < 0 || clicked >= int(rows.size())) return marks;
    const SingleRow& row = rows[size_t(clicked)];
    // A row that touches ring 3 gets no circles, though its line data is still filled in.
    marks.circles = row.ringA != 3 && row.ringB != 3;
    marks.circleRing0 = row.ringA;
    marks.circleFactor0 = row.i;
    marks.circleRing1 = row.ringB;
    marks.circleFactor1 = row.j;
    marks.circle1Mirrored = row.mirror;
    marks.lineFrom = row.posA;
    marks.lineTo = row.posBPlain;
    marks.lineAspect = row.aspect;
    if (!aspectLineSwitch) return marks;

    marks.linesShown = true;
    // Lines are cleared only when the first factor changes, so this must be compared with the old
    // value before drawnFactor is updated.
    marks.hideLinesFirst = row.i != lastDrawnFactor;
    const auto& names = engine::Names();
    for (const SingleRow& other : rows) {
        if (int(marks.lines.size()) >= kSingleLineLimit) break;
        // Mirror rows are left out, so clicking one draws lines for the factor's plain rows only.
        if (other.i != row.i || other.mirror) continue;
        SingleLine line;
        line.from = other.posA;
        line.to = other.posBPlain;
        line.ring = other.ringB;
        line.aspect = other.aspect;
        line.toolTip = engine::FactorCode(names, other.i) + RingLetterOf(other.ringA) + QStringLiteral("=") +
                       engine::FactorCode(names, other.j) + RingLetterOf(other.ringB) + QStringLiteral("[") +
                       other.text(5) + QStringLiteral("|") + other.text(6) + QStringLiteral("]");
        marks.lines.push_back(line);
    }
    marks.drawnFactor = row.i;
    return marks;
}

QString SingleRowReading(const std::vector<SingleRow>& rows, int clicked, const SingleMeaningLookup& lookup) {
    if (clicked < 0 || clicked >= int(rows.size())) return {};
    const SingleRow& row = rows[size_t(clicked)];
    const auto& names = engine::Names();
    QString text;
    // The first factor is passed twice and the second once, with codes one above the factor index;
    // the second lookup swaps the roles. For factors 2 and 5 the codes are 3, 3, 6 and then 6, 6,
    // 3.
    const QString first = lookup ? lookup(2, row.i + 1, row.i + 1, row.j + 1) : QString();
    if (!first.isEmpty()) {
        text += FactorNameOf(row.i) + QStringLiteral("+") + FactorNameOf(row.i) + QStringLiteral("-") +
                FactorNameOf(row.j) + kCrLf + first + kCrLf + kCrLf;
    }
    const QString second = lookup ? lookup(2, row.j + 1, row.j + 1, row.i + 1) : QString();
    if (!second.isEmpty()) {
        text += FactorNameOf(row.j) + QStringLiteral("+") + FactorNameOf(row.j) + QStringLiteral("-") +
                FactorNameOf(row.i) + kCrLf + second;
    }

    // The hidden list: the clicked factor's rows, sorted by their second factor.
    std::vector<SingleRow> same;
    for (const SingleRow& other : rows)
        if (other.i == row.i) same.push_back(other);
    // Sub-item 3 is column 4, the glyph text of the second factor, so a leading "-" puts mirror
    // rows in their own place. The sort works on a copy and leaves the visible list alone.
    SortSingleRows(same, 3);
    const QString head = RingSuffixOf(row.ringA) + QStringLiteral(" ") + engine::FactorCode(names, row.i);
    QString plain = head, marked = head;
    for (const SingleRow& other : same) {
        const QString entry = QStringLiteral(" =") + RingSuffixOf(other.ringB) + QStringLiteral(" ") +
                              engine::FactorCode(names, other.j);
        plain += entry;
        marked += entry + QStringLiteral("[") + other.text(5) + QStringLiteral("]");
    }
    // Both summaries, without and with the angles, are added even when neither lookup found a
    // text.
    text += kCrLf + kCrLf + plain;
    text += kCrLf + kCrLf + marked;
    return text;
}

// True when the first ring is compared just with itself, in which case the listing can leave out
// the second ring's letter.
bool SingleListingOneRing(int ringA, bool withRadix, bool withTransit) {
    return (ringA == 0 && withRadix && !withTransit) || (ringA == 1 && withTransit && !withRadix);
}

QString SingleTextListing(std::vector<SingleRow> rows, bool oneRing, bool aspectLineSwitch) {
    // Sub-item 1 is the first factor's glyph text. Sorting by it brings equal factors together,
    // which the group test below needs because it looks only at the row before. The rows came by
    // value, so the caller's order is kept.
    SortSingleRows(rows, 1);
    const auto& names = engine::Names();
    QString text;
    for (size_t k = 0; k < rows.size(); ++k) {
        const SingleRow& row = rows[k];
        if (k == 0 || row.i != rows[k - 1].i) {
            if (k != 0) text += kCrLf + kCrLf;
            text += RingLetterOf(row.ringA) + QStringLiteral(" ") + engine::FactorCode(names, row.i);
        }
        const QString mark = row.mirror ? QStringLiteral("-") : QString();
        const QString code = engine::FactorCode(names, row.j);
        // Entries of a group run on in one line, such as "=" and a code when there is one ring,
        // with the ring letter in between otherwise.
        text += oneRing ? QStringLiteral("=") + mark + code
                        : QStringLiteral("=") + RingLetterOf(row.ringB) + QStringLiteral(" ") + mark + code;
        if (aspectLineSwitch)
            text += QStringLiteral("[") + row.text(5) + QStringLiteral("|") + row.text(6) + QStringLiteral("]");
    }
    return text;
}

// Breaks are written between the parts, not after them, so an empty part yields a blank line and
// the document ends without an extra break.
listings::Document SingleListingDocument(const QString& listing) {
    listings::Document doc;
    const QStringList lines = listing.split(kCrLf);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k != 0) doc.lineBreak();
        if (!lines[k].isEmpty()) doc.run(lines[k]);
    }
    return doc;
}

SingleLayout LayoutSingle(int height, int openingHeight, bool expanded) {
    // The offset makes up for an opening height other than 8700. With both heights at 8700 it is
    // 0, and the list is 4945 high when collapsed and 7420 when expanded.
    const int k = 8700 - openingHeight;
    SingleLayout layout;
    layout.listHeight = std::max(3150, expanded ? height - 1280 + k : height - 1280 - 2475 + k);
    // Derived from the list height after its lower limit of 3150 is applied, so the result box
    // stays below the list even in a small window.
    layout.resultTop = layout.listHeight + (expanded ? 900 : 680);
    layout.textHeight = std::max(3150, height - 1250);
    return layout;
}

}  // namespace analysis
