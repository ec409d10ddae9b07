/*
 * Turns the text cells of a list row and of the stored request into the numbers the wheel's
 * drawing takes, and derives from the same cells the click's selection record, point text and
 * meaning lookup. Codes and rings go through NumberOr, where the caller picks the value an
 * unreadable cell stands for; that value then steers the result, as -1 keeps a broken row out of
 * the point ranges. The functions hold no state of their own, and FillSelectedPicture alone writes
 * into an argument.
 */
#include "search/picturerows.h"

namespace search {

namespace {

int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

const QString& Cell(const HitRow& row, int column) { return row.cells[size_t(column)]; }

}  // namespace

wheel::PictureRowView PictureRowOf(const HitRow& row) {
    wheel::PictureRowView v;
    v.a = NumberOr(Cell(row, ColI), -1);
    v.b = NumberOr(Cell(row, ColJ), -1);
    v.single = Cell(row, ColI) == Cell(row, ColJ);
    v.marker = Cell(row, ColK);
    v.ring = NumberOr(Cell(row, ColStarType), 0);
    bool ok = false;
    const double k = Cell(row, ColAspect).trimmed().toDouble(&ok);
    v.aspect = ok ? k : 0;
    const qlonglong l = Cell(row, ColLibda).trimmed().toLongLong(&ok);
    // Both ends count, 0 and the full circle; hasLibda is what tells a true 0 from a missing
    // value.
    v.hasLibda = ok && l >= 0 && l <= engine::kFullCircle;
    v.libda = v.hasLibda ? engine::Angle(l) : 0;
    v.harmo = NumberOr(Cell(row, ColHarmo), 0);
    v.notation = Cell(row, ColNotation);
    return v;
}

wheel::PicturePointView PicturePointOf(const HitListState& state, int pictureListRing) {
    wheel::PicturePointView p;
    p.mode = NumberOr(state.zavIzidado[7], 0);
    p.pointRing = NumberOr(state.zavIzidado[6], -1);
    bool ok = false;
    const qlonglong d = state.zavIzidado[8].trimmed().toLongLong(&ok);
    // The remainder keeps the sign of d, so a full circle is added and the sum reduced again:
    // -3600 becomes 1292400 and 1296000 becomes 0.
    p.point = ok ? engine::Angle(((d % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle)
                 : state.HitListPoint;
    p.label = state.zavIzidado[0];
    for (int i = 0; i < 3; ++i) p.selected[size_t(i)] = state.SelectedFactors[size_t(i)];
    for (int i = 0; i < 6; ++i) p.request[size_t(i)] = state.HitListRequest[size_t(i)];
    p.pictureListRing = pictureListRing;
    return p;
}

void FillSelectedPicture(SelectedPictureRecord& selected, const HitRow& row, int pictureListRing) {
    selected[0] = Cell(row, ColI);
    selected[1] = Cell(row, ColJ);
    selected[2] = Cell(row, ColK);
    selected[3] = QString::number(pictureListRing);
    selected[4] = Cell(row, ColAspect);
    selected[5] = Cell(row, ColOrb);
    selected[6] = Cell(row, ColStarType);
}

std::optional<QString> PointRowResultText(const HitRow& row, const formula::FormulaState& points,
                                          const QString& txtFormula) {
    const int a = NumberOr(Cell(row, ColI), -1);
    if (a < 100) return std::nullopt;
    if (a == 109) return Cell(row, ColNotation);
    if (a == 150) return txtFormula;
    if (a < 200) {
        const int slot = a - 100;
        // A slot past the table gives an empty text, not nullopt, so the row still counts as a
        // point and not as a picture.
        return slot < int(points.UserPointFormulas.size()) ? points.UserPointFormulas[size_t(slot)] : QString();
    }
    if (a < 300) {
        const int slot = a - 200;
        return slot < int(points.SpecialPointFormulas.size()) ? points.SpecialPointFormulas[size_t(slot)] : QString();
    }
    // The progressed points and the local-axis midpoints name themselves in their row.
    return Cell(row, ColNotation);
}

MeaningRequest CheckedMeaningRequest(const HitRow& row, const std::array<int16_t, 3>& s) {
    const int A = NumberOr(Cell(row, ColI), 0), B = NumberOr(Cell(row, ColJ), 0);
    const bool reflected = Cell(row, ColK) == QLatin1String("-");
    const int S0 = s[0], S1 = s[1], S2 = s[2];
    if (S0 == 23) return {3, A + 1, B + 1, 0};
    if (S0 == S1) {
        // The selected factor doubled takes the first two places when the row holds it: S0 = S1 =
        // 4 with A = 4 and B = 7 gives the codes 5, 5, 8.
        if (A == S0) return {2, A + 1, S0 + 1, B + 1};
        if (B == S0) return {2, S0 + 1, B + 1, A + 1};
        if (reflected && A == B) return {2, S0 + 1, B + 1, 1};
        return {2, A + 1, B + 1, S0 + 1};
    }
    if (reflected && A == B) return {2, S0 + 1, S1 + 1, A + 1};
    if (A == B && S1 == S2) return {2, S0 + 1, S1 + 1, A + 1};
    return {3, A + 1, B + 1, 0};
}

QString FirstMeaningLine(const QString& meaning) {
    const int end = meaning.indexOf(QLatin1Char('\n'));
    if (end < 0) return meaning;
    QString first = meaning.left(end);
    // A line that ended in CR LF loses its CR here, since both characters are added back below.
    if (first.endsWith(QLatin1Char('\r'))) first.chop(1);
    return first + QStringLiteral("\r\n");
}

int ListHeightAfterDblClick(bool compactLayout, int currentTwips) {
    if (compactLayout) return currentTwips == 5090 ? 2835 : 5090;
    return currentTwips == 7480 ? 5120 : 7480;
}

}  // namespace search
