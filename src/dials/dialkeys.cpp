#include "dials/dialkeys.h"

#include "dials/dialhandback.h"
#include "dials/extrapoints.h"
#include "dials/markers.h"
#include "dials/points.h"
#include "dials/pointer.h"
#include "dials/refresh.h"
#include "dials/ringaspects.h"
#include "dials/scales.h"
#include "dials/spread.h"

namespace dials {

namespace {

constexpr int kKeyRingAspects = 52;
const QString kLockedText = QStringLiteral(" (Locked)");

struct KeyRow {
    int code;
    DialKey key;
};
constexpr KeyRow kKeys[] = {
    {48, DialKey::Lock},        {96, DialKey::Lock},          {49, DialKey::RebuildOthers}, {97, DialKey::RebuildOthers},
    {50, DialKey::Vertex},      {98, DialKey::Vertex},        {51, DialKey::LocalAxes},     {99, DialKey::LocalAxes},
    {52, DialKey::RingAspects}, {100, DialKey::RingAspects},  {53, DialKey::Circles},       {101, DialKey::Circles},
    {54, DialKey::Lines90},     {102, DialKey::Lines90},      {55, DialKey::Lines45},       {103, DialKey::Lines45},
    {56, DialKey::Capture},     {104, DialKey::Capture},      {121, DialKey::Capture},      {123, DialKey::Redraw},
    {37, DialKey::Arrow},       {38, DialKey::Arrow},         {39, DialKey::Arrow},         {40, DialKey::Arrow},
};

// The toolbar buttons: tool tip, whether the button keeps a pressed state, and the
// dial key a command button runs (0: the button's own action).
struct ButtonRow {
    const char* toolTip;
    bool toggle;
    int keyCode;
};
const ButtonRow kToolbar9[12] = {
    {"เปิดปิดคำนวณใหม่อัตโนมัติ", true, 0},
    {"เปิดปิดสมการกำหนดเอง", true, 0},
    {"สร้างสมการในดวงอื่นๆ(กด 1)", false, 49},
    {"แสดงจุดเวอร์เท็ค(กด 2)", true, 0},
    {"ลัคนาเมอริเดียนท้องถิ่น(กด 3)", true, 0},
    {"Aspect Line(กด 4)", false, 52},
    {"วงกลมปัจจัยเดี่ยว(กด 5)", false, 53},
    {"MidpointLine มุม 90 ขึ้นไป(กด 6)", false, 54},
    {"MidpointLine มุม 45(กด 7)", false, 55},
    {"ปิดเปิดจุด FreeStyle", true, 0},
    {"Capture ภาพดวง(กด 8)", false, 56},
    {"ปรับปรุงดวงในหน้าจอหลักให้เหมือนหน้านี้", false, 0},
};
const char* const kToolbar1[2] = {"ปรับขนาดจอให้พอดีกับการพิมพ์", "เปิดปิดการแสดงหน้าต่างบนสุด"};

// The aspect groups of chkAspect(0..9) by aspect index; -1 ends a group.
constexpr int kAspectGroups[10][4] = {
    {0, 4, 8, -1}, {2, 6, -1, -1}, {1, 3, 5, 7}, {9, -1, -1, -1},   {12, 15, -1, -1},
    {11, 16, -1, -1}, {13, 14, -1, -1}, {10, 17, -1, -1}, {18, 21, -1, -1}, {19, 20, -1, -1},
};

// The ring pairs of key 4 by RingMask (v2, R, v1, T); a mask not listed draws the
// radix with itself while R is ticked, else the "any other" row.
struct PairRow {
    const char* mask;
    RingAspectPair pair;
};
constexpr PairRow kPairs[] = {
    {"0010", {2, 2, -1, -1}},
    {"0011", {2, 1, 1, 2}},
    {"0110", {2, 0, 2, 0}},
    {"0101", {1, 0, 1, 0}},
};
constexpr RingAspectPair kRadixPair{0, 0, -1, -1};
constexpr PairRow kTransitOnly{"0001", {1, 1, -1, -1}};

QString WholeText(int v) { return QString::number(v); }

void RefreshVertexFactor(HarmonicDialState& s) {
    s.LastFactor = s.VertexShown ? 22 : s.CheckActiveStar ? 21 : 13;
}

void PlaceLocalAxes(HarmonicDialState& s) {
    if (s.glyphs[0][0].visible)
        for (int i = 5; i <= 6; ++i) PlaceMarker(s, 5, s.ProPointPositions[size_t(i)], i);
    if (s.glyphs[1][0].visible)
        for (int i = 7; i <= 8; ++i) PlaceMarker(s, 5, s.ProPointPositions[size_t(i)], i);
}

void HideLocalAxes(HarmonicDialState& s) {
    for (int i = 5; i <= 8; ++i) s.imgStarPro[size_t(i)].visible = false;
}

// Key 1: the last picture marker built again on every other shown ring. Nothing
// while a box of the record holds no whole number (a degree pick).
void RebuildOnOtherRings(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    std::array<int, 5> v{};
    for (size_t k = 0; k < v.size(); ++k) {
        bool ok = false;
        v[k] = s.txtStar[k].trimmed().toInt(&ok);
        if (!ok) return;
    }
    const auto [ring, a, b, c, kind] = v;
    for (int r = 0; r < kDialRings; ++r)
        if (r != ring && s.glyphs[size_t(r)][0].visible) RebuildMarkers(s, src, act, kind, a, b, c, r);
    SetPointRecord(s, WholeText(ring), WholeText(a), WholeText(b), WholeText(c), WholeText(kind));
}

// Key 4: the 360-degree dial with the ring-pair aspects of the rings shown.
void RingAspectsKey(HarmonicDialState& s, const DialSource& src) {
    s.AspectKeyActive = true;
    // Setting the combo to the index it already shows runs no click.
    if (s.mode != 0) SelectDialMode(s, src, 0, QString());
    if (s.RingMask == QLatin1String("1111")) {
        s.RingMask = QStringLiteral("0111");
        s.CheckCircle[0] = false;
    }
    RefreshDial(s, src);
    for (DialLabel& l : s.lblZodiac) l.visible = false;
    for (int k = 1; k <= 12; ++k) s.lblHouse[size_t(k)].visible = false;
    for (DialLabel& l : s.lblScale) l.visible = false;
    s.RingAspectMode = (s.RingAspectMode + 1) % 4;
    RingAspectKey(s, src);
    s.AspectKeyActive = false;
    s.ReplayKey = kKeyRingAspects;
}

// Keys 6 and 7: the hit list's midpoint lines over the bare pointer frame, on the
// 360, 90, 45 and 22.5-degree dials only.
void MidpointLinesKey(HarmonicDialState& s, const DialSource& src, int mode) {
    const double h = s.HarmonicFactor;
    if (h != 1 && h != 4 && h != 8 && h != 16) return;
    s.PlainFrameActive = true;
    RefreshDial(s, src);
    DrawAspectLines(s, src, mode);
    DrawPlainDialFrame(s, s.PointerDegrees);
    s.PlainFrameActive = false;
}

}  // namespace

DialKey DialKeyOf(int keyCode) {
    for (const KeyRow& r : kKeys)
        if (r.code == keyCode) return r.key;
    return DialKey::None;
}

RingAspectPair RingAspectPairOf(const HarmonicDialState& s) {
    for (const PairRow& r : kPairs)
        if (s.RingMask == QLatin1String(r.mask)) return r.pair;
    if (s.CheckCircle[1]) return kRadixPair;
    if (s.RingMask == QLatin1String(kTransitOnly.mask)) return kTransitOnly.pair;
    return {};
}

void DialKeyDown(HarmonicDialState& s, const DialSource& src, DialActions& act, int keyCode, int shift) {
    s.ReplayKey = keyCode;
    switch (DialKeyOf(keyCode)) {
    case DialKey::Lock: Toolbar9_ButtonClick(s, src, act, 1, !s.ChartLocked); break;
    case DialKey::RebuildOthers: RebuildOnOtherRings(s, src, act); break;
    case DialKey::Vertex: Toolbar9_ButtonClick(s, src, act, 4, !s.VertexShown); break;
    case DialKey::LocalAxes: Toolbar9_ButtonClick(s, src, act, 5, !s.LocalAxesShown); break;
    case DialKey::RingAspects: RingAspectsKey(s, src); break;
    case DialKey::Circles:
        RefreshDial(s, src);
        DrawAspectLines(s, src, 2);
        break;
    case DialKey::Lines90: MidpointLinesKey(s, src, 0); break;
    case DialKey::Lines45: MidpointLinesKey(s, src, 1); break;
    case DialKey::Capture: act.CaptureDial(); return;
    case DialKey::Redraw: RefreshDial(s, src); break;
    case DialKey::Arrow:
    case DialKey::None: break;
    }
    // The legs follow every key but the capture: the arrows step them, any other key
    // leaves them at their angles.
    if (DialKeyOf(keyCode) == DialKey::Arrow && s.LineLegShown[0] && shift == 0) StepLegs(s, keyCode);
}

void RingAspectKey(HarmonicDialState& s, const DialSource& src) {
    const RingAspectPair p = RingAspectPairOf(s);
    if (p.ringA < 0) return;
    DrawRingAspects(s, src, p.ringA, s.LastFactor, p.ringB, 2);
    if (p.markRing >= 0) MarkRingPositions(s, p.markRing, p.markCircle);
}

void ReplayAfterLayout(HarmonicDialState& s, const DialSource& src, DialActions& act) {
    if (s.ReplayKey == kKeyRingAspects) s.RingAspectMode = (s.RingAspectMode + 3) % 4;
    if (s.ReplayKey >= 52 && s.ReplayKey <= 55) DialKeyDown(s, src, act, s.ReplayKey, 0);
    else RefreshDial(s, src);
}

void Toolbar9_ButtonClick(HarmonicDialState& s, const DialSource& src, DialActions& act, int button, bool pressed) {
    if (button < 1 || button > 12) return;
    const ButtonRow& row = kToolbar9[button - 1];
    if (row.keyCode) {
        DialKeyDown(s, src, act, row.keyCode, 0);
        return;
    }
    switch (button) {
    case 1: SetChartLock(s, pressed); break;
    case 2:
        s.UserPointsShown = pressed;
        for (DialLabel& l : s.imgStarO) l.visible = pressed;
        if (pressed) {
            ShowUserPoints(s, src);
            RefreshDial(s, src);
        }
        break;
    case 4:
        s.VertexShown = pressed;
        RefreshVertexFactor(s);
        RefreshDial(s, src);
        break;
    case 5:
        s.LocalAxesShown = pressed;
        if (pressed) PlaceLocalAxes(s);
        else HideLocalAxes(s);
        break;
    case 10: ShowFreestyleGlyphs(s, pressed); break;
    case 12: ChartBackToMain(s, src, act); break;
    default: break;
    }
}

bool Toolbar1_ButtonClick(HarmonicDialState& s, DialActions& act, int button, bool pressed) {
    if (button == 1) return true;
    if (button == 2) {
        s.StayOnTop = pressed;
        act.SetStayOnTop(pressed);
    }
    return false;
}

bool Toolbar9IsToggle(int button) { return button >= 1 && button <= 12 && kToolbar9[button - 1].toggle; }

QString Toolbar9ToolTip(int button) {
    return button >= 1 && button <= 12 ? QString::fromUtf8(kToolbar9[button - 1].toolTip) : QString();
}

QString Toolbar1ToolTip(int button) {
    return button >= 1 && button <= 2 ? QString::fromUtf8(kToolbar1[button - 1]) : QString();
}

void SetChartLock(HarmonicDialState& s, bool locked) {
    s.ChartLocked = locked;
    if (locked) {
        s.LockedSuffix = kLockedText;
        s.Caption += kLockedText;
    } else {
        s.LockedSuffix.clear();
        s.Caption.remove(kLockedText);
    }
}

void ShowFreestyleGlyphs(HarmonicDialState& s, bool shown) {
    s.FreestyleShown = shown;
    if (shown) {
        // A parked glyph shows at the parking spot on the left edge.
        for (DialLabel& g : s.imgStarFreestyle) g.visible = true;
        return;
    }
    // The parked glyphs lose their points and go out of sight; glyphs on the dial stay.
    ParkFreestyleMarkers(s);
    for (int i = 0; i < kFreestyleSlots; ++i)
        if (s.FreestyleParked[size_t(i)]) s.imgStarFreestyle[size_t(i)].visible = false;
}

void chkAspect_Click(HarmonicDialState& s, const DialSource& src, DialActions& act, int index) {
    if (index < 0 || index >= 10) return;
    s.chkAspect[size_t(index)] = !s.chkAspect[size_t(index)];
    for (int a : kAspectGroups[index])
        if (a >= 0) s.AspectSwitchedOff[size_t(a)] = (s.AspectSwitchedOff[size_t(a)] + 1) % 2;
    if (index > 3) s.RingAspectMode = 2;
    else if (s.RingAspectMode == 0) s.RingAspectMode = 1;
    // Key 4 steps the mode forward again, so the mode set here is the one drawn.
    s.RingAspectMode = (s.RingAspectMode + 3) % 4;
    DialKeyDown(s, src, act, kKeyRingAspects, 0);
}

}  // namespace dials
