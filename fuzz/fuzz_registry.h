// The settings targets' start: the run's data folder and a registry that neither
// shows its messages nor reports failed writes.
#pragma once
#include "fuzz_support.h"
#include "shell/registry.h"

namespace fuzzsupport {

inline void QuietRegistry() {
    static const bool quiet = [] {
        Home();
        shell::SetRegistryMessageHandler([](const QString&) {});
        shell::SetRegistryWriteFailureHandler([](const QString&, const QString&, const QString&) {});
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzzsupport
