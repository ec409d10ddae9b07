#pragma once
// The check beside a speed ratio: the rows of the model against the rows of a plain
// transcription, sub-item by sub-item.
#include <QString>

#include <vector>

namespace bench {

// "identical", or the first row and sub-item where the two differ. text(row, s) gives
// sub-item s of a model row; plain[i].sub[s] holds the plain row's text.
template <class Row, class PlainRow, class Text>
QString CompareSubItems(const std::vector<Row>& rows, const std::vector<PlainRow>& plain, int subItems, Text text) {
    if (rows.size() != plain.size())
        return QStringLiteral("row counts differ: %1 against %2").arg(rows.size()).arg(plain.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (int s = 1; s <= subItems; ++s) {
            const QString a = text(rows[i], s);
            if (a != plain[i].sub[size_t(s)])
                return QStringLiteral("row %1, sub-item %2: \"%3\" against \"%4\"")
                    .arg(i)
                    .arg(s)
                    .arg(a, plain[i].sub[size_t(s)]);
        }
    return QStringLiteral("identical");
}

}  // namespace bench
