#pragma once
// An indexed set of controls (a design's `name(index)` array): N widget pointers
// with the range check in one place. at(i) gives nullptr for an index outside
// 0..N-1 (and for a slot not built), so a handler given a bad index does nothing.
#include <QString>

#include <array>
#include <cstddef>

namespace shellui {

// The object name of element i of a control array: "name(i)".
inline QString Indexed(const char* name, int i) { return QString::fromLatin1(name) + u'(' + QString::number(i) + u')'; }

template <class T, std::size_t N>
class ControlArray {
public:
    T* at(int i) const { return i >= 0 && std::size_t(i) < N ? items_[std::size_t(i)] : nullptr; }
    // Unchecked, for the indices a loop over the array itself gives.
    T*& operator[](std::size_t i) { return items_[i]; }
    T* operator[](std::size_t i) const { return items_[i]; }
    static constexpr std::size_t size() { return N; }
    T* const* data() const { return items_.data(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T*, N> items_{};
};

}  // namespace shellui
