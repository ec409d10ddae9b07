#pragma once
// What the tool windows hand back to the main window, as plain values.
//
// A tool window fills one pick (a struct named after its return, with the values
// its hidden boxes held) and posts it to the main window's PendingPicks; posting
// is the window's picked flag. When the main window becomes active (or, when it
// is active already, right after the post, from the event loop) it drains the
// waiting picks in the order of their kinds (the entry numbers below), turns each
// into a plan of named steps (PlanFor) and runs the plan
// (shellui::HandBackDispatcher). The plans are computation only: what to
// recompute, compose, mark and focus, in what order. Every index a pick carries is
// checked by its plan; a pick with a bad index plans nothing, so it changes nothing.
//
// The kinds are open: a window library gives a function that registers the plan of
// its own picks with HandBackKindTable::Register(kind, sender, plan), and the
// composition root calls each once (velmarapp::RegisterHandBackKinds), so a new tool
// window adds nothing here. A kind's number is its place in the order; one kind may have several
// senders (the two dials; a new window beside an old one). The picks below belong
// to windows that are not built yet and are registered here until their libraries
// take them over; the atlas pick (entry 4) is the shell window library's own, the
// analysis windows' picks (entries 5, 10, 16 and 32) the analysis library's
// (analysis/analysishandback.h, registered by the composition root), the
// important-day finder's (entry 6) the timing library's (timing/importantdayhandback.h), the
// dial pick (entry 11) the dial library's (dials/dialhandback.h), which plans it,
// the formula listing's picks (entries 29 and 30) the listing's window library's
// (midpoints/ui/midpointpick.h, midpointanapick.h), the same-as and sensitive-point
// picks (entries 9, 12 and 13) the picture tools' (picturetools/picturehandback.h,
// registered by the composition root), the dial tool's pick (entry 31) the pictures
// library's (pictures/dialtoolhandback.h), the transit-tools window's pick (entry 17)
// the timing library's (timing/solarreturnhandback.h, registered by the composition
// root), and the hits of the twelve
// solar-arc search windows (entries 7, 8, 18 to 20 and 22 to 28, one
// ArcWindowPick) the search windows' library's (arcsearch/ui/arcwindowpick.h).
//
// Entry numbers:
//   1 CategoriesChanged  2 FontSizeChanged  3 Sidereal/Progression/LunarArcChanged
//   4 AtlasPick  5 DailyArcPick  6 ImportantDayPick  7 FormulaArcHit
//   8 FormulaBornHit  9 SameAsPick  10 MemoFormulaPick  11 DialPick
//   12 SensitivePointPick  13 SensitivePointPlusPick  14 MidpointPersonalPick
//   15 MidpointBirthPick  16 BirthAnalysisPick  17 SolarReturnPick
//   18 ArBrBvHit  19 FormulaHit  20 FormulaArBvHit  21 ArcRowPick
//   22 ArBvHit  23 ArBvMinusHit  24 BornAvBvHit  25 BornAvBvMHit
//   26 ArBrArcHit  27 ArBrArcMHit  28 ArBrMinusHit  29 MidpointPick
//   30 MidpointAnaPick  31 DialToolPick  32 RandomMeanPick
// (…Hit: the ArcWindowPick of that search window.)
#include "engine/chartstate.h"
#include "engine/chartview.h"

#include "shell/stepname.h"
#include "shell/windownames.h"

#include <QDate>
#include <QString>
#include <any>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace shell {

using engine::Angle;

constexpr int kFirstPickKind = 4;   // entries 1..3 are the options window's flags
constexpr int kNoFactorCode = 23;   // ManualPointFactors: no factor

// ---------------------------------------------------------------- the picks

// A transit moment written by a date row: the date, and the clock time where the
// window has one (empty: the time box keeps its text).
struct TransitMoment {
    QDate date;
    QString time;
};

// frmDialHarmonic / frmDoubleDial: the request block of the send routine (planned
// by the dial library, dials::PlanDial).
struct DialPick {
    static constexpr int kEntry = 11;
    QLatin1StringView SenderName() const { return FromDoubleDial ? windows::frmDoubleDial : windows::frmDialHarmonic; }
    bool FromDoubleDial = false;
    int Instance = 1;               // the dial's instance number, 1..4
    std::array<int, 4> DoubleDialReturn{0, 0, -1, 0};
    QString DialPointerDegree;
    // The chart buttons write both charts first: the double dial's (request 99) and
    // the harmonic dial's (its record replayed after both charts are recomputed).
    struct Chart {
        TransitMoment moment;
        int placePosition = -1;     // cboPlace list position
        std::array<QString, engine::kPlaceFieldCount> place{};
    };
    std::optional<std::array<Chart, 2>> charts;
    QString Name;                   // txtName of the chart button
};
struct ArcRowPick {                 // ArcRowPicked
    static constexpr int kEntry = 21;
    static constexpr QLatin1StringView kSender{""};   // nine families send it
    QString ArcRowArc;
    int ArcRowKind = 0;             // 1..9, the sending family
    std::array<int, 7> ArcRowFactors{-1, -1, -1, 0, 0, 0, 0};
};

// One posted pick: its kind (the entry it is applied at), the window that sent it
// and that window's values. Any struct with a kEntry (or an Entry() where the values
// choose the entry) and a kSender (or a SenderName() where the values choose the
// sender) converts to a pick.
class Pick {
public:
    Pick() = default;
    template <class T>
        requires requires { T::kEntry; } || requires(const T& t) { t.Entry(); }
    Pick(T values) {
        if constexpr (requires { values.Entry(); }) kind_ = values.Entry();
        else kind_ = T::kEntry;
        if constexpr (requires { values.SenderName(); }) sender_ = values.SenderName();
        else sender_ = T::kSender;
        values_ = std::move(values);
    }
    Pick(int kind, QString sender, std::any values)
        : kind_(kind), sender_(std::move(sender)), values_(std::move(values)) {}

    int Kind() const { return kind_; }
    const QString& Sender() const { return sender_; }
    // The window's values, or nullptr when the pick holds another type.
    template <class T>
    const T* As() const { return std::any_cast<T>(&values_); }

private:
    int kind_ = 0;
    QString sender_;
    std::any values_;
};

// The entry (4 and up) a pick is applied at.
inline int EntryOf(const Pick& pick) { return pick.Kind(); }
// The window that sends a pick ("frmArBv" …); for a dial, its own kind.
inline QString SenderOf(const Pick& pick) { return pick.Sender(); }

// ---------------------------------------------------------------- pending picks

// The picked flags and option-change flags of the tool windows. A pick posted
// while another of the same entry waits replaces it (flags are not queued: the
// window's boxes hold its last pick).
class PendingPicks {
public:
    // Posts a pick: its entry's flag is set. Kinds below 4 (the options window's
    // flags) are not picks and are ignored.
    void Post(Pick pick);
    // The lowest kind above `kind` that waits, or nullopt.
    std::optional<int> NextAfter(int kind) const;
    bool Picked(int entry) const;
    bool Empty() const;
    // Takes the pick of an entry and clears its flag (nullopt when none waits).
    std::optional<Pick> Take(int entry);
    // Reads the waiting pick of an entry without clearing it.
    const Pick* Peek(int entry) const;
    void Clear(int entry);

    // The options window's flags (entries 1 to 3).
    bool CategoriesChanged = false;
    bool FontSizeChanged = false;
    bool SiderealChanged = false;
    bool ProgressionChanged = false;
    bool LunarArcChanged = false;

    // Told after each pick is posted (not for the options window's flags): the main
    // window takes the pick at once when it is already active, since no activation
    // would come to take it.
    std::function<void()> Posted;

private:
    std::map<int, Pick> slots_;
};

// ---------------------------------------------------------------- the plans

// One step of a return. The dispatcher's own steps are the ops below: the chart
// entry, the main window's state the returns write, and the pass's control. Every
// other step runs by name: the library that owns what the step acts on spells its
// names in a header of its own (shell/wheelstepnames.h for the wheel's glyphs, marks
// and formula box, shell/momentstepnames.h for the chart moments' finders,
// picturetools/stepnames.h, arcsearch/stepnames.h), the composition root registers
// them in shellui::HandBackSteps(), and a plan names one by its constant
// (MakeStep(wheel::steps::kPair, ...)). The meaning of a, b, c, d, e is written at each
// op here and at each registration; `pos` is a position reference resolved when the
// step runs (the chart may have been recomputed by an earlier step of the same plan).
enum class Op {
    // chart entry and recomputation
    SetTransitMoment,      // moment: written quietly into DTPicker(1) and txtTime(1)
    SetTransitDateQuiet,   // moment.date only, quietly
    DateRecompute,         // the shared date recomputation
    PickerChange,          // a ring: the Change handling of DTPicker(a)
    OldYearStep,           // the transit date of an early Jan–Mar moved one year back
    SolarArcEnter,         // text into txtSolarArc and its Enter key
    SelectDirection,       // a menu item
    DirectionStep,         // a direction code (5: LunarArcType 1 + item 3; 2: 0 + item 2)
    SetTransitCaption,     // text into lblShow(1)
    TransitMoonCaption,    // lblShow(1) by the sign of the radix AS and the transit Moon
    WriteCharts,           // a dial's two charts (DialPick::charts)
    FocusControl,          // text: "SliderDay" or "picStar"
    // the main window's state
    HideGlyphs,            // glyph set c (engine::GlyphSet, a midpoint set): elements a..b hidden
    ClearManualLabel,      // ManualPointLabel emptied
    SetHitListRequest,     // cells a, b, c, d
    ReplotHitPicture,      // the point-hit picture again on the rings (HitPictureSteps), the
                           // request read when the step runs
    MemoFormulaListing,    // zavIzidado(0) = the formula box's text, zavIzidado(9) emptied
    // the pass
    FocusBack,             // text window, a instance (0: the single window)
    EndPass,
    // a step registered by name (Step::name)
    Named,
};

// Where a step's longitude comes from.
struct PosRef {
    enum Kind { None, Literal, Position, Mirror, Midpoint } kind = None;
    int ring = 0, a = 0, b = 0;     // Position/Mirror: (ring, factor a); Midpoint: ring, row a, column b
    Angle value = 0;                // Literal
    friend bool operator==(const PosRef&, const PosRef&) = default;
};

constexpr int kVfirst = -100;       // DblGlyph index: the directed pair's first factor
// PlotPicture factors: the two factors of the radix composer pair just composed.
constexpr int kComposedP = -101;
constexpr int kComposedQ = -102;

struct Step {
    Op op = Op::EndPass;
    QString name;                   // the registered step of Op::Named
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    bool f = false;
    QString text;
    PosRef pos{}, pos2{};
    friend bool operator==(const Step&, const Step&) = default;
};

// What a step is: one of the dispatcher's ops, or the name of a registered step.
struct StepKind {
    StepKind(Op o) : op(o) {}
    StepKind(StepName registered) : op(Op::Named), name(registered.toString()) {}
    Op op;
    QString name;
};

// One step with its operands in order.
Step MakeStep(StepKind kind, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0, bool f = false, QString text = {});
// SetHitListRequest with cells 0..3 where a box held a number (their mask in e).
Step HitListRequestStep(const std::array<std::optional<int>, 4>& cells);

using Plan = std::vector<Step>;

// What a plan reads of the main window besides the pick. The point-hit request is
// not here: an earlier step of the same plan (a refocus) lists hits anew, so a plan
// reads it through ReplotHitPicture, when that step runs.
struct PlanContext {
    const engine::ChartState& chart;
    const engine::ChartView& view;
    QDate birthDate;                // the natal date of the panel (DTPicker(0))
};

// The last point-hit picture plotted again on the rings (ReplotHitPicture): from
// the request's cells 1..3 (HitListRequest), its ring text (zavIzidado(6)) and
// mode text (zavIzidado(7)). Mode 1 the midpoint of cells 1 and 2, mode 2 the
// picture of cells 1..3; the rings in the order 1, 2, 0 for ring "0", 0, 2, 1 for
// "1" and 0, 1, 2 for "2", so that the request's own ring comes last; the transit
// and directed rings only where they are shown. Other modes or ring texts: none.
Plan HitPictureSteps(const std::array<int, 4>& request, const QString& ringText, const QString& modeText);

// The plan of one pick; an empty plan for a pick with a bad index or a kind and
// sender nobody registered.
Plan PlanFor(const Pick& pick, const PlanContext& ctx);

// ---------------------------------------------------------------- the kinds

using PlanFunction = std::function<Plan(const Pick& pick, const PlanContext& ctx)>;

// Who plans which pick: a plan per kind and sender.
class HandBackKindTable {
public:
    // Registers the plan of a kind from a sender (a window's name constant). A kind
    // below 4, a missing plan or a kind and sender already
    // registered stops the program (qFatal), as a refused hand-back step does: the
    // pick would otherwise change nothing, without a sign, each time it came back.
    void Register(int kind, QLatin1StringView sender, PlanFunction plan);
    // A window's values T: its kind T::kEntry and sender T::kSender, planned by
    // `plan` (a pick holding another type plans nothing).
    template <class T>
    void Register(Plan (*plan)(const T&, const PlanContext&)) {
        Register(T::kEntry, T::kSender, [plan](const Pick& pick, const PlanContext& ctx) {
            const T* values = pick.As<T>();
            return values ? plan(*values, ctx) : Plan{};
        });
    }
    // The plan of a kind from a sender, or nullptr.
    const PlanFunction* Find(int kind, const QString& sender) const;
    // Every kind and sender registered, in the order of the kinds.
    std::vector<std::pair<int, QString>> Registered() const;

private:
    std::map<std::pair<int, QString>, PlanFunction> plans_;
};

// The program's table, holding the kinds of the windows not built yet from the
// start; window libraries add theirs when they register their windows.
HandBackKindTable& HandBackKinds();

// The tool tip forms of the manual glyph (the factors' glyphs and FormatPosTriple).
enum class TipForm { Midpoint, Sum, Difference, PictureABC, MidpointPlus, MidpointMinus };
QString ManualTip(TipForm form, int a, int b, int c, Angle position);
QString NamedManualTip(const QString& name, Angle position);

// A factor code with the letter of ring 0, 1 or 2 ("SUt"); empty for a bad index.
QString RingCode(int factor, int ring);

// The early-year rule of the date returns: a transit date in January to March
// whose Buddhist-era year is 2484 or less becomes the same day a year before.
QDate OldYearDate(const QDate& date);

// The start date of the solar-return search of year y (Gregorian): the birthday
// less 8 days, kept inside year y for birthdays of 1..8 January.
QDate SolarReturnStart(const QDate& birth, int year);

}  // namespace shell
