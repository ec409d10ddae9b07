#include "shell/ui/rowtablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

struct Point {
    QString name;
    double angle = 0;   // signed degrees
    int count = 0;
    QString code;       // a hidden data column
    bool checked = false;
};

shellui::RowColumns<Point> PointColumns() {
    shellui::RowColumns<Point> c(4);
    c[0].header = QStringLiteral("ชื่อ");
    c[0].checkBox = true;
    c[0].text = [](const Point& p) { return p.name; };
    c[0].sortKind = engine::SortKind::ThaiText;
    c[1].header = QStringLiteral("มุม");
    c[1].align = int(Qt::AlignRight | Qt::AlignVCenter);
    c[1].text = [](const Point& p) { return QString::number(p.angle); };
    c[1].sortKind = engine::SortKind::Number;
    c[1].sortKey = [](const Point& p) { return engine::SortKey::OfNumber(p.angle); };
    c[2].header = QStringLiteral("n");
    c[2].text = [](const Point& p) { return QString::number(p.count); };
    c[2].sortKind = engine::SortKind::Number;
    c[2].sortKey = [](const Point& p) { return engine::SortKey::OfNumber(p.count); };
    c[3].header = QStringLiteral("code");
    c[3].text = [](const Point& p) { return p.code; };
    return c;
}

std::vector<Point> Points() {
    return {{QStringLiteral("ระนอง"), 90, 10, QStringLiteral("a")},
            {QStringLiteral("อำนาจเจริญ"), -22.5, 2, QStringLiteral("b")},
            {QStringLiteral("ร้อยเอ็ด"), 112.5, 9, QStringLiteral("c")},
            {QStringLiteral("อ่างทอง"), -45, 2, QStringLiteral("d")}};
}

QStringList Column(const std::vector<QStringList>& rows, int column) {
    QStringList out;
    for (const QStringList& r : rows) out << r.value(column);
    return out;
}

}  // namespace

// Sorting by a column orders the rows by its typed key (angles and counts as numbers,
// names in Thai dictionary order) and the rows are shown and handed out for an export
// in that order, hidden columns left out; tick-all ticks every row as the user's
// clicks would, and the silent form announces nothing.
TEST(RowTableModel, SortsByTypedKeysAndTicksAll) {
    shellui::RowTableModel<Point> model(PointColumns());
    model.setColumnShown(3, false);
    struct Case {
        int column;
        bool descending;
        const char* names[4];
    } cases[] = {
        {1, false, {"อ่างทอง", "อำนาจเจริญ", "ระนอง", "ร้อยเอ็ด"}},   // -45, -22.5, 90, 112.5
        {2, false, {"อำนาจเจริญ", "อ่างทอง", "ร้อยเอ็ด", "ระนอง"}},   // 2, 2 (as they stood), 9, 10
        {2, true, {"ระนอง", "ร้อยเอ็ด", "อำนาจเจริญ", "อ่างทอง"}},    // 10, 9, 2, 2 (as they stood)
        {0, false, {"ร้อยเอ็ด", "ระนอง", "อ่างทอง", "อำนาจเจริญ"}},
    };
    for (const Case& c : cases) {
        model.setRows(Points());
        model.sortBy(c.column, c.descending);
        QStringList expected;
        for (const char* n : c.names) expected << QString::fromUtf8(n);
        const std::vector<QStringList> shown = model.cellTexts();
        EXPECT_EQ(Column(shown, 0), expected) << "column " << c.column << (c.descending ? " descending" : "");
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(model.data(model.index(r, 0), Qt::DisplayRole).toString(), expected[r]) << "row " << r;
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown.front().size(), 3);   // the hidden code column left out
    }
    EXPECT_EQ(model.headerTexts(), (QStringList{QStringLiteral("ชื่อ"), QStringLiteral("มุม"), QStringLiteral("n")}));
    // A column's title follows a choice; the view hears of it, a column outside is ignored.
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    model.setHeaderText(2, QStringLiteral("22:30"));
    model.setHeaderText(7, QStringLiteral("x"));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].at(1).toInt(), 2);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("22:30"));
    model.setHeaderText(2, QStringLiteral("n"));

    model.setRows(Points());
    QSignalSpy announced(&model, &shellui::RowTableModelBase::rowChecked);
    model.checkAll(true);
    ASSERT_EQ(announced.size(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(announced[r].at(0).toInt(), r);
        EXPECT_EQ(model.data(model.index(r, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked)) << r;
        EXPECT_FALSE(model.data(model.index(r, 1), Qt::CheckStateRole).isValid()) << r;
    }
    announced.clear();
    model.setAllChecked(false);
    EXPECT_EQ(announced.size(), 0);
    for (const Point& p : model.rows()) EXPECT_FALSE(p.checked);
    // A click on one box: only the box column takes it.
    EXPECT_FALSE(model.setData(model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.rows()[2].checked);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].at(0).toInt(), 2);
}

// New rows put in place of the old ones as row changes, never a reset (a list that
// re-lists at every date step keeps its header and scroll position): shorter,
// longer, as long and empty, each announced consistently (the model tester checks
// every signal against the rows) and shown as the new rows.
TEST(RowTableModel, ReplacesRowsWithoutAReset) {
    shellui::RowTableModel<Point> model(PointColumns());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const std::vector<Point> all = Points();
    model.setRows(all);
    resets.clear();
    for (size_t n : {size_t(2), size_t(4), size_t(4), size_t(0), size_t(3)}) {
        std::vector<Point> rows(all.rbegin(), all.rbegin() + long(n));   // reversed, so every row changes
        const size_t before = model.rows().size();
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.replaceRows(rows);
        ASSERT_EQ(model.rowCount(), int(n));
        for (size_t r = 0; r < n; ++r)
            EXPECT_EQ(model.data(model.index(int(r), 0), Qt::DisplayRole).toString(), rows[r].name) << n << " rows, row " << r;
        EXPECT_EQ(changed.size(), std::min(n, before) > 0 ? 1 : 0) << n;
    }
    EXPECT_EQ(resets.size(), 0);
}

// Sorting a list by any column puts its rows in the order a stable comparison sort of
// the column's keys gives (CompareSortKeys, on the typed key, or on the shown text of
// a column without one), both ways, on rows that trip a faster sort: equal angles
// and counts, negative angles and both zeros, cells with no number, empty and mixed
// codes. Each row moves whole (its name and hidden code stay with it).
TEST(RowTableModel, SortsAsAComparisonSortOfTheKeys) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double angles[] = {-0.0, 0, 22.5, -22.5, none, 22.5, -45, 112.5, -157.5, 0.5, none, -0.5};
    const char* const codes[] = {"", "b", "A", "a", "", "10", "9", "ค", "B", "b"};
    std::vector<Point> rows;
    for (int i = 0; i < 600; ++i)
        rows.push_back({QStringLiteral("p%1").arg(i), angles[(i * 7) % std::size(angles)], (i * 13) % 5 - 2,
                        QString::fromUtf8(codes[(i * 3) % std::size(codes)])});
    const shellui::RowColumns<Point> columns = PointColumns();
    shellui::RowTableModel<Point> model(PointColumns());
    for (int column : {1, 2, 3}) {
        const shellui::RowColumn<Point>& c = columns[size_t(column)];
        const auto keyOf = [&c](const Point& p) {
            return c.sortKey ? c.sortKey(p) : engine::SortKey::OfText(c.text(p));
        };
        for (bool descending : {false, true}) {
            std::vector<Point> expected = rows;
            std::stable_sort(expected.begin(), expected.end(), [&](const Point& x, const Point& y) {
                const int cmp = engine::CompareSortKeys(c.sortKind, keyOf(x), keyOf(y));
                return descending ? cmp > 0 : cmp < 0;
            });
            model.setRows(rows);
            model.sortBy(column, descending);
            ASSERT_EQ(model.rows().size(), expected.size());
            for (size_t r = 0; r < expected.size(); ++r) {
                const Point& got = model.rows()[r];
                ASSERT_EQ(got.name, expected[r].name) << "column " << column << (descending ? " descending" : "")
                                                      << ", row " << r;
                EXPECT_EQ(got.code, expected[r].code);
            }
        }
    }
}

namespace {
// A row that compares with ==: the model announces only the rows that changed.
struct Cell {
    QString text;
    bool checked = false;
    bool operator==(const Cell&) const = default;
};
}  // namespace

// Of a row type with ==, a re-listing announces each run of changed rows once and
// nothing for rows that stayed; the rows shown are the new ones (also where a row
// changed only its tick), and rows past the shorter list are removed or inserted.
TEST(RowTableModel, ReplacingComparableRowsAnnouncesOnlyTheChangedRuns) {
    shellui::RowColumns<Cell> columns(1);
    columns[0].checkBox = true;
    columns[0].text = [](const Cell& c) { return c.text; };
    auto rowsOf = [](const QString& texts, const QString& ticked = QString()) {
        std::vector<Cell> rows;
        for (const QChar c : texts) rows.push_back({QString(c), ticked.contains(c)});
        return rows;
    };
    struct Case {
        const char* before;
        const char* after;
        const char* ticked;                       // rows of `after` ticked
        std::vector<std::pair<int, int>> runs;    // first and last row of each announcement
    };
    const Case cases[] = {
        {"abcdef", "abcdef", "", {}},
        {"abcdef", "aXcdYZ", "", {{1, 1}, {4, 5}}},
        {"abcdef", "XYcdef", "", {{0, 1}}},
        {"abcdef", "abcdef", "c", {{2, 2}}},          // the tick alone
        {"abcdef", "abX", "", {{2, 2}}},               // shorter: the rest removed
        {"abc", "abcdef", "", {}},                     // longer: the new rows inserted
        {"abc", "Xbcdef", "", {{0, 0}}},
    };
    for (const Case& c : cases) {
        shellui::RowTableModel<Cell> model(columns);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(QString::fromLatin1(c.before)));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const std::vector<Cell> after = rowsOf(QString::fromLatin1(c.after), QString::fromLatin1(c.ticked));
        model.replaceRows(after);
        const std::string name = std::string(c.before) + " -> " + c.after;
        ASSERT_EQ(model.rows(), after) << name;
        std::vector<std::pair<int, int>> runs;
        for (const QList<QVariant>& signal : changed)
            runs.emplace_back(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
        EXPECT_EQ(runs, c.runs) << name;
    }
}
