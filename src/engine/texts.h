#pragma once
// Texts of angles and dates shown by every list, tool tip, grid and report.
// Angles are whole arc-seconds; quotients truncate and remainders take the sign
// of the dividend, so negative angles read as the formats below say.
#include "engine/chartstate.h"

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

namespace engine {

// The number with at least two digits: 0..9 get a leading zero; negatives are
// written plainly with their minus sign (-30).
QString TwoDigits(int64_t n);
// The magnitude of n in at least `width` digits, zeros in front (no sign).
QString PaddedMagnitude(int64_t n, int width);

// D:MM, seconds dropped; degrees of 360 or more lose 360 once. -1800 gives "0:30".
QString FormatDegMin(Angle s);
// D:MM with the minutes taken up (a whole minute goes up by one when odd, see
// CeilValue); 60 minutes carry into the degree.
QString FormatDegMinRounded(Angle s);
// D.MM, seconds dropped, for values of 0 or more.
QString FormatDegDotMin(Angle s);
// D:MM:SS with "-" in front of a negative angle.
QString FormatDegMinSec(Angle s);

// Degree in sign, blank, sign glyph, blank, two-digit minutes ("12 <glyph> 34").
QString FormatSignGlyphPos(Angle s);
QString FormatSignGlyphPosCompact(Angle s);
// Two-digit degree in sign, blank, sign code, blank, two-digit minutes ("04 TAU 17").
QString FormatSignPos(Angle s);
// Two-digit degree, Thai sign code, two-digit minutes ("04พภ17").
QString FormatSignPosThai(Angle s);
// D:MM:SS, compact glyph position, and D:MM within the 22.5-degree module, joined by commas.
QString FormatPosTriple(Angle s);
QString FormatPosTripleThai(Angle s);

// Day, month, hour and minute fields: "05", "00", "12".
QString Pad2(int16_t n);

// The date as day/month/Buddhist-era year. January to March of 1940 and earlier
// belong to the previous Thai year: "10/02/2472(73)". An invalid date gives "".
QString FormatThaiDate(const QDate& date);
// The same for a day serial of the date picker (day 0 = 30 December 1899; the time
// of day is ignored).
QString FormatThaiDate(double serial);
QDate DateOfSerial(double serial);

// The quality word of table entry 1..28 of the return report; "" otherwise.
QString QualityText(int16_t n);

// Top-left corner that centres a window horizontally and lifts it by `lift` pixels
// above the vertical centre (never above the top of the screen).
QPoint CenteredFormPosition(QSize screen, QSize window, int lift = 20);
// Height in pixels of a combo drop-down that shows `count` items.
int ComboDropHeight(int itemHeight, int count);

}  // namespace engine
