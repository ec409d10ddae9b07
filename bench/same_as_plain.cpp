/*
 * Filters and sorts the listing, then walks neighbouring rows once to collect those whose numbers
 * lie close together on a circle of the given modulus. A run lasts while sub-items 9 to 11 agree
 * and 14 differs between neighbours; its counters reset when that breaks. The first match in a run
 * writes a head row with an empty glyph, and each match adds its partner.
 */
#include "same_as_plain.h"

#include "engine/aspects.h"

#include <algorithm>
#include <cmath>

namespace plainsameas {

namespace {

// Both bounds are inclusive, so a distance of b + 1 still matches. Past either end of the circle
// the test flips: r = 10, m = 1000, b = 90 gives low 919 and high 101, and 950 matches.
bool Inside(qint64 r, qint64 q, qint64 m, qint64 b) {
    const qint64 a = r % m;
    qint64 low = a - b - 1, high = a + b + 1;
    bool wraps = false;
    if (low < 0) {
        low += m;
        wraps = true;
    }
    if (high > m) {
        high -= m;
        wraps = true;
    }
    const qint64 d = q % m;
    return wraps ? !(d < low && d > high) : !(d < low || d > high);
}

QString Glyph(qint64 r, qint64 q) {
    // An odd count of 81000 steps takes glyph 9, an even one half the count: 324000 gives 4, so
    // glyph 2.
    const int k = int(std::nearbyint(double(std::llabs(r - q)) / 81000.0));
    return engine::Aspects().AspectGlyphs[size_t(k % 2 ? 9 : k / 2)];
}

PlainRow GroupRow(const PlainRow& s, const QString& glyph) {
    PlainRow row;
    row.sub[1] = glyph;
    for (int k = 2; k <= 13; ++k) row.sub[size_t(k)] = s.sub[size_t(k)];
    row.sub[14] = s.sub[1];
    row.sub[15] = s.sub[14];
    return row;
}

}  // namespace

std::vector<PlainRow> PlainSameAs(const std::vector<PlainRow>& listing, bool checkMirror, qint64 modulus,
                                  qint64 orbMinutes) {
    std::vector<PlainRow> copy;
    for (const PlainRow& s : listing) {
        if (s.sub[9] == QLatin1String("0") && s.sub[10] == QLatin1String("0") && s.sub[11] == QLatin1String("23"))
            continue;
        if (s.sub[15] == QLatin1String("1") && !checkMirror) continue;
        PlainRow row;
        for (int k = 1; k <= 15; ++k) row.sub[size_t(k)] = s.sub[size_t(k)];
        copy.push_back(std::move(row));
    }
    std::stable_sort(copy.begin(), copy.end(),
                     [](const PlainRow& x, const PlainRow& y) { return QString::compare(x.sub[1], y.sub[1]) < 0; });

    const qint64 b = orbMinutes * 60 + 30;
    std::vector<PlainRow> out;
    int n = 0;
    bool listed = false, retry = false;
    auto match = [&](const PlainRow& r, const PlainRow& q) {
        const qint64 vr = r.sub[12].toLongLong(), vq = q.sub[12].toLongLong();
        if (!Inside(vr, vq, modulus, b)) return false;
        if (!listed) {
            out.push_back(GroupRow(r, QString()));
            listed = true;
        }
        out.push_back(GroupRow(q, Glyph(vr, vq)));
        return true;
    };
    for (size_t i = 1; i < copy.size(); ++i) {
        const PlainRow& p = copy[i - 1];
        const PlainRow& q = copy[i];
        if (p.sub[9] != q.sub[9] || p.sub[10] != q.sub[10] || p.sub[11] != q.sub[11] || p.sub[14] == q.sub[14]) {
            n = 0;
            listed = false;
            retry = false;
            continue;
        }
        ++n;
        // Once the second pair of a run fails, every later row is also tested against the row two
        // back; n == 2 guarantees that i - 2 exists.
        if (!match(p, q) && n == 2) retry = true;
        if (retry) match(copy[i - 2], q);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const PlainRow& x, const PlainRow& y) { return QString::compare(x.sub[14], y.sub[14]) < 0; });
    return out;
}

}  // namespace plainsameas
