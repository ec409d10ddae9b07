// Arbitrary text typed into the atlas window's city, country and state boxes
// (split at tabs): the search built by the window's rules and run on both atlas
// tables, the country completion and the typed place's name. Nothing may crash,
// and a wildcard typed must not widen the search.
#include "fuzz_support.h"

#include "store/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::OpenDatabases();
    if (size > 1024) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList boxes = text.split(QLatin1Char('\t'));
    const QString city = boxes.value(0), country = boxes.value(1), state = boxes.value(2);
    for (store::AtlasTable table : {store::AtlasTable::Atlas, store::AtlasTable::AtlasAll}) {
        const store::AtlasSearch search = store::BuildAtlasSearch(table, false, city, country, state);
        if (search.outcome == store::AtlasSearchOutcome::Run) {
            bool ok = true;
            const QList<store::AtlasRow> rows = store::RunAtlasSearch(search, &ok);
            // A printable ASCII city given alone is a prefix of every row found (or of
            // its Thai name): wildcards in it match only themselves.
            bool printable = !city.isEmpty();
            for (QChar c : city) printable = printable && c.unicode() >= 0x20 && c.unicode() < 0x7F;
            if (ok && printable && country.isEmpty() && state.isEmpty())
                for (const store::AtlasRow& row : rows)
                    if (!row.City.startsWith(city, Qt::CaseInsensitive) && !row.CityThai.startsWith(city, Qt::CaseInsensitive))
                        std::abort();
        }
        store::FirstCountryWithPrefix(table, country);
    }
    store::TypedLocationName(city, country, state);
    return 0;
}
