#pragma once
// The settings store, addressed the way the program has always addressed it: by
// registry key paths ("HKEY_LOCAL_MACHINE\SOFTWARE\VintrasaVelmar\Option") and value
// names, every value a text. Underneath it is one INI file, Velmar.ini in the data
// folder; the program's own key maps to an INI group ("Option", sub-keys to
// "Option/Sub"), any other key path to a group named after its root and sub-keys.
//
// Failures are silent: a read that finds nothing answers "Error", a write or a key
// creation that cannot happen does nothing. No file stays open between calls.
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace shell {

// The key that holds every option of the program.
inline const QString OptionKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\VintrasaVelmar\\Option");

// What a read answers when the key or the value is missing.
inline const QString RegistryErrorText = QStringLiteral("Error");

// The file behind the store (Velmar.ini in the data folder).
QString RegistryFilePath();

// A damaged or emptied Velmar.ini is dealt with once at start, before anything reads
// it (settingscheck.h).

// Predefined root handles by name ("HKEY_LOCAL_MACHINE" -> 0x80000002); 0 for any other text.
uint32_t RootKeyFromName(const QString& name);

// Splits a key path into its root handle and the sub-key path after the first
// backslash (empty without one). A path that ends with a backslash or does not begin
// with "HKEY_" is reported through the message handler ("Incorrect Format:", two line
// feeds, the path) and gives false; the caller then does nothing.
bool SplitKeyPath(const QString& keyPath, uint32_t& root, QString& subKey);

// The stored text without leading blanks (trailing blanks stay), cut at a NUL;
// "Error" when the key or the value does not exist. A text of any length reads back
// whole. A malformed path or an unknown root gives an empty text.
QString RegGetString(const QString& keyPath, const QString& valueName);

// Writes the text under an existing key; a missing key, a malformed path or a value
// name the store cannot hold ('/' or '\' in it, or empty) writes nothing. True when
// the value is in the file. A file that cannot be written (a data folder that is not
// writable, Velmar.ini that is no file) goes to the write-failure handler.
bool RegSetString(const QString& keyPath, const QString& valueName, const QString& text);
// Writes several texts under one existing key as RegSetString writes each, in one
// write of the file (a first start writes every option: one file write, not one per
// value). A value name the store cannot hold is skipped. True when every value is in
// the file; a failed write goes to the write-failure handler with the first name.
bool RegSetStrings(const QString& keyPath, const QList<QPair<QString, QString>>& values);

// Where a failed write of Velmar.ini is reported: the file, the value name and the
// system's words for the failure (empty when none are known). It is
// called once, then not again until a write succeeds, so that a run of writes (the
// options, the two session values) gives one report. The window layer installs a
// message box (kRegistryWriteFailure); until then it goes to the Qt warning log.
void SetRegistryWriteFailureHandler(
    std::function<void(const QString& file, const QString& valueName, const QString& words)> handler);
// Every write takes "<file>.lock" (platform::ProgramLock), waiting this long for a live
// holder (another instance's write, which takes a moment); a lock nobody holds is taken
// over at once, and one that cannot be taken and is not held fails the write at once.
// Held longer, the write fails with the lock's refusal (Thai, naming it), and the
// writes after it try the lock once until one goes through. An end asked for by the
// system sets the wait to nothing (QuitRoad).
constexpr std::chrono::milliseconds kSettingsLockWait{10000};
// For tests: how long a write waits for the lock.
void SetSettingsLockWait(std::chrono::milliseconds wait);
std::chrono::milliseconds SettingsLockWait();
// The report's first line (Thai).
inline const QString kRegistryWriteFailure = QStringLiteral("บันทึกค่าตั้งค่าของโปรแกรมไม่สำเร็จ !");

// Creates the key and the missing keys above it; an existing key is left as it is.
void RegCreateKeyPath(const QString& keyPath);

// True when the key exists (it holds values or sub-keys, or was created in this run).
bool RegKeyExists(const QString& keyPath);

// Removes one value; nothing happens when it is missing.
void RegDeleteValue(const QString& keyPath, const QString& valueName);

// Removes a key with its values and sub-keys; nothing happens when it is missing.
void RegDeleteKey(const QString& keyPath);

// Where the format message of SplitKeyPath goes. The window layer installs a message
// box; until then (and in tests) it goes to the Qt warning log. An empty function
// restores that default.
void SetRegistryMessageHandler(std::function<void(const QString&)> handler);

}  // namespace shell
