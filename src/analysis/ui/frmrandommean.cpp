#include "analysis/ui/frmrandommean.h"

#include "analysis/analysishandback.h"
#include "engine/nametables.h"
#include "shell/ui/textfit.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace analysisui {

namespace {

int px(int twips) { return shellui::TwipsToPixels(twips); }

constexpr int kTimerInterval = 15000;

}  // namespace

frmRandomMean::frmRandomMean(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" อ่านพระเคราะห์สนธิ"));
    resize(px(5400), px(4200));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ToolbarNow = new QToolBar(this);
    ToolbarNow->setObjectName(QStringLiteral("ToolbarNow"));
    ToolbarNow->setIconSize(QSize(16, 16));
    struct Button { const char* tip; const char* face; bool check; };
    const Button buttons[10] = {
        {nullptr, nullptr, false},
        {"เปิด-ปิด เวลาอัตโนมัติ 1 นาที", "A", true},
        {"Refresh", "R", false},
        {nullptr, nullptr, false},
        {"ตั้งสมการในดวงอัตโนมัติ", "E", true},
        {"ดวงกำเนิด", "r", true},
        {"ดวงโค้ง", "v", true},
        {"ดวงจรทรานสิต", "t", true},
        {nullptr, nullptr, false},
        {"หมุนจานไปตั้งแกนตามสมการ", "P", false},
    };
    auto* rings = new QActionGroup(this);
    rings->setExclusive(true);
    for (int i = 1; i <= 9; ++i) {
        QAction* a = nullptr;
        if (i == 3 || i == 8) {
            a = ToolbarNow->addSeparator();
        } else {
            a = ToolbarNow->addAction(shellui::TextIcon(QString::fromUtf8(buttons[i].face), 16, 1, 3, 11), QString());
            a->setToolTip(QString::fromUtf8(buttons[i].tip));
            a->setCheckable(buttons[i].check);
            if (i >= 5 && i <= 7) rings->addAction(a);
            connect(a, &QAction::triggered, this, [this, i] { ToolbarNow_ButtonClick(i); });
        }
        a->setObjectName(QStringLiteral("ToolbarNow(%1)").arg(i));
        ToolbarNowButtons[size_t(i)] = a;
    }
    ToolbarNowButtons[1]->setChecked(true);
    ToolbarNowButtons[5]->setChecked(true);
    column->addWidget(ToolbarNow);

    txtFormula = new QLineEdit(this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setReadOnly(true);
    txtFormula->setAlignment(Qt::AlignCenter);
    shellui::FollowText(txtFormula);
    column->addWidget(txtFormula);

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setFrameShape(QFrame::NoFrame);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(txtResult, 1);

    // The evaluation's hidden boxes and the button that evaluates.
    lblCalculate = new QLabel(this);
    lblCalculate->setObjectName(QStringLiteral("lblCalculate"));
    lblCalculate->hide();
    txtCalculate = new QLineEdit(this);
    txtCalculate->setObjectName(QStringLiteral("txtCalculate"));
    txtCalculate->hide();
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->hide();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kTimerInterval);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmRandomMean::placeWindows() {
    // Below the main window where the screen has the room; the placement keeps the
    // whole reader on the screen, over the main window's bottom where it has not.
    const QRect area = shellui::AvailableArea(context().anchor, context().anchor->frameGeometry().center());
    const QMargins frame = shellui::WindowFrame(this);
    const QSize outer = size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QWidget* main = context().anchor;
    const bool maximised = main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (area.height() <= 600) {
        if (!maximised) context().picks.MoveMainWindow(area.topLeft());
        shellui::PlaceWindow(this, QRect(QPoint(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height() - px(400)),
                                         size()));
    } else {
        if (!maximised) context().picks.MoveMainWindow(QPoint(main->frameGeometry().left(), area.top() + px(100)));
        const QRect mainFrame = context().anchor->frameGeometry();
        shellui::PlaceWindow(this, QRect(QPoint(mainFrame.left() + px(3850), mainFrame.bottom() + 1), size()));
    }
}

void frmRandomMean::Load() {
    placeWindows();
    QFont f = txtResult->font();
    f.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(f);
    autoEvaluate_ = false;
    ToolbarNowButtons[4]->setChecked(false);
    ringChoice_ = 0;
    ToolbarNowButtons[5]->setChecked(true);
    source = analysis::ReferenceFormulaSource();
    draw.emplace(source.ids());
    Timer1.start();
    // The first record, shown with the window.
    if (const auto cid = draw->Next()) ShowMeaning(*cid);
}

void frmRandomMean::QueryUnload() { Timer1.stop(); }

void frmRandomMean::ShowRandomMeaning() {
    if (!isVisible() || !draw) return;
    if (const auto cid = draw->Next()) ShowMeaning(*cid);
}

void frmRandomMean::ShowMeaning(int32_t cid) {
    if (!source.read) return;
    const analysis::RandomReading reading =
        analysis::ReadFormulaById(cid, ringChoice_, txtFormula->text(), engine::Names(), source);
    txtFormula->setText(reading.formula);
    QString text = reading.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtResult->setPlainText(text);
    if (reading.picture && autoEvaluate_) EvalRandomFormula();
}

void frmRandomMean::EvalRandomFormula() {
    const auto e = analysis::EvalRandomFormula(txtFormula->text(), context().session.state(), engine::Names());
    if (!e) return;
    lblCalculate->setText(e->calculateGlyphs);
    txtCalculate->setText(e->calculateText);
    // The formula goes into the main formula box with the pick (its plan writes it).
    analysis::RandomMeanPick pick;
    pick.ManualPointPosition = e->position;
    for (size_t i = 0; i < pick.ManualPointFactors.size(); ++i) pick.ManualPointFactors[i] = e->factors[i];
    pick.lblCalculate = e->calculateGlyphs;
    pick.txtCalculate = e->calculateText;
    pick.txtFormula = e->formula;
    context().picks.Post(pick);
}

void frmRandomMean::ToolbarNow_ButtonClick(int button) {
    if (button < 1 || button > 9) return;
    switch (button) {
    case 1:
        if (ToolbarNowButtons[1]->isChecked()) {
            Timer1.start();
            ShowRandomMeaning();
        } else {
            Timer1.stop();
        }
        return;
    case 2:
        ShowRandomMeaning();
        return;
    case 4:
        autoEvaluate_ = ToolbarNowButtons[4]->isChecked();
        return;
    case 5:
        ringChoice_ = 0;
        return;
    case 6:
        ringChoice_ = 2;
        return;
    case 7:
        ringChoice_ = 1;
        return;
    case 9:
        EvalRandomFormula();
        return;
    default:
        return;
    }
}

void frmRandomMean::cmdOK_Click() { ToolbarNow_ButtonClick(9); }

void frmRandomMean::Timer1_Timer() { ShowRandomMeaning(); }

void RegisterRandomMeanWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmRandomMean), 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmRandomMean(context); }});
}

}  // namespace analysisui
