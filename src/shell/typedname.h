#pragma once
// A name the program spells once, as a constant, and looks things up by: a kind of its
// own for each registry (hand-back steps, menu commands), so a name of one registry is
// never taken for another's and a misspelt name does not compile.
#include <QLatin1StringView>
#include <QString>
#include <cstddef>

namespace shell {

template <class Kind>
class TypedName {
public:
    template <std::size_t N>
    explicit consteval TypedName(const char (&name)[N]) : name_(name, qsizetype(N - 1)) {}

    constexpr QLatin1StringView view() const { return name_; }
    QString toString() const { return QString(name_); }
    friend bool operator==(TypedName a, TypedName b) { return a.name_ == b.name_; }

private:
    QLatin1StringView name_;
};

}  // namespace shell
