/*
 * Narrows the rows of a multi-ring search to those that repeat or match the focused point, then
 * turns rows into reading text, wheel marks and a text report. PlusFactorKey is what ties it
 * together: FilterPlusRows groups rows by that key, and PlusReportBody finds the groups again by
 * comparing neighbouring keys, so the filtered order must reach it unchanged. PlusTextReport puts
 * one heading before each of three bodies built from the same rows. The functions keep no state
 * between calls; names and suffixes come from engine::Names().
 */
#include "picturetools/multiringfilter.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/hittexts.h"
#include "listings/reportpane.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cmath>

namespace picturetools {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kManualPoint = engine::kManualFactor;

QString Code(int f) { return engine::FactorCode(engine::Names(), f); }

QString KeyOf(const PictureRow& row) { return PlusFactorKey(row.a, row.b, row.c); }

// Counts positions, not distinct factors: a personal point standing as both a and b counts twice
// and gives blue.
int32_t FormulaColour(const PictureRow& row) {
    const int personal = int(IsPersonalPoint(row.a)) + int(IsPersonalPoint(row.b)) + int(IsPersonalPoint(row.c));
    switch (personal) {
    case 3: return kRowColourRed;
    case 2: return kRowColourBlue;
    case 1: return kRowColourMagenta;
    default: return kRowColourDefault;
    }
}

// The orb as the orb column reads it (degrees.minutes), without its sign.
double OrbReading(const PictureRow& row) {
    bool ok = false;
    const double v = std::fabs(row.cell(PlOrb).trimmed().toDouble(&ok));
    // Text that is no number reads as 99, beyond both colour limits, so such a row stays
    // uncoloured and not bold.
    return ok ? v : 99.0;
}

PictureRow FirstPassCopy(const PictureRow& row) {
    PictureRow out = row;
    out.formulaColour = FormulaColour(row);
    out.orbColour = kRowColourDefault;
    out.orbBold = false;
    return out;
}

PictureRow RepeatCopy(const PictureRow& row) {
    PictureRow out = row;
    out.formulaColour = FormulaColour(row);
    const double orb = OrbReading(row);
    // Compared in whole minutes as shown: 0.15 is a quarter degree.
    out.orbColour = orb <= 0.155 ? kRowColourRed : orb <= 0.305 ? kRowColourBlue : kRowColourDefault;
    out.orbBold = orb < 0.005;
    return out;
}

bool IsProgressedLabel(const QString& label, int glyph, const QString& tail, const QString& name) {
    return label == QString(platform::GlyphChar(glyph)) + tail || label == name;
}

}  // namespace

// The order of the factors counts: a, b, c and b, a, c give different keys, which is why the
// filter tests the focused point both ways round.
QString PlusFactorKey(int a, int b, int c) {
    return engine::Pad2(int16_t(a)) + engine::Pad2(int16_t(b)) + engine::Pad2(int16_t(c));
}

// Two passes append to one list. The first keeps rows with the focused point's factors in incoming
// order; the second adds every run of two or more equal keys, so a focused row that also repeats
// appears twice. The count takes each row of the first pass but each run of the second only once:
// one focused row and a run of three others give four rows and a count of 2.
PlusFilterResult FilterPlusRows(const std::vector<PictureRow>& rows, const std::array<int16_t, 3>& selectedFactors) {
    PlusFilterResult out;
    const QString own = PlusFactorKey(selectedFactors[0], selectedFactors[1], selectedFactors[2]);
    const QString mirrored = PlusFactorKey(selectedFactors[1], selectedFactors[0], selectedFactors[2]);
    for (const PictureRow& row : rows) {
        const QString key = KeyOf(row);
        if (key != own && key != mirrored) continue;
        out.rows.push_back(FirstPassCopy(row));
        ++out.count;
    }

    std::vector<const PictureRow*> byKey;
    byKey.reserve(rows.size());
    for (const PictureRow& row : rows) byKey.push_back(&row);
    // Sorting pointers leaves the caller's rows in place, and the stable sort keeps rows of one
    // key in their incoming order.
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const PictureRow* x, const PictureRow* y) { return KeyOf(*x) < KeyOf(*y); });
    bool inRun = false;
    for (size_t n = 1; n < byKey.size(); ++n) {
        if (KeyOf(*byKey[n]) != KeyOf(*byKey[n - 1])) {
            inRun = false;
            continue;
        }
        // A run shows itself only at its second row, so the first is added late, from n - 1. Keys
        // A A B C C C yield both A rows and all three C rows; B is dropped.
        if (!inRun) {
            out.rows.push_back(RepeatCopy(*byKey[n - 1]));
            inRun = true;
            ++out.count;
        }
        out.rows.push_back(RepeatCopy(*byKey[n]));
    }
    return out;
}

// The operators are fixed to the sum-minus family here, while the report body takes them from the
// window's family.
QString PlusReadingText(const PictureRow& row, int pointMode, int pointFactor, const ReadingLookups& lookups) {
    return PictureReadingText(row.a, row.b, row.c, OperatorsOfFamily(FamilySumMinus), pointMode, pointFactor, lookups);
}

PlusRowMarks PlusRowMarksOf(const PictureRow& row, const engine::ChartState& chart) {
    PlusRowMarks marks;
    marks.ring = row.ring;
    // These tests must come before the lookups below, since ring and factors serve as indexes. A
    // row that fails them returns with its ring set but no marks.
    if (row.ring < kRingRadix || row.ring > kRingDirected2 || !engine::ValidFactor(row.a) ||
        !engine::ValidFactor(row.b) || !engine::ValidFactor(row.c))
        return marks;
    const auto& pos = chart.ChartPositions[size_t(row.ring)];
    // Rows of the second directed ring get points and lines but no circles.
    if (row.ring != kRingDirected2) marks.circles = {{0, row.b}, {1, row.a}, {3, row.c}};
    Angle b = pos[size_t(row.b)], a = pos[size_t(row.a)];
    // The remainder turns a midpoint that rounds up to the full circle into 0.
    const Angle m = engine::RoundHalfEven(engine::Midpoint(b, a)) % engine::kFullCircle;
    const Angle p = row.longitude;
    marks.points = {{5, m}, {2, p}};
    // The midpoint m is the hub: apart from the line joining the pair itself, each line runs from
    // m to a factor or to the picture's own point.
    marks.lines = {{6, b, a}, {7, b, m}, {8, a, m}, {9, engine::Mod(pos[size_t(row.c)], engine::kFullCircle), m},
                   {10, p, m}};
    return marks;
}

// Chooses its index as PlusRingLabel does, but from the suffix table and with an entry for method
// 7 as well. An index outside the table gives an empty suffix.
QString PlusRingSuffix(int ring, const engine::ChartState& chart) {
    const auto& s = engine::Names().RingSuffixes;
    auto at = [&](int i) { return i >= 0 && i < int(s.size()) ? s[size_t(i)] : QString(); };
    switch (ring) {
    case kRingRadix:
    case kRingTransit: return at(ring);
    case kRingDirected:
        switch (chart.DirectionMode) {
        case 0: return at(2);
        case 1: return at(3);
        case 2: return at(chart.LunarArcType * 2 + 4);
        case 3: return at(5);
        case 7: return at(7);
        default: return {};
        }
    case kRingDirected2:
        switch (chart.DirectionMode) {
        case 0: return at(3);
        case 1: return at(2);
        default: return {};
        }
    default: return {};
    }
}

// The three progressed names are tried first and returned bare, without a ring suffix. After them
// a plus sign in the label selects the three-factor form, and what remains is a manual point, a
// single factor or a pair.
QString PlusReportHeading(const PlusReportPoint& point, const engine::ChartState& chart) {
    const QString& label = point.label;
    if (IsProgressedLabel(label, 0xBF, QStringLiteral("p"), formula::ProgressedMCName(chart)))
        return formula::ProgressedMCName(chart);
    if (IsProgressedLabel(label, 0xC0, QStringLiteral("Sp"), formula::ProgressedASName(chart)))
        return formula::ProgressedASName(chart);
    if (IsProgressedLabel(label, 0xC2, QStringLiteral("p"), QStringLiteral("pMO"))) return QStringLiteral("pMO");

    const auto& s = point.selectedFactors;
    bool ringOk = false;
    const int ring = point.ringText.trimmed().toInt(&ringOk);
    // A ring text that is no number leaves the suffix empty, yet the space after it is still
    // written.
    const QString suffix = ringOk ? PlusRingSuffix(ring, chart) : QString();
    if (label.contains(QLatin1Char('+')))
        return suffix + QStringLiteral(" ") + Code(s[0]) + QStringLiteral("+") + Code(s[1]) + QStringLiteral("-") +
               Code(s[2]);
    QString name;
    if (s[0] == kManualPoint)
        name = engine::Names().FactorNames[0][size_t(kManualPoint)] + QStringLiteral(" ") + point.degreeText.trimmed();
    else
        name = s[0] == s[1] ? Code(s[0]) : Code(s[0]) + QStringLiteral("/") + Code(s[1]);
    // The sign is put on before the suffix is joined, so it stands directly at the name, as in
    // -A/B, and not ahead of the ring.
    if (label.startsWith(QLatin1Char('-'))) name.prepend(QLatin1Char('-'));
    return suffix + QStringLiteral(" ") + name;
}

QString PlusReportBody(const std::vector<PictureRow>& filtered, int section, int windowFamily,
                       const engine::ChartState& chart, const ReadingLookups& lookups) {
    const FamilyOperators ops = OperatorsOfFamily(windowFamily);
    QString body;
    for (size_t n = 0; n < filtered.size(); ++n) {
        const PictureRow& row = filtered[n];
        // Rows of one key follow each other on the same line as a chain of equations; a new line
        // starts only when the key changes.
        if (n > 0 && KeyOf(row) != KeyOf(filtered[n - 1])) body += kCrLf;
        QString angle = row.cell(PlSort5);
        angle.remove(QLatin1Char('-'));
        body += QStringLiteral(" =") + PlusRingSuffix(row.ring, chart) + QStringLiteral(" ") + Code(row.a) +
                ops.first + Code(row.b) + ops.second + Code(row.c) + QStringLiteral("[") + angle;
        if (section == 1) body += QStringLiteral(",") + row.cell(PlOrb);
        body += QStringLiteral("]");

        // The meaning of a run of one key stands once, after its last row.
        const bool repeated = n > 0 && KeyOf(row) == KeyOf(filtered[n - 1]);
        // The size test comes first, so the row after the last one is never read. A key standing
        // alone is not repeated and gets no meaning.
        const bool runEnds = n + 1 == filtered.size() || KeyOf(filtered[n + 1]) != KeyOf(row);
        if (section == 3 && repeated && runEnds && lookups.meaning && engine::ValidFactor(row.a) &&
            engine::ValidFactor(row.b) && engine::ValidFactor(row.c)) {
            const QString head = listings::MeaningHead(lookups.meaning(2, row.a + 1, row.b + 1, row.c + 1));
            if (!head.isEmpty()) body += kCrLf + head + kCrLf + kCrLf;
        }
    }
    // The closing break is added to an empty list too, whose body is therefore just that break.
    return body + kCrLf;
}

PlusReport PlusTextReport(const std::vector<PictureRow>& filtered, int windowFamily, const PlusReportPoint& point,
                          const engine::ChartState& chart, const ReadingLookups& lookups) {
    PlusReport report;
    const QString heading = PlusReportHeading(point, chart);
    // Section 2 meets neither special case in PlusReportBody and so gives the plain rows; 1 adds
    // the orbs and 3 the meanings.
    for (const int section : {2, 1, 3}) {
        const QString body = PlusReportBody(filtered, section, windowFamily, chart, lookups);
        listings::AppendReportRun(report.document, heading, true, true);
        listings::AppendReportRun(report.document, body, false, false);
        // Overwritten on each pass, so the clipboard ends with the body of section 3, without its
        // heading.
        report.clipboard = body;
    }
    return report;
}

}  // namespace picturetools
