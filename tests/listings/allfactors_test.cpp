// ListAllFactors over a fake wheel: which factors are asked for, in which order, and
// the chain text each one leaves in the report pane.
#include "engine/nametables.h"
#include "listings/allfactors.h"
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Call = std::pair<int, int>;

// Shown glyphs: radix AR and SU, transit AR and MO, directed NO. Each factor's list
// holds one row, JU at 90 degrees in the factor's ring, with a relation text.
struct FakeWheel {
    std::set<Call> shownGlyphs{{0, 0}, {0, 3}, {1, 0}, {1, 4}, {2, 5}};
    std::vector<Call> asked;

    listings::FactorShown shown() {
        return [this](int ring, int f) { return shownGlyphs.count({ring, f}) > 0; };
    }
    listings::FactorLister lister() {
        return [this](int ring, int f) {
            asked.push_back({ring, f});
            listings::FactorHits hits;
            hits.header.selectedFactors = {f, f, f};
            static const QString labels[3] = {QStringLiteral("R "), QStringLiteral("T "),
                                              QStringLiteral("v") + platform::GlyphChar(216) + QStringLiteral(" ")};
            hits.header.ringLabel = labels[ring];
            search::HitRow row;
            row.cells[search::ColI] = row.cells[search::ColJ] = QString::number(engine::JU);
            row.cells[search::ColK] = QStringLiteral("0");
            row.cells[search::ColStarType] = QString::number(ring);
            row.cells[search::ColAspect] = QStringLiteral("90");
            row.cells[search::ColText1] = QStringLiteral("  v1 rel");
            hits.rows = {row};   // not ticked: every row is listed
            return hits;
        };
    }
};

}  // namespace

TEST(ListAllFactors, EveryShownFactorOfTheRingsInOrder) {
    engine::FillNameTables(engine::MutableNames());
    const QString crlf = QStringLiteral("\r\n");
    struct Case {
        int kind;
        std::vector<Call> asked;
        QString text;
    } cases[] = {
        // The transit Aries point is never listed.
        {0, {{0, 0}, {0, 3}, {1, 4}, {2, 5}},
         "AR(r)" + crlf + "=r JU[90]" + crlf + crlf + "SU(r)" + crlf + "=r JU[90]" + crlf + crlf + "MO(t)" + crlf +
             "=t JU[90]" + crlf + crlf + "NO(v1)" + crlf + "=v1 JU[90]" + crlf + crlf},
        // The radix alone, a hit a line with its relation text.
        {3, {{0, 0}, {0, 3}},
         "AR(r)" + crlf + "=r JU[90]   v1 rel" + crlf + crlf + crlf + "SU(r)" + crlf + "=r JU[90]   v1 rel" + crlf +
             crlf + crlf},
        {1, {}, QString()},
    };
    for (const Case& c : cases) {
        FakeWheel wheel;
        const listings::Document doc = listings::ListAllFactors(c.kind, wheel.shown(), wheel.lister());
        EXPECT_EQ(wheel.asked, c.asked) << c.kind;
        EXPECT_EQ(listings::RenderText(doc), c.text) << c.kind;
    }
}
