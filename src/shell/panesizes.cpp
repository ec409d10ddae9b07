/*
 * Writes a column's pane heights as comma-separated text, and scales such text back to the height
 * the column has now.
 */
#include "shell/panesizes.h"
#include "engine/digits.h"

#include <QStringList>

namespace shell {

QString PaneSizesText(const QList<int>& sizes) {
    QStringList parts;
    for (int s : sizes) parts << QString::number(s);
    return parts.join(u',');
}

QList<int> ReadPaneSizes(const QString& text, int count, int total) {
    const QStringList parts = text.split(u',');
    if (count <= 0 || total <= 0 || parts.size() != count) return {};
    // Held in 64 bits so that the product with total below does not overflow int.
    QList<long long> stored;
    long long sum = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const int v = engine::AsciiDigits(part.trimmed()).toInt(&ok);
        if (!ok || v < 0) return {};
        stored << v;
        sum += v;
    }
    if (sum <= 0) return {};
    // Each pane keeps its share; the last takes what rounding leaves.
    QList<int> sizes;
    int given = 0;
    for (int i = 0; i < count; ++i) {
        // Division rounds down: "1,1,1" at a total of 100 gives 33, 33 and then 34.
        const int s = i + 1 < count ? int(stored[i] * total / sum) : total - given;
        sizes << s;
        given += s;
    }
    return sizes;
}

}  // namespace shell
