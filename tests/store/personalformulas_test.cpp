// The personal formulas of the user database: kinds, saving without duplicates,
// listing a person with an event, removal with the person or the event, and a
// row's note read and saved.
#include "store/personalformulas.h"
#include "store/records.h"
#include "store_fixture.h"

#include <QSqlQuery>

using namespace store;

namespace {

PersonalFormulaRecord Midpoint(int pid, int jid, int star, int a, int b, int sumpus) {
    PersonalFormulaRecord r;
    r.PID = pid;
    r.JID = jid;
    r.STAR = star;
    r.FACTYPE = 1;
    r.CODE1 = a;
    r.CODE2 = b;
    r.CODE3 = -1;
    r.SUMPUS = sumpus;
    r.SORT = PersonalSortOfRing(star);
    return r;
}

}  // namespace

TEST(PersonalFormulaKinds, TypedTextsDirectionsAndSorts) {
    struct Case {
        const char* text;
        int kind;
    } cases[] = {
        {"SO+MO+JU", 21}, {"SO-MO-JU", 22}, {"SO/MO+JU", 23}, {"SO/MO-JU", 24}, {"SO/MO/JU", 8},
        {"rSO/rMO+", 8},  {"tSO/tMO+J", 9}, {"  SO/MO+JU  ", 23}, {"tSO/tMO+tJU", 9}, {"SO/MO", 8},   {"", 8},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedFormulaKind(QString::fromUtf8(c.text)), c.kind) << c.text;
    EXPECT_EQ(PersonalDirection(2, 1), 5);
    EXPECT_EQ(PersonalDirection(2, 0), 2);
    EXPECT_EQ(PersonalDirection(1, 1), 1);
    EXPECT_EQ(PersonalSortOfRing(0), 0);
    EXPECT_EQ(PersonalSortOfRing(1), 2);
    EXPECT_EQ(PersonalSortOfRing(2), 1);
}

class PersonalFormulaStore : public StoreTest {};

TEST_F(PersonalFormulaStore, SavedFoundRewrittenListedAndDeleted) {
    PersonalFormulaRecord r = Midpoint(7, 0, 0, 0, 1, 123456);
    r.DIRECTION = PersonalDirection(2, 1);
    ASSERT_EQ(FindPersonalFormula(r, true, true), 0);
    const int32_t id = WritePersonalFormula(r);
    ASSERT_NE(id, 0);
    // Saved again: the lunar-arc direction 5 is found, and the rewrite keeps one row.
    EXPECT_EQ(FindPersonalFormula(r, true, true), id);
    r.SUMPUS = 123456;
    EXPECT_EQ(WritePersonalFormula(r, id), id);
    // A person's own row shows with every event; an event's row only with its event.
    PersonalFormulaRecord t = Midpoint(7, 30, 1, 3, 4, 500);
    t.FACTYPE = 0;
    ASSERT_NE(WritePersonalFormula(t), 0);
    EXPECT_EQ(ListPersonalFormulas(7, 0).size(), 1);
    const QList<PersonalFormulaRecord> withEvent = ListPersonalFormulas(7, 30);
    ASSERT_EQ(withEvent.size(), 2);
    EXPECT_EQ(withEvent[0].ID, id);  // SORT 0 before the transit's SORT 2
    EXPECT_EQ(withEvent[1].SORT, 2);
    EXPECT_EQ(withEvent[1].CODE2, 4);
    EXPECT_EQ(ListPersonalFormulas(7, 31).size(), 1);
    EXPECT_TRUE(DeletePersonalFormula(id));
    EXPECT_FALSE(DeletePersonalFormula(id));
    EXPECT_EQ(ListPersonalFormulas(7, 30).size(), 1);
}

TEST_F(PersonalFormulaStore, SeveralRowsSkipDuplicatesInOneSave) {
    const QList<PersonalFormulaRecord> first = {Midpoint(5, 0, 0, 0, 1, 10), Midpoint(5, 0, 0, 2, 3, 20)};
    EXPECT_EQ(AddPersonalFormulas(first), 2);
    // The radix check ignores the event: the same radix midpoint under an event is a duplicate;
    // the transit one is new for event 9 and a duplicate the second time.
    const QList<PersonalFormulaRecord> second = {Midpoint(5, 9, 0, 0, 1, 10), Midpoint(5, 9, 1, 0, 1, 99),
                                                 Midpoint(5, 9, 1, 0, 1, 99)};
    EXPECT_EQ(AddPersonalFormulas(second), 1);
    EXPECT_EQ(ListPersonalFormulas(5, 9).size(), 3);
}

TEST_F(PersonalFormulaStore, RemovedWithTheirEventAndPerson) {
    ASSERT_NE(WritePersonalFormula(Midpoint(3, 0, 0, 0, 1, 1)), 0);
    ASSERT_NE(WritePersonalFormula(Midpoint(3, 44, 1, 0, 1, 2)), 0);
    ASSERT_TRUE(DeleteEvent(44));
    EXPECT_EQ(ListPersonalFormulas(3, 44).size(), 1);
    ASSERT_TRUE(DeletePerson(3));
    EXPECT_TRUE(ListPersonalFormulas(3, 0).isEmpty());
}

TEST_F(PersonalFormulaStore, NoteReadAndSavedByRow) {
    const int32_t id = WritePersonalFormula(Midpoint(8, 0, 0, 3, 4, 100));
    ASSERT_NE(id, 0);
    EXPECT_EQ(ReadFormulaDetail(id), QString());
    // A note with an apostrophe and a line break is stored as given.
    const QString note = QStringLiteral("ดวง's\r\nบรรทัด");
    EXPECT_EQ(SaveFormulaDetail(id, note), FormulaDetailSave::Saved);
    EXPECT_EQ(ReadFormulaDetail(id), note);
    EXPECT_EQ(SaveFormulaDetail(id + 1, QStringLiteral("x")), FormulaDetailSave::NoRow);
    EXPECT_EQ(ReadFormulaDetail(id + 1), QString());

    // A refused update is a failure with its reason, and the stored note stays.
    QSqlQuery trigger(UserDb());
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Formula BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_EQ(SaveFormulaDetail(id, QStringLiteral("new")), FormulaDetailSave::Failed);
    EXPECT_TRUE(WriteFailureText().contains(QStringLiteral("refused")));
    EXPECT_EQ(ReadFormulaDetail(id), note);
}
