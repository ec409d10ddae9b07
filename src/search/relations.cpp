/*
 * Tests the two factors of a hit row, moved by the directed rings, against radix positions, and
 * reports the first aspect found as text or as a line to draw. ListTwoFactorRelations runs
 * TwoFactorRelation over the list and keeps the rows that hit. ArcLineForRow later repeats the
 * tests, other than the midpoint ones, for one clicked row and gives positions instead of words.
 * The searched point, its ring and the row count travel as text in zavIzidado.
 */
#include "search/relations.h"

#include "engine/aspects.h"
#include "engine/nametables.h"
#include "platform/encoding.h"

namespace search {

using engine::Angle;

namespace {

constexpr int kLastPersonalPoint = 5;   // AR, MC, AS, SU, MO, NO
constexpr int kPersonalOrb = 2;         // flat 3630 arc-seconds
constexpr int kPairOrb = 5;             // flat 2730 arc-seconds

// A cell that holds a chart factor, or -1.
int FactorCell(const HitRow& row, int column) {
    // The range check matters because callers index the chart tables with the result.
    bool ok = false;
    const int f = row.cells[size_t(column)].trimmed().toInt(&ok);
    return ok && engine::ValidFactor(f) ? f : -1;
}

int RingCell(const QString& text) {
    bool ok = false;
    const int r = text.trimmed().toInt(&ok);
    return ok ? r : -1;
}

// The directed ring the filter and the arc line call first, and the converse one:
// solar arc V1 moves ring 2 forward; every other method swaps them.
int ForwardRing(const engine::ChartState& chart) { return chart.DirectionMode == 0 ? 2 : 3; }
int ConverseRing(const engine::ChartState& chart) { return chart.DirectionMode == 0 ? 3 : 2; }

Angle Radix(const engine::ChartState& chart, int f) { return chart.ChartPositions[0][size_t(f)]; }

// A row's factor in a directed ring: reflected rows ("-") take the reflected points.
Angle Directed(const engine::ChartState& chart, const HitRow& row, int ring, int f) {
    const bool reflected = row.cells[ColK] == QStringLiteral("-");
    return reflected ? chart.MirrorPositions[size_t(ring)][size_t(f)] : chart.ChartPositions[size_t(ring)][size_t(f)];
}

QString Glyph(int f) { return engine::Names().FactorNames[1][size_t(f)]; }
QString Name(int f) {
    const auto& names = engine::Names().FactorNames[0];
    // The axis comes unchecked from SelectedFactors, so a factor outside the table gives an empty
    // name here.
    return f >= 0 && f < int(names.size()) ? names[size_t(f)] : QString();
}

// The aspect sign of two positions in the 22.5-degree module, empty when they miss.
QString Sign(const engine::ChartState& chart, Angle x, Angle y, int orbMode) {
    // The last argument, 100, asks for the sign to show; ArcLineForRow passes 101 to get a number
    // it can parse.
    return engine::AspectMark(chart, x, y, 1, orbMode, 100);
}

// The first factor is the moved one (v1), the second the radix one (r). kind holds Thai text in
// UTF-8, hence fromUtf8.
RowRelation Relation(const QString& first, const QString& sign, const QString& second, const QString& from,
                     const QString& to, const char* kind) {
    const QChar directedMark = platform::GlyphChar(214);
    return {first + directedMark + sign + second,
            QStringLiteral("  v1 ") + from + QStringLiteral("=r ") + to + QString::fromUtf8(kind)};
}

}  // namespace

// The tests run in a fixed order and the first hit wins, so a row shows one relation even when
// several hold: arm to arm comes before anything with the point or the midpoint.
RowRelation TwoFactorRelation(const engine::ChartState& chart, const HitRow& row, Angle point, int axis) {
    const int ring = RingCell(row.cells[ColStarType]);
    const int A = FactorCell(row, ColI), B = FactorCell(row, ColJ);
    if (ring < 0 || ring > 1 || A < 0 || B < 0) return {};
    const int fwd = ForwardRing(chart), conv = ConverseRing(chart);
    const Angle P1 = Directed(chart, row, fwd, A), P2 = Directed(chart, row, fwd, B);
    const Angle P3 = Directed(chart, row, conv, A), P4 = Directed(chart, row, conv, B);

    if (A == B) {
        for (int p = 0; p <= kLastPersonalPoint; ++p) {
            QString s = Sign(chart, Radix(chart, p), P1, kPersonalOrb);
            if (!s.isEmpty())
                return Relation(Glyph(A), s, Glyph(p), Name(A), Name(p), " (ปัจจัยจรถึงจุดเจ้าชะตา)");
            // The converse position of A against radix p is the same distance as p moved forward
            // against radix A, so the two change places in the text.
            s = Sign(chart, Radix(chart, p), P3, kPersonalOrb);
            if (!s.isEmpty())
                return Relation(Glyph(p), s, Glyph(A), Name(p), Name(A), " (จุดเจ้าชะตาจรถึงปัจจัย)");
        }
        return {};
    }

    const char* const kArmToArm = " (แขนจรถึงแขน)";
    if (QString s = Sign(chart, P1, Radix(chart, B), kPairOrb); !s.isEmpty())
        return Relation(Glyph(A), s, Glyph(B), Name(A), Name(B), kArmToArm);
    if (QString s = Sign(chart, P2, Radix(chart, A), kPairOrb); !s.isEmpty())
        return Relation(Glyph(B), s, Glyph(A), Name(B), Name(A), kArmToArm);

    const QString X = QStringLiteral("X");
    const QString midpointName = Name(A) + QStringLiteral("/") + Name(B);
    // The radix midpoint is used even for a row marked as reflected; only the directed arms follow
    // the marker.
    const Angle midpoint = chart.MidpointTable[0][size_t(A)][size_t(B)];
    // The directed arms against the point, each followed by its midpoint relation;
    // then the point directed against the arms (the converse ring has no midpoint test).
    if (QString s = Sign(chart, point, P1, kPairOrb); !s.isEmpty())
        return Relation(Glyph(A), s, X, Name(A), Name(axis), " (แขนจรถึงแกน)");
    if (QString s = Sign(chart, midpoint, P1, kPairOrb); !s.isEmpty())
        return Relation(Glyph(A), s, QStringLiteral("/"), Name(A), midpointName, " (Av=Ar/Br)");
    if (QString s = Sign(chart, point, P2, kPairOrb); !s.isEmpty())
        return Relation(Glyph(B), s, X, Name(B), Name(axis), " (แขนจรถึงแกน)");
    if (QString s = Sign(chart, midpoint, P2, kPairOrb); !s.isEmpty())
        return Relation(Glyph(B), s, QStringLiteral("/"), Name(B), midpointName, " (Bv=Ar/Br)");
    // The point itself is not moved: X against a converse arm stands for X moved forward against
    // the radix arm, as X + 10 = A says the same as X = A - 10.
    if (QString s = Sign(chart, point, P3, kPairOrb); !s.isEmpty())
        return Relation(X, s, Glyph(A), Name(axis), Name(A), " (แกนจรถึงแขน)");
    if (QString s = Sign(chart, point, P4, kPairOrb); !s.isEmpty())
        return Relation(X, s, Glyph(B), Name(axis), Name(B), " (แกนจรถึงแขน)");
    return {};
}

RelationListing ListTwoFactorRelations(const engine::ChartState& chart, HitListState& state,
                                       const std::vector<HitRow>& rows, const std::array<int32_t, 2>& dtPicker) {
    RelationListing out;
    // On the birth date the list stays as it is and RelationListShown is not touched.
    if (dtPicker[0] == dtPicker[1]) return out;
    // An unreadable ring reads as -1 and ends in the Unchanged return below.
    const int ring = RingCell(state.zavIzidado[10]);
    if (ring == 1 || ring == 2) {
        state.RelationListShown = true;
        out.run = ring == 1 ? RelationRun::AnnotateTransit : RelationRun::AnnotateDirection;
        return out;
    }
    if (ring != 0) return out;

    state.RelationListShown = true;
    out.run = RelationRun::Filtered;
    const Angle point = state.zavIzidado[8].trimmed().toInt();
    const int axis = state.SelectedFactors[0];
    for (const HitRow& row : rows) {
        const RowRelation relation = TwoFactorRelation(chart, row, point, axis);
        if (!relation.found()) continue;
        // A new row of the list: the texts of sub-items 1..19 with the relation, no
        // tick and no colours of its own but the personal points' mark.
        HitRow kept;
        // The copy has to come first: it covers the position column, which the relation's glyphs
        // then replace.
        for (int c = 1; c <= 19; ++c) kept.cells[size_t(c)] = row.cells[size_t(c)];
        kept.cells[ColPosition] = relation.glyphs;
        kept.cells[ColText1] = relation.words;
        const int A = FactorCell(row, ColI), B = FactorCell(row, ColJ);
        // Both cells are valid factors here, because a found relation requires it; a -1 would pass
        // these tests as personal. A single-factor row counts its factor twice, so A = B = 3 gives
        // 2 and red.
        const int personal = int(A <= kLastPersonalPoint) + int(B <= kLastPersonalPoint);
        if (personal == 2) kept.notationColour = kColourRed;
        else if (personal == 1) kept.notationColour = kColourBlue;
        out.rows.push_back(std::move(kept));
    }
    state.zavIzidado[4] = QString::number(out.rows.size());
    return out;
}

ArcLine ArcLineForRow(const engine::ChartState& chart, const HitListState& state, const HitRow& row,
                      const std::array<int32_t, 2>& dtPicker) {
    const int pointRing = RingCell(state.zavIzidado[10]);
    if ((pointRing == 1 || pointRing == 2) && dtPicker[0] != dtPicker[1]) return {};
    const int A = FactorCell(row, ColI), B = FactorCell(row, ColJ);
    if (A < 0 || B < 0) return {};
    const int first = ForwardRing(chart), second = ConverseRing(chart);
    const Angle a1 = Directed(chart, row, first, A), b1 = Directed(chart, row, first, B);
    const Angle a2 = Directed(chart, row, second, A), b2 = Directed(chart, row, second, B);
    // The class number of two positions in aspect, or -1.
    auto hit = [&](Angle x, Angle y, int orbMode) {
        // An aspect yields digits and a miss an empty text, so -1 keeps a miss apart from class 0.
        const QString c = engine::AspectMark(chart, x, y, 1, orbMode, 101);
        return c.isEmpty() ? -1 : c.toInt();
    };
    auto line = [](Angle from, Angle to, int cls) { return ArcLine{true, from, to, cls}; };

    if (row.cells[ColI] == row.cells[ColJ]) {
        for (int i = 0; i <= kLastPersonalPoint; ++i) {
            if (const int c = hit(Radix(chart, i), a1, kPersonalOrb); c >= 0) return line(Radix(chart, i), a1, c);
            // The same distance seen from the directed factor i to the radix factor.
            if (const int c = hit(Radix(chart, i), a2, kPersonalOrb); c >= 0)
                return line(chart.ChartPositions[2][size_t(i)], Radix(chart, A), c);
        }
        return {};
    }

    // The midpoint relations have no test here; a row without one of the hits below gets the empty
    // result.
    if (const int c = hit(a1, Radix(chart, B), kPairOrb); c >= 0) return line(a1, Radix(chart, B), c);
    if (const int c = hit(b1, Radix(chart, A), kPairOrb); c >= 0) return line(b1, Radix(chart, A), c);
    const Angle X = state.zavIzidado[8].trimmed().toInt();
    // Ring 2's position of factor 0 serves as the arc to add to the unmoved point.
    const Angle arc = chart.ChartPositions[2][0];
    if (const int c = hit(X, a1, kPairOrb); c >= 0) return line(X, a1, c);
    if (const int c = hit(X, b1, kPairOrb); c >= 0) return line(X, b1, c);
    // The hit is found against the converse arm, but the line shows the same relation seen
    // forward, from the moved point to the radix arm.
    if (const int c = hit(X, a2, kPairOrb); c >= 0) return line(X + arc, Radix(chart, A), c);
    if (const int c = hit(X, b2, kPairOrb); c >= 0) return line(X + arc, Radix(chart, B), c);
    return {};
}

}  // namespace search
