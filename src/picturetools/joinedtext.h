#pragma once
// Texts written one after another into one string of their joint length: one
// allocation, where appending would grow the string (or reserve) first.
#include <QString>

#include <algorithm>
#include <cstddef>

namespace picturetools {

class JoinedText {
public:
    // Up to 16 parts; the strings must outlive text().
    void add(const QString& part) {
        if (count_ < kParts) parts_[count_++] = {part.constData(), part.size()};
    }
    QString text() const {
        qsizetype n = 0;
        for (size_t i = 0; i < count_; ++i) n += parts_[i].size;
        QString t(n, Qt::Uninitialized);
        QChar* out = t.data();
        for (size_t i = 0; i < count_; ++i) out = std::copy_n(parts_[i].data, parts_[i].size, out);
        return t;
    }

private:
    static constexpr size_t kParts = 16;
    struct Part {
        const QChar* data;
        qsizetype size;
    };
    Part parts_[kParts];   // only the first count_ are written and read
    size_t count_ = 0;
};

}  // namespace picturetools
