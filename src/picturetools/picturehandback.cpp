/*
 * Turns a double-clicked row's pick into a Plan, the list of steps for the main window. The
 * factors and the ring that a picture needs are checked before any step is added, and a bad one
 * gives an empty plan. Steps collects the plan through chained calls, so the order of the calls is
 * the order of the steps. PlanSensitive serves both sensitive-point lists and PlanSameAs the
 * same-as list; the registration at the end ties each pick type to its plan.
 */
#include "picturetools/picturehandback.h"
#include "engine/digits.h"

#include "engine/nametables.h"
#include "picturetools/sameas.h"
#include "picturetools/stepnames.h"
#include "shell/wheelstepnames.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace picturetools {

using shell::MakeStep;
using shell::Op;
using shell::Plan;
using shell::Step;
using shell::TipForm;

namespace {

bool Factors(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!engine::ValidFactor(f)) return false;
    return true;
}
bool Wheel(int ring) { return ring >= 0 && ring <= 2; }

// A whole number written as a box text; nullopt for anything else.
std::optional<int> NumberOf(const QString& text) {
    // toInt sets ok to false for empty or non-numeric text, which gives nullopt rather than 0, so
    // the hit list can tell a missing number from a zero.
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString Code(int factor, QChar ringLetter) { return engine::FactorCode(engine::Names(), factor) + ringLetter; }

// The steps of the returns, in the notation of the main window's handlers.
struct Steps {
    Plan plan;
    Steps& add(Step s) { plan.push_back(std::move(s)); return *this; }
    Steps& op(shell::StepKind o) { return add(MakeStep(o)); }
    // In the plans below k is 1 when x, y and z are three factors, and 0 when x and y alone count
    // and z is 0.
    Steps& pair(int k, int r, int x, int y, int z, bool refocus) { return add(MakeStep(wheel::steps::kPair, k, r, x, y, z, refocus)); }
    Steps& picture(int k, int r, int x, int y, int z, bool onlyShown) {
        return add(MakeStep(wheel::steps::kPlotPicture, k, r, x, y, z, onlyShown));
    }
    Steps& activate(int i, int set) { return add(MakeStep(wheel::steps::kActivateGlyph, i, set)); }
    Steps& text(shell::StepKind o, const QString& t) { return add(MakeStep(o, 0, 0, 0, 0, 0, false, t)); }
    Steps& formulaGlyph2(int ring) { return add(MakeStep(wheel::steps::kPlaceFormulaGlyph2, 0, ring)); }
    Steps& focusBack(QLatin1StringView window) { return add(MakeStep(Op::FocusBack, 0, 0, 0, 0, 0, false, window)); }
    // HitListRequest cells 0..3; e holds the mask of the cells whose box held a number.
    Steps& hitList(std::array<std::optional<int>, 4> cells) { return add(shell::HitListRequestStep(cells)); }
    // The manual glyph at a longitude: its factors, the formula text (not evaluated),
    // the glyph with its tool tip, its double-click and its meaning.
    Steps& manualPicture(TipForm form, const QString& formula, int a, int b, int c, Angle longitude) {
        // The factors and the formula are set before the glyph is placed; the double-click and
        // meaning steps follow it.
        add(MakeStep(wheel::steps::kSetManualFactors, a, b, c)).text(wheel::steps::kFormulaText, formula);
        Step s = MakeStep(wheel::steps::kManualPoint);
        s.pos = {shell::PosRef::Literal, 0, 0, 0, longitude};
        s.text = shell::ManualTip(form, a, b, c, longitude);
        return add(s).op(wheel::steps::kManualDblClick).op(wheel::steps::kManualMeaning);
    }
};

// The sums and differences written with the ring's letter: A+B+C, A-B-C, A/B//C.
void SensitiveManual(Steps& s, TipForm form, QChar op, int A, int B, int C, int ring, Angle longitude) {
    // ring indexes the letters directly, so it must be 0..2; PlanSensitive has checked it with
    // Wheel.
    const QChar letter = QLatin1String("rtv")[ring];
    const QString formula = form == TipForm::PictureABC
                                ? Code(A, letter) + u'/' + Code(B, letter) + QStringLiteral("//") + Code(C, letter)
                                : Code(A, letter) + op + Code(B, letter) + op + Code(C, letter);
    s.manualPicture(form, formula, A, B, C, longitude);
}

// Both sensitive-point lists; `plus` the multi-ring list, which writes kinds 0 to 3 only.
Plan PlanSensitive(const QString& kind, int A, int B, int C, int R, Angle longitude, bool plus) {
    const auto is = [&kind](const char* t) { return kind == QLatin1String(t); };
    const bool onWheel = is("0") || is("1") || is("2") || is("3");
    // Kinds 0 to 3 read R, as the ring to plot on and as an index into the letters and glyph sets.
    // Kinds 10 to 13 name their rings themselves, so R is not checked for them.
    if (onWheel && !Wheel(R)) return {};
    if ((onWheel || is("10") || is("11") || is("12") || is("13")) && !Factors({A, B, C})) return {};
    Steps s;
    if (!plus) s.op(picturetools::steps::kSetSensitivePointReturned);
    s.hitList({NumberOf(kind), A, B, C});
    // This must precede the kind's own steps: kinds 1 and 2 place the manual glyph, and a later
    // hide would remove it.
    if (!plus) s.op(wheel::steps::kHideManual);
    const auto ar = [](int f) { return Code(f, u'r'); };
    const auto av = [](int f) { return Code(f, u'v'); };
    if (is("0")) {
        s.pair(1, R, A, B, C, true);
    } else if (is("1")) {
        SensitiveManual(s, TipForm::Sum, u'+', A, B, C, R, longitude);
    } else if (is("2")) {
        SensitiveManual(s, TipForm::Difference, u'-', A, B, C, R, longitude);
    } else if (is("3")) {
        if (plus) {
            SensitiveManual(s, TipForm::PictureABC, u'/', A, B, C, R, longitude);
        } else {
            // The glyph set by ring: ring 0 takes set 3, ring 1 set 5 and ring 2 set 4.
            static const int sets[3] = {3, 5, 4};
            s.pair(1, R, A, B, C, false).formulaGlyph2(R).activate(2, sets[R]);
        }
    } else if (plus) {
        // The multi-ring list writes no other kind.
    } else if (is("10")) {
        s.text(wheel::steps::kFormulaEnter, u'[' + ar(A) + u'+' + ar(B) + u'-' + ar(C) + QStringLiteral("]/[") + av(A) + u'+' +
                                     av(B) + u'-' + av(C) + u']');
        // Rings 0 and 2 are plotted first and ring 1 last, and the last pair alone asks for the
        // refocus.
        s.pair(1, 0, A, B, C, false).pair(1, 2, A, B, C, false).pair(1, 1, A, B, C, true);
    } else if (is("11")) {
        // In the second bracket A alone carries the v letter; B and C keep r, here and in kind 12.
        s.text(wheel::steps::kFormulaEnter, u'[' + ar(A) + u'+' + ar(B) + u'+' + ar(C) + QStringLiteral("]/[") + av(A) + u'+' +
                                     ar(B) + u'+' + ar(C) + u']');
    } else if (is("12")) {
        s.text(wheel::steps::kFormulaEnter, u'[' + ar(A) + u'-' + ar(B) + u'-' + ar(C) + QStringLiteral("]/[") + av(A) + u'-' +
                                     ar(B) + u'-' + ar(C) + u']');
    } else if (is("13")) {
        // With A equal to B the midpoint A/B is A itself, so the picture shrinks to the pair A and
        // C: a formula without brackets and pairs of two factors.
        if (A == B) {
            s.text(wheel::steps::kFormulaEnter, ar(A) + u'/' + ar(C) + QStringLiteral("//") + av(A) + u'/' + av(C));
            s.pair(0, 0, A, C, 0, false).pair(0, 2, A, C, 0, false).pair(0, 1, A, C, 0, true);
        } else {
            s.text(wheel::steps::kFormulaEnter, u'[' + ar(A) + u'/' + ar(B) + QStringLiteral("//") + ar(C) + QStringLiteral("]/[") +
                                         av(A) + u'/' + av(B) + QStringLiteral("//") + av(C) + u']');
            s.pair(1, 0, A, B, C, false).pair(1, 2, A, B, C, false).pair(1, 1, A, B, C, false);
            // The second formula glyph goes on all three rings once their pairs are planned; the
            // activation comes last, with the set kind 3 uses for ring 1.
            for (int r = 0; r < 3; ++r) s.formulaGlyph2(r);
            s.activate(2, 5);
        }
    }
    return s.plan;
}

}  // namespace

Plan PlanSameAs(const SameAsPick& p, const shell::PlanContext&) {
    // Third goes into the hit list as it is and is not looked up as a factor, so A and B alone are
    // checked.
    if (!Factors({p.A, p.B})) return {};
    Steps s;
    s.hitList({1, p.A, p.B, p.Third});
    if (p.A == p.B) {
        s.pair(0, 1, p.A, p.B, 0, false).activate(p.B, 1);
    } else {
        if (p.FourthEmpty) {
            // The midpoint test: its formula in the box and evaluated, which places
            // the manual point; any other row hides the manual glyph.
            SameAsRow row;
            row.i = p.A;
            row.j = p.B;
            row.k = kSameAsMidpointK;
            row.ring = -1;
            s.text(wheel::steps::kFormulaEnter, SameAsMidpointFormula(row, StoreSameAsLookups()));
        } else {
            s.op(wheel::steps::kHideManual);
        }
        s.pair(0, 1, p.A, p.B, 0, true).picture(1, 2, p.A, p.B, 0, true).picture(1, 0, p.A, p.B, 0, true);
    }
    // Comes last, so that the focus returns to the list after the plotting steps.
    s.focusBack(shell::windows::frmSameAs);
    return s.plan;
}

Plan PlanSensitivePoint(const SensitivePointPick& p, const shell::PlanContext&) {
    return PlanSensitive(p.Kind, p.A, p.B, p.C, p.Ring, p.Longitude, false);
}

Plan PlanSensitivePointPlus(const SensitivePointPlusPick& p, const shell::PlanContext&) {
    return PlanSensitive(p.Kind, p.A, p.B, p.C, p.Ring, p.Longitude, true);
}

// The table is keyed by the pick's type, so a new pick needs its own line here.
void RegisterPictureToolHandBack(shell::HandBackKindTable& table) {
    table.Register<SameAsPick>(&PlanSameAs);
    table.Register<SensitivePointPick>(&PlanSensitivePoint);
    table.Register<SensitivePointPlusPick>(&PlanSensitivePointPlus);
}

}  // namespace picturetools
