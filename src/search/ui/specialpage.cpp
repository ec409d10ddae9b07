#include "search/ui/specialpage.h"

#include "shell/ui/comboheights.h"
#include "engine/nametables.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/windowhelpers.h"
#include "store/lookups.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

namespace searchui {

namespace {

const QString kPageName = QStringLiteral("pageSpecialFormulas");
// The least width of a factor box (see FactorCombo).
constexpr int kLeastFactorBoxWidth = 45;

QString Name(int row, int32_t code) {
    const auto& table = engine::Names().PointNameTable;
    return code >= 0 && code < engine::kPointNameColumns ? table[size_t(row)][size_t(code)] : QString();
}

QString Array(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QComboBox* FactorCombo(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QStringLiteral("-"));
    for (int code = 1; code <= 22; ++code) box->addItem(Name(engine::NameThai, code));
    box->setCurrentIndex(0);
    // As wide as the longest name when the column has the room; on a narrow screen the
    // rows of factor boxes narrow down to this, so that the page asks no more width
    // than the chart picture it stands in for.
    box->setMinimumWidth(kLeastFactorBoxWidth);
    return box;
}

bool Ask(QWidget* w, const QString& text, QMessageBox::StandardButton def = QMessageBox::NoButton) {
    return shellui::VelmarMessage(w, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No, def) ==
           QMessageBox::Yes;
}

// Gives SSTab1 tab 3 its page once the tab strips exist.
bool BindTab(shellui::divAdudozu& main, SpecialFormulaPage& page) {
    shellui::MainMenus* menus = main.findPart<shellui::MainMenus>();
    if (!menus || !menus->SSTab1) return false;
    shellui::divAdudozu* m = &main;
    SpecialFormulaPage* p = &page;
    menus->SetTabPage(1, 3, [m, p] { m->ShowPicturePage(p); });
    // Leaving the tab gives the picture back, unless the next tab's page has already
    // taken the column.
    QObject::connect(menus->SSTab1, &QTabBar::currentChanged, p, [m, p](int tab) {
        if (tab != 3 && p->isVisible()) m->ShowPicturePage(nullptr);
    });
    return true;
}

class Binder : public QObject {
public:
    Binder(shellui::divAdudozu& main, SpecialFormulaPage& page) : QObject(&page), main_(main), page_(page) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (watched == &main_ && (t == QEvent::Show || t == QEvent::LayoutRequest || t == QEvent::Polish) &&
            BindTab(main_, page_)) {
            main_.removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    shellui::divAdudozu& main_;
    SpecialFormulaPage& page_;
};

}  // namespace

SpecialFormulaPage::SpecialFormulaPage(shellui::divAdudozu& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(kPageName);
    build();
}

void SpecialFormulaPage::build() {
    auto* column = new QVBoxLayout(this);
    // Edge to edge, as the chart picture whose place the page takes.
    column->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    Frame3[1] = new QFrame(this);
    Frame3[1]->setObjectName(Array("Frame3", 1));
    auto* f1 = new QHBoxLayout(Frame3[1]);
    f1->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        cboMidPoint[size_t(i)] = FactorCombo(Frame3[1], Array("cboMidPoint", i));
        cboMidPoint[size_t(i)]->setMaxVisibleItems(shellui::kMidpointListRows);
        cboMidPoint[size_t(i)]->installEventFilter(this);
        f1->addWidget(cboMidPoint[size_t(i)]);
        if (i == 1) f1->addWidget(new QLabel(QStringLiteral("="), Frame3[1]));
    }
    cmdMidpoint = new QPushButton(QStringLiteral("Search"), Frame3[1]);
    cmdMidpoint->setObjectName(QStringLiteral("cmdMidpoint"));
    f1->addWidget(cmdMidpoint);
    searchRow->addWidget(Frame3[1]);
    cboMidPointS[4] = new QComboBox(this);
    cboMidPointS[4]->setObjectName(Array("cboMidPointS", 4));
    cboMidPointS[4]->addItems({QStringLiteral("สมการดาว"), QStringLiteral("ค้นคำสำคัญ")});
    searchRow->addWidget(cboMidPointS[4]);
    column->addLayout(searchRow);

    Frame3[2] = new QFrame(this);
    Frame3[2]->setObjectName(Array("Frame3", 2));
    auto* f2 = new QHBoxLayout(Frame3[2]);
    f2->setContentsMargins(0, 0, 0, 0);
    txtSearch3 = new QLineEdit(Frame3[2]);
    txtSearch3->setObjectName(Array("txtSearch", 3));
    txtSearch3->installEventFilter(this);
    f2->addWidget(txtSearch3);
    Frame3[2]->hide();
    column->addWidget(Frame3[2]);

    static const char* const captions[] = {"Add", "Edit", "Delete", "Save", "Close", "Search", "MidPoint"};
    for (int i = 0; i < 7; ++i) {
        cmdAddSpecial[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdAddSpecial[size_t(i)]->setObjectName(Array("cmdAddSpecial", i));
        connect(cmdAddSpecial[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAddSpecial_Click(i); });
    }
    f2->addWidget(cmdAddSpecial[5]);
    auto* buttons = new QHBoxLayout;
    for (int i : {0, 1, 2, 6}) buttons->addWidget(cmdAddSpecial[size_t(i)]);
    lblRecCount1 = new QLabel(QStringLiteral("แถว"), this);
    lblRecCount1->setObjectName(Array("lblRecCount", 1));
    buttons->addWidget(lblRecCount1);
    column->addLayout(buttons);

    frameAddSpecial = new QFrame(this);
    frameAddSpecial->setObjectName(QStringLiteral("frameAddSpecial"));
    auto* fa = new QHBoxLayout(frameAddSpecial);
    fa->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        cboMidPointS[size_t(i)] = FactorCombo(frameAddSpecial, Array("cboMidPointS", i));
        cboMidPointS[size_t(i)]->setMaxVisibleItems(shellui::kMidpointListRows);
        fa->addWidget(cboMidPointS[size_t(i)]);
        if (i == 1) fa->addWidget(new QLabel(QStringLiteral("="), frameAddSpecial));
    }
    fa->addWidget(cmdAddSpecial[3]);
    fa->addWidget(cmdAddSpecial[4]);
    frameAddSpecial->hide();
    column->addWidget(frameAddSpecial);

    txtMidPoint = new QPlainTextEdit(this);
    txtMidPoint->setObjectName(QStringLiteral("txtMidPoint"));
    txtMidPoint->setReadOnly(true);
    txtMidPoint->setMaximumHeight(90);
    column->addWidget(txtMidPoint);

    lvwMidpoint = new QTreeWidget(this);
    lvwMidpoint->setObjectName(QStringLiteral("lvwMidpoint"));
    lvwMidpoint->setRootIsDecorated(false);
    lvwMidpoint->setColumnCount(10);
    lvwMidpoint->setHeaderLabels({QString(), QString(), QStringLiteral("CODE"), QStringLiteral("สูตรดาว"),
                                  QStringLiteral("ความหมาย"), QStringLiteral("Code1"), QStringLiteral("Code2"),
                                  QStringLiteral("Code3"), QStringLiteral("Code4"), QStringLiteral("Sort")});
    static const int widths[] = {0, 150, 1400, 0, 5450, 0, 0, 0, 0, 0};   // twips
    for (int c = 0; c < 10; ++c) {
        if (widths[c] == 0) lvwMidpoint->setColumnHidden(c, true);
        else lvwMidpoint->setColumnWidth(c, widths[c] / 15);
    }
    column->addWidget(lvwMidpoint, 1);

    connect(cmdMidpoint, &QPushButton::clicked, this, &SpecialFormulaPage::ListSpecialByCodes);
    connect(cboMidPointS[4], &QComboBox::activated, this, [this] { cboMidPointS_Click(4); });
    connect(lvwMidpoint, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwMidpoint_ItemClick(lvwMidpoint->indexOfTopLevelItem(item)); });
    connect(lvwMidpoint->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { lvwMidpoint_ColumnClick(section + 1); });
}

void SpecialFormulaPage::showRows(const QList<store::SpecialRow>& rows, bool withSort) {
    int n = 0;
    for (const store::SpecialRow& r : rows) {
        auto* item = new QTreeWidgetItem(lvwMidpoint);
        item->setText(1, QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')));
        item->setText(2, store::SpecialFormulaText(r.codes, [](int32_t c) { return Name(engine::NameCode, c); }));
        item->setText(3, store::SpecialFormulaText(r.codes, [](int32_t c) { return Name(engine::NameThai, c); }));
        item->setText(4, r.Mean);
        for (int k = 0; k < 4; ++k) item->setText(5 + k, QString::number(r.codes[size_t(k)]));
        if (withSort)
            item->setText(9, QString::number(store::SpecialKind(r.codes)) +
                                 QStringLiteral("%1").arg(r.codes[0], 2, 10, QLatin1Char('0')));
    }
    // The running number and the code text show whole; the meaning column keeps its width.
    for (int c : {1, 2})
        lvwMidpoint->setColumnWidth(c, std::max(lvwMidpoint->columnWidth(c), static_cast<const QAbstractItemView*>(lvwMidpoint)->sizeHintForColumn(c)));
    lblRecCount1->setText(QLocale(QLocale::English).toString(rows.size()) + QStringLiteral(" แถว"));
}

void SpecialFormulaPage::ListSpecialByCodes() {
    lvwMidpoint->clear();
    txtMidPoint->clear();
    lblRecCount1->clear();
    store::SpecialCodes chosen{};
    for (int k = 0; k < 4; ++k) chosen[size_t(k)] = std::max(0, cboMidPoint[size_t(k)]->currentIndex());
    showRows(store::ListSpecialByCodes(chosen), false);
}

void SpecialFormulaPage::ListSpecialByMeaning() {
    lvwMidpoint->clear();
    txtMidPoint->clear();
    lblRecCount1->clear();
    if (txtSearch3->text().trimmed().isEmpty()) return;
    showRows(store::ListSpecialByMeaning(txtSearch3->text()), true);
}

void SpecialFormulaPage::SaveDataSpecial() {
    if (!Ask(this, QStringLiteral("บันทึกข้อมูลสูตรดาวพิเศษ?"))) return;
    if (cboMidPointS[3]->currentIndex() == 0) cboMidPointS[3]->setCurrentIndex(cboMidPointS[2]->currentIndex());
    store::SpecialCodes chosen{};
    for (int k = 0; k < 4; ++k) chosen[size_t(k)] = std::max(0, cboMidPointS[size_t(k)]->currentIndex());
    // The test for an existing row is made with the codes as they will be stored, in
    // any of the eight orders the meaning lookups read: the same two pairs in another
    // order are the same formula, and a second row of them would never be read.
    if (store::SpecialOfSamePairsExists(store::NormalizeSpecialCodes(chosen)) &&
        !Ask(this, QStringLiteral("สูตรดาวนี้มีแล้วในฐานข้อมูล  ต้องการแก้ไขหรือไม่ ?")))
        return;
    if (!store::SaveSpecial(chosen, txtMidPoint->toPlainText()))
        shellui::VelmarMessage(this, QMessageBox::Critical, QStringLiteral("บันทึกข้อมูลไม่สำเร็จ"));
    if (cboMidPointS[4]->currentIndex() == 0) ListSpecialByCodes();
    else ListSpecialByMeaning();
}

void SpecialFormulaPage::toggleAddFrame() {
    if (cmdAddSpecial[0]->text() == QStringLiteral("Add")) {
        frameAddSpecial->show();
        cmdAddSpecial[0]->setText(QStringLiteral("Close"));
        cmdAddSpecial[0]->hide();
        txtMidPoint->setReadOnly(false);
        txtMidPoint->clear();
        cboMidPointS[0]->setFocus();
    } else {
        frameAddSpecial->hide();
        cmdAddSpecial[0]->setText(QStringLiteral("Add"));
        cmdAddSpecial[0]->show();
        txtMidPoint->setReadOnly(true);
    }
    cmdAddSpecial[1]->setText(QStringLiteral("Edit"));
}

void SpecialFormulaPage::cmdAddSpecial_Click(int index) {
    switch (index) {
    case 0:
    case 4: toggleAddFrame(); return;
    case 1: {
        if (SelectedSpecial[0].isEmpty() || SelectedSpecial[4].trimmed().isEmpty()) return;
        const store::SpecialCodes codes{SelectedSpecial[0].toInt(), SelectedSpecial[1].toInt(),
                                        SelectedSpecial[2].toInt(), SelectedSpecial[3].toInt()};
        if (cmdAddSpecial[1]->text() != QStringLiteral("Save")) {
            cmdAddSpecial[1]->setText(QStringLiteral("Save"));
            txtMidPoint->setReadOnly(false);
            txtMidPoint->setPlainText(store::LookupSpecialExact(codes[0], codes[1], codes[2], codes[3]));
            return;
        }
        cmdAddSpecial[1]->setText(QStringLiteral("Edit"));
        if (!Ask(this, QStringLiteral("ต้องการแก้ไขข้อมูลสูตรดาวพิเศษ ?\r\n") + SelectedSpecial[4])) return;
        if (store::UpdateSpecialMeaning(codes, txtMidPoint->toPlainText().trimmed())) {
            shellui::VelmarMessage(this, QMessageBox::Information, QStringLiteral("แก้ไขข้อมูลเสร็จสิ้น"));
            SelectedSpecial[0].clear();
            ListSpecialByCodes();
        } else {
            shellui::VelmarMessage(this, QMessageBox::Critical, QStringLiteral("การแก้ไขข้อมูลผิดพลาด !"));
        }
        txtMidPoint->setReadOnly(true);
        return;
    }
    case 2: {
        cmdAddSpecial[1]->setText(QStringLiteral("Edit"));
        if (SelectedSpecial[0].isEmpty()) return;
        if (!Ask(this, QStringLiteral("ต้องการลบข้อมูลสูตรดาวพิเศษ ?\r\n") + SelectedSpecial[4], QMessageBox::No))
            return;
        const store::SpecialCodes codes{SelectedSpecial[0].toInt(), SelectedSpecial[1].toInt(),
                                        SelectedSpecial[2].toInt(), SelectedSpecial[3].toInt()};
        if (store::DeleteSpecial(codes)) {
            shellui::VelmarMessage(this, QMessageBox::Information, QStringLiteral("ลบข้อมูลเสร็จสิ้น"));
            SelectedSpecial[0].clear();
            ListSpecialByCodes();
        } else {
            shellui::VelmarMessage(this, QMessageBox::Critical, QStringLiteral("การลบข้อมูลผิดพลาด !"));
        }
        return;
    }
    case 3:
        if (cboMidPointS[0]->currentIndex() > 0 && cboMidPointS[1]->currentIndex() > 0 &&
            !txtMidPoint->toPlainText().trimmed().isEmpty())
            SaveDataSpecial();
        return;
    case 5: ListSpecialByMeaning(); return;
    case 6:
        lvwMidpoint->sortItems(8, Qt::AscendingOrder);
        lvwMidpoint->setFocus();
        return;
    default: return;
    }
}

bool SpecialFormulaPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtSearch3) {
                ListSpecialByMeaning();
                return true;
            }
            for (QComboBox* box : {cboMidPoint[0], cboMidPoint[1], cboMidPoint[2], cboMidPoint[3]})
                if (watched == box) {
                    focusNextChild();
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpecialFormulaPage::cboMidPointS_Click(int index) {
    if (index == 4) Frame3[2]->setVisible(cboMidPointS[4]->currentIndex() == 1);
}

void SpecialFormulaPage::lvwMidpoint_ItemClick(int row) {
    QTreeWidgetItem* item = lvwMidpoint->topLevelItem(row);
    if (!item) return;
    txtMidPoint->setPlainText(item->text(2) + QStringLiteral("  ") + item->text(3) + QStringLiteral("\r\n") +
                              item->text(4));
    SelectedSpecial = {item->text(5), item->text(6), item->text(7), item->text(8), item->text(2)};
    cmdAddSpecial[1]->setText(QStringLiteral("Edit"));
    frameAddSpecial->hide();
    cmdAddSpecial[0]->setText(QStringLiteral("Add"));
    cmdAddSpecial[0]->show();
}

void SpecialFormulaPage::lvwMidpoint_ColumnClick(int column) {
    descending_ = column == sortKey_ + 1 ? !descending_ : false;
    sortKey_ = column - 1;
    lvwMidpoint->sortItems(sortKey_, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

SpecialFormulaPage* AttachSpecialFormulas(shellui::divAdudozu& main) {
    if (SpecialFormulaPage* existing = main.findPart<searchui::SpecialFormulaPage>()) return existing;
    QWidget* picture = main.picStar;
    QWidget* host = picture ? picture->parentWidget() : main.centralWidget();
    auto* page = new SpecialFormulaPage(main, host ? host : &main);
    main.addPart(page);
    page->hide();
    main.AddPicturePage(page);
    if (!BindTab(main, *page)) main.installEventFilter(new Binder(main, *page));
    return page;
}

}  // namespace searchui
