#include "dials/positions.h"

#include "dials/dialmodes.h"
#include "engine/angles.h"
#include "engine/digits.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"

namespace dials {

namespace {

using engine::RoundHalfEven;
using engine::RoundHalfEven64;

constexpr int kRadix = 0, kTransit = 1, kDirected = 2, kSecondDirected = 3;
constexpr int kCheckV2 = 0, kCheckR = 1, kCheckV1 = 2, kCheckT = 3;
constexpr int kLunarArcMode = 2;      // DirectionMode: ring 3 is the radix moved back by the arc
constexpr int kThaiLastFactor = 13;

// Into 0..1295999; a stored 1296000 reads as 0.
Angle Circle(int64_t v) {
    v %= kCircle;
    return Angle(v < 0 ? v + kCircle : v);
}

// The positions of one ring folded into a span and turned onto the drawn circle.
// A span of 0 (an arc dial without an arc) cannot fold: the ring keeps its values.
void Fold(HarmonicDialState& s, int ring, int factor, int64_t span, double multiplier) {
    if (span <= 0) return;
    const Angle folded = Angle(int64_t(s.DialCharts[ring][factor]) % span);
    s.RingFolded[ring][factor] = folded;
    s.RingAngles[ring][factor] = RoundHalfEven(double(folded) * multiplier);
}

// The chart keys that say what the two charts are, and the place each was computed
// at, exactly as the main chart computation resolved it for that ring.
void CaptureChartKeys(HarmonicDialState& s, const DialSource& src) {
    for (int n = 0; n < 2; ++n) {
        s.ChartDateValues[n] = src.pickerDates[n];
        s.ChartTimeTexts[n] = src.timeTexts[n];
        if (src.view) s.ChartPlaceIndexes[n] = src.view->cboPlace[n];
        if (src.chart) {
            s.ChartPlaceTexts[n] = src.chart->ChartPlaceFields[n];
            s.ChartPlaceLatitudes[n] = src.chart->ChartPlaceLatitude[n];
            s.ChartPlaceLongitudes[n] = src.chart->ChartPlaceLongitude[n];
            s.ChartPlaceZones[n] = src.chart->ChartTimeZone[n];
        }
    }
    if (src.chart) s.SiderealCharts = src.chart->Persession == 1;
}

// A header label keeps a blanked text blank; otherwise it shows the main window's.
void FollowCaption(DialLabel& label, const QString& main, int blanks) {
    label.text = label.text.trimmed().isEmpty() ? QString(blanks, QLatin1Char(' ')) : main;
}

void CaptureHeaderTexts(HarmonicDialState& s, const DialSource& src, const std::array<Angle, 2>& ayanamsa) {
    if (!src.view) return;
    const engine::ChartView& v = *src.view;
    for (int n = 0; n < 2; ++n) {
        FollowCaption(s.lblShow[n], v.lblShow[n], 21);
        if (s.lblShowData[n].text.trimmed().isEmpty()) {
            s.lblShowData[n].text = QString(25, QLatin1Char(' '));
        } else {
            s.lblShowData[n].text = v.lblShowData[n];
            if (s.mode == kModeThai)
                s.lblShowData[n].text += QLatin1Char('\n') + QStringLiteral("Lahiri ") +
                                         engine::FormatDegMinSec(ayanamsa[n]);
        }
        s.ChartTitleTexts[n] = v.lblShow[n];
        s.ChartDataTexts[n] = v.lblShowData[n];
    }
    s.AgeArcTexts[0] = v.lblAge;
    s.AgeArcTexts[1] = v.lblSolarArc;
    FollowCaption(s.lblSolarArc, v.lblSolarArc, 28);
    FollowCaption(s.lblAge, v.lblAge, 20);
}

// The whole number that a text begins with, as the combo's arc check reads txtArc:
// leading blanks skipped, an optional sign, digits and a decimal part; 0 when the
// text begins with no number.
double LeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-')) sign = -1;
        ++i;
    }
    double value = 0;
    while (i < text.size() && engine::IsDigit(text[i])) value = value * 10 + engine::DigitValue(text[i++]);
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        double scale = 0.1;
        for (++i; i < text.size() && engine::IsDigit(text[i]); ++i, scale /= 10)
            value += scale * engine::DigitValue(text[i]);
    }
    return sign * value;
}

// A whole number (optional sign, digits) reduced modulo m digit by digit, so a
// number of any length reads without overflow. False for anything else.
bool WholeNumberModulo(const QString& text, int64_t m, int64_t& out) {
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size()) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const int d = engine::DigitValue(text[i]);
        if (d < 0) return false;
        v = (v * 10 + d) % m;
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

void InitHarmonicTable(HarmonicDialState& s) {
    const engine::NameTables& names = engine::Names();
    for (int ring = 0; ring < kDialRings; ++ring) {
        for (int f = 0; f < kDialFactors; ++f) {
            // Factors 1..21 are the symbol font's 191..211; the Aries point and the
            // Vertex keep the glyphs the main wheel gives them.
            s.glyphs[ring][f].text = f >= 1 && f <= 21 ? QString(platform::GlyphChar(190 + f))
                                                       : engine::FactorGlyph(names, f);
        }
    }
    for (int k = 0; k < 12; ++k) s.lblZodiac[k].text = QString(platform::GlyphChar(94 + k));
    static const char* const kProLabels[9] = {"", "Mp", "ASp", "SolarDay", "pMO", "LMr", "LAr", "LMt", "LAt"};
    for (int k = 1; k <= 8; ++k) s.ProPointLabels[k] = QString::fromLatin1(kProLabels[k]);
    static const char* const kRingNames[kDialRings] = {"v2", "R", "v1", "T"};
    for (int i = 0; i < kDialRings; ++i) s.RingCheckNames[i] = QString::fromLatin1(kRingNames[i]);
    // The header labels start with their design captions, so the first redraw takes
    // the main window's titles (a blank label stays blank).
    for (int n = 0; n < 2; ++n) {
        s.lblShow[n].text = QStringLiteral("lblShow");
        s.lblShowData[n].text = QStringLiteral("lblShowData");
    }
    s.lblAge.text = QStringLiteral("Age");
    s.lblSolarArc.text = QStringLiteral("SolarArc");
}

ModeChange ChangeMode(HarmonicDialState& s, int mode, const QString& arcText) {
    ModeChange change;
    if (!ValidMode(mode)) return change;
    s.ReplayKey = 0;
    if (IsArcDialMode(mode)) {
        if (LeadingNumber(arcText) <= 0) return change;
        s.ArcDialKind = mode - kModeArcFirst;
    } else {
        s.ArcDialKind = 0;
        s.ArcDialPinned = false;
    }
    s.mode = mode;
    change.accepted = true;
    if (mode == kModeThai) {
        s.CheckCircle[kCheckV2] = false;
        s.CheckCircle[kCheckV1] = false;
        s.RingMask = RingMaskOf(s);
    }
    // The house chart as the redraw will take it (step 7e reads the transit
    // Ascendant glyph before the redraw hides the glyphs).
    const bool transitHouses = s.CheckHouseRadix && s.glyphs[kTransit][engine::AS].visible;
    switch (mode) {
    case kModeEqualHouse: change.turnRing = kRadix, change.turnFactor = engine::AS; break;
    case kModeMcHouse: change.turnRing = transitHouses ? kTransit : kRadix, change.turnFactor = engine::MC; break;
    case kModePlacidus:
    case kModeKoch: change.turnRing = transitHouses ? kTransit : kRadix, change.turnFactor = engine::AS; break;
    case kModeThai: change.turnRing = kRadix, change.turnFactor = engine::AR; break;
    default: break;
    }
    return change;
}

void PrepareRingPositions(HarmonicDialState& s, const DialSource& src) {
    // 1. A pinned arc dial keeps (or puts) the combo on the arc dial in use.
    if (s.ArcDialPinned && s.mode != s.ArcDialKind + kModeArcFirst) {
        const int arcMode = s.ArcDialKind + kModeArcFirst;
        if (IsArcDialMode(arcMode)) {
            s.mode = arcMode;
            s.ReplayKey = 0;
        }
    }
    if (!ValidMode(s.mode)) return;
    const double span = HarmonicTable(0, s.mode);
    const bool reading = !s.ChartLocked && src.chart != nullptr;
    const int directionMode = src.chart ? src.chart->DirectionMode : 0;

    // The keys are captured before the rings, so the Thai shift and its "Lahiri"
    // line both use the moments of this redraw.
    if (reading) CaptureChartKeys(s, src);
    std::array<Angle, 2> ayanamsa{};
    if (reading && s.mode == kModeThai) {
        ayanamsa[0] = LahiriAyanamsa(s, 0);
        ayanamsa[1] = LahiriAyanamsa(s, 1);
    }
    const bool thaiShift = reading && s.mode == kModeThai && src.chart->Persession != 1;

    if (IsArcDialMode(s.mode)) {
        // One turn of the drawn circle is one arc, half an arc or two arcs (also under
        // DirectionMode 3, where the arc may stay 0 and the rings keep their fold).
        s.ArcDialOn = true;
        if (s.ArcDialArc == 0 && src.chart && src.chart->ChartPositions[kDirected][0] > 0)
            s.ArcDialArc = Circle(src.chart->ChartPositions[kDirected][0]);
        const int64_t arcSpan = Circle(RoundHalfEven64(span * double(s.ArcDialArc)));
        if (arcSpan > 0) s.HarmonicFactor = double(kCircle) / double(arcSpan);
        // The ring boxes as they were when the arc dial was entered; the directed
        // rings are not drawn on it.
        if (s.SavedRingMask.isEmpty()) s.SavedRingMask = RingMaskOf(s);
        s.CheckCircle[kCheckV2] = false;
        s.CheckCircle[kCheckV1] = false;
        s.CheckCircle[kCheckR] = true;
        s.DialCharts[kDirected][0] = s.ArcDialArc;
        for (int i = 0; i < kDialFactors; ++i) {
            for (int k = kRadix; k <= kTransit; ++k) {
                if (reading) s.DialCharts[k][i] = Circle(src.chart->ChartPositions[k][i]);
                Fold(s, k, i, arcSpan, s.HarmonicFactor);
            }
        }
    } else {
        s.ArcDialOn = false;
        s.HarmonicFactor = HarmonicTable(1, s.mode);
        if (!s.SavedRingMask.isEmpty()) {
            for (int i = 0; i < 3 && i < s.SavedRingMask.size(); ++i)
                s.CheckCircle[i] = s.SavedRingMask[i] == QLatin1Char('1');
            s.SavedRingMask.clear();
        }
        const int64_t foldSpan = RoundHalfEven64(span * 3600.0);
        for (int i = 0; i < kDialFactors; ++i) {
            for (int k = 0; k < kDialRings; ++k) {
                if (reading) {
                    Angle p = Circle(src.chart->ChartPositions[k][i]);
                    // The Thai dial is sidereal: every factor but the Aries point moves
                    // back by its chart's ayanamsa (the directed rings by the radix's).
                    if (thaiShift && i >= 1) p = Circle(int64_t(p) - ayanamsa[k <= kTransit ? k : 0]);
                    s.DialCharts[k][i] = p;
                }
                if (directionMode == kLunarArcMode && k == kSecondDirected)
                    s.DialCharts[k][i] = Circle(int64_t(s.DialCharts[kRadix][i]) - s.DialCharts[kDirected][0]);
                Fold(s, k, i, foldSpan, s.HarmonicFactor);
            }
        }
    }
    if (!reading) return;

    const engine::ChartState& c = *src.chart;
    const Angle pro[9] = {0, c.ProgressedMC, c.ProgressedAS, c.SolarDayArc, c.ProgressedMoon,
                          c.LocalAxes[0][1], c.LocalAxes[0][2], c.LocalAxes[1][1], c.LocalAxes[1][2]};
    for (int k = 1; k <= 8; ++k) s.ProPointPositions[k] = pro[k];
    CaptureHeaderTexts(s, src, ayanamsa);
}

void RingCheckMouseUp(HarmonicDialState& s, int index) {
    if (index < 0 || index >= kDialRings) return;
    s.RingMask = RingMaskOf(s);
    if (s.RingMask != QLatin1String("0000")) return;
    // The last ring was unticked: R comes back, or T when R was the one unticked.
    if (index == kCheckR) {
        s.CheckCircle[kCheckT] = true;
        s.RingMask = QStringLiteral("0001");
    } else {
        s.CheckCircle[kCheckR] = true;
        s.RingMask = QStringLiteral("0100");
    }
}

void CheckActiveStarClick(HarmonicDialState& s) {
    s.LastFactor = !s.CheckActiveStar ? 13 : s.VertexShown ? 22 : 21;
}

void ChkMcAsSuClick(HarmonicDialState& s) {
    for (int ring = 0; ring < kDialRings; ++ring) {
        for (int f : {int(engine::MC), int(engine::AS), int(engine::MO)}) {
            s.glyphs[ring][f].visible = s.chkMcAsSu;
            s.GlyphHidden[ring][f] = s.chkMcAsSu ? 0 : 1;
        }
    }
}

void CheckAscendantClick(HarmonicDialState& s) { s.WorldHouses = s.CheckAscendant; }

std::optional<Angle> ParseDialDegreeText(const QString& text) {
    const QString t = engine::AsciiDigits(text.trimmed());
    int64_t seconds = 0;
    if (t.contains(QLatin1Char(':'))) {
        const QStringList parts = t.split(QLatin1Char(':'));
        int64_t degrees = 0, minutes = 0;
        // Only the degrees modulo 360 and the minutes modulo 21600 matter.
        if (!WholeNumberModulo(parts[0], 360, degrees) || !WholeNumberModulo(parts[1], 21600, minutes))
            return std::nullopt;
        seconds = degrees * 3600 + minutes * 60;
    } else {
        int64_t degrees = 0;
        if (!WholeNumberModulo(t, 360, degrees)) return std::nullopt;
        seconds = degrees * 3600;
    }
    return Circle(seconds);
}

std::optional<QChar> FilterDialDegreeKey(QChar typed) {
    if (typed == QLatin1Char(' ') || typed == QLatin1Char('.') || typed == QLatin1Char('/')) return QLatin1Char(':');
    const char16_t c = typed.unicode();
    if ((c >= 43 && c <= 58) || engine::IsDigit(typed)) return typed;   // + , - digits :
    return std::nullopt;
}

ArcEntry ArcBoxEnter(HarmonicDialState& s, QString* text) {
    if (!text) return ArcEntry::Dropped;
    if (text->trimmed().isEmpty()) {
        *text = engine::FormatDegMin(s.InitialArc);
        return ArcEntry::PutBackInitial;
    }
    const std::optional<Angle> arc = ParseDialDegreeText(*text);
    if (!arc || *arc == 0) return ArcEntry::Dropped;
    s.ArcDialArc = *arc;
    return ArcEntry::Redraw;
}

}  // namespace dials
