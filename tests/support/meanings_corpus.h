#pragma once
// The shipped meanings as data/meanings holds them, read here by plain splitting
// (not through the program's reader), and the keys each family must hold, by its
// rule: what the tests of the meanings compare the program with.
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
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

inline const QStringList& SignCodes() {
    static const QStringList codes = QStringLiteral("ARI TAU GEM CAN LEO VIR LIB SCO SAG CAP AQU PIS").split(QLatin1Char(' '));
    return codes;
}

// The codes of a key: "SU" (4,0,0), "SU/MO" (4,5,0), "SU+MO-MA" (4,5,9); a factor in a
// house "SU=05/MO" (4, 22 + 5, 5), in a sign "MA/SCO" (9, 35 + 7, 0), a sign "SCO" (42,0,0).
struct KeyCodes {
    int code1 = 0, code2 = 0, code3 = 0;
};
inline KeyCodes CodesOfKey(const QString& key) {
    KeyCodes k;
    if (key.contains(QLatin1Char('='))) {
        k.code1 = FactorCodeNumber(key.left(2));
        k.code2 = 22 + key.mid(3, 2).toInt();
        k.code3 = FactorCodeNumber(key.mid(6));
        return k;
    }
    if (const qsizetype sign = SignCodes().indexOf(key.right(3)); sign >= 0 && (key.size() == 3 || key.size() == 6)) {
        if (key.size() == 3) return {int(35 + sign), 0, 0};
        return {FactorCodeNumber(key.left(2)), int(35 + sign), 0};
    }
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

// The later families' keys with their numbers (the cid never changes). Houses:
// frames AR MC AS SU MO NO, in each the factors MC..PL but the frame, each in houses
// 01..12, numbered 2001 upward past 2168 (barred), SU=10/AR keeping 11.
inline QList<QPair<int, QString>> HouseNumbersByRule() {
    QList<QPair<int, QString>> out;
    int next = 2001;
    for (const QString& frame : FactorCodes().mid(0, 6))
        for (const QString& factor : FactorCodes().mid(1, 13)) {
            if (factor == frame) continue;
            for (int h = 1; h <= 12; ++h) {
                const QString key = factor + QStringLiteral("=%1/").arg(h, 2, 10, QLatin1Char('0')) + frame;
                if (key == QLatin1String("SU=10/AR")) {
                    out.append({11, key});
                    continue;
                }
                if (next == 2168) ++next;
                out.append({next++, key});
            }
        }
    return out;
}
// The factors MC..PO in the signs from 3001 in factor-then-sign order (MO/CAN keeping
// 12), then the signs themselves from 3301 (ARI keeping 13).
inline QList<QPair<int, QString>> SignNumbersByRule() {
    QList<QPair<int, QString>> out;
    int next = 3001;
    for (const QString& factor : FactorCodes().mid(1))
        for (const QString& sign : SignCodes()) {
            const QString key = factor + QLatin1Char('/') + sign;
            out.append({key == QLatin1String("MO/CAN") ? 12 : next++, key});
        }
    next = 3301;
    for (const QString& sign : SignCodes()) out.append({sign == QLatin1String("ARI") ? 13 : next++, sign});
    return out;
}
// Two pairs of four different personal points as stored, "AR.MC.AS.SU": the least
// point paired with each of the three others, the remaining two the second pair.
inline QStringList SpecialKeysByRule() {
    const QStringList p = FactorCodes().mid(0, 6);
    QStringList out;
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            for (int c = a + 1; c < 6; ++c)
                for (int d = c + 1; d < 6; ++d)
                    if (c != b && d != b) out << QStringList{p[a], p[b], p[c], p[d]}.join(QLatin1Char('.'));
    return out;
}
// The degree of a SID 1..360: "ARI 1" .. "PIS 30".
inline QString DegreeOfSid(int sid) {
    return SignCodes().value((sid - 1) / 30) + QLatin1Char(' ') + QString::number((sid - 1) % 30 + 1);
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
        // The digests of texts earlier releases shipped are no family.
        if (file == QLatin1String("earlier.tsv")) continue;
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

// The rows of one of the later family files by their key as written, plain split:
// houses.tsv and signs.tsv (cid, key, thai), special.tsv (key, thai; cid 0),
// degrees.tsv (the degree as key, its SID as cid). A later row of the same key is
// kept under the key with a '#' and its line.
inline QMap<QString, CorpusRow> FamilyCorpus(const QString& file) {
    QMap<QString, CorpusRow> out;
    QFile f(QDir(MeaningSourceFolder()).filePath(file));
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList p = lines[i].split(QLatin1Char('\t'));
        CorpusRow r;
        if (p.size() == 2) {
            r = {0, p[0], p[1], QString(), file, i + 1};
        } else if (p.size() == 3) {
            r = {p[0].toInt(), p[1], p[2], QString(), file, i + 1};
        } else {
            continue;
        }
        out.insert(out.contains(r.key) ? r.key + QStringLiteral("#%1").arg(i + 1) : r.key, r);
    }
    return out;
}

}  // namespace testsupport
