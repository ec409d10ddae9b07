#pragma once
// A layout of our own that places its items itself: the list of items in the order
// they were added, owned by the layout. A subclass gives setGeometry, sizeHint and
// the rest of the placing.
#include <QLayout>
#include <QLayoutItem>

#include <vector>

namespace shellui {

class ItemListLayout : public QLayout {
public:
    explicit ItemListLayout(QWidget* parent, int spacing) : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }
    ~ItemListLayout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }
    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? items_[size_t(i)] : nullptr; }
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count()) return nullptr;
        QLayoutItem* item = items_[size_t(i)];
        items_.erase(items_.begin() + i);
        return item;
    }

protected:
    std::vector<QLayoutItem*> items_;
};

}  // namespace shellui
