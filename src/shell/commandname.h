#pragma once
// The name of a menu command that a library registers (shellui::MenuCommands()) and
// that the program runs by it: the menus from their item tables, the windows and the
// parts from their code. Each name is spelt once, as a constant of
// shell/commandnames.h; registrations and the code that runs a command both use the
// constant, so a misspelt name does not compile.
#include <QLatin1StringView>
#include <QString>
#include <cstddef>

namespace shell {

class CommandName {
public:
    template <std::size_t N>
    explicit consteval CommandName(const char (&name)[N]) : name_(name, qsizetype(N - 1)) {}

    constexpr QLatin1StringView view() const { return name_; }
    QString toString() const { return QString(name_); }
    friend bool operator==(CommandName a, CommandName b) { return a.name_ == b.name_; }

private:
    QLatin1StringView name_;
};

}  // namespace shell
