#include "wheel/ui/focus.h"

#include <algorithm>
#include "shell/windownames.h"

#include "engine/nametables.h"
#include "engine/timetext.h"
#include "formula/formulabox.h"
#include "formula/hittexts.h"
#include "formula/notation.h"
#include "platform/encoding.h"
#include "store/lookups.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/handbackdispatcher.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "wheel/faces.h"
#include "wheel/lunations.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/formularesult.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/housespage.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/wheelattach.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace wheel {

namespace {

bool IsFactorSet(int set) { return set == SetR || set == SetT || set == SetV || set == SetV2; }
bool IsMirrorSet(int set) { return set == SetRM || set == SetTM || set == SetVM; }
bool IsPointSet(int set) {
    return set == SetO || set == SetStarLabel || set == SetSpacial || set == SetFreestyle || set == SetNewmoon;
}

}  // namespace

FocusControls::FocusControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("FocusControls"));
    pendingTimer_.setParent(this);
    pendingTimer_.setObjectName(QStringLiteral("refocusTimer"));
    pendingTimer_.setSingleShot(true);
    pendingTimer_.setInterval(0);
    connect(&pendingTimer_, &QTimer::timeout, this, &FocusControls::showPendingHits);
    // Any other listing asked for after a re-focus was put off (a hand-back step's
    // picture, a formula, a tool's point) is the newer one: the put-off list is dropped.
    connect(&main_.session(), &shell::ChartSession::hitRequested, this, [this](const formula::HitRequest&) {
        if (!listingRefocus_) pending_ = Pending{};
    });
}

void FocusControls::ShowPointHits(const formula::HitRequest& request) { main_.session().requestHits(request); }

// ---------------------------------------------------------------- the picture's hooks

// The free-style points' values and texts are their owner's; the lunation points'
// rows (their Sun longitudes and tips) the wheel keeps.
engine::Angle FocusControls::PointPosition(int set, int index) const {
    if (set == SetNewmoon) {
        const WheelState& w = picture_.wheelState();
        return index >= 0 && index < int(w.SentMomentPositions[0].size()) ? w.SentMomentPositions[0][size_t(index)] : 0;
    }
    const FreestylePoints* points = main_.findPart<wheel::FreestylePoints>();
    if (set != SetFreestyle || !points || index < 0 || index >= formula::kFreestyleSlots) return 0;
    return points->state.FreestyleValues[size_t(index)];
}

QString FocusControls::PointText(int set, int index) const {
    if (set == SetNewmoon) return LunationTip(picture_.wheelState(), index);
    const FreestylePoints* points = main_.findPart<wheel::FreestylePoints>();
    if (set != SetFreestyle || !points || index < 0 || index >= formula::kFreestyleSlots) return QString();
    return points->state.FreestyleTexts[size_t(index)];
}

void FocusControls::DblClick(const ControlMouse& m) {
    if (m.set < 0 && m.control == QStringLiteral("imgZodiac")) {
        if (GlyphComposer* composer = main_.findPart<wheel::GlyphComposer>()) composer->ZodiacDblClick(m.index);
        return;
    }
    if (IsFactorSet(m.set)) FactorDblClick(m.set, m.index);
    else if (IsMirrorSet(m.set)) ReflectedDblClick(m.set, m.index);
    else if (IsPointSet(m.set)) PointDblClick(m.set, m.index);
    else if (m.set == SetManual) imgStarManual_DblClick();
    else if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>(); points && m.set >= 0)
        points->DblClick(m.set, m.index);
}

void FocusControls::Click(const ControlMouse& m) {
    if (IsMirrorSet(m.set)) ReflectedClick(m.set, m.index);
    else if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>();
             points && (m.set == SetUraM || m.set == SetUraTM || m.set == SetUraVM))
        points->Click(m.set, m.index);
}

void FocusControls::MouseUp(const ControlMouse& m) {
    if (m.set == SetManual) imgStarManual_MouseUp(m.button, m.modifiers);
}

// ---------------------------------------------------------------- helpers

void FocusControls::setResult(const QString& text) {
    link_.formulaView.txtResult = text;
    if (link_.FormulaViewChanged) link_.FormulaViewChanged();
}

void FocusControls::appendOrSetResult(const QString& text, bool append) {
    const QString& now = link_.formulaView.txtResult;
    setResult(append && !now.isEmpty() ? now + QStringLiteral("\r\n\r\n") + text : text);
}

void FocusControls::turn(double angle) {
    // Only the face: every caller re-places all rings right after, so the rings the
    // face routine would place first are drawn once, not twice.
    DrawWheelBackground(picture_.context(), angle);
}

bool FocusControls::sameMoment() {
    const RedrawServices& s = picture_.redraw().services;
    return s.IsSameMoment ? s.IsSameMoment() : engine::IsSameMoment(main_.view());
}

bool FocusControls::toolbarHouseAppends() const {
    return houses && houses->ToolbarHouseButtons[2] && houses->ToolbarHouseButtons[2]->isChecked();
}

void FocusControls::writeMemo(const QString& text) {
    if (text.isEmpty()) return;
    if (auto* memo = shellui::ToolWindows().WindowAs<shellui::frmMemo>(shell::windows::frmMemo))
        if (memo->txtResult) memo->txtResult->setPlainText(text);
}

// The formulas that hit a focused factor go to the memo window while it is open.
void FocusControls::factorMemo(int set, int index) {
    if (!shellui::ToolWindows().IsOpen(shell::windows::frmMemo)) return;
    const engine::ChartState& chart = main_.state();
    const engine::ChartView& view = main_.view();
    const int use2230 = picture_.wheelState().chkOrb2230 ? 1 : 0;
    const bool same = !view.CheckTransit || sameMoment();
    QString text;
    if (set == SetR && same) {
        text = formula::PersonalHitsText(chart, HitOptionsOf(main_), chart.ChartPositions[0][size_t(index)], 4, use2230, 1);
        if (!text.isEmpty()) text = engine::FactorCode(engine::Names(), index) + text;
    } else if (!same && chart.DirectionMode <= 0) {
        text = formula::BuildFormulaReport(chart, HitOptionsOf(main_), index, use2230);
    }
    writeMemo(text);
}

void FocusControls::factorStars(int ring, int index) {
    const WheelState& w = picture_.wheelState();
    if (!w.LayerOn[17]) return;
    const std::array<QString, 3> stars = FocusFormulaStars(ring, index);
    RedrawServices& s = picture_.redraw().services;
    for (int k = 0; k < 3; ++k) {
        if (stars[size_t(k)].isEmpty()) continue;
        link_.formulaState.FormulaStarTexts[size_t(3 + k)] = stars[size_t(k)];
        if (s.PlaceFormulaStar) s.PlaceFormulaStar(3 + k, ring);
    }
}

// The formulas that hit a user point or the manual point go to the memo window
// while it is open and the chart tab is on top.
void FocusControls::pointMemo(const QString& formulaText, bool userPoint) {
    if (!shellui::ToolWindows().IsOpen(shell::windows::frmMemo)) return;
    shellui::MainMenus* menus = main_.part<shellui::MainMenus>();
    if (!menus || !menus->SSTab1 || menus->SSTab1->currentIndex() != 0) return;
    PointMemoInputs in;
    in.formula = formulaText;
    in.bracketPoint = userPoint;
    in.transitOff = !main_.view().CheckTransit;
    in.sameMoment = sameMoment();
    in.use2230 = picture_.wheelState().chkOrb2230 ? 1 : 0;
    const formula::FormulaEnv env = link_.formulaEnv();
    writeMemo(PointMemoText(
        main_.state(), HitOptionsOf(main_), in,
        [&env](const QString& f) { return formula::EvalFormulaTextQuiet(env, f); },
        [&env](const QString& f) { return formula::EvalBracketFormulaQuiet(env, f); }));
}

// ---------------------------------------------------------------- factor double-clicks

void FocusControls::FactorDblClick(int set, int index) {
    const int ring = FactorSetRing(set);
    if (ring < 0 || !engine::ValidFactor(index)) return;
    engine::ChartState& chart = main_.state();
    engine::ChartView& view = main_.view();
    WheelState& w = picture_.wheelState();
    ChartRedraw& redraw = picture_.redraw();

    w.HouseListFocus = (ring == 3 ? 2 : ring) * 100 + index;
    // The Equal houses are counted from the focused factor.
    if (ring <= 2) view.LastGlyphCode = w.HouseListFocus;
    // A re-focus follows the recomputation of the ring it runs for; a user's
    // double-click recomputes, so that the houses count from the new focus.
    // The panel computes them; the wheel lays out only the rings it redraws.
    if (!refocusing_) {
        shellui::ChartEntryPanel& panel = main_.panel();
        if (ring == 0 || ring == 1) panel.Recompute(ring);
        if (ring == 2) {
            panel.Recompute(0);
            panel.Recompute(2);
        }
    }
    const FocusTurn t = FocusTurnFor(chart, w, set, index, FactorSetPosition(chart, set, index) / 3600.0);
    if (!t.keepFrame) w.FocusFrameKind = t.frameKind;
    // The Aries point hands the turn to its cardinal label, which draws the face.
    HouseAxisControls* axes = t.axisLabel >= 0 ? main_.part<wheel::HouseAxisControls>() : nullptr;
    w.FocusPoint = {index, set};
    if (axes) {
        axes->lblAxis_Click(t.axisLabel);   // turns the face and re-places every ring
    } else {
        turn(t.angle);
        redraw.RedrawAllGlyphRings();
    }
    ShowPlanetMeaning(index, ring);
    if (ring <= 2) {
        ShowHouseText(ring, index);
        SelectGlyph(w.FocusPoint[0], w.FocusPoint[1]);
        if (ring == 2) SetGlyphShown(view, w, SetAnalysis, 0, false);
        factorMemo(set, index);
        factorStars(ring, index);
    }
    picture_.update();
}

void FocusControls::ReflectedClick(int set, int index) {
    const int ring = FactorSetRing(set);
    if (!IsMirrorSet(set) || !engine::ValidFactor(index)) return;
    ShowPointHits({10, index, 0, 0, FactorSetPosition(main_.state(), set, index), ring});
    setResult(ReflectedMeaningText(lookups, index));
    picture_.wheelState().FocusPoint = {index, set};
}

void FocusControls::ReflectedDblClick(int set, int index) {
    const int ring = FactorSetRing(set);
    if (!IsMirrorSet(set) || !engine::ValidFactor(index)) return;
    WheelState& w = picture_.wheelState();
    w.HouseListFocus = ring * 100 + 99;
    const FocusTurn t = FocusTurnFor(main_.state(), w, set, index, FactorSetPosition(main_.state(), set, index) / 3600.0);
    if (!t.keepFrame) w.FocusFrameKind = t.frameKind;
    turn(t.angle);
    picture_.redraw().RedrawAllGlyphRings();
    w.FocusPoint = {index, set};
    if (houses) houses->FillHouseList();
    picture_.update();
}

void FocusControls::showPendingHits() {
    const Pending p = pending_;
    pending_ = Pending{};
    listedThisTurn_ = false;
    if (p.factor < 0 || !engine::ValidFactor(p.factor)) return;
    // The meaning is in the result box already: the list leaves the box as it is
    // (listing, it would empty it for the meaning to be written again).
    const QScopedValueRollback<bool> own(listingRefocus_, true);
    ShowPointHits({0, p.factor, 0, 0, main_.state().ChartPositions[size_t(p.ring)][size_t(p.factor)], p.ring, true});
}

void FocusControls::ShowPlanetMeaning(int factor, int ring) {
    if (!engine::ValidFactor(factor) || ring < 0 || ring > 3) return;
    const engine::ChartState& chart = main_.state();
    const engine::Angle pos = chart.ChartPositions[size_t(ring)][size_t(factor)];
    if (restoring_) {
        // The redraw road re-focuses after every ring it redraws (a date step redraws
        // its ring, with the list held, and the directed ring; a held key steps many
        // times before the event loop runs). The first re-focus that may list lists
        // at once, as a single redraw always did; the later ones of the same burst
        // leave one listing to the event loop, from the chart as the burst left it
        // (nothing is pumped here). A request while the list is held lists nothing.
        const bool held = main_.view().HoldHitList || main_.HoldHitListReset;
        if (!held && !listedThisTurn_) {
            listedThisTurn_ = true;
            pending_ = Pending{};
            const QScopedValueRollback<bool> own(listingRefocus_, true);
            ShowPointHits({0, factor, 0, 0, pos, ring});
        } else if (!held) {
            pending_ = Pending{factor, ring};
        }
        if (listedThisTurn_ && !pendingTimer_.isActive()) pendingTimer_.start();
    } else {
        // A user's own focus lists now, and a re-focus still waiting is spent by it.
        pending_ = Pending{};
        ShowPointHits({0, factor, 0, 0, pos, ring});
    }
    // A re-focus after each redraw asks for the same texts again: it reads the
    // reference rows only when the factor or the Sabian degree changed from both
    // meanings kept. A user's own focus reads them afresh.
    const int degree = engine::ValidFactor(factor) && factor > 0 ? int((pos % engine::kFullCircle + engine::kFullCircle) % engine::kFullCircle / 3600) : -1;
    const std::pair<int, int> key{factor, degree};
    auto kept = std::find_if(meanings_.begin(), meanings_.end(),
                             [&](const KeptMeaning& m) { return m.key == key && m.lookups == &lookups; });
    if (kept == meanings_.end()) kept = meanings_.end() - 1;
    if (!refocusing_ || kept->key != key || kept->lookups != &lookups)
        *kept = KeptMeaning{PlanetMeaningText(lookups, factor, pos), key, &lookups};
    std::rotate(meanings_.begin(), kept, kept + 1);
    if (link_.formulaView.txtResult != meanings_[0].text) setResult(meanings_[0].text);
    if (ring > 2) return;
    WheelState& w = picture_.wheelState();
    w.FocusPoint = {factor, ring};
    // The houses page follows every focus, shown or not (a drop reads its ring).
    if (houses) houses->FillHouseList();
    // A midpoint of the factor with itself is no point: its glyph goes. The
    // composer's rows and the composed points' stored factors must both say so.
    GlyphComposer* composer = main_.part<wheel::GlyphComposer>();
    const auto& stored = link_.formulaState.ComposedPointFactors[size_t(ring)][0];
    bool selfMidpoint = stored[0] == stored[1];
    if (composer) {
        const auto& row = composer->press().FormulaPointFactors[size_t(ring)][0];
        selfMidpoint = selfMidpoint && row[0] == row[1];
    }
    if (selfMidpoint) {
        const int sets[3] = {SetUra, SetUraT, SetUraV};
        SetGlyphShown(main_.view(), w, sets[ring], 0, false);
        // The open formula listing takes the factor as its point: its glyph, its
        // index and its longitude (the index is the focused factor's, which the row's
        // first slot need not be: the rows start as AR/AR).
        if (!restoring_)
            if (FormulaResultPoints* points = main_.findPart<wheel::FormulaResultPoints>())
                points->PushFactor(ring, factor, factor, pos);
    }
}

void FocusControls::ShowHouseText(int ring, int factor) {
    if (ring < 0 || ring > 2 || !engine::ValidFactor(factor)) return;
    focus.HouseFrameFactor = factor;
    if (houses) {
        QLabel* l0 = houses->lblHouseText[0];
        QLabel* l1 = houses->lblHouseText[1];
        if (main_.view().cboHouseSystem != 0) {
            l0->hide();
            l1->hide();
        } else {
            l0->show();
            l1->show();
            if (factor == 0 || factor == 22) {
                l0->setText(QStringLiteral("เรือนชะตาโลก"));
                // Emptied through setText, which passes over an unchanged text:
                // QLabel::clear lays the page out again even when the label is
                // already empty, and the tables' tab strip and the page repaint
                // with it at every re-focus (every date step).
                l1->setText(QString());
            } else {
                const QString words[3] = {QStringLiteral("กำเนิด"), QStringLiteral("จร"), QStringLiteral("จรสุริยาตร์")};
                l0->setText(QStringLiteral("เรือน") + engine::Names().FactorNames[0][size_t(factor)] + words[ring]);
                // The sign grid's cell of the factor in the ring's value column.
                const int column[3] = {1, 5, 3};
                QString cell = picture_.tables().flxStar[1][size_t(factor)][size_t(column[ring])];
                l1->setText(cell.remove(u' '));
            }
        }
        // Cleared only when it holds text: clearing the read-only pane when empty
        // changes nothing it shows, yet lays out and repaints it (every re-focus).
        if (!houses->rtfHouse->document()->isEmpty()) houses->rtfHouse->clear();
    }
    LayFactorHouses(focus, main_.state(), ring, factor);
}

void FocusControls::SelectGlyph(int index, int code) {
    DrawSelectionMark(picture_.context(), index, code);
    picture_.update();
}

// ---------------------------------------------------------------- points

bool FocusControls::PointDblClick(int set, int index) {
    const formula::FormulaState& fs = link_.formulaState;
    engine::Angle pos = 0;
    switch (set) {
    case SetO:
        if (index < 0 || index >= formula::kUserPointSlots) return false;
        pos = fs.UserPointPositions[size_t(index)];
        break;
    case SetStarLabel:
        if (index < 0 || index >= formula::kPointSlots) return false;
        pos = fs.SpecialPointPositions[size_t(index)];
        break;
    case SetSpacial:
        if (index < 0 || index >= formula::kFormulaStars) return false;
        pos = fs.FormulaStarValues[size_t(index)];
        break;
    case SetFreestyle: case SetNewmoon:
        // The free-style points and the lunation points belong to their own owners.
        if (!GlyphItem(picture_.wheelState(), set, index)) return false;
        pos = PointPosition(set, index);
        break;
    default: return false;
    }
    WheelState& w = picture_.wheelState();
    // The special labels share the user points' code: a re-focus lands on user point i.
    const int code = set == SetStarLabel ? int(SetO) : set;
    w.FocusPoint = {index, code};
    w.FocusFrameKind = 0;
    w.HouseListFocus = 300 + index;
    if (set == SetFreestyle)
        if (Item* glyph = GlyphItem(w, set, index)) glyph->colour = index <= 8 ? 0xF90000 : 0x0000FF;
    turn(pos / 3600.0);
    picture_.redraw().RedrawAllGlyphRings();
    if (houses) houses->FillHouseList();
    shellui::HandBackState& hb = main_.HandBack;
    switch (set) {
    case SetO:
        if (SpecialPoints* special = main_.findPart<wheel::SpecialPoints>()) special->ShowUserPointHits(index);
        if (index < 10) {
            QString f = fs.UserPointFormulas[size_t(index)];
            if (f.startsWith(u'F') || f.startsWith(u'f')) f = f.mid(2);
            hb.MemoListingFormula = f;
            hb.MemoListingNote = platform::GlyphChar(235 + index);
            if (index <= 8) pointMemo(fs.UserPointFormulas[size_t(index)], true);
        } else {
            hb.MemoListingFormula = fs.UserPointFormulas[size_t(index)];
        }
        break;
    case SetStarLabel:
        if (SpecialPoints* special = main_.findPart<wheel::SpecialPoints>()) special->ShowSpecialPointHits(index);
        hb.MemoListingFormula = fs.SpecialPointFormulas[size_t(index)];
        hb.MemoListingNote = platform::GlyphChar(216 + index);
        break;
    case SetSpacial:
        ShowPointHits({30, 23, 23, index, pos, 0});
        setResult(store::FormulaTextMeaning(fs.FormulaStarTexts[size_t(index)], engine::Names()));
        hb.MemoListingFormula = fs.FormulaStarTexts[size_t(index)];
        break;
    case SetFreestyle: {
        ShowPointHits({40 + index, 23, 23, index, pos, 0});
        const QString text = PointText(set, index);
        hb.MemoListingFormula = !text.isEmpty() ? text
                                : index <= 8 ? QStringLiteral("Red%1").arg(index + 1)
                                             : QStringLiteral("Blue%1").arg(index - 8);
        setResult(store::FormulaTextMeaning(text, engine::Names()));
        break;
    }
    case SetNewmoon:
        ShowPointHits({60 + index, 23, 23, index, pos, 0});
        setResult(PointText(set, index));
        break;
    default: break;
    }
    picture_.update();
    return true;
}

void FocusControls::imgStarManual_DblClick() {
    WheelState& w = picture_.wheelState();
    w.FocusPoint[1] = SetManual;
    w.FocusFrameKind = 0;
    w.HouseListFocus = 99;
    turn(link_.formulaState.ManualPointPosition / 3600.0);
    picture_.redraw().RedrawAllGlyphRings();
    if (houses) houses->FillHouseList();
    const QString boxText = link_.formulaView.txtFormula;
    if (!boxText.isEmpty() && !boxText.startsWith(u'[')) pointMemo(boxText, false);
    picture_.update();
}

void FocusControls::imgStarManual_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button == Qt::RightButton && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        SetGlyphShown(main_.view(), picture_.wheelState(), SetManual, 0, false);
        link_.formulaView.imgStarManual = false;
        link_.formulaView.txtFormula.clear();
        if (link_.FormulaViewChanged) link_.FormulaViewChanged();
        picture_.update();
    } else {
        link_.ShowManualPointMeaning();
    }
    // The meanings of MC.PO.MC and of a picture ending in two Aries points are no
    // meanings of this point; the box is emptied for them, known by the factors.
    const auto& m = link_.formulaState.ManualPointFactors;
    if ((m[0] == 1 && m[1] == 21 && m[2] == 1) || (m[1] == 0 && m[2] == 0 && m[0] < formula::kNoFactor))
        setResult(QString());
}

// ---------------------------------------------------------------- re-focus

void FocusControls::ActivateGlyph(int index, int code) {
    WheelState& w = picture_.wheelState();
    const bool outer = !refocusing_;
    refocusing_ = true;
    switch (RefocusFor(code)) {
    case Refocus::AxisLabel:
        if (HouseAxisControls* axes = main_.part<wheel::HouseAxisControls>(); axes && main_.state().HouseWorld >= 0 && main_.state().HouseWorld <= 3)
            axes->lblAxis_Click(main_.state().HouseWorld);
        else
            picture_.redraw().RepaintWheel();
        break;
    case Refocus::ClickThenDblClick:
        ReflectedClick(code, index);
        ReflectedDblClick(code, index);
        break;
    case Refocus::DblClick: {
        ControlMouse m;
        m.set = code;
        m.index = index;
        m.button = Qt::LeftButton;
        const bool formulaPoint = !IsFactorSet(code) && !IsMirrorSet(code) && !IsPointSet(code) && code != SetManual;
        // A point whose handler is not there (or has no value) leaves the wheel
        // repainted as it stands.
        if (formulaPoint && !main_.findPart<wheel::FormulaResultPoints>()) {
            picture_.redraw().RepaintWheel();
        } else if (IsPointSet(code)) {
            if (!PointDblClick(code, index)) picture_.redraw().RepaintWheel();
        } else {
            DblClick(m);
        }
        break;
    }
    }
    for (auto& l : w.LineAspect) l.visible = false;
    for (auto& s : w.lblAspectSign) s.visible = false;
    focus.AspectLineCursor = 0;
    SelectGlyph(w.FocusPoint[0], w.FocusPoint[1]);
    if (outer) refocusing_ = false;
}

void FocusControls::RestoreFocus(int index, int code) {
    const QScopedValueRollback<bool> restoring(restoring_, true);
    ActivateGlyph(index, code);
}

// ---------------------------------------------------------------- drop on the result box

void FocusControls::txtResult_DragDrop(const ControlRef& source) {
    int ring = 0, factor = 0;
    if (!DroppedFactor(source, &ring, &factor)) return;
    const int listed = houses ? houses->listedRing : 0;
    const int h = FactorHouseOf(focus, main_.state(), factor, ring, listed);
    const QString text = FactorInHouseText(lookups, factor, h, focus.HouseFrameFactor);
    if (text.isEmpty()) return;
    appendOrSetResult(text, toolbarHouseAppends());
    HideFormulaGlyphs(picture_.context());
    picture_.update();
}

bool FocusControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == resultBox_) {
        if (shellui::TakeControlDrop(event, [this](const ControlRef& ref) { txtResult_DragDrop(ref); })) return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- attach

FocusControls* AttachFocusControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    if (FocusControls* existing = main.findPart<wheel::FocusControls>()) return existing;
    auto* f = new FocusControls(main, picture, link);
    main.addPart(f);

    // The redraw road re-focuses through the focus.
    picture.redraw().services.ActivateGlyph = [f](int index, int set) { f->RestoreFocus(index, set); };

    AttachFocus(picture, *f);

    // The formula row's result box takes glyph drops.
    if (FormulaBar* bar = main.part<wheel::FormulaBar>()) {
        if (bar->txtResult) {
            bar->txtResult->setAcceptDrops(true);
            bar->txtResult->viewport()->setAcceptDrops(true);
            bar->txtResult->viewport()->installEventFilter(f);
            f->resultBox_ = bar->txtResult->viewport();
        }
    }

    // The houses page: a page of the wheel's tables, shown by its own tab or SSTab2 tab 3. The
    // pages and the tab strips exist once the window has loaded its first wheel.
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, &main, [f, &main, &picture] {
        if (f->houses) return;
        LayerControls* layers = main.part<wheel::LayerControls>();
        QTabWidget* tabs = layers ? layers->tabWheelTables : nullptr;
        f->houses = new HousesPage(main, picture, *f, tabs ? static_cast<QWidget*>(tabs) : static_cast<QWidget*>(&main));
        if (tabs) tabs->addTab(f->houses, QStringLiteral("เรือน"));
        else f->houses->hide();
        if (shellui::MainMenus* menus = main.part<shellui::MainMenus>()) {
            HousesPage* page = f->houses;
            menus->SetTabPage(2, 3, [tabs, page] {
                if (tabs) tabs->setCurrentWidget(page);
            });
        }
    });
    shellui::MenuCommands().Register({shell::commands::kFillHouseList,
                                      [](shellui::divAdudozu& m) {
                                          if (FocusControls* fc = m.part<wheel::FocusControls>(); fc && fc->houses) fc->houses->FillHouseList();
                                      },
                                      [](shellui::divAdudozu& m) { return m.findPart<wheel::FocusControls>() != nullptr; }});
    return f;
}

void AttachFocus(ChartPicture& picture, FocusControls& focus) {
    QObject::connect(&picture, &ChartPicture::controlDoubleClicked, &focus, &FocusControls::DblClick);
    QObject::connect(&picture, &ChartPicture::controlClicked, &focus, &FocusControls::Click);
    QObject::connect(&picture, &ChartPicture::controlReleased, &focus, &FocusControls::MouseUp);
}

}  // namespace wheel
