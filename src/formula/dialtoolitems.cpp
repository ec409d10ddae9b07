#include "formula/dialtoolitems.h"
#include "engine/digits.h"

#include <QStringList>

namespace formula {

namespace {
QString Item(QString text) { return text.replace(u',', u' '); }
}  // namespace

DialToolItems DialToolItems::Read(const QString& value) {
    DialToolItems d;
    if (value == u"Error") return d;
    d.stored = true;
    const QStringList items = value.split(u',');
    auto item = [&items](int i) { return items.value(i).trimmed(); };
    d.formula = item(0);
    for (int i = 0; i < 3; ++i) d.parts[size_t(i)] = item(1 + i);
    for (int i = 0; i < 2; ++i) d.signs[size_t(i)] = item(4 + i);
    return d;
}

QString DialToolItems::Write() const {
    const QString sep = QStringLiteral(", ");
    QString text = u' ' + Item(formula.trimmed());
    for (const QString& p : parts) text += sep + Item(p.trimmed());
    for (const QString& s : signs) text += sep + Item(s);
    return text + sep + QStringLiteral("__");
}

QString DialToolItems::MultiFormula() const {
    if (parts[0].isEmpty()) return {};
    QString text = u'[' + parts[0] + u']';
    if (!parts[1].isEmpty()) text += signs[0] + u'[' + parts[1] + u']';
    if (!parts[2].isEmpty()) text += signs[1] + u'[' + parts[2] + u']';
    return text;
}

namespace {
// The record's fields are separated by line breaks, which no box holds.
QString Field(QString text) { return text.replace(u'\n', u' ').replace(u'\r', u' '); }
constexpr int kMadeFields = 4;
}  // namespace

QString ToolMade::Write() const {
    return QString::number(int(source)) + u'\n' + Field(mainFormula) + u'\n' + Field(angleText) + u'\n' +
           Field(items.Write());
}

std::optional<ToolMade> ToolMade::Read(const QString& text) {
    const QStringList fields = text.split(u'\n');
    if (fields.size() != kMadeFields) return std::nullopt;
    bool ok = false;
    const int source = engine::AsciiDigits(fields[0]).toInt(&ok);
    if (!ok || source < int(ToolSource::Formula) || source > int(ToolSource::Place)) return std::nullopt;
    ToolMade made;
    made.source = ToolSource(source);
    made.mainFormula = fields[1];
    made.angleText = fields[2];
    made.items = DialToolItems::Read(fields[3]);
    return made;
}

QString MultiFormulaText(const QString& stored) { return DialToolItems::Read(stored).MultiFormula(); }

}  // namespace formula
