// Arbitrary text through the formula parser and every evaluator: nothing may
// crash, hang or read outside a table.
#include "engine/nametables.h"
#include "formula/boxgestures.h"
#include "formula/composed.h"
#include "formula/formulabox.h"
#include "formula/formulapoints.h"
#include "formula/hittexts.h"
#include "formula/manualpoint.h"
#include "formula/notation.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

engine::ChartState MakeChart() {
    engine::ChartState c;
    for (int r = 0; r < engine::kRingCount; ++r)
        for (int f = 0; f < engine::kFactorCount; ++f)
            c.ChartPositions[r][f] = (r * 97 + f * 56311) % 1296001;
    // Extreme cells: the arithmetic must stay defined whatever a table holds.
    c.ChartPositions[0][engine::PO] = std::numeric_limits<int32_t>::max();
    c.ChartPositions[1][engine::VU] = std::numeric_limits<int32_t>::min();
    c.ChartPositions[2][engine::AR] = -1296000;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 6; ++k) c.LocalAxes[r][k] = r * 1000 + k * 200000;
    c.LocalAxes[1][2] = std::numeric_limits<int32_t>::max();
    c.ProgressedMC = 1296000;
    c.ProgressedAS = std::numeric_limits<int32_t>::min();
    c.ProgressedMoon = 5;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ChartState chart = MakeChart();
    static const bool names = [] {
        engine::FillNameTables(engine::MutableNames());
        return true;
    }();
    (void)names;
    if (size > 4096) return 0;

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;
    services.Message = [](const QString&) {};
    services.LocalPointFromText = [](int kind, const QString& place) {
        return formula::Angle(kind * 1000 + place.size());
    };
    services.RegGetString = [&text](const QString&) { return text; };
    const formula::FormulaEnv env{chart, state, view, services};

    formula::EvalFormulaText(env, text);
    formula::EvalFormulaTextQuiet(env, text);
    formula::EvalBracketFormula(env, text);
    formula::EvalBracketFormulaQuiet(env, text);
    formula::CalcBracketFormula(env, text);

    int32_t literal = 0;
    std::memcpy(&literal, data, size < 4 ? size : 4);
    formula::EvalDegreeLiteralFormula(env, literal, text);

    view.txtFormula = text;
    formula::CalcFormula(env);

    state.StartupDone = true;
    state.UserPointsShown = true;
    for (int i = 0; i < formula::kPointSlots; ++i) {
        state.SpecialPointFormulas[i] = text.mid(i);
        state.UserPointFormulas[i] = text.mid(i);
        state.UserPointKinds[i] = 1;
        view.lblStarSpacial[i] = true;
        view.imgStarO[i] = true;
        formula::CalcSpecialPoint(env, i);
        formula::CalcUserPoint(env, i);
        formula::EvalSpecialPattern(env, i);
        formula::SetFactorsFromFormula(env, i, i % 3);
        formula::ShowUserPointHits(env, i);
    }
    formula::PlaceFormulaStar(env, int(size % 9), text, 0);

    // The hit texts with indices and rings taken from the input, in and out of range.
    auto pick = [&](size_t k) { return k < size ? int(int8_t(data[k])) % 30 : -1; };
    const int a = pick(0), b = pick(1), c = pick(2), ring = pick(3) % 8, mode = pick(4) % 7;
    formula::HitOptions opt;
    opt.CheckMirror = opt.CheckRahu0 = opt.CheckRahu4 = opt.CheckRahu11 = opt.CheckRahu12 = size % 2;
    formula::FactorHitsText(chart, opt, literal, ring, a & 1, mode, b);
    formula::PictureHitsText(chart, a, b, c, ring, 0);
    formula::MidpointHitsText(chart, opt, a, b, c, ring, 1, mode);
    formula::PairEquationText(chart, opt, a, b, 0, ring);
    formula::FactorEquationText(chart, opt, a, ring);
    formula::PointEquationText(chart, opt, literal, ring);
    formula::ArcRelationText(chart, a, b, c, literal);
    formula::PersonalHitsText(chart, opt, literal, ring, 0, mode);
    formula::BuildFormulaReport(chart, opt, a, b & 1);
    formula::ComposePicturePoint(env, ring, mode, a, b, c);
    formula::ComposeCrossMidpoint(env, mode, a, b);

    // The mouse's texts for the formula box and its neighbours, with controls and
    // indices taken from the input.
    formula::OperatorCycle(text);
    formula::RingLetterCycle(text);
    formula::TypedDegree(text);
    formula::MultiFormulaText(text);
    static const char* const kControls[] = {"imgStarR", "imgStarT", "imgStarV", "imgStarUra", "imgStarUraT",
                                            "imgStarUraV", "imgStarO", "imgStarManual", "lblStarSpacial", "x"};
    for (size_t k = 0; k < std::size(kControls); ++k) {
        formula::DragItem item = formula::DragItemOf(state, QString::fromLatin1(kControls[k]), a);
        if (k == 9) item.kind = pick(5) % 4 + 20 + (b & 1) * 180;
        for (int p = 0; p < 8; ++p) item.picture[p] = pick(size_t(6 + p));
        formula::FormulaBoxDrop(state, text, item);
        int ringBox = -1;
        formula::FormulaFromDragSource(state, text, item, ringBox);
        formula::ManualGlyphDrop(state, text, item, b & 1);
        formula::SpecialLabelDrop(state, c, item, b);
        if (const auto point = formula::ToolbarPointDrop(state, text, item, c & 1))
            formula::StoreDroppedUserPoint(state, *point);
    }
    for (int i = 0; i < 4; ++i) state.ManualPointFactors[i] = int16_t(pick(size_t(i)));
    view.lblManualToolTip = text;
    formula::ShowManualPointMeaning(state, view, text);
    formula::ShowSpecialPointHits(env, a);
    return 0;
}
