/*
 * Builds the multi-line text for one formula-list row. The row's factors are first turned into a
 * point on each of the four rings, and for a picture into a second, slash point per ring. A
 * one-character mark then picks which two of those points the header line compares, and the hit
 * texts for each ring follow. A point of -1 means no point, and whatever depends on it is left
 * out. The chart is only read here, so the rings must already hold the wanted direction method
 * when the text is built.
 */
#include "search/formulaexplain.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"

namespace search {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Guards table indexing: a cell without a factor reads as -1, which would become a huge index
// after the size_t cast.
bool FactorOk(int f) { return engine::ValidFactor(f); }

// round(Midpoint(A/B of ring r, C of ring r)), the A/B//C point of a picture.
engine::Angle SlashPoint(const engine::ChartState& chart, int a, int b, int c, int ring) {
    // The midpoint table is indexed ring, second factor, first factor; FormulaPointOf reads it in
    // the same order.
    engine::Angle m = chart.MidpointTable[size_t(ring)][size_t(b)][size_t(a)];
    engine::Angle third = chart.ChartPositions[size_t(ring)][size_t(c)];
    return engine::RoundHalfEven(engine::Midpoint(m, third));
}

}  // namespace

// The menu is held by reference and must outlive the scope. If item 0 is already selected, neither
// end calls select, which saves two recomputations of the rings.
SolarArcV1Scope::SolarArcV1Scope(const DirectionMenu& menu) : menu_(menu) {
    previous_ = menu_.selectedItem ? menu_.selectedItem() : 0;
    if (previous_ != 0 && menu_.select) menu_.select(0);
}

SolarArcV1Scope::~SolarArcV1Scope() {
    if (previous_ > 0 && menu_.select) menu_.select(previous_);
}

// Factors are checked before any lookup, and only those the row's kind uses, so a Single row with
// -1 in its other cells still gets its point.
engine::Angle FormulaPointOf(const engine::ChartState& chart, const FormulaListRow& row, int ring) {
    if (ring < 0 || ring >= engine::kRingCount) return -1;
    const int a = row.a(), b = row.b(), c = row.c();
    const auto& pos = chart.ChartPositions[size_t(ring)];
    switch (row.kind()) {
    case FormulaKind::Single:
        return FactorOk(a) ? pos[size_t(a)] : -1;
    case FormulaKind::Pair:
        return FactorOk(a) && FactorOk(b) ? chart.MidpointTable[size_t(ring)][size_t(b)][size_t(a)] : -1;
    case FormulaKind::Picture:
        return FactorOk(a) && FactorOk(b) && FactorOk(c)
                   ? engine::PicturePoint(pos[size_t(a)], pos[size_t(b)], pos[size_t(c)])
                   : -1;
    }
    return -1;
}

QString SlashForm(const QString& codes) {
    QString out;
    for (QChar ch : codes) {
        if (ch == u'+') out += QLatin1Char('/');
        else if (ch == u'-') out += QStringLiteral("//");
        else out += ch;
    }
    return out;
}

QString ExplainFormulaRow(const engine::ChartState& chart, const engine::NameTables& names,
                          const FormulaListRow& row, const ExplainOptions& options) {
    const QString mark = row.cells[FlCircuit];
    // A ticked row without a mark goes on: it gets no header but still gets the hit lists.
    if (mark.isEmpty() && !row.checked) return {};
    if (row.isHouseOrSign()) return {};
    const int a = row.a(), b = row.b(), c = row.c();
    const FormulaKind kind = row.kind();
    const bool picture = kind == FormulaKind::Picture;
    // SlashPoint indexes the tables without checks, so bad factors have to be stopped here.
    if (!FactorOk(a) || (kind != FormulaKind::Single && !FactorOk(b)) || (picture && !FactorOk(c))) return {};

    // Indexed by ring: 0 is r, 1 is transit, 2 is v1 and 3 is v2, as the header table pairs them.
    std::array<engine::Angle, 4> w{};
    for (int r = 0; r < 4; ++r) w[size_t(r)] = FormulaPointOf(chart, row, r);
    std::array<engine::Angle, 4> m{};
    if (picture)
        for (int r = 0; r < 4; ++r) m[size_t(r)] = SlashPoint(chart, a, b, c, r);

    const QString f = row.cells[FlCode];
    const QString fs = SlashForm(f);
    const int orbMode = kind == FormulaKind::Single ? 1 : 0;
    const int use2230 = options.chkOrb2230 ? 1 : 0;
    QString text;

    // The header: the circuit the mark records.
    struct Header { char mark; bool transitSlash; const char* ring; bool natalSlash; int natalRing; };
    // Each mark selects plain or slash points for the transit side and the other side. Mark '4' on
    // SU+MO-MA compares m[1] with m[2] and prints "t SU/MO//MA =v1 SU/MO//MA".
    static const Header kHeaders[] = {
        {'r', false, " =r ", false, 0},  {'v', false, " =v1 ", false, 2}, {'w', false, " =v2 ", false, 3},
        {'a', false, " =r ", true, 0},   {'b', false, " =v1 ", true, 2},  {'c', false, " =v2 ", true, 3},
        {'0', true, " =r ", false, 0},   {'1', true, " =v1 ", false, 2},  {'2', true, " =v2 ", false, 3},
        {'3', true, " =r ", true, 0},    {'4', true, " =v1 ", true, 2},   {'5', true, " =v2 ", true, 3},
    };
    if (mark.size() == 1) {
        for (const Header& h : kHeaders) {
            if (mark.at(0) != QLatin1Char(h.mark)) continue;
            // The slash points exist for pictures only; a mark that needs one on
            // another row has no header.
            if ((h.transitSlash || h.natalSlash) && !picture) break;
            const engine::Angle first = h.transitSlash ? m[1] : w[1];
            const engine::Angle second = h.natalSlash ? m[size_t(h.natalRing)] : w[size_t(h.natalRing)];
            if (first < 0 || second < 0) break;
            text += QStringLiteral("t ") + (h.transitSlash ? fs : f) + QString::fromLatin1(h.ring) +
                    (h.natalSlash ? fs : f);
            text += engine::AspectOrbText(chart, first, second, 1, 1);
            text += formula::ArcActivationText(chart, a, b, c, chart.ChartPositions[2][0]);
            text += kCrLf;
            break;
        }
    }

    // Ring lists: personal points (and for a picture the pictures) at the point.
    for (int r = 0; r < 4; ++r) {
        if (w[size_t(r)] < 0) continue;
        QString t = formula::PersonalHitsText(chart, options.hits, w[size_t(r)], r, use2230, orbMode);
        if (picture) t = formula::PictureHitsText(chart, a, b, c, r, use2230) + t;
        if (!t.isEmpty()) text += names.RingSuffixes[size_t(r)] + QLatin1Char(' ') + f + t + kCrLf;
    }
    if (picture) {
        // This list stops at ring 2, and its lines are labelled with the A/B pair instead of the
        // whole formula.
        for (int r = 0; r <= 2; ++r) {
            const QString t = formula::MidpointHitsText(chart, options.hits, a, b, c, r, use2230, orbMode);
            if (!t.isEmpty())
                text += names.RingSuffixes[size_t(r)] + QLatin1Char(' ') + engine::FactorCode(names, a) +
                        QLatin1Char('/') + engine::FactorCode(names, b) + t + kCrLf;
        }
    }
    // Written even when nothing was hit, so a row that passes the checks above never returns an
    // empty text.
    text += kCrLf;
    // A single factor lies on its own point by definition, so it is passed along; pairs and
    // pictures pass -1.
    const int self = kind == FormulaKind::Single ? a : -1;
    for (int r = 0; r < 4; ++r) {
        if (w[size_t(r)] < 0) continue;
        const QString t = formula::FactorHitsText(chart, options.hits, w[size_t(r)], r, use2230, orbMode, self);
        if (!t.isEmpty()) text += names.RingSuffixes[size_t(r)] + QLatin1Char(' ') + f + t + kCrLf;
    }
    return text;
}

}  // namespace search
