#include "analysis/ui/frmdominance.h"

#include "engine/angles.h"
#include "engine/nametables.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace analysisui {

namespace {

constexpr int kNarrowList = 2025;   // twips
constexpr int kWideList = 2625;
constexpr int kCodeColumn = 20;     // " ": the digit code
constexpr int kCodeWide = 600;
constexpr int kGlyphColumn = analysis::ColGlyph;

int px(int twips) { return shellui::TwipsToPixels(twips); }

Qt::Alignment Align(int align) {
    switch (align) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QTreeWidget* MakeList(const QString& name, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSortingEnabled(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setMinimumSectionSize(0);
    return list;
}

}  // namespace

frmDominance::frmDominance() : shellui::ToolWindow(Qt::Tool) {
    setWindowTitle(QStringLiteral(" ดาวเด่น-"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);

    auto* left = new QVBoxLayout;
    auto* choices = new QHBoxLayout;
    const QString types[2] = {QStringLiteral("ดวงกำเนิด"), QStringLiteral("ดวงจร")};
    for (int i = 0; i < 2; ++i) {
        optType[size_t(i)] = new QRadioButton(types[i], this);
        optType[size_t(i)]->setObjectName(QStringLiteral("optType(%1)").arg(i));
        connect(optType[size_t(i)], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
        choices->addWidget(optType[size_t(i)]);
    }
    cmdRefresh = new QToolButton(this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(shellui::TextIcon(QStringLiteral("R"), 16, 1, 3, 11));
    cmdRefresh->setToolTip(QStringLiteral("Refresh"));
    connect(cmdRefresh, &QToolButton::clicked, this, [this] { cmdRefresh_Click(); });
    choices->addWidget(cmdRefresh);
    Label1 = new QLabel(QStringLiteral("<>"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->installEventFilter(this);
    choices->addWidget(Label1);
    choices->addStretch(1);
    left->addLayout(choices);

    lvwFilter = MakeList(QStringLiteral("lvwFilter"), this);
    connect(lvwFilter, &QTreeWidget::itemDoubleClicked, this, [this] { lvwFilter_DblClick(); });
    left->addWidget(lvwFilter, 1);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral("ดาว\nโคจร \nเข้า->สู่"));
    Text1->setFixedHeight(px(900));
    Text1->setFixedWidth(px(800));
    right->addWidget(Text1);
    lvwJornInto = MakeList(QStringLiteral("lvwJornInto"), this);
    lvwJornInto->setFixedWidth(px(800));
    right->addWidget(lvwJornInto, 1);
    row->addLayout(right);

    SetupDominanceColumns();
    resize(px(kNarrowList + 900), px(5000));
}

void frmDominance::SetupDominanceColumns() {
    const auto& columns = analysis::DominanceFilterColumns();
    lvwFilter->setColumnCount(analysis::kDominanceColumnCount);
    QStringList headers;
    for (const auto& c : columns) headers << QString::fromUtf8(c.header);
    lvwFilter->setHeaderLabels(headers);
    for (int i = 0; i < analysis::kDominanceColumnCount; ++i) {
        lvwFilter->setColumnWidth(i, px(columns[size_t(i)].width));
        lvwFilter->headerItem()->setTextAlignment(i, Align(columns[size_t(i)].align));
    }
    lvwFilter->setFixedWidth(px(kNarrowList));

    lvwJornInto->setColumnCount(3);
    lvwJornInto->setHeaderLabels({QString(), QString(), QString()});
    lvwJornInto->setColumnWidth(0, px(350));
    lvwJornInto->setColumnWidth(1, px(350));
    lvwJornInto->setColumnWidth(2, 0);
    lvwJornInto->setColumnHidden(2, true);
}

void frmDominance::Load() {
    main_ = shellui::App().MainWindow;
    open_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (main_) {
        const QRect frame = main_->frameGeometry();
        int left = frame.left() - frameGeometry().width();
        if (left < 0) left = px(100);
        move(left, frame.top() + px(1000));
    }
    optType[0]->setChecked(true);
    ring_ = 0;
    CalcDominance(0);
}

void frmDominance::QueryUnload() { open_ = false; }

void frmDominance::CalcDominance(int ring) {
    if (!main_) return;
    setWindowTitle(analysis::DominanceCaption(main_->panel().txtName ? main_->panel().txtName->text() : QString()));
    result_ = analysis::CalcDominance(main_->state(), ring);

    const auto& columns = analysis::DominanceFilterColumns();
    const QFont glyph = shellui::GlyphFont(font().pointSizeF() > 0 ? font().pointSizeF() + 2 : 10);
    const auto addRow = [&](const QStringList& texts) {
        auto* item = new QTreeWidgetItem(lvwFilter);
        for (int i = 0; i < analysis::kDominanceColumnCount && i < texts.size(); ++i) {
            item->setText(i, texts[i]);
            item->setTextAlignment(i, Align(columns[size_t(i)].align));
        }
        item->setFont(kGlyphColumn, glyph);
    };
    lvwFilter->clear();
    for (const analysis::DominanceRow& r : result_.rows) addRow(r.columns);
    if (!result_.rows.empty()) addRow(result_.totalColumns);

    lvwJornInto->clear();
    for (const analysis::DominancePair& p : result_.pairs) {
        auto* item = new QTreeWidgetItem(lvwJornInto);
        for (int i = 0; i < 3 && i < p.columns.size(); ++i) {
            item->setText(i, p.columns[i]);
            item->setTextAlignment(i, Qt::AlignHCenter | Qt::AlignVCenter);
        }
        item->setFont(0, glyph);
        item->setFont(1, glyph);
    }
}

void frmDominance::optType_Click(int index) {
    if (index < 0 || index > 1) return;
    optType[size_t(index)]->setChecked(true);
    ring_ = index;
    CalcDominance(ring_);
}

void frmDominance::cmdRefresh_Click() { CalcDominance(ring_); }

void frmDominance::lvwFilter_DblClick() { CalcDominance(ring_); }

void frmDominance::Label1_Click() {
    const bool narrow = lvwFilter->width() == px(kNarrowList);
    lvwFilter->setFixedWidth(px(narrow ? kWideList : kNarrowList));
    lvwFilter->setColumnWidth(kCodeColumn, narrow ? px(kCodeWide) : 0);
}

bool frmDominance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        Label1_Click();
        return true;
    }
    return shellui::ToolWindow::eventFilter(watched, event);
}

void RegisterDominanceWindow(shellui::ToolWindowRegistry& registry) {
    registry.Register(
        {shell::windows::frmDominance, 1, shellui::OnMinimise::Hide, [] { return new frmDominance(); }});
}

}  // namespace analysisui
