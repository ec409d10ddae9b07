#pragma once
// The midpoint zoom window `frmMidpointZoom`: the main window's point hit list
// enlarged in a tall window on top, left of the main window, with the header band
// of the point; a clicked (or ticked) row is explained against the point in
// txtResult and marked on the main wheel. The main window's hit list (its button
// "Zoom Midpoint" and box "Auto Update Zoom Midpoint") opens it and hands it its
// copy through searchui::MidpointZoomView; the texts, marks and layout rules are
// midpoints/zoomtexts.h.
#include "midpoints/picturetexts.h"
#include "search/midpointzoom.h"
#include "search/ui/midpointzoom.h"
#include "shell/ui/controlarray.h"
#include "shell/ui/rowtablemodel.h"
#include "shell/ui/toolwindow.h"

#include <QPointer>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace shellui {
class ToolWindowRegistry;
}

namespace midpointsui {

using ZoomModel = shellui::RowTableModel<search::HitRow>;

class frmMidpointZoom : public shellui::ToolWindow, public searchui::MidpointZoomView {
    Q_OBJECT
public:
    explicit frmMidpointZoom(const shellui::ToolContext& context);

    void Load() override;
    // The main window's copy: header boxes, rows (coloured) and the point's factors.
    void ShowZoomList(const search::ZoomList& list, const std::array<int16_t, 3>& zoomFactors) override;

    ZoomModel* model() const { return model_; }
    const std::array<int16_t, 3>& zoomFactors() const { return ZoomFactors; }
    bool layoutExpanded() const { return LayoutExpanded; }

protected:
    void QueryUnload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    midpoints::MeaningLookups lookups_;
    std::array<int16_t, 3> ZoomFactors{search::kNoZoomFactor, search::kNoZoomFactor, search::kNoZoomFactor};
    int FixedWidth = 0;          // pixels
    int HeightCorrection = 0;    // twips: 8700 less the outer height at load
    bool LayoutExpanded = false;
    int sortKey_ = -1;           // the sub-item the list is sorted by (-1: the main list's order)

    QLineEdit* Text1 = nullptr;
    shellui::ControlArray<QLineEdit, 6> zavIzidado;
    QTableView* revAzideve = nullptr;
    ZoomModel* model_ = nullptr;
    QPlainTextEdit* txtResult = nullptr;
    QPushButton* Command1 = nullptr;

    void buildControls();
    void LayoutZoom();
    void placeBand();
    void CopyMainMidpointList();
    // ---- handlers
    void zavIzidado_Click(int box);
    void revAzideve_DblClick();
    void revAzideve_ItemClick(int row);
    void revAzideve_MouseUp();
    void Command1_Click();
};

// Registers the window (one instance, left alone by a minimise of the main window).
void RegisterMidpointZoomWindow(shellui::ToolWindowRegistry& registry);

}  // namespace midpointsui
