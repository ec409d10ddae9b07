#pragma once
// The personal formulas window: the formulas stored for the main window's person and
// event, their meanings and notes, the note's save and the row's delete, and the
// double-click's hand-back. The rules live in midpoints/personal.h; this window
// holds the controls, the current formula and the listed rows.
#include "midpoints/personal.h"
#include "shell/dragpayload.h"
#include "shell/ui/personalformulasview.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <array>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolBar;

namespace shellui {
class ToolWindowRegistry;
}  // namespace shellui

namespace midpointsui {

using PersonalModel = shellui::RowTableModel<midpoints::PersonalRow>;

class frmMidpointPersonal : public shellui::ToolWindow, public shellui::PersonalFormulasView {
    Q_OBJECT
public:
    explicit frmMidpointPersonal(const shellui::ToolContext& context);

    void Load() override;
    // The main window saved formulas: relist, come to the front with the focus, and
    // with `emptyNote` an empty note whose save button stays off.
    void FollowSave(bool emptyNote) override;

    // Lists the main window's person and event anew (the relist of the toolbar, the
    // session's person and event, a delete).
    void ListPersonal();
    PersonalModel* model() const { return model_; }
    std::optional<int32_t> currentId() const { return current_; }

    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 5> Toolbar1Buttons{};  // 1..4
    QToolBar* Toolbar3 = nullptr;
    QAction* Toolbar3Button = nullptr;          // "Save Data"
    QTableView* revAzideve = nullptr;
    std::array<QLineEdit*, 8> txtStar{};
    QLineEdit* txtName = nullptr;
    QLabel* lblFormula = nullptr;
    QLabel* lblFormula2 = nullptr;
    QLabel* lblCount = nullptr;
    QPlainTextEdit* txtResult = nullptr;
    QPlainTextEdit* txtDetail = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    midpoints::PersonalTextSource source() const;
    void ClickRow(int row);
    void DblClickRow(int row);
    void SaveNote();
    void DeleteCurrent();
    void Relist();
    void SetListHeight(int twips);
    void resizeEvent(QResizeEvent* event) override;
    void ShowNote(const QString& note);
    void StartCountDrag();
    // A payload dropped on txtDetail: the memo text replaces the note, a point or a
    // picture row adds its line (midpoints/droppedformula.h).
    void txtDetail_DragDrop(const shell::ControlPayload& payload);
    // The main picture list back to manual drag (the other lists that drag into
    // the note are not built).
    void ResetPictureListDrags();

    PersonalModel* model_ = nullptr;
    std::optional<int32_t> current_;
    int listTwips_ = 5760;
};

// Registers the window (one instance, hidden with a minimised main window).
void RegisterMidpointPersonal(shellui::ToolWindowRegistry& registry);

}  // namespace midpointsui
