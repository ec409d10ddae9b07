#include "shell/placelookup.h"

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

}  // namespace
