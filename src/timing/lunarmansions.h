#pragma once
// The 28 lunar mansions of the lunar month in progress (type "เรือนชะตาจันทร์ 28" of
// the transit-tools window): mansion 1 begins at the new moon, mansion 15 at the
// full moon, mansions 2..14 when the Moon stands a fixed distance beyond its
// new-moon longitude, mansions 16..28 when it stands the same distances short of
// its longitude at the next new moon; a 29th row gives that next new moon.
//
// Positions are whole arc-seconds (1296000 a circle). The Moon is compared 20
// arc-seconds ahead (where it meets the Sun as seen). Every search runs on the
// moment-search core over a position source, in bounded passes of hours, minutes
// and seconds; a meeting just past 0 degrees Aries is found (circular differences).
#include "engine/chartstate.h"
#include "engine/momentsearch.h"
#include "listings/document.h"
#include "timing/importantdays.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace timing {

constexpr int kMansionRows = 29;

// The distance of mansion i + 1 beyond the new-moon Moon (and of mansion 29 - i
// short of the next one), i = 1..13: 8°30' growing by 30' a mansion.
constexpr Angle MansionOffset(int i) { return 30600 * i + 900 * i * (i - 1); }

struct MansionEntry {
    int number = 0;       // 1..28; 29 is the next new moon (shown "N")
    bool found = false;   // false: the bounded search found no moment (no date shown)
    int32_t day = 0;      // day serial
    int hour = 0, minute = 0, second = 0;
    Angle moon = 0;       // the Moon + 20 arc-seconds at the moment, 0..1295999

    QString dateText() const;  // dd/mm/yyyy, the year of the common era
    QString timeText() const;  // hh:mm:ss
    // "5 : 05/01/2024  13:04:09" ("N : " for the next new moon).
    QString text() const;
    // The list's sub-items 1..6: text, day, time, "", moon, moon.
    QStringList cells() const;
};

struct MansionList {
    bool complete = false;  // every entry found
    bool stopped = false;   // the progress callback stopped the list
    std::vector<MansionEntry> entries;  // kMansionRows entries, mansion order
};

// From the transit date (a day serial): the next new moon from 0:00 of the second
// day after it on is entry 28, the one before it entry 0. progress hears each entry.
MansionList ListLunarMansions(engine::PositionSource& source, int32_t transitSerial,
                              const ScanProgress& progress = {});
// The same at the transit place (the natal place while ring 1 has none).
MansionList ListLunarMansions(engine::ChartState state, int32_t transitSerial, const ScanProgress& progress = {});

// The mansion report with the quality word of each mansion.
listings::Document LunarMansionText(const std::vector<MansionEntry>& entries);

}  // namespace timing
