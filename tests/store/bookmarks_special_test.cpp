// Topics of reference formulas and the special formulas over the fixture
// reference database (topics 1 "ความรัก" with formula 5, 2 "การงาน" with 5 and 10;
// three special rows of two pairs: 4.3.2.1, 6.5.7.8, 9.11.10.12).
#include "store/bookmarks.h"
#include "store/lookups.h"
#include "store/special.h"
#include "store_fixture.h"

using namespace store;

namespace {

QList<int32_t> Cids(const QList<BookFormulaRow>& rows) {
    QList<int32_t> out;
    for (const BookFormulaRow& r : rows) out << r.cid;
    return out;
}

QList<SpecialCodes> Codes(const QList<SpecialRow>& rows) {
    QList<SpecialCodes> out;
    for (const SpecialRow& r : rows) out << r.codes;
    return out;
}

}  // namespace

class BookMarkStore : public StoreTest {};

TEST_F(BookMarkStore, TopicsAddedRefusedRenamedAndDeletedWithMembers) {
    const QList<BookMarkTopic> topics = ListBookMarks();
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[0].BookName, QStringLiteral("การงาน"));
    EXPECT_EQ(topics[1].BookName, QStringLiteral("ความรัก"));
    EXPECT_EQ(AddBookMark(QStringLiteral("  การงาน ")), BookMarkResult::Exists);
    EXPECT_EQ(AddBookMark(QStringLiteral("   ")), BookMarkResult::Empty);
    int32_t bid = 0;
    EXPECT_EQ(AddBookMark(QStringLiteral(" สุขภาพ "), &bid), BookMarkResult::Added);
    EXPECT_EQ(ListBookMarks().size(), 3);
    EXPECT_TRUE(RenameBookMark(bid, QStringLiteral("เงิน")));
    EXPECT_FALSE(RenameBookMark(bid, QString()));
    EXPECT_FALSE(RenameBookMark(999, QStringLiteral("x")));

    EXPECT_EQ(BookNamesOfFormula(5), QStringLiteral("การงาน, ความรัก"));
    ASSERT_TRUE(DeleteBookMark(2));
    EXPECT_EQ(BookNamesOfFormula(5), QStringLiteral("ความรัก"));
    EXPECT_TRUE(ListBookFormulas(2).isEmpty());
    // The formula itself stays in the reference list.
    const QList<BookFormulaRow> love = ListBookFormulas(1);
    ASSERT_EQ(love.size(), 1);
    EXPECT_EQ(love[0].code1, 4);
    EXPECT_EQ(love[0].code2, 5);
}

TEST_F(BookMarkStore, MembersAddedOnceAndRemoved) {
    EXPECT_EQ(AddBookFormula(2, 10), BookMarkResult::Exists);
    EXPECT_EQ(AddBookFormula(1, 10), BookMarkResult::Added);
    // 5 is there already, 1 is new, and the second 1 is then a duplicate.
    EXPECT_EQ(AddBookFormulas(2, {5, 1, 1}), 1);
    const QList<BookFormulaRow> work = ListBookFormulas(2);
    EXPECT_EQ(Cids(work), (QList<int32_t>{1, 5, 10}));
    EXPECT_EQ(work[0].code1, 4);
    EXPECT_EQ(work[0].code2, 4);
    EXPECT_EQ(work[0].BID, 2);
    ASSERT_TRUE(RemoveBookFormula(2, 10));
    EXPECT_EQ(Cids(ListBookFormulas(2)), (QList<int32_t>{1, 5}));
    EXPECT_EQ(Cids(ListBookFormulas(1)), (QList<int32_t>{5, 10}));
}

class SpecialStore : public StoreTest {};

TEST_F(SpecialStore, ListedByFactorChoices) {
    const SpecialCodes a{4, 3, 2, 1}, b{6, 5, 7, 8}, c{9, 11, 10, 12};
    struct Case {
        SpecialCodes chosen;
        QList<SpecialCodes> rows;
    } cases[] = {
        {{0, 0, 0, 0}, {a, b, c}},
        {{5, 0, 0, 0}, {b}},      // the first choice looks in all four columns
        {{0, 4, 0, 0}, {}},       // a later choice only from its own column on
        {{0, 0, 0, 1}, {a}},
        {{3, 4, 0, 0}, {a}},      // a pair in either order
        {{0, 0, 12, 10}, {c}},
        {{0, 0, 3, 4}, {a}},      // the last two choices match the first pair too
        {{6, 5, 7, 8}, {b}},
        {{6, 5, 7, 0}, {}},       // exact codes, 0 for none
    };
    for (const Case& k : cases)
        EXPECT_EQ(Codes(ListSpecialByCodes(k.chosen)), k.rows)
            << k.chosen[0] << ' ' << k.chosen[1] << ' ' << k.chosen[2] << ' ' << k.chosen[3];
    EXPECT_EQ(Codes(ListSpecialByMeaning(QStringLiteral(" ความรัก "))), QList<SpecialCodes>{b});
    EXPECT_TRUE(ListSpecialByMeaning(QStringLiteral("%")).isEmpty());
    EXPECT_TRUE(ListSpecialByMeaning(QStringLiteral("  ")).isEmpty());
}

TEST_F(SpecialStore, SavedOnceEditedAndDeleted) {
    // A third factor without a fourth is a pair on a factor; a fourth alone is dropped.
    ASSERT_TRUE(SaveSpecial({4, 5, 9, 0}, QStringLiteral("หนึ่ง")));
    ASSERT_TRUE(SaveSpecial({4, 5, 9, 0}, QStringLiteral("สอง")));
    ASSERT_TRUE(SaveSpecial({4, 5, 0, 9}, QStringLiteral("คู่")));
    ASSERT_TRUE(SaveSpecial({4, 5, 0, 9}, QStringLiteral("คู่ใหม่")));
    const QList<SpecialRow> rows = ListSpecialByCodes({4, 5, 0, 0});
    ASSERT_EQ(Codes(rows), (QList<SpecialCodes>{{4, 5, 0, 0}, {4, 5, 9, 9}}));
    EXPECT_EQ(rows[0].Mean, QStringLiteral("คู่ใหม่"));
    EXPECT_EQ(rows[1].Mean, QStringLiteral("สอง"));
    EXPECT_FALSE(SaveSpecial({0, 5, 0, 0}, QStringLiteral("x")));

    auto code = [](int32_t c) { return QString::number(c); };
    EXPECT_EQ(SpecialFormulaText(rows[0].codes, code), QStringLiteral("4/5"));
    EXPECT_EQ(SpecialFormulaText(rows[1].codes, code), QStringLiteral("4+5-9"));
    EXPECT_EQ(SpecialFormulaText(SpecialCodes{6, 5, 7, 8}, code), QStringLiteral("6.5.7.8"));

    EXPECT_TRUE(UpdateSpecialMeaning({6, 5, 7, 8}, QStringLiteral("ใหม่")));
    EXPECT_EQ(ListSpecialByCodes({6, 5, 7, 8})[0].Mean, QStringLiteral("ใหม่"));
    EXPECT_FALSE(UpdateSpecialMeaning({1, 1, 1, 1}, QStringLiteral("x")));
    EXPECT_TRUE(DeleteSpecial({6, 5, 7, 8}));
    EXPECT_FALSE(DeleteSpecial({6, 5, 7, 8}));
    EXPECT_EQ(ListSpecialByCodes({0, 0, 0, 0}).size(), 4);
}

TEST_F(SpecialStore, ASaveOfTheSamePairsInAnyOrderOverwritesTheStoredRow) {
    // 4.3.2.1 is stored: each of the eight orders the lookups read is the same
    // formula; its codes stay as stored and the text is the one read.
    const SpecialCodes orders[] = {{4, 3, 2, 1}, {3, 4, 2, 1}, {4, 3, 1, 2}, {3, 4, 1, 2},
                                   {2, 1, 4, 3}, {1, 2, 4, 3}, {2, 1, 3, 4}, {1, 2, 3, 4}};
    int n = 0;
    for (const SpecialCodes& c : orders) {
        const QString text = QStringLiteral("ลำดับ %1").arg(++n);
        EXPECT_TRUE(SpecialOfSamePairsExists(c)) << n;
        ASSERT_TRUE(SaveSpecial(c, text)) << n;
        EXPECT_EQ(Codes(ListSpecialByCodes({})), (QList<SpecialCodes>{{4, 3, 2, 1}, {6, 5, 7, 8}, {9, 11, 10, 12}}))
            << n;
        EXPECT_EQ(LookupSpecialMeaning(1, 2, 3, 4), text) << n;
    }
    // Other pairs of the same four points are another formula; so is a pair on a
    // factor beside a pair of the same two.
    EXPECT_FALSE(SpecialOfSamePairsExists({1, 3, 2, 4}));
    ASSERT_TRUE(SaveSpecial({1, 3, 2, 4}, QStringLiteral("อีกสูตร")));
    ASSERT_TRUE(SaveSpecial({4, 5, 0, 0}, QStringLiteral("คู่")));
    ASSERT_TRUE(SaveSpecial({5, 4, 9, 0}, QStringLiteral("คู่บนดาว")));
    ASSERT_TRUE(SaveSpecial({5, 4, 0, 0}, QStringLiteral("คู่ใหม่")));
    EXPECT_EQ(ListSpecialByCodes({}).size(), 6);
    EXPECT_EQ(LookupSpecialMeaning(4, 5, 0, 0), QStringLiteral("คู่ใหม่"));
    EXPECT_EQ(LookupSpecialMeaning(4, 5, 9, 9), QStringLiteral("คู่บนดาว"));
    EXPECT_EQ(LookupSpecialMeaning(1, 2, 3, 4), QStringLiteral("ลำดับ 8"));
}
