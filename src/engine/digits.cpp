/*
 * Both scripts' digits map to 0..9 in DigitValue; AsciiDigits checks for the Thai range itself,
 * then rewrites those characters one for one in its own copy.
 */
#include "engine/digits.h"

namespace engine {

int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'\u0E50' && u <= u'\u0E59') return u - u'\u0E50';
    return -1;
}

QChar AsciiDigit(QChar c) {
    const int v = DigitValue(c);
    return v < 0 ? c : QChar(char16_t(u'0' + v));
}

QString AsciiDigits(QString text) {
    for (QChar& c : text)
        if (c.unicode() >= u'\u0E50' && c.unicode() <= u'\u0E59') c = AsciiDigit(c);
    return text;
}

}  // namespace engine
