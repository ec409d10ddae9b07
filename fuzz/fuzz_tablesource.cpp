// Arbitrary text as one of the shipped table sources (the first byte picks the
// table): read by the source reader and built into a fresh database as the data
// build and the first start do. Nothing may crash.
#include "fuzz_support.h"

#include "store/seed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 8192) return 0;
    struct Source {
        store::Db db;
        const char* folder;
        const char* table;
    };
    static const Source sources[] = {
        {store::Db::User, "user", "Category"},          {store::Db::User, "user", "Place"},
        {store::Db::Reference, "reference", "Atlas"},   {store::Db::Reference, "reference", "Formula"},
        {store::Db::Reference, "reference", "Special"}, {store::Db::Reference, "reference", "SabianSymbols"},
        {store::Db::Reference, "reference", "PlanetaryPicture"},
    };
    const Source& s = sources[data[0] % (sizeof sources / sizeof sources[0])];
    const QDir home(fuzzsupport::Home());
    const QString root = home.filePath(QStringLiteral("sources"));
    for (const char* folder : {"user", "reference"}) {
        QDir dir(root + QLatin1Char('/') + QLatin1String(folder));
        dir.removeRecursively();
        dir.mkpath(QStringLiteral("."));
    }
    const QString path = QStringLiteral("%1/%2/%3.tsv").arg(root, QLatin1String(s.folder), QLatin1String(s.table));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    store::TableSource source;
    store::ReadTableSource(path, source);
    store::BuildDatabase(s.db, home.filePath(QStringLiteral("built.db")), {root});
    return 0;
}
