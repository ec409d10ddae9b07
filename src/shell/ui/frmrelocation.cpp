/*
 * Builds the atlas window's relocation panel, which lists the cities where a place angle or a
 * local-axis pair makes a hit. A button click asks the store layer for hits among the rows the
 * atlas currently lists, and show() copies the matching atlas rows into the panel's own tree. The
 * kind and the two numbers of the last list are kept, so that a change of option or mirror can
 * make it again. Clicking a row chooses that place in the atlas; for a midpoint list it also posts
 * an AtlasPick, which PlanAtlasPick turns into chart steps.
 */
#include "frmrelocation.h"
#include "shell/ui/controlarray.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/nametables.h"
#include "engine/timetext.h"
#include "platform/encoding.h"
#include "shell/handback.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/frmatlas.h"
#include "shell/ui/modmain.h"
#include "shell/wheelstepnames.h"

namespace shellui {

namespace {

// Ties the wait cursor to a scope. Qt stacks override cursors, so each set needs exactly one
// restore, and the destructor gives it on every way out of the list methods.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// Factors and ring are checked before they index the midpoint table; a pick that fails gives an
// empty plan. Otherwise the plan sets the two factors first and then the manual point.
shell::Plan PlanAtlasPick(const AtlasPick& p, const shell::PlanContext& ctx) {
    if (!engine::ValidFactor(p.FactorA) || !engine::ValidFactor(p.FactorB) || p.PlaceTargetRing < 0 ||
        p.PlaceTargetRing > 1)
        return {};
    // The table is indexed by ring, then FactorB, then FactorA, the reverse of the factor order in
    // the calls below.
    const engine::Angle pos = ctx.chart.MidpointTable[size_t(p.PlaceTargetRing)][size_t(p.FactorB)][size_t(p.FactorA)];
    const shell::Step factors = shell::MakeStep(wheel::steps::kSetManualFactors, p.FactorA, p.FactorB, shell::kNoFactorCode);
    shell::Step point = shell::MakeStep(wheel::steps::kManualPoint);
    // The angle goes into the step as a literal, and the tip is made from the same value, so the
    // two agree.
    point.pos = {shell::PosRef::Literal, 0, 0, 0, pos};
    point.text = shell::ManualTip(shell::TipForm::Midpoint, p.FactorA, p.FactorB, 0, pos);
    return {factors, point};
}

void RegisterAtlasHandBack(shell::HandBackKindTable& kinds) { kinds.Register<AtlasPick>(&PlanAtlasPick); }


// Child widgets are parented to the panel, so Qt deletes them with it. The atlas is held by
// reference and must outlive the panel's use of it.
RelocationPanel::RelocationPanel(frmAtlas& atlas, QWidget* parent) : QFrame(parent), atlas_(atlas) {
    setObjectName(QStringLiteral("frameRelocation"));
    setFrameShape(QFrame::StyledPanel);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(3);

    auto* row = new QHBoxLayout;
    CheckReLocation = new QCheckBox(QStringLiteral("Re-Location"), this);
    CheckReLocation->setObjectName(QStringLiteral("CheckReLocation"));
    row->addWidget(CheckReLocation);
    // Entry 0 is a filler, so that captions and cmdASMC share the indexes 1 to 5 that
    // cmdASMC_Click expects.
    const char* captions[] = {"", "MC", "AS", "LM", "LA", "L/M"};
    for (int i = 1; i <= 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(Indexed("cmdASMC", i));
        // Inside a dialog an auto-default button could be pressed by the Enter key.
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        cmdASMC[size_t(i)] = b;
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdASMC_Click(i); });
    }
    cboStar = new QComboBox(this);
    cboStar->setObjectName(QStringLiteral("cboStar"));
    cboStar->setMaxVisibleItems(30);
    // This entry shifts the box by one against the factor numbers: index 0 means no factor (-1),
    // index 1 is factor 0 and index 22 is factor 21. cmdASMC_Click subtracts the one again.
    cboStar->addItem(QStringLiteral("-"));
    for (int f = 0; f <= 21; ++f) cboStar->addItem(engine::Names().PointNameTable[engine::NameCode][size_t(f + 1)]);
    row->addWidget(cboStar);
    row->addStretch();
    top->addLayout(row);

    auto* options = new QHBoxLayout;
    const int glyphs[] = {226, 227, 229, 231};
    QFont glyphFont(shell::kGlyphFontFamily);
    // Only four glyph codes exist; the fifth button takes a plain asterisk in the normal font, and
    // the j < 4 tests keep the array access in range.
    for (int j = 0; j <= 4; ++j) {
        auto* o = new QRadioButton(this);
        o->setObjectName(Indexed("OptionHarmo", j));
        OptionHarmo[size_t(j)] = o;
        auto* l = new QLabel(j < 4 ? QString(platform::GlyphChar(glyphs[j])) : QStringLiteral("*"), this);
        l->setObjectName(Indexed("Label8", j));
        if (j < 4) l->setFont(glyphFont);
        Label8[size_t(j)] = l;
        options->addWidget(o);
        options->addWidget(l);
        connect(o, &QRadioButton::clicked, this, [this, j] { OptionHarmo_Click(j); });
    }
    // Setting the button from code emits no clicked signal, so OptionHarmo_Click does not run
    // here.
    OptionHarmo[0]->setChecked(true);
    CheckMirror = new QCheckBox(QStringLiteral("สะท้อน"), this);
    CheckMirror->setObjectName(QStringLiteral("CheckMirror"));
    options->addWidget(CheckMirror);
    options->addStretch();
    cmdHide = new QPushButton(QStringLiteral("X"), this);
    cmdHide->setObjectName(QStringLiteral("cmdHide"));
    cmdHide->setAutoDefault(false);
    cmdHide->setMaximumWidth(28);
    options->addWidget(cmdHide);
    top->addLayout(options);

    lvwAscendant = new QTreeWidget(this);
    lvwAscendant->setObjectName(QStringLiteral("lvwAscendant"));
    lvwAscendant->setRootIsDecorated(false);
    lvwAscendant->setUniformRowHeights(true);
    lvwAscendant->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwAscendant->setColumnCount(kRelocationColumnCount);
    // Labels and widths go by position and must stay in step with the column constants; both have
    // 21 entries.
    lvwAscendant->setHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("City"), QStringLiteral("Contry"),
                                   QStringLiteral("St"), QStringLiteral("Longitude"), QStringLiteral("Latitude"),
                                   QStringLiteral("TZ"), QStringLiteral("txLong"), QStringLiteral("txEW"),
                                   QStringLiteral("txLongN"), QStringLiteral("txLat"), QStringLiteral("txNS"),
                                   QStringLiteral("txLatN"), QStringLiteral("sLong"), QStringLiteral("sLat"),
                                   QStringLiteral("sTZ"), QStringLiteral("AS"), QStringLiteral("SORT"),
                                   QStringLiteral("Orb"), QStringLiteral("Sorb")});
    // Widths in twips-scaled pixels; a column of no width is hidden.
    const std::array<int, kRelocationColumnCount> widths{0, 0, 80, 65, 30, 60, 55, 30, 0, 0, 0,
                                                         0, 0, 0,  0,  0,  0,  50, 0, 35, 0};
    for (int c = 0; c < kRelocationColumnCount; ++c) {
        // A shown column gets 20 pixels more than its table width, so City is 100 wide. Hidden
        // columns still carry data, among it the sort keys.
        if (widths[size_t(c)] > 0) lvwAscendant->setColumnWidth(c, widths[size_t(c)] + 20);
        else lvwAscendant->setColumnHidden(c, true);
    }
    // The tree's own sorting is not switched on; the header only reports clicks, and
    // lvwAscendant_ColumnClick picks the key column.
    lvwAscendant->header()->setSectionsClickable(true);
    lvwAscendant->setMinimumHeight(160);
    lvwAscendant->hide();
    top->addWidget(lvwAscendant, 1);

    connect(CheckReLocation, &QCheckBox::clicked, this, [this] { CheckReLocation_Click(); });
    connect(CheckMirror, &QCheckBox::clicked, this, [this] { CheckMirror_Click(); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { HideList(); });
    connect(lvwAscendant->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwAscendant_ColumnClick(c); });
    connect(lvwAscendant, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwAscendant_ItemClick(item); });

    // At opening the box is off: only the local-axis lists can be made.
    CheckReLocation_Click();
}

// With the box off, buttons 1 and 2 and the factor box are disabled, while 3 to 5 stay usable
// because they make local-axis lists.
void RelocationPanel::CheckReLocation_Click() {
    const bool on = CheckReLocation->isChecked();
    AtlasRelocation = on;
    for (int i = 1; i <= 5; ++i) cmdASMC[size_t(i)]->setEnabled(on || i >= 3);
    cboStar->setEnabled(on);
    if (!on) lvwAscendant->hide();
}

void RelocationPanel::cmdASMC_Click(int index) {
    if (index < 1 || index > 5) return;
    RelocationListKind = index;
    switch (index) {
    // For example, button 1 with box index 6 lists kind 1 with factor 5; with the first entry
    // chosen the factor is -1.
    case 1: case 2: ListPlaceAngleHits(index, cboStar->currentIndex() - 1, RelocationHarmonic); break;
    case 3: ListLocalAxisHits(0, 0, RelocationHarmonic); break;
    case 4: ListLocalAxisHits(1, 1, RelocationHarmonic); break;
    default: ListLocalAxisHits(0, 1, RelocationHarmonic); break;
    }
}

void RelocationPanel::OptionHarmo_Click(int option) {
    if (option < 0 || option > 4) return;
    RelocationHarmonic = option;
    // The option is stored even before a first list, so the next button click uses it. The kind is
    // nonzero once a button has made a list.
    if (RelocationListKind != 0) remakeLast();
}

void RelocationPanel::CheckMirror_Click() {
    if (CheckReLocation->isChecked() && RelocationListKind != 0) remakeLast();
}

// The last list again with the present option and mirror box; an MC or AS list
// comes back for the angle alone.
void RelocationPanel::remakeLast() {
    // Both calls overwrite ListFirst and ListSecond. After an angle list is remade the two are
    // equal, which lvwAscendant_ItemClick takes as no midpoint to hand back.
    if (RelocationListLocal) ListLocalAxisHits(ListFirst, ListSecond, RelocationHarmonic);
    else ListPlaceAngleHits(ListFirst, ListFirst, RelocationHarmonic);
}

// Gathers ring, time, focus and mirror afresh for each list. For a ring other than 0 or 1 the date
// and time keep the request's defaults, as does the time when its text can't be read. A time of
// 13:45:30 gives 46800 + 2700 + 30 = 49530 seconds.
store::RelocationRequest RelocationPanel::request(int option) const {
    store::RelocationRequest r;
    const ToolContext& context = atlas_.context();
    const int ring = context.session.view().PlaceTargetRing;
    r.ring = ring;
    if (ring == 0 || ring == 1) {
        r.date = context.entry.RingDate(ring);
        int h = 0, m = 0, s = 0;
        if (engine::ReadClockTime(context.entry.RingTime(ring), h, m, s)) r.daySeconds = h * 3600 + m * 60 + s;
    }
    const RelocationFocus focus = context.hits.CurrentRelocationFocus();
    r.focus = focus.point;
    r.focusKind = focus.mode;
    r.option = option;
    r.mirror = CheckMirror->isChecked();
    return r;
}

void RelocationPanel::ListPlaceAngleHits(int kind, int factor, int option) {
    BusyPointer busy;
    RelocationListLocal = false;
    // Kept as a member because the result refers to rows by index: a later click must look them up
    // in the same set the hits were computed from.
    listedRows_ = atlas_.ListedRows();
    const store::RelocationList list =
        store::ListPlaceAngleHits(atlas_.context().session.state(), listedRows_, request(option), kind, factor);
    ListFirst = kind;
    ListSecond = factor;
    show(list);
}

void RelocationPanel::ListLocalAxisHits(int first, int second, int option) {
    BusyPointer busy;
    RelocationListLocal = true;
    listedRows_ = atlas_.ListedRows();
    const store::RelocationList list =
        store::ListLocalAxisHits(atlas_.context().session.state(), listedRows_, request(option), first, second);
    // Here the pair holds the two axis numbers, not a kind and a factor; RelocationListLocal tells
    // which meaning applies.
    ListFirst = first;
    ListSecond = second;
    show(list);
}

void RelocationPanel::show(const store::RelocationList& list) {
    lvwAscendant->clear();
    lvwAscendant->show();
    // An empty header leaves the column title of the previous list standing.
    if (!list.header.isEmpty()) lvwAscendant->headerItem()->setText(relPoint, list.header);
    // The same index is used here and in listedRows_, so the atlas must give its items and its
    // rows in the same order. Indexes outside the items are skipped.
    const QList<QTreeWidgetItem*> source = atlas_.ListedItems();
    QList<QTreeWidgetItem*> items;
    for (const store::RelocationRow& r : list.rows) {
        if (r.atlasIndex < 0 || r.atlasIndex >= source.size()) continue;
        const QTreeWidgetItem* from = source[r.atlasIndex];
        auto* item = new QTreeWidgetItem;
        // Copies a continuous span of columns by number, so the atlas tree must use the same
        // numbering from relID to relSortZone.
        for (int c = relID; c <= relSortZone; ++c) {
            item->setText(c, from->text(c));
            item->setTextAlignment(c, from->textAlignment(c));
        }
        // The index travels with the item, so a click still finds its row after the list has been
        // sorted.
        item->setData(relCity, Qt::UserRole, r.atlasIndex);
        item->setText(relPoint, r.pointText);
        item->setText(relPointKey, r.pointKey);
        item->setText(relOrb, r.orbText);
        item->setText(relOrbKey, r.orbKey);
        for (int c : {relPoint, relOrb}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvwAscendant->addTopLevelItems(items);
}

// Each click flips the direction, whichever column it hits. Cells compare as text, where "10"
// comes before "9", so longitude, latitude, zone, point and orb sort by separate key columns.
void RelocationPanel::lvwAscendant_ColumnClick(int column) {
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    int key = -1;
    switch (column) {
    case relCity: case relCountry: case relState: key = column; break;
    case relLongitude: key = relSortLong; break;
    case relLatitude: key = relSortLat; break;
    case relZone: key = relSortZone; break;
    case relPoint: key = relPointKey; break;
    case relOrb: key = relOrbKey; break;
    default: break;
    }
    // A column without a case keeps the present sort column, or falls back to City if there is
    // none.
    if (key < 0) key = lvwAscendant->sortColumn() < 0 ? relCity : lvwAscendant->sortColumn();
    lvwAscendant->sortItems(key, sortOrder_);
}

// The atlas row is chosen first; the midpoint is posted only for an angle list with a second
// factor that differs from the first, and only when the target ring is 0 or 1.
void RelocationPanel::lvwAscendant_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    const int index = item->data(relCity, Qt::UserRole).toInt();
    if (index < 0 || index >= listedRows_.size()) return;
    atlas_.ChooseRelocationRow(listedRows_[index], item->text(relCity));
    // A row of an MC or AS midpoint list hands the midpoint back.
    if (RelocationListLocal || ListSecond < 0 || ListFirst == ListSecond) return;
    const ToolContext& context = atlas_.context();
    const int ring = context.session.view().PlaceTargetRing;
    if (ring != 0 && ring != 1) return;
    context.picks.Post(AtlasPick{ListFirst, ListSecond, ring});
}

// Only the tree is hidden. The last list's kind and numbers stay, so a change of option can make
// it again and show it.
void RelocationPanel::HideList() { lvwAscendant->hide(); }

}  // namespace shellui
