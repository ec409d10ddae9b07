/*
 * Works out which house each ruler stands in and turns the result into table rows and report
 * texts. BuildHouseList reads the chart and the sign-ruler tables and returns a HouseList, which
 * the text functions take together with the same chart. The list must therefore be rebuilt when
 * the chart changes, or its rulers and the factor sections will disagree. Membership goes through
 * HouseByBoundaries throughout, but the set of boundaries differs by caller: cusps for the rows
 * and the chain text, house starts for the report on all houses, and the caller's own for the
 * factor report.
 */
#include "wheel/houselist.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"

namespace wheel {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The remainder of a negative number is negative in C++, hence the second addition and remainder:
// -1 becomes kFullCircle - 1.
Angle Reduce(int64_t a) { return Angle(((a % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle); }

// A sign spans 108000 arc-seconds (30 degrees), so 330000 falls in sign 3. Reducing first keeps
// the result fit for indexing the twelve-sign tables.
int SignOf(Angle a) { return Reduce(a) / 108000; }

QString SignGlyph(int sign) { return platform::GlyphChar(178 + sign); }

QString HouseName(int h) {
    const auto& n = engine::Names();
    return (h >= 1 && h <= 12) ? n.ThaiHouseNames[size_t(h)] : QString();
}

QString FactorName(int f) {
    const auto& n = engine::Names();
    return (f >= 0 && f <= 22) ? n.FactorNames[0][size_t(f)] : QString();
}

const QString kRingWords[3] = {QStringLiteral("Radix"), QStringLiteral("Transit"), QStringLiteral("Direction")};

}  // namespace

// Tests the houses in order and returns the first match. It reads b[1] to b[13], so b[13] must
// hold the end of house 12; b[0] is not used.
int HouseByBoundaries(const std::array<Angle, 14>& b, Angle position) {
    const Angle p = Reduce(position);
    for (int h = 1; h <= 12; ++h) {
        const Angle from = Reduce(b[size_t(h)]);
        const Angle to = Reduce(b[size_t(h + 1)]);
        // An empty house has to be skipped: equal boundaries would take the wrap-around branch
        // below, which accepts every position except the boundary itself.
        if (from == to) continue;
        // A house across 0 Aries has its end below its start, so one side suffices. With 1242000
        // to 54000, position 0 is inside because it is below 54000.
        const bool inside = from < to ? (p > from && p < to) : (p > from || p < to);
        if (inside) return h;
    }
    return 0;
}

HouseList BuildHouseList(const engine::ChartState& chart, const HouseListInputs& in) {
    HouseList list;
    // The focus packs ring and factor into one number: 203 is ring 2, factor 3.
    const int R = in.houseListFocus / 100, F = in.houseListFocus % 100;
    list.ring = R;
    list.focusFactor = F;
    const auto& names = engine::Names();

    // Factor 0 is named after the world point chosen by HouseWorld. Another factor is named only
    // under the first house system, with F + 1 because point codes run one above factor numbers.
    // Otherwise the heading starts with the system's caption.
    QString start;
    if (F == 0 && R <= 2)
        start = chart.HouseWorld == 2 ? QStringLiteral("Aries") : QStringLiteral("Libra");
    else if (in.firstHouseSystem && R <= 2)
        start = engine::PointName(names, engine::NameCode, F + 1) + u' ';
    list.heading = start + u' ' + in.houseSystemCaption + QStringLiteral(" - ") + (R >= 0 && R <= 2 ? kRingWords[R] : QString());

    if (!engine::ValidRing(R)) return list;
    const auto& cusps = chart.HouseCusps[size_t(R)];
    // Equal first and second cusps mean that the ring has no houses. The list then carries its
    // heading but no rows.
    if (cusps[1] == cusps[2]) return list;

    const int row = in.modernRulers ? 1 : 0;
    const auto& pos = chart.ChartPositions[size_t(R)];
    // A ruler exactly on a boundary lies in no house and is counted in house 1, so the chain has a
    // number to print.
    auto houseOf = [&](int factor) {
        const int h = HouseByBoundaries(cusps, pos[size_t(factor)]);
        return h == 0 ? 1 : h;
    };
    for (int h = 1; h <= 12; ++h) {
        HouseRow r;
        r.house = h;
        r.cusp = engine::FormatSignGlyphPos(cusps[size_t(h)]);
        const int S = SignOf(cusps[size_t(h)]);
        r.ruler = names.SignRulers[size_t(row)][size_t(S)];
        r.rulerLetter = names.SignRulerLetters[size_t(row)][size_t(S)];
        // A house without a valid ruler gets no row, so a row's index need not be its house number
        // less one; readers must take r.house.
        if (!engine::ValidFactor(r.ruler)) continue;
        r.rulerHouse = houseOf(r.ruler);
        r.rulerSignIndex = SignOf(pos[size_t(r.ruler)]);
        r.rulerSign = SignGlyph(r.rulerSignIndex);
        // Collects the houses by ruler: a factor ruling houses 3 and 6 ends up with both names,
        // parted by a comma. The entries are complete only after the loop has run through house
        // 12.
        if (r.ruler >= 1 && r.ruler <= 21) {
            QString& ruled = list.ruledHouseNames[size_t(r.ruler)];
            if (!ruled.isEmpty()) ruled += u',';
            ruled += HouseName(h);
        }
        r.dispositor = names.SignRulers[size_t(row)][size_t(r.rulerSignIndex)];
        r.dispositorLetter = names.SignRulerLetters[size_t(row)][size_t(r.rulerSignIndex)];
        // Without a valid dispositor the row is still kept, with its house left at 0, for which
        // HouseName gives an empty string.
        if (engine::ValidFactor(r.dispositor)) {
            r.dispositorHouse = houseOf(r.dispositor);
            r.dispositorSignIndex = SignOf(pos[size_t(r.dispositor)]);
            r.dispositorSign = SignGlyph(r.dispositorSignIndex);
            r.dispositorRuler = names.SignRulers[size_t(row)][size_t(r.dispositorSignIndex)];
        }
        list.rows.push_back(r);
    }
    return list;
}

QString FactorsInHouse(const engine::ChartState& chart, const std::array<Angle, 14>& boundaries,
                       const HouseList& list, int ring, int first, int house, int skip, bool annotate) {
    if (!engine::ValidRing(ring)) return {};
    QString out;
    for (int j = first; j <= 21; ++j) {
        if (j == skip) continue;
        // A factor on a boundary gets 0 from the lookup, which matches no house from 1 to 12, so
        // it is left out and not counted in house 1 as the rulers are.
        if (HouseByBoundaries(boundaries, chart.ChartPositions[size_t(ring)][size_t(j)]) != house) continue;
        out += FactorName(j);
        if (annotate && j >= 1 && !list.ruledHouseNames[size_t(j)].isEmpty())
            out += u'(' + list.ruledHouseNames[size_t(j)] + u')';
        out += u' ';
    }
    return out;
}

namespace {

// The R, V and T sections of a house: the radix factors, and while the transit ring
// is shown the directed and the transit factors; the listed ring's factors carry the
// houses they rule and leave out the focused factor.
QString FactorSections(const engine::ChartState& chart, const HouseList& list, const std::array<Angle, 14>& b,
                       int house, bool transitShown) {
    // The skip value -1 matches no factor, so the focused factor is dropped from its own ring's
    // section alone. The directed section starts at factor 0, the other two at 1.
    const int R = list.ring, F = list.focusFactor;
    QString out = QStringLiteral("R :: ") + FactorsInHouse(chart, b, list, 0, 1, house, R == 0 ? F : -1, R == 0);
    if (transitShown) {
        out += kCrLf + QStringLiteral("V :: ") + FactorsInHouse(chart, b, list, 2, 0, house, R == 2 ? F : -1, R == 2);
        out += kCrLf + QStringLiteral("T :: ") + FactorsInHouse(chart, b, list, 1, 1, house, R == 1 ? F : -1, R == 1);
    }
    return out;
}

}  // namespace

QString HouseChainText(const engine::ChartState& chart, const HouseList& list, int rowIndex, bool transitShown) {
    if (rowIndex < 0 || rowIndex >= int(list.rows.size()) || !engine::ValidRing(list.ring)) return {};
    const HouseRow& r = list.rows[size_t(rowIndex)];
    QString out = QString::number(r.house) + u'-' + QString::number(r.rulerHouse) + u'-' +
                  QString::number(r.dispositorHouse) + QStringLiteral(" :: ");
    // The dispositor rules the sign the ruler stands in. If it stands in that same sign, it is in
    // its own sign and the chain closes there, so the third house name is replaced by the suffix.
    // The numbers before it keep three parts, such as 1-5-9.
    if (r.rulerSign == r.dispositorSign)
        out += HouseName(r.house) + u'-' + HouseName(r.rulerHouse) + QStringLiteral("(เกษตร)");
    else
        out += HouseName(r.house) + u'-' + HouseName(r.rulerHouse) + u'-' + HouseName(r.dispositorHouse);
    out += kCrLf + kCrLf;
    out += FactorSections(chart, list, chart.HouseCusps[size_t(list.ring)], r.house, transitShown);
    return out;
}

QString AllHousesReport(const engine::ChartState& chart, const HouseList& list, bool transitShown) {
    if (!engine::ValidRing(list.ring)) return {};
    QString out;
    for (const HouseRow& r : list.rows) {
        out += QString::number(r.house) + QStringLiteral(" = ");
        // The same own-sign test as in the chain text, made on the sign indices. A closed chain
        // stops at the dispositor; an open one goes on to the dispositor's house and the ruler of
        // its sign.
        if (r.rulerSignIndex == r.dispositorSignIndex)
            out += HouseName(r.house) + u'(' + FactorName(r.ruler) + QStringLiteral(")-") + HouseName(r.rulerHouse) +
                   u'(' + FactorName(r.dispositor) + u')' + QStringLiteral("-เกษตร") + kCrLf;
        else
            out += HouseName(r.house) + u'(' + FactorName(r.ruler) + QStringLiteral(")-") + HouseName(r.rulerHouse) +
                   u'(' + FactorName(r.dispositor) + QStringLiteral(")-") + HouseName(r.dispositorHouse) + u'(' +
                   FactorName(r.dispositorRuler) + u')' + kCrLf;
        out += FactorSections(chart, list, chart.HouseStarts[size_t(list.ring)], r.house, transitShown);
        out += kCrLf + kCrLf;
    }
    return out;
}

QString FactorsInHousesReport(const engine::ChartState& chart, const HouseList& list,
                              const std::array<Angle, 14>& boundaries, int frameFactor, int houseWorld,
                              const std::function<QString(int, int, int)>& lookupTriple) {
    const auto& names = engine::Names();
    const int R = list.ring, F = frameFactor;
    if (!engine::ValidFactor(F)) return {};
    constexpr int kLibraFrame = 22;
    QString ending;
    if (F == 0) ending = houseWorld == 2 ? QStringLiteral(" ของเมษ") : QStringLiteral(" ของตุล");
    else if (F == kLibraFrame) ending = QStringLiteral(" ของตุล");
    else ending = QStringLiteral(" ของ") + engine::PointName(names, engine::NameThai, F + 1);
    // The houses from Aries and from Libra are the world's, stored under AR's code.
    const int frameCode = F == kLibraFrame ? 1 : F + 1;
    QString out;
    for (const HouseRow& r : list.rows) {
        const int h = r.house;
        for (int j = 1; j <= 21; ++j) {
            // The factors examined below come from the radix ring whatever ring the list is for,
            // so the frame factor is left out only when the list is the radix one.
            if (R == 0 && j == F) continue;
            if (HouseByBoundaries(boundaries, chart.ChartPositions[0][size_t(j)]) != h) continue;
            out += engine::PointName(names, engine::NameThai, j + 1) + QStringLiteral("ใน") +
                   engine::PointName(names, engine::NameThai, h + 22) + ending + kCrLf;
            // Houses 1 to 12 use point codes 23 to 34. Factor 4 in house 7 of frame 0 asks for the
            // triple 5, 29, 1. Without a lookup function the meaning is empty, but the line breaks
            // are kept.
            out += (lookupTriple ? lookupTriple(j + 1, h + 22, frameCode) : QString()) + kCrLf + kCrLf;
        }
    }
    return out;
}

}  // namespace wheel
