/*
 * Turns what is typed, released or clicked in the date box, the orb box and the list headers into
 * plain results: an action with a character, a step, a new text or a column to sort by. Nothing is
 * kept here between calls; the date list's last click lives in the caller's DateListSort, which is
 * updated in place. Most orb rules read the box by its leading digits, while the double-click
 * cycle needs the whole text to be a number.
 */
#include "analysis/dailyarcentry.h"

#include "engine/digits.h"
#include "shell/chartdate.h"
#include "shell/stepping.h"

#include <Qt>

#include <algorithm>
#include <climits>

namespace analysis {

namespace {
constexpr ushort kBackspace = 8;
constexpr ushort kEnter = 13;
constexpr ushort kCtrlZ = 26;
constexpr int kOrbUpCap = 15;
constexpr int kOrbMost = 30;
}  // namespace

DailyArcDateKeyResult FilterDailyArcDateKey(QChar ch) {
    // Converted before the tests, so that another script's digit falls in the 0..9 range and the
    // result carries the ASCII digit, not the character typed.
    ch = engine::AsciiDigit(ch);
    const ushort code = ch.unicode();
    if (code == kCtrlZ) return {DailyArcDateKey::CtrlZ, ch};
    if (code == kEnter) return {DailyArcDateKey::Enter, ch};
    // "+" after the year marks it Christian-era and "B" Buddhist-era, as in the main window.
    if (code == kBackspace || ch == u'-' || ch == u'/' || ch == u'+' || ch == u'B' || ch == u'b' ||
        (ch >= u'0' && ch <= u'9'))
        return {DailyArcDateKey::Pass, ch};
    if (ch == u'.' || ch == u':' || ch == u' ') return {DailyArcDateKey::Pass, QChar(u'/')};
    return {DailyArcDateKey::Drop, ch};
}


shell::ToolDateRead ReadDailyArcDate(const QString& text) {
    return shell::ReadToolDateText(text, QDate(), false, FirstDailyArcDate(), LastDailyArcDate());
}

DailyArcKeyStep DailyArcDateKeyUp(int key, bool shiftAlone) {
    // Shift has a table of its own and does not fall through to the day keys: a key it lacks
    // reports no change.
    if (shiftAlone) {
        switch (key) {
        case Qt::Key_Left: return {true, shell::StepLabelYear, -1};
        case Qt::Key_Right: return {true, shell::StepLabelYear, 1};
        case Qt::Key_Up: return {true, shell::StepLabelMonth, 1};
        case Qt::Key_Down: return {true, shell::StepLabelMonth, -1};
        default: return {};
        }
    }
    switch (key) {
    case Qt::Key_Up: return {true, shell::StepLabelDay, 1};
    case Qt::Key_Down: return {true, shell::StepLabelDay, -1};
    case Qt::Key_Left:
    case Qt::Key_Right: return {true, shell::StepLabelDay, 0};
    default: return {};
    }
}

int DailyArcOrbValue(const QString& text) {
    const QString t = engine::AsciiDigits(text.trimmed());
    qlonglong v = 0;
    int i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (negative) ++i;
    // Capping at every digit keeps v * 10 + 9 within 64 bits however long the text is. Reading
    // stops at the first other character, so "7:30" gives 7.
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) v = std::min<qlonglong>(v * 10 + (t[i].unicode() - u'0'), INT_MAX);
    return int(negative ? -v : v);
}

DailyArcOrbKey FilterDailyArcOrbKey(QChar ch) {
    const ushort code = ch.unicode();
    if (code == kEnter) return DailyArcOrbKey::Enter;
    if (code == kBackspace || ch == u':' || engine::IsDigit(ch)) return DailyArcOrbKey::Pass;
    return DailyArcOrbKey::Drop;
}

QString DailyArcOrbKeyUp(const QString& text, int key, int step) {
    const int v = DailyArcOrbValue(text);
    if (key == Qt::Key_Up) return QString::number(std::min(v + step, kOrbUpCap));
    if (key == Qt::Key_Down) return QString::number(std::max(v - step, 0));
    return text;
}

// A text in range comes back as typed: "7:30" keeps its minutes, and an empty box, read as 0,
// stays empty.
QString DailyArcOrbLeave(const QString& text) {
    const int v = DailyArcOrbValue(text);
    if (v > kOrbMost) return QString::number(kOrbMost);
    if (v < 0) return QStringLiteral("0");
    return text;
}

QString DailyArcOrbCycle(const QString& text) {
    bool ok = false;
    // The whole text must be a number here, so "5:30" restarts the cycle at "1" instead of going
    // on to "10".
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    if (!ok) return QStringLiteral("1");
    switch (v) {
    case 1: return QStringLiteral("5");
    case 5: return QStringLiteral("10");
    case 10: return QStringLiteral("15");
    case 15: return QStringLiteral("30");
    case 30: return QStringLiteral("0");
    case 0: return QStringLiteral("1");
    default: return QStringLiteral("1");
    }
}

QString DailyArcOrbLabelStep(const QString& text, bool leftButton) {
    const int v = DailyArcOrbValue(text);
    if (leftButton) return QString::number(std::max(v - 1, 0));
    return QString::number(std::min(v + 1, kOrbMost));
}

int ArcListSortColumn(int clicked) {
    switch (clicked) {
    case 3: return 2;
    case 4: return 6;
    case 5: return 12;
    default: return clicked;
    }
}

int ClickDateListColumn(DateListSort& sort, int clicked) {
    // Must run before lastColumn is overwritten. The clicked header is compared, not the column
    // sorted by: after "Arc" (4), a click on "Date" (5) sorts rising although both use column 6.
    sort.descending = clicked == sort.lastColumn && !sort.descending;
    sort.lastColumn = clicked;
    switch (clicked) {
    case 3: return 2;
    case 4:
    case 5: return 6;
    default: return clicked;
    }
}

shell::ArcRowPick DailyArcRowPickOf(const ArcHit& hit) {
    shell::ArcRowPick pick;
    pick.ArcRowArc = hit.ArcDms();
    pick.ArcRowKind = kDailyArcRowKind;
    return pick;
}

}  // namespace analysis
