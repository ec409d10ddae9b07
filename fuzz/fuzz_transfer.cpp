// Arbitrary bytes as a transfer file (another data file of this system): opened
// as the transfer window opens it, its persons, events and categories listed and
// every person imported into the user database (the imported rows removed again
// afterwards). Nothing may crash.
#include "fuzz_support.h"

#include "store/database.h"
#include "store/secondfile.h"

#include <QSqlQuery>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::OpenDatabases();
    if (size > 65536) return 0;
    static const qlonglong lastPerson = [] {
        QSqlQuery q(store::UserDb());
        return q.exec(QStringLiteral("SELECT MAX(PersonID) FROM Person")) && q.next() ? q.value(0).toLongLong() : 0;
    }();
    const QString path = fuzzsupport::WriteInput(QStringLiteral("transfer.db"), data, size);
    if (!store::OpenTransferFile(path)) return 0;
    const QSqlDatabase source = store::TransferDb();
    const store::TransferListing persons = store::ListTransferPersons(source, true, 0, QString());
    store::ListTransferPersons(source, false, 2, QStringLiteral("a"));
    store::ListFilterCategories(source);
    QList<int32_t> ids;
    for (const store::ListRow& row : persons.rows) {
        const int32_t id = row.value(1).toInt();
        store::ListTransferEvents(source, id);
        ids << id;
    }
    store::CopyPersons(source, store::UserDb(), ids);
    store::CloseTransferFile();
    QSqlQuery clean(store::UserDb());
    clean.prepare(QStringLiteral("DELETE FROM PersonJorn WHERE PersonID > ?"));
    clean.bindValue(0, lastPerson);
    clean.exec();
    clean.prepare(QStringLiteral("DELETE FROM Person WHERE PersonID > ?"));
    clean.bindValue(0, lastPerson);
    clean.exec();
    return 0;
}
