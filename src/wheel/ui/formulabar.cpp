#include "wheel/ui/formulabar.h"
#include "shell/ui/controlarray.h"

#include "engine/texts.h"
#include "formula/formulabox.h"
#include "formula/toolformula.h"
#include "pictures/dialtoolbox.h"
#include "pictures/dialtoolhandback.h"
#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/itemlistlayout.h"
#include "shell/ui/windowhelpers.h"
#include "store/lookups.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/picturerowdrop.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>

namespace wheel {

namespace {

using shellui::Indexed;

// The layout that holds a widget, searched from a top layout down.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* w) {
    if (!layout) return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(w) >= 0) return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = BoxHolding(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

// Captions mix symbol-font glyphs with letters, digits and Thai text: the text font
// comes first, and the glyphs (private-use characters it lacks) fall to the symbol font.
QFont CaptionFont(const QFont& base) { return shell::TextWithSymbolsFont(base); }

// The readout of the row: it takes a line of the row (FormulaRowLayout) and shows its
// text on it, a text longer than the line ending in "…" (the tip carries the whole
// text). Its size never follows its text, so a new readout on every date step lays
// nothing out anew.
class ReadoutLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {0, lineHeight()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment() | Qt::AlignVCenter) | Qt::TextSingleLine, palette(),
                              isEnabled(), shown, foregroundRole());
    }

private:
    int lineHeight() const {
        const QMargins m = contentsMargins();
        return fontMetrics().height() + m.top() + m.bottom();
    }
};

// The formula row's layout, two lines whatever the readout says: the formula box and
// the whole Toolbar12 on the first line, the readout (lblCalculate) and the value box
// txtCalculate on the second, the readout taking what the value box leaves of the
// column's width. Where the column does not hold the formula box and the toolbar on
// one line, the value box stands beside the formula box and the toolbar starts the
// second line, the readout beside it. The formula box's width follows the column's
// alone, so it keeps its width whatever the readout shows; the readout's text moves
// nothing. The height follows the width it is given (height for width), so the column
// above settles the row in the same layout pass that sets its width.
class FormulaRowLayout : public shellui::ItemListLayout {
public:
    explicit FormulaRowLayout(QWidget* parent) : ItemListLayout(parent, 4) {}
    // In order: box, readout, value, toolbar.
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return 2 * lineHeight(); }
    QSize sizeHint() const override { return {oneLineWidth(), 2 * lineHeight()}; }
    // The row never widens the column: at its least it is the boxes over the toolbar,
    // and the window's least height counts both lines.
    QSize minimumSize() const override {
        const int width = std::max(least(0) + spacing() + least(2), least(3));
        return {width, heightForWidth(width)};
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (count() < 4) return;
        const int line = lineHeight();
        const int toolbar = least(3);
        const int gap = spacing();
        const int value = least(2);
        const int second = rect.y() + line;
        if (!ToolbarBelow(rect.width())) {
            const int box = std::max(least(0), rect.width() - toolbar - gap);
            place(0, QRect(rect.x(), rect.y(), box, line));
            place(3, QRect(rect.x() + box + gap, rect.y(), toolbar, line));
            const int readout = std::max(0, rect.width() - value - gap);
            place(1, QRect(rect.x(), second, readout, line));
            place(2, QRect(rect.x() + readout + gap, second, value, line));
        } else {
            const int box = std::max(least(0), rect.width() - value - gap);
            place(0, QRect(rect.x(), rect.y(), box, line));
            place(2, QRect(rect.x() + box + gap, rect.y(), value, line));
            place(3, QRect(rect.x(), second, toolbar, line));
            place(1, QRect(rect.x() + toolbar + gap, second, std::max(0, rect.width() - toolbar - gap), line));
        }
    }
    // The toolbar on the second line, beside the readout: the column is narrower than
    // the formula box at its least and the toolbar.
    bool ToolbarBelow(int width) const { return count() >= 4 && width < oneLineWidth(); }

private:
    // The least width of a box and the whole width of the toolbar.
    int least(int i) const {
        QLayoutItem* item = itemAt(i);
        if (!item) return 0;
        return i == 3 ? item->sizeHint().width() : std::max(item->minimumSize().width(), 0);
    }
    int oneLineWidth() const { return least(0) + least(3) + spacing(); }
    int lineHeight() const {
        int h = 0;
        for (QLayoutItem* item : items_) h = std::max(h, item->sizeHint().height());
        return h;
    }
    void place(int i, const QRect& r) {
        QLayoutItem* item = itemAt(i);
        if (!item) return;
        // A box stands in the middle of its line at its own height.
        const int h = std::min(r.height(), item->sizeHint().height());
        item->setGeometry(QRect(r.x(), r.y() + (r.height() - h) / 2, r.width(), h));
    }
};

// The manual glyph at a longitude (reduced to the circle), on the circle of the
// last evaluated formula, with its tool tip.
void PlaceManualGlyph(ChartPicture& picture, MainWheelLink& link) {
    formula::FormulaState& st = link.formulaState;
    const engine::Angle position = engine::Angle(
        ((int64_t(st.ManualPointPosition) % engine::kFullCircle) + engine::kFullCircle) % engine::kFullCircle);
    WheelContext c = picture.context();
    c.w.FormulaKind = st.FormulaFactors[4];
    st.ManualPointPosition = position;
    PlaceManualPoint(c, position);
    if (Item* glyph = GlyphItem(c.w, SetManual, 0)) glyph->toolTip = link.formulaView.lblManualToolTip;
    link.formulaView.imgStarManual = true;
}

}  // namespace


FormulaBar* AttachFormulaBar(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    if (FormulaBar* existing = main.findPart<wheel::FormulaBar>()) return existing;
    auto* part = new FormulaBar(main, picture, link);
    main.addPart(part);
    main.addPart(part);
    return part;
}

FormulaBar::FormulaBar(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("FormulaBar"));
    buildRow();
    buildResultBox();
    link_.FormulaViewChanged = [this] {
        // Inside a redraw the view is shown once, when the redraw ends: a date step
        // that clears the result box for the directed ring and writes the focused
        // point's text back writes the box at most once, and not at all when the
        // text stays the same.
        // The formula box itself follows at once: a re-evaluation later in the same
        // redraw reads the box.
        if (picture_.redraw().Busy()) {
            const QString& formulaText = link_.formulaView.txtFormula;
            if (txtFormula->text() != formulaText) txtFormula->setText(formulaText);
            picture_.redraw().inputs.formulaBoxHasText = !formulaText.trimmed().isEmpty();
            return;
        }
        ShowFormulaView();
    };
    RedrawServices& s = picture_.redraw().services;
    s.ShowFormulaView = [this] { ShowFormulaView(); };
    s.ReevaluateFormula = [this] { ReevaluateAfterRedraw(); };
    // The points a redraw evaluates write the caption and the value box: the row
    // shows them once per burst of redraws.
    connect(&picture_, &ChartPicture::TablesChanged, this, &FormulaBar::ShowFormulaView);
    ShowFormulaView();
}

// ---------------------------------------------------------------- widgets

void FormulaBar::buildRow() {
    QWidget* host = main_.picStar ? main_.picStar->parentWidget() : &main_;
    auto* row = new QWidget(host);
    row->setObjectName(QStringLiteral("rowFormula"));
    // The row never widens the picture's column: it takes the width the column has.
    QSizePolicy rowPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rowPolicy.setHeightForWidth(true);
    row->setSizePolicy(rowPolicy);
    auto* layout = new FormulaRowLayout(row);
    row_ = row;

    txtFormula = new QLineEdit(row);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setToolTip(QStringLiteral("สมการ: Enter คำนวณ, Shift+คลิก เปลี่ยนเครื่องหมาย, Ctrl+คลิก เปลี่ยนวง"));
    txtFormula->setMinimumWidth(120);
    txtFormula->setAcceptDrops(true);
    txtFormula->installEventFilter(this);
    connect(txtFormula, &QLineEdit::textEdited, this, [this] { pullBoxText(); });

    lblCalculate = new ReadoutLabel(row);
    lblCalculate->setObjectName(QStringLiteral("lblCalculate"));
    lblCalculate->setFont(CaptionFont(lblCalculate->font()));
    // Its line is the row's: its text never widens the column.
    lblCalculate->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    txtCalculate = new QLineEdit(row);
    txtCalculate->setObjectName(QStringLiteral("txtCalculate"));
    txtCalculate->setReadOnly(true);
    txtCalculate->setFixedWidth(txtCalculate->fontMetrics().horizontalAdvance(QStringLiteral("0000:00")) + 12);

    // The manual glyph's tip: the glyph shows it under the pointer (PlaceManualGlyph), the
    // row keeps it unseen; shown in the row it repeated the readout.
    lblManualToolTip = new QLabel(row);
    lblManualToolTip->setObjectName(QStringLiteral("lblManualToolTip"));
    lblManualToolTip->hide();

    Toolbar12 = new QToolBar(row);
    Toolbar12->setObjectName(QStringLiteral("Toolbar12"));
    Toolbar12->setIconSize(QSize(12, 12));
    Toolbar12->setAcceptDrops(true);
    struct Button { int index; const char16_t* caption; const char16_t* tip; bool checkable; };
    const Button buttons[] = {
        {1, u"4น", u"เดินดวงจร: ทีละ 4 นาที", true},  {2, u"ชม", u"เดินดวงจร: ทีละชั่วโมง", true},
        {3, u"วัน", u"เดินดวงจร: ทีละวัน", true},      {4, u"ด", u"เดินดวงจร: ทีละเดือน", true},
        {5, u"ปี", u"เดินดวงจร: ทีละปี", true},        {6, u"นาฬิกา", u"เวลาปัจจุบัน", true},
        {7, u"U", u"เปิด-ปิด ", true},                {8, u"ชุด", u"ชุดสมการ", true},
        {9, u"หมุน", u"หมุนจานตามปัจจัยที่กด", true}, {10, u"เส้น", u"เส้นมุมสัมพันธ์", false},
    };
    for (const Button& b : buttons) {
        QAction* a = Toolbar12->addAction(QString::fromUtf16(b.caption));
        a->setObjectName(Indexed("Toolbar12", b.index));
        a->setToolTip(QString::fromUtf16(b.tip));
        a->setCheckable(b.checkable);
        Toolbar12Buttons[size_t(b.index)] = a;
    }
    // Every button in sight: the toolbar never narrows into its extension menu.
    Toolbar12->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    for (QWidget* w : {static_cast<QWidget*>(txtFormula), static_cast<QWidget*>(lblCalculate),
                       static_cast<QWidget*>(txtCalculate), static_cast<QWidget*>(Toolbar12)})
        layout->addWidget(w);

    QLayout* top = host ? host->layout() : nullptr;
    if (QBoxLayout* column = main_.picStar ? BoxHolding(top, main_.picStar) : nullptr;
        column && column->direction() == QBoxLayout::TopToBottom) {
        column->addWidget(row, 0);
    } else if (auto* box = qobject_cast<QBoxLayout*>(top)) {
        box->addWidget(row, 0);
    }
}

void FormulaBar::buildResultBox() {
    QWidget* panel = main_.findChild<QWidget*>(QStringLiteral("panelEntry"));
    QWidget* host = panel && panel->parentWidget() ? panel->parentWidget() : &main_;
    // A plain text box: it lays out only the lines it shows, so a long meaning put into
    // it after every re-focus costs no layout of the lines below.
    txtResult = new QPlainTextEdit(host);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    // A few lines high; the person panel under it takes the height that is left.
    txtResult->setMinimumHeight(40);
    txtResult->setMaximumHeight(90);
    txtResult->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Between the data-entry panel and the person panel: first in the left column's
    // splitter when the window has one.
    if (main_.splitLeft) {
        txtResult->setMaximumHeight(QWIDGETSIZE_MAX);
        main_.splitLeft->insertWidget(0, txtResult);
        main_.splitLeft->setStretchFactor(0, 1);
    } else if (QBoxLayout* left = panel ? BoxHolding(host->layout(), panel) : nullptr) {
        left->insertWidget(left->indexOf(panel) + 1, txtResult, 0);
    } else {
        txtResult->hide();
    }
    connect(txtResult, &QPlainTextEdit::textChanged, this, [this] {
        // Typing into the box keeps the view's copy, so a later view refresh keeps it.
        link_.formulaView.txtResult = txtResult->toPlainText();
        shownResult_ = link_.formulaView.txtResult;
    });
}

void FormulaBar::ShowFormulaView() {
    const formula::FormulaView& view = link_.formulaView;
    if (txtFormula->text() != view.txtFormula) txtFormula->setText(view.txtFormula);
    // The captions show whole, and their tips repeat them.
    // A tip set again, even to the same text, is announced to the widget: set on change only.
    const auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        if (label->toolTip() != text) label->setToolTip(text);
    };
    // The readout stands on one line: the line break of a bracket formula's caption
    // (after the blank before its value) shows as that blank.
    QString readout = view.lblCalculate;
    readout.remove(u'\r');
    readout.replace(QStringLiteral(" \n"), QStringLiteral(" ")).replace(u'\n', u' ');
    show(lblCalculate, readout);
    if (txtCalculate->text() != view.txtCalculate) txtCalculate->setText(view.txtCalculate);
    show(lblManualToolTip, view.lblManualToolTip);
    if (shownResult_ != view.txtResult) {
        const QSignalBlocker block(txtResult);
        shellui::ReplacePlainText(txtResult, view.txtResult);
        shownResult_ = view.txtResult;
    }
    picture_.redraw().inputs.formulaBoxHasText = !view.txtFormula.trimmed().isEmpty();
}

void FormulaBar::pullBoxText() {
    link_.formulaView.txtFormula = txtFormula->text();
    picture_.redraw().inputs.formulaBoxHasText = !txtFormula->text().trimmed().isEmpty();
}

void FormulaBar::SetResultText(const QString& text) {
    link_.formulaView.txtResult = text;
    ShowFormulaView();
}

QString FormulaBar::FormulaText() const { return link_.formulaView.txtFormula; }

void FormulaBar::SetFormulaText(const QString& text) {
    link_.formulaView.txtFormula = text;
    ShowFormulaView();
}

void FormulaBar::focusBoxAtEnd() {
    txtFormula->setFocus(Qt::OtherFocusReason);
    txtFormula->selectAll();
    txtFormula->end(false);
}

// ---------------------------------------------------------------- evaluation

void FormulaBar::evaluate() {
    formula::FormulaView& view = link_.formulaView;
    WheelContext c = picture_.context();
    view.imgStarManual = GlyphShown(c.view, c.w, SetManual, 0);
    view.ManualPointPublished = false;
    view.ResultShowsFormula = false;
    formula::CalcFormula(link_.formulaEnv());
    if (view.ManualPointPublished) {
        view.ManualPointPublished = false;
        PlaceManualGlyph(picture_, link_);
        SetGlyphShown(c.view, c.w, SetManual, 0, true);
        ShowManualPointMeaning();
        // Texts that mention the local axes show the formula itself as the result.
        if (view.ResultShowsFormula) view.txtResult = view.txtFormula;
    } else if (!view.imgStarManual) {
        SetGlyphShown(c.view, c.w, SetManual, 0, false);   // an empty box hides the point
    }
    ShowFormulaView();
    picture_.update();
}

void FormulaBar::txtFormula_Enter() {
    pullBoxText();
    evaluate();
}

void FormulaBar::EnterFormula(const QString& text) {
    link_.formulaView.txtFormula = text;
    ShowFormulaView();
    evaluate();
}

void FormulaBar::ReevaluateAfterRedraw() {
    // A point of the dial tool is evaluated again by the tool's rules while the box
    // holds the text the tool wrote, quietly; the notation may not read that text.
    pullBoxText();
    if (const auto& made = link_.formulaState.DialToolMade; made && !made->mainFormula.isEmpty() &&
                                                         made->mainFormula == link_.formulaView.txtFormula) {
        reevaluateToolPoint(*made);
        return;
    }
    // No message box inside a redraw: the messages wait for the event loop.
    formula::FormulaServices& services = link_.formulaServices;
    const auto message = services.Message;
    services.Message = [this](const QString& text) { heldMessages_ << text; };
    const bool hadMessages = !heldMessages_.isEmpty();
    pullBoxText();
    evaluate();
    services.Message = message;
    if (hadMessages || heldMessages_.isEmpty()) return;
    QTimer::singleShot(0, this, [this] {
        const QStringList messages = heldMessages_;
        heldMessages_.clear();
        if (link_.formulaServices.Message)
            for (const QString& m : messages) link_.formulaServices.Message(m);
    });
}

void FormulaBar::reevaluateToolPoint(const formula::ToolMade& made) {
    formula::FormulaState& st = link_.formulaState;
    formula::FormulaView& view = link_.formulaView;
    const formula::ToolPoint point = pictures::ReevaluateToolPoint(link_.formulaEnv(), made);
    // A point the chart no longer gives stays where it was.
    if (!point.value) return;
    formula::PublishToolPoint(st, view, point);
    view.ManualPointPublished = false;
    pictures::DialToolPick pick = pictures::PickOf(point, made.items);
    for (size_t i = 0; i < 4; ++i) pick.ManualPointFactors[i] = st.ManualPointFactors[i];
    view.lblManualToolTip = pictures::DialToolTip(pick);
    PlaceManualGlyph(picture_, link_);
    WheelContext c = picture_.context();
    SetGlyphShown(c.view, c.w, SetManual, 0, true);
    ShowManualPointMeaning();
    ShowFormulaView();
    picture_.update();
}

void FormulaBar::ShowPointHits(const formula::HitRequest& request) { main_.session().requestHits(request); }

void FormulaBar::ShowManualPointMeaning() {
    formula::FormulaState& st = link_.formulaState;
    formula::FormulaView& view = link_.formulaView;
    const QString multi =
        formula::CurrentMultiFormula(st, shell::RegGetString(shell::OptionKey, QStringLiteral("DialToolFormula")));
    const formula::ManualMeaning m = formula::ShowManualPointMeaning(st, view, multi);
    if (!m.ok) return;
    if (m.hits) ShowPointHits(*m.hits);
    if (m.writeResult) view.txtResult = m.result;
    if (m.toListing && MidpointPush) MidpointPush(SetManual, 0, st.ManualPointPosition);
    ShowFormulaView();
}

void FormulaBar::DegreeEnter(const QString& input) {
    QString text = input.trimmed();
    for (QChar c : {QChar(u' '), QChar(u'.'), QChar(u'/')}) text.replace(c, u':');
    const std::optional<engine::Angle> position = formula::TypedDegree(text);
    if (!position) return;   // the box closes and nothing changes
    formula::FormulaState& st = link_.formulaState;
    formula::FormulaView& view = link_.formulaView;
    st.ManualPointFactors[0] = st.ManualPointFactors[1] = st.ManualPointFactors[2] = formula::kNoFactor;
    st.ManualPointPosition = *position;
    st.FormulaFactors[4] = 4;
    const QString& label = main_.HandBack.ManualPointLabel;
    view.lblManualToolTip =
        (label.isEmpty() ? QStringLiteral("Manual") : label) + u' ' + engine::FormatPosTriple(*position);
    PlaceManualGlyph(picture_, link_);
    WheelContext c = picture_.context();
    SetGlyphShown(c.view, c.w, SetManual, 0, true);
    link_.ManualDblClick();   // the focus and the wheel's turn
    ShowManualPointMeaning();
    // A whole degree d shows the Sabian symbol of degree d; 0 shows symbol 1, the
    // first degree's, not the last one's.
    view.txtResult = store::LookupSabianSymbol(*position > 0 ? *position - 1 : 0);
    ShowFormulaView();
    picture_.update();
}

// ---------------------------------------------------------------- gestures

void FormulaBar::NoteGlyphPress(const ControlMouse& press) {
    LastGlyphButton = press.button == Qt::RightButton ? 2 : press.button == Qt::LeftButton ? 1 : 4;
    LastGlyphShift = ShiftState(press.modifiers);
}

void FormulaBar::txtFormula_KeyPress(int keyAscii) {
    if (keyAscii == 13) {
        txtFormula_Enter();
    } else if (keyAscii == 27) {
        txtFormula->clearFocus();
    }
}

void FormulaBar::txtFormula_DblClick() {
    pullBoxText();
    const formula::BoxCycle next = formula::OperatorCycle(link_.formulaView.txtFormula);
    if (!next.evaluate) return;
    link_.formulaView.txtFormula = next.text;
    ShowFormulaView();
    evaluate();
}

void FormulaBar::txtFormula_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == Qt::ShiftModifier) {
        txtFormula_DblClick();
    } else if (keys == Qt::ControlModifier) {
        pullBoxText();
        link_.formulaView.txtFormula = formula::RingLetterCycle(link_.formulaView.txtFormula);
        ShowFormulaView();
        evaluate();
    }
}

bool FormulaBar::FromThisWindow(const ControlRef& source) const {
    return source.window == main_.objectName() || (source.window.isEmpty() && main_.objectName().isEmpty());
}

formula::DragItem FormulaBar::DragItemOf(const ControlRef& source) const {
    return formula::DragItemOf(link_.formulaState, source.control, source.index);
}

void FormulaBar::txtFormula_DragDrop(const ControlRef& source) {
    // Our own controls, or a row of a picture tool window's list (read from its payload).
    const bool ours = FromThisWindow(source);
    const std::optional<formula::DragItem> item = ours ? DragItemOf(source) : PictureRowDragItem(source);
    if (!item) return;
    pullBoxText();
    const QString before = link_.formulaView.txtFormula;
    const formula::BoxDrop drop = formula::FormulaBoxDrop(link_.formulaState, before, *item);
    link_.formulaView.txtFormula = drop.text;
    ShowFormulaView();
    // An A/B//C/D row is shown at once: its formula is evaluated as if typed.
    const bool abcdRow = !ours && item->kind == 200 && drop.text != before;
    if (drop.evaluate || abcdRow) evaluate();
    if (drop.focus) focusBoxAtEnd();
}

void FormulaBar::SetFormulaFromDragSource(const ControlRef& source) {
    if (!FromThisWindow(source)) return;
    const formula::DragItem item = DragItemOf(source);
    int ring = -1;
    pullBoxText();
    const std::optional<QString> text =
        formula::FormulaFromDragSource(link_.formulaState, link_.formulaView.txtFormula, item, ring);
    if (!text) return;
    if (ring >= 0) main_.HandBack.PointHitRing = QString::number(ring);
    link_.formulaView.txtFormula = *text;
    ShowFormulaView();
    evaluate();
    if (link_.formulaView.txtResult.contains(QStringLiteral("เมอริเดียน.โพไซดอน.เมอริเดียน"))) SetResultText(QString());
}

void FormulaBar::imgStarManual_DragDrop(const ControlMouse&, const ControlRef& source) {
    if (!FromThisWindow(source)) return;
    pullBoxText();
    const bool reflection = LastGlyphButton == 2 || LastGlyphShift == 2;
    const formula::DragItem item = DragItemOf(source);
    const std::optional<formula::StarText> star =
        formula::ManualGlyphDrop(link_.formulaState, link_.formulaView.txtFormula, item, reflection);
    if (!star) return;
    link_.formulaState.FormulaStarTexts[1] = star->text;
    if (RedrawServices& s = picture_.redraw().services; s.PlaceFormulaStar) s.PlaceFormulaStar(1, star->ring);
    picture_.update();
}

bool FormulaBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtFormula) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        shellui::SetKeyboardLayout(1);   // formulas are typed in English
        break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtFormula_KeyPress(13);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            txtFormula_KeyPress(27);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        txtFormula_DblClick();
        return true;
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers keys = m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (keys == Qt::ShiftModifier || keys == Qt::ControlModifier) {
            txtFormula_MouseDown(m->button(), m->modifiers());
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (shellui::TakeControlDrop(event, [this](const ControlRef& source) { txtFormula_DragDrop(source); }))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace wheel
