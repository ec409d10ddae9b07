#pragma once
// The table model of the lists whose rows carry a check box in column 0 and their
// texts in `cells` (the formula list lvwData, the point hit list revAzideve). What
// differs between the lists (the number of columns, colours, fonts, alignment and
// header texts) is a Look:
//   struct Look {
//       static constexpr int kColumns = ...;
//       static QVariant Data(const Row& row, int column, int role);   // roles other than text and check
//       static QVariant Header(int section, int role);
//   };
#include <QAbstractTableModel>
#include <QString>
#include <utility>
#include <vector>

namespace searchui {

class CheckedRowModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Sets a row's box without announcing it; a row outside the list is ignored.
    virtual void setChecked(int row, bool checked) = 0;
    // Sets it as the user's click does: the row changes, then rowChecked.
    void check(int row, bool checked);

    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A row's box was checked or cleared by the user (after the row changed).
    void rowChecked(int row);
};

template <class Row, class Look>
class CheckedRowModel final : public CheckedRowModelBase {
public:
    using CheckedRowModelBase::CheckedRowModelBase;

    void setRows(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    std::vector<Row>& rows() { return rows_; }
    const std::vector<Row>& rows() const { return rows_; }
    // After the rows were changed in place (sorted, marked, rewritten).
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
    void setChecked(int row, bool checked) override {
        if (row < 0 || row >= int(rows_.size())) return;
        rows_[size_t(row)].checked = checked;
        emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    }
    void setCell(int row, int column, const QString& text) {
        if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= Look::kColumns) return;
        rows_[size_t(row)].cells[size_t(column)] = text;
        emit dataChanged(index(row, column), index(row, column));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Look::kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= Look::kColumns) return {};
        const Row& r = rows_[size_t(index.row())];
        const int col = index.column();
        if (role == Qt::DisplayRole) return r.cells[size_t(col)];
        if (role == Qt::CheckStateRole) return col == 0 ? QVariant(r.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        return Look::Data(r, col, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= Look::kColumns) return {};
        return Look::Header(section, role);
    }

private:
    std::vector<Row> rows_;
};

}  // namespace searchui
