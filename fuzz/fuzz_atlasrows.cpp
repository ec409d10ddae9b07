// Arbitrary text as an atlas table source (a header of column names, then rows of
// tab-separated fields): read as the data build reads it, its rows stored in the
// atlas table (inside a transaction undone afterwards) and every row read back
// through the atlas window's search and turned into the place texts. Nothing may
// crash.
#include "fuzz_support.h"

#include "store/atlas.h"
#include "store/database.h"

#include <QSqlQuery>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::OpenDatabases();
    if (size > 8192) return 0;
    const QString path = fuzzsupport::WriteInput(QStringLiteral("Atlas.tsv"), data, size);
    store::TableSource source;
    if (!store::ReadTableSource(path, source)) return 0;

    QSqlDatabase db = store::ReferenceDb();
    if (!db.transaction()) std::abort();
    QStringList marks;
    for (int i = 0; i < source.columns.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery insert(db);
    // The column names are identifiers (the reader checks them); the values are bound.
    if (insert.prepare(QStringLiteral("INSERT INTO Atlas (%1) VALUES (%2)")
                           .arg(source.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        for (const QStringList& row : source.rows) {
            for (int i = 0; i < row.size(); ++i) insert.bindValue(i, row.at(i).isNull() ? QVariant() : QVariant(row.at(i)));
            insert.exec();
        }
    }
    insert.finish();
    const store::AtlasSearch all = store::BuildAtlasSearch(store::AtlasTable::Atlas, true, QString(), QString(), QString());
    for (const store::AtlasRow& row : store::RunAtlasSearch(all)) {
        store::AtlasLongitudeText(row);
        store::AtlasLatitudeText(row);
        store::AtlasLongitudeKey(row);
        store::AtlasLatitudeKey(row);
        store::AtlasZoneKey(row.TZ);
        const store::PlaceFieldTexts fields = store::AtlasRowPlaceFields(row, QStringLiteral("0"));
        store::AtlasPlaceSummary(fields);
        store::AtlasDragTextOf(fields, row.City);
        store::AtlasLocationName(row);
    }
    store::AtlasCountries(store::AtlasTable::Atlas);
    store::AtlasStates(store::AtlasTable::Atlas);
    db.rollback();
    return 0;
}
