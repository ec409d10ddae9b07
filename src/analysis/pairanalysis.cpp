/*
 * Finds which other factors of one ring stand in a hard aspect to points built from a pair, and
 * turns the hits into list rows, reading text, wheel marks and a report. AnalysePair checks the
 * request and lets PairScan work through the relation kinds: a List method builds a point, Holds
 * tests it modulo 22.5 or 45 degrees, and Add formats the row. The later functions work from the
 * stored type and i, j, k, whose roles change with the type, so a change to those roles has to be
 * carried through to them.
 */
#include "analysis/pairanalysis.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "listings/reportpane.h"
#include "picturetools/pictureclass.h"

#include <cstdlib>
#include <functional>

namespace analysis {

namespace {

using engine::kFullCircle;

// The input is 64 bits wide so that callers can pass raw sums and differences. C++ gives a
// remainder the sign of the dividend, hence the correction: -10 becomes 1295990.
Angle Reduce(int64_t v) {
    v %= kFullCircle;
    return Angle(v < 0 ? v + kFullCircle : v);
}

// The level kept with a row, from the aspect index n.
int LevelOfAspect(int n) {
    if (n == 9) return 9;
    // Indices 0 to 8 count steps of 45 degrees, so 8 is the full circle and shares the level of 0,
    // and 6 (270 degrees) shares that of 2.
    if (n == 0 || n == 8) return 0;
    if (n == 4) return 1;
    if (n == 2 || n == 6) return 2;
    return 3;
}

bool WidenedFactor(int f) { return f == engine::MC || f == engine::AS; }

QString Glyph(int f, int ring) {
    const auto& t = engine::Names();
    return t.FactorGlyphs[f] + t.RingGlyphs[ring];
}

// "000.00" of a D.MM text: the degrees padded to three digits.
QString SortOneText(Angle value) {
    // Seconds are cut off, not rounded: 32759 gives 9 degrees and 5 minutes, "009.05". The padding
    // makes a text sort agree with the numeric order.
    const int64_t deg = int64_t(value) / 3600, min = (int64_t(value) % 3600) / 60;
    return QStringLiteral("%1.%2").arg(deg, 3, 10, QLatin1Char('0')).arg(min, 2, 10, QLatin1Char('0'));
}

// Gathers the rows for one chart, ring and module. It keeps a reference to the chart, which must
// outlive it, and uses factors and ring as table indices without a check, so the caller has to
// validate them first.
class PairScan {
public:
    PairScan(const engine::ChartState& chart, const PairRequest& req)
        : chart_(chart), r_(req.ring),
          module_(req.module2230 ? picturetools::kModule225 : picturetools::kModule45),
          last_(req.transNeptune ? 21 : 13) {}

    std::vector<PairRow> rows;

    Angle Pos(int f) const { return Reduce(chart_.ChartPositions[r_][f]); }
    Angle Mid(int f, int g) const { return Reduce(chart_.MidpointTable[r_][f][g]); }

    // V against W with the orb multiplier; fills the row's aspect, level and orb.
    bool Holds(Angle v, Angle w, int uPercent, PairRow& row) const {
        const int cls = module_ == picturetools::kModule225 ? picturetools::kModule225Class : picturetools::kSemiSquareClass;
        // The aspect index comes first because the admitted orb depends on it.
        const int n = picturetools::MatchClass(v, w, cls, 0).aspect;
        const int64_t d = std::llabs(int64_t(v % module_) - int64_t(w % module_));
        const int64_t orb = PairOrbHundredths(chart_, n, uPercent);
        // Residues near opposite ends of the module are neighbours too, which the second test
        // covers. With module 162000, residues 161990 and 5 differ by 161985 but lie 15 apart, so
        // they pass from an orb of 1500 hundredths upwards.
        if (!(d * 100 <= orb || d * 100 >= int64_t(module_) * 100 - orb)) return false;
        row.aspect = n;
        row.level = LevelOfAspect(n);
        row.orb = PairSignedOrb(v, w, module_);
        return true;
    }

    void Add(PairRow row, const QString& formula) {
        const auto& aspects = engine::Aspects();
        // Shifting by half a circle makes the signed orb non-negative, so fixed-width text sorts
        // from the most negative to the most positive: -30 gives "0647970" and 30 gives "0648030".
        QString orbSort = QStringLiteral("%1").arg(int64_t(row.orb) + engine::kHalfCircle, 7, 10, QLatin1Char('0'));
        // The order of the entries is the column numbering, so nothing may be inserted in between.
        // Column 10 groups the rows: one-factor rows get "00" and sort ahead of the others, which
        // get "1" and the aspect index.
        row.columns = QStringList{
            QString(),
            aspects.AspectGlyphs45[row.aspect],
            formula,
            engine::FormatDegDotMin(row.value),
            PairOrbText(row.orb),
            SortOneText(row.value),
            QString::number(row.i),
            QString::number(row.j),
            QString::number(row.k),
            row.oneFactor ? QStringLiteral("00") : QStringLiteral("1") + QString::number(row.aspect),
            QString::number(row.level),
            orbSort,
            QString(),
            QString::number(row.type),
            QString::number(row.aspect),
        };
        rows.push_back(std::move(row));
    }

    // Rows Y=X/C: the midpoint X/C against the factor Y.
    void ListPairPictures(int x, int y) {
        if (x == y) return;
        // Widening depends on the single factor y alone; MC or AS inside the midpoint does not
        // change the orb.
        const int u = 100 + (WidenedFactor(y) ? chart_.OrbPercent : 0);
        for (int c = 0; c <= last_; ++c) {
            if (c == x || c == y) continue;
            PairRow row;
            row.type = PairPicture;
            // i and j hold the midpoint's two factors and k the single one, although the formula
            // text puts k first. The reading and the marks rely on this order.
            row.i = x, row.j = c, row.k = y;
            row.value = Mid(x, c);
            if (Holds(row.value, Pos(y), u, row))
                Add(row, Glyph(y, r_) + QLatin1Char('=') + Glyph(x, r_) + QLatin1Char('/') + Glyph(c, r_));
        }
    }

    // Rows X/Y=C, or X=C when X and Y are the same factor.
    void ListPairMidpointRelations(int x, int y) {
        const bool one = x == y;
        // A factor on its own is measured with the orb multiplied by OrbFactor, and MC or AS adds
        // the percentage on top: factor 2 and 25 percent give 225. A true midpoint stays at 100.
        const int u = one ? 100 * chart_.OrbFactor + (WidenedFactor(x) ? chart_.OrbPercent : 0) : 100;
        const Angle v = one ? Pos(x) : Mid(x, y);
        for (int c = 0; c <= last_; ++c) {
            if (c == x || c == y) continue;
            PairRow row;
            row.type = PairMidpoint;
            row.oneFactor = one;
            row.i = x, row.j = y, row.k = c;
            row.value = Pos(c);
            // The built point goes in first and C second, so a positive orb means that the point
            // lies past C, up to whole modules.
            if (!Holds(v, row.value, u, row)) continue;
            Add(row, one ? Glyph(x, r_) + QLatin1Char('=') + Glyph(c, r_)
                         : Glyph(x, r_) + QLatin1Char('/') + Glyph(y, r_) + QLatin1Char('=') + Glyph(c, r_));
        }
    }

    // Rows A+B=C (sum) or A-B=C (difference).
    void ListPairSumOrDifference(int a, int b, bool sum) {
        if (a == b) return;
        // Sum and difference may leave the circle and are brought back: 1290000 + 10000 becomes
        // 4000, and 1000 - 5000 becomes 1292000.
        const Angle v = sum ? Reduce(int64_t(Pos(a)) + Pos(b)) : Reduce(int64_t(Pos(a)) - Pos(b));
        for (int c = 0; c <= last_; ++c) {
            if (c == a || c == b) continue;
            PairRow row;
            row.type = sum ? PairSum : PairDifference;
            row.i = a, row.j = b, row.k = c;
            row.value = Pos(c);
            if (Holds(v, row.value, 100, row))
                Add(row, Glyph(a, r_) + QLatin1Char(sum ? '+' : '-') + Glyph(b, r_) + QLatin1Char('=') + Glyph(c, r_));
        }
    }

    // Rows X= -C: the factor's reflection (about the chart's axis) on C; never C = AR.
    void ListPairReflections(int x) {
        const Angle v = engine::ReflectPoint(chart_, Pos(x), r_);
        for (int c = 1; c <= last_; ++c) {
            if (c == x) continue;
            PairRow row;
            row.type = PairReflection;
            row.oneFactor = true;
            // Storing x in both i and j marks this as a one-factor row, and PairRowMarks picks its
            // branch by that equality.
            row.i = x, row.j = x, row.k = c;
            row.value = Pos(c);
            if (Holds(v, row.value, 100 * chart_.OrbFactor, row))
                Add(row, Glyph(x, r_) + QStringLiteral("= -") + Glyph(c, r_));
        }
    }

private:
    const engine::ChartState& chart_;
    int r_;
    Angle module_;
    int last_;
};

}  // namespace

// An aspect index outside the table gives orb 0, with which Holds accepts nothing but an exact
// hit. Otherwise 7500 at 125 percent gives 937500.
int64_t PairOrbHundredths(const engine::ChartState& chart, int aspect, int uPercent) {
    if (aspect < 0 || aspect >= int(chart.AspectOrbs.size())) return 0;
    return int64_t(chart.AspectOrbs[aspect]) * uPercent;
}

Angle PairSignedOrb(Angle v, Angle w, Angle module) {
    // Guards the remainder operations below against division by zero.
    if (module <= 0) return 0;
    int64_t s = int64_t(Reduce(v) % module) - int64_t(Reduce(w) % module);
    // For v = 10, w = 161990 and module 162000 the raw difference is -161980; adding the module
    // gives 20. A difference of exactly half the module is left as it is.
    if (2 * std::llabs(s) > module) s += s > 0 ? -int64_t(module) : int64_t(module);
    return Angle(s);
}

QString PairOrbText(Angle signedOrb) {
    const QString text = engine::FormatDegDotMin(std::abs(signedOrb));
    // The zero test looks at the formatted text, not at the orb, because a small negative orb can
    // also print as "0.00".
    return signedOrb < 0 && text != QLatin1String("0.00") ? QLatin1Char('-') + text : text;
}

QString PairCaption(const engine::ChartState& chart, int a, int b, int ring, Angle* arc) {
    if (!engine::ValidFactor(a) || !engine::ValidFactor(b) || (ring != 0 && ring != 1)) return {};
    const Angle pa = Reduce(chart.ChartPositions[ring][a]), pb = Reduce(chart.ChartPositions[ring][b]);
    // These are the two ways round the circle between the factors. For positions 36000 and 1260000
    // they are 72000 and 1224000, so the caption shows 72000 with a in front; on a tie a stays in
    // front as well.
    const Angle d1 = Reduce(int64_t(pa) - pb), d2 = Reduce(int64_t(pb) - pa);
    int x = a, y = b;
    Angle d = d1;
    if (d2 < d1) x = b, y = a, d = d2;
    // Invalid input returns before this point and leaves the caller's arc untouched.
    if (arc) *arc = d;
    const auto& t = engine::Names();
    return t.RingLabels[ring] + QLatin1Char(' ') + engine::FactorCode(t, x) + QLatin1Char('-') + engine::FactorCode(t, y) +
           QLatin1Char('=') + engine::FormatDegMin(d) + QStringLiteral("    /2=") +
           engine::FormatDegMin(engine::RoundHalfEven(double(d) / 2.0));
}

PairAnalysis AnalysePair(const engine::ChartState& chart, const PairRequest& request) {
    PairAnalysis out;
    const int a = request.a, b = request.b;
    // This is the one check in front of PairScan's unchecked table access, so it has to stay ahead
    // of the scan.
    if (!engine::ValidFactor(a) || !engine::ValidFactor(b) || (request.ring != 0 && request.ring != 1)) return out;
    PairScan scan(chart, request);
    // The order of these calls is the order of the result rows: A=B/C, B=A/C, A/B=C, then A=C and
    // B=C.
    scan.ListPairPictures(b, a);
    scan.ListPairPictures(a, b);
    scan.ListPairMidpointRelations(a, b);
    scan.ListPairMidpointRelations(a, a);
    scan.ListPairMidpointRelations(b, b);
    if (a != engine::AR && b != engine::AR) {
        scan.ListPairSumOrDifference(a, b, true);
        scan.ListPairSumOrDifference(a, b, false);
    }
    if (request.reflections) {
        if (a != engine::AR) scan.ListPairReflections(a);
        if (b != engine::AR) scan.ListPairReflections(b);
    }
    out.rows = std::move(scan.rows);
    out.caption = PairCaption(chart, a, b, request.ring, &out.arc);
    return out;
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Name(int f) { return engine::ValidFactor(f) ? engine::Names().FactorNames[0][f] : QString(); }

// Calling an empty std::function would throw, so a lookup that is not set counts as one that finds
// nothing.
QString Look(const std::function<QString(int, int, int, int)>& lookup, int mode, int c1, int c2, int c3) {
    return lookup ? lookup(mode, c1, c2, c3) : QString();
}

bool ValidRow(const PairRow& row) {
    return engine::ValidFactor(row.i) && engine::ValidFactor(row.j) && engine::ValidFactor(row.k);
}

}  // namespace

QString PairReadingText(const PairRow& row, const picturetools::ReadingLookups& lookups) {
    QString text;
    if (!ValidRow(row)) return text;
    const int i = row.i, j = row.j, k = row.k;
    QString meaning, heading;
    switch (row.type) {
    case PairDifference:
        // A-B=C is the same relation as C+B=A, so it is looked up and headed as k+j-i. With i=2,
        // j=5, k=7 the codes passed are 8, 6, 3.
        meaning = Look(lookups.meaningPlain, 2, k + 1, j + 1, i + 1);
        heading = Name(k) + QLatin1Char('+') + Name(j) + QLatin1Char('-') + Name(i);
        break;
    case PairReflection:
        // The reflected factor does not enter this lookup; it reaches the pair lookup below as
        // both i and j.
        meaning = Look(lookups.meaningPlain, 2, engine::AR + 1, engine::AR + 1, k + 1);
        heading = Name(engine::AR) + QLatin1Char('+') + Name(engine::AR) + QLatin1Char('-') + Name(k);
        break;
    case PairSum:
        meaning = Look(lookups.meaningPlain, 2, i + 1, j + 1, k + 1);
        heading = Name(i) + QLatin1Char('+') + Name(j) + QLatin1Char('-') + Name(k);
        break;
    default:
        meaning = Look(lookups.meaningPlain, 2, i + 1, j + 1, k + 1);
        heading = Name(i) + QLatin1Char('/') + Name(j) + QLatin1Char('=') + Name(k);
        break;
    }
    if (!meaning.isEmpty()) text += heading + kCrLf + listings::MeaningHead(meaning) + kCrLf + kCrLf;
    const QString pair = Look(lookups.meaningPlain, 1, i + 1, j + 1, 0);
    if (!pair.isEmpty()) text += Name(i) + QLatin1Char('/') + Name(j) + kCrLf + pair + kCrLf + kCrLf;
    return text;
}

std::vector<PairMark> PairRowMarks(const engine::ChartState& chart, const PairRow& row, int ring) {
    std::vector<PairMark> marks;
    if (!ValidRow(row) || (ring != 0 && ring != 1)) return marks;
    const auto pos = [&](int f) { return Reduce(chart.ChartPositions[ring][f]); };
    const auto glyph = [&](int index, int f) { marks.push_back({PairMark::Glyph, index, f, 0, 0, 0}); };
    const auto point = [&](int index, Angle p) { marks.push_back({PairMark::Point, index, -1, p, p, 0}); };
    const auto line = [&](PairMark::Kind kind, int index, Angle from, Angle to) {
        marks.push_back({kind, index, -1, from, to, kind == PairMark::AspectLine ? row.aspect : 0});
    };
    const int i = row.i, j = row.j, k = row.k;
    // This test must precede those on the type: one-factor midpoint rows and reflections both end
    // here, and for both the line starts at the factor's own position.
    if (i == j) {
        glyph(0, i);
        glyph(1, k);
        line(PairMark::AspectLine, 1, pos(i), pos(k));
    } else if (row.type == PairMidpoint || row.type == PairPicture) {
        // The point is read again from the chart, not from the row, so chart and ring must be
        // those the row was made with.
        const Angle mid = Reduce(chart.MidpointTable[ring][i][j]);
        glyph(0, i);
        glyph(1, j);
        glyph(3, k);
        line(PairMark::AspectLine, 1, mid, pos(k));
        line(PairMark::PictureLine, 6, pos(i), pos(j));
        line(PairMark::PictureLine, 7, pos(i), mid);
        line(PairMark::PictureLine, 8, pos(j), mid);
        point(2, mid);
    } else if (row.type == PairSum || row.type == PairDifference) {
        // Repeats the calculation of ListPairSumOrDifference; the two must stay in step or the
        // mark moves away from the listed relation.
        const Angle p = row.type == PairSum ? Reduce(int64_t(pos(i)) + pos(j)) : Reduce(int64_t(pos(i)) - pos(j));
        glyph(0, i);
        glyph(1, j);
        glyph(3, k);
        point(2, p);
        line(PairMark::AspectLine, 1, p, pos(k));
    }
    return marks;
}

QString PairCheckedMeaning(const PairRow& row, bool ticked, const picturetools::ReadingLookups& lookups) {
    if (!ticked || !ValidRow(row)) return {};
    // The codes go in as i, j, k for all row types, without the rearrangement PairReadingText
    // makes.
    return listings::MeaningFirstLine(Look(lookups.meaning, 2, row.i + 1, row.j + 1, row.k + 1));
}

listings::Document PairMeaningReport(const std::vector<PairRow>& rows, const std::vector<QString>& kept) {
    listings::Document doc;
    // Texts belong to rows by index, and the shorter list ends the loop.
    for (size_t n = 0; n < rows.size() && n < kept.size(); ++n) {
        const PairRow& row = rows[n];
        QString meaning = kept[n];
        if (meaning.isEmpty() || !ValidRow(row)) continue;
        const QString heading = row.type == PairMidpoint
                                    ? Name(row.i) + QLatin1Char('/') + Name(row.j) + QLatin1Char('=') + Name(row.k)
                                    : Name(row.k) + QLatin1Char('=') + Name(row.i) + QLatin1Char('/') + Name(row.j);
        doc.run(heading, true).lineBreak();
        // A kept first line carries its own CR LF; it becomes a line break of its own.
        const bool ownBreak = meaning.endsWith(kCrLf);
        if (ownBreak) meaning.chop(2);
        doc.run(meaning);
        if (ownBreak) doc.lineBreak();
        // The first break ends the text line and the second leaves the blank line between entries.
        doc.lineBreak().lineBreak();
    }
    return doc;
}

}  // namespace analysis
