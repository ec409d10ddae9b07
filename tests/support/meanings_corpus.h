#pragma once
// The shipped meanings as data/meanings holds them, read here by plain splitting
// (not through the program's reader), and the keys each family must hold, by its
// rule: what the tests of the meanings compare the program with.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "test_support.h"

#include <algorithm>

namespace testsupport {

inline const QStringList& FactorCodes() {
    static const QStringList codes = QStringLiteral("AR MC AS SU MO NO ME VE MA JU SA UR NE PL CU HA ZE KR AP AD VU PO")
                                         .split(QLatin1Char(' '));
    return codes;
}

// The code (1..22) of a two-letter factor code, 0 for none.
inline int FactorCodeNumber(const QString& two) { return int(FactorCodes().indexOf(two)) + 1; }

// The codes of a key: "SU" (4,0,0), "SU/MO" (4,5,0), "SU+MO-MA" (4,5,9).
struct KeyCodes {
    int code1 = 0, code2 = 0, code3 = 0;
};
inline KeyCodes CodesOfKey(const QString& key) {
    KeyCodes k;
    const QStringList parts = key.split(QRegularExpression(QStringLiteral("[/+-]")));
    k.code1 = FactorCodeNumber(parts.value(0));
    if (parts.size() > 1) k.code2 = FactorCodeNumber(parts.value(1));
    if (parts.size() > 2) k.code3 = FactorCodeNumber(parts.value(2));
    return k;
}

// One key whatever the order of its pair: "MO/SU" is "SU/MO", "MO+SU-MA" "SU+MO-MA".
inline QString CanonicalKey(const QString& key) {
    const KeyCodes k = CodesOfKey(key);
    if (!k.code2) return key;
    const QString a = FactorCodes().value(std::min(k.code1, k.code2) - 1);
    const QString b = FactorCodes().value(std::max(k.code1, k.code2) - 1);
    return k.code3 ? a + QLatin1Char('+') + b + QLatin1Char('-') + FactorCodes().value(k.code3 - 1)
                   : a + QLatin1Char('/') + b;
}

// family file -> its keys by rule, canonical. Main factors: AR..PL (codes 1..14).
inline QMap<QString, QStringList> MeaningKeysByRule() {
    const QStringList& all = FactorCodes();
    const QStringList main = all.mid(0, 14);
    QMap<QString, QStringList> out;
    for (const QString& x : all) out[QStringLiteral("factors.tsv")] << x + QLatin1Char('/') + x << x;
    for (int a = 0; a < all.size(); ++a)
        for (int b = a + 1; b < all.size(); ++b) out[QStringLiteral("midpoints.tsv")] << all[a] + QLatin1Char('/') + all[b];
    for (int x = 1; x < all.size(); ++x) out[QStringLiteral("reflections.tsv")] << QStringLiteral("AR+AR-") + all[x];
    for (int a = 0; a < main.size(); ++a)
        for (int b = a + 1; b < main.size(); ++b)
            for (int c = 0; c < main.size(); ++c)
                if (c != a && c != b)
                    out[QStringLiteral("pictures.tsv")] << main[a] + QLatin1Char('+') + main[b] + QLatin1Char('-') + main[c];
    for (int a = 1; a < main.size(); ++a)
        for (int b = 0; b < main.size(); ++b)
            if (b != a) out[QStringLiteral("doubled.tsv")] << main[a] + QLatin1Char('+') + main[a] + QLatin1Char('-') + main[b];
    return out;
}

struct CorpusRow {
    int cid = 0;
    QString key, thai, english, file;
    int line = 0;
};

// The folder of the meaning sources in the source tree.
inline QString MeaningSourceFolder() { return SourcePath(QStringLiteral("data/meanings")); }

// Every row of the family files, by canonical key (a later row of the same key is
// kept as well, under its written key with a '#' and its line).
inline QMap<QString, CorpusRow> MeaningCorpus() {
    QMap<QString, CorpusRow> out;
    const QDir dir(MeaningSourceFolder());
    for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList p = lines[i].split(QLatin1Char('\t'));
            if (p.size() < 4) continue;
            CorpusRow r{p[0].toInt(), p[1], p[2], p[3], file, i + 1};
            const QString key = CanonicalKey(p[1]);
            out.insert(out.contains(key) ? key + QStringLiteral("#%1").arg(i + 1) : key, r);
        }
    }
    return out;
}

}  // namespace testsupport
