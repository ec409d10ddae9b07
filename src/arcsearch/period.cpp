#include "arcsearch/period.h"

#include "arcsearch/arcrows.h"
#include "engine/digits.h"
#include "shell/chartdate.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace arcsearch {

namespace {

constexpr int kBuddhistEraOffset = 543;
constexpr int kMaxYearsBox = 90;

constexpr int kCodeBackspace = 8;
constexpr int kCodeEnter = 13;
constexpr int kCodeCtrlZ = 26;
constexpr int kCodeBlank = 32;

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

constexpr int kShiftAlone = 1;
constexpr int kLeftButton = 1;

// The date from year, month and day with the day limited to the month's length: the
// rule for built dates that do not exist (29 February in a common year is the 28th).
QDate DateWithLastDay(int year, int month, int day) {
    const QDate first(year, month, 1);
    if (!first.isValid()) return {};
    return QDate(year, month, std::clamp(day, 1, first.daysInMonth()));
}

// The date from year, month and day with carrying, as a date-serial function builds it.
QDate CarriedDate(int64_t year, int64_t month, int64_t day) {
    const int64_t months0 = year * 12 + (month - 1);
    const int64_t y = months0 >= 0 ? months0 / 12 : -((-months0 + 11) / 12);
    const int64_t m = months0 - y * 12 + 1;
    if (y < std::numeric_limits<int>::min() / 2 || y > std::numeric_limits<int>::max() / 2) return {};
    const QDate first(int(y), int(m), 1);
    if (!first.isValid()) return {};
    return first.addDays(day - 1);
}

// Leading digits of txtYear, saturating; nothing without one.
std::optional<int> LeadingNumber(const QString& text) {
    int64_t value = 0;
    int digits = 0;
    for (const QChar ch : text) {
        const int d = engine::DigitValue(ch);
        if (d < 0) break;
        value = std::min<int64_t>(value * 10 + d, std::numeric_limits<int>::max());
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return int(value);
}

// A step that leaves the date invalid (out of QDate's years) was out of range: its
// direction says which bound it reached.
QDate StepOrBound(const QDate& stepped, int direction) {
    if (stepped.isValid()) return ClampStartDate(stepped);
    return direction < 0 ? FirstStartDate() : LastStartDate();
}

PeriodEffects ResultsHiddenReleased() {
    PeriodEffects effects;
    effects.results = ResultsView::Hide;
    effects.filterPressed = false;
    return effects;
}

}  // namespace

PeriodEffects& PeriodEffects::operator+=(const PeriodEffects& later) {
    if (later.results != ResultsView::Keep) results = later.results;
    if (later.filterPressed) filterPressed = later.filterPressed;
    if (later.refreshEnabled) refreshEnabled = later.refreshEnabled;
    if (later.sendEnabled) sendEnabled = later.sendEnabled;
    if (later.focus != PeriodFocus::Stay) focus = later.focus;
    search = search || later.search;
    selectTypedText = selectTypedText || later.selectTypedText;
    if (later.refusal != shell::DateRefusal::None) refusal = later.refusal;
    return *this;
}

QDate FirstStartDate() { return QDate(1601, 1, 1); }
QDate LastStartDate() { return QDate(4457, 12, 31); }

QDate ClampStartDate(const QDate& date) {
    if (!date.isValid()) return date;
    return std::clamp(date, FirstStartDate(), LastStartDate());
}

int PeriodArcTurns(const QDate& start, const QDate& birth) {
    if (!start.isValid() || !birth.isValid()) return 0;
    return ArcTurns(start.year(), birth.year());
}

QString StartDateText(const QDate& date) {
    if (!date.isValid()) return {};
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year() + kBuddhistEraOffset);
}

shell::ToolDateRead ReadStartDateText(const QString& text, const QDate& current) {
    return shell::ReadToolDateText(text, current, true, FirstStartDate(), LastStartDate());
}

QDate AddMonthsCarrying(const QDate& date, int months) {
    if (!date.isValid()) return {};
    return CarriedDate(date.year(), int64_t(date.month()) + months, date.day());
}

QDate AddYearsKeepingDay(const QDate& date, int years) {
    if (!date.isValid()) return {};
    const int64_t year = int64_t(date.year()) + years;
    if (year < 1 || year > 9999) return {};  // beyond any clamp of ours: the clamp takes the bound
    return DateWithLastDay(int(year), date.month(), date.day());
}

int PeriodStepSize(int shiftCode) {
    switch (shiftCode) {
    case 0: return 1;
    case 1: return 5;
    case 2: return 10;
    default: return 0;
    }
}

PeriodEffects ChangeSteps(PeriodState& state, const QDate& birth) {
    // Step 1 sets the birth date and runs the steps again; that inner run does all the
    // rest, so one pass over the later start is the same.
    if (birth.isValid() && state.start.isValid() && state.start < birth)
        state.start = ClampStartDate(birth);
    state.typedText = StartDateText(state.start);
    state.arcTurns = PeriodArcTurns(state.start, birth);
    return ResultsHiddenReleased();
}

PeriodEffects SetStartDate(PeriodState& state, const QDate& date, const QDate& birth) {
    if (!date.isValid()) return {};
    state.start = ClampStartDate(date);
    return ChangeSteps(state, birth);
}

PeriodEffects OpenTypedBox(PeriodState& state, const QDate& birth) {
    state.typedBoxVisible = true;
    state.typedText = StartDateText(state.start);
    state.arcTurns = PeriodArcTurns(state.start, birth);
    PeriodEffects effects;
    effects.focus = PeriodFocus::TypedBox;
    effects.selectTypedText = true;
    return effects;
}

PeriodEffects PickerKeyPress(PeriodState& state, int& code, const QDate& birth) {
    if (code == kCodeCtrlZ) {
        code = 0;
        return OpenTypedBox(state, birth);
    }
    if (code == kCodeEnter) {
        code = 0;
        PeriodEffects effects;
        effects.focus = PeriodFocus::YearBox;
        return effects;
    }
    return {};
}

PeriodEffects TypedBoxKeyPress(PeriodState&, int& code) {
    PeriodEffects effects;
    if (code > 0 && code <= 0xFFFF) code = engine::AsciiDigit(QChar(char16_t(code))).unicode();
    // The era marks after the year: "+" Christian-era, "B" Buddhist-era.
    if (code == '+' || code == 'B' || code == 'b') return effects;
    if (code == kCodeCtrlZ) effects.focus = PeriodFocus::Picker;
    else if (code == kCodeBackspace) return effects;
    else if (code == kCodeEnter) effects.focus = PeriodFocus::YearBox;
    if (code == kCodeBlank || code == '.' || code == ':') code = '/';
    else if (code < '-' || code > ':') code = 0;
    return effects;
}

PeriodEffects TypedBoxKeyUp(PeriodState& state, int key, int shiftCode, const QDate& birth) {
    if (key < kKeyLeft || key > kKeyDown) return {};
    if (shiftCode == kShiftAlone) {
        const int direction = (key == kKeyLeft || key == kKeyDown) ? -1 : 1;
        const QDate stepped = (key == kKeyLeft || key == kKeyRight)
                                  ? AddYearsKeepingDay(state.start, direction)
                                  : AddMonthsCarrying(state.start, direction);
        state.start = StepOrBound(stepped, direction);
    } else if (key == kKeyUp || key == kKeyDown) {
        const int direction = key == kKeyUp ? 1 : -1;
        state.start = StepOrBound(state.start.addDays(direction), direction);
    }
    return ChangeSteps(state, birth);
}

PeriodEffects CloseTypedBox(PeriodState& state, const QDate& birth) {
    const shell::ToolDateRead read = ReadStartDateText(state.typedText, state.start);
    if (read.refusal == shell::DateRefusal::None) state.start = read.date;
    PeriodEffects effects = ChangeSteps(state, birth);
    effects.refusal = read.refusal;
    state.typedText.clear();
    state.typedBoxVisible = false;
    return effects;
}

int ReadYearCount(const QString& yearText) { return LeadingNumber(yearText).value_or(1); }

PeriodEffects YearTextChanged(PeriodState&) { return ResultsHiddenReleased(); }

PeriodEffects YearBoxKeyPress(PeriodState&, int& code) {
    if (code == kCodeEnter) {
        code = 0;
        PeriodEffects effects;
        effects.results = ResultsView::Show;
        effects.filterPressed = true;
        effects.search = true;
        return effects;
    }
    if (code == kCodeBackspace) return {};
    // A Thai digit goes in as the digit it is, as in the date boxes.
    if (code > 0 && code <= 0xFFFF) code = engine::AsciiDigit(QChar(char16_t(code))).unicode();
    if (code < '0' || code > ':') code = 0;
    return {};
}

PeriodEffects YearBoxKeyUp(PeriodState& state, int key, int shiftCode) {
    if (key != kKeyUp && key != kKeyDown) return {};
    const int64_t number = ReadYearCount(state.yearText);
    const int64_t step = PeriodStepSize(shiftCode);
    int64_t next = key == kKeyUp ? number + step : number - step;
    if (next <= 0) next = 1;
    next = std::min<int64_t>(next, std::numeric_limits<int>::max());
    const QString text = QString::number(next);
    if (text == state.yearText) return {};
    state.yearText = text;
    return YearTextChanged(state);
}

PeriodEffects LeaveYearBox(PeriodState& state) {
    const auto number = LeadingNumber(state.yearText);
    QString text = state.yearText;
    if (!number || *number < 1) text = QStringLiteral("1");
    else if (*number > kMaxYearsBox) text = QString::number(kMaxYearsBox);
    if (text == state.yearText) return {};
    state.yearText = text;
    return YearTextChanged(state);
}

SearchYears SearchYearsOf(const QDate& start, const QString& yearText) {
    SearchYears out;
    if (!start.isValid()) return out;
    // The end (year + n + 1, month, day) stays within the picker's last year for
    // n <= last year - year - 1, whatever the day.
    const int64_t fits = int64_t(LastStartDate().year()) - start.year() - 1;
    out.years = int(std::min<int64_t>(ReadYearCount(yearText), fits));
    if (out.years < 0) {
        out.years = -1;
        out.end = start;
        out.days = 0;
        return out;
    }
    out.end = CarriedDate(int64_t(start.year()) + out.years + 1, start.month(), start.day());
    if (out.end > LastStartDate()) out.end = LastStartDate();  // 29 February rolled past the year
    out.days = int(start.daysTo(out.end));
    return out;
}

PeriodEffects ApplyPreset(PeriodState& state, int button, const QDate& today, const QDate& birth,
                          const QDate& transit) {
    QDate source;
    switch (button) {
    case 1: source = today; break;
    case 2: source = birth; break;
    case 3: source = transit; break;
    default: return {};
    }
    // A source date that is missing skips the date step; the rest still runs.
    PeriodEffects effects;
    if (source.isValid()) {
        const QDate date = button == 2 ? source : AddYearsKeepingDay(source, -1);
        effects = SetStartDate(state, StepOrBound(date, -1), birth);
    }
    state.arcTurns = PeriodArcTurns(state.start, birth);
    effects.refreshEnabled = true;
    effects.filterPressed = false;
    effects.sendEnabled = false;
    effects.results = ResultsView::Hide;
    return effects;
}

PeriodEffects StepStartByLabel(PeriodState& state, int index, int mouseButton, int shiftCode,
                               const QDate& birth) {
    if (index < 0 || index > 2) return {};
    const int direction = mouseButton == kLeftButton ? -1 : 1;
    const int count = direction * PeriodStepSize(shiftCode);
    PeriodEffects effects;
    if (count != 0 && state.start.isValid()) {
        QDate stepped;
        if (index == 0) stepped = state.start.addDays(count);
        else if (index == 1) stepped = AddMonthsCarrying(state.start, count);
        else stepped = AddYearsKeepingDay(state.start, count);
        effects = SetStartDate(state, StepOrBound(stepped, direction), birth);
    }
    effects.filterPressed = false;
    effects.sendEnabled = false;
    effects.results = ResultsView::Hide;
    return effects;
}

LoadedPeriod LoadPeriod(const PeriodLoadInputs& in) {
    LoadedPeriod out;
    PeriodState& state = out.state;
    // Step 8: today a year back (the change steps keep it from before the birth date).
    if (in.today.isValid()) out.effects += SetStartDate(state, StepOrBound(AddYearsKeepingDay(in.today, -1), -1), in.birth);
    // Step 9: on or before the birth date, the birth date.
    if (in.birth.isValid() && (!state.start.isValid() || state.start <= in.birth))
        out.effects += SetStartDate(state, in.birth, in.birth);
    // Step 10 and 11: the arc table and the relation list belong to this start.
    state.arcTurns = PeriodArcTurns(state.start, in.birth);
    out.listStart = state.start;
    out.listArcTurns = state.arcTurns;
    // Step 12.
    out.effects.filterPressed = false;
    out.effects.sendEnabled = false;
    out.effects.results = ResultsView::Hide;
    if (in.arcLabel >= 100) out.effects.refreshEnabled = true;
    // Step 13: about half a year before the transit date: the birth's day in the
    // transit's month a year back, plus 182 days.
    if (in.halfYearBeforeTransit && in.transit.isValid() && in.birth.isValid()) {
        const QDate base = DateWithLastDay(in.transit.year() - 1, in.transit.month(), in.birth.day());
        if (base.isValid()) out.effects += SetStartDate(state, base.addDays(182), in.birth);
    }
    return out;
}

}  // namespace arcsearch
