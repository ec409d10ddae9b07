/*
 * Checks the rules for choosing a search's start date and number of years, without opening a
 * window. Functions for loading, typing, stepping and presets change a PeriodState in place and
 * return a PeriodEffects that says what the results view, the buttons and the focus should do
 * next. Most tests therefore build a state, run one action and compare both halves. Dates show in
 * the Buddhist era, the Christian year plus 543, and the accepted ones run from 1 January 1601 to
 * 31 December 4457. A start earlier than the birth becomes the birth date.
 */
#include "arcsearch/period.h"

#include <gtest/gtest.h>

#include <ostream>

// Dates in failure messages as ISO text.
void PrintTo(const QDate& date, std::ostream* os) { *os << qPrintable(date.toString(Qt::ISODate)); }

using namespace arcsearch;

namespace {

// The default lower limit for a start. Several expected values rest on it: the year 1990 puts the
// first 90-year line at 2080, and day 15 is where steps and typed dates before the birth end up.
const QDate kBirth(1990, 3, 15);

// What every change of the start does to the other controls.
void ExpectHiddenAndReleased(const PeriodEffects& e, const char* what) {
    EXPECT_EQ(e.results, ResultsView::Hide) << what;
    // The optional must hold false. An empty one, which leaves the button as it is, compares
    // unequal to it and would fail here.
    EXPECT_EQ(e.filterPressed, std::optional<bool>(false)) << what;
}

// Goes through SetStartDate, so the state obeys the same limits as the program: a start before
// `birth` or outside the picker's range is moved, and a test may not begin on the date it passed.
// The effects of this first change are dropped.
PeriodState StateAt(const QDate& start, const QDate& birth = kBirth) {
    PeriodState state;
    SetStartDate(state, start, birth);
    return state;
}

}  // namespace

// Load steps 8..13: the start date at opening, the list's start and its ArcTurns.
TEST(PeriodLoad, StartDatesOfTheOpening) {
    // `listStart` is today a year back, raised to the birth. With `halfYear` set, `start` is
    // worked out anew: the birth's day of the month is put into the transit's month a year back,
    // then 182 days are added. Birth day 15 and transit 20 May 2024 give 15 May 2023, then 13
    // November 2023. The turns are kept per date, as the 90-year row shows: 2020 - 1930 = 90 gives
    // 1, while 2018 - 1930 = 88 gives 0.
    struct Case {
        const char* what;
        QDate today, birth, transit;
        bool halfYear;
        QDate listStart;
        int listTurns;
        QDate start;
        int turns;
    } cases[] = {
        // 15 May 2023 + 182 days = 13 November 2023.
        {"born 15 Mar 1990, transit 20 May 2024", {2024, 6, 1}, {1990, 3, 15}, {2024, 5, 20}, true,
         {2023, 6, 1}, 0, {2023, 11, 13}, 0},
        {"frmFormulaBorn keeps the start of step 9", {2024, 6, 1}, {1990, 3, 15}, {2024, 5, 20}, false,
         {2023, 6, 1}, 0, {2023, 6, 1}, 0},
        // Born less than a year ago: both steps 9 and 13 give the birth date.
        {"born this year", {2024, 6, 1}, {2024, 1, 10}, {2024, 6, 1}, true,
         {2024, 1, 10}, 0, {2024, 1, 10}, 0},
        // 29 February a year back does not exist: the month's last day.
        {"today 29 Feb", {2024, 2, 29}, {1950, 1, 1}, {2024, 2, 29}, false,
         {2023, 2, 28}, 0, {2023, 2, 28}, 0},
        // The birth's day 31 in a February: 29 Feb 2020 + 182 = 29 Aug 2020.
        {"birth day 31 in February", {2021, 3, 1}, {1980, 1, 31}, {2021, 2, 20}, true,
         {2020, 3, 1}, 0, {2020, 8, 29}, 0},
        // Step 8 lies in the 90th year number, step 13 before it: the list keeps 1.
        // 1 May 2018 + 182 = 30 Oct 2018.
        {"across the 90-year line", {2021, 3, 1}, {1930, 7, 1}, {2019, 5, 1}, true,
         {2020, 3, 1}, 1, {2018, 10, 30}, 0},
    };
    for (const auto& c : cases) {
        // The fourth value is the lblArc figure. At 0 it stays below the limit that enables
        // Refresh, so these rows see only the date rules.
        const LoadedPeriod loaded = LoadPeriod({c.today, c.birth, c.transit, 0, c.halfYear});
        EXPECT_EQ(loaded.listStart, c.listStart) << c.what;
        EXPECT_EQ(loaded.listArcTurns, c.listTurns) << c.what;
        EXPECT_EQ(loaded.state.start, c.start) << c.what;
        EXPECT_EQ(loaded.state.arcTurns, c.turns) << c.what;
        EXPECT_EQ(loaded.state.yearText, QStringLiteral("1")) << c.what;
        EXPECT_FALSE(loaded.state.typedBoxVisible) << c.what;
        ExpectHiddenAndReleased(loaded.effects, c.what);
        EXPECT_EQ(loaded.effects.sendEnabled, std::optional<bool>(false)) << c.what;
        // EXPECT_FALSE on an optional asks whether it is empty, not whether it holds false.
        // Loading must leave Refresh alone here, whereas Send, one line up, must be switched off
        // outright.
        EXPECT_FALSE(loaded.effects.refreshEnabled) << c.what;
    }
    // lblArc at 100 or more enables Refresh; below it the button keeps its state.
    const LoadedPeriod old = LoadPeriod({{2024, 6, 1}, {1920, 1, 1}, {2024, 5, 20}, 100, true});
    EXPECT_EQ(old.effects.refreshEnabled, std::optional<bool>(true));
}

TEST(PeriodChangeSteps, NeverBeforeBirthAndArcTurnsByYearNumbers) {
    PeriodState state = StateAt({1989, 12, 31});
    EXPECT_EQ(state.start, kBirth);
    // 1990 + 543 = 2533, written without leading zeros. The text follows the start even though the
    // typed box has not been opened.
    EXPECT_EQ(state.typedText, QStringLiteral("15/3/2533"));

    // ArcTurns counts whole nineties in the difference of the year numbers, whatever the month and
    // day: 2079 - 1990 = 89 gives 0, 2080 - 1990 = 90 gives 1, and 2170 - 1990 = 180 gives 2.
    struct Case { QDate start; int turns; } cases[] = {
        {{2079, 12, 31}, 0}, {{2080, 1, 1}, 1},  // the 90th year number, birthday still ahead
        {{2169, 12, 31}, 1}, {{2170, 1, 1}, 2},
    };
    for (auto c : cases) EXPECT_EQ(StateAt(c.start).arcTurns, c.turns) << qPrintable(c.start.toString(Qt::ISODate));

    // Out of the picker's range: clamped; an invalid date changes nothing.
    EXPECT_EQ(StateAt({5000, 1, 1}).start, QDate(4457, 12, 31));
    PeriodState kept = StateAt({2000, 1, 1});
    EXPECT_EQ(SetStartDate(kept, QDate(), kBirth).results, ResultsView::Keep);
    EXPECT_EQ(kept.start, QDate(2000, 1, 1));
}

TEST(PeriodTypedBox, ReadsTheFormsItShowsAndRefusesTheRest) {
    using shell::DateRefusal;
    // Supplies the year when the text has none, so "5/6" is read as 5 June 2024.
    const QDate current(2024, 5, 20);
    // Reading knows the calendar and the picker's range but not the birth, so 1/1/2520 passes as
    // 1977. CloseTypedBox applies the birth limit later. 29/2/2566 is refused because 2566 - 543 =
    // 2023 is no leap year, and 1/1/5001 because it means 4458.
    struct Case { const char* text; DateRefusal refusal; QDate expect; } cases[] = {
        {"13/11/2566", DateRefusal::None, QDate(2023, 11, 13)},
        {"13-11-2566", DateRefusal::None, QDate(2023, 11, 13)},
        {"1/2/67", DateRefusal::None, QDate(2024, 2, 1)},      // two digits: Buddhist 2567
        {"5/6", DateRefusal::None, QDate(2024, 6, 5)},         // no year: the start's year
        {"29/2/2567", DateRefusal::None, QDate(2024, 2, 29)},
        {"31/12/5000", DateRefusal::None, QDate(4457, 12, 31)},
        {"1/1/2144", DateRefusal::None, QDate(1601, 1, 1)},
        {"1/1/2000+", DateRefusal::None, QDate(2000, 1, 1)},   // "+": the Christian year
        {"1/1/2543B", DateRefusal::None, QDate(2000, 1, 1)},
        {"29/2/2566", DateRefusal::NoDay, {}},        // no such day
        {"31/12/2143", DateRefusal::OutOfRange, {}},  // before the picker's first date
        {"1/1/2000", DateRefusal::OutOfRange, {}},    // AD 1457
        {"1/1/5001", DateRefusal::OutOfRange, {}},
        {"1/1/2520", DateRefusal::None, QDate(1977, 1, 1)},   // before the birth: read as it is
        {"", DateRefusal::NoDay, {}}, {"13", DateRefusal::NoDay, {}}, {"1/2/3/4", DateRefusal::NoDay, {}},
        {"1//2567", DateRefusal::NoDay, {}}, {"a/1/2567", DateRefusal::NoDay, {}}, {"0/1/2567", DateRefusal::NoDay, {}},
    };
    for (const auto& c : cases) {
        const shell::ToolDateRead r = ReadStartDateText(c.text, current);
        EXPECT_EQ(int(r.refusal), int(c.refusal)) << c.text;
        // A refused text has no expected date, so only its reason is compared.
        if (c.refusal == DateRefusal::None) {
            EXPECT_EQ(r.date, c.expect) << c.text;
        }
    }

    // What StartDateText writes must read back as the same day, otherwise opening and closing the
    // box unedited would move the start. The samples take in both ends of the range and a leap
    // day.
    for (QDate d : {QDate(1601, 1, 1), QDate(2024, 2, 29), QDate(1999, 12, 9), QDate(4457, 12, 31)})
        EXPECT_EQ(ReadStartDateText(StartDateText(d), current).date, d) << qPrintable(d.toString(Qt::ISODate));
}

TEST(PeriodTypedBox, KeysPassOnlyDateCharacters) {
    // The key code goes in by reference and comes back as the character to insert, with 0
    // swallowing the key. Blank, dot and colon turn into the slash that separates date parts, and
    // the Thai digit two (0x0E52) into an ordinary 2. Enter (13) and Ctrl+Z (26) insert nothing
    // and only move the focus.
    struct Case { int in, out; PeriodFocus focus; } cases[] = {
        {'7', '7', PeriodFocus::Stay}, {'/', '/', PeriodFocus::Stay}, {'-', '-', PeriodFocus::Stay},
        {' ', '/', PeriodFocus::Stay}, {'.', '/', PeriodFocus::Stay}, {':', '/', PeriodFocus::Stay},
        {'a', 0, PeriodFocus::Stay},   {0x0E01, 0, PeriodFocus::Stay}, {',', 0, PeriodFocus::Stay},
        {'+', '+', PeriodFocus::Stay}, {'B', 'B', PeriodFocus::Stay},  {0x0E52, '2', PeriodFocus::Stay},
        {8, 8, PeriodFocus::Stay},     {13, 0, PeriodFocus::YearBox},  {26, 0, PeriodFocus::Picker},
    };
    for (auto c : cases) {
        PeriodState state;
        int code = c.in;
        const PeriodEffects e = TypedBoxKeyPress(state, code);
        EXPECT_EQ(code, c.out) << c.in;
        EXPECT_EQ(e.focus, c.focus) << c.in;
    }
    // In the picker: Ctrl+Z opens the box with the start selected, Enter goes to txtYear.
    PeriodState state = StateAt({2023, 11, 13});
    // Ctrl+Z works both ways: in the typed box it returns to the picker, and in the picker it
    // opens the box.
    int code = 26;
    PeriodEffects e = PickerKeyPress(state, code, kBirth);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(state.typedBoxVisible);
    EXPECT_EQ(state.typedText, QStringLiteral("13/11/2566"));
    EXPECT_EQ(e.focus, PeriodFocus::TypedBox);
    EXPECT_TRUE(e.selectTypedText);
    // Set again because the call before it left the code at 0.
    code = 13;
    EXPECT_EQ(PickerKeyPress(state, code, kBirth).focus, PeriodFocus::YearBox);
    EXPECT_EQ(code, 0);
}

TEST(PeriodTypedBox, ArrowStepsAndTheMonthRule) {
    constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    // A month step keeps the day number and lets any excess run into the next month: 31 February
    // 2023 becomes 3 March, and 31 April becomes 1 May. A year step instead falls back to the
    // month's last day, so 29 February 2024 goes to 28 February 2023. In `shift`, 1 is Shift and 2
    // is Ctrl.
    struct Case { const char* what; QDate from; int key, shift; QDate expect; } cases[] = {
        {"Shift+Up on 31 Jan", {2023, 1, 31}, kUp, 1, {2023, 3, 3}},
        {"Shift+Up on 31 Jan, leap year", {2024, 1, 31}, kUp, 1, {2024, 3, 2}},
        {"Shift+Down on 31 May", {2023, 5, 31}, kDown, 1, {2023, 5, 1}},
        {"Shift+Down across the year", {2023, 1, 15}, kDown, 1, {2022, 12, 15}},
        {"Down on the 1st", {2023, 3, 1}, kDown, 0, {2023, 2, 28}},
        {"Ctrl+Up is a day", {2023, 12, 31}, kUp, 2, {2024, 1, 1}},
        {"Shift+Left from 29 Feb", {2024, 2, 29}, kLeft, 1, {2023, 2, 28}},
        {"Shift+Right", {2023, 6, 1}, kRight, 1, {2024, 6, 1}},
        {"Right alone", {2023, 6, 1}, kRight, 0, {2023, 6, 1}},
        {"Up at the last date", {4457, 12, 31}, kUp, 0, {4457, 12, 31}},
        {"Shift+Down into the birth month", {1990, 4, 10}, kDown, 1, {1990, 3, 15}},
    };
    for (const auto& c : cases) {
        PeriodState state = StateAt(c.from);
        state.typedText = QStringLiteral("1/1/25");  // what the user had typed
        // The step starts from state.start, not from the half-typed text, which is overwritten
        // with the new start. This holds for Right alone too: the date stays, yet the text is
        // rewritten and the results are hidden.
        const PeriodEffects e = TypedBoxKeyUp(state, c.key, c.shift, kBirth);
        EXPECT_EQ(state.start, c.expect) << c.what;
        EXPECT_EQ(state.typedText, StartDateText(c.expect)) << c.what;
        ExpectHiddenAndReleased(e, c.what);
    }
    PeriodState state = StateAt({2023, 6, 1});
    state.typedText = QStringLiteral("1/1/25");
    // A key other than an arrow must leave the typing untouched, since this handler also sees the
    // release of ordinary keys.
    EXPECT_EQ(TypedBoxKeyUp(state, 65, 0, kBirth).results, ResultsView::Keep);
    EXPECT_EQ(state.typedText, QStringLiteral("1/1/25"));
}

TEST(PeriodTypedBox, ClosingReadsKeepsOrRaisesToBirth) {
    // A date before the birth becomes the birth date, as a step or a preset makes it. A
    // text that names no day (an empty one, a bare day) keeps the start and says nothing
    // (the refusal is NoDay, which the window does not speak); a date out of range keeps
    // the start and asks for the warning with its reason.
    using shell::DateRefusal;
    struct Case { const char* typed; QDate expect; DateRefusal refusal = DateRefusal::None; } cases[] = {
        {"13/11/2566", {2023, 11, 13}},
        {"not a date", {2020, 1, 1}, DateRefusal::NoDay},
        {"1/1/2530", kBirth},  // 1987: before the birth, so the birth
        {"", {2020, 1, 1}, DateRefusal::NoDay},
        {"15", {2020, 1, 1}, DateRefusal::NoDay},
        {"31/4/2566", {2020, 1, 1}, DateRefusal::NoDay},
        {"06/30/00", {2020, 1, 1}, DateRefusal::NoDay},  // a time typed in by mistake, ":" read as "/"
        {"29/2", {2020, 2, 29}},           // the start's own year, a leap year
        {"29/2/2566", {2020, 1, 1}, DateRefusal::NoDay},
        {"1/1/2100", {2020, 1, 1}, DateRefusal::OutOfRange},  // AD 1557: before the first start
    };
    for (const auto& c : cases) {
        PeriodState state = StateAt({2020, 1, 1});
        // Opening fills the text from the start, so the typed text has to be set after it.
        OpenTypedBox(state, kBirth);
        state.typedText = c.typed;
        const PeriodEffects e = CloseTypedBox(state, kBirth);
        EXPECT_EQ(state.start, c.expect) << c.typed;
        EXPECT_FALSE(state.typedBoxVisible) << c.typed;
        EXPECT_TRUE(state.typedText.isEmpty()) << c.typed;
        EXPECT_EQ(int(e.refusal), int(c.refusal)) << c.typed;
        // Closing hides the results and releases the filter even when the text is refused and the
        // start stays where it was.
        ExpectHiddenAndReleased(e, c.typed);
    }
}

TEST(PeriodYears, KeysStepsAndLeaving) {
    // The colon is let through along with the digits, because a text such as "2:5" is accepted by
    // SearchYearsOf. Date separators are not.
    struct Key { int in, out; } keys[] = {{'0', '0'}, {'9', '9'}, {':', ':'}, {8, 8}, {'a', 0}, {'-', 0}, {'/', 0}};
    for (auto k : keys) {
        PeriodState state;
        int code = k.in;
        EXPECT_FALSE(YearBoxKeyPress(state, code).search) << k.in;
        EXPECT_EQ(code, k.out) << k.in;
    }

    constexpr int kUp = 38, kDown = 40;
    // Stepping has a floor of 1 but no ceiling at 90, so Ctrl+Up takes 88 to 98. An empty text
    // counts as 1 and steps to 2. At the largest int the number stays put instead of overflowing,
    // and Alt (4) blocks the step.
    struct Step { const char* from; int key, shift; const char* expect; } steps[] = {
        {"88", kUp, 2, "98"}, {"3", kDown, 1, "1"}, {"1", kDown, 0, "1"}, {"7", kUp, 0, "8"},
        {"7", kUp, 4, "7"}, {"", kUp, 0, "2"}, {"007", kDown, 0, "6"},
        {"2147483647", kUp, 2, "2147483647"}, {"5", 37, 0, "5"},
    };
    for (auto s : steps) {
        PeriodState state;
        state.yearText = s.from;
        const PeriodEffects e = YearBoxKeyUp(state, s.key, s.shift);
        EXPECT_EQ(state.yearText, QString(s.expect)) << s.from;
        // Only a text that changed hides the results.
        EXPECT_EQ(e.results, state.yearText == s.from ? ResultsView::Keep : ResultsView::Hide) << s.from;
    }

    // The range 1 to 90 is enforced only on leaving the box. A number already inside it keeps its
    // spelling, so "05" is not rewritten and the results stay.
    struct Leave { const char* from; const char* expect; } leaves[] = {
        {"98", "90"}, {"0", "1"}, {"", "1"}, {":", "1"}, {"45", "45"}, {"90", "90"}, {"05", "05"},
    };
    for (auto l : leaves) {
        PeriodState state;
        state.yearText = l.from;
        const PeriodEffects e = LeaveYearBox(state);
        EXPECT_EQ(state.yearText, QString(l.expect)) << l.from;
        EXPECT_EQ(e.results, state.yearText == l.from ? ResultsView::Keep : ResultsView::Hide) << l.from;
    }
}

TEST(PeriodYears, EnterSearchesTheNumberAsTyped) {
    PeriodState state = StateAt({2021, 1, 15});
    state.yearText = QStringLiteral("98");
    int code = 13;
    // Enter searches without leaving the box, so the limit of 90 that LeaveYearBox applies does
    // not touch the 98.
    const PeriodEffects e = YearBoxKeyPress(state, code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(e.search);
    EXPECT_EQ(e.results, ResultsView::Show);
    EXPECT_EQ(e.filterPressed, std::optional<bool>(true));
    EXPECT_EQ(state.yearText, QStringLiteral("98"));
    const SearchYears years = SearchYearsOf(state.start, state.yearText);
    EXPECT_EQ(years.years, 98);
    EXPECT_EQ(years.end, QDate(2120, 1, 15));  // 99 years
}

TEST(PeriodYears, WhatASearchCovers) {
    // A search runs one year longer than its number: "1" from 15 January 2021 ends on 15 January
    // 2023, and "0" still covers a year. "2:5" counts as 2. Near the last date the number is cut,
    // not the end day: from 4400 it becomes 4457 - 4400 - 1 = 56, ending on 1 June 4457. From 4457
    // it is -1, which makes an empty span of 0 days.
    struct Case { QDate start; const char* text; int years; QDate end; int days; } cases[] = {
        {{2021, 1, 15}, "1", 1, {2023, 1, 15}, 730},
        {{2020, 2, 29}, "1", 1, {2022, 3, 1}, 731},   // 29 February rolls into 1 March
        {{2021, 1, 15}, "", 1, {2023, 1, 15}, 730},   // empty reads as 1, not the last period
        {{2021, 1, 15}, ":", 1, {2023, 1, 15}, 730},
        {{2021, 1, 15}, "2:5", 2, {2024, 1, 15}, 1095},
        {{2021, 1, 15}, "0", 0, {2022, 1, 15}, 365},
        // Never past 31 December 4457.
        {{4400, 6, 1}, "90", 56, {4457, 6, 1}, int(QDate(4400, 6, 1).daysTo(QDate(4457, 6, 1)))},
        {{4000, 6, 1}, "99999999999999", 456, {4457, 6, 1}, int(QDate(4000, 6, 1).daysTo(QDate(4457, 6, 1)))},
        {{4457, 3, 1}, "1", -1, {4457, 3, 1}, 0},
    };
    for (auto c : cases) {
        const SearchYears y = SearchYearsOf(c.start, c.text);
        EXPECT_EQ(y.years, c.years) << c.text << " from " << qPrintable(c.start.toString(Qt::ISODate));
        EXPECT_EQ(y.end, c.end) << c.text;
        EXPECT_EQ(y.days, c.days) << c.text;
    }
}

TEST(PeriodPresets, DatesAndButtonStates) {
    const QDate today(2024, 6, 1), transit(2024, 5, 20);
    // Button 1 takes today a year back, 2 the birth and 3 the transit date a year back. A result
    // before the birth is raised to it: 1 June 2023 becomes 1 December 2023 for someone born that
    // day.
    struct Case { const char* what; int button; QDate birth, transit, expect; } cases[] = {
        {"today a year back", 1, kBirth, transit, {2023, 6, 1}},
        {"the birth date", 2, kBirth, transit, kBirth},
        {"the transit date a year back", 3, kBirth, transit, {2023, 5, 20}},
        {"today, born this year", 1, {2023, 12, 1}, transit, {2023, 12, 1}},
        {"transit within a year of birth", 3, {2023, 12, 1}, {2024, 3, 1}, {2023, 12, 1}},
        {"transit on 29 Feb", 3, kBirth, {2024, 2, 29}, {2023, 2, 28}},
    };
    for (const auto& c : cases) {
        PeriodState state = StateAt({2000, 1, 1}, c.birth);
        const PeriodEffects e = ApplyPreset(state, c.button, today, c.birth, c.transit);
        EXPECT_EQ(state.start, c.expect) << c.what;
        EXPECT_EQ(state.arcTurns, 0) << c.what;
        ExpectHiddenAndReleased(e, c.what);
        // Presets switch Refresh on, unlike the label steps, which leave it unchanged.
        EXPECT_EQ(e.refreshEnabled, std::optional<bool>(true)) << c.what;
        EXPECT_EQ(e.sendEnabled, std::optional<bool>(false)) << c.what;
    }
    PeriodState state = StateAt({2000, 1, 1});
    // An unknown button number changes neither the start nor the results view.
    EXPECT_EQ(ApplyPreset(state, 4, today, kBirth, transit).results, ResultsView::Keep);
    EXPECT_EQ(state.start, QDate(2000, 1, 1));
}

TEST(PeriodLabels, StepsByButtonAndModifier) {
    // `index` picks day (0), month (1) or year (2). Button 1 steps back, 2 and 4 forward. Shift
    // makes the step 5 and Ctrl 10, so 31 August less 5 months is 31 March, and 4450 plus 10 years
    // is cut to 31 December 4457.
    struct Case { const char* what; QDate from; int index, button, shift; QDate expect; } cases[] = {
        {"right + Ctrl on the year", {2000, 1, 1}, 2, 2, 2, {2010, 1, 1}},
        {"left + Shift on the month", {2000, 8, 31}, 1, 1, 1, {2000, 3, 31}},
        {"left on the day", {2000, 3, 1}, 0, 1, 0, {2000, 2, 29}},
        {"middle button steps forward", {2000, 3, 1}, 0, 4, 0, {2000, 3, 2}},
        {"Alt: no step", {2000, 3, 1}, 0, 1, 4, {2000, 3, 1}},
        {"back from 29 Feb by a year", {2000, 2, 29}, 2, 1, 0, {1999, 2, 28}},
        {"back past the birth", {1991, 1, 1}, 2, 1, 2, kBirth},
        {"on past the last date", {4450, 5, 5}, 2, 2, 2, {4457, 12, 31}},
    };
    for (const auto& c : cases) {
        PeriodState state = StateAt(c.from);
        const PeriodEffects e = StepStartByLabel(state, c.index, c.button, c.shift, kBirth);
        EXPECT_EQ(state.start, c.expect) << c.what;
        // Holds for the Alt row as well: a click that moves nothing still hides the results and
        // releases the filter.
        ExpectHiddenAndReleased(e, c.what);
        EXPECT_EQ(e.sendEnabled, std::optional<bool>(false)) << c.what;
        EXPECT_FALSE(e.refreshEnabled) << c.what;
    }
    // Before the first date the clamp holds too (a birth on the first date).
    PeriodState early = StateAt({1605, 6, 1}, QDate(1601, 1, 1));
    // Ten years back from 1605 would be 1595. With the birth on the picker's first date, both
    // lower limits meet at 1 January 1601.
    StepStartByLabel(early, 2, 1, 2, QDate(1601, 1, 1));
    EXPECT_EQ(early.start, QDate(1601, 1, 1));
}
