#pragma once
// Texts written one after another into one string of their joint length: one
// allocation, where appending would grow the string (or reserve) first.
#include <QString>

#include <algorithm>
#include <cstddef>

namespace picturetools {

class JoinedText {
public:
    // Up to 16 texts; the strings must outlive text().
    void add(const QString& text) {
        if (count_ < kSpans) spans_[count_++] = {text.constData(), text.size()};
    }
    QString text() const {
        qsizetype n = 0;
        for (size_t i = 0; i < count_; ++i) n += spans_[i].size;
        QString t(n, Qt::Uninitialized);
        QChar* out = t.data();
        for (size_t i = 0; i < count_; ++i) out = std::copy_n(spans_[i].data, spans_[i].size, out);
        return t;
    }

private:
    static constexpr size_t kSpans = 16;
    struct Span {
        const QChar* data;
        qsizetype size;
    };
    Span spans_[kSpans];   // only the first count_ are written and read
    size_t count_ = 0;
};

}  // namespace picturetools
