// The double dial window's Toolbar9, its boxes (cmdDataRead, txtFormula,
// txtFreeStyle), the drops on its header labels and its side of the hand-back
// (HandBackSteps), with what the dial reads of the main window (source()).
#include "dials/doubledial_layout.h"
#include "dials/ui/dialinput.h"
#include "dials/ui/dialmainlink.h"
#include "dials/ui/dialwindowframe.h"
#include "dials/ui/doubledialpicture.h"
#include "dials/ui/frmdoubledial.h"
#include "formula/freestyle.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/toolbarrows.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <memory>

namespace dialsui {

namespace dd = dials::doubledial;

namespace {

// The pictures of Toolbar9's buttons 1..15.
constexpr const char* kToolbar9Icons[dd::kToolbarButtons + 1] = {
    "", "L", "U", "1", "Vx", "LA", "Asp", "o", "90", "45", "Cap", "FS", "<<", "Prn", "Max", "Top"};

}  // namespace

// ---------------------------------------------------------------- building

void frmDoubleDial::buildToolbar() {
    // Two more rows of the panel: the formula box with the file buttons, then the
    // toolbar, so that both fit the smallest dial.
    auto* rows = qobject_cast<QBoxLayout*>(Frame1->layout());
    auto* row = new shellui::PanelRow;
    auto* toolRow = new shellui::PanelRow;
    for (shellui::PanelRow* r : {row, toolRow}) rows->addLayout(r);

    txtFormula = new QLineEdit(Frame1);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setMinimumWidth(120);
    txtFormula->installEventFilter(this);
    row->addPair(new QLabel(QStringLiteral("สมการ"), Frame1), txtFormula);

    Toolbar9 = new QToolBar(Frame1);
    Toolbar9->setObjectName(QStringLiteral("Toolbar9"));
    Toolbar9->setIconSize(QSize(kDialToolbarIcon, kDialToolbarIcon));
    for (int b = 1; b <= dd::kToolbarButtons; ++b) {
        QAction* a = Toolbar9->addAction(DialToolbarIcon(QString::fromLatin1(kToolbar9Icons[b])), dd::Toolbar9ToolTip(b));
        a->setObjectName(QStringLiteral("Toolbar9(%1)").arg(b));
        a->setToolTip(dd::Toolbar9ToolTip(b));
        a->setCheckable(dd::Toolbar9IsToggle(b));
        a->setEnabled(dd::Toolbar9HasAction(b));
        connect(a, &QAction::triggered, this, [this, b] { Toolbar9_ButtonClick(b); });
        Toolbar9Buttons[size_t(b)] = a;
    }
    // Passing over the toolbar ends a text entry, as passing over cmdRefresh does.
    Toolbar9->installEventFilter(this);
    toolRow->addWidget(Toolbar9);

    static const char* const dataCaptions[2] = {"W", "R"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(dataCaptions[i]), Frame1);
        b->setObjectName(QStringLiteral("cmdDataRead(%1)").arg(i));
        b->setMaximumWidth(32);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDataRead_Click(i); });
        cmdDataRead[size_t(i)] = b;
        row->addWidget(b);
    }

    // The free-style editors open beside their glyphs, over the picture.
    for (int i = 0; i < dd::kFreestylePoints; ++i) txtFreeStyle[size_t(i)] = MakeFreestyleEditor(*this, i);

    // The header labels and the menu label park dropped free-style glyphs.
    for (QLabel* label : {lblMenu, lblShow[0], lblShow[1], lblShowData[0], lblShowData[1]})
        if (label) label->setAcceptDrops(true);
}

// ---------------------------------------------------------------- showing the record

void frmDoubleDial::showPoints() {
    for (int b = 1; b <= dd::kToolbarButtons; ++b) {
        QAction* a = Toolbar9Buttons[size_t(b)];
        if (a && a->isCheckable()) a->setChecked(dd::Toolbar9Pressed(d_, b));
    }
    // A box the user is typing in keeps the text typed.
    auto show = [](QLineEdit* box, const QString& text) {
        if (box && !box->hasFocus() && box->text() != text) box->setText(text);
    };
    show(txtFormula, d_.txtFormula);
    for (int i = 0; i < dd::kFreestylePoints; ++i) show(txtFreeStyle[size_t(i)], d_.txtFreeStyle[size_t(i)]);
}

// ---------------------------------------------------------------- Toolbar9

void frmDoubleDial::Toolbar9_ButtonClick(int button) {
    if (button < 1 || button > dd::kToolbarButtons) return;
    const bool pressed = Toolbar9Buttons[size_t(button)]->isChecked();
    applyToolbar(dd::Toolbar9_ButtonClick(d_, view(), *this, button, pressed));
}

void frmDoubleDial::applyToolbar(const dd::ToolbarEffects& e) {
    // The user points are evaluated before the redraw that shows them.
    if (e.showUserPoints) dd::ShowUserPoints(d_, pointEval());
    applyEffects(e.entry);
    if (e.standardSize) {
        dials::DialFrame f = dialFrame();
        if (dd::SetStandardDialSize(d_.fit, f, dialScreen())) {
            // The fit's last steps on the standard size.
            finishFit(f);
        } else {
            // The screen cannot hold it: the height it set drives the fit, run twice.
            dials::MainFrame m = mainFrame();
            const dials::LayoutEffects effects = dd::FitDialWindowFromHeight(d_.fit, f, m, dialScreen());
            if (effects.dialNormalState && isMinimized()) showNormal();
            finishFit(f);
            FitDialWindow();
        }
    }
    // As high as the screen, then the fit.
    if (e.fitToScreen) FitToScreenHeight(dialFrame());
    showState();
}

// ---------------------------------------------------------------- the boxes

void frmDoubleDial::cmdDataRead_Click(int index) {
    const QString path = formula::FreestyleFilePath();
    if (index == 0) {
        // The texts as typed, also in an editor not yet entered.
        for (int i = 0; i < dd::kFreestylePoints; ++i) d_.txtFreeStyle[size_t(i)] = txtFreeStyle[size_t(i)]->text();
        QString reason;
        const bool saved = dd::SaveFreestyleFile(d_, path, &reason);
        shellui::VelmarMessage(this, saved ? QMessageBox::Information : QMessageBox::Critical,
                               saved ? dd::FreestyleSavedMessage()
                                     : dd::FreestyleNotSavedMessage() + QStringLiteral("\n") + reason);
    } else if (index == 1) {
        dd::LoadFreestyleFile(d_, pointEval(), path);
    } else {
        return;
    }
    showState();
}

void frmDoubleDial::txtFormula_Enter() {
    d_.txtFormula = txtFormula->text();
    if (const std::optional<QString> degrees = dd::FormulaBoxEnter(d_, pointEval())) {
        // The degree box turns the pointer and hands the formula back (FormulaPending).
        txtOngsa->setText(*degrees);
        txtOngsa_Enter();
        d_.FormulaPending = false;
        d_.lblLastAngleText = txtFormula->text() + u' ' + d_.lblLastAngleText;
    }
    showState();
}

void frmDoubleDial::txtFormula_DblClick() {
    d_.txtFormula = txtFormula->text();
    const std::optional<QString> degrees = dd::FormulaBoxDblClick(d_, pointEval());
    txtFormula->setText(d_.txtFormula);
    if (degrees) {
        txtOngsa->setText(*degrees);
        txtOngsa_Enter();
        d_.FormulaPending = false;
    }
    showState();
}

void frmDoubleDial::txtFreeStyle_Enter(int i) {
    if (i < 0 || i >= dd::kFreestylePoints) return;
    QLineEdit* box = txtFreeStyle[size_t(i)];
    d_.txtFreeStyle[size_t(i)] = box->text();
    const std::optional<dd::PointRecord> record = dd::FreestyleEnter(d_, pointEval(), i);
    // The box has done its work: the point stands at its value, or kept it.
    box->hide();
    if (record) applyPick(*record);
    showState();
}

void frmDoubleDial::EditFreestyle(int i) {
    if (i < 0 || i >= dd::kFreestylePoints) return;
    // Beside its glyph, kept inside the window.
    const QRectF glyph = picStar->LabelBox(d_.imgStarFreestyle[size_t(i)]);
    ShowFreestyleEditor(*this, txtFreeStyle[size_t(i)], d_.txtFreeStyle[size_t(i)],
                        picStar->mapTo(this, picStar->FromPicture(glyph.topRight()).toPoint()));
}

// ---------------------------------------------------------------- drops on the labels

bool frmDoubleDial::labelDropEvent(QLabel* label, QEvent* event) {
    int header = -1;   // k of lblShow(k) / lblShowData(k)
    for (int k = 0; k < 2; ++k)
        if (label == lblShow[size_t(k)] || label == lblShowData[size_t(k)]) header = k;
    if (label != lblMenu && header < 0) return false;
    return shellui::TakeControlDrop(event, [this, label, header](const shellui::ControlRef& source) {
        if (label == lblMenu) {
            dd::MenuLabelDrop(d_, source);
        } else {
            // The labels' places in pixels of the picture.
            auto box = [this](const QLabel* l) {
                const QRect r = l->geometry();
                const QPointF topLeft = picStar->ToPicture(picStar->mapFrom(this, r.topLeft()));
                const QPointF bottomRight = picStar->ToPicture(picStar->mapFrom(this, r.bottomRight() + QPoint(1, 1)));
                return QRectF(topLeft, bottomRight);
            };
            double glyphWidth = 0;
            if (source.index >= 0 && source.index < dd::kFreestylePoints)
                glyphWidth = picStar->LabelBox(d_.imgStarFreestyle[size_t(source.index)]).width();
            dd::HeaderLabelDrop(d_, source, header, box(lblShowData[0]), box(lblShowData[1]), glyphWidth);
        }
        showState();
    });
}

// ---------------------------------------------------------------- the main window

void frmDoubleDial::takeOptions() {
    // The session's formula tables are the wheel's (MainWheelLink::formulaState).
    dd::TakeUserPointFormulas(d_, context().session.formulas());
}

void frmDoubleDial::SendPick(const shell::DialPick& pick) { context().picks.Post(pick); }

// "Top" down keeps the dial above the main window (as the program's other windows
// kept on top), up makes it an ordinary window; it is neither moved nor sized.
void frmDoubleDial::SetStayOnTop(bool onTop) {
    SetStanding(onTop ? shellui::Standing::AboveMain : shellui::Standing::Ordinary);
}

void frmDoubleDial::SendPointToMain() { dd::SendPointToMain(d_, view(), *this); }

dials::DialSource frmDoubleDial::source() const {
    return MainDialSource(context(), wheel::NoDialHitRequest());
}

dd::PointEval frmDoubleDial::pointEval() {
    // The evaluators refer to the source they are made with: it lives as long as they do.
    auto src = std::make_shared<const dials::DialSource>(source());
    const dd::PointEval on = dd::DialPointEval(d_, *src);
    dd::PointEval e;
    e.formula = [on, src](const QString& text) { return on.formula(text); };
    e.bracket = [on, src](const QString& text) { return on.bracket(text); };
    e.place = [on, src](int kind, const QString& place) { return on.place(kind, place); };
    return e;
}

}  // namespace dialsui
