/*
 * Keeps the persons opened last, in memory and as a text file, and settles a few start-up choices
 * that need no list. The order rests on the ordinal in sub-item 11: persons move between rows
 * while the ordinals stay in place, so a shift needs no renumbering. Loading a file and adding to
 * a list that is not full both end in a sort by ordinal, highest first. Rows are created with
 * kFields + 1 entries, which the unchecked index access relies on.
 */
#include "recent.h"
#include "engine/digits.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/datafolder.h"
#include "platform/encoding.h"

namespace store {

namespace {
// Ordinals compare as numbers; a text that is no number sorts below every number.
double OrdinalOf(const ListRow& row) {
    bool ok = false;
    const double v = engine::AsciiDigits(row.value(RecentList::kFields)).toDouble(&ok);
    return ok ? v : -1e300;
}
}  // namespace

QString RecentList::DefaultPath() { return platform::OwnFilePath(platform::OwnFile::RecentList); }

void RecentList::sortByOrdinal() {
    // Stable, so rows with equal or unreadable ordinals keep the order they had.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const ListRow& a, const ListRow& b) { return OrdinalOf(a) > OrdinalOf(b); });
}

void RecentList::UpdateWorkingListRow(const ListRow& personRow) {
    // Padded to 12 entries because the at() calls below reach sub-item 10 and a shorter person row
    // would fail there.
    ListRow chosen = personRow;
    while (chosen.size() <= kFields) chosen << QString();
    const QString key = chosen.at(1);
    for (ListRow& row : rows_) {
        if (row.at(1) == key) {
            for (int i = 2; i <= 10; ++i) row[i] = chosen.at(i);
            return;
        }
    }
    if (rows_.size() >= kMaxRows) {
        // Runs from the bottom up so that no row is overwritten before it is copied; the person in
        // row 9 drops out.
        for (int r = kMaxRows - 1; r >= 1; --r)
            for (int i = 1; i <= 10; ++i) rows_[r][i] = rows_[r - 1][i];
        for (int i = 1; i <= 10; ++i) rows_[0][i] = chosen.at(i);
        return;
    }
    ListRow added(kFields + 1);
    for (int i = 1; i <= 10; ++i) added[i] = chosen.at(i);
    // Built up from empty, the ordinals run 2, 3, 4, so the newest person has the highest and
    // sorts to the top.
    added[kFields] = QString::number(rows_.size() + 2);
    rows_ << added;
    sortByOrdinal();
}

void RecentList::RemoveRow(int index) {
    if (index < 0 || index >= rows_.size()) return;
    for (int r = index; r + 1 < rows_.size(); ++r)
        for (int i = 1; i <= 10; ++i) rows_[r][i] = rows_[r + 1].value(i);
    // The last row is emptied; an empty row is no person, so it goes.
    rows_.removeLast();
}

bool RecentList::SaveRecentList(const QString& path, QString* error) const {
    if (rows_.isEmpty()) return true;
    QStringList lines;
    for (const ListRow& row : rows_) {
        QStringList fields = row.mid(1, kFields);
        for (QString& f : fields) f = RecentFieldText(f);
        lines << fields.join(QLatin1Char('|'));
    }
    return platform::WriteCp874Lines(path, lines, error);
}

QString RecentFieldText(const QString& field) {
    QString text = field;
    for (QChar& c : text)
        if (c == u'|' || c == u'\r' || c == u'\n') c = u' ';
    return text;
}

bool RecentList::LoadRecentList(const QString& path) {
    // Read as it stands: a missing name or one that holds no regular file is refused
    // by the read itself, never by an earlier look.
    QStringList lines;
    if (!platform::ReadCp874Lines(path, lines)) return false;
    rows_.clear();
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        ListRow row(kFields + 1);
        // Missing fields stay empty and surplus ones are dropped; a line without an ordinal sorts
        // to the bottom.
        for (int i = 0; i < kFields && i < fields.size(); ++i) row[i + 1] = fields.at(i);
        rows_ << row;
    }
    sortByOrdinal();
    return true;
}

bool WhatsNewDue(const QString& storedVersion, int versionNumber) {
    bool ok = false;
    const qlonglong stored = engine::AsciiDigits(storedVersion.trimmed()).toLongLong(&ok);
    // An unreadable text counts as 0: "1.2" is no whole number, so the page is due for version 1
    // and up.
    return (ok ? stored : 0) < versionNumber;
}

QStringList RichTextFontNames(const QStringList& screenFonts) {
    QStringList names = {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"),
                         QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                         QStringLiteral("Times New Roman")};
    QString taken;
    for (const QString& font : screenFonts) {
        if (!(font.endsWith(QLatin1String("UPC")) || font.endsWith(QLatin1String("New")))) continue;
        // A substring test on the joined names: once "AngsanaUPC" is taken, a second one is
        // skipped, and so is a font called "UPC".
        if (taken.contains(font)) continue;
        names << font;
        taken += font;
    }
    return names;
}

QList<int> RichTextFontSizes() { return {8, 9, 10, 11, 12, 14, 16, 18, 20}; }

}  // namespace store
