#pragma once
// The table model of the program's lists: rows of any type, shown through a list of
// column descriptions (the column list). A list window writes a row type and a column list and gets the
// shown texts, alignment, colours and fonts, a check box column, sorting by a
// column's typed key (numbers and signed angles as numbers, Thai names in Thai
// dictionary order, codes as texts), tick-all, and the rows as shown for an export.
//
//   struct MyRow { QString name; double orb = 0; bool checked = false; };
//   shellui::RowColumns<MyRow> columns(2);
//   columns[0].header = "ชื่อ";
//   columns[0].checkBox = true;
//   columns[0].text = [](const MyRow& r) { return r.name; };
//   columns[0].sortKind = engine::SortKind::ThaiText;
//   columns[1].header = "Orb";
//   columns[1].align = Qt::AlignRight | Qt::AlignVCenter;
//   columns[1].text = [](const MyRow& r) { return QString::number(r.orb, 'f', 2); };
//   columns[1].sortKind = engine::SortKind::Number;
//   columns[1].sortKey = [](const MyRow& r) { return engine::SortKey::OfNumber(r.orb); };
//   auto* model = new shellui::RowTableModel<MyRow>(std::move(columns), list);
//
// A row type with a check box column has a `bool checked` member.
#include "engine/sortkey.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace shellui {

// One column of a list.
template <class Row>
struct RowColumn {
    QString header;
    QVariant headerFont;                              // unset: the program's letters, symbols from VerirOda
    int align = 0;                                    // Qt::Alignment; 0: the list's default
    bool checkBox = false;                            // the row's tick (Row::checked) shows here
    std::function<QString(const Row&)> text;          // the shown text
    std::function<QVariant(const Row&)> foreground;   // a QColor, or unset for the list's colour
    std::function<QVariant(const Row&)> font;         // a QFont, or unset for the list's font
    engine::SortKind sortKind = engine::SortKind::Text;
    std::function<engine::SortKey(const Row&)> sortKey;   // unset: the shown text as the key
};
template <class Row>
using RowColumns = std::vector<RowColumn<Row>>;

// A caption with letters and no symbol of the glyph fonts: a word ("Orb", "Star"),
// which a header draws in the program's letters even where the list's figures and
// symbols stand in a symbol font.
bool HeaderIsWord(const QString& caption);

// What every row model shares whatever its row type: the check box announcements
// and the shown columns.
class RowTableModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    // A header's font when its column names none: headers are words ("Formula",
    // "Orb"), so a list drawn in a symbol font still shows them in the program's
    // letters, its symbols from the symbol font.
    static QVariant PlainHeaderFont();
    using QAbstractTableModel::QAbstractTableModel;

    // Sets a row's box without announcing it; a row outside the list is ignored.
    virtual void setChecked(int row, bool checked) = 0;
    virtual bool isChecked(int row) const = 0;
    // Sets it as the user's click does: the row changes, then rowChecked.
    void check(int row, bool checked);
    // Tick-all as the user's click on every row does: each row changes and is
    // announced by rowChecked, in list order.
    void checkAll(bool checked);
    // Every box set without announcing it (one change of the view).
    virtual void setAllChecked(bool checked) = 0;

    // Columns left out of the shown texts (the hidden data and sort columns).
    void setColumnShown(int column, bool shown);
    bool columnShown(int column) const;
    // The headers and the rows of the shown columns as the list shows them, rows in
    // the list's order (for an export).
    QStringList headerTexts() const;
    std::vector<QStringList> cellTexts() const;

    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A row's box was checked or cleared by the user (after the row changed).
    void rowChecked(int row);

protected:
    virtual bool checkColumn(int column) const = 0;
    virtual QString cellText(int row, int column) const = 0;

private:
    std::vector<bool> hidden_;
};

template <class Row>
class RowTableModel final : public RowTableModelBase {
public:
    explicit RowTableModel(RowColumns<Row> columns, QObject* parent = nullptr)
        : RowTableModelBase(parent), columns_(std::move(columns)) {}

    const RowColumns<Row>& columns() const { return columns_; }
    // A column's title changes (a list whose columns follow a choice, e.g. a dial
    // modulus); a column the list does not have is ignored.
    void setHeaderText(int column, const QString& text) {
        if (column < 0 || column >= int(columns_.size())) return;
        columns_[size_t(column)].header = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    void setRows(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Puts new rows in place of the old ones as row changes, not as a reset: the rows
    // past the shorter list are removed or inserted at the end and every row is shown
    // again (of a row type that compares with ==, only the rows that changed). A view
    // keeps its header and its scroll position (a reset repaints the header and lays
    // the view out anew); its selection stays on the row numbers, so a view that lists
    // anew clears it itself (QItemSelectionModel::reset, as a model reset does).
    // Returns the runs of rows that are new or changed (first and last row of each).
    std::vector<std::pair<int, int>> replaceRows(std::vector<Row> rows) {
        std::vector<std::pair<int, int>> changed;
        const int before = int(rows_.size()), after = int(rows.size());
        const int kept = std::min(before, after);
        if (after < before) {
            beginRemoveRows({}, after, before - 1);
            rows_.erase(rows_.begin() + after, rows_.end());
            endRemoveRows();
        } else if (after > before) {
            beginInsertRows({}, before, after - 1);
            rows_.insert(rows_.end(), std::make_move_iterator(rows.begin() + before),
                         std::make_move_iterator(rows.end()));
            endInsertRows();
        }
        if constexpr (std::equality_comparable<Row>) {
            // Rows that compare equal stay as they are; each run of changed rows is
            // announced once, so a view repaints only what changed.
            int first = -1;
            for (int r = 0; r <= kept; ++r) {
                if (r < kept && !(rows_[size_t(r)] == rows[size_t(r)])) {
                    rows_[size_t(r)] = std::move(rows[size_t(r)]);
                    if (first < 0) first = r;
                    continue;
                }
                if (first >= 0) {
                    emit dataChanged(index(first, 0), index(r - 1, columnCount() - 1));
                    changed.emplace_back(first, r - 1);
                }
                first = -1;
            }
        } else {
            std::move(rows.begin(), rows.begin() + kept, rows_.begin());
            if (kept > 0) emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
            if (kept > 0) changed.emplace_back(0, kept - 1);
        }
        if (after > before) changed.emplace_back(before, after - 1);
        return changed;
    }
    std::vector<Row>& rows() { return rows_; }
    const std::vector<Row>& rows() const { return rows_; }
    // After the rows were changed in place (marked, rewritten).
    void refresh() {
        beginResetModel();
        endResetModel();
    }
    // Reorders the rows (sort(rows)) inside one reset of the model.
    template <class Sort>
    void reorder(Sort sort) {
        beginResetModel();
        sort(rows_);
        endResetModel();
    }
    // Changes one row in place (edit(row)) and shows it again; a row outside the list is ignored.
    template <class Edit>
    void editRow(int row, Edit edit) {
        if (row < 0 || row >= int(rows_.size())) return;
        edit(rows_[size_t(row)]);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // Sorts the rows by the column's key, stable both ways; a column the list does
    // not have leaves the order.
    void sortBy(int column, bool descending = false) {
        if (column < 0 || column >= int(columns_.size())) return;
        const RowColumn<Row>& c = columns_[size_t(column)];
        beginResetModel();
        if (c.sortKey) engine::SortRows(rows_, c.sortKind, c.sortKey, descending);
        else if (c.text)
            engine::SortRows(
                rows_, c.sortKind, [&c](const Row& r) { return engine::SortKey::OfText(c.text(r)); }, descending);
        endResetModel();
    }

    void setChecked(int row, bool checked) override {
        if (row < 0 || row >= int(rows_.size())) return;
        rows_[size_t(row)].checked = checked;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::CheckStateRole});
    }
    bool isChecked(int row) const override {
        return row >= 0 && row < int(rows_.size()) && rows_[size_t(row)].checked;
    }
    void setAllChecked(bool checked) override {
        for (Row& r : rows_) r.checked = checked;
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::CheckStateRole});
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= int(columns_.size())) return {};
        const Row& r = rows_[size_t(index.row())];
        const RowColumn<Row>& c = columns_[size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole: return c.text ? c.text(r) : QString();
        case Qt::CheckStateRole: return c.checkBox ? QVariant(r.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::TextAlignmentRole: return c.align ? QVariant(c.align) : QVariant();
        case Qt::ForegroundRole: return c.foreground ? c.foreground(r) : QVariant();
        case Qt::FontRole: return c.font ? c.font(r) : QVariant();
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
        if (role == Qt::DisplayRole) return columns_[size_t(section)].header;
        if (role == Qt::FontRole) {
            const QVariant& font = columns_[size_t(section)].headerFont;
            return font.isValid() ? font : PlainHeaderFont();
        }
        return {};
    }

protected:
    bool checkColumn(int column) const override {
        return column >= 0 && column < int(columns_.size()) && columns_[size_t(column)].checkBox;
    }
    QString cellText(int row, int column) const override {
        const RowColumn<Row>& c = columns_[size_t(column)];
        return c.text ? c.text(rows_[size_t(row)]) : QString();
    }

private:
    RowColumns<Row> columns_;
    std::vector<Row> rows_;
};

}  // namespace shellui
