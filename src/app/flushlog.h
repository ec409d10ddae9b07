#pragma once
// The program's timing log for the date step as the user sees it: with
// VELMAR_FLUSH_LOG naming a file, the program writes one line per key press it takes
// and one per flush of the main window to the screen, so that a script driving the
// program with real keys (bench/date_step_xvfb.sh) measures a key press to the last
// flush it caused. Without the variable the program runs as a plain QApplication.
#include <QApplication>

#include <memory>

namespace velmarapp {

// The application object: the logging one when VELMAR_FLUSH_LOG is set (and its
// file opens), the plain one otherwise.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

}  // namespace velmarapp
