/*
 * Builds the chart label and the window title purely from the arguments and the engine's name and
 * date texts, keeping no state.
 */
#include "shell/chartheadings.h"

#include "engine/nametables.h"
#include "engine/texts.h"

namespace shell {

QString ChartDataText(const QDate& date, const QString& time, const ChartDataPlace& place) {
    const QString crlf = QStringLiteral("\r\n");
    // Sunday is 1 in the weekday names.
    const int weekday = date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 7. An invalid
    // date drops the name but keeps the blank.
    QString text = (weekday > 0 ? engine::Names().ThaiDayAbbrevs[size_t(weekday)] : QString()) + u' ' +
                   engine::FormatThaiDate(date);
    // A parenthesis marks the old-year form; "10:15:30" then shrinks to "10:15".
    if (text.contains(u'('))
        text += time.left(5);
    else
        text += u' ' + time;
    text += crlf;
    if (place.handTyped) {
        const auto& f = place.fields;
        text += f[engine::LocationName] + crlf + f[engine::Long] + f[engine::EW] + f[engine::LongN] + u',' +
                f[engine::Lat] + f[engine::NS] + f[engine::LatN] + u',' + f[engine::TZ] + u',' + f[engine::DST];
    } else {
        text += place.name + crlf + place.latText + u',' + place.longText + u',' + place.zoneText;
    }
    return text;
}

QString MainWindowTitle(const QString& programTitle, const QString& name) {
    // A name of blanks counts as empty; any other is appended untrimmed.
    return name.trimmed().isEmpty() ? programTitle : programTitle + QStringLiteral(" : ") + name;
}

}  // namespace shell
