#include "timing/importantdaybox.h"

#include "engine/digits.h"

#include <Qt>

namespace timing {

YearKey FilterImportantYearKey(QChar ch) {
    if (ch.unicode() == 13) return YearKey::Enter;
    if (ch.unicode() == 8 || engine::IsDigit(ch)) return YearKey::Pass;
    return YearKey::Drop;
}

QString ImportantYearKeyUp(const QString& yearText, int key, int step) {
    if (key != Qt::Key_Up && key != Qt::Key_Down) return yearText;
    const qlonglong year = engine::AsciiDigits(yearText.trimmed()).toLongLong();   // 0 for a text that is no number
    qlonglong next = key == Qt::Key_Up ? year + step : year - step;
    if (next <= 0) next = 1;
    return QString::number(next);
}

QString ImportantDayNoYearMessage() { return QStringLiteral("กรุณาพิมพ์ปี พ.ศ. เป็นตัวเลข"); }

}  // namespace timing
