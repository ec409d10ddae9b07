#pragma once
// Small file helpers shared by the windows (module modFile): attributes, date, size
// and extension texts, and checked copy, move, delete and folder operations that
// report a failure with a short English message (OK only) and then give up.
//
// The messages and the overwrite question go through handlers the window layer
// installs; until then a message goes to the Qt warning log and the question is
// answered No, so nothing is ever overwritten unasked.
#include <QString>

#include <cstdint>
#include <functional>

namespace shell {

// Where the helpers' failure messages and the overwrite question go. An empty
// function restores the default.
void SetFileMessageHandler(std::function<void(const QString& text)> handler);
void SetFileQuestionHandler(std::function<bool(const QString& text)> askYesNo);

// Attribute numbers as the file listings have always shown them.
enum FileAttr : int {
    AttrNormal = 0, AttrReadOnly = 1, AttrHidden = 2, AttrSystem = 4, AttrVolume = 8,
    AttrDirectory = 16, AttrArchive = 32, AttrAlias = 64
};

// Normal makes the file writable again; read-only takes the write permission away.
// (Hidden and system have no meaning on this platform's files, so there are no setters
// for them.) Every failure is ignored.
void SetNormalAttr(const QString& path);
void SetReadOnlyAttr(const QString& path);

// The attribute number of a path: 16 a folder, 1 no write permission, 2 a name
// beginning with "."; -1 when the path does not exist.
int FileAttributes(const QString& path);
// The name of an attribute number when it is exactly one of the eight; any other
// number as decimal text.
QString AttrName(int attributes);
// AttrName of the path's attributes; "Unknown" when the path does not exist.
QString FileAttrText(const QString& path);

// Last change as "d/M/yyyy HH:mm:ss" (Christian era); empty when there is no file.
QString FileDateText(const QString& path);

// True when the path names an existing file (not a folder).
bool FileExists(const QString& path);

// When the file exists, asks "Overwrite File?" (Yes, No); on Yes deletes it.
// True when the path is free afterwards.
bool ConfirmOverwrite(const QString& path);

// Each reports its failure ("Error creating Directory", "Error removing Directory",
// "Error copying File", "Error deleting File", "Error moving File") and gives false.
bool MakeFolderChecked(const QString& path);
bool RemoveFolderChecked(const QString& path);
// Replaces an existing target; the copy is written beside the target and renamed
// into place only when complete.
bool CopyFileChecked(const QString& source, const QString& target);
// Deletes the files the path matches; the last part may hold the wildcards * and ?.
// Matching nothing is a failure.
bool DeleteFileChecked(const QString& path);
// Copies, then deletes the source.
bool MoveFileChecked(const QString& source, const QString& target);

// Length with a unit: below 1024 bytes "<n>B", below 1048576 "<n / 1024>KB", from
// there "<n / 1048576>MB" (whole numbers, truncated); "0B" when there is no file.
QString FileSizeText(const QString& path);
QString SizeText(int64_t bytes);

// The text after a dot that stands among the last five characters of the name
// (one to four characters after it, the dot nearest the end first); "Unknown" when
// there is none.
QString FileExtension(const QString& name);

}  // namespace shell
