#include "timing/solarreturnhandback.h"
#include "engine/digits.h"

#include "shell/chartdate.h"
#include "shell/momentstepnames.h"

namespace timing {

using shell::MakeStep;
using shell::Op;
using shell::Plan;

namespace {

// A whole number written as a box text; false for anything else.
bool Number(const QString& text, int& out) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    if (ok) out = v;
    return ok;
}

shell::Step TextStep(shell::StepKind o, const QString& text) { return MakeStep(o, 0, 0, 0, 0, 0, false, text); }

}  // namespace

Plan PlanSolarReturn(const SolarReturnPick& p, const shell::PlanContext& ctx) {
    const int row = p.SolarReturnPickedRow;
    if (row < 0 || row > 12) return {};
    Plan plan;
    int beYear = 0;
    const bool haveYear = Number(p.txtYear, beYear);
    const int Y = beYear - shell::kEraOffset;
    const bool listed = row == 1 || row >= 6;
    // The lunar return and the four seasons end in searches the main window does not
    // offer for typed dates (its transit menu greys them): their date written without
    // the search would leave the date box on a day the chart was never computed for.
    if (ctx.view.TypedDateMode && row >= 1 && row <= 5) return {};
    // The listed types: the row's moment is written before anything else; without
    // one there is nothing to apply.
    if (listed) {
        if (!p.moment || !p.moment->date.isValid()) return {};
        shell::Step s = MakeStep(Op::SetTransitMoment, shell::DaySerial(p.moment->date));
        s.text = p.moment->time;
        plan.push_back(s);
    }
    // The solar return and the seasons: the one of the typed year, whatever the chart
    // showed before (the menu's "repeating moves on" is the menu's); nothing is
    // written before the search, so a year without one leaves the transit as it was.
    const auto ofYear = [&](int finder) {
        if (!haveYear) return false;
        plan.push_back(MakeStep(shell::steps::kFinder, finder, Y, 1));
        return true;
    };
    // A listed row: the search starts at the moment just written, and finds the
    // row's moment again, whatever the chart showed before.
    const auto fromRow = [&](int finder) { plan.push_back(MakeStep(shell::steps::kFinder, finder, 0, 0, 0, 0, true)); };
    switch (row) {
    case 0:
        // A year box that is not a number leaves the transit date where it is.
        if (!ofYear(0)) return {};
        break;
    case 1:
        plan.push_back(TextStep(Op::SetTransitCaption, QStringLiteral("ดวงจันทรวรรษ")));
        plan.push_back(MakeStep(Op::OldYearStep));
        fromRow(1);
        break;
    case 2:
        if (!ofYear(13)) return {};
        break;
    case 3:
        if (!ofYear(10)) return {};
        break;
    case 4:
        if (!ofYear(11)) return {};
        break;
    case 5:
        if (!ofYear(12)) return {};
        break;
    case 6: case 7:
        plan.push_back(MakeStep(Op::OldYearStep));
        fromRow(row == 6 ? 2 : 3);
        plan.push_back(TextStep(Op::FocusControl, QStringLiteral("SliderDay")));
        break;
    case 8: case 9: case 11:
        plan.push_back(MakeStep(Op::OldYearStep));
        plan.push_back(MakeStep(Op::PickerChange, 1));
        plan.push_back(TextStep(Op::SetTransitCaption, row == 8   ? QStringLiteral("Synodic Return")
                                                       : row == 9 ? QStringLiteral("Lunar Ingression")
                                                                  : QStringLiteral("Solar Ingression")));
        break;
    case 10:
        plan.push_back(MakeStep(Op::OldYearStep));
        plan.push_back(MakeStep(Op::PickerChange, 1));
        plan.push_back(TextStep(Op::FocusControl, QStringLiteral("picStar")));
        plan.push_back(MakeStep(Op::TransitMoonCaption));
        break;
    case 12:
        // A mansion's moment: the transit chart is recomputed for it, so the picker
        // and the wheel show the same moment.
        plan.push_back(MakeStep(Op::PickerChange, 1));
        break;
    default: break;
    }
    return plan;
}

void RegisterSolarReturnHandBack(shell::HandBackKindTable& table) { table.Register<SolarReturnPick>(&PlanSolarReturn); }

}  // namespace timing
