#include "wheel/ui/layercontrols.h"
#include "shell/ui/controlarray.h"

#include "engine/nametables.h"
#include "formula/formulapoints.h"
#include "platform/encoding.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "store/lookups.h"
#include "wheel/layers.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/pictureplace.h"
#include "wheel/ui/wheelattach.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace wheel {

namespace {
using shellui::Indexed;

constexpr int kButtonSide = 14;

// The pictures a layer button shows: its "on" picture is one of the transit formula
// glyphs' colours, its "off" picture a hollow ring. 0 for a button without pictures.
struct LayerButtonDesign {
    int index;
    QRgb on;        // 0: the button has no on/off pictures
    const char16_t* tip;
};
constexpr QRgb kOnRed = 0xF90000, kOnGreen = 0x008000, kOnBlue = 0x0000FF;
const LayerButtonDesign kLayerButtons[] = {
    {6, kOnBlue, u"จุดคู่ A/B//C ของสมการ A+B-C"},
    {7, kOnRed, u"จุดพิเศษ"},
    {8, 0, u""},
    {9, kOnGreen, u"ดวงโค้งชั้นที่สอง"},
    {10, 0, u"จุดอิสระ"},
    {11, 0, u""},
    {12, 0, u""},
    {13, kOnBlue, u"เปลี่ยนวันเวลา: จานดวงจร"},
    {14, kOnGreen, u"เปลี่ยนวันเวลา: จานดวงกำเนิด"},
    {15, kOnGreen, u"เปลี่ยนวันเวลา: เส้นมุมของปัจจัยที่กด"},
    {16, kOnBlue, u"วงมุมสัมพันธ์"},
    {17, kOnBlue, u"ดาวสมการของปัจจัย"},
    {18, kOnRed, u"ดาวสมการของภาพ"},
};

QIcon LayerIcon(QRgb on) {
    auto picture = [](QRgb colour, bool filled) {
        QPixmap pm(2 * kButtonSide, 2 * kButtonSide);
        pm.setDevicePixelRatio(2);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgb(colour), 1.5));
        p.setBrush(filled ? QBrush(QColor::fromRgb(colour)) : QBrush(Qt::white));
        p.drawEllipse(QRectF(2, 2, kButtonSide - 4, kButtonSide - 4));
        return pm;
    };
    QIcon icon;
    icon.addPixmap(picture(on, true), QIcon::Normal, QIcon::On);
    icon.addPixmap(picture(0x808080, false), QIcon::Normal, QIcon::Off);
    return icon;
}

// The layout that holds a widget, searched from a top layout down.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* w) {
    if (!layout) return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(w) >= 0) return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = BoxHolding(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}
}  // namespace

LayerControls* AttachLayerControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link) {
    if (LayerControls* existing = main.findPart<wheel::LayerControls>()) return existing;
    auto* part = new LayerControls(main, picture, link);
    main.addPart(part);
    main.addPart(part);
    return part;
}

LayerControls::LayerControls(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link)
    : QObject(&main), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("LayerControls"));
    buildLayerButtons();
    // Connected after the grids: the page shows the tables once they are filled.
    connect(&picture_, &ChartPicture::TablesChanged, this, &LayerControls::RefreshTables);
    // The buttons and the 22:30 box follow the picture when it moves or is resized.
    picture_.installEventFilter(this);
    layOutOnPicture();
}

// ---------------------------------------------------------------- on the picture

void LayerControls::buildLayerButtons() {
    QWidget* host = main_.picStar ? main_.picStar : &main_;
    for (const LayerButtonDesign& d : kLayerButtons) {
        auto* b = new QToolButton(host);
        b->setObjectName(Indexed("imgCircle", d.index));
        b->setAutoRaise(true);
        b->setFixedSize(kButtonSide + 2, kButtonSide + 2);
        b->setIconSize(QSize(kButtonSide, kButtonSide));
        b->setToolTip(QString::fromUtf16(d.tip));
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        imgCircle[size_t(d.index)] = b;
        if (d.index == 8 || d.index == 11 || d.index == 12) {
            b->hide();
            continue;
        }
        if (d.on) {
            b->setCheckable(true);
            b->setIcon(LayerIcon(d.on));
        } else {
            b->setText(QStringLiteral("F"));
        }
        b->raise();
        const int index = d.index;
        connect(b, &QToolButton::clicked, this, [this, index] { imgCircle_Click(index); });
    }

    chkOrb2230 = new QCheckBox(QStringLiteral("22:30"), host);
    chkOrb2230->setObjectName(QStringLiteral("chkOrb2230"));
    chkOrb2230->setToolTip(QStringLiteral("ใช้มุมสัมพันธ์ 22:30"));
    chkOrb2230->adjustSize();
    chkOrb2230->raise();
    chkOrb2230->setChecked(picture_.wheelState().chkOrb2230);
    connect(chkOrb2230, &QCheckBox::clicked, this, [this] { chkOrb2230_Click(); });

    // CheckBirthMirror(0) stands with the reflected-factor boxes and is usable only
    // while reflected factors are shown; it goes before the personal-points box,
    // which comes and goes at the end of their row.
    CheckBirthMirror[0] = new QCheckBox(QStringLiteral("สะท้อนจุดกำเนิด"), &main_);
    CheckBirthMirror[0]->setObjectName(Indexed("CheckBirthMirror", 0));
    if (link_.checkBirthPoint) {
        QWidget* row = link_.checkBirthPoint->parentWidget();
        CheckBirthMirror[0]->setParent(row);
        if (QBoxLayout* box = BoxHolding(row ? row->layout() : nullptr, link_.checkBirthPoint)) {
            const int at = box->indexOf(link_.checkBirthPoint);
            box->insertWidget(at, CheckBirthMirror[0]);
            box->insertSpacing(at + 1, 12);
        }
    }
    CheckBirthMirror[0]->setEnabled(main_.view().CheckMirror);
    if (link_.CheckMirror)
        connect(link_.CheckMirror, &QCheckBox::clicked, this,
                [this](bool checked) { CheckBirthMirror[0]->setEnabled(checked); });
    connect(CheckBirthMirror[0], &QCheckBox::clicked, this, [this] { CheckBirthMirror_Click(0); });
    showLayerStates();
}

// A column of the shown buttons down the picture's right edge and the 22:30 box in
// its lower left corner (pictureplace.h), in picStar's coordinates.
void LayerControls::layOutOnPicture() {
    const QRect square = picture_.geometry();
    const int side = std::min(square.width(), square.height());
    const QPoint origin = picture_.parentWidget() == chkOrb2230->parentWidget() ? square.topLeft() : QPoint();
    int n = 0;
    for (QToolButton* b : imgCircle) {
        if (!b || b->isHidden()) continue;
        b->move(origin + LayerButtonRect(n++, side, b->width()).topLeft());
    }
    chkOrb2230->setGeometry(Orb2230BoxRect(side, chkOrb2230->sizeHint()).translated(origin));
}

void LayerControls::showLayerStates() {
    const WheelState& w = picture_.wheelState();
    for (int i = 6; i <= 18; ++i) {
        QToolButton* b = imgCircle[size_t(i)];
        if (!b || !b->isCheckable()) continue;
        const QSignalBlocker block(b);
        b->setChecked(w.LayerOn[size_t(i)]);
    }
}

void LayerControls::imgCircle_Click(int index) {
    picture_.redraw().imgCircle_Click(index);
    // The button shows what the layer is now (button 9 may refuse to switch on).
    showLayerStates();
    picture_.update();
}

void LayerControls::imgCircle_DblClick(int index) {
    picture_.redraw().imgCircle_DblClick(index);
    picture_.update();
}

void LayerControls::chkOrb2230_Click() {
    wheel::chkOrb2230_Click(picture_.redraw(), chkOrb2230->checkState() == Qt::Checked);
    picture_.update();
}

void LayerControls::CheckBirthMirror_Click(int index) {
    if (index < 0 || index > 1 || !CheckBirthMirror[size_t(index)]) return;
    picture_.redraw().CheckBirthMirror_Click(index, CheckBirthMirror[size_t(index)]->isChecked());
    picture_.update();
}

void LayerControls::CheckRahu_MouseUp(int index) {
    std::array<bool, 17> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = CheckRahu[i] && CheckRahu[i]->isChecked();
    wheel::CheckRahu_MouseUp(boxes, index);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!CheckRahu[i]) continue;
        const QSignalBlocker block(CheckRahu[i]);
        CheckRahu[i]->setChecked(boxes[i]);
    }
}

void LayerControls::SwitchUserPoints(bool on) {
    SwitchUserPointLayer(picture_.redraw(), on);
    picture_.update();
}

namespace {
// A check box's value as the settings store it: 0 clear, 1 ticked, 2 greyed.
int BoxValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
Qt::CheckState BoxState(int value) {
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}
}  // namespace

void LayerControls::StartUp() {
    // The window's side panel exists only once the window is built.
    if (!tabWheelTables) buildTablesPage();
    const shell::Options& options = main_.session().options();
    const int before = BoxValue(chkOrb2230);
    const int value = Orb2230BoxValue(options.MinAspect, before);
    if (value != before) {
        chkOrb2230->setCheckState(BoxState(value));
        // Setting the box from code runs its handling.
        chkOrb2230_Click();
    }
    formula::FormulaState& points = link_.formulaState;
    formula::LoadStoredUserPoints(points, options.UserPointFormulas, options.UserPointKinds, options.UserPointRings);
    if (!options.SpecialPointSetName.isEmpty()) points.SpecialPointFormulas[9] = options.SpecialPointSetName;
    WheelState& w = picture_.wheelState();
    for (int i = 0; i < formula::kPointSlots; ++i) w.UserPointRings[size_t(i)] = points.UserPointRings[size_t(i)];
}

// ---------------------------------------------------------------- tables page

void LayerControls::buildTablesPage() {
    QWidget* side = main_.findChild<QWidget*>(QStringLiteral("panelChart"));
    auto* sideLayout = side ? qobject_cast<QBoxLayout*>(side->layout()) : nullptr;
    QWidget* host = side ? side : &main_;

    tabWheelTables = new QTabWidget(host);
    tabWheelTables->setObjectName(QStringLiteral("tabWheelTables"));

    // Pages 0 and 1 are the tables page: the declination list and the distribution
    // panel (one page each, for the narrow side panel).
    // The grids beside the wheel may already hold the list: it moves onto this page.
    lvwDeclination = main_.findChild<QTreeWidget*>(QStringLiteral("lvwDeclination"));
    if (!lvwDeclination) {
        lvwDeclination = new QTreeWidget(tabWheelTables);
        lvwDeclination->setObjectName(QStringLiteral("lvwDeclination"));
    }
    lvwDeclination->setColumnCount(7);
    lvwDeclination->setHeaderLabels({QString(), QString(), QStringLiteral("Radix"), QStringLiteral("Transit"),
                                     QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("T")});
    lvwDeclination->setRootIsDecorated(false);
    // The list never sorts itself (its order comes with the rows); turning its
    // sorting off also stops the header's clicks, so that comes first.
    lvwDeclination->setSortingEnabled(false);
    lvwDeclination->setMinimumSize(0, 0);
    lvwDeclination->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (int c : {0, 4, 5, 6}) lvwDeclination->setColumnHidden(c, true);
    lvwDeclination->setColumnWidth(1, 28);
    lvwDeclination->setColumnWidth(2, 64);
    lvwDeclination->setColumnWidth(3, 64);
    lvwDeclination->header()->setSectionsClickable(true);
    lvwDeclination->header()->setDefaultAlignment(Qt::AlignCenter);
    // The order is kept with the rows, so every refresh writes them in it.
    connect(lvwDeclination->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        ClickDeclinationColumn(picture_.tables(), column);
        RefreshTables();
    });
    tabWheelTables->addTab(lvwDeclination, QStringLiteral("เดคลิเนชั่น"));
    lvwDeclination->show();
    // The distribution panel scrolls where the window is too low for it, so that it
    // never sets the window's least height.
    auto* distribution = new QScrollArea(tabWheelTables);
    distribution->setFrameShape(QFrame::NoFrame);
    distribution->setWidgetResizable(true);
    distribution->setWidget(buildDistributionPanel(distribution));
    tabWheelTables->addTab(distribution, QStringLiteral("กระจายดาว"));

    // Page 1: the planets in their signs.
    auto* report = new QWidget(tabWheelTables);
    auto* reportLayout = new QVBoxLayout(report);
    reportLayout->setContentsMargins(2, 2, 2, 2);
    lblHouseText2 = new QLabel(QStringLiteral("ราศี"), report);
    lblHouseText2->setObjectName(Indexed("lblHouseText", 2));
    lblHouseText2->setToolTip(QStringLiteral("คลิกซ้าย: กำเนิด, คลิกขวา: จร, Shift+คลิกซ้าย: โค้ง"));
    lblHouseText2->setCursor(Qt::PointingHandCursor);
    lblHouseText2->installEventFilter(this);
    reportLayout->addWidget(lblHouseText2);
    rtfText = main_.findChild<QTextEdit*>(QStringLiteral("rtfText"));
    if (!rtfText) {
        rtfText = new QTextEdit(report);
        rtfText->setObjectName(QStringLiteral("rtfText"));
        // The user edits the listings' text here before copying or printing it: the
        // pane takes typing, cuts and pastes, and the next listing writes over it.
        reportLayout->addWidget(rtfText, 1);
    }
    tabWheelTables->addTab(report, QStringLiteral("ดาวในราศี"));

    // The listing boxes under the pages.
    auto* boxes = new QWidget(host);
    boxes->setObjectName(QStringLiteral("panelListingBoxes"));
    // One row: the directed-from-reflection box, then the aspect-class boxes.
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    CheckBirthMirror[1] = new QCheckBox(QStringLiteral("โค้งจากจุดสะท้อนกำเนิด"), boxes);
    CheckBirthMirror[1]->setObjectName(Indexed("CheckBirthMirror", 1));
    CheckBirthMirror[1]->setToolTip(QStringLiteral("สะท้อนจุดกำเนิด แล้วทำโค้งจากจุดสะท้อน"));
    boxRow->addWidget(CheckBirthMirror[1]);
    boxRow->addSpacing(12);
    connect(CheckBirthMirror[1], &QCheckBox::clicked, this, [this] { CheckBirthMirror_Click(1); });
    struct RahuBox { int index; const char16_t* caption; const char16_t* tip; };
    const RahuBox rahu[] = {{3, u"22.5", u"ใช้มุม 22:30 หรือ 45"},
                            {14, u"0,180", u"เฉพาะมุม 0 กับ 180 องศา"},
                            {16, u"90", u"มุม 90"}};
    for (const RahuBox& r : rahu) {
        auto* b = new QCheckBox(QString::fromUtf16(r.caption), boxes);
        b->setObjectName(Indexed("CheckRahu", r.index));
        b->setToolTip(QString::fromUtf16(r.tip));
        CheckRahu[size_t(r.index)] = b;
        boxRow->addWidget(b);
        const int index = r.index;
        connect(b, &QCheckBox::clicked, this, [this, index] { CheckRahu_MouseUp(index); });
    }
    boxRow->addStretch(1);

    auto* split = side ? side->findChild<QSplitter*>(QStringLiteral("splitChart")) : nullptr;
    if (split) {
        // Under the grids in the column's splitter, taking the height they leave.
        split->addWidget(tabWheelTables);
        split->setStretchFactor(split->indexOf(tabWheelTables), 1);
        split->installEventFilter(this);
        if (sideLayout) sideLayout->addWidget(boxes);
    } else if (sideLayout) {
        // The pages take the height the grids leave.
        sideLayout->addWidget(tabWheelTables, 1);
        sideLayout->addWidget(boxes);
    }
    connect(tabWheelTables, &QTabWidget::currentChanged, this, [this] {
        ShareChartColumn();
        const bool shown = TablesPageShown();
        picture_.tables().tablesPageShown = shown;
        // The list and counts skipped while the page was hidden catch up.
        if (shown) relistAllRings();
    });
    ShareChartColumn();
    picture_.tables().tablesPageShown = TablesPageShown();
    relistAllRings();
}

void LayerControls::ShareChartColumn() {
    auto* split = tabWheelTables ? qobject_cast<QSplitter*>(tabWheelTables->parentWidget()) : nullptr;
    if (!split || split->count() != 2) return;
    // The pages hold as least the page shown (and a few rows of a list); the grids
    // give way to a page that needs more, scrolling above it.
    QWidget* page = tabWheelTables->currentWidget();
    constexpr int kLeastPage = 100;
    const int pageLeast = page ? std::max(page->minimumSizeHint().height(), kLeastPage) : kLeastPage;
    const int pagesLeast = tabWheelTables->tabBar()->sizeHint().height() + pageLeast + 4;
    tabWheelTables->setMinimumHeight(pagesLeast);
    const QList<int> sizes = split->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0) return;
    QWidget* grids = split->widget(0);
    // A scroll area asks for no more than some lines of text: the grids' own height counts.
    auto* scroll = qobject_cast<QScrollArea*>(grids);
    const int gridsWhole = scroll && scroll->widget() ? scroll->widget()->sizeHint().height() : grids->sizeHint().height();
    const int gridsLeast = grids->minimumSizeHint().expandedTo(grids->minimumSize()).height();
    // The report and the long pages (the aspect views, the formula sets, the houses) read better
    // with room: they get three fifths of the column; the short lists leave the grids whole.
    constexpr int kRoomyPage = 120;
    const bool wantsRoom = page && (tabWheelTables->currentIndex() == 2 || page->minimumSizeHint().height() > kRoomyPage);
    int gridsShare = wantsRoom ? std::min(gridsWhole, total * 2 / 5) : std::min(gridsWhole, total - pagesLeast);
    const int gridsAtLeast = std::min(gridsLeast, total - pagesLeast);
    gridsShare = std::max(gridsShare, gridsAtLeast);
    split->setSizes({gridsShare, total - gridsShare});
    // The report pane keeps about fifteen lines to read under the bars and tabs that
    // stand over it on its page (the pane's own toolbars, the report and browser
    // tabs): the grids give way for it, down to their least. The bars are measured
    // as the shown page is now laid out (the splitter lays it out at once).
    constexpr int kReadingPane = 260;
    if (tabWheelTables->currentIndex() != 2 || !rtfText || !rtfText->isVisible() || !page->isAncestorOf(rtfText) ||
        rtfText->height() <= 0)
        return;
    const int bars = tabWheelTables->height() - rtfText->height();
    const int reading = std::max(std::min(gridsShare, total - bars - kReadingPane), gridsAtLeast);
    if (reading != gridsShare) split->setSizes({reading, total - reading});
}

QWidget* LayerControls::buildDistributionPanel(QWidget* parent) {
    FrameJaturang[5] = new QGroupBox(parent);
    FrameJaturang[5]->setObjectName(Indexed("FrameJaturang", 5));
    auto* outer = new QGridLayout(FrameJaturang[5]);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);
    // Each view is a frame with its caption label on top and its counts under it;
    // the captions in label order, and the frame of each.
    const char16_t* captions[7] = {u"Radix-Transit", u"Transit-Transit", u"ธาตุ", u"คุณะ", u"เพศ", u"เรือน", u"ตรีโกณ"};
    const int frameOfCaption[7] = {1, 0, 2, 3, 4, 6, 7};
    std::array<QGridLayout*, 8> grids{};
    for (int i = 0; i < 7; ++i) {
        const int f = frameOfCaption[i];
        auto* frame = new QGroupBox(FrameJaturang[5]);
        frame->setObjectName(Indexed("FrameJaturang", f));
        FrameJaturang[size_t(f)] = frame;
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(3, 2, 3, 2);
        column->setSpacing(1);
        auto* caption = new QLabel(QString::fromUtf16(captions[i]), frame);
        caption->setObjectName(Indexed("lblRadixTransit", i));
        caption->setAlignment(Qt::AlignCenter);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        if (i != 4) {
            caption->setCursor(Qt::PointingHandCursor);
            caption->setToolTip(QStringLiteral("คลิกเพื่อสลับตาราง"));
        }
        caption->installEventFilter(this);
        lblRadixTransit[size_t(i)] = caption;
        column->addWidget(caption);
        grids[size_t(f)] = new QGridLayout;
        grids[size_t(f)]->setContentsMargins(0, 0, 0, 0);
        grids[size_t(f)]->setHorizontalSpacing(4);
        grids[size_t(f)]->setVerticalSpacing(0);
        column->addLayout(grids[size_t(f)]);
        column->addStretch(1);
    }
    auto label = [this](int i, QWidget* frame) {
        auto* l = new QLabel(frame);
        l->setObjectName(Indexed("lblRectangle", i));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(14);
        lblRectangle[size_t(i)] = l;
        return l;
    };
    // A square of quadrants as the chart shows them (MC above, AS to the left):
    // houses 10-12 and 7-9 above, 1-3 and 4-6 below, the hemisphere sums beside
    // and under them.
    auto square = [&](int frame, int base, int column) {
        QGridLayout* g = grids[size_t(frame)];
        QWidget* w = FrameJaturang[size_t(frame)];
        g->addWidget(label(base + 0, w), 0, column);
        g->addWidget(label(base + 1, w), 0, column + 1);
        g->addWidget(label(base + 4, w), 0, column + 2);
        g->addWidget(label(base + 2, w), 1, column);
        g->addWidget(label(base + 3, w), 1, column + 1);
        g->addWidget(label(base + 5, w), 1, column + 2);
        g->addWidget(label(base + 6, w), 2, column);
        g->addWidget(label(base + 7, w), 2, column + 1);
    };
    // The radix view: the radix quadrants and the transit factors in them.
    square(1, 0, 0);
    grids[1]->setColumnMinimumWidth(3, 8);
    square(1, 8, 4);
    // The transit view: the transit factors in the transit quadrants.
    square(0, 16, 0);

    // The kind views: one row per kind, radix and transit side by side.
    QFont glyphs(shell::kGlyphFontFamily);
    auto kinds = [&](int frame, const std::vector<QString>& rows, const std::vector<std::pair<int, int>>& labels,
                     bool glyphCaptions) {
        QGridLayout* g = grids[size_t(frame)];
        QWidget* w = FrameJaturang[size_t(frame)];
        g->addWidget(new QLabel(QStringLiteral("R"), w), 0, 1, Qt::AlignCenter);
        g->addWidget(new QLabel(QStringLiteral("T"), w), 0, 2, Qt::AlignCenter);
        for (size_t r = 0; r < rows.size(); ++r) {
            auto* caption = new QLabel(rows[r], w);
            if (glyphCaptions) caption->setFont(glyphs);
            g->addWidget(caption, int(r) + 1, 0);
            g->addWidget(label(labels[r].first, w), int(r) + 1, 1);
            g->addWidget(label(labels[r].second, w), int(r) + 1, 2);
        }
    };
    auto sign = [](int s) { return QString(platform::GlyphChar(178 + s)); };
    kinds(2, {sign(0), sign(1), sign(2), sign(3)}, {{24, 25}, {26, 27}, {28, 29}, {30, 31}}, true);
    kinds(3, {sign(0), sign(1), sign(2)}, {{32, 33}, {34, 35}, {36, 37}}, true);
    kinds(4, {sign(0), sign(1)}, {{38, 39}, {40, 41}}, true);
    kinds(6, {QStringLiteral("1,4,7,10"), QStringLiteral("2,5,8,11"), QStringLiteral("3,6,9,12")},
          {{47, 46}, {45, 44}, {43, 42}}, false);
    kinds(7, {QStringLiteral("1,5,9"), QStringLiteral("3,7,11"), QStringLiteral("2,6,10"), QStringLiteral("4,8,12")},
          {{55, 54}, {53, 52}, {51, 50}, {49, 48}}, false);

    CheckTransNep = new QCheckBox(QStringLiteral("นับดาวสมมุติ"), FrameJaturang[5]);
    CheckTransNep->setObjectName(QStringLiteral("CheckTransNep"));
    CheckTransNep->setToolTip(QStringLiteral("นับดาวสมมุติ (CU..PO) ในตารางด้วย"));
    connect(CheckTransNep, &QCheckBox::clicked, this, [this] { CheckTransNep_Click(); });

    // The views of a pair share one place, the upper one (0, 7, 6) painted over the
    // other while it shows; the upper ones start hidden. The quadrant views on top,
    // the three kind places in one row under them, then the counting box.
    outer->addWidget(FrameJaturang[1], 0, 0, 1, 3);
    outer->addWidget(FrameJaturang[0], 0, 0, 1, 3);
    outer->addWidget(FrameJaturang[2], 1, 0);
    outer->addWidget(FrameJaturang[7], 1, 0);
    outer->addWidget(FrameJaturang[3], 1, 1);
    outer->addWidget(FrameJaturang[6], 1, 1);
    outer->addWidget(FrameJaturang[4], 1, 2);
    outer->addWidget(CheckTransNep, 2, 0, 1, 3);
    outer->setRowStretch(3, 1);
    outer->setColumnStretch(3, 1);
    for (int upper : {0, 7, 6}) {
        FrameJaturang[size_t(upper)]->setAutoFillBackground(true);
        FrameJaturang[size_t(upper)]->raise();
        FrameJaturang[size_t(upper)]->hide();
    }
    return FrameJaturang[5];
}

void LayerControls::lblRadixTransit_Click(int index) {
    switch (index) {
    case 0: FrameJaturang[0]->show(); break;
    case 1: FrameJaturang[0]->hide(); break;
    case 2: FrameJaturang[7]->show(); break;
    case 6: FrameJaturang[7]->hide(); break;
    case 3: FrameJaturang[6]->show(); break;
    case 5: FrameJaturang[6]->hide(); break;
    default: break;   // 4, the polarity view, has no pair
    }
}

bool LayerControls::TablesPageShown() const {
    return tabWheelTables && (tabWheelTables->currentIndex() == 0 || tabWheelTables->currentIndex() == 1);
}

void LayerControls::relistAllRings() {
    ChartTables& t = picture_.tables();
    for (int ring = 0; ring <= 2; ++ring) ListDeclinations(main_.state(), t, ring);
    RefreshTables();
}

void LayerControls::CheckTransNep_Click() {
    picture_.tables().CheckTransNep = CheckTransNep->isChecked();
    relistAllRings();
}

void LayerControls::RefreshTables() {
    if (!lvwDeclination) return;
    const ChartTables& t = picture_.tables();
    for (size_t i = 0; i < lblRectangle.size(); ++i)
        if (lblRectangle[i] && lblRectangle[i]->text() != t.lblRectangle[i]) lblRectangle[i]->setText(t.lblRectangle[i]);
    // The rows stand in the order the tables give them (factor order, or the one a
    // header click chose). They are rewritten in place and only the cells whose text
    // changed are set, so a refresh repaints only what it changed; only a change in
    // the number of rows rebuilds the list.
    const auto& rows = t.lvwDeclination;
    if (lvwDeclination->topLevelItemCount() != int(rows.size())) {
        lvwDeclination->clear();
        for (size_t i = 0; i < rows.size(); ++i) new QTreeWidgetItem(lvwDeclination);
    }
    QFont glyphs(shell::kGlyphFontFamily);
    for (size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = lvwDeclination->topLevelItem(int(i));
        for (int c = 1; c < 7; ++c)
            if (item->text(c) != rows[i].sub[size_t(c)]) item->setText(c, rows[i].sub[size_t(c)]);
        // Rows made by the grids' own refresh get the page's fonts and alignment once.
        if (item->data(1, Qt::FontRole).isNull()) {
            item->setFont(1, glyphs);
            item->setTextAlignment(1, Qt::AlignCenter);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

void LayerControls::lblHouseText_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (index != 2) return;
    if (button == Qt::LeftButton)
        ShowPlanetsInSigns(modifiers & Qt::ShiftModifier ? 2 : 0);
    else if (button == Qt::RightButton)
        ShowPlanetsInSigns(1);
}

void LayerControls::ShowPlanetsInSigns(int ring) {
    if (!rtfText) return;
    rtfText->clear();
    rtfText->setPlainText(PlanetsInSignsText(main_.state(), ring, [](int c1, int c2) {
        return store::LookupFormulaPair(c1, c2);
    }));
    // The report page comes to the front, and the report on it (the pane may stand
    // on the report's sub-tab).
    for (int i = 0; i < tabWheelTables->count(); ++i)
        if (tabWheelTables->widget(i)->isAncestorOf(rtfText)) {
            tabWheelTables->setCurrentIndex(i);
            break;
        }
    if (auto* sub = main_.findChild<QTabWidget*>(QStringLiteral("SSTab3"))) sub->setCurrentIndex(0);
}

bool LayerControls::eventFilter(QObject* watched, QEvent* event) {
    // The chart column is shared out anew whenever its height changes (a drag of
    // its handle holds until then).
    if (tabWheelTables && watched == tabWheelTables->parentWidget()) {
        // After the splitter has laid out its new height itself.
        if (event->type() == QEvent::Resize && static_cast<QResizeEvent*>(event)->oldSize().height() != static_cast<QWidget*>(watched)->height())
            QMetaObject::invokeMethod(this, &LayerControls::ShareChartColumn, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    if (watched == &picture_) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) layOutOnPicture();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < int(lblRadixTransit.size()); ++i)
            if (watched == lblRadixTransit[size_t(i)]) {
                lblRadixTransit_Click(i);
                return true;
            }
    if (watched == lblHouseText2 && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        lblHouseText_MouseDown(2, m->button(), m->modifiers());
        return true;
    }
    for (int i = 6; i <= 18; ++i) {
        if (watched != imgCircle[size_t(i)]) continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            // One click and one double-click, as the button's design has it: the
            // second press does not switch the layer back.
            imgCircle_DblClick(i);
            return true;
        }
        if (i == 7 && (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip)) {
            picture_.redraw().imgCircle_MouseMove(7, link_.formulaState.SpecialPointFormulas[9]);
            const QString& name = picture_.wheelState().imgCircle[7].toolTip;
            imgCircle[7]->setToolTip(name.isEmpty() ? QStringLiteral("จุดพิเศษ") : name);
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace wheel
