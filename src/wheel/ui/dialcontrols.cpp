#include "wheel/ui/dialcontrols.h"
#include "shell/windownames.h"
#include "shell/ui/controlarray.h"

#include "engine/texts.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/transitmenu.h"
#include "wheel/aspectlines.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {

using shellui::Indexed;

struct ButtonSpec {
    int index;
    const char16_t* caption;
    const char16_t* tip;
};

// The captions stand for the pictures of the image lists.
constexpr ButtonSpec kRingButtons[] = {
    {1, u"ก", u"ปิดดวงกำเนิด"},
    {2, u"ค", u"ปิดดวงโค้งสุริยาตร์"},
    {3, u"จ", u"ปิดดวงจรปัจจุบัน"},
    {4, u"=", u"ป้อนสมการดาวแบบเร็ว"},
    {5, u"ห", u"เปิดปุ่มหมุนจานคำนวณ(ดวงโค้ง)"},
    {6, u"SA", u"คลิ๊กเพื่อป้อนค่าโค้งสุริยาตร์"},
};
constexpr ButtonSpec kDialButtons[] = {
    {1, u"S", u"Save สมการเฉพาะ"},
    {2, u"P", u"สร้างสมการในดวงอื่นๆ"},
    {3, u"L", u"แสดงลัคนา,เมอริดียนท้องถิ่น"},
    {4, u"Vx", u"แสดงจุดVertex"},
    {5, u"o", u"วาดวงกลมรอบปัจจัยเดี่ยว"},
    {6, u"90", u"MidpointLine มุม 90 ขึ้นไป"},
    {7, u"45", u"MidpointLine มุม 45"},
    {8, u"ซ", u"ซ่อนดาวที่ไม่ทำมุม"},
};
constexpr const char16_t* kPopUp[] = {
    u"แสดงเส้นวัดมุมดาว", u"-", u"ดวงโค้งสุริยาตร์ V1", u"ดวงโค้งสุริยาตร์ V2", u"-", u"ดวงทินวรรษ",
    u"ดวงเหมายัน",        u"ดวงอมาวสี", u"-", u"ตารางโค้งสุริยาตร์รายวัน", u"Formula Listing",
};

}  // namespace

namespace {

// The picture mouse's commands in the main window: the pop-up menu, the formula row,
// the day slider's focus, the composer's pending press, the grids and the arc label,
// the chart moments, the direction and transit menus and two tool windows. No owner
// takes the tool-tip timer or the formula points' tip labels.
class DialMouseCommands final : public PictureMouseHooks {
public:
    DialMouseCommands(DialControls& dial, shellui::divAdudozu& main, ChartPicture& picture)
        : dial_(dial), main_(main), picture_(picture) {}

    void PopupMenu() override { dial_.mnuPopUpType->popup(QCursor::pos()); }
    void EnterFormula(const QString& text) override {
        if (FormulaBar* bar = main_.part<wheel::FormulaBar>()) bar->EnterFormula(text);
    }
    void FocusSliderDay() override {
        if (main_.SliderDay) main_.SliderDay->setFocus();
    }
    void StopToolTipTimer() override {}
    void HidePointToolTips() override {}
    void SetWheelPressPending(bool pending) override {
        if (GlyphComposer* c = main_.part<wheel::GlyphComposer>()) c->press().WheelPressPending = pending;
    }
    void PositionsChanged() override {
        picture_.AnnounceTables();
        main_.panel().lblSolarArc->setText(main_.view().lblSolarArc);
        main_.panel().lblSolarArc->setToolTip(main_.view().lblSolarArc);
    }
    void ShowSeasonChart(int season) override { main_.RunChartMoment(Moments::SeasonChart, season); }
    void ShowNewMoon() override { main_.RunChartMoment(Moments::NewMoon); }
    void ShowFullMoon() override { main_.RunChartMoment(Moments::FullMoon); }
    void ShowSolarReturn() override { main_.RunChartMoment(Moments::SolarReturn); }
    void ShowLunarReturn() override { main_.RunChartMoment(Moments::LunarReturn); }
    void DirectionMenu(int item) override { main_.entry().SelectDirection(item); }
    void TransitMenu(int item) override {
        if (shellui::TransitMenu* menu = main_.part<shellui::TransitMenu>()) menu->mnuDoung_Click(item);
    }
    void ShowDailyArc() override { showTool(shell::windows::frmDailyArc); }
    void ShowFormulaListing() override { showTool(shell::windows::frmMidpoint); }

private:
    using Moments = shellui::ChartMomentRoutines;
    static void showTool(QLatin1StringView name) {
        const QString n = name;
        if (shellui::ToolWindows().IsRegistered(n)) shellui::ToolWindows().Show(n);
    }

    DialControls& dial_;
    shellui::divAdudozu& main_;
    ChartPicture& picture_;
};

// The toolbars' and the re-plot's commands in the main window: the focus, the
// special points' aspect grid, the formula row, the arc entry of the chart panel, the
// hand-back services that plot a picture, the menu command that saves the person's
// formula, and the hit list the dial controls were given. No owner presses the ring
// toolbar's button 1 beyond the state the re-plot already sets.
class DialWindowCommands final : public DialToolbarHooks, public DialReplotHooks {
public:
    DialWindowCommands(DialControls& dial, shellui::divAdudozu& main) : dial_(dial), main_(main) {}

    DialReplotHooks& replot() override { return *this; }
    // The re-plot restores the focused glyph as the redraw road does.
    void ActivateGlyph(int index, int set) override {
        if (FocusControls* f = main_.part<wheel::FocusControls>()) f->RestoreFocus(index, set);
    }
    void SelectGlyph(int index, int set) override {
        if (FocusControls* f = main_.part<wheel::FocusControls>()) f->SelectGlyph(index, set);
    }
    void FillAspectGrid(int first, int, int second, int) override {
        if (SpecialPoints* s = main_.part<wheel::SpecialPoints>(); s && s->FillAspectGrid) s->FillAspectGrid(first, second);
    }
    void PressNatalRingButton() override {}

    void ShowFormulaBox(bool show) override {
        FormulaBar* bar = main_.part<wheel::FormulaBar>();
        if (!bar || !bar->txtFormula) return;
        bar->txtFormula->setVisible(show);
        if (show) bar->txtFormula->setFocus();
    }
    void ToggleArcEntry() override {
        shellui::ChartEntryPanel& panel = main_.panel();
        engine::ChartView& view = main_.view();
        if (panel.txtSolarArc->isVisible()) {
            panel.txtSolarArc->hide();
            panel.cboSolarArc->hide();
            panel.FrameArc->hide();
            view.txtSolarArcVisible = view.cboSolarArcVisible = false;
            return;
        }
        panel.lblSolarArc->show();
        if (panel.lblSolarArc->text().isEmpty()) panel.lblSolarArc->setText(QStringLiteral("Solar Arc"));
        panel.FrameArc->show();
        panel.FrameArc->raise();
        panel.txtSolarArc->show();
        panel.cboSolarArc->show();
        panel.txtSolarArc->setText(engine::FormatDegMinSec(main_.state().ChartPositions[2][0]));
        panel.txtSolarArc->setFocus();
        panel.txtSolarArc->selectAll();
        view.txtSolarArcVisible = view.cboSolarArcVisible = true;
    }
    void ShowRadixFormulaPoint(int factor) override {
        if (MainWheelLink* link = main_.findPart<wheel::MainWheelLink>()) link->ShowRadixFormulaPoint(factor);
    }
    void SavePersonal() override {
        if (const shellui::MenuCommandSpec* c = shellui::MenuCommands().Find(shell::commands::kSavePersonal); c && c->run)
            c->run(main_);
    }
    void PlotPictureOfFactors(int kind, int a, int b, int c, int ring) override {
        if (MainWheelLink* link = main_.findPart<wheel::MainWheelLink>()) link->PlotPictureOfFactors(kind, a, b, c, ring);
    }
    void PlaceFormulaGlyph2(int ring) override {
        if (MainWheelLink* link = main_.findPart<wheel::MainWheelLink>()) link->PlaceFormulaGlyph2(ring);
    }
    std::vector<DialHitRow> HitRows() override {
        DialHitSource* source = dial_.hitSource();
        return source ? source->HitRows() : std::vector<DialHitRow>{};
    }
    formula::HitRequest HitRequest() override {
        DialHitSource* source = dial_.hitSource();
        return source ? source->HitRequest() : NoDialHitRequest();
    }

private:
    DialControls& dial_;
    shellui::divAdudozu& main_;
};

}  // namespace

void DialControls::setHitSource(DialHitSource* source, QObject* owner) {
    hitSource_ = source;
    hitOwner_ = owner;
}

DialControls::DialControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink&)
    : QObject(&main), main_(main), picture_(picture),
      mouseHooks_(std::make_unique<DialMouseCommands>(*this, main, picture)),
      hooks_(std::make_unique<DialWindowCommands>(*this, main)) {
    setObjectName(QStringLiteral("DialControls"));
    build();
    bindHooks();
    bindEvents();
}

void DialControls::build() {
    // Both toolbars stand on the picture, where the wheel leaves its top left corner
    // free: the ring toolbar along the top edge, the dial toolbar down the left edge.
    auto makeBar = [&](const char* name, const auto& specs, auto& buttons, auto isCheck, auto click,
                       Qt::Orientation orientation) {
        auto* bar = new QToolBar(&picture_);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setOrientation(orientation);
        bar->setIconSize(QSize(8, 8));
        bar->setContentsMargins(0, 0, 0, 0);
        bar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: none; background: transparent; }"
                                          "QToolButton { padding: 0px 2px; }"));
        for (const ButtonSpec& b : specs) {
            QAction* a = bar->addAction(QString::fromUtf16(b.caption));
            a->setObjectName(Indexed(name, b.index));
            a->setToolTip(QString::fromUtf16(b.tip));
            a->setCheckable(isCheck(b.index));
            buttons[size_t(b.index)] = a;
            const int index = b.index;
            connect(a, &QAction::triggered, this, [this, click, index] { (this->*click)(index); });
        }
        return bar;
    };
    Toolbar8 = makeBar("Toolbar8", kRingButtons, Toolbar8Buttons, Toolbar8IsCheck, &DialControls::Toolbar8_ButtonClick,
                       Qt::Horizontal);
    Toolbar9 = makeBar("Toolbar9", kDialButtons, Toolbar9Buttons, Toolbar9IsCheck, &DialControls::Toolbar9_ButtonClick,
                       Qt::Vertical);

    mnuPopUpType = new QMenu(QStringLiteral("PopUp"), &main_);
    mnuPopUpType->setObjectName(QStringLiteral("mnuPopUpType"));
    for (int i = 0; i < 11; ++i) {
        const QString caption = QString::fromUtf16(kPopUp[i]);
        QAction* a = caption == QLatin1String("-") ? mnuPopUpType->addSeparator() : mnuPopUpType->addAction(caption);
        a->setObjectName(Indexed("mnuPopUp", i));
        mnuPopUp[size_t(i)] = a;
        connect(a, &QAction::triggered, this, [this, i] { mnuPopUp_Click(i); });
    }

    lblAngleO2 = new QLabel(&picture_);
    lblAngleO2->setObjectName(QStringLiteral("lblAngleO(2)"));
    lblAngleO2->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblAngleO2->hide();

    picture_.setFocusPolicy(Qt::ClickFocus);
    picture_.installEventFilter(this);
    layOut();
    SyncButtons();
    RefreshPlotButton();
}

void DialControls::bindHooks() {
    // After an edit of a date or time, the chords or the aspect circle follow while
    // their layer asks for it.
    connect(&main_.panel(), &shellui::ChartEntryPanel::dateTimeEdited, this, [this] {
        const WheelState& w = picture_.wheelState();
        if (w.DateChangeFollow[0]) RefreshDialAfterDateChange(0);
        else if (w.DateChangeFollow[1]) RefreshDialAfterDateChange(1);
    });

}

void DialControls::bindEvents() {
    // The bare picture's mouse is the dial's; a click over an aspect sign is the
    // sign's (aspectcircle.h).
    connect(&picture_, &ChartPicture::controlPressed, this, [this](const ControlMouse& m) {
        if (OnBarePicture(m)) picStar_MouseDown(m);
    });
    connect(&picture_, &ChartPicture::controlMoved, this, [this](const ControlMouse& m) {
        if (OnBarePicture(m)) picStar_MouseMove(m);
    });
    connect(&picture_, &ChartPicture::controlReleased, this, [this](const ControlMouse& m) {
        if (OnBarePicture(m)) picStar_MouseUp(m);
    });
    connect(&picture_, &ChartPicture::controlClicked, this, [this](const ControlMouse& m) {
        if (OnBarePicture(m) && m.button == Qt::LeftButton && AspectSignAt(picture_.wheelState(), m.pos.x(), m.pos.y()) < 0)
            picStar_Click();
    });
}

void DialControls::RefreshPlotButton() {
    QAction* plot = Toolbar9Buttons[2];
    if (!plot) return;
    const formula::HitRequest request = hooks_->HitRequest();
    plot->setEnabled(CanPlotInOtherRings(picture_.context().view, picture_.wheelState(), request));
}

void DialControls::shown() {
    SyncButtons();
    RefreshPlotButton();
    const WheelState& w = picture_.wheelState();
    if (lblAngleO2->text() != w.lblAngleO[2]) {
        lblAngleO2->setText(w.lblAngleO[2]);
        lblAngleO2->adjustSize();
        layOut();
    }
    lblAngleO2->setVisible(w.lblAngleO2Visible);
    picture_.update();
}

void DialControls::SyncButtons() {
    const WheelState& w = picture_.wheelState();
    for (size_t i = 1; i < Toolbar8Buttons.size() && i < w.Toolbar8Pressed.size(); ++i)
        if (QAction* a = Toolbar8Buttons[i]; a && a->isCheckable()) a->setChecked(w.Toolbar8Pressed[i]);
    for (size_t i = 1; i < Toolbar9Buttons.size() && i < w.Toolbar9Pressed.size(); ++i)
        if (QAction* a = Toolbar9Buttons[i]; a && a->isCheckable()) a->setChecked(w.Toolbar9Pressed[i]);
}

void DialControls::Toolbar8_ButtonClick(int index) {
    WheelState& w = picture_.wheelState();
    if (index < 1 || index > 6 || size_t(index) >= w.Toolbar8Pressed.size()) return;
    if (QAction* a = Toolbar8Buttons[size_t(index)]; a && a->isCheckable()) w.Toolbar8Pressed[size_t(index)] = a->isChecked();
    wheel::Toolbar8_ButtonClick(picture_.redraw(), index, *hooks_);
    shown();
}

void DialControls::Toolbar9_ButtonClick(int index) {
    WheelState& w = picture_.wheelState();
    if (index < 1 || index > 8 || size_t(index) >= w.Toolbar9Pressed.size()) return;
    if (QAction* a = Toolbar9Buttons[size_t(index)]; a && a->isCheckable()) w.Toolbar9Pressed[size_t(index)] = a->isChecked();
    wheel::Toolbar9_ButtonClick(picture_.redraw(), index, main_.state().Persession == 1, *hooks_);
    shown();
}

void DialControls::RefreshDialAfterDateChange(int view) {
    const std::vector<DialHitRow> rows = hooks_->HitRows();
    const formula::HitRequest request = hooks_->HitRequest();
    wheel::RefreshDialAfterDateChange(picture_.context(), rows, request, view, hooks_->replot());
    shown();
}

void DialControls::picStar_MouseDown(const ControlMouse& m) {
    wheel::picStar_MouseDown(picture_.context(), mouse, ButtonMask(m.button), ShiftState(m.modifiers), m.pos.x(),
                             m.pos.y(), *mouseHooks_);
    if (mouse.customPointer) picture_.setCursor(Qt::ClosedHandCursor);
    shown();
}

void DialControls::picStar_MouseMove(const ControlMouse& m) {
    wheel::picStar_MouseMove(picture_.context(), picture_.tables(), mouse, ButtonMask(m.buttons),
                             ShiftState(m.modifiers), m.pos.x(), m.pos.y(), *mouseHooks_);
    if (!mouse.customPointer) picture_.unsetCursor();
    shown();
}

void DialControls::picStar_MouseUp(const ControlMouse& m) {
    wheel::picStar_MouseUp(picture_.context(), mouse, ButtonMask(m.button), ShiftState(m.modifiers), m.pos.x(),
                           m.pos.y(), *mouseHooks_);
    if (!mouse.customPointer) picture_.unsetCursor();
    shown();
}

void DialControls::picStar_Click() {
    wheel::picStar_Click(picture_.context(), *mouseHooks_);
    shown();
}

void DialControls::picStar_KeyDown(int key, int shift) {
    wheel::picStar_KeyDown(picture_.context(), mouse, key, shift, *mouseHooks_);
    shown();
}

void DialControls::picStar_KeyPress(int code) {
    wheel::picStar_KeyPress(picture_.context(), code, *mouseHooks_);
    shown();
}

void DialControls::picStar_GotFocus() {
    if (HouseAxisControls* axes = main_.part<wheel::HouseAxisControls>(); axes && axes->lblHouseSystem) axes->lblHouseSystem->show();
    shellui::ChartEntryPanel& panel = main_.panel();
    if (panel.txtSolarArc) panel.txtSolarArc->hide();
    if (panel.cboSolarArc) panel.cboSolarArc->hide();
}

void DialControls::mnuPopUp_Click(int index) {
    wheel::mnuPopUp_Click(picture_.context(), mouse, index, *mouseHooks_);
    shown();
}

void DialControls::layOut() {
    const int side = std::min(picture_.width(), picture_.height());
    QFont small = picture_.font();
    small.setPixelSize(std::clamp(int(std::lround(11 * side / 500.0)), 8, 15));
    for (QWidget* w : {static_cast<QWidget*>(Toolbar8), static_cast<QWidget*>(Toolbar9),
                       static_cast<QWidget*>(lblAngleO2)}) {
        w->setFont(small);
        w->adjustSize();
    }
    Toolbar8->move(2, 2);
    Toolbar9->move(2, Toolbar8->geometry().bottom() + 3);
    lblAngleO2->move(Toolbar8->geometry().right() + 6, 2 + (Toolbar8->height() - lblAngleO2->height()) / 2);
    // The dial's name stands in the corner the two toolbars leave free.
    const QPointF corner = picture_.ToPicture(QPointF(Toolbar9->geometry().right() + 4, Toolbar8->geometry().bottom() + 3));
    WheelState& w = picture_.wheelState();
    w.lblPersession[4].left = std::max(4.0, corner.x());
    w.lblPersession[4].top = std::max(4.0, corner.y());
    picture_.update();
}

bool DialControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &picture_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        layOut();
    } else if (event->type() == QEvent::FocusIn) {
        picStar_GotFocus();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int shift = ShiftState(key->modifiers());
        const int code = key->key() == Qt::Key_Left    ? 37
                         : key->key() == Qt::Key_Up    ? 38
                         : key->key() == Qt::Key_Right ? 39
                         : key->key() == Qt::Key_Down  ? 40
                                                       : 0;
        if (code != 0) {
            picStar_KeyDown(code, shift);
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            picStar_KeyPress(13);
        } else if ((shift & 2) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            picStar_KeyPress(key->key() - Qt::Key_A + 1);
        } else {
            return false;
        }
        picture_.setFocus();
        return true;
    }
    return false;
}

DialControls* AttachDialControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    if (DialControls* existing = main.findPart<wheel::DialControls>()) return existing;
    auto* part = new DialControls(main, picture, link);
    main.addPart(part);
    main.addPart(part);
    return part;
}

}  // namespace wheel
