/*
 * Keeps the rules for addressing the wheel's glyphs by set code and index, and for reading or
 * changing whether one is shown. Visibility has two homes: some sets have their flags in the chart
 * view, the others in the Item held by WheelState. ViewBacked picks the home, and both GlyphShown
 * and SetGlyphShown ask it first, so a flag is read where it was written. GlyphItem guards access
 * to the items with the limits from GlyphSetSize.
 */
#include "wheel/wheelstate.h"

namespace wheel {

namespace {
// Flags of the sets whose visibility the chart engine writes into the view.
template <size_t N>
bool* ViewFlag(std::array<bool, N>& a, int i) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    return (i >= 0 && size_t(i) < N) ? &a[size_t(i)] : nullptr;
}

// A null result has two meanings, told apart by backed: SetR with index -1 gives null with backed
// true (bad index), SetManual gives null with backed false (look in the items).
bool* ViewBacked(engine::ChartView& v, int set, int i, bool& backed) {
    backed = true;
    switch (set) {
    case SetR: return ViewFlag(v.imgStarR, i);
    case SetT: return ViewFlag(v.imgStarT, i);
    case SetV: return ViewFlag(v.imgStarV, i);
    case SetTM: return ViewFlag(v.imgStarTM, i);
    case SetVM: return ViewFlag(v.imgStarVM, i);
    case SetUra: return ViewFlag(v.imgStarUra, i);
    case SetUraT: return ViewFlag(v.imgStarUraT, i);
    case SetUraV: return ViewFlag(v.imgStarUraV, i);
    case SetUraVR: return ViewFlag(v.imgStarUraVR, i);
    case SetFreestyle: return ViewFlag(v.imgStarFreestyle, i);
    case SetAnalysis: return i == 0 ? &v.imgStarAnalysis : nullptr;
    default: backed = false; return nullptr;
    }
}
}  // namespace

// Valid indices run from 0 to the size less one, so SetV2 ends at 21. An unknown set has size 0,
// which makes every index invalid.
int GlyphSetSize(int set) {
    switch (set) {
    case SetR: case SetT: case SetV: case SetRM: case SetTM: case SetVM: return 23;
    case SetV2: return 22;
    case SetO: return 21;
    case SetUra: case SetUraV: case SetUraVR: case SetUraV2: return 3;
    case SetUraT: return 7;
    case SetUraM: case SetUraTM: case SetUraVM: return 2;
    case SetManual: case SetAnalysis: return 1;
    case SetSpacial: return 8;
    case SetFreestyle: return 18;
    case SetNewmoon: return 13;
    case SetStarLabel: return 9;
    default: return 0;
    }
}

QString GlyphSetName(int set) {
    // Indexed by set code, so the order must match the codes; a new set needs its name at the same
    // position.
    static const char* const names[kGlyphSetCount] = {
        "imgStarR", "imgStarT", "imgStarV", "imgStarUra", "imgStarUraV", "imgStarUraT",
        "imgStarUraVR", "imgStarRM", "imgStarTM", "imgStarVM", "imgStarUraM", "imgStarUraTM",
        "imgStarUraVM", "imgStarO", "imgStarManual", "imgStarV2", "imgStarUraV2",
        "imgStarSpacial", "imgStarFreestyle", "imgStarNewmoon", "lblStarSpacial", "imgStarAnalysis"};
    return (set >= 0 && set < kGlyphSetCount) ? QString::fromLatin1(names[set]) : QString();
}

Item* GlyphItem(WheelState& w, int set, int i) {
    if (set < 0 || set >= kGlyphSetCount || i < 0 || i >= GlyphSetSize(set)) return nullptr;
    return &w.glyphs[size_t(set)][size_t(i)];
}
const Item* GlyphItem(const WheelState& w, int set, int i) {
    // The cast only lets both overloads share one range check; the lookup changes nothing and the
    // result is const again.
    return GlyphItem(const_cast<WheelState&>(w), set, i);
}

bool GlyphShown(const engine::ChartView& view, const WheelState& w, int set, int i) {
    bool backed = false;
    if (bool* f = ViewBacked(const_cast<engine::ChartView&>(view), set, i, backed)) return *f;
    // A bad index in a view-backed set counts as hidden. The Item's own flag is not consulted, as
    // SetGlyphShown does not maintain it for these sets.
    if (backed) return false;
    const Item* item = GlyphItem(w, set, i);
    return item && item->visible;
}

void SetGlyphShown(engine::ChartView& view, WheelState& w, int set, int i, bool shown) {
    bool backed = false;
    if (bool* f = ViewBacked(view, set, i, backed)) {
        *f = shown;
        return;
    }
    // Here the set belongs to the view but the index is out of range, so nothing is written.
    if (backed) return;
    if (Item* item = GlyphItem(w, set, i)) item->visible = shown;
}

RingFlags ReadRingFlags(const engine::ChartView& v) {
    // The values are matched to the fields of RingFlags by position: glyph 22 of the three rings,
    // glyph 0 of the same rings, then the option.
    return {v.imgStarR[22], v.imgStarT[22], v.imgStarV[22],
            v.imgStarR[0],  v.imgStarT[0],  v.imgStarV[0], v.chkTransNeptune};
}

// The item's size must be set beforehand. With p.x = 100, width 20 and dx = 3, left becomes 93; dx
// and dy shift the item off the exact centre.
void CentreItem(Item& item, Pt p, double dx, double dy) {
    item.left = p.x - item.width / 2 + dx;
    item.top = p.y - item.height / 2 + dy;
}

}  // namespace wheel
