// Arbitrary bytes as the temporary formula table's file UserFormula.txt: loaded as
// "L" does (every line evaluated in the notation), saved as "S" does and loaded
// again, which must give the same formulas. Nothing may crash.
#include "fuzz_support.h"

#include "analysis/memoformula.h"
#include "engine/chartstate.h"
#include "formula/formulastate.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    static const auto chart = [] {
        auto c = std::make_unique<engine::ChartState>();
        for (int r = 0; r < engine::kRingCount; ++r)
            for (int f = 0; f < engine::kFactorCount; ++f) c->ChartPositions[r][f] = (r * 97 + f * 56311) % 1296001;
        return c;
    }();
    static const formula::FormulaState state;
    static const formula::FormulaServices services = [] {
        formula::FormulaServices s;
        s.Message = [](const QString&) {};
        s.LocalPointFromText = [](int kind, const QString& place) { return formula::Angle(kind * 1000 + place.size()); };
        return s;
    }();
    const QString path = fuzzsupport::WriteInput(QStringLiteral("UserFormula.txt"), data, size);
    analysis::MemoFormulaTable table(analysis::NotationEvaluator(*chart, state, services));
    table.Load(path);

    const QString folder = QDir(fuzzsupport::Home()).filePath(QStringLiteral("saved"));
    QDir().mkpath(folder);
    const analysis::MemoFormulaTable::SaveResult saved = table.Save(QString(), folder);
    if (!saved.written) return 0;
    analysis::MemoFormulaTable reread(analysis::NotationEvaluator(*chart, state, services));
    reread.Load(saved.path);
    bool same = reread.rows().size() == table.rows().size();
    for (size_t i = 0; same && i < table.rows().size(); ++i)
        same = reread.rows()[i].formula == table.rows()[i].formula && reread.rows()[i].value == table.rows()[i].value;
    if (!same) {
        std::fprintf(stderr, "the saved table does not load back the same\n");
        for (const auto& row : table.rows()) std::fprintf(stderr, "  saved: %s\n", qPrintable(row.formula));
        for (const auto& row : reread.rows()) std::fprintf(stderr, "  read:  %s\n", qPrintable(row.formula));
        std::abort();
    }
    return 0;
}
