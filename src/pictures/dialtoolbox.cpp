#include "pictures/dialtoolbox.h"

#include "engine/digits.h"
#include "engine/houses.h"
#include "engine/texts.h"
#include "formula/boxgestures.h"
#include "formula/formulacore.h"
#include "shell/windownames.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace pictures {

namespace {

constexpr const char* kFactorCodes[22] = {"AR", "MC", "AS", "SU", "MO", "NO", "ME", "VE",
                                          "MA", "JU", "SA", "UR", "NE", "PL", "CU", "HA",
                                          "ZE", "KR", "AP", "AD", "VU", "PO"};

QString Code(int factor) {
    return factor >= 0 && factor < 22 ? QLatin1String(kFactorCodes[factor]) : QString();
}

QChar At(const QString& s, int i) { return i >= 0 && i < s.size() ? s.at(i) : QChar(); }

// The sign boxes: each sign moves to the next one of its row; an empty box takes
// the first entry.
struct SignRule {
    const char* cycle[3];
    const char* empty;      // what an empty box becomes on a double-click
    const char* fallback;   // what an unknown sign becomes on leaving the box
};
constexpr SignRule kSigns[2] = {
    {{"+", "-", "/"}, "+", "+"},
    {{"+", "-", "//"}, "-", "-"},
};

// Texts of dragged result points and three-factor pictures, by ring letter.
struct DragShape {
    int firstKind;
    const char* letters;  // ring letter by kind - firstKind
    int terms;            // 2: A/B, 3: A+B-C
};
constexpr DragShape kDragShapes[] = {
    {0, "rtv", 1},
    {3, "rtv", 2},
    {100, "rtv", 3},
};

}  // namespace

std::optional<Angle> BoxNumericValue(const engine::ChartState& chart, const QString& boxText) {
    const QString text = engine::AsciiDigits(boxText);
    int64_t typed = 0;
    const int colons = int(text.count(u':'));
    if (colons == 0) {
        bool ok = false;
        const double degrees = text.toDouble(&ok);
        if (!ok || !std::isfinite(degrees)) return std::nullopt;
        const double seconds = std::round(degrees * 3600.0);
        if (std::fabs(seconds) > double(std::numeric_limits<int32_t>::max())) return std::nullopt;
        typed = int64_t(seconds);
    } else if (colons == 1) {
        const QStringList items = text.split(u':');
        int64_t d = 0, m = 0;
        if (!formula::core::ParseWholeNumber(items[0], d) || !formula::core::ParseWholeNumber(items[1], m))
            return std::nullopt;
        typed = d * 3600 + m * 60;
    } else if (colons == 2) {
        const std::optional<Angle> asc = engine::LocalPointOfPlaceText(chart, 1, text);
        if (!asc) return std::nullopt;
        typed = *asc;
    } else {
        return std::nullopt;
    }
    if (typed == 0) return std::nullopt;
    return formula::core::Wrap(typed);
}

formula::ToolPoint EvaluateToolBox(const engine::ChartState& chart, const QString& typed) {
    const QString box = engine::AsciiDigits(typed);
    if (box.isEmpty()) return {};
    if (!engine::IsDigit(box.at(0))) return formula::EvalToolFormula(chart, box);
    formula::ToolPoint out;
    out.boxText = box;
    out.source = box.count(u':') == 2 ? formula::ToolSource::Place : formula::ToolSource::Degree;
    const std::optional<Angle> value = BoxNumericValue(chart, box);
    if (!value) return out;
    out.value = *value;
    out.manualFactors = {formula::kNoFactor, formula::kNoFactor, formula::kNoFactor, std::nullopt};
    out.label = QStringLiteral("Manual");
    out.angleText = engine::FormatDegMin(*value);
    out.mainFormula = box;
    return out;
}

formula::ToolPoint ReevaluateToolPoint(const formula::FormulaEnv& env, const formula::ToolMade& made) {
    if (made.source != formula::ToolSource::Multi) return EvaluateToolBox(env.chart, made.items.formula);
    // The parts are read by the notation on copies: FormulaFactors and the view stay.
    formula::FormulaState state = env.state;
    formula::FormulaView view = env.view;
    formula::FormulaServices quiet = env.services;
    quiet.Message = nullptr;
    const formula::FormulaEnv copy{env.chart, state, view, quiet, env.profile};
    return formula::CalcMultiFormula(copy, {made.items.parts, made.items.signs}).point;
}

QString ShiftCycle(const QString& input) {
    // The tool's three plain shapes turn their operators as the formula box's own cycle
    // does; no other length changes.
    const qsizetype n = input.size();
    if (n != 7 && n != 11 && n != 12) return input;
    return formula::OperatorCycle(input).text;
}

QString RingCycle(const QString& input) {
    QString t = input;
    const QChar letter = At(t, 2);
    if (letter == u'r') t.replace(u'r', u'v');
    else if (letter == u'v') t.replace(u'v', u't');
    else if (letter == u't') t.replace(u't', u'r');
    return t;
}

QString CycleSign(int box, const QString& sign) {
    if (box < 0 || box > 1) return sign;
    const SignRule& rule = kSigns[box];
    if (sign.isEmpty()) return QLatin1String(rule.empty);
    for (int i = 0; i < 3; ++i)
        if (sign == QLatin1String(rule.cycle[i])) return QLatin1String(rule.cycle[(i + 1) % 3]);
    return sign;
}

QString NormaliseSign(int box, const QString& input) {
    if (box < 0 || box > 1) return input;
    const SignRule& rule = kSigns[box];
    const QString sign = box == 1 && input == u"/" ? QStringLiteral("//") : input;
    for (const char* kept : rule.cycle)
        if (sign == QLatin1String(kept)) return sign;
    return QLatin1String(rule.fallback);
}

QString GlyphTerm(int factor, int dragSourceKind) {
    const QChar letter = dragSourceKind == 0 ? u'r' : dragSourceKind == 1 ? u't' : u'v';
    return Code(factor) + letter;
}

QString BoxAfterGlyphDrop(const QString& box, const QString& x) {
    const int n = int(box.size());
    if (n == 0 || n == 4 || n == 8 || n == 9) return box + x;
    if (n == 3) return box + u'/' + x;
    if (n == 7) return QString(box).replace(u'/', u'+') + u'-' + x;
    if (n > 10) return x;
    return box;
}

QString CalAfterGlyphDrop(const QString& part, const QString& x) {
    // A part takes a dropped term by the same lengths as the formula box.
    return BoxAfterGlyphDrop(part, x);
}

QString DragCalText(int kind, int a, int b, int c, const QString& pointText, const QString& mainFormula) {
    if (kind == 19 || kind == 29) return pointText;
    if (kind == 99) return mainFormula;
    for (const DragShape& s : kDragShapes) {
        if (kind < s.firstKind || kind >= s.firstKind + 3) continue;
        const QChar r = QLatin1Char(s.letters[kind - s.firstKind]);
        if (s.terms == 1) return Code(a) + r;
        if (s.terms == 2) return Code(a) + r + u'/' + Code(b) + r;
        return Code(a) + r + u'+' + Code(b) + r + u'-' + Code(c) + r;
    }
    return {};
}

QString PlaceDropText(const QString& lat, const QString& ns, const QString& latMin, const QString& lon,
                      const QString& ew, const QString& lonMin, const QString& zone) {
    return lat + ns + latMin + u':' + lon + ew + lonMin + u':' + zone;
}

std::optional<ToolDragItem> ToolDragItemOf(const shell::ControlPayload& p) {
    ToolDragItem item;
    item.index = p.index;
    item.text = p.text;
    if (p.Is(shell::windows::frmAtlas, "lblPlace")) {
        if (p.kind != shell::DragKind::PlaceText || p.cells.size() != shell::kPlaceCells) return std::nullopt;
        const QStringList& c = p.cells;
        item.source = ToolDragItem::AtlasPlace;
        item.text = PlaceDropText(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
        return item;
    }
    if (p.window != shell::windows::divAdudozu) return std::nullopt;
    const QString& control = p.control;
    const int i = p.index;
    static const char* const kFactorRings[3] = {"imgStarR", "imgStarT", "imgStarV"};
    static const char* const kComposedSets[3] = {"imgStarUra", "imgStarUraT", "imgStarUraV"};
    for (int ring = 0; ring < 3; ++ring) {
        if (control != QLatin1String(kFactorRings[ring])) continue;
        if (!engine::ValidFactor(i)) return std::nullopt;
        item.kind = ring;
        item.glyph[0] = i;
        return item;
    }
    for (int set = 0; set < 3; ++set) {
        if (control != QLatin1String(kComposedSets[set])) continue;
        // The midpoint (0) and the picture (1) carry their factors as cells.
        const int terms = i == 0 ? 2 : i == 1 ? 3 : 0;
        if (terms == 0 || p.kind != shell::DragKind::Factors || p.cells.size() < terms) return std::nullopt;
        for (int k = 0; k < terms; ++k) {
            bool ok = false;
            const int f = engine::AsciiDigits(p.cells[k]).toInt(&ok);
            if (!ok || !engine::ValidFactor(f)) return std::nullopt;
            item.glyph[size_t(k)] = f;
        }
        item.kind = i == 0 ? 3 + set : 100 + set;
        return item;
    }
    if (control == u"imgStarO") {
        if (i < 0 || i >= formula::kUserPointSlots) return std::nullopt;
        item.source = ToolDragItem::UserPoint;
        item.kind = i <= 9 ? 19 : 29;
        return item;
    }
    if (control == u"lblStarSpacial") {
        if (i < 0 || i >= formula::kPointSlots) return std::nullopt;
        item.source = ToolDragItem::SpecialLabel;
        return item;
    }
    if (control == u"imgStarManual") {
        item.source = ToolDragItem::ManualPoint;
        item.kind = 99;
        return item;
    }
    return std::nullopt;
}

int AxisDropRing(int userPointIndex) {
    if (userPointIndex == 10 || userPointIndex == 11) return 0;
    if (userPointIndex == 14 || userPointIndex == 15) return 1;
    return -1;
}

QString RingPlaceText(int placeEntry, const std::array<QString, engine::kPlaceFieldCount>& f,
                      const engine::PlaceRow& builtIn) {
    if (placeEntry > engine::kBuiltInPlaceLast) {
        // The longitude field may carry a fraction; the place text takes whole degrees.
        const QString lon = QString::number(int32_t(f[engine::Long].trimmed().toDouble()));
        return f[engine::Lat] + f[engine::NS] + f[engine::LatN] + u':' + lon + f[engine::EW] + f[engine::LongN] +
               u':' + f[engine::TZ];
    }
    return builtIn.LatText + u':' + builtIn.LongText + u':' + builtIn.TimeZoneText;
}

std::optional<QString> AxisPlaceText(const engine::ChartState& chart, const engine::ChartView& view,
                                     int userPointIndex) {
    const int ring = AxisDropRing(userPointIndex);
    if (ring < 0) return std::nullopt;
    const int entry = view.cboPlace[size_t(ring)];
    const size_t row = size_t(entry + 1);   // row 0 of the table is the list's empty head
    const engine::PlaceRow builtIn =
        entry >= 0 && row < view.PlaceTable.size() ? view.PlaceTable[row] : engine::PlaceRow{};
    return RingPlaceText(entry, chart.ChartPlaceFields[size_t(ring)], builtIn);
}

QString SignAfterCalDrop(int part, const QString& part0, const QString& part1, const QString& sign0) {
    if (part == 2 && !part0.isEmpty() && !part1.isEmpty() && sign0 == u"/") return QStringLiteral("+");
    return sign0;
}

}  // namespace pictures
