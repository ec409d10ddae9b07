#pragma once
// One transaction around steps that read as they write (a row's new number, a
// membership checked before each insert): the function form of RunAllOrNone.
#include "store/database.h"

#include <functional>

namespace store {

// Runs `steps` on one connection as one transaction: kept when it returns true and
// the commit succeeds, undone otherwise. False (and nothing changed) then, or when
// the connection is closed. `steps` notes its own errors.
bool RunAllOrNone(Db which, const std::function<bool()>& steps);

}  // namespace store
