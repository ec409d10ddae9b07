/*
 * Converts typed text to and from the clock and date fields of the two chart rings, and moves a
 * ring's picker when a time crosses midnight. ReadClockTime is the strict reader under the others
 * and writes its outputs only on success, so ClockSeconds can preload them with fallback values.
 * Boxes 0 and 1 go with the pickers and boxes 2 and 3 with the typed dates, yet both pairs store
 * into the same clock fields of a ring. ParseDateText uses that stored clock for a Gregorian date,
 * so a newly typed time counts only once its box has been normalised.
 */
#include "engine/timetext.h"

#include "engine/angles.h"
#include "engine/digits.h"
#include "engine/ephemeris.h"
#include "engine/nametables.h"
#include "engine/texts.h"

#include <QStringList>

#include <limits>

namespace engine {

namespace {

bool ValidMomentRing(int ring) { return ring == 0 || ring == 1; }

// A whole number of at most a few digits; the typed fields are 16-bit.
bool ReadSmallInt(const QString& text, int& value) {
    bool ok = false;
    const int v = AsciiDigits(text.trimmed()).toInt(&ok);
    // The 16-bit limits let ParseDateText cast day and month to int16_t without losing digits;
    // 40000 is refused here instead of wrapping to a negative number.
    if (!ok || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return false;
    value = v;
    return true;
}

bool StepPicker(ChartView& view, int ring, int days) {
    return SetPickerDate(view, ring, PickerDate(view.DTPicker[ring]).addDays(days));
}

// The clock time of a box in seconds; a box that is not a clock time counts as the
// ring's stored clock, so a conversion never starts from an invented midnight.
int ClockSeconds(const ChartState& state, const QString& text, int ring) {
    int h = state.ChartHour[ring], m = state.ChartMinute[ring], s = state.ChartSecond[ring];
    ReadClockTime(text, h, m, s);
    return h * 3600 + m * 60 + s;
}

// True when a bare hour 24 moved the picker on to the next day.
bool Normalize(ChartState& state, ChartView& view, int ring, int box, bool rollDay) {
    bool rolled = false;
    QString text = AsciiDigits(view.txtTime[box]);
    if (text.isEmpty()) text = QStringLiteral("0:00:00");
    // One dangling colon at either end is dropped first, so "12:" is handled as the bare hour 12
    // and ends as "12:00:00".
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    if (text.startsWith(QLatin1Char(':'))) text.remove(0, 1);
    if (!text.contains(QLatin1Char(':'))) {
        bool ok = false;
        const int hour = text.toInt(&ok);
        // Without a colon, a text that is no number, or is 25 or more, becomes hour 0. A 24
        // without rollDay stays "24:00:00", which ReadClockTime refuses, so the stored clock
        // survives.
        if (!ok || hour >= 25) {
            text = QStringLiteral("0");
        } else if (hour == 24 && rollDay) {
            text = QStringLiteral("0");
            // At the last picker date the step fails: rolled stays false while the time still
            // becomes midnight.
            rolled = StepPicker(view, ring, 1);
        }
        text += QStringLiteral(":00:00");
    }
    int h = 0, m = 0, s = 0;
    if (ReadClockTime(text, h, m, s)) {
        state.ChartHour[ring] = int16_t(h);
        state.ChartMinute[ring] = int16_t(m);
        state.ChartSecond[ring] = int16_t(s);
    }
    // The box is rewritten from the fields whether or not the read succeeded, so "7:5" shows as
    // "07:05:00" and a refused text gives way to the stored clock.
    view.txtTime[box] = ClockText(state.ChartHour[ring], state.ChartMinute[ring], state.ChartSecond[ring]);
    return rolled;
}

}  // namespace

QString ClockText(int hour, int minute, int second) {
    return TwoDigits(hour) + QLatin1Char(':') + TwoDigits(minute) + QLatin1Char(':') + TwoDigits(second);
}

bool ReadClockTime(const QString& text, int& hour, int& minute, int& second) {
    const QStringList parts = AsciiDigits(text.trimmed()).split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() || p.size() > 2) return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        v[i] = p.toInt();
    }
    // The outputs are assigned below this last check, which is what keeps them untouched on every
    // failure.
    if (v[0] > 23 || v[1] > 59 || v[2] > 59) return false;
    hour = v[0];
    minute = v[1];
    second = v[2];
    return true;
}

bool ReadTimeBoxText(const QString& text, bool hour24, int& seconds, bool& nextDay) {
    QString t = AsciiDigits(text.trimmed());
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    if (t.startsWith(QLatin1Char(':'))) t.remove(0, 1);
    // A box holding just ":" or "::" is also empty by now and counts as midnight.
    if (t.isEmpty()) {
        seconds = 0;
        nextDay = false;
        return true;
    }
    if (!t.contains(QLatin1Char(':'))) {
        // The length and digit tests come before the conversion, so signs and long numbers are
        // refused without relying on toInt.
        if (t.size() > 2) return false;
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        const int hour = t.toInt();
        // When hour24 is false, 24 falls through to the refusal below; "24:00" is refused in
        // either case, because ReadClockTime stops at 23.
        if (hour == 24 && hour24) {
            seconds = 0;
            nextDay = true;
            return true;
        }
        if (hour > 23) return false;
        seconds = hour * 3600;
        nextDay = false;
        return true;
    }
    int h = 0, m = 0, s = 0;
    if (!ReadClockTime(t, h, m, s)) return false;
    seconds = h * 3600 + m * 60 + s;
    nextDay = false;
    return true;
}

QString LongThaiDate(const QDate& date) {
    if (!date.isValid()) return QString();
    const int be = date.year() + 543;
    QString text = QString::number(date.day()) + QLatin1Char(' ') +
                   Names().ThaiMonthNames[date.month()] + QLatin1Char(' ');
    // 10 February 1930 gives be 2473 and reads 2472(73); from April 1930 on the year is plainly
    // 2473.
    if (date.month() <= 3 && be <= 2483) {
        const int lastTwo = be % 100;
        text += QString::number(be - 1) + QLatin1Char('(') + TwoDigits(lastTwo) + QLatin1Char(')');
    } else {
        text += QString::number(be);
    }
    return text;
}

bool SetPickerDate(ChartView& view, int ring, const QDate& date) {
    if (!ValidMomentRing(ring) || !date.isValid()) return false;
    if (date < QDate(1601, 1, 1) || date > QDate(9999, 12, 31)) return false;
    view.DTPicker[ring] = PickerSerial(date);
    return true;
}

bool NormalizeTimeText(ChartState& state, ChartView& view, int ring) {
    if (!ValidMomentRing(ring)) return false;
    return Normalize(state, view, ring, ring, true);
}

void NormalizePlaceTimeText(ChartState& state, ChartView& view, int ring) {
    if (!ValidMomentRing(ring)) return;
    Normalize(state, view, ring, ring + 2, false);
}

void ParseDateText(ChartState& state, ChartView& view, int ring) {
    if (!ValidMomentRing(ring)) return;
    QString& box = view.txtDate[ring + 2];
    QString text = box;

    // The converted date goes back into the box without the "G" and the chart fields stay as they
    // were, so a second call reads it as an ordinary date. Unreadable parts leave the box as
    // typed, "G" included.
    if (text.endsWith(QLatin1Char('G'))) {
        const QStringList parts = text.left(text.size() - 1).split(QLatin1Char('/'));
        int day = 0, month = 0, yearBE = 0;
        if (parts.size() < 3 || !ReadSmallInt(parts[0], day) || !ReadSmallInt(parts[1], month) ||
            !ReadSmallInt(parts[2], yearBE))
            return;
        const double jd = JulianDayGregorian(yearBE - 543, month, day, state.ChartHour[ring],
                                             state.ChartMinute[ring], state.ChartSecond[ring],
                                             state.ChartTimeZone[ring]);
        int y = 0, m = 0, d = 0;
        double hour = 0;
        ephe::RevJul(jd, ephe::kJulianCalendar, y, m, d, hour);
        box = QString::number(d) + QLatin1Char('/') + QString::number(m) + QLatin1Char('/') +
              QString::number(y + 543);
        return;
    }
    if (text.endsWith(QLatin1Char('J'))) {
        text.chop(1);
        box = text;
    }

    const QStringList parts = text.split(QLatin1Char('/'));
    int v = 0;
    bool yearRead = false;
    // Only the lower limit needs a test after subtracting 543, since ReadSmallInt has already
    // capped the top. 2500 is stored as 1957.
    if (parts.size() >= 3 && ReadSmallInt(parts[2], v) && v - 543 >= std::numeric_limits<int16_t>::min()) {
        state.ChartYear[ring] = int16_t(v - 543);
        yearRead = true;
    }
    // Each part is taken on its own: "5/3" sets day and month, keeps the stored year and leaves
    // the box alone.
    if (parts.size() >= 2 && ReadSmallInt(parts[1], v)) state.ChartMonth[ring] = int16_t(v);
    if (!parts.isEmpty() && ReadSmallInt(parts[0], v)) state.ChartDay[ring] = int16_t(v);

    // The test looks at the merged fields, so it must follow all three reads. These ten days do
    // not exist in the switch from the Julian to the Gregorian calendar.
    if (state.ChartYear[ring] == 1582 && state.ChartMonth[ring] == 10 && state.ChartDay[ring] >= 5 &&
        state.ChartDay[ring] <= 14)
        state.ChartDay[ring] = 15;

    // A year the chart fields cannot hold (more than five digits, say) is not
    // used, and the box shows the year the chart keeps, not the one typed.
    if (parts.size() >= 3)
        box = TwoDigits(state.ChartDay[ring]) + QLatin1Char('/') + TwoDigits(state.ChartMonth[ring]) +
              QLatin1Char('/') + (yearRead ? parts[2] : QString::number(state.ChartYear[ring] + 543));
}

bool IsSameMoment(const ChartView& view) {
    // Texts are compared as written, so "7:00" and "07:00:00" differ until both boxes have been
    // normalised.
    return view.DTPicker[0] == view.DTPicker[1] && view.txtTime[0] == view.txtTime[1] &&
           view.cboPlace[0] == view.cboPlace[1];
}

void ConvertPlaceTime(const ChartState& state, ChartView& view) {
    const int r = view.PlaceTargetRing;
    if (!ValidMomentRing(r)) return;
    int t = ClockSeconds(state, view.txtTime[r], r);
    // 25200 is seven hours in seconds. At zone +9, 01:00 gives 3600 - 32400 + 25200 = -3600, so
    // the picker goes back a day and the clock reads 23:00:00.
    t = RoundHalfEven(t - state.ChartTimeZone[r] * 3600.0 + 25200.0);
    if (t > 86399) {
        StepPicker(view, r, 1);
        t -= 86400;
    } else if (t < 0) {
        StepPicker(view, r, -1);
        t += 86400;
    }
    // A zone beyond a day either way (a mistyped place) still ends in a clock time.
    t = ((t % 86400) + 86400) % 86400;
    view.txtTime[r] = ClockText(t / 3600, (t % 3600) / 60, t % 60);
}

}  // namespace engine
