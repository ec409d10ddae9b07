#pragma once
// The name of a menu command that a library registers (shellui::MenuCommands()) and
// that the program runs by it: the menus from their item tables, the windows and the
// parts from their code. Each name is spelt once, as a constant of
// shell/commandnames.h; registrations and the code that runs a command both use the
// constant, so a misspelt name does not compile.
#include "shell/typedname.h"

namespace shell {

struct CommandNameKind;
using CommandName = TypedName<CommandNameKind>;

}  // namespace shell
