/*
 * Turns button clicks on the dial's toolbar and glyph drags over its picture into changes of the
 * dial record, plus a small result telling the window what to run next. Nothing is drawn here:
 * clicks answer with ToolbarEffects, drags and picture drops with a DropRoute, and the two point
 * drops may return the five texts of a point record. Drag sources are recognised by window,
 * control, index and, for this dial's own glyphs, instance number. Angles are kept in whole
 * arc-seconds and mouse positions arrive in dial degrees, so the two meet through Seconds and
 * Reduce. Picks and chart requests leave through HandBackSteps after a comparison with the main
 * window's charts.
 */
#include "dials/doubledial_toolbar.h"

#include "dials/dialhandback.h"
#include "dials/doubledial_keys.h"
#include "dials/doubledial_points.h"
#include "engine/angles.h"
#include "engine/chartview.h"
#include "engine/texts.h"
#include "shell/windownames.h"

namespace dials::doubledial {

namespace {

namespace win = shell::windows;

constexpr int64_t kCircle = engine::kFullCircle;
// SetDialLock removes exactly this text from the caption, leading space included, so the same
// constant has to serve for adding and removing it.
const QString kLockedText = QStringLiteral(" (Locked)");
constexpr int kChartRequest = 99;
constexpr int kFreestyleSlots = 18;
constexpr int kUserPoints = 9;

// A button's tool tip, whether it keeps a pressed state, and the key code a command
// button runs (0: the button's own action).
struct ButtonRow {
    // UTF-8 bytes, which Toolbar9ToolTip decodes with fromUtf8.
    const char* toolTip;
    bool toggle;
    // The code of a digit key: 49 is key 1, 52 is key 4, 56 is key 8.
    int keyCode;
};
// Indexed by button - 1, so the row order is the button order. Button 5 names key 3 in its tip but
// has code 0, because its handler must set the state from the button before it runs the key.
const ButtonRow kToolbar9[kToolbarButtons] = {
    {"เปิดปิดคำนวณใหม่อัตโนมัติ", true, 0},
    {"เปิดปิดสมการกำหนดเอง", true, 0},
    {"สร้างสมการในดวงอื่นๆ(กด 1)", false, 49},
    {"แสดงจุดเวอร์เท็ค(กด 2)", true, 0},
    {"ลัคนาเมอริเดียนท้องถิ่น(กด 3)", true, 0},
    {"Aspect Line(กด 4)", false, 52},
    {"วงกลมปัจจัยเดี่ยว(กด 5)", false, 53},
    {"MidpointLine (กด 6)", false, 54},
    {"MidpointLine มุม 45(กด 7)", false, 55},
    {"Capture ภาพดวง(กด 8)", false, 56},
    {"ปิดเปิดจุดปักหมุด", true, 0},
    {"ปรับปรุงดวงในหน้าจอหลักให้เหมือนหน้านี้", false, 0},
    {"ขยายภาพให้เหมาะกับการพิมพ์", false, 0},
    {"ขยายเต็มหน้าจอ", false, 0},
    {"เปิดปิดการแสดงหน้าต่างบนสุด", true, 0},
};

// Brings a value into 0 up to, but not including, the full circle. The % operator keeps the sign
// of a negative value, hence the added circle: -3600 becomes 1292400.
Angle Reduce(int64_t v) {
    v %= kCircle;
    return Angle(v < 0 ? v + kCircle : v);
}

// The mouse's dial position in whole arc-seconds, round(m / H x 3600).
int64_t Seconds(double dialDegrees) { return engine::RoundHalfEven64(dialDegrees * 3600.0); }

// ---- the sources of drags and drops

bool FromMain(const shell::ControlPayload& p, const char* control) { return p.Is(win::divAdudozu, control); }

// A dial without a number (0) accepts no glyph as its own, so a payload that also carries instance
// 0 cannot match it.
bool FromThisDial(const DoubleDialRecord& d, const shell::ControlPayload& p) {
    const int n = InstanceNumber(d);
    return p.window == win::frmDoubleDial && n != 0 && p.instance == n;
}

// This dial's glyph of the array with a factor index in range; -1 otherwise.
int OwnGlyph(const DoubleDialRecord& d, const shell::ControlPayload& p, const char* array) {
    // The index is checked here because callers use the result directly to read RingPositions.
    if (!FromThisDial(d, p) || p.control != QLatin1String(array)) return -1;
    return p.index >= 0 && p.index < kFactors ? p.index : -1;
}

int OwnFreestyle(const DoubleDialRecord& d, const shell::ControlPayload& p) {
    if (!FromThisDial(d, p) || p.control != QLatin1String("imgStarFreestyle")) return -1;
    return p.index >= 0 && p.index < kFreestyleSlots ? p.index : -1;
}

DropRoute Route(DropAction a, int index = -1, const QString& text = {}) {
    DropRoute r;
    r.action = a;
    r.index = index;
    r.text = text;
    return r;
}

// The arc between the mouse and factor i of ring r, reduced: round(m/H x 3600 - RingPositions(r, i)).
Angle ArcFrom(const DoubleDialRecord& d, double dialDegrees, int ring, int i) {
    // With the mouse at 10 degrees and the factor at 20, 36000 - 72000 + 1296000 gives 1260000, an
    // arc of 350 degrees.
    return Reduce(Seconds(dialDegrees) - d.RingPositions[ring][i] + kCircle);
}

// The drag-over's tail for rings 11, 2 and 3: the redraw at the dragged angle, and
// lblCheckCircle with the mouse's distance from factor i of ring 1.
DropRoute DraggedRedraw(DoubleDialRecord& d, Angle dragAngle, double dialDegrees, int i) {
    // The dragged angle comes in arc-seconds, LiveDialAngle is in degrees.
    d.LiveDialAngle = dragAngle / 3600.0;
    d.lblCheckCircleText = engine::FormatDegMin(ArcFrom(d, dialDegrees, 1, i));
    return Route(DropAction::Redrawn, i);
}

// ---- picture drop rows: the sources in the order they are tested

struct PictureDrop {
    // Holds references to the arguments of DialPictureDrop, so it must not outlive that call.
    DoubleDialRecord& d;
    const shell::ControlPayload& from;
    double dialDegrees;
};

// Each row answers nullopt when the source is not its own, which lets the next row try; a returned
// route ends the search, even one whose action is None.
std::optional<DropRoute> SpecialPoint(const PictureDrop& p) {
    if (!FromMain(p.from, "lblStarSpacial") || p.from.index < 0) return std::nullopt;
    return Route(DropAction::SpecialPoint, p.from.index, p.from.text);
}

std::optional<DropRoute> OptionFormulaSet(const PictureDrop& p) {
    if (!p.from.Is(win::frmOption, "lblFormula")) return std::nullopt;
    return Route(DropAction::FormulaSet, -1, p.from.text);
}

std::optional<DropRoute> MainFormulaSet(const PictureDrop& p) {
    if (!FromMain(p.from, "lvwFormulaCat")) return std::nullopt;
    return Route(DropAction::FormulaSet, -1, p.from.text);
}

std::optional<DropRoute> MainUserPoint(const PictureDrop& p) {
    if (!FromMain(p.from, "imgStarO") || p.from.index < 0 || p.from.index >= kUserPoints) return std::nullopt;
    return Route(DropAction::UserPoint, p.from.index, p.from.text);
}

std::optional<DropRoute> MovedFreestyle(const PictureDrop& p) {
    const int i = OwnFreestyle(p.d, p.from);
    if (i < 0) return std::nullopt;
    return Route(DropAction::FreestyleMoved, i);
}

std::optional<DropRoute> ArcGlyphRing11(const PictureDrop& p) {
    const int i = OwnGlyph(p.d, p.from, "imgStarV3");
    if (i < 0) return std::nullopt;
    // Measured from ring 0, as in DialDragOverRing, so the drop fixes the arc at the final mouse
    // position. LiveDialAngle is left as the drag set it.
    p.d.ManualArc = ArcFrom(p.d, p.dialDegrees, 0, i);
    return Route(DropAction::Redrawn, i);
}

// The drag has already turned the pointer.
std::optional<DropRoute> PointerGlyphRing2(const PictureDrop& p) {
    const int i = OwnGlyph(p.d, p.from, "imgStarV");
    if (i < 0) return std::nullopt;
    return Route(DropAction::None, i);
}

std::optional<DropRoute> ArcGlyphRing12(const PictureDrop& p) {
    const int i = OwnGlyph(p.d, p.from, "imgStarV4");
    if (i < 0) return std::nullopt;
    // DialDragOverRing made this label visible and already stored the arc, so the drop has just
    // the label to take away.
    p.d.lblSolarArcTempVisible = false;
    return Route(DropAction::None, i);
}

using PictureDropRow = std::optional<DropRoute> (*)(const PictureDrop&);
// A new kind of source needs its row here; without one the drop ends as the default route, None
// with index -1.
constexpr PictureDropRow kPictureDrops[] = {
    SpecialPoint, OptionFormulaSet, MainFormulaSet, MainUserPoint,
    MovedFreestyle, ArcGlyphRing11, PointerGlyphRing2, ArcGlyphRing12,
};

}  // namespace

// ---- hand-back

int InstanceNumber(const DoubleDialRecord& d) { return dials::InstanceNumber(d.InstanceDigit); }

void SetPointRecord(DoubleDialRecord& d, const QString& b0, const QString& b1, const QString& b2,
                    const QString& b3, const QString& b4) {
    // All five texts are replaced together, so nothing of an earlier pick is mixed into the one
    // SendPointToMain builds.
    d.txtStar = {b0, b1, b2, b3, b4};
}

void SendPointToMain(DoubleDialRecord& d, const engine::ChartView& view, HandBackSteps& steps) {
    // A dial showing charts other than the main window's keeps its picks.
    if (!ChartMatchesMain(d, view, 0) || !ChartMatchesMain(d, view, 1)) return;
    std::optional<shell::DialPick> pick = dials::PickOfRecord(d.txtStar, d.InstanceDigit);
    if (!pick) return;   // no pick yet: nothing to replay
    pick->FromDoubleDial = true;
    // Set before the pick goes out, because SendPick activates the main window.
    steps.SetStayOnTop(d.StayOnTop);
    steps.SendPick(*pick);
}

shell::DialPick ChartRequest(const DoubleDialRecord& d) {
    shell::DialPick pick;
    pick.FromDoubleDial = true;
    pick.Instance = InstanceNumber(d);
    pick.DoubleDialReturn = {kChartRequest, 0, -1, 0};
    // Despite its name the field carries the transit title here, not an angle.
    pick.DialPointerDegree = d.ChartTitleTexts[1];
    std::array<shell::DialPick::Chart, 2> charts{};
    for (size_t n = 0; n < 2; ++n)
        charts[n] = CapturedChart(d.ChartDateValues[n], d.ChartTimeTexts[n], d.ChartPlaceIndexes[n],
                                  d.ChartPlaceTexts[n]);
    pick.charts = charts;
    pick.Name = d.ChartTitleTexts[0];
    return pick;
}

bool ChartBackToMain(const DoubleDialRecord& d, const engine::ChartView& view, HandBackSteps& steps) {
    // Either chart may have moved on in the main window: both are compared, place too.
    if (ChartMatchesMain(d, view, 0) && ChartMatchesMain(d, view, 1)) return false;
    // Reached when at least one of the two charts differs; both are sent even so, since
    // ChartRequest fills the pair.
    steps.SendPick(ChartRequest(d));
    return true;
}

// ---- toolbar

void SetDialLock(DoubleDialRecord& d, bool locked) {
    d.Locked = locked;
    // The caption gains or loses the suffix at once, without a redraw.
    d.Caption.remove(kLockedText);
    // Any earlier suffix is gone by now, so locking a dial that is already locked still leaves one
    // suffix in the caption.
    if (locked) {
        d.LockedSuffix = kLockedText;
        d.Caption += kLockedText;
    } else {
        d.LockedSuffix.clear();
    }
}

void ToggleFreestyleButton(DoubleDialRecord& d) {
    d.FreestyleShown = !d.FreestyleShown;
    ShowFreestyleMarkers(d, d.FreestyleShown);
}

ToolbarEffects Toolbar9_ButtonClick(DoubleDialRecord& d, const engine::ChartView& view, HandBackSteps& steps,
                                    int button, bool pressed) {
    ToolbarEffects e;
    // Must come before the table lookup, which uses button - 1 as its index.
    if (button < 1 || button > kToolbarButtons) return e;
    const ButtonRow& row = kToolbar9[button - 1];
    if (row.keyCode) {
        // Exactly the key, with no shift state (keys 4, 5 and 7 have no action here).
        e.entry = DialKeyDown(d, row.keyCode, 0);
        return e;
    }
    // Rows with a key code have returned above, so the cases cover the buttons with code 0: 1, 2,
    // 4, 5 and 11 to 15.
    switch (button) {
    case 1: SetDialLock(d, pressed); break;
    case 2:
        d.UserPointsShown = pressed;
        for (DialLabel& glyph : d.imgStarO) glyph.visible = pressed;
        e.showUserPoints = pressed;
        // Hiding needs no redraw, as the loop above has already hidden the glyphs; showing them
        // does.
        e.entry.refresh = pressed;
        break;
    case 4:
        d.VertexShown = pressed;
        // The last factor depends on both the vertex button and CheckActiveStar, so it is worked
        // out again before the redraw asked for below.
        d.LastFactor = VertexLastFactor(pressed, d.CheckActiveStar);
        e.entry.refresh = true;
        break;
    case 5:
        // Key 3 toggles from the recorded state; the button's new state decides here.
        d.LocalAxesShown = !pressed;
        // 51 is key 3. For a pressed button the state was just set to false, and the key's toggle
        // turns it to true, so the record ends up agreeing with the button.
        e.entry = DialKeyDown(d, 51, 0);
        break;
    case 11:
        // Set to the opposite first, because ToggleFreestyleButton flips it: the state ends equal
        // to `pressed` even if key 9 or F11 changed it in between.
        d.FreestyleShown = !pressed;
        ToggleFreestyleButton(d);
        break;
    case 12: ChartBackToMain(d, view, steps); break;
    case 13: e.standardSize = true; break;
    case 14: e.fitToScreen = true; break;
    case 15:
        // Kept in the record as well, since SendPointToMain applies it again with each pick it
        // sends.
        d.StayOnTop = pressed;
        steps.SetStayOnTop(pressed);
        break;
    default: break;
    }
    return e;
}

bool Toolbar9IsToggle(int button) {
    // The range test comes first and short-circuits, so the table is not read for a button outside
    // 1..15.
    return button >= 1 && button <= kToolbarButtons && kToolbar9[button - 1].toggle;
}

bool Toolbar9HasAction(int button) {
    // Buttons 6, 7 and 9 send keys 4, 5 and 7, which the double dial does not answer.
    return button >= 1 && button <= kToolbarButtons && button != 6 && button != 7 && button != 9;
}

bool Toolbar9Pressed(const DoubleDialRecord& d, int button) {
    switch (button) {
    case 1: return d.Locked;
    case 2: return d.UserPointsShown;
    case 4: return d.VertexShown;
    case 5: return d.LocalAxesShown;
    case 11: return d.FreestyleShown;
    case 15: return d.StayOnTop;
    default: return false;
    }
}

QString Toolbar9ToolTip(int button) {
    return button >= 1 && button <= kToolbarButtons ? QString::fromUtf8(kToolbar9[button - 1].toolTip) : QString();
}

// ---- drags and drops

double DialPositionAt(const DoubleDialRecord& d, double x, double y) {
    // Guards the division below; a dial without a harmonic reports position 0.
    if (d.HarmonicFactor <= 0) return 0;
    float dx = float(x), dy = float(y);
    // With harmonic 4, a mouse at 180 degrees on the picture stands at 45 degrees of the dial.
    return engine::AngleOfPoint(dx, dy, float(d.fit.DialSide / 2.0)) / d.HarmonicFactor;
}

DropRoute DialDragOverRing(DoubleDialRecord& d, const shell::ControlPayload& source, double dialDegrees) {
    if (int i = OwnGlyph(d, source, "imgStarV4"); i >= 0) {
        // For ring 12 the arc and the distance from ring 1 are the same number, so it is shown
        // directly as lblCheckCircleText instead of going through DraggedRedraw.
        d.ManualArc = ArcFrom(d, dialDegrees, 1, i);
        d.LiveDialAngle = d.ManualArc / 3600.0;
        d.lblCheckCircleText = engine::FormatDegMin(d.ManualArc);
        // The mouse's own position on the dial, not a distance from a factor.
        d.lblSolarArcTempText = engine::FormatDegMin(Angle(Seconds(dialDegrees)));
        d.lblSolarArcTempVisible = true;
        return Route(DropAction::Redrawn, i);
    }
    if (int i = OwnGlyph(d, source, "imgStarV3"); i >= 0) {
        // The arc counts from ring 0, while the label DraggedRedraw writes counts from ring 1, so
        // the two can differ.
        d.ManualArc = ArcFrom(d, dialDegrees, 0, i);
        return DraggedRedraw(d, d.ManualArc, dialDegrees, i);
    }
    // Rings 2 and 3 stand at ring r plus twice the pointer: half the distance moves
    // the glyph under the mouse. PointerDegrees and the drawn pointer stay.
    struct PointerRing {
        const char* array;
        // The row of RingPositions the ring is built on: 0 for imgStarV, 1 for imgStarV2.
        int base;
    };
    for (const PointerRing& r : {PointerRing{"imgStarV", 0}, PointerRing{"imgStarV2", 1}}) {
        const int i = OwnGlyph(d, source, r.array);
        if (i < 0) continue;
        // Mouse at 100 degrees, factor at 40: (360000 - 144000) / 2 is 108000, a pointer of 30
        // degrees, and 40 + 2 x 30 is 100 again. The added circle keeps a negative half positive:
        // mouse 40 and factor 100 give 1188000, or 330 degrees.
        const double half = double(Seconds(dialDegrees) - d.RingPositions[r.base][i]) / 2.0 + double(kCircle);
        d.PointerSeconds = Reduce(engine::RoundHalfEven64(half));
        return DraggedRedraw(d, d.PointerSeconds, dialDegrees, i);
    }
    // The record is unchanged here; the window moves the glyph by the route.
    if (int i = OwnFreestyle(d, source); i >= 0) return Route(DropAction::FreestyleDragOver, i);
    return {};
}

DropRoute DialPictureDrop(DoubleDialRecord& d, const shell::ControlPayload& source, double dialDegrees) {
    const PictureDrop drop{d, source, dialDegrees};
    for (PictureDropRow row : kPictureDrops)
        if (std::optional<DropRoute> r = row(drop)) return *r;
    return {};
}

std::optional<std::array<QString, 5>> DropMainPointOnPicture(DoubleDialRecord& d, const PointEval& eval,
                                                             const QString& formula, double x, double y) {
    int i = 0;
    while (i < kFreestyleSlots && !d.txtFreeStyle[size_t(i)].trimmed().isEmpty()) ++i;
    // Leaves before anything is written, so a full set of slots stays as it was.
    if (i == kFreestyleSlots) return std::nullopt;   // all eighteen in use
    const size_t k = size_t(i);
    float dx = float(x), dy = float(y);
    const double a = engine::AngleOfPoint(dx, dy, float(d.fit.DialSide / 2.0));
    DialLabel& glyph = d.imgStarFreestyle[k];
    glyph.visible = true;
    glyph.anchor = DialLabel::Anchor::Centre;
    glyph.x = x;
    glyph.y = y;
    d.FreestyleParked[k] = false;
    // The value is stored in arc-seconds of the dial: 180 degrees on the picture with harmonic 4
    // gives 162000. Without a harmonic the slot keeps its previous value.
    if (d.HarmonicFactor > 0) d.FreestyleValues[k] = Reduce(Seconds(a / d.HarmonicFactor));
    d.FreestyleTexts[k].clear();
    d.txtFreeStyle[k] = formula;
    // Keep this after AngleOfPoint: Distance is given no centre, so the radius depends on dx and
    // dy as that call leaves them.
    d.FreestyleRadii[k] = engine::Distance(dx, dy);
    // FreestyleEnter gets no more than the slot number, so formula, value and radius have to be in
    // the record before it runs.
    return FreestyleEnter(d, eval, i);
}

std::optional<std::array<QString, 5>> DropOwnFreestyleOnPicture(DoubleDialRecord& d, const PointEval& eval, int i,
                                                                double x, double y, double glyphWidth) {
    constexpr double kParkEdge = 10;
    constexpr wheel::Rgb kParkedGrey = 0xE0E0E0, kRed = 0xF90000, kBlue = 0x0000FF;
    if (i < 0 || i >= kFreestyleSlots) return std::nullopt;
    const size_t k = size_t(i);
    float dx = float(x), dy = float(y);
    const double a = engine::AngleOfPoint(dx, dy, float(d.fit.DialSide / 2.0));
    const int32_t radius = engine::Distance(dx, dy);
    DialLabel& glyph = d.imgStarFreestyle[k];
    glyph.anchor = DialLabel::Anchor::Centre;
    glyph.x = x;
    glyph.y = y;
    glyph.visible = true;
    // Updated for every kind of drop, before it is known whether the glyph keeps its formula or is
    // parked.
    if (d.HarmonicFactor > 0) d.FreestyleValues[k] = Reduce(Seconds(a / d.HarmonicFactor));
    d.FreestyleTexts[k].clear();
    const QString text = d.txtFreeStyle[k].trimmed();
    // A glyph with a formula is judged by its centre alone. At x = 9 it loses the formula and goes
    // on below as a bare position; at x = 10 it keeps it.
    if (!text.isEmpty() && x >= kParkEdge) {
        d.txtFreeStyle[k] = text;
        d.FreestyleRadii[k] = radius;
        d.FreestyleParked[k] = false;
        return FreestyleEnter(d, eval, i);
    }
    // A bare position without a formula; at the left edge it waits there, grey.
    d.txtFreeStyle[k].clear();
    // For a bare glyph the left edge decides: 16 pixels wide, it parks at x = 17 (edge at 9) but
    // not at x = 18 (edge at 10).
    const bool parked = x - glyphWidth / 2 < kParkEdge || x < kParkEdge;
    d.FreestyleParked[k] = parked;
    if (parked) {
        glyph.colour = kParkedGrey;
    } else {
        glyph.colour = i < 9 ? kRed : kBlue;
        // Stored for an unparked glyph alone; a parked one keeps the radius it had before the
        // drop.
        d.FreestyleRadii[k] = radius;
    }
    // No formula was evaluated, so there is no point record to hand on.
    return std::nullopt;
}

bool HeaderLabelDrop(DoubleDialRecord& d, const shell::ControlPayload& source, int k, const QRectF& lblShowData0,
                     const QRectF& lblShowData1, double glyphWidth) {
    const int i = OwnFreestyle(d, source);
    if (i < 0 || k < 0 || k > 1) return false;
    DialLabel& glyph = d.imgStarFreestyle[size_t(i)];
    // The coordinates below are a left edge and a top, unlike the centred positions of the picture
    // drops.
    glyph.anchor = DialLabel::Anchor::TopLeft;
    // For k 1, a label at 300 with width 80 and a glyph of width 16 give x = 364, so the right
    // edges meet at 380.
    glyph.x = k == 0 ? lblShowData0.left() : lblShowData1.left() + lblShowData1.width() - glyphWidth;
    // Taken from lblShowData0 for both values of k, so glyphs parked at either side stand at one
    // height.
    glyph.y = lblShowData0.top() + lblShowData0.height() + 3;
    glyph.visible = true;
    return true;
}

}  // namespace dials::doubledial
