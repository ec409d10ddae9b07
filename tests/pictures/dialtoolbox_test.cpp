// The dial tool's boxes: the numeric forms of the formula box, the click cycles,
// the sign boxes and the texts that drops write.
#include "engine/houses.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "pictures/dialtoolbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Angle;

TEST(DialToolBox, NumericFormsPublishTheReducedValue) {
    const engine::ChartState chart;
    struct Case {
        const char* text;
        std::optional<Angle> value;
    } cases[] = {
        {"12:30", 45000},
        {"123.5", 123 * 3600 + 1800},
        {"12", 43200},
        {"0.5", 1800},
        {"400", 40 * 3600},   // beyond the circle: reduced
        {"360", 0},           // not zero as typed: 0 degrees Aries is published
        {"720:00", 0},
        {"0", std::nullopt},  // zero as typed publishes nothing
        {"0:00", std::nullopt},
        {"0.0001", std::nullopt},
        {"12:3x", std::nullopt},
        {"12:", std::nullopt},
        {"1x", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"1:2:3", std::nullopt},  // a place that cannot be read
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictures::BoxNumericValue(chart, QString::fromLatin1(c.text)), c.value) << c.text;

    // A place written as the atlas drop writes it reads as the engine's letter form.
    const std::optional<Angle> place = pictures::BoxNumericValue(chart, QStringLiteral("13N45:100E30:7"));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, engine::LocalPointOfPlaceText(chart, 1, QStringLiteral("13N45 100E30 7")));
}

TEST(DialToolBox, OkPublishesManualFormulaOrNothing) {
    engine::FillNameTables(engine::MutableNames());
    engine::ChartState chart;
    chart.ChartPositions[0][engine::SU] = 36000;
    chart.ChartPositions[0][engine::MO] = 180000;

    const formula::ToolPoint manual = pictures::EvaluateToolBox(chart, QStringLiteral("12:30"));
    ASSERT_TRUE(manual.value.has_value());
    EXPECT_EQ(*manual.value, 45000);
    EXPECT_EQ(manual.label, QStringLiteral("Manual"));
    EXPECT_EQ(manual.angleText, QStringLiteral("12:30"));
    EXPECT_EQ(manual.mainFormula, QStringLiteral("12:30"));
    EXPECT_EQ(manual.source, formula::ToolSource::Degree);
    EXPECT_EQ(pictures::EvaluateToolBox(chart, QStringLiteral("13N45:100E30:7")).source, formula::ToolSource::Place);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(manual.manualFactors[i], formula::kNoFactor) << i;
    EXPECT_FALSE(manual.manualFactors[3].has_value());
    EXPECT_FALSE(manual.formulaFactors.has_value());

    const formula::ToolPoint picture = pictures::EvaluateToolBox(chart, QStringLiteral("SOr/MOr"));
    ASSERT_TRUE(picture.value.has_value());
    EXPECT_EQ(*picture.value, 108000);
    EXPECT_EQ(picture.source, formula::ToolSource::Formula);

    for (const char* quiet : {"", "0", "0:00"}) {
        const formula::ToolPoint none = pictures::EvaluateToolBox(chart, QString::fromLatin1(quiet));
        EXPECT_FALSE(none.value.has_value()) << quiet;
        EXPECT_TRUE(none.message.isEmpty()) << quiet;
    }
}

TEST(DialToolBox, ShiftAndCtrlCycles) {
    // Each chain walks the cycle once and returns to its start.
    const std::vector<std::vector<const char*>> shiftChains = {
        {"SOr/MOr", "SOr+MOr", "SOr-MOr", "SOr/MOr"},
        {"SOr+MOr-JUr", "SOr/MOr//JUr", "SOr-MOr-JUr", "SOr+MOr+JUr", "SOr+MOr-JUr"},
        {"SOr/MOr+JUr", "SOr/MOr/JUr"},
        {"SOr/MOr-JUr", "SOr/MOr//JUr"},
        {"SOr", "SOr"},
        {"SOr/MOr+JUr-SAr", "SOr/MOr+JUr-SAr"},
    };
    for (const auto& chain : shiftChains)
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            EXPECT_EQ(pictures::ShiftCycle(QString::fromLatin1(chain[i])), QString::fromLatin1(chain[i + 1]))
                << chain[i];

    const std::vector<std::vector<const char*>> ringChains = {
        {"SOr/MOt", "SOv/MOt", "SOt/MOt", "SOr/MOr"},
        {"MAr", "MAv", "MAt", "MAr"},
        {"SOR/MOr", "SOR/MOr"},  // the letters are case-sensitive
        {"SOd/MOr", "SOd/MOr"},
    };
    for (const auto& chain : ringChains)
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            EXPECT_EQ(pictures::RingCycle(QString::fromLatin1(chain[i])), QString::fromLatin1(chain[i + 1]))
                << chain[i];
}

TEST(DialToolBox, SignCyclesAndNormalisation) {
    struct Case {
        int box;
        const char* sign;
        const char* cycled;
        const char* normalised;
    } cases[] = {
        {0, "+", "-", "+"}, {0, "-", "/", "-"}, {0, "/", "+", "/"}, {0, "", "+", "+"},
        {0, "//", "//", "+"}, {0, "x", "x", "+"},
        {1, "+", "-", "+"}, {1, "-", "//", "-"}, {1, "//", "+", "//"}, {1, "", "-", "-"},
        {1, "/", "/", "//"}, {1, "*", "*", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictures::CycleSign(c.box, QString::fromLatin1(c.sign)), QString::fromLatin1(c.cycled))
            << c.box << " '" << c.sign << "'";
        EXPECT_EQ(pictures::NormaliseSign(c.box, QString::fromLatin1(c.sign)), QString::fromLatin1(c.normalised))
            << c.box << " '" << c.sign << "'";
    }
}

TEST(DialToolBox, DropTexts) {
    EXPECT_EQ(pictures::GlyphTerm(engine::MA, 0), QStringLiteral("MAr"));
    EXPECT_EQ(pictures::GlyphTerm(engine::JU, 1), QStringLiteral("JUt"));
    EXPECT_EQ(pictures::GlyphTerm(engine::SA, 2), QStringLiteral("SAv"));

    // By the length of the box before the drop of SAv.
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "SAv"},
        {"MAr", "MAr/SAv"},
        {"MAr+", "MAr+SAv"},
        {"MAr/JUt", "MAr+JUt-SAv"},
        {"MAr+JUt-", "MAr+JUt-SAv"},
        {"MAr/JUt//", "MAr/JUt//SAv"},
        {"MAr+JUt-SAr", "SAv"},
        {"M", "M"},
        {"MA", "MA"},
        {"MAr/J", "MAr/J"},
        {"MAr/JUt//S", "MAr/JUt//S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictures::BoxAfterGlyphDrop(QString::fromLatin1(c.before), QStringLiteral("SAv")),
                  QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(pictures::CalAfterGlyphDrop(QString::fromLatin1(c.before), QStringLiteral("SAv")),
                  QString::fromLatin1(c.after)) << c.before;
    }
    // Radix Mars, then transit Jupiter on the same part.
    EXPECT_EQ(pictures::CalAfterGlyphDrop(pictures::CalAfterGlyphDrop({}, QStringLiteral("MAr")),
                                           QStringLiteral("JUt")),
              QStringLiteral("MAr/JUt"));

    struct Drag {
        int kind;
        const char* text;
    } drags[] = {
        {0, "SUr"}, {1, "SUt"}, {2, "SUv"},
        {3, "SUr/MOr"}, {4, "SUt/MOt"}, {5, "SUv/MOv"},
        {19, "NOr+CUr-LAr"}, {29, "NOr+CUr-LAr"}, {99, "SOt/JUt"},
        {100, "SUr+MOr-JUr"}, {101, "SUt+MOt-JUt"}, {102, "SUv+MOv-JUv"},
        {6, ""}, {18, ""}, {103, ""},
    };
    for (const Drag& d : drags)
        EXPECT_EQ(pictures::DragCalText(d.kind, engine::SU, engine::MO, engine::JU, QStringLiteral("NOr+CUr-LAr"),
                                         QStringLiteral("SOt/JUt")),
                  QString::fromLatin1(d.text)) << d.kind;

    EXPECT_EQ(pictures::PlaceDropText("13", "N", "45", "100", "E", "30", "7"), QStringLiteral("13N45:100E30:7"));

    // The local axes write their ring's place: by hand (entry 78) or built in.
    const std::vector<std::pair<int, int>> axes = {{10, 0}, {11, 0}, {14, 1}, {15, 1}, {12, -1}, {9, -1}, {16, -1}};
    for (const auto& [index, ring] : axes) EXPECT_EQ(pictures::AxisDropRing(index), ring) << index;
    std::array<QString, engine::kPlaceFieldCount> fields{"Here", "18", "N", "47", "98", "E", "59", "7", "0"};
    engine::PlaceRow bangkok{QStringLiteral("13N45"), QStringLiteral("100E31"), 13.75, QStringLiteral("7"), 100.5,
                             QStringLiteral("Bangkok")};
    EXPECT_EQ(pictures::RingPlaceText(78, fields, bangkok), QStringLiteral("18N47:98E59:7"));
    EXPECT_EQ(pictures::RingPlaceText(77, fields, bangkok), QStringLiteral("13N45:100E31:7"));

    EXPECT_EQ(pictures::SignAfterCalDrop(2, "SUr", "MOr", "/"), QStringLiteral("+"));
    EXPECT_EQ(pictures::SignAfterCalDrop(1, "SUr", "MOr", "/"), QStringLiteral("/"));
    EXPECT_EQ(pictures::SignAfterCalDrop(2, "SUr", "", "/"), QStringLiteral("/"));
    EXPECT_EQ(pictures::SignAfterCalDrop(2, "SUr", "MOr", "-"), QStringLiteral("-"));
}

}  // namespace
