#include "formula/freestyle.h"
#include "formula_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using formulatest::Bench;

TEST(Freestyle, EvaluationByTextKind) {
    struct Case { const char* box; formula::Angle expect; bool placeAsked; } cases[] = {
        {"SOt/JUt", 230000, false},              // (360000 + 100000) / 2
        {"[SOt/JUt]+[MOr]", 266000, false},      // 230000 + 36000
        {"la 13:45N 100:30E", 4242, true},       // local ascendant of the place, any case
        {"LM 13:45N 100:30E", 2424, true},       // local meridian
        {"  SOt/JUt  ", 230000, false},          // trimmed
        {"XXt/JUt", formula::kNoValue, false},   // unknown code: no value
    };
    for (const auto& c : cases) {
        Bench b;
        formula::FreestyleState fs;
        fs.FreestyleValues[4] = 777;
        fs.txtFreeStyle[4] = QString::fromUtf8(c.box);
        EXPECT_EQ(formula::RecalcFreestyleValue(b.env(), fs, 4), c.expect) << c.box;
        EXPECT_EQ(fs.FreestyleValues[4], c.expect == formula::kNoValue ? 777 : c.expect) << c.box;
        EXPECT_EQ(fs.FreestyleTexts[4], QString::fromUtf8(c.box).trimmed());
        EXPECT_EQ(!b.placesAsked.isEmpty(), c.placeAsked) << c.box;
        if (c.placeAsked) {
            EXPECT_EQ(b.placesAsked.first(), QStringLiteral("13:45N 100:30E"));
        }
    }
    // "LA" followed by a ring letter is a formula term, not a place.
    Bench b;
    formula::FreestyleState fs;
    fs.txtFreeStyle[0] = QStringLiteral("LAt/SUt");
    formula::RecalcFreestyleValue(b.env(), fs, 0);
    EXPECT_TRUE(b.placesAsked.isEmpty());
    // An empty box changes nothing; a slot outside 0..17 has no value.
    fs.FreestyleTexts[1] = QStringLiteral("kept");
    EXPECT_EQ(formula::RecalcFreestyleValue(b.env(), fs, 1), formula::kNoValue);
    EXPECT_EQ(fs.FreestyleTexts[1], QStringLiteral("kept"));
    EXPECT_EQ(formula::EvalFreestyle(b.env(), fs, 18), formula::kNoValue);
}

TEST(Freestyle, FileHoldsEighteenLinesInCodePage874) {
    const QString path = QDir(testsupport::DataFolder()).filePath(QStringLiteral("freestyle-format.txt"));
    std::array<QString, formula::kFreestyleSlots> boxes{};
    boxes[0] = QStringLiteral("SOt/JUt");
    boxes[5] = QStringLiteral("  ดวง ");   // kept untrimmed
    boxes[17] = QStringLiteral("[SOt/JUt]+[MOr]");
    ASSERT_TRUE(formula::WriteFreestyleFile(path, boxes));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ด U+0E14 -> B4, ว U+0E27 -> C7, ง U+0E07 -> A7; every line ends CR LF.
    QByteArray expect = "SOt/JUt\r\n";
    for (int k = 1; k < 5; ++k) expect += "\r\n";
    expect += "  \xB4\xC7\xA7 \r\n";
    for (int k = 6; k < 17; ++k) expect += "\r\n";
    expect += "[SOt/JUt]+[MOr]\r\n";
    EXPECT_EQ(f.readAll(), expect);
    f.close();

    const auto lines = formula::ReadFreestyleFile(path);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 18);
    EXPECT_EQ(lines->at(5), boxes[5]);
    EXPECT_EQ(lines->at(17), boxes[17]);

    // Lines past the eighteenth are not read; a missing file reads as nothing.
    QFile longer(path);
    ASSERT_TRUE(longer.open(QIODevice::Append));
    longer.write("extra\r\n");
    longer.close();
    EXPECT_EQ(formula::ReadFreestyleFile(path)->size(), 18);
    EXPECT_FALSE(formula::ReadFreestyleFile(path + QStringLiteral(".missing")).has_value());
}

// One box is always one line: a line break inside a box cannot push the later boxes
// down. A character the code page cannot hold is refused, not written as "?", and
// the file stays as it was.
TEST(Freestyle, FileKeepsEveryBoxOnItsLine) {
    const QString path = QDir(testsupport::DataFolder()).filePath(QStringLiteral("freestyle-breaks.txt"));
    std::array<QString, formula::kFreestyleSlots> boxes{};
    boxes[2] = QStringLiteral("SOt/\r\nJUt");
    boxes[3] = QStringLiteral("MOr\nSAr\r");
    boxes[4] = QStringLiteral("SOr/MOr");
    boxes[17] = QStringLiteral("last");
    ASSERT_TRUE(formula::WriteFreestyleFile(path, boxes));
    const auto lines = formula::ReadFreestyleFile(path);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 18);
    EXPECT_EQ(lines->at(2), QStringLiteral("SOt/ JUt"));
    EXPECT_EQ(lines->at(3), QStringLiteral("MOr SAr "));
    EXPECT_EQ(lines->at(4), QStringLiteral("SOr/MOr"));
    EXPECT_EQ(lines->at(17), QStringLiteral("last"));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    boxes[6] = QStringLiteral("SOr/MOr \u00e9");
    QString reason;
    EXPECT_FALSE(formula::WriteFreestyleFile(path, boxes, &reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("FreeStyle 7: ใช้อักขระ \"\u00e9\" ไม่ได้"))) << reason.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
