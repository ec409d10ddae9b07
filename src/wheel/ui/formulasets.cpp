/*
 * Shows the stored formula sets in a tree and sends a chosen one to one of two places: the user
 * points, by id on a click, or a nine-slot free-style group, by name through a button or a
 * right-button drag. PendingDialFormula links these paths: listing and clicking write it, the
 * buttons and the drag read it. Loading a set also hides the user-point glyphs. AttachFormulaSets
 * needs the chart picture and the wheel link in the window first, and the page becomes a tab when
 * wheelStarted fires.
 */
#include "wheel/ui/formulasets.h"

#include "formula/formulasets.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "store/formulamanual.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulaseteditor.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/layercontrols.h"
#include "wheel/ui/specialpoints.h"
#include "wheel/ui/wheelattach.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wheel {

namespace {
// The box is found by object name at each call, so a missing box gives the same empty string as a
// box with no text.
QString ControlText(shellui::divAdudozu& main, const char* name) {
    const auto* box = main.findChild<QLineEdit*>(QString::fromLatin1(name));
    return box ? box->text() : QString();
}
}  // namespace

// The lambdas keep pointers and read at call time, so the editor sees the person and formulas of
// that moment. The window and the link must outlive the returned host.
FormulaSetEditor::Host MainWindowEditorHost(shellui::divAdudozu& main, MainWheelLink& link) {
    FormulaSetEditor::Host host;
    shellui::divAdudozu* window = &main;
    MainWheelLink* formulas = &link;
    host.personId = [window] { return ControlText(*window, "txtPersonID"); };
    host.personName = [window] { return ControlText(*window, "txtName"); };
    host.userPointFormulas = [formulas] {
        std::array<QString, 9> out;
        for (size_t i = 0; i < 9; ++i) out[i] = formulas->formulaState.UserPointFormulas[i];
        return out;
    };
    return host;
}

FormulaSetList::FormulaSetList(shellui::divAdudozu& main, ChartPicture& picture, MainWheelLink& link, QWidget* parent)
    : QWidget(parent), main_(main), picture_(picture), link_(link) {
    setObjectName(QStringLiteral("FormulaSetPage"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    lvwFormulaCat = new QTreeWidget(this);
    lvwFormulaCat->setObjectName(QStringLiteral("lvwFormulaCat"));
    lvwFormulaCat->setHeaderLabels({QString(), QStringLiteral("CatID"), QStringLiteral("หมวดหมู่ข้อมูล")});
    // The hidden column carries the set's FID from ListManualFormulas to the click handler, which
    // reads it back as text. Moving columns means changing both.
    lvwFormulaCat->setColumnHidden(1, true);
    lvwFormulaCat->setColumnWidth(0, 8);
    lvwFormulaCat->setRootIsDecorated(false);
    connect(lvwFormulaCat, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvwFormulaCat_ItemClick(item); });
    box->addWidget(lvwFormulaCat, 1);
    // Mouse events of a tree arrive at its viewport, so a filter on the tree itself would miss the
    // right-button drag.
    lvwFormulaCat->viewport()->installEventFilter(this);
    const char16_t* captions[6] = {u"แสดงหมด", u"เฉพาะทั่วไป", u"สมการเฉพาะเจ้าชะตา",
                                   u"FreeStyle 1-9", u"FreeStyle 10-18", u"แก้ไขชุดสมการ"};
    auto* buttons = new QGridLayout;
    for (int k = 0; k < 6; ++k) {
        auto* b = new QPushButton(QString::fromUtf16(captions[k]), this);
        b->setObjectName(QStringLiteral("cmdFormulaSet(%1)").arg(k));
        cmdFormulaSet[size_t(k)] = b;
        buttons->addWidget(b, k / 3, k % 3);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdFormulaSet_Click(k); });
    }
    box->addLayout(buttons);
}

// Replaces the rows and makes the first set pending, so the free-style buttons and the drag have a
// name before any click. Listing alone loads nothing into the user points.
void FormulaSetList::ListManualFormulas(int mode) {
    lvwFormulaCat->clear();
    const auto sets = store::ListFormulaSets(mode, ControlText(main_, "txtPersonID"));
    for (const store::FormulaSetEntry& e : sets) {
        auto* row = new QTreeWidgetItem(lvwFormulaCat);
        row->setText(1, QString::number(e.FID));
        row->setText(2, e.FName);
    }
    // An empty list leaves the pending set as it was.
    if (!sets.isEmpty()) PendingDialFormula = sets.first().FName;
}

// An unknown id returns before the wheel's rings, layer and glyphs are touched.
bool FormulaSetList::LoadManualFormula(int fid) {
    if (!formula::LoadManualFormula(link_.formulaState, fid)) return false;
    WheelContext c = picture_.context();
    // The wheel state has its own ring array, so the loaded ring choices must be copied across.
    for (int i = 0; i < formula::kPointSlots; ++i) c.w.UserPointRings[size_t(i)] = link_.formulaState.UserPointRings[size_t(i)];
    // Button 7 comes up with the layer, so that its next press shows the new set.
    if (SpecialPoints* points = main_.part<wheel::SpecialPoints>()) points->ReleaseUserPointsButton();
    else if (c.w.UserPointLayer)
        if (LayerControls* layers = main_.part<wheel::LayerControls>()) layers->SwitchUserPoints(false);
    // Visibility is recorded twice, in the wheel and in the link's formula view; both are cleared
    // so that they agree.
    for (int i = 0; i < formula::kPointSlots; ++i) {
        SetGlyphShown(c.view, c.w, SetO, i, false);
        link_.formulaView.imgStarO[size_t(i)] = false;
    }
    picture_.update();
    return true;
}

// Also false when the window has no free-style part.
bool FormulaSetList::LoadManualFormulaByName(const QString& name, int offset) {
    FreestylePoints* points = main_.part<wheel::FreestylePoints>();
    return points && points->LoadManualFormulaByName(name, offset);
}

// The name becomes pending before the id is parsed, so it can still be dragged if the load fails.
// The ok flag keeps an unreadable id from being taken as set 0.
void FormulaSetList::lvwFormulaCat_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    PendingDialFormula = item->text(2);
    bool ok = false;
    const int fid = item->text(1).toInt(&ok);
    if (ok) LoadManualFormula(fid);
}

// The payload is the name, not the id, so the receiver has to look the set up by name.
shellui::ControlRef FormulaSetList::DragSource() const {
    shellui::ControlRef ref = shellui::SourceRef(&main_, QStringLiteral("lvwFormulaCat"));
    ref.kind = shellui::DragKind::FormulaSet;
    ref.text = PendingDialFormula;
    return ref;
}

// The slot only picks the group: slot 12 gives offset 9 and slot 8 gives offset 0, and filling
// starts at the group's first slot.
bool FormulaSetList::DropOnFreestyle(int slot) {
    if (slot < 0 || slot >= formula::kFreestyleSlots) return false;
    return LoadManualFormulaByName(PendingDialFormula, slot > 8 ? formula::kFreestyleGroup : 0);
}

// Does nothing until the page has become a tab.
void FormulaSetList::ShowPage() {
    LayerControls* layers = main_.part<wheel::LayerControls>();
    if (layers && layers->tabWheelTables && layers->tabWheelTables->indexOf(this) >= 0)
        layers->tabWheelTables->setCurrentWidget(this);
}

void FormulaSetList::cmdFormulaSet_Click(int index) {
    switch (index) {
    // The first three button indexes double as the list mode.
    case 0: case 1: case 2: ListManualFormulas(index); break;
    case 3: DropOnFreestyle(0); break;
    case 4: DropOnFreestyle(formula::kFreestyleGroup); break;
    case 5: {
        FormulaSetEditor* editor = Editor();
        // The editor is reused between openings, so its list is filled again each time.
        editor->ListFormulaSets(0);
        editor->show();
        editor->raise();
        editor->activateWindow();
        break;
    }
    default: break;
    }
}

FormulaSetEditor* FormulaSetList::Editor() {
    if (editor_) return editor_;
    editor_ = new FormulaSetEditor(MainWindowEditorHost(main_, link_), this);
    // The editor is a child of this page, which deletes it; the window flag makes it a separate
    // window instead of a widget drawn inside the page.
    editor_->setWindowFlag(Qt::Window, true);
    editor_->setWindowTitle(QStringLiteral("สมการกำหนดเพิ่ม"));
    return editor_;
}

// Left clicks pass through, so selection works as usual; right presses and releases are consumed
// here. Qt sends the release to the pressed widget, so it arrives even when the cursor is
// elsewhere.
bool FormulaSetList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lvwFormulaCat->viewport()) return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        // The list itself is carried: what is dropped is the set clicked last.
        dragging_ = true;
        lvwFormulaCat->viewport()->setCursor(Qt::DragMoveCursor);
        return true;
    }
    if (!dragging_) return true;
    dragging_ = false;
    lvwFormulaCat->viewport()->unsetCursor();
    // Global coordinates are needed because the target may lie in another window. A release over
    // the list itself delivers nothing.
    const QPointF global = mouse->globalPosition();
    QWidget* under = shellui::WidgetUnderPoint(global);
    if (under && !lvwFormulaCat->isAncestorOf(under) && under != lvwFormulaCat)
        shellui::DeliverControlDrop(under, DragSource(), global, mouse->buttons(), mouse->modifiers());
    return true;
}

// Calling it again returns the existing page.
FormulaSetList* AttachFormulaSets(shellui::divAdudozu& main) {
    if (FormulaSetList* existing = main.findPart<wheel::FormulaSetList>()) return existing;
    ChartPicture* picture = main.part<wheel::ChartPicture>();
    MainWheelLink* link = main.part<wheel::MainWheelLink>();
    if (!picture || !link) return nullptr;
    auto* page = new FormulaSetList(main, *picture, *link, &main);
    main.addPart(page);
    page->hide();
    // The side panel's page strip exists once the window is built.
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, page, [page, &main] {
        // The indexOf test keeps a repeated signal from adding the page twice.
        LayerControls* layers = main.part<wheel::LayerControls>();
        QTabWidget* tabs = layers ? layers->tabWheelTables : nullptr;
        if (tabs && tabs->indexOf(page) < 0) tabs->addTab(page, QStringLiteral("ชุดสมการ"));
    });
    return page;
}

}  // namespace wheel
