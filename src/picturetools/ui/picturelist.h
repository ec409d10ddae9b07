#pragma once
// The result list of the picture tool windows, with the mechanics they all share:
// the harmonic class buttons OptionHarmo(0..4) with their glyph labels Label8(0..4),
// the orb box txtFormula (digits only; Enter sets the default or the cap and lists
// again; a double-click steps through the window's presets), the ring toolbar
// Toolbar1, the header boxes zavIzidado(i) or a header click that toggles the order,
// the remembered sort key, a row click that marks the picture on the main wheel and
// fills SelectedPicture and the hand-back boxes, a mouse-up that takes the marks
// away, a right-button drag of the picture and a double-click that picks the row.
//
// A window gives its values as a PictureListProfile and its rows through bind():
//
//   picturetoolsui::PictureList* list = new PictureList(context(), kProfile, this);
//   auto* model = list->bind<MyRow>(MyColumns(),
//       [this](const PictureListRequest& r) { return picturetools::MyScan(request(r), chart()); },
//       [](const MyRow& row) { return ListedPicture{...}; });
//   list->Pick = [this](int row) { main.PendingPicks.Post(MyPick{...}); };
//   connect(list, &PictureList::rowClicked, this, &frmMine::ShowReading);
//   list->rebuild();
#include "picturetools/picturelistclick.h"
#include "shell/ui/controldrag.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolcontext.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
class QTreeView;

namespace picturetoolsui {

using picturetools::ListedPicture;

// A ring button of Toolbar1: Toolbar1(button) lists ring `ring`.
struct PictureListRingButton {
    int button = 1;
    QString tooltip;
    int ring = 0;
};

// A header box zavIzidado(box): it lies over column `over` and sorts by column `sorts`
// (-1: no entry, the box only gives the list the focus).
struct PictureListHeaderBox {
    int box = 0;
    int over = 0;
    int sorts = -1;
    QString tooltip;
};

// What one window's list does differently.
struct PictureListProfile {
    // The orb box, in arc-minutes.
    QString orbStart = QStringLiteral("30");     // at start
    QString orbDefault = QStringLiteral("30");   // Enter in an empty box
    int orbCap = 120;                            // Enter above it sets it
    std::vector<int> orbPresets{15, 30, 45, 60}; // the double-click's cycle
    bool presetRebuildsWhenKept = true;          // a double-click on a value outside the cycle lists again
    // Toolbar1.
    std::vector<PictureListRingButton> ringButtons;
    // The directed and transit buttons do nothing while the birth and transit dates are equal.
    bool birthEqualsTransitTest = false;
    // The sort: header boxes, or (none given) header clicks toggling the order, the
    // clicked column sorted by its entry here (or by itself).
    std::vector<PictureListHeaderBox> headerBoxes;
    std::map<int, int> headerSortColumns;
    int sortKey = 0;                             // remembered at start
    std::vector<int> hiddenColumns;              // the data and sort columns
    // The drag: DragSourceKind is dragKind, plus the ring of SelectedPicture (cell 6)
    // when dragKindPlusRing; PictureDragSource is dragSource.
    int dragKind = 20;
    bool dragKindPlusRing = true;
    int dragSource = 2;
    // The mouse-up also hides the aspect lines and their signs.
    bool hidesAspectLines = false;
    // The list view's name (its objectName).
    QString listName = QStringLiteral("revAzideve");
    // A list without class buttons, orb box and ring toolbar (the window has its own or none).
    bool listControls = true;
    // The orb box's double-click lists again (off: it only steps the value; Enter lists).
    bool presetRebuilds = true;
    // The window reads and marks a clicked row itself: the press only reports the row
    // (rowClicked); the list writes neither SelectedPicture nor the hand-back boxes.
    bool ownRowClick = false;
    // The right button drags the row.
    bool rowDrags = true;
};

// What a rebuild lists.
struct PictureListRequest {
    int ring = 0;
    int harmonicClass = 0;   // 0..4
    int orbMinutes = 30;     // the orb box; an empty or unreadable box is 0
};

// The payload of a row's drag: cells 0..8 SelectedPicture, then these two.
constexpr int kDragCellKind = 9;     // DragSourceKind
constexpr int kDragCellSource = 10;  // PictureDragSource

class PictureList : public QWidget {
    Q_OBJECT
public:
    PictureList(const shellui::ToolContext& context, PictureListProfile profile, QWidget* parent = nullptr);

    // The list's rows: the column list, the scan a rebuild calls and what a row says
    // of its picture. The model belongs to the list.
    template <class Row>
    shellui::RowTableModel<Row>* bind(shellui::RowColumns<Row> columns,
                                      std::function<std::vector<Row>(const PictureListRequest&)> scan,
                                      std::function<ListedPicture(const Row&)> picture) {
        auto* model = new shellui::RowTableModel<Row>(std::move(columns), this);
        fill_ = [model, scan = std::move(scan)](const PictureListRequest& r) { model->setRows(scan(r)); };
        sort_ = [model](int column, bool descending) { model->sortBy(column, descending); };
        picture_ = [model, picture = std::move(picture)](int row) -> std::optional<ListedPicture> {
            if (row < 0 || row >= int(model->rows().size())) return std::nullopt;
            return picture(model->rows()[size_t(row)]);
        };
        setModel(model);
        return model;
    }

    // Lists again for the ring, class and orb shown, then sorts by the remembered key.
    void rebuild();
    PictureListRequest request() const;

    int ring() const { return ring_; }
    // The ring and its button, without listing.
    void setRing(int ring);
    // The ring of the main window's result list: radix when its Toolbar2 button 1 is
    // pressed, else directed when button 2 is, else transit. Sets it, without listing.
    void FollowMainRing();
    int harmonicClass() const { return class_; }
    void setHarmonicClass(int k);
    int sortKey() const { return sortKey_; }
    void setSortKey(int column) { sortKey_ = column; }

    // The user's actions, as the controls run them.
    void OptionHarmo_Click(int k);
    void txtFormula_KeyPress(int key);      // Enter (13): default or cap, then rebuild
    void txtFormula_DblClick();
    void Toolbar1_ButtonClick(int button);
    void zavIzidado_Click(int box);
    void HeaderClick(int column);
    void revAzideve_ItemClick(int row);
    void revAzideve_MouseUp();
    void revAzideve_MouseDown(int row, Qt::MouseButton button);
    void revAzideve_DragDrop();
    void revAzideve_DblClick(int row);

    // The payload a drag of the row carries.
    shellui::ControlRef DragPayload(int row) const;
    // SelectedPicture: the main window's (shared by every picture list), or the list's
    // own when the window has no picture list.
    picturetools::SelectedPictureCells SelectedPicture() const;
    void SetSelectedPicture(const picturetools::SelectedPictureCells& cells);

    // The hidden hand-back boxes txtStar(0..7), written by the row click.
    picturetools::HandBackBoxes txtStar{};
    int DragSourceKind = 0;
    int PictureDragActive = 0;   // -1 while a row is dragged
    int PictureDragSource = 0;
    // The double-click's pick: the window posts its pick for the row (range-checked) and
    // the main window gets the focus; a list without a pick ignores double-clicks.
    std::function<void(int row)> Pick;

    std::array<QRadioButton*, 5> OptionHarmo{};
    std::array<QLabel*, 5> Label8{};
    QLineEdit* txtFormula = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::map<int, QAction*> Toolbar1Buttons;
    QTreeView* revAzideve = nullptr;
    std::map<int, QLineEdit*> zavIzidado;

signals:
    void classChosen(int k);         // after OptionHarmo(k), before the rebuild
    void ringChosen(int ring);       // after a ring button, before the rebuild
    void rebuilt();
    void rowClicked(int row);        // after the marks: the window's own reading

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setModel(shellui::RowTableModelBase* model);
    void placeHeaderBoxes();
    void startDrag();
    void checkRingButton();

    const shellui::ToolContext context_;
    const shellui::ToolContext& context() const { return context_; }
    PictureListProfile profile_;
    shellui::RowTableModelBase* model_ = nullptr;
    std::function<void(const PictureListRequest&)> fill_;
    std::function<void(int, bool)> sort_;
    std::function<std::optional<ListedPicture>(int)> picture_;
    QActionGroup* ringGroup_ = nullptr;
    int ring_ = 0;
    int class_ = 0;
    int sortKey_ = 0;
    bool descending_ = false;
    QPoint pressAt_;
    int pressRow_ = -1;
};

}  // namespace picturetoolsui
