#include "search/ui/picturedisplay.h"

#include "search/hitannotations.h"
#include "search/ui/hitlistpanel.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmmemo.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "wheel/picturelines.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/wheelattach.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTreeView>

namespace searchui {

namespace {

constexpr int kTwipsPerPixel = 15;


// The memo window takes texts while it is open and the chart tab is on top.
shellui::frmMemo* OpenMemo(shellui::divAdudozu& main) {
    if (!shellui::ToolWindows().IsOpen(shell::windows::frmMemo)) return nullptr;
    const shellui::MainMenus* menus = main.part<shellui::MainMenus>();
    if (menus && menus->SSTab1 && menus->SSTab1->currentIndex() != 0) return nullptr;
    return shellui::ToolWindows().WindowAs<shellui::frmMemo>(shell::windows::frmMemo);
}

}  // namespace

PictureDisplay::PictureDisplay(shellui::divAdudozu& main, HitListPanel& panel)
    : QObject(&panel), lookups(search::StoreLookups()), main_(main), panel_(panel) {
    setObjectName(QStringLiteral("PictureDisplay"));
}

void PictureDisplay::writeResult(const QString& text) {
    if (wheel::FormulaBar* bar = main_.part<wheel::FormulaBar>()) {
        bar->SetResultText(text);
        return;
    }
    if (wheel::MainWheelLink* link = main_.part<wheel::MainWheelLink>()) {
        link->formulaView.txtResult = text;
        if (link->FormulaViewChanged) link->FormulaViewChanged();
    }
}

void PictureDisplay::ShowPictureOnDial(int row) {
    const auto& rows = panel_.model->rows();
    if (row < 0 || row >= int(rows.size())) return;
    const search::HitRow r = rows[size_t(row)];
    wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
    wheel::MainWheelLink* link = main_.part<wheel::MainWheelLink>();
    if (!picture || !link) return;

    wheel::HidePictureMarks(picture->context());
    search::FillSelectedPicture(SelectedPicture, r, panel_.PictureListRing);

    // A row of a user, special or formula point shows its formula only.
    if (const auto text = search::PointRowResultText(r, link->formulaState, link->formulaView.txtFormula)) {
        picture->update();
        writeResult(*text);
        return;
    }
    if (panel_.state.RelationListShown && panel_.RelationRowClick) panel_.RelationRowClick(row);

    const wheel::PictureRowView view = search::PictureRowOf(r);
    const wheel::PicturePointView point = search::PicturePointOf(panel_.state, panel_.PictureListRing);
    wheel::DrawPictureOfRow(picture->context(), view, point);
    picture->update();

    search::PictureTextInputs in;
    in.row = view;
    in.selected = point.selected;
    in.mode = point.mode;
    in.point = point.point;
    in.q1 = point.request[1];
    in.chkOrb2230 = picture->wheelState().chkOrb2230 ? 1 : 0;
    in.hitOptions = wheel::HitOptionsOf(main_);
    shellui::frmMemo* memo = OpenMemo(main_);
    in.memoOpen = memo && memo->txtResult;
    if (in.memoOpen) in.memoText = memo->txtResult->toPlainText();
    const search::PictureText text = search::ComposePictureText(main_.state(), in, lookups);
    writeResult(text.result);
    if (in.memoOpen && text.memoChanged) memo->txtResult->setPlainText(text.memo);
    if (text.analysisSet) emit pairProposed(text.analysisGlyph[0], text.analysisGlyph[1]);
}

void PictureDisplay::revAzideve_MouseUp() {
    wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
    if (!picture) return;
    wheel::ClearPictureDrawing(picture->context());
    picture->update();
}

void PictureDisplay::revAzideve_MouseDown(int row, Qt::MouseButton button) {
    if (button == Qt::RightButton && row >= 0 && row < int(panel_.model->rows().size())) {
        search::FillSelectedPicture(SelectedPicture, panel_.model->rows()[size_t(row)], panel_.PictureListRing);
        PictureDragSource = 1;
        PictureDragActive = -1;
        dragRow_ = row;
        return;
    }
    PictureDragActive = 0;
    PictureDragSource = 0;
    dragRow_ = -1;
}

void PictureDisplay::revAzideve_KeyUp() {
    PictureDragActive = 0;
    PictureDragSource = 0;
    dragRow_ = -1;
}

// The slots of SelectedPicture a row fills (FillSelectedPicture); 7 and 8 are other lists'.
constexpr int kSelectedPictureRowFields = 7;

shellui::ControlRef PictureDisplay::RowDragSource(int row) const {
    shellui::ControlRef ref = shellui::SourceRef(&main_, QStringLiteral("revAzideve"), row);
    ref.kind = shellui::DragKind::RowCells;
    for (int k = 0; k < kSelectedPictureRowFields; ++k) ref.cells << SelectedPicture[size_t(k)];
    return ref;
}

void PictureDisplay::startRowDrag(int row) {
    // The payload names the row and carries the picture it selected.
    auto* drag = new QDrag(panel_.revAzideve);
    drag->setMimeData(shellui::MakeControlDrag(RowDragSource(row)));
    drag->exec(Qt::CopyAction);
    revAzideve_KeyUp();
}

void PictureDisplay::revAzideve_DblClick() {
    QTreeView* list = panel_.revAzideve;
    auto* split = qobject_cast<QSplitter*>(panel_.parentWidget());
    if (!list || !split) return;
    const shellui::MainMenus* menus = main_.part<shellui::MainMenus>();
    const bool compact = !(menus && menus->LeftPanelEnlarged);
    // A height one pixel off a known one counts as that height (twips round to pixels).
    int current = list->height() * kTwipsPerPixel;
    for (int known : {2835, 5090, 5120, 7480})
        if (std::abs(current - known) < kTwipsPerPixel) current = known;
    const int targetPx = search::ListHeightAfterDblClick(compact, current) / kTwipsPerPixel;
    QList<int> sizes = split->sizes();
    const int at = split->indexOf(&panel_);
    if (at < 0) return;
    int delta = targetPx - list->height();
    sizes[at] += delta;
    // The other parts give (or take) the difference, the largest first.
    while (delta != 0) {
        int largest = -1;
        for (int i = 0; i < sizes.size(); ++i)
            if (i != at && (largest < 0 || sizes[i] > sizes[largest])) largest = i;
        if (largest < 0) break;
        const int give = delta > 0 ? std::min(delta, sizes[largest]) : delta;
        if (give == 0) break;
        sizes[largest] -= give;
        delta -= give;
    }
    split->setSizes(sizes);
}

QString PictureDisplay::AddCheckedPictureMeaning(const search::HitRow& row) const {
    if (!row.checked) return {};
    const search::MeaningRequest q = search::CheckedMeaningRequest(row, panel_.state.SelectedFactors);
    const QString meaning = lookups.formulaMeaning ? lookups.formulaMeaning(q.mode, q.c1, q.c2, q.c3) : QString();
    return search::FirstMeaningLine(meaning);
}

bool PictureDisplay::eventFilter(QObject* watched, QEvent* event) {
    QTreeView* list = panel_.revAzideve;
    if (!list) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        dragStart_ = e->position().toPoint();
        revAzideve_MouseDown(list->indexAt(dragStart_).row(), e->button());
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (PictureDragActive == -1 && (e->buttons() & Qt::RightButton) &&
            (e->position().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance())
            startRowDrag(dragRow_);
        break;
    }
    case QEvent::MouseButtonRelease: revAzideve_MouseUp(); break;
    case QEvent::KeyRelease:
        if (watched != list) break;
        revAzideve_KeyUp();
        // A row chosen with the keys is shown as a clicked one.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Home: case Qt::Key_End:
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) ShowPictureOnDial(list->currentIndex().row());
            break;
        default: break;
        }
        break;
    default: break;
    }
    return false;
}

PictureDisplay* AttachPictureDisplay(shellui::divAdudozu& main) {
    if (PictureDisplay* existing = main.findPart<searchui::PictureDisplay>()) return existing;
    HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel || !panel->revAzideve) return nullptr;
    auto* display = new PictureDisplay(main, *panel);
    main.addPart(display);
    QTreeView* list = panel->revAzideve;
    list->viewport()->installEventFilter(display);
    list->installEventFilter(display);
    // The release clears the drawing first; the click (emitted at the release) then
    // draws the clicked row, and a tick draws it too.
    QObject::connect(list, &QTreeView::clicked, display,
                     [display](const QModelIndex& index) { display->ShowPictureOnDial(index.row()); });
    QObject::connect(list, &QTreeView::doubleClicked, display, [display] { display->revAzideve_DblClick(); });
    panel->AddCheckedPictureMeaning = [display](const search::HitRow& row) {
        return display->AddCheckedPictureMeaning(row);
    };
    return display;
}

namespace {
bool Annotate(shellui::divAdudozu& main, bool transit) {
    HitListPanel* panel = main.part<searchui::HitListPanel>();
    if (!panel) return false;
    std::vector<search::HitRow> rows = panel->model->rows();
    const bool changed = transit ? search::AnnotateTransitHits(main.state(), panel->state, rows)
                                 : search::AnnotateDirectionHits(main.state(), panel->state, main.view().DTPicker, rows);
    if (!changed) return false;
    panel->model->setRows(std::move(rows));
    const int key = panel->state.PictureListSortKey;
    panel->model->sortBy(key);
    if (QLineEdit* count = panel->zavIzidado.at(4)) count->setText(panel->state.zavIzidado[4]);
    return true;
}
}  // namespace

bool AnnotateTransitHits(shellui::divAdudozu& main) { return Annotate(main, true); }
bool AnnotateDirectionHits(shellui::divAdudozu& main) { return Annotate(main, false); }

}  // namespace searchui
