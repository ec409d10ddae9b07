// Arbitrary text through every reader of the date and time boxes of the entry panel
// (the picker rows, the typed-date frames, the time boxes) and the calendar helpers
// they feed: nothing may crash, overflow or loop.
#include "engine/calendar.h"
#include "engine/nametables.h"
#include "engine/timetext.h"
#include "shell/chartdate.h"
#include "shell/stepping.h"

#include <QString>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool names = [] {
        engine::FillNameTables(engine::MutableNames());
        return true;
    }();
    (void)names;
    if (size > 1024) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    int32_t number = 0;
    std::memcpy(&number, data, size < 4 ? size : 4);

    const QDate today(2020, 5, 5);
    shell::ParsePickerDateText(text, today);
    shell::ParsePickerDateText(text, QDate());
    for (int box : {2, 3}) shell::ConvertTypedDateText(text, box);
    shell::CompleteDateOnEnter(text, today);
    int d = 0, m = 0, y = 0;
    if (shell::SplitDateText(text, d, m, y)) {
        shell::JulianDayNumber(y, m, d, true);
        engine::DaysInMonth(m, y);
        engine::FormatDateEra(y, m, d);
        engine::DateToJDN(d, m, y);
        shell::IsPossibleDate(y, m, d);
        shell::IsPossibleDate(y - shell::kEraOffset, m, d, true);
    }
    shell::IsPossibleDate(number, number, number);
    for (int key = 37; key <= 40; ++key)
        for (bool shift : {false, true}) {
            QString out;
            shell::StepTypedDate(text, key, shift, shift, out);
        }
    shell::TimeTextSeconds(text);
    shell::TimeTextFromSeconds(number);
    int seconds = 0;
    bool nextDay = false;
    engine::ReadTimeBoxText(text, true, seconds, nextDay);
    engine::JDNToDateText(number);
    engine::FormatDateEra(number, number, number);
    engine::DaysInMonth(number, number);
    engine::DateToJDN(number, number, number);

    // The chart-side readers, with the ring's previous fields at their extremes.
    engine::ChartState state;
    engine::ChartView view;
    view.DTPicker = {engine::PickerSerial(QDate(9999, 12, 31)), engine::PickerSerial(QDate(1601, 1, 1))};
    for (int ring : {0, 1}) {
        state.ChartYear[ring] = int16_t(number);
        state.ChartHour[ring] = int16_t(number >> 16);
        view.txtDate[ring + 2] = text;
        view.txtTime[ring] = text;
        view.txtTime[ring + 2] = text;
        engine::ParseDateText(state, view, ring);
        engine::NormalizeTimeText(state, view, ring);
        engine::NormalizePlaceTimeText(state, view, ring);
    }
    // The panel's stepping of a moment read from the same bytes, every unit both ways.
    QDate stepped = QDate(1601, 1, 1).addDays(qint64(uint32_t(number) % 3000000u));
    const int clock = int(uint32_t(number) % 86400u);
    for (int unit = shell::StepLabelDay; unit <= shell::StepLabelZeroSeconds; ++unit)
        for (int count : {-10, -1, 1, 10}) {
            QDate date = stepped;
            shell::StepDate(date, unit, count);
            int dayMove = 0;
            shell::StepClockSeconds(clock, unit, count, dayMove);
        }
    return 0;
}
