#pragma once
// The program's entry procedure and the process-wide values it sets.
#include "shell/ui/appcontext.h"

#include <functional>

namespace shellui {

class divAdudozu;

// Program build version (major, minor, revision).
struct BuildVersion { int major = 1, minor = 0, revision = 1; };

// The message boxes of the settings layer and the file helpers (Velmar boxes).
void InstallMessageHandlers();

// The entry procedure: data path, databases, version texts, then the splash
// window, which brings up the main window filled by `composition` (it must outlive
// the program's windows). Returns false when the program must end.
bool Main(const BuildVersion& version, const MainWindowComposition& composition);

// Creates the main window and starts loading it step by step (progress after each
// step); the window shows itself when it is complete. A second call while it loads
// does nothing more; after it has loaded, a hidden window is shown.
divAdudozu* ShowMainWindow(std::function<void(int done, int total)> progress = {});

}  // namespace shellui
