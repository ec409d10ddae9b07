/*
 * Turns header clicks, row texts and panel states into the sort orders, combo positions, list
 * heights and messages of the person panel. The functions keep no panel state: the caller passes
 * in the current sort, row or caption and applies what comes back. Row fields are read as text by
 * sub-item number, and a text that does not parse gives a fallback value, not an error.
 */
#include "shell/personlist.h"

#include "engine/nametables.h"

#include <QRegularExpression>

namespace shell {

ListSort PersonListOrder(int personListSortKey) { return {personListSortKey, personListSortKey != 10}; }

ListSort ColumnClickSort(const ListSort& current, int column) {
    // The direction turns over even when the key changes: from key 10 descending, a click on
    // column 2 gives key 2 ascending.
    ListSort next{current.key, !current.ascending};
    if (column == 2) next.key = 2;
    else if (column == 3) next.key = 9;
    return next;
}

ListSort NewestToggle(const ListSort& current) { return {10, !current.ascending}; }

int ShownBuddhistYear(const QString& shown) {
    // Anchored at the start, so "5-03-2569  10:30" gives 2569, while a date written with "/" does
    // not match and gives 0.
    static const QRegularExpression date(QStringLiteral("^\\s*\\d+-\\d+-(\\d+)"));
    const QRegularExpressionMatch m = date.match(shown);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool IsTypedDateRow(const store::ListRow& row, bool yearRuleToo) {
    const QString shown = row.value(3);
    if (shown.contains(u'/')) return true;
    if (!yearRuleToo) return false;
    const int year = ShownBuddhistYear(shown);
    // 0 means no year was found, so such a row does not count as typed.
    return year > 0 && year < 2144;
}

int CategoryPosition(const std::vector<int>& categoryIds, const QString& categoryId) {
    bool ok = false;
    const int id = categoryId.trimmed().toInt(&ok);
    // The same 0 as a match on the first entry; the caller cannot tell them apart.
    if (!ok) return 0;
    for (size_t i = 0; i < categoryIds.size(); ++i)
        if (categoryIds[i] == id) return int(i);
    return 0;
}

int RowPlacePosition(const store::ListRow& row) {
    bool ok = false;
    const int id = row.value(8).trimmed().toInt(&ok);
    // Place ids count from 1 and list positions from 0; id 0 also gives -1.
    return ok ? id - 1 : -1;
}

QDate RowStoredDate(const store::ListRow& row) { return QDate::fromString(row.value(4).trimmed(), Qt::ISODate); }

ListHeights SwitchListHeights(bool captionUp, bool tabAtTop) {
    if (tabAtTop) return captionUp ? ListHeights{QStringLiteral("v"), 1350, 3030} : ListHeights{QStringLiteral("^"), 3030, 1350};
    return captionUp ? ListHeights{QStringLiteral("v"), 2030, 4750} : ListHeights{QStringLiteral("^"), 4290, 2495};
}

QString DeletePersonQuestion(const QString& shownName) {
    return QStringLiteral("ต้องการลบข้อมูลชื่อ ") + shownName + QStringLiteral(" ?");
}

QString PersonDeletedReport(const QString& name) {
    return QStringLiteral("ทำการลบชื่อ ") + name.trimmed() + QStringLiteral(" เสร็จสิ้น");
}

QString EditMeaningQuestion(const QString& formulaText) {
    return QStringLiteral("ต้องการแก้ไขข้อมูลสูตรพระเคราะห์สนธิ ?\r\n") + formulaText;
}

QString DetailForSave(const QString& text) {
    QString t = text;
    // Commas go before the trim, so a text of commas alone also ends as the single blank.
    t.replace(u',', u' ');
    t = t.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString TransitHeadingAfterLoad(const QString& heading) {
    // The whole heading is replaced, not just the word found in it.
    return heading.contains(QStringLiteral("ทินวรรษ")) ? QStringLiteral("ดวงจร") : heading;
}

namespace {
// "ชื่อ (2569)" -> "ชื่อ": the text before the blank that precedes "(".
QString CutBeforeBracket(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0) return text;
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), open);
    // With no blank before the bracket the cut falls on the bracket itself: "A(2569)" gives "A".
    return text.left(blank >= 0 ? blank : open);
}
}  // namespace

QString EventNoteFromTransit(const QString& noteView, const QString& transitHeading, bool typedDateMode,
                             const QDate& transitDate) {
    const QString plainTitle = QStringLiteral("ดวงจร");
    QString note = typedDateMode ? CutBeforeBracket(noteView) : noteView;
    static const QRegularExpression endsInYear(QStringLiteral("[0-9]{4}$"));
    // The test sees the uncut heading, so one ending in "(2569)" does not count as ending in a
    // year and replaces the event's name.
    if (!endsInYear.match(transitHeading).hasMatch() && transitHeading != plainTitle)
        note = typedDateMode ? CutBeforeBracket(transitHeading) : transitHeading;
    if (note.isEmpty()) note = plainTitle;
    // Tests noteView, not note: a selected event's name stays undated, while a new one gets, say,
    // "[05/03/2026]".
    if (!note.endsWith(QLatin1Char(']')) && noteView.isEmpty() && transitDate.isValid())
        note += QStringLiteral("[%1/%2/%3]")
                    .arg(transitDate.day(), 2, 10, QLatin1Char('0'))
                    .arg(transitDate.month(), 2, 10, QLatin1Char('0'))
                    .arg(transitDate.year());
    return note;
}

QString RecentDataClearedText(int rows) {
    return QStringLiteral("ล้างข้อมูลล่าสุดแล้ว ") + QString::number(rows) + QStringLiteral(" รายการ");
}

QString NoneBornOnText(const QDate& natalDate) {
    const auto& months = engine::Names().ThaiMonthNames;
    // The month number indexes the table unshifted, so January must stand at index 1.
    const QString day = natalDate.isValid()
                            ? QString::number(natalDate.day()) + u' ' + months[size_t(natalDate.month())]
                            : QString();
    return QStringLiteral("ไม่พบข้อมูลผู้ที่เกิดวันที่ ") + day + QStringLiteral(" ในฐานข้อมูล");
}

QString NotSavedText(const QString& name) {
    return QStringLiteral("ยังไม่ได้บันทึกข้อมูลของ ") + name;
}

}  // namespace shell
