// The hand-back's step table as the program registers it: every plan a registered
// pick kind makes, over picks that reach its branches, names only steps the table
// holds. A plan naming a step nobody registered would run a pass that silently does
// less; this finds it before a user does.
#include "analysis/analysishandback.h"
#include "app/compose.h"
#include "arcsearch/ui/arcwindowpick.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "midpoints/ui/midpointanapick.h"
#include "midpoints/ui/midpointbirthpick.h"
#include "midpoints/ui/midpointpersonalpick.h"
#include "midpoints/ui/midpointpick.h"
#include "pictures/dialtoolhandback.h"
#include "picturetools/picturehandback.h"
#include "shell/chartdate.h"
#include "shell/handback.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/handbacksteps.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "timing/importantdayhandback.h"
#include "timing/solarreturnhandback.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using shell::Pick;
using shell::TransitMoment;

constexpr int AR = engine::AR, MC = engine::MC, SU = engine::SU, MO = engine::MO, VE = engine::VE,
              MA = engine::MA, Vx = engine::Vx;
// The same birth reaches the plans two ways: as the day serial SetUp puts in the view's
// DTPicker[0], and as the date in the PlanContext.
const QDate kBirth(1980, 5, 10);
const TransitMoment kMoment{QDate(2021, 3, 4), QStringLiteral("10:00:00")};

// The kinds' texts as their windows write them: every number a table row can carry,
// and two that are none.
QStringList KindTexts(int last) {
    // The list opens with the null string and "x", then runs through `last` itself, so
    // KindTexts(13) gives 2 + 14 = 16 texts.
    QStringList out{QString(), QStringLiteral("x")};
    for (int k = 0; k <= last; ++k) out << QString::number(k);
    return out;
}

// Picks of every window that hands back, each field that chooses a branch swept over
// its values (and a few it must refuse), the factors valid and at the edges the plans
// treat apart (the Vertex, the axes).
std::vector<Pick> RepresentativePicks() {
    std::vector<Pick> out;
    const int factors[] = {AR, MC, SU, MO, VE, Vx};
    // Each text stands at the index it spells, so rings[ring] turns a numeric loop's ring into the
    // text some picks carry. Those loops must stop at 2.
    const QStringList rings{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};

    for (int a : factors)
        for (int ring : {0, 1}) out.emplace_back(shellui::AtlasPick{.FactorA = a, .FactorB = MO, .PlaceTargetRing = ring});

    // The full product is 2 * 14 * 8 * 3 * 2 * 4 = 5376 dial picks. One more value in an inner
    // list multiplies the whole sweep, so widen it with care.
    for (bool fromDouble : {false, true})
        for (int item = -1; item <= 12; ++item)
            for (int f : {AR, SU, MO, VE, Vx, 5, 8, 20})
                for (int b : {-1, SU, VE})
                    for (int c : {-1, VE})
                        for (const char* box : {"0", "1", "2", "10"}) {
                            // A new pick on each turn leaves `charts` at its default throughout
                            // this sweep; the pair of picks after it covers the case where charts
                            // are given.
                            shell::DialPick p;
                            p.FromDoubleDial = fromDouble;
                            p.DoubleDialReturn = {item, f, b, c};
                            p.DialPointerDegree = QString::fromLatin1(box);
                            out.emplace_back(p);
                        }
    // Item 99 lies outside the -1 to 12 swept above, and the two charts are value-initialised:
    // what matters here is that they are present, not what they hold.
    for (bool fromDouble : {false, true}) {
        shell::DialPick chartButton;
        chartButton.FromDoubleDial = fromDouble;
        chartButton.DoubleDialReturn = {99, 0, -1, 0};
        chartButton.charts = std::array<shell::DialPick::Chart, 2>{};
        out.emplace_back(chartButton);
    }

    // Only the kind, the fifth factor slot and the last one vary, which makes 11 * 2 * 9 = 198
    // picks. The list is positional, so a slot added to ArcRowFactors would shift what `two` and
    // `code` land in.
    for (int kind = 0; kind <= 10; ++kind)
        for (int two : {0, 1})
            for (int code : {0, 1, 2, 3, 11, 14, 15, 19, 22})
                out.emplace_back(shell::ArcRowPick{.ArcRowArc = QStringLiteral("10.5"), .ArcRowKind = kind,
                                                   .ArcRowFactors = {SU, MO, VE, 0, two, 0, code}});

    // The bound is the library's own count, so the sweep grows when that count does. The cast
    // relies on the kinds being numbered from 0 without gaps.
    for (int k = 0; k < arcsearchui::kArcWindowKindCount; ++k)
        for (int relation = 0; relation <= 3; ++relation)
            for (int a : {SU, Vx})
                for (int c : {-1, VE})
                    out.emplace_back(arcsearchui::ArcWindowPick{.kind = static_cast<arcsearchui::ArcWindowKind>(k),
                                                                .moment = kMoment, .A = a, .B = MO, .C = c,
                                                                .relation = relation});

    out.emplace_back(timing::ImportantDayPick{.moment = kMoment});
    // Rows run past both ends of a list counted from 0, each with a year that reads as a number
    // and one that does not, with and without a moment: 15 * 2 * 2 = 60 picks. The explicit
    // std::optional gives the two arms of the conditional a common type.
    for (int row = -1; row <= 13; ++row)
        for (const char* year : {"2565", "x"})
            for (bool listed : {false, true})
                out.emplace_back(timing::SolarReturnPick{.SolarReturnPickedRow = row, .txtYear = QString::fromLatin1(year),
                                                         .moment = listed ? std::optional(kMoment) : std::nullopt});

    for (int third : {0, VE})
        for (bool fourthEmpty : {true, false})
            out.emplace_back(picturetools::SameAsPick{.A = SU, .B = MO, .Third = third, .FourthEmpty = fourthEmpty});
    for (const QString& kind : KindTexts(13))
        for (int ring = 0; ring <= 2; ++ring)
            for (int c : {-1, VE}) {
                // These two picks are filled by position, and most of the fields are plain
                // numbers: swapping two of them in the struct could still compile and quietly
                // sweep the wrong field.
                out.emplace_back(picturetools::SensitivePointPick{kind, SU, MO, c, ring, 36000});
                out.emplace_back(picturetools::SensitivePointPlusPick{kind, SU, MO, c, ring, 36000});
            }

    // Four picks: factors and formula each present or absent. The one with neither still carries
    // the position and the calculation texts.
    for (bool withFactors : {false, true})
        for (bool withFormula : {false, true}) {
            pictures::DialToolPick p;
            p.ManualPointPosition = 36000;
            // The third factor is left empty on purpose, so a plan meets a gap between filled
            // slots.
            if (withFactors) p.ManualPointFactors = {SU, MO, std::nullopt, 1};
            if (withFormula) {
                p.txtFormula = QStringLiteral("SUr/MOr");
                p.FormulaFactors = std::array<int, 5>{0, 1, 2, 3, 4};
            }
            p.lblCalculate = QStringLiteral("SU/MO");
            p.txtCalculate = QStringLiteral("10");
            out.emplace_back(p);
        }

    // 42 kind texts, 3 rings and 2 third factors give 252 picks for each of the first two types;
    // the four directions make it 1008 for the personal one.
    for (const QString& kind : KindTexts(40))
        for (int ring = 0; ring <= 2; ++ring)
            for (int c : {-1, VE}) {
                out.emplace_back(midpointsui::MidpointPick{.Kind = kind, .A = SU, .B = MO, .C = c, .Ring = ring,
                                                           .Name = QStringLiteral("SU/MO"), .ManualPointPosition = 36000});
                // This pick carries its ring as text where the one before it carries a number, so
                // both forms come from the same loop variable.
                out.emplace_back(midpointsui::MidpointAnaPick{.Kind = kind, .RingText = rings[ring], .A = SU, .B = MO,
                                                              .C = c, .Name = QStringLiteral("SU/MO"),
                                                              .ManualPointPosition = 36000});
                for (int direction = 0; direction <= 3; ++direction)
                    out.emplace_back(midpointsui::MidpointPersonalPick{.Kind = kind, .A = SU, .B = MO, .C = c,
                                                                       .RingText = rings[ring],
                                                                       .DirectionCode = direction,
                                                                       .Longitude = 36000,
                                                                       .txtName = QStringLiteral("SU/MO")});
            }
    // Both rings are swept independently, so equal and unequal pairs both occur: 9 pairs for each
    // of two arms, 18 picks.
    for (const QString& first : rings)
        for (const QString& second : rings)
            for (int arm : {SU, MO})
                out.emplace_back(midpointsui::MidpointBirthPick{.Arm = arm, .Row1 = MO, .Row2 = VE,
                                                                .Ring1Text = first, .Ring2Text = second});

    for (int code = 0; code <= 25; ++code)
        for (int c : {-1, VE})
            for (int p2 : {-1, MA})
                out.emplace_back(analysis::DailyArcPick{.date = kMoment.date, .ArcRowFactors = {SU, MO, c, code, p2},
                                                        .A = SU, .B = MO});
    // The bound is inclusive because kFormulaTextPick is itself a value Ring can take; stopping
    // short of it would leave the formula-text case out.
    for (int ring = 0; ring <= analysis::kFormulaTextPick; ++ring)
        for (int c : {-1, VE})
            out.emplace_back(analysis::MemoFormulaPick{.Ring = ring, .A = SU, .B = MO, .C = c,
                                                       .txtFormula = QStringLiteral("SUr/MOr"),
                                                       .valueText = QStringLiteral("10:00"),
                                                       .sortKey = QStringLiteral("0100000")});
    out.emplace_back(analysis::BirthAnalysisPick{.A = SU, .B = MO});
    // The second pass gives kNoFactorCode as the third factor, the shell's own code for none,
    // where other picks use -1, 0 or an empty optional.
    for (int third : {VE, shell::kNoFactorCode})
        out.emplace_back(analysis::RandomMeanPick{.ManualPointPosition = 36000, .ManualPointFactors = {SU, MO, third},
                                                  .lblCalculate = QStringLiteral("SU/MO"),
                                                  .txtCalculate = QStringLiteral("10"),
                                                  .txtFormula = QStringLiteral("SUr/MOr")});
    return out;
}

// An empty sender is printed as "any", so kind 3 without one reads "kind 3 from any" in a failure
// message.
std::string Describe(int kind, const QString& sender) {
    return QStringLiteral("kind %1 from %2").arg(kind).arg(sender.isEmpty() ? QStringLiteral("any") : sender).toStdString();
}

// Runs the program's real registration and gives the plans a made-up chart to read, so the step
// table under test is the one the program starts with.
class ProgramStepTable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitNameTables(engine::MutableNames());
        engine::InitPointNames(engine::MutableNames());
        velmarapp::RegisterLibraries();   // the kinds and the steps, as the program starts
        for (int r = 0; r < engine::kRingCount; ++r)
            for (int a = 0; a < engine::kFactorCount; ++a) {
                // Made-up but predictable positions: ring 1, factor 2 gets 102001. The final 1
                // keeps ring 0, factor 0 from being zero.
                chart.ChartPositions[size_t(r)][size_t(a)] = r * 100000 + a * 1000 + 1;
                // The mirror is the full circle less the same number, so a position and its mirror
                // always add up to kFullCircle.
                chart.MirrorPositions[size_t(r)][size_t(a)] = engine::kFullCircle - (r * 100000 + a * 1000 + 1);
                // These are markers, not true midpoints: ring 0 holds 210 for the pair 2, 3 but
                // 309 for 3, 2, so the order of a pair shows in the value.
                for (int b = 0; b < engine::kFactorCount; ++b)
                    chart.MidpointTable[size_t(r)][size_t(a)][size_t(b)] = r * 100000 + a * 100 + b + 7;
            }
        view.DTPicker[0] = shell::DaySerial(kBirth);
    }
    // The menu commands and tool windows live in program-wide registries that outlast the fixture,
    // so they are emptied here for whichever test runs next in the process.
    void TearDown() override {
        shellui::MenuCommands().Clear();
        shellui::ToolWindows().Clear();
    }

    // The named steps of a plan the program's table does not hold, each with the kind
    // and sender that planned it.
    void Check(const shell::Plan& plan, const std::string& from, std::set<std::string>& unregistered) const {
        // Only Op::Named steps are looked up by name; other operations need no entry in the table.
        // The set keeps one line per step and origin, however many picks repeat it.
        for (const shell::Step& s : plan)
            if (s.op == shell::Op::Named && !shellui::HandBackSteps().Find(s.name))
                unregistered.insert(s.name.toStdString() + " (" + from + ")");
    }

    engine::ChartState chart;
    engine::ChartView view;
};

// Checks in both directions: no plan may name an unknown step, and no registered kind may go
// without a pick that yields steps. The second guards the first, since a kind nobody exercises
// would otherwise pass unseen.
TEST_F(ProgramStepTable, EveryPlanNamesOnlyRegisteredSteps) {
    const shell::PlanContext ctx{chart, view, kBirth};
    std::set<std::string> unregistered;
    // How many of the picks each registered kind and sender planned steps for.
    std::map<std::pair<int, QString>, int> planned;
    // Starting every registered key at zero is what exposes an unreached kind: without it the kind
    // would be missing from the map and the last loop would never look at it.
    for (const auto& key : shell::HandBackKinds().Registered()) planned[key] = 0;

    for (const Pick& pick : RepresentativePicks()) {
        const shell::PlanFunction* plan = shell::HandBackKinds().Find(pick.Kind(), pick.Sender());
        // A pick without a registered plan is passed over here rather than failed; if that leaves
        // a registered kind unplanned, its zero count reports it at the end.
        if (!plan) continue;
        const shell::Plan steps = (*plan)(pick, ctx);
        Check(steps, Describe(pick.Kind(), pick.Sender()), unregistered);
        // An empty plan does not count as coverage, because a refused pick names no steps and so
        // proves nothing about the table.
        if (!steps.empty()) ++planned[{pick.Kind(), pick.Sender()}];
    }
    // The point-hit picture the dispatcher plots again on the rings.
    for (const char* ring : {"0", "1", "2"})
        for (const char* mode : {"1", "2"})
            Check(shell::HitPictureSteps({1, SU, MO, VE}, QString::fromLatin1(ring), QString::fromLatin1(mode)),
                  "the point-hit picture", unregistered);

    // Comparing with an empty set, rather than testing for emptiness, makes a failure print the
    // missing steps together with their origins.
    EXPECT_EQ(unregistered, std::set<std::string>{}) << "steps a plan names that the program does not register";
    // A kind the picks above never reach would go unchecked: a new window's pick
    // belongs in RepresentativePicks.
    ASSERT_GE(planned.size(), 20u) << "the program registers the kinds of every window that hands back";
    // The assertion before this loop stops the test when too few kinds are registered; an empty
    // registry would otherwise pass with nothing to loop over. EXPECT lets one run list all the
    // kinds left unplanned.
    for (const auto& [key, count] : planned)
        EXPECT_GT(count, 0) << Describe(key.first, key.second) << ": no pick here is planned";
}

}  // namespace
