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
#include <iterator>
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

// The faults a write meets, each with the Thai line its report starts with.
struct Fault {
    const char* name;
    std::function<std::shared_ptr<void>(const QString&)> inject;
    QString reason;
};
const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"Locked", [](const QString& p) { return std::make_shared<ExclusiveLock>(p); },
         QStringLiteral("ฐานข้อมูลถูกโปรแกรมอื่นใช้งานอยู่")},
        {"NoNewFiles", [](const QString& p) { return std::make_shared<NoNewFiles>(p); },
         QStringLiteral("ไม่สามารถเขียนไฟล์ฐานข้อมูลได้")},
        {"DiskFull", [](const QString&) { return std::make_shared<DiskFull>(); }, QString()},
    };
    return faults;
}

// A person with an event, a place group with a member: the rows the writes touch,
// and the writes, each with the tables it changes. Each fault meets each write in a
// case of its own (a write refused on a locked database waits out the busy time).
class RefusedWrites : public StoreTest {
public:
    static constexpr const char* kWriteNames[] = {"RenameEvent", "EventDetail", "DeleteEvent", "DeletePerson",
                                                  "FormulaSet",  "AddCategory", "AddAtlasPlace", "DeletePlaceMark"};
    static constexpr int kWrites = int(std::size(kWriteNames));

protected:
    struct Write {
        store::Db db;
        QStringList tables;
        std::function<bool()> run;
    };

    void SetUp() override {
        StoreTest::SetUp();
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
        place_.City = QStringLiteral("Nan");
        place_.Country = QStringLiteral("Thailand");
        place_.Long = 100;
        place_.EW = QStringLiteral("E");
        place_.LongN = 47;
        place_.Lat = 18;
        place_.NS = QStringLiteral("N");
        place_.LatN = 47;
        place_.TZ = 7;
        const int placeId = store::AddAtlasPlace(place_);
        ASSERT_GT(placeId, 0);
        ASSERT_EQ(store::AddPlaceToMark(bid, placeId), store::MarkWrite::Done);
        set_.FName = QStringLiteral("ชุดใหม่");
        set_.F[0] = QStringLiteral("SU+MO-AS");

        using store::Db;
        const int32_t pid = saved.id, jid = ev.id;
        place_.City = QStringLiteral("Phrae");
        writes_ = {
            {Db::User, {"PersonJorn"}, [=] { return store::EditDataJorn(jid, QStringLiteral("หมั้น")); }},
            {Db::User, {"PersonJorn"}, [=] { return store::SaveJournalDetail(jid, QStringLiteral("งานเลี้ยง")); }},
            {Db::User, {"PersonJorn"}, [=] { return store::DeleteEvent(jid); }},
            {Db::User, {"Person", "PersonJorn"}, [=] { return store::DeletePerson(pid); }},
            {Db::User, {"FormulaManual"}, [this] { return store::WriteFormulaSet(set_, 0, false) > 0; }},
            {Db::User, {"Category"}, [] { return store::AddCategory(QStringLiteral("ลูกศิษย์ใหม่")); }},
            {Db::Reference, {"Atlas"}, [this] { return store::AddAtlasPlace(place_) > 0; }},
            {Db::Reference, {"PlaceMarks", "PlaceFormula"}, [=] { return store::DeletePlaceMark(bid); }},
        };
        ASSERT_EQ(writes_.size(), size_t(kWrites));
    }
    static QString PathOf(store::Db which) {
        return which == store::Db::User ? store::UserDbPath() : store::ReferenceDbPath();
    }

    store::AtlasRow place_;
    store::FormulaSetRecord set_;
    std::vector<Write> writes_;
};

class RefusedWritesUnderAFault : public RefusedWrites, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RefusedWritesUnderAFault, SayWhyAndChangeNothing) {
    const Fault& t = Faults()[size_t(std::get<0>(GetParam()))];
    const Write& w = writes_[size_t(std::get<1>(GetParam()))];
    const char* name = kWriteNames[std::get<1>(GetParam())];
    const QByteArray before = TablesDigest(w.db, w.tables);
    bool ok = true;
    {
        const auto fault = t.inject(PathOf(w.db));
        ok = w.run();
    }
    EXPECT_FALSE(ok) << t.name << ": " << name;
    const QString why = store::WriteFailureText();
    EXPECT_FALSE(why.isEmpty()) << t.name << ": " << name;
    if (!t.reason.isEmpty()) {
        EXPECT_TRUE(why.startsWith(t.reason)) << t.name << ": " << name << ": " << why.toStdString();
    }
    EXPECT_EQ(TablesDigest(w.db, w.tables), before) << t.name << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(
    EachFaultAndWrite, RefusedWritesUnderAFault,
    ::testing::Combine(::testing::Range(0, int(Faults().size())), ::testing::Range(0, RefusedWrites::kWrites)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return std::string(Faults()[size_t(std::get<0>(info.param))].name) + "_" +
               RefusedWrites::kWriteNames[std::get<1>(info.param)];
    });

// Without a fault each write goes through (in this order) and changes its tables:
// the refusals above watched the right rows.
TEST_F(RefusedWrites, EachGoesThroughWithoutAFaultAndChangesItsTables) {
    for (int i = 0; i < kWrites; ++i) {
        const Write& w = writes_[size_t(i)];
        const QByteArray before = TablesDigest(w.db, w.tables);
        EXPECT_TRUE(w.run()) << kWriteNames[i] << ": " << store::WriteFailureText().toStdString();
        EXPECT_NE(TablesDigest(w.db, w.tables), before) << kWriteNames[i];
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
