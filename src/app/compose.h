#pragma once
// The program's one composition root: what it registers before its entry procedure
// (the glyph fonts, the tool windows, the menu commands) and what fills its main
// window (the libraries' parts, attached in one order and checked complete). The
// program, the benchmarks and the window tests all start through it.
#include "shell/ui/divadudozu.h"

#include <QStringList>
#include <vector>

namespace velmarapp {

// The libraries' registrations: the glyph fonts, the tool windows the main window
// opens by name, their hand-back picks, the menu commands. Call after
// the QApplication exists; calling again registers the same again.
void RegisterLibraries();

// Every library's hand-back picks in shell::HandBackKinds(). The only registration of
// kinds: a refused one (a kind below the first pick's, a missing plan, a kind and
// sender registered twice) stops the program. Part of RegisterLibraries; the window
// and plan tests call it as they start. Calling again adds nothing.
void RegisterHandBackKinds();

// The libraries' hand-back steps by name in shellui::HandBackSteps(): the wheel's, the
// chart moments', the picture tools' and the search windows'. The only registration
// of steps: a refused one (an empty name, a missing function, a name registered
// twice) stops the program. Part of RegisterHandBackKinds; the plan tests call it
// alone. Calling again adds nothing.
void RegisterHandBackSteps();

// One library's attach step for the main window.
struct AttachStep {
    const char* name;
    void (*attach)(shellui::divAdudozu& main);
};

// The program's attach steps in the order the program runs them.
const std::vector<AttachStep>& ProgramAttachSteps();

// The parts the program asks its main window for (part<T>()) that `main` lacks.
QStringList MissingParts(const shellui::divAdudozu& main);

// Fills a main window by running attach steps in order; CheckParts stops the
// program, naming them, when parts are missing once the window is complete.
class Composition : public shellui::MainWindowComposition {
public:
    explicit Composition(std::vector<AttachStep> steps = ProgramAttachSteps()) : steps_(std::move(steps)) {}
    void AttachParts(shellui::divAdudozu& main) const override;
    void CheckParts(shellui::divAdudozu& main) const override;

private:
    std::vector<AttachStep> steps_;
};

// The program's composition, for every main window it makes.
const Composition& ProgramComposition();

}  // namespace velmarapp
