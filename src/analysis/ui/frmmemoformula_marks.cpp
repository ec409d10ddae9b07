// The data list's marks on the main wheel: a press on a row circles its factors and
// draws its picture in the ring of the pressed ring button; the release takes them
// away again, so the marks last as long as the button is held.
#include "analysis/ui/frmmemoformula.h"

#include "engine/chartstate.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/wheelroles.h"

#include <QEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace analysisui {

namespace {

// The release of the mouse anywhere on the list's rows.
class ReleaseFilter : public QObject {
public:
    ReleaseFilter(QObject* parent, std::function<void()> released) : QObject(parent), released_(std::move(released)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) released_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> released_;
};

// A factor box: its index, or -1 for "-1", an empty box or a text that is no number.
int FactorOf(const QLineEdit* box) {
    bool ok = false;
    const int f = box ? box->text().toInt(&ok) : -1;
    return ok ? f : -1;
}

}  // namespace

void frmMemoFormula::AttachDataRowMarks() {
    lvwData->viewport()->installEventFilter(new ReleaseFilter(this, [this] { lvwData_MouseUp(); }));
}

void frmMemoFormula::ShowDataRowMarks(int row) {
    if (row < 0 || row >= lvwData->topLevelItemCount()) return;
    // The boxes the click has just written: the ring, then A, B and C.
    const int ring = txtStar[0]->text().toInt();
    const int a = FactorOf(txtStar[1]), b = FactorOf(txtStar[2]), c = FactorOf(txtStar[3]);
    if (!engine::ValidRing(ring) || ring > 2 || !engine::ValidFactor(a)) return;
    if (b != -1 && !engine::ValidFactor(b)) return;
    if (c != -1 && (b == -1 || !engine::ValidFactor(c))) return;

    const analysis::DataRowMarks marks = analysis::MarksOfDataRow(context().session.state(), ring, a, b, c);
    // The wheel hides its circles and picture lines together: a row that hides some of
    // them starts from a bare wheel (the release before the press has cleared it anyway).
    if (!marks.hiddenCircles.empty() || !marks.hiddenLines.empty()) context().marks.HideMarkers();
    for (int i = 0; i < int(marks.glyphCircles.size()); ++i)
        if (marks.glyphCircles[size_t(i)] >= 0) context().marks.HighlightGlyph(marks.glyphCircles[size_t(i)], ring, i, false);
    if (marks.pictureCircle) context().marks.MarkPicturePointOnRing(*marks.pictureCircle, 2, ring);
    if (marks.midpointCircle) context().marks.MarkPicturePointOnRing(*marks.midpointCircle, 5, ring);
    for (const analysis::WheelMarkLine& line : marks.lines) context().marks.DrawPictureLineOnRing(line.index, line.from, line.to, ring);
}

void frmMemoFormula::lvwData_MouseUp() {
    context().marks.HideMarkers();
}

}  // namespace analysisui
