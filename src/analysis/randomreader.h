#pragma once
// The random reader (frmRandomMean): interpretation records of the reference table
// Formula drawn at random, their heading and formula text in the chosen ring, and
// the picture placed as the manual point.
#include "engine/chartstate.h"
#include "search/formulalist.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
struct NameTables;
}

namespace analysis {

using engine::Angle;

// One record of Formula with its Type (1 a picture, 2 a factor in a house of a
// sign, 3 a factor in a house, 4 a factor alone).
struct TypedFormulaRecord {
    search::FormulaRecord record;
    int type = 0;
};

// Where the reader gets its records: the reference database by bound queries, or a
// stand-in in tests.
struct FormulaRecordSource {
    std::function<std::optional<TypedFormulaRecord>(int32_t cid)> read;
    std::function<std::vector<int32_t>()> ids;  // every cid the table holds
};
FormulaRecordSource ReferenceFormulaSource();

// One random generator over the ids the table holds (read once). The generator
// gives an index in 0..n-1; by default the system's. No id for an empty table.
class RandomFormulaDraw {
public:
    using Generator = std::function<size_t(size_t n)>;
    explicit RandomFormulaDraw(std::vector<int32_t> ids, Generator generator = {});
    std::optional<int32_t> Next();
    const std::vector<int32_t>& ids() const { return ids_; }

private:
    std::vector<int32_t> ids_;
    Generator generator_;
};

// Ring choice 0, 1, 2 has the letter "r", "t", "v".
QString RandomRingLetter(int ringChoice);

struct RandomReading {
    QString text;      // txtResult: heading, line break, Mean; empty without a record
    QString formula;   // txtFormula afterwards (the previous one unless a type 1 record)
    bool picture = false;  // a 7- or 11-character picture was written: auto-evaluate runs
};
// ReadFormulaById: the record `cid` in the ring of `ringChoice`; `currentFormula` is
// the formula box as it stands.
RandomReading ReadFormulaById(int32_t cid, int ringChoice, const QString& currentFormula,
                              const engine::NameTables& names, const FormulaRecordSource& source);

// EvalRandomFormula's outcome: the manual point and the captions of the evaluation.
struct RandomEvaluation {
    QString formula;                   // the trimmed text handed to the main formula box
    Angle position = 0;                // ManualPointPosition
    std::array<int16_t, 4> factors{};  // ManualPointFactors (23 none)
    QString calculateGlyphs;           // lblCalculate
    QString calculateText;             // txtCalculate (D:MM)
};
// A midpoint A/B (7 characters) or a picture A+B-C (11) of terms with ring letters
// r, t, v; no value for any other text (nothing is handed back then).
std::optional<RandomEvaluation> EvalRandomFormula(const QString& text, const engine::ChartState& chart,
                                                  const engine::NameTables& names);

}  // namespace analysis
