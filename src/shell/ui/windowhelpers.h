#pragma once
// Small routines every window shares: the Velmar message box, window opacity,
// keyboard layout and centring.
#include "shell/chartdate.h"

#include <QDate>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QRect>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTableView;

class QScrollArea;
class QSplitter;

class QWidget;
class QUrl;

class QTreeView;

class QToolBar;
class QWidget;

namespace store {
struct BackupResult;
}

namespace shellui {

struct ToolContext;

// One message box titled "Velmar". Returns the button pressed.
QMessageBox::StandardButton VelmarMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The warning every typed date box gives for a date that names no day (month 30,
// 31 April); the box keeps the date it had.
void SayImpossibleDate(QWidget* parent);
// The warning of a tool window's date box for a date outside first..last, with the
// range: the box keeps its date, and a silent refusal would pass for a date taken. A
// text that names no day leaves the date in silence, as an empty box does.
// The boxes that take a typed date carry the reading they apply, and the boxes that
// take a clock time a mark, so that what holds for every such box (the keys of a Thai
// keyboard, the refusal of a date it cannot take) can be checked on every one.
enum class DateBoxKind {
    PickerRow,    // over a picker of the main window (the old Thai year, 1602..2049 Christian-era)
    TypedFrame,   // the typed-date frames: every year as written
    ToolDate,         // a tool window's date (the daily solar-arc table): ReadToolDateText
    ToolDateShort,    // the same with the short years and the year left out (the arc searches' start)
};
void MarkDateBox(QWidget* box, DateBoxKind kind);
std::optional<DateBoxKind> DateBoxKindOf(const QObject* box);
void MarkTimeBox(QWidget* box);
bool IsTimeBox(const QObject* box);

void SayDateRefused(QWidget* parent, shell::DateRefusal refusal, const QDate& first, const QDate& last);

// A backup of the databases as the windows start it. When another instance's
// backup holds the folder, a window says so and why, and shows how long it has
// waited, while the program stays painted and answers; the backup runs once the
// other has ended. Closing the window, or the longest wait passing, gives up: the
// result then says the backup was not made (store::kBackupBusyMessage).
store::BackupResult BackupShowingWait(QWidget* parent);

// The first lines of a failed write's report.
inline const QString kSaveFailedText = QStringLiteral("บันทึกข้อมูลไม่สำเร็จ !");
inline const QString kDeleteFailedText = QStringLiteral("ลบข้อมูลไม่สำเร็จ !");
// A write to a database that failed: the first line and the database's reason
// (store::WriteFailureText), critical icon. Nothing is said to be done after it.
void ReportWriteFailure(QWidget* parent, const QString& firstLine = kSaveFailedText);

// Tests and unattended runs answer the message boxes here instead of a person:
// the hook gets the text and the buttons offered and returns the one to press.
using MessageHook = std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons)>;
void SetMessageHook(MessageHook hook);
// The same with the box's icon, for a test of what kind of message was shown;
// either setter replaces the other's hook.
using IconMessageHook =
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons)>;
void SetIconMessageHook(IconMessageHook hook);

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

// Centred on the screen, 300 twips (20 pixels) above the middle, never above the top;
// placed by PlaceWindow. A window not shown yet is measured after its layout has run.
void CenterForm(QWidget* window);

// The frame the window system puts around a top-level window: its own once it shows,
// else the main window's (every window gets the same title bar), else a title bar of
// kTitleBarAllowance pixels; none for a frameless window.
constexpr int kTitleBarAllowance = 32;
// The room a title bar keeps beside its caption: the window's icon and its buttons.
constexpr int kTitleBarControls = 110;
QMargins WindowFrame(const QWidget* window);
// The screen's free area (panels left out) under a place, else the window's screen's.
QRect AvailableArea(const QWidget* window, const QPoint& at);

// The one way every window, the main window and the tool windows, takes its place
// (shell::PlaceWindow): `wanted` holds the frame's top-left corner and the client's
// size, as the window's own design asks for them; the frame ends up inside the free
// area of the screen under that place, the client cut to fit (never below the
// window's least size), and away from the other open instances of the same tool
// window. A window not shown yet is placed with the frame it is expected to get, and
// once more, the first time it shows, with the frame it really got.
void PlaceWindow(QWidget* window, const QRect& wanted);
// The same with the window's present place and size as the wanted ones.
void PlaceWindow(QWidget* window);

// The size a main window opens in: the screen's available area less the frame the
// window system adds (`frame`: its width and height; empty while it is unknown, when
// a title bar of kTitleBarAllowance pixels is allowed for).
QSize OpeningSize(const QRect& available, const QSize& frame);
// A window just shown, once the window system has framed it: a frame not whole on the
// screen (title bar or close box out of reach) is placed again, and with `wanted` (the
// frame's top-left corner and the client's size, as PlaceWindow takes them) a frame
// elsewhere than wanted is placed there. The window system frames a window after it
// maps it, and a window placed before it was framed can come out with its client where
// its frame was asked to be.
// Nothing is looked at on an X display where no window manager runs
// (WindowManagerRuns).
void KeepWholeOnceFramed(QWidget* window, std::optional<QRect> wanted = std::nullopt);
// Whether a window manager frames the program's windows: on X, the root window names
// a window manager's check window (_NET_SUPPORTING_WM_CHECK) that names itself; on
// every other platform, true.
bool WindowManagerRuns();
// Sizes a top-level window to fill the available area of its screen, frame included,
// at the area's top-left corner.
void FitToScreen(QWidget* window);
// Puts a tool window beside the main window (the context's anchor) at its top: a
// window that would pass the screen's right edge ends there and pushes the main
// window left (never past 0), by the context's MoveMainWindow.
void PlaceBesideMain(QWidget* window, const ToolContext& context);

// Gives a list of uniform rows (every row as tall as its first) rows as tall as a line
// of Thai with marks above and below asks: a first row in Latin letters would
// otherwise make every row as low as the Latin line, and the Thai rows under it would
// lose their upper and lower marks at the row's edges and at the list's frame.
void FitUniformRowsToThai(QTreeView* list);

// Widens each shown column of a list whose header or shown cells need more room
// than the column has, so that no text is cut; a column is never narrowed.
void FitColumnsToText(QTreeView* list);
// The same for a list whose other rows all fit already: only the given runs of rows
// (first and last row of each) and the header are measured. A list whose columns may
// be narrower than its other rows (a column the user narrowed, rows changed
// elsewhere) needs FitColumnsToText; so does a list of more rows than its header
// measures (QHeaderView::resizeContentsPrecision), which FitColumnsToText measures
// only near the rows in view, and a tree whose first column is indented. Without
// measureHeader the header is left out: its captions, font and style are those the
// columns were last fitted to.
void FitColumnsToRows(QTreeView* list, const std::vector<std::pair<int, int>>& runs, bool measureHeader = true);

// A pane of the vertical splitter that scrolls content up and down (no frame, no
// horizontal bar, content as wide as the pane); named objectName. Whatever of the
// content takes the focus is scrolled into view (an input habit, inputhabits.h).
QScrollArea* AddScrollPane(QSplitter* split, QWidget* content, const QString& objectName);

// A control placed at a design place given in twips (left, top, width, height).
void PlaceInTwips(QWidget* w, int left, int top, int width, int height);

// The symbol font of the lists and glyph labels at a point size.
QFont GlyphFont(double points, bool bold = false);

// A list window's grid of glyph rows: the symbol font at 9 points, whole rows chosen one
// at a time, nothing edited, no grid lines, no row header, rows as high as the glyphs'
// line and columns as narrow as their widths say (the header's default minimum would
// widen the first one and push the last value under the scroll bar).
void SetUpGlyphList(QTableView* list);

// A toolbar of small buttons packed into a narrow place, after its buttons were
// added: no handle, margins or gaps, each button `padding` pixels larger than its icon.
void PackToolbar(QToolBar* bar, int padding);

// A toolbar's own small picture: a short text in a rounded frame, on a square of
// `side` pixels, the frame `inset` pixels inside it, the text `pixelSize` high.
QIcon TextIcon(const QString& text, int side, qreal inset, qreal radius, int pixelSize);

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
