#pragma once
// Small routines every window shares: opacity, keyboard layout, twips, the glyph
// font, the result box's text, the hourglass, the backup's wait and opening a
// document. The shared routines of each other kind have headers of their own, brought
// in here for the windows that use several of them: the message box
// (messageboxes.h), the date and time boxes' marks (dateboxmarks.h), lists fitted to
// their text (listfitting.h), packed toolbars (toolbarpacking.h) and the placement
// of windows on the screen (windowplacement.h).
#include "shell/ui/dateboxmarks.h"
#include "shell/ui/listfitting.h"
#include "shell/ui/messageboxes.h"
#include "shell/ui/toolbarpacking.h"
#include "shell/ui/windowplacement.h"

#include <QFont>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QUrl;
class QWidget;

namespace store {
struct BackupResult;
}

namespace shellui {

// A backup of the databases as the windows start it. Its own attempt at the lock
// decides: when another instance's backup holds the folder, a window says so and why,
// and shows how long it has waited, while the program stays painted and answers; the
// attempt is made again on a timer (never a sleep on this thread), and the one that
// finds the lock free makes the backup. Closing the window, the longest wait passing
// or the end asked for gives up: the result then says the backup was not made
// (store::BackupBusyText, busy). `beforeWait` runs once, just before any wait starts
// (the quit road writes the session there).
store::BackupResult BackupShowingWait(QWidget* parent, const std::function<void()>& beforeWait = {});

// Opens a page or file with the desktop's program for it (the shell's "Open").
// Tests and unattended runs take the request here instead; the hook returns
// whether it handled the opening.
using OpenHook = std::function<bool(const QUrl& url)>;
void SetOpenHook(OpenHook hook);
bool OpenDocument(const QUrl& url);

// Opacity 20..100 percent; any other value leaves the window as it is. The alpha is
// rounded with halves to even.
void SetFormOpacity(QWidget* window, int percent);

// Thai (0) or English (1) input when a text box gets the focus. The platform's
// input method owns the keyboard layout here, so this deliberately does nothing.
void SetKeyboardLayout(int layout);

// A box whose text goes into a code-page-874 file (the free-style formulas): a
// typed or pasted character the code page cannot hold is taken out again at once,
// and a balloon at the box says which one, instead of a "?" in the file later.
void RefuseOutsideCp874(QLineEdit* box);

// A pane of the vertical splitter that scrolls content up and down (no frame, no
// horizontal bar, content as wide as the pane); named objectName. Whatever of the
// content takes the focus is scrolled into view (an input habit, inputhabits.h).
QScrollArea* AddScrollPane(QSplitter* split, QWidget* content, const QString& objectName);

// A control placed at a design place given in twips (left, top, width, height).
void PlaceInTwips(QWidget* w, int left, int top, int width, int height);

// The symbol font of the lists and glyph labels at a point size.
QFont GlyphFont(double points, bool bold = false);

// A text whose lines end CR LF (stored and composed texts) as a result box shows
// it: each CR LF one line break.
inline QString ForResultBox(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A plain text box's whole text replaced, as setPlainText leaves it: the cursor at
// the start, nothing selected, the first line at the top, no undo history. A box
// already standing that way (the result box after every re-focus) has its text
// swapped in one edit, which lays out only the lines the box shows and its last
// paragraph once (setPlainText lays the last paragraph out twice more).
void ReplacePlainText(QPlainTextEdit* box, const QString& text);

// The hourglass while a handler works; the pointer comes back however it ends.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Layout twips in pixels (15 twips a pixel at 96 dpi).
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace shellui
