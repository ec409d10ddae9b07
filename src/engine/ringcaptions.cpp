/*
 * Turns the values of a computed ring and the entries of the view into caption texts, and leaves
 * the view itself unchanged. For rings 0 and 1, RingCaptionTexts takes the title from RingTitle,
 * which for the transit asks whether the note or the previous title still belongs to the computed
 * moment. The previous title is an input there, so an era added by one call can come back in the
 * next and has to be stripped first. DirectedCaptionTexts works from the direction method alone,
 * and an optional it leaves unset tells the caller to keep what is shown.
 */
#include "engine/ringcaptions.h"

#include "engine/angles.h"
#include "engine/calendar.h"
#include "engine/chartring.h"
#include "engine/directions.h"
#include "engine/texts.h"

#include <QRegularExpression>

#include <cmath>

namespace engine {

namespace {

// "0.#####": up to five decimals, no trailing zeros or point.
QString FiveDecimals(double value) {
    // The fixed format always writes a point here, so chopping zeros cannot reach the whole part:
    // 100 becomes "100.00000", then "100." and last "100".
    QString text = QString::number(value, 'f', 5);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

const QRegularExpression& TrailingEraText() {
    // Matches only at the end of a title, as in "(1/2/2024 GC)" or "(1/2/100 BC JC)"; brackets
    // elsewhere in the title stay.
    static const QRegularExpression re(QStringLiteral("\\(\\d+/\\d+/\\d+( BC)? [GJ]C\\)$"));
    return re;
}

// Two computed instants a second apart or closer are one moment.
bool SameInstant(double a, double b) { return std::abs(a - b) * 86400.0 < 1.0; }

QString RingTitle(const RingCaptionValues& v, const ChartView& view) {
    const int ring = v.ring;
    QString title = view.lblShow[size_t(ring)];
    if (ring != 0) {
        // The note wins over the previous title, which is kept only when it heads this moment;
        // otherwise the ordinary title replaces it.
        if (TransitNoteHeads(view, v.moment)) title = view.txtNoteView;
        else if (!TransitTitleHeads(view, v.moment)) title = OrdinaryTransitTitle(view, v.typed);
    } else {
        title = view.txtName.isEmpty() ? (v.typed ? QStringLiteral("ดวงกำเนิด ") : QStringLiteral("ดวงกำเนิด"))
                                       : view.txtName;
    }
    if (v.typed) {
        if (ring != 0 && view.txtNoteView.isEmpty() &&
            (title.contains(QStringLiteral("ทินวรรษ")) || title.contains(QStringLiteral("อมาวสี")) ||
             title.contains(QStringLiteral("ปูรณมี"))) &&
            title.contains(QStringLiteral("JC"))) {
            const int open = title.indexOf(QLatin1Char('('));
            // Cuts at the first bracket and drops the character before it too: a bracket at index
            // 10 keeps 9 characters. A title that starts with the bracket is left whole.
            if (open >= 1) title = title.left(open - 1);
        }
        // The era of the previous computation is replaced, not piled up.
        title.remove(TrailingEraText());
        // A typed transit is never headed by its era alone (both frames on one day, as
        // after a new chart): it is the transit.
        if (ring != 0 && title.trimmed().isEmpty()) title = QStringLiteral("ดวงจร");
        title += FormatDateEra(v.year, v.month, v.day);
    } else if (ring != 0 && title.contains(TrailingEraText())) {
        // The era in brackets heads a moment of the typed rows; computed from the
        // pickers (the rows closed on the same moment) the title names it without.
        title.remove(TrailingEraText());
        while (title.endsWith(QLatin1Char(' '))) title.chop(1);
        // A title that was nothing but its era is empty by now; the ordinary title takes its place
        // and may itself be empty.
        if (title.isEmpty()) title = OrdinaryTransitTitle(view, false);
    }
    return title;
}

}  // namespace

bool TransitTitleHeads(const ChartView& view, double moment) {
    return !view.TransitTitleMoment || SameInstant(*view.TransitTitleMoment, moment);
}

bool TransitNoteHeads(const ChartView& view, double moment) {
    if (view.txtNoteView.isEmpty()) return false;
    // A note written since the last computation names the moment computed now.
    if (view.txtNoteView != view.TransitNoteSeen) return true;
    // For an unchanged note a recorded moment is required; without one the note heads nothing,
    // whereas an unset title moment heads everything.
    return view.TransitNoteMoment && SameInstant(*view.TransitNoteMoment, moment);
}

QString OrdinaryTransitTitle(const ChartView& view, bool typed) {
    // Typed dates are compared as text, so "1/1/2020" and "01/01/2020" count as different days.
    const bool sameDay = typed ? view.txtDate[2].trimmed() == view.txtDate[3].trimmed()
                               : view.DTPicker[0] == view.DTPicker[1];
    return sameDay ? QString() : QStringLiteral("ดวงจร");
}

RingCaptions RingCaptionTexts(const RingCaptionValues& v, const ChartState& state, const ChartView& view) {
    RingCaptions out;
    if (v.ring != 0 && v.ring != 1) return out;
    out.title = RingTitle(v, view);
    if (v.sidereal) {
        Angle shown = v.ayanamsa;
        // For typed dates an ayanamsa in the upper half of the circle is shown as a negative
        // angle: 359 degrees becomes "-1:00:00".
        if (v.typed && shown >= kHalfCircle) shown -= kFullCircle;
        out.lahiri = QStringLiteral("Lahiri ") + FormatDegMinSec(shown);
    }
    if (v.typed) {
        out.julianDay = FiveDecimals(v.julianDay) + QLatin1Char(',') + QString::number(v.gregorianFlag);
        // The typed rows of ring 0 and ring 1 sit at indices 2 and 3. Cutting the time to five
        // characters turns "12:34:56" into "12:34".
        out.dataLine = WeekdayAbbrev(v.julianDay, v.timeZone) + QLatin1Char(' ') + view.txtDate[size_t(v.ring + 2)] +
                       QLatin1Char(' ') + view.txtTime[size_t(v.ring + 2)].left(5) + QStringLiteral("\n");
    } else {
        out.dataLine = ChartDateLine(view, v.ring);
    }
    out.dataLine += ChartPlaceLine(state, view, v.ring);
    return out;
}

DirectedCaptions DirectedCaptionTexts(const DirectedCaptionValues& v) {
    DirectedCaptions out;
    const Angle arc = v.arc;
    const auto arcHeadings = [&] {
        out.headings = std::array<QString, 2>{FormatDegMin(arc), DirectedSignHeading(arc, false)};
    };
    switch (v.method) {
    case SolarArcV1:
        arcHeadings();
        out.solarArc = QStringLiteral("Solar Arc V1= ") + FormatDegMinSec(arc);
        break;
    case SolarArcV2:
        out.solarArc = QStringLiteral("Solar Arc V2= -") + FormatDegMinSec(arc);
        // The arc stays positive and the minus is only text, so the sign heading needs the
        // mirrored position: an arc of 30 degrees reads "-30:00" and takes its sign from 330.
        out.headings = std::array<QString, 2>{QStringLiteral("-") + FormatDegMin(arc),
                                              DirectedSignHeading(kFullCircle - arc, true)};
        break;
    case LunarArc: {
        const bool lunarMonths = v.lunarArcType != 0;
        arcHeadings();
        out.solarArc = (lunarMonths ? QStringLiteral("LunarArc(จค)= ") : QStringLiteral("LunarArc(สค)= ")) +
                       FormatDegMinSec(arc);
        // No other method sets this caption.
        out.direction = lunarMonths ? QStringLiteral("  จจย(จค)") : QStringLiteral("  จจย(สค)");
        break;
    }
    case Progression:
        out.headings = std::array<QString, 2>{AgeText(v.ageYears), AgeText(v.ageYears)};
        // Before birth the caption writes the minus itself and passes the magnitude, while the
        // headings pass the age as it stands.
        out.solarArc = v.beforeBirth ? QStringLiteral("Progression = -") + AgeText(std::fabs(v.ageYears))
                                     : QStringLiteral("Progression = ") + AgeText(v.ageYears);
        break;
    case MeridianArc:
        arcHeadings();
        out.solarArc = QStringLiteral("MeridainArc = ") + FormatDegMinSec(arc);
        break;
    // The three composites have no arc to show, so their headings stay unset.
    case CompositSummary: out.solarArc = QStringLiteral("Composit Summary"); break;
    case CompositDifference: out.solarArc = QStringLiteral("Composit Difference"); break;
    case CompositMidpoint: out.solarArc = QStringLiteral("Composit Midpoint"); break;
    case SolarDay:
    case LunarHour:
    case McMinute:
        arcHeadings();
        out.solarArc = (v.method == SolarDay    ? QStringLiteral("Solar Day = ")
                        : v.method == LunarHour ? QStringLiteral("Lunar Hour = ")
                                                : QStringLiteral("Mc Minute = ")) +
                       FormatDegMinSec(arc);
        break;
    default:
        break;
    }
    return out;
}

std::array<QString, 4> ProgressedTipTexts(const ProgressedTipValues& v) {
    const bool p = v.meridianProgress;
    return {QStringLiteral("SolarDay ") + FormatPosTriple(v.solarDay),
            (p ? QStringLiteral("pAS ") : QStringLiteral("ASp ")) + FormatPosTriple(v.as),
            QStringLiteral("pMO ") + FormatPosTriple(v.moon),
            (p ? QStringLiteral("pMC ") : QStringLiteral("Mp ")) + FormatPosTriple(v.mc)};
}

std::optional<std::array<QString, 2>> DirectionMenuCaptions(int index) {
    // The row number is the menu index, so the null rows must stay to hold the separators' places:
    // 5 gives nothing and 6 gives the progression captions.
    static const char* const kCaptions[15][2] = {
        {"โค้ง V1", "Solar Arc V1"},
        {"โค้ง V2", "Solar Arc V2"},
        {"  จจย(สค)", "LunarArc"},
        {"  จจย(จค)", "LunarArc"},
        {"  โค้ง MC", "MC Arc"},
        {nullptr, nullptr},
        {"  โปรเกรส", "Progress"},
        {nullptr, nullptr},
        {"Composit Midpoints", "Composit Midpoints"},
        {"Composit Summary", "Composit Summary"},
        {"Composit Difference", "Composit Difference"},
        {nullptr, nullptr},
        {"Solar Day", "Solar Day"},
        {"Lunar Hour", "Lunar Hour"},
        {"Mc Minute", "Mc Minute"},
    };
    // The range is tested first because the last test reads the table.
    if (index < 0 || index >= 15 || !kCaptions[index][0]) return std::nullopt;
    return std::array<QString, 2>{QString::fromUtf8(kCaptions[index][0]), QString::fromUtf8(kCaptions[index][1])};
}

}  // namespace engine
