#include "analysis/ui/frmbirthanalysis.h"

#include "analysis/analysishandback.h"
#include "engine/nametables.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "picturetools/ui/picturelist.h"
#include "platform/encoding.h"
#include "search/hitlist.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/modmain.h"
#include "shell/ui/textfit.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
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

namespace analysisui {

namespace {

constexpr int kColumns = 15;

int px(int twips) { return shellui::TwipsToPixels(twips); }

// Columns 1..15 as model columns 0..14; column 1 carries the tick.
shellui::RowColumns<PairListRow> PairColumns() {
    static const char* const kHeaders[kColumns] = {"",  "",  "Formula", "Value", "Orb",   "Sort1",   "i",    "j",
                                                   "k", "Sort2", "Check", "Sort3", "Fortune", "Type", "Harmo"};
    shellui::RowColumns<PairListRow> columns(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        auto& col = columns[size_t(c)];
        col.header = QString::fromLatin1(kHeaders[c]);
        col.text = [c](const PairListRow& r) { return c < r.columns.size() ? r.columns[c] : QString(); };
    }
    columns[0].checkBox = true;
    columns[0].text = [](const PairListRow&) { return QString(); };
    columns[1].header = platform::GlyphChar(227);
    columns[1].align = Qt::AlignCenter;
    columns[3].align = Qt::AlignRight | Qt::AlignVCenter;
    columns[4].align = Qt::AlignRight | Qt::AlignVCenter;
    // The factor indices sort as numbers.
    columns[7].sortKind = engine::SortKind::Number;
    columns[7].sortKey = [](const PairListRow& r) { return engine::SortKey::OfNumber(r.j); };
    return columns;
}

picturetoolsui::PictureListProfile PairProfile() {
    picturetoolsui::PictureListProfile p;
    p.listName = QStringLiteral("revAzideve");
    p.listControls = false;   // the window's own Toolbar1 chooses the ring
    p.ownRowClick = true;     // the reading and the marks are the pair's
    p.rowDrags = false;
    p.hidesAspectLines = true;
    for (int c = 5; c < kColumns; ++c) p.hiddenColumns.push_back(c);
    return p;
}

// The key column of a header (1-based columns): 2 by "Check", 3 by "j", 4 by "Sort1",
// 5 by "Sort3".
int SortKeyOfHeader(int column) {
    switch (column) {
    case 2: return 11;
    case 3: return 8;
    case 4: return 6;
    case 5: return 12;
    default: return 0;
    }
}

}  // namespace

frmBirthAnalysis::frmBirthAnalysis(const shellui::ToolContext& context)
    : shellui::ToolWindow(context, shellui::Standing::AboveMain, shellui::kWholeTitleBar) {
    setWindowTitle(QStringLiteral(" วิเคราะห์ความสัมพันธ์ของ 2 ปัจจัย"));
    resize(px(4800), px(8670));
    const QFont glyphFont(shell::kGlyphFontFamily, 14);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    auto* top = new QHBoxLayout;
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    auto* rings = new QActionGroup(this);
    const char* const faces[8] = {nullptr, "R", "W", nullptr, "r", "t", nullptr, "S"};
    for (int b = 1; b <= 7; ++b) {
        if (!faces[b]) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(QString::fromLatin1(faces[b]));
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(b));
        if (b == 4 || b == 5) {
            a->setCheckable(true);
            rings->addAction(a);
        }
        if (b == 7) {
            a->setCheckable(true);
            a->setToolTip(QStringLiteral("ปัจจัยเดี่ยวสะท้อน"));
        }
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        Toolbar1Buttons[b] = a;
    }
    Toolbar1Buttons[4]->setChecked(true);
    top->addWidget(Toolbar1);
    for (int i = 0; i < 2; ++i) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("imgStar(%1)").arg(i));
        img->setFont(glyphFont);
        img->setFixedWidth(px(450));
        img->setAlignment(Qt::AlignCenter);
        top->addWidget(img);
        imgStar[size_t(i)] = img;
    }
    top->addStretch(1);
    column->addLayout(top);
    for (int i = 0; i < 8; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtStar(%1)").arg(i));
        box->hide();
        txtStar[size_t(i)] = box;
    }
    txtStar[6]->setText(QStringLiteral("0"));
    txtStar[7]->setText(QStringLiteral("1"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(Label1);

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    column->addWidget(Check1);

    list_ = new picturetoolsui::PictureList(context, PairProfile(), this);
    model_ = list_->bind<PairListRow>(
        PairColumns(), [](const picturetoolsui::PictureListRequest&) { return std::vector<PairListRow>(); },
        [](const PairListRow&) { return picturetools::ListedPicture{}; });
    revAzideve = list_->revAzideve;
    const int widths[5] = {270, 320, 1150, 675, 580};
    for (int c = 0; c < 5; ++c) revAzideve->setColumnWidth(c, px(widths[c]));
    shellui::HoldListColumnsInSight(revAzideve, false);
    // The header's sort is this window's: its keys and its order rule.
    QHeaderView* header = revAzideve->header();
    disconnect(header, &QHeaderView::sectionClicked, list_, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, [this](int c) { revAzideve_ColumnClick(c + 1); });
    connect(list_, &picturetoolsui::PictureList::rowClicked, this, &frmBirthAnalysis::revAzideve_ItemClick);
    connect(model_, &shellui::RowTableModelBase::rowChecked, this, &frmBirthAnalysis::revAzideve_ItemCheck);
    list_->Pick = [this](int row) { revAzideve_DblClick(row); };
    column->addWidget(list_, 2);

    txtResult = new QTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    column->addWidget(txtResult, 1);
    showPairGlyphs();
    acceptGlyphDrops();
}

void frmBirthAnalysis::Load() {
    shellui::PlaceBesideMain(this, context());
    QFont font = txtResult->font();
    font.setPointSize(std::max(1, context().session.options().FontSize));
    txtResult->setFont(font);
    ring_ = 0;
    Toolbar1Buttons[4]->setChecked(true);
    AnalysePair();
}

void frmBirthAnalysis::QueryUnload() {
    context().picks.Clear(analysis::BirthAnalysisPick::kEntry);
}

const std::vector<PairListRow>& frmBirthAnalysis::rows() const {
    static const std::vector<PairListRow> none;
    return model_ ? model_->rows() : none;
}

void frmBirthAnalysis::SetPair(int a, int b) {
    txtStar[6]->setText(QString::number(a));
    txtStar[7]->setText(QString::number(b));
    showPairGlyphs();
}

void frmBirthAnalysis::showPairGlyphs() {
    const auto& glyphs = engine::Names().FactorGlyphs;
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        const int f = txtStar[size_t(6 + i)]->text().toInt(&ok);
        imgStar[size_t(i)]->setText(ok && f >= 0 && f < int(glyphs.size()) ? glyphs[size_t(f)] : QString());
    }
}

analysis::PairRequest frmBirthAnalysis::request() const {
    analysis::PairRequest q;
    q.a = txtStar[6]->text().trimmed().toInt();
    q.b = txtStar[7]->text().trimmed().toInt();
    q.ring = ring_;
    q.reflections = Toolbar1Buttons.at(7)->isChecked();
    search::HitOptions options;
    context().hits.Snapshot(options);
    q.module2230 = options.chkOrb2230;
    q.transNeptune = options.chkTransNeptune;
    return q;
}

void frmBirthAnalysis::AnalysePair() {
    bool okA = false, okB = false;
    txtStar[6]->text().trimmed().toInt(&okA);
    txtStar[7]->text().trimmed().toInt(&okB);
    if (!okA || !okB || !model_) return;
    Check1->setChecked(false);
    const analysis::PairAnalysis result = analysis::AnalysePair(context().session.state(), request());
    std::vector<PairListRow> listed(result.rows.size());
    for (size_t i = 0; i < listed.size(); ++i) static_cast<analysis::PairRow&>(listed[i]) = result.rows[i];
    model_->setRows(std::move(listed));
    // Rows stand in the analysis's order until a header is clicked.
    sortColumn_ = 0;
    descending_ = false;
    Label1->setText(result.caption);
    showPairGlyphs();
}

void frmBirthAnalysis::Toolbar1_ButtonClick(int button) {
    switch (button) {
    case 1:
    case 7:
        AnalysePair();
        return;
    case 2:
        WriteReport();
        return;
    case 4:
    case 5:
        ring_ = button == 4 ? 0 : 1;
        Toolbar1Buttons[button]->setChecked(true);
        AnalysePair();
        return;
    default:
        return;
    }
}

void frmBirthAnalysis::revAzideve_ColumnClick(int column) {
    if (!model_) return;
    const int key = SortKeyOfHeader(column);
    if (key == 0) return;   // other headers keep the key and the order
    descending_ = column == sortColumn_ && !descending_;
    sortColumn_ = column;
    model_->sortBy(key - 1, descending_);
}

void frmBirthAnalysis::revAzideve_ItemClick(int row) {
    if (row < 0 || row >= int(rows().size())) return;
    const PairListRow& r = rows()[size_t(row)];
    txtStar[0]->setText(QString::number(r.i));
    txtStar[1]->setText(QString::number(r.j));
    txtStar[2]->setText(QString::number(r.k));
    context().marks.HideMarkers();
    context().marks.HideAspectMarks();
    for (const analysis::PairMark& m : analysis::PairRowMarks(context().session.state(), r, ring_)) {
        switch (m.kind) {
        case analysis::PairMark::Glyph: context().marks.HighlightGlyph(m.factor, ring_, m.index, false); break;
        case analysis::PairMark::Point: context().marks.MarkPicturePointOnRing(m.from, m.index, ring_); break;
        case analysis::PairMark::PictureLine: context().marks.DrawPictureLineOnRing(m.index, m.from, m.to, ring_); break;
        case analysis::PairMark::AspectLine: context().marks.DrawAspectLine(m.index, m.from, m.to, ring_, m.aspect); break;
        }
    }
    txtResult->clear();
    txtResult->setPlainText(analysis::PairReadingText(r, picturetools::StoreReadingLookups()));
}

void frmBirthAnalysis::revAzideve_ItemCheck(int row) {
    if (!model_ || row < 0 || row >= int(rows().size())) return;
    revAzideve_ItemClick(row);
    PairListRow& r = model_->rows()[size_t(row)];
    r.kept = analysis::PairCheckedMeaning(r, r.checked, picturetools::StoreReadingLookups());
}

void frmBirthAnalysis::Check1_Click() {
    if (!model_) return;
    const bool ticked = Check1->isChecked();
    model_->setAllChecked(ticked);
    const picturetools::ReadingLookups lookups = picturetools::StoreReadingLookups();
    for (PairListRow& r : model_->rows()) r.kept = analysis::PairCheckedMeaning(r, ticked, lookups);
}

void frmBirthAnalysis::revAzideve_DblClick(int row) {
    if (row < 0 || row >= int(rows().size())) return;
    const PairListRow& r = rows()[size_t(row)];
    txtStar[0]->setText(QString::number(r.i));
    txtStar[1]->setText(QString::number(r.j));
    txtStar[2]->setText(QString::number(r.k));
    context().picks.Post(analysis::BirthAnalysisPick{r.i, r.j});
}

void frmBirthAnalysis::WriteReport() {
    if (!context().report.Available()) return;
    std::vector<analysis::PairRow> listed;
    std::vector<QString> kept;
    listed.reserve(rows().size());
    for (const PairListRow& r : rows()) {
        listed.push_back(r);
        kept.push_back(r.kept);
    }
    context().report.Clear();
    listingsui::AppendToReport(context().report, analysis::PairMeaningReport(listed, kept));
}

void RegisterBirthAnalysisWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register(
        {shell::windows::frmBirthAnalysis, 1, shellui::OnMinimise::Hide, [](const shellui::ToolContext& context) { return new frmBirthAnalysis(context); }});
}

}  // namespace analysisui
