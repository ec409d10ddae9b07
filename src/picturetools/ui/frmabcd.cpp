/*
 * Runs the A/B//C/D window, which lists the pairs of factors found around the main window's point
 * and shows a reading of the clicked one. A refresh goes through the list's rebuild, which calls
 * back into scan; scan renews the box texts, gathers the settings with request and returns the
 * rows, so the settings are read at that moment and not stored. A row click writes to the shared
 * picture selection, redraws the marks on the main chart and fills the result box. The age filter
 * works on the rows already listed, and the next scan replaces its result.
 */
#include "picturetools/ui/frmabcd.h"

#include "engine/chartview.h"
#include "engine/nametables.h"
#include "listings/document.h"
#include "picturetools/ui/picturelist.h"
#include "platform/encoding.h"
#include "search/hitlist.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/lookups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace picturetoolsui {

namespace {

using picturetools::AbcdRow;

// Moves each scanned row into the AbcdRow part of a list row; whatever the list row adds to it
// keeps its default.
std::vector<AbcdListRow> ListRows(std::vector<AbcdRow> rows) {
    std::vector<AbcdListRow> out(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) static_cast<AbcdRow&>(out[i]) = std::move(rows[i]);
    return out;
}

// 1440 twips to the inch at 96 pixels to the inch make 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 4800;     // twips
constexpr int kDesignHeight = 8670;
constexpr int kLowestList = 3150;      // the list is never lower than this
constexpr int kPointBox = 8;           // the main window's zavIzidado(8): the point in arc-seconds

int px(int twips) { return shellui::TwipsToPixels(twips); }

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB order:
// 0x0000FF becomes pure red and 0xFF0000 pure blue.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Columns 1..26 of the list as sub-items 0..25; only 1..4 are shown.
shellui::RowColumns<AbcdListRow> AbcdColumns() {
    static const char* const kHeaders[picturetools::kAbcdSubItems] = {
        "",      "",      "",      "356:57", "Orb",   "Sort1", "i",        "j",      "k",  "Sort2", "Check", "Sort3", "Fortune",
        "Sort4", "Aspect", "Libda", "Sort5", "bType", "bType", " ! ",      " ",      "AspAngle", "CPsort", "!", "!", "kk!"};
    shellui::RowColumns<AbcdListRow> columns(picturetools::kAbcdSubItems);
    for (int s = 0; s < picturetools::kAbcdSubItems; ++s) {
        auto& c = columns[size_t(s)];
        c.header = QString::fromLatin1(kHeaders[s]);
        // The index is captured by value, since the function is called long after the loop
        // variable is gone.
        c.text = [s](const AbcdListRow& r) { return picturetools::AbcdSubItemText(r, s, engine::Names()); };
    }
    // These glyph headers have to be set after the loop, which would otherwise put the table's
    // empty texts over them.
    columns[1].header = platform::GlyphChar(227);
    columns[1].align = Qt::AlignCenter;
    columns[2].header = platform::GlyphChar(196) + QLatin1Char('/') + platform::GlyphChar(200) + QLatin1Char('/') +
                        platform::GlyphChar(193);
    // An empty QVariant leaves the colour to the view. The default value has to be tested before
    // the conversion, which would make a real colour of it.
    columns[2].foreground = [](const AbcdListRow& r) -> QVariant {
        const int32_t colour = picturetools::AbcdRowColour(r);
        return colour == picturetools::kRowColourDefault ? QVariant() : QVariant(ToolkitColour(colour));
    };
    columns[3].align = Qt::AlignRight | Qt::AlignVCenter;
    columns[4].align = Qt::AlignRight | Qt::AlignVCenter;
    return columns;
}

PictureListProfile AbcdProfile() {
    PictureListProfile p;
    p.orbStart = QStringLiteral("15");
    p.orbDefault = QStringLiteral("30");
    p.orbCap = 120;
    p.orbPresets = {15, 30, 45, 60, 5, 10};
    // Button order is not ring order: button 2 carries ring 2, while button 3, the transit,
    // carries ring 1.
    p.ringButtons = {{1, QStringLiteral("ดวงกำเนิด"), 0}, {2, QStringLiteral("ดวงโค้ง"), 2}, {3, QStringLiteral("ดวง Transit"), 1}};
    p.birthEqualsTransitTest = true;
    p.sortKey = 4;   // the orb
    for (int s = 0; s < picturetools::kAbcdSubItems; ++s)
        if (s == 0 || s > 4) p.hiddenColumns.push_back(s);
    p.dragKind = 200;
    p.dragKindPlusRing = false;
    p.dragSource = 2;
    p.ownRowClick = true;   // its cells and marks are the symmetry's (revAzideve_ItemClick)
    return p;
}

// Toolbar2 buttons 4..9 (1..3 are the list's ring buttons).
struct ButtonSpec {
    int button;
    const char* tooltip;
    const char* face;
    // A checkable button holds a setting that request reads at the next scan; the others only
    // start an action.
    bool checkable;
};
constexpr ButtonSpec kButtons[] = {
    {4, "Refresh", "R", false},
    {5, "กรองสมการแสดงผลตามอายุขัย", "Y", false},
    {6, "ขยายตารางให้เต็มจอ", "T", false},
    {7, "กรองเฉพาะสมการที่มีจุดเจ้าชะตา", "P", true},
    {8, "กรองเฉพาะที่ A/B,C/D ทำมุมกับแกนด้วย", "X", true},
    {9, "Soft Aspect", "S", true},
};

// The point boxes: shown ones and their widths in pixels (6, 8 and 10 are hidden).
constexpr int kBoxWidths[13] = {90, 48, 22, 22, 36, 22, 0, 22, 0, 36, 0, 20, 22};

}  // namespace

// Builds and connects the widgets only. The point, the ring and the first scan are left to Load,
// so the window has nothing to show before that call.
frmABCD::frmABCD(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral("A/B//C/D"));
    resize(px(kDesignWidth), px(kDesignHeight));
    const QFont glyphFont(shell::kGlyphFontFamily, 9);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    list_ = new PictureList(context, AbcdProfile(), this);
    auto* orbRow = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Orb"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->installEventFilter(this);
    orbRow->addWidget(Label2);
    Chk3Fact = new QCheckBox(QStringLiteral("3"), this);
    Chk3Fact->setObjectName(QStringLiteral("Chk3Fact"));
    Chk3Fact->setToolTip(QStringLiteral("จำกัดเพียง 3 ปัจจัย"));
    connect(Chk3Fact, &QCheckBox::clicked, this, [this] { Chk3Fact_Click(); });
    orbRow->addWidget(Chk3Fact);
    orbRow->addStretch(1);
    column->addLayout(orbRow);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(1);
    // All 13 boxes are created, hidden ones too, so that an index means the same box here, in
    // boxTexts_ and in the click handler.
    for (int i = 0; i < 13; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("zavIzidado(%1)").arg(i));
        box->setReadOnly(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);   // a sort box, not a text to copy
        box->setCursor(Qt::PointingHandCursor);
        // A line edit has no clicked signal, so its mouse presses are caught in eventFilter.
        box->installEventFilter(this);
        if (i == 0 || i == 9 || i == 11) box->setFont(glyphFont);
        // A hidden box stays out of the strip. Without the call to hide it would appear at the
        // window's top left corner, as no layout places it.
        if (kBoxWidths[i] == 0) box->hide();
        else {
            box->setFixedWidth(kBoxWidths[i]);
            strip->addWidget(box);
        }
        boxes_[size_t(i)] = box;
    }
    strip->addStretch(1);
    column->addLayout(strip);

    if (list_) {
        // The list's ring toolbar is this window's Toolbar2; the window's own buttons follow them.
        QToolBar* bar = list_->Toolbar1;
        bar->setObjectName(QStringLiteral("Toolbar2"));
        // The list's ring actions are entered under their own numbers 1..3, which leaves 4..9 free
        // for the window's buttons in the same map.
        for (auto& [button, action] : list_->Toolbar1Buttons) {
            action->setObjectName(QStringLiteral("Toolbar2(%1)").arg(button));
            Toolbar2Buttons[button] = action;
        }
        bar->addSeparator();
        for (const ButtonSpec& b : kButtons) {
            QAction* a = bar->addAction(QString::fromLatin1(b.face));
            a->setObjectName(QStringLiteral("Toolbar2(%1)").arg(b.button));
            a->setToolTip(QString::fromUtf8(b.tooltip));
            a->setCheckable(b.checkable);
            // Qt emits triggered after a checkable action has changed its state, so the handler
            // and the scan it starts already see the new one.
            connect(a, &QAction::triggered, this, [this, button = b.button] { Toolbar2_ButtonClick(button); });
            Toolbar2Buttons[b.button] = a;
        }
        // Setting the state in code does not emit triggered, so no scan starts here, before the
        // model is bound.
        Toolbar2Buttons[8]->setChecked(true);   // the cross filter is on at opening

        model_ = list_->bind<AbcdListRow>(
            AbcdColumns(), [this](const PictureListRequest& r) { return scan(r.ring, r.harmonicClass); },
            // The row click is the window's own (revAzideve_ItemClick).
            [](const AbcdListRow&) { return picturetools::ListedPicture{}; });
        // The boxes choose the sort; the headers do nothing.
        list_->revAzideve->header()->setSectionsClickable(false);
        // Twips by sub-item; the first entry is only a filler, as sub-item 0 is hidden and the
        // loop starts at 1.
        const int widths[5] = {0, 330, 1500, 680, 580};
        for (int s = 1; s <= 4; ++s) list_->revAzideve->setColumnWidth(s, px(widths[s]));
        list_->revAzideve->setMinimumHeight(px(kLowestList));
        // Qt asks the filter installed last first. This window therefore sees the double click
        // before the list does, and by consuming it keeps the list from stepping through its own
        // presets as well.
        list_->txtFormula->installEventFilter(this);   // after the list's: the window's presets
        connect(list_, &PictureList::rowClicked, this, &frmABCD::revAzideve_ItemClick);
        column->addWidget(list_, 1);
    }

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    column->addWidget(txtResult, 1);
}

// The scan has to come last: it depends on the ring and harmonic class set on the list and on the
// point read from the main window.
void frmABCD::Load() {
    // Beside the main window, at its top and of its height.
    resize(width(), context().anchor->height());
    shellui::PlaceBesideMain(this, context());
    // Kept in twips like the design sizes: a height of 578 pixels gives 8670.
    openedHeight_ = height() * kTwipsPerPixel;
    fixedWidth_ = width();
    // With the width pinned, the user can change only the height.
    setFixedWidth(fixedWidth_);
    QFont font = txtResult->font();
    // Qt refuses a point size of zero or less, so an unset option falls back to 1.
    font.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(font);
    if (list_) {
        list_->setRing(picturetools::kRingRadix);
        list_->setHarmonicClass(1);
    }
    ReadPoint();
    RunAbcdScan();
}

// The shared empty list lets callers hold a reference even when no model was bound.
const std::vector<AbcdListRow>& frmABCD::rows() const {
    static const std::vector<AbcdListRow> none;
    return model_ ? model_->rows() : none;
}

QLineEdit* frmABCD::zavIzidado(int box) const {
    return box >= 0 && box < int(boxes_.size()) ? boxes_[size_t(box)] : nullptr;
}

void frmABCD::ReadPoint() {
    // An empty or unreadable box keeps the point read last; before any, nothing is listed.
    bool ok = false;
    // Unreadable text converts to 0, which is also a valid position, so only the ok flag tells an
    // empty box from a point at 0.
    const qlonglong p = context().hits.HeaderBoxes()[kPointBox].trimmed().toLongLong(&ok);
    if (ok && p >= 0 && p < engine::kFullCircle) {
        point_.position = engine::Angle(p);
        point_.known = true;
        // Set once and never cleared here, so a later unreadable box cannot make the point unknown
        // again.
        pointRead_ = true;
    } else if (!pointRead_) {
        point_.known = false;
    }
}

// Gathers everything the scan depends on from the widgets, the hit list and the dates. The point's
// ring and label come from boxTexts_, so scan has to renew those texts before it calls this.
picturetools::AbcdRequest frmABCD::request(int ring, int harmonicClass) const {
    picturetools::AbcdRequest q;
    q.point = point_;
    q.ring = ring;
    q.harmonicClass = harmonicClass;
    q.orbMinutes = list_ ? picturetools::AbcdOrbMinutes(list_->txtFormula->text()) : 15;
    // A button that is not in the map counts as released; find is used because this method is
    // const and must not add an entry.
    const auto pressed = [this](int button) {
        const auto b = Toolbar2Buttons.find(button);
        return b != Toolbar2Buttons.end() && b->second && b->second->isChecked();
    };
    q.personalOnly = pressed(7);
    q.cross = pressed(8);
    // The soft aspects widen the cross filter only: with button 8 up the plain scan runs.
    q.soft = q.cross && pressed(9);
    q.threeFactorOnly = Chk3Fact->isChecked();
    bool ok = false;
    // A box that holds no number gives ring -1. The 0 that toInt returns on failure would pass for
    // the radix ring.
    const int pointRing = boxTexts_[10].trimmed().toInt(&ok);
    q.point.ring = ok ? pointRing : -1;
    q.point.label = boxTexts_[0];
    {
        const auto hit = context().hits.HitListRequest();
        q.point.mode = hit[0];
        q.point.factors = {hit[1], hit[2], hit[3]};
        search::HitOptions options;
        context().hits.Snapshot(options);
        q.transNeptune = options.chkTransNeptune;
        const auto& shown = ring == 0 ? options.imgStarR : ring == 1 ? options.imgStarT : options.imgStarV;
        // Copies no more than the shorter of the two lists holds, so neither is overrun; entries
        // beyond that keep their defaults.
        std::copy_n(shown.begin(), std::min(shown.size(), q.shown.size()), q.shown.begin());
    }
    const auto& dates = context().session.view().DTPicker;
    // Only the years count: 31 December and the following 1 January differ, while two dates within
    // one year do not.
    q.yearsDiffer = engine::PickerDate(dates[0]).year() != engine::PickerDate(dates[1]).year();
    return q;
}

// The list's callback for new rows. Besides returning them it renews the window's boxes, so the
// texts and the listed rows belong to the same scan.
std::vector<AbcdListRow> frmABCD::scan(int ring, int harmonicClass) {
    std::array<QString, 11> mainBoxes{};
    // Of the main window's 14 boxes only the first 11 are passed on.
    const std::array<QString, 14> boxes = context().hits.HeaderBoxes();
    std::copy_n(boxes.begin(), mainBoxes.size(), mainBoxes.begin());
    boxTexts_ = picturetools::AbcdHeaderBoxes(mainBoxes, boxTexts_, 0);
    std::vector<AbcdListRow> out;
    // Qt stacks override cursors, so this call needs exactly one restore after the scan.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    out = ListRows(picturetools::ScanAbcd(context().session.state(), request(ring, harmonicClass)));
    QApplication::restoreOverrideCursor();
    // The number of rows is known only now, so box 4 is written after the scan and before the
    // boxes are shown.
    boxTexts_[4] = QString::number(out.size());
    showBoxes();
    return out;
}

void frmABCD::showBoxes() {
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(boxTexts_[i]);
}

// The rebuild calls scan through the binding made in the constructor, with the list's current ring
// and harmonic class.
void frmABCD::RunAbcdScan() {
    if (list_) list_->rebuild();
}

void frmABCD::Toolbar2_ButtonClick(int button) {
    switch (button) {
    case 1:
    case 2:
    case 3:
        // The ring belongs to the list, so the press is handed on and no scan is started from
        // here.
        if (list_) list_->Toolbar1_ButtonClick(button);
        return;
    case 5:
        FilterByAge();
        return;
    case 6:
        tallList_ = !tallList_;
        LayoutAbcd();
        return;
    // Releasing this button leaves button 8 down. If button 8 is released alone, this one stays
    // pressed without effect, since request wants both for the soft aspects.
    case 9:
        // The soft aspects widen the cross filter: pressing it presses that one too.
        if (Toolbar2Buttons[9]->isChecked()) Toolbar2Buttons[8]->setChecked(true);
        RunAbcdScan();
        return;
    case 4:
    case 7:
    case 8:
        RunAbcdScan();
        return;
    default:
        return;
    }
}

void frmABCD::Chk3Fact_Click() { RunAbcdScan(); }

void frmABCD::Label2_DblClick() { RunAbcdScan(); }

void frmABCD::txtFormula_DblClick() {
    if (!list_) return;
    // The next preset is worked out from the text now in the box, and the scan reads its orb from
    // the same box, so the text has to be set first.
    list_->txtFormula->setText(picturetools::AbcdNextPresetOrb(list_->txtFormula->text()));
    RunAbcdScan();
}

// A box without a sort key only moves the focus to the list. The key is stored in the list as well
// as applied to the model, because the age filter sorts by the stored one.
void frmABCD::zavIzidado_Click(int box) {
    if (!list_) return;
    if (const std::optional<int> key = picturetools::AbcdSortKeyOfBox(box)) {
        list_->setSortKey(*key);
        model_->sortBy(*key, false);
    }
    list_->revAzideve->setFocus();
}

void frmABCD::revAzideve_ItemClick(int row) {
    if (!list_ || row < 0 || row >= int(rows().size())) return;
    // A copy, so the row stays valid whatever the calls below do to the model.
    const AbcdRow r = rows()[size_t(row)];
    const int ring = list_->ring();
    const auto cells = picturetools::AbcdSelectedPicture(r, ring);
    // The symmetry supplies only the leading cells. Starting from the present selection keeps the
    // remaining ones as they were.
    picturetools::SelectedPictureCells selected = list_->SelectedPicture();
    std::copy(cells.begin(), cells.end(), selected.begin());
    list_->SetSelectedPicture(selected);

    // The point's lines aim at the point the main window shows now.
    engine::Angle point = point_.position;
    {
        bool ok = false;
        const qlonglong p = context().hits.HeaderBoxes()[kPointBox].trimmed().toLongLong(&ok);
        // If the main window's box cannot be read, the lines aim at the point read last.
        if (ok && p >= 0 && p < engine::kFullCircle) point = engine::Angle(p);
    }
    // Done before asking for new marks, so that a row without marks does not leave those of the
    // previous row on the chart.
    context().marks.HideMarkers();
    if (const auto marks = picturetools::AbcdRowMarksOf(r, ring, point, context().session.state())) {
        for (const picturetools::AbcdGlyphCircle& c : marks->glyphCircles)
            context().marks.HighlightGlyph(c.factor, marks->ring, c.circle, false);
        context().marks.MarkPicturePointOnRing(marks->midpointAB, 5, marks->ring);
        context().marks.MarkPicturePointOnRing(marks->midpointCD, 2, marks->ring);
        for (const picturetools::AbcdLine& l : marks->lines)
            context().marks.DrawPictureLineOnRing(l.line, l.from, l.to, marks->ring);
    }

    txtResult->clear();
    const listings::Document reading =
        picturetools::AbcdReading(r, engine::Names(), [](int mode, int c1, int c2, int c3) {
            return store::LookupFormulaMeaningPlain(mode, c1, c2, c3);
        });
    txtResult->setHtml(listings::RenderHtml(reading));
}

// Narrows the rows now listed instead of scanning, so using it twice filters what the first use
// left.
void frmABCD::FilterByAge() {
    if (!list_) return;
    const auto& dates = context().session.view().DTPicker;
    // Copies only the AbcdRow part of each list row; ListRows wraps the kept ones again further
    // down.
    const std::vector<AbcdRow> listed(rows().begin(), rows().end());
    const auto kept =
        picturetools::FilterAbcdByAge(context().session.state(), listed, list_->ring(), point_.position, dates[0] != dates[1]);
    // A transit or directed list, or the birth date as transit: the list stays, and so
    // does the hit list's relation mark.
    if (!kept) return;
    context().hits.SetRelationListShown(true);
    model_->setRows(ListRows(*kept));
    // The new rows are put back into the order the user chose last, and box 4 then gets their
    // number.
    model_->sortBy(list_->sortKey(), false);
    boxTexts_[4] = QString::number(kept->size());
    showBoxes();
}

// Both widgets have stretch 1 in the column, so they share its spare height evenly; a hidden one
// takes no space, and the list grows into it.
void frmABCD::LayoutAbcd() {
    // The tall list takes the meaning box's place; otherwise the two share the height.
    txtResult->setVisible(!tallList_);
}

// Activation renews the stored point only; the rows stay until the next scan. Since the queued
// call is bound to this window, Qt drops it if the window is destroyed first.
void frmABCD::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        // After the events the activation brought: the main window's boxes are then final.
        QMetaObject::invokeMethod(this, [this] { ReadPoint(); }, Qt::QueuedConnection);
    shellui::ToolWindow::changeEvent(event);
}

void frmABCD::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // A minimised window has no useful size to lay out.
    if (isMinimized()) return;
    LayoutAbcd();
}

// Returning true consumes the event: a click on a sort box neither places a cursor nor selects
// text, and a double click in the orb box does not mark a word. Everything else goes on to the
// base class.
bool frmABCD::eventFilter(QObject* watched, QEvent* event) {
    if (list_ && watched == list_->txtFormula && event->type() == QEvent::MouseButtonDblClick) {
        txtFormula_DblClick();
        return true;
    }
    if (watched == Label2 && event->type() == QEvent::MouseButtonDblClick) {
        Label2_DblClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (watched == boxes_[i]) {
                zavIzidado_Click(int(i));
                return true;
            }
    return shellui::ToolWindow::eventFilter(watched, event);
}

// The registry gets a factory, not a window, so nothing is built until it is called; each call
// makes a new window and keeps no pointer to it here.
void RegisterAbcdWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmABCD, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmABCD(context); }});
}

}  // namespace picturetoolsui
