/*
 * Looks up a mode's text, span and harmonic in one constant table, and derives the turned
 * position, house source and ring mask from the dial record. Only CheckHouseRadixClick writes to
 * that record.
 */
#include "dials/dialmodes.h"

namespace dials {

namespace {

struct ModeRow {
    const char16_t* text;
    double span;
    double harmonic;
};

// Indexed directly by mode, so the row order must stay in step with the kMode constants.
const ModeRow kModes[kDialModes] = {
    {u"1 = 360", 360, 1},
    {u"4 = 90", 90, 4},
    {u"8 = 45", 45, 8},
    {u"16 = 22:30", 22.5, 16},
    {u"32 = 11:15", 11.25, 32},
    {u"64 = 5:37.5", 5.625, 64},
    {u"3 =120", 120, 3},
    {u"6 =60", 60, 6},
    {u"12 =30", 30, 12},
    {u"96 = 3:45", 3.75, 96},
    {u"5 =72", 72, 5},
    {u"7 ~ 51:25", 360.0 / 7.0, 7},
    {u"9 = 40", 40, 9},
    {u"จานโค้ง", 1, 101},
    {u"จานครึ่งโค้ง", 0.5, 102},
    {u"จาน 2 โค้ง", 2, 103},
    {u"Equal House", 360, 1},
    {u"MC House", 360, 1},
    {u"Placidus House", 360, 1},
    {u"Koch House", 360, 1},
    {u"Thai Nirayana", 360, 1},
};

}  // namespace

double HarmonicTable(int row, int mode) {
    if (!ValidMode(mode)) return 0;
    if (row == 0) return kModes[mode].span;
    if (row == 1) return kModes[mode].harmonic;
    return 0;
}

QString HarmonicModeText(int mode) {
    return ValidMode(mode) ? QString::fromUtf16(kModes[mode].text) : QString();
}

Angle DialDisplayPosition(const HarmonicDialState& s, Angle position, bool turnFlag) {
    if ((s.mode != kModePlacidus && s.mode != kModeKoch) || !turnFlag) return position;
    const int c = s.HouseFromTransit != 0 ? 1 : 0;
    // 1620000 is a full circle plus 90 degrees: a position at 10 with the Ascendant at 100 gives
    // 10 - 100 + 450 = 360, which folds to 0.
    const int64_t turned = (int64_t(position) - s.DialCharts[size_t(c)][2] + 1620000) % kCircle;
    return Angle(turned < 0 ? turned + kCircle : turned);
}

// A ticked box alone is not enough: while the transit Ascendant glyph is hidden, the houses stay
// with the radix.
void CheckHouseRadixClick(HarmonicDialState& s) {
    s.HouseFromTransit = s.CheckHouseRadix && s.glyphs[1][2].visible ? 1 : 0;
}

QString RingMaskOf(const HarmonicDialState& s) {
    QString mask;
    for (bool b : s.CheckCircle) mask += b ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

}  // namespace dials
