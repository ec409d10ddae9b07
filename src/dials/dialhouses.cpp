// The house cusps and the Lahiri ayanamsa of a dial's captured charts: the moment is
// the captured date and time text, the place the one the main chart computation
// resolved for that chart when it was captured (so a locked dial keeps its place).
#include "dials/dialmodes.h"
#include "dials/positions.h"
#include "engine/ephemeris.h"
#include "engine/houses.h"
#include "engine/timetext.h"

namespace dials {

namespace {

struct CapturedMoment {
    int32_t serial = 0;
    int hour = 0, minute = 0, second = 0;
};

// The captured date and clock of chart c; false when the time text is no clock time.
bool MomentOf(const HarmonicDialState& s, int c, CapturedMoment& m) {
    if (c < 0 || c > 1) return false;
    int seconds = 0;
    bool nextDay = false;
    if (!engine::ReadTimeBoxText(s.ChartTimeTexts[c], true, seconds, nextDay)) return false;
    m.serial = s.ChartDateValues[c] + (nextDay ? 1 : 0);
    m.hour = seconds / 3600;
    m.minute = seconds / 60 % 60;
    m.second = seconds % 60;
    return true;
}

Angle Circle(int64_t v) {
    v %= kCircle;
    return Angle(v < 0 ? v + kCircle : v);
}

}  // namespace

Angle LahiriAyanamsa(HarmonicDialState& s, int chart) {
    CapturedMoment m;
    if (!MomentOf(s, chart, m)) return 0;
    return Circle(engine::CalcAyanamsa(m.serial, m.hour, m.minute, m.second, s.ChartPlaceLatitudes[chart],
                                       s.ChartPlaceLongitudes[chart], s.ChartPlaceZones[chart]));
}

void CalcHouseCusps(HarmonicDialState& s, int chart, QChar systemLetter) {
    CapturedMoment m;
    if (!MomentOf(s, chart, m)) return;
    const char letter = systemLetter.toLatin1();
    if (letter != 'X' && letter != 'P' && letter != 'K') return;
    // The library's tropical cusps: the scratch chart never applies the sidereal option.
    engine::ChartState& h = s.houseChart;
    h.Persession = 0;
    engine::CalcChartHouseCusps(h, chart, m.serial, m.hour, m.minute, m.second, s.ChartPlaceLatitudes[chart],
                                s.ChartPlaceLongitudes[chart], s.ChartPlaceZones[chart],
                                QString(QLatin1Char(letter)), 0);
    // The cusps as drawn: turned to the Ascendant on the world-house Placidus and
    // Koch dials, and in the captured charts' zodiac, so that sidereal positions
    // meet sidereal cusps on every house dial.
    const Angle ayanamsa = s.SiderealCharts ? LahiriAyanamsa(s, chart) : 0;
    for (int i = 1; i <= 13; ++i) {
        const Angle cusp = Circle(h.HouseCusps[chart][i == 13 ? 1 : i]);
        s.DialHouseCusps[chart][i] = cusp;
        const Angle drawn = DialDisplayPosition(s, cusp, s.WorldHouses);
        s.DialCuspAngles[chart][i] = Circle(int64_t(drawn) - ayanamsa);
    }
}

}  // namespace dials
