#include "shell/placelookup.h"
#include "engine/placeorder.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<engine::PlaceRow> Rows(const QStringList& names) {
    std::vector<engine::PlaceRow> rows{engine::PlaceRow{}};
    for (const QString& n : names) {
        engine::PlaceRow r;
        r.Name = n;
        rows.push_back(r);
    }
    return rows;
}

std::vector<engine::PlaceRow> Rows(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list << QString::fromUtf8(n);
    return Rows(list);
}

// The shipped place names in PlaceID order: the provinces in Thai dictionary order,
// then พัทยา, added last.
QStringList ShippedPlaceNames() {
    QFile file(QStringLiteral(VELMAR_SOURCE_DIR "/data/user/Place.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) names << lines[i].split(u'\t').value(1);
    return names;
}

TEST(PlaceLookup, RowOfExactNameSkipsTheEmptyRow) {
    const auto rows = Rows({"Lampang", "Bangkok", "Lamphun"});
    EXPECT_EQ(shell::PlaceRowOfName(rows, QStringLiteral("Bangkok"), 79), 2);
    EXPECT_EQ(shell::PlaceRowOfName(rows, QStringLiteral("bangkok"), 79), 79);
    // Row 0 has an empty name but is never a place.
    EXPECT_EQ(shell::PlaceRowOfName(rows, QString(), 79), 79);
    EXPECT_EQ(shell::PlaceRowOfName({}, QStringLiteral("Bangkok"), 79), 79);
}

TEST(PlaceLookup, PrefixPicksTheFirstMatchInDictionaryOrder) {
    const auto rows = Rows({"Lamphun", "Bangkok", "Lampang", "ลำปาง", "ลพบุรี", "Lampang"});
    struct Case { const char* prefix; int expect; } cases[] = {
        {"lam", 3},   // Lampang before Lamphun; the first of two equal names wins
        {"B", 2},
        {"x", -1},
        {"", -1},
        {"ล", 5},     // a consonant after ล sorts before the vowel ำ
        {"ลำ", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::FirstPlaceRowWithPrefix(rows, QString::fromUtf8(c.prefix)), c.expect) << c.prefix;
}

// The place list the program ships, searched as typed. The expected names are those
// a Thai dictionary lists first (leading vowels sort by the consonant after them, tone
// marks do not decide before the letters do); comparing character codes would pick
// the second name given. The list is also searched reversed, so that no answer can
// come from the row order.
TEST(PlaceLookup, ShippedPlacesInThaiDictionaryOrder) {
    const QStringList names = ShippedPlaceNames();
    ASSERT_EQ(names.size(), 78);
    struct Case { const char* prefix; const char* expect; const char* byCode; } cases[] = {
        {"ร", "ร้อยเอ็ด", "ระนอง"},
        {"สุ", "สุโขทัย", "สุพรรณบุรี"},
        {"อ", "อ่างทอง", "อำนาจเจริญ"},
        {"ย", "ยโสธร", "ยะลา"},
        {"สร", "สระแก้ว", "สระบุรี"},
        {"สระ", "สระแก้ว", "สระบุรี"},
        {"พัท", "พัทยา", "พัทยา"},          // the last row, at its place in the order
        {"กร", "กระบี่", "กระบี่"},
        {"ชั", "ชัยนาท", "ชัยนาท"},
        {"นค", "นครนายก", "นครนายก"},
    };
    QStringList reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    for (const QStringList& list : {names, reversed}) {
        const auto rows = Rows(list);
        for (const auto& c : cases) {
            const int row = shell::FirstPlaceRowWithPrefix(rows, QString::fromUtf8(c.prefix));
            ASSERT_GT(row, 0) << c.prefix;
            EXPECT_EQ(rows[size_t(row)].Name, QString::fromUtf8(c.expect))
                << c.prefix << " (by character code: " << c.byCode << ")";
        }
    }
}

// The order the place list shows and the README describes: the 77 provinces in Thai
// dictionary order, then พัทยา. The rows keep their numbers (a saved chart names
// its place by row), so a new place can only come after them.
TEST(PlaceLookup, ShippedListIsTheProvincesInDictionaryOrderThenPattaya) {
    const QStringList names = ShippedPlaceNames();
    ASSERT_EQ(names.size(), 78);
    EXPECT_EQ(names.last(), QStringLiteral("พัทยา"));
    for (qsizetype i = 1; i + 1 < names.size(); ++i)
        EXPECT_LT(engine::CompareThaiText(names[i - 1], names[i]), 0)
            << names[i - 1].toStdString() << " before " << names[i].toStdString();
}

}  // namespace

// A built-in place as the atlas's nine fields: its row's coordinates split into
// degrees, side and two-digit minutes, zone 7; no fields for the own-place entry,
// a position past the rows or coordinates that do not read.
TEST(PlaceLookup, BuiltInPlaceFieldsFromTheRow) {
    std::vector<engine::PlaceRow> rows(3);
    rows[1].Name = QStringLiteral("กระบี่");
    rows[1].LatText = QStringLiteral("8N5");
    rows[1].LongText = QStringLiteral("98E55");
    rows[2].Name = QStringLiteral("Nowhere");
    rows[2].LatText = QStringLiteral("13X45");
    rows[2].LongText = QStringLiteral("100E30");
    const auto krabi = shell::BuiltInPlaceFields(rows, 0);
    ASSERT_TRUE(krabi.has_value());
    const std::array<QString, 9> expect = {QStringLiteral("กระบี่"), QStringLiteral("8"), QStringLiteral("N"),
                                           QStringLiteral("05"), QStringLiteral("98"), QStringLiteral("E"),
                                           QStringLiteral("55"), QStringLiteral("7"), QStringLiteral("0")};
    EXPECT_EQ(*krabi, expect);
    EXPECT_FALSE(shell::BuiltInPlaceFields(rows, 1).has_value());    // no side letter N or S
    EXPECT_FALSE(shell::BuiltInPlaceFields(rows, 2).has_value());    // past the rows
    EXPECT_FALSE(shell::BuiltInPlaceFields(rows, -1).has_value());
    rows.resize(90, rows[1]);
    EXPECT_FALSE(shell::BuiltInPlaceFields(rows, 78).has_value());   // the own place's entry
}
