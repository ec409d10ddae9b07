/*
 * Builds a tool window that lists stored formulas for the main window's person and event, shows a
 * clicked row's meaning and note, and lets the note be edited, dropped on, saved or deleted.
 * ListPersonal and ClickRow are the two ways in: both set the current id, in current_ and in the
 * hidden box txtStar[5], before they fill the note. Save and delete test that box for emptiness
 * and then act on current_. The note travels with CR LF to the midpoints functions and with "\n"
 * in the box. Double-clicking a row posts its values as a pick.
 */
#include "midpoints/ui/frmmidpointpersonal.h"
#include "engine/digits.h"

#include "midpoints/droppedformula.h"
#include "midpoints/ui/midpointpersonalpick.h"
#include "search/ui/picturedisplay.h"

#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/toolwindow.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "shell/windowplace.h"
#include "shell/ui/modmain.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"

#include <QAction>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>

namespace midpointsui {

namespace {

using shellui::GlyphFont;
using shellui::PlaceInTwips;

using shellui::Indexed;
using shellui::TwipsToPixels;

// Twips, like the numbers given to PlaceInTwips below; width(), resize and setGeometry work in
// pixels, so the two must not be mixed without TwipsToPixels.
constexpr int kClientWidth = 3150;
constexpr int kListTop = 360;


// The stored texts break lines with CR LF; the boxes show "\n" (shellui::ForResultBox).
QString StoredText(const QString& shown) {
    // CR LF is folded to LF first, or a text that already has CR LF would end up with "\r\r\n".
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc", so running it twice changes nothing
    // more.
    return QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Any answer other than Yes counts as a refusal.
bool AskYes(QWidget* parent, const QString& text) {
    return shellui::VelmarMessage(parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// The whole trimmed text must be an integer that fits an int: " 12 " gives 12, while "12a" or
// "7.5" gives the fallback.
int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int v = engine::AsciiDigits(text.trimmed()).toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

// Kept on top, as the zoom window and the dial tool are: a right-button drag from the
// main window's hit list brings the main window to the front at the press, and the
// note box must still be there to drop on. (The tool type alone does not keep it above
// the main window under every window manager.)
frmMidpointPersonal::frmMidpointPersonal(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" สมการดาวเฉพาะเจ้าชะตา"));
    resize(TwipsToPixels(kClientWidth), TwipsToPixels(9000));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    PlaceInTwips(Toolbar1, 0, 0, 2100, 345);
    static const char* const icons[5] = {"", "H", "r", "R", "D"};
    static const char16_t* const tips[5] = {u"", u"", u"แสดงข้อมูลดวงกำเนิด", u"Refresh", u"Delete Item"};
    // Slot 0 stays empty so that an index is the button's own number. Buttons 1 and 2 hold a
    // state, 3 and 4 are plain commands.
    for (int b = 1; b <= 4; ++b) {
        QAction* a = Toolbar1->addAction(shellui::TextIcon(QString::fromLatin1(icons[b]), 14, 0.5, 2, 10),
                                         QString::fromUtf16(tips[b]));
        a->setObjectName(Indexed("Toolbar1", b));
        a->setCheckable(b <= 2);
        Toolbar1Buttons[size_t(b)] = a;
    }
    // Both start pressed. The handlers below listen to triggered, which setChecked does not emit,
    // so setting the state from code neither resizes the list nor relists.
    Toolbar1Buttons[1]->setChecked(true);
    Toolbar1Buttons[2]->setChecked(true);
    Toolbar3 = new QToolBar(this);
    Toolbar3->setObjectName(QStringLiteral("Toolbar3"));
    PlaceInTwips(Toolbar3, 2400, 0, 700, 345);
    Toolbar3Button = Toolbar3->addAction(shellui::TextIcon(QStringLiteral("S"), 14, 0.5, 2, 10), QStringLiteral("Save Data"));
    Toolbar3Button->setObjectName(QStringLiteral("Toolbar3(1)"));
    // Off until the note's textChanged handler finds a current formula.
    Toolbar3Button->setEnabled(false);

    shellui::RowColumns<midpoints::PersonalRow> columns(midpoints::kPersonalColumns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const midpoints::PersonalColumn& spec = midpoints::kPersonalColumns[c];
        columns[c].header = QString::fromUtf8(spec.header);
        columns[c].align = spec.right ? int(Qt::AlignRight | Qt::AlignVCenter)
                           : spec.centred ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        // Copied into the lambda by value, so each column keeps its own index after the loop has
        // moved on.
        const int sub = int(c);
        columns[c].text = [sub](const midpoints::PersonalRow& r) { return midpoints::SubItemText(r, sub); };
    }
    revAzideve = new QTableView(this);
    revAzideve->setObjectName(QStringLiteral("revAzideve"));
    model_ = new PersonalModel(std::move(columns), revAzideve);
    revAzideve->setModel(model_);
    revAzideve->setFont(QFont(QStringLiteral("VerirOda"), 9));
    revAzideve->setSelectionBehavior(QAbstractItemView::SelectRows);
    revAzideve->setSelectionMode(QAbstractItemView::SingleSelection);
    revAzideve->setEditTriggers(QAbstractItemView::NoEditTriggers);
    revAzideve->setShowGrid(false);
    revAzideve->verticalHeader()->hide();
    revAzideve->verticalHeader()->setDefaultSectionSize(16);
    // Done after setModel, because the header has no sections to size or hide before it knows the
    // model's columns. A width of 0 in the table means a hidden column.
    for (size_t c = 0; c < midpoints::kPersonalColumns.size(); ++c) {
        const int w = midpoints::kPersonalColumns[c].widthTwips;
        if (w == 0) revAzideve->setColumnHidden(int(c), true);
        else revAzideve->setColumnWidth(int(c), TwipsToPixels(w));
    }
    revAzideve->installEventFilter(this);

    // Never shown: these boxes hold the current row's values as text. DblClickRow reads 0 as the
    // kind, 1 to 3 as A, B and C, 4 as the ring text, 6 as the direction code and 7 as the
    // longitude. Box 5 holds the current id, and empty means no formula is current.
    for (int i = 0; i < 8; ++i) {
        txtStar[size_t(i)] = new QLineEdit(this);
        txtStar[size_t(i)]->setObjectName(Indexed("txtStar", i));
        txtStar[size_t(i)]->hide();
    }
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->hide();

    lblFormula = new QLabel(this);
    lblFormula->setObjectName(QStringLiteral("lblFormula"));
    lblFormula->setFont(QFont(QStringLiteral("VerirOda"), 10));
    lblFormula->installEventFilter(this);
    lblFormula2 = new QLabel(this);
    lblFormula2->setObjectName(QStringLiteral("lblFormula2"));
    lblFormula2->setFont(QFont(QStringLiteral("VerirOda"), 10));
    lblFormula2->installEventFilter(this);
    lblCount = new QLabel(QStringLiteral("0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setToolTip(QStringLiteral("ลากไปวางที่ตารางพระเคราะห์สนธิได้"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCount->installEventFilter(this);
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setFont(QFont(QStringLiteral("Tahoma"), 9));
    txtResult->setReadOnly(true);
    txtDetail = new QPlainTextEdit(this);
    txtDetail->setObjectName(QStringLiteral("txtDetail"));
    txtDetail->setFont(QFont(QStringLiteral("Tahoma"), 9));
    txtDetail->installEventFilter(this);
    // Drops land on the box's viewport, the widget under the pointer.
    txtDetail->viewport()->setAcceptDrops(true);
    txtDetail->viewport()->installEventFilter(this);
    PlaceInTwips(lblCount, 2200, 360 - 345, 900, 0);  // placed by SetListHeight
    // Must follow the creation of the list, labels and boxes, since it places them all without
    // null checks. The minimum size below is then measured from the result.
    SetListHeight(5760);

    // The list, the boxes and the note stand at fixed places: the window holds them all.
    setMinimumSize(childrenRect().bottomRight().x() + 1, childrenRect().bottom() + 1);
    connect(Toolbar1Buttons[1], &QAction::triggered, this,
            [this](bool pressed) { SetListHeight(midpoints::PersonalListHeightOfButton1(pressed)); });
    // Button 2's new state needs no passing on: ListPersonal reads it from the button. Button 3
    // just lists again.
    for (int b : {2, 3})
        connect(Toolbar1Buttons[size_t(b)], &QAction::triggered, this, [this] { Relist(); });
    connect(Toolbar1Buttons[4], &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(Toolbar3Button, &QAction::triggered, this, [this] { SaveNote(); });
    connect(revAzideve, &QTableView::clicked, this, [this](const QModelIndex& i) { ClickRow(i.row()); });
    connect(revAzideve, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { DblClickRow(i.row()); });
    connect(txtDetail, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when code fills the box, so a shown note can enable Save as
        // typing does. Code that wants Save off has to disable it after filling the box, or block
        // the signal.
        if (!txtStar[5]->text().isEmpty()) Toolbar3Button->setEnabled(true);
    });
}

void frmMidpointPersonal::SetListHeight(int twips) {
    // Remembered so that resizeEvent can lay out again at the same height and a click on the
    // formula can work out the next one.
    listTwips_ = twips;
    // The list, then the formula, the meaning and the note below it; a taller list
    // covers the boxes below. They run to the window's right edge, which a long
    // caption may have moved past the design width.
    PlaceInTwips(revAzideve, 0, kListTop, kClientWidth, twips);
    PlaceInTwips(lblCount, 2200, 30, 900, 300);
    // 360 + 4290 + 60 = 4710: the formula stands at 4710, its second label at 5040, the meaning at
    // 5400 to 7200 and the note at 7260 to 8760. A list of 5760 ends at 6120, so it hides both
    // labels and the top 720 twips of the meaning.
    const int below = kListTop + 4290 + 60;
    PlaceInTwips(lblFormula, 0, below, kClientWidth, 330);
    PlaceInTwips(lblFormula2, 0, below + 330, kClientWidth, 330);
    PlaceInTwips(txtResult, 0, below + 690, kClientWidth, 1800);
    PlaceInTwips(txtDetail, 0, below + 2550, kClientWidth, 1500);
    const int wide = std::max(width(), TwipsToPixels(kClientWidth));
    for (QWidget* w : std::initializer_list<QWidget*>{revAzideve, lblFormula, lblFormula2, txtResult, txtDetail})
        w->resize(wide, w->height());
    // The count stands at the right edge, right of the save key and never over it: the
    // window is never narrower than the key and a count of five digits beside it.
    const int right = wide - TwipsToPixels(3150 - 3100);
    const int keyEnd = Toolbar3 ? Toolbar3->geometry().right() + 1 : 0;
    const int least = keyEnd + lblCount->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 4;
    // The limit is only ever raised. Raising it can resize the window and bring resizeEvent back
    // here; the condition is then false, which ends the recursion.
    if (minimumWidth() < least + (wide - right)) setMinimumWidth(least + (wide - right));
    // Normally 900 twips wide; in a narrow window the label starts at the save key's edge instead
    // and gets shorter.
    const int left = std::max(right - TwipsToPixels(900), keyEnd);
    lblCount->setGeometry(left, lblCount->y(), right - left, lblCount->height());
    // Widgets created later stack above earlier siblings, so without this the labels and boxes
    // would show through a tall list.
    revAzideve->raise();
}

void frmMidpointPersonal::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // The pointer is null until the constructor has built the list, and SetListHeight uses it
    // unchecked.
    if (revAzideve) SetListHeight(listTwips_);
}

midpoints::PersonalTextSource frmMidpointPersonal::source() const {
    midpoints::PersonalTextSource s;
    // Pointers into the session, not copies: build a fresh source for each call rather than
    // keeping one.
    s.chart = &context().session.state();
    // The session's formula tables are the wheel's (MainWheelLink::formulaState).
    s.points = &context().session.formulas();
    return s;
}

void frmMidpointPersonal::Load() {
    shellui::PlaceBesideMain(this, context());
    // Keeps the position just found and the present width, and asks for the main window's height.
    shellui::PlaceWindow(this, QRect(pos(), QSize(width(), context().anchor->height())));
    shell::ChartSession& session = context().session;
    connect(&session, &shell::ChartSession::personLoaded, this, [this] { ListPersonal(); });
    connect(&session, &shell::ChartSession::eventLoaded, this, [this] { ListPersonal(); });
    // The main window stored formulas for the person or the event.
    connect(&session, &shell::ChartSession::personalFormulasChanged, this, [this] { ListPersonal(); });
    // The signals report later changes only, so the person already loaded is listed here.
    ListPersonal();
    ResetPictureListDrags();
}

void frmMidpointPersonal::ResetPictureListDrags() {
    // The press state of the list's right-button row drag, cleared as by a key.
    context().hits.EndPictureListDrag();
}

void frmMidpointPersonal::txtDetail_DragDrop(const shell::ControlPayload& payload) {
    // Before the early returns, so a payload that is not understood or changes nothing still ends
    // the drag state.
    ResetPictureListDrags();
    const std::optional<midpoints::DroppedItem> item = midpoints::DroppedItemOf(payload);
    if (!item) return;
    midpoints::NoteDropSource src;
    src.chart = &context().session.state();
    src.points = &context().session.formulas();
    src.formulaBox = context().formulaRow.FormulaText();
    // The note goes in as stored text, with the value box beside it; both come back in the result,
    // and neither is written to a box if nothing changed.
    const midpoints::NoteDropResult r =
        midpoints::DropOnNote(StoredText(txtDetail->toPlainText()), txtStar[7]->text(), *item, src);
    if (!r.changed) return;
    ShowNote(r.note);
    txtStar[7]->setText(r.valueBox);
    if (!item->memoHandle) {
        // The caret after the new line, for more typing.
        txtDetail->setFocus();
        txtDetail->moveCursor(QTextCursor::End);
    }
    ResetPictureListDrags();
}

void frmMidpointPersonal::ShowNote(const QString& note) { txtDetail->setPlainText(shellui::ForResultBox(note)); }

void frmMidpointPersonal::ListPersonal() {
    const shellui::ChartEntry& entry = context().entry;
    const midpoints::PersonalListing l =
        midpoints::ListPersonal(entry.PersonIdText(), entry.EventIdText(), Toolbar1Buttons[2]->isChecked(), source());
    // A listing that did not run leaves the caption, rows, current formula and note as they were.
    if (!l.ran) return;
    setWindowTitle(midpoints::PersonalCaption(entry.ChartName()));
    model_->setRows(l.rows);
    current_ = l.currentId;
    // Set before ShowNote, whose textChanged handler reads this box to decide on the save button.
    txtStar[5]->setText(current_ ? QString::number(*current_) : QString());
    lblCount->setText(QString::number(l.returned));
    ShowNote(l.note);
}

void frmMidpointPersonal::FollowSave(bool emptyNote) {
    ListPersonal();
    if (emptyNote) {
        // Emptied for the next note, not edited: a press of Save cannot wipe the
        // current formula's stored note.
        const QSignalBlocker block(txtDetail);
        txtDetail->clear();
        // Needed although the clear is blocked: ShowNote inside ListPersonal may just have enabled
        // the button.
        Toolbar3Button->setEnabled(false);
    }
    BringToFront();
    activateWindow();
}

void frmMidpointPersonal::Relist() {
    ListPersonal();
    txtDetail->clear();
    lblFormula->clear();
}

void frmMidpointPersonal::ClickRow(int row) {
    // Also catches -1, the row of an invalid index when the list has no current row.
    if (row < 0 || row >= int(model_->rows().size())) return;
    const midpoints::PersonalRow& r = model_->rows()[size_t(row)];
    const midpoints::PersonalClick c = midpoints::ClickPersonalRow(r, midpoints::StoreMeaningLookups(), source());
    // All eight boxes are filled before ShowNote, so the textChanged handler sees this row's
    // values and not the previous row's.
    for (size_t i = 0; i < txtStar.size(); ++i) txtStar[i]->setText(c.txtStar[i]);
    txtResult->setPlainText(shellui::ForResultBox(c.result));
    current_ = r.record.ID;
    ShowNote(c.note);
    lblFormula->setText(c.formula);
    lblFormula2->setText(c.formula);
    txtName->setText(c.name);
}

void frmMidpointPersonal::DblClickRow(int row) {
    if (row < 0 || row >= int(model_->rows().size())) return;
    // Fills the hidden boxes that the pick is read from, so the order matters.
    ClickRow(row);
    MidpointPersonalPick pick;
    pick.Kind = txtStar[0]->text();
    // -1 marks a factor box without a whole number; the direction and longitude fall back to 0
    // instead.
    pick.A = NumberOr(txtStar[1]->text(), -1);
    pick.B = NumberOr(txtStar[2]->text(), -1);
    pick.C = NumberOr(txtStar[3]->text(), -1);
    pick.RingText = txtStar[4]->text();
    pick.DirectionCode = NumberOr(txtStar[6]->text(), 0);
    pick.Longitude = NumberOr(txtStar[7]->text(), 0);
    pick.txtName = txtName->text();
    context().picks.Post(pick);
}

void frmMidpointPersonal::SaveNote() {
    if (txtStar[5]->text().isEmpty()) return;
    const midpoints::NoteSave s = midpoints::SavePersonalNote(current_, model_->rows(), StoredText(txtDetail->toPlainText()));
    switch (s.result) {
        case midpoints::NoteSaveResult::Saved:
            ShowNote(s.note);
            revAzideve->setFocus();
            // After ShowNote, which can enable the button again through textChanged.
            Toolbar3Button->setEnabled(false);
            break;
        // The typed note and the enabled button stay, so the save can be tried again.
        case midpoints::NoteSaveResult::Failed:
            shellui::VelmarMessage(this, QMessageBox::Critical, s.message);
            break;
        default:
            break;
    }
}

void frmMidpointPersonal::DeleteCurrent() {
    if (txtStar[5]->text().isEmpty()) return;
    if (!AskYes(this, QStringLiteral("ต้องการลบข้อมูล ?"))) return;
    midpoints::DeletePersonalRow(current_, model_->rows());
    // Reads the list anew instead of taking one row out, so the current id and the count come from
    // the same listing.
    ListPersonal();
    txtDetail->clear();
    lblFormula->clear();
}

void frmMidpointPersonal::StartCountDrag() {
    shellui::ControlRef ref = shellui::SourceRef(this, QStringLiteral("lblCount"));
    // The payload names the label as its source but carries the listed rows' cells.
    shell::SetRowCells(ref, midpoints::PersonalDragRows(model_->rows()));
    // Not deleted here: Qt disposes of the drag object once the drag is over, and the drag owns
    // its mime data.
    auto* drag = new QDrag(lblCount);
    drag->setMimeData(shellui::MakeControlDrag(ref));
    drag->exec(Qt::CopyAction);
}

bool frmMidpointPersonal::eventFilter(QObject* watched, QEvent* event) {
    // Filters are installed on the list and labels before txtDetail exists, so an early event
    // would otherwise call viewport() on null.
    if (txtDetail && (watched == txtDetail || watched == txtDetail->viewport()) &&
        shellui::TakeControlDrop(event, [this](const shellui::ControlRef& p) { txtDetail_DragDrop(p); }))
        return true;
    // On release the view has already moved its current row for the press, so currentIndex() is
    // the row arrived at. The event still goes on to the base class.
    if (watched == revAzideve && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            DeleteCurrent();
        } else if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                   key == Qt::Key_Home || key == Qt::Key_End) {
            ClickRow(revAzideve->currentIndex().row());
        }
    } else if (watched == txtDetail && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Asks first, unlike the toolbar's save. The key is consumed even with no current formula
        // or after a No, so the box never sees it.
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            if (!txtStar[5]->text().isEmpty() && AskYes(this, QStringLiteral("ต้องการบันทึกข้อมูล ?"))) SaveNote();
            return true;
        }
    } else if (watched == lblFormula && event->type() == QEvent::MouseButtonRelease) {
        SetListHeight(midpoints::PersonalListHeightAfterFormulaClick(listTwips_));
    } else if (watched == lblFormula2 && event->type() == QEvent::MouseButtonDblClick) {
        // Changes the box only; the flattened text is stored when the note is saved.
        txtDetail->setPlainText(shellui::ForResultBox(midpoints::FlattenNote(txtName->text(), StoredText(txtDetail->toPlainText()))));
    } else if (watched == lblCount && event->type() == QEvent::MouseButtonPress) {
        // The drag starts at the press itself, without waiting for movement, and StartCountDrag
        // returns when the drag has ended.
        StartCountDrag();
        return true;
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterMidpointPersonal(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMidpointPersonal, 1, shellui::OnMinimise::Hide,
                       [](const shellui::ToolContext& context) { return new frmMidpointPersonal(context); }});
}

}  // namespace midpointsui
