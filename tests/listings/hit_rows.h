#pragma once
// Hand-made rows of the point hit list for the listings' tests.
#include "search/hitlist.h"

#include <QString>

namespace listingstest {

// A hit of the pair i/j (one factor when i == j): its kind mark, aspect, orb and
// ring code, ticked or not.
inline search::HitRow MakeHitRow(int i, int j, const QString& mark, const QString& angle, const QString& orb,
                                 const QString& ring = QStringLiteral("0"), bool checked = true) {
    search::HitRow r;
    r.cells[search::ColI] = QString::number(i);
    r.cells[search::ColJ] = QString::number(j);
    r.cells[search::ColK] = mark;
    r.cells[search::ColAspect] = angle;
    r.cells[search::ColOrb] = orb;
    r.cells[search::ColStarType] = ring;
    r.checked = checked;
    return r;
}

}  // namespace listingstest
