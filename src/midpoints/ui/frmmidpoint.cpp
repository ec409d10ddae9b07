#include "midpoints/ui/frmmidpoint.h"

#include "engine/texts.h"
#include "platform/encoding.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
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
#include <QTableView>
#include <QToolBar>

namespace midpointsui {

namespace {

using shellui::Indexed;
using shellui::TwipsToPixels;

// The client area the places below are given in (twips).
constexpr int kClientWidth = 3330;
constexpr int kClientHeight = 8145;

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont SymbolFont(double points, bool bold = false) {
    QFont f(shell::kGlyphFontFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The seventeen columns of both lists: titles and widths in twips (0 hides one).
constexpr int kFormulaColumnCount = 17;
constexpr const char16_t* kColumnTitles[kFormulaColumnCount] = {
    u"", u"FormulaID", u"   Star", u"360", u"45", u"22.5", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" ", u" "};
constexpr int kColumnWidths[kFormulaColumnCount] = {260, 0, 950, 670, 580, 580, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Titles of the value columns of lvwFormula while a special list is shown.
constexpr const char16_t* kSpecialTitles[3] = {u"360", u"360", u"Orb"};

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

frmMidpoint::frmMidpoint() : shellui::ToolWindow(Qt::Tool) {
    setWindowTitle(QStringLiteral("Formular Listing"));
    buildControls();
}

frmMidpoint::~frmMidpoint() = default;

void frmMidpoint::buildControls() {
    resize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    Toolbar7 = new QToolBar(this);
    Toolbar7->setObjectName(QStringLiteral("Toolbar7"));
    Place(Toolbar7, 30, 15, 1035, 330);
    const char16_t* ringTips[4] = {u"", u"Radix", u"SolarArc", u"Transit"};
    for (int b = 1; b <= 3; ++b) {
        QAction* a = Toolbar7->addAction(QString::fromUtf16(ringTips[b]).left(1));
        a->setObjectName(Indexed("Toolbar7", b));
        a->setToolTip(QString::fromUtf16(ringTips[b]));
        a->setCheckable(true);
        Toolbar7Buttons[size_t(b)] = a;
    }
    Toolbar7Buttons[1]->setChecked(true);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Place(Toolbar1, 1065, 15, 1380, 330);
    const char16_t* toolTips[6] = {u"", u"Refresh", u"Filter", u"Copy & Paste", u"กรองค่าเท่ากับโค้งสุริยาตร์",
                                   u"ส่งออกเป็น Text File"};
    const char16_t* toolTexts[6] = {u"", u"R", u"F", u"C", u"v", u"E"};
    for (int b = 1; b <= 5; ++b) {
        QAction* a = Toolbar1->addAction(QString::fromUtf16(toolTexts[b]));
        a->setObjectName(Indexed("Toolbar1", b));
        a->setToolTip(QString::fromUtf16(toolTips[b]));
        Toolbar1Buttons[size_t(b)] = a;
    }
    Toolbar1Buttons[2]->setCheckable(true);
    Toolbar1Buttons[1]->setEnabled(false);

    cboHarmonic = new QComboBox(this);
    cboHarmonic->setObjectName(QStringLiteral("cboHarmonic"));
    cboHarmonic->setEditable(true);
    cboHarmonic->setInsertPolicy(QComboBox::NoInsert);
    cboHarmonic->setToolTip(QStringLiteral("คลิ๊กเลือก Harmonic หรือป้อนตัวเลของศา กด Enter"));
    Place(cboHarmonic, 2490, 30, 840, 315);

    Frame2 = new QGroupBox(QStringLiteral("สมการ"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Place(Frame2, 30, 300, 2565, 1635);
    for (const OptionPlace& p : kOptionPlaces) {
        const midpoints::FormulaTypeProfile* profile = midpoints::ProfileOf(p.index);
        auto* o = new QRadioButton(profile ? QString::fromUtf16(profile->caption) : QString(), Frame2);
        o->setObjectName(Indexed("OptFormula", p.index));
        if (profile && *profile->toolTip) o->setToolTip(QString::fromUtf16(profile->toolTip));
        Place(o, p.left, p.top, p.width, p.height);
        OptFormula[size_t(p.index)] = o;
    }
    OptFormula[0]->setChecked(true);
    CheckMirror = new QCheckBox(QStringLiteral("(A/B)"), Frame2);
    CheckMirror->setObjectName(QStringLiteral("CheckMirror"));
    Place(CheckMirror, 30, 420, 780, 210);
    CheckMirror->hide();

    chkTransNeptune = new QCheckBox(this);
    chkTransNeptune->setObjectName(QStringLiteral("chkTransNeptune"));
    chkTransNeptune->setChecked(true);
    Place(chkTransNeptune, 2595, 915, 195, 255);

    auto label = [this](const char* name, int l, int t, int w, int h) {
        auto* x = new QLabel(this);
        x->setObjectName(QString::fromLatin1(name));
        Place(x, l, t, w, h);
        return x;
    };
    imgStar = label("imgStar", 2595, 675, 210, 210);
    imgStar->setFont(SymbolFont(11.25));
    imgStarTemp = label("imgStarTemp", 2520, 675, 210, 210);
    imgStarTemp->hide();
    lblAngle = label("lblAngle", 2730, 345, 570, 210);
    lbl45 = label("lbl45", 2850, 525, 450, 210);
    lbl2230 = label("lbl2230", 2850, 705, 450, 210);
    for (QLabel* l : {lblAngle, lbl45, lbl2230}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CheckMod = new QCheckBox(this);
    CheckMod->setObjectName(QStringLiteral("CheckMod"));
    CheckMod->setToolTip(QStringLiteral("แสดงเฉพาะมุมกุม (0 องศา)"));
    Place(CheckMod, 2595, 1185, 225, 210);
    CheckFilter = new QCheckBox(this);
    CheckFilter->setObjectName(QStringLiteral("CheckFilter"));
    Place(CheckFilter, 45, 1980, 195, 195);
    CheckFilter->hide();
    lblCount = label("lblCount", 2550, 1440, 330, 195);
    lblChkOrb[0] = label("lblChkOrb(0)", 2610, 1695, 300, 195);
    lblChkOrb[0]->setText(QStringLiteral("Orb"));
    lblChkOrb[0]->setCursor(Qt::SizeHorCursor);
    lblChkOrb[1] = label("lblChkOrb(1)", 2850, 930, 480, 195);
    lblChkOrb[1]->setFont(SymbolFont(8));
    Label1 = label("Label1", 2835, 1140, 525, 210);
    Label1->setFont(SymbolFont(11.25, true));
    Label1->setText(QString(platform::GlyphChar(226)));

    txtFormula = new QLineEdit(QString::number(midpoints::kDefaultOrbMinutes), this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    Place(txtFormula, 2880, 1665, 420, 255);

    auto button = [this](const QString& name, const QString& text, const QString& tip, int l, int t, int w, int h) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        Place(b, l, t, w, h);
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
        v->setFont(SymbolFont(9));
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->verticalHeader()->hide();
        v->setShowGrid(false);
        for (int c = 0; c < kFormulaColumnCount; ++c) {
            const int width = FormulaColumnWidthTwips(c);
            model->setColumnShown(c, width != 0);
            if (width == 0) v->setColumnHidden(c, true);
            else v->setColumnWidth(c, TwipsToPixels(width));
        }
        v->horizontalHeader()->setStretchLastSection(false);
        Place(v, 15, 1950, 3300, height);
        return std::pair{v, model};
    };
    std::tie(lvwFormula, formulaModel_) = list("lvwFormula", false, 4410);
    std::tie(lvwFilter, filterModel_) = list("lvwFilter", true, 4425);
    lvwFilter->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    Place(ProgressBar1, 30, 1965, 3270, 225);
    ProgressBar1->hide();

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(txtResult, 15, 6390, 3285, 1710);

    connectFilterControls();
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
}

void frmMidpoint::setColumnTitles(const midpoints::ColumnModuli& m, bool specialTitles) {
    for (int i = 0; i < 3; ++i) {
        filterModel_->setHeaderText(3 + i, m.titles[size_t(i)]);
        formulaModel_->setHeaderText(3 + i, specialTitles ? QString::fromUtf16(kSpecialTitles[i]) : m.titles[size_t(i)]);
    }
}

// ---------------------------------------------------------------- opening

void frmMidpoint::Load() { main_ = shellui::App().MainWindow; }

void frmMidpoint::QueryUnload() {}

bool frmMidpoint::eventFilter(QObject* watched, QEvent* event) {
    if (filterEvent(watched, event)) return true;
    return shellui::ToolWindow::eventFilter(watched, event);
}

void frmMidpoint::resizeEvent(QResizeEvent* event) { shellui::ToolWindow::resizeEvent(event); }

// ---------------------------------------------------------------- registration

void RegisterMidpointToolWindows(shellui::ToolWindowRegistry& registry) {
    registry.Register({shell::windows::frmMidpoint, 1, shellui::OnMinimise::Hide, [] { return new frmMidpoint(); }});
}

}  // namespace midpointsui
