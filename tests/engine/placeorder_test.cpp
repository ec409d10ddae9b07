#include "engine/chartring.h"
#include "engine/placeorder.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The shipped place list in PlaceID order, with its coordinates read by the combo.
std::vector<PlaceRow> ShippedPlaces() {
    std::vector<PlaceRow> rows{PlaceRow{}};
    QFile file(QStringLiteral(VELMAR_SOURCE_DIR "/data/user/Place.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'\t');
        PlaceRow row;
        row.Name = f.value(1);
        row.Latitude = f.value(8).toDouble();
        row.Longitude = f.value(9).toDouble();
        row.TimeZoneText = f.value(10).trimmed();
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// A text typed into a place combo with no place selected: the chart takes the place
// a Thai dictionary lists first among those the text begins (the code order of the
// characters would choose the second name).
TEST(PlaceOrder, TypedTextWithoutSelectionTakesTheDictionaryFirst) {
    struct Case { const char* typed; const char* expect; } cases[] = {
        {"ร", "ร้อยเอ็ด"},   // not ระนอง
        {"สุ", "สุโขทัย"},    // not สุพรรณบุรี
        {"อ", "อ่างทอง"},     // not อำนาจเจริญ
        {"ย", "ยโสธร"},      // not ยะลา
        {"สร", "สระแก้ว"},    // not สระบุรี
        {"สระ", "สระแก้ว"},
    };
    const std::vector<PlaceRow> places = ShippedPlaces();
    ASSERT_EQ(places.size(), 79u);
    for (const auto& c : cases) {
        ChartState state;
        ChartView view;
        view.PlaceTable = places;
        view.cboPlace[0] = -1;
        view.cboPlaceText[0] = QString::fromUtf8(c.typed);
        view.DTPicker[0] = PickerSerial(QDate(2000, 1, 1));
        view.txtTime[0] = QStringLiteral("12:00:00");
        CalcChart(state, view, 0);
        ASSERT_GE(view.cboPlace[0], 0) << c.typed;
        EXPECT_EQ(view.cboPlaceText[0], QString::fromUtf8(c.expect)) << c.typed;
        EXPECT_EQ(places[size_t(view.cboPlace[0] + 1)].Name, QString::fromUtf8(c.expect)) << c.typed;
    }
}

TEST(PlaceOrder, DictionaryComparison) {
    struct Case { const char* a; const char* b; } before[] = {
        {"ร้อยเอ็ด", "ระนอง"}, {"ยโสธร", "ยะลา"}, {"เชียงราย", "ตรัง"}, {"ลพบุรี", "ลำปาง"}, {"พัทยา", "พัทลุง"},
    };
    for (const auto& c : before) {
        EXPECT_LT(CompareThaiText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), 0) << c.a << " / " << c.b;
        EXPECT_GT(CompareThaiText(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), 0) << c.b << " / " << c.a;
    }
    // Only the built-in rows up to the last one asked for are searched.
    std::vector<PlaceRow> rows(3);
    rows[1].Name = QStringLiteral("ระนอง");
    rows[2].Name = QStringLiteral("ร้อยเอ็ด");
    EXPECT_EQ(FirstPlaceRowWithPrefix(rows, QStringLiteral("ร")), 2);
    EXPECT_EQ(FirstPlaceRowWithPrefix(rows, QStringLiteral("ร"), 1), 1);
    EXPECT_EQ(FirstPlaceRowWithPrefix(rows, QString()), -1);
}
