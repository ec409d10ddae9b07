#include "engine/chartring.h"

#include "engine/angles.h"
#include "engine/calendar.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"
#include "engine/houses.h"
#include "engine/nametables.h"
#include "engine/placeorder.h"
#include "engine/texts.h"
#include "engine/timetext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The library answers one ring asks its moment for: each body's position and
// declination.
constexpr size_t kRingAnswers = 40;

const QString kLineBreak = QStringLiteral("\n");

bool ValidMomentRing(int ring) { return ring == 0 || ring == 1; }

bool ReadNumber(const QString& text, double& value) {
    bool ok = false;
    const double v = AsciiDigits(text.trimmed()).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The place combo's own prefix search: a free text typed into the combo picks the
// built-in place whose name begins with it, the first in Thai dictionary order as
// the place list sorts them (letter case ignored). The text is matched literally,
// never as a pattern.
void SelectPlaceByPrefix(ChartView& view, int ring) {
    const int best = FirstPlaceRowWithPrefix(view.PlaceTable, view.cboPlaceText[ring], kBuiltInPlaceLast + 1);
    if (best < 0) return;
    view.cboPlace[ring] = best - 1;
    view.cboPlaceText[ring] = view.PlaceTable[best].Name;
}

// The house-system code of the combo; false for an index outside the list, and
// the ring then keeps its previous cusps.
bool HouseSystemCode(const ChartView& view, QString& code) {
    const auto& codes = Names().HouseSystemCodes;
    if (view.cboHouseSystem < 0 || view.cboHouseSystem >= int(codes.size())) return false;
    code = codes[view.cboHouseSystem];
    return true;
}

// Shows the transit glyphs the first time a ring is computed after it was hidden.
void ShowRingGlyphsOnce(ChartView& view, int ring, int lastHidden) {
    if (ring < 1 || view.RingGlyphsShown[ring]) return;
    view.imgStarT.fill(true);
    if (!view.chkTransNeptune)
        for (int k = 14; k <= lastHidden; ++k) view.imgStarT[k] = false;
    view.RingGlyphsShown[ring] = true;
    view.imgStarUraT[6] = true;
    if (view.CheckMirror) {
        const int count = std::clamp(view.MirrorGlyphCount, 0, kFactorCount - 1);
        for (int k = 1; k <= count; ++k) view.imgStarTM[k] = true;
        for (int k = 0; k < kFactorCount; ++k)
            if (view.imgStarV[k]) view.imgStarVM[k] = true;
    }
}

void HideHypothetical(std::array<bool, 23>& glyphs, int lastHidden) {
    for (int k = 14; k <= lastHidden; ++k) glyphs[k] = false;
}

void RecalcVisibleFreestyle(const ChartView& view, RingChanges& changes) {
    for (int k = 0; k < int(view.imgStarFreestyle.size()); ++k)
        if (view.imgStarFreestyle[k]) changes.freestylePoints.push_back(k);
}

void RecomposePictures(const std::array<bool, 3>& visible, int set, RingChanges& changes) {
    for (int k = 0; k < 3; ++k)
        if (visible[k]) changes.composedPoints.emplace_back(set, k);
}

// The ring's shown picture markers and free-style points follow it; lastHidden is
// 21 (pickers) or 22 (typed dates).
void RingDependentPoints(ChartView& view, int ring, int lastHidden, RingChanges& changes) {
    if (ring != 0) {
        RecomposePictures({view.imgStarUraT[0], view.imgStarUraT[1], view.imgStarUraT[2]}, 1, changes);
    } else {
        if (!view.chkTransNeptune) HideHypothetical(view.imgStarR, lastHidden);
        RecomposePictures(view.imgStarUra, 0, changes);
    }
    RecalcVisibleFreestyle(view, changes);
}

void HideResultLabels(ChartView& view, int ring) {
    if (ring == 1) {
        view.lblShowStarUraVR.fill(false);
        view.lblShowStarUraT.fill(false);
        view.lblShowStarUraV.fill(false);
        view.lblShowStarUraR.fill(false);
        view.imgStarUraVR.fill(false);
    }
    view.lblShowStarAnalysis.fill(false);
    view.lblShowStarManual = false;
}

QString ThaiWeekday(const QDate& date) {
    if (!date.isValid()) return QString();
    return Names().ThaiDayAbbrevs[date.dayOfWeek() % 7 + 1];   // Sunday is 1
}

// What follows once the positions are in place.
RingChanges FinishRing(ChartState& state, ChartView& view, int ring, bool typed, double momentJd) {
    RingChanges changes;
    changes.ring = ring;
    const int lastHidden = typed ? 22 : 21;
    MidpointPass(state, view, ring);
    ShowRingGlyphsOnce(view, ring, lastHidden);

    RingDependentPoints(view, ring, lastHidden, changes);
    if (!view.chkTransNeptune) {
        HideHypothetical(view.imgStarR, lastHidden);
        HideHypothetical(view.imgStarT, lastHidden);
        HideHypothetical(view.imgStarV, lastHidden);
    }

    // The captions are the window's: it writes them from these values.
    RingCaptionValues captions;
    captions.ring = ring;
    captions.typed = typed;
    captions.sidereal = state.Persession == 1;
    captions.ayanamsa = state.Ayanamsa;
    captions.julianDay = state.ChartJulianDay[ring];
    captions.gregorianFlag = state.GregorianFlag;
    captions.timeZone = state.ChartTimeZone[ring];
    captions.year = state.ChartYear[ring];
    captions.month = state.ChartMonth[ring];
    captions.day = state.ChartDay[ring];
    captions.moment = typed ? state.ChartJulianDay[ring] : momentJd;
    changes.ringCaption = captions;
    // A place combo with no selection selects the built-in place its text begins
    // with, as the place line has always shown it.
    if (view.cboPlace[ring] < 0) SelectPlaceByPrefix(view, ring);

    changes.stale = true;
    HideResultLabels(view, ring);
    return changes;
}

}  // namespace

// A moment no ephemeris covers leaves the ring's previous chart standing (the
// positions are kept, the user is told): its heading, data line and typed date stay
// those of the chart shown, not of the moment that could not be computed. True when
// the chart was kept.
static bool KeepCaptionsOfKeptChart(RingChanges& changes, uint64_t failuresBefore) {
    if (EphemerisFailureCount() == failuresBefore) return false;
    changes.ringCaption.reset();
    return true;
}

Angle DialSpan(double harmonic) {
    if (!std::isfinite(harmonic) || harmonic <= 0) return 0;
    return RoundHalfEven(double(kFullCircle) / harmonic);
}

void ApplyChartPlace(ChartState& state, ChartView& view, int ring) {
    if (!ValidMomentRing(ring)) return;
    const int index = view.cboPlace[ring];
    if (index <= kBuiltInPlaceLast) {
        const int row = std::max(index, -1) + 1;
        if (row < int(view.PlaceTable.size())) {
            state.ChartPlaceLatitude[ring] = view.PlaceTable[row].Latitude;
            state.ChartPlaceLongitude[ring] = view.PlaceTable[row].Longitude;
        }
        state.ChartTimeZone[ring] = 7;
        return;
    }
    auto& f = state.ChartPlaceFields[ring];
    if (f[EW].isEmpty()) {
        f = {view.cboPlaceText[ring], QStringLiteral("13"), QStringLiteral("N"), QStringLiteral("45"),
             QStringLiteral("100"), QStringLiteral("E"), QStringLiteral("31"), QStringLiteral("7"),
             QStringLiteral("0")};
    }
    // Whole degrees (rounded, halves to even) plus the minutes as typed.
    const auto degrees = [&](PlaceField whole, PlaceField minutes, PlaceField side, const char* negative,
                             double& out) {
        double deg = 0, min = 0;
        if (!ReadNumber(f[whole], deg) || !ReadNumber(f[minutes], min)) return;
        const double v = RoundHalfEvenToDouble(deg) + min / 60.0;
        out = f[side] == QLatin1String(negative) ? -v : v;
    };
    degrees(Long, LongN, EW, "W", state.ChartPlaceLongitude[ring]);
    degrees(Lat, LatN, NS, "S", state.ChartPlaceLatitude[ring]);
    double tz = 0, dst = 0;
    if (ReadNumber(f[TZ], tz) && ReadNumber(f[DST], dst)) state.ChartTimeZone[ring] = tz + dst;
}

void MidpointPass(ChartState& state, const ChartView& view, int ring) {
    if (!ValidRing(ring)) return;
    const bool mirror = view.CheckMirror || view.CheckBirthMirror[1];
    auto& pos = state.ChartPositions[ring];
    // The pass leaves the whole ring reduced (as the midpoint of every pair reduces
    // both), and the pairs are computed from those values kept at hand.
    const Angle firstAsFilled = pos[0];   // the mirror of factor 0 reads it before the reduction
    for (Angle& p : pos) p %= kFullCircle;
    const auto reduced = pos;
    auto& table = state.MidpointTable[ring];
    for (int i = 0; i < kFactorCount; ++i) {
        if (mirror) {
            state.MirrorPositions[ring][i] = ReflectPoint(state, i == 0 ? firstAsFilled : pos[i], ring);
            FoldMirrorDialCell(state, ring, i);
        }
        // The midpoint is symmetric, so each pair is computed once; a pair of positions
        // on the circle (every one a chart computes) needs no reduction again.
        const Angle a = reduced[size_t(i)];
        for (int j = i; j < kFactorCount; ++j) {
            const Angle b = reduced[size_t(j)];
            const Angle m = a >= 0 && b >= 0 ? RoundedMidpointOnCircle(a, b) : RoundedMidpointOf(a, b);
            table[j][i] = m;
            table[i][j] = m;
        }
        FoldDialCell(state, ring, i);
    }
}

namespace {
void FoldInto(Angle position, double harmonic, Angle& dialPosition, Angle& dialAngle) {
    const Angle span = DialSpan(harmonic);
    if (span <= 0) return;
    dialPosition = Mod(position, span);
    dialAngle = RoundHalfEven(dialPosition * harmonic);
}
}  // namespace

void FoldDialCell(ChartState& state, int ring, int k) {
    if (!ValidRing(ring) || !ValidFactor(k)) return;
    FoldInto(state.ChartPositions[ring][k], state.DialHarmonic, state.DialPositions[ring][k],
             state.DialAngles[ring][k]);
}

void FoldMirrorDialCell(ChartState& state, int ring, int k) {
    if (!ValidRing(ring) || !ValidFactor(k)) return;
    FoldInto(state.MirrorPositions[ring][k], state.DialHarmonic, state.MirrorDialPositions[ring][k],
             state.MirrorDialAngles[ring][k]);
}

QString ChartDateLine(const ChartView& view, int ring) {
    if (!ValidMomentRing(ring)) return QString();
    const QString date = FormatThaiDate(view.DTPicker[ring]);
    QString text = ThaiWeekday(PickerDate(view.DTPicker[ring])) + QLatin1Char(' ') + date;
    if (date.contains(QLatin1Char('(')))
        text += view.txtTime[ring].left(5) + kLineBreak;
    else
        text += QLatin1Char(' ') + view.txtTime[ring] + kLineBreak;
    return text;
}

QString ChartPlaceLine(const ChartState& state, const ChartView& view, int ring) {
    if (!ValidMomentRing(ring)) return QString();
    if (view.cboPlace[ring] > kBuiltInPlaceLast) {
        const auto& f = state.ChartPlaceFields[ring];
        return f[LocationName] + kLineBreak + f[Long] + f[EW] + f[LongN] + QLatin1Char(',') + f[Lat] +
               f[NS] + f[LatN] + QLatin1Char(',') + f[TZ] + QLatin1Char(',') + f[DST];
    }
    QString text = view.cboPlaceText[ring] + kLineBreak;
    const int row = view.cboPlace[ring] + 1;
    if (row >= 0 && row < int(view.PlaceTable.size())) {
        const PlaceRow& p = view.PlaceTable[row];
        text += p.LatText + QLatin1Char(',') + p.LongText + QLatin1Char(',') + p.TimeZoneText;
    }
    return text;
}

RingChanges CalcChart(ChartState& state, ChartView& view, int ring) {
    if (view.ChartResetBusy) return {};
    if (view.TypedDateMode) return CalcChartAlt(state, view, ring);
    if (!ValidMomentRing(ring)) return {};
    ApplyChartPlace(state, view, ring);
    const bool rolled = NormalizeTimeText(state, view, ring);

    const int32_t d = view.DTPicker[ring];
    const int h = state.ChartHour[ring], m = state.ChartMinute[ring], s = state.ChartSecond[ring];
    const double lat = state.ChartPlaceLatitude[ring], lon = state.ChartPlaceLongitude[ring];
    const double zone = state.ChartTimeZone[ring];
    // One conversion of the moment; positions, declinations and houses share what
    // the library answers for it.
    EphemerisMoment moment(JulianDayFromSerial(d, h, m, s, zone), lat, lon);
    moment.ExpectAnswers(kRingAnswers);
    const uint64_t failures = EphemerisFailureCount();
    CalcChartPositionsAt(state, ring, moment, false);
    CalcChartDeclinationsAt(state, ring, moment);
    if (QString code; HouseSystemCode(view, code))
        CalcChartHouseCusps(state, ring, moment, d, h, m, s, zone, code, view.LastGlyphCode);

    RingChanges changes = FinishRing(state, view, ring, false, moment.JulianDay());
    changes.pickerDayRolled = rolled;
    // The moment of the chart shown, whichever form computed it: a typed date that no
    // ephemeris covers goes back to it.
    if (!KeepCaptionsOfKeptChart(changes, failures)) state.ChartJulianDay[ring] = moment.JulianDay();
    return changes;
}

// The typed date and time of the chart that stands at `jd` (UT) in `zone`, written back
// into the ring's fields and its typed frame's boxes, so that every box and label shows
// the chart's moment again. The calendar is the typed frames' own: Julian up to
// 4 October 1582, Gregorian from 15 October.
static void ShowChartMomentAgain(ChartState& state, ChartView& view, int ring, double jd, double zone) {
    constexpr double kDay = 86400.0;
    constexpr double kFirstGregorianDay = 2299161;   // 15 October 1582
    const double local = std::round((jd + 0.5 + zone / 24.0) * kDay);
    const double dayNumber = std::floor(local / kDay);
    const int seconds = int(local - dayNumber * kDay);
    int y = 0, mo = 0, d = 0;
    double hour = 0;
    ephe::RevJul(dayNumber, dayNumber >= kFirstGregorianDay ? ephe::kGregorianCalendar : ephe::kJulianCalendar, y, mo,
                 d, hour);
    state.ChartYear[ring] = int16_t(y);
    state.ChartMonth[ring] = int16_t(mo);
    state.ChartDay[ring] = int16_t(d);
    state.ChartHour[ring] = int16_t(seconds / 3600);
    state.ChartMinute[ring] = int16_t(seconds / 60 % 60);
    state.ChartSecond[ring] = int16_t(seconds % 60);
    state.GregorianFlag = dayNumber >= kFirstGregorianDay ? 1 : 0;
    view.txtDate[size_t(ring + 2)] = TwoDigits(d) + QLatin1Char('/') + TwoDigits(mo) + QLatin1Char('/') +
                                     QString::number(y + 543);
    view.txtTime[size_t(ring + 2)] = ClockText(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

RingChanges CalcChartAlt(ChartState& state, ChartView& view, int ring) {
    if (view.ChartResetBusy || !ValidMomentRing(ring)) return {};
    // The moment of the chart shown, taken back when the new one cannot be computed (the
    // fields may hold a typed date already read from its box, never computed).
    const double keptJd = state.ChartJulianDay[ring], keptZone = state.ChartTimeZone[ring];
    ApplyChartPlace(state, view, ring);
    ParseDateText(state, view, ring);
    NormalizePlaceTimeText(state, view, ring);

    const int y = state.ChartYear[ring], mo = state.ChartMonth[ring], dd = state.ChartDay[ring];
    const int h = state.ChartHour[ring], m = state.ChartMinute[ring], s = state.ChartSecond[ring];
    const double lat = state.ChartPlaceLatitude[ring], lon = state.ChartPlaceLongitude[ring];
    const double zone = state.ChartTimeZone[ring];
    const double jd = JulianDayFromDate(state, y, mo, dd, h, m, s, zone);
    state.ChartJulianDay[ring] = jd;
    EphemerisMoment moment(jd, lat, lon);
    moment.ExpectAnswers(kRingAnswers);
    const uint64_t failures = EphemerisFailureCount();
    CalcChartPositionsAt(state, ring, moment, true);
    CalcChartDeclinationsAt(state, ring, moment);
    if (QString code; HouseSystemCode(view, code))
        CalcChartHouseCuspsYMD(state, ring, moment, y, mo, dd, h, m, s, zone, code, view.LastGlyphCode);

    RingChanges changes = FinishRing(state, view, ring, true, jd);
    if (KeepCaptionsOfKeptChart(changes, failures)) {
        state.ChartJulianDay[ring] = keptJd;
        if (keptJd != 0) ShowChartMomentAgain(state, view, ring, keptJd, keptZone);
    }
    return changes;
}

}  // namespace engine
