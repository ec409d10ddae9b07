#pragma once
// A point hit list as a busy point fills it, for the benchmarks of the dials' key-6
// lines: every midpoint of two factors on the radix, transit and directed rings (the
// even aspect classes, orbs within three degrees), every single factor once on each
// ring, and pictures and cross-ring rows up to `count`, from a fixed pseudo-random
// sequence (the same list on every run).
#include "wheel/dialreplot.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bench {

inline std::vector<wheel::DialHitRow> BusyHitRows(int count) {
    constexpr int kFactors = 23;   // FactorIndex 0..22
    static const char* const kMarks[] = {"+", "-", "*", "v"};
    std::vector<wheel::DialHitRow> rows;
    uint32_t x = 12345;
    const auto next = [&x](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return int((x >> 16) % n);
    };
    const auto orb = [&next] {
        const int minutes = next(361) - 180;
        return QString::asprintf("%s%d.%02d", minutes < 0 ? "-" : "", std::abs(minutes) / 60, std::abs(minutes) % 60);
    };
    const auto row = [&](int a, int b, const QString& third, int ring, int aspect) {
        rows.push_back({orb(), QString::number(a), QString::number(b), third, QString::number(ring),
                        QString::number(aspect)});
    };
    rows.reserve(size_t(count));
    for (int ring = 0; ring <= 2; ++ring)
        for (int a = 0; a < kFactors; ++a)
            for (int b = a + 1; b < kFactors; ++b) row(a, b, QStringLiteral("0"), ring, 2 * next(5));
    for (int ring = 0; ring <= 3; ++ring)
        for (int a = 0; a < 22; ++a) row(a, a, next(4) == 0 ? QStringLiteral("-") : QStringLiteral("0"), ring, next(22));
    // Pictures and cross-ring rows relate two different factors.
    while (int(rows.size()) < count) {
        const bool picture = next(3) != 0;
        const int a = next(23);
        const int b = (a + 1 + next(22)) % 23;
        row(a, b, picture ? QString::number(1 + next(22)) : QString::fromLatin1(kMarks[next(4)]), next(4), next(22));
    }
    return rows;
}

}  // namespace bench
