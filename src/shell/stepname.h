#pragma once
// The name of a hand-back step that a library registers (shellui::HandBackSteps())
// and that plans name (shell::MakeStep). Each library that owns steps spells their
// names once, as constants in a header of its own; plans and registrations both use
// the constant, so a misspelt name does not compile. The name is the step's key in
// the table and the head of its log line.
#include <QLatin1StringView>
#include <QString>
#include <cstddef>

namespace shell {

class StepName {
public:
    template <std::size_t N>
    explicit consteval StepName(const char (&name)[N]) : name_(name, qsizetype(N - 1)) {}

    constexpr QLatin1StringView view() const { return name_; }
    QString toString() const { return QString(name_); }

private:
    QLatin1StringView name_;
};

}  // namespace shell
