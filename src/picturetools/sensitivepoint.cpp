/*
 * Fills the sensitive-point list in two ways and sorts it. A family scan hands the work to
 * ScanFamilyRing, while the t=r/v list first collects matching triples with CollectTrvHits and
 * then turns each hit into a PictureRow. Both paths share the PictureScanResult: rows go in as
 * they are found, and FinishList stores the count and the sort key. SortPictureRows has to come
 * after that, since it is given the key from the list. The two Run entries take the chart by
 * value, so whatever a scan changes in it stays out of the caller's chart.
 */
#include "picturetools/sensitivepoint.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/texts.h"
#include "picturetools/pictureclass.h"
#include "picturetools/joinedtext.h"
#include "picturetools/pictureresidues.h"
#include "picturetools/picturescan.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace picturetools {

namespace {

constexpr int kHeaderLabel = 0;
constexpr int kHeaderCount = 4;

// Call it once the rows are in: the count box gets the counter as it stands at that moment, so
// with appended scans the last call leaves the final figure.
void FinishList(const PictureScanRequest& request, PictureScanResult& list) {
    list.sortKey = request.sortKey;
    list.headerBoxes[kHeaderCount] = QString::number(list.rowCounter);
}

// The C++ remainder keeps the sign of v, so a negative value needs one circle added: -40 becomes
// kCircle - 40. The 64-bit argument leaves room for sums of several positions.
Angle Reduce(int64_t v) {
    v %= kCircle;
    return Angle(v < 0 ? v + kCircle : v);
}

Angle At(const engine::ChartState& chart, int ring, int factor) {
    return chart.ChartPositions[size_t(ring)][size_t(factor)];
}

// The directed picture of a t=r/v triple.
Angle DirectedPicture(const engine::ChartState& chart, int family, int a, int b, int c) {
    // A-B-C is worked out here, with a from the directed ring and b and c from the radix; the
    // other families go through FamilyPicture. DirectedResidues has the same three cases and must
    // change together with this switch.
    switch (family) {
    case FamilySumPlus:
        return FamilyPicture(chart, SensitiveFamilyRule(FamilySumPlus), kRingDirected, a, b, c);
    case FamilyMinusMinus:
        return Reduce(int64_t(At(chart, kRingDirected, a)) - At(chart, kRingRadix, b) - At(chart, kRingRadix, c));
    default:
        return FamilyPicture(chart, MultiRingFamilyRule(family), kRingDirected, a, b, c);
    }
}

// The factor glyph texts of one list, read once.
using FactorGlyphTexts = std::array<QString, engine::kFactorCount>;
FactorGlyphTexts ReadFactorGlyphs() {
    FactorGlyphTexts t;
    for (int f = 0; f < engine::kFactorCount; ++f) t[size_t(f)] = FactorGlyphText(f);
    return t;
}

// Factor 0 as c is left out of the two families that subtract c, so a, b, 0 reads A+B or A-B;
// A+B+C writes it in full. In the midpoint family a = b shortens the text: 3, 3, 5 reads as glyph
// 3, a slash and glyph 5.
QString TrvFormula(const FactorGlyphTexts& glyphs, int family, int a, int b, int c) {
    static const QString plus = QStringLiteral("+"), minus = QStringLiteral("-"), slash = QStringLiteral("/"),
                         slashes = QStringLiteral("//");
    const QString &A = glyphs[size_t(a)], &B = glyphs[size_t(b)], &C = glyphs[size_t(c)];
    JoinedText t;
    auto put = [&t](const QString& op, const QString& x) {
        t.add(op);
        t.add(x);
    };
    t.add(A);
    switch (family) {
    case FamilySumPlus:
        put(plus, B);
        put(plus, C);
        break;
    case FamilyMinusMinus:
        put(minus, B);
        if (c != 0) put(minus, C);
        break;
    case FamilyMidpointOfMidpoint:
        if (a == b) put(slash, C);
        else {
            put(slash, B);
            put(slashes, C);
        }
        break;
    default:
        put(plus, B);
        if (c != 0) put(minus, C);
        break;
    }
    return t.text();
}

// A triple uses the same three factors in its transit, radix and directed pictures, so a glyph
// hidden in one ring is enough to drop the factor.
bool ShownInAllRings(const PictureScanRequest& request, int f) {
    return request.glyphs.imgStarR[size_t(f)] && request.glyphs.imgStarT[size_t(f)] &&
           request.glyphs.imgStarV[size_t(f)];
}

}  // namespace

int SensitiveLastFactor(const PictureScanRequest& request) {
    if (request.personalPointsOnly) return kLastPersonalPoint;
    return request.chkTransNeptune ? 21 : 13;
}

void ScanFamily(engine::ChartState& chart, const PictureScanRequest& request, int family, int ring,
                int harmonicClass, bool append, PictureScanResult& list) {
    // An appending scan keeps both the rows and the counter, so its numbering carries on from the
    // family before.
    if (!append) {
        list.rows.clear();
        list.rowCounter = 0;
    }
    const FamilyRule& rule = SensitiveFamilyRule(family);
    // Each of the two switches belongs to one family: CheckAR[0] to A+B-C, CheckAR[1] to A-B-C.
    // The other two families ignore both.
    const bool onlyAriesC = (rule.family == FamilySumMinus && request.CheckAR[0]) ||
                            (rule.family == FamilyMinusMinus && request.CheckAR[1]);
    ScanFamilyRing(chart, request, rule, ListLayout::Sensitive, ring, harmonicClass, SensitiveLastFactor(request),
                   onlyAriesC, QString(), list);
    FinishList(request, list);
}

namespace {

// One t=r/v triple that fell on its transit picture, in the order found.
struct TrvHit {
    int a = 0, b = 0, c = 0;
    // x is the midpoint of the radix and directed pictures, t the transit picture it was compared
    // with.
    Angle x = 0, t = 0;
    ClassMatch match;
};

// The residues of the directed pictures of DirectedPicture.
FamilyResidues DirectedResidues(const engine::ChartState& chart, int family, int last) {
    // The cases must mirror DirectedPicture. If the residues described another picture, the first
    // test in CollectTrvHits would drop triples that the exact test keeps.
    switch (family) {
    case FamilySumPlus:
        return FamilyResidues(chart, SensitiveFamilyRule(FamilySumPlus), kRingDirected, last);
    case FamilyMinusMinus:
        return FamilyResidues(chart, PictureValue::MinusMinus, kRingDirected, kRingRadix, kRingRadix, 0, last);
    default:
        return FamilyResidues(chart, MultiRingFamilyRule(family), kRingDirected, last);
    }
}

// Tests each triple twice: first by residues modulo M, which is cheap, then by the rounded
// positions with MatchClass, which alone decides and supplies distance, offset and aspect.
template <Angle M>
void CollectTrvHits(const engine::ChartState& chart, const PictureScanRequest& request, int family, int last,
                    int cls, int orb, std::vector<TrvHit>& hits) {
    const FamilyRule& plain = MultiRingFamilyRule(family);
    const FamilyPictures transit(chart, plain, kRingTransit, last), radix(chart, plain, kRingRadix, last);
    const FamilyPictures directedMid(chart, plain, kRingDirected, last);
    const FamilyResidues transitResidue(chart, plain, kRingTransit, last), radixResidue(chart, plain, kRingRadix, last);
    const FamilyResidues directedResidue = DirectedResidues(chart, family, last);
    // The orb is in minutes, the positions in arc-seconds: an orb of 5 gives 5 * 60 + 30 = 330,
    // plus the slack that keeps the residue test wider than the orb itself.
    const Angle tolerance = Angle(orb) * 60 + 30 + kResidueSlack;
    std::array<bool, engine::kFactorCount> shown{};
    for (int f = 0; f <= last; ++f) shown[size_t(f)] = ShownInAllRings(request, f);
    // Listed orderings as B+A-C keys: a triple is skipped when its B, A, C was listed.
    std::bitset<32 * 32 * 32> keys;
    // Packs three factors at five bits each, so every index must stay below 32: 1, 2, 3 gives (1 *
    // 32 + 2) * 32 + 3 = 1091.
    auto key = [](int x, int y, int z) { return size_t((x * 32 + y) * 32 + z); };
    for (int a = 0; a <= last; ++a) {
        if (!shown[size_t(a)]) continue;
        for (int b = 0; b <= last; ++b) {
            if (!shown[size_t(b)]) continue;
            for (int c = 0; c <= last; ++c) {
                // With c equal to a or b, a sum such as A+B-C would cancel down to a single
                // factor. a = b is allowed.
                if (!shown[size_t(c)] || a == c || b == c) continue;
                // Once 0, 1, 5 is listed, its own key is set; the later triple 1, 0, 5 looks up
                // exactly that key and is skipped. Triples that failed the test set no key.
                if (keys.test(key(b, a, c))) continue;
                const Angle g = ModuleResidue<M>(transitResidue(a, b, c));
                if (!ResidueNearPoint<M>(HalfSum(radixResidue(a, b, c), directedResidue(a, b, c)), g, tolerance))
                    continue;
                const Angle T = transit(a, b, c);
                Angle rp = radix(a, b, c);
                // The midpoint family can read the directed pictures prepared above; the others
                // need the ring choice made in DirectedPicture.
                Angle v = family == FamilyMidpointOfMidpoint ? directedMid(a, b, c) : DirectedPicture(chart, family, a, b, c);
                const Angle X = Reduce(RoundMidpoint(engine::Midpoint(rp, v)));
                const ClassMatch m = MatchClass(X, T, cls, orb);
                if (!m.kept) continue;
                hits.push_back({a, b, c, X, T, m});
                keys.set(key(b, a, c));
                keys.set(key(a, b, c));
                // A/A is A itself, so 2, 2, 7 and 7, 7, 2 name the same midpoint; marking the
                // second keeps it from being listed again.
                if (family == FamilyMidpointOfMidpoint && a == b) keys.set(key(c, c, a));   // A/A//C is C/C//A
            }
        }
    }
}

}  // namespace

PictureScanResult ScanTransitRadixVerso(engine::ChartState& chart, const PictureScanRequest& request) {
    PictureScanResult list;
    // A family index outside the range falls back to the nearest valid one, so -1 is scanned as
    // family 0.
    const int family = std::clamp(request.family, 0, kFamilyCount - 1);
    const int last = request.chkTransNeptune ? 21 : 13;
    const int cls = CheckedClass(request.harmonicClass), orb = CheckedOrb(request.orbMinutes);
    std::vector<TrvHit> hits;
    hits.reserve(512);
    // The module is a template argument, so the innermost loop divides by a constant.
    if (ModuleOfClass(cls) == kModule225)
        CollectTrvHits<kModule225>(chart, request, family, last, cls, orb, hits);
    else
        CollectTrvHits<kModule45>(chart, request, family, last, cls, orb, hits);

    list.rows.reserve(hits.size());
    const FactorGlyphTexts glyphs = ReadFactorGlyphs();
    for (const TrvHit& hit : hits) {
        const int a = hit.a, b = hit.b, c = hit.c;
        const ClassMatch& m = hit.match;
        PictureRow& row = list.rows.emplace_back();
        row.a = a;
        row.b = b;
        row.c = c;
        row.ring = kRingTransit;
        row.family = family;
        // Kinds from 10 upwards set these rows apart by family: family 2 hands back as 12.
        row.handBackKind = 10 + family;
        row.longitude = hit.x;
        row.target = hit.t;
        row.distance = m.distance;
        row.offset = m.offset;
        row.aspect = m.aspect;
        row.sectorAngle = SectorAngle(hit.x, hit.t);
        row.aspectAngle = SignedAspectAngle(m.aspect);
        // The row takes the counter before it is raised below.
        row.counter = list.rowCounter;
        row.mark = MarkTransitRadixVerso;
        row.formulaColour = PersonalColour(a, b, c);
        SetOrbLook(row);

        FillPictureColumnsTaking(row, ListLayout::Sensitive, TrvFormula(glyphs, family, a, b, c));
        ++list.rowCounter;
    }
    list.headerBoxes[kHeaderLabel] = QStringLiteral("t=r/v");
    FinishList(request, list);
    return list;
}

namespace {
void CopyMainHeader(const PictureScanRequest& request, PictureScanResult& list) {
    list.headerBoxes[0] = request.mainHeaderBoxes[0];
    list.headerBoxes[6] = request.mainHeaderBoxes[7];
    list.headerBoxes[9] = request.mainHeaderBoxes[9];
    list.headerBoxes[10] = request.mainHeaderBoxes[10];
}
}  // namespace

PictureScanResult RunSensitiveScan(engine::ChartState chart, const PictureScanRequest& request) {
    PictureScanResult list;
    if (request.transitRadixVerso) {
        list = ScanTransitRadixVerso(chart, request);
        // CopyMainHeader overwrites box 0, so the t=r/v label is kept aside and put back. The
        // count in box 4 is not among the copied boxes.
        const QString label = list.headerBoxes[kHeaderLabel];
        CopyMainHeader(request, list);
        list.headerBoxes[kHeaderLabel] = label;
    } else {
        CopyMainHeader(request, list);
        ScanFamily(chart, request, request.family, request.ring, request.harmonicClass, false, list);
    }
    SortPictureRows(list.rows, list.sortKey);
    return list;
}

PictureScanResult RunAllFamilyScans(engine::ChartState chart, const PictureScanRequest& request) {
    PictureScanResult list;
    CopyMainHeader(request, list);
    for (int family = 0; family < kFamilyCount; ++family)
        ScanFamily(chart, request, family, request.ring, request.harmonicClass, true, list);
    // One sort over all four families; the rows end up mixed by key, not grouped by family.
    SortPictureRows(list.rows, list.sortKey);
    return list;
}

int SensitiveHeaderBoxSortKey(int box) {
    // Indexed by box. Boxes 2 and 3 take SpSort3 and SpSort2 crosswise, and boxes 5 and 10 share
    // SpSort4.
    static constexpr int kKeys[11] = {SpFormula, SpSort1, SpSort3, SpSort2, SpOrb, SpSort4, -1,
                                      SpMark,    SpLastPoint, -1, SpSort4};
    return box >= 0 && box < 11 ? kKeys[box] : -1;
}

// At a window height of 8595 the visible pane gives a list of 8595 - 950 - 1470 + 570 = 6745 and a
// pane top of 7095. Hidden, the list is 8215 high and the pane top 8915, which is past the
// window's bottom edge.
PaneLayout SensitivePaneLayout(int windowHeight, bool meaningsHidden) {
    // 570: the window is created 8025 high and shown 8595 high.
    constexpr int kGrowth = 8595 - 8025;
    constexpr int kLowest = 3150;
    PaneLayout l;
    if (meaningsHidden) {
        l.listHeight = std::max(windowHeight - 950 + kGrowth, kLowest);
        l.paneTop = l.listHeight + 700;
    } else {
        l.listHeight = std::max(windowHeight - 950 - 1470 + kGrowth, kLowest);
        l.paneTop = l.listHeight + 350;
    }
    return l;
}

}  // namespace picturetools
