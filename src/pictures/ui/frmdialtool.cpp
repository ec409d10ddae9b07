#include "pictures/ui/frmdialtool.h"

#include "engine/digits.h"
#include "engine/texts.h"
#include "formula/notation.h"
#include "pictures/dialtoolhandback.h"
#include "shell/registry.h"
#include "shell/ui/textfit.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/keycodes.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "wheel/ui/wheelattach.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace picturesui {

namespace {

int px(int twips) { return shellui::TwipsToPixels(twips); }

const QString kSettingName = QStringLiteral("DialToolFormula");
constexpr int kDesignWidth = 3975;
constexpr int kDesignHeight = 1440;

// The operator labels over the formula box: caption and left edge in twips.
struct OperatorLabel {
    const char* caption;
    int left;
};
constexpr OperatorLabel kOperatorLabels[4] = {{"+", 585}, {"-", 840}, {"/", 1095}, {"//", 1350}};
constexpr int kPartLeft[3] = {60, 1425, 2790};
constexpr int kSignLeft[2] = {1185, 2550};
constexpr int kValueLeft[3] = {210, 1620, 3015};

// Shift state 1 is Shift alone, 2 Ctrl alone; both together do nothing.
int ShiftState(Qt::KeyboardModifiers m) {
    const bool shift = m.testFlag(Qt::ShiftModifier), ctrl = m.testFlag(Qt::ControlModifier);
    return shift && !ctrl ? 1 : ctrl && !shift ? 2 : 0;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int height, bool yellow = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    shellui::PlaceInTwips(box, left, top, width, height);
    if (yellow) box->setStyleSheet(QStringLiteral("QLineEdit { background: #ffff00; }"));
    return box;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    shellui::PlaceInTwips(label, left, top, width, height);
    return label;
}

QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

}  // namespace

frmDialTool::frmDialTool(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral("เครื่องมือช่วยคำนวณสมการ"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(px(kDesignWidth), px(kDesignHeight));

    Label1 = Caption(this, QStringLiteral("Label1"), QStringLiteral("สมการ"), 60, 75, 500, 210);
    Label2 = Caption(this, QStringLiteral("Label2"), QStringLiteral("มุม"), 1695, 75, 400, 210);

    txtFormula = Box(this, QStringLiteral("txtFormula"), 60, 285, 1380, 285);
    txtCalculate = Box(this, QStringLiteral("txtCalculate"), 1455, 285, 795, 285, true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    shellui::PlaceInTwips(cmdOK, 2250, 270, 435, 315);
    connect(cmdOK, &QPushButton::clicked, this, &frmDialTool::cmdOK_Click);

    lblCalculate = Caption(this, QStringLiteral("lblCalculate"), QString(), 2715, 315, 1200, 255);
    // "Manual" and "Multi" in the text font; the glyphs of a formula fall to the symbol font.
    QFont caption = font();
    caption.setPointSizeF(9);
    lblCalculate->setFont(shell::TextWithSymbolsFont(caption));

    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 4; ++i) {
        lblCal[size_t(i)] = Caption(this, Indexed("lblCal", i), QLatin1String(kOperatorLabels[i].caption),
                                    kOperatorLabels[i].left, 30, 240, 240);
        lblCal[size_t(i)]->setFont(bold);
        lblCal[size_t(i)]->setAlignment(Qt::AlignCenter);
        lblCal[size_t(i)]->installEventFilter(this);
    }

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save สมการ"));
    cmdSave->hide();
    connect(cmdSave, &QPushButton::clicked, this, &frmDialTool::cmdSave_Click);

    cmdExit = new QPushButton(QStringLiteral("X"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("ปิดโดย Save สมการด้วย"));
    shellui::PlaceInTwips(cmdExit, 3675, 30, 255, 240);
    connect(cmdExit, &QPushButton::clicked, this, &frmDialTool::cmdExit_Click);

    Label3 = Caption(this, QStringLiteral("Label3"),
                     QStringLiteral("------------------- Multi Formula ------------------"), 60, 615, 3400, 210);

    for (int i = 0; i < 3; ++i) txtCal[size_t(i)] = Box(this, Indexed("txtCal", i), kPartLeft[i], 825, 1140, 285);
    txtSign[0] = Box(this, Indexed("txtSign", 0), kSignLeft[0], 825, 240, 285, true);
    txtSign[1] = Box(this, Indexed("txtSign", 1), kSignLeft[1], 825, 240, 285, true);
    txtSign[0]->setText(QStringLiteral("/"));
    txtSign[1]->setText(QStringLiteral("-"));
    for (int i = 0; i < 3; ++i) {
        txtValue[size_t(i)] = Box(this, Indexed("txtValue", i), kValueLeft[i], 1140, 840, 255);
        txtValue[size_t(i)]->setReadOnly(true);
        txtValue[size_t(i)]->setFrame(false);
    }
    txtValue[3] = Box(this, Indexed("txtValue", 3), 0, 0, 0, 0);
    txtValue[3]->hide();

    cmdCal = new QPushButton(QStringLiteral("OK"), this);
    cmdCal->setObjectName(QStringLiteral("cmdCal"));
    shellui::PlaceInTwips(cmdCal, 3480, 525, 435, 285);
    connect(cmdCal, &QPushButton::clicked, this, &frmDialTool::cmdCal_Click);

    for (QLineEdit* box : {txtFormula, txtCalculate, txtCal[0], txtCal[1], txtCal[2], txtSign[0], txtSign[1]})
        box->installEventFilter(this);
    txtFormula->setAcceptDrops(true);
    for (QLineEdit* part : txtCal) part->setAcceptDrops(true);

    connect(txtFormula, &QLineEdit::textChanged, this, &frmDialTool::txtFormula_Change);
    for (QLineEdit* box : {txtCal[0], txtCal[1], txtCal[2], txtSign[0], txtSign[1]})
        connect(box, &QLineEdit::textChanged, this, &frmDialTool::itemsChanged);
    setTabOrder(txtFormula, txtCalculate);
    setTabOrder(txtCalculate, cmdOK);
    setTabOrder(cmdOK, txtCal[0]);
    setTabOrder(txtCal[0], txtSign[0]);
    setTabOrder(txtSign[0], txtCal[1]);
    setTabOrder(txtCal[1], txtSign[1]);
    setTabOrder(txtSign[1], txtCal[2]);
    setTabOrder(txtCal[2], cmdCal);
    shellui::FitCaptionsToText(this);
}

// ---------------------------------------------------------------- load and close

void frmDialTool::Load() {
    const QRect frame = context().anchor->frameGeometry();
    shellui::PlaceWindow(this, QRect(QPoint(frame.left() + px(10), frame.top() + px(1200)), size()));
    loading_ = true;
    const QString stored = shell::RegGetString(shell::OptionKey, kSettingName);
    const formula::DialToolItems items = formula::DialToolItems::Read(stored);
    if (items.stored) {
        txtFormula->setText(items.formula);
        for (size_t i = 0; i < 3; ++i) txtCal[i]->setText(items.parts[i]);
        for (size_t i = 0; i < 2; ++i) txtSign[i]->setText(items.signs[i]);
        for (int i = 0; i < 3; ++i) txtCal_LostFocus(i);
    }
    loading_ = false;
    itemsChanged();
}

void frmDialTool::QueryUnload() {
    context().session.formulas().DialToolOpenItems.reset();
    if (saveOnClose_) cmdSave_Click();
}

void frmDialTool::cmdSave_Click() { shell::RegSetString(shell::OptionKey, kSettingName, Items().Write()); }

void frmDialTool::cmdExit_Click() {
    saveOnClose_ = true;
    close();
}

formula::DialToolItems frmDialTool::Items() const {
    formula::DialToolItems items;
    items.stored = true;
    items.formula = txtFormula->text().trimmed();
    for (size_t i = 0; i < 3; ++i) items.parts[i] = txtCal[i]->text().trimmed();
    for (size_t i = 0; i < 2; ++i) items.signs[i] = txtSign[i]->text();
    return items;
}

void frmDialTool::itemsChanged() {
    // The main window explains a Multi Formula from the open tool's boxes.
    if (!loading_) context().session.formulas().DialToolOpenItems = Items();
}

// ---------------------------------------------------------------- the formula box

void frmDialTool::txtFormula_Change() {
    context().session.formulas().DialToolFormulaText = txtFormula->text();
    itemsChanged();
}

void frmDialTool::txtFormula_DblClick() { txtFormula->clear(); }

bool frmDialTool::txtFormula_KeyPress(QChar ch) {
    if (ch == u',') {
        txtFormula->insert(QStringLiteral(":"));
        return true;
    }
    if (ch.unicode() == 13) {
        focusNextChild();
        cmdOK_Click();
        return true;
    }
    return false;
}

void frmDialTool::txtFormula_MouseDown(Qt::KeyboardModifiers modifiers) {
    const int state = ShiftState(modifiers);
    if (state == 0) return;
    const QString text = txtFormula->text();
    txtFormula->setText(state == 1 ? pictures::ShiftCycle(text) : pictures::RingCycle(text));
    cmdOK_Click();
}

void frmDialTool::lblCal_Click(int index) {
    if (index < 0 || index > 3) return;
    txtFormula->setText(txtFormula->text() + lblCal[size_t(index)]->text());
}

bool frmDialTool::txtCalculate_KeyPress(QChar ch) {
    const char16_t c = ch.unicode();
    if (c == 8) return false;
    if (c == 13) {
        focusNextChild();
        cmdOK_Click();
        return true;
    }
    if (c == u' ' || c == u'.' || c == u'/') {
        txtCalculate->insert(QStringLiteral(":"));
        return true;
    }
    const bool passes = engine::IsDigit(ch) || c == u'+' || c == u',' || c == u'-' || c == u':';
    return !passes;
}

void frmDialTool::cmdOK_Click() {
    const QString box = txtFormula->text();
    if (box.trimmed().isEmpty()) return;
    const formula::ToolPoint point = pictures::EvaluateToolBox(context().session.state(), box.trimmed());
    // A formula is written back trimmed, a 15-character one in its "//" form.
    if (point.source == formula::ToolSource::Formula && point.boxText != box) txtFormula->setText(point.boxText);
    publish(point);
}

void frmDialTool::txtFormula_DragDrop(const shell::ControlPayload& source) {
    const std::optional<pictures::ToolDragItem> item = pictures::ToolDragItemOf(source);
    if (!item) return;
    using S = pictures::ToolDragItem;
    switch (item->source) {
    case S::UserPoint:
        if (item->index < 9) {
            txtFormula->setText(item->text);
            return;
        }
        if (const auto place = pictures::AxisPlaceText(context().session.state(), context().session.view(), item->index))
            txtFormula->setText(*place);
        return;
    case S::SpecialLabel:
    case S::AtlasPlace:
        txtFormula->setText(item->text);
        return;
    case S::ManualPoint:
        return;
    case S::Glyph: {
        const QString x = pictures::GlyphTerm(item->glyph[0], item->kind);
        if (x.size() != 3) return;
        txtFormula->setText(pictures::BoxAfterGlyphDrop(txtFormula->text(), x));
        txtFormula->setFocus(Qt::OtherFocusReason);
        caretToEnd(txtFormula);
        return;
    }
    }
}

// ---------------------------------------------------------------- the Multi Formula row

// The parts are read by the notation on the main chart and the main window's points;
// what the notation writes stays in a copy, and its messages come from this window.
struct frmDialTool::PartScratch {
    explicit PartScratch(frmDialTool& tool) : chart(tool.context().session.state()), state(tool.context().session.formulas()) {
        if (const formula::FormulaServices* main = tool.context().formulaRow.FormulaServices()) services = *main;
        services.Message = [&tool](const QString& text) { shellui::VelmarMessage(&tool, QMessageBox::Critical, text); };
    }
    formula::FormulaEnv env() { return {chart, state, view, services}; }
    const engine::ChartState& chart;
    formula::FormulaState state;
    formula::FormulaView view;
    formula::FormulaServices services;
};

void frmDialTool::evaluatePart(int i) {
    if (i < 0 || i > 2) return;
    QLineEdit* part = txtCal[size_t(i)];
    if (part->text().trimmed().isEmpty()) {
        txtValue[size_t(i)]->clear();   // the stored value stays
        return;
    }
    PartScratch scratch(*this);
    partValues_[size_t(i)] = formula::EvalFormulaText(scratch.env(), part->text().trimmed());
    txtValue[size_t(i)]->setText(engine::FormatDegMin(partValues_[size_t(i)]));
}

void frmDialTool::txtCal_LostFocus(int i) { evaluatePart(i); }

void frmDialTool::txtCal_DblClick(int i) {
    if (i >= 0 && i <= 2) txtCal[size_t(i)]->clear();
}

void frmDialTool::txtCal_MouseDown(int i, Qt::KeyboardModifiers modifiers) {
    if (i < 0 || i > 2 || ShiftState(modifiers) != 2) return;
    txtCal[size_t(i)]->setText(pictures::RingCycle(txtCal[size_t(i)]->text()));
    evaluatePart(i);
}

void frmDialTool::txtCal_DragDrop(int i, const shell::ControlPayload& source) {
    if (i < 0 || i > 2) return;
    const std::optional<pictures::ToolDragItem> item = pictures::ToolDragItemOf(source);
    if (!item) return;
    QLineEdit* part = txtCal[size_t(i)];
    using S = pictures::ToolDragItem;
    if ((item->source == S::UserPoint && item->index < 9) || item->source == S::SpecialLabel) {
        part->setText(item->text);
    } else if (item->kind > 2) {
        const auto& g = item->glyph;
        part->setText(pictures::DragCalText(item->kind, g[0], g[1], g[2], item->text, item->text));
        evaluatePart(i);
        part->setFocus(Qt::OtherFocusReason);
        caretToEnd(part);
    } else if (item->kind >= 0) {
        const QString x = pictures::GlyphTerm(item->glyph[0], item->kind);
        if (x.size() != 3) return;
        part->setText(pictures::CalAfterGlyphDrop(part->text(), x));
        evaluatePart(i);
    } else {
        return;   // an atlas place or the like: the parts take no place
    }
    txtSign[0]->setText(pictures::SignAfterCalDrop(i, txtCal[0]->text(), txtCal[1]->text(), txtSign[0]->text()));
}

void frmDialTool::txtSign_DblClick(int i) {
    if (i >= 0 && i <= 1) txtSign[size_t(i)]->setText(pictures::CycleSign(i, txtSign[size_t(i)]->text()));
}

void frmDialTool::txtSign_LostFocus(int i) {
    if (loading_ || i < 0 || i > 1) return;
    txtSign[size_t(i)]->setText(pictures::NormaliseSign(i, txtSign[size_t(i)]->text()));
}

void frmDialTool::cmdCal_Click() {
    PartScratch scratch(*this);
    formula::MultiRow row;
    for (size_t i = 0; i < 3; ++i) row.parts[i] = txtCal[i]->text().trimmed();
    for (size_t i = 0; i < 2; ++i) row.signs[i] = txtSign[i]->text();
    const formula::MultiOutcome out = formula::CalcMultiFormula(scratch.env(), row);
    for (size_t i = 0; i < 2; ++i)
        if (txtSign[i]->text() != out.signs[i]) txtSign[i]->setText(out.signs[i]);
    // A blank sign 0 stops before the parts are read.
    if (out.signs[0].trimmed().isEmpty()) return;
    for (size_t i = 0; i < 3; ++i) {
        if (out.partValues[i]) {
            partValues_[i] = *out.partValues[i];
            txtValue[i]->setText(engine::FormatDegMin(*out.partValues[i]));
        } else {
            txtValue[i]->clear();
        }
    }
    if (out.point.value) {
        partValues_[3] = *out.point.value;
        txtValue[3]->setText(engine::FormatDegMin(*out.point.value));
    }
    publish(out.point);
}

// ---------------------------------------------------------------- publishing

void frmDialTool::publish(const formula::ToolPoint& point) {
    if (!point.message.isEmpty()) shellui::VelmarMessage(this, QMessageBox::Critical, point.message);
    if (!point.value) return;
    lblCalculate->setText(point.label);
    txtCalculate->setText(point.angleText);
    // The main window takes the pick when it becomes active (the post activates it).
    context().picks.Post(pictures::PickOf(point, Items()));
}

// ---------------------------------------------------------------- events

void frmDialTool::selectAllLater(QLineEdit* box) {
    // After the focus change has settled, or the click that brought it would undo it.
    QTimer::singleShot(0, box, [b = QPointer<QLineEdit>(box)] {
        if (b) b->selectAll();
    });
}

void frmDialTool::caretToEnd(QLineEdit* box) {
    box->deselect();
    box->setCursorPosition(int(box->text().size()));
}

template <size_t N>
static int IndexIn(const std::array<QLineEdit*, N>& boxes, QObject* watched) {
    for (size_t i = 0; i < N; ++i)
        if (boxes[i] == watched) return int(i);
    return -1;
}

int frmDialTool::indexOf(const std::array<QLineEdit*, 3>& boxes, QObject* watched) const {
    return IndexIn(boxes, watched);
}

bool frmDialTool::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Drops: the formula box and the parts read the payload alone.
    if (watched == txtFormula || indexOf(txtCal, watched) >= 0) {
        const int part = indexOf(txtCal, watched);
        const bool taken = shellui::TakeControlDrop(event, [this, part](const shell::ControlPayload& source) {
            if (part < 0) txtFormula_DragDrop(source);
            else txtCal_DragDrop(part, source);
        });
        if (taken) return true;
    }
    const int label = type == QEvent::MouseButtonPress
                          ? int(std::find(lblCal.begin(), lblCal.end(), watched) - lblCal.begin())
                          : 4;
    if (label < 4) {
        lblCal_Click(label);
        return true;
    }
    const int part = indexOf(txtCal, watched);
    const int sign = IndexIn(txtSign, watched);
    switch (type) {
    case QEvent::FocusIn:
        if (part >= 0 || sign >= 0 || watched == txtCalculate) selectAllLater(static_cast<QLineEdit*>(watched));
        return false;
    case QEvent::FocusOut: {
        // Another window taking the focus leaves the boxes as they are.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (part >= 0) txtCal_LostFocus(part);
        else if (sign >= 0) txtSign_LostFocus(sign);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == txtFormula) txtFormula_DblClick();
        else if (part >= 0) txtCal_DblClick(part);
        else if (sign >= 0) txtSign_DblClick(sign);
        else return false;
        return true;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == txtFormula) txtFormula_MouseDown(mouse->modifiers());
        else if (part >= 0) txtCal_MouseDown(part, mouse->modifiers());
        return false;
    }
    case QEvent::KeyPress: {
        QChar ch;
        if (!shellui::OldKeyChar(*static_cast<QKeyEvent*>(event), ch)) return false;
        if (watched == txtFormula) return txtFormula_KeyPress(ch);
        if (watched == txtCalculate) return txtCalculate_KeyPress(ch);
        if ((part >= 0 || sign >= 0) && ch.unicode() == 13) {
            focusNextChild();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

void RegisterDialToolWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({QString(shell::windows::frmDialTool), 1, shellui::OnMinimise::Close,
                       [](const shellui::ToolContext& context) { return new frmDialTool(context); }});
}

}  // namespace picturesui
