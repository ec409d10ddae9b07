// Arbitrary rows of the formula-set table FormulaManual (the input's lines are the
// name, the nine formulas, the nine rings and the nine show flags, stored as the
// texts they are, as a damaged or foreign file may hold them): read back by the
// set readers and loaded as the user-point and special-point sets. Nothing may
// crash.
#include "fuzz_support.h"

#include "formula/formulasets.h"
#include "store/database.h"
#include "store/formulamanual.h"

#include <QSqlQuery>
#include <QVariant>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::OpenDatabases();
    if (size > 4096) return 0;
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QLatin1Char('\n'));
    QStringList columns{QStringLiteral("PID"), QStringLiteral("FName")};
    for (const char* prefix : {"F", "P", "i"})
        for (int k = 0; k < store::kFormulaSetSize; ++k) columns << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
    QStringList marks;
    for (int c = 0; c < columns.size(); ++c) marks << QStringLiteral("?");

    QSqlDatabase db = store::UserDb();
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO FormulaManual (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        std::abort();
    for (int c = 0; c < columns.size(); ++c) {
        // A line that is a whole number is stored as one; a missing line as NULL.
        const QString value = lines.value(c - 1, QString());
        bool number = false;
        const qlonglong n = value.toLongLong(&number);
        insert.bindValue(c, c == 0 ? QVariant(qlonglong(size % 3)) : number ? QVariant(n) : value.isNull() ? QVariant() : QVariant(value));
    }
    if (!insert.exec()) return 0;
    const int fid = insert.lastInsertId().toInt();
    insert.finish();

    store::ReadFormulaSet(fid);
    const QString name = lines.value(0);
    store::ReadFormulaSetByName(name);
    store::ListFormulaSets(2, QString::number(size % 3));
    auto state = std::make_unique<formula::FormulaState>();
    formula::LoadManualFormula(*state, fid);
    formula::LoadFormulaSet(*state, name);
    store::DeleteFormulaSet(fid);
    return 0;
}
