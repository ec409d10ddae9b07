#include "dials/ui/frmdialharmonic.h"

#include "dials/dialhandback.h"
#include "dials/dialkeys.h"
#include "dials/dialmodes.h"
#include "dials/points.h"
#include "dials/pointer.h"
#include "dials/positions.h"
#include "dials/refresh.h"
#include "dials/ui/dialpicture.h"
#include "dials/ui/dialinput.h"
#include "dials/ui/dialmainlink.h"
#include "dials/ui/dialwindowframe.h"
#include "dials/ui/frmdoubledial.h"
#include "engine/texts.h"
#include "shell/chartsession.h"
#include "shell/menutable.h"
#include "shell/ui/chartentry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/wheelattach.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace dialsui {

frmDialHarmonic::frmDialHarmonic(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain),
      maximise_(*this, {[this](const QRect& from) { layOutToScreenHeight(from); },
                        [this](const QRect& back) { restoreTo(back); }}),
      sizeGot_(
          *this,
          [this] {
              dials::KeepLaidOutSize(s_, dialFrame());
              maximise_.LaidOutGot();
          },
          [this] { maximise_.Refused(); }) {
    // Its "Top" button changes how it stands while it is on the screen.
    LetStandingChange();
    // The design caption until the first redraw captions the dial.
    setWindowTitle(QStringLiteral(" จานคำนวณ Harmonic"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    // The requests come from the main chart: its redraw keeps a pick's circle.
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { redraw(true); });
    // Timer1: the legs' auto-repeat, running only while a button holds the legs.
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(25);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        dials::RepeatTick(s_);
        showPoints();
    });
    makePicture();
    lblMenu = new QLabel(QStringLiteral("เมนู"), this);
    lblMenu->setObjectName(QStringLiteral("lblMenu"));
    lblMenu->setMouseTracking(true);
    lblMenu->setAutoFillBackground(true);
    lblMenu->adjustSize();
    lblMenu->installEventFilter(this);
    buildPanel();
    // The menu panel across the dial, in as many lines as the dial's width asks.
    shellui::KeepPanelWhole(Frame1);
    buildAspectPanel();
    buildFreestyleBoxes();
}

frmDialHarmonic::~frmDialHarmonic() = default;

void frmDialHarmonic::buildPanel() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(Frame1);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    // Rows that fit the smallest dial: the mode, the rings and the arc; four option
    // boxes; the house boxes and the buttons; the pointer's and the formula's boxes;
    // the two toolbars, every button of them in sight.
    // A row the dial is too narrow for goes on in a second line.
    auto* modeRow = new shellui::PanelRow;
    auto* optionRow = new shellui::PanelRow;
    auto* buttonRow = new shellui::PanelRow;
    auto* pointRow = new shellui::PanelRow;
    auto* toolRow = new shellui::PanelRow;
    for (shellui::PanelRow* row : {modeRow, optionRow, buttonRow, pointRow, toolRow}) rows->addLayout(row);

    cboHarmonic = new QComboBox(Frame1);
    cboHarmonic->setObjectName(QStringLiteral("cboHarmonic"));
    for (int mode = 0; mode < dials::kDialModes; ++mode) cboHarmonic->addItem(dials::HarmonicModeText(mode));
    // SetComboDropHeight: the whole list drops down at once.
    cboHarmonic->setMaxVisibleItems(25);
    connect(cboHarmonic, &QComboBox::activated, this, &frmDialHarmonic::cboHarmonic_Click);
    modeRow->addWidget(cboHarmonic);

    auto label = [this](int index, const QString& text) {
        auto* l = new QLabel(text, Frame1);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(index));
        Label1[size_t(index)] = l;
        return l;
    };
    // The ring boxes in their design order v2, R, v1, T, each after its name.
    static const char* const ringNames[dials::kDialRings] = {"v2", "R", "v1", "T"};
    for (int i = 0; i < dials::kDialRings; ++i) {
        auto* box = new QCheckBox(Frame1);
        box->setObjectName(QStringLiteral("CheckCircle(%1)").arg(i));
        CheckCircle[size_t(i)] = box;
        // The ring boxes act on the button's release; they have no click handling.
        connect(box, &QCheckBox::clicked, this, [this, i] { CheckCircle_MouseUp(i); });
        modeRow->addPair(label(i + 2, QString::fromLatin1(ringNames[i])), box);
    }
    txtArc = new QLineEdit(Frame1);
    txtArc->setObjectName(QStringLiteral("txtArc"));
    txtArc->setMaximumWidth(70);
    txtArc->installEventFilter(this);
    modeRow->addPair(label(0, QStringLiteral("ค่าโค้ง")), txtArc);

    shellui::PanelRow* row = optionRow;
    auto option = [this, &row](const char* name, const QString& text, void (frmDialHarmonic::*handler)()) {
        auto* box = new QCheckBox(text, Frame1);
        box->setObjectName(QString::fromLatin1(name));
        connect(box, &QCheckBox::clicked, this, handler);
        row->addWidget(box);
        return box;
    };
    CheckColor = option("CheckColor", QStringLiteral("พื้นดำ/ขาว"), &frmDialHarmonic::CheckColor_Click);
    CheckMirror = option("CheckMirror", QStringLiteral("จุดสะท้อน"), &frmDialHarmonic::CheckMirror_Click);
    chkMcAsSu = option("chkMcAsSu", QStringLiteral("McAsSu"), &frmDialHarmonic::chkMcAsSu_Click);
    CheckActiveStar = option("CheckActiveStar", QStringLiteral("ดาวทิพย์"), &frmDialHarmonic::CheckActiveStar_Click);
    row = buttonRow;
    CheckHouseRadix = option("CheckHouseRadix", QStringLiteral("เรือนกน./จร"), &frmDialHarmonic::CheckHouseRadix_Click);
    CheckAscendant = option("CheckAscendant", QStringLiteral("เรือนแบบสากล"), &frmDialHarmonic::CheckAscendant_Click);

    auto button = [this, buttonRow](const char* name, const QString& text) {
        auto* b = new QPushButton(text, Frame1);
        b->setObjectName(QString::fromLatin1(name));
        buttonRow->addWidget(b);
        return b;
    };
    cmdRefresh = button("cmdRefresh", QStringLiteral("Refresh"));
    cmdRefreshTemp = button("cmdRefreshTemp", QStringLiteral("วาดใหม่"));
    cmdReset = button("cmdReset", QStringLiteral("Reset"));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDialHarmonic::RefreshDial);
    connect(cmdRefreshTemp, &QPushButton::clicked, this, &frmDialHarmonic::RefreshDial);
    connect(cmdReset, &QPushButton::clicked, this, &frmDialHarmonic::cmdReset_Click);

    // The pointer's degree box and the formula box; the two toolbars under them.
    txtOngsa = new QLineEdit(Frame1);
    txtOngsa->setObjectName(QStringLiteral("txtOngsa"));
    txtOngsa->setMaximumWidth(70);
    txtOngsa->installEventFilter(this);
    pointRow->addPair(label(1, QStringLiteral("หมุนจาน")), txtOngsa);
    txtFormula = new QLineEdit(Frame1);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setMinimumWidth(120);
    txtFormula->installEventFilter(this);
    pointRow->addPair(label(6, QStringLiteral("สมการ")), txtFormula);
    buildToolbars(toolRow);
}

void frmDialHarmonic::makePicture() {
    if (!picStar) {
        picStar = new DialPicture(s_, this);
        connect(picStar, &DialPicture::mouseMovedOver, this, &frmDialHarmonic::DialMouseMove);
        connect(picStar, &wheel::PictureView::controlPressed, this, &frmDialHarmonic::picStar_ControlPressed);
        connect(picStar, &wheel::PictureView::controlMoved, this, &frmDialHarmonic::picStar_ControlMoved);
        connect(picStar, &wheel::PictureView::controlReleased, this, &frmDialHarmonic::picStar_ControlReleased);
        connect(picStar, &wheel::PictureView::controlClicked, this, &frmDialHarmonic::picStar_ControlClicked);
        connect(picStar, &wheel::PictureView::controlDoubleClicked, this,
                &frmDialHarmonic::picStar_ControlDoubleClicked);
        connect(picStar, &wheel::PictureView::controlDropped, this, &frmDialHarmonic::picStar_ControlDropped);
        picStar->setDragTarget(this);
        picStar->setFocusPolicy(Qt::StrongFocus);
        picStar->installEventFilter(this);
        picStar->show();
        picStar->lower();
    }
    // The picture's units are the dial's side: at the dial's own size a unit is a pixel.
    picStar->setUnits(s_.DialSide);
    picStar->setGeometry(0, 0, s_.DialSide, s_.DialSide);
}

// ---------------------------------------------------------------- opening

void frmDialHarmonic::Load() {
    s_.InstanceDigit = QString::number(Instance());
    s_.LayoutDone = false;
    // The first size and place: as high as the main window less 600 twips, square,
    // 4600 twips right of the main window's left edge.
    const dials::MainFrame m = mainFrame();
    if (m.height > 0) {
        dials::DialFrame f = dialFrame();
        f.height = f.width = m.height - 600;
        f.left = m.left + 4600;
        f.top = m.top;
        applyFrame(f);
    }
    // The defaults, the modes, the arc, the rings and the colours.
    dials::OpenHarmonicDial(s_, source());
    txtArc->setText(engine::FormatDegMin(s_.InitialArc));
    showState();
    // Fitted to the screen, drawn, and fitted again with the rings the first
    // redraw left ticked; then 600 twips below the main window's top.
    s_.LayoutDone = true;
    s_.LastWindowSize = {0, 0};
    RefitCheck();
    const dials::DialFrame now = dialFrame();
    s_.LastWindowSize = {now.width, now.height};
    layoutOnly();
    s_.DialReady = true;
    RefreshDial();
    s_.RingMask = dials::RingMaskOf(s_);
    LayoutDial();
    dials::ParkFreestyleMarkers(s_);
    s_.DialReady = true;
    if (const QWidget* main = context().anchor) {
        {
            const QScopedValueRollback<bool> laying(layingOut_, true);
            shellui::PlaceWindow(this, QRect(QPoint(x(), main->frameGeometry().top() + 600 / kTwipsPerPixel), size()));
        }
        if (settleLaidOut()) replayOrRefresh();
    }
    // The panel waits behind the menu label: the dial shows whole at opening.
    Frame1->hide();

    // The dial follows the main window's chart and options.
    shell::ChartSession& session = context().session;
    connect(&session, &shell::ChartSession::ringRecomputed, this, &frmDialHarmonic::RequestRefresh);
    connect(&session, &shell::ChartSession::optionsChanged, this, &frmDialHarmonic::RequestRefresh);
    connect(&session, &shell::ChartSession::hitRequested, this,
            [this](const formula::HitRequest& request) { hitRequest_ = request; });
}

void frmDialHarmonic::QueryUnload() {
    refreshTimer_.stop();
    Timer1.stop();
    context().session.disconnect(this);
}

dials::DialSource frmDialHarmonic::source() const {
    return MainDialSource(context(), hitRequest_);
}

// ---------------------------------------------------------------- redraw

void frmDialHarmonic::RefreshDial() { redraw(false); }

void frmDialHarmonic::redraw(bool followingMain) {
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshTimer_.stop();   // a request waiting is answered by this redraw
    refreshing_ = true;
    do {
        refreshAgain_ = false;
        s_.InstanceDigit = QString::number(Instance());
        if (s_.DialReady) ++refreshes_;
        if (followingMain) dials::RedrawForMainChart(s_, source());
        else dials::RefreshDial(s_, source());
    } while (refreshAgain_);
    refreshing_ = false;
    showState();
}

void frmDialHarmonic::RequestRefresh() {
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void frmDialHarmonic::showState() {
    {
        const QSignalBlocker block(cboHarmonic);
        if (dials::ValidMode(s_.mode)) cboHarmonic->setCurrentIndex(s_.mode);
    }
    for (int i = 0; i < dials::kDialRings; ++i) {
        const QSignalBlocker block(CheckCircle[size_t(i)]);
        CheckCircle[size_t(i)]->setChecked(s_.CheckCircle[size_t(i)]);
    }
    const std::pair<QCheckBox*, bool> options[] = {
        {CheckColor, s_.CheckColor},         {CheckMirror, s_.CheckMirror},
        {chkMcAsSu, s_.chkMcAsSu},           {CheckActiveStar, s_.CheckActiveStar},
        {CheckHouseRadix, s_.CheckHouseRadix}, {CheckAscendant, s_.CheckAscendant},
    };
    for (const auto& [box, value] : options) {
        const QSignalBlocker block(box);
        box->setChecked(value);
    }
    if (!s_.Caption.isEmpty()) setWindowTitle(s_.Caption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToColor(s_.WindowBackground));
    setPalette(pal);
    if (picStar) picStar->update();
    showPoints();
}

// ---------------------------------------------------------------- layout

dials::DialFrame frmDialHarmonic::dialFrame() const { return DialFrameOf(*this); }

dials::MainFrame frmDialHarmonic::mainFrame() const { return MainFrameOf(context().anchor); }

dials::DialScreen frmDialHarmonic::dialScreen() const {
    return DialScreenOf(*this, context().anchor);
}

void frmDialHarmonic::applyFrame(const dials::DialFrame& f) { ApplyDialFrame(*this, f); }

void frmDialHarmonic::layoutOnly() {
    dials::DialFrame f = dialFrame();
    dials::MainFrame m = mainFrame();
    finishLayout(dials::LayoutDial(s_, f, m, dialScreen()), f);
}

void frmDialHarmonic::finishLayout(const dials::LayoutEffects& effects, const dials::DialFrame& f) {
    if (effects.dialNormalState && isMinimized()) showNormal();
    {
        const QScopedValueRollback<bool> laying(layingOut_, true);
        applyFrame(f);
        // The picture fills the window's inner height less 2 pixels; a window that came
        // out narrower than that still shows the whole picture.
        if (width() < s_.DialSide || height() < s_.DialSide)
            shellui::PlaceWindow(this,
                                 QRect(pos(), QSize(std::max(width(), s_.DialSide), std::max(height(), s_.DialSide))));
    }
    settleLaidOut();
}

bool frmDialHarmonic::settleLaidOut() {
    // The placement keeps the frame on the screen and the main window's title-bar
    // buttons in reach, and may have cut the client the layout asked for: the window
    // stays square, and a picture the client cannot hold takes the client the window
    // got. (The standard size's picture is smaller than its window by design.)
    {
        const QScopedValueRollback<bool> laying(layingOut_, true);
        KeepDialSquare(*this);
    }
    const bool changed =
        (s_.DialSide + 2 > height() || s_.DialSide > width()) && dials::FitPictureToWindow(s_, clientFrame());
    // What the window got is the size laid out, once it has it: no refit waits for a
    // click then. Till then a refit waits, and runs on no click (the window manager's
    // answer is looked for: DialSizeGot).
    s_.RefitPending = true;
    sizeGot_.Expect();
    makePicture();
    // The aspect-line panel at the picture's bottom-right corner (placeOverlays).
    placeOverlays();
    return changed;
}

void frmDialHarmonic::replayOrRefresh() {
    // The last of keys 4..7 is replayed on the new layout; else the window's redraw.
    if (s_.ReplayKey >= 52 && s_.ReplayKey <= 55) {
        dials::ReplayAfterLayout(s_, source(), *this);
        showState();
    } else {
        RefreshDial();
    }
}

void frmDialHarmonic::LayoutDial() {
    layoutOnly();
    replayOrRefresh();
}

void frmDialHarmonic::LayoutDialCompact() {
    dials::DialFrame f = dialFrame();
    dials::MainFrame m = mainFrame();
    finishLayout(dials::LayoutDialCompact(s_, f, m, dialScreen()), f);
    replayOrRefresh();
}

void frmDialHarmonic::RefitCheck() {
    // A maximise is laid out on its own road, once the window manager has answered.
    if (!s_.RefitPending || maximise_.Active() || sizeGot_.Waiting()) return;
    const dials::DialFrame f = dialFrame();
    if (f.width == s_.LastWindowSize[0] && f.height == s_.LastWindowSize[1]) return;
    layoutOnly();
    LayoutDial();
}

void frmDialHarmonic::layOutToScreenHeight(const QRect& from) {
    // As the resize handler's cut and the refit after it lay out a window higher
    // than the screen, in one go.
    dials::DialFrame f = DialFrameAt(from);
    const dials::DialScreen screen = dialScreen();
    f.height = screen.height;
    dials::MainFrame m = mainFrame();
    finishLayout(dials::LayoutDialFromHeight(s_, f, m, screen), f);
    replayOrRefresh();
}

void frmDialHarmonic::restoreTo(const QRect& back) {
    {
        // Laid out by the refit below.
        const QScopedValueRollback<bool> laying(layingOut_, true);
        shellui::PlaceWindow(this, back);
    }
    RefitCheck();
}

void frmDialHarmonic::changeEvent(QEvent* event) {
    shellui::ToolWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) maximise_.StateChanged();
}

void frmDialHarmonic::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    s_.ResizeSeen = true;
    const dials::DialFrame f = dialFrame();
    if (f.width != s_.LastWindowSize[0] || f.height != s_.LastWindowSize[1]) s_.RefitPending = true;
    maximise_.Resized(event->spontaneous());
    if (maximise_.Active()) return;
    KeepDialOnScreen(*this, f, dialScreen());
    // A size the program gave the window (a spontaneous resize comes from the window
    // system: the user's drag) takes the picture as high as its client at once, and the
    // refit the resize handler noted still waits for the next click or move, which
    // squares the window; the layout lays out the sizes it gives itself.
    if (!event->spontaneous() && !layingOut_ && s_.DialReady && fitPictureToClient()) {
        replayOrRefresh();
        return;
    }
    placeOverlays();
}

dials::DialFrame frmDialHarmonic::clientFrame() const { return ClientFrameOf(*this); }

bool frmDialHarmonic::fitPictureToClient() {
    if (!dials::FitPictureToWindow(s_, clientFrame())) return false;
    makePicture();
    placeOverlays();
    return true;
}

void frmDialHarmonic::placeOverlays() {
    // The panel across the top of the picture; the menu label in the bottom-left
    // corner, above the age and the arc, where no ring reaches.
    if (lblMenu) lblMenu->move(2, s_.DialSide - 30 - lblMenu->height());
    if (Frame2) {
        Frame2->adjustSize();
        Frame2->move(s_.DialSide - Frame2->width() + 2, s_.DialSide - Frame2->height() + 2);
    }
}

void frmDialHarmonic::mouseMoveEvent(QMouseEvent* event) {
    shellui::ToolWindow::mouseMoveEvent(event);
    if (s_.ResizeSeen) {
        RefitCheck();
        s_.ResizeSeen = false;
    }
}

void frmDialHarmonic::mousePressEvent(QMouseEvent* event) {
    shellui::ToolWindow::mousePressEvent(event);
    RefitCheck();
}

// ---------------------------------------------------------------- the panel

void frmDialHarmonic::cboHarmonic_Click(int mode) {
    if (refreshing_) return;
    // The mode change with its redraw and, on the house and Thai dials, the pointer
    // turned onto their glyph. A refused arc dial changes nothing: the combo goes
    // back to the mode drawn.
    s_.InstanceDigit = QString::number(Instance());
    refreshing_ = true;
    if (dials::SelectDialMode(s_, source(), mode, txtArc->text())) ++refreshes_;
    refreshing_ = false;
    showState();
}

void frmDialHarmonic::CheckCircle_MouseUp(int index) {
    if (index < 0 || index >= dials::kDialRings) return;
    s_.CheckCircle[size_t(index)] = CheckCircle[size_t(index)]->isChecked();
    dials::RingCheckMouseUp(s_, index);
    dials::ComputeDialGeometry(s_);
    // The new ring set is drawn at the next redraw; the boxes show what was put back.
    showState();
}

void frmDialHarmonic::CheckActiveStar_Click() {
    s_.CheckActiveStar = CheckActiveStar->isChecked();
    dials::CheckActiveStarClick(s_);
    RefreshDial();
}

void frmDialHarmonic::chkMcAsSu_Click() {
    s_.chkMcAsSu = chkMcAsSu->isChecked();
    dials::ChkMcAsSuClick(s_);
    RefreshDial();
}

void frmDialHarmonic::CheckMirror_Click() {
    s_.CheckMirror = CheckMirror->isChecked();
    layoutOnly();
    layoutOnly();
    RefreshDial();
}

void frmDialHarmonic::CheckColor_Click() {
    s_.CheckColor = CheckColor->isChecked();
    dials::InitDialAppearance(s_);
    RefreshDial();
}

void frmDialHarmonic::CheckAscendant_Click() {
    s_.CheckAscendant = CheckAscendant->isChecked();
    dials::CheckAscendantClick(s_);
}

void frmDialHarmonic::CheckHouseRadix_Click() {
    s_.CheckHouseRadix = CheckHouseRadix->isChecked();
    dials::CheckHouseRadixClick(s_);
}

void frmDialHarmonic::cmdReset_Click() {
    s_.GlyphHidden = {};
    RefreshDial();
}

void frmDialHarmonic::txtArc_Enter() {
    QString text = txtArc->text();
    switch (dials::ArcBoxEnter(s_, &text)) {
    case dials::ArcEntry::PutBackInitial:
        txtArc->setText(text);
        break;
    case dials::ArcEntry::Dropped:
        break;
    case dials::ArcEntry::Redraw:
        s_.ArcDialPinned = true;
        RefreshDial();
        s_.ArcDialPinned = false;
        break;
    }
}

void frmDialHarmonic::ShowPanel() {
    Frame1->show();
    Frame1->raise();
    cmdRefreshTemp->setFocus(Qt::OtherFocusReason);
}

void frmDialHarmonic::DialMouseMove() {
    if (s_.ResizeSeen) {
        // The first move after a resize only fits the window.
        RefitCheck();
        s_.ResizeSeen = false;
        refitMove_ = true;
        return;
    }
    refitMove_ = false;
    Frame1->hide();
    Frame2->hide();
}

bool frmDialHarmonic::degreeBoxKey(QLineEdit* box, QKeyEvent* key, void (frmDialHarmonic::*enter)()) {
    switch (DegreeBoxKey(box, key)) {
    case DegreeKey::Enter: (this->*enter)(); return true;
    case DegreeKey::Taken: return true;
    case DegreeKey::Pass: return false;
    }
    return false;
}

bool frmDialHarmonic::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == lblMenu) {
        if (t == QEvent::Enter || t == QEvent::MouseMove || t == QEvent::MouseButtonPress) ShowPanel();
        return false;
    }
    if (watched == picStar)
        return DialPictureKeyEvent(event, false, [this](int code, int shift) { picStar_KeyDown(code, shift); });
    if (watched == txtArc || watched == txtOngsa) {
        auto* box = static_cast<QLineEdit*>(watched);
        switch (t) {
        case QEvent::FocusIn:
            shellui::SetKeyboardLayout(1);
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        case QEvent::MouseButtonDblClick:
            if (watched != txtArc) return false;
            txtArc_Enter();
            return true;
        case QEvent::KeyPress:
            return degreeBoxKey(box, static_cast<QKeyEvent*>(event),
                                watched == txtArc ? &frmDialHarmonic::txtArc_Enter : &frmDialHarmonic::txtOngsa_Enter);
        default:
            return false;
        }
    }
    if (watched == txtFormula) {
        if (t == QEvent::MouseButtonDblClick) {
            txtFormula_DblClick();
            return true;
        }
        if (t == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                txtFormula_Enter();
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i < dials::kFreestyleSlots; ++i)
        if (watched == txtFreeStyle[size_t(i)])
            return FreestyleEditorEvent(txtFreeStyle[size_t(i)], event, [this, i] { txtFreeStyle_Enter(i); });
    return shellui::ToolWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- registration

void RegisterDialToolWindows(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmDialHarmonic, 4, shellui::OnMinimise::Stay, [](const shellui::ToolContext& context) { return new frmDialHarmonic(context); }});
    registry.Register({shell::windows::frmDoubleDial, 4, shellui::OnMinimise::Stay, [](const shellui::ToolContext& context) { return new frmDoubleDial(context); }});
}

}  // namespace dialsui
