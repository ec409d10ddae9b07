#pragma once
// SQLite writes a commit's pages one system call per page. Where that costs more
// than the data (the start-up upgrade of the reference file rewrites most of its
// rows: bench_combinedwrites measures it at more than 1.2 times faster joined), the
// database file's writes to consecutive offsets are joined into one write, made
// before any other operation on that file (a sync, a read, a lock change, a size, a
// file control, a map, a close). SQLite's order of writes and syncs on each file is
// kept, so a commit is as safe as before, and a write that fails still fails the
// commit: the error then comes from the operation that made the write. Journals and
// other files are written as SQLite writes them, so that a journal is on its way to
// the disk before the database pages it protects. The other databases' writes (the
// seed, a person saved), which the joining does not speed up, go as SQLite makes them.
#include <QString>

namespace store {

// The layer's name among SQLite's file layers.
inline constexpr const char* kCombinedWritesLayer = "velmar-combined";

// Installs the layer once for the process as its default file layer (later calls
// do nothing); it joins the writes only of the files chosen below and passes every
// other call to SQLite's own layer. A connection opened before it keeps SQLite's
// own layer (the user database, opened first, is never joined).
void UseCombinedWrites();

// Chooses a main database file whose writes are joined from its next opening on.
void CombineWritesOf(const QString& path);

// Joins the writes of every main database file opened from now on (or, false, only
// of those chosen): for the bench that measures what the joining pays on each write.
void CombineAllWrites(bool all);

// How many joined runs of writes went to their files so far (in the process).
unsigned long long CombinedRuns();

}  // namespace store
