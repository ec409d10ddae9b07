// Writes that the database refuses: another program holding the file locked, a
// folder where no file can be made (as a read-only folder), and a disk that takes
// no more bytes (a file-size limit). Each write says it failed, says why, and
// leaves its tables exactly as they were. Also: control characters typed into a
// name or a note never reach the database.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

#include <sqlite3.h>

#include "exclusive_lock.h"
#include "store/atlas.h"
#include "store/categories.h"
#include "store/formulamanual.h"
#include "store/records.h"
#include "store_fixture.h"

namespace {

using testsupport::ExclusiveLock;

// No file can be made beside the database: a folder stands where SQLite creates
// its journal. (Root ignores a read-only folder's permissions; this refuses the
// same writes for every user.)
struct NoNewFiles {
    QString path;
    explicit NoNewFiles(const QString& db) : path(db + QStringLiteral("-journal")) { QDir().mkdir(path); }
    ~NoNewFiles() { QDir(path).removeRecursively(); }
};

// A full disk: no file of this process may grow past a few hundred bytes (the
// signal that would end the process is ignored, so the write fails instead).
struct DiskFull {
    rlimit before{};
    void (*handler)(int) = nullptr;
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &before);
        handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 600;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }
};

// Every row of the tables, in key order, as one digest.
QByteArray TablesDigest(store::Db which, const QStringList& tables) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : tables) {
        QSqlQuery q = store::Exec(which, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        EXPECT_TRUE(q.isActive()) << table.toStdString();
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c) hash.addData(q.value(c).toString().toUtf8() + '\x1f');
        hash.addData(QByteArrayView("\x1e"));
    }
    return hash.result();
}

using WriteFailures = StoreTest;

TEST_F(WriteFailures, RefusedWritesSayWhyAndChangeNothing) {
    // A person with an event, a place group with a member: the rows the writes touch.
    store::PersonRecord person;
    person.name = QStringLiteral("ทดสอบ ล็อก");
    person.birthDate = QDate(1990, 5, 1);
    person.birthTime = QStringLiteral("10:30");
    const store::WriteResult saved = store::SaveData(person);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    store::EventRecord event;
    event.personId = saved.id;
    event.name = QStringLiteral("แต่งงาน");
    event.date = QDate(2015, 2, 14);
    event.time = QStringLiteral("09:00");
    const store::WriteResult ev = store::SaveDataJorn(event);
    ASSERT_TRUE(ev.ok && ev.id > 0);
    ASSERT_EQ(store::CreatePlaceMark(QStringLiteral("ทริป")), store::MarkWrite::Done);
    int bid = 0;
    for (const store::PlaceMark& g : store::PlaceMarkGroups())
        if (g.PlaceName == QStringLiteral("ทริป")) bid = g.BID;
    ASSERT_GT(bid, 0);
    store::AtlasRow place;
    place.City = QStringLiteral("Nan");
    place.Country = QStringLiteral("Thailand");
    place.Long = 100;
    place.EW = QStringLiteral("E");
    place.LongN = 47;
    place.Lat = 18;
    place.NS = QStringLiteral("N");
    place.LatN = 47;
    place.TZ = 7;
    const int placeId = store::AddAtlasPlace(place);
    ASSERT_GT(placeId, 0);
    ASSERT_EQ(store::AddPlaceToMark(bid, placeId), store::MarkWrite::Done);
    store::FormulaSetRecord set;
    set.FName = QStringLiteral("ชุดใหม่");
    set.F[0] = QStringLiteral("SU+MO-AS");

    using store::Db;
    struct Write {
        const char* name;
        Db db;
        QStringList tables;
        std::function<bool()> run;
    };
    const int32_t pid = saved.id, jid = ev.id;
    place.City = QStringLiteral("Phrae");
    const Write writes[] = {
        {"rename event", Db::User, {"PersonJorn"}, [&] { return store::EditDataJorn(jid, QStringLiteral("หมั้น")); }},
        {"event detail", Db::User, {"PersonJorn"}, [&] { return store::SaveJournalDetail(jid, QStringLiteral("งานเลี้ยง")); }},
        {"delete event", Db::User, {"PersonJorn"}, [&] { return store::DeleteEvent(jid); }},
        {"delete person", Db::User, {"Person", "PersonJorn"}, [&] { return store::DeletePerson(pid); }},
        {"formula set", Db::User, {"FormulaManual"}, [&] { return store::WriteFormulaSet(set, 0, false) > 0; }},
        {"add category", Db::User, {"Category"}, [&] { return store::AddCategory(QStringLiteral("ลูกศิษย์ใหม่")); }},
        {"add atlas place", Db::Reference, {"Atlas"}, [&] { return store::AddAtlasPlace(place) > 0; }},
        {"delete place mark", Db::Reference, {"PlaceMarks", "PlaceFormula"}, [&] { return store::DeletePlaceMark(bid); }},
    };
    const auto path = [](Db which) { return which == Db::User ? store::UserDbPath() : store::ReferenceDbPath(); };

    struct Target {
        const char* name;
        std::function<std::shared_ptr<void>(const QString&)> inject;
        QString reason;  // the Thai line of the report
    } targets[] = {
        {"locked", [](const QString& p) { return std::make_shared<ExclusiveLock>(p); },
         QStringLiteral("ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่")},
        {"no new files", [](const QString& p) { return std::make_shared<NoNewFiles>(p); },
         QStringLiteral("ไม่สามารถเขียนไฟล์ฐานข้อมูลได้")},
        {"disk full", [](const QString&) { return std::make_shared<DiskFull>(); }, QString()},
    };
    for (const Target& t : targets) {
        for (const Write& w : writes) {
            const QByteArray before = TablesDigest(w.db, w.tables);
            bool ok = true;
            {
                const auto fault = t.inject(path(w.db));
                ok = w.run();
            }
            EXPECT_FALSE(ok) << t.name << ": " << w.name;
            const QString why = store::WriteFailureText();
            EXPECT_FALSE(why.isEmpty()) << t.name << ": " << w.name;
            if (!t.reason.isEmpty()) {
                EXPECT_TRUE(why.startsWith(t.reason)) << t.name << ": " << w.name << ": " << why.toStdString();
            }
            EXPECT_EQ(TablesDigest(w.db, w.tables), before) << t.name << ": " << w.name;
        }
    }
    // Without a fault each write goes through (in this order) and changes its
    // tables: the checks above watched the right rows.
    for (const Write& w : writes) {
        const QByteArray before = TablesDigest(w.db, w.tables);
        EXPECT_TRUE(w.run()) << w.name << ": " << store::WriteFailureText().toStdString();
        EXPECT_NE(TablesDigest(w.db, w.tables), before) << w.name;
    }
}

// A person or an event the database does not take: the report the window shows
// after "บันทึกข้อมูลไม่สำเร็จ !" is the Thai reason and the file, never the
// database's English alone.
TEST_F(WriteFailures, PersonAndEventSavesNameTheReasonAndTheFile) {
    store::PersonRecord person;
    person.name = QStringLiteral("ทดสอบ เต็ม");
    person.birthDate = QDate(1990, 5, 1);
    person.birthTime = QStringLiteral("10:30");
    const store::WriteResult saved = store::SaveData(person);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    store::PersonRecord other = person;
    other.name = QStringLiteral("คนใหม่");
    store::EventRecord event;
    event.personId = saved.id;
    event.name = QStringLiteral("แต่งงาน");
    event.date = QDate(2015, 2, 14);
    event.time = QStringLiteral("09:00");

    const QString fileLine = QStringLiteral("ไฟล์: ") + QDir::toNativeSeparators(store::UserDbPath());
    const QStringList reasons{QStringLiteral("ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่"), QStringLiteral("พื้นที่บันทึกข้อมูลเต็ม"),
                              QStringLiteral("ไม่สามารถเขียนไฟล์ฐานข้อมูลได้")};
    struct Write {
        const char* name;
        std::function<store::WriteResult()> run;
    } writes[] = {
        {"new person", [&] { return store::SaveData(other); }},
        {"changed person", [&] { return store::UpdateData(saved.id, other); }},
        {"event", [&] { return store::SaveDataJorn(event); }},
    };
    for (const bool locked : {true, false}) {
        for (const Write& w : writes) {
            const QByteArray before = TablesDigest(store::Db::User, {"Person", "PersonJorn"});
            store::WriteResult r;
            {
                std::shared_ptr<void> fault;
                if (locked) fault = std::make_shared<ExclusiveLock>(store::UserDbPath());
                else fault = std::make_shared<DiskFull>();
                r = w.run();
            }
            const char* how = locked ? "locked" : "disk full";
            EXPECT_FALSE(r.ok) << how << ": " << w.name;
            const QStringList lines = r.error.split(QStringLiteral("\r\n"));
            ASSERT_EQ(lines.size(), 2) << how << ": " << w.name << ": " << r.error.toStdString();
            EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(),
                                    [&](const QString& reason) { return lines[0].startsWith(reason); }))
                << how << ": " << w.name << ": " << lines[0].toStdString();
            EXPECT_EQ(lines[1], fileLine);
            EXPECT_EQ(TablesDigest(store::Db::User, {"Person", "PersonJorn"}), before) << how << ": " << w.name;
        }
    }
}

TEST_F(WriteFailures, ControlCharactersTypedIntoNamesAndNotesAreDropped) {
    const QString nul(QChar(0));
    store::PersonRecord person;
    person.name = QStringLiteral("สม") + nul + QStringLiteral("ชาย\x01\t\x7f");
    person.birthDate = QDate(1983, 3, 2);
    person.birthTime = QStringLiteral("06:15");
    person.note = QStringLiteral("บรรทัดแรก\r\nบรรทัด") + nul + QStringLiteral("สอง\x1b");
    person.notePlainText = person.note;
    const store::WriteResult saved = store::SaveData(person);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(store::StoredPersonName(saved.id).value_or(QString()), QStringLiteral("สมชาย"));
    EXPECT_EQ(store::LoadPersonNote(saved.id), QStringLiteral("บรรทัดแรก\r\nบรรทัดสอง")) << "line breaks stay";

    store::EventRecord event;
    event.personId = saved.id;
    event.name = QStringLiteral("ย้าย\x02บ้าน");
    event.date = QDate(2020, 1, 1);
    event.time = QStringLiteral("12:00");
    const store::WriteResult ev = store::SaveDataJorn(event);
    ASSERT_TRUE(ev.ok);
    EXPECT_EQ(store::FindJornIdByNote(saved.id, QStringLiteral("ย้ายบ้าน")), ev.id);
    ASSERT_TRUE(store::SaveJournalDetail(ev.id, QStringLiteral("ก") + nul + QStringLiteral("\nข")));
    EXPECT_EQ(store::LookupJournalDetail(ev.id), QStringLiteral("ก\nข"));
    ASSERT_TRUE(store::EditDataJorn(ev.id, QStringLiteral("ย้าย\x85งาน")));
    EXPECT_EQ(store::FindJornIdByNote(saved.id, QStringLiteral("ย้ายงาน")), ev.id) << "a C1 code too";

    ASSERT_TRUE(store::AddCategory(QStringLiteral("ลูกศิษย์") + nul + QStringLiteral("ใหม่")));
    EXPECT_GT(store::FindCategoryByName(QStringLiteral("ลูกศิษย์ใหม่")), 0);
    // A name of control characters only is no name.
    store::EventRecord blank = event;
    blank.name = QStringLiteral("\x01\x02");
    EXPECT_FALSE(store::SaveDataJorn(blank).ok);
}

}  // namespace
