/*
 * Gives the first column of a table model a check box per row; ticks set by code or through a view
 * both pass through check, which stores them and then emits rowChecked.
 */
#include "search/ui/checkedrowmodel.h"

namespace searchui {

void CheckedRowModelBase::check(int row, bool checked) {
    if (row < 0 || row >= rowCount()) return;
    setChecked(row, checked);
    emit rowChecked(row);
}

bool CheckedRowModelBase::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
    if (index.row() >= rowCount()) return false;
    // A partially checked value differs from Qt::Checked and so unticks.
    check(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckedRowModelBase::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace searchui
