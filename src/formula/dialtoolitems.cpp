#include "formula/dialtoolitems.h"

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

QString MultiFormulaText(const QString& stored) { return DialToolItems::Read(stored).MultiFormula(); }

}  // namespace formula
