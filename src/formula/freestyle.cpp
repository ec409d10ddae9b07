#include "formula/freestyle.h"

#include "engine/houses.h"
#include "formula/formulabox.h"
#include "formula/notation.h"
#include "platform/datafolder.h"
#include "platform/encoding.h"

namespace formula {

Angle EvalFreestyle(const FormulaEnv& env, const FreestyleState& fs, int i, const FreestyleRules& rules) {
    if (i < 0 || i >= kFreestyleSlots) return kNoValue;
    const QString& stored = fs.FreestyleTexts[size_t(i)];
    const QString head = stored.left(3).toUpper();
    if (head == QLatin1String("LA ") || head == QLatin1String("LM ")) {
        const int kind = head == QLatin1String("LA ") ? 1 : 0;
        if (rules.placeOnChartOrNoValue)
            return engine::LocalPointOfPlaceText(env.chart, kind, stored.mid(3).trimmed()).value_or(kNoValue);
        // A place given by its coordinates: never "no value".
        if (!env.services.LocalPointFromText) return 0;
        return env.services.LocalPointFromText(kind, stored.mid(3));
    }
    // Blanks around a typed formula are not part of it.
    const QString& typed = fs.txtFreeStyle[size_t(i)];
    const QString box = typed.trimmed();
    if ((rules.bracketAsTyped ? typed : box).startsWith(u'[')) return EvalBracketFormulaQuiet(env, box);
    return EvalFormulaTextQuiet(env, box);
}

Angle RecalcFreestyleValue(const FormulaEnv& env, FreestyleState& fs, int i) {
    if (i < 0 || i >= kFreestyleSlots) return kNoValue;
    const QString text = fs.txtFreeStyle[size_t(i)].trimmed();
    if (text.isEmpty()) return kNoValue;
    fs.FreestyleTexts[size_t(i)] = text;
    const Angle value = EvalFreestyle(env, fs, i);
    if (value != kNoValue) fs.FreestyleValues[size_t(i)] = value;
    return value;
}

QString FreestyleFilePath() { return platform::OwnFilePath(platform::OwnFile::FreestyleFormulas); }

namespace {
QString FreestyleFileLine(const QString& box) {
    QString line = box;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}
}  // namespace

bool WriteFreestyleFile(const QString& path, const std::array<QString, kFreestyleSlots>& boxes, QString* error) {
    QStringList lines;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QString line = FreestyleFileLine(boxes[i]);
        // A "?" in place of a character would be another formula when read back.
        if (const qsizetype at = platform::FirstOutsideCp874(line); at >= 0) {
            if (error)
                *error = QStringLiteral("FreeStyle %1: ").arg(i + 1) + platform::OutsideCp874Message(line, at);
            return false;
        }
        lines << line;
    }
    return platform::WriteCp874Lines(path, lines, error);
}

std::optional<QStringList> ReadFreestyleFile(const QString& path, QString* why) {
    QStringList lines;
    if (!platform::ReadCp874Lines(path, lines, why)) return std::nullopt;
    // A file ending in CR LF does not hold an extra empty line.
    if (lines.size() > kFreestyleSlots) lines = lines.mid(0, kFreestyleSlots);
    return lines;
}

}  // namespace formula
