#include "wheel/ui/housespage.h"
#include "shell/windownames.h"
#include "shell/ui/controlarray.h"

#include "engine/chartview.h"
#include "engine/nametables.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/houseaxes.h"
#include "wheel/ui/layercontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wheel {

namespace {

using shellui::Indexed;

// The panes show line breaks as the texts write them (CR LF).
QString ForPane(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

int TwipsToPixels(int twips) { return twips / 15; }

}  // namespace

bool DroppedFactor(const ControlRef& source, int* ring, int* factor) {
    if (source.window != shell::windows::divAdudozu || !engine::ValidFactor(source.index)) return false;
    const char* const sets[3] = {"imgStarR", "imgStarT", "imgStarV"};
    for (int r = 0; r < 3; ++r) {
        if (source.control != QLatin1String(sets[r])) continue;
        if (ring) *ring = r;
        if (factor) *factor = source.index;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- rtfHouse

HouseTextPane::HouseTextPane(QWidget* parent) : QTextEdit(parent) {
    setAcceptDrops(true);
    // A drop reaches the pane through its viewport, the widget under the mouse.
    viewport()->setAcceptDrops(true);
    setReadOnly(true);
}

void HouseTextPane::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(QString::fromLatin1(kControlDragMime))) e->acceptProposedAction();
    else QTextEdit::dragEnterEvent(e);
}

void HouseTextPane::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasFormat(QString::fromLatin1(kControlDragMime))) e->acceptProposedAction();
    else QTextEdit::dragMoveEvent(e);
}

void HouseTextPane::dropEvent(QDropEvent* e) {
    if (const std::optional<ControlRef> ref = ReadControlDrag(e->mimeData())) {
        e->acceptProposedAction();
        if (dropped) dropped(*ref);
        return;
    }
    QTextEdit::dropEvent(e);
}

// ---------------------------------------------------------------- the page

HousesPage::HousesPage(shellui::divAdudozu& main, ChartPicture& picture, FocusControls& focus, QWidget* parent)
    : QWidget(parent), main_(main), picture_(picture), focus_(focus) {
    setObjectName(QStringLiteral("panelHouses"));
    build();
    // Every redraw of the wheel ends in one tables refresh: a shown list follows it.
    connect(&picture_, &ChartPicture::TablesChanged, this, &HousesPage::followChart);
    FillHouseList();
}

void HousesPage::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    auto* head = new QHBoxLayout;
    const char16_t* captions[6] = {u"", u"", u"ษสห", u"ร", u"ห", u"0"};
    for (int i = 1; i <= 5; ++i) {
        auto* l = new QLabel(QString::fromUtf16(captions[i]), this);
        l->setObjectName(Indexed("txtHeadListView", i));
        l->installEventFilter(this);
        txtHeadListView[size_t(i)] = l;
    }
    for (int i = 0; i < 3; ++i) {
        chkHouseRuler[size_t(i)] = new QCheckBox(this);
        chkHouseRuler[size_t(i)]->setObjectName(Indexed("chkHouseRuler", i));
        connect(chkHouseRuler[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkHouseRuler_Click(i); });
    }
    // Long headings are cut rather than widen the column.
    txtHeadListView[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The boxes' labels are click targets too: a letter's width with room either side,
    // the last kept off the page's edge.
    for (int i = 2; i <= 4; ++i) {
        txtHeadListView[size_t(i)]->setContentsMargins(2, 0, 4, 0);
        txtHeadListView[size_t(i)]->setAlignment(Qt::AlignCenter);
        txtHeadListView[size_t(i)]->setMinimumWidth(txtHeadListView[size_t(i)]->sizeHint().width() + 4);
    }
    head->setContentsMargins(0, 0, 2, 0);
    head->addWidget(txtHeadListView[1], 1);
    for (int i = 0; i < 3; ++i) {
        head->addWidget(chkHouseRuler[size_t(i)]);
        head->addWidget(txtHeadListView[size_t(i + 2)]);
    }
    txtHeadListView[5]->hide();
    // Classical rulers at start: the node option shows, the Pluto option waits.
    chkHouseRuler[2]->hide();
    txtHeadListView[4]->hide();
    outer->addLayout(head);

    lvwHouses = new QTreeWidget(this);
    lvwHouses->setObjectName(QStringLiteral("lvwHouses"));
    lvwHouses->setRootIsDecorated(false);
    lvwHouses->setColumnCount(13);
    struct Column { const char16_t* header; int width; Qt::Alignment align; };
    const Column columns[13] = {{u"", 0, Qt::AlignLeft},       {u"H1", 350, Qt::AlignCenter},
                                {u"Zodiac", 900, Qt::AlignRight}, {u"L", 500, Qt::AlignCenter},
                                {u">", 350, Qt::AlignCenter},   {u"R", 400, Qt::AlignCenter},
                                {u"L", 500, Qt::AlignCenter},   {u">", 350, Qt::AlignCenter},
                                {u"R", 400, Qt::AlignCenter},   {u"S1", 0, Qt::AlignLeft},
                                {u"S2", 0, Qt::AlignLeft},      {u"Star", 0, Qt::AlignLeft},
                                {u"S3", 0, Qt::AlignLeft}};
    QStringList headers;
    for (const Column& c : columns) headers << QString::fromUtf16(c.header);
    lvwHouses->setHeaderLabels(headers);
    lvwHouses->header()->setStretchLastSection(false);
    for (int c = 0; c < 13; ++c) {
        lvwHouses->headerItem()->setTextAlignment(c, columns[c].align);
        if (columns[c].width == 0) lvwHouses->setColumnHidden(c, true);
        else lvwHouses->setColumnWidth(c, std::max(TwipsToPixels(columns[c].width), 24));
    }
    connect(lvwHouses, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwHouses_ItemClick(lvwHouses->indexOfTopLevelItem(item)); });
    // The page takes the height the grids leave. Of that height the list takes what
    // its twelve houses need first (fitListToRows; the text box's stretch is a token one).
    lvwHouses->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    outer->addWidget(lvwHouses, 100);

    auto* labels = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        lblHouseText[size_t(i)] = new QLabel(this);
        lblHouseText[size_t(i)]->setObjectName(Indexed("lblHouseText", i));
        lblHouseText[size_t(i)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        labels->addWidget(lblHouseText[size_t(i)], 1);
    }
    ToolbarHouse = new QToolBar(this);
    ToolbarHouse->setObjectName(QStringLiteral("ToolbarHouse"));
    const char16_t* tips[5] = {u"", u"Copy ข้อมูลเรือนชะตาไปที่หน้าอ่านข้อมูล", u"แสดงข้อมูลต่อเนื่อง", u"ลบข้อมูลเดิม",
                               u"แสดงข้อมูลดาวในเรือนทั้งหมด"};
    const QStyle::StandardPixmap icons[5] = {QStyle::SP_CustomBase, QStyle::SP_FileDialogContentsView,
                                             QStyle::SP_ArrowDown, QStyle::SP_DialogDiscardButton,
                                             QStyle::SP_FileDialogDetailedView};
    for (int b = 1; b <= 4; ++b) {
        QAction* a = ToolbarHouse->addAction(style()->standardIcon(icons[b]), QString());
        a->setObjectName(Indexed("ToolbarHouse", b));
        a->setToolTip(QString::fromUtf16(tips[b]));
        if (b == 2) a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, b] { ToolbarHouse_ButtonClick(b); });
        ToolbarHouseButtons[size_t(b)] = a;
    }
    labels->addWidget(ToolbarHouse);
    outer->addLayout(labels);

    rtfHouse = new HouseTextPane(this);
    rtfHouse->setObjectName(QStringLiteral("rtfHouse"));
    rtfHouse->dropped = [this](const ControlRef& ref) { rtfHouse_DragDrop(ref); };
    // The text box keeps a few lines to read however low the page; above that it
    // has what the whole list leaves.
    const int frame = 2 * rtfHouse->frameWidth() + 2 * int(rtfHouse->document()->documentMargin());
    rtfHouse->setMinimumSize(0, 3 * rtfHouse->fontMetrics().lineSpacing() + frame);
    rtfHouse->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    outer->addWidget(rtfHouse, 1);
    fitListToRows();

    // The sign label of the report page takes factor drops too.
    if (LayerControls* layers = main_.part<wheel::LayerControls>(); layers && layers->lblHouseText2) {
        signLabel_ = layers->lblHouseText2;
        signLabel_->setAcceptDrops(true);
        signLabel_->installEventFilter(this);
    }
}

void HousesPage::fitListToRows() {
    // A low window still shows a few houses; the least height also marks the page as
    // one that wants room in the chart column (LayerControls::ShareChartColumn).
    constexpr int kHouses = 12;
    constexpr int kLeastHouses = 3;
    const int row = std::max(1, lvwHouses->topLevelItemCount() > 0 ? lvwHouses->sizeHintForRow(0)
                                                                   : lvwHouses->fontMetrics().height() + 4);
    const int chrome = lvwHouses->header()->sizeHint().height() + 2 * lvwHouses->frameWidth();
    lvwHouses->setMinimumHeight(chrome + kLeastHouses * row);
    lvwHouses->setMaximumHeight(chrome + kHouses * row);
}

bool HousesPage::transitShown() const { return engine::RingShown(main_.view(), 1); }

QTextEdit* HousesPage::reportPane() const {
    LayerControls* layers = main_.part<wheel::LayerControls>();
    return layers ? layers->rtfText : nullptr;
}

HouseList HousesPage::buildList() const {
    HouseListInputs in;
    in.houseListFocus = picture_.wheelState().HouseListFocus;
    in.firstHouseSystem = main_.view().cboHouseSystem == 0;
    if (HouseAxisControls* axes = main_.part<wheel::HouseAxisControls>(); axes && axes->lblHouseSystem)
        in.houseSystemCaption = axes->lblHouseSystem->text();
    in.modernRulers = chkHouseRuler[0]->isChecked();
    return BuildHouseList(main_.state(), in);
}

void HousesPage::FillHouseList() {
    HouseList now = buildList();
    // The re-focus after every redraw lands here: the rows the user may have
    // selected stay while nothing of them changed, and a hidden page leaves its
    // rows until it shows.
    if (now == list && !rowsOwed_) return;
    list = std::move(now);
    listedRing = list.ring;
    txtHeadListView[1]->setText(list.heading);
    txtHeadListView[5]->setText(QString::number(list.ring));
    rowsOwed_ = true;
    if (isVisible()) showList();
}

void HousesPage::followChart() {
    if (isVisible()) FillHouseList();
}

void HousesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FillHouseList();
}

void HousesPage::showList() {
    rowsOwed_ = false;
    lvwHouses->clear();
    for (const HouseRow& r : list.rows) {
        auto* item = new QTreeWidgetItem(lvwHouses);
        const QString cells[13] = {QString(),
                                   QString::number(r.house),
                                   r.cusp,
                                   r.rulerLetter,
                                   QString::number(r.rulerHouse),
                                   r.rulerSign,
                                   r.dispositorLetter,
                                   QString::number(r.dispositorHouse),
                                   r.dispositorSign,
                                   QString::number(r.ruler),
                                   QString::number(r.dispositor),
                                   QString(),
                                   QString::number(r.dispositorRuler)};
        for (int c = 0; c < 13; ++c) {
            item->setText(c, cells[c]);
            item->setTextAlignment(c, lvwHouses->headerItem()->textAlignment(c));
        }
    }
    fitListToRows();
}

void HousesPage::lvwHouses_ItemClick(int row) {
    if (row < 0 || row >= int(list.rows.size())) return;
    rtfHouse->setPlainText(ForPane(HouseChainText(main_.state(), list, row, transitShown())));
}

void HousesPage::WriteAllHousesReport() {
    QTextEdit* pane = reportPane();
    if (!pane) return;
    pane->clear();
    pane->setPlainText(ForPane(AllHousesReport(main_.state(), list, transitShown())));
}

void HousesPage::WriteFactorsInHousesReport() {
    QTextEdit* pane = reportPane();
    if (!pane) return;
    const engine::ChartState& chart = main_.state();
    const int R = list.ring;
    if (R < 0 || R > 2) return;
    // The factors are counted in the houses laid out last, and the text names the
    // factor they were laid out from, as the drops do.
    const auto& houses = CountedHouseStarts(focus_.focus, chart, R);
    pane->setPlainText(ForPane(FactorsInHousesReport(chart, list, houses, focus_.focus.HouseFrameFactor, chart.HouseWorld,
                                                     focus_.lookups.FormulaTriple)));
}

void HousesPage::ToolbarHouse_ButtonClick(int button) {
    switch (button) {
    case 1: WriteAllHousesReport(); break;
    case 3: rtfHouse->clear(); break;
    case 4: {
        WriteFactorsInHousesReport();
        if (shellui::MainMenus* menus = main_.part<shellui::MainMenus>(); menus && menus->SSTab1) menus->SSTab1->setCurrentIndex(1);
        LayerControls* layers = main_.part<wheel::LayerControls>();
        if (QTextEdit* pane = reportPane(); pane && layers && layers->tabWheelTables)
            for (int i = 0; i < layers->tabWheelTables->count(); ++i)
                if (layers->tabWheelTables->widget(i)->isAncestorOf(pane)) {
                    layers->tabWheelTables->setCurrentIndex(i);
                    break;
                }
        if (auto* sub = main_.findChild<QTabWidget*>(QStringLiteral("SSTab3"))) sub->setCurrentIndex(0);
        break;
    }
    default: break;   // button 2 is a toggle the drops read
    }
}

void HousesPage::chkHouseRuler_Click(int index) {
    engine::NameTables& names = engine::MutableNames();
    switch (index) {
    case 0: {
        const bool modern = chkHouseRuler[0]->isChecked();
        chkHouseRuler[1]->setVisible(!modern);
        txtHeadListView[3]->setVisible(!modern);
        chkHouseRuler[2]->setVisible(modern);
        txtHeadListView[4]->setVisible(modern);
        break;
    }
    case 1: engine::SetNodeRulesAquarius(names, chkHouseRuler[1]->isChecked()); break;
    case 2: engine::SetPlutoRulesAries(names, chkHouseRuler[2]->isChecked()); break;
    default: return;
    }
    FillHouseList();
}

void HousesPage::txtHeadListView_Click(int index) {
    // Each option's letter toggles its box, the Pluto letter as the others do.
    if (index < 2 || index > 4) return;
    QCheckBox* box = chkHouseRuler[size_t(index - 2)];
    box->setChecked(!box->isChecked());
    chkHouseRuler_Click(index - 2);
}

void HousesPage::writeHouseText(const QString& text) {
    const bool append = ToolbarHouseButtons[2]->isChecked();
    const QString now = rtfHouse->toPlainText();
    rtfHouse->setPlainText(append && !now.isEmpty() ? now + QStringLiteral("\n\n") + ForPane(text) : ForPane(text));
}

void HousesPage::rtfHouse_DragDrop(const ControlRef& source) {
    int ring = 0, factor = 0;
    if (DroppedFactor(source, &ring, &factor)) {
        const int h = FactorHouseOf(focus_.focus, main_.state(), factor, ring, listedRing);
        const QString text = FactorInHouseText(focus_.lookups, factor, h, focus_.focus.HouseFrameFactor);
        if (!text.isEmpty()) writeHouseText(text);
    }
    HideFormulaGlyphs(picture_.context());
    picture_.update();
}

void HousesPage::lblHouseText_DragDrop(int index, const ControlRef& source) {
    if (index != 2) return;
    int ring = 0, factor = 0;
    if (!DroppedFactor(source, &ring, &factor)) return;
    const engine::Angle pos = main_.state().ChartPositions[size_t(ring)][size_t(factor)];
    writeHouseText(FactorInSignText(focus_.lookups, factor, pos));
}

bool HousesPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == signLabel_) {
        if (shellui::TakeControlDrop(event, [this](const ControlRef& ref) { lblHouseText_DragDrop(2, ref); }))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    for (int i = 2; i <= 4; ++i)
        if (watched == txtHeadListView[size_t(i)] && type == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            txtHeadListView_Click(i);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wheel
