// The request of the point hit list: the stored request, the header boxes, the
// ring buttons and the order in which the builders run.
#include "search/hitlist.h"

#include "search/hitlist_p.h"

#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "formula/hittexts.h"

#include <algorithm>

namespace search {

namespace {

using hitdetail::G;
using hitdetail::glyph;
using hitdetail::pos;
using hitdetail::ringGlyph;

// A caption up to and including its first blank; "" when it has none.
QString upToBlank(const QString& caption) {
    // The blank stays in the result: "Abc def" gives "Abc ", and "Abc" gives "".
    const int blank = int(caption.indexOf(QLatin1Char(' ')));
    return blank >= 0 ? caption.left(blank + 1) : QString();
}
// An index outside the table gives "", so the arithmetic on the mode in writeLabel may pass a
// table's end without reading beyond it.
template <typename T, size_t N>
QString entry(const std::array<T, N>& table, int index) {
    return (index >= 0 && index < int(N)) ? QString(table[size_t(index)]) : QString();
}

// The label of the point, box 9 and SelectedFactors by the mode table.
void writeLabel(engine::ChartState& c, const formula::FormulaState& points, const HitOptions& opt, HitListState& s,
                const formula::HitRequest& r, const QString& ringLabel) {
    // ShowPointHits empties box 9 just before this call, so a mode that sets no text for it leaves
    // it empty. Box 0 is not emptied: modes 12 and 13 set the factors alone and keep its former
    // text.
    auto& box = s.zavIzidado;
    auto selected = [&](int a, int b, int cc) { s.SelectedFactors = {int16_t(a), int16_t(b), int16_t(cc)}; };
    const int mode = r.mode;
    const int A = r.a, B = r.b, C = r.c, ring = r.ring;
    // The marks of the three pairs A-B, B-C and A-C, with all positions taken from the point's
    // ring. A pair of one factor with itself would always be in contact, so A-B is left out when A
    // equals B.
    auto contact = [&] {
        QString marks;
        if (A != B) marks += engine::AspectMark(c, pos(c, ring, A), pos(c, ring, B), 1, 31, 35);
        marks += engine::AspectMark(c, pos(c, ring, B), pos(c, ring, C), 1, 31, 33);
        marks += engine::AspectMark(c, pos(c, ring, A), pos(c, ring, C), 1, 31, 36);
        return marks;
    };
    // The two factors may stand in different rings: mode 4 takes A from ring 2 and mode 6 takes it
    // from ring 1, while B stays in the point's ring.
    auto bulletWhen = [&](int ringA, int ringB) {
        return engine::IsAnyAspect(c, pos(c, ringA, A), pos(c, ringB, B)) ? QLatin1Char(' ') + glyph(149) : QString();
    };
    switch (mode) {
    case 0: {
        // The motion flag is read for rings 0 and 1 alone; in other rings the factor's glyph
        // stands by itself. ValidFactor guards the table index, and trimming removes the blank
        // when the flag is empty.
        if (ring == 0 || ring == 1) {
            const QString flag = engine::ValidFactor(A) ? c.MotionFlags[size_t(ring)][size_t(A)] : QString();
            box[0] = (G(A) + QLatin1Char(' ') + flag.toLower()).trimmed();
        } else {
            box[0] = G(A);
        }
        box[9] = ringLabel;
        selected(A, A, A);
        break;
    }
    case 1:
        box[0] = G(A) + QLatin1Char('/') + G(B) + bulletWhen(ring, ring);
        box[9] = ringLabel;
        selected(A, B, B);
        break;
    case 2:
        box[0] = G(A) + QLatin1Char('+') + G(B) + QLatin1Char('-') + G(C) + QLatin1Char(' ') + contact();
        box[9] = ringLabel;
        selected(A, B, C);
        break;
    case 3:
        box[0] = G(A) + QLatin1Char('/') + G(B) + QStringLiteral("//") + G(C) + QLatin1Char(' ') + contact();
        box[9] = ringLabel;
        selected(A, B, C);
        break;
    case 4:
        box[0] = G(A) + QStringLiteral("v/") + G(B) + ringGlyph(ring) + bulletWhen(2, ring);
        selected(A, B, B);
        break;
    case 5:
    case 51:
    case 52:
        box[0] = mode == 5 ? formula::ProgressedMCName(c)
                           : (mode == 51 ? formula::ProgressedASName(c) : QStringLiteral("pMO"));
        selected(A, A, A);
        break;
    case 6:
        box[0] = G(A) + QStringLiteral("t/") + G(B) + ringGlyph(ring) + bulletWhen(1, ring);
        selected(A, B, B);
        break;
    case 7:
        box[0] = upToBlank(opt.lblManualToolTip);
        selected(A, B, B);
        break;
    case 8:
        box[0] = opt.txtFormula;
        box[9] = glyph(176);
        selected(A, B, C);
        break;
    case 9:
        box[0] = opt.ManualPointLabel.isEmpty() ? QStringLiteral("Manual") : opt.ManualPointLabel;
        selected(A, B, C);
        break;
    case 10:
        box[0] = QLatin1Char('-') + G(A) + ringGlyph(ring);
        box[9] = ringLabel;
        selected(A, A, A);
        break;
    case 11:
        box[0] = QStringLiteral("Multi");
        selected(A, B, C);
        break;
    case 12:
    case 13: selected(A, B, C); break;
    case 14: case 15: case 16: case 17: case 18: case 19: {
        const auto& tips = mode <= 15 ? opt.lblUraMToolTip : (mode <= 17 ? opt.lblUraTMToolTip : opt.lblUraVMToolTip);
        // Modes 14 to 19 run in pairs, one tool-tip table to a pair. Mode 17 reads lblUraTMToolTip
        // at (17 - 14) % 2 = 1 and, being odd, selects A, B, C; mode 16 reads entry 0 and selects
        // A, B, B.
        box[0] = upToBlank(tips[size_t((mode - 14) % 2)]);
        if (mode % 2 == 0) selected(A, B, B);
        else selected(A, B, C);
        break;
    }
    case 20:
        box[0] = QStringLiteral("SolarDay");
        selected(A, A, A);
        break;
    default:
        if (mode >= 30 && mode <= 32) box[0] = entry(points.FormulaStarTexts, mode - 30);
        else if (mode >= 40 && mode <= 48) box[0] = entry(opt.FreestyleTexts, mode - 40);
        else if (mode >= 60 && mode <= 72) box[0] = entry(opt.SentMomentTips, mode - 60);
        else if (mode >= 100 && mode <= 108) box[0] = glyph(235 + mode - 100);
        else if (mode >= 109 && mode <= 199) box[0] = entry(points.UserPointFormulas, mode % 100);
        else if (mode >= 200 && mode <= 299) {
            // Mode 203 shows formula 3 without its first two characters, and box 9 gets glyph 238.
            // Mode 103 puts that same glyph in box 0 instead.
            box[0] = entry(points.UserPointFormulas, mode % 100).mid(2);
            box[9] = glyph(235 + mode % 100);
        } else if (mode >= 300) {
            box[0] = entry(points.SpecialPointFormulas, mode % 100);
            box[9] = glyph(216 + mode % 100);
        } else {
            return;   // any other mode: the label and the factors stay
        }
        selected(A, B, C);
        break;
    }
    // Box 5 carries the number of the one factor for the modes that have a single one. Other modes
    // do not write it.
    if (mode == 0 || mode == 5 || mode == 10 || mode == 51 || mode == 52) box[5] = QString::number(A);
}

// The code of the pressed ring buttons; false when the request ends here. A ring
// button counts only while its ring is on the wheel (engine::RingShown).
bool ringCombination(const HitOptions& o, int& code) {
    const bool r = o.Toolbar2[1], v = o.Toolbar2[2], t = o.Toolbar2[3];
    // A button whose ring is off the wheel falls back to radix when radix is pressed too: radix
    // with directed gives 4, or 0 without the directed ring. Without radix there is nothing to
    // fall back on and the request ends, though the code is already set for the caller to store.
    const bool vShown = engine::RingShown(o.imgStarV), tShown = engine::RingShown(o.imgStarT);
    if (r && !v && !t) code = 0;
    else if (!r && !v && t) { code = 1; return tShown; }
    else if (!r && v && !t) { code = 2; return vShown; }
    else if (!r && v && t) { code = 3; return vShown; }
    else if (r && v && !t) code = vShown ? 4 : 0;
    else if (r && !v && t) code = tShown ? 5 : 0;
    else if (r && v && t) code = vShown ? 6 : 0;
    else {
        // No ring button is pressed. CheckCondition[3] still allows the radix/directed midpoints,
        // so code 8 goes on and code 7 ends the request.
        code = o.CheckCondition[3] ? 8 : 7;
        return code != 7;
    }
    return true;
}

}  // namespace

const std::array<HitColumnSpec, kHitColumns>& HitListColumns() {
    // Built on the first call and shared afterwards. The 19 hidden names fill columns 5 to 23, so
    // their order must follow the HitColumn enumeration.
    static const std::array<HitColumnSpec, kHitColumns> columns = [] {
        std::array<HitColumnSpec, kHitColumns> c{};
        c[0] = {QString(), 250, 0};
        c[1] = {glyph(227), 310, 2};
        c[2] = {glyph(196) + QLatin1Char('/') + glyph(200) + QLatin1Char('/') + glyph(193), 1050, 0};
        c[3] = {QStringLiteral("356:57"), 705, 1};
        c[4] = {QStringLiteral("Orb"), 575, 1};
        const char* hidden[] = {"Sort1", "i", "j", "k", "Sort2", "Check", "Sort3", "Fortune", "Sort4", "Aspect",
                                "Libda", "Sort5", "StarType", "StarSort", "StarSort", "text1", "text2", "Harmo",
                                "Angle22:30"};
        for (int i = 5; i < kHitColumns; ++i) c[size_t(i)] = {QString::fromLatin1(hidden[i - 5]), 0, 0};
        return c;
    }();
    return columns;
}

// The result is a sub-item number of HitColumn, and most boxes choose a hidden key column: box 3
// gives 9, the default sort. SortHitRows ignores the -1.
int HeaderBoxSortKey(int box) {
    switch (box) {
    case 0: return 18;
    case 1: return 16;
    case 2: return 11;
    case 3: return 9;
    case 4: return 4;
    case 9: return 17;
    case 11: return 19;
    case 12: return 15;
    case 13: return 23;
    default: return -1;
    }
}

void SortHitRows(std::vector<HitRow>& rows, int sortKey) {
    if (sortKey < 0 || sortKey >= kHitColumns) return;
    engine::SortRows(rows, HitListColumns()[size_t(sortKey)].sortKind,
                     [sortKey](const HitRow& r) { return engine::SortKey::OfText(r.cells[size_t(sortKey)]); });
}

HitListResult ShowPointHits(engine::ChartState& chart, const formula::FormulaState& points, const HitOptions& options,
                            HitListState& state, const formula::HitRequest& r) {
    HitListResult result;
    // A dropped request must leave no trace, so this test comes before the first write to the
    // state.
    if (options.ChartUpdateGuard) return result;
    result.ran = true;
    // Stored before any builder runs, because ListMidpointsAtPoint reads the mode and factors back
    // from here when it looks for marks. Box 10 below is read back in the same way.
    state.HitListRequest = {int16_t(r.mode), int16_t(r.a), int16_t(r.b), int16_t(r.c), 0, int16_t(r.ring)};
    state.HitListPoint = r.degree;
    state.zavIzidado[8] = QString::number(r.degree);
    state.zavIzidado[10] = QString::number(r.ring);
    state.RelationListShown = false;

    int code = 0;
    const bool go = ringCombination(options, code);
    // The code is stored even when the request ends here. The caller then gets ran without listed
    // and no rows, and the label boxes keep their former texts.
    state.HitRingCombination = code;
    if (!go) return result;

    const QString ringLabel = HitRingLabel(chart, r.ring, true);
    if (r.mode != 8) state.zavIzidado[6] = QString::number(r.ring);
    state.zavIzidado[7] = QString::number(r.mode);
    // Box 9 must be emptied before writeLabel, and writeLabel must run before the builders: they
    // compare their names with box 0 to leave out the point itself.
    state.zavIzidado[9] = QString();
    writeLabel(chart, points, options, state, r, ringLabel);
    state.zavIzidado[1] = engine::FormatDegDotMin(r.degree);

    // The builders see the state as const through this context. The button flag starts from its
    // stored value, so it survives a request in which no midpoint builder runs.
    HitBuildContext ctx{chart, points, options, state, result.rows, {}, 0, state.Toolbar14Button2};
    if (r.mode != 2) {
        // The point's own pair, so that A/B itself is not listed in the point's ring.
        const Angle orb0 = chart.AspectOrbs[0];
        // Entered in both orders, as the builder meets A/B and B/A. The key holds the orb of class
        // 0, so the pair is held back wherever its class has that same orb.
        ctx.ListedPairKeys.insert(PairKey(r.a, r.ring, orb0, r.b, r.ring));
        ctx.ListedPairKeys.insert(PairKey(r.b, r.ring, orb0, r.a, r.ring));
    }
    result.rows.reserve(256);

    const auto& o = options;
    const bool b1 = o.Toolbar2[1], b2 = o.Toolbar2[2], b3 = o.Toolbar2[3];
    // The directed and transit rings take part only while they are on the wheel.
    const bool vShown = engine::RingShown(o.imgStarV), tShown = engine::RingShown(o.imgStarT);
    // The second directed ring needs its box and setting, and a point in a ring below the given
    // limit.
    auto ring3 = [&](int below) { return r.ring < below && o.Check2Direction && o.DefaultChkV1V2 == 1; };
    // The highest factor index. ListMidpointsAtPoint takes it by reference and may lower it to 5,
    // which then limits the builders called after it; the radix/directed builder runs first and
    // still gets the full range.
    int last = o.chkTransNeptune ? 21 : 13;
    const int mode = r.mode, A = r.a, B = r.b, C = r.c;
    const Angle P = r.degree;

    if (o.CheckCondition[3] && vShown) ListRadixDirectedMidpointsAtPoint(ctx, mode, A, P, 0, 2, last);

    if (b1) ListMidpointsAtPoint(ctx, mode, A, P, r.ring, 0, last);
    if (b2 && vShown) {
        ListMidpointsAtPoint(ctx, mode, A, P, r.ring, 2, last);
        if (ring3(3)) ListMidpointsAtPoint(ctx, mode, A, P, r.ring, 3, last);
    }
    // The limit 4 also admits a point of ring 3, which the call above refuses. When both calls
    // run, the pair keys keep rows from being listed twice.
    if (b2 && o.imgStarV2_0 && ring3(4)) ListMidpointsAtPoint(ctx, mode, A, P, r.ring, 3, last);
    if (b3 && tShown) ListMidpointsAtPoint(ctx, mode, A, P, r.ring, 1, last);

    // Runs one builder over the rings in the order 0, 2, 3, 1. Ring 3 is reached only through ring
    // 2's conditions.
    auto reflectedRings = [&](auto&& builder, bool ring2Glyph, int ring3Below, bool transit) {
        if (b1) builder(0);
        if (b2 && ring2Glyph) {
            builder(2);
            if (ring3(ring3Below)) builder(3);
        }
        if (transit) builder(1);
    };
    auto reflectedPoints = [&](int ring) { ListReflectedPointsAtPoint(ctx, mode, A, B, P, r.ring, ring, last); };
    // The limits differ: a point of ring 2 can get the reflected points of ring 3 here (2 < 3),
    // but not under CheckMirror (2 < 2 fails).
    if (o.CheckBirthMirror[1] && !o.CheckMirror) reflectedRings(reflectedPoints, vShown, 3, b3);
    if (o.CheckMirror) {
        reflectedRings(reflectedPoints, vShown, 2, b3);
        if (o.CheckBirthMirror[0])
            reflectedRings(
                [&](int ring) {
                    // Both mixed kinds share the pair keys with the midpoints listed before, so
                    // the order of the calls decides which notation a pair with the same class orb
                    // gets.
                    ListReflectedDirectMidpointsAtPoint(ctx, mode, A, B, P, r.ring, ring, last);
                    ListDirectReflectedMidpointsAtPoint(ctx, mode, A, B, P, r.ring, ring, last);
                },
                vShown, 2, false);
        if (o.CheckBirthMirror[1])
            reflectedRings([&](int ring) { ListReflectedMidpointsAtPoint(ctx, mode, A, B, P, r.ring, ring, last); },
                           vShown, 2, b3 && tShown);
    }

    static constexpr int kSoftModes[] = {0, 1, 2, 4, 5, 6, 7, 10};
    if (o.CheckAspectSoft && std::find(std::begin(kSoftModes), std::end(kSoftModes), mode) != std::end(kSoftModes))
        reflectedRings(
            [&](int ring) {
                ListZodiacalAspectsAtPoint(ctx, P, ring, last);
                if (o.CheckMirror) ListReflectedZodiacalAspectsAtPoint(ctx, P, ring, last);
            },
            vShown, 2, b3 && tShown);

    // With the last argument false, slots 0 to 9 are passed over and slots 10 to 20 are still
    // tried.
    ListUserPointsAtPoint(ctx, P, 200, o.CheckCondition[2]);
    ListLocalAxisMidpointsAtPoint(ctx, P, 200);
    if (o.CheckCondition[2]) ListProgressedPointsAtPoint(ctx, P, 200);
    if (o.SpecialPointLayerOn && o.CheckCondition[2]) ListSpecialSetPointsAtPoint(ctx, P, 300);
    (void)C;

    // Copied back by hand, since the builders cannot write to the state.
    state.Toolbar14Button2 = ctx.Toolbar14Button2;
    SortHitRows(result.rows, state.PictureListSortKey);
    state.zavIzidado[4] = QString::number(result.rows.size());
    result.listed = true;
    return result;
}

}  // namespace search
