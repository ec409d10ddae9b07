// Arbitrary bytes as the recent-persons file UserRecentData.txt: read, a row
// refreshed and one removed as the person panel does, written and read again.
// Nothing may crash.
#include "fuzz_support.h"

#include "store/recent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    const QString path = fuzzsupport::WriteInput(QStringLiteral("UserRecentData.txt"), data, size);
    store::RecentList list;
    list.LoadRecentList(path);
    if (!list.isEmpty()) {
        list.UpdateWorkingListRow(list.rows().back());
        list.RemoveRow(int(size % 13) - 1);
    }
    const QString again = QDir(fuzzsupport::Home()).filePath(QStringLiteral("recent-again.txt"));
    QFile::remove(again);
    if (list.SaveRecentList(again)) {
        store::RecentList reread;
        reread.LoadRecentList(again);
    }
    return 0;
}
