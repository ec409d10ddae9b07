#pragma once
// The atlas window: finds a place in the user's atlas or the world atlas and makes
// it the place of the radix or the transit chart (the ring named by the view's
// PlaceTargetRing, set by whoever opens the window), takes a hand-typed place,
// keeps the user's own places (add, edit, delete, copy from the world atlas) and
// the place bookmark groups.
//
// The place goes into the chart through the data-entry panel's commands
// (SetRingPlace, then SelectRingPlace, whose click handling recomputes the ring);
// the window never writes the panel's controls.
#include "shell/ui/controldrag.h"
#include "shell/ui/toolwindow.h"
#include "store/atlas.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace shellui {

class RelocationPanel;

// Where the atlas goes when it opens, in pixels (its frame's top-left corner): over
// the right of the main window, 20 pixels below its top, and wholly inside the
// screen's free area. The main window stays where the user put it.
QPoint PlaceAtlas(const QRect& available, const QRect& main, const QSize& atlas);

// Columns of lvwAtlas (0-based; the sub-item numbers count from 1).
enum AtlasColumn : int {
    colCheck = 0, colID, colCity, colCountry, colState, colLongitude, colLatitude, colZone,
    colTxLong, colTxEW, colTxLongN, colTxLat, colTxNS, colTxLatN, colSortLong, colSortLat, colSortZone, colBID,
    colLA, colLM, colSortLA, colSortLM, kAtlasColumnCount
};

class frmAtlas : public ToolWindow {
    Q_OBJECT
public:
    explicit frmAtlas(const ToolContext& context);
    void Load() override;
    // Captions the window for the ring it serves.
    void Shown() override;

    // Lists the whole table (all) or the rows the search boxes select; a search that
    // cannot run leaves the list empty.
    void ListAtlas(bool all);
    // The world atlas chosen and searched with the same boxes (the hint's link).
    void SearchWorldAtlas();
    // A link of the hint: the world atlas, or the search again without the country
    // and state boxes (in the table shown, or in the world atlas).
    void FollowAtlasHint(const QString& link);

    // The rows of the atlas list in the order it shows them, and their items.
    QList<store::AtlasRow> ListedRows() const;
    QList<QTreeWidgetItem*> ListedItems() const;
    // A row chosen in a relocation list becomes the chart's place like an atlas row
    // (listedCity: the name as listed); the group buttons stay as they are.
    void ChooseRelocationRow(const store::AtlasRow& row, const QString& listedCity);
    // While relocating, the ring's universal moment stays and its clock moves into
    // the zone of the window's boxes.
    void RelocateChartTime();
    // The payload of a drag of lblPlace begun with `button`: the place text behind
    // "LA " (left button) or "LM " (another), also kept as AtlasDragText(1), and the
    // place's fields as the boxes show them (shell::kPlaceCells).
    ControlRef PlaceDragSource(Qt::MouseButton button);

    // --- window state
    store::AtlasTable AtlasTableName = store::AtlasTable::Atlas;
    QString CountryPrefix;
    QString CountryLastKey;
    bool FieldsReady = false;
    std::vector<int> PlaceMarkIds;    // BID of each item of cboPlaceMark (item 0: 0)
    int ChosenPlaceId = 0;            // the chosen row's ID (0: none)
    int ChosenGroupId = 0;            // its group when the list shows a group (0: none)
    std::array<QString, 2> AtlasDragText;
    store::PlaceFieldTexts LastPlace;   // the nine fields last written into the chart

    // --- controls
    QLineEdit* txtCity = nullptr;
    QComboBox* cboContry = nullptr;
    QComboBox* cboState = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdAll = nullptr;
    QComboBox* cboDbAtlas = nullptr;
    QTreeWidget* lvwAtlas = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblAtlasHint = nullptr;   // where the place is when a search finds nothing
    QLabel* lblLastCity = nullptr;
    QLabel* lblLastContry = nullptr;
    QFrame* FrameData = nullptr;
    QComboBox* cboLat = nullptr;
    QComboBox* cboNS = nullptr;
    QComboBox* cboLatN = nullptr;
    QComboBox* cboLong = nullptr;
    QComboBox* cboEW = nullptr;
    QComboBox* cboLongN = nullptr;
    QComboBox* cboTimeZone = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEditPlace = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QComboBox* cboDST = nullptr;
    QLabel* lblPlace = nullptr;
    QSlider* Slider1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdTransfer = nullptr;
    QFrame* Frame1 = nullptr;
    QCheckBox* CheckBookMark = nullptr;
    QComboBox* cboPlaceMark = nullptr;
    QPushButton* cmdAddBookMark = nullptr;
    QLineEdit* txtBookMark = nullptr;
    QPushButton* cmdSaveBookMark = nullptr;
    QPushButton* cmdEditBookMark = nullptr;
    QPushButton* cmdDeleteBookMark = nullptr;
    QPushButton* cmdSaveBookFormula = nullptr;
    QPushButton* cmdSaveBookFormulaMulti = nullptr;
    QPushButton* cmdDeleteBookFomula = nullptr;
    RelocationPanel* relocation = nullptr;   // the relocation lists

    // --- handlers (the tests call a few of them directly)
    void cmdSearch_Click() { ListAtlas(false); }
    void cmdAll_Click() { ListAtlas(true); }
    void cboDbAtlas_Click();
    void lvwAtlas_ItemClick(QTreeWidgetItem* item);
    void UpdatePlaceFromFields();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdEditPlace_Click();
    void cmdDel_Click();
    void cmdTransfer_Click();
    void lvwAtlas_ItemCheck();
    void FillPlaceMarkCombo();
    void cmdAddBookMark_Click();
    void cmdSaveBookMark_Click();
    void cmdEditBookMark_Click();
    void cmdDeleteBookMark_Click();
    void cboPlaceMark_Click();
    void ListPlaceMarkPlaces();
    void cmdSaveBookFormula_Click();
    void cmdSaveBookFormulaMulti_Click();
    void cmdDeleteBookFomula_Click();
    void lvwAtlas_ColumnClick(int column);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void QueryUnload() override;

private:
    void build();
    void buildSearch(QVBoxLayout* top);
    void buildList(QVBoxLayout* top);
    void buildPlaceData(QVBoxLayout* top);
    void buildPlaceButtons(QVBoxLayout* top);
    void buildBookMarks(QVBoxLayout* top);
    void buildBottomRow(QVBoxLayout* top);
    void connectHandlers();
    void filterKeys();
    void FillCountryCombo();
    void FillStateCombo();
    // After a fruitless search: says so when the world atlas has the place under the
    // same boxes, or when the country or state box hides what a table has.
    void hintElsewhere();
    void showRingPlace(int ring);
    // The place the ring's combo stands on: a built-in place from its row, the ring's
    // own place from its fields; nullopt while the own place has none yet.
    std::optional<store::PlaceFieldTexts> ringPlace(int ring) const;
    void showRows(const QList<store::AtlasRow>& rows, bool group);
    void writePlace(const store::PlaceFieldTexts& fields);
    void chooseRow(store::AtlasRow row, const QString& listedCity);
    void setBoxItem(QComboBox* box, const QString& number);
    void cboContry_Changed();
    void updateBookmarkButtons();
    QList<QTreeWidgetItem*> tickedRows() const;
    store::AtlasRow typedRow() const;
    // The typed place when city, country and coordinates are usable; otherwise
    // tells the user why it cannot be saved and gives nothing.
    std::optional<store::AtlasRow> checkedTypedRow();
    store::AtlasRow rowOf(const QTreeWidgetItem* item) const;
    int ring() const;

    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int sortColumn_ = colCity;
    bool completing_ = false;
};

// Registers frmAtlas (one instance, hidden while the main window is minimised).
void RegisterAtlasToolWindows(ToolWindowRegistry& registry);

}  // namespace shellui
