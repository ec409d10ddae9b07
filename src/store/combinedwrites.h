#pragma once
// SQLite writes a commit's pages one system call per page. On this program's
// machines that costs more than the data: many small writes to the end of a file
// also make the following sync slower than one large write of the same bytes.
//
// UseCombinedWrites makes the process's default SQLite file layer one that joins
// a database file's writes to consecutive offsets into one write, made before any
// other operation on that file (a sync, a read, a lock change, a size, a file
// control, a close). SQLite's order of writes and syncs on each file is kept, so
// a commit is as safe as before, and a write that fails still fails the commit:
// the error then comes from the operation that made the write. Journal and other
// files are written as SQLite writes them, so that a journal is on its way to the
// disk before the database pages it protects.

namespace store {

// Installs the layer once for the process (later calls do nothing). Call before
// the first connection opens; connections opened before keep SQLite's own.
void UseCombinedWrites();

}  // namespace store
