#pragma once
// A file the program has just written for the user to read (an export, a listing
// page, a picture), opened for them and never left unseen: with the desktop's
// program for it; when the desktop has none, a page or a text file in the program's
// own browser tab; otherwise the user is told that no program here can open it.
#include <QString>

class QWidget;

namespace shellui {

enum class FileOpened {
    Desktop,      // the desktop's program took it
    BrowserTab,   // shown in the main window's browser tab
    Nothing,      // the user was told why not
};

// The browser tab shows the program's pages (.htm, .html) and text files (.csv, .txt).
FileOpened OpenWrittenFile(QWidget* parent, const QString& path);

// Said when nothing can open the file: its kind and where it is.
QString NoProgramForFileText(const QString& path);

}  // namespace shellui
