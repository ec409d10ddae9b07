#pragma once
// The A/B//C/D symmetries of the point the hit list listed last, with their reading
// and the age filter. The list is the shared PictureList (class options, orb box,
// ring buttons, held marks, right drag of kind 200); the window adds its own
// toolbar buttons, the three-factor box, the point boxes zavIzidado(0..12) that
// also choose the sort, and the meaning box.
#include "picturetools/abcd.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>
#include <map>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace shellui {
class ToolWindowRegistry;
}

namespace picturetoolsui {

class PictureList;

// A row as the list holds it (the row model keeps a tick per row).
struct AbcdListRow : picturetools::AbcdRow {
    bool checked = false;
};

class frmABCD : public shellui::ToolWindow {
    Q_OBJECT
public:
    explicit frmABCD(const shellui::ToolContext& context);

    void Load() override;

    // Copies the point boxes and lists the scanned ring again.
    void RunAbcdScan();
    // The point again from the main window (activation); no new list.
    void ReadPoint();

    // --- handlers
    void Toolbar2_ButtonClick(int button);
    void Chk3Fact_Click();
    void Label2_DblClick();
    void txtFormula_DblClick();
    void zavIzidado_Click(int box);
    // The reading of a clicked row: SelectedPicture, the marks, the meanings.
    void revAzideve_ItemClick(int row);

    PictureList* list() const { return list_; }
    const std::vector<AbcdListRow>& rows() const;
    picturetools::AbcdPoint point() const { return point_; }
    bool tallList() const { return tallList_; }

    QLineEdit* zavIzidado(int box) const;
    std::map<int, QAction*> Toolbar2Buttons;   // 1..9; 1..3 are the list's ring buttons
    QCheckBox* Chk3Fact = nullptr;
    QLabel* Label2 = nullptr;
    QTextEdit* txtResult = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<AbcdListRow> scan(int ring, int harmonicClass);
    picturetools::AbcdRequest request(int ring, int harmonicClass) const;
    void showBoxes();
    void FilterByAge();
    void LayoutAbcd();

    PictureList* list_ = nullptr;
    shellui::RowTableModel<AbcdListRow>* model_ = nullptr;
    std::array<QLineEdit*, 13> boxes_{};
    std::array<QString, 13> boxTexts_{};
    picturetools::AbcdPoint point_;
    bool pointRead_ = false;      // a readable point was read once
    bool tallList_ = false;
    int openedHeight_ = 0;        // twips
    int fixedWidth_ = 0;          // pixels
};

// Registers the window (one instance, hidden with a minimised main window).
void RegisterAbcdWindow(shellui::ToolWindowRegistry& registry);

}  // namespace picturetoolsui
