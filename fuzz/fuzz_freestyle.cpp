// Arbitrary bytes as the free-style formula file FormulaSpacial.txt: read, each
// line put into its box and evaluated as the file's loading does, written and read
// again. Nothing may crash.
#include "fuzz_support.h"

#include "engine/chartstate.h"
#include "formula/freestyle.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    static const auto chart = [] {
        auto c = std::make_unique<engine::ChartState>();
        for (int r = 0; r < engine::kRingCount; ++r)
            for (int f = 0; f < engine::kFactorCount; ++f) c->ChartPositions[r][f] = (r * 97 + f * 56311) % 1296001;
        return c;
    }();
    const QString path = fuzzsupport::WriteInput(QStringLiteral("FormulaSpacial.txt"), data, size);
    const auto lines = formula::ReadFreestyleFile(path);
    if (!lines) return 0;

    auto state = std::make_unique<formula::FormulaState>();
    formula::FormulaView view;
    formula::FormulaServices services;
    services.Message = [](const QString&) {};
    services.LocalPointFromText = [](int kind, const QString& place) { return formula::Angle(kind * 1000 + place.size()); };
    const formula::FormulaEnv env{*chart, *state, view, services};
    formula::FreestyleState fs;
    for (int k = 0; k < lines->size() && k < formula::kFreestyleSlots; ++k) {
        fs.txtFreeStyle[size_t(k)] = lines->at(k);
        formula::RecalcFreestyleValue(env, fs, k);
    }
    const QString again = QDir(fuzzsupport::Home()).filePath(QStringLiteral("FormulaSpacial-again.txt"));
    if (formula::WriteFreestyleFile(again, fs.txtFreeStyle)) formula::ReadFreestyleFile(again);
    return 0;
}
