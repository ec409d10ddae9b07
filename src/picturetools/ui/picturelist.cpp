/*
 * Runs one picture list for its tool windows: it builds the controls from a profile, turns clicks,
 * keys and drags into the handler methods, and fills the list through callbacks a window installs.
 * Actions on the class buttons, orb box or ring toolbar update the state behind request(), and
 * rebuild() hands that request to the scan, then sorts by the remembered key. Mouse work on the
 * rows passes through eventFilter, which marks the clicked picture, clears the marks on release
 * and starts right-button drags. The selected picture is kept in the shared context, so a drag
 * carries what was clicked last, whichever list it was in. A rebuild does nothing until the
 * callbacks are installed.
 */
#include "picturetools/ui/picturelist.h"

#include "engine/digits.h"
#include "picturetools/picturescan.h"
#include "platform/encoding.h"
#include "search/ui/picturedisplay.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/textfit.h"
#include "shell/ui/wheelroles.h"
#include "wheel/ui/chartpicture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace picturetoolsui {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
// Highest ring index that setRing and the drag kind accept; the lowest is 0, the radix.
constexpr int kLastRing = 3;

// Builds a control array name, so ("Toolbar1", 2) gives "Toolbar1(2)".
QString ArrayName(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The glyphs beside the class buttons: conjunction, opposition, square, semi-square
// and the 22.5-degree family.
QString ClassLabelText(int k) {
    switch (k) {
    case 0: return platform::GlyphChar(226);
    case 1: return platform::GlyphChar(227);
    case 2: return platform::GlyphChar(229);
    case 3: return QStringLiteral(" ") + platform::GlyphChar(231);
    default: return QStringLiteral("*");
    }
}

// The orb box's number; an empty or unreadable box is 0, a huge one the largest int.
int OrbOf(const QString& text) {
    bool ok = false;
    // A digit string too long for 64 bits fails to convert and ends as INT_MAX on the next line;
    // 5000000000 converts and is clamped to the same value. A negative number becomes 0.
    const qlonglong v = engine::AsciiDigits(text.trimmed()).toLongLong(&ok);
    if (!ok) return text.trimmed().isEmpty() ? 0 : INT_MAX;
    return int(std::clamp<qlonglong>(v, 0, INT_MAX));
}

}  // namespace

// The profile is moved into profile_, so the body must read profile_ and not the parameter, which
// is left moved-from.
PictureList::PictureList(const shellui::ToolContext& context, PictureListProfile profile, QWidget* parent)
    : QWidget(parent), context_(context), profile_(std::move(profile)) {
    setObjectName(QStringLiteral("PictureList"));
    sortKey_ = profile_.sortKey;
    const QFont glyphFont(shell::kGlyphFontFamily, 9);

    auto* classes = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        auto* option = new QRadioButton(this);
        option->setObjectName(ArrayName("OptionHarmo", k));
        auto* label = new QLabel(ClassLabelText(k), this);
        label->setObjectName(ArrayName("Label8", k));
        label->setFont(glyphFont);
        label->installEventFilter(this);
        classes->addWidget(option, k, 0);
        classes->addWidget(label, k, 1);
        OptionHarmo[size_t(k)] = option;
        Label8[size_t(k)] = label;
        // clicked fires for the user's clicks but not for setChecked, so setHarmonicClass can move
        // the button without starting another rebuild.
        connect(option, &QRadioButton::clicked, this, [this, k] { OptionHarmo_Click(k); });
    }
    OptionHarmo[0]->setChecked(true);

    txtFormula = new QLineEdit(profile_.orbStart, this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setMaximumWidth(48);
    txtFormula->installEventFilter(this);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    ringGroup_ = new QActionGroup(Toolbar1);
    ringGroup_->setExclusive(true);
    for (const PictureListRingButton& b : profile_.ringButtons) {
        QAction* a = Toolbar1->addAction(QString::number(b.button));
        a->setObjectName(ArrayName("Toolbar1", b.button));
        a->setToolTip(b.tooltip);
        a->setCheckable(true);
        ringGroup_->addAction(a);
        Toolbar1Buttons[b.button] = a;
        // triggered, like clicked, stays silent when code calls setChecked; checkRingButton relies
        // on this to show a ring without listing it.
        connect(a, &QAction::triggered, this, [this, button = b.button] { Toolbar1_ButtonClick(button); });
    }

    revAzideve = new QTreeView(this);
    revAzideve->setObjectName(profile_.listName);
    revAzideve->setFont(glyphFont);
    revAzideve->setRootIsDecorated(false);
    revAzideve->setUniformRowHeights(true);
    revAzideve->setAllColumnsShowFocus(true);   // whole-row selection
    revAzideve->setSelectionBehavior(QAbstractItemView::SelectRows);
    revAzideve->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A Qt item view receives its mouse and drop events on the viewport, so a filter on the view
    // itself would miss them.
    revAzideve->viewport()->installEventFilter(this);
    revAzideve->viewport()->setAcceptDrops(true);
    QHeaderView* header = revAzideve->header();
    header->setSectionsMovable(false);
    // Header boxes and header clicks are alternative ways to sort: with boxes present, the
    // sections themselves don't respond to clicks.
    header->setSectionsClickable(profile_.headerBoxes.empty());
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (profile_.headerBoxes.empty()) HeaderClick(column);
    });
    // The boxes are children of the header but belong to no layout, so they have to be placed
    // again whenever a section or the header changes size.
    connect(header, &QHeaderView::sectionResized, this, [this] { placeHeaderBoxes(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeHeaderBoxes(); });
    for (const PictureListHeaderBox& b : profile_.headerBoxes) {
        auto* box = new QLineEdit(header);
        box->setObjectName(ArrayName("zavIzidado", b.box));
        box->setReadOnly(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);   // a sort box, not a text to copy
        box->setFrame(false);
        box->setToolTip(b.tooltip);
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
        zavIzidado[b.box] = box;
    }
    connect(revAzideve, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { revAzideve_DblClick(i.row()); });

    auto* top = new QHBoxLayout;
    top->addLayout(classes);
    top->addWidget(txtFormula, 0, Qt::AlignTop);
    top->addWidget(Toolbar1, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(revAzideve, 1);
    // The controls are hidden rather than left out, so the handlers can use them without null
    // tests and request() still reads the orb from txtFormula, which starts at orbStart.
    if (!profile_.listControls) {
        for (int k = 0; k < 5; ++k) {
            OptionHarmo[size_t(k)]->hide();
            Label8[size_t(k)]->hide();
        }
        txtFormula->hide();
        Toolbar1->hide();
    }
    checkRingButton();
}

// Called by bind() once the callbacks are set. The view has columns to hide only after it has the
// model, so that order matters.
void PictureList::setModel(shellui::RowTableModelBase* model) {
    model_ = model;
    revAzideve->setModel(model);
    for (int column : profile_.hiddenColumns) revAzideve->setColumnHidden(column, true);
    shellui::FollowListColumns(revAzideve);
    placeHeaderBoxes();
}

// The orb text is read at the moment of the call, so a number typed without Enter also counts when
// a class or ring click lists again.
PictureListRequest PictureList::request() const {
    return {ring_, class_, OrbOf(txtFormula->text())};
}

void PictureList::rebuild() {
    if (!fill_) return;
    fill_(request());
    // New rows arrive in the scan's order, so the remembered sort is applied after each fill; the
    // user's column and direction survive a change of ring, class or orb.
    if (sort_) sort_(sortKey_, descending_);
    placeHeaderBoxes();
    emit rebuilt();
}

// Presses the button that stands for ring_. If the profile has no button for that ring, the
// toolbar stays as it was.
void PictureList::checkRingButton() {
    for (const PictureListRingButton& b : profile_.ringButtons)
        if (b.ring == ring_) {
            if (QAction* a = Toolbar1Buttons[b.button]) a->setChecked(true);
            return;
        }
}

void PictureList::setRing(int ring) {
    // A ring outside 0..3 is ignored and the current one kept, so ring_ is valid for every later
    // request.
    if (ring < 0 || ring > kLastRing) return;
    ring_ = ring;
    checkRingButton();
}

void PictureList::FollowMainRing() {
    const std::array<bool, 4> pressed = context_.readout.Toolbar2Pressed();
    // Button 1 wins over button 2: pressed[1] gives ring 0, otherwise pressed[2] gives ring 2, and
    // neither gives ring 1. Button numbers and ring numbers are therefore not interchangeable.
    setRing(pressed[1] ? 0 : pressed[2] ? 2 : 1);
}

void PictureList::setHarmonicClass(int k) {
    if (k < 0 || k > 4) return;
    class_ = k;
    OptionHarmo[size_t(k)]->setChecked(true);
}

void PictureList::OptionHarmo_Click(int k) {
    if (k < 0 || k > 4) return;
    setHarmonicClass(k);
    // The signal goes out before the rebuild, so a directly connected slot can still change the
    // ring, the orb text or the sort key and have it take effect in this listing.
    emit classChosen(k);
    rebuild();
}

void PictureList::txtFormula_KeyPress(int key) {
    if (key != kEnter) return;
    const QString text = picturetools::PictureOrbOnEnter(txtFormula->text(), profile_.orbDefault, profile_.orbCap);
    // setText would reset the cursor and the undo history, so it is skipped when the text already
    // stands.
    if (text != txtFormula->text()) txtFormula->setText(text);
    rebuild();
}

// Steps to the preset after the current one and wraps at the end: with 15, 30, 45, 60, a box of 30
// becomes 45 and 60 becomes 15. A value such as 20 is not in the cycle and stays;
// presetRebuildsWhenKept then decides whether to go on. The presets must not repeat a value,
// because find stops at the first match and the cycle would never get past the second.
void PictureList::txtFormula_DblClick() {
    const std::vector<int>& presets = profile_.orbPresets;
    bool ok = false;
    const int now = engine::AsciiDigits(txtFormula->text().trimmed()).toInt(&ok);
    const auto at = ok ? std::find(presets.begin(), presets.end(), now) : presets.end();
    if (at != presets.end()) {
        const int next = std::next(at) == presets.end() ? presets.front() : *std::next(at);
        txtFormula->setText(QString::number(next));
    } else if (!profile_.presetRebuildsWhenKept) {
        return;
    }
    if (profile_.presetRebuilds) rebuild();
}

void PictureList::Toolbar1_ButtonClick(int button) {
    const auto b = std::find_if(profile_.ringButtons.begin(), profile_.ringButtons.end(),
                                [button](const PictureListRingButton& r) { return r.button == button; });
    if (b == profile_.ringButtons.end()) return;
    // While the two dates are equal the other rings are the radix: nothing to list.
    const engine::ChartView& view = context().session.view();
    if (b->ring != 0 && profile_.birthEqualsTransitTest && view.DTPicker[0] == view.DTPicker[1]) {
        // The exclusive group has already checked the clicked button by the time this runs, so the
        // button of the ring still listed is pressed again.
        checkRingButton();
        return;
    }
    setRing(b->ring);
    emit ringChosen(ring_);
    rebuild();
}

void PictureList::zavIzidado_Click(int box) {
    const auto b = std::find_if(profile_.headerBoxes.begin(), profile_.headerBoxes.end(),
                                [box](const PictureListHeaderBox& h) { return h.box == box; });
    // A box with sorts at -1, or with a column the model lacks, skips the sort but still passes
    // the focus to the list.
    if (b != profile_.headerBoxes.end() && b->sorts >= 0 && model_ && b->sorts < model_->columnCount()) {
        sortKey_ = b->sorts;
        // A header box sorts ascending every time; clearing the flag makes later rebuilds keep
        // that order.
        descending_ = false;
        if (sort_) sort_(sortKey_, false);
    }
    revAzideve->setFocus();
}

// Sorts by the clicked column or by the column mapped to it, which may be a hidden one holding
// sort values. The direction flips on each click whichever column it is: the first click sorts
// descending, and a second one on another column sorts ascending.
void PictureList::HeaderClick(int column) {
    if (!model_ || column < 0 || column >= model_->columnCount()) return;
    const auto mapped = profile_.headerSortColumns.find(column);
    const int key = mapped == profile_.headerSortColumns.end() ? column : mapped->second;
    descending_ = !descending_;
    sortKey_ = key;
    if (sort_) sort_(sortKey_, descending_);
}

picturetools::SelectedPictureCells PictureList::SelectedPicture() const { return context_.hits.SelectedPicture(); }

void PictureList::SetSelectedPicture(const picturetools::SelectedPictureCells& cells) { context_.hits.SetSelectedPicture(cells); }

void PictureList::revAzideve_ItemClick(int row) {
    // With ownRowClick the window does the reading and marking; the row is range-checked here
    // because a press below the last row arrives as -1.
    if (profile_.ownRowClick) {
        if (model_ && row >= 0 && row < model_->rowCount()) emit rowClicked(row);
        return;
    }
    const std::optional<ListedPicture> p = picture_ ? picture_(row) : std::nullopt;
    if (!p) return;
    SetSelectedPicture(picturetools::SelectedPictureOf(*p, context_.hits.PictureRing()));
    // Both SelectedPicture and txtStar are filled before rowClicked is emitted, so a slot can read
    // them for the new row.
    txtStar = picturetools::HandBackBoxesOf(*p);
    using M = picturetools::PictureListMark;
    for (const M& m : picturetools::PictureListMarks(context().session.state(), *p, ring_)) {
        switch (m.kind) {
        case M::Glyph: context().marks.HighlightGlyph(m.factor, m.ring, m.index, false); break;
        case M::PointOnRing: context().marks.MarkPicturePointOnRing(m.from, m.index, m.ring); break;
        case M::LineOnRing: context().marks.DrawPictureLineOnRing(m.index, m.from, m.to, m.ring); break;
        }
    }
    emit rowClicked(row);
}

void PictureList::revAzideve_MouseUp() {
    context().marks.HideMarkers();
    if (profile_.hidesAspectLines) context().marks.HideAspectMarks();
}

// A right press arms the drag by setting PictureDragActive to -1, which the mouse move tests; a
// press of another button disarms it and forgets the row.
void PictureList::revAzideve_MouseDown(int row, Qt::MouseButton button) {
    if (button != Qt::RightButton || !profile_.rowDrags) {
        PictureDragActive = 0;
        PictureDragSource = 0;
        pressRow_ = -1;
        return;
    }
    int kind = profile_.dragKind;
    if (profile_.dragKindPlusRing) {
        // The ring of the row clicked last in any picture list; none or a bad one is the radix.
        bool ok = false;
        const int ring = SelectedPicture()[6].toInt(&ok);
        // With dragKind 20 and ring 2 in cell 6 the kind is 22; an empty or out-of-range cell
        // leaves it at 20.
        kind += ok && ring >= 0 && ring <= kLastRing ? ring : 0;
    }
    DragSourceKind = kind;
    PictureDragSource = profile_.dragSource;
    PictureDragActive = -1;
    pressRow_ = row;
}

void PictureList::revAzideve_DragDrop() {
    PictureDragActive = 0;
    PictureDragSource = 0;
    pressRow_ = -1;
}

void PictureList::revAzideve_DblClick(int row) {
    if (!Pick || !model_ || row < 0 || row >= model_->rowCount()) return;
    // The pick is posted before the main window is activated, so it is already waiting when that
    // window gets the focus.
    Pick(row);
    context().picks.Activate();
}

// The row number only goes into the source reference; the cells come from SelectedPicture. The
// kind must be pushed before the source, since kDragCellKind is 9 and kDragCellSource is 10, right
// after the nine picture cells.
shellui::ControlRef PictureList::DragPayload(int row) const {
    shellui::ControlRef ref = shellui::SourceRef(this, profile_.listName, row);
    ref.kind = shellui::DragKind::RowCells;
    const picturetools::SelectedPictureCells cells = SelectedPicture();
    std::vector<QString> one(cells.begin(), cells.end());
    one.push_back(QString::number(DragSourceKind));
    one.push_back(QString::number(PictureDragSource));
    shell::SetRowCells(ref, {one});
    return ref;
}

void PictureList::startDrag() {
    auto* drag = new QDrag(revAzideve);
    drag->setMimeData(shellui::MakeControlDrag(DragPayload(pressRow_)));
    // exec returns only when the drag has ended, so the payload is built before it and the drag
    // state is reset after it.
    drag->exec(Qt::CopyAction);
    revAzideve_DragDrop();   // the drag is over, dropped anywhere or nowhere
}

void PictureList::placeHeaderBoxes() {
    QHeaderView* header = revAzideve->header();
    for (const PictureListHeaderBox& b : profile_.headerBoxes) {
        QLineEdit* box = zavIzidado[b.box];
        if (!box) continue;
        const bool shown = model_ && b.over >= 0 && b.over < model_->columnCount() && !header->isSectionHidden(b.over);
        // A box over a hidden or missing column is hidden too, otherwise it would lie over a
        // neighbouring one.
        box->setVisible(shown);
        if (!shown) continue;
        // The column holds its box's text whole.
        const QString text = model_->headerData(b.over, Qt::Horizontal, Qt::DisplayRole).toString();
        const int need = shellui::TextBoxWidth(box, text) + 2;
        // Resizing emits sectionResized, which calls this method again. The nested call finds the
        // section wide enough, and since columns are only ever widened here, the recursion ends.
        if (header->sectionSize(b.over) < need) header->resizeSection(b.over, need);
        box->setGeometry(header->sectionViewportPosition(b.over) + 1, 1, std::max(header->sectionSize(b.over) - 2, 4),
                         std::max(header->height() - 2, 4));
        box->setText(model_->headerData(b.over, Qt::Horizontal, Qt::DisplayRole).toString());
    }
}

// Returning true keeps the event from the watched control; false lets the control handle it as
// well.
bool PictureList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFormula) {
        switch (event->type()) {
        case QEvent::FocusIn: txtFormula->selectAll(); break;
        // Consumed, so the line edit doesn't also select the text under the cursor.
        case QEvent::MouseButtonDblClick: txtFormula_DblClick(); return true;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                txtFormula_KeyPress(kEnter);
                // Consumed, so Enter doesn't travel on to the window, where it could press a
                // default button.
                return true;
            }
            // Backspace, Delete and the focus keys edit and move as usual.
            if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Tab ||
                k->key() == Qt::Key_Backtab)
                break;
            // Keys that type a character type digits only (Ctrl+V, Escape and letters are discarded).
            const QString t = k->text();
            // Arrow keys and the like have no text and pass.
            if (!t.isEmpty() && !(t.size() == 1 && engine::IsDigit(t[0]))) return true;
            // Catches paste shortcuts that carry no text, such as Shift+Insert.
            if (k->matches(QKeySequence::Paste)) return true;
            break;
        }
        default: break;
        }
        return false;
    }
    for (int k = 0; k < 5; ++k)
        if (watched == Label8[size_t(k)] && event->type() == QEvent::MouseButtonRelease) {
            // setChecked doesn't emit clicked, so the handler below runs once for a click on the
            // label.
            OptionHarmo[size_t(k)]->setChecked(true);
            OptionHarmo_Click(k);
            return true;
        }
    for (const auto& [box, edit] : zavIzidado)
        if (watched == edit && event->type() == QEvent::MouseButtonPress) {
            zavIzidado_Click(box);
            return true;
        }
    if (watched == revAzideve->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(event);
            pressAt_ = e->position().toPoint();
            const int row = revAzideve->indexAt(pressAt_).row();
            // Runs for each button and comes before the row click, so a left press first cancels a
            // drag that was still armed.
            revAzideve_MouseDown(row, e->button());
            // The marks show while the button is held: the left press marks, the release clears.
            if (e->button() == Qt::LeftButton) revAzideve_ItemClick(row);
            break;
        }
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // The pointer must travel the platform's drag distance first, so a slightly shaky
            // right click starts no drag: with a distance of 10, a move of 6 across and 5 down
            // makes 11 and starts it.
            if (PictureDragActive == -1 && (e->buttons() & Qt::RightButton) &&
                (e->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance())
                startDrag();
            break;
        }
        case QEvent::MouseButtonRelease: revAzideve_MouseUp(); break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Drag enter and drag move events derive from QDropEvent, so one cast serves all
            // three.
            const auto* e = static_cast<QDropEvent*>(event);
            const std::optional<shellui::ControlRef> ref = shellui::ReadControlDrag(e->mimeData());
            const shellui::ControlRef self = shellui::SourceRef(this, profile_.listName);
            // Only the list's own row comes back: dropped here, the drag is cancelled.
            if (!ref || ref->window != self.window || ref->instance != self.instance || ref->control != self.control)
                break;
            return shellui::TakeControlDrop(event, [this](const shellui::ControlRef&) { revAzideve_DragDrop(); });
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace picturetoolsui
