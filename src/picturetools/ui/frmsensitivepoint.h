#pragma once
// The sensitive-point window: every picture of one family on the hit list's point, following new points unless locked, with its reading, filters and tree page.
//
// The window reads the point and its request from the main window's hit list (its
// state, never its boxes by name) and lists through picturetools::RunSensitiveScan on
// a copy of the chart. Each new listing of the hit list rebuilds the list once the
// listing is over (queued), unless the lock CheckAuto is ticked or the listing is the
// main window's own return of this window's pick.
#include "picturetools/picturerow.h"
#include "picturetools/sensitivereading.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class PictureList;

// A row of the window's list: the picture row and the tick the list model keeps.
struct SensitiveListRow : picturetools::PictureRow {
    bool checked = false;
};

class frmSensitivePoint : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmSensitivePoint(const shellui::ToolContext& context);

    // The rows listed now, in the list's order (the tree window reads them).
    std::vector<picturetools::PictureRow> ListedRows() const;
    // The point listed, in arc-seconds.
    int ListedPoint() const;
    // The header boxes zavIzidado(0..10) of the last listing (0 the point's label or
    // "t=r/v", 4 the number of rows, 6 the request's mode, 9 its ring label, 10 its ring).
    const std::array<QString, 11>& ListedHeaderBoxes() const { return headerBoxes_; }

    void Load() override;

    // --- handlers, as the controls run them
    void OptFormula_Click(int index);
    void CheckAR_Click(int index);
    void Toolbar1_Reset();   // Toolbar1 button 5
    void Toolbar2_ButtonClick(int button);
    void Label2_DblClick();
    void CheckAuto_Click();
    void cmdFilterAspect_Click();
    void revAzideve_ItemClick(int row);   // after the list's marks: the reading

    // Reads the point and its request from the hit list again and lists.
    void RunSensitiveScan();

    // --- window state (read by tests and the tree window)
    int family() const { return family_; }
    bool transitRadixVerso() const { return trv_; }
    bool personalPicturesOnly() const { return personalPictures_; }
    bool personalPointsOnly() const { return personalPoints_; }
    bool pointKnown() const { return pointKnown_; }
    const QString& LastMeaning() const { return lastMeaning_; }

    PictureList* list = nullptr;
    shellui::RowTableModel<SensitiveListRow>* model = nullptr;
    shellui::ControlArray<QRadioButton, 4> OptFormula;
    shellui::ControlArray<QCheckBox, 2> CheckAR;
    QToolBar* Toolbar2 = nullptr;
    shellui::ControlArray<QAction, 9> Toolbar2Buttons;   // 1..8
    QAction* Toolbar1Reset = nullptr;                    // Toolbar1(5)
    QLabel* Label2 = nullptr;
    QCheckBox* CheckAuto = nullptr;
    QPushButton* cmdFilterAspect = nullptr;
    QTextEdit* txtResult = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's one scan: the request as the window and the main window stand.
    std::vector<SensitiveListRow> scan(int ring, int harmonicClass, int orbMinutes);
    picturetools::PictureScanRequest request(int ring, int harmonicClass, int orbMinutes) const;
    // The hit point of the main window; a box that is not a number keeps the old one.
    void readPoint();
    void showHeaderBoxes();
    void applyColumnWidths();
    void layoutPane();
    void enableTreeButton();
    void openTree();
    // A new listing of the hit list (queued after it): rebuild unless locked or returned.
    void followHitList();
    void pick(int row);

    picturetools::ReadingLookups lookups_;
    int family_ = 0;
    bool trv_ = false;
    bool allFamilies_ = false;          // the next scan runs the four families (Toolbar2 button 4)
    bool personalPictures_ = false;     // Toolbar2 button 1
    bool personalPoints_ = false;       // Toolbar2 button 5
    bool meaningsHidden_ = false;       // Toolbar2 button 8
    bool pointKnown_ = false;
    int point_ = 0;
    picturetools::HitListRequestCells hitRequest_{};
    std::array<QString, 11> headerBoxes_{};
    QString lastMeaning_;
    int fixedWidth_ = 0;
    bool followQueued_ = false;
};

// Registers the window under its name constant.
void RegisterSensitivePointWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
