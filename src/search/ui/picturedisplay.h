#pragma once
// The picture list's rows on the chart picture: a click on a row of revAzideve
// draws the row's picture on the wheel (lines, glyph marks, the hit annotation) and
// writes its reading into the result box and the memo window; a release over the
// list clears that drawing; a ticked row carries the first line of its meaning; a
// double-click toggles the list's height; a right-button drag carries the row
// (SelectedPicture) to other controls.
#include "search/pictureinterp.h"
#include "search/picturerows.h"
#include "shell/ui/controldrag.h"

#include <QObject>
#include <QPoint>

namespace shellui {
class divAdudozu;
}

namespace searchui {

class HitListPanel;

class PictureDisplay : public QObject {
    Q_OBJECT
public:
    PictureDisplay(shellui::divAdudozu& main, HitListPanel& panel);

    // The row click (ItemClick) and the tick of a row (ItemCheck): the row's picture.
    // A row index outside the list does nothing.
    void ShowPictureOnDial(int row);
    // The release of the mouse over the list: the picture drawing is cleared.
    void revAzideve_MouseUp();
    void revAzideve_MouseDown(int row, Qt::MouseButton button);
    void revAzideve_KeyUp();
    void revAzideve_DblClick();
    // Sub-item 12 of a ticked row: the first line of its meaning with the point.
    QString AddCheckedPictureMeaning(const search::HitRow& row) const;

    search::SelectedPictureRecord SelectedPicture{};
    // The payload of a right-button drag of a row: the row and, as its cells, the
    // fields of SelectedPicture the row filled (FillSelectedPicture's 0..6).
    shellui::ControlRef RowDragSource(int row) const;
    // The row drag: -1 while a row is dragged; the source 1 for this list.
    int PictureDragActive = 0;
    int PictureDragSource = 0;
    // The reference database's lookups (a test may give its own).
    search::PictureLookups lookups;

signals:
    // A row click of a single-factor list proposes its pair (factor indices) to the
    // pair analysis window, which takes it while it is open without analysing it.
    void pairProposed(int a, int b);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeResult(const QString& text);
    void startRowDrag(int row);

    shellui::divAdudozu& main_;
    HitListPanel& panel_;
    QPoint dragStart_;
    int dragRow_ = -1;
};

// Makes the picture display for a window with a hit list and wires the list's
// events and hooks (once; a second call returns the first).
PictureDisplay* AttachPictureDisplay(shellui::divAdudozu& main);

// The direction annotations of the listed rows (transit and directed point lists)
// written into the list and its count box; false when the list was left as it was.
bool AnnotateTransitHits(shellui::divAdudozu& main);
bool AnnotateDirectionHits(shellui::divAdudozu& main);

}  // namespace searchui
