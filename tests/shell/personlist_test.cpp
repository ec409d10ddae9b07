// The person panel's rules: list sorting by column and "New", the rows that load
// through the typed-date boxes, a row's category and place positions, and the list
// heights of the size button.
#include "shell/personlist.h"

#include <gtest/gtest.h>

using shell::ListSort;

TEST(PersonList, SortingTurnsOverAndChoosesItsKey) {
    EXPECT_EQ(shell::PersonListOrder(10), (ListSort{10, false})) << "newest first";
    EXPECT_EQ(shell::PersonListOrder(9), (ListSort{9, true}));
    // column: 2 the name, 3 the shown date (sorted by the hidden date key), others keep.
    struct Case { ListSort from; int column; ListSort to; } cases[] = {
        {{10, false}, 2, {2, true}},  {{2, true}, 2, {2, false}}, {{2, false}, 3, {9, true}},
        {{9, true}, 1, {9, false}},   {{9, false}, 10, {9, true}}, {{2, true}, 0, {2, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::ColumnClickSort(c.from, c.column), c.to) << c.column;
    // "New" twice gives the first order back.
    const ListSort start{2, true};
    EXPECT_EQ(shell::NewestToggle(start), (ListSort{10, false}));
    EXPECT_EQ(shell::NewestToggle(shell::NewestToggle(shell::PersonListOrder(10))), shell::PersonListOrder(10));
}

TEST(PersonList, RowsOfTypedDatesAndTheirPositions) {
    const auto row = [](const char* shown, const char* category = "1", const char* place = "2") {
        store::ListRow r(11);
        r[3] = QString::fromUtf8(shown);
        r[4] = QStringLiteral("1983-01-05");
        r[7] = QString::fromLatin1(category);
        r[8] = QString::fromLatin1(place);
        return r;
    };
    struct Case { const char* shown; bool personList, typed; } cases[] = {
        {"5-01-2526  08:30", true, false},  {"5/1/1500  08:30", true, true},  {"5/1/1500  08:30", false, true},
        {"1-01-2143  00:00", true, true},   {"1-01-2143  00:00", false, false}, {"1-01-2144  00:00", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::IsTypedDateRow(row(c.shown), c.personList), c.typed) << c.shown;
    const std::vector<int> ids = {1, 2, 5, 3};
    EXPECT_EQ(shell::CategoryPosition(ids, QStringLiteral("5")), 2);
    EXPECT_EQ(shell::CategoryPosition(ids, QStringLiteral("9")), 0) << "no match: the first entry";
    EXPECT_EQ(shell::CategoryPosition(ids, QString()), 0);
    EXPECT_EQ(shell::RowPlacePosition(row("", "1", "79")), 78);
    EXPECT_EQ(shell::RowPlacePosition(row("", "1", "x")), -1);
    EXPECT_EQ(shell::RowStoredDate(row("")), QDate(1983, 1, 5));
}

TEST(PersonList, SizeButtonSwitchesTheHeights) {
    struct Case { bool up, top; const char* caption; int person, events; } cases[] = {
        {true, true, "v", 1350, 3030}, {false, true, "^", 3030, 1350},
        {true, false, "v", 2030, 4750}, {false, false, "^", 4290, 2495},
    };
    for (const Case& c : cases) {
        const shell::ListHeights h = shell::SwitchListHeights(c.up, c.top);
        EXPECT_EQ(h.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(h.personHeight, c.person);
        EXPECT_EQ(h.eventHeight, c.events);
    }
    EXPECT_EQ(shell::DetailForSave(QStringLiteral(" a,b ")), QStringLiteral("a b"));
    EXPECT_EQ(shell::DetailForSave(QStringLiteral(" , ")), QStringLiteral(" "));
    EXPECT_EQ(shell::TransitHeadingAfterLoad(QStringLiteral("ทินวรรษ 2563")), QStringLiteral("ดวงจร"));
}

// The event frame's proposed name: the selected event's name, else a transit heading
// that names something (not the plain title, not ending in a year), cut before
// " (" in typed-date mode; nothing gives "ดวงจร"; a new name gets the transit date.
TEST(PersonList, EventNameFromTheTransit) {
    const QDate day(2026, 12, 11);
    struct Case {
        const char* noteView;
        const char* heading;
        bool typed;
        const char* note;
    } cases[] = {
        {"", "ดวงจร", false, "ดวงจร[11/12/2026]"},
        {"", "", false, "ดวงจร[11/12/2026]"},
        {"", "ย้ายบ้าน", false, "ย้ายบ้าน[11/12/2026]"},
        {"แต่งงาน", "ดวงจร", false, "แต่งงาน"},
        {"แต่งงาน", "ดวงทินวรรษ 2569", false, "แต่งงาน"},
        {"", "ดวงทินวรรษ 2569", false, "ดวงจร[11/12/2026]"},
        {"งาน (2569)", "ดวงจร", true, "งาน"},
        {"", "วันเกิด (ค.ศ.)", true, "วันเกิด[11/12/2026]"},
        {"", "วันเกิด (ค.ศ.)", false, "วันเกิด (ค.ศ.)[11/12/2026]"},
        {"", "งาน[1/1/2000]", false, "งาน[1/1/2000]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::EventNoteFromTransit(QString::fromUtf8(c.noteView), QString::fromUtf8(c.heading), c.typed, day),
                  QString::fromUtf8(c.note))
            << c.noteView << " | " << c.heading;
}
