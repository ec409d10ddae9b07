/*
 * Ticks, column visibility and header fonts that behave alike for every row type, built on the
 * virtual hooks a concrete model fills in. A click in a view enters through setData and ends in
 * check, which changes the row first and then emits rowChecked. The export texts follow hidden_,
 * so headers and cells drop the same columns and stay lined up.
 */
#include "shell/ui/rowtablemodel.h"

#include "shell/ui/fonts.h"

#include <QGuiApplication>

namespace shellui {

// rowChecked goes out even if the box already had that state.
void RowTableModelBase::check(int row, bool checked) {
    if (row < 0 || row >= rowCount()) return;
    setChecked(row, checked);
    emit rowChecked(row);
}

void RowTableModelBase::checkAll(bool checked) {
    for (int row = 0; row < rowCount(); ++row) check(row, checked);
}

void RowTableModelBase::setColumnShown(int column, bool shown) {
    if (column < 0) return;
    // The list of flags grows only when needed: hiding column 3 first gives four flags, the first
    // three false. Columns beyond its end count as shown.
    if (size_t(column) >= hidden_.size()) hidden_.resize(size_t(column) + 1, false);
    hidden_[size_t(column)] = !shown;
}

bool RowTableModelBase::columnShown(int column) const {
    return column >= 0 && column < columnCount() && !(size_t(column) < hidden_.size() && hidden_[size_t(column)]);
}

QStringList RowTableModelBase::headerTexts() const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c)
        if (columnShown(c)) out << headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

// One symbol anywhere decides against a word, even after letters; an empty caption or "12" has no
// letter and is no word either.
bool HeaderIsWord(const QString& caption) {
    bool letter = false;
    for (QChar c : caption) {
        if (c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF) return false;   // a symbol (platform::GlyphChar)
        letter = letter || c.isLetter();
    }
    return letter;
}

QVariant RowTableModelBase::PlainHeaderFont() {
    // Resolving the families takes a font lookup; headers ask at every paint.
    static QFont base, header;
    static bool made = false;
    const QFont now = QGuiApplication::font();
    // The kept font is rebuilt only when the application font differs from the one it was made
    // from.
    if (!made || now != base) {
        base = now;
        header = shell::TextWithSymbolsFont(now);
        made = true;
    }
    return header;
}

std::vector<QStringList> RowTableModelBase::cellTexts() const {
    std::vector<QStringList> out;
    out.reserve(size_t(rowCount()));
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            if (columnShown(c)) cells << cellText(r, c);
        out.push_back(std::move(cells));
    }
    return out;
}

bool RowTableModelBase::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !checkColumn(index.column())) return false;
    if (index.row() >= rowCount()) return false;
    // Anything but Qt::Checked, a partial tick included, clears the box.
    check(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags RowTableModelBase::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && checkColumn(index.column())) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace shellui
