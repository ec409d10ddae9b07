#include "shell/handback.h"

#include "engine/glyphsets.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "shell/chartdate.h"
#include "shell/wheelstepnames.h"

namespace shell {

Step MakeStep(StepKind kind, int a, int b, int c, int d, int e, bool f, QString text) {
    Step s;
    s.op = kind.op;
    s.name = std::move(kind.name);
    s.a = a, s.b = b, s.c = c, s.d = d, s.e = e, s.f = f;
    s.text = std::move(text);
    return s;
}

Step HitListRequestStep(const std::array<std::optional<int>, 4>& cells) {
    Step s = MakeStep(Op::SetHitListRequest);
    int* out[4] = {&s.a, &s.b, &s.c, &s.d};
    int mask = 0;
    for (int i = 0; i < 4; ++i)
        if (cells[size_t(i)]) {
            *out[i] = *cells[size_t(i)];
            mask |= 1 << i;
        }
    s.e = mask;
    return s;
}

namespace {

bool Factor(int f) { return engine::ValidFactor(f); }
bool Wheel(int ring) { return ring >= 0 && ring <= 2; }
bool Factors(std::initializer_list<int> fs) {
    for (int f : fs)
        if (!Factor(f)) return false;
    return true;
}

PosRef Pos(int ring, int factor) { return {PosRef::Position, ring, factor, 0, 0}; }
PosRef Lit(Angle v) { return {PosRef::Literal, 0, 0, 0, v}; }

// The plan builder: one call per step in the notation of the return tables.
struct B {
    Plan plan;
    B& step(Step s) { plan.push_back(std::move(s)); return *this; }
    B& op(StepKind o) { return step(MakeStep(o)); }
    B& pair(int k, int r, int x, int y, int z, bool refocus) { return step(MakeStep(wheel::steps::kPair, k, r, x, y, z, refocus)); }
    B& picture(int k, int r, int x, int y, int z, bool onlyShown) { return step(MakeStep(wheel::steps::kPlotPicture, k, r, x, y, z, onlyShown)); }
    B& dbl(int set, int i) { return step(MakeStep(wheel::steps::kDblGlyph, i, set)); }
    B& click(int set, int i) { return step(MakeStep(wheel::steps::kClickGlyph, i, set)); }
    B& hl(int x, int r, int n) { return step(MakeStep(wheel::steps::kHighlight, x, r, n)); }
    B& mark(PosRef p, int n) { Step s = MakeStep(wheel::steps::kMarkPoint, n); s.pos = p; return step(s); }
    B& marker(PosRef p) { Step s = MakeStep(wheel::steps::kAnalysisMarker); s.pos = p; return step(s); }
    B& line(int i, PosRef p, PosRef q, int ring) { Step s = MakeStep(wheel::steps::kPictureLine, i, ring); s.pos = p; s.pos2 = q; return step(s); }
    B& hide(int set, int first, int last) { return step(MakeStep(Op::HideGlyphs, first, last, set)); }
    B& prime(int ring, int x, int variant) { return step(MakeStep(wheel::steps::kPrimeComposer, ring, variant, x)); }
    B& directedPair(int x, bool both) { return step(MakeStep(wheel::steps::kWriteDirectedPair, 0, both ? 1 : 0, x)); }
    B& radixPoint(int x) { return step(MakeStep(wheel::steps::kShowRadixFormulaPoint, 0, 0, x)); }
    B& directionPoint(int x) { return step(MakeStep(wheel::steps::kShowDirectionFormulaPoint, 0, 0, x)); }
    B& activate(int i, int set) { return step(MakeStep(wheel::steps::kActivateGlyph, i, set)); }
    B& focusPoint(int i, int set) { return step(MakeStep(wheel::steps::kSetFocusPoint, i, set)); }
    B& text(StepKind o, const QString& t) { Step s = MakeStep(o); s.text = t; return step(s); }
    B& focusBack(QLatin1StringView window, int instance = 0) { return step(MakeStep(Op::FocusBack, instance, 0, 0, 0, 0, false, window)); }
    B& moment(const TransitMoment& m) {
        Step s = MakeStep(Op::SetTransitMoment);
        s.a = DaySerial(m.date);
        s.text = m.time;
        return step(s);
    }
    B& hitList(std::array<std::optional<int>, 4> cells) { return step(HitListRequestStep(cells)); }
    B& factors(int a, int b, int c) { return step(MakeStep(wheel::steps::kSetManualFactors, a, b, c)); }
    B& manual(Angle position, const QString& tip) { Step s = MakeStep(wheel::steps::kManualPoint); s.pos = Lit(position); s.text = tip; return step(s); }
    // The manual-point ending from its second step: glyph, tool tip, double-click, meaning.
    B& manualEnding(Angle position, const QString& tip) {
        return manual(position, tip).op(wheel::steps::kManualDblClick).op(wheel::steps::kManualMeaning);
    }
};

QString Code(int factor, QChar ringLetter) { return engine::FactorCode(engine::Names(), factor) + ringLetter; }

// ---------------------------------------------------------------- arc rows

Plan PlanArcRow(const ArcRowPick& p) {
    const auto& f = p.ArcRowFactors;
    const int F0 = f[0], F1 = f[1], F2 = f[2], K = p.ArcRowKind;
    const bool two = f[4] == 1;
    bool ok = true;
    switch (K) {
    case 1: case 2: case 8: ok = Factors({F0, F1}); break;
    case 3: case 4: ok = Factors({F0, F1, F2}); break;
    case 5: case 6: ok = two ? Factors({F0, F1}) : Factors({F0, F1, F2}); break;
    case 7: break;
    case 9:
        if (f[6] == 14 || f[6] == 22) ok = Factors({F0, F1});
        else if (f[6] == 11 || f[6] == 15 || f[6] == 19) ok = Factor(F2);
        break;
    default: ok = false;
    }
    if (!ok) return {};
    B b;
    b.text(Op::SolarArcEnter, p.ArcRowArc);
    b.step(MakeStep(Op::SelectDirection, 0, 0, 0, 0, 0, /*only from solar arc V2*/ true));
    switch (K) {
    case 1:
        b.pair(0, 0, F0, F1, 0, false).pair(0, 2, F1, F0, 0, false).dbl(engine::SetV, kVfirst).marker(Pos(2, kVfirst));
        b.focusBack(windows::frmFormula);
        break;
    case 2:
        b.dbl(engine::SetV, F1).mark(Pos(2, F1), 2).hide(engine::SetUraV, 0, 2).focusBack(windows::frmArBv);
        break;
    case 3:
        b.pair(0, 0, F0, F1, 0, false).pair(0, 2, F2, F2, 0, false).dbl(engine::SetV, F2).marker(Pos(2, F2));
        b.focusBack(windows::frmArBrArc);
        break;
    case 4:
        b.pair(0, 2, F0, F1, 0, false);
        if (F1 != F0) b.dbl(engine::SetUraV, 0);
        else b.dbl(engine::SetV, F0);
        b.mark(Pos(0, F2), 2).focusBack(windows::frmBornAvBv);
        break;
    case 5:
        if (two) b.pair(0, 0, F0, F1, 0, true);
        else b.pair(1, 0, F0, F1, F2, true);
        break;
    case 6:
        if (two) b.pair(0, 2, F0, F1, 0, true);
        else b.pair(1, 2, F0, F1, F2, true);
        break;
    case 8:
        if (f[6] == 1) {
            b.pair(0, 2, F0, F1, 0, false).pair(0, 2, F1, F0, 0, false).dbl(engine::SetV, kVfirst).marker(Pos(2, kVfirst));
        } else if (f[6] == 2) {
            b.pair(0, 2, F1, F0, 0, false).dbl(engine::SetV, kVfirst).mark(Pos(2, F1), 2).hide(engine::SetUraV, 0, 2);
        } else {
            b.prime(2, F1, 1).radixPoint(F1).dbl(engine::SetUraVR, 2).mark(Pos(0, F0), 2).hide(engine::SetUra, 0, 2);
        }
        b.focusBack(windows::frmFormulaArBv);
        break;
    case 9:
        if (f[6] == 14) {
            b.pair(0, 2, F1, F0, 0, false).dbl(engine::SetV, kVfirst).mark(Pos(2, F0), 2).hide(engine::SetUraV, 0, 2);
            b.focusBack(windows::frmMidpoint);
        } else if (f[6] == 22) {
            b.pair(0, 0, F0, F1, 0, false).hide(engine::SetUraV, 0, 2).focusBack(windows::frmMidpoint);
        } else if (f[6] == 11 || f[6] == 15 || f[6] == 19) {
            b.pair(0, 2, F2, F2, 0, false).dbl(engine::SetV, kVfirst).mark(Pos(2, F2), 2).hide(engine::SetUraV, 0, 2);
            b.focusBack(windows::frmMidpoint);
        }
        break;
    default: break;
    }
    return b.plan;
}

// The plan of the values of a window not built yet.
template <class T>
Plan PlanOf(const T& p, const PlanContext&) {
            if constexpr (std::is_same_v<T, ArcRowPick>) {
                return PlanArcRow(p);
            } else {
                static_assert(sizeof(T) == 0, "a pick without a plan");
                return {};
            }
}

template <class... T>
void RegisterPlans(HandBackKindTable& table) {
    (table.Register<T>(&PlanOf<T>), ...);
}

// The shell's kinds: the windows not built yet.
void RegisterWaitingKinds(HandBackKindTable& table) {
    RegisterPlans<ArcRowPick>(table);
}

}  // namespace

Plan HitPictureSteps(const std::array<int, 4>& request, const QString& ringText, const QString& modeText) {
    bool ok = false;
    const int mode = modeText.trimmed().toInt(&ok);
    if (!ok || (mode != 1 && mode != 2)) return {};
    std::array<int, 3> order{};
    if (ringText == QLatin1String("0")) order = {1, 2, 0};
    else if (ringText == QLatin1String("1")) order = {0, 2, 1};
    else if (ringText == QLatin1String("2")) order = {0, 1, 2};
    else return {};
    Plan plan;
    for (int ring : order)
        plan.push_back(MakeStep(wheel::steps::kPlotPicture, mode, ring, request[1], request[2], mode == 2 ? request[3] : 0,
                                /*only where shown*/ ring != 0));
    return plan;
}

Plan PlanFor(const Pick& pick, const PlanContext& ctx) {
    const PlanFunction* plan = HandBackKinds().Find(pick.Kind(), pick.Sender());
    return plan ? (*plan)(pick, ctx) : Plan{};
}

void HandBackKindTable::Register(int kind, QLatin1StringView sender, PlanFunction plan) {
    const QString from(sender);
    const char* refused = kind < kFirstPickKind        ? "is not a pick's kind"
                          : !plan                      ? "has no plan"
                          : plans_.count({kind, from}) ? "is registered twice"
                                                       : nullptr;
    if (refused) qFatal("Velmar: the hand-back kind %d from \"%s\" %s", kind, qPrintable(from), refused);
    plans_.emplace(std::pair(kind, from), std::move(plan));
}

const PlanFunction* HandBackKindTable::Find(int kind, const QString& sender) const {
    const auto it = plans_.find({kind, sender});
    return it == plans_.end() ? nullptr : &it->second;
}

std::vector<std::pair<int, QString>> HandBackKindTable::Registered() const {
    std::vector<std::pair<int, QString>> out;
    out.reserve(plans_.size());
    for (const auto& entry : plans_) out.push_back(entry.first);
    return out;
}

HandBackKindTable& HandBackKinds() {
    static HandBackKindTable table = [] {
        HandBackKindTable t;
        RegisterWaitingKinds(t);
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- public helpers

void PendingPicks::Post(Pick pick) {
    const int kind = pick.Kind();
    if (kind < kFirstPickKind) return;
    slots_.insert_or_assign(kind, std::move(pick));
    if (Posted) Posted();
}

std::optional<int> PendingPicks::NextAfter(int kind) const {
    const auto it = slots_.upper_bound(kind);
    if (it == slots_.end()) return std::nullopt;
    return it->first;
}

bool PendingPicks::Picked(int entry) const { return slots_.count(entry) > 0; }

bool PendingPicks::Empty() const {
    return slots_.empty() && !CategoriesChanged && !FontSizeChanged && !SiderealChanged && !ProgressionChanged &&
           !LunarArcChanged;
}

std::optional<Pick> PendingPicks::Take(int entry) {
    const auto it = slots_.find(entry);
    if (it == slots_.end()) return std::nullopt;
    std::optional<Pick> out = std::move(it->second);
    slots_.erase(it);
    return out;
}

const Pick* PendingPicks::Peek(int entry) const {
    const auto it = slots_.find(entry);
    return it == slots_.end() ? nullptr : &it->second;
}

void PendingPicks::Clear(int entry) {
    slots_.erase(entry);
}

QString ManualTip(TipForm form, int a, int b, int c, Angle position) {
    const engine::NameTables& n = engine::Names();
    const auto g = [&n](int f) { return f == engine::Vx ? QStringLiteral("Vx") : engine::FactorGlyph(n, f); };
    QString t;
    switch (form) {
    case TipForm::Midpoint: t = g(a) + u'/' + g(b); break;
    case TipForm::Sum: t = g(a) + u'+' + g(b) + u'+' + g(c); break;
    case TipForm::Difference: t = g(a) + u'-' + g(b) + u'-' + g(c); break;
    case TipForm::PictureABC: t = g(a) + u'/' + g(b) + QStringLiteral("//") + g(c); break;
    case TipForm::MidpointPlus: t = g(a) + u'/' + g(b) + u'+' + g(c); break;
    case TipForm::MidpointMinus: t = g(a) + u'/' + g(b) + u'-' + g(c); break;
    }
    return t + u' ' + engine::FormatPosTriple(position);
}

QString NamedManualTip(const QString& name, Angle position) { return name + u' ' + engine::FormatPosTriple(position); }

QString RingCode(int factor, int ring) {
    if (!Factor(factor) || !Wheel(ring)) return {};
    return Code(factor, QLatin1String("rtv")[ring]);
}

QDate OldYearDate(const QDate& date) {
    if (!date.isValid() || date.month() > 3 || date.year() + kEraOffset > 2484) return date;
    const QDate before = date.addYears(-1);
    return before.isValid() ? before : date;
}

QDate SolarReturnStart(const QDate& birth, int year) {
    if (!birth.isValid()) return {};
    QDate birthday(year, birth.month(), birth.day());
    // 29 February in a common year: the day after, as the calendar carries it.
    if (!birthday.isValid()) birthday = QDate(year, 3, 1);
    const QDate start = birthday.addDays(-8);
    // Birthdays of 1..8 January: the search keeps to year y, from 1 January.
    return start.year() < year ? QDate(year, 1, 1) : start;
}

}  // namespace shell
