#include "combinedwrites.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace store {

namespace {

// The longest run of writes held before it goes to the file. SQLite's own Unix
// layer takes at most 128 KiB less one byte in one write (larger ones it cuts
// short); 64 KiB already gives the large write's speed.
constexpr int kMaxRun = 1 << 16;

// A file of the layer: its own part, then the file of SQLite's own layer.
struct File {
    sqlite3_file base;        // pMethods: kMethods, or null when the open failed early
    sqlite3_file* real;       // SQLite's own file, right after this part
    bool combine;             // a main database file chosen for joining: its writes are joined
    char* run;                // the writes held, for the bytes at runAt
    int runSize;
    sqlite3_int64 runAt;
};

constexpr int kRealOffset = int((sizeof(File) + 7) & ~size_t(7));

sqlite3_vfs* g_real = nullptr;   // SQLite's default layer, under this one

// The main database files whose writes are joined, by full path (as SQLite names
// them when it opens them), or every one.
struct Choice {
    std::mutex lock;
    std::set<std::string> paths;
    bool all = false;
};
Choice& Chosen() {
    static Choice choice;
    return choice;
}

bool Joined(const char* name) {
    if (!name) return false;
    Choice& c = Chosen();
    const std::lock_guard<std::mutex> hold(c.lock);
    return c.all || c.paths.count(name) > 0;
}

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* RealMethods(File* f) { return f->real->pMethods; }

// The runs of joined writes written so far (CombinedRuns).
std::atomic<unsigned long long> g_runs{0};

// Writes what is held; SQLITE_OK or the write's error. What was held is dropped
// either way: a failed write is reported once, as SQLite's own would be.
int Flush(File* f) {
    if (f->runSize == 0) return SQLITE_OK;
    g_runs.fetch_add(1, std::memory_order_relaxed);
    const int size = f->runSize;
    f->runSize = 0;
    return RealMethods(f)->xWrite(f->real, f->run, size, f->runAt);
}

// SQLite's own method of the file, called once what is held is written.
template <auto Method, typename... Args>
int Flushed(sqlite3_file* file, Args... args) {
    File* f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return (RealMethods(f)->*Method)(f->real, args...);
}

// SQLite's own method of the file, for methods that neither read nor change it.
template <auto Method, typename... Args>
int Own(sqlite3_file* file, Args... args) {
    File* f = Of(file);
    return (RealMethods(f)->*Method)(f->real, args...);
}

int Close(sqlite3_file* file) {
    File* f = Of(file);
    const int flushed = Flush(f);
    const int closed = RealMethods(f)->xClose(f->real);
    std::free(f->run);
    f->run = nullptr;
    return flushed != SQLITE_OK ? flushed : closed;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Flushed<&sqlite3_io_methods::xRead>(file, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File* f = Of(file);
    if (!f->combine) return RealMethods(f)->xWrite(f->real, buffer, amount, offset);
    if (f->runSize > 0 && offset == f->runAt + f->runSize && amount <= kMaxRun - f->runSize) {
        std::memcpy(f->run + f->runSize, buffer, size_t(amount));
        f->runSize += amount;
        return SQLITE_OK;
    }
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    if (amount > kMaxRun / 2) return RealMethods(f)->xWrite(f->real, buffer, amount, offset);
    if (!f->run) {
        f->run = static_cast<char*>(std::malloc(kMaxRun));
        if (!f->run) return RealMethods(f)->xWrite(f->real, buffer, amount, offset);
    }
    std::memcpy(f->run, buffer, size_t(amount));
    f->runSize = amount;
    f->runAt = offset;
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) { return Flushed<&sqlite3_io_methods::xTruncate>(file, size); }

int Sync(sqlite3_file* file, int flags) { return Flushed<&sqlite3_io_methods::xSync>(file, flags); }

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Flushed<&sqlite3_io_methods::xFileSize>(file, size); }

int Lock(sqlite3_file* file, int level) { return Flushed<&sqlite3_io_methods::xLock>(file, level); }

// The lock is let go even when the held writes fail: the error is still the call's.
int Unlock(sqlite3_file* file, int level) {
    File* f = Of(file);
    const int flushed = Flush(f);
    const int unlocked = RealMethods(f)->xUnlock(f->real, level);
    return flushed != SQLITE_OK ? flushed : unlocked;
}

int CheckReservedLock(sqlite3_file* file, int* out) { return Own<&sqlite3_io_methods::xCheckReservedLock>(file, out); }

// A file control may stand for a sync (with synchronous=OFF SQLite sends
// SQLITE_FCNTL_SYNC_OMITTED where the sync would be), so it writes what is held.
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Flushed<&sqlite3_io_methods::xFileControl>(file, op, arg);
}

int SectorSize(sqlite3_file* file) { return Own<&sqlite3_io_methods::xSectorSize>(file); }

int DeviceCharacteristics(sqlite3_file* file) { return Own<&sqlite3_io_methods::xDeviceCharacteristics>(file); }

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    File* f = Of(file);
    if (RealMethods(f)->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return RealMethods(f)->xShmMap(f->real, region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    File* f = Of(file);
    if (RealMethods(f)->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return RealMethods(f)->xShmLock(f->real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    File* f = Of(file);
    if (RealMethods(f)->iVersion >= 2) RealMethods(f)->xShmBarrier(f->real);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    File* f = Of(file);
    if (RealMethods(f)->iVersion < 2) return SQLITE_OK;
    return RealMethods(f)->xShmUnmap(f->real, deleteFlag);
}

// A mapped page must show what was written to it.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    File* f = Of(file);
    *out = nullptr;
    if (RealMethods(f)->iVersion < 3) return SQLITE_OK;
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return RealMethods(f)->xFetch(f->real, offset, amount, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    File* f = Of(file);
    if (RealMethods(f)->iVersion < 3) return SQLITE_OK;
    return RealMethods(f)->xUnfetch(f->real, offset, page);
}

constexpr sqlite3_io_methods kMethods = {
    3,        Close,          Read,     Write,     Truncate, Sync,     FileSize,
    Lock,     Unlock,         CheckReservedLock,   FileControl,        SectorSize,
    DeviceCharacteristics,    ShmMap,   ShmLock,   ShmBarrier,         ShmUnmap,
    Fetch,    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = Of(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    f->real->pMethods = nullptr;
    f->combine = (flags & SQLITE_OPEN_MAIN_DB) != 0 && Joined(name);
    f->run = nullptr;
    f->runSize = 0;
    f->runAt = 0;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed.
    if (f->real->pMethods) f->base.pMethods = &kMethods;
    return rc;
}

// The rest is SQLite's own layer's, called with that layer.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_real->xDlError(g_real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))() { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    if (g_real->iVersion >= 2 && g_real->xCurrentTimeInt64) return g_real->xCurrentTimeInt64(g_real, out);
    double days = 0;
    const int rc = g_real->xCurrentTime(g_real, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return g_real->iVersion >= 3 ? g_real->xSetSystemCall(g_real, name, call) : SQLITE_NOTFOUND;
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name) {
    return g_real->iVersion >= 3 ? g_real->xGetSystemCall(g_real, name) : nullptr;
}
const char* NextSystemCall(sqlite3_vfs*, const char* name) {
    return g_real->iVersion >= 3 ? g_real->xNextSystemCall(g_real, name) : nullptr;
}

sqlite3_vfs g_layer{};

}  // namespace

void UseCombinedWrites() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_initialize() != SQLITE_OK) return;
        g_real = sqlite3_vfs_find(nullptr);
        if (!g_real) return;
        g_layer.iVersion = 3;
        g_layer.szOsFile = kRealOffset + g_real->szOsFile;
        g_layer.mxPathname = g_real->mxPathname;
        g_layer.zName = kCombinedWritesLayer;
        g_layer.xOpen = Open;
        g_layer.xDelete = Delete;
        g_layer.xAccess = Access;
        g_layer.xFullPathname = FullPathname;
        g_layer.xDlOpen = DlOpen;
        g_layer.xDlError = DlError;
        g_layer.xDlSym = DlSym;
        g_layer.xDlClose = DlClose;
        g_layer.xRandomness = Randomness;
        g_layer.xSleep = Sleep;
        g_layer.xCurrentTime = CurrentTime;
        g_layer.xGetLastError = GetLastError;
        g_layer.xCurrentTimeInt64 = CurrentTimeInt64;
        g_layer.xSetSystemCall = SetSystemCall;
        g_layer.xGetSystemCall = GetSystemCall;
        g_layer.xNextSystemCall = NextSystemCall;
        sqlite3_vfs_register(&g_layer, 1);
    });
}

void CombineWritesOf(const QString& path) {
    const QFileInfo file(path);
    Choice& c = Chosen();
    const std::lock_guard<std::mutex> hold(c.lock);
    // SQLite names a file by its absolute path with links followed (as the canonical
    // path has them, once the file exists).
    c.paths.insert(file.absoluteFilePath().toStdString());
    if (const QString canonical = file.canonicalFilePath(); !canonical.isEmpty()) c.paths.insert(canonical.toStdString());
}

unsigned long long CombinedRuns() { return g_runs.load(std::memory_order_relaxed); }

void CombineAllWrites(bool all) {
    Choice& c = Chosen();
    const std::lock_guard<std::mutex> hold(c.lock);
    c.all = all;
}

}  // namespace store
