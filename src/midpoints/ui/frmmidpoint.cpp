#include "midpoints/ui/frmmidpoint.h"
#include "wheel/aspectlines.h"
#include "midpoints/ui/frmmidpointlisting.h"
#include "midpoints/ui/frmmidpointzoom.h"
#include "midpoints/ui/frmmidpointbirth.h"

#include "midpoints/ui/frmmidpointana.h"

#include "engine/nametables.h"
#include "engine/texts.h"
#include "platform/encoding.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/textfit.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "shell/windowplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/wheelstate.h"

#include <QAction>
#include <QDrag>
#include <QKeyEvent>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalBlocker>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <vector>

namespace midpointsui {

namespace {

using shellui::GlyphFont;
using shellui::PlaceInTwips;

using shellui::Hourglass;

using shellui::Indexed;
using shellui::TwipsToPixels;

// The client area the places below are given in (twips).
constexpr int kClientWidth = 3330;
constexpr int kClientHeight = 8145;



// The seventeen columns of both lists: titles and widths in twips (0 hides one).
constexpr int kFormulaColumnCount = 17;
constexpr const char16_t* kColumnTitles[kFormulaColumnCount] = {
    u"", u"FormulaID", u"   Star", u"360", u"45", u"22.5", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" "};
constexpr int kColumnWidths[kFormulaColumnCount] = {260, 0, 950, 670, 580, 580, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Titles of the value columns of lvwFormula while a special list is shown.
constexpr const char16_t* kSpecialTitles[3] = {u"360", u"360", u"Orb"};

constexpr int kTwipsPerPixel = 15;
// The height the window was designed at (twips, with its frame).
constexpr int kDesignHeight = 8670;

// The toolbars' own small pictures: a short text drawn into an icon.
QIcon TextIcon(const QString& text) { return shellui::TextIcon(text, 14, 0.5, 2, text.size() > 1 ? 7 : 10); }

// A toolbar of small buttons packed into its narrow place (after its buttons were added).
void PackToolbar(QToolBar* bar) {
    shellui::PackToolbar(bar, 3);
    bar->setIconSize(QSize(14, 14));
}

// The toolkit's colour numbers are blue-green-red.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

struct OptionPlace {
    int index;
    int left, top, width, height;
};
// Places of the formula type buttons inside Frame2 (there is no button 19).
constexpr OptionPlace kOptionPlaces[] = {
    {0, 30, 195, 585, 225},    {1, 840, 420, 855, 225},   {2, 1140, 195, 660, 225},  {3, 840, 645, 915, 225},
    {4, 1860, 180, 645, 255},  {5, 1695, 405, 735, 255},  {6, 30, 1125, 780, 225},   {7, 30, 645, 795, 225},
    {8, 30, 885, 765, 225},    {9, 1695, 645, 735, 255},  {10, 675, 195, 360, 225},  {11, 840, 885, 915, 225},
    {12, 795, 1350, 825, 255}, {13, 1695, 870, 735, 255}, {14, 1650, 1365, 810, 225}, {15, 840, 1125, 870, 225},
    {16, 30, 1350, 750, 255},  {17, 1695, 1125, 810, 225}, {18, 2310, 1365, 210, 225}, {20, 30, 420, 795, 225},
};

}  // namespace

frmMidpoint::frmMidpoint(const shellui::ToolContext& context) : shellui::ToolWindow(context) {
    setWindowTitle(QStringLiteral("Formular Listing"));
    buildControls();
    shellui::FitCaptionsToText(this);
    layOutTypeRows();
}

frmMidpoint::~frmMidpoint() = default;

void frmMidpoint::buildControls() {
    resize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    // The controls are placed for an 8-point face: the captions of the type buttons
    // fit their places only at that size.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    Toolbar7 = new QToolBar(this);
    Toolbar7->setObjectName(QStringLiteral("Toolbar7"));
    PlaceInTwips(Toolbar7, 30, 15, 1035, 330);
    const char16_t* ringTips[4] = {u"", u"Radix", u"SolarArc", u"Transit"};
    const char* ringIcons[4] = {"", "r", "v", "t"};
    for (int b = 1; b <= 3; ++b) {
        QAction* a = Toolbar7->addAction(TextIcon(QString::fromLatin1(ringIcons[b])), QString::fromUtf16(ringTips[b]));
        a->setObjectName(Indexed("Toolbar7", b));
        a->setToolTip(QString::fromUtf16(ringTips[b]));
        a->setCheckable(true);
        Toolbar7Buttons[size_t(b)] = a;
    }
    Toolbar7Buttons[1]->setChecked(true);
    PackToolbar(Toolbar7);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    PlaceInTwips(Toolbar1, 1065, 15, 1380, 330);
    const char16_t* toolTips[6] = {u"", u"Refresh", u"Filter", u"Copy & Paste", u"กรองค่าเท่ากับโค้งสุริยาตร์",
                                   u"ส่งออกเป็น Text File"};
    const char16_t* toolTexts[6] = {u"", u"R", u"F", u"C", u"v", u"E"};
    for (int b = 1; b <= 5; ++b) {
        QAction* a = Toolbar1->addAction(TextIcon(QString::fromUtf16(toolTexts[b])), QString::fromUtf16(toolTips[b]));
        a->setObjectName(Indexed("Toolbar1", b));
        a->setToolTip(QString::fromUtf16(toolTips[b]));
        Toolbar1Buttons[size_t(b)] = a;
    }
    Toolbar1Buttons[2]->setCheckable(true);
    PackToolbar(Toolbar1);
    Toolbar1Buttons[1]->setEnabled(false);

    cboHarmonic = new QComboBox(this);
    cboHarmonic->setObjectName(QStringLiteral("cboHarmonic"));
    cboHarmonic->setEditable(true);
    cboHarmonic->setInsertPolicy(QComboBox::NoInsert);
    cboHarmonic->setToolTip(QStringLiteral("คลิ๊กเลือก Harmonic หรือป้อนตัวเลของศา กด Enter"));
    PlaceInTwips(cboHarmonic, 2490, 30, 840, 315);

    Frame2 = new QGroupBox(QStringLiteral("สมการ"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    PlaceInTwips(Frame2, 30, 300, 2565, 1635);
    for (const OptionPlace& p : kOptionPlaces) {
        const midpoints::FormulaTypeProfile* profile = midpoints::ProfileOf(p.index);
        auto* o = new QRadioButton(profile ? QString::fromUtf16(profile->caption) : QString(), Frame2);
        o->setObjectName(Indexed("OptFormula", p.index));
        if (profile && *profile->toolTip) o->setToolTip(QString::fromUtf16(profile->toolTip));
        PlaceInTwips(o, p.left, p.top, p.width, p.height);
        OptFormula[size_t(p.index)] = o;
    }
    OptFormula[0]->setChecked(true);
    // Narrow places: the captions stand close to their circles.
    Frame2->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
    CheckMirror = new QCheckBox(QStringLiteral("(A/B)"), Frame2);
    CheckMirror->setObjectName(QStringLiteral("CheckMirror"));
    PlaceInTwips(CheckMirror, 30, 420, 780, 210);
    CheckMirror->hide();

    chkTransNeptune = new QCheckBox(this);
    chkTransNeptune->setObjectName(QStringLiteral("chkTransNeptune"));
    chkTransNeptune->setChecked(true);
    PlaceInTwips(chkTransNeptune, 2595, 915, 195, 255);

    auto label = [this](const char* name, int l, int t, int w, int h) {
        auto* x = new QLabel(this);
        x->setObjectName(QString::fromLatin1(name));
        PlaceInTwips(x, l, t, w, h);
        return x;
    };
    imgStar = label("imgStar", 2595, 675, 210, 210);
    imgStar->setFont(GlyphFont(11.25));
    imgStarTemp = label("imgStarTemp", 2520, 675, 210, 210);
    imgStarTemp->hide();
    lblAngle = label("lblAngle", 2730, 345, 570, 210);
    lbl45 = label("lbl45", 2850, 525, 450, 210);
    lbl2230 = label("lbl2230", 2850, 705, 450, 210);
    for (QLabel* l : {lblAngle, lbl45, lbl2230}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CheckMod = new QCheckBox(this);
    CheckMod->setObjectName(QStringLiteral("CheckMod"));
    CheckMod->setToolTip(QStringLiteral("แสดงเฉพาะมุมกุม (0 องศา)"));
    PlaceInTwips(CheckMod, 2595, 1185, 225, 210);
    CheckFilter = new QCheckBox(this);
    CheckFilter->setObjectName(QStringLiteral("CheckFilter"));
    PlaceInTwips(CheckFilter, 45, 1980, 195, 195);
    CheckFilter->hide();
    lblCount = label("lblCount", 2550, 1440, 330, 195);
    lblChkOrb[0] = label("lblChkOrb(0)", 2610, 1695, 300, 195);
    lblChkOrb[0]->setText(QStringLiteral("Orb"));
    lblChkOrb[0]->setCursor(Qt::SizeHorCursor);
    lblChkOrb[1] = label("lblChkOrb(1)", 2850, 930, 480, 195);
    lblChkOrb[1]->setFont(GlyphFont(8));
    Label1 = label("Label1", 2835, 1140, 525, 210);
    Label1->setFont(GlyphFont(11.25, true));
    Label1->setText(QString(platform::GlyphChar(226)));

    txtFormula = new QLineEdit(QString::number(midpoints::kDefaultOrbMinutes), this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    PlaceInTwips(txtFormula, 2880, 1665, 420, 255);

    auto button = [this](const QString& name, const QString& text, const QString& tip, int l, int t, int w, int h) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        PlaceInTwips(b, l, t, w, h);
        return b;
    };
    cmdSpacial[0] = button(Indexed("cmdSpacial", 0), QStringLiteral("/"), QStringLiteral("r A+B-C=r A/B//C "), 3120,
                           1410, 195, 255);
    cmdSpacial[1] = button(Indexed("cmdSpacial", 1), QStringLiteral("="), QStringLiteral("A/B=C"), 2895, 1410, 210, 255);
    cmdSolarArc = button(QStringLiteral("cmdSolarArc"), QStringLiteral("v"),
                         QStringLiteral("ตั้งดวงจร+โค้งตามค่าองศา(ไม่เกิน 90)"), 3015, 1095, 270, 270);
    cmdCloseCircuit = button(QStringLiteral("cmdCloseCircuit"), QStringLiteral("="),
                             QStringLiteral("กรองเฉพาะสมการที่มีปัจจัยซ้ำกัน"), 2580, 375, 255, 270);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("V"), {}, 3075, 1965, 240, 255);
    QFont black(QStringLiteral("Arial Black"));
    black.setPointSize(8);
    Command1->setFont(black);

    auto list = [this](const char* name, bool filterList, int height) {
        auto* v = new QTableView(this);
        v->setObjectName(QString::fromLatin1(name));
        auto* model = new FormulaModel(FormulaColumns(filterList), v);
        v->setModel(model);
        shellui::SetUpGlyphList(v);  // rows as high as the glyphs' line, the filter list's ticks included
        for (int c = 0; c < kFormulaColumnCount; ++c) {
            const int width = FormulaColumnWidthTwips(c);
            model->setColumnShown(c, width != 0);
            if (width == 0) v->setColumnHidden(c, true);
            else v->setColumnWidth(c, TwipsToPixels(width));
        }
        PlaceInTwips(v, 15, 1950, 3300, height);
        return std::pair{v, model};
    };
    std::tie(lvwFormula, formulaModel_) = list("lvwFormula", false, 4410);
    std::tie(lvwFilter, filterModel_) = list("lvwFilter", true, 4425);
    lvwFilter->hide();
    // "V" stands over the lists' top right corner.
    Command1->raise();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    PlaceInTwips(ProgressBar1, 30, 1965, 3270, 225);
    ProgressBar1->hide();

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceInTwips(txtResult, 15, 6390, 3285, 1710);

    connectWindowControls();
    connectFilterControls();
}

void frmMidpoint::layOutTypeRows() {
    // The caption's place as the style draws it: a Thai caption stands taller than the
    // 8-point one the design's first row was placed under.
    QStyleOptionGroupBox option;
    option.initFrom(Frame2);
    option.text = Frame2->title();
    option.textAlignment = Frame2->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = Frame2->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, Frame2);
    // The six rows of the design (their tops lie within a few twips of one another), each
    // as high as its tallest caption needs, from a pixel below the caption down; the
    // mirror box stands in the second row, as designed, over the place of button 20.
    constexpr int kRows = 6;
    const auto rowOf = [](int topTwips) { return std::clamp((topTwips - 80) / 235, 0, kRows - 1); };
    const auto need = [](const QWidget* w) {
        return QSize(std::max(w->sizeHint().width(), shellui::CaptionNeed(w).width()),
                     std::max({w->height(), w->sizeHint().height(), shellui::CaptionNeed(w).height()}));
    };
    std::array<std::vector<QWidget*>, kRows> rows;
    std::array<int, kRows> heights{};
    for (const OptionPlace& p : kOptionPlaces) {
        QWidget* w = OptFormula[size_t(p.index)];
        const size_t r = size_t(rowOf(p.top));
        rows[r].push_back(w);
        heights[r] = std::max(heights[r], need(w).height());
    }
    int y = std::max(caption.bottom() + 2, 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Left to right, each whole and a pixel clear of the one before: a button wider
        // than its caption gives up the room, else the next one moves on.
        std::sort(rows[r].begin(), rows[r].end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        QWidget* before = nullptr;
        for (QWidget* w : rows[r]) {
            w->setGeometry(w->x(), y, std::max(w->width(), need(w).width()), heights[r]);
            if (before && w->x() < before->geometry().right() + 2) {
                before->resize(std::max(need(before).width(), w->x() - 1 - before->x()), before->height());
                if (w->x() < before->geometry().right() + 2) w->move(before->geometry().right() + 2, y);
            }
            before = w;
        }
        // A row that would reach the box's frame gives up the room its buttons do not
        // need, from the right end back, and stays a pixel clear of the frame's line.
        const int limit = Frame2->width() - 3;
        if (!rows[r].empty() && rows[r].back()->geometry().right() > limit) {
            int right = limit;
            for (auto it = rows[r].rbegin(); it != rows[r].rend(); ++it) {
                QWidget* w = *it;
                w->resize(need(w).width(), heights[r]);
                w->move(std::max(0, std::min(w->x(), right - w->width() + 1)), y);
                right = w->x() - 2;
            }
        }
        if (r == 1) CheckMirror->setGeometry(CheckMirror->x(), y, CheckMirror->width(), heights[r]);
        y += heights[r];
    }
    // The box holds its last row above its frame's lower line, and the lists and what
    // stands with them start below the box: they move down by what it grew, and the
    // window grows with them.
    Frame2->resize(Frame2->width(), y + 2);
    const int listsTop = lvwFormula->y();
    const int grow = Frame2->geometry().bottom() + 1 - listsTop;
    if (grow <= 0) return;
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w != Frame2 && w->y() >= listsTop)
            w->move(w->x(), w->y() + grow);
    listShift_ = grow;
    resize(width(), height() + grow);
}

void frmMidpoint::connectWindowControls() {
    for (int b = 1; b <= 3; ++b)
        connect(Toolbar7Buttons[size_t(b)], &QAction::triggered, this, [this, b] { Toolbar7_ButtonClick(b); });
    for (const OptionPlace& p : kOptionPlaces) {
        const int index = p.index;
        connect(OptFormula[size_t(index)], &QRadioButton::clicked, this, [this, index] { OptFormula_Click(index); });
    }
    connect(CheckMirror, &QCheckBox::clicked, this, [this] { CheckMirror_Click(); });
    connect(chkTransNeptune, &QCheckBox::clicked, this, [this] { chkTransNeptune_Click(); });
    connect(cboHarmonic, qOverload<int>(&QComboBox::activated), this, [this](int i) { cboHarmonic_Click(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdCloseCircuit, &QPushButton::clicked, this, [this] { cmdCloseCircuit_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdSpacial[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSpacial_Click(i); });
    lvwFormula->horizontalHeader()->setSectionsClickable(true);
    connect(lvwFormula->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { lvwFormula_ColumnClick(logical + 1); });
    // The combo takes typed moduli (no completion: "1" is not "16") and the
    // captions dropped on it.
    cboHarmonic->setCompleter(nullptr);
    for (QWidget* w : {static_cast<QWidget*>(cboHarmonic), static_cast<QWidget*>(cboHarmonic->lineEdit())}) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    for (QLabel* source : {imgStar, lblAngle, lbl45, lbl2230}) {
        source->installEventFilter(this);
        source->setCursor(Qt::OpenHandCursor);
    }
}

// ---------------------------------------------------------------- columns

shellui::RowColumns<midpoints::FormulaRow> FormulaColumns(bool filterList) {
    using midpoints::FormulaRow;
    using engine::SortKey;
    using engine::SortKind;
    auto columns = shellui::RowColumns<FormulaRow>(size_t(kFormulaColumnCount));
    QString (*const subItem)(const FormulaRow&, int) =
        filterList ? &midpoints::FilterSubItemText : &midpoints::SubItemText;
    for (int c = 0; c < kFormulaColumnCount; ++c) {
        shellui::RowColumn<FormulaRow>& column = columns[size_t(c)];
        column.header = c == 0 ? QString(platform::GlyphChar(149)) : QString::fromUtf16(kColumnTitles[c]);
        // Column 1 shows the always empty item text (and the filter list's tick);
        // column k shows sub-item k - 1.
        if (c > 0) column.text = [subItem, c](const FormulaRow& r) { return subItem(r, c); };
        if (c >= 3 && c <= 5) column.align = int(Qt::AlignRight | Qt::AlignVCenter);
    }
    columns[0].checkBox = filterList;
    columns[0].headerFont = shell::TextWithSymbolsFont(QApplication::font());
    // The figures ("360", "22:30") in the list's own symbol font, whose narrow figures
    // fit the columns' widths; a word ("Star") in the program's letters.
    for (int c = 1; c < kFormulaColumnCount; ++c)
        columns[size_t(c)].headerFont = shellui::HeaderIsWord(columns[size_t(c)].header)
                                            ? shellui::RowTableModelBase::PlainHeaderFont()
                                            : QVariant(shellui::GlyphFont(9));
    // The formula text: glyphs of the symbol font, coloured by the row's personal points.
    columns[2].font = [](const FormulaRow&) -> QVariant { return shell::TextWithSymbolsFont(QApplication::font()); };
    columns[2].foreground = [](const FormulaRow& r) -> QVariant {
        return r.colour >= 0 ? QVariant(ToolkitColour(r.colour)) : QVariant();
    };
    // The sort keys as numbers ordered as their texts compare (midpoints::SortFormulaRows):
    // the row key (column 2) and the values of columns 4..6 (their hidden sub-items
    // 6..8 in columns 7..9); column 14's text key orders as the text.
    columns[1].sortKind = SortKind::Number;
    columns[1].sortKey = [](const FormulaRow& r) { return SortKey::OfNumber(midpoints::RowKeyNumber(r)); };
    for (int c = 6; c <= 8; ++c) {
        columns[size_t(c)].sortKind = SortKind::Number;
        columns[size_t(c)].sortKey = [c](const FormulaRow& r) { return SortKey::OfNumber(r.cols[size_t(c - 6)]); };
    }
    return columns;
}

int FormulaColumnWidthTwips(int column) {
    return column >= 0 && column < kFormulaColumnCount ? kColumnWidths[column] : 0;
}

// ---------------------------------------------------------------- the lists

void frmMidpoint::showRows(midpoints::FormulaList list) {
    s_.triples = list.triples;
    formulaModel_->setRows(std::move(list.rows));
    // A new list is read from its first row.
    lvwFormula->scrollToTop();
}

void frmMidpoint::setColumnTitles(const midpoints::ColumnModuli& m, bool specialTitles) {
    for (int i = 0; i < 3; ++i) {
        filterModel_->setHeaderText(3 + i, m.titles[size_t(i)]);
        formulaModel_->setHeaderText(3 + i, specialTitles ? QString::fromUtf16(kSpecialTitles[i]) : m.titles[size_t(i)]);
    }
}

// ---------------------------------------------------------------- opening

void frmMidpoint::Load() {
    s_ = MidpointWindowState{};
    // 2. The width the window keeps, and what its height lacks of the design height.
    s_.FixedWidth = width();
    s_.HeightCorrection = kDesignHeight - height() * kTwipsPerPixel;
    setFixedWidth(s_.FixedWidth);
    // No lower than the lists at their least height in either layout.
    const int correction = s_.HeightCorrection;
    setMinimumHeight(TwipsToPixels(shellui::LeastHeightForList(
        [correction](int h, bool expanded) { return FormulaListLayout(h, correction, expanded).listHeight; },
        kMinimumListHeight)));
    // 3. Beside the main window.
    // A maximised main window stays where it is.
    shellui::PlaceBesideMain(this, context());
    // 4. The text box in the options' font size.
    {
        QFont f = txtResult->font();
        f.setPointSize(std::max(1, context().session.options().FontSize));
        txtResult->setFont(f);
    }
    // 6. The orb label's glyphs.
    lblChkOrb[1]->setText(QString(platform::GlyphChar(204)) + platform::GlyphChar(205) + platform::GlyphChar(206));
    // 8. The harmonics, "16" chosen.
    cboHarmonic->clear();
    for (const midpoints::HarmonicItem& item : midpoints::kHarmonicItems) cboHarmonic->addItem(QString::fromUtf16(item.item));
    cboHarmonic->setMaxVisibleItems(20);
    cboHarmonic->setCurrentIndex(midpoints::kHarmonicStartIndex);
    // The same-as button is live only when its window is registered with the tool windows.
    cmdCloseCircuit->setEnabled(shellui::ToolWindows().IsRegistered(shell::windows::frmMidpointAna));
    // 9, 10. Type A/B of the radix, sorted by the 360-degree value.
    RefreshFormulaList();
    // 12. The point: the radix glyph of AR at 0.
    showPointGlyph(0, 0);
    s_.txtStar = QStringLiteral("0");
    s_.txtSumpus = QStringLiteral("0");
    lblAngle->setText(engine::FormatDegMin(0));
    ShowPointInColumns();   // lblAngle changed
    // A new natal chart resets the point and the filter (not the list).
    connect(&context().session, &shell::ChartSession::chartStale, this, [this](int ring) {
        if (ring == 0) NatalReset();
    });
}

void frmMidpoint::QueryUnload() {
    if (shellui::ToolWindow* same = shellui::ToolWindows().Window(shell::windows::frmMidpointAna)) same->close();
    s_.SameAsWindowShown = false;
}

void frmMidpoint::resizeEvent(QResizeEvent* event) {
    shellui::ToolWindow::resizeEvent(event);
    // Form_Resize: the width is held (setFixedWidth at open); the lists follow the height.
    if (s_.FixedWidth > 0 && !isMinimized()) LayoutLists();
}

ListLayout FormulaListLayout(int heightTwips, int heightCorrection, bool expanded) {
    ListLayout l;
    l.listHeight = expanded ? heightTwips - 4350 + 1860 + heightCorrection
                            : heightTwips - 2420 - 1860 + heightCorrection;
    l.resultTop = l.listHeight + (expanded ? 2500 : 1980);
    l.listHeight = std::max(l.listHeight, kMinimumListHeight);
    return l;
}

void frmMidpoint::LayoutLists() {
    const ListLayout l = FormulaListLayout(height() * kTwipsPerPixel, s_.HeightCorrection, s_.LayoutExpanded);
    for (QTableView* v : {lvwFormula, lvwFilter})
        v->setGeometry(v->x(), v->y(), v->width(), TwipsToPixels(l.listHeight));
    txtResult->move(txtResult->x(), TwipsToPixels(l.resultTop) + listShift_);
}

bool frmMidpoint::mirrorTicked() const { return CheckMirror->isChecked(); }

void frmMidpoint::Command1_Click() {
    s_.LayoutExpanded = !s_.LayoutExpanded;
    LayoutLists();
}

void frmMidpoint::cmdCloseCircuit_Click() {
    Hourglass busy;
    shellui::ToolWindowRegistry& tools = shellui::ToolWindows();
    if (!tools.IsRegistered(shell::windows::frmMidpointAna)) return;
    shellui::ToolWindow* same = tools.Window(shell::windows::frmMidpointAna);
    // The window is kept over this one, so in sight whenever it is on the screen: the
    // button closes it then. Minimised by itself, it is out of sight, and the button
    // brings it back instead of closing what the user cannot see.
    const bool outOfSight = same && (!same->isVisible() || (same->windowState() & Qt::WindowMinimized));
    if (s_.SameAsWindowShown && !outOfSight) {
        s_.SameAsWindowShown = false;
        if (same) same->close();
    } else {
        s_.SameAsWindowShown = true;
        tools.Show(shell::windows::frmMidpointAna);
    }
}

// ---------------------------------------------------------------- the main window

const engine::ChartState* frmMidpoint::chart() const { return &context().session.state(); }

midpoints::FormulaRequest frmMidpoint::request() const {
    midpoints::FormulaRequest q;
    q.type = s_.FormulaType;
    for (int b = 1; b <= 3; ++b) q.ringButtons[size_t(b - 1)] = Toolbar7Buttons[size_t(b)]->isChecked();
    q.listRing = s_.ListRing;
    q.checkMirror = CheckMirror->isChecked();
    q.transNeptune = chkTransNeptune->isChecked();
    q.specialListActive = s_.SpecialListActive;
    q.moduli = s_.moduli;
    q.sort = s_.sort;
    q.mainCheckMirror = context().session.view().CheckMirror;
    q.chkOrb2230 = context().readout.Boxes().chkOrb2230;
    q.directedShown = engine::RingShown(context().session.view(), 2);
    q.transitShown = engine::RingShown(context().session.view(), 1);
    for (int f = 0; f < engine::kFactorCount; ++f) {
        q.shown[size_t(f)] = context().readout.GlyphShown(wheel::SetR, f);
        q.mirrorShown[size_t(f)] = context().readout.GlyphShown(wheel::SetRM, f);
    }
    return q;
}

// ---------------------------------------------------------------- the lists

void frmMidpoint::takeModuli() {
    if (s_.TypedModulus) {
        const midpoints::TypedModulus typed = midpoints::ParseTypedModulus(cboHarmonic->currentText(), s_.moduli);
        if (typed.comboText != cboHarmonic->currentText()) cboHarmonic->setEditText(typed.comboText);
        s_.moduli = typed.moduli;
    } else {
        s_.moduli = midpoints::ModuliOfItem(cboHarmonic->currentIndex(), s_.moduli);
    }
}

void frmMidpoint::endOfList() {
    txtResult->clear();
    Toolbar1Buttons[1]->setEnabled(false);
    {
        const QSignalBlocker quiet(Toolbar1Buttons[2]);
        Toolbar1Buttons[2]->setChecked(false);
    }
    lvwFilter->hide();
    clearCheckFilter();
    CheckFilter->hide();
}

void frmMidpoint::clearCheckFilter() {
    // Clearing the box runs its handler (every filtered row unticked), as a click does.
    if (!CheckFilter->isChecked()) return;
    {
        const QSignalBlocker quiet(CheckFilter);
        CheckFilter->setChecked(false);
    }
    CheckFilter_Click();
}

midpoints::FormulaList frmMidpoint::buildList(BuildList build) {
    lvwFilter->hide();
    takeModuli();
    const engine::ChartState* c = chart();
    midpoints::FormulaList list;
    Hourglass busy;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    if (c) list = build(*c, request());
    ProgressBar1->setValue(midpoints::ProgressValue(list.triples));
    ProgressBar1->hide();
    return list;
}

void frmMidpoint::RefreshFormulaList() {
    Toolbar1Buttons[3]->setEnabled(false);
    midpoints::FormulaList list = buildList(&midpoints::RefreshFormulaList);
    const bool special = s_.FormulaType == 30 || s_.FormulaType == 31;
    setColumnTitles(s_.moduli, special);
    const int count = int(list.rows.size());
    showRows(std::move(list));
    if (special) lblCount->setText(QString::number(count));
    endOfList();
}

void frmMidpoint::ListSpecialFormula() {
    midpoints::FormulaList list = buildList(&midpoints::ListSpecialFormula);
    setColumnTitles(s_.moduli, true);
    const int count = int(list.rows.size());
    showRows(std::move(list));
    lblCount->setText(QString::number(count));
    endOfList();
}

void frmMidpoint::cmdSpacial_Click(int index) {
    if (index < 0 || index > 1) return;
    s_.FormulaType = 30 + index;
    s_.SpecialListActive = true;
    ListSpecialFormula();
    Toolbar1Buttons[5]->setEnabled(true);
}

// ---------------------------------------------------------------- type, ring, modulus

int frmMidpoint::pressedRingButtons() const {
    int n = 0;
    for (int b = 1; b <= 3; ++b) n += Toolbar7Buttons[size_t(b)]->isChecked() ? 1 : 0;
    return n;
}

void frmMidpoint::OptFormula_Click(int index) {
    const midpoints::FormulaTypeProfile* profile = midpoints::ProfileOf(index);
    if (!profile || index > 20) return;
    s_.SpecialListActive = false;
    s_.FormulaType = index;
    RefreshFormulaList();
    const bool mainMirror = context().session.view().CheckMirror;
    CheckMirror->setVisible((index == 0 || index == 10) && mainMirror);
    Toolbar1Buttons[5]->setEnabled(profile->exportButton && pressedRingButtons() < 2);
}

void frmMidpoint::Toolbar7_ButtonClick(int button) {
    if (button < 1 || button > 3) return;
    static constexpr int kTags[4] = {0, 0, 2, 1};
    if (Toolbar7Buttons[size_t(button)]->isChecked()) s_.ListRing = kTags[button];
    const bool b1 = Toolbar7Buttons[1]->isChecked(), b2 = Toolbar7Buttons[2]->isChecked(),
               b3 = Toolbar7Buttons[3]->isChecked();
    if (b1 && !b2 && !b3) s_.ListRing = 0;
    else if (!b1 && b2 && !b3) s_.ListRing = 2;
    else if (!b1 && !b2 && b3) s_.ListRing = 1;
    RefreshFormulaList();
    Toolbar1Buttons[5]->setEnabled(pressedRingButtons() < 2);
}

void frmMidpoint::CheckMirror_Click() {
    if (s_.FormulaType == 0 || s_.FormulaType == 10) RefreshFormulaList();
}

void frmMidpoint::chkTransNeptune_Click() { RefreshFormulaList(); }

void frmMidpoint::cboHarmonic_Click(int listIndex) {
    if (listIndex < 0 || listIndex >= cboHarmonic->count()) return;
    s_.TypedModulus = false;
    RefreshFormulaList();
    if (!s_.txtSumpus.isEmpty()) ShowPointInColumns();
}

void frmMidpoint::cboHarmonic_Enter() {
    s_.TypedModulus = true;
    RefreshFormulaList();
    if (!s_.txtSumpus.isEmpty()) ShowPointInColumns();
}

bool frmMidpoint::cboHarmonic_KeyPress(QChar typed) {
    const std::optional<QChar> key = midpoints::HarmonicKey(typed);
    if (!key) return false;
    if (*key == typed) return true;
    // The blank, "." and "/" are written as ":".
    cboHarmonic->lineEdit()->insert(QString(*key));
    return false;
}

bool frmMidpoint::cboHarmonic_DragDrop(const QString& sourceName, const QString& caption) {
    static const QString kSources[] = {QStringLiteral("imgStar"), QStringLiteral("lbl2230"), QStringLiteral("lbl45"),
                                       QStringLiteral("lblAngle")};
    if (std::find(std::begin(kSources), std::end(kSources), sourceName) == std::end(kSources)) return false;
    cboHarmonic->setEditText(caption);
    cboHarmonic_Enter();
    return true;
}

std::optional<shell::ControlPayload> frmMidpoint::CaptionDragSource(const QString& control) const {
    QLabel* source = nullptr;
    for (QLabel* l : {imgStar, lblAngle, lbl45, lbl2230})
        if (l->objectName() == control) source = l;
    if (!source) return std::nullopt;
    shellui::ControlRef ref = shellui::SourceRef(this, control);
    ref.kind = shellui::DragKind::FormulaText;
    // The point's glyph carries the point in the smallest modulus, as lbl2230 shows it.
    ref.text = (source == imgStar ? lbl2230 : source)->text();
    return ref;
}

void frmMidpoint::StartCaptionDrag(QLabel* source) {
    const std::optional<shell::ControlPayload> ref = source ? CaptionDragSource(source->objectName()) : std::nullopt;
    if (!ref) return;
    auto* drag = new QDrag(source);
    QMimeData* mime = shellui::MakeControlDrag(*ref);
    mime->setText(ref->text);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void frmMidpoint::lvwFormula_ColumnClick(int column) {
    if (column < 1 || column > kFormulaColumnCount) return;
    s_.sort = midpoints::ClickFormulaColumn(s_.sort, column);
    const midpoints::FormulaSort sort = s_.sort;
    formulaModel_->reorder([sort](std::vector<midpoints::FormulaRow>& rows) { midpoints::SortFormulaRows(rows, sort); });
}

// ---------------------------------------------------------------- the point

void frmMidpoint::showPointGlyph(int factor, int ring) {
    static constexpr int kSetOfRing[3] = {wheel::SetR, wheel::SetT, wheel::SetV};
    // The factor's glyph in the colour the main wheel gives it on that ring.
    QString caption;
    QColor colour;
    if (engine::ValidFactor(factor) && ring >= 0 && ring <= 2) {
        caption = engine::Names().FactorGlyphs[size_t(factor)];
        colour = context().readout.GlyphColour(kSetOfRing[ring], factor);
    }
    imgStar->setText(caption);
    QPalette palette = imgStar->palette();
    palette.setColor(QPalette::WindowText, colour.isValid() ? colour : this->palette().color(QPalette::WindowText));
    imgStar->setPalette(palette);
}

void frmMidpoint::SetPoint(int factor, engine::Angle seconds, int ring) {
    showPointGlyph(factor, ring);
    s_.txtStar = QString::number(factor);
    s_.txtSumpus = QString::number(seconds);
    lblAngle->setText(engine::FormatDegMin(seconds));
    ShowPointInColumns();
}

void frmMidpoint::SetPoint(const QString& glyph, const QColor& colour, const std::optional<QString>& star,
                           engine::Angle seconds) {
    imgStar->setText(glyph);
    QPalette palette = imgStar->palette();
    palette.setColor(QPalette::WindowText, colour.isValid() ? colour : this->palette().color(QPalette::WindowText));
    imgStar->setPalette(palette);
    if (star) s_.txtStar = *star;
    s_.txtSumpus = QString::number(seconds);
    lblAngle->setText(engine::FormatDegMin(seconds));
    ShowPointInColumns();
}

void frmMidpoint::ShowPointInColumns() {
    if (s_.txtSumpus.isEmpty()) return;
    bool ok = false;
    const qlonglong point = s_.txtSumpus.toLongLong(&ok);
    if (!ok) return;
    QLabel* labels[2] = {lbl45, lbl2230};
    for (int column = 1; column <= 2; ++column)
        if (const std::optional<QString> text = midpoints::PointInColumnText(engine::Angle(point), s_.moduli, column))
            labels[column - 1]->setText(*text);
}

void frmMidpoint::NatalReset() {
    Toolbar1Buttons[1]->setEnabled(true);
    {
        const QSignalBlocker quiet(Toolbar1Buttons[2]);
        Toolbar1Buttons[2]->setChecked(false);
    }
    ResetPoint();
}

void frmMidpoint::ResetPoint() {
    imgStar->setText(imgStarTemp->text());
    s_.txtStar.clear();
    s_.txtSumpus.clear();
    lblAngle->clear();
    clearCheckFilter();
}

// ---------------------------------------------------------------- events

bool frmMidpoint::eventFilter(QObject* watched, QEvent* event) {
    if (filterEvent(watched, event)) return true;
    const bool combo = watched == cboHarmonic || watched == cboHarmonic->lineEdit();
    if (combo) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cboHarmonic_Enter();
                return true;
            }
            // Only typed characters are filtered; moving keys and Delete pass.
            const QString text = key->text();
            if (text.size() == 1 && (text[0].isPrint() || text[0] == QChar(8)))
                return !cboHarmonic_KeyPress(text[0]);
            return false;
        }
        if (shellui::TakeControlDrop(event, [this](const shellui::ControlRef& from) {
                if (from.window != shell::windows::frmMidpoint || from.kind != shellui::DragKind::FormulaText) return;
                cboHarmonic_DragDrop(from.control, from.text);
            }))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (QLabel* source : {imgStar, lblAngle, lbl45, lbl2230})
            if (watched == source) {
                StartCaptionDrag(source);
                return true;
            }
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- registration

// Each window of the library registers itself (its own file).
void RegisterMidpointPersonal(shellui::ToolWindowRegistry& registry);

void RegisterMidpointToolWindows(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMidpoint, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmMidpoint(context); }});
    RegisterMidpointPersonal(registry);
    RegisterMidpointZoomWindow(registry);
    RegisterMidpointListingWindow(registry);
    RegisterMidpointBirthWindow(registry);
    RegisterFrmMidpointAna(registry);
}

}  // namespace midpointsui
