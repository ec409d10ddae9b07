/*
 * Builds the data behind a two-layer dial: it copies two charts from the main chart, derives up to
 * fourteen rings of positions from them, and folds each position into the selected dial size.
 * LoadDialData does that work in numbered steps, and later steps read rings filled by earlier
 * ones. The click handlers change options in the same record, then ask the window through
 * DialOptionSteps to lay out, recolour or redraw. SetCheckCircle and CheckCircleClick call each
 * other, so one tick can untick others. The text functions only read the record, so they show the
 * state of the last load and the last click.
 */
#include "dials/doubledial.h"

#include "dials/doubledial_formula.h"
#include "dials/geometry.h"
#include "dials/positions.h"
#include "engine/angles.h"
#include "engine/chartview.h"
#include "engine/texts.h"
#include "platform/encoding.h"

#include <cmath>

namespace dials::doubledial {

namespace {

constexpr int64_t kCircle = engine::kFullCircle;

// Into 0..1295999 (floor remainder, so a negative manual arc lands on the circle).
Angle Wrap(int64_t v) {
    // C++ remainder takes the sign of the dividend, so r can be negative, and one added circle is
    // enough to correct it: -10 gives -10, then 1295990.
    int64_t r = v % kCircle;
    if (r < 0) r += kCircle;
    return static_cast<Angle>(r);
}

// Guards the reads of kDialSizes, because cboHarmonic is a plain int that may hold an index
// outside the table.
bool ValidSize(int k) { return k >= 0 && k < kSizeCount; }

// The selected size as SetRing needs it: span in arc-seconds, and the factor that stretches one
// span over the whole circle. A span of 0 means no valid size.
struct Fold {
    int64_t span;
    double harmonic;
};

// The folded value and the drawing angle after each ring value.
void SetRing(DoubleDialRecord& d, const Fold& f, int ring, int i, int64_t position) {
    const Angle pos = static_cast<Angle>(position);
    d.RingPositions[ring][i] = pos;
    // Ring 13 is the undivided ring, so its three tables hold the same value. A span of 0 takes
    // the same path, which also keeps the remainder below from dividing by zero.
    if (ring == 13 || f.span <= 0) {
        d.RingFolded[ring][i] = pos;
        d.RingAngles[ring][i] = pos;
        return;
    }
    // With the 45 degree size the span is 162000 and the harmonic 8: position 200000 folds to
    // 38000 and is drawn at 304000. Two positions a whole span apart therefore land on the same
    // drawing angle.
    int64_t folded = int64_t(pos) % f.span;
    if (folded < 0) folded += f.span;
    d.RingFolded[ring][i] = static_cast<Angle>(folded);
    d.RingAngles[ring][i] = static_cast<Angle>(std::llround(double(folded) * f.harmonic));
}


}  // namespace

// In each row span times harmonic is 360, so a folded value below the span always scales to less
// than a full circle. A new row must keep that product, and inserting one before index 2 would
// change what kOpeningSize selects.
const std::array<DialSize, kSizeCount> kDialSizes{{
    {"1 = 360", 360, 1},
    {"4 = 90", 90, 4},
    {"8 = 45", 45, 8},
    {"16 = 22:30", 22.5, 16},
    {"32 = 11:15", 11.25, 32},
    {"3 = 120", 120, 3},
    {"12 = 30", 30, 12},
    {"48 = 7:30", 7.5, 48},
}};

void InitDialTables(DoubleDialRecord& d) {
    for (int k = 0; k < kSizeCount; ++k) d.cboHarmonicItems[k] = QString::fromLatin1(kDialSizes[k].item);
    d.cboHarmonic = kOpeningSize;
    d.HarmonicFactor = kDialSizes[kOpeningSize].harmonic;
    // The order must match the indexes LoadDialData writes: 1 to 4 are the progressed MC,
    // progressed AS, solar day arc and progressed Moon, 5 and 6 the local axes of chart 0, 7 and 8
    // those of chart 1. Entry 0 stays empty because the points count from 1.
    static const char* const labels[9] = {"", "Mp", "ASp", "SolarDay", "pMO", "LMr", "LAr", "LMt", "LAt"};
    for (int r = 0; r < 9; ++r) d.ProPointLabels[r] = QString::fromLatin1(labels[r]);
    // Factors 1..21 are the symbol font's 191..211, the Vertex a plain "V", the Aries
    // point the font's 178.
    d.RingGlyphTexts[0] = QString(platform::GlyphChar(178));
    for (int i = 1; i <= 21; ++i) d.RingGlyphTexts[i] = QString(platform::GlyphChar(190 + i));
    d.RingGlyphTexts[22] = QStringLiteral("V");
    for (int k = 0; k < 9; ++k) d.UserPointGlyphTexts[k] = QString(platform::GlyphChar(235 + k));
    for (int k = 0; k < 12; ++k) d.ZodiacGlyphTexts[k] = QString(platform::GlyphChar(94 + k));
}

QString DialCaption(const DoubleDialRecord& d) {
    const QString size = ValidSize(d.cboHarmonic) ? QString::fromLatin1(kDialSizes[d.cboHarmonic].item) : QString();
    return d.InstanceDigit + QStringLiteral(" : จานคำนวณ 2 ชั้น (Double Layer Dial) ") + QStringLiteral(" :: ") +
           QStringLiteral(" H") + size + QStringLiteral(" องศา ") + d.LockedSuffix;
}

QString HarmonicLabelText(const DoubleDialRecord& d) {
    const QString size = ValidSize(d.cboHarmonic) ? QString::fromLatin1(kDialSizes[d.cboHarmonic].item) : QString();
    return QStringLiteral("จานคำนวณ 2 ชั้น H") + size + QStringLiteral(" องศา ");
}

QString AgeLabelText(const DoubleDialRecord& d) {
    const auto& cc = d.CheckCircle;
    // The other chart stands outermost when shown; its caption names it.
    if (cc[5]) return d.OuterChart == 1 ? QStringLiteral("วงนอกเป็นดวงกำเนิด") : QStringLiteral("วงนอกเป็นดวงจร");
    // The arc caption appears only while neither manual-arc ring is ticked; option 4 then decides
    // whether v2 is named too.
    if (cc[2] && !cc[8] && !cc[10])
        return cc[4] ? QStringLiteral("วงนอกดวงโค้ง v1,v2 ") : QStringLiteral("วงนอกดวงโค้ง v1");
    return {};
}

Angle DialSpanSeconds(const DoubleDialRecord& d) {
    // The 0 is a signal to callers: SetRing then leaves positions undivided and AngleInSpanText
    // returns an empty text.
    if (!ValidSize(d.cboHarmonic)) return 0;
    return static_cast<Angle>(std::llround(kDialSizes[d.cboHarmonic].span * 3600.0));
}

bool ChartsEqual(const DoubleDialRecord& d) {
    // The qualified name is required. An unqualified call would find the one-argument function of
    // this namespace first, and that hides the three-argument one in dials.
    return dials::ChartsEqual(d.ChartDateValues, d.ChartTimeTexts, d.ChartPlaceIndexes);
}

bool ChartMatchesMain(const DoubleDialRecord& d, const engine::ChartView& view, int n) {
    if (n < 0 || n > 1) return false;
    return d.ChartDateValues[n] == view.DTPicker[n] && d.ChartTimeTexts[n] == view.txtTime[n] &&
           d.ChartPlaceIndexes[n] == view.cboPlace[n];
}

bool OuterChartMatchesMain(const DoubleDialRecord& d, const engine::ChartView& view) {
    // Any OuterChart value but 1 counts as chart 0, so the index stays within the two captured
    // charts. Unlike ChartMatchesMain, the place is not compared.
    const int n = d.OuterChart == 1 ? 1 : 0;
    return d.ChartDateValues[n] == view.DTPicker[n] && d.ChartTimeTexts[n] == view.txtTime[n];
}

void LoadDialData(DoubleDialRecord& d, const engine::ChartState& chart, const engine::ChartView& view) {
    // 1. Which chart stands outside.
    d.OuterChart = d.OptStarType[0] ? 0 : 1;
    d.AxisType = chart.AxisType;

    // 2. The capture; a locked dial keeps the charts of its last unlocked load.
    if (!d.Locked) {
        // Rows 0 and 1 and the arc are the only positions a lock freezes. The size, pointer and
        // options still apply on a locked dial, and the reflection and local axes still come from
        // the chart passed in.
        for (int r = 0; r < 2; ++r) {
            for (int i = 0; i < kFactors; ++i) d.DialCharts[r][i] = chart.ChartPositions[r][i];
            d.ChartDateValues[r] = view.DTPicker[r];
            d.ChartTimeTexts[r] = view.txtTime[r];
            d.ChartPlaceIndexes[r] = view.cboPlace[r];
        }
        d.DialArc = chart.ChartPositions[2][0];
    }

    // 3. The natal chart moved forward and backward by the arc.
    for (int i = 0; i < kFactors; ++i) {
        // Wrapping matters at the ends of the circle: natal 1290000 with an arc of 10000 gives
        // 1300000, stored as 4000, while natal 5000 moved backward gives 1291000.
        d.DialCharts[2][i] = Wrap(int64_t(d.DialCharts[0][i]) + d.DialArc);
        d.DialCharts[3][i] = Wrap(int64_t(d.DialCharts[0][i]) - d.DialArc + kCircle);
    }

    // 4. The size; a bad index keeps the previous factor.
    if (ValidSize(d.cboHarmonic)) d.HarmonicFactor = kDialSizes[d.cboHarmonic].harmonic;
    const Fold f{DialSpanSeconds(d), d.HarmonicFactor};

    const auto& outer = d.DialCharts[d.OuterChart];
    const auto& other = d.DialCharts[(d.OuterChart + 1) % 2];
    // Mirroring x about a pointer P gives 2P - x. Rings 2 and 10 add 2P to positions ReflectPoint
    // has already turned.
    const int64_t twoP = 2 * int64_t(d.PointerSeconds);
    const bool* cc = d.CheckCircle.data();

    // 5. Rings 0, 1, 13, then 2.
    for (int i = 0; i < kFactors; ++i) {
        SetRing(d, f, 0, i, engine::ReflectPoint(chart, outer[i], 0));
        SetRing(d, f, 1, i, outer[i]);
        SetRing(d, f, 13, i, outer[i]);
    }
    // Works from ring 0's full-circle positions, not the folded ones, so ring 0 must be filled
    // first. Ring 0 at 1200000 with the pointer at 100000 gives 1400000, wrapped to 104000.
    for (int i = 0; i < kFactors; ++i) SetRing(d, f, 2, i, Wrap(int64_t(d.RingPositions[0][i]) + twoP));

    // 6. Local axes of both charts.
    d.ProPointPositions[5] = chart.LocalAxes[0][1];
    d.ProPointPositions[6] = chart.LocalAxes[0][2];
    d.ProPointPositions[7] = chart.LocalAxes[1][1];
    d.ProPointPositions[8] = chart.LocalAxes[1][2];
    // Points 5 and 6 depend on LocalAxesShown alone; 7 and 8 need option 5 as well and are
    // switched on in step 10.
    if (d.LocalAxesShown) d.ProPointVisible[5] = d.ProPointVisible[6] = true;

    // 7. Ring 3.
    for (int i = 0; i < kFactors; ++i)
        SetRing(d, f, 3, i, cc[7] ? d.DialCharts[3][i] : Wrap(int64_t(outer[i]) + twoP));

    // 8. The manual-arc rings, reduced onto the circle even for a negative arc.
    if (cc[8])
        for (int i = 0; i < kFactors; ++i) SetRing(d, f, 11, i, Wrap(int64_t(d.RingPositions[0][i]) + d.ManualArc));
    // Ring 12 moves the plain ring 1, where ring 11 moves the reflected ring 0. The rings of an
    // unticked option are not cleared and keep values from an earlier load, so check the option
    // before reading them.
    if (cc[10])
        for (int i = 0; i < kFactors; ++i) SetRing(d, f, 12, i, Wrap(int64_t(d.RingPositions[1][i]) + d.ManualArc));

    // 9. The directed rings.
    if (cc[2]) {
        for (int i = 0; i < kFactors; ++i) {
            // Rings 5 to 7 start from row 0, the natal chart, whichever chart stands outside.
            SetRing(d, f, 5, i, d.DialCharts[2][i]);
            SetRing(d, f, 6, i, d.DialCharts[0][i]);
            SetRing(d, f, 7, i, engine::ReflectPoint(chart, d.DialCharts[0][i], 0));
        }
        // Distance from ring 5's factor 0 forward to the pointer, which is why ring 5 comes first.
        // Pointer 36000 and factor 0 at 100000 give -64000, stored as 1232000.
        int64_t offset = int64_t(d.PointerSeconds) - d.RingPositions[5][0];
        if (offset < 0) offset += kCircle;
        d.MirrorArcOffset = static_cast<Angle>(offset);
        for (int i = 0; i < kFactors; ++i) {
            // With option 4 the ring shows the backward-directed chart. Otherwise, with D as the
            // directed factor 0 and the offset equal to P - D, the sum reduces to the reflected
            // natal position plus 2P - D.
            const int64_t pos = cc[4] ? int64_t(d.DialCharts[3][i])
                                      : Wrap(int64_t(engine::ReflectPoint(chart, d.DialCharts[0][i], 0)) + d.DialCharts[2][0] +
                                             2 * int64_t(d.MirrorArcOffset));
            SetRing(d, f, 4, i, pos);
        }
    }

    // 10. The other chart.
    if (cc[5]) {
        for (int i = 0; i < kFactors; ++i) {
            SetRing(d, f, 9, i, other[i]);
            SetRing(d, f, 8, i, engine::ReflectPoint(chart, other[i], 0));
        }
        // Needs ring 8 complete. Option 6 shows those reflected positions unchanged, otherwise
        // they are moved by twice the pointer.
        for (int i = 0; i < kFactors; ++i)
            SetRing(d, f, 10, i, cc[6] ? d.RingPositions[8][i] : Wrap(int64_t(d.RingPositions[8][i]) + twoP));
        d.ProPointPositions[1] = chart.ProgressedMC;
        d.ProPointPositions[2] = chart.ProgressedAS;
        d.ProPointPositions[3] = chart.SolarDayArc;
        d.ProPointPositions[4] = chart.ProgressedMoon;
        d.ProPointPositions[7] = chart.LocalAxes[1][1];
        d.ProPointPositions[8] = chart.LocalAxes[1][2];
        for (int r = 1; r <= 4; ++r) d.ProPointVisible[r] = true;
        if (d.LocalAxesShown) d.ProPointVisible[7] = d.ProPointVisible[8] = true;
    }

    // 11, 12. The titles: taken unless locked; the outer pair shown, both with 2 or 5.
    if (!d.Locked) {
        for (int r = 0; r < 2; ++r) {
            d.lblShow[r] = d.ChartTitleTexts[r] = view.lblShow[r];
            d.lblShowData[r] = d.ChartDataTexts[r] = view.lblShowData[r];
        }
    }
    d.lblShowVisible = {d.OuterChart == 0, d.OuterChart == 1};
    if (cc[2] || cc[5]) d.lblShowVisible = {true, true};

    // 13. The formula evaluator's chart copy, once per load.
    SyncFormulaChart(d, chart);
}

QString SolarArcReadout(const DoubleDialRecord& d) {
    const auto& cc = d.CheckCircle;
    if (cc[10]) {
        constexpr int64_t k90 = 324000 / 4;   // 22.5 degrees: a quarter of the 90 dial
        // 81000 divides the circle exactly, so the added circle does not alter the remainder. Ring
        // 12's factor 0 at 100000 gives x = 19000, and the four values printed are 19000, 100000,
        // 181000 and 262000, all within 90 degrees.
        const Angle x = static_cast<Angle>((int64_t(d.RingPositions[12][0]) + kCircle) % k90);
        return QStringLiteral("SolarArc=") + engine::FormatDegMin(x) + QLatin1Char(',') +
               engine::FormatDegMin(x + 81000) + QLatin1Char(',') + engine::FormatDegMin(x + 162000) +
               QLatin1Char(',') + engine::FormatDegMin(x + 243000);
    }
    // The directed Aries point: ring 5's factor 0 when that ring is computed, and
    // still the dial's arc when only the other chart or the manual ring is shown.
    if (cc[5] || cc[2] || cc[8]) return QStringLiteral("Solar Arc = ") + engine::FormatDegMinSec(d.DialCharts[2][0]);
    return {};
}

QString PointerInSpanText(const DoubleDialRecord& d) { return AngleInSpanText(d, d.PointerDegrees); }

QString AngleInSpanText(const DoubleDialRecord& d, double degrees) {
    const int64_t span = DialSpanSeconds(d);
    if (span <= 0) return {};
    // Rounds to whole seconds before folding. In the 45 degree size 100.5 degrees is 361800, which
    // folds to 37800 or 10.5 degrees; -10 degrees becomes 126000, or 35 degrees.
    int64_t p = engine::RoundHalfEven64(degrees * 3600.0) % span;
    if (p < 0) p += span;
    return engine::FormatDegMin(static_cast<Angle>(p));
}

void SetCheckCircle(DoubleDialRecord& d, int i, bool value, const engine::ChartView& view, DialOptionSteps& steps) {
    // The equal-value test is what ends the recursion with CheckCircleClick: a box already in the
    // wanted state runs no click.
    if (i < 0 || i >= kOptionCount || d.CheckCircle[i] == value) return;
    d.CheckCircle[i] = value;
    CheckCircleClick(d, i, view, steps);
}

void CheckCircleClick(DoubleDialRecord& d, int i, const engine::ChartView& view, DialOptionSteps& steps) {
    if (i < 0 || i >= kOptionCount) return;
    auto& cc = d.CheckCircle;
    // The layout is computed before the redraw at the end, which relies on it. Options 4, 11, 12
    // and 14 ask for it in their own cases instead.
    if (i == 0 || i == 2 || i == 3 || i == 5 || i == 8 || i == 10) steps.ComputeRingLayout();
    switch (i) {
    case 2:
        if (cc[2] || cc[5]) {
            d.lblSolarArcVisible = true;
            // The nested click is a full one: ticking 2 while only 8 is on clears 8 and redraws,
            // then the outer click redraws again.
            SetCheckCircle(d, 8, false, view, steps);
            SetCheckCircle(d, 10, false, view, steps);
        } else if (!cc[8] && !cc[10]) {
            d.lblSolarArcVisible = false;
        }
        break;
    case 4:
        if (cc[4]) {
            // Options 4 and 12 exclude each other. The nested click runs case 12 with the box off,
            // a branch that does not touch 4, so the pair cannot loop.
            SetCheckCircle(d, 12, false, view, steps);
            d.imgStarVMColour = kColourArcGreen;
        } else {
            d.imgStarVMColour = kColourArcGrey;
        }
        steps.ComputeRingLayout();
        break;
    case 5:
        // No second chart to show: both captured charts are one and still the main window's.
        if (ChartsEqual(d) && ChartMatchesMain(d, view, 0) && ChartMatchesMain(d, view, 1)) {
            // The nested click meets the same condition with the box already off, so it changes
            // nothing more. Both calls return before the redraw.
            SetCheckCircle(d, 5, false, view, steps);
            return;
        }
        if (cc[2] || cc[5]) {
            d.lblSolarArcVisible = true;
            SetCheckCircle(d, 8, false, view, steps);
            SetCheckCircle(d, 10, false, view, steps);
        } else if (!cc[8] && !cc[10]) {
            d.lblSolarArcVisible = false;
        }
        if (cc[5]) {
            for (int r = 1; r <= 4; ++r) d.ProPointVisible[r] = true;
        } else {
            // Points 5 and 6 are left out because they do not depend on option 5. LoadDialData
            // turns 7 and 8 on again when the option returns and LocalAxesShown is set.
            for (int r : {1, 2, 3, 4, 7, 8}) d.ProPointVisible[r] = false;
        }
        break;
    case 6:
        d.imgStarTMColour = cc[6] ? kColourOtherGrey : kColourArcGrey;
        break;
    case 7:
        // Only the natal chart has a backward-directed twin; on a transit outer
        // chart the box unticks itself and nothing is drawn.
        if (!d.OptStarType[0]) {
            d.imgStarV2Colour = kColourV2Grey;
            SetCheckCircle(d, 7, false, view, steps);
            return;
        }
        d.imgStarV2Colour = cc[7] ? kColourV2Green : kColourV2Grey;
        break;
    case 8:
    case 10:
        if (cc[8] || cc[10]) d.lblSolarArcVisible = true;
        break;
    case 9:
    case 13:
        // Colours must be set before the redraw below so that it draws with them.
        steps.SetDialColours();
        break;
    case 11:
        steps.ComputeRingLayout();
        break;
    case 12:
        if (cc[12]) {
            SetCheckCircle(d, 4, false, view, steps);
            d.imgStarVMColour = kColourArcGrey;
        } else {
            d.imgStarVMColour = kColourArcGreen;
        }
        steps.ComputeRingLayout();
        break;
    case 14:
        steps.ComputeRingLayout();
        break;
    default:
        break;
    }
    steps.RefreshDial();
    // Other half of the exclusion in case 2: ticking 8 or 10 unticks 2. It comes after the redraw,
    // and a change here brings a further redraw from the nested click.
    if (cc[8] || cc[10]) SetCheckCircle(d, 2, false, view, steps);
}

void OptStarTypeClick(DoubleDialRecord& d, int index, const engine::ChartView& view, DialOptionSteps& steps) {
    if (index < 0 || index > 1) return;
    // OuterChart is not touched here; LoadDialData derives it from this pair, so the two can
    // differ until the next load.
    d.OptStarType = {index == 0, index == 1};
    if (index == 0) {
        steps.PressMainToolbar2(1);
    } else {
        // The pair above must be set first: with the natal choice already off, case 7 greys its
        // glyph and returns without a redraw, leaving that to the call below.
        SetCheckCircle(d, 7, false, view, steps);
        steps.PressMainToolbar2(3);
    }
    steps.RefreshDial();
}

void CheckActiveStarClick(DoubleDialRecord& d, DialOptionSteps& steps) {
    // These are factor indexes. 22 is the Vertex, included only when VertexShown is set as well;
    // with the box off the limit is 13 either way.
    d.LastFactor = !d.CheckActiveStar ? 13 : (d.VertexShown ? 22 : 21);
    steps.RefreshDial();
}

void SelectDialSize(DoubleDialRecord& d, int index, DialOptionSteps& steps) {
    if (!ValidSize(index)) return;
    // HarmonicFactor keeps its old value until LoadDialData next runs, whereas DialSpanSeconds
    // follows the new index at once.
    d.cboHarmonic = index;
    d.ReplayKey = 0;
    steps.RefreshDial();
}

std::optional<Angle> ReadDialDegrees(const QString& text) { return ParseDialDegreeText(text); }

}  // namespace dials::doubledial
