#pragma once
// One field as a table source writes it (seed.h's format): tab, line feed, carriage
// return and backslash become \t, \n, \r and \\. Shared by the data builds that write
// table sources (the meanings, the world atlas).
#include <QByteArray>
#include <QString>

namespace store {

inline QByteArray EscapeTableField(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else out += c;
    }
    return out.toUtf8();
}

}  // namespace store
