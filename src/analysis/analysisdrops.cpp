#include "analysis/analysisdrops.h"
#include "engine/digits.h"

#include "engine/chartstate.h"
#include "shell/windownames.h"

namespace analysis {

namespace {

bool IsFactorGlyph(const QString& control) {
    return control == u"imgStarR" || control == u"imgStarT" || control == u"imgStarV";
}
bool IsPicturePointGlyph(const QString& control) {
    return control == u"imgStarUra" || control == u"imgStarUraT" || control == u"imgStarUraV";
}

std::optional<int> FactorCell(const QString& cell) {
    bool ok = false;
    const int f = engine::AsciiDigits(cell.trimmed()).toInt(&ok);
    if (!ok || !engine::ValidFactor(f)) return std::nullopt;
    return f;
}

}  // namespace

std::optional<PairGlyphDrop> PairGlyphDropOf(const shell::ControlPayload& p) {
    if (p.window != shell::windows::divAdudozu) return std::nullopt;
    if (IsFactorGlyph(p.control)) {
        if (!engine::ValidFactor(p.index)) return std::nullopt;
        PairGlyphDrop drop;
        drop.factor = p.index;
        return drop;
    }
    if (IsPicturePointGlyph(p.control)) {
        if (p.kind != shell::DragKind::Factors || p.cells.size() < 2) return std::nullopt;
        const std::optional<int> a = FactorCell(p.cells[0]), b = FactorCell(p.cells[1]);
        if (!a || !b) return std::nullopt;
        PairGlyphDrop drop;
        drop.bothFactors = true;
        drop.a = *a;
        drop.b = *b;
        return drop;
    }
    return std::nullopt;
}

std::optional<QStringList> OptionSetFormulasOf(const shell::ControlPayload& p) {
    if (!p.Is(shell::windows::frmOption, "lblFormula") || p.kind != shell::DragKind::FormulaSet) return std::nullopt;
    return p.cells.mid(0, 9);
}

std::vector<MainListRow> MainListRowsOf(const search::FormulaListDrag& drag) {
    std::vector<MainListRow> out;
    out.reserve(drag.rows.size());
    for (const search::FormulaListRow& r : drag.rows) out.push_back({r.a(), r.b(), r.c()});
    return out;
}

DataListDrop DataListDropOf(const search::FormulaListDrag& drag) {
    DataListDrop out;
    out.widths = DataListWidthsFor(drag.widths[size_t(search::FlHitR)], drag.widths[size_t(search::FlHitT)]);
    out.rows.reserve(drag.rows.size());
    for (const search::FormulaListRow& r : drag.rows) {
        std::vector<QString>& cells = out.rows.emplace_back(r.cells.begin(), r.cells.end());
        cells[0].clear();
    }
    return out;
}

}  // namespace analysis
