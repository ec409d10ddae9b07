/*
 * Draws interpretation records at random, words them, and evaluates the formula text they yield.
 * The ids of a FormulaRecordSource feed RandomFormulaDraw; a drawn id goes to ReadFormulaById,
 * which writes heading and formula in the chosen ring; EvalRandomFormula parses such a text back
 * into factors, rings and a point. Writer and parser are tied by fixed character positions, so a
 * change to the formula layout affects both.
 */
#include "analysis/randomreader.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/formulacore.h"
#include "formula/formulastate.h"
#include "store/database.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>

namespace analysis {

// Both functions query the database when they are called, not when the source is built. A cid
// without a row gives no record.
FormulaRecordSource ReferenceFormulaSource() {
    FormulaRecordSource s;
    s.read = [](int32_t cid) -> std::optional<TypedFormulaRecord> {
        QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("Select * FROM Formula WHERE cid=?"), {cid});
        if (!q.next()) return std::nullopt;
        TypedFormulaRecord r;
        r.record.cid = q.value(QStringLiteral("cid")).toInt();
        r.record.code1 = q.value(QStringLiteral("code1")).toInt();
        r.record.code2 = q.value(QStringLiteral("code2")).toInt();
        r.record.code3 = q.value(QStringLiteral("code3")).toInt();
        r.record.mean = q.value(QStringLiteral("Mean")).toString();
        r.type = q.value(QStringLiteral("Type")).toInt();
        return r;
    };
    s.ids = [] {
        std::vector<int32_t> ids;
        QSqlQuery q = store::Exec(store::Db::Reference, QStringLiteral("SELECT cid FROM Formula ORDER BY cid"));
        while (q.next()) ids.push_back(q.value(0).toInt());
        return ids;
    };
    return s;
}

// The ids are kept as passed in, so later changes to the table are not seen. Draws are
// independent, and the same id can come up twice in a row.
RandomFormulaDraw::RandomFormulaDraw(std::vector<int32_t> ids, Generator generator)
    : ids_(std::move(ids)), generator_(std::move(generator)) {
    if (!generator_)
        generator_ = [](size_t n) { return size_t(QRandomGenerator::global()->bounded(quint64(n))); };
}

std::optional<int32_t> RandomFormulaDraw::Next() {
    // Must come before the generator call, since an empty list offers no index to draw.
    if (ids_.empty()) return std::nullopt;
    const size_t i = generator_(ids_.size());
    if (i >= ids_.size()) return std::nullopt;  // a stand-in generator out of range
    return ids_[i];
}

QString RandomRingLetter(int ringChoice) {
    switch (ringChoice) {
    case 1: return QStringLiteral("t");
    case 2: return QStringLiteral("v");
    default: return QStringLiteral("r");
    }
}

RandomReading ReadFormulaById(int32_t cid, int ringChoice, const QString& currentFormula,
                              const engine::NameTables& names, const FormulaRecordSource& source) {
    RandomReading out;
    // The formula box keeps its text unless a type 1 record replaces it below.
    out.formula = currentFormula;
    const auto rec = source.read ? source.read(cid) : std::nullopt;
    if (!rec) return out;
    const auto& r = rec->record;
    const auto name = [&](int c) { return engine::PointName(names, engine::NameThai, c); };
    const auto code = [&](int c) { return engine::PointName(names, engine::NameCode, c); };
    const QString L = RandomRingLetter(ringChoice);
    QString heading;
    switch (rec->type) {
    case 1:
        // The highest code above zero decides the shape: a third code makes A+B-C, a second one
        // A/B, otherwise the factor stands alone.
        if (r.code3 > 0) {
            heading = name(r.code1) + u'+' + name(r.code2) + u'-' + name(r.code3);
            // With two-character codes this has 11 characters (three terms of 3 plus two signs)
            // and the midpoint below has 7, the lengths EvalRandomFormula accepts.
            out.formula = code(r.code1) + L + u'+' + code(r.code2) + L + u'-' + code(r.code3) + L;
            out.picture = true;
        } else if (r.code2 > 0) {
            heading = name(r.code1) + u'/' + name(r.code2);
            out.formula = code(r.code1) + L + u'/' + code(r.code2) + L;
            out.picture = true;
        } else {
            heading = name(r.code1);
            // A lone factor gets no ring letter and leaves picture false, so it does not ask for
            // an evaluation.
            out.formula = code(r.code1);
        }
        break;
    case 2:
        heading = name(r.code1) + QStringLiteral(" ใน") + name(r.code2) + QStringLiteral(" ของ") + name(r.code3);
        break;
    case 3:
        heading = name(r.code1) + QStringLiteral(" สถิตย์") + name(r.code2);
        break;
    case 4:
        heading = name(r.code1);
        break;
    default:
        break;
    }
    // An unknown type leaves the heading empty, and the text then starts with the line break.
    out.text = heading + QStringLiteral("\r\n") + r.mean;
    return out;
}

std::optional<RandomEvaluation> EvalRandomFormula(const QString& input, const engine::ChartState& chart,
                                                  const engine::NameTables& names) {
    const QString text = input.trimmed();
    int terms = 0;
    // A term is two code characters and a ring letter, followed by a sign, so terms start at 0, 4
    // and 8 and signs sit at 3 and 7.
    if (text.size() == 7 && text[3] == u'/')
        terms = 2;
    else if (text.size() == 11 && text[3] == u'+' && text[7] == u'-')
        terms = 3;
    else
        return std::nullopt;

    std::array<int, 3> factor{}, ring{};
    std::array<Angle, 3> pos{};
    for (int i = 0; i < terms; ++i) {
        // The code is compared in upper case, so "mcr/asr" is read like "MCR/ASR" as long as the
        // name table holds upper-case codes.
        const QString code = text.mid(4 * i, 2).toUpper();
        const QChar letter = text[4 * i + 2].toUpper();
        if (letter == u'R') ring[i] = 0;
        else if (letter == u'T') ring[i] = 1;
        else if (letter == u'V') ring[i] = 2;
        else return std::nullopt;
        factor[i] = -1;
        // Name columns count from 1 and factors from 0, hence the col - 1; the first matching
        // column wins.
        for (int col = 1; col <= 22; ++col)
            if (engine::PointName(names, engine::NameCode, col) == code) {
                factor[i] = col - 1;
                break;
            }
        // One unknown code rejects the whole text, so no partly filled result gets out.
        if (factor[i] < 0) return std::nullopt;
        pos[i] = chart.ChartPositions[size_t(ring[i])][size_t(factor[i])];
    }

    RandomEvaluation e;
    e.formula = text;
    if (terms == 2) {
        e.position = formula::core::Mid(pos[0], pos[1]);
        e.factors = {int16_t(factor[0]), int16_t(factor[1]), formula::kNoFactor, formula::kNoFactor};
    } else {
        e.position = engine::PicturePoint(pos[0], pos[1], pos[2]);
        e.factors = {int16_t(factor[0]), int16_t(factor[1]), int16_t(factor[2]), formula::kNoFactor};
    }
    for (int i = 0; i < terms; ++i) {
        // The sign in front of term i is taken from the input: index 3 for the second term, 7 for
        // the third.
        if (i > 0) e.calculateGlyphs += text[4 * i - 1];
        e.calculateGlyphs += engine::FactorGlyph(names, factor[i]) + names.RingGlyphs[size_t(ring[i])];
    }
    e.calculateText = engine::FormatDegMin(e.position);
    return e;
}

}  // namespace analysis
